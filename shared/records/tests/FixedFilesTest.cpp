// Fixed-record files opened by name and the counters of "number.dat".
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <set>
#include <string>
#include <vector>

#include "TestFolder.h"
#include "platform/os/File.h"
#include "platform/xbase/Journal.h"
#include "platform/xbase/SaveBatch.h"
#include "shared/records/FixedFiles.h"
#include "shared/records/WeekFiles.h"

using namespace shared;

namespace {

std::string le32(std::int32_t v) {
    std::uint32_t u = static_cast<std::uint32_t>(v);
    std::string s(4, '\0');
    for (int i = 0; i < 4; ++i) s[static_cast<std::size_t>(i)] = static_cast<char>(u >> (8 * i));
    return s;
}

TEST(FixedFiles, NamesAndRecordCounts) {
    TestCore t;
    struct Case {
        std::string name, opened;
        std::size_t bytes;
        int recLen;
        std::int32_t count;
    };
    const std::vector<Case> cases = {
        {"Config1", "Config1.dat", 767, 256, 3},  // the last record one byte short
        {"Config1", "Config1.dat", 766, 256, 2},
        {"ctype.txt", "ctype.txt", 60, 20, 3},
        {"1234.su1", "1234.su1", 8, 8, 1},
        {"Week", "Week.dat", 0, 24, 0},
        {"levyval", "levyval.dat", 39, 20, 2},
    };
    for (const auto& c : cases) {
        if (c.bytes) t.folder.put(c.opened, std::string(c.bytes, 'x'));
        std::string name = c.name;
        EXPECT_EQ(OpenFixedFile(t.core, name, 4, c.recLen), c.count) << c.name;
        EXPECT_EQ(name, c.opened);  // the caller's text is completed too
        t.core.Files.close(4);
    }
    // A missing file is created empty.
    std::string name = "Schedule";
    EXPECT_EQ(OpenFixedFile(t.core, name, 1, 15), 0);
    t.core.Files.close(1);
    EXPECT_TRUE(t.folder.exists("Schedule.dat"));
}

TEST(FixedFiles, NamesThatLeaveTheDataFolderAreRefused) {
    TestCore t;
    for (std::string bad : {"../number.dat", "..", "a/b.dat", "a\\b.dat", "c:x.dat", "/etc/x",
                            ".su1", "12.34.su1"}) {
        std::string name = bad;
        EXPECT_THROW(OpenFixedFile(t.core, name, 4, 8), os::Error) << bad;
        EXPECT_FALSE(t.core.Files.isOpen(4));
    }
    // A number already in use is refused, the file open under it left alone.
    std::string name = "Week";
    OpenFixedFile(t.core, name, 1, 24);
    std::string other = "Monthend";
    EXPECT_THROW(OpenFixedFile(t.core, other, 1, 4), os::Error);
    EXPECT_TRUE(t.core.Files.isOpen(1));
}

TEST(FixedFiles, NextNumberCountsAndWraps) {
    TestCore t;
    struct Case {
        std::int32_t stored;
        std::string result;
        std::int32_t after;
    };
    const std::vector<Case> cases = {
        {0, "      1", 1},           {41, "     42", 42},    {9999998, "9999999", 9999999},
        {9999999, "      1", 1},     {-5, "      1", 1},    {2147483647, "      1", 1},
    };
    for (const auto& c : cases) {
        t.folder.put("number.dat", le32(7) + le32(c.stored) + le32(123));
        EXPECT_EQ(NextNumber(t.core, kPayNum), c.result) << c.stored;
        EXPECT_EQ(t.folder.get("number.dat"), le32(7) + le32(c.after) + le32(123)) << c.stored;
        EXPECT_EQ(t.core.WorkLong, c.after);
        EXPECT_FALSE(t.core.Files.isOpen(3));
    }
}

TEST(FixedFiles, NextNumberBeyondTheEndOfTheFileStartsAtOne) {
    TestCore t;
    EXPECT_EQ(NextNumber(t.core, kWcbTransNo), "      1");
    EXPECT_EQ(NextNumber(t.core, kWcbTransNo), "      2");
    std::string bytes = t.folder.get("number.dat");
    ASSERT_EQ(bytes.size(), 48u);
    EXPECT_EQ(bytes.substr(0, 44), std::string(44, '\0'));
    EXPECT_EQ(bytes.substr(44), le32(2));
}

// A counter file cut inside a record is refused by name and left as it was; a number the
// caller's table holds already (a counter put back from an older copy) is passed over.
TEST(FixedFiles, NextNumberRefusesACutFileAndPassesOverNumbersOnFile) {
    TestCore t;
    for (const std::string& cut : {std::string("\x05"), le32(7) + le32(4) + "\x01"}) {
        t.folder.put("number.dat", cut);
        try {
            NextNumber(t.core, kPayNum);
            ADD_FAILURE() << "a cut file was read";
        } catch (const os::Error& e) {
            EXPECT_EQ(CounterFileText(e), "The file " + e.path() +
                                              " cannot be read (it ends inside a record, cut "
                                              "off there).");
        }
        EXPECT_EQ(t.folder.get("number.dat"), cut);
        EXPECT_FALSE(t.core.Files.isOpen(3));
    }
    const std::set<std::string> onFile = {"      1", "      2", "      4"};
    const auto taken = [&](const std::string& n) { return onFile.count(n) != 0; };
    struct Case {
        std::int32_t stored;
        std::string result;
    };
    for (const Case& c : {Case{0, "      3"}, Case{2, "      3"}, Case{3, "      5"},
                          Case{9999999, "      3"}, Case{7, "      8"}}) {
        t.folder.put("number.dat", le32(7) + le32(c.stored));
        EXPECT_EQ(NextNumber(t.core, kPayNum, taken), c.result) << c.stored;
        EXPECT_EQ(t.folder.get("number.dat"), le32(7) + le32(std::stoi(c.result))) << c.stored;
    }
    t.folder.put("number.dat", "");  // empty: no counter yet, every number on file passed over
    EXPECT_EQ(NextNumber(t.core, kPayNum, taken), "      3");
}

TEST(FixedFiles, TwoProgramStatesShareTheCountersFileOnly) {
    TestCore a;
    forms::Headless rt2;
    shared::Core b{a.folder.path(), a.clock, rt2};
    std::string name = "Week";
    OpenFixedFile(a.core, name, 3, 24);  // file 3 of one program is not file 3 of the other
    EXPECT_EQ(NextNumber(b, kAdjNum), "      1");
    a.core.Files.close(3);
    EXPECT_EQ(NextNumber(a.core, kAdjNum), "      2");
    EXPECT_EQ(b.WorkLong, 1);
}

TEST(WeekFiles, WeekRecordRoundTrip) {
    TestCore t;
    EXPECT_EQ(ReadWeekFile(t.core), WeekRecord{});  // missing: blanks
    WeekRecord w;
    w.WeekDay1 = "6";
    w.WeekStartDate = "20240816";
    w.WeekEndDate = "20240822";
    w.DaysPosted = "1 1    ";
    WriteWeekFile(t.core, w);
    EXPECT_EQ(t.folder.get("Week.dat"), "62024081620240822" "1 1    ");
    EXPECT_EQ(ReadWeekFile(t.core), w);
    EXPECT_FALSE(t.core.Files.isOpen(1));

    // Short fields are padded, so the record stays 24 characters.
    w.DaysPosted = "";
    WriteWeekFile(t.core, w);
    EXPECT_EQ(t.folder.get("Week.dat"), "62024081620240822       ");
}

TEST(WeekFiles, MonthendRecords) {
    TestCore t;
    EXPECT_EQ(ReadMonthend(t.core, kWeekParity), 0);  // never written
    WriteMonthend(t.core, kOpenPeriod, 24295);
    WriteMonthend(t.core, kWeekParity, 2, 2);
    EXPECT_EQ(t.folder.get("Monthend.dat"), le32(0) + le32(24295) + le32(0) + le32(2));
    EXPECT_EQ(ReadMonthend(t.core, kOpenPeriod), 24295);
    EXPECT_EQ(ReadMonthend(t.core, kWeekParity, 2), 2);
    EXPECT_EQ(ReadMonthend(t.core, 9), 0);
    EXPECT_FALSE(t.core.Files.isOpen(1));
    EXPECT_FALSE(t.core.Files.isOpen(2));

    EXPECT_EQ(PeriodOf("20240701"), 24295);
    EXPECT_EQ(TurnParity(2), 1);
    EXPECT_EQ(TurnParity(1), 2);
    EXPECT_EQ(TurnParity(0), 2);
    EXPECT_EQ(TurnParity(7), 2);
}

}  // namespace

namespace {

// A form's record past the end of config2.dat, or in the gap a later record left, reads blank;
// a written one as written.
TEST(FixedFiles, FormSettingsNeverWrittenReadBlank) {
    TestCore t;
    WriteFormSettings(t.core, 3, std::string(128, 'x'));
    EXPECT_EQ(ReadFormSettings(t.core, 1), std::string(128, ' '));
    EXPECT_EQ(ReadFormSettings(t.core, 3), std::string(128, 'x'));
    EXPECT_EQ(ReadFormSettings(t.core, 5), std::string(128, ' '));
}

// Another program's save rewrites a form's record of config2.dat (its batch written) and dies,
// before a form closes or while the form's write waits: the form's record, written under the
// update lock after the dead save is played back, stands when the folder's next lock finds
// nothing left to put back; the dead save's record is as before it.
TEST(FixedFiles, FormSettingsWrittenBesideADeadSaveStand) {
    for (int dieAfterMs : {0, 300}) {
        SCOPED_TRACE(dieAfterMs ? "the save dies while the write waits" : "the save died before");
        TestCore t;
        t.folder.put("config2.dat", std::string(2 * 128, 'a'));
        int batch[2];
        ASSERT_EQ(::pipe(batch), 0);
        std::fflush(nullptr);
        const pid_t child = ::fork();
        if (child == 0) {
            xb::UpdateFile lock;
            if (!lock.take(t.folder.path())) ::_exit(1);
            xb::SaveJournal j;
            j.begin(t.folder.path());
            os::File f(t.folder / "config2.dat", os::File::Mode::ReadWrite);
            f.writeAt(0, std::string(128, 'y').data(), 128);
            xb::writeHeldChanges();
            char c = 'B';
            if (::write(batch[1], &c, 1) != 1) ::_exit(1);
            ::usleep(static_cast<useconds_t>(dieAfterMs) * 1000);
            ::_exit(0);  // dies in its save
        }
        char c = 0;
        ASSERT_EQ(::read(batch[0], &c, 1), 1);
        int status = 0;
        if (dieAfterMs == 0) ::waitpid(child, &status, 0);
        WriteFormSettings(t.core, 2, std::string(128, 'z'));
        if (dieAfterMs != 0) ::waitpid(child, &status, 0);
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
        {
            xb::UpdateFile lock;
            ASSERT_TRUE(lock.take(t.folder.path()));
            EXPECT_FALSE(xb::playBack(t.folder.path()).found);
        }
        EXPECT_EQ(ReadFormSettings(t.core, 1), std::string(128, 'a'));
        EXPECT_EQ(ReadFormSettings(t.core, 2), std::string(128, 'z'));
        for (int fd : batch) ::close(fd);
    }
}

}  // namespace

namespace {

// Two PCs read a form's record; each changes its own settings and writes at close: the record
// holds both PCs' changes, and a setting both changed holds the last writer's own choice.
TEST(FixedFiles, FormSettingsWriteOverOnlyWhatThisPcChanged) {
    struct Case {
        const char* what;
        std::string first;   // what the first PC writes over "abcdef" + blanks
        std::string second;  // what the second PC writes over the same
        std::string stored;  // the record after both
    };
    const std::string blanks(122, ' ');
    const Case cases[] = {
        {"different settings", "Xbcdef", "abcdeY", "XbcdeY"},
        {"the same setting", "abXdef", "abYdef", "abYdef"},
        {"the other changed nothing", "Xbcdef", "abcdef", "Xbcdef"},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        TestCore t;
        t.folder.put("config2.dat", std::string(128, ' ') + "abcdef" + blanks);
        forms::Headless rt;
        Core other(t.folder.path(), t.clock, rt);
        EXPECT_EQ(ReadFormSettings(t.core, 2), "abcdef" + blanks);
        EXPECT_EQ(ReadFormSettings(other, 2), "abcdef" + blanks);
        WriteFormSettings(t.core, 2, k.first + blanks);
        WriteFormSettings(other, 2, k.second + blanks);
        EXPECT_EQ(t.folder.get("config2.dat").substr(128), k.stored + blanks);
        // The next write of the first PC compares with what it wrote, not what it first read.
        WriteFormSettings(t.core, 2, k.first + blanks);
        EXPECT_EQ(t.folder.get("config2.dat").substr(128), k.stored + blanks);
    }
}

// One PC alone: the record written byte for byte as the form gave it (its zero bytes too, over
// blanks read), also a shorter one over the record's start; a record this PC never read is
// written whole over what another PC stored.
TEST(FixedFiles, FormSettingsAloneOrNeverReadAreWrittenAsGiven) {
    TestCore t;
    std::string zeros(128, '\0');
    zeros[0] = '1';
    t.folder.put("config2.dat", std::string(128, ' '));
    ReadFormSettings(t.core, 1);
    WriteFormSettings(t.core, 1, zeros);
    EXPECT_EQ(t.folder.get("config2.dat"), zeros);
    WriteFormSettings(t.core, 1, "22");
    EXPECT_EQ(t.folder.get("config2.dat"), "22" + zeros.substr(2));

    forms::Headless rt;
    Core other(t.folder.path(), t.clock, rt);
    WriteFormSettings(other, 1, std::string(128, 'q'));
    EXPECT_EQ(t.folder.get("config2.dat"), std::string(128, 'q'));
}

}  // namespace
