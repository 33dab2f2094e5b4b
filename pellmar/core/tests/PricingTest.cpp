// Pricing a sale line in the auxiliary program: the price in force, the discount lookup of the
// two forms that carry one, the contract cents and the four amounts of a line.
#include <gtest/gtest.h>

#include <filesystem>

#include "SlotFixture.h"
#include "pellmar/core/Pricing.h"
#include "pellmar/core/State.h"

namespace {

using fixture::Rec;

// The functions under test share one pricing state. LoadPricing fills it from a record,
// GetDiscount and GetPrice adjust it, and the expectations read it back through p(). What one call
// leaves there is input to the next, so the order of calls in a test matters.
class PricingTest : public fixture::Slots {
  protected:
    shared::PricingValues& p() { return s().Pricing; }
    // Keeps the raw record in CustRec as well as parsing it into the pricing values, so both agree
    // on the customer. The tests call it before a price or discount lookup, because the customer's
    // schedules decide which price column is read.
    void LoadCustomer(const std::string& rec) {
        s().CustRec = rec;
        pellmar::LoadPricing(s(), rec, pellmar::kCustomerRec);
    }
};

TEST_F(PricingTest, PriceInForceAndItsScheduleColumns) {
    // Product 0002 gets no price row, while its successor 0003 has one. A search for 0002 that
    // simply took the next row found would return 0.90 instead of nothing.
    Open("product", 2, "CODE", 2,
         {Product("0001", "0100", "2.00"), Product("0002", "0100", "1.00"),
          Product("0003", "0100", "1.00")});
    // After the date come the tax rate, the cost price and the schedule columns. The July row
    // fills nine columns, so schedule 1 gives 2.00, schedule 2 gives 2.20 and schedule 9 gives
    // 2.90.
    Open("prdprice", 23, "CODE", 23,
         {Price("0001", "20240701", "10.00", "    1.50",
                {"    2.00", "    2.20", "    2.30", "    2.40", "    2.50", "    2.60", "    2.70",
                 "    2.80", "    2.90"}),
          Price("0001", "20240901", "10.00", "    1.60", {"    2.50"}),
          Price("0003", "20240101", "10.00", "    0.50", {"    0.90"})});
    // The first schedule selects UnitPrice and the second, for tax, selects UnitPrice2. The last
    // field is the text left in RecStr: tax rate then cost price, 13 characters, blank when no
    // price is in force.
    struct Case {
        const char* what;
        const char* sched;
        const char* tax;
        const char* prod;
        const char* date;
        double special;
        int lvl2;
        double unit, unit2, taxRate;
        const char* recStr;
    };
    // The price in force is the latest one dated on or before the sale. 20240815 therefore takes
    // the row of 20240701, and 20240901 already takes the second row with 2.50. With tax schedule
    // 2 the same date gives 2.00 for the sale and 2.20 for tax; with "N" the level becomes -2 and
    // the tax price 0.
    const Case cases[] = {
        {"before the first price", "1", "1", "0001", "20240630", 0, 1, 0, 0, 0, "             "},
        {"on the price date", "1", "1", "0001", "20240701", 0, 1, 2.00, 2.00, 0.10,
         "10.00    1.50"},
        {"between two price dates: the earlier", "1", "1", "0001", "20240815", 0, 1, 2.00, 2.00,
         0.10, "10.00    1.50"},
        {"on the second price date", "1", "1", "0001", "20240901", 0, 1, 2.50, 2.50, 0.10,
         "10.00    1.60"},
        {"after the last price date", "1", "1", "0001", "20241001", 0, 1, 2.50, 2.50, 0.10,
         "10.00    1.60"},
        {"no price of its own: not the next product's", "1", "1", "0002", "20240815", 0, 1, 0, 0, 0,
         "             "},
        {"schedule 0 reads the cost price", "0", "0", "0001", "20240815", 0, 0, 1.50, 1.50, 0.10,
         "10.00    1.50"},
        {"schedule 9 reads columns 91-98", "9", "9", "0001", "20240815", 0, 9, 2.90, 2.90, 0.10,
         "10.00    1.50"},
        {"tax on another schedule", "1", "2", "0001", "20240815", 0, 2, 2.00, 2.20, 0.10,
         "10.00    1.50"},
        {"TaxOnSched N: no tax price", "1", "N", "0001", "20240815", 0, -2, 2.00, 0, 0.10,
         "10.00    1.50"},
        {"fixed price 0.04, equal schedules", "1", "1", "0001", "20240815", 0.04, 1, 0.04, 0.04,
         0.10, "10.00    1.50"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        LoadCustomer(Customer("0001", c.sched, c.tax));
        // Set by hand because no discount lookup runs in this test. In the last case 0.04 replaces
        // the column's 2.00 in both prices, while the tax rate still comes from the price row.
        p().SpecialPrice = c.special;
        // 23 is the slot on which prdprice was opened above.
        pellmar::GetPrice(s(), c.prod, c.date, 23);
        EXPECT_EQ(p().PriceLvl2, c.lvl2);
        EXPECT_DOUBLE_EQ(p().UnitPrice, c.unit);
        EXPECT_DOUBLE_EQ(p().UnitPrice2, c.unit2);
        EXPECT_DOUBLE_EQ(p().TaxRate, c.taxRate);
        EXPECT_EQ(core().RecStr, c.recStr);
    }
}

TEST_F(PricingTest, GetPrice2ReadsTheProductOnSlot3) {
    // Two product tables, so each slot's litres tell which one was read.
    Table("product", {Product("0001", "0100", "2.00")});
    // The copies must be made before the table is written again with 3.00 litres. Files are taken
    // by stem whatever their extension, so an index beside the data goes along. The copies have
    // the stem "product2", so they are not copied again if the iteration meets them.
    for (const auto& e : std::filesystem::directory_iterator(dir()))
        if (e.path().stem() == "product")
            std::filesystem::copy_file(e.path(),
                                       dir() + "product2" + e.path().extension().string());
    Table("product", {Product("0001", "0100", "3.00")});
    shared::OpenTable(core(), "product2", 2, "CODE", 2, shared::OpenChecks::None);
    shared::OpenTable(core(), "product", 3, "CODE", 3, shared::OpenChecks::None);
    // Stops the test here if the copied table did not open, rather than letting the price lookup
    // run without its product table.
    ASSERT_NE(core().DbHandle[2], nullptr);
    Open("prdprice", 23, "CODE", 23,
         {Price("0001", "20240701", "10.00", "    1.50", {"    2.00"})});
    LoadCustomer(Customer("0001", "1", "1"));
    pellmar::GetPrice(s(), "0001", "20240815", 23);
    EXPECT_DOUBLE_EQ(p().ProdLitres, 2.0);
    pellmar::GetPrice2(s(), "0001", "20240815", 23);
    EXPECT_DOUBLE_EQ(p().ProdLitres, 3.0);
    EXPECT_DOUBLE_EQ(p().UnitPrice, 2.00);
}

// Runs the same cases on both slot pairs, so the two forms are held to identical discount rules.
TEST_F(PricingTest, DiscountLookupOfBothForms) {
    const std::vector<std::string> products = {Product("0001", "0100", "2.00", "0"),
                                               Product("0003", "0200", "1.00", "2")};
    // Code 0000 stands for all: as customer in the second line, as product and group in others.
    // The line of 0008 names only group 0200 and so reaches product 0003. A discount may also be
    // written "LD15", which gives 15 in LitreDisc and no percentage.
    const std::vector<std::string> lines = {
        Disc("0001", "0001", "0100", "1", " 10.00"),
        Disc("0000", "0001", "0100", "1", "  7.00"),
        Disc("0004", "0000", "0000", "5", "  3.00"),
        Disc("0005", "0001", "0100", "1", "  4.00", "0.03"),
        Disc("0006", "0001", "0100", "3", "12.25", "0.04"),
        Disc("0008", "0000", "0200", "1", "12.25"),
        Disc("0009", "0003", "0200", "1", "  5.00", "1.20"),
        Disc("0010", "0000", "0000", "1", "  6.00"),
        Disc("0011", "0001", "0100", "2", "  8.00"),
        Disc("0013", "0001", "0100", "1", "LD15"),
        Disc("0014", "0000", "0000", "1", "  2.00", "", "20240101", ""),
        Disc("0020", "0001", "0100", "3", "  1.00", "", "20000101", "20001231"),
    };
    // The three option strings go into the configuration before the lookup. lvl and lvl2 are the
    // schedules expected for price and tax, which differ when a discount line imposes its schedule
    // on the price alone.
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
    const char* w = "20240909";
    // A fixed price counts from 0.04: customer 0005 with 0.03 still gets 4 %, while 0006 with 0.04
    // loses both its 12.25 % and the line's schedule 3. Customer 0020 moves from schedule 2 to 3
    // for the price in both weeks, but for tax only in the later one.
    const Case cases[] = {
        {"own product line", Customer("0001", "1", "1"), "0001", w, "0", "0", "0", 1, 1, 10, 0, 0},
        {"not on promotion: never an all-customer line", Customer("0003", "1", "1"), "0001", w, "0",
         "0", "0", 1, 1, 0, 0, 0},
        {"on promotion, none of its own: the all-customer line",
         Customer("0003", "1", "1", "1", "1"), "0001", w, "0", "0", "0", 1, 1, 7, 0, 0},
        {"on promotion: its own line first, which imposes its schedule",
         Customer("0004", "1", "1", "1", "1"), "0001", w, "0", "0", "0", 5, 5, 3, 0, 0},
        {"on promotion, promotions first: all-customer line, own schedule kept",
         Customer("0004", "1", "1", "1", "1"), "0001", w, "1", "0", "0", 1, 1, 7, 0, 0},
        {"fixed price 0.03 is none: the percentage", Customer("0005", "1", "1"), "0001", w, "0",
         "0", "0", 1, 1, 4, 0, 0},
        {"fixed price 0.04: no percentage, no schedule", Customer("0006", "1", "1"), "0001", w, "0",
         "0", "0", 1, 1, 0, 0, 0.04},
        {"excluded product: no percentage", Customer("0008", "1", "1"), "0003", w, "0", "0", "0", 1,
         1, 0, 0, 0},
        {"excluded product, customer ignores the exclusion",
         Customer("0008", "1", "1", "1", "0", "2"), "0003", w, "0", "0", "0", 1, 1, 12.25, 0, 0},
        {"excluded product keeps its fixed price", Customer("0009", "1", "1"), "0003", w, "0", "0",
         "0", 1, 1, 0, 0, 1.20},
        {"litre discount", Customer("0013", "1", "1"), "0001", w, "0", "0", "0", 1, 1, 0, 15, 0},
        {"a line without an end date is never in date", Customer("0014", "1", "1"), "0001", w, "0",
         "0", "0", 1, 1, 0, 0, 0},
        {"own line's schedule, week of 3 July 2000: price and tax", Customer("0020", "2", "2"),
         "0001", "20000703", "0", "0", "0", 3, 3, 1, 0, 0},
        {"own line's schedule, week of 26 June 2000: price only", Customer("0020", "2", "2"),
         "0001", "20000626", "0", "0", "0", 3, 2, 1, 0, 0},
        {"discount suspended", Customer("0010", "1", "1", "1", "0", "0", "S"), "0001", w, "0", "1",
         "0", 1, 1, 0, 0, 0},
        {"suspension mark without the option", Customer("0010", "1", "1", "1", "0", "0", "S"),
         "0001", w, "0", "0", "0", 1, 1, 6, 0, 0},
        {"contract customer at schedule 0 keeps the discount", Customer("0011", "1", "1", "9"),
         "0001", w, "0", "0", "1", 0, 0, 8, 0, 0},
    };
    // Prelim reads product 3 and discount 24, ImportPrelim product 2 and discount 5.
    for (const pellmar::DiscountSlots slots :
         {pellmar::kPrelimDiscount, pellmar::kImportPrelimDiscount}) {
        Open("product", slots.Product, "CODE", slots.Product, products);
        Open("discount", slots.Discount, "CUST", slots.Discount, lines);
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(c.what) + " on slot " + std::to_string(slots.Discount));
            // The configuration outlives a case, so all three options are set on each pass;
            // otherwise a "1" would carry over into the next case.
            s().cfg.Config3.SetPromoFirst(c.promoFirst);
            s().cfg.Config3.SetSuspendDiscount(c.suspendOpt);
            s().cfg.Config3.SetContractSched0(c.sched0);
            LoadCustomer(c.cust);
            core().TransWeek = c.week;
            pellmar::GetDiscount(s(), slots, c.prod);
            EXPECT_EQ(p().PriceLvl, c.lvl);
            EXPECT_EQ(p().PriceLvl2, c.lvl2);
            EXPECT_DOUBLE_EQ(p().DiscRate, c.disc);
            EXPECT_DOUBLE_EQ(p().LitreDisc, c.litre);
            EXPECT_DOUBLE_EQ(p().SpecialPrice, c.special);
        }
        // The line taken comes back with the discount blanked by the exclusion.
        s().cfg.Config3.SetContractSched0("0");
        // Customer 0008 does not ignore the exclusion, so its 12.25 % must not survive for product
        // 0003.
        LoadCustomer(Customer("0008", "1", "1"));
        pellmar::GetDiscount(s(), slots, "0003");
        // The text holds customer 0008, product 0000, group 0200 and schedule 1. The five
        // characters after it are where the discount stood.
        EXPECT_EQ(core().RecStr.substr(0, 15), " 10008000002001");
        EXPECT_EQ(core().RecStr.substr(15, 5), "     ");
        EXPECT_EQ(s().ProdRec.substr(1, 4), "0003");
        // A product not on file: a blank product record and no line.
        pellmar::GetDiscount(s(), slots, "0050");
        EXPECT_EQ(s().ProdRec, std::string(85, ' '));
        EXPECT_EQ(core().RecStr, std::string(50, ' '));
        // Both tables are closed before the next pass writes tables of the same names for the
        // other slots. Clearing the handles leaves no pointer to a closed table.
        for (int slot : {slots.Product, slots.Discount}) {
            xb::d4close(core().DbHandle[static_cast<std::size_t>(slot)]);
            core().DbHandle[static_cast<std::size_t>(slot)] = nullptr;
        }
    }
}

TEST_F(PricingTest, ContractCentsOfTheCustomerAndOfAContractLine) {
    // A blank second part adds nothing, and "5 " after "1." means five tenths, giving 1.5 and not
    // 1.05.
    struct Case {
        const char* cents;
        const char* frac;
        double shared;
    } cases[] = {{"12", "50", 12.5}, {"12", "  ", 12}, {"1.", "5 ", 1.5}, {"  ", "  ", 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.cents) + "|" + c.frac);
        // The two parts are not adjacent in the customer record: two characters at 357, then two
        // at 361.
        pellmar::LoadPricing(s(), Rec(444, {{357, c.cents}, {361, c.frac}}), pellmar::kCustomerRec);
        EXPECT_DOUBLE_EQ(p().SharedDisc, c.shared);
    }
    // A contract sales line: "*", cents, contra digit, hundredths; no fixed price.
    p().SpecialPrice = 9;
    // In "*12150" the 1 between 12 and 50 is the contra digit and must be skipped; reading
    // straight on would give 12.15 instead of 12.5. The 9 put in SpecialPrice beforehand shows
    // that loading a sales line really resets it.
    pellmar::LoadPricing(s(),
                         Rec(68, {{39, "    "}, {43, "1"}, {44, "1"}, {46, "9"}, {63, "*12150"}}),
                         pellmar::kSalesLine);
    EXPECT_DOUBLE_EQ(p().SharedDisc, 12.5);
    EXPECT_DOUBLE_EQ(p().SpecialPrice, 0);
}

TEST_F(PricingTest, ANewLinePricedInTheCallingOrder) {
    s().cfg.Config2.SetLevyOn("1");
    RateFile("levyval.dat", 7, {{"11", "20240101", ""}});
    // Slot 2 serves both calls below: the import discount slots read the product there, and so
    // does GetPrice.
    Open("product", 2, "CODE", 2, {Product("0007", "0100", "2.00", "4")});
    Open("discount", 5, "CUST", 5, {Disc("0030", "0007", "0100", "1", "  5.00")});
    Open("prdprice", 23, "CODE", 23,
         {Price("0007", "20240701", "10.00", "    1.50", {"    2.00"})});
    LoadCustomer(Customer("0030", "1", "1"));
    core().TransWeek = "20240909";
    // The discount lookup comes first because it settles the schedules and any fixed price that
    // GetPrice then uses. CalcSaleLine comes last, as it needs the results of both.
    pellmar::GetDiscount(s(), pellmar::kImportPrelimDiscount, "0007");
    pellmar::GetPrice(s(), "0007", "20240910", 23);
    // 10 at 2.00 with 11 c/l levy on 2 litres, 5 %, 10 % tax on the discounted amount, cost 1.50.
    EXPECT_EQ(pellmar::CalcSaleLine(s(), 10), "   22.20    1.00    1.90   17.20");
    // 10 units of 2 litres at 11 cents make 2.20. The levy is in the first amount (20.00 + 2.20)
    // and in the cost (15.00 + 2.20), but the 5 % and the tax leave it out: 1.00 is taken from
    // 20.00, and 1.90 is 10 % of 19.00.
    EXPECT_DOUBLE_EQ(p().LevyAmt, 2.2);
    EXPECT_DOUBLE_EQ(p().LineLitres, 20);
    EXPECT_EQ(p().LevyRate, 11);
}

}  // namespace
