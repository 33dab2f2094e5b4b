// The customer search list and the name search.
#include "vezo/core/CustSearch.h"

#include <algorithm>

#include "platform/forms/Controls.h"
#include "platform/forms/Form.h"
#include "platform/forms/Runtime.h"
#include "platform/xbase/Calls.h"
#include "shared/forms/CustSearchList.h"
#include "shared/records/RecordFields.h"
#include "shared/records/Tables.h"
#include "shared/schema/Tables.h"
#include "shared/text/TextHelpers.h"
#include "vezo/core/Slots.h"
#include "vezo/core/State.h"

namespace vezo {
namespace {

// What a single match fills: the form, its name box ("" for none), its code box, the control
// that gets the focus afterwards ("" for none: the calling box moves on) and SearchState then.
struct SearchTarget {
    int target;
    const char* form;
    const char* nameBox;
    const char* codeBox;
    const char* focus;
    int stateAfter;
};

constexpr SearchTarget kTargets[] = {
    {1, "CustTran", "Text3", "Text4", "Text1(0)", 0},
    {2, "PayRept", "Text5", "Text4", "Text2", 0},
    {3, "CredList", "Text3", "Text5", "Text1(0)", 0},
    {4, "Invoice", "Text1", "Text5", "Text3", 0},
    {5, "Invoice", "Text3", "Text6", "FromRound", 0},
    {6, "DelivDkt", "Text2", "Text5", "Text3", 0},
    {7, "DelivDkt", "Text3", "Text6", "Text4", 0},
    {8, "Payments", "", "Text1", "", 2},
    {9, "Sales", "", "Scust", "", 2},
    {10, "Wedit", "", "Text2", "", 2},
    {11, "Credits", "", "Text3", "", 2},
    {12, "Adjust", "", "Text2", "", 2},
    {13, "Discount", "", "Text3", "", 2},
    {14, "Corder", "", "Text2", "", 2},
    {15, "EdCprod", "", "Text1", "", 2},
    {16, "BusAct", "", "Text1(0)", "", 2},
    {17, "Csales", "", "Text1(5)", "", 2},
    {18, "SaleAnal", "", "Text1(3)", "", 2},
    {19, "AuditHis", "", "Text1(3)", "", 2},
};

// A control of a form by its name as the programs write it, "Text1(3)" for an array element.
forms::Control* ControlByName(forms::Form& f, std::string_view name) {
    const auto open = name.find('(');
    if (open == std::string_view::npos) return f.control(name);
    const int index = std::stoi(std::string(name.substr(open + 1)));
    return f.control(name.substr(0, open), index);
}

void SetBoxText(forms::Form& f, std::string_view box, const std::string& text) {
    if (auto* t = dynamic_cast<forms::TextBox*>(ControlByName(f, box))) t->setText(text);
}

}  // namespace

void LoadCustSearch(State& s, int openFlag) {
    shared::LoadCustSearch(s.core, s.CustSrchList, s.CustSrchCount, openFlag);
}

void SearchCustName(State& s, std::string_view text, forms::ListBox& listBox, int target) {
    if (s.SearchState == 3) return;
    auto& c = s.core;
    int count = 0;
    std::string only;
    if (!shared::FillNameList(c, text, shared::ToInt(s.cfg.Config1.MatchLetters()), listBox, count,
                              only))
        return;
    if (count != 1) return;
    const std::string name = only.substr(0, 25);
    const std::string code = only.substr(27, 4);
    const auto* tg = std::find_if(std::begin(kTargets), std::end(kTargets),
                                  [&](const SearchTarget& x) { return x.target == target; });
    if (tg == std::end(kTargets)) return;  // no form of that number: nothing to fill
    forms::Form* f = c.Rt.form(tg->form);
    if (!f) return;
    s.SearchState = 3;
    if (*tg->nameBox) SetBoxText(*f, tg->nameBox, name);
    SetBoxText(*f, tg->codeBox, code);
    s.SearchState = tg->stateAfter;
    if (*tg->focus)
        if (auto* ctl = ControlByName(*f, tg->focus)) ctl->SetFocus();
}

std::string CustInfoLine(const State& s) {
    using shared::FieldAt;
    namespace cust = shared::schema::customer;
    const std::string& r = s.CustRec;
    return "R:" + FieldAt(r, cust::ROUNDNO(1)) + " (" + FieldAt(r, cust::DROPPOS(1)) + ") Bal " +
           FieldAt(r, cust::BALANCE) + " Adr " + FieldAt(r, cust::DELIVADDR(1)) + " " +
           FieldAt(r, cust::DELIVADDR(2));
}

}  // namespace vezo
