// Steps the main program's entry screens share: a box selecting its text on the focus, F1 and F4
// picking a customer or product through its search and putting the code in the code box, the
// customer name box with its match list, the closing of a screen that holds the entry flag, and the
// freed record a save writes over. The searches and the boxes' leaving steps read their own tables;
// the closing closes them all. The focus goes first to the code or the name box, as configured;
// a round suffix box takes capital letters only.
#pragma once

#include <cstdint>
#include <functional>
#include <string_view>

namespace forms {
class Control;
class ListBox;
class TextBox;
}  // namespace forms

namespace shared {
class Core;
}  // namespace shared

namespace vezo {

class State;

// F1: opens "CustSrch"; when a customer came back, its code goes in box, leave runs as leaving
// the box would and the focus moves to next.
void PickCustomer(State& s, forms::TextBox& box, forms::Control& next,
                  const std::function<void()>& leave);
// F4: the same with "ProdSrch" and the product picked.
void PickProduct(State& s, forms::TextBox& box, forms::Control& next,
                 const std::function<void()>& leave);

// Selects the whole text of a box, as the boxes do when they get the focus.
void SelectAll(forms::TextBox& t);

// A key that runs a button (F2) leaves the box with the focus unleft: when box has the focus
// and holds more than blanks, leave makes it what leaving would. An empty box stays empty, so
// that the button's own check of it speaks (a date box is not given today's date).
void LeaveFocused(const forms::TextBox& box, const std::function<void()>& leave);

// Moves the focus to the customer code box when the configuration searches by code first
// (CodeSearchFirst "1"), else to the customer name box.
void FocusCodeOrName(const State& s, forms::Control& code, forms::Control& name);

// A key typed in a round suffix box: a small letter becomes its capital; capitals, the blank and
// backspace pass; any other key is taken (KeyAscii 0).
void RoundSuffixKey(int& KeyAscii);

// Typing in the name box lists the customers whose name begins with it (SearchCustName for the
// form numbered target); a single match, which fills the code box, moves the focus to next.
void WireNameSearch(State& s, forms::TextBox& name, forms::ListBox& matches, int target,
                    forms::Control& next);

// The name box and its match list: going from one to the other keeps the list; leaving both
// puts the list away and runs leave (the code box's leaving step).
void WireNameMatches(forms::TextBox& name, forms::ListBox& matches, std::function<void()> leave);

// Whether the code box holds a code (padded as leaving would pad it) of another customer than
// the one loaded in CustRec.
bool OtherCustomerTyped(const State& s, std::string_view codeText);

// The record a save writes over: the first one under key (the zero key a deletion leaves) in the
// selected tag of slot, or 0 when there is none and the write appends.
std::int32_t FreedRecNo(shared::Core& c, std::string_view key, int slot);

// Unloading an entry screen: clears FormActive and closes every table.
void CloseEntryForm(State& s);

}  // namespace vezo
