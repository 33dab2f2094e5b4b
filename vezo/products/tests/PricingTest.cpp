// The main program's pricing on fixture tables: the price in force on a day, the stored terms of
// a line, the discount lookup level by level, the amounts of a quantity, the contract rate and
// cartage charge, the charged-back week value, and the customer and line totals shown on the
// sales, credits and payments forms.
#include "PricingFixture.h"
#include "platform/forms/Controls.h"
#include "platform/forms/Form.h"
#include "shared/records/RateFiles.h"
#include "vezo/products/Pricing.h"

namespace {

// Runs the pricing functions over small product, price, discount and levy tables and compares what
// they leave in the shared state. Inputs and results travel through the same places: a record goes
// into core().RecStr, the week into TransWeek, schedules and a fixed price into Pricing, and a
// call may overwrite them. The tests therefore set these values again before a call, in a fixed
// order: options first, then the customer or line terms, then the lookup or calculation. The last
// tests use FuncCode to choose which loaded form receives the customer's details or the line
// totals.
class Pricing : public PricingFixture {
  protected:
    // The base set-up must run first: Table and RateFile work through the state it creates, and
    // state_ is null until then.
    void SetUp() override {
        PricingFixture::SetUp();
        // The last field holds the flags. The tests below rely on "4" making 0001 leviable and on
        // "2" excluding 0003 from percentage discounts. 0060 is there as the next code after 0050,
        // which is not on file.
        Table("product", vezo::kProductSlot, "CODE", 2,
              {Product("0001", "0100", "2.00", "4"), Product("0002", "0100", "1.00", "0"),
               Product("0003", "0200", "2.00", "2"), Product("0004", "0400", "2.00", "0"),
               Product("0060", "0300", "1.00", "0")});
        // The two records of 0001 differ only in schedule 1 (1.00 from March, 1.10 from June), so
        // that price tells which record was used. The cost sits in the eight columns just before
        // schedule 1 and serves as schedule 0.
        Table("prdprice", vezo::kPriceSlot, "CODE", 3,
              {Price("0001", "20240301", "10.00", "  0.8000", {"  1.0000", "  1.2000", "  0.9000"}),
               Price("0001", "20240601", "10.00", "  0.8000", {"  1.1000", "  1.2000", "  0.9000"}),
               Price("0002", "19990101", "10.00", "  0.5000", {"  1.0000"})});
        // No last day is given, so RateFile leaves it blank and the rate stays open-ended. For
        // 0001 with its 2 litres the levy is 11 x 2 / 100 = 0.22 a unit.
        RateFile("levyval.dat", shared::kLevyFileNo, {{"11", "20240101"}});
    }
    shared::PricingValues& p() { return s().Pricing; }
};

// GetPrice takes the schedules and any fixed price from Pricing and puts its two results back
// there: UnitPrice for the price schedule, UnitPrice2 for the tax schedule.
TEST_F(Pricing, PriceInForceOnTheDay) {
    struct Case {
        const char* what;
        const char* prod;
        const char* day;
        int lvl, lvl2;
        double special;
        double price, price2;
    };
    // In code and date order the entry just before 0002 / 19981231 is the June record of 0001, so
    // the product code has to be compared as well as the date. Tax schedule -2 means exempt and
    // gives a second price of 0; schedule 3 gives 0.90. Without a price record a fixed price still
    // sets UnitPrice, but UnitPrice2 stays 0.
    const Case cases[] = {
        {"the day before the June record: March prices", "0001", "20240531", 1, 1, 0, 1.0, 1.0},
        {"a record dated on the day applies", "0001", "20240601", 1, 1, 0, 1.1, 1.1},
        {"no record on or before the day", "0001", "20240229", 1, 1, 0, 0, 0},
        {"the record before belongs to another product", "0002", "19981231", 1, 1, 0, 0, 0},
        {"tax exempt", "0001", "20240531", 1, -2, 0, 1.0, 0},
        {"another tax schedule", "0001", "20240531", 1, 3, 0, 1.0, 0.9},
        {"a fixed price is the tax schedule's price too", "0001", "20240531", 1, 1, 1.10, 1.10,
         1.10},
        {"a fixed price without a record", "0001", "20240229", 1, 3, 1.10, 1.10, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // All three inputs are set for each case; a fixed price of 1.10 left from one case would
        // otherwise become the price of the next.
        p().PriceLvl = c.lvl;
        p().PriceLvl2 = c.lvl2;
        p().SpecialPrice = c.special;
        vezo::GetPrice(s(), c.prod, c.day, vezo::kPriceSlot);
        EXPECT_DOUBLE_EQ(p().UnitPrice, c.price);
        EXPECT_DOUBLE_EQ(p().UnitPrice2, c.price2);
    }
}

// Answers are first collected without a memo and then asked for again within a PriceMemoRun. They
// must be identical, including the side effects on RecStr and RetCode that callers can see.
TEST_F(Pricing, ARunReadsEachProductAndDayOnceAndTheNextRunReadsAgain) {
    s().cfg.Config2.SetLevyOn("1");
    p().PriceLvl = p().PriceLvl2 = 1;
    struct Got {
        double price;
        int levyFlag, levyRate;
        double litres, levyLitres;
        std::string recStr;
        int retCode;
        // Compares the doubles exactly, without a tolerance: a remembered answer has to be the
        // same value as the one read from the tables.
        bool operator==(const Got&) const = default;
    };
    // LevyLitres is zeroed before the call, so a value found afterwards was set for this product
    // and is not left over from the one before.
    const auto price = [&](const char* prod, const char* day) {
        p().LevyLitres = 0;
        vezo::GetPrice(s(), prod, day, vezo::kPriceSlot);
        return Got{p().UnitPrice, p().LevyFlag, p().LevyRate, p().ProdLitres, p().LevyLitres,
                   core().RecStr, core().RetCode};
    };
    // Both sides of the June record, a day with no record yet, a record before of another
    // product, a product not on file, the leviable product again after one without levy.
    const std::pair<const char*, const char*> asked[] = {
        {"0001", "20240531"}, {"0001", "20240601"}, {"0001", "20240229"}, {"0002", "19981231"},
        {"0009", "20240601"}, {"0002", "20240601"}, {"0001", "20240531"}};
    std::vector<Got> read;
    for (const auto& [prod, day] : asked) read.push_back(price(prod, day));
    EXPECT_DOUBLE_EQ(read[0].price, 1.0);
    EXPECT_DOUBLE_EQ(read[1].price, 1.1);
    {
        // The run lasts as long as this block. Its destructor ends the memo, which the check for a
        // null PriceMemo after the block confirms.
        const shared::PriceMemoRun run(s().PriceMemo);
        for (int pass = 0; pass < 2; ++pass)
            for (std::size_t i = 0; i < std::size(asked); ++i) {
                SCOPED_TRACE(std::string(asked[i].first) + " " + asked[i].second);
                EXPECT_EQ(price(asked[i].first, asked[i].second), read[i]);
            }
        // Seven questions were asked in each of two passes, but 0001 / 20240531 occurs twice in
        // the list, which leaves six different pairs. The count includes pairs that found no
        // price, such as 0009, so those answers are remembered too.
        EXPECT_EQ(s().PriceMemo->Size(), 6u);
    }
    EXPECT_EQ(s().PriceMemo, nullptr);
    // Another PC's price from 15 May: the next run reads it.
    core().RecStr = Price("0001", "20240515", "10.00", "  0.8000", {"  1.0500"});
    // Record number 0 appends, as in the fixture's Table. WriteRecord takes the record from
    // RecStr, so RecStr must be filled immediately before.
    ASSERT_EQ(shared::WriteRecord(core(), vezo::kPriceSlot, 0), 0);
    const shared::PriceMemoRun next(s().PriceMemo);
    // 31 May now falls under the new record of 15 May (1.05), while 14 May still falls under the
    // March record (1.00). A memo kept from the earlier run would have answered 1.00 for 31 May.
    EXPECT_DOUBLE_EQ(price("0001", "20240531").price, 1.05);
    EXPECT_DOUBLE_EQ(price("0001", "20240514").price, 1.0);
}

// The order of the two calls matters: the July call replaces the -1 in PriceLvl2 with 0, so the
// June day has to be asked first. From 1 July 2000 the second price is then that of schedule 0,
// the cost of 0.50.
TEST_F(Pricing, NoTaxUpTo30June2000WhileTheTaxScheduleIsMinusOne) {
    p().PriceLvl = 0;
    p().PriceLvl2 = -1;
    vezo::GetPrice(s(), "0002", "20000630", vezo::kPriceSlot);
    EXPECT_EQ(p().PriceLvl2, -1);
    EXPECT_DOUBLE_EQ(p().UnitPrice2, 0);
    vezo::GetPrice(s(), "0002", "20000701", vezo::kPriceSlot);
    EXPECT_EQ(p().PriceLvl2, 0);
    EXPECT_DOUBLE_EQ(p().UnitPrice2, 0.5);
    // GetPrice leaves columns 14 to 26 of the price record in RecStr: five characters of tax
    // percentage, then eight of cost. CalcSaleLine takes the cost from this text.
    EXPECT_EQ(core().RecStr, "10.00  0.5000");
}

// The second call repeats the same product and day with the option off, so the flag and the rate
// left by the first call must be cleared and not merely left unset.
TEST_F(Pricing, LevyOnlyWithTheOptionOn) {
    p().PriceLvl = p().PriceLvl2 = 1;
    s().cfg.Config2.SetLevyOn("1");
    vezo::GetPrice(s(), "0001", "20240531", vezo::kPriceSlot);
    EXPECT_EQ(p().LevyFlag, 1);
    EXPECT_EQ(p().LevyRate, 11);
    EXPECT_DOUBLE_EQ(p().LevyLitres, 2);
    s().cfg.Config2.SetLevyOn("0");
    vezo::GetPrice(s(), "0001", "20240531", vezo::kPriceSlot);
    EXPECT_EQ(p().LevyFlag, 0);
    EXPECT_EQ(p().LevyRate, 0);
}

TEST_F(Pricing, StoredTerms) {
    // Builds a stored sales line of 68 characters: discount at 39, price schedule at 43, tax
    // schedule at 44, invoice period at 46 and the six-character override at 63.
    auto sales = [](const char* disc, const char* sched, const char* tax, const char* period,
                    const char* over) {
        return Rec(68, {{39, disc}, {43, sched}, {44, tax}, {46, period}, {63, over}});
    };
    // kind tells LoadPricing which column layout to read: 1 for a sales line, 2 for a credit line,
    // 3 for a customer record.
    struct Case {
        const char* what;
        std::string rec;
        int kind;
        const char* sched0;
        int lvl, lvl2;
        double disc, litre, special, shared;
    };
    // The first character of the override decides its meaning: D gives a percentage, * a contract
    // discount, otherwise it is a price. In "*12350" the 12 before the 3 and the hundredths 50
    // after it make 12.5; the customer's 08 and 25 make 8.25 in the same way. Period 9 together
    // with the option puts both schedules at 0 whatever the record says, so 2 and 3 become 0 and
    // 0. Tax schedule N is stored as -2.
    const Case cases[] = {
        {"percentage after D", sales(" 5.0", "1", "1", "1", "D12.25"), 1, "0", 1, 1, 12.25, 0, 0,
         0},
        {"a fixed price clears the discount", sales(" 5.0", "1", "1", "1", "  1.35"), 1, "0", 1, 1,
         0, 0, 1.35, 0},
        {"0.03 is no fixed price", sales(" 5.0", "1", "1", "1", "  0.03"), 1, "0", 1, 1, 5, 0, 0,
         0},
        {"contract cents with hundredths", sales("", "2", "N", "9", "*12350"), 1, "0", 2, -2, 0, 0,
         0, 12.5},
        {"contract line at schedule 0", sales("", "2", "3", "9", "*12350"), 1, "1", 0, 0, 0, 0, 0,
         12.5},
        {"credit line with a litre discount",
         Rec(44, {{21, "LD07"}, {25, "4"}, {26, "5"}, {35, "1"}}), 2, "0", 4, 5, 0, 7, 0, 0},
        {"contract customer at schedule 0",
         Rec(444, {{271, "2"}, {272, "2"}, {274, "9"}, {357, "08"}, {361, "25"}}), 3, "1", 0, 0, 0,
         0, 9.99, 8.25},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        s().cfg.Config3.SetContractSched0(c.sched0);
        p().SpecialPrice = 9.99;  // a customer record leaves it as it was
        // Must follow the option and the preset price: the option changes the schedules of
        // contract records, and the preset 9.99 shows which kinds write SpecialPrice. Sales and
        // credit lines replace it, with 0 if they have no fixed price.
        vezo::LoadPricing(s(), c.rec, c.kind);
        EXPECT_EQ(p().PriceLvl, c.lvl);
        EXPECT_EQ(p().PriceLvl2, c.lvl2);
        EXPECT_DOUBLE_EQ(p().DiscRate, c.disc);
        EXPECT_DOUBLE_EQ(p().LitreDisc, c.litre);
        EXPECT_DOUBLE_EQ(p().SpecialPrice, c.special);
        EXPECT_DOUBLE_EQ(p().SharedDisc, c.shared);
    }
}

// Only the first day of the week is compared with the line's dates. The week of 2 June is out
// although the line starts on its Wednesday; the week of 9 June is in although the line ends on
// its Tuesday.
TEST_F(Pricing, DiscountCountsForWholeWeeksFromTheirFirstDay) {
    // Weeks beginning on Sunday; a line from Wednesday 5 to Tuesday 11 June 2024.
    const std::string line = Rec(42, {{21, "20240605"}, {29, "20240611"}});
    // The last day stays blank. Such a line counts as out of date even in the week of 9 June,
    // where the closed line applies.
    const std::string open = Rec(42, {{21, "20240605"}});
    struct Case {
        const std::string* rec;
        const char* week;
        bool out;
    };
    const Case cases[] = {{&line, "20240602", true},
                          {&line, "20240609", false},
                          {&line, "20240616", true},
                          {&open, "20240609", true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.week);
        // DiscOutOfDate has no arguments for the line or the week; it takes them from RecStr and
        // TransWeek, so both are set before the call.
        core().RecStr = *c.rec;
        core().TransWeek = c.week;
        EXPECT_EQ(vezo::DiscOutOfDate(s()), c.out);
    }
}

// A discount line: live, customer, product, group, schedule, percentage, dates, fixed price.
std::string Disc(const char* cust, const char* prod, const char* group, const char* sched,
                 const char* pct, const char* fixed = "", const char* from = "20240101",
                 const char* to = "20241231") {
    // Zeros widen a line's reach: customer 0000 is for all customers, product 0000 for a whole
    // group, and product and group 0000 together for whatever the customer buys. The default dates
    // cover 2024, the year of the week used in most cases. A percentage of the form LD05 is a
    // discount in cents per litre.
    return PricingFixture::Rec(42, {{2, "1"},
                                    {3, cust},
                                    {7, prod},
                                    {11, group},
                                    {15, sched},
                                    {16, pct},
                                    {21, from},
                                    {29, to},
                                    {37, fixed}});
}

// The search goes from the narrow line to the wide one: the customer's product line, then the
// group line, then the customer-wide line. Lines for all customers count only for a customer on
// promotion, before or after the own lines as PromoFirst says.
TEST_F(Pricing, DiscountLookup) {
    // Most customers have a single line, so a case can fail for one reason only. 0001 and 0002
    // have both a product and a group line; that of 0002 for the product ended in 2023, which
    // makes the search go on to the 5 % of the group.
    Table("discount", vezo::kDiscountSlot, "CUST", 5,
          {Disc("0001", "0001", "0100", "1", " 10.00"), Disc("0001", "0000", "0100", "1", "  5.00"),
           Disc("0002", "0001", "0100", "1", " 10.00", "", "20230101", "20231231"),
           Disc("0002", "0000", "0100", "1", "  5.00"), Disc("0004", "0000", "0000", "5", "  3.00"),
           Disc("0000", "0001", "0100", "1", "  7.00"),
           Disc("0005", "0001", "0100", "1", "  4.00", "0.03"),
           Disc("0006", "0001", "0100", "3", "12.25", "1.20"),
           Disc("0007", "0001", "0100", "3", "", "", "20000101", "20001231"),
           Disc("0008", "0000", "0000", "1", "  5.00"),
           Disc("0009", "0003", "0200", "1", "  5.00", "1.20"),
           Disc("0010", "0000", "0000", "1", "  6.00"), Disc("0011", "0001", "0100", "2", "  8.00"),
           Disc("0012", "0000", "0300", "4", "", "1.20"), Disc("0013", "0001", "0100", "1", "LD05"),
           Disc("0014", "0000", "0000", "1", "  2.00", "", "20240101", ""),
           Disc("0015", "0000", "0100", "4", "  2.50")});
    // cust is a whole customer record, not a code, because schedules, period, promotion and
    // suspension all come from it. lvl and lvl2 are the schedules expected after the lookup, which
    // may replace those of the customer.
    struct Case {
        const char* what;
        std::string cust;
        const char* prod;
        const char* week;
        const char* promoFirst;
        const char* suspendOpt;
        const char* sched0;
        int lvl, lvl2;
        double disc, litre, special;
    };
    const char* w = "20240812";
    // Product and group lines can impose their schedule: 0015 goes from 1 to 4 for price and tax.
    // The customer-wide line of 0004 carries schedule 5, yet the schedules stay at 1, and a fixed
    // price (0006) leaves them alone too. For 0011, schedule 0 of a contract customer wins over
    // the line's 2, but the 8 % remains. Exclusion of a product removes the percentage and not a
    // fixed price, as 0008 and 0009 show.
    const Case cases[] = {
        {"product line before group line", Customer("0001", "1", "1"), "0001", w, "0", "0", "0", 1,
         1, 10, 0, 0},
        {"product line out of date: group line", Customer("0002", "1", "1"), "0001", w, "0", "0",
         "0", 1, 1, 5, 0, 0},
        {"no promotion: no line for all customers", Customer("0003", "1", "1"), "0001", w, "0", "0",
         "0", 1, 1, 0, 0, 0},
        {"on promotion: own customer-wide line first", Customer("0004", "1", "1", "1", "1"), "0001",
         w, "0", "0", "0", 1, 1, 3, 0, 0},
        {"on promotion, promotions first", Customer("0004", "1", "1", "1", "1"), "0001", w, "1",
         "0", "0", 1, 1, 7, 0, 0},
        {"on promotion, own lines first, none of its own", Customer("0003", "1", "1", "1", "1"),
         "0001", w, "0", "0", "0", 1, 1, 7, 0, 0},
        {"fixed price 0.03 is none: its percentage", Customer("0005", "1", "1"), "0001", w, "0",
         "0", "0", 1, 1, 4, 0, 0},
        {"fixed price 1.20: no percentage, no schedule", Customer("0006", "1", "1"), "0001", w, "0",
         "0", "0", 1, 1, 0, 0, 1.20},
        {"own product line's schedule, week of 1 July 2000: price only", Customer("0007", "1", "1"),
         "0001", "20000701", "0", "0", "0", 3, 1, 0, 0, 0},
        {"own product line's schedule, week of 2 July 2000: price and tax",
         Customer("0007", "1", "1"), "0001", "20000702", "0", "0", "0", 3, 3, 0, 0, 0},
        {"own group line imposes its schedule", Customer("0015", "1", "1"), "0001", w, "0", "0",
         "0", 4, 4, 2.5, 0, 0},
        {"excluded product: no percentage", Customer("0008", "1", "1"), "0003", w, "0", "0", "0", 1,
         1, 0, 0, 0},
        {"excluded product, customer ignores the exclusion",
         Customer("0008", "1", "1", "1", "0", "2"), "0003", w, "0", "0", "0", 1, 1, 5, 0, 0},
        {"excluded product keeps its fixed price", Customer("0009", "1", "1"), "0003", w, "0", "0",
         "0", 1, 1, 0, 0, 1.20},
        {"discount suspended", Customer("0010", "1", "1", "1", "0", "0", "S"), "0001", w, "0", "1",
         "0", 1, 1, 0, 0, 0},
        {"suspension mark without the option", Customer("0010", "1", "1", "1", "0", "0", "S"),
         "0001", w, "0", "0", "0", 1, 1, 6, 0, 0},
        {"contract customer at schedule 0 keeps the discount", Customer("0011", "1", "1", "9"),
         "0001", w, "0", "0", "1", 0, 0, 8, 0, 0},
        {"litre discount", Customer("0013", "1", "1"), "0001", w, "0", "0", "0", 1, 1, 0, 5, 0},
        {"a line without an end date is never in date", Customer("0014", "1", "1"), "0001", w, "0",
         "0", "0", 1, 1, 0, 0, 0},
        // Product 0050 is not on file; 0060 (group 0300) follows it in code order.
        {"a product not on file takes no neighbour's group line", Customer("0012", "1", "1"),
         "0050", w, "0", "0", "0", 1, 1, 0, 0, 0},
        {"the neighbour itself gets its group line", Customer("0012", "1", "1"), "0060", w, "0",
         "0", "0", 1, 1, 0, 0, 1.20},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        s().cfg.Config3.SetPromoFirst(c.promoFirst);
        s().cfg.Config3.SetSuspendDiscount(c.suspendOpt);
        s().cfg.Config3.SetContractSched0(c.sched0);
        core().RecStr = c.cust;
        // Resets the terms to those of the customer before the lookup changes them, so nothing
        // carries over from the previous case. It reads the contract option, which is why the
        // options are set first.
        vezo::LoadCustomer(s());
        core().TransWeek = c.week;
        vezo::GetDiscount(s(), c.prod);
        EXPECT_EQ(p().PriceLvl, c.lvl);
        EXPECT_EQ(p().PriceLvl2, c.lvl2);
        EXPECT_DOUBLE_EQ(p().DiscRate, c.disc);
        EXPECT_DOUBLE_EQ(p().LitreDisc, c.litre);
        EXPECT_DOUBLE_EQ(p().SpecialPrice, c.special);
    }
    // While the orders list runs the discounts are read on slot 25 (empty here).
    core().RecStr = Customer("0001", "1", "1");
    vezo::LoadCustomer(s());
    // With ReportNo 0 this customer, product and week gave 10 %. The 0 expected here therefore
    // shows that the lookup went to the other slot.
    core().ReportNo = 42;
    vezo::GetDiscount(s(), "0001");
    EXPECT_DOUBLE_EQ(p().DiscRate, 0);
    // Back to the normal slot, or the lookup below would also read slot 25.
    core().ReportNo = 0;

    // The product asked for and not on file leaves a blank product record.
    core().RecStr = Customer("0012", "1", "1");
    vezo::LoadCustomer(s());
    vezo::GetDiscount(s(), "0050");
    // A blank record of full width keeps later reads by column valid and makes them find spaces,
    // not the data of 0060, the next product in the index.
    EXPECT_EQ(s().ProdRec, std::string(85, ' '));
    EXPECT_EQ(core().RecStr, std::string(50, ' '));
}

// The result is four fields of eight characters: amount, discount, tax and cost. The unrounded
// levy, the litres and the split stay in Pricing.
TEST_F(Pricing, SaleLineAmounts) {
    struct Case {
        const char* what;
        double price, price2, disc, litreDisc, litres, tax;
        int levyRate;
        double levyLitres;
        const char* levySep;
        long qty;
        std::string expect;
        double levyAmt, lineLitres;
        std::array<double, 5> split;
    };
    // First case: 10 x 1.234 = 12.34, less 10 % (1.23), leaves 11.11 to tax, so 1.11. The tax
    // schedule's price caps that base: at 1.00 it is 10.00 and the tax 1.00. Five cents on 2
    // litres for 10 units is 1.00, and the percentage is not added to it. Levy 11 x 2 x 10 / 100 =
    // 2.20 raises amount and cost but not the tax. Kept apart, 1.004 and 0.004 round to 1.00 and
    // 0.00; summed first, 1.008 becomes 1.01.
    const Case cases[] = {
        {"10 at 1.234, 10 %, tax on the same price",
         1.234,
         1.234,
         10,
         0,
         0,
         0.1,
         0,
         0,
         "0",
         10,
         "   12.34    1.23    1.11    8.00",
         0,
         0,
         {0, 12.34, 1.23, 0, 0}},
        {"tax schedule at 1.00",
         1.234,
         1.00,
         10,
         0,
         0,
         0.1,
         0,
         0,
         "0",
         10,
         "   12.34    1.23    1.00    8.00",
         0,
         0,
         {0, 12.34, 1.23, 0, 0}},
        {"litre discount whatever the percentage",
         1.00,
         1.00,
         10,
         5,
         2,
         0.1,
         0,
         0,
         "0",
         10,
         "   10.00    1.00    0.90    8.00",
         0,
         0,
         {0, 10, 1, 0, 0}},
        {"levy in amount and cost only",
         1.00,
         1.00,
         0,
         0,
         2,
         0.1,
         11,
         2,
         "0",
         10,
         "   12.20    0.00    1.00   10.20",
         2.2,
         20,
         {0, 10, 0, 0, 0}},
        {"levy apart: each rounded first",
         1.004,
         0,
         0,
         0,
         1,
         0,
         1,
         0.4,
         "1",
         1,
         "    1.00    0.00    0.00    0.80",
         0,
         0.4,
         {0, 0, 0, 1.0, 0}},
        {"levy not apart: the sum rounded",
         1.004,
         0,
         0,
         0,
         1,
         0,
         1,
         0.4,
         "0",
         1,
         "    1.01    0.00    0.00    0.80",
         0.004,
         0.4,
         {0, 0, 0, 1.004, 0}},
        {"quantity 0",
         1.234,
         1.234,
         10,
         0,
         0,
         0.1,
         11,
         2,
         "0",
         0,
         "    0.00    0.00    0.00    0.00",
         0,
         0,
         {0, 0, 0, 0, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        s().cfg.Config3.SetLevySeparate(c.levySep);
        p().UnitPrice = c.price;
        p().UnitPrice2 = c.price2;
        p().DiscRate = c.disc;
        p().LitreDisc = c.litreDisc;
        p().ProdLitres = c.litres;
        p().TaxRate = c.tax;
        p().LevyRate = c.levyRate;
        p().LevyLitres = c.levyLitres;
        // Stands where GetPrice would leave it: the cost is read from here, 10 x 0.80 = 8.00. The
        // tax comes from TaxRate, a fraction, so the 10.00 in this text does not tax the cases
        // with rate 0.
        core().RecStr = "10.00  0.8000";
        EXPECT_EQ(vezo::CalcSaleLine(s(), c.qty), c.expect);
        EXPECT_NEAR(p().LevyAmt, c.levyAmt, 1e-9);
        EXPECT_NEAR(p().LineLitres, c.lineLitres, 1e-9);
        // The split is counted from 1, hence the leading 0 in the expected arrays. A taxed amount
        // and its discount go to 1 and 2; an amount without tax goes to 3.
        for (int k = 1; k <= 4; ++k) EXPECT_NEAR(p().SaleSplit[k], c.split[k], 1e-9) << k;
    }
}

TEST_F(Pricing, UnitPriceWithTaxAndLevy) {
    s().cfg.Config2.SetLevyOn("1");
    s().PeriodTo = "20240531";
    p().PriceLvl = 1;
    p().PriceLvl2 = 3;  // not the cap of the tax here
    // Takes no day: the price is looked up for PeriodTo, here still under the March record with
    // 1.00.
    vezo::GetUnitPrice(s(), "0001", vezo::kPriceSlot);
    // ProdRec holds the finished price as text after this call, not a product record. Capped by
    // schedule 3 (0.90) the tax would be 0.09; the 0.10 expected is on the full price.
    EXPECT_DOUBLE_EQ(shared::NumVal(s().ProdRec), 1.0 + 0.1 + 0.22);
}

}  // namespace

namespace {

// Stand-ins with the controls of the daily sales, credits and payments forms that the pricing
// fills.
struct SalesForm : forms::Form {
    explicit SalesForm(forms::Runtime& rt) : Form(rt, "Sales") {}
    forms::TextBox Scust{this, "Scust"};
    forms::ListBox Slist{this, "Slist"};
    // Indexes 0 to 3 receive amount, discount, tax and nett, in that order.
    forms::ControlArray<forms::Label> lblSum{this, "lblSum", 4};
};
struct CreditsForm : forms::Form {
    explicit CreditsForm(forms::Runtime& rt) : Form(rt, "Credits") {}
    forms::ListBox List1{this, "List1"};
    // Labels 7 to 10 receive the same four totals as the sales form's array.
    forms::Label Label7{this, "Label7"}, Label8{this, "Label8"}, Label9{this, "Label9"},
        Label10{this, "Label10"};
};
struct PaymentsForm : forms::Form {
    explicit PaymentsForm(forms::Runtime& rt) : Form(rt, "Payments") {}
    forms::ControlArray<forms::TextBox> TxtPinfo{this, "TxtPinfo", 5};
    forms::ComboBox Combo2{this, "Combo2"};
};

using CustomerOnForms = Pricing;

TEST_F(CustomerOnForms, LoadCustomerFillsTheFormOfTheFunction) {
    // An empty record: a blank customer of the table's width, levels 0.
    p().PriceLvl = p().PriceLvl2 = 4;
    core().RecStr = "   ";
    vezo::LoadCustomer(s());
    EXPECT_EQ(s().CustRec, std::string(444, ' '));
    EXPECT_EQ(p().PriceLvl, 0);
    EXPECT_EQ(p().PriceLvl2, 0);

    // Forms not loaded: only the terms.
    std::string cust = Customer("0042", "2", "N");
    // These fields adjoin: 276 + 15 = 291 and 291 + 15 = 306. A longer value would run into the
    // next one.
    shared::PutField(cust, 275, 1, "D");
    shared::PutField(cust, 276, 15, "WESTPAC");
    shared::PutField(cust, 291, 15, "DEMOTOWN");
    shared::PutField(cust, 306, 17, "J. CITIZEN");
    core().FuncCode = 12;
    core().RecStr = cust;
    // Function 12 belongs to the sales form, which does not exist yet. The call must still store
    // the record and the terms.
    vezo::LoadCustomer(s());
    EXPECT_EQ(s().CustRec, cust);
    EXPECT_EQ(p().PriceLvl, 2);
    EXPECT_EQ(p().PriceLvl2, -2);

    SalesForm sales(rt_);
    sales.Load();
    core().RecStr = cust;
    vezo::LoadCustomer(s());
    EXPECT_EQ(sales.Scust.Text(), "0042");

    PaymentsForm pay(rt_);
    // The order of the items fixes the indexes expected below: Direct is 2 and BPay is 4.
    for (const char* m : {"Cash", "Cheque", "Direct", "Visa", "BPay"}) pay.Combo2.AddItem(m);
    pay.Load();
    core().FuncCode = 15;
    // The unknown method X comes last on purpose of the check: the list then still stands at 4
    // from B, and has to be set back to -1.
    const std::pair<const char*, int> methods[] = {{"D", 2}, {"B", 4}, {"X", -1}};
    for (const auto& [m, index] : methods) {
        SCOPED_TRACE(m);
        shared::PutField(cust, 275, 1, m);
        core().RecStr = cust;
        vezo::LoadCustomer(s());
        EXPECT_EQ(pay.TxtPinfo[2].Text(), "WESTPAC");
        EXPECT_EQ(pay.TxtPinfo[3].Text(), "DEMOTOWN");
        EXPECT_EQ(pay.TxtPinfo[4].Text(), "J. CITIZEN");
        EXPECT_EQ(pay.Combo2.ListIndex(), index);
    }
}

TEST_F(CustomerOnForms, LineTotalsOfTheSalesAndCreditsLists) {
    // A list line with its amount at 46, and its discount and tax at the form's columns.
    auto line = [](int discCol, int taxCol, const char* amt, const char* disc, const char* tax) {
        // Columns differ by form: discount and tax stand at 55 and 64 on the sales list but at 54
        // and 62 on the credits list, so the totals depend on reading the layout that goes with
        // FuncCode.
        return Rec(72, {{46, amt}, {discCol, disc}, {taxCol, tax}});
    };
    core().FuncCode = 12;
    vezo::ShowLineTotals(s());  // no form loaded: nothing

    SalesForm sales(rt_);
    sales.Load();
    // An empty list gives totals of 0.00, not blank captions.
    vezo::ShowLineTotals(s());
    EXPECT_EQ(sales.lblSum[0].Caption(), "Amount       0.00");
    EXPECT_EQ(sales.lblSum[3].Caption(), "Nett         0.00");
    sales.Slist.AddItem(line(55, 64, "   12.34", "    1.23", "    1.11"));
    sales.Slist.AddItem(line(55, 64, "    5.00", "    0.00", "    0.50"));
    // Totals are added up afresh from the list text: 12.34 + 5.00 = 17.34, and nett is amount less
    // discount plus tax, 17.34 - 1.23 + 1.61 = 17.72.
    vezo::ShowLineTotals(s());
    EXPECT_EQ(sales.lblSum[0].Caption(), "Amount      17.34");
    EXPECT_EQ(sales.lblSum[1].Caption(), "Discount     1.23");
    EXPECT_EQ(sales.lblSum[2].Caption(), "Tax          1.61");
    EXPECT_EQ(sales.lblSum[3].Caption(), "Nett        17.72");

    CreditsForm credits(rt_);
    credits.Load();
    credits.List1.AddItem(line(54, 62, "   -3.00", "   -0.30", "   -0.27"));
    // Both forms are loaded now, so FuncCode alone decides which is filled. Signs carry through:
    // -3.00 + 0.30 - 0.27 = -2.97.
    core().FuncCode = 14;
    vezo::ShowLineTotals(s());
    EXPECT_EQ(credits.Label7.Caption(), "Amount      -3.00");
    EXPECT_EQ(credits.Label8.Caption(), "Discount    -0.30");
    EXPECT_EQ(credits.Label9.Caption(), "Tax         -0.27");
    EXPECT_EQ(credits.Label10.Caption(), "Nett        -2.97");
    EXPECT_EQ(sales.lblSum[0].Caption(), "Amount      17.34");  // the other form is left alone
}

}  // namespace
