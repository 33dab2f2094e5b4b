// The supervisor's pricing of stored lines on fixture tables: terms taken from the line, the
// price in force on the day, discounts, tax schedules, levy, and the contract cartage value with
// its three rate formats and customer categories.
#include "keldra/config/Pricing.h"

#include <string>
#include <vector>

#include "PricingFixture.h"
#include "shared/records/RateFiles.h"
#include "shared/schema/Tables.h"
#include "shared/text/TextHelpers.h"

namespace {

using shared::schema::contract::kWidth;

// Prices stored lines over small product, price, levy and contract tables whose results can be
// worked by hand. SetUp fills the tables, and each record is built as fixed-column text. For a
// sale, LoadPricing takes the terms from the line, GetPrice adds the price in force and leaves tax
// percent and cost price in the core's RecStr, and CalcSaleLine turns these into four money texts.
// That order matters because RecStr is shared by the steps. GetContractVal and CalcWeekValue take
// a whole line instead and leave their answer in RecStr.
class Pricing : public PricingFixture {
protected:
    // The base set-up goes first, since Table and RateFile work on the core it creates.
    void SetUp() override {
        PricingFixture::SetUp();
        // The 4 in the last field marks a product that bears levy. Products 0004 to 0007 have the
        // 2 litres of 0001 but other groups, and the group picks the contract rates.
        Table("product", keldra::kProductSlot, "CODE", 2,
              {Product("0001", "0100", "2.00", "0"), Product("0002", "0100", "1.00", "4"),
               Product("0003", "0100", "0.40", "4"), Product("0004", "0200", "2.00", "0"),
               Product("0005", "0300", "2.00", "0"), Product("0006", "0400", "2.00", "0"),
               Product("0007", "0500", "2.00", "0")});
        // Product 0001 has two dated records, so a line of 15 July costs 1.00 at schedule 1 and
        // one of 5 August 1.10. The 1.0040 of product 0003 leaves a fraction of a cent for the
        // levy rounding cases.
        Table("prdprice", keldra::kPriceSlot, "CODE", 3,
              {Price("0001", "20240101", "10.00", "  0.8000", {"  1.0000", "  1.2000", "  0.9000"}),
               Price("0001", "20240801", "10.00", "  0.8000", {"  1.1000", "  1.2000", "  0.9000"}),
               Price("0002", "20240101", "10.00", "  0.5000", {"  1.0000"}),
               Price("0003", "20240101", " 0.00", "  0.5000", {"  1.0040"})});
        // Levy is in cents per litre: 3 up to 31 July, then 1 with the last day left blank, which
        // keeps that rate open-ended.
        RateFile("levyval.dat", shared::kLevyFileNo, {{"3", "20240101", "20240731"}, {"1", "20240801"}});
    }
    // The rate files belong to the core, so they are closed before the base destroys it.
    // ContractValue inherits this for its own rate file.
    void TearDown() override {
        core().Files.closeAll();
        PricingFixture::TearDown();
    }
    static std::string Product(const char* code, const char* group, const char* litres, const char* flags) {
        return Rec(85, {{2, code}, {6, group}, {37, litres}, {53, flags}});
    }
    static std::string Price(const char* code, const char* from, const char* tax, const char* cost,
                             std::initializer_list<const char*> prices) {
        std::string r = Rec(98, {{2, code}, {6, from}, {14, tax}, {19, cost}});
        int k = 1;
        // Schedule prices are 8 wide from column 27: schedule 1 at 27, 2 at 35, 3 at 43. Nine of
        // them would end exactly at the record's width of 98.
        for (const char* p : prices) shared::PutField(r, 27 + 8 * (k++ - 1), 8, p);
        return r;
    }
    // A weekly sales line with a quantity on day 1.
    static std::string Line(const char* prod, const char* week, const char* qty, const char* disc, const char* sched,
                            const char* tax, const char* invCo, const char* over, const char* cust = "C001") {
        // Quantities are 3 characters a day from column 18, so seven days end at 38, just before
        // the discount. The override takes the last six columns, 63 to 68.
        return Rec(68, {{2, cust}, {6, week}, {14, prod}, {18, qty}, {39, disc}, {43, sched}, {44, tax},
                        {46, invCo}, {63, over}});
    }
    // Expected texts go through the program's own FormatMoney, whose rounding and cutting have a
    // separate test below.
    static std::string Money(double a, double d, double t, double c) {
        return keldra::FormatMoney(a, 8) + keldra::FormatMoney(d, 8) + keldra::FormatMoney(t, 8) +
               keldra::FormatMoney(c, 8);
    }
};

TEST_F(Pricing, SaleLineCases) {
    struct Case {
        const char* what;
        const char* prod;
        const char* week;
        const char* qty;
        // A plain number is a percentage; LD means cents per litre. LD05 on 10 units of 2 litres
        // takes 5 x 2 x 10 = 100 cents.
        const char* disc;
        const char* sched;
        const char* tax;
        const char* invCo;
        // Blank, a fixed unit price, or D with a percentage that takes the place of the line's
        // own: D10.00 over 5.0 gives 1.00 off 10.00.
        const char* over;
        const char* levyOn;
        // With "1", a line whose invCo is 9 is priced at cost, 0.80 for product 0001.
        const char* sched0;
        // With "1", amount and levy are rounded before they are added. For product 0003, 1.004 and
        // 0.4 x 1 cent become 1.00 and 0.00; unseparated, 1.008 becomes 1.01.
        const char* levySep;
        std::string expect;
    };
    // Tax falls on the lower of the discounted amount and the tax schedule's price: schedule 3 at
    // 0.90 gives 0.90 on a sale of 10.00, while schedule 2 at 1.20 leaves the tax on the sale.
    // Product 0002 before its first record follows 0001 in code order, so the lookup must not
    // settle on the other product's price.
    const Case cases[] = {
        {"schedule price, tax on it", "0001", "20240715", " 10", "", "1", "1", "1", "", "0", "0", "0",
         Money(10, 0, 1, 8)},
        {"later price record in force", "0001", "20240805", " 10", "", "1", "1", "1", "", "0", "0", "0",
         Money(11, 0, 1.10, 8)},
        {"before the first price record, nothing before", "0001", "20231204", " 10", "", "1", "1", "1", "", "0",
         "0", "0", Money(0, 0, 0, 0)},
        {"before the first price record, another product before", "0002", "20231204", " 10", "", "1", "1", "1",
         "", "0", "0", "0", Money(0, 0, 0, 0)},
        {"schedule 0 is the cost price", "0001", "20240715", " 10", "", "0", "0", "1", "", "0", "0", "0",
         Money(8, 0, 0.80, 8)},
        {"fixed price 0.50 replaces the price and the discount", "0001", "20240715", " 10", " 5.0", "1", "1", "1",
         "  0.50", "0", "0", "0", Money(5, 0, 0.50, 8)},
        {"fixed price 0.03 is ignored", "0001", "20240715", " 10", " 5.0", "1", "1", "1", "  0.03", "0", "0", "0",
         Money(10, 0.50, 0.95, 8)},
        {"cents per litre on 2 litres", "0001", "20240715", " 10", "LD05", "1", "1", "1", "", "0", "0", "0",
         Money(10, 1, 0.90, 8)},
        {"percentage after D", "0001", "20240715", " 10", " 5.0", "1", "1", "1", "D10.00", "0", "0", "0",
         Money(10, 1, 0.90, 8)},
        {"tax schedule N", "0001", "20240715", " 10", "", "1", "N", "1", "", "0", "0", "0", Money(10, 0, 0, 8)},
        {"tax schedule priced above the sale: tax on the discounted amount", "0001", "20240715", " 10", " 5.0",
         "1", "2", "1", "", "0", "0", "0", Money(10, 0.50, 0.95, 8)},
        {"tax schedule priced below the sale", "0001", "20240715", " 10", "", "1", "3", "1", "", "0", "0", "0",
         Money(10, 0, 0.90, 8)},
        {"contract line at the cost price", "0001", "20240715", " 10", "", "1", "1", "9", "", "0", "1", "0",
         Money(8, 0, 0.80, 8)},
        {"contract line without the option", "0001", "20240715", " 10", "", "1", "1", "9", "", "0", "0", "0",
         Money(10, 0, 1, 8)},
        {"levy in the amount and the cost, not taxed", "0002", "20240715", " 10", "", "1", "1", "1", "", "1", "0",
         "0", Money(10.30, 0, 1, 5.30)},
        {"levy rate of the day", "0002", "20240805", " 10", "", "1", "1", "1", "", "1", "0", "0",
         Money(10.10, 0, 1, 5.10)},
        {"levy off", "0002", "20240715", " 10", "", "1", "1", "1", "", "0", "0", "0", Money(10, 0, 1, 5)},
        {"product without levy", "0001", "20240715", " 10", "", "1", "1", "1", "", "1", "0", "0",
         Money(10, 0, 1, 8)},
        {"levy apart: amount and levy rounded first", "0003", "20240805", "  1", "", "1", "1", "1", "", "1", "0",
         "1", Money(1.00, 0, 0, 0.50)},
        {"levy not apart", "0003", "20240805", "  1", "", "1", "1", "1", "", "1", "0", "0",
         Money(1.01, 0, 0, 0.50)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        cfg_.Config2.SetLevyOn(c.levyOn);
        cfg_.Config3.SetContractSched0(c.sched0);
        cfg_.Config3.SetLevySeparate(c.levySep);
        keldra::Pricing p(core(), cfg_, 0);
        const std::string line = Line(c.prod, c.week, c.qty, c.disc, c.sched, c.tax, c.invCo, c.over);
        keldra::LoadPricing(p, line, keldra::kSalesLine);
        // Needs the schedules LoadPricing has just set, and fills RecStr with the cost that
        // CalcSaleLine reads.
        keldra::GetPrice(p, c.prod, c.week, keldra::kPriceSlot);
        EXPECT_EQ(keldra::CalcSaleLine(p, shared::ToInt(c.qty)), c.expect);
    }
}

TEST_F(Pricing, AmountsAsNumbersAreWhatBothProgramsMoneyTextsReadBackAs) {
    // Unit prices a twentieth of a cent apart put amounts, discounts and taxes on half cents;
    // the large quantities take amounts past the 8 characters the text keeps.
    keldra::Pricing p(core(), cfg_, 0);
    // The four amounts start 8 characters apart, in the order amount, discount, tax, cost.
    auto read = [](const std::string& t) {
        return std::vector<double>{shared::FieldVal(t, 1), shared::FieldVal(t, 9),
                                   shared::FieldVal(t, 17), shared::FieldVal(t, 25)};
    };
    for (const char* levySep : {"0", "1"}) {
        cfg_.Config3.SetLevySeparate(levySep);
        // The step of 7 is odd, so k alternates between odd and even, and with it levy on and off
        // below.
        for (int k = 1; k <= 2000; k += 7)
            for (long qty : {1L, 3L, 7L, 999L, -3L, -999L})
                for (double disc : {0.0, 12.5})
                    for (double tax : {0.0, 0.125}) {
                        // The added 99.5 makes the text overflow: -999 x 99.5005 is -99401.00,
                        // nine characters.
                        p.UnitPrice = p.UnitPrice2 = k * 0.0005 + (qty > 100 || qty < -100 ? 99.5 : 0);
                        p.DiscRate = disc;
                        p.LitreDisc = 0;
                        p.TaxRate = tax;
                        // 3 cents on half a litre is 1.5 cents a unit, so odd quantities land on a
                        // half cent.
                        p.LevyRate = k % 2 ? 3 : 0;
                        p.LevyLitres = 0.5;
                        // Stands in for GetPrice, in its layout: tax percent in five characters,
                        // then the cost price. It is set once for the three calculations that
                        // follow.
                        core().RecStr = "10.00" + shared::FormatMoney(k * 0.005, 8);
                        const shared::SaleAmounts a = keldra::CalcSaleAmounts(p, qty);
                        const std::vector<double> numbers = {a.Amount, a.Discount, a.Tax, a.Cost};
                        SCOPED_TRACE(testing::Message() << "price " << p.UnitPrice << " qty " << qty
                                                        << " disc " << disc << " tax " << tax);
                        // Compared exactly, with no tolerance: the numbers must already carry the
                        // rounding and the cut of the text.
                        ASSERT_EQ(numbers, read(keldra::CalcSaleLine(p, qty)));
                        ASSERT_EQ(numbers, read(shared::CalcSaleLine(p, core(), cfg_, qty,
                                                                     &shared::FormatMoney)));
                    }
    }
}

TEST_F(Pricing, TermsOfEachKindOfRecord) {
    keldra::Pricing p(core(), cfg_, 0);
    // Contract cents of a "*" line: whole part and hundredths; hundredths blank: whole cents.
    keldra::LoadPricing(p, Line("0001", "20240715", "  1", "", "2", "3", "9", "*12150"), keldra::kSalesLine);
    // In *12150 the cents are 12 and the hundredths 50; the 1 between them is no part of the
    // value.
    EXPECT_EQ(p.PriceLvl, 2);
    EXPECT_EQ(p.PriceLvl2, 3);
    EXPECT_DOUBLE_EQ(p.SharedDisc, 12.5);
    EXPECT_DOUBLE_EQ(p.SpecialPrice, 0);
    keldra::LoadPricing(p, Line("0001", "20240715", "  1", "", "2", "N", "9", "*121  "), keldra::kSalesLine);
    // N becomes level -2, distinct from the -1 that GetPrice handles by date.
    EXPECT_EQ(p.PriceLvl2, -2);
    EXPECT_DOUBLE_EQ(p.SharedDisc, 12);

    // A credit line: discount at 21, schedules at 25 and 26, override at 36.
    std::string credit = Rec(44, {{21, "LD07"}, {25, "4"}, {26, "5"}, {35, "1"}, {36, "      "}});
    keldra::LoadPricing(p, credit, keldra::kCreditLine);
    EXPECT_EQ(p.PriceLvl, 4);
    EXPECT_EQ(p.PriceLvl2, 5);
    // An LD discount fills LitreDisc and leaves the percentage at 0.
    EXPECT_DOUBLE_EQ(p.LitreDisc, 7);
    EXPECT_DOUBLE_EQ(p.DiscRate, 0);
    shared::PutField(credit, 21, 4, "12.5");
    shared::PutField(credit, 36, 6, "  1.25");
    keldra::LoadPricing(p, credit, keldra::kCreditLine);
    EXPECT_DOUBLE_EQ(p.SpecialPrice, 1.25);
    EXPECT_DOUBLE_EQ(p.DiscRate, 0);  // a fixed price takes no discount

    // A customer record: only the contract cents; the fixed price stays as it was.
    const std::string cust = Rec(444, {{271, "1"}, {272, "1"}, {274, "9"}, {357, "08"}, {361, "25"}});
    // The same pricing object is loaded again on purpose, so the 1.25 from the credit line shows
    // what this kind of record leaves untouched.
    keldra::LoadPricing(p, cust, keldra::kCustomerRec);
    EXPECT_DOUBLE_EQ(p.SharedDisc, 8.25);
    EXPECT_DOUBLE_EQ(p.SpecialPrice, 1.25);
}

// GetPrice itself changes the tax level, so the two calls share one pricing object and their order
// counts.
TEST_F(Pricing, NoTaxUpToJune2000WhileTheTaxScheduleIsMinusOne) {
    keldra::Pricing p(core(), cfg_, 0);
    p.PriceLvl = 0;
    p.PriceLvl2 = -1;
    keldra::GetPrice(p, "0001", "20000630", keldra::kPriceSlot);
    EXPECT_EQ(p.PriceLvl2, -1);
    EXPECT_DOUBLE_EQ(p.UnitPrice2, 0);
    keldra::GetPrice(p, "0001", "20240715", keldra::kPriceSlot);
    // Level 0 is the cost price, hence 0.80 as the taxed price.
    EXPECT_EQ(p.PriceLvl2, 0);  // and stays 0
    EXPECT_DOUBLE_EQ(p.UnitPrice2, 0.8);
    EXPECT_DOUBLE_EQ(p.TaxRate, 0.1);
    EXPECT_EQ(core().RecStr, "10.00  0.8000");
}

TEST(PricingMoney, FormatMoneyAddsCentsOnlyWhereThereIsRoom) {
    struct Case {
        double v;
        int width;
        const char* text;
    };
    // The text has two decimals and keeps its first characters when too long: 1234567.5 in 6 gives
    // 123456, and 12 in 4 gives 12.0. Halves round away from zero, and a value that rounds to zero
    // loses its minus sign.
    const Case cases[] = {
        {1234.5, 8, " 1234.50"}, {-2.5, 8, "   -2.50"}, {1234567.5, 6, "123456"}, {12, 4, "12.0"},
        {0, 8, "    0.00"},      {-0.004, 8, "    0.00"}, {0.005, 8, "    0.01"}, {-0.005, 8, "   -0.01"},
        {123456.5, 8, "123456.5"}, {12345678, 8, "12345678"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.v);
        EXPECT_EQ(keldra::FormatMoney(c.v, c.width), c.text);
    }
}

class ContractValue : public Pricing {
protected:
    void SetUp() override {
        Pricing::SetUp();
        // The kind at column 32 tells how the rates are read: * is cents and # percent, both with
        // six rates of 3 characters; blank is four rates of 4.
        auto rateA = [](const char* from, const char* grp, const char* kind, const char* rates) {
            return Rec(kWidth, {{2, from}, {10, grp}, {14, rates}, {32, kind}});
        };
        // Group 0400 is format C, three rates of 5 characters for the letters A, B and C. Group
        // 0500 changes from format B to A on 7 August, in the middle of a week used below.
        Table("contract", keldra::kContractSlot, "GROUP", 14,
              {rateA("20240101", "0100", "*", "  1  2  3  4  5  6"), rateA("20240807", "0100", "*", "  9  9  9  9  9  9"),
               rateA("20240101", "0200", "#", " 10 10 10 10 10 10"), rateA("20240101", "0300", " ", "   1   2   3   4"),
               Rec(kWidth, {{2, "20240101"}, {10, "0400"}, {32, "$"}, {33, "    1    2    4"}}),
               rateA("20240101", "0500", " ", "   1   2   3   4"), rateA("20240807", "0500", "*", "  1  2  3  4  5  6")});
        // The letter category is at 458 and the digit at 459. C002 has both, C003 a letter alone,
        // and C004 is left out to test a customer without a record.
        Table("creditor", keldra::kCreditorSlot, "CODE", 13,
              {Rec(460, {{2, "C001"}, {459, "3"}}), Rec(460, {{2, "C002"}, {458, "C"}, {459, "5"}}),
               Rec(460, {{2, "C003"}, {458, "B"}})});
        // Cartage tax has its own rate file. Products 0004 to 0007 have no price record, so their
        // 10 % can come from nowhere else.
        RateFile("cartgst.dat", shared::kCartGstFileNo, {{"10", "20240101"}});
    }
    // The default override is 5 cents per litre, which makes 10 units of 2 litres 1.00 before any
    // contract rate.
    static std::string ContractLine(const char* cust, const char* prod, const char* week,
                                    std::initializer_list<std::pair<int, const char*>> qty, const char* over = "*05 00") {
        std::string r = Line(prod, week, "", "", "1", "1", "9", over, cust);
        for (const auto& [d, q] : qty) shared::PutField(r, 18 + 3 * (d - 1), 3, q);
        return r;
    }
};

TEST_F(ContractValue, FormatsCategoriesAndDatedRates) {
    struct Case {
        const char* what;
        int level;
        std::string line;
        const char* periodTo;
        double charge, tax;
    };
    // A cents rate is added to the line's cents: category 3 gives (5 + 3) x 2 x 10 = 1.60, while a
    // rate of 10 percent raises 1.00 to 1.10. Rates are chosen day by day: with the change on
    // Wednesday 7 August, Monday gives 1.60 and Friday (5 + 9) x 2 x 10 = 2.80, together 4.40.
    const Case cases[] = {
        {"format A cents, category 3", 1, ContractLine("C001", "0001", "20240715", {{1, " 10"}}), "20991231", 1.60, 0.16},
        {"format A percent", 1, ContractLine("C001", "0004", "20240715", {{1, " 10"}}), "20991231", 1.10, 0.11},
        {"format C cents, letter category C", 1, ContractLine("C002", "0006", "20240715", {{1, " 10"}}), "20991231",
         1.80, 0.18},
        {"format B reads category 5 as 4", 1, ContractLine("C002", "0005", "20240715", {{1, " 10"}}), "20991231",
         1.80, 0.18},
        // The week's records differ: each day its own; format A after format B still reads 5.
        {"format B then format A within the line", 1,
         ContractLine("C002", "0007", "20240805", {{1, " 10"}, {4, " 10"}}), "20991231", 3.80, 0.38},
        {"rates change on the Wednesday", 1, ContractLine("C001", "0001", "20240805", {{1, " 10"}, {5, " 10"}}),
         "20991231", 4.40, 0.44},
        // A letter category only: format A has no rate for it (the group code is no rate).
        {"no digit category, format A", 1, ContractLine("C003", "0001", "20240715", {{1, " 10"}}), "20991231", 1.00,
         0.10},
        {"letter category B, format C", 1, ContractLine("C003", "0006", "20240715", {{1, " 10"}}), "20991231", 1.40,
         0.14},
        {"no credit-control record", 1, ContractLine("C004", "0001", "20240715", {{1, " 10"}}), "20991231", 1.00,
         0.10},
        {"no contract level", 0, ContractLine("C001", "0001", "20240715", {{1, " 10"}}), "20991231", 1.00, 0.10},
        {"cents with hundredths", 0, ContractLine("C001", "0001", "20240715", {{1, " 10"}}, "*12 50"), "20991231",
         2.50, 0.25},
        {"cents without hundredths", 0, ContractLine("C001", "0001", "20240715", {{1, " 10"}}, "*12   "), "20991231",
         2.40, 0.24},
        {"days after the period left out", 1, ContractLine("C001", "0001", "20240715", {{1, " 10"}, {3, " 10"}}),
         "20240716", 1.60, 0.16},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        keldra::Pricing p(core(), cfg_, c.level);
        // Set before the call, since days after it are skipped: 20240716 keeps Monday the 15th and
        // drops Wednesday the 17th.
        p.PeriodTo = c.periodTo;
        keldra::GetContractVal(p, c.line);
        EXPECT_EQ(core().RecStr, keldra::FormatMoney(c.charge, 8) + keldra::FormatMoney(c.tax, 8));
    }
}

TEST_F(ContractValue, ChargedBackWeekValue) {
    // Days 1 and 3 at schedule 1 (1.00 and 10 % tax) from the charge-back start on day 3.
    cfg_.Config3.SetChargeBackStart("20240717");
    keldra::Pricing p(core(), cfg_, 1);
    p.PeriodTo = "20991231";
    // Day 1 is before the start and adds nothing, so the value is 5 x 1.00 with 0.50 tax; counting
    // its 10 units would give 15.00.
    keldra::CalcWeekValue(p, ContractLine("C001", "0001", "20240715", {{1, " 10"}, {3, "  5"}}));
    EXPECT_EQ(core().RecStr, "    5.00    0.50");
}

}  // namespace
