// The splash form's login against user.txt, the main and reports menus' dispatch and refusals
// through the function table, their other buttons, and the main loop played from a script.
#include <gtest/gtest.h>

#include "Fixture.h"
#include "platform/forms/Script.h"
#include "platform/forms/testing/AccessKeys.h"
#include "shared/forms/Passwords.h"
#include "shared/records/FixedFiles.h"
#include "shared/records/tests/BadFiles.h"
#include "shared/text/TextHelpers.h"
#include <sstream>
#include "vezo/core/Form1.h"
#include "vezo/core/Functions.h"
#include "vezo/core/Main.h"
#include "vezo/core/Reports.h"
#include "vezo/core/menu.h"

namespace {

class LoginTest : public fixture::Folder {
protected:
    void SetUp() override {
        Folder::SetUp();
        StandardFolder();
    }
    // Shows the splash form and plays act on it; returns the end message, or "-" when the
    // login succeeded.
    std::string Splash(const std::function<void(vezo::Form1&)>& act) {
        d.onModal<vezo::Form1>("Form1", act);
        try {
            vezo::Form1 f(s());
            f.Show(forms::vbModal);
        } catch (const shared::ProgramEnd& e) {
            return e.what();
        }
        return "-";
    }
    std::string LogIn(const std::string& typed) {
        return Splash([&](vezo::Form1& f) {
            d.type(f.Text1, typed);
            d.press(forms::vbKeyReturn);
        });
    }
};

TEST_F(LoginTest, TheFirstMatchingLineDecides) {
    const std::string h1 = shared::HashPassword("pw1");
    const std::string h2 = shared::HashPassword("twin");
    const std::string old = shared::ScramblePassword("old", shared::UserFileShift);
    struct Case {
        const char* typed;
        int level;
        const char* name;
    } cases[] = {
        {"pw1", 3, "AB"},   // a hashed line
        {"old", 2, "CD"},   // a line still in the old scrambled form
        {"twin", 4, "G1"},  // two lines with the same password: the first
        {"lone", 5, ""},    // a user name of two blanks
        {"PW1", 0, ""},     // case counts
        {"half", 0, ""},    // a line with a single ":" never matches
        {"zero", 0, ""},    // a level that reads as 0
        {"nobody", 0, ""},
    };
    for (const auto& c : cases) {
        Users({"no colon here", "AB:" + h1 + ": 3", "CD:" + old + ":2", "EF:half",
               "G1:" + h2 + ":4", "G2:" + h2 + ":1", "  :" + shared::HashPassword("lone") + ":5",
               "ZZ:" + shared::HashPassword("zero") + ":0"});
        s().UserLevel = 0;
        s().UserName.clear();
        if (c.level == 0) d.answer(forms::vbOK, "Unauthorised access!");
        const std::string end = LogIn(std::string(" ") + c.typed + " ");
        EXPECT_EQ(end, c.level ? "-" : "Unauthorised access!") << c.typed;
        EXPECT_EQ(s().UserLevel, c.level) << c.typed;
        if (c.level) {
            EXPECT_EQ(s().UserName, c.name) << c.typed;
        }
    }
}

TEST_F(LoginTest, UserFileLinesEndInCrLfCrOrLfAlike) {
    for (const std::string end : {"\r\n", "\r", "\n"}) {
        // Lines in the older scrambled form: the line ends are what this is about.
        Put("user.txt", "AB:" + shared::ScramblePassword("pw1", shared::UserFileShift) + ":3" + end +
                            "CD:" + shared::ScramblePassword("pw2", shared::UserFileShift) + ":2" + end);
        s().UserLevel = 0;
        EXPECT_EQ(LogIn("pw2"), "-") << (end == "\r" ? "CR" : end == "\n" ? "LF" : "CR LF");
        EXPECT_EQ(s().UserLevel, 2);
        EXPECT_EQ(s().UserName, "CD");
    }
}

TEST_F(LoginTest, NoUserFileRefusesAndAnEmptyPasswordEndsSilently) {
    d.answer(forms::vbOK, "Unauthorised access!");
    EXPECT_EQ(LogIn("pw1"), "Unauthorised access!");
    Users({"AB:" + shared::HashPassword("pw1") + ":1"});
    const auto shown = d.messages().size();
    EXPECT_EQ(LogIn("   "), "");
    EXPECT_EQ(d.messages().size(), shown);
}

TEST_F(LoginTest, TheSplashOpensWithTheFocusInThePasswordBox) {
    // What the user types first, without clicking anywhere, is the password.
    Users({"AB:" + shared::HashPassword("pw1") + ":1"});
    EXPECT_EQ(Splash([&](vezo::Form1& f) {
                  EXPECT_EQ(f.ActiveControl(), &f.Text1);
                  for (int key : {forms::vbKeyA + 15, forms::vbKeyA + 22, forms::vbKey0 + 1})
                      d.press(key);  // p w 1
                  d.press(forms::vbKeyReturn);
              }),
              "-");
    EXPECT_EQ(s().UserLevel, 1);
}

TEST_F(LoginTest, EnterEscTheButtonAndTheCloseBoxAllLogIn) {
    const std::vector<std::function<void(vezo::Form1&)>> ways = {
        [&](vezo::Form1&) { d.press(forms::vbKeyReturn); },
        [&](vezo::Form1&) { d.press(forms::vbKeyEscape); },
        [&](vezo::Form1& f) { d.click(f.Command1); },
        [&](vezo::Form1& f) { d.close(f); },
    };
    for (std::size_t i = 0; i < ways.size(); ++i) {
        Users({"AB:" + shared::HashPassword("pw1") + ":1"});
        s().UserLevel = 0;
        EXPECT_EQ(Splash([&](vezo::Form1& f) {
                      d.type(f.Text1, "pw1");
                      ways[i](f);
                  }),
                  "-")
            << i;
        EXPECT_EQ(s().UserLevel, 1) << i;
    }
}

TEST_F(LoginTest, NothingClosesTheSplashWhileBusy) {
    Users({"AB:" + shared::HashPassword("pw1") + ":2"});
    EXPECT_EQ(Splash([&](vezo::Form1& f) {
                  EXPECT_EQ(s().Busy, 0);
                  d.type(f.Text1, "pw1");
                  s().Busy = 1;
                  d.press(forms::vbKeyReturn);
                  d.click(f.Command1);
                  d.close(f);
                  EXPECT_TRUE(f.Visible());
                  s().Busy = 0;
                  d.click(f.Command1);
              }),
              "-");
    EXPECT_EQ(s().UserLevel, 2);
}

TEST_F(LoginTest, TheTruckLapsAndTheNoticeChangesFourTimes) {
    Users({"AB:" + shared::HashPassword("pw1") + ":1"});
    Splash([&](vezo::Form1& f) {
        std::vector<std::string> texts;
        f.Label3.Change = [&] { texts.push_back(f.Label3.Caption()); };
        d.wait(50L * 1071);  // one lap: 720 -> 5405 -> 50 -> 720 again
        EXPECT_EQ(f.Truck.Left(), 720);
        EXPECT_EQ(texts.size(), 4u);
        d.type(f.Text1, "pw1");
        d.click(f.Command1);
    });
}

// A menu shown on its own, with the forms it opens recorded.
class MenuTest : public fixture::Folder {
protected:
    void SetUp() override {
        Folder::SetUp();
        for (const auto& f : vezo::MenuFunctions())
            s().Forms[std::string(f.form)] = [this, name = std::string(f.form)](vezo::State&) {
                opened.push_back(name);
            };
        for (const char* name : {"CustSrch", "Expenses"})
            s().Forms[name] = [this, name](vezo::State&) { opened.push_back(name); };
    }
    template <class Menu>
    void Show(const std::function<void(Menu&)>& act) {
        d.onModal<Menu>(std::is_same_v<Menu, vezo::menu> ? "menu" : "Reports", act);
        Menu m(s());
        m.Show(forms::vbModal);
    }
    std::vector<std::string> opened;
};

TEST_F(MenuTest, MainMenuButtonsStoreTheirCodeAndOpenOnlyWhatTheLevelAllows) {
    struct Case {
        const char* button;
        int index;
        int level;
        const char* csd;
        int code;
        const char* form;  // "" refused
    } cases[] = {
        {"Command1", 0, 6, "0", 11, "Customer"},  {"Command1", 6, 2, "0", 17, "Discount"},
        {"Command1", 6, 3, "0", 17, ""},          {"Command1", 8, 3, "0", 19, ""},
        {"Command2", 6, 6, "0", 27, "sOrder"},    {"Command3", 2, 2, "1", 43, ""},
        {"Command3", 2, 1, "1", 43, "Pprice"},    {"Command3", 2, 2, "0", 43, "Pprice"},
        {"Command3", 2, 3, "0", 43, ""},          {"Command7", 1, 5, "0", 32, "Sinvoice"},
        {"Command18", -1, 6, "0", 61, "Messag"},  {"Command28", -1, 6, "0", 51, "Handheld"},
    };
    for (const auto& c : cases) {
        opened.clear();
        s().UserLevel = c.level;
        s().cfg.Config3.SetCsdOptions(c.csd);
        s().LevyTotal = 9;
        Show<vezo::menu>([&](vezo::menu& m) {
            auto* b = m.control(c.button, c.index);
            ASSERT_NE(b, nullptr) << c.button;
            d.click(*b);
        });
        EXPECT_EQ(s().core.FuncCode, c.code) << c.button << c.index;
        EXPECT_EQ(opened, *c.form ? std::vector<std::string>{c.form} : std::vector<std::string>{})
            << c.button << c.index << " level " << c.level;
        if (std::string(c.button) == "Command1") {
            EXPECT_EQ(s().LevyTotal, 0) << c.index;
        }
    }
}

// A file a form cannot be shown without that cannot be read (here the forms' settings file as
// each bad kind) is named when the menu opens the form; the menu goes on, and opens the form once
// the file is mended.
TEST_F(MenuTest, AFileAFormCannotBeReadIsNamedAndTheMenuGoesOn) {
    s().UserLevel = 1;
    // The form opens a table before the file it cannot be shown without: the table is closed
    // with it, its slot left free for the next form.
    Table("customer", {fixture::Rec(444, {{2, "0001"}})});
    bool tableOpen = false;
    s().Forms["Messag"] = [&](vezo::State& st) {
        shared::OpenTable(st.core, "customer", 3, "CODE", 3, shared::OpenChecks::None);
        tableOpen = st.core.DbHandle[3] != nullptr;
        shared::ReadFormSettings(st.core, 5);
        opened.push_back("Messag");
    };
    const std::string path = dir() + "config2.dat";
    for (const auto& bad : fixture::BadKinds()) {
        fixture::Plant(path, bad);
        opened.clear();
        // The menu closes to open the form, and the program's loop shows it again.
        Show<vezo::menu>([&](vezo::menu& m) {
            d.answer(forms::vbOK, "The file " + path + " cannot be read (" + bad.why + ").");
            d.click(m.Command18);
        });
        EXPECT_TRUE(opened.empty()) << bad.what;
        EXPECT_TRUE(tableOpen) << bad.what;
        EXPECT_EQ(s().core.DbHandle[3], nullptr) << bad.what;
        EXPECT_EQ(s().core.TagHandle[3], nullptr) << bad.what;
        EXPECT_FALSE(s().Ended);
        fixture::Unplant(path);
        Show<vezo::menu>([&](vezo::menu& m) { d.click(m.Command18); });
        EXPECT_EQ(opened, std::vector<std::string>{"Messag"}) << bad.what;
        EXPECT_EQ(rt_.pendingAnswers(), 0u) << bad.what;
    }
}

TEST_F(MenuTest, ReportsNeedTheConfiguredLevel) {
    for (const char* max : {" ", "0"}) {
        s().cfg.Config1.SetMaxReportAccess(max);
        s().UserLevel = 6;
        s().core.FuncCode = 0;
        Show<vezo::menu>([&](vezo::menu& m) { d.click(m.Command17); });
        EXPECT_EQ(s().core.FuncCode, -1) << max;
    }
    s().cfg.Config1.SetMaxReportAccess("2");
    s().UserLevel = 2;
    s().core.FuncCode = 0;
    Show<vezo::menu>([&](vezo::menu& m) { d.click(m.Command17); });
    EXPECT_EQ(s().core.FuncCode, -1);
    s().UserLevel = 3;
    s().core.FuncCode = 0;
    Show<vezo::menu>([&](vezo::menu& m) {
        d.answer(forms::vbOK, "You have No Access to this function!");
        d.click(m.Command17);
        EXPECT_TRUE(m.Visible());
        d.click(m.Mexit);
    });
    EXPECT_EQ(s().core.FuncCode, 0);
}

TEST_F(MenuTest, ReportButtonsStoreTheirNumberAndRefuseByLevel) {
    struct Case {
        const char* button;
        int index;
        int level;
        int report;
        bool shown;
    } cases[] = {
        {"Command1", 3, 3, 4, false},  {"Command1", 3, 2, 4, true},   {"Command1", 4, 4, 5, false},
        {"Command1", 4, 3, 5, true},   {"Command4", 2, 4, 13, false}, {"Command1", 0, 4, 1, true},
        {"Command13", -1, 3, 34, false}, {"Command14", -1, 6, 35, true}, {"Command7", 0, 3, 41, false},
        {"Command11", 4, 6, 25, true}, {"Command7", 4, 2, 45, true},
    };
    for (const auto& c : cases) {
        opened.clear();
        s().UserLevel = c.level;
        Show<vezo::Reports>([&](vezo::Reports& m) { d.click(*m.control(c.button, c.index)); });
        EXPECT_EQ(s().core.ReportNo, c.report) << c.button << c.index;
        EXPECT_EQ(s().core.FuncCode, -1);
        EXPECT_EQ(opened.size(), c.shown ? 1u : 0u) << c.button << c.index << " level " << c.level;
    }
    Show<vezo::Reports>([&](vezo::Reports& m) { d.click(m.Command2); });
    EXPECT_EQ(s().core.FuncCode, 0);
}

TEST_F(MenuTest, LabelsF1F7HelpAndRefresh) {
    s().core.WeekRec = shared::WeekRecord::FromText("620240105202401110000000");
    s().core.WeekParity = 2;
    s().UserName = "AB";
    s().cfg.Config1.SetFirmName("RIDGE DAIRY");
    StandardFolder();
    cfg.Config1.SetFirmName("Ridge Dairy Pty");
    cfg.Config1.SetInvoicePrinter("3");
    WriteConfig();
    Table("customer", {fixture::Rec(444, {{2, "0001"}}), fixture::Rec(444, {{2, "0002"}})});
    Show<vezo::menu>([&](vezo::menu& m) {
        EXPECT_EQ(m.Cweek.Caption(), " Current Week 05-01-2024  to  11-01-2024   (Week 2)");
        EXPECT_EQ(m.Label1.Caption(), std::string("RIDGE DAIRY") + '\r' + "  Ver 13.51");
        EXPECT_EQ(m.Label2.Caption(), " User AB");
        d.press(forms::vbKeyF1);
        d.press(forms::vbKeyF7);
        EXPECT_TRUE(m.Visible());
        d.click(m.Command16);
        // A byte put in: named, the record held not read shifted.
        const std::string good = Get("Config1.dat");
        Put("Config1.dat", good.substr(0, 300) + "x" + good.substr(300));
        d.answer(forms::vbOK, "The file " + dir() + "Config1.dat cannot be read (larger than such a file can be, "
                                              "which is not read).");
        d.click(m.Command24);
        EXPECT_EQ(shared::RTrim(s().cfg.Config1.FirmName()), "RIDGE DAIRY");
        Put("Config1.dat", good);
        d.click(m.Command24);
        d.click(m.Mexit);
    });
    EXPECT_EQ(opened, (std::vector<std::string>{"CustSrch", "Expenses"}));
    ASSERT_EQ(rt_.helpShown().size(), 1u);
    EXPECT_EQ(rt_.helpShown()[0].file, "\\vidi32\\vidi32.hlp");
    EXPECT_EQ(s().CustSrchCount, 2);
    EXPECT_EQ(shared::RTrim(s().cfg.Config1.FirmName()), "Ridge Dairy Pty");
    EXPECT_EQ(s().cfg.Config1.InvoicePrinter(), "3");
    EXPECT_TRUE(s().Ended);
}

// Alt+R is marked by "C&reate Order" and "&Reports": the first press moves to Create Order, the
// second to Reports, and Enter opens the reports menu.
TEST_F(MenuTest, AltRTwiceAndEnterReachTheReportsMenu) {
    s().UserLevel = 1;
    Show<vezo::menu>([&](vezo::menu& m) {
        d.press('R', forms::vbAltMask);
        EXPECT_TRUE(m.Command1[7].hasFocus());
        EXPECT_TRUE(m.Visible());
        d.press('R', forms::vbAltMask);
        EXPECT_TRUE(m.Command17.hasFocus());
        d.press(forms::vbKeyReturn);
    });
    EXPECT_EQ(s().core.FuncCode, -1);
    EXPECT_TRUE(opened.empty());
}

// Every button of both menus that marks a letter is reached by it, a shared letter by pressing it
// again; a letter only one button marks opens its form at once.
TEST_F(MenuTest, EveryMenuButtonIsReachedByItsAccessKey) {
    s().UserLevel = 1;
    int reached = 0;
    Show<vezo::menu>([&](vezo::menu& m) {
        const auto walk = forms::testing::WalkAccessKeys(d, m);
        EXPECT_TRUE(walk.faults.empty()) << walk.lines();
        reached += walk.reached;
        d.click(m.Mexit);
    });
    Show<vezo::Reports>([&](vezo::Reports& m) {
        const auto walk = forms::testing::WalkAccessKeys(d, m);
        EXPECT_TRUE(walk.faults.empty()) << walk.lines();
        reached += walk.reached;
        d.click(m.Command2);
    });
    EXPECT_GE(reached, 40);
    // A unique letter: "&Truck Inventory" opens at once.
    Show<vezo::menu>([&](vezo::menu&) { d.press('T', forms::vbAltMask); });
    EXPECT_EQ(opened, std::vector<std::string>{"TruckInv"});
}

// The whole program from a script: start, log in, the reports menu, back, exit.
TEST_F(LoginTest, AScriptedRunLogsInOpensTheReportsMenuAndExits) {
    Users({"AB:" + shared::HashPassword("demo") + ":1"});
    forms::Script script = forms::Script::fromFile(d, VIDI_SOURCE_DIR "/vezo/core/tests/vezo.script");
    script.clock = [&](const std::string& when) {
        if (auto t = os::parseDateTime(when)) clock_.set(*t);
    };
    std::ostringstream err;
    EXPECT_EQ(script.run([&] { vezo::Main(s()); }, err), 0) << err.str();
    EXPECT_EQ(s().UserName, "AB");
    EXPECT_TRUE(s().Ended);
    EXPECT_EQ(Get("Week.dat").substr(0, 17), "62024092020240926");
}

// A data folder that does not exist is named and ends the program; one without "config1.dat"
// ends it silently; in neither is anything created.
TEST_F(LoginTest, AWrongDataFolderEndsTheProgramBeforeAnyFileIsMade) {
    std::filesystem::create_directory(dir_ / "empty");
    struct Case {
        std::string dataDir;
        std::string message;
    } cases[] = {
        {dir() + "missing/", "The data folder " + dir() + "missing/ does not exist!"},
        {dir() + "empty/", ""},
    };
    for (auto& c : cases) {
        vezo::State st(c.dataDir, clock_, rt_);
        if (!c.message.empty()) d.answer(forms::vbOK, c.message);
        const auto shown = d.messages().size();
        try {
            vezo::Main(st);
            ADD_FAILURE() << "no end";
        } catch (const shared::ProgramEnd& e) {
            EXPECT_EQ(e.what(), c.message);
        }
        EXPECT_EQ(d.messages().size(), shown + (c.message.empty() ? 0 : 1)) << c.dataDir;
    }
    EXPECT_FALSE(std::filesystem::exists(dir_ / "missing"));
    EXPECT_TRUE(std::filesystem::is_empty(dir_ / "empty"));
}

// A rate file, the week or the month ends cut inside a record (one byte of each) are never read
// as blanks: the start-up names the file in a box and ends with the same words.
TEST_F(LoginTest, AStartUpFileCutInsideARecordIsNamedInABoxAndEnds) {
    Users({"AB:" + shared::HashPassword("demo") + ":1"});
    for (const char* name : {"cartgst.dat", "levyval.dat", "Week.dat", "Monthend.dat"}) {
        const std::string good = Get(name);
        Put(name, "6");
        const std::string text =
            "The file " + dir() + name + " cannot be read (it ends inside a record, cut off there).";
        forms::Script script(d, {"form Form1", "type Text1 \"demo\"", "press Enter"});
        d.answer(forms::vbOK, text);
        std::ostringstream err;
        try {
            script.run([&] { vezo::Main(s()); }, err);
        } catch (const shared::ProgramEnd& e) {
            EXPECT_EQ(e.what(), text);
        }
        EXPECT_EQ(rt_.pendingAnswers(), 0u) << name << err.str();
        EXPECT_EQ(Get(name), "6") << name;
        Put(name, good);
    }
}

// A "config1.dat" that cannot be read as its three records (a pipe, a folder, a link, a sparse
// file of 10 GB, an empty file, one of one byte) is never taken for no file or for blank
// settings: the start-up names it in a box and ends with the same words, no rate file made.
TEST_F(LoginTest, AConfigurationFileThatCannotBeReadIsNamedInABoxAndEnds) {
    const std::string path = dir() + "Config1.dat";
    const std::string good = Get("Config1.dat");
    for (const auto& bad : fixture::BadAndShortKinds()) {
        fixture::Plant(path, bad, good);
        std::filesystem::remove(dir_ / "cartgst.dat");
        std::string why = bad.why;
        if (why.empty())
            why = bad.what[1] == 'n' ? "it ends before the record read from it"
                                     : "it ends inside a record, cut off there";
        const std::string text = "The file " + path + " cannot be read (" + why + ").";
        d.answer(forms::vbOK, text);
        try {
            vezo::Main(s());
            ADD_FAILURE() << "no end: " << bad.what;
        } catch (const shared::ProgramEnd& e) {
            EXPECT_EQ(e.what(), text);
        }
        EXPECT_EQ(rt_.pendingAnswers(), 0u) << bad.what;
        EXPECT_FALSE(Exists("cartgst.dat")) << bad.what;
        fixture::Unplant(path);
    }
}

}  // namespace
