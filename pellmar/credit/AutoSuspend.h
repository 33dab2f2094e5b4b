// AutoSuspend ("Auto  Suspend  Operations"): the log of customers who ran into their credit
// limit (autosusp). The credit controller lists the sales refused between two dates or the
// suspended customers, marks overdue customers with a warning or a suspension date by the ticked
// criteria, charges the listed suspended customers the administration fee, writes the warning
// letter's merge file, purges old entries, and produces report 88 of the list. Opens customer,
// product, prdprice, invprod, creditor, cpayment, genled, credit, adjust, autosusp, payinv,
// weekend and summary while it is open; keeps the merge-file path in config2.dat record 15.
#pragma once

#include <string>
#include <vector>

#include "platform/forms/Controls.h"
#include "platform/forms/Form.h"

namespace pellmar {

class State;

// The slots the screen opens its tables on (the shared balance, ledger and summary procedures
// work on them).
namespace susp {
inline constexpr int kCustSlot = 1;
inline constexpr int kProdSlot = 2;
inline constexpr int kPriceSlot = 3;
inline constexpr int kInvSlot = 4;
inline constexpr int kCrSlot = 5;
inline constexpr int kPaySlot = 6;
inline constexpr int kLedSlot = 7;
inline constexpr int kCreditSlot = 8;
inline constexpr int kAdjSlot = 9;
inline constexpr int kSuspSlot = 10;
inline constexpr int kPayInvSlot = 11;
inline constexpr int kWeekendSlot = 12;
inline constexpr int kSummarySlot = 13;
inline constexpr int kSettingsRec = 15;  // config2.dat record 15: the merge-file path + "*"
}  // namespace susp

// The reductions of the debt of the customer of CustRec from the day after PeriodTo on: the
// credits priced again, the size of each credit adjustment (debit adjustments not counted) and
// the payments, but what of them paid accounts begun after the day (OffBalanceAfter). Reads
// credit (slot 8), adjust (9), cpayment (6), payinv (11) and the pricing tables.
double AmtSince(State& s);

// Report 88's row of a list entry: code, name and balance of the customer record, the dates and
// flags of the autosusp record, terms and limit of the credit-control record (blank records give
// blank fields); 93 characters.
std::string SuspendReportRow(const std::string& code, const std::string& custRec,
                             const std::string& suspRec, const std::string& creditRec);

class AutoSuspend : public forms::Form {
  public:
    explicit AutoSuspend(State& s);

    forms::ControlArray<forms::Label> Label1{this, "Label1", 11};
    forms::ControlArray<forms::TextBox> Text1{this, "Text1", 4};
    forms::Frame Frame3{this, "Frame3"};
    forms::ControlArray<forms::OptionButton> Option1{this, "Option1", 2};
    forms::ControlArray<forms::CheckBox> Check1{this, "Check1", 13};
    forms::Frame Frame1{this, "Frame1"};
    forms::CommandButton Command12{this, "Command12"};  // "Get List"
    forms::ListBox List1{this, "List1"};
    forms::CommandButton Command8{this, "Command8"};    // "Set Warning Msg Flag"
    forms::CommandButton Command9{this, "Command9"};    // "SUSPEND"
    forms::CommandButton Command7{this, "Command7"};    // "&Apply Admin fee"
    forms::CommandButton Command5{this, "Command5"};    // "&Create Import File"
    forms::CommandButton Command6{this, "Command6"};    // the purge
    forms::CommandButton Command1{this, "Command1"};    // "&Produce Report"
    forms::CommandButton Command2{this, "Command2"};    // "&Display Report"
    forms::Frame Frame2{this, "Frame2"};
    forms::ControlArray<forms::OptionButton> Option2{this, "Option2", 2};
    forms::CommandButton Command11{this, "Command11"};  // "&Help"
    forms::CommandButton Command3{this, "Command3"};    // "E&xit"

  private:
    enum class RunKind { Warning, Suspension };

    void Form_Load() override;
    void Form_QueryUnload(int& Cancel, int UnloadMode) override;
    void Form_Unload(int& Cancel) override;
    void Form_KeyDown(int& KeyCode, int Shift) override;
    void Text1_GotFocus(int Index);
    void Text1_LostFocus(int Index);

    // Get List: the list rebuilt from autosusp by the selected mode.
    void Suspended();
    void Command12_Click();
    // The warning and suspension runs (SuspendRuns.cpp).
    void Command8_Click();
    void Command9_Click();
    void Run(RunKind kind);
    void RunCustomers(RunKind kind, int critMask, const std::string& runDate);
    double Outstanding(const std::string& date);
    // The administration fee (SuspendRuns.cpp).
    void Command7_Click();
    // The fee of each listed customer but those left out, under the update lock the caller
    // holds.
    void ChargeFees(double fee, double gst, const std::string& date,
                    const std::vector<std::string>& leftOut);
    // Under the update lock, the listed customers already charged the fee: for their present
    // suspension (their autosusp entry carries the fee, set by the run that charged it and
    // blanked by a refusal that starts the entry again), and of the others those charged it for
    // date (an "I" adjustment of its reason on that day, by any PC).
    struct FeesCharged {
        std::vector<std::string> suspension;
        std::vector<std::string> onDate;
    };
    FeesCharged ChargedAlready(const std::string& date);
    // The merge file, the purge and report 88 (SuspendLog.cpp).
    void Command5_Click();
    void WriteMergeFile();
    void Command6_Click();
    void Command1_Click();
    void Command2_Click();
    void Command11_Click();

    // The customer's autosusp record into RecStr; its record number, 0 when it has none.
    long FindSusp(const std::string& code);
    // The record of code in slot (blanks of the width when there is none).
    std::string RecordOf(int slot, const std::string& code, int width);
    bool Ticked(int i) const;

    State& s_;
};

}  // namespace pellmar
