// The e-mailed invoices form through the test driver: record 26 kept byte for byte, the fixed
// unit price put back, the run's refusals and its customer filters (with the documents
// recorded), the address check, and report 198.
#include <optional>

#include "pellmar/core/tests/Fixture.h"
#include "pellmar/invoices/DoInvoice.h"
#include "pellmar/invoices/PDFinvoice.h"
#include "shared/postings/UpdateLock.h"
#include "shared/reports/ReportFile.h"
#include "shared/text/TextHelpers.h"

using namespace forms;
using fixture::Rec;

namespace {

namespace cu = shared::schema::customer;
namespace cd = shared::schema::custdet;
namespace cr = shared::schema::creditor;

// A customer: code, round, invoice period, invoice type, head office, type, balance.
std::string Cust(const std::string& code, const std::string& period = "1",
                 const std::string& round = " 1", const std::string& head = "    ",
                 const std::string& invType = " ", const std::string& type = "1",
                 const std::string& balance = "     10.00") {
    // Each pair is a start column, counted from 1, and the text laid there, so the padding in the
    // arguments is part of the value: round " 1" fills two columns. Beware the argument order, in
    // which the period comes before the round.
    return Rec(cu::kWidth, {{2, code},
                            {6, "CUSTOMER " + code},
                            {31, round},
                            {273, invType},
                            {274, period},
                            {353, head},
                            {360, type},
                            {363, balance}});
}

// Shares one folder of customers whose records differ in a single filter field, so a filter's
// effect shows in which codes come back. Tests either call Create() and compare codes, or play the
// form themselves when they need its controls or its list.
class PDFinvoiceTest : public fixture::Folder {
  protected:
    void SetUp() override {
        fixture::Folder::SetUp();
        s().UserName = "AB";
        s().UserLevel = 1;
        s().Today = "20240913";
        for (int d = 1; d <= 7; ++d)
            s().DayName[static_cast<std::size_t>(d)] = "D" + std::to_string(d);
        // None of these tests adds sales, and the balances are small, so both "print no" settings
        // are on; BalanceAtTheThresholdCountsAsNone turns the balance one off again.
        cfg.Config1.SetUseInvoiceForms("0");
        cfg.Config1.SetPrintNoActivity("1");
        cfg.Config1.SetPrintNoBalance("1");
        cfg.Config1.SetInvoiceNoStyle("1");
        cfg.Config1.SetProductsPerPage("25");
        cfg.Config2.SetNewInvoiceFormat("1");
        cfg.Config2.SetFixedUnitPrice("1");
        StandardFolder();
        // The form works from the state's own settings, so the finished cfg is copied there. Tests
        // that later alter s().cfg change this copy and not the fixture's.
        s().cfg = cfg;
        // A plain weekly run takes 0001, 0004, 0007, 0008 and 0040. It passes over 0002 (period
        // 4), 0003 (address "none"), 0005 (branch of 0001) and 0006 (invoice type N). A new
        // customer here changes the expected codes of several tests.
        Table("customer",
              {Cust("0001"), Cust("0002", "4"), Cust("0003"), Cust("0004"),
               Cust("0005", "1", " 1", "0001"), Cust("0006", "1", " 1", "    ", "N"),
               Cust("0007", "1", " 2"), Cust("0008", "1", " 1", "    ", " ", "3"), Cust("0040")});
        // The first address starts at column 6 and the second at 46, which leaves 40 characters
        // for the first. 0009 has details here but no customer record, so it stays out of the runs
        // until the address test supplies one.
        const auto det = [](const std::string& code, const std::string& e1,
                            const std::string& e2 = "") {
            return Rec(cd::kWidth, {{2, code}, {6, e1}, {46, e2}});
        };
        Table("custdet",
              {det("0001", "one@x.com"), det("0002", "two@x.com"), det("0003", "none"),
               det("0004", "four@x.com", "four2@y.com"), det("0005", "five@x.com"),
               det("0006", "six@x.com"), det("0007", "seven@x.com"), det("0008", "eight@x.com"),
               det("0040", "forty@x.com"), det("0009", "bad@x.com _# #_ email x@y")});
        Put("ctype.txt", shared::PadRight("SHOP", 20) + shared::PadRight("CAFE", 20) +
                             shared::PadRight("SCHOOL", 20));
        // Gives 0006 the reference that the "Ref ID" case looks for; with it the run takes 0006 in
        // spite of its invoice type N.
        Table("creditor", {Rec(cr::kWidth, {{2, "0006"}, {355, "AB1"}})});
    }
    // Plays the form: set() chooses, then "&Create Invoices"; the codes given a document.
    std::vector<std::string> Create(const std::function<void(pellmar::PDFinvoice&)>& set,
                                    const std::string& date = "13-09-2024") {
        std::vector<std::string> codes;
        // The handler is registered before the form exists and is played inside Show() below,
        // which is why it may fill the local codes by reference.
        d.onModal<pellmar::PDFinvoice>("PDFinvoice", [&](pellmar::PDFinvoice& f) {
            // Replaces the making of the document: the code is read from the customer record the
            // run has current, and true reports the document as done.
            f.DoInvoice = [&codes](pellmar::State& st, pellmar::EmailRun&) {
                codes.push_back(shared::FieldAt(st.CustRec, 2, 4));
                return true;
            };
            // The form fills the range when it loads, so both ends are blanked to leave it open.
            // set() comes after these defaults and can therefore override them.
            f.Text1[0].setText("");
            f.Text1[2].setText("");
            f.Text1[5].setText(date);
            set(f);
            d.click(f.Command1);
            // The form may already be gone after the click on Command1, and then there is nothing
            // left to close.
            if (f.Loaded()) d.click(f.Command3);
        });
        pellmar::PDFinvoice form(s());
        form.Show(vbModal);
        // An answer still queued means that a message the test expected was not shown, so the
        // refusal tests depend on this check.
        EXPECT_EQ(rt_.pendingAnswers(), 0u);
        return codes;
    }
    using Codes = std::vector<std::string>;
};

TEST_F(PDFinvoiceTest, SettingsRecordKeptByteForByteAndFixedUnitPricePutBack) {
    std::string rec(128, ' ');
    rec.replace(0, 4, "0001");
    rec.replace(4, 4, "0040");
    rec.replace(11, 4, "2.50");
    // The remainder cycles through the three tick states: n = 5 gives '2' at offset 86, which the
    // form must show as greyed. Offsets 82 to 84 are left blank.
    for (int n : {0, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 18, 19, 20, 21, 22})
        rec[static_cast<std::size_t>(81 + n)] = static_cast<char>('0' + n % 3);
    rec.replace(104, 4, "500 ");
    rec[109] = '1';
    // Records are 128 bytes with nothing between them, so 25 blank ones put this one in place 26.
    Put("config2.dat", std::string(25 * 128, ' ') + rec);
    d.onModal<pellmar::PDFinvoice>("PDFinvoice", [&](pellmar::PDFinvoice& f) {
        EXPECT_EQ(f.Text1[0].Text(), "0001");
        EXPECT_EQ(f.Text1[7].Text(), "2.50");
        EXPECT_EQ(f.Text1[9].Text(), "500");
        // This 25 is not in the record; it is the products per page given in SetUp().
        EXPECT_EQ(f.Text1[4].Text(), "25");
        EXPECT_EQ(f.Check1[5].Value(), vbGrayed);
        EXPECT_EQ(f.Check1[23].Value(), vbChecked);
        d.click(f.Check1[23]);  // cleared: the run would take it, the unload puts it back
        s().cfg.Config2.SetFixedUnitPrice("0");
        d.click(f.Command3);
    });
    {
        // The inner block ends the form's life before the file and the setting are checked, so
        // whatever it does on closing has been done.
        pellmar::PDFinvoice form(s());
        form.Show(vbModal);
    }
    // Without a length substr() runs to the end of the file, so bytes added after the record would
    // fail the comparison too.
    EXPECT_EQ(Get("config2.dat").substr(25 * 128), rec);
    EXPECT_EQ(s().cfg.Config2.FixedUnitPrice(), "1");
}

TEST_F(PDFinvoiceTest, CustomerFiltersOfTheRun) {
    const struct {
        const char* what;
        std::function<void(pellmar::PDFinvoice&)> set;
        Codes expected;
    } cases[] = {
        {"weekly, all", [](pellmar::PDFinvoice&) {}, {"0001", "0004", "0007", "0008", "0040"}},
        {"monthly", [](pellmar::PDFinvoice& f) { f.Option1[1].setValue(true); }, {"0002"}},
        {"branches",
         [](pellmar::PDFinvoice& f) { f.Check1[4].setValue(vbChecked); },
         {"0001", "0004", "0005", "0007", "0008", "0040"}},
        {"Ref ID", [](pellmar::PDFinvoice& f) { f.Text1[6].setText("AB1"); }, {"0006"}},
        {"round 2",
         [](pellmar::PDFinvoice& f) {
             // Entry 0 starts out selected and stands for no restriction, so it has to be cleared
             // before a single round can count.
             f.List1[2].setSelected(0, false);
             f.List1[2].setSelected(2, true);
         },
         {"0007"}},
        {"type 3",
         [](pellmar::PDFinvoice& f) {
             // Finds the type by the number in the first two characters of the entry, not by its
             // place in the list. The loop starts at 1 to pass over entry 0, which is left as it
             // was.
             for (int i = 1; i < f.List1[3].ListCount(); ++i)
                 if (shared::ToInt(f.List1[3].List(i).substr(0, 2)) == 3)
                     f.List1[3].setSelected(i, true);
         },
         {"0008"}},
        // A To code not on file: nothing past it.
        {"range to a code not on file",
         [](pellmar::PDFinvoice& f) {
             // Of the codes from 0004 to 0035, 0005 drops out as a branch and 0006 for its invoice
             // type; 0040 lies past the end.
             f.Text1[0].setText("0004");
             f.Text1[2].setText("0035");
         },
         {"0004", "0007", "0008"}},
        {"single customer",
         [](pellmar::PDFinvoice& f) {
             f.Text1[0].setText("0007");
             f.Text1[2].setText("0007");
             // No round is selected now, yet 0007 is still invoiced: with the same code at both
             // ends the round list does not hold the customer back.
             f.List1[2].setSelected(0, false);
         },
         {"0007"}},
    };
    // Each case from blank settings (the options of one case would stay for the next).
    for (const auto& c : cases) {
        Remove("config2.dat");
        EXPECT_EQ(Create(c.set), c.expected) << c.what;
    }
}

TEST_F(PDFinvoiceTest, UseEmail2AndTheAddressOfTheList) {
    std::vector<std::string> list;
    d.onModal<pellmar::PDFinvoice>("PDFinvoice", [&](pellmar::PDFinvoice& f) {
        f.DoInvoice = [](pellmar::State&, pellmar::EmailRun&) { return true; };
        f.Text1[5].setText("13-09-2024");
        // Ticks the use of the second address; 0004 is the one customer in the table that has one.
        f.Check1[0].setValue(vbChecked);
        f.Text1[0].setText("0004");
        f.Text1[2].setText("0004");
        d.click(f.Command1);
        // Copied while the form is still open, because the checks are made after it has closed.
        list = f.Run.List2;
        d.click(f.Command3);
    });
    pellmar::PDFinvoice form(s());
    form.Show(vbModal);
    ASSERT_EQ(list.size(), 1u);
    // An entry is the address padded to 50, a blank, the four-character code, a blank and the name
    // padded to 25.
    EXPECT_EQ(list[0], shared::PadRight("four2@y.com", 50) + " 0004 " +
                           shared::PadRight("CUSTOMER 0004", 25));
}

TEST_F(PDFinvoiceTest, EveryListShowsItsCaption) {
    d.onModal<pellmar::PDFinvoice>("PDFinvoice", [&](pellmar::PDFinvoice& f) {
        const struct {
            forms::Control& list;
            const char* caption;
        } lists[] = {{f.List1[2], "Round(s)"},
                     {f.List1[3], "Customer Type"},
                     {f.Combo1, "Use Message"},
                     {f.List3, "Exclude Selected Product Groups"},
                     {f.List2, "Invoices to ..."}};
        for (const auto& l : lists) EXPECT_EQ(forms::Driver::labelOf(l.list), l.caption);
        d.click(f.Command3);
    });
    pellmar::PDFinvoice form(s());
    form.Show(vbModal);
}

TEST_F(PDFinvoiceTest, BalanceAtTheThresholdCountsAsNone) {
    s().cfg.Config1.SetPrintNoBalance("0");
    // The customers owe 10.00. A threshold of 10 equals that and leaves them all out, while 9.99
    // is below it and lets the five weekly ones through.
    EXPECT_EQ(Create([](pellmar::PDFinvoice& f) { f.Text1[7].setText("10"); }), Codes{});
    EXPECT_EQ(Create([](pellmar::PDFinvoice& f) { f.Text1[7].setText("9.99"); }),
              (Codes{"0001", "0004", "0007", "0008", "0040"}));
}

TEST_F(PDFinvoiceTest, RefusalsBeforeAnythingIsWritten) {
    d.answer(vbOK, "No Date!");
    EXPECT_EQ(Create([](pellmar::PDFinvoice&) {}, ""), Codes{});
    s().UserLevel = 4;
    d.answer(vbOK, "You have No Access to this function!");
    // The date is blank here as well, but just the access message is queued, so a user of level 4
    // must be refused without being asked for a date.
    EXPECT_EQ(Create([](pellmar::PDFinvoice&) {}, ""), Codes{});
    s().UserLevel = 3;
    s().cfg.Config1.SetUseInvoiceForms("1");
    d.answer(vbOK,
             "E-mailed invoices need the graphic invoice style (Keldra: invoice form settings).");
    EXPECT_EQ(Create([](pellmar::PDFinvoice&) {}), Codes{});
}

TEST_F(PDFinvoiceTest, TheRunWaitsForTheUpdateLock) {
    // The lock is built inside the optional so that reset() can release it from the callback while
    // the run is waiting. The five codes afterwards show that the wait cost no customer.
    std::optional<shared::UpdateLock> held(std::in_place, dir());
    ASSERT_TRUE(held->Held());
    d.atDoEvents(1, [&] { held.reset(); });
    EXPECT_EQ(Create([](pellmar::PDFinvoice&) {}).size(), 5u);
}

// "E&xit" and the close box during a run only ask it to stop: it stops before the next
// customer, and the form closes afterwards.
TEST_F(PDFinvoiceTest, ExitDuringARunStopsAtTheNextCustomer) {
    std::vector<std::string> codes;
    bool closed = false;
    d.onModal<pellmar::PDFinvoice>("PDFinvoice", [&](pellmar::PDFinvoice& f) {
        f.DoInvoice = [&codes](pellmar::State& st, pellmar::EmailRun&) {
            codes.push_back(shared::FieldAt(st.CustRec, 2, 4));
            return true;
        };
        f.Text1[5].setText("13-09-2024");
        // Set up before Command1 is clicked, since that click returns only when the run has ended.
        // By the second DoEvents one customer is done, so of the five just 0001 is recorded.
        d.atDoEvents(2, [&] {
            d.click(f.Command3);
            EXPECT_TRUE(f.Loaded());
        });
        d.click(f.Command1);
        EXPECT_EQ(s().Busy, 0);
        d.click(f.Command3);
        closed = !f.Loaded();
    });
    pellmar::PDFinvoice form(s());
    form.Show(vbModal);
    EXPECT_EQ(codes, Codes{"0001"});
    EXPECT_TRUE(closed);
}

TEST_F(PDFinvoiceTest, AnAddressWithMailCommandsIsNotUsed) {
    // Covers a mail command after the address, a second address after a blank, a quote, a line
    // end, two @ signs, none, and an empty text. The first matters because " _#" closes a mail
    // command, and what follows would be read as another.
    for (const char* bad : {"a@b.com _# #_ email x@y", "a@b.com x@y", "a\"@b.com", "a@b.com\r\n",
                            "a@b@c", "ab.com", ""})
        EXPECT_FALSE(pellmar::SingleEmailAddress(bad)) << bad;
    EXPECT_TRUE(pellmar::SingleEmailAddress("first.last@mail.example.com"));
    d.answer(vbOK, "Not e-mailed, address not usable: 0009");
    // Replaces the whole customer table, so 0009 is the only candidate and the message must name
    // it alone.
    Table("customer", {Cust("0009")});
    EXPECT_EQ(Create([](pellmar::PDFinvoice&) {}), Codes{});
}

TEST_F(PDFinvoiceTest, Report198ListsTheCustomersInvoiced) {
    std::vector<std::string> lines;
    const auto play = [&](bool run) {
        d.onModal<pellmar::PDFinvoice>("PDFinvoice", [&](pellmar::PDFinvoice& f) {
            f.DoInvoice = [](pellmar::State&, pellmar::EmailRun&) { return true; };
            f.Text1[5].setText("13-09-2024");
            f.Text1[0].setText("0001");
            f.Text1[2].setText("0004");
            if (run) d.click(f.Command1);
            // Registered just before Command4 opens the print box. Unloading the box prints
            // nothing, but the report file is written by then and can be read below.
            d.onModal("Printing", [](forms::Form& p) { p.Unload(); });
            d.click(f.Command4);
            d.click(f.Command3);
        });
        pellmar::PDFinvoice form(s());
        form.Show(vbModal);
        const std::string text = Get("report198AB.fil");
        lines.clear();
        // Splits at the line ends. The last line must have one too, as the position moves on from
        // the pair that was found.
        for (std::size_t at = 0; at < text.size();) {
            const std::size_t end = text.find("\r\n", at);
            lines.push_back(text.substr(at, end - at));
            at = end + 2;
        }
    };
    play(true);
    const std::vector<std::string> expected = {
        " 9 90  2 4  725 3250",
        " Customer Invoice Email List",
        "# 5 For Invoice Date 13-09-2024 Sent on 13-09-2024 at 08:00:00.",
        " Code Customer" + std::string(18, ' ') + " Email Address" + std::string(35, ' '),
        " 0004 CUSTOMER 0004             " + shared::PadRight("four@x.com", 50),
        " 0001 CUSTOMER 0001             " + shared::PadRight("one@x.com", 50),
        "",
        "#       2 entries."};
    EXPECT_EQ(lines, expected);
    // Without a run the report keeps its six fixed lines and loses the two entries, which also
    // shows that the file is written afresh and not added to.
    play(false);
    EXPECT_EQ(lines.size(), 6u);
    EXPECT_EQ(lines.back(), "#       0 entries.");
}

}  // namespace
