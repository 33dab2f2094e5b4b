// The supplier order's report 98 (in progress).
#include "vezo/suppliers/sOrder.h"

namespace vezo {

void sOrder::Command5_Click() {}
void sOrder::Command6_Click() {}

}  // namespace vezo
