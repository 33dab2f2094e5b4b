// The report file: its name, the writer's exclusive hold, the page index and the layout line.
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/forms/Constants.h"
#include "shared/reports/ReportFile.h"
#include "shared/reports/tests/ReportFixture.h"

namespace {

std::vector<std::int32_t> IndexRecords(const std::string& bytes) {
    std::vector<std::int32_t> out;
    for (std::size_t i = 0; i + 4 <= bytes.size(); i += 4) {
        std::uint32_t v = 0;
        for (int b = 3; b >= 0; --b)
            v = (v << 8) | static_cast<unsigned char>(bytes[i + static_cast<std::size_t>(b)]);
        out.push_back(static_cast<std::int32_t>(v));
    }
    return out;
}

TEST(ReportFile, NamedByNumberAndUser) {
    ReportFixture f;
    EXPECT_EQ(shared::OpenReportFile(f.env, 7), 0);
    f.tc.core.Files.print(1, "x");
    f.tc.core.Files.close(1);
    EXPECT_TRUE(f.tc.folder.exists("report7AB.fil"));
    EXPECT_EQ(shared::OpenReportFile(f.env, 300), 0);
    f.tc.core.Files.close(1);
    EXPECT_TRUE(f.tc.folder.exists("report300AB.fil"));
    // The supervisor program has no user part.
    f.env.UserName = "";
    EXPECT_EQ(shared::OpenReportFile(f.env, 41), 0);
    f.tc.core.Files.close(1);
    EXPECT_TRUE(f.tc.folder.exists("report41.fil"));
}

TEST(ReportFile, SecondWriterRefusedAndFirstFileUntouched) {
    ReportFixture f;
    ASSERT_EQ(shared::OpenReportFile(f.env, 43), 0);
    f.tc.core.Files.print(1, " 7123  2 4");
    f.tc.core.Files.print(1, " Delivery Dockets");

    // Another PC of the same user: its own program state on the same data folder.
    forms::Headless rt2;
    shared::Core core2{f.tc.folder.path(), f.tc.clock, rt2};
    shared::ReportEnv second{core2, f.config, "AB", f.rep, f.printers};
    EXPECT_EQ(shared::OpenReportFile(second, 43), 1);
    EXPECT_FALSE(core2.Files.isOpen(1));
    // Another user is not held up.
    second.UserName = "CD";
    EXPECT_EQ(shared::OpenReportFile(second, 43), 0);
    core2.Files.close(1);

    f.tc.core.Files.print(1, "end");
    f.tc.core.Files.close(1);
    EXPECT_EQ(f.tc.folder.get("report43AB.fil"), " 7123  2 4\r\n Delivery Dockets\r\nend\r\n");
    // Once the first writer closed it, the file may be written again.
    second.UserName = "AB";
    EXPECT_EQ(shared::OpenReportFile(second, 43), 0);
    core2.Files.close(1);
    EXPECT_EQ(f.tc.folder.get("report43AB.fil"), "");
}

TEST(ReportFile, OpenFailures) {
    ReportFixture f;
    f.tc.core.DataDir = f.tc.folder.path() + "missing/";
    EXPECT_EQ(shared::OpenReportFile(f.env, 2), 1);
    EXPECT_FALSE(f.tc.core.Files.isOpen(1));
    // A user name that would lead out of the data folder.
    f.tc.core.DataDir = f.tc.folder.path();
    f.env.UserName = "../x";
    EXPECT_EQ(shared::OpenReportFile(f.env, 2), 1);
    // A link planted as the report file: not written through, and named in the caller's words
    // in place of its own for a report another writer holds.
    f.env.UserName = "AB";
    f.tc.folder.put("profile", "the user's own");
    std::filesystem::create_symlink(f.tc.folder.path() + "profile", f.tc.folder.path() + "report2AB.fil");
    EXPECT_EQ(shared::OpenReportFile(f.env, 2), 1);
    EXPECT_FALSE(f.tc.core.Files.isOpen(1));
    EXPECT_EQ(f.tc.folder.get("profile"), "the user's own");
    EXPECT_EQ(shared::ReportBusyText(f.env, "Report is in use!"),
              "The file " + f.tc.folder.path() +
                  "report2AB.fil cannot be written (a link to another file, which is not followed).");
    EXPECT_TRUE(f.tc.rt.messages().empty());
    // Opened, the words are the caller's own again.
    std::filesystem::remove(f.tc.folder.path() + "report2AB.fil");
    EXPECT_EQ(shared::OpenReportFile(f.env, 2), 0);
    EXPECT_EQ(shared::ReportBusyText(f.env, "Report is in use!"), "Report is in use!");
    f.tc.core.Files.close(1);
}

// Page index records for a column report of n body lines at font code 8 (22 lines a page).
struct IndexCase {
    int bodyLines;
    int fontCode;
    int records;
    int lastLine;  // body line the last record points at, 0: just past the end of the file
};

TEST(ReportFile, PageIndex) {
    const IndexCase cases[] = {{44, 8, 3, 0}, {45, 8, 3, 45}, {0, 8, 1, 0}, {30, 7, 2, 29},
                               {18, 10, 2, 0}, {21, 9, 2, 21}};
    for (const auto& c : cases) {
        ReportFixture f;
        std::vector<std::string> lines = {" 8123  269", " Title", "head 1", "head 2"};
        for (int i = 1; i <= c.bodyLines; ++i) lines.push_back("line " + std::to_string(i));
        f.Write(12, lines);
        f.rep.FontCode = static_cast<std::int16_t>(c.fontCode);
        shared::CreateRepIndex(f.env);
        EXPECT_FALSE(f.tc.core.Files.isOpen(1));
        EXPECT_FALSE(f.tc.core.Files.isOpen(2));
        const std::string file = f.tc.folder.get("report12AB.fil");
        auto recs = IndexRecords(f.tc.folder.get("report12AB.idx"));
        ASSERT_EQ(static_cast<int>(recs.size()), c.records) << c.bodyLines;
        EXPECT_EQ(recs[0], static_cast<std::int32_t>(file.find("line 1") == std::string::npos
                                                         ? file.size() + 1
                                                         : file.find("line 1") + 1));
        const std::int32_t want =
            c.lastLine == 0 ? static_cast<std::int32_t>(file.size() + 1)
                            : static_cast<std::int32_t>(
                                  file.find("line " + std::to_string(c.lastLine) + "\r") + 1);
        EXPECT_EQ(recs.back(), want) << c.bodyLines << " lines, code " << c.fontCode;
    }
}

TEST(ReportFile, IndexRewrittenWholeAndPageLinesKeptForOtherCodes) {
    ReportFixture f;
    f.tc.folder.put("report12AB.idx", std::string(40, 'x'));
    f.Write(12, {" 8123  269", " T", "h1", "h2", "a"});
    f.rep.PageLines = 33;
    f.rep.FontCode = 11;
    shared::CreateRepIndex(f.env);
    EXPECT_EQ(f.rep.PageLines, 33);
    EXPECT_EQ(f.tc.folder.get("report12AB.idx").size(), 4u);
}

TEST(ReportFile, LayoutLine) {
    auto l = shared::ParseLayout(" 8123  269");
    EXPECT_EQ(l.fontCode, 8);
    EXPECT_EQ(l.lineWidth, 123);
    ASSERT_EQ(l.columns.size(), 1u);
    EXPECT_EQ(l.columns[0].start, 2);
    EXPECT_EQ(l.columns[0].width, 69);

    l = shared::ParseLayout(" 7123  2 4  723 31 4 3620 57 4 6220 85 1 89 5 951010610117 6");
    const std::vector<std::pair<int, int>> want = {{2, 4},  {7, 23}, {31, 4},  {36, 20},
                                                   {57, 4}, {62, 20}, {85, 1}, {89, 5},
                                                   {95, 10}, {106, 10}, {117, 6}};
    ASSERT_EQ(l.columns.size(), want.size());
    for (std::size_t i = 0; i < want.size(); ++i) {
        EXPECT_EQ(l.columns[i].start, want[i].first);
        EXPECT_EQ(l.columns[i].width, want[i].second);
    }
    // A start of 0 or blank ends the list.
    EXPECT_EQ(shared::ParseLayout(" 8123  2 4  010 20 5").columns.size(), 1u);
    EXPECT_EQ(shared::ParseLayout(" 8123  2 4     10 20 5").columns.size(), 1u);
}

}  // namespace
