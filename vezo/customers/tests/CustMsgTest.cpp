// The customer's permanent message form opened from the customer form's "&Msg": the record of
// the code and three blanks written over or appended, daily messages left alone, a standard
// message taken as the customer's own text.
#include <gtest/gtest.h>

#include "shared/records/LoadStamp.h"
#include "vezo/core/tests/SecondPc.h"
#include "vezo/customers/CustMsg.h"
#include "vezo/customers/tests/CustFixture.h"

namespace {

using custfix::Cust;
using forms::vbOK;
using shared::PadRight;

class CustMsgForm : public custfix::CustForm {
  protected:
    void SetUp() override {
        custfix::CustForm::SetUp();
        Customers({Cust("0001", "ONE"), Cust("0007", "SEVEN")});
        Table("comments", {"  1" + PadRight("Closed Christmas Day", 96) + " ",
                           "  2" + PadRight("Please pay promptly", 96) + " "});
    }
    static std::string Msg(const std::string& code, const std::string& text,
                           const std::string& date) {
        return " " + code + PadRight(text, 96) + date;
    }
    void Message(std::function<void(vezo::CustMsg&)> play) {
        d.onModal<vezo::CustMsg>("CustMsg", std::move(play));
        Run([&](vezo::Customer& f) {
            Show(f, "0007");
            d.click(f.Cmsg);
            d.press(forms::vbKeyEscape);
        });
    }
};

TEST_F(CustMsgForm, APermanentMessageIsAddedBesideTheDailyOnesAndKeptSingle) {
    const std::string daily1 = Msg("0007", "Extra milk today", "ZAA");
    const std::string daily2 = Msg("0007", "No bread", "ZAB");
    Table("cmessage", {daily1, daily2, Msg("0001", "Other customer", "   ")});
    Message([&](vezo::CustMsg& f) {
        EXPECT_EQ(f.CmsgT.Text(), "");
        d.type(f.CmsgT, "Leave at side gate");
        d.answer(vbOK, "Information Saved!");
        d.click(f.Command1);
    });
    Message([&](vezo::CustMsg& f) {
        EXPECT_EQ(f.CmsgT.Text(), "Leave at side gate");
        d.click(f.Command3);
        d.type(f.CmsgT, "Ring bell");
        d.answer(vbOK, "Information Saved!");
        d.click(f.Command1);
    });
    const auto recs = Records("cmessage", "CODE");
    ASSERT_EQ(recs.size(), 4u);
    EXPECT_EQ(recs[1], Msg("0007", "Ring bell", "   "));
    EXPECT_EQ(recs[2], daily1);
    EXPECT_EQ(recs[3], daily2);
}

TEST_F(CustMsgForm, AStandardMessageIsStoredAsTheCustomersOwnText) {
    Table("cmessage");
    Message([&](vezo::CustMsg& f) {
        ASSERT_EQ(f.Combo1.ListCount(), 2);
        d.select(f.Combo1, 1);
        EXPECT_EQ(f.CmsgT.Text(), "Please pay promptly");
        d.answer(vbOK, "Information Saved!");
        d.click(f.Command1);
    });
    // Exit saves nothing; the customer form's tables stay open after the message form closed.
    Message([&](vezo::CustMsg& f) {
        d.type(f.CmsgT, " and often");
        d.click(f.Command2);
    });
    EXPECT_EQ(Records("cmessage", "CODE"),
              std::vector<std::string>{Msg("0007", "Please pay promptly", "   ")});
    Table("comments");
    Message([&](vezo::CustMsg& f) {
        EXPECT_EQ(f.CmsgT.Text(), "Please pay promptly");
        d.type(f.CmsgT, std::string(120, 'x'));
        EXPECT_EQ(f.CmsgT.Text().size(), 96u);
        d.click(f.Command2);
    });
}

// Two PCs: this PC shows customer 0007's message, the other PC saves a new one, then this PC
// saves. Left alone here, the other PC's message stays; changed on both, nothing is written,
// the user is told and the box shows the stored message.
TEST_F(CustMsgForm, AMessageSavedOnAnotherPcMeanwhileIsNotWrittenOver) {
    struct Case {
        const char* what;
        std::string mine;     // typed here; "" leaves the box alone
        std::string changed;  // what the message names; "" when the save goes through
    };
    const Case cases[] = {
        {"left alone here", "", ""},
        {"changed on both", "Back door", "the message of customer 0007"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Table("cmessage", {Msg("0007", "Leave at side gate", "   ")});
        Message([&](vezo::CustMsg& f) {
            if (!c.mine.empty()) {
                d.click(f.Command3);
                d.type(f.CmsgT, c.mine);
            }
            fixture::SecondPc pc2(s(), vezo::RegisterCustomersForms);
            pc2.Run<vezo::Customer>("Customer", [&](vezo::Customer& g) {
                g.Ccode.setText("0007");
                pc2.d.focus(g.Cname);
                pc2.d.onModal<vezo::CustMsg>("CustMsg", [&](vezo::CustMsg& h) {
                    pc2.d.click(h.Command3);
                    pc2.d.type(h.CmsgT, "Ring bell");
                    pc2.d.answer(vbOK, "Information Saved!");
                    pc2.d.click(h.Command1);
                });
                pc2.d.click(g.Cmsg);
                pc2.d.press(forms::vbKeyEscape);
            });
            d.answer(vbOK, c.changed.empty() ? "Information Saved!"
                                             : shared::ChangedMeanwhileText(c.changed));
            d.click(f.Command1);
            if (c.changed.empty()) return;
            EXPECT_EQ(f.CmsgT.Text(), "Ring bell");
            d.click(f.Command2);
        });
        EXPECT_EQ(Records("cmessage", "CODE"),
                  (std::vector<std::string>{Msg("0007", "Ring bell", "   ")}));
    }
}

}  // namespace
