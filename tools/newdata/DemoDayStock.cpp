// The demo's day stock records (" " + round + week + day + product + quantity + " "): round 1's
// Monday of week 1, round 2's Tuesday for the collation into round 99 (with round 1's milk), and
// round 99's Monday, its 2-litre milk kept there when the collation leaves that product out.
#include "tools/newdata/DemoDayStock.h"

#include <string>

#include "shared/text/TextHelpers.h"

namespace newdata {

void demoDayStock(TableRecords& out) {
    const auto add = [&out](const std::string& rdwkday, const std::string& prod, const char* qty) {
        out["daystock"].push_back(" " + rdwkday + prod + shared::PadLeft(qty, 6) + " ");
    };
    add(" 111", "0001", "48");
    add(" 111", "0002", "24");
    add("9911", "0001", "120");
    add(" 212", "0001", "30");
    add(" 212", "0002", "18");
    add(" 112", "0001", "12");
    add("9911", "0002", "60");
}

}  // namespace newdata
