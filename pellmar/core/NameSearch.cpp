// The customer name search of the e-mailed invoices form.
#include "pellmar/core/NameSearch.h"

#include "pellmar/core/State.h"
#include "shared/forms/CustSearchList.h"
#include "shared/text/TextHelpers.h"

namespace pellmar {

void SearchCustName(State& s, std::string_view typed, forms::ListBox& list, int target,
                    NameSearchTarget& form) {
    if (s.SearchState == 3) return;
    int count = 0;
    std::string only;
    if (!shared::FillNameList(s.core, typed, shared::ToInt(s.cfg.Config1.MatchLetters()), list,
                              count, only))
        return;
    if (count != 1) return;
    // Text1 boxes of the name, the code and the one that gets the focus.
    int nameBox = 0, codeBox = 0, focusBox = 0;
    if (target == 1) {
        nameBox = 1, codeBox = 0, focusBox = 2;
    } else if (target == 3) {
        nameBox = 3, codeBox = 2, focusBox = 5;
    } else {
        return;
    }
    s.SearchState = 3;
    form.SetText1(nameBox, only.substr(0, 25));
    form.SetText1(codeBox, only.substr(27, 4));
    form.FocusText1(focusBox);
    s.SearchState = 0;
}

}  // namespace pellmar
