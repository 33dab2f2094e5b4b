// The supplier order form over a small data folder: lines typed in crates and units, the save
// replacing the order on file byte for byte, the order loaded again, its refusals, deleting a
// line, and the Fee-for-Service record written and blanked.
#include <gtest/gtest.h>

#include <sstream>

#include "platform/forms/testing/Questions.h"
#include "shared/records/LoadStamp.h"
#include "shared/records/SupplierOrder.h"
#include "shared/reports/Printing.h"
#include "vezo/core/tests/SecondPc.h"
#include "vezo/suppliers/sOrder.h"
#include "vezo/suppliers/tests/PurchasingFixture.h"

namespace {

using forms::vbKeyF2;
using forms::vbKeyReturn;
using forms::vbOK;
using forms::vbYes;
namespace sch = shared::schema;

// Each test drives the real form through Play, which opens it, runs the test's steps and leaves by
// Command4. Open fills the boxes that choose an order and Item enters one product line. The form
// is opened anew for each Play, so what passes from one Play to the next is the tables in the data
// folder and whatever is set on s(), such as the user level.
class sOrderForm : public fixture::Purchasing {
  protected:
    void SetUp() override {
        Purchasing::SetUp();
        // Rec takes pairs of a position and the text to put there. The code starts at position 2,
        // leaving the first character blank, as in the order records the tests compare.
        Table("customer", {fixture::Rec(sch::customer::kWidth, {{2, "0011"}, {6, "FFS CAFE"}}),
                           fixture::Rec(sch::customer::kWidth, {{2, "0012"}, {6, "NO CONTRACT"}})});
        // The pair 0011 with an NFL code and 0012 without one is what the Fee-for-Service test
        // needs: the first customer is accepted there, the second refused.
        Table("creditor", {fixture::Rec(sch::creditor::kWidth, {{2, "0011"}, {327, "NFL123"}}),
                           fixture::Rec(sch::creditor::kWidth, {{2, "0012"}})});
        Table("order");
        Table("SuppMore", {fixture::Rec(sch::suppmore::kWidth, {{2, "0001"}})});
        Table("comments");
    }
    // The handler has to be registered before OpenForm, which runs it while the form is up. The
    // captures by reference hold because OpenForm comes back only when the form is done.
    void Play(std::function<void(vezo::sOrder&)> play) {
        d.onModal<vezo::sOrder>("sOrder", [&](vezo::sOrder& f) {
            play(f);
            if (!f.Loaded()) return;
            // Leaving the supplier list loads the order on file first.
            d.focus(f.Command4);
            // The count is read after the focus has moved, because that move can fill a list that
            // a save has just emptied. The question comes only with lines in the list, so an
            // answer queued without them would be left over.
            if (f.List1.ListCount() > 0) d.answer(vbYes, "Forget Changes?");
            d.click(f.Command4);
        });
        // A failed ASSERT returns from Play only; the test that called it carries on with its next
        // line.
        ASSERT_TRUE(s().OpenForm("sOrder"));
    }
    // Return after each entry leaves the box and so runs its check, which turns 7:30 into 07:30.
    // The supplier comes last, since leaving it loads the order on file for the date and round
    // already typed. Entry 0 of the list is supplier 0001.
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
    // Return out of the units box is what adds the line to the list. The total is crates times
    // units per crate plus loose units: milk has 12 to a crate, so 2 crates and 1 unit give 25.
    void Item(vezo::sOrder& f, const std::string& prod, const std::string& crates,
              const std::string& units) {
        d.type(f.Text1[3], prod);
        d.press(vbKeyReturn);
        d.type(f.Text1[4], crates);
        d.press(vbKeyReturn);
        d.type(f.Text1[5], units);
        d.press(vbKeyReturn);
    }
    // The order table with round 1's 12 milk and round 2's 6 loaves.
    void TwoRounds() {
        // Emptied first, so a second call within a test starts again from exactly these two
        // orders, whatever was saved in between.
        Table("order");
        SaveOrder("1", "1", "12");
        SaveOrder("2", "2", "6");
    }
    // An order of one line saved for round.
    void SaveOrder(const std::string& round, const std::string& prod, const std::string& units) {
        Play([&](vezo::sOrder& f) {
            Open(f, round);
            Item(f, prod, "0", units);
            // Answers are queued before the step that raises the message, because the message box
            // is answered while that step is still running.
            d.answer(vbOK, "Information Saved!");
            d.click(f.Command1);
        });
    }
};

TEST_F(sOrderForm, SavesTheOrderAndLoadsItAgain) {
    Play([&](vezo::sOrder& f) {
        // The caption counts the line about to be typed as well, so an empty list shows 1 of 1 and
        // the two lines loaded further down show 3 of 3.
        EXPECT_EQ(f.Frame1.Caption(), "Item  1  of  1");
        Open(f);
        EXPECT_EQ(f.Text1[1].Text(), "07:30");
        EXPECT_EQ(f.Label1[9].Caption(), "R 1 11-09-24 T 2");
        Item(f, "1", "2", "1");
        EXPECT_EQ(f.List1.List(0), "0001 MILK 1L                      2    1    25");
        // The bread still in the boxes joins the list when F2 saves.
        d.type(f.Text1[3], "2");
        d.press(vbKeyReturn);
        // The crates box is passed over and no Return follows the units, so this line is not yet
        // in the list when F2 is pressed.
        d.type(f.Text1[5], "6");
        d.answer(vbOK, "Information Saved!");
        d.press(vbKeyF2);
        EXPECT_EQ(f.List1.ListCount(), 0);
        EXPECT_EQ(f.Text1[8].Text(), "");
        // Each record is a blank, supplier 0001, date 20240911, the product code, the total in
        // five places, then the round and truck text, and the time as 0730 at the end. Crates and
        // units are not kept apart: 2 crates and 1 unit are stored as 25.
        EXPECT_EQ(FileOrder("order"),
                  (std::vector<std::string>{" 0001202409110001   25R 1 T 2  10730",
                                            " 0001202409110002    6R 1 T 2  10730"}));
        // Leaving the supplier loads the order with its load truck.
        d.press(vbKeyReturn);
        EXPECT_EQ(f.List1.ListCount(), 2);
        // The truck was typed as 2 but comes back two characters wide, as it stands after the T in
        // the record.
        EXPECT_EQ(f.Text1[8].Text(), " 2");
        EXPECT_EQ(f.Frame1.Caption(), "Item  3  of  3");
        // The milk again as a new line, then the first line deleted and the rest saved.
        d.answer(vbOK, "Product has been entered!");
        // A product already in the list is refused twice: on leaving the code box, and again on
        // leaving the units, where the line would otherwise be added. The list therefore stays at
        // two lines.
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
        // The code box is emptied so that no unfinished milk line is waiting in the boxes when the
        // order is saved; F2 above took in the bread from there.
        d.type(f.Text1[3], "");
        d.answer(vbOK, "Information Saved!");
        d.click(f.Command1);
    });
    // The file does not get shorter when an order loses a line. The bread, now the only line,
    // takes the first record, and the second stays in place with zeros for supplier and date.
    const auto recs = FileOrder("order");
    ASSERT_EQ(recs.size(), 2u);
    EXPECT_EQ(recs[0], " 0001202409110002    6R 1 T 2  10730");
    EXPECT_EQ(recs[1].substr(0, 13), " 000000000000");
}

// Exit with lines typed asks first; Enter at the question answers No and the lines stay.
TEST_F(sOrderForm, ExitWithLinesAsksWithNoTheDefault) {
    Play([&](vezo::sOrder& f) {
        Open(f);
        Item(f, "1", "2", "1");
        // Enter takes whichever button is the default, so this shows that No is the default as
        // well as what No does. Play then leaves the form with Yes.
        d.answerEnter("Forget Changes?");
        d.click(f.Command4);
        EXPECT_TRUE(f.Loaded());
        EXPECT_EQ(f.List1.ListCount(), 1);
        // The helper returns those of the named questions that do not default to No, so an empty
        // list is the pass.
        EXPECT_EQ(forms::testing::QuestionsNotNoByDefault(d, {"Forget Changes?"}),
                  std::vector<std::string>{});
    });
    // Neither the No here nor the Yes that Play gives on the way out may write the typed line.
    EXPECT_TRUE(FileOrder("order").empty());
}

TEST_F(sOrderForm, RefusalsWriteNothing) {
    // The three cases are refused at the save, not while typing. A truck of 0 counts as none
    // given, just like an empty round.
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
        // The level belongs to the state and not to the form, so it is set before the form opens
        // and must be put back to 1 after the loop, or the last case's level 5 would carry over.
        s().UserLevel = c.level;
        Play([&](vezo::sOrder& f) {
            Open(f, c.round, c.truck);
            Item(f, "1", "1", "0");
            d.answer(vbOK, c.message);
            d.click(f.Command1);
            // A refusal keeps the typed line in the list, so the clerk can correct the boxes and
            // save again.
            EXPECT_EQ(f.List1.ListCount(), 1);
        });
        EXPECT_TRUE(FileOrder("order").empty());
    }
    s().UserLevel = 1;
    Play([&](vezo::sOrder& f) {
        Open(f);
        // Queued before Item, because this refusal comes while the line is entered and not at the
        // save. As typed, 999 crates of 12 plus 99999 units make 111987, far over the limit, and
        // the line never reaches the list.
        d.answer(vbOK, "The total of a line cannot be more than 32767 units!");
        Item(f, "1", "999", "99999");
        EXPECT_EQ(f.List1.ListCount(), 0);
    });
}

TEST_F(sOrderForm, FeeForServiceCustomerWrittenAndBlanked) {
    // Starts empty, so the single record compared below can only come from this test's save.
    Table("OrderFFS");
    Play([&](vezo::sOrder& f) {
        Open(f);
        Item(f, "1", "1", "0");
        d.answer(vbOK, "No NFL code for this customer! 0012");
        // The short code 12 is taken as 0012, as the message shows. That customer has no NFL code,
        // so the box is emptied again.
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
        // The save has cleared the form. Leaving the supplier again brings back the
        // Fee-for-Service customer and the order text along with the order lines.
        d.focus(f.Combo1);
        d.press(vbKeyReturn);
        EXPECT_EQ(f.Text1[6].Text(), "0011");
        EXPECT_EQ(f.Text1[7].Text(), "PO 77");
        // Without the name shown (the code not left) the record is blanked.
        d.answer(vbOK, "Information Saved!");
        d.click(f.Command1);
    });
    // The record is not removed: it keeps its place and its 40 characters, all of them blanks.
    EXPECT_EQ(FileOrder("OrderFFS"), (std::vector<std::string>{std::string(40, ' ')}));
}

}  // namespace

namespace {

// Two PCs: this PC shows the order of round 1 on 11 September, the other PC adds the bread to
// it and saves, then this PC saves its list: nothing is written, the user is told and the list
// shows the order as stored.
TEST_F(sOrderForm, AnOrderChangedOnAnotherPcMeanwhileIsNotReplaced) {
    // Puts round 1's milk on file, so that both PCs start from the same stored order.
    Play([&](vezo::sOrder& f) {
        Open(f);
        Item(f, "1", "2", "1");
        d.answer(vbOK, "Information Saved!");
        d.press(vbKeyF2);
    });
    std::vector<std::string> afterOther;
    Play([&](vezo::sOrder& f) {
        Open(f);
        ASSERT_EQ(f.List1.ListCount(), 1);
        // The second PC runs while this PC's form is still open with its list loaded. That is the
        // order of events under test: load here, save there, save here.
        fixture::SecondPc pc2(s(), vezo::RegisterSuppliersForms);
        pc2.Run<vezo::sOrder>("sOrder", [&](vezo::sOrder& g) {
            forms::Driver& d2 = pc2.d;
            // Open and Item type through d, which drives this PC, so the same entries are written
            // out here for d2.
            d2.type(g.Text1[0], "11-09-2024");
            d2.press(vbKeyReturn);
            d2.type(g.Text1[1], "7:30");
            d2.press(vbKeyReturn);
            d2.type(g.Text1[2], "1");
            d2.press(vbKeyReturn);
            d2.type(g.Text1[8], "2");
            d2.press(vbKeyReturn);
            d2.select(g.Combo1, 0);
            d2.press(vbKeyReturn);
            d2.type(g.Text1[3], "2");
            d2.press(vbKeyReturn);
            d2.type(g.Text1[5], "6");
            d2.answer(vbOK, "Information Saved!");
            d2.press(vbKeyF2);
            // The same way out as in Play: the focus moves first, which may load lines, and only
            // then is the count read.
            d2.focus(g.Command4);
            if (g.List1.ListCount() > 0) d2.answer(vbYes, "Forget Changes?");
            d2.click(g.Command4);
        });
        // Taken between the two saves, so that any write by this PC's refused save would show as a
        // difference.
        afterOther = FileOrder("order");
        d.answer(vbOK, shared::ChangedMeanwhileText(
                           "the order of supplier 0001 for round 1 on 11-09-2024"));
        d.press(vbKeyF2);
        // The milk loaded here has become milk and bread, so the list was read again from the file
        // after the refusal.
        EXPECT_EQ(f.List1.ListCount(), 2);
    });
    EXPECT_EQ(FileOrder("order"), afterOther);
    // Checks the snapshot itself. Without this the comparison above would also hold if the other
    // PC had saved nothing.
    EXPECT_EQ(afterOther, (std::vector<std::string>{" 0001202409110001   25R 1 T 2  10730",
                                                    " 0001202409110002    6R 1 T 2  10730"}));
}

// A list loaded for round 1 and saved, its round typed over, as round 2 goes over round 2's
// order on file only when the user says so, No (Enter) saving nothing; saved, the orders end as
// when the clerk loads round 2 and types the list there.
TEST_F(sOrderForm, AListLoadedForAnotherRoundAsksBeforeReplacingTheOrderThere) {
    // The question names what would be lost, the 6 loaves of round 2, and where the list came
    // from, so the whole text is compared.
    const std::string question =
        "Stored now for supplier 0001 on 11-09-2024, round 2: 0002 WHITE LOAF 6.  This list was "
        "loaded for supplier 0001 on 11-09-2024, round 1.  Replace what is stored with this list?";
    // The 0 is not a button but stands for pressing Enter, which takes the default. It must end
    // the same way as No.
    for (const int answer : {0, forms::vbNo, forms::vbYes}) {
        SCOPED_TRACE(answer);
        TwoRounds();
        const auto before = FileOrder("order");
        // The control: round 2 loaded and the list typed there.
        Play([&](vezo::sOrder& f) {
            // Round 2 is loaded, its loaf line deleted and 12 milk typed instead. The file this
            // leaves is what the Yes case must match.
            Open(f, "2");
            d.select(f.List1, 0);
            d.click(f.Command2);
            Item(f, "1", "0", "12");
            d.answer(vbOK, "Information Saved!");
            d.click(f.Command1);
        });
        const auto control = FileOrder("order");
        // The control run has changed round 2, so both orders are built again before the run under
        // test.
        TwoRounds();

        Play([&](vezo::sOrder& f) {
            Open(f, "1");
            ASSERT_EQ(f.List1.ListCount(), 1);
            // Only the round is changed. Return goes on to the truck box and the supplier is not
            // left again, so round 2 is not loaded and the list is still the one from round 1.
            f.Text1[2].setText("");
            d.type(f.Text1[2], "2");
            d.press(vbKeyReturn);
            if (answer == 0)
                d.answerEnter(question);
            else
                d.answer(answer, question);
            if (answer == forms::vbYes) d.answer(vbOK, "Information Saved!");
            d.click(f.Command1);
            // No answer may be left over. This proves the question was really asked, and it is
            // checked here because Play queues an answer of its own on the way out.
            EXPECT_EQ(rt_.pendingAnswers(), 0u);
        });
        EXPECT_EQ(FileOrder("order"), answer == forms::vbYes ? control : before);
    }
}

// Lines typed for round 1 and the supplier left after the round was changed: round 2's order
// is loaded over them only when the user says so. No (Enter) keeps the list, whose save asks as
// a save straight from the round goes, the tables as that leaves them; Yes loads round 2.
TEST_F(sOrderForm, LinesTypedAreNotDroppedUnsaidByLeavingTheSupplierForAnotherRound) {
    // Asked on leaving the supplier, when loading round 2 would drop typed lines. It is a
    // different question from the one at the save, which is about replacing what is stored.
    const std::string drop = shared::DropTypedText("supplier 0001 on 11-09-2024, round 1",
                                                   "supplier 0001 on 11-09-2024, round 2");
    const std::string replace =
        "Stored now for supplier 0001 on 11-09-2024, round 2: 0002 WHITE LOAF 6.  This list was "
        "loaded for supplier 0001 on 11-09-2024, round 1.  Replace what is stored with this list?";
    // Loads round 1's milk, adds 3 loaves and then types round 2 over the round, without leaving
    // the supplier. Both the control and the run under test begin from this.
    const auto typed = [&](vezo::sOrder& f) {
        Open(f, "1");
        Item(f, "2", "0", "3");
        ASSERT_EQ(f.List1.ListCount(), 2);
        f.Text1[2].setText("");
        d.type(f.Text1[2], "2");
        d.press(vbKeyReturn);
    };
    for (const int answer : {0, forms::vbNo, forms::vbYes}) {
        SCOPED_TRACE(answer);
        TwoRounds();
        const auto before = FileOrder("order");
        // The control: saved straight from the round's boxes, Yes to the save's question.
        Play([&](vezo::sOrder& f) {
            typed(f);
            d.answer(forms::vbYes, replace);
            d.answer(vbOK, "Information Saved!");
            d.click(f.Command1);
        });
        const auto control = FileOrder("order");
        TwoRounds();

        Play([&](vezo::sOrder& f) {
            typed(f);
            d.press(vbKeyReturn);  // to the supplier
            if (answer == 0)
                d.answerEnter(drop);
            else
                d.answer(answer, drop);
            d.press(vbKeyReturn);
            // Yes has loaded round 2's single loaf line; No or Enter keeps the milk and the 3
            // loaves.
            ASSERT_EQ(f.List1.ListCount(), answer == forms::vbYes ? 1 : 2);
            // A kept list still belongs to round 1, so saving it as round 2 asks about replacing.
            // After Yes the list is round 2's own and the save asks nothing.
            if (answer != forms::vbYes) d.answer(forms::vbYes, replace);
            d.answer(vbOK, "Information Saved!");
            d.click(f.Command1);
            EXPECT_EQ(rt_.pendingAnswers(), 0u);
        });
        // After Yes the save writes round 2's own order back, so the file is as it was. After No
        // it must equal the save made straight from the round box.
        EXPECT_EQ(FileOrder("order"), answer == forms::vbYes ? before : control);
    }
}

// Adds a firm name and an order already on file for 8 January 2024. The records are written
// directly, so these tests do not depend on the form's own save.
class sOrderReport : public sOrderForm {
  protected:
    void SetUp() override {
        sOrderForm::SetUp();
        s().cfg.Config1.SetFirmName(shared::PadRight("VALLEY DAIRY", 32));
        Table("order",
              {shared::OrderRecord("0001", "20240108", "0001", 25, "R 1 T 2 ", " 1", "0730"),
               shared::OrderRecord("0001", "20240108", "0002", 7, "R 1 T 2 ", " 1", "0730")});
    }
    // Reads the report file as lines without their carriage returns, so the expected texts need no
    // line endings. The next printing writes the same file, so read it before then.
    std::vector<std::string> Report() {
        std::istringstream in(Get("report98SM.fil"));
        std::vector<std::string> out;
        for (std::string l; std::getline(in, l);) {
            if (!l.empty() && l.back() == '\r') l.pop_back();
            out.push_back(l);
        }
        return out;
    }
    // The time and truck boxes are passed with Return alone, so the 07:30 in the report headings
    // comes from the stored order.
    void OpenJan(vezo::sOrder& f) {
        d.type(f.Text1[0], "08-01-2024");
        d.press(vbKeyReturn);
        d.press(vbKeyReturn);
        d.type(f.Text1[2], "1");
        d.press(vbKeyReturn);
        d.press(vbKeyReturn);
        d.select(f.Combo1, 0);
        d.press(vbKeyReturn);
    }
};

TEST_F(sOrderReport, SixLayoutsOfTheSavedOrder) {
    // The milk line up to its first number column (40, or 46 with the extended number).
    const std::string k6 = " 000000  " + shared::PadRight("MILK 1L", 25) + "     ";
    const std::string k12 =
        " " + std::string(12, ' ') + "  " + shared::PadRight("MILK 1L", 25) + "     ";
    // The layout pairs a column's start with its width. In 40 4 50 5 60 6 the crates start at 40
    // and are 4 wide, the units at 50 are 5 wide and the total at 60 is 6 wide, which the padding
    // in the milk text follows. The extended number is 6 characters longer, so the columns then
    // start at 46.
    struct Case {
        bool totalOnly, totalFirst, extended;
        const char* layout;
        std::string columns, milk;
    } cases[] = {
        {false, false, false, "11 80  2 6 1025 40 4 50 5 60 6",
         " S Code  Product" + std::string(18, ' ') + "     Crts      Units     Total ",
         k6 + "   2" + "      " + "    1" + "     " + "    25"},
        {true, false, false, "11 80  2 6 1025 40 6",
         " S Code  Product" + std::string(18, ' ') + "     Total ", k6 + "    25"},
        {false, true, false, "11 80  2 6 1025 40 6 50 4 60 5",
         " S Code  Product" + std::string(18, ' ') + "     Total     Crts       Units ",
         k6 + "    25" + "    " + "   2" + "      " + "    1"},
        {false, false, true, "11 86  212 1625 46 4 56 5 66 6",
         " S Code        Product" + std::string(18, ' ') + "     Crts      Units     Total ",
         k12 + "   2" + "      " + "    1" + "     " + "    25"},
        {true, false, true, "11 86  212 1625 46 6",
         " S Code        Product" + std::string(18, ' ') + "     Total ", k12 + "    25"},
        {false, true, true, "11 86  212 1625 46 6 56 4 66 5",
         " S Code        Product" + std::string(18, ' ') + "     Total     Crts       Units ",
         k12 + "    25" + "    " + "   2" + "      " + "    1"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.layout);
        s().cfg.Config3.SetExtendedProduct(c.extended ? "1" : "0");
        Play([&](vezo::sOrder& f) {
            OpenJan(f);
            if (c.totalOnly) d.check(f.Check1[0]);
            if (c.totalFirst) d.check(f.Check1[1]);
            // Command5 opens the print dialog, so its handler must be in place before the click.
            d.onModal<shared::Printing>("Printing",
                                        [&](shared::Printing& p) { d.click(p.Command2); });
            d.click(f.Command5);
        });
        const auto lines = Report();
        // Stops here if the report is too short, since the lines below are read by index.
        ASSERT_GE(lines.size(), 8u);
        EXPECT_EQ(lines[0], c.layout);
        EXPECT_EQ(lines[1], " ORDER  R 1  258A9E for  Pickup/Delivery on 08-01-2024  at 07:30");
        EXPECT_EQ(lines[2], "# 5To: DAIRY                    .");
        EXPECT_EQ(lines[3], c.columns);
        EXPECT_EQ(lines[4], c.milk);
        // Bread has no units per crate: no crates, and nothing to the crate total.
        EXPECT_EQ(lines[6], "# 1" + std::string(150, '_'));
        // The milk's 25 units at 12 to a crate are 2.083 crates, shown as 2.08. The line is the
        // same in all six layouts, even where the crates column is left out.
        EXPECT_EQ(lines[7], "# 5Total Crates       2.08");
    }
}

TEST_F(sOrderReport, EmailPassThenPaper) {
    Table("SuppMore",
          {fixture::Rec(sch::suppmore::kWidth, {{2, "0001"}, {20, "orders@dairy.example"}})});
    std::vector<std::string> email;
    Play([&](vezo::sOrder& f) {
        OpenJan(f);
        d.check(f.Check1[2]);
        d.check(f.Check1[3], 0);
        d.type(f.Text1[9], "Gate code 12");
        // Two handlers for the same dialog are used in turn, the first for the email pass and the
        // second for the paper. The email text has to be copied while the first dialog is up,
        // because the paper pass then writes over the file.
        d.onModal<shared::Printing>("Printing", [&](shared::Printing& p) {
            email = Report();
            EXPECT_EQ(s().Rep.StmtMode, 3);
            d.click(p.Command2);
        });
        d.onModal<shared::Printing>("Printing", [&](shared::Printing& p) {
            EXPECT_EQ(s().Rep.StmtMode, 0);
            d.click(p.Command2);
        });
        d.click(f.Command6);
    });
    // The attachment name is Ord, supplier 0001 and the date 20240108. The text typed in the form
    // goes into the mail body, ahead of the thanks.
    const std::vector<std::string> head = {
        "11 80  2 6 1025 40 4 50 5 60 6",
        "",
        "",
        "",
        "PDFinstructions",
        "#_ email orders@dairy.example _#",
        "#_ emailsubject Order VALLEY DAIRY 08-01-2024  _#",
        "#_ emailAttachmentName Ord000120240108.pdf _#",
        "#_ emailbody Please find our Order attached. ",
        "",
        "Gate code 12",
        "Thank you VALLEY DAIRY _#",
        "",
        "# 5" + shared::PadRight("VALLEY DAIRY", 32),
        "# 5Customer #    ORDER  R 1  258A9E for Delivery on 08-01-2024  at 07:30",
        "# 5To: DAIRY                    ."};
    ASSERT_GE(email.size(), head.size() + 2);
    EXPECT_EQ(std::vector<std::string>(email.begin(), email.begin() + head.size()), head);
    EXPECT_EQ(email.size(), head.size() + 3);  // the column heading and two lines
    EXPECT_EQ(Report()[1],
              "Customer #    ORDER  R 1  258A9E for  Pickup/Delivery on 08-01-2024  at 07:30");
}

TEST_F(sOrderReport, AnAddressThatIsNotOneAddressGivesPaperOnly) {
    // An address is written into an instruction that ends with _#, one to a line. The second value
    // would end it early and the third would break the line, so both are treated like an empty
    // address.
    for (const std::string address :
         {"", "orders@dairy.example _# x", "a@b.example\r\nx@y.example"}) {
        SCOPED_TRACE(address);
        Table("SuppMore", {fixture::Rec(sch::suppmore::kWidth, {{2, "0001"}, {20, address}})});
        int shown = 0;
        Play([&](vezo::sOrder& f) {
            OpenJan(f);
            d.answer(vbOK, "No email address for this supplier!!");
            d.onModal<shared::Printing>("Printing", [&](shared::Printing& p) {
                ++shown;
                EXPECT_EQ(s().Rep.StmtMode, 0);
                d.click(p.Command2);
            });
            d.click(f.Command6);
        });
        // One dialog means the email pass was left out altogether and the paper order still
        // printed.
        EXPECT_EQ(shown, 1);
        EXPECT_EQ(Report()[1].substr(0, 9), " ORDER  R");
    }
}

TEST_F(sOrderReport, NothingSavedNothingPrinted) {
    // Takes away the order that SetUp stored. No handler for the print dialog is given, as the
    // refusal comes before it.
    Table("order");
    Play([&](vezo::sOrder& f) {
        OpenJan(f);
        d.answer(vbOK, "The Order must be saved before it can be printed!");
        d.click(f.Command5);
    });
}

}  // namespace
