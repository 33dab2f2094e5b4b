// The preliminary sales' bulk buttons: "&Delete " (the records of a date, or of the dates before
// it, marked deleted and the table packed, with prelim opened for this program alone first),
// "&Zero Product   All customers" (a product's quantities of a date blanked), "&Reset qty's  to
// zero" (the lines on screen blanked), "Total Val" (the lines valued against the balance) and
// "Daily Message" (DailyM for the customer and date). Writes prelim under the update lock.
#include <string>

#include "pellmar/core/State.h"
#include "pellmar/prelim/Prelim.h"
#include "pellmar/prelim/PrelimTable.h"
#include "platform/forms/Constants.h"
#include "platform/xbase/Calls.h"
#include "shared/postings/FormLock.h"
#include "shared/postings/SaveFailed.h"
#include "shared/records/Core.h"
#include "shared/records/RecordFields.h"
#include "shared/records/Tables.h"
#include "shared/records/WriteChecks.h"
#include "shared/schema/Tables.h"
#include "shared/text/DateHelpers.h"
#include "shared/text/TextHelpers.h"

namespace pellmar {

namespace cu = shared::schema::customer;
namespace pl = shared::schema::prelim;

namespace {
// The code tag also has number 13, but the two never clash: kPrelimSlot indexes DbHandle and
// IndexHandle, while the tag slots index TagHandle.
constexpr int kPrelimSlot = 13;
constexpr int kCodeTagSlot = 13;
constexpr int kDateTagSlot = 14;
constexpr const char* kNoAccess = "You have No Access to this function!";
}  // namespace

// Closes prelim and opens it again, for this program alone or shared. False means the open failed
// and the table slot is empty. Any xb::Table pointer to prelim taken before the call is dead
// afterwards.
bool Prelim::ReopenPrelim(bool alone) {
    shared::Core& c = s_.core;
    // Closing the table invalidates its tags as well, so all four slots are cleared; a failed open
    // then leaves nulls to test for instead of stale handles.
    if (xb::Table* t = c.DbHandle[kPrelimSlot]) xb::d4close(t);
    c.DbHandle[kPrelimSlot] = nullptr;
    c.IndexHandle[kPrelimSlot] = nullptr;
    c.TagHandle[kCodeTagSlot] = nullptr;
    c.TagHandle[kDateTagSlot] = nullptr;
    // The access mode is a setting of the whole CodeBase handle and applies to every later open,
    // so the old value is put back as soon as prelim has been tried.
    const int before = xb::code4accessMode(c.CbHandle, alone ? 1 : 0);
    shared::OpenTable(c, "prelim", kPrelimSlot, "CODE", kCodeTagSlot, shared::OpenChecks::None);
    xb::code4accessMode(c.CbHandle, before);
    if (xb::Table* t = c.DbHandle[kPrelimSlot]) {
        // OpenTable is given only the CODE tag, so the DATE tag has to be looked up again after
        // each reopening.
        c.TagHandle[kDateTagSlot] = xb::d4tag(t, "DATE");
        return true;
    }
    // CodeBase calls refuse to work while an error code is set, so the failed open's error is
    // cleared to let the next attempt run.
    xb::code4errorCode(c.CbHandle, 0);
    return false;
}

// Order matters here: both questions, then the update lock, then prelim alone, then marking and
// packing, then prelim shared again, then the commit. Every way out after the exclusive open
// reopens the table shared.
void Prelim::Command6_Click() {
    shared::Core& c = s_.core;
    std::string msg;
    if (shared::Trim(Text1[0].Text()).empty()) msg = "Must Enter date for deletion!";
    // Tested last so that the refusal replaces a message about the date; levels 0 and 1 may go on.
    if (s_.UserLevel > 1) msg = kNoAccess;
    if (!msg.empty()) {
        MsgBox(msg);
        return;
    }
    const bool preceding = Option4[0].Value();
    // No is the default button in both questions, so a stray Return deletes nothing.
    if (MsgBox(std::string(preceding ? "Delete Information before " : "Delete Information for ") +
                   Text1[0].Text() + "?",
               forms::vbYesNo + forms::vbDefaultButton2) != forms::vbYes)
        return;
    if (MsgBox("No other user should access Preliminary Sales during this operation!!  Continue?",
               forms::vbYesNo + forms::vbDefaultButton2) != forms::vbYes)
        return;
    // Year-first text sorts by time, which lets the dates be compared as strings below: "20240229"
    // is less than "20240301".
    const std::string ymd = shared::DmyToYmd(shared::Trim(Text1[0].Text()));
    setMousePointer(forms::vbHourglass);
    shared::UpdateLock lock = shared::LockForSave(c.DataDir, *this);
    if (!lock) {
        setMousePointer(forms::vbDefault);
        return;
    }
    // The pack needs the table to itself: with another program holding it, nothing is removed.
    if (!ReopenPrelim(true)) {
        // The failed attempt had already closed the table, so it is opened shared again for the
        // rest of the program.
        ReopenPrelim(false);
        lock.Release();
        setMousePointer(forms::vbDefault);
        MsgBox("Preliminary Sales is in use on another PC: try again later.");
        return;
    }
    // Taken only now, because the reopening replaced the handle.
    xb::Table* t = c.DbHandle[kPrelimSlot];
    try {
        // Both loops need date order: one stops at the first record that is too late, the other
        // seeks by the date alone.
        shared::SelectTagOn(c, kPrelimSlot, kDateTagSlot);
        if (preceding) {
            // The first record in date order, again after each deletion, while before the date.
            for (int rc = shared::Checked(c, kPrelimSlot, xb::d4top(t)); rc == 0 && !xb::d4eof(t);
                 rc = shared::Checked(c, kPrelimSlot, xb::d4top(t))) {
                const std::string rec = shared::ReadRecord(c, kPrelimSlot);
                // The date itself is kept: with "20240301" entered, a record of "20240229" goes
                // and one of "20240301" ends the loop.
                if (shared::FieldAt(rec, pl::DATE) >= ymd) break;
                MarkPrelimDeleted(c, kPrelimSlot, xb::d4recNoLow(t));
            }
        } else {
            // Seeks afresh after each deletion instead of skipping on from a record that has just
            // been marked. The date is compared as well, so a seek that lands on another date ends
            // the loop.
            while (shared::SeekForWrite(c, ymd, kPrelimSlot) == 0 &&
                   shared::FieldAt(c.RecStr, pl::DATE) == ymd)
                MarkPrelimDeleted(c, kPrelimSlot, xb::d4recNoLow(t));
        }
        // Marking only flags the records; the pack takes them out of the table.
        if (xb::d4pack(t) < 0) {
            ReopenPrelim(false);
            // The marks were made under this lock, so they are rolled back before the user is told
            // that nothing was deleted.
            lock.Rollback();
            setMousePointer(forms::vbDefault);
            MsgBox("Could not pack prelim!  Nothing has been deleted.");
            return;
        }
    } catch (const shared::WriteFailed& f) {
        ReopenPrelim(false);
        shared::SaveFailed(lock, *this, f);
        return;
    }
    ReopenPrelim(false);
    // Goes through the slot because t was closed by the reopening, and the slot is null if that
    // failed.
    if (xb::Table* reopened = c.DbHandle[kPrelimSlot]) xb::d4top(reopened);
    if (!shared::CommitSave(lock, *this)) return;
    setMousePointer(forms::vbDefault);
    MsgBox("Operation Complete!");
}

// Blanks the quantity of one product on one date for all customers, by walking the date tag from
// the first record of that date and product. The records themselves stay.
void Prelim::Command8_Click() {
    shared::Core& c = s_.core;
    std::string msg;
    const std::string item = Combo1.ListIndex() >= 0 ? Combo1.List(Combo1.ListIndex()) : "";
    // The code box must agree with the item selected in the list, whose first four characters are
    // the code; a code typed but not selected is refused.
    if (item.empty() || Text1[4].Text() != item.substr(0, 4)) msg = "No Product!";
    if (shared::Trim(Text1[0].Text()).empty()) msg = "No Date entered!";
    if (s_.UserLevel > 1) msg = kNoAccess;
    if (!msg.empty()) {
        MsgBox(msg);
        return;
    }
    if (MsgBox("Zero quantities for " + item + "?", forms::vbYesNo + forms::vbDefaultButton2) !=
        forms::vbYes)
        return;
    const std::string ymd = shared::DmyToYmd(shared::Trim(Text1[0].Text()));
    const std::string prod = item.substr(0, 4);
    setMousePointer(forms::vbHourglass);
    shared::UpdateLock lock = shared::LockForSave(c.DataDir, *this);
    if (!lock) {
        setMousePointer(forms::vbDefault);
        return;
    }
    xb::Table* t = c.DbHandle[kPrelimSlot];
    try {
        shared::SelectTagOn(c, kPrelimSlot, kDateTagSlot);
        int rc = shared::SeekForWrite(c, ymd + prod, kPrelimSlot);
        while (rc == 0 && !xb::d4eof(t)) {
            std::string rec = shared::ReadRecord(c, kPrelimSlot);
            // Records of one date and product lie together in this order, so the first one that
            // differs ends the walk.
            if (shared::FieldAt(rec, pl::DATE) != ymd || shared::FieldAt(rec, pl::PRODCODE) != prod)
                break;
            shared::PutField(rec, pl::PRELIMQTY, "   ");
            // StoreRecord takes its text from RecStr, and the record number makes it overwrite
            // this record.
            c.RecStr = rec;
            shared::StoreRecord(c, kPrelimSlot, xb::d4recNoLow(t));
            rc = shared::Checked(c, kPrelimSlot, xb::d4skip(t, 1));
        }
    } catch (const shared::WriteFailed& f) {
        // GetPrelimInfo and StoredFor seek prelim by customer code without selecting a tag, so
        // CODE is made current again on failure as well as on success.
        shared::SelectTagOn(c, kPrelimSlot, kCodeTagSlot);
        shared::SaveFailed(lock, *this, f);
        return;
    }
    shared::SelectTagOn(c, kPrelimSlot, kCodeTagSlot);
    if (!shared::CommitSave(lock, *this)) return;
    setMousePointer(forms::vbDefault);
    MsgBox("Operation Complete!");
}

// Changes only the list on screen; nothing is written to prelim here.
void Prelim::Command11_Click() {
    for (int i = 0; i < List1.ListCount(); ++i) {
        std::string line = List1.List(i);
        // A line holds the code (4), two blanks, the description (25), two blanks and then the
        // quantity at 33 to 35. Padding to 36 keeps the replace inside the string.
        if (line.size() < 36) line.resize(36, ' ');
        line.replace(33, 3, "   ");
        List1.setList(i, line);
    }
    Text1[5].setText("");
}

void Prelim::Command12_Click() {
    if (shared::Trim(s_.CustRec).empty() || shared::Trim(Text1[0].Text()).empty()) return;
    const double total = GetPtot();
    const std::string balance = shared::FieldAt(s_.CustRec, cu::BALANCE);
    // With a balance of 120.00 and lines worth 35.50 the last row shows 155.50. Nothing is stored.
    MsgBox("Brought Fwd  $" + balance + "\r Sales Total $" + shared::FormatMoney(total, 8) +
           "\r  Total $" + shared::FormatMoney(shared::NumVal(balance) + total, 8));
}

void Prelim::Command10_Click() {
    if (shared::Trim(Text1[2].Text()).empty() || shared::Trim(Text1[0].Text()).empty()) {
        MsgBox("Need customer and date!");
        return;
    }
    s_.PickedCode = Text1[2].Text();
    // DailyM gets the customer through PickedCode and the date through the shared record buffer,
    // which any record read would overwrite; hence it is filled right before the form opens.
    s_.core.RecStr = Text1[0].Text();
    s_.OpenForm("DailyM");
}

}  // namespace pellmar
