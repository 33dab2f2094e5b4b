// The password start-up against the code file, the data folder, and what the menu shows.
#include "HashFailure.h"
#include "KeldraTest.h"

#include "keldra/config/Password.h"
#include "platform/forms/testing/AccessKeys.h"
#include "keldra/config/State.h"
#include "shared/postings/UpdateLock.h"
#include "shared/records/Config.h"
#include "shared/records/tests/BadFiles.h"
#include "shared/text/TextHelpers.h"

using namespace forms;
using keldra::FirstScr;
using keldra::Mmenu;

namespace {
// Types the password into FirstScr and presses Enter; the menu, when it comes, quits.
void typePassword(Driver& d, const std::string& typed, bool menuComes) {
    d.onModal<FirstScr>("FirstScr", [&d, typed](FirstScr& f) {
        d.type(f.Text1, typed);
        d.press(vbKeyReturn);
    });
    if (menuComes) d.onModal<Mmenu>("Mmenu", [&d](Mmenu& m) { d.click(m.Command7); });
}
}  // namespace

TEST_F(KeldraTest, HashedPasswordStartsTheProgramAndAWrongOneEndsItWithNumberZero) {
    shared::WriteCodeFile("Boss");
    const std::string line = get(root() / "vidi32" / "code.txt");
    EXPECT_TRUE(shared::IsPasswordHash(line));
    EXPECT_EQ(line.substr(line.size() - 3), "\xFF\r\n");

    typePassword(d, "Boss  ", true);  // trailing blanks are dropped
    keldra::Main(st);
    EXPECT_TRUE(st.Started());
    EXPECT_TRUE(d.messages().empty());
    EXPECT_TRUE(rt.forms().empty());

    os::Clock clock2;
    Headless rt2;
    Driver d2(rt2);
    keldra::State st2(clock2, rt2);
    typePassword(d2, "boss", false);
    d2.answer(vbOK);
    try {
        keldra::Main(st2);
        FAIL() << "the program went on";
    } catch (const shared::ProgramEnd& e) {
        EXPECT_STREQ(e.what(), "Incorrect or No Password! ( 0)");
    }
    ASSERT_EQ(d2.messages().size(), 1u);
    EXPECT_EQ(d2.messages()[0].prompt, "Incorrect or No Password! ( 0)");
    EXPECT_FALSE(st2.Started());
}

// Old-form code files, and the files that refuse every password.
// Another PC's save holds the update lock when the program starts: the password window shows the
// wait in its caption until the start-up goes on; a Rebuild Indexes cut short is told.
TEST_F(KeldraTest, TheStartUpShowsItsWaitAndARebuildCutShort) {
    shared::WriteCodeFile("Boss");
    put(base_ / "data" / keldra::kRebuildMark, "");
    shared::UpdateLock other(dataDir());
    ASSERT_TRUE(other.Held());
    bool waited = false;
    d.onModal<FirstScr>("FirstScr", [&](FirstScr& f) {
        const std::string caption = f.Caption();
        d.atDoEvents(1, [&, caption] {
            EXPECT_EQ(f.Caption(), shared::kLockWaitText);
            EXPECT_TRUE(f.Visible());
            waited = true;
            other.Release();
        });
        d.answer(vbOK, keldra::kRebuildCutShort);
        d.type(f.Text1, "Boss");
        d.press(vbKeyReturn);
        EXPECT_EQ(f.Caption(), caption);
    });
    d.onModal<Mmenu>("Mmenu", [&](Mmenu& m) { d.click(m.Command7); });
    keldra::Main(st);
    EXPECT_TRUE(waited);
    EXPECT_TRUE(st.Started());
    EXPECT_EQ(d.runtime().pendingAnswers(), 0u);
}

TEST_F(KeldraTest, CodeFileCases) {
    struct Case {
        const char* name;
        std::string file;  // "" : no code file
        const char* typed;
        bool matched;
        int err;
    };
    const std::string old = shared::ScramblePassword("Boss", shared::CodeFileShift);
    const Case cases[] = {
        {"old form", old + "\xFF\r\n", "Boss", true, 0},
        {"leading blank", old + "\xFF\r\n", " Boss", false, 0},
        {"other case", old + "\xFF\r\n", "boss", false, 0},
        {"after the terminator is not read", old + "\xFFxyz\r\nmore\r\n", "Boss", true, 0},
        {"no terminator", old + "\r\n", "Boss", false, 0},
        {"no code file", "", "Boss", false, 0},
        {"only the end mark", "\xFF\r\n", "", false, 0},
        {"only the end mark, a password typed", "\xFF\r\n", "Boss", false, 0},
        {"undecodable character", "A\xFF\r\n", "Boss", false, keldra::kErrBadCharacter},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const auto path = root() / "vidi32" / "code.txt";
        std::filesystem::remove(path);
        if (!c.file.empty()) put(path, c.file);
        bool matched = true;
        EXPECT_EQ(keldra::CheckSupervisorPassword(c.typed, matched), c.err);
        EXPECT_EQ(matched, c.matched);
    }
}

// A code file turned, after the program started, into what no reader takes (a pipe, a folder, a
// link to a good code file, 10 GB) is named with why, not told as a wrong password, and the
// program ends; an empty one holds no password.
TEST_F(KeldraTest, ACodeFileThatCannotBeReadIsNamedNotToldAsAWrongPassword) {
    const std::string path = (root() / "vidi32" / "code.txt").string();
    for (const auto& bad : fixture::BadAndShortKinds()) {
        if (std::string(bad.what) == "a file of one byte") continue;  // no terminator: as empty
        SCOPED_TRACE(bad.what);
        shared::WriteCodeFile("Boss");
        const std::string good = get(path);
        os::Clock clock2;
        Headless rt2;
        Driver d2(rt2);
        keldra::State st2(clock2, rt2);
        d2.onModal<FirstScr>("FirstScr", [&](FirstScr& f) {
            fixture::Plant(path, bad, good);
            d2.type(f.Text1, "Boss");
            d2.press(vbKeyReturn);
        });
        const std::string text = *bad.why ? "The file " + path + " cannot be read (" + bad.why + ")."
                                          : std::string("Incorrect or No Password! ( 0)");
        d2.answer(vbOK, text);
        try {
            keldra::Main(st2);
            ADD_FAILURE() << "the program went on";
        } catch (const shared::ProgramEnd& e) {
            EXPECT_EQ(e.what(), text);
        }
        EXPECT_EQ(rt2.pendingAnswers(), 0u);
        EXPECT_FALSE(st2.Started());
        fixture::Unplant(path);
    }
}

// "Rebuild.run" turned into a pipe, a folder or a link after the program started is named with
// why at the start-up, not told as a Rebuild Indexes cut short, and the program goes on.
TEST_F(KeldraTest, ARebuildMarkThatIsNoFileIsNamedNotToldCutShort) {
    shared::WriteCodeFile("Boss");
    const std::string mark = dataDir() + keldra::kRebuildMark;
    for (const auto& bad : fixture::BadKinds()) {
        if (std::string(bad.what) == "a sparse file") continue;  // a regular file: a mark
        SCOPED_TRACE(bad.what);
        os::Clock clock2;
        Headless rt2;
        Driver d2(rt2);
        keldra::State st2(clock2, rt2);
        d2.onModal<FirstScr>("FirstScr", [&](FirstScr& f) {
            fixture::Plant(mark, bad);
            d2.answer(vbOK, "The file " + mark + " cannot be read (" + bad.why + ").");
            d2.type(f.Text1, "Boss");
            d2.press(vbKeyReturn);
        });
        d2.onModal<Mmenu>("Mmenu", [&](Mmenu& m) { d2.click(m.Command7); });
        keldra::Main(st2);
        EXPECT_TRUE(st2.Started());
        EXPECT_EQ(rt2.pendingAnswers(), 0u);
        fixture::Unplant(mark);
    }
}

TEST_F(KeldraTest, UndecodableCodeFileShowsItsErrorNumber) {
    put(root() / "vidi32" / "code.txt", "A\xFF\r\n");
    typePassword(d, "A", false);
    d.answer(vbOK, "Incorrect or No Password! ( 5)");
    EXPECT_THROW(keldra::Main(st), shared::ProgramEnd);
}

TEST_F(KeldraTest, AnEmptyStoredPasswordLetsNobodyIn) {
    put(root() / "vidi32" / "code.txt", "\xFF\r\n");
    typePassword(d, "", false);
    d.answer(vbOK, "Incorrect or No Password! ( 0)");
    EXPECT_THROW(keldra::Main(st), shared::ProgramEnd);
    EXPECT_FALSE(st.Started());
}

TEST_F(KeldraTest, EscEndsWithoutAMessage) {
    putOldCodeFile("Boss");
    d.onModal<FirstScr>("FirstScr", [this](FirstScr& f) {
        d.type(f.Text1, "Bo");
        d.press(vbKeyEscape);
    });
    try {
        keldra::Main(st);
        FAIL();
    } catch (const shared::ProgramEnd& e) {
        EXPECT_STREQ(e.what(), "");
    }
    EXPECT_TRUE(d.messages().empty());
}

TEST_F(KeldraTest, DataFolderFromVariablePointerFileOrDefault) {
    EXPECT_EQ(keldra::FindDataDir(), dataDir());
    ::setenv("KVENV", "   ", 1);
    EXPECT_EQ(keldra::FindDataDir(), "\\vidi32\\data\\");
    put(root() / "vidi32" / "KVENV.DAT", "  d:\\firm\\data\\  \r\nsecond\r\n");
    EXPECT_EQ(keldra::FindDataDir(), "d:\\firm\\data\\");
}

// A journal of a dead save that cannot be played back (here its header is broken) ends the
// start-up with the message that names it; the journal stays as it is.
TEST_F(KeldraTest, AJournalThatCannotBePlayedBackEndsTheStartUpWithItsMessage) {
    const std::string journal = "VJN2" + std::string(200, 'x');
    putData("Update.jnl", journal);
    const std::string text = "The save journal " + dataDir() +
                             "Update.jnl is damaged, so the last save of a program that stopped cannot "
                             "be undone (the files may hold part of it).  Nothing has been changed.  Restore "
                             "the whole data folder, this journal with it, from a backup taken while no "
                             "program was saving (with every program closed).";
    d.answer(vbOK, text);
    try {
        startEngine();
        FAIL() << "the start-up went on";
    } catch (const shared::ProgramEnd& e) {
        EXPECT_EQ(e.what(), text);
    }
    EXPECT_EQ(getData("Update.jnl"), journal);
}

TEST_F(KeldraTest, StartUpReadsConfigurationContractLevelAndContraCodes) {
    shared::Config1Rec r1;
    r1.SetFirmName("Dale & Sons dairy");
    r1.SetContraAcct1("0012");
    r1.SetContraAcct3("00A ");
    shared::Config2Rec r2;
    shared::Config3Rec r3;
    r3.SetContractLevel("4");
    {
        shared::ConfigFile f(dataDir());
        f.Write(r1);
        f.Write(r2);
        f.Write(r3);
    }
    startEngine();
    EXPECT_EQ(st.ContractLevel, 0);  // no contract table
    EXPECT_EQ(st.ContraCodes[0], "0012");
    EXPECT_EQ(st.ContraCodes[2], "00A ");
    EXPECT_TRUE(st.core().Files.isOpen(keldra::kLevyFile));

    putData("Contract.DBF", "");
    os::Clock c2;
    Headless rt2;
    keldra::State st2(c2, rt2);
    st2.DataDir = dataDir();
    keldra::StartUp(st2);
    EXPECT_EQ(st2.ContractLevel, 4);

    // The menu shows the firm name as stored, and the version.
    Mmenu menu(st);
    d.onModal<Mmenu>("Mmenu", [this](Mmenu& m) {
        EXPECT_EQ(m.Label1[2].Caption(), shared::PadRight("Dale & Sons dairy", 32));
        EXPECT_EQ(m.Label1[1].Caption(), "Version 13.26");
        d.click(m.Command10);  // help
        d.click(m.Command8);   // not here yet: does nothing
        d.close(m);            // the frame ends it as Quit does
    });
    menu.Show(vbModal);
    ASSERT_EQ(rt.helpShown().size(), 1u);
    EXPECT_EQ(rt.helpShown()[0].file, "\\vidi32\\supervis.hlp");
    EXPECT_EQ(rt.helpShown()[0].command, cdlHelpContents);
    EXPECT_FALSE(menu.Loaded());
}

TEST_F(KeldraTest, NewPasswordFormLeavesTheFileForABlankEntry) {
    putOldCodeFile("Boss");
    startEngine();
    const std::string before = get(root() / "vidi32" / "code.txt");
    keldra::Password f(st);
    d.onModal<keldra::Password>("Password", [this](keldra::Password& p) {
        d.type(p.Text1, "   ");
        d.click(p.Command1);
    });
    f.Show(vbModal);
    EXPECT_EQ(get(root() / "vidi32" / "code.txt"), before);

    // A new password is stored trimmed, as a hash.
    keldra::Password g(st);
    d.onModal<keldra::Password>("Password", [this](keldra::Password& p) {
        d.type(p.Text1, "  New1 ");
        d.click(p.Command1);
    });
    g.Show(vbModal);
    bool matched = false;
    EXPECT_EQ(keldra::CheckSupervisorPassword("New1", matched), 0);
    EXPECT_TRUE(matched);
    EXPECT_TRUE(d.messages().empty());
}

TEST_F(KeldraTest, NewPasswordFormKeepsTheOldPasswordWhenHashingOrWritingFails) {
    putOldCodeFile("Boss");
    startEngine();
    const std::string before = get(root() / "vidi32" / "code.txt");
    auto attempt = [&] {
        keldra::Password f(st);
        d.onModal<keldra::Password>("Password", [this](keldra::Password& p) {
            d.type(p.Text1, "New1");
            d.answer(vbOK, "Could not write the password file!  The password is as it was.");
            d.click(p.Command1);
            EXPECT_TRUE(p.Loaded());
            d.click(p.Command2);
        });
        f.Show(vbModal);
        EXPECT_EQ(get(root() / "vidi32" / "code.txt"), before);
    };
    {
        HashFailure failing;
        attempt();
    }
    // A folder where the new line would be written makes the write fail.
    std::filesystem::create_directories(root() / "vidi32" / "code.txt.new");
    attempt();
    bool matched = false;
    EXPECT_EQ(keldra::CheckSupervisorPassword("Boss", matched), 0);
    EXPECT_TRUE(matched);
}

// "&Levy Value" and "C&LOSE PERIOD" share L: Alt+L moves to Levy Value, again to Close Period,
// and Enter opens it. Every button that marks a letter is reached by it.
TEST_F(KeldraTest, AccessKeysReachEveryMenuButtonAltLTwiceClosePeriod) {
    startEngine();
    std::vector<std::string> opened;
    for (const char* name : {"CPeriod", "LevyVal"})
        st.Forms[name] = [&opened, name](keldra::State&) { opened.push_back(name); };
    Mmenu menu(st);
    d.onModal<Mmenu>("Mmenu", [&](Mmenu& m) {
        d.press('L', vbAltMask);
        EXPECT_TRUE(m.Command17.hasFocus());
        d.press('L', vbAltMask);
        EXPECT_TRUE(m.Command8.hasFocus());
        EXPECT_TRUE(opened.empty());
        d.press(vbKeyReturn);
        EXPECT_EQ(opened, std::vector<std::string>{"CPeriod"});
        const auto walk = forms::testing::WalkAccessKeys(d, m);
        EXPECT_TRUE(walk.faults.empty()) << walk.lines();
        EXPECT_EQ(walk.reached, 16);
        d.click(m.Command7);
    });
    menu.Show(vbModal);
    EXPECT_EQ(opened, std::vector<std::string>{"CPeriod"});
}
