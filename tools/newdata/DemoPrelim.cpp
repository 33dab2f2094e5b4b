// The demo's data for the preliminary sales form.
#include "tools/newdata/DemoPrelim.h"

#include "shared/records/RecordFields.h"
#include "shared/schema/Tables.h"

namespace newdata {

void demoPrelimRecords(TableRecords& out) {
    namespace cd = shared::schema::custdet;
    shared::PutField(recordOf(out["custdet"], cd::kWidth, "0012"), cd::EMAIL1,
                     "stall@example.com _# email x@example.com");
}

}  // namespace newdata
