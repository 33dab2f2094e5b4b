// The guard around a program's whole run: its exit status, and what it tells of an error that
// reaches main.
#include <gtest/gtest.h>

#include <cerrno>
#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/os/File.h"
#include "shared/forms/ScriptRun.h"
#include "shared/records/Core.h"

namespace {

// Each row pairs a run that returns or throws in its own way with the status and messages
// RunGuarded must give. The loop gathers what the guard passes to its callback and compares both,
// so a quiet end is proved by an empty list as well as by its status.
TEST(RunGuarded, PlannedEndsAreQuietAndErrorsAreToldWithAFailingStatus) {
    struct Case {
        const char* what;
        std::function<int()> run;
        int status;
        // Holds whole messages, program name included. The platform error's text is taken from an
        // equal os::Error, so the row does not depend on the system's wording.
        std::vector<std::string> told;
    } cases[] = {
        {"a run to its end", [] { return 0; }, 0, {}},
        {"a run's own status", [] { return 2; }, 2, {}},
        {"the planned end",
         []() -> int { throw shared::ProgramEnd("Unauthorised access!"); },
         0,
         {}},
        {"a platform error",
         []() -> int { throw os::Error("open", "/data/config1.dat", EACCES); },
         1,
         {"vezo: " + std::string(os::Error("open", "/data/config1.dat", EACCES).what())}},
        {"any other error",
         []() -> int { throw std::runtime_error("bad record"); },
         1,
         {"vezo: bad record"}},
        {"not even an exception", []() -> int { throw 7; }, 1, {"vezo: unknown error"}},
    };
    for (auto& c : cases) {
        // Starts empty for each row, so one row's messages cannot count in the next.
        std::vector<std::string> told;
        EXPECT_EQ(
            shared::RunGuarded("vezo", c.run, [&](const std::string& t) { told.push_back(t); }),
            c.status)
            << c.what;
        EXPECT_EQ(told, c.told) << c.what;
    }
}

}  // namespace
