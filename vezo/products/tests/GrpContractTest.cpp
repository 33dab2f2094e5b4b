// Contract cents per litre by group: the records of the three formats, a stored record shown by
// its own format, the browse by date and the new entry, reached through Pgroup.
#include <memory>

#include "shared/postings/UpdateLock.h"
#include "shared/records/LoadStamp.h"
#include "shared/schema/Tables.h"
#include "shared/text/TextHelpers.h"
#include "vezo/core/tests/Fixture.h"
#include "vezo/core/tests/SecondPc.h"
#include "vezo/products/Forms.h"
#include "vezo/products/GrpContract.h"
#include "vezo/products/Pgroup.h"

namespace {

namespace con = shared::schema::contract;

std::string Contract(const std::string& date, const std::string& group, const std::string& rest) {
    return shared::PadRight(" " + date + group + rest, con::kWidth);
}

class GrpContractTest : public fixture::Folder {
  protected:
    void SetUp() override {
        Folder::SetUp();
        vezo::RegisterProductsForms(s());
        s().UserLevel = 1;
        s().Today = "20240913";
        s().ContractLevel = 1;
        Options("0", "0", "0");
        Table("prodgrp", {fixture::Rec(31, {{2, "0001"}, {6, "MILK"}, {31, "1"}}),
                          fixture::Rec(31, {{2, "0002"}, {6, "CREAM"}, {31, "1"}})});
        Table("product");
    }
    void Options(const char* c18, const char* c4, const char* pct) {
        s().cfg.Config3.SetCategories18(c18);
        s().cfg.Config3.SetCategories4(c4);
        s().cfg.Config3.SetCategoryPercent(pct);
    }
    // Shows the rates form from Pgroup standing on group 0001.
    void Play(std::function<void(vezo::GrpContract&)> play) { Play(s(), d, std::move(play)); }
    static void Play(vezo::State& st, forms::Driver& d,
                     std::function<void(vezo::GrpContract&)> play) {
        d.onModal<vezo::Pgroup>("Pgroup", [&](vezo::Pgroup& p) {
            d.onModal<vezo::GrpContract>("GrpContract", [&](vezo::GrpContract& f) {
                play(f);
                if (f.Loaded()) d.click(f.Command2);
            });
            d.click(p.Command11);
            d.click(p.Command7);
        });
        ASSERT_TRUE(st.OpenForm("Pgroup"));
    }
    void Save(vezo::GrpContract& f, const std::string& date, std::vector<std::string> rates) {
        f.Text1[1].setText(date);
        for (std::size_t i = 0; i < rates.size(); ++i)
            f.Text1[2 + static_cast<int>(i)].setText(rates[i]);
        d.answer(forms::vbOK, "Information Saved!");
        d.click(f.Command1);
    }
    std::vector<std::string> Rates(vezo::GrpContract& f) {
        std::vector<std::string> out;
        for (int i = 2; i <= 19; ++i)
            if (f.Text1[i].Visible()) out.push_back(f.Text1[i].Text());
        return out;
    }
};

TEST_F(GrpContractTest, RecordsOfEachFormatInCentsAndPercentages) {
    struct Case {
        const char *c18, *c4, *pct;
        std::vector<std::string> rates;
        std::string rest;  // the record after date and group
    };
    const std::string c18 =
        "1    2    3    4    5    6    7    8    9    10   11   12   13   "
        "14   15   16   17   18.25";
    std::vector<std::string> eighteen;
    for (int i = 1; i <= 17; ++i) eighteen.push_back(std::to_string(i));
    eighteen.push_back("18.25");
    const Case cases[] = {
        {"0", "0", "0", {"3", "", "12", "1", "2", "9"}, "3     12 1  2  9  *"},
        {"0", "0", "1", {"3", "", "12", "1", "2", "9"}, "3     12 1  2  9  #"},
        {"0", "1", "0", {"1.5", "2", "", "10.5"}, "1.5 2       10.5   "},
        {"0", "1", "1", {"1.5", "2", "", "10.5"}, "1.5 2       10.5  %"},
        {"1", "0", "0", eighteen, std::string(18, ' ') + "$" + c18},
        {"1", "1", "1", eighteen, std::string(18, ' ') + "@" + c18},
    };
    for (const Case& c : cases) {
        Table("contract");
        Options(c.c18, c.c4, c.pct);
        Play([&](vezo::GrpContract& f) {
            EXPECT_EQ(f.Check1.Value(), c.pct[0] == '1' ? forms::vbChecked : forms::vbUnchecked);
            EXPECT_EQ(Rates(f).size(), c.rates.size());
            EXPECT_EQ(f.Label1[21].Caption(), c.rates.size() == 18
                                                  ? "300  SCR 0 - 150L"
                                                  : "621  Chain Stores Supermarkets");
            Save(f, "01-07-2024", c.rates);
            // Saved again for the same group and date: still one record.
            Save(f, "01-07-2024", c.rates);
        });
        EXPECT_EQ(Records("contract", "GROUP"),
                  (std::vector<std::string>{Contract("20240701", "0001", c.rest)}))
            << c.c18 << c.c4 << c.pct;
    }
}

TEST_F(GrpContractTest, AStoredRecordShowsByItsOwnFormat) {
    Options("1", "0", "0");
    Table("contract", {Contract("20240101", "0001", "5   6   7   8    "),
                       Contract("20240601", "0002", std::string(18, ' ') + "@" + "2.5")});
    Play([&](vezo::GrpContract& f) {
        // The group's latest record, format B, with four fields though new records are format C.
        EXPECT_EQ(f.Text1[1].Text(), "01-01-2024");
        EXPECT_EQ(Rates(f), (std::vector<std::string>{"5", "6", "7", "8"}));
        EXPECT_EQ(f.Label1[18].Caption(), "NO");
        EXPECT_EQ(f.Label1[8].Caption(), "Cents");
        EXPECT_EQ(f.Label1[25].Caption(), "");
        // Saving it writes format C.
        d.answer(forms::vbOK, "Information Saved!");
        d.click(f.Command1);
        // Group 0002's record in percentages.
        d.type(f.Text1[0], "2");
        d.press(forms::vbKeyReturn);
        EXPECT_EQ(f.Text1[0].Text(), "0002");
        EXPECT_EQ(f.Label1[10].Caption().substr(0, 5), "CREAM");
        EXPECT_EQ(Rates(f).size(), 18u);
        EXPECT_EQ(f.Text1[2].Text(), "2.5");
        EXPECT_EQ(f.Label1[18].Caption(), "YES");
        EXPECT_EQ(f.Label1[8].Caption(), "%");
    });
    EXPECT_EQ(Records("contract", "GROUP").at(0),
              Contract("20240101", "0001", std::string(18, ' ') + "$5    6    7    8"));
}

TEST_F(GrpContractTest, BrowseByDateAndNewEntry) {
    auto a = [](const char* rate) { return shared::PadRight(rate, 18) + "*"; };
    Table("contract", {Contract("20240101", "0001", a("1")), Contract("20240301", "0001", a("2")),
                       Contract("20240501", "0001", a("3")), Contract("20240201", "0002", a("4"))});
    Play([&](vezo::GrpContract& f) {
        EXPECT_EQ(f.Text1[1].Text(), "01-05-2024");  // the latest of the group
        EXPECT_EQ(f.Text1[2].Text(), "3");
        auto from = [&](const char* date, int button, const char* group = "0001") {
            f.Text1[0].setText(group);
            f.Text1[1].setText(date);
            d.click(f.Command3[button]);
            return f.Text1[0].Text() + " " + f.Text1[1].Text() + " " + f.Text1[2].Text();
        };
        // From a date not on file: the record before it; after it, the first later one is
        // passed over.
        EXPECT_EQ(from("01-04-2024", 1), "0001 01-03-2024 2");
        EXPECT_EQ(from("01-02-2024", 0), "0001 01-05-2024 3");
        EXPECT_EQ(from("01-03-2024", 0), "0001 01-05-2024 3");
        // Across groups in tag order; past the end an empty record of Pgroup's group today.
        EXPECT_EQ(from("01-05-2024", 0), "0002 01-02-2024 4");
        EXPECT_EQ(from("01-01-2030", 1), "0001 01-05-2024 3");
        EXPECT_EQ(from("01-01-2030", 1, "0002"), "0002 01-02-2024 4");
        EXPECT_EQ(from("01-01-2024", 1), "0001 13-09-2024 ");
        f.Text1[2].setText("9");
        EXPECT_EQ(from("01-03-2024", 2), "0001 13-09-2024 ");
        EXPECT_EQ(Rates(f), std::vector<std::string>(6, ""));

        f.Text1[1].setText(" ");
        d.answer(forms::vbOK, "You must specify a Valid Date!");
        d.click(f.Command3[0]);
        f.Text1[0].setText("0009");
        f.Text1[1].setText("01-03-2024");
        d.answer(forms::vbOK, "No Product Group!");
        d.click(f.Command3[0]);
        d.answer(forms::vbOK, "Product Group does not exist!");
        d.click(f.Command1);
    });
    EXPECT_EQ(Records("contract", "GROUP").size(), 4u);
}

// Two PCs: this one shows a group's rates of a date, another PC saves rates under that group
// and date through its own form, then this one saves. What the other saved is never put back
// unseen; rates of another date are no hindrance. (Rates saved under a date typed here are
// asked about below.)
TEST_F(GrpContractTest, RatesSavedOnAnotherPcMeanwhileAreNotWrittenOver) {
    auto a = [](const char* rate) { return shared::PadRight(rate, 18) + "*"; };
    struct Case {
        const char* what;
        const char* date;       // the date this PC saves, typed and left (empty: as shown)
        const char* otherDate;  // the date the other PC saves
        bool refused;
        std::vector<std::string> stored;
    };
    const Case cases[] = {
        {"the record shown saved there",
         "",
         "01-05-2024",
         true,
         {Contract("20240501", "0001", a("7"))}},
        {"another date saved there",
         "",
         "01-07-2024",
         false,
         {Contract("20240501", "0001", a("5")), Contract("20240701", "0001", a("7"))}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Table("contract", {Contract("20240501", "0001", a("3"))});
        Play([&](vezo::GrpContract& f) {
            EXPECT_EQ(f.Text1[1].Text(), "01-05-2024");
            if (*c.date) {
                f.Text1[1].setText("");
                d.type(f.Text1[1], c.date);
                d.press(forms::vbKeyReturn);
            }
            f.Text1[2].setText("");
            d.type(f.Text1[2], "5");
            fixture::SecondPc pc2(s(), vezo::RegisterProductsForms);
            pc2.s.ContractLevel = 1;
            Play(pc2.s, pc2.d, [&](vezo::GrpContract& g) {
                pc2.d.focus(g.Text1[1]);
                g.Text1[1].setText(c.otherDate);
                pc2.d.focus(g.Text1[2]);
                g.Text1[2].setText("7");
                pc2.d.answer(forms::vbOK, "Information Saved!");
                pc2.d.click(g.Command1);
            });
            if (c.refused) {
                const std::string shown = *c.date ? c.date : "01-05-2024";
                d.answer(forms::vbOK, shared::ChangedMeanwhileText(
                                          "the contract rates of group 0001 from " + shown));
                d.click(f.Command1);
                EXPECT_EQ(f.Text1[2].Text(), "7");  // what is stored is shown
                EXPECT_EQ(Records("contract", "GROUP"), c.stored);
                // Saved again from there, it goes on.
                f.Text1[2].setText("6");
            }
            d.answer(forms::vbOK, "Information Saved!");
            d.click(f.Command1);
        });
        if (!c.refused)
            EXPECT_EQ(Records("contract", "GROUP"), c.stored);
        else
            EXPECT_EQ(Records("contract", "GROUP").size(), c.stored.size());
    }
}

// Rates loaded for one date and saved under another date typed and left: the rates stored there
// are written over only when the user says so, Enter and No saving nothing and keeping the typed
// rates; Yes stores what the clerk would store by browsing to that date and typing there. Nothing
// stored there, or stored as loaded, asks nothing. Another PC saving that date before the save
// is named in the question; saving it while this save waits at the lock refuses the save, the
// stored rates shown.
TEST_F(GrpContractTest, RatesSavedUnderADateTypedAfterLoadingAskBeforeReplacingThatDatesRates) {
    auto a = [](const char* rate) { return shared::PadRight(rate, 18) + "*"; };
    const std::string june = Contract("20240601", "0001", a("5"));
    const std::string july = Contract("20240701", "0001", a("3"));
    auto question = [](const char* rate) {
        return shared::ReplaceStoredText("group 0001 from 01-06-2024",
                                         std::string("621  Chain Stores Supermarkets ") + rate,
                                         "01-07-2024");
    };
    // Another PC saves June's first rate through its form, over June's 5 as it is asked.
    auto otherSavesJune = [&](const char* rate) {
        fixture::SecondPc pc2(s(), vezo::RegisterProductsForms);
        pc2.s.ContractLevel = 1;
        Play(pc2.s, pc2.d, [&](vezo::GrpContract& g) {
            pc2.d.focus(g.Text1[1]);
            g.Text1[1].setText("01-06-2024");
            pc2.d.focus(g.Text1[2]);
            g.Text1[2].setText(rate);
            pc2.d.answer(forms::vbYes, question("5"));
            pc2.d.answer(forms::vbOK, "Information Saved!");
            pc2.d.click(g.Command1);
        });
    };
    enum Other { None, Before, AtTheLock };
    struct Case {
        const char* what;
        std::string juneStored;  // "" none
        int answer;              // -1 no question, 0 Enter
        Other other;
        std::vector<std::string> after;  // empty: as the control
    };
    const std::string june3 = Contract("20240601", "0001", a("3"));
    const std::string june8 = Contract("20240601", "0001", a("8"));
    const std::string june9 = Contract("20240601", "0001", a("9"));
    const Case cases[] = {
        {"Enter", june, 0, None, {june, july}},
        {"No", june, forms::vbNo, None, {june, july}},
        {"Yes", june, forms::vbYes, None, {}},
        {"nothing stored there", "", -1, None, {june8, july}},
        {"stored as loaded", june3, -1, None, {june8, july}},
        {"another PC saved there first, Yes", june, forms::vbYes, Before, {}},
        {"another PC saved there first, No", june, forms::vbNo, Before, {june9, july}},
        {"another PC saves there at the lock", june, forms::vbYes, AtTheLock, {june9, july}},
    };
    // The control: June browsed to and its first rate typed there.
    Table("contract", {june, july});
    Play([&](vezo::GrpContract& f) {
        d.click(f.Command3[1]);
        ASSERT_EQ(f.Text1[1].Text(), "01-06-2024");
        f.Text1[2].setText("");
        d.type(f.Text1[2], "8");
        d.answer(forms::vbOK, "Information Saved!");
        d.click(f.Command1);
    });
    const std::vector<std::string> control = Records("contract", "GROUP");
    ASSERT_EQ(control, (std::vector<std::string>{june8, july}));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::vector<std::string> start = {july};
        if (!c.juneStored.empty()) start.insert(start.begin(), c.juneStored);
        Table("contract", start);
        std::unique_ptr<shared::UpdateLock> held;
        Play([&](vezo::GrpContract& f) {
            ASSERT_EQ(f.Text1[1].Text(), "01-07-2024");
            f.Text1[1].setText("");
            d.type(f.Text1[1], "01-06-2024");
            d.press(forms::vbKeyReturn);
            f.Text1[2].setText("");
            d.type(f.Text1[2], "8");
            if (c.other == Before) otherSavesJune("9");
            const char* named = c.other == Before ? "9" : "5";
            if (c.answer == 0)
                d.answerEnter(question(named));
            else if (c.answer > 0)
                d.answer(c.answer, question(named));
            if (c.other == AtTheLock) {
                held = std::make_unique<shared::UpdateLock>(dir());
                rt_.atDoEvents(1, [&] {
                    held.reset();
                    otherSavesJune("9");
                });
                d.answer(forms::vbOK, shared::ChangedMeanwhileText(
                                          "the contract rates of group 0001 from 01-06-2024"));
            } else if (c.answer == -1 || c.answer == forms::vbYes) {
                d.answer(forms::vbOK, "Information Saved!");
            }
            d.click(f.Command1);
            EXPECT_EQ(rt_.pendingAnswers(), 0u);
            // Refused, what is stored there is shown; else the rates typed stay in their boxes.
            EXPECT_EQ(f.Text1[1].Text(), "01-06-2024");
            EXPECT_EQ(f.Text1[2].Text(), c.other == AtTheLock ? "9" : "8");
        });
        EXPECT_EQ(Records("contract", "GROUP"), c.after.empty() ? control : c.after);
    }
}

// Rates typed and the group box left: the group's latest record replaces them only when the
// user says so. No (Enter) keeps the typed rates, saved under the boxes' group and date; Yes
// shows the latest record, saved as it stands.
TEST_F(GrpContractTest, RatesTypedAreNotDroppedUnaskedByLeavingTheGroupBox) {
    auto a = [](const char* rate) { return shared::PadRight(rate, 18) + "*"; };
    const std::string june = Contract("20240601", "0001", a("5"));
    const std::string july = Contract("20240701", "0001", a("3"));
    const std::string cream = Contract("20240801", "0002", a("4"));
    struct Case {
        const char* what;
        const char* group;
        int answer;  // 0 Enter
        std::string question;
        std::vector<std::string> after;
        const char* shownRate;
    };
    const std::string june8 = Contract("20240601", "0001", a("8"));
    const Case cases[] = {
        {"same group, Enter",
         "1",
         0,
         shared::DropTypedText("group 0001 from 01-06-2024", "group 0001 from 01-07-2024"),
         {june8, july, cream},
         "8"},
        {"same group, No",
         "1",
         forms::vbNo,
         shared::DropTypedText("group 0001 from 01-06-2024", "group 0001 from 01-07-2024"),
         {june8, july, cream},
         "8"},
        {"same group, Yes",
         "1",
         forms::vbYes,
         shared::DropTypedText("group 0001 from 01-06-2024", "group 0001 from 01-07-2024"),
         {june, july, cream},
         "3"},
        {"another group, No",
         "2",
         forms::vbNo,
         shared::DropTypedText("group 0001 from 01-06-2024", "group 0002 from 01-08-2024"),
         {june, july, Contract("20240601", "0002", a("8")), cream},
         "8"},
        {"another group, Yes",
         "2",
         forms::vbYes,
         shared::DropTypedText("group 0001 from 01-06-2024", "group 0002 from 01-08-2024"),
         {june, july, cream},
         "4"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Table("contract", {june, july, cream});
        Play([&](vezo::GrpContract& f) {
            d.click(f.Command3[1]);
            ASSERT_EQ(f.Text1[1].Text(), "01-06-2024");
            f.Text1[2].setText("");
            d.type(f.Text1[2], "8");
            d.focus(f.Text1[0]);
            d.type(f.Text1[0], c.group);
            if (c.answer == 0)
                d.answerEnter(c.question);
            else
                d.answer(c.answer, c.question);
            d.focus(f.Text1[1]);
            EXPECT_EQ(f.Text1[2].Text(), c.shownRate);
            d.answer(forms::vbOK, "Information Saved!");
            d.click(f.Command1);
            EXPECT_EQ(rt_.pendingAnswers(), 0u);
        });
        EXPECT_EQ(Records("contract", "GROUP"), c.after);
    }
}

}  // namespace
