// What the three configuration pages share: a flag shown as a check box, whole-text selection on
// entering a box, closing every open table when a page closes, the test for a table file of the
// data folder, the page keys, and the update lock's waits and failures shown on a page.
#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "shared/postings/UpdateLock.h"

namespace forms {
class Form;
class TextBox;
}  // namespace forms

namespace keldra {

class State;

// The check box value of a stored flag: ToInt of its character, 0 to 2 (grey); any other value
// shows unticked.
int FlagValue(std::string_view flag);
// The decimal text of a check box value ("0", "1", "2").
std::string FlagText(int value);

// Selects the whole text of a box (its GotFocus).
void SelectAll(forms::TextBox& box);

// Closes every table of the engine and empties the slots (a configuration page's unload).
void CloseAllTables(State& st);

// Whether the data folder holds the file (any letter case).
bool DataFileExists(const State& st, std::string_view name);

// The keys every page takes at form level: F1 the customer search, F2 the save, Esc closes the
// page. A key taken is set to 0.
void PageKeyDown(State& st, forms::Form& page, int& KeyCode, const std::function<void()>& save);

// Takes the update lock for a page's save; the wait is shown in the page's caption and a failure
// in a message. The guard is empty when the save must not go on.
shared::UpdateLock LockForSave(State& st, forms::Form& page);

}  // namespace keldra
