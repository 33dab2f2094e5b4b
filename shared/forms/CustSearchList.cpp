// The customer search list's line layout.
#include "shared/forms/CustSearchList.h"

#include <algorithm>

#include "platform/forms/Controls.h"
#include "platform/xbase/Calls.h"
#include "shared/records/Core.h"
#include "shared/records/RecordFields.h"
#include "shared/schema/Tables.h"
#include "shared/text/TextHelpers.h"

namespace shared {

// Builds list lines from customer records, for the whole table or for the names that begin with a
// typed text. Both walks read slot 1 of Core and put the status of their last step in RetCode; the
// name search expects the table to be open there already, with its tag slots filled. The search
// line's columns add up to exactly 40: 4 + 1 + 25 + 2 + 3 + 5.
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
        // The emptied handles mark the slot as free; CustSrch::OpenCustomers looks for such null
        // entries.
        core.DbHandle[1] = nullptr;
        core.IndexHandle[1] = nullptr;
        core.TagHandle[1] = nullptr;
    }
}

bool FillNameList(Core& core, std::string_view text, int matchLetters, forms::ListBox& listBox,
                  int& count, std::string& only) {
    namespace cust = schema::customer;
    count = 0;
    only.clear();
    const std::string t = Trim(text);
    const auto n = static_cast<int>(t.size());
    // Too short a text leaves the lines already in listBox alone, though count and only are reset
    // by now.
    if (n == 0 || n < matchLetters) return false;
    listBox.Clear();

    xb::Table* db = core.DbHandle[1];
    if (!db) return true;
    xb::d4tagSelect(db, core.TagHandle[2]);
    int rc = SeekRecord(core, t, 1);
    // Status 2 means the seek stopped on the next higher key, so the comparison below decides
    // whether that record still begins with the text.
    while (rc == 0 || rc == 2) {
        const std::string rec = ReadRecord(core, 1);
        if (FieldAt(rec, cust::NAME.col, n) != t) break;
        only = PadRight(FieldAt(rec, cust::NAME), 25) + "  " + FieldAt(rec, cust::CODE);
        listBox.AddItem(only);
        ++count;
        rc = xb::d4skip(db, 1);
    }
    core.RetCode = static_cast<std::int16_t>(rc);
    // Reached after a break as well as at the end of the table, so the code order is back either
    // way.
    xb::d4tagSelect(db, core.TagHandle[1]);
    if (count > 1) {
        // Two lines give 690 twips; from 20 lines on the height stays at 5100.
        listBox.setHeight(std::min(count, 20) * 245 + 200);
        listBox.setVisible(true);
    }
    return true;
}

}  // namespace shared
