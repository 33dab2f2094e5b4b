// The truck inventory's derivations on the fixture folder: sales renewed from the sales lines,
// sales made the load, returns loaded again the next day, last week's load repeated with records
// freed, and returns stored in HoldRet and added to a later day.
#include <gtest/gtest.h>

#include "TruckFixture.h"

namespace {

using namespace trucks;

class TruckLoads : public trucks::Folder {};

TEST_F(TruckLoads, RenewSalesAddsTheTrucksSalesLinesOfTheDayToTheListOnly) {
    const auto before = Records("truck", "TRUCK");
    Run([&](vezo::TruckInv& f) {
        // A blank week box and truck 0: the week check's message is the one shown.
        d.focus(f.Command6);
        f.Text1.setText("");
        d.answer(vbOK, kWeekMessage);
        d.click(f.Command6);

        Collect(f, "06-09-2024", "1", 1);
        d.click(f.Command6);
        // 5 + 7 on truck 1; the 4 on truck 2 do not count.
        EXPECT_EQ(f.List1.List(1), Line("0200", "LOW FAT 1L", {"", "12", "", "", ""}, -12));
        // No sales: blank, Missing again from the slots (40 + 2 - 6 - 1).
        EXPECT_EQ(f.List1.List(0), Line("0100", "FULL CREAM 2L", {"40", "", "6", "1", "2"}, 35));
        d.click(f.Command4);
    });
    EXPECT_EQ(Records("truck", "TRUCK"), before);
}

TEST_F(TruckLoads, TransferSalesTotalMakesTheSoldCountTheLoad) {
    Table("truck", {Truck(" 1", "0100",
                          {{TruckCount::Sold, TruckWeek::Current, 2, 30},
                           {TruckCount::Loaded, TruckWeek::Current, 2, 10}}),
                    Truck(" 1", "0200",
                          {{TruckCount::Sold, TruckWeek::Previous, 2, 30},
                           {TruckCount::Loaded, TruckWeek::Previous, 2, 10}})});
    Run([&](vezo::TruckInv& f) {
        d.type(f.Text1, "06-09-2024");
        d.type(f.Text2, "1");
        d.answer(vbOK, "Must Collect information for Truck and Day!");
        d.click(f.Command12[2]);

        Collect(f, "06-09-2024", "1", 2);
        d.check(f.Check1);
        d.answer(vbOK, "Sales moved / added  to Loaded.");
        d.click(f.Command12[2]);
        EXPECT_EQ(f.List1.List(0).substr(30, 8), "      40");  // the list refilled
        Collect(f, "30-08-2024", "1", 2);
        d.check(f.Check1, forms::vbUnchecked);
        d.answer(vbOK, "Sales moved / added  to Loaded.");
        d.click(f.Command12[2]);
        d.click(f.Command4);
    });
    EXPECT_EQ(CountOf(" 10100", TruckCount::Loaded, TruckWeek::Current, 2), 40);
    EXPECT_EQ(CountOf(" 10200", TruckCount::Loaded, TruckWeek::Previous, 2), 30);
    // A listed product without a record gets one, its blank sold count loaded as "   0".
    EXPECT_EQ(Record(" 10500").substr(91 + 4, 4), "   0");
}

TEST_F(TruckLoads, ReturnsAreLoadedAgainOnTheNextDayOfTheSameWeek) {
    Table("truck", {Truck(" 1", "0100",
                          {{TruckCount::Returned, TruckWeek::Current, 7, 6},
                           {TruckCount::Returned, TruckWeek::Previous, 7, 5},
                           {TruckCount::Loaded, TruckWeek::Current, 1, 2}}),
                    Truck(" 1", "0200", {{TruckCount::Returned, TruckWeek::Current, 3, 4}})});
    {
        std::string r = Record(" 10100");
        shared::PutField(r, shared::kNextLoadedCol, 4, "  20");
        Table("truck", {r, Record(" 10200")});
    }
    Run([&](vezo::TruckInv& f) {
        Collect(f, "06-09-2024", "1", 7);  // into NextLoaded
        d.answer(vbOK, "Returns added to Loaded for Tomorrow.");
        d.click(f.Command7);
        Collect(f, "30-08-2024", "1", 7);  // into this week's Loaded(1)
        d.answer(vbOK, "Returns added to Loaded for Tomorrow.");
        d.click(f.Command7);
        // Day 3: the returns as the list shows them, saved or not.
        Collect(f, "06-09-2024", "1", 3);
        d.select(f.List1, 1);
        d.type(f.Text3[2], "9");
        d.click(f.Command1);
        d.answer(vbOK, "Returns added to Loaded for Tomorrow.");
        d.click(f.Command7);
        d.click(f.Command4);
    });
    EXPECT_EQ(Record(" 10100").substr(175, 4), "  26");
    EXPECT_EQ(CountOf(" 10100", TruckCount::Loaded, TruckWeek::Current, 1), 7);
    EXPECT_EQ(CountOf(" 10200", TruckCount::Loaded, TruckWeek::Current, 4), 9);
    EXPECT_EQ(CountOf(" 10200", TruckCount::Returned, TruckWeek::Current, 3), 4);
}

TEST_F(TruckLoads, GetPrevWeekLoadedRepeatsLastWeekAndFreesWhatIsNoLongerOnTrucks) {
    Table("truck", {Truck(" 1", "0100",
                          {{TruckCount::Loaded, TruckWeek::Previous, 1, 12},
                           {TruckCount::Loaded, TruckWeek::Current, 1, 5}}),
                    Truck(" 1", "0300", {{TruckCount::Loaded, TruckWeek::Previous, 1, 8}}),
                    Truck(" 1", "0350", {{TruckCount::Loaded, TruckWeek::Previous, 1, 2}}),
                    Truck(" 1", "0400", {{TruckCount::Loaded, TruckWeek::Previous, 1, 4}}),
                    Truck(" 1", "0500", {{TruckCount::Loaded, TruckWeek::Previous, 1, 7}}),
                    Truck(" 2", "0100", {{TruckCount::Loaded, TruckWeek::Previous, 1, 3}})});
    const std::string prompt = "Transfer last week 'loaded' figure for truck  1?";
    Run([&](vezo::TruckInv& f) {
        d.answer(vbOK, "Must have truck number!");
        d.click(f.Command11);
        d.type(f.Text1, "30-08-2024");
        d.type(f.Text2, "1");
        d.answer(vbNo, prompt);  // No: nothing more
        d.click(f.Command11);
        d.answer(vbYes, prompt);
        d.answer(vbOK, "You must specify a Valid Date!");
        d.click(f.Command11);
        EXPECT_FALSE(f.CollectedWeek.has_value());

        d.type(f.Text1, "06-09-2024");
        d.answer(vbYes, prompt);
        d.answer(vbOK, "Operation complete!");
        d.click(f.Command11);
        EXPECT_EQ(f.CollectedWeek, TruckWeek::Current);
        EXPECT_EQ(f.List1.List(0).substr(30, 8), "      12");
        // Day 1 for a new week: NextLoaded takes this week's Loaded(1).
        d.check(f.Check2);
        d.answer(vbYes, prompt);
        d.answer(vbOK, "Operation complete!");
        d.click(f.Command11);
        d.click(f.Command4);
    });
    const auto recs = Records("truck", "TRUCK");
    ASSERT_EQ(recs.size(), 6u);
    EXPECT_EQ(CountOf(" 10100", TruckCount::Loaded, TruckWeek::Current, 1), 12);
    EXPECT_EQ(Record(" 10100").substr(175, 4), "  12");
    EXPECT_EQ(CountOf(" 10500", TruckCount::Loaded, TruckWeek::Current, 1), 7);  // after the freed
    EXPECT_EQ(CountOf(" 20100", TruckCount::Loaded, TruckWeek::Current, 1), 0);  // another truck
    // Discontinued 0300 and "0"-flagged 0400 freed with their counts; 0350, not on file, blanked.
    int freed = 0;
    for (const auto& r : recs) {
        if (r.substr(1, 6) != "000000") continue;
        ++freed;
        const int prev = shared::TruckCountValue(r, TruckCount::Loaded, TruckWeek::Previous, 1);
        EXPECT_TRUE(prev == 8 || prev == 4 || r == " 000000" + std::string(285, ' ')) << r;
    }
    EXPECT_EQ(freed, 3);
}

TEST_F(TruckLoads, StoredReturnsAreKeptForOneDayAndAddedToEachTrucksLoad) {
    Table("HoldRet");
    Table("truck", {Truck(" 1", "0100",
                          {{TruckCount::Returned, TruckWeek::Current, 2, 6},
                           {TruckCount::Returned, TruckWeek::Current, 3, 4},
                           {TruckCount::Loaded, TruckWeek::Current, 4, 10}}),
                    Truck(" 2", "0200", {{TruckCount::Returned, TruckWeek::Current, 3, 5}}),
                    Truck("00", "0000", {{TruckCount::Returned, TruckWeek::Current, 3, 9}})});
    Run([&](vezo::TruckInv& f) {
        EXPECT_TRUE(f.Command12[0].Enabled());
        EXPECT_EQ(f.Text4.Text(), "");
        d.type(f.Text1, "06-09-2024");
        d.answer(vbOK, "No returns stored!");
        d.click(f.Command12[1]);

        d.select(f.Combo1, 1);
        d.answer(vbOK, "Returns Stored!");
        d.click(f.Command12[0]);
        d.select(f.Combo1, 2);  // a second store keeps only the second day
        d.answer(vbOK, "Returns Stored!");
        d.click(f.Command12[0]);
        d.click(f.Command4);
    });
    namespace h = shared::schema::holdret;
    auto held = Records("HoldRet", "TRUCK");
    ASSERT_EQ(held.size(), 2u);  // the free record left out
    EXPECT_EQ(held[0], "  10100   420240908 ");
    EXPECT_EQ(held[1], "  20200   520240908 ");

    // The stored day's records go back to their own trucks, twice when added twice; a stored
    // record whose truck record has been freed meanwhile adds nothing and makes no record.
    Table("truck", {Record(" 10100"), Truck("00", "0000")});
    Run([&](vezo::TruckInv& f) {
        EXPECT_EQ(f.Text4.Text(), "08-09-2024");
        d.type(f.Text1, "06-09-2024");
        d.select(f.Combo1, 3);
        for (int i = 0; i < 2; ++i) {
            d.answer(vbOK, "Returns Added!");
            d.click(f.Command12[1]);
        }
        d.click(f.Command4);
    });
    EXPECT_EQ(CountOf(" 10100", TruckCount::Loaded, TruckWeek::Current, 4), 18);
    EXPECT_EQ(Records("truck", "TRUCK").size(), 2u);
    EXPECT_EQ(Record("000000"), Truck("00", "0000"));
    EXPECT_EQ(Records("HoldRet", "TRUCK").size(), 2u);
}

// Tables another program holds for itself can be read but not written: the save stops at the
// failed write and says so; storing returns says another user is using the file.
TEST_F(TruckLoads, AFailedWriteIsToldAndNothingIsTakenAsSaved) {
    Table("HoldRet");
    const std::string before = Get("truck.dbf");
    auto other = xb::code4initVB();
    xb::code4accessMode(other.get(), 1);
    xb::Table* truck = xb::d4open(other.get(), dir() + "truck");
    xb::Table* held = xb::d4open(other.get(), dir() + "HoldRet");
    ASSERT_NE(truck, nullptr);
    ASSERT_NE(held, nullptr);
    Run([&](vezo::TruckInv& f) {
        Collect(f, "06-09-2024", "1", 1);
        d.select(f.List1, 0);
        d.type(f.Text3[0], "41");
        d.click(f.Command1);
        d.answer(vbOK,
                 "The truck table could not be written!  The lines before it are saved: check "
                 "them.");
        d.click(f.Command2);
        EXPECT_NE(s().DataChanged, 0);
        d.answer(vbOK, "Another user is using this file!");
        d.click(f.Command12[0]);
        d.click(f.Command4);
    });
    xb::d4close(truck);
    xb::d4close(held);
    EXPECT_EQ(Get("truck.dbf"), before);
}

}  // namespace
