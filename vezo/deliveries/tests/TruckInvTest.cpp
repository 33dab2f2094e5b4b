// The truck inventory form on a fixture folder: loading, the week box, the list of a truck's
// day, editing a line, Save (free records first, only the collected week's day, only the counts
// changed, another week, truck or day chosen collected first) and Clear, their checks, the
// keys, and two PCs on one folder (a count saved there meanwhile kept with this PC's, or the
// save refused).
#include <gtest/gtest.h>

#include "TruckFixture.h"
#include "platform/forms/testing/Questions.h"
#include "shared/postings/StockPostings.h"
#include "shared/records/LoadStamp.h"
#include "vezo/core/State.h"
#include "vezo/core/tests/SecondPc.h"

namespace {

using namespace trucks;

class TruckInvForm : public trucks::Folder {
  protected:
    // Truck 1's Friday collected and 12 typed as full cream's first count, then "&Save Item".
    void CollectAndCount12(vezo::TruckInv& f) {
        Collect(f, "06-09-2024", "1", 1);
        d.select(f.List1, 0);
        d.type(f.Text3[0], "12");
        d.click(f.Command1);
    }
};

const std::string kFullCream = "FULL CREAM 2L";
// A save that kept counts another PC saved meanwhile (truck 1, this week's Friday).
const std::string kKept =
    "Another PC changed counts of truck 1, Fri 06-09-2024 while this screen was open: its "
    "changes were kept with yours, as now shown.";

TEST_F(TruckInvForm, LoadsAndListsTheTrucksDayByteExact) {
    Run([&](vezo::TruckInv& f) {
        EXPECT_EQ(f.Caption(), "Truck Inventory");
        ASSERT_EQ(f.Combo1.ListCount(), 7);
        EXPECT_EQ(f.Combo1.Text(), "Fri");
        EXPECT_EQ(f.Combo2.Text(), "No focus field");
        EXPECT_FALSE(f.Command12[0].Enabled());  // no HoldRet.dbf
        EXPECT_FALSE(f.Command12[1].Enabled());
        EXPECT_EQ(s().FormActive, 1);

        // A date is moved to the first day of its delivery week; the truck is right-justified.
        d.type(f.Text1, "10-09-2024");
        d.type(f.Text2, "1");
        EXPECT_EQ(f.Text1.Text(), "06-09-2024");
        d.focus(f.Combo1);
        EXPECT_EQ(f.Text2.Text(), " 1");

        d.click(f.Command5);
        ASSERT_EQ(f.List1.ListCount(), 3);  // "0" flags and discontinued left out
        EXPECT_EQ(f.List1.List(0), Line("0100", kFullCream, {"40", "30", "6", "1", "2"}, 5));
        EXPECT_EQ(f.List1.List(0).size(), 78u);
        EXPECT_EQ(f.List1.List(1),
                  "0200 " + shared::PadRight("LOW FAT 1L", 25) + std::string(48, ' '));
        EXPECT_EQ(f.List1.List(2).substr(0, 16), "0500 WHITE BREAD");
        // Last week's day 7: extras count toward Missing (11 + 3).
        d.type(f.Text1, "30-08-2024");
        d.select(f.Combo1, 6);
        d.click(f.Command5);
        EXPECT_EQ(f.List1.List(0), Line("0100", kFullCream, {"11", "", "", "", "3"}, 14));

        // Truck 0 and a week two weeks back: the week check's message replaces the other.
        d.type(f.Text1, "23-08-2024");
        f.Text2.setText("");
        d.answer(vbOK, kWeekMessage);
        d.click(f.Command5);
        d.type(f.Text1, "06-09-2024");
        d.answer(vbOK, "Must have truck number!");
        d.click(f.Command5);
        d.click(f.Command10);
        ASSERT_EQ(rt_.helpShown().size(), 1u);
        EXPECT_EQ(rt_.helpShown()[0].file, "\\vidi32\\product.hlp");
        EXPECT_EQ(rt_.helpShown()[0].command, 3);
        d.click(f.Command4);
    });
    EXPECT_EQ(s().FormActive, 0);
    for (auto* t : core().DbHandle) EXPECT_EQ(t, nullptr);
}

TEST_F(TruckInvForm, SaveItemEditsTheLineAndEnterFollowsTheFocusField) {
    Run([&](vezo::TruckInv& f) {
        Collect(f, "06-09-2024", "1", 1);
        d.select(f.List1, 0);
        EXPECT_EQ(f.Label3.Caption(), "0100 " + shared::PadRight(kFullCream, 25) + " u/c 9");
        const char* shown[] = {"40", "30", "6", "1", "2"};
        for (int i = 0; i < 5; ++i) EXPECT_EQ(f.Text3[i].Text(), shown[i]);

        // A "7" becomes 7 blanks and "7"; Missing from the boxes: 7 - 30 - 6 - 1 + 2.
        d.type(f.Text3[0], "7");
        d.click(f.Command1);
        EXPECT_EQ(f.List1.List(0), Line("0100", kFullCream, {"7", "30", "6", "1", "2"}, -28));
        EXPECT_EQ(f.List1.List(0).substr(30, 8), "       7");
        EXPECT_EQ(f.List1.ListIndex(), 1);  // the next line
        EXPECT_EQ(f.Text3[0].Text(), "");
        EXPECT_NE(s().DataChanged, 0);

        // "No focus field": Enter walks the boxes and from Extras to "&Save Item", saving nothing.
        d.type(f.Text3[3], "5");
        d.focus(f.Text3[3]);
        d.press(forms::vbKeyReturn);
        EXPECT_TRUE(f.Text3[4].hasFocus());
        d.press(forms::vbKeyReturn);
        EXPECT_TRUE(f.Command1.hasFocus());
        EXPECT_EQ(f.List1.List(1).substr(30, 48), std::string(48, ' '));

        // "Damaged" as the focus field: Enter there saves the line and comes back to the box.
        d.select(f.Combo2, "Damaged");
        EXPECT_EQ(f.FocusField, 3);
        d.focus(f.Text3[3]);
        d.press(forms::vbKeyReturn);
        EXPECT_EQ(f.List1.List(1), Line("0200", "LOW FAT 1L", {"", "", "", "5", ""}, -5));
        EXPECT_EQ(f.List1.ListIndex(), 2);
        EXPECT_TRUE(f.Text3[3].hasFocus());

        // Esc with changes asks first; Enter at the question answers No.
        d.answerEnter("Forget Changes?");
        d.press(forms::vbKeyEscape);
        EXPECT_TRUE(f.Loaded());
        EXPECT_EQ(forms::testing::QuestionsNotNoByDefault(d, {"Forget Changes?"}),
                  std::vector<std::string>{});
        d.answer(vbYes, "Forget Changes?");
        d.press(forms::vbKeyEscape);
    });
    // Nothing reached the table.
    EXPECT_EQ(Records("truck", "TRUCK"), Trucks());
}

TEST_F(TruckInvForm, SaveWritesTheCollectedDayReusingTheFreeRecordFirst) {
    const std::string before0100 = Record(" 10100");
    Run([&](vezo::TruckInv& f) {
        // A blank week box (leaving the box fills in today, so it is emptied behind the focus):
        // the week check's message replaces the others.
        d.focus(f.Command2);
        f.Text1.setText("");
        d.answer(vbOK, kWeekMessage);
        d.click(f.Command2);
        d.type(f.Text2, "1");
        d.type(f.Text1, "06-09-2024");
        d.answer(vbOK, "Must Collect information for Truck and Day!");
        d.click(f.Command2);

        // Last week's day 3: 0100 edited, 0200 and 0500 have no record yet.
        Collect(f, "30-08-2024", " 1", 3);
        EXPECT_EQ(f.List1.List(0), Line("0100", kFullCream, {"20", "15", "", "", ""}, 5));
        d.select(f.List1, 0);
        d.type(f.Text3[2], "4");
        d.click(f.Command1);
        d.type(f.Text3[0], "12");
        d.click(f.Command1);
        d.answer(vbOK, "Information Saved");
        d.click(f.Command2);
        EXPECT_EQ(s().DataChanged, 0);
        d.click(f.Command4);
    });
    // 0100: only last week's day-3 returned count changed.
    std::string expected = before0100;
    shared::PutTruckCount(expected, TruckCount::Returned, TruckWeek::Previous, 3, "   4");
    EXPECT_EQ(Record(" 10100"), expected);
    // 0200 took the free record (its counts rebuilt from blanks), 0500 was appended.
    const auto recs = Records("truck", "TRUCK");
    ASSERT_EQ(recs.size(), 6u);
    EXPECT_EQ(Record("000000"), "");
    EXPECT_EQ(Record(" 10200"),
              Truck(" 1", "0200", {{TruckCount::Loaded, TruckWeek::Previous, 3, 12}}));
    EXPECT_EQ(Record(" 10500"), Truck(" 1", "0500"));
    shared::OpenTable(core(), "truck", 20, "TRUCK", 20);
    ASSERT_EQ(shared::SeekRecord(core(), " 10200", 20), 0);
    EXPECT_EQ(xb::d4recNoLow(core().DbHandle[20]), 5);  // where the free record was
    vezo::CloseSlot(s(), 20, 20);
}

// With another week, truck or day chosen than the list shows, "Sa&ve" collects the list of the
// one chosen and writes nothing; the next save writes to the one chosen only.
TEST_F(TruckInvForm, SaveWithAnotherWeekTruckOrDayChosenCollectsItAndSavesNothing) {
    struct Case {
        const char* what;
        std::function<void(vezo::TruckInv&)> choose;
        std::string key;  // the truck record the next save writes
        TruckWeek week;
        int day;
        std::string line;  // the list's first line once collected
        std::string other;  // the day chosen, as the question names it
    };
    const std::string blank = Line("0100", kFullCream, {"", "", "", "", ""}, 0);
    const Case cases[] = {
        {"a day of last week typed", [&](vezo::TruckInv& f) { d.type(f.Text1, "03-09-2024"); },
         " 10100", TruckWeek::Previous, 1, blank, "truck 1, Fri 30-08-2024"},
        {"truck 2", [&](vezo::TruckInv& f) { d.type(f.Text2, "2"); }, " 20100", TruckWeek::Current,
         1, Line("0100", kFullCream, {"15", "", "", "", ""}, 15), "truck 2, Fri 06-09-2024"},
        {"day 2", [&](vezo::TruckInv& f) { d.select(f.Combo1, 1); }, " 10100", TruckWeek::Current,
         2, blank, "truck 1, Sat 07-09-2024"},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        Table("truck", Trucks());
        Run([&](vezo::TruckInv& f) {
            CollectAndCount12(f);
            k.choose(f);
            // The count typed goes only when the user says so; then nothing is saved.
            d.answer(vbYes, shared::DropTypedText("truck 1, Fri 06-09-2024", k.other));
            d.click(f.Command2);
            EXPECT_EQ(Records("truck", "TRUCK"), Trucks());
            EXPECT_EQ(f.Text1.Text(), k.week == TruckWeek::Previous ? "30-08-2024" : "06-09-2024");
            EXPECT_EQ(f.List1.List(0), k.line);
            d.select(f.List1, 0);
            d.type(f.Text3[0], "12");
            d.click(f.Command1);
            d.answer(vbOK, "Information Saved");
            d.click(f.Command2);
            d.click(f.Command4);
        });
        EXPECT_EQ(CountOf(k.key, TruckCount::Loaded, k.week, k.day), 12);
        EXPECT_EQ(CountOf(" 10100", TruckCount::Loaded, TruckWeek::Current, 1), 40);
        EXPECT_EQ(CountOf(" 20100", TruckCount::Loaded, TruckWeek::Current, 1),
                  k.key == " 20100" ? 12 : 15);
    }
}

// A count typed and another week, truck or day chosen: "Sa&ve" asks before collecting the one
// chosen over it. No (Enter) puts the list's own week, truck and day back with the count kept,
// and the next save writes it there as a save that never met the question does.
TEST_F(TruckInvForm, ACountTypedIsNotDroppedUnsaidByASaveWithAnotherDayChosen) {
    // The control: the count typed and saved with nothing else chosen.
    Table("truck", Trucks());
    Run([&](vezo::TruckInv& f) {
        CollectAndCount12(f);
        d.answer(vbOK, "Information Saved");
        d.click(f.Command2);
        d.click(f.Command4);
    });
    const auto control = Records("truck", "TRUCK");
    struct Case {
        const char* what;
        std::function<void(vezo::TruckInv&)> choose;
        std::string other;
    };
    const Case cases[] = {
        {"last week", [&](vezo::TruckInv& f) { d.type(f.Text1, "03-09-2024"); },
         "truck 1, Fri 30-08-2024"},
        {"truck 2", [&](vezo::TruckInv& f) { d.type(f.Text2, "2"); }, "truck 2, Fri 06-09-2024"},
        {"day 2", [&](vezo::TruckInv& f) { d.select(f.Combo1, 1); }, "truck 1, Sat 07-09-2024"},
    };
    for (const Case& k : cases) {
        for (int answer : {0, int{vbNo}}) {
            SCOPED_TRACE(std::string(k.what) + " " + std::to_string(answer));
            Table("truck", Trucks());
            Run([&](vezo::TruckInv& f) {
                CollectAndCount12(f);
                const std::string typed = f.List1.List(0);
                k.choose(f);
                const std::string question =
                    shared::DropTypedText("truck 1, Fri 06-09-2024", k.other);
                if (answer == 0)
                    d.answerEnter(question);
                else
                    d.answer(answer, question);
                d.click(f.Command2);
                EXPECT_EQ(Records("truck", "TRUCK"), Trucks());
                EXPECT_EQ(f.Text1.Text(), "06-09-2024");
                EXPECT_EQ(f.Text2.Text(), " 1");
                EXPECT_EQ(f.Combo1.ListIndex(), 0);
                EXPECT_EQ(f.List1.List(0), typed);
                d.answer(vbOK, "Information Saved");
                d.click(f.Command2);
                d.click(f.Command4);
            });
            EXPECT_EQ(Records("truck", "TRUCK"), control);
        }
    }
}

TEST_F(TruckInvForm, ASalePostedOnAnotherPcAfterTheListWasCollectedSurvivesTheSave) {
    forms::Headless rt2;
    vezo::State second(dir(), clock_, rt2);
    Run([&](vezo::TruckInv& f) {
        Collect(f, "06-09-2024", " 1", 1);
        // The second PC posts 3 more sold of 0100 on day 1.
        shared::OpenTable(second.core, "truck", 6, "TRUCK", 16);
        second.core.DayNo = 1;
        second.core.FuncCode = 12;
        shared::AdjustTruck(second.core, second.cfg, " 10100", 3, 6, shared::kTruckSold);
        vezo::CloseTables(second);
        // This PC changes only the returned count and saves: told, the list shows the sale.
        d.select(f.List1, 0);
        d.type(f.Text3[2], "8");
        d.click(f.Command1);
        d.answer(vbOK, kKept);
        d.answer(vbOK, "Information Saved");
        d.click(f.Command2);
        EXPECT_EQ(CountOf(" 10100", TruckCount::Sold, TruckWeek::Current, 1), 33);
        EXPECT_EQ(CountOf(" 10100", TruckCount::Returned, TruckWeek::Current, 1), 8);
        EXPECT_EQ(f.List1.List(0), Line("0100", kFullCream, {"40", "33", "8", "1", "2"}, 0));

        // The user corrects the sold count and saves; the second PC posts once more; a save of
        // another count then keeps that posting too (the saved counts are the new baseline).
        d.select(f.List1, 0);
        d.type(f.Text3[1], "40");
        d.click(f.Command1);
        d.answer(vbOK, "Information Saved");
        d.click(f.Command2);
        shared::OpenTable(second.core, "truck", 6, "TRUCK", 16);
        shared::AdjustTruck(second.core, second.cfg, " 10100", 2, 6, shared::kTruckSold);
        vezo::CloseTables(second);
        d.select(f.List1, 0);
        d.type(f.Text3[3], "2");
        d.click(f.Command1);
        d.answer(vbOK, kKept);
        d.answer(vbOK, "Information Saved");
        d.click(f.Command2);
        d.click(f.Command4);
    });
    EXPECT_EQ(CountOf(" 10100", TruckCount::Sold, TruckWeek::Current, 1), 42);
    EXPECT_EQ(CountOf(" 10100", TruckCount::Returned, TruckWeek::Current, 1), 8);
    EXPECT_EQ(CountOf(" 10100", TruckCount::Damaged, TruckWeek::Current, 1), 2);
    EXPECT_EQ(CountOf(" 10100", TruckCount::Loaded, TruckWeek::Current, 1), 40);
}

// Truck 1's Friday of this week collected on a PC's form.
void CollectFriday(forms::Driver& d, vezo::TruckInv& f) {
    d.type(f.Text1, "06-09-2024");
    d.type(f.Text2, "1");
    d.select(f.Combo1, 0);
    d.click(f.Command5);
}

// A count typed into entry box `box` of the list line of product `code`, then "&Save Item".
struct Typed {
    std::string code;
    int box;
    std::string count;
};
void Type(forms::Driver& d, vezo::TruckInv& f, const Typed& t) {
    int line = 0;
    while (line < f.List1.ListCount() && f.List1.List(line).substr(0, 4) != t.code) ++line;
    ASSERT_LT(line, f.List1.ListCount()) << t.code;
    d.select(f.List1, line);
    d.type(f.Text3[t.box], t.count);
    d.click(f.Command1);
}

// A product's "discontinued" flag set on a PC, as its details form saves it.
void Discontinue(vezo::State& s, const std::string& code, const std::string& flag) {
    shared::Core& c = s.core;
    shared::OpenTable(c, "product", 20, "CODE", 20);
    ASSERT_EQ(shared::SeekRecord(c, code, 20), 0);
    shared::PutField(c.RecStr, shared::schema::product::DISCONTIN, flag);
    EXPECT_EQ(shared::WriteRecord(c, 20, static_cast<std::int32_t>(xb::d4recNoLow(c.DbHandle[20]))),
              0);
    vezo::CloseSlot(s, 20, 20);
}

// Two PCs on truck 1's Friday: this one collects it and types a count, the other saves through
// its form, then this one saves. Counts the user left alone are never written back: another
// count of the line, another line, a record made there, the same value typed on both are kept
// with this PC's (told when the list showed otherwise, the list then showing what is stored),
// equal to saving one after the other; the same count typed differently, or a changed line
// whose record was freed there, writes nothing and lists the day again, from which a new save
// goes through.
TEST_F(TruckInvForm, ACountSavedOnAnotherPcMeanwhileIsKeptOrStopsTheSave) {
    using Other = std::function<void(fixture::SecondPc&)>;
    const auto saved = [](Typed t) -> Other {
        return [t](fixture::SecondPc& pc) {
            pc.Run<vezo::TruckInv>("TruckInv", [&](vezo::TruckInv& g) {
                CollectFriday(pc.d, g);
                Type(pc.d, g, t);
                pc.d.answer(vbOK, "Information Saved");
                pc.d.click(g.Command2);
                pc.d.click(g.Command4);
            });
        };
    };
    // 0100 discontinued there, then "Get Prev &Week Loaded" frees its truck record.
    const Other freed = [](fixture::SecondPc& pc) {
        Discontinue(pc.s, "0100", "1");
        pc.Run<vezo::TruckInv>("TruckInv", [&](vezo::TruckInv& g) {
            pc.d.type(g.Text1, "06-09-2024");
            pc.d.type(g.Text2, "1");
            pc.d.answer(vbYes, "Transfer last week 'loaded' figure for truck  1?");
            pc.d.answer(vbOK, "Operation complete!");
            pc.d.click(g.Command11);
            pc.d.click(g.Command4);
        });
    };
    const auto refused = [](const std::string& what) {
        return shared::ChangedMeanwhileText(what + " on truck 1, Fri 06-09-2024");
    };
    struct Case {
        const char* what;
        Other other;
        Typed mine;
        std::string told;  // besides "Information Saved" (none when refused)
        bool refused;
        bool gone = false;  // the product typed here is no longer listed once the other saved
    };
    const Case cases[] = {
        {"another count of the line", saved({"0100", 0, "45"}), {"0100", 2, "8"}, kKept, false},
        {"the same count, another value",
         saved({"0100", 2, "7"}),
         {"0100", 2, "8"},
         refused("the Return of product 0100"),
         true},
        {"the same count, the same value", saved({"0100", 2, "8"}), {"0100", 2, "8"}, "", false},
        {"a line without a record, another count",
         saved({"0200", 0, "12"}),
         {"0200", 2, "3"},
         kKept,
         false},
        {"a line without a record, the same count",
         saved({"0200", 0, "12"}),
         {"0200", 0, "10"},
         refused("the Loaded of product 0200"),
         true},
        {"the line's record freed there",
         freed,
         {"0100", 2, "8"},
         refused("the counts of product 0100"),
         true,
         true},
        {"another line's record freed there", freed, {"0500", 0, "5"}, kKept, false},
    };
    const auto reset = [&] {
        Table("truck", Trucks());
        Discontinue(s(), "0100", "0");
    };
    // This PC's save of a list collected now.
    const auto saveMine = [&](const Typed& t) {
        Run([&](vezo::TruckInv& f) {
            CollectFriday(d, f);
            Type(d, f, t);
            d.answer(vbOK, "Information Saved");
            d.click(f.Command2);
            d.click(f.Command4);
        });
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        // The controls: the other PC's save alone, then this PC's after it.
        reset();
        {
            fixture::SecondPc pc(s(), vezo::RegisterDeliveriesForms);
            k.other(pc);
        }
        const auto theirs = Records("truck", "TRUCK");
        if (!k.gone) saveMine(k.mine);
        const auto oneAfterTheOther = Records("truck", "TRUCK");

        reset();
        Run([&](vezo::TruckInv& f) {
            CollectFriday(d, f);
            Type(d, f, k.mine);
            {
                fixture::SecondPc pc(s(), vezo::RegisterDeliveriesForms);
                k.other(pc);
            }
            if (!k.told.empty()) d.answer(vbOK, k.told);
            if (!k.refused) d.answer(vbOK, "Information Saved");
            d.click(f.Command2);
            EXPECT_EQ(Records("truck", "TRUCK"), k.refused ? theirs : oneAfterTheOther);
            // The list shows what is stored: the day collected again shows the same.
            std::vector<std::string> shown;
            for (int i = 0; i < f.List1.ListCount(); ++i) shown.push_back(f.List1.List(i));
            d.click(f.Command5);
            for (int i = 0; i < f.List1.ListCount(); ++i) EXPECT_EQ(f.List1.List(i), shown[i]);
            EXPECT_EQ(static_cast<int>(shown.size()), f.List1.ListCount());
            // Refused: typed again over what is shown, the save goes through.
            if (k.refused && !k.gone) {
                Type(d, f, k.mine);
                d.answer(vbOK, "Information Saved");
                d.click(f.Command2);
                EXPECT_EQ(Records("truck", "TRUCK"), oneAfterTheOther);
            }
            d.click(f.Command4);
        });
    }
}

TEST_F(TruckInvForm, ClearBlanksOnlyTheDaysColumnsAndTakesTheSoldCountFromTheSales) {
    const std::string before0100 = Record(" 10100");
    const std::string before0300 = Record(" 10300");
    Run([&](vezo::TruckInv& f) {
        // An empty truck box changes no record and refreshes the list.
        d.type(f.Text1, "30-08-2024");
        d.answer(vbOK, "Information cleared!");
        d.click(f.Command13);
        EXPECT_EQ(Records("truck", "TRUCK"), Trucks());
        ASSERT_EQ(f.List1.ListCount(), 3);

        d.type(f.Text2, "1");
        d.select(f.Combo1, 6);
        d.answer(vbOK, "Information cleared!");
        d.click(f.Command13);
        EXPECT_EQ(f.List1.List(0), Line("0100", kFullCream, {"", "9", "", "", ""}, -9));
        d.click(f.Command4);
    });
    // Last week's day 7: the five counts (extras at 289-292) blanked, the sold count from the
    // sales lines; nothing else.
    std::string expected = before0100;
    for (TruckCount k : {TruckCount::Loaded, TruckCount::Sold, TruckCount::Returned,
                         TruckCount::Damaged, TruckCount::Extras})
        shared::PutTruckCount(expected, k, TruckWeek::Previous, 7, "    ");
    shared::PutTruckCount(expected, TruckCount::Sold, TruckWeek::Previous, 7, "   9");
    EXPECT_EQ(Record(" 10100"), expected);
    EXPECT_EQ(before0100.substr(288, 4), "   3");
    EXPECT_EQ(Record(" 10300"), before0300);  // no sales: its day-7 counts were blank already
}

}  // namespace
