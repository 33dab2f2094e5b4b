// Readjust Data over a fixture folder (weeks from Monday; the current week starts 24-03-2025,
// so the ageing weeks start 24-03, 17-03, 10-03, 03-03, 24-02, 17-02, 10-02, 03-02 and 27-01):
// the buckets of one customer from its transactions, the walk over all customers, the contra
// account, the check list, a stop, and the suppliers.
#include <gtest/gtest.h>

#include "MaintenanceFixture.h"
#include "keldra/maintenance/Readjust.h"
#include "platform/forms/Constants.h"

namespace {

namespace cu = shared::schema::customer;
namespace ip = shared::schema::invprod;
namespace pr = shared::schema::product;
namespace pp = shared::schema::prdprice;
namespace cr = shared::schema::credit;
namespace ad = shared::schema::adjust;
namespace cp = shared::schema::cpayment;
namespace pi = shared::schema::payinv;
namespace we = shared::schema::weekend;
namespace su = shared::schema::supplier;
namespace pu = shared::schema::purchase;
namespace pc = shared::schema::purcred;
namespace sp = shared::schema::spayment;

// Serves both as row 0 of List2 and as the first line of check.lst. The tests compare it whole, so
// its spacing matters as much as its words.
const char* const kHeading = "  Customer                       Original    Current";

// Each test replaces the tables it needs with fixed-width records built by the helpers below, lets
// run() or runOne() drive the form, and reads the result back from the tables. Amounts and
// quantities are passed as padded text, so the blanks in the literals are part of the data.
class ReadjustTest : public MaintenanceFixture {
  protected:
    void SetUp() override {
        MaintenanceFixture::SetUp();
        week("20250324");
        // The configuration is read, changed and written back whole, so the other settings of the
        // fixture stay as they were.
        shared::ConfigRecords c = onDisk();
        // Contract cartage is charged to this account. Customer 0009 is not filed here; the tests
        // that check the contra balance add it themselves.
        c.Config1.SetContraAcct1("0009");
        toDisk(c);
        putData("cartgst.dat", "10  20240101        ");
        // One litre a unit keeps the contract lines easy to work out: a quantity of 10 is 10
        // litres of cartage.
        table("product", {row(pr::kWidth, {{pr::CODE, "0001"}, {pr::LITRES, "   1"}})});
        // 10.00 a unit, no tax; cost 0.80 with 10 % tax for the suppliers.
        table("prdprice", {row(pp::kWidth, {{pp::CODE, "0001"},
                                            {pp::FROMDATE, "19900101"},
                                            {pp::TAXPCT, "10.00"},
                                            {pp::COSTPRICE, "    0.80"},
                                            {pp::PRICE(1), "   10.00"}})});
        // These tables start empty, so a balance in a test comes from the records that test adds
        // and from nothing else.
        for (const char* t : {"invprod", "credit", "adjust", "cpayment", "payinv", "weekend", "supplier",
                              "purchase", "purcred", "spayment", "sadjust", "sinvoice"})
            table(t, {});
        customers({customer("0001", "A. BROWN")});
    }
    // The period decides how the customer is treated: "1" is matched by weeks, "4" by months once
    // UnpaidMonthly is set, and "7" and "9" are contract customers. The ageing buckets are left
    // blank, which lets a test tell a record that was not worked out from one that came to zero.
    static std::string customer(const char* code, const char* name, const char* period = "1",
                                const char* balance = "") {
        return row(cu::kWidth,
                   {{cu::CODE, code}, {cu::NAME, name}, {cu::INVPERIOD, period}, {cu::BALANCE, balance}});
    }
    void customers(const std::vector<std::string>& recs) { table("customer", recs); }
    // A line of qty units on day day of the week starting on week; tax schedule "N".
    static std::string sale(const char* cust, const char* week, int day, const char* qty,
                            const char* period = "1", const char* over = "") {
        // The period is stored on the line as well as on the customer, so a test with a contract
        // customer has to pass the same value to both. The over text carries the cartage rate of a
        // contract line and is blank for ordinary sales.
        std::string r = row(ip::kWidth, {{ip::CUSTCODE, cust},
                                         {ip::DATE, week},
                                         {ip::PRODCODE, "0001"},
                                         {ip::PRICESCHED, "1"},
                                         {ip::TAXONSCHED, "N"},
                                         {ip::INVOICE_CO, period},
                                         {ip::TRUCK, " 1"},
                                         {ip::PRICEOVER, over}});
        // Day 1 is the date passed as week itself, whatever weekday that is; day 2 is the date
        // after it.
        shared::PutField(r, ip::QTY(day), qty);
        return r;
    }
    // The payment number is the link to alloc(): the part of the amount that no allocation with
    // the same number covers counts as unallocated.
    static std::string pay(const char* cust, const char* date, const char* amount, const char* num) {
        return row(cp::kWidth,
                   {{cp::CUSTCODE, cust}, {cp::DATE, date}, {cp::PAYAMOUNT, amount}, {cp::PAYNUM, num}});
    }
    // The customer is fixed to 0001, so allocations can be tested for that customer alone. The
    // date names the period paid, not the day of payment; the cases pass the first day of a week,
    // its last day, or a day of the month.
    static std::string alloc(const char* num, const char* week, const char* amount) {
        return row(pi::kWidth, {{pi::CODE, "0001"}, {pi::DATE, week}, {pi::PAYNUM, num}, {pi::PAIDAMOUNT, amount}});
    }
    // Runs the form: pick selects the customer entry and segments, then "&Do It" answered Yes.
    // Returns the messages of the run.
    // oks: the messages after the question, each answered OK.
    std::vector<std::string> run(const std::function<void(keldra::Readjust&)>& pick,
                                 const std::function<void(keldra::Readjust&)>& after = {}, int oks = 1) {
        // The driver keeps the messages of the whole test, so the count before the run marks where
        // this run's own messages begin.
        const std::size_t first = d.messages().size();
        // The handler has to be registered before Show, because the modal form does not return
        // until the handler has closed it.
        d.onModal<keldra::Readjust>("Readjust", [&](keldra::Readjust& f) {
            pick(f);
            d.answer(forms::vbYes, "No Users Should be on System!\rContinue?");
            // The answers are queued before the click, since the message boxes come up while
            // Command1 is still working. A run that gives a refusal and then a closing message
            // needs oks = 2.
            for (int i = 0; i < oks; ++i) d.answer(forms::vbOK);
            d.click(f.Command1);
            // At this point the run is over but the form is still open, so after can look at its
            // controls.
            if (after) after(f);
            d.click(f.Command2);
        });
        keldra::Readjust f(st);
        f.Show(forms::vbModal);
        std::vector<std::string> out;
        for (std::size_t i = first; i < d.messages().size(); ++i) out.push_back(d.messages()[i].prompt);
        return out;
    }
    // One customer by its Combo1 entry.
    std::vector<std::string> runOne(int entry, int oks = 1) {
        // Entry 0 is "**** All Customers"; the customers follow from entry 1 in the order they
        // were filed.
        return run([&](keldra::Readjust& f) { d.select(f.Combo1, entry); }, {}, oks);
    }
    // The stored balance and the nine buckets of a customer, trimmed, joined by "|".
    std::string ageing(const char* code) {
        const std::string r = find("customer", code);
        std::string out = shared::Trim(shared::FieldAt(r, cu::BALANCE));
        // A blank bucket adds an empty string. "1.00|||||||||" is therefore a record the run did
        // not touch, while "0.00|0.00|..." is one that was worked out and came to nothing.
        for (int k = 1; k <= 9; ++k) out += "|" + shared::Trim(shared::FieldAt(r, cu::AGEDBAL(k)));
        return out;
    }
};

// Each case works out customer 0001 alone and compares all ten figures. In the first, 30.00 stands
// in bucket 3 and 10.00 in bucket 1; the unallocated 15.00 makes bucket 9 negative and is then
// taken from the nearest newer bucket that owes, leaving 15.00 in bucket 3 and bucket 1 whole.
TEST_F(ReadjustTest, BucketsFromTheTransactionsOfOneCustomer) {
    const struct {
        const char* what;
        // Start of the current week, which is bucket 1. With 20250324, bucket 2 is the week of
        // 17-03, bucket 4 that of 03-03 and bucket 9 everything up to 02-02. The case with
        // 20250331 moves each week one bucket on, so 24-02 falls in bucket 6 instead of 5.
        const char* week;
        // Decides where an allocation lands. 10.00 against 10-03 clears bucket 3 by weeks, but
        // bucket 4 by months, because 03-03 is the first week of March.
        bool monthly;
        // Where a month's payment exceeds its first week, the rest spills into the month's later
        // weeks. 50.00 for February clears the four weeks from 03-02 to 24-02, and the last 10.00
        // goes to the week of 27-01, not to 03-03. 55.00 for March clears all five weeks from
        // 03-03 to 31-03 and leaves 5.00 of the 10.00 of 24-02.
        std::vector<std::string> sales, payments, allocs, adjusts, credits;
        // The buckets add up to the balance. In the last case 20.00 sold plus a 2.50 adjustment
        // less a 10.00 credit is 12.50; the credit uses up the 2.50 in bucket 1 first and the
        // other 7.50 comes off bucket 4.
        const char* expected;  // balance|bucket 1..9
    } cases[] = {
        {"a payment without allocation lowers bucket 9, set off against the newer weeks",
         "20250324",
         false,
         {sale("0001", "20250310", 1, "  3"), sale("0001", "20250324", 1, "  1")},
         {pay("0001", "20250325", "   15.00", "0000001")},
         {},
         {},
         {},
         "25.00|10.00|0.00|15.00|0.00|0.00|0.00|0.00|0.00|0.00"},
        {"an allocation to a week after the current one stays in the remainder",
         "20250324",
         false,
         {sale("0001", "20250317", 1, "  2"), sale("0001", "20250224", 1, "  1")},
         {pay("0001", "20250325", "   10.00", "0000001")},
         {alloc("0000001", "20250407", "   10.00")},
         {},
         {},
         "20.00|0.00|20.00|0.00|0.00|0.00|0.00|0.00|0.00|0.00"},
        {"week matching: the week paid",
         "20250324",
         false,
         {sale("0001", "20250317", 1, "  1"), sale("0001", "20250310", 1, "  1"), sale("0001", "20250303", 1, "  1")},
         {pay("0001", "20250325", "   10.00", "0000001")},
         {alloc("0000001", "20250310", "   10.00")},
         {},
         {},
         "20.00|0.00|10.00|0.00|10.00|0.00|0.00|0.00|0.00|0.00"},
        {"month matching: the first week of the month paid",
         "20250324",
         true,
         {sale("0001", "20250317", 1, "  1"), sale("0001", "20250310", 1, "  1"), sale("0001", "20250303", 1, "  1")},
         {pay("0001", "20250325", "   10.00", "0000001")},
         {alloc("0000001", "20250310", "   10.00")},
         {},
         {},
         "20.00|0.00|10.00|10.00|0.00|0.00|0.00|0.00|0.00|0.00"},
        {"month matching: the spill passes over a fifth week of another month",
         "20250324",
         true,
         {sale("0001", "20250303", 1, "  1"), sale("0001", "20250224", 1, "  1"), sale("0001", "20250217", 1, "  1"),
          sale("0001", "20250210", 1, "  1"), sale("0001", "20250203", 1, "  1"), sale("0001", "20250127", 1, "  1")},
         {pay("0001", "20250325", "   50.00", "0000001")},
         {alloc("0000001", "20250201", "   50.00")},
         {},
         {},
         "10.00|0.00|0.00|0.00|10.00|0.00|0.00|0.00|0.00|0.00"},
        {"month matching: the spill takes a fifth week of the same month",
         "20250331",
         true,
         {sale("0001", "20250331", 1, "  1"), sale("0001", "20250324", 1, "  1"), sale("0001", "20250317", 1, "  1"),
          sale("0001", "20250310", 1, "  1"), sale("0001", "20250303", 1, "  1"), sale("0001", "20250224", 1, "  1")},
         {pay("0001", "20250401", "   55.00", "0000001")},
         {alloc("0000001", "20250301", "   55.00")},
         {},
         {},
         "5.00|0.00|0.00|0.00|0.00|0.00|5.00|0.00|0.00|0.00"},
        // Accounts with no sales line, paid as the payment screen and the runs pay them: the
        // payment leaves the week the amount was saved in, as the payment's save took it off.
        {"month matching: a fee of a month without sales paid by its month's record",
         "20250324",
         true,
         {sale("0001", "20250317", 1, "  1")},
         {pay("0001", "20250325", "    1.00", "0000001")},
         {alloc("0000001", "20250228", "    1.00")},
         {row(ad::kWidth, {{ad::CUSTCODE, "0001"}, {ad::DATE, "20250212"}, {ad::ADJTOTAL, "    1.00"}, {ad::ADJTYPE, "I"}})},
         {},
         "10.00|0.00|10.00|0.00|0.00|0.00|0.00|0.00|0.00|0.00"},
        {"week matching: an opening balance of a week without sales paid by its week's record",
         "20250324",
         false,
         {sale("0001", "20250317", 1, "  1")},
         {pay("0001", "20250325", "    5.00", "0000001")},
         {alloc("0000001", "20250309", "    5.00")},
         {row(ad::kWidth, {{ad::CUSTCODE, "0001"}, {ad::DATE, "20250305"}, {ad::ADJTOTAL, "    5.00"}, {ad::ADJTYPE, "O"}})},
         {},
         "10.00|0.00|10.00|0.00|0.00|0.00|0.00|0.00|0.00|0.00"},
        {"a credit balance ends wholly in bucket 1",
         "20250324",
         false,
         {sale("0001", "20250310", 1, "  1")},
         {pay("0001", "20250312", "   30.00", "0000001")},
         {alloc("0000001", "20250310", "   30.00")},
         {},
         {},
         "-20.00|-20.00|0.00|0.00|0.00|0.00|0.00|0.00|0.00|0.00"},
        {"a line straddling a window end counts only its days before it",
         "20250324",
         false,
         {[] {
             // Days from 16-03: the 16th in week 3, the 17th past its end.
             std::string s = sale("0001", "20250316", 1, "  1");
             // The 20.00 of the 17th shows neither in bucket 2 nor in the balance: the case
             // expects the 10.00 of the 16th alone.
             shared::PutField(s, ip::QTY(2), "  2");
             return s;
         }()},
         {},
         {},
         {},
         {},
         "10.00|0.00|0.00|10.00|0.00|0.00|0.00|0.00|0.00|0.00"},
        {"credits at their delivery's prices, adjustments at their dates, later dates in bucket 1",
         "20250324",
         false,
         {sale("0001", "20250303", 1, "  2")},
         {},
         {},
         {row(ad::kWidth, {{ad::CUSTCODE, "0001"}, {ad::DATE, "20250410"}, {ad::ADJTOTAL, "    2.50"}})},
         {row(cr::kWidth, {{cr::CODE, "0001"},
                           {cr::DATE, "20250318"},
                           {cr::PRODCODE, "0001"},
                           {cr::QTY, "  1"},
                           {cr::PRICESCHED, "1"},
                           {cr::TAXONSCHED, "N"},
                           {cr::DELIVDATE, "20250303"},
                           {cr::INVCON, "1"}})},
         "12.50|0.00|0.00|0.00|12.50|0.00|0.00|0.00|0.00|0.00"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Set anew for each case, because one of them runs with a later current week.
        week(c.week);
        shared::ConfigRecords cfg = onDisk();
        // The setting and the customer's period go together: a monthly case needs "1" here and
        // period "4" on the customer.
        cfg.Config3.SetUnpaidMonthly(c.monthly ? "1" : "0");
        toDisk(cfg);
        // The stored 999.99 matches no expected balance, so a run that kept or added to the old
        // value would fail.
        customers({customer("0001", "A. BROWN", c.monthly ? "4" : "1", "    999.99")});
        table("invprod", c.sales);
        table("cpayment", c.payments);
        table("payinv", c.allocs);
        table("adjust", c.adjusts);
        table("credit", c.credits);
        EXPECT_EQ(runOne(1).back(), "Operation(s) Completed Successfully!");
        EXPECT_EQ(ageing("0001"), c.expected);
    }
}

// The paid marks of each week's lines set from what payinv holds of it (10.00 a unit): a week
// marked paid in full before a delivery was added, a week an edit wrote unpaid though paid, a
// cash-daily customer's days and a month of a customer listed by months. A week marked paid in
// full without any payment was taken off the list by hand and stays so.
TEST_F(ReadjustTest, EachWeeksPaidMarksFromItsPayments) {
    // The marks are eight characters: the week's Paid mark, then the seven day flags, written in
    // one piece because they lie side by side. A shorter text would be read past its end.
    auto marked = [](std::string line, const char* marks) {
        shared::PutField(line, ip::PAID, std::string(marks, 1));
        shared::PutField(line, ip::DAYPAID(1).col, 7, std::string(marks + 1, 7));
        return line;
    };
    // Two deliveries of 10.00 on following days, so that a payment can cover one day and not the
    // other.
    auto twoDays = [&](const char* week, const char* marks) {
        std::string l = sale("0001", week, 1, "  1");
        shared::PutField(l, ip::QTY(2), "  1");
        return marked(l, marks);
    };
    // "1" stands for paid in full, "0" for part paid and blank for unpaid. Of 20.00 sold, 10.00
    // paid gives "0" throughout, 20.00 gives "1", and nothing paid gives blanks. By months, 10.00
    // against two March lines of 10.00 marks both "0", although it would cover one of them.
    const struct {
        const char* what;
        const char* period;
        const char* cash;
        std::vector<std::string> sales, allocs;
        // In the cash-daily case the 17th has 10.00 of 10.00 and gets "1", the 18th has 4.00 of
        // 10.00 and gets "0", and the week as a whole is part paid: "0", "1", "0", then five
        // blanks.
        std::vector<std::string> marks;  // Paid and the day flags of each line after
    } cases[] = {
        {"paid in full, then a delivery added", "1", " ",
         {marked(sale("0001", "20250317", 1, "  2"), "11111111")},
         {alloc("0000001", "20250323", "   10.00")},
         {"00000000"}},
        {"written unpaid though paid", "1", " ",
         {marked(sale("0001", "20250317", 1, "  2"), "        ")},
         {alloc("0000001", "20250323", "   20.00")},
         {"11111111"}},
        {"part paid, its payment taken back", "1", " ",
         {marked(sale("0001", "20250317", 1, "  2"), "00000000")},
         {},
         {"        "}},
        {"taken off the list by hand", "1", " ",
         {marked(sale("0001", "20250317", 1, "  2"), "11111111"),
          marked(sale("0001", "20250310", 1, "  1"), "        ")},
         {alloc("0000001", "20250316", "    4.00")},
         {"11111111", "00000000"}},
        {"cash daily: each day by its own payments", "1", "1",
         {twoDays("20250317", "011     ")},
         {alloc("0000001", "20250317", "   10.00"), alloc("0000001", "20250318", "    4.00")},
         {"010     "}},
        {"by months: the month's lines together", "4", " ",
         {marked(sale("0001", "20250303", 1, "  1"), "11111111"),
          marked(sale("0001", "20250310", 1, "  1"), "11111111")},
         {alloc("0000001", "20250331", "   10.00")},
         {"00000000", "00000000"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        shared::ConfigRecords cfg = onDisk();
        // On for all the cases, so it is the customer's period that separates them: those with
        // period "1" are still matched week by week.
        cfg.Config3.SetUnpaidMonthly("1");
        toDisk(cfg);
        std::string cust = customer("0001", "A. BROWN", c.period);
        shared::PutField(cust, cu::CASHDAILY, c.cash);
        customers({cust});
        table("invprod", c.sales);
        // The payment is made as large as its allocations together, so no unallocated remainder is
        // left over. A case without allocations gets a payment of 0.00.
        double paid = 0;
        for (const std::string& a : c.allocs) paid += shared::FieldVal(a, pi::PAIDAMOUNT.col);
        table("cpayment", {pay("0001", "20250325", shared::FormatMoney(paid, 8).c_str(), "0000001")});
        table("payinv", c.allocs);
        EXPECT_EQ(runOne(1).back(), "Operation(s) Completed Successfully!");
        std::vector<std::string> marks;
        for (const std::string& l : records("invprod"))
            marks.push_back(shared::FieldAt(l, ip::PAID) + shared::FieldAt(l, ip::DAYPAID(1).col, 7));
        EXPECT_EQ(marks, c.marks);
    }
}

TEST_F(ReadjustTest, AllCustomersFromBroughtForwardValuesTheContraAccountAndTheCheckList) {
    // One customer of each kind: 0001 with a usable closing, 0003 with one on the wrong day, 0002
    // and 0004 on contract, and 0009 as the contra account. The balance of 0003 is deliberately
    // padded differently, which shows in the check list below.
    customers({customer("0001", "A. BROWN", "1", "     10.00"), customer("0002", "HOSPITAL", "9"),
               customer("0003", "C. GREEN", "1", "  10.00"), customer("0004", "SCHOOL", "7", "      1.00"),
               customer("0009", "CONTRACTS", "1")});
    table("invprod",
          {sale("0001", "20250120", 1, "  5"), sale("0001", "20250310", 1, "  1"),
           sale("0003", "20250120", 1, "  1"), sale("0004", "20250310", 1, "  1", "7"),
           // 10 litres at 5 cents: 0.50 cartage and 0.05 tax; a blank index is contra account 1,
           // the second line is account 2's.
           sale("0002", "20250310", 1, " 10", "9", "*05 00"), sale("0002", "20250317", 1, " 10", "9", "*05200")});
    // 0001 closed at the end of 02-02 (the day before S(8)) with 30.00; 0003's closing is on
    // another day, so it is worked from its whole history.
    table("weekend", {row(we::kWidth, {{we::CUSTCODE, "0001"}, {we::WEDATE, "20250202"}, {we::BALANCEFWD, "   30.00"}}),
                      row(we::kWidth, {{we::CUSTCODE, "0003"}, {we::WEDATE, "20250126"}, {we::BALANCEFWD, "   70.00"}})});
    // Nothing is picked here; the run uses the state the form loads with, which the lambda checks
    // first.
    const auto messages = run([&](keldra::Readjust& f) {
        EXPECT_EQ(f.Combo1.Text(), "**** All Customers");
        EXPECT_EQ(f.Combo1.List(1), "0001 A. BROWN                 ");
        EXPECT_EQ(f.Check1.Value(), forms::vbChecked);
        EXPECT_FALSE(f.Check2.Enabled());
        EXPECT_TRUE(f.List1.Selected(0));
    });
    EXPECT_EQ(messages.back(), "Operation(s) Completed Successfully!");
    // 30.00 brought forward in bucket 9 plus the 10.00 of 10-03. The 50.00 sold on 20-01 lies
    // before the closing and is not counted again.
    EXPECT_EQ(ageing("0001"), "40.00|0.00|0.00|10.00|0.00|0.00|0.00|0.00|0.00|30.00");
    // The 70.00 of the closing on 26-01 is left out; the 10.00 sold on 20-01 is older than the
    // ninth week and falls in bucket 9.
    EXPECT_EQ(ageing("0003"), "10.00|0.00|0.00|0.00|0.00|0.00|0.00|0.00|0.00|10.00");
    // Just the line with the blank index counts: 0.50 and 0.05 tax, in the week of 10-03.
    EXPECT_EQ(ageing("0009"), "0.55|0.00|0.00|0.55|0.00|0.00|0.00|0.00|0.00|0.00");
    // The contract customers are passed over in the walk.
    EXPECT_EQ(ageing("0004"), "1.00|||||||||");
    // The old balance is printed as it was stored, not aligned again: the 10.00 of 0003 stands
    // three columns further left than that of 0001, and the blank balance of 0009 stays blank.
    const std::vector<std::string> lines = {
        kHeading,
        " 0001 A. BROWN                       10.00      40.00",
        " 0003 C. GREEN                    10.00         10.00",
        " 0009 CONTRACTS                                  0.55",
    };
    EXPECT_EQ(get(base_ / "data" / "check.lst"), lines[0] + "\r\n" + lines[1] + "\r\n" + lines[2] + "\r\n" + lines[3] + "\r\n");
    EXPECT_EQ(lines[1].size(), 53u);

    // Without brought-forward values 0001 is worked from its whole history; a second run with
    // nothing changed lists nothing. The list is shown again at the next load.
    table("weekend", {});
    run([&](keldra::Readjust& f) {
        std::vector<std::string> shown;
        for (int i = 0; i < f.List2.ListCount(); ++i) shown.push_back(f.List2.List(i));
        EXPECT_EQ(shown, lines);
        // Switches off the brought-forward values. The table is empty by now as well, so both ways
        // lead to the whole history: 50.00 from 20-01 plus 10.00 from 10-03.
        d.check(f.Check1, forms::vbUnchecked);
    });
    EXPECT_EQ(ageing("0001"), "60.00|0.00|0.00|10.00|0.00|0.00|0.00|0.00|0.00|50.00");
    run([&](keldra::Readjust&) {});
    EXPECT_EQ(ageing("0001"), "60.00|0.00|0.00|10.00|0.00|0.00|0.00|0.00|0.00|50.00");
    // The file is written anew by each of these runs, so with no differences just the heading
    // remains.
    EXPECT_EQ(get(base_ / "data" / "check.lst"), std::string(kHeading) + "\r\n");
}

// The entries follow the customers filed here: 2 is HOSPITAL, 3 is SCHOOL and 4 is CONTRACTS.
TEST_F(ReadjustTest, OneCustomerAloneByItsKind) {
    customers({customer("0001", "A. BROWN", "1"), customer("0002", "HOSPITAL", "9", "      5.00"),
               customer("0004", "SCHOOL", "7"), customer("0009", "CONTRACTS", "1")});
    table("invprod", {sale("0004", "20250310", 1, "  1", "7"), sale("0002", "20250310", 1, " 10", "9", "*05 00")});
    // A contract customer above "7" is refused; one of "7" is worked out alone; the contra
    // account by its contract lines.
    const auto refused = runOne(2, 2);
    // Index 0 is the question, so the refusal comes right after it, and one more message follows.
    // That is why its title is looked up second from the end.
    EXPECT_EQ(refused[1], "Contract Customers have no balance!");
    EXPECT_EQ(d.messages()[d.messages().size() - 2].title, "Readjust");
    EXPECT_EQ(ageing("0002"), "5.00|||||||||");
    runOne(3);
    EXPECT_EQ(ageing("0004"), "10.00|0.00|0.00|10.00|0.00|0.00|0.00|0.00|0.00|0.00");
    runOne(4);
    EXPECT_EQ(ageing("0009"), "0.55|0.00|0.00|0.55|0.00|0.00|0.00|0.00|0.00|0.00");
}

// Selecting an entry of List1 toggles it. The first segment is selected when the form loads, so
// this one select leaves none.
TEST_F(ReadjustTest, NoSegmentAsksAndShowsTheHeadingAlone) {
    putData("check.lst", "old list\r\n");
    const auto messages = run([&](keldra::Readjust& f) { d.select(f.List1, 0); },
                              [&](keldra::Readjust& f) {
                                  EXPECT_EQ(f.List2.ListCount(), 1);
                                  EXPECT_EQ(f.List2.List(0), kHeading);
                              });
    EXPECT_EQ(messages.front(), "No Users Should be on System!\rContinue?");
    EXPECT_EQ(messages.back(), "Operation(s) Completed Successfully!");
    // The heading is shown in List2 without being written: the list of the earlier run stays on
    // disk.
    EXPECT_EQ(get(base_ / "data" / "check.lst"), "old list\r\n");
}

TEST_F(ReadjustTest, SummaryDatesAreCheckedAndEnterMovesOn) {
    // Driven without run(), because the form is to be closed without pressing Command1.
    d.onModal<keldra::Readjust>("Readjust", [&](keldra::Readjust& f) {
        d.type(f.Text1[0], "1/3/2025");
        d.press(forms::vbKeyReturn);
        EXPECT_EQ(f.Text1[0].Text(), "01-03-2025");
        EXPECT_EQ(f.ActiveControl(), &f.Text1[1]);
        d.type(f.Text1[1], "31/2/2025");
        d.press(forms::vbKeyReturn);
        // There is no 31 February, so the field is emptied. Enter still moves on, and no message
        // is shown, as the last line of the test confirms.
        EXPECT_EQ(f.Text1[1].Text(), "");
        EXPECT_EQ(f.ActiveControl(), &f.Command1);
        d.click(f.Command2);
    });
    keldra::Readjust f(st);
    f.Show(forms::vbModal);
    EXPECT_TRUE(d.messages().empty());
}

TEST_F(ReadjustTest, SegmentsRunInTheirOrderAndExitStopsTheWalkAfterTheCurrentCustomer) {
    customers({customer("0001", "A. BROWN", "1", "     10.00"), customer("0003", "C. GREEN", "1", "     10.00")});
    table("supplier", {row(su::kWidth, {{su::CODE, "0100"}, {su::NAME, "MILK CO"}})});
    std::vector<std::string> walked;
    const auto messages = run([&](keldra::Readjust& f) {
        // Suppliers picked before the customers.
        d.select(f.List1, 2);
        // The two selects switch the first segment off and on again, so that customers are picked
        // after suppliers. The captions must still show the customers first.
        d.select(f.List1, 0);
        d.select(f.List1, 0);
        // The walk lets events through once for each record, after its name is put in Label3; the
        // third time is therefore the supplier.
        d.atDoEvents(1, [&] { walked.push_back(f.Label3.Caption()); });
        d.atDoEvents(2, [&] { walked.push_back(f.Label3.Caption()); });
        d.atDoEvents(3, [&] { walked.push_back(f.Label3.Caption()); });
    });
    EXPECT_EQ(walked, (std::vector<std::string>{"A. BROWN                 ", "C. GREEN                 ",
                                                "MILK CO                  "}));
    EXPECT_EQ(messages.back(), "Operation(s) Completed Successfully!");

    // Exit while the second customer comes up: the first is done, the rest is not, and the
    // supplier walk ends before its first supplier.
    table("supplier", {row(su::kWidth, {{su::CODE, "0100"}, {su::NAME, "MILK CO"}, {su::BALANCE, "      1.00"}})});
    // Filed again because the first run has already set these balances to 0.00. With 10.00 and
    // 1.00 stored, a record the stopped run did not reach can be told from one it did.
    customers({customer("0001", "A. BROWN", "1", "     10.00"), customer("0003", "C. GREEN", "1", "     10.00")});
    const auto stopped = run([&](keldra::Readjust& f) {
        d.select(f.List1, 2);
        // The second pass of events belongs to 0003. While the run is going, Command2 asks it to
        // stop instead of closing the form, so the form must still be visible; the click at the
        // end of run() then closes it.
        d.atDoEvents(2, [&] {
            d.click(f.Command2);
            EXPECT_TRUE(f.Visible());
        });
    });
    EXPECT_EQ(stopped.back(), "Operation stopped! The records done so far have been readjusted.");
    EXPECT_EQ(ageing("0001"), "0.00|0.00|0.00|0.00|0.00|0.00|0.00|0.00|0.00|0.00");
    EXPECT_EQ(shared::Trim(shared::FieldAt(find("customer", "0003"), cu::BALANCE)), "10.00");
    EXPECT_EQ(shared::Trim(shared::FieldAt(find("supplier", "0100"), su::BALANCE)), "1.00");
    // A stopped run still writes the check list, with the customers finished up to then.
    EXPECT_EQ(get(base_ / "data" / "check.lst"),
              std::string(kHeading) + "\r\n" + " 0001 A. BROWN                       10.00       0.00\r\n");
    // The busy count has to be back at zero after a stop too.
    EXPECT_EQ(st.Busy, 0);
}

TEST_F(ReadjustTest, AChosenCustomerNoLongerOnFileChangesNothing) {
    customers({customer("0001", "A. BROWN", "1", "     10.00")});
    const auto messages = run([&](keldra::Readjust& f) {
        d.select(f.Combo1, 1);
        // Another program takes the customer away while the form is open.
        st.core().RecStr = customer("0005", "A. BROWN", "1", "     10.00");
        // The record at position 1 now has another code under the same name, so the chosen entry
        // must be looked up by code, not by place or name. A failed assertion here leaves the
        // lambda, not the whole test.
        ASSERT_EQ(keldra::WriteRecord(st, 1, 1), 0);
    });
    EXPECT_EQ(messages.back(), "Customer not found!");
    EXPECT_EQ(ageing("0005"), "10.00|||||||||");
}

TEST_F(ReadjustTest, ABalanceTooWideForItsFieldLeavesTheRecordAsItWas) {
    // The second customer is there to show that the walk goes on after the one that was refused.
    customers({customer("0001", "A. BROWN", "1", "      1.00"), customer("0003", "C. GREEN", "1", "      1.00")});
    table("adjust", {row(ad::kWidth, {{ad::CUSTCODE, "0001"}, {ad::DATE, "20250325"}, {ad::ADJTOTAL, "99999.00"}}),
                     row(ad::kWidth, {{ad::CUSTCODE, "0001"}, {ad::DATE, "20250326"}, {ad::ADJTOTAL, "99999.00"}})});
    const auto messages = run([](keldra::Readjust&) {});
    // Both adjustments fall in the current week: 99999.00 twice is 199998.00.
    EXPECT_EQ(messages[1], "Amount too large for 0001: 199998.00");
    // The question and the refusal are all: no message of success follows.
    EXPECT_EQ(messages.size(), 2u);
    // Neither the balance nor a single bucket was written, so no half-updated record is left.
    EXPECT_EQ(ageing("0001"), "1.00|||||||||");
    EXPECT_EQ(ageing("0003"), "0.00|0.00|0.00|0.00|0.00|0.00|0.00|0.00|0.00|0.00");
}

TEST_F(ReadjustTest, SupplierBalancesAtCostWithTaxFromJuly2000) {
    shared::ConfigRecords c = onDisk();
    // With a tax number on file, purchases before July 2000 are taken without tax. Clearing it
    // further down brings tax onto the June purchase as well.
    c.Config1.SetSalesTaxNo("12345678");
    toDisk(c);
    // The 999.00 must be replaced by the figure worked out from the transactions, not added to.
    table("supplier", {row(su::kWidth, {{su::CODE, "0100"}, {su::NAME, "MILK CO"}, {su::BALANCE, "    999.00"}}),
                       row(su::kWidth, {{su::CODE, "0200"}, {su::NAME, "BREAD CO"}})});
    auto purchase = [](const char* code, const char* date, const char* qty) {
        return row(pu::kWidth, {{pu::CODE, code}, {pu::DATE, date}, {pu::PRODCODE, "0001"}, {pu::QTY, qty}});
    };
    // 10 at 0.80 without tax (June 2000), 10 with 10 % tax, 2.5 rounded to 2 and 3.5 to 4.
    table("purchase", {purchase("0100", "20000601", "   10"), purchase("0100", "20000701", "   10"),
                       purchase("0200", "20250301", "  2.5"), purchase("0200", "20250302", "  3.5")});
    // A return of 10 in July 2000 mirrors the purchase.
    table("purcred", {row(pc::kWidth, {{pc::CODE, "0100"}, {pc::DATE, "20000701"}, {pc::PRODCODE, "0001"}, {pc::QTY, "   10"}})});
    // Both amount fields are filled separately so that each choice can be tested: blank and 0.00
    // in the wider one fall back on 1.00 and 2.00, while its 3.00 wins over the 9.00 in the other.
    auto payment = [](const char* code, const char* amount8, const char* amount10) {
        return row(sp::kWidth, {{sp::CODE, code}, {sp::DATE, "20250301"}, {sp::PAYAMOUNT, amount8}, {sp::PAYAMT10, amount10}});
    };
    // The 10-character amount counts unless it is blank or 0.00.
    table("spayment", {payment("0100", "    1.00", ""), payment("0100", "    2.00", "      0.00"),
                       payment("0200", "    9.00", "      3.00")});
    // The first select switches the customer segment off, the second switches the suppliers on, so
    // this run touches supplier balances alone.
    run([&](keldra::Readjust& f) {
        d.select(f.List1, 0);
        d.select(f.List1, 2);
    });
    // 0100: 8.00 + 8.80 - 8.80 - 1.00 - 2.00; 0200: 6 x 0.88 - 3.00.
    EXPECT_EQ(shared::Trim(shared::FieldAt(find("supplier", "0100"), su::BALANCE)), "5.00");
    // Halves go to the even number, 2.5 to 2 and 3.5 to 4, which makes 6 units: 5.28 less 3.00.
    EXPECT_EQ(shared::Trim(shared::FieldAt(find("supplier", "0200"), su::BALANCE)), "2.28");
    // Without a tax number purchases carry tax from the start.
    c.Config1.SetSalesTaxNo("        ");
    toDisk(c);
    run([&](keldra::Readjust& f) {
        d.select(f.List1, 0);
        d.select(f.List1, 2);
    });
    // The June purchase now costs 8.80 instead of 8.00, so the balance rises by 0.80 from 5.00.
    EXPECT_EQ(shared::Trim(shared::FieldAt(find("supplier", "0100"), su::BALANCE)), "5.80");
}

}  // namespace
