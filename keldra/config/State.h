// The supervisor program's state: the data folder found at start, the shared core (started only
// once the supervisor password matched), the configuration records, the contract level, the
// contra accounts, the list file that form Ctype edits, the schedule names and the customer
// search list. main.cpp creates one and hands it to every form; tests create their own.
#pragma once

#include <array>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/os/Clock.h"
#include "platform/print/Printer.h"
#include "shared/forms/Passwords.h"
#include "shared/records/Config.h"
#include "shared/records/DataFolder.h"
#include "shared/records/Core.h"
#include "shared/records/RateFiles.h"
#include "shared/reports/ReportState.h"

namespace forms {
class Runtime;
}

namespace keldra {

// The program folder's files, as the program names them.
inline constexpr const char* kPointerFile = shared::kPointerFile;
inline constexpr const char* kCodeFile = shared::kCodeFile;
inline constexpr const char* kDefaultDataDir = shared::kDefaultDataDir;
inline constexpr const char* kVersion = "Version 13.26";
// The set-up access word: taken from this environment variable when it is set and not blank,
// else the default the program always had.
inline constexpr const char* kSetupWordVariable = "KELDRA_SETUP_WORD";
inline constexpr const char* kSetupWordDefault = "MAPLEX";
// The levy rate file stays open under this number for the whole run.
inline constexpr int kLevyFile = shared::kLevyFileNo;

class State {
  public:
    State(os::Clock& clock, forms::Runtime& rt);
    ~State();
    State(const State&) = delete;
    State& operator=(const State&) = delete;

    os::Clock& Clock;
    forms::Runtime& Rt;

    // Set by FirstScr when it loads; ends with its separator (nothing adds it).
    std::string DataDir;
    std::string SetupAccessWord;

    // After the password matched: the engine and slots, and what the start-up reads.
    bool Started() const { return core_ != nullptr; }
    shared::Core& core() const;
    void StartEngine();

    shared::ConfigRecords Config;
    int ContractLevel = 0;
    std::array<std::string, 5> ContraCodes;  // ContraCodes(1..5) at [0..4]
    std::string WorkStr;                     // the list file Ctype edits
    std::array<std::string, 9> ScheduleTab;  // the nine price schedule names
    std::vector<std::string> CustSrchList;
    int CustSrchCount = 0;
    // 1 while a configuration page holds the customer table open in slot 1.
    int FormActive = 0;
    // 0 idle; 1 while a form runs a long task (the form then refuses to close); -1 when closing
    // was asked for during the run, which a run that looks at it takes as a request to stop.
    int Busy = 0;
    // The closed period (yyyymmdd of the latest closing, 8 blanks when none), read by the forms
    // that refuse dates on or before it when they load.
    std::string ClosedDate = std::string(8, ' ');

    // The installed printers in the system's order; main.cpp fills them, tests their own.
    print::Printers Printers;
    // The fonts offered for the report font (main.cpp sets the system's font families); unset,
    // a fixed list of common fonts.
    std::function<std::vector<std::string>()> InstalledFonts;
    std::vector<std::string> FontNames() const;

    // The report state of the print dialog and engine, and the view of it they are given.
    shared::ReportState Rep;
    shared::ReportEnv ReportEnv();

    // The forms the menu opens, by name (RegisterConfigForms fills in this module's when the
    // state is made; the program's RegisterForms, keldra/Forms.h, adds the other modules').
    // OpenForm shows one; false when no form has that name.
    using FormOpener = std::function<void(State&)>;
    std::map<std::string, FormOpener> Forms;
    bool OpenForm(const std::string& name);

  private:
    std::unique_ptr<shared::Core> core_;
};

// The data folder: the variable "kvenv" trimmed, else the first line of the pointer file
// trimmed, else "\vidi32\data\" (shared::FindDataDir; a pointer file that cannot be read counts
// as none).
std::string FindDataDir();

// The supervisor password check against the code file. Returns 0 and sets matched when the
// file could be read (matched false for no file, no terminator or another password); any other
// value is the number of the error met while decoding (the password is then refused). A code
// file that stands but cannot be read (not a regular file, a link, too large, no access) throws
// os::Error, to be named (shared::FileUnreadText).
inline constexpr int kErrBadCharacter = 5;  // a stored character cannot be decoded
int CheckSupervisorPassword(const std::string& typed, bool& matched,
                            const std::string& codeFile = kCodeFile);

// "Rebuild.run" in the data folder: a Rebuild Indexes under way, or one that was cut short (the
// mark is made when the run starts and removed when it ends). A start-up that finds it tells the
// user (kRebuildCutShort); a complete Rebuild Indexes removes it.
inline constexpr const char* kRebuildMark = "Rebuild.run";
inline constexpr const char* kRebuildCutShort =
    "The last Rebuild Indexes was cut short: please run it again.";

// The start-up after a match: engine, configuration records, contract level, levy file,
// contra accounts; a Rebuild Indexes cut short is told. status shows the wait while another PC
// saves (the text; the empty text when the wait ends).
void StartUp(State& st, const std::function<void(const std::string&)>& status = {});

}  // namespace keldra
