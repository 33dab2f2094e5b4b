// Summary: "Summary Report" (report 44) of the reports menu: the daily totals of the summary
// table (slot 2) for a period, one round or all, as the balance brought forward and each day's
// payments, net sales, margin and balance ("Standard") or the recorded sales, credits,
// discounts, tax, adjustments and purchases. Writes the user's report file of report 44.
#pragma once

#include <array>
#include <string>

#include "platform/forms/Controls.h"
#include "platform/forms/Form.h"
#include "vezo/reports/ReportRun.h"

namespace vezo {

class State;

class Summary : public forms::Form {
  public:
    explicit Summary(State& s);

    forms::ControlArray<forms::Label> Label1{this, "Label1", 3};
    // 0 round, 1 from, 2 to.
    forms::ControlArray<forms::TextBox> Text1{this, "Text1", 3};
    forms::Frame Frame1{this, "Frame1"};  // "Report Type"
    forms::Frame Frame2{this, "Frame2"};  // "Output"
    // 0 "Standard", 1 "Discounts/Credits /Purchases", 2 "Screen", 3 "Printer".
    forms::ControlArray<forms::OptionButton> Option1{this, "Option1", 4};
    forms::CheckBox Check1{this, "Check1"};
    forms::Label Processmsg{this, "Processmsg"};
    // 0 "&Produce Report", 1 "&Display Report", 2 "E&xit".
    forms::ControlArray<forms::CommandButton> Command1{this, "Command1", 3};

    ReportRun Run;

  private:
    void Form_Load() override;
    void Form_KeyDown(int& KeyCode, int Shift) override;
    void Form_QueryUnload(int& Cancel, int UnloadMode) override;
    void Form_Unload(int& Cancel) override;
    void Text1_KeyPress(int Index, int& KeyAscii);
    void Text1_LostFocus(int Index);
    void Command1_Click(int Index);

    void SummaryRep();
    void sPrintLine(const std::string& lead);
    void sPrintline2(const std::string& lead);

    State& s_;
    std::array<double, 15> DayTotals{};     // 1-14
    std::array<double, 10> PeriodTotals{};  // 1-9
};

}  // namespace vezo
