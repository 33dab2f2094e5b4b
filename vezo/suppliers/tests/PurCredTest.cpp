// The purchase credit form in both widths of purcred: the records a save writes, the stock and
// balance it moves and an empty save gives back, the summary and audit, the product check, the
// refusals and the keys.
#include <gtest/gtest.h>

#include "shared/records/LoadStamp.h"
#include "shared/records/tests/WriteFaults.h"
#include "vezo/core/tests/SecondPc.h"
#include "vezo/suppliers/PurCred.h"
#include "vezo/suppliers/tests/PurchasingFixture.h"

namespace {

using forms::vbKeyEscape;
using forms::vbKeyF2;
using forms::vbKeyReturn;
using forms::vbOK;

class PurCredForm : public fixture::Purchasing {
  protected:
    void Play(std::function<void(vezo::PurCred&)> play) {
        d.onModal<vezo::PurCred>("PurCred", [&](vezo::PurCred& f) {
            play(f);
            if (f.Loaded()) d.click(f.Command3);
        });
        ASSERT_TRUE(s().OpenForm("PurCred"));
    }
    void Open(vezo::PurCred& f, const std::string& date, const std::string& truck = "1") {
        d.type(f.Text1[0], date);
        d.press(vbKeyReturn);
        d.type(f.Text1[1], truck);
        d.press(vbKeyReturn);
        d.select(f.Combo1, 0);
        d.press(vbKeyReturn);
    }
    void Item(vezo::PurCred& f, const std::string& prod, const std::string& qty) {
        d.type(f.Text1[2], prod);
        d.press(vbKeyReturn);
        d.type(f.Text1[3], qty);
        d.press(vbKeyReturn);
    }
    // A credit of one line saved for truck 1 on date.
    void SaveCredit(const std::string& date, const std::string& prod, const std::string& qty) {
        Play([&](vezo::PurCred& f) {
            Open(f, date);
            Item(f, prod, qty);
            d.answer(vbOK, "Information Saved!");
            d.press(vbKeyF2);
        });
    }
};

TEST_F(PurCredForm, TenUnitsLowerStockAndBalanceInBothWidthsAndAnEmptySaveGivesThemBack) {
    for (int width : {24, 32}) {
        SCOPED_TRACE(width);
        Table("purcred", {}, width);
        Table("summary");
        const std::string before = Figures();
        Play([&](vezo::PurCred& f) {
            EXPECT_EQ(f.DocketLayout(), width == 32);
            EXPECT_EQ(f.Text1[4].Visible(), width == 32);
            EXPECT_EQ(f.Label1[8].Visible(), width == 32);
            Open(f, "10-09-2024");
            if (width == 32) d.type(f.Text1[4], "123");
            Item(f, "1", "10");
            EXPECT_EQ(f.List1.List(0), "0001 " + shared::PadRight("MILK 1L", 25) +
                                           "    10   1.0000    11.00     1.00");
            EXPECT_EQ(f.Label12.Caption(), "Total     $   12.00");
            d.answer(vbOK, "Information Saved!");
            d.press(vbKeyF2);
            EXPECT_EQ(f.Text1[0].Text(), "10-09-2024");
            EXPECT_EQ(f.Label10.Caption(), "Amount");
        });
        const std::string rec = " 0001202409100001   10 1";
        EXPECT_EQ(FileOrder("purcred"),
                  std::vector<std::string>{width == 32 ? rec + "     123" : rec});
        const std::string ledger =
            "2160      -11.00;3110      -12.00;3120        1.00;"
            "4910      -11.00;5020      -11.00;";
        EXPECT_EQ(Figures(), "bal     88.00;0001:   110;0002:    10;" + ledger +
                                 "20240910 1|               12.00;");
        EXPECT_NE(Audit().find("0001* Purchase Cred20240910    0.00   12.00\r\n"),
                  std::string::npos);

        Play([&](vezo::PurCred& f) {
            Open(f, "10-09-2024");
            ASSERT_EQ(f.List1.ListCount(), 1);
            EXPECT_EQ(f.Label7.Caption(), "Item  2  of  2");
            d.select(f.List1, 0);
            EXPECT_EQ(f.Text1[3].Text(), "10");
            d.click(f.Command2);
            d.answer(vbOK, "Information Saved!");
            d.click(f.Command1);
        });
        EXPECT_EQ(FileOrder("purcred")[0].substr(0, 13), " 000000000000");
        EXPECT_EQ(Figures().substr(0, 40), before.substr(0, 40));
        EXPECT_NE(Audit().find("0001* Purchase Cred20240910   12.00    0.00\r\n"),
                  std::string::npos);
    }
}

// A quantity of five digits, as the credit record holds it, is taken whole (never as the
// largest small number, 32767).
TEST_F(PurCredForm, AQuantityOfFiveDigitsIsTakenWhole) {
    Play([&](vezo::PurCred& f) {
        Open(f, "10-09-2024");
        Item(f, "1", "40000");
        ASSERT_EQ(f.List1.ListCount(), 1);
        EXPECT_EQ(f.List1.List(0).substr(30, 6), " 40000");
        d.answer(vbOK, "Information Saved!");
        d.press(vbKeyF2);
    });
    EXPECT_EQ(FileOrder("purcred")[0].substr(17, 5), "40000");
}

TEST_F(PurCredForm, TheCheckSpeaksInTheLabelAndTheSaveRefusesInOrder) {
    Play([&](vezo::PurCred& f) {
        EXPECT_EQ(f.Caption(), "Purchase Credits       <F4> Product Search");
        Open(f, "10-09-2024");
        Item(f, "1", "10");
        Item(f, "2", "3");
        d.type(f.Text1[2], "1");
        d.press(vbKeyReturn);
        EXPECT_EQ(f.Label8.Caption(), "Product has been entered!");
        d.type(f.Text1[3], "5");
        d.answer(vbOK, "Product has been entered!");
        d.press(vbKeyReturn);
        EXPECT_EQ(f.List1.ListCount(), 2);
        d.type(f.Text1[2], "1");
        d.answer(vbOK, "Product has been entered!");
        d.answer(vbOK, "Product Not Found!");
        d.click(f.Command1);
        d.type(f.Text1[2], "9");
        d.press(vbKeyReturn);
        EXPECT_EQ(f.Label8.Caption(), "Product Not Found!");
        f.Text1[2].setText("");

        // Clicking a product of the list checks it and moves to the quantity.
        d.select(f.List2, 1);
        EXPECT_EQ(f.Text1[2].Text(), "0002");
        EXPECT_EQ(f.Label8.Caption(), "Product has been entered!");
        EXPECT_TRUE(f.Text1[3].hasFocus());
        f.Text1[2].setText("");

        f.Text1[1].setText("0");
        d.answer(vbOK, "Enter a Truck No.");
        d.click(f.Command1);
        f.Text1[1].setText(" 1");
        f.Text1[0].setText("13-09-2024");
        d.answer(vbOK, "No Future Date!");
        d.click(f.Command1);
        s().UserLevel = 5;
        f.Text1[0].setText("");
        d.answer(vbOK, "You have No Access to this function!");
        d.click(f.Command1);
        // Esc closes at once, lines or not.
        d.press(vbKeyEscape);
        EXPECT_FALSE(f.Loaded());
    });
    EXPECT_TRUE(FileOrder("purcred").empty());
}

TEST_F(PurCredForm, ByDocketOnlyTheDocketEnteredIsLoadedAndReplaced) {
    s().cfg.Config2.SetPurchByDocket("1");
    const std::string other = " 0001202409100002    4 1      55";
    Table("purcred", {other});
    Play([&](vezo::PurCred& f) {
        d.type(f.Text1[0], "10-09-2024");
        d.press(vbKeyReturn);
        d.press(vbKeyReturn);
        d.press(vbKeyReturn);
        EXPECT_TRUE(f.Text1[4].hasFocus());
        d.type(f.Text1[4], "55");
        d.press(vbKeyReturn);
        ASSERT_EQ(f.List1.ListCount(), 1);
        EXPECT_EQ(f.List1.List(0).substr(0, 4), "0002");
        f.Text1[4].setText("77");
        d.focus(f.Text1[4]);
        d.press(vbKeyReturn);
        EXPECT_EQ(f.List1.ListCount(), 0);
        Item(f, "1", "10");
        d.answer(vbOK, "Information Saved!");
        d.click(f.Command1);
    });
    EXPECT_EQ(FileOrder("purcred"),
              (std::vector<std::string>{other, " 0001202409100001   10 1      77"}));
}

TEST_F(PurCredForm, EveryControlLiesInsideTheForm) {
    vezo::PurCred f(s());
    for (const forms::Control* c : f.Controls()) {
        EXPECT_LE(c->Left() + c->Width(), f.ScaleWidth()) << c->fullName();
        EXPECT_LE(c->Top() + c->Height(), f.ScaleHeight()) << c->fullName();
    }
}

// Two PCs: this PC shows the credit of 10 September, the other PC adds a line to it and saves,
// then this PC saves its list: nothing is taken back or written, the user is told, the list
// shows what is stored and every figure stands as the other PC left it.
TEST_F(PurCredForm, ACreditChangedOnAnotherPcMeanwhileIsNotTakenBackAgain) {
    Play([&](vezo::PurCred& f) {
        Open(f, "10-09-2024");
        Item(f, "1", "10");
        d.answer(vbOK, "Information Saved!");
        d.press(vbKeyF2);
    });
    std::string afterOther;
    std::vector<std::string> recordsAfterOther;
    Play([&](vezo::PurCred& f) {
        Open(f, "10-09-2024");
        ASSERT_EQ(f.List1.ListCount(), 1);
        fixture::SecondPc pc2(s(), vezo::RegisterSuppliersForms);
        std::string levy = "levyval";
        shared::OpenFixedFile(pc2.s.core, levy, 7, 20);
        pc2.Run<vezo::PurCred>("PurCred", [&](vezo::PurCred& g) {
            pc2.d.type(g.Text1[0], "10-09-2024");
            pc2.d.press(vbKeyReturn);
            pc2.d.type(g.Text1[1], "1");
            pc2.d.press(vbKeyReturn);
            pc2.d.select(g.Combo1, 0);
            pc2.d.press(vbKeyReturn);
            pc2.d.type(g.Text1[2], "2");
            pc2.d.press(vbKeyReturn);
            pc2.d.type(g.Text1[3], "3");
            pc2.d.press(vbKeyReturn);
            pc2.d.answer(vbOK, "Information Saved!");
            pc2.d.press(vbKeyF2);
            pc2.d.click(g.Command3);
        });
        afterOther = Figures();
        recordsAfterOther = FileOrder("purcred");
        d.answer(vbOK, shared::ChangedMeanwhileText(
                           "the purchase credits of supplier 0001 on 10-09-2024, truck 1"));
        d.press(vbKeyF2);
        EXPECT_EQ(f.List1.ListCount(), 2);
    });
    EXPECT_EQ(Figures(), afterOther);
    EXPECT_EQ(FileOrder("purcred"), recordsAfterOther);
    EXPECT_EQ(recordsAfterOther.size(), 2u);
}

// The question of a list loaded for the 9th saved over the 10th's credit of 10 milk.
const char* const kReplaceTenth =
    "Stored now for supplier 0001 on 10-09-2024, truck 1: 0001 MILK 1L 10.  This list was "
    "loaded for supplier 0001 on 09-09-2024, truck 1.  Replace what is stored with this list?";

// A list loaded for the 9th and saved, its date typed over, on the 10th goes over the credit on
// file there only when the user says so, No (Enter) saving nothing; the figures then end as when
// the clerk loads the 10th and types the list there.
TEST_F(PurCredForm, AListLoadedForAnotherDateAsksBeforeReplacingTheCreditThere) {
    const std::string question = kReplaceTenth;
    const auto start = fixture::WriteFaults::Snapshot(dir_);
    for (const int answer : {0, forms::vbNo, forms::vbYes}) {
        SCOPED_TRACE(answer);
        fixture::WriteFaults::Restore(dir_, start);
        SaveCredit("09-09-2024", "2", "3");
        SaveCredit("10-09-2024", "1", "10");
        const auto before = fixture::WriteFaults::Snapshot(dir_);
        // The control: the 10th loaded and the list typed there.
        Play([&](vezo::PurCred& f) {
            Open(f, "10-09-2024");
            d.select(f.List1, 0);
            d.click(f.Command2);
            Item(f, "2", "3");
            d.answer(vbOK, "Information Saved!");
            d.press(vbKeyF2);
        });
        const std::string control = Figures();
        const auto controlLines = Records("purcred", "CODE");
        fixture::WriteFaults::Restore(dir_, before);

        Play([&](vezo::PurCred& f) {
            Open(f, "09-09-2024");
            ASSERT_EQ(f.List1.ListCount(), 1);
            d.type(f.Text1[0], "10-09-2024");
            if (answer == 0)
                d.answerEnter(question);
            else
                d.answer(answer, question);
            if (answer == forms::vbYes) d.answer(vbOK, "Information Saved!");
            d.click(f.Command1);
            EXPECT_EQ(rt_.pendingAnswers(), 0u);
        });
        if (answer == forms::vbYes) {
            EXPECT_EQ(Figures(), control);
            EXPECT_EQ(Records("purcred", "CODE"), controlLines);
        } else {
            EXPECT_EQ(fixture::WriteFaults::Changed(before, fixture::WriteFaults::Snapshot(dir_)),
                      "");
        }
    }
}

// Lines typed for the 9th and the supplier left after the date was changed: the 10th's credit
// is loaded over them only when the user says so. No (Enter) keeps the list, whose save asks as
// a save straight from the date goes, the tables as that leaves them; Yes loads the 10th.
TEST_F(PurCredForm, LinesTypedAreNotDroppedUnsaidByLeavingTheSupplierForAnotherDate) {
    const std::string drop = shared::DropTypedText("supplier 0001 on 09-09-2024, truck 1",
                                                   "supplier 0001 on 10-09-2024, truck 1");
    const std::string replace = kReplaceTenth;
    const auto start = fixture::WriteFaults::Snapshot(dir_);
    for (const int answer : {0, forms::vbNo, forms::vbYes}) {
        SCOPED_TRACE(answer);
        fixture::WriteFaults::Restore(dir_, start);
        SaveCredit("10-09-2024", "1", "10");
        const auto before = fixture::WriteFaults::Snapshot(dir_);
        // The control: the list typed and saved straight from the date, Yes to the question.
        Play([&](vezo::PurCred& f) {
            Open(f, "09-09-2024");
            Item(f, "2", "3");
            d.type(f.Text1[0], "10-09-2024");
            d.answer(forms::vbYes, replace);
            d.answer(vbOK, "Information Saved!");
            d.click(f.Command1);
        });
        const std::string control = Figures();
        const auto controlLines = Records("purcred", "CODE");
        fixture::WriteFaults::Restore(dir_, before);

        Play([&](vezo::PurCred& f) {
            Open(f, "09-09-2024");
            Item(f, "2", "3");
            d.type(f.Text1[0], "10-09-2024");
            d.press(vbKeyReturn);  // to the truck box, then the supplier
            d.press(vbKeyReturn);
            if (answer == 0)
                d.answerEnter(drop);
            else
                d.answer(answer, drop);
            d.press(vbKeyReturn);
            ASSERT_EQ(f.List1.ListCount(), 1);
            EXPECT_EQ(f.List1.List(0).substr(0, 4), answer == forms::vbYes ? "0001" : "0002");
            if (answer != forms::vbYes) d.answer(forms::vbYes, replace);
            d.answer(vbOK, "Information Saved!");
            d.click(f.Command1);
            EXPECT_EQ(rt_.pendingAnswers(), 0u);
        });
        if (answer == forms::vbYes) {
            EXPECT_EQ(fixture::WriteFaults::Changed(before, fixture::WriteFaults::Snapshot(dir_)),
                      "");
        } else {
            EXPECT_EQ(Figures(), control);
            EXPECT_EQ(Records("purcred", "CODE"), controlLines);
        }
    }
}

}  // namespace
