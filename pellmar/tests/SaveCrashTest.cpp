// A save of the auxiliary program is whole or not at all after the program's own restart: the
// program on the demo folder is killed at each file write of a preliminary-sales save and of an
// import of preliminary sales in turn (a forked program, stopped by the host layer's change hook
// from its save's update lock on), then the auxiliary program starts again and ends. Every table
// and fixed-record file must then be as it was before the save or as the save leaves it, and
// every index must hold exactly its table's records, none refused.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <sstream>

#include "pellmar/Forms.h"
#include "pellmar/core/Main.h"
#include "pellmar/core/State.h"
#include "platform/forms/Headless.h"
#include "platform/forms/Script.h"
#include "platform/os/Clock.h"
#include "platform/os/testing/EnvVar.h"
#include "platform/os/testing/TempFolder.h"
#include "platform/xbase/testing/KillAtEachWrite.h"
#include "platform/xbase/testing/PowerCut.h"
#include "shared/forms/ScriptRun.h"
#include "tools/indexcheck/IndexCheck.h"
#include "tools/newdata/DemoNfl.h"
#include "tools/newdata/NewData.h"

namespace fs = std::filesystem;

namespace {

const std::vector<std::string> kLogin = {"form SuStart", "type Text1 \"manager1\"", "press Enter",
                                         "form SuppMenu"};
// Tomorrow's preliminary sales of E. EVANS: two lines.
const std::vector<std::string> kPrelim = {
    "click Command11",      "form Prelim",     "press Enter",          "type Text1(2) \"3\"",
    "press Enter",          "type Text1(4) \"1\"", "press Enter",      "type Text1(5) \"6\"",
    "press Enter",          "type Text1(4) \"4\"", "press Enter",      "type Text1(5) \"12\"",
    "press Enter",          "expect count List1 2", "answer OK \"Saved OK!\"", "click Command1",
    "expect count List1 0", "click Command5"};
// Yesterday's preliminary sales of round 1 imported into sales of the same day.
const std::vector<std::string> kImport = {
    "click Command1(8)", "form ImportPrelim", "type Text1(0) \"12-09-2024\"", "press Enter",
    "select List1 0", "select List1 1",
    "answer Yes \"Preliminary Sales for selected rounds on 12-09-2024 will be imported to sales on "
    "12-09-2024.  Proceed?\"",
    "answer OK \"Sales have been imported\"", "click Command1", "click Command2"};

// Today's card run at today's balances, the card file and the payments of C. Davis and the club.
const std::vector<std::string> kCardRun = {
    "click Command1(1)",
    "form CredCtrlR",
    "click Option3(5)",
    "check Check5(3)",
    "type Text1(4) \"13092024\"",
    "press Enter",
    "type Text1(6) \"DEMO0001\"",
    "check Check5(6)",
    "check Check5(7)",
    "answer Yes \"Charge 2 customer(s) a total of $88.12 by card and enter their payments?\"",
    "answer OK",
    "click Command1(0)",
    "click Command1(2)"};
// The direct debit of the balances at 12-09-2024: the bank file and a payment for each debit.
const std::vector<std::string> kDirectDebit = {
    "click Command1(4)",
    "form DirectDeb",
    "type Text1(0) \"12092024\"",
    "answer OK \"Operation complete!\"",
    "press Enter",
    "answer Yes \"About to create Bank Direct Debit file\r& enter payments for accounts in "
    "list!\rProceed?\"",
    "answer OK \"Operation complete!\"",
    "click Command1",
    "click Command2"};
// The hospital's deliveries of 12-09-2024 as the contra file of the National Foods outbox.
const std::vector<std::string> kContra = {
    "click Command15(0)",
    "form NFLtran",
    "type Text1(0) \"12092024\"",
    "press Enter",
    "check Check1(0) 0",
    "check Check1(1) 1",
    "answer Yes \"About to process Contras for 0013  HEALTH DISTRICT CONTRACTS\"",
    "answer OK \"Operation Complete!\"",
    "click Command1",
    "click Command2"};

// Every file under a folder (its subfolders' too), by path from it.
std::map<std::string, std::string> tree(const fs::path& folder) {
    std::map<std::string, std::string> out;
    if (!fs::exists(folder)) return out;
    for (const auto& e : fs::recursive_directory_iterator(folder)) {
        if (!e.is_regular_file()) continue;
        std::ifstream in(e.path(), std::ios::binary);
        out[fs::relative(e.path(), folder).string()] =
            std::string(std::istreambuf_iterator<char>(in), {});
    }
    return out;
}

std::vector<std::string> script(const std::vector<std::string>& save) {
    std::vector<std::string> s = kLogin;
    s.insert(s.end(), save.begin(), save.end());
    if (!save.empty()) s.push_back("form SuppMenu");
    s.push_back("click Command2");
    return s;
}

class PellmarSaveCrash : public ::testing::Test {
  protected:
    void SetUp() override {
        fs::create_directories(tmpl);
        newdata::Settings set;
        set.folder = tmpl.string();
        set.demo = true;
        set.today = "20240913";
        std::vector<newdata::User> users;
        std::ostringstream err;
        ASSERT_EQ(newdata::makeDataFolder(set, users, err), 0) << err.str();
        fs::create_directories(root.dir() / "vidi32");
        fs::create_directories(root.dir() / "axfer");
        // A first start-up, so that a run changes only what it saves.
        ASSERT_EQ(run(tmpl, script({})), 0) << lastError;
    }

    // rt: the runtime to run on (a headless one of the run's own when null).
    int run(const fs::path& folder, const std::vector<std::string>& lines,
            forms::Headless* on = nullptr) {
        os::testing::EnvVar kvenv("KVENV", (folder.string() + "/").c_str());
        os::Clock clock(os::DateTime{2024, 9, 13, 8, 0, 0, 0});
        forms::Headless own;
        forms::Headless& rt = on ? *on : own;
        forms::Driver d{rt};
        pellmar::State st(clock, rt);
        shared::AddScriptPrinters(st.Printers);
        pellmar::RegisterForms(st);
        forms::Script sc(d, lines);
        std::ostringstream err;
        const int rc = sc.run([&] { pellmar::Main(st); }, err);
        if (rc != 0) lastError = err.str();
        return rc;
    }

    // The files a run writes beside its tables: the private folder and the processors' outbox
    // (the demo's configuration names the template's).
    std::map<std::string, std::string> beside() const {
        std::map<std::string, std::string> all = tree(root.dir() / "private");
        for (auto& [name, bytes] : tree(tmpl / newdata::kDemoNflOutbox))
            all["outbox/" + name] = bytes;
        return all;
    }
    void clearBeside() const {
        fs::remove_all(root.dir() / "private");
        for (const auto& e : fs::directory_iterator(tmpl / newdata::kDemoNflOutbox))
            fs::remove_all(e);
    }
    // The folder's tables and files; a file that a save made and its playback cut to nothing
    // counts as absent.
    static std::map<std::string, std::string> contents(const fs::path& folder) {
        auto c = xb::testing::folderContents(folder);
        // Its records hold each run's own random mark: that a run is noted is what counts. The
        // record a run makes before its save to say that it waits (host name, blank, "w"),
        // which a save put back leaves, and a free record note no run.
        if (c.count("runfile.dat")) {
            const std::string notes = c["runfile.dat"];
            bool noted = false;
            for (std::size_t at = 0; at + 64 <= notes.size(); at += 512) {
                std::string host = notes.substr(at, 64);
                while (!host.empty() && host.back() == ' ') host.pop_back();
                noted = noted || (!host.empty() && !host.ends_with(" w"));
            }
            if (noted)
                c["runfile.dat"] = "noted";
            else
                c.erase("runfile.dat");
        }
        return c;
    }

    // Kills the program at each write of the save in turn (every step-th), restarts it and
    // checks what is left: the tables as before the save with the files beside them as before,
    // or both as the save leaves them.
    // prepare: a run on the template first, so that what it writes before the save (a form's
    // files made or read in) is in place before the save starts.
    void killAtEachWrite(const std::vector<std::string>& save, int step,
                         const std::vector<std::string>& prepare = {}) {
        const auto lines = script(save);
        if (!prepare.empty()) {
            ASSERT_EQ(run(tmpl, script(prepare)), 0) << lastError;
        }
        clearBeside();
        const auto before = contents(tmpl);
        const auto besideBefore = beside();
        fs::remove_all(work);
        fs::copy(tmpl, work, fs::copy_options::recursive);
        ASSERT_EQ(run(work, lines), 0) << lastError;
        ASSERT_EQ(run(work, script({})), 0) << lastError;
        const auto after = contents(work);
        const auto besideAfter = beside();
        ASSERT_NE(before, after);
        // The run's save done, the form's settings (saved when it closes) not yet.
        auto middle = after;
        if (before.count("config2.dat")) middle["config2.dat"] = before.at("config2.dat");
        int whole = 0, refused = 0, apart = 0;
        auto fresh = [&] {
            fs::remove_all(work);
            fs::copy(tmpl, work, fs::copy_options::recursive);
            clearBeside();
        };
        auto judge = [&](int) {
            // The killed program's own restart, and nothing else, before the folder is read.
            EXPECT_EQ(run(work, script({})), 0) << lastError;
            EXPECT_FALSE(xb::journalIn(work.string() + "/"));
            const auto now = contents(work);
            auto besideNow = beside();
            // A folder that no run of this PC has stood in yet is not known to the start-up:
            // there the new file of a run put back waits for the next run into it. It is never
            // under the file's name, so never listed or sent.
            if (!now.count("runfile.dat"))
                std::erase_if(besideNow, [](const auto& f) {
                    return f.first.rfind("outbox/~", 0) == 0 && f.first.ends_with(".new");
                });
            const bool ok = now == before || now == after || now == middle;
            whole += ok;
            EXPECT_TRUE(ok) << "differs from before: " << xb::testing::differing(before, now)
                            << "; from after: " << xb::testing::differing(after, now);
            // A file that charges (or is sent) stands exactly when the save stands.
            const bool together = now == before ? besideNow == besideBefore
                                                : !ok || besideNow == besideAfter;
            apart += !together;
            EXPECT_TRUE(together) << "files beside the tables: "
                                  << xb::testing::differing(
                                         now == before ? besideBefore : besideAfter, besideNow);
            std::ostringstream out, err;
            const bool indexesOk = indexcheck::run({work.string()}, out, err) == 0;
            refused += !indexesOk;
            EXPECT_TRUE(indexesOk) << out.str();
        };
        const xb::testing::KillCount n = xb::testing::killAtEachWrite(
            work, 1, step, fresh, [&] { return run(work, lines); }, judge);
        std::printf(
            "kill points: %d (%d with the journal on disk); whole or absent after the "
            "restart: %d; files beside the tables apart from their save: %d; indexes "
            "refused or wrong: %d\n",
            n.points, n.journaled, whole, apart, refused);
        EXPECT_GT(n.points, 3);
        EXPECT_GT(n.journaled, 0);
    }

    os::testing::TempFolder folder_{"pellmar-crash"};
    os::testing::TempFolder root{"pellmar-crash-root"};
    os::testing::EnvVar rootVar{"VIDI_ROOT", root.dir().c_str()};
    os::testing::EnvVar privateVar{"VIDI_PRIVATE_FOLDER", (root.dir() / "private").c_str()};
    fs::path tmpl = folder_.dir() / "template", work = folder_.dir() / "work";
    std::string lastError;
};

TEST_F(PellmarSaveCrash, PreliminarySalesSaveKilledAtEachFileWrite) {
    killAtEachWrite(kPrelim, 1);
}

// The import writes some 250 times; every fifth write is a kill point, which still
// meets every kind of write (sales lines, customers, products, trucks, ledger, summary).
TEST_F(PellmarSaveCrash, ImportOfPreliminarySalesKilledAtEachFileWrite) {
    killAtEachWrite(kImport, 5);
}

// The card file and the bank file in the private folder, and the contra file in the outbox, stand
// exactly when the run's payments or numbers stand.
TEST_F(PellmarSaveCrash, CardRunKilledAtEachFileWrite) {
    killAtEachWrite(kCardRun, 1);
}

TEST_F(PellmarSaveCrash, DirectDebitKilledAtEachFileWrite) {
    killAtEachWrite(kDirectDebit, 1);
}

TEST_F(PellmarSaveCrash, ContraFileKilledAtEachFileWrite) {
    killAtEachWrite(kContra, 1,
                    {"click Command15(0)", "form NFLtran", "type Text1(0) \"12092024\"",
                     "press Enter", "click Command2"});
}

// A card run and a direct debit stopped after their save, before their file took its name: the
// next start-up puts the file in place and says which run it finished and where its file waits;
// the same card run again finds nobody left to charge and neither asks nor replaces that file;
// the same direct debit again leaves out the customer it debited, and changes nothing either.
TEST_F(PellmarSaveCrash, ARunStoppedAfterItsSaveIsToldAndItsFileIsNotReplacedUnasked) {
    const std::string folder = (root.dir() / "private").string();
    const struct {
        const char* what;
        std::vector<std::string> first, again;
        std::string told;
    } cases[] = {
        {"card run",
         kCardRun,
         {"click Command1(1)", "form CredCtrlR", "click Option3(5)", "check Check5(3) 1",
          "type Text1(4) \"13092024\"", "type Text1(6) \"DEMO0001\"", "check Check5(6) 1",
          "check Check5(7) 1",
          "answer OK \"No customer is charged by card: no card file was written.\"",
          "click Command1(0)", "click Command1(2)"},
         "The card run of 13-09-2024 stopped after it was saved: its payments are entered, and "
         "its card file Cardfast.csv waits in " +
             folder + " to be sent."},
        {"direct debit",
         kDirectDebit,
         // The customer debited after the balance date is left out: nothing is left to debit.
         {"click Command1(4)", "form DirectDeb", "type Text1(0) \"12092024\"",
          "answer OK \"Operation complete!\\r\\nCustomers already debited after the balance "
          "date, left out: 0008\"",
          "press Enter", "answer OK \"No accounts in Debit List!\"", "click Command1",
          "click Command2"},
         "The direct debit of 13-09-2024 stopped after it was saved: its payments are entered, "
         "and its bank file CBA.ABA waits in " +
             folder + " to be sent."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        clearBeside();
        fs::remove_all(work);
        fs::copy(tmpl, work, fs::copy_options::recursive);
        ASSERT_EQ(run(work, script(c.first)), 0) << lastError;
        // The stop: the file still under its new name, as the run left it before the rename.
        const auto files = tree(root.dir() / "private");
        ASSERT_EQ(files.size(), 1u);
        const std::string name = files.begin()->first, bytes = files.begin()->second;
        std::ifstream in(work / "runfile.dat", std::ios::binary);
        const std::string notes((std::istreambuf_iterator<char>(in)), {});
        ASSERT_EQ(notes.size() % 512, 0u);
        std::string mark;
        for (std::size_t at = 0; at < notes.size(); at += 512)
            if (notes.compare(at + 64, folder.size() + 1, folder + " ") == 0)
                mark = notes.substr(at + 478, 32);
        ASSERT_EQ(mark.size(), 32u);
        fs::rename(root.dir() / "private" / name,
                   root.dir() / "private" / ("~" + name + "." + mark + ".new"));
        auto stood = contents(work);
        // The start-up takes the record below away again and removes the file it leaves empty.
        if (stood.count("runsaved.dat") && stood.at("runsaved.dat").empty())
            stood.erase("runsaved.dat");
        // And runsaved.dat's record that the run stood, which the rename would have taken away.
        {
            char host[256] = {};
            ::gethostname(host, sizeof host - 1);
            std::string rec = std::string(host) + " s" + std::to_string(::geteuid());
            rec.resize(64, ' ');
            std::string path = folder + "/" + name;
            path.resize(414, ' ');
            std::ofstream(work / "runsaved.dat", std::ios::binary | std::ios::app)
                << rec << path << mark << "\r\n";
        }

        std::vector<std::string> startUp = {"answer OK \"" + c.told + "\""};
        const auto login = script({});
        startUp.insert(startUp.end(), login.begin(), login.end());
        ASSERT_EQ(run(work, startUp), 0) << lastError;
        EXPECT_EQ(tree(root.dir() / "private"),
                  (std::map<std::string, std::string>{{name, bytes}}));
        EXPECT_EQ(contents(work), stood);

        // Again, unknowing: asked, and No leaves the file and every payment as they were.
        ASSERT_EQ(run(work, script(c.again)), 0) << lastError;
        EXPECT_EQ(tree(root.dir() / "private"),
                  (std::map<std::string, std::string>{{name, bytes}}));
        auto now = contents(work);
        now["config2.dat"] = stood.at("config2.dat");  // the form's settings, kept as it closes
        EXPECT_EQ(now, stood) << xb::testing::differing(stood, now);
    }
}

// A card run and a direct debit stopped before their file took its name, and runfile.dat and
// runsaved.dat then put back from a copy taken during the run (the run's waiting record, no note,
// nothing saved): while the run's payments stand in the tables the start-up keeps the file and
// says so; once the tables are put back too (no payment of the run) the file goes, unsaid.
TEST_F(PellmarSaveCrash, AWaitingFileIsKeptWhileItsPaymentsStandWhateverTheNotesSay) {
    const std::string folder = (root.dir() / "private").string();
    const struct {
        const char* what;
        std::vector<std::string> run;
        std::string file;
    } cases[] = {{"card run", kCardRun, "card file Cardfast.csv of the card run"},
                 {"direct debit", kDirectDebit, "bank file CBA.ABA of the direct debit"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        for (const bool tablesPutBack : {false, true}) {
            clearBeside();
            fs::remove_all(work);
            fs::copy(tmpl, work, fs::copy_options::recursive);
            ASSERT_EQ(run(work, script(c.run)), 0) << lastError;
            const auto files = tree(root.dir() / "private");
            ASSERT_EQ(files.size(), 1u);
            const std::string name = files.begin()->first;
            std::ifstream in(work / "runfile.dat", std::ios::binary);
            const std::string notes((std::istreambuf_iterator<char>(in)), {});
            std::string mark;
            for (std::size_t at = 0; at + 512 <= notes.size(); at += 512)
                if (notes.compare(at + 64, folder.size() + 1, folder + " ") == 0)
                    mark = notes.substr(at + 478, 32);
            ASSERT_EQ(mark.size(), 32u);
            const std::string waiting = "~" + name + "." + mark + ".new";
            fs::rename(root.dir() / "private" / name, root.dir() / "private" / waiting);
            if (tablesPutBack) {
                fs::remove_all(work);
                fs::copy(tmpl, work, fs::copy_options::recursive);
            }
            // The notes as a copy taken during the run holds them: the template's, with the
            // run's waiting record; no runsaved.dat.
            fs::remove(work / "runsaved.dat");
            {
                char host[256] = {};
                ::gethostname(host, sizeof host - 1);
                std::string rec = std::string(host) + " w";
                rec.resize(64, ' ');
                std::string where = folder;
                where.resize(414, ' ');
                std::ofstream(work / "runfile.dat", std::ios::binary | std::ios::app)
                    << rec << where << mark << "\r\n";
            }
            std::vector<std::string> startUp;
            if (!tablesPutBack)
                startUp.push_back("answer OK \"The " + c.file + " of 13-09-2024 waits in " +
                                  folder + " as " + waiting +
                                  ": its payments are entered, though the notes of runs say that "
                                  "run was put back, so the file was kept. See to it before it "
                                  "is sent as " +
                                  name + " or removed.\"");
            const auto login = script({});
            startUp.insert(startUp.end(), login.begin(), login.end());
            ASSERT_EQ(run(work, startUp), 0) << lastError;
            EXPECT_EQ(fs::exists(root.dir() / "private" / waiting), !tablesPutBack)
                << tablesPutBack;
        }
    }
}

// A headless runtime on which the power goes at the message box that says prompt.
class CutAtMessage : public forms::Headless {
  public:
    explicit CutAtMessage(std::string prompt) : prompt_(std::move(prompt)) {}

  protected:
    int showMessage(const forms::MessageBox& box) override {
        if (box.prompt == prompt_) xb::testing::powercut::cutNow();
        return forms::Headless::showMessage(box);
    }

  private:
    std::string prompt_;
};

// The power goes the moment Driver Details says a new driver is recorded (each way the disk may
// have kept the unflushed pages): after the restart the driver is found whole, by its code, and
// saving it again changes it, never a second driver of the code; every index holds its table.
TEST_F(PellmarSaveCrash, ADriverToldRecordedStandsAfterAPowerCut) {
    const std::string recorded = "Driver information has been recorded.";
    const auto driver = [&](const std::vector<std::string>& steps) {
        std::vector<std::string> s = {"click Command6", "form Driver", "type Text1(0) \"9\"",
                                      "press Enter"};
        s.insert(s.end(), steps.begin(), steps.end());
        s.push_back("click Command2");
        return script(s);
    };
    const auto saving = driver({"type Text1(1) \"NEW DRIVER\"", "type Text1(3) \"0400 999\"",
                                "answer OK \"" + recorded + "\"", "click Command1"});
    for (unsigned seed : {0u, 1u, 2u, 3u, 4u, 5u, 6u, 7u}) {
        SCOPED_TRACE("seed " + std::to_string(seed));
        fs::remove_all(work);
        fs::copy(tmpl, work, fs::copy_options::recursive);
        std::fflush(nullptr);
        const pid_t child = ::fork();
        if (child == 0) {
            xb::testing::powercut::arm(work, -1, seed);
            CutAtMessage rt(recorded);
            run(work, saving, &rt);
            ::_exit(1);  // the message never came
        }
        int status = 0;
        ::waitpid(child, &status, 0);
        ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == xb::testing::powercut::kCut);
        // The restart, then the driver by its code, then saved again under a new name.
        ASSERT_EQ(run(work, driver({"expect text Text1(1) \"NEW DRIVER\"",
                                    "expect text Text1(3) \"0400 999\"",
                                    "type Text1(1) \"RENAMED DRIVER\"",
                                    "answer OK \"" + recorded + "\"", "click Command1"})),
                  0)
            << lastError;
        {
            // The cut rewrote every file, so the times of the others say nothing: the driver
            // table's index is checked against its records.
            xb::Engine e;
            xb::Table* t = e.open((work / "driver").string());
            ASSERT_NE(t, nullptr) << e.errorText();
            ASSERT_FALSE(t->indexes().empty());
            EXPECT_EQ(t->indexes()[0]->check(), xb::kOk) << e.errorText();
        }
        std::ifstream in(work / "driver.dbf", std::ios::binary);
        const std::string table((std::istreambuf_iterator<char>(in)), {});
        ASSERT_GT(table.size(), 32u);
        int nines = 0;
        const std::size_t hdr =
            static_cast<unsigned char>(table[8]) | static_cast<unsigned char>(table[9]) << 8;
        const std::size_t width =
            static_cast<unsigned char>(table[10]) | static_cast<unsigned char>(table[11]) << 8;
        for (std::size_t at = hdr; at + width <= table.size(); at += width)
            if (table.compare(at, 3, " 09") == 0) {
                ++nines;
                EXPECT_EQ(table.substr(at + 3, 14), "RENAMED DRIVER");
            }
        EXPECT_EQ(nines, 1);
    }
}

}  // namespace
