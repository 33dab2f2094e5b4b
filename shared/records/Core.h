// The shared part of a program's state: the data folder, the engine with its table slots, index
// slots and tag slots, the current record string and the last engine status, the numbered files,
// the clock, the forms runtime, and the week and date values the shared procedures read. Each
// program's own state object embeds one; nothing here is static, so two program states in one
// process (two PCs on one data folder) never see each other.
#pragma once

#include <array>
#include <cstdint>
#include <map>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/os/Clock.h"
#include "platform/os/FileNumbers.h"
#include "platform/xbase/Engine.h"
#include "shared/records/WeekFiles.h"

namespace forms {
class Runtime;
}

namespace shared {

// Table slots and index slots 0 to 25.
inline constexpr int kSlots = 26;
// Tag slots: 0 to 39 in the main program, 0 to 40 in the auxiliary, 0 to 30 in the supervisor.
inline constexpr int kVezoTagSlots = 40;
inline constexpr int kPellmarTagSlots = 41;
inline constexpr int kKeldraTagSlots = 31;

// Thrown by a procedure that ends the program (after its message, when it has one); main.cpp
// catches it, and so do tests. what() is the message shown, "" when it ended silently.
class ProgramEnd : public std::runtime_error {
public:
    explicit ProgramEnd(const std::string& message) : std::runtime_error(message) {}
};

class Core {
public:
    // Starts an engine of its own with automatic index opening and safety off, as every
    // program starts it. dataDir ends with its separator (nothing adds it).
    Core(std::string dataDir, os::Clock& clock, forms::Runtime& rt,
         int tagSlots = kVezoTagSlots);
    ~Core();
    Core(const Core&) = delete;
    Core& operator=(const Core&) = delete;

    std::string DataDir;

    // The engine and the open tables.
    xb::Engine* CbHandle = nullptr;
    std::array<xb::Table*, kSlots> DbHandle{};
    std::array<xb::Index*, kSlots> IndexHandle{};
    std::vector<xb::Tag*> TagHandle;
    xb::Tag* CurTag = nullptr;  // the tag last selected on slot 1 by ToggleTag or SelectTag

    std::string RecStr;          // the current record string
    std::int16_t RetCode = 0;    // the status of the last table access kept
    std::int32_t WorkLong = 0;   // the 4-byte buffer of counters and report numbers

    os::FileTable Files;  // the numbered files
    os::Clock& Clock;
    forms::Runtime& Rt;

    // The week and the periods (read at start from "Week.dat" and "Monthend.dat").
    WeekRecord WeekRec;
    std::int32_t OpenPeriod = 0;      // year x 12 + month of the start of the open periods
    std::int32_t OpenPeriodDate = 0;  // the same start as a day number
    std::int32_t WEPeriod = 0;        // year x 12 + month of WeekEndDate
    std::int32_t WeekParity = 0;
    // The run started in bypass mode: no date counts as closed in it.
    bool Bypass = false;

    // Set by SetWeekOf: the day within its week (1 to 7), the week's first day, the week before.
    std::int16_t DayNo = 0;
    std::string TransWeek;
    std::string PrevWeek;

    // What the date entry reads: blank dates allowed, the report running (0: none), the function
    // the menu chose.
    std::int16_t BlankDateOk = 0;
    std::int16_t ReportNo = 0;
    std::int16_t FuncCode = 0;

    // The program's date, yyyymmdd: taken from the clock when the state is made and again by the
    // start-up, then kept for the whole run, so work done after midnight still belongs to the
    // day the program started. The shared procedures take this one, never the clock.
    std::string Today;

    // Each form settings record of "config2.dat" as this program last read or wrote it (its
    // number the key): what its next write compares with, so that it writes over only what this
    // PC changed.
    std::map<int, std::string> FormSettingsRead;

    // The clock's date now, yyyymmdd (for what a program takes at each call).
    std::string TodayYmd() const;

private:
    std::unique_ptr<xb::Engine> engine_;
};

}  // namespace shared
