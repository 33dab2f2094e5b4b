// The supplier form "Supplier Details": shows one supplier at a time in code order, browses and
// lists the suppliers, saves and deletes them. Reads and writes supplier (slot 1) and SuppMore
// (slot 2); the delete reads purchase, purcred, spayment and sadjust (slot 10).
#pragma once

#include <string>

#include "platform/forms/Controls.h"
#include "platform/forms/Form.h"

namespace vezo {

class State;

class Supplier : public forms::Form {
  public:
    explicit Supplier(State& s);

    // Code, name, address 1 and 2, telephone, fax, contact, A.B.N., mobile, e-mail.
    forms::ControlArray<forms::TextBox> txtFld{this, "txtFld", 10};
    forms::ComboBox Combo1{this, "Combo1"};  // "Terms"
    // The captions of the boxes (0-9 as txtFld, 10 "Terms").
    forms::ControlArray<forms::Label> Label1{this, "Label1", 11};
    forms::Label Label2{this, "Label2"};  // " Existing Suppliers"
    forms::Label Label3{this, "Label3"};  // "Code Name"
    forms::ListBox List1{this, "List1"};
    forms::Label Label9{this, "Label9"};              // the balance
    forms::CommandButton Command1{this, "Command1"};  // "&First"
    forms::CommandButton Command2{this, "Command2"};  // "&Last"
    forms::CommandButton Command3{this, "Command3"};  // "&Next"
    forms::CommandButton Command4{this, "Command4"};  // "&Prev"
    forms::CommandButton Command5{this, "Command5"};  // "&New"
    forms::CommandButton Command6{this, "Command6"};  // "&Save"
    forms::CommandButton Command7{this, "Command7"};  // "&Delete"
    forms::CommandButton Command8{this, "Command8"};  // "E&xit"

    // Shows the record slot 1 stands on, or an empty supplier when RetCode is 3. With kept and
    // keptMore (a refused save's merges: what is stored with the user's changes that clashed
    // with nothing) the boxes show those while the stamps hold what is stored.
    void DisplaySupplier(const std::string& kept = "", const std::string& keptMore = "");

  private:
    void Form_Load() override;
    void Form_Activate() override;
    void Form_Unload(int& Cancel) override;
    void Form_KeyDown(int& KeyCode, int Shift) override;

    void txtFld_KeyPress(int Index, int& KeyAscii);
    void txtFld_LostFocus(int Index);
    void List1_Click();
    void Browse(int Index);  // 0 first, 1 last, 2 next, 3 previous
    void Command5_Click();
    void Command6_Click();
    void Command7_Click();

    // Whether the supplier of code is on file; slot 1 then stands on it.
    bool SeekCode(const std::string& code);
    // The supplier record the save writes: the boxes under code, with balance (SupplierSave.cpp).
    std::string FormRecord(const std::string& code, const std::string& balance) const;
    // The first table of purchase, purcred, spayment and sadjust holding a record of code.
    bool HasTransactions(const std::string& code);
    void FillList();

    State& s_;
    bool noMore_ = false;  // SuppMore.dbf was missing: the form closes at once
    // The supplier and SuppMore records as last shown (blank for a new supplier), for the save
    // to compare under the lock with what is stored then.
    std::string shownRec_, shownMore_;
};

}  // namespace vezo
