// "&Send" and "Print" of the transfer screens through the test driver, with the fake transfer:
// the outbox listing with its limit and name check, sent files moved, a failed file offered
// again, the log in the private folder without the password, the password moved from line 6 to
// this machine's settings at close with its server, the password kept from other servers, each
// file by its own result (against the transfer layer's stand-in server too), this machine's
// transfer program waited for, report 98 and the Contras text files; and the name check, wait
// time and command-line split on their own.
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "pellmar/core/Printing.h"
#include "pellmar/core/tests/Fixture.h"
#include "pellmar/processors/NFLtran.h"
#include "pellmar/processors/ParmalatT.h"
#include "pellmar/processors/Upload.h"
#include "pellmar/processors/WCBtran.h"
#include "platform/os/testing/EnvVar.h"
#include "platform/transfer/testing/FakeTransfer.h"
#include "platform/transfer/testing/StandIn.h"

using namespace forms;
using fixture::Rec;
using pellmar::UploadStyle;

namespace {

namespace fs = std::filesystem;
namespace cu = shared::schema::customer;
namespace cr = shared::schema::creditor;

using os::testing::EnvVar;

int Mode(const std::string& path) {
    struct stat st {};
    return ::stat(path.c_str(), &st) == 0 ? static_cast<int>(st.st_mode & 0777) : -1;
}

TEST(UploadNames, OnlyTheNamesThisSystemWrites) {
    const std::tuple<UploadStyle, const char*, const char*, bool> cases[] = {
        {UploadStyle::Nfl, "NF13", "NF13.001", true},
        {UploadStyle::Nfl, "NF13", "NF13.0010", false},
        {UploadStyle::Nfl, "NF13", "NF13.txt", false},
        {UploadStyle::Nfl, "!rm", "!rm.001", false},
        {UploadStyle::Nfl, "-rf", "-rf.001", false},
        {UploadStyle::Nfl, "", ".001", false},
        {UploadStyle::Wcb, "", "CONORD_20240912080000.XML", true},
        {UploadStyle::Wcb, "", "CONORD_2024091208000.XML", false},
        {UploadStyle::Wcb, "", "CONORD_a\nb00000000000.XML", false},
        {UploadStyle::Wcb, "", "CONORD_20240912080000.xml", false},
    };
    for (const auto& [style, edi, name, ok] : cases)
        EXPECT_EQ(pellmar::SendableName(style, edi, name), ok) << name;
}

TEST(UploadWait, SecondsOfTheWaitBox) {
    const std::pair<const char*, int> cases[] = {{"9", 9},  {"", 10},   {"  ", 10}, {"0", 10},
                                                 {"x", 10}, {"45", 45}, {"99", 99}};
    for (const auto& [text, secs] : cases) EXPECT_EQ(pellmar::WaitSeconds(text), secs) << text;
}

TEST(UploadCommandLine, SplitAsAWindowsProgramSplitsIt) {
    using V = std::vector<std::string>;
    const std::pair<const char*, V> cases[] = {
        {"", {}},
        {"  nfl.exe", {"nfl.exe"}},
        {"\"C:\\Program Files\\NFL\\nfl.exe\" /q", {"C:\\Program Files\\NFL\\nfl.exe", "/q"}},
        {"c:\\nfl\\nfl.exe \"a b\"  c", {"c:\\nfl\\nfl.exe", "a b", "c"}},
        {"p a\\\\\"b c\" d\\e", {"p", "a\\b c", "d\\e"}},
        {"p \\\"x\\\" \"say \"\"hi\"\"\"", {"p", "\"x\"", "say \"hi\""}},
    };
    for (const auto& [line, argv] : cases) EXPECT_EQ(pellmar::SplitCommandLine(line), argv) << line;
}

class UploadTest : public fixture::Folder {
  protected:
    void SetUp() override {
        fixture::Folder::SetUp();
        s().UserName = "AB";
        s().UserLevel = 1;
        s().Today = "20240913";
        auto& c1 = s().cfg.Config1;
        auto& c3 = s().cfg.Config3;
        c1.SetFirmName("Demo Dairy");
        s().cfg.Config2.SetNflOn("1");
        c3.SetNflNoObjects("1");
        c3.SetWcbOn("1");
        c1.SetContraAcct1("0013");
        c1.SetContraEdi1("  NF13  ");
        Table("customer", {Rec(cu::kWidth, {{cu::CODE.col, "0011"},
                                            {cu::NAME.col, "REGIONAL HOSPITAL"},
                                            {cu::INVPERIOD.col, "9"}}),
                           Rec(cu::kWidth, {{cu::CODE.col, "0013"},
                                            {cu::NAME.col, "HEALTH CONTRACTS"},
                                            {cu::INVPERIOD.col, "4"}})});
        Table("supplier",
              {Rec(shared::schema::supplier::kWidth, {{2, "0001"}, {6, "NATIONAL FOODS"}})});
        Table("creditor",
              {Rec(cr::kWidth, {{cr::CODE.col, "0011"}, {cr::SUPPCONTNO.col, "   52011"}})});
        Table("product");
        Table("order");
        Table("invprod");
        for (const char* f : {"out", "sent", "wout", "wsent", "server"})
            fs::create_directories(folder_.dir() / f);
        national_ = dir() + "out/ ; the outbox\r\n" + dir() + "sent/\r\n\r\nlocalhost\r\nnfl\r\n" +
                    "pw6 ; the password\r\n/in\r\n";
        Put("National.cfg", national_);
        Put("WCB.cfg",
            dir() + "wout/\r\n" + dir() + "wsent/\r\n\r\nlocalhost\r\nwcb\r\n\r\n/d\r\n");
        fake_ = std::make_shared<transfer::testing::FakeTransfer>();
        fake_->ServerFolder = dir() + "server";
        s().Transfer = fake_;
    }
    // keep: the answer to the close's question whether line 6's password is kept on this
    // machine (0: no question is asked).
    template <class F, class Play>
    void Run(const char* name, Play play, int keep = 0) {
        d.onModal<F>(name, [&](F& f) {
            play(f);
            if (f.Loaded()) {
                if (keep) d.answer(keep, KeepQuestion("National.cfg"));
                d.click(f.Command2);
            }
        });
        F form(s());
        form.Show(vbModal);
        EXPECT_EQ(rt_.pendingAnswers(), 0u);
    }
    static std::string KeepQuestion(const std::string& cfg) {
        return cfg + " holds an ftp password for the server \"localhost\". Keep it on this "
                     "machine only, for that server?";
    }
    // The answers of "&Send" up to the count question.
    void Send(int count) {
        d.answer(vbYes, "You must be connected to the internet to send files! Proceed?");
        d.answer(vbYes, std::to_string(count) + " files to send.  Proceed?");
    }
    std::vector<std::string> Files(const std::string& sub) const {
        std::vector<std::string> v;
        for (const auto& e : fs::directory_iterator(folder_.dir() / sub))
            v.push_back(e.path().filename().string());
        std::sort(v.begin(), v.end());
        return v;
    }
    std::vector<std::string> Listed(const ListBox& l) const {
        std::vector<std::string> v;
        for (int i = 0; i < l.ListCount(); ++i) v.push_back(l.List(i));
        return v;
    }

    const std::string priv_ = dir() + "private";
    EnvVar privVar_{"VIDI_PRIVATE_FOLDER", priv_.c_str()};
    const std::string settings_ = dir() + "machine/settings";
    EnvVar settingsVar_{"VIDI_SETTINGS", settings_.c_str()};
    EnvVar nflPw_{"VIDI_NFL_FTP_PASSWORD", nullptr};
    EnvVar wcbPw_{"VIDI_WCB_FTP_PASSWORD", nullptr};
    EnvVar nflHost_{"VIDI_NFL_FTP_HOST", nullptr};
    EnvVar wcbHost_{"VIDI_WCB_FTP_HOST", nullptr};
    EnvVar nflPlain_{"VIDI_NFL_FTP_ALLOW_PLAIN", nullptr};
    EnvVar wcbPlain_{"VIDI_WCB_FTP_ALLOW_PLAIN", nullptr};
    EnvVar program_{"VIDI_NFL_TRANSFER_PROGRAM", nullptr};
    std::string national_;
    std::shared_ptr<transfer::testing::FakeTransfer> fake_;
};

TEST_F(UploadTest, SentFilesMoveAndAFailedOneIsOfferedAgain) {
    Put("out/NF13.001", "one\r\n");
    Put("out/NF13.002", "two\r\n");
    Put("out/NF14.001", "other account\r\n");
    fake_->Arrives = [](const std::string& n) { return n != "NF13.002"; };
    Run<pellmar::NFLtran>("NFLtran", [&](pellmar::NFLtran& f) {
        std::vector<std::string> listed = Listed(f.List3[0]);
        std::sort(listed.begin(), listed.end());
        EXPECT_EQ(listed, (std::vector<std::string>{"NF13.001", "NF13.002"}));
        Send(2);
        d.answer(vbOK, "Error(s) in Send! 1 file(s) NOT sent.");
        d.click(f.Command4);
        EXPECT_EQ(Listed(f.List3[0]), std::vector<std::string>{"NF13.002"});
        EXPECT_EQ(Files("out"), (std::vector<std::string>{"NF13.002", "NF14.001"}));
        EXPECT_EQ(Files("sent"), std::vector<std::string>{"NF13.001"});
        EXPECT_EQ(Get("sent/NF13.001"), "one\r\n");
        // The log of this machine, owner-only, without the user or password.
        const std::string log = Get("private/Upload.log");
        EXPECT_NE(log.find("NF13.001\r\n226 Transfer complete\r\n"), std::string::npos) << log;
        EXPECT_EQ(log.find("pw6"), std::string::npos);
        EXPECT_EQ(log.find("nfl\r"), std::string::npos);
        EXPECT_EQ(Mode(priv_ + "/Upload.log"), 0600);
        ASSERT_EQ(fake_->Calls.size(), 1u);
        const transfer::Settings& set = fake_->Calls[0].settings;
        EXPECT_EQ(set.host, "localhost");
        EXPECT_EQ(set.user, "nfl");
        EXPECT_EQ(set.password, "pw6");  // line 6, as no setting holds one
        EXPECT_EQ(set.folder, "/in");
        EXPECT_EQ(set.timeoutSeconds, 9);
        EXPECT_FALSE(set.allowPlain);

        // The second "&Send" offers the file left, the same file replacing none in sent.
        fake_->Arrives = [](const std::string&) { return true; };
        Put("sent/NF13.002", "old\r\n");
        Send(1);
        d.answer(vbOK, "All files sent successfully!");
        d.click(f.Command4);
        EXPECT_EQ(f.List3[0].ListCount(), 0);
        EXPECT_EQ(Get("sent/NF13.002"), "two\r\n");
        EXPECT_EQ(Files("out"), std::vector<std::string>{"NF14.001"});
        // Nothing left: only the internet question and "No files to send!".
        d.answer(vbYes, "You must be connected to the internet to send files! Proceed?");
        d.answer(vbOK, "No files to send!");
        d.click(f.Command4);
        // No to the count question sends nothing.
        Put("out/NF13.003", "three\r\n");
        d.answer(vbYes, "You must be connected to the internet to send files! Proceed?");
        d.answer(vbNo, "1 files to send.  Proceed?");
        d.click(f.Command4);
        EXPECT_EQ(fake_->Calls.size(), 2u);
    }, vbYes);
    // At close, the user agreeing, the password moved to this machine's settings with its
    // server, and line 6 kept only its remark.
    EXPECT_EQ(Get("National.cfg"),
              dir() + "out/ ; the outbox\r\n" + dir() +
                  "sent/\r\n\r\nlocalhost\r\nnfl\r\n ; the password\r\n/in\r\n");
    std::ifstream in(settings_, std::ios::binary);
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}),
              "VIDI_NFL_FTP_HOST=localhost\nVIDI_NFL_FTP_PASSWORD=pw6\n");
    EXPECT_EQ(Mode(settings_), 0600);
    // The next screen takes it from the settings.
    Put("out/NF13.004", "four\r\n");
    Run<pellmar::NFLtran>("NFLtran", [&](pellmar::NFLtran& f) {
        Send(2);
        d.answer(vbOK, "All files sent successfully!");
        d.click(f.Command4);
    });
    EXPECT_EQ(fake_->Calls.back().settings.password, "pw6");
}

TEST_F(UploadTest, ASettingOfTheMachineComesBeforeLineSix) {
    EnvVar pw("VIDI_NFL_FTP_PASSWORD", "machine-pw");
    EnvVar host("VIDI_NFL_FTP_HOST", "LocalHost");
    EnvVar plain("VIDI_NFL_FTP_ALLOW_PLAIN", "1");
    Put("out/NF13.001", "one\r\n");
    Run<pellmar::NFLtran>("NFLtran", [&](pellmar::NFLtran& f) {
        d.type(f.Text1[3], "45");
        Send(1);
        d.answer(vbOK, "All files sent successfully!");
        d.click(f.Command4);
    });
    ASSERT_EQ(fake_->Calls.size(), 1u);
    EXPECT_EQ(fake_->Calls[0].settings.password, "machine-pw");
    EXPECT_TRUE(fake_->Calls[0].settings.allowPlain);
    EXPECT_EQ(fake_->Calls[0].settings.timeoutSeconds, 45);
    // Line 6 holds another password than the one kept here: it stays (it is stored nowhere
    // else), and no settings file is written.
    EXPECT_EQ(Get("National.cfg"), national_);
    EXPECT_FALSE(fs::exists(settings_));
}

// Line 6's password leaves the file only once this machine keeps it: not when the user says No
// (nothing stored), and when this machine keeps that same password for that same server.
TEST_F(UploadTest, LineSixLeavesTheFileOnlyWhenThisMachineKeepsIt) {
    Run<pellmar::NFLtran>("NFLtran", [&](pellmar::NFLtran&) {}, vbNo);
    EXPECT_EQ(Get("National.cfg"), national_);
    EXPECT_FALSE(fs::exists(settings_));
    {
        EnvVar pw("VIDI_NFL_FTP_PASSWORD", "pw6");
        EnvVar host("VIDI_NFL_FTP_HOST", "elsewhere.example");
        Run<pellmar::NFLtran>("NFLtran", [&](pellmar::NFLtran&) {});
        EXPECT_EQ(Get("National.cfg"), national_);
    }
    EnvVar pw("VIDI_NFL_FTP_PASSWORD", "pw6");
    EnvVar host("VIDI_NFL_FTP_HOST", "LOCALHOST");
    Run<pellmar::NFLtran>("NFLtran", [&](pellmar::NFLtran&) {});
    EXPECT_NE(Get("National.cfg").find("\r\nnfl\r\n ; the password\r\n"), std::string::npos);
    EXPECT_FALSE(fs::exists(settings_));
}

// Enter at the question answers its default, No: line 6 stays in the shared file and nothing is
// stored on this machine (Yes moves it, above).
TEST_F(UploadTest, EnterAtTheKeepQuestionLeavesThePasswordWhereItIs) {
    d.onModal<pellmar::NFLtran>("NFLtran", [&](pellmar::NFLtran& f) {
        d.answerEnter(KeepQuestion("National.cfg"));
        d.click(f.Command2);
    });
    pellmar::NFLtran form(s());
    form.Show(vbModal);
    ASSERT_FALSE(d.messages().empty());
    EXPECT_EQ(d.messages().back().answer, vbNo);
    EXPECT_EQ(Get("National.cfg"), national_);
    EXPECT_FALSE(fs::exists(settings_));
}

// The configuration files and the transfer program's settings file as pipes or folders: read as
// missing, and nothing waits (at the screen's close, National.cfg is read for its line 6).
TEST_F(UploadTest, ConfigurationNamesThatAreNotRegularFilesAreReadAsMissingAtOnce) {
    const std::string pipe = dir() + "settings.ini";
    ASSERT_EQ(::mkfifo(pipe.c_str(), 0666), 0);
    fs::create_directories(dir() + "folder.ini");
    fs::remove(dir() + "National.cfg");
    ASSERT_EQ(::mkfifo((dir() + "National.cfg").c_str(), 0666), 0);
    ::alarm(60);  // a guard: an open that waits ends the test binary
    EXPECT_TRUE(pellmar::ReadTextLines(pipe).empty());
    EXPECT_TRUE(pellmar::ReadTextLines(dir() + "folder.ini").empty());
    pellmar::MovePasswordToMachine(s(), pellmar::UploadStyle::Nfl);
    ::alarm(0);
    EXPECT_FALSE(fs::exists(settings_));
}

// A configuration file larger than a configuration can be (a sparse file of 10 GB, one byte over
// the bound) under each processor's name: refused before it is read, the screen says so naming
// the file (at its load and at its buttons) and keeps its outbox hidden; nothing waits, the
// password move at the close reads nothing.
TEST_F(UploadTest, AConfigurationFileLargerThanItsBoundIsToldAtOnce) {
    const auto told = [&](const std::string& name) {
        return "The configuration file " + dir() + name +
               " cannot be read (larger than such a file can be, which is not read).";
    };
    ::alarm(60);  // a guard: a reader that reads the sparse file ends the test binary
    for (std::uint64_t size : {std::uint64_t(10) << 30, std::uint64_t(64 << 10) + 1}) {
        SCOPED_TRACE(size);
        for (const char* name : {"National.cfg", "WCB.cfg", "Parm.cfg"}) folder_.putSparse(name, size);
        d.answer(vbOK, told("National.cfg"));
        Run<pellmar::NFLtran>("NFLtran", [&](pellmar::NFLtran& f) {
            EXPECT_FALSE(f.Command6.Visible());
            d.answer(vbOK, told("National.cfg"));
            d.click(f.Command4);
        });
        d.answer(vbOK, told("WCB.cfg"));
        Run<pellmar::WCBtran>("WCBtran", [&](pellmar::WCBtran& f) {
            EXPECT_FALSE(f.List3[0].Visible());
            d.answer(vbOK, told("WCB.cfg"));
            d.click(f.Command4);
        });
        d.answer(vbOK, told("Parm.cfg"));
        Run<pellmar::ParmalatT>("ParmalatT", [&](pellmar::ParmalatT& f) {
            EXPECT_FALSE(f.List3[0].Visible());
        });
        EXPECT_TRUE(pellmar::ReadTextLines(dir() + "National.cfg").empty());
        pellmar::MovePasswordToMachine(s(), pellmar::UploadStyle::Nfl);
        EXPECT_EQ(fs::file_size(dir() + "National.cfg"), size);
    }
    ::alarm(0);
    EXPECT_FALSE(fs::exists(settings_));
}

// A link planted in the sent folder under a sent file's name: the file is not copied through it
// (the link is named). The server received it, so it counts as sent, and it is set aside in the
// outbox under a name the next send does not list, so that it is not sent again.
TEST_F(UploadTest, ALinkInTheSentFolderIsNotWrittenThrough) {
    Put("wout/CONORD_20240912080000.XML", "<ok/>");
    Put("mine.txt", "the user's own");
    fs::create_symlink(folder_.dir() / "mine.txt", folder_.dir() / "wsent/CONORD_20240912080000.XML");
    Run<pellmar::WCBtran>("WCBtran", [&](pellmar::WCBtran& f) {
        Send(1);
        d.answer(vbOK,
                 "CONORD_20240912080000.XML was received by the server, but could not be put "
                 "in the sent folder (write " +
                     dir() +
                     "wsent/CONORD_20240912080000.XML: a link to another file, which "
                     "is not followed): it is kept in the outbox as "
                     "~CONORD_20240912080000.XML.");
        d.answer(vbOK, "All files sent successfully!");
        d.click(f.Command4);
    });
    EXPECT_EQ(Get("mine.txt"), "the user's own");
    EXPECT_EQ(Files("wout"), std::vector<std::string>{"~CONORD_20240912080000.XML"});
    EXPECT_EQ(Get("wout/~CONORD_20240912080000.XML"), "<ok/>");
    ASSERT_EQ(fake_->Calls.size(), 1u);
    // The next send has nothing to send.
    Run<pellmar::WCBtran>("WCBtran", [&](pellmar::WCBtran& f) {
        d.answer(vbYes, "You must be connected to the internet to send files! Proceed?");
        d.answer(vbOK, "No files to send!");
        d.click(f.Command4);
    });
    EXPECT_EQ(fake_->Calls.size(), 1u);
}

TEST_F(UploadTest, FiftyFilesAreSentAndFiftyOneRefusedWithNothingSent) {
    for (int i = 0; i < 51; ++i) {
        char name[40];
        std::snprintf(name, sizeof name, "wout/CONORD_202409120800%02d.XML", i);
        Put(name, "<x/>");
    }
    Run<pellmar::WCBtran>("WCBtran", [&](pellmar::WCBtran& f) {
        d.answer(vbYes, "You must be connected to the internet to send files! Proceed?");
        d.answer(vbOK, "Maximum of 50 files can be sent at one time! Ring Korvath Software.");
        d.click(f.Command4);
        EXPECT_EQ(f.List3[0].ListCount(), 50);
        EXPECT_TRUE(fake_->Calls.empty());
        EXPECT_EQ(Files("wout").size(), 51u);
        Remove("wout/CONORD_20240912080050.XML");
        Send(50);
        d.answer(vbOK, "All files sent successfully!");
        d.click(f.Command4);
        EXPECT_EQ(Files("wsent").size(), 50u);
        EXPECT_TRUE(Files("wout").empty());
        EXPECT_EQ(fake_->Calls[0].names.size(), 50u);
        EXPECT_EQ(fake_->Calls[0].settings.logStyle, transfer::LogStyle::SentIn);
    });
}

TEST_F(UploadTest, ANameThisSystemDoesNotWriteStaysAndCountsAsNotSent) {
    Put("wout/CONORD_20240912080000.XML", "<ok/>");
    Put("wout/CONORD_a\nb.XML", "<bad/>");
    Put("wout/CONORD_!rm.XML", "<bad/>");
    Run<pellmar::WCBtran>("WCBtran", [&](pellmar::WCBtran& f) {
        Send(3);
        d.answer(vbOK, "Error(s) in Send! 2 file(s) NOT sent.");
        d.click(f.Command4);
        EXPECT_EQ(f.List3[0].ListCount(), 2);
    });
    EXPECT_EQ(fake_->Calls[0].names, std::vector<std::string>{"CONORD_20240912080000.XML"});
    EXPECT_EQ(Files("wsent"), std::vector<std::string>{"CONORD_20240912080000.XML"});
    EXPECT_EQ(Files("server"), std::vector<std::string>{"CONORD_20240912080000.XML"});
}

TEST_F(UploadTest, WcbSendsNothingWhileTheInterfaceIsOff) {
    s().cfg.Config3.SetWcbOn("0");
    Put("wout/CONORD_20240912080000.XML", "<ok/>");
    Run<pellmar::WCBtran>("WCBtran", [&](pellmar::WCBtran& f) {
        const std::size_t before = d.messages().size();
        d.click(f.Command4);
        EXPECT_EQ(d.messages().size(), before);
    });
    EXPECT_TRUE(fake_->Calls.empty());
}

// The password of this machine goes to the server it was stored for and to no other; plain FTP
// is allowed for that server only, by its own processor's setting.
TEST_F(UploadTest, ThePasswordGoesOnlyToItsOwnServerAndPlainFtpIsPerServer) {
    EnvVar pw("VIDI_NFL_FTP_PASSWORD", "machine-pw");
    EnvVar host("VIDI_NFL_FTP_HOST", "ftp.nfl.example");
    EnvVar plain("VIDI_NFL_FTP_ALLOW_PLAIN", "1");
    Put("out/NF13.001", "one\r\n");
    Put("wout/CONORD_20240912080000.XML", "<ok/>");
    Run<pellmar::NFLtran>("NFLtran", [&](pellmar::NFLtran& f) {
        Send(1);
        d.answer(
            vbOK,
            "This machine's ftp password is kept for the server \"ftp.nfl.example\" "
            "(VIDI_NFL_FTP_HOST), but the configuration names \"localhost\": nothing was sent.");
        d.click(f.Command4);
        EXPECT_EQ(Listed(f.List3[0]), std::vector<std::string>{"NF13.001"});
    });
    EXPECT_TRUE(fake_->Calls.empty());
    EXPECT_EQ(Files("out"), std::vector<std::string>{"NF13.001"});
    // The other processor, with no password of this machine, gets no plain FTP from it.
    Run<pellmar::WCBtran>("WCBtran", [&](pellmar::WCBtran& f) {
        Send(1);
        d.answer(vbOK, "All files sent successfully!");
        d.click(f.Command4);
    });
    ASSERT_EQ(fake_->Calls.size(), 1u);
    EXPECT_EQ(fake_->Calls[0].settings.password, "");
    EXPECT_FALSE(fake_->Calls[0].settings.allowPlain);
}

// Against the transfer layer's stand-in server: a changed host line never sees the login; the
// server stored with the password gets it, and a file it refuses at the end (its reply holding
// "sent in") stays in the outbox while the other moves.
TEST_F(UploadTest, TheStandInServerGetsThePasswordOnlyWhenItIsTheStoredServer) {
    s().Transfer = nullptr;  // the FTP transfer itself
    transfer::testing::StandIn server;
    const std::string there = "127.0.0.1:" + std::to_string(server.port());
    Put("WCB.cfg",
        dir() + "wout/\r\n" + dir() + "wsent/\r\n\r\n" + there + "\r\nwcb\r\n\r\n/d\r\n");
    Put("wout/CONORD_20240912080000.XML", "<a/>");
    Put("wout/CONORD_20240912080001.XML", "<b/>");
    EnvVar pw("VIDI_WCB_FTP_PASSWORD", "wcb-secret");
    EnvVar plain("VIDI_WCB_FTP_ALLOW_PLAIN", "1");
    {
        EnvVar host("VIDI_WCB_FTP_HOST", "ftp.wcb.example");
        Run<pellmar::WCBtran>("WCBtran", [&](pellmar::WCBtran& f) {
            Send(2);
            d.answer(vbOK,
                     "This machine's ftp password is kept for the server "
                     "\"ftp.wcb.example\" (VIDI_WCB_FTP_HOST), but the configuration "
                     "names \"" +
                         there + "\": nothing was sent.");
            d.click(f.Command4);
        });
        EXPECT_TRUE(server.commands().empty());
    }
    EnvVar host("VIDI_WCB_FTP_HOST", there.c_str());
    server.refuse("CONORD_20240912080000.XML", "552 Quota exceeded: not sent in full");
    Run<pellmar::WCBtran>("WCBtran", [&](pellmar::WCBtran& f) {
        Send(2);
        d.answer(vbOK, "Error(s) in Send! 1 file(s) NOT sent.");
        d.click(f.Command4);
        EXPECT_EQ(Listed(f.List3[0]), std::vector<std::string>{"CONORD_20240912080000.XML"});
    });
    bool pass = false;
    for (const std::string& cmd : server.commands()) pass = pass || cmd == "PASS wcb-secret";
    EXPECT_TRUE(pass);
    EXPECT_EQ(Files("wout"), std::vector<std::string>{"CONORD_20240912080000.XML"});
    EXPECT_EQ(Files("wsent"), std::vector<std::string>{"CONORD_20240912080001.XML"});
    // The log keeps its layout with the server's own words.
    const std::string log = Get("private/Upload.log");
    EXPECT_NE(log.find("CONORD_20240912080000.XML\r\nNot sent: "), std::string::npos) << log;
    EXPECT_NE(log.find("552 Quota exceeded: not sent in full"), std::string::npos) << log;
    EXPECT_NE(log.find("CONORD_20240912080001.XML\r\n4 bytes sent in "), std::string::npos) << log;
    EXPECT_EQ(log.find("wcb-secret"), std::string::npos);
}

// A settings file that others can read gives no password: the send stops with how to mend it.
TEST_F(UploadTest, ASettingsFileOthersCanReadIsRefused) {
    fs::create_directories(folder_.dir() / "machine");
    Put("machine/settings", "VIDI_NFL_FTP_HOST=localhost\nVIDI_NFL_FTP_PASSWORD=loose\n");
    ::chmod(settings_.c_str(), 0644);
    Put("out/NF13.001", "one\r\n");
    Run<pellmar::NFLtran>("NFLtran", [&](pellmar::NFLtran& f) {
        Send(1);
        d.answer(vbOK, "The settings file " + settings_ +
                           " holds a password and is open to other users: its passwords are not "
                           "used. Make it readable by its owner only (chmod 600 " +
                           settings_ + ").");
        d.click(f.Command4);
    });
    EXPECT_TRUE(fake_->Calls.empty());
    // Line 6 stays where it is until the file is mended.
    EXPECT_NE(Get("National.cfg").find("\r\npw6 ; the password\r\n"), std::string::npos);
}

TEST_F(UploadTest, TheTransferProgramIsWaitedForAndJudgedByItsExitCode) {
    s().cfg.Config3.SetNflNoObjects("0");
    const std::string blanks = dir() + "with blanks/";
    fs::create_directories(blanks + "nfl out");
    const std::string args = blanks + "args.txt";
    const auto script = [&](int code) {
        {
            std::ofstream out(blanks + "send.sh");
            out << "#!/bin/sh\nfor a in \"$@\"; do echo \"$a\"; done > \"" << args << "\"\nexit "
                << code << "\n";
        }
        fs::permissions(blanks + "send.sh", fs::perms::owner_all);
    };
    // Line 1 of the data folder's file names a program that is never run; this machine's
    // setting names the one that is.
    const std::string planted = blanks + "planted.txt";
    {
        std::ofstream out(blanks + "planted.sh");
        out << "#!/bin/sh\necho ran > \"" << planted << "\"\n";
    }
    fs::permissions(blanks + "planted.sh", fs::perms::owner_all);
    Put("Natfoods.cfg", "  \"" + blanks + "planted.sh\"  \r\n " + blanks + "nfl.ini \r\n");
    Put("with blanks/nfl.ini", "OutFolder = " + blanks + "nfl out\r\nother=1\r\n");
    script(0);
    Run<pellmar::NFLtran>("NFLtran", [&](pellmar::NFLtran& f) {
        Put("with blanks/nfl out/a.txt", "a");
        d.answer(vbYes, " 1 files to send.  Proceed?");
        d.answer(vbOK,
                 "No National Foods transfer program is set on this machine "
                 "(VIDI_NFL_TRANSFER_PROGRAM).");
        d.click(f.Command4);
        Remove("with blanks/nfl out/a.txt");
    });
    EXPECT_FALSE(fs::exists(planted));
    EnvVar program("VIDI_NFL_TRANSFER_PROGRAM",
                   ("\"" + blanks + "send.sh\" \"" + blanks + "x y\"").c_str());
    Run<pellmar::NFLtran>("NFLtran", [&](pellmar::NFLtran& f) {
        // An empty transfer folder starts nothing.
        d.answer(vbOK, "No files to send!");
        d.click(f.Command4);
        EXPECT_FALSE(fs::exists(args));
        Put("with blanks/nfl out/a.txt", "a");
        Put("with blanks/nfl out/b.txt", "b");
        d.answer(vbYes, " 2 files to send.  Proceed?");
        d.answer(vbOK, " Files Sent Ok");
        d.click(f.Command4);
        std::ifstream in(args);
        EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), blanks + "x y\nPROCESS\n");
        script(1);
        d.answer(vbYes, " 2 files to send.  Proceed?");
        d.answer(vbOK, "Unsuccessful... Check configuration parameters!");
        d.click(f.Command4);
        // A program that cannot be started.
        {
            EnvVar missing("VIDI_NFL_TRANSFER_PROGRAM", (blanks + "missing.exe").c_str());
            d.answer(vbYes, " 2 files to send.  Proceed?");
            d.answer(vbOK, "Unsuccessful... Check configuration parameters!");
            d.click(f.Command4);
        }
        // One line only, and no file at all.
        Put("Natfoods.cfg", blanks + "send.sh\r\n");
        d.answer(vbOK, "No configuration file! ");
        d.click(f.Command4);
        Remove("Natfoods.cfg");
        d.answer(vbOK, "No configuration file! ");
        d.click(f.Command4);
    });
    EXPECT_TRUE(fake_->Calls.empty());
    EXPECT_FALSE(fs::exists(planted));
}

TEST_F(UploadTest, SentReportWithContrasFilesAThenB) {
    const auto lines = [](const std::string& text) {
        std::vector<std::string> v;
        std::size_t at = 0;
        for (std::size_t nl; (nl = text.find('\n', at)) != std::string::npos; at = nl + 1)
            v.push_back(text.substr(at, nl - at - (nl > at && text[nl - 1] == '\r' ? 1 : 0)));
        return v;
    };
    Run<pellmar::NFLtran>("NFLtran", [&](pellmar::NFLtran& f) {
        d.type(f.Text1[0], "12092024");
        d.press(vbKeyReturn);
        f.List2.AddItem("0011 REGIONAL HOSPITAL        ");
        f.List2.AddItem("0099 NO CREDITOR RECORD       ");
        for (int i = 0; i < 2; ++i) {
            d.onModal<pellmar::Printing>("Printing", [](pellmar::Printing& p) { p.Unload(); });
            d.click(f.Command5);
        }
    }, vbNo);
    const std::string sent = " Sent on 13-09-2024 at 08:00:00.";
    // A blank, the list line, a blank and the processor's number (blanks without a record).
    const std::vector<std::string> body = {
        " 0011 REGIONAL HOSPITAL         " + std::string("   52011"),
        " 0099 NO CREDITOR RECORD        " + std::string(8, ' ')};
    std::vector<std::string> report = {" 8 60  2 4  725 33 8", " Sent to NFL  Report",
                                       "# 5 For Date 12-09-2024" + sent,
                                       " Code Customer" + std::string(18, ' ') + "NFL Code"};
    report.insert(report.end(), body.begin(), body.end());
    EXPECT_EQ(lines(Get("report98AB.fil")), report);
    std::vector<std::string> text = {" DEMO DAIRY" + std::string(22, ' '),
                                     " Contract Customer Information to NFL  Report",
                                     " For Date 12-09-2024" + sent, report[3]};
    text.insert(text.end(), body.begin(), body.end());
    EXPECT_EQ(lines(Get("20240912ContrasA.txt")), text);
    EXPECT_EQ(Get("20240912ContrasB.txt"), Get("20240912ContrasA.txt"));
    EXPECT_NE(Get("20240912ContrasA.txt").find(" 52011\r\n"), std::string::npos);
    EXPECT_FALSE(Exists("20240912ContrasC.txt"));
}

TEST_F(UploadTest, WcbReportHasNoNflCodeAndAnEmptyListGivesTheHeadersOnly) {
    Run<pellmar::WCBtran>("WCBtran", [&](pellmar::WCBtran& f) {
        d.type(f.Text1[0], "12092024");
        d.press(vbKeyReturn);
        d.check(f.Check3[2], 0);
        d.onModal<pellmar::Printing>("Printing", [](pellmar::Printing& p) { p.Unload(); });
        d.click(f.Command5);
        const std::string header = Get("report98AB.fil");
        EXPECT_EQ(header.substr(header.find(" Code")),
                  " Code Customer" + std::string(18, ' ') + "\r\n");
        EXPECT_NE(header.find(" Sent to WCB  Report\r\n"), std::string::npos);
        EXPECT_FALSE(Exists("20240912ContrasA.txt"));  // "To File" unticked
        f.List2.AddItem("0011 REGIONAL HOSPITAL        ");
        d.check(f.Check3[2], 1);
        d.onModal<pellmar::Printing>("Printing", [](pellmar::Printing& p) { p.Unload(); });
        d.click(f.Command5);
    });
    const std::string text = Get("20240912ContrasA.txt");
    EXPECT_NE(text.find(" Contract Customer Information to WCB  Report\r\n"), std::string::npos);
    EXPECT_EQ(text.substr(text.find(" Code")),
              " Code Customer" + std::string(18, ' ') + "\r\n 0011 REGIONAL HOSPITAL        \r\n");
}

TEST_F(UploadTest, AllLettersTakenStillPrintsAndSaysSo) {
    for (char l = 'A'; l <= 'Z'; ++l) Put(std::string("20240912Contras") + l + ".txt", "x");
    Run<pellmar::WCBtran>("WCBtran", [&](pellmar::WCBtran& f) {
        d.type(f.Text1[0], "12092024");
        d.press(vbKeyReturn);
        d.answer(vbOK, "Contras file names A-Z are all used for 12-09-2024");
        d.onModal<pellmar::Printing>("Printing", [](pellmar::Printing& p) { p.Unload(); });
        d.click(f.Command5);
    });
    EXPECT_EQ(Get("20240912ContrasZ.txt"), "x");
    for (const auto& name : Files(".")) EXPECT_EQ(name.find(".tmp"), std::string::npos) << name;
}

}  // namespace
