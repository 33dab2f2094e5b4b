// The credits list: credits by customer at the credit's own prices or at cost with subtotals and
// a total at their columns, the credit types and their heading, a contra account's contract
// customers, the round and its suffix, the credits made on a round, by product over every
// stocked product, and through the form the checks and a stop that keeps the total lines.
#include "shared/records/Config.h"
#include "shared/records/RecordFields.h"
#include "shared/schema/Tables.h"
#include "shared/text/TextHelpers.h"
#include "vezo/accounts/CredList.h"
#include "vezo/accounts/Forms.h"
#include "vezo/accounts/tests/SeptemberFolder.h"
#include "vezo/core/tests/Fixture.h"

namespace {

using fixture::Rec;
using shared::FormatMoney;
using shared::PadRight;

// Rec puts each text at its column in a blank record of the table's width, with the first field at
// column 2. The "11" at column 271 fills two one-character fields, price schedule 1 and tax code
// 1. Period "9" is what makes a customer a contract customer in these tests, and the contra column
// holds the number of the contra account that customer belongs to.
std::string Cust(const std::string& code, const std::string& name, const std::string& round,
                 const std::string& period = "1", const std::string& contra = " ") {
    return Rec(
        shared::schema::customer::kWidth,
        {{2, code}, {6, name}, {31, round}, {271, "11"}, {274, period}, {323, contra}, {352, "0"}});
}
// The stock flag at column 53 and the discontinued flag at 54 decide whether the by-product list
// gives the product a line. Litres are per unit, so the list multiplies them by the quantity
// credited.
std::string Prod(const std::string& code, const std::string& desc, const std::string& litres,
                 const std::string& flags, const std::string& discontinued = "0") {
    return Rec(shared::schema::product::kWidth,
               {{2, code}, {10, desc}, {37, litres}, {53, flags}, {54, discontinued}});
}
// One price record in force from 1 January 2024 with 10 % tax, carrying the cost price and the
// schedule 1 price. Both prices are eight characters wide with four decimals, so a value written
// in another format would shift the field after it.
std::string Price(const std::string& prod, double cost, double s1) {
    const auto d4 = [](double v) { return shared::FormatDec4(shared::DecimalText(v), 8); };
    return Rec(shared::schema::prdprice::kWidth,
               {{2, prod}, {6, "20240101"}, {14, "10.00"}, {19, d4(cost)}, {27, d4(s1)}});
}
// A credit keeps its own pricing at column 25, apart from its customer's: "11" is schedule 1 with
// tax, while an invoice type of "9" stores "0N", the cost price without tax. The truck is the
// round the credit was made on and may differ from the customer's round. The delivery date is
// fixed at 9 September 2024, which Line below repeats as text.
std::string Credit(const std::string& cust, const std::string& date, const std::string& prod,
                   int qty, int type, const std::string& truck, const std::string& inv = "1") {
    return Rec(shared::schema::credit::kWidth, {{2, cust},
                                                {6, date},
                                                {14, prod},
                                                {18, shared::PadLeft(std::to_string(qty), 3)},
                                                {21, " 0.0"},
                                                {25, inv == "9" ? "0N" : "11"},
                                                {27, "20240909"},
                                                {35, inv},
                                                {42, truck},
                                                {44, std::to_string(type)}});
}

// Each test starts from the same four customers, four products and five credits, so the expected
// figures below can be worked out from SetUp alone. A change to a quantity, price or round there
// moves the totals in several tests at once.
class CredListTest : public accfix::SeptemberFolder {
  protected:
    void SetUp() override {
        StartSeptember("20240913");
        // The report number becomes part of the output name, so the form tests read report7AB.fil.
        core().ReportNo = 7;
        // Contra account 1 is customer 0003. Customer 0002 carries that number in its contra
        // field, which ties the two together for the contra selections.
        s().ContraCodes[1] = "0003";
        Table("customer", {Cust("0001", "A CAFE", " 1"), Cust("0002", "B CONTRACT", " 2", "9", "1"),
                           Cust("0003", "C CONTRA ACCOUNT", " 3"), Cust("0004", "D SHOP", " 2")});
        // Only MILK and CREAM count as stocked: BREAD has stock flag 0 and OLD MILK is
        // discontinued. The by-product test relies on both being left out.
        Table("product",
              {Prod("0001", "MILK", "2.00", "1"), Prod("0002", "CREAM", "0.30", "1"),
               Prod("0003", "BREAD", "0.00", "0"), Prod("0004", "OLD MILK", "1.00", "1", "1")});
        Table("prdprice", {Price("0001", 1.00, 2.00), Price("0002", 0.50, 1.00)});
        // 0001's cream credit was made on round 2, another round than its customer's.
        Table("credit", {Credit("0001", "20240910", "0001", 2, 0, " 1"),
                         Credit("0001", "20240911", "0002", 3, 7, " 2"),
                         Credit("0002", "20240910", "0001", 1, 1, " 2", "9"),
                         Credit("0004", "20240912", "0001", 4, 2, " 2"),
                         Credit("0001", "20240820", "0001", 9, 0, " 1")});
        Table("creditor");
        Table("discount");
    }
    // Opens the tables in the slots and with the tags the list reads through, builds the lines and
    // closes the tables again. Because of that closing, a test that needs a further table, such as
    // creditor, has to open it before each call.
    std::vector<std::string> Run(const vezo::CredListChoice& c) {
        shared::Core& k = core();
        shared::OpenTable(k, "customer", 1, "CODE", 1);
        shared::OpenTable(k, "product", 2, "CODE", 12);
        shared::OpenTable(k, "prdprice", 3, "CODE", 13);
        shared::OpenTable(k, "credit", 4, "CUST", 14);
        // The credit table needs a second order, by product, beside the customer order it is
        // opened with. It shares the table's handle, so the table must be open first.
        k.TagHandle[10] = xb::d4tag(k.DbHandle[4], "PROD");
        auto out = vezo::CredListLines(s(), c);
        vezo::CloseTables(s());
        return out;
    }
    // The whole of September with the other choices left at their defaults: by customer, both
    // kinds of customer, all rounds, all credit types and the customers' own pricing. The credit
    // of 20 August falls before it and must not show in any total.
    static vezo::CredListChoice Sept() {
        vezo::CredListChoice c;
        c.from = "20240901";
        c.to = "20240930";
        return c;
    }
    // Builds the expected detail line. The text before the quantity is 53 characters long, the
    // quantity ends at 63, the litres at 73 and the value at 83, and Sub and the total line depend
    // on these positions. The type name is padded and then cut, so a longer name still takes
    // exactly 15 characters.
    static std::string Line(const std::string& date, const std::string& prod,
                            const std::string& desc, int qty, double litres, double value,
                            int type) {
        return " " + date + " 09-09-2024 " + prod + " " + PadRight(desc, 25) +
               shared::PadLeft(std::to_string(qty), 10) + FormatMoney(litres, 10) +
               FormatMoney(value, 10) + " " +
               PadRight(vezo::kCreditTypeNames[static_cast<std::size_t>(type)], 15).substr(0, 15);
    }
    // The 63 blanks cover everything up to the end of the quantity, so the sums stand under the
    // litres and value columns.
    static std::string Sub(double litres, double value) {
        return std::string(63, ' ') + FormatMoney(litres, 10) + FormatMoney(value, 10);
    }
};

const std::string kRule = "# 1" + std::string(200, '-');

TEST_F(CredListTest, ByCustomerAtValueWithSubtotalsAndTotal) {
    const std::string who = "#5 ***** ";
    const std::vector<std::string> want = {
        "", who + "0001  " + PadRight("A CAFE", 25) + " ********",
        // 2 x 2.00 and 10 % tax; types 0 and 7 named.
        Line("10-09-2024", "0001", "MILK", 2, 4, 4.40, 0),
        Line("11-09-2024", "0002", "CREAM", 3, 0.90, 3.30, 7), kRule, Sub(4.90, 7.70), "",
        who + "0002  " + PadRight("B CONTRACT", 25) + " ********",
        Line("10-09-2024", "0001", "MILK", 1, 2, 1, 1), kRule, Sub(2, 1), "",
        who + "0004  " + PadRight("D SHOP", 25) + " ********",
        Line("12-09-2024", "0001", "MILK", 4, 8, 8.80, 2), kRule, Sub(8, 8.80), kRule,
        " Total" + std::string(57, ' ') + FormatMoney(14.90, 10) + FormatMoney(17.50, 10)};
    EXPECT_EQ(Run(Sept()), want);
    // Checks the quantity's place by position as well, independently of Line, which would
    // otherwise hide a shift made in both places.
    EXPECT_EQ(want[2].substr(53, 10), shared::PadLeft("2", 10));
}

TEST_F(CredListTest, AtCostWithAndWithoutTheFirmsTaxNumber) {
    auto c = Sept();
    // Turning the customer schedule off values every credit at cost and changes the heading from
    // value to cost.
    c.customerSchedule = false;
    c.code = "0004";
    for (const char* taxNo : {"", "12345678"}) {
        SCOPED_TRACE(taxNo);
        // The number is set anew for each pass because the tax must not depend on it: 4 x 1.00
        // plus 10 % is 4.40 with an empty number and with a filled one.
        s().cfg.Config1.SetSalesTaxNo(taxNo);
        const auto ls = Run(c);
        // Seven lines make up a list of one customer with one credit: a blank, the customer
        // heading, the credit, a rule, the subtotal, a rule and the total.
        ASSERT_EQ(ls.size(), 7u);
        // 4 at the cost price 1.00 (not the schedule's 2.00) with this year's tax either way.
        EXPECT_EQ(ls[2], Line("12-09-2024", "0001", "MILK", 4, 8, 4.40, 2));
        EXPECT_EQ(vezo::CredListHeading(c).heading2.substr(60),
                  "Qty   Litres   Cost Inc Credit Type");
    }
}

TEST_F(CredListTest, SelectionsOfCustomersRoundsAndTypes) {
    // Reduces a list to the codes in it so that a case can be written as one short string. A
    // customer heading gives its customer code; a detail line gives its product code, taken at
    // column 23 after the two dates. The dash at position 3 belongs to the date, which keeps
    // subtotal and total lines out.
    const auto who = [](const std::vector<std::string>& ls) {
        std::string out;
        for (const auto& l : ls)
            if (l.rfind("#5 ***** ", 0) == 0)
                out += l.substr(9, 4) + " ";
            else if (l.size() > 60 && l[0] == ' ' && l[3] == '-')
                out += l.substr(23, 4) + " ";
        return out;
    };
    // The setter changes a fresh September choice, so no case inherits a selection from the one
    // before it. In the expected text each customer code is followed by the products credited to
    // it.
    struct Case {
        const char* name;
        std::function<void(vezo::CredListChoice&)> set;
        std::string want;
    };
    // The two round cases differ by customer 0001: its cream credit was made on round 2, but the
    // customer belongs to round 1. Selecting by the credits' round lists it, selecting by the
    // customers' round drops it. With anyType off and no type ticked nothing qualifies, and
    // neither a customer heading nor a detail line is written.
    const Case cases[] = {
        {"contract customers", [](auto& c) { c.kind = 1; }, "0002 0001 "},
        {"normal customers", [](auto& c) { c.kind = 2; }, "0001 0001 0002 0004 0001 "},
        {"a contra account's customers", [](auto& c) { c.kind = 1, c.contra = 1; }, "0002 0001 "},
        {"one type", [](auto& c) { c.anyType = false, c.types[7] = true; }, "0001 0002 "},
        {"no type at all", [](auto& c) { c.anyType = false; }, ""},
        {"round 2 by the credits' own round", [](auto& c) { c.round = 2, c.roundText = " 2"; },
         "0001 0002 0002 0001 0004 0001 "},
        {"round 2 by the customers' round",
         [](auto& c) { c.round = 2, c.roundText = " 2", c.roundSpecific = false; },
         "0002 0001 0004 0001 "},
        {"one customer", [](auto& c) { c.code = "0004"; }, "0004 0001 "},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        auto c = Sept();
        k.set(c);
        EXPECT_EQ(who(Run(c)), k.want);
    }
}

TEST_F(CredListTest, TheRoundSuffixKeepsItsCustomers) {
    // The suffix is kept in the creditor record, not the customer record, at column 354.
    auto cr = [](const std::string& code, const std::string& suffix) {
        return Rec(shared::schema::creditor::kWidth, {{2, code}, {354, suffix}});
    };
    Table("creditor", {cr("0002", "B"), cr("0004", " ")});
    // The suffix is looked up through slot 7, which Run does not open itself, so the table is
    // opened here and again before the second run.
    shared::OpenTable(core(), "creditor", 7, "CODE", 7);
    auto c = Sept();
    c.round = 2;
    c.roundText = " 2";
    c.suffix = "B";
    auto ls = Run(c);
    ASSERT_GE(ls.size(), 2u);
    EXPECT_EQ(ls[1].substr(9, 4), "0002");
    // A blank suffix: only the customers without one (0001 has no creditor record at all).
    shared::OpenTable(core(), "creditor", 7, "CODE", 7);
    c.suffix = " ";
    ls = Run(c);
    ASSERT_GE(ls.size(), 7u);
    EXPECT_EQ(ls[1].substr(9, 4), "0001");
    EXPECT_EQ(ls[6].substr(9, 4), "0004");
}

// The heading depends on the choice alone, so no table is opened here. The same choice is altered
// step by step, and each expected text includes what the earlier steps set.
TEST_F(CredListTest, HeadingsByFormAndChoice) {
    auto c = Sept();
    c.fromText = "01-09-2024";
    c.toText = "30-09-2024";
    auto h = vezo::CredListHeading(c);
    EXPECT_EQ(h.title, " Credit List by Customer.  01-09-2024 to 30-09-2024.");
    EXPECT_EQ(h.heading1, "#05 All Customers for ALL Rounds. All Credit Types");
    EXPECT_EQ(h.layout, " 8104  210 1310 2430 61 3 67 8 75 9 8515");
    c.anyType = false;
    // The wording follows the number of types ticked: two give "Selected Credit Types", one gives
    // that type's name, and none gives "Any Credit Type only". The suffix is written straight
    // after the two-character round, as in " 2B".
    c.types[3] = c.types[4] = true;
    c.round = 2;
    c.roundText = " 2";
    c.suffix = "B";
    EXPECT_EQ(vezo::CredListHeading(c).heading1,
              "#05 All Customers for Round  2B.  Selected Credit Types");
    c.types[3] = false;
    EXPECT_EQ(vezo::CredListHeading(c).heading1,
              "#05 All Customers for Round  2B.  Leaking/Underfilled only");
    c.types[4] = false;
    EXPECT_EQ(vezo::CredListHeading(c).heading1,
              "#05 All Customers for Round  2B.  Any Credit Type only");
    // A contra account: its name in the title, its contract customers.
    c = Sept();
    // The name keeps its padding to 25 characters in the title, which is why the comparison takes
    // 17 + 25 + 10 characters: the opening words, the name and "Customer. ".
    c.custName = PadRight("C CONTRA ACCOUNT", 25);
    c.contra = 1;
    c.kind = 1;
    h = vezo::CredListHeading(c);
    EXPECT_EQ(h.title.substr(0, 17 + 25 + 10), " Credit List for " + c.custName + "Customer. ");
    EXPECT_EQ(h.heading1, "#05 Contract Customers for ALL Rounds. All Credit Types");
    c.byProduct = true;
    h = vezo::CredListHeading(c);
    EXPECT_EQ(h.fontCode, 9);
    // "Qty" ends at column 41, where the quantities of the by-product lines end: 1 + 4 + 1 + 25 +
    // 10.
    EXPECT_EQ(h.heading2, " Product" + std::string(30, ' ') + "Qty    Litres");
}

TEST_F(CredListTest, ByProductOverEveryStockedProduct) {
    auto c = Sept();
    c.byProduct = true;
    // A by-product line has no value column, so the total below it carries litres only, after 41
    // blanks.
    const auto line = [](const std::string& code, const std::string& desc, int q, double l) {
        return " " + code + " " + PadRight(desc, 25) + shared::PadLeft(std::to_string(q), 10) +
               FormatMoney(l, 10);
    };
    // MILK sums the credits of three customers, 2 + 1 + 4 = 7 units of 2.00 litres, and the 9
    // units of August stay out. CREAM has 3 units of 0.30 litres.
    EXPECT_EQ(Run(c),
              (std::vector<std::string>{line("0001", "MILK", 7, 14), line("0002", "CREAM", 3, 0.90),
                                        kRule, std::string(41, ' ') + FormatMoney(14.90, 10)}));
    // Contract credits only, on round 1: the stocked products are listed with zeros.
    c.kind = 1;
    // The one contract credit was made on round 2, so round 1 leaves nothing to add up. The
    // products come from the product table and not from the credits, which is why their lines
    // remain.
    c.round = 1;
    EXPECT_EQ(Run(c),
              (std::vector<std::string>{line("0001", "MILK", 0, 0), line("0002", "CREAM", 0, 0),
                                        kRule, std::string(41, ' ') + FormatMoney(0, 10)}));
}

// "Contract Customer" chosen clears "Use CUstomer Schedule"; ticked again, the heading still
// says cost but each contract credit is valued at the pricing stored with it (schedule 0, no
// tax: 1.00, not the cost with tax 1.10).
TEST_F(CredListTest, AContractRunTickedAgainValuesEachCreditAtItsOwnPricing) {
    // The handler has to be registered before OpenForm, since it drives the form while that call
    // is still running. The clicks must keep this order: choosing the option clears the box, so
    // ticking it first would be undone.
    d.onModal<vezo::CredList>("CredList", [&](vezo::CredList& f) {
        d.type(f.Text1[0], "01-09-2024");
        d.type(f.Text1[1], "30-09-2024");
        d.click(f.Option5[2]);
        EXPECT_EQ(f.Check1[2].Value(), forms::vbUnchecked);
        d.check(f.Check1[2], forms::vbChecked);
        d.click(f.Command1);
        d.click(f.Command3);
    });
    ASSERT_TRUE(s().OpenForm("CredList"));
    const std::string text = Get("report7AB.fil");
    EXPECT_NE(text.find("Qty   Litres   Cost Inc Credit Type"), std::string::npos) << text;
    EXPECT_NE(text.find(Line("10-09-2024", "0001", "MILK", 1, 2, 1.00, 1) + "\r\n"),
              std::string::npos)
        << text;
    // A CAFE is a normal customer, so its absence shows that the contract choice stayed in force
    // after the box was ticked again.
    EXPECT_EQ(text.find("A CAFE"), std::string::npos) << text;
}

TEST_F(CredListTest, TheFormChecksAndAStopKeepsTheTotalLines) {
    d.onModal<vezo::CredList>("CredList", [&](vezo::CredList& f) {
        EXPECT_TRUE(f.List2.Selected(0));
        EXPECT_FALSE(f.Check1[0].Enabled());
        d.type(f.Text1[0], "01-09-2024");
        // The first run is refused for its empty To date, the second for customer "00AB" once the
        // dates are filled. Neither may leave a report behind, which the check for the file
        // confirms after both.
        f.Text1[1].setText("");
        d.click(f.Command1);
        d.type(f.Text1[1], "30-09-2024");
        f.Text5.setText("00AB");
        d.click(f.Command1);
        EXPECT_FALSE(Exists("report7AB.fil"));
        // A contra account in the code box, the form closed during the walk.
        f.Text5.setText("");
        d.type(f.Text5, "3");
        // Moving the focus away from the code box sets off the lookup. The typed "3" is found as
        // customer 0003 and its name appears.
        d.focus(f.Text1[0]);
        EXPECT_EQ(f.Text3.Text(), PadRight("C CONTRA ACCOUNT", 25));
        int steps = 0;
        // The hook runs whenever the walk lets events through, and closing at the first step stops
        // the walk before a customer is written. The form must outlive its own running loop, so it
        // is still loaded after the click, with the busy count back at 0.
        f.Run.OnEvents = [&] {
            if (++steps == 1) d.close(f);
        };
        d.click(f.Command1);
        EXPECT_TRUE(f.Loaded());
        EXPECT_EQ(s().Busy, 0);
        // A contra account selects contract customers, and that clears the customer schedule box
        // just as choosing the option by hand does.
        EXPECT_EQ(f.Check1[2].Value(), forms::vbUnchecked);
        d.click(f.Command3);
    });
    // The answers are queued before the form opens and are expected in the order the two refused
    // runs produce the messages.
    d.answer(forms::vbOK, "You must specify a Valid Date!");
    d.answer(forms::vbOK, "Customer Not Found!");
    ASSERT_TRUE(s().OpenForm("CredList"));
    const std::string text = Get("report7AB.fil");
    EXPECT_NE(text.find("Contract Customers"), std::string::npos) << text;
    // No customer heading was written, yet the rule and a total of 0.00 are there: the closing
    // lines are added even when the walk is stopped.
    EXPECT_EQ(text.find("*****"), std::string::npos) << text;
    EXPECT_NE(text.find(kRule + "\r\n Total" + std::string(57, ' ') + FormatMoney(0, 10)),
              std::string::npos)
        << text;
}

}  // namespace
