// The alternate-invoice form through the test driver: record 4 kept byte for byte, the customer
// walk of both writers as a case table, report 89 (two entries a line, credits, adjustments,
// the contra cartage line, the page head again, the footer and age lines), report 101, and the
// date check that leaves the last report as it was.
#include <algorithm>
#include <functional>

#include "pellmar/core/Printing.h"
#include "pellmar/core/tests/Fixture.h"
#include "pellmar/invoices/AltInvoice.h"
#include "pellmar/invoices/AltSelect.h"
#include "pellmar/invoices/Forms.h"
#include "platform/print/Printer.h"
#include "shared/reports/ReportFile.h"
#include "shared/text/TextHelpers.h"

using namespace forms;
using fixture::Rec;

namespace {

namespace cu = shared::schema::customer;
namespace cr = shared::schema::creditor;
using Lines = std::vector<std::string>;
using Codes = std::vector<std::string>;

// A customer: code, day-1 round and drop, invoice period, invoice type, type, balance,
// suspended.
std::string Cust(const std::string& code, const std::string& round = " 1   1",
                 const std::string& period = "1", const std::string& invType = " ",
                 const std::string& type = "1", const std::string& balance = "     10.00",
                 const std::string& suspended = " ") {
    // Each pair is a position, counted from 1, and the text put there. Round and drop share six
    // characters, two and four: " 1   3" is round 1, drop 3. Positions 98 and 123 stay blank, so a
    // statement shows two empty address lines. The PO BOX text differs from the street, so a
    // report that took the wrong address would show it.
    return Rec(cu::kWidth, {{2, code},
                            {6, "CUSTOMER " + code},
                            {31, round},
                            {73, "1 MAIN ST"},
                            {148, "PO BOX " + code},
                            {273, invType},
                            {274, period},
                            {352, suspended},
                            {360, type},
                            {363, balance}});
}

// Empty lines are kept, so line numbers and counts hold. Text after the last line end is dropped:
// "A\r\nB" gives just "A".
Lines SplitLines(const std::string& text) {
    Lines out;
    std::size_t p = 0;
    for (std::size_t e; (e = text.find("\r\n", p)) != std::string::npos; p = e + 2)
        out.push_back(text.substr(p, e - p));
    return out;
}

// The form over a small set of files, for user AB and the week ending 12-09-2024. Play opens and
// closes the form; Walk and Produce are built on it, one collecting the customers taken, the other
// returning a written report as lines.
class AltInvoiceTest : public fixture::Folder {
  protected:
    void SetUp() override {
        fixture::Folder::SetUp();
        s().UserName = "AB";
        s().UserLevel = 1;
        s().Today = "20240913";
        for (int d = 1; d <= 7; ++d)
            s().DayName[static_cast<std::size_t>(d)] = "D" + std::to_string(d);
        cfg.Config1.SetPrintNoBalance("0");
        cfg.Config1.SetFirmName("HILL DAIRY");
        cfg.Config1.SetFirmAddress1("5 RIVER RD");
        cfg.Config1.SetFirmAddress2("LAKESIDE");
        cfg.Config1.SetFirmPhone("5555 1234");
        cfg.Config2.SetFirmAbn("12 345 678 901");
        cfg.Config2.SetGstMode("1");
        cfg.Config2.SetAgeAtInvoiceDate("1");
        cfg.Config2.SetNewInvoiceFormat("1");
        StandardFolder();
        // Copies the settings as they stand here. A later change to cfg would not reach the
        // program's state, so tests that need another setting change s().cfg itself.
        s().cfg = cfg;
        s().core.WeekRec.WeekEndDate = "20240912";
        // The rows are in code order while the drops are not: 0002 is drop 1 and 0001 is drop 3. A
        // walk that went by code would therefore give a different list and fail.
        Table(
            "customer",
            {Cust("0001", " 1   3"), Cust("0002", " 1   1"), Cust("0003", " 2   1"),
             Cust("0004", " 1   2", "8"), Cust("0005", " 1   4", "1", " ", "1", "      0.00"),
             Cust("0006", " 1   5", "1", " ", "1", "     10.00", "1"), Cust("0007", " 1   6", "2"),
             Cust("0008", " 1   7", "1", "N"), Cust("0009", " 1   8", "3", "S", "3")});
        // Of the two, 0001 alone carries a Ref ID, "AB1", which the Ref ID cases of the walk
        // depend on.
        Table("creditor", {Rec(cr::kWidth, {{2, "0001"}, {355, "AB1"}, {458, "2"}}),
                           Rec(cr::kWidth, {{2, "0002"}, {458, "2"}})});
        for (const char* t : {"product", "prdprice", "invprod", "cpayment", "credit", "adjust",
                              "comments", "cmessage"})
            Table(t);
        Put("ctype.txt", shared::PadRight("SHOP", 20) + shared::PadRight("CAFE", 20) +
                             shared::PadRight("SCHOOL", 20));
    }
    // Opens the form, lets set() choose, then closes it.
    void Play(const std::function<void(pellmar::AltInvoice&)>& set) {
        // Set up before Show, because a modal Show returns only once the form has closed; the
        // test's steps run inside this handler.
        d.onModal<pellmar::AltInvoice>("AltInvoice", [&](pellmar::AltInvoice& f) {
            set(f);
            // set() may have closed the form already, and a closed form has no button to click.
            if (f.Loaded()) d.click(f.Command3);
        });
        pellmar::AltInvoice form(s());
        form.Show(vbModal);
        // An answer still waiting means that a message the test counted on never appeared, so this
        // also proves that the queued message boxes were shown.
        EXPECT_EQ(rt_.pendingAnswers(), 0u);
    }
    // The customers the walk takes with the form's choices.
    Codes Walk(pellmar::AltSelection sel) {
        Codes codes;
        // The form is open during the walk, but the choices come from sel and not from its boxes.
        // The codes are kept in the order taken, so comparing them checks the print order as well.
        Play([&](pellmar::AltInvoice&) {
            pellmar::WalkAltCustomers(s(), sel, [&codes](const std::string& rec) {
                codes.push_back(shared::FieldAt(rec, 2, 4));
            });
        });
        return codes;
    }
    // Fills in a valid period and ticks Check1[3] before set(), so a test can overwrite these, as
    // the one that clears the second date does. The argument no just picks the file to read: for
    // report 101, set() has to tick Check1[10] itself.
    Lines Produce(const std::function<void(pellmar::AltInvoice&)>& set, int no = 89) {
        Play([&](pellmar::AltInvoice& f) {
            f.Text1[5].setText("06-09-2024");
            f.Text1[6].setText("12-09-2024");
            f.Check1[3].setValue(vbChecked);
            set(f);
            d.click(f.Command1);
        });
        // The user name is part of the file name: report 89 of user AB is report89AB.fil.
        return SplitLines(Get("report" + std::to_string(no) + "AB.fil"));
    }
};

TEST_F(AltInvoiceTest, Record4KeptByteForByteAndBlankGivesEmptyBoxes) {
    // A record never written: zero bytes, read as blanks.
    Put("config2.dat", std::string(4 * 128, '\0'));
    Play([](pellmar::AltInvoice& f) {
        EXPECT_EQ(f.Text1[7].Text(), "");
        EXPECT_EQ(f.Text2.Text(), "");
        EXPECT_EQ(f.Text1[1].Text(), "");
        EXPECT_EQ(f.Check1[0].Value(), vbUnchecked);
        EXPECT_EQ(f.Combo2.Text(), "D1");
    });
    // The fields take 99 characters and are padded to the record's 128. The nine digits
    // "120100112" are Check1[0] to Check1[8]: those at 1 and 8 are 2, so both boxes open grayed.
    // Check1[9] has no digit here.
    std::string rec =
        " 2"
        "0001" +
        shared::PadRight("CUSTOMER 0001", 25) + "0009" + shared::PadRight("CUSTOMER 0009", 25) +
        "06-09-2024" + "12-09-2024" + "AB1" + "120100112" + "30" + "100  ";
    rec = shared::PadRight(rec, 128);
    // Records are 128 bytes long, so three blank ones put this one fourth, at offset 384.
    Put("config2.dat", std::string(3 * 128, ' ') + rec);
    Play([](pellmar::AltInvoice& f) {
        EXPECT_EQ(f.Text1[0].Text(), " 2");
        EXPECT_EQ(f.Text1[4].Text(), "CUSTOMER 0009");
        EXPECT_EQ(f.Text1[7].Text(), "AB1");
        EXPECT_EQ(f.Text1[8].Text(), "100");
        EXPECT_EQ(f.Text2.Text(), "30");
        EXPECT_EQ(f.Check1[1].Value(), vbGrayed);
        EXPECT_EQ(f.Check1[8].Value(), vbGrayed);
        // The boxes that are not kept open clear.
        f.Check1[9].setValue(vbChecked);
    });
    // Compared after the form has closed, padding included: the trailing blanks of "100  " have to
    // survive although the box showed "100", and the tick in Check1[9] must leave no trace.
    EXPECT_EQ(Get("config2.dat").substr(3 * 128), rec);
    Play([](pellmar::AltInvoice& f) { EXPECT_EQ(f.Check1[9].Value(), vbUnchecked); });
}

TEST_F(AltInvoiceTest, CodeAndNameLookUps) {
    Play([&](pellmar::AltInvoice& f) {
        d.type(f.Text1[1], "0");
        d.press(vbKeyTab);
        // A single "0" is padded to four digits like any code, and "0000" stands for all customers
        // instead of being looked up.
        EXPECT_EQ(f.Text1[1].Text(), "0000");
        EXPECT_EQ(f.Text1[2].Text(), "All customers");
        f.Text1[3].SetFocus();
        d.type(f.Text1[3], "7");
        d.press(vbKeyTab);
        EXPECT_EQ(f.Text1[3].Text(), "0007");
        // The name comes from the customer record at its full 25 characters, trailing blanks
        // included, unlike the "All customers" text above.
        EXPECT_EQ(f.Text1[4].Text(), shared::PadRight("CUSTOMER 0007", 25));
        // A name matching one customer fills both boxes and moves on.
        f.Text1[4].SetFocus();
        d.type(f.Text1[4], "CUSTOMER 0009");
        // No Tab is pressed here: typing the name is enough to fill the code and move the focus.
        EXPECT_EQ(f.Text1[3].Text(), "0009");
        EXPECT_EQ(f.ActiveControl(), &f.Text1[5]);
    });
}

TEST_F(AltInvoiceTest, CustomerWalkOfBothWriters) {
    using W = pellmar::AltSelection::Writer;
    // Starts from a selection that takes all periods and all codes, so each case states only what
    // it changes.
    const auto sel = [](W w, const std::function<void(pellmar::AltSelection&)>& set) {
        pellmar::AltSelection s;
        s.For = w;
        s.AllPeriods = true;
        s.FortnightAllDays = true;
        s.From = "0000";
        set(s);
        return s;
    };
    const auto none = [](pellmar::AltSelection&) {};
    const struct {
        const char* what;
        pellmar::AltSelection sel;
        // In the order of the walk, not of the codes.
        Codes expected;
    } cases[] = {
        // Drop order of day 1: 0002, 0004 (contract), 0001, 0005 (no balance), 0006 (suspended),
        // 0007, 0008 ("N"), 0009; then 0003 of round 2.
        {"all, invoices", sel(W::Invoices, none), {"0002", "0001", "0007", "0009", "0003"}},
        {"all, envelopes", sel(W::Envelopes, none), {"0002", "0001", "0007", "0009", "0003"}},
        {"contract and balance, invoices",
         sel(W::Invoices, [](auto& s) { s.Contract = true; }),
         {"0002", "0004", "0001", "0005", "0007", "0009", "0003"}},
        {"contract and balance, envelopes",
         sel(W::Envelopes, [](auto& s) { s.Contract = true; }),
         {"0002", "0001", "0007", "0009", "0003"}},
        {"suspended",
         sel(W::Invoices, [](auto& s) { s.Suspended = true; }),
         {"0002", "0001", "0006", "0007", "0009", "0003"}},
        {"range in print order stops at the last",
         sel(W::Invoices,
             [](auto& s) {
                 // The range follows the drops, not the codes. 0002 and 0004 come before 0001 and
                 // are passed over, 0005 and 0006 fall out for balance and suspension, and the
                 // walk ends at 0007, before 0008, 0009 and 0003.
                 s.From = "0001";
                 s.To = "0007";
             }),
         {"0001", "0007"}},
        {"last before first",
         sel(W::Invoices,
             [](auto& s) {
                 // 0001 is drop 3 and 0007 drop 6, so the last comes before the first. Nothing is
                 // taken then, not even 0007 itself.
                 s.From = "0007";
                 s.To = "0001";
             }),
         {}},
        {"first not on file",
         sel(W::Invoices,
             [](auto& s) {
                 // A first code that is not on file never starts the range, although the last one,
                 // 0003, exists.
                 s.From = "0010";
                 s.To = "0003";
             }),
         {}},
        {"single contract customer, invoices",
         sel(W::Invoices,
             [](auto& s) {
                 // Naming one customer in both boxes takes a contract customer that the full walk
                 // leaves out while Contract is off.
                 s.From = "0004";
                 s.To = "0004";
             }),
         {"0004"}},
        {"single contract customer, envelopes",
         sel(W::Envelopes,
             [](auto& s) {
                 // The same choice for envelopes gives nothing: naming the customer does not lift
                 // the contract rule for this writer.
                 s.From = "0004";
                 s.To = "0004";
             }),
         {}},
        {"single customer without balance, suspended or N",
         sel(W::Envelopes,
             [](auto& s) {
                 // 0008 has invoice type "N" and is missing from the full walks, yet it is taken
                 // when named alone.
                 s.From = "0008";
                 s.To = "0008";
             }),
         {"0008"}},
        {"round 2", sel(W::Invoices, [](auto& s) { s.Round = " 2"; }), {"0003"}},
        {"type 3",
         sel(W::Invoices,
             [](auto& s) {
                 s.TypesFilter = true;
                 s.Types[3] = true;
             }),
         {"0009"}},
        {"weekly only, S excluded",
         sel(W::Invoices,
             [](auto& s) {
                 // Leaves the customers of period "1" that pass the other checks. 0007 is on
                 // period 2, and 0009, on period 3 with invoice type S, is dropped although the
                 // next case takes it.
                 s.AllPeriods = false;
                 s.FortnightAllDays = false;
                 s.Weekly = true;
             }),
         {"0002", "0001", "0003"}},
        {"no period box: period 3 still taken",
         sel(W::Invoices, [](auto& s) { s.AllPeriods = false; }),
         {"0009"}},
        {"Ref ID", sel(W::Invoices, [](auto& s) { s.RefId = "AB1"; }), {"0001"}},
        {"Ref ID of another", sel(W::Invoices, [](auto& s) { s.RefId = "AB2"; }), {}},
    };
    for (const auto& c : cases) EXPECT_EQ(Walk(c.sel), c.expected) << c.what;
    // With locations on the Ref ID compares two characters.
    s().cfg.Config3.SetLocationsOn("1");
    // "AB2" now finds 0001, whose Ref ID is "AB1", because "AB" is all that is compared; the last
    // case of the table gave nothing for it. The switch stays on, so this has to come after the
    // table.
    EXPECT_EQ(Walk(sel(W::Invoices, [](auto& s) { s.RefId = "AB2"; })), Codes{"0001"});
}

}  // namespace

namespace {

namespace ip = shared::schema::invprod;

// Adds what a produced report needs: one product with its prices, two weeks of sales, a credit and
// adjustments for 0002, and 0007 as a contra account with an adjustment of its own.
class AltInvoiceRun : public AltInvoiceTest {
  protected:
    void SetUp() override {
        AltInvoiceTest::SetUp();
        s().ContraCodes[1] = "0007";
        // The backquote and tilde in the name would act as print codes in a report line; the
        // listing has to show plain "MILK 1L".
        Table("product", {Rec(85, {{2, "0101"}, {10, "MILK `1L~"}})});
        // Prices of 1.00 and 2.00 differ so that a wrong choice shows: the amounts expected below
        // are all worked out at 2.00.
        Table("prdprice", {Rec(100, {{2, "0101"},
                                     {6, "20240101"},
                                     {14, " 0.00"},
                                     {19, "    1.00"},
                                     {27, "    2.00"}})});
        const auto sale = [](const std::string& week, int day, const std::string& qty) {
            std::string r =
                Rec(ip::kWidth,
                    {{2, "0002"}, {6, week}, {14, "0101"}, {43, "1"}, {44, "1"}, {47, " 1"}});
            // Each day has a 3-character quantity starting at 18, so day 1 is at 18 and day 7 at
            // 18 + 3 * 6 = 36.
            shared::PutField(r, 18 + 3 * (day - 1), 3, qty);
            return r;
        };
        // Quantities 2, 1 and 3 on days 1, 3 and 5 (positions 18, 24 and 30) of the week from
        // 06-09, that is on 06-09, 08-09 and 10-09. The other row's 5 falls on 05-09, the day just
        // before the period.
        std::string week = sale("20240906", 1, "  2");
        shared::PutField(week, 24, 3, "  1");
        shared::PutField(week, 30, 3, "  3");
        Table("invprod", {sale("20240830", 7, "  5"), week});
        // The two dates differ on purpose for the test: the credit line shows 10-09, the one at
        // position 6, and not 09-09 from position 27.
        Table("credit", {Rec(60, {{2, "0002"},
                                  {6, "20240910"},
                                  {14, "0101"},
                                  {18, "  1"},
                                  {25, "1"},
                                  {26, "1"},
                                  {27, "20240909"}})});
        // The "I" row of 5.50 holds 0.50 of tax, which gives it its star and the G.S.T. line its
        // amount. The "O" row of 100.00 prints as 0.00 on report 89 and stays out of its total,
        // while report 101 counts it.
        Table(
            "adjust",
            {Rec(56, {{2, "0002"},
                      {6, "20240911"},
                      {14, "    5.50"},
                      {22, "OVERCHARGE"},
                      {41, "I"},
                      {49, "    0.50"}}),
             Rec(56, {{2, "0002"}, {6, "20240912"}, {14, "  100.00"}, {22, "OPENING"}, {41, "O"}}),
             Rec(56, {{2, "0007"}, {6, "20240912"}, {14, "    1.00"}, {22, "FEE"}, {41, "I"}})});
    }
};

TEST_F(AltInvoiceRun, Report89TwoEntriesALineCreditsAdjustmentsFooterAndPageHeads) {
    // Buckets: the current week and the one before hold amounts.
    {
        // Replaces the customer file with 0002 alone. The two amounts, 20.00 and 5.50, make up the
        // 25.50 that the report ends on.
        std::string c = Cust("0002", " 1   1");
        shared::PutField(c, 373, 8, "   20.00");
        shared::PutField(c, 381, 8, "    5.50");
        Table("customer", {c});
    }
    const Lines r = Produce([](pellmar::AltInvoice& f) {
        f.Text1[1].setText("0002");
        f.Text1[3].setText("0002");
        f.Check1[0].setValue(vbChecked);
        f.Check1[1].setValue(vbChecked);
        f.Check1[2].setValue(vbChecked);
        f.Check1[8].setValue(vbChecked);
        f.Text2.setText("10");
    });
    const std::string head = " Date  Product" + std::string(18, ' ') + "    Price  Qty   Amount  ";
    ASSERT_GE(r.size(), 4u);
    EXPECT_EQ(r[0], " 8119  2 5  825 34 8 44 3 48 8 56 1 59 5 6525 91 8101 3105 8113 1");
    EXPECT_EQ(r[3], head + head);
    // Gives r.size() when the text is absent, so the size checks that follow stop the test before
    // a range past the end is read.
    const auto at = [&r](const std::string& text) {
        return std::find(r.begin(), r.end(), text) - r.begin();
    };
    const auto body = at("`b  8    1`" + std::string(250, '-')) + 1;
    // The sale of the week before the period is not listed; the description loses its codes.
    const Lines expected = {
        " 06-09 MILK 1L                     2.0000    2     4.00  "
        " 08-09 MILK 1L                     2.0000    1     2.00  ",
        " 10-09 MILK 1L                     2.0000    3     6.00  ",
        "`bi10 1000`Credits",
        " 10-09 MILK 1L                     2.0000    1     2.00  ",
        "`bi10 1000`Adjustments",
        " 11-09 OVERCHARGE                                  5.50* "
        " 12-09 OPENING                                     0.00  ",
        "",
        "",
        "`b 10 1000`Sales & Adjustments Sub Total`b 10 6000`    15.50",
        "",
        "` i10 1000` (*) Supply Includes G.S.T.",
    };
    ASSERT_GE(r.size(), static_cast<std::size_t>(body) + expected.size());
    // Sales of 4.00, 2.00 and 6.00 less the credit of 2.00 are 10.00, and the adjustment of 5.50
    // makes the sub total 15.50. Entries fill a line from left to right, so the third sale stands
    // alone on its line.
    EXPECT_EQ(Lines(r.begin() + body, r.begin() + body + static_cast<long>(expected.size())),
              expected);
    // Ten body lines a page: the footer's nine lines and the remittance advice start new pages.
    EXPECT_EQ(
        std::count_if(r.begin(), r.end(),
                      [](const std::string& l) { return l.rfind("`  1010000`Page", 0) == 0; }),
        3);
    const Lines footer = {
        "`  10 1000`Opening Balance 06-09-2024`  10 6000`    10.00",
        "`  10 1000`Invoice Total`  10 6000`    15.50",
        "`  10 1000`Payments`  10 6000`     0.00",
        "`  10 1000`Invoice Total includes G.S.T. of `  10 6000`     0.50",
        "`b 11 1000`Balance at 12-09-2024`b 11 6000`    25.50",
    };
    const auto f0 = at(footer[0]);
    ASSERT_LT(f0 + 5, static_cast<long>(r.size()));
    // Opening balance 10.00 plus invoice total 15.50 less payments 0.00 gives 25.50.
    EXPECT_EQ(Lines(r.begin() + f0, r.begin() + f0 + 5), footer);
    EXPECT_EQ(r[static_cast<std::size_t>(f0 + 5)], "`   8  150`E.& O.E.    Terms: Nett 14 Days");
    const Lines tail = {
        "`  12 1000`REMIT TO : HILL DAIRY",
        "`  10 2500`5 RIVER RD; " + shared::PadRight("LAKESIDE", 36),
        "`b 10 1000`ACCOUNT  0002 " + shared::PadRight("CUSTOMER 0002", 25),
        "`   9 1000`>> Current   7 Days  ",
        "`   9 1000`      20.00     5.50",
        "`  12 1000`BALANCE OWING  12-09-2024    $     25.50`  12 7000`Amount Remitted "
        "$.......................",
        "NeNewPage",
    };
    ASSERT_GE(r.size(), tail.size());
    // Compared from the end of the file, so it also proves that nothing follows the closing
    // "NeNewPage".
    EXPECT_EQ(Lines(r.end() - static_cast<long>(tail.size()), r.end()), tail);
}

TEST_F(AltInvoiceRun, ContraAccountGetsItsCartageLineAndAdjustments) {
    const Lines r = Produce([](pellmar::AltInvoice& f) {
        f.Text1[1].setText("0007");
        f.Text1[3].setText("0007");
    });
    const auto it = std::find(r.begin(), r.end(), "`b  8    1`" + std::string(250, '-'));
    ASSERT_LT(it + 3, r.end());
    // 0007 has no sales in the files, yet as a contra account it still gets the cartage line, at
    // 0.00, ahead of its adjustments.
    EXPECT_EQ(*(it + 1), "       Cartage for Period" + std::string(22, ' ') + "    0.00*");
    EXPECT_EQ(*(it + 2), "`bi10 1000`Adjustments");
    // The description is 19 characters wide, so 19 - 3 blanks fill it up after "FEE". This
    // adjustment holds no tax, hence no star after the amount.
    EXPECT_EQ(*(it + 3), " 12-09 FEE" + std::string(19 - 3 + 20, ' ') + "     1.00  ");
}

TEST_F(AltInvoiceRun, NeedDateLeavesTheLastReportAsItWas) {
    Put("report89AB.fil", "EARLIER\r\n");
    // Queued before the button is clicked, because the message box waits for its answer inside
    // that click.
    d.answer(vbOK, "Need Date!");
    Produce([](pellmar::AltInvoice& f) { f.Text1[6].setText(""); });
    EXPECT_EQ(Get("report89AB.fil"), "EARLIER\r\n");
    // A refused run has to leave Busy at 0.
    EXPECT_EQ(s().Busy, 0);
}

// Another writer of report 89 for the same user: nothing written, the run refused.
TEST_F(AltInvoiceRun, ReportInUseRefusesTheRun) {
    // A second program state with the same folder and user name, so that both writers mean the
    // same report89AB.fil.
    pellmar::State other(clock_, rt_);
    other.core.DataDir = dir();
    other.UserName = "AB";
    shared::ReportEnv env = other.MakeReportEnv();
    ASSERT_EQ(shared::OpenReportFile(env, 89), 0);
    other.core.Files.print(1, "HELD");
    d.answer(vbOK, "Another User is running this report!");
    Produce([](pellmar::AltInvoice&) {});
    EXPECT_EQ(s().Busy, 0);
    // Closed before the file is read back, so that the held line is sure to have been written out.
    other.core.Files.close(1);
    EXPECT_EQ(Get("report89AB.fil"), "HELD\r\n");
}

TEST_F(AltInvoiceRun, Report101FourHeaderLinesAnd25LinesAStatement) {
    s().cfg.Config2.SetInvHeadShow("000001000000");
    const Lines r = Produce(
        [](pellmar::AltInvoice& f) {
            f.Check1[10].setValue(vbChecked);
            f.Check1[11].setValue(vbChecked);  // contract customers still get none
            // First 0002 and last 0001 is a valid range, because it follows the drops of the day
            // chosen in Combo2 and not the codes.
            f.Text1[1].setText("0002");
            f.Text1[3].setText("0001");
            f.Combo2.setListIndex(0);
        },
        101);
    // 0002 comes before 0001 in the drop order: 0002, 0004 (contract), 0001.
    ASSERT_EQ(r.size(), 4u + 2 * 25u);
    EXPECT_EQ(Lines(r.begin(), r.begin() + 4),
              (Lines{"10 90 1040 6024", "10 70 2115 4110", "", ""}));
    EXPECT_EQ(r[4 + 25 + 12], "# 10Reference: 0001  Period 06-09-2024 to 12-09-2024");
    const Lines first(r.begin() + 4, r.begin() + 29);
    const auto firm = [](const std::string& t) { return shared::PadRight("          " + t, 59); };
    const Lines expected = {
        "",
        "^b# 40Statement",
        "^b" + firm("HILL DAIRY") + "Date 12-09-2024",
        firm("ABN 12 345 678 901") + "Telephone 5555 1234     ",
        firm("5 RIVER RD"),
        firm("LAKESIDE"),
        "",
        "^b# 10TO:",
        "# 10" + shared::PadRight("CUSTOMER 0002", 25),
        "# 10" + shared::PadRight("1 MAIN ST", 25),
        "# 10" + std::string(25, ' '),
        "# 10" + std::string(25, ' '),
        "# 10Reference: 0002  Period 06-09-2024 to 12-09-2024",
        "@",
        std::string(20, ' ') + "Brought forward          10.00",
        std::string(20, ' ') + "Payments                  0.00",
        std::string(20, ' ') + "Nett Sales               10.00",
        std::string(20, ' ') + "Adjustments             105.50",
        std::string(20, ' ') + "Balance Owing           125.50",
        "",
        "#  3 ",
        "  ",
        "  ",
        "  ",
        "~NewPage",
    };
    // Six sold less one credited at 2.00 is 10.00 nett. Adjustments are 5.50 + 100.00, and the
    // balance is 10.00 + 10.00 + 105.50 - 0.00 = 125.50.
    EXPECT_EQ(first, expected);
}

// "Pri&nter": report 89 with the "TO :" line moved down by the height box through ProdRec (no
// new run needed), report 101 through the statement-envelope engine.
TEST_F(AltInvoiceRun, PrintsBothReportsThroughTheDialog) {
    pellmar::RegisterInvoicesForms(s());
    auto printer = std::make_unique<print::RecordingPrinter>("Test printer", 11000, 16000);
    // Taken before the pointer is moved into the printer list, since printer is empty afterwards.
    auto& p = *printer;
    s().cfg.ReportPrinterPos = s().Printers.Add(std::move(printer));
    // Looks at the job that ended last, so each call measures the print just made and not an
    // earlier one. A missing "TO :" line gives -1, which the check on ys[0] catches.
    const auto toLine = [&p] {
        for (const auto& op : p.Ops())
            if (op.kind == print::Op::Kind::Text && op.job == p.JobsEnded() &&
                op.text.rfind("TO :", 0) == 0)
                return op.y;
        return -1.0;
    };
    std::vector<double> ys;
    int statements = 0;
    Play([&](pellmar::AltInvoice& f) {
        f.Text1[5].setText("06-09-2024");
        f.Text1[6].setText("12-09-2024");
        f.Check1[3].setValue(vbChecked);
        f.Text1[1].setText("0002");
        f.Text1[3].setText("0002");
        d.click(f.Command1);
        d.click(f.Option2[1]);
        for (const char* height : {"0", "300"}) {
            f.Text1[8].setText(height);
            // The handler is set up again for each print, ahead of the click on Command2 that
            // opens the dialog.
            d.onModal<pellmar::Printing>("Printing",
                                         [&](pellmar::Printing& pr) { d.click(pr.Command1); });
            d.click(f.Command2);
            ys.push_back(toLine());
        }
        f.Check1[10].setValue(vbChecked);
        f.Text1[8].setText("100");
        d.click(f.Command1);
        d.onModal<pellmar::Printing>("Printing",
                                     [&](pellmar::Printing& pr) { d.click(pr.Command1); });
        d.click(f.Command2);
        // Goes over the operations of all three jobs; the heading appears once because the range
        // is still 0002 alone.
        for (const auto& op : p.Ops())
            if (op.kind == print::Op::Kind::Text && shared::Trim(op.text) == "Statement")
                ++statements;
    });
    ASSERT_EQ(ys.size(), 2u);
    EXPECT_GT(ys[0], 0);
    // The heights differ by 300 and so must the positions; half a unit is left for rounding.
    EXPECT_NEAR(ys[1] - ys[0], 300, 0.5);
    EXPECT_EQ(p.JobsEnded(), 3);
    EXPECT_EQ(statements, 1);
}

// F2 takes the box being left as leaving it would, then produces the report; Esc closes.
TEST_F(AltInvoiceRun, F2ProducesWithTheBoxTakenAndEscCloses) {
    bool closed = false;
    // Does not go through Play, because here Esc has to close the form and not the handler's click
    // on Command3.
    d.onModal<pellmar::AltInvoice>("AltInvoice", [&](pellmar::AltInvoice& f) {
        f.Check1[3].setValue(vbChecked);
        d.type(f.Text1[5], "6-9-24");
        d.type(f.Text1[6], "12-9-24");
        // Pressed with the focus still in the second date box and no Tab, so "12-9-24" has to be
        // taken and written out in full by F2 itself.
        d.press(vbKeyF2);
        EXPECT_EQ(f.Text1[6].Text(), "12-09-2024");
        d.press(vbKeyEscape);
        closed = !f.Loaded();
    });
    {
        pellmar::AltInvoice form(s());
        form.Show(vbModal);
    }
    EXPECT_TRUE(closed);
    const Lines r = SplitLines(Get("report89AB.fil"));
    // "NeNewPage" is the last line of a finished report 89, so finding it shows that the run got
    // to the end of an invoice.
    EXPECT_NE(std::find(r.begin(), r.end(), "NeNewPage"), r.end());
    EXPECT_EQ(s().FormActive, 0);
}

}  // namespace
