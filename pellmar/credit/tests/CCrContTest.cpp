// The credit-control screen through the test driver over a small folder: finding a customer,
// the boxes' keys and normalising, the save byte for byte (free record, contract terms, custdet,
// audit line, web change), the rights, delete, masking, the F3 copy, paging, the BPAY reference,
// the contract viewer, two PCs saving new customers at once, and a save or delete after another
// PC saved the record meanwhile.
#include <filesystem>
#include <functional>
#include <optional>

#include "pellmar/core/tests/Fixture.h"
#include "pellmar/credit/CCrCont.h"
#include "pellmar/credit/Forms.h"
#include "pellmar/credit/ShwContract.h"
#include "pellmar/credit/tests/DbfRecords.h"
#include "shared/postings/Audit.h"
#include "shared/postings/UpdateLock.h"
#include "shared/records/LoadStamp.h"
#include "shared/text/TextHelpers.h"

using namespace forms;
using fixture::Rec;
using pellmar::CCrCont;

namespace {

using fixture::DbfRecords;

namespace cu = shared::schema::customer;

// A balance is right-aligned in ten characters, so "123.45" gets four blanks before it, and the
// default empty string leaves the field blank. A period of "9" makes the screen treat the customer
// as a contract customer, as 0011 is below.
std::string Customer(const std::string& code, const std::string& name,
                     const std::string& period = "1", const std::string& balance = "") {
    return Rec(cu::kWidth, {{cu::CODE.col, code},
                            {cu::NAME.col, name},
                            {cu::INVPERIOD.col, period},
                            {cu::BALANCE.col, shared::PadLeft(balance, 10)}});
}

// A creditor record with the fields given by column.
std::string Credit(const std::string& code, std::initializer_list<std::pair<int, std::string>> f) {
    // Columns count from 1 and include the blank first byte of the record, so the code sits in
    // columns 2 to 5. It is put in last, after the listed fields, and would overwrite a field
    // given for those columns.
    std::string r = Rec(460, f);
    shared::PutField(r, 2, 4, code);
    return r;
}

// Runs the screen on a folder of four small tables. The tests compare raw record bytes, so the
// order of records in Seed matters: they refer to them by position in the file, not by code.
class CreditControl : public fixture::Folder {
  protected:
    // The user, the date and the tables have to be in place before a test opens the screen. A test
    // that needs another setting changes it before calling Run.
    void SetUp() override {
        fixture::Folder::SetUp();
        Prepare(s());
        Seed();
        pellmar::RegisterCreditForms(s());
    }
    // Rewrites the tables from scratch, so a test can call it again halfway to start over from the
    // same bytes. Customers 0002 and 0011 have no creditor record on purpose: saving them has to
    // find a place, first the freed record 0000 at position 1.
    void Seed() {
        // Two names begin with "A. B" and one with "E", which gives the name search both a pick
        // list and a single match.
        Table("customer", {Customer("0001", "A. BROWN", "1", "123.45"),
                           Customer("0002", "A. BLACK", "1", "0.00"), Customer("0003", "E. EVANS"),
                           Customer("0011", "REGIONAL HOSPITAL", "9")});
        // Column 458 holds the terms choice as one character and column 459 the grace choice, so
        // "1" shows as "7 days". The grace "9" is beyond the list, which covers a stored value
        // that has no entry of its own.
        Table("creditor",
              {Credit("0001", {{6, "GOOD PAYER"}, {343, "200"}, {458, "1"}, {459, "9"}}),
               // A freed record still holding an old customer's data.
               Credit("0000", {{6, "OLD NOTES"}, {343, "999"}, {434, "5550 0000"}}),
               Credit("0003", {{343, "50"}})});
        // Columns 273 to 290 hold two dates, a flag and a name that a save of the screen has to
        // carry over unchanged.
        Table("custdet", {Rec(400, {{2, "0001"},
                                    {6, "brown@example.com"},
                                    {273, "2024091620240920"},
                                    {289, "1"},
                                    {290, "ALBERT BROWN"}})});
        Table("Webin");
    }
    // Takes the state as a parameter so that the second PC gets the same user, rights and date as
    // the first. The fixed date also decides the audit file's name, 20240913.aud, and the date put
    // into an empty action date box.
    static void Prepare(pellmar::State& st) {
        st.UserName = "SM";
        st.UserLevel = 1;
        st.Today = "20240913";
        st.cfg.Config3.SetWebOrders("1");
    }
    // Opens the screen, runs the play while it is modal and then leaves by the Exit button. The
    // handler has to be registered before Show, which does not return until the screen closes.
    // Answers are queued before the click that raises the message, and the final check fails the
    // test if an expected message did not appear.
    template <class Play>
    void Run(Play play) {
        d.onModal<CCrCont>("CCrCont", [&](CCrCont& f) {
            play(f);
            if (f.Loaded()) d.click(f.Command1[6]);
        });
        CCrCont f(s());
        f.Show(vbModal);
        EXPECT_EQ(rt_.pendingAnswers(), 0u);
    }
    // Finds the customer by its code box.
    void Find(CCrCont& f, const std::string& code) {
        // Types through this PC's driver. A play on the other PC has to type with its own driver
        // instead.
        d.type(f.Text1[0], code);
        d.press(vbKeyReturn);
    }
    // Reads the file afresh on each call, so the result is what is on disk at that moment and not
    // what the screen holds.
    std::vector<std::string> Creditors() const { return DbfRecords(dir() + "creditor.dbf"); }
    // Another PC's credit-control screen on the same folder, played by play with its own driver.
    void OnOtherPc(const std::function<void(CCrCont&, forms::Driver&)>& play) {
        // The second PC has its own runtime, driver and state, and shares only the clock and the
        // data folder, so whatever passes between the two goes through the files. The call is
        // synchronous: when it returns, the other screen has finished its work and closed.
        forms::Headless rt2;
        forms::Driver d2{rt2};
        pellmar::State other(clock_, rt2);
        other.core.DataDir = dir();
        Prepare(other);
        pellmar::RegisterCreditForms(other);
        d2.onModal<CCrCont>("CCrCont", [&](CCrCont& g) {
            play(g, d2);
            d2.click(g.Command1[6]);
        });
        CCrCont g(other);
        g.Show(vbModal);
    }
    std::vector<std::string> Details() const { return DbfRecords(dir() + "custdet.dbf"); }
};

TEST(Mod10Vo1, CheckDigitFromTheLeft) {
    // The digits are weighted 1, 2, 1, 2 from the left and the digits of each product are added.
    // For 1234 that is 1 + 4 + 3 + 8 = 16, so the check digit is 4. For 9, padded to 0009, 9 x 2 =
    // 18 counts as 1 + 8 = 9 and gives 1. A letter is replaced by its character code: 00A1 becomes
    // 00651, where 6 + 1 + 1 = 8 gives 2. Its five digits would give 0 if weighted from the right.
    const std::pair<const char*, const char*> cases[] = {{"1234", "12344"},
                                                         {"0042", "00422"},
                                                         {"00A1", "006512"},
                                                         {"9", "00091"},
                                                         {"0000", "00000"}};
    for (const auto& [code, want] : cases)
        EXPECT_EQ(pellmar::Mod10Vo1(code).value_or("-"), want) << code;
    // Characters from "d" up give 3 digits each: past 8 digits there is no reference.
    EXPECT_FALSE(pellmar::Mod10Vo1("0{{{").has_value());
}

TEST_F(CreditControl, FindsByCodeAndShowsTheRecord) {
    Run([&](CCrCont& f) {
        EXPECT_EQ(f.Caption(), "Customer Credit Control");
        // With the setting off the screen opens in the name box, not in the code box.
        EXPECT_EQ(f.ActiveControl()->fullName(), "Text1(1)");  // CodeSearchFirst is off
        EXPECT_EQ(f.Label1[27].Caption(), "Terms (days)");
        EXPECT_EQ(f.Combo1[0].ListIndex(), 1);
        EXPECT_FALSE(f.Text1[18].Visible());  // plain layout: no BPAY, card or app boxes
        EXPECT_FALSE(f.Text1[21].Visible());
        EXPECT_TRUE(f.Text1[25].Visible());  // custdet is in the folder
        // The notes start at column 6 and may run up to the field at column 327, which makes 321
        // characters. With BPAY on, the last ten of these hold the reference.
        EXPECT_EQ(f.Text1[2].MaxLength(), 321);
        // A short code is padded with zeros to four digits before the lookup.
        Find(f, "1");
        EXPECT_EQ(f.Text1[0].Text(), "0001");
        EXPECT_EQ(f.Text1[1].Text(), "A. BROWN");
        EXPECT_EQ(f.Label1[29].Caption(), " Balance $123.45");
        // The caption differs from the one at opening by a single blank, so it shows that finding
        // a normal customer sets the label again.
        EXPECT_EQ(f.Label1[27].Caption(), "Terms(days)");
        EXPECT_EQ(f.Text1[2].Text(), "GOOD PAYER");
        EXPECT_EQ(f.Text1[3].Text(), "200");
        EXPECT_EQ(f.Combo1[0].Text(), "7 days");
        EXPECT_EQ(f.Combo1[1].ListIndex(), 4);  // a stored grace 9 shows index 4
        EXPECT_EQ(f.Text1[25].Text(), "brown@example.com");
        EXPECT_EQ(f.ActiveControl(), &f.Text1[2]);
        // A code on no customer: its record, if any, is still shown.
        d.focus(f.Text1[0]);
        // Looked up straight after a customer with data, so the empty boxes checked below show
        // that nothing of 0001 stays behind.
        d.type(f.Text1[0], "99");
        d.press(vbKeyReturn);
        EXPECT_EQ(f.Text1[0].Text(), "0099");
        EXPECT_EQ(f.Label1[29].Caption(), " Not Found!");
        EXPECT_EQ(f.Text1[2].Text(), "");
        EXPECT_EQ(f.Text1[25].Text(), "");
    });
}

TEST_F(CreditControl, NameSearchPickListAndF1) {
    // Stands in for the customer search screen that F1 opens: it only leaves a picked code in the
    // state, which the credit screen then loads.
    s().Forms["CustSrch"] = [](pellmar::State& st) { st.PickedCode = "0003"; };
    Run([&](CCrCont& f) {
        d.type(f.Text1[1], "A. B");
        ASSERT_TRUE(f.List1.Visible());
        ASSERT_EQ(f.List1.ListCount(), 2);
        EXPECT_EQ(f.List1.Height(), 2 * 240 + 200);
        // The list is in name order, not file order: A. BLACK comes first although A. BROWN is the
        // earlier record. Row 1 is therefore customer 0001.
        EXPECT_EQ(f.List1.List(1), shared::PadRight("A. BROWN", 25) + "  0001");
        d.select(f.List1, 1);
        EXPECT_FALSE(f.List1.Visible());
        EXPECT_EQ(f.Text1[0].Text(), "0001");
        EXPECT_EQ(f.Text1[1].Text(), "A. BROWN");
        EXPECT_EQ(f.Text1[3].Text(), "200");
        EXPECT_EQ(f.ActiveControl(), &f.Text1[2]);
        // One match fills both boxes and loads it.
        d.focus(f.Text1[1]);
        // Typing alone is enough here, without Return, because only E. EVANS matches.
        d.type(f.Text1[1], "E");
        EXPECT_EQ(f.Text1[0].Text(), "0003");
        EXPECT_EQ(f.Text1[3].Text(), "50");
        EXPECT_EQ(f.ActiveControl(), &f.Text1[2]);
        d.press(vbKeyF1);
        EXPECT_EQ(f.Text1[0].Text(), "0003");
        EXPECT_EQ(f.Text1[1].Text(), "E. EVANS");
    });
}

TEST_F(CreditControl, KeysAndTheBoxesNormalisedOnLeaving) {
    Run([&](CCrCont& f) {
        Find(f, "0001");
        d.type(f.Text1[2], "LINE ONE");
        // Ctrl with Return puts a line break into the notes, while Return alone moves on to the
        // next box.
        d.press(vbKeyReturn, vbCtrlMask);
        d.type(f.Text1[2], "TWO");
        EXPECT_EQ(f.Text1[2].Text(), "LINE ONE\r\nTWO");  // the box's text was selected
        d.press(vbKeyReturn);
        EXPECT_EQ(f.ActiveControl(), &f.Text1[3]);
        d.press(vbKeyUp);
        EXPECT_EQ(f.ActiveControl(), &f.Text1[2]);
        // Leaving the action date: empty gives today, an impossible date empties it.
        d.focus(f.Text1[9]);
        // The arrow keys leave a box just as Return does, so the date is normalised on this path
        // too.
        d.press(vbKeyDown);
        EXPECT_EQ(f.Text1[9].Text(), "13-09-2024");
        EXPECT_EQ(f.ActiveControl(), &f.Text1[10]);
        d.focus(f.Text1[9]);
        d.type(f.Text1[9], "31-02-2024");
        d.press(vbKeyReturn);
        EXPECT_EQ(f.Text1[9].Text(), "");
        d.focus(f.Text1[11]);
        d.type(f.Text1[11], "7");
        d.press(vbKeyReturn);
        EXPECT_EQ(f.Text1[11].Text(), "07");
        // Past the processor number the boxes up to the e-mails are hidden here.
        d.focus(f.Text1[15]);
        d.press(vbKeyReturn);
        EXPECT_EQ(f.ActiveControl(), &f.Text1[25]);
        d.focus(f.Text1[26]);
        // Box 26 is the last one, so Return goes on to the Save button.
        d.press(vbKeyReturn);
        EXPECT_EQ(f.ActiveControl(), &f.Command1[4]);
        // The BPAY reference of the code: into the box only.
        EXPECT_FALSE(f.Command3.Visible());
    });
}

TEST_F(CreditControl, BpayReferenceIntoItsBox) {
    s().cfg.Config3.SetBpayOn("1");
    Run([&](CCrCont& f) {
        // Ten characters fewer than in the plain layout: the notes now end at column 316 and the
        // reference takes columns 317 to 326.
        EXPECT_EQ(f.Text1[2].MaxLength(), 311);
        d.answer(vbOK, "Need customer");
        d.click(f.Command3);
        Find(f, "1");
        d.click(f.Command3);
        // For 0001 the last digit has weight 2, so the sum is 2 and the check digit is 8.
        EXPECT_EQ(f.Text1[18].Text(), "00018");
        d.focus(f.Text1[18]);
        d.press(vbKeyReturn);
        EXPECT_EQ(f.ActiveControl(), &f.Command1[4]);
    });
    // The play left without saving, so the reference columns on disk are still blank.
    EXPECT_EQ(shared::FieldAt(Creditors()[0], 317, 10), std::string(10, ' '));
}

// A new contract customer's record written whole over the freed record, its custdet record with
// the long address split, the web change and the audit line.
TEST_F(CreditControl, SaveOfANewContractCustomerTakesTheFreedRecord) {
    // The address field at column 6 takes 40 characters. At 50 characters this address needs the
    // overflow field at column 96 as well, with the second address stored between the two.
    const std::string email = "accounts.payable@regional-hospital.example.org.au1";  // 50
    ASSERT_EQ(email.size(), 50u);
    Run([&](CCrCont& f) {
        Find(f, "11");
        EXPECT_EQ(f.Label1[29].Caption(), " Contract Customer");
        EXPECT_EQ(f.Label1[27].Caption(), "Category  N");
        // The two lists are filled again for a contract customer, whose terms are categories and
        // not days.
        EXPECT_EQ(f.Combo1[0].ListCount(), 19);
        EXPECT_EQ(f.Combo1[1].ListCount(), 7);
        EXPECT_EQ(f.Text1[2].Text(), "");
        d.type(f.Text1[2], "PAYS MONTHLY");
        d.type(f.Text1[3], "500");
        // A two-digit year and a one-digit day are accepted and stored as 20241001.
        d.type(f.Text1[9], "1-10-24");
        d.press(vbKeyReturn);
        d.type(f.Text1[11], "7");
        d.press(vbKeyReturn);
        d.select(f.Combo1[0], "300  SCR 0 - 150L");
        d.select(f.Combo1[1], 2);
        d.check(f.Check1[0]);
        d.type(f.Text1[25], email);
        d.type(f.Text1[26], "matron@example.com");
        d.check(f.Check1[4]);
        d.answer(vbOK, "Information Saved");
        d.click(f.Command1[4]);
        EXPECT_EQ(f.ActiveControl(), &f.Text1[1]);
    });
    // The wanted record starts as 460 blanks and is compared whole, so any notes, limit or
    // telephone left over from the freed record's old customer would fail the test.
    std::string want(460, ' ');
    shared::PutField(want, 2, 4, "0011");
    shared::PutField(want, 6, 12, "PAYS MONTHLY");
    shared::PutField(want, 335, 4, "0700");  // the minutes box was left empty: "00"
    shared::PutField(want, 343, 3, "500");
    shared::PutField(want, 450, 8, "20241001");
    // One character each for the category, the grace choice and the first check box.
    shared::PutField(want, 458, 3, "A21");
    const auto cr = Creditors();
    // Still three records: the save used the freed place and did not append.
    ASSERT_EQ(cr.size(), 3u);
    EXPECT_EQ(cr[1], want);

    // custdet had no record for 0011, so one was added at the end.
    const auto det = Details();
    ASSERT_EQ(det.size(), 2u);
    EXPECT_EQ(det[1].size(), 400u);
    EXPECT_EQ(det[1].substr(0, 5), " 0011");
    EXPECT_EQ(shared::FieldAt(det[1], 6, 40), email.substr(0, 40));
    EXPECT_EQ(shared::FieldAt(det[1], 96, 10), email.substr(40));
    EXPECT_EQ(shared::FieldAt(det[1], 46, 50), shared::PadRight("matron@example.com", 50));
    EXPECT_EQ(shared::FieldAt(det[1], 331, 1), "1");
    // Offset 106 is column 107, and 224 further on is column 331, the flag set by the check box.
    // All other columns from there to the end have to be blank.
    EXPECT_EQ(det[1].substr(106), std::string(294, ' ').replace(224, 1, "1"));

    const auto web = DbfRecords(dir() + "Webin.dbf");
    ASSERT_EQ(web.size(), 1u);
    // The customer code and the date appear in the web change, here 0011 and 20240913.
    EXPECT_EQ(web[0], " 1001120240913  ");
    // The line holds the user, the time 08:00, the customer code, the screen's text and the date,
    // followed by blanks.
    EXPECT_EQ(Get("20240913.aud"),
              "SM08:000011Cust Credit Ctl20240913" + std::string(16, ' ') + "\r\n");
}

TEST_F(CreditControl, SaveOfANormalCustomerKeepsItsOtherCustDetColumns) {
    Run([&](CCrCont& f) {
        Find(f, "0001");
        d.select(f.Combo1[0], "14 days");
        d.focus(f.Text1[25]);
        d.type(f.Text1[25], "a.brown@example.com");
        d.answer(vbOK, "Information Saved");
        d.click(f.Command1[4]);
    });
    const auto cr = Creditors();
    ASSERT_EQ(cr.size(), 3u);
    // The save writes the choice shown, so the stored "9" becomes "4" although nobody touched that
    // list. The "2" stands for 14 days and the "0" for the check box left clear.
    EXPECT_EQ(shared::FieldAt(cr[0], 458, 3), "240");  // grace index 4 as shown
    EXPECT_EQ(shared::FieldAt(cr[0], 6, 10), "GOOD PAYER");
    const auto det = Details();
    ASSERT_EQ(det.size(), 1u);
    EXPECT_EQ(shared::FieldAt(det[0], 6, 40), shared::PadRight("a.brown@example.com", 40));
    // The two dates and the flag after them come through the rewriting of the record unchanged.
    EXPECT_EQ(shared::FieldAt(det[0], 273, 17), "20240916202409201");
    EXPECT_EQ(shared::FieldAt(det[0], 290, 12), "ALBERT BROWN");
}

TEST_F(CreditControl, Level3MayLookButNotWrite) {
    s().UserLevel = 3;
    // The three files are compared as whole contents, so even a rewrite that changed one byte
    // would show.
    const std::string before = Get("creditor.dbf") + Get("custdet.dbf") + Get("Webin.dbf");
    Run([&](CCrCont& f) {
        Find(f, "0001");
        d.type(f.Text1[3], "900");
        // Save and Delete are both refused with the same message. Typing into the boxes is still
        // allowed.
        for (int i : {4, 5}) {
            d.answer(vbOK, "No Authorisation!");
            d.click(f.Command1[i]);
        }
        d.answer(vbOK, "No Authorisation!");
        d.press(vbKeyF3);
    });
    EXPECT_EQ(Get("creditor.dbf") + Get("custdet.dbf") + Get("Webin.dbf"), before);
    // The audit file is created by the first write, so its absence shows that no refused action
    // was logged.
    EXPECT_FALSE(Exists("20240913.aud"));
}

TEST_F(CreditControl, DeleteBlanksTheRecordAndLeavesCustDet) {
    const std::string det = Details()[0];
    Run([&](CCrCont& f) {
        Find(f, "0001");
        // The first click is answered No and has to leave the record alone. The second click goes
        // through with the deletion.
        d.answer(vbNo, std::string("About to Delete Customer Credit control information.") + '\r' +
                           "Proceed?");
        d.click(f.Command1[5]);
        d.answer(vbYes);
        d.answer(vbOK, "Credit Information for customer code 0001 has been deleted!");
        d.click(f.Command1[5]);
        EXPECT_EQ(f.Text1[0].Text(), "");
        EXPECT_EQ(f.Text1[1].Text(), "");
        EXPECT_EQ(f.Text1[3].Text(), "");
        // The empty code box stays empty: nothing to delete or save.
        d.answer(vbOK, "Customer record does not exist!");
        d.click(f.Command1[5]);
        d.answer(vbOK, "Must have customer!");
        d.click(f.Command1[4]);
    });
    // A deleted record keeps its place with code 0000 and blanks in the rest, which is the form a
    // later save of a new customer looks for.
    EXPECT_EQ(Creditors()[0], " 0000" + std::string(455, ' '));
    EXPECT_EQ(Details()[0], det);
    // Only the completed deletion adds a web change. The declined one and the two refused clicks
    // add none.
    EXPECT_EQ(DbfRecords(dir() + "Webin.dbf").size(), 1u);
}

// A Delete waits for another PC's save and seeks its record again under the lock: the other PC
// deleted 0001 meanwhile and saved 0002 into the record it freed, which stays.
TEST_F(CreditControl, DeleteUnderTheLockLeavesWhatAnotherPcSavedMeanwhile) {
    // The test itself holds the update lock, so the Delete below has to wait and the other PC's
    // work can be placed inside that wait.
    std::optional<shared::UpdateLock> held(std::in_place, dir());
    ASSERT_TRUE(held->Held());
    bool otherSaved = false;
    Run([&](CCrCont& f) {
        Find(f, "0001");
        d.atDoEvents(1, [&] {
            // The lock has to be released before the other PC starts, or its own delete and save
            // would wait for it too.
            held.reset();
            OnOtherPc([&](CCrCont& g, forms::Driver& d2) {
                d2.type(g.Text1[0], "0001");
                d2.press(vbKeyReturn);
                d2.answer(vbYes);
                d2.answer(vbOK, "Credit Information for customer code 0001 has been deleted!");
                d2.click(g.Command1[5]);
                // Position 0 has just been freed and comes before the older freed record at
                // position 1, so 0002 lands exactly where 0001 was.
                d2.type(g.Text1[0], "0002");
                d2.press(vbKeyReturn);
                d2.type(g.Text1[3], "800");
                d2.answer(vbOK, "Information Saved");
                d2.click(g.Command1[4]);
                otherSaved = true;
            });
        });
        d.answer(vbYes);
        // Having got the lock, the Delete looks for 0001 again and finds nothing. Using the
        // position found earlier would have blanked the new record of 0002.
        d.answer(vbOK, "Customer record does not exist!");
        d.click(f.Command1[5]);
    });
    // Guards against the test passing without the wait having happened at all.
    EXPECT_TRUE(otherSaved);
    const auto cr = Creditors();
    ASSERT_FALSE(cr.empty());
    EXPECT_EQ(cr[0].substr(0, 5), " 0002");
    EXPECT_EQ(shared::FieldAt(cr[0], 343, 3), "800");
}

TEST_F(CreditControl, CardAndAccountNumbersMaskedBelowLevel1) {
    s().cfg.Config3.SetCardDetailsOn("1");
    s().cfg.Config2.SetDirectDebitOn("1");
    // Replaces the seeded table with one record. The account number is stored right-aligned in
    // nine characters.
    Table("creditor", {Credit("0001", {{260, "VI"},
                                       {292, "4111111111111111"},
                                       {308, "1229"},
                                       {343, "200"},
                                       {419, "062000"},
                                       {425, "    12345"}})});
    s().UserLevel = 2;
    Run([&](CCrCont& f) {
        EXPECT_EQ(f.Label1[6].Caption(), "Bank A/C title");
        EXPECT_EQ(f.Text1[7].MaxLength(), 25);
        Find(f, "0001");
        // All but the last four characters are masked. The account number loses its leading blanks
        // first, so five digits show as one star and four digits.
        EXPECT_EQ(f.Text1[21].Text(), "************1111");
        EXPECT_EQ(f.Text1[17].Text(), "*2345");
        EXPECT_EQ(f.Text1[22].Text(), "1229");
        EXPECT_EQ(f.Text1[16].Text(), "062000");
        d.focus(f.Text1[3]);
        // Only the limit is changed, while the card and account boxes still hold stars. The save
        // has to keep the stored numbers and not write the masked text over them.
        d.type(f.Text1[3], "300");
        d.answer(vbOK, "Information Saved");
        d.click(f.Command1[4]);
    });
    std::string rec = Creditors()[0];
    EXPECT_EQ(shared::FieldAt(rec, 292, 16), "4111111111111111");
    EXPECT_EQ(shared::FieldAt(rec, 425, 9), "    12345");
    EXPECT_EQ(shared::FieldAt(rec, 343, 6), "300   ");
    // A number typed anew is saved as typed.
    Run([&](CCrCont& f) {
        Find(f, "0001");
        d.focus(f.Text1[21]);
        d.type(f.Text1[21], "5500000000000004");
        d.answer(vbOK, "Information Saved");
        d.click(f.Command1[4]);
    });
    EXPECT_EQ(shared::FieldAt(Creditors()[0], 292, 16), "5500000000000004");
    s().UserLevel = 1;
    Run([&](CCrCont& f) {
        Find(f, "0001");
        EXPECT_EQ(f.Text1[21].Text(), "5500000000000004");
        // At level 1 the account number is shown as stored, with its leading blanks.
        EXPECT_EQ(f.Text1[17].Text(), "    12345");
    });
}

// A card number of anything but digits is refused at its box, on leaving it and by the save,
// which writes nothing; digits are saved as typed.
TEST_F(CreditControl, ACardNumberOfAnythingButDigitsIsRefused) {
    s().cfg.Config3.SetCardDetailsOn("1");
    const std::vector<std::string> before = Creditors();
    const std::string refused = "The card number may hold only digits, at most 16!";
    // None of these is longer than 16 characters, so each is refused for its letters, blanks or
    // hyphen and not for its length.
    for (const char* typed : {"4111ABCD11111111", "4111 1111 1111", "4111-1111", " 4111111111"}) {
        SCOPED_TRACE(typed);
        Run([&](CCrCont& f) {
            Find(f, "0001");
            d.focus(f.Text1[21]);
            d.type(f.Text1[21], typed);
            d.answer(vbOK, refused);
            d.press(vbKeyReturn);  // to the next box: the focus stays
            EXPECT_EQ(f.ActiveControl(), &f.Text1[21]);
            // The same message is expected a second time because the save checks the box again by
            // itself.
            d.answer(vbOK, refused);
            d.click(f.Command1[4]);
            EXPECT_EQ(f.ActiveControl(), &f.Text1[21]);
        });  // Exit closes the screen without a word
        EXPECT_EQ(Creditors(), before);
    }
    Run([&](CCrCont& f) {
        Find(f, "0001");
        d.focus(f.Text1[21]);
        d.type(f.Text1[21], "4111111111111111");
        d.press(vbKeyReturn);
        EXPECT_EQ(f.ActiveControl(), &f.Text1[22]);
        d.answer(vbOK, "Information Saved");
        d.click(f.Command1[4]);
    });
    EXPECT_EQ(shared::FieldAt(Creditors()[0], 292, 16), "4111111111111111");
}

// A location that location.txt no longer holds shows as any location and is kept until the list
// is changed; the round suffix is shown and saved back as stored.
TEST_F(CreditControl, LocationsAndRoundSuffixKeptAsStored) {
    s().cfg.Config3.SetLocationsOn("1");
    s().cfg.Config3.SetRoundSuffixOn("1");
    // The names are 20 characters each and follow one another without line ends. With "Any
    // Location" in front, the list has three entries.
    Put("location.txt", shared::PadRight("NORTH DEPOT", 20) + shared::PadRight("SOUTH DEPOT", 20));
    // Column 354 holds the round suffix behind the five-character contract number, and column 357
    // the location behind a two-character field. Location 5 is beyond the two names in the list.
    Table("creditor", {Credit("0001", {{349, "12345B"}, {355, "AB5"}})});
    auto save = [&](CCrCont& f) {
        d.answer(vbOK, "Information Saved");
        d.click(f.Command1[4]);
    };
    Run([&](CCrCont& f) {
        EXPECT_EQ(f.Text1[4].MaxLength(), 5);
        EXPECT_EQ(f.Text1[5].MaxLength(), 2);
        ASSERT_EQ(f.Combo1[2].ListCount(), 3);
        EXPECT_EQ(f.Combo1[2].List(0), "Any Location");
        Find(f, "0001");
        EXPECT_EQ(f.Text1[4].Text(), "12345");
        EXPECT_EQ(f.Label1[37].Caption(), "B");
        EXPECT_EQ(f.Text1[5].Text(), "AB");
        EXPECT_EQ(f.Combo1[2].ListIndex(), 0);
        save(f);
    });
    // The list showed index 0, but since it was not changed the stored 5 stays and is not replaced
    // by 0.
    EXPECT_EQ(shared::FieldAt(Creditors()[0], 349, 9), "12345BAB5");
    Run([&](CCrCont& f) {
        Find(f, "0001");
        d.select(f.Combo1[2], 2);
        save(f);
    });
    EXPECT_EQ(shared::FieldAt(Creditors()[0], 349, 9), "12345BAB2");
}

TEST_F(CreditControl, F3CopiesOnlyNonZeroContractNumbers) {
    // Covers a number, a zero and a blank field. Each record already has a value at column 327, so
    // an unwanted copy would be visible.
    Table("creditor", {Credit("0001", {{327, "N1"}, {349, "123"}}),
                       Credit("0002", {{327, "N2"}, {349, "0"}}), Credit("0003", {{327, "N3"}})});
    Run([&](CCrCont&) {
        // No customer is looked up first: F3 works through the whole file. Answering No has to end
        // it without a change.
        d.answer(vbNo);
        d.press(vbKeyF3);
        d.answer(vbYes, std::string("This operation will copy the existing value in the Contract# "
                                    "field to the NFL code field and prefixing it with '40'.") +
                            '\r' + "Proceed?");
        d.answer(vbOK, "Operation Complete.");
        d.press(vbKeyF3);
    });
    const auto cr = Creditors();
    // The number is filled with zeros to six digits behind the prefix, so 123 becomes 40 and
    // 000123.
    EXPECT_EQ(shared::FieldAt(cr[0], 327, 8), "40000123");
    EXPECT_EQ(shared::FieldAt(cr[1], 327, 8), "N2      ");
    EXPECT_EQ(shared::FieldAt(cr[2], 327, 8), "N3      ");
}

TEST_F(CreditControl, PagingInCodeOrderFreedRecordsIncluded) {
    Run([&](CCrCont& f) {
        // The file order is 0001, 0000, 0003, but paging follows the codes, so the freed record
        // comes first. It belongs to no customer, yet its old contents are shown.
        d.click(f.Command1[0]);
        EXPECT_EQ(f.Text1[0].Text(), "0000");
        EXPECT_EQ(f.Text1[1].Text(), "");
        EXPECT_EQ(f.Label1[29].Caption(), " Not Found!");
        EXPECT_EQ(f.Text1[2].Text(), "OLD NOTES");
        // Code 0000 counts as no customer, so a freed record reached by paging cannot be saved.
        d.answer(vbOK, "Must have customer!");
        d.click(f.Command1[4]);
        d.click(f.Command1[2]);
        EXPECT_EQ(f.Text1[0].Text(), "0001");
        EXPECT_EQ(f.Text1[1].Text(), "A. BROWN");
        EXPECT_EQ(f.Text1[3].Text(), "200");
        d.click(f.Command1[1]);
        EXPECT_EQ(f.Text1[0].Text(), "0003");
        // Going on past the last code empties the boxes, and the step back from there returns to
        // the last record.
        d.click(f.Command1[2]);
        EXPECT_EQ(f.Text1[0].Text(), "");
        EXPECT_EQ(f.Text1[3].Text(), "");
        d.click(f.Command1[3]);
        EXPECT_EQ(f.Text1[0].Text(), "0003");
        EXPECT_EQ(f.Text1[1].Text(), "E. EVANS");
    });
}

TEST_F(CreditControl, ContractViewerPagesAndUnsafeCodes) {
    // A page's file name is the customer code followed by a letter, "a" for the first page.
    Put("0001a.jpg", "page one");
    Run([&](CCrCont& f) {
        Find(f, "0003");
        d.answer(vbOK, "Contract not in folder!");
        d.click(f.Command2);
        // A code that is no plain name is never joined to the folder.
        d.focus(f.Text1[0]);
        // Gets the same message as a code whose file is absent.
        d.type(f.Text1[0], "../0");
        d.answer(vbOK, "Contract not in folder!");
        d.click(f.Command2);
        d.focus(f.Text1[0]);
        d.type(f.Text1[0], "0001");
        // The handler has to be in place before the click on Command2, which opens the viewer as a
        // modal screen.
        d.onModal<pellmar::ShwContract>("ShwContract", [&](pellmar::ShwContract& v) {
            EXPECT_EQ(v.Caption(), "Contract ");
            EXPECT_TRUE(v.Image1.Stretch());
            EXPECT_EQ(v.Image1.Picture(), dir() + "0001a.jpg");
            d.answer(vbOK, "No page 2  present!");
            d.click(v.Command1[2]);
            // The page is created while the viewer is open, and the next click finds it: the file
            // is looked for at each click and not once at opening.
            Put("0001b.jpg", "page two");
            d.click(v.Command1[2]);
            EXPECT_EQ(v.Image1.Picture(), dir() + "0001b.jpg");
            d.click(v.Command1[1]);
            EXPECT_EQ(v.Image1.Picture(), dir() + "0001a.jpg");
            d.click(v.Command1[0]);
        });
        d.click(f.Command2);
        // The screen leaves the customer's code in the state it shares with the viewer.
        EXPECT_EQ(s().CustRec, "0001");
    });
}

// Two PCs save new customers at once with one freed record: the second to take the update lock
// chooses its record after the first has written, so each has its own.
TEST_F(CreditControl, TwoPcsSavingNewCustomersTakeDistinctRecords) {
    // Held by the test so that this PC's save has to wait, which gives the other PC room for a
    // complete save.
    std::optional<shared::UpdateLock> held(std::in_place, dir());
    ASSERT_TRUE(held->Held());
    bool otherSaved = false;
    Run([&](CCrCont& f) {
        Find(f, "0011");
        d.type(f.Text1[3], "700");
        d.atDoEvents(1, [&] {
            // The other PC's whole save, while this one waits for the lock.
            held.reset();
            OnOtherPc([&](CCrCont& g, forms::Driver& d2) {
                d2.type(g.Text1[0], "0002");
                d2.press(vbKeyReturn);
                d2.type(g.Text1[3], "800");
                d2.answer(vbOK, "Information Saved");
                d2.click(g.Command1[4]);
                otherSaved = true;
            });
        });
        d.answer(vbOK, "Information Saved");
        d.click(f.Command1[4]);
    });
    EXPECT_TRUE(otherSaved);
    const auto cr = Creditors();
    ASSERT_EQ(cr.size(), 4u);
    // The other PC took the only freed record, at position 1. This save then found none left and
    // appended 0011 as the fourth record. A place chosen before the wait would have overwritten
    // 0002.
    EXPECT_EQ(cr[1].substr(0, 5), " 0002");
    EXPECT_EQ(shared::FieldAt(cr[1], 343, 3), "800");
    EXPECT_EQ(cr[3].substr(0, 5), " 0011");
    EXPECT_EQ(shared::FieldAt(cr[3], 343, 3), "700");
}

// Two PCs on customer 0001: this one changes the telephone, the other then saves a new credit
// limit and a second e-mail address. This save keeps both (the user told), as the two saves made
// one after the other do; a field both changed, or a Delete of a record changed meanwhile,
// writes nothing and shows what is stored.
TEST_F(CreditControl, ASaveMergesWhatAnotherPcSavedMeanwhile) {
    const std::string kept =
        "Another PC changed the credit control details of customer 0001 while this screen was "
        "open: its changes were kept with yours, as now shown.";
    // Changes one field in each of two files, the limit in creditor and the second address in
    // custdet, so the merge has to cover both.
    auto theirs = [&] {
        OnOtherPc([&](CCrCont& g, forms::Driver& d2) {
            d2.type(g.Text1[0], "0001");
            d2.press(vbKeyReturn);
            d2.type(g.Text1[3], "900");
            d2.type(g.Text1[26], "accounts@example.com");
            d2.answer(vbOK, "Information Saved");
            d2.click(g.Command1[4]);
        });
    };
    Run([&](CCrCont& f) {
        Find(f, "0001");
        d.type(f.Text1[8], "5550 1234");
        // Runs after this screen has loaded 0001 and before it saves, so its loaded values are out
        // of date by then.
        theirs();
        d.answer(vbOK, kept);
        d.answer(vbOK, "Information Saved");
        d.click(f.Command1[4]);
        EXPECT_EQ(f.Text1[3].Text(), "900");
        EXPECT_EQ(f.Text1[8].Text(), "5550 1234");
        EXPECT_EQ(f.Text1[26].Text(), "accounts@example.com");
    });
    // Kept as the merged result, to compare with the same two saves made one after the other.
    const auto creditors = Creditors();
    const auto details = Details();
    EXPECT_EQ(shared::FieldAt(creditors[0], 343, 3), "900");

    Seed();
    // The other PC now saves before this screen loads the record, so there is nothing to merge and
    // only the usual message is expected.
    theirs();
    Run([&](CCrCont& f) {
        Find(f, "0001");
        d.type(f.Text1[8], "5550 1234");
        d.answer(vbOK, "Information Saved");
        d.click(f.Command1[4]);
    });
    EXPECT_EQ(Creditors(), creditors);
    EXPECT_EQ(Details(), details);
}

TEST_F(CreditControl, AFieldBothChangedOrADeleteOfAChangedRecordWritesNothing) {
    const std::string told =
        shared::ChangedMeanwhileText("the credit control details of customer 0001");
    const std::string ask =
        std::string("About to Delete Customer Credit control information.") + '\r' + "Proceed?";
    // The same clash is played twice, once ending in a save and once in a Delete.
    for (bool remove : {false, true}) {
        SCOPED_TRACE(remove ? "delete" : "save");
        // Each round needs the original limit of 200 back, since the previous round left 900.
        Seed();
        std::vector<std::string> afterOther;
        Run([&](CCrCont& f) {
            Find(f, "0001");
            // Both PCs change the limit, from 200 to 700 here and to 900 there, so there is no way
            // to keep both.
            d.type(f.Text1[3], "700");
            OnOtherPc([&](CCrCont& g, forms::Driver& d2) {
                d2.type(g.Text1[0], "0001");
                d2.press(vbKeyReturn);
                d2.type(g.Text1[3], "900");
                d2.answer(vbOK, "Information Saved");
                d2.click(g.Command1[4]);
            });
            // Taken between the other PC's save and this screen's attempt, so the comparison at
            // the end shows whether the attempt wrote anything.
            afterOther = Creditors();
            // The Delete asks its question first and reports the clash only after a Yes.
            if (remove) d.answer(vbYes, ask);
            d.answer(vbOK, told);
            d.click(f.Command1[remove ? 5 : 4]);
            // The typed 700 is gone from the box: the screen now shows the stored value, so the
            // user can decide again from there.
            EXPECT_EQ(f.Text1[3].Text(), "900");
        });
        EXPECT_EQ(Creditors(), afterOther);
        EXPECT_EQ(shared::FieldAt(afterOther[0], 343, 3), "900");
    }
}

}  // namespace
