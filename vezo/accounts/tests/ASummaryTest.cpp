// Report 4 through the form on one data folder (Monday weeks, the period 2-8 September 2024,
// never closed): an ordinary customer with a balance brought forward, payments and an
// adjustment, one whose margin is 12.345 %, a contract customer with 10 cents of cartage a
// litre, its contra account, a suspended customer and two shared-discount customers; each column
// kind, each cartage mode, the Margin Summary, the tests and filters, Exit in the middle of a
// run, the saved settings and the rebate and nett procedures.
#include <gtest/gtest.h>

#include "platform/print/Recording.h"
#include "shared/records/RecordFields.h"
#include "shared/reports/Printing.h"
#include "shared/schema/Tables.h"
#include "shared/text/TextHelpers.h"
#include "vezo/accounts/ASummary.h"
#include "vezo/accounts/Forms.h"
#include "vezo/core/tests/Fixture.h"

namespace {

using fixture::Rec;

// Expected amounts go through the same FormatMoney as the rest of the suite's money strings, so a
// test states a value and a column width and leaves padding to it. A wrong width shifts the
// columns after it and fails the comparison of the whole line.
std::string M(double v, int w) {
    return shared::FormatMoney(v, w);
}
// Blank columns are spelled as a count of spaces. The count must not be negative: the cast to
// size_t would turn it into a huge length and the string constructor would throw.
std::string B(int n) {
    return std::string(static_cast<std::size_t>(n), ' ');
}

// Starts from a record of the table's full width and fills in just the fields the report tests
// depend on. The positions leave four characters for the code (2 to 5) before the name at 6. The
// defaults make an ordinary, unsuspended customer without a driver's percentage; the contract site
// passes "9" for inv instead.
std::string Cust(const std::string& code, const std::string& name, const std::string& round,
                 const std::string& type, const std::string& inv = "1",
                 const std::string& susp = "0", const std::string& driverPct = "  ") {
    return Rec(shared::schema::customer::kWidth, {{2, code},
                                                  {6, name},
                                                  {31, round},
                                                  {274, inv},
                                                  {352, susp},
                                                  {360, type},
                                                  {361, driverPct}});
}
// A sales line at price schedule 1, tax schedule 1, with a line discount (4 characters).
std::string Line(const std::string& cust, const std::string& week, const std::string& prod,
                 std::initializer_list<std::pair<int, int>> qty, const std::string& inv = "1",
                 const std::string& disc = "    ") {
    // The discount must be exactly four characters, as price schedule, tax schedule and inv follow
    // from position 43 on.
    std::string r = Rec(shared::schema::invprod::kWidth,
                        {{2, cust}, {6, week}, {14, prod}, {39, disc}, {43, "11"}, {46, inv}});
    // Day d of the week has three characters from 18 + 3 * (d - 1): day 1 stands at 18 and day 7
    // at 36 to 38, just before the discount at 39. Day 1 is the date in week itself, so in the
    // week 20240902 day 3 is 4 September and day 7 is Sunday the 8th.
    for (auto [d, q] : qty)
        shared::PutField(r, 18 + 3 * (d - 1), 3, shared::PadLeft(std::to_string(q), 3));
    return r;
}
// The price date 1 January 2024 lies before the sales weeks used here, so one record per product
// prices all of them. Milk costs 1.00, sells at 2.00 and bears 10 % tax, which gives the 2.20 a
// unit in the balances.
std::string Price(const std::string& prod, const std::string& tax, const std::string& cost,
                  const std::string& sched1) {
    return Rec(98, {{2, prod}, {6, "20240101"}, {14, tax}, {19, cost}, {27, sched1}});
}
// A record here is what makes a customer findable by shared discount, contract number or location.
// Customers 0001, 0002, 0004 and 0005 get none, and several tests rely on that absence.
std::string Creditor(const std::string& code, const std::string& shared,
                     const std::string& contractNo, const std::string& location) {
    return Rec(shared::schema::creditor::kWidth,
               {{2, code}, {244, shared}, {327, contractNo}, {357, location}});
}

// SetUp writes a new set of tables for each test, Produce drives the form as a user would and
// reads back the report file, and Of and Prefix pick out and build body lines. The expected
// figures throughout the tests are worked out from the tables in SetUp, so changing one record
// there usually changes several tests.
class ASummaryTest : public fixture::Folder {
  protected:
    void SetUp() override {
        // The base fixture goes first, because the lines below already use the session, the core
        // and the data folder.
        Folder::SetUp();
        vezo::RegisterAccountsForms(s());
        // The user name becomes part of the report's file name, as the report number 4 does:
        // File() reads report4AB.fil.
        s().UserName = "AB";
        s().UserLevel = 1;
        core().ReportNo = 4;
        core().WeekRec.WeekDay1 = "2";  // Monday weeks
        s().ContractLevel = 1;
        // The contract site's cartage is credited to this account: 10 units at 10 cents appear as
        // 1.00 in the nett sales of 0005, which has no sales line of its own.
        s().ContraCodes[1] = "0005";
        Put("ctype.txt", shared::PadRight("Cafes", 20) + shared::PadRight("Delis", 20));
        Put("location.txt", shared::PadRight("North", 20) + shared::PadRight("South", 20));
        // Rounds, types and suspension are spread so that a filter gives a recognisable list: 0002
        // alone has round 2 and type 2, 0004 alone is suspended, and 0006 and 0007 share round 4.
        // The driver percentages 50 and 20 are used by the driver report only.
        Table("customer",
              {Cust("0001", "Alpha Cafe", " 1", "1", "1", "0", "50"),
               Cust("0002", "Beta Deli", " 2", "2"),
               Cust("0003", "Contract Site", " 1", "1", "9", "0", "20"),
               Cust("0004", "Gone Shop", " 1", "1", "1", "1"),
               Cust("0005", "Contra Account", " 3", "1"), Cust("0006", "Shared Cafe", " 4", "1"),
               Cust("0007", "Rebate Kiosk", " 4", "1")});
        Table("product", {Rec(85, {{2, "0001"}, {6, "0010"}, {10, "Milk 1L"}, {37, "1.00"}}),
                          Rec(85, {{2, "0002"}, {6, "0010"}, {10, "Cheese"}, {37, "0.00"}}),
                          Rec(85, {{2, "0003"}, {6, "0010"}, {10, "Cream"}, {37, "0.00"}})});
        Table("prdprice", {Price("0001", "10.00", "  1.0000", "  2.0000"),
                           Price("0002", " 0.00", "  7.1000", "  8.1000"),
                           Price("0003", " 0.00", "  2.0000", "  5.0000")});
        // Ten units on day 3, Wednesday 4 September. The line is built ahead of the table because
        // it needs one more field than Line can fill.
        std::string contract = Line("0003", "20240902", "0001", {{3, 10}}, "9");
        shared::PutField(contract, 63, 6, "*10100");
        // The quantities on day 1 and day 7 matter: they lie inside the period 2-8 September but
        // fall out when a test narrows it to 3-7 September. The line of 26 August can reach the
        // report just as a balance brought forward.
        Table("invprod", {Line("0001", "20240826", "0001", {{1, 2}}),  // before the period
                          Line("0001", "20240902", "0001", {{1, 5}}),
                          Line("0002", "20240902", "0002", {{2, 1}}), contract,
                          // 2 Sep, 3 Sep and the Sunday 8 Sep.
                          Line("0006", "20240902", "0001", {{1, 4}, {2, 3}, {7, 1}}),
                          Line("0006", "20240902", "0002", {{3, 1}}),
                          Line("0007", "20240902", "0003", {{2, 2}, {7, 1}}, "1", "10.0")});
        Table("cpayment", {Rec(36, {{2, "0001"}, {6, "20240903"}, {14, "    3.00"}})});
        // The first amount includes the GST given at the end of the record. The main report splits
        // them: 2.20 becomes 2.00 under adjustments and 0.20 under tax, so 0001's tax is 1.00 +
        // 0.20 = 1.20.
        Table(
            "adjust",
            {Rec(56, {{2, "0001"}, {6, "20240904"}, {14, "    2.20"}, {41, "I"}, {49, "    0.20"}}),
             Rec(56,
                 {{2, "0005"}, {6, "20240905"}, {14, "    1.10"}, {41, "I"}, {49, "    0.10"}})});
        // This record makes 0001 the one customer in the "% discount" listing, where 5.0 is
        // printed beside the product. It does not lower the sales: five units still come to 10.00
        // nett.
        Table("discount", {Rec(42, {{2, "1"},
                                    {3, "0001"},
                                    {7, "0001"},
                                    {11, "0000"},
                                    {16, " 5.00"},
                                    {21, "20240826"},
                                    {29, "20240929"}})});
        // 0003 has the contract number that the sorted margin listing prints. 0006 and 0007 are
        // the shared-discount customers and differ in location, so choosing a location can
        // separate them.
        Table("creditor",
              {Creditor("0003", "  ", "C0000007", " "), Creditor("0006", "10", "A0000001", "1"),
               Creditor("0007", "10", "        ", "2")});
        Table("supplier", {Rec(148, {{2, "0010"}, {6, "Dairy Co"}}),
                           Rec(148, {{2, "0011"}, {6, "Bakery Co"}})});
        // Ties milk to supplier 0010. The three product records all carry 0010 at position 6, yet
        // cheese and cream have no record here, and so the supplier choice counts milk alone.
        Table("PBarCode", {Rec(24, {{2, "0001"}, {19, "0010"}})});
        // These tables exist but hold no records, which is why the credits column is zero in the
        // expected lines.
        for (const char* t : {"credit", "weekend", "contract"}) Table(t);
    }
    // Produces report 4 for the period after choose set the form up; the lines of the file.
    std::vector<std::string> Produce(const std::function<void(vezo::ASummary&)>& choose = {},
                                     const char* from = "02-09-2024",
                                     const char* to = "08-09-2024") {
        // The handler has to be registered before OpenForm, since a modal form keeps control until
        // it is closed and the handler does its work in between. The dates are typed first and
        // choose runs last before the report starts, so a test can still alter anything on the
        // form.
        d.onModal<vezo::ASummary>("ASummary", [&](vezo::ASummary& f) {
            d.type(f.ASfrom, from);
            d.type(f.ASto, to);
            if (choose) choose(f);
            d.click(f.Command1);
            // A finished run leaves the focus on Command2, the button that leads to the print
            // dialog.
            EXPECT_EQ(f.ActiveControl(), &f.Command2);
            // With no run in progress this click closes the form, which lets OpenForm return.
            // During a run the same button merely asks for a stop.
            d.click(f.Command4);
        });
        EXPECT_TRUE(s().OpenForm("ASummary"));
        return File();
    }
    std::vector<std::string> File() {
        return GetLines("report4AB.fil");
    }
    // The body line of a customer ("" when it has none).
    static std::string Of(const std::vector<std::string>& ls, const std::string& code) {
        // The code must stand right after one leading space at the start of the line, so an amount
        // or a name further along cannot match. In the sorted margin listing the lines start with
        // the contract number, and a customer code finds nothing there.
        for (const auto& l : ls)
            if (l.rfind(" " + code + " ", 0) == 0) return l;
        return "";
    }
    // The prefix is 1 + 4 + 1 + 21 + 4 = 31 characters long, so the first money column starts at
    // index 31; tests that cut out that column depend on it.
    static std::string Prefix(const std::string& code, const std::string& name) {
        return " " + code + " " + shared::PadRight(name, 21) + "    ";
    }
};

// "   Customer" and 20 blanks also make 31 characters, which puts the column titles over the
// amounts built after Prefix.
const std::string kMainHead =
    "   Customer" + B(20) +
    " Br Forward  Payments  Nett Sales Adjustmnts     Costs    Margin    %        Tax    Balance ";

TEST_F(ASummaryTest, MainReportInEachCartageMode) {
    // 0001: 4.40 brought forward (2 units at 2.20), paid 3.00, 5 units (10.00, tax 1.00, cost
    // 5.00), adjusted 2.20 with 0.20 GST. 0002: 8.10 at a cost of 7.10, 12.345 % shown as 12.3.
    // 0005, the contra account: the contract site's 10 litres at 10 cents, its adjustment.
    const std::string alpha = Prefix("0001", "Alpha Cafe") + M(4.40, 11) + M(3, 11) + M(10, 11) +
                              M(2, 11) + M(5, 11) + M(5, 10) + "  50.0" + M(1.20, 11) +
                              M(14.60, 11);
    const std::string beta = Prefix("0002", "Beta Deli") + M(0, 11) + M(0, 11) + M(8.10, 11) +
                             M(0, 11) + M(7.10, 11) + M(1, 10) + "  12.3" + M(0, 11) + M(8.10, 11);
    // The balance 2.10 is 1.00 of cartage, 1.00 of adjustment and 0.10 of tax. The percent is
    // blank although there is a margin, as the cost is zero.
    const std::string contra = Prefix("0005", "Contra Account") + M(0, 11) + M(0, 11) + M(1, 11) +
                               M(1, 11) + M(0, 11) + M(1, 10) + B(6) + M(0.10, 11) + M(2.10, 11);
    // A contract customer shows its cartage as nett sales and as margin and nothing else. The
    // blanks replace whole columns: 22 for two amounts of 11, and 28 for percent (6), tax (11) and
    // balance (11).
    const std::string site =
        Prefix("0003", "Contract Site") + B(22) + M(1, 11) + B(22) + M(1, 10) + B(28);
    // 0006: 8 units of milk and the cheese; 0007: 3 creams at 5.00 less 10 %.
    const double nett = 10 + 8.10 + 1 + 24.10 + 13.50, cost = 5 + 7.10 + 15.10 + 6;
    // Adjustments are taken without GST, 2.00 from 0001 and 1.00 from 0005. The tax is 1.20 from
    // 0001, 0.10 from 0005 and 1.60 from 0006, whose eight units of milk make 16.00 at 10 %.
    const double balFwd = 4.40, paid = 3, adj = 2 + 1, tax = 1.20 + 0.10 + 1.60;
    // 56.70 less 33.20 gives 23.50, before the cartage that two of the modes add.
    const double margin = nett - cost;
    // The button is held as a pointer to member because the form exists only while Produce runs;
    // the pointer is applied to whichever form is then open.
    struct Case {
        const char* name;
        forms::OptionButton vezo::ASummary::*mode;
        bool siteLine, cartageLine;
        double cartage;
        int count;
    };
    const Case cases[] = {
        {"no cartage", &vezo::ASummary::Option10, false, false, 0, 6},
        {"individual", &vezo::ASummary::Option12, true, false, 1, 7},
        {"summary", &vezo::ASummary::Option11, false, true, 1, 6},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const auto ls = Produce([&](vezo::ASummary& f) { d.click(f.*c.mode); });
        // Fatal on purpose: the lines below index the report directly and must not run on a short
        // one.
        ASSERT_GE(ls.size(), 6u);
        EXPECT_EQ(ls[0], " 7127  230 3211 4311 5411 6511 7611 8710 97 61031111411");
        EXPECT_EQ(ls[1], " Accounts Summary from 02-09-2024 to 08-09-2024.All rounds");
        EXPECT_EQ(ls[2], std::string("# 5  Main Report") +
                             (c.siteLine ? " Includes Contract Customers." : ""));
        EXPECT_EQ(ls[3], kMainHead);
        EXPECT_EQ(Of(ls, "0001"), alpha);
        EXPECT_EQ(Of(ls, "0002"), beta);
        EXPECT_EQ(Of(ls, "0005"), contra);
        // A suspended customer is listed by default, with zeros and a blank percent, even without
        // any movement.
        EXPECT_EQ(Of(ls, "0004"), Prefix("0004", "Gone Shop") + M(0, 11) + M(0, 11) + M(0, 11) +
                                      M(0, 11) + M(0, 11) + M(0, 10) + B(6) + M(0, 11) + M(0, 11));
        EXPECT_EQ(Of(ls, "0003"), c.siteLine ? site : "");
        std::vector<std::string> tail;
        // "      Cartage" and 40 blanks make 53 characters, the 31 of the prefix plus two amounts
        // of 11, so the figure stands in the nett column. This line is not a customer and leaves
        // the count at 6.
        if (c.cartageLine)
            tail.push_back("      Cartage" + B(40) + M(1, 11) + B(22) + M(1, 10) + B(28));
        // In the totals after this rule the percent loses its last decimal by cutting, not
        // rounding. With cartage it is 24.50 * 100 / 56.70 = 43.21, printed as 43.2.
        tail.push_back("# 1" + std::string(215, '-'));
        // The cartage is in the nett and margin totals, not in the percent or the balance.
        tail.push_back("      Number = " + shared::IntPadLeft(std::to_string(c.count), 6) + B(10) +
                       M(balFwd, 11) + M(paid, 11) + M(nett + c.cartage, 11) + M(adj, 11) +
                       M(cost, 11) + M(margin + c.cartage, 10) + " " +
                       M((margin + c.cartage) * 100 / nett, 6).substr(0, 5) + M(tax, 11) +
                       M(nett + balFwd + tax - paid + adj, 11));
        // The end of the report is compared counting from its last line, since the number of lines
        // above it differs between the modes.
        EXPECT_EQ(std::vector<std::string>(ls.end() - static_cast<long>(tail.size()), ls.end()),
                  tail);
        // Four heading lines, the customers and the tail must account for the whole file, for
        // example 4 + 6 + 3 = 13 in summary mode. An unexpected extra line fails here.
        EXPECT_EQ(ls.size(), 4 + c.count + tail.size());
    }
}

TEST_F(ASummaryTest, TheOtherKindsHeadingsAndLines) {
    // line is one complete body line and also tells which customer to look up; totalsStart is just
    // the beginning of the last line, enough to check the count of customers.
    struct Case {
        const char* name;
        std::function<void(vezo::ASummary&)> choose;
        const char* layout;
        std::string heading1, heading2, line, totalsStart;
    };
    const std::string cust = "   Customer" + B(20);
    const Case cases[] = {
        {"main, % discount customers", [&](vezo::ASummary& f) { d.check(f.Check3[0]); },
         " 7127  230 3211 4311 5411 6511 7611 87 6 93 5 98 51031111411",
         "# 5  Main Report > Discount Customers",
         cust + " Br Forward  Payments  Nett Sales Adjustmnts     Costs  %Dis Prod  Grp     Tax"
                "    Balance ",
         Prefix("0001", "Alpha Cafe") + M(4.40, 11) + M(3, 11) + M(10, 11) + M(2, 11) + M(5, 11) +
             "   5.0 0001 0000" + M(1.20, 11) + M(14.60, 11),
         "      Number =      1" + B(10) + M(4.40, 11)},
        {"additional 1", [&](vezo::ASummary& f) { d.click(f.Option5); },
         " 8100  230 3310 4410 5510 6610 7710 8810", "#56 Ex Tax",
         cust + " Br Forward Payments   Nett Sales Sales Tax  Adjustmnts    Balance ",
         Prefix("0001", "Alpha Cafe") + M(4.40, 11) + M(3, 11) + M(10, 11) + M(1.20, 11) +
             M(2, 11) + M(14.60, 11),
         "      Number =      6"},
        {"additional 1, individual cartage: the cartage alone, in the nett column",
         [&](vezo::ASummary& f) {
             // Report kind and cartage mode are separate choices, so the second click does not
             // undo the first: the heading names both.
             d.click(f.Option5);
             d.click(f.Option12);
         },
         " 8100  230 3310 4410 5510 6610 7710 8810", "#56 Ex Tax Includes Contract Customers.",
         cust + " Br Forward Payments   Nett Sales Sales Tax  Adjustmnts    Balance ",
         Prefix("0003", "Contract Site") + B(22) + M(1, 11) + B(33), "      Number =      7"},
        {"additional 2", [&](vezo::ASummary& f) { d.click(f.Option6); },
         " 8100  230 3211 4311 5411 6511 7611", "# 5  Pellmarentary B report",
         cust + "Total Sales    Credits  Discounts    Tax         Costs  ",
         Prefix("0001", "Alpha Cafe") + M(10, 11) + M(0, 11) + M(0, 11) + M(1.20, 11) + M(5, 11),
         "      Number =      6"},
        {"additional 2, shared discounts",
         [&](vezo::ASummary& f) {
             // The check box narrows the list to the two shared-discount customers and adds two
             // columns. For 0007 the discount of 1.50 is split into 0.15 and 1.35.
             d.click(f.Option6);
             d.check(f.Check3[1]);
         },
         " 7109  230 3211 4311 5411 6511 7611 8711 9811",
         "# 5  Pellmarentary B report / Shared Discounts",
         cust + "Total Sales    Credits  Discounts    Tax         Costs  Our Disc   Supp Disc ",
         // 0007: 3 creams at 5.00 less 10 %, a tenth of the discount ours.
         Prefix("0007", "Rebate Kiosk") + M(15, 11) + M(0, 11) + M(1.50, 11) + M(0, 11) + M(6, 11) +
             M(0.15, 11) + M(1.35, 11),
         "      Number =      2"},
        {"driver",
         [&](vezo::ASummary& f) {
             // The value is the customer's driver percentage of the margin: 50 % of 5.00 is 2.50
             // for 0001, and 20 % of the 1.00 cartage is 0.20 for 0003.
             d.click(f.Option9);
             d.click(f.Option12);
         },
         " 8100  230 3211 4311 5411 6511", "#5  Driver report",
         cust + "Nett Sales     Cost     Margin     Value      ",
         // Half of the margin; the contract site's line is its cartage, a fifth of it valued.
         Prefix("0001", "Alpha Cafe") + M(10, 11) + M(5, 11) + M(5, 11) + M(2.50, 11),
         "      Number =      7"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const auto ls = Produce(c.choose);
        ASSERT_GE(ls.size(), 6u);
        EXPECT_EQ(ls[0], c.layout);
        EXPECT_EQ(ls[2], c.heading1);
        EXPECT_EQ(ls[3], c.heading2);
        // Takes the code from the expected line itself: the four characters after the leading
        // space.
        const std::string code = c.line.substr(1, 4);
        EXPECT_EQ(Of(ls, code), c.line);
        EXPECT_EQ(ls.back().rfind(c.totalsStart, 0), 0u) << ls.back();
    }
    // Refers to the driver case by its place in the table, so a case inserted before it would
    // shift this index.
    const auto driver = Produce(cases[5].choose);
    EXPECT_EQ(driver[1], " Drivers Value from 02-09-2024 to 08-09-2024.");
    EXPECT_EQ(Of(driver, "0003"),
              Prefix("0003", "Contract Site") + M(1, 11) + M(0, 11) + M(1, 11) + M(0.20, 11));
}

TEST_F(ASummaryTest, SelectionByRoundTypeSuspensionLocationAndTheTests) {
    struct Case {
        const char* name;
        std::function<void(vezo::ASummary&)> choose;
        std::vector<std::string> listed;
    };
    const Case cases[] = {
        {"round 2 and 4",
         [&](vezo::ASummary& f) {
             // Entry 0 stands for all rounds and is selected when the form opens. It has to be
             // cleared for the single entries to narrow the list; entry n is round n.
             f.List2.setSelected(0, false);
             f.List2.setSelected(2, true);
             f.List2.setSelected(4, true);
         },
         {"0002", "0006", "0007"}},
        {"type 2",
         [&](vezo::ASummary& f) {
             // The type list works the same way, with entry 0 for all types. Only 0002 is of type
             // 2.
             f.List1.setSelected(0, false);
             f.List1.setSelected(2, true);
         },
         {"0002"}},
        {"suspended left out",
         [&](vezo::ASummary& f) { d.check(f.Check1, 0); },
         {"0001", "0002", "0005", "0006", "0007"}},
        // Sales (before discount and credits) not above 9.00: 0001's 10.00 is dropped.
        {"sales less than 9",
         [&](vezo::ASummary& f) {
             // Check3[2], the "less" direction, is already on when the form opens, so ticking the
             // sales test and giving a limit is enough. 0007 is dropped as well: its sales before
             // discount are 15.00.
             d.check(f.Check2[0]);
             d.type(f.Text1[0], "9");
         },
         {"0002", "0004", "0005"}},
        {"margin more than 40 %",
         [&](vezo::ASummary& f) {
             // The direction is switched by clearing "less" before ticking "more", because the
             // form refuses both together. The limit box is the same one, now read as a
             // percentage: 0001 has 50 % and 0007 has 7.50 of 13.50, about 55.6 %, while 0006
             // stays below with 9.00 of 24.10, about 37.3 %.
             d.check(f.Check2[1]);
             d.check(f.Check3[2], 0);
             d.check(f.Check3[3]);
             d.type(f.Text1[0], "40");
         },
         {"0001", "0007"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const auto ls = Produce(c.choose);
        std::vector<std::string> listed;
        // Picks the customer lines by their leading space and the 0 that starts the codes in this
        // data. Layout, title, note and totals lines do not begin that way.
        for (const auto& l : ls)
            if (l.size() > 5 && l[0] == ' ' && l[1] == '0') listed.push_back(l.substr(1, 4));
        EXPECT_EQ(listed, c.listed);
    }
    const auto rounds = Produce(cases[0].choose);
    EXPECT_EQ(rounds[1], " Accounts Summary from 02-09-2024 to 08-09-2024. Selected Round(s) ");
    // With chosen rounds a note line follows the four headings, so the customers start one line
    // later than in a report for all rounds.
    EXPECT_EQ(rounds[4], "# 2  Round(s) R2 R4");
    const auto types = Produce(cases[1].choose);
    EXPECT_EQ(
        types[1],
        " Accounts Summary from 02-09-2024 to 08-09-2024.All rounds >> Selected Cust Type(s)");

    // No round at all: no note line, no customer, zero totals.
    const auto none = Produce([&](vezo::ASummary& f) { f.List2.setSelected(0, false); });
    // Four headings, the rule and the totals line.
    ASSERT_EQ(none.size(), 6u);
    EXPECT_EQ(none[5].substr(0, 31), "      Number =      0          ");

    // A location chosen: only customers of that location in their credit-control record.
    s().cfg.Config3.SetLocationsOn("1");
    // Entry 2 is South, the location of 0007; 0006 is in North, and 0001 has no credit-control
    // record and is therefore left out too. The location switch is set before the form opens.
    const auto south = Produce([&](vezo::ASummary& f) { d.select(f.Combo1[0], 2); });
    EXPECT_NE(Of(south, "0007"), "");
    EXPECT_EQ(Of(south, "0006"), "");
    EXPECT_EQ(Of(south, "0001"), "");
}

TEST_F(ASummaryTest, RefusalsLeaveTheLastReportAndExitStopsWithTheTotalsSoFar) {
    // The reference for the refusals: if a refused run touched the report file, the comparison
    // further down would fail.
    const auto first = Produce();
    d.onModal<vezo::ASummary>("ASummary", [&](vezo::ASummary& f) {
        d.type(f.ASfrom, "02-09-2024");
        d.type(f.ASto, "08-09-2024");
        // "Less" is still on from the opening of the form, so this makes both directions active.
        // The refusal comes although neither the sales test nor the margin test is ticked.
        d.check(f.Check3[3]);
        // The answer must be queued before the click, as the message appears while the click is
        // still being handled.
        d.answer(forms::vbOK, "Can't be more and less at the same time!");
        d.click(f.Command1);
        d.click(f.Option13);
        d.answer(forms::vbOK, "Can't be more and less at the same time!");
        d.click(f.Command1);
        // Clears the conflict so that the next click gets as far as the date check.
        d.check(f.Check3[3], 0);
        f.ASto.setText("");
        d.answer(forms::vbOK, "You must specify a Valid Date!");
        d.click(f.Command1);
        d.click(f.Command4);
    });
    EXPECT_TRUE(s().OpenForm("ASummary"));
    EXPECT_EQ(File(), first);

    // Exit while the second customer is let through: only the first is listed and totalled.
    d.onModal<vezo::ASummary>("ASummary", [&](vezo::ASummary& f) {
        d.type(f.ASfrom, "02-09-2024");
        d.type(f.ASto, "08-09-2024");
        // Has to be set up before Command1 is clicked, because that click returns only when the
        // run has ended.
        d.atDoEvents(2, [&] {
            d.click(f.Command4);
            d.close(f);  // the close box too only asks for the stop
        });
        d.click(f.Command1);
        // After a stopped run the form is idle again and still open: neither the button nor the
        // close box pressed during the run has closed it.
        EXPECT_EQ(s().Busy, 0);
        EXPECT_TRUE(f.Visible());
        d.click(f.Command4);
    });
    EXPECT_TRUE(s().OpenForm("ASummary"));
    const auto ls = File();
    // Four headings, one customer, the rule and the totals line: a stopped report is still
    // finished properly.
    ASSERT_EQ(ls.size(), 7u);
    EXPECT_EQ(Of(ls, "0001").substr(31, 11), M(4.40, 11));
    EXPECT_EQ(ls[6].substr(0, 42), "      Number =      1" + B(10) + M(4.40, 11));
}

TEST_F(ASummaryTest, F2ChecksTheFocusedDateAndSettingsAreSavedInRecord28) {
    d.onModal<vezo::ASummary>("ASummary", [&](vezo::ASummary& f) {
        d.check(f.Check2[2]);
        d.check(f.Check3[5]);
        d.type(f.Text1[0], "12.5");
        d.click(f.Option5);
        // A short date is completed when the field is left: the title and the saved record both
        // show 02-09-2024.
        d.type(f.ASfrom, "2/9/24");
        d.type(f.ASto, "8/9/24");  // still focused: F2 checks it as leaving would
        d.press(forms::vbKeyF2);
        d.press(forms::vbKeyEscape);
    });
    EXPECT_TRUE(s().OpenForm("ASummary"));
    const auto ls = File();
    ASSERT_GE(ls.size(), 2u);
    EXPECT_EQ(ls[1], " Accounts Summary from 02-09-2024 to 08-09-2024.All rounds");
    const std::string all = Get("config2.dat");
    // Record 28 of 128 characters starts at 27 * 128 = 3456, so the file needs at least 3584
    // characters before the part can be cut out.
    ASSERT_GE(all.size(), 28u * 128);
    // The pieces must add up to the record length: 1 + 5 + 10 + 10 + 3 + 5 + 5 + 89 = 128. The
    // limit 12.5 is padded to five characters.
    EXPECT_EQ(all.substr(27 * 128, 128),
              "1"
              "01000"
              "02-09-2024"
              "08-09-2024"
              "001"
              "00101"
              "12.5 " +
                  B(89));
}

TEST_F(ASummaryTest, MarginSummaryNormalContractOnlyAndSorted) {
    // Option13 is clicked before the extra choices of a test. The check of more is needed because
    // calling an empty std::function, as passed by margin({}), would throw.
    const auto margin = [&](std::function<void(vezo::ASummary&)> more) {
        return Produce([&](vezo::ASummary& f) {
            d.click(f.Option13);
            if (more) more(f);
        });
    };
    // Nett with the adjustments (GST too), the cost; contra accounts never listed.
    const auto ls = margin({});
    // Five customers, because the contract site is left out by default along with the contra
    // account.
    ASSERT_EQ(ls.size(), 4u + 5 + 2);
    EXPECT_EQ(ls[0], " 8 90  230 3411 4511 5611");
    EXPECT_EQ(ls[1], " Margin Summary from 02-09-2024 to 08-09-2024.All rounds");
    EXPECT_EQ(ls[2], "# 5  Margin Summary Report");
    EXPECT_EQ(ls[3], "   Customer" + B(20) + "  Nett Sales Costs      Margin     ");
    EXPECT_EQ(ls[4], " 0001 " + shared::PadRight("Alpha Cafe", 25) + "  " + M(12.20, 11) +
                         M(5, 11) + M(7.20, 11));
    EXPECT_EQ(Of(ls, "0005"), "");
    EXPECT_EQ(ls[9], "# 1" + std::string(165, '-'));
    // 0001 counts 10.00 of sales and the full 2.20 of its adjustment. The zeros stand for the
    // suspended 0004, which is still one of the five counted.
    const double nett = 12.20 + 8.10 + 0 + 24.10 + 13.50, cost = 5 + 7.10 + 0 + 15.10 + 6;
    EXPECT_EQ(ls[10],
              "      Number =      5" + B(12) + M(nett, 11) + M(cost, 11) + M(nett - cost, 11));

    // Contract customers only: the cartage alone; in sort mode by supplier contract number.
    const auto contracts = margin([&](vezo::ASummary& f) {
        // Normal customers are on when the form opens and must be switched off to leave the
        // contract customers alone.
        d.check(f.Check3[4], 0);
        d.check(f.Check3[5]);
    });
    ASSERT_EQ(contracts.size(), 7u);
    EXPECT_EQ(contracts[3], "   Customer" + B(20) + "  Cartage      ");
    EXPECT_EQ(contracts[4], " 0003 " + shared::PadRight("Contract Site", 25) + "  " + M(1, 11));
    EXPECT_EQ(contracts[6], "      Number =      1" + B(12) + M(1, 11));
    for (int run = 0; run < 2; ++run) {  // each run lists only its own customers
        const auto sorted = margin([&](vezo::ASummary& f) {
            d.check(f.Check3[4], 0);
            d.check(f.Check3[5]);
            d.check(f.Check3[6]);
        });
        ASSERT_EQ(sorted.size(), 7u);
        EXPECT_EQ(sorted[0], " 8 90  234 3811 ");
        EXPECT_EQ(sorted[3], "   Customer" + B(24) + "  Cartage      ");
        // The contract number has eight characters where the code has four, so the heading and the
        // totals line are indented four more as well.
        EXPECT_EQ(sorted[4],
                  " C0000007 " + shared::PadRight("Contract Site", 25) + "  " + M(1, 11));
        EXPECT_EQ(sorted[6], "          Number =      1" + B(12) + M(1, 11));
    }

    // The rebate of the shared-discount customers: 0007's 3 creams at 5.00 and 10 % less 2 %.
    const auto rebate = margin([&](vezo::ASummary& f) { d.check(f.Check2[2]); });
    EXPECT_EQ(rebate[4],
              "# 2 Supplier Rebate for Shared Discount customers has been added to the Margin.");
    // The rebate is 15.00 * (10 - 2) % = 1.20. It raises the margin from 7.50 to 8.70, while nett
    // and cost stay as they were.
    EXPECT_EQ(Of(rebate, "0007"), " 0007 " + shared::PadRight("Rebate Kiosk", 25) + "  " +
                                      M(13.50, 11) + M(6, 11) + M(8.70, 11));

    // The sales test with neither direction lists nobody; the margin test lists above 0.10.
    const auto nobody = margin([&](vezo::ASummary& f) {
        // Clearing "less" without ticking "more" leaves the test with no direction; the form
        // accepts this, unlike both at once.
        d.check(f.Check2[0]);
        d.check(f.Check3[2], 0);
    });
    EXPECT_EQ(nobody.size(), 6u);
    const auto margins = margin([&](vezo::ASummary& f) { d.check(f.Check2[1]); });
    EXPECT_EQ(Of(margins, "0004"), "");  // no margin
    EXPECT_NE(Of(margins, "0002"), "");  // 1.00
}

TEST_F(ASummaryTest, SupplierChoiceTakesEffectOnlyWithTheBarcodeFile) {
    for (const char* barcode : {"0", "1"}) {
        SCOPED_TRACE(barcode);
        // Set before the form opens, with the same supplier chosen in both passes, so the setting
        // is the sole difference between them.
        s().cfg.Config3.SetBarcodeFile(barcode);
        const auto ls = Produce([&](vezo::ASummary& f) {
            d.click(f.Option13);
            d.select(f.Combo1[1], 1);  // 0010 Dairy Co: the milk
        });
        const bool on = barcode[0] == '1';
        // With the file in use only the eight units of milk count, 16.00 at a cost of 8.00.
        // Without it the choice has no effect and the cheese at 8.10 is included.
        EXPECT_EQ(Of(ls, "0006"), " 0006 " + shared::PadRight("Shared Cafe", 25) + "  " +
                                      M(on ? 16 : 24.10, 11) + M(on ? 8 : 15.10, 11) +
                                      M(on ? 8 : 9, 11));
    }
}

TEST_F(ASummaryTest, NettAndRebateCountOnlyThePeriodsDays) {
    // The period 3-7 September: 2 September before it and the Sunday after it in the same week
    // are left out.
    d.onModal<vezo::ASummary>("ASummary", [&](vezo::ASummary& f) {
        // The procedures are called directly, without a run, so the period has to be put into the
        // session here, as year, month and day.
        s().PeriodFrom = "20240903";
        s().PeriodTo = "20240907";
        struct Case {
            const char* cust;
            const char* distributor;
            double nett, cost, rebate;
        };
        // 0006 keeps 3 of its 8 units of milk and the cheese; 0007 keeps 2 of 3 creams, 10.00 less
        // 10 %. A distributor's percentage above the customer's gives a negative rebate: 10.00 *
        // (10 - 12) % = -0.20. 0001 sold on 2 September only, and its adjustment of the 4th is not
        // part of this nett amount.
        const Case cases[] = {
            {"0006", "2", 3 * 2.00 + 8.10, 3 * 1.00 + 7.10, 0},  // no discounted line
            {"0007", "2", 9, 4, 5.00 * 2 * (10 - 2) / 100.0},
            {"0007", "12", 9, 4, 5.00 * 2 * (10 - 12) / 100.0},  // below the distributor's %
            {"0001", "2", 0, 0, 0},                              // no credit-control record
        };
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(c.cust) + " " + c.distributor);
            f.Text1[1].setText(c.distributor);
            // Both procedures work on the customer in this session record, so it must be replaced
            // before each pair of calls.
            s().CustRec = Cust(c.cust, "", " 1", "1");
            const auto n = f.GetNettAmount();
            EXPECT_NEAR(n.Nett, c.nett, 1e-9);
            EXPECT_NEAR(n.Cost, c.cost, 1e-9);
            // Besides its return value GetNettAmount leaves both amounts in RecStr, eight
            // characters each.
            EXPECT_EQ(core().RecStr, M(c.nett, 8) + M(c.cost, 8));
            EXPECT_NEAR(f.GetSuppRebate(), c.rebate, 1e-9);
        }
        d.click(f.Command4);
    });
    EXPECT_TRUE(s().OpenForm("ASummary"));
}

}  // namespace

namespace {

// Report 4 through the print dialog on the recording printer: the customer's figures in their
// columns, each column's text standing in its own place on the line.
TEST_F(ASummaryTest, PrintsThroughThePrintDialog) {
    // Registered before Produce, because the dialog opens from inside the handler that Produce
    // installs for the form.
    d.onModal<shared::Printing>("Printing", [&](shared::Printing& p) { d.click(p.Command1); });
    Produce([&](vezo::ASummary& f) {
        // The report must exist before it can be printed, so it is produced here already; Produce
        // makes it once more afterwards.
        d.click(f.Command1);
        d.click(f.Option8);
        d.click(f.Command2);
    });
    // The cast to a reference throws if the first printer is not the recording one, so the test
    // cannot go on with a wrong printer.
    auto& printer = dynamic_cast<print::RecordingPrinter&>(s().Printers.At(0));
    ASSERT_EQ(printer.JobsEnded(), 1);
    const std::string page = printer.PageText(1);
    EXPECT_NE(page.find("Accounts Summary from 02-09-2024 to 08-09-2024."), std::string::npos)
        << page;
    const auto at = page.find("Alpha Cafe");
    ASSERT_NE(at, std::string::npos) << page;
    const std::string line = page.substr(at, page.find('\n', at) - at);
    std::size_t p = 0;
    for (const char* v :
         {"4.40", "3.00", "10.00", "2.00", "5.00", "5.00", "50.0", "1.20", "14.60"}) {
        // Each search starts where the previous figure was found, so the figures have to appear in
        // column order from left to right.
        p = line.find(v, p);
        ASSERT_NE(p, std::string::npos) << v << " in " << line;
    }
}

}  // namespace
