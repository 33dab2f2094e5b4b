// The customer form's operations over every customer (F6, F7, F8/F9) and the drop-position
// suggestion, played as a user on a folder of a few customers.
#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "shared/postings/UpdateLock.h"
#include "vezo/customers/tests/CustFixture.h"

namespace {

using custfix::Cust;
using forms::vbOK;
using shared::FieldAt;
using namespace shared::schema::customer;
namespace cr = shared::schema::creditor;

// Answers are queued together with the prompt they are meant for, so these texts follow the form's
// wording to the letter, double spaces included.
const std::string kPromoOn = "About to turn Promotions On for ALL customers!";
const std::string kPromoOff = "About to turn Promotions Off for ALL customers!";
const std::string kTax =
    "About to set 'Calculate Tax On'  to  'Schedule' value  for ALL customers!";
const std::string kMove = "Move NFL Contract# to Drawer field? (For contract customers.)";

// The operations rewrite the customer table while the form is open, so a case queues its answers
// first, then presses the key, closes the form and reads the stored records back.
class CustomerBulk : public custfix::CustForm {
  protected:
    // Contract customers shown on the form need a contra account.
    void SetUp() override {
        custfix::CustForm::SetUp();
        s().ContraCodes[1] = "0001";
        // With the levy option on, F7 is the contract move; without it the same key opens the
        // customer's note.
        s().cfg.Config2.SetLevyOn("1");
    }
    std::string Creditor(const std::string& code, const std::string& contract) {
        std::string r(cr::kWidth, ' ');
        shared::PutField(r, cr::CODE, code);
        shared::PutField(r, cr::SUPPCONTNO, contract);
        return r;
    }
    // The form's last message box.
    std::string LastMessage() { return d.messages().empty() ? "" : d.messages().back().prompt; }
};

TEST_F(CustomerBulk, PromotionsOnAndOffChangeOnlyTheFirstBit) {
    // The flags are a number whose lowest bit is promotions: 6 becomes 7, 7 stays 7, and a blank,
    // taken as 0, becomes 1. The other bits must survive.
    Customers({Cust("0001", "A", {{PROMOFLAGS, "6"}}), Cust("0002", "B", {{PROMOFLAGS, "7"}}),
               Cust("0003", "C")});
    Run([&](vezo::Customer& f) {
        d.answer(vbOK, kPromoOn);
        d.press(forms::vbKeyF9);
        EXPECT_EQ(f.Check3[0].Value(), forms::vbChecked);  // the form's customer shown again
        d.press(forms::vbKeyEscape);
    });
    EXPECT_EQ(FieldAt(Stored("0001"), PROMOFLAGS), "7");
    EXPECT_EQ(FieldAt(Stored("0002"), PROMOFLAGS), "7");
    EXPECT_EQ(FieldAt(Stored("0003"), PROMOFLAGS), "1");

    // The way back: 7 becomes 6, 6 stays 6 and a blank is stored as 0. The cancelled F9 comes
    // after F8, so a change made by it would show below as 7 or 1.
    Table("customer", {Cust("0001", "A", {{PROMOFLAGS, "7"}}),
                       Cust("0002", "B", {{PROMOFLAGS, "6"}}), Cust("0003", "C")});
    Run([&](vezo::Customer&) {
        d.answer(vbOK, kPromoOff);
        d.press(forms::vbKeyF8);
        d.answer(forms::vbCancel, kPromoOn);  // anything but OK changes nothing
        d.press(forms::vbKeyF9);
        d.press(forms::vbKeyEscape);
    });
    EXPECT_EQ(FieldAt(Stored("0001"), PROMOFLAGS), "6");
    EXPECT_EQ(FieldAt(Stored("0002"), PROMOFLAGS), "6");
    EXPECT_EQ(FieldAt(Stored("0003"), PROMOFLAGS), "0");
}

TEST_F(CustomerBulk, TaxScheduleBecomesThePriceScheduleEvenForTheExempt) {
    // The "N" of 0001 is replaced too: it takes price schedule 2, and the form, which shows that
    // customer, moves its list to index 2.
    Customers({Cust("0001", "A", {{PRICESCHED, "2"}, {TAXONSCHED, "N"}}),
               Cust("0002", "B", {{PRICESCHED, "3"}, {TAXONSCHED, "1"}})});
    Run([&](vezo::Customer& f) {
        d.answer(vbOK, kTax);
        d.press(forms::vbKeyF6);
        EXPECT_EQ(f.Combo2.ListIndex(), 2);
        d.press(forms::vbKeyEscape);
    });
    EXPECT_EQ(FieldAt(Stored("0001"), TAXONSCHED), "2");
    EXPECT_EQ(FieldAt(Stored("0002"), TAXONSCHED), "3");
}

TEST_F(CustomerBulk, UsersAboveLevelTwoGetNothingFromF6ToF9) {
    // The record and its creditor give F7 a contract number to move and F9 a bit to set, so an
    // unchanged file shows that the keys were refused, not that there was nothing to do.
    Customers({Cust("0001", "A", {{INVPERIOD, "9"}, {TAXONSCHED, "N"}, {PROMOFLAGS, "6"}})});
    Table("creditor", {Creditor("0001", "NFL00001")});
    s().UserLevel = 3;
    const std::string before = Get("customer.dbf");
    Run([&](vezo::Customer&) {
        for (int key : {forms::vbKeyF6, forms::vbKeyF7, forms::vbKeyF8, forms::vbKeyF9})
            d.press(key);
        d.press(forms::vbKeyEscape);
    });
    EXPECT_TRUE(d.messages().empty());
    EXPECT_EQ(Get("customer.dbf"), before);
}

TEST_F(CustomerBulk, ContractNumbersReplaceTheDrawersFirstEightCharacters) {
    // "OLD NAME" is exactly eight characters, so "NFL12345" takes its place and " 314-322X" stays.
    // 0002 has no creditor, and 0003 has one but is not on period 9, so both keep their drawer.
    Customers({Cust("0001", "CONTRACT", {{INVPERIOD, "9"}, {DRAWER, "OLD NAME 314-322X"}}),
               Cust("0002", "NO CREDITOR", {{INVPERIOD, "9"}, {DRAWER, "KEEP ME"}}),
               Cust("0003", "NOT CONTRACT", {{INVPERIOD, "1"}, {DRAWER, "MINE"}})});
    Table("creditor", {Creditor("0001", "NFL12345"), Creditor("0003", "NFL99999")});
    Run([&](vezo::Customer&) {
        d.answer(forms::vbNo, kMove);
        d.press(forms::vbKeyF7);
        d.answer(forms::vbYes, kMove);
        d.answer(vbOK, "Operation complete!");
        d.press(forms::vbKeyF7);
        d.press(forms::vbKeyEscape);
    });
    EXPECT_EQ(FieldAt(Stored("0001"), DRAWER), "NFL12345 314-322X");
    EXPECT_EQ(shared::RTrim(FieldAt(Stored("0002"), DRAWER)), "KEEP ME");
    EXPECT_EQ(shared::RTrim(FieldAt(Stored("0003"), DRAWER)), "MINE");
}

// Another PC posts a balance to a contract customer, holding the update lock from its read to
// its write: F7 waits for the lock and reads the posted record, so neither change is lost.
TEST_F(CustomerBulk, ABalancePostedDuringTheContractMoveIsKept) {
    Customers({Cust("0001", "CONTRACT", {{INVPERIOD, "9"}})});
    Table("creditor", {Creditor("0001", "NFL12345")});
    os::Clock clock2;
    forms::Headless rt2;
    // A second program state on the same folder, with its own clock and runtime, plays the other
    // PC. Once the thread below has started, only that thread uses it.
    vezo::State other(dir(), clock2, rt2);
    std::unique_ptr<shared::UpdateLock> held;
    std::thread pc2;
    Run([&](vezo::Customer&) {
        held = std::make_unique<shared::UpdateLock>(dir());
        ASSERT_TRUE(held->Held());
        shared::OpenTable(other.core, "customer", 1, "CODE", 1);
        ASSERT_EQ(shared::SeekRecord(other.core, "0001", 1), 0);
        // Read before F7 runs, so this copy has the old drawer. If F7 did not wait, writing the
        // whole record later would put the old drawer back over the contract number.
        std::string rec = shared::ReadRecord(other.core, 1);
        pc2 = std::thread([&, rec]() mutable {
            // Gives F7 time to reach the lock while it is still held.
            std::this_thread::sleep_for(std::chrono::milliseconds(300));
            shared::PutField(rec, BALANCE, "     12.50");
            other.core.RecStr = rec;
            shared::WriteRecord(other.core, 1, xb::d4recNoLow(other.core.DbHandle[1]));
            // The tables are closed before the lock is released, so F7 cannot get the lock until
            // the posted record is written.
            vezo::CloseTables(other);
            held.reset();
        });
        d.answer(forms::vbYes, kMove);
        d.answer(vbOK, "Operation complete!");
        d.press(forms::vbKeyF7);
        d.press(forms::vbKeyEscape);
    });
    // The thread uses locals of this function, so it must end before they go; destroying a thread
    // that is still joinable ends the program.
    pc2.join();
    const std::string r = Stored("0001");
    EXPECT_EQ(FieldAt(r, BALANCE), "     12.50");
    EXPECT_EQ(FieldAt(r, DRAWER).substr(0, 8), "NFL12345");
}

class DropSuggestion : public CustomerBulk {
  protected:
    // A customer of round 1 on day 1 at drop, with a first delivery line.
    static std::string At(const std::string& code, const std::string& drop, const std::string& addr,
                          const std::string& suspended = " ") {
        return Cust(code, "C" + code,
                    {{DROPPOS(1), shared::IntPadLeft(drop, 4)},
                     {DELIVADDR(1), addr},
                     {SUSPENDED, suspended}});
    }
    // The suggestion for the form's customer with the delivery line typed.
    std::string Suggest(const std::string& code, const std::string& addr) {
        // The message is taken before Cexit, whose "Forget Changes? " would otherwise be the last
        // one. The typed line is dropped, not saved, so repeated calls work on the same table.
        std::string msg;
        Run([&](vezo::Customer& f) {
            Show(f, code);
            d.focus(f.DayR[0]);
            f.Dadr1[0].setText(addr);
            d.answer(vbOK);
            d.click(f.Command6);
            msg = LastMessage();
            d.answer(forms::vbYes, "Forget Changes? ");
            d.click(f.Cexit);
        });
        return msg;
    }
};

TEST_F(DropSuggestion, WordsScoreAsPartsOfTheCandidatesAddresses) {
    // Each word found anywhere in a candidate's address adds 1. "1234 HIGH RD" rates 2, from
    // "1234" and "HIGH", because "RD" is too short to count.
    Customers({At("0001", "10", "9 OAK AVE"), At("0002", "20", "HELMSDALE FARM"),
               At("0003", "30", "1234 HIGH RD"), At("0009", "90", "")});
    // "12" and "ST" are no words: ELM alone finds HELMSDALE.
    EXPECT_EQ(Suggest("0009", "12 ELM ST"), "Rating 1. Close to Customer Code 0002  Drop Pos   20");
    // "1234" has four characters and is a word.
    EXPECT_EQ(Suggest("0009", "1234 HIGH RD"),
              "Rating 2. Close to Customer Code 0003  Drop Pos   30");
    EXPECT_EQ(Suggest("0009", "5 PINE CLOSE"), "Rating 0. No position to suggest!");
    // The form's own customer is never a candidate.
    EXPECT_EQ(Suggest("0003", "1234 HIGH RD"), "Rating 0. No position to suggest!");
}

TEST_F(DropSuggestion, EqualScoresTakeTheFirstMetAndSuspendedArePassedOver) {
    // All three addresses hold ELM. 0001 has the lowest drop but is suspended; 0002 and 0003 both
    // rate 1, and the later one does not displace the earlier.
    Customers({At("0001", "10", "ELM FARM", "1"), At("0002", "20", "ELM LANE"),
               At("0003", "30", "ELM HILL"), At("0009", "90", "")});
    EXPECT_EQ(Suggest("0009", "ELM"), "Rating 1. Close to Customer Code 0002  Drop Pos   20");
}

TEST_F(DropSuggestion, ADayWithoutARoundSaysSo) {
    Customers({At("0001", "10", "ELM FARM"), Cust("0009", "NINE", {{ROUNDNO(2), " 0"}})});
    Run([&](vezo::Customer& f) {
        Show(f, "0009");
        d.focus(f.DayR[1]);
        d.answer(vbOK, "No Round entered for Day!");
        d.click(f.Command6);
        d.press(forms::vbKeyEscape);
    });
    // With "All Rounds" every customer is a candidate.
    Run([&](vezo::Customer& f) {
        Show(f, "0009");
        d.focus(f.DayR[1]);
        f.Dadr1[0].setText("ELM");
        d.check(f.Check3[5]);
        // 0001 is given a drop for day 1 only, so for day 2 its four-character drop is blank and
        // the message ends in five spaces.
        d.answer(vbOK, "Rating 1. Close to Customer Code 0001  Drop Pos     ");
        d.click(f.Command6);
        d.answer(forms::vbYes, "Forget Changes? ");
        d.click(f.Cexit);
    });
}

}  // namespace
