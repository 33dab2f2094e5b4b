// StockCr ("Stock Control .. Enter Credits"), opened by Stockman's "&Enter Credits": the credits
// of every listed product for the count date (PeriodFrom), typed line by line and saved into
// StockCredits of stockman. Uses product (1) and stockman (2) as Stockman opened them.
#pragma once

#include <string>

#include "platform/forms/Controls.h"
#include "platform/forms/Form.h"

namespace vezo {

class State;

class StockCr : public forms::Form {
  public:
    explicit StockCr(State& s);

    forms::ControlArray<forms::Label> Label1{this, "Label1", 2};
    forms::ListBox List1{this, "List1"};
    forms::TextBox Text1{this, "Text1"};              // credit quantity
    forms::CommandButton Command1{this, "Command1"};  // "Sa&ve"
    forms::CommandButton Command2{this, "Command2"};  // "E&xit"

  private:
    void Form_Load() override;
    void Form_KeyDown(int& KeyCode, int Shift) override;
    void ShowLine();
    void Text1_KeyPress(int& KeyAscii);
    void Command1_Click();

    State& s_;
    bool loading_ = false;
};

}  // namespace vezo
