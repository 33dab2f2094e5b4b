// The truck-list and inventory tests of a product record.
#include "shared/records/ProductKinds.h"

#include "shared/records/RecordFields.h"
#include "shared/schema/Tables.h"
#include "shared/text/TextHelpers.h"

namespace shared {

namespace pr = schema::product;

bool OnTruckLists(std::string_view prodRec) {
    return FieldAt(prodRec, pr::PRODFLAGS) != "0" && FieldAt(prodRec, pr::DISCONTIN) != "1";
}

bool IsInventoryProduct(std::string_view prodRec) {
    return (ToInt(FieldAt(prodRec, pr::PRODFLAGS)) & 1) != 0 &&
           FieldAt(prodRec, pr::DISCONTIN) != "1";
}

}  // namespace shared
