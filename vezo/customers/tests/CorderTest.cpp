// The customer orders' form played as a user: each save's corder records byte for byte (every
// week and one week of the fortnight, the empty list, temporary dates, the "X" and holiday
// marks, the reuse of freed records), the refusals leaving the table as it was, the holiday in
// custdet, the audit lines, and the end of the program without custdet.
#include <gtest/gtest.h>

#include <filesystem>

#include "shared/postings/WebQueue.h"
#include "shared/records/Core.h"
#include "shared/records/LoadStamp.h"
#include "vezo/core/tests/SecondPc.h"
#include "vezo/customers/Corder.h"
#include "vezo/customers/tests/CustFixture.h"

namespace {

using custfix::Cust;
using forms::vbOK;
using shared::FieldAt;

// A corder record: customer + product, standard and temporary quantities (21 each), the stop
// mark, the temporary dates, the week code and the holiday mark.
std::string Ord(const std::string& key, const std::string& stdQ, const std::string& off = "0",
                const std::string& tempQ = "", const std::string& from = "",
                const std::string& to = "", const std::string& week = "3",
                const std::string& mark = " ") {
    // The widths add up to 72: flag 1, key 8, quantities 21, stop mark 1, quantities 21, dates 8
    // and 8, week 1, holiday mark 1 and two blanks. A day takes three characters, so "  5    12"
    // is 5 on day 1, nothing on day 2 and 12 on day 3.
    std::string r = " " + key + shared::PadRight(stdQ, 21) + shared::PadRight(off, 1) +
                    shared::PadRight(tempQ, 21) + shared::PadRight(from, 8) +
                    shared::PadRight(to, 8) + shared::PadRight(week, 1) + mark + "  ";
    return r;
}
// Flag and key of a freed record. It is joined to Ord("", ...).substr(1): the empty key leaves
// only the flag in front, substr drops it, and the 63 characters after the key complete the 72.
const std::string kFreed = " 00000000";

// Plays the orders' form against small tables. Play opens and closes the form, Load, Add and Save
// are the user's steps on it, and Orders and Audit read back what was stored. Orders opens and
// closes slot 21 itself, so it is called between plays and not inside one.
class CorderTest : public custfix::CustForm {
  protected:
    void SetUp() override {
        CustForm::SetUp();
        const char* days[] = {"", "Fri", "Sat", "Sun", "Mon", "Tue", "Wed", "Thu"};
        // Short day names replace the full ones the base fixture set; index 0 stays unused because
        // days count from 1.
        for (int i = 1; i <= 7; ++i) s().DayName[static_cast<std::size_t>(i)] = days[i];
        s().cfg.Config1.SetCodeSearchFirst("1");
        Customers({Cust("0001", "SMITH"), Cust("0002", "JONES")});
        // Each product has its code at column 2, after the deletion flag, and its name at column
        // 10.
        Table("product", {fixture::Rec(85, {{2, "0001"}, {10, "MILK"}}),
                          fixture::Rec(85, {{2, "0002"}, {10, "BREAD"}}),
                          fixture::Rec(85, {{2, "0003"}, {10, "CREAM"}})});
    }
    void Play(std::function<void(vezo::Corder&)> play) {
        d.onModal<vezo::Corder>("Corder", [&](vezo::Corder& f) {
            play(f);
            // Command4 closes the form, but a play may already have closed it, so it is clicked
            // only while the form is loaded.
            if (f.Loaded()) d.click(f.Command4);
        });
        ASSERT_TRUE(s().OpenForm("Corder"));
    }
    // Orders are loaded when the code box is left, so moving to Text3 is what triggers the lookup.
    // Clearing the box first keeps the typed code from joining the old one. A short code is
    // enough: "1" comes back as "0001".
    void Load(vezo::Corder& f, const std::string& code = "1") {
        f.Text2.setText("");
        d.type(f.Text2, code);
        d.focus(f.Text3);
    }
    // Enters a product's day quantities ("" for an empty day) and adds the line.
    void Add(vezo::Corder& f, const std::string& prod, std::vector<std::string> days) {
        f.Text3.setText("");
        d.type(f.Text3, prod);
        d.focus(f.txtDay[0]);
        // Only as many day boxes as the list has entries are touched: {"5", "", "12"} sets days 1
        // and 3, empties day 2 and leaves days 4 to 7 as the form had them.
        for (std::size_t i = 0; i < days.size(); ++i) {
            f.txtDay[static_cast<int>(i)].setText("");
            if (!days[i].empty()) d.type(f.txtDay[static_cast<int>(i)], days[i]);
        }
        d.click(f.Command7);
    }
    void Save(vezo::Corder& f) {
        // The answer is queued before the click because the message appears while the click is
        // still being handled.
        d.answer(vbOK, "Information Saved!");
        d.click(f.Command1);
    }
    // corder's records in record order.
    std::vector<std::string> Orders() {
        shared::OpenTable(core(), "corder", 21, "CODE", 21);
        std::vector<std::string> out;
        xb::Table* t = core().DbHandle[21];
        // Going by record number instead of through the index shows where each record lies, which
        // is how the tests see that a freed record was reused and not a new one appended.
        for (long r = 1; r <= xb::d4recCountDo(t); ++r) {
            xb::d4goLow(t, r, 0);
            out.push_back(shared::ReadRecord(core(), 21));
        }
        vezo::CloseSlot(s(), 21, 21);
        return out;
    }
    std::string Audit() { return Get(s().Today + ".aud"); }
};

TEST_F(CorderTest, SavesWriteTheChosenWeeksAndSetByteForByte) {
    struct Case {
        const char* what;
        std::vector<std::string> before;
        std::function<void(vezo::Corder&)> play;
        std::vector<std::string> after;
    };
    // Each case gives the table before, the steps, and the table expected after in record order.
    // The expected list includes freed records, so its length also proves whether a save appended.
    const Case cases[] = {
        {"no week box ticked saves for every week and ticks both",
         {},
         [this](vezo::Corder& f) {
             Load(f);
             d.check(f.Check3[0], forms::vbUnchecked);
             d.check(f.Check3[1], forms::vbUnchecked);
             Add(f, "1", {"5", "", "12"});
             // The 0 typed for day 2 is stored as blanks, like an empty day. Six empty days give
             // 18 blanks, and day 7 fills the last three characters with "  1".
             Add(f, "2", {"", "0", "", "", "", "", "1"});
             Save(f);
             EXPECT_EQ(f.Check3[0].Value(), forms::vbChecked);
             EXPECT_EQ(f.Check3[1].Value(), forms::vbChecked);
             EXPECT_EQ(f.Text2.Text(), "");
             EXPECT_EQ(f.List1.ListCount(), 0);
         },
         {Ord("00010001", "  5    12"), Ord("00010002", std::string(18, ' ') + "  1")}},
        {"every-week records are freed by a save for week 1 and the freed record reused",
         {Ord("00010001", "  4"), Ord("00010002", "  3")},
         [this](vezo::Corder& f) {
             // The week box is changed after a first load, so the customer is loaded again to get
             // the list for week 1. On saving, both every-week records are freed with stop mark
             // "D"; product 1 then takes over the first, while the second keeps its old quantity 3
             // under the zero key.
             Load(f);
             d.check(f.Check3[1], forms::vbUnchecked);
             Load(f);  // the week-1 view: the every-week records are not listed
             EXPECT_EQ(f.List1.ListCount(), 0);
             Add(f, "1", {"6"});
             Save(f);
         },
         {Ord("00010001", "  6", "0", "", "", "", "1"), kFreed + Ord("", "  3", "D").substr(1)}},
        {"a fortnightly customer saved for both weeks keeps one every-week record per product",
         {Ord("00010001", "  4", "0", "", "", "", "1"),
          Ord("00010001", "  7", "0", "", "", "", "2"),
          Ord("00010002", "  3", "0", "", "", "", "2")},
         [this](vezo::Corder& f) {
             Load(f);
             EXPECT_EQ(f.List1.ListCount(), 0);  // both boxes: week code 3, 0 or blank only
             // Product 1's week-1 record becomes the single every-week record with quantity 5. Its
             // week-2 record and product 2's are left blank and freed.
             Add(f, "1", {"5"});
             Save(f);
         },
         {Ord("00010001", "  5"), kFreed + Ord("", "", "0").substr(1),
          kFreed + Ord("", "", "0").substr(1)}},
        {"an empty list blanks the set and frees the records left empty",
         {Ord("00010001", "  4", "0", "  2"), Ord("00010002", "  3"), Ord("00020001", "  8")},
         [this](vezo::Corder& f) {
             // A list line is the product code, the name padded to 25 and five characters for each
             // day, so "    4" is followed by 30 blanks for the six empty days. Index 0 is removed
             // twice because the second line moves up after the first removal.
             Load(f);
             EXPECT_EQ(f.List1.List(0),
                       "0001 " + shared::PadRight("MILK", 25) + "    4" + std::string(30, ' '));
             d.select(f.List1, 0);
             d.click(f.Command3);
             d.select(f.List1, 0);
             d.click(f.Command3);
             // Product 1 keeps its record because the temporary quantity 2 remains after the
             // standard ones are blanked. Product 2 has nothing left and is freed, and customer
             // 0002's record is untouched.
             Save(f);
         },
         {Ord("00010001", "", "0", "  2"), kFreed + Ord("", "", "0").substr(1),
          Ord("00020001", "  8")}},
        {"temporary dates go into listed and unlisted records; an X product counts as removed",
         {Ord("00010001", "  4"), Ord("00010002", "  3"),
          Ord("00010003", "  1", "X", "  9", "20240901", "20240930")},
         [this](vezo::Corder& f) {
             Load(f);
             d.click(f.Command2);  // the temporary view: 0003 ("X") is not shown
             ASSERT_EQ(f.List1.ListCount(), 2);
             EXPECT_EQ(f.Option1[0].Value(), true);
             // Product 2 is taken off the temporary list, yet its record still gets the new dates,
             // with no temporary quantity and its standard 3 kept. Product 3 was never listed: its
             // "X" becomes "0", its temporary 9 is blanked and its dates are replaced.
             d.select(f.List1, 1);
             d.click(f.Command3);
             Add(f, "1", {"", "2"});
             d.type(f.Text4[0], "14-09-2024");
             d.type(f.Text4[1], "20-09-2024");
             d.focus(f.Text3);
             Save(f);
         },
         {Ord("00010001", "  4", "0", "     2", "20240914", "20240920"),
          Ord("00010002", "  3", "0", "", "20240914", "20240920"),
          Ord("00010003", "  1", "0", "", "20240914", "20240920")}},
        {"a rewritten record loses the old holiday mark; a standard save keeps listed dates",
         {Ord("00010001", "  4", "0", "", "20240901", "20240910", "3", "1"), Ord("00020002", "  2"),
          kFreed + Ord("", "").substr(1)},
         [this](vezo::Corder& f) {
             // The holiday mark "1" makes the form show the record's dates in Text4[2] and
             // Text4[3]. After the save the mark is blank, while both dates are still in the
             // record.
             Load(f);
             EXPECT_TRUE(f.Label1[17].Visible());
             EXPECT_EQ(f.Text4[2].Text(), "01-09-2024");
             EXPECT_EQ(f.Text4[3].Text(), "10-09-2024");
             Add(f, "1", {"4"});
             Add(f, "3", {"", "", "3"});  // a new record over the freed one
             Save(f);
             EXPECT_FALSE(f.Label1[17].Visible());
         },
         {Ord("00010001", "  4", "0", "", "20240901", "20240910"), Ord("00020002", "  2"),
          Ord("00010003", "        3")}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Table("corder", c.before);
        Play([&](vezo::Corder& f) { c.play(f); });
        EXPECT_EQ(Orders(), c.after);
    }
    // The cases share one audit file, so each line is searched for and not compared by position.
    // The count is the number of lines saved: 0 comes from the emptied list, 1 from the temporary
    // order.
    const std::string audit = Audit();
    EXPECT_NE(audit.find("0001Standard Order 20240913  2 prds\r\n"), std::string::npos);
    EXPECT_NE(audit.find("0001Standard Order 20240913  0 prds\r\n"), std::string::npos);
    EXPECT_NE(audit.find("0001Temporary Order20240913  1 prds\r\n"), std::string::npos);
}

// Order lines typed and the code box left naming another customer: its orders are loaded over
// them only when the user says so. No (Enter) puts the list's own customer back, the lines kept
// and saved as a save that never met the question does; Yes loads the other customer's orders.
// The code box left with its own customer keeps the lines unasked.
TEST_F(CorderTest, OrderLinesTypedAreNotDroppedUnsaidByLeavingTheCodeBox) {
    const std::string drop = shared::DropTypedText("customer 0001", "customer 0002");
    // Read while corder is still empty, this is the state each answer starts from, and the one Yes
    // must leave, since nothing is saved on that path.
    const std::vector<std::string> start = Orders();
    // This save never meets the question. Its records are the measure for the two No answers.
    Play([&](vezo::Corder& f) {
        Load(f);
        Add(f, "1", {"2"});
        Save(f);
    });
    const std::vector<std::string> control = Orders();
    // 0 is no button value here: it selects answerEnter, which takes the message's default button.
    // That run must end like an explicit No.
    for (int answer : {0, int{forms::vbNo}, int{forms::vbYes}}) {
        SCOPED_TRACE(answer);
        Table("corder", start);
        Play([&](vezo::Corder& f) {
            Load(f);
            Add(f, "1", {"2"});
            ASSERT_EQ(f.List1.ListCount(), 1);
            // Typing "1" again names the same customer as the "0001" in the list, so no answer is
            // queued and the line must stay.
            Load(f, "1");
            EXPECT_EQ(f.List1.ListCount(), 1);
            if (answer == 0)
                d.answerEnter(drop);
            else
                d.answer(answer, drop);
            Load(f, "2");
            if (answer == forms::vbYes) {
                EXPECT_EQ(f.List1.ListCount(), 0);
                return;
            }
            EXPECT_EQ(f.Text2.Text(), "0001");
            EXPECT_EQ(f.Text1.Text(), "SMITH");
            ASSERT_EQ(f.List1.ListCount(), 1);
            Save(f);
        });
        EXPECT_EQ(Orders(), answer == forms::vbYes ? start : control);
    }
}

TEST_F(CorderTest, RefusedSavesLeaveTheTableAsItWas) {
    // One stored order is needed, so that a refused save that blanked or freed anything would
    // change the file.
    const std::vector<std::string> before = {Ord("00010001", "  4")};
    struct Case {
        const char* what;
        std::function<void(vezo::Corder&)> play;
        const char* message;
    };
    const Case cases[] = {
        {"no customer", [](vezo::Corder&) {}, "Customer Not Found!"},
        {"a code not on file", [this](vezo::Corder& f) { Load(f, "99"); }, "Customer Not Found!"},
        {"level 4",
         [this](vezo::Corder& f) {
             // The level drops only after the customer is loaded, so the refusal comes from the
             // save itself. The loop sets the level back to 1 for the next case.
             Load(f);
             s().UserLevel = 4;
         },
         "You have No Access to this function!"},
        {"a temporary order without dates",
         [this](vezo::Corder& f) {
             Load(f);
             d.click(f.Option1[0]);
         },
         "You must specify a Valid Date!"},
        {"a temporary order from after to",
         [this](vezo::Corder& f) {
             Load(f);
             d.click(f.Option1[0]);
             d.type(f.Text4[0], "20-09-2024");
             d.type(f.Text4[1], "14-09-2024");
             d.focus(f.Text3);
         },
         "To date is earlier than from date!"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Table("corder", before);
        s().UserLevel = 1;
        // The whole file is compared, header included, and not just its records, so an appended
        // record or a rewritten one would both show.
        const std::string bytes = Get("corder.dbf");
        Play([&](vezo::Corder& f) {
            c.play(f);
            d.answer(vbOK, c.message);
            d.click(f.Command1);
        });
        EXPECT_EQ(Get("corder.dbf"), bytes);
    }
}

TEST_F(CorderTest, HolidayIsRecordedAndRemovedInCustdet) {
    Play([&](vezo::Corder& f) {
        Load(f);
        // "Remove Holiday" for a customer without a custdet record appends one.
        d.answer(vbOK, "Holiday period removed!");
        d.click(f.Command8[1]);
        // The fixture's search form hands back whatever code is in pick, so F1 continues as if the
        // user had chosen customer 0002 there.
        pick = "0002";  // F1 picks the customer from the search
        d.press(forms::vbKeyF1);
        EXPECT_EQ(f.Text2.Text(), "0002");
        // Customer 0002 has no holiday dates yet, so recording one is refused first and goes
        // through once both dates are typed.
        d.answer(vbOK, "You must specify a Valid Date!");
        d.click(f.Command8[0]);
        d.type(f.Text4[2], "20-09-2024");
        d.type(f.Text4[3], "27-09-2024");
        d.focus(f.Text3);
        d.answer(vbOK, "Holiday period recorded!");
        d.click(f.Command8[0]);
        EXPECT_TRUE(f.Label1[16].Visible());
        EXPECT_FALSE(f.Label1[15].Visible());
    });
    const auto recs = Records("custdet", "CODE");
    // Columns 273 to 288 hold the two dates and column 289 the holiday flag; 272 + 16 + 1 + 111
    // gives 400 characters. Removing leaves blank dates and "0", recording leaves both dates and
    // "1". The refused attempt added no record, so there are two.
    ASSERT_EQ(recs.size(), 2u);
    EXPECT_EQ(recs[0],
              shared::PadRight(" 0001", 272) + std::string(16, ' ') + "0" + std::string(111, ' '));
    EXPECT_EQ(recs[1],
              shared::PadRight(" 0002", 272) + "2024092020240927" + "1" + std::string(111, ' '));
    const std::string audit = Audit();
    // Holiday lines have eight blanks where order lines have their product count, such as "  2
    // prds".
    EXPECT_NE(audit.find("0001Holiday Removed20240913        \r\n"), std::string::npos);
    EXPECT_NE(audit.find("0002Holiday Created20240913        \r\n"), std::string::npos);
    // Opened again the holiday shows as on.
    Play([&](vezo::Corder& f) {
        Load(f, "2");
        EXPECT_TRUE(f.Label1[16].Visible());
        EXPECT_EQ(f.Text4[2].Text(), "20-09-2024");
    });
}

TEST_F(CorderTest, WithoutCustdetTheProgramEnds) {
    // The base fixture has created the table, so it is deleted here before the form opens. Play is
    // not used, because opening the form throws instead of returning.
    std::filesystem::remove(dir() + "custdet.dbf");
    d.answer(vbOK,
             "This version of the program requires the file CustDet.dbf !!\rThis file should "
             "be in C:\\VIDI32 ... move it ( and Custdet.cdx ) to C:\\VIDI32\\DATA! ");
    EXPECT_THROW(s().OpenForm("Corder"), shared::ProgramEnd);
}

}  // namespace

namespace {

TEST_F(CorderTest, WebCustomersHaveTheirOrderAndHolidayChangesQueued) {
    s().cfg.Config3.SetWebOrders("1");
    Table("Webin");
    // Column 243 tells the two customers apart: "1" for 0001, whose changes are queued, and "0"
    // for 0002, whose are not.
    Table("creditor", {fixture::Rec(shared::schema::creditor::kWidth, {{2, "0001"}, {243, "1"}}),
                       fixture::Rec(shared::schema::creditor::kWidth, {{2, "0002"}, {243, "0"}})});
    Table("corder");
    Play([&](vezo::Corder& f) {
        Load(f);
        d.check(f.Check3[1], forms::vbUnchecked);
        Load(f);
        Add(f, "1", {"2"});
        Save(f);
        Load(f);
        d.type(f.Text4[2], "20-09-2024");
        d.type(f.Text4[3], "27-09-2024");
        d.focus(f.Text3);
        d.answer(vbOK, "Holiday period recorded!");
        d.click(f.Command8[0]);
        Load(f, "2");  // no web customer: nothing queued
        Add(f, "2", {"1"});
        Save(f);
    });
    // Three saves leave two notes, both for customer 0001: one for the order and one for the
    // holiday. Customer 0002's order adds none.
    EXPECT_EQ(Records("Webin", "TCODE"),
              (std::vector<std::string>{shared::WebNote(5, "0001", "1"),
                                        shared::WebNote(6, "0001", "3")}));
}

}  // namespace

namespace {

// Two PCs: this PC shows customer 0001's orders and holiday, the other PC saves its own, then
// this PC saves. A change to 0001's records meanwhile stops the save, says so and shows what is
// stored (the next save then goes through); another customer's changes do not.
TEST_F(CorderTest, ASaveOverOrdersOrAHolidayChangedOnAnotherPcWritesNothing) {
    struct Case {
        const char* what;
        std::string otherCode;  // the customer the other PC saves
        bool holiday;           // the holiday saved on both, else the orders
        std::string changed;    // what the message names; "" when this save goes through
    };
    // The second row guards against refusing too much: the other PC writes to the same table, but
    // for another customer, so this save must succeed.
    const Case cases[] = {
        {"orders of the same customer", "1", false, "the standing orders of customer 0001"},
        {"orders of another customer", "2", false, ""},
        {"the holiday of the same customer", "1", true, "the holiday of customer 0001"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Table("corder");
        Table("custdet");
        std::string afterOther;
        Play([&](vezo::Corder& f) {
            // This PC loads and types before the second PC exists. What it shows is therefore
            // older than what the other PC saves next.
            Load(f);
            if (c.holiday) {
                d.type(f.Text4[2], "20-09-2024");
                d.type(f.Text4[3], "27-09-2024");
                d.focus(f.Text3);
            } else {
                Add(f, "2", {"4"});
            }
            fixture::SecondPc pc2(s(), vezo::RegisterCustomersForms);
            pc2.Run<vezo::Corder>("Corder", [&](vezo::Corder& g) {
                g.Text2.setText("");
                pc2.d.type(g.Text2, c.otherCode);
                pc2.d.focus(g.Text3);
                if (c.holiday) {
                    pc2.d.type(g.Text4[2], "01-10-2024");
                    pc2.d.type(g.Text4[3], "08-10-2024");
                    pc2.d.focus(g.Text3);
                    pc2.d.answer(vbOK, "Holiday period recorded!");
                    pc2.d.click(g.Command8[0]);
                } else {
                    g.Text3.setText("");
                    pc2.d.type(g.Text3, "1");
                    pc2.d.focus(g.txtDay[0]);
                    pc2.d.type(g.txtDay[0], "7");
                    pc2.d.click(g.Command7);
                    pc2.d.answer(vbOK, "Information Saved!");
                    pc2.d.click(g.Command1);
                }
                pc2.d.click(g.Command4);
            });
            // Both files are joined into one snapshot after the other PC's save, so a refused save
            // that wrote to either table is caught.
            afterOther = Get("corder.dbf") + Get("custdet.dbf");
            const std::string done = c.holiday ? "Holiday period recorded!" : "Information Saved!";
            d.answer(vbOK, c.changed.empty() ? done : shared::ChangedMeanwhileText(c.changed));
            d.click(c.holiday ? static_cast<forms::Control&>(f.Command8[0]) : f.Command1);
            if (c.changed.empty()) return;
            EXPECT_EQ(Get("corder.dbf") + Get("custdet.dbf"), afterOther);
            // What is stored is shown, and saving it now goes through.
            if (c.holiday) {
                EXPECT_EQ(f.Text4[2].Text(), "01-10-2024");
                d.answer(vbOK, "Holiday period removed!");
                d.click(f.Command8[1]);
            } else {
                // The refusal replaced the list with the stored line of product 1, and the line
                // typed for product 2 is gone. It is entered again before the second save, which
                // now starts from current data.
                ASSERT_EQ(f.List1.ListCount(), 1);
                EXPECT_EQ(f.List1.List(0).substr(0, 4), "0001");
                Add(f, "2", {"4"});
                Save(f);
            }
        });
        if (c.holiday) {
            const auto recs = Records("custdet", "CODE");
            // Both PCs worked on customer 0001, so there is one record. Its dates are blank and
            // its flag "0", because the last step removed the holiday.
            ASSERT_EQ(recs.size(), 1u);
            EXPECT_EQ(FieldAt(recs[0], 273, 17), std::string(16, ' ') + "0");
        } else {
            // Both PCs' lines are stored: 0001's product 1 from the other PC (or 0002's) and
            // this PC's product 2.
            std::vector<std::string> keys;
            for (const std::string& r : Orders()) keys.push_back(FieldAt(r, 2, 8));
            // The other PC saved first, so its record leads: "00010001" when it used customer 1
            // and "00020001" when it used customer 2.
            const std::string other = "000" + c.otherCode + "0001";
            EXPECT_EQ(keys, (std::vector<std::string>{other, "00010002"}));
        }
    }
}

}  // namespace
