// A supplier's transactions newest first, the supplier entry with its balance, the form keys and
// the save's frame.
#include "vezo/suppliers/TransactionList.h"

#include "platform/forms/Constants.h"
#include "platform/forms/Controls.h"
#include "platform/forms/Form.h"
#include "platform/xbase/Calls.h"
#include "shared/postings/SaveFailed.h"
#include "shared/records/Core.h"
#include "shared/records/DateEntry.h"
#include "shared/records/LoadStamp.h"
#include "shared/records/RecordFields.h"
#include "shared/records/Tables.h"
#include "shared/reports/ReportFile.h"
#include "shared/schema/Tables.h"
#include "shared/text/DateHelpers.h"
#include "shared/text/TextHelpers.h"
#include "vezo/core/SaveLock.h"
#include "vezo/core/State.h"
#include "vezo/suppliers/FreedRecords.h"

namespace vezo::supp {

// The walk leaves the table of slot on the record handed to each, and the next step back starts
// from there, so a callback may read that position but must not move it.
void ListNewestFirst(shared::Core& c, int slot, const std::string& code,
                     const std::string* closedDate,
                     const std::function<void(const std::string& rec)>& each) {
    xb::Table* t = c.DbHandle[static_cast<std::size_t>(slot)];
    if (!t) return;
    // The "x" sorts after every digit, so for supplier 0012 the key 0012x falls behind 0012 with
    // any date, and the seek lands on the next supplier's first record or at the end of the file.
    int rc = xb::d4seek(t, code + "x");
    // At the end of the file the supplier is the last in the tag and the bottom record is the
    // newest; otherwise the newest is one step back.
    rc = rc == xb::kEof ? xb::d4bottom(t) : xb::d4skip(t, -1);
    while (rc == 0) {
        const std::string rec = shared::ReadRecord(c, slot);
        // Positions count from 1 and the first byte is the dBASE deletion mark, so the code is at
        // 2 to 5 and the date at 6 to 13.
        if (shared::FieldAt(rec, 2, 4) != code) break;
        // Dates of eight characters, year first, compare as text in date order; since the walk
        // goes backwards, the first closed record ends it.
        if (closedDate && shared::FieldAt(rec, 6, 8) <= *closedDate) break;
        each(rec);
        rc = xb::d4skip(t, -1);
    }
}

void ListTransactions(State& s, forms::ListBox& list, shared::LoadStamp& listed,
                      const std::string& code, int suppSlot, int slot,
                      const std::string* closedDate,
                      const std::function<std::string(const std::string& rec)>& line) {
    shared::Core& c = s.core;
    // The list and the stamps are emptied and filled together, because DeleteListed uses one index
    // for both.
    list.Clear();
    listed.Clear();
    shared::SeekRecord(c, code, suppSlot);
    s.CustRec = c.RecStr;
    ListNewestFirst(c, slot, code, closedDate, [&](const std::string& rec) {
        list.AddItem(line(rec));
        // The record number is read while the table still stands on rec, so line, which runs just
        // before, must not move it either.
        listed.Add(
            slot,
            static_cast<std::int32_t>(xb::d4recNoLow(c.DbHandle[static_cast<std::size_t>(slot)])),
            rec);
    });
}

std::optional<std::string> DeleteListed(
    State& s, forms::Form& form, forms::ListBox& list, shared::LoadStamp& listed, int item,
    const std::string& code, int suppSlot, const std::string& failed,
    const std::function<void(const std::string& rec, const std::string& date)>& reverse) {
    shared::Core& c = s.core;
    // The lock comes before the supplier is read and the record compared, so that both are still
    // current when the delete is written.
    shared::UpdateLock lock = LockForSave(s, form);
    if (!lock) return std::nullopt;
    shared::SeekRecord(c, code, suppSlot);
    s.CustRec = c.RecStr;
    const std::string line = list.List(item);
    const auto at = static_cast<std::size_t>(item);
    // The very record the line shows, as it was listed: another of the same key is never taken.
    if (item < 0 || at >= listed.Records().size() ||
        shared::StoredNow(c, listed.Records()[at]) != listed.Records()[at].bytes)
        return shared::ChangedMeanwhileText("the line of " + shared::engine::Mid(line, 1, 10) +
                                            " of supplier " + code);
    const shared::StampedRecord shown = listed.Records()[at];
    try {
        // A refused delete is thrown as a WriteFailed carrying the failed text, so it ends in the
        // same catch as a write that fails inside reverse.
        if (const int rc = FreeRecord(c, shown.slot, shown.recNo, shown.bytes, true); rc != 0)
            throw shared::FailureOf(c, shown.slot, rc, failed);
        // The bytes come from the stamp, not from the table, where the record has just been freed.
        reverse(shown.bytes, shared::FieldAt(shown.bytes, 6, 8));
    } catch (const shared::WriteFailed& e) {
        shared::SaveFailed(lock, form, e);
        return std::nullopt;
    }
    // A commit that fails puts the delete back and says so: the line stays.
    if (!shared::CommitSave(lock, form)) return std::nullopt;
    // The supplier as stored now, for the form to show its balance.
    if (shared::SeekRecord(c, code, suppSlot) == 0) s.CustRec = c.RecStr;
    list.RemoveItem(item);
    listed.Remove(at);
    // The empty text means done; it must stay distinct from nullopt, after which the caller has
    // nothing left to tell.
    return std::string();
}

std::string SupplierEntry(const std::string& rec) {
    namespace t = shared::schema::supplier;
    // The code fills columns 1 to 4, the name starts at 6 and the balance at 31.
    return shared::PadRight(shared::FieldAt(rec, t::CODE), 4) + " " +
           shared::PadRight(shared::FieldAt(rec, t::NAME), 25) +
           shared::PadRight(shared::FieldAt(rec, t::BALANCE), 10);
}

void ReplaceEntry(forms::ComboBox& combo, const std::string& entry) {
    const int i = combo.ListIndex();
    if (i < 0) return;
    combo.setList(i, entry);
    // Picked again, so that the box shows the new text.
    combo.setListIndex(-1);
    combo.setListIndex(i);
}

// True is returned for F2 alone; after Escape, as after any other key, the caller must not save.
bool EscapeOrF2(shared::Core& c, forms::Form& form, int& KeyCode,
                std::initializer_list<forms::TextBox*> dates) {
    if (KeyCode == forms::vbKeyEscape) {
        KeyCode = 0;
        form.Unload();
        return false;
    }
    if (KeyCode != forms::vbKeyF2) return false;
    KeyCode = 0;
    for (forms::TextBox* date : dates)
        if (form.ActiveControl() == date) date->setText(shared::CheckDate(c, date->Text()));
    return true;
}

SaveFrame::SaveFrame(State& s, forms::Form& form) : form_(form) {
    form_.setMousePointer(forms::vbHourglass);
    // The lock is taken in the body and not in the initialiser list, so that the hourglass is
    // already up while it is being obtained.
    lock_ = LockForSave(s, form_);
    if (!lock_) form_.setMousePointer(forms::vbDefault);
}

bool SaveFrame::End() {
    if (!shared::CommitSave(lock_, form_)) return false;
    form_.setMousePointer(forms::vbDefault);
    return true;
}

void SaveFrame::Stop(const std::string& message) {
    // What was written before the stop is committed, not put back. The message waits until the
    // lock is released, so an open message box does not hold it, and is left out when the commit
    // failed, which has been told already.
    if (End()) form_.MsgBox(message);
}

void SaveFrame::Failed(const shared::WriteFailed& failure) {
    shared::SaveFailed(lock_, form_, failure);
}

}  // namespace vezo::supp
