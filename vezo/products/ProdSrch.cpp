// The main program's product search over the shared one.
#include "vezo/products/ProdSrch.h"

#include "vezo/core/State.h"

namespace vezo {

ProdSrch::ProdSrch(State& s) : shared::ProdSrch(s.core, s.PickedProd) {}

}  // namespace vezo
