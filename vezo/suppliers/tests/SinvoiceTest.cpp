// The supplier invoices form over a small data folder: the accounts offered and the heading
// accounts refused, the checks with the last failing message, the GST of 1/11th, the save's
// record, balance and postings and the delete's reversal, alike from "&Invoices" and
// "&Expenses", the list of the open periods, and the access levels.
#include <gtest/gtest.h>

#include "shared/records/LoadStamp.h"
#include "vezo/core/Functions.h"
#include "vezo/core/tests/SecondPc.h"
#include "vezo/suppliers/Forms.h"
#include "vezo/suppliers/Sinvoice.h"
#include "vezo/suppliers/tests/MoneyFixture.h"

namespace {

using forms::vbOK;

// Drives the supplier invoices form through a scripted user and checks the files it leaves behind.
// Each test hands Run a play, which picks a supplier and an account, fills the boxes, queues the
// answer to the expected message and then saves or deletes. Messages, boxes and the list are
// checked while the form is open; records, balances and ledger amounts mostly after it closes.
// Refusals are checked by comparing a snapshot of the folder taken before the attempt with one
// taken after it.
class SinvoiceForm : public moneytest::Money {
  protected:
    // The play has to be registered before OpenForm, because it runs while the modal form is open.
    // Each play ends by clicking Command3 to close the form, which lets Run return.
    void Run(std::function<void(vezo::Sinvoice&)> play) {
        d.onModal<vezo::Sinvoice>("Sinvoice", std::move(play));
        s().OpenForm("Sinvoice");
    }
    // Finds an entry by its first four characters, which works for suppliers and accounts alike. A
    // missing code is a non-fatal failure: the test goes on with the selection the box already
    // had.
    void Pick(forms::ComboBox& combo, const std::string& code) {
        for (int i = 0; i < combo.ListCount(); ++i)
            if (combo.List(i).substr(0, 4) == code) return d.select(combo, i);
        ADD_FAILURE() << "no entry " << code;
    }
    // Box 0 is the date, 1 the total, 2 the description and 3 the GST. The supplier is not
    // touched, so the invoice goes to whichever one Combo1 shows.
    void Enter(vezo::Sinvoice& f, const std::string& account, const std::string& date,
               const std::string& total, const std::string& gst) {
        Pick(f.Combo2, account);
        d.type(f.Text1[0], date);
        d.type(f.Text1[1], total);
        d.type(f.Text1[3], gst);
        d.type(f.Text1[2], "FUEL");
    }
};

TEST_F(SinvoiceForm, OffersTheExpenseAccountsAndRefusesHeadings) {
    Run([&](vezo::Sinvoice& f) {
        EXPECT_EQ(f.Caption(), "Supplier Invoices  / Expenses");
        std::vector<std::string> offered;
        for (int i = 0; i < f.Combo2.ListCount(); ++i)
            offered.push_back(f.Combo2.List(i).substr(0, 4));
        EXPECT_EQ(offered, (std::vector<std::string>{"0500", "2110", "2150", "5020", "6000", "6010",
                                                     "6100", "6110", "6200"}));
        EXPECT_EQ(f.Combo2.Text(), "0500 " + shared::PadRight("ACCOUNT 0500", 25));
        // 6100 and 6200 both end in 00, yet only 6100 is refused; the list has 6110 beneath 6100
        // and nothing beneath 6200. The ending alone therefore does not make a heading.
        for (const char* heading : {"6100", "6000"}) {
            const std::string before = Snapshot();
            Enter(f, heading, "13-09-2024", "11", "1");
            d.answer(vbOK, "Heading Account Only!");
            d.click(f.Command1);
            EXPECT_EQ(Snapshot(), before) << heading;
        }
        for (const char* taken : {"6200", "6110"}) {
            Enter(f, taken, "13-09-2024", "11", "1");
            d.answer(vbOK, "Invoice saved!");
            d.click(f.Command1);
        }
        d.click(f.Command3);
    });
    // The expense account gets the total without GST: 11 - 1 = 10.
    EXPECT_DOUBLE_EQ(Ledger("6200"), 10);
    EXPECT_DOUBLE_EQ(Ledger("6110"), 10);
}

TEST_F(SinvoiceForm, TheLastFailingCheckIsTold) {
    struct Case {
        std::string account, date, total, message;
        std::string gst = "";
    };
    // Several cases break more than one rule to fix which message wins: a bad date beats a heading
    // account, and a zero amount beats a heading, a bad date and a closed period. 0.001 counts as
    // zero because it rounds to 0.00. The limits 99999.99 and -9999.99 are the widest amounts that
    // fit the record's eight characters, the minus sign taking one of them.
    const Case cases[] = {
        {"6010", "99", "10", "You must specify a Valid Date!"},
        {"6100", "99", "10", "You must specify a Valid Date!"},
        {"6010", "99", "0", "Zero Amount specified!"},
        {"6010", "30-06-2024", "10", "Period has been closed!"},
        {"6000", "30-06-2024", "0", "Zero Amount specified!"},
        {"6100", "13-09-2024", "0.001", "Zero Amount specified!"},
        // What the invoice record cannot hold, and a GST above its total.
        {"6010", "13-09-2024", "99999999", "The total cannot be more than 99999.99!", "0"},
        {"6010", "13-09-2024", "-10000", "The total cannot be less than -9999.99!", "0"},
        {"6010", "13-09-2024", "10", "The GST cannot be more than the total!", "10.01"},
    };
    Run([&](vezo::Sinvoice& f) {
        for (const Case& k : cases) {
            SCOPED_TRACE(k.message + " " + k.date);
            const std::string before = Snapshot();
            // The form stays open through all the cases, so the GST box is emptied to keep an
            // amount from carrying over into the next one.
            f.Text1[3].setText("");
            Enter(f, k.account, k.date, k.total, k.gst);
            d.answer(vbOK, k.message);
            d.click(f.Command1);
            EXPECT_EQ(Snapshot(), before);
        }
        d.click(f.Command3);
    });
}

TEST_F(SinvoiceForm, SavesAndDeletesAnInvoiceAlikeFromInvoicesAndExpenses) {
    // The ledger column's "&Expenses" and the supplier column's "&Invoices" open this form.
    EXPECT_EQ(vezo::FindFunction(vezo::MenuKind::Main, "Command2", 5)->form, "Sinvoice");
    EXPECT_EQ(vezo::FindFunction(vezo::MenuKind::Main, "Command7", 1)->form, "Sinvoice");
    for (int code : {26, 32}) {
        SCOPED_TRACE(code);
        // Both function codes start from freshly written tables, so the second pass must reach the
        // same figures as the first and not add to them.
        Table("supplier", {moneytest::Supp("0001", "DAIRY FARMERS", "    100.00"),
                           moneytest::Supp("0004", "DEPOT EXPENSES", "      0.00")});
        std::vector<std::string> accounts;
        for (const char* a : {"3110", "3120", "6010"})
            accounts.push_back(moneytest::Account(a, "X"));
        Table("genled", accounts);
        Table("Sinvoice");
        // Without the counter file numbering starts again, so the invoice gets number 1 in both
        // passes.
        std::filesystem::remove(dir() + "number.dat");
        core().FuncCode = static_cast<std::int16_t>(code);
        Run([&](vezo::Sinvoice& f) {
            Pick(f.Combo1, "0004");
            Enter(f, "6010", "13-09-2024", "110", "10");
            d.answer(vbOK, "Invoice saved!");
            // F2 saves just as the Command1 button does in the other tests.
            d.press(forms::vbKeyF2);
            EXPECT_EQ(f.Combo1.Text(),
                      "0004 " + shared::PadRight("DEPOT EXPENSES", 25) + "    110.00");
            // After a save the amounts and the description are cleared, while date and account
            // stay and the focus returns to the supplier, ready for the next invoice.
            EXPECT_EQ(f.Text1[1].Text(), "");
            EXPECT_EQ(f.Text1[2].Text(), "");
            EXPECT_EQ(f.Text1[3].Text(), "");
            EXPECT_EQ(f.Text1[0].Text(), "13-09-2024");
            EXPECT_EQ(f.Combo2.Text().substr(0, 4), "6010");
            EXPECT_TRUE(f.Combo1.hasFocus());
            // The list fills when the focus leaves the supplier box, so this move has to come
            // before the list is read.
            d.focus(f.Text1[0]);
            ASSERT_EQ(f.List1.ListCount(), 1);
            EXPECT_EQ(f.List1.List(0), "13-09-2024   110.00    10.00 6010 " +
                                           shared::PadRight("FUEL", 16) + "          1");
            d.click(f.Command3);
        });
        ASSERT_EQ(Records("Sinvoice", "CODE").size(), 1u);
        // After the leading blank come supplier (4), date (8), account (4), total (8), description
        // (16), number (7) and GST (8), 56 characters in all.
        EXPECT_EQ(Records("Sinvoice", "CODE")[0],
                  " 0004202409136010  110.00" + shared::PadRight("FUEL", 16) + "      1   10.00");
        EXPECT_EQ(Balance("0004"), "    110.00");
        // 3110 takes the full 110, 6010 the 100 without GST, and 3120 the GST of 10 with its sign
        // turned.
        EXPECT_DOUBLE_EQ(Ledger("3110"), 110);
        EXPECT_DOUBLE_EQ(Ledger("6010"), 100);
        EXPECT_DOUBLE_EQ(Ledger("3120"), -10);

        // The delete runs in a newly opened form, so it works from the stored invoice and not from
        // anything left over from the save.
        Run([&](vezo::Sinvoice& f) {
            Pick(f.Combo1, "0004");
            d.focus(f.Combo1);
            d.focus(f.Text1[0]);
            ASSERT_EQ(f.List1.ListCount(), 1);
            d.select(f.List1, 0);
            d.click(f.Command2);
            EXPECT_EQ(f.List1.ListCount(), 0);
            EXPECT_EQ(f.Combo1.Text(),
                      "0004 " + shared::PadRight("DEPOT EXPENSES", 25) + "      0.00");
            d.click(f.Command3);
        });
        // A deleted invoice keeps its place in the table: supplier and date become twelve zeros
        // and the other 43 characters blanks, the same 56 as before.
        EXPECT_EQ(Records("Sinvoice", "CODE").at(0), " 000000000000" + std::string(43, ' '));
        EXPECT_EQ(Balance("0004"), "      0.00");
        for (const char* a : {"3110", "3120", "6010"}) EXPECT_DOUBLE_EQ(Ledger(a), 0) << a;
    }
}

TEST_F(SinvoiceForm, GstIsOneEleventhOfTheTotalAndACreditLowersTheBalance) {
    Run([&](vezo::Sinvoice& f) {
        // 100 / 11 = 9.0909, shown as 9.09. Enter later replaces both boxes, so this amount is not
        // saved.
        d.type(f.Text1[1], "100");
        d.click(f.Command4);
        EXPECT_EQ(f.Text1[3].Text(), "9.09");
        Pick(f.Combo1, "0001");
        Enter(f, "6010", "13-09-2024", "-22", "-2");
        d.answer(vbOK, "Invoice saved!");
        d.click(f.Command1);
        d.click(f.Command3);
    });
    // The credit takes the balance from 100.00 to 78.00, and each posting has the opposite sign of
    // a normal invoice: -22 = -20 - 2.
    EXPECT_EQ(Balance("0001"), "     78.00");
    EXPECT_DOUBLE_EQ(Ledger("3110"), -22);
    EXPECT_DOUBLE_EQ(Ledger("6010"), -20);
    EXPECT_DOUBLE_EQ(Ledger("3120"), 2);
}

TEST_F(SinvoiceForm, OnlyOpenPeriodsAreListedAndAccessLevelsApply) {
    auto inv = [](const std::string& date, const std::string& num) {
        return " 0001" + date + "6010   10.00" + shared::PadRight("D", 16) +
               shared::PadLeft(num, 7) + "    0.00";
    };
    // Only the invoice of 30 June falls in a closed period; 1 July is the first open day, so two
    // of the three are listed, newest first.
    Table("Sinvoice", {inv("20240630", "1"), inv("20240701", "2"), inv("20240912", "3")});
    s().UserLevel = 4;
    Run([&](vezo::Sinvoice& f) {
        d.focus(f.Combo1);
        d.focus(f.Text1[0]);
        ASSERT_EQ(f.List1.ListCount(), 2);
        EXPECT_EQ(f.List1.List(0).substr(0, 10), "12-09-2024");
        // The number starts at offset 54: date 10, two amounts of 9, the account with its blanks
        // 6, description 16 and 4 more blanks.
        EXPECT_EQ(f.List1.List(1).substr(54), "      2");
        d.select(f.List1, 0);
        const std::string before = Snapshot();
        d.answer(vbOK, "You have No Access to this function!");
        d.click(f.Command2);
        EXPECT_EQ(Snapshot(), before);
        EXPECT_EQ(f.List1.ListCount(), 2);
        d.click(f.Command3);
    });
    s().UserLevel = 5;
    Run([&](vezo::Sinvoice& f) {
        const std::string before = Snapshot();
        Enter(f, "6010", "13-09-2024", "10", "");
        d.answer(vbOK, "You have No Access to this function!");
        d.click(f.Command1);
        EXPECT_EQ(Snapshot(), before);
        d.click(f.Command3);
    });
}

// Two PCs list the same invoice; the other PC deletes it, then this one: nothing is taken back
// twice, the user is told and the list shows what is stored, the books as after the other PC's
// delete alone.
TEST_F(SinvoiceForm, AnInvoiceDeletedOnAnotherPcMeanwhileIsNotTakenBackAgain) {
    Table("supplier", {moneytest::Supp("0004", "DEPOT EXPENSES", "      0.00")});
    std::vector<std::string> accounts;
    for (const char* a : {"3110", "3120", "6010"}) accounts.push_back(moneytest::Account(a, "X"));
    Table("genled", accounts);
    Table("Sinvoice");
    core().FuncCode = 26;
    // Both helpers take the driver as an argument, so the same steps can be played on either PC.
    const auto remove = [](forms::Driver& dr, vezo::Sinvoice& f) {
        dr.select(f.List1, 0);
        dr.click(f.Command2);
    };
    const auto show = [this](forms::Driver& dr, vezo::Sinvoice& f) {
        for (int i = 0; i < f.Combo1.ListCount(); ++i)
            if (f.Combo1.List(i).substr(0, 4) == "0004") dr.select(f.Combo1, i);
        dr.focus(f.Combo1);
        dr.focus(f.Text1[0]);
        ASSERT_EQ(f.List1.ListCount(), 1);
    };
    Run([&](vezo::Sinvoice& f) {
        Pick(f.Combo1, "0004");
        Enter(f, "6010", "13-09-2024", "110", "10");
        d.answer(vbOK, "Invoice saved!");
        d.press(forms::vbKeyF2);
        d.click(f.Command3);
    });
    Run([&](vezo::Sinvoice& f) {
        // This PC must fill its list before the other one deletes; only then does it hold a line
        // whose invoice is already gone.
        show(d, f);
        fixture::SecondPc pc2(s(), vezo::RegisterSuppliersForms);
        pc2.Run<vezo::Sinvoice>("Sinvoice", [&](vezo::Sinvoice& g) {
            show(pc2.d, g);
            remove(pc2.d, g);
            pc2.d.click(g.Command3);
        });
        // Taken after the other PC's delete, so any further change can come only from the delete
        // on this PC.
        const std::string books = Balance("0004") + std::to_string(Ledger("3110")) +
                                  std::to_string(Ledger("3120")) + std::to_string(Ledger("6010"));
        d.answer(vbOK, shared::ChangedMeanwhileText("the line of 13-09-2024 of supplier 0004"));
        remove(d, f);
        // No answer left waiting proves that the message really appeared and used up the queued
        // reply.
        EXPECT_EQ(d.runtime().pendingAnswers(), 0u);
        EXPECT_EQ(f.List1.ListCount(), 0);
        // The supplier's balance as stored after the other PC's delete.
        EXPECT_EQ(f.Combo1.Text().substr(30), "      0.00");
        EXPECT_EQ(Balance("0004") + std::to_string(Ledger("3110")) +
                      std::to_string(Ledger("3120")) + std::to_string(Ledger("6010")),
                  books);
        d.click(f.Command3);
    });
    // The invoice of 110 was taken back once; a second reversal would leave the balance at -110.00
    // and 6010 at -100.
    EXPECT_EQ(Balance("0004"), "      0.00");
    for (const char* a : {"3110", "3120", "6010"}) EXPECT_DOUBLE_EQ(Ledger(a), 0) << a;
}

}  // namespace
