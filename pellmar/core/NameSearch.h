// The incremental customer name search behind the two customer-name boxes of the e-mailed
// invoices form (PDFinvoice) and the name box of the order-number report (OrderNum): lists the customers whose name begins with what is typed and fills
// the name and code of a single match. Reads customer (slot 1, code tag in tag slot 1, NAME in
// tag slot 2).
#pragma once

#include <string>
#include <string_view>

namespace forms {
class ListBox;
}

namespace pellmar {

class State;

// The boxes of the form the search fills: its text box array Text1.
class NameSearchTarget {
  public:
    virtual ~NameSearchTarget() = default;
    virtual void SetText1(int index, const std::string& text) = 0;
    virtual void FocusText1(int index) = 0;
};

// Unlike the main program's: the only targets are PDFinvoice's two customer fields and
// OrderNum's (1: name in Text1(1), code in Text1(0), focus to Text1(2); 3: name in Text1(3), code in Text1(2), focus to
// Text1(5)), and no pick is left pending (the list, when shown, is the form's). The list is the
// shared shared::FillNameList; nothing is done while SearchState is 3, and SearchState is 3
// while a single match is filled in and 0 after.
void SearchCustName(State& s, std::string_view typed, forms::ListBox& list, int target,
                    NameSearchTarget& form);

}  // namespace pellmar
