// The auxiliary program's state: the shared core (data folder, engine and slots, record string,
// files, clock, runtime, week and periods, FuncCode and ReportNo) and what Pellmar keeps for its
// whole run: the configuration records, the firm name, the contract level, the day names, the
// customer search list, the closed period, the contra accounts, the user, the forms' shared
// values, the report state with the installed printers, and the forms the menu can open. One
// object per running program, made by main.cpp (or a test) and handed to every form.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/os/Clock.h"
#include "platform/print/Printer.h"
#include "shared/postings/RunFile.h"
#include "shared/pricing/PeriodFigs.h"
#include "shared/pricing/Pricing.h"
#include "shared/records/Config.h"
#include "shared/records/Core.h"
#include "shared/reports/ReportState.h"

namespace forms {
class Runtime;
}
namespace transfer {
class Transfer;
}

namespace pellmar {

inline constexpr const char* kVersion = "Version 13.51";

class State;

// Shows a form of the program modally (the modules register one each by its form name).
using FormOpener = std::function<void(State&)>;

class State {
  public:
    // The data folder is found by Main when the program starts (tests may set core.DataDir).
    State(os::Clock& clock, forms::Runtime& rt);
    State(const State&) = delete;
    State& operator=(const State&) = delete;

    shared::Core core;
    shared::ConfigRecords cfg;  // Config1, Config2, Config3

    std::string& Today = core.Today;  // yyyymmdd, taken when the login form loads
    std::string FirmName;             // Config1's firm name, upper-cased
    int ContractLevel = 0;
    std::array<std::string, 8> DayName;  // 1-7: the delivery week's days from its first; 0 unused
    std::string ZeroKey = "000000000000";
    std::string ClosedDate = std::string(8, ' ');
    std::array<std::string, 6> ContraCodes;  // 1-5; 0 unused

    // The customer search list (40-character lines).
    std::vector<std::string> CustSrchList;
    int CustSrchCount = 0;

    std::string UserName;
    int UserLevel = 0;

    // The report state of the print dialog and engines; CancelFlag is its Cancel mark.
    shared::ReportState Rep;
    std::int16_t& CancelFlag = Rep.CancelFlag;
    print::Printers Printers;

    int Busy = 0;
    int FormActive = 0;
    std::string PickedCode;  // the customer picked in the customer search ("next": next-day dates)
    std::string PickedProd;  // the product picked in the product search
    int SearchState = 0;
    int ListState = 0;
    std::string CustRec;  // the current customer's record string
    // The current product's record string, or a text handed on: while the alternate invoices
    // (report 89) print, the height box's text, by which the "TO :" line moves down.
    std::string ProdRec;
    std::string HelpFileName;  // the data folder's text file the help screen shows
    // The one set of pricing values of the program (pellmar/core/Pricing.h).
    shared::PricingValues Pricing;
    // The prices a run that prices many lines has read, while it runs (shared::PriceMemoRun).
    shared::PriceMemo* PriceMemo = nullptr;
    // The days a run or report takes in (yyyymmdd; blanks sort before every date).
    std::string PeriodFrom = std::string(8, ' ');
    std::string PeriodTo = std::string(8, ' ');
    // A customer's figures of the period (pellmar/core/PeriodFigs.h).
    shared::PeriodFigures Figs;
    double& BalFwd = Figs.BalFwd;
    double& PeriodPaid = Figs.PeriodPaid;
    double& PeriodAdj = Figs.PeriodAdj;
    double& PeriodAdjGst = Figs.PeriodAdjGst;
    double& PeriodPIR = Figs.PeriodPIR;
    std::string& MsgLine = Figs.MsgLine;

    // The accounts summary graphs: the options of the data in "Reportg1.fil" and what the graph
    // window reads (pellmar/reports/GraphData.h). GraphDirty: the options changed since the file
    // was last written; GraphGroup 1 months or weeks, 2 rounds, 3 customer types;
    // GraphTypeNames(k) the customer-type list's entry k - 1. GraphFrom (yyyymmdd) and
    // GraphWeeks: the start date and period length of the months-or-weeks records.
    int GraphDirty = 1;
    int GraphSeries = 0;
    int GraphGroup = 0;
    int GraphPeriods = 0;
    int GraphRoundFrom = 0;
    int GraphRoundTo = 0;
    int GraphCustType = 0;
    std::array<std::string, 100> GraphTypeNames;
    std::string GraphFrom;
    bool GraphWeeks = false;

    // This PC's printer file, with the program's own default.
    std::string PrinterCfg = shared::kPrinterCfgName;

    // The forms the menu opens, by form name; a name with none registered opens nothing.
    std::map<std::string, FormOpener> Forms;
    // The print dialog's engines of the invoices module: report 300 (the e-mailed invoices) and
    // reports 1 and 101 in the graphic format (the statement envelopes); unset, nothing prints.
    std::function<void(State&)> PrintRep300;
    std::function<void(State&)> PrintGraphInvoices;
    // The outbox folders of the processors' configuration that this PC's runs write their files
    // into (as the run files name their folder), for the start-up's settling of those files;
    // unset, only the private folder is settled.
    std::function<std::vector<std::string>(const std::string& dataDir)> RunFileOutboxes;
    // Whether the tables hold the payments of a waiting card or bank file that the notes of runs
    // say was put back (the credit module's); unset, the notes decide.
    std::function<bool(const shared::SettledFile&)> RunPaymentsStand;
    // What of such a kept file's payments stand, as the start-up tells it; unset, "its payments
    // are entered".
    std::function<std::string(const shared::SettledFile&)> RunPaymentsTold;
    // Pauses the program for a number of milliseconds through the state's clock (a fixed clock
    // moves on instead of waiting); tests may replace it to count the waits.
    std::function<void(int ms)> Sleep = [this](int ms) { core.Clock.sleep(ms); };
    // The file transfer of the processors' "&Send"; empty: the FTP transfer. Tests put a fake.
    std::shared_ptr<transfer::Transfer> Transfer;
    // Set by the menu's "E&xit": the menu loop ends.
    bool Ended = false;

    // Shows the registered form; false when none is registered under that name.
    bool OpenForm(const std::string& name);
    // What a report form hands to the print dialog, the engines and the viewers.
    shared::ReportEnv MakeReportEnv();
};

}  // namespace pellmar
