// The records a bulk-adjust list (drop sequence, pick order) was filled from, and its update:
// each listed record's one field the user set, written over what is stored now, so that what
// another PC saved into those records meanwhile is kept.
#pragma once

#include <map>
#include <string>
#include <utility>
#include <vector>

namespace shared {
class Core;
}

namespace pellmar {

// The records as the list was filled from them, by code (the table's key).
using ListedRecords = std::map<std::string, std::string>;

enum class ListedWrite {
    Done,     // every record written (or left as stored when it already held the user's value)
    Changed,  // a field the user set was changed on another PC meanwhile: nothing written
    Failed,   // the engine refused a write
};

// Under the update lock, the code tag of slot selected: for each (code, mine) of lines, mine
// being the listed record of code with the user's field put into it, the record of code still on
// file is merged field by field (the user's fields over what is stored now). A code no longer on
// file or never listed is passed over. Nothing is written when any merge clashes.
ListedWrite WriteListed(shared::Core& c, int slot, const ListedRecords& listed,
                        const std::vector<std::pair<std::string, std::string>>& lines);

}  // namespace pellmar
