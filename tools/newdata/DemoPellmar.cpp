// The auxiliary program's demo settings.
#include "tools/newdata/DemoPellmar.h"

namespace newdata {

void demoPellmarConfig(ConfigRecords& c) {
    c.r3.SetStopOverLimit("1");
    c.r1.SetUseInvoiceForms("0");
}

}  // namespace newdata
