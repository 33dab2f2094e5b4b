// ImportCO (caption "Import Customer Email Orders to Preliminary Sales"): the bank's file of
// rejected payments, chosen among the "*.csv" files of a folder, charged back line by line as
// customer adjustments ("I" or "B") with the balance, the ledger (2140, 4000, 6510, 3120) and
// the daily summary, all under the update lock; a line already on file for the customer, date,
// reason and total, or one that names no customer or holds no real date or amount, is listed as
// not processed. Opens customer 1, adjust 4, genled 7 and summary 8; keeps its drive and folder
// in config2 record 6.
#pragma once

#include <string>

#include "platform/forms/Controls.h"
#include "platform/forms/Form.h"

namespace pellmar {

class State;
struct RejectionLine;

class ImportCO : public forms::Form {
  public:
    explicit ImportCO(State& s);

    forms::DriveListBox Drive1{this, "Drive1"};
    forms::DirListBox Dir1{this, "Dir1"};
    forms::ListBox List1{this, "List1"};  // "Available Files"
    forms::ListBox List2{this, "List2"};  // "Adjustments processed"
    forms::ListBox List3{this, "List3"};  // "Adjustments  not processed"
    // 0-8 fixed captions, 9 the chosen file.
    forms::ControlArray<forms::Label> Label1{this, "Label1", 10};
    forms::CommandButton Command1{this, "Command1"};  // "&Do It"
    forms::CommandButton Command2{this, "Command2"};  // "E&xit"

  private:
    void Form_Load() override;
    void Form_KeyDown(int& KeyCode, int Shift) override;
    void Form_Unload(int& Cancel) override;
    void Drive1_Change();
    void Dir1_Change();
    void List1_Click();
    void Command1_Click();
    void Command2_Click();

    // Whether an adjustment of the line's customer, date, reason and total is on file.
    bool OnFile(const RejectionLine& r);
    // The adjustment of one line and its postings.
    void Apply(const RejectionLine& r);

    State& s_;
    bool loading_ = false;
};

}  // namespace pellmar
