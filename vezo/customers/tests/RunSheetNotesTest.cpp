// The run-sheet lines of a customer's note file: the first-line marker, the end marker, the
// three-instruction limit, lines cut at 80 characters, and codes that may not name a file.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/os/testing/TempFolder.h"
#include "vezo/customers/RunSheetNotes.h"

namespace {

using Lines = std::vector<std::string>;

TEST(RunSheetNotes, TheMarkedLinesUpToTheEndMarkerOrThree) {
    os::testing::TempFolder dir;
    struct Case {
        std::string note;
        Lines want;
    } cases[] = {
        {"*Run Sheet*\r\n  Back door  \r\nDog!\r\n*End Run Sheet*\r\nnot this\r\n",
         {"# 5Back door", "# 5Dog!"}},
        {"Notes *Run Sheet* here\nA\nB\nC\nD\n", {"# 5A", "# 5B", "# 5C"}},
        {"*Run Sheet*\r\nA\r\n\r\nB", {"# 5A", "# 5", "# 5B"}},
        {"*Run Sheet*\rA\rB *End Run Sheet* \rC", {"# 5A"}},
        {"*Run Sheet*", {}},
        {"First line\r\n*Run Sheet*\r\nA\r\n", {}},
        {"*run sheet*\r\nA\r\n", {}},
        {"", {}},
    };
    for (const Case& c : cases) {
        dir.put("0001.txt", c.note);
        EXPECT_EQ(vezo::cust::RunSheetNotes(dir.path(), "0001"), c.want) << c.note;
    }
    EXPECT_EQ(vezo::cust::RunSheetNotes(dir.path(), "0002"), Lines{}) << "no note file";
}

TEST(RunSheetNotes, ALongInstructionIsCutAt80AndCountsAsOne) {
    os::testing::TempFolder dir;
    // 170 characters: 79 letters and a blank, 80 more with a blank at each end, then 10.
    const std::string a = std::string(79, 'a') + " ";
    const std::string b = " " + std::string(78, 'b') + " ";
    const std::string c = "cccccccccc";
    dir.put("0007.txt", "*Run Sheet*\r\n" + a + b + c + "\r\nsecond\r\nthird\r\nfourth\r\n");
    EXPECT_EQ(vezo::cust::RunSheetNotes(dir.path(), "0007"),
              (Lines{"# 5" + std::string(79, 'a') + "...", "# 5" + std::string(78, 'b') + "...",
                     "# 5" + c, "# 5second", "# 5third"}));
    // Exactly 80 characters stay one line.
    dir.put("0007.txt", "*Run Sheet*\r\n" + std::string(80, 'x') + "\r\n");
    EXPECT_EQ(vezo::cust::RunSheetNotes(dir.path(), "0007"), Lines{"# 5" + std::string(80, 'x')});
}

TEST(RunSheetNotes, ACodeThatMayNotNameAFileGivesNoNotes) {
    os::testing::TempFolder dir;
    dir.put("sub/0001.txt", "*Run Sheet*\r\nA\r\n");
    dir.put("x.txt", "*Run Sheet*\r\nA\r\n");
    for (const char* code : {"sub/0001", "../x", "x.y", ""})
        EXPECT_EQ(vezo::cust::RunSheetNotes(dir.path(), code), Lines{}) << code;
    EXPECT_EQ(vezo::cust::RunSheetNotes(dir.path(), "x"), Lines{"# 5A"});
}

}  // namespace
