// The driver details form through the test driver: the code box, the moves, the save over a
// driver or as a new one with its refusals, a refused write, a driver another PC saved
// meanwhile, the driver list (report 91) byte for byte, and the form without a driver table.
#include <cerrno>
#include <filesystem>
#include <optional>

#include "pellmar/core/CustSrch.h"
#include "pellmar/core/Forms.h"
#include "pellmar/core/tests/Fixture.h"
#include "pellmar/reports/Driver.h"
#include "platform/os/File.h"
#include "shared/postings/UpdateLock.h"
#include "shared/records/LoadStamp.h"
#include "shared/reports/ReportFile.h"
#include "shared/text/TextHelpers.h"

using namespace forms;
using fixture::Rec;

namespace {

namespace dr = shared::schema::driver;

std::string DriverRec(const std::string& code, const std::string& name, const std::string& rounds,
                      const std::string& active, const std::string& pct = " ") {
    return Rec(dr::kWidth, {{2, code},
                            {4, name},
                            {29, name + " ADDRESS"},
                            {83, "0400 " + code},
                            {113, rounds},
                            {127, active},
                            {128, pct}});
}

// The file name (lower case) whose next change the host layer refuses; empty: none.
std::string refused;
void RefuseHook(const std::string& path) {
    std::string name = std::filesystem::path(path).filename().string();
    for (char& ch : name) ch = static_cast<char>(std::tolower(static_cast<unsigned char>(ch)));
    if (refused.empty() || name != refused) return;
    refused.clear();  // once: the save's putting back writes
    throw os::Error("write", path, EIO);
}

class DriverTest : public fixture::Folder {
  protected:
    void SetUp() override {
        fixture::Folder::SetUp();
        s().UserName = "AB";
        s().UserLevel = 1;
        const char* days[] = {"", "Mon", "Tue", "Wed", "Thu", "Fri", "Sat", "Sun"};
        for (int d = 1; d <= 7; ++d) s().DayName[static_cast<std::size_t>(d)] = days[d];
        Table("driver", {DriverRec("01", "BOB SMITH", " 1 1 1 1 1 1  ", "1", "5"),
                         DriverRec("07", "TOM RELIEF", " 5  12        ", "0")});
    }
    template <class Play>
    void Run(Play play) {
        d.onModal<pellmar::Driver>("Driver", [&](pellmar::Driver& f) {
            play(f);
            if (f.Loaded()) d.click(f.Command2);
        });
        pellmar::Driver form(s());
        form.Show(vbModal);
        EXPECT_EQ(rt_.pendingAnswers(), 0u);
    }
    std::vector<std::string> Drivers() {
        shared::OpenTable(core(), "driver", 20, "CODE", 20, shared::OpenChecks::None);
        std::vector<std::string> out;
        xb::Table* db = core().DbHandle[20];
        for (long r = 1; r <= xb::d4recCountDo(db); ++r) {
            xb::d4goLow(db, r, 0);
            out.push_back(shared::ReadRecord(core(), 20));
        }
        xb::d4close(db);
        core().DbHandle[20] = nullptr;
        core().IndexHandle[20] = nullptr;
        core().TagHandle[20] = nullptr;
        return out;
    }
    static std::vector<std::string> Boxes(pellmar::Driver& f) {
        std::vector<std::string> out;
        for (int i = 0; i < 12; ++i) out.push_back(f.Text1[i].Text());
        return out;
    }
};

TEST_F(DriverTest, CodeBoxPadsTheCodeAndShowsItsDriverTheDaysAndTheKeys) {
    Run([&](pellmar::Driver& f) {
        EXPECT_EQ(f.Label5[0].Caption(), "Mon");
        EXPECT_EQ(f.Label5[6].Caption(), "Sun");
        EXPECT_EQ(f.Check1.Value(), vbChecked);
        d.type(f.Text1[0], "7");
        d.press(vbKeyReturn);
        EXPECT_EQ(Boxes(f),
                  (std::vector<std::string>{"07", "TOM RELIEF", "TOM RELIEF ADDRESS", "0400 07",
                                            "5", "", "12", "", "", "", "", ""}));
        EXPECT_EQ(f.Check1.Value(), vbUnchecked);
        EXPECT_TRUE(f.Text1[1].hasFocus());
        // Down acts as Enter, Up goes back; from the last round Enter goes to "Sa&ve".
        d.press(vbKeyDown);
        EXPECT_TRUE(f.Text1[2].hasFocus());
        d.press(vbKeyUp);
        EXPECT_TRUE(f.Text1[1].hasFocus());
        d.focus(f.Text1[10]);
        d.press(vbKeyReturn);
        EXPECT_TRUE(f.Command1.hasFocus());
        d.focus(f.Text1[11]);
        d.press(vbKeyReturn);
        d.press(vbKeyUp);
        EXPECT_TRUE(f.Text1[11].hasFocus());
        // A code not on file keeps what the boxes show; an empty code becomes "00".
        d.type(f.Text1[0], "3");
        d.press(vbKeyReturn);
        EXPECT_EQ(f.Text1[0].Text(), "03");
        EXPECT_EQ(f.Text1[1].Text(), "TOM RELIEF");
        d.type(f.Text1[0], "\b");
        d.focus(f.Text1[1]);
        EXPECT_EQ(f.Text1[0].Text(), "00");
    });
}

TEST_F(DriverTest, SaveOverwritesTheDriverOfItsCodeOrAppendsANewOne) {
    Run([&](pellmar::Driver& f) {
        d.type(f.Text1[0], "7");
        d.press(vbKeyReturn);
        d.type(f.Text1[1], "TOM JONES");
        d.type(f.Text1[5], "");
        d.type(f.Text1[6], "5");
        d.check(f.Check1, 1);
        d.type(f.Text1[11], "X");
        d.answer(vbOK, "Driver information has been recorded.");
        d.click(f.Command1);
        // A new code takes the details shown.
        d.type(f.Text1[0], "9");
        d.answer(vbOK, "Driver information has been recorded.");
        d.click(f.Command1);
        // The focus is back in the code box: leaving it finds the new driver, and "&Prev" goes
        // on from there.
        EXPECT_TRUE(f.Text1[0].hasFocus());
        d.click(f.Command3[3]);
        EXPECT_EQ(f.Text1[0].Text(), "07");
    });
    const std::string tom = " 07" + shared::PadRight("TOM JONES", 25) +
                            shared::PadRight("TOM RELIEF ADDRESS", 54) +
                            shared::PadRight("0400 07", 30) + " 5   5        " + "1X";
    std::string nine = tom;
    nine.replace(1, 2, "09");
    EXPECT_EQ(Drivers(), (std::vector<std::string>{
                             DriverRec("01", "BOB SMITH", " 1 1 1 1 1 1  ", "1", "5"), tom, nine}));
}

TEST_F(DriverTest, SaveRefusesAnEmptyCodeAndLevelsAboveThree) {
    const struct {
        int level;
        const char* code;
        const char* message;
    } cases[] = {{1, "", "Must have Code!"},
                 {3, "0", "Must have Code!"},
                 {4, "", "You have No Access to this function!"},
                 {4, "07", "You have No Access to this function!"}};
    for (const auto& k : cases) {
        s().UserLevel = k.level;
        Run([&](pellmar::Driver& f) {
            d.type(f.Text1[0], k.code);
            d.type(f.Text1[1], "CHANGED");
            d.answer(vbOK, k.message);
            d.click(f.Command1);
            EXPECT_EQ(f.Text1[1].Text(), "CHANGED");
        });
    }
    EXPECT_EQ(Drivers().size(), 2u);
    EXPECT_EQ(Drivers()[1], DriverRec("07", "TOM RELIEF", " 5  12        ", "0"));
}

TEST_F(DriverTest, MovesInCodeOrderAndPastEitherEndAnEmptyDriver) {
    Run([&](pellmar::Driver& f) {
        d.click(f.Command3[1]);
        EXPECT_EQ(f.Text1[0].Text(), "07");
        d.click(f.Command3[3]);
        EXPECT_EQ(f.Text1[1].Text(), "BOB SMITH");
        EXPECT_EQ(f.Text1[11].Text(), "5");
        EXPECT_EQ(f.Check1.Value(), vbChecked);
        d.click(f.Command3[3]);
        EXPECT_EQ(Boxes(f), std::vector<std::string>(12));
        d.click(f.Command3[0]);
        // F1: the customer search over the form opens a customer table of its own; the driver
        // table stays on its slot where it stood.
        pellmar::RegisterCoreForms(s());
        Table("customer");
        d.onModal<pellmar::CustSrch>("CustSrch",
                                     [&](pellmar::CustSrch& cs) { d.click(cs.Command1); });
        d.press(vbKeyF1);
        d.click(f.Command3[2]);
        EXPECT_EQ(f.Text1[0].Text(), "07");
        d.click(f.Command3[2]);
        EXPECT_EQ(Boxes(f), std::vector<std::string>(12));
        EXPECT_EQ(f.Check1.Value(), vbUnchecked);
        // Esc closes the form.
        d.press(vbKeyEscape);
        EXPECT_FALSE(f.Loaded());
    });
}

TEST_F(DriverTest, AReportFileHeldByAnotherRunIsInUse) {
    pellmar::State other(clock_, rt_);
    other.core.DataDir = dir();
    other.UserName = "AB";
    shared::ReportEnv env = other.MakeReportEnv();
    ASSERT_EQ(shared::OpenReportFile(env, 91), 0);
    Run([&](pellmar::Driver& f) {
        d.answer(vbOK, "Report is in use!");
        d.click(f.Command4);
        EXPECT_EQ(s().Busy, 0);
        EXPECT_EQ(f.MousePointer(), vbDefault);
    });
    other.core.Files.close(1);
}

TEST_F(DriverTest, AWriteTheEngineRefusesIsToldNotRecorded) {
    os::File::setChangeHook(RefuseHook);
    refused = "driver.dbf";
    Run([&](pellmar::Driver& f) {
        d.type(f.Text1[0], "8");
        d.type(f.Text1[1], "NEW DRIVER");
        d.answer(vbOK, "Could not write driver (Input/output error)!  Nothing has been saved.");
        d.click(f.Command1);
    });
    EXPECT_TRUE(refused.empty()) << "no write was refused";
    refused.clear();
    os::File::setChangeHook(nullptr);
    EXPECT_EQ(Drivers().size(), 2u);
}

TEST_F(DriverTest, DriverListOneLinePerDriverInCodeOrder) {
    const std::string header =
        " 8121  2 2  525 3154 8630117 1\r\n Driver Report.\r\n#05 \r\n"
        " No Name                      Address                                                "
        "Telephone                      A\r\n";
    Table("driver", {DriverRec("07", "TOM RELIEF", " 5  12        ", "0"),
                     DriverRec("01", "BOB #_SMITH", " 1 1 1 1 1 1  ", "1")});
    Run([&](pellmar::Driver& f) {
        d.click(f.Command4);
        EXPECT_TRUE(f.Command5.hasFocus());
        EXPECT_EQ(s().Busy, 0);
    });
    // Stored text through the report-text step: the e-mail delimiter is taken out.
    const auto line = [](const char* code, const char* name, const char* active) {
        return std::string(" ") + code + " " + shared::PadRight(name, 25) + " " +
               shared::PadRight(std::string(name) + " ADDRESS", 54) + " " +
               shared::PadRight(std::string("0400 ") + code, 30) + " " + active + "\r\n";
    };
    const std::string bob = line("01", "BOB SMITH", "1");
    EXPECT_EQ(Get("report91AB.fil"), header + bob + line("07", "TOM RELIEF", "0"));
    EXPECT_TRUE(Exists("report91AB.idx"));

    Table("driver");
    Run([&](pellmar::Driver& f) { d.click(f.Command4); });
    EXPECT_EQ(Get("report91AB.fil"), header);
}

TEST_F(DriverTest, WithoutADriverTableTheFormSaysSoAndCloses) {
    std::filesystem::rename(dir() + "driver.dbf", dir() + "Driver.dbf");
    Run([&](pellmar::Driver& f) { EXPECT_EQ(f.Text1[0].MaxLength(), 2); });
    Remove("Driver.dbf");
    d.answer(vbOK, "No Driver.dbf file");
    pellmar::Driver form(s());
    form.Show(vbModal);
    EXPECT_FALSE(form.Loaded());
    EXPECT_EQ(rt_.pendingAnswers(), 0u);
}

// The save is a save as every other: while another user saves it waits, saying so in the
// caption, then seeks the code under the lock, so that a driver saved meanwhile under the code
// is written over, never added again.
// Another PC's save of one driver, straight into the table as its save writes it.
void SaveOnOtherPc(const std::string& dir, const std::string& rec) {
    forms::Headless rt2;
    os::Clock clock2{os::DateTime{2024, 9, 13, 9, 30, 0, 0}};
    shared::Core pc2(dir, clock2, rt2, shared::kPellmarTagSlots);
    shared::OpenTable(pc2, "driver", 1, "CODE", 1, shared::OpenChecks::None);
    std::int32_t recNo = 0;
    if (shared::SeekRecord(pc2, rec.substr(1, 2), 1, shared::EmptyKey::Seek) == 0)
        recNo = static_cast<std::int32_t>(xb::d4recNoLow(pc2.DbHandle[1]));
    pc2.RecStr = rec;
    EXPECT_EQ(shared::WriteRecord(pc2, 1, recNo), 0);
    shared::CloseTables(pc2);
}

// The form shows driver 01 and the user changes the telephone; another PC then saves 01 with
// another name: the save keeps both (the user told). Had the other PC changed the telephone
// too, nothing is written and the stored driver is shown.
TEST_F(DriverTest, ADriverSavedOnAnotherPcMeanwhileIsMergedOrNotWrittenOver) {
    for (bool clash : {false, true}) {
        SCOPED_TRACE(clash ? "both changed the telephone" : "different fields");
        Table("driver", {DriverRec("01", "BOB SMITH", " 1 1 1 1 1 1  ", "1", "5")});
        std::string theirs = DriverRec("01", "ROBERT SMITH", " 1 1 1 1 1 1  ", "1", "5");
        if (clash) shared::PutField(theirs, 83, 9, "0499 9999");
        Run([&](pellmar::Driver& f) {
            d.type(f.Text1[0], "1");
            d.focus(f.Text1[1]);
            d.type(f.Text1[3], "0411 1111");
            SaveOnOtherPc(dir(), theirs);
            if (clash) {
                d.answer(vbOK, shared::ChangedMeanwhileText("driver 01"));
            } else {
                d.answer(vbOK,
                         "Another PC changed driver 01 while this screen was open: its changes "
                         "were kept with yours, as now shown.");
                d.answer(vbOK, "Driver information has been recorded.");
            }
            d.click(f.Command1);
            EXPECT_EQ(f.Text1[1].Text(), "ROBERT SMITH");
            EXPECT_EQ(f.Text1[3].Text(), clash ? "0499 9999" : "0411 1111");
        });
        const std::vector<std::string> drivers = Drivers();
        ASSERT_EQ(drivers.size(), 1u);
        if (clash) {
            EXPECT_EQ(drivers[0], theirs);
        } else {
            std::string both = theirs;
            shared::PutField(both, 83, 30, shared::PadRight("0411 1111", 30));
            EXPECT_EQ(drivers[0], both);
        }
    }
}

TEST_F(DriverTest, TheSaveWaitsForAnotherUsersSaveAndFindsADriverSavedMeanwhile) {
    std::optional<shared::UpdateLock> other(std::in_place, dir());
    ASSERT_TRUE(other->Held());
    Run([&](pellmar::Driver& f) {
        const std::string caption = f.Caption();
        d.type(f.Text1[0], "9");
        d.type(f.Text1[1], "NEW DRIVER");
        d.atDoEvents(1, [&] {
            EXPECT_EQ(f.Caption(), shared::kLockWaitText);
            // The other user saves driver 09 before this save gets the lock.
            forms::Headless rt2;
            os::Clock clock2{os::DateTime{2024, 9, 13, 9, 30, 0, 0}};
            shared::Core pc2(dir(), clock2, rt2, shared::kPellmarTagSlots);
            shared::OpenTable(pc2, "driver", 1, "CODE", 1, shared::OpenChecks::None);
            pc2.RecStr = DriverRec("09", "OTHER PC", "              ", "1");
            EXPECT_EQ(shared::WriteRecord(pc2, 1, 0), 0);
            shared::CloseTables(pc2);
            other.reset();
        });
        // The new driver 09 the user typed and the other PC's 09 differ: the other's stands
        // and is shown.
        d.answer(vbOK, shared::ChangedMeanwhileText("driver 09"));
        d.click(f.Command1);
        EXPECT_EQ(f.Caption(), caption);
        EXPECT_EQ(f.Text1[1].Text(), "OTHER PC");
    });
    const std::vector<std::string> drivers = Drivers();
    ASSERT_EQ(drivers.size(), 3u);
    EXPECT_EQ(drivers[2].substr(0, 28), " 09" + shared::PadRight("OTHER PC", 25));
}

}  // namespace
