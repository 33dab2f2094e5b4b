// LevyVal: the dairy levy in cents per litre, by date, in "levyval.dat". The program keeps that
// file open as number 7 for its levy lookups; a save reopens it on the new contents.
#pragma once

#include "keldra/config/RateForm.h"

namespace keldra {

class LevyVal : public RateForm {
public:
    explicit LevyVal(State& st);
    forms::CommandButton Command2{this, "Command2"};

private:
    void Command2_Click() { Unload(); }
};

}  // namespace keldra
