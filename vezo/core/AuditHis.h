// The audit history report "Audit History" (report 41): the user gives a range of days and,
// optionally, one user, one customer (or supplier) code and a largest number of entries; the
// form turns the matching lines of the daily audit files into a column report in the user's
// report file with its page index, and shows it in the column viewer or prints it. Reads
// customer (slot 1) and supplier (slot 2) for the names.
#pragma once

#include <string>

#include "platform/forms/Controls.h"
#include "platform/forms/Form.h"
#include "shared/reports/ReportState.h"

namespace vezo {

class State;

// The report's layout line and its second heading.
inline constexpr const char* kAuditLayout = " 8100  2 4  7 5 1330 4415 6010 7010 8010";
std::string AuditHeading2();
// The report line of one audit file line; name is the customer's or supplier's name (25).
std::string AuditReportLine(const std::string& auditLine, const std::string& name);

class AuditHis : public forms::Form {
  public:
    AuditHis(State& s, shared::ReportEnv& env);

    forms::ControlArray<forms::Label> Label1{this, "Label1", 6};
    // 0 user ID, 1 and 2 the first and last day, 3 customer code, 4 customer name, 5 entries.
    forms::ControlArray<forms::TextBox> Text1{this, "Text1", 6};
    forms::ListBox List1{this, "List1"};
    forms::Frame Frame1{this, "Frame1"};
    forms::OptionButton Option1{this, "Option1"};     // "Screen"
    forms::OptionButton Option2{this, "Option2"};     // "Printer"
    forms::CommandButton Command1{this, "Command1"};  // "&Produce Report"
    forms::CommandButton Command2{this, "Command2"};  // "&Display"
    forms::CommandButton Command3{this, "Command3"};  // "E&xit"

  private:
    void Form_Load() override;
    void Form_Unload(int& Cancel) override;
    void Form_KeyDown(int& KeyCode, int Shift) override;
    void Text1_GotFocus(int Index);
    void Text1_KeyPress(int Index, int& KeyAscii);
    void Text1_LostFocus(int Index);
    void Text1_Change(int Index);
    void Text1_KeyDown(int Index, int& KeyCode, int Shift);
    void List1_KeyPress(int& KeyAscii);
    void List1_LostFocus();
    void List1_ItemCheck(int Item);
    void Command1_Click();
    void Command2_Click();
    void Command3_Click();

    // The name of the code in box 3 into box 4.
    void ShowCustName();

    State& s_;
    shared::ReportEnv& env_;
};

}  // namespace vezo
