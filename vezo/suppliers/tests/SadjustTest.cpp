// The supplier adjustments form over a small data folder: a table of adjustments saved and
// deleted again (the record with its number, balance and ledger postings of each type, a total
// of 0, amounts rounded to cents), the list of the open periods, the refusals and access levels.
#include <gtest/gtest.h>

#include "vezo/suppliers/Sadjust.h"
#include "vezo/suppliers/tests/MoneyFixture.h"

namespace {

using forms::vbOK;

class SadjustForm : public moneytest::Money {
  protected:
    void Run(std::function<void(vezo::Sadjust&)> play) {
        d.onModal<vezo::Sadjust>("Sadjust", std::move(play));
        s().OpenForm("Sadjust");
    }
    void ListFor(vezo::Sadjust& f, int supplier) {
        d.select(f.Combo1, supplier);
        d.focus(f.Combo1);
        d.focus(f.Text2);
    }
};

TEST_F(SadjustForm, EachAdjustmentPostsByItsTypeAndItsDeleteReversesIt) {
    struct Case {
        std::string name, total, gst;
        bool opening;
        std::string record;  // columns 14-56
        std::string balance;
        double l3110, l5020, l3120, l1010;
    };
    const Case cases[] = {
        {"opening balance", "1500", "", true, " 1500.00OPENING            0      1    0.00",
         "   1600.00", 1500, 0, 0, -1500},
        {"other adjustment", "-55", "-5", false, "  -55.00OPENING            1      1   -5.00",
         "     45.00", -55, -50, 5, 0},
        {"total of 0", "0", "0", false, "    0.00OPENING            1      1    0.00", "    100.00",
         0, 0, 0, 0},
        {"rounded to cents", "12.345", "1.126", false,
         "   12.35OPENING            1      1    1.13", "    112.35", 12.35, 11.22, -1.13, 0},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        Table("supplier", {moneytest::Supp("0001", "DAIRY FARMERS", "    100.00")});
        std::vector<std::string> accounts;
        for (const char* a : {"1010", "3110", "3120", "5020"})
            accounts.push_back(moneytest::Account(a, "X"));
        Table("genled", accounts);
        Table("sadjust");
        std::filesystem::remove(dir() + "number.dat");
        Run([&](vezo::Sadjust& f) {
            EXPECT_TRUE(f.Option2.Value());
            d.type(f.Text1, "13-09-2024");
            d.press(forms::vbKeyReturn);  // on to the supplier
            d.type(f.Text2, k.total);
            d.type(f.Text4, k.gst);
            d.type(f.Text3, "OPENING");
            if (k.opening) d.click(f.Option1);
            d.answer(vbOK, "Information Saved!");
            d.click(f.Command1);
            EXPECT_TRUE(f.Combo1.hasFocus());
            EXPECT_EQ(f.Text2.Text(), k.total);  // the boxes keep their contents
            d.click(f.Command3);
        });
        const auto recs = Records("sadjust", "CODE");
        ASSERT_EQ(recs.size(), 1u);
        EXPECT_EQ(recs[0], " 000120240913" + k.record);
        EXPECT_EQ(Balance("0001"), k.balance);
        EXPECT_DOUBLE_EQ(Ledger("3110"), k.l3110);
        EXPECT_DOUBLE_EQ(Ledger("5020"), k.l5020);
        EXPECT_DOUBLE_EQ(Ledger("3120"), k.l3120);
        EXPECT_DOUBLE_EQ(Ledger("1010"), k.l1010);

        Run([&](vezo::Sadjust& f) {
            ListFor(f, 0);
            ASSERT_EQ(f.List1.ListCount(), 1);
            EXPECT_EQ(f.List1.List(0),
                      "13-09-2024" + shared::FormatMoney(shared::NumVal(k.record.substr(0, 8)), 9) +
                          shared::FormatMoney(shared::NumVal(k.record.substr(35, 8)), 9) +
                          " OPENING             " + (k.opening ? "0" : "1") + "       1");
            d.select(f.List1, 0);
            d.click(f.Command2);
            EXPECT_EQ(f.List1.ListCount(), 0);
            d.click(f.Command3);
        });
        EXPECT_EQ(Records("sadjust", "CODE").at(0), " 000000000000" + std::string(43, ' '));
        EXPECT_EQ(Balance("0001"), "    100.00");
        for (const char* a : {"1010", "3110", "3120", "5020"}) EXPECT_DOUBLE_EQ(Ledger(a), 0) << a;
    }
}

TEST_F(SadjustForm, TheListHoldsTheOpenPeriodsNewestFirstAndTheNumbersCount) {
    auto adj = [](const std::string& code, const std::string& date, const std::string& type,
                  const std::string& num) {
        return " " + code + date + "   10.00" + shared::PadRight("R", 19) + type +
               shared::PadLeft(num, 7) + "    0.00";
    };
    Table("sadjust", {adj("0001", "20240630", "1", "1"), adj("0001", "20240701", "O", "2"),
                      adj("0001", "20240910", "1", "3"), adj("0002", "20240911", "1", "4")});
    Run([&](vezo::Sadjust& f) {
        ListFor(f, 0);
        ASSERT_EQ(f.List1.ListCount(), 2);
        EXPECT_EQ(f.List1.List(0).substr(0, 10), "10-09-2024");
        EXPECT_EQ(f.List1.List(1).substr(49), "O       2");
        // A carried-forward balance reverses only the balance and 3110.
        d.select(f.List1, 1);
        d.click(f.Command2);
        // Dated on ClosedDate: saved, but not listed.
        d.type(f.Text1, "30-06-2024");
        d.press(forms::vbKeyReturn);  // on to the supplier
        d.type(f.Text2, "5");
        d.answer(vbOK, "Information Saved!");
        d.click(f.Command1);
        ListFor(f, 0);
        EXPECT_EQ(f.List1.ListCount(), 1);
        d.click(f.Command3);
    });
    EXPECT_EQ(Balance("0001"), "     95.00");
    EXPECT_DOUBLE_EQ(Ledger("3110"), 0);  // the July reversal and the June save are not September
    // The counter of supplier adjustments (no file yet) gave the new one a number no adjustment
    // on file holds: 2, freed by the reversal.
    bool found = false;
    for (const auto& r : Records("sadjust", "CODE"))
        if (shared::FieldAt(r, 6, 8) == "20240630" && shared::FieldAt(r, 14, 8) == "    5.00") {
            EXPECT_EQ(shared::FieldAt(r, 42, 7), "      2");
            found = true;
        }
    EXPECT_TRUE(found);
}

// Leaving the date box, also with the mouse, goes on to the supplier shown, so its earlier
// adjustments are listed once the focus leaves it.
TEST_F(SadjustForm, LeavingTheDateGoesOnToTheSupplierWhoseListFills) {
    Table("sadjust", {" 000120240910   10.00" + shared::PadRight("R", 19) + "1      1    0.00"});
    Run([&](vezo::Sadjust& f) {
        d.type(f.Text1, "10-9-24");
        d.click(f.Text2);
        EXPECT_EQ(f.Text1.Text(), "10-09-2024");
        EXPECT_EQ(f.ActiveControl(), &f.Combo1);
        d.click(f.Text2);
        ASSERT_EQ(f.List1.ListCount(), 1);
        EXPECT_EQ(f.List1.List(0).substr(0, 10), "10-09-2024");
        d.click(f.Command3);
    });
}

TEST_F(SadjustForm, RefusalsAndAccessLevelsLeaveEveryFileAsItWas) {
    Table("sadjust", {" 000120240910   10.00" + shared::PadRight("R", 19) + "1      1    0.00"});
    struct Case {
        int level;
        std::string date;
        bool save;
        std::string message;
    };
    const Case cases[] = {
        {1, "99", true, "Must have date!"},
        {5, "13-09-2024", true, "You have No Access to this function!"},
        {6, "99", true, "You have No Access to this function!"},
        {4, "", false, "You have No Access to this function!"},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.message + " " + std::to_string(k.level));
        s().UserLevel = k.level;
        const std::string before = Snapshot();
        Run([&](vezo::Sadjust& f) {
            if (k.save) {
                d.type(f.Text1, k.date);
                d.press(forms::vbKeyReturn);  // on to the supplier
                d.type(f.Text2, "10");
                d.answer(vbOK, k.message);
                d.click(f.Command1);
            } else {
                ListFor(f, 0);
                d.select(f.List1, 0);
                d.answer(vbOK, k.message);
                d.click(f.Command2);
                EXPECT_EQ(f.List1.ListCount(), 1);
            }
            d.click(f.Command3);
        });
        EXPECT_EQ(Snapshot(), before);
    }
    s().UserLevel = 1;
    Run([&](vezo::Sadjust& f) {
        d.answer(vbOK, "No Adjustment has been selected!");
        d.click(f.Command2);
        d.click(f.Command3);
    });
    Table("supplier");
    const std::string before = Snapshot();
    Run([&](vezo::Sadjust& f) {
        d.type(f.Text1, "13-09-2024");
        d.answer(vbOK, "Supplier not found!");
        d.click(f.Command1);
        d.click(f.Command3);
    });
    EXPECT_EQ(Snapshot(), before);
}

// A TOTAL or GST the record cannot hold, a GST above its total, and what the supplier's balance
// or a ledger month the adjustment moves cannot hold are refused by name and change no file;
// what just fits is saved (the supplier owes 9,999,900.00; 3110's September holds
// 999,999,900.01 where the ledger is the case).
TEST_F(SadjustForm, AnAmountTheRecordsCannotHoldIsRefusedByName) {
    struct Case {
        std::string total, gst, message;
        bool fullLedger = false;
    };
    const Case cases[] = {
        {"99999999", "0", "The TOTAL cannot be more than 99999.99!"},
        {"-10000", "0", "The TOTAL cannot be less than -9999.99!"},
        {"100", "99999999", "The GST cannot be more than 99999.99!"},
        {"100", "100.01", "The GST cannot be more than the total!"},
        {"0", "1", "The GST cannot be more than the total!"},
        {"100", "0", "The supplier's balance cannot be more than 9999999.99!"},
        {"99.99", "0",
         "The month's amount of ledger account 3110 cannot be more than 999999999.99!", true},
        {"99.99", "9.99", "Information Saved!"},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.total + " " + k.gst);
        Table("supplier", {moneytest::Supp("0001", "DAIRY FARMERS", "9999900.00")});
        std::vector<std::string> accounts;
        for (const char* a : {"1010", "3110", "3120", "5020"}) {
            std::string r = moneytest::Account(a, "X");
            if (k.fullLedger && std::string(a) == "3110")
                shared::PutField(r, shared::schema::genled::MONTHAMT(3), "999999900.01");
            accounts.push_back(r);
        }
        Table("genled", accounts);
        Table("sadjust");
        const std::string before = Snapshot();
        Run([&](vezo::Sadjust& f) {
            d.type(f.Text1, "13-09-2024");
            d.press(forms::vbKeyReturn);  // on to the supplier
            d.type(f.Text2, k.total);
            d.type(f.Text4, k.gst);
            d.type(f.Text3, "R");
            d.answer(vbOK, k.message);
            d.click(f.Command1);
            d.click(f.Command3);
        });
        if (k.message == "Information Saved!")
            EXPECT_EQ(Balance("0001"), "9999999.99");
        else
            EXPECT_EQ(Snapshot(), before);
    }
}

}  // namespace
