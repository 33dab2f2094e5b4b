// The supplier order form over a small data folder: lines typed in crates and units, the save
// replacing the order on file byte for byte, the order loaded again, its refusals, deleting a
// line, and the Fee-for-Service record written and blanked.
#include <gtest/gtest.h>

#include "vezo/suppliers/sOrder.h"
#include "vezo/suppliers/tests/PurchasingFixture.h"

namespace {

using forms::vbKeyF2;
using forms::vbKeyReturn;
using forms::vbOK;
using forms::vbYes;
namespace sch = shared::schema;

class sOrderForm : public fixture::Purchasing {
  protected:
    void SetUp() override {
        Purchasing::SetUp();
        Table("customer", {fixture::Rec(sch::customer::kWidth, {{2, "0011"}, {6, "FFS CAFE"}}),
                           fixture::Rec(sch::customer::kWidth, {{2, "0012"}, {6, "NO CONTRACT"}})});
        Table("creditor", {fixture::Rec(sch::creditor::kWidth, {{2, "0011"}, {327, "NFL123"}}),
                           fixture::Rec(sch::creditor::kWidth, {{2, "0012"}})});
        Table("order");
        Table("SuppMore", {fixture::Rec(sch::suppmore::kWidth, {{2, "0001"}})});
        Table("comments");
    }
    void Play(std::function<void(vezo::sOrder&)> play) {
        d.onModal<vezo::sOrder>("sOrder", [&](vezo::sOrder& f) {
            play(f);
            if (!f.Loaded()) return;
            // Leaving the supplier list loads the order on file first.
            d.focus(f.Command4);
            if (f.List1.ListCount() > 0) d.answer(vbYes, "Forget Changes?");
            d.click(f.Command4);
        });
        ASSERT_TRUE(s().OpenForm("sOrder"));
    }
    void Open(vezo::sOrder& f, const std::string& round = "1", const std::string& truck = "2") {
        d.type(f.Text1[0], "11-09-2024");
        d.press(vbKeyReturn);
        d.type(f.Text1[1], "7:30");
        d.press(vbKeyReturn);
        d.type(f.Text1[2], round);
        d.press(vbKeyReturn);
        d.type(f.Text1[8], truck);
        d.press(vbKeyReturn);
        d.select(f.Combo1, 0);
        d.press(vbKeyReturn);
    }
    void Item(vezo::sOrder& f, const std::string& prod, const std::string& crates,
              const std::string& units) {
        d.type(f.Text1[3], prod);
        d.press(vbKeyReturn);
        d.type(f.Text1[4], crates);
        d.press(vbKeyReturn);
        d.type(f.Text1[5], units);
        d.press(vbKeyReturn);
    }
};

TEST_F(sOrderForm, SavesTheOrderAndLoadsItAgain) {
    Play([&](vezo::sOrder& f) {
        EXPECT_EQ(f.Frame1.Caption(), "Item  1  of  1");
        Open(f);
        EXPECT_EQ(f.Text1[1].Text(), "07:30");
        EXPECT_EQ(f.Label1[9].Caption(), "R 1 11-09-24 T 2");
        Item(f, "1", "2", "1");
        EXPECT_EQ(f.List1.List(0), "0001 MILK 1L                      2    1    25");
        // The bread still in the boxes joins the list when F2 saves.
        d.type(f.Text1[3], "2");
        d.press(vbKeyReturn);
        d.type(f.Text1[5], "6");
        d.answer(vbOK, "Information Saved!");
        d.press(vbKeyF2);
        EXPECT_EQ(f.List1.ListCount(), 0);
        EXPECT_EQ(f.Text1[8].Text(), "");
        EXPECT_EQ(FileOrder("order"),
                  (std::vector<std::string>{" 0001202409110001   25R 1 T 2  10730",
                                            " 0001202409110002    6R 1 T 2  10730"}));
        // Leaving the supplier loads the order with its load truck.
        d.press(vbKeyReturn);
        EXPECT_EQ(f.List1.ListCount(), 2);
        EXPECT_EQ(f.Text1[8].Text(), " 2");
        EXPECT_EQ(f.Frame1.Caption(), "Item  3  of  3");
        // The milk again as a new line, then the first line deleted and the rest saved.
        d.answer(vbOK, "Product has been entered!");
        d.type(f.Text1[3], "1");
        d.press(vbKeyReturn);
        d.type(f.Text1[4], "");
        d.press(vbKeyReturn);
        d.answer(vbOK, "Product exists!");
        d.type(f.Text1[5], "3");
        d.press(vbKeyReturn);
        EXPECT_EQ(f.List1.ListCount(), 2);
        // The refused code is still in its box: leaving it checks it again.
        d.answer(vbOK, "Product has been entered!");
        d.select(f.List1, 0);
        d.click(f.Command2);
        EXPECT_EQ(f.List1.ListCount(), 1);
        d.type(f.Text1[3], "");
        d.answer(vbOK, "Information Saved!");
        d.click(f.Command1);
    });
    const auto recs = FileOrder("order");
    ASSERT_EQ(recs.size(), 2u);
    EXPECT_EQ(recs[0], " 0001202409110002    6R 1 T 2  10730");
    EXPECT_EQ(recs[1].substr(0, 13), " 000000000000");
}

TEST_F(sOrderForm, RefusalsWriteNothing) {
    struct Case {
        const char* what;
        const char* round;
        const char* truck;
        int level;
        const char* message;
    } cases[] = {
        {"no round", "", "2", 1, "A Round number and a Load Truck Number must be specified!"},
        {"no load truck", "1", "0", 1, "A Round number and a Load Truck Number must be specified!"},
        {"level 5", "1", "2", 5, "You have No Access to this function!"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        s().UserLevel = c.level;
        Play([&](vezo::sOrder& f) {
            Open(f, c.round, c.truck);
            Item(f, "1", "1", "0");
            d.answer(vbOK, c.message);
            d.click(f.Command1);
            EXPECT_EQ(f.List1.ListCount(), 1);
        });
        EXPECT_TRUE(FileOrder("order").empty());
    }
    s().UserLevel = 1;
    Play([&](vezo::sOrder& f) {
        Open(f);
        d.answer(vbOK, "The total of a line cannot be more than 32767 units!");
        Item(f, "1", "999", "99999");
        EXPECT_EQ(f.List1.ListCount(), 0);
    });
}

TEST_F(sOrderForm, FeeForServiceCustomerWrittenAndBlanked) {
    Table("OrderFFS");
    Play([&](vezo::sOrder& f) {
        Open(f);
        Item(f, "1", "1", "0");
        d.answer(vbOK, "No NFL code for this customer! 0012");
        d.type(f.Text1[6], "12");
        d.press(vbKeyReturn);
        EXPECT_EQ(f.Text1[6].Text(), "");
        d.type(f.Text1[6], "11");
        d.press(vbKeyReturn);
        EXPECT_EQ(f.Label1[13].Caption(), "FFS CAFE                 ");
        d.type(f.Text1[7], "PO 77");
        d.answer(vbOK, "Information Saved!");
        d.click(f.Command1);
        EXPECT_EQ(FileOrder("OrderFFS"),
                  (std::vector<std::string>{" 0001 1202409110011PO 77                "}));
        d.focus(f.Combo1);
        d.press(vbKeyReturn);
        EXPECT_EQ(f.Text1[6].Text(), "0011");
        EXPECT_EQ(f.Text1[7].Text(), "PO 77");
        // Without the name shown (the code not left) the record is blanked.
        d.answer(vbOK, "Information Saved!");
        d.click(f.Command1);
    });
    EXPECT_EQ(FileOrder("OrderFFS"), (std::vector<std::string>{std::string(40, ' ')}));
}

}  // namespace
