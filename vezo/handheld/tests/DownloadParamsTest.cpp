// The download run's parameters as a table, its refusals, the levy file and the saved screen
// settings byte by byte.
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>

#include "platform/os/FolderList.h"
#include "platform/os/testing/TempFolder.h"
#include "vezo/handheld/DownloadParams.h"

namespace {

TEST(DownloadParams, WeekDayRoundAndNames) {
    // Week of Friday 31 October 2003.
    struct Case {
        const char* what;
        const char* weekStart;
        int option, day;
        const char* round;
        bool multi;
        const char* salesDate;
        const char* roundText;
        const char* suffix;
        const char* tag;
    } cases[] = {
        {"next week, day 3", "20031031", 1, 2, "5", false, "20031109", " 5", "", "E031109"},
        {"2 weeks previous, day 1", "20031031", 3, 0, "5", false, "20031017", " 5", "", "E031017"},
        {"current week, day 2", "20031031", 0, 1, "5", false, "20031101", " 5", "", "E031101"},
        {"no day chosen: day 1", "20031031", 5, -1, "1", false, "20031003", " 1", "", "A031003"},
        {"single round", "20031107", 0, 0, "5", false, "20031107", " 5", "", "E031107"},
        {"multi-round", "20031107", 0, 0, "5", true, "20031107", " 5", "05", "0503K07"},
        {"round 26", "20031107", 0, 0, "26", false, "20031107", "26", "", "Z031107"},
        {"round 27", "20031107", 0, 0, "27", false, "20031107", "27", "", "0031107"},
        {"round 36", "20031107", 0, 0, "36", false, "20031107", "36", "", "9031107"},
    };
    for (const Case& k : cases) {
        const auto p = vezo::MakeDownloadParams(k.weekStart, k.option, k.day, k.round, k.multi, 0);
        EXPECT_EQ(p.SalesDate, k.salesDate) << k.what;
        EXPECT_EQ(p.RoundText, k.roundText) << k.what;
        EXPECT_EQ(p.MultiRoundSuffix, k.suffix) << k.what;
        EXPECT_EQ(p.DayFileTag, k.tag) << k.what;
    }
    EXPECT_EQ(vezo::MakeDownloadParams("20031031", 2, 6, "", false, 0).SalesDate, "20031030");
}

TEST(DownloadParams, RunsRefusedBeforeTheLock) {
    struct Case {
        const char* what;
        const char* round;
        bool multi, orders;
        const char* want;
    } cases[] = {
        {"blank round, master files only", "", false, false, ""},
        {"0, master files only", "0", false, false, ""},
        {"blank round in multi-round mode", " ", true, false,
         "You must specify a Truck/Round in Multi Round Mode!"},
        {"blank round with a sales file", "", false, true,
         "To create a Sales/Order Number file a Round MUST be specified!"},
        {"round 37 single-round", "37", false, false,
         "Rounds above 36 can only be prepared in Multi Round Mode!"},
        {"round 37 multi-round", "37", true, true, ""},
    };
    for (const Case& k : cases) {
        const auto p = vezo::MakeDownloadParams("20031031", 0, 0, k.round, k.multi, 0);
        EXPECT_EQ(vezo::DownloadRefusal(p, k.orders), k.want) << k.what;
    }
}

TEST(DownloadParams, LevyFileReplacesTheEarlierOnes) {
    os::testing::TempFolder xfer{"hhx"};
    auto read = [&](const std::string& name) {
        std::ifstream in(xfer.path() + name, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), {});
    };
    xfer.put("Levy09.txt", "Levy = 09\r\n");
    EXPECT_EQ(vezo::WriteLevyFile(xfer.path(), 11), "");
    EXPECT_EQ(os::listFiles(xfer.path(), "Levy*.txt"), (std::vector<std::string>{"Levy11.txt"}));
    EXPECT_EQ(read("Levy11.txt"), "Levy = 11\r\n");
    EXPECT_EQ(vezo::WriteLevyFile(xfer.path(), 5), "");
    EXPECT_EQ(read("Levy05.txt"), "Levy = 05\r\n");
    EXPECT_EQ(vezo::WriteLevyFile(xfer.path(), 0), "");
    EXPECT_TRUE(os::listFiles(xfer.path(), "Levy*.txt").empty());
}

TEST(DownloadParams, SavedSettings) {
    const std::string rec = vezo::DownloadSettingsRecord("7", {1, 0, 1, 1, 0, 1, 1, 0, 1, 1});
    EXPECT_EQ(rec, std::string(" 71011011011") + std::string(116, '\0'));
    EXPECT_EQ(vezo::DownloadSettingsBoxes(rec, true),
              (std::array<int, 10>{1, 0, 1, 1, 0, 0, 0, 0, 0, 1}));
    EXPECT_EQ(vezo::DownloadSettingsBoxes(rec, false),
              (std::array<int, 10>{1, 0, 1, 1, 0, 0, 0, 0, 0, 0}));
    EXPECT_EQ(vezo::DownloadSettingsBoxes(std::string(128, '\0'), true), (std::array<int, 10>{}));
}

}  // namespace
