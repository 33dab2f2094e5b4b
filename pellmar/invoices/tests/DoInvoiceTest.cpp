// The documents of the e-mailed invoice run by customer: the dispatch, the contra account's
// delivery-charge invoice, the head offices' statements with their branch invoices, the period
// bodies of a month and a fortnight, and a charge-back contra account left out of the run.
#include <filesystem>

#include "pellmar/core/Printing.h"
#include "pellmar/core/Records.h"
#include "pellmar/core/tests/Fixture.h"
#include "pellmar/invoices/Forms.h"
#include "pellmar/invoices/DoInvoice.h"
#include "pellmar/invoices/PDFinvoice.h"
#include "pellmar/invoices/tests/EmailedRun.h"
#include "platform/print/Recording.h"
#include "shared/invoices/InvoiceLines.h"
#include "shared/records/RecordFields.h"
#include "shared/text/TextHelpers.h"

using namespace forms;
using fixture::Rec;

namespace {

namespace cu = shared::schema::customer;
using Lines = std::vector<std::string>;
using pellmar::InvoiceDocument;

// The cast turns a negative n into a huge length, so n must be zero or more.
std::string B(int n) { return std::string(static_cast<std::size_t>(n), ' '); }

// DocumentFor decides in a fixed order, which the rows pin down: a contra number above 0 wins over
// everything else, then the head office mode together with the run kind, and the customer's type
// letter comes last.
TEST(DocumentFor, ByContraHeadOfficeAndPeriod) {
    using D = InvoiceDocument;
    const struct {
        // In these rows kind 1 is the weekly run, -1 the monthly and 2 the fortnightly. A mode of
        // 1 or 2 gives a statement in the weekly and monthly kinds only, and contra 0 means the
        // customer is no contra account.
        int contra, mode, kind;
        const char* type;
        // Charge-back matters only together with a contra number: {2, 1, 1} with it is left out,
        // while {0, 2, 1} with it still gets its weekly statement.
        bool chargeBack;
        D want;
    } cases[] = {
        {1, 0, 1, " ", false, D::Contra},       {5, 2, -1, " ", false, D::Contra},
        {3, 0, 2, "S", false, D::Contra},       {2, 1, 1, " ", true, D::ContraLeftOut},
        {0, 1, 1, " ", false, D::WeeklyStatement}, {0, 2, 1, " ", true, D::WeeklyStatement},
        {0, 1, -1, " ", false, D::MonthlyStatement}, {0, 2, -1, "S", false, D::MonthlyStatement},
        {0, 0, 1, " ", false, D::Weekly},       {0, 0, 1, "S", false, D::Weekly},
        {0, 0, -1, "F", false, D::Period},      {0, 0, 2, " ", false, D::Period},
        {0, 0, 2, "S", false, D::SelectedDays}, {0, 0, 2, "F", false, D::FixedFormat},
        // A head office in a fortnightly run gets an ordinary fortnightly invoice.
        {0, 2, 2, "S", false, D::SelectedDays}, {0, 1, 2, " ", false, D::Period},
    };
    // The inputs are streamed into the message because the loop shares one assertion, so a failure
    // would otherwise not tell which row it came from.
    for (const auto& c : cases)
        EXPECT_EQ(pellmar::DocumentFor(c.contra, c.mode, c.kind, c.type, c.chargeBack), c.want)
            << c.contra << " " << c.mode << " " << c.kind << " " << c.type;
}

// Common ground for the runs: two products with prices and no deliveries or credits. Each test
// adds its own customers and e-mail addresses, then calls Create and compares whole lines, often
// by their distance from one found line. A line added to or dropped from a document therefore
// shifts the later offsets.
class DoInvoiceRun : public fixture::EmailedRun {
  protected:
    // SetUpRun comes first because it sets up the folder and the configuration and leaves the
    // tables to the test.
    void SetUp() override {
        SetUpRun("0");
        Table("product", {Rec(85, {{2, "0001"}, {6, "0001"}, {10, "FULL CREAM MILK 1L"}}),
                          Rec(85, {{2, "0002"}, {6, "0003"}, {10, "WHITE LOAF"}})});
        std::vector<std::string> prices;
        // Both products cost 2.0000 plus 10 % from 1 January 2024, so the documents show 2.2000 a
        // unit. The amounts expected further down are multiples of that: 3 units make 6.60.
        for (const char* p : {"0001", "0002"})
            prices.push_back(Rec(98, {{2, p}, {6, "20240101"}, {14, "10.00"}, {27, "  2.0000"}}));
        Table("prdprice", prices);
        // Both tables exist without records, so a test that writes no deliveries or credits still
        // runs and gets zero amounts.
        Table("invprod");
        Table("credit");
    }
    // The period digit must suit the run chosen on the form: these tests use "1" for weekly, "2"
    // for fortnightly and "4" for monthly. The head field holds the head office's code, and a head
    // office carries its own code there; blanks mean the customer stands alone.
    static std::string Cust(const std::string& code, const std::string& name,
                            const std::string& period, const std::string& head = "    ",
                            const std::string& type = " ") {
        return Rec(cu::kWidth, {{2, code},
                                {6, name},
                                {31, " 1"},
                                {148, "1 MAIN ROAD"},
                                {271, "1"},
                                {273, type},
                                {274, period},
                                {353, head}});
    }
    // The week is named by its Friday, and qty holds up to seven fields of three characters,
    // Friday to Thursday. "     2" therefore leaves Friday blank and puts 2 on Saturday. Seven
    // fields fill 18 to 38, clear of the flags from 43 on.
    static std::string Sale(const std::string& cust, const std::string& week,
                            const std::string& prod, const std::string& qty) {
        return Rec(68, {{2, cust}, {6, week}, {14, prod}, {18, qty}, {43, "1"}, {44, "1"},
                        {46, "1"}, {47, " 1"}});
    }
    // Two dates are kept apart here: date is that of the credit itself, deliv that of the delivery
    // it refers to. The invoice prints the second one, in its "Del Date" column.
    static std::string Credit(const std::string& cust, const std::string& date,
                              const std::string& prod, const std::string& qty,
                              const std::string& deliv) {
        return Rec(44, {{2, cust}, {6, date}, {14, prod}, {18, qty}, {25, "1"}, {26, "1"},
                        {27, deliv}, {35, "1"}});
    }
    // The lines of report 300 after a run for the period end with the options set by set().
    Lines Create(const std::string& end, const std::function<void(pellmar::PDFinvoice&)>& set) {
        // The defaults go in before set runs, so a test can replace them, as those that need
        // another number of lines per page do with Text1[4].
        return Report300([&](pellmar::PDFinvoice& f) {
            f.Text1[0].setText("");
            f.Text1[2].setText("");
            f.Text1[5].setText(end);
            f.Text1[4].setText("20");
            // Tests without options pass {}, an empty function, and calling that would throw
            // std::bad_function_call.
            if (set) set(f);
        });
    }
    // Counts lines equal to what in full; a line that merely contains the text does not count.
    static long Count(const Lines& l, const std::string& what) {
        return std::count(l.begin(), l.end(), what);
    }
    // Gives the first line equal to what, or end(). Callers must check for end() before they step
    // from the result, and the list must outlive it because the iterator points into the caller's
    // list.
    static Lines::const_iterator Find(const Lines& l, const std::string& what) {
        return std::find(l.begin(), l.end(), what);
    }
};

// With no deliveries to charge, the invoice still appears, with a zero amount and no GST star.
// Running it at two page lengths shows that only the number of blank filler lines depends on the
// setting.
TEST_F(DoInvoiceRun, ContraInvoiceFillsThePageToProductsPerPage) {
    // A customer becomes a contra account by having its code in this list; the index is the contra
    // number, here 2.
    s().ContraCodes[2] = "0009";
    Table("customer", {Cust("0009", "CARTAGE CO", "1")});
    Table("custdet", {Rec(400, {{2, "0009"}, {6, "cartage@example.com"}})});
    for (const int perPage : {30, 6}) {
        const Lines l = Create("12-09-2024", [&](pellmar::PDFinvoice& f) {
            f.Text1[4].setText(std::to_string(perPage));
        });
        const auto at = Find(l, "# 2 Delivery charge");
        ASSERT_NE(at, l.end()) << perPage;
        EXPECT_EQ(*(at - 1), "");
        EXPECT_EQ(*(at - 2), "");
        EXPECT_EQ(*(at + 1),
                  "# 2 Period  from 06-09-2024  to  12-09-2024:" + B(42) + "      0.00 ");
        // The fillers come to the page length less 6: 30 - 6 = 24 blank lines, and none at 6. The
        // total line follows straight after them.
        const int fillers = perPage == 30 ? 24 : 0;
        for (int i = 0; i < fillers; ++i) EXPECT_EQ(*(at + 2 + i), "") << i;
        EXPECT_EQ(*(at + 2 + fillers), "# 7Total Includes G.S.T. of  (*)      $0.00") << perPage;
        EXPECT_EQ(*(at + 3 + fillers), "");
        EXPECT_EQ(l.back(), "~EndDoc");
        // "~EndDoc" closes a document that stands alone, while "~EndHO" closes a head office
        // group, so the second must not appear here.
        EXPECT_EQ(Count(l, "~EndHO"), 0);
    }
}

// The contra account sits between two ordinary customers, so the test also shows that the run
// carries on after skipping it.
TEST_F(DoInvoiceRun, AChargeBackContraAccountIsLeftOutWithTheMessage) {
    s().ContraCodes[1] = "0009";
    cfg.Config3.SetChargeBackOn("1");
    WriteConfig();
    // SetUp has already copied cfg into the session, so a later change has to be copied again as
    // well as written to the folder.
    s().cfg = cfg;
    Table("customer", {Cust("0001", "A. BROWN", "1"), Cust("0009", "CARTAGE CO", "1"),
                       Cust("0010", "C. DAVIS", "1")});
    Table("custdet", {Rec(400, {{2, "0001"}, {6, "a@example.com"}}),
                      Rec(400, {{2, "0009"}, {6, "cartage@example.com"}}),
                      Rec(400, {{2, "0010"}, {6, "c@example.com"}})});
    // The answer is queued before the run because the message appears during it. Report300 expects
    // no answers left over, so the test fails if the message never comes.
    d.answer(vbOK, "Contra account 0009 not e-mailed: charge-back invoices are made in the main "
                   "program.");
    const Lines l = Create("12-09-2024", {});
    // Two documents, neither of them the contra account's.
    EXPECT_EQ(Count(l, "~EndDoc"), 2);
    EXPECT_EQ(Count(l, "#_ email cartage@example.com _#"), 0);
    // The customer after the contra account is still e-mailed, so the message does not end the
    // run.
    EXPECT_EQ(Count(l, "#_ email c@example.com _#"), 1);
}

// One head office, 0050, with two branches tied to it by the head field. Each has an e-mail
// address of its own, which lets a test tell whether a branch's invoice goes to the branch or to
// the head office.
class HeadOfficeRun : public DoInvoiceRun {
  protected:
    // The base SetUp has to run first: it prepares the folder and writes invprod empty, which
    // would undo the deliveries written here.
    void SetUp() override {
        DoInvoiceRun::SetUp();
        Table("customer", {Cust("0050", "HEAD OFFICE PTY", "1", "0050"),
                           Cust("0051", "BRANCH NORTH", "1", "0050"),
                           Cust("0052", "BRANCH SOUTH", "1", "0050")});
        Table("custdet", {Rec(400, {{2, "0050"}, {6, "ho@example.com"}}),
                          Rec(400, {{2, "0051"}, {6, "north@example.com"}}),
                          Rec(400, {{2, "0052"}, {6, "south@example.com"}})});
        // North: 3 milk on Friday at 2.20; south: 2 loaves on Saturday.
        Table("invprod", {Sale("0051", "20240906", "0001", "  3"),
                          Sale("0052", "20240906", "0002", "     2")});
    }
};

TEST_F(HeadOfficeRun, WeeklyStatementWithBranchInvoicesIsOneDocument) {
    const Lines l = Create("12-09-2024", [](pellmar::PDFinvoice& f) {
        // This box adds the branches' own invoices behind the statement; without it the group is
        // the statement alone.
        f.Check1[5].setValue(vbChecked);
    });
    // Every document of the group goes to the head office.
    EXPECT_EQ(Count(l, "#_ email ho@example.com _#"), 3);
    EXPECT_EQ(Count(l, "#_ email north@example.com _#"), 0);
    const std::string m12 = shared::FormatMoney(0, 12);
    // A branch row is the name and four money columns of 12, then the invoice number: the customer
    // code followed by the period end as yymmdd, so 0051 and 12-09-2024 give 0051240912. North's 3
    // milk at 2.20 make 6.60.
    const auto north = Find(l, "    " + shared::PadRight("BRANCH NORTH", 25) + m12 +
                                   shared::FormatMoney(6.6, 12) + m12 +
                                   shared::FormatMoney(6.6, 12) + "  0051240912");
    ASSERT_NE(north, l.end());
    EXPECT_EQ(*(north + 1), "    " + shared::PadRight("BRANCH SOUTH", 25) + m12 +
                                shared::FormatMoney(4.4, 12) + m12 +
                                shared::FormatMoney(4.4, 12) + "  0052240912");
    // Filler lines from LineCount + 3 (2 + 2 branches + 3) to the page's 20 lines.
    for (int i = 0; i < 14; ++i) EXPECT_EQ(*(north + 2 + i), "  ") << i;
    EXPECT_EQ(*(north + 16), "# 5Nett Sales Total includes  GST of   $1.00");
    EXPECT_EQ(*(north + 17), "~SUMMARY");
    EXPECT_EQ(*(north + 19), B(49) + "           Brought Fwd " + shared::FormatMoney(0, 10));
    EXPECT_EQ(*(north + 20), B(49) + "           Branch Sales" + shared::FormatMoney(11, 10));
    EXPECT_EQ(*(north + 23), B(49) + "    TOTAL BALANCE OWING" + shared::FormatMoney(11, 10));
    EXPECT_EQ(*(north + 24),
              "# 1" + std::string(50, '_') + "Remittance Advice" + std::string(50, '_'));
    EXPECT_EQ(*(north + 27), "~b# 9ACCOUNT 0050 " + shared::PadRight("HEAD OFFICE PTY", 25));
    EXPECT_EQ(*(north + 28), "# 9Invoice details for Period ending 12-09-2024.");
    EXPECT_EQ(*(north + 29), "~b# 9BALANCE OWING  " + shared::FormatMoney(11, 10) + B(5) +
                                 "Amount Remitted $...............");
    EXPECT_EQ(*(north + 30), "~NewPage");
    // The statement page and the two branch invoices each end with "~NewPage", then "~EndHO".
    EXPECT_EQ(Count(l, "~NewPage"), 3);
    // A branch invoice inside a group must not close the document, or the group would fall apart
    // into several.
    EXPECT_EQ(Count(l, "~EndDoc"), 0);
    EXPECT_EQ(l.back(), "~EndHO");
    EXPECT_EQ(l[l.size() - 2], "~NewPage");
    // find_if stops at the first milk line, so finding it behind the statement's North row shows
    // that no product line comes before that row. The match is on the start of the line only.
    const auto milk = std::find_if(l.begin(), l.end(), [](const std::string& x) {
        return x.rfind(" FULL CREAM MILK 1L", 0) == 0;
    });
    ASSERT_NE(milk, l.end());
    EXPECT_GT(milk, north);
}

TEST_F(HeadOfficeRun, MonthlyNoBroughtForwardStatement) {
    // The same group again, now with the monthly digit "4", since the customers from SetUp are
    // weekly ones.
    Table("customer", {Cust("0050", "HEAD OFFICE PTY", "4", "0050"),
                       Cust("0051", "BRANCH NORTH", "4", "0050"),
                       Cust("0052", "BRANCH SOUTH", "4", "0050")});
    const Lines l = Create("30-09-2024", [](pellmar::PDFinvoice& f) {
        f.Option1[1].setValue(true);
        // Without a brought forward balance, the first and third money columns are blank instead
        // of 0.00, and the summary shows branch and invoice totals in place of the balance owing.
        f.Check1[18].setValue(vbChecked);
    });
    const auto north = Find(l, "    " + shared::PadRight("BRANCH NORTH", 25) + B(12) +
                                   shared::FormatMoney(6.6, 12) + B(12) +
                                   shared::FormatMoney(6.6, 12) + "  0051240930");
    ASSERT_NE(north, l.end());
    // Monthly fillers from LineCount + 2.
    for (int i = 0; i < 15; ++i) EXPECT_EQ(*(north + 2 + i), "  ") << i;
    EXPECT_EQ(*(north + 17), "# 5Nett Sales Total includes  GST of   $1.00");
    EXPECT_EQ(*(north + 20), B(49) + "          BRANCH TOTAL " + shared::FormatMoney(11, 10));
    EXPECT_EQ(*(north + 21), "");
    EXPECT_EQ(*(north + 22), B(49) + "          INVOICE TOTAL" + shared::FormatMoney(11, 10));
    EXPECT_NE(Find(l, "~b# 9INVOICE TOTAL  " + shared::FormatMoney(11, 10) + B(5) +
                          "Amount Remitted $..............."),
              l.end());
    // Statement only: no branch invoices.
    EXPECT_EQ(Count(l, "~NewPage"), 1);
    EXPECT_EQ(l.back(), "~EndHO");
}

TEST_F(DoInvoiceRun, MonthlyBodyFromMidWeekWithThreeCreditsOfOneProduct) {
    Table("customer", {Cust("0001", "A. BROWN", "4")});
    Table("custdet", {Rec(400, {{2, "0001"}, {6, "abrown@example.com"}})});
    // The week of 30 August holds 1 September (Sunday): its Friday and Saturday are August's.
    Table("invprod", {Sale("0001", "20240830", "0001", "  5  5  1"),
                      Sale("0001", "20240906", "0001", "     2  1"),
                      Sale("0001", "20240906", "0002", "  1"),
                      Sale("0001", "20240927", "0001", "  1  1  1  1  1  1  1")});
    // The loaf's credit lies between two of the milk credits, so merging by product cannot rely on
    // equal products being next to each other.
    Table("credit", {Credit("0001", "20240903", "0001", "  1", "20240901"),
                     Credit("0001", "20240910", "0002", "  1", "20240906"),
                     Credit("0001", "20240911", "0001", "  2", "20240908"),
                     Credit("0001", "20240920", "0001", "  1", "20240915")});
    const Lines l = Create("30-09-2024", [](pellmar::PDFinvoice& f) {
        f.Option1[1].setValue(true);
    });
    // Milk: Fri 1 (27 Sep), Sat 2+1, Sun 1+1+1, Mon 1 (30 Sep); October's days are left out.
    EXPECT_NE(Find(l, " " + shared::PadRight("FULL CREAM MILK 1L", 26) + "  2.2000      1" +
                          "      3      3      1" + B(21) + "     8    17.60*"),
              l.end());
    const auto credits = Find(l, "~b Credits" + B(19) + "Del Date");
    ASSERT_NE(credits, l.end());
    // Three credits of milk on one line with the first one's date; then the loaf's.
    EXPECT_EQ(*(credits + 1), " " + shared::PadRight("FULL CREAM MILK 1L", 25) + " 01-09-24" +
                                  B(50) + "    4    -8.80*");
    EXPECT_EQ(*(credits + 2), " " + shared::PadRight("WHITE LOAF", 25) + " 06-09-24" + B(50) +
                                  "    1    -2.20*");
    EXPECT_EQ(l.back(), "~EndDoc");
}

// Large counts show that neither the products nor the credits are cut off at some fixed number.
TEST_F(DoInvoiceRun, MonthlyBodyWritesEveryProductAndCredit) {
    Table("customer", {Cust("0001", "A. BROWN", "4")});
    Table("custdet", {Rec(400, {{2, "0001"}, {6, "abrown@example.com"}})});
    std::vector<std::string> products, prices, sales, credits;
    for (int p = 1; p <= 320; ++p) {
        const std::string code = shared::PadLeft(std::to_string(p), 4);
        std::string c4 = code;
        // PadLeft fills with blanks, but product codes have leading zeros: "   7" becomes "0007".
        for (char& ch : c4)
            if (ch == ' ') ch = '0';
        products.push_back(Rec(85, {{2, c4}, {6, "0001"}, {10, "PRODUCT " + c4}}));
        prices.push_back(Rec(98, {{2, c4}, {6, "20240101"}, {14, "10.00"}, {27, "  1.0000"}}));
        sales.push_back(Sale("0001", "20240906", c4, "  1"));
        if (p <= 200) credits.push_back(Credit("0001", "20240910", c4, "  1", "20240906"));
    }
    Table("product", products);
    Table("prdprice", prices);
    Table("invprod", sales);
    Table("credit", credits);
    const Lines l = Create("30-09-2024", [](pellmar::PDFinvoice& f) {
        f.Option1[1].setValue(true);
        // The 320 products and 200 credits make 520 rows, which fit within 600 lines.
        f.Text1[4].setText("600");
    });
    long lines = 0, creditLines = 0;
    for (const std::string& x : l) {
        // The amount is checked as well because the column heading also begins with " PRODUCT ". A
        // credit has a minus sign before 1.10, so no row is counted twice.
        if (x.rfind(" PRODUCT ", 0) == 0 && x.find("     1     1.10*") != std::string::npos)
            ++lines;
        if (x.rfind(" PRODUCT ", 0) == 0 && x.find("-1.10*") != std::string::npos)
            ++creditLines;
    }
    EXPECT_EQ(lines, 320);
    EXPECT_EQ(creditLines, 200);
}

TEST_F(DoInvoiceRun, SelectedDaysBodyShowsThePickedDays) {
    Table("customer", {Cust("0001", "A. BROWN", "2", "    ", "S")});
    Table("custdet", {Rec(400, {{2, "0001"}, {6, "abrown@example.com"}})});
    // The fortnight 30 August .. 12 September: every day 1, 2, ... 7 in both weeks.
    Table("invprod", {Sale("0001", "20240830", "0001", "  1  2  3  4  5  6  7"),
                      Sale("0001", "20240906", "0001", " 10 20 30 40 50 60 70")});
    // The 49 characters hold seven columns: three for the first week, an empty one, and three for
    // the second. Items 1 and 4 are Saturday and Tuesday, giving 2 and 5, then 20 and 50. With
    // four days picked, the last one, Thursday's 7 and 70, is not shown.
    const struct {
        std::vector<int> days;  // list items 0-6
        std::string columns;
    } cases[] = {
        {{}, B(49)},
        {{1, 4}, "      2      5" + B(7) + B(7) + "     20     50" + B(7)},
        {{0, 2, 5, 6}, "      1      3      6" + B(7) + "     10     30     60"},
    };
    for (const auto& c : cases) {
        const Lines l = Create("12-09-2024", [&](pellmar::PDFinvoice& f) {
            f.Option1[2].setValue(true);
            for (int i : c.days) f.List1[4].setSelected(i, true);
        });
        // The total covers the whole fortnight whatever days are picked: 28 + 280 = 308 units, at
        // 2.20 making 677.60.
        const std::string want = " " + shared::PadRight("FULL CREAM MILK 1L", 26) + "  2.2000" +
                                 c.columns + "   308   677.60*";
        EXPECT_NE(Find(l, want), l.end()) << c.days.size() << "\n" << want;
        EXPECT_EQ(l.back(), "~EndDoc");
    }
}

}  // namespace

namespace {

// In this format each week of the fortnight is a section with its own dates and product lines, so
// milk appears twice, once for each week, rather than as one sum.
TEST_F(DoInvoiceRun, FixedFormatBodyDatesAPageBreakInTheSecondSection) {
    Table("customer", {Cust("0001", "A. BROWN", "2", "    ", "F")});
    Table("custdet", {Rec(400, {{2, "0001"}, {6, "abrown@example.com"}})});
    Table("invprod", {Sale("0001", "20240830", "0001", "  1"),
                      Sale("0001", "20240906", "0001", "  2"),
                      Sale("0001", "20240906", "0002", "  3")});
    const std::string firstDates = B(37) + "30/08  31/08  01/09  02/09  03/09  04/09  05/09  ";
    const std::string secondDates = B(37) + "06/09  07/09  08/09  09/09  10/09  11/09  12/09  ";
    for (const bool fixed : {false, true}) {
        const Lines l = Create("12-09-2024", [&](pellmar::PDFinvoice& f) {
            f.Option1[2].setValue(true);
            // Five lines are just enough for the first milk line, the three heading lines of the
            // second section and its milk line, which pushes the loaf onto the next page.
            f.Text1[4].setText("5");
            f.Check1[23].setValue(fixed ? vbChecked : vbUnchecked);
        });
        const auto body = Find(l, "~BODY");
        ASSERT_NE(body, l.end());
        EXPECT_EQ(*(body + 1), firstDates + B(20));
        // First section: milk of the first week; a fixed price has 2 decimals.
        const std::string milk = " " + shared::PadRight("FULL CREAM MILK 1L", 26) +
                                 (fixed ? "    2.20" : "  2.2000");
        EXPECT_EQ(*(body + 4), milk + "      1" + B(42) + "     1     2.20*") << fixed;
        EXPECT_EQ(*(body + 5), secondDates) << fixed;
        EXPECT_EQ(*(body + 6), " PRODUCT DESCRIPTION        Price      Fri    Sat    Sun    Mon"
                               "    Tue    Wed    Thu TOTAL  VALUE  ");
        EXPECT_EQ(*(body + 7), "# 1" + std::string(120, '_'));
        // The second section's prices are averages.
        EXPECT_EQ(*(body + 8), " " + shared::PadRight("FULL CREAM MILK 1L", 26) + "  2.2000" +
                                   "      2" + B(42) + "     2     4.40*");
        // The loaf breaks the page: the next header is dated with the second week.
        EXPECT_EQ(*(body + 9), "");
        EXPECT_EQ(*(body + 10), "# 5Continued next page ...");
        // The search begins one past the first "~BODY", or it would find that same line again.
        const auto body2 = std::find(body + 1, l.end(), "~BODY");
        ASSERT_NE(body2, l.end());
        EXPECT_EQ(*(body2 + 1), secondDates + B(20));
        EXPECT_EQ(*(body2 + 4), " " + shared::PadRight("WHITE LOAF", 26) + "  2.2000" +
                                    "      3" + B(42) + "     3     6.60*");
        EXPECT_EQ(l.back(), "~EndDoc");
    }
}

}  // namespace

namespace {

// Cheese sold by the kilogram and by the gram is kept as two products; the invoice should show
// them as one line in kilograms.
TEST_F(DoInvoiceRun, LinkedProductsMergeTheGramLineIntoTheKilogramLine) {
    cfg.Config3.SetLinkedProducts("1");
    WriteConfig();
    s().cfg = cfg;
    Table("customer", {Cust("0001", "A. BROWN", "1")});
    Table("custdet", {Rec(400, {{2, "0001"}, {6, "abrown@example.com"}})});
    Table("product", {Rec(85, {{2, "0001"}, {6, "0001"}, {10, "CHEDDAR KG"}}),
                      Rec(85, {{2, "0002"}, {6, "0001"}, {10, "CHEDDAR GRAMS"}}),
                      Rec(85, {{2, "0003"}, {6, "0002"}, {10, "WHITE LOAF"}})});
    Table("prdprice",
          {Rec(98, {{2, "0001"}, {6, "20240101"}, {14, "10.00"}, {27, "  2.0000"}}),
           Rec(98, {{2, "0002"}, {6, "20240101"}, {14, "10.00"}, {27, "  0.0020"}}),
           Rec(98, {{2, "0003"}, {6, "20240101"}, {14, "10.00"}, {27, "  2.0000"}})});
    // The kilogram product carries "#G" and the code of its gram product, and the gram product
    // carries "#K" without a code, so the pair is found from the kilogram side.
    Table("PBarCode", {Rec(24, {{2, "0001"}, {6, "#G"}, {9, "0002"}}),
                       Rec(24, {{2, "0002"}, {6, "#K"}})});
    // 2 kg and 500 g on Friday, a loaf on Saturday.
    Table("invprod", {Sale("0001", "20240906", "0001", "  2"),
                      Sale("0001", "20240906", "0002", "500"),
                      Sale("0001", "20240906", "0003", "     1")});
    const Lines l = Create("12-09-2024", [](pellmar::PDFinvoice& f) {
        f.Option1[0].setValue(true);
        f.Check1[14].setValue(vbChecked);
    });
    const auto body = Find(l, "~BODY");
    ASSERT_NE(body, l.end());
    // 500 g count as 0.5 kg, so the quantity is 2.5. The amounts are added rather than worked out
    // anew: 2 x 2.20 = 4.40 and 500 x 0.0022 = 1.10 make 5.50. Day columns are eight characters
    // wide here, to leave room for decimals.
    EXPECT_EQ(*(body + 4), " " + shared::PadRight("CHEDDAR KG", 26) + "  2.2000" + "     2.5" +
                               B(48) + "      2.5     5.50*");
    EXPECT_EQ(*(body + 5), " " + shared::PadRight("WHITE LOAF", 26) + "  2.2000" + B(8) +
                               "       1" + B(40) + "        1     2.20*");
    // Only one cheese line may remain; a second would mean the gram line was merged but also still
    // printed.
    EXPECT_EQ(std::count_if(l.begin(), l.end(),
                            [](const std::string& x) { return x.rfind(" CHEDDAR", 0) == 0; }),
              1);
}

}  // namespace

namespace {

// A gram line found after a thousand lines still joins its kilogram line.
TEST(MergePairs, PairsBeyondAThousandLines) {
    std::vector<std::string> items;
    // Builds a printed product line with the quantity in the Friday column and in the total, and
    // an amount of 1.00. The caller puts eight characters in front of it, of which the last four
    // are the product code.
    const auto line = [](const std::string& qty) {
        return " " + std::string(25, 'X') + " " + B(8) + B(4) + shared::PadLeft(qty, 4) + B(48) +
               shared::PadLeft(qty, 9) + shared::FormatMoney(1, 9) + "*";
    };
    for (int i = 0; i < 1200; ++i) {
        std::string code = shared::PadLeft(std::to_string(i), 4);
        for (char& ch : code)
            if (ch == ' ') ch = '0';
        items.push_back("0001" + code + line(i == 1100 ? "2" : i == 1101 ? "500" : "1"));
    }
    // Stands in for the barcode table: only 1100 and 1101 form a pair, and an empty mark leaves a
    // line as it is.
    const auto marks = [](const std::string& code) {
        if (code == "1100") return shared::invoice::LinkMark{"#G", "1101"};
        if (code == "1101") return shared::invoice::LinkMark{"#K", ""};
        return shared::invoice::LinkMark{};
    };
    const std::vector<std::string> out = shared::invoice::MergePairs(items, marks);
    // 1200 lines less the merged gram line leave 1199. The kilogram line keeps its place at 1100,
    // because the line removed came after it.
    ASSERT_EQ(out.size(), 1199u);
    // These offsets count from the printed line, so the eight leading characters are gone from the
    // result. The quantity is 2 + 500 / 1000 = 2.5, and the two amounts of 1.00 make 2.00.
    EXPECT_EQ(out[1100].substr(35, 8), "     2.5");
    EXPECT_EQ(out[1100].substr(91, 18), "      2.5     2.00");
}

}  // namespace

namespace {

// The head office's statement and its branches' invoices are one print job, one e-mail.
TEST_F(HeadOfficeRun, TheGroupPrintsAsOneJob) {
    pellmar::RegisterInvoicesForms(s());
    Create("12-09-2024", [](pellmar::PDFinvoice& f) { f.Check1[5].setValue(vbChecked); });
    auto& pdf = dynamic_cast<print::RecordingPrinter&>(s().Printers.At(1));
    // Clearing the recording first means the job and page counts below belong to this printing
    // alone.
    pdf.Clear();
    // The handlers are set before Show because a modal form does not return until it is closed.
    // The inner one must likewise be in place before Command2, whose click brings up the Printing
    // form.
    d.onModal<pellmar::PDFinvoice>("PDFinvoice", [&](pellmar::PDFinvoice& f) {
        d.onModal<pellmar::Printing>("Printing", [&](pellmar::Printing& p) { d.click(p.Command1); });
        d.click(f.Command2);
        d.click(f.Command3);
    });
    pellmar::PDFinvoice form(s());
    form.Show(vbModal);
    ASSERT_EQ(pdf.JobsEnded(), 1);
    // The command page, the statement and the two branch invoices.
    EXPECT_EQ(pdf.PagesOfJob(1), 4);
    std::vector<std::string> commands;
    for (const auto& op : pdf.Ops())
        if (op.commands) commands.push_back(op.text);
    ASSERT_FALSE(commands.empty());
    EXPECT_EQ(commands[0], "#_ email ho@example.com _#");
}

}  // namespace

namespace {

// Contract deliveries of the contra account: a blank contra digit counts for account 1.
TEST_F(DoInvoiceRun, ContraChargesOfTheAccountsDeliveries) {
    s().ContraCodes[1] = "0009";
    // 10 units of 2 litres at 5 cents a litre, cartage GST 10 %: 1.00 and 0.10 a delivery.
    const auto line = [](const char* contra, std::initializer_list<int> days) {
        std::string r = Rec(68, {{2, "0012"}, {6, "20240906"}, {14, "0001"}, {43, "1"},
                                 {44, "1"}, {46, "9"}, {63, "*05 00"}, {66, contra}});
        // Day d has its three characters at 18 + 3 * (d - 1): Friday at 18, Monday, day 4, at 27.
        for (int d : days) shared::PutField(r, 18 + 3 * (d - 1), 3, " 10");
        return r;
    };
    Table("product", {Rec(85, {{2, "0001"}, {6, "0100"}, {37, "2.00"}, {53, "0"}})});
    // One delivery has a blank contra and two have "1", so three are charged to this account. The
    // two marked "2" belong to another contra account and must not add to the sum.
    Table("invprod", {line(" ", {1}), line("2", {1, 2}), line("1", {3, 4})});
    // The record is 4 + 8 + 8 = 20 characters, the same length that OpenFixedFile is given below.
    Put("cartgst.dat",
        shared::PadRight("10", 4) + shared::PadRight("20240101", 8) + std::string(8, ' '));
    std::string name = "cartgst";
    pellmar::OpenFixedFile(s(), name, 6, 20);
    Table("customer", {Cust("0009", "CARTAGE CO", "1"), Cust("0012", "CONTRACT CUST", "9")});
    Table("custdet", {Rec(400, {{2, "0009"}, {6, "cartage@example.com"}})});
    // The first line of this text replaces the usual "Delivery charge", and its "~" is dropped
    // when printed.
    Put("ContrAc.txt", "Cartage ~14fee\r\nsecond\r\n");
    const Lines l = Create("12-09-2024", {});
    const auto at = Find(l, "# 2 Cartage 14fee");
    ASSERT_NE(at, l.end());
    // Three deliveries at 1.00 plus 0.10 make 3.30, of which 0.30 is GST.
    EXPECT_EQ(*(at + 1), "# 2 Period  from 06-09-2024  to  12-09-2024:" + B(42) + "      3.30*");
    EXPECT_NE(Find(l, "# 7Total Includes G.S.T. of  (*)      $0.30"), l.end());
}

// A month that starts inside a week: that week's deliveries from the first of the month on are
// charged, the days before it are not.
TEST_F(DoInvoiceRun, ContraChargesOfAMonthStartingInsideAWeek) {
    s().ContraCodes[1] = "0009";
    const auto line = [](const char* week, std::initializer_list<int> days) {
        std::string r = Rec(68, {{2, "0012"}, {6, week}, {14, "0001"}, {43, "1"}, {44, "1"},
                                 {46, "9"}, {63, "*05 00"}, {66, "1"}});
        // As in the test before, but the week varies and the contra digit is fixed at "1", so only
        // the dates decide what is charged.
        for (int d : days) shared::PutField(r, 18 + 3 * (d - 1), 3, " 10");
        return r;
    };
    Table("product", {Rec(85, {{2, "0001"}, {6, "0100"}, {37, "2.00"}, {53, "0"}})});
    // Friday 30-08 and Sunday 01-09 of the week from 30-08, Friday 06-09 of the next; one of the
    // week from 13-09, after the period.
    Table("invprod", {line("20240830", {1, 3}), line("20240906", {1}), line("20240913", {1})});
    Put("cartgst.dat",
        shared::PadRight("10", 4) + shared::PadRight("20240101", 8) + std::string(8, ' '));
    std::string name = "cartgst";
    pellmar::OpenFixedFile(s(), name, 6, 20);
    Table("customer", {Cust("0009", "CARTAGE CO", "4"), Cust("0012", "CONTRACT CUST", "9")});
    Table("custdet", {Rec(400, {{2, "0009"}, {6, "cartage@example.com"}})});
    const Lines l =
        Create("12-09-2024", [](pellmar::PDFinvoice& f) { f.Option1[1].setValue(true); });
    const auto at = Find(l, "# 2 Delivery charge");
    ASSERT_NE(at, l.end());
    // A monthly run counts from the first of the month to the date typed in, even when that is not
    // the month's last day. Two deliveries fall inside, 01-09 and 06-09, making 2 x 1.10 = 2.20.
    EXPECT_EQ(*(at + 1), "# 2 Period  from 01-09-2024  to  12-09-2024:" + B(42) + "      2.20*");
    EXPECT_NE(Find(l, "# 7Total Includes G.S.T. of  (*)      $0.20"), l.end());
}

}  // namespace
