// The supplier payments form over a small data folder: the records of both table widths, the
// audit lines, balance and ledger of a save and of a delete, the refusals and access levels
// (each leaving every file as it was), the details records, the list newest first, the delete
// of the one of two equal payments shown, of a payment without cheque number, of one changed
// meanwhile, and two PCs deleting the same payment beside another of its date and amount.
#include <gtest/gtest.h>

#include "shared/records/LoadStamp.h"
#include "vezo/core/tests/SecondPc.h"
#include "vezo/suppliers/Spayment.h"
#include "vezo/suppliers/tests/MoneyFixture.h"

namespace {

using forms::vbOK;
namespace pay = shared::schema::spayment;

// Builds a stored payment as one fixed-width image: blank flag, 4 of code, 8 of date, 8 of amount
// and 7 of cheque make 28 characters, and the 10-character amount makes 38. The cheque alone is
// padded here, so a caller must pass the amounts already right-aligned to their full width.
std::string Payment(const std::string& code, const std::string& date, const std::string& amount8,
                    const std::string& cheque, const std::string& amount10 = "") {
    std::string r = " " + code + date + amount8 + shared::PadRight(cheque, 7);
    if (!amount10.empty()) r += amount10;
    return r;
}

class SpaymentForm : public moneytest::Money {
  protected:
    // The script is registered before OpenForm because the form is modal: it plays while that call
    // runs, and the call returns once the script has closed the form. The checks on the files can
    // then follow Run directly.
    void Run(std::function<void(vezo::Spayment&)> play) {
        d.onModal<vezo::Spayment>("Spayment", std::move(play));
        s().OpenForm("Spayment");
    }
    // Types a payment of the supplier at index into the boxes (the list filled on the way).
    void Enter(vezo::Spayment& f, int supplier, const std::string& date, const std::string& amount,
               const std::string& cheque) {
        d.type(f.Text1[0], date);
        // The payments are listed when the focus passes from the supplier box to the amount box,
        // so the supplier is chosen before the amount is typed. Tests that want the list without
        // an entry make the same move by hand.
        d.focus(f.Combo1);
        d.select(f.Combo1, supplier);
        d.type(f.Text1[1], amount);
        d.type(f.Text1[2], cheque);
    }
    // The audit file is named by the working day, not by the payment's date: a payment dated 12
    // September is still looked up in the file of the 13th.
    std::string Audit() { return Get("20240913.aud"); }
};

// The parameter is the record width the Spayment table is created with.
class SpaymentWidth : public SpaymentForm, public ::testing::WithParamInterface<int> {};

TEST_P(SpaymentWidth, SavesTheRecordWithItsAuditBalanceAndLedger) {
    {
        const int width = GetParam();
        Table("Spayment", {}, width);
        Run([&](vezo::Spayment& f) {
            EXPECT_EQ(f.Caption(), "Supplier Payments");
            // The form takes its mode from the width of the table it finds. The wider record has
            // room for a 10-character amount, so the box accepts 10 characters instead of 8 and is
            // drawn wider.
            EXPECT_EQ(f.Extended(), width == 38);
            EXPECT_EQ(f.Text1[1].MaxLength(), width == 38 ? 10 : 8);
            EXPECT_EQ(f.Text1[1].Width(), width == 38 ? 1215 : 975);
            ASSERT_EQ(f.Combo1.ListCount(), 3);
            EXPECT_EQ(f.Combo1.Text(),
                      "0001 " + shared::PadRight("DAIRY FARMERS", 25) + "    100.00");
            EXPECT_FALSE(f.Text1[3].Visible());
            // The third decimal is rounded away before anything is stored, so 250.504 is booked as
            // 250.50 in the record, the balance, the ledger and the audit line alike.
            Enter(f, 0, "13-09-2024", "250.504", "123");
            // The reply is queued before the click, since the message comes up inside it and has
            // to find its answer waiting.
            d.answer(vbOK, "Information Saved.");
            d.click(f.Command1);
            // The supplier's line is rebuilt with the new balance, 100.00 - 250.50 = -150.50,
            // without reopening the form.
            EXPECT_EQ(f.Combo1.Text(),
                      "0001 " + shared::PadRight("DAIRY FARMERS", 25) + "   -150.50");
            // The date stays for the next payment while amount and cheque are cleared, and the
            // focus goes back to the supplier, so a batch of one day can be typed without
            // repeating the date.
            EXPECT_EQ(f.Text1[0].Text(), "13-09-2024");
            EXPECT_EQ(f.Text1[1].Text(), "");
            EXPECT_EQ(f.Text1[2].Text(), "");
            EXPECT_TRUE(f.Combo1.hasFocus());
            d.focus(f.Text1[1]);
            ASSERT_EQ(f.List1.ListCount(), 1);
            EXPECT_EQ(f.List1.List(0), "13-09-2024   250.50   123    ");
            d.click(f.Command3);
        });
        const auto recs = Records("Spayment", "CODE");
        ASSERT_EQ(recs.size(), 1u);
        // Both widths carry the 8-character amount; the wide record repeats it in its last 10
        // characters.
        EXPECT_EQ(recs[0],
                  Payment("0001", "20240913", "  250.50", "123", width == 38 ? "    250.50" : ""));
        EXPECT_EQ(Balance("0001"), "   -150.50");
        // A payment lowers the two creditor accounts by the same amount as the supplier's balance,
        // so the three have to move together.
        EXPECT_DOUBLE_EQ(Ledger("3110"), -250.50);
        EXPECT_DOUBLE_EQ(Ledger("2110"), -250.50);
        // The two amounts at the end are before and after: a save goes from 0.00 to the amount, a
        // delete from the amount to 0.00.
        EXPECT_EQ(Audit(), "SM08:000001* Supp Payment 20240913    0.00  250.50\r\n");
        // The details box is hidden under the default configuration, so no details record may
        // appear.
        EXPECT_EQ(Records("SPdetail", "CODE").size(), 0u);
    }
}

INSTANTIATE_TEST_SUITE_P(BothWidths, SpaymentWidth, ::testing::Values(28, 38));

// A payment is subtracted from the balance, so -40 takes supplier 0002 from 0.00 to 40.00. The
// delete adds the payment back, 40.00 + (-40.00) = 0.00, and does the same to both ledger
// accounts.
TEST_F(SpaymentForm, ANegativeAmountRaisesTheBalanceAndTheDeleteReversesIt) {
    Run([&](vezo::Spayment& f) {
        Enter(f, 1, "12-09-2024", "-40", "");
        d.answer(vbOK, "Information Saved.");
        // F2 saves just as a click on Command1 does.
        d.press(forms::vbKeyF2);
        EXPECT_EQ(f.Combo1.Text(), "0002 " + shared::PadRight("BAKERY", 25) + "     40.00");
        d.focus(f.Text1[1]);
        ASSERT_EQ(f.List1.ListCount(), 1);
        d.select(f.List1, 0);
        d.click(f.Command2);
        EXPECT_EQ(f.List1.ListCount(), 0);
        // Rebuilt with one blank more before the balance.
        EXPECT_EQ(f.Combo1.Text(), "0002 " + shared::PadRight("BAKERY", 25) + "       0.00");
        d.click(f.Command3);
    });
    // A deleted payment stays in the table and its index as a freed record: flag blank, code and
    // date twelve zeros, the other 25 characters blank. A later save looks for such a record to
    // fill.
    EXPECT_EQ(Records("Spayment", "CODE").at(0), " 000000000000" + std::string(25, ' '));
    EXPECT_EQ(Balance("0002"), "      0.00");
    EXPECT_DOUBLE_EQ(Ledger("3110"), 0);
    EXPECT_DOUBLE_EQ(Ledger("2110"), 0);
    EXPECT_EQ(Audit(),
              "SM08:000002* Supp Payment 20240912    0.00  -40.00\r\n"
              "SM08:000002*Delete S Paymt20240912  -40.00    0.00\r\n");
}

TEST_F(SpaymentForm, RefusalsAndAccessLevelsLeaveEveryFileAsItWas) {
    Table("Spayment", {Payment("0001", "20240910", "   10.00", "77", "     10.00")});
    struct Case {
        int level;
        std::string date, amount, message;
    };
    // The fourth row breaks three rules at once and still gets the access message, so the level is
    // checked before the date and the amount. 0.004 counts as no amount because it rounds to 0.00.
    // The limits are the largest texts of 10 characters, the minus sign taking one place:
    // 9999999.99 and -999999.99.
    const Case cases[] = {
        {1, "99", "10", "Must enter Date!"},  // an impossible date leaves the box empty
        {1, "13-09-2024", "0", "No amount has been specified!"},
        {1, "13-09-2024", "0.004", "No amount has been specified!"},
        {5, "99", "0", "You have No Access to this function!"},
        {6, "13-09-2024", "10", "You have No Access to this function!"},
        // The payment record's whole amount is 10 characters wide.
        {1, "13-09-2024", "999999999", "The amount cannot be more than 9999999.99!"},
        {1, "13-09-2024", "-1000000", "The amount cannot be less than -999999.99!"},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.message + " " + std::to_string(k.level));
        s().UserLevel = k.level;
        // Taken before the form opens, so that opening and closing it must leave the files alone
        // as well as the refused save.
        const std::string before = Snapshot();
        Run([&](vezo::Spayment& f) {
            d.type(f.Text1[0], k.date);
            d.select(f.Combo1, 0);
            d.type(f.Text1[1], k.amount);
            d.answer(vbOK, k.message);
            d.click(f.Command1);
            d.click(f.Command3);
        });
        EXPECT_EQ(Snapshot(), before);
    }
    // No supplier: the list is empty of suppliers.
    s().UserLevel = 1;
    // The table is rewritten without records, so there is no line to select. Date and amount are
    // valid here, which leaves the missing supplier as the reason for the refusal.
    Table("supplier");
    const std::string before = Snapshot();
    Run([&](vezo::Spayment& f) {
        d.type(f.Text1[0], "13-09-2024");
        d.type(f.Text1[1], "10");
        d.answer(vbOK, "No Supplier!");
        d.click(f.Command1);
        d.click(f.Command3);
    });
    EXPECT_EQ(Snapshot(), before);
}

TEST_F(SpaymentForm, LevelFourSavesButDoesNotDelete) {
    s().UserLevel = 4;
    Run([&](vezo::Spayment& f) {
        // With nothing selected even level 4 gets this message, so the delete checks the selection
        // before the access level. The access refusal therefore needs a selected line to show
        // itself, which the saved payment provides.
        d.answer(vbOK, "No Payment has been selected!");
        d.click(f.Command2);
        Enter(f, 0, "13-09-2024", "5", "9");
        d.answer(vbOK, "Information Saved.");
        d.click(f.Command1);
        d.focus(f.Text1[1]);
        d.select(f.List1, 0);
        // The snapshot comes after the save, which does change the files; it has to cover the
        // refused delete alone.
        const std::string before = Snapshot();
        d.answer(vbOK, "You have No Access to this function!");
        d.click(f.Command2);
        EXPECT_EQ(Snapshot(), before);
        EXPECT_EQ(f.List1.ListCount(), 1);
        d.click(f.Command3);
    });
}

// Records 2 and 3 are identical, record 4 belongs to another supplier and record 5 has no cheque,
// so a delete that looked for its payment by date and amount alone could free the wrong one.
TEST_F(SpaymentForm, TheListIsNewestFirstAndADeleteFreesThePaymentShown) {
    Table("Spayment", {Payment("0001", "20240101", "   12.00", "1", "     12.00"),
                       Payment("0001", "20240905", "   30.00", "500", "     30.00"),
                       Payment("0001", "20240905", "   30.00", "500", "     30.00"),
                       Payment("0002", "20240905", "   30.00", "500", "     30.00"),
                       Payment("0001", "20240905", "   20.00", "", "     20.00")});
    Run([&](vezo::Spayment& f) {
        d.focus(f.Combo1);
        d.focus(f.Text1[1]);
        // Four of the five records: the payment of supplier 0002 is left out although its date,
        // amount and cheque equal those of two others.
        ASSERT_EQ(f.List1.ListCount(), 4);
        EXPECT_EQ(f.List1.List(0), "05-09-2024    30.00   500    ");
        EXPECT_EQ(f.List1.List(2), "05-09-2024    20.00          ");
        EXPECT_EQ(f.List1.List(3), "01-01-2024    12.00   1      ");  // closed periods too
        d.select(f.List1, 0);
        d.click(f.Command2);
        d.focus(f.Combo1);
        d.focus(f.Text1[1]);
        ASSERT_EQ(f.List1.ListCount(), 3);
        EXPECT_EQ(f.List1.List(2), "01-01-2024    12.00   1      ");
        d.select(f.List1, 1);
        d.click(f.Command2);
        d.click(f.Command3);
    });
    // In file order: the payment of 30.00 listed first (the later of the two in key order) and
    // the one without cheque are freed.
    xb::Table* t = xb::d4open(core().CbHandle, dir() + "Spayment");
    std::vector<std::string> file;
    // Read by record number instead of through an index, because the test is about which physical
    // record was freed. Record numbers start at 1, so file[2] is record 3.
    for (long i = 1; i <= xb::d4recCountDo(t); ++i) {
        xb::d4goLow(t, i, 0);
        file.emplace_back(xb::d4recordLow(t), 38);
    }
    xb::d4close(t);
    const std::string freed = " 000000000000" + std::string(25, ' ');
    EXPECT_EQ(file[1], Payment("0001", "20240905", "   30.00", "500", "     30.00"));
    EXPECT_EQ(file[2], freed);
    EXPECT_EQ(file[4], freed);
    // The two deletes give back 30.00 and 20.00: the balance goes from 100.00 to 150.00 and the
    // ledger account from 0 to 50.00.
    EXPECT_EQ(Balance("0001"), "    150.00");
    EXPECT_DOUBLE_EQ(Ledger("3110"), 50.00);
    // The next payment takes the first freed record.
    Run([&](vezo::Spayment& f) {
        Enter(f, 0, "13-09-2024", "1", "");
        d.answer(vbOK, "Information Saved.");
        d.click(f.Command1);
        d.click(f.Command3);
    });
    // Still five records: the save filled a freed one instead of appending. Of the two free ones,
    // 3 and 5, it took record 3.
    EXPECT_EQ(Records("Spayment", "DATE").size(), 5u);
    t = xb::d4open(core().CbHandle, dir() + "Spayment");
    xb::d4goLow(t, 3, 0);
    EXPECT_EQ(std::string(xb::d4recordLow(t), 38),
              Payment("0001", "20240913", "    1.00", "", "      1.00"));
    xb::d4close(t);
}

// The 8-character field can hold only 123456.7 of this amount. The list and the audit line show
// that short text, but balance and ledger must move by the 10-character 123456.78: 100.00 +
// 123456.78 = 123556.78. Reversing the short one would leave 0.08 behind.
TEST_F(SpaymentForm, TheDeleteReversesTheExtendedRecordsWholeAmount) {
    Table("Spayment", {Payment("0001", "20240905", "123456.7", "9", " 123456.78")});
    Run([&](vezo::Spayment& f) {
        d.focus(f.Combo1);
        d.focus(f.Text1[1]);
        ASSERT_EQ(f.List1.ListCount(), 1);
        EXPECT_EQ(f.List1.List(0), "05-09-2024 123456.7   9      ");
        d.select(f.List1, 0);
        d.click(f.Command2);
        d.click(f.Command3);
    });
    EXPECT_EQ(Balance("0001"), " 123556.78");
    EXPECT_DOUBLE_EQ(Ledger("2110"), 123456.78);
    EXPECT_EQ(Audit(), "SM08:000001*Delete S Paymt20240905123456.7    0.00\r\n");
}

TEST_F(SpaymentForm, DetailsAreWrittenWhenGivenAndFreedWithTheirPayment) {
    s().cfg.Config3.SetSuppPayDetails("1");
    Run([&](vezo::Spayment& f) {
        EXPECT_TRUE(f.Text1[3].Visible());
        EXPECT_TRUE(f.Label1[4].Visible());
        // Enter walks date, supplier, amount, cheque, details, "Sa&ve".
        d.focus(f.Text1[0]);
        // The controls are of different types, so each is cast to the common base; a braced list
        // in a range-for needs one element type.
        for (forms::Control* next :
             {static_cast<forms::Control*>(&f.Combo1), static_cast<forms::Control*>(&f.Text1[1]),
              static_cast<forms::Control*>(&f.Text1[2]), static_cast<forms::Control*>(&f.Text1[3]),
              static_cast<forms::Control*>(&f.Command1)}) {
            d.press(forms::vbKeyReturn);
            EXPECT_TRUE(next->hasFocus()) << next->Name();
        }
        Enter(f, 0, "13-09-2024", "10", "11");
        // Details of blanks only count as none: the payment is saved, but no record is written to
        // SPdetail.
        d.type(f.Text1[3], "   ");
        d.answer(vbOK, "Information Saved.");
        d.click(f.Command1);
        EXPECT_EQ(Records("SPdetail", "CODE").size(), 0u);
        Enter(f, 0, "13-09-2024", "20", "22");
        d.type(f.Text1[3], "INVOICE 4711");
        d.answer(vbOK, "Information Saved.");
        d.click(f.Command1);
        EXPECT_EQ(f.Text1[3].Text(), "");
        ASSERT_EQ(Records("SPdetail", "CODE").size(), 1u);
        // The details record repeats code, date and cheque, padded to 7, in front of 32 characters
        // of text. Those three fields tie it to its payment, so the delete can find it again.
        EXPECT_EQ(Records("SPdetail", "CODE")[0],
                  " 00012024091322     " + shared::PadRight("INVOICE 4711", 32));
        d.focus(f.Text1[1]);
        ASSERT_EQ(f.List1.ListCount(), 2);
        EXPECT_EQ(f.List1.List(0), "13-09-2024    20.00   22     ");
        d.select(f.List1, 0);
        d.click(f.Command2);
        d.click(f.Command3);
    });
    // Freed in the same form as a payment, with 39 blanks behind the zeros because this record is
    // 52 characters wide.
    EXPECT_EQ(Records("SPdetail", "CODE").at(0), " 000000000000" + std::string(39, ' '));
}

TEST_F(SpaymentForm, APaymentChangedMeanwhileIsToldNeitherAuditedNorReversed) {
    s().cfg.Config3.SetSuppPayDetails("1");
    Table("Spayment", {Payment("0001", "20240905", "   30.00", "5", "     30.00")});
    // Its code, date and cheque match the payment in the list and also the one that replaces it
    // below, so a delete that freed details before checking the payment would lose this text.
    const std::string detail = " 0001202409055      " + shared::PadRight("KEPT", 32);
    Table("SPdetail", {detail});
    Run([&](vezo::Spayment& f) {
        d.focus(f.Combo1);
        d.focus(f.Text1[1]);
        ASSERT_EQ(f.List1.ListCount(), 1);
        // Another workstation deletes the payment (and saves an unrelated one under its key).
        shared::OpenTable(core(), "Spayment", 20, "CODE", 20);
        // Only the amount differs, 31.00 for 30.00. Code, date, cheque and record number stay the
        // same, so the change shows only when the stored record is compared with the one that was
        // listed.
        core().RecStr = Payment("0001", "20240905", "   31.00", "5", "     31.00");
        ASSERT_EQ(shared::WriteRecord(core(), 20, 1), 0);
        vezo::CloseSlot(s(), 20, 20);
        // Taken after the other workstation's write, so that the comparison covers the refused
        // delete alone.
        const std::string before = Snapshot();
        d.select(f.List1, 0);
        d.answer(vbOK, shared::ChangedMeanwhileText("the line of 05-09-2024 of supplier 0001"));
        d.click(f.Command2);
        EXPECT_EQ(Snapshot(), before);
        // Listed again as stored.
        ASSERT_EQ(f.List1.ListCount(), 1);
        EXPECT_EQ(f.List1.List(0), "05-09-2024    31.00   5      ");
        d.click(f.Command3);
    });
    EXPECT_EQ(Records("SPdetail", "CODE").at(0), detail);
}

// Two PCs list the supplier's payments of one day, a 250.00 without cheque beside a 250.00 paid
// by cheque 777777, and both delete the one without cheque, in either order: the second delete is
// refused and told, the list shown again as stored, and the cheque payment stands. The tables end
// as when one PC deletes it alone.
TEST_F(SpaymentForm, TwoPcsDeletingOnePaymentNeverFreeAnotherOfItsDayAndAmount) {
    const std::string cheque = Payment("0001", "20240913", "  250.00", "777777", "    250.00");
    // Puts supplier, payments, ledger accounts and audit file back to the same start, so that the
    // books after each round can be compared with the control run.
    const auto start = [&] {
        Table("supplier", {moneytest::Supp("0001", "DAIRY FARMERS", "    100.00")});
        Table("Spayment", {Payment("0001", "20240913", "  250.00", "", "    250.00"), cheque});
        Table("genled", {moneytest::Account("2110", "CREDITORS"),
                         moneytest::Account("3110", "CREDITORS CONTROL")});
        Put("20240913.aud", "");
    };
    // Lists the supplier's payments: the one without cheque is the second line.
    const auto show = [](forms::Driver& dr, vezo::Spayment& f) {
        dr.focus(f.Combo1);
        dr.select(f.Combo1, 0);
        dr.focus(f.Text1[1]);
        ASSERT_EQ(f.List1.ListCount(), 2);
        ASSERT_EQ(f.List1.List(1), "13-09-2024   250.00          ");
    };
    const auto remove = [](forms::Driver& dr, vezo::Spayment& f) {
        dr.select(f.List1, 1);
        dr.click(f.Command2);
    };
    // Everything a delete may touch, with the records in the order of their numbers. A right total
    // on the wrong physical record would still show as a difference.
    const auto books = [&] {
        std::vector<std::string> all = {Audit()};
        for (const char* t : {"Spayment", "supplier", "genled"})
            for (const std::string& r : RecordsByNumber(t, "CODE")) all.push_back(r);
        return all;
    };
    start();
    Run([&](vezo::Spayment& f) {
        show(d, f);
        remove(d, f);
        d.click(f.Command3);
    });
    const std::vector<std::string> control = books();
    // The freed record sorts first by its zeros, so the last one by code is the cheque payment,
    // still whole.
    EXPECT_EQ(Records("Spayment", "CODE").back(), cheque);
    EXPECT_EQ(Balance("0001"), "    350.00");

    for (const bool otherFirst : {true, false}) {
        SCOPED_TRACE(otherFirst ? "the other PC deletes first" : "this PC deletes first");
        start();
        Run([&](vezo::Spayment& f) {
            show(d, f);
            // The second PC starts while this form is open with its list filled. Both lists must
            // be read before either delete, or the later PC would see the change and have nothing
            // stale to delete.
            fixture::SecondPc pc2(s(), vezo::RegisterSuppliersForms);
            pc2.Run<vezo::Spayment>("Spayment", [&](vezo::Spayment& g) {
                show(pc2.d, g);
                forms::Driver& first = otherFirst ? pc2.d : d;
                forms::Driver& second = otherFirst ? d : pc2.d;
                // The form of whichever PC deletes second; its driver receives the queued answer,
                // and its list is the one that must be refreshed.
                vezo::Spayment& late = otherFirst ? f : g;
                remove(first, otherFirst ? g : f);
                second.answer(
                    vbOK, shared::ChangedMeanwhileText("the line of 13-09-2024 of supplier 0001"));
                remove(second, late);
                // An answer still pending would mean that the second delete went through without
                // telling the user.
                EXPECT_EQ(second.runtime().pendingAnswers(), 0u);
                // Shown again as stored: the cheque payment alone, the balance after the delete.
                ASSERT_EQ(late.List1.ListCount(), 1);
                EXPECT_EQ(late.List1.List(0), "13-09-2024   250.00   777777 ");
                EXPECT_EQ(late.Combo1.Text(),
                          "0001 " + shared::PadRight("DAIRY FARMERS", 25) + "    350.00");
                pc2.d.click(g.Command3);
            });
            d.click(f.Command3);
        });
        // Equal to the control means one audit line and one reversal: the balance is 350.00, not
        // the 600.00 that two deletes of 250.00 would give.
        EXPECT_EQ(books(), control);
    }
}

TEST_F(SpaymentForm, EnterWithoutDetailsGoesFromTheChequeToSaveAndEscCloses) {
    Run([&](vezo::Spayment& f) {
        d.focus(f.Text1[2]);
        d.press(forms::vbKeyReturn);
        // The details box is hidden here, so Enter skips it and goes straight to the save button.
        EXPECT_TRUE(f.Command1.hasFocus());
        // Escape closes the form, so this script ends without the click on Command3 that the
        // others use.
        d.press(forms::vbKeyEscape);
        EXPECT_FALSE(f.Visible());
    });
}

}  // namespace
