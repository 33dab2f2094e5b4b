// The lines of the customer search list that every program's customer search shows: code,
// suspension mark, name, price schedule, and the first day's round and drop position; and the
// loading of the whole list from the customer table (slot 1).
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "shared/records/Tables.h"

namespace shared {

class Core;

// The 40-character search line of a customer record string.
std::string CustSearchLine(std::string_view rec);

// Rebuilds list (and count) from the customer table on slot 1, one line per customer in the order
// of its selected tag. With openFlag set the table is opened into slot 1 with tag CODE in tag
// slot 1 (with the given checks) and closed again at the end; a slot without a table gives an
// empty list. RetCode holds the status of the last step of the walk.
void LoadCustSearch(Core& core, std::vector<std::string>& list, int& count, int openFlag,
                    OpenChecks checks = OpenChecks::EndProgram);

}  // namespace shared
