// Runs a built program of the project from a test: the command line through the shell (tests
// only; the arguments are the test's own), standard output and error together in out.
// Header only, for the tests of every module; not part of the os library.
#pragma once

#include <sys/wait.h>

#include <cstdio>
#include <string>

namespace os::testing {

// The program's exit code, or -1 when it did not exit normally.
inline int RunProgram(const std::string& exe, const std::string& args, std::string& out) {
    FILE* p = ::popen((exe + " " + args + " 2>&1").c_str(), "r");
    out.clear();
    if (!p) return -1;
    char buf[1024];
    while (std::size_t n = std::fread(buf, 1, sizeof buf, p)) out.append(buf, n);
    const int st = ::pclose(p);
    return WIFEXITED(st) ? WEXITSTATUS(st) : -1;
}

}  // namespace os::testing
