// The purchase form over a small data folder: item lines in crates and units, the purchase on
// file, the keys, and the save as a full replacement with every figure it moves (stock, the
// truck's loaded day, balance, ledger, summary, audit), its refusals and the price mend.
#include <gtest/gtest.h>

#include <memory>

#include "platform/forms/testing/Questions.h"
#include "shared/postings/UpdateLock.h"
#include "shared/records/LoadStamp.h"
#include "shared/records/tests/WriteFaults.h"
#include "vezo/core/tests/SecondPc.h"
#include "vezo/suppliers/Purchase.h"
#include "vezo/suppliers/tests/PurchasingFixture.h"

namespace {

using forms::vbKeyEscape;
using forms::vbKeyF2;
using forms::vbKeyF4;
using forms::vbKeyReturn;
using forms::vbNo;
using forms::vbOK;
using forms::vbYes;
using shared::FieldAt;
using shared::PadRight;

// The list line of a product as the form shows it.
std::string ItemLine(const std::string& code, const std::string& desc, const std::string& crates,
                     const std::string& units, const std::string& price, const std::string& amount,
                     const std::string& tax, const std::string& qty) {
    return code + " " + PadRight(desc, 20) + shared::PadLeft(crates, 4) +
           shared::PadLeft(units, 5) + shared::PadLeft(price, 9) + " " +
           shared::PadLeft(amount, 8) + " " + shared::PadLeft(tax, 8) + shared::PadLeft(qty, 6);
}
const std::string kMilk12 = ItemLine("0001", "MILK 1L", "1", "0", "1.0000", "13.20", "1.20", "12");
const std::string kBread7 = ItemLine("0002", "WHITE LOAF", "0", "7", "0.5000", "3.50", "0.00", "7");

class PurchaseForm : public fixture::Purchasing {
  protected:
    void Play(std::function<void(vezo::Purchase&)> play) {
        d.onModal<vezo::Purchase>("Purchase", [&](vezo::Purchase& f) {
            play(f);
            if (f.Loaded()) {
                if (f.List1.ListCount() > 0) d.answer(vbYes, "Forget Changes?");
                d.click(f.Command3);
            }
        });
        ASSERT_TRUE(s().OpenForm("Purchase"));
    }
    // Date, truck and supplier entered by Enter; leaving the supplier loads the purchase.
    void Open(vezo::Purchase& f, const std::string& date, const std::string& truck = "1",
              int supplier = 0) {
        d.type(f.Text1[0], date);
        d.press(vbKeyReturn);
        d.type(f.Text1[1], truck);
        d.press(vbKeyReturn);
        d.select(f.Combo1, supplier);
        d.press(vbKeyReturn);
    }
    void Item(vezo::Purchase& f, const std::string& prod, const std::string& crates,
              const std::string& units) {
        d.type(f.Text1[2], prod);
        d.press(vbKeyReturn);
        d.type(f.Text1[3], crates);
        d.press(vbKeyReturn);
        d.type(f.Text1[4], units);
        d.press(vbKeyReturn);
    }
    // 12 milk for truck 1 on the 10th.
    void SaveMilkOnTheTenth() {
        Play([&](vezo::Purchase& f) {
            Open(f, "10-09-2024");
            Item(f, "1", "1", "0");
            d.answer(vbOK, "Information Saved!");
            d.click(f.Command1);
        });
    }
    // 12 milk and 7 bread for truck 1, saved by F2 with the bread still in the item boxes.
    void SaveMilkAndBread(const std::string& date) {
        Play([&](vezo::Purchase& f) {
            Open(f, date);
            Item(f, "1", "1", "0");
            d.type(f.Text1[2], "2");
            d.press(vbKeyReturn);
            d.type(f.Text1[4], "7");
            d.answer(vbOK, "Information Saved!");
            d.press(vbKeyF2);
            EXPECT_EQ(f.List1.ListCount(), 0);
            EXPECT_EQ(f.Text1[1].Text(), " 1");
            EXPECT_EQ(f.Label7.Caption(), "Purchase");
        });
    }
};

TEST_F(PurchaseForm, SavesTheLinesWithEveryFigureTheyMove) {
    SaveMilkAndBread("10-09-2024");
    EXPECT_EQ(FileOrder("purchase"),
              (std::vector<std::string>{" 0001202409100001   12       0 1",
                                        " 0001202409100002    7       0 1"}));
    const std::string ledger =
        "2160       16.70;3110       17.90;3120       -1.20;"
        "4910       16.70;5020       16.70;";
    EXPECT_EQ(Figures(), "bal    117.90;0001:   132;0002:    17;" + ledger +
                             "20240910 1|     17.90          ;");
    EXPECT_NE(Audit().find("SM08:000001* Purchase     20240910    0.00   17.90\r\n"),
              std::string::npos)
        << Audit();
}

TEST_F(PurchaseForm, TheTruckCountGoesToTheDayAfterOrTheNextWeekOrNowhere) {
    struct Case {
        const char* date;
        const char* sameDay;
        int col;  // of the milk's count on truck 1; 0 none
    };
    const Case cases[] = {
        {"10-09-2024", " ", 28},   // Tuesday, day 5: Loaded(6)
        {"10-09-2024", "1", 24},   // the same day: Loaded(5)
        {"12-09-2024", " ", 176},  // the week's last day: NextLoaded
        {"05-09-2024", " ", 8},    // last week's last day: Loaded(1)
        {"04-09-2024", " ", 116},  // last week's Wednesday: PrevLoaded(7)
        {"29-08-2024", " ", 0},    // two weeks back
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.date + std::string(c.sameDay));
        Table("truck");
        Table("purchase");
        s().cfg.Config2.SetPurchSameDay(c.sameDay);
        SaveMilkAndBread(c.date);
        const auto trucks = Records("truck", "TRUCK");
        if (c.col == 0) {
            EXPECT_TRUE(trucks.empty());
            continue;
        }
        ASSERT_EQ(trucks.size(), 2u);
        std::string want(shared::schema::truck::kWidth, ' ');
        shared::PutField(want, 2, 6, " 10001");
        shared::PutField(want, c.col, 4, "  12");
        EXPECT_EQ(trucks[0], want);
    }
    s().cfg.Config1.SetPurchToTruck("0");
    Table("truck");
    SaveMilkAndBread("10-09-2024");
    EXPECT_TRUE(Records("truck", "TRUCK").empty());
}

TEST_F(PurchaseForm, ResavingChangesNothingAndAnEmptyListTakesTheWholePurchaseBack) {
    const std::string before = Figures();
    SaveMilkAndBread("10-09-2024");
    const std::string saved = Figures();
    const auto trucks = Records("truck", "TRUCK");
    Play([&](vezo::Purchase& f) {
        Open(f, "10-09-2024");
        ASSERT_EQ(f.List1.ListCount(), 2);
        EXPECT_EQ(f.List1.List(0), kMilk12);
        EXPECT_EQ(f.List1.List(1), kBread7);
        EXPECT_EQ(f.Frame1.Caption(), "Item  3  of  3");
        EXPECT_EQ(f.Label9.Caption(), "Total     $   17.90");
        d.answer(vbOK, "Information Saved!");
        d.click(f.Command1);
    });
    EXPECT_EQ(Figures(), saved);
    EXPECT_EQ(Records("truck", "TRUCK"), trucks);
    EXPECT_EQ(FileOrder("purchase").size(), 2u);

    Play([&](vezo::Purchase& f) {
        Open(f, "10-09-2024");
        d.click(f.Command2[1]);
        EXPECT_EQ(f.List1.ListCount(), 0);
        EXPECT_EQ(f.Frame1.Caption(), "Item  1  of  1");
        d.answer(vbOK, "Information Saved!");
        d.click(f.Command1);
    });
    EXPECT_EQ(FileOrder("purchase"),
              (std::vector<std::string>{" 0000000000000001   12       0 1",
                                        " 0000000000000002    7       0 1"}));
    EXPECT_EQ(Figures().substr(0, 40), before.substr(0, 40));  // balance and stock
    EXPECT_NE(Audit().find("0001* Purchase     20240910   17.90    0.00\r\n"), std::string::npos);
    for (const auto& r : Records("truck", "TRUCK")) EXPECT_EQ(FieldAt(r, 28, 4), "   0");
}

TEST_F(PurchaseForm, APriceChangedBeforeTheSaveIsWhatItPostsAndWhatTheReversalTakesBack) {
    Play([&](vezo::Purchase& f) {
        Open(f, "10-09-2024");
        Item(f, "1", "1", "0");
        EXPECT_EQ(f.List1.List(0), kMilk12);
        // Another PC adds a price for the day before this save.
        AddPrice(Price("0001", "20240910", "10.00", "  2.0000"));
        d.answer(vbOK, "Information Saved!");
        d.click(f.Command1);
    });
    EXPECT_EQ(Figures().substr(0, 14), "bal    127.60;");  // 24.00 + 1.20 levy + 2.40 tax
    Play([&](vezo::Purchase& f) {
        Open(f, "10-09-2024");
        d.click(f.Command2[1]);
        d.answer(vbOK, "Information Saved!");
        d.click(f.Command1);
    });
    EXPECT_EQ(Figures().substr(0, 14), "bal    100.00;");
}

TEST_F(PurchaseForm, WithPurchasesByDocketAnotherDocketStaysAsItWas) {
    s().cfg.Config2.SetPurchByDocket("1");
    const std::string other = " 0001202409100001   24      55 1";
    Table("purchase", {other});
    Play([&](vezo::Purchase& f) {
        d.type(f.Text1[0], "10-09-2024");
        d.press(vbKeyReturn);
        d.press(vbKeyReturn);  // the truck stays " 1"
        d.press(vbKeyReturn);  // the supplier leads to the docket box
        EXPECT_TRUE(f.Text1[5].hasFocus());
        d.type(f.Text1[5], "77");
        d.press(vbKeyReturn);
        EXPECT_EQ(f.List1.ListCount(), 0);
        Item(f, "2", "", "7");
        d.answer(vbOK, "Information Saved!");
        d.click(f.Command1);

        d.type(f.Text1[0], "10-09-2024");
        d.press(vbKeyReturn);
        d.press(vbKeyReturn);
        d.press(vbKeyReturn);
        d.type(f.Text1[5], "55");
        d.press(vbKeyReturn);
        ASSERT_EQ(f.List1.ListCount(), 1);
        EXPECT_EQ(f.List1.List(0).substr(0, 4), "0001");
    });
    EXPECT_EQ(FileOrder("purchase"),
              (std::vector<std::string>{other, " 0001202409100002    7      77 1"}));
}

TEST_F(PurchaseForm, TheSaveRefusesInOrderAndLevelFiveAlwaysHearsOfItsAccess) {
    struct Case {
        int level;
        const char* date;
        const char* truck;
        const char* message;
    };
    const Case cases[] = {
        {4, "", "1", "You must specify a Valid Date!"},
        {4, "31-07-2024", "1", "Period has been closed!"},
        {4, "13-09-2024", "1", "Not Future Date!"},
        {4, "10-09-2024", "0", "Must Specify a Truck/Round!"},
        {5, "", "0", "You have No Access to this function!"},
        {6, "10-09-2024", "1", "You have No Access to this function!"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.message);
        s().UserLevel = c.level;
        Play([&](vezo::Purchase& f) {
            Open(f, "10-09-2024", c.truck);
            Item(f, "1", "1", "0");
            f.Text1[0].setText(c.date);
            d.answer(vbOK, c.message);
            d.click(f.Command1);
            EXPECT_EQ(f.List1.ListCount(), 1);
        });
    }
    EXPECT_TRUE(FileOrder("purchase").empty());
    EXPECT_FALSE(Exists("20240913.aud"));
}

TEST_F(PurchaseForm, ItemsAreStoredInCratesAndUnitsOnceEach) {
    Play([&](vezo::Purchase& f) {
        Open(f, "10-09-2024");
        EXPECT_EQ(f.Frame1.Caption(), "Item  1  of  1");
        EXPECT_EQ(f.Label9.Caption(), "Total     $    0.00");
        Item(f, "1", "2", "30");
        EXPECT_EQ(f.List1.List(0),
                  ItemLine("0001", "MILK 1L", "4", "6", "1.0000", "59.40", "5.40", "54"));
        // No units per crate: the crates typed count nothing.
        Item(f, "2", "3", "7");
        EXPECT_EQ(f.List1.List(1), kBread7);
        EXPECT_EQ(f.Frame1.Caption(), "Item  3  of  3");

        // The same product again as a new item: refused at the check and at the store.
        d.type(f.Text1[2], "1");
        d.answer(vbOK, "Product has been entered!");
        d.press(vbKeyReturn);
        d.type(f.Text1[3], "1");
        d.press(vbKeyReturn);
        d.answer(vbOK, "Product exists!");
        d.type(f.Text1[4], "0");
        d.press(vbKeyReturn);
        EXPECT_EQ(f.List1.ListCount(), 2);
        // ... and the save, after the box's own check, stops without a further message.
        d.type(f.Text1[2], "1");
        d.answer(vbOK, "Product has been entered!");
        d.answer(vbOK, "Product has been entered!");
        d.answer(vbOK, "Product exists!");
        d.click(f.Command1);
        EXPECT_EQ(f.List1.ListCount(), 2);

        // Editing line 1 stores it and moves on to line 2.
        d.select(f.List1, 0);
        EXPECT_EQ(f.Text1[2].Text(), "0001");
        EXPECT_EQ(f.Text1[3].Text(), "4");
        EXPECT_EQ(f.Text1[4].Text(), "6");
        EXPECT_EQ(f.Frame1.Caption(), "Item  1  of  3");
        d.type(f.Text1[3], "1");
        d.press(vbKeyReturn);
        d.type(f.Text1[4], "0");
        d.press(vbKeyReturn);
        EXPECT_EQ(f.List1.List(0), kMilk12);
        EXPECT_EQ(f.Text1[2].Text(), "0002");
        EXPECT_EQ(f.Frame1.Caption(), "Item  2  of  3");

        // Deleting a line other than the one edited keeps the boxes and updates the totals.
        d.select(f.List1, 0);
        d.select(f.List1, 1);
        f.List1.setListIndex(0);
        d.click(f.Command2[0]);
        EXPECT_EQ(f.List1.ListCount(), 1);
        EXPECT_EQ(f.Text1[2].Text(), "0002");
        EXPECT_EQ(f.Label9.Caption(), "Total     $    3.50");
        d.answer(vbOK, "Product Not Found!");
        d.type(f.Text1[2], "9");
        d.press(vbKeyReturn);
    });
}

// A total of crates and units the purchase record cannot hold (five digits) is refused at the
// quantity boxes, by Enter and by the save, which then writes nothing; 99999 units is held.
TEST_F(PurchaseForm, ATotalThePurchaseCannotHoldIsRefusedAtItsBoxes) {
    const std::string refused = "The total of a line cannot be more than 99999!";
    const std::string before = Get("purchase.dbf") + Get("product.dbf");
    Play([&](vezo::Purchase& f) {
        Open(f, "10-09-2024");
        // 999 crates of 12 and 99999 units.
        d.answer(vbOK, refused);
        Item(f, "1", "999", "99999");
        EXPECT_EQ(f.List1.ListCount(), 0);
        EXPECT_EQ(f.ActiveControl(), &f.Text1[3]);
        d.answer(vbOK, refused);
        d.press(vbKeyF2);
        EXPECT_EQ(d.runtime().pendingAnswers(), 0u);
        EXPECT_EQ(Get("purchase.dbf") + Get("product.dbf"), before);
        // 8333 crates cannot be typed: 833 crates and 90003 units are 99999.
        f.Text1[3].setText("");
        f.Text1[4].setText("");
        Item(f, "1", "833", "90003");
        ASSERT_EQ(f.List1.ListCount(), 1);
        EXPECT_EQ(shared::Trim(f.List1.List(0).substr(f.List1.List(0).size() - 6)), "99999");
        d.answer(vbOK, "Information Saved!");
        d.press(vbKeyF2);
    });
    const auto stored = Records("purchase", "CODE");
    ASSERT_EQ(stored.size(), 1u);
    EXPECT_EQ(FieldAt(stored[0], 18, 5), "99999");
}

TEST_F(PurchaseForm, F4PicksAProductAndEscAsksOnlyWithLines) {
    std::string pick = "0002";
    s().Forms["ProdSrch"] = [&](vezo::State& st) { st.PickedProd = pick; };
    d.onModal<vezo::Purchase>("Purchase", [&](vezo::Purchase& f) {
        EXPECT_EQ(f.Caption(), "Purchases        <F4> Product Search");
        EXPECT_TRUE(f.Option1[1].Value());  // the fortnight's second week
        Open(f, "10-09-2024");
        d.press(vbKeyF4);
        EXPECT_EQ(f.Text1[2].Text(), "0002");
        EXPECT_EQ(f.Combo2.Text().substr(0, 4), "0002");
        EXPECT_TRUE(f.Text1[3].hasFocus());
        pick.clear();
        d.focus(f.Text1[2]);
        d.press(vbKeyF4);
        EXPECT_EQ(f.Text1[2].Text(), "0002");
        d.type(f.Text1[4], "7");
        d.press(vbKeyReturn);
        // Enter at the question answers No: the lines stay.
        d.answerEnter("Forget Changes?");
        d.press(vbKeyEscape);
        EXPECT_TRUE(f.Visible());
        EXPECT_EQ(forms::testing::QuestionsNotNoByDefault(d, {"Forget Changes?"}),
                  std::vector<std::string>{});
        d.answer(vbYes, "Forget Changes?");
        d.press(vbKeyEscape);
        EXPECT_FALSE(f.Loaded());
    });
    ASSERT_TRUE(s().OpenForm("Purchase"));
    d.onModal<vezo::Purchase>("Purchase", [&](vezo::Purchase& f) {
        d.press(vbKeyEscape);
        EXPECT_FALSE(f.Loaded());
    });
    ASSERT_TRUE(s().OpenForm("Purchase"));
}

TEST_F(PurchaseForm, RetainOnDateChangeSavesTheLinesUnderTheNewDate) {
    SaveMilkAndBread("09-09-2024");
    Play([&](vezo::Purchase& f) {
        Open(f, "09-09-2024");
        ASSERT_EQ(f.List1.ListCount(), 2);
        d.check(f.Check1[0]);
        d.type(f.Text1[0], "10-09-2024");
        d.focus(f.Text1[2]);
        EXPECT_TRUE(f.Text1[2].hasFocus());
        EXPECT_EQ(f.List1.ListCount(), 2);
        d.answer(vbOK, "Information Saved!");
        d.click(f.Command1);
    });
    EXPECT_EQ(FileOrder("purchase").size(), 4u);
    EXPECT_EQ(Records("purchase", "CODE")[0].substr(1, 13), "0001202409090");
    EXPECT_EQ(Records("purchase", "CODE")[2].substr(1, 13), "0001202409100");
}

TEST_F(PurchaseForm, F2InTheSupplierListLoadsAnotherSuppliersPurchaseInsteadOfSaving) {
    SaveMilkAndBread("10-09-2024");
    Play([&](vezo::Purchase& f) {
        Open(f, "10-09-2024");
        ASSERT_EQ(f.List1.ListCount(), 2);
        d.focus(f.Combo1);
        d.select(f.Combo1, 1);
        d.press(vbKeyF2);  // the bakery's purchase of the day: none, and nothing saved
        EXPECT_EQ(f.List1.ListCount(), 0);
        EXPECT_EQ(f.Frame1.Caption(), "Item  1  of  1");
    });
    EXPECT_EQ(FileOrder("purchase").size(), 2u);
    EXPECT_EQ(Records("purchase", "CODE")[0].substr(1, 4), "0001");
}

TEST_F(PurchaseForm, AFailedWriteStopsTheSaveAndIsTold) {
    const std::string before = Figures();
    auto other = xb::code4initVB();
    xb::code4accessMode(other.get(), 1);
    xb::Table* held = xb::d4open(other.get(), dir() + "purchase");
    ASSERT_NE(held, nullptr);
    Play([&](vezo::Purchase& f) {
        Open(f, "10-09-2024");
        Item(f, "1", "1", "0");
        d.answer(vbOK);
        d.click(f.Command1);
        ASSERT_FALSE(d.messages().empty());
        EXPECT_EQ(d.messages().back().prompt.rfind("Could not write purchase (", 0), 0u)
            << d.messages().back().prompt;
        EXPECT_EQ(f.List1.ListCount(), 1);  // the lines stay to be saved again
    });
    xb::d4close(held);
    EXPECT_TRUE(FileOrder("purchase").empty());
    EXPECT_EQ(Figures().substr(0, 40), before.substr(0, 40));  // balance and stock
}

TEST_F(PurchaseForm, EveryControlLiesInsideTheForm) {
    vezo::Purchase f(s());
    for (const forms::Control* c : f.Controls()) {
        EXPECT_LE(c->Left() + c->Width(), f.ScaleWidth()) << c->fullName();
        EXPECT_LE(c->Top() + c->Height(), f.ScaleHeight()) << c->fullName();
    }
}

// Two PCs: this PC shows the purchase of 10 September, the other PC takes it all back and
// saves, then this PC saves its list: nothing is taken back or written again, the user is told,
// the list shows what is stored, and every figure stands as the other PC left it.
TEST_F(PurchaseForm, APurchaseChangedOnAnotherPcMeanwhileIsNotTakenBackAgain) {
    SaveMilkAndBread("10-09-2024");
    std::string afterOther;
    std::vector<std::string> recordsAfterOther;
    Play([&](vezo::Purchase& f) {
        Open(f, "10-09-2024");
        ASSERT_EQ(f.List1.ListCount(), 2);
        fixture::SecondPc pc2(s(), vezo::RegisterSuppliersForms);
        std::string levy = "levyval";
        shared::OpenFixedFile(pc2.s.core, levy, 7, 20);
        pc2.Run<vezo::Purchase>("Purchase", [&](vezo::Purchase& g) {
            pc2.d.type(g.Text1[0], "10-09-2024");
            pc2.d.press(vbKeyReturn);
            pc2.d.type(g.Text1[1], "1");
            pc2.d.press(vbKeyReturn);
            pc2.d.select(g.Combo1, 0);
            pc2.d.press(vbKeyReturn);
            pc2.d.click(g.Command2[1]);
            pc2.d.answer(vbOK, "Information Saved!");
            pc2.d.click(g.Command1);
            pc2.d.click(g.Command3);
        });
        afterOther = Figures();
        recordsAfterOther = FileOrder("purchase");
        d.answer(vbOK, shared::ChangedMeanwhileText(
                           "the purchases of supplier 0001 on 10-09-2024, truck 1"));
        d.click(f.Command1);
        EXPECT_EQ(f.List1.ListCount(), 0);
    });
    EXPECT_EQ(Figures(), afterOther);
    EXPECT_EQ(FileOrder("purchase"), recordsAfterOther);
    EXPECT_EQ(recordsAfterOther, (std::vector<std::string>{" 0000000000000001   12       0 1",
                                                           " 0000000000000002    7       0 1"}));
}

// A list kept through a change of date ("Retain") goes over a purchase on file on the new date
// only when the user says so, No (Enter) saving nothing; the figures then end as when the clerk
// loads that day and types the list there. A purchase another PC saves on the new date after the
// question, while this save waits for the update lock, refuses the save.
TEST_F(PurchaseForm, AListKeptForAnotherDateAsksBeforeReplacingThePurchaseThere) {
    const std::string question =
        "Stored now for supplier 0001 on 10-09-2024, truck 1: 0001 MILK 1L 12.  This list was "
        "loaded for supplier 0001 on 09-09-2024, truck 1.  Replace what is stored with this list?";
    struct Case {
        const char* name;
        int answer;  // 0: Enter
        bool saved;
        bool otherAtLock = false;  // another PC saves 7 bread on the 10th while this save waits
    };
    const Case cases[] = {
        {"Enter", 0, false},
        {"No", vbNo, false},
        {"Yes", vbYes, true},
        {"another PC saves the 10th while this save waits", vbYes, false, true},
    };
    const auto start = fixture::WriteFaults::Snapshot(dir_);
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        fixture::WriteFaults::Restore(dir_, start);
        SaveMilkAndBread("09-09-2024");
        SaveMilkOnTheTenth();
        const auto before = fixture::WriteFaults::Snapshot(dir_);
        // The control: the 10th loaded and the list typed there.
        Play([&](vezo::Purchase& f) {
            Open(f, "10-09-2024");
            Item(f, "2", "0", "7");
            d.answer(vbOK, "Information Saved!");
            d.click(f.Command1);
        });
        const std::string control = Figures();
        const auto controlLines = Records("purchase", "CODE");
        fixture::WriteFaults::Restore(dir_, before);

        std::unique_ptr<shared::UpdateLock> other;
        Play([&](vezo::Purchase& f) {
            Open(f, "09-09-2024");
            ASSERT_EQ(f.List1.ListCount(), 2);
            d.check(f.Check1[0]);
            d.type(f.Text1[0], "10-09-2024");
            d.focus(f.Text1[2]);
            if (k.answer == 0)
                d.answerEnter(question);
            else
                d.answer(k.answer, question);
            if (k.otherAtLock) {
                other = std::make_unique<shared::UpdateLock>(dir());
                rt_.atDoEvents(1, [&] {
                    other.reset();
                    fixture::SecondPc pc2(s(), vezo::RegisterSuppliersForms);
                    std::string levy = "levyval";
                    shared::OpenFixedFile(pc2.s.core, levy, 7, 20);
                    pc2.Run<vezo::Purchase>("Purchase", [&](vezo::Purchase& g) {
                        pc2.d.type(g.Text1[0], "10-09-2024");
                        pc2.d.press(vbKeyReturn);
                        pc2.d.type(g.Text1[1], "1");
                        pc2.d.press(vbKeyReturn);
                        pc2.d.select(g.Combo1, 0);
                        pc2.d.press(vbKeyReturn);
                        pc2.d.type(g.Text1[2], "2");
                        pc2.d.press(vbKeyReturn);
                        pc2.d.type(g.Text1[3], "0");
                        pc2.d.press(vbKeyReturn);
                        pc2.d.type(g.Text1[4], "7");
                        pc2.d.press(vbKeyReturn);
                        pc2.d.answer(vbOK, "Information Saved!");
                        pc2.d.click(g.Command1);
                        pc2.d.click(g.Command3);
                    });
                });
                d.answer(vbOK, shared::ChangedMeanwhileText(
                                   "the purchases of supplier 0001 on 10-09-2024, truck 1"));
            }
            if (k.saved) d.answer(vbOK, "Information Saved!");
            d.click(f.Command1);
            EXPECT_EQ(rt_.pendingAnswers(), 0u);
        });
        if (k.saved || k.otherAtLock) {
            // Saved here, or by the other PC: as the 10th loaded and the bread typed there.
            EXPECT_EQ(Figures(), control);
            EXPECT_EQ(Records("purchase", "CODE"), controlLines);
        } else {
            EXPECT_EQ(fixture::WriteFaults::Changed(before, fixture::WriteFaults::Snapshot(dir_)),
                      "");
        }
    }
}

// Lines typed for one date and the supplier left after the date was changed without "Retain":
// the new date's purchase is loaded over them only when the user says so. No (Enter) keeps the
// list, and its save goes as the same list kept with "Retain" goes (asking before the purchase
// stored there is written over); Yes loads that date's purchase, saved as it stands.
TEST_F(PurchaseForm, LinesTypedAreNotDroppedUnsaidByLeavingTheSupplierForAnotherDate) {
    const std::string drop = shared::DropTypedText("supplier 0001 on 09-09-2024, truck 1",
                                                   "supplier 0001 on 10-09-2024, truck 1");
    const std::string replace =
        "Stored now for supplier 0001 on 10-09-2024, truck 1: 0001 MILK 1L 12.  This list was "
        "loaded for supplier 0001 on 09-09-2024, truck 1.  Replace what is stored with this list?";
    SaveMilkOnTheTenth();
    const auto start = fixture::WriteFaults::Snapshot(dir_);
    struct Case {
        const char* name;
        int dropAnswer;     // 0: Enter
        int replaceAnswer;  // asked when the list is kept
    };
    const Case cases[] = {
        {"Enter, then Yes", 0, vbYes}, {"No, then No", vbNo, vbNo}, {"Yes", vbYes, 0}};
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        const bool kept = k.dropAnswer != vbYes;
        // The control: the same list carried to the 10th with "Retain".
        fixture::WriteFaults::Restore(dir_, start);
        if (kept) {
            Play([&](vezo::Purchase& f) {
                Open(f, "09-09-2024");
                Item(f, "2", "0", "7");
                d.check(f.Check1[0]);
                d.type(f.Text1[0], "10-09-2024");
                d.focus(f.Text1[2]);
                d.answer(k.replaceAnswer, replace);
                if (k.replaceAnswer == vbYes) d.answer(vbOK, "Information Saved!");
                d.click(f.Command1);
            });
        }
        const std::string control = Figures();
        const auto controlLines = Records("purchase", "CODE");
        fixture::WriteFaults::Restore(dir_, start);

        Play([&](vezo::Purchase& f) {
            Open(f, "09-09-2024");
            Item(f, "2", "0", "7");
            d.type(f.Text1[0], "10-09-2024");
            d.press(vbKeyReturn);  // to the truck box, then the supplier
            ASSERT_TRUE(f.Text1[1].hasFocus());
            d.press(vbKeyReturn);
            if (k.dropAnswer == 0)
                d.answerEnter(drop);
            else
                d.answer(k.dropAnswer, drop);
            d.press(vbKeyReturn);
            ASSERT_EQ(f.List1.ListCount(), 1);
            EXPECT_EQ(f.List1.List(0).substr(0, 4), kept ? "0002" : "0001");
            if (kept) d.answer(k.replaceAnswer, replace);
            if (!kept || k.replaceAnswer == vbYes) d.answer(vbOK, "Information Saved!");
            d.click(f.Command1);
            EXPECT_EQ(rt_.pendingAnswers(), 0u);
        });
        EXPECT_EQ(Figures(), control);
        EXPECT_EQ(Records("purchase", "CODE"), controlLines);
    }
}

}  // namespace
