// The demo's Parmalat auxiliary data: products 0002 and 0005 from supplier "9009".
#pragma once

#include "tools/newdata/Demo.h"

namespace newdata {

void demoParmAuxRecords(TableRecords& out);

}  // namespace newdata
