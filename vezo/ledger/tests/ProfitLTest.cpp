// Report 34 through the form: the profit and loss account for the year to date and for one
// month, the balance sheet with its current profit, last year's report, an account left out,
// the February of a leap year, shown on the screen and printed on the report printer.
#include <cmath>

#include "platform/print/Recording.h"
#include "shared/reports/Printing.h"
#include "shared/reports/RepShow2.h"
#include "vezo/ledger/ProfitL.h"
#include "vezo/ledger/tests/LedgerFixture.h"

namespace {

using namespace ledger_test;

// An account with this year's buckets 1.. and last year's.
std::string Acct(const std::string& code, const std::string& name, std::vector<double> ty,
                 std::vector<double> ly = {}) {
    // Twelve amounts of 12 characters fill columns 38 to 181, so last year's first bucket follows
    // directly at 182. Buckets that are not given keep whatever Account put there.
    std::string r = Account(code, name);
    for (std::size_t i = 0; i < ty.size(); ++i)
        shared::PutField(r, 38 + 12 * static_cast<int>(i), 12, shared::FormatMoney(ty[i], 12));
    for (std::size_t i = 0; i < ly.size(); ++i)
        shared::PutField(r, 182 + 12 * static_cast<int>(i), 12, shared::FormatMoney(ly[i], 12));
    return r;
}
// The width of 12 is that of one figure column in the report, so values can be joined with + and
// still line up.
std::string M(double v) {
    return shared::FormatMoney(v, 12);
}
// A blank figure column. It stands in for column B or C, so that the next figure keeps its place.
const std::string B(12, ' ');
// An account line: the 47-character label, then the figures.
std::string Line(const std::string& code, const std::string& name, const std::string& figures) {
    // The label is 5 + 4 + 1 + 32 + 5 = 47 characters, which holds only for a four-character code.
    return "     " + code + ":" + shared::PadRight(name, 32) + std::string(5, ' ') + figures;
}
// The "^b" mark is not counted in width, so in the raw line the figures of a bold line start two
// characters later than those of a plain one.
std::string Bold(const std::string& label, int width, const std::string& figures) {
    return "^b" + shared::PadRight(label, width) + figures;
}
// The rules under a column: 47 blanks put the line under column B (48-59), 59 blanks under column
// C (60-71).
const std::string UnderB = std::string(47, ' ') + std::string(12, '_');
const std::string UnderC = std::string(59, ' ') + std::string(12, '_');

// Each test starts from the same thirteen accounts, whose figures are small enough to add up by
// hand. The expected totals in the tests depend on them, so a changed amount here must be followed
// through every test.
class ProfitLTest : public LedgerFolder {
  protected:
    // The user name and the report number set here are the two parts of the name report34AB.fil,
    // which Produce reads back.
    void SetUp() override {
        LedgerFolder::SetUp();
        s().UserName = "AB";
        core().ReportNo = 34;
        // To date, sales 1500 less purchases 500 plus closing stock 50 less wages 150 gives 900.
        // Last year's 800 - 200 + 25 - 90 gives 535. The accounts ending in 000 have no figures
        // and serve as section headings. Last year has amounts in bucket 1 only, which is why its
        // August is zero.
        Table("genled",
              {Acct("1000", "EQUITY", {}), Acct("1010", "CAPITAL", {500}, {400}),
               Acct("2000", "ASSETS", {}), Acct("2110", "BANK", {900, 50}, {700}),
               Acct("3000", "LIABILITIES", {}), Acct("3120", "GST", {30}, {20}),
               Acct("4000", "INCOME", {}), Acct("4010", "SALES", {1000, 200, 300}, {800}),
               Acct("4910", "CLOSING STOCK", {40, 10}, {25}), Acct("5000", "COST OF SALES", {}),
               Acct("5010", "PURCHASES", {300, 100, 100}, {200}), Acct("6000", "EXPENSES", {}),
               Acct("6050", "WAGES", {100, 0, 50}, {90})});
    }
    // Produces the report with the form's choices set by choose; the report's body lines.
    std::vector<std::string> Produce(std::function<void(vezo::ProfitL&)> choose) {
        // The handler must be in place before OpenForm, because the modal form is played inside
        // that call. The choices are made first, then Command1 writes the report and Command3
        // closes the form. The file is read only after that.
        d.onModal<vezo::ProfitL>("ProfitL", [&](vezo::ProfitL& f) {
            choose(f);
            d.click(f.Command1);
            d.click(f.Command3);
        });
        EXPECT_TRUE(s().OpenForm("ProfitL"));
        return GetLines("report34AB.fil");
    }
};

TEST_F(ProfitLTest, ProfitAndLossForTheYearToDate) {
    // September of 2024/2025: buckets 1-3.
    const auto ls = Produce([](vezo::ProfitL&) {});
    // Column B holds the single amounts of a cost section, and its total stands there again for
    // comparison. Results stand in C and last year in D. Cost of sales is 500 - 50 = 450, gross
    // profit 1500 - 450 = 1050, nett profit 1050 - 150 = 900.
    const std::vector<std::string> want = {
        " 9100  637 4812 6012 7412",
        " Profit & Loss Account",
        "# 2 From 01-07-2024 to 30-09-2024",
        shared::PadRight("# 2   For Year to Date.", 72) + "  Last Year",
        "",
        "^b     INCOME                          ",
        Line("4010", "SALES", B + M(1500) + M(800)),
        UnderC,
        Bold("     TOTAL INCOME", 59, M(1500) + M(800)),
        "",
        "^b     COST OF SALES                   ",
        Line("5010", "PURCHASES", M(500) + B + M(200)),
        "# 5less",
        shared::PadRight("     4910:Closing Stock", 47) + M(50) + B + M(25),
        UnderB,
        Bold("     COST OF SALES", 47, M(450) + B + M(175)),
        UnderC,
        Bold("     GROSS PROFIT", 59, M(1050) + M(625)),
        "",
        "^b     EXPENSES                        ",
        Line("6050", "WAGES", M(150) + B + M(90)),
        UnderB,
        Bold("     TOTAL EXPENDITURE", 47, M(150) + B + M(90)),
        "",
        UnderC,
        Bold("     NETT PROFIT / LOSS", 59, M(900) + M(535)),
    };
    EXPECT_EQ(ls, want);
    // The figures stand in their columns: C at 60-71, D from 72.
    EXPECT_EQ(ls[6].substr(59, 12), M(1500));
    EXPECT_EQ(ls[6].substr(71, 12), M(800));
}

// August is bucket 2. Sales and wages show that bucket alone (200 and 0), while 5010 adds buckets
// 1 and 2 to 300 + 100 = 400 and closing stock to 40 + 10 = 50.
TEST_F(ProfitLTest, OneMonthKeepsClosingStockAnd5010ToDate) {
    const auto ls = Produce([&](vezo::ProfitL& f) {
        d.click(f.Check1);
        d.select(f.Combo1, "August");
    });
    // Stops the test here if the report is too short, since the lines below index up to 20 without
    // a check.
    ASSERT_GT(ls.size(), 20u);
    // The period line is blank rather than left out, so the later lines keep the same indexes as
    // in the year to date report.
    EXPECT_EQ(ls[2], "");
    EXPECT_EQ(ls[3], shared::PadRight("# 2   For August  2024/2025.", 72) + "  Last Year");
    EXPECT_EQ(ls[6], Line("4010", "SALES", B + M(200) + M(0)));
    EXPECT_EQ(ls[11], Line("5010", "PURCHASES", M(400) + B + M(200)));
    EXPECT_EQ(ls[13], shared::PadRight("     4910:Closing Stock", 47) + M(50) + B + M(25));
    EXPECT_EQ(ls[20], Line("6050", "WAGES", M(0) + B + M(0)));
    // The month mixes its own sales with to-date stock and purchases: 200 + 50 - 400 - 0 = -150,
    // and 0 + 25 - 200 = -175 for last year.
    EXPECT_EQ(ls.back(), Bold("     NETT PROFIT / LOSS", 59, M(200 + 50 - 400 - 0) + M(25 - 200)));
}

TEST_F(ProfitLTest, BalanceSheetCurrentProfitIsTheProfitAndLossResult) {
    const auto ls = Produce([&](vezo::ProfitL& f) { d.click(f.Option2); });
    // Current Profit prints this year's 900 only, yet last year's total includes its profit: 400 +
    // 535 = 935. Nett assets are 950 - 30 = 920. The accounts are not a balanced set, so equity
    // and nett assets are checked separately and do not agree.
    const std::vector<std::string> want = {
        " 9100  637 4812 6012 7412",
        " Balance Sheet at 30-09-2024.",
        "",
        std::string(72, ' ') + "   Last Year",
        "",
        "^b     EQUITY                          ",
        Line("1010", "CAPITAL", B + M(500) + M(400)),
        UnderC,
        shared::PadRight("       Current Profit", 59) + M(900),
        Bold("     TOTAL EQUITY", 59, M(1400) + M(935)),
        "",
        "^b     ASSETS                          ",
        Line("2110", "BANK", B + M(950) + M(700)),
        UnderC,
        Bold("     is TOTAL ASSETS", 59, M(950) + M(700)),
        "",
        "^b     LIABILITIES                     ",
        Line("3120", "GST", M(30) + B + M(20)),
        UnderB,
        Bold("     less TOTAL LIABILITIES", 47, M(30) + B + M(20)),
        "",
        UnderC,
        Bold("     equals NETT ASSETS", 59, M(920) + M(680)),
    };
    EXPECT_EQ(ls, want);
}

TEST_F(ProfitLTest, AnExcludedAccountLeavesTheProfitAndLossButNotTheCurrentProfit) {
    auto exclude = [&](vezo::ProfitL& f) {
        // A selected entry in List1 is an account to leave out. It is found by its first four
        // characters, the code, so the order of the list does not matter.
        for (int i = 0; i < f.List1.ListCount(); ++i)
            if (f.List1.List(i).substr(0, 4) == "6050") f.List1.setSelected(i, true);
    };
    const auto pl = Produce(exclude);
    for (const auto& l : pl) EXPECT_EQ(l.find("WAGES"), std::string::npos);
    // Without wages, the nett result equals the gross profit: 1050 this year and 625 last year.
    EXPECT_EQ(pl.back(), Bold("     NETT PROFIT / LOSS", 59, M(1050) + M(625)));
    // Each Produce opens the form anew, so the exclusion has to be made again. Current Profit
    // still comes to 900, with the wages of 150 taken off.
    const auto bs = Produce([&](vezo::ProfitL& f) {
        exclude(f);
        d.click(f.Option2);
    });
    EXPECT_EQ(bs[8], shared::PadRight("       Current Profit", 59) + M(900));
}

TEST_F(ProfitLTest, LastYearHasOnlyLastYearsFiguresAndNoColumnD) {
    // Entry 1 of Combo2 is the year before. Its figures move into the places where this year's
    // stood, and the dates go back a year while the months stay the same.
    const auto ls = Produce([&](vezo::ProfitL& f) { d.select(f.Combo2, 1); });
    EXPECT_EQ(ls[2], "# 2 From 01-07-2023 to 30-09-2023");
    EXPECT_EQ(ls[3], "# 2   For Year to Date.");
    EXPECT_EQ(ls[6], Line("4010", "SALES", B + M(800)));
    EXPECT_EQ(ls[8], Bold("     TOTAL INCOME", 59, M(800)));
    EXPECT_EQ(ls[11], Line("5010", "PURCHASES", M(200)));
    EXPECT_EQ(ls[13], shared::PadRight("     4910:Closing Stock", 47) + M(25));
    EXPECT_EQ(ls.back(), Bold("     NETT PROFIT / LOSS", 59, M(535)));
    for (const auto& l : ls) EXPECT_LE(l.size(), 83u) << l;
    const auto bs = Produce([&](vezo::ProfitL& f) {
        d.select(f.Combo2, 1);
        d.click(f.Option2);
    });
    // Current Profit now carries last year's result of 535, which with capital of 400 makes the
    // 935 below.
    EXPECT_EQ(bs[8], shared::PadRight("       Current Profit", 59) + M(535));
    EXPECT_EQ(bs[9], Bold("     TOTAL EQUITY", 59, M(935)));
}

TEST_F(ProfitLTest, FebruaryOfALeapYearEndsOnThe29th) {
    // The date is set before Produce opens the form, because the offered years follow from it.
    // March 2020 lies in 2019/2020, so February falls in the second calendar year of the period.
    s().Today = "20200315";
    auto ls = Produce([&](vezo::ProfitL& f) {
        EXPECT_EQ(f.Combo2.List(0), " 2019/2020");
        d.select(f.Combo1, "February");
    });
    EXPECT_EQ(ls[2], "# 2 From 01-07-2019 to 29-02-2020");
    s().Today = "20210315";
    ls = Produce([&](vezo::ProfitL& f) { d.select(f.Combo1, "February"); });
    EXPECT_EQ(ls[2], "# 2 From 01-07-2020 to 28-02-2021");
    // All ledgers: the header alone.
    ls = Produce([&](vezo::ProfitL& f) { d.click(f.Option5); });
    EXPECT_EQ(ls, (std::vector<std::string>{" 9100  637 4812 6012", "", "", ""}));
}

TEST_F(ProfitLTest, ShownOnTheScreen) {
    // This handler is registered first because the viewer opens inside the click on Command2
    // below. Its first line is the title, so the column layout line at the head of the file is not
    // shown. Escape closes the viewer and lets the outer handler go on.
    d.onModal<shared::RepShow2>("RepShow2", [&](shared::RepShow2& v) {
        const auto ls = v.Picture1.surface().Lines();
        ASSERT_FALSE(ls.empty());
        EXPECT_EQ(ls[0].Text(), " Profit & Loss Account");
        d.press(forms::vbKeyEscape);
    });
    d.onModal<vezo::ProfitL>("ProfitL", [&](vezo::ProfitL& f) {
        d.click(f.Command1);
        EXPECT_EQ(f.ActiveControl(), &f.Command2);
        d.click(f.Command2);
        d.click(f.Command3);
    });
    EXPECT_TRUE(s().OpenForm("ProfitL"));
}

// "Printer" and "&Display": the profit and loss account printed through the print dialog on the
// report printer, its title and bold totals, each figure right-aligned in its layout column (B
// ends at 59, C at 71, D at 85).
TEST_F(ProfitLTest, PrintedOnTheReportPrinter) {
    d.onModal<shared::Printing>("Printing", [&](shared::Printing& p) { d.click(p.Command1); });
    d.onModal<vezo::ProfitL>("ProfitL", [&](vezo::ProfitL& f) {
        d.click(f.Command1);
        d.click(f.Option4);
        d.click(f.Command2);
        d.click(f.Command3);
    });
    EXPECT_TRUE(s().OpenForm("ProfitL"));
    // The cast to a reference throws if the first printer is not a recording one, which fails the
    // test instead of reading from a null pointer.
    auto& printer = dynamic_cast<print::RecordingPrinter&>(s().Printers.At(0));
    ASSERT_EQ(printer.JobsEnded(), 1);
    EXPECT_NE(printer.PageText(1).find("Profit & Loss Account"), std::string::npos);
    // The division is done in whole numbers before the cast, so the cell width has no fraction: a
    // width of 11950 gives 119, not 119.5.
    const double cw = static_cast<double>(std::lround(printer.ScaleWidth()) / 100);
    std::map<std::string, std::string> grid;  // by the line's first word
    bool boldTotal = false;
    // The line is taken by value because its pieces are thinned out in the next step. Pieces of
    // one blank are dropped so that front and back are the label and the last figure.
    for (auto l : printer.Lines(1)) {
        std::erase_if(l.pieces, [](const print::Op* p) { return p->text == " "; });
        if (l.pieces.empty()) continue;
        std::string g = l.OnGrid(cw);
        // On a line of blanks the search gives npos, and npos + 1 is 0, so the whole text is
        // erased.
        g.erase(g.find_last_not_of(' ') + 1);
        // Nine characters make the key, hence "4010:SALE" and "NETT PROF" below. A later line with
        // the same key replaces the earlier one.
        grid[shared::Trim(l.pieces.front()->text).substr(0, 9)] = g;
        if (l.pieces.front()->text.find("NETT PROFIT") != std::string::npos)
            boldTotal = l.pieces.front()->font.bold && l.pieces.back()->font.bold;
    }
    // Right-aligns a figure in the gap between two column ends: 85 - 71 = 14 leaves 8 blanks
    // before "800.00". The figure must not be longer than the gap, as the unsigned difference
    // would wrap to a huge count.
    const auto at = [](int gap, const std::string& v) {
        return std::string(static_cast<std::size_t>(gap) - v.size(), ' ') + v;
    };
    // The printed grid stands one column to the right of the layout: 65 + 7 = 72 where C ends at
    // 71, and 54 + 6 = 60 below where B ends at 59.
    EXPECT_EQ(grid["4010:SALE"],
              shared::PadRight("      4010:SALES", 65) + "1500.00" + at(85 - 71, "800.00"));
    EXPECT_EQ(grid["5010:PURC"],
              shared::PadRight("      5010:PURCHASES", 54) + "500.00" + at(85 - 59, "200.00"));
    EXPECT_EQ(grid["NETT PROF"],
              shared::PadRight("      NETT PROFIT / LOSS", 66) + "900.00" + at(85 - 71, "535.00"));
    EXPECT_TRUE(boldTotal);
}

}  // namespace
