// The selected-days and fixed-format bodies through DoInvoice: the chosen days' columns over
// two and three weeks, the fortnight's two blocks with the second week's heading, their unit
// prices and the page break before the second block.
#include <gtest/gtest.h>

#include "vezo/invoices/InvoiceP2.h"
#include "vezo/invoices/InvoiceP3.h"
#include "vezo/invoices/tests/BodyFixture.h"

namespace {

using namespace bodyfix;
using invfix::Cust;
namespace ct = shared::schema::customer;

class InvoiceP2Test : public BodyFolder {
  protected:
    void SetUp() override {
        BodyFolder::SetUp();
        run.Opt.Layout = vezo::InvoiceLayout::SelectedDays;
        run.Opt.SelectedDays = {1, 4, 6};  // Friday, Monday, Wednesday
    }
};

std::string Q(int q) {
    return q == 0 ? B(7) : "   " + shared::IntPadLeft(std::to_string(q), 4);
}

// The chosen days of the first week in slots 1-3 and of the later weeks in 5-7; the other
// days only in the total; the days taken in week order however they were chosen.
TEST_F(InvoiceP2Test, ChosenDaysOverTwoAndThreeWeeks) {
    const std::string w0823 = Sale("0042", "20240823", "0001", {1, 0, 0, 1, 0, 1, 0});
    const std::string w0830 = Sale("0042", "20240830", "0001", {1, 2, 3, 4, 5, 6, 0});
    const std::string w0906 = Sale("0042", "20240906", "0001", {1, 1, 1, 1, 1, 1, 1});
    struct Case {
        const char* name;
        const char* from;
        std::vector<std::string> sales;
        std::vector<int> days;
        std::string slots;
    } cases[] = {
        {"two weeks",
         "20240830",
         {w0830, w0906},
         {1, 4, 6},
         Q(1) + Q(4) + Q(6) + B(7) + Q(1) + Q(1) + Q(1) + "    28" + "    61.60*"},
        {"chosen out of order",
         "20240830",
         {w0830, w0906},
         {6, 1, 4},
         Q(1) + Q(4) + Q(6) + B(7) + Q(1) + Q(1) + Q(1) + "    28" + "    61.60*"},
        {"three weeks",
         "20240823",
         {w0823, w0830, w0906},
         {1, 4, 6},
         Q(1) + Q(1) + Q(1) + B(7) + Q(2) + Q(5) + Q(7) + "    31" + "    68.20*"},
        {"first sales in week 2",
         "20240830",
         {w0906},
         {1, 4, 6},
         B(21) + B(7) + Q(1) + Q(1) + Q(1) + "     7" + "    15.40*"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Table("invprod", c.sales);
        run.Opt.SelectedDays = c.days;
        Open({Cust("0042", "Corner Store", {{ct::INVPERIOD, "2"}, {ct::INVTYPE, "S"}})});
        EXPECT_EQ(From(Fortnight("0042", c.from), kMilk, 1), Lines{kMilk + B(8) + c.slots});
    }
}

// On forms the product and credit lines carry no row code while the sub total and the totals
// do; an excluded group is left out there too; the unit price has four decimals.
TEST_F(InvoiceP2Test, FormsExcludedGroupAndUnitPrice) {
    cfg.Config1.SetUseInvoiceForms("1");
    cfg.Config1.SetShowSubTotal("1");
    cfg.Config1.SetShowUnitPrice("0");
    cfg.Config2.SetFixedUnitPrice("1");
    cfg.Config2.SetZeroGstMsg("1");
    run.Opt.ExcludedGroups = {"0200 Bread"};
    Table("invprod", {Sale("0042", "20240830", "0001", {1, 0, 0, 0, 0, 0, 0}),
                      Sale("0042", "20240830", "0002", {1, 0, 0, 0, 0, 0, 0})});
    Table("credit", {Credit("0042", "20240902", "0001", 1, "20240830")});
    Open({Cust("0042", "Corner Store",
               {{ct::INVPERIOD, "2"}, {ct::INVTYPE, "S"}, {ct::DOCKETFLAG, "1"}})});
    const Lines all = Fortnight();
    // The docket flag with the fixed price: the price on PeriodTo with tax, four decimals.
    EXPECT_EQ(From(all, kMilk, 1),
              Lines{kMilk + "  3.3000" + Q(1) + B(42) + "     1" + "     2.20*"});
    EXPECT_FALSE(Has(all, "WHITE BREAD"));
    EXPECT_EQ(From(all, "    Credits", 2),
              (Lines{"    Credits" + B(20) + "Qty   Deliv Date",
                     "    " + kMilk25 + "    1" + "   30-08-2024" + B(25) + "    2.20*"}));
    EXPECT_TRUE(Has(all, "70---------"));
    EXPECT_TRUE(Has(all, " 1 SUB TOTAL " + B(58) + "      1.50"));
    EXPECT_TRUE(Has(all, "~46 1 G.S.T. "));
}

// "Don't show 'Supply icludes ...'" without any tax line counted reserves nothing: five lines
// of five fit without a page break.
TEST_F(InvoiceP2Test, NoSupplyNoteWithoutTaxLinesKeepsThePage) {
    run.Opt.ProductsPerPageEntry = "5";
    run.Opt.OptNoSupplyNote = true;
    Table("invprod", {Sale("0042", "20240830", "0002", {1, 0, 0, 0, 0, 0, 0}),
                      Sale("0042", "20240830", "0003", {1, 0, 0, 0, 0, 0, 0})});
    Open({Cust("0042", "Corner Store", {{ct::INVPERIOD, "2"}, {ct::INVTYPE, "S"}})});
    const Lines all = Fortnight();
    EXPECT_TRUE(Has(all, kBread));
    EXPECT_EQ(Index(all, "~70"), -1);
}

// ---- The fixed-format body -----------------------------------------------------------------

class InvoiceP3Test : public BodyFolder {
  protected:
    Lines Fixed() {
        Open({Cust("0042", "Corner Store", {{ct::INVPERIOD, "2"}, {ct::INVTYPE, "F"}})});
        return Fortnight();
    }
};

const std::string kWeek1Row = "~01" + B(32) + "30/08  31/08  01/09  02/09  03/09  04/09  05/09  ";
const std::string kWeek2Row = "~01" + B(32) + "06/09  07/09  08/09  09/09  10/09  11/09  12/09  ";

// A product of both weeks has a line in each block; two trucks in the second week give two
// lines; a product of the second week only writes nothing in the first block.
TEST_F(InvoiceP3Test, TwoBlocksUnderTheirOwnDateRows) {
    Table("invprod", {Sale("0042", "20240830", "0001", {1, 0, 0, 0, 0, 0, 0}),
                      Sale("0042", "20240906", "0001", {0, 2, 0, 0, 0, 0, 0}, " 1"),
                      Sale("0042", "20240906", "0001", {0, 0, 3, 0, 0, 0, 0}, " 2"),
                      Sale("0042", "20240906", "0002", {0, 0, 0, 0, 1, 0, 0})});
    const Lines all = Fixed();
    const Lines want = {
        kMilk + B(8) + Q(1) + B(42) + "     1" + "     2.20*",
        kWeek2Row,
        "~01 PRODUCT DESCRIPTION " + B(9) +
            "    Fri    Sat    Sun    Mon    Tue    Wed    Thu TOTAL  VALUE  ",
        std::string(95, '-'),
        kMilk + B(8) + B(7) + Q(2) + B(35) + "     2" + "     4.40*",
        kMilk + B(8) + B(14) + Q(3) + B(28) + "     3" + "     6.60*",
        kBread + B(8) + B(28) + Q(1) + B(14) + "     1" + "     1.50 ",
    };
    EXPECT_EQ(From(all, kMilk, want.size()), want);
    EXPECT_TRUE(Has(all, kWeek1Row));
    EXPECT_EQ(s().NewRecord, -100);
}

// With the fixed unit price shown, the first block has the price with tax in cents and the
// second the average in four decimals; graphic lines of the second block have no blank before
// the price.
TEST_F(InvoiceP3Test, FixedUnitPriceAndTheGraphicSecondBlock) {
    cfg.Config1.SetShowUnitPrice("1");
    cfg.Config1.SetMaxSched("9");
    cfg.Config2.SetFixedUnitPrice("1");
    Table("invprod", {Sale("0042", "20240830", "0002", {2, 0, 0, 0, 0, 0, 0}),
                      Sale("0042", "20240906", "0002", {0, 1, 0, 0, 0, 0, 0})});
    for (const char* format : {"0", "1"}) {
        SCOPED_TRACE(format);
        cfg.Config2.SetNewInvoiceFormat(format);
        const Lines all = Fixed();
        Lines bread;
        for (const std::string& l : all)
            if (l.find("WHITE BREAD") == 1) bread.push_back(l);
        const std::string desc = format[0] == '1' ? " WHITE BREAD" + B(14) : kBread;
        EXPECT_EQ(bread,
                  (Lines{(format[0] == '1' ? desc + " " : desc) + "    1.50" + Q(2) + B(42) +
                             "     2" + "     3.00 ",
                         desc + "  1.5000" + B(7) + Q(1) + B(35) + "     1" + "     1.50 "}));
        EXPECT_TRUE(Has(all, " PRODUCT DESCRIPTION " + std::string(format[0] == '1' ? 5 : 0, ' ') +
                                 "  Price      Fri"));
    }
}

// A page without room for the second block's three heading lines breaks first: the new page's
// header already shows the second week's dates.
TEST_F(InvoiceP3Test, PageBreakBeforeTheSecondHeading) {
    run.Opt.ProductsPerPageEntry = "4";
    Table("invprod", {Sale("0042", "20240830", "0001", {1, 0, 0, 0, 0, 0, 0}),
                      Sale("0042", "20240830", "0002", {1, 0, 0, 0, 0, 0, 0}),
                      Sale("0042", "20240906", "0001", {1, 0, 0, 0, 0, 0, 0})});
    const Lines all = Fixed();
    const long pageEnd = Index(all, "~70");
    ASSERT_GT(pageEnd, Index(all, kBread));
    long week2Rows = 0;
    for (std::size_t i = static_cast<std::size_t>(pageEnd); i < all.size(); ++i) {
        if (all[i].rfind(kMilk, 0) == 0) break;
        if (all[i] == kWeek2Row) ++week2Rows;
    }
    EXPECT_EQ(week2Rows, 2);  // the header's and the block's own
    EXPECT_EQ(std::count(all.begin(), all.end(), kWeek1Row), 1);
}

// Every second-week record takes a position of its own: 160 products on two trucks give 320
// lines, none lost to a fixed tally size.
TEST_F(InvoiceP3Test, ManySecondWeekRecordsAllWritten) {
    std::vector<std::string> products, prices, sales;
    for (int p = 1; p <= 160; ++p) {
        const std::string code = shared::IntZeroPad(std::to_string(p + 100), 4);
        products.push_back(Product(code, "0300", "ITEM " + code));
        prices.push_back(Price(code, "20240101", " 0.00", "  1.0000"));
        for (const char* truck : {" 1", " 2"})
            sales.push_back(Sale("0042", "20240906", code, {1, 0, 0, 0, 0, 0, 0}, truck));
    }
    Table("product", products);
    Table("prdprice", prices);
    Table("invprod", sales);
    const Lines all = Fixed();
    EXPECT_EQ(std::count_if(all.begin(), all.end(),
                            [](const std::string& l) { return l.rfind(" ITEM ", 0) == 0; }),
              320);
}

TEST(SecondWeekHeading, NoPricesLeavesThePriceAndValueHeadingsOut) {
    std::array<std::string, 8> days = {"", "Fri", "Sat", "Sun", "Mon", "Tue", "Wed", "Thu"};
    EXPECT_EQ(vezo::SecondWeekHeading(true, "20240830", days, false, true),
              (Lines{B(37) + "06/09  07/09  08/09  09/09  10/09  11/09  12/09  ",
                     " PRODUCT DESCRIPTION      " + B(9) +
                         "    Fri    Sat    Sun    Mon    Tue    Wed    Thu TOTAL",
                     "# 1" + std::string(120, '_')}));
}

}  // namespace
