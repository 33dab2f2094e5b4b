// Report 12 through the form: the four report types' lines, the price record in force before, on
// and after a price change, the restricted cost prices, filters that leave nothing, the
// customer-specific lists (one customer per page), printing, and the reports menu's button.
#include "platform/print/Recording.h"
#include "shared/forms/CustSearchList.h"
#include "shared/reports/Printing.h"
#include "vezo/core/Reports.h"
#include "vezo/reports/ProdList.h"
#include "vezo/reports/tests/SalesListsFixture.h"

namespace {

using namespace sales_lists;

// Descriptions fill 25 columns in the expected lines, so the price columns line up whatever the
// name's length.
std::string D(const std::string& desc) {
    return shared::PadRight(desc, 25);
}
// One cell per value, a space and then eight columns, so each takes nine, the same width as a
// heading such as "  Sched 1".
std::string Dec4s(std::initializer_list<const char*> vs) {
    std::string out;
    for (const char* v : vs) out += " " + shared::FormatDec4(v, 8);
    return out;
}

// Fixture shared by the tests below: a small set of products, prices, customers and hand-held
// lists, plus Produce, which runs the form once and hands back the lines written.
class ProdListTest : public Folder {
  protected:
    void SetUp() override {
        Folder::SetUp();
        core().ReportNo = 12;
        // MILK 1L and BREAD make up the usual two-product result. OLD CREAM has the last flag set
        // and appears only when Check1[8] is unticked; DELIVERY FEE has a price but is expected in
        // none of the lists.
        Table("product", {Prod("0001", "0010", "MILK 1L", "1.00", "10", "5"),
                          Prod("0002", "0020", "BREAD", "0.00", "5", "1"),
                          Prod("0003", "0010", "OLD CREAM", "0.30", "2", "1", "1"),
                          Prod("0004", "0020", "DELIVERY FEE", "0.00", "0", "0")});
        // Product, start date, GST percent, cost, then schedules 1 and 2, all excluding GST. Milk
        // in August is 2.00 on schedule 1, so 2.20 with its 10 percent; bread is at 0 percent and
        // reads the same either way.
        Table("prdprice", {Price("0001", "20240701", "10.00", 1.00, 2.00, 1.80),
                           Price("0001", "20241001", "10.00", 1.20, 2.50, 2.20),
                           Price("0002", "20240101", "0.00", 2.00, 3.00, 2.80),
                           Price("0004", "20240101", "10.00", 0, 5.00, 5.00)});
        Table("prodgrp",
              {Rec(31, {{2, "0010"}, {6, "DAIRY"}}), Rec(31, {{2, "0020"}, {6, "BAKERY"}})});
        std::string second = Cust("0002", "B SHOP", " 2");
        shared::PutField(second, 271, 2, "22");
        const std::vector<std::string> custs = {Cust("0001", "A CAFE"), second,
                                                Cust("0003", "C CONTRACT", " 1", "9"),
                                                Cust("0004", "D STORE")};
        Table("customer", custs);
        // The form's customer choice follows this order, so the tests pick 0002 with index 2 and
        // 0003 with index 3. The count is kept apart from the list and has to be set with it.
        for (const auto& c : custs) s().CustSrchList.push_back(shared::CustSearchLine(c));
        s().CustSrchCount = static_cast<int>(custs.size());
        // B SHOP's fixed price for bread.
        Table("discount", {Rec(42, {{2, "1"},
                                    {3, "0002"},
                                    {7, "0002"},
                                    {11, "0000"},
                                    {15, "2"},
                                    {21, "20240101"},
                                    {29, "20991231"},
                                    {37, "2.50"}})});
        const auto hh = [](const char* cust, const char* prod, const char* group) {
            return Rec(14, {{2, cust}, {6, prod}, {11, group}});
        };
        // A CAFE's records have bread before milk although its list is expected with milk first.
        // 0099 is in no product record, 0003 is the contract customer with a list, and 0004 has no
        // records at all.
        Table("hhorder",
              {hh("0001", "0002", "0020"), hh("0001", "0001", "0010"), hh("0001", "0099", "0010"),
               hh("0002", "0002", "0020"), hh("0003", "0001", "0010")});
    }
    // Produces report 12 for the price date after choose set the form up.
    std::vector<std::string> Produce(const std::string& date,
                                     const std::function<void(vezo::ProdList&)>& choose = {}) {
        // The previous run's file goes first; otherwise a run that wrote nothing would pass on the
        // old lines.
        std::filesystem::remove(dir() + "report12AB.fil");
        // The handler is set before OpenForm because the form is modal: the steps run while
        // OpenForm is still waiting, and Command3 has to close the form for it to return.
        d.onModal<vezo::ProdList>("ProdList", [&](vezo::ProdList& f) {
            d.type(f.Text1[0], date);
            // Runs after the date is typed and before Command1 produces the list, so a test can
            // change any choice, the date included. An empty function leaves the form's defaults.
            if (choose) choose(f);
            d.click(f.Command1);
            d.click(f.Command3);
        });
        EXPECT_TRUE(s().OpenForm("ProdList"));
        return Lines(12);
    }
};

TEST_F(ProdListTest, TheFourReportTypes) {
    struct Case {
        const char* name;
        std::function<void(vezo::ProdList&)> choose;
        std::vector<std::string> want;  // from the layout line on
    };
    const std::string milk = " 0001 " + D("MILK 1L"), bread = " 0002 " + D("BREAD");
    // In the closing line the count follows the prefix "# 8": "# 82 Products Listed." means 2
    // products, and "# 80" and "# 81" elsewhere mean none and one.
    const std::vector<Case> cases = {
        {"All Schedules",
         {},
         {" 7125  2 4  725 33 9 42 9 51 9 60 9 69 9 78 9 87 9 96 9105 9114 9",
          " Product List - All Schedules at 15-08-2024.  Base Price.", "# 5 Prices Exclude GST",
          " Code Product                   " + std::string("    Cost") +
              "  Sched 1  Sched 2  Sched 3  Sched 4  Sched 5  Sched 6  Sched 7  Sched 8  Sched 9",
          milk + Dec4s({"1", "2", "1.8", "0", "0", "0", "0", "0", "0", "0"}),
          bread + Dec4s({"2", "3", "2.8", "0", "0", "0", "0", "0", "0", "0"}),
          "# 82 Products Listed."}},
        {"All Schedules with GST, by group",
         [&](vezo::ProdList& f) {
             // Including GST turns milk's 1, 2 and 1.8 into 1.1, 2.2 and 1.98. Grouping adds a
             // heading before each group and an empty line between groups, with none after the
             // last.
             d.check(f.Check1[5]);
             d.click(f.Option7);
         },
         {" 7125  2 4  725 33 9 42 9 51 9 60 9 69 9 78 9 87 9 96 9105 9114 9",
          " Product List - All Schedules at 15-08-2024.  Base Price.", "# 5 Prices Include GST",
          " Code Product                   " + std::string("    Cost") +
              "  Sched 1  Sched 2  Sched 3  Sched 4  Sched 5  Sched 6  Sched 7  Sched 8  Sched 9",
          "# 5  *** 0010  " + D("DAIRY") + " ***",
          milk + Dec4s({"1.1", "2.2", "1.98", "0", "0", "0", "0", "0", "0", "0"}), "",
          "# 5  *** 0020  " + D("BAKERY") + " ***",
          bread + Dec4s({"2", "3", "2.8", "0", "0", "0", "0", "0", "0", "0"}),
          "# 82 Products Listed."}},
        {"Price List of schedule 2 with the code, ex tax, tax and inc tax",
         [&](vezo::ProdList& f) {
             d.click(f.Option2);
             d.select(f.Combo2, 2);
             // These ticks add the code and the tax breakdown: 1.80 plus 0.18 gives 1.98. Without
             // them the price list shows just the description and the price with GST.
             for (int i : {0, 2, 3}) d.check(f.Check1[i]);
         },
         {" 9 80  2 4  825 3907 51 7 63 7 71 1", " Price List at 15-08-2024.  Base Price.", " ",
          " Code  Product                        Ex GST      GST         Inc GST",
          " 0001  " + D("MILK 1L") + "         1.80        0.18        1.98  ",
          " 0002  " + D("BREAD") + "         2.80        0.00        2.80  ",
          "# 82 Products Listed."}},
        {"General Info of group 0010, discontinued too",
         [&](vezo::ProdList& f) {
             d.click(f.Option3);
             d.select(f.Combo1[0], 1);
             // Unticks the box that is on by default, which lets OLD CREAM in. It has no price
             // record, and this report type lists it all the same.
             d.check(f.Check1[8], 0);
         },
         {" 8 90  2 4  725 32 5 38 6 49 4 53 7 63 6", " Product List.  Base Price.",
          "# 5 Group 0010 " + D("DAIRY"),
          " Code Name                     Group Supp#      Vol U/Crate   Stock",
          milk + " 0010    101     1.00   12        10",
          " 0003 " + D("OLD CREAM") + " 0010    101     0.30   12         2",
          "# 82 Products Listed."}},
        {"Inventory",
         [&](vezo::ProdList& f) { d.click(f.Option9); },
         {" 8 90  2 4  725 33 5 40 6 4810", " Product Inventory.  Base Price.", " ",
          " Code Name                      Group   Stock    Value ",
          milk + "  0010      10       10.00", bread + "  0020       5       10.00",
          "# 1" + std::string(150, '-'), std::string(39, ' ') + "Total        20.00",
          "# 82 Products Listed."}},
    };
    // The last case, Inventory, values stock at the cost in force on the date: milk 10 x 1.00 and
    // bread 5 x 2.00, 20.00 in total. It expects OLD CREAM gone again, so the untick of the case
    // before must not carry over.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(Produce("15-08-2024", c.choose), c.want);
    }
}

// Price records of 01-07 and 01-10: none before the first, the first until the day before the
// second; "Only those with Price change at this date" keeps the products with a record on it.
TEST_F(ProdListTest, ThePriceRecordInForceOnTheDate) {
    struct Case {
        const char* date;
        bool changeOnly;
        std::vector<std::string> want;
    };
    const std::string milk = " " + D("MILK 1L") + "         ",
                      bread = " " + D("BREAD") + "         ";
    // Schedule 1 with GST: milk goes from 2.00 x 1.1 = 2.20 to 2.50 x 1.1 = 2.75 on 1 October.
    // Before its first record it stays in the list at 0.00. Bread's single record, from January,
    // holds on every date.
    const std::vector<Case> cases = {
        {"30-06-2024", false, {milk + "0.00  ", bread + "3.00  ", "# 82 Products Listed."}},
        {"01-07-2024", false, {milk + "2.20  ", bread + "3.00  ", "# 82 Products Listed."}},
        {"30-09-2024", false, {milk + "2.20  ", bread + "3.00  ", "# 82 Products Listed."}},
        {"01-10-2024", false, {milk + "2.75  ", bread + "3.00  ", "# 82 Products Listed."}},
        {"02-10-2024", false, {milk + "2.75  ", bread + "3.00  ", "# 82 Products Listed."}},
        {"01-10-2024", true, {milk + "2.75  ", "# 81 Products Listed."}},
        {"02-10-2024", true, {"# 80 Products Listed."}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.date) + (c.changeOnly ? " change only" : ""));
        Produce(c.date, [&](vezo::ProdList& f) {
            d.click(f.Option2);
            d.select(f.Combo2, 1);
            // Needs a record dated exactly on the day: milk passes on 1 October, and a day later
            // nothing does.
            if (c.changeOnly) d.check(f.Check1[6]);
        });
        EXPECT_EQ(Body(12), c.want);
    }
}

// A restricted user with the option on: no cost list, a blank cost column, inventory values.
TEST_F(ProdListTest, CostPricesOfARestrictedUser) {
    s().UserLevel = 2;
    s().cfg.Config3.SetCsdOptions("1");
    d.onModal<vezo::ProdList>("ProdList", [&](vezo::ProdList& f) {
        d.click(f.Option2);
        // The answer is queued before Command1, since the message comes up during that click.
        // Option2 with no schedule chosen is what asks for the cost list.
        d.answer(forms::vbOK, "Cost List unavailable!");
        d.click(f.Command1);
        d.click(f.Command3);
    });
    EXPECT_TRUE(s().OpenForm("ProdList"));
    // Has to come before the Produce calls below, which write this very file.
    EXPECT_FALSE(Exists("report12AB.fil"));

    Produce("15-08-2024");
    // Nine blanks stand where the cost would be, the width of one cell, so the schedules keep
    // their columns.
    EXPECT_EQ(Body(12)[0], " 0001 " + D("MILK 1L") + std::string(9, ' ') +
                               Dec4s({"2", "1.8", "0", "0", "0", "0", "0", "0", "0"}));
    Produce("15-08-2024", [&](vezo::ProdList& f) { d.click(f.Option9); });
    // The value is still 10 x 1.00, worked out from the cost that the other list blanks.
    EXPECT_EQ(Body(12)[0], " 0001 " + D("MILK 1L") + "  0010      10       10.00");
}

TEST_F(ProdListTest, FiltersThatContradictLeaveNothing) {
    const std::vector<std::vector<int>> cases = {{11}, {9}, {13, 14}};  // with 8 and 10 checked
    for (const auto& checks : cases) {
        // Even with no product left, the closing line is written with a count of zero.
        Produce("15-08-2024", [&](vezo::ProdList& f) {
            for (int i : checks) d.check(f.Check1[i]);
        });
        EXPECT_EQ(Body(12), std::vector<std::string>{"# 80 Products Listed."}) << checks[0];
    }
    // The stock limit keeps the stocks below it.
    Produce("15-08-2024", [&](vezo::ProdList& f) { d.type(f.Text1[2], "10"); });
    EXPECT_EQ(Body(12).back(), "# 81 Products Listed.");
}

// Each customer's hand-held list at its own prices, a page each: the contract customer and the
// customer without a list have none; a product gone from the table is left out.
TEST_F(ProdListTest, CustomerSpecificPriceLists) {
    Produce("15-08-2024", [&](vezo::ProdList& f) { d.check(f.Check1[7]); });
    // A CAFE pays schedule 1 prices. B SHOP is on schedule 2, where bread is 2.80, but its fixed
    // price of 2.50 wins. "OnePerPage" closes each customer's part, the last one too, and no count
    // line follows.
    const std::vector<std::string> want = {"# 5" + D("A CAFE") + " Price List    (Ref:0001)",
                                           "",
                                           " " + D("MILK 1L") + "         2.20  ",
                                           " " + D("BREAD") + "         3.00  ",
                                           "OnePerPage",
                                           "# 5" + D("B SHOP") + " Price List    (Ref:0002)",
                                           "",
                                           " " + D("BREAD") + "         2.50  ",
                                           "OnePerPage"};
    EXPECT_EQ(Body(12), want);

    // One customer chosen: its own list; the contract customer alone has none.
    Produce("15-08-2024", [&](vezo::ProdList& f) {
        d.check(f.Check1[7]);
        d.select(f.Combo4, 2);
    });
    // Skips the five lines of A CAFE's part, from its heading to its "OnePerPage".
    EXPECT_EQ(Body(12), std::vector<std::string>(want.begin() + 5, want.end()));
    Produce("15-08-2024", [&](vezo::ProdList& f) {
        d.check(f.Check1[7]);
        d.select(f.Combo4, 3);
    });
    // Just the four heading lines that stand before the first product in the other lists.
    EXPECT_EQ(Lines(12).size(), 4u);
    // The price list for a customer takes its schedule and its fixed price.
    const auto ls = Produce("15-08-2024", [&](vezo::ProdList& f) {
        // Check1[7] is off here, so milk is listed although it isn't in B SHOP's hand-held list.
        // No schedule is chosen either: 1.98 is the customer's own schedule 2, 1.80 plus GST.
        d.click(f.Option2);
        d.select(f.Combo4, 2);
    });
    EXPECT_EQ(ls[2], "  for 0002 " + D("B SHOP"));
    EXPECT_EQ(ls[4], " " + D("MILK 1L") + "         1.98  ");
    EXPECT_EQ(ls[5], " " + D("BREAD") + "         2.50  ");
}

TEST_F(ProdListTest, PrintedOnTheReportPrinter) {
    // Both handlers are in place before the menu button is clicked, because the forms are modal
    // and open inside that click.
    d.onModal<shared::Printing>("Printing", [&](shared::Printing& p) { d.click(p.Command1); });
    d.onModal<vezo::ProdList>("ProdList", [&](vezo::ProdList& f) {
        d.type(f.Text1[0], "15-08-2024");
        d.click(f.Option2);
        d.select(f.Combo2, 1);
        d.click(f.Command1);
        d.click(f.Option5);
        d.click(f.Command2);
        d.click(f.Command3);
    });
    vezo::Reports menu(s());
    menu.Show();
    d.click(menu.Command4[1]);
    auto& printer = dynamic_cast<print::RecordingPrinter&>(s().Printers.At(0));
    // Stops the test here if no job ended, as the page text below would have nothing to read.
    ASSERT_EQ(printer.JobsEnded(), 1);
    // The description at its column and the price right-justified in its own.
    const std::string page = printer.PageText(1, 1);
    EXPECT_NE(page.find("\nMILK 1L                   2.20"), std::string::npos)
        << printer.PageText(1, 1);
}

}  // namespace
