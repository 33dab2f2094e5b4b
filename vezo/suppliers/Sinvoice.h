// The supplier invoices form "Supplier Invoices  / Expenses" (main menu "&Invoices" of the
// suppliers and "&Expenses" of the ledger, the same form): an invoice of a supplier charged to
// a ledger account, with its GST and details, saved; the supplier's invoices of the open periods
// listed newest first, and a listed one deleted. Reads and writes supplier (slot 1, the balance)
// and genled (slot 7); writes Sinvoice (slot 9) and counter 5 of "number.dat".
#pragma once

#include "platform/forms/Controls.h"
#include "platform/forms/Form.h"
#include "shared/records/LoadStamp.h"

namespace vezo {

class State;

class Sinvoice : public forms::Form {
  public:
    explicit Sinvoice(State& s);

    forms::ComboBox Combo1{this, "Combo1"};  // supplier
    // 0 date, 1 total, 2 details, 3 GST.
    forms::ControlArray<forms::TextBox> Text1{this, "Text1", 4};
    forms::ComboBox Combo2{this, "Combo2"};           // ledger account
    forms::CommandButton Command4{this, "Command4"};  // "Calculate GST 1/11th of Total"
    // 0 "Supplier", 1 "Date", 2 "To Ledger", 3 "TOTAL", 4 "Including  GST  of", 5 "Details",
    // 6 the list's caption, 7 its column heading.
    forms::ControlArray<forms::Label> Label1{this, "Label1", 8};
    forms::ListBox List1{this, "List1"};
    forms::CommandButton Command1{this, "Command1"};  // "Sa&ve"
    forms::CommandButton Command2{this, "Command2"};  // "&Delete Highlighted Invoice"
    forms::CommandButton Command3{this, "Command3"};  // "E&xit"

  private:
    void Form_Load() override;
    void Form_Unload(int& Cancel) override;
    void Form_KeyDown(int& KeyCode, int Shift) override;
    void Text1_KeyPress(int Index, int& KeyAscii);
    void ExistSinvoice();
    void Command1_Click();
    void Command2_Click();
    void Command4_Click();

    // The supplier code of the selected supplier entry ("" when none is selected).
    std::string SupplierCode() const;

    State& s_;
    // The records the list shows, in its order.
    shared::LoadStamp listed_;
};

}  // namespace vezo
