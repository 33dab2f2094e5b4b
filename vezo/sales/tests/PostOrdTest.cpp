// The posting of standing orders and its reversal through PostOrd on fixture tables: lines added
// to typed quantities, rounds, parity and the previous week, a contract customer, a nett of 0,
// each day in its own ledger month, re-posting, and the refusals that leave every file as it was.
#include <cmath>
#include <filesystem>
#include <map>

#include "shared/records/Core.h"
#include "shared/records/LoadStamp.h"
#include "shared/records/RecordFields.h"
#include "shared/records/WeekFiles.h"
#include "shared/schema/Tables.h"
#include "shared/text/TextHelpers.h"
#include "vezo/accounts/Forms.h"
#include "vezo/accounts/Payments.h"
#include "vezo/core/tests/Fixture.h"
#include "vezo/core/tests/SecondPc.h"
#include "vezo/sales/Forms.h"
#include "vezo/sales/PostOrd.h"
#include "vezo/sales/tests/OpenItems.h"

namespace {

namespace cust = shared::schema::customer;
using fixture::Rec;
using shared::FieldAt;
using shared::NumVal;

// A customer with price and tax schedule 1, its rounds of days 1-7 (two characters each).
std::string Customer(const std::string& code, const std::string& rounds,
                     const std::string& period = "1") {
    std::string r =
        Rec(cust::kWidth,
            {{2, code}, {271, "11"}, {274, period}, {323, "1"}, {357, "12"}, {363, "      0.00"}});
    for (int d = 1; d <= 7; ++d)
        shared::PutField(r, cust::ROUNDNO(d),
                         rounds.substr(static_cast<std::size_t>(2 * (d - 1)), 2));
    return r;
}
std::string Product(const std::string& code, const std::string& litres) {
    return Rec(85, {{2, code}, {6, "0100"}, {37, litres}, {41, "    50"}, {53, "0"}});
}
std::string Price(const std::string& code, const std::string& price) {
    return Rec(98, {{2, code}, {6, "20240101"}, {14, "10.00"}, {19, "  0.5000"}, {27, price}});
}
// An order: the seven standard quantities (3 characters each), week code, stop mark.
std::string Order(const std::string& custProd, const std::string& std,
                  const std::string& week = "3", const std::string& off = "0") {
    return Rec(72, {{2, custProd}, {10, std}, {31, off}, {69, week}});
}
// A typed sales line of the week of 30-08-2024 with the seven day quantities.
std::string Line(const std::string& cust, const std::string& prod, const std::string& truck,
                 const std::string& qtys, const std::string& week = "20240830") {
    return Rec(68, {{2, cust + week + prod}, {18, qtys}, {47, truck}});
}

class PostOrdTest : public fixture::Folder {
  protected:
    void SetUp() override {
        Folder::SetUp();
        vezo::RegisterSalesForms(s());
        s().UserLevel = 1;
        s().Today = "20240905";
        s().ClosedDate = "20240731";
        s().ContraCodes[1] = "0009";
        const char* days[] = {"",       "Friday",  "Saturday",  "Sunday",
                              "Monday", "Tuesday", "Wednesday", "Thursday"};
        for (int i = 1; i <= 7; ++i) s().DayName[static_cast<std::size_t>(i)] = days[i];
        s().cfg.Config1.SetLedgerOn("1");
        s().cfg.Config1.SetSummaryOn("1");
        core().WeekParity = 1;
        Tables();
    }
    // The week file and the tables of a fresh folder (orders and lines are each test's own).
    void Tables() {
        // The delivery week from Friday 30 August to Thursday 5 September 2024.
        Week("6", "20240830", "20240905", "       ");
        Table("customer",
              {Customer("0001", " 3   5 3 3 3 3"), Customer("0005", " 4 4 4 4 4 4 4", "9"),
               Customer("0007", " 2 2 2 2 2 2 2"), Customer("0009", " 6 6 6 6 6 6 6")});
        Table("product",
              {Product("0002", "1.00"), Product("0003", "2.00"), Product("0004", "1.00")});
        Table("prdprice",
              {Price("0002", "  1.0000"), Price("0003", "  2.0000"), Price("0004", "  0.0000")});
        std::vector<std::string> accounts;
        for (const char* a : {"2140", "4010", "6510", "3120", "2160", "4910"})
            accounts.push_back(Rec(shared::schema::genled::kWidth, {{2, a}}));
        Table("genled", accounts);
        for (const char* t : {"discount", "truck", "summary", "custdet"}) Table(t);
    }
    void Orders(const std::vector<std::string>& recs) { Table("corder", recs); }
    void Lines(const std::vector<std::string>& recs = {}) { Table("invprod", recs); }

    // Opens PostOrd and plays on it; closes it when the play left it open.
    void Play(std::function<void(vezo::PostOrd&)> play) {
        d.onModal<vezo::PostOrd>("PostOrd", [&](vezo::PostOrd& f) {
            play(f);
            if (f.Loaded()) d.click(f.Command2);
        });
        ASSERT_TRUE(s().OpenForm("PostOrd"));
    }
    // Ticks the days given (1..7) and runs the posting or the reversal.
    void Run(std::initializer_list<int> days, bool reverse = false, bool previous = false,
             std::initializer_list<int> rounds = {}) {
        Play([&](vezo::PostOrd& f) {
            if (reverse) {  // the posted days are opened for the reversal
                d.answer(forms::vbYes);
                d.click(f.Command4);
            }
            for (int day : days) d.check(f.Check1[day - 1]);
            if (previous) d.check(f.Check3);
            for (int r : rounds) d.select(f.List1, r - 1);
            if (reverse) {
                d.answer(forms::vbOK, "Orders Reversed!");
                d.click(f.Command5);
            } else {
                d.answer(forms::vbOK, "Orders Posted");
                d.click(f.Command1);
            }
        });
    }
    std::string Stored(const std::string& table, const std::string& tag, const std::string& key) {
        for (const auto& r : Records(table, tag))
            if (r.substr(1, key.size()) == key) return r;
        return "";
    }
    std::string Balance(const std::string& code) {
        return FieldAt(Stored("customer", "CODE", code), 363, 10);
    }
    long Stock(const std::string& code) {
        return std::lround(NumVal(FieldAt(Stored("product", "CODE", code), 41, 6)));
    }
    // The 12-character month amount of an account: 2 August, 3 September.
    double Ledger(const std::string& account, int month) {
        return NumVal(FieldAt(Stored("genled", "CODE", account), 38 + 12 * (month - 1), 12));
    }
    // Every file of the data folder but the lock file, by name.
    std::map<std::string, std::string> Files() {
        std::map<std::string, std::string> out;
        for (const auto& e : std::filesystem::directory_iterator(dir_))
            if (e.path().filename() != "Update.tst")
                out[e.path().filename()] = Get(e.path().filename());
        return out;
    }
};

TEST_F(PostOrdTest, PostingAddsToTypedLinesOnTheDaysRoundsAndWeekMonth) {
    // Days 1 (round 3), 2 (round 0: day 1's round) and 7 (5 September, round 3).
    Orders({Order("00010002", "  5  1" + std::string(12, ' ') + "  4")});
    Lines({Line("0001", "0002", " 3", "  2")});
    // Driver 05 drives round 3 on day 1 only; an inactive driver 07 on every day.
    Table("driver", {Rec(128, {{2, "07"}, {113, " 3 3 3 3 3 3 3"}, {127, "0"}}),
                     Rec(128, {{2, "05"}, {113, " 3"}, {127, "1"}})});
    Run({1, 2, 7});

    EXPECT_EQ(Stored("invprod", "CCODE", "000120240830"),
              " 000120240830"
              "0002"
              "  7  1" +
                  std::string(12, ' ') + "  4" + " 0.011" + " " + "1" + " 3" + std::string(7, ' ') +
                  "%" + std::string(6, ' ') + "D 0.00");
    EXPECT_EQ(Records("invprod", "CCODE").size(), 1u);
    EXPECT_EQ(Balance("0001"), "     11.00");  // 10 units at 1.00 and 10 % tax
    EXPECT_EQ(Stock("0002"), 40);
    // Each day is posted in the month of its delivery: 30 and 31 August in August, 5 September
    // in September.
    EXPECT_EQ(Ledger("4010", 2), 6.60);
    EXPECT_EQ(Ledger("4010", 3), 4.40);
    EXPECT_EQ(Ledger("2140", 2), 6.60);
    EXPECT_EQ(Ledger("2140", 3), 4.40);
    EXPECT_EQ(Ledger("6510", 2), 0.60);
    EXPECT_EQ(Ledger("3120", 3), 0.40);
    EXPECT_EQ(Ledger("2160", 2), -3.00);
    EXPECT_EQ(Ledger("4910", 3), -2.00);
    // One summary record per day posted, under the customer's round of day 1.
    const auto summary = Records("summary", "DATE");
    ASSERT_EQ(summary.size(), 3u);
    EXPECT_EQ(FieldAt(summary[0], 2, 20), "20240830 3      5.00");
    EXPECT_EQ(FieldAt(summary[1], 2, 20), "20240831 3      1.00");
    EXPECT_EQ(FieldAt(summary[2], 2, 30), "20240905 3      4.00      2.00");
    // Truck 3's sold counts of days 1, 2 and 7.
    const std::string truck = Stored("truck", "TRUCK", " 30002");
    EXPECT_EQ(FieldAt(truck, 36, 4) + FieldAt(truck, 40, 4) + FieldAt(truck, 60, 4),
              "   5   1   4");
    EXPECT_EQ(Get("Week.dat").substr(17), "11    1");

    // Opened again the posted days are ticked and disabled: "&Do   It" posts nothing more ...
    Play([&](vezo::PostOrd& f) {
        EXPECT_FALSE(f.Check1[0].Enabled());
        EXPECT_EQ(f.Check1[0].Value(), forms::vbChecked);
        EXPECT_TRUE(f.Check1[2].Enabled());
        EXPECT_EQ(f.Check1[2].Value(), forms::vbUnchecked);
        d.answer(forms::vbOK, "Orders Posted");
        d.click(f.Command1);
    });
    EXPECT_EQ(Balance("0001"), "     11.00");
    // ... until "&Allow Re-Post": day 1 alone is posted again and added once more.
    Play([&](vezo::PostOrd& f) {
        d.answer(forms::vbYes,
                 "This will enable you to re-post the orders.\rExisting sales will be "
                 "ADDED to!!\rProceed?");
        d.click(f.Command4);
        d.check(f.Check1[1], forms::vbUnchecked);
        d.check(f.Check1[6], forms::vbUnchecked);
        d.answer(forms::vbOK, "Orders Posted");
        d.click(f.Command1);
    });
    EXPECT_EQ(FieldAt(Stored("invprod", "CCODE", "000120240830"), 18, 6), " 12  1");
    EXPECT_EQ(Balance("0001"), "     16.50");
}

TEST_F(PostOrdTest, RoundsFilterOneOrderOnSeveralRoundsAndTheRoundOptions) {
    Orders({Order("00010002", "  5  1  2")});
    Lines();
    // Rounds ticked without the filter, and the filter without rounds, are refused.
    Play([&](vezo::PostOrd& f) {
        d.check(f.Check1[0]);
        d.select(f.List1, 2);
        EXPECT_EQ(f.Check2.Value(), forms::vbChecked);  // a selected round ticks the filter
        d.check(f.Check2, forms::vbUnchecked);
        d.answer(forms::vbOK,
                 "Round(s)have been selected but 'Post Selected Rounds Only' has not "
                 "been chosen!\rPlease adjust your options before proceeding.");
        d.click(f.Command1);
        d.answer(forms::vbOK,
                 "You have selected a Round(s) but have not chosen 'Post Selected "
                 "Rounds Only'!\rPlease adjust your options before proceeding.");
        d.click(f.Command5);
        d.select(f.List1, 2);  // selected again: none left
        d.check(f.Check2);
        d.answer(forms::vbOK,
                 "'Post Selected Rounds Only' has been chosen but there are NO rounds "
                 "selected!\rPlease adjust your options before proceeding.");
        d.click(f.Command1);
    });
    EXPECT_TRUE(Records("invprod", "CCODE").empty());

    // Round 3 only: day 2 (no round) and day 3 (round 5) are left out.
    Run({1, 2, 3}, false, false, {3});
    auto lines = Records("invprod", "CCODE");
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(FieldAt(lines[0], 18, 9) + FieldAt(lines[0], 47, 2), "  5       3");

    // Without the filter the one order makes a line on round 3 (days 1, 2) and on round 5.
    Play([&](vezo::PostOrd& f) {
        d.answer(forms::vbYes);
        d.click(f.Command4);
        d.check(f.Check1[0], forms::vbUnchecked);
        for (int i : {1, 2}) d.check(f.Check1[i]);
        d.answer(forms::vbOK, "Orders Posted");
        d.click(f.Command1);
    });
    lines = Records("invprod", "CCODE");
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(FieldAt(lines[0], 18, 9) + FieldAt(lines[0], 47, 2), "  5  1    3");
    EXPECT_EQ(FieldAt(lines[1], 18, 9) + FieldAt(lines[1], 47, 2), "        2 5");
}

TEST_F(PostOrdTest, PreviousWeekTakesTheOtherParityAndItsOwnCounts) {
    // Fortnightly: product 0002 in weeks of parity 2, 0003 in weeks of parity 1.
    Orders({Order("00010002", "  4", "2"), Order("00010003", "  6", "1")});
    Lines();
    Run({1}, false, true);
    const auto lines = Records("invprod", "CCODE");
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(FieldAt(lines[0], 2, 16) + FieldAt(lines[0], 18, 3), "0001202408230002  4");
    const std::string truck = Stored("truck", "TRUCK", " 30002");
    EXPECT_EQ(FieldAt(truck, 36, 4) + FieldAt(truck, 120, 4), "       4");  // PrevSold(1)
    // The current week's record is left alone; the week before's marks its day.
    EXPECT_EQ(Get("Week.dat"),
              "62024083020240905       "
              "62024082320240829"
              "1      ");
    EXPECT_EQ(FieldAt(Records("summary", "DATE").at(0), 2, 8), "20240823");

    // The current week (parity 1) takes the other order.
    Run({1});
    EXPECT_EQ(FieldAt(Stored("invprod", "CCODE", "000120240830"), 14, 7), "0003  6");
    EXPECT_EQ(Get("Week.dat").substr(17, 7), "1      ");
}

// The week before keeps no posted days: a chosen day whose lines hold its orders already is
// named in a question whose default is No, on this PC after its own run and on this PC after
// another PC's run meanwhile; Yes posts it once more. "&Allow Re-Post" defaults to No as well.
TEST_F(PostOrdTest, ThePreviousWeekAsksBeforePostingADayAgain) {
    const std::string asked =
        "Orders have already been posted for:\rFriday  23-08-2024\rExisting sales will be "
        "ADDED to!!\rPost again?";
    auto setUp = [&] {
        Tables();
        Orders({Order("00010002", "  4  2", "2"), Order("00050003", "  3", "2")});
        Lines();
    };
    auto runPrevious = [&](forms::Driver& drv, vezo::PostOrd& f, std::initializer_list<int> days) {
        for (int day : days) drv.check(f.Check1[day - 1]);
        drv.check(f.Check3);
        drv.click(f.Command1);
    };
    // The records of every table the posting writes, and the week file.
    auto files = [&] {
        std::vector<std::vector<std::string>> out;
        for (auto [t, tag] : {std::pair{"invprod", "CCODE"},
                              {"customer", "CODE"},
                              {"product", "CODE"},
                              {"truck", "TRUCK"},
                              {"genled", "CODE"},
                              {"summary", "DATE"}})
            out.push_back(RecordsByNumber(t, tag));
        out.push_back({Get("Week.dat")});
        return out;
    };
    setUp();
    Run({1}, false, true);  // the control: day 1 of the week before posted once
    const auto control = files();
    EXPECT_EQ(FieldAt(Stored("invprod", "CCODE", "000120240823"), 18, 6), "  4   ");
    EXPECT_EQ(Balance("0001"), "      4.40");
    EXPECT_EQ(Balance("0009"), "      0.72");

    // Run again on this PC: Enter answers No, and nothing is written.
    Play([&](vezo::PostOrd& f) {
        d.answerEnter(asked);
        runPrevious(d, f, {1});
        EXPECT_TRUE(f.Loaded());
    });
    EXPECT_EQ(files(), control);
    // Day 2 is not posted yet: only day 1 is named; Yes posts both, day 1 a second time.
    Play([&](vezo::PostOrd& f) {
        d.answer(forms::vbYes, asked);
        d.answer(forms::vbOK, "Orders Posted");
        runPrevious(d, f, {1, 2});
    });
    EXPECT_EQ(FieldAt(Stored("invprod", "CCODE", "000120240823"), 18, 6), "  8  2");
    EXPECT_EQ(Balance("0001"), "     11.00");

    // Two PCs: the other posts day 1 while this one has it ticked; this one is asked under its
    // lock, and No leaves the figures of one posting.
    setUp();
    Play([&](vezo::PostOrd& f) {
        fixture::SecondPc pc2(s(), vezo::RegisterSalesForms);
        pc2.Run<vezo::PostOrd>("PostOrd", [&](vezo::PostOrd& g) {
            pc2.d.answer(forms::vbOK, "Orders Posted");
            runPrevious(pc2.d, g, {1});
        });
        d.answerEnter(asked);
        runPrevious(d, f, {1});
    });
    EXPECT_EQ(files(), control);

    // "&Allow Re-Post" with Enter keeps a posted day of this week closed.
    Run({1});
    Play([&](vezo::PostOrd& f) {
        d.answerEnter(
            "This will enable you to re-post the orders.\rExisting sales will be ADDED "
            "to!!\rProceed?");
        d.click(f.Command4);
        EXPECT_FALSE(f.Check1[0].Enabled());
    });
}

// The week before asks from its posted marks, whatever its lines hold now: a day posted, then
// lowered by hand (8 -> 7), is asked about (No writes nothing, Yes posts it once more); a day
// typed by hand to its order's quantity but never posted is not. The question is asked with no
// lock held: another PC posting a chosen day between this PC's answer and its lock gets that
// day asked about again, and its own post went through while the question waited.
TEST_F(PostOrdTest, TheWeekBeforeAsksFromItsPostedMarksWithNoLockHeld) {
    const std::string week1 = "Friday  23-08-2024", week2 = "Saturday  24-08-2024";
    auto asked = [](const std::string& days) {
        return "Orders have already been posted for:" + days +
               "\rExisting sales will be ADDED to!!\rPost again?";
    };
    // The week before as the week roll keeps it: no day posted.
    auto setUp = [&] {
        Tables();
        Put("Week.dat", Get("Week.dat") + "62024082320240829       ");
        Orders({Order("00010002", "  8  3", "2")});
        Lines();
    };
    auto runPrevious = [&](forms::Driver& drv, vezo::PostOrd& f, std::initializer_list<int> days) {
        for (int day : days) drv.check(f.Check1[day - 1]);
        drv.check(f.Check3);
        drv.click(f.Command1);
    };
    auto qtys = [&] { return FieldAt(Stored("invprod", "CCODE", "000120240823"), 18, 6); };
    // Day 1 lowered by hand as Daily Sales leaves it: the line and the balance 1.10 less.
    auto lowerDay1 = [&] {
        std::vector<std::string> lines = RecordsByNumber("invprod", "CCODE");
        shared::PutField(lines.at(0), 18, 3, "  7");
        Table("invprod", lines);
        std::vector<std::string> custs = RecordsByNumber("customer", "CODE");
        for (std::string& r : custs)
            if (FieldAt(r, 2, 4) == "0001")
                shared::PutField(r, cust::BALANCE,
                                 shared::FormatMoney(NumVal(FieldAt(r, cust::BALANCE)) - 1.10, 10));
        Table("customer", custs);
    };

    struct Case {
        const char* name;
        bool postFirst;  // day 1 posted before, then lowered by hand
        int answer;      // to the question; 0 when none is asked
        const char* after;
    };
    const Case cases[] = {
        {"posted and lowered: No", true, forms::vbNo, "  7   "},
        {"posted and lowered: Yes", true, forms::vbYes, " 15   "},
        {"typed by hand, never posted: not asked", false, 0, " 16   "},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        setUp();
        if (c.postFirst) {
            Run({1}, false, true);
            lowerDay1();
        } else {
            Lines({Line("0001", "0002", " 3", "  8", "20240823")});
        }
        const auto before = Files();
        Play([&](vezo::PostOrd& f) {
            if (c.answer != 0) d.answer(c.answer, asked("\r" + week1));
            if (c.answer != forms::vbNo) d.answer(forms::vbOK, "Orders Posted");
            runPrevious(d, f, {1});
        });
        EXPECT_EQ(qtys(), c.after);
        if (c.answer == forms::vbNo)
            EXPECT_EQ(Files(), before);
        else
            EXPECT_EQ(Get("Week.dat").substr(24),
                      "62024082320240829"
                      "1      ");
    }

    // Two PCs: day 1 is posted; this PC chooses days 1 and 2 and is asked about day 1; while the
    // question waits the other PC posts day 2 (it takes the lock: none is held); this PC's Yes
    // then finds day 2 posted too and asks again.
    for (const int second : {forms::vbNo, forms::vbYes}) {
        SCOPED_TRACE(second == forms::vbYes ? "asked again: Yes" : "asked again: No");
        setUp();
        Run({1}, false, true);
        std::map<std::string, std::string> afterOther;
        Play([&](vezo::PostOrd& f) {
            d.answerAfter(forms::vbYes, asked("\r" + week1), [&] {
                fixture::SecondPc pc2(s(), vezo::RegisterSalesForms);
                pc2.Run<vezo::PostOrd>("PostOrd", [&](vezo::PostOrd& g) {
                    pc2.d.answer(forms::vbOK, "Orders Posted");
                    runPrevious(pc2.d, g, {2});
                });
                afterOther = Files();
            });
            d.answer(second, asked("\r" + week1 + "\r" + week2));
            if (second == forms::vbYes) d.answer(forms::vbOK, "Orders Posted");
            runPrevious(d, f, {1, 2});
        });
        ASSERT_FALSE(afterOther.empty());
        if (second == forms::vbNo) {
            EXPECT_EQ(Files(), afterOther);
            EXPECT_EQ(qtys(), "  8  3");
        } else {
            EXPECT_EQ(qtys(), " 16  6");
            EXPECT_EQ(Balance("0001"), "     24.20");
        }
    }
}

// Orders posted into a week paid in full leave it part paid: the Payments screen lists what is
// owed, equal to the balance. On one PC over a week paid before, and on a PC whose form was
// open while another PC took the payment.
TEST_F(PostOrdTest, OrdersPostedIntoAWeekPaidInFullAreListedAgain) {
    for (const char* t : {"cpayment", "payinv", "paydet", "credit", "adjust", "creditor"}) Table(t);
    s().PayTypeName[1] = "Cash";
    vezo::RegisterAccountsForms(s());
    core().WeekRec = shared::WeekRecord::FromText("62024083020240905");
    core().WEPeriod = core().OpenPeriod = 2024 * 12 + 9;
    Orders({Order("00010002", "  5")});
    // Day 1 typed 2 on schedule 1 with tax (2.20), paid in full.
    std::string typed = Line("0001", "0002", " 3", "  2");
    shared::PutField(typed, 39, 6, " 0.011");
    std::string paid = typed;
    shared::PutField(paid, 45, 1, "1");
    shared::PutField(paid, 49, 7, "1111111");
    Lines({paid});
    Table("cpayment",
          {Rec(36, {{2, "0001"}, {6, "20240904"}, {14, "    2.20"}, {22, "1"}, {23, "      1"}})});
    Table("payinv", {Rec(28, {{2, "0001"}, {6, "20240905"}, {14, "      1"}, {21, "    2.20"}})});
    EXPECT_EQ(fixture::OpenItems(s(), d, "1", "05-09-2024"), 0);
    Run({1});
    EXPECT_EQ(Balance("0001"), "      5.50");
    EXPECT_EQ(fixture::OpenItems(s(), d, "1", "05-09-2024"), 5.50);
    const std::string line = Stored("invprod", "CCODE", "000120240830");
    EXPECT_EQ(FieldAt(line, 18, 3) + FieldAt(line, 45, 1) + FieldAt(line, 49, 7),
              "  7"
              "0"
              "0000000");

    // Two PCs: the week owes 2.20 when this PC's form opens; the other PC takes it meanwhile.
    Tables();
    Orders({Order("00010002", "  5")});
    Lines({typed});
    Table("cpayment");
    Table("payinv");
    std::string owing = Customer("0001", " 3   5 3 3 3 3");
    shared::PutField(owing, cust::BALANCE, "      2.20");
    shared::PutField(owing, cust::AGEDBAL(1), "    2.20");
    Table("customer", {owing});
    Play([&](vezo::PostOrd& f) {
        d.check(f.Check1[0]);
        fixture::SecondPc pc2(s(), vezo::RegisterSalesForms);
        vezo::RegisterAccountsForms(pc2.s);
        pc2.s.PayTypeName = s().PayTypeName;
        pc2.Run<vezo::Payments>("Payments", [&](vezo::Payments& g) {
            pc2.d.type(g.Pdate, "05-09-2024");
            pc2.d.type(g.Text1, "1");
            pc2.d.press(forms::vbKeyReturn);
            pc2.d.select(g.List2, 0);
            pc2.d.focus(g.Combo2);
            pc2.d.answer(forms::vbOK, "Information Saved!");
            pc2.d.press(forms::vbKeyF2);
            pc2.d.click(g.Command4);
        });
        d.answer(forms::vbOK, "Orders Posted");
        d.click(f.Command1);
    });
    EXPECT_EQ(FieldAt(Stored("customer", "CODE", "0001"), 363, 10), "      5.50");
    EXPECT_EQ(fixture::OpenItems(s(), d, "1", "05-09-2024"), 5.50);
}

TEST_F(PostOrdTest, ContractCustomerIsChargedToItsContraAccountAndNettZeroPostsNoMoney) {
    Orders({Order("00050003", "  4" + std::string(15, ' ') + "  1"), Order("00070004", "  3")});
    Lines();
    Run({1, 7});
    // 5 units of 2 litres at 12 cents: 1.20 on the contra account 0009.
    const std::string line = Stored("invprod", "CCODE", "0005");
    EXPECT_EQ(FieldAt(line, 46, 3) + FieldAt(line, 63, 6), "9 4*121  ");
    EXPECT_EQ(Balance("0009"), "      1.20");
    EXPECT_EQ(Balance("0005"), "      0.00");
    const auto summary = Records("summary", "DATE");
    ASSERT_EQ(summary.size(), 2u);
    // The contra account's round of day 1, the charge, no cost.
    EXPECT_EQ(FieldAt(summary[0], 2, 30), "20240830 6      0.96          ");
    EXPECT_EQ(FieldAt(summary[1], 2, 30), "20240905 6      0.24          ");
    // Customer 0007's product at 0.00: the line and the stock move, no balance, ledger or summary.
    EXPECT_EQ(FieldAt(Stored("invprod", "CCODE", "0007"), 18, 3), "  3");
    EXPECT_EQ(Stock("0004"), 47);
    EXPECT_EQ(Balance("0007"), "      0.00");
    // The contract charges stay in the month of their week, 5 September's too; the cost is the
    // contract customer's alone.
    EXPECT_EQ(Ledger("2160", 2), -2.50);
    EXPECT_EQ(Ledger("4010", 2), 1.20);
    EXPECT_EQ(Ledger("4010", 3), 0);
    // Reversed, the charge comes off the contra account again.
    Run({1, 7}, true);
    EXPECT_EQ(Balance("0009"), "      0.00");
    EXPECT_EQ(FieldAt(Stored("invprod", "CCODE", "0005"), 18, 3), "  0");
}

TEST_F(PostOrdTest, WithoutCustdetTheProgramEnds) {
    Orders({});
    Lines();
    std::filesystem::remove(dir() + "custdet.dbf");
    d.answer(forms::vbOK, "This version of the program requires the file CUSTDET.dbf!");
    EXPECT_THROW(s().OpenForm("PostOrd"), shared::ProgramEnd);
}

TEST_F(PostOrdTest, AClosedDayAndAQuantityOverNineHundredNinetyNineChangeNoFile) {
    Orders({Order("00010002", "500"), Order("00010003", "  1")});
    Lines({Line("0001", "0002", " 3", "500")});
    auto before = Files();
    // The close on the week's first day: posting and reversal are refused.
    s().ClosedDate = "20240830";
    Play([&](vezo::PostOrd& f) {
        d.check(f.Check1[0]);
        d.answer(forms::vbOK, "Period has been closed!");
        d.click(f.Command1);
        d.answer(forms::vbOK, "Period has been closed!");
        d.click(f.Command5);
    });
    EXPECT_EQ(Files(), before);
    // 500 typed and 500 ordered do not fit the day's three characters: nothing is posted.
    s().ClosedDate = "20240829";
    Play([&](vezo::PostOrd& f) {
        d.check(f.Check1[0]);
        d.answer(forms::vbOK,
                 "Customer 0001, product 0002: the quantity of 30-08-2024 would be "
                 "above 999!\rNothing has been posted.");
        d.click(f.Command1);
        EXPECT_TRUE(f.Loaded());
    });
    EXPECT_EQ(Files(), before);
}

TEST_F(PostOrdTest, ReversalTakesOffTheOrderAndLeavesTheDayPosted) {
    Orders({Order("00010002", "  5     5")});
    // Day 1 typed 2; day 3 (round 5) holds 3 after the posting was lowered by hand.
    Lines({Line("0001", "0002", " 3", "  2"), Line("0001", "0002", " 5", "        3")});
    Run({1});
    EXPECT_EQ(Balance("0001"), "      5.50");
    Run({1, 3}, true);
    // The typed 2 stays; day 3 goes to 0, priced on the 3 taken off.
    const auto lines = Records("invprod", "CCODE");
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(FieldAt(lines[0], 18, 9) + FieldAt(lines[0], 47, 2), "  2       3");
    EXPECT_EQ(FieldAt(lines[1], 18, 9) + FieldAt(lines[1], 47, 2), "        0 5");
    EXPECT_EQ(Balance("0001"), "     -3.30");
    EXPECT_EQ(Stock("0002"), 53);
    // Each day reversed in its own month: 30 August back to 0, 1 September -3.30.
    EXPECT_EQ(Ledger("4010", 2), 0);
    EXPECT_EQ(Ledger("4010", 3), -3.30);
    const std::string truck = Stored("truck", "TRUCK", " 30002");
    EXPECT_EQ(FieldAt(truck, 36, 4), "   0");
    EXPECT_EQ(Get("Week.dat").substr(17), "1      ");
}

// Two PCs: this PC's form shows days 1 and 2 open and has them ticked; another PC posts day 1
// meanwhile. "&Do   It" posts nothing, says so and shows day 1 posted; run again it posts day 2
// alone, so that every figure is that of one posting of both days (a weekly customer and a
// contract customer charged to its contra account). A day posted there that this PC does not
// post, and a week begun there, are told likewise or let through as they must be.
TEST_F(PostOrdTest, ADayPostedOnAnotherPcMeanwhileIsNotPostedAgain) {
    auto setUp = [&] {
        Tables();
        Orders({Order("00010002", "  5  1"), Order("00050003", "  4  2")});
        Lines({Line("0001", "0002", " 3", "  2")});
    };
    auto figures = [&] {
        return std::vector<std::string>{
            Balance("0001"),
            Balance("0009"),
            std::to_string(Stock("0002")) + " " + std::to_string(Stock("0003")),
            FieldAt(Stored("invprod", "CCODE", "000120240830"), 18, 6),
            FieldAt(Stored("invprod", "CCODE", "000520240830"), 18, 6),
            shared::FormatMoney(Ledger("4010", 2), 12),
            FieldAt(Stored("truck", "TRUCK", " 30002"), 36, 8),
            Get("Week.dat"),
        };
    };
    setUp();
    Run({1, 2});  // the control: one PC alone posts both days
    const auto control = figures();
    EXPECT_EQ(control[0], "      6.60");  // 6 units of 1.00 with 10 % tax, each posted once
    EXPECT_EQ(control[1], "      1.44");  // 6 units of 2 litres at 12 cents
    EXPECT_EQ(control[3], "  7  1");

    setUp();
    const std::string changed =
        shared::ChangedMeanwhileText("the posted days of the week from 30-08-2024");
    auto otherPosts = [&](std::initializer_list<int> days) {
        fixture::SecondPc pc2(s(), vezo::RegisterSalesForms);
        pc2.Run<vezo::PostOrd>("PostOrd", [&](vezo::PostOrd& g) {
            for (int day : days) pc2.d.check(g.Check1[day - 1]);
            pc2.d.answer(forms::vbOK, "Orders Posted");
            pc2.d.click(g.Command1);
        });
    };
    std::vector<std::string> afterOther;
    Play([&](vezo::PostOrd& f) {
        d.check(f.Check1[0]);
        d.check(f.Check1[1]);
        otherPosts({1});
        afterOther = figures();
        d.answer(forms::vbOK, changed);
        d.click(f.Command1);
        EXPECT_EQ(figures(), afterOther);
        EXPECT_FALSE(f.Check1[0].Enabled());
        EXPECT_EQ(f.Check1[0].Value(), forms::vbChecked);
        EXPECT_EQ(f.Check1[1].Value(), forms::vbChecked);  // the tick that was not posted stays
        d.answer(forms::vbOK, "Orders Posted");
        d.click(f.Command1);
    });
    EXPECT_EQ(afterOther[0], "      5.50");
    EXPECT_EQ(afterOther[1], "      0.96");
    EXPECT_EQ(figures(), control);

    // Re-post over a day shown posted adds to it as on one PC, while a day the other PC posted
    // meanwhile but this one does not post lets the posting through.
    setUp();
    Run({1});
    Play([&](vezo::PostOrd& f) {
        d.answer(forms::vbYes);
        d.click(f.Command4);
        d.check(f.Check1[1], forms::vbUnchecked);
        otherPosts({2});
        d.answer(forms::vbOK, "Orders Posted");
        d.click(f.Command1);
    });
    EXPECT_EQ(FieldAt(Stored("invprod", "CCODE", "000120240830"), 18, 6), " 12  1");
    EXPECT_EQ(Get("Week.dat").substr(17), "11     ");

    // A week begun on another PC (its start-up rolled the week file): nothing is posted, and the
    // boxes show the new week with its days open.
    setUp();
    const auto before = Files();
    Play([&](vezo::PostOrd& f) {
        d.check(f.Check1[0]);
        Week("6", "20240906", "20240912", "       ");
        d.answer(forms::vbOK, changed);
        d.click(f.Command1);
        EXPECT_EQ(f.Check1[0].Value(), forms::vbUnchecked);
        EXPECT_EQ(f.Check1[0].Caption(), "Friday  06-09-2024");
    });
    auto after = Files();
    after["Week.dat"] = before.at("Week.dat");
    EXPECT_EQ(after, before);
}

}  // namespace
