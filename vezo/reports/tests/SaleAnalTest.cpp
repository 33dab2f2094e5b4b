// Report 11 through the form on a small data folder (Monday weeks, a period from Wednesday 4 to
// Tuesday 10 September 2024 across two weeks): a product's figures under each sales, contract,
// credit-cost and customer option; the line tests as a table; each kind's lines; group order
// with a non-inventory group; two suppliers by customer; the shared discount summary; the
// options record; a stop mid-walk; the empty date; printing on the recording printer.
#include <filesystem>

#include "platform/print/Recording.h"
#include "shared/reports/Printing.h"
#include "shared/schema/Tables.h"
#include "shared/text/TextHelpers.h"
#include "vezo/core/tests/Fixture.h"
#include "vezo/reports/Forms.h"
#include "vezo/reports/SaleAnal.h"

namespace {

using fixture::Rec;
using vezo::SaleAnal;
namespace sa = vezo::saleanal;

std::string M(double v, int w) {
    return shared::FormatMoney(v, w);
}
std::string Q(long v, int w) {
    return shared::IntPadLeft(std::to_string(v), w);
}

// The defaults make an ordinary customer: inv "1", a blank contra account, which the report counts
// as account 1, and type 1. An inv of "9" marks a contract customer.
std::string Cust(const std::string& code, const std::string& name, const std::string& round,
                 const std::string& inv = "1", const std::string& contra = " ",
                 const std::string& type = "1") {
    return Rec(
        shared::schema::customer::kWidth,
        {{2, code}, {6, name}, {31, round}, {271, "11"}, {274, inv}, {323, contra}, {360, type}});
}
// Column 244 holds the firm's percentage of a shared discount. Both " 0" and blanks mean the
// customer has no shared discount, and the fixture uses one of each.
std::string Creditor(const std::string& code, const std::string& shared,
                     const std::string& refId = "   ", const std::string& suffix = " ") {
    return Rec(shared::schema::creditor::kWidth,
               {{2, code}, {244, shared}, {354, suffix}, {355, refId}});
}
// A sales line at schedule 1 with tax on schedule 1.
std::string Line(const std::string& cust, const std::string& week, const std::string& prod,
                 std::initializer_list<std::pair<int, int>> qty, const std::string& round = " 1",
                 const std::string& inv = "1", const std::string& disc = "    ") {
    std::string r =
        Rec(shared::schema::invprod::kWidth,
            {{2, cust}, {6, week}, {14, prod}, {39, disc}, {43, "11"}, {46, inv}, {47, round}});
    // The seven days take three columns each from column 18, so day 3 starts at 18 + 3 * 2 = 24
    // and day 7 ends at 38, just before the discount at 39. Days count from 1, and a quantity must
    // fit three characters or it would spoil its neighbour.
    for (auto [d, q] : qty)
        shared::PutField(r, 18 + 3 * (d - 1), 3, shared::PadLeft(std::to_string(q), 3));
    return r;
}
// One date fills both the entry date and the delivery date, so these tests cannot tell which of
// the two the report goes by. The round is fixed at " 1", which is why a report on round 2 drops
// the credit.
std::string Credit(const std::string& cust, const std::string& date, const std::string& prod,
                   int qty, const std::string& inv = "1") {
    return Rec(shared::schema::credit::kWidth, {{2, cust},
                                                {6, date},
                                                {14, prod},
                                                {18, shared::PadLeft(std::to_string(qty), 3)},
                                                {25, "11"},
                                                {27, date},
                                                {35, inv},
                                                {42, " 1"}});
}
// Column 37 holds the litres of one unit. It is 1.00 for each product here, so litres and units
// come out as the same number in the volume report and in the cartage.
std::string Product(const std::string& code, const std::string& group, const std::string& desc,
                    const std::string& flags) {
    return Rec(shared::schema::product::kWidth,
               {{2, code}, {6, group}, {10, desc}, {37, "1.00"}, {53, flags}, {54, "0"}});
}
// The one price date, 1 January 2024, lies before the sales and credits, so each product has a
// single price, cost and tax rate whichever day is looked up. Only column 27, schedule 1, gets a
// price.
std::string Price(const std::string& prod, const std::string& tax, const std::string& cost,
                  const std::string& sched1) {
    return Rec(98, {{2, prod}, {6, "20240101"}, {14, tax}, {19, cost}, {27, sched1}});
}

// Kind 2's fields of a product line after its lead.
std::string MarginFields(long qty, double sales, double nett, double tax, double cost) {
    // Builds the expected text from the amounts, so a case need only give five numbers. The widths
    // are 7 + 6 * 10 = 67, then 8 for the percentage, making 75, then 8 for the average with tax.
    // With 17, 15, 11.60, 1.06 and 7, the margin is 4.60, or 39.66%, and the average is 12.66 / 17
    // = 0.74.
    std::string out = Q(qty, 7) + M(sales, 10) + M(nett, 10) + M(tax, 10) + M(nett + tax, 10) +
                      M(cost, 10) + M(nett - cost, 10);
    // A nett of 0 leaves the percentage as eight blanks, so the average stays in its column. A
    // quantity of 0 adds nothing, so that line is shorter. The guards also keep the helper from
    // dividing by zero.
    out += nett != 0 ? M((nett - cost) * 100 / nett, 8) : std::string(8, ' ');
    if (qty != 0) out += M((nett + tax) / static_cast<double>(qty), 8);
    return out;
}
// The lead of a product line is 32 characters, 6 + 25 + 1, so the quantity field starts at column
// 33. Subtotal and total lines fill the same 32 columns with blanks or a label.
const std::string kMilk = " 0001 " + shared::PadRight("Milk 1L", 25) + " ";
const std::string kBread = " 0002 " + shared::PadRight("Bread", 25) + " ";

class SaleAnalTest : public fixture::Folder {
  protected:
    // Customer 0001 is the ordinary one, 0002 has round 2, type 2 and a shared discount, and 0003
    // is on contract with contra account 2. Each option of the form thus parts at least one
    // customer from the others. The expected figures in the tests below are worked out by hand
    // from these rows, so a change to one row alters many of them.
    void SetUp() override {
        Folder::SetUp();
        vezo::RegisterReportsForms(s());
        s().UserName = "AB";
        s().UserLevel = 1;
        core().ReportNo = 11;
        core().WeekRec.WeekDay1 = "2";  // Monday weeks
        s().DayName = {"", "Mon", "Tue", "Wed", "Thu", "Fri", "Sat", "Sun"};
        // Account numbers count from 1, so entry 0 is left blank. Customer 0003 is on account 2.
        s().ContraCodes = {"", "0005", "0006", "0000", "0000", "0000"};
        Table(
            "customer",
            {Cust("0001", "Cafe One", " 1"), Cust("0002", "Shared Shop", " 2", "1", " ", "2"),
             Cust("0003", "Contract Site", " 1", "9", "2"), Cust("0005", "Contra Account", " 1")});
        Table("creditor", {Creditor("0001", " 0", "AB1"), Creditor("0002", "20"),
                           Creditor("0003", "  ", "CS1")});
        // The last field marks an inventory group. Group 0030 has "0" and is there for the test of
        // inventory items only.
        Table("prodgrp", {Rec(31, {{2, "0010"}, {6, "Milk"}, {31, "1"}}),
                          Rec(31, {{2, "0020"}, {6, "Bread"}, {31, "1"}}),
                          Rec(31, {{2, "0030"}, {6, "Cream"}, {31, "0"}})});
        Table("product",
              {Product("0001", "0010", "Milk 1L", "5"), Product("0002", "0020", "Bread", "1"),
               Product("0003", "0030", "Cream", "1")});
        Table("prdprice", {Price("0001", "10.00", "  1.0000", "  2.0000"),
                           Price("0002", " 0.00", "  2.0000", "  3.0000"),
                           Price("0003", " 0.00", "  1.0000", "  4.0000")});
        // A contract line at 10 cents a litre to contra account 2, with a discount of 5%.
        std::string contract = Line("0003", "20240902", "0001", {{3, 10}}, " 1", "9", "5   ");
        // Line has no argument for the contract terms, so they are written into the finished
        // record.
        shared::PutField(contract, 63, 6, "*10200");
        // Day 1 is Monday, so {3, 2} in the week of 2 September is the 4th, the first day of the
        // period, and {2, 1} in the week of the 9th is the 10th, the last. Customer 0001 thus
        // counts 2 + 1 = 3 litres of milk. The 5 and the 7 lie one or more days outside and would
        // show at once if an edge slipped.
        Table("invprod", {// 2 Sep before the period, 4 Sep inside; 10 Sep inside, 11 Sep after.
                          Line("0001", "20240902", "0001", {{1, 5}, {3, 2}}, " 1", "1", "10  "),
                          Line("0001", "20240909", "0001", {{2, 1}, {3, 7}}, " 1", "1", "10  "),
                          Line("0002", "20240902", "0001", {{4, 4}}, " 2", "1", "10  "), contract,
                          Line("0001", "20240902", "0002", {{3, 3}}),
                          Line("0001", "20240902", "0003", {{3, 1}})});
        // The first credit belongs to an ordinary sale and the second, of 2 units, to the
        // contract. They are counted under different options, so their sizes differ.
        Table("credit",
              {Credit("0001", "20240905", "0001", 1), Credit("0003", "20240905", "0001", 2, "9")});
        for (const char* t : {"supplier", "PBarCode", "contract"}) Table(t);
        Put("ctype.txt", "Cafes               Shops               ");
    }

    // Runs the form once and returns the report. config2.dat must go first: the form saves its
    // options on closing, and without the removal one case's choices would carry over into the
    // next. The dates are typed before choose runs, so choose may replace them.
    std::vector<std::string> Produce(const std::function<void(SaleAnal&)>& choose = {}) {
        std::filesystem::remove(dir() + "config2.dat");  // each run from the form's defaults
        d.onModal<SaleAnal>("SaleAnal", [&](SaleAnal& f) {
            d.type(f.Text1[0], "04-09-2024");
            d.type(f.Text1[1], "10-09-2024");
            if (choose) choose(f);
            d.click(f.Command1);
            d.click(f.Command3);
        });
        EXPECT_TRUE(s().OpenForm("SaleAnal"));
        return Report();
    }
    std::vector<std::string> Report() {
        return GetLines("report11AB.fil");
    }
    // Returns the first line that begins with lead, or an empty string if there is none, so
    // comparing with "" checks that a line is absent.
    static std::string Find(const std::vector<std::string>& ls, const std::string& lead) {
        for (const auto& l : ls)
            if (l.rfind(lead, 0) == 0) return l;
        return "";
    }
};

// Milk's margin line under each option that changes what its lines and credits count: the day
// edges of both weeks, the cartage of the contract line, its discount never in the discount sum,
// the credits' cost, the customer, round, shared-discount, contra and Ref ID tests.
TEST_F(SaleAnalTest, ProductFiguresUnderEachOption) {
    // For cartage only, sales are 6.00 + 8.00 + 1.00 = 15.00. Less discounts of 0.60 + 0.80 and
    // the credit of 2.00, nett is 11.60, and tax is 0.54 + 0.72 - 0.20 = 1.06. Cost is 3 + 4 = 7,
    // since cartage has none. For product only, sales are 6 + 8 + 20 = 34. Both credits now count,
    // 2.00 + 4.00, so nett is 34 - 1.40 - 6 = 26.60.
    struct Case {
        const char* name;
        std::function<void(SaleAnal&)> choose;
        // The quantity sold, which credits do not reduce: it stays at 17 = 3 + 4 + 10 whether one
        // credit counts or two.
        long qty;
        // The nett is after discounts and credits, so it can fall below zero. For contra account 2
        // it is the cartage of 1.00 less customer 0001's credit of 2.00, because the contra test
        // does not apply to credits.
        double sales, nett, tax, cost;
    };
    // 0001: 2 + 1 at 2.00 less 10% (tax 0.54); 0002: 4 at 2.00 less 10% (tax 0.72); the credit
    // of 0001: 1 at 2.00 (tax 0.20, cost 1.00); 0003's contract line: 10 units, cartage 1.00,
    // or 20.00 less a 5% discount that is not summed (tax 1.90, cost 10.00), and its credit of 2.
    const Case cases[] = {
        {"cartage only", {}, 17, 15, 11.60, 1.06, 7},
        {"product only", [&](SaleAnal& f) { d.click(f.Option2[1]); }, 17, 34, 26.60, 2.56, 17},
        {"cartage and cost", [&](SaleAnal& f) { d.click(f.Option2[2]); }, 17, 35, 31.60, 2.96, 17},
        {"credit cost added", [&](SaleAnal& f) { d.click(f.Option11); }, 17, 15, 11.60, 1.06, 8},
        {"credit cost taken off", [&](SaleAnal& f) { d.click(f.Option12); }, 17, 15, 11.60, 1.06,
         6},
        {"non contract", [&](SaleAnal& f) { d.click(f.Option8); }, 7, 14, 10.60, 1.06, 7},
        {"contract only", [&](SaleAnal& f) { d.click(f.Option9); }, 10, 1, 1, 0, 0},
        {"one customer", [&](SaleAnal& f) { d.type(f.Text1[3], "1"); }, 3, 6, 3.40, 0.34, 3},
        {"round 2",
         [&](SaleAnal& f) {
             // Entry 0 stands for all rounds and is switched off first, so that the choice of
             // round 2 narrows the report. What is left is customer 0002: 4 at 2.00 is 8.00, less
             // 10% is 7.20.
             f.List1[1].setSelected(0, false);
             f.List1[1].setSelected(2, true);
         },
         4, 8, 7.20, 0.72, 4},
        // The shared-discount boxes do not apply to credits.
        {"shared discount customers", [&](SaleAnal& f) { d.check(f.Check1[5]); }, 4, 8, 5.20, 0.52,
         4},
        {"shared discount customers left out", [&](SaleAnal& f) { d.check(f.Check1[10]); }, 13, 7,
         4.40, 0.34, 3},
        // Contra account 2 has the contract customer; the others count as account 1.
        {"contra account", [&](SaleAnal& f) { d.select(f.Combo1[2], 2); }, 10, 1, -1, -0.20, 0},
        {"ref id", [&](SaleAnal& f) { d.type(f.Text1[4], "AB1"); }, 3, 6, 3.40, 0.34, 3},
    };
    for (const Case& c : cases) {
        // Each case opens the form anew and reads the report file back, so the option is tested
        // all the way from the control to the printed line.
        const auto ls = Produce(c.choose);
        EXPECT_EQ(Find(ls, kMilk), kMilk + MarginFields(c.qty, c.sales, c.nett, c.tax, c.cost))
            << c.name;
    }
}

// The tests of one line as a function of the options and its records.
TEST_F(SaleAnalTest, LineTests) {
    // The two customers and creditors differ in each thing the tests look at: round, contra
    // account, type, shared discount, Ref ID and suffix. An option that lets one pair in should
    // therefore keep the other out.
    const std::string cust1 = Cust("0001", "A", " 1"),
                      cust2 = Cust("0002", "B", " 2", "1", "2", "2");
    const std::string plain = Creditor("0001", " 0", "AB1", "K"), shared = Creditor("0002", "15");
    const std::string sale = Line("0001", "20240902", "0001", {{1, 1}}, " 1");
    const std::string sale2 = Line("0002", "20240902", "0001", {{1, 1}}, " 2");
    const std::string credit = Credit("0001", "20240905", "0001", 1);
    const std::string contractCredit = Credit("0001", "20240905", "0001", 1, "9");
    // The records are handed to the test as plain text, so no form or table is involved. rec is a
    // sales line or a credit according to kind, and cust and cred are the rows of its customer.
    struct Case {
        const char* name;
        std::function<void(sa::Options&)> set;
        sa::Record kind;
        std::string rec, cust, cred;
        bool counted;
    };
    const auto S = sa::Record::SalesLine;
    const auto C = sa::Record::Credit;
    // Entry 0 of RoundSel means all rounds and would let round 1 in as well, so it is cleared.
    const auto round2 = [](sa::Options& o) {
        o.RoundSel[0] = false;
        o.RoundSel[2] = true;
    };
    // A type in TypeSel counts only together with the TypesChosen flag, and the Ref ID below
    // likewise needs RefIdGiven, so both parts are set.
    const auto type2 = [](sa::Options& o) {
        o.TypesChosen = true;
        o.TypeSel[2] = true;
    };
    const auto ref = [](sa::Options& o) {
        o.RefIdGiven = true;
        o.RefId = "AB1";
    };
    const Case cases[] = {
        {"all", {}, S, sale, cust1, plain, true},
        {"schedule 1", [](sa::Options& o) { o.Sched = 1; }, S, sale, cust1, plain, true},
        {"schedule 2", [](sa::Options& o) { o.Sched = 2; }, C, credit, cust1, plain, false},
        {"round 2 in", round2, S, sale2, cust2, shared, true},
        {"round 2 out", round2, C, credit, cust1, plain, false},
        {"type 2 in", type2, S, sale2, cust2, shared, true},
        {"type 2 out", type2, C, credit, cust1, plain, false},
        {"contra 2 in", [](sa::Options& o) { o.Contra = 2; }, S, sale2, cust2, shared, true},
        {"contra 2 out: blank is 1", [](sa::Options& o) { o.Contra = 2; }, S, sale, cust1, plain,
         false},
        {"contra not for credits", [](sa::Options& o) { o.Contra = 2; }, C, credit, cust1, plain,
         true},
        {"shared in", [](sa::Options& o) { o.SharedCustomers = true; }, S, sale2, cust2, shared,
         true},
        {"shared out", [](sa::Options& o) { o.SharedCustomers = true; }, S, sale, cust1, plain,
         false},
        {"shared not for credits", [](sa::Options& o) { o.SharedCustomers = true; }, C, credit,
         cust1, plain, true},
        {"exclude shared", [](sa::Options& o) { o.ExcludeShared = true; }, S, sale2, cust2, shared,
         false},
        {"ref id in", ref, S, sale, cust1, plain, true},
        {"ref id out", ref, C, Credit("0002", "20240905", "0001", 1), cust2, shared, false},
        {"suffix in", [](sa::Options& o) { o.Suffix = "K"; }, S, sale, cust1, plain, true},
        {"suffix out", [](sa::Options& o) { o.Suffix = " "; }, S, sale, cust1, plain, false},
        {"suffix not for credits", [](sa::Options& o) { o.Suffix = " "; }, C, credit, cust1, plain,
         true},
        {"customer in", [](sa::Options& o) { o.RepCust = "0001"; }, C, credit, cust1, plain, true},
        {"customer out", [](sa::Options& o) { o.RepCust = "0002"; }, S, sale, cust1, plain, false},
        {"a customer's lines skip the other tests",
         [](sa::Options& o) {
             // Both options would refuse this line on their own: it is on schedule 1, and its
             // customer has no shared discount. It is still counted, because a sales line of the
             // one chosen customer skips those tests.
             o.RepCust = "0001";
             o.Sched = 2;
             o.SharedCustomers = true;
         },
         S, sale, cust1, plain, true},
        {"but not its credits",
         [](sa::Options& o) {
             // The same schedule option does refuse a credit of the chosen customer. The shortcut
             // is for sales lines only, so the two kinds must not be merged into one early return.
             o.RepCust = "0001";
             o.Sched = 2;
         },
         C, credit, cust1, plain, false},
        {"contract credit cartage only", {}, C, contractCredit, cust1, plain, false},
        {"contract credit product only",
         [](sa::Options& o) { o.Contract = sa::ContractPart::ProductOnly; }, C, contractCredit,
         cust1, plain, true},
        {"non contract", [](sa::Options& o) { o.SalesKind = sa::Sales::NonContract; }, S,
         Line("0003", "20240902", "0001", {{1, 1}}, " 1", "9"), cust1, plain, false},
        {"contract only", [](sa::Options& o) { o.SalesKind = sa::Sales::ContractOnly; }, S, sale,
         cust1, plain, false},
    };
    for (const Case& c : cases) {
        // Each case starts from fresh options with all rounds chosen, set before the case's own
        // change so that round2 can take it back.
        sa::Options o;
        o.RoundSel[0] = true;
        if (c.set) c.set(o);
        EXPECT_EQ(sa::Counted(o, c.kind, c.rec, c.cust, c.cred), c.counted) << c.name;
    }
}

// Each kind's layout line, headings, product line, group subtotal and totals line.
TEST_F(SaleAnalTest, LinesOfEachKind) {
    // The figures agree with each other, so each derived column can be checked by hand. Days 1, 2,
    // 5 and 7 add up to 10. Nett is 25 - 1.50 - 2 = 21.50, with tax 23.70. The margin is 21.50 -
    // 12.25 = 9.25, which is 43.02% of nett, 2.37 a unit with tax being 23.70 / 10. Index 0 of the
    // day arrays is unused.
    sa::Figures f;
    f.DayQty = {0, 1, 2, 0, 0, 3, 0, 4};
    f.QtyTotal = 10;
    f.Sales = 25;
    f.DiscSum = 1.5;
    f.Credits = 2;
    f.CreditQty = 1;
    f.Tax = 2.2;
    f.Cost = 12.25;
    f.Levy = 0.8;
    f.LitreSum = 10;
    f.LevyCredit = 0.1;
    f.LevyCreditLitres = 1;
    f.Base = 24.2;
    f.DayMargin = {0, 1.25, 2.5, 0, 0, 3, 0, 4.5};
    sa::Totals t;
    t.Sales = 25;
    t.DiscSum = 1.5;
    t.Credits = 2;
    t.Tax = 2.2;
    t.Cost = 12.25;
    t.QtySum = 10;
    t.CreditQty = 1;
    t.DayQty = f.DayQty;
    t.DayMargin = f.DayMargin;
    // Index 1 is the levy, 2 its litres, 3 the levy credited and 4 the litres credited. The last
    // is 9 where the product has 1, so the kind 3 lines show that subtotals and totals read their
    // own field and not the product's.
    t.Levy = {0, 0.8, 10, 0.1, 9};
    t.Base = 24.2;
    t.TaxableNett = 20.5;
    const std::array<std::string, 8> days = {"", "Mon", "Tue", "Wed", "Thu", "Fri", "Sat", "Sun"};
    // The expected text of one kind. An empty group means that the kind has no subtotal line, as
    // with kinds 1 and 7, which print days across. Kind 5 is not in the table and has only its
    // product line tested, further down.
    struct Case {
        int kind;
        const char* layout;
        const char* heading2;
        const char* product;
        const char* group;
        const char* totals;
    };
    const Case cases[] = {
        {1, " 7129  2 4  725 33 6 39 6 45 6 51 6 57 6 63 6 69 6 75 7 8210 92 6 98101081011810",
         " Code Description                 Mon   Tue   Wed   Thu   Fri   Sat   Sun   Total   "
         "Sales  "
         "   Qty    Value   Discount    Sales ",
         " 0001 Milk 1L                        1     2     0     0     3     0     4     10     "
         "25.00"
         "     1      2.00      1.50     21.50",
         "",
         "      Totals                         1     2     0     0     3     0     4     10     "
         "25.00"
         "     1      2.00      1.50     21.50"},
        {2, " 7118  2 4  725 33 7 4010 5010 6010 7010 8010 9010100 8108 8",
         " Code Description                 Total    Sales     Sales       Tax  Nett Inc      Cost "
         "   "
         "Amount      %   Avg Inc",
         " 0001 Milk 1L                        10     25.00     21.50      2.20     23.70     "
         "12.25  "
         "    9.25   43.02    2.37",
         "                                     10     25.00     21.50      2.20     23.70     "
         "12.25  "
         "    9.25   43.02",
         "      Totals                         10     25.00     21.50      2.20     23.70     "
         "12.25  "
         "    9.25   43.02"},
        {3, " 7132  2 4  725 33 7 4010 5010 6010 7010 8010 90111011011110",
         " Code Description                 Total    Sales     Sales       Tax  Nett Inc   Levy "
         "Amt  "
         "Levy Ltrs  Levy Cr  L.Cr Ltrs",
         " 0001 Milk 1L                        10     25.00     21.50      2.20     23.70      "
         "0.80  "
         "    10.00      0.10      1.00",
         "                                     10     25.00     21.50      2.20     23.70      "
         "0.80  "
         "    10.00      0.10      9.00",
         "      Totals                         10     25.00     21.50      2.20     23.70      "
         "0.80  "
         "    10.00      0.10      9.00"},
        {4, " 8110  2 4  725 3311 4411 5511 6611 7710 8710 9711",
         " Code Description                    Litres       Base  Discounts  Nett Base      GST   "
         "Lev"
         "y Amt  Inv Sales ",
         " 0001 Milk 1L                         10.00      24.20       1.50      22.70      2.20   "
         "   "
         "0.80      25.70",
         "                                      10.00      24.20       1.50      22.70      2.20   "
         "   "
         "0.80      25.70",
         "      Totals                          10.00      24.20       1.50      22.70      2.20   "
         "   "
         "0.80      25.70"},
        {6, " 8106  2 4  725 33 7 4310 5310 6310 7310 8310 9310",
         " Code Description                 Total       Litres      Sales    Sales      Cost    "
         "Margin"
         "     $/PL",
         " 0001 Milk 1L                        10        10.00     25.00     21.50     12.25      "
         "9.2"
         "5      0.93",
         "                                     10        10.00     25.00     21.50     12.25      "
         "9.2"
         "5      0.93",
         "      Totals                         10        10.00     25.00     21.50     12.25      "
         "9.2"
         "5      0.93"},
        {7, " 8 99  2 4  725 33 8 41 8 49 8 57 8 65 8 73 8 81 8 89 9",
         " Code Description                   Mon     Tue     Wed     Thu     Fri     Sat     Sun  "
         " T"
         "otal  ",
         " 0001 Milk 1L                       1.25    2.50    0.00    0.00    3.00    0.00    4.50 "
         "   "
         "11.25",
         "",
         "      Totals                        1.25    2.50    0.00    0.00    3.00    0.00    4.50 "
         "   "
         "11.25"},
    };
    // The layout line gives the columns the viewer and printer use, so it and the four text lines
    // are checked together: a changed width has to be carried through all of them. In kind 4 the
    // last column is 24.20 - 1.50 + 2.20 + 0.80 = 25.70, and in kind 6 the margin per litre is
    // 9.25 / 10, shown as 0.93.
    for (const Case& c : cases) {
        EXPECT_EQ(sa::LayoutLine(c.kind), c.layout) << c.kind;
        EXPECT_EQ(sa::Heading2(c.kind, days), c.heading2) << c.kind;
        EXPECT_EQ(sa::ProductLine(c.kind, "0001", "Milk 1L", f), c.product) << c.kind;
        EXPECT_EQ(sa::GroupLine(c.kind, t), c.group) << c.kind;
        EXPECT_EQ(sa::TotalsLine(c.kind, t), c.totals) << c.kind;
    }
    // A Nett of 0: blanks for the margin in a product line, nothing in a totals line.
    sa::Figures zero;
    zero.Sales = 2;
    zero.Credits = 2;
    EXPECT_EQ(sa::ProductLine(2, "0001", "Milk 1L", zero), kMilk + MarginFields(0, 2, 0, 0, 0));
    EXPECT_EQ(sa::TotalsLine(2, sa::Totals{}), "      Totals" + std::string(20, ' ') +
                                                   "      0      0.00      0.00      0.00      0.00"
                                                   "      0.00      0.00");
    // Margin per litre of a product needs a positive Nett and litres; a negative Nett gets none.
    sa::Figures loss = f;
    // Nett becomes 1 - 1.50 - 2 = -2.50 with the litres still at 10, so the sign alone causes the
    // blanks. The text compared starts at column 93, after the margin amount.
    loss.Sales = 1;
    EXPECT_EQ(sa::ProductLine(6, "0001", "Milk 1L", loss).substr(92), "        ");
    EXPECT_EQ(
        sa::ProductLine(5, "0001", "Milk 1L", f),
        " 0001 Milk 1L                         10.00      24.20       1.50      22.70      2.20 "
        "     0.80");
    // Both labels are 12 characters long, so the supplier total is the kind 2 totals line with
    // only its label exchanged.
    EXPECT_EQ(sa::SuppLine(t), "  Supp Total" + sa::TotalsLine(2, t).substr(12));
    // SharedLine returns the text and also hands back the six amounts for the summary's totals.
    // The firm's part is 20% of the discount, 0.30 of 1.50, and the other 1.20 is the customer's.
    std::array<double, 6> amounts{};
    EXPECT_EQ(
        sa::SharedLine("0002", "Shared Shop", 20, t, amounts),
        " 0002 Shared Shop                     24.20       0.70       2.20       1.50       0.30 "
        "      1.20 20");
    EXPECT_EQ(amounts, (std::array<double, 6>{24.2, 0.8, 2.2, 1.5, 0.3, 1.2}));
}

// Group order with "Inventory Items Only": each inventory group under its heading with its
// subtotal; the cream group, not an inventory group, is left out whole.
TEST_F(SaleAnalTest, GroupOrderLeavesANonInventoryGroupOutWhole) {
    // No order is chosen, so this also shows that group order is what the form opens with.
    const auto ls = Produce([&](SaleAnal& f) { d.check(f.Check1[0]); });
    const std::string rule = "# 1" + std::string(230, '-');
    // The whole report, so blank lines and rules count too: a blank line comes before each group
    // heading but not before the final rule. Subtotals and totals are cut at 75 characters because
    // they carry no average per unit. The totals are 17 + 3 = 20 units, 15 + 9 = 24 sales, 11.60 +
    // 9 = 20.60 nett and 7 + 6 = 13 cost, without the cream.
    const std::vector<std::string> want = {
        " 7118  2 4  725 33 7 4010 5010 6010 7010 8010 9010100 8108 8",
        " Sales Analysis 04-09-2024 to 10-09-2024.   All Rounds All Sales.",
        std::string(43, ' ') + "Gross     Nett" + std::string(36, ' ') + "Margin",
        " Code Description                 Total    Sales     Sales       Tax  Nett Inc      Cost  "
        "  "
        "Amount      %   Avg Inc",
        "",
        "# 5 Group: 0010  Milk                     ",
        kMilk + MarginFields(17, 15, 11.60, 1.06, 7),
        rule,
        std::string(32, ' ') + MarginFields(17, 15, 11.60, 1.06, 7).substr(0, 75),
        "",
        "# 5 Group: 0020  Bread                    ",
        kBread + MarginFields(3, 9, 9, 0, 6),
        rule,
        std::string(32, ' ') + MarginFields(3, 9, 9, 0, 6).substr(0, 75),
        rule,
        "      Totals" + std::string(20, ' ') + MarginFields(20, 24, 20.60, 1.06, 13).substr(0, 75),
    };
    EXPECT_EQ(ls, want);
    // Without the option the cream group is reported with the others.
    const auto all = Produce([&](SaleAnal& f) { d.check(f.Check1[0], 0); });
    EXPECT_EQ(Find(all, "# 5 Group: 0030"), "# 5 Group: 0030  Cream                    ");
}

// Two chosen suppliers by customer: each supplier's pass walks the customers again, so both get
// their blocks; the supplier total closes the run.
TEST_F(SaleAnalTest, TwoSuppliersByCustomerEachGetTheirBlocks) {
    // The barcode table ties products to suppliers: 0001 to 0100 and 0002 to 0200. The cream has
    // no row there, so it belongs to neither supplier and is missing from Cafe One's block.
    s().cfg.Config3.SetBarcodeFile("1");
    Table("supplier",
          {Rec(148, {{2, "0100"}, {6, "Dairy Co"}}), Rec(148, {{2, "0200"}, {6, "Bakery"}})});
    Table("PBarCode", {Rec(24, {{2, "0001"}, {19, "0100"}}), Rec(24, {{2, "0002"}, {19, "0200"}})});
    const auto ls = Produce([&](SaleAnal& f) {
        // Entry 0 stands for all suppliers and is switched off, so that the two are truly chosen
        // one by one. Check1[6] gives the blocks by customer.
        f.List1[4].setSelected(0, false);
        f.List1[4].setSelected(1, true);
        f.List1[4].setSelected(2, true);
        d.check(f.Check1[6]);
        d.check(f.Check1[9]);  // customers with sales in the period only
    });
    // Keeps only the headings and the total lines, which show the order of the blocks. Totals are
    // cut to 49 characters, 12 for the label, 20 blanks, 7 for the quantity and 10 for sales, as T
    // builds them.
    std::vector<std::string> heads;
    for (const auto& l : ls) {
        if (l.rfind("# 5 For", 0) == 0) heads.push_back(shared::RTrim(l));
        if (l.rfind("      Totals", 0) == 0 || l.rfind("  Supp", 0) == 0)
            heads.push_back(l.substr(0, 49));
    }
    const auto T = [](const char* lead, long qty, double sales) {
        return std::string(lead) + std::string(20, ' ') + Q(qty, 7) + M(sales, 10);
    };
    // 0003's contract line under its own block is priced as a product, without cartage.
    const std::vector<std::string> want = {
        "# 5 For  Products from Supplier 0100 Dairy Co",
        "# 5 For  Customer 0001 Cafe One",
        T("      Totals", 3, 6),
        "# 5 For  Customer 0002 Shared Shop",
        T("      Totals", 4, 8),
        "# 5 For  Customer 0003 Contract Site",
        T("      Totals", 10, 20),
        "# 5 For  Products from Supplier 0200 Bakery",
        "# 5 For  Customer 0001 Cafe One",
        T("      Totals", 3, 9),
        "# 5 For  Customer 0002 Shared Shop",
        T("      Totals", 0, 0),
        "# 5 For  Customer 0003 Contract Site",
        T("      Totals", 0, 0),
        T("  Supp Total", 20, 43),
    };
    EXPECT_EQ(heads, want);
}

// The shared discount summary: one line per shared-discount customer, no product lines, then
// the rule and the totals of the six amounts.
TEST_F(SaleAnalTest, SharedDiscountSummary) {
    // The summary is no kind of its own on the form. It comes from the volume report together with
    // the box for shared-discount customers, and without that box the same option gives the volume
    // lines.
    const auto ls = Produce([&](SaleAnal& f) {
        d.click(f.Option1[3]);
        d.check(f.Check1[5]);
    });
    ASSERT_EQ(ls.size(), 7u);
    EXPECT_EQ(ls[0], " 8105  2 4  725 3311 4411 5511 6611 7711 8811 99 3");
    EXPECT_EQ(ls[2],
              "# 5Shared Discount Report    Base, Levy, GST & Discount  all less Credits applied.");
    // 4 at 2.00 less 10%, 20% of the discount is the firm's.
    EXPECT_EQ(ls[4], " 0002 " + shared::PadRight("Shared Shop", 25) + " " + M(8, 11) + M(0, 11) +
                         M(0.72, 11) + M(0.8, 11) + M(0.16, 11) + M(0.64, 11) + " 20");
    EXPECT_EQ(ls[5], "# 1" + std::string(130, '_'));
    // With a single customer the totals repeat that customer's amounts. The 32 blanks replace code
    // and name, and the percentage is not repeated, since it has no sum.
    EXPECT_EQ(ls[6], std::string(32, ' ') + M(8, 11) + M(0, 11) + M(0.72, 11) + M(0.8, 11) +
                         M(0.16, 11) + M(0.64, 11));
}

// The volume report for all customers ends its block with the taxable and leviable lines.
TEST_F(SaleAnalTest, VolumeBlockEndsWithTaxableAndLeviableLines) {
    const auto ls = Produce([&](SaleAnal& f) { d.click(f.Option1[3]); });
    const std::string rule = "# 1" + std::string(230, '-');
    // Stops here if the report is too short, because taking seven from the end would otherwise
    // reach before its first line.
    ASSERT_GE(ls.size(), 7u);
    const std::vector<std::string> end(ls.end() - 7, ls.end());
    // 20 litres; base 14.00 milk, 9.00 bread and 4.00 cream less the credit's 2.00, of which the
    // milk's 14.00 less its discounts 1.40 and the credit is taxable; no levy.
    EXPECT_EQ(end[0], rule);
    // The litres are 17 + 3 + 1 less the 1 credited, and the base is 14 + 9 + 4 - 2 = 25. The
    // contract's cartage of 1.00 is not in the base. The cut at 54 keeps the label, the blanks and
    // these two columns of 11.
    EXPECT_EQ(end[1].substr(0, 54), "      Totals" + std::string(20, ' ') + M(20, 11) + M(25, 11));
    EXPECT_EQ(end[2], "");
    // 14.00 - 1.40 - 2.00 = 10.60, and the tax on it at 10% is 1.06. Bread and cream have a rate
    // of 0 and stay out.
    EXPECT_EQ(end[3], "      Taxable Sales/Tax Applied " + std::string(33, ' ') + M(10.6, 11) +
                          M(1.06, 10));
    EXPECT_EQ(end[4],
              "      Leviable Ltr/Levy Applied " + std::string(33, ' ') + M(0, 11) + M(0, 10));
    EXPECT_EQ(end[5], rule);
    EXPECT_EQ(end[6], "");
}

// Record 18 keeps the options of one opening for the next; the lists and the customer are not
// kept. A missing record clears the saved check boxes.
TEST_F(SaleAnalTest, OptionsRecordRoundTrip) {
    // Opens the form directly and not through Produce, which would delete the very record this
    // test is about.
    d.onModal<SaleAnal>("SaleAnal", [&](SaleAnal& f) {
        EXPECT_EQ(f.Check1[0].Value(), 0);  // no record 18 yet
        EXPECT_TRUE(f.Option1[1].Value());
        d.type(f.Text1[0], "04-09-2024");
        d.type(f.Text1[1], "10-09-2024");
        d.click(f.Option1[5]);
        d.click(f.Option3);
        d.click(f.Option12);
        d.click(f.Option2[2]);
        d.check(f.Check1[2]);
        d.check(f.Check1[6]);
        d.check(f.Check1[9]);
        d.click(f.Command1);  // margin by day selects "Non Contract"
        d.click(f.Command3);
    });
    ASSERT_TRUE(s().OpenForm("SaleAnal"));
    // Records are 128 characters and count from 1, so record 18 starts at 17 * 128.
    const std::string rec = Get("config2.dat").substr(17 * 128, 128);
    // In the first group Check1[2] is the third character, and in "1001" the outer two are
    // Check1[6] and Check1[9]. The pieces add up to 43 characters, and 85 blanks fill the record.
    // A field moved here would misread records already saved.
    EXPECT_EQ(rec,
              "00100"
              "0000"
              "010"
              "001"
              "001"
              "0"
              "04-09-2024"
              "10-09-2024"
              "1001" +
                  std::string(85, ' '));
    EXPECT_NE(Report()[1].find("Non Contract"), std::string::npos);
    d.onModal<SaleAnal>("SaleAnal", [&](SaleAnal& f) {
        EXPECT_EQ(f.Text1[0].Text(), "04-09-2024");
        EXPECT_EQ(f.Text1[1].Text(), "10-09-2024");
        EXPECT_TRUE(f.Option1[1].Value());  // margin by day is not kept
        EXPECT_TRUE(f.Option4.Value());     // the order is not kept
        // Option8 was not clicked in the first opening. Producing the margin by day switched it
        // on, and it was saved like a choice of the user, although the margin by day itself falls
        // back to Option1[1].
        EXPECT_TRUE(f.Option8.Value());
        EXPECT_TRUE(f.Option12.Value());
        EXPECT_TRUE(f.Option2[2].Value());
        EXPECT_EQ(f.Check1[2].Value(), 1);
        EXPECT_EQ(f.Check1[6].Value(), 1);
        EXPECT_EQ(f.Check1[9].Value(), 1);
        EXPECT_EQ(f.Check1[0].Value(), 0);
        d.click(f.Command3);
    });
    ASSERT_TRUE(s().OpenForm("SaleAnal"));
}

// "E&xit" during the walk stops it at the next product; the block still ends with its totals and
// the report file is closed and indexed; the form stays open.
TEST_F(SaleAnalTest, AStopMidWalkStillEndsWithTotals) {
    bool stillOpen = false;
    d.onModal<SaleAnal>("SaleAnal", [&](SaleAnal& f) {
        d.type(f.Text1[0], "04-09-2024");
        d.type(f.Text1[1], "10-09-2024");
        int events = 0;
        // Events come before each product, so the first lets the milk through and the second stops
        // the walk before the bread. Command3 only asks for a stop while a run is on.
        f.Run.OnEvents = [&] {
            if (++events == 2) d.click(f.Command3);
        };
        d.click(f.Command1);
        // Read after the run has returned and before the closing click below, so it tells whether
        // the stop left the form open.
        stillOpen = f.Visible();
        EXPECT_EQ(s().Busy, 0);
        // The hook refers to the local counter, so it is removed before the handler ends.
        f.Run.OnEvents = nullptr;
        d.click(f.Command3);
    });
    ASSERT_TRUE(s().OpenForm("SaleAnal"));
    EXPECT_TRUE(stillOpen);
    const auto ls = Report();
    EXPECT_EQ(Find(ls, kBread), "");
    EXPECT_EQ(Find(ls, kMilk), kMilk + MarginFields(17, 15, 11.60, 1.06, 7));
    // The totals are those of the milk alone, which shows that they sum what was written and not
    // what was asked for.
    EXPECT_EQ(ls.back(), "      Totals" + std::string(20, ' ') +
                             MarginFields(17, 15, 11.60, 1.06, 7).substr(0, 75));
    EXPECT_TRUE(Exists("report11AB.idx"));
}

// An empty date is refused and the previous report is left as it was.
TEST_F(SaleAnalTest, AnEmptyDateIsRefused) {
    Put("report11AB.fil", "before");
    d.onModal<SaleAnal>("SaleAnal", [&](SaleAnal& f) {
        // Only the first date is typed. The folder has no saved options, so the second stays
        // empty. The answer is set up before the click because the message box opens during it.
        d.type(f.Text1[0], "04-09-2024");
        d.answer(forms::vbOK, "You must specify a Valid Date!");
        d.click(f.Command1);
        d.click(f.Command3);
    });
    ASSERT_TRUE(s().OpenForm("SaleAnal"));
    // The old content must be intact, so the dates have to be checked before the report file is
    // opened, as opening it for a run empties it.
    EXPECT_EQ(Get("report11AB.fil"), "before");
}

// By day, printed through the print dialog on the recording printer.
TEST_F(SaleAnalTest, PrintsOnTheRecordingPrinter) {
    // The handler for the print dialog is set up first, because that dialog opens from within the
    // other form's handler, at the click on Command2.
    d.onModal<shared::Printing>("Printing", [&](shared::Printing& p) { d.click(p.Command1); });
    d.onModal<SaleAnal>("SaleAnal", [&](SaleAnal& f) {
        d.type(f.Text1[0], "04-09-2024");
        d.type(f.Text1[1], "10-09-2024");
        d.click(f.Option1[0]);
        d.click(f.Command1);
        // Option6 sends the report to the printer, so Command2 prints the file that Command1 has
        // just made.
        d.click(f.Option6);
        d.click(f.Command2);
        d.click(f.Command3);
    });
    ASSERT_TRUE(s().OpenForm("SaleAnal"));
    auto& printer = dynamic_cast<print::RecordingPrinter&>(s().Printers.At(0));
    // Exactly one finished job: the report is neither left open on the printer nor sent twice.
    ASSERT_EQ(printer.JobsEnded(), 1);
    const std::string page = printer.PageText(1);
    EXPECT_NE(page.find("Sales Analysis 04-09-2024 to 10-09-2024"), std::string::npos) << page;
    EXPECT_NE(page.find("Milk 1L"), std::string::npos) << page;
}

}  // namespace
