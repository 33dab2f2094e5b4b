/*
 * Checks how Windows-style paths become host paths and how names are then matched to files on disk
 * in any case. The first tests work on path strings and environment variables alone; the later
 * ones put files in a temporary folder and compare the resolved path with the spelling on disk.
 * Tests that need a program root set VIDI_ROOT for the whole process and unset it before they end.
 */
#include <gtest/gtest.h>
#include <stdlib.h>

#include "platform/os/testing/TempFolder.h"
#include "platform/os/Paths.h"

namespace {

struct MapCase {
    const char* given;
    const char* expected;  // with the root written as "R"
};

// The drive letter is dropped, so c: and d: both land under the one root. A trailing separator
// survives: "c:\" gives "R/" but "c:" gives "R". Relative paths get no root, only their separators
// change.
TEST(Paths, WindowsStylePathsMapUnderTheRootAndHostPathsStayAsGiven) {
    const MapCase cases[] = {
        {"c:\\vidi32\\kvenv.dat", "R/vidi32/kvenv.dat"},
        {"C:\\vidi32\\xfer\\", "R/vidi32/xfer/"},
        {"\\vidi32\\data\\", "R/vidi32/data/"},
        {"\\vidi32\\code.txt", "R/vidi32/code.txt"},
        {"d:\\other\\x.txt", "R/other/x.txt"},
        {"c:vidi32\\x.txt", "R/vidi32/x.txt"},
        {"c:\\", "R/"},
        {"\\", "R/"},
        {"c:", "R"},
        {"/home/anna/data/", "/home/anna/data/"},
        {"/home/anna/data", "/home/anna/data"},
        {"data\\sub\\x.dat", "data/sub/x.dat"},
        {"prelim.dbf", "prelim.dbf"},
        {"", ""},
    };
    for (const auto& c : cases) {
        std::string want = c.expected;
        // Only a leading R stands for the root: "R/other/x.txt" becomes "/srv/vidi/other/x.txt".
        if (!want.empty() && want[0] == 'R') want = "/srv/vidi" + want.substr(1);
        EXPECT_EQ(os::hostPath(c.given, "/srv/vidi"), want) << c.given;
        // A root given with a trailing slash must not produce a double one.
        EXPECT_EQ(os::hostPath(c.given, "/srv/vidi/"), want) << c.given;
    }
}

TEST(Paths, RootComesFromVidiRootOrHome) {
    ::setenv("VIDI_ROOT", "/srv/vidi/", 1);
    EXPECT_EQ(os::programRoot(), "/srv/vidi");
    EXPECT_EQ(os::hostPath("c:\\vidi32\\kvenv.dat"), "/srv/vidi/vidi32/kvenv.dat");
    ::setenv("VIDI_ROOT", "  ", 1);
    ::setenv("HOME", "/home/anna", 1);
    // A VIDI_ROOT of blanks counts as not set, so the root falls back to a folder under HOME.
    EXPECT_EQ(os::programRoot(), "/home/anna/.vidi");
    ::unsetenv("VIDI_ROOT");
    EXPECT_EQ(os::hostPath("\\vidi32\\data\\"), "/home/anna/.vidi/vidi32/data/");
}

// Each part that exists takes its spelling from disk and the rest stays as given: "sub\New.dat"
// becomes "Sub/New.dat", since the folder is there and the file is not.
TEST(Paths, NamesMatchInAnyCaseAndNewNamesStayAsGiven) {
    os::testing::TempFolder t{"os"};
    t.put("Prelim.dbf", "x");
    t.put("CUSTOMER.CDX", "x");
    t.put("Sub/Notes.TXT", "x");
    struct Case {
        const char* name;
        const char* found;
    } cases[] = {
        {"Prelim.dbf", "Prelim.dbf"},
        {"prelim.dbf", "Prelim.dbf"},
        {"PRELIM.DBF", "Prelim.dbf"},
        {"customer.cdx", "CUSTOMER.CDX"},
        {"sub\\notes.txt", "Sub/Notes.TXT"},
        {"SUB/NOTES.TXT", "Sub/Notes.TXT"},
        {"New.dat", "New.dat"},
        {"sub\\New.dat", "Sub/New.dat"},
        {"nosuch\\Prelim.dbf", "nosuch/Prelim.dbf"},
        {"Prelim.db", "Prelim.db"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(os::resolve(t.path(), c.name), t / c.found) << c.name;
        // A single path matches only its last component in a host folder.
        if (std::string(c.name).find_first_of("/\\") == std::string::npos) {
            EXPECT_EQ(os::resolve(t.path() + c.name), t / c.found) << c.name;
        }
    }
}

TEST(Paths, ExactNameWinsOverOtherCaseVariants) {
    os::testing::TempFolder t{"os"};
    t.put("week.dat", "a");
    t.put("Week.dat", "b");
    EXPECT_EQ(os::resolve(t.path(), "Week.dat"), t / "Week.dat");
    EXPECT_EQ(os::resolve(t.path(), "week.dat"), t / "week.dat");
    // Neither file has this exact spelling, and which one is met first depends on the folder's
    // order, so both are accepted.
    std::string other = os::resolve(t.path(), "WEEK.DAT");
    EXPECT_TRUE(other == t / "week.dat" || other == t / "Week.dat") << other;
}

TEST(Paths, UserFolderIsUsedAsGivenAndJoinedDirectly) {
    os::testing::TempFolder t{"os"};
    t.put("Data/Prelim.dbf", "x");
    t.put("dataprelim.dbf", "y");
    // The user's folder is not matched in another case: "data/" is not "Data/".
    EXPECT_EQ(os::resolve(t / "data/", "PRELIM.DBF"), t / "data/PRELIM.DBF");
    EXPECT_EQ(os::resolve(t / "Data/", "PRELIM.DBF"), t / "Data/Prelim.dbf");
    // A folder without a trailing separator is joined to the name as it is.
    EXPECT_EQ(os::resolve(t / "data", "PRELIM.DBF"), t / "dataprelim.dbf");
}

TEST(Paths, WindowsStylePathsMatchEveryComponentUnderTheRoot) {
    os::testing::TempFolder t{"os"};
    t.put("Vidi32/Data/Prelim.dbf", "x");
    t.put("Vidi32/kvenv.dat", "x");
    ::setenv("VIDI_ROOT", t.path().c_str(), 1);
    // The root is read back rather than taken from the folder's path because programRoot drops the
    // trailing slash that the expected strings add again.
    std::string root = os::programRoot();
    EXPECT_EQ(os::resolve("c:\\vidi32\\KVENV.DAT"), root + "/Vidi32/kvenv.dat");
    EXPECT_EQ(os::resolve("\\vidi32\\data\\", "prelim.dbf"), root + "/Vidi32/Data/Prelim.dbf");
    EXPECT_EQ(os::resolve("\\vidi32\\data\\"), root + "/Vidi32/Data/");
    // There is no code.txt: the folder still takes its case from disk, while the file name stays
    // as given.
    EXPECT_EQ(os::resolve("\\vidi32\\code.txt"), root + "/Vidi32/code.txt");
    ::unsetenv("VIDI_ROOT");
}

}  // namespace
