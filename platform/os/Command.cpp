// Commands through posix_spawn and waitpid.
#include "platform/os/Command.h"

#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <thread>

#include "platform/os/File.h"
#include "platform/os/Paths.h"

extern char** environ;

namespace os {

namespace {

// Turns a waitpid status into one number; a program ended by SIGKILL (9) gives 137. An exit code
// above 128 can therefore also be the program's own.
int exitCodeOf(int status) {
    if (WIFEXITED(status)) return WEXITSTATUS(status);
    if (WIFSIGNALED(status)) return 128 + WTERMSIG(status);
    return -1;
}

}  // namespace

RunResult runCommand(const std::vector<std::string>& argv, const RunOptions& options) {
    if (argv.empty() || argv[0].empty()) throw Error("run", "", EINVAL);
    std::string program = hostPath(argv[0]);
    std::vector<std::string> args = argv;
    args[0] = program;
    // These pointers lead into the texts of args, so args must not change between here and the
    // spawn. The null after the last one marks the end of the list for the new program.
    std::vector<char*> cargs;
    for (auto& a : args) cargs.push_back(a.data());
    cargs.push_back(nullptr);

    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    if (!options.folder.empty()) {
        std::string dir = resolve(options.folder);
        posix_spawn_file_actions_addchdir_np(&actions, dir.c_str());
    }
    // With a time limit the program gets a process group of its own, so that stopping it also
    // stops what it started (a shell's ftp client).
    posix_spawnattr_t attr;
    posix_spawnattr_init(&attr);
    if (options.timeoutMs) {
        posix_spawnattr_setflags(&attr, POSIX_SPAWN_SETPGROUP);
        // Group 0 makes the child the leader of a new group whose number is its own pid, which the
        // kill of -pid below relies on.
        posix_spawnattr_setpgroup(&attr, 0);
    }
    pid_t pid = 0;
    int rc = program.find('/') == std::string::npos
                 ? ::posix_spawnp(&pid, program.c_str(), &actions, &attr, cargs.data(), environ)
                 : ::posix_spawn(&pid, program.c_str(), &actions, &attr, cargs.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    posix_spawnattr_destroy(&attr);
    // The spawn calls return the error number instead of setting errno, so rc is what gets
    // reported.
    if (rc != 0) throw Error("run", program, rc);

    RunResult result;
    int status = 0;
    if (!options.timeoutMs) {
        // A signal caught by this process can interrupt the wait while the child still runs, so
        // EINTR only means waiting again.
        while (::waitpid(pid, &status, 0) < 0) {
            if (errno != EINTR) throw Error("wait", program, errno);
        }
        result.exitCode = exitCodeOf(status);
        return result;
    }
    auto deadline =
        std::chrono::steady_clock::now() + std::chrono::milliseconds(*options.timeoutMs);
    for (;;) {
        // WNOHANG gives 0 while the program still runs. Looking before testing the deadline means
        // that even a limit of 0 gets one look, and a program found ended counts as ended, not as
        // timed out.
        pid_t r = ::waitpid(pid, &status, WNOHANG);
        if (r == pid) {
            result.exitCode = exitCodeOf(status);
            return result;
        }
        if (r < 0 && errno != EINTR) throw Error("wait", program, errno);
        if (std::chrono::steady_clock::now() >= deadline) break;
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    ::kill(-pid, SIGKILL);
    // The killed child still has to be waited for, or it would stay behind as a zombie. Its status
    // is not used: the result reports the timeout.
    while (::waitpid(pid, &status, 0) < 0 && errno == EINTR) {
    }
    result.timedOut = true;
    result.exitCode = -1;
    return result;
}

}  // namespace os
