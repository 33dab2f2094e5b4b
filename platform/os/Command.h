// Running another program and waiting for it to end, as the programs run the ftp client and
// the transfer program. The program and each argument are passed as separate texts straight
// to the new process: no shell is involved, so blanks, quotes and other characters in an
// argument reach the program unchanged. A program named without a "/" is searched for on the
// PATH; one named the Windows way is mapped through os::hostPath.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "platform/os/File.h"  // os::Error

namespace os {

struct RunOptions {
    // Run without a window; there is none on Linux, so this changes nothing there.
    bool hidden = false;
    // Milliseconds to wait before the program, and what it started, is stopped; none waits for
    // as long as it runs.
    std::optional<int> timeoutMs;
    // The folder the program starts in; empty for the current one.
    std::string folder;
};

struct RunResult {
    // The program's exit code; 128 + the signal number when a signal ended it; -1 on timeout.
    int exitCode = -1;
    bool timedOut = false;
};

// Starts argv[0] with the arguments argv[1..] and waits for it. Throws os::Error when the
// program cannot be started (ENOENT when it is not found, EINVAL for an empty list).
RunResult runCommand(const std::vector<std::string>& argv, const RunOptions& options = {});

}  // namespace os
