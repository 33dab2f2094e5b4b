// The download run's parameters as a table, its refusals, the levy file and the saved screen
// settings byte by byte; the download screen through the test driver.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>

#include "platform/forms/Constants.h"
#include "platform/os/FolderList.h"
#include "platform/os/testing/TempFolder.h"
#include "shared/records/HandheldFiles.h"
#include "vezo/core/tests/Fixture.h"
#include "vezo/handheld/Download.h"
#include "vezo/handheld/DownloadParams.h"
#include "vezo/handheld/HhSymbolFiles.h"

namespace {

// The sales date is the week start plus the weeks of the option plus the day. For option 1 and day
// 2 that is 31 October + 7 + 2 = 9 November; option 3 goes back 14 days to 17 October.
TEST(DownloadParams, WeekDayRoundAndNames) {
    // Week of Friday 31 October 2003.
    struct Case {
        // Printed when a check fails, to tell which row it was.
        const char* what;
        const char* weekStart;
        // Option 0 is the current week, 1 the next, and 2 to 5 go back one to four weeks. The day
        // counts from 0, and -1 (none chosen) gives the same date as 0.
        int option, day;
        const char* round;
        bool multi;
        const char* salesDate;
        // The round right-aligned in two characters.
        const char* roundText;
        // Two digits with a leading zero in multi-round mode, otherwise empty.
        const char* suffix;
        // Seven characters in each mode. A single round is one character and yymmdd: 1-26 give A-Z
        // and 27-36 give 0-9, so round 5 on 9 November 2003 is "E031109". Multi-round has two
        // round digits, two year digits, a month letter and the day: "0503K07" uses K, the 11th
        // letter, for November.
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
    // Option 2 with the last day of the week: 31 October - 7 + 6 = 30 October. The blank round
    // does not affect the date.
    EXPECT_EQ(vezo::MakeDownloadParams("20031031", 2, 6, "", false, 0).SalesDate, "20031030");
    // The comma-separated terminal's files take "3 Weeks Previous" and "4 weeks Previous" as
    // the current week.
    for (int option : {0, 1, 2, 3, 4, 5})
        EXPECT_EQ(vezo::SymbolWeekOption(option), option <= 3 ? option : 0) << option;
}

// An empty want means the run may go ahead. A blank round passes while neither multi-round mode
// nor a sales file asks for one. The limit of 36 matches the day file tag, whose single character
// ends at "9" for round 36.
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
        // Week, option and day are the same for all rows, so round, multi and orders alone decide
        // the outcome.
        const auto p = vezo::MakeDownloadParams("20031031", 0, 0, k.round, k.multi, 0);
        EXPECT_EQ(vezo::DownloadRefusal(p, k.orders), k.want) << k.what;
    }
}

TEST(DownloadParams, LevyFileReplacesTheEarlierOnes) {
    os::testing::TempFolder xfer{"hhx"};
    // Opened as binary so that the CR LF of the levy line is compared as written. A missing file
    // reads as an empty string.
    auto read = [&](const std::string& name) {
        std::ifstream in(xfer.path() + name, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), {});
    };
    xfer.put("Levy09.txt", "Levy = 09\r\n");
    // An empty return means the file was written. The listing below shows that Levy09.txt went
    // although its number differs from the new one.
    EXPECT_EQ(vezo::WriteLevyFile(xfer.path(), 11), "");
    EXPECT_EQ(os::listFiles(xfer.path(), "Levy*.txt"), (std::vector<std::string>{"Levy11.txt"}));
    EXPECT_EQ(read("Levy11.txt"), "Levy = 11\r\n");
    EXPECT_EQ(vezo::WriteLevyFile(xfer.path(), 5), "");
    EXPECT_EQ(read("Levy05.txt"), "Levy = 05\r\n");
    // A levy of 0 removes the earlier file and writes none.
    EXPECT_EQ(vezo::WriteLevyFile(xfer.path(), 0), "");
    EXPECT_TRUE(os::listFiles(xfer.path(), "Levy*.txt").empty());
}

TEST(DownloadParams, SavedSettings) {
    // The record is 128 bytes: the round in two characters, ten box digits, then 116 NULs.
    const std::string rec = vezo::DownloadSettingsRecord("7", {1, 0, 1, 1, 0, 1, 1, 0, 1, 1});
    EXPECT_EQ(rec, std::string(" 71011011011") + std::string(116, '\0'));
    // Boxes 5 to 8 come back as 0 although 5, 6 and 8 were stored as 1. The second argument
    // decides whether the stored box 9 comes back too.
    EXPECT_EQ(vezo::DownloadSettingsBoxes(rec, true),
              (std::array<int, 10>{1, 0, 1, 1, 0, 0, 0, 0, 0, 1}));
    EXPECT_EQ(vezo::DownloadSettingsBoxes(rec, false),
              (std::array<int, 10>{1, 0, 1, 1, 0, 0, 0, 0, 0, 0}));
    EXPECT_EQ(vezo::DownloadSettingsBoxes(std::string(128, '\0'), true), (std::array<int, 10>{}));
}

}  // namespace

namespace {

using fixture::Rec;

// Runs the download screen on empty tables, with a temporary exchange folder named by the HH
// variable. Tests fill the tables they need, change cfg if they must, and then call Play.
class DownloadForm : public fixture::Folder {
  protected:
    void SetUp() override {
        Folder::SetUp();
        ::setenv("HH", xfer.path().c_str(), 1);
        // Created empty; a test that needs records calls Table again with them.
        for (const char* t : {"customer", "product", "prdprice", "hhorder", "truck", "corder",
                              "custdet", "ordernum"})
            Table(t);
        // Element 0 is blank, so the days are numbered from 1. Friday comes first because the week
        // set below starts on Friday 31 October 2003.
        const char* days[] = {"",       "Friday",  "Saturday",  "Sunday",
                              "Monday", "Tuesday", "Wednesday", "Thursday"};
        for (int d = 0; d < 8; ++d) s().DayName[static_cast<std::size_t>(d)] = days[d];
        core().WeekRec.WeekStartDate = "20031031";
        s().UserName = "AB";
    }
    // HH belongs to the whole process, so it is removed before another test can pick up this
    // folder.
    void TearDown() override {
        ::unsetenv("HH");
        Folder::TearDown();
    }
    // The handler must be registered before Show, which is modal and returns after the form is
    // closed. Command2 is clicked after the given steps to end it. Each call makes a new form and
    // takes over cfg afresh, so a test can change the settings between two calls.
    void Play(const std::function<void(vezo::Download&)>& play) {
        s().cfg = cfg;
        d.onModal<vezo::Download>("Download", [&](vezo::Download& f) {
            play(f);
            d.click(f.Command2);
        });
        vezo::Download f(s());
        f.Show(forms::vbModal);
    }
    // Records are 128 bytes, so record 22 starts at byte 21 * 128 = 2688 and the file needs at
    // least 2816 bytes. A shorter file gives an empty string.
    std::string Record22() const {
        const std::string b = Get("config2.dat");
        return b.size() >= 22 * 128 ? b.substr(21 * 128, 128) : "";
    }
    os::testing::TempFolder xfer{"hhx"};
};

TEST_F(DownloadForm, SettingsKeptAndTheSalesDateShown) {
    Play([&](vezo::Download& f) {
        // The boxes a form starts with when no settings have been saved yet.
        for (int i : {0, 1, 2, 9}) EXPECT_EQ(f.Check1[i].Value(), forms::vbChecked) << i;
        EXPECT_EQ(f.Label1[2].Caption(), "31-10-2003");
        d.click(f.Option1[1]);
        // The list index counts from 0, so 2 is the third day: 31 October + 7 + 2 = 9 November.
        d.select(f.Combo1, 2);
        EXPECT_EQ(f.Label1[2].Caption(), "09-11-2003");
        d.click(f.Check1[1]);  // product off
        d.click(f.Check1[3]);  // loads on
        d.click(f.Check1[5]);  // standing orders: not kept
        d.type(f.Text1, "7");
    });
    // The round " 7" is followed by the digits of boxes 0 to 9. Box 5 is stored as 1 here; it is
    // dropped when the record is read back, as the next form shows.
    EXPECT_EQ(Record22(), std::string(" 71011010001") + std::string(116, '\0'));
    Play([&](vezo::Download& f) {
        for (int i : {0, 2, 3, 9}) EXPECT_EQ(f.Check1[i].Value(), forms::vbChecked) << i;
        for (int i : {1, 4, 5, 6, 7, 8}) EXPECT_EQ(f.Check1[i].Value(), forms::vbUnchecked) << i;
        // The round is in the record but is not put back, and the week choice starts again at the
        // current week.
        EXPECT_EQ(f.Text1.Text(), "");
        EXPECT_TRUE(f.Option1[0].Value());
    });
}

TEST_F(DownloadForm, RefusedRunsWriteNothingButTheLevyFile) {
    xfer.put("sA031031.ord", "x");
    cfg.Config3.SetHhMultiRound("1");
    // Gives the screen a preliminary sales table, beside the tables of SetUp, for the box 7 used
    // below.
    Table("prelim");
    Play([&](vezo::Download& f) {
        d.click(f.Check1[5]);
        d.click(f.Check1[7]);
        // Answers are queued before the click that raises the message, because the click does not
        // return until the message is answered.
        d.answer(forms::vbOK,
                 "Handheld Sales can be derived from either Standing Orders or Preliminary "
                 "Sales but NOT from both! Please uncheck one of these options.");
        d.click(f.Command1);
        // The second click clears box 7 again. That removes the first refusal and lets the run get
        // as far as the check of the round.
        d.click(f.Check1[7]);
        d.answer(forms::vbOK, "You must specify a Truck/Round in Multi Round Mode!");
        d.click(f.Command1);
        // The blank round has been rewritten as " 0" in the box even though the run was refused.
        EXPECT_EQ(f.Text1.Text(), " 0");
    });
    // The order file of an earlier run survives, since a refused run stops before the clearing.
    EXPECT_TRUE(xfer.exists("sA031031.ord"));
}

// The counterpart of the refused run: with a round given, the same kind of old order file is
// removed.
TEST_F(DownloadForm, RunClearsTheOrderFilesAndWritesTheMasterFiles) {
    xfer.put("sA031031.ord", "x");
    xfer.put("Levy07.txt", "Levy = 07\r\n");
    Play([&](vezo::Download& f) {
        d.type(f.Text1, "1");
        d.answer(forms::vbOK, "Operation complete!");
        d.click(f.Command1);
        EXPECT_EQ(f.Text1.Text(), " 1");
        // "A" for round 1, then 31 October 2003 as yymmdd; the order-number file below is "Z" +
        // this tag + ".ord".
        EXPECT_EQ(f.Params.DayFileTag, "A031031");
    });
    // The old order file and levy file gone; the master files, an order-number file with only
    // its first line, and an empty discount file.
    std::vector<std::string> files = os::listFiles(xfer.path(), "*.*");
    // Sorted so that the check does not rest on the folder's listing order. Capitals sort before
    // small letters, which puts ZA031031.ord first.
    std::sort(files.begin(), files.end());
    EXPECT_EQ(files, (std::vector<std::string>{"ZA031031.ord", "hcust.odb", "hdisc.odb",
                                               "horder.odb", "hprod.odb"}));
    EXPECT_EQ(std::filesystem::file_size(xfer.path() + "ZA031031.ord"), 26u);
    EXPECT_EQ(std::filesystem::file_size(xfer.path() + "hdisc.odb"), 0u);
}

TEST_F(DownloadForm, DayFilesOfTheRun) {
    // Rec takes the record length and then pairs of position and text. This customer is on round 1
    // with drop 1 and is not suspended.
    Table("customer", {Rec(444, {{2, "0012"}, {31, " 1"}, {33, "   1"}, {352, "0"}})});
    Table("truck", {Rec(292, {{2, " 1"}, {4, "0012"}, {8, "   9"}})});
    Table("corder", {Rec(72, {{2, "0012"}, {6, "0034"}, {10, "  2"}})});
    // A different product and quantity from the standing order (0050 and 3 against 0034 and 2), so
    // the contents of the sales file show which table it came from.
    Table("prelim",
          {Rec(28, {{2, "0012"}, {6, "20031031"}, {14, " 1"}, {20, "0050"}, {24, "  3"}})});
    // Each call opens a new form and adds its clicks to the boxes remembered from the call before.
    auto run = [&](std::initializer_list<int> boxes) {
        Play([&](vezo::Download& f) {
            d.type(f.Text1, "1");
            for (int i : boxes) d.click(f.Check1[i]);
            d.answer(forms::vbOK, "Operation complete!");
            d.click(f.Command1);
        });
    };
    // Box 3 asks for the loads and box 5 for the standing orders.
    run({3, 5});
    EXPECT_TRUE(xfer.exists("oA031031.odb"));
    EXPECT_TRUE(xfer.exists("sA031031.ord"));
    // The stored codes 0012 and 0034 are expected with blanks in place of their leading zeros.
    const std::string sales = shared::HhFileBytes({{"  12", "  34", "  2"}}, 3);
    EXPECT_EQ(xfer.get("sA031031.ord"), sales);
    // From the preliminary sales for direct import: the standing-order file of the last run
    // cleared, the codes as stored.
    run({7, 8});
    EXPECT_FALSE(xfer.exists("sA031031.ord"));
    // The file now ends in ".odb" and the customer code keeps its zeros, while product 0050 is
    // still written as "  50".
    EXPECT_EQ(xfer.get("sA031031.odb"), shared::HhFileBytes({{"0012", "  50", "  3"}}, 3));
}

// The comma-separated terminal's files of round 12: a name and an address with commas, codes
// without leading zeros, prices to cents, only products with a bar code, orders sorted by
// product and then as text ("105" before "12").
TEST_F(DownloadForm, SymbolFilesOfARound) {
    os::testing::TempFolder root{"hhroot"};
    ::setenv("VIDI_ROOT", root.dir().c_str(), 1);
    // All customers are on round 12 with the same suburb and schedule; the arguments are the
    // values that decide whether and how a customer is listed.
    auto cust = [](const std::string& code, const std::string& name, const std::string& drop,
                   const std::string& susp, const std::string& addr) {
        return Rec(444, {{2, code},
                         {6, name},
                         {31, "12"},
                         {33, drop},
                         {73, addr},
                         {98, "SOUTH"},
                         {271, "2"},
                         {352, susp}});
    };
    Table("customer",
          {cust("0012", "SMITH, JONES, AND CO", "   1", "0", "1 MAIN ST, UNIT 2"),
           cust("0105", "A. BROWN", "   2", "0", "2 HILL ST"),
           cust("0007", "SUSPENDED", "   3", "1", ""), cust("0008", "NO DROP", "   0", "0", "")});
    // The second argument sets the flag at position 54, which keeps a product out of the file even
    // when it has a bar code.
    auto prod = [](const std::string& code, const std::string& disc) {
        return Rec(85, {{2, code}, {10, "MILK " + code}, {37, "1.00"}, {53, "5"}, {54, disc}});
    };
    // Only 0003 is expected in the product file: 0004 has a blank bar code, 0005 has no bar code
    // record and 0006 carries the flag.
    Table("product", {prod("0003", "0"), prod("0004", "0"), prod("0005", "0"), prod("0006", "1")});
    Table("pbarcode", {Rec(24, {{2, "0003"}, {6, "9300000000012"}}), Rec(24, {{2, "0004"}}),
                       Rec(24, {{2, "0006"}, {6, "9300000000066"}})});
    // Two of the ten prices are filled. 0.5000 and 1.2345 come out as 0.50 and 1.23, and the
    // others as 0.00.
    Table("prdprice",
          {Rec(98,
               {{2, "0003"}, {6, "20031001"}, {14, "10.00"}, {19, "  0.5000"}, {27, "  1.2345"}})});
    // Product 0002 is not in the product table, yet its order for customer 0012 is expected in the
    // file. The order of the suspended customer 0007 is not.
    Table("corder", {Rec(72, {{2, "0105"}, {6, "0003"}, {10, "  2"}}),
                     Rec(72, {{2, "0012"}, {6, "0003"}, {10, "  4"}}),
                     Rec(72, {{2, "0012"}, {6, "0002"}, {10, "  1"}}),
                     Rec(72, {{2, "0007"}, {6, "0002"}, {10, "  5"}})});
    cfg.Config3.SetBarcodeFile("1");
    Play([&](vezo::Download& f) {
        // Unlike the run of Command1, this one needs a round even when just the master files are
        // wanted.
        d.answer(forms::vbOK, "You must specify a Truck/Round (Symbol Mode)!");
        d.click(f.Command3);
        d.type(f.Text1, "12");
        d.click(f.Check1[5]);
        d.answer(forms::vbOK, "Operation complete!");
        d.click(f.Command3);
        EXPECT_EQ(f.Command3.Caption(), "&Symbol Files");
    });
    // Each comma inside a value becomes a blank, so "SMITH, JONES" has two blanks and the columns
    // stay aligned with the heading. The file extension is the round in three digits.
    EXPECT_EQ(xfer.get("customer.012"),
              "NID,name,Addr1,Addr2,Suburb,Schedule\n12,SMITH  JONES  AND CO,1 MAIN ST  UNIT "
              "2,SOUTH,,2\n105,A. BROWN,2 HILL ST,SOUTH,,2\n");
    EXPECT_EQ(xfer.get("product.012"),
              "code,desc,PLU,gst,price0,price1,price2,price3,price4,price5,price6,price7,price8,"
              "price9,Levy,Volume\n3,MILK 0003,9300000000012,10.00,0.50,1.23,0.00,0.00,0.00,0.00,"
              "0.00,0.00,0.00,0.00,1,1.00\n");
    // Product 2 comes before product 3. Within product 3 the lines compare as text, and "105"
    // precedes "12" because "0" is less than "2".
    EXPECT_EQ(xfer.get("Orders.012"), "nid,code,qty\n12,2,1\n105,3,2\n12,3,4\n");

    // With the line-end marker: CR LF; without the bar-code option: an empty product file.
    root.put("vidi32/CRLF.txt", "");
    cfg.Config3.SetBarcodeFile("0");
    Play([&](vezo::Download& f) {
        d.type(f.Text1, "12");
        d.answer(forms::vbOK, "Operation complete!");
        d.click(f.Command3);
    });
    EXPECT_EQ(xfer.get("product.012"), "");
    // The heading has 36 characters, so the first 38 take in its CR LF.
    EXPECT_EQ(xfer.get("customer.012").substr(0, 38), "NID,name,Addr1,Addr2,Suburb,Schedule\r\n");
    ::unsetenv("VIDI_ROOT");
}

// A missing exchange folder stops either run at its first file, naming it, and leaves the
// update lock free for the next run.
TEST_F(DownloadForm, AMissingExchangeFolderIsNamed) {
    // A folder name inside the temporary folder that is not created. The closing slash is needed
    // because file names are appended directly.
    const std::string missing = xfer.path() + "gone/";
    ::setenv("HH", missing.c_str(), 1);
    Play([&](vezo::Download& f) {
        d.type(f.Text1, "1");
        d.answer(forms::vbOK, "Could not write " + missing + "ZA031031.ord!");
        d.click(f.Command1);
        // The second run uses the same form after the first has failed. Reaching its own message
        // shows that the first run did not keep the lock.
        d.answer(forms::vbOK, "Could not write " + missing + "customer.001!");
        d.click(f.Command3);
    });
    // No answer left over proves that both messages were raised; a run that ended silently would
    // leave its answer waiting.
    EXPECT_EQ(rt_.pendingAnswers(), 0u);
}

}  // namespace
