// The demo's PC-to-mainframe files: the contract hospital's contract number for National Foods'
// file, and the date each kind of file was last prepared to.
#pragma once

#include "tools/newdata/Demo.h"

namespace newdata {

// The hospital's ContractNo on its creditor record and a dateprep record per kind; after the
// creditor records.
void demoMainframeRecords(TableRecords& out);

}  // namespace newdata
