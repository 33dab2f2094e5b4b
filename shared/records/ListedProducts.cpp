// The products of a list of sale lines looked up again under the update lock.
#include "shared/records/ListedProducts.h"

#include "platform/forms/Controls.h"
#include "shared/records/Tables.h"
#include "shared/text/TextHelpers.h"

namespace shared {

std::string ListedProductMissing(Core& core, int slot, const forms::ListBox& list,
                                 std::size_t qtyAt) {
    for (int i = 0; i < list.ListCount(); ++i) {
        const std::string line = list.List(i);
        if (qtyAt != std::string::npos && ToInt(line.substr(qtyAt, 3)) == 0) continue;
        const std::string code = line.substr(0, 4);
        const std::int16_t rc = SeekRecord(core, code, slot);
        if (rc == 0) continue;
        if (ReadFailed(rc)) return CannotReadMessage(core, "Product " + code);
        return "Product does not exist!";
    }
    return "";
}

}  // namespace shared
