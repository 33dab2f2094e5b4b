// The demo's PC-to-mainframe records.
#include "tools/newdata/DemoMainframe.h"

#include "shared/records/RecordFields.h"
#include "shared/schema/Tables.h"

namespace newdata {

void demoMainframeRecords(TableRecords& out) {
    namespace cr = shared::schema::creditor;
    shared::PutField(recordOf(out["creditor"], cr::kWidth, "0011"), cr::CONTRACTNO, "4711");
    // REVID to Thursday 5 September, National Foods' contract file to Wednesday 11 September,
    // the normal customers' file to Friday 6 September.
    for (const char* rec : {"  020240905 ", "  120240911 ", "  220240906 "})
        out["dateprep"].push_back(rec);
}

}  // namespace newdata
