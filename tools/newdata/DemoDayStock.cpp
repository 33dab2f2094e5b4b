// The demo's day stock records (" " + round + week + day + product + quantity + " ").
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
}

}  // namespace newdata
