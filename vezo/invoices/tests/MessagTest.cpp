// The standard messages form opened from the main menu's "&Messages": saves by the typed
// number (written over or appended), browsing past either end, and a missing table.
#include <gtest/gtest.h>

#include <filesystem>

#include "shared/records/LoadStamp.h"
#include "shared/text/TextHelpers.h"
#include "vezo/core/menu.h"
#include "vezo/core/tests/Fixture.h"
#include "vezo/core/tests/SecondPc.h"
#include "vezo/invoices/Forms.h"
#include "vezo/invoices/Messag.h"

namespace {

using forms::vbOK;
using shared::PadRight;

std::string Comment(const std::string& num, const std::string& text) {
    return " " + num + PadRight(text, 96) + " ";
}

class MessagForm : public fixture::Folder {
  protected:
    void SetUp() override {
        fixture::Folder::SetUp();
        s().UserName = "SM";
        s().UserLevel = 1;
        vezo::RegisterInvoicesForms(s());
    }
    void Run(std::function<void(vezo::Messag&)> play) {
        d.onModal<vezo::Messag>("Messag", std::move(play));
        s().OpenForm("Messag");
    }
    // New, the number and the text typed, Save.
    void SaveNew(vezo::Messag& f, const std::string& num, const std::string& text) {
        d.click(f.Command6);
        d.type(f.MsgNumT, num);
        d.type(f.MsgText, text);
        d.answer(vbOK, "Information Saved!");
        d.click(f.MsgSave);
    }
};

TEST_F(MessagForm, SavesGoByTheTypedNumber) {
    Table("comments", {Comment(" 2", "Closed Christmas Day")});
    Run([&](vezo::Messag& f) {
        EXPECT_EQ(f.MsgNumT.Text(), " 2");
        EXPECT_EQ(f.MsgText.Text(), "Closed Christmas Day");
        SaveNew(f, "7", "Pay by Friday");
        // "07" is the same number: the record is written over, not added.
        SaveNew(f, "07", "Pay by Thursday");
        SaveNew(f, "", "No number");
        // Letters are dropped, Enter moves on to the text; the text takes at most 96.
        d.click(f.Command6);
        d.type(f.MsgNumT, "1x2");
        d.press(forms::vbKeyReturn);
        EXPECT_EQ(f.ActiveControl(), &f.MsgText);
        d.type(f.MsgText, std::string(100, 'm'));
        d.answer(vbOK, "Information Saved!");
        d.click(f.MsgSave);
        // A shown message saved under another number leaves it as it was.
        d.click(f.Command1);
        d.click(f.Command4);
        EXPECT_EQ(f.MsgNumT.Text(), " 2");
        f.MsgNumT.setText("");
        d.type(f.MsgNumT, "3");
        d.answer(vbOK, "Information Saved!");
        d.click(f.MsgSave);
        d.click(f.Command2);
    });
    EXPECT_EQ(Records("comments", "MSGNUM"),
              (std::vector<std::string>{
                  Comment(" 0", "No number"), Comment(" 2", "Closed Christmas Day"),
                  Comment(" 3", "Closed Christmas Day"), Comment(" 7", "Pay by Thursday"),
                  Comment("12", std::string(96, 'm'))}));
}

TEST_F(MessagForm, BrowsingStopsAtTheFirstAndShowsBlanksPastTheLast) {
    Table("comments", {Comment(" 5", "Five"), Comment(" 1", "One"), Comment(" 9", "Nine")});
    Run([&](vezo::Messag& f) {
        EXPECT_EQ(f.MsgText.Text(), "One");
        d.click(f.Command5);
        EXPECT_EQ(f.MsgNumT.Text(), " 1");
        EXPECT_EQ(f.MsgText.Text(), "One");
        d.click(f.Command4);
        EXPECT_EQ(f.MsgText.Text(), "Five");
        d.click(f.Command3);
        EXPECT_EQ(f.MsgText.Text(), "Nine");
        d.click(f.Command4);
        EXPECT_EQ(f.MsgNumT.Text(), "");
        EXPECT_EQ(f.MsgText.Text(), "");
        EXPECT_EQ(s().NewRecord, 1);
        // Past the end a save makes whatever number is typed.
        d.type(f.MsgNumT, "4");
        d.type(f.MsgText, "Four");
        d.answer(vbOK, "Information Saved!");
        d.click(f.MsgSave);
        d.click(f.Command1);
        d.click(f.Command4);
        EXPECT_EQ(f.MsgText.Text(), "Four");
        d.click(f.Command2);
    });
    EXPECT_EQ(Records("comments", "MSGNUM").at(1), Comment(" 4", "Four"));
}

TEST_F(MessagForm, AMissingTableGivesAMessageAndAnEmptyForm) {
    for (const char* gone : {"comments.dbf", "comments.vdx"}) {
        Table("comments", {Comment(" 1", "One")});
        std::filesystem::remove(dir() + gone);
        d.answer(vbOK,
                 "Could not open the message table comments!  Rebuild the indexes from the "
                 "Supervisor Module.");
        Run([&](vezo::Messag& f) {
            EXPECT_EQ(f.MsgText.Text(), "");
            d.click(f.Command4);
            d.type(f.MsgNumT, "3");
            d.answer(vbOK, "Could not open the message table comments!  Nothing was saved.");
            d.click(f.MsgSave);
            d.click(f.Command2);
        });
    }
}

TEST_F(MessagForm, TheMainMenusMessagesButtonOpensIt) {
    Table("comments", {Comment(" 1", "One")});
    bool shown = false;
    d.onModal<vezo::menu>("menu", [&](vezo::menu& m) { d.click(m.Command18); });
    d.onModal<vezo::Messag>("Messag", [&](vezo::Messag& f) {
        shown = f.MsgText.Text() == "One";
        EXPECT_EQ(s().core.FuncCode, 61);
        d.click(f.Command2);
    });
    vezo::menu m(s());
    m.Show(forms::vbModal);
    EXPECT_TRUE(shown);
}

// Two PCs: this PC shows message 2, the other PC saves a new text for it, then this PC saves.
// Left alone here, the other PC's text stays; changed here too, nothing is written, the user is
// told and the box shows the stored text, which the next save may replace; saved under another
// number, message 2 keeps the other PC's text.
TEST_F(MessagForm, AMessageSavedOnAnotherPcMeanwhileIsNotWrittenOver) {
    struct Case {
        const char* what;
        std::string num;   // typed here over the shown " 2"; "" leaves it
        std::string mine;  // typed here; "" leaves the text alone
        bool refused;
        std::vector<std::string> stored;
    };
    const Case cases[] = {
        {"left alone here", "", "", false, {Comment(" 2", "Closed Boxing Day")}},
        {"changed on both", "", "Closed all week", true, {Comment(" 2", "Closed all week")}},
        {"saved under another number",
         "3",
         "Closed all week",
         false,
         {Comment(" 2", "Closed Boxing Day"), Comment(" 3", "Closed all week")}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Table("comments", {Comment(" 2", "Closed Christmas Day")});
        Run([&](vezo::Messag& f) {
            if (!c.num.empty()) {
                f.MsgNumT.setText("");
                d.type(f.MsgNumT, c.num);
            }
            if (!c.mine.empty()) {
                f.MsgText.setText("");
                d.type(f.MsgText, c.mine);
            }
            fixture::SecondPc pc2(s(), vezo::RegisterInvoicesForms);
            pc2.Run<vezo::Messag>("Messag", [&](vezo::Messag& g) {
                g.MsgText.setText("");
                pc2.d.type(g.MsgText, "Closed Boxing Day");
                pc2.d.answer(vbOK, "Information Saved!");
                pc2.d.click(g.MsgSave);
                pc2.d.click(g.Command2);
            });
            if (c.refused) {
                d.answer(vbOK, shared::ChangedMeanwhileText("message 2"));
                d.click(f.MsgSave);
                EXPECT_EQ(f.MsgText.Text(), "Closed Boxing Day");
                f.MsgText.setText("");
                d.type(f.MsgText, c.mine);
            }
            d.answer(vbOK, "Information Saved!");
            d.click(f.MsgSave);
            d.click(f.Command2);
        });
        EXPECT_EQ(Records("comments", "MSGNUM"), c.stored);
    }
}

}  // namespace
