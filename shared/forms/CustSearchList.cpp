// The customer search list's line layout.
#include "shared/forms/CustSearchList.h"

#include <algorithm>

#include "platform/xbase/Calls.h"
#include "shared/records/Core.h"
#include "shared/records/RecordFields.h"
#include "shared/schema/Tables.h"
#include "shared/text/TextHelpers.h"

namespace shared {

std::string CustSearchLine(std::string_view rec) {
    namespace cust = schema::customer;
    std::string line = PadRight(FieldAt(rec, cust::CODE), 4);
    line += FieldAt(rec, cust::SUSPENDED) == "1" ? "*" : " ";
    line += PadRight(FieldAt(rec, cust::NAME), 25);
    line += " " + PadRight(FieldAt(rec, cust::PRICESCHED), 1);
    line += " " + PadRight(FieldAt(rec, cust::ROUNDNO(1)), 2);
    line += " " + PadRight(FieldAt(rec, cust::DROPPOS(1)), 4);
    return PadRight(line, 40);
}

void LoadCustSearch(Core& core, std::vector<std::string>& list, int& count, int openFlag,
                    OpenChecks checks) {
    if (openFlag) OpenTable(core, "customer", 1, "CODE", 1, checks);
    xb::Table* t = core.DbHandle[1];
    list.clear();
    if (t) {
        list.reserve(static_cast<std::size_t>(std::max(0L, xb::d4recCountDo(t))));
        core.RetCode = static_cast<std::int16_t>(xb::d4top(t));
        while (core.RetCode == 0) {
            list.push_back(CustSearchLine(ReadRecord(core, 1)));
            core.RetCode = static_cast<std::int16_t>(xb::d4skip(t, 1));
        }
    }
    count = static_cast<int>(list.size());
    if (openFlag) {
        if (t) xb::d4close(t);
        core.DbHandle[1] = nullptr;
        core.IndexHandle[1] = nullptr;
        core.TagHandle[1] = nullptr;
    }
}

}  // namespace shared
