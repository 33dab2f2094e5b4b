// The supplier form shown from its registration over a small data folder: showing and browsing
// suppliers, the keys, the save (codes, freed records, the balance on file, SuppMore, access
// levels), the delete and its refusals, the missing SuppMore table and the form's fit.
#include <gtest/gtest.h>

#include "shared/records/LoadStamp.h"
#include "shared/schema/Tables.h"
#include "shared/text/TextHelpers.h"
#include "vezo/core/tests/Fixture.h"
#include "vezo/core/tests/SecondPc.h"
#include "vezo/suppliers/Forms.h"
#include "vezo/suppliers/Supplier.h"

namespace {

namespace t = shared::schema::supplier;
namespace m = shared::schema::suppmore;
using forms::vbCancel;
using forms::vbNo;
using forms::vbOK;
using forms::vbYes;

std::string Supp(const std::string& code, const std::string& name, const std::string& terms,
                 const std::string& balance) {
    std::string r(t::kWidth, ' ');
    shared::PutField(r, t::CODE, code);
    shared::PutField(r, t::NAME, name);
    shared::PutField(r, t::TERMS, terms);
    shared::PutField(r, t::BALANCE, balance);
    return r;
}

std::string More(const std::string& code, const std::string& mobile, const std::string& email) {
    std::string r(m::kWidth, ' ');
    shared::PutField(r, m::CODE, code);
    shared::PutField(r, m::MOBILE, mobile);
    shared::PutField(r, m::EMAIL, email);
    return r;
}

const std::string kUnsaved =
    std::string("Information has changed!!") + '\r' + "Do you wish to Proceed without Saving?";

class SupplierForm : public fixture::Folder {
  protected:
    void SetUp() override {
        fixture::Folder::SetUp();
        s().UserName = "SM";
        s().UserLevel = 1;
        s().Today = "20240913";
        for (const char* tb : {"purchase", "purcred", "spayment", "sadjust", "sinvoice"}) Table(tb);
        Table("supplier", {Supp("0001", "DAIRY FARMERS", "2", "    123.45"),
                           Supp("0002", "BAKERY", "7", "          ")});
        Table("SuppMore", {More("0001", "0412 345 678", "orders@dairy.example")});
        vezo::RegisterSuppliersForms(s());
    }
    void Run(std::function<void(vezo::Supplier&)> play) {
        d.onModal<vezo::Supplier>("Supplier", std::move(play));
        s().OpenForm("Supplier");
    }
    std::string Stored(const std::string& table, const std::string& code) {
        for (const auto& r : Records(table, "CODE"))
            if (shared::FieldAt(r, 2, 4) == code) return r;
        return "";
    }
};

TEST_F(SupplierForm, ShowsBrowsesAndListsTheSuppliers) {
    Run([&](vezo::Supplier& f) {
        EXPECT_EQ(f.Caption(), "Supplier Details");
        ASSERT_EQ(f.List1.ListCount(), 2);
        EXPECT_EQ(f.List1.List(0), "0001 " + shared::PadRight("DAIRY FARMERS", 25));
        EXPECT_EQ(f.txtFld[0].Text(), "0001");
        EXPECT_EQ(f.txtFld[1].Text(), "DAIRY FARMERS");
        EXPECT_EQ(f.txtFld[8].Text(), "0412 345 678");
        EXPECT_EQ(f.txtFld[9].Text(), "orders@dairy.example");
        EXPECT_EQ(f.Combo1.Text(), "60 Days");
        EXPECT_EQ(f.Label9.Caption(), " Balance $123.45");
        EXPECT_EQ(s().DataChanged, 0);

        d.click(f.Command4);  // "&Prev" on the first stays there
        EXPECT_EQ(f.txtFld[0].Text(), "0001");
        d.click(f.Command3);
        EXPECT_EQ(f.txtFld[1].Text(), "BAKERY");
        EXPECT_EQ(f.Combo1.Text(), "90 Days");  // a digit above 3
        EXPECT_EQ(f.Label9.Caption(), " Balance $0.00");
        EXPECT_EQ(f.txtFld[9].Text(), "");
        d.click(f.Command3);  // past the last: an empty supplier
        EXPECT_EQ(f.txtFld[0].Text(), "");
        EXPECT_EQ(f.txtFld[1].Text(), "");
        EXPECT_EQ(f.Label9.Caption(), " Balance $0.00");
        d.answer(vbOK, "You must specify a code!");
        d.click(f.Command6);
        EXPECT_EQ(f.txtFld[0].Text(), "0000");

        d.click(f.Command1);
        EXPECT_EQ(f.txtFld[0].Text(), "0001");
        d.click(f.Command2);
        EXPECT_EQ(f.txtFld[0].Text(), "0002");
        d.select(f.List1, 0);
        EXPECT_EQ(f.txtFld[1].Text(), "DAIRY FARMERS");
        // A code typed and left shows that supplier; one not on file keeps the fields.
        d.type(f.txtFld[0], "2");
        d.focus(f.txtFld[1]);
        EXPECT_EQ(f.txtFld[0].Text(), "0002");
        EXPECT_EQ(f.txtFld[1].Text(), "BAKERY");
        EXPECT_EQ(s().DataChanged, 0);
        d.type(f.txtFld[0], "9");
        d.focus(f.txtFld[1]);
        EXPECT_EQ(f.txtFld[0].Text(), "0009");
        EXPECT_EQ(f.txtFld[1].Text(), "BAKERY");
        d.click(f.Command8);
    });
}

TEST_F(SupplierForm, EnterWalksTheBoxesAndChangesAreGuarded) {
    Run([&](vezo::Supplier& f) {
        d.focus(f.txtFld[0]);
        const int order[] = {1, 2, 3, 4, 8, 5, 6, 7, 9};
        for (int i : order) {
            d.press(forms::vbKeyReturn);
            EXPECT_TRUE(f.txtFld[i].hasFocus()) << i;
        }
        d.press(forms::vbKeyReturn);
        EXPECT_TRUE(f.Command6.hasFocus());

        d.type(f.txtFld[2], "x");
        EXPECT_NE(s().DataChanged, 0);
        d.answer(vbNo, kUnsaved);
        d.click(f.Command3);
        EXPECT_EQ(f.txtFld[0].Text(), "0001");
        d.answer(vbNo, kUnsaved);
        d.click(f.Command5);
        EXPECT_EQ(f.txtFld[0].Text(), "0001");
        d.answer(vbNo, kUnsaved);
        d.press(forms::vbKeyEscape);
        EXPECT_TRUE(f.Visible());
        d.answer(vbYes, kUnsaved);
        d.press(forms::vbKeyEscape);
    });
}

TEST_F(SupplierForm, SavesNewSuppliersIntoFreedRecordsAndKeepsTheBalanceOnFile) {
    Table("supplier",
          {Supp("0001", "DAIRY FARMERS", "2", "    123.45"), Supp("0000", "", " ", "          ")});
    Run([&](vezo::Supplier& f) {
        // A new supplier typed as 7 takes the freed record.
        d.click(f.Command5);
        d.type(f.txtFld[0], "7");
        d.type(f.txtFld[1], "FLOUR MILL");
        d.type(f.txtFld[2], "1 MILL RD");
        d.type(f.txtFld[4], "02 9999 1234");
        d.select(f.Combo1, 1);
        d.type(f.txtFld[7], "12345678901");
        d.type(f.txtFld[9], "mill@example.com");
        d.answer(vbOK, "Information Saved");
        d.click(f.Command6);
        EXPECT_EQ(f.txtFld[0].Text(), "0007");
        EXPECT_EQ(s().DataChanged, 0);
        EXPECT_EQ(f.List1.List(f.List1.ListCount() - 1),
                  "0007 " + shared::PadRight("FLOUR MILL", 25));

        // Another program posts to supplier 0001 while it is shown; the save keeps that balance.
        d.select(f.List1, 1);
        ASSERT_EQ(f.txtFld[0].Text(), "0001");
        shared::OpenTable(core(), "supplier", 20, "CODE", 20);
        ASSERT_EQ(shared::SeekRecord(core(), "0001", 20), 0);
        std::string rec = core().RecStr;
        shared::PutField(rec, t::BALANCE, "    200.00");
        core().RecStr = rec;
        ASSERT_EQ(shared::WriteRecord(core(), 20, xb::d4recNoLow(core().DbHandle[20])), 0);
        vezo::CloseSlot(s(), 20, 20);
        d.type(f.txtFld[6], "JO");
        d.answer(vbOK, "Information Saved");
        d.click(f.Command6);
        d.click(f.Command8);
    });

    const auto recs = Records("supplier", "CODE");
    ASSERT_EQ(recs.size(), 2u);  // the freed record was reused
    std::string want(t::kWidth, ' ');
    shared::PutField(want, t::CODE, "0007");
    shared::PutField(want, t::NAME, "FLOUR MILL");
    shared::PutField(want, t::ADDR1, "1 MILL RD");
    shared::PutField(want, t::PHONE, "02 9999 1234");
    shared::PutField(want, t::TERMS, "1");
    shared::PutField(want, t::ABN, "12345678901");
    EXPECT_EQ(Stored("supplier", "0007"), want);
    EXPECT_EQ(shared::FieldAt(Stored("supplier", "0001"), t::BALANCE), "    200.00");
    EXPECT_EQ(shared::FieldAt(Stored("supplier", "0001"), t::CONTACT), shared::PadRight("JO", 19));
    // SuppMore: 0001 rewritten (mobile kept as shown), 0007 appended.
    const auto more = Records("SuppMore", "CODE");
    ASSERT_EQ(more.size(), 2u);
    EXPECT_EQ(Stored("SuppMore", "0007"), More("0007", "", "mill@example.com"));
    EXPECT_EQ(Stored("SuppMore", "0001"), More("0001", "0412 345 678", "orders@dairy.example"));
}

TEST_F(SupplierForm, TheSaveRefusesInOrderAndLevelFiveHasNoAccess) {
    struct Case {
        int level;
        const char* code;
        const char* name;
        const char* message;
    };
    const Case cases[] = {
        {4, "", "X", "You must specify a code!"},
        {4, "5", "  ", "No name entered!"},
        {5, "", "", "You have No Access to this function!"},
        {5, "5", "GOOD NAME", "You have No Access to this function!"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.message);
        s().UserLevel = c.level;
        Run([&](vezo::Supplier& f) {
            d.click(f.Command5);
            d.type(f.txtFld[0], c.code);
            d.type(f.txtFld[1], c.name);
            d.answer(vbOK, c.message);
            d.click(f.Command6);
            d.click(f.Command8);  // "E&xit" asks nothing
        });
    }
    EXPECT_EQ(Records("supplier", "CODE").size(), 2u);
    EXPECT_EQ(Records("SuppMore", "CODE").size(), 1u);
}

TEST_F(SupplierForm, DeletesOnlyWithoutPurchasesCreditsPaymentsOrAdjustments) {
    Table("supplier",
          {Supp("0001", "DAIRY FARMERS", "2", "    123.45"),
           Supp("0002", "BAKERY", "0", "          "), Supp("0003", "EXPENSES", "0", "          ")});
    Table("spayment", {fixture::Rec(38, {{2, "0001"}, {6, "20240910"}, {14, "  100.00"}})});
    Table("sinvoice",
          {fixture::Rec(shared::schema::sinvoice::kWidth, {{2, "0002"}, {6, "20240910"}})});
    Table("SuppMore", {More("0001", "", "a@b"), More("0002", "", "c@d")});
    Run([&](vezo::Supplier& f) {
        s().UserLevel = 3;
        d.answer(vbOK, "You have No Access to this function!");
        d.click(f.Command7);
        s().UserLevel = 2;
        d.answer(vbOK, "Transactions present!");
        d.click(f.Command7);
        d.click(f.Command3);
        ASSERT_EQ(f.txtFld[0].Text(), "0002");
        d.answer(vbCancel, "Proceed to delete Supplier");
        d.click(f.Command7);
        EXPECT_EQ(f.List1.ListCount(), 3);
        d.answer(vbOK, "Proceed to delete Supplier");
        d.click(f.Command7);
        EXPECT_EQ(f.List1.ListCount(), 2);
        EXPECT_EQ(f.List1.List(1).substr(0, 4), "0003");
        EXPECT_EQ(f.txtFld[1].Text(), "BAKERY");  // the fields keep the deleted supplier
        d.click(f.Command8);
    });
    EXPECT_NE(Stored("supplier", "0001"), "");
    EXPECT_EQ(Stored("supplier", "0002"), "");
    EXPECT_EQ(Stored("SuppMore", "0002"), "");
    EXPECT_NE(Stored("SuppMore", "0001"), "");
}

TEST_F(SupplierForm, WithoutSuppMoreItSaysSoAndCloses) {
    std::filesystem::remove(dir() + "SuppMore.dbf");
    d.answer(vbOK, "The file SuppMore.dbf must be present to run this version of the program!!");
    Run([&](vezo::Supplier& f) {
        EXPECT_FALSE(f.Visible());
        EXPECT_EQ(f.List1.ListCount(), 0);
        EXPECT_EQ(f.Combo1.ListCount(), 0);
    });
}

TEST_F(SupplierForm, EveryControlLiesInsideTheForm) {
    vezo::Supplier f(s());
    for (const forms::Control* c : f.Controls()) {
        EXPECT_LE(c->Left() + c->Width(), f.ScaleWidth()) << c->fullName();
        EXPECT_LE(c->Top() + c->Height(), f.ScaleHeight()) << c->fullName();
    }
}

// Two PCs: this PC shows supplier 0001 and changes a box, the other PC saves its change, then
// this PC saves: fields only one changed are kept from each (the mobile of SuppMore too), said
// and shown; the phone changed on both writes nothing, says so and shows what is stored with
// this PC's other typed fields, which the next save stores.
TEST_F(SupplierForm, AnotherPcsChangeMadeMeanwhileIsKeptOrStopsTheSave) {
    struct Case {
        const char* what;
        int box;              // the box this PC changes
        std::string text;     // to this
        std::string contact;  // the contact typed too; "" none
        std::string changed;  // what the message names; "" when the save goes through
        std::string kept;     // what a merge says it kept; "" none
        std::string phone, mobile;  // stored afterwards
    };
    const Case cases[] = {
        {"different fields: both kept", 6, "JAN", "", "", "the Phone, Mobile of supplier 0001",
         "5550 2222", "0499 000 111"},
        {"the same field changed on both", 4, "5550 3333", "", "the Phone of supplier 0001", "",
         "5550 2222", "0499 000 111"},
        // Refused, the contact typed stays in its box: saved again, it is stored.
        {"the same field on both, another typed too", 4, "5550 3333", "JAN",
         "the Phone of supplier 0001", "", "5550 2222", "0499 000 111"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Table("supplier", {Supp("0001", "DAIRY FARMERS", "2", "    123.45")});
        Table("SuppMore", {More("0001", "0412 345 678", "orders@dairy.example")});
        std::string afterOther;
        Run([&](vezo::Supplier& f) {
            f.txtFld[c.box].setText("");
            d.type(f.txtFld[c.box], c.text);
            if (!c.contact.empty()) d.type(f.txtFld[6], c.contact);
            fixture::SecondPc pc2(s(), vezo::RegisterSuppliersForms);
            pc2.Run<vezo::Supplier>("Supplier", [&](vezo::Supplier& g) {
                for (int box : {4, 8}) g.txtFld[box].setText("");
                pc2.d.type(g.txtFld[4], "5550 2222");
                pc2.d.type(g.txtFld[8], "0499 000 111");
                pc2.d.answer(vbOK, "Information Saved");
                pc2.d.click(g.Command6);
                pc2.d.click(g.Command8);
            });
            afterOther = Get("supplier.dbf") + Get("SuppMore.dbf");
            d.answer(vbOK, c.changed.empty() ? "Information Saved"
                                             : shared::ChangedMeanwhileText(c.changed));
            if (!c.kept.empty()) d.answer(vbOK, shared::KeptMeanwhileText(c.kept));
            d.click(f.Command6);
            EXPECT_EQ(f.txtFld[4].Text(), "5550 2222");
            EXPECT_EQ(f.txtFld[8].Text(), "0499 000 111");
            if (!c.changed.empty()) {
                EXPECT_EQ(Get("supplier.dbf") + Get("SuppMore.dbf"), afterOther);
                EXPECT_EQ(f.txtFld[6].Text(), c.contact);
                d.answer(vbOK, "Information Saved");
                d.click(f.Command6);
            }
            d.click(f.Command8);
        });
        const std::string r = Stored("supplier", "0001");
        EXPECT_EQ(shared::RTrim(shared::FieldAt(r, t::PHONE)), c.phone);
        EXPECT_EQ(shared::RTrim(shared::FieldAt(r, t::CONTACT)), c.box == 6 ? c.text : c.contact);
        EXPECT_EQ(shared::FieldAt(r, t::BALANCE), "    123.45");
        EXPECT_EQ(shared::RTrim(shared::FieldAt(Stored("SuppMore", "0001"), m::MOBILE)), c.mobile);
    }
}

// The supplier shown is changed before this PC deletes it: on another PC (its phone, or the
// mobile of its SuppMore record), the delete is refused, told and the stored supplier shown, and
// a second delete goes through; by this PC's own save, or looked at only on another PC, the
// delete goes through at once. The tables end as when the change is made first and the supplier
// then shown and deleted.
TEST_F(SupplierForm, ASupplierChangedSinceItWasShownIsNotDeletedUnseen) {
    using Steps = std::function<void(forms::Driver&, vezo::Supplier&)>;
    const auto change = [](int box, const std::string& text) -> Steps {
        return [box, text](forms::Driver& dr, vezo::Supplier& f) {
            dr.click(f.Command3);  // on to BAKERY
            f.txtFld[box].setText("");
            dr.type(f.txtFld[box], text);
            dr.answer(vbOK, "Information Saved");
            dr.click(f.Command6);
        };
    };
    const Steps look = [](forms::Driver& dr, vezo::Supplier& f) { dr.click(f.Command3); };
    struct Case {
        const char* what;
        Steps other, mine;  // on another PC, and here, before the delete
        bool refused;
        const char* phone;    // shown after the refusal
        const char* changed;  // what the deleted records hold of the change ("" none)
    };
    const Case cases[] = {
        {"the phone saved on another PC", change(4, "5550 2222"), nullptr, true, "5550 2222",
         "5550 2222"},
        {"the mobile saved on another PC", change(8, "0499 000 111"), nullptr, true, "",
         "0499 000 111"},
        {"the phone saved here", nullptr, change(4, "5550 2222"), false, "", "5550 2222"},
        {"looked at on another PC", look, nullptr, false, "", ""},
    };
    const auto start = [&] {
        Table("supplier", {Supp("0001", "DAIRY FARMERS", "2", "    123.45"),
                           Supp("0002", "BAKERY", "0", "          ")});
        Table("SuppMore", {More("0001", "", "a@b"), More("0002", "", "c@d")});
    };
    const auto books = [&] {
        std::vector<std::string> all = RecordsByNumber("supplier", "CODE");
        for (const std::string& r : RecordsByNumber("SuppMore", "CODE")) all.push_back(r);
        return all;
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The control: the change made first, then the supplier shown and deleted.
        start();
        Run([&](vezo::Supplier& f) {
            if (c.other || c.mine) (c.other ? c.other : c.mine)(d, f);
            d.click(f.Command8);
        });
        Run([&](vezo::Supplier& f) {
            d.click(f.Command3);
            d.answer(vbOK, "Proceed to delete Supplier");
            d.click(f.Command7);
            d.click(f.Command8);
        });
        const std::vector<std::string> control = books();

        start();
        Run([&](vezo::Supplier& f) {
            if (c.mine)
                c.mine(d, f);
            else
                d.click(f.Command3);
            if (c.other) {
                fixture::SecondPc pc2(s(), vezo::RegisterSuppliersForms);
                pc2.Run<vezo::Supplier>("Supplier", [&](vezo::Supplier& g) {
                    c.other(pc2.d, g);
                    pc2.d.click(g.Command8);
                });
            }
            if (c.refused) {
                d.answer(vbOK, "Proceed to delete Supplier");
                d.answer(vbOK, shared::ChangedMeanwhileText("supplier 0002"));
                d.click(f.Command7);
                EXPECT_NE(Stored("supplier", "0002"), "");
                EXPECT_EQ(f.txtFld[1].Text(), "BAKERY");
                EXPECT_EQ(f.txtFld[4].Text(), c.phone);
            }
            d.answer(vbOK, "Proceed to delete Supplier");
            d.click(f.Command7);
            EXPECT_EQ(f.List1.ListCount(), 1);
            EXPECT_EQ(d.runtime().pendingAnswers(), 0u);
            d.click(f.Command8);
        });
        EXPECT_EQ(Stored("supplier", "0002"), "");
        EXPECT_EQ(books(), control);
        if (*c.changed) {
            bool held = false;
            for (const std::string& r : control)
                held = held || r.find(c.changed) != std::string::npos;
            EXPECT_TRUE(held);
        }
    }
}

// The supplier shown is deleted on another PC first: this PC's delete is told so, deletes nothing
// more and shows the supplier as gone; the tables are those of the other PC's delete alone.
TEST_F(SupplierForm, ASupplierDeletedOnAnotherPcMeanwhileIsToldAndShownAsGone) {
    const auto start = [&] {
        Table("supplier", {Supp("0001", "DAIRY FARMERS", "2", "    123.45"),
                           Supp("0002", "BAKERY", "0", "          ")});
        Table("SuppMore", {More("0001", "", "a@b"), More("0002", "", "c@d")});
    };
    const auto books = [&] {
        std::vector<std::string> all = RecordsByNumber("supplier", "CODE");
        for (const std::string& r : RecordsByNumber("SuppMore", "CODE")) all.push_back(r);
        return all;
    };
    const auto remove = [](forms::Driver& dr, vezo::Supplier& f) {
        dr.click(f.Command3);  // on to BAKERY
        dr.answer(vbOK, "Proceed to delete Supplier");
        dr.click(f.Command7);
    };
    start();
    Run([&](vezo::Supplier& f) {
        remove(d, f);
        d.click(f.Command8);
    });
    const std::vector<std::string> control = books();

    start();
    Run([&](vezo::Supplier& f) {
        d.click(f.Command3);
        fixture::SecondPc pc2(s(), vezo::RegisterSuppliersForms);
        pc2.Run<vezo::Supplier>("Supplier", [&](vezo::Supplier& g) {
            remove(pc2.d, g);
            pc2.d.click(g.Command8);
        });
        d.answer(vbOK, "Proceed to delete Supplier");
        d.answer(vbOK, shared::ChangedMeanwhileText("supplier 0002"));
        d.click(f.Command7);
        EXPECT_EQ(f.txtFld[1].Text(), "");
        EXPECT_EQ(f.List1.ListCount(), 1);
        EXPECT_EQ(d.runtime().pendingAnswers(), 0u);
        d.click(f.Command8);
    });
    EXPECT_EQ(books(), control);
}

}  // namespace
