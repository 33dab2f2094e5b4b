// The customer form's save, played as a user: the fields written, the checks and their
// messages with the table left byte for byte, the contract switch, the side records, the mends
// of the rate and the code, and the renumbering of drop positions.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <fstream>

#include "platform/xbase/Calls.h"
#include "shared/postings/CustBalance.h"
#include "shared/postings/UpdateLock.h"
#include "shared/records/LoadStamp.h"
#include "shared/records/Tables.h"
#include "vezo/core/tests/SecondPc.h"
#include "vezo/customers/tests/CustFixture.h"

namespace {

using custfix::Cust;
using shared::FieldAt;
using namespace shared::schema::customer;
using forms::vbOK;
namespace cd = shared::schema::custdet;
namespace cr = shared::schema::creditor;

// Tests here lay the tables down first, play the form inside Run as a user would, and read the
// stored records back to judge the result. A box's text alone proves nothing about the file, so
// expectations on columns come from Stored or Records, not from the form.
class CustomerSave : public custfix::CustForm {
  protected:
    // For a save expected to go through with no other message. The answer is queued before the
    // click because the save and its message box run inside the click. A save that should be
    // refused queues its own text and clicks Command3 directly instead.
    void Save(vezo::Customer& f) {
        d.answer(vbOK, "Information Saved!");
        d.click(f.Command3);
    }
};

// Plays New with a value in each kind of box, then checks the column each one lands in. The code
// is typed as "ab" and the head office as "1", so the padding to four places and the capitals are
// tested along the way.
TEST_F(CustomerSave, ANewCustomerIsWrittenFromTheBoxes) {
    Customers({Cust("0001", "FIRST")});
    Run([&](vezo::Customer& f) {
        d.click(f.Command2);
        d.type(f.Ccode, "ab");
        d.type(f.Cname, "NEW SHOP");
        d.type(f.DayR[0], "3");
        d.type(f.Drop[0], "12");
        d.type(f.DayR[2], "N");
        d.type(f.Dadr1[0], "1 MAIN ST");
        d.type(f.Dadr1[1], "TOWN");
        d.type(f.Tele[0], "5550 1234");
        d.type(f.Tele[1], "12345678901234");
        d.select(f.Combo1, 2);
        d.focus(f.Combo3);  // leaving the schedule sets the tax schedule to it
        // From here the list positions are what is chosen, while the record holds codes: position
        // 1 is stored as invoice type R, position 3 as period 4, position 3 of the price list as
        // 2, position 2 as customer type 3 and position 4 as pay method B. Reordering a list would
        // change what these selections store.
        d.select(f.Combo3, 1);
        d.select(f.Combo4, 3);
        d.select(f.Combo5, 3);
        d.select(f.Combo7, 2);
        d.select(f.Combo8, 4);
        d.check(f.Check2);
        d.check(f.Check3[1]);
        d.check(f.Check3[6]);
        d.type(f.BankCom[2], "J SMITH");
        d.type(f.Text2, "1");
        Save(f);
        EXPECT_EQ(f.Ccode.Text(), "00AB");
        EXPECT_EQ(f.Text2.Text(), "0001");
        EXPECT_EQ(s().NewRecord, 0);
        d.click(f.Cexit);
    });
    const std::string r = Stored("00AB");
    ASSERT_FALSE(r.empty());
    EXPECT_EQ(FieldAt(r, NAME), shared::PadRight("NEW SHOP", 25));
    // A day's round and drop position share six columns: the round right-aligned in two, the
    // position in four, so 3 and 12 give " 3  12". Day 2, left empty, and day 3, given "N", are
    // both stored as zeros and not as blanks.
    EXPECT_EQ(FieldAt(r, ROUND(1)), " 3  12");
    EXPECT_EQ(FieldAt(r, ROUND(2)), " 0   0");
    EXPECT_EQ(FieldAt(r, ROUND(3)), " 0   0");
    EXPECT_EQ(FieldAt(r, POSTADDR(1)), FieldAt(r, DELIVADDR(1)));
    EXPECT_EQ(FieldAt(r, POSTADDR(2)), shared::PadRight("TOWN", 25));
    EXPECT_EQ(FieldAt(r, FAX), "12345678901234");
    EXPECT_EQ(FieldAt(r, PRICESCHED) + FieldAt(r, TAXONSCHED), "22");
    EXPECT_EQ(FieldAt(r, INVTYPE) + FieldAt(r, INVPERIOD) + FieldAt(r, PAYMETHOD), "R4B");
    EXPECT_EQ(FieldAt(r, HHPRICES), "2");
    EXPECT_EQ(FieldAt(r, CUSTTYPE), "3");
    EXPECT_EQ(FieldAt(r, CASHDAILY), "1");
    // The ticks of Check3[1] and Check3[6] come out as one digit in each of these two columns, 4
    // and 2, read here as "42".
    EXPECT_EQ(FieldAt(r, DOCKETFLAG) + FieldAt(r, PROMOFLAGS), "42");
    // Two columns are read as one string: "0" for a customer not suspended, then head office
    // "0001", padded from the "1" typed.
    EXPECT_EQ(FieldAt(r, SUSPENDED) + FieldAt(r, HEADOFFICE), "00001");
    EXPECT_EQ(FieldAt(r, CONTRAACCT) + FieldAt(r, CONTRCENTS), "0  ");
    EXPECT_EQ(FieldAt(r, DRAWER), shared::PadRight("J SMITH", 17));
    // A new customer's balance is stored blank, not as 0.00, so code reading the column has to
    // accept ten blanks.
    EXPECT_EQ(FieldAt(r, BALANCE), std::string(10, ' '));
    const auto added = Records("dateadd", "CODE");
    ASSERT_EQ(added.size(), 1u);
    // The first save of a new customer also records the day it was added: a blank delete mark, the
    // code from column 2, the date from column 6, and 19 blanks to fill the 32 columns.
    EXPECT_EQ(added[0], " 00AB20240913" + std::string(19, ' '));
    EXPECT_EQ(s().CustSrchCount, 2);
}

// With no customer on file a blank code is filled in as 0001. Once customers exist the same blank
// code is refused and the last code used is named, which the "blank code" case of the checks test
// covers.
TEST_F(CustomerSave, ABlankCodeOnAnEmptyTableGives0001) {
    Customers({});
    Run([&](vezo::Customer& f) {
        d.type(f.Cname, "ONLY");
        d.type(f.DayR[0], "1");
        Save(f);
        d.press(forms::vbKeyEscape);
    });
    EXPECT_FALSE(Stored("0001").empty());
}

TEST_F(CustomerSave, ContractRatesAreStoredAsWholeCentsAndHundredths) {
    // The contra entry must name a customer on file, or the save stops at the contra check before
    // the rate is stored. The customer record keeps the entry's number, 1, and not the code 0001,
    // hence the "91" below: period 9 for a contract, then entry 1.
    s().ContraCodes[1] = "0001";
    struct Case {
        const char* typed;
        const char* cents;
        const char* frac;
    } cases[] = {
        {"1.5", " 1", "50"}, {"1", " 1", "  "}, {"12.345", "12", "34"}, {"0.05", " 0", "05"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        // Laid down afresh for each rate, with 99 in the hundredths. The rate "1" must therefore
        // overwrite the 99 with blanks, and "12.345" must be cut to 12 and 34, its third decimal
        // dropped.
        Customers({Cust("0001", "CONTRA"), Cust("0002", "CONTRACT", {{CONTRFRAC, "99"}})});
        Run([&](vezo::Customer& f) {
            Show(f, "0002");
            d.check(f.Check1);
            d.type(f.Text1, c.typed);
            Save(f);
            d.press(forms::vbKeyEscape);
        });
        const std::string r = Stored("0002");
        EXPECT_EQ(FieldAt(r, INVPERIOD) + FieldAt(r, CONTRAACCT), "91");
        EXPECT_EQ(FieldAt(r, CONTRCENTS), c.cents);
        EXPECT_EQ(FieldAt(r, CONTRFRAC), c.frac);
    }
    // Unticked: the period shown again, the whole cents blank, the hundredths as stored.
    Run([&](vezo::Customer& f) {
        Show(f, "0002");
        d.check(f.Check1, 0);
        d.select(f.Combo4, 1);
        Save(f);
        d.press(forms::vbKeyEscape);
    });
    const std::string r = Stored("0002");
    // The "05" is left over from the last rate of the loop, 0.05, since the table is not laid down
    // again. Adding a case after that one changes what is expected here. The "2" is position 1 of
    // the period list, and the two blanks are the cleared whole cents.
    EXPECT_EQ(FieldAt(r, INVPERIOD) + FieldAt(r, CONTRCENTS) + FieldAt(r, CONTRFRAC), "2  05");
}

TEST_F(CustomerSave, EachCheckRefusesWithItsMessageAndWritesNothing) {
    // No customer 0009 exists, so ticking the contract box in the "contra" case fails on the
    // account. The "rate" case then points the entry at 0003, which is on file, because the contra
    // check would otherwise refuse first and the rate would never be looked at.
    s().ContraCodes[1] = "0009";
    struct Case {
        const char* what;
        std::function<void(vezo::Customer&)> act;
        std::string message;
    };
    // Each case breaks one thing on an otherwise valid customer, so its message can come from one
    // check alone. Values that typing would filter out are put in with setText, as a paste would.
    // A round of "0" counts as no round, and head office "99" fails because it becomes 0099, which
    // is not on file.
    const std::vector<Case> cases = {
        {"blank code",
         [&](vezo::Customer& f) {
             d.click(f.Command2);
             d.type(f.Cname, "X");
             d.type(f.DayR[0], "1");
         },
         std::string("Code must be entered! ") + '\r' + " Last Code used : 0003"},
        {"pasted code", [&](vezo::Customer& f) { f.Ccode.setText("1/.."); },
         "The Code may hold only the digits 0-9 and the letters A-Z!"},
        {"no name", [&](vezo::Customer& f) { f.Cname.setText(" "); }, "Must have Name!"},
        {"no day-1 round", [&](vezo::Customer& f) { f.DayR[0].setText("0"); },
         "Must have Round for Day 1!"},
        {"head office", [&](vezo::Customer& f) { d.type(f.Text2, "99"); },
         "Invalid Head Office Code"},
        {"contra", [&](vezo::Customer& f) { d.check(f.Check1); },
         "Invalid Contra Customer Account specified!"},
        {"rate",
         [&](vezo::Customer& f) {
             s().ContraCodes[1] = "0003";
             d.check(f.Check1);
             d.type(f.Text1, "123");
         },
         "Cents/Litre must be from 0 to 99.99!"},
    };
    Customers({Cust("0001", "ONE"), Cust("0002", "TWO"), Cust("0003", "THREE")});
    const std::string before = Get("customer.dbf");
    Run([&](vezo::Customer& f) {
        for (const auto& c : cases) {
            SCOPED_TRACE(c.what);
            // First and then Next show customer 0002 afresh, so the broken value of one case does
            // not carry over into the next.
            d.click(f.Command1[0]);
            d.click(f.Command1[2]);
            c.act(f);
            d.answer(vbOK, c.message);
            d.click(f.Command3);
            EXPECT_EQ(d.messages().back().prompt, c.message);
            EXPECT_EQ(f.Command3.Caption(), "Sa&ve");
            // The refused edits are still on the form and marked changed. Clearing the mark lets
            // the next case browse away without the question about unsaved information, for which
            // no answer is queued.
            s().DataChanged = 0;
        }
        d.press(forms::vbKeyEscape);
    });
    EXPECT_EQ(Get("customer.dbf"), before);
    // The "blank code" case is a new customer, so a save that wrote its side record before
    // finishing the checks would leave a date-added record here.
    EXPECT_TRUE(Records("dateadd", "CODE").empty());
}

TEST_F(CustomerSave, OwnHeadOfficeAndLettersOnlyAreAcceptedWithoutALookup) {
    Customers({Cust("0001", "ONE"), Cust("0002", "TWO")});
    Run([&](vezo::Customer& f) {
        Show(f, "0002");
        d.type(f.Text2, "2");
        Save(f);
        // This "AB" is left unsaved: it shows that leaving the box with letters brings no refusal.
        // Customer 0002 must still read head office 0002 at the end, while the "ab" typed for 0001
        // is saved as 00AB although no such customer exists.
        d.focus(f.Text2);
        f.Text2.setText("AB");
        d.focus(f.Cname);
        Show(f, "0001");
        d.type(f.Text2, "ab");
        Save(f);
        d.press(forms::vbKeyEscape);
    });
    EXPECT_EQ(FieldAt(Stored("0002"), HEADOFFICE), "0002");
    EXPECT_EQ(FieldAt(Stored("0001"), HEADOFFICE), "00AB");
}

TEST_F(CustomerSave, TheSwitchToContractIsRefusedWhileSalesLinesExist) {
    s().ContraCodes[1] = "0001";
    Customers({Cust("0001", "CONTRA"), Cust("0002", "NORMAL")});
    // One sales line under 0002 is enough to block the switch. The contra account and the rate are
    // both valid, so the refusal can come only from that line.
    Table("invprod", {fixture::Rec(68, {{2, "0002"}, {6, "20240910"}})});
    const std::string before = Get("customer.dbf");
    Run([&](vezo::Customer& f) {
        Show(f, "0002");
        d.check(f.Check1);
        d.type(f.Text1, "2");
        d.answer(
            vbOK,
            "Can not change from Normal customer to Contract (or reverse) if transactions exist!");
        d.click(f.Command3);
        d.press(forms::vbKeyEscape);
    });
    EXPECT_EQ(Get("customer.dbf"), before);
}

TEST_F(CustomerSave, ALevelThreeUserKeepsTheStoredSchedulesAndANewCustomerSavesThem) {
    s().UserLevel = 3;
    Customers({Cust("0001", "ONE", {{PRICESCHED, "2"}, {TAXONSCHED, "N"}})});
    Run([&](vezo::Customer& f) {
        // Level 3 may pick other schedules on the form, but for a customer already on file the
        // save keeps the stored pair "2N". For the new customer below there is nothing stored to
        // keep, so the chosen pair is written.
        d.select(f.Combo1, 5);
        d.select(f.Combo2, 5);
        Save(f);
        d.click(f.Command2);
        d.type(f.Ccode, "2");
        d.type(f.Cname, "TWO");
        d.type(f.DayR[0], "1");
        d.select(f.Combo1, 5);
        // The tax schedule is chosen after the price schedule because leaving the price box copies
        // its choice over the tax box. In the other order the expected "N" would be lost.
        d.select(f.Combo2, 10);
        Save(f);
        d.press(forms::vbKeyEscape);
    });
    EXPECT_EQ(FieldAt(Stored("0001"), PRICESCHED) + FieldAt(Stored("0001"), TAXONSCHED), "2N");
    EXPECT_EQ(FieldAt(Stored("0002"), PRICESCHED) + FieldAt(Stored("0002"), TAXONSCHED), "5N");
}

TEST_F(CustomerSave, WithSuspendDiscountTheFaxTakes13AndTheMarkColumn250) {
    s().cfg.Config3.SetSuspendDiscount("1");
    Customers({Cust("0001", "ONE", {{FAX, "12345678901234"}})});
    Run([&](vezo::Customer& f) {
        EXPECT_EQ(f.Tele[1].Text(), "1234567890123");
        d.check(f.Check3[7]);
        Save(f);
        d.press(forms::vbKeyEscape);
    });
    // Reads columns 237 to 250 in one piece. With the discount setting on, the fax has the first
    // 13 and column 250 holds the S of the ticked Check3[7]. The 14-digit fax stored earlier has
    // lost its last digit, already on the form.
    EXPECT_EQ(FieldAt(Stored("0001"), 237, 14), "1234567890123S");
}

TEST_F(CustomerSave, SideRecordsReuseAFreedDetailKeepAStoredNameAndBlankABadSuffix) {
    s().cfg.Config3.SetRoundSuffixOn("1");
    Customers({Cust("0001", "ONE"), Cust("0002", "TWO")});
    std::string kept(cd::kWidth, ' ');
    shared::PutField(kept, cd::CODE, "0002");
    shared::PutField(kept, cd::EXTNAME, "TWO AND SONS");
    // A freed detail record has code 0000. The "0" put in its holiday column tells reuse from a
    // new record: saving 0001 must take this record over and leave the count at two, with that
    // column unchanged.
    std::string freed = " 0000" + std::string(395, ' ');
    shared::PutField(freed, cd::HOLIDAYON, "0");
    Table("custdet", {kept, freed});
    Run([&](vezo::Customer& f) {
        EXPECT_EQ(f.Tele[4].Text(), "");
        d.type(f.Tele[4], "ONE EXTENDED");
        d.type(f.Tele[3], "b");
        Save(f);
        Show(f, "0002");
        EXPECT_EQ(f.Tele[4].Text(), "TWO AND SONS");
        d.focus(f.Tele[4]);
        // Emptying the extended name does not erase the stored one: the record of 0002 must come
        // out equal to what was laid down. The suffix is treated differently, as the pasted "1" is
        // not a letter and is stored as a blank.
        f.Tele[4].setText("");
        f.Tele[3].setText("1");  // pasted past the key filter
        Save(f);
        d.press(forms::vbKeyEscape);
    });
    const auto details = Records("custdet", "CODE");
    ASSERT_EQ(details.size(), 2u);
    EXPECT_EQ(FieldAt(details[0], cd::CODE) + FieldAt(details[0], cd::EXTNAME),
              "0001" + shared::PadRight("ONE EXTENDED", 40));
    EXPECT_EQ(FieldAt(details[0], cd::HOLIDAYON), "0");  // the freed record's other columns kept
    EXPECT_EQ(details[1], kept);
    const auto creditors = Records("creditor", "CODE");
    ASSERT_EQ(creditors.size(), 2u);
    EXPECT_EQ(FieldAt(creditors[0], cr::CODE) + FieldAt(creditors[0], cr::RNDSUFFIX), "0001B");
    EXPECT_EQ(FieldAt(creditors[1], cr::CODE) + FieldAt(creditors[1], cr::RNDSUFFIX), "0002 ");
}

TEST_F(CustomerSave, F2FromTheCodeBoxLoadsAnotherCustomerAndSavesTheOneLoaded) {
    Customers({Cust("0001", "ONE"), Cust("0002", "TWO")});
    Run([&](vezo::Customer& f) {
        d.type(f.Ccode, "2");
        // From the code box with another customer's code, F2 only loads that customer, so no
        // answer is queued for it. The second F2 is pressed from the head-office box and saves;
        // the "1" typed there is still padded to 0001 although the box was not left first.
        d.press(forms::vbKeyF2);
        EXPECT_EQ(f.Cname.Text(), "TWO");
        d.type(f.Cname, "TWO NEW");
        d.focus(f.Text2);
        d.type(f.Text2, "1");
        d.answer(vbOK, "Information Saved!");
        d.press(forms::vbKeyF2);
        d.press(forms::vbKeyEscape);
    });
    EXPECT_EQ(FieldAt(Stored("0002"), NAME), shared::PadRight("TWO NEW", 25));
    EXPECT_EQ(FieldAt(Stored("0002"), HEADOFFICE), "0001");
}

// Drop positions of day 2 in tag order, for the customers given with their round and position.
std::vector<std::string> Day2(const std::vector<std::string>& recs) {
    // Each entry is the code with the trimmed position joined on, so "00015" is customer 0001 at
    // position 5 and "00019999" is 0001 at 9999.
    std::vector<std::string> out;
    for (const auto& r : recs)
        out.push_back(FieldAt(r, CODE) + shared::Trim(FieldAt(r, DROPPOS(2))));
    return out;
}

TEST_F(CustomerSave, RenumberingMakesPositionsIncreaseWithinEachRound) {
    s().cfg.Config1.SetUniqueRoundPos("1");
    struct Case {
        const char* what;
        std::vector<std::pair<std::string, std::string>> codeDrop;  // round 3 of day 2
        std::vector<std::string> after;
    } cases[] = {
        {"5 5 6 9",
         {{"0002", "5"}, {"0001", "4"}, {"0003", "6"}, {"0004", "9"}},
         {"00015", "00026", "00037", "00049"}},
        {"codes with letters",
         {{"0001", "6"}, {"0002", "4"}, {"0003", "5"}, {"00A1", "6"}},
         {"00025", "00036", "00017", "00A18"}},
        {"a position past 9999 is not written",
         {{"0001", "9999"}, {"0002", "1"}, {"0003", "9999"}},
         {"00025", "00019999", "00039999"}},
    };
    // In each case the second customer listed is the one moved to position 5. In the first case
    // 0001 goes from 4 to 5, level with 0002; equal positions are ordered by code, so 0001 keeps
    // 5, 0002 becomes 6, 0003 is pushed from 6 to 7, and 0004 at 9 already lies beyond and stays.
    // In the last case 0003 would need 10000, which does not fit four columns, so it keeps 9999.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::vector<std::string> recs;
        for (const auto& [code, drop] : c.codeDrop)
            recs.push_back(Cust(code, "C" + code,
                                {{ROUNDNO(2), " 3"}, {DROPPOS(2), shared::PadLeft(drop, 4)}}));
        // A customer on round 4 at position 1 shows that the renumbering stays within the round
        // saved. It comes last in the expected list because the tag orders by round first.
        recs.push_back(Cust("0009", "OTHER ROUND", {{ROUNDNO(2), " 4"}, {DROPPOS(2), "   1"}}));
        Customers(recs);
        Run([&](vezo::Customer& f) {
            Show(f, c.codeDrop[1].first);
            d.type(f.Drop[1], "5");
            Save(f);
            EXPECT_EQ(s().DataChanged, 0);
            d.press(forms::vbKeyEscape);
        });
        std::vector<std::string> want = c.after;
        want.push_back("00091");
        EXPECT_EQ(Day2(Records("customer", "ROUND2")), want);
    }
}

// A customer record holding a zero byte cannot be read: leaving the code box on its code says
// so and where, shows none of the customer shown before under it, and no save makes a second
// customer of the code; the records about it are left as they were.
TEST_F(CustomerSave, ADamagedRecordIsNamedAndNeverSavedAgain) {
    Customers({Cust("0001", "FIRST", {{BALANCE, "     12.50"}}), Cust("0002", "SECOND"),
               Cust("0003", "THIRD")});
    {
        std::fstream f(dir() + "customer.dbf", std::ios::in | std::ios::out | std::ios::binary);
        unsigned char h[12];
        f.read(reinterpret_cast<char*>(h), 12);
        // The table's header holds its own length in bytes 8 and 9 and the record length in bytes
        // 10 and 11, low byte first. Header plus one record length is therefore where the second
        // record starts.
        const int hdr = h[8] | h[9] << 8, width = h[10] | h[11] << 8;
        f.seekp(hdr + width + NAME.col);  // inside 0002's name
        f.put('\0');
    }
    const std::string damaged = "Customer 0002 cannot be read: " + dir() +
                                "customer.dbf: record 2 is damaged (it holds zero bytes). "
                                "Nothing is saved under its code until the record is mended: "
                                "ReBuild Indexes from Supervisor Module!";
    Run([&](vezo::Customer& f) {
        EXPECT_EQ(f.Cname.Text(), "FIRST");
        d.answer(vbOK, damaged);
        Show(f, "2");
        EXPECT_EQ(f.Ccode.Text(), "0002");
        EXPECT_EQ(f.Cname.Text(), "");
        EXPECT_EQ(f.balance.Caption().find("12.50"), std::string::npos);
        // The name and the day-1 round are filled in so that the ordinary checks would pass. What
        // refuses this save is then the damaged record, with the same message as when the code box
        // was left.
        d.type(f.Cname, "NEW SHOP");
        d.type(f.DayR[0], "3");
        d.answer(vbOK, damaged);
        d.click(f.Command3);
        d.answer(forms::vbYes, "Forget Changes? ");
        d.click(f.Cexit);
    });
    // Both damage messages and the exit question must have come up; one that never appeared would
    // leave its answer in the queue.
    EXPECT_EQ(d.runtime().pendingAnswers(), 0u);
    const auto recs = RecordsByNumber("customer", "CODE");
    ASSERT_EQ(recs.size(), 3u);
    EXPECT_EQ(FieldAt(recs[2], NAME), shared::PadRight("THIRD", 25));
}

// The data folder restored from a copy with its times (as cp -a, rsync -a or a backup's restore
// leave it), then customer 0002's code rewritten to 0099 in place by another tool, which leaves
// the index alone, a second after the restore: New, code 99 shows that customer, and its save
// leaves one customer 0099.
TEST_F(CustomerSave, AfterARestoreACodeAnotherToolWroteInPlaceIsFoundAndNotSavedTwice) {
    namespace fs = std::filesystem;
    Customers({Cust("0001", "ONE"), Cust("0002", "TWO"), Cust("0003", "THREE")});
    // dir() ends in a slash, so parent_path gives the data folder itself and the copy lands beside
    // it, not inside.
    const fs::path folder = fs::path(dir()).parent_path(), copy = folder.string() + "-copy";
    fs::remove_all(copy);
    fs::copy(folder, copy);
    // The files are removed and created again so that each gets a new birth time, while its
    // modification time is set back to that of the copy. A restored file thus looks older than its
    // own creation, which is the state under test.
    for (const auto& e : fs::directory_iterator(folder)) fs::remove_all(e.path());
    for (const auto& e : fs::directory_iterator(copy)) {
        const fs::path to = folder / e.path().filename();
        fs::copy_file(e.path(), to);
        fs::last_write_time(to, fs::last_write_time(e.path()));
    }
    fs::remove_all(copy);
    const std::string table = dir() + "customer.dbf";
    {
        std::fstream f(table, std::ios::in | std::ios::out | std::ios::binary);
        unsigned char h[12];
        f.read(reinterpret_cast<char*>(h), 12);
        const std::streamoff second = (h[8] | h[9] << 8) + (h[10] | h[11] << 8);
        std::string r(kWidth, ' ');
        f.seekg(second);
        f.read(r.data(), static_cast<std::streamsize>(r.size()));
        ASSERT_EQ(shared::FieldAt(r, CODE), "0002");
        shared::PutField(r, CODE, "0099");
        f.seekp(second);
        f.write(r.data(), static_cast<std::streamsize>(r.size()));
    }
    struct statx sx {};
    ASSERT_EQ(::statx(AT_FDCWD, table.c_str(), 0, STATX_BTIME, &sx), 0);
    if (!(sx.stx_mask & STATX_BTIME)) GTEST_SKIP() << "this file system keeps no birth times";
    // The modification time is set to the birth time plus about a second, without waiting for it.
    // The extra 100 ms is added only if the nanoseconds stay under a full second: 950 ms would
    // become 1050 ms, which is not a valid value, so 950 ms is kept. UTIME_OMIT leaves the access
    // time alone.
    const timespec when[2] = {
        {0, UTIME_OMIT},
        {static_cast<time_t>(sx.stx_btime.tv_sec + 1),
         static_cast<long>(sx.stx_btime.tv_nsec) + 100'000'000 >= 1'000'000'000
             ? static_cast<long>(sx.stx_btime.tv_nsec)
             : static_cast<long>(sx.stx_btime.tv_nsec) + 100'000'000}};
    ASSERT_EQ(::utimensat(AT_FDCWD, table.c_str(), when, 0), 0);
    Run([&](vezo::Customer& f) {
        d.click(f.Command2);
        Show(f, "99");
        EXPECT_EQ(f.Cname.Text().substr(0, 3), "TWO");
        Save(f);
        d.click(f.Cexit);
    });
    int found = 0;
    for (const auto& r : Records("customer", "CODE")) found += shared::FieldAt(r, CODE) == "0099";
    EXPECT_EQ(found, 1);
    // Still three records: had the lookup missed 0099, the save under New would have added a
    // fourth.
    EXPECT_EQ(Records("customer", "CODE").size(), 3u);
}

// Two PCs: the form shows customer 0001 (or a new 0005) on this PC, the other PC saves its
// change, then this PC saves. Fields only one of them changed are both kept; a field both
// changed, a customer deleted there or a new code saved there meanwhile writes nothing, says
// what changed and shows what is stored.
TEST_F(CustomerSave, AnotherPcsChangeMadeMeanwhileIsKeptOrStopsTheSave) {
    using Play = std::function<void(forms::Driver&, vezo::Customer&)>;
    auto phone = [](const std::string& v) -> Play {
        return [v](forms::Driver& dr, vezo::Customer& f) {
            f.Tele[0].setText("");
            dr.type(f.Tele[0], v);
        };
    };
    auto extName = [](const std::string& v) -> Play {
        return [v](forms::Driver& dr, vezo::Customer& f) {
            f.Tele[4].setText("");
            dr.type(f.Tele[4], v);
        };
    };
    auto contact = [](const std::string& v) -> Play {
        return [v](forms::Driver& dr, vezo::Customer& f) { dr.type(f.Tele[2], v); };
    };
    auto newCustomer = [](const std::string& name) -> Play {
        return [name](forms::Driver& dr, vezo::Customer& f) {
            dr.click(f.Command2);
            dr.type(f.Ccode, "5");
            dr.type(f.Cname, name);
            dr.type(f.DayR[0], "2");
        };
    };
    // Turns an edit into an edit and a save, for the other PC. This PC's edits are passed bare,
    // because the test itself queues the message its save should bring.
    auto saved = [](Play change) -> Play {
        return [change](forms::Driver& dr, vezo::Customer& f) {
            change(dr, f);
            dr.answer(vbOK, "Information Saved!");
            dr.click(f.Command3);
        };
    };
    const Play remove = [](forms::Driver& dr, vezo::Customer& f) {
        dr.answer(forms::vbYes,
                  "About to delete " + shared::PadRight("SMITH", 25) + "." + '\r' + "Proceed?");
        dr.click(f.Command5);
    };
    struct Case {
        const char* what;
        Play other, mine;
        std::string changed;  // what the message names; "" when the save goes through
        std::string kept;     // what a merge says it kept of the other PC's; "" none
        std::string code, phone, contact, ext, name;  // stored afterwards and shown
    };
    const Case cases[] = {
        {"different fields: both kept", saved(phone("5550 2222")), contact("JOHN"), "",
         "the Telephone of customer 0001", "0001", "5550 2222", "JOHN", "SMITH AND SONS", "SMITH"},
        {"the extended name left alone here", saved(extName("SMITH BROS")), phone("5550 3333"), "",
         "the Extended Name of customer 0001", "0001", "5550 3333", "", "SMITH BROS", "SMITH"},
        {"the same field changed on both", saved(phone("5550 2222")), phone("5550 3333"),
         "the Telephone of customer 0001", "", "0001", "5550 2222", "", "SMITH AND SONS", "SMITH"},
        {"the extended name changed on both", saved(extName("SMITH BROS")), extName("SMITHS"),
         "the Extended Name of customer 0001", "", "0001", "5550 1111", "", "SMITH BROS", "SMITH"},
        {"deleted there", remove, phone("5550 3333"), "customer 0001 (deleted there)", "", "0001",
         "", "", "", ""},
        {"a new code saved there", saved(newCustomer("OTHER")), newCustomer("MINE"),
         "customer 0005 (added there)", "", "0005", "", "", "", "OTHER"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Customers({Cust("0001", "SMITH", {{PHONE, "5550 1111"}})});
        Table("custdet", {fixture::Rec(cd::kWidth, {{2, "0001"}, {290, "SMITH AND SONS"}})});
        std::string afterOther;
        Run([&](vezo::Customer& f) {
            Show(f, "0001");
            // The order is the point of the test: this PC loads and edits, the other PC then
            // loads, saves and closes, and only afterwards does this PC save, from a form that
            // shows the older record.
            c.mine(d, f);
            fixture::SecondPc pc2(s(), vezo::RegisterCustomersForms);
            pc2.Run<vezo::Customer>("Customer", [&](vezo::Customer& g) {
                g.Ccode.setText("0001");
                pc2.d.focus(g.Cname);
                c.other(pc2.d, g);
                pc2.d.press(forms::vbKeyEscape);
            });
            // Taken after the other PC has finished. In the refused cases both tables must still
            // equal this afterwards, which proves that this PC's save wrote nothing at all,
            // neither the customer nor its detail record.
            afterOther = Get("customer.dbf") + Get("custdet.dbf");
            d.answer(vbOK, c.changed.empty() ? "Information Saved!"
                                             : shared::ChangedMeanwhileText(c.changed));
            // A merge brings two messages, the saved one first and then what was kept of the other
            // PC's, so the answers are queued in that order.
            if (!c.kept.empty()) d.answer(vbOK, shared::KeptMeanwhileText(c.kept));
            d.click(f.Command3);
            EXPECT_EQ(f.Ccode.Text(), c.code);
            EXPECT_EQ(f.Cname.Text(), c.name);
            EXPECT_EQ(f.Tele[0].Text(), c.phone);
            EXPECT_EQ(f.Tele[2].Text(), c.contact);
            EXPECT_EQ(f.Tele[4].Text(), c.ext);
            d.press(forms::vbKeyEscape);
        });
        const std::string r = Stored(c.code);
        EXPECT_EQ(shared::RTrim(FieldAt(r, NAME)), c.name);
        EXPECT_EQ(shared::RTrim(FieldAt(r, PHONE)), c.phone);
        EXPECT_EQ(shared::RTrim(FieldAt(r, CONTACT)), c.contact);
        // After the delete on the other PC the detail record carries code 0000, so nothing matches
        // and the name stays empty, as that case expects.
        std::string ext;
        for (const auto& det : Records("custdet", "CODE"))
            if (FieldAt(det, cd::CODE) == c.code) ext = shared::Trim(FieldAt(det, cd::EXTNAME));
        EXPECT_EQ(ext, c.ext);
        if (!c.changed.empty()) {
            EXPECT_EQ(Get("customer.dbf") + Get("custdet.dbf"), afterOther);
        }
    }
}

// A save refused for a field both PCs changed shows what is stored with the user's other typed
// fields kept in their boxes: Exit still asks, only the clashing field is typed again, and the
// save then stores the same as the two saves made one after the other. A sale meanwhile, which
// changes only the balance, neither stops the save nor is told.
TEST_F(CustomerSave, ARefusedSaveKeepsTheTypedFieldsThatClashedWithNothing) {
    // Three edits, of which only the telephone clashes with what the other PC saves. The contact
    // and the extended name are the ones that must survive the refusal; the extended name is
    // stored in custdet, so both tables are covered.
    auto mine = [this](vezo::Customer& f) {
        f.Tele[0].setText("");
        d.type(f.Tele[0], "5550 3333");
        d.type(f.Tele[2], "JOHN");
        f.Tele[4].setText("");
        d.type(f.Tele[4], "SMITHS");
    };
    auto start = [this] {
        Customers({Cust("0001", "SMITH", {{PHONE, "5550 1111"}})});
        Table("custdet", {fixture::Rec(cd::kWidth, {{2, "0001"}, {290, "SMITH AND SONS"}})});
    };
    // The other PC: its telephone saved, or (a sale) only the balance changed.
    auto other = [this](const std::string& phone) {
        fixture::SecondPc pc2(s(), vezo::RegisterCustomersForms);
        pc2.Run<vezo::Customer>("Customer", [&](vezo::Customer& g) {
            g.Ccode.setText("0001");
            pc2.d.focus(g.Cname);
            g.Tele[0].setText("");
            pc2.d.type(g.Tele[0], phone);
            pc2.d.answer(vbOK, "Information Saved!");
            pc2.d.click(g.Command3);
            pc2.d.press(forms::vbKeyEscape);
        });
    };
    // Telephone, contact, extended name and balance in one string, so that the whole outcome of
    // two orders of saving can be compared at once.
    auto stored = [this] {
        const std::string r = Stored("0001");
        std::string ext;
        for (const auto& det : Records("custdet", "CODE"))
            if (FieldAt(det, cd::CODE) == "0001") ext = shared::Trim(FieldAt(det, cd::EXTNAME));
        return shared::RTrim(FieldAt(r, PHONE)) + "|" + shared::RTrim(FieldAt(r, CONTACT)) + "|" +
               ext + "|" + shared::Trim(FieldAt(r, shared::schema::customer::BALANCE));
    };
    // The control: the other PC's save, then this PC's.
    start();
    other("5550 2222");
    Run([&](vezo::Customer& f) {
        Show(f, "0001");
        mine(f);
        Save(f);
        d.press(forms::vbKeyEscape);
    });
    const std::string serial = stored();
    ASSERT_EQ(serial, "5550 3333|JOHN|SMITHS|0.00");

    start();
    Run([&](vezo::Customer& f) {
        Show(f, "0001");
        mine(f);
        other("5550 2222");
        d.answer(vbOK, shared::ChangedMeanwhileText("the Telephone of customer 0001"));
        d.click(f.Command3);
        EXPECT_EQ(f.Tele[0].Text(), "5550 2222");
        EXPECT_EQ(f.Tele[2].Text(), "JOHN");
        EXPECT_EQ(f.Tele[4].Text(), "SMITHS");
        // The boxes show a mix, but the file holds only the other PC's telephone: the contact is
        // still blank and the old extended name stands.
        EXPECT_EQ(stored(), "5550 2222||SMITH AND SONS|0.00");
        // Enter takes the default answer, No, so the form must stay open. That the question comes
        // at all shows the kept fields still count as unsaved.
        d.answerEnter("Forget Changes? ");
        d.click(f.Cexit);
        ASSERT_TRUE(f.Loaded());
        f.Tele[0].setText("");
        d.type(f.Tele[0], "5550 3333");
        // This save goes through although the telephone again differs from the stored one, because
        // the refusal has brought the form up to date with the other PC's record.
        Save(f);
        d.press(forms::vbKeyEscape);
    });
    EXPECT_EQ(stored(), serial);

    // A sale's balance changed meanwhile: saved without a word of it.
    start();
    Run([&](vezo::Customer& f) {
        Show(f, "0001");
        mine(f);
        // Another PC's sale of 12.50 on the customer's balance.
        fixture::SecondPc pc2(s(), vezo::RegisterCustomersForms);
        {
            shared::Core& c2 = pc2.s.core;
            // The balance is posted under the update lock, which is released before this PC saves.
            // The handle is closed and set to null so that the second PC's state does not keep a
            // pointer to a closed table.
            shared::UpdateLock lock(c2.DataDir);
            ASSERT_TRUE(lock);
            shared::OpenTable(c2, "customer", 1, "CODE", 1);
            shared::AddToCustBal(c2, "0001", 12.50, 1, "20240912");
            ASSERT_EQ(lock.Release(), 0);
            xb::d4close(c2.DbHandle[1]);
            c2.DbHandle[1] = nullptr;
        }
        // Only "Information Saved!" is queued, with no message about a kept field. The 12.50 must
        // still be in the stored balance, so the save may not write back the 0.00 it had loaded.
        Save(f);
        d.press(forms::vbKeyEscape);
    });
    EXPECT_EQ(stored(), "5550 3333|JOHN|SMITHS|12.50");
}

}  // namespace
