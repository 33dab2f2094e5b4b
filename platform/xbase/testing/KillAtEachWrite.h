// Crash tests of a whole save of a program: the save runs in a forked child that the host
// layer's change hook ends at one file write (from a chosen update lock of the run on), for each
// write in turn; after each kill the test's own judge looks at the folder. Also what the judges
// compare: a folder's tables and other files, and whether every index is usable.
#pragma once

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <map>
#include <string>

#include "platform/os/File.h"
#include "platform/xbase/Engine.h"
#include "platform/xbase/Journal.h"

namespace xb::testing {

namespace fs = std::filesystem;

// Every table (its records, the header's date and change counter aside) and every other file
// of the folder but indexes, audit files, report files, the lock, its journal and the folder's id.
inline std::map<std::string, std::string> folderContents(const fs::path& folder) {
    std::map<std::string, std::string> out;
    for (const auto& e : fs::directory_iterator(folder)) {
        if (!e.is_regular_file()) continue;
        std::string n = e.path().filename().string(), l = n;
        for (auto& c : l) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        auto ends = [&](const char* x) { return l.ends_with(x); };
        if (ends(".vdx") || ends(".aud") || ends(".fil") || ends(".idx") || ends(".tst") || ends(".jnl") ||
            l == "update.id")
            continue;
        std::ifstream in(e.path(), std::ios::binary);
        std::string b((std::istreambuf_iterator<char>(in)), {});
        if (ends(".dbf") && b.size() >= 20)
            for (int i : {1, 2, 3, 16, 17, 18, 19}) b[static_cast<std::size_t>(i)] = 0;
        out[n] = b;
    }
    return out;
}

// The names of the files whose contents differ.
inline std::string differing(const std::map<std::string, std::string>& a,
                             const std::map<std::string, std::string>& b) {
    std::string out;
    for (const auto& [n, v] : a)
        if (!b.count(n) || b.at(n) != v) out += n + " ";
    for (const auto& [n, v] : b)
        if (!a.count(n)) out += n + " ";
    return out;
}

// Every index of the folder matches its table (rebuilt by its first use where it was only
// behind); the rebuilds are counted, a refused index is a test failure.
inline int indexesUsable(const fs::path& folder) {
    int mends = 0;
    xb::Engine e;
    e.setMendHook([&](const std::string&) { ++mends; });
    for (const auto& f : fs::directory_iterator(folder)) {
        if (f.path().extension() != ".dbf") continue;
        xb::Table* t = e.open(f.path().string());
        if (!t) {
            ADD_FAILURE() << f.path() << ": " << e.errorText();
            continue;
        }
        for (const auto& ix : t->indexes()) EXPECT_EQ(ix->check(), xb::kOk) << e.errorText();
        e.close(t);
    }
    return mends;
}

// The text of the folder's audit files.
inline std::string auditText(const fs::path& folder) {
    std::string all;
    for (const auto& e : fs::directory_iterator(folder))
        if (e.path().extension() == ".aud") {
            std::ifstream in(e.path(), std::ios::binary);
            all.append(std::istreambuf_iterator<char>(in), {});
        }
    return all;
}

namespace detail {
inline int locksToPass = 0, locksSeen = 0, writesLeft = 0;
constexpr int kKilled = 77;
inline void lockHook(const std::string&) {
    ++locksSeen;
}
inline void killHook(const std::string&) {
    if (locksSeen > locksToPass && --writesLeft == 0) ::_exit(kKilled);
}
}  // namespace detail

struct KillCount {
    int points = 0;     // runs killed
    int journaled = 0;  // of them, with the save's journal on disk
};

// For at = 1, step + 1, 2 step + 1, ...: the folder work made afresh by fresh(), then run()
// (0 when it went through) in a child killed at its at-th file write after the first
// locksBefore update locks of the run; judge() looks at work after each kill. Ends at the first
// run that goes through unkilled.
inline KillCount killAtEachWrite(const fs::path& work, int locksBefore, int step,
                                 const std::function<void()>& fresh, const std::function<int()>& run,
                                 const std::function<void(int at)>& judge) {
    KillCount n;
    for (int at = 1;; at += step) {
        SCOPED_TRACE("killed at write " + std::to_string(at));
        fresh();
        std::fflush(nullptr);
        pid_t child = ::fork();
        if (child == 0) {
            detail::locksToPass = locksBefore;
            detail::locksSeen = 0;
            detail::writesLeft = at;
            os::File::setChangeHook(detail::killHook);
            xb::UpdateFile::setTakenHook(detail::lockHook);
            ::_exit(run() == 0 ? 0 : 1);
        }
        int status = 0;
        ::waitpid(child, &status, 0);
        EXPECT_TRUE(WIFEXITED(status));
        const int code = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
        EXPECT_TRUE(code == 0 || code == detail::kKilled) << "the program failed";
        if (code != detail::kKilled) break;
        ++n.points;
        n.journaled += xb::journalIn(work.string() + "/");
        judge(at);
        if (::testing::Test::HasFatalFailure()) break;
    }
    return n;
}

}  // namespace xb::testing
