// The start-up on a fixture folder (data folder, day names, contract level, closed period,
// contra accounts, the files it leaves open) and the login form through the driver.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <array>
#include <filesystem>
#include <functional>
#include <string>

#include "Fixture.h"
#include "pellmar/core/Main.h"
#include "pellmar/core/SuStart.h"
#include "pellmar/core/SuppMenu.h"
#include "platform/os/testing/EnvVar.h"
#include "shared/forms/Passwords.h"
#include "shared/postings/UpdateLock.h"
#include "shared/records/DataFolder.h"
#include "shared/records/tests/BadFiles.h"
#include "shared/text/TextHelpers.h"

namespace {

namespace wk = shared::schema::weekend;

// Drives the start-up from finding the data folder to the login and the menu, on real files in a
// fixture folder. StartUp is mostly called directly and judged by the state it fills and the files
// it leaves open, while Main is run whole with scripted forms. Answers to message boxes and
// scripts for modal forms have to be queued before the call that shows them, since that call
// returns only when the form or box is done. A start-up that cannot go on throws ProgramEnd, whose
// text is compared with the box.
class StartUpTest : public fixture::Folder {};

TEST_F(StartUpTest, DataFolderFromTheVariableThePointerFileOrTheDefault) {
    os::testing::TempFolder root{"pellmar-root"};
    std::filesystem::create_directories(root.dir() / "vidi32");
    os::testing::EnvVar rootVar("VIDI_ROOT", root.dir().c_str());
    {
        // Blanks around the variable's value are dropped, and the folder need not exist for it to
        // be returned.
        os::testing::EnvVar kvenv("KVENV", "  /data/firm/  ");
        EXPECT_EQ(shared::FindDataDir(), "/data/firm/");
    }
    // An empty variable counts as none, so the search moves on to the pointer file; that is not
    // there yet, which leaves the default.
    os::testing::EnvVar kvenv("KVENV", "");
    EXPECT_EQ(shared::FindDataDir(), "\\vidi32\\data\\");
    // Only the first line of the pointer file counts: it is blank here, so "second" is passed over
    // and the default stands. The unnamed stream closes at the end of the statement, so the text
    // is on disk before the next call reads it.
    std::ofstream(root.dir() / "vidi32" / "kvenv.dat") << "   \r\nsecond\r\n";
    EXPECT_EQ(shared::FindDataDir(), "\\vidi32\\data\\");
    std::ofstream(root.dir() / "vidi32" / "kvenv.dat") << " d:\\firm\\data \r\n";
    // The folder is returned as written, trimmed but with no closing backslash added.
    EXPECT_EQ(shared::FindDataDir(), "d:\\firm\\data");
}

TEST_F(StartUpTest, DayNamesFromTheFirstDayOfTheWeek) {
    // WeekDay1 counts from 1 for Sunday, so "4" starts the names at Wednesday. A blank, "0" or "9"
    // falls outside 1 to 7 and starts them at Friday, the same as day 6 would.
    struct Case {
        const char* weekDay1;
        const char* names;
    } cases[] = {
        {"1", "SunMonTueWedThuFriSat"}, {"4", "WedThuFriSatSunMonTue"},
        {" ", "FriSatSunMonTueWedThu"}, {"0", "FriSatSunMonTueWedThu"},
        {"9", "FriSatSunMonTueWedThu"},
    };
    for (const Case& c : cases) {
        StandardFolder(c.weekDay1);
        pellmar::StartUp(s());
        std::string names;
        // DayName is read from 1 to 7; element 0 is not part of the week.
        for (int i = 1; i <= 7; ++i) names += s().DayName[static_cast<std::size_t>(i)];
        EXPECT_EQ(names, c.names) << "WeekDay1 \"" << c.weekDay1 << "\"";
    }
}

TEST_F(StartUpTest, ConfigurationContractLevelContraCodesAndOpenFiles) {
    // The settings are made before StandardFolder lays down the folder that StartUp reads.
    cfg.Config1.SetFirmName("Dale & Sons dairy");
    cfg.Config1.SetContraAcct1("0101");
    cfg.Config1.SetContraAcct2("0202");
    cfg.Config1.SetContraAcct3("0303");
    cfg.Config1.SetContraAcct4("0404");
    cfg.Config1.SetContraAcct5("0505");
    cfg.Config3.SetContractLevel("3");
    StandardFolder();
    // The records are stored with 0002 first, so the search list checked below shows that it is
    // put in order and does not follow the file.
    Table("customer", {fixture::Rec(500, {{2, "0002"}, {6, "BETA"}}),
                       fixture::Rec(500, {{2, "0001"}, {6, "ALPHA"}, {352, "1"}})});
    pellmar::StartUp(s());
    EXPECT_EQ(s().FirmName, shared::PadRight("DALE & SONS DAIRY", 32));
    EXPECT_EQ(s().cfg.Config1.FirmName(), s().FirmName);
    // The configured level 3 counts only when the contract table exists; the second start-up,
    // after the table is made, gives 3.
    EXPECT_EQ(s().ContractLevel, 0);  // no contract.dbf
    // Element 0 stays empty so that contra accounts 1 to 5 are reached by their own numbers.
    const std::array<std::string, 6> contra{"", "0101", "0202", "0303", "0404", "0505"};
    EXPECT_EQ(s().ContraCodes, contra);
    EXPECT_EQ(s().ZeroKey, "000000000000");
    ASSERT_EQ(s().CustSrchCount, 2);
    EXPECT_EQ(s().CustSrchList[0].substr(0, 10), "0001*ALPHA");
    // What stays open is part of the result: numbers 6 and 7 are left for later use, while table
    // slot 1 and file number 1 are free again.
    EXPECT_EQ(core().DbHandle[1], nullptr);
    EXPECT_EQ(core().OpenPeriodDate, static_cast<std::int32_t>(xb::date4long("20240701")));
    EXPECT_EQ(core().WeekRec.WeekStartDate, "20240906");
    EXPECT_TRUE(core().Files.isOpen(6));
    EXPECT_TRUE(core().Files.isOpen(7));
    EXPECT_FALSE(core().Files.isOpen(1));
    // A second start-up over the open rate files is no error (the numbers are closed first).
    Table("contract");
    pellmar::StartUp(s());
    EXPECT_EQ(s().ContractLevel, 3);
}

TEST_F(StartUpTest, ClosedDateFromTheLastWeekendRecordOnly) {
    StandardFolder();
    auto we = [](const char* cust, const char* date) {
        return fixture::Rec(wk::kWidth, {{2, cust}, {6, date}});
    };
    // The last record alone decides. In the third case 20240830 wins because it comes last, and in
    // the fourth the closing 99999999 record gives eight blanks instead of falling back to
    // 20240823.
    struct Case {
        std::vector<std::string> recs;
        const char* closed;
    } cases[] = {
        {{}, "        "},
        {{we("0001", "20240830"), we("0002", "20240830")}, "20240830"},
        {{we("0001", "20240823"), we("0001", "20240830")}, "20240830"},
        {{we("0001", "20240823"), we("0000", "99999999")}, "        "},
    };
    for (const Case& c : cases) {
        Table("weekend", c.recs);
        pellmar::StartUp(s());
        EXPECT_EQ(s().ClosedDate, c.closed);
        // The slot must be empty after each start-up, also because the next row writes the weekend
        // table anew.
        EXPECT_EQ(core().DbHandle[12], nullptr);
    }
}

TEST_F(StartUpTest, AFolderThatIsNotThereOrHoldsNoConfigurationEnds) {
    s().core.DataDir = dir() + "missing/";
    // The box is expected with this exact text, and the missing folder must not be created on the
    // way out.
    d.answer(forms::vbOK, "The data folder " + dir() + "missing/ does not exist!");
    EXPECT_THROW(pellmar::StartUp(s()), shared::ProgramEnd);
    EXPECT_FALSE(Exists("missing"));

    // This folder exists but has no configuration: the start-up ends with an empty message and no
    // box, and it writes neither the rate file nor a new configuration.
    s().core.DataDir = dir();
    try {
        pellmar::StartUp(s());
        FAIL();
    } catch (const shared::ProgramEnd& e) {
        EXPECT_STREQ(e.what(), "");
    }
    EXPECT_FALSE(Exists("cartgst.dat"));
    EXPECT_FALSE(Exists("Config1.dat"));
    // A "config1.dat" that is there but cannot be read is named in a box, and the start-up ends
    // with those words.
    for (const auto& bad : fixture::BadKinds()) {
        fixture::Plant(dir() + "Config1.dat", bad);
        const std::string text =
            "The file " + dir() + "Config1.dat cannot be read (" + bad.why + ").";
        d.answer(forms::vbOK, text);
        try {
            pellmar::StartUp(s());
            // Notes the failure and goes on, so that the remaining kinds of bad file are still
            // tried; FAIL would leave the test at the first one.
            ADD_FAILURE() << bad.what;
        } catch (const shared::ProgramEnd& e) {
            EXPECT_EQ(e.what(), text);
        }
        EXPECT_FALSE(Exists("cartgst.dat")) << bad.what;
        // Takes the planted file away before the next kind is put under the same name.
        fixture::Unplant(dir() + "Config1.dat");
    }
}

// A journal of a dead save that cannot be played back (here its header is broken) ends the
// start-up with the message that names it; the journal and the folder stay as they are.
TEST_F(StartUpTest, AJournalThatCannotBePlayedBackEndsTheStartUpWithItsMessage) {
    StandardFolder();
    // The journal opens with VJN2, but 200 letters x follow where the rest of the header belongs,
    // so it is found damaged and not taken for some other file.
    const std::string journal = "VJN2" + std::string(200, 'x');
    Put("Update.jnl", journal);
    const std::string text = "The save journal " + dir() +
                             "Update.jnl is damaged, so the last save of a program that stopped cannot "
                             "be undone (the files may hold part of it).  Nothing has been changed.  Restore "
                             "the whole data folder, this journal with it, from a backup taken while no "
                             "program was saving (with every program closed).";
    d.answer(forms::vbOK, text);
    try {
        pellmar::StartUp(s());
        FAIL() << "the start-up went on";
    } catch (const shared::ProgramEnd& e) {
        EXPECT_EQ(e.what(), text);
    }
    // Compared byte for byte, since the message tells the user to restore this journal together
    // with the folder.
    EXPECT_EQ(Get("Update.jnl"), journal);
}

TEST_F(StartUpTest, MainLogsInAndShowsTheMenuUntilExitWhateverAFormLeftCancelled) {
    StandardFolder();
    Put("prelim.dbf", "");
    Users({"SM:" + shared::HashPassword("pw") + ":1"});
    os::testing::EnvVar kvenv("KVENV", dir().c_str());
    // Cleared so that Main has to find the folder through KVENV; the check on DataDir at the end
    // relies on this.
    s().core.DataDir.clear();
    int shown = 0;
    // A form whose print was cancelled in the print dialog.
    s().Forms["Prelim"] = [](pellmar::State& st) { st.CancelFlag = 1; };
    d.onModal<pellmar::SuStart>("SuStart", [&](pellmar::SuStart& f) {
        d.type(f.Text1, "pw");
        d.press(forms::vbKeyReturn);
    });
    // Each display of the menu is a new one: the button's form, then the close box, then Exit.
    std::function<void()> menu = [&] {
        d.onModal<pellmar::SuppMenu>("SuppMenu", [&](pellmar::SuppMenu& f) {
            ++shown;
            if (shown < 3) menu();
            if (shown == 1)
                d.click(f.Command11);
            else if (shown == 2)
                d.close(f);
            else
                d.click(f.Command2);
        });
    };
    menu();
    pellmar::Main(s());
    // Three displays prove that neither the finished form nor the close box leaves the program;
    // only Exit does.
    EXPECT_EQ(shown, 3);
    EXPECT_TRUE(s().Ended);
    EXPECT_EQ(s().core.DataDir, dir());
    EXPECT_EQ(s().UserName, "SM");
    // StartUp leaves number 6 open, so finding it closed shows that Main tidied up on its way out.
    EXPECT_FALSE(core().Files.isOpen(6));
}

// Another PC's save holds the update lock when the program starts: the login window is up with
// the wait in its caption, then the login as always.
TEST_F(StartUpTest, TheStartUpShowsItsWaitForAnotherPcsSave) {
    StandardFolder();
    Users({"SM:" + shared::HashPassword("pw") + ":1"});
    os::testing::EnvVar kvenv("KVENV", dir().c_str());
    s().core.DataDir.clear();
    // Takes the lock before Main runs, so the start-up is certain to meet it.
    shared::UpdateLock other(dir());
    ASSERT_TRUE(other.Held());
    bool waited = false;
    // Runs at the first DoEvents, that is, while the start-up waits. Releasing the lock in here is
    // what lets the start-up go on to the login.
    d.atDoEvents(1, [&] {
        forms::Form* login = d.runtime().form("SuStart");
        ASSERT_NE(login, nullptr);
        EXPECT_TRUE(login->Visible());
        EXPECT_EQ(login->Caption(), shared::kLockWaitText);
        waited = true;
        other.Release();
    });
    d.onModal<pellmar::SuStart>("SuStart", [&](pellmar::SuStart& f) {
        // The waiting text must have given way to the normal title by the time the password is
        // asked for.
        EXPECT_EQ(f.Caption(), pellmar::kMenuTitle);
        d.type(f.Text1, "pw");
        d.press(forms::vbKeyReturn);
    });
    d.onModal<pellmar::SuppMenu>("SuppMenu", [&](pellmar::SuppMenu& f) { d.click(f.Command2); });
    pellmar::Main(s());
    // Without this check the test would also pass if the start-up had never waited and the script
    // above had not run.
    EXPECT_TRUE(waited);
    EXPECT_EQ(s().UserName, "SM");
}

// A settings file refused whole that sets this PC's private folder: the start-up says why (the
// card and bank files go to the default folder meanwhile); once it is mended, nothing is said.
TEST_F(StartUpTest, TheStartUpSaysWhyASettingOfThePrivateFolderIsRefused) {
    StandardFolder();
    const std::string conf = dir() + "conf", file = conf + "/settings";
    std::filesystem::create_directories(conf);
    // The file itself gets mode 0600 and its folder 0777, so the folder's mode is the only ground
    // for the refusal.
    Put("conf/settings", "VIDI_PRIVATE_FOLDER=" + dir() + "private\n");
    ::chmod(file.c_str(), 0600);
    ::chmod(conf.c_str(), 0777);
    os::testing::EnvVar settings("VIDI_SETTINGS", file.c_str());
    os::testing::EnvVar priv("VIDI_PRIVATE_FOLDER", nullptr);
    d.answer(forms::vbOK, "The settings file " + file + " is in a folder other users can change (" +
                              conf +
                              "): none of its settings are used. Make the folder yours and "
                              "writable by you only (chmod 700 " +
                              conf + ").");
    pellmar::StartUp(s());
    ::chmod(conf.c_str(), 0700);
    // The folder is now 0700 and no answer is queued, so this start-up is expected to show no box.
    pellmar::StartUp(s());
}

// What a start-up tells of the runs it settled: what each did, as its note says.
TEST(SettledText, SaysWhatEachRunDidAndWhereItsFileWaits) {
    using P = shared::RunPayments;
    shared::SettledRuns r;
    // Each entry gives the path, the day, what is known of the payments and the file's final name.
    // That name picks the wording: Cardfast.csv is a card run, the name passed as the second
    // argument a direct debit, and another name just "the run that writes" it, with payments left
    // out. An empty day drops the "of 13-09-2024".
    r.placed = {{"/p/Cardfast.csv", "20240913", P::Entered, "Cardfast.csv"},
                {"/p/Cardfast.csv", "20240913", P::NotEntered, "Cardfast.csv"},
                {"/p/Cardfast.csv", "", P::NotNoted, "Cardfast.csv"},
                {"/p/BANK.ABA", "20240913", P::NotEntered, "BANK.ABA"},
                {"/o/ORDER.001", "20240913", P::NotEntered, "ORDER.001"}};
    // These files still carry their temporary names, so the text gives both that name and the one
    // to send under.
    r.waiting = {{"/p/~Cardfast.csv.x.new", "20240913", P::NotNoted, "Cardfast.csv"},
                 {"/o/~ORDER.001.x.new", "", P::NotNoted, "ORDER.001"}};
    r.lost = {{"/p/~Cardfast.csv.x.new", "20240913", P::Entered, "Cardfast.csv"},
              {"/p/~BANK.ABA.x.new", "", P::NotNoted, "BANK.ABA"},
              {"/o/~ORDER.001.x.new", "20240913", P::NotEntered, "ORDER.001"}};
    // A refusal is passed on word for word, after the placed, waiting and lost runs: 5, 2, 3 and 1
    // entries make the 11 lines expected.
    r.refused = {"refused"};
    EXPECT_EQ(
        pellmar::SettledText(r, "BANK.ABA"),
        (std::vector<std::string>{
            "The card run of 13-09-2024 stopped after it was saved: its payments are entered, and "
            "its card file Cardfast.csv waits in /p to be sent.",
            "The card run of 13-09-2024 stopped after it was saved: it entered no payments, and "
            "its card file Cardfast.csv waits in /p to be sent.",
            "The card run stopped after it was saved: its card file Cardfast.csv waits in /p to "
            "be sent (whether it entered payments is not noted).",
            "The direct debit of 13-09-2024 stopped after it was saved: it entered no payments, "
            "and its bank file BANK.ABA waits in /p to be sent.",
            "The run of 13-09-2024 that writes ORDER.001 stopped after it was saved: its file "
            "waits in /o to be sent.",
            "The card file Cardfast.csv of the card run of 13-09-2024 waits in /p as "
            "~Cardfast.csv.x.new: whether that run was saved is not noted, so the file was left "
            "as it is. See whether its payments are entered before the file is sent as "
            "Cardfast.csv or removed.",
            "The file of the run that writes ORDER.001 waits in /o as ~ORDER.001.x.new: whether "
            "that run was saved is not noted, so the file was left as it is. See to that run "
            "before the file is sent as ORDER.001 or removed.",
            "The card file Cardfast.csv of the card run of 13-09-2024 waited in /p as "
            "~Cardfast.csv.x.new, which no longer holds it (the folder was moved or made anew): "
            "the file was not sent. Its payments are entered.",
            "The bank file BANK.ABA of the direct debit waited in /p as ~BANK.ABA.x.new, which no "
            "longer holds it (the folder was moved or made anew): the file was not sent. Whether "
            "it entered payments is not noted.",
            "The file of the run of 13-09-2024 that writes ORDER.001 waited in /o as "
            "~ORDER.001.x.new, which no longer holds it (the folder was moved or made anew): the "
            "file was not sent.",
            "refused"}));
}

class LoginTest : public fixture::Folder {
  protected:
    void SetUp() override {
        // The base class goes first, because StandardFolder writes into the folder it prepares.
        Folder::SetUp();
        StandardFolder();
    }
    // Shows the password form and plays act on it; "-" when the login succeeded, else the end
    // message.
    std::string Show(const std::function<void(pellmar::SuStart&)>& act) {
        d.onModal<pellmar::SuStart>("SuStart", act);
        try {
            pellmar::SuStart f(s());
            f.Show(forms::vbModal);
        } catch (const shared::ProgramEnd& e) {
            // An end without words returns an empty text, which is why success needs a mark of its
            // own, "-".
            return e.what();
        }
        return "-";
    }
    std::string Type(const std::string& typed, int key = forms::vbKeyReturn) {
        return Show([&](pellmar::SuStart& f) {
            d.type(f.Text1, typed);
            d.press(key);
        });
    }
};

TEST_F(LoginTest, FormShowsTheTitleAndTakesTodayWhenItLoads) {
    // Five past midnight on the 14th: Today must be taken from the clock as the form loads.
    clock_.set(os::DateTime{2024, 9, 14, 0, 5, 0, 0});
    Users({"SM:" + shared::HashPassword("pw") + ": 1"});
    // Copied out while the form is up, because the form is gone once Show returns.
    std::string caption;
    EXPECT_EQ(Show([&](pellmar::SuStart& f) {
                  caption = f.Caption();
                  EXPECT_EQ(f.Text1.PasswordChar(), '*');
                  EXPECT_EQ(f.Command1.Caption(), "&Continue");
                  d.type(f.Text1, "pw");
                  d.click(f.Command1);
              }),
              "-");
    EXPECT_EQ(caption, "KORVATH  Supplementary Menu");
    EXPECT_EQ(s().Today, "20240914");
    EXPECT_EQ(s().UserName, "SM");
    EXPECT_EQ(s().UserLevel, 1);
}

TEST_F(LoginTest, TheFirstMatchingLineDecides) {
    const std::string hashed = shared::HashPassword("pw");
    const std::string old = shared::ScramblePassword("old", shared::UserFileShift);
    // AB and EF have the same password, so "pw" must give AB with level 3. The file mixes hashed
    // and older scrambled passwords, and a matching line with level 0 is still refused. Lines with
    // no colon or with a plain password must not log anyone in.
    Users({"AB:" + hashed + ": 3", "CD:" + old + ":2", "EF:" + hashed + ":1",
           "  :" + shared::ScramblePassword("lone", shared::UserFileShift) + ": 2",
           "ZZ:" + shared::ScramblePassword("zero", shared::UserFileShift) + ":0", "no colon here",
           "HF:half"});
    struct Case {
        const char* typed;
        int key;
        const char* end;  // "-" logged in
        const char* name;
        int level;
    } cases[] = {
        {" pw ", forms::vbKeyReturn, "-", "AB", 3},  // blanks around it; hashed line, first
        {"old", forms::vbKeyEscape, "-", "CD", 2},   // old form; Esc submits
        {"lone", forms::vbKeyReturn, "-", "", 2},    // a name of two blanks, level " 2"
        {"zero", forms::vbKeyReturn, "Unauthorised access!", "", 0},
        {"OLD", forms::vbKeyReturn, "Unauthorised access!", "", 0},
        {"half", forms::vbKeyReturn, "Unauthorised access!", "", 0},
        {"   ", forms::vbKeyReturn, "", "", 0},  // blanks only: silently
        {"", forms::vbKeyEscape, "", "", 0},
    };
    for (const Case& c : cases) {
        // Wiped for each row so that a name or level left by an earlier login cannot pass for this
        // one's.
        s().UserName.clear();
        s().UserLevel = 0;
        // The box is queued only for the rows that are refused aloud; an entry of blanks ends the
        // program without one.
        if (std::string(c.end) == "Unauthorised access!")
            d.answer(forms::vbOK, "Unauthorised access!");
        EXPECT_EQ(Type(c.typed, c.key), c.end) << "\"" << c.typed << "\"";
        if (std::string(c.end) == "-") {
            EXPECT_EQ(s().UserName, c.name) << c.typed;
            EXPECT_EQ(s().UserLevel, c.level) << c.typed;
        }
    }
}

TEST_F(LoginTest, TheCloseBoxRunsTheCheckAndNoUserFileRefuses) {
    Users({"SM:" + shared::HashPassword("pw") + ":1"});
    EXPECT_EQ(Show([&](pellmar::SuStart& f) {
                  d.type(f.Text1, "pw");
                  // Closing the form submits what was typed, so the right password still logs in.
                  d.close(f);
              }),
              "-");
    EXPECT_EQ(s().UserLevel, 1);
    // With the user file gone, the password that has just worked is refused with the ordinary
    // message.
    Remove("user.txt");
    s().UserLevel = 0;
    d.answer(forms::vbOK, "Unauthorised access!");
    EXPECT_EQ(Type("pw"), "Unauthorised access!");
}

}  // namespace
