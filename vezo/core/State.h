// The main program's state: the shared core (data folder, engine and slots, record string,
// files, clock, runtime, week and periods, FuncCode and ReportNo) and what the main program keeps
// for its whole run: today, the configuration records, the lookup tables of the start-up, the
// user, the menus' values, the customer search list, the report state with the installed
// printers, and the forms the menus can open. One object per running program, made by main.cpp
// (or a test) and handed to every form.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "platform/os/Clock.h"
#include "platform/print/Printer.h"
#include "shared/pricing/PeriodFigs.h"
#include "shared/pricing/Pricing.h"
#include "shared/records/Config.h"
#include "shared/records/Core.h"
#include "shared/reports/ReportState.h"

namespace forms {
class Runtime;
}

namespace vezo {

inline constexpr const char* kVersion = "13.51";

class State;

// Shows a form of the program modally (the forms of the later modules register one each).
using FormOpener = std::function<void(State&)>;

class State {
  public:
    State(std::string dataDir, os::Clock& clock, forms::Runtime& rt);
    State(const State&) = delete;
    State& operator=(const State&) = delete;

    shared::Core core;
    shared::ConfigRecords cfg;  // Config1, Config2, Config3

    std::string Version = kVersion;
    std::string ZeroKey = "000000000000";
    std::string& Today = core.Today;  // yyyymmdd, taken by the daily start-up

    // Set by the daily start-up; index 0 unused.
    std::array<std::string, 10> ScheduleTab;
    std::array<std::string, 8> PayTypeName;
    std::array<std::string, 6> ContraCodes;
    std::array<std::string, 8> DayName;
    std::string ClosedDate;
    int ContractLevel = 0;
    std::int32_t TodayPeriod = 0;

    // The customer search list (40-character lines).
    std::vector<std::string> CustSrchList;
    int CustSrchCount = 0;

    std::string UserName;
    int UserLevel = 0;

    int Busy = 0;
    int SearchState = 0;     // 3: name search suppressed; 2: a single match was just filled in
    std::string PickedCode;  // the customer picked in the customer search
    std::string PickedProd;  // the product picked in the product search
    std::string ProdRec;     // the current product's record string (or a code handed on)
    int FormActive = 0;
    bool HasDrivers = false;  // "Driver.dbf" is in the data folder (set by the forms using drivers)
    double LevyTotal = 0;
    int NewRecord = 0;
    int DataChanged = 0;
    int ItemNo = 0;
    int ItemCount = 0;
    std::string CustRec;  // the current customer's record string

    // The one set of pricing values of the program (vezo/products/Pricing.h), and the days a
    // run, a report or a contract charge takes in (yyyymmdd; blanks sort before every date).
    shared::PricingValues Pricing;
    // The prices a run that prices many lines has read, while it runs (shared::PriceMemoRun).
    shared::PriceMemo* PriceMemo = nullptr;
    std::string PeriodFrom = std::string(8, ' ');
    std::string PeriodTo = std::string(8, ' ');
    // The period figures of the customer last asked for (BalFwd, PeriodPaid, PeriodAdj,
    // PeriodPIR, PeriodAdjGst, MsgLine), set by GetPeriodFigs (vezo/products/PeriodFigs.h).
    shared::PeriodFigures Figs;

    // Settings of this PC, with the programs' own defaults.
    std::string PrinterCfg = shared::kPrinterCfgName;
    std::string HelpFolder = "\\vidi32\\";

    // The report forms' shared state and this PC's printers (filled by main.cpp, or a test).
    shared::ReportState Rep;
    print::Printers Printers;

    // The splash form's caption line during the start-up (empty: captions go nowhere).
    std::function<void(const std::string&)> Caption;
    // The forms the menus open, by form name; a name with none registered opens nothing.
    std::map<std::string, FormOpener> Forms;
    // Set by the main menu's "E&xit": the main loop ends.
    bool Ended = false;

    // Shows the registered form; false when none is registered under that name.
    bool OpenForm(const std::string& name);
    // What a report form hands to the print dialog, the engines and the viewers.
    shared::ReportEnv MakeReportEnv();
    // Writes a start-up phase caption and lets window events through once.
    void ShowCaption(const std::string& text);
};

}  // namespace vezo
