// The demo's locations and the reference IDs placing two customers in them.
#include "tools/newdata/DemoAccounts.h"

#include "shared/records/RecordFields.h"
#include "shared/schema/Tables.h"

namespace newdata {

std::vector<std::string> demoLocations() {
    return {"NORTH SIDE", "SOUTH SIDE"};
}

void addDemoAccounts(TableRecords& out) {
    namespace cr = shared::schema::creditor;
    for (std::string& r : out["creditor"]) {
        const std::string code = shared::FieldAt(r, cr::CODE);
        // The third character is the location: 1 north, 2 south.
        if (code == "0001") shared::PutField(r, cr::REFID.col, cr::REFID.len, "AB1");
        if (code == "0007") shared::PutField(r, cr::REFID.col, cr::REFID.len, "CD2");
    }
}

}  // namespace newdata
