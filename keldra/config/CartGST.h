// CartGST: the GST percentage charged on contract cartage, by date, in "cartgst.dat".
#pragma once

#include "keldra/config/RateForm.h"

namespace keldra {

class CartGST : public RateForm {
public:
    explicit CartGST(State& st);
    forms::CommandButton Command3{this, "Command3"};

private:
    void Command3_Click() { Unload(); }
};

}  // namespace keldra
