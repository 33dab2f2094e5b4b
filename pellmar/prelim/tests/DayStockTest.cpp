// The day stock table and "Exclude.dat", the stock required form through the test driver (its
// settings record, the product list's orders, the entry and the save of the day stock, the time
// box) and report 93 in its four layouts byte for byte.
#include <cerrno>
#include <memory>

#include "pellmar/core/tests/Fixture.h"
#include "pellmar/prelim/DayStock.h"
#include "pellmar/prelim/DayStockTable.h"
#include "pellmar/prelim/Exclude.h"
#include "pellmar/prelim/ProdSales.h"
#include "pellmar/prelim/tests/PrelimFixture.h"
#include "platform/os/File.h"
#include "platform/os/SyncHook.h"
#include "platform/xbase/Calls.h"
#include "platform/xbase/Journal.h"
#include "shared/postings/UpdateLock.h"
#include "shared/records/tests/BadFiles.h"
#include "shared/records/tests/WriteFaults.h"
#include "shared/text/TextHelpers.h"

using namespace forms;
using fixture::Rec;

namespace {

namespace pr = shared::schema::product;
namespace pg = shared::schema::prodgrp;
namespace su = shared::schema::supplier;

std::string Product(const std::string& code, const std::string& group, const std::string& desc,
                    const std::string& flags, const std::string& discontinued,
                    const std::string& pick, const std::string& perCrate = "  ",
                    const std::string& suppNum = "      ", const std::string& suppExt = "") {
    std::string r = Rec(pr::kWidth, {{pr::CODE.col, code},
                                     {pr::GROUP.col, group},
                                     {pr::DESCRIPTN.col, desc},
                                     {pr::UNITSCRATE.col, perCrate},
                                     {pr::SUPPNUM.col, suppNum},
                                     {pr::SUPPNUM2.col, suppExt}});
    shared::PutField(r, pr::PRODFLAGS, flags);
    shared::PutField(r, pr::DISCONTIN, discontinued);
    shared::PutField(r, pr::PICKORDER, pick);
    return r;
}

std::string Line(const std::string& code, const std::string& desc) {
    return code + " " + shared::PadRight(desc, 25) + std::string(30, ' ');
}

class DayStockTest : public fixture::Folder {
  protected:
    void SetUp() override {
        fixture::Folder::SetUp();
        s().UserName = "AB";
        core().WeekRec.WeekDay1 = "6";  // the week runs from Friday
        const char* days[] = {"", "Fri", "Sat", "Sun", "Mon", "Tue", "Wed", "Thu"};
        for (int d = 1; d <= 7; ++d) s().DayName[static_cast<std::size_t>(d)] = days[d];
        Table("product", {Product("0001", "0020", "FULL CREAM MILK 1L", "1", "0", "0030", "12",
                                  "F100  ", "FCM-0001-XL"),
                          Product("0002", "0010", "LITE MILK 1L", "5", "0", "0000", "12", "L200  "),
                          Product("0003", "0010", "SKIM MILK 2L", "1", "0", "0010", " 6", "S300  "),
                          Product("0004", "0010", "DELIVERY FEE", "2", "0", "0005"),
                          Product("0005", "0020", "BREAD ROLLS", "1", "1", "0001"),
                          Product("0006", "0020", "CREAM 300ML", "1", " ", "    ")});
        Table("prodgrp", {Rec(pg::kWidth, {{2, "0010"}, {6, "MILK PRODUCTS"}, {31, "1"}}),
                          Rec(pg::kWidth, {{2, "0015"}, {6, "SUNDRIES"}, {31, "0"}}),
                          Rec(pg::kWidth, {{2, "0020"}, {6, "CREAM AND BREAD"}, {31, "1"}})});
        Table("supplier", {Rec(su::kWidth, {{2, "0012"}, {6, "FARM FRESH DAIRY"}})});
        for (const char* t : {"truck", "invprod", "daystock", "stockman", "order"}) Table(t);
    }
    template <class Play>
    void Run(Play play) {
        d.onModal<pellmar::DayStock>("DayStock", [&](pellmar::DayStock& f) {
            play(f);
            if (f.Loaded()) d.click(f.Command3);
        });
        pellmar::DayStock form(s());
        form.Show(vbModal);
        EXPECT_EQ(rt_.pendingAnswers(), 0u);
    }
    // The stored day stock records, in record order.
    std::vector<std::string> DayStockRecords() {
        shared::OpenTable(core(), "daystock", 20, "PROD", 20, shared::OpenChecks::None);
        std::vector<std::string> out;
        xb::Table* db = core().DbHandle[20];
        for (long r = 1; r <= xb::d4recCountDo(db); ++r) {
            xb::d4goLow(db, r, 0);
            out.push_back(shared::ReadRecord(core(), 20));
        }
        xb::d4close(db);
        core().DbHandle[20] = nullptr;
        core().IndexHandle[20] = nullptr;
        core().TagHandle[20] = nullptr;
        return out;
    }
    std::string Settings() {
        const std::string all = Get("config2.dat");
        return all.size() >= 14 * 128 ? all.substr(13 * 128, 128) : std::string();
    }
    // Round 1 and Sunday 15-09-2024 (day 3 of the week) typed: the date lists the day stock.
    static void ListRoundOne(pellmar::DayStock& f, Driver& drv) {
        drv.type(f.Text1[0], "1");
        drv.press(vbKeyReturn);
        drv.type(f.Text1[1], "15092024");
        drv.press(vbKeyReturn);
    }
    // The day stock of one line typed over what it shows (an empty qty empties it).
    static void SetLine(pellmar::DayStock& f, Driver& drv, int line, const std::string& qty) {
        drv.select(f.List1, line);
        drv.press(vbKeyDelete);
        if (!qty.empty()) drv.type(f.Text1[2], qty);
        drv.press(vbKeyReturn);
    }
    // The day-stock column of the list, each trimmed.
    static std::vector<std::string> Column(pellmar::DayStock& f) {
        std::vector<std::string> v;
        for (int i = 0; i < f.List1.ListCount(); ++i)
            v.push_back(shared::Trim(f.List1.List(i).substr(32, 6)));
        return v;
    }
    // Round 1, Sunday 15-09-2024, day stock typed from the first line.
    void EnterRoundOne(pellmar::DayStock& f, std::initializer_list<const char*> stock) {
        ListRoundOne(f, d);
        d.select(f.List1, 0);
        for (const char* q : stock) {
            d.type(f.Text1[2], q);
            d.press(vbKeyReturn);
        }
    }
};

TEST_F(DayStockTest, TableKeysReadAndOverwrite) {
    shared::OpenTable(core(), "daystock", 5, "PROD", 5, shared::OpenChecks::None);
    EXPECT_EQ(pellmar::DayStockKey("5", 1, 3), " 513");
    EXPECT_EQ(pellmar::DayStockKey("", 2, 7), "  27");
    EXPECT_EQ(pellmar::DayStockKey("99", 1, 1), "9911");
    EXPECT_EQ(pellmar::WriteDayStock(core(), 5, "0001", " 513", "    12"), 0);
    EXPECT_EQ(pellmar::WriteDayStock(core(), 5, "0001", " 523", "     4"), 0);
    EXPECT_EQ(pellmar::WriteDayStock(core(), 5, "0001", " 513", "    20"), 0);
    EXPECT_EQ(pellmar::WriteDayStock(core(), 5, "0002", " 513", ""), 0);
    std::string q;
    EXPECT_EQ(pellmar::ReadDayStock(core(), 5, "0001", " 513", q), 1);
    EXPECT_EQ(q, "    20");
    EXPECT_GT(pellmar::ReadDayStock(core(), 5, "0002", " 513", q), 0);
    EXPECT_EQ(q, "      ");
    EXPECT_EQ(pellmar::ReadDayStock(core(), 5, "0001", " 514", q), 0);
    EXPECT_EQ(q, "      ");
    xb::d4close(core().DbHandle[5]);
    core().DbHandle[5] = nullptr;
    EXPECT_EQ(DayStockRecords(), (std::vector<std::string>{"  5130001    20 ", "  5230001     4 ",
                                                           "  5130002       "}));
}

// The list shows the excluded products selected; closing rewrites the file whole: codes of the
// same number share a record (the later line's choice stands), unlisted products get none.
TEST_F(DayStockTest, ExcludeRewritesTheFileByProductNumber) {
    Table("product", {Product("0001", "0010", "FULL CREAM MILK 1L", "1", "0", ""),
                      Product("0003", "0010", "OLD MILK", "1", "1", ""),
                      Product("0004", "0010", "DELIVERY FEE", "2", "0", ""),
                      Product("0012", "0010", "YOGHURT", "1", "0", ""),
                      Product("A012", "0010", "YOGHURT TUB", "1", "0", "")});
    Put("Exclude.dat", std::string("1") + "1" + "1" + "1");
    d.onModal<pellmar::Exclude>("Exclude", [&](pellmar::Exclude& f) {
        EXPECT_EQ(f.Caption(), "Exclude  Products from Collation for Round 99");
        ASSERT_EQ(f.List1.ListCount(), 3);
        EXPECT_EQ(f.List1.List(2), "A012 " + shared::PadRight("YOGHURT TUB", 25));
        EXPECT_TRUE(f.List1.Selected(0));
        EXPECT_FALSE(f.List1.Selected(1));
        d.select(f.List1, 0);  // clears 0001
        d.select(f.List1, 2);  // A012 on record 12 after 0012's "0"
        d.click(f.Command1);
    });
    pellmar::Exclude form(s());
    form.Show(vbModal);
    EXPECT_EQ(Get("Exclude.dat"), "0" + std::string(10, '\0') + "1");
    EXPECT_TRUE(pellmar::IsExcluded(s(), "0012"));
    EXPECT_FALSE(pellmar::IsExcluded(s(), "0001"));
    EXPECT_FALSE(pellmar::IsExcluded(s(), "0013"));  // beyond the end
    EXPECT_FALSE(pellmar::IsExcluded(s(), "ABCD"));
}

// Another PC excludes 0003 while the list is open and this user excludes 0002: closing keeps
// both, and the products neither touched stay as stored.
TEST_F(DayStockTest, ExcludeKeepsWhatAnotherPcSavedMeanwhile) {
    Table("product", {Product("0001", "0010", "FULL CREAM MILK 1L", "1", "0", ""),
                      Product("0002", "0010", "LITE MILK 1L", "1", "0", ""),
                      Product("0003", "0010", "SKIM MILK 2L", "1", "0", "")});
    Put("Exclude.dat", "100");
    d.onModal<pellmar::Exclude>("Exclude", [&](pellmar::Exclude& f) {
        d.select(f.List1, 1);
        Put("Exclude.dat", "101");
        d.click(f.Command1);
    });
    pellmar::Exclude form(s());
    form.Show(vbModal);
    EXPECT_EQ(Get("Exclude.dat"), "111");
}

// An "Exclude.dat" that cannot be read (a pipe, a folder, a link, a sparse file of 10 GB) is
// named once and the form does not open: nothing shown, nothing written over the file, no
// memory taken for it; the program goes on and the list opens once the file is mended.
TEST_F(DayStockTest, AnExcludeFileThatCannotBeReadIsToldAndTheFormNotOpened) {
    Table("product", {Product("0001", "0010", "FULL CREAM MILK 1L", "1", "0", ""),
                      Product("0002", "0010", "LITE MILK 1L", "1", "0", "")});
    const std::string path = dir() + "Exclude.dat";
    for (const auto& bad : fixture::BadKinds()) {
        fixture::Plant(path, bad, "11");
        d.answer(vbOK, "The file " + path + " cannot be read (" + bad.why + ").");
        pellmar::Exclude form(s());
        form.Show(vbModal);
        EXPECT_FALSE(form.Loaded()) << bad.what;
        EXPECT_EQ(rt_.pendingAnswers(), 0u) << bad.what;
        if (std::string(bad.what) == "a link") {
            EXPECT_EQ(Get("Exclude.dat.target"), "11");
        }
        fixture::Unplant(path);
    }
    Put("Exclude.dat", "01");
    d.onModal<pellmar::Exclude>("Exclude", [&](pellmar::Exclude& f) {
        EXPECT_FALSE(f.List1.Selected(0));
        EXPECT_TRUE(f.List1.Selected(1));
        d.click(f.Command1);
    });
    pellmar::Exclude form(s());
    form.Show(vbModal);
    EXPECT_EQ(Get("Exclude.dat"), "01");
}

namespace {
bool refuseExcludeWrites = false;
bool IsExclude(const std::string& path) {
    return path.ends_with("Exclude.dat");
}
}  // namespace

// The list is written under the update lock as one save: a save whose commit cannot flush and
// whose putting back cannot write either tells the user that the next start-up puts it back,
// and the next start-up's lock does so: the old list stands.
TEST_F(DayStockTest, AnExcludeSaveThatCannotBePutBackIsPutBackByTheNextStartUp) {
    Table("product", {Product("0001", "0010", "FULL CREAM MILK 1L", "1", "0", ""),
                      Product("0003", "0010", "SKIM MILK 2L", "1", "0", "")});
    Put("Exclude.dat", "101");
    refuseExcludeWrites = false;
    os::setSyncHook([](const std::string& p) {
        if (!IsExclude(p)) return 0;
        refuseExcludeWrites = true;  // from the commit's flush on, nothing reaches the file
        return EIO;
    });
    os::File::setChangeHook([](const std::string& p) {
        if (refuseExcludeWrites && IsExclude(p)) throw os::Error("write", p, EIO);
    });
    d.onModal<pellmar::Exclude>("Exclude", [&](pellmar::Exclude& f) {
        ASSERT_EQ(f.List1.ListCount(), 2);
        d.select(f.List1, 0);  // clears 0001
        d.answer(vbOK);
        d.click(f.Command1);
    });
    pellmar::Exclude form(s());
    form.Show(vbModal);
    os::setSyncHook(nullptr);
    os::File::setChangeHook(nullptr);
    const std::string said = d.messages().back().prompt;
    EXPECT_EQ(said.rfind("Could not write Exclude (", 0), 0u) << said;
    EXPECT_TRUE(said.ends_with(shared::kUndoAtStartUp)) << said;
    EXPECT_TRUE(xb::journalIn(dir()));
    {
        shared::UpdateLock next(dir());  // the next start-up of a program on the folder
        EXPECT_TRUE(next.Held());
    }
    EXPECT_FALSE(xb::journalIn(dir()));
    EXPECT_EQ(Get("Exclude.dat"), "101");
}

// Record 14: boxes, check boxes as digits, the group lists; zero bytes where nothing writes,
// blanks past a list's end; read back on the next load.
TEST_F(DayStockTest, SettingsRecordRoundTrip) {
    Run([&](pellmar::DayStock& f) {
        EXPECT_EQ(f.Caption(), "Stock Required Report");
        EXPECT_EQ(f.Combo1[0].Text(), "Week 1");
        EXPECT_EQ(f.Combo1[1].Text(), "Fri");
        ASSERT_EQ(f.List2[0].ListCount(), 2);
        EXPECT_EQ(f.List2[0].List(1), "0020 CREAM AND ");
        d.type(f.Text1[3], "12");
        d.press(vbKeyReturn);
        EXPECT_EQ(f.Text1[3].Text(), "0012");
        EXPECT_EQ(f.Label1[13].Caption(), shared::PadRight("FARM FRESH DAIRY", 25));
        d.type(f.Text1[4], "7:5");
        d.press(vbKeyReturn);
        EXPECT_EQ(f.Text1[4].Text(), "07:05");
        d.check(f.Check1[2]);
        d.check(f.Check2[7]);
        d.check(f.Check2[4]);  // no bar-code table: not kept ticked at the next load
        d.select(f.List2[1], 1);
    });
    std::string want(128, '\0');
    want.replace(0, 9, "001207:05");
    want.replace(9, 6, "001000");
    want.replace(16, 4, "0101");
    want.replace(20 + 2, 38, std::string(38, ' '));
    want.replace(61, 1, "1");
    want.replace(60 + 2, 38, std::string(38, ' '));
    EXPECT_EQ(Settings(), want);
    Run([&](pellmar::DayStock& f) {
        EXPECT_EQ(f.Text1[3].Text(), "0012");
        EXPECT_EQ(f.Label1[13].Caption(), shared::PadRight("FARM FRESH DAIRY", 25));
        EXPECT_EQ(f.Text1[4].Text(), "07:05");
        EXPECT_EQ(f.Check1[2].Value(), vbChecked);
        EXPECT_EQ(f.Check2[7].Value(), vbChecked);
        EXPECT_EQ(f.Check2[4].Value(), vbUnchecked);
        EXPECT_FALSE(f.List2[1].Selected(0));
        EXPECT_TRUE(f.List2[1].Selected(1));
        EXPECT_FALSE(f.List2[0].Selected(1));
        EXPECT_EQ(f.List1.List(0), Line("0002", "LITE MILK 1L"));  // group order
    });
}

TEST_F(DayStockTest, TimeBox) {
    Run([&](pellmar::DayStock& f) {
        for (const auto& [typed, shown] :
             std::vector<std::pair<std::string, std::string>>{{"7:5", "07:05"},
                                                              {"25:70", "24:59"},
                                                              {"1230", "12:30"},
                                                              {"930", "09:30"},
                                                              {"9999", "24:59"},
                                                              {"2575", "24:59"},
                                                              {"1.30", "10:30"},
                                                              {"", "  :  "}}) {
            d.focus(f.Text1[4]);
            f.Text1[4].setText("");
            d.type(f.Text1[4], typed);
            d.press(vbKeyReturn);
            EXPECT_EQ(f.Text1[4].Text(), shown) << typed;
        }
    });
}

// Code order, group order, pick order (none or 0000 last, in code order); pick order unticks
// group order; any Check2 click empties the quantities.
TEST_F(DayStockTest, ProductListOrders) {
    const std::string milk = Line("0001", "FULL CREAM MILK 1L"),
                      lite = Line("0002", "LITE MILK 1L"), skim = Line("0003", "SKIM MILK 2L"),
                      cream = Line("0006", "CREAM 300ML");
    Run([&](pellmar::DayStock& f) {
        const auto list = [&f] {
            std::vector<std::string> v;
            for (int i = 0; i < f.List1.ListCount(); ++i) v.push_back(f.List1.List(i));
            return v;
        };
        EXPECT_EQ(list(), (std::vector<std::string>{milk, lite, skim, cream}));
        d.check(f.Check2[7]);
        EXPECT_EQ(list(), (std::vector<std::string>{lite, skim, milk, cream}));
        d.check(f.Check2[8]);
        EXPECT_EQ(f.Check2[7].Value(), vbUnchecked);
        EXPECT_EQ(list(), (std::vector<std::string>{skim, milk, lite, cream}));
        d.check(f.Check2[8], vbUnchecked);
        EnterRoundOne(f, {"10"});
        EXPECT_EQ(f.List1.List(0).substr(32, 6), "    10");
        d.check(f.Check2[5]);  // "Selective"
        EXPECT_EQ(list(), (std::vector<std::string>{milk, lite, skim, cream}));
    });
}

// Entry line by line (Enter on the last line keeps it), required = day stock less carryover,
// the save under round, week and day ("Week 2", day 3), saved twice, and read back by the date.
TEST_F(DayStockTest, EntryAndSave) {
    Run([&](pellmar::DayStock& f) {
        d.click(f.Command5);  // no date yet: nothing is saved and nothing said
        d.select(f.Combo1[0], 1);
        EnterRoundOne(f, {"12", "", "7", "5"});
        EXPECT_EQ(f.Text1[0].Text(), " 1");
        EXPECT_EQ(f.Label1[6].Caption(), "Sunday");
        EXPECT_EQ(f.Combo1[1].ListIndex(), 1);  // the day before
        EXPECT_EQ(f.List1.ListIndex(), 3);
        EXPECT_EQ(f.Text1[2].Text(), "5");
        // The date loaded the carryover of the returns (none here).
        EXPECT_EQ(f.List1.List(0).substr(30), "      12         0        12  ");
        EXPECT_EQ(f.List1.List(1).substr(30), std::string(12, ' ') + "     0         0  ");
        EXPECT_EQ(f.List1.List(3).substr(32, 6), "     5");
        d.answer(vbOK, "Daystock file updated!");
        d.click(f.Command5);
        d.select(f.List1, 0);
        d.type(f.Text1[2], "8");
        d.press(vbKeyReturn);
        d.answer(vbOK, "Daystock file updated!");
        d.click(f.Command5);
    });
    EXPECT_EQ(DayStockRecords(),
              (std::vector<std::string>{"  1230001     8 ", "  1230002       ", "  1230003     7 ",
                                        "  1230006     5 "}));
    Run([&](pellmar::DayStock& f) {
        d.select(f.Combo1[0], 1);
        d.type(f.Text1[0], "1");
        d.type(f.Text1[1], "15-09-2024");
        d.click(f.Command12);
        EXPECT_EQ(f.List1.List(0).substr(32, 6), "     8");
        EXPECT_EQ(f.List1.List(1).substr(32, 6), "      ");
        d.select(f.Combo1[0], 0);
        d.click(f.Command12);
        EXPECT_EQ(f.List1.List(0).substr(32, 6), "      ");
    });
}

// A save whose write fails at any change puts back the lines it wrote before: the day stock
// stays as it was, and only the run that meets no failure says "Daystock file updated!".
TEST_F(DayStockTest, FailedSaveLeavesTheDayStockAsItWas) {
    Run([&](pellmar::DayStock& f) {
        EnterRoundOne(f, {"3"});
        d.answer(vbOK, "Daystock file updated!");
        d.click(f.Command5);
    });
    const auto before = fixture::WriteFaults::Snapshot(folder_.dir());
    int n = 1;
    for (bool fired = true; fired; ++n) {
        SCOPED_TRACE(n);
        Run([&](pellmar::DayStock& f) {
            EnterRoundOne(f, {"12", "4", "7", "5"});
            fixture::WriteFaults::Arm(n);
            d.answer(vbOK);
            d.click(f.Command5);
            fired = fixture::WriteFaults::Fired();
            fixture::WriteFaults::Disarm();
        });
        const std::string said = d.messages().back().prompt;
        if (fired) {
            // The lock file's own change refused: the save does not start; the journal's cut
            // to its idle byte refused at the commit: the save is put back.
            if (said.rfind("Could Not Open ", 0) != 0 &&
                said.rfind("Could not write Update ", 0) != 0) {
                EXPECT_EQ(said, "The day stock could not be written!");
            }
            EXPECT_EQ(fixture::WriteFaults::Changed(before,
                                                    fixture::WriteFaults::Snapshot(folder_.dir())),
                      "");
            fixture::WriteFaults::Restore(folder_.dir(), before);
        } else {
            EXPECT_EQ(said, "Daystock file updated!");
        }
    }
    EXPECT_GT(n, 4);  // a failure met each of the four lines' writes
    EXPECT_EQ(DayStockRecords(),
              (std::vector<std::string>{"  1130001    12 ", "  1130002     4 ", "  1130003     7 ",
                                        "  1130006     5 "}));
}

// Another PC saves the day stock of the same round, week and day while this list is open, then
// this PC saves: a line changed there and left alone here keeps the other PC's number (also a
// record added there, or a number emptied there), and the user is told and shown what is
// stored; a line changed on both to different numbers writes nothing at all. Each case ends as
// a run of the two PCs one after the other (the refused save's lines not typed), and a second
// save here, from the list now shown, is written as usual.
TEST_F(DayStockTest, ADayStockSavedOnAnotherPcMeanwhileIsNotWrittenOver) {
    using enum fixture::DayStockTold;
    struct Case {
        const char* name;
        std::vector<std::pair<int, const char*>> here, there;  // lines typed on each PC
        fixture::DayStockTold told;
        const char* named;               // the products the message names
        std::vector<std::string> shown;  // the list's day stock after the save here
    };
    const Case cases[] = {
        {"another line changed, a record added there",
         {{0, "12"}},
         {{2, "8"}, {1, "4"}},
         Kept,
         "0002 LITE MILK 1L, 0003 SKIM MILK 2L",
         {"12", "4", "8", ""}},
        {"another line emptied there",
         {{0, "12"}},
         {{2, ""}},
         Kept,
         "0003 SKIM MILK 2L",
         {"12", "", "", ""}},
        {"the same line to another number",
         {{3, "2"}, {0, "12"}},
         {{0, "15"}},
         Refused,
         "0001 FULL CREAM MILK 1L",
         {"15", "", "5", ""}},
        {"a line without a record typed on both",
         {{1, "3"}},
         {{1, "4"}},
         Refused,
         "0002 LITE MILK 1L",
         {"10", "4", "5", ""}},
        {"a line emptied here, changed there",
         {{2, ""}},
         {{2, "8"}},
         Refused,
         "0003 SKIM MILK 2L",
         {"10", "", "8", ""}},
        {"the same line to the same number",
         {{0, "12"}},
         {{0, "12"}},
         Saved,
         "",
         {"12", "", "5", ""}},
    };
    const std::string words = "the day stock of round 1, Week 1, Sun";
    const auto seed = [&] {
        Table("daystock", {"  1130001    10 ", "  1130003     5 ", "  2130001    99 "});
    };
    const auto saveThere = [&](const Case& k) {
        fixture::OnOtherPc<pellmar::DayStock>(clock_, s(), "DayStock",
                                              [&](pellmar::DayStock& g, Driver& d2) {
                                                  ListRoundOne(g, d2);
                                                  for (const auto& [line, qty] : k.there)
                                                      SetLine(g, d2, line, qty);
                                                  d2.answer(vbOK, "Daystock file updated!");
                                                  d2.click(g.Command5);
                                                  d2.click(g.Command3);
                                              });
    };
    const auto saveAgain = [&](pellmar::DayStock& f) {
        SetLine(f, d, 3, "20");
        d.answer(vbOK, "Daystock file updated!");
        d.click(f.Command5);
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        seed();
        Run([&](pellmar::DayStock& f) {
            ListRoundOne(f, d);
            EXPECT_EQ(Column(f), (std::vector<std::string>{"10", "", "5", ""}));
            for (const auto& [line, qty] : k.here) SetLine(f, d, line, qty);
            saveThere(k);
            const std::string named = words + " (" + k.named + ")";
            fixture::AnswerDayStockSave(d, k.told, named);
            d.click(f.Command5);
            EXPECT_EQ(rt_.pendingAnswers(), 0u);
            EXPECT_EQ(Column(f), k.shown);
            saveAgain(f);
        });
        const std::vector<std::string> interleaved = DayStockRecords();
        seed();
        saveThere(k);
        Run([&](pellmar::DayStock& f) {
            ListRoundOne(f, d);
            if (k.told != Refused) {
                for (const auto& [line, qty] : k.here) SetLine(f, d, line, qty);
                d.answer(vbOK, "Daystock file updated!");
                d.click(f.Command5);
            }
            EXPECT_EQ(Column(f), k.shown);
            saveAgain(f);
        });
        EXPECT_EQ(interleaved, DayStockRecords());
        EXPECT_EQ(interleaved.back(), "  1130006    20 ");
        EXPECT_EQ(interleaved[2], "  2130001    99 ");
    }
}

// The product sales report of another PC stores its overage (8 of SKIM MILK 2L sold, plus 5 %)
// as the day stock of the same round and day while this list is open: a save of another line
// keeps it, as the two one after the other do; a save of SKIM MILK 2L typed here writes nothing.
TEST_F(DayStockTest, AnOverageStoredByTheProductSalesReportMeanwhileIsKept) {
    namespace ip = shared::schema::invprod;
    std::string sale = Rec(ip::kWidth, {{ip::CUSTCODE.col, "0001"},
                                        {ip::DATE.col, "20240913"},
                                        {ip::PRODCODE.col, "0003"},
                                        {ip::TRUCK.col, " 1"}});
    shared::PutField(sale, ip::QTY(3), "  8");
    const auto overage = [&] {
        fixture::OnOtherPc<pellmar::ProdSales>(
            clock_, s(), "ProdSales", [&](pellmar::ProdSales& g, Driver& d2) {
                d2.type(g.Text1[0], "15092024");
                d2.press(vbKeyReturn);
                d2.type(g.Text1[1], "1");
                d2.press(vbKeyReturn);
                d2.check(g.Check1[2]);  // the overage to the day stock
                d2.click(g.Command1);
                d2.click(g.Command3);
            });
    };
    for (const auto& [line, told] : {std::pair{0, fixture::DayStockTold::Kept},
                                     std::pair{2, fixture::DayStockTold::Refused}}) {
        SCOPED_TRACE(line);
        const bool kept = told == fixture::DayStockTold::Kept;
        Table("invprod", {sale});
        Table("daystock", {"  1130001    10 ", "  1130003     5 "});
        Run([&](pellmar::DayStock& f) {
            ListRoundOne(f, d);
            SetLine(f, d, line, "6");
            overage();
            fixture::AnswerDayStockSave(
                d, told, std::string("the day stock of round 1, Week 1, Sun (0003 SKIM MILK 2L)"));
            d.click(f.Command5);
            EXPECT_EQ(Column(f), (std::vector<std::string>{kept ? "6" : "10", "", "8", ""}));
        });
        const std::vector<std::string> interleaved = DayStockRecords();
        EXPECT_EQ(interleaved[1], "  1130003     8 ");
        Table("daystock", {"  1130001    10 ", "  1130003     5 "});
        overage();
        if (kept)
            Run([&](pellmar::DayStock& f) {
                ListRoundOne(f, d);
                SetLine(f, d, line, "6");
                d.answer(vbOK, "Daystock file updated!");
                d.click(f.Command5);
            });
        EXPECT_EQ(interleaved, DayStockRecords());
    }
}

// A list built for round 1 and saved, its round typed over, as round 2 goes over round 2's stored
// day stock only when the user says so, No (Enter) writing nothing; onto a round with nothing
// stored, or stored as the list was built, it is saved without a question. The table ends as when
// the clerk lists round 2 and types the list there. A number another PC saves for round 2 after
// the question, while this save waits for the update lock, refuses the save.
TEST_F(DayStockTest, AListSavedUnderAnotherRoundAsksBeforeWritingOverIt) {
    const std::string question =
        "Stored now for round 2, Week 1, Sun: 0001 FULL CREAM MILK 1L 5.  This list was loaded "
        "for round 1, Week 1, Sun.  Replace what is stored with this list?";
    struct Case {
        const char* name;
        std::vector<std::string> round2;  // stored for round 2 before the list is built
        int answer;                       // -1: no question; 0: Enter
        bool saved;                       // saved as the control
        bool otherAtLock = false;         // another PC saves round 2's FULL CREAM MILK 1L 4
    };
    const std::vector<Case> cases = {
        {"Enter", {"  2130001     5 "}, 0, false},
        {"No", {"  2130001     5 "}, vbNo, false},
        {"Yes", {"  2130001     5 "}, vbYes, true},
        {"nothing stored for round 2", {}, -1, true},
        {"round 2 stored as the list was built", {"  2130001    10 "}, -1, true},
        {"another PC saves round 2 while this save waits", {}, -1, false, true},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        std::vector<std::string> start = {"  1130001    10 ", "  1130003     5 "};
        start.insert(start.end(), k.round2.begin(), k.round2.end());
        // The control: round 2 listed and the list typed there.
        Table("daystock", start);
        Run([&](pellmar::DayStock& f) {
            d.type(f.Text1[0], "2");
            d.press(vbKeyReturn);
            d.type(f.Text1[1], "15092024");
            d.press(vbKeyReturn);
            SetLine(f, d, 0, "7");
            SetLine(f, d, 2, "5");
            d.answer(vbOK, "Daystock file updated!");
            d.click(f.Command5);
        });
        const std::vector<std::string> control = DayStockRecords();

        Table("daystock", start);
        std::unique_ptr<shared::UpdateLock> other;
        Run([&](pellmar::DayStock& f) {
            ListRoundOne(f, d);
            SetLine(f, d, 0, "7");
            d.type(f.Text1[0], "2");
            if (k.answer == 0)
                d.answerEnter(question);
            else if (k.answer > 0)
                d.answer(k.answer, question);
            if (k.otherAtLock) {
                other = std::make_unique<shared::UpdateLock>(dir());
                rt_.atDoEvents(1, [&] {
                    other.reset();
                    fixture::OnOtherPc<pellmar::DayStock>(
                        clock_, s(), "DayStock", [&](pellmar::DayStock& g, Driver& d2) {
                            d2.type(g.Text1[0], "2");
                            d2.press(vbKeyReturn);
                            d2.type(g.Text1[1], "15092024");
                            d2.press(vbKeyReturn);
                            SetLine(g, d2, 0, "4");
                            d2.answer(vbOK, "Daystock file updated!");
                            d2.click(g.Command5);
                            d2.click(g.Command3);
                        });
                });
                d.answer(vbOK,
                         shared::ChangedMeanwhileText("the day stock of round 2, Week 1, Sun"));
            }
            if (k.saved) d.answer(vbOK, "Daystock file updated!");
            d.click(f.Command5);
            EXPECT_EQ(rt_.pendingAnswers(), 0u);
            // Round 2 as stored now is shown.
            if (k.otherAtLock) {
                EXPECT_EQ(Column(f), (std::vector<std::string>{"4", "", "", ""}));
            }
        });
        if (k.saved) {
            EXPECT_EQ(DayStockRecords(), control);
        } else if (k.otherAtLock) {
            std::vector<std::string> theirs = start;
            for (const char* r :
                 {"  2130001     4 ", "  2130002       ", "  2130003       ", "  2130006       "})
                theirs.push_back(r);
            EXPECT_EQ(DayStockRecords(), theirs);
        } else {
            EXPECT_EQ(DayStockRecords(), start);
        }
    }
}

// F4 shows Exclude over the form's product table (left open for the form); Esc closes the form
// and writes its settings. Of a 41-entry group list only the first 40 choices are kept.
TEST_F(DayStockTest, KeysAndLongGroupList) {
    std::vector<std::string> groups;
    for (int g = 1; g <= 41; ++g)
        groups.push_back(Rec(
            pg::kWidth, {{2, shared::IntZeroPad(std::to_string(g), 4)}, {6, "GROUP"}, {31, "1"}}));
    Table("prodgrp", groups);
    d.onModal<pellmar::Exclude>("Exclude", [&](pellmar::Exclude& f) {
        EXPECT_EQ(f.List1.ListCount(), 4);
        d.select(f.List1, 3);
        d.click(f.Command1);
    });
    d.onModal<pellmar::DayStock>("DayStock", [&](pellmar::DayStock& f) {
        ASSERT_EQ(f.List2[0].ListCount(), 41);
        d.select(f.List2[0], 39);
        d.select(f.List2[0], 40);
        d.press(vbKeyF4);
        EXPECT_EQ(f.List1.ListCount(), 4);
        d.press(vbKeyEscape);
        EXPECT_FALSE(f.Loaded());
    });
    {
        pellmar::DayStock form(s());
        form.Show(vbModal);
    }
    EXPECT_EQ(Get("Exclude.dat"), "000" + std::string(2, '\0') + "1");
    EXPECT_EQ(Settings().substr(20, 40), std::string(39, '\0') + "1");
    d.onModal<pellmar::DayStock>("DayStock", [&](pellmar::DayStock& f) {
        EXPECT_TRUE(f.List2[0].Selected(39));
        EXPECT_FALSE(f.List2[0].Selected(40));
        d.click(f.Command3);
    });
    pellmar::DayStock form(s());
    form.Show(vbModal);
}

class StockReport : public DayStockTest {
  protected:
    std::string Report() { return Get("report93AB.fil"); }
    void Produce(bool pick, bool supplier, bool hideTotal, const std::string& round = "1") {
        Run([&](pellmar::DayStock& f) {
            if (pick) d.check(f.Check2[2]);  // before the entry: it empties the list
            if (hideTotal) d.check(f.Check2[6]);
            d.type(f.Text1[0], round);
            d.type(f.Text1[1], "15092024");
            d.press(vbKeyReturn);
            d.select(f.List1, 0);
            for (const char* q : {"30", "", "-5", "4"}) {
                d.type(f.Text1[2], q);
                d.press(vbKeyReturn);
            }
            if (supplier) d.click(f.Option2[1]);
            d.click(f.Command1);
            EXPECT_EQ(f.ActiveControl(), &f.Command2);
        });
    }
};

// A body line of the stock required report: code column, description, day stock, carryover 0
// (no returns), required, crates, units.
std::string Stock(const std::string& code, const std::string& desc, const std::string& qty,
                  const std::string& crates, const std::string& units) {
    return code + " " + shared::PadRight(desc, 25) + "  " + shared::PadLeft(qty, 6) + "    " +
           shared::PadLeft("0", 6) + "    " + shared::PadLeft(qty, 6) + "  " +
           shared::PadLeft(crates, 7) + shared::PadLeft(units, 7) + "\r\n";
}
std::string Pick(const std::string& code, const std::string& desc, const std::string& crates,
                 const std::string& units) {
    return code + " " + shared::PadRight(desc, 25) + " " + shared::PadLeft(crates, 7) +
           shared::PadLeft(units, 7) + "\r\n\r\n";
}

const std::string kTail = "# 5 \r\n# 5 **  Total Crates:    1.67\r\n";

TEST_F(StockReport, StockRequiredWithCodes) {
    Produce(false, false, false);
    EXPECT_EQ(Report(),
              "10 80  2 6  925 36 6 46 6 56 6 66 5 73 5\r\n"
              " Stock Required Report for 15-09-2024.\r\n"
              "#05 For Round  1.\r\n"
              "   Code  Product                   DayStk    C/Over      Reqd    Crate  Units\r\n" +
                  Stock("   0001", "FULL CREAM MILK 1L", "30", "2", "6") +
                  Stock("   0003", "SKIM MILK 2L", "-5", "0", "-5") +
                  Stock("   0006", "CREAM 300ML", "4", "0", "4") + kTail);
    EXPECT_TRUE(Exists("report93AB.idx"));
}

TEST_F(StockReport, PickListWithCodesAllRoundsNoTotal) {
    Produce(true, false, true, "");
    EXPECT_EQ(Report(),
              "10 80  2 6  925 37 5 44 5\r\n"
              " Pick List Report for 15-09-2024.\r\n"
              "#05 For All Rounds.\r\n"
              "   Code  Product                    Crate  Units\r\n" +
                  Pick("   0001", "FULL CREAM MILK 1L", "2", "6") +
                  Pick("   0003", "SKIM MILK 2L", "0", "-5") +
                  Pick("   0006", "CREAM 300ML", "0", "4") + "# 5 \r\n");
}

TEST_F(StockReport, SupplierNumbersNarrowAndWide) {
    Produce(false, true, false);
    EXPECT_EQ(Report(),
              "10 80  2 6  925 36 6 46 6 56 6 66 5 73 5\r\n"
              " Stock Required Report for 15-09-2024.\r\n"
              "#05 For Round  1.\r\n"
              "   Code  Product                   DayStk    C/Over      Reqd    Crate  Units\r\n" +
                  Stock(" F100  ", "FULL CREAM MILK 1L", "30", "2", "6") +
                  Stock(" S300  ", "SKIM MILK 2L", "-5", "0", "-5") +
                  Stock("       ", "CREAM 300ML", "4", "0", "4") + kTail);
    s().cfg.Config3.SetExtendedProduct("1");
    Produce(true, true, false);
    EXPECT_EQ(Report(),
              "10 86  212 1525 43 5 50 5\r\n"
              " Pick List Report for 15-09-2024.\r\n"
              "#05 For Round  1.\r\n"
              "   Code        Product                    Crate  Units\r\n" +
                  Pick(" FCM-0001-XL ", "FULL CREAM MILK 1L", "2", "6") +
                  Pick(std::string(13, ' '), "SKIM MILK 2L", "0", "-5") +
                  Pick(std::string(13, ' '), "CREAM 300ML", "0", "4") + kTail);
}

TEST_F(StockReport, NeedDate) {
    Run([&](pellmar::DayStock& f) {
        d.answer(vbOK, "Need Date!");
        d.click(f.Command1);
    });
    EXPECT_EQ(Report(), "");
}

}  // namespace
