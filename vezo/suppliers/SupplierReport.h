// The form the supplier payments and supplier invoices reports share: a supplier box, the period
// from and to, screen or printer, and "&Produce Report", "&Display Report", "E&xit"; its keys, the
// date checks and the run of the user's report file through ReportRun. Reads no table itself:
// each report opens and walks its own.
#pragma once

#include <string>

#include "platform/forms/Controls.h"
#include "platform/forms/Form.h"
#include "vezo/reports/ReportRun.h"

namespace vezo {

class State;

class SupplierReport : public forms::Form {
  public:
    forms::ComboBox Combo1{this, "Combo1"};
    forms::ControlArray<forms::TextBox> Text1{this, "Text1", 2};  // from, to
    forms::ControlArray<forms::Label> Label1{this, "Label1", 3};  // "Supplier", "From", "to"
    forms::Frame Frame1{this, "Frame1"};
    forms::ControlArray<forms::OptionButton> Option1{this, "Option1", 2};  // "Screen", "Printer"
    forms::CommandButton Command1{this, "Command1"};                       // "&Produce Report"
    forms::CommandButton Command2{this, "Command2"};                       // "&Display Report"
    forms::CommandButton Command3{this, "Command3"};                       // "E&xit"

    ReportRun Run;

  protected:
    // The form named name with caption, writing report reportNo at fontCode.
    SupplierReport(State& s, const std::string& name, const std::string& caption, int reportNo,
                   int fontCode);

    // The report's lines after its period was checked and set (PeriodFrom, PeriodTo) and its
    // file opened: the header, the body and the totals, through Run.Print.
    virtual void Write() = 0;
    // Stored text of a report line: through the report-text step, then to its width.
    static std::string Stored(const std::string& text, int width);

    State& s_;

  private:
    void Form_QueryUnload(int& Cancel, int UnloadMode) override;
    void Form_Unload(int& Cancel) override;
    void Form_KeyDown(int& KeyCode, int Shift) override;
    void Text1_KeyPress(int Index, int& KeyAscii);
    void Command1_Click();
    void Command2_Click();

    int fontCode_;
};

}  // namespace vezo
