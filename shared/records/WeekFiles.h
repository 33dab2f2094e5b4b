// The week and period files of the data folder, and the closed period the weekend table holds. "Week.dat" is one 24-character record: the
// weekday on which every delivery week begins, the current week's first and last day and the
// days whose standing orders were posted. "Monthend.dat" holds 4-byte whole numbers by record:
// the last month change a start-up processed, the start of the open periods (as year x 12 +
// month and as a day number) and the fortnight parity. The rolls themselves belong to the daily
// start-up and the supervisor's week advance; these are their readers and writers.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace shared {

class Core;

// "Week.dat" record 1, fields of fixed width.
struct WeekRecord {
    std::string WeekDay1 = " ";                  // 1: "1" Sunday .. "7" Saturday
    std::string WeekStartDate = std::string(8, ' ');  // 2-9: yyyymmdd
    std::string WeekEndDate = std::string(8, ' ');    // 10-17: yyyymmdd
    std::string DaysPosted = std::string(7, ' ');     // 18-24: "1" per day posted

    static constexpr int kLen = 24;
    // The 24 characters of the record.
    std::string Text() const;
    // The record from its characters (blanks where the text is short).
    static WeekRecord FromText(std::string_view text);
    bool operator==(const WeekRecord&) const = default;
};

// Record 2 of "Week.dat": the week before the current one, in record 1's layout, with the days
// of it whose standing orders were posted (while it was current, or as the week before). A week
// roll writes it from the week it leaves; "Post for Previous week" marks its days there. Record 1
// stays as it is, read and written whole.
WeekRecord ReadWeekBefore(Core& core);
void WriteWeekBefore(Core& core, const WeekRecord& rec);
// What a roll from week `left` to week `rolled` keeps as the week before: `left` when it is the
// week before `rolled`, else that week with no day posted.
WeekRecord WeekBeforeOf(const WeekRecord& left, const WeekRecord& rolled);
// The posted marks of the week beginning weekStart: record 1's when it is the current week,
// record 2's when it is the week before; false when neither holds that week (a week an older
// program rolled keeps no marks).
bool PostedMarksOf(Core& core, const std::string& weekStart, std::string& daysPosted);

// Records of "Monthend.dat".
inline constexpr int kLastRunPeriod = 1;
inline constexpr int kOpenPeriod = 2;
inline constexpr int kOpenPeriodDate = 3;
inline constexpr int kWeekParity = 4;
// What this year's ledger trial balance is out by (last year's profit, not yet closed), in cents,
// as the year roll or the ledger rebuild left it (5), and the financial year, by the year of its
// July, it was kept for (6); 0 there when none was kept.
inline constexpr int kYearOutByCents = 5;
inline constexpr int kYearOutByYear = 6;

// Reads record 1 of "Week.dat" through file number 1, and closes it.
WeekRecord ReadWeekFile(Core& core);
// ReadWeekFile for a form that works from the current week: a "Week.dat" that holds no record
// (empty, or made so by its first open) is refused with os::Error kNoRecordThere, not read as
// blanks.
WeekRecord ReadStoredWeek(Core& core);
// Writes the whole record 1 of "Week.dat" through file number 1, and closes it.
void WriteWeekFile(Core& core, const WeekRecord& rec);

// One record of "Monthend.dat" through file number fileNo (1 or 2); a record never written reads
// as 0. The file is closed again.
std::int32_t ReadMonthend(Core& core, int recNo, int fileNo = 1);
// ReadMonthend for a reader that must have the record: a file that ends before it is refused
// with os::Error kNoRecordThere, not read as 0.
std::int32_t ReadStoredMonthend(Core& core, int recNo, int fileNo = 1);
void WriteMonthend(Core& core, int recNo, std::int32_t value, int fileNo = 1);

// The period index of a yyyymmdd date: year x 12 + month.
std::int32_t PeriodOf(std::string_view ymd);

// The fortnight parity turn: 2 becomes 1, anything else 2.
std::int32_t TurnParity(std::int32_t parity);

// The closed period: the week-ending date (yyyymmdd) of the last record of the weekend table in
// slot (open with its tag WEDATE selected), unless that record's customer code is "0000" (a
// re-opened closing, freed); 8 blanks when there is none. Transactions dated on or before it are
// refused. The engine's status of going to the last record is kept in RetCode.
std::string ReadClosedDate(Core& core, int slot);

// The closed period read again, for a save that holds the update lock and checks its date
// against it: Close Period on another PC may have moved it since the program read it. The
// weekend table of the data folder is opened on its own (no slot is used) and closed again;
// closedDate, the program's copy, takes the date read. A table, index or tag that cannot be
// opened, or an engine error, leaves the copy as it was; so does a run in bypass mode (Bypass),
// whose start-up read no closed date.
void ReadClosedDateAgain(Core& core, std::string& closedDate);

}  // namespace shared
