// The customer form shown from its registration: what it shows of a stored customer, browsing
// and finding in either order, the code box (leaving it loads a customer on file), F1 and the
// form's fit in its window.
#include <gtest/gtest.h>

#include "platform/forms/testing/Questions.h"
#include "vezo/customers/tests/CustFixture.h"

namespace {

using custfix::Cust;
using custfix::ct::CONTRAACCT;
using namespace shared::schema::customer;
using forms::vbOK;

class CustomerForm : public custfix::CustForm {};

struct ShowCase {
    const char* what;
    std::string rec;
    std::function<void(vezo::Customer&)> check;
};

TEST_F(CustomerForm, ShowsTheStoredFieldsOfEachCustomer) {
    s().ContraCodes[1] = "0001";
    const std::vector<ShowCase> cases = {
        {"contract, contra entry 0 read as 1",
         Cust("0001", "CONTRACT",
              {{INVPERIOD, "9"}, {CONTRAACCT, "0"}, {CONTRCENTS, " 1"}, {CONTRFRAC, "25"}}),
         [](vezo::Customer& f) {
             EXPECT_EQ(f.Check1.Value(), 1);
             EXPECT_EQ(f.Combo6.ListIndex(), 0);
             EXPECT_EQ(f.Combo4.ListIndex(), 0);
             EXPECT_EQ(f.Text1.Text(), "1.25");
         }},
        {"hundredths only",
         Cust("0002", "HALF", {{CONTRFRAC, "50"}, {HHPRICES, "N"}, {PAYMETHOD, "D"}}),
         [](vezo::Customer& f) {
             EXPECT_EQ(f.Text1.Text(), "0.50");
             EXPECT_EQ(f.Check1.Value(), 0);
             EXPECT_EQ(f.Combo5.ListIndex(), 0);
             EXPECT_EQ(f.Combo8.ListIndex(), 2);
         }},
        {"prices not on promo, type 2, fortnightly",
         Cust("0003", "TYPE2",
              {{HHPRICES, "0"}, {CUSTTYPE, "2"}, {INVPERIOD, "2"}, {INVTYPE, "S"}}),
         [](vezo::Customer& f) {
             EXPECT_EQ(f.Combo5.Text(), "Prices,  Not on Promo");
             EXPECT_EQ(f.Combo7.ListIndex(), 1);
             EXPECT_EQ(f.Combo4.ListIndex(), 1);
             EXPECT_EQ(f.Combo3.ListIndex(), 3);
         }},
        {"promo 5, type beyond the list, unknown pay method",
         Cust("0004", "BEYOND",
              {{HHPRICES, "5"},
               {CUSTTYPE, "9"},
               {PAYMETHOD, "X"},
               {PRICESCHED, " "},
               {TAXONSCHED, "N"}}),
         [](vezo::Customer& f) {
             EXPECT_EQ(f.Combo5.ListIndex(), 6);
             EXPECT_EQ(f.Combo7.ListIndex(), -1);
             EXPECT_EQ(f.Combo8.ListIndex(), -1);
             EXPECT_EQ(f.Combo1.ListIndex(), 0);
             EXPECT_EQ(f.Combo2.Text(), "Tax Exempt");
         }},
        {"no price ext, type below 1, flags 5 and 6",
         Cust("0005", "FLAGS",
              {{HHPRICES, "9"},
               {CUSTTYPE, "0"},
               {DOCKETFLAG, "5"},
               {PROMOFLAGS, "6"},
               {SUSPENDED, "1"}}),
         [](vezo::Customer& f) {
             EXPECT_EQ(f.Combo5.Text(), " 9 No Price ext, On Promo");
             EXPECT_EQ(f.Combo7.ListIndex(), 0);
             const int want[8] = {0, 1, 1, 1, 0, 0, 1, 0};
             for (int i = 0; i < 8; ++i) EXPECT_EQ(f.Check3[i].Value(), want[i]) << i;
             EXPECT_EQ(f.Suspend.Value(), 1);
         }},
    };
    std::vector<std::string> recs;
    for (const auto& c : cases) recs.push_back(c.rec);
    recs.push_back(Cust("0006", "NO CONTRA", {{INVPERIOD, "9"}, {CONTRAACCT, "3"}}));
    Customers(recs);
    Table("dateadd", {fixture::Rec(32, {{2, "0002"}, {6, "20240102"}})});

    Run([&](vezo::Customer& f) {
        EXPECT_EQ(f.Label1[0].Caption(), "Friday");
        for (const auto& c : cases) {
            SCOPED_TRACE(c.what);
            Show(f, shared::FieldAt(c.rec, CODE));
            EXPECT_EQ(f.Cname.Text(), shared::RTrim(shared::FieldAt(c.rec, NAME)));
            c.check(f);
            EXPECT_EQ(s().DataChanged, 0);
        }
        Show(f, "0002");
        EXPECT_TRUE(f.Label1[24].Visible());
        EXPECT_EQ(f.Label1[24].Caption(), "02-01-2024");
        Show(f, "0003");
        EXPECT_FALSE(f.Label1[24].Visible());
        d.answer(vbOK, "There is NO Contra Account!");
        Show(f, "0006");
        EXPECT_EQ(f.Cname.Text(), "NO CONTRA");
        EXPECT_EQ(f.Check1.Value(), 1);
        d.press(forms::vbKeyEscape);
    });
}

TEST_F(CustomerForm, BrowsesAndFindsInTheChosenOrderAndLooksCodesUpInCodeOrder) {
    Customers({Cust("0001", "ZED"), Cust("0002", "ABLE"), Cust("0003", "MID")});
    Run([&](vezo::Customer& f) {
        EXPECT_EQ(f.Ccode.Text(), "0001");
        d.click(f.Option2);
        d.click(f.Command1[0]);
        EXPECT_EQ(f.Cname.Text(), "ABLE");
        d.click(f.Command1[3]);  // "&Prev" on the first shows it again
        EXPECT_EQ(f.Cname.Text(), "ABLE");
        d.click(f.Command1[2]);
        EXPECT_EQ(f.Cname.Text(), "MID");
        // A code typed is found in code order; browsing goes on in name order.
        d.type(f.Ccode, "1");
        d.focus(f.Cname);
        EXPECT_EQ(f.Ccode.Text(), "0001");
        EXPECT_EQ(f.Cname.Text(), "ZED");
        d.click(f.Command1[3]);
        EXPECT_EQ(f.Cname.Text(), "MID");
        d.click(f.Command1[1]);
        d.click(f.Command1[2]);  // "&Next" past the last: a new customer
        EXPECT_EQ(f.Ccode.Text(), "");
        EXPECT_EQ(s().NewRecord, 1);
        EXPECT_FALSE(f.Cmsg.Enabled());
        // Find in name order: the match, else the next name.
        d.type(f.Cfind, "MA");
        EXPECT_EQ(f.Cname.Text(), "MID");
        // A code not on file keeps the fields shown.
        d.type(f.Ccode, "x9");
        d.focus(f.Cname);
        EXPECT_EQ(f.Ccode.Text(), "00X9");
        EXPECT_EQ(f.Cname.Text(), "MID");
        // F1 shows the customer picked, from the head-office box too, which stays empty.
        pick = "0002";
        d.focus(f.Text2);
        d.press(forms::vbKeyF1);
        EXPECT_EQ(f.Cname.Text(), "ABLE");
        EXPECT_EQ(f.Text2.Text(), "");
        d.click(f.Cexit);
    });
}

TEST_F(CustomerForm, TheBoxesKeepTheirKeysAndChangesAreGuarded) {
    Customers({Cust("0001", "ONE"), Cust("0002", "TWO")});
    Run([&](vezo::Customer& f) {
        d.type(f.Ccode, "a-2");
        EXPECT_EQ(f.Ccode.Text(), "A2");
        d.press(forms::vbKeyReturn);
        EXPECT_TRUE(f.Cname.hasFocus());
        d.press(forms::vbKeyReturn);
        d.type(f.DayR[0], "n5x");
        EXPECT_EQ(f.DayR[0].Text(), "5");
        d.focus(f.DayR[1]);
        d.type(f.DayR[1], "n");
        EXPECT_EQ(f.DayR[1].Text(), "N");
        EXPECT_EQ(f.CurDay(), 2);
        d.press(forms::vbKeyUp);
        EXPECT_TRUE(f.Drop[0].hasFocus());
        d.type(f.Drop[0], "7");
        EXPECT_EQ(s().DataChanged & 2, 2);
        // Enter at the question answers No: the typed drop position stays.
        d.answerEnter(std::string("Information has changed!!") + '\r' +
                      "Do you wish to Proceed without Saving?");
        d.click(f.Command1[2]);
        EXPECT_EQ(f.Drop[0].Text(), "7");
        // Enter at the question answers No: the typed fields stay.
        d.answerEnter("Forget Changes? ");
        d.click(f.Cexit);
        EXPECT_EQ(f.Drop[0].Text(), "7");
        EXPECT_EQ(forms::testing::QuestionsNotNoByDefault(
                      d, {"Information has changed!!", "Forget Changes?"}),
                  std::vector<std::string>{});
        d.answer(forms::vbYes, "Forget Changes? ");
        d.click(f.Cexit);
    });
}

// Leaving the code box with a code on file shows that customer as stored, dropping edits not
// saved, the shown customer's own code too; a code not on file keeps the fields; F2 from the
// box with the shown code still saves the edits.
TEST_F(CustomerForm, LeavingTheCodeBoxWithACodeOnFileLoadsItDroppingEdits) {
    Customers({Cust("0001", "ONE"), Cust("0002", "TWO")});
    const std::string one = Stored("0001"), two = Stored("0002");
    struct Case {
        const char* typed;  // into the code box after the name was edited
        const char* code;   // the code box once left
        const char* name;   // the name shown then
        bool kept;          // the edits still on screen (and marked changed)
    };
    const Case cases[] = {
        {"1", "0001", "ONE", false},        // the shown customer's code, retyped
        {"0001", "0001", "ONE", false},     // the same, typed whole
        {"2", "0002", "TWO", false},        // another customer on file
        {"9", "0009", "ONE EDITED", true},  // not on file: a new customer under it
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.typed);
        Run([&](vezo::Customer& f) {
            EXPECT_EQ(f.Ccode.Text(), "0001");
            d.type(f.Cname, "ONE EDITED");
            d.type(f.Dadr1[0], "1 NEW ST");
            EXPECT_NE(s().DataChanged, 0);
            d.type(f.Ccode, k.typed);
            d.focus(f.Cname);
            EXPECT_EQ(f.Ccode.Text(), k.code);
            EXPECT_EQ(f.Cname.Text(), k.name);
            EXPECT_EQ(f.Dadr1[0].Text(), k.kept ? "1 NEW ST" : "");
            EXPECT_EQ(s().DataChanged != 0, k.kept);
            if (k.kept) d.answer(forms::vbYes, "Forget Changes? ");
            d.click(f.Cexit);
        });
        EXPECT_EQ(Stored("0001"), one);
        EXPECT_EQ(Stored("0002"), two);
    }
    Run([&](vezo::Customer& f) {
        d.type(f.Cname, "ONE EDITED");
        d.type(f.Ccode, "1");
        d.answer(vbOK, "Information Saved!");
        d.press(forms::vbKeyF2);
        d.press(forms::vbKeyEscape);
    });
    EXPECT_EQ(shared::Trim(shared::FieldAt(Stored("0001"), NAME)), "ONE EDITED");
}

TEST_F(CustomerForm, EveryControlLiesInsideTheForm) {
    Customers({});
    vezo::Customer f(s());
    for (const forms::Control* c : f.Controls()) {
        int left = c->Left(), top = c->Top();
        for (const forms::Control* k = c->Container(); k; k = k->Container()) {
            left += k->Left();
            top += k->Top();
            EXPECT_LE(c->Left() + c->Width(), k->Width()) << c->fullName();
        }
        EXPECT_LE(left + c->Width(), f.ScaleWidth()) << c->fullName();
        EXPECT_LE(top + c->Height(), f.ScaleHeight()) << c->fullName();
    }
}

}  // namespace
