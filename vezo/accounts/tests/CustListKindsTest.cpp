// The customer list's kinds line by line on small records: full and part details, the round list,
// the run sheet's window and holiday, the trial balance's headings and extra line, and the e-mail
// list's address and import-file fields.
#include "shared/records/RecordFields.h"
#include "shared/schema/Tables.h"
#include "shared/text/TextHelpers.h"
#include "vezo/accounts/CustListKinds.h"
#include "vezo/core/tests/Fixture.h"

namespace {

using fixture::Rec;
using shared::PadRight;
namespace cu = shared::schema::customer;

// One customer with most fields filled; a test passes the fields it wants different. These are
// written last, over the base values, and cover only their own length, so a shorter text leaves
// the end of the old one in place unless it is padded with blanks.
std::string Customer(std::initializer_list<std::pair<int, std::string>> more = {}) {
    std::string r = Rec(cu::kWidth, {{2, "0042"},
                                     {6, "CORNER CAFE-BAR & DELI"},
                                     {31, " 3"},
                                     {33, "  12"},
                                     {37, " 5"},
                                     {39, "   7"},
                                     {73, "12 HIGH ST"},
                                     {98, "EASTVILLE"},
                                     {123, "VIC 3056"},
                                     {148, "PO BOX 9"},
                                     {223, "03 9555 1234"},
                                     {237, "03 9555 12345S"},
                                     {251, "JO BLOGGS"},
                                     {271, "2"},
                                     {272, "N"},
                                     {273, "W"},
                                     {274, "9"},
                                     {326, "RING BELL-SIDE DOOR"},
                                     {353, "0042"},
                                     {357, " 1"},
                                     {361, "25"},
                                     {363, "    123.45"}});
    for (const auto& [col, v] : more) shared::PutField(r, col, static_cast<int>(v.size()), v);
    return r;
}

// The names are indexed by the schedule digit in the customer record. Entry 0 stays empty because
// schedule 0 is printed as "Cost Price" without a lookup.
std::array<std::string, 10> Schedules() {
    std::array<std::string, 10> t;
    t[1] = "Wholesale";
    t[2] = "Retail";
    return t;
}

TEST(CustListKinds, FullDetails) {
    const std::string rec = Customer();
    // A contract customer without a credit-control record, under Contract.
    const auto lines = vezo::FullDetailsLines(rec, nullptr, 2, Schedules(), 13);
    ASSERT_EQ(lines.size(), 5u);
    EXPECT_EQ(lines[0], " Code:0042 " + PadRight("CORNER CAFE-BAR & DELI", 25) +
                            "  Phone:03 9555 1234    Fax:" + PadRight("03 9555 12345", 13) +
                            " Contact:" + PadRight("JO BLOGGS", 20));
    EXPECT_EQ(lines[1], " Delivery Address: " + PadRight("12 HIGH ST", 25) + "  " +
                            PadRight("EASTVILLE", 25) + "  " + PadRight("VIC 3056", 25) +
                            "   Cent/l  125");
    EXPECT_EQ(lines[2], " Postal Address  : " + PadRight("PO BOX 9", 25) + "  " +
                            std::string(25, ' ') + "  " + std::string(25, ' '));
    // The fourth line is reserved for the supplier contract number. Without a credit-control
    // record it stays as a single blank, so the block keeps its five lines.
    EXPECT_EQ(lines[3], " ");
    EXPECT_EQ(lines[4], "");
    // The same customer under Both: period 9 prints "Weekly", tax "N" is exempt.
    const auto both = vezo::FullDetailsLines(rec, nullptr, 3, Schedules(), 14);
    // The fax number begins at position 64, after the code, the name, the phone number and their
    // labels.
    EXPECT_EQ(both[0].substr(64, 14), "03 9555 12345S");
    EXPECT_EQ(both[3], " Schedule:" + PadRight("Retail", 15) +
                           "  Calculate Tax on:Tax Exempt       Head Office:0042  Invoice "
                           "type:Wholesale    Printed:Weekly");
    // Schedule 0 and tax on cost; a credit-control record under Contract.
    const auto zero = vezo::FullDetailsLines(Customer({{271, "0"}, {272, "0"}, {274, "1"}}),
                                             nullptr, 1, Schedules(), 14);
    EXPECT_EQ(zero[3].substr(0, 59), " Schedule:Cost Price       Calculate Tax on:Cost Price     ");
    const std::string cred = Rec(460, {{2, "0042"}, {327, "NFL12345"}});
    // With a credit-control record the same line shows the contract number from column 327.
    EXPECT_EQ(vezo::FullDetailsLines(rec, &cred, 2, Schedules(), 14)[3],
              " Supplier Contract # NFL12345");
}

TEST(CustListKinds, PartDetails) {
    const std::string rec = Customer();
    // Used as the credit-control record of a customer that has none: the pointer is null and the
    // fields are read as blanks.
    const std::string blanks(500, ' ');
    const std::string six = Rec(460, {{2, "0042"}, {327, "123456"}, {355, "AB"}});
    const std::string head =
        "  3 0042 " + PadRight("CORNER CAFE-BAR & DELI", 25) + "     03 9555 1234   ";
    vezo::PartDetailsOptions o;
    // By default the line ends with the contact and the balance. The two options set below replace
    // them, the contact by the reference from column 355 and the balance by the contract number
    // from 327; for a customer without a record both come out blank.
    EXPECT_EQ(vezo::PartDetailsLine(rec, nullptr, blanks, o),
              head + PadRight("JO BLOGGS", 20) + "      123.45");
    o.ShowRefId = true;
    o.ContractNo = true;
    EXPECT_EQ(vezo::PartDetailsLine(rec, &six, six, o), head + PadRight("AB", 20) + "  123456  ");
    EXPECT_EQ(vezo::PartDetailsLine(rec, nullptr, blanks, o), head + std::string(20, ' '));
    // From here the result may be empty, which means the customer is left off the list. OldNumbers
    // alone keeps a six-character number and drops a customer without a record; with NflOn added
    // the six-character number is dropped and the eight-character one kept.
    o.OldNumbers = true;  // without NflOn a six-character number is listed
    EXPECT_TRUE(vezo::PartDetailsLine(rec, &six, six, o));
    EXPECT_FALSE(vezo::PartDetailsLine(rec, nullptr, blanks, o));
    o.NflOn = true;
    EXPECT_FALSE(vezo::PartDetailsLine(rec, &six, six, o));
    const std::string eight = Rec(460, {{2, "0042"}, {327, "12345678"}});
    EXPECT_TRUE(vezo::PartDetailsLine(rec, &eight, eight, o));
}

TEST(CustListKinds, RoundList) {
    // The argument 2 picks the second round's pair, " 5" and "   7" from columns 37 and 39, not
    // the " 3" and "  12" of the first. Names are put in small letters with a capital after each
    // blank but not after a hyphen, hence "Cafe-bar" and "Bell-side".
    EXPECT_EQ(vezo::RoundListLine(Customer(), 2),
              "  5    7 0042 " + PadRight("Corner Cafe-bar & Deli", 25) + "    12 High St" +
                  std::string(15, ' ') + "   Eastville" + std::string(16, ' ') +
                  " Ring Bell-side Door      ");
}

TEST(CustListKinds, RunSheet) {
    const std::string cred = Rec(460, {{2, "0042"}, {335, "0630"}, {339, "1100"}});
    // The window is 12 characters wide, and a customer without a record gets as many blanks, so
    // whatever follows it stays in its column.
    EXPECT_EQ(vezo::RunSheetWindow(&cred), " 06:30 11:00");
    EXPECT_EQ(vezo::RunSheetWindow(nullptr), std::string(12, ' '));
    const std::string det =
        Rec(400, {{2, "0042"}, {273, "20240601"}, {281, "20240614"}, {289, "1"}});
    // The holiday includes its last day, the 14th, and is over on the 15th. A blank run date
    // matches no holiday.
    EXPECT_TRUE(vezo::RunSheetOnHoliday("0042", &det, nullptr, "20240614"));
    EXPECT_FALSE(vezo::RunSheetOnHoliday("0042", &det, nullptr, "20240615"));
    EXPECT_FALSE(vezo::RunSheetOnHoliday("0042", &det, nullptr, std::string(8, ' ')));
    // From the first standing order; never when it is stopped, nor for another customer's.
    const auto order = [](const char* off, const char* cust) {
        return Rec(72, {{2, cust}, {31, off}, {53, "20240601"}, {61, "20240614"}, {70, "1"}});
    };
    const std::string removed =
        Rec(400, {{2, "0042"}, {273, "20240601"}, {281, "20240614"}, {289, "0"}});
    const std::string on = order("0", "0042"), off = order("1", "0042"), other = order("0", "0043");
    // When the customer's own holiday is switched off, as here, or there is no such record, the
    // standing order's dates decide. The first day, 1 June, counts as well.
    EXPECT_TRUE(vezo::RunSheetOnHoliday("0042", &removed, &on, "20240614"));
    EXPECT_TRUE(vezo::RunSheetOnHoliday("0042", nullptr, &on, "20240601"));
    EXPECT_FALSE(vezo::RunSheetOnHoliday("0042", nullptr, &off, "20240610"));
    EXPECT_FALSE(vezo::RunSheetOnHoliday("0042", nullptr, &other, "20240610"));
    EXPECT_EQ(vezo::RunSheetLine(Customer(), " 06:30 11:00 H"),
              " 0042 " + PadRight("CORNER CAFE-BAR & DELI", 25) +
                  "  RING BELL-SIDE DOOR       06:30 11:00 H");
    // The search starts at position 60, past the name and the instructions, so a letter H in
    // either could not be mistaken for the holiday mark.
    EXPECT_EQ(vezo::RunSheetLine(Customer(), " 06:30 11:00 H").find('H', 60), 71u);
}

TEST(CustListKinds, TrialBalance) {
    // The dated headings step back seven days at a time from the given date: 7 January gives 31
    // December, then 24 December, down to 12 November for the eighth week. The year change falls
    // between the first two.
    const auto dated = vezo::TrialBalanceHeader(true, "20240107");
    EXPECT_EQ(dated.Heading2, " Code Name" + std::string(22, ' ') +
                                  " Current 31-12-23 24-12-23 17-12-23 10-12-23 03-12-23 26-11-23"
                                  " 19-11-23 12-11-23  Balance");
    EXPECT_EQ(vezo::TrialBalanceHeader(false, "20240107").Heading2,
              " Code Name" + std::string(22, ' ') +
                  " Current   Week 1   Week 2   Week 3   Week 4   Week 5   Week 6   Week 7   Week "
                  "8  Balance");
    // Only the first and last of the nine aged amounts are filled, so a column taken from the
    // wrong place would show: 23.45 + 100.00 must give the 123.45 at the end of the line.
    std::string rec = Customer();
    shared::PutField(rec, cu::AGEDBAL(1), "   23.45");
    shared::PutField(rec, cu::AGEDBAL(9), "  100.00");
    std::array<double, 10> totals{};
    // The line also adds its amounts to totals, which TrialBalanceCount prints later. The array
    // must start at zero and be the same one for all customers of a report.
    const std::string line = vezo::TrialBalanceLine(rec, totals);
    std::string zeros;
    for (int k = 2; k <= 8; ++k) zeros += "     0.00";
    EXPECT_EQ(line, " 0042 CORNER CAFE-BAR & DE     " + std::string("    23.45") + zeros +
                        "   100.00    123.45");
    const std::string cred = Rec(460, {{2, "0042"}, {343, "500"}, {458, "2"}});
    // The terms are a code and not days: "2" prints as 14 days and a blank as 0 days. A blank
    // credit limit leaves only the dollar sign.
    EXPECT_EQ(vezo::TrialBalanceExtra(rec, cred),
              "# 5Tel 03 9555 1234   / JO BLOGGS           Cred Lim $500    Terms  14 days  "
              "Address 12 HIGH ST EASTVILLE");
    EXPECT_EQ(vezo::TrialBalanceExtra(rec, std::string(500, ' ')).substr(44, 30),
              "Cred Lim $       Terms  0 days");
    // After one customer the totals equal that customer's line. The nine amounts take 9 characters
    // each from position 31, so the balance starts at 31 + 81 = 112.
    EXPECT_EQ(vezo::TrialBalanceCount(std::string(31, ' '), totals).substr(31, 9), "    23.45");
    EXPECT_EQ(vezo::TrialBalanceCount(std::string(31, ' '), totals).substr(112), "    123.45");
}

TEST(CustListKinds, EmailAddressesAndFields) {
    const std::string det = Rec(400, {{2, "0042"},
                                      {6, std::string(36, 'a') + "@exa"},
                                      {46, "second@example.com"},
                                      {96, "mple.co.uk"}});
    // The first address fills its 40 characters at column 6 and continues at column 96; the second
    // address lies between them at 46. Reading straight on from the first would run into the
    // second.
    EXPECT_EQ(vezo::EmailAddress(det, false), std::string(36, 'a') + "@example.co.uk");
    EXPECT_EQ(shared::Trim(vezo::EmailAddress(det, true)), "second@example.com");
    // A comma or a quotation mark puts the field in quotation marks, and a mark inside is doubled
    // so that an importing program does not take it for the end. An apostrophe needs neither.
    EXPECT_EQ(vezo::CsvField("CORNER CAFE, NORTH"), "\"CORNER CAFE, NORTH\"");
    EXPECT_EQ(vezo::CsvField("JO \"BIG\" BLOGGS"), "\"JO \"\"BIG\"\" BLOGGS\"");
    EXPECT_EQ(vezo::CsvField("O'NEIL DAIRY"), "O'NEIL DAIRY");
    // The name is passed with blanks behind it to cover the end of the longer base name. Name and
    // address are trimmed in the import line, while the printed line below pads them to fixed
    // columns.
    EXPECT_EQ(vezo::EmailCsvLine(Customer({{6, "CORNER CAFE, NORTH        "}}), " a@b.com  "),
              "0042,\"CORNER CAFE, NORTH\",a@b.com");
    EXPECT_EQ(vezo::EmailReportLine(Customer(), "a@b.com"),
              " 0042 " + PadRight("CORNER CAFE-BAR & DELI", 25) + " " + PadRight("a@b.com", 50));
}

}  // namespace
