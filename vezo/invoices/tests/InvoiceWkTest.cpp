// The weekly body and the linked-products body through DoInvoice: golden product, credit,
// number and totals lines over a small folder of products, prices, sales and credits.
#include <gtest/gtest.h>

#include "platform/print/Recording.h"
#include "shared/records/Tables.h"
#include "shared/reports/ReportEngines.h"
#include "vezo/invoices/InvoiceWk.h"
#include "vezo/invoices/InvoiceWk2.h"
#include "vezo/invoices/tests/BodyFixture.h"

namespace {

using namespace bodyfix;
using invfix::Cust;
namespace ct = shared::schema::customer;

class InvoiceWkTest : public BodyFolder {};

// Days 2 and 5 only, a credit and the sub total in the three styles; the totals of the plain
// style in full.
TEST_F(InvoiceWkTest, LinesInTheThreeStyles) {
    cfg.Config1.SetShowSubTotal("1");
    Table("invprod", {Sale("0042", "20240906", "0001", {0, 2, 0, 0, 3, 0, 0})});
    Table("credit", {Credit("0042", "20240907", "0001", 1, "20240906")});
    const std::string days = B(7) + "      2" + B(14) + "      3" + B(14);
    const std::string credit = "    " + kMilk25 + "    1" + "   06-09-2024" + B(23) + "    2.20*";
    struct Case {
        const char* name;
        const char* forms;
        const char* newFormat;
        Lines want;
    } cases[] = {
        {"plain",
         "0",
         "0",
         {kMilk + B(8) + days + "     5" + "    11.00*", "    Credits" + B(20) + "Qty   Deliv Date",
          credit, B(84) + std::string(9, '-'), " SUB TOTAL " + B(72) + "      8.80"}},
        {"graphic",
         "0",
         "1",
         {" " + kMilk25 + " " + B(8) + days + "     5" + "    11.00*",
          "~b Credits" + B(19) + "Del Date",
          " " + kMilk25 + " " + "06-09-24" + B(50) + "    1" + "    -2.20*",
          B(90) + std::string(9, '_'), " SUB TOTAL " + B(79) + "     8.80"}},
        // The graphic header block (here a stand-in) starts the count at 0; the credit text
        // follows NewInvoiceFormat.
        {"positioned",
         "1",
         "1",
         {"~1 1" + kMilk + B(8) + B(5) + "    2" + B(10) + "    3" + B(10) + "     5" + "   11.00*",
          "~2 4Credits" + B(20) + "Qty   Deliv Date",
          "~3 1 " + kMilk25 + " 06-09-24" + B(50) + "    1" + "    -2.20*", "~470---------",
          "~5 1 SUB TOTAL " + B(56) + "      8.80"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        cfg.Config1.SetUseInvoiceForms(c.forms);
        cfg.Config2.SetNewInvoiceFormat(c.newFormat);
        Open({Cust("0042", "Corner Store")});
        const Lines all = Week();
        EXPECT_EQ(From(all, c.want[0].substr(0, 11), 5), c.want);
        if (std::string(c.name) == "plain") {
            // Five lines counted of 30 and four reserved: 21 padding lines.
            Lines tail(21, B(6));
            tail.push_back("~ 5 (*) Supply Includes Tax");
            tail.push_back("~ 5  Nett Sales Total (excl adjustments) includes G.S.T.  of $0.80");
            tail.push_back(B(79));
            EXPECT_EQ(From(all, " SUB TOTAL", 25), [&] {
                Lines l{c.want[4]};
                l.insert(l.end(), tail.begin(), tail.end());
                return l;
            }());
        }
        if (std::string(c.name) == "positioned") {
            EXPECT_TRUE(Has(all, "~45 1(*) Supply Includes Tax"));
            EXPECT_TRUE(Has(all, "~46 1 Includes G.S.T. " + B(49) + "      0.80"));
        }
    }
}

// The price change on Monday (day 4) counts from that day only with the mid-week check; a week
// ending on day 5 leaves days 6 and 7 out.
TEST_F(InvoiceWkTest, MidWeekPriceChangeAndPeriodEndingOnDay5) {
    Table("invprod", {Sale("0042", "20240906", "0001", {1, 1, 1, 1, 1, 1, 1})});
    const std::string one = "      1";
    struct Case {
        bool midWeek;
        const char* to;
        std::string tail;
    } cases[] = {
        {false, "20240912", one + one + one + one + one + one + one + "     7" + "    15.40*"},
        {true, "20240912", one + one + one + one + one + one + one + "     7" + "    19.80*"},
        {true, "20240910", one + one + one + one + one + B(14) + "     5" + "    13.20*"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.midWeek) + c.to);
        run.Opt.OptMidWeekPriceCheck = c.midWeek;
        Open({Cust("0042", "Corner Store")});
        EXPECT_EQ(From(Week("0042", c.to), kMilk, 1), Lines{kMilk + B(8) + c.tail});
    }
}

// The average unit price in four decimals; "No Prices" ends the graphic line after the total
// and blanks only the unit price of the positioned line.
TEST_F(InvoiceWkTest, UnitPriceAndNoPrices) {
    cfg.Config1.SetShowUnitPrice("1");
    cfg.Config1.SetMaxSched("9");
    Table("prdprice", {Price("0002", "20240101", " 0.00", "  2.3500")});
    Table("invprod", {Sale("0042", "20240906", "0002", {10, 0, 0, 0, 0, 0, 0})});
    struct Case {
        const char* forms;
        const char* newFormat;
        bool noPrices;
        std::string want;
    } cases[] = {
        {"0", "0", false, kBread + "  2.3500" + "     10" + B(42) + "    10" + "    23.50 "},
        {"0", "1", true, " WHITE BREAD" + B(14) + " " + B(8) + "     10" + B(42) + "    10"},
        {"1", "0", true, "~18 1" + kBread + B(8) + "   10" + B(30) + "    10" + "   23.50 "},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.want);
        cfg.Config1.SetUseInvoiceForms(c.forms);
        cfg.Config2.SetNewInvoiceFormat(c.newFormat);
        run.Opt.OptNoPrices = c.noPrices;
        Open({Cust("0042", "Corner Store", {{ct::PRICESCHED, "1"}})});
        EXPECT_EQ(From(Week(), c.want.substr(0, 8), 1), Lines{c.want});
    }
}

// An excluded group writes no line but counts in the sub total; the group order sorts the
// lines by group and code, and the positioned lines then carry no row code.
TEST_F(InvoiceWkTest, ExcludedGroupAndGroupOrder) {
    cfg.Config1.SetShowSubTotal("1");
    Table("invprod", {Sale("0042", "20240906", "0001", {1, 0, 0, 0, 0, 0, 0}),
                      Sale("0042", "20240906", "0002", {0, 3, 0, 0, 0, 0, 0}),
                      Sale("0042", "20240906", "0003", {1, 0, 0, 0, 0, 0, 0})});
    struct Case {
        const char* forms;
        bool excluded, grouped;
        Lines order;  // first 8 characters of the product lines
    } cases[] = {
        {"0", false, false, {" MILK 2L", " WHITE B", " CHEESE "}},
        {"0", true, false, {" MILK 2L", " CHEESE "}},
        {"0", false, true, {" MILK 2L", " CHEESE ", " WHITE B"}},
        {"1", true, true, {" MILK 2L", " CHEESE ", " WHITE B"}},  // the forms list every group
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.excluded) + std::to_string(c.grouped) + c.forms);
        cfg.Config1.SetUseInvoiceForms(c.forms);
        run.Opt.ExcludedGroups =
            c.excluded ? std::vector<std::string>{"0200 Bread"} : std::vector<std::string>{};
        run.Opt.OptGroupCodeOrder = c.grouped;
        Open({Cust("0042", "Corner Store")});
        const Lines all = Week();
        Lines order;
        for (const std::string& l : all)
            for (const char* d : {" MILK 2L", " WHITE B", " CHEESE "})
                if (l.rfind(d, 0) == 0 || (l.size() > 5 && l[0] == '~' && l.find(d) == 5))
                    order.push_back(l[0] == '~' ? l.substr(5, 8) : l.substr(0, 8));
        EXPECT_EQ(order, c.order);
        EXPECT_TRUE(Has(all, "16.70"));  // the sub total: 2.20 + 4.50 + 10.00
        if (c.grouped) {
            EXPECT_EQ(static_cast<std::size_t>(run.ProductSortList.ListCount()), c.order.size());
        }
    }
}

// Two credits of one product on one day from two trucks give one line; a credit of another
// day after another product starts a line of its own.
TEST_F(InvoiceWkTest, CreditRunsOfOneProduct) {
    Table("invprod", {Sale("0042", "20240906", "0001", {3, 0, 0, 0, 0, 0, 0})});
    Table("credit", {Credit("0042", "20240907", "0001", 1, "20240906", " 1"),
                     Credit("0042", "20240907", "0001", 1, "20240906", " 2"),
                     Credit("0042", "20240908", "0002", 2, "20240907"),
                     Credit("0042", "20240909", "0001", 1, "20240908")});
    Open({Cust("0042", "Corner Store")});
    const Lines all = Week();
    EXPECT_EQ(From(all, "    Credits", 4),
              (Lines{"    Credits" + B(20) + "Qty   Deliv Date",
                     "    " + kMilk25 + "    2" + "   06-09-2024" + B(23) + "    4.40*",
                     "    WHITE BREAD" + B(14) + "    2" + "   07-09-2024" + B(23) + "    3.00 ",
                     "    " + kMilk25 + "    1" + "   08-09-2024" + B(23) + "    2.20*"}));
    EXPECT_TRUE(Has(all, "Total Nett Sales        -3.00"));
    EXPECT_EQ(s().Rep.CancelFlag, 1);  // the passes' end of records, left set on return
}

// The order and docket numbers of the week, each number as stored and ": " (print codes and
// mail command marks taken out); another week's and another customer's left out; the docket
// line only with DocketNoEntry.
TEST_F(InvoiceWkTest, OrderAndDocketNumbers) {
    cfg.Config1.SetOrderNoLink("1");
    Table("invprod", {Sale("0042", "20240906", "0001", {1, 0, 0, 0, 0, 0, 0})});
    auto order = [](const std::string& no, const std::string& cust, const std::string& date) {
        return fixture::Rec(64, {{2, no}, {18, cust}, {22, " 1"}, {24, date}});
    };
    auto docket = [](const std::string& no, const std::string& cust, const std::string& date) {
        return fixture::Rec(25, {{2, cust}, {6, date}, {14, " 1"}, {16, no}});
    };
    Table("ordernum", {order("PO~17#_", "0042", "20240907"), order("PO-18", "0042", "20240910"),
                       order("PO-19", "0042", "20240913"), order("PO-20", "0043", "20240907")});
    Table("docketno", {docket("D1001", "0042", "20240906"), docket("D1002", "0043", "20240906")});
    run.Opt.OptOrderNumbers = true;
    run.Opt.OptDocketNumbers = true;
    for (const char* entry : {"1", "0"}) {
        SCOPED_TRACE(entry);
        cfg.Config3.SetDocketNoEntry(entry);
        Open({Cust("0042", "Corner Store")});
        shared::OpenTable(core(), "ordernum", 17, "CODE", 38);
        shared::OpenTable(core(), "docketno", 18, "CODE", 39);
        const Lines all = Week();
        EXPECT_EQ(From(all, "# 4Order", 1),
                  Lines{"# 4Order Nos: PO17" + B(12) + ": PO-18" + B(11) + ": "});
        EXPECT_EQ(Has(all, "# 4Docket Nos: D1001" + B(5) + ": "), entry == std::string("1"));
        EXPECT_FALSE(Has(all, "D1002"));
    }
}

// Three lines on a page of five leave no room for the four reserved lines: the block goes to a
// new page. Without discount, tax, ZeroGstMsg and LevyOn no tax line is written.
TEST_F(InvoiceWkTest, TotalsOnANewPageAndNoTaxLines) {
    run.Opt.ProductsPerPageEntry = "5";
    {
        Table("invprod", {Sale("0042", "20240906", "0001", {1, 0, 0, 0, 0, 0, 0}),
                          Sale("0042", "20240906", "0002", {1, 0, 0, 0, 0, 0, 0}),
                          Sale("0042", "20240906", "0003", {1, 0, 0, 0, 0, 0, 0})});
        Open({Cust("0042", "Corner Store")});
        const Lines all = Week();
        const long end = Index(all, "~70");
        ASSERT_GE(end, Index(all, " CHEESE"));
        EXPECT_GT(Index(all, "(*) Supply Includes Tax"), end);
    }
    {
        Table("invprod", {Sale("0042", "20240906", "0002", {1, 0, 0, 0, 0, 0, 0})});
        Open({Cust("0042", "Corner Store")});
        const Lines all = Week();
        EXPECT_TRUE(Has(all, " WHITE BREAD"));
        EXPECT_FALSE(Has(all, "Supply Includes"));
        EXPECT_FALSE(Has(all, "Nett Sales Total (excl"));
    }
}

// The week printed by the text invoice engine: the product's quantities stand under their
// days' headings, and no print code reaches the paper.
TEST_F(InvoiceWkTest, WeekPrintedOnTheRecordingPrinter) {
    Table("invprod", {Sale("0042", "20240906", "0001", {0, 2, 0, 0, 3, 0, 0})});
    Open({Cust("0042", "Corner Store")});
    Week();
    const std::vector<print::Op> ops = bodyfix::PrintedText(s());
    const print::Op* heads = bodyfix::LastPrinted(ops, "PRODUCT DESCRIPTION");
    const print::Op* milk = bodyfix::LastPrinted(ops, " MILK 2L", true);
    ASSERT_NE(heads, nullptr);
    ASSERT_NE(milk, nullptr);
    EXPECT_EQ(heads->x, milk->x);
    for (auto [qty, day] : {std::pair{'2', "Sat"}, std::pair{'3', "Tue"}}) {
        const std::size_t at = milk->text.find(qty, 8), head = heads->text.find(day);
        EXPECT_TRUE(at >= head && at <= head + 2) << day;
    }
}

// ---- The linked-products body ----------------------------------------------------------------

class InvoiceWk2Test : public BodyFolder {
  protected:
    void SetUp() override {
        BodyFolder::SetUp();
        cfg.Config3.SetLinkedProducts("1");
        cfg.Config2.SetNewInvoiceFormat("1");
        run.LinkedProductLayout = 1;
        run.Opt.OptGroupCodeOrder = true;
        Table("PBarCode", {fixture::Rec(24, {{2, "0003"}, {6, "#G "}, {9, "0004"}}),
                           fixture::Rec(24, {{2, "0004"}, {6, "#K "}})});
    }
    Lines LinkedWeek() {
        Open({Cust("0042", "Corner Store")});
        shared::OpenTable(core(), "PBarCode", 19, "PRODCODE", 30);
        return Week();
    }
};

const std::string kCheese = " CHEESE KG" + B(16) + " " + B(8);  // description and unit price

// 2 kg and 500 g on day 1, 250 g on day 3: one line in kilograms with the summed value; the
// pair stays apart when the gram product is left out, unsold or sorts first.
TEST_F(InvoiceWk2Test, KilogramAndGramOnOneLine) {
    struct Case {
        const char* name;
        std::vector<std::string> sales;
        std::vector<std::string> groups;
        Lines want;
    } cases[] = {
        {"merged",
         {Sale("0042", "20240906", "0003", {2, 0, 0, 0, 0, 0, 0}),
          Sale("0042", "20240906", "0004", {500, 0, 250, 0, 0, 0, 0})},
         {},
         {kCheese + "     2.5" + B(8) + "    0.25" + B(32) + "     2.75" + "    27.50 "}},
        {"gram excluded",
         {Sale("0042", "20240906", "0003", {2, 0, 0, 0, 0, 0, 0}),
          Sale("0042", "20240906", "0004", {500, 0, 250, 0, 0, 0, 0})},
         {"0100 Cheese"},
         {}},
        {"gram unsold",
         {Sale("0042", "20240906", "0003", {2, 0, 0, 0, 0, 0, 0})},
         {},
         {kCheese + "       2" + B(48) + "        2" + "    20.00 "}},
        {"whole kilograms",
         {Sale("0042", "20240906", "0003", {2, 0, 0, 0, 0, 0, 0}),
          Sale("0042", "20240906", "0004", {999, 0, 0, 0, 0, 0, 0}),
          Sale("0042", "20240906", "0004", {1, 0, 0, 0, 0, 0, 0}, " 2")},
         {},
         {kCheese + "       3" + B(48) + "        3" + "    30.00 "}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Table("invprod", c.sales);
        run.Opt.ExcludedGroups = c.groups;
        const Lines all = LinkedWeek();
        Lines cheese;
        for (const std::string& l : all)
            if (l.rfind(" CHEESE", 0) == 0) cheese.push_back(l);
        EXPECT_EQ(cheese, c.want);
    }
}

// A gram product that sorts before its kilogram product finds no pair: two lines. The lines
// are graphic whatever the forms setting says.
TEST_F(InvoiceWk2Test, GramProductSortingFirstAndTheGraphicStyleAlways) {
    cfg.Config1.SetUseInvoiceForms("1");
    Table("product",
          {Product("0003", "0100", "CHEESE KG"), Product("0004", "0050", "CHEESE GRAMS")});
    Table("invprod", {Sale("0042", "20240906", "0003", {2, 0, 0, 0, 0, 0, 0}),
                      Sale("0042", "20240906", "0004", {500, 0, 0, 0, 0, 0, 0})});
    const Lines all = LinkedWeek();
    EXPECT_LT(Index(all, " CHEESE GRAMS"), Index(all, " CHEESE KG"));
    EXPECT_EQ(From(all, " CHEESE GRAMS", 1),
              Lines{" CHEESE GRAMS" + B(13) + " " + B(8) + "     500" + B(48) + "      500" +
                    "     5.00 "});
}

// "No Prices": the lines end at column 100 and the merged line gets only its new total; the
// credits are written in the linked layout's columns.
TEST_F(InvoiceWk2Test, NoPricesAndCredits) {
    run.Opt.OptNoPrices = true;
    Table("invprod", {Sale("0042", "20240906", "0003", {2, 0, 0, 0, 0, 0, 0}),
                      Sale("0042", "20240906", "0004", {500, 0, 0, 0, 0, 0, 0})});
    Table("credit", {Credit("0042", "20240907", "0003", 1, "20240906")});
    const Lines all = LinkedWeek();
    EXPECT_EQ(From(all, " CHEESE", 1), Lines{kCheese + "     2.5" + B(48) + "      2.5"});
    EXPECT_EQ(From(all, "~b Credits", 2),
              (Lines{"~b Credits" + B(19) + "Del Date",
                     " CHEESE KG" + B(16) + " 06-09-24" + B(60) + "    1" + "   -10.00 "}));
}

// "Don't show 'Supply icludes ...'" without any tax line counted reserves nothing, so a body
// that fits its page gets no page break before the totals.
TEST_F(InvoiceWk2Test, NoSupplyNoteWithoutTaxLinesKeepsThePage) {
    run.Opt.ProductsPerPageEntry = "5";
    run.Opt.OptNoSupplyNote = true;
    Table("invprod", {Sale("0042", "20240906", "0002", {1, 0, 0, 0, 0, 0, 0}),
                      Sale("0042", "20240906", "0003", {1, 0, 0, 0, 0, 0, 0})});
    const Lines all = LinkedWeek();
    EXPECT_TRUE(Has(all, " WHITE BREAD"));
    EXPECT_FALSE(Has(all, "Continued next page"));
}

// The linked body seeks the numbers on customer + PeriodFrom alone, so a record of the first day
// whose round sorts below two blanks is listed; the weekly body seeks from two blanks and skips it.
TEST_F(InvoiceWk2Test, NumbersSoughtOnPeriodFromAlone) {
    cfg.Config1.SetOrderNoLink("1");
    cfg.Config3.SetDocketNoEntry("1");
    Table("invprod", {Sale("0042", "20240906", "0001", {1, 0, 0, 0, 0, 0, 0})});
    const std::string low = "\x01\x01";
    Table("ordernum", {fixture::Rec(64, {{2, "PO-1"}, {18, "0042"}, {22, low}, {24, "20240906"}}),
                       fixture::Rec(64, {{2, "PO-2"}, {18, "0042"}, {22, " 1"}, {24, "20240906"}})});
    Table("docketno", {fixture::Rec(25, {{2, "0042"}, {6, "20240906"}, {14, low}, {16, "D1"}}),
                       fixture::Rec(25, {{2, "0042"}, {6, "20240906"}, {14, " 1"}, {16, "D2"}})});
    run.Opt.OptOrderNumbers = true;
    run.Opt.OptDocketNumbers = true;
    for (const bool linked : {true, false}) {
        SCOPED_TRACE(linked ? "linked body" : "weekly body");
        run.LinkedProductLayout = linked ? 1 : 0;
        Open({Cust("0042", "Corner Store")});
        shared::OpenTable(core(), "PBarCode", 19, "PRODCODE", 30);
        shared::OpenTable(core(), "ordernum", 17, "CODE", 38);
        shared::OpenTable(core(), "docketno", 18, "CODE", 39);
        const Lines all = Week();
        const std::string orders = linked ? "# 4Order Nos: PO-1" + B(12) + ": PO-2" + B(12) + ": "
                                          : "# 4Order Nos: PO-2" + B(12) + ": ";
        const std::string dockets = linked ? "# 4Docket Nos: D1" + B(8) + ": D2" + B(8) + ": "
                                           : "# 4Docket Nos: D2" + B(8) + ": ";
        EXPECT_EQ(From(all, "# 4Order", 1), Lines{orders});
        EXPECT_EQ(From(all, "# 4Docket", 1), Lines{dockets});
    }
}

TEST(MergedLine, DaysTotalAndValue) {
    vezo::TallyItem kg, g;
    kg.DayQty[1] = 1;
    kg.DayQty[7] = 4;
    kg.Amount = 50;
    g.DayQty[7] = 1500;
    g.Amount = 15;
    const std::string desc = "CHEESE KG" + B(16), unit = B(8);
    const std::string merged = vezo::MergedLine(vezo::LinkedProductLine(desc, unit, kg, false),
                                                vezo::LinkedProductLine(desc, unit, g, false));
    EXPECT_EQ(merged, " " + desc + " " + unit + "       1" + B(40) + "     5.5" + "      6.5" +
                          "    65.00 ");
}

}  // namespace
