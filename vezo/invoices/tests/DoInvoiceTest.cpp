// The documents of a customer through recorded bodies: which periods and bodies by period kind
// and layout, head-office summaries at levels 1 and 2 (weekly, monthly, graphic), the contra
// account's documents, and the page breaks of NPage in each style.
#include <gtest/gtest.h>

#include <algorithm>

#include "platform/print/Recording.h"
#include "shared/records/FixedFiles.h"
#include "shared/records/RateFiles.h"
#include "shared/reports/ReportEngines.h"
#include "vezo/core/State.h"
#include "vezo/invoices/DoInvoice.h"
#include "vezo/invoices/InvFooter.h"
#include "vezo/invoices/NPage.h"
#include "vezo/invoices/tests/InvFixture.h"

namespace {

using invfix::Cust;
using shared::FormatMoney;
using shared::PadRight;
using Lines = std::vector<std::string>;
namespace ct = shared::schema::customer;

std::string B(int n) {
    return std::string(static_cast<std::size_t>(n), ' ');
}
const std::string kRemitted = "Amount Remitted $...............";

// Invoice() runs one customer through DoInvoice with the bodies replaced by recorders, so a test
// checks two things: calls, which holds the name, customer, period and page of each body called,
// and the lines that DoInvoice itself put into report 1.
class DoInvoiceTest : public invfix::InvFolder {
  protected:
    // Runs DoInvoice for the customer over the period and returns report 1.
    Lines Invoice(const std::string& code, const std::string& from, const std::string& to) {
        Load(code);
        s().PeriodFrom = from;
        s().PeriodTo = to;
        vezo::DoInvoice(s(), run);
        // DoInvoice moves the period and the customer record while it works through fortnights,
        // weeks or branches, and must put them back. The fortnightly case shows it: the body is
        // called from 20240830, but PeriodFrom must read 20240906 again afterwards.
        EXPECT_EQ(s().PeriodFrom, from);
        EXPECT_EQ(s().PeriodTo, to);
        EXPECT_EQ(shared::FieldAt(s().CustRec, ct::CODE), code);
        return Report();
    }
    // Counts page headers. Both marks are needed, the "~10" at the start and "PAGE " further on,
    // so that another line in the same type is not taken for a header.
    static long Pages(const Lines& lines) {
        return std::count_if(lines.begin(), lines.end(), [](const std::string& l) {
            return l.rfind("~10", 0) == 0 && l.find("PAGE ") != std::string::npos;
        });
    }
    // A head office 0050 with branches 0051 and 0052: closing balances at 5 September, a
    // payment and adjustments in the week of 6 September.
    void HeadOffice() {
        // A record is a blank, the customer code, the date and the amount in eight places. The
        // balances are 10 for the head office, 100 for Branch A and 50 for Branch B. With the 30
        // paid by A and the adjustment of 5 for B, the branches close at 70 and 55, the 125 that
        // the summaries below expect.
        Table("weekend",
              {" 005020240905   10.00", " 005120240905  100.00", " 005220240905   50.00"});
        Table(
            "cpayment",
            {fixture::Rec(36, {{2, "0051"}, {6, "20240910"}, {14, "   30.00"}, {23, "      1"}})});
        Table(
            "adjust",
            {fixture::Rec(56, {{2, "0050"}, {6, "20240910"}, {14, "    2.00"}, {42, "      1"}}),
             fixture::Rec(56, {{2, "0052"}, {6, "20240910"}, {14, "    5.00"}, {42, "      2"}})});
        // The head office names itself in HEADOFFICE and the branches name it too. 0042 names
        // none, so it must not turn up in a summary or in calls.
        Open({Cust("0042", "Other"), Cust("0050", "Head Office", {{ct::HEADOFFICE, "0050"}}),
              Cust("0051", "Branch A", {{ct::HEADOFFICE, "0050"}}),
              Cust("0052", "Branch B", {{ct::HEADOFFICE, "0050"}})});
    }
    // The lines from the first branch line on.
    static Lines Summary(const Lines& all) {
        // Without a Branch A line the search gives the end and the result is empty, so the
        // callers' size checks and comparisons fail instead of reading past the report.
        auto it = std::find_if(all.begin(), all.end(), [](const std::string& l) {
            return l.rfind("    Branch A", 0) == 0;
        });
        return Lines(it, all.end());
    }
};

// Each row gives the period kind, invoice type and layout, and the body calls they must lead to,
// in order. Kind 1 writes one week and kind 2 a fortnight that starts at the second stored period.
// Kind 4 writes one document for each filled week, newest first, and kind -1 takes the period as
// given. Kind 3 must write nothing.
TEST_F(DoInvoiceTest, DocumentsByPeriodKindAndLayout) {
    struct Case {
        const char* name;
        const char* invType;
        int kind;
        vezo::InvoiceLayout layout;
        // Rows that name fewer than five weeks leave the rest as null pointers, while "" is a
        // period that was emptied. The loop below turns both into an empty string.
        std::array<const char*, 5> weeks;
        const char* from;
        const char* to;
        Lines calls;
    };
    using L = vezo::InvoiceLayout;
    // In the monthly rows the end of each week is worked out from its start, six days on: 20240823
    // gives 20240829. The row with four filled weeks gives four documents, because the empty fifth
    // is passed over.
    const std::vector<Case> cases = {
        {"weekly",
         "W",
         1,
         L::StandardPage,
         {"20240906", "20240830"},
         "20240906",
         "20240912",
         {"InvoiceWk 0042 20240906-20240912 p1"}},
        {"weekly, selected days",
         "W",
         1,
         L::SelectedDays,
         {"20240906", "20240830"},
         "20240906",
         "20240912",
         {"InvoiceWk 0042 20240906-20240912 p1"}},
        {"fortnightly",
         "W",
         2,
         L::StandardPage,
         {"20240906", "20240830"},
         "20240906",
         "20240912",
         {"InvoiceP 0042 20240830-20240912 p1"}},
        {"fortnightly fixed format",
         "F",
         2,
         L::StandardPage,
         {"20240906", "20240830"},
         "20240906",
         "20240912",
         {"InvoiceP3 0042 20240830-20240912 p1"}},
        {"fortnightly fixed format, selected days",
         "F",
         2,
         L::SelectedDays,
         {"20240906", "20240830"},
         "20240906",
         "20240912",
         {"InvoiceP2 0042 20240830-20240912 p1"}},
        // From a month's first week: the week before is always written, older ones were emptied.
        {"monthly by weeks, first week",
         "W",
         4,
         L::StandardPage,
         {"20240830", "20240823", "", "", ""},
         "20240830",
         "20240905",
         {"InvoiceWk 0042 20240830-20240905 p1", "InvoiceWk 0042 20240823-20240829 p1"}},
        {"monthly by weeks",
         "W",
         4,
         L::Retail3,
         {"20240920", "20240913", "20240906", "20240830", ""},
         "20240920",
         "20240926",
         {"InvoiceWk 0042 20240920-20240926 p1", "InvoiceWk 0042 20240913-20240919 p1",
          "InvoiceWk 0042 20240906-20240912 p1", "InvoiceWk 0042 20240830-20240905 p1"}},
        {"month, daily basis",
         "W",
         -1,
         L::StandardPage,
         {"20240906", "20240830"},
         "20240901",
         "20240930",
         {"InvoiceP 0042 20240901-20240930 p1"}},
        {"no such kind",
         "W",
         3,
         L::StandardPage,
         {"20240906", "20240830"},
         "20240906",
         "20240912",
         {}},
    };
    for (const Case& c : cases) {
        calls.clear();
        run.PeriodKind = c.kind;
        run.Opt.Layout = c.layout;
        // The selected days are set for each row, also where the layout does not use them, so a
        // different body can only come from the layout or the invoice type.
        run.Opt.SelectedDays = {1, 2, 3};
        // InvPeriods is filled from index 1: weeks[0] is the current week, InvPeriods[1], and
        // weeks[1] is InvPeriods[2], where a fortnight starts.
        for (std::size_t i = 0; i < 5; ++i) run.InvPeriods[i + 1] = c.weeks[i] ? c.weeks[i] : "";
        Open({Cust("0042", "Corner Store", {{ct::INVTYPE, c.invType}})});
        const Lines report = Invoice("0042", c.from, c.to);
        EXPECT_EQ(calls, c.calls) << c.name;
        // Each document has one page header, also when its body only records the call. For kind 3
        // both counts are zero.
        EXPECT_EQ(Pages(report), static_cast<long>(c.calls.size())) << c.name;
        shared::Core& cr = core();
        // The loop opens the folder again for each row, so the tables are closed here and their
        // handles cleared. A handle left behind would point to a closed table.
        for (int slot : {1, 2, 3, 4, 6, 8, 9, 12, 13, 15})
            xb::d4close(cr.DbHandle[static_cast<std::size_t>(slot)]);
        cr.DbHandle.fill(nullptr);
    }
}

// With forms set to "1" the length is fixed by the layout, 46 or 14, and the products-per-page
// entry of 20 is ignored. With another setting the entry counts, and an empty or non-numeric one
// falls back to 30. Blank and "2" are not forms here, although the page end treats a blank setting
// as forms.
TEST_F(DoInvoiceTest, PageLengthBySetting) {
    const struct {
        const char* forms;
        vezo::InvoiceLayout layout;
        const char* perPage;
        int want;
    } cases[] = {{"1", vezo::InvoiceLayout::StandardPage, "20", 46},
                 {"1", vezo::InvoiceLayout::Retail3, "20", 14},
                 {"0", vezo::InvoiceLayout::StandardPage, "20", 20},
                 {" ", vezo::InvoiceLayout::Retail3, "", 30},
                 {"2", vezo::InvoiceLayout::StandardPage, "x", 30}};
    for (const auto& c : cases) {
        s().cfg.Config1.SetUseInvoiceForms(c.forms);
        run.Opt.Layout = c.layout;
        run.Opt.ProductsPerPageEntry = c.perPage;
        EXPECT_EQ(vezo::InvoicePageLines(s(), run), c.want) << c.forms << c.perPage;
    }
}

// At level 2 the head office gets a summary page first and then one document for each branch. The
// test compares the summary line by line and checks the branch documents only through calls and
// the page count.
TEST_F(DoInvoiceTest, WeeklyHeadOfficeSummaryThenBranchesAtLevel2) {
    HeadOffice();
    run.Opt.OptHeadOfficeBranches = true;
    const Lines got = Summary(Invoice("0050", "20240906", "20240912"));
    auto m12 = [](double x) { return FormatMoney(x, 12); };
    auto m10 = [](double x) { return FormatMoney(x, 10); };
    // The four amounts are brought forward, sales with adjustments, payments and the balance:
    // Branch A has 100 + 0 - 30 = 70 and Branch B 50 + 5 - 0 = 55. The line ends with the branch
    // code and the period end as yymmdd, so 0051 and 20240912 give 0051240912.
    Lines want = {
        "    " + PadRight("Branch A", 25) + m12(100) + m12(0) + m12(30) + m12(70) + "  0051240912",
        "    " + PadRight("Branch B", 25) + m12(50) + m12(5) + m12(0) + m12(55) + "  0052240912",
    };
    // Two lines for the heading, two branches: filled from line 7 to the page's 30.
    for (int k = 7; k <= 30; ++k) want.push_back("  ");
    want.push_back("# 5Nett Sales Total includes  GST of   $0.00");
    // The text block's BALANCE OWING adds the head office's own balance brought forward.
    for (const std::string& l :
         {std::string(94, '-'), "~ 1    " + B(48) + "    BRANCH TOTAL " + m10(125),
          "~ 1" + B(56) + "ADJUSTMENT   " + m10(2),
          "~ 1    " + B(48) + "    BALANCE OWING" + m10(135),
          "~35" + std::string(35, '-') + "Remittance Advice" + std::string(41, '-'),
          " REMIT TO : " + PadRight("Vezo Dairy", 32),
          B(11) + "12 Mill Road " + PadRight("Eastfield 3000", 36),
          B(4) + "ACCOUNT 0050 " + PadRight("Head Office", 25),
          std::string("  Invoice details for Period ending 12-09-2024."),
          "~14   BALANCE OWING  " + m10(135) + B(5) + kRemitted, std::string("~66")})
        want.push_back(l);
    // The report goes on with the headers of the branch documents, so only as many lines as
    // expected are compared. The smaller of the two sizes keeps a short report from being read
    // past its end; it then fails in the comparison.
    const Lines summary(got.begin(),
                        got.begin() + static_cast<long>(std::min(got.size(), want.size())));
    EXPECT_EQ(summary, want);
    // The head office itself gets no body call, only the branches do, in the order of their codes.
    EXPECT_EQ(calls, (Lines{"InvoiceWk 0051 20240906-20240912 p1",
                            "InvoiceWk 0052 20240906-20240912 p1"}));
    // Each branch document starts on a page 1 of its own after the summary.
    EXPECT_EQ(Pages(got), 2);
}

// Three runs over the same figures at level 1: with the balance brought forward, without it, and
// in the graphic style. Only the closing block and the codes around it differ, so the later runs
// check just those lines.
TEST_F(DoInvoiceTest, MonthlyHeadOfficeSummariesInTextCodesAndGraphic) {
    HeadOffice();
    run.PeriodKind = -1;
    auto m10 = [](double x) { return FormatMoney(x, 10); };
    const Lines remit = {"~35" + std::string(35, '-') + "Remittance Advice" + std::string(41, '-'),
                         " REMIT TO : " + PadRight("Vezo Dairy", 32),
                         B(11) + "12 Mill Road " + PadRight("Eastfield 3000", 36),
                         B(4) + "ACCOUNT 0050 " + PadRight("Head Office", 25),
                         "  Invoice details for Period ending 12-09-2024."};
    Lines got = Summary(Invoice("0050", "20240906", "20240912"));
    // Level 1: no branch documents; filled from line 6 (two heading lines, two branches).
    EXPECT_TRUE(calls.empty());
    // The closing block starts after two branch lines, 25 filler lines (6 to 30) and the GST line,
    // at index 28.
    const std::size_t close = 2 + 25 + 1;
    // The size is 28 + 6 + 5 + 2 = 41 lines. It is asserted because the checks below index into
    // the report and take iterators from it.
    ASSERT_EQ(got.size(), close + 6 + remit.size() + 2);
    EXPECT_EQ(got[close - 1], "# 5Nett Sales Total includes  GST of   $0.00");
    // Brought forward is 100 + 50 = 150, sales are Branch B's adjustment of 5 and payments are 30,
    // so 150 + 5 - 30 = 125. The head office's own balance of 10 is not part of it, unlike the 135
    // of the weekly summary.
    Lines want = {std::string(94, '-'),
                  "~ 1" + B(49) + "           Brought Fwd " + m10(150),
                  "~ 1" + B(49) + "           Branch Sales" + m10(5),
                  "~ 1 " + B(48) + "          less Payments" + m10(30),
                  "",
                  "~ 1" + B(49) + "    TOTAL BALANCE OWING" + m10(125)};
    want.insert(want.end(), remit.begin(), remit.end());
    want.push_back("~14   BALANCE OWING  " + m10(125) + B(5) + kRemitted);
    want.push_back("~66");
    EXPECT_EQ(Lines(got.begin() + close, got.end()), want);

    // Without brought forward: the nett sales alone, the INVOICE TOTAL label.
    run.Opt.OptNoBroughtFwd = true;
    // Only the customers are given again. The balances, the payment and the adjustments that
    // HeadOffice() wrote stay in the folder, so the figures are the same as in the first run. The
    // checks on got[1] and on the closing block need a report that starts afresh after Open.
    Open({Cust("0042", "Other"), Cust("0050", "Head Office", {{ct::HEADOFFICE, "0050"}}),
          Cust("0051", "Branch A", {{ct::HEADOFFICE, "0050"}}),
          Cust("0052", "Branch B", {{ct::HEADOFFICE, "0050"}})});
    got = Summary(Invoice("0050", "20240906", "20240912"));
    // The columns for brought forward and payments must be twelve blanks each, not a zero amount.
    // What is left is the adjustment of 5, which is also the balance.
    EXPECT_EQ(got[1], "    " + PadRight("Branch B", 25) + B(12) + FormatMoney(5, 12) + B(12) +
                          FormatMoney(5, 12) + "  0052240912");
    // These are the three lines after the row of dashes. The total is now 5, and its label changes
    // because it is no longer a balance.
    EXPECT_EQ(Lines(got.begin() + close + 1, got.begin() + close + 4),
              (Lines{"~ 1 " + B(48) + "          BRANCH TOTAL " + m10(5), "",
                     "~ 1" + B(49) + "          INVOICE TOTAL" + m10(5)}));
    // The remittance slip must show the same label and amount as the total above it. It is the
    // last line but one, since the page end follows it.
    EXPECT_EQ(got[got.size() - 2], "~14   INVOICE TOTAL  " + m10(5) + B(5) + kRemitted);

    // The graphic style keeps its own codes.
    run.Opt.OptNoBroughtFwd = false;
    cfg.Config2.SetNewInvoiceFormat("1");
    Open({Cust("0042", "Other"), Cust("0050", "Head Office", {{ct::HEADOFFICE, "0050"}}),
          Cust("0051", "Branch A", {{ct::HEADOFFICE, "0050"}}),
          Cust("0052", "Branch B", {{ct::HEADOFFICE, "0050"}})});
    got = Invoice("0050", "20240906", "20240912");
    // The graphic summary is found by its own opening code, and its lines are counted from there.
    // The assertion comes first because the next checks look one and six lines past that position.
    const auto at = std::find(got.begin(), got.end(), "~SUMMARY");
    ASSERT_NE(at, got.end());
    EXPECT_EQ(*(at + 1), "# 1" + std::string(120, '_'));
    // The same 125 as in the text style, since the balance brought forward is on again, but
    // without the "~ 1" in front.
    EXPECT_EQ(*(at + 6), B(49) + "    TOTAL BALANCE OWING" + m10(125));
    // Here the slip's line begins with "~b# 9" where the text style has "~14", and the page ends
    // with "~NewPage" where that has "~66".
    EXPECT_EQ(got[got.size() - 2], "~b# 9BALANCE OWING  " + m10(125) + B(5) + kRemitted);
    EXPECT_EQ(got.back(), "~NewPage");
}

// The tests above check the codes in the report; this one sends the same report through the text
// printing engine and checks what reaches the printer. It does so for both kinds because their
// summaries come to different amounts.
TEST_F(DoInvoiceTest, PrintedSummaryShowsTheBalanceOwingInBigType) {
    // Weekly (with the head office's own balance) and monthly (the text codes of the text style).
    for (int kind : {1, -1}) {
        run.PeriodKind = kind;
        HeadOffice();
        Invoice("0050", "20240906", "20240912");
        shared::ReportEnv env = s().MakeReportEnv();
        // The cast to a reference throws when printer 0 is not the recording one, so the test
        // cannot go on with a printer that keeps no operations.
        auto& printer = dynamic_cast<print::RecordingPrinter&>(s().Printers.At(0));
        // The same printer may still hold the pages of the earlier pass. Without the clearing, the
        // monthly pass could find the weekly slip.
        printer.Clear();
        shared::PrintTextInvoices(env);
        const std::string amount = FormatMoney(kind == 1 ? 135 : 125, 10);
        const print::Op* owing = nullptr;
        for (const auto& op : printer.Ops()) {
            if (op.kind != print::Op::Kind::Text) continue;
            // A "~" left in a printed text would mean that the engine put a code on the paper
            // instead of acting on it.
            EXPECT_EQ(op.text.find("~"), std::string::npos) << op.text;
            // The last match is kept. The summary has its own BALANCE OWING line higher up, and
            // the remittance slip, which is the one meant here, comes after it.
            if (op.text.find("BALANCE OWING  ") != std::string::npos) owing = &op;
        }
        ASSERT_NE(owing, nullptr) << kind;
        // The report line begins with "~14". In print the code is gone, the three blanks after it
        // stay, and the text starts at the left edge in bold type of size 14.
        EXPECT_EQ(owing->text, "   BALANCE OWING  " + amount + B(5) + kRemitted) << kind;
        EXPECT_EQ(owing->x, 0) << kind;
        EXPECT_EQ(owing->font.size, 14) << kind;
        EXPECT_TRUE(owing->font.bold) << kind;
    }
}

// A customer whose code stands in ContraCodes gets a contra document instead of an invoice. The
// charge-back setting chooses between the contract body and the charges document that DoInvoice
// writes itself.
TEST_F(DoInvoiceTest, ContraAccountDocuments) {
    s().ContraCodes[2] = "0009";
    const std::string contra = Cust("0009", "Cartage Co");
    // Charge-back on: the contract body writes the document.
    cfg.Config3.SetChargeBackOn("1");
    Open({contra});
    Lines got = Invoice("0009", "20240906", "20240912");
    // The 2 in the call is the index at which 0009 stands in ContraCodes.
    EXPECT_EQ(calls, Lines{"InvoiceContract 2 20240906-20240912"});
    // Only the header is written here: the contra heading ends the report.
    ASSERT_GE(got.size(), 3u);
    EXPECT_EQ(got[got.size() - 2], "~01         Decription of Service");
    // Off: the charges document, labelled from ContrAc.txt (its first line, print codes out).
    cfg.Config3.SetChargeBackOn("0");
    // A missing file and an empty one differ: without the file the label is the standard "Delivery
    // charge", while an empty file gives an empty label. From "Cartage ~14fee" only the "~" is
    // taken out, so the digits stay in the label.
    const struct {
        const char* name;
        const char* file;  // nullptr: no file
        std::string label;
    } cases[] = {{"no file", nullptr, "Delivery charge"},
                 {"empty file", "", ""},
                 {"first line", "Cartage ~14fee\r\nsecond\r\n", "Cartage 14fee"}};
    for (const auto& c : cases) {
        calls.clear();
        // The file is removed before each case, so that the case without one does not find a file
        // left in the folder. The test below looks at the pointer, so "" still writes an empty
        // file.
        std::filesystem::remove(dir() + "ContrAc.txt");
        if (c.file) Put("ContrAc.txt", c.file);
        Open({contra});
        got = Invoice("0009", "20240906", "20240912");
        EXPECT_TRUE(calls.empty()) << c.name;
        const auto at = std::find(got.begin(), got.end(), "~01         Decription of Service");
        ASSERT_NE(at, got.end()) << c.name;
        // No deliveries are on file, so the charge is 0.00, but the line is still printed. The
        // loop adds 24 empty lines, numbers 5 to 28, before the GST total and the period line.
        Lines want = {std::string(95, '-'), "", "", "# 2 " + c.label,
                      "# 2 Period  from 06-09-2024  to  12-09-2024:" + B(42) + "      0.00 "};
        for (int k = 5; k <= 28; ++k) want.push_back("");
        want.push_back("# 7Total Includes G.S.T. of  (*)      $0.00");
        want.push_back("");
        want.push_back(std::string(28, '-') + "For Period 06-09-2024  to  12-09-2024" +
                       std::string(29, '-'));
        EXPECT_EQ(Lines(at + 1, at + 1 + static_cast<long>(want.size())), want) << c.name;
        // This document ends with "~66" followed by 79 blanks, not with the bare code that closes
        // the summaries.
        EXPECT_EQ(got.back(), "~66" + B(79)) << c.name;
    }
}

// Sales are stored by week, so a month has to begin with a week that starts before its first day
// and then count single days. The records test both ends of September, another contra account's
// line and a week after the month.
TEST_F(DoInvoiceTest, ContraChargesOfAMonthTakeTheWeekHoldingItsFirstDay) {
    s().ContraCodes[1] = "0009";
    // 10 units of 2 litres at 5 cents a litre, cartage GST 10 %: 1.00 and 0.10 a delivery.
    auto line = [](const char* week, const char* contra, std::initializer_list<int> days) {
        // The contra mark in column 66 lands on the blank inside "*05 00", which begins at column
        // 63. A blank mark is charged to account 1 as well: the delivery of 1 September is on such
        // a line.
        std::string r = fixture::Rec(68, {{2, "0012"},
                                          {6, week},
                                          {14, "0001"},
                                          {43, "1"},
                                          {44, "1"},
                                          {46, "9"},
                                          {63, "*05 00"},
                                          {66, contra}});
        // Each day has three places from column 18 on: day 1, the Friday, is at 18, day 3, the
        // Sunday, at 24 and day 7 at 36.
        for (int d : days) shared::PutField(r, 18 + 3 * (d - 1), 3, " 10");
        return r;
    };
    Table("product", {fixture::Rec(85, {{2, "0001"}, {6, "0100"}, {37, "2.00"}, {53, "0"}})});
    Table(
        "invprod",
        {
            // Friday 30 August and Sunday 1 September: only the Sunday is September's.
            line("20240830", " ", {1, 3}), line("20240913", "2", {1}),  // another contra account's
            line("20240927", "1", {1, 7}), line("20241004", " ", {1}),  // after the month
        });
    // The parts are 4, 8 and 8 characters long, which makes the record length of 20 given to
    // OpenFixedFile below. The rate of 10 holds from 1 January 2024, before the deliveries.
    Put("cartgst.dat",
        shared::PadRight("10", 4) + shared::PadRight("20240101", 8) + std::string(8, ' '));
    Open({Cust("0009", "Cartage Co"), Cust("0012", "Contract Customer", {{ct::INVPERIOD, "9"}})});
    std::string name = "cartgst";
    shared::OpenFixedFile(core(), name, shared::kCartGstFileNo, 20);
    const Lines got = Invoice("0009", "20240901", "20240930");
    // There is no ContrAc.txt in this test, so the standard label marks the place.
    const auto at = std::find(got.begin(), got.end(), "# 2 Delivery charge");
    ASSERT_NE(at, got.end());
    // 1 September, and 27 September (the 3 October of that week is not the month's).
    EXPECT_EQ(*(at + 1), "# 2 Period  from 01-09-2024  to  30-09-2024:" + B(42) + "      2.20*");
    // The GST is the 0.10 of each of the two deliveries. The "*" after 2.20 refers to this line,
    // which explains the mark as including the tax.
    const auto total = std::find_if(got.begin(), got.end(),
                                    [](const std::string& l) { return l.rfind("# 7", 0) == 0; });
    ASSERT_NE(total, got.end());
    EXPECT_EQ(*total, "# 7Total Includes G.S.T. of  (*)      $0.20");
}

class NPageTest : public invfix::InvFolder {
  protected:
    // Puts the run on page 1 with the given counts and calls NPage once. The counts are set after
    // Load, right before the call, so the report holds only what that one call wrote.
    Lines Break(int lineCount, int pageLines, int n) {
        Open({Cust("0042", "Corner Store")});
        Load("0042");
        s().PeriodFrom = "20240906";
        s().PeriodTo = "20240912";
        run.PageNo = 1;
        run.LineCount = lineCount;
        run.PageLines = pageLines;
        vezo::NPage(s(), run, n);
        return Report();
    }
};

TEST_F(NPageTest, PageEndsByStyle) {
    using L = vezo::InvoiceLayout;
    // The rows lie on both sides of the limits. 27 + 3 on a page of 30 fits, 60 + 3 on 62 breaks
    // and gets six fillers up to 66, and retail at 18 gets four up to 22. Past that line there are
    // none. A call with 0 breaks only when the page is already over: 31 on 30 gives 35 fillers.
    const struct {
        const char* name;
        const char* forms;
        const char* graphic;
        L layout;
        int lineCount, pageLines, n;
        Lines pageEnd;  // the lines before the new page's header
        bool broken;
    } cases[] = {
        {"plain, standard page", "0", " ", L::StandardPage, 60, 62, 3, Lines(6, B(50)), true},
        {"plain, retail", "0", " ", L::Retail3, 18, 20, 3, Lines(4, B(50)), true},
        {"plain, retail past 22", "0", " ", L::Retail3, 25, 25, 1, {}, true},
        {"lines above 66", "0", " ", L::StandardPage, 68, 70, 2, {}, false},
        {"lines above 66, full", "0", " ", L::StandardPage, 70, 70, 1, {}, true},
        {"fits exactly", "0", " ", L::StandardPage, 27, 30, 3, {}, false},
        {"NPage(0) on a full page", "0", " ", L::StandardPage, 30, 30, 0, {}, false},
        {"NPage(0) past the page", "0", " ", L::StandardPage, 31, 30, 0, Lines(35, B(50)), true},
        {"forms", "1", " ", L::StandardPage, 46, 46, 1, {"~66"}, true},
        {"blank forms setting", " ", " ", L::StandardPage, 30, 30, 1, {"~66"}, true},
        {"graphic",
         "0",
         "1",
         L::StandardPage,
         30,
         30,
         1,
         {"", "# 5Continued next page ...", "~NewPage"},
         true},
    };
    for (const auto& c : cases) {
        cfg.Config1.SetUseInvoiceForms(c.forms);
        cfg.Config2.SetNewInvoiceFormat(c.graphic);
        run.Opt.Layout = c.layout;
        const Lines got = Break(c.lineCount, c.pageLines, c.n);
        if (!c.broken) {
            // When the lines fit, nothing may be written and only the count moves on.
            EXPECT_TRUE(got.empty()) << c.name;
            EXPECT_EQ(run.PageNo, 1) << c.name;
            EXPECT_EQ(run.LineCount, c.lineCount + c.n) << c.name;
            continue;
        }
        EXPECT_EQ(run.PageNo, 2) << c.name;
        Lines want = c.pageEnd;
        // The "~70" belongs to the plain style alone and is added here, so the rows list just the
        // filler lines.
        if (std::string(c.forms) == "0" && std::string(c.graphic) != "1") want.push_back("~70");
        ASSERT_GE(got.size(), want.size()) << c.name;
        EXPECT_EQ(Lines(got.begin(), got.begin() + static_cast<long>(want.size())), want) << c.name;
        if (std::string(c.graphic) == "1") {
            EXPECT_EQ(got.size(), want.size()) << c.name;  // the graphic header is its own writer's
            continue;
        }
        // Then the header of page 2, and the lines counted on the new page.
        const bool plain = std::string(c.forms) != "1" && std::string(c.forms) != " ";
        // The header text and the new count are checked for plain text only. A count equal to n
        // shows that the new page begins again from zero.
        if (plain) {
            EXPECT_NE(std::find(got.begin(), got.end(), "~10" + B(85) + "PAGE  2"), got.end())
                << c.name;
            EXPECT_EQ(run.LineCount, c.n) << c.name;
        }
    }
}

// 30 + 2 does not fit, so the page number goes up to 2, but a report other than 1 gets neither a
// page end nor a header.
TEST_F(NPageTest, OtherReportsOnlyCount) {
    core().ReportNo = 4;
    const Lines got = Break(30, 30, 2);
    EXPECT_TRUE(got.empty());
    EXPECT_EQ(run.PageNo, 2);
}

}  // namespace

namespace {

// Adds nothing to the folder fixture; it gives the footer tests a suite name of their own.
class FooterWriter : public invfix::InvFolder {};

// Two footers go into one report, each 14 lines long, so the second customer's lines are found at
// 14 plus the same index. The customers differ in their message and terms, and only the first has
// penalty interest.
TEST_F(FooterWriter, ReadsTheCustomersMessageAndTermsAndKeepsTheInterestOutOfTheAdjustment) {
    cfg.Config1.SetShowAgeAnalysis("0");
    // The first customer has two records: one with a text and "ZAB" in the last three places, and
    // a permanent one that is blank. The second has one permanent message, with a "~" in it that
    // must not reach the report as a code.
    Table("cmessage",
          {" 0042" + PadRight("Daily ~note", 96) + "ZAB", " 0042" + PadRight("", 96) + "   ",
           " 0043" + PadRight("Leave at ~66the back", 96) + "   "});
    Table("creditor", {fixture::Rec(460, {{2, "0042"}, {458, "2"}, {459, "1"}, {460, "1"}}),
                       fixture::Rec(460, {{2, "0043"}, {458, "0"}})});
    Open({Cust("0042", "Corner Store"), Cust("0043", "Milk Bar")});
    run.Opt.OptShowTerms = true;
    run.Opt.MessageChoice = "PLEASE PAY PROMPTLY";
    run.CustPirFlag = 1;
    s().PeriodFrom = "20240906";
    s().PeriodTo = "20240912";
    s().Figs.PeriodAdj = 13;
    s().Figs.PeriodPIR = 3;
    Load("0042");
    double nett = 10;
    vezo::InvFooter(s(), run, nett);
    // With CustPirFlag set, the interest of 3 is taken out of the adjustment of 13. InvFooter
    // changes the figure in place, which is why both figures are set to 0 before the second
    // customer.
    EXPECT_EQ(s().Figs.PeriodAdj, 10);
    run.CustPirFlag = 0;
    Load("0043");
    s().Figs.PeriodAdj = 0;
    s().Figs.PeriodPIR = 0;
    vezo::InvFooter(s(), run, nett);
    const Lines got = Report();
    ASSERT_EQ(got.size(), 28u);
    // A blank permanent message gives the run's chosen message, though a daily one follows it.
    EXPECT_EQ(got[2].substr(0, 7 + 48), "~ 1    " + PadRight("PLEASE PAY PROMPTLY", 48));
    EXPECT_EQ(got[4], "~ 1" + B(63) + "Adjustment              10.00 ");
    EXPECT_EQ(got[6], "~ 1Terms: Nett 14 Days");
    // The first 7 characters are the code and the indent, and the next 48 are the first half of
    // the 96-character message. The "~" is gone but the 66 after it stays.
    EXPECT_EQ(got[14 + 2].substr(0, 7 + 48), "~ 1    " + PadRight("Leave at 66the back", 48));
    EXPECT_EQ(got[14 + 6], "~ 1Terms: Cash Daily");
}

// The interest lines must not be split over two pages. The page has 30 lines and 27 are used, so
// the four lines would end at 31.
TEST_F(FooterWriter, PenaltyInterestLinesGoOnOnePage) {
    Open({Cust("0042", "Corner Store")});
    Load("0042");
    s().PeriodFrom = "20240906";
    s().PeriodTo = "20240912";
    s().Figs.PeriodPIR = 3;
    run.CustTermsIdx = 0;
    run.CustGraceIdx = 1;
    run.PageNo = 1;
    run.PageLines = 30;
    run.LineCount = 27;
    vezo::DoPIRcust(s(), run);
    const Lines got = Report();
    // Three lines were left: the page is broken first, then the four lines are written.
    EXPECT_EQ(run.PageNo, 2);
    // The count is 4 and not 31, because the lines are counted on the new page.
    EXPECT_EQ(run.LineCount, 4);
    ASSERT_GE(got.size(), 4u);
    // The last four lines are compared because the page end and the new header come before them.
    // Terms index 0 reads as C.O.D. and grace index 1 as 7 days, as the second of the four lines
    // shows.
    EXPECT_EQ(Lines(got.end() - 4, got.end()), vezo::PirLines(false, 3, 0, 1));
    EXPECT_EQ(got[got.size() - 3],
              " Trading terms C.O.D.. If the account is not paid within  7 days");
}

}  // namespace
