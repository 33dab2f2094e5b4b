// The download run's parameters (week, day, sales date, round, the day files' tag), the checks
// that stop a run before the lock, the levy file of the exchange folder ("Levy*.txt") and the
// screen's saved settings (record 22 of config2.dat: round entry and ten box digits).
#pragma once

#include <array>
#include <string>

namespace vezo {

struct DownloadParams {
    int WeekOffset = 0;            // days from the week option
    int DownloadDay = 1;           // delivery day 1-7
    std::string SalesDate;         // yyyymmdd
    std::string RoundText;         // round entry right-justified in 2
    int DownloadRound = 0;         // 0: all rounds
    bool MultiRound = false;       // HhMultiRound
    std::string MultiRoundSuffix;  // "05" in multi-round mode, else ""
    std::string DayFileTag;        // 7 characters naming the order files
    int LevyNow = 0;               // levy rate on the sales date (0 when off)
};

// Days of the week option 0-5: this week, next, previous, 2, 3 and 4 weeks back.
int WeekOffsetOf(int option);

// The tag of the order and order-number files: truck character and yymmdd, or in multi-round
// mode the round as 2 digits, yy, the month letter and dd.
std::string DayFileTag(int round, const std::string& salesDate, bool multiRound);

// The parameters of a run from the week start, the week option, the day list's index (-1 for
// none), the round entry, the multi-round option and the levy rate of the sales date.
DownloadParams MakeDownloadParams(const std::string& weekStart, int option, int dayIndex,
                                  const std::string& roundEntry, bool multiRound, int levy);

// The message that stops a run before the lock ("" when it may go on): a blank round in
// multi-round mode, a blank round with a sales or order-number file asked for, a round above 36
// without multi-round mode.
std::string DownloadRefusal(const DownloadParams& p, bool ordersAsked);

// Deletes every "Levy*.txt" of the folder and, for a rate other than 0, writes "Levynn.txt"
// holding "Levy = nn" and CR LF. The name of a file that could not be written or deleted is
// returned ("" when all went well).
std::string WriteLevyFile(const std::string& xferDir, int levy);

// Record 22 of config2.dat: the round entry in 2, the ten box values as digits, zero bytes to
// 128.
std::string DownloadSettingsRecord(const std::string& roundEntry, const std::array<int, 10>& boxes);
// The box values a saved record gives back: boxes 0-3 and 9 (9 only when the order-number
// table exists); the others 0.
std::array<int, 10> DownloadSettingsBoxes(const std::string& record, bool orderNumTable);

}  // namespace vezo
