// Whether a name may be removed from a folder: write and search rights on the folder, and,
// where the folder restricts deletion (its sticky bit), the file or the folder the user's own.
// The files of two users need root to make: each case is looked at as uid 65533 in a forked
// child, the files made by root and given to their owners.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <filesystem>
#include <fstream>

#include "platform/os/FileOps.h"
#include "platform/os/testing/TempFolder.h"

namespace fs = std::filesystem;

namespace {

constexpr uid_t kMe = 65533, kOther = 65534;

TEST(FileOps, ANameIsRemovableOnlyWhereTheFolderLetsThisUserRemoveIt) {
    if (::geteuid() != 0) GTEST_SKIP() << "two users' files need root to make";
    struct Case {
        const char* what;
        mode_t folderMode;
        uid_t folderOwner, fileOwner;
        bool fileThere, removable;
        int err;
    };
    const Case cases[] = {
        {"a folder open to all, another's file", 0777, kOther, kOther, true, true, 0},
        {"restricted deletion, another's file in another's folder", 01777, kOther, kOther, true, false, EPERM},
        {"restricted deletion, one's own file", 01777, kOther, kMe, true, true, 0},
        {"restricted deletion, another's file in one's own folder", 01777, kMe, kOther, true, true, 0},
        {"restricted deletion, no file of that name", 01777, kOther, kOther, false, true, 0},
        {"a folder not writable", 0555, kOther, kMe, true, false, EACCES},
    };
    os::testing::TempFolder tmp{"osfileops"};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const fs::path dir = tmp.dir() / "shared";
        fs::remove_all(dir);
        fs::create_directories(dir);
        if (c.fileThere) {
            std::ofstream(dir / "made.dbf") << "x";
            ASSERT_EQ(::chown((dir / "made.dbf").c_str(), c.fileOwner, c.fileOwner), 0);
        }
        ASSERT_EQ(::chown(dir.c_str(), c.folderOwner, c.folderOwner), 0);
        ASSERT_EQ(::chmod(dir.c_str(), c.folderMode), 0);
        ASSERT_EQ(::chmod(tmp.dir().c_str(), 0755), 0);
        pid_t child = ::fork();
        if (child == 0) {
            if (::setgid(kMe) != 0 || ::setuid(kMe) != 0) ::_exit(3);
            int err = 0;
            const bool yes = os::removable(dir.string() + "/", "made.dbf", &err);
            ::_exit(yes == c.removable && (yes || err == c.err) ? 0 : 1);
        }
        int status = 0;
        ::waitpid(child, &status, 0);
        ASSERT_TRUE(WIFEXITED(status));
        EXPECT_EQ(WEXITSTATUS(status), 0);
        // Root (who may remove anyone's file, and write in any folder) may remove every name.
        EXPECT_TRUE(os::removable(dir.string() + "/", "made.dbf"));
        ::chmod(dir.c_str(), 0700);
    }
}

}  // namespace
