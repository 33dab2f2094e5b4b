/*
 * Runs real programs through os::runCommand and checks what comes back: the exit code, the timeout
 * flag, or an os::Error when nothing could be started. Where the effect is a file, the child
 * writes it in a TempFolder and the test reads it afterwards, which works only if the call waits
 * for the child to end.
 */
#include <gtest/gtest.h>

#include <cerrno>

#include "platform/os/testing/TempFolder.h"
#include "platform/os/Command.h"
#include "platform/os/File.h"

namespace {

os::RunOptions hidden() {
    os::RunOptions o;
    o.hidden = true;
    return o;
}

os::RunOptions timeout(int ms) {
    os::RunOptions o;
    o.timeoutMs = ms;
    return o;
}

TEST(Command, ArgumentsReachTheProgramUnchangedWithoutAShell) {
    os::testing::TempFolder t{"os"};
    std::string out = t / "args.txt";
    // The script writes each argument on its own line; a shell would split or expand these.
    std::vector<std::string> args = {
        "/bin/sh", "-c",        "for a in \"$@\"; do printf '%s\\n' \"$a\"; done > \"$0\"",
        out,       "two words", "it's \"quoted\"",
        "$HOME",   "*",         "a;b|c",
        ""};
    // sh takes the word after the script as $0, here the output path, so "$@" starts at "two
    // words". The empty last argument must still give a line of its own.
    auto r = os::runCommand(args, hidden());
    EXPECT_EQ(r.exitCode, 0);
    EXPECT_FALSE(r.timedOut);
    EXPECT_EQ(t.get("args.txt"), "two words\nit's \"quoted\"\n$HOME\n*\na;b|c\n\n");
}

TEST(Command, ExitCodeAndTimeout) {
    EXPECT_EQ(os::runCommand({"sh", "-c", "exit 7"}).exitCode, 7);
    EXPECT_EQ(os::runCommand({"true"}).exitCode, 0);
    auto r = os::runCommand({"sleep", "10"}, timeout(50));
    EXPECT_TRUE(r.timedOut);
    EXPECT_EQ(r.exitCode, -1);
    EXPECT_EQ(os::runCommand({"sh", "-c", "exit 3"}, timeout(10000)).exitCode, 3);
}

TEST(Command, ProgramInAFolderAndMissingProgram) {
    os::testing::TempFolder t{"os"};
    os::RunOptions in;
    in.folder = t.path();
    auto r = os::runCommand({"sh", "-c", "pwd > here.txt"}, in);
    EXPECT_EQ(r.exitCode, 0);
    EXPECT_FALSE(t.get("here.txt").empty());
    try {
        // A shell would turn this into exit code 127; here it must be an error.
        os::runCommand({"no-such-program-vidi"});
        FAIL();
    } catch (const os::Error& e) {
        EXPECT_EQ(e.err(), ENOENT);
    }
    EXPECT_THROW(os::runCommand({}), os::Error);
}

}  // namespace
