// The lines of one docket copy without the form: sales lines of the day and round, standing
// orders by fortnight week, temporary period, stop and holiday, preliminary sales, credits with
// their heading and reasons, the totals with and without unit prices, and the group pass with
// linked kilogram and gram products.
#include <gtest/gtest.h>

#include <sstream>

#include "TruckFixture.h"
#include "shared/records/DateEntry.h"
#include "shared/records/Tables.h"
#include "shared/reports/ReportFile.h"
#include "shared/text/DateHelpers.h"
#include "vezo/core/State.h"
#include "vezo/deliveries/DelivDkt.h"
#include "vezo/deliveries/Docket.h"

namespace {

using namespace trucks;
using vezo::DocketCopy;
using vezo::DocketOptions;
namespace dkt = vezo::dkt;

// Group codes decide the order in the group pass, which is why each test product gets one here.
std::string Grouped(const std::string& code, const std::string& desc, const std::string& group) {
    std::string r = Product(code, desc, "5");
    shared::PutField(r, 6, 4, group);
    return r;
}

// A standing order of 0001: standard quantity std every day, a temporary quantity tmp from..to.
std::string Order(const std::string& prod, int std, const std::string& week = " ",
                  const std::string& off = " ", int tmp = 0, const std::string& from = "",
                  const std::string& to = "", const std::string& holidayMark = " ") {
    namespace co = shared::schema::corder;
    // Quantities take 3 characters, so std and tmp must stay below 1000. With tmp 0 the temporary
    // quantities are left blank, not written as zeros. Blank week and off give an order for both
    // weeks with no stop.
    std::string r(co::kWidth, ' ');
    shared::PutField(r, co::CUSTCODE, "0001");
    shared::PutField(r, co::PRODCODE, prod);
    for (int d = 1; d <= 7; ++d) {
        shared::PutField(r, co::STDQTY(d), shared::IntPadLeft(std::to_string(std), 3));
        if (tmp) shared::PutField(r, co::TEMPQTY(d), shared::IntPadLeft(std::to_string(tmp), 3));
    }
    shared::PutField(r, co::ORDEROFF, off);
    shared::PutField(r, co::TEMPFROM, from);
    shared::PutField(r, co::TEMPTO, to);
    shared::PutField(r, co::WEEKCODE, week);
    shared::PutField(r, co::HOLIDAYMK, holidayMark);
    return r;
}

// All credits are for customer 0001 on 9 September; only product, quantity, type and truck vary.
// The type decides whether a reason line follows the product line.
std::string Credit(const std::string& prod, int qty, const std::string& type,
                   const std::string& truck = " 1") {
    namespace cr = shared::schema::credit;
    std::string r(cr::kWidth, ' ');
    shared::PutField(r, cr::CODE, "0001");
    shared::PutField(r, cr::DATE, "20240909");
    shared::PutField(r, cr::PRODCODE, prod);
    shared::PutField(r, cr::QTY, shared::IntPadLeft(std::to_string(qty), 3));
    shared::PutField(r, cr::PRICESCHED, "1");
    shared::PutField(r, cr::TAXONSCHED, "1");
    shared::PutField(r, cr::TRUCK, truck);
    shared::PutField(r, cr::CREDITTYPE, type);
    return r;
}

// The record is put together by position, so round must be two characters and prod four, or the
// fields behind them shift.
std::string Prelim(const std::string& round, const std::string& prod, int qty) {
    return " 000120240909" + round + "    " + prod + shared::IntPadLeft(std::to_string(qty), 3) +
           "  ";
}

class DocketCopyTest : public trucks::Folder {
  protected:
    void SetUp() override {
        trucks::Folder::SetUp();
        Table("customer", {Customer("0001", "CORNER STORE")});
        Table("product",
              {Grouped("0100", "FULL CREAM 2L", "DAIR"), Grouped("0200", "LOW FAT 1L", "DAIR"),
               Grouped("0500", "WHITE BREAD", "BRED"), Grouped("0700", "CHEDDAR KG", "CHSE"),
               Grouped("0701", "CHEDDAR G", "CHSE")});
        std::vector<std::string> prices;
        for (const char* p : {"0100", "0200", "0500", "0700", "0701"}) {
            // Each product ends up at 2.00 with 10% tax, as PRICE(1) is written over the price
            // given to Price. The totals in the tests below rest on these two figures.
            std::string r = Price(p, "20240101", "1.00");
            shared::PutField(r, shared::schema::prdprice::PRICE(1), shared::FormatDec4("2.00", 8));
            shared::PutField(r, shared::schema::prdprice::TAXPCT, "10.00");
            prices.push_back(r);
        }
        Table("prdprice", prices);
        // Monday 9 September, day 4: round 1 sells 0200 and 0500, round 2 sells 0100; 0100 on
        // round 1 has nothing that day.
        auto sale = [](const std::string& prod, const std::string& truck, int qty) {
            // The record belongs to the week beginning Friday 6 September and holds its quantity
            // under a day number, so day 4 is Monday the 9th.
            std::string r = Sale("0001", "20240906", prod, truck, 4, qty);
            shared::PutField(r, 43, 2, "11");
            return r;
        };
        Table("invprod", {sale("0500", " 1", 2), sale("0200", " 1", 4), sale("0100", " 2", 3),
                          Sale("0001", "20240906", "0100", " 1", 3, 9)});
        for (const char* t : {"corder", "prelim", "credit", "discount", "cmessage", "custdet",
                              "creditor", "pbarcode"})
            Table(t);
        shared::Core& c = core();
        shared::OpenTable(c, "customer", 1, "CODE", 1);
        s().PeriodFrom = "20240909";
        // The week and day kept in core follow from this call, so a test that changes PeriodFrom
        // has to call it again.
        shared::SetWeekOf(c, s().PeriodFrom);
        o.Round = " 1";
        o.Date = "09-09-2024";
        o.Lines = "30";
        d.Cust = Customer("0001", "CORNER STORE");
        d.Round = " 1";
    }
    // Opens each table in the slot where the docket code looks for it, so the numbers must match
    // that code. Customer is not among them: slot 1 is kept open by SetUp and by Copy.
    void OpenSlots() {
        shared::Core& c = core();
        shared::OpenTable(c, "product", 2, "CODE", 10);
        shared::OpenTable(c, "prdprice", 3, "CODE", 11);
        shared::OpenTable(c, "invprod", 4, "CCODE", 12);
        shared::OpenTable(c, "discount", 5, "CUST", 15);
        shared::OpenTable(c, "corder", 7, "CODE", 14);
        shared::OpenTable(c, "credit", 8, "CUST", 18);
        shared::OpenTable(c, "prelim", 13, "CODE", 24);
        shared::OpenTable(c, "cmessage", 14, "CODE", 25);
        shared::OpenTable(c, "creditor", 16, "CODE", 27);
        shared::OpenTable(c, "pbarcode", 19, "PRODCODE", 30);
        shared::OpenTable(c, "custdet", 21, "CODE", 31);
    }
    // Works on a copy of o, so options switched on for one case do not stay on for the next.
    DocketOptions With(std::initializer_list<int> on) const {
        DocketOptions r = o;
        for (int i : on) r.Check[static_cast<std::size_t>(i)] = 1;
        return r;
    }
    // The copy written: each product line as its description, the credits and reason lines
    // whole; the head as "head".
    std::vector<std::string> Copy(const DocketOptions& opt, DocketCopy& copy) {
        // Tests write new tables between copies, so the tables are opened for each copy and closed
        // again after it.
        OpenSlots();
        // The form is never shown; it is made only for its List3, which DocketCopyLines takes as
        // its list.
        vezo::DelivDkt form(s());
        vezo::DocketValues v;
        v.DocketLines = 30;
        shared::ReportEnv env = s().MakeReportEnv();
        EXPECT_EQ(shared::OpenReportFile(env, 43), 0);
        vezo::DocketCopyLines(s(), opt, v, form.List3, copy);
        // Closed before the file is read below, so that all printed lines are in it.
        core().Files.close(1);
        vezo::CloseTables(s());
        // CloseTables has closed customer as well, and OpenSlots does not open it, so it is opened
        // again here for the next copy.
        shared::OpenTable(core(), "customer", 1, "CODE", 1);
        std::vector<std::string> out;
        std::istringstream in(Get("report43AB.fil"));
        const char* descs[] = {"FULL CREAM 2L", "LOW FAT 1L", "WHITE BREAD", "CHEDDAR KG",
                               "CHEDDAR G"};
        for (std::string l; std::getline(in, l);) {
            // getline stops at the line feed and leaves the carriage return, which would spoil the
            // comparison of whole lines.
            if (!l.empty() && l.back() == '\r') l.pop_back();
            if (l.rfind("# 1 Delivery Docket", 0) == 0) out.push_back("head");
            if (l.rfind("# 5", 0) == 0 || l.rfind("#10", 0) == 0) out.push_back(l);
            // Looking for the description padded to 25 finds only lines that carry the full field;
            // the 14 characters behind it hold the quantity.
            for (const char* desc : descs)
                if (l.find(shared::PadRight(desc, 25)) != std::string::npos) {
                    // A pair line shows its quantity as kilograms.
                    std::string q = shared::Trim(l.substr(l.find(desc) + 25, 14));
                    out.push_back(std::string(desc) + " " + q);
                }
        }
        return out;
    }
    // A fresh copy of d each time.
    std::vector<std::string> Copy(const DocketOptions& opt) {
        // DocketCopyLines changes the totals and HeadPrinted in the copy it is given, so d itself
        // is left untouched for further calls.
        DocketCopy copy = d;
        return Copy(opt, copy);
    }

    DocketOptions o;
    DocketCopy d;
};

using Lines = std::vector<std::string>;

TEST_F(DocketCopyTest, SalesLinesOfTheDayAndRound) {
    // Lines come by product code, although 0500 was written first. The 9 of 0100 on day 3 must not
    // appear; the 3 is from round 2 and goes when RoundSales is on.
    EXPECT_EQ(Copy(o), (Lines{"head", "FULL CREAM 2L 3", "LOW FAT 1L 4", "WHITE BREAD 2"}));
    EXPECT_EQ(Copy(With({dkt::RoundSales})), (Lines{"head", "LOW FAT 1L 4", "WHITE BREAD 2"}));
    // A customer with nothing that day gets no docket at all.
    DocketCopy none;
    none.Cust = Customer("0002", "HILL CAFE");
    EXPECT_EQ(Copy(o, none), Lines{});
    // The head is printed with the first line, not ahead of it, so a customer without lines leaves
    // the file without one.
    EXPECT_FALSE(none.HeadPrinted);
}

TEST_F(DocketCopyTest, CreditsWithTheirHeadingAndReasons) {
    // The last credit is of truck 2 and drops out through RoundSales. Types "0" and blank get no
    // reason line, while "8" gets one with no text after it.
    Table("credit", {Credit("0100", 1, "0"), Credit("0200", 1, "1"), Credit("0500", 1, "2"),
                     Credit("0700", 1, "8"), Credit("0701", 1, " "), Credit("0100", 5, "2", " 2")});
    const DocketOptions opt = With({dkt::Credits, dkt::ShowReason, dkt::RoundSales});
    EXPECT_EQ(Copy(opt),
              (Lines{"head", "LOW FAT 1L 4", "WHITE BREAD 2", "# 5Credits", "FULL CREAM 2L 1",
                     "LOW FAT 1L 1", "#10Reason: Damaged", "WHITE BREAD 1",
                     "#10Reason: Out of Date Z11", "CHEDDAR KG 1", "#10Reason: ", "CHEDDAR G 1"}));
    // Standing orders take no credits.
    DocketCopy orders = d;
    // The credits are still in the table, but corder is empty, so with an order week there is no
    // line and no head either.
    orders.OrderWeek = 1;
    EXPECT_EQ(Copy(opt, orders), Lines{});
}

// Both ways of keeping the totals give the same docket total; a credit of one sale's value
// brings it to 0.
TEST_F(DocketCopyTest, TotalsWithAndWithoutUnitPrices) {
    // The credit takes back the whole 0500 sale: 2 x 2.00 with 10% tax is 4.40. What is left is
    // 0200, 4 x 2.00 + 0.80 = 8.80.
    Table("credit", {Credit("0500", 2, "0")});
    for (auto opt : {With({dkt::IncludePrices, dkt::RoundSales, dkt::Credits}),
                     With({dkt::IncludePrices, dkt::RoundSales, dkt::Credits, dkt::UnitPrice})}) {
        DocketCopy copy = d;
        Copy(opt, copy);
        // 0200 x4 and 0500 x2 at 2.00 and 10% tax, less 0500 x2.
        EXPECT_NEAR(copy.tot + copy.ttx - copy.tdis, 8.80, 0.001);
        // Sales is negative here: it holds the credit's 4.40 and not the two sales lines.
        EXPECT_NEAR(copy.Sales, -4.40, 0.001);
    }
}

// Standing orders: week codes, the temporary period (its quantity, the old holiday mark, the
// stop "X"), the stop "1" ending the customer's orders and the customer's holiday.
TEST_F(DocketCopyTest, StandingOrdersByWeekPeriodAndHoliday) {
    // One order for each rule: week 1 only, week 2 only, both weeks, a temporary quantity of 9,
    // and the same period with the holiday mark "1", which stops the order while the period lasts.
    Table("corder", {Order("0100", 1, "1"), Order("0200", 2, "2"), Order("0500", 3, " "),
                     Order("0700", 4, " ", " ", 9, "20240901", "20240915"),
                     Order("0701", 5, " ", " ", 9, "20240901", "20240915", "1")});
    auto run = [&](int week, const std::string& ymd) {
        // o.Date stays at 9 September in every run; the day comes from PeriodFrom and the week set
        // from it, so both change together.
        s().PeriodFrom = ymd;
        shared::SetWeekOf(core(), ymd);
        DocketCopy copy = d;
        copy.OrderWeek = week;
        // The holiday takes in its last day: the 10th gives nothing and the 11th gives orders
        // again.
        copy.Holiday = {true, "20240903", "20240910"};
        return Copy(With({dkt::RoundSales}), copy);
    };
    EXPECT_EQ(run(1, "20240911"),
              (Lines{"head", "FULL CREAM 2L 1", "WHITE BREAD 3", "CHEDDAR KG 9"}));
    // 16 September is the first day after the temporary period, so 0700 falls back from 9 to its
    // standard 4 and the marked 0701 is delivered with 5. Week 2 swaps 0100 for 0200.
    EXPECT_EQ(run(2, "20240916"),
              (Lines{"head", "LOW FAT 1L 2", "WHITE BREAD 3", "CHEDDAR KG 4", "CHEDDAR G 5"}));
    EXPECT_EQ(run(1, "20240910"), Lines{});  // the holiday's last day
    // "X" stops just this order within its period, and 0200 still prints. The "1" further down has
    // no period at all, and no order is printed.
    Table("corder", {Order("0100", 1, " ", "X", 0, "20240901", "20240915"), Order("0200", 2)});
    EXPECT_EQ(run(1, "20240911"), (Lines{"head", "LOW FAT 1L 2"}));
    Table("corder", {Order("0100", 1, " ", "1"), Order("0200", 2, " ", "1")});
    EXPECT_EQ(run(1, "20240911"), Lines{});
}

TEST_F(DocketCopyTest, PreliminarySalesOfTheDay) {
    Table("prelim", {Prelim(" 1", "0200", 3), Prelim(" 2", "0100", 6), Prelim(" 1", "0500", 0)});
    // OrderWeek chooses the source of the lines: 5 takes preliminary sales, 1 and 2 standing
    // orders, and the unset value used above the sales lines. It is set in d, so both copies below
    // have it.
    d.OrderWeek = 5;
    // The lines come by round here, so 0200 of round 1 stands before 0100 of round 2. The record
    // with quantity 0 gives no line.
    EXPECT_EQ(Copy(o), (Lines{"head", "LOW FAT 1L 3", "FULL CREAM 2L 6"}));
    EXPECT_EQ(Copy(With({dkt::RoundSales})), (Lines{"head", "LOW FAT 1L 3"}));
}

// The group pass: groups in order (BRED before DAIR), standing orders by quantity then code, and
// kilogram and gram pairs with LinkedProducts.
TEST_F(DocketCopyTest, GroupOrderAndLinkedPairs) {
    const DocketOptions grouped = With({dkt::GroupOrder, dkt::RoundSales});
    EXPECT_EQ(Copy(grouped), (Lines{"head", "WHITE BREAD 2", "LOW FAT 1L 4"}));
    d.OrderWeek = 1;
    Table("corder", {Order("0100", 7), Order("0200", 3), Order("0500", 1)});
    // Group comes before quantity: 0500 leads because of BRED, then within DAIR the 3 of 0200
    // comes before the 7 of 0100, against the order of their codes.
    EXPECT_EQ(Copy(grouped), (Lines{"head", "WHITE BREAD 1", "LOW FAT 1L 3", "FULL CREAM 2L 7"}));

    // A link record: "#G" on prod names its gram product in other, "#K" names its kilogram
    // product. A pair needs both records, one pointing each way.
    auto mark = [](const std::string& prod, const std::string& m, const std::string& other) {
        return " " + prod + m + " " + other + std::string(10, ' ');
    };
    // Pairing turns grams into kilograms on the line of the kilogram product: 2 + 250 / 1000 =
    // 2.25. It depends on the "#G" product coming first in the list, so with the marks swapped
    // both print alone. Once 0701 is used up, another product pointing to it prints its own
    // quantity.
    struct Case {
        const char* name;
        std::vector<std::string> orders, links;
        std::string linked;
        Lines lines;
    } cases[] = {
        {"G before K paired",
         {Order("0700", 2), Order("0701", 250)},
         {mark("0700", "#G", "0701"), mark("0701", "#K", "0700")},
         "1",
         {"head", "CHEDDAR KG 2.25"}},
        {"LinkedProducts off",
         {Order("0700", 2), Order("0701", 250)},
         {mark("0700", "#G", "0701"), mark("0701", "#K", "0700")},
         "0",
         {"head", "CHEDDAR KG 2", "CHEDDAR G 250"}},
        {"K before G not paired",
         {Order("0700", 2), Order("0701", 250)},
         {mark("0701", "#G", "0700"), mark("0700", "#K", "0701")},
         "1",
         {"head", "CHEDDAR KG 2", "CHEDDAR G 250"}},
        {"a second K unpaired",
         {Order("0700", 2), Order("0701", 250), Order("0100", 100)},
         {mark("0700", "#G", "0701"), mark("0701", "#K", "0700"), mark("0100", "#K", "0701")},
         "1",
         {"head", "CHEDDAR KG 2.25", "FULL CREAM 2L 100"}},
        {"an empty list", {}, {mark("0700", "#G", "0701")}, "1", {}},
    };
    for (const Case& c : cases) {
        Table("corder", c.orders);
        Table("pbarcode", c.links);
        // The setting outlasts a case, so every case sets it, "0" as well as "1".
        s().cfg.Config3.SetLinkedProducts(c.linked);
        DocketCopy copy = d;
        EXPECT_EQ(Copy(grouped, copy), c.lines) << c.name;
    }
}

// "Incorporate Discount " takes each sale's discount into its amount: the discount total stays
// 0 and the docket total is the same either way; a credit keeps its own discount.
TEST_F(DocketCopyTest, IncorporateDiscountInTheTotals) {
    // 0200 x4 at 2.00 with 10 % off, 0500 x2 at 2.00, 10 % tax; a credit of 0200 x1 at 10 % off.
    std::string discounted = Sale("0001", "20240906", "0200", " 1", 4, 4);
    shared::PutField(discounted, 43, 2, "11");
    // 10% off 4 x 2.00 is 0.80, so this sale is worth 7.20 before tax; the bread adds 4.00 without
    // a discount.
    shared::PutField(discounted, shared::schema::invprod::LINEDISC, "10.0");
    shared::PutField(discounted, shared::schema::invprod::PRICEOVER, "D10.00");
    std::string bread = Sale("0001", "20240906", "0500", " 1", 4, 2);
    shared::PutField(bread, 43, 2, "11");
    Table("invprod", {discounted, bread});
    std::string credit = Credit("0200", 1, "0");
    // The credit is worth 2.00 less 0.20, which is 1.80, or 1.98 with tax.
    shared::PutField(credit, shared::schema::credit::LINEDISC, "10.0");
    shared::PutField(credit, shared::schema::credit::PRICEOVER, "D10.00");
    Table("credit", {credit});
    // tot and tdis are compared only for the cases with UnitPrice. The zeros in the other two fill
    // the fields and are not expected results.
    struct Case {
        std::initializer_list<int> on;
        double tot, tdis;
    } cases[] = {
        {{dkt::UnitPrice}, 12.0 - 2.0, 0.8 - 0.2},
        {{dkt::UnitPrice, dkt::IncDiscount}, 11.2 - 2.0, -0.2},
        {{}, 0, 0},
        {{dkt::IncDiscount}, 0, 0},
    };
    for (const Case& c : cases) {
        DocketOptions opt = With({dkt::IncludePrices, dkt::RoundSales, dkt::Credits});
        for (int i : c.on) opt.Check[static_cast<std::size_t>(i)] = 1;
        DocketCopy copy = d;
        Copy(opt, copy);
        // (7.20 + 4.00) with 10 % tax, less 1.80 with its tax.
        EXPECT_NEAR(copy.tot + copy.ttx - copy.tdis, 12.32 - 1.98, 0.001);
        if (opt.On(dkt::UnitPrice)) {
            EXPECT_NEAR(copy.tot, c.tot, 0.001);
            // With IncDiscount the sale's 0.80 is already out of tot, so only the credit's -0.20
            // remains here.
            EXPECT_NEAR(copy.tdis, c.tdis, 0.001);
        }
    }
}

}  // namespace
