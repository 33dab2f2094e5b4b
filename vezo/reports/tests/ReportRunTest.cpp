// The report-run frame under a small report form: the report file and its page index, Busy and
// the hourglass over a run, the refusal while another writer holds the file, a stop asked for
// during the run (by "E&xit" or the close box), an error ending a run, and the display.
#include <filesystem>
#include <stdexcept>

#include "platform/print/Recording.h"
#include "shared/reports/Printing.h"
#include "shared/reports/RepShow2.h"
#include "shared/reports/ReportFile.h"
#include "shared/records/tests/BadFiles.h"
#include "vezo/core/tests/Fixture.h"
#include "vezo/reports/ReportRun.h"

namespace {

// A report of `lines` numbered body lines, letting events through after each and stopping
// when asked; throws at line `failAt` when set.
class Probe : public forms::Form {
  public:
    explicit Probe(vezo::State& s) : Form(s.core.Rt, "Probe"), Run(s, *this, 34) {
        setCaption("Probe");
        Move(0, 0, 4800, 2400);
        Command1.setCaption("&Produce Report");
        Command1.Move(120, 1200, 1455, 495);
        Command2.setCaption("&Display");
        Command2.Move(1680, 1200, 1335, 495);
        Command3.setCaption("E&xit");
        Command3.Move(3120, 1200, 1335, 495);
        Command1.Click = [this] { Produce(); };
        Command2.Click = [this] { Run.Display(screen); };
        Command3.Click = [this] {
            if (!Run.AskStop()) Unload();
        };
    }
    forms::CommandButton Command1{this, "Command1"};
    forms::CommandButton Command2{this, "Command2"};
    forms::CommandButton Command3{this, "Command3"};
    vezo::ReportRun Run;
    int lines = 3, failAt = 0, listed = 0;
    std::string pad;  // after each body line's number
    bool screen = true;
    std::vector<int> busySeen;

  private:
    void Form_QueryUnload(int& Cancel, int /*UnloadMode*/) override {
        if (Run.AskStop()) Cancel = 1;
    }
    void Produce() {
        if (Run.Running()) return;
        if (!Run.Begin(9)) return;
        Run.Header(" 9100  637 4812", " Probe Title", "# 2 First", "# 2 Second");
        listed = 0;
        for (int i = 1; i <= lines; ++i) {
            if (i == failAt) throw std::runtime_error("failed");
            if (Run.Events()) break;
            Run.Print(" line " + std::to_string(i) + pad);
            ++listed;
        }
        Run.Finish();
    }
};

class ReportRunTest : public fixture::Folder {
  protected:
    void SetUp() override {
        Folder::SetUp();
        s().UserName = "AB";
        core().ReportNo = 34;
    }
    std::string Body(int n) {
        std::string out = " 9100  637 4812\r\n Probe Title\r\n# 2 First\r\n# 2 Second\r\n";
        for (int i = 1; i <= n; ++i) out += " line " + std::to_string(i) + "\r\n";
        return out;
    }
};

TEST_F(ReportRunTest, ARunWritesTheHeaderAndBodyAndItsPageIndex) {
    Probe f(s());
    f.lines = 25;  // font 9 pages at 20 lines: two pages
    f.Run.OnEvents = [&] { f.busySeen.push_back(s().Busy); };
    f.Show();
    d.click(f.Command1);
    EXPECT_EQ(Get("report34AB.fil"), Body(25));
    EXPECT_EQ(s().Rep.FontCode, 9);
    EXPECT_EQ(s().Rep.PageLines, 20);
    const std::string idx = Get("report34AB.idx");
    ASSERT_EQ(idx.size(), 8u);
    const int header = static_cast<int>(std::string(" 9100  637 4812\r\n Probe Title\r\n# 2 First"
                                                    "\r\n# 2 Second\r\n")
                                            .size());
    EXPECT_EQ(idx.substr(0, 4), fixture::Int32(header + 1));
    EXPECT_EQ(f.busySeen, std::vector<int>(25, 1));
    EXPECT_EQ(s().Busy, 0);
    const auto& ptr = rt_.pointerHistory();
    ASSERT_GE(ptr.size(), 2u);
    EXPECT_EQ(ptr[ptr.size() - 2], forms::vbHourglass);
    EXPECT_EQ(ptr.back(), forms::vbDefault);
    // A second run writes the file anew.
    f.lines = 2;
    d.click(f.Command1);
    EXPECT_EQ(Get("report34AB.fil"), Body(2));
}

TEST_F(ReportRunTest, AnotherWriterOfTheSameReportRefusesTheRun) {
    Put("report34AB.fil", "kept\r\n");
    shared::Core other(dir(), clock_, rt_);
    shared::ReportState otherRep;
    shared::ReportEnv otherEnv{other, s().cfg, "AB", otherRep, s().Printers};
    ASSERT_EQ(shared::OpenReportFile(otherEnv, 34), 0);
    other.Files.print(1, "being written");
    Probe f(s());
    f.Show();
    d.answer(forms::vbOK, "Report is being produced by another user!");
    d.click(f.Command1);
    EXPECT_EQ(s().Busy, 0);
    EXPECT_EQ(f.listed, 0);
    other.Files.close(1);
    EXPECT_EQ(Get("report34AB.fil"), "being written\r\n");
    // Another user's report 34 is a file of its own.
    s().UserName = "CD";
    Probe g(s());
    g.Show();
    d.click(g.Command1);
    EXPECT_EQ(Get("report34CD.fil"), Body(3));
}

TEST_F(ReportRunTest, ExitOrTheCloseBoxDuringARunAsksForAStopAndTheFormStays) {
    for (const bool closeBox : {false, true}) {
        SCOPED_TRACE(closeBox ? "close box" : "E&xit");
        Probe f(s());
        f.lines = 10;
        int calls = 0;
        f.Run.OnEvents = [&] {
            if (++calls != 4) return;
            if (closeBox)
                f.Unload(forms::vbFormControlMenu);
            else
                d.click(f.Command3);
            // The buttons are held off while the run is going.
            d.click(f.Command1);
        };
        f.Show();
        d.click(f.Command1);
        EXPECT_TRUE(f.Loaded());
        EXPECT_EQ(f.listed, 3);
        EXPECT_EQ(Get("report34AB.fil"), Body(3));
        EXPECT_EQ(s().Busy, 0);
        // Idle again: E&xit closes.
        d.click(f.Command3);
        EXPECT_FALSE(f.Loaded());
    }
}

TEST_F(ReportRunTest, AnErrorEndingARunClosesTheFileAndClearsBusy) {
    {
        Probe f(s());
        f.failAt = 2;
        f.Show();
        EXPECT_THROW(d.click(f.Command1), std::runtime_error);
        EXPECT_EQ(s().Busy, 1);  // the form is still at its run
    }
    EXPECT_EQ(s().Busy, 0);
    EXPECT_EQ(rt_.pointerHistory().back(), forms::vbDefault);
    Probe g(s());
    g.Show();
    d.click(g.Command1);  // the file opens again
    EXPECT_EQ(Get("report34AB.fil"), Body(3));
}

TEST_F(ReportRunTest, DisplayShowsTheViewerOrPrintsTheColumnReport) {
    Probe f(s());
    f.Show();
    d.click(f.Command1);
    d.onModal<shared::RepShow2>("RepShow2", [&](shared::RepShow2& v) {
        const auto ls = v.Picture1.surface().Lines();
        ASSERT_GE(ls.size(), 4u);
        EXPECT_EQ(ls[0].Text(), " Probe Title");
        d.press(forms::vbKeyEscape);
    });
    d.click(f.Command2);
    EXPECT_EQ(s().Rep.ColReport, 0);

    f.screen = false;
    d.onModal<shared::Printing>("Printing", [&](shared::Printing& p) {
        EXPECT_EQ(s().Rep.ColReport, 1);
        d.click(p.Command1);
    });
    d.click(f.Command2);
    auto& printer = dynamic_cast<print::RecordingPrinter&>(s().Printers.At(0));
    ASSERT_EQ(printer.JobsEnded(), 1);
    EXPECT_NE(printer.PageText(1, 1).find("Probe Title"), std::string::npos);
}

// A report name that is no file to write (a pipe, a folder, a link) is named, not taken for
// another user's report; the link's target is never written through.
TEST_F(ReportRunTest, AReportNameThatIsNoFileIsNamedNotTakenForAnotherUser) {
    const std::string path = dir() + "report34AB.fil";
    Probe f(s());
    f.Show();
    for (const auto& bad : fixture::BadKinds()) {
        if (std::string(bad.what) == "a sparse file") continue;  // a regular file: emptied
        fixture::Plant(path, bad, "kept");
        d.answer(forms::vbOK, "The file " + path + " cannot be written (" + bad.why + ").");
        d.click(f.Command1);
        EXPECT_EQ(f.listed, 0) << bad.what;
        EXPECT_EQ(s().Busy, 0) << bad.what;
        if (std::string(bad.what) == "a link") {
            EXPECT_EQ(Get("report34AB.fil.target"), "kept");
        }
        fixture::Unplant(path);
    }
    EXPECT_EQ(rt_.pendingAnswers(), 0u);
}

// The open at which a test plants a bad kind under a name (platform's open hook).
std::string plantPath;
const fixture::BadFile* plantKind = nullptr;
int plantAt = 0, opensSeen = 0;
void plantAtOpen(const std::string& path) {
    if (path == plantPath && ++opensSeen == plantAt) fixture::Plant(path, *plantKind, "kept");
}

// A report name turned, after the program started, into what no report can be written to (a
// pipe, a folder, a link) at either open of the run (its hold, then its emptying) is named with
// why, never taken for another user's report, and the link's target is never written; an empty
// file or one of 10 GB there is written anew.
TEST_F(ReportRunTest, AReportNameTurnedBadAtEitherOpenOfTheRunIsNamedNotTakenForAnotherUser) {
    const std::string path = dir() + "report34AB.fil";
    Probe f(s());
    f.Show();
    d.click(f.Command1);
    os::File::setOpenHook(plantAtOpen);
    plantPath = path;
    for (const auto& bad : fixture::BadAndShortKinds()) {
        if (std::string(bad.what) == "a file of one byte") continue;  // as empty
        for (int at : {1, 2}) {
            SCOPED_TRACE(std::string(bad.what) + " at open " + std::to_string(at));
            plantKind = &bad;
            plantAt = at;
            opensSeen = 0;
            const bool file = *bad.why == 0 || std::string(bad.what) == "a sparse file";
            f.listed = 0;
            if (!file) d.answer(forms::vbOK, "The file " + path + " cannot be written (" + bad.why + ").");
            d.click(f.Command1);
            EXPECT_EQ(rt_.pendingAnswers(), 0u);
            EXPECT_EQ(s().Busy, 0);
            EXPECT_EQ(f.listed, file ? 3 : 0);
            if (file) {
                EXPECT_EQ(Get("report34AB.fil"), Body(3));
            }
            if (std::string(bad.what) == "a link") {
                EXPECT_EQ(Get("report34AB.fil.target"), "kept");
            }
            fixture::Unplant(path);
        }
    }
    os::File::setOpenHook(nullptr);
}

// A report stopped at the bound of what the viewer reads is told once: by the run's frame at its
// end, or, for a writer that prints to the report file itself, where the report is shown.
TEST_F(ReportRunTest, AReportStoppedAtTheBoundIsToldOnce) {
    Probe f(s());
    f.Show();
    int shown = 0;
    auto show = [&] {
        d.onModal<shared::RepShow2>("RepShow2", [&](shared::RepShow2&) {
            ++shown;
            d.press(forms::vbKeyEscape);
        });
        d.click(f.Command2);
    };
    const std::uint64_t most = 4096;
    // The frame: told at its end, not again when shown (a box no answer waits for fails).
    s().Rep.Written = shared::ReportBound(most);
    f.lines = 1000;
    d.answer(forms::vbOK, shared::kReportCut);
    d.click(f.Command1);
    EXPECT_EQ(rt_.pendingAnswers(), 0u);
    EXPECT_LT(f.listed, f.lines);
    EXPECT_LE(std::filesystem::file_size(dir() + "report34AB.fil"), most);
    show();
    EXPECT_EQ(shown, 1);
    // A writer of its own: told when shown, once.
    shared::ReportEnv env = s().MakeReportEnv();
    ASSERT_EQ(shared::OpenReportFile(env, 34), 0);
    for (int i = 0; i < 1000; ++i) core().Files.print(1, " line " + std::to_string(i));
    core().Files.close(1);
    EXPECT_LE(std::filesystem::file_size(dir() + "report34AB.fil"), most);
    EXPECT_TRUE(shared::CreateRepIndex(env));
    d.answer(forms::vbOK, shared::kReportCut);
    show();
    EXPECT_EQ(rt_.pendingAnswers(), 0u);
    show();
    EXPECT_EQ(shown, 3);
    // Written again within the bound: nothing to tell.
    f.lines = 3;
    d.click(f.Command1);
    show();
    EXPECT_EQ(shown, 4);
}

// A report or page index the viewer cannot read (a report of 10 GB, an index that is a pipe,
// a folder or a link) is named when it is to be shown, the viewer not shown, and the form and
// the program go on: the report made again is shown.
TEST_F(ReportRunTest, AReportTheViewerCannotReadIsNamedAndTheFormGoesOn) {
    Probe f(s());
    f.Show();
    const std::string fil = dir() + "report34AB.fil", idx = dir() + "report34AB.idx";
    for (const auto& bad : fixture::BadKinds()) {
        d.click(f.Command1);
        const bool big = std::string(bad.what) == "a sparse file";
        const std::string& path = big ? fil : idx;
        fixture::Plant(path, bad);
        d.answer(forms::vbOK, "The file " + path + " cannot be read (" + bad.why + ").");
        d.click(f.Command2);
        EXPECT_EQ(rt_.pendingAnswers(), 0u) << bad.what;
        EXPECT_TRUE(f.Loaded());
        fixture::Unplant(path);
    }
    d.click(f.Command1);
    bool shown = false;
    d.onModal<shared::RepShow2>("RepShow2", [&](shared::RepShow2&) {
        shown = true;
        d.press(forms::vbKeyEscape);
    });
    d.click(f.Command2);
    EXPECT_TRUE(shown);
}

// A report that would grow past what the viewer reads (64 MB) stops at that bound, says so, and
// is shown.
TEST_F(ReportRunTest, AReportPastTheViewersBoundStopsThereAndSaysSo) {
    Probe f(s());
    f.lines = 80000;
    f.pad = std::string(1000, 'x');
    f.Show();
    d.answer(forms::vbOK, shared::kReportCut);
    d.click(f.Command1);
    EXPECT_EQ(rt_.pendingAnswers(), 0u);
    EXPECT_EQ(s().Busy, 0);
    EXPECT_LT(f.listed, f.lines);
    const auto size = std::filesystem::file_size(dir() + "report34AB.fil");
    EXPECT_LE(size, std::uintmax_t(64) << 20);
    EXPECT_GT(size, (std::uintmax_t(64) << 20) - 2000);
    bool shown = false;
    d.onModal<shared::RepShow2>("RepShow2", [&](shared::RepShow2&) {
        shown = true;
        d.press(forms::vbKeyEscape);
    });
    d.click(f.Command2);
    EXPECT_TRUE(shown);
}

}  // namespace
