// The lines of the customer search list that every program's customer search shows: code,
// suspension mark, name, price schedule, and the first day's round and drop position; and the
// loading of the whole list from the customer table (slot 1).
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "shared/records/Tables.h"

namespace forms {
class ListBox;
}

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

// The list of the incremental customer name search. Nothing is done (false) when text, trimmed,
// is empty or shorter than matchLetters. Else listBox is cleared and gets one line per customer
// whose name begins with the text: the name (25), two blanks and the code (4), read in name order
// on slot 1 through tag slot 2 (NAME); tag slot 1 is selected again after. Two or more lines make
// the list min(n, 20) x 245 + 200 twips high and show it; count is the number of lines and only
// the last one (the match itself when there is one).
bool FillNameList(Core& core, std::string_view text, int matchLetters, forms::ListBox& listBox,
                  int& count, std::string& only);

}  // namespace shared
