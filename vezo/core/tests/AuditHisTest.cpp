// The audit history report from fixture audit files: the whole range, the user, customer and
// count filters, names of customers and suppliers, order and holiday entries, the refusals, and
// "&Display" to the column viewer or the print dialog.
#include <gtest/gtest.h>

#include <functional>
#include <optional>

#include "platform/print/Printer.h"
#include "shared/postings/Audit.h"
#include "shared/reports/Printing.h"
#include "shared/reports/RepShow2.h"
#include "shared/reports/ReportFile.h"
#include "shared/reports/ReportState.h"
#include "shared/text/TextHelpers.h"
#include "vezo/core/AuditHis.h"
#include "vezo/core/tests/Fixture.h"

namespace {

using shared::auditop::kDailySales;

// Runs the audit history form from typed input to finished report. SetUp makes a user, a report
// number and small customer and supplier tables; the tests write audit files with Day and Sale,
// and Produce fills in the form and returns the report file's lines. A script for a modal form has
// to be registered with onModal before Show, because Show does not return until the script has
// closed the form. The remaining tests drive the form's boxes, list, viewer and print dialog
// directly.
class AuditHisTest : public fixture::Folder {
  protected:
    // The base comes first, since the state and the folder used below are its work. User "AB" and
    // report 41 give the file name "report41AB.fil" that Lines reads. Code 0123 is both a customer
    // and a supplier on purpose: the name printed then shows which table was used.
    void SetUp() override {
        Folder::SetUp();
        s().UserName = "AB";
        s().core.ReportNo = 41;
        Table("customer", {fixture::Rec(40, {{2, "0123"}, {6, "Smith Dairy"}}),
                           fixture::Rec(40, {{2, "0200"}, {6, "Corner Store"}})});
        Table("supplier", {fixture::Rec(40, {{2, "0123"}, {6, "Valley Milk Co"}})});
        // Built here and not as a plain member, because it needs the state that exists only after
        // the base's SetUp.
        env_.emplace(shared::ReportEnv{s().core, s().cfg, "AB", rep, printers});
    }

    // An audit file: lines of user, time and the form's text.
    void Day(const std::string& ymd, const std::vector<std::string>& lines) {
        // Every line gets its own line end, the last one too; an empty list of lines makes an
        // empty file.
        std::string b;
        for (const auto& l : lines) b += l + "\r\n";
        Put(ymd + ".aud", b);
    }
    // The date is the one inside the entry and may differ from the day of the file it is put in.
    // The time is fixed at 09:15.
    static std::string Sale(const std::string& user, const std::string& code,
                            const std::string& date, double before = 10, double after = 12.5) {
        return user + "09:15" + shared::AuditAmounts(code, kDailySales, date, before, after);
    }

    // Types the entries, produces the report and leaves the form; returns the report's lines.
    std::vector<std::string> Produce(const std::string& user, const std::string& from,
                                     const std::string& to, const std::string& code,
                                     const std::string& limit) {
        // This only registers the script; it runs during the Show below. Empty arguments leave
        // their box untouched, which tests the form's own defaults.
        d.onModal<vezo::AuditHis>("AuditHis", [&](vezo::AuditHis& f) {
            if (!user.empty()) d.type(f.Text1[0], user);
            d.type(f.Text1[1], from);
            d.type(f.Text1[2], to);
            if (!code.empty()) d.type(f.Text1[3], code);
            // Moving on to the limit box makes the form leave the code box, as a user would by
            // tabbing, before the report is produced.
            d.focus(f.Text1[5]);
            if (!limit.empty()) d.type(f.Text1[5], limit);
            d.click(f.Command1);
            d.click(f.Command3);
        });
        vezo::AuditHis f(s(), Env());
        f.Show(forms::vbModal);
        return Lines();
    }
    // Splits the report at its line ends. Text after the last line end still counts as a line: the
    // length then runs past the end, and substr cuts it off there. An empty file gives no lines.
    std::vector<std::string> Lines() const {
        std::vector<std::string> r;
        std::string text = Get("report41AB.fil");
        for (std::size_t at = 0; at < text.size();) {
            const std::size_t e = text.find("\r\n", at);
            r.push_back(text.substr(at, e - at));
            at = e == std::string::npos ? text.size() : e + 2;
        }
        return r;
    }
    // Builds an expected body line. Only the name is padded here, so callers pass the operation at
    // its full 15 characters and the two amounts as 10 characters each.
    static std::string Body(const std::string& user, const std::string& code,
                            const std::string& name, const std::string& op, const std::string& dmy,
                            const std::string& amounts, const std::string& time = "09:15") {
        return " " + user + "   " + time + " " + code + " " + shared::PadRight(name, 25) + " " +
               op + " " + dmy + amounts;
    }

    shared::ReportEnv& Env() { return *env_; }

    // Declared before env_, which is made over them, so that env_ is destroyed first.
    shared::ReportState rep;
    print::Printers printers;
    std::optional<shared::ReportEnv> env_;
};

// Covers the choice of files by day, the order of the lines and where the names come from. Code
// "0000" filters nothing, as an empty code box does.
TEST_F(AuditHisTest, EveryLineOfTheRangeInOrderUnderTheHeader) {
    // The second entry is dated 28 February but lies in the file of 1 March, and it is expected in
    // the report: the range picks files by their day, not entries by their own date.
    Day("20140301", {Sale("AB", "0123", "20140301"), Sale("CD", "0200", "20140228", 0, 5)});
    // A purchase takes its name from the supplier table, so 0123 is Valley Milk Co here and Smith
    // Dairy in the sale above.
    Day("20140302", {"AB09:16" + shared::AuditAmounts("0123", shared::auditop::kPurchase,
                                                      "20140302", 0, 99.9)});
    // Code 0999 is in neither table; the line is kept with a blank name.
    Day("20140303", {Sale("CD", "0999", "20140303")});
    Day("20140304", {Sale("AB", "0123", "20140304")});  // after the range
    const auto lines = Produce("", "01-03-2014", "03-03-2014", "0000", "");
    const std::vector<std::string> want = {
        " 8100  2 4  7 5 1330 4415 6010 7010 8010",
        " Audit History 01-03-2014 to 03-03-2014",
        " For all users.",
        " User Time  Customer/Supplier" + std::string(14, ' ') + "Operation" + std::string(7, ' ') +
            "Date        Orig Amt    Amount ",
        Body("AB", "0123", "Smith Dairy", "Daily Sales    ", "01-03-2014", "     10.00     12.50"),
        Body("CD", "0200", "Corner Store", "Daily Sales    ", "28-02-2014", "      0.00      5.00"),
        Body("AB", "0123", "Valley Milk Co", "* Purchase     ", "02-03-2014",
             "      0.00     99.90", "09:16"),
        Body("CD", "0999", "", "Daily Sales    ", "03-03-2014", "     10.00     12.50"),
    };
    EXPECT_EQ(lines, want);
    EXPECT_EQ(rep.FontCode, 8);
    // The page index of the viewers: pages of 20 lines from the first body line.
    const std::string idx = Get("report41AB.idx");
    // One page start takes four bytes, and four body lines fit on a single page.
    ASSERT_EQ(idx.size(), 4u);
    std::uint32_t first = 0;
    // Puts the number together from the highest byte, which is stored last.
    for (int b = 3; b >= 0; --b)
        first = (first << 8) | static_cast<unsigned char>(idx[static_cast<std::size_t>(b)]);
    // The start of the first body line: the four header lines, their four line ends of 2
    // characters each (8), and 1 because positions count from 1.
    EXPECT_EQ(first, lines[0].size() + lines[1].size() + lines[2].size() + lines[3].size() + 8 + 1);
}

// Each filter is tried alone and then both together, on the same four entries.
TEST_F(AuditHisTest, UserAndCustomerFilters) {
    Day("20140301", {Sale("AB", "0123", "20140301"), Sale("CD", "0123", "20140301"),
                     Sale("AB", "0200", "20140301"),
                     "AB09:20" + shared::AuditAmounts("0123", shared::auditop::kSuppPayment,
                                                      "20140301", 0, 40)});
    {
        const auto lines = Produce("AB", "01-03-2014", "01-03-2014", "", "");
        // Four header lines and the three entries of AB; the sale by CD is left out.
        ASSERT_EQ(lines.size(), 7u);
        EXPECT_EQ(lines[2], " For  User ID = AB.");
        EXPECT_EQ(lines[4].substr(0, 17), " AB   09:15 0123 ");
        EXPECT_EQ(lines[5].substr(0, 17), " AB   09:15 0200 ");
        EXPECT_EQ(lines[6].substr(0, 31), " AB   09:20 0123 Valley Milk Co");
    }
    {
        // Customer 0123: its lines and those of supplier 0123.
        const auto lines = Produce("", "01-03-2014", "01-03-2014", "123", "");
        // Typing "123" finds code 0123. The code filter looks at the number alone, so the supplier
        // payment is listed along with the two sales, and only the sale to 0200 drops out.
        ASSERT_EQ(lines.size(), 7u);
        EXPECT_EQ(lines[4].substr(0, 30), " AB   09:15 0123 Smith Dairy  ");
        EXPECT_EQ(lines[5].substr(0, 30), " CD   09:15 0123 Smith Dairy  ");
        EXPECT_EQ(lines[6].substr(0, 30), " AB   09:20 0123 Valley Milk C");
    }
    {
        const auto lines = Produce("CD", "01-03-2014", "01-03-2014", "0200", "");
        // CD has an entry, but none for 0200. Both filters must match, which leaves the header.
        EXPECT_EQ(lines.size(), 4u);
    }
}

// A limit of 5 takes the three entries of the first day and two of the second; the third day is
// not reached.
TEST_F(AuditHisTest, TheLimitCountsAcrossTheRange) {
    auto day = [&](const std::string& ymd, int n) {
        std::vector<std::string> v;
        // The running number serves as both amounts, so a line can be recognised by its figures.
        for (int i = 0; i < n; ++i) v.push_back(Sale("AB", "0123", ymd, i, i));
        Day(ymd, v);
    };
    day("20140301", 3);
    day("20140302", 4);
    day("20140303", 2);
    const auto lines = Produce("", "01-03-2014", "03-03-2014", "", "5");
    ASSERT_EQ(lines.size(), 4u + 5u);
    for (int i = 0; i < 3; ++i) EXPECT_NE(lines[4 + i].find("01-03-2014"), std::string::npos) << i;
    // Amounts 0 and 1 show that the limit keeps the earliest entries of the second day, in file
    // order.
    EXPECT_NE(lines[7].find("02-03-2014      0.00      0.00"), std::string::npos);
    EXPECT_NE(lines[8].find("02-03-2014      1.00      1.00"), std::string::npos);
}

// Five entries that lack a code, a date or amounts; each must still give a body line of the usual
// layout.
TEST_F(AuditHisTest, EntriesWithoutAmountsOrCodes) {
    Day("20140301",
        {"AB09:15" + shared::AuditOrder("0123", shared::auditop::kStandardOrder, "20140301", 12),
         "AB09:16" + shared::AuditPrelGetOrders("20140305"),
         "AB09:17" + shared::AuditHoliday("0200", true, "20140301"),
         "AB09:18" + shared::AuditPrelim("0200", ""),
         "AB09:19" + std::string("0123Cust Credit Ctl20140301INACTIVE  ACTIVE")});
    const auto lines = Produce("", "01-03-2014", "01-03-2014", "", "");
    ASSERT_EQ(lines.size(), 9u);
    // What the two amount columns show for an entry that carries no amounts.
    const std::string zeros = "      0.00      0.00";
    // The 12 of the order stands in the first amount column, and the second is zero.
    EXPECT_EQ(lines[4], Body("AB", "0123", "Smith Dairy", "Standard Order ", "01-03-2014",
                             "     12.00      0.00"));
    // No code gives four blanks and an empty name. The entry's date of 5 March lies outside the
    // range, but its file does not.
    EXPECT_EQ(lines[5], Body("AB", "    ", "", "Prel Get Orders", "05-03-2014", zeros, "09:16"));
    EXPECT_EQ(lines[6],
              Body("AB", "0200", "Corner Store", "Holiday Created", "01-03-2014", zeros, "09:17"));
    // An empty date is printed as ten blanks, which keeps the amounts in their columns.
    EXPECT_EQ(lines[7], Body("AB", "0200", "Corner Store", "Prelim Sales   ", std::string(10, ' '),
                             zeros, "09:18"));
    // "ACT" among the amounts: the two fields copied as they stand.
    EXPECT_EQ(lines[8], Body("AB", "0123", "Smith Dairy", "Cust Credit Ctl", "01-03-2014",
                             "INACTIVE    ACTIVE  ", "09:19"));
}

// An empty range is not an error and still writes a header, whereas a missing date or a report in
// use elsewhere is refused with a message and leaves the file alone.
TEST_F(AuditHisTest, RefusalsAndEmptyRanges) {
    Day("20140301", {Sale("AB", "0123", "20140301")});
    // A last date before the first: the header alone.
    EXPECT_EQ(Produce("", "03-03-2014", "01-03-2014", "", "").size(), 4u);
    // A range without audit files: the header alone.
    EXPECT_EQ(Produce("", "01-04-2014", "30-04-2014", "", "").size(), 4u);

    // No dates: refused, nothing written.
    Put("report41AB.fil", "old\r\n");
    d.answer(forms::vbOK, "You must specify a Valid Date!");
    d.onModal<vezo::AuditHis>("AuditHis", [&](vezo::AuditHis& f) {
        // Only the first date is typed; the missing last date is what gets refused.
        d.type(f.Text1[1], "01-03-2014");
        d.click(f.Command1);
        d.click(f.Command3);
    });
    {
        vezo::AuditHis f(s(), Env());
        f.Show(forms::vbModal);
    }
    EXPECT_EQ(Get("report41AB.fil"), "old\r\n");

    // The same user producing report 41 on another PC: refused, that report untouched.
    shared::Core other(dir(), clock_, rt_);
    shared::ReportState otherRep;
    shared::ReportEnv otherEnv{other, s().cfg, "AB", otherRep, printers};
    ASSERT_EQ(shared::OpenReportFile(otherEnv, 41), 0);
    other.Files.print(1, "being written");
    d.answer(forms::vbOK, "Report is being produced by another user!");
    d.onModal<vezo::AuditHis>("AuditHis", [&](vezo::AuditHis& f) {
        d.type(f.Text1[1], "01-03-2014");
        d.type(f.Text1[2], "01-03-2014");
        // The keys stand in for the buttons here: F2 produces the report and Escape leaves the
        // form.
        d.press(forms::vbKeyF2);
        d.press(forms::vbKeyEscape);
    });
    {
        vezo::AuditHis f(s(), Env());
        f.Show(forms::vbModal);
    }
    // Closed before the comparison, so that the text is in the file when it is read.
    other.Files.close(1);
    EXPECT_EQ(Get("report41AB.fil"), "being written\r\n");
}

TEST_F(AuditHisTest, DisplayShowsTheViewerOrThePrintDialog) {
    Day("20140301", {Sale("AB", "0123", "20140301")});
    // The viewer and the dialog open while the form's own script is running, so their scripts are
    // registered ahead of it.
    d.onModal<shared::RepShow2>("RepShow2", [&](shared::RepShow2& v) {
        EXPECT_EQ(rep.ColReport, 1);
        const auto ls = v.Picture1.surface().Lines();
        ASSERT_EQ(ls.size(), 5u);
        // The viewer begins with the title; the row of numbers that heads the report file is not
        // shown.
        EXPECT_EQ(ls[0].Text(), " Audit History 01-03-2014 to 01-03-2014");
        EXPECT_NE(ls[4].Text().find("Smith Dairy"), std::string::npos);
        d.press(forms::vbKeyEscape);
    });
    d.onModal<shared::Printing>("Printing", [&](shared::Printing& p) { d.click(p.Command2); });
    d.onModal<vezo::AuditHis>("AuditHis", [&](vezo::AuditHis& f) {
        d.type(f.Text1[1], "01-03-2014");
        d.type(f.Text1[2], "01-03-2014");
        d.click(f.Command1);
        // Once the report is produced the focus is on "&Display", ready for the next step.
        EXPECT_EQ(f.ActiveControl(), &f.Command2);
        d.click(f.Command2);  // Screen
        d.click(f.Option2);
        d.click(f.Command2);  // Printer: the dialog, cancelled
        // Left by the cancelled print dialog in the report state that the test shares with the
        // form.
        EXPECT_EQ(rep.CancelFlag, 1);
        d.click(f.Command3);
    });
    vezo::AuditHis f(s(), Env());
    f.Show(forms::vbModal);
    // After the form has closed, slots 1 and 2 must be empty again.
    EXPECT_FALSE(s().core.DbHandle[1]);
    EXPECT_FALSE(s().core.DbHandle[2]);
}

// Three results of the code box: a known code is filled up to four digits and named, 0 stands for
// all customers, and an unknown code gives 25 blanks.
TEST_F(AuditHisTest, CodeBoxShowsTheName) {
    d.onModal<vezo::AuditHis>("AuditHis", [&](vezo::AuditHis& f) {
        d.type(f.Text1[3], "123");
        d.press(forms::vbKeyReturn);
        EXPECT_EQ(f.Text1[3].Text(), "0123");
        EXPECT_EQ(shared::RTrim(f.Text1[4].Text()), "Smith Dairy");
        // Enter in the code box moves on to the name box.
        EXPECT_EQ(f.ActiveControl(), &f.Text1[4]);
        d.focus(f.Text1[3]);
        d.type(f.Text1[3], "0");
        d.focus(f.Text1[5]);
        EXPECT_EQ(f.Text1[4].Text(), "All customers");
        d.type(f.Text1[3], "777");
        d.focus(f.Text1[5]);
        EXPECT_EQ(f.Text1[4].Text(), std::string(25, ' '));
        d.click(f.Command3);
    });
    vezo::AuditHis f(s(), Env());
    f.Show(forms::vbModal);
}

// The name search's matches are picked by a click on the list or from the keyboard (Down into
// the list, Down to the match, Enter or Space); leaving the name box for the list keeps it up.
TEST_F(AuditHisTest, AMatchOfTheNameSearchIsPickedByMouseAndKeyboard) {
    // Two names begin with "Smi", and the one wanted is second in the list, so accepting the first
    // line by mistake would be noticed.
    Table("customer", {fixture::Rec(40, {{2, "0123"}, {6, "Smith Dairy"}}),
                       fixture::Rec(40, {{2, "0009"}, {6, "Smithfield Deli"}}),
                       fixture::Rec(40, {{2, "0200"}, {6, "Corner Store"}})});
    // Three ways to pick the same line, index 1, so one set of checks serves them all.
    const std::vector<std::function<void(vezo::AuditHis&)>> picks = {
        [&](vezo::AuditHis& f) { d.select(f.List1, 1); },
        [&](vezo::AuditHis&) {
            d.press(forms::vbKeyDown);
            d.press(forms::vbKeyDown);
            d.press(forms::vbKeyReturn);
        },
        [&](vezo::AuditHis&) {
            d.press(forms::vbKeyDown);
            d.press(forms::vbKeyDown);
            d.press(forms::vbKeySpace);
        },
    };
    // Every way gets a form of its own, so nothing is left over from the pick before; the index in
    // the messages tells which way failed.
    for (std::size_t i = 0; i < picks.size(); ++i) {
        d.onModal<vezo::AuditHis>("AuditHis", [&](vezo::AuditHis& f) {
            d.type(f.Text1[4], "Smi");
            // A failed ASSERT leaves this script only, not the whole test.
            ASSERT_TRUE(f.List1.Visible()) << i;
            ASSERT_EQ(f.List1.ListCount(), 2) << i;
            EXPECT_EQ(f.List1.Style(), 1);
            picks[i](f);
            // A pick fills in both code and name, hides the list and moves the focus on to the
            // limit box.
            EXPECT_EQ(f.Text1[3].Text(), "0009") << i;
            EXPECT_EQ(shared::RTrim(f.Text1[4].Text()), "Smithfield Deli") << i;
            EXPECT_FALSE(f.List1.Visible()) << i;
            EXPECT_EQ(f.ActiveControl(), &f.Text1[5]) << i;
            d.click(f.Command3);
        });
        vezo::AuditHis f(s(), Env());
        f.Show(forms::vbModal);
    }
}

}  // namespace
