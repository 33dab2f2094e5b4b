// The supplier form's save ("&Save") and delete ("&Delete"), each under the update lock. The
// save writes supplier (slot 1, over the supplier's own record, a freed "0000" record or
// appended) and SuppMore (slot 2); the delete marks both deleted once purchase, purcred,
// spayment and sadjust (each opened on slot 10 for the search) hold nothing of the supplier.
#include <string_view>
#include <utility>
#include <vector>

#include "platform/forms/Constants.h"
#include "platform/forms/Runtime.h"
#include "platform/xbase/Calls.h"
#include "shared/postings/FormLock.h"
#include "shared/postings/SaveFailed.h"
#include "shared/records/LoadStamp.h"
#include "shared/records/RecordFields.h"
#include "shared/records/Tables.h"
#include "shared/schema/Tables.h"
#include "shared/text/TextHelpers.h"
#include "vezo/core/SaveLock.h"
#include "vezo/core/Slots.h"
#include "vezo/core/State.h"
#include "vezo/suppliers/Supplier.h"

namespace vezo {

namespace {

namespace t = shared::schema::supplier;
namespace m = shared::schema::suppmore;
using shared::FieldAt;
using shared::PutField;

constexpr const char* kNoAccess = "You have No Access to this function!";

std::string WriteFailed(const std::string& table, const char* what) {
    return "Could not write to the " + table + " table!  The " + what + " stopped.";
}

// The fields of the supplier's records in the words of the form's labels.
constexpr std::pair<std::string_view, std::string_view> kCaptions[] = {
    {"NAME", "Name"},   {"ADDR", "Address"},    {"PHONE", "Phone"}, {"FAX", "Fax"},
    {"TERMS", "Terms"}, {"CONTACT", "Contact"}, {"ABN", "A.B.N."},  {"MOBILE", "Mobile"},
    {"EMAIL", "Email"}, {"DELETED", "record"},
};

}  // namespace

// The supplier record the save writes: the boxes under code, with balance.
std::string Supplier::FormRecord(const std::string& code, const std::string& balance) const {
    std::string rec(t::kWidth, ' ');
    PutField(rec, t::CODE, code);
    PutField(rec, t::NAME, txtFld[1].Text());
    PutField(rec, t::ADDR1, txtFld[2].Text());
    PutField(rec, t::ADDR2, txtFld[3].Text());
    PutField(rec, t::PHONE, txtFld[4].Text());
    PutField(rec, t::FAX, txtFld[5].Text());
    PutField(rec, t::TERMS, std::to_string(std::max(0, Combo1.ListIndex())));
    PutField(rec, t::CONTACT, txtFld[6].Text());
    PutField(rec, t::ABN, txtFld[7].Text());
    PutField(rec, t::BALANCE, balance);
    return rec;
}

void Supplier::Command6_Click() {
    shared::Core& c = s_.core;
    runtime().setMousePointer(forms::vbHourglass);
    shared::UpdateLock lock = LockForSave(s_, *this);
    if (!lock) {
        runtime().setMousePointer(forms::vbDefault);
        return;
    }
    auto refuse = [&](const std::string& message) {
        lock.Release();
        runtime().setMousePointer(forms::vbDefault);
        MsgBox(message);
    };

    // The code box shows the code as stored; that alone is no change of the supplier.
    const std::string code = shared::IntZeroPad(txtFld[0].Text(), 4);
    const int changed = s_.DataChanged;
    txtFld[0].setText(code);
    s_.DataChanged = changed;
    std::string message;
    if (shared::ToInt(code) == 0)
        message = "You must specify a code!";
    else if (shared::Trim(txtFld[1].Text()).empty())
        message = "No name entered!";
    if (s_.UserLevel > 4) message = kNoAccess;
    if (!message.empty()) return refuse(message);

    // The balance is the one on file now: postings made elsewhere since the supplier was shown
    // are kept.
    std::string balance(10, ' ');
    long recNo = 0;
    std::string stored;
    const bool existed = SeekCode(code);
    if (existed) {
        stored = c.RecStr;
        balance = FieldAt(c.RecStr, t::BALANCE);
        recNo = xb::d4recNoLow(c.DbHandle[1]);
    } else if (SeekCode("0000")) {
        recNo = xb::d4recNoLow(c.DbHandle[1]);
    }
    std::string rec = FormRecord(code, balance);
    long moreNo = 0;
    std::string storedMore(m::kWidth, ' ');
    if (shared::SeekRecord(c, code, 2) == 0) {
        moreNo = xb::d4recNoLow(c.DbHandle[2]);
        storedMore = c.RecStr;
    }
    std::string more(m::kWidth, ' ');
    PutField(more, m::CODE, code);
    PutField(more, m::MOBILE, txtFld[8].Text());
    PutField(more, m::EMAIL, txtFld[9].Text());

    // Another PC's change since the form showed the supplier: the user's own fields go over what
    // is stored now; a field both changed, or a supplier deleted or added there, stops the save.
    std::string meanwhile;
    std::vector<std::string> theirs;  // the fields of another PC's change the merge keeps
    const bool shownStored = FieldAt(shownRec_, t::CODE) == code;
    if (existed != shownStored) {
        meanwhile = "supplier " + code + (existed ? " (added there)" : " (deleted there)");
    } else if (existed) {
        std::vector<std::string> clashes;
        auto merge = [&](int slot, const std::string& shown, const std::string& now,
                         const std::string& mine, std::string& out) {
            if (now == shown) return;
            const shared::RecordMerge merged =
                shared::MergeRecord(*c.DbHandle[slot], shown, now, mine);
            clashes.insert(clashes.end(), merged.clashes.begin(), merged.clashes.end());
            theirs.insert(theirs.end(), merged.theirs.begin(), merged.theirs.end());
            out = merged.rec;
        };
        merge(1, shownRec_, stored, FormRecord(code, FieldAt(shownRec_, t::BALANCE)), rec);
        merge(2, shownMore_, storedMore, more, more);
        if (!clashes.empty())
            meanwhile = "the " + shared::ClashNames(clashes, kCaptions) + " of supplier " + code;
    }
    if (!meanwhile.empty()) {
        refuse(shared::ChangedMeanwhileText(meanwhile));
        // The stored supplier is shown with the user's changes that clashed with nothing kept
        // in their boxes: only a clashing field is typed again.
        if (SeekCode(code)) {
            if (existed == shownStored) {
                DisplaySupplier(rec, more);
                s_.DataChanged = changed;
            } else {
                DisplaySupplier();
            }
        } else {
            c.RetCode = xb::kEof;
            DisplaySupplier();
            txtFld[0].setText(code);
        }
        return;
    }

    c.RecStr = rec;
    if (shared::WriteRecord(c, 1, recNo) != 0) return refuse(WriteFailed("supplier", "save"));
    s_.CustRec = rec;
    shownRec_ = rec;
    shownMore_ = more;

    c.RecStr = more;
    if (shared::WriteRecord(c, 2, moreNo) != 0) return refuse(WriteFailed("SuppMore", "save"));

    if (!shared::CommitSave(lock, *this)) return;
    runtime().setMousePointer(forms::vbDefault);
    if (!existed) List1.AddItem(code + " " + shared::PadRight(txtFld[1].Text(), 25));
    s_.DataChanged = 0;
    MsgBox("Information Saved");
    if (theirs.empty()) return;
    // The supplier as written, the other PC's changes with the user's. The balance is the
    // postings' to move: the user is told only of the other PC's changes of the details.
    if (SeekCode(code)) DisplaySupplier();
    std::erase(theirs, "BALANCE");
    if (!theirs.empty())
        MsgBox(shared::KeptMeanwhileText("the " + shared::ClashNames(theirs, kCaptions) +
                                         " of supplier " + code));
}

bool Supplier::HasTransactions(const std::string& code) {
    shared::Core& c = s_.core;
    bool found = false;
    for (const char* table : {"purchase", "purcred", "spayment", "sadjust"}) {
        shared::OpenTable(c, table, 10, "CODE", 10);
        found = shared::SeekRecord(c, code, 10) == 0;
        CloseSlot(s_, 10, 10);
        if (found) break;
    }
    return found;
}

void Supplier::Command7_Click() {
    if (s_.UserLevel > 2) {
        MsgBox(kNoAccess);
        return;
    }
    shared::Core& c = s_.core;
    const std::string code = shared::IntZeroPad(txtFld[0].Text(), 4);
    // A supplier gone since it was shown goes on to the delete, which tells so under the lock.
    if (shared::ToInt(code) == 0 || (!SeekCode(code) && FieldAt(shownRec_, t::CODE) != code))
        return;
    if (HasTransactions(code)) {
        MsgBox("Transactions present!");
        return;
    }
    if (MsgBox("Proceed to delete Supplier", forms::vbOKCancel + forms::vbDefaultButton2) !=
        forms::vbOK)
        return;

    std::string failure;
    {
        shared::UpdateLock lock = LockForSave(s_, *this);
        if (!lock) return;
        // Searched again under the lock: a purchase or payment saved meanwhile on another PC keeps
        // its supplier.
        if (!SeekCode(code)) {
            // The supplier shown, deleted on another PC meanwhile: told, and shown as gone.
            if (FieldAt(shownRec_, t::CODE) == code) {
                shared::DeleteAsShown(lock, *this, "", shownRec_ + shownMore_, "supplier " + code);
                c.RetCode = xb::kEof;
                DisplaySupplier();
                FillList();
            }
            return;
        }
        const std::string rec = c.RecStr;
        const auto stored = [&] {
            std::string more(m::kWidth, ' ');
            if (shared::SeekRecord(c, code, 2) == 0) more = c.RecStr;
            return rec + more;
        };
        if (HasTransactions(code)) {
            failure = "Transactions present!";
        } else if (FieldAt(shownRec_, t::CODE) == code &&
                   !shared::DeleteAsShown(lock, *this, stored(), shownRec_ + shownMore_,
                                          "supplier " + code)) {
            // The supplier shown, changed on another PC meanwhile, is not deleted unseen.
            SeekCode(code);
            DisplaySupplier();
            return;
        } else {
            SeekCode(code);
            std::string rec = c.RecStr;
            rec[0] = '*';
            c.RecStr = rec;
            if (shared::WriteRecord(c, 1, xb::d4recNoLow(c.DbHandle[1])) != 0) {
                failure = WriteFailed("supplier", "delete");
            } else if (shared::SeekRecord(c, code, 2) == 0) {
                std::string more = c.RecStr;
                more[0] = '*';
                c.RecStr = more;
                if (shared::WriteRecord(c, 2, xb::d4recNoLow(c.DbHandle[2])) != 0)
                    failure = WriteFailed("SuppMore", "delete");
            }
        }
    }
    FillList();
    if (!failure.empty()) MsgBox(failure);
}

}  // namespace vezo
