/*
 * Checks wildcard matching, folder listing and the by-name file operations, mostly against real
 * files in a temporary folder. The matcher is tried alone on a table of names, then through
 * listings of files on disk. The last test carries the same few files through copy, rename and
 * remove, so its steps depend on the order they stand in. The Windows-style test sets VIDI_ROOT
 * for the whole process and unsets it at its end.
 */
#include <gtest/gtest.h>
#include <stdlib.h>

#include <algorithm>
#include <filesystem>

#include "platform/os/testing/TempFolder.h"
#include "platform/os/FileOps.h"
#include "platform/os/FolderList.h"

namespace {

// A star may stand for nothing, so ".su1" fits "*.su1", while "su1" fails for want of the dot.
// "*.*" is the exception: it takes "noext" too. The pattern must use up the whole name, which is
// why "abcb" fails "a*b*c".
TEST(FolderList, PatternsMatchWithoutRegardToCase) {
    struct Case {
        const char* name;
        const char* pattern;
        bool match;
    } cases[] = {
        {"0042.su1", "*.su1", true},
        {"0042.SU1", "*.su1", true},
        {"0042.su2", "*.su1", false},
        {"0042.su1x", "*.su1", false},
        {"su1", "*.su1", false},
        {".su1", "*.su1", true},
        {"A.b.su1", "*.su1", true},
        {"12345.aud", "*.aud", true},
        {"Prelim.dbf", "prelim.*", true},
        {"noext", "*.*", true},
        {"a.b", "*.*", true},
        {"abc", "a?c", true},
        {"ac", "a?c", false},
        {"abbc", "a*b*c", true},
        {"abcb", "a*b*c", false},
        {"report1.txt", "report?.txt", true},
        {"report12.txt", "report?.txt", false},
        {"anything", "*", true},
        {"", "*", true},
        {"x", "", false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(os::matchesPattern(c.name, c.pattern), c.match) << c.name << " ~ " << c.pattern;
}

TEST(FolderList, ListsMatchingFilesInFolderOrder) {
    os::testing::TempFolder t{"os"};
    t.put("0001.su1", "20250101");
    t.put("0002.SU1", "20250101");
    t.put("0003.su2", "20250101");
    t.put("customer.dbf", "");
    std::filesystem::create_directories(t / "folder.su1");  // folders are not listed

    auto got = os::listFiles(t.path(), "*.su1");
    // The standard leaves directory order open, so the expected order is read from the same folder
    // instead of being written down here.
    std::vector<std::string> order;
    for (const auto& e : std::filesystem::directory_iterator(t.path())) {
        std::string n = e.path().filename().string();
        if (n == "0001.su1" || n == "0002.SU1") order.push_back(n);
    }
    EXPECT_EQ(got, order);
    EXPECT_EQ(os::listFiles(t.path(), "*.SU2"), std::vector<std::string>{"0003.su2"});
    // Four files were put; a fifth entry would mean that folder.su1 was counted.
    EXPECT_EQ(os::listFiles(t.path(), "*.*").size(), 4u);
    EXPECT_TRUE(os::listFiles(t / "nosuch/", "*.*").empty());
    // The one-argument form takes folder and pattern as a single path.
    EXPECT_EQ(os::listFiles(t / "*.su2"), std::vector<std::string>{"0003.su2"});
}

TEST(FolderList, FolderWithoutSeparatorIsJoinedToThePatternDirectly) {
    os::testing::TempFolder t{"os"};
    t.put("data/0001.su1", "");
    t.put("data0002.su1", "");
    // Plain joining gives "data*.su1", searched for beside the folder, so data0002.su1 is found
    // and data/0001.su1 is not.
    EXPECT_EQ(os::listFiles(t / "data", "*.su1"), std::vector<std::string>{"data0002.su1"});
    EXPECT_EQ(os::listFiles(t / "data\\", "*.su1"), std::vector<std::string>{"0001.su1"});
}

TEST(FolderList, WindowsStyleFolderIsFoundUnderTheRootInAnyCase) {
    os::testing::TempFolder t{"os"};
    t.put("Vidi32/Data/0001.su1", "20250101");
    ::setenv("VIDI_ROOT", t.path().c_str(), 1);
    EXPECT_EQ(os::listFiles("\\VIDI32\\data\\", "*.SU1"), std::vector<std::string>{"0001.su1"});
    EXPECT_TRUE(os::exists("c:\\vidi32\\DATA\\0001.SU1"));
    ::unsetenv("VIDI_ROOT");
}

TEST(FolderList, FileOperationsFindNamesInAnyCase) {
    os::testing::TempFolder t{"os"};
    t.put("Notes.txt", "hello");
    EXPECT_TRUE(os::exists(t / "NOTES.TXT"));
    EXPECT_FALSE(os::exists(t / "other.txt"));

    os::copyFile(t / "notes.TXT", t / "Copy.txt");
    EXPECT_EQ(t.get("Copy.txt"), "hello");
    // Different contents go in first, so that reading "hello" afterwards proves the second copy
    // wrote.
    t.put("Copy.txt", "x");
    os::copyFile(t / "NOTES.txt", t / "COPY.TXT");  // replaces the file in whatever case it has
    EXPECT_EQ(t.get("Copy.txt"), "hello");
    // One entry shows that no second file named COPY.TXT appeared beside Copy.txt.
    EXPECT_EQ(os::listFiles(t.path(), "copy.*"), std::vector<std::string>{"Copy.txt"});
    // A copy that emptied its target before reading the source would lose the text here.
    os::copyFile(t / "notes.txt", t / "Notes.txt");  // onto itself: unchanged
    EXPECT_EQ(t.get("Notes.txt"), "hello");

    os::renameFile(t / "NOTES.TXT", t / "Renamed.txt");
    EXPECT_FALSE(os::exists(t / "notes.txt"));
    EXPECT_EQ(t.get("Renamed.txt"), "hello");

    os::removeFile(t / "renamed.TXT");
    EXPECT_FALSE(os::exists(t / "Renamed.txt"));
    EXPECT_THROW(os::removeFile(t / "renamed.txt"), os::Error);

    os::makeFolder(t / "a/b/c/");
    // A folder that already exists is accepted, and what lies below it stays.
    os::makeFolder(t / "a/b");
    EXPECT_TRUE(std::filesystem::is_directory(t / "a/b/c"));
}

}  // namespace
