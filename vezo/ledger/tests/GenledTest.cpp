// Ledger accounts: the save with its refusals in their order, a rename that keeps the amounts,
// and the delete refused for protected accounts, accounts with amounts and accounts that a
// posting, supplier invoice or direct expense names.
#include "platform/xbase/Calls.h"
#include "shared/postings/LedgerPostings.h"
#include "shared/postings/UpdateLock.h"
#include "shared/records/LoadStamp.h"
#include "shared/records/Tables.h"
#include "shared/schema/Tables.h"
#include "shared/text/TextHelpers.h"
#include "vezo/core/tests/Fixture.h"
#include "vezo/core/tests/SecondPc.h"
#include "vezo/ledger/Forms.h"
#include "vezo/ledger/Genled.h"

namespace {

namespace gl = shared::schema::genled;

std::string Account(const std::string& code, const std::string& name,
                    std::initializer_list<std::pair<int, std::string>> amounts = {}) {
    std::string r = fixture::Rec(gl::kWidth, {{2, code}, {6, name}});
    for (auto& [col, v] : amounts) shared::PutField(r, col, 12, v);
    return r;
}

class GenledTest : public fixture::Folder {
  protected:
    void SetUp() override {
        Folder::SetUp();
        vezo::RegisterLedgerForms(s());
        s().UserLevel = 1;
        Accounts();
        Table("posting",
              {fixture::Rec(44, {{2, "20240901"}, {10, "T"}, {11, "6100"}, {15, "6300"}})});
        Table("expense", {fixture::Rec(48, {{2, "6400"}, {6, "20240902"}})});
        Table("Sinvoice", {fixture::Rec(56, {{2, "0001"}, {6, "20240903"}, {14, "6600"}})});
    }
    void Accounts() {
        Table("genled",
              {Account("6100", "OFFICE"), Account("1040", "LOANS"), Account("2120", "PETTY CASH"),
               Account("6060", "FREIGHT"),
               Account("6200", "RENT", {{38, "      150.00"}, {314, "       -2.50"}}),
               Account("6300", "PHONE"), Account("6400", "POWER"), Account("6600", "FUEL")});
    }
    void Play(std::function<void(vezo::Genled&)> play) {
        d.onModal<vezo::Genled>("Genled", [&](vezo::Genled& f) {
            play(f);
            if (f.Loaded()) d.click(f.Command2);
        });
        ASSERT_TRUE(s().OpenForm("Genled"));
    }
    std::vector<std::string> Codes() {
        std::vector<std::string> out;
        for (const auto& r : Records("genled", "CODE")) out.push_back(r.substr(1, 4));
        return out;
    }
};

TEST_F(GenledTest, SavesNewAndRenamedAccountsAndRefusesInOrder) {
    Play([&](vezo::Genled& f) {
        EXPECT_EQ(f.Combo1.ListCount(), 8);
        EXPECT_EQ(f.Text1.Text(), "");  // loaded with nothing chosen in the boxes
        d.type(f.Text1, "12");
        d.press(forms::vbKeyReturn);
        EXPECT_EQ(f.Text1.Text(), "0012");
        d.type(f.Text2, "SUSPENSE");
        d.answer(forms::vbOK, "Information Saved");
        d.press(forms::vbKeyF2);
        EXPECT_EQ(f.Text1.Text(), "");
        d.select(f.Combo1, 0);
        EXPECT_EQ(f.Text1.Text(), "0012");
        EXPECT_EQ(f.Text2.Text(), "SUSPENSE");

        // A rename of an account with amounts, the list showing the new name at once.
        d.type(f.Text1, "6200");
        d.press(forms::vbKeyReturn);
        EXPECT_EQ(f.Text2.Text(), "RENT");
        d.type(f.Text2, "RENT AND RATES");
        d.answer(forms::vbOK, "Information Saved");
        d.click(f.Command1);
        d.select(f.Combo1, "6200 " + shared::PadRight("RENT AND RATES", 32));
        EXPECT_EQ(f.Text2.Text(), "RENT AND RATES");

        const std::pair<const char*, const char*> refused[] = {
            {"1040", "Protected Account!"}, {"6060", "Protected Account!"},
            {"0", "Must have a code!"},     {"", "Must have a code!"},
            {"ab", "Must have a code!"},    {"-5", "Must have a code!"}};
        for (auto [code, message] : refused) {
            f.Text1.setText(code);
            f.Text2.setText("X");
            d.answer(forms::vbOK, message);
            d.click(f.Command1);
        }
    });
    EXPECT_EQ(Records("genled", "CODE").at(0), Account("0012", "SUSPENSE"));
    EXPECT_EQ(Records("genled", "CODE").at(5),
              Account("6200", "RENT AND RATES", {{38, "      150.00"}, {314, "       -2.50"}}));
    EXPECT_EQ(Codes().size(), 9u);
}

TEST_F(GenledTest, UsersAboveLevelOneChangeNothing) {
    s().UserLevel = 2;
    const std::string before = Get("genled.dbf");
    Play([&](vezo::Genled& f) {
        f.Text1.setText("1000");  // protected, yet the access message wins
        f.Text2.setText("X");
        d.answer(forms::vbOK, "You have No Access to this function!");
        d.click(f.Command1);
        f.Text1.setText("6300");
        d.answer(forms::vbOK, "You have No Access to this function!");
        d.click(f.Command4);
    });
    EXPECT_EQ(Get("genled.dbf"), before);
}

TEST_F(GenledTest, DeletesOnlyUnusedAccounts) {
    Play([&](vezo::Genled& f) {
        const std::pair<const char*, const char*> refused[] = {
            {"2120", "Protected Ledger!"},
            {"6200", "Amounts are present for the Ledger!"},
            {"6100", "Transactions are present for the Ledger!"},  // ledger 1 of a posting
            {"6300", "Transactions are present for the Ledger!"},  // ledger 2 of a posting
            {"6400", "Transactions are present for the Ledger!"},  // a direct expense
            {"6600", "Transactions are present for the Ledger!"},  // a supplier invoice
            {"7777", "Ledger does not exist!"}};
        for (auto [code, message] : refused) {
            f.Text1.setText(code);
            d.answer(forms::vbYes, std::string("Delete ledger ") + code + "?");
            d.answer(forms::vbOK, message);
            d.click(f.Command4);
        }
        f.Text1.setText("1040");
        d.answer(forms::vbNo, "Delete ledger 1040?");
        d.click(f.Command4);
        for (const char* code : {"1040", "6060"}) {
            f.Text1.setText(code);
            d.answer(forms::vbYes);
            d.answer(forms::vbOK, "Ledger deleted!");
            d.click(f.Command4);
        }
        EXPECT_EQ(f.Combo1.ListCount(), 6);
        EXPECT_EQ(f.Text1.Text(), "");
    });
    EXPECT_EQ(Codes(), (std::vector<std::string>{"2120", "6100", "6200", "6300", "6400", "6600"}));
    // The deleted records keep what they held.
    const std::string dbf = Get("genled.dbf");
    EXPECT_NE(dbf.find("*" + Account("1040", "LOANS").substr(1)), std::string::npos);
    EXPECT_NE(dbf.find("*" + Account("6060", "FREIGHT").substr(1)), std::string::npos);
}

TEST_F(GenledTest, DeleteWithoutSupplierInvoicesTable) {
    std::filesystem::remove(dir() + "Sinvoice.dbf");
    std::filesystem::remove(dir() + "Sinvoice.cdx");
    Play([&](vezo::Genled& f) {
        f.Text1.setText("6600");
        d.answer(forms::vbYes);
        d.answer(forms::vbOK, "Ledger deleted!");
        d.click(f.Command4);
    });
    EXPECT_EQ(Codes().size(), 7u);
}

TEST_F(GenledTest, SearchKeyLeavesTheAccountsOpenAndEscCloses) {
    bool searched = false;
    s().Forms["CustSrch"] = [&](vezo::State&) { searched = true; };
    Play([&](vezo::Genled& f) {
        d.press(forms::vbKeyF1);
        EXPECT_TRUE(searched);
        d.type(f.Text1, "6300");
        d.press(forms::vbKeyReturn);
        EXPECT_EQ(f.Text2.Text(), "PHONE");
        d.press(forms::vbKeyEscape);
        EXPECT_FALSE(f.Loaded());
    });
}

TEST_F(GenledTest, EveryControlLiesInsideTheForm) {
    vezo::Genled f(s());
    for (const forms::Control* c : f.Controls()) {
        EXPECT_LE(c->Left() + c->Width(), f.ScaleWidth()) << c->fullName();
        EXPECT_LE(c->Top() + c->Height(), f.ScaleHeight()) << c->fullName();
    }
}

// A genled that another program holds for itself can be read but not written: the save and the
// delete say so, and the list stays as it was.
TEST_F(GenledTest, AFailedWriteIsTold) {
    const std::string before = Get("genled.dbf");
    auto other = xb::code4initVB();
    xb::code4accessMode(other.get(), 1);
    xb::Table* held = xb::d4open(other.get(), dir() + "genled");
    ASSERT_NE(held, nullptr);
    Play([&](vezo::Genled& f) {
        f.Text1.setText("6700");
        f.Text2.setText("CLEANING");
        d.answer(forms::vbOK, "The account could not be written!  Nothing has been saved.");
        d.click(f.Command1);
        f.Text1.setText("1040");
        d.answer(forms::vbYes, "Delete ledger 1040?");
        d.answer(forms::vbOK, "The account could not be deleted!");
        d.click(f.Command4);
        EXPECT_EQ(f.Combo1.ListCount(), 8);
    });
    xb::d4close(held);
    EXPECT_EQ(Get("genled.dbf"), before);
}

// Two PCs: this PC shows an account (or a code not on file), the other PC saves it, then this PC
// saves. A name left alone here keeps the other PC's, and the user is told so; a name changed on
// both, or an account added there, writes nothing: the user is told and the stored name is
// shown, which the next save keeps.
// A posting another PC makes to the account shown moves only its month figures: the rename
// typed here is saved without a word of it, and the posting stands.
TEST_F(GenledTest, APostingMeanwhileNeitherStopsNorIsToldOfARename) {
    Play([&](vezo::Genled& f) {
        d.type(f.Text1, "6300");
        d.press(forms::vbKeyReturn);
        d.type(f.Text2, "TELEPHONE");
        fixture::SecondPc pc2(s(), vezo::RegisterLedgerForms);
        shared::Core& c2 = pc2.s.core;
        pc2.s.cfg.Config1.SetLedgerOn("1");
        c2.Today = "20240912";
        {
            shared::UpdateLock lock(c2.DataDir);
            ASSERT_TRUE(lock);
            shared::OpenTable(c2, "genled", 7, "CODE", 7);
            shared::PostLedger(c2, pc2.s.cfg, "6300", "20240910", 7, 25.00);
            ASSERT_EQ(lock.Release(), 0);
        }
        xb::d4close(c2.DbHandle[7]);
        c2.DbHandle[7] = nullptr;
        d.answer(forms::vbOK, "Information Saved");
        d.press(forms::vbKeyF2);
    });
    const std::string r = Records("genled", "CODE").at(5);
    EXPECT_EQ(shared::RTrim(shared::FieldAt(r, gl::NAME)), "TELEPHONE");
    EXPECT_NE(r, Account("6300", "TELEPHONE"));  // the posting's figure is kept
}

TEST_F(GenledTest, AnAccountSavedOnAnotherPcMeanwhileIsNotWrittenOver) {
    struct Case {
        const char* what;
        std::string code;  // shown here
        std::string mine;  // typed here; "" leaves the name alone
        std::string changed;
    };
    const Case cases[] = {
        {"left alone here", "6300", "", ""},
        {"renamed on both", "6300", "PHONE AND FAX", "the name of account 6300"},
        {"added there", "0012", "SUSPENSE", "account 0012 (added there)"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Accounts();
        Play([&](vezo::Genled& f) {
            d.type(f.Text1, c.code);
            d.press(forms::vbKeyReturn);
            if (!c.mine.empty()) d.type(f.Text2, c.mine);
            fixture::SecondPc pc2(s(), vezo::RegisterLedgerForms);
            pc2.Run<vezo::Genled>("Genled", [&](vezo::Genled& g) {
                pc2.d.type(g.Text1, c.code);
                pc2.d.press(forms::vbKeyReturn);
                pc2.d.type(g.Text2, "TELEPHONE");
                pc2.d.answer(forms::vbOK, "Information Saved");
                pc2.d.click(g.Command1);
                pc2.d.click(g.Command2);
            });
            if (!c.changed.empty()) {
                d.answer(forms::vbOK, shared::ChangedMeanwhileText(c.changed));
                d.press(forms::vbKeyF2);
                EXPECT_EQ(f.Text2.Text(), "TELEPHONE");
            } else {
                d.answer(forms::vbOK, shared::KeptMeanwhileText("the name of account 6300"));
            }
            d.answer(forms::vbOK, "Information Saved");
            d.press(forms::vbKeyF2);
        });
        const std::vector<std::string> stored = Records("genled", "CODE");
        EXPECT_EQ(c.code == "6300" ? stored.at(5) : stored.at(0), Account(c.code, "TELEPHONE"));
        EXPECT_EQ(Codes().size(), c.code == "6300" ? 8u : 9u);
    }
}

// The account shown is renamed before this PC deletes it: on another PC, the delete is refused,
// told and the stored name shown, and a second delete goes through; by this PC's own save, or
// looked at only on another PC, the delete goes through at once. The table ends as when the
// rename is made first and the account then shown and deleted.
TEST_F(GenledTest, AnAccountChangedSinceItWasShownIsNotDeletedUnseen) {
    using Steps = std::function<void(forms::Driver&, vezo::Genled&)>;
    const Steps show = [](forms::Driver& dr, vezo::Genled& f) {
        dr.type(f.Text1, "7100");
        dr.press(forms::vbKeyReturn);
    };
    const Steps rename = [show](forms::Driver& dr, vezo::Genled& f) {
        show(dr, f);
        f.Text2.setText("");
        dr.type(f.Text2, "SUNDRY AND OTHER");
        dr.answer(forms::vbOK, "Information Saved");
        dr.click(f.Command1);
    };
    struct Case {
        const char* what;
        Steps other, mine;  // on another PC, and here, before the delete
        bool refused;
        const char* name;  // of the account deleted
    };
    const Case cases[] = {
        {"renamed on another PC", rename, nullptr, true, "SUNDRY AND OTHER"},
        {"renamed here", nullptr, rename, false, "SUNDRY AND OTHER"},
        {"looked at on another PC", show, nullptr, false, "SUNDRY"},
    };
    const auto remove = [&](vezo::Genled& f) {
        d.answer(forms::vbYes, "Delete ledger 7100?");
        d.answer(forms::vbOK, "Ledger deleted!");
        d.click(f.Command4);
    };
    const auto start = [&] {
        Table("genled", {Account("6100", "OFFICE"), Account("7100", "SUNDRY")});
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The control: the change made first, then the account shown and deleted.
        start();
        Play([&](vezo::Genled& f) {
            if (c.other || c.mine) (c.other ? c.other : c.mine)(d, f);
            show(d, f);
            remove(f);
        });
        const std::vector<std::string> control = RecordsByNumber("genled", "CODE");

        start();
        Play([&](vezo::Genled& f) {
            if (c.mine) c.mine(d, f);
            show(d, f);
            if (c.other) {
                fixture::SecondPc pc2(s(), vezo::RegisterLedgerForms);
                pc2.Run<vezo::Genled>("Genled", [&](vezo::Genled& g) {
                    c.other(pc2.d, g);
                    pc2.d.click(g.Command2);
                });
            }
            if (c.refused) {
                d.answer(forms::vbYes, "Delete ledger 7100?");
                d.answer(forms::vbOK, shared::ChangedMeanwhileText("account 7100"));
                d.click(f.Command4);
                EXPECT_EQ(f.Text2.Text(), "SUNDRY AND OTHER");
                EXPECT_EQ(Codes().size(), 2u);
            }
            remove(f);
            EXPECT_EQ(d.runtime().pendingAnswers(), 0u);
        });
        EXPECT_EQ(Codes(), std::vector<std::string>{"6100"});
        EXPECT_EQ(RecordsByNumber("genled", "CODE"), control);
        EXPECT_EQ(control.at(1), "*" + Account("7100", c.name).substr(1));
    }
}

}  // namespace
