// The demo's leftover records (" " + date + product + quantity in 6 + 5 blanks).
#include "tools/newdata/DemoCoolRoom.h"

#include <utility>

#include "shared/text/DateHelpers.h"
#include "shared/text/TextHelpers.h"

namespace newdata {

void demoCoolRoom(TableRecords& out, const std::string& today) {
    const std::string yesterday = shared::AddDays(today, -1);
    // Quantities are right-aligned in 6 characters, so "40" gets four blanks before it; each
    // record comes to 1 + 8 + 4 + 6 + 5 = 24 characters.
    for (const auto& [prod, qty] :
         {std::pair{"0001", "40"}, std::pair{"0002", "24"}, std::pair{"0006", "12"}})
        out["leftover"].push_back(" " + yesterday + prod + shared::PadLeft(qty, 6) +
                                  std::string(5, ' '));
}

}  // namespace newdata
