// The dated rate files: the lookup by date, and the two forms that write them.
#include "KeldraTest.h"
#include "keldra/config/CartGST.h"
#include "keldra/config/LevyVal.h"
#include "keldra/config/RateFiles.h"
#include "shared/records/LoadStamp.h"

using namespace forms;
using keldra::CartGST;
using keldra::LevyVal;

TEST_F(KeldraTest, RateLookupCases) {
    // Records in file order; ranges overlap on purpose.
    putData("levyval.dat", std::string("11  2024010120240630") +  // 1: first half of 2024
                               "12  20240601        " +            // 2: open, from June
                               "13  2024070120240101" +            // 3: last day before first
                               std::string(20, '\0') +             // 4: a lengthened gap
                               "1.5 20230101        ");            // 5: not a whole number
    startEngine();
    struct Case {
        const char* date;
        int rate;
    };
    const Case cases[] = {
        {"20231231", 105},  // only record 5, whose "." reads as 0: 1, 0, 5
        {"20240101", 11},   // first day of record 1
        {"20240615", 11},   // records 1 and 2 hold it: the first in the file wins
        {"20240630", 11},   // last day of record 1
        {"20240701", 12},   // record 3 never holds a date
        {"20991231", 12},   // open end
        {"20221231", 0},    // no record holds it
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.date);
        EXPECT_EQ(shared::GetLevyRate(st.core(), c.date), c.rate);
    }
    EXPECT_EQ(shared::GetCartGst(st.core(), "20240101"), 0);  // file 6 not open
}

TEST_F(KeldraTest, CartGstNewRateStoredAndListed) {
    startEngine();
    CartGST f(st);
    d.onModal<CartGST>("CartGST", [this](CartGST& g) {
        EXPECT_EQ(g.Caption(), "Cartage  GST %");
        EXPECT_EQ(g.Text2.Text(), "0");
        d.type(g.Text1[0], "10");
        d.press(vbKeyReturn);
        d.type(g.Text1[1], "1/7/24");
        d.press(vbKeyReturn);
        EXPECT_EQ(g.Text1[1].Text(), "01-07-2024");
        d.answer(vbOK, "Information Saved");
        d.click(g.Command1);
        ASSERT_EQ(g.List1.ListCount(), 1);
        EXPECT_EQ(g.List1.List(0), "1  10   01-07-2024           ");
        d.select(g.List1, 0);
        EXPECT_EQ(g.Text2.Text(), "1");
        EXPECT_EQ(g.Text1[0].Text(), "10  ");
        EXPECT_EQ(g.Text1[1].Text(), "01-07-2024");
        d.click(g.Command3);
    });
    f.Show(vbModal);
    EXPECT_EQ(getData("CartGST.dat"), "10  20240701        ");
    EXPECT_FALSE(st.core().Files.isOpen(1));
}

TEST_F(KeldraTest, RateFormRefusals) {
    startEngine();
    struct Case {
        const char* rate;
        const char* from;
        const char* to;
        const char* message;
    };
    const Case cases[] = {
        {"2.5", "01-07-2024", "", "The rate must be a whole number!"},
        {"", "01-07-2024", "", "No Rate!"},
        {"10", "", "", "No From Date!"},
        {"10", "31-02-2024", "", "No From Date!"},  // emptied by the date check
        {"10", "01-07-2024", "30-06-2024", "The last day is before the first day!"},
    };
    LevyVal f(st);
    d.onModal<LevyVal>("LevyVal", [&](LevyVal& l) {
        for (const Case& c : cases) {
            SCOPED_TRACE(c.message);
            l.Text1[0].setText("");
            d.type(l.Text1[0], c.rate);
            d.focus(l.Text1[1]);
            l.Text1[1].setText("");
            d.type(l.Text1[1], c.from);
            d.focus(l.Text1[2]);
            l.Text1[2].setText("");
            d.type(l.Text1[2], c.to);
            d.answer(vbOK, c.message);
            d.click(l.Command1);
            EXPECT_EQ(l.List1.ListCount(), 0);
        }
        // An item past the count + 1 is refused; the count + 1 itself is a new entry.
        l.Text1[0].setText("10");
        l.Text1[1].setText("01-07-2024");
        l.Text1[2].setText("");
        l.Text2.setText("2");
        d.answer(vbOK, "No such Item!  Leave as 0 for new entry.");
        d.click(l.Command1);
        EXPECT_EQ(l.List1.ListCount(), 0);
        l.Text2.setText("1");
        d.answer(vbOK, "Information Saved");
        d.click(l.Command1);
        EXPECT_EQ(l.List1.ListCount(), 1);
        d.click(l.Command2);
    });
    f.Show(vbModal);
    EXPECT_EQ(getData("levyval.dat").size(), 20u);  // the one record saved
    EXPECT_TRUE(st.core().Files.isOpen(keldra::kLevyFile));
}

TEST_F(KeldraTest, LevySaveIsSeenByTheLookupAtOnce) {
    putData("levyval.dat", "3   20230101        ");
    startEngine();
    EXPECT_EQ(shared::GetLevyRate(st.core(), "20240801"), 3);
    LevyVal f(st);
    d.onModal<LevyVal>("LevyVal", [this](LevyVal& l) {
        EXPECT_EQ(l.Caption(), "Dairy Levy");
        d.select(l.List1, 0);
        EXPECT_EQ(l.Text2.Text(), "1");
        l.Text1[0].setText("");
        d.type(l.Text1[0], "2");
        d.focus(l.Text1[2]);
        d.type(l.Text1[2], "31-12-2023");
        d.answer(vbOK, "Information Saved");
        d.click(l.Command1);  // replaces record 1
        l.Text2.setText("0");
        l.Text1[2].setText("");
        l.Text1[0].setText("4");
        l.Text1[1].setText("01-01-2024");
        d.answer(vbOK, "Information Saved");
        d.click(l.Command1);  // appends record 2
        EXPECT_EQ(l.List1.ListCount(), 2);
        EXPECT_EQ(shared::GetLevyRate(st.core(), "20240801"), 4);
        EXPECT_EQ(shared::GetLevyRate(st.core(), "20231130"), 2);
        d.click(l.Command2);
    });
    f.Show(vbModal);
    EXPECT_EQ(getData("levyval.dat"), "2   2023010120231231" "4   20240101        ");
}

// Two PCs on one folder: the list is shown here, another PC saves a rate through its own form,
// then this one saves. A record replaced must be the one the list showed; a new entry is added
// after whatever the other PC added.
TEST_F(KeldraTest, ARateSavedOnAnotherPcMeanwhileIsNeverPutBack) {
    const std::string one = "3   20230101        ";
    const std::string two = "5   20240101        ";
    struct Case {
        const char* name;
        const char* otherItem;  // what the other PC saves: its item box, its rate
        const char* otherRate;
        const char* item;  // what this PC saves over the list it showed
        bool saved;
        std::string stored;  // the file after this PC's save
    };
    const std::string otherOne = "7   20230101        ";
    const std::string otherNew = "8   20240601        ";
    const std::string mineOne = "4   20230101        ";
    const Case cases[] = {
        {"the same record changed there", "1", "7", "1", false, otherOne + two},
        {"another record changed there", "2", "8", "1", true, mineOne + "8   20240101        "},
        {"a new one added there, a new one here", "0", "8", "0", true,
         one + two + otherNew + mineOne},
        {"a new one added there under the number typed here", "0", "8", "3", false,
         one + two + otherNew},
    };
    startEngine();
    keldra::State other(clock, rt);
    other.DataDir = dataDir();
    keldra::StartUp(other);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        shared::Core& core = st.core();
        core.Files.close(keldra::kLevyFile);
        other.core().Files.close(keldra::kLevyFile);
        putData("levyval.dat", one + two);
        LevyVal f(st);
        d.onModal<LevyVal>("LevyVal", [&](LevyVal& l) {
            ASSERT_EQ(l.List1.ListCount(), 2);
            l.Text2.setText(c.item);
            l.Text1[0].setText("4");
            l.Text1[1].setText("01-01-2023");
            l.Text1[2].setText("");
            LevyVal g(other);
            d.onModal<LevyVal>("LevyVal", [&](LevyVal& o) {
                if (std::string(c.otherItem) != "0")
                    d.select(o.List1, std::stoi(c.otherItem) - 1);
                else
                    o.Text1[1].setText("01-06-2024");
                o.Text1[0].setText(c.otherRate);
                d.answer(vbOK, "Information Saved");
                d.click(o.Command1);
                d.click(o.Command2);
            });
            g.Show(vbModal);
            d.answer(vbOK, c.saved ? std::string("Information Saved")
                                   : shared::ChangedMeanwhileText(std::string("the rate of item ") +
                                                                  c.item));
            d.click(l.Command1);
            EXPECT_EQ(getData("levyval.dat"), c.stored);
            // The list shows what is stored, saved or not.
            EXPECT_EQ(l.List1.ListCount(), static_cast<int>(c.stored.size() / 20));
            if (!c.saved) {
                // Saved again over what it now shows, it goes on.
                d.answer(vbOK, "Information Saved");
                d.click(l.Command1);
                EXPECT_EQ(getData("levyval.dat")
                              .substr(static_cast<std::size_t>(std::stoi(c.item) - 1) * 20, 20),
                          mineOne);
            }
            d.click(l.Command2);
        });
        f.Show(vbModal);
    }
}
