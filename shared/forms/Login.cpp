// The login check over "user.txt".
#include "shared/forms/Login.h"

#include <vector>

#include "platform/forms/Constants.h"
#include "platform/forms/Runtime.h"
#include "platform/os/FileOps.h"
#include "platform/os/Paths.h"
#include "shared/forms/Passwords.h"
#include "shared/records/Core.h"
#include "shared/text/TextHelpers.h"

namespace shared {

// Checks a typed password against the user file and returns the matching user's name and level, or
// ends the program by throwing ProgramEnd. The file is read completely and closed before
// FirstMatchingPassword compares the stored fields. Its index then leads back to the full line,
// which is split again for name and level.
LoginUser Login(Core& core, const std::string& typed) {
    const std::string password = Trim(typed);
    if (password.empty()) throw ProgramEnd("");

    LoginUser user;
    const std::string users = os::resolve(core.DataDir, "user.txt");
    if (os::exists(users)) {
        // A free number: the login runs before any form has files open.
        constexpr int kFile = 1;
        core.Files.open(kFile, users, os::OpenFor::Input, os::Holds::Settings);
        // The lines' passwords are checked side by side; the first match in file order decides.
        std::vector<std::string> lines, stored;
        std::string line;
        while (core.Files.lineInput(kFile, line)) {
            // Lines with fewer than two colons are skipped in both vectors, so the same index in
            // stored and lines means the same user.
            const auto p1 = line.find(':');
            if (p1 == std::string::npos) continue;
            const auto p2 = line.find(':', p1 + 1);
            if (p2 == std::string::npos) continue;
            stored.push_back(line.substr(p1 + 1, p2 - p1 - 1));
            lines.push_back(line);
        }
        core.Files.close(kFile);
        const int i = FirstMatchingPassword(stored, password, UserFileShift);
        if (i >= 0) {
            const std::string& match = lines[static_cast<std::size_t>(i)];
            // Both colons are certain to be found, as only lines having them were kept. "Ann:x:2"
            // gives the name Ann and level 2.
            const auto p1 = match.find(':'), p2 = match.find(':', p1 + 1);
            const std::string name = match.substr(0, p1);
            user.UserName = name == "  " ? "" : name;
            user.UserLevel = ToInt(match.substr(p2 + 1));
        }
    }
    // Level 0 is the default, so a missing file, no match and a level reading 0 all end here.
    if (user.UserLevel == 0) {
        forms::MsgBox(core.Rt, "Unauthorised access!", forms::vbOKOnly);
        throw ProgramEnd("Unauthorised access!");
    }
    return user;
}

}  // namespace shared
