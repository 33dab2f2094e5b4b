// The purchase form's list filled from orders: the customers' standing orders of the day and
// truck added up per product (a case table of the order marks, the week, rounds, suspension and
// the supplier filter), the saved supplier order of a round and pick-up date, and the order
// table's records as a save of supplier orders replaces them.
#include <gtest/gtest.h>

#include "shared/records/SupplierOrder.h"
#include "shared/records/Tables.h"
#include "vezo/core/Slots.h"
#include "vezo/suppliers/Purchase.h"
#include "vezo/suppliers/sOrder.h"
#include "vezo/suppliers/tests/PurchasingFixture.h"

namespace {

using forms::vbChecked;
using forms::vbKeyReturn;
using forms::vbOK;
using forms::vbYes;
namespace sch = shared::schema;

// Tuesday 10-09-2024 is day 5 of the week that starts on Friday 6 September.
constexpr int kDay = 5;

// Puts the round in column 55, the field of day 5 (31 + 6 * 4), so the customer is on a round on
// that day only; the other days stay unset.
std::string Customer(const char* code, const char* round, const char* suspended = "0") {
    return fixture::Rec(sch::customer::kWidth, {{2, code},
                                                {6, std::string("SHOP ") + code},
                                                {31 + 6 * (kDay - 1), round},
                                                {352, suspended}});
}

// A standing order with quantity std (temp within from..to) on day 5.
std::string Corder(const char* cust, const char* prod, const char* std, const char* week = " ",
                   const char* off = "0", const char* temp = "  0", const char* from = "        ",
                   const char* to = "        ", const char* mark = " ") {
    // The seven standard quantities are three wide from column 10 and the seven temporary ones
    // from column 32, so day 5 lands in 22 and 44. The arguments must come padded to their field
    // width (" 25", "  9"), as the tests pass them.
    return fixture::Rec(sch::corder::kWidth, {{2, cust},
                                              {6, prod},
                                              {10 + 3 * (kDay - 1), std},
                                              {31, off},
                                              {32 + 3 * (kDay - 1), temp},
                                              {53, from},
                                              {61, to},
                                              {69, week},
                                              {70, mark}});
}

// Product code and total units of each line of a supplier order.
std::vector<std::string> Lines(vezo::sOrder& f) {
    std::vector<std::string> out;
    for (int i = 0; i < f.List1.ListCount(); ++i) {
        const std::string l = f.List1.List(i);
        // In this form's list line the total starts at offset 40. Trimming it lets a case state
        // "0001:25" without the padding.
        out.push_back(l.substr(0, 4) + ":" + shared::Trim(l.substr(40)));
    }
    return out;
}

// Product code and total units of each line of a purchase.
std::vector<std::string> Lines(vezo::Purchase& f) {
    std::vector<std::string> out;
    for (int i = 0; i < f.List1.ListCount(); ++i) {
        const std::string l = f.List1.List(i);
        // The purchase line is wider than the order line: code, description, crates, units, price,
        // amount and tax take 61 characters, and the total follows them.
        out.push_back(l.substr(0, 4) + ":" + shared::Trim(l.substr(61)));
    }
    return out;
}

// Fixture for both forms. PlayOrder and Play each open a form, run the test's steps in it and
// close it again, while OpenOrder and Open fill in its heading boxes. A test writes its own corder
// or order records before it plays a form.
class PurchaseOrders : public fixture::Purchasing {
  protected:
    void SetUp() override {
        Purchasing::SetUp();
        // 0011 is on round 1 and 0012 on round 3, which lets the truck cases tell them apart. 0013
        // is on round 1 too but suspended, so only the suspension can keep its order out.
        Table("customer",
              {Customer("0011", " 1"), Customer("0012", " 3"), Customer("0013", " 1", "1")});
        // The codes are paired crosswise, 0001 with 0002 and 0002 with 0001. Supplier 0001
        // therefore goes with product 0002, which is why the supplier filter case expects 0002:4
        // and not 0001:25.
        Table("PBarCode", {fixture::Rec(sch::pbarcode::kWidth, {{2, "0001"}, {19, "0002"}}),
                           fixture::Rec(sch::pbarcode::kWidth, {{2, "0002"}, {19, "0001"}})});
        Table("order");
        Table("SuppMore",
              {fixture::Rec(sch::suppmore::kWidth, {{2, "0001"}, {20, "orders@dairy.example"}})});
        Table("comments",
              {fixture::Rec(sch::comments::kWidth, {{2, " 1"}, {4, "Deliver before 6"}})});
        Table("creditor");
    }
    void PlayOrder(std::function<void(vezo::sOrder&)> play) {
        // The handler has to be registered before OpenForm, because it plays while the form is up.
        // The same holds for Play.
        d.onModal<vezo::sOrder>("sOrder", [&](vezo::sOrder& f) {
            play(f);
            if (!f.Loaded()) return;
            // Leaving the supplier list loads the order on file first.
            d.focus(f.Command4);
            // Counted only after the focus has moved, since the load it sets off can change the
            // list. The answer is queued before the click that raises the question.
            if (f.List1.ListCount() > 0) d.answer(vbYes, "Forget Changes?");
            d.click(f.Command4);
        });
        // A failed ASSERT in a helper ends the helper only; the calling test goes on.
        ASSERT_TRUE(s().OpenForm("sOrder"));
    }
    // Date, time, round and load truck entered by Enter; leaving the supplier loads the order.
    void OpenOrder(vezo::sOrder& f, const std::string& date, const std::string& round,
                   const std::string& truck = "2", const std::string& time = "7:30") {
        d.type(f.Text1[0], date);
        d.press(vbKeyReturn);
        d.type(f.Text1[1], time);
        d.press(vbKeyReturn);
        d.type(f.Text1[2], round);
        d.press(vbKeyReturn);
        d.type(f.Text1[8], truck);
        d.press(vbKeyReturn);
        // The first supplier in the list is 0001, and the Enter that follows leaves the list. This
        // comes last because the load needs the date, round and truck already entered.
        d.select(f.Combo1, 0);
        d.press(vbKeyReturn);
    }
    void Play(std::function<void(vezo::Purchase&)> play) {
        d.onModal<vezo::Purchase>("Purchase", [&](vezo::Purchase& f) {
            play(f);
            // An empty list closes without the question, so an answer is queued only when there
            // are lines to lose.
            if (f.List1.ListCount() > 0) d.answer(vbYes, "Forget Changes?");
            d.click(f.Command3);
        });
        ASSERT_TRUE(s().OpenForm("Purchase"));
    }
    void Open(vezo::Purchase& f, const std::string& date, const std::string& truck) {
        d.type(f.Text1[0], date);
        d.press(vbKeyReturn);
        d.type(f.Text1[1], truck);
        d.press(vbKeyReturn);
        d.select(f.Combo1, 0);
        d.press(vbKeyReturn);
    }
};

// Both ends of a period count. On 10-09-2024 an X that ends that day still stops the order, and a
// temporary 9 that starts that day already replaces the 25. Inside its period an X or a holiday
// mark gives no line at all, neither the 25 nor the 9; outside it the standard 25 applies.
TEST_F(PurchaseOrders, StandingOrderQuantitiesOfTheDayAndTruck) {
    s().cfg.Config3.SetBarcodeFile("1");
    struct Case {
        const char* what;
        std::vector<std::string> orders;
        // "0" takes the customers of every round, so 25 and 5 make 30. Another number takes only
        // the customers whose round on that day matches, so "3" leaves the 5 of customer 0012.
        const char* truck;
        // Week of the fortnight, 1 or 2. In these cases a blank code or 0 counts in week 1, code 1
        // is left out in week 2, and codes 2 and 3 count in week 2.
        int week;
        bool supplierOnly;
        std::vector<std::string> lines;
    } cases[] = {
        {"standard quantities of both products",
         {Corder("0011", "0001", " 25"), Corder("0011", "0002", "  4")},
         "1",
         1,
         false,
         {"0001:25", "0002:4"}},
        {"customers of one product added up",
         {Corder("0011", "0001", " 25"), Corder("0012", "0001", "  5")},
         "0",
         1,
         false,
         {"0001:30"}},
        {"truck 3: its round's customers only",
         {Corder("0011", "0001", " 25"), Corder("0012", "0001", "  5")},
         "3",
         1,
         false,
         {"0001:5"}},
        {"a suspended customer", {Corder("0013", "0001", " 25")}, "1", 1, false, {}},
        {"a customer not on file", {Corder("0099", "0001", " 25")}, "0", 1, false, {}},
        {"stopped indefinitely", {Corder("0011", "0001", " 25", " ", "1")}, "1", 1, false, {}},
        {"X outside its period",
         {Corder("0011", "0001", " 25", " ", "X", "  9", "20240801", "20240809")},
         "1",
         1,
         false,
         {"0001:25"}},
        {"X inside its period",
         {Corder("0011", "0001", " 25", " ", "X", "  9", "20240801", "20240910")},
         "1",
         1,
         false,
         {}},
        {"temporary quantity inside its period",
         {Corder("0011", "0001", " 25", " ", "0", "  9", "20240910", "20240920")},
         "1",
         1,
         false,
         {"0001:9"}},
        {"holiday mark inside its period",
         {Corder("0011", "0001", " 25", " ", "0", "  9", "20240910", "20240920", "1")},
         "1",
         1,
         false,
         {}},
        {"week code 2 in week 1", {Corder("0011", "0001", " 25", "2")}, "1", 1, false, {}},
        {"week code 2 in week 2", {Corder("0011", "0001", " 25", "2")}, "1", 2, false, {"0001:25"}},
        {"week code 1 in week 2", {Corder("0011", "0001", " 25", "1")}, "1", 2, false, {}},
        {"week code 3 in week 2", {Corder("0011", "0001", " 25", "3")}, "1", 2, false, {"0001:25"}},
        {"week code 0 in week 1", {Corder("0011", "0001", " 25", "0")}, "1", 1, false, {"0001:25"}},
        {"the supplier's products only",
         {Corder("0011", "0001", " 25"), Corder("0011", "0002", "  4")},
         "1",
         1,
         true,
         {"0002:4"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Written once per case before either form opens, so both forms add up the same records.
        Table("corder", c.orders);
        Play([&](vezo::Purchase& f) {
            Open(f, "10-09-2024", c.truck);
            // Chosen in each case because the purchase form opens with the fortnight's second week
            // set. The buttons count from 0, so week 1 is Option1[0].
            d.click(f.Option1[c.week - 1]);
            if (c.supplierOnly) d.check(f.Check1[4]);
            d.click(f.Command4);
            EXPECT_EQ(Lines(f), c.lines);
            // ItemNo stands one past the last line, ready for a new item. With no lines it is 1.
            EXPECT_EQ(s().ItemNo, f.List1.ListCount() + 1);
            EXPECT_EQ(s().ItemCount, s().ItemNo);
            EXPECT_EQ(f.Text1[2].Text(), "");
        });
        // The supplier order form adds up the same lines for the day and round.
        PlayOrder([&](vezo::sOrder& f) {
            // The case's truck goes in as the round here, and the load truck keeps its default of
            // 2. The expected lines stay the same, so they follow the round and not the load
            // truck.
            OpenOrder(f, "10-09-2024", c.truck);
            d.click(f.Option1[c.week - 1]);
            if (c.supplierOnly) d.check(f.Check1[4]);
            d.click(f.Command3);
            EXPECT_EQ(Lines(f), c.lines);
            EXPECT_EQ(s().ItemNo, f.List1.ListCount() + 1);
            EXPECT_EQ(s().ItemCount, s().ItemNo);
        });
    }
}

TEST_F(PurchaseOrders, StandingOrderLinesInCratesAndUnitsAtTheDatesCost) {
    // The week code is left blank, so the line is found without choosing a week first.
    Table("corder", {Corder("0011", "0001", " 25")});
    Play([&](vezo::Purchase& f) {
        Open(f, "10-09-2024", "1");
        d.click(f.Command4);
        ASSERT_EQ(f.List1.ListCount(), 1);
        // 25 units at 12 a crate: 2 crates and 1 unit, 1.00 each with the levy, and the tax.
        EXPECT_EQ(f.List1.List(0).substr(25, 9), "   2    1");
        // 25 units at 1.00 are 25.00, the levy of 0.10 a unit adds 2.50 and the 10% tax on the
        // 25.00 another 2.50, giving 30.00.
        EXPECT_EQ(f.Label9.Caption(), "Total     $   30.00");
    });
}

TEST_F(PurchaseOrders, GetInfoTakesTheSavedOrderOfTheRoundAndPickupDate) {
    // Three orders for one pick-up date: supplier 0001 without a round, supplier 0001 on round 1,
    // and supplier 0002 without a round. Each fetch below must pick exactly one, so both supplier
    // and round have to match.
    Table("order", {shared::OrderRecord("0001", "20240911", "0001", 25, "R   T 2 ", "  ", "0730"),
                    shared::OrderRecord("0001", "20240911", "0002", 6, "R 1 T 2 ", " 1", "0730"),
                    shared::OrderRecord("0002", "20240911", "0001", 3, "R   T 2 ", "  ", "    ")});
    Play([&](vezo::Purchase& f) {
        Open(f, "10-09-2024", "1");
        // The first click comes with no pick-up date entered and is refused. The purchase's own
        // date, the 10th, does not stand in for it.
        d.answer(vbOK, "Need Order Date!");
        d.click(f.Command5);
        d.type(f.Text6[0], "0");
        d.press(vbKeyReturn);
        d.type(f.Text6[1], "11-09-2024");
        d.press(vbKeyReturn);
        d.click(f.Command5);
        // A round typed as 0 becomes two blanks, the way an order without a round is stored. That
        // is how the first record is found.
        EXPECT_EQ(f.Text6[0].Text(), "  ");
        EXPECT_EQ(Lines(f), (std::vector<std::string>{"0001:25"}));
        EXPECT_EQ(f.List1.List(0).substr(25, 9), "   2    1");
        d.type(f.Text6[0], "1");
        d.press(vbKeyReturn);
        d.click(f.Command5);
        // The second fetch replaces the list instead of adding to it: the 0001 line is gone and
        // ItemNo is back to 2.
        EXPECT_EQ(Lines(f), (std::vector<std::string>{"0002:6"}));
        EXPECT_EQ(s().ItemNo, 2);
        EXPECT_EQ(s().ItemCount, 2);
    });
}

// The order table as a supplier-order save replaces an order: the old lines freed, the new ones
// written over freed records first, other orders untouched.
TEST_F(PurchaseOrders, ReplacingAnOrderReusesFreedRecords) {
    // Same supplier, date and product as the first record but on round 2, so only the round
    // protects it from being replaced.
    const std::string other =
        shared::OrderRecord("0001", "20240911", "0001", 4, "R 2 T 2 ", " 2", "    ");
    Table("order",
          {shared::OrderRecord("0001", "20240911", "0001", 25, "R 1 T 3 ", " 1", "0600"), other,
           shared::OrderRecord("0001", "20240911", "0002", 6, "R 1 T 3 ", " 1", "0600")});
    shared::Core& c = core();
    shared::OpenTable(c, "Order", 11, "CODE", 18);
    // The second tag is set by hand after each opening, as OpenTable is given only CODE. Closing
    // the slot ends the handle, so it has to be fetched again every time.
    c.TagHandle[17] = xb::d4tag(c.DbHandle[11], "CODEDATE");
    // The table's slot, then the slots of its CODE and CODEDATE tags, matching the numbers used in
    // the two lines above.
    const shared::OrderSlots slots{11, 18, 17};
    ASSERT_EQ(shared::ReplaceOrder(c, slots, "0001", " 1", "20240911", shared::OrderId(" 1", " 2"),
                                   shared::ProcTime("7:30"), {{"0002", 30}}),
              0);
    vezo::CloseSlot(s(), 11, 18);
    // Two old lines give way to one new one. The new line takes the first freed record; the other
    // stays freed, with supplier and date zeroed but product, quantity, round and time left as
    // they were.
    EXPECT_EQ(FileOrder("order"),
              (std::vector<std::string>{" 0001202409110002   30R 1 T 2  10730", other,
                                        " 0000000000000002    6R 1 T 3  10600"}));

    shared::OpenTable(c, "Order", 11, "CODE", 18);
    c.TagHandle[17] = xb::d4tag(c.DbHandle[11], "CODEDATE");
    ASSERT_EQ(shared::ReplaceOrder(c, slots, "0001", " 1", "20240911", "R 1 T 2 ", "    ",
                                   {{"0001", 1}, {"0002", 2}, {"0003", 3}}),
              0);
    vezo::CloseSlot(s(), 11, 18);
    const auto recs = FileOrder("order");
    // Three lines go into the two free records, one freed just now and one left over from the
    // first replacement. The third line is appended as record 4.
    ASSERT_EQ(recs.size(), 4u);
    EXPECT_EQ(recs[1], other);
    EXPECT_EQ(recs[3], " 0001202409110003    3R 1 T 2  1    ");

    // An empty list frees the whole order.
    shared::OpenTable(c, "Order", 11, "CODE", 18);
    c.TagHandle[17] = xb::d4tag(c.DbHandle[11], "CODEDATE");
    ASSERT_EQ(shared::ReplaceOrder(c, slots, "0001", " 1", "20240911", "R 1 T 2 ", "    ", {}), 0);
    vezo::CloseSlot(s(), 11, 18);
    for (const auto& r : FileOrder("order")) {
        if (r == other) continue;
        // Supplier and date, four and eight characters after the leading blank, are what mark a
        // record as freed, so the rest of the record is not checked.
        EXPECT_EQ(r.substr(1, 12), "000000000000") << r;
    }
}

TEST_F(PurchaseOrders, FeeForServiceRecordWrittenAndBlanked) {
    Table("OrderFFS");
    shared::Core& c = core();
    shared::OpenTable(c, "OrderFFS", 11, "CODE", 18);
    ASSERT_EQ(shared::WriteOrderFfs(c, 11, "0001", " 1", "20240911", true, "0011", "PO 77"), 0);
    // The same supplier, round and date again: the record is overwritten, so PO 78 replaces PO 77
    // and the file still holds one record.
    ASSERT_EQ(shared::WriteOrderFfs(c, 11, "0001", " 1", "20240911", true, "0011", "PO 78"), 0);
    // Switching off a round that has no record adds none.
    ASSERT_EQ(shared::WriteOrderFfs(c, 11, "0001", " 2", "20240911", false, "", ""), 0);
    vezo::CloseSlot(s(), 11, 18);
    EXPECT_EQ(FileOrder("OrderFFS"),
              (std::vector<std::string>{" 0001 1202409110011PO 78                "}));
    shared::OpenTable(c, "OrderFFS", 11, "CODE", 18);
    ASSERT_EQ(shared::WriteOrderFfs(c, 11, "0001", " 1", "20240911", false, "", ""), 0);
    vezo::CloseSlot(s(), 11, 18);
    // The record stays in the file as 40 blanks, whereas a freed order line gets zeros in its key.
    EXPECT_EQ(FileOrder("OrderFFS"), (std::vector<std::string>{std::string(40, ' ')}));
}

// The hours go to 24 and the minutes to 59 at most, with a separator or without; without one the
// time is h:mm or hh:mm, and one or two characters are the hours alone.
TEST(ProcTime, TimeTextAsHoursAndMinutes) {
    struct Case {
        const char* typed;
        // Always four characters. An empty or blank time is stored as four blanks, which keeps it
        // apart from midnight.
        const char* stored;
    } cases[] = {{"7.30", "0730"},  {"7:30", "0730"}, {"25:10", "2410"}, {"7:75", "0759"},
                 {"24:00", "2400"}, {"0:59", "0059"}, {"", "    "},      {"  ", "    "},
                 {"930", "0930"},   {"1545", "1545"}, {"0645", "0645"},  {"730", "0730"},
                 {" 815 ", "0815"}, {"9", "0900"},    {"12", "1200"},    {"12345", "1234"},
                 {"9999", "2459"},  {"2575", "2459"}, {"960", "0959"},   {"99", "2400"}};
    // Hours and minutes are capped separately, so 2575 gives 2459 and 25:10 gives 2410.
    // Surrounding blanks are dropped first, and without a separator only the first four digits
    // count, so 12345 gives 1234.
    for (const Case& c : cases) EXPECT_EQ(shared::ProcTime(c.typed), c.stored) << c.typed;
}

}  // namespace
