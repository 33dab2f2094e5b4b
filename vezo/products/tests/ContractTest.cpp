// Contract pricing on fixture tables: the rate of a customer's category for a product group (rate
// mode), the cartage charge of a week line and of one delivery, the contra accounts, and the
// charged-back week value; then stored lines priced by both programs.
#include "PricingFixture.h"
#include "keldra/config/Pricing.h"
#include "shared/records/RateFiles.h"
#include "shared/schema/Tables.h"
#include "vezo/products/Pricing.h"

namespace {

using shared::schema::contract::kWidth;

// The products are of 2 litres each, so 10 units at 5 cents per litre cost 10 x 2 x 0.05 = 1.00.
// Most figures below start from this sum.
class Contract : public PricingFixture {
  protected:
    // Product 0001 is in group 0100 with cents per litre, 0003 in group 0200 with a percentage,
    // and 0004 in group 0400, which has no contract record at all.
    void SetUp() override {
        PricingFixture::SetUp();
        Table("product", vezo::kProductSlot, "CODE", 2,
              {Product("0001", "0100", "2.00", "0"), Product("0003", "0200", "2.00", "0"),
               Product("0004", "0400", "2.00", "0")});
        Table("prdprice", vezo::kPriceSlot, "CODE", 3,
              {Price("0001", "20240101", "10.00", "  0.8000", {"  1.1000"})});
        // Columns 14-31 hold six rates of three characters, one for each category. The kind in
        // column 32 tells how they are read: * as cents per litre, # as a percentage.
        auto rate = [](const char* from, const char* grp, const char* kind, const char* rates) {
            return Rec(kWidth, {{2, from}, {10, grp}, {14, rates}, {32, kind}});
        };
        // Group 0100 changes its rates on Thursday 8 August 2024.
        Table("contract", vezo::kContractSlot, "GROUP", 14,
              {rate("20240101", "0100", "*", "  1  2  3  4  5  6"),
               rate("20240808", "0100", "*", "  9  9  9  9  9  9"),
               rate("20240101", "0200", "#", " 10 10 10 10 10 10")});
        // Customer 0011 is in category 3, so the third rate of a record applies. Customer 0012 has
        // no record here and so no category.
        Table("creditor", vezo::kCreditorSlot, "CODE", 13, {Rec(460, {{2, "0011"}, {459, "3"}})});
        // Cartage is taxed by its own rate file, 10 % from 2024 on, and not by the tax rate of a
        // product's price record.
        RateFile("cartgst.dat", shared::kCartGstFileNo, {{"10", "20240101"}});
    }
    // A contract customer's week line with its cents per litre and quantities by day.
    static std::string WeekLine(const char* cust, const char* prod, const char* week,
                                std::initializer_list<std::pair<int, const char*>> qty,
                                const char* disc = "", const char* over = "*05 00") {
        // The default in column 63 gives the customer 5 cents per litre. The tests of sales lines
        // put a fixed price or blanks there instead.
        std::string r = Rec(68, {{2, cust},
                                 {6, week},
                                 {14, prod},
                                 {39, disc},
                                 {43, "1"},
                                 {44, "1"},
                                 {46, "9"},
                                 {63, over}});
        // Day 1 is the first day of the week and its quantity stands in columns 18-20; day 4
        // stands in 27-29. Days not given stay blank.
        for (const auto& [d, q] : qty) shared::PutField(r, 18 + 3 * (d - 1), 3, q);
        return r;
    }
};

// The key is customer, product and date run together. The answer is the rate in eight characters
// and then 0 for cents per litre or 1 for a percentage. From the rates 1 to 6, category 3 gets
// 3.00, and 9.00 from 8 August on.
TEST_F(Contract, RateOfTheCustomersCategory) {
    struct Case {
        const char* what;
        int level;
        const char* key;
        const char* expect;
    };
    const Case cases[] = {
        {"no contract level", 0,
         "00110001"
         "20240715",
         "    0.00"
         "0"},
        {"cents per litre of category 3", 1,
         "00110001"
         "20240715",
         "    3.00"
         "0"},
        {"the new record from its day", 1,
         "00110001"
         "20240808",
         "    9.00"
         "0"},
        {"a percentage", 1,
         "00110003"
         "20240715",
         "   10.00"
         "1"},
        {"the record before is another group's", 1,
         "00110004"
         "20240715",
         "    0.00"
         "0"},
        {"no credit-control record", 1,
         "00120001"
         "20240715",
         "    0.00"
         "0"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        s().ContractLevel = c.level;
        // An empty line with a key asks for the rate alone; a line with an empty key, as in the
        // next test, asks for the charge.
        vezo::GetContractVal(s(), "", c.key);
        EXPECT_EQ(core().RecStr, c.expect);
    }
}

// The answer is the charge and its tax, eight characters each. With 3 cents added to 5, 20 litres
// cost 1.60; a 10 % rate makes 5 cents into 5.5, so 1.10. In the week of 5 August, day 1 costs 20
// x 0.08 = 1.60 and day 4, under the new rates, 20 x 0.14 = 2.80: together 4.40.
TEST_F(Contract, CartageChargeOfAWeekLine) {
    struct Case {
        const char* what;
        int level;
        std::string line;
        const char* from;
        const char* to;
        const char* expect;
    };
    // Eight blanks sort before any date, so the period has no lower end.
    const char* all = "        ";
    const Case cases[] = {
        {"no category: the line's cents alone", 1,
         WeekLine("0012", "0001", "20240715", {{1, " 10"}}), all, "20991231", "    1.00    0.10"},
        {"cents per litre added", 1, WeekLine("0011", "0001", "20240715", {{1, " 10"}}), all,
         "20991231", "    1.60    0.16"},
        {"a percentage raises the cents", 1, WeekLine("0011", "0003", "20240715", {{1, " 10"}}),
         all, "20991231", "    1.10    0.11"},
        {"rates changing on the Thursday", 1,
         WeekLine("0011", "0001", "20240805", {{1, " 10"}, {4, " 10"}}), all, "20991231",
         "    4.40    0.44"},
        {"days outside the period", 1,
         WeekLine("0011", "0001", "20240715", {{1, " 10"}, {3, " 10"}}), "20240717", "20240717",
         "    1.60    0.16"},
        {"another group's record", 1, WeekLine("0011", "0004", "20240715", {{1, " 10"}}), all,
         "20991231", "    1.00    0.10"},
        {"no contract level", 0, WeekLine("0011", "0001", "20240715", {{1, " 10"}}), all,
         "20991231", "    1.00    0.10"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        s().ContractLevel = c.level;
        // The period is part of the input: with both ends on 17-07-2024, only day 3 of the week
        // from 15-07 is charged.
        s().PeriodFrom = c.from;
        s().PeriodTo = c.to;
        vezo::GetContractVal(s(), c.line, "");
        EXPECT_EQ(core().RecStr, c.expect);
    }
}

// The same sums as for a week line, but for one day and quantity and returned as numbers. A
// product that is not on file has no litres to charge, so both figures are 0.
TEST_F(Contract, ChargeOfOneDelivery) {
    struct Case {
        const char* what;
        int level;
        const char* prod;
        double charge, tax;
    };
    const Case cases[] = {
        {"cents plus the group's cents", 1, "0001", 1.60, 0.16},
        {"cents raised by the group's percentage", 1, "0003", 1.10, 0.11},
        {"the customer's cents alone", 0, "0001", 1.00, 0.10},
        {"a product not on file", 1, "0099", 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        s().ContractLevel = c.level;
        // Here the customer's 5 cents come from the loaded pricing, as there is no line to read
        // them from.
        s().Pricing.SharedDisc = 5;
        const shared::CartageCharge v = vezo::ContractCharge(s(), "0011", c.prod, "20240715", 10);
        EXPECT_DOUBLE_EQ(v.Charge, c.charge);
        EXPECT_DOUBLE_EQ(v.Tax, c.tax);
    }
}

// The result is the position in ContraCodes, with 0 for no match, which is why entry 0 is left
// empty. Code 0011 stands at 3 and 4, and the first one counts.
TEST_F(Contract, ContraAccountIsTheFirstEqualCode) {
    s().ContraCodes = {"", "0013", "0020", "0011", "0011", "0030"};
    const std::pair<const char*, int> cases[] = {
        {"0011", 3}, {"0030", 5}, {"0013", 1}, {"0099", 0}};
    for (const auto& [code, n] : cases) {
        s().CustRec = Rec(444, {{2, code}});
        EXPECT_EQ(vezo::IsContra(s()), n) << code;
    }
}

TEST_F(Contract, ChargedBackWeekValue) {
    // Days 1 and 3 at 1.10 with 10 % tax; the charge-back starts on day 3; a 20 % line discount.
    s().cfg.Config3.SetChargeBackStart("20240717");
    // 17-07-2024 is day 3 of this week, so the 10 units of day 1 are left out. The 5 units of day
    // 3 give 5 x 1.10 = 5.50 before the discount, while the tax is taken after it: 4.40 at 10 % is
    // 0.44.
    s().PeriodTo = "20991231";
    const std::string line = WeekLine("0011", "0001", "20240715", {{1, " 10"}, {3, "  5"}}, "20.0");
    vezo::CalcWeekValue(s(), line);
    EXPECT_EQ(core().RecStr, "    5.50    0.44");
    // Schedule 0 (cost 0.80) without any discount.
    s().cfg.Config3.SetContractSched0("1");
    vezo::CalcWeekValue(s(), line);
    EXPECT_EQ(core().RecStr, "    4.00    0.40");
}

// Kind 1 is a sales line and kind 2 a credit line, whose layouts differ. No figures are written
// down here: the test holds only that the two programs agree, so a change to the pricing in one
// must be made in the other.
TEST_F(Contract, StoredLinesPricedByBothProgramsGiveTheSameFigures) {
    s().cfg.Config2.SetLevyOn("1");
    struct Case {
        const char* what;
        std::string line;
        int kind;
        const char* day;
        long qty;
    };
    const Case cases[] = {
        {"sales line at its schedule",
         WeekLine("0011", "0001", "20240715", {{1, " 10"}}, "12.5", "      "), 1, "20240715", 10},
        {"sales line with a fixed price",
         WeekLine("0011", "0001", "20240715", {{1, "  7"}}, "", "  1.35"), 1, "20240715", 7},
        {"sales line with a litre discount",
         WeekLine("0011", "0001", "20240715", {{1, "999"}}, "LD05", ""), 1, "20240716", 999},
        {"credit line with a percentage after D",
         Rec(44, {{14, "0001"}, {18, " 12"}, {25, "1"}, {26, "1"}, {35, "1"}, {36, "D 7.50"}}), 2,
         "20240720", 12},
        {"credit line returned",
         Rec(44, {{14, "0001"}, {18, " -3"}, {25, "1"}, {26, "N"}, {35, "1"}}), 2, "20240720", -3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The terms are loaded from the line first, then the price of the day is found, and only
        // then can the quantity be priced. Both programs need this order.
        vezo::LoadPricing(s(), c.line, c.kind);
        vezo::GetPrice(s(), "0001", c.day, vezo::kPriceSlot);
        // The text is kept in a copy before the second program runs, because both work on the same
        // core.
        const std::string main = vezo::CalcSaleLine(s(), c.qty);
        // A new Pricing for each case, so nothing of the line before can carry over.
        keldra::Pricing k(core(), s().cfg, s().ContractLevel);
        keldra::LoadPricing(k, c.line, c.kind);
        keldra::GetPrice(k, "0001", c.day, keldra::kPriceSlot);
        EXPECT_EQ(keldra::CalcSaleLine(k, c.qty), main);
    }
    // The supervisor adds the cents only as far as they fit, the main program adds them and cuts
    // the text: the characters come out the same even where the text does not fit.
    const std::pair<double, int> texts[] = {{1234567, 8}, {123456.5, 8}, {12, 4},
                                            {12.5, 3},    {-0.005, 8},   {1.5, 3}};
    // 1234567.00 needs ten characters where eight are given, and 12.00 needs five where four are
    // given; these are the widths at which the two ways of writing could differ.
    for (const auto& [v, width] : texts)
        EXPECT_EQ(keldra::FormatMoney(v, width), shared::FormatMoney(v, width)) << v;
}

}  // namespace
