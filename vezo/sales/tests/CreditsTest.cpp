// Customer credits through the form: the lines on file of one set listed, the product check,
// the delete, and the save's records and postings (the set replaced, reversed and posted again,
// a contract customer posting nothing) with its refusals, and a set changed on another PC or
// never shown.
#include <algorithm>

#include "platform/forms/Constants.h"
#include "shared/postings/UpdateLock.h"
#include "shared/records/LoadStamp.h"
#include "shared/records/RecordFields.h"
#include "shared/schema/Tables.h"
#include "shared/text/TextHelpers.h"
#include "vezo/core/tests/Fixture.h"
#include "vezo/core/tests/WriteFaults.h"
#include "vezo/sales/Credits.h"
#include "vezo/sales/Forms.h"

namespace {

namespace cust = shared::schema::customer;
using shared::FieldAt;
using shared::NumVal;

std::string Customer(const std::string& code, const std::string& period) {
    return fixture::Rec(cust::kWidth, {{2, code},
                                       {6, "CUSTOMER " + code},
                                       {31, " 3"},
                                       {271, "1"},
                                       {272, "1"},
                                       {274, period},
                                       {357, "05"},
                                       {323, "1"},
                                       {361, "50"},
                                       {363, "    100.00"},
                                       {373, "  100.00"}});
}
// A credit line of customer 0001 credited 10-09-2024 for delivery 09-09-2024.
std::string Credit(const std::string& prod, const std::string& qty, const std::string& truck,
                   const std::string& deliv = "20240909") {
    return " 000120240910" + prod + qty + " 0.011" + deliv + "1D 0.00" + truck + "0";
}

class CreditsTest : public fixture::Folder {
  protected:
    void SetUp() override {
        Folder::SetUp();
        Settings(s());
        Seed();
    }
    // The program state of a PC on this folder.
    static void Settings(vezo::State& st) {
        vezo::RegisterSalesForms(st);
        st.UserLevel = 1;
        st.UserName = "SM";
        st.Today = "20240913";
        st.ClosedDate = "20240831";
        st.cfg.Config1.SetLedgerOn("1");
        st.cfg.Config1.SetSummaryOn("1");
        st.cfg.Config1.SetCodeSearchFirst("1");
        st.core.FuncCode = 14;
        st.core.WeekRec = shared::WeekRecord::FromText("62024090620240912");
        st.core.WEPeriod = st.core.OpenPeriod = 2024 * 12 + 9;
    }
    void Seed() {
        Table("customer", {Customer("0001", "1"), Customer("0002", "8")});
        Table(
            "product",
            {fixture::Rec(85, {{2, "0001"}, {6, "0100"}, {10, "MILK"}, {37, "2.00"}, {53, "0"}}),
             fixture::Rec(85, {{2, "0002"}, {6, "0100"}, {10, "BREAD"}, {37, "1.00"}, {53, "0"}})});
        Table(
            "prdprice",
            {fixture::Rec(
                 98,
                 {{2, "0001"}, {6, "20240101"}, {14, "10.00"}, {19, "  0.8000"}, {27, "  2.0000"}}),
             fixture::Rec(98, {{2, "0002"},
                               {6, "20240101"},
                               {14, "10.00"},
                               {19, "  0.5000"},
                               {27, "  1.0000"}})});
        Table("discount");
        std::vector<std::string> accounts;
        for (const char* a : {"2140", "3120", "4010", "6510"})
            accounts.push_back(fixture::Rec(shared::schema::genled::kWidth, {{2, a}}));
        Table("genled", accounts);
        Table("summary");
        Table("credit", {Credit("0001", "  2", " 3"), Credit("0002", "  1", " 4"),
                         Credit("0002", "  5", " 3", "20240906")});
    }
    void Play(std::function<void(vezo::Credits&)> play) { PlayOn(s(), d, play); }
    static void PlayOn(vezo::State& st, forms::Driver& on,
                       std::function<void(vezo::Credits&)> play) {
        on.onModal<vezo::Credits>("Credits", [&](vezo::Credits& f) {
            play(f);
            if (f.Loaded()) on.click(f.Command4);
        });
        ASSERT_TRUE(st.OpenForm("Credits"));
    }
    // Dates, customer and truck of the set of customer code on truck 3, listed.
    void Open(vezo::Credits& f, const std::string& code = "1") { Open(d, f, code); }
    static void Open(forms::Driver& on, vezo::Credits& f, const std::string& code = "1") {
        on.type(f.CrDate, "10-9-24");
        on.type(f.Cdeldate, "9-9-24");
        on.type(f.Text3, code);
        on.focus(f.Text1);
        f.Text1.setText("3");
        on.focus(f.Cprod);
    }
    void Line(vezo::Credits& f, const std::string& prod, const std::string& qty, int type = 0) {
        Line(d, f, prod, qty, type);
    }
    static void Line(forms::Driver& on, vezo::Credits& f, const std::string& prod,
                     const std::string& qty, int type = 0) {
        on.type(f.Cprod, prod);
        on.press(forms::vbKeyReturn);
        on.select(f.Combo1, type);
        on.type(f.Cqty, qty);
        on.press(forms::vbKeyReturn);
    }
    std::string Figures() {
        std::string out;
        for (const auto& r : Records("genled", "CODE"))
            out += FieldAt(r, 2, 4) + FieldAt(r, 62, 12) + ";";
        out += FieldAt(Records("customer", "CODE")[0], 363, 10) + ";";
        for (const auto& r : Records("summary", "DATE")) out += r.substr(1, 70) + ";";
        return out;
    }
    std::vector<std::string> Live() {
        std::vector<std::string> out;
        for (const auto& r : Records("credit", "CUST"))
            if (r.substr(1, 12) != s().ZeroKey) out.push_back(r);
        return out;
    }
};

TEST_F(CreditsTest, ListsOnlyItsSetAndRefusesAProductListedElsewhere) {
    Play([&](vezo::Credits& f) {
        Open(f);
        ASSERT_EQ(f.List1.ListCount(), 1);
        const std::string line = f.List1.List(0);
        EXPECT_EQ(line.substr(0, 35), "0001 MILK                         2");
        EXPECT_EQ(line.substr(82, 1), "0");
        EXPECT_EQ(f.Frame1.Caption(), "Item  2  of  2");
        EXPECT_EQ(f.Label10.Caption(), "Nett         4.40");
        d.type(f.Cprod, "1");
        d.answer(forms::vbOK, "Product has been entered!");
        d.press(forms::vbKeyReturn);
        f.Cprod.setText("");
    });
}

// Leaving the credit date goes on to the delivery date, also with the mouse; leaving the code
// box names its customer, also after another customer's name was shown.
TEST_F(CreditsTest, TheDateGoesOnToTheDeliveryDateAndTheCodeNamesItsCustomer) {
    Play([&](vezo::Credits& f) {
        d.type(f.CrDate, "10-9-24");
        d.click(f.Text3);
        EXPECT_EQ(f.CrDate.Text(), "10-09-2024");
        EXPECT_EQ(f.ActiveControl(), &f.Cdeldate);
        d.type(f.Cdeldate, "9-9-24");
        for (const char* code : {"1", "2", "9"}) {
            SCOPED_TRACE(code);
            d.type(f.Text3, code);
            d.click(f.Text1);
            EXPECT_EQ(f.Text2.Text(), code[0] == '9' ? "" : std::string("CUSTOMER 000") + code);
            EXPECT_FALSE(f.List2.Visible());
        }
        // Tab meets the code box before the name box beside it, and Shift+Tab goes back to it.
        d.focus(f.Cdeldate);
        d.press(forms::vbKeyTab);
        EXPECT_EQ(f.ActiveControl(), &f.Text3);
        d.press(forms::vbKeyTab);
        EXPECT_EQ(f.ActiveControl(), &f.Text2);
        d.press(forms::vbKeyTab, forms::vbShiftMask);
        EXPECT_EQ(f.ActiveControl(), &f.Text3);
    });
}

// By keys alone: Enter after the product goes on to the credit type; a quantity typed there
// (no type begins with a digit) lands in the quantity box, and Enter takes the line in with it
// and the type as it was. A type chosen by Down keeps its place for the quantity typed next.
TEST_F(CreditsTest, AQuantityTypedAtTheCreditTypeGoesToTheQuantity) {
    struct Case {
        const char* keys;  // at the credit type
        const char* qty;   // typed into the quantity box after them
        const char* qtyColumn;
        const char* type;
    } cases[] = {
        {"12\r", "", "   12", "0"},
        {"", "7\r", "    7", "1"},  // Down, Enter, then the quantity in its own box
    };
    for (const Case& c : cases) {
        Play([&](vezo::Credits& f) {
            Open(f);
            d.type(f.Cprod, "2\r");
            ASSERT_EQ(f.ActiveControl(), &f.Combo1);
            if (*c.keys) {
                d.type(f.Combo1, c.keys);
            } else {
                d.press(forms::vbKeyDown);
                d.press(forms::vbKeyReturn);
                ASSERT_EQ(f.ActiveControl(), &f.Cqty);
                d.type(f.Cqty, c.qty);
            }
            ASSERT_EQ(f.List1.ListCount(), 2) << c.qtyColumn;
            EXPECT_EQ(f.List1.List(1).substr(0, 4), "0002");
            EXPECT_EQ(f.List1.List(1).substr(30, 5), c.qtyColumn);
            EXPECT_EQ(f.List1.List(1).substr(82, 1), c.type);
            EXPECT_EQ(f.ActiveControl(), &f.Cprod);
        });
    }
}

TEST_F(CreditsTest, DeletingAnyLineRecomputesTheTotals) {
    Play([&](vezo::Credits& f) {
        Open(f);
        Line(f, "2", "4");
        EXPECT_EQ(f.List1.ListCount(), 2);
        const std::string before = f.Label7.Caption();
        d.select(f.List1, 0);  // not the entry position (3)
        d.click(f.Command2);
        EXPECT_EQ(f.List1.ListCount(), 1);
        EXPECT_NE(f.Label7.Caption(), before);
        EXPECT_EQ(f.Label7.Caption(), "Amount   " + f.List1.List(0).substr(45, 8));
    });
}

TEST_F(CreditsTest, SaveReplacesItsSetAndPostsTheDifference) {
    const std::string start = Figures();
    Play([&](vezo::Credits& f) {
        Open(f);
        Line(f, "2", "4", 1);
        d.answer(forms::vbOK, "Information Saved!");
        d.click(f.Command1);
        EXPECT_EQ(f.List1.ListCount(), 0);
    });
    auto live = Live();
    ASSERT_EQ(live.size(), 4u);
    // The other truck and the other delivery date stay as they were; the set is written again.
    for (const std::string& r : {Credit("0001", "  2", " 3"), Credit("0002", "  1", " 4"),
                                 Credit("0002", "  5", " 3", "20240906"),
                                 std::string(" 0001202409100002  4 0.011202409091D 0.00 31")})
        EXPECT_EQ(std::count(live.begin(), live.end(), r), 1) << r;
    const std::string saved = Figures();
    EXPECT_NE(saved, start);
    // Balance 100 + 4.40 (2 milk reversed) - 8.80 (2 milk and 4 bread, 10% tax).
    EXPECT_EQ(FieldAt(Records("customer", "CODE")[0], 363, 10), "     95.60");
    EXPECT_NE(Get("20240913.aud").find("0001Sales Credit   20240910    4.40    8.80"),
              std::string::npos)
        << Get("20240913.aud");

    // Saving the listed lines unchanged leaves every figure where it was.
    Play([&](vezo::Credits& f) {
        Open(f);
        EXPECT_EQ(f.List1.ListCount(), 2);
        d.answer(forms::vbOK, "Information Saved!");
        d.press(forms::vbKeyF2);
    });
    EXPECT_EQ(Figures(), saved);
    EXPECT_EQ(Records("credit", "CUST").size(), 4u);  // the freed records were reused

    // An empty list frees the set and reverses it.
    Play([&](vezo::Credits& f) {
        Open(f);
        d.click(f.Command3);
        d.answer(forms::vbOK, "Information Saved!");
        d.click(f.Command1);
    });
    EXPECT_EQ(Live().size(), 2u);
    EXPECT_EQ(FieldAt(Records("customer", "CODE")[0], 363, 10), "    104.40");
    EXPECT_NE(Get("20240913.aud").find("0001Sales Credit   20240910    8.80    0.00"),
              std::string::npos);
}

// While another PC holds the update lock the save waits with the arrow and hourglass, then goes
// on with the hourglass and ends with the normal pointer.
// Credit lines typed and the customer or truck box left naming another: that set is listed over
// them only when the user says so. No (Enter) puts the list's own customer and truck back, the
// lines kept and saved as a save that never met the question does; Yes lists the other set.
TEST_F(CreditsTest, CreditLinesTypedAreNotDroppedUnsaidByLeavingTheCustomerOrTruckBox) {
    const auto before = std::make_pair(Figures(), Records("credit", "CUST"));
    Play([&](vezo::Credits& f) {
        Open(f);
        Line(f, "2", "4", 1);
        d.answer(forms::vbOK, "Information Saved!");
        d.click(f.Command1);
    });
    const auto control = std::make_pair(Figures(), Records("credit", "CUST"));
    struct Case {
        const char* what;
        std::function<void(vezo::Credits&)> leave;
        std::string other;
    };
    const Case cases[] = {
        {"customer",
         [&](vezo::Credits& f) {
             d.focus(f.Text3);
             d.type(f.Text3, "2");
             d.focus(f.Cprod);
         },
         "customer 0002 on truck 3"},
        {"truck",
         [&](vezo::Credits& f) {
             d.focus(f.Text1);
             f.Text1.setText("4");
             d.focus(f.Cprod);
         },
         "customer 0001 on truck 4"},
    };
    for (const Case& k : cases) {
        for (int answer : {0, int{forms::vbNo}, int{forms::vbYes}}) {
            SCOPED_TRACE(std::string(k.what) + " " + std::to_string(answer));
            Seed();
            Play([&](vezo::Credits& f) {
                Open(f);
                Line(f, "2", "4", 1);
                const auto typed = f.List1.ListCount();
                const std::string drop = shared::DropTypedText("customer 0001 on truck 3", k.other);
                if (answer == 0)
                    d.answerEnter(drop);
                else
                    d.answer(answer, drop);
                k.leave(f);
                if (answer == forms::vbYes) return;
                EXPECT_EQ(f.Text3.Text(), "0001");
                EXPECT_EQ(f.Text1.Text(), " 3");
                EXPECT_EQ(f.List1.ListCount(), typed);
                d.answer(forms::vbOK, "Information Saved!");
                d.click(f.Command1);
            });
            EXPECT_EQ(std::make_pair(Figures(), Records("credit", "CUST")),
                      answer == forms::vbYes ? before : control);
        }
    }
}

TEST_F(CreditsTest, SaveWaitsForTheLockWithTheArrowAndHourglass) {
    shared::UpdateLock other(dir());
    ASSERT_TRUE(other.Held());
    std::vector<int> seen;
    Play([&](vezo::Credits& f) {
        Open(f);
        Line(f, "2", "4");
        // The wait lets events through once it has told the user; the other PC is done then.
        rt_.atDoEvents(1, [&] {
            seen.push_back(f.MousePointer());
            other.Release();
        });
        d.answer(forms::vbOK, "Information Saved!");
        d.click(f.Command1);
        seen.push_back(f.MousePointer());
    });
    EXPECT_EQ(seen, (std::vector<int>{forms::vbArrowHourglass, forms::vbDefault}));
    EXPECT_EQ(Live().size(), 4u);
}

TEST_F(CreditsTest, ContractCustomerPostsNothing) {
    Play([&](vezo::Credits& f) {
        Open(f, "2");
        EXPECT_TRUE(f.Label1[9].Visible());
        Line(f, "1", "2");
        d.answer(forms::vbOK, "Information Saved!");
        d.click(f.Command1);
    });
    const auto recs = Records("credit", "CUST");
    const std::string rec = recs.back();
    EXPECT_EQ(rec, " 0002202409100001  2 0.011202409098*05150 30");
    EXPECT_EQ(Records("summary", "DATE").size(), 0u);
    EXPECT_EQ(FieldAt(Records("customer", "CODE")[1], 363, 10), "    100.00");
    EXPECT_NE(Get("20240913.aud").find("0002Sales Credit   20240910    0.00    0.00"),
              std::string::npos);
}

TEST_F(CreditsTest, SaveRefusals) {
    struct Case {
        const char* date;
        const char* truck;
        int level;
        const char* message;
    };
    const Case cases[] = {
        {"31-8-24", "3", 1, "Period has been closed!"},
        {"13-9-24", "3", 1, "Cannot enter future date!"},
        {"10-9-24", "0", 1, "Must have Truck No.!"},
        {"10-9-24", "3", 6, "You have No Access to this function!"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.message);
        s().UserLevel = c.level;
        Play([&](vezo::Credits& f) {
            Open(f);
            d.focus(f.CrDate);
            f.CrDate.setText(c.date);
            f.Text1.setText(c.truck);
            d.focus(f.Cdeldate);  // where leaving the credit date goes
            d.answer(forms::vbOK, c.message);
            d.click(f.Command1);
        });
        EXPECT_EQ(Live().size(), 3u);
    }
    // The day after the closed date is accepted.
    s().UserLevel = 1;
    Play([&](vezo::Credits& f) {
        Open(f);
        f.CrDate.setText("01-09-2024");
        d.answer(forms::vbOK, "Information Saved!");
        d.click(f.Command1);
    });
}

TEST_F(CreditsTest, PendingLineOfARefusedSaveIsNotTakenTwice) {
    s().UserLevel = 6;
    Play([&](vezo::Credits& f) {
        Open(f);
        d.type(f.Cprod, "2");
        d.press(forms::vbKeyReturn);
        d.type(f.Cqty, "4");
        d.answer(forms::vbOK, "You have No Access to this function!");
        d.press(forms::vbKeyF2);
        EXPECT_EQ(f.List1.ListCount(), 2);
        EXPECT_EQ(f.Cprod.Text(), "");
        d.answer(forms::vbOK, "You have No Access to this function!");
        d.press(forms::vbKeyF2);
        EXPECT_EQ(f.List1.ListCount(), 2);
    });
}

// A file write refused at each write of a credit in turn (the set on file freed and reversed,
// the list written and posted): the save tells which table it could not write, never
// "Information Saved!", and every file is as it was before the save.
TEST_F(CreditsTest, AWriteRefusedAtAnyPointStopsTheSaveAndIsTold) {
    const std::filesystem::path folder = dir();
    const auto start = fixture::WriteFaults::Snapshot(folder);
    int points = 0;
    for (int n = 1; n < 400; ++n) {
        SCOPED_TRACE("write " + std::to_string(n));
        fixture::WriteFaults::Restore(folder, start);
        std::string told;
        Play([&](vezo::Credits& f) {
            Open(f);
            Line(f, "2", "4", 1);
            d.answer(forms::vbOK);
            const std::size_t shown = d.messages().size();
            fixture::WriteFaults::Arm(n);
            d.click(f.Command1);
            fixture::WriteFaults::Disarm();
            ASSERT_EQ(d.messages().size(), shown + 1);
            told = d.messages().back().prompt;
        });
        if (!fixture::WriteFaults::Fired()) {
            EXPECT_EQ(told, "Information Saved!");
            break;
        }
        ++points;
        EXPECT_TRUE(told.rfind("Could not write ", 0) == 0 || told.rfind("Could Not Open ", 0) == 0)
            << told;
        // Every file is as it was before the save.
        EXPECT_EQ(fixture::WriteFaults::Changed(fixture::WriteFaults::Snapshot(folder), start), "")
            << told;
    }
    EXPECT_GT(points, 10);
}

// Two PCs on one set: this PC lists it and types a line; the other PC then saves a line into the
// same set. This save writes nothing, says so and lists the set as stored; saved again, the
// figures equal those of the two saves made one after the other.
TEST_F(CreditsTest, ASetSavedOnAnotherPcMeanwhileIsNotWrittenOver) {
    forms::Headless rt2;
    forms::Driver d2{rt2};
    vezo::State other(dir(), clock_, rt2);
    Settings(other);
    std::string afterOther;
    Play([&](vezo::Credits& f) {
        Open(f);
        Line(f, "2", "4");
        PlayOn(other, d2, [&](vezo::Credits& g) {
            Open(d2, g);
            Line(d2, g, "2", "1");
            d2.answer(forms::vbOK, "Information Saved!");
            d2.click(g.Command1);
        });
        afterOther = Figures();
        d.answer(forms::vbOK, shared::ChangedMeanwhileText(
                                  "the credits of customer 0001 of 10-09-2024, delivered "
                                  "09-09-2024 on truck 3"));
        d.press(forms::vbKeyF2);
        EXPECT_EQ(Figures(), afterOther);
        ASSERT_EQ(f.List1.ListCount(), 2);
        EXPECT_EQ(f.List1.List(1).substr(0, 35), "0002 BREAD                        1");
        d.select(f.List1, 0);
        d.click(f.Command2);
        d.answer(forms::vbOK, "Information Saved!");
        d.press(forms::vbKeyF2);
    });
    const std::string twoPcs = Figures();
    const auto lines = Live();

    Seed();
    Play([&](vezo::Credits& f) {
        Open(f);
        Line(f, "2", "1");
        d.answer(forms::vbOK, "Information Saved!");
        d.click(f.Command1);
        Open(f);
        d.select(f.List1, 0);
        d.click(f.Command2);
        d.answer(forms::vbOK, "Information Saved!");
        d.press(forms::vbKeyF2);
    });
    EXPECT_EQ(Figures(), twoPcs);
    EXPECT_EQ(Live(), lines);
}

// A set the list was not loaded from (the delivery date changed after the list was filled, or
// the list emptied by a save) is not replaced unseen: nothing is written and it is listed. A
// set with no lines may still take the list.
TEST_F(CreditsTest, ASetTheListWasNotLoadedFromIsNotReplacedUnseen) {
    const std::string start = Figures();
    Play([&](vezo::Credits& f) {
        Open(f);
        d.focus(f.Cdeldate);
        f.Cdeldate.setText("6-9-24");
        d.focus(f.Cprod);
        d.answer(forms::vbOK,
                 "This screen did not show the credits of customer 0001 of 10-09-2024, "
                 "delivered 06-09-2024 on truck 3 before the save.  Nothing was saved: they are "
                 "shown now.");
        d.click(f.Command1);
        EXPECT_EQ(Figures(), start);
        ASSERT_EQ(f.List1.ListCount(), 1);
        EXPECT_EQ(f.List1.List(0).substr(0, 35), "0002 BREAD                        5");
        // Saved, the list is empty: a second save does not free what the first wrote.
        d.answer(forms::vbOK, "Information Saved!");
        d.click(f.Command1);
        const std::string saved = Figures();
        d.answer(forms::vbOK);
        d.click(f.Command1);
        EXPECT_EQ(Figures(), saved);
        EXPECT_EQ(f.List1.ListCount(), 1);
    });
    EXPECT_EQ(Live().size(), 3u);
}

}  // namespace
