// The customer search list shown by the customer search window (F1), the incremental name search
// behind the customer-name boxes of the entry and report forms, and the one-line summary of the
// current customer. Reads the customer table (slot 1).
#pragma once

#include <string>
#include <string_view>

namespace forms {
class ListBox;
}

namespace vezo {

class State;

// Rebuilds CustSrchList: one 40-character line per customer (code, "*" when suspended, name,
// price level, round and drop position of day 1) in the order of slot 1's selected tag. With
// openFlag set it opens customer on slot 1 with tag CODE itself and closes it at the end
// (shared::LoadCustSearch over the program's list).
void LoadCustSearch(State& s, int openFlag);

// Lists in listBox the customers whose name begins with text (once at least MatchLetters
// letters are typed); a single match fills the code (and for report ranges the name) box of the
// form that target names. customer is open on slot 1, code tag in tag slot 1, NAME in tag slot 2.
void SearchCustName(State& s, std::string_view text, forms::ListBox& listBox, int target);

// "R:" round " (" drop ") Bal " balance " Adr " first and second delivery address, of CustRec.
std::string CustInfoLine(const State& s);

}  // namespace vezo
