// The preliminary sales' bulk buttons through the test driver: delete before or for a date with
// the pack (refused, nothing removed, while another program holds prelim open), zero one
// product, reset the lines, "Total Val"; and the daily message form: its date code, the message
// shown, the reuse of an old message only (never today's), the permanent message.
#include <functional>
#include <memory>
#include <vector>

#include "pellmar/prelim/DailyM.h"
#include "pellmar/prelim/Prelim.h"
#include "pellmar/prelim/PrelimTable.h"
#include "pellmar/prelim/tests/PrelimFixture.h"
#include "shared/records/LoadStamp.h"
#include "shared/text/DateHelpers.h"
#include "shared/text/TextHelpers.h"

using namespace forms;
using fixture::Rec;

namespace {

namespace cu = shared::schema::customer;
namespace pr = shared::schema::product;
namespace cm = shared::schema::cmessage;

// One prelim record with the fields these tests don't vary held fixed; "0010" is the group of both
// products in SetUp. The quantity is three characters wide, right-aligned, and blanks stand for
// none.
std::string P(const std::string& cust, const std::string& date, const std::string& prod,
              const std::string& qty) {
    return pellmar::PrelimRecord(cust, date, " 1", "0010", prod, qty);
}

// One cmessage record: deletion flag, customer code, text padded to 96, then three characters that
// are blank for the permanent message or hold the date code of a daily one.
std::string Msg(const std::string& code, const std::string& text, const std::string& fill) {
    return " " + code + shared::PadRight(text, 96) + fill;
}

// SetUp gives each test the same small set of tables, and the expected results below are counted
// from it. A test that needs other records calls Table again for that table.
class PrelimBulkTest : public fixture::PrelimFolder {
  protected:
    void SetUp() override {
        fixture::Folder::SetUp();
        ParityFile();
        s().UserName = "AB";
        s().UserLevel = 1;
        s().Today = "20240913";
        core().WeekRec.WeekDay1 = "6";
        std::string cust = Rec(cu::kWidth, {{cu::CODE.col, "0001"},
                                            {cu::NAME.col, "A. BROWN"},
                                            {cu::PRICESCHED.col, "1"},
                                            {cu::TAXONSCHED.col, "N"},
                                            {cu::INVPERIOD.col, "1"},
                                            {cu::BALANCE.col, "     80.00"}});
        // Seven slots of six bytes, one per day, each a 2-wide field followed by a 4-wide one: day
        // 1 starts at 31 and 33, day 7 at 67 and 69.
        for (int d = 1; d <= 7; ++d) {
            shared::PutField(cust, 31 + 6 * (d - 1), 2, " 1");
            shared::PutField(cust, 33 + 6 * (d - 1), 4, "  10");
        }
        Table("customer", {cust});
        Table("product", {Rec(pr::kWidth, {{pr::CODE.col, "0001"}, {pr::GROUP.col, "0010"},
                                           {pr::DESCRIPTN.col, "FULL CREAM MILK 1L"}, {37, "   1"}}),
                          Rec(pr::kWidth, {{pr::CODE.col, "0002"}, {pr::GROUP.col, "0010"},
                                           {pr::DESCRIPTN.col, "LITE MILK 1L"}, {37, "   1"}})});
        // Only product 0001 has a price, so lines of 0002 add nothing to "Total Val".
        Table("prdprice", {Rec(98, {{2, "0001"}, {6, "20240701"}, {14, " 0.00"},
                                    {19, "    1.00"}, {27, "    3.00"}})});
        // Three dates, with three of the five records on 14-09-2024, shared by customers 0001 and
        // 0002. The delete and zero tests rely on this spread.
        Table("prelim", {P("0001", "20240914", "0001", " 12"), P("0001", "20240914", "0002", "  2"),
                         P("0002", "20240912", "0001", "  4"), P("0003", "20240913", "0002", "  5"),
                         P("0002", "20240914", "0001", "  6")});
        // These tables are created without records.
        for (const char* t : {"corder", "custdet", "hhorder", "prodgrp", "truck", "daystock",
                              "cmessage", "autosusp", "discount", "ordernum", "creditor"})
            Table(t);
    }
    // Return makes the form take the date; text that is not a date, such as 99, leaves the box
    // empty.
    void Date(pellmar::Prelim& f, const std::string& date) {
        d.type(f.Text1[0], date);
        d.press(vbKeyReturn);
    }
};

TEST_F(PrelimBulkTest, DeleteBeforeOrForADateAndPack) {
    const std::string question =
        "No other user should access Preliminary Sales during this operation!!  Continue?";
    Run([&](pellmar::Prelim& f) {
        EXPECT_TRUE(f.Option4[0].Value());
        // Before the earliest date: nothing deleted, the table still packed.
        Date(f, "12-09-2024");
        // Answers are queued in the order the boxes appear: first the question naming the date,
        // then the warning about other users, then the result.
        d.answer(vbYes, "Delete Information before 12-09-2024?");
        d.answer(vbYes, question);
        d.answer(vbOK, "Operation Complete!");
        d.click(f.Command6);
    });
    // The record dated 12-09-2024 stays, so "before" excludes the date itself.
    EXPECT_EQ(Records("prelim").size(), 5u);
    Run([&](pellmar::Prelim& f) {
        Date(f, "14-09-2024");
        // No to either question deletes nothing.
        d.answer(vbNo, "Delete Information before 14-09-2024?");
        d.click(f.Command6);
        d.answer(vbYes, "Delete Information before 14-09-2024?");
        d.answer(vbNo, question);
        d.click(f.Command6);
        d.answer(vbYes, "Delete Information before 14-09-2024?");
        d.answer(vbYes, question);
        d.answer(vbOK, "Operation Complete!");
        d.click(f.Command6);
    });
    // Records reads by record number and would return deleted records too, so this match shows
    // that the pack really took out the records of 12-09 and 13-09 and kept the order of the rest.
    EXPECT_EQ(Records("prelim"),
              (std::vector<std::string>{P("0001", "20240914", "0001", " 12"),
                                        P("0001", "20240914", "0002", "  2"),
                                        P("0002", "20240914", "0001", "  6")}));
    Run([&](pellmar::Prelim& f) {
        // Option4[1] switches from "before" the date to "for" the date. No record is dated 15-09,
        // so the first pass leaves all three, and the second, for 14-09, empties the table.
        d.click(f.Option4[1]);
        Date(f, "15-09-2024");
        d.answer(vbYes, "Delete Information for 15-09-2024?");
        d.answer(vbYes, question);
        d.answer(vbOK, "Operation Complete!");
        d.click(f.Command6);
        EXPECT_EQ(Records("prelim").size(), 3u);
        Date(f, "14-09-2024");
        d.answer(vbYes, "Delete Information for 14-09-2024?");
        d.answer(vbYes, question);
        d.answer(vbOK, "Operation Complete!");
        d.click(f.Command6);
    });
    EXPECT_TRUE(Records("prelim").empty());
}

TEST_F(PrelimBulkTest, RefusalsAndAnotherProgramHoldingPrelim) {
    // Taken before anything is opened, so the comparison at the end covers the whole file, byte
    // for byte.
    const std::string before = Get("prelim.dbf");
    // Another PC with preliminary sales open.
    os::Clock otherClock;
    forms::Headless otherRt;
    // A second State with its own clock, runtime and table handles stands in for the other PC; it
    // shares only the data folder with the form.
    pellmar::State other(otherClock, otherRt);
    other.core.DataDir = dir();
    shared::OpenTable(other.core, "prelim", 13, "CODE", 13, shared::OpenChecks::None);
    // If the table had not opened here, nothing would hold prelim and the refusal below would not
    // be tested.
    ASSERT_NE(other.core.DbHandle[13], nullptr);
    Run([&](pellmar::Prelim& f) {
        Date(f, "99");  // not a date: the box is left empty
        d.answer(vbOK, "Must Enter date for deletion!");
        d.click(f.Command6);
        Date(f, "14-09-2024");
        d.answer(vbYes, "Delete Information before 14-09-2024?");
        d.answer(vbYes,
                 "No other user should access Preliminary Sales during this operation!!  Continue?");
        // The refusal comes after both questions have been answered Yes, when the delete itself is
        // tried.
        d.answer(vbOK, "Preliminary Sales is in use on another PC: try again later.");
        d.click(f.Command6);
        // The form's own table still works: the customer's lines load.
        d.type(f.Text1[2], "1");
        d.press(vbKeyReturn);
        EXPECT_EQ(f.List1.ListCount(), 2);
        // The level is changed while the form is open, so it is read at the click. The date box is
        // still filled, yet no question comes first.
        s().UserLevel = 2;
        d.answer(vbOK, "You have No Access to this function!");
        d.click(f.Command6);
    });
    EXPECT_EQ(Get("prelim.dbf"), before);
    // The other program can still write to it.
    other.core.RecStr = P("0009", "20240914", "0001", "  1");
    // The refused delete must not disturb the other program's handle; a result of 0 means the
    // record was written.
    EXPECT_EQ(shared::WriteRecord(other.core, 13, 0), 0);
}

TEST_F(PrelimBulkTest, ZeroProductResetAndTotalValue) {
    // Both settings are made before the form is shown, as the two buttons' visibility is checked
    // right at the start.
    s().cfg.Config3.SetShowZeroProds("1");
    s().cfg.Config3.SetShowResetQty("1");
    Run([&](pellmar::Prelim& f) {
        EXPECT_TRUE(f.Command8.Visible());
        EXPECT_TRUE(f.Command11.Visible());
        Date(f, "99");
        d.answer(vbOK, "No Date entered!");
        d.click(f.Command8);
        Date(f, "14-09-2024");
        d.type(f.Text1[4], "0001");
        d.press(vbKeyReturn);
        // The question shows the product's name padded to 25 characters, so the expected text is
        // padded as well.
        d.answer(vbNo, "Zero quantities for 0001 " + shared::PadRight("FULL CREAM MILK 1L", 25) + "?");
        d.click(f.Command8);
        d.answer(vbYes, "Zero quantities for 0001 " + shared::PadRight("FULL CREAM MILK 1L", 25) + "?");
        d.answer(vbOK, "Operation Complete!");
        d.click(f.Command8);
        // A code typed that the box does not hold.
        d.type(f.Text1[4], "0009");
        d.press(vbKeyReturn);
        d.answer(vbOK, "No Product!");
        d.click(f.Command8);
    });
    // The product's records of the date are blank, the rest as they were.
    EXPECT_EQ(Records("prelim"),
              (std::vector<std::string>{P("0001", "20240914", "0001", "   "),
                                        P("0001", "20240914", "0002", "  2"),
                                        P("0002", "20240912", "0001", "  4"),
                                        P("0003", "20240913", "0002", "  5"),
                                        P("0002", "20240914", "0001", "   ")}));
    // Starts again from two known lines, since the zeroing above blanked the quantity that the
    // total needs.
    Table("prelim", {P("0001", "20240914", "0001", " 12"), P("0001", "20240914", "0002", "  2")});
    Run([&](pellmar::Prelim& f) {
        // Nothing before a customer is loaded.
        d.click(f.Command12);
        Date(f, "14-09-2024");
        d.type(f.Text1[2], "1");
        d.press(vbKeyReturn);
        // 12 at 3.00 without tax; the product without a price adds nothing.
        d.answer(vbOK, "Brought Fwd  $     80.00\r Sales Total $   36.00\r  Total $  116.00");
        d.click(f.Command12);
        // Reset blanks every line; the total is then the balance.
        d.click(f.Command11);
        // Characters 33 to 35 of a list line hold the quantity.
        EXPECT_EQ(f.List1.List(0).substr(33, 3), "   ");
        EXPECT_EQ(f.List1.List(1).substr(33, 3), "   ");
        EXPECT_EQ(f.Text1[5].Text(), "");
        d.answer(vbOK, "Brought Fwd  $     80.00\r Sales Total $    0.00\r  Total $   80.00");
        d.click(f.Command12);
    });
}

// The daily message form over cmessage in slot 20, as Prelim keeps it.
class DailyMTest : public PrelimBulkTest {
  protected:
    // Does what Prelim does before it opens the message form: cmessage open in slot 20, the
    // customer in PickedCode and the date, as dd-mm-yyyy, in RecStr. The play has to close the
    // form itself, which a successful save with Command1 does.
    void Show(const std::string& dmy, const std::function<void(pellmar::DailyM&)>& play) {
        shared::OpenTable(core(), "cmessage", 20, "CODE", 30, shared::OpenChecks::None);
        s().PickedCode = "0001";
        core().RecStr = dmy;
        d.onModal<pellmar::DailyM>("DailyM", [&](pellmar::DailyM& f) { play(f); });
        {
            // The inner block ends the form's life before the tables it works on are closed.
            pellmar::DailyM form(s());
            form.Show(vbModal);
        }
        // Frees slot 20, which Records opens again to read the result.
        shared::CloseTables(core());
        EXPECT_EQ(rt_.pendingAnswers(), 0u);
    }
};

TEST_F(DailyMTest, DateCodes) {
    // One character each for year, month and day, counted from A: 2009 gives I (2001 would be A),
    // January A, day 1 A. Counting runs on past Z in character order, so day 31 is an underscore.
    EXPECT_EQ(pellmar::MsgDateCode("01-01-2009"), "IAA");
    EXPECT_EQ(pellmar::MsgDateCode("31-12-2024"), "XL_");
    for (const char* dmy : {"01-01-2009", "31-12-2024", "14-09-2024", "29-02-2028"}) {
        const std::string ymd = shared::DmyToYmd(dmy);
        // Decoding gives yyyymmdd, so the date is converted before the two are compared.
        EXPECT_EQ(pellmar::MsgCodeDate(pellmar::MsgDateCode(dmy)), ymd) << dmy;
    }
}

TEST_F(DailyMTest, PermanentMessageShownAndKept) {
    Table("cmessage", {Msg("0001", "ALWAYS RING", "   ")});
    Show("14-09-2024", [&](pellmar::DailyM& f) {
        EXPECT_EQ(f.Caption(), "Daily Message");
        EXPECT_EQ(f.Label1[1].Caption(), "14-09-2024");
        EXPECT_EQ(f.Text1.Text(), "ALWAYS RING");
        f.Text1.setText("BACK DOOR");
        d.click(f.Command1);
    });
    // Saved with Check1 unticked, the new text gets its own record for 14-09-2024 (XIN), and the
    // permanent one with the blank code is left alone.
    EXPECT_EQ(Records("cmessage"), (std::vector<std::string>{Msg("0001", "ALWAYS RING", "   "),
                                                            Msg("0001", "BACK DOOR", "XIN")}));
    // Shown again for that date; ticked, one save writes both records.
    Show("14-09-2024", [&](pellmar::DailyM& f) {
        // The date's own message takes precedence over the permanent one.
        EXPECT_EQ(f.Text1.Text(), "BACK DOOR");
        // 96 characters fill the field exactly, so this also covers the longest text. Both
        // existing records are overwritten and none is added.
        f.Text1.setText(std::string(96, 'M'));
        d.check(f.Check1);
        d.click(f.Command1);
    });
    EXPECT_EQ(Records("cmessage"), (std::vector<std::string>{Msg("0001", std::string(96, 'M'), "   "),
                                                            Msg("0001", std::string(96, 'M'), "XIN")}));
}

TEST_F(DailyMTest, OnlyAMessageOfADayBeforeTodayIsReused) {
    struct Case {
        const char* what;
        std::string earliest;  // date code of the customer's earliest daily message
        bool reused;
    } cases[] = {{"yesterday's is reused", "XIL", true},
                 {"today's is still in use", "XIM", false},
                 {"a future one is kept", "XIO", false}};
    // Today is 13-09-2024, code XIM, and the message is for 16-09, code XIP. Customer 0002 also
    // has an old message in each case, which must stay because it belongs to someone else.
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        Table("cmessage", {Msg("0001", "OLD", k.earliest), Msg("0002", "OTHER", "XIL")});
        Show("16-09-2024", [&](pellmar::DailyM& f) {
            // The stored message is neither permanent nor for the 16th, so the form starts empty.
            EXPECT_EQ(f.Text1.Text(), "");
            f.Text1.setText("NEW");
            d.click(f.Command1);
        });
        const auto recs = Records("cmessage");
        // Reuse overwrites the old record in its place and the table stays at two records;
        // otherwise the new message is added as a third.
        if (k.reused)
            EXPECT_EQ(recs, (std::vector<std::string>{Msg("0001", "NEW", "XIP"),
                                                      Msg("0002", "OTHER", "XIL")}));
        else
            EXPECT_EQ(recs, (std::vector<std::string>{Msg("0001", "OLD", k.earliest),
                                                      Msg("0002", "OTHER", "XIL"),
                                                      Msg("0001", "NEW", "XIP")}));
    }
}

// The permanent message is shown; another PC then saves the date's message. The save writes
// nothing, says so and shows the date's message; saved again, it goes over it.
TEST_F(DailyMTest, AMessageSavedOnAnotherPcMeanwhileIsNotWrittenOver) {
    Table("cmessage", {Msg("0001", "ALWAYS RING", "   ")});
    Show("14-09-2024", [&](pellmar::DailyM& f) {
        f.Text1.setText("BACK DOOR");
        // Plays the other PC's save through the same open table. Record number 0 adds a new
        // record, which did not exist when the form read the messages.
        core().RecStr = Msg("0001", "GATE CODE 1234", "XIN");
        ASSERT_EQ(shared::WriteRecord(core(), 20, 0), 0);
        d.answer(vbOK, shared::ChangedMeanwhileText("the messages of customer 0001"));
        d.click(f.Command1);
        // After a refused save the form stays open, and the other PC's text replaces what was
        // typed, so the user sees it before saving again.
        EXPECT_TRUE(f.Loaded());
        EXPECT_EQ(f.Text1.Text(), "GATE CODE 1234");
        f.Text1.setText("GATE CODE 4321");
        d.click(f.Command1);
    });
    // Still two records: the second save went over the other PC's message instead of adding
    // another for the same date.
    EXPECT_EQ(Records("cmessage"),
              (std::vector<std::string>{Msg("0001", "ALWAYS RING", "   "),
                                        Msg("0001", "GATE CODE 4321", "XIN")}));
}

TEST_F(PrelimBulkTest, DailyMessageButton) {
    // Prelim opens the message form by its name through this table, so the test has to supply the
    // entry.
    s().Forms["DailyM"] = [](pellmar::State& st) {
        pellmar::DailyM f(st);
        f.Show(vbModal);
    };
    Run([&](pellmar::Prelim& f) {
        Date(f, "14-09-2024");
        d.answer(vbOK, "Need customer and date!");
        d.click(f.Command10);
        d.type(f.Text1[2], "1");
        d.press(vbKeyReturn);
        // Registered from inside the Prelim play, because the click on Command10 opens a second
        // modal form on top of the first.
        d.onModal<pellmar::DailyM>("DailyM", [&](pellmar::DailyM& m) {
            EXPECT_EQ(m.Label1[1].Caption(), "14-09-2024");
            d.type(m.Text1, "CALL FIRST");
            d.click(m.Command1);
        });
        d.click(f.Command10);
    });
    // cmessage starts without records, so the single one here was made by the save, with the code
    // of 14-09-2024.
    EXPECT_EQ(Records("cmessage"), (std::vector<std::string>{Msg("0001", "CALL FIRST", "XIN")}));
}

}  // namespace
