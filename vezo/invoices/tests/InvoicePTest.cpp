// The standard invoice body through DoInvoice: golden product, credit and totals lines in the
// four styles over a small folder of products, prices, sales and credits.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>

#include "platform/print/Recording.h"
#include "shared/reports/ReportEngines.h"
#include "shared/text/TextHelpers.h"
#include "vezo/core/State.h"
#include "vezo/invoices/DoInvoice.h"
#include "vezo/invoices/InvoiceBody.h"
#include "vezo/invoices/InvoiceP.h"
#include "vezo/invoices/tests/BodyFixture.h"
#include "vezo/invoices/tests/InvFixture.h"

namespace {

using bodyfix::B;
using bodyfix::Credit;
using bodyfix::From;
using bodyfix::Has;
using bodyfix::kBread;
using bodyfix::kMilk;
using bodyfix::kMilk25;
using bodyfix::Lines;
using bodyfix::Price;
using invfix::Cust;
namespace ct = shared::schema::customer;

// A sales line of a week marked "M" on truck 1, with its line discount when given.
std::string Sale(const std::string& cust, const std::string& week, const std::string& prod,
                 std::array<int, 7> qty, const std::string& disc = "") {
    std::string r = bodyfix::SaleLine(cust, week, prod, qty, "M", " 1");
    if (!disc.empty()) shared::PutField(r, shared::schema::invprod::LINEDISC, disc);
    return r;
}

class InvoicePTest : public invfix::InvFolder {
  protected:
    void SetUp() override {
        invfix::InvFolder::SetUp();
        run.Bodies.InvoiceP = vezo::InvoiceP;
        // The graphic header block starts the page's count as the others do.
        run.Bodies.InvoiceHead = [](vezo::State&, vezo::InvoiceRun& r) { r.LineCount = 0; };
        Table(
            "product",
            {fixture::Rec(85, {{2, "0001"}, {6, "0100"}, {10, "MILK 2L"}, {37, "2.00"}, {53, "0"}}),
             fixture::Rec(
                 85, {{2, "0002"}, {6, "0200"}, {10, "WHITE BREAD"}, {37, "0.00"}, {53, "0"}})});
        Table("prdprice", {Price("0001", "20240101", "10.00", "  2.0000"),
                           Price("0001", "20240911", "10.00", "  3.0000"),
                           Price("0002", "20240101", " 0.00", "  1.5000")});
    }
    // The customer's monthly document of August 2024 on a daily basis.
    Lines Month(const std::string& code = "0042") {
        run.PeriodKind = -1;
        Load(code);
        s().PeriodFrom = "20240801";
        s().PeriodTo = "20240831";
        vezo::DoInvoice(s(), run);
        return Report();
    }
    Lines Fortnight(const std::string& code = "0042") {
        run.PeriodKind = 2;
        run.InvPeriods[2] = "20240830";
        Load(code);
        s().PeriodFrom = "20240830";
        s().PeriodTo = "20240912";
        vezo::DoInvoice(s(), run);
        return Report();
    }
};

const std::string kBread25 = "WHITE BREAD" + B(14);

// A month on a daily basis that starts on a Thursday: of the week of 26 July only 1 August
// counts, of the week of 30 August only the 30th and 31st.
TEST_F(InvoicePTest, MonthFromMidWeekGoldenPlainBody) {
    Table("invprod", {Sale("0042", "20240726", "0001", {1, 1, 1, 1, 1, 1, 2}),
                      Sale("0042", "20240802", "0001", {1, 0, 0, 0, 0, 0, 0}),
                      Sale("0042", "20240802", "0002", {0, 3, 0, 0, 0, 0, 0}),
                      Sale("0042", "20240830", "0002", {0, 0, 5, 5, 0, 0, 0})});
    Table("credit", {Credit("0042", "20240805", "0001", 1, "20240802")});
    Open({Cust("0042", "Corner Store", {{ct::INVPERIOD, "M"}})});
    const Lines all = Month();
    Lines want = {
        kMilk + B(8) + "      1" + B(35) + "      2" + "     3" + "     6.60*",
        kBread + B(8) + B(7) + "      3" + B(35) + "     3" + "     4.50 ",
        "    Credits" + B(20) + "Qty   Deliv Date",
        "    " + kMilk25 + "    1" + "   02-08-2024" + B(25) + "    2.20" + "*",
    };
    // Four lines counted of 30, two for the tax lines: 24 padding lines.
    for (int k = 0; k < 24; ++k) want.push_back(B(6));
    want.push_back("~ 5 (*) Supply Includes Tax");
    want.push_back("~ 5  Nett Sales Total (excl adjustments) includes G.S.T.  of $0.40");
    want.push_back(B(79));
    EXPECT_EQ(From(all, kMilk, want.size()), want);
    EXPECT_TRUE(Has(all, "Total Nett Sales         8.90"));
}

// A fortnight sums each weekday over both weeks; a price change on Wednesday 11 September
// takes effect from that day only when the mid-week check is on.
TEST_F(InvoicePTest, FortnightWeekdaysSummedAndMidWeekPriceChange) {
    cfg.Config2.SetNewInvoiceFormat("1");
    Table("invprod", {Sale("0042", "20240830", "0001", {1, 0, 0, 0, 0, 0, 0}),
                      Sale("0042", "20240906", "0001", {1, 0, 0, 0, 0, 1, 1})});
    struct Case {
        bool midWeek;
        const char* money;
        const char* tax;
    } cases[] = {{false, "     8.80", "0.80"}, {true, "    11.00", "1.00"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.midWeek);
        run.Opt.OptMidWeekPriceCheck = c.midWeek;
        Open({Cust("0042", "Corner Store", {{ct::INVPERIOD, "2"}})});
        const Lines all = Fortnight();
        const Lines want = {" " + kMilk25 + " " + B(8) + "      2" + B(28) + "      1" + "      1" +
                            "     4" + c.money + "*"};
        EXPECT_EQ(From(all, " MILK", 1), want);
        EXPECT_TRUE(Has(all, "#10(*) Supply Includes Tax"));
        EXPECT_TRUE(Has(all, std::string("#10 Nett Sales Total (excl adjustments) includes "
                                         "G.S.T.  of $") +
                                 c.tax));
    }
}

// Three credits of one product: one line, the quantity summed, each priced on its own
// delivery day (the 11th at the new price), the date that of the first credit read.
TEST_F(InvoicePTest, CreditsOfOneProductPricedOnTheirDeliveryDays) {
    Table("invprod", {Sale("0042", "20240906", "0001", {1, 0, 0, 0, 0, 0, 0})});
    Table("credit", {Credit("0042", "20240910", "0001", 1, "20240830"),
                     Credit("0042", "20240911", "0001", 1, "20240911"),
                     Credit("0042", "20240912", "0001", 1, "20240906"),
                     Credit("0042", "20240913", "0001", 9, "20240912")});
    Open({Cust("0042", "Corner Store", {{ct::INVPERIOD, "2"}})});
    const Lines all = Fortnight();
    const Lines want = {
        kMilk + B(8) + "      1" + B(42) + "     1" + "     2.20*",
        "    Credits" + B(20) + "Qty   Deliv Date",
        "    " + kMilk25 + "    3" + "   30-08-2024" + B(25) + "    7.70" + "*",
    };
    EXPECT_EQ(From(all, kMilk, 3), want);
    EXPECT_TRUE(Has(all, "Total Nett Sales        -5.50"));
}

// The product and credit lines of one fortnight in each style.
TEST_F(InvoicePTest, LinesInTheFourStyles) {
    Table("invprod", {Sale("0042", "20240830", "0001", {1, 3, 0, 0, 0, 0, 0}),
                      Sale("0042", "20240906", "0001", {1, 0, 0, 0, 0, 0, 0})});
    Table("credit", {Credit("0042", "20240910", "0001", 1, "20240906")});
    using L = vezo::InvoiceLayout;
    struct Case {
        const char* name;
        const char* forms;
        const char* newFormat;
        L layout;
        Lines want;
    } cases[] = {
        {"plain",
         "0",
         "0",
         L::StandardPage,
         {kMilk + B(8) + "      2" + "      3" + B(35) + "     5" + "    11.00*",
          "    Credits" + B(20) + "Qty   Deliv Date",
          "    " + kMilk25 + "    1" + "   06-09-2024" + B(25) + "    2.20*"}},
        {"graphic",
         "0",
         "1",
         L::StandardPage,
         {" " + kMilk25 + " " + B(8) + "      2" + "      3" + B(35) + "     5" + "    11.00*",
          "~b Credits" + B(19) + "Del Date",
          " " + kMilk25 + " " + "06-09-24" + B(50) + "    1" + "    -2.20*"}},
        {"positioned form",
         "1",
         "0",
         L::StandardPage,
         {"~18 1" + kMilk + "  2.2000" + "    2" + "    3" + B(25) + "     5" + "    11.00*",
          "~19 4Credits" + B(20) + "Qty   Deliv Date",
          "~20 1    " + kMilk25 + "    1" + "   06-09-2024" + B(25) + "    2.20*"}},
        {"plain form",
         "1",
         "0",
         L::Retail3,
         {" " + kMilk25 + "   " + "     5" + B(12) + "     11.00", " Credits" + B(20) + "Qty ",
          " " + kMilk25 + "   " + "     1" + B(12) + "      2.20"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        cfg.Config1.SetUseInvoiceForms(c.forms);
        cfg.Config2.SetNewInvoiceFormat(c.newFormat);
        run.Opt.Layout = c.layout;
        Open({Cust("0042", "Corner Store", {{ct::INVPERIOD, "2"}})});
        const Lines all = Fortnight();
        auto it = std::find_if(all.begin(), all.end(), [](const std::string& l) {
            return l.find("MILK") != std::string::npos;
        });
        ASSERT_NE(it, all.end());
        EXPECT_EQ(Lines(it, std::min(it + 3, all.end())), c.want);
    }
}

// A discount shown as its own line, or folded into the amounts and the unit price by the
// option or by the customer's own term.
TEST_F(InvoicePTest, DiscountShownOrIncorporated) {
    cfg.Config1.SetShowUnitPrice("1");
    cfg.Config1.SetMaxSched("9");
    Table("invprod", {Sale("0042", "20240906", "0001", {3, 0, 0, 0, 0, 0, 0}, "10.0")});
    struct Case {
        bool option;
        int custIncDisc;
        const char* unit;
        const char* money;
        bool discountLine;
    } cases[] = {{false, 0, "  2.1800", "     6.54", true},
                 {true, 0, "  1.9800", "     5.94", false},
                 {false, 1, "  1.9800", "     5.94", false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.option) + std::to_string(c.custIncDisc));
        run.Opt.OptIncorporateDiscount = c.option;
        run.CustIncDisc = c.custIncDisc;
        Open({Cust("0042", "Corner Store", {{ct::INVPERIOD, "2"}, {ct::PRICESCHED, "1"}})});
        const Lines all = Fortnight();
        EXPECT_EQ(From(all, kMilk, 1),
                  Lines{kMilk + c.unit + "      3" + B(42) + "     3" + c.money + "*"});
        EXPECT_EQ(Has(all, " Subtract Discount" + B(65) + "      0.60"), c.discountLine);
        EXPECT_TRUE(Has(all, "Total Nett Sales         5.94"));
    }
}

TEST(UnitPriceText, ByScheduleDocketFlagsAndFixedPrice) {
    struct Case {
        const char* show;
        const char* fixed;
        char sched, max;
        int docket;
        const char* want;
    } cases[] = {
        {"1", "0", '1', '3', 0, "  2.1500"},  // the average price, four decimals
        {"1", "1", '3', '3', 0, "  2.2000"},  // the fixed unit price, four decimals
        {"1", "0", '5', '3', 0, "        "},  // a schedule above the highest shown
        {"1", "1", '5', '3', 1, "    2.20"},  // the docket flag: the fixed price in cents
        {"0", "0", '1', '3', 1, "  2.1500"}, {"0", "1", '1', '3', 0, "        "},
    };
    for (const Case& c : cases) {
        vezo::UnitPriceFacts f;
        f.ShowUnitPrice = c.show;
        f.FixedUnitPrice = c.fixed;
        f.PriceSched = c.sched;
        f.MaxSched = c.max;
        f.DocketFlags = c.docket;
        f.UnitPrice = "2.2";
        f.AveragePrice = 2.15;
        EXPECT_EQ(vezo::UnitPriceText(f), c.want)
            << c.show << c.fixed << c.sched << c.max << c.docket;
    }
}

// An excluded group is left out of the plain and graphic lines but counts in the totals; the
// forms print it. "No Prices" leaves amounts, marks and unit prices off the product lines.
TEST_F(InvoicePTest, ExcludedGroupAndNoPrices) {
    Table("invprod", {Sale("0042", "20240906", "0001", {1, 0, 0, 0, 0, 0, 0}),
                      Sale("0042", "20240906", "0002", {0, 3, 0, 0, 0, 0, 0})});
    Table("credit", {Credit("0042", "20240910", "0001", 1, "20240906")});
    run.Opt.ExcludedGroups = {"0200 Bread"};
    {
        Open({Cust("0042", "Corner Store", {{ct::INVPERIOD, "2"}})});
        const Lines all = Fortnight();
        EXPECT_FALSE(Has(all, "WHITE BREAD"));
        EXPECT_TRUE(Has(all, "Total Nett Sales         4.50"));
    }
    {
        cfg.Config1.SetUseInvoiceForms("1");
        Open({Cust("0042", "Corner Store", {{ct::INVPERIOD, "2"}})});
        EXPECT_TRUE(Has(Fortnight(), "WHITE BREAD"));
    }
    {
        cfg.Config1.SetUseInvoiceForms("0");
        cfg.Config1.SetShowUnitPrice("1");
        run.Opt.ExcludedGroups.clear();
        run.Opt.OptNoPrices = true;
        Open({Cust("0042", "Corner Store", {{ct::INVPERIOD, "2"}})});
        const Lines all = Fortnight();
        EXPECT_EQ(From(all, kMilk, 1), Lines{kMilk + B(8) + "      1" + B(42) + "     1"});
        EXPECT_EQ(From(all, kBread, 1), Lines{kBread + B(8) + B(7) + "      3" + B(35) + "     3"});
        EXPECT_EQ(From(all, "    MILK", 1),
                  Lines{"    " + kMilk25 + "    1" + "   06-09-2024" + B(25) + "    2.20*"});
    }
}

// Two product lines on a page of three leave no room for the two tax lines: the block goes to
// the foot of a new page.
TEST_F(InvoicePTest, TotalsBlockMovedToANewPage) {
    run.Opt.ProductsPerPageEntry = "3";
    Table("invprod", {Sale("0042", "20240906", "0001", {1, 0, 0, 0, 0, 0, 0}),
                      Sale("0042", "20240906", "0002", {0, 3, 0, 0, 0, 0, 0})});
    Open({Cust("0042", "Corner Store", {{ct::INVPERIOD, "2"}})});
    const Lines all = Fortnight();
    auto page2 = std::find_if(all.begin(), all.end(), [](const std::string& l) {
        return l.rfind("~10", 0) == 0 && l.find("PAGE  2") != std::string::npos;
    });
    ASSERT_NE(page2, all.end());
    auto bread = std::find_if(all.begin(), all.end(),
                              [](const std::string& l) { return l.rfind(" WHITE BREAD", 0) == 0; });
    EXPECT_LT(bread, page2);
    const Lines tail = From(Lines(page2, all.end()), "-----", 5);
    const Lines want = {tail[0], B(6), "~ 5 (*) Supply Includes Tax",
                        "~ 5  Nett Sales Total (excl adjustments) includes G.S.T.  of $0.20",
                        B(79)};
    EXPECT_EQ(tail, want);
}

TEST(TotalsReserve, LinesCountedBelowTheSubTotal) {
    struct Case {
        const char* name;
        bool standard, noSupply, taxable, zeroGst, levyOn, levyTotal;
        int pir;
        double discount, tax;
        int want;
    } cases[] = {
        {"nothing", true, false, false, false, false, false, 0, 0, 0, 0},
        {"tax", true, false, false, false, false, false, 0, 0, 1.5, 2},
        {"tax, no supply note", true, true, false, false, false, false, 0, 0, 1.5, 1},
        {"levy note only", true, false, false, false, true, false, 0, 0, 0, 1},
        {"levy, no supply note", true, true, false, false, true, false, 0, 0, 0, 0},
        // No supply-note line was counted: nothing to take off.
        {"no note counted", true, true, false, false, false, false, 0, 0, 0, 0},
        {"everything", true, false, true, true, false, true, 1, 2, 0, 10},
        {"not the standard page", false, true, true, true, true, true, 1, 2, 1, 0},
    };
    for (const Case& c : cases) {
        vezo::TotalsFacts f;
        f.StandardPage = c.standard;
        f.NoSupplyNote = c.noSupply;
        f.TaxableInfo = c.taxable;
        f.ZeroGstMsg = c.zeroGst;
        f.LevyOn = c.levyOn;
        f.ShowLevyTotal = c.levyTotal;
        f.CustPirFlag = c.pir;
        f.T.Discount = c.discount;
        f.T.Tax = c.tax;
        EXPECT_EQ(vezo::TotalsReserve(f), c.want) << c.name;
    }
}

// The month's invoice printed by the text invoice engine: the body's lines and the footer's
// nett sales come out as text without print codes.
TEST_F(InvoicePTest, MonthPrintedOnTheRecordingPrinter) {
    Table("invprod", {Sale("0042", "20240802", "0001", {1, 0, 0, 0, 0, 0, 2}),
                      Sale("0042", "20240802", "0002", {0, 3, 0, 0, 0, 0, 0})});
    Open({Cust("0042", "Corner Store", {{ct::INVPERIOD, "4"}})});
    Month();
    const std::vector<print::Op> ops = bodyfix::PrintedText(s());
    const print::Op* nett = bodyfix::LastPrinted(ops, "Total Nett Sales");
    const print::Op* milk = bodyfix::LastPrinted(ops, " MILK 2L", true);
    ASSERT_NE(nett, nullptr);
    ASSERT_NE(milk, nullptr);
    // 3 milk at 2.20 with tax and 3 bread at 1.50.
    const std::string label = "Total Nett Sales" + B(8) + "11.10";
    ASSERT_GE(nett->text.size(), label.size());
    EXPECT_EQ(nett->text.substr(nett->text.size() - label.size()), label);
    EXPECT_EQ(milk->text, kMilk + B(8) + "      1" + B(35) + "      2" + "     3" + "     6.60*");
}

}  // namespace
