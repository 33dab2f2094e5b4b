// Customer types, locations and price schedule names: the fixed-record files they write.
#include "KeldraTest.h"
#include "keldra/config/Ctype.h"
#include "keldra/config/PrSched.h"
#include "shared/records/LoadStamp.h"

using namespace forms;
using keldra::Ctype;
using keldra::PrSched;

TEST_F(KeldraTest, CtypeSavesByNumberAndRefusesRecordZero) {
    putData("ctype.txt", "Retail              ");
    startEngine();
    st.WorkStr = "Ctype.txt";
    Ctype f(st);
    d.onModal<Ctype>("Ctype", [this](Ctype& c) {
        EXPECT_EQ(c.Caption(), "Customer Types Entry");
        ASSERT_EQ(c.List1.ListCount(), 1);
        EXPECT_EQ(c.List1.List(0), " 1 Retail              ");
        d.type(c.Text1[0], "3");
        d.press(vbKeyReturn);
        d.type(c.Text1[1], "Cafe");
        d.press(vbKeyReturn);  // saves
        EXPECT_EQ(c.List1.ListCount(), 3);
        EXPECT_TRUE(c.List1.hasFocus());
        d.select(c.List1, 0);
        EXPECT_EQ(c.Text1[0].Text(), "1");
        EXPECT_EQ(c.Text1[1].Text(), "Retail");
        c.Text1[0].setText("x");
        d.answer(vbOK, "No Item Number!");
        d.click(c.Command1);
        d.click(c.Command2);
    });
    f.Show(vbModal);
    EXPECT_EQ(getData("ctype.txt"), "Retail              " + std::string(20, ' ') +
                                        "Cafe                ");
}

TEST_F(KeldraTest, LocationsEditTheirOwnFile) {
    startEngine();
    st.WorkStr = "Location.txt";
    Ctype f(st);
    d.onModal<Ctype>("Ctype", [this](Ctype& c) {
        EXPECT_EQ(c.Caption(), "Locations Entry");
        EXPECT_EQ(c.Label1.Caption(), "Location");
        EXPECT_EQ(c.List1.ListCount(), 0);
        d.type(c.Text1[0], "1");
        d.type(c.Text1[1], "North Shore depot and more");  // cut at 20 by the box
        d.click(c.Command1);
        d.click(c.Command2);
    });
    f.Show(vbModal);
    EXPECT_EQ(getData("Location.txt"), "North Shore depot an");
}

// Two PCs: the list is shown here, another PC saves an entry through its own form, then this
// one saves by number: only an entry the list showed as it is stored now is written over.
TEST_F(KeldraTest, CtypeKeepsAnEntrySavedOnAnotherPcMeanwhile) {
    const std::string retail = "Retail              ";
    struct Case {
        const char* name;
        const char* otherItem;  // the number the other PC saves "Hotel" under
        const char* item;       // the number this PC saves "Cafe" under
        bool refused;
        std::string stored;  // before this PC saves again after a refusal
    };
    const Case cases[] = {
        {"the same entry changed there", "1", "1", true, "Hotel               "},
        {"a new one there under the number typed here", "2", "2", true,
         retail + "Hotel               "},
        {"another entry there", "2", "1", false, "Cafe                Hotel               "},
    };
    startEngine();
    keldra::State other(clock, rt);
    other.DataDir = dataDir();
    keldra::StartUp(other);
    other.WorkStr = st.WorkStr = "Ctype.txt";
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        putData("ctype.txt", retail);
        Ctype f(st);
        d.onModal<Ctype>("Ctype", [&](Ctype& t) {
            d.type(t.Text1[0], c.item);
            d.press(vbKeyReturn);
            d.type(t.Text1[1], "Cafe");
            Ctype g(other);
            d.onModal<Ctype>("Ctype", [&](Ctype& o) {
                d.type(o.Text1[0], c.otherItem);
                d.press(vbKeyReturn);
                d.type(o.Text1[1], "Hotel");
                d.press(vbKeyReturn);  // saves
                d.click(o.Command2);
            });
            g.Show(vbModal);
            if (c.refused) {
                d.answer(vbOK, shared::ChangedMeanwhileText(std::string("item ") + c.item));
                d.click(t.Command1);
                EXPECT_EQ(getData("ctype.txt"), c.stored);
                EXPECT_EQ(t.List1.ListCount(), static_cast<int>(c.stored.size() / 20));
            }
            d.click(t.Command1);  // saved as it now shows
            d.click(t.Command2);
        });
        f.Show(vbModal);
        if (!c.refused) {
            EXPECT_EQ(getData("ctype.txt"), c.stored);
        }
    }
}

TEST_F(KeldraTest, PrSchedWritesNineRecords) {
    putData("Schedule.dat", "Retail         Wholesale      ");
    startEngine();
    PrSched f(st);
    d.onModal<PrSched>("PrSched", [this](PrSched& p) {
        EXPECT_EQ(p.Text1.Text(), "Retail");
        EXPECT_EQ(p.Text3.Text(), "");  // a record the file lacks
        d.type(p.Text1, "");
        d.press(vbKeyReturn);
        EXPECT_TRUE(p.Text2.hasFocus());
        d.type(p.Text9, "Fifteen chars!!");
        d.press(vbKeyReturn);
        EXPECT_TRUE(p.Command1.hasFocus());
        d.click(p.Command1);
    });
    f.Show(vbModal);
    const std::string file = getData("Schedule.dat");
    ASSERT_EQ(file.size(), 135u);
    EXPECT_EQ(file.substr(0, 30), "Retail         Wholesale      ");
    EXPECT_EQ(file.substr(120), "Fifteen chars!!");
    EXPECT_EQ(st.ScheduleTab[8], "Fifteen chars!!");
}

// Another PC renames schedule 2 while the form is open: a save of schedule 9 keeps it; had the
// user renamed schedule 2 too, nothing is written and the stored names are shown.
TEST_F(KeldraTest, PrSchedKeepsANameSavedOnAnotherPcMeanwhile) {
    startEngine();
    for (bool clash : {false, true}) {
        SCOPED_TRACE(clash ? "both renamed 2" : "different names");
        putData("Schedule.dat", "Retail         Wholesale      ");
        PrSched f(st);
        d.onModal<PrSched>("PrSched", [&](PrSched& p) {
            d.type(p.Text9, "Market");
            if (clash) d.type(p.Text2, "Bulk");
            putData("Schedule.dat", "Retail         Trade          ");
            if (clash) {
                d.answer(vbOK, shared::ChangedMeanwhileText("the price schedule names"));
                d.click(p.Command1);
                EXPECT_TRUE(p.Loaded());
                EXPECT_EQ(p.Text2.Text(), "Trade");
                EXPECT_EQ(p.Text9.Text(), "");
                d.click(p.Command2);
            } else {
                d.click(p.Command1);
            }
        });
        f.Show(vbModal);
        const std::string file = getData("Schedule.dat");
        EXPECT_EQ(file.substr(0, 30), "Retail         Trade          ");
        EXPECT_EQ(file.size() > 120 ? file.substr(120) : "", clash ? "" : "Market         ");
    }
}
