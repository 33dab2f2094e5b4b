// newdata [--demo | --firm N] [--password WORD] [--supervisor WORD] FOLDER: makes a data folder
// for the three programs, with the demo firm (and a full-size firm over it) on request, and shows
// the users and passwords it wrote.
#include <cstdio>
#include <cstdlib>
#include <iostream>
#include <string>

#include "platform/os/Clock.h"
#include "platform/os/FileOps.h"
#include "platform/os/Paths.h"
#include "platform/xbase/Engine.h"
#include "shared/forms/Passwords.h"
#include "tools/newdata/Firm.h"
#include "tools/newdata/NewData.h"

namespace {

// Returns the exit code so that main can leave with one statement. 64 stays apart from the 1 and 2
// that makeDataFolder returns.
int usage() {
    std::cerr
        << "usage: newdata [--demo [--xfer DIR] | --firm N] [--password WORD] [--supervisor WORD]\n"
           "       FOLDER\n"
           "  makes FOLDER a new data folder: every table with its index and the start-up\n"
           "  files; --demo adds a small demo firm. Users get random passwords unless\n"
           "  --password gives one (the demo users have their own). --supervisor sets the\n"
           "  supervisor password of this PC when it has none (\\vidi32\\code.txt).\n"
           "  --xfer puts the demo day of hand-held truck 1 into the exchange folder DIR.\n"
           "  --firm N adds a full-size firm of N customers with a year of sales to the demo.\n";
    return 64;
}

// Today's date as yyyymmdd: local time, or VIDI_NOW when set (as the programs take it).
std::string today() {
    const os::DateTime t = os::Clock::fromEnvironment().now();
    char buf[16];
    // Zero padding keeps the text at eight characters: 3 September 2024 gives 20240903.
    std::snprintf(buf, sizeof buf, "%04d%02d%02d", t.year, t.month, t.day);
    return buf;
}

}  // namespace

// All arguments are checked before anything is written, so a usage error leaves the disk
// untouched. After that the first step that fails decides the exit code.
int main(int argc, char** argv) {
    newdata::Settings s;
    std::string supervisor, xfer;
    for (int i = 1; i < argc; ++i) {
        std::string a = argv[i];
        if (a == "--demo") {
            s.demo = true;
        } else if (a == "--firm") {
            // The next word is taken as the value whatever it looks like, so -5 arrives here as a
            // number and not as an unknown option.
            if (++i >= argc) return usage();
            s.firm = std::atol(argv[i]);
            // atol gives 0 for text that is no number, so "x" fails the lower bound just as "0"
            // and "-5" do; 999999 fails the upper one.
            if (s.firm < 1 || s.firm > newdata::kFirmMaxCustomers) return usage();
            // The firm is built over the demo data, so asking for it switches the demo on.
            s.demo = true;
        } else if (a == "--password") {
            // An empty word is refused because an empty password in the settings means that none
            // was given.
            if (++i >= argc || std::string(argv[i]).empty()) return usage();
            s.password = argv[i];
        } else if (a == "--xfer") {
            if (++i >= argc || std::string(argv[i]).empty()) return usage();
            xfer = argv[i];
        } else if (a == "--supervisor") {
            if (++i >= argc || std::string(argv[i]).empty()) return usage();
            supervisor = argv[i];
        } else if (a.rfind("-", 0) == 0 || !s.folder.empty()) {
            // Reached by an unknown option and by a second folder name.
            return usage();
        } else {
            s.folder = a;
        }
    }
    if (s.folder.empty()) return usage();
    // Read once, so the data folder and the exchange folder are set around the same day even when
    // the run passes midnight.
    s.today = today();

    std::vector<newdata::User> users;
    int rc = newdata::makeDataFolder(s, users, std::cerr);
    if (rc != 0) return rc;
    // Done only after the data folder is complete, and only when --demo or --firm was given.
    if (s.demo && !xfer.empty()) {
        rc = newdata::writeDemoXfer(xfer, s.today, std::cerr);
        if (rc != 0) return rc;
        std::cout << "The demo day of hand-held truck 1 waits in " << xfer << "\n";
    }
    std::cout << "Data folder made: " << s.folder << (s.demo ? " (demo firm)" : "") << "\n"
              << "Users (ID, access level, password):\n";
    for (const auto& u : users)
        std::cout << "  " << u.name << "  " << u.level << "  " << u.password << "\n";
    std::cout << "The passwords are stored as salted hashes in user.txt and shown only here.\n";
    if (!supervisor.empty()) {
        // The code file belongs to the PC, not the data folder: an existing one is kept.
        const std::string code = os::resolve(shared::kCodeFile);
        if (os::exists(code)) {
            std::cout << "The supervisor password of this PC is kept (" << code << ").\n";
        } else {
            // Cutting the path at its last slash leaves the folder, which has to be there before
            // the code file is written into it.
            os::makeFolder(code.substr(0, code.rfind('/')));
            shared::WriteCodeFile(supervisor);
            std::cout << "Supervisor password: " << supervisor << " (" << code << ")\n";
        }
    }
    return 0;
}
