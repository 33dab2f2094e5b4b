// The daily start-up on a fixture folder with a set clock: week, ageing, truck, cash-daily,
// parity, month and year rolls, bypass mode, suspension files, its messages and its reads.
#include <gtest/gtest.h>

#include <cerrno>
#include <stdexcept>

#include "Fixture.h"
#include "platform/os/File.h"
#include "shared/postings/UpdateLock.h"
#include "shared/records/TruckRecords.h"
#include "shared/records/WeekFiles.h"
#include "shared/text/DateHelpers.h"
#include "shared/text/TextHelpers.h"
#include "vezo/core/InitSystem.h"

using fixture::Rec;

namespace {

// Runs InitSystem on real files in a temporary folder and checks what it leaves in them and in the
// program state. A test sets the clock, replaces the standard files it cares about, queues answers
// for the messages it expects, calls InitSystem and reads the files back. The standard week ends
// on 12 September 2024 and the clock stands on the 13th, so by default one week is due to roll.
// Records are built by one-based column, column 1 being the dBASE deletion mark, but read back by
// zero-based substr, so column 373 is offset 372. Loops set up again what the previous start-up
// changed.
class InitSystemTest : public fixture::Folder {
protected:
    void SetUp() override {
        Folder::SetUp();
        StandardFolder();
    }
    // A customer with a balance and its current-week bucket.
    static std::string Customer(const std::string& code, const std::string& balance,
                                const std::string& cashDaily = " ", const std::string& suspended = " ") {
        // The balance takes columns 363 to 372 and the first ageing bucket the eight from 373.
        // Both get the same amount, so the whole debt starts in the current week. The fields must
        // stay right-aligned at these widths, because the tests compare raw text such as "
        // 10.00".
        return Rec(444, {{2, code}, {6, "CUSTOMER " + code}, {352, suspended}, {359, cashDaily},
                         {363, shared::PadLeft(balance, 10)}, {373, shared::PadLeft(balance, 8)}});
    }
    // The first four ageing buckets as numbers.
    static std::vector<double> Buckets(const std::string& rec) {
        // Bucket k starts at offset 372 + 8k, so the four read here are at 372, 380, 388 and 396.
        std::vector<double> b;
        for (int k = 0; k < 4; ++k) b.push_back(shared::NumVal(rec.substr(372 + 8 * k, 8)));
        return b;
    }
    // Finds the customer by reading the whole table in code order. An unknown code gives an empty
    // string, on which a caller's substr at 351 or 372 throws, so a lost customer fails the test
    // instead of passing as blank.
    std::string CustomerRec(const std::string& code) {
        for (auto& r : Records("customer", "CODE"))
            if (r.substr(1, 4) == code) return r;
        return {};
    }
};

// A truck record with every count numbered by its column, so each move can be seen.
std::string TruckRec(int width) {
    std::string r(static_cast<std::size_t>(width), ' ');
    shared::PutField(r, 2, 2, " 1");
    shared::PutField(r, 4, 4, "0100");
    // Each four-byte count holds its own column number: column 8 holds "   8" and column 176 holds
    // " 176". A count that lands in the wrong place therefore shows where it came from.
    for (int col = 8; col + 3 <= width; col += 4) {
        if (col == 180) col = 181;  // the filler byte after NextLoaded
        // The skip over the filler moves the column on by one after the loop condition was tested,
        // so the width is tested again before writing.
        if (col + 3 > width) break;
        shared::PutField(r, col, 4, shared::PadLeft(std::to_string(col), 4));
    }
    return r;
}

// Calls the roll on bare strings, without a table, for the 236-byte layout and the 292-byte one
// with 56 more bytes. The start-up tests below use the same function to work out their expected
// record, so this is where its moves are checked byte by byte.
TEST(TruckRoll, MovesTheWeekColumnsOfBothLayouts) {
    for (int width : {236, 292}) {
        std::string r = TruckRec(width);
        const std::string before = r;
        shared::RollTruckRecord(r);
        ASSERT_EQ(r.size(), static_cast<std::size_t>(width));
        // The 84 bytes are 21 counts: the one from column 8 lands in column 92, which then reads "
        // 8".
        EXPECT_EQ(r.substr(91, 84), before.substr(7, 84)) << width;                  // to last week
        // The count at column 176 becomes the new first count, so column 8 reads " 176" and its
        // old place is blanked. Had it been copied before the old week was saved, the old first
        // count would be lost.
        EXPECT_EQ(r.substr(7, 4), before.substr(175, 4)) << width;                   // next day 1
        EXPECT_EQ(r.substr(11, 80), std::string(80, ' ')) << width;                  // rest blank
        EXPECT_EQ(r.substr(175, 4), "    ") << width;
        EXPECT_EQ(r.substr(208, 28), before.substr(180, 28)) << width;               // damaged
        EXPECT_EQ(r.substr(180, 28), std::string(28, ' ')) << width;
        if (width == 292) {
            EXPECT_EQ(r.substr(264, 28), before.substr(236, 28));                    // extras
            EXPECT_EQ(r.substr(236, 28), std::string(28, ' '));
        }
    }
}

// Today equals the week's end date, which still belongs to the week. Week.dat, parity, ageing and
// truck must all stay as they were set up.
TEST_F(InitSystemTest, NoRollOnTheWeeksLastDay) {
    SetToday(2024, 9, 12);
    Table("customer", {Customer("0001", "10.00")});
    Table("truck", {TruckRec(292)});
    vezo::InitSystem(s());
    // The record is 24 bytes: the first weekday, start date, end date and seven posted flags.
    EXPECT_EQ(Get("Week.dat"), "620240906202409121111111");
    EXPECT_EQ(MonthendRec(4), 1);
    EXPECT_EQ(s().core.WeekParity, 1);
    EXPECT_EQ(Records("truck", "TRUCK").at(0), TruckRec(292));
    EXPECT_EQ(CustomerRec("0001").substr(372, 8), "   10.00");
    EXPECT_EQ(s().Today, "20240912");
}

// The clock keeps the fixture's date, 13 September, one day past the week's end on the 12th. The
// new week is written in front of the old one, with its posted flags blank.
TEST_F(InitSystemTest, TheDayAfterRollsOneWeek) {
    Table("customer", {Customer("0001", "10.00")});
    Table("truck", {TruckRec(292)});
    vezo::InitSystem(s());
    // The week left, its days posted, is kept as the week before.
    EXPECT_EQ(Get("Week.dat"),
              "62024091320240919       "
              "620240906202409121111111");
    EXPECT_EQ(MonthendRec(4), 2);
    // Parity alternates between 1 and 2, so one roll takes the 1 set up to 2.
    EXPECT_EQ(s().core.WeekParity, 2);
    // Aged one week: the current bucket moved to the second.
    EXPECT_EQ(Buckets(CustomerRec("0001")), (std::vector<double>{0, 10, 0, 0}));
    std::string rolled = TruckRec(292);
    shared::RollTruckRecord(rolled);
    EXPECT_EQ(Records("truck", "TRUCK").at(0), rolled);
}

// From a week ending 12 September, the 27th is reached by rolling to weeks ending on the 19th, the
// 26th and 3 October. Ageing and parity follow each of the three rolls, while the truck record
// moves a single time however long the gap.
TEST_F(InitSystemTest, AFifteenDayGapRollsThreeWeeksAgesThreeTurnsParityThreeTimesMovesTrucksOnce) {
    SetToday(2024, 9, 27);
    Table("customer", {Customer("0001", "10.00")});
    // The width argument cuts the table to the fields of the shorter layout, so the start-up has
    // to work with a truck file lacking the extra columns.
    Table("truck", {TruckRec(236)}, 236);
    vezo::InitSystem(s());
    // The week before the new one was never current: no day of it posted.
    EXPECT_EQ(Get("Week.dat"),
              "62024092720241003       "
              "62024092020240926       ");
    EXPECT_EQ(Buckets(CustomerRec("0001")), (std::vector<double>{0, 0, 0, 10}));
    EXPECT_EQ(MonthendRec(4), 2);  // 1 -> 2 -> 1 -> 2
    std::string rolled = TruckRec(236);
    shared::RollTruckRecord(rolled);
    EXPECT_EQ(Records("truck", "TRUCK").at(0), rolled);
}

// The 20th lies in the second week after the one set up, so parity turns twice, 1 to 2 to 1. A
// check on parity alone could not tell this from no roll, hence the check of the dates.
TEST_F(InitSystemTest, ATwoWeekGapLeavesTheParityWhereItWas) {
    SetToday(2024, 9, 20);
    vezo::InitSystem(s());
    EXPECT_EQ(Get("Week.dat").substr(0, 17), "62024092020240926");
    EXPECT_EQ(MonthendRec(4), 1);
}

TEST_F(InitSystemTest, CashDailyLinesArePaidOnlyForCustomersOwingNothing) {
    // The three customers isolate the two conditions: 0001 has the cash-daily mark and owes
    // nothing, 0002 has the mark but owes one cent, and 0003 owes nothing but lacks the mark. Only
    // the lines of 0001 may change.
    Table("customer", {Customer("0001", "0.00", "1"), Customer("0002", "0.01", "1"), Customer("0003", "0.00")});
    // Per customer an unpaid, a part-paid and a paid week.
    const std::vector<std::pair<std::string, std::string>> weeks = {
        {"20240830", " "}, {"20240823", "0"}, {"20240816", "1"}};
    std::vector<std::string> lines;
    for (const char* code : {"0001", "0002", "0003"})
        for (auto& [week, paid] : weeks)
            lines.push_back(Rec(68, {{2, code}, {6, week}, {14, "0100"}, {45, paid},
                                     {49, paid == "1" ? "1111111" : "1000000"}}));
    Table("invprod", lines);
    vezo::InitSystem(s());
    const auto after = Records("invprod", "CPAID");
    ASSERT_EQ(after.size(), 9u);
    for (auto& r : after) {
        // The table comes back in tag order, not in the order written, so the original paid mark
        // is looked up by the week date in the record.
        std::string was;
        for (auto& [week, paid] : weeks)
            if (r.substr(5, 8) == week) was = paid;
        const bool marked = r.substr(1, 4) == "0001";
        EXPECT_EQ(r.substr(44, 1), marked ? "1" : was) << r;
        // Marking a line paid also fills its seven day flags. Lines already paid had them full,
        // and the remaining lines must keep "1000000".
        EXPECT_EQ(r.substr(48, 7), marked || was == "1" ? "1111111" : "1000000") << r;
    }
}

TEST_F(InitSystemTest, SuspensionFilesDueAreAppliedAndDeletedOthersStay) {
    // Customers 0001, 0004 and 0005 start suspended and the other two do not, so each file that is
    // applied has a visible effect. A .su1 file clears the mark in column 352 and a .su2 file sets
    // it to "1".
    Table("customer",
          {Customer("0001", "0", " ", "1"), Customer("0002", "0"), Customer("0003", "0"),
           Customer("0004", "0", " ", "1"), Customer("0005", "0", " ", "1")});
    Put("0001.su1", "20240913");  // due today: resumes
    Put("0002.su2", "20240914");  // tomorrow: stays
    Put("0003.su1", "20240901");  // both due: the later date decides, here the stop
    Put("0003.su2", "20240910");
    Put("0004.su2", "20240901");  // both due, the resumption later: resumed
    Put("0004.su1", "20240910");
    Put("0005.su2", "20240905");  // both due on one day: resumed
    Put("0005.su1", "20240905");
    Put("0009.su2", "20240901");  // no such customer: deleted
    vezo::InitSystem(s());
    EXPECT_EQ(CustomerRec("0001").substr(351, 1), " ");
    EXPECT_EQ(CustomerRec("0002").substr(351, 1), " ");
    EXPECT_EQ(CustomerRec("0003").substr(351, 1), "1");
    EXPECT_EQ(CustomerRec("0004").substr(351, 1), " ");
    EXPECT_EQ(CustomerRec("0005").substr(351, 1), " ");
    EXPECT_FALSE(Exists("0004.su1"));
    EXPECT_FALSE(Exists("0005.su2"));
    EXPECT_FALSE(Exists("0001.su1"));
    EXPECT_TRUE(Exists("0002.su2"));
    EXPECT_FALSE(Exists("0003.su1"));
    EXPECT_FALSE(Exists("0003.su2"));
    EXPECT_FALSE(Exists("0009.su2"));
    // The next start-up on the due day applies it.
    SetToday(2024, 9, 14);
    // The week already rolled to 13 to 19 September in the first start-up, so on the 14th only the
    // waiting suspension is left to apply.
    vezo::InitSystem(s());
    EXPECT_EQ(CustomerRec("0002").substr(351, 1), "1");
    EXPECT_FALSE(Exists("0002.su2"));
}

// A start-up whose save is refused where its changes reach the files (the commit, as a full
// disk would) ends the program with the save put back: the dated files wait for the next
// start-up, which applies them.
TEST_F(InitSystemTest, SuspensionFilesOfAStartUpPutBackWaitForTheNext) {
    Table("customer", {Customer("0001", "0", " ", "1"), Customer("0002", "0")});
    Put("0001.su1", "20240913");
    Put("0002.su2", "20240901");
    // A local struct with a static member gives a plain function pointer that can be passed as the
    // hook. It throws only for the customer table, so other files can still be written.
    struct FailCustomer {
        static void Hook(const std::string& path) {
            if (path.ends_with("/customer.dbf")) throw os::Error("write", path, EIO);
        }
    };
    // Set after the tables and dated files are in place, so that it meets the start-up's writes
    // and not the test's own preparation.
    os::File::setChangeHook(&FailCustomer::Hook);
    d.answer(forms::vbOK);  // the failure told
    EXPECT_THROW(vezo::InitSystem(s()), shared::ProgramEnd);
    // The hook must be removed before the second start-up, or that would be refused as well.
    // EXPECT_THROW does not leave the test when it fails, so this line is reached even then.
    os::File::setChangeHook(nullptr);
    // Both customers keep their old marks and both files are still there. Deleting a file while
    // its change was put back would lose the suspension or resumption for good.
    EXPECT_EQ(CustomerRec("0001").substr(351, 1), "1");
    EXPECT_EQ(CustomerRec("0002").substr(351, 1), " ");
    EXPECT_TRUE(Exists("0001.su1"));
    EXPECT_TRUE(Exists("0002.su2"));
    vezo::InitSystem(s());
    EXPECT_EQ(CustomerRec("0001").substr(351, 1), " ");
    EXPECT_EQ(CustomerRec("0002").substr(351, 1), "1");
    EXPECT_FALSE(Exists("0001.su1"));
    EXPECT_FALSE(Exists("0002.su2"));
}

// A ledger account with 100.00 in this year's July.
std::string Account(const std::string& code) {
    // This year's July is the twelve bytes from column 38. Last year's July is read at offset 181,
    // which is 144 bytes, or twelve months of twelve bytes, after offset 37.
    return Rec(325, {{2, code}, {6, "SALES"}, {38, "      100.00"}});
}

TEST_F(InitSystemTest, FirstStartUpInJulyRollsTheLedgerAndKeepsLastYearOpen) {
    SetToday(2024, 7, 5);
    Week("6", "20240628", "20240704");
    // Months are stored as year * 12 + month, so June 2024 is 24294 and July 2024 is 24295. The
    // last start-up was in June and the open period began in July 2022.
    Monthend(2024 * 12 + 6, 2022 * 12 + 7, DayOf("20220701"), 1);
    Table("genled", {Account("4010")});
    vezo::InitSystem(s());
    const std::string a = Records("genled", "CODE").at(0);
    EXPECT_DOUBLE_EQ(shared::NumVal(a.substr(181, 12)), 100.0);
    EXPECT_DOUBLE_EQ(shared::NumVal(a.substr(37, 12)), 0.0);
    EXPECT_EQ(MonthendRec(1), 2024 * 12 + 7);
    // The open period moves on by one year, from July 2022 to July 2023, and not to July 2024: the
    // year that ended in June can still be posted to. Its date in the third number must move with
    // it.
    EXPECT_EQ(MonthendRec(2), 2023 * 12 + 7);
    EXPECT_EQ(MonthendRec(3), DayOf("20230701"));
    EXPECT_EQ(s().core.OpenPeriod, 2023 * 12 + 7);
}

TEST_F(InitSystemTest, AJulyNeverSeenStillRollsTheLedgerOnceAndKeepsLastYearOpen) {
    // Last start-ups in June and in November: the year just ended stays open for its close.
    for (std::int32_t last : {2024 * 12 + 6, 2023 * 12 + 11}) {
        SetToday(2024, 8, 2);
        Week("6", "20240726", "20240801");
        Monthend(last, 2023 * 12 + 7, DayOf("20230701"), 1);
        Table("genled", {Account("4010")});
        vezo::InitSystem(s());
        EXPECT_DOUBLE_EQ(shared::NumVal(Records("genled", "CODE").at(0).substr(181, 12)), 100.0) << last;
        EXPECT_EQ(MonthendRec(1), 2024 * 12 + 8);
        // The open period already starts at July 2023, the year just ended, so it must not
        // advance.
        EXPECT_EQ(MonthendRec(2), 2023 * 12 + 7) << last;
        EXPECT_EQ(MonthendRec(3), DayOf("20230701"));
        EXPECT_EQ(s().core.OpenPeriod, 2023 * 12 + 7);
    }
}

TEST_F(InitSystemTest, AGapOfMonthsKeepsAnUnclosedLastYearOpenAndAClosedOneClosed) {
    // Open from July 2023 (last year not closed yet) or from July 2024 (closed), or never set.
    const std::pair<std::int32_t, std::int32_t> cases[] = {{2023 * 12 + 7, 2023 * 12 + 7},
                                                           {2024 * 12 + 7, 2024 * 12 + 7},
                                                           {0, 2024 * 12 + 7}};
    for (const auto& [open, after] : cases) {
        SetToday(2024, 11, 8);
        Week("6", "20241108", "20241114");
        // Whole division gives the year back for these July values: 24283 / 12 is 2023. It would
        // be one too high for a December, whose number is a multiple of 12.
        const int year = open / 12;
        // The last start-up was in August and today is in November of the same ledger year, so no
        // July lies between and the account must not roll. An open period of 0 is filled in with
        // July 2024, the start of the current year.
        Monthend(2024 * 12 + 8, open, open == 0 ? 0 : DayOf(std::to_string(year) + "0701"), 1);
        Table("genled", {Account("4010")});
        vezo::InitSystem(s());
        EXPECT_EQ(Records("genled", "CODE").at(0).substr(37, 12), "      100.00") << open;
        EXPECT_EQ(MonthendRec(2), after) << open;
        EXPECT_EQ(MonthendRec(3), DayOf(std::to_string(after / 12) + "0701")) << open;
    }
}

TEST_F(InitSystemTest, NoLedgerRollWithinAYearOrAfterAFreshSetUp) {
    // The first case last started in July 2024, so the ledger has already entered the current
    // year. In the second, a last month of 0 means no earlier start-up, and must not be taken for
    // a gap of many years.
    for (std::int32_t last : {2024 * 12 + 7, 0}) {
        SetToday(2024, 10, 4);
        Week("6", "20241004", "20241010");
        Monthend(last, 2024 * 12 + 7, DayOf("20240701"), 1);
        Table("genled", {Account("4010")});
        vezo::InitSystem(s());
        EXPECT_EQ(Records("genled", "CODE").at(0).substr(37, 12), "      100.00") << last;
        EXPECT_EQ(MonthendRec(1), 2024 * 12 + 10);
    }
}

// The clock is past the week's end, so only bypass.txt holds the roll back. The start-up deletes
// that file, which limits the bypass to one run.
TEST_F(InitSystemTest, BypassModeSkipsTheRollsOnceAndStillAppliesSuspensions) {
    Put("bypass.txt", "x");
    Table("customer", {Customer("0001", "10.00")});
    Put("0001.su2", "20240901");
    vezo::InitSystem(s());
    EXPECT_EQ(Get("Week.dat"), "620240906202409121111111");
    EXPECT_EQ(MonthendRec(4), 1);
    EXPECT_EQ(s().CustSrchCount, 0);
    EXPECT_FALSE(Exists("bypass.txt"));
    EXPECT_EQ(CustomerRec("0001").substr(351, 1), "1");
    EXPECT_EQ(CustomerRec("0001").substr(372, 8), "   10.00");
    // The next start-up rolls as usual.
    vezo::InitSystem(s());
    EXPECT_EQ(Get("Week.dat").substr(0, 17), "62024091320240919");
    // The count stayed 0 in the bypassed start-up and is 1 after the normal one.
    EXPECT_EQ(s().CustSrchCount, 1);
}

TEST_F(InitSystemTest, AWeekNeverSetUpAsksForSetupAndLeavesTheDates) {
    // Blank dates of eight spaces keep Week.dat at its fixed length while giving no week to count
    // from.
    Week("6", "        ", "        ");
    d.answer(forms::vbOK, "Choose Setup to initialize system!");
    vezo::InitSystem(s());
    // The dates stay blank, but the seven posted flags written as "1111111" are cleared, and
    // parity still turns from 1 to 2.
    EXPECT_EQ(Get("Week.dat"), "6                       ");
    EXPECT_EQ(MonthendRec(4), 2);
    EXPECT_EQ(d.messages().size(), 1u);
}

TEST_F(InitSystemTest, ADateGoneBackIsNotedAndMonthendStays) {
    SetToday(2024, 9, 13);
    // The last start-up is recorded as October 2024 while the clock says September. Storing the
    // earlier month would make October look new again, so the recorded month must stay.
    Monthend(2024 * 12 + 10, 2024 * 12 + 7, DayOf("20240701"), 2);
    d.answer(forms::vbOK, "Note: System date has been altered!");
    vezo::InitSystem(s());
    EXPECT_EQ(MonthendRec(1), 2024 * 12 + 10);
    EXPECT_EQ(d.messages().size(), 1u);
}

// Without a configuration the start-up throws ProgramEnd with an empty text and shows no message.
// FAIL in the try block is reached only if InitSystem returns normally.
TEST_F(InitSystemTest, AMissingConfigurationEndsSilently) {
    std::filesystem::remove(shared::ConfigFilePath(dir()));
    ASSERT_FALSE(shared::ConfigFileExists(dir()));
    try {
        vezo::InitSystem(s());
        FAIL() << "no end";
    } catch (const shared::ProgramEnd& e) {
        EXPECT_STREQ(e.what(), "");
    }
    EXPECT_TRUE(d.messages().empty());
}

TEST_F(InitSystemTest, ReadsPrinterPayTypesSchedulesDayNamesAndFirmName) {
    cfg.Config1.SetFirmName("Ridge Dairy");
    cfg.Config1.SetInvoicePrinter("5");
    cfg.Config1.SetReportPrinter("7");
    cfg.Config1.SetContraAcct1("0901");
    // The fixture has already written a default configuration, so the changed records must be
    // written again before the start-up reads them.
    WriteConfig();
    // The line is trimmed and replaces the configured "5" with "2". With no second line, the
    // report printer stays "7".
    Put("printer.cfg", " 2 \r\n");  // one line: the report printer keeps its setting
    // Lines four and five fill the pay type slots 4 and 5, trimmed. Slot 6 has no line and gets
    // its default name.
    Put("Paytypes.dat", "a\r\nb\r\nc\r\n Visa \r\nDebit\r\n");
    // Entries are 15 characters each without line ends, so the second starts at offset 15. It
    // keeps its padding when read.
    Put("Schedule.dat", std::string("Retail         Wholesale      "));
    // Weekday 1 is Sunday, so 3 makes the names start at Tuesday, as 10 September 2024 was. Today
    // falls inside this week, so nothing rolls.
    Week("3", "20240910", "20240916");
    vezo::InitSystem(s());
    EXPECT_EQ(s().cfg.Config1.InvoicePrinter(), "2");
    EXPECT_EQ(s().cfg.Config1.ReportPrinter(), "7");
    EXPECT_EQ(shared::RTrim(s().cfg.Config1.FirmName()), "RIDGE DAIRY");
    EXPECT_EQ(s().PayTypeName[4], "Visa");
    EXPECT_EQ(s().PayTypeName[5], "Debit");
    EXPECT_EQ(s().PayTypeName[6], "Free Vezo");
    EXPECT_EQ(s().ScheduleTab[2], "Wholesale      ");
    EXPECT_EQ(s().ContraCodes[1], "0901");
    // Slot 0 of the day names is skipped, as days are numbered from 1.
    const std::vector<std::string> names(s().DayName.begin() + 1, s().DayName.end());
    EXPECT_EQ(names, (std::vector<std::string>{"Tue", "Wed", "Thu", "Fri", "Sat", "Sun", "Mon"}));
    EXPECT_EQ(s().ClosedDate, std::string(8, ' '));
    EXPECT_EQ(s().ContractLevel, 0);
}

TEST_F(InitSystemTest, ClosedPeriodIsTheLastClosingUnlessFreed) {
    // With closings on 30 August and 6 September, the later date is taken.
    Table("weekend", {Rec(30, {{2, "0001"}, {6, "20240830"}}), Rec(30, {{2, "0001"}, {6, "20240906"}})});
    vezo::InitSystem(s());
    EXPECT_EQ(s().ClosedDate, "20240906");
    // Table replaces the earlier file, so only this record remains. Its code "0000" marks it as
    // freed, and its date must then not count as a closing.
    Table("weekend", {Rec(30, {{2, "0000"}, {6, "20240906"}})});
    vezo::InitSystem(s());
    EXPECT_EQ(s().ClosedDate, std::string(8, ' '));
}

TEST_F(InitSystemTest, ASuspensionFileNamedOddlyIsTakenAsListed) {
    Table("customer", {Customer("0001", "0", " ", "1"), Customer("0002", "0")});
    // The customer is taken from the start of the name, so text between the code and the extension
    // does not matter.
    Put("0001(2).su1", "20240901");  // a copy's name: still customer 0001
    Put("0002 old.su2", "20240901");
    Put("x.su2", "20240901");  // names no customer: deleted
    vezo::InitSystem(s());
    EXPECT_EQ(CustomerRec("0001").substr(351, 1), " ");
    EXPECT_EQ(CustomerRec("0002").substr(351, 1), "1");
    for (const char* f : {"0001(2).su1", "0002 old.su2", "x.su2"}) EXPECT_FALSE(Exists(f)) << f;
}

TEST_F(InitSystemTest, AWeekEndThatIsNoDateAsksForSetupAndReleasesTheLock) {
    // Both texts are eight characters long, so they fit the record's date fields and only their
    // content is wrong.
    Week("6", "2024-9-6", "2024-9-1");
    Table("customer", {Customer("0001", "10.00")});
    d.answer(forms::vbOK, "Choose Setup to initialize system!");
    vezo::InitSystem(s());
    EXPECT_EQ(d.messages().size(), 1u);
    EXPECT_EQ(Get("Week.dat"), "62024-9-62024-9-1       ");
    EXPECT_EQ(CustomerRec("0001").substr(372, 8), "   10.00");  // no ageing
    shared::LockUpdateUi ui;
    // Taking a lock that is still held would wait by calling sleep. Throwing there makes the test
    // fail at once instead of hanging.
    ui.sleep = [](int) { throw std::runtime_error("the update lock is still held"); };
    EXPECT_TRUE(shared::UpdateLock(dir(), ui).Held());
}

// A table that another program holds for itself can be read but not written: the start-up tells
// which table it could not write and goes on; the week is rolled once, so the next start-up rolls
// nothing again.
TEST_F(InitSystemTest, AFailedTruckOrCashDailyWriteIsToldAndNothingRollsTwice) {
    struct Case {
        const char* table;
        const char* message;
    } cases[] = {
        {"truck",
         "The truck table could not be written! The truck inventory was rolled only in part."},
        {"invprod",
         "The invprod table could not be written! Not every cash daily sale was marked paid."},
    };
    for (auto& c : cases) {
        SCOPED_TRACE(c.table);
        // Each pass rolls the week and turns the parity, so the files are built afresh for the
        // second table.
        Week("6", "20240906", "20240912");
        Monthend(2024 * 12 + 9, 2024 * 12 + 7, DayOf("20240701"), 1);
        // This customer has the cash-daily mark and owes nothing, so its invoice line is due to be
        // marked paid and the refused write is really tried.
        Table("customer", {Customer("0001", "0.00", "1")});
        Table("truck", {TruckRec(292), TruckRec(292)});
        Table("invprod",
              {Rec(68, {{2, "0001"}, {6, "20240830"}, {14, "0100"}, {45, " "}, {49, "1000000"}})});
        const auto trucks = Records("truck", "TRUCK");
        const auto lines = Records("invprod", "CPAID");
        {
            // A second database handle plays the other program. The access mode is set before the
            // open because it applies to tables opened afterwards.
            auto other = xb::code4initVB();
            xb::code4accessMode(other.get(), 1);
            xb::Table* held = xb::d4open(other.get(), dir() + c.table);
            ASSERT_NE(held, nullptr);
            d.answer(forms::vbOK, c.message);
            // Messages add up over the passes, so the check is for one more than before, not for a
            // fixed total.
            const auto shown = d.messages().size();
            vezo::InitSystem(s());
            EXPECT_EQ(d.messages().size(), shown + 1);
            // Closed before the next start-up, which must leave the table alone because the week
            // is already rolled and not because writing is still refused.
            xb::d4close(held);
        }
        EXPECT_EQ(Get("Week.dat"),
                  "62024091320240919       "
                  "620240906202409121111111");
        EXPECT_EQ(MonthendRec(4), 2);
        if (std::string(c.table) == "truck") {
            // Neither of the two truck records may have moved, as the table could not be written
            // at all.
            EXPECT_EQ(Records("truck", "TRUCK"), trucks);
        } else {
            EXPECT_EQ(Records("invprod", "CPAID"), lines);
        }
        // The next start-up the same day finds the week rolled.
        const auto rolledTrucks = Records("truck", "TRUCK");
        const auto rolledLines = Records("invprod", "CPAID");
        const auto shown = d.messages().size();
        vezo::InitSystem(s());
        EXPECT_EQ(d.messages().size(), shown);
        EXPECT_EQ(Records("truck", "TRUCK"), rolledTrucks);
        EXPECT_EQ(Records("invprod", "CPAID"), rolledLines);
        EXPECT_EQ(MonthendRec(4), 2);
    }
}

// Any first weekday outside 1 to 7, a blank included, falls back to Friday. The "1" case shows
// that a valid digit is still followed.
TEST_F(InitSystemTest, AWeekDayOutsideOneToSevenGivesTheWeekFromFriday) {
    const std::vector<std::string> fromFriday = {"Fri", "Sat", "Sun", "Mon", "Tue", "Wed", "Thu"};
    const std::vector<std::string> fromSunday = {"Sun", "Mon", "Tue", "Wed", "Thu", "Fri", "Sat"};
    for (auto& [day1, names] :
         {std::pair{"9", fromFriday}, std::pair{"8", fromFriday}, std::pair{"0", fromFriday},
          std::pair{" ", fromFriday}, std::pair{"1", fromSunday}}) {
        // The week is written again on each pass because the start-up before it rolled the dates.
        Week(day1, "20240906", "20240912");
        vezo::InitSystem(s());
        EXPECT_EQ(std::vector<std::string>(s().DayName.begin() + 1, s().DayName.end()), names)
            << day1;
    }
}

}  // namespace
