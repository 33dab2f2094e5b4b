// The preliminary sales form's reports on a small folder (Saturday 14 September 2024, day 2 of
// the week from Friday 13): the stock totals of a round with the other-round note and crates,
// its filters and refusals, "Move to Loaded" and "Send to Orders"; against day stock; the
// customer products; against loaded and extras with "Add Difference to Extras".
#include <string>
#include <vector>

#include "pellmar/core/tests/Fixture.h"
#include "pellmar/prelim/Prelim.h"
#include "pellmar/prelim/PrelimTable.h"
#include "platform/xbase/Calls.h"
#include "shared/postings/UpdateLock.h"
#include "shared/records/SupplierOrder.h"
#include "shared/records/TruckRecords.h"
#include "shared/text/TextHelpers.h"

using namespace forms;
using fixture::Rec;

namespace {

namespace cu = shared::schema::customer;
namespace pr = shared::schema::product;
namespace tr = shared::schema::truck;

using V = std::vector<std::string>;

// Builds a product record field by field. A blank crate size, as 0002 has, leaves the report
// nothing to divide by, so the whole total is expected under units. The tagged value is what the
// Check2[13] and Check2[14] filters tell apart.
std::string Product(const char* code, const char* group, const char* desc, const char* crate,
                    const char* flags, const char* tagged) {
    return Rec(pr::kWidth, {{pr::CODE.col, code},
                            {pr::GROUP.col, group},
                            {pr::DESCRIPTN.col, desc},
                            {pr::UNITSCRATE.col, crate},
                            {pr::PRODFLAGS.col, flags},
                            {pr::TAGGED.col, tagged}});
}

// A customer on round on every day, Saturday's round given apart.
std::string Customer(const char* code, const char* name, const char* round, const char* satRound,
                     const char* suspended = "0") {
    // The suspended mark matters to the expected figures: the round's stock totals leave such a
    // customer's sales out, while the comparisons with day stock and with the truck count them.
    std::string r = Rec(cu::kWidth, {{cu::CODE.col, code},
                                     {cu::NAME.col, name},
                                     {cu::INVPERIOD.col, "1"},
                                     {cu::SUSPENDED.col, suspended}});
    // The seven day entries start at column 31 and are six columns apart, so day 2 lands at 31 + 6
    // = 37. Just the two round characters of an entry are written here.
    for (int d = 1; d <= 7; ++d) shared::PutField(r, 31 + 6 * (d - 1), 2, d == 2 ? satRound : round);
    return r;
}

// Puts the date last so that it can default to the Saturday under test; PrelimRecord itself takes
// it second. Quantities are passed already padded to three characters, as " 30".
std::string P(const char* cust, const char* round, const char* group, const char* prod,
              const char* qty, const char* date = "20240914") {
    return pellmar::PrelimRecord(cust, date, round, group, prod, qty);
}

// The expected row of one product. Crates and units are given by the caller and not worked out
// here, so the test does not repeat the report's own division: 30 at 12 a crate is written as 2
// and 6.
std::string Line(const std::string& code, const std::string& desc, long total, long crates,
                 long units) {
    return " " + code + " " + shared::PadRight(desc, 25) + "   " +
           shared::PadLeft(std::to_string(total), 6) + "  " +
           shared::PadLeft(std::to_string(crates), 6) + "  " +
           shared::PadLeft(std::to_string(units), 6) + "\r\n";
}

const std::string kHead = " 9 93  2 4  725 36 6 44 6 52 6\r\n";
// Also serves as a landmark: the filter test looks for this line in the report and takes what
// follows it as the product rows. The name column is 34 wide in all, matching the 1 + 4 + 1 + 25 +
// 3 characters that Line puts before the total.
const std::string kCols = " Code Name" + std::string(24, ' ') + " Total   Crate   Units\r\n";

// SetUp lays down the tables, Run drives one showing of the form from opening to closing, and
// Records reads a table back from disk, so results are checked as stored and not through the
// form's own handles.
class PrelimReportsTest : public fixture::Folder {
  protected:
    void SetUp() override {
        fixture::Folder::SetUp();
        ParityFile();
        // The user name becomes part of the report's file name, which is why the tests read
        // report91AB.fil and report109AB.fil.
        s().UserName = "AB";
        s().Today = "20240913";
        core().WeekRec.WeekDay1 = "6";
        // These two dates bound the transfer to the truck: the refusal cases use the 12th and the
        // 20th, one day outside each end.
        core().WeekRec.WeekStartDate = "20240913";
        core().WeekRec.WeekEndDate = "20240919";
        // Entry 0 is a filler so that the names can be indexed by day of the week from 1 to 7.
        const char* days[] = {"", "Fri", "Sat", "Sun", "Mon", "Tue", "Wed", "Thu"};
        for (int d = 1; d <= 7; ++d) s().DayName[static_cast<std::size_t>(d)] = days[d];
        s().cfg.Config3.SetBarcodeFile("1");
        s().cfg.Config3.SetSuppCodeCheck("1");
        // Each customer stands for one case: 0001 is the plain one, 0002 is suspended, 0003
        // changes round on Saturday, and 0004 is on round 2 and so shows up when more than one
        // round is totalled.
        Table("customer", {Customer("0001", "A. BROWN", " 1", " 1"),
                           Customer("0002", "B. GREEN", " 1", " 1", "1"),
                           Customer("0003", "C. EVANS", " 1", " 3"),
                           Customer("0004", "D. KING", " 2", " 2")});
        // 0003 is the one tagged product and the one in group 0020, so a filter by tag or by group
        // can be told from the rows that remain.
        Table("product", {Product("0001", "0010", "FULL CREAM MILK 1L", "12", "1", "0"),
                          Product("0002", "0010", "LITE MILK 1L", "  ", "1", "0"),
                          Product("0003", "0020", "WHITE BREAD", "10", "0", "1")});
        Table("prodgrp", {Rec(29, {{2, "0010"}, {6, "MILK"}}), Rec(29, {{2, "0020"}, {6, "BREAD"}})});
        // Besides the sales to be totalled there are lines that must stay out of round 1's
        // Saturday: the 7 belong to round 2 and the 9 to Sunday. The zero line for 0002 adds
        // nothing to the 4 that 0003 ordered.
        Table("prelim", {P("0001", " 1", "0010", "0001", " 30"), P("0001", " 1", "0020", "0003", "  2"),
                         P("0001", " 1", "0010", "0002", "  0"), P("0002", " 1", "0010", "0001", "  5"),
                         P("0003", " 1", "0010", "0002", "  4"), P("0004", " 2", "0010", "0001", "  7"),
                         P("0001", " 1", "0010", "0001", "  9", "20240915")});
        Table("custdet");
        Table("creditor", {Rec(400, {{2, "0003"}, {355, "AB "}})});
        Table("supplier", {Rec(60, {{2, "0100"}, {6, "DAIRY FARMERS"}})});
        // Links products 0001 and 0002 to supplier 0100. Product 0003 gets no link, so the
        // supplier filter drops it and no order line is made for it.
        Table("PBarCode", {Rec(40, {{2, "0001"}, {19, "0100"}}), Rec(40, {{2, "0002"}, {19, "0100"}})});
        // These start empty; a test that needs rows in one calls Table again with its own records
        // before running the form.
        for (const char* t : {"corder", "truck", "daystock", "cmessage", "autosusp", "discount",
                              "ordernum", "order", "hhorder", "prdprice"})
            Table(t);
    }
    // Plays the form: the date and round typed, then play; the form closed.
    template <class Play>
    void Run(const char* date, const char* round, Play play) {
        // The script has to be registered before Show, because a modal Show does not return until
        // the form is closed and the script is what closes it.
        d.onModal<pellmar::Prelim>("Prelim", [&](pellmar::Prelim& f) {
            d.type(f.Text1[0], date);
            d.press(vbKeyReturn);
            d.type(f.Text1[1], round);
            d.press(vbKeyReturn);
            play(f);
            // Queued just when the list has lines: an answer that no question uses up would fail
            // the check after Show.
            if (f.List1.ListCount() > 0) d.answer(vbNo, "Save the Changes made?");
            d.click(f.Command5);
        });
        pellmar::Prelim form(s());
        form.Show(vbModal);
        // Catches a message that was expected but did not appear, since its queued answer would
        // still be waiting here.
        EXPECT_EQ(rt_.pendingAnswers(), 0u);
    }
    // Reads the raw table file. The records come back whole, in file order and with the deletion
    // mark as their first character, so fields start at column 2 and records marked deleted are
    // included.
    V Records(const std::string& table) {
        V out;
        const std::string bytes = Get(table + ".dbf");
        // The header's numbers are little-endian. The casts keep bytes from 128 up from turning
        // negative, and the two low bytes of the record count are enough for up to 65535 records.
        const int n = static_cast<unsigned char>(bytes[4]) | static_cast<unsigned char>(bytes[5]) << 8;
        // Bytes 8 and 9 hold the header's length and bytes 10 and 11 that of a record, so record i
        // starts at head + i * len.
        const int head = static_cast<unsigned char>(bytes[8]) | static_cast<unsigned char>(bytes[9]) << 8;
        const int len = static_cast<unsigned char>(bytes[10]) | static_cast<unsigned char>(bytes[11]) << 8;
        for (int i = 0; i < n; ++i)
            out.push_back(bytes.substr(static_cast<std::size_t>(head + i * len), static_cast<std::size_t>(len)));
        return out;
    }
};

// Milk is 30 from A. BROWN alone, which at 12 a crate gives 2 crates and 6 units. The crate total
// of 2.50 is 30 / 12: the bread's 2 out of 10 adds nothing to it. C. EVANS's 4 still count in
// round 1, because the totals go by the round stored with the sale; the note lists the customer
// instead.
TEST_F(PrelimReportsTest, StockTotalsOfARoundWithTheNoteAndTheCrates) {
    Run("14092024", "1", [&](pellmar::Prelim& f) {
        d.click(f.Command3);
        EXPECT_TRUE(f.Command4.hasFocus());
    });
    // 0002's five are a suspended customer's; C. EVANS is on round 3 on Saturdays.
    EXPECT_EQ(Get("report91AB.fil"),
              kHead + " Prelim. Products  Round  1  14-09-2024  Sat  Stock Totals\r\n#1 \r\n" +
                  kCols + Line("0001", "FULL CREAM MILK 1L", 30, 2, 6) +
                  Line("0002", "LITE MILK 1L", 4, 0, 4) + Line("0003", "WHITE BREAD", 2, 0, 2) +
                  "# 5 \r\n# 5 **  Total Crates:    2.50\r\n"
                  "# 5************** NOTE *********\r\n"
                  "# 5The following customers have products in Prelim Sales for the round "
                  "displayed but belong \r\n"
                  "# 5 to a different round for the day selected.\r\n"
                  "# 50003  C. EVANS                   (R) 3\r\n");
}

TEST_F(PrelimReportsTest, StockTotalsFilters) {
    // Runs the report with the given options and returns just its product rows, so each filter is
    // compared without the headings, the crate total or the note.
    const auto body = [&](auto&& options, const char* round = "1") {
        Run("14092024", round, [&](pellmar::Prelim& f) {
            options(f);
            d.click(f.Command3);
        });
        const std::string r = Get("report91AB.fil");
        std::string lines;
        std::size_t at = r.find(kCols) + kCols.size();
        // Walks the text line by line. Each kept line retains its line end so that it equals what
        // Line returns, and lines starting with "# " are dropped because they carry the crate
        // total and the note.
        for (std::size_t end; (end = r.find("\r\n", at)) != std::string::npos; at = end + 2)
            if (r.compare(at, 2, "# ") != 0) lines += r.substr(at, end - at + 2);
        return lines;
    };
    const std::string milk = Line("0001", "FULL CREAM MILK 1L", 30, 2, 6);
    const std::string lite = Line("0002", "LITE MILK 1L", 4, 0, 4);
    const std::string bread = Line("0003", "WHITE BREAD", 2, 0, 2);
    EXPECT_EQ(body([&](pellmar::Prelim& f) { d.check(f.Check2[13]); }), bread);
    EXPECT_EQ(body([&](pellmar::Prelim& f) { d.check(f.Check2[14]); }), milk + lite);
    // The two ticks ask for tagged and for untagged products, which no product can satisfy
    // together, so no rows are left.
    EXPECT_EQ(body([&](pellmar::Prelim& f) {
                  d.check(f.Check2[13]);
                  d.check(f.Check2[14]);
              }),
              "");
    // Entry 0 of List3 stands for all groups, so entry 1 is the milk group. Bread alone remains,
    // which shows that Option2[1] turns the selection into groups to leave out.
    EXPECT_EQ(body([&](pellmar::Prelim& f) {
                  d.select(f.List3, 0);
                  d.select(f.List3, 1);
                  d.click(f.Option2[1]);
              }),
              bread);
    // Picks supplier 0100, which just the two milks are linked to.
    EXPECT_EQ(body([&](pellmar::Prelim& f) { d.select(f.Combo2, 1); }), milk + lite);
    // C. EVANS's reference "AB " is not "AB"; "AB " stored against "AB" trimmed.
    EXPECT_EQ(body([&](pellmar::Prelim& f) { d.type(f.Text1[8], "AB"); }), milk + lite + bread);
    // Selected rounds 1 and 2: 30 + 7; no note.
    const std::string both = body(
        [&](pellmar::Prelim& f) {
            d.check(f.Check2[9]);
            d.select(f.List5, 0);
            d.select(f.List5, 1);
            d.select(f.List5, 2);
        },
        "0");
    // D. KING's 7 join the 30, and 37 at 12 a crate is 3 crates and 1 unit.
    EXPECT_EQ(both, Line("0001", "FULL CREAM MILK 1L", 37, 3, 1) + lite + bread);
    // All rounds (round 0 without the selection).
    EXPECT_EQ(body([](pellmar::Prelim&) {}, "0"),
              Line("0001", "FULL CREAM MILK 1L", 37, 3, 1) + lite + bread);
}

TEST_F(PrelimReportsTest, TheLastFailingCheckIsShownAndNothingWritten) {
    // Each case gives the date and round to type, the Check2 boxes to tick and the one message
    // expected. Several cases break a single rule; the last shows that a bad date still gives
    // "Need Date" with box 3 ticked.
    const struct {
        const char* date;
        const char* round;
        std::vector<int> ticks;
        const char* message;
    } cases[] = {
        {"14092024", "0", {0}, "Need Round / Truck to transfer to Truck Inventory"},
        {"14092024", "0", {3}, "Need Round / Truck to send to Orders"},
        {"14092024", "1", {9, 0}, "Options not applicable for multi round selection!"},
        {"12092024", "1", {0}, "Transfer to Truck Inventory for current week only!"},
        {"20092024", "1", {0}, "Transfer to Truck Inventory for current week only!"},
        {"320924", "1", {}, "Need Date"},
        {"320924", "1", {3}, "Need Date"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.message);
        // Old text is put in the report first, so the check below proves that a refused run clears
        // the earlier report and does not leave it to be taken for the new one.
        Put("report91AB.fil", "old");
        Run(c.date, c.round, [&](pellmar::Prelim& f) {
            for (int i : c.ticks) d.check(f.Check2[i]);
            // The answer is queued before the click because the message box opens during it.
            d.answer(vbOK, c.message);
            d.click(f.Command3);
        });
        EXPECT_EQ(Get("report91AB.fil"), "");
        EXPECT_TRUE(Records("truck").empty());
    }
}

TEST_F(PrelimReportsTest, MoveToLoadedAndSendToOrders) {
    // Gives the milk a loaded figure of 99 in advance, so that a result of 30 can be told from the
    // 129 that adding would give.
    std::string held = shared::NewTruckRecord(" 1", "0001");
    held = shared::PadRight(held, shared::kTruckWidth);
    shared::PutField(held, tr::LOADED(2), "  99");
    Table("truck", {held});
    // An order line for the same supplier, date and product is already there, with another
    // quantity, id and time, to show that it is updated and not doubled.
    Table("order", {shared::OrderRecord("0100", "20240916", "0001", 40, "R 1 T 1 ", " 1", "0900")});
    // Another program posts a sale into round 1's milk while this run waits for the lock.
    shared::UpdateLock other(dir());
    ASSERT_TRUE(other.Held());
    // A second state with its own clock and runtime but the same data folder stands in for the
    // other program, so it shares nothing with the form except the files.
    os::Clock clock2;
    forms::Headless rt2;
    pellmar::State second(clock2, rt2);
    second.core.DataDir = dir();
    Run("14092024", "1", [&](pellmar::Prelim& f) {
        d.check(f.Check2[0]);
        d.check(f.Check2[3]);
        // The order is for Monday the 16th, a date separate from that of the sales; the order
        // lines below carry it.
        d.type(f.Text1[9], "16092024");
        // Runs at the first DoEvents after this, which comes while the click below is waiting for
        // the lock. The sale is written and the tables are closed before the release, so the run
        // finds the finished record once it gets the lock.
        rt_.atDoEvents(1, [&] {
            shared::OpenTable(second.core, "truck", 3, "TRUCK", 3, shared::OpenChecks::None);
            // The key is the two-character round followed by the product code.
            ASSERT_EQ(shared::SeekRecord(second.core, " 10001", 3), 0);
            shared::PutField(second.core.RecStr, tr::SOLD(2), "  12");
            ASSERT_EQ(shared::WriteRecord(second.core, 3, 1), 0);
            shared::CloseTables(second.core);
            other.Release();
        });
        d.click(f.Command3);
    });
    const V trucks = Records("truck");
    // The existing milk record is reused, and records for the lite milk and the bread are appended
    // after it.
    ASSERT_EQ(trucks.size(), 3u);
    EXPECT_EQ(shared::FieldAt(trucks[0], tr::LOADED(2)), "  30");  // replaced, not added
    // The sale posted during the wait survives. This holds only if the run reads the truck record
    // after it has the lock; a copy read earlier would write the old blank back.
    EXPECT_EQ(shared::FieldAt(trucks[0], tr::SOLD(2)), "  12");
    // Key and loaded figure are compared in one string, so a right quantity on the wrong record
    // fails too.
    EXPECT_EQ(shared::FieldAt(trucks[1], 2, 6) + shared::FieldAt(trucks[1], tr::LOADED(2)), " 10002   4");
    EXPECT_EQ(shared::FieldAt(trucks[2], 2, 6) + shared::FieldAt(trucks[2], tr::LOADED(2)), " 10003   2");
    // The milk's line replaced in place (quantity, id, time), the lite milk's appended; the
    // bread has no supplier.
    EXPECT_EQ(Records("order"),
              (V{shared::OrderRecord("0100", "20240916", "0001", 30, " 1240916", " 1", "0000"),
                 shared::OrderRecord("0100", "20240916", "0002", 4, " 1240916", " 1", "0000")}));
}

// Eleven sales of 999 make 10989, while ten would make 9990 and still fit the limit of 9999. The
// customers 0010 to 0020 are not in the customer table, yet their sales count.
TEST_F(PrelimReportsTest, ATotalTooLargeForTheTruckStopsTheRun) {
    std::vector<std::string> many;
    for (int i = 0; i < 11; ++i)
        many.push_back(P(shared::IntZeroPad(std::to_string(10 + i), 4).c_str(), " 1", "0010",
                         "0001", "999"));
    Table("prelim", many);
    Run("14092024", "1", [&](pellmar::Prelim& f) {
        d.check(f.Check2[0]);
        d.answer(vbOK,
                 "These totals do not fit the truck inventory (at most 9999) or an order line (at "
                 "most 32767)! Nothing has been written:\r0001 FULL CREAM MILK 1L (10989)");
        d.click(f.Command3);
    });
    // The total is checked before anything is written, so neither the truck table nor the report
    // has a part of the run.
    EXPECT_TRUE(Records("truck").empty());
    EXPECT_EQ(Get("report91AB.fil"), "");
}

TEST_F(PrelimReportsTest, AgainstDayStockAndTheCustomerProducts) {
    // Week 2, Saturday (day 2), round 1: " 122"; 40 against 36 for milk, the bread's 2 alone.
    Table("daystock", {Rec(16, {{2, " 122"}, {6, "0001"}, {10, "    40"}}),
                       Rec(16, {{2, " 112"}, {6, "0002"}, {10, "    50"}})});
    // The milk's 35 is 30 plus the suspended customer's 5, and 35 - 40 gives -5. The lite milk's
    // stock of 50 is stored under " 112", which differs from the wanted key in its third
    // character, so it shows as 0.
    Run("14092024", "1", [&](pellmar::Prelim& f) {
        EXPECT_EQ(f.Command9.ToolTipText(),
                  "Will produce a report comparing Stock values from all preliminary sales for the "
                  "day to the Daystock value");
        d.select(f.Combo3, 1);
        d.click(f.Command9);
    });
    const auto row = [](const char* code, const char* desc, const char* p, const char* s,
                        const char* diff) {
        return std::string(" ") + code + " " + shared::PadRight(desc, 25) + shared::PadLeft(p, 14) +
               shared::PadLeft(s, 14) + shared::PadLeft(diff, 10) + "\r\n";
    };
    EXPECT_EQ(Get("report91AB.fil"),
              " 9 93  2 4  725 3610 5010 64 6\r\n"
              " Prelim  Products  Round  1  14-09-2024  Sat  vs Day Stock Totals\r\n \r\n"
              " Code Name" + std::string(24, ' ') + " Prelim Tot      Daystock      Diff\r\n" +
                  row("0001", "FULL CREAM MILK 1L", "35", "40", "-5") +
                  row("0002", "LITE MILK 1L", "4", "0", "4") + row("0003", "WHITE BREAD", "2", "0", "2"));

    // Customer products of rounds 1 and 2: the zero line and the other products left out.
    Run("14092024", "1", [&](pellmar::Prelim& f) {
        d.click(f.Option3[1]);
        d.check(f.Check2[9]);
        d.select(f.List5, 0);
        d.select(f.List5, 2);
        d.check(f.Check2[14]);  // untagged only: the bread is left out, A. BROWN still counted
        d.click(f.Command3);
    });
    // The heading's first part is 31 wide, as is the space, code, space and 25-character name that
    // open a customer's row.
    std::string heading = " Code Name" + std::string(21, ' ');
    // Three product entries fit across the page, each 20 wide: five for the quantity and 15 for
    // the description, which is why the row below ends at "FULL CREAM MILK".
    for (int i = 0; i < 3; ++i) heading += " Qty Description    ";
    EXPECT_EQ(Get("report91AB.fil"),
              " 8 93  2 4  725 33 3 3715 53 3 5715 73 3 7715\r\n"
              " Prelim. Sales  Round  1  14-09-2024  Sat  Type 2\r\n \r\n" + heading + "\r\n"
              "\r\n# 5Round  2\r\n 0004 " + shared::PadRight("D. KING", 25) +
                  "   7 FULL CREAM MILK\r\n# 51  customers on this Round\r\n");
    // Round 0 means all rounds for the stock totals but is refused for customer products when no
    // rounds are selected.
    Run("14092024", "0", [&](pellmar::Prelim& f) {
        d.click(f.Option3[1]);
        d.answer(vbOK, "Specify a round for this report!");
        d.click(f.Command3);
    });
}

TEST_F(PrelimReportsTest, AgainstLoadedAndExtras) {
    // The record is padded to full width before its fields are set. Loaded 20 and extras 4 make
    // the 24 compared with the sales, and the 50 is in last week's column, so it must not show
    // until last week is asked for.
    std::string milk = shared::PadRight(shared::NewTruckRecord(" 1", "0001"), shared::kTruckWidth);
    shared::PutField(milk, tr::LOADED(2), "  20");
    shared::PutField(milk, tr::EXTRAS(2), "   4");
    shared::PutField(milk, tr::PREVLOAD(2), "  50");
    std::string bread = shared::PadRight(shared::NewTruckRecord(" 1", "0003"), shared::kTruckWidth);
    shared::PutField(bread, tr::LOADED(2), "  10");
    // The lite milk has no truck record at first, so its load counts as 0 and its whole 4 is a
    // difference.
    Table("truck", {milk, bread});
    const auto row = [](const char* code, const char* desc, long a, long b, long c) {
        return std::string(" ") + code + " " + shared::PadRight(desc, 25) +
               shared::PadLeft(std::to_string(a), 14) + shared::PadLeft(std::to_string(b), 14) +
               shared::PadLeft(std::to_string(c), 10) + "\r\n";
    };
    const std::string cols = " Code Name" + std::string(24, ' ');
    Run("14092024", "1", [&](pellmar::Prelim& f) {
        d.click(f.Option3[0]);
        d.click(f.Command3);
    });
    EXPECT_EQ(Get("report109AB.fil"),
              " 9 93  2 4  725 3610 5010 64 6\r\n"
              " Prelim  Products  Round  1  14-09-2024  Sat  vs Loaded + Extras\r\n \r\n" +
                  cols + " Prelim Tot    Load+Extra      Diff\r\n" +
                  row("0001", "FULL CREAM MILK 1L", 35, 24, 11) + row("0002", "LITE MILK 1L", 4, 0, 4) +
                  row("0003", "WHITE BREAD", 2, 10, -8));
    // Positive values as a pick list, added to the extras: a second run shows nothing.
    for (int run = 0; run < 2; ++run)
        Run("14092024", "1", [&](pellmar::Prelim& f) {
            d.click(f.Option3[0]);
            d.check(f.Check2[4]);
            d.check(f.Check2[6]);
            d.check(f.Check2[5]);
            d.click(f.Command3);
        });
    // The first run adds 35 - 24 = 11 to the milk's extras and 4 to the lite milk's. The second
    // then finds 35 - 35 and 4 - 4, and the bread's -8 is not positive, so just the headings are
    // printed.
    EXPECT_EQ(Get("report109AB.fil"),
              "10 70  2 4  725 3610 5010\r\n"
              " Prelim  Products  Round  1  14-09-2024  Sat  vs Loaded + Extras\r\n"
              "#5 Positive values only.\r\n" + cols + "     Crates        Units  \r\n");
    const V trucks = Records("truck");
    // The lite milk's record was appended by the first run, and the second added no further one.
    ASSERT_EQ(trucks.size(), 3u);
    EXPECT_EQ(shared::FieldAt(trucks[0], tr::EXTRAS(2)), "  15");
    EXPECT_EQ(shared::FieldAt(trucks[2], 2, 6) + shared::FieldAt(trucks[2], tr::EXTRAS(2)), " 10002   4");
    // A negative difference is not taken off the extras, so the bread's field stays blank.
    EXPECT_EQ(shared::FieldAt(trucks[1], tr::EXTRAS(2)), "    ");
    // Last week's Saturday reads last week's columns; later or older weeks are refused.
    Run("07092024", "1", [&](pellmar::Prelim& f) {
        d.click(f.Option3[0]);
        d.click(f.Command3);
    });
    // No sales are stored for the 7th, so the row is 0 against 50. The 20 loaded and 15 extras of
    // this week must not enter into it.
    EXPECT_NE(Get("report109AB.fil").find(row("0001", "FULL CREAM MILK 1L", 0, 50, -50)),
              std::string::npos);
    // Both dates are Saturdays, one week after the current one and two weeks before it, so it is
    // the week that is refused and not the day.
    for (const auto& [date, msg] : {std::pair{"21092024", "Invalid Date (Future Date)"},
                                    {"31082024", "Invalid Date (Before Previous Week)"}})
        Run(date, "1", [&](pellmar::Prelim& f) {
            d.click(f.Option3[0]);
            d.answer(vbOK, msg);
            d.click(f.Command3);
        });
    Run("14092024", "0", [&](pellmar::Prelim& f) {
        d.click(f.Option3[0]);
        d.answer(vbOK, "Need Round / Truck for this report ");
        d.click(f.Command3);
    });
}

}  // namespace
