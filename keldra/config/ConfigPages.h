// What the three configuration pages share: a flag shown as a check box, whole-text selection on
// entering a box, closing every open table when a page closes, the test for a table file of the
// data folder, the page keys, the update lock's waits and failures shown on a page, and the test
// that a page's save would put back what another PC saved since the page showed the records.
#pragma once

#include <functional>
#include <map>
#include <string>
#include <string_view>

#include "shared/postings/UpdateLock.h"
#include "shared/records/Config.h"

namespace forms {
class Control;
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

// The three records as the file holds them now; a file never written (empty) gives blank ones
// for the page to set up. A file not of its three records is refused (os::Error).
shared::ConfigRecords ReadRecords(const shared::ConfigFile& file);

// Whether a page's save of out over the records stored now would undo a change made since the
// page showed loaded: a character now holds other than it did at load, and out would put another
// there. Changes of characters the page writes back unchanged pass.
bool WritesOverChange(const shared::ConfigRecords& loaded, const shared::ConfigRecords& now,
                      const shared::ConfigRecords& out);

// What the boxes of a page showed when it loaded, so that its save writes a field only where its
// box was changed since: a field the page cannot show as it is stored (letters in a box the save
// reads as a number, a flag other than 0 to 2, a supplier or printer the list lacks) is written
// back as loaded, and a save with nothing typed leaves the records byte for byte as they were.
class ShownAtLoad {
  public:
    // Keeps what every text box, check box, option button and list of the page shows now.
    void Keep(const forms::Form& page);
    // Whether c shows other than it did then; for a text box, as norm gives both texts (what
    // leaving the box makes of them), when given.
    using Norm = std::function<std::string(const std::string&)>;
    bool Changed(const forms::Control& c, const Norm& norm = {}) const;
    // Whether any control of the page shows other than it did then (the boxes of norms as
    // their norm gives them).
    bool AnyChanged(const forms::Form& page, const std::map<const forms::Control*, Norm>& norms = {}) const;

  private:
    std::map<const forms::Control*, std::string> shown_;
};

// The message of a page whose save found its settings changed on another PC: nothing was saved
// and the page shows what is stored.
std::string PageChangedText();

}  // namespace keldra
