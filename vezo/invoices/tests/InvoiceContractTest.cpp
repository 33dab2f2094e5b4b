// The charge-back invoice of a contra account over a small folder: the golden body of a period
// that starts mid-week (crates and loose units, units per crate 0, blank and other contra
// indexes, the Cartage line, the tax lines at the foot of the page), the unit price and amounts
// with and without consolidated cost and with the fixed unit price, and the closing lines.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "shared/records/FixedFiles.h"
#include "shared/records/RateFiles.h"
#include "shared/text/TextHelpers.h"
#include "vezo/core/Slots.h"
#include "vezo/core/State.h"
#include "vezo/invoices/InvoiceContract.h"
#include "vezo/invoices/tests/InvFixture.h"

namespace {

using invfix::Cust;
using Lines = std::vector<std::string>;
namespace ct = shared::schema::customer;
using shared::PadRight;

std::string B(int n) {
    return std::string(static_cast<std::size_t>(n), ' ');
}

// A contract line of customer 0012 (qty: day, quantity pairs) of contra index contra.
std::string Line(const char* week, const char* prod, const char* contra,
                 std::initializer_list<std::pair<int, int>> qty) {
    std::string r = fixture::Rec(68, {{2, "0012"},
                                      {6, week},
                                      {14, prod},
                                      {43, "1"},
                                      {44, "1"},
                                      {46, "9"},
                                      {63, "*05 00"},
                                      {66, contra}});
    for (auto [d, q] : qty)
        shared::PutField(r, 18 + 3 * (d - 1), 3, shared::IntPadLeft(std::to_string(q), 3));
    return r;
}

// A price record: tax % and the cost price (schedule 0).
std::string Price(const char* prod, const char* from, const char* tax, const char* cost) {
    return fixture::Rec(98, {{2, prod}, {6, from}, {14, tax}, {19, cost}, {27, "  9.0000"}});
}

class InvoiceContractTest : public invfix::InvFolder {
  protected:
    void SetUp() override {
        invfix::InvFolder::SetUp();
        s().ContraCodes[1] = "0009";
        cfg.Config2.SetNewInvoiceFormat("1");
        cfg.Config2.SetGstMode("1");
        cfg.Config3.SetChargeBackOn("1");
        run.PageLines = 30;
        run.Bodies.InvoiceHead = [](vezo::State&, vezo::InvoiceRun& r) { r.LineCount = 0; };
        run.Bodies.InvoiceBot = [this](vezo::State&, vezo::InvoiceRun&, double& nett) {
            footerNett = nett;
        };
        Table("product",
              {fixture::Rec(85,
                            {{2, "0001"}, {10, "MILK 2L"}, {35, "12"}, {37, "2.00"}, {47, "MK2"}}),
               fixture::Rec(85, {{2, "0002"}, {10, "WHITE ~BREAD"}, {37, "0.00"}, {47, "BR1"}})});
        Table("prdprice", {Price("0001", "20240101", "10.00", "  1.0000"),
                           Price("0001", "20240914", "10.00", "  2.0000"),
                           Price("0002", "20240101", " 0.00", "  2.0000")});
        Put("cartgst.dat", PadRight("10", 4) + PadRight("20240101", 8) + B(8));
    }
    Lines Body(const std::vector<std::string>& lines, const char* from, const char* to) {
        core().Files.close(shared::kCartGstFileNo);
        vezo::CloseTables(s());
        Table("invprod", lines);
        Open({Cust("0009", "Cartage Co"),
              Cust("0012", "Contract Customer", {{ct::INVPERIOD, "9"}})});
        shared::Core& c = core();
        c.TagHandle[15] = xb::d4tag(c.DbHandle[4], "INVCONC");
        std::string name = "cartgst";
        shared::OpenFixedFile(c, name, shared::kCartGstFileNo, 20);
        Load("0009");
        s().PeriodFrom = from;
        s().PeriodTo = to;
        run.PageNo = 1;
        run.LineCount = 0;
        vezo::InvoiceContract(s(), run, 1);
        return Report();
    }
    double footerNett = -1;
};

// From Sunday 8 September: of the week of 6 September only the Sunday counts, for the products
// and for the cartage; a blank contra index is account 1, index 2 another account's.
TEST_F(InvoiceContractTest, GoldenBodyOfAPeriodFromMidWeek) {
    const Lines got = Body(
        {Line("20240906", "0001", " ", {{1, 5}, {3, 25}}), Line("20240913", "0001", "2", {{1, 9}}),
         Line("20240913", "0002", "1", {{2, 5}}), Line("20240920", "0001", "1", {{3, 7}})},
        "20240908", "20240921");
    Lines want = {
        " MK2    " + PadRight("MILK 2L", 25) +
            "   1.1000       2       1      25     25.00      2.50"
            "     27.50*",
        " BR1    " + PadRight("WHITE BREAD", 25) +
            "   2.0000       0       5       5     10.00"
            "      0.00     10.00 ",
        // 25 units of 2 litres at 5 cents a litre, cartage tax 10 %.
        B(8) + "Cartage" + B(51) + "      2.50      0.25      2.75*",
    };
    for (int k = 0; k < 25; ++k) want.push_back(B(6));  // to the foot of the 30-line page
    want.push_back("#10(*) Supply Includes G.S.T.");
    want.push_back("#10 Nett Sales Total (including adjustments) includes G.S.T. of $2.75");
    want.push_back(B(79));
    EXPECT_EQ(got, want);
    EXPECT_DOUBLE_EQ(footerNett, 35.00 + 2.50 + 2.75);
    EXPECT_EQ(run.LevyLitresTotal, 0);
}

// A fortnight with a price rise on its ninth day: each day priced on its own date, the days of
// both weeks summed and priced once on PeriodFrom + d - 1, or the fixed unit price of PeriodTo.
TEST_F(InvoiceContractTest, ConsolidatedCostAndFixedUnitPrice) {
    struct Case {
        const char* name;
        const char* consolidate;
        const char* fixed;
        std::string tail;  // unit price .. mark
    };
    const Case cases[] = {
        {"each day", "0", "0", "  1.7286       0       7       7     11.00      1.10     12.10*"},
        {"consolidated", "1", "0",
         "  1.1000       0       7       7      7.00      0.70      7.70*"},
        {"fixed unit price", "0", "1",
         "  2.2000       0       7       7     11.00      1.10     12.10*"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        cfg.Config3.SetConsolidateCost(c.consolidate);
        cfg.Config2.SetFixedUnitPrice(c.fixed);
        const Lines got =
            Body({Line("20240906", "0001", "1", {{2, 3}}), Line("20240913", "0001", "1", {{2, 4}})},
                 "20240906", "20240919");
        ASSERT_FALSE(got.empty());
        EXPECT_EQ(got[0].substr(34), c.tail);
    }
}

// The closing lines: none without tax, levy or the zero-tax message (the page padded to its
// foot); with the adjustments' tax and the taxable information, taxable sales at ten times the
// tax: T = 12.34 gives 123.40, 12.34 and 135.74.
TEST_F(InvoiceContractTest, ClosingLines) {
    Lines got = Body({}, "20240906", "20240912");
    ASSERT_EQ(got.size(), 31u);
    EXPECT_EQ(got[0], B(8) + "Cartage" + B(51) + "      0.00      0.00      0.00 ");
    EXPECT_EQ(got[29], B(6));
    EXPECT_EQ(got[30], B(79));

    run.Opt.OptTaxableInfo = true;
    s().Figs.PeriodAdjGst = 12.34;
    s().Figs.PeriodAdj = 20;
    got = Body({}, "20240906", "20240912");
    ASSERT_EQ(got.size(), 31u);
    EXPECT_EQ(Lines(got.begin() + 26, got.end()),
              (Lines{"#10(*) Supply Includes G.S.T.",
                     "#10 Nett Sales Total (including adjustments) includes G.S.T. of $12.34",
                     "#10 Taxable Sales (inc Adjustments & excl Levy) $123.40  GST $12.34 Total "
                     "$135.74",
                     "#10 Non taxable Sales  (inc Adjustments)  $-115.74", B(79)}));
    EXPECT_DOUBLE_EQ(footerNett, 0);
}

}  // namespace
