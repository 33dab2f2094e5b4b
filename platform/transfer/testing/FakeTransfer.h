// A transfer for tests: no server. Each file the test lets arrive is copied into the fake's
// "server" folder (when one is given) and reported sent with "226 Transfer complete"; the others
// are reported not sent with the refusal's reply. The fake keeps the settings and names of every
// list it was given, so a test can check what was asked and that the password reached the transfer
// only.
#pragma once

#include <filesystem>
#include <functional>
#include <set>
#include <string>
#include <vector>

#include "platform/transfer/Transfer.h"

namespace transfer::testing {

class FakeTransfer : public Transfer {
  public:
    // Every file arrives unless the test says otherwise.
    std::function<bool(const std::string& name)> Arrives = [](const std::string&) { return true; };
    // The reply of a file that does not arrive.
    std::string RefusedReply = "425 Can't open data connection.";
    // Where arriving files are copied; empty: not copied.
    std::string ServerFolder;

    struct Call {
        Settings settings;
        std::vector<std::string> names;  // the names that reached SendOne
    };
    std::vector<Call> Calls;

  protected:
    void Begin(const Settings& settings) override { Calls.push_back({settings, {}}); }
    FileResult SendOne(const Settings&, const std::string& localPath,
                       const std::string& name) override {
        Calls.back().names.push_back(name);
        FileResult r;
        r.name = name;
        std::error_code ec;
        if (!std::filesystem::is_regular_file(localPath, ec)) {
            r.reply = "the file cannot be read";
            return r;
        }
        if (!Arrives(name)) {
            r.reply = RefusedReply;
            return r;
        }
        if (!ServerFolder.empty()) {
            std::filesystem::copy_file(localPath, std::filesystem::path(ServerFolder) / name,
                                       std::filesystem::copy_options::overwrite_existing, ec);
            if (ec) {
                r.reply = "451 Local error in processing.";
                return r;
            }
        }
        r.sent = true;
        r.bytes = static_cast<long long>(std::filesystem::file_size(localPath, ec));
        r.reply = "226 Transfer complete";
        return r;
    }
};

}  // namespace transfer::testing
