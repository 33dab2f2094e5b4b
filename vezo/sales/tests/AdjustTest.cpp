// Customer adjustments through the form: the records, balance, ledger and summary figures of a
// save and of the deletion that moves them back, the reuse of a freed record, a delete of the
// adjustment shown on two PCs, the refusals, the credit hold released, and the list of the open
// periods.
#include "shared/records/LoadStamp.h"
#include "shared/records/RecordFields.h"
#include "shared/schema/Tables.h"
#include "shared/text/TextHelpers.h"
#include "vezo/core/tests/Fixture.h"
#include "vezo/core/tests/SecondPc.h"
#include "vezo/sales/Adjust.h"
#include "vezo/sales/Forms.h"

namespace {

namespace cust = shared::schema::customer;
namespace adj = shared::schema::adjust;
using shared::FieldAt;
using shared::NumVal;

std::string Customer(const std::string& code, const std::string& name, const std::string& period,
                     const std::string& balance) {
    return fixture::Rec(cust::kWidth, {{2, code},
                                       {6, name},
                                       {31, "03"},
                                       {274, period},
                                       {363, shared::FormatMoney(NumVal(balance), 10)},
                                       {373, shared::FormatMoney(NumVal(balance), 8)}});
}
std::string Adj(const std::string& code, const std::string& date, const std::string& total,
                const std::string& reason, const std::string& num) {
    return fixture::Rec(adj::kWidth, {{2, code},
                                      {6, date},
                                      {14, shared::FormatMoney(NumVal(total), 8)},
                                      {22, shared::PadRight(reason, 19)},
                                      {41, "D"},
                                      {42, shared::PadLeft(num, 7)},
                                      {49, "    0.00"}});
}

class AdjustTest : public fixture::Folder {
  protected:
    void SetUp() override {
        Folder::SetUp();
        vezo::RegisterSalesForms(s());
        s().UserLevel = 1;
        s().Today = "20240913";
        s().ClosedDate = "20240831";
        s().cfg.Config1.SetLedgerOn("1");
        s().cfg.Config1.SetSummaryOn("1");
        s().cfg.Config1.SetCodeSearchFirst("1");
        core().WeekRec = shared::WeekRecord::FromText("62024090620240912");
        core().WEPeriod = core().OpenPeriod = 2024 * 12 + 9;
        Table("customer",
              {Customer("0001", "SMITH", "1", "100"), Customer("0002", "CONTRACT CO", "8", "0")});
        std::vector<std::string> accounts;
        for (const char* a : {"1010", "2140", "3120", "4010", "6510"})
            accounts.push_back(fixture::Rec(shared::schema::genled::kWidth, {{2, a}}));
        Table("genled", accounts);
        Table("summary");
        Table("adjust");
        Table("autosusp");
        Table("creditor");
    }
    void Play(std::function<void(vezo::Adjust&)> play) {
        d.onModal<vezo::Adjust>("Adjust", [&](vezo::Adjust& f) {
            play(f);
            if (f.Loaded()) d.click(f.Command3);
        });
        ASSERT_TRUE(s().OpenForm("Adjust"));
    }
    // Enters an adjustment for customer 1 and saves it with F2 from the reason box.
    void Enter(vezo::Adjust& f, const std::string& date, const std::string& total,
               const std::string& gst, int option, const std::string& code = "1") {
        f.Adate.setText("");
        d.type(f.Adate, date);
        d.type(f.Text2, code);
        f.Aamount.setText("");
        d.type(f.Aamount, total);
        f.Text3.setText("");
        d.type(f.Text3, gst);
        f.Areason.setText("");
        d.type(f.Areason, "TEST");
        d.click(f.Option1[option]);
        d.focus(f.Areason);
    }
    double Ledger(const std::string& account) {
        for (const auto& r : Records("genled", "CODE"))
            if (FieldAt(r, 2, 4) == account) return NumVal(FieldAt(r, 62, 12));  // September
        return -1;
    }
    std::string Figures() {
        std::string out;
        for (const char* a : {"2140", "4010", "1010", "6510", "3120"})
            out += shared::FormatMoney(Ledger(a), 8);
        const auto c = Records("customer", "CODE")[0];
        out += " |" + FieldAt(c, 363, 10) + FieldAt(c, 373, 8) + " |";
        for (const auto& r : Records("summary", "DATE"))
            out += FieldAt(r, 2, 10) + FieldAt(r, 42, 10) + FieldAt(r, 52, 10);
        return out;
    }
};

TEST_F(AdjustTest, SaveWritesRecordAndFiguresAndDeleteMovesThemBack) {
    struct Case {
        const char* total;
        const char* gst;
        int option;
        const char* record;   // columns 2-56 of the adjustment
        std::string figures;  // ledger 2140 4010 1010 6510 3120 | balance, bucket | summary
    };
    const Case cases[] = {
        {"22", "2", 0, "000120240910   22.00TEST               I      1    2.00",
         "   22.00   22.00    0.00    2.00    2.00 |    122.00  122.00 |2024091003     20.00      "
         "2.00"},
        {"1.5", "1.5", 2, "000120240910    1.50TEST               D      1    1.50",
         "    1.50    1.50    0.00    1.50    1.50 |    101.50  101.50 |2024091003                "
         "1.50"},
        {"0", "0", 3, "000120240910    0.00TEST               P      1    0.00",
         "    0.00    0.00    0.00    0.00    0.00 |    100.00  100.00 |2024091003" +
             std::string(20, ' ')},
        {"-50", "0", 1, "000120240910  -50.00TEST               O      1    0.00",
         "  -50.00    0.00  -50.00    0.00    0.00 |     50.00   50.00 |2024091003    -50.00" +
             std::string(10, ' ')},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.record);
        SetUp();
        std::filesystem::remove(dir() + "number.dat");
        Play([&](vezo::Adjust& f) {
            Enter(f, "10-9-24", c.total, c.gst, c.option);
            d.answer(forms::vbOK, "Information Saved!");
            d.press(forms::vbKeyF2);
            EXPECT_EQ(f.Text2.Text(), "");
            const auto recs = Records("adjust", "DATE");
            ASSERT_EQ(recs.size(), 1u);
            EXPECT_EQ(recs[0].substr(1), c.record);
            EXPECT_EQ(Figures(), c.figures);

            // Choosing the customer again lists it; deleting it moves every figure back.
            d.type(f.Text2, "1");
            d.focus(f.Aamount);
            ASSERT_EQ(f.List1.ListCount(), 1);
            d.select(f.List1, 0);
            d.click(f.Command2);
            EXPECT_EQ(f.List1.ListCount(), 0);
            const std::string back = Figures();
            EXPECT_EQ(back.substr(0, 40), "    0.00    0.00    0.00    0.00    0.00");
            EXPECT_EQ(back.substr(40, 22), " |    100.00  100.00 |");
            EXPECT_EQ(NumVal(back.substr(72, 10)), 0);
            EXPECT_EQ(NumVal(back.substr(82, 10)), 0);
            const auto freed = Records("adjust", "DATE");
            ASSERT_EQ(freed.size(), 1u);
            EXPECT_EQ(freed[0], " 000000000000" + std::string(43, ' '));
        });
    }
}

TEST_F(AdjustTest, FreedRecordIsReusedAndNumbersGoOn) {
    Play([&](vezo::Adjust& f) {
        for (const char* total : {"5", "6"}) {
            Enter(f, "10-9-24", total, "0", 0);
            d.answer(forms::vbOK, "Information Saved!");
            d.press(forms::vbKeyF2);
        }
        d.type(f.Text2, "1");
        d.focus(f.Aamount);
        ASSERT_EQ(f.List1.ListCount(), 2);
        EXPECT_EQ(f.List1.List(0).substr(51), "      2");  // the highest number first
        d.select(f.List1, 1);
        d.click(f.Command2);
        Enter(f, "11-9-24", "7", "0", 0);
        d.answer(forms::vbOK, "Information Saved!");
        d.press(forms::vbKeyF2);
    });
    const auto recs = Records("adjust", "DATE");
    ASSERT_EQ(recs.size(), 2u);
    EXPECT_EQ(recs[0].substr(1, 20), "000120240910    6.00");
    EXPECT_EQ(recs[1].substr(1, 20), "000120240911    7.00");
    EXPECT_EQ(recs[1].substr(41, 7), "      3");
}

// Two PCs list customer 0001's adjustment of 22.00 and one deletes it; or another PC saves, while
// this one lists, an adjustment (its counter file put back, so it is numbered past the numbers on
// file) in the record the first list did not show. The delete takes exactly the adjustment shown, moves the figures by
// that record's amounts, and a second delete of it is refused, told, and the list and balance
// shown as stored. The tables end as in a control where one PC does the same alone.
TEST_F(AdjustTest, ADeleteTakesTheAdjustmentShownAndTellsOneGoneMeanwhile) {
    const auto show = [](forms::Driver& dr, vezo::Adjust& f) {
        dr.type(f.Text2, "1");
        dr.focus(f.Aamount);
    };
    const auto remove = [](forms::Driver& dr, vezo::Adjust& f, int item) {
        dr.select(f.List1, item);
        dr.click(f.Command2);
    };
    const auto save = [](forms::Driver& dr, vezo::Adjust& f, const std::string& total) {
        f.Adate.setText("");
        dr.type(f.Adate, "10-9-24");
        dr.type(f.Text2, "1");
        f.Aamount.setText("");
        dr.type(f.Aamount, total);
        f.Text3.setText("");
        dr.type(f.Text3, "2");
        f.Areason.setText("");
        dr.type(f.Areason, "TEST");
        dr.click(f.Option1[0]);
        dr.focus(f.Areason);
        dr.answer(forms::vbOK, "Information Saved!");
        dr.press(forms::vbKeyF2);
    };
    const auto books = [&] {
        std::string out = Figures();
        for (const std::string& r : RecordsByNumber("adjust", "DATE")) out += "\n" + r;
        return out;
    };
    const std::string gone =
        shared::ChangedMeanwhileText("the adjustment of 10-09-2024 of customer 0001");
    // The 22.00 saved first, in the record after a freed one (so that a later save takes the
    // freed record, first in the list's key order).
    const auto start = [&] {
        SetUp();
        Table("adjust", {" " + s().ZeroKey,
                         Adj("0001", "20240910", "22", "TEST", "1").replace(48, 8, "    2.00")});
        Put("number.dat", "");
    };
    enum class Other { DeletesFirst, DeletesSecond, SavesAnother };
    for (const Other other : {Other::DeletesFirst, Other::DeletesSecond, Other::SavesAnother}) {
        SCOPED_TRACE(static_cast<int>(other));
        // The control: one PC alone.
        start();
        Play([&](vezo::Adjust& f) {
            if (other == Other::SavesAnother) save(d, f, "5");
            show(d, f);
            ASSERT_EQ(f.List1.ListCount(), other == Other::SavesAnother ? 2 : 1);
            // The 22.00, wherever the other adjustment's number puts it in the list.
            int at = 0;
            while (at + 1 < f.List1.ListCount() &&
                   f.List1.List(at).find("22.00") == std::string::npos)
                ++at;
            remove(d, f, at);
        });
        const std::string control = books();

        start();
        Play([&](vezo::Adjust& f) {
            show(d, f);
            ASSERT_EQ(f.List1.ListCount(), 1);
            fixture::SecondPc pc2(s(), vezo::RegisterSalesForms);
            pc2.Run<vezo::Adjust>("Adjust", [&](vezo::Adjust& g) {
                if (other == Other::SavesAnother) {
                    save(pc2.d, g, "5");
                } else {
                    show(pc2.d, g);
                    if (other == Other::DeletesFirst) {
                        remove(pc2.d, g, 0);
                    } else {
                        remove(d, f, 0);
                        pc2.d.answer(forms::vbOK, gone);
                        remove(pc2.d, g, 0);
                        EXPECT_EQ(g.List1.ListCount(), 0);
                        EXPECT_EQ(g.Label9.Caption().substr(16, 10), "     78.00");
                    }
                }
                pc2.d.click(g.Command3);
            });
            if (other == Other::DeletesFirst) d.answer(forms::vbOK, gone);
            if (other != Other::DeletesSecond) remove(d, f, 0);
            EXPECT_EQ(d.runtime().pendingAnswers(), 0u);
            // Shown as stored after the delete or its refusal.
            EXPECT_EQ(f.List1.ListCount(), other == Other::SavesAnother ? 1 : 0);
            EXPECT_EQ(f.Label9.Caption().substr(16, 10),
                      other == Other::SavesAnother ? "     83.00" : "     78.00");
        });
        EXPECT_EQ(books(), control);
    }
}

TEST_F(AdjustTest, SaveRefusals) {
    struct Case {
        const char* date;
        const char* code;
        int level;
        const char* message;
    };
    const Case cases[] = {
        {"", "1", 1, "You must specify a Valid Date! Please Re-Enter."},
        {"31-8-24", "1", 1, "Period has been closed! Please Re-Enter."},
        {"13-9-24", "1", 1, "Invalid Future Date! Please Re-Enter."},
        {"10-9-24", "1", 6, "You have No Access to this function! Please Re-Enter."},
        {"", "1", 6, "You must specify a Valid Date! Please Re-Enter."},
        {"10-9-24", "2", 1, "Contract customers have no balance! Please Re-Enter."},
        {"10-9-24", "9", 1, "Customer Not Found! Please Re-Enter."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.message);
        s().UserLevel = c.level;
        Play([&](vezo::Adjust& f) {
            d.type(f.Text2, c.code);
            d.type(f.Aamount, "10");
            // The date box keeps the focus: F2 reads it as leaving would, except that an empty
            // box is not made today.
            d.focus(f.Adate);
            f.Adate.setText(c.date);
            d.answer(forms::vbOK, c.message);
            d.press(forms::vbKeyF2);
        });
        EXPECT_TRUE(Records("adjust", "DATE").empty());
    }
    // The last day of the week is accepted.
    s().UserLevel = 1;
    Play([&](vezo::Adjust& f) {
        Enter(f, "12-9-24", "1", "0", 0);
        d.answer(forms::vbOK, "Information Saved!");
        d.press(forms::vbKeyF2);
    });
    EXPECT_EQ(Records("adjust", "DATE").size(), 1u);
}

// A TOTAL or GST the adjustment record cannot hold, a GST above its total, and an adjustment
// (an opening balance too) that leaves more than the customer's balance or ageing bucket can
// hold are refused by name and write nothing; what just fits is saved (customer 0001 owes 100.00
// in this week's bucket).
TEST_F(AdjustTest, AnAmountTheRecordsCannotHoldIsRefusedByName) {
    const std::string bucket =
        "This adjustment leaves more than the account can hold: An ageing amount of the customer "
        "cannot be more than 99999.99!";
    struct Case {
        const char* total;
        const char* gst;
        int option;
        std::string leaving;  // the TOTAL box's refusal as it is left; "" when none
        std::string saving;   // the save's message
    };
    const Case cases[] = {
        {"99999999", "0", 0, "The TOTAL cannot be more than 99999.99!",
         "The TOTAL cannot be more than 99999.99!"},
        {"-9999999", "0", 1, "The TOTAL cannot be less than -9999.99!",
         "The TOTAL cannot be less than -9999.99!"},
        {"99999.99", "0", 1, "", bucket},
        {"99999.99", "0", 0, "", bucket},
        {"100", "99999999", 0, "", "The GST cannot be more than 99999.99!"},
        {"100", "100.01", 0, "", "The GST cannot be more than the total!"},
        {"-100", "-100.01", 0, "", "The GST cannot be more than the total!"},
        {"99899.99", "100", 1, "", "Information Saved!"},
        {"-100", "-100", 0, "", "Information Saved!"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.total) + " " + c.gst);
        SetUp();
        const std::string before = Get("customer.dbf") + Get("genled.dbf");
        Play([&](vezo::Adjust& f) {
            d.type(f.Adate, "10-9-24");
            d.type(f.Text2, "1");
            d.click(f.Option1[c.option]);
            f.Text3.setText(c.gst);
            f.Areason.setText("TEST");
            d.type(f.Aamount, c.total);
            if (!c.leaving.empty()) {
                d.answer(forms::vbOK, c.leaving);
                d.press(forms::vbKeyReturn);
                EXPECT_EQ(f.ActiveControl(), &f.Aamount);
            }
            d.answer(forms::vbOK, c.saving);
            d.press(forms::vbKeyF2);
            EXPECT_EQ(d.runtime().pendingAnswers(), 0u);
            if (!c.leaving.empty()) d.answer(forms::vbOK, c.leaving);  // leaving it for Exit
        });
        if (c.saving == "Information Saved!") {
            EXPECT_EQ(Records("adjust", "DATE").size(), 1u);
            EXPECT_EQ(FieldAt(Records("customer", "CODE")[0], 373, 8),
                      shared::FormatMoney(100 + NumVal(c.total), 8));
        } else {
            EXPECT_TRUE(Records("adjust", "DATE").empty());
            EXPECT_EQ(Get("customer.dbf") + Get("genled.dbf"), before);
        }
    }
}

TEST_F(AdjustTest, SecondF2AfterSavePostsNothing) {
    Play([&](vezo::Adjust& f) {
        Enter(f, "10-9-24", "10", "0", 0);
        d.answer(forms::vbOK, "Information Saved!");
        d.press(forms::vbKeyF2);
        d.answer(forms::vbOK, "Customer Not Found! Please Re-Enter.");
        d.press(forms::vbKeyF2);
    });
    EXPECT_EQ(Records("adjust", "DATE").size(), 1u);
    EXPECT_EQ(FieldAt(Records("customer", "CODE")[0], 363, 10), "    110.00");
}

TEST_F(AdjustTest, F2InCodeBoxOfAnotherCustomerLoadsIt) {
    Table("customer", {Customer("0001", "SMITH", "1", "100"), Customer("0003", "JONES", "1", "0")});
    Play([&](vezo::Adjust& f) {
        Enter(f, "10-9-24", "10", "0", 0);
        f.Text2.setText("");
        d.type(f.Text2, "3");
        d.press(forms::vbKeyF2);  // loads customer 3, saves nothing
        EXPECT_EQ(f.Text2.Text(), "0003");
        EXPECT_EQ(FieldAt(s().CustRec, cust::CODE), "0003");
        EXPECT_TRUE(Records("adjust", "DATE").empty());
        d.answer(forms::vbOK, "Information Saved!");
        d.press(forms::vbKeyF2);
    });
    const auto recs = Records("adjust", "DATE");
    ASSERT_EQ(recs.size(), 1u);
    EXPECT_EQ(recs[0].substr(1, 4), "0003");
}

TEST_F(AdjustTest, CreditHoldReleasedOnlyBelowTheLimit) {
    struct Case {
        const char* stopOverLimit;
        const char* total;
        const char* held;  // the autosusp code after the save
    };
    const Case cases[] = {
        {"1", "-60", "0000"},  // balance 40 under the limit of 50
        {"1", "-40", "0001"},  // balance 60 still over it
        {"0", "-60", "0001"},  // credit hold not in use
        {"1", "0", "0001"},    // nothing booked
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.stopOverLimit) + c.total);
        SetUp();
        s().cfg.Config3.SetStopOverLimit(c.stopOverLimit);
        Table("autosusp",
              {fixture::Rec(shared::schema::autosusp::kWidth, {{2, "0001"}, {6, "20240901"}})});
        Table("creditor",
              {fixture::Rec(shared::schema::creditor::kWidth, {{2, "0001"}, {343, "    50"}})});
        Play([&](vezo::Adjust& f) {
            Enter(f, "10-9-24", c.total, "0", 0);
            d.answer(forms::vbOK, "Information Saved!");
            d.press(forms::vbKeyF2);
        });
        EXPECT_EQ(FieldAt(Records("autosusp", "CODE")[0], 2, 4), c.held);
    }
}

TEST_F(AdjustTest, ListHoldsTheOpenPeriodsNewestFirst) {
    Table(
        "adjust",
        {Adj("0001", "20240820", "1", "CLOSED", "1"), Adj("0001", "20240905", "2", "FIRST", "2"),
         Adj("0001", "20240910", "-3.5", "LAST", "4"), Adj("0003", "20240911", "9", "OTHER", "3")});
    Play([&](vezo::Adjust& f) {
        d.type(f.Text2, "1");
        d.focus(f.Aamount);
        EXPECT_EQ(f.Label9.Caption().substr(0, 4), "R:03");
        ASSERT_EQ(f.List1.ListCount(), 2);
        EXPECT_EQ(f.List1.List(0), "10-09-2024    -3.50     0.00 LAST                D       4");
        EXPECT_EQ(f.List1.List(1).substr(0, 10), "05-09-2024");
    });
}

TEST_F(AdjustTest, NameSearchPicksTheCustomer) {
    Table("customer",
          {Customer("0001", "SMITH", "1", "100"), Customer("0004", "SMYTHE", "1", "0")});
    Play([&](vezo::Adjust& f) {
        d.type(f.Text1, "SM");
        ASSERT_TRUE(f.List2.Visible());
        ASSERT_EQ(f.List2.ListCount(), 2);
        d.select(f.List2, 1);
        EXPECT_EQ(f.Text2.Text(), "0004");
        EXPECT_FALSE(f.List2.Visible());
        EXPECT_EQ(FieldAt(s().CustRec, cust::CODE), "0004");
        f.Text1.setText("");
        d.type(f.Text1, "SMI");  // a single match fills the code
        EXPECT_EQ(f.Text2.Text(), "0001");
    });
}

}  // namespace
