// The delivery docket run behind "&Produce Report" and F2, and "Sa&ve Order# ": both come with
// the docket run; until then the buttons do nothing.
#include "vezo/deliveries/DelivDkt.h"

namespace vezo {

void DelivDkt::Command1_Click() {}

void DelivDkt::Command4_Click() {}

}  // namespace vezo
