// The complaint register opened from the customer form's F4: complaints and notes saved over
// the first freed record, the complaint chosen of two alike marked or freed, the lists, FilterT.
#include <gtest/gtest.h>

#include "shared/records/LoadStamp.h"
#include "vezo/core/tests/SecondPc.h"
#include "vezo/customers/Complaint.h"
#include "vezo/customers/Forms.h"
#include "vezo/customers/tests/CustFixture.h"

namespace {

using custfix::Cust;
using forms::vbOK;
using shared::PadRight;

// Builds the 164 characters of a complaint record: a blank deletion flag, code (4), date as
// yyyymmdd (8), text padded to 150 and a one-character state. In these tests the state is blank
// for an open complaint, "1" for one marked resolved and "2" for an entry of the second list. Code
// and date are not padded, so they must be passed at full width.
std::string Rec(const std::string& code, const std::string& date, const std::string& text,
                const std::string& state) {
    return " " + code + date + PadRight(text, 150) + state;
}

class ComplaintForm : public custfix::CustForm {
  protected:
    void SetUp() override {
        custfix::CustForm::SetUp();
        Customers({Cust("0001", "ONE"), Cust("0008", "EIGHT")});
    }
    // The play is registered before the customer form runs, because F4 opens the register modally
    // and the play is run inside that key press. Escape then goes to the customer form once the
    // register is closed, so each play ends by clicking Command2.
    void Register(const std::string& code, std::function<void(vezo::Complaint&)> play) {
        d.onModal<vezo::Complaint>("Complaint", std::move(play));
        Run([&](vezo::Customer& f) {
            Show(f, code);
            d.press(forms::vbKeyF4);
            d.press(forms::vbKeyEscape);
        });
    }
    std::vector<std::string> Stored() { return Records("complain", "CODE"); }
};

TEST_F(ComplaintForm, SavesReuseTheFirstFreedRecordOfAnyCustomer) {
    // The freed record has code 0000 and comes first; the other belongs to customer 0001. Customer
    // 0008 therefore starts with empty lists, yet its first save has a record to take over.
    Table("complain", {Rec("0000", "20240101", "old freed", " "),
                       Rec("0001", "20240902", "Late delivery", " ")});
    Register("0008", [&](vezo::Complaint& f) {
        EXPECT_EQ(f.List1.ListCount(), 0);
        d.answer(vbOK, "No information to save!");
        d.click(f.Command1);
        d.type(f.Text1[0], "Milk sour");
        d.press(forms::vbKeyReturn);
        d.type(f.Text1[0], "twice");
        d.answer(vbOK, "Information saved!");
        d.click(f.Command1);
        EXPECT_EQ(f.List1.ListCount(), 0);  // the lists are not filled again
        d.answer(vbOK, "Information saved!");
        d.click(f.Command1);  // no freed record left: appended
        d.type(f.Text1[1], "Replaced free");
        d.answer(vbOK, "Information saved!");
        d.click(f.Command5);
        d.click(f.Command2);
    });
    // Two records at the start, one reused and two appended make four. In date order the one of
    // 20240902 comes first, followed by the three saved on the fixture's day, 20240913.
    const auto recs = Records("complain", "DATE");
    ASSERT_EQ(recs.size(), 4u);
    EXPECT_EQ(recs[0], Rec("0001", "20240902", "Late delivery", " "));
    const std::string text = "Milk sour\r\ntwice";
    EXPECT_EQ(recs[1], Rec("0008", "20240913", text, " "));
    EXPECT_EQ(recs[2], Rec("0008", "20240913", text, " "));
    EXPECT_EQ(recs[3], Rec("0008", "20240913", "Replaced free", "2"));
    // The return and line feed each become one blank, so the two-character line break turns into
    // two blanks and the padded length of 20 is kept.
    EXPECT_EQ(vezo::Complaint::FilterT(PadRight(text, 20)), PadRight("Milk sour  twice", 20));
}

TEST_F(ComplaintForm, MarkAndDeleteActOnTheComplaintChosenOfTwoAlike) {
    // The first two records are equal in every field, so only the record behind the chosen line
    // can tell them apart. The last one differs from them by customer alone and must survive.
    Table("complain",
          {Rec("0008", "20240910", "Same", " "), Rec("0008", "20240910", "Same", " "),
           Rec("0008", "20240911", "Fixed it", "2"), Rec("0001", "20240910", "Same", " ")});
    Register("0008", [&](vezo::Complaint& f) {
        ASSERT_EQ(f.List1.ListCount(), 2);
        EXPECT_EQ(f.List1.List(0), "  10-09-2024 " + PadRight("Same", 150));
        ASSERT_EQ(f.List2.ListCount(), 1);
        EXPECT_EQ(f.List2.List(0), "  11-09-2024 " + PadRight("Fixed it", 150));
        d.answer(vbOK, "No complaint selected!");
        d.click(f.Command3);
        d.select(f.List1, 1);
        d.click(f.Command3);  // the line chosen is marked, not the first alike
        EXPECT_EQ(f.List1.List(0), "  10-09-2024 " + PadRight("Same", 150));
        EXPECT_EQ(f.List1.List(1), "* 10-09-2024 " + PadRight("Same", 150));
        // The line is chosen again after marking, as Command4 needs a selection of its own.
        d.select(f.List1, 1);
        d.click(f.Command4);  // the line chosen goes: the one marked resolved
        EXPECT_EQ(f.Label1[1].Caption(), "");
        EXPECT_EQ(f.List1.List(0), "  10-09-2024 " + PadRight("Same", 150));
        ASSERT_EQ(f.List1.ListCount(), 1);
        d.select(f.List1, 0);
        d.click(f.Command4);
        d.answer(vbOK, "No complaint selected!");  // the list filled again has no selection
        d.click(f.Command4);
        d.answer(vbOK, "No resolution selected!");
        d.click(f.Command6);
        d.select(f.List2, 0);
        d.click(f.Command6);
        EXPECT_EQ(f.List1.ListCount(), 0);
        EXPECT_EQ(f.List2.ListCount(), 0);
        d.click(f.Command2);
    });
    // By date the three records of 20240910 come before the one of 20240911, which puts customer
    // 0001's at index 2. Freeing changes the code to 0000 but keeps date, text and state.
    const auto recs = Records("complain", "DATE");
    ASSERT_EQ(recs.size(), 4u);
    int freed = 0;
    for (const auto& r : recs) freed += r.substr(1, 4) == "0000";
    EXPECT_EQ(freed, 3);
    EXPECT_EQ(recs[2], Rec("0001", "20240910", "Same", " "));      // another customer's kept
    // In code order the freed records lead, and index 1 is the second of the two alike. Its state
    // "1" shows that marking and deleting both reached that record.
    EXPECT_EQ(Stored()[1], Rec("0000", "20240910", "Same", "1"));  // the marked one, freed
}

// A complaint another PC deleted after this register listed it: marking or deleting it changes
// nothing, says so and lists what is stored.
TEST_F(ComplaintForm, AComplaintTakenAwayMeanwhileIsToldAndListedAgain) {
    // The pointer to member lets the same play run once with the mark button and once with the
    // delete button, on a table written afresh each time.
    for (forms::CommandButton vezo::Complaint::*button :
         {&vezo::Complaint::Command3, &vezo::Complaint::Command4}) {
        Table("complain", {Rec("0008", "20240910", "Late", " "), Rec("0008", "20240912", "Sour", " ")});
        Register("0008", [&](vezo::Complaint& f) {
            ASSERT_EQ(f.List1.ListCount(), 2);
            d.select(f.List1, 0);
            // The second PC starts only after this register has listed both complaints, so the
            // list here is out of date when the other PC deletes the first one.
            fixture::SecondPc pc2(s(), vezo::RegisterCustomersForms);
            pc2.d.onModal<vezo::Complaint>("Complaint", [&](vezo::Complaint& g) {
                pc2.d.select(g.List1, 0);
                pc2.d.click(g.Command4);
                pc2.d.click(g.Command2);
            });
            pc2.Run<vezo::Customer>("Customer", [&](vezo::Customer& g) {
                g.Ccode.setText("0008");
                pc2.d.focus(g.Cname);
                pc2.d.press(forms::vbKeyF4);
                pc2.d.press(forms::vbKeyEscape);
            });
            // Taken after the other PC's delete, so the comparison below shows only what this PC's
            // click did.
            const auto before = Stored();
            d.answer(vbOK, shared::ChangedMeanwhileText("the complaint of 10-09-2024"));
            d.click(f.*button);
            EXPECT_EQ(Stored(), before);
            ASSERT_EQ(f.List1.ListCount(), 1);
            EXPECT_EQ(f.List1.List(0), "  12-09-2024 " + PadRight("Sour", 150));
            EXPECT_EQ(f.Label1[1].Caption(), "");
            d.click(f.Command2);
        });
    }
}

}  // namespace
