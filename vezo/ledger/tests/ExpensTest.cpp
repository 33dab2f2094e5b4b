// Report 35 through the form: the postings report of one account (merge order, the amounts the
// ledgers received by their classes, details cut), the expenses by source with "Expense Ledgers
// Only", the collated report with its sub totals, a stop asked for during a run, the refusals,
// and two users' reports kept apart.
#include "vezo/ledger/Expens.h"
#include "vezo/ledger/tests/LedgerFixture.h"

namespace {

using namespace ledger_test;

// Builds a posting record by position: a blank, then date (8), side (1), two ledger codes (4
// each), amount (8) and details (18). Nothing separates the fields, so a code or date of another
// length shifts everything after it.
std::string Post(const std::string& date, const std::string& side, const std::string& code1,
                 const std::string& code2, double amount, const std::string& details) {
    return " " + date + side + code1 + code2 + shared::FormatMoney(amount, 8) +
           shared::PadRight(details, 18);
}
// Total includes the GST: 110 with 10 of GST is reported as 100 before GST, 10 and 110.
std::string Expense(const std::string& code, const std::string& date, double total, double gst,
                    const std::string& details) {
    return " " + code + date + shared::FormatMoney(total, 8) + shared::PadRight(details, 19) +
           shared::FormatMoney(gst, 8);
}
std::string Invoice(const std::string& code, const std::string& date, double total, double gst,
                    const std::string& details) {
    // Each pair is a one-based position and its text, so date, code, total and details run on from
    // 6 to 41. Columns 42 to 48 are given no text before the GST at 49.
    return fixture::Rec(shared::schema::sinvoice::kWidth, {{2, "0001"},
                                                           {6, date},
                                                           {14, code},
                                                           {18, shared::FormatMoney(total, 8)},
                                                           {26, shared::PadRight(details, 16)},
                                                           {49, shared::FormatMoney(gst, 8)}});
}
std::string M(double v, int w) {
    return shared::FormatMoney(v, w);
}
std::string Name(const std::string& n) {
    return shared::PadRight(n, 32);
}
const std::string kRule = "# 1" + std::string(250, '-');

class ExpensTest : public LedgerFolder {
  protected:
    void SetUp() override {
        LedgerFolder::SetUp();
        // The user name becomes part of the report's file name, report35AB.fil, which Lines reads
        // by default.
        s().UserName = "AB";
        core().ReportNo = 35;
        // Codes 4999, 5000 and 5001 sit on the edge of the expense range. The expected reports
        // leave out the direct expense of 4999, list the one of 5000, and leave out the invoice of
        // 5000 while listing that of 5001.
        Table("genled",
              {Account("0500", "SUSPENSE"), Account("2010", "PETTY CASH"), Account("3120", "GST"),
               Account("4010", "SALES"), Account("4999", "OTHER INCOME"),
               Account("5000", "COST OF SALES"), Account("5001", "FREIGHT"),
               Account("6210", "FUEL"), Account("6300", "REPAIRS")});
        // The records are deliberately out of date order, and the one of 20 September lies past
        // the end date that Produce types, so neither sorting nor the date limit can be skipped
        // unnoticed.
        Table("posting", {Post("20240902", "T", "6210", "2010", 100, "FUEL CARD SEPTEMBER"),
                          Post("20240902", "T", "2010", "3120", 50, "CASH IN"),
                          Post("20240901", "T", "4010", "2010", 100, "SALE"),
                          Post("20240903", "F", "6210", "2010", 100, "REFUND"),
                          Post("20240904", "T", "0500", "2010", 30, "SUSPENSE"),
                          Post("20240920", "T", "6210", "2010", 7, "OUTSIDE")});
        Table("expense", {Expense("4999", "20240905", 22, 2, "DONATION"),
                          Expense("5000", "20240906", 110, 10, "FREIGHT IN"),
                          Expense("6210", "20240907", 55, 5, "DIESEL")});
        Table("Sinvoice", {Invoice("5000", "20240905", 33, 3, "INV 1"),
                           Invoice("5001", "20240906", 44, 4, "INV 2"),
                           Invoice("6300", "20240908", 11, 1, "INV 3")});
    }
    std::vector<std::string> Lines(const std::string& user = "AB") {
        return GetLines("report35" + user + ".fil");
    }
    // Produces with the form set up by choose, dates 01-09-2024 to 15-09-2024.
    std::vector<std::string> Produce(std::function<void(vezo::Expens&)> choose) {
        // The handler is registered first because OpenForm runs it while the form is open. The run
        // may have closed the form, so Command3 is clicked only if it is still loaded.
        d.onModal<vezo::Expens>("Expens", [&](vezo::Expens& f) {
            d.type(f.Text1, "01-09-2024");
            d.type(f.Text2, "15-09-2024");
            choose(f);
            d.click(f.Command1);
            if (f.Loaded()) d.click(f.Command3);
        });
        EXPECT_TRUE(s().OpenForm("Expens"));
        // These are the lines of user AB whatever UserName holds by now; a test that changes the
        // user must call Lines with that name.
        return Lines();
    }
    static void Choose(vezo::Expens& f, const std::string& code) {
        for (int i = 0; i < f.Combo1.ListCount(); ++i)
            if (f.Combo1.List(i).substr(0, 4) == code) f.Combo1.setListIndex(i);
    }
    static std::string PostLine(const std::string& code, const std::string& name,
                                const std::string& date, double amount, const std::string& det) {
        // The text before the amount takes 52 characters (1+4+1+32+1+10+3), which is why the total
        // line below starts with 52 blanks: both amounts end in column 64. Details have 13 places,
        // so FUEL CARD SEPTEMBER is expected as FUEL CARD SEP.
        return " " + code + " " + Name(name) + " " + date + "   " + M(amount, 12) + "  " +
               shared::PadRight(det, 13);
    }
};

TEST_F(ExpensTest, PostingsMergeByDateWithTheAmountsTheLedgersReceived) {
    auto ls = Produce([&](vezo::Expens& f) {
        Choose(f, "2010");
        d.click(f.Option2);
    });
    const std::vector<std::string> want = {
        " 8 84  237 4010 5312 6719",
        " Postings: 2010 " + Name("PETTY CASH"),
        " From 01-09-2024  to  15-09-2024.",
        " Balancing Ledger" + std::string(22, ' ') +
            "Date              Amount     Reason (Details) ",
        // A credit account posted against a debit one: the same sign.
        PostLine("4010", "SALES", "01-09-2024", 100, "SALE"),
        // Equal dates: the account as ledger 1 first.
        PostLine("3120", "GST", "02-09-2024", 50, "CASH IN"),
        // Both debit accounts: the balancing side takes the other sign.
        PostLine("6210", "FUEL", "02-09-2024", -100, "FUEL CARD SEP"),
        PostLine("6210", "FUEL", "03-09-2024", 100, "REFUND"),
        // An account of no class as ledger 1: 2010 received the amount as a debit.
        PostLine("0500", "SUSPENSE", "04-09-2024", 30, "SUSPENSE"),
        kRule,
        std::string(52, ' ') + M(180, 12),
    };
    // The total is the signed sum of the five lines: 100 + 50 - 100 + 100 + 30 = 180.
    EXPECT_EQ(ls, want);
    // A run must leave no work file under this fixed name, which would be the same for every user
    // of the folder.
    EXPECT_FALSE(Exists("post.dat"));

    // The same postings seen from 6210: its own side as entered.
    ls = Produce([&](vezo::Expens& f) {
        Choose(f, "6210");
        d.click(f.Option2);
    });
    // Four heading lines, the two postings of 6210 within the dates, the rule and the total.
    ASSERT_EQ(ls.size(), 8u);
    EXPECT_EQ(ls[4], PostLine("2010", "PETTY CASH", "02-09-2024", 100, "FUEL CARD SEP"));
    // Side F reverses the sign that side T gives: 6210 is ledger 1 in both postings, yet one shows
    // 100 and the other -100.
    EXPECT_EQ(ls[5], PostLine("2010", "PETTY CASH", "03-09-2024", -100, "REFUND"));
}

TEST_F(ExpensTest, ExpenseLedgersOnlyBySource) {
    const auto ls = Produce([&](vezo::Expens& f) {
        // With both boxes ticked the report is split by source, without sub totals per ledger, and
        // the postings to 6210 that fall within the dates appear nowhere.
        d.click(f.Check1[0]);
        d.click(f.Check1[1]);
    });
    // Each section closes with its own total and the last line adds them: 150 + 50 = 200 before
    // GST, 15 + 5 = 20 of GST and 165 + 55 = 220 in all.
    const std::vector<std::string> want = {
        " 8105  237 4010 5110 6210 7310 8419",
        " Expenses:      All Expenses",
        " From 01-09-2024  to  15-09-2024.",
        " Ledger" + std::string(32, ' ') +
            "Date       Amount Ex    GST      Amount inc   Reason (Details) ",
        "# 5From Direct Expense Entry",
        " 5000 " + Name("COST OF SALES") + " 06-09-2024 " + M(100, 10) + " " + M(10, 10) +
            M(110, 11) + " FREIGHT IN         ",
        " 6210 " + Name("FUEL") + " 07-09-2024 " + M(50, 10) + " " + M(5, 10) + M(55, 11) +
            " DIESEL             ",
        kRule,
        " Direct Total" + std::string(36, ' ') + M(150, 11) + M(15, 11) + M(165, 11),
        kRule,
        "# 5Supplier Invoices",
        " 5001 " + Name("FREIGHT") + " 06-09-2024 " + M(40, 10) + M(4, 11) + M(44, 11) +
            " INV 2              ",
        " 6300 " + Name("REPAIRS") + " 08-09-2024 " + M(10, 10) + M(1, 11) + M(11, 11) +
            " INV 3              ",
        kRule,
        " Invoice Total" + std::string(35, ' ') + M(50, 11) + M(5, 11) + M(55, 11),
        kRule,
        " Grand Total" + std::string(37, ' ') + M(200, 11) + M(20, 11) + M(220, 11),
    };
    EXPECT_EQ(ls, want);
    // The amounts end at 60, 71 and 82, the details from 84.
    EXPECT_EQ(ls[5].substr(50, 10), M(100, 10));
    // Offsets of substr count from 0, so 83 is column 84.
    EXPECT_EQ(ls[5].substr(83, 10), "FREIGHT IN");
}

TEST_F(ExpensTest, CollatedLedgersWithTheirSubTotals) {
    // 6210's lines add up to 0 in this period: no sub total.
    Table("expense", {Expense("5001", "20240905", 110, 10, "CARTAGE"),
                      Expense("6210", "20240907", 10, 0, "DIESEL")});
    // SetUp's postings have to be replaced, since they would give 6210 other amounts. Its expense
    // of 10 and this posting's -10 now cancel. The Sinvoice table of SetUp stays in use.
    Table("posting", {Post("20240902", "T", "5001", "2010", 50, "FREIGHT ACCRUED"),
                      Post("20240903", "F", "4010", "6210", 10, "FUEL RECOVERED")});
    // Nothing is chosen, so the form's default settings give the collated report.
    const auto ls = Produce([](vezo::Expens&) {});
    // The count is 4 heading lines, 6 for 5001 (three entries, rule, sub total, blank line), 2 for
    // 6210, 4 for 6300, and the closing rule with the grand total.
    ASSERT_EQ(ls.size(), 18u);
    EXPECT_EQ(ls[4], " 5001 " + Name("FREIGHT") + " 05-09-2024 " + M(100, 10) + " " + M(10, 10) +
                         " " + M(110, 10) + " CARTAGE            ");
    EXPECT_EQ(ls[5], " 5001 " + Name("FREIGHT") + " 06-09-2024 " + M(40, 10) + M(4, 11) +
                         M(44, 11) + " INV 2           ");
    // Within a ledger the order is by source, not by date: direct expense, invoice, then posting,
    // though this posting of 2 September is the oldest of the three. A posting has no GST, so that
    // column is blank.
    EXPECT_EQ(ls[6], " 5001 " + Name("FREIGHT") + " 02-09-2024 " + M(50, 10) +
                         std::string(11, ' ') + M(50, 11) + " FREIGHT ACCRUED   ");
    EXPECT_EQ(ls[7], kRule);
    // 100 + 40 + 50 = 190 before GST, 10 + 4 = 14 of GST, 204 together.
    EXPECT_EQ(ls[8], " Sub Total " + std::string(38, ' ') + M(190, 11) + M(14, 11) + M(204, 11));
    EXPECT_EQ(ls[9], "  ");
    // 6210: the expense and the posting as the balancing side, credited; no sub total.
    EXPECT_EQ(ls[10].substr(0, 5), " 6210");
    EXPECT_EQ(ls[11], " 6210 " + Name("FUEL") + " 03-09-2024 " + M(-10, 10) + std::string(11, ' ') +
                          M(-10, 11) + " FUEL RECOVERED    ");
    EXPECT_EQ(ls[12].substr(0, 5), " 6300");  // 6300's invoice: its sub total follows
    // 190 from 5001, 0 from 6210 and 10 from 6300 make 200; the GST is 14 + 1 = 15.
    EXPECT_EQ(ls.back(),
              " Grand Total" + std::string(36, ' ') + M(200, 12) + M(15, 11) + M(215, 11));
}

TEST_F(ExpensTest, ClosingTheFormDuringARunStopsTheListingAndKeepsTheForm) {
    bool stillOpen = false;
    d.onModal<vezo::Expens>("Expens", [&](vezo::Expens& f) {
        d.type(f.Text1, "01-09-2024");
        d.type(f.Text2, "15-09-2024");
        int n = 0;
        // The hook is called from inside the run, so its second call asks the form to close while
        // the listing is still being made.
        f.Run.OnEvents = [&] {
            if (++n == 2) f.Unload(forms::vbFormControlMenu);
        };
        d.click(f.Command1);
        // The close request must only end the run: the form is still loaded and Busy is back at 0.
        stillOpen = f.Loaded();
        EXPECT_EQ(s().Busy, 0);
        // The hook refers to n, a local of this handler, so it is taken off before the handler
        // returns.
        f.Run.OnEvents = nullptr;
        d.click(f.Command3);
    });
    EXPECT_TRUE(s().OpenForm("Expens"));
    EXPECT_TRUE(stillOpen);
    const auto ls = Lines();
    // 5001's invoice was listed; from the second record on nothing, each later loop stopping
    // at its first record.
    ASSERT_EQ(ls.size(), 10u);
    EXPECT_EQ(ls[4].substr(0, 5), " 5001");
    EXPECT_EQ(ls.back().substr(0, 12), " Grand Total");
}

TEST_F(ExpensTest, RefusalsWriteNothingAndUsersKeepTheirOwnReports) {
    // An earlier report is put in place so that a refused run which empties or rewrites the file
    // would show in the last comparison.
    Put("report35AB.fil", "old\r\n");
    // The reply is queued before the click that brings up the message, because the message appears
    // within that click.
    d.answer(forms::vbOK, "Must specify a ledger for Postings!");
    d.onModal<vezo::Expens>("Expens", [&](vezo::Expens& f) {
        d.click(f.Option2);
        d.click(f.Command1);  // no dates and no ledger: the later message only
        d.click(f.Command3);
    });
    EXPECT_TRUE(s().OpenForm("Expens"));
    d.answer(forms::vbOK, "You must specify a Valid Date!");
    d.onModal<vezo::Expens>("Expens", [&](vezo::Expens& f) {
        d.type(f.Text1, "31-02-2024");  // no date: the box is emptied
        d.type(f.Text2, "15-09-2024");
        d.click(f.Command1);
        d.click(f.Command3);
    });
    EXPECT_TRUE(s().OpenForm("Expens"));
    EXPECT_EQ(Get("report35AB.fil"), "old\r\n");

    // Two users' postings reports at once: each its own file, nothing shared.
    Produce([&](vezo::Expens& f) {
        Choose(f, "2010");
        d.click(f.Option2);
    });
    // The next run writes report35CD.fil. Produce still returns AB's lines, so its result is
    // ignored and both files are read by name below.
    s().UserName = "CD";
    Produce([&](vezo::Expens& f) {
        Choose(f, "6210");
        d.click(f.Option2);
    });
    // AB's report must still have its 4 headings, 5 postings, rule and total after CD's run with
    // another ledger.
    EXPECT_EQ(Lines("AB").size(), 11u);
    EXPECT_EQ(Lines("CD").size(), 8u);
    EXPECT_FALSE(Exists("post.dat"));
}

}  // namespace
