// Direct expenses through the form: the record and the three postings of a save, the deletion
// that frees the record and reverses them, the freed record reused, the list newest first, and
// the refusals (access, amounts that the record cannot hold, headings, no date, nothing left to
// delete).
#include "vezo/core/tests/SecondPc.h"
#include "vezo/ledger/Expenses.h"
#include "vezo/ledger/tests/LedgerFixture.h"

namespace {

using namespace ledger_test;
namespace ex = shared::schema::expense;

// Total includes the GST, while the form takes the amount without it: 100 and 10 typed are stored
// as 110 and 10. The record has 48 characters.
std::string Expense(const std::string& code, const std::string& date, double total, double gst,
                    const std::string& details) {
    return " " + code + date + shared::FormatMoney(total, 8) + shared::PadRight(details, 19) +
           shared::FormatMoney(gst, 8);
}
// A freed record keeps its place in the file: twelve zeros over code and date, and blanks for the
// rest. It has the same 48 characters as a live record, so it can be written over one.
const std::string kFreed = " 000000000000" + std::string(35, ' ');

class ExpensesTest : public LedgerFolder {
  protected:
    void SetUp() override {
        LedgerFolder::SetUp();
        Table("genled",
              {Account("2110", "BANK"), Account("3120", "GST"), Account("4010", "SALES"),
               Account("6000", "EXPENSES"), Account("6110", "VEHICLE"), Account("6210", "RENT")});
        Table("expense");
    }
    // Runs play while the form is open and then closes it, unless play has already done so. A
    // failed ASSERT inside play ends only play, so Command3 is still clicked and OpenForm can
    // return.
    void Play(std::function<void(vezo::Expenses&)> play) {
        d.onModal<vezo::Expenses>("Expenses", [&](vezo::Expenses& f) {
            play(f);
            if (f.Loaded()) d.click(f.Command3);
        });
        ASSERT_TRUE(s().OpenForm("Expenses"));
    }
    // Types an expense on account line `line` of the combo and saves it with F2 from the details.
    void Enter(vezo::Expenses& f, const std::string& date, const std::string& line,
               const std::string& amount, const std::string& gst, const std::string& details) {
        // Fills in the form and leaves the saving to the caller, who first queues the reply to the
        // expected message and then presses F2 or clicks Command1. The boxes are emptied so that
        // nothing of an earlier entry remains.
        for (int i = 0; i < 4; ++i) f.Text1[i].setText("");
        d.type(f.Text1[0], date);
        d.select(f.Combo1, line);
        d.type(f.Text1[1], amount);
        d.type(f.Text1[2], gst);
        d.type(f.Text1[3], details);
    }
    std::vector<std::string> FileOrder() {
        std::vector<std::string> out;
        for (const auto& r : Records("expense", "DATE")) out.push_back(r);
        return out;
    }
    // The combo shows the code, a blank and the name padded to 32, and the text to select is built
    // the same way.
    const std::string k6110 = "6110 " + shared::PadRight("VEHICLE", 32);
};

TEST_F(ExpensesTest, SavePostsDeleteReversesAndTheFreedRecordIsReused) {
    Play([&](vezo::Expenses& f) {
        EXPECT_EQ(f.Combo1.ListCount(), 4);  // 3120 and 4010 are not offered
        EXPECT_EQ(f.Combo1.Text(), "2110 " + shared::PadRight("BANK", 32));
        Enter(f, "5-9", k6110, "100", "10", "FUEL");
        // Day and month are enough: the form pads them and adds the year.
        EXPECT_EQ(f.Text1[0].Text(), "05-09-2024");
        d.answer(forms::vbOK, "Information Saved!");
        d.press(forms::vbKeyF2);
        EXPECT_EQ(f.ActiveControl(), &f.Combo1);
        // The bank is credited with the total of 110, against debits of 100 to 6110 and 10 to
        // 3120. A debit lowers 3120, hence -10.00. Accounts that were not posted to stay blank
        // instead of showing 0.00.
        EXPECT_EQ(Buckets(), (std::map<std::string, std::string>{{"2110", "-110.00"},
                                                                 {"3120", "-10.00"},
                                                                 {"4010", ""},
                                                                 {"6000", ""},
                                                                 {"6110", "100.00"},
                                                                 {"6210", ""}}));
        EXPECT_EQ(Imbalance(), 0);
        d.focus(f.List1);
        ASSERT_EQ(f.List1.ListCount(), 1);
        // The list shows the amount before GST, 100.00, not the 110.00 held in the record.
        EXPECT_EQ(f.List1.List(0), "05-09-2024   100.00    10.00 FUEL               ");

        d.select(f.List1, 0);
        d.click(f.Command2);
        EXPECT_EQ(f.List1.ListCount(), 0);
        // Both forms of nothing are accepted: accounts that were posted to and reversed hold 0.00,
        // the others are still blank.
        for (const auto& [code, amount] : Buckets())
            EXPECT_TRUE(amount == "" || amount == "0.00") << code << " " << amount;

        // The freed record takes the next expense; a second one is appended.
        Enter(f, "13-09-2024", k6110, "0", "15", "GST ONLY");
        d.answer(forms::vbOK, "Information Saved!");
        d.click(f.Command1);
        Enter(f, "13-09-2024", k6110, "0", "0", "NOTHING");
        d.answer(forms::vbOK, "Information Saved!");
        d.click(f.Command1);
    });
    // Two records, not three: the first of these expenses went into the place that the deletion
    // had freed.
    EXPECT_EQ(FileOrder(),
              (std::vector<std::string>{Expense("6110", "20240913", 15, 15, "GST ONLY"),
                                        Expense("6110", "20240913", 0, 0, "NOTHING")}));
    const auto sep = Buckets();
    EXPECT_EQ(sep.at("2110"), "-15.00");
    EXPECT_EQ(sep.at("3120"), "-15.00");
    // Only GST was charged, so 6110 gains nothing, and 15 leaves the bank against 15 of GST.
    EXPECT_EQ(sep.at("6110"), "0.00");
    EXPECT_EQ(Imbalance(), 0);
}

TEST_F(ExpensesTest, ListNewestFirstAndDeleteFreesOneOfTwoAlike) {
    // The records are written straight to the table, so the ledger holds no postings for them. The
    // first and third are identical.
    Table("expense", {Expense("6110", "20240902", 22, 2, "TYRES"),
                      Expense("6110", "20240910", 55, 5, "SERVICE"),
                      Expense("6110", "20240902", 22, 2, "TYRES"),
                      Expense("6210", "20240911", 1000, 0, "SEPTEMBER RENT"),
                      Expense("2110", "20240911", 1, 0, "FEES")});
    Play([&](vezo::Expenses& f) {
        d.select(f.Combo1, k6110);
        d.focus(f.List1);
        ASSERT_EQ(f.List1.ListCount(), 3);
        EXPECT_EQ(f.List1.List(0).substr(0, 10), "10-09-2024");
        EXPECT_EQ(f.List1.List(2).substr(0, 10), "02-09-2024");
        // The last line is one of the two identical expenses.
        d.select(f.List1, 2);
        d.click(f.Command2);
        EXPECT_EQ(f.List1.ListCount(), 2);
        d.select(f.Combo1, "6210 " + shared::PadRight("RENT", 32));
        d.focus(f.List1);
        // Only the chosen account's expenses are listed, so the three of 6110 give way to the
        // single one of 6210.
        EXPECT_EQ(f.List1.ListCount(), 1);
    });
    const auto recs = FileOrder();
    // Exactly one record is freed and one of the pair remains; a deletion that went by content
    // alone could have taken both.
    EXPECT_EQ(std::count(recs.begin(), recs.end(), kFreed), 1);
    EXPECT_EQ(std::count(recs.begin(), recs.end(), Expense("6110", "20240902", 22, 2, "TYRES")), 1);
    // The reversal shows as a negative figure because the ledger started blank: 22 less 2 of GST
    // takes 20 off 6110 and gives 22 back to 2110.
    EXPECT_EQ(Buckets().at("6110"), "-20.00");
    EXPECT_EQ(Buckets().at("2110"), "22.00");
}

// An expense freed by another PC while the list showed it: nothing is posted, the user is told
// and the list shows what is on file.
TEST_F(ExpensesTest, DeleteOfAnExpenseNoLongerOnFile) {
    Table("expense", {Expense("6110", "20240902", 22, 2, "TYRES")});
    Play([&](vezo::Expenses& f) {
        d.select(f.Combo1, k6110);
        d.focus(f.List1);
        ASSERT_EQ(f.List1.ListCount(), 1);
        // Frees record 1 behind the form's back, after the list has been filled and before the
        // line is deleted.
        Overwrite(dir() + "expense", 1, kFreed);
        d.select(f.List1, 0);
        d.answer(forms::vbOK, "The expense is no longer on file!");
        d.click(f.Command2);
        EXPECT_EQ(f.List1.ListCount(), 0);
    });
    // Blank, not 0.00, shows that the accounts were never posted to, rather than posted to and
    // reversed.
    EXPECT_EQ(Buckets().at("6110"), "");
    EXPECT_EQ(Buckets().at("2110"), "");
}

// Two PCs list the account's expenses, two alike (22.00 for TYRES on 02-09-2024), and both delete
// the same line, in either order: the second is told and listed again, the other expense alike
// stands, and the books are as when one PC deletes it alone.
TEST_F(ExpensesTest, TwoPcsDeletingOneOfTwoAlikeNeverFreeTheOther) {
    const std::string tyres = Expense("6110", "20240902", 22, 2, "TYRES");
    // Takes the driver as a parameter so that the same steps serve either PC.
    const auto show = [this](forms::Driver& dr, vezo::Expenses& f) {
        dr.select(f.Combo1, k6110);
        dr.focus(f.List1);
        ASSERT_EQ(f.List1.ListCount(), 2);
    };
    const auto remove = [](forms::Driver& dr, vezo::Expenses& f) {
        // Both PCs pick index 1. The later one still shows its old list of two lines, so the index
        // exists there although the record behind it is gone.
        dr.select(f.List1, 1);
        dr.click(f.Command2);
    };
    // Joins the expense records and the account figures in one list, so that a single comparison
    // covers both.
    const auto books = [&] {
        std::vector<std::string> all = FileOrder();
        for (const auto& [code, amount] : Buckets()) all.push_back(code + amount);
        return all;
    };
    const auto start = [&] {
        // SetUp is called again by hand because each run below needs the ledger back at its
        // starting figures before the two expenses are written.
        SetUp();
        Table("expense", {tyres, tyres});
    };
    start();
    Play([&](vezo::Expenses& f) {
        show(d, f);
        remove(d, f);
    });
    // The result of one PC deleting alone is the measure for both orders that follow.
    const std::vector<std::string> control = books();
    for (const bool otherFirst : {true, false}) {
        SCOPED_TRACE(otherFirst ? "the other PC deletes first" : "this PC deletes first");
        start();
        Play([&](vezo::Expenses& f) {
            show(d, f);
            // The second PC is created inside the first one's handler, so both forms are open with
            // their lists filled before either deletes.
            fixture::SecondPc pc2(s(), vezo::RegisterLedgerForms);
            pc2.Run<vezo::Expenses>("Expenses", [&](vezo::Expenses& g) {
                show(pc2.d, g);
                // Names the side that deletes second. With otherFirst true, pc2 deletes through g
                // and the late side is d with f; otherwise the roles are swapped.
                forms::Driver& second = otherFirst ? d : pc2.d;
                vezo::Expenses& late = otherFirst ? f : g;
                remove(otherFirst ? pc2.d : d, otherFirst ? g : f);
                // Queued only after the first deletion, and on the late PC's own driver, because
                // the message is expected there.
                second.answer(forms::vbOK, "The expense is no longer on file!");
                remove(second, late);
                // No reply left over means that the message really came up.
                EXPECT_EQ(second.runtime().pendingAnswers(), 0u);
                EXPECT_EQ(late.List1.ListCount(), 1);
                // Closes the second form here, inside the first one's handler; Play closes the
                // first afterwards.
                pc2.d.click(g.Command3);
            });
        });
        // The late attempt must add no second reversal: records and figures equal those of a
        // single deletion.
        EXPECT_EQ(books(), control);
        const std::vector<std::string> recs = FileOrder();
        EXPECT_EQ(std::count(recs.begin(), recs.end(), tyres), 1);
    }
}

TEST_F(ExpensesTest, Refusals) {
    Play([&](vezo::Expenses& f) {
        struct Case {
            const char* date;
            const char* line;
            const char* amount;
            const char* gst;
            int level;
            const char* message;
        } cases[] = {
            {"13-09-2024", "6110", "123456.78", "0", 1,
             "The total and the GST must lie between -9999.99 and 99999.99!"},
            {"13-09-2024", "6110", "99990", "10.00", 1,
             "The total and the GST must lie between -9999.99 and 99999.99!"},
            {"13-09-2024", "6110", "-10000", "0", 1,
             "The total and the GST must lie between -9999.99 and 99999.99!"},
            {"13-09-2024", "6110", "-100000", "100000", 1,
             "The total and the GST must lie between -9999.99 and 99999.99!"},
            {"13-09-2024", "6110", "10", "1", 5, "You have No Access to this function!"},
            {"", "6110", "10", "1", 1, "Must have date!"},
            {"13-09-2024", "6000", "10", "1", 1, "Cannot use a heading code!"},
        };
        for (const Case& c : cases) {
            s().UserLevel = c.level;
            // The form stays open from case to case, so all four boxes are emptied to keep one
            // case's values out of the next.
            for (int i = 0; i < 4; ++i) f.Text1[i].setText("");
            for (int i = 0; i < f.Combo1.ListCount(); ++i)
                if (f.Combo1.List(i).substr(0, 4) == c.line) f.Combo1.setListIndex(i);
            f.Text1[0].setText(c.date);
            f.Text1[1].setText(c.amount);
            f.Text1[2].setText(c.gst);
            // Every case expects just one message, so each differs from a valid entry in a single
            // respect.
            d.answer(forms::vbOK, c.message);
            d.click(f.Command1);
        }
        // The largest totals the record holds are taken.
        s().UserLevel = 4;
        // 99989.99 + 10 = 99999.99 is exactly the upper limit, and the next entry is exactly the
        // lower one. Level 4 may save, while level 5 was refused above.
        Enter(f, "13-09-2024", k6110, "99989.99", "10", "BIG");
        d.answer(forms::vbOK, "Information Saved!");
        d.click(f.Command1);
        Enter(f, "13-09-2024", k6110, "-9999.99", "0", "SMALL");
        d.answer(forms::vbOK, "Information Saved!");
        d.click(f.Command1);
        d.focus(f.List1);
        ASSERT_EQ(f.List1.ListCount(), 2);
        // Deleting asks for more than saving: level 4 has just saved two expenses but is refused
        // here, whereas level 3 gets as far as the check for a selected line.
        s().UserLevel = 4;
        d.select(f.List1, 0);
        d.answer(forms::vbOK, "You have No Access to this function!");
        d.click(f.Command2);
        s().UserLevel = 3;
        f.List1.setListIndex(-1);
        d.answer(forms::vbOK, "No Expense has been selected!");
        d.click(f.Command2);
    });
    // Only the two accepted entries are on file, so none of the refused cases wrote a record.
    EXPECT_EQ(FileOrder(),
              (std::vector<std::string>{Expense("6110", "20240913", 99999.99, 10, "BIG"),
                                        Expense("6110", "20240913", -9999.99, 0, "SMALL")}));
    // The total of -9999.99 gives money back to the bank: -99999.99 + 9999.99 = -90000.00.
    EXPECT_EQ(Buckets().at("2110"), "-90000.00");
}

// An expense that leaves more in a ledger month than the account's figure can hold is refused by
// name and writes nothing: 2110's September holds -99,999,990.00, so 10.00 more is too much
// and 9.99 fits.
TEST_F(ExpensesTest, AMonthTheLedgerCannotHoldIsRefusedByName) {
    std::string bank = Account("2110", "BANK");
    shared::PutField(bank, shared::schema::genled::MONTHAMT(3), "-99999990.00");
    Table("genled", {bank, Account("3120", "GST"), Account("6110", "VEHICLE")});
    // The contents of both tables are kept so that a refusal can be shown to change neither, not
    // even the record or the accounts that had room.
    const std::string before = Get("genled.dbf") + Get("expense.dbf");
    Play([&](vezo::Expenses& f) {
        // -99999990.00 - 10.00 would be -100000000.00, past the limit of -99999999.99; the 9.99
        // entered later lands exactly on it.
        Enter(f, "13-09-2024", k6110, "10", "0", "FUEL");
        d.answer(forms::vbOK,
                 "The month's amount of ledger account 2110 cannot be less than -99999999.99!");
        d.press(forms::vbKeyF2);
        EXPECT_EQ(Get("genled.dbf") + Get("expense.dbf"), before);
        Enter(f, "13-09-2024", k6110, "9.99", "0", "FUEL");
        d.answer(forms::vbOK, "Information Saved!");
        d.press(forms::vbKeyF2);
    });
    EXPECT_EQ(Buckets().at("2110"), "-99999999.99");
}

TEST_F(ExpensesTest, LedgerOffStoresWithoutPosting) {
    // With the ledger off an expense is still stored and listed, but the account table must stay
    // identical byte for byte.
    s().cfg.Config1.SetLedgerOn("0");
    const std::string before = Get("genled.dbf");
    Play([&](vezo::Expenses& f) {
        Enter(f, "13-09-2024", k6110, "100", "10", "FUEL");
        d.answer(forms::vbOK, "Information Saved!");
        d.press(forms::vbKeyF2);
        d.focus(f.List1);
        EXPECT_EQ(f.List1.ListCount(), 1);
        // Escape closes the form, so Play finds it no longer loaded and leaves out its own click
        // on Command3.
        d.press(forms::vbKeyEscape);
        EXPECT_FALSE(f.Loaded());
    });
    EXPECT_EQ(Get("genled.dbf"), before);
    EXPECT_EQ(FileOrder().size(), 1u);
}

// An expense charged to an equity account is a drawing: the account is debited by the amount
// without GST (lowered), the bank credited with the total and the GST debited, the books
// balanced; dated last year after the roll, each account carries the change into this year's
// July and 1010 follows, as the roll would have brought them forward. The delete gives it all
// back.
TEST_F(ExpensesTest, AnExpenseChargedToEquityLowersItAndTheBooksBalance) {
    using Amounts = std::map<std::string, std::string>;
    // In each case the debits of 80 to 1040 and 8 to 3120 match the 88 credited to 2110. Last
    // June's expense must show the same figures in July as well, and there 1010 reads 0.00 instead
    // of blank: it is written, with a change of nothing.
    const struct {
        const char* date;
        int col;
        Amounts at, july;
    } cases[] = {
        {"13-09-2024",
         kSep,
         {{"1010", ""}, {"1040", "-80.00"}, {"2110", "-88.00"}, {"3120", "-8.00"}, {"6110", ""}},
         {{"1010", ""}, {"1040", ""}, {"2110", ""}, {"3120", ""}, {"6110", ""}}},
        {"20-06-2024",
         kLastJune,
         {{"1010", ""}, {"1040", "-80.00"}, {"2110", "-88.00"}, {"3120", "-8.00"}, {"6110", ""}},
         {{"1010", "0.00"},
          {"1040", "-80.00"},
          {"2110", "-88.00"},
          {"3120", "-8.00"},
          {"6110", ""}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.date);
        // Both tables are written afresh for each case, so every column starts blank and the first
        // case leaves nothing behind for the second.
        Table("genled",
              {Account("1010", "CAPITAL"), Account("1040", "DRAWINGS"), Account("2110", "BANK"),
               Account("3120", "GST"), Account("6110", "VEHICLE")});
        Table("expense");
        Play([&](vezo::Expenses& f) {
            Enter(f, c.date, "1040 " + shared::PadRight("DRAWINGS", 32), "80", "8", "DRAWINGS");
            d.answer(forms::vbOK, "Information Saved!");
            d.press(forms::vbKeyF2);
            EXPECT_EQ(Buckets(c.col), c.at);
            EXPECT_EQ(Buckets(kJuly), c.july);
            // The balance is checked while the expense still stands; after the deletion it would
            // hold trivially.
            EXPECT_EQ(Imbalance(), 0);
            d.focus(f.List1);
            ASSERT_EQ(f.List1.ListCount(), 1);
            d.select(f.List1, 0);
            d.click(f.Command2);
        });
        // The deletion has to undo the posting in the expense's own month and also what was
        // carried into July, so both columns are examined.
        for (const auto& [code, amount] : Buckets(c.col))
            EXPECT_TRUE(amount == "" || amount == "0.00") << code << " " << amount;
        for (const auto& [code, amount] : Buckets(kJuly))
            EXPECT_TRUE(amount == "" || amount == "0.00") << code << " " << amount;
    }
}

TEST_F(ExpensesTest, EveryControlLiesInsideTheForm) {
    // The form is built directly from the session, without being opened, as only the layout is
    // needed. A control may touch the right or bottom edge but not pass it.
    vezo::Expenses f(s());
    for (const forms::Control* c : f.Controls()) {
        EXPECT_LE(c->Left() + c->Width(), f.ScaleWidth()) << c->fullName();
        EXPECT_LE(c->Top() + c->Height(), f.ScaleHeight()) << c->fullName();
    }
}

}  // namespace
