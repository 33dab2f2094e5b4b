// CustList: "Customer List" (report 2) of the reports menu: the customers chosen by the
// selection tests in one of seven kinds (full or part details, run sheet, round list, trial
// balance, aged balances, e-mail list) into report 2's file, or the e-mail import file
// "Email.csv". Reads customer, creditor, corder, product, prdprice, invprod, cpayment, credit,
// adjust, payinv, weekend, custdet and the customers' note files; writes no table.
#pragma once

#include <array>
#include <string>

#include "platform/forms/Controls.h"
#include "platform/forms/Form.h"
#include "vezo/accounts/CustListKinds.h"
#include "vezo/accounts/CustListSelect.h"
#include "vezo/reports/ReportRun.h"

namespace vezo {

class State;

inline constexpr const char* kCustDetMissing =
    "This version of the program requires CUSTDET.DBF & CUSTDET.CDX!!";

class CustList : public forms::Form {
  public:
    explicit CustList(State& s);

    forms::Frame Frame1{this, "Frame1"};  // " Report type "
    // 0 Full Details .. 6 Email List: the kind is the index + 1.
    forms::ControlArray<forms::OptionButton> Option7{this, "Option7", 7};
    forms::Frame Frame2{this, "Frame2"};  // " Order "
    forms::ControlArray<forms::OptionButton> Option4{this, "Option4", 3};
    forms::Frame Frame3{this, "Frame3"};  // " Category"
    forms::ControlArray<forms::OptionButton> Option1{this, "Option1", 3};
    forms::Frame Frame4{this, "Frame4"};             // "Display"
    forms::OptionButton Option11{this, "Option11"};  // "Screen"
    forms::OptionButton Option12{this, "Option12"};  // "Printer"
    // 0 "Customer Type", 1 "Select Round(s)", 2 "Round Suffix", 3 "Day", 4 "Schedule",
    // 5 "Terms", 6 "Invoice Period", 7 "Contract Category", 8 "Location", 9 "Ref ID", 10 "From",
    // 11 "to", 12 "Aged Balance && Run Sheet Date (Show Holidays)", 13 "or", 14 "$", 15 "from",
    // 16 "$", 17 "from".
    forms::ControlArray<forms::Label> Label1{this, "Label1", 18};
    forms::ListBox List1{this, "List1"};     // customer types
    forms::ListBox List2{this, "List2"};     // "All Rounds", rounds 1-99
    forms::ComboBox Combo1{this, "Combo1"};  // day
    forms::ComboBox Combo2{this, "Combo2"};  // schedule
    // 0 terms, 1 invoice period, 2 contract category, 3 location.
    forms::ControlArray<forms::ComboBox> Combo3{this, "Combo3", 4};
    // 0, 2 "is more than"/"is less than"; 1, 3 the first ageing week.
    forms::ControlArray<forms::ComboBox> Combo4{this, "Combo4", 4};
    // 0 From, 1 to, 2 report date, 3 Ref ID, 4 round suffix.
    forms::ControlArray<forms::TextBox> Text3{this, "Text3", 5};
    forms::ControlArray<forms::TextBox> Text2{this, "Text2", 2};  // balance amounts
    forms::ControlArray<forms::CheckBox> Check1{this, "Check1", 16};
    forms::ControlArray<forms::CheckBox> Check2{this, "Check2", 8};
    forms::CheckBox Check8{this, "Check8"};  // "Postal Address"
    forms::Frame Frame5{this, "Frame5"};     // "Select customers by ..."
    forms::ControlArray<forms::OptionButton> Option2{this, "Option2", 4};
    forms::Frame Frame6{this, "Frame6"};  // "For Trial Balance"
    forms::Label ProcessMsg{this, "ProcessMsg"};
    forms::CommandButton Command1{this, "Command1"};  // "&Produce Report"
    forms::CommandButton Command2{this, "Command2"};  // "&Display"
    forms::CommandButton Command3{this, "Command3"};  // "E&xit"

    ReportRun Run;

    // The width of the reference ID: 2 with locations on.
    int RefIdWidth = 3;
    AgedBal Aged;
    int ListedCount = 0;

  private:
    void Form_Load() override;
    void Form_KeyDown(int& KeyCode, int Shift) override;
    void Form_QueryUnload(int& Cancel, int UnloadMode) override;
    void Form_Unload(int& Cancel) override;
    void Option7_Click(int Index);
    void Text3_KeyPress(int Index, int& KeyAscii);
    void Text3_LostFocus(int Index);
    void Command1_Click();

    // The working values of a production from the boxes.
    CustListChoice ReadChoice(int kind) const;
    KindHeader HeaderOf(int kind, const CustListChoice& c) const;
    // Tests 14 and 15 with their seeks: the credit-control record into Cred_ (found or 500
    // blanks), the chosen e-mail address into Email_.
    bool PassesLookups(const CustListChoice& c, const std::string& rec);
    // The lines of a listed customer; false when the kind leaves the customer out after all.
    bool WriteLines(int kind, const CustListChoice& c, const std::string& rec);
    void Print(const std::string& line);

    State& s_;
    std::string Cred_;
    bool CredFound_ = false;
    std::string Email_;
    bool Import_ = false;     // kind 7 into "Email.csv"
    std::string ReportDate_;  // the date box as yyyymmdd (8 blanks when empty)
    std::array<double, 10> ColTotal_{};
};

}  // namespace vezo
