// The customer list through the form on a small data folder: an empty trial balance, the aged
// balances of customers with sales across a month's edge, a credit priced on its delivery date,
// allocated and unallocated payments (and payments set against the oldest months), overpaid
// months and an overall credit; the run sheet with a holiday and its notes; the e-mail import
// file's bytes and its refusal while held; the stop by the close box; the missing detail table.
#include <filesystem>

#include "platform/forms/Constants.h"
#include "platform/os/File.h"
#include "platform/os/Paths.h"
#include "platform/print/Recording.h"
#include "shared/records/RecordFields.h"
#include "shared/reports/Printing.h"
#include "shared/schema/Tables.h"
#include "shared/text/TextHelpers.h"
#include "vezo/accounts/CustList.h"
#include "vezo/accounts/Forms.h"
#include "vezo/core/tests/Fixture.h"

namespace {

using fixture::Rec;
using namespace forms;
using shared::FormatMoney;
using shared::PadRight;
namespace cu = shared::schema::customer;

// The drop is taken from the code's fourth character, so "0003" is at drop 3 and codes must be
// four characters long to fill the field. The defaults make a normal weekly customer, not
// suspended, on round 1 of day 1.
std::string Customer(const std::string& code, const std::string& name,
                     std::initializer_list<std::pair<int, std::string>> more = {}) {
    std::string r = Rec(cu::kWidth, {{2, code},
                                     {6, name},
                                     {31, " 1"},
                                     {33, "   " + code.substr(3)},
                                     {271, "1"},
                                     {272, "N"},
                                     {273, "W"},
                                     {274, "1"},
                                     {352, "0"}});
    // Later values overwrite the defaults for just their own length, so an override must be as
    // wide as the field it replaces.
    for (const auto& [col, v] : more) shared::PutField(r, col, static_cast<int>(v.size()), v);
    return r;
}
// A tax-exempt sales line on schedule 1 of product 0001 for the week from start.
std::string Line(const std::string& cust, const std::string& start,
                 std::initializer_list<std::pair<int, int>> qty) {
    // The quantities are left blank here and filled in below; columns 18 to 38 hold the seven
    // days.
    std::string r = Rec(68, {{2, cust},
                             {6, start},
                             {14, "0001"},
                             {39, " 0.0"},
                             {43, "1N"},
                             {46, "1"},
                             {47, " 1"},
                             {63, "D 0.00"}});
    // Day 1 is the start date itself, and each day takes three columns: day 3 goes to column 18 +
    // 3 * 2 = 24. A day above 7 would run into the field at column 39.
    for (auto [d, q] : qty)
        shared::PutField(r, 18 + 3 * (d - 1), 3, shared::PadLeft(std::to_string(q), 3));
    return r;
}
// The number is padded to seven characters, right aligned, as the stored field has it.
std::string Adj(const std::string& cust, const std::string& date, double total,
                const std::string& num) {
    return Rec(56, {{2, cust},
                    {6, date},
                    {14, FormatMoney(total, 8)},
                    {41, "O"},
                    {42, shared::PadLeft(num, 7)}});
}
// The amount is given as a positive sum. The padded number matters because a payinv record refers
// to its payment by the same seven characters.
std::string Pay(const std::string& cust, const std::string& date, double amount,
                const std::string& num) {
    return Rec(36, {{2, cust},
                    {6, date},
                    {14, FormatMoney(amount, 8)},
                    {22, "0"},
                    {23, shared::PadLeft(num, 7)}});
}

// Gives each test its own data folder with a fixed user, date and week, and the means to run the
// form and read back its report. Tests replace only the tables they need before opening the form.
class CustListTest : public fixture::Folder {
  protected:
    void SetUp() override {
        // The base set-up comes first because the session and the folder used below belong to it.
        fixture::Folder::SetUp();
        // OpenForm finds a form by its name, so the forms have to be registered before a test
        // opens one.
        vezo::RegisterAccountsForms(s());
        // The user name and the report number 2 set below together make the file name
        // report2AB.fil that Lines reads.
        s().UserName = "AB";
        s().UserLevel = 1;
        s().Today = "20240315";
        core().ReportNo = 2;
        core().WeekRec.WeekDay1 = "4";  // weeks from Wednesday
        // A Tuesday, the last day of a week that starts on Wednesday. The trial balance heading
        // counts back from it: Current, then 05-03-24.
        core().WeekRec.WeekEndDate = "20240312";
        const char* days[] = {"", "Mon", "Tue", "Wed", "Thu", "Fri", "Sat", "Sun"};
        for (int d = 1; d <= 7; ++d) s().DayName[static_cast<std::size_t>(d)] = days[d];
        // The tables are made empty first, so a test that fills only some of them still finds the
        // others. MissingDetailTableEndsTheProgram takes one away again.
        for (const char* t : {"customer", "creditor", "corder", "product", "prdprice", "invprod",
                              "cpayment", "credit", "adjust", "payinv", "weekend", "custdet"})
            Table(t);
        Table("product", {Rec(85, {{2, "0001"}, {6, "0010"}, {10, "Milk 1L"}, {37, "1.00"}})});
        // 2.00 a unit until February, 3.00 from March.
        Table(
            "prdprice",
            {Rec(98,
                 {{2, "0001"}, {6, "20230101"}, {14, " 0.00"}, {19, "  1.0000"}, {27, "  2.0000"}}),
             Rec(98, {{2, "0001"},
                      {6, "20240301"},
                      {14, " 0.00"},
                      {19, "  1.0000"},
                      {27, "  3.0000"}})});
    }
    // Produces with the choices and returns the report file's lines.
    std::vector<std::string> Produce(const std::function<void(vezo::CustList&)>& choose) {
        // The handler is set before OpenForm because the form is modal: the call returns only
        // after the form has closed, so the clicks have to come from inside. Command1 produces the
        // report and Command3 closes the form.
        d.onModal<vezo::CustList>("CustList", [&](vezo::CustList& f) {
            choose(f);
            d.click(f.Command1);
            d.click(f.Command3);
        });
        EXPECT_TRUE(s().OpenForm("CustList"));
        return Lines();
    }
    // The lines of report 2's file.
    std::vector<std::string> Lines() const {
        // Only lines ended by CR LF are returned. Text after the last line end is dropped, so a
        // report that lost its final line end comes back one line short.
        std::vector<std::string> out;
        const std::string text = Get("report2AB.fil");
        for (std::size_t p = 0, e; (e = text.find("\r\n", p)) != std::string::npos; p = e + 2)
            out.push_back(text.substr(p, e - p));
        return out;
    }
    // Makes 6 + 6 + 19 = 31 characters, the width of a blank, the code, a blank and the 25
    // characters of the name, so the totals line up under the customers' amounts.
    static std::string Count(int n) {
        return std::string(6, ' ') + PadRight(" " + std::to_string(n), 6) + std::string(19, ' ');
    }
};

// With no customers there are still six lines: the layout, the title, the subtitle, the heading,
// the rule and the totals.
TEST_F(CustListTest, EmptyTrialBalance) {
    const auto ls = Produce([](vezo::CustList&) {});
    // Stops the test here on a wrong count, since the checks below index the lines directly.
    ASSERT_EQ(ls.size(), 6u);
    EXPECT_EQ(ls[0], " 7124  2 4  725 32 9 41 9 50 9 59 9 68 9 77 9 86 9 95 9104 911310");
    EXPECT_EQ(ls[1], " Trial Balance");
    EXPECT_EQ(ls[2], "# 5 Normal Customers For All Rounds ");
    EXPECT_EQ(ls[3].substr(0, 50), " Code Name" + std::string(22, ' ') + " Current 05-03-24 ");
    EXPECT_EQ(ls[4], "# 1" + std::string(220, '-'));
    std::string zeros;
    // Nine aged amounts of nine characters each; the balance after them is ten wide.
    for (int k = 1; k <= 9; ++k) zeros += "     0.00";
    EXPECT_EQ(ls[5], Count(0) + zeros + "      0.00");
}

// The trial balance with the extra information, printed through the print dialog on the report
// printer: the stored buckets and balance, the second line, the totals.
TEST_F(CustListTest, TrialBalancePrinted) {
    std::string rec =
        Customer("0001", "BUCKETS", {{223, "5550 1234"}, {251, "JO"}, {73, "1 MAIN"}});
    // The amounts are written at their full stored width, and the balance is the sum of the two
    // buckets: 12.50 + 100.00 = 112.50.
    shared::PutField(rec, cu::AGEDBAL(1), "   12.50");
    shared::PutField(rec, cu::AGEDBAL(9), "  100.00");
    shared::PutField(rec, cu::BALANCE, "    112.50");
    Table("customer", {rec});
    // Terms "1" in column 458 come out as "7 days" and the 300 of column 343 as the credit limit.
    Table("creditor", {Rec(460, {{2, "0001"}, {343, "300"}, {458, "1"}})});
    // This handler must be in place before the list opens, as the print dialog comes up on top of
    // it while Command2 is being handled.
    d.onModal<shared::Printing>("Printing", [&](shared::Printing& p) { d.click(p.Command1); });
    d.onModal<vezo::CustList>("CustList", [&](vezo::CustList& f) {
        // Both boxes are set before Command1 because they shape the report as it is produced;
        // Command2 afterwards prints what was produced.
        d.check(f.Check1[4]);
        d.check(f.Check1[2], vbUnchecked);
        d.click(f.Command1);
        d.click(f.Option12);
        d.click(f.Command2);
        d.click(f.Command3);
    });
    EXPECT_TRUE(s().OpenForm("CustList"));
    const auto ls = Lines();
    // Four heading lines, the customer's two lines, the rule and the totals. The second line
    // therefore has index 5.
    ASSERT_EQ(ls.size(), 8u);
    EXPECT_EQ(ls[3].substr(40, 18), "   Week 1   Week 2");
    EXPECT_EQ(ls[5], "# 5Tel 5550 1234      / " + PadRight("JO", 20) +
                         "Cred Lim $300    Terms  7 days  Address 1 MAIN ");
    // The cast to a reference throws if the session's first printer is not the recording one, so
    // the test cannot pass without looking at a page.
    auto& printer = dynamic_cast<print::RecordingPrinter&>(s().Printers.At(0));
    ASSERT_EQ(printer.JobsEnded(), 1);
    const std::string page = printer.PageText(1);
    EXPECT_NE(page.find("Trial Balance"), std::string::npos) << page;
    EXPECT_NE(page.find("0001 BUCKETS"), std::string::npos) << page;
    EXPECT_NE(page.find("112.50"), std::string::npos) << page;
    EXPECT_NE(page.find("Cred Lim $300"), std::string::npos) << page;
}

// Follows three customers through four months: March as the current one, February, January, and
// December or older. A contra and a contract customer with large sales are there only to be left
// out.
TEST_F(CustListTest, AgedBalances) {
    Table("customer", {Customer("0001", "ALLOCATED"), Customer("0002", "IN CREDIT"),
                       Customer("0003", "OVERPAID OLD"), Customer("0004", "CONTRA"),
                       Customer("0005", "CONTRACT", {{274, "9"}})});
    // Matches the code of customer 0004, which has to be missing from the rows and the totals.
    s().ContraCodes[1] = "0004";
    Table("invprod", {// 28 Feb 1 at 2.00, 1 Mar 2 at 3.00
                      Line("0001", "20240228", {{1, 1}, {3, 2}}),
                      Line("0002", "20240228", {{3, 1}}), Line("0003", "20240228", {{3, 2}}),
                      Line("0004", "20240228", {{3, 9}}), Line("0005", "20240228", {{3, 9}})});
    // A credit of 2 March for a delivery of 27 February, at February's 2.00.
    Table("credit", {Rec(44, {{2, "0001"},
                              {6, "20240302"},
                              {14, "0001"},
                              {18, "  1"},
                              {25, "1N"},
                              {27, "20240227"},
                              {35, "1"}})});
    // The dates place these amounts in the older months: 20.00 in December and 10.00 in January
    // for customer 0001.
    Table("adjust", {Adj("0001", "20231201", 20, "1"), Adj("0001", "20240110", 10, "2"),
                     Adj("0002", "20231201", 10, "3"), Adj("0003", "20231201", 10, "4")});
    Table("cpayment", {Pay("0001", "20240305", 15, "1"), Pay("0002", "20240310", 50, "2"),
                       Pay("0003", "20240310", 15, "3")});
    // 5.00 of payment 1 settles January (the 60-day month); its other 10.00 is unallocated.
    Table("payinv", {Rec(28, {{2, "0001"}, {6, "20240131"}, {14, "      1"}, {21, "    5.00"}})});
    // Builds the expected line with the total worked out from the four months, so the report's sum
    // across is checked along with its columns.
    const auto row = [](const std::string& code, const std::string& name, std::array<double, 4> a) {
        std::string l = " " + code + " " + PadRight(name, 25) + " ";
        for (double v : a) l += FormatMoney(v, 10);
        return l + FormatMoney(a[0] + a[1] + a[2] + a[3], 10);
    };
    // The rows must be the same with the option on and off, so any difference between the two ways
    // of reaching the figures shows up here.
    for (const bool broughtFwd : {false, true}) {
        const auto ls = Produce([&](vezo::CustList& f) {
            d.click(f.Option7[5]);
            d.click(f.Option1[2]);  // Both: the kind keeps to Normal customers all the same
            d.check(f.Check2[3], broughtFwd ? vbChecked : vbUnchecked);
            // The date makes March the current month, and the other three columns count back from
            // it.
            d.type(f.Text3[2], "15-03-2024");
        });
        ASSERT_EQ(ls.size(), 9u) << broughtFwd;
        EXPECT_EQ(ls[0], " 8 90  2 4  725 3310 4310 5310 6310 7310");
        EXPECT_EQ(ls[2], "# 5 Normal Customers For All Rounds ");
        // March is 2 * 3.00 - 2.00 for the credit = 4 and February 1 * 2.00 = 2. January is 10
        // less the allocated 5 = 5. The unallocated 10 comes off December: 20 - 10 = 10.
        EXPECT_EQ(ls[4], row("0001", "ALLOCATED", {4, 2, 5, 10}));
        // Sales of 3 and the old 10 against a payment of 50 leave -37. An overall credit is shown
        // in the current month alone, with the older months at zero.
        EXPECT_EQ(ls[5], row("0002", "IN CREDIT", {-37, 0, 0, 0}));
        // December is overpaid by 15 - 10 = 5. That surplus is carried to the newer debt, 6 - 5 =
        // 1, and does not stay as a negative old month.
        EXPECT_EQ(ls[6], row("0003", "OVERPAID OLD", {1, 0, 0, 0}));
        // The columns are the sums of the three rows, for example 4 - 37 + 1 = -32 for March, and
        // the count of 3 confirms that 0004 and 0005 were left out.
        EXPECT_EQ(ls[8], Count(3) + " " + FormatMoney(-32, 10) + FormatMoney(2, 10) +
                             FormatMoney(5, 10) + FormatMoney(10, 10) + FormatMoney(-15, 10));
    }
    const auto oldest = Produce([&](vezo::CustList& f) {
        d.click(f.Option7[5]);
        d.check(f.Check2[3], vbUnchecked);
        // Payments now go to the oldest month whatever they were allocated to: the whole 15 comes
        // off December, 20 - 15 = 5, and January keeps its 10. The customer's total stays 21.
        d.check(f.Check2[4]);
        d.type(f.Text3[2], "15-03-2024");
    });
    ASSERT_GE(oldest.size(), 5u);
    EXPECT_EQ(oldest[4], row("0001", "ALLOCATED", {4, 2, 10, 5}));
}

// Customer 0002 has drop 0 and is left out of the sheet, so two of the three customers are listed.
TEST_F(CustListTest, RunSheetOfADay) {
    Table("customer", {Customer("0001", "AWAY", {{326, "SIDE GATE"}}),
                       Customer("0002", "HOME", {{33, "   0"}}), Customer("0003", "LATER")});
    Table("creditor", {Rec(460, {{2, "0001"}, {335, "0630"}, {339, "1100"}})});
    // The holiday runs from 1 to 14 June. The two sheets below are for its last day and the day
    // after, which tests that the end date is included.
    Table("custdet", {Rec(400, {{2, "0001"}, {273, "20240601"}, {281, "20240614"}, {289, "1"}})});
    // Only the text between the two marker lines belongs on the run sheet; the markers must not be
    // printed.
    Put("0001.txt", "*Run Sheet*\r\nLEAVE IN ESKY\r\n*End Run Sheet*\r\n");
    const auto sheet = [&](const char* date, bool onlyHolidays) {
        return Produce([&](vezo::CustList& f) {
            d.click(f.Option7[2]);
            // Choosing the run sheet has already selected a day, so the test does not click one.
            EXPECT_TRUE(f.Option4[2].Value());
            d.type(f.Text3[2], date);
            if (onlyHolidays) d.check(f.Check2[1]);
        });
    };
    const auto ls = sheet("14-06-2024", false);
    // Four heading lines, the customer with the note under it, the second customer, the rule and
    // the count. The note does not add to the count.
    ASSERT_EQ(ls.size(), 9u);
    EXPECT_EQ(ls[0], "10 75  2 4  725 3325 6011 72 1");
    EXPECT_EQ(ls[2], "# 5 Normal Customers For All Rounds   For Mon");
    // The stored times 0630 and 1100 are printed with a colon, and the H marks the customer as on
    // holiday.
    EXPECT_EQ(ls[4], " 0001 " + PadRight("AWAY", 25) + "  " + PadRight("SIDE GATE", 25) +
                         " 06:30 11:00 H");
    EXPECT_EQ(ls[5], "# 5LEAVE IN ESKY");
    EXPECT_EQ(ls[6], " 0003 " + PadRight("LATER", 25) + "  " + std::string(25, ' ') +
                         std::string(12, ' '));
    EXPECT_EQ(ls[8], "# 1" + Count(2));
    const auto later = sheet("15-06-2024", true);
    ASSERT_EQ(later.size(), 6u);
    // On 15 June the holiday is over, so with only holidays asked for there is no customer line
    // and the count is 0.
    EXPECT_EQ(later[5], "# 1" + Count(0));
}

// The boxes' keys: the suffix box takes capitals only, Enter in the Ref ID box moves on, and F2
// in the Ref ID box pads it as leaving would before the part details are produced.
TEST_F(CustListTest, KeysOfTheBoxes) {
    // Set before the form opens, as the suffix box is checked for being enabled as soon as the
    // form is up.
    s().cfg.Config3.SetRoundSuffixOn("1");
    Table("customer", {Customer("0001", "SHORT ID"), Customer("0002", "LONG ID")});
    // The two ref IDs differ only in the third character, so an unpadded "AB" would not tell
    // clearly which of them is meant.
    Table("creditor",
          {Rec(460, {{2, "0001"}, {355, "AB "}}), Rec(460, {{2, "0002"}, {355, "ABC"}})});
    d.onModal<vezo::CustList>("CustList", [&](vezo::CustList& f) {
        EXPECT_TRUE(f.Check1[15].Enabled());
        // A digit is refused and leaves the box empty, while the small letter typed next is taken
        // as a capital.
        d.type(f.Text3[4], "1");
        EXPECT_EQ(f.Text3[4].Text(), "");
        d.type(f.Text3[4], "b");
        EXPECT_EQ(f.Text3[4].Text(), "B");
        d.focus(f.Text3[3]);
        d.press(vbKeyReturn);
        EXPECT_EQ(f.ActiveControl(), &f.Text3[4]);
        d.click(f.Option7[1]);
        d.check(f.Check1[13]);
        d.type(f.Text3[3], "AB");
        // F2 produces the list while the cursor is still in the box, so leaving the box cannot
        // have padded the text. The key has to do it, and it takes the place of Command1 here.
        d.press(vbKeyF2);
        EXPECT_EQ(f.Text3[3].Text(), "AB ");
        d.click(f.Command3);
    });
    EXPECT_TRUE(s().OpenForm("CustList"));
    const auto ls = Lines();
    // Four heading lines, one customer, the rule and the count: "AB " matches customer 0001 and
    // not the "ABC" of 0002.
    ASSERT_EQ(ls.size(), 7u);
    EXPECT_EQ(ls[3], " Ro Code Name" + std::string(26, ' ') + "Telephone....  RefID  " +
                         std::string(15, ' ') + "Balance..");
    EXPECT_EQ(ls[4].substr(0, 34), "  1 0001 " + PadRight("SHORT ID", 25));
    EXPECT_EQ(ls[4].substr(54, 20), PadRight("AB", 20));
    EXPECT_EQ(ls[6], "# 1" + Count(1));
}

// Customer 0003 has only a second address and 0004 has no detail record. Neither may appear in the
// file of first addresses, and neither may stop it.
TEST_F(CustListTest, EmailImportFile) {
    Table("customer", {Customer("0001", "FIRST"), Customer("0002", "CORNER CAFE, NORTH"),
                       Customer("0003", "NO ADDRESS"), Customer("0004", "NO DETAILS")});
    Table("custdet",
          {Rec(400, {{2, "0001"}, {6, std::string(36, 'a') + "@exa"}, {96, "mple.co.uk"}}),
           Rec(400, {{2, "0002"}, {6, "cafe@example.com"}, {46, "north@example.com"}}),
           Rec(400, {{2, "0003"}, {46, "only2@example.com"}})});
    const std::string csv = dir() + "Email.csv";
    const auto produce = [&](bool address2, const char* from) {
        // The answer is prepared before producing because the message comes up during the click on
        // Command1.
        d.answer(vbOK, "Import file " + csv + " created.");
        Produce([&](vezo::CustList& f) {
            d.click(f.Option7[6]);
            d.check(f.Check2[7]);
            if (address2) d.check(f.Check2[6]);
            // A code range is set only when one is given. Code 9999 belongs to no customer, which
            // gives the empty case.
            if (*from) {
                d.click(f.Option2[2]);
                d.type(f.Text3[0], from);
                d.type(f.Text3[1], from);
            }
        });
        return Get("Email.csv");
    };
    // The name with a comma is put in quotation marks so that it stays one field, and the long
    // address is joined again without a gap.
    EXPECT_EQ(produce(false, ""), "First Name,Last Name,Email Address\r\n0001,FIRST," +
                                      std::string(36, 'a') +
                                      "@example.co.uk\r\n0002,\"CORNER CAFE, NORTH\","
                                      "cafe@example.com\r\n");
    // Customer 0001 has no second address and is left out; its first address is not used instead.
    EXPECT_EQ(produce(true, ""),
              "First Name,Last Name,Email Address\r\n0002,\"CORNER CAFE, NORTH\","
              "north@example.com\r\n0003,NO ADDRESS,only2@example.com\r\n");
    // Nothing matches, but the file is still written anew with its heading line, replacing the
    // rows of the run before.
    EXPECT_EQ(produce(false, "9999"), "First Name,Last Name,Email Address\r\n");
    // The import file takes the place of the report, so none of the three runs may leave a report
    // file.
    EXPECT_FALSE(Exists("report2AB.fil"));

    // Held by another writer: refused, the file as it was.
    os::File other;
    // These two steps must succeed before going on, as without the lock the refusal below would
    // not be tested.
    ASSERT_TRUE(other.open(os::resolve(csv), os::File::Mode::ReadWrite));
    ASSERT_TRUE(other.lock(0, 0, os::File::Lock::Exclusive, false));
    d.answer(vbOK, "Cannot write " + csv + "!");
    Produce([&](vezo::CustList& f) {
        d.click(f.Option7[6]);
        d.check(f.Check2[7]);
    });
    // The run before left only the heading, while a successful run without a range would have
    // written two customers. Finding the heading alone therefore shows that the file was not
    // touched.
    EXPECT_EQ(Get("Email.csv"), "First Name,Last Name,Email Address\r\n");
}

TEST_F(CustListTest, CloseBoxStopsTheWalk) {
    Table("customer",
          {Customer("0001", "ONE"), Customer("0002", "TWO"), Customer("0003", "THREE")});
    d.onModal<vezo::CustList>("CustList", [&](vezo::CustList& f) {
        // The hook runs while the list is being walked, so the close box is pressed in the middle
        // of producing, once one customer has been listed.
        f.Run.OnEvents = [&] {
            if (f.ListedCount == 1) d.close(f);
        };
        d.click(f.Command1);
        // The walk has been stopped and the busy count is back at zero. The form itself is still
        // open, and Command3 closes it afterwards.
        EXPECT_EQ(s().Busy, 0);
        // Cleared before the form goes, so that no later event can press the close box again.
        f.Run.OnEvents = {};
        d.click(f.Command3);
    });
    EXPECT_TRUE(s().OpenForm("CustList"));
    const std::string text = Get("report2AB.fil");
    // Asked while the second customer came up: the walk ends after listing it.
    EXPECT_NE(text.find(" 0002 TWO"), std::string::npos);
    EXPECT_EQ(text.find(" 0003 THREE"), std::string::npos);
    // The count line is written even for a stopped walk and gives the customers listed so far.
    EXPECT_NE(text.find(Count(2)), std::string::npos);
}

TEST_F(CustListTest, MissingDetailTableEndsTheProgram) {
    // The set-up made this table, so the file has to be removed before the form opens.
    std::filesystem::remove(dir() + "custdet.dbf");
    d.answer(vbOK, vezo::kCustDetMissing);
    // The message is answered first and then the program ends by an exception out of OpenForm. The
    // form must not be left counted as active.
    EXPECT_THROW(s().OpenForm("CustList"), shared::ProgramEnd);
    EXPECT_EQ(s().FormActive, 0);
}

}  // namespace
