// The suspension dates form opened from the customer form's "Suspend Dates", on 13 September
// 2024: which files each pair of dates writes, when the customer is suspended at once, and
// "Delete Dates".
#include <gtest/gtest.h>

#include "shared/records/LoadStamp.h"
#include "vezo/core/tests/SecondPc.h"
#include "vezo/customers/SuspendDates.h"
#include "vezo/customers/tests/CustFixture.h"

namespace {

using custfix::Cust;
using forms::vbOK;
using shared::FieldAt;
namespace ct = shared::schema::customer;

class SuspendForm : public custfix::CustForm {
  protected:
    void SetUp() override {
        custfix::CustForm::SetUp();
        Customers({Cust("0001", "ONE"), Cust("0002", "TWO")});
    }
    // Plays on the dates form of customer 0002, opened from the customer form; the customer
    // form's "Suspended" box afterwards.
    int Dates(std::function<void(vezo::SuspendDates&)> play) {
        int ticked = -1;
        d.onModal<vezo::SuspendDates>("SuspendDates", std::move(play));
        Run([&](vezo::Customer& f) {
            Show(f, "0002");
            d.click(f.Command7);
            ticked = f.Suspend.Value();
            f.Unload();
        });
        return ticked;
    }
};

TEST_F(SuspendForm, TheDatesDecideTheFilesAndTheFlag) {
    struct Case {
        const char* from;
        const char* until;
        bool suspended;
        const char* su2;  // "" none
        const char* su1;
    } cases[] = {
        {"", "20-09-2024", true, "", "20240920"},                     // until only, in the future
        {"", "10-09-2024", false, "", "20240910"},                    // until only, passed
        {"13-09-2024", "", false, "20240913", ""},                    // from only, even today
        {"15-09-2024", "20-09-2024", false, "20240915", "20240920"},  // both in the future
        {"13-09-2024", "20-09-2024", true, "20240913", "20240920"},   // from today
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(std::string(k.from) + " / " + k.until);
        Customers({Cust("0001", "ONE"), Cust("0002", "TWO")});
        for (const char* f : {"0002.su1", "0002.su2"})
            if (Exists(f)) std::filesystem::remove(dir() + f);
        const int ticked = Dates([&](vezo::SuspendDates& f) {
            EXPECT_EQ(f.Label1[2].Caption(), shared::PadRight("TWO", 25));
            EXPECT_EQ(core().BlankDateOk, 1);
            d.type(f.Text1[1], k.from);
            d.press(forms::vbKeyReturn);
            d.type(f.Text1[0], k.until);  // saved with the box still focused
            d.answer(vbOK, "Saved OK!");
            d.click(f.Command1);
        });
        EXPECT_EQ(core().BlankDateOk, 0);
        EXPECT_EQ(FieldAt(Stored("0002"), ct::SUSPENDED), k.suspended ? "1" : " ");
        EXPECT_EQ(ticked, k.suspended ? forms::vbChecked : forms::vbUnchecked);
        EXPECT_EQ(Get("0002.su2"), k.su2);
        EXPECT_EQ(Get("0002.su1"), k.su1);
        EXPECT_EQ(FieldAt(Stored("0001"), ct::SUSPENDED), " ");
    }
}

TEST_F(SuspendForm, AnEmptiedUntilLeavesItsFileAndOnlyDeleteDatesRemovesThem) {
    Customers({Cust("0001", "ONE"), Cust("0002", "TWO", {{ct::SUSPENDED, "1"}})});
    Put("0002.su1", "20241001");
    Put("0002.su2", "20240901");
    Dates([&](vezo::SuspendDates& f) {
        EXPECT_EQ(f.Text1[0].Text(), "01-10-2024");
        EXPECT_EQ(f.Text1[1].Text(), "01-09-2024");
        f.Text1[0].setText("");
        f.Text1[1].setText("");
        d.answer(vbOK, "Saved OK!");
        d.click(f.Command1);
    });
    EXPECT_EQ(Get("0002.su1"), "20241001");
    Dates([&](vezo::SuspendDates& f) {
        d.answer(forms::vbNo, "Delete recorded dates?");
        d.click(f.Command3);
        EXPECT_TRUE(Exists("0002.su1"));
        d.answer(forms::vbYes, "Delete recorded dates?");
        d.answer(vbOK, "Operation complete!");
        d.click(f.Command3);
        EXPECT_TRUE(f.Visible());  // the form stays open
        d.click(f.Command2);
    });
    EXPECT_FALSE(Exists("0002.su1"));
    EXPECT_FALSE(Exists("0002.su2"));
    EXPECT_EQ(FieldAt(Stored("0002"), ct::SUSPENDED), "1");  // a suspension in force stays
}

TEST_F(SuspendForm, TheButtonWantsACustomerOnFile) {
    Run([&](vezo::Customer& f) {
        d.click(f.Command2);
        d.answer(vbOK, "No customer selected");
        d.click(f.Command7);
        f.Unload();
    });
}

// Two PCs on customer 0002, whose dates are 01-09-2024 to 01-10-2024: this PC's form shows them
// and only the From box is typed; the other PC saves another Until (or deletes the dates)
// through its own customer form meanwhile. The save writes nothing, says so and shows what is
// stored; saved again it writes this PC's dates, as one PC after the other would. "Delete Dates"
// over dates saved there meanwhile deletes nothing until they are shown.
TEST_F(SuspendForm, DatesSavedOnAnotherPcMeanwhileAreNotWrittenOver) {
    const std::string changed =
        shared::ChangedMeanwhileText("the suspension dates of customer 0002");
    // The other PC opens 0002's dates, plays on them and closes.
    auto onOtherPc = [&](std::function<void(forms::Driver&, vezo::SuspendDates&)> play) {
        fixture::SecondPc pc2(s(), vezo::RegisterCustomersForms);
        pc2.d.onModal<vezo::SuspendDates>("SuspendDates",
                                          [&](vezo::SuspendDates& g) { play(pc2.d, g); });
        pc2.Run<vezo::Customer>("Customer", [&](vezo::Customer& g) {
            pc2.d.focus(g.Ccode);
            g.Ccode.setText("0002");
            pc2.d.focus(g.Cname);
            pc2.d.click(g.Command7);
            g.Unload();
        });
    };
    struct Case {
        const char* name;
        std::function<void(forms::Driver&, vezo::SuspendDates&)> other;
        const char* su1;  // after the other PC ("" none)
        const char* su2;
        const char* untilShown;  // the boxes shown after the refusal
        const char* fromShown;
        const char* flag;  // Suspended at the end: set there by a suspension in force now
    } cases[] = {
        {"another Until saved there",
         [](forms::Driver& d2, vezo::SuspendDates& g) {
             g.Text1[0].setText("30-09-2024");
             d2.answer(vbOK, "Saved OK!");
             d2.click(g.Command1);
         },
         "20240930", "20240901", "30-09-2024", "01-09-2024", "1"},
        {"the dates deleted there",
         [](forms::Driver& d2, vezo::SuspendDates& g) {
             d2.answer(forms::vbYes, "Delete recorded dates?");
             d2.answer(vbOK, "Operation complete!");
             d2.click(g.Command3);
             d2.click(g.Command2);
         },
         "", "", "", "", " "},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        Customers({Cust("0001", "ONE"), Cust("0002", "TWO")});
        Put("0002.su1", "20241001");
        Put("0002.su2", "20240901");
        std::string customers;
        Dates([&](vezo::SuspendDates& f) {
            d.type(f.Text1[1], "15-09-2024");
            onOtherPc(k.other);
            EXPECT_EQ(Get("0002.su1"), k.su1);
            EXPECT_EQ(Get("0002.su2"), k.su2);
            customers = Get("customer.dbf");
            d.answer(vbOK, changed);
            d.click(f.Command1);
            ASSERT_TRUE(f.Loaded());
            EXPECT_EQ(f.Text1[0].Text(), k.untilShown);
            EXPECT_EQ(f.Text1[1].Text(), k.fromShown);
            EXPECT_EQ(Get("0002.su1"), k.su1);
            EXPECT_EQ(Get("0002.su2"), k.su2);
            EXPECT_EQ(Get("customer.dbf"), customers);
            // Typed again over what is shown, the save goes on as on one PC.
            f.Text1[0].setText("20-09-2024");
            d.type(f.Text1[1], "15-09-2024");
            d.answer(vbOK, "Saved OK!");
            d.click(f.Command1);
        });
        EXPECT_EQ(Get("0002.su1"), "20240920");
        EXPECT_EQ(Get("0002.su2"), "20240915");
        EXPECT_EQ(FieldAt(Stored("0002"), ct::SUSPENDED), k.flag);
    }

    // "Delete Dates" after the other PC saved new dates: told, nothing deleted, the new dates
    // shown; asked again, they go.
    Customers({Cust("0001", "ONE"), Cust("0002", "TWO")});
    Put("0002.su1", "20241001");
    std::filesystem::remove(dir() + "0002.su2");
    Dates([&](vezo::SuspendDates& f) {
        onOtherPc([](forms::Driver& d2, vezo::SuspendDates& g) {
            g.Text1[1].setText("20-09-2024");
            d2.answer(vbOK, "Saved OK!");
            d2.click(g.Command1);
        });
        d.answer(forms::vbYes, "Delete recorded dates?");
        d.answer(vbOK, changed);
        d.click(f.Command3);
        EXPECT_EQ(f.Text1[1].Text(), "20-09-2024");
        EXPECT_EQ(Get("0002.su2"), "20240920");
        d.answer(forms::vbYes, "Delete recorded dates?");
        d.answer(vbOK, "Operation complete!");
        d.click(f.Command3);
        d.click(f.Command2);
    });
    EXPECT_FALSE(Exists("0002.su1"));
    EXPECT_FALSE(Exists("0002.su2"));
}

}  // namespace
