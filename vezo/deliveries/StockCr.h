// StockCr ("Stock Control .. Enter Credits"), opened by Stockman's "&Enter Credits": the credits
// of every listed product for the count date (PeriodFrom), typed line by line and saved into
// StockCredits of stockman; a credit saved on another PC after the listing is kept unless this
// user changed it too. Uses product (1) and stockman (2) as Stockman opened them.
#pragma once

#include <string>
#include <vector>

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
    // What a line showed, as stored when it was listed (compared by Save under the update lock).
    struct ListedCredit {
        std::string credits;  // StockCredits of the record, blank when there is none
        long shown = 0;       // the credit the line showed
    };

    void Form_Load() override;
    // The lines of every product for the count date, line 0 shown.
    void ListCredits();
    void Form_KeyDown(int& KeyCode, int Shift) override;
    void ShowLine();
    void Text1_KeyPress(int& KeyAscii);
    void Command1_Click();

    State& s_;
    bool loading_ = false;
    std::vector<ListedCredit> listed_;  // one for each line
};

}  // namespace vezo
