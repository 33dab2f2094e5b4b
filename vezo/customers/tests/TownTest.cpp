// The town lookup opened from the customer form's F3: finds by name and postcode, the walk in
// the order last found by, also when the form is shown again.
#include <gtest/gtest.h>

#include "vezo/customers/Town.h"
#include "vezo/customers/tests/CustFixture.h"

namespace {

using custfix::Cust;

std::string TownRec(const std::string& name, const std::string& pcode, const std::string& no) {
    std::string r(shared::schema::town2::kWidth, ' ');
    shared::PutField(r, shared::schema::town2::TOWN, name);
    shared::PutField(r, shared::schema::town2::PCODE, pcode);
    shared::PutField(r, shared::schema::town2::TOWNNUM, no);
    return r;
}

class TownForm : public custfix::CustForm {
  protected:
    void SetUp() override {
        custfix::CustForm::SetUp();
        Customers({Cust("0001", "ONE")});
        Table("town2", {TownRec("ASHBY", "4000", "1"), TownRec("BELLVIEW", "2000", "2"),
                        TownRec("CARLTON", "3000", "3"), TownRec("DENHAM", "1000", "4")});
    }
    // Plays each step on the town form shown from one customer form, one show per step.
    void Shows(std::vector<std::function<void(vezo::Town&)>> plays) {
        for (auto& p : plays) d.onModal<vezo::Town>("Town", p);
        Run([&](vezo::Customer&) {
            for (std::size_t i = 0; i < plays.size(); ++i) d.press(forms::vbKeyF3);
            d.press(forms::vbKeyEscape);
        });
    }
    static std::string Shown(vezo::Town& f) { return f.Text1[0].Text() + "/" + f.Text1[1].Text(); }
};

TEST_F(TownForm, FindsByNameAndPostcodeAndWalksTheOrderLastUsed) {
    Shows({[&](vezo::Town& f) {
               EXPECT_EQ(Shown(f), "ASHBY/4000");
               d.type(f.Text1[0], "carl");
               d.click(f.Command1[0]);  // lower case: upper-cased when left
               EXPECT_EQ(Shown(f), "CARLTON/3000");
               d.focus(f.Text1[0]);
               f.Text1[0].setText("BZ");
               d.click(f.Command1[0]);  // no town begins so: the next in name order
               EXPECT_EQ(Shown(f), "CARLTON/3000");
               d.type(f.Text1[1], "2000");
               d.click(f.Command1[0]);
               EXPECT_EQ(Shown(f), "BELLVIEW/2000");
               d.click(f.Command1[2]);
               EXPECT_EQ(Shown(f), "CARLTON/3000");
               d.click(f.Command1[4]);
               d.click(f.Command1[4]);
               EXPECT_EQ(Shown(f), "DENHAM/1000");
               d.click(f.Command3);
           },
           [&](vezo::Town& f) {
               // Shown again: postcode order kept.
               EXPECT_EQ(Shown(f), "DENHAM/1000");
               d.click(f.Command1[3]);
               EXPECT_EQ(Shown(f), "ASHBY/4000");
               d.focus(f.Text1[2]);
               f.Text1[0].setText("X");
               d.click(f.Command1[0]);  // the number box finds nothing: the town shown again
               EXPECT_EQ(Shown(f), "ASHBY/4000");
               EXPECT_EQ(f.Text1[2].Text(), "1");
               d.click(f.Command3);
           }});
}

TEST_F(TownForm, F3DoesNothingWithoutTheTownTable) {
    std::filesystem::remove(dir() + "town2.dbf");
    Run([&](vezo::Customer&) {
        d.press(forms::vbKeyF3);
        d.press(forms::vbKeyEscape);
    });
}

}  // namespace
