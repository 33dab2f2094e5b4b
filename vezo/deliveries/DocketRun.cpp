// The delivery docket run behind "&Produce Report" and F2: it comes with the docket run; until
// then the button does nothing.
#include "vezo/deliveries/DelivDkt.h"

namespace vezo {

void DelivDkt::Command1_Click() {}

}  // namespace vezo
