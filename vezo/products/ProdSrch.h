// ProdSrch: the main program's product search, the shared one (shared/forms/ProdSrch.h) handing
// the picked code back in PickedProd.
#pragma once

#include "shared/forms/ProdSrch.h"

namespace vezo {

class State;

class ProdSrch : public shared::ProdSrch {
  public:
    explicit ProdSrch(State& s);
};

}  // namespace vezo
