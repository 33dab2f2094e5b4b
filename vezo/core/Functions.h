// The functions the two menus open: for each menu button its caption, the function code (main
// menu) or report number (reports menu) it stores, the form it shows and who may use it. The
// menus dispatch through this one table; the forms themselves register in State::Forms as
// their modules are built, and a button whose form is not registered does nothing.
#pragma once

#include <span>
#include <string_view>

namespace vezo {

class State;

enum class MenuKind { Main, Reports };

// Who may use a function (level 1 has the most rights).
enum class Access {
    All,
    Levels12,    // levels 1 and 2
    Levels123,   // levels 1 to 3
    PriceLevel,  // level 1 only when CsdOptions is "1", otherwise levels 1 and 2
    ReportMenu,  // the reports menu: up to the configured highest report access level
};

struct MenuFunction {
    MenuKind menu;
    std::string_view button;  // control array name, or the single button's name
    int index;                // element of the array, -1 for a single button
    std::string_view caption;
    int code;  // FuncCode (main menu) or ReportNo (reports menu)
    std::string_view form;
    Access access;
};

std::span<const MenuFunction> MenuFunctions();
// The function of a button, or null.
const MenuFunction* FindFunction(MenuKind menu, std::string_view button, int index = -1);
// Whether the logged-in user may use it.
bool Allowed(const State& s, const MenuFunction& f);

}  // namespace vezo
