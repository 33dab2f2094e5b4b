// The supplier statement (report 22) and the supplier list (report 21) over a small data folder,
// as the lines of the report file: the brought-forward balance, the merge of the five kinds by
// date, details and the payments variant; the aged balances on a set clock, the trial balance
// and the full details.
#include <gtest/gtest.h>

#include <sstream>

#include "vezo/suppliers/SuppList.h"
#include "vezo/suppliers/Supptran.h"
#include "vezo/suppliers/tests/PurchasingFixture.h"

namespace {

using shared::PadLeft;
using shared::PadRight;

// Right-aligns a money text in a column, 11 wide unless told otherwise. It only pads, so the text
// must already have its two decimals.
std::string M(const std::string& money, int width = 11) {
    return PadLeft(money, width);
}
// A purchase record of 32 characters, ending in docket and then truck.
std::string Purch(const std::string& supp, const std::string& date, const std::string& prod,
                  const std::string& qty, const std::string& truck,
                  const std::string& docket = "0") {
    return " " + supp + date + prod + PadLeft(qty, 5) + PadLeft(docket, 8) + PadLeft(truck, 2);
}
// As wide as a purchase, but with truck and docket the other way round at the end. Swapping the
// two helpers would give records of the right length with wrong fields.
std::string Cred(const std::string& supp, const std::string& date, const std::string& prod,
                 const std::string& qty, const std::string& truck,
                 const std::string& docket = "0") {
    return " " + supp + date + prod + PadLeft(qty, 5) + PadLeft(truck, 2) + PadLeft(docket, 8);
}
// The 38-character payment record. Unlike the other two test files' helpers, it pads both amounts
// itself, so they can be passed as plain numbers.
std::string Pay(const std::string& supp, const std::string& date, const std::string& amount8,
                const std::string& cheque, const std::string& amount10) {
    return " " + supp + date + PadLeft(amount8, 8) + PadRight(cheque, 7) + PadLeft(amount10, 10);
}
// The total keeps its sign: a negative adjustment lowers the balance owed to the supplier.
std::string Adj(const std::string& supp, const std::string& date, const std::string& total,
                const std::string& reason, const std::string& num) {
    return " " + supp + date + PadLeft(total, 8) + PadRight(reason, 19) + "1" + PadLeft(num, 7);
}
// The ledger code comes directly after the date, and the record ends with the invoice number.
std::string Inv(const std::string& supp, const std::string& date, const std::string& gl,
                const std::string& total, const std::string& details, const std::string& num) {
    return " " + supp + date + gl + PadLeft(total, 8) + PadRight(details, 16) + PadLeft(num, 7);
}

// Adds to the purchasing tables the three kinds of transaction the statement also reads, and wraps
// the two report forms so that a test gets the lines of the finished file back from one call.
class SupplierStatements : public fixture::Purchasing {
  protected:
    void SetUp() override {
        Purchasing::SetUp();
        // Created empty, so that a test may fill only the kinds it is about.
        for (const char* t : {"Spayment", "sadjust", "Sinvoice"}) Table(t);
    }
    std::vector<std::string> Lines(int reportNo) {
        std::istringstream in(Get("report" + std::to_string(reportNo) + "SM.fil"));
        std::vector<std::string> out;
        for (std::string l; std::getline(in, l);) {
            if (!l.empty() && l.back() == '\r') l.pop_back();
            out.push_back(l);
        }
        return out;
    }
    // The statement of the first supplier for the period, with the options given.
    std::vector<std::string> Statement(const std::string& from, const std::string& to, bool details,
                                       bool paymentsOnly) {
        // No supplier is selected: the form's own starting choice, the first in the list, is used.
        // The check boxes are clicked only when wanted, because a click toggles them and both
        // start off.
        d.onModal<vezo::Supptran>("Supptran", [&](vezo::Supptran& f) {
            if (details) d.click(f.Check1);
            if (paymentsOnly) d.click(f.Check2);
            d.type(f.Text1, from);
            d.type(f.Text2, to);
            d.press(forms::vbKeyF2);
            EXPECT_TRUE(f.Command2.hasFocus());
            d.click(f.Command3);
        });
        s().OpenForm("Supptran");
        return Lines(22);
    }
    // Here the aged report is the starting state, so the box is clicked to leave it. The type
    // picks the option button, 0 for the trial balance and 1 for the full details.
    std::vector<std::string> List(bool aged, int type = 0) {
        d.onModal<vezo::SuppList>("SuppList", [&](vezo::SuppList& f) {
            if (!aged) d.click(f.Check1);
            d.click(f.Option1[type]);
            d.press(forms::vbKeyF2);
            d.click(f.Command3);
        });
        s().OpenForm("SuppList");
        return Lines(21);
    }
    void StatementTables() {
        // Milk 12 units: 12.00 + levy 1.20 + tax 1.20 = 14.40; bread 10 units: 5.00.
        Table("purchase", {Purch("0001", "20240820", "0002", "10", "1"),
                           Purch("0001", "20240901", "0001", "12", "1"),
                           Purch("0001", "20240910", "0001", "24", "2"),
                           Purch("0001", "20240910", "0001", "12", "1", "5"),
                           Purch("0001", "20240910", "0002", "10", "1"),
                           Purch("0002", "20240910", "0001", "12", "1"),
                           Purch("0001", "20240914", "0001", "12", "1")});
        // Two loaves at 0.50 each, a credit of 1.00.
        Table("purcred", {Cred("0001", "20240910", "0002", "2", "1")});
        // The August payment belongs to the balance brought forward when a statement starts in
        // September. The third has 0.00 in its wide amount, so its 8-character 50.00 has to count.
        Table("Spayment", {Pay("0001", "20240825", "20.00", "90", "20.00"),
                           Pay("0001", "20240910", "100.00", "200", "100.00"),
                           Pay("0001", "20240910", "50.00", "200", "0.00")});
        // The only adjustment, dated between the two purchase days, so the merge has to place it
        // between them.
        Table("sadjust", {Adj("0001", "20240905", "-3.00", "DAMAGED CRATES", "1")});
        Table("Sinvoice", {Inv("0001", "20240910", "6010", "11.00", "FREIGHT", "1")});
    }
};

const std::string kDairy = "0001 " + PadRight("DAIRY", 25);

// Before the period: 5.00 bought, 20.00 paid. In it: the purchase on the from date, then on
// 10 September one purchase line over two trucks, a docket and two products, the credit, the
// two payments of one cheque (the second's wide amount 0, so its 50.00), and the invoice.
TEST_F(SupplierStatements, MergesTheFiveKindsByDateFromTheBalanceBroughtForward) {
    StatementTables();
    // The running balance starts at 5.00 - 20.00 = -15.00. Purchases and invoices add to it,
    // credits and payments are printed as positive amounts but taken off, and an adjustment goes
    // in with its own sign. From -15.00 it goes to -0.60, -3.60, 44.60, 43.60, -56.40, -106.40 and
    // -95.40. The purchase of the 14th is past the to date.
    const auto lines = Statement("01-09-2024", "13-09-2024", true, false);
    const std::string date1 = " 01-09-2024", date5 = " 05-09-2024", date10 = " 10-09-2024";
    EXPECT_EQ(
        lines,
        (std::vector<std::string>{
            " 9 90  210 1245 5811 7011",
            " Transactions " + kDairy + "  01-09-2024 to 13-09-2024 .",
            " ",
            " Date      Details" + std::string(38, ' ') + "   Amount      Balance ",
            std::string(11, ' ') + "Balance at 01-09-2024" + std::string(37, ' ') + M("-15.00"),
            "   Trck: 1    12 0001 " + PadRight("MILK 1L", 25) + M("14.40", 8),
            date1 + " Purchase" + std::string(37, ' ') + M("14.40") + " " + M("-0.60"),
            date5 + " Adjustment " + PadRight("DAMAGED CRATES", 19) + std::string(15, ' ') +
                M("-3.00") + " " + M("-3.60"),
            "   Trck: 2    24 0001 " + PadRight("MILK 1L", 25) + M("28.80", 8),
            "   Trck: 1    12 0001 " + PadRight("MILK 1L", 25) + M("14.40", 8),
            "   Trck: 1    10 0002 " + PadRight("WHITE LOAF", 25) + M("5.00", 8),
            date10 + " Purchase" + std::string(37, ' ') + M("48.20") + " " + M("44.60"),
            "   Trck: 1     2 0002 " + PadRight("WHITE LOAF", 25) + M("1.00", 8),
            date10 + " Purchase Credit " + std::string(29, ' ') + M("1.00") + " " + M("43.60"),
            date10 + " Payment (200    )" + std::string(28, ' ') + M("100.00") + " " + M("-56.40"),
            date10 + " Payment (200    )" + std::string(28, ' ') + M("50.00") + " " + M("-106.40"),
            date10 + " Invoice  GL Code 6010   " + PadRight("FREIGHT", 16) + std::string(5, ' ') +
                M("11.00") + " " + M("-95.40"),
        }));
    // The balance and the transactions have to fill exactly 80 characters so that the amounts line
    // up. The truck lines above a purchase or credit are shorter and are skipped; the first four
    // lines are headings.
    for (std::size_t i = 4; i < lines.size(); ++i)
        if (lines[i].find("Trck:") == std::string::npos) {
            EXPECT_EQ(lines[i].size(), 80u) << i;
        }
    EXPECT_EQ(s().Rep.FontCode, 9);
    EXPECT_TRUE(Exists("report22SM.idx"));
}

TEST_F(SupplierStatements, PaymentsOnlyListsThePaymentsWithTheirRunningTotal) {
    StatementTables();
    // The period starts in August here, so the payment of the 25th is listed. There is no line for
    // a balance brought forward; the last column adds up the payments alone: 20.00, 120.00,
    // 170.00.
    const auto lines = Statement("01-08-2024", "13-09-2024", false, true);
    EXPECT_EQ(
        lines,
        (std::vector<std::string>{
            " 9 90  210 1245 5811 7011",
            " Payments " + kDairy + "  01-08-2024 to 13-09-2024 .",
            " ",
            " Date      Details" + std::string(38, ' ') + "   Amount      Total ",
            " 25-08-2024 Payment (90     )" + std::string(28, ' ') + M("20.00") + " " + M("20.00"),
            " 10-09-2024 Payment (200    )" + std::string(28, ' ') + M("100.00") + " " +
                M("120.00"),
            " 10-09-2024 Payment (200    )" + std::string(28, ' ') + M("50.00") + " " + M("170.00"),
        }));
}

// With a sales tax number, milk bought up to 30 June 2000 bears no tax, later it does; a date
// box left empty refuses the run, and a from date after the to date leaves the balance alone.
TEST_F(SupplierStatements, TaxFromJuly2000WithASalesTaxNumberAndTheRefusals) {
    s().cfg.Config1.SetSalesTaxNo("12345678");
    AddPrice(Price("0001", "20000101", "10.00", "  1.0000"));
    Table("purchase", {Purch("0001", "20000630", "0001", "10", "1"),
                       Purch("0001", "20000701", "0001", "10", "1")});
    // The two purchases are the same ten units, one on each side of the change of date: 10.00
    // without tax, then 11.00 with it, together 21.00.
    auto lines = Statement("01-06-2000", "31-07-2000", false, false);
    // Four heading lines, the balance brought forward and the two purchases.
    ASSERT_EQ(lines.size(), 7u);
    EXPECT_EQ(lines[5],
              " 30-06-2000 Purchase" + std::string(37, ' ') + M("10.00") + " " + M("10.00"));
    EXPECT_EQ(lines[6],
              " 01-07-2000 Purchase" + std::string(37, ' ') + M("11.00") + " " + M("21.00"));

    // A credit of 30 June is untaxed though the purchases of July were valued before it: each
    // record is valued on its own date.
    Table("purcred", {Cred("0001", "20000630", "0001", "10", "1")});
    // The from date lies after the to date, so no transaction is listed, but the balance still
    // takes in what came before 1 August: 10.00 + 11.00 - 10.00 = 11.00. Had the credit been taxed
    // like the July purchase, it would be 10.00.
    lines = Statement("01-08-2000", "31-07-2000", false, false);
    ASSERT_EQ(lines.size(), 5u);
    EXPECT_EQ(lines[4],
              std::string(11, ' ') + "Balance at 01-08-2000" + std::string(37, ' ') + M("11.00"));

    // Only the from date is typed. The run is refused for the empty to date, and the report file
    // must still hold the lines of the statement before it.
    d.onModal<vezo::Supptran>("Supptran", [&](vezo::Supptran& f) {
        d.answer(forms::vbOK, "You must specify a Valid Date!");
        d.type(f.Text1, "01-09-2024");
        d.click(f.Command1);
        d.click(f.Command3);
    });
    s().OpenForm("Supptran");
    EXPECT_EQ(Lines(22), lines);  // the earlier report untouched
}

// Aged on the clock's day: the first days of this month and the two before divide the buckets.
TEST_F(SupplierStatements, AgedBalancesFallIntoTheBucketsOfTheirDates) {
    struct Case {
        const char* today;
        const char* date;
        int bucket;  // 0 current, 1 30 days, 2 60 days, 3 90 days
    };
    // On 15 March 2025 the limits are 1 March, 1 February and 1 January, so 28 February is one
    // bucket back and 31 December is in the last. On 15 January they reach into the year before: 1
    // January, 1 December and 1 November, which puts 31 October in the last bucket. A date after
    // today counts as current.
    const Case cases[] = {
        {"20250315", "20250228", 1}, {"20250315", "20250101", 2}, {"20250315", "20241231", 3},
        {"20250315", "20250301", 0}, {"20250315", "20250420", 0}, {"20250115", "20250101", 0},
        {"20250115", "20241231", 1}, {"20250115", "20241201", 1}, {"20250115", "20241130", 2},
        {"20250115", "20241101", 2}, {"20250115", "20241031", 3},
    };
    for (const Case& c : cases) {
        // Set before the report runs, as the buckets are reckoned from this day and not from the
        // PC's own date.
        s().Today = c.today;
        // Rewrites the table in each round, so that this one purchase of 5.00 is the only amount
        // in the report.
        Table("purchase", {Purch("0001", c.date, "0002", "10", "1")});
        const auto lines = List(true);
        // Four heading lines, two suppliers, the rule and the totals.
        ASSERT_EQ(lines.size(), 8u) << c.date;
        std::string money;
        // The 5.00 stands in the expected bucket and 0.00 in the other three; the balance column
        // that follows repeats it as their sum.
        for (int i = 0; i < 4; ++i) money += M(i == c.bucket ? "5.00" : "0.00");
        EXPECT_EQ(lines[4], " 0001  " + PadRight("DAIRY", 25) + " COD  " + money + M("5.00"))
            << c.today << " " << c.date;
        // The other supplier has no transactions, so the totals equal the first supplier's own
        // figures.
        EXPECT_EQ(lines[7], std::string(38, ' ') + money + M("5.00")) << c.date;
    }
}

// Every kind on the supplier's balance; a supplier without transactions; the terms labels.
TEST_F(SupplierStatements, AgedBalancesOfEveryKindAndTheHeader) {
    s().Today = "20240913";
    // Each pair is a position in the record, counted from 1, and the text put there. Position 108
    // holds the terms code: 1 prints as 30d, 3 as 90+d and 0 as COD.
    Table("supplier",
          {fixture::Rec(fixture::sch::supplier::kWidth, {{2, "0001"}, {6, "DAIRY"}, {108, "1"}}),
           fixture::Rec(fixture::sch::supplier::kWidth, {{2, "0002"}, {6, "BAKERY"}, {108, "3"}}),
           fixture::Rec(fixture::sch::supplier::kWidth, {{2, "0003"}, {6, "DEPOT"}, {108, "0"}})});
    StatementTables();
    // The purchase of 14 September brings the first supplier's current column from -80.60 to
    // -66.00, and with August's -15.00 the balance is -81.00. The bakery's 14.40 takes the bottom
    // line to -51.60 and -66.60. The depot is listed although its columns are zero.
    const auto lines = List(true);
    // September: 14.40 + 48.20 - 1.00 - 100 - 50 - 3.00 + 11.00 (the 14th is after today, still
    // current); August: 5.00 - 20.00. The bakery's 14.40 of September; the depot has none.
    EXPECT_EQ(lines, (std::vector<std::string>{
                         " 8 97  2 4  825 34 5 4011 5111 6211 7311 8411",
                         " Aged Supplier Balance at 13-09-2024",
                         "",
                         " Code  Name" + std::string(22, ' ') +
                             "Terms     Current  30 Days    60 Days   90 Days   Balance ",
                         " 0001  " + PadRight("DAIRY", 25) + " 30d  " + M("-66.00") + M("-15.00") +
                             M("0.00") + M("0.00") + M("-81.00"),
                         " 0002  " + PadRight("BAKERY", 25) + " 90+d " + M("14.40") + M("0.00") +
                             M("0.00") + M("0.00") + M("14.40"),
                         " 0003  " + PadRight("DEPOT", 25) + " COD  " + M("0.00") + M("0.00") +
                             M("0.00") + M("0.00") + M("0.00"),
                         "# 2" + std::string(170, '-'),
                         std::string(38, ' ') + M("-51.60") + M("-15.00") + M("0.00") + M("0.00") +
                             M("-66.60"),
                     }));
    EXPECT_EQ(s().Rep.FontCode, 8);
}

// The stored balances with each supplier's last payment (21 blanks without one; a blank balance
// counts 0), and the full details of four lines a supplier.
TEST_F(SupplierStatements, TrialBalanceAndFullDetails) {
    // The balance at position 139 is printed as stored; the payments below do not change it. The
    // second supplier has only code and name, which tests the blank fields.
    Table("supplier", {fixture::Rec(fixture::sch::supplier::kWidth, {{2, "0001"},
                                                                     {6, "DAIRY"},
                                                                     {81, "02 5550 1234"},
                                                                     {31, "1 MILK ST"},
                                                                     {56, "DAIRYTOWN"},
                                                                     {95, "02 5550 9"},
                                                                     {109, "J. COW"},
                                                                     {128, "12345678901"},
                                                                     {139, "    100.00"}}),
                       fixture::Rec(fixture::sch::supplier::kWidth, {{2, "0002"}, {6, "BAKERY"}})});
    // The latest payment stands in the middle of the table, so it must be found by its date and
    // not by its place. Its wide amount is 0.00, so the 8-character 50.00 is printed.
    Table("Spayment", {Pay("0001", "20240825", "20.00", "90", "20.00"),
                       Pay("0001", "20240910", "50.00", "7", "0.00"),
                       Pay("0001", "20240901", "30.00", "300", "30.00")});
    auto lines = List(false, 0);
    // The bakery's 21 blanks take the place of a 10-character date and an 11-character amount,
    // which keeps its balance in line with the others. The total, 100.00 + 0.00, adds the stored
    // balances.
    EXPECT_EQ(lines, (std::vector<std::string>{
                         "10 85  2 4  825 3414 4910 6010 7110",
                         " Trial Balance ",
                         std::string(49, ' ') + "Last Paid  Last Paid",
                         " Code  Name" + std::string(22, ' ') +
                             "Telephone      Date       Amount     Balance ",
                         " 0001  " + PadRight("DAIRY", 25) + " " + PadRight("02 5550 1234", 14) +
                             " 10-09-2024" + M("50.00") + M("100.00"),
                         " 0002  " + PadRight("BAKERY", 25) + " " + std::string(14, ' ') + " " +
                             std::string(21, ' ') + M("0.00"),
                         "# 2" + std::string(140, '-'),
                         std::string(70, ' ') + M("100.00", 10),
                     }));
    EXPECT_EQ(s().Rep.FontCode, 10);
    lines = List(false, 1);
    // Four heading lines and four lines for each of the two suppliers; this variant has no rule or
    // total at the end.
    ASSERT_EQ(lines.size(), 12u);
    EXPECT_EQ(lines[3],
              " Code  Name" + std::string(22, ' ') + "Telephone      Fax            Balance ");
    // The fax number takes the place of the last payment's columns in this variant, while the
    // balance is the stored one again.
    EXPECT_EQ(lines[4], " 0001  " + PadRight("DAIRY", 25) + " " + PadRight("02 5550 1234", 14) +
                            " " + PadRight("02 5550 9", 13) + " " + M("100.00"));
    EXPECT_EQ(lines[5], "# 5 Address " + PadRight("1 MILK ST", 25) + " " +
                            PadRight("DAIRYTOWN", 25) + "  A.B.N  12345678901");
    EXPECT_EQ(lines[6], "# 5   Contact " + PadRight("J. COW", 19));
    // The fourth line of a supplier holds a single blank and separates it from the next one.
    EXPECT_EQ(lines[7], " ");
}

}  // namespace
