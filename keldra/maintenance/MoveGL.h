// MoveGL ("Move G.L. Transactions"): every expense, supplier invoice and posting side entered
// against one ledger account is given another account. Only the transactions change; the
// accounts' month totals wait for the ledger rebuild. The move runs under the update lock.
// Tables: genled 1, expense 2, Sinvoice 3, posting 4 (tags CODE1 4 and CODE2 5).
#pragma once

#include "platform/forms/Form.h"

namespace keldra {

class State;

class MoveGL : public forms::Form {
public:
    explicit MoveGL(State& st);

    forms::ControlArray<forms::Label> Label1{this, "Label1", {0, 1, 2, 3, 4}};
    forms::ControlArray<forms::ComboBox> Combo1{this, "Combo1", 2};
    forms::CommandButton Command1{this, "Command1"};
    forms::CommandButton Command2{this, "Command2"};

private:
    void Form_Load() override;
    void Form_QueryUnload(int& Cancel, int UnloadMode) override;
    void Form_Unload(int& Cancel) override;
    void Command1_Click();

    State& st_;
};

}  // namespace keldra
