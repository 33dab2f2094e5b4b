// Report 16 through the form: customers in code order with sub-totals, "  Contra" lines and
// credits taking quantity and nett but not cost off the totals; the customer's round and the
// round a sale was entered to (a blank round chosen by neither); record 19 of config2.dat kept
// over a close; every product of a list of 100 found by its code; printed from the menu.
#include "platform/print/Recording.h"
#include "shared/reports/Printing.h"
#include "vezo/core/Reports.h"
#include "vezo/reports/ProdSold.h"
#include "vezo/reports/tests/SalesListsFixture.h"

namespace {

using namespace sales_lists;

std::string M(double v) {
    return shared::FormatMoney(v, 10);
}
// A credit of product 0001 with its round fixed at " 1" in column 42. The entry date (column 6)
// and the delivery date (column 27) are set apart, because the report prints the first and prices
// by the second. An inv of "9" makes it a contract credit, which prints "Contra" in place of
// amounts.
std::string Credit(const std::string& cust, const std::string& date, const std::string& deliv,
                   int qty, const std::string& inv = "1") {
    return Rec(shared::schema::credit::kWidth, {{2, cust},
                                                {6, date},
                                                {14, "0001"},
                                                {18, shared::PadLeft(std::to_string(qty), 3)},
                                                {25, "11"},
                                                {27, deliv},
                                                {35, inv},
                                                {42, " 1"}});
}

class ProdSoldTest : public Folder {
  protected:
    void SetUp() override {
        Folder::SetUp();
        core().ReportNo = 16;
        Table("customer", {Cust("0001", "A CAFE"), Cust("0002", "B SHOP", " 2"),
                           Cust("0003", "C CONTRACT", " 1", "9"), Cust("0004", "D BLANK", "  "),
                           Cust("0005", "E SUSPENDED", " 1", "1", "1")});
        Table("product", {Prod("0001", "0010", "MILK", "1.00", "0", "1"),
                          Prod("0002", "0010", "CREAM", "0.30", "0", "1")});
        // The price rises within the dates: the sales keep the from date's price.
        Table("prdprice", {Price("0001", "20240101", "10.00", 1.00, 2.00, 2.00),
                           Price("0001", "20240911", "10.00", 1.50, 3.00, 3.00)});
        const std::string wk = "20240909";
        // Three rows must stay out of a report on product 0001 for 9 to 15 September: the 9 units
        // in the week of 2 September, the 7 of the suspended customer 0005, and the 5 of product
        // 0002. Their quantities differ from the others, so a row let in by mistake shows in the
        // totals. The pairs are day of the week and quantity, so A CAFE's {1, 2}, {3, 3} makes 5.
        Table("invprod",
              {Line("0001", wk, "0001", " 1", {{1, 2}, {3, 3}}),
               Line("0001", "20240902", "0001", " 1", {{1, 9}}),
               Line("0002", wk, "0001", " 2", {{2, 4}}),
               Line("0003", wk, "0001", " 1", {{1, 6}}, "9"),
               Line("0004", wk, "0001", "  ", {{1, 1}}), Line("0005", wk, "0001", " 1", {{1, 7}}),
               Line("0001", wk, "0002", " 1", {{1, 5}})});
        // A CAFE's credit is priced at its delivery date's 3.00.
        Table("credit", {Credit("0001", "20240912", "20240911", 1),
                         Credit("0003", "20240912", "20240910", 2, "9")});
        Table("prodgrp");
    }
    // Runs the form once and returns the whole report. The old report file is removed first, so a
    // run that writes nothing cannot pass on the lines of the run before. The handler is
    // registered before OpenForm because it acts while the form is open. choose comes after the
    // product and dates and before Command1, so it can still change them. config2.dat is left in
    // place, so a second call in one test opens with the options the first one saved.
    std::vector<std::string> Produce(const std::function<void(vezo::ProdSold&)>& choose) {
        std::filesystem::remove(dir() + "report16AB.fil");
        d.onModal<vezo::ProdSold>("ProdSold", [&](vezo::ProdSold& f) {
            d.type(f.Text2, "1");
            d.type(f.Text1[1], "09-09-2024");
            d.type(f.Text1[2], "15-09-2024");
            choose(f);
            d.click(f.Command1);
            d.click(f.Command3);
        });
        EXPECT_TRUE(s().OpenForm("ProdSold"));
        return Lines(16);
    }
    static std::string Who(const std::string& code, const std::string& name) {
        return code + " " + shared::PadRight(name, 25) + "  ";
    }
    // The quantity ends at column 57, as in a customer's line: 8 for the lead, 32 for Who, then 17
    // for date, round and quantity.
    static std::string Sub(int q) {
        return std::string(52, ' ') + shared::PadLeft(std::to_string(q), 5);
    }
    // The 12 blanks cover the gap of two after the quantity and the ten columns of the base price,
    // which has no total, so nett and cost fall under their own columns.
    static std::string Totals(int q, double nett, double cost) {
        return Sub(q) + std::string(12, ' ') + M(nett) + M(cost);
    }
};

TEST_F(ProdSoldTest, CustomersWithSubTotalsContraLinesAndCredits) {
    // Check1[4] brings in the credit lines and Check1[7] the sub-totals. A sub-total stands
    // between a customer's sales and the credits and counts the sales alone: A CAFE's is 5, not 4.
    const auto ls = Produce([&](vezo::ProdSold& f) {
        d.check(f.Check1[4]);
        d.check(f.Check1[7]);
    });
    const std::string rule = "# 1" + std::string(150, '-');
    // Quantity is 5 + 4 + 6 + 1 = 16 less credits of 1 and 2, so 13. Nett is 11.00 + 8.80 + 2.20 =
    // 22.00 less 3.30, so 18.70. The contract customer adds units but no money, and the cost is 5
    // + 4 + 1 = 10.
    const std::vector<std::string> want = {
        " 8 95  2 6  9 4 1425 41 7 49 2 53 5 6010 7010 8010",
        " Products Sold  09-09-2024  to 15-09-2024.", "# 5 Product :0001 MILK                     ",
        "             Customer                   W Start Rn    Qty  Base Price Nett Amt       Cost "
        "   ",
        // 5 at 2.00 and its tax: 11.00, cost 5.00.
        std::string(8, ' ') + Who("0001", "A CAFE") + "09 / 09  1      5  " + M(2) + M(11) + M(5),
        Sub(5),
        " Credit " + Who("0001", "A CAFE") + "12 / 09  1      1  " + M(3) + M(3.30) + M(1.50),
        std::string(8, ' ') + Who("0002", "B SHOP") + "09 / 09  2      4  " + M(2) + M(8.80) + M(4),
        Sub(4), std::string(8, ' ') + Who("0003", "C CONTRACT") + "09 / 09  1      6  Contra",
        Sub(6), " Credit " + Who("0003", "C CONTRACT") + "12 / 09  1      2  Contra",
        std::string(8, ' ') + Who("0004", "D BLANK") + "09 / 09         1  " + M(2) + M(2.20) +
            M(1),
        Sub(1), rule,
        // The credits take 3 units and 3.30 off; the cost stays that of the sales.
        Totals(13, 18.70, 10)};
    EXPECT_EQ(ls, want);

    // Credits only: negative sums and no cost.
    Produce([&](vezo::ProdSold& f) { d.check(f.Check1[5]); });
    // Both credits count in the quantity, 1 + 2, but only A CAFE's has an amount, as the other is
    // a contra line.
    EXPECT_EQ(Body(16).back(), Totals(-3, -3.30, 0));
}

TEST_F(ProdSoldTest, RoundsOfTheCustomerOrOfTheSale) {
    // Entry 0 of List2 is "All Rounds" and entry 1 is round 1. Entry 0 has to be off, or the
    // choice of one round would not narrow the report.
    const auto one = [&](vezo::ProdSold& f) {
        d.select(f.List2, 0);  // "All Rounds" off
        f.List2.setSelected(0, false);
        f.List2.setSelected(1, true);
        d.check(f.Check1[4]);
    };
    const std::string a =
        std::string(8, ' ') + Who("0001", "A CAFE") + "09 / 09  1      5  " + M(2) + M(11) + M(5);
    const std::string ca =
        " Credit " + Who("0001", "A CAFE") + "12 / 09  1      1  " + M(3) + M(3.30) + M(1.50);
    const std::string c =
        std::string(8, ' ') + Who("0003", "C CONTRACT") + "09 / 09  1      6  Contra";
    const std::string cc = " Credit " + Who("0003", "C CONTRACT") + "12 / 09  1      2  Contra";
    // By the customers' round 1: the blank round of D BLANK and B SHOP's round 2 are not chosen.
    auto ls = Produce(one);
    // The first four lines are the layout, title, product and column headings. Left are 5 + 6
    // units less 1 + 2, so 8, and 11.00 less 3.30, so 7.70. Without Check1[7] there are no
    // sub-totals.
    EXPECT_EQ(std::vector<std::string>(ls.begin() + 4, ls.end()),
              (std::vector<std::string>{a, ca, c, cc, "# 1" + std::string(150, '-'),
                                        Totals(8, 7.70, 5)}));
    // By the round each sale was entered to: all sales of the week first, then the credits.
    ls = Produce([&](vezo::ProdSold& f) {
        one(f);
        d.check(f.Check1[6]);
    });
    EXPECT_EQ(ls[1], " Products Sold  09-09-2024  to  15-09-2024.");
    EXPECT_EQ(ls[2], "# 5 Product :0001 MILK                       Round Specific");
    // The same four lines and totals as by customer, since these sales were entered to their
    // customers' own round. Only the order differs, which is what tells the two walks apart.
    EXPECT_EQ(std::vector<std::string>(ls.begin() + 4, ls.end()),
              (std::vector<std::string>{a, c, ca, cc, "# 1" + std::string(150, '-'),
                                        Totals(8, 7.70, 5)}));
}

// "E&xit" during the walk stops it: the totals of what was written close the report.
TEST_F(ProdSoldTest, AStopEndsTheWalkWithTheTotalsWritten) {
    d.onModal<vezo::ProdSold>("ProdSold", [&](vezo::ProdSold& f) {
        int customers = 0;
        // Events come before each customer's lines, so the click at the second one leaves A CAFE's
        // line as the last written. During a run Command3 asks for a stop and does not close the
        // form, hence the second click further down.
        f.Run.OnEvents = [&] {
            if (++customers == 2) d.click(f.Command3);
        };
        d.type(f.Text2, "1");
        d.type(f.Text1[1], "09-09-2024");
        d.type(f.Text1[2], "15-09-2024");
        d.click(f.Command1);
        EXPECT_EQ(s().Busy, 0);
        // The hook refers to the local counter, so it is taken off before the handler returns.
        f.Run.OnEvents = {};
        d.click(f.Command3);
    });
    EXPECT_TRUE(s().OpenForm("ProdSold"));
    const auto body = Body(16);
    // A CAFE's sale, the rule and the totals: credits and sub-totals were not asked for.
    ASSERT_EQ(body.size(), 3u);
    EXPECT_EQ(body[0].substr(8, 4), "0001");
    EXPECT_EQ(body[2], Totals(5, 11, 5));
    EXPECT_TRUE(Exists("report16AB.idx"));
}

TEST_F(ProdSoldTest, OptionsKeptInRecord19) {
    d.onModal<vezo::ProdSold>("ProdSold", [&](vezo::ProdSold& f) {
        d.type(f.Text2, "2");
        d.type(f.Text1[1], "09-09-2024");
        d.type(f.Text1[2], "15-09-2024");
        d.check(f.Check1[3], 0);
        d.check(f.Check1[4]);
        d.check(f.Check1[7]);
        d.click(f.Command3);
    });
    EXPECT_TRUE(s().OpenForm("ProdSold"));
    // Records are 128 characters and numbered from 1, so record 19 starts at 18 * 128. No report
    // is produced here: closing the form is enough to save.
    const std::string rec = Get("config2.dat").substr(18 * 128, 128);
    // The first eight characters are Check1[0] to Check1[7]. The 1 at index 2 is the form's own
    // default, which the test leaves alone, and the typed "2" is kept as the full code "0002".
    EXPECT_EQ(rec, "00101001" + std::string(11, ' ') + "09-09-2024" + "15-09-2024" + "0002" +
                       std::string(85, ' '));
    d.onModal<vezo::ProdSold>("ProdSold", [&](vezo::ProdSold& f) {
        EXPECT_EQ(f.Check1[2].Value(), forms::vbChecked);
        EXPECT_EQ(f.Check1[3].Value(), forms::vbUnchecked);
        EXPECT_EQ(f.Check1[4].Value(), forms::vbChecked);
        EXPECT_EQ(f.Text1[1].Text(), "09-09-2024");
        EXPECT_EQ(f.Text2.Text(), "0002");
        EXPECT_EQ(f.Combo1.Text(), "0002 CREAM                    ");
        d.click(f.Command3);
    });
    EXPECT_TRUE(s().OpenForm("ProdSold"));
}

// Every code of a sorted list of 100 products selects its own entry.
TEST_F(ProdSoldTest, EveryProductOfAListOf100IsFound) {
    std::vector<std::string> prods;
    for (int i = 1; i <= 100; ++i)
        prods.push_back(Prod(shared::IntZeroPad(std::to_string(i), 4), "0010",
                             "PRODUCT " + std::to_string(i), "1.00", "0", "1"));
    Table("product", prods);
    d.onModal<vezo::ProdSold>("ProdSold", [&](vezo::ProdSold& f) {
        ASSERT_EQ(f.Combo1.ListCount(), 100);
        for (int i = 100; i >= 1; --i) {
            const std::string code = shared::IntZeroPad(std::to_string(i), 4);
            d.type(f.Text2, std::to_string(i));
            // Moving to a date box takes the focus off Text2, so the code is settled before the
            // combo is read. Going from 100 down to 1 changes the entry at every step.
            d.focus(f.Text1[1]);
            EXPECT_EQ(f.Combo1.Text().substr(0, 4), code);
        }
        d.click(f.Command3);
    });
    EXPECT_TRUE(s().OpenForm("ProdSold"));
}

TEST_F(ProdSoldTest, PrintedFromTheReportsMenu) {
    d.onModal<shared::Printing>("Printing", [&](shared::Printing& p) { d.click(p.Command1); });
    // Command1 is not clicked, so the report printed is the one made by the F2 key. No product is
    // typed either, yet B SHOP must be on the page, and its one sale is of product 0001.
    d.onModal<vezo::ProdSold>("ProdSold", [&](vezo::ProdSold& f) {
        d.type(f.Text1[1], "09-09-2024");
        d.type(f.Text1[2], "15-09-2024");
        d.press(forms::vbKeyF2);
        d.click(f.Option1[1]);
        d.click(f.Command2);
        d.click(f.Command3);
    });
    vezo::Reports menu(s());
    menu.Show();
    d.click(menu.Command4[5]);
    // The cast to a reference throws if the first printer is not the recording one, so the test
    // cannot reach a real printer unnoticed.
    auto& printer = dynamic_cast<print::RecordingPrinter&>(s().Printers.At(0));
    ASSERT_EQ(printer.JobsEnded(), 1);
    EXPECT_NE(printer.PageText(1, 1).find("B SHOP"), std::string::npos) << printer.PageText(1, 1);
}

}  // namespace
