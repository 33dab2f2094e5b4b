// Two processes at once, for tests of what two PCs do on one data folder: the test forks, both
// processes start their part together on a pipe's signal, and the forked one ends without the
// test's teardown. Header only, for the tests of every module; not part of the os library.
#pragma once

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <functional>

namespace os::testing {

// Runs child in a forked process and parent in this one, started together; true when the
// child ran to its end without a failed expectation (its own, after the fork).
inline bool InTwoProcesses(const std::function<void()>& child,
                           const std::function<void()>& parent) {
    int go[2];
    if (::pipe(go) != 0) return false;
    const pid_t pid = ::fork();
    if (pid == 0) {
        char c = 0;
        (void)!::read(go[0], &c, 1);
        const bool before = ::testing::Test::HasFailure();
        child();
        ::_exit(!before && ::testing::Test::HasFailure() ? 1 : 0);
    }
    const bool started = pid > 0 && ::write(go[1], "g", 1) == 1;
    parent();
    int status = 0;
    if (pid > 0) ::waitpid(pid, &status, 0);
    ::close(go[0]);
    ::close(go[1]);
    return started && WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

}  // namespace os::testing
