// The steps the payment, adjustment and invoice forms share: the lists of a supplier's
// transactions (the records of one supplier newest first, read from the table of a slot whose
// selected tag leads with supplier code and date: spayment, sadjust, Sinvoice), the supplier
// entry with its balance that their supplier boxes show, their Escape and F2 keys, and the
// hourglass and update lock of a save. Reads the slots it is given; writes no table.
#pragma once

#include <functional>
#include <initializer_list>
#include <optional>
#include <string>

#include "shared/postings/UpdateLock.h"
#include "shared/records/LoadStamp.h"
#include "shared/records/WriteChecks.h"

namespace forms {
class ComboBox;
class Form;
class ListBox;
class TextBox;
}  // namespace forms
namespace shared {
class Core;
}

namespace vezo {
class State;
}

namespace vezo::supp {

// Calls each with every record of supplier code on slot, newest first: a seek of code + "x"
// (just after the supplier's last record) and steps back, stopping at the start of the table, at
// another supplier's record, and, when closedDate is given, at a record dated on or before it
// (only the open periods are listed).
void ListNewestFirst(shared::Core& c, int slot, const std::string& code,
                     const std::string* closedDate,
                     const std::function<void(const std::string& rec)>& each);

// Clears list, loads supplier code (slot suppSlot) into CustRec and lists its records of slot
// newest first (see ListNewestFirst), each as line makes it; listed then holds those records in
// the list's order (record number and bytes), for a delete to find the very record shown.
void ListTransactions(State& s, forms::ListBox& list, shared::LoadStamp& listed,
                      const std::string& code, int suppSlot, int slot,
                      const std::string* closedDate,
                      const std::function<std::string(const std::string& rec)>& line);

// The delete of the transaction listed at item of list (listed: the records ListTransactions
// listed) of supplier code, under the update lock: the supplier loaded again into CustRec, and
// the record listed at item, while it is stored as listed, freed, its line taken out of list and
// listed, and given to reverse with its date, to undo what it posted. Returns "" when done (the
// supplier as stored after the delete in CustRec); the
// message to show (and the list to fill again) when that record is no longer stored as listed
// (another PC deleted it, or saved another in its place, meanwhile) and nothing is deleted;
// nothing when the lock was refused, a write failed or the commit did (the user was told: failed
// when the record could not be freed, else the failed write; what was written is put back).
std::optional<std::string> DeleteListed(
    State& s, forms::Form& form, forms::ListBox& list, shared::LoadStamp& listed, int item,
    const std::string& code, int suppSlot, const std::string& failed,
    const std::function<void(const std::string& rec, const std::string& date)>& reverse);

// code + " " + name (25) + balance (10) of a supplier record: the supplier boxes' entries.
std::string SupplierEntry(const std::string& supplierRec);

// Replaces the combo's selected entry by entry, which becomes the combo's text; nothing when no
// entry is selected.
void ReplaceEntry(forms::ComboBox& combo, const std::string& entry);

// The form keys of these forms: Escape unloads the form; F2 takes the entry of the date box among
// dates that has the focus as leaving it would (it was never left) and returns true, for the
// caller to run its save. Either key is used up (KeyCode 0).
bool EscapeOrF2(shared::Core& c, forms::Form& form, int& KeyCode,
                std::initializer_list<forms::TextBox*> dates);

// A save's frame: the hourglass, then the update lock. False when the lock was refused (the user
// was told) with the pointer back to normal: nothing may be written.
class SaveFrame {
  public:
    SaveFrame(State& s, forms::Form& form);
    explicit operator bool() const { return static_cast<bool>(lock_); }
    // The save ends: the lock released (CommitSave), the pointer back to normal. False when
    // the commit failed: the save was put back and the failure told.
    bool End();
    // The save stops: End, then message told.
    void Stop(const std::string& message);
    // A write of the save failed: what it wrote is put back and the failure told (SaveFailed).
    void Failed(const shared::WriteFailed& failure);

  private:
    forms::Form& form_;
    shared::UpdateLock lock_;
};

}  // namespace vezo::supp
