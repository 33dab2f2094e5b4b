// The demo's drop positions and pick orders for the auxiliary program's bulk adjusts.
#include "tools/newdata/DemoPellmarLists.h"

#include <string>

#include "shared/records/RecordFields.h"
#include "shared/schema/Tables.h"
#include "shared/text/TextHelpers.h"

namespace newdata {

void demoPellmarLists(TableRecords& out) {
    namespace cu = shared::schema::customer;
    constexpr int kTuesday = 2;
    for (std::string& r : out["customer"]) {
        const std::string code = shared::FieldAt(r, cu::CODE);
        if (code == "0003") shared::PutField(r, cu::DROPPOS(kTuesday), shared::PadLeft("45", 4));
        if (code == "0005") shared::PutField(r, cu::ROUND(kTuesday), " 1  35");
    }
    // Pick orders in steps of ten by code; the wholemeal loaf shares the white loaf's.
    namespace pr = shared::schema::product;
    for (std::string& r : out["product"]) {
        const std::string code = shared::FieldAt(r, pr::CODE);
        const int n = shared::ToInt(code) == 14 ? 13 : shared::ToInt(code);
        shared::PutField(r, pr::PICKORDER, shared::IntZeroPad(std::to_string(10 * n), 4));
    }
}

}  // namespace newdata
