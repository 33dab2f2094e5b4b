// The customer form's delete ("&Delete"): refuses a customer with a balance or transactions, or
// one changed on another PC since the form showed it, with what hangs off it (asked again under
// the update lock, so that nothing saved on another PC after the question is lost), then marks
// the customer deleted and
// frees what hangs off it: standing orders and messages (corder, cmessage on slot 15), the date
// added (dateadd), the credit-control and detail records (creditor, custdet), and the note and
// suspension files of the customer.
#include <cerrno>

#include "platform/forms/Constants.h"
#include "platform/os/File.h"
#include "platform/os/FileOps.h"
#include "platform/xbase/Calls.h"
#include "shared/postings/FormLock.h"
#include "shared/postings/SaveFailed.h"
#include "shared/records/RecordFields.h"
#include "shared/records/Tables.h"
#include "shared/schema/Tables.h"
#include "shared/text/SafeName.h"
#include "shared/text/TextHelpers.h"
#include "vezo/core/CustSearch.h"
#include "vezo/core/SaveLock.h"
#include "vezo/core/Slots.h"
#include "vezo/core/State.h"
#include "vezo/customers/CustRecord.h"
#include "vezo/customers/Customer.h"

namespace vezo {

namespace {

namespace t = shared::schema::customer;
using shared::FieldAt;

std::string WriteFailed(const std::string& table) {
    return "Could not write to the " + table + " table!  The delete stopped.";
}

// The records of code (columns 2-5) on slot from a seek of code in its selected order, each as
// its number and bytes; "" when the slot holds no table.
std::string RecordsOf(shared::Core& c, int slot, const std::string& code) {
    xb::Table* t = c.DbHandle[static_cast<std::size_t>(slot)];
    if (!t) return "";
    std::string out;
    for (int rc = shared::SeekRecord(c, code, slot); rc == 0; rc = xb::d4skip(t, 1)) {
        const std::string rec = shared::ReadRecord(c, slot);
        if (FieldAt(rec, 2, 4) != code) break;
        out += std::to_string(xb::d4recNoLow(t)) + ":" + rec + "\n";
    }
    return out;
}

// A file's bytes as stored, "-" when there is none, "?" and why when it cannot be read.
std::string FileStamp(const std::string& path) {
    try {
        return "+" + os::readWhole(path, os::Holds::Work);
    } catch (const os::Error& e) {
        return e.err() == ENOENT ? "-" : "?" + os::errorText(e.err());
    }
}

// What each part of the cascade is, for the message of a delete refused.
constexpr const char* kCascadeWhat[] = {"the standing orders", "the messages", "the date added",
                                        "the credit control",  "the details",  "the notes",
                                        "the suspension dates"};

}  // namespace

bool Customer::HasRecords(const std::string& key, const std::string& code) {
    shared::Core& c = s_.core;
    return shared::SeekRecord(c, key, 4) != xb::kEof &&
           FieldAt(shared::ReadRecord(c, 4), 2, 4) == code;
}

std::string Customer::DeleteRefusal(const std::string& code, bool levelTest) {
    shared::Core& c = s_.core;
    std::string message;
    if (levelTest && s_.UserLevel > 2) message = "You have No Access to this function!";
    xb::d4tagSelect(c.DbHandle[1], c.TagHandle[1]);
    const bool onFile = shared::SeekRecord(c, code, 1) == 0;
    const std::string rec = c.RecStr;
    RestoreOrder();
    if (!onFile) return "Customer not selected!";
    if (shared::NumVal(FieldAt(rec, t::BALANCE)) != 0) return "Customer has a non zero balance!";

    // The transactions, the last found deciding; slot 4 holds each table in turn.
    if (HasRecords(code + " ", code)) message = "Sales present!";
    struct Look {
        const char* table;
        const char* key;
        const char* text;
    };
    const Look looks[] = {{"credit", "    ", "Credit transactions present!"},
                          {"adjust", " ", "Adjustments present!"},
                          {"cpayment", " ", "Payments present!"}};
    for (const Look& l : looks) {
        CloseSlot(s_, 4, 4);
        shared::OpenTable(c, l.table, 4, "CUST", 4);
        if (HasRecords(code + l.key, code)) message = l.text;
    }
    CloseSlot(s_, 4, 4);
    shared::OpenTable(c, "invprod", 4, "CCODE", 4);
    return message;
}

// Frees the records of tables keyed by the code at column 2 (the code and the four characters
// after it become eight zeros) on slot 15.
static bool FreeRecords(shared::Core& c, State& s, const char* table, const std::string& code) {
    shared::OpenTable(c, table, 15, "CODE", 15);
    bool ok = true;
    while (ok && shared::SeekRecord(c, code, 15) == 0 && FieldAt(c.RecStr, 2, 4) == code) {
        std::string rec = c.RecStr;
        shared::PutField(rec, 2, 8, "00000000");
        c.RecStr = rec;
        ok = shared::WriteRecord(c, 15, xb::d4recNoLow(c.DbHandle[15])) == 0;
    }
    CloseSlot(s, 15, 15);
    return ok;
}

std::string Customer::DeleteCascade(const std::string& code) {
    shared::Core& c = s_.core;
    xb::d4tagSelect(c.DbHandle[1], c.TagHandle[1]);
    if (shared::SeekRecord(c, code, 1) != 0) return "";
    std::string rec = c.RecStr;
    rec[0] = '*';
    c.RecStr = rec;
    if (shared::WriteRecord(c, 1, xb::d4recNoLow(c.DbHandle[1])) != 0)
        return WriteFailed("customer");
    if (!FreeRecords(c, s_, "corder", code)) return WriteFailed("standing order");
    if (hasDateAdd_ && shared::SeekRecord(c, code, 8) == 0) {
        std::string added = c.RecStr;
        added[0] = '*';
        c.RecStr = added;
        if (shared::WriteRecord(c, 8, xb::d4recNoLow(c.DbHandle[8])) != 0)
            return WriteFailed("date added");
    }
    if (shared::SeekRecord(c, code, 6) == 0) {
        c.RecStr = " 0000" + std::string(455, ' ');
        if (shared::WriteRecord(c, 6, xb::d4recNoLow(c.DbHandle[6])) != 0)
            return WriteFailed("credit control");
    }
    if (hasCustDet_ && shared::SeekRecord(c, code, 17) == 0) {
        c.RecStr = " 0000" + std::string(395, ' ');
        if (shared::WriteRecord(c, 17, xb::d4recNoLow(c.DbHandle[17])) != 0)
            return WriteFailed("customer detail");
    }
    if (!FreeRecords(c, s_, "cmessage", code)) return WriteFailed("customer message");
    return "";
}

Customer::Cascade Customer::CascadeNow(const std::string& code) {
    shared::Core& c = s_.core;
    Cascade now;
    const auto table = [&](const char* name) {
        shared::OpenTable(c, name, 15, "CODE", 15, shared::OpenChecks::None);
        std::string records = RecordsOf(c, 15, code);
        CloseSlot(s_, 15, 15);
        return records;
    };
    now[kOrders] = table("corder");
    now[kMessages] = table("cmessage");
    if (hasDateAdd_) now[kDateAdd] = RecordsOf(c, 8, code);
    now[kCredit] = RecordsOf(c, 6, code);
    if (hasCustDet_) now[kDetails] = RecordsOf(c, 17, code);
    if (shared::SafeNamePart(code)) {
        now[kNotes] = FileStamp(c.DataDir + code + ".txt");
        now[kSuspensions] =
            FileStamp(c.DataDir + code + ".su1") + FileStamp(c.DataDir + code + ".su2");
    }
    return now;
}

void Customer::KeepShown(CascadePart part) {
    if (shown_.Empty()) return;
    shared::Core& c = s_.core;
    const std::string rec = c.RecStr;
    const std::int16_t rc = c.RetCode;
    cascade_[part] = CascadeNow(FieldAt(shown_.Records()[0].bytes, t::CODE))[part];
    c.RecStr = rec;
    c.RetCode = rc;
}

void Customer::Command5_Click() {
    shared::Core& c = s_.core;
    const std::string code = cust::NormCode(Ccode.Text());
    if (const std::string message = DeleteRefusal(code, true); !message.empty()) {
        MsgBox(message);
        return;
    }
    const std::string prompt =
        "About to delete " + FieldAt(s_.CustRec, t::NAME) + "." + '\r' + "Proceed?";
    if (MsgBox(prompt, forms::vbYesNo + forms::vbDefaultButton2) != forms::vbYes) return;

    std::string failure;
    bool stood = false;
    {
        shared::UpdateLock lock = LockForSave(s_, *this);
        if (!lock) return;
        // Asked again under the lock: a sale or payment saved meanwhile refuses the delete.
        failure = DeleteRefusal(code, false);
        // The customer shown, changed on another PC meanwhile, is not deleted unseen.
        if (failure.empty() && !shown_.Empty() &&
            FieldAt(shown_.Records()[0].bytes, t::CODE) == code) {
            xb::d4tagSelect(c.DbHandle[1], c.TagHandle[1]);
            const std::string now = shared::SeekRecord(c, code, 1) == 0 ? c.RecStr : "";
            RestoreOrder();
            if (!shared::DeleteAsShown(lock, *this, now, shown_.Records()[0].bytes,
                                       "customer " + code)) {
                if (SeekCode(code)) DisplayCust();
                return;
            }
            // And what it takes with it: another PC's standing order, message, note or
            // suspension saved under the customer meanwhile is not freed unseen.
            const Cascade taken = CascadeNow(code);
            for (int p = 0; p < kCascadeParts; ++p) {
                const auto part = static_cast<std::size_t>(p);
                if (!shared::DeleteAsShown(
                        lock, *this, taken[part], cascade_[part],
                        std::string(kCascadeWhat[part]) + " of customer " + code)) {
                    if (SeekCode(code)) DisplayCust();
                    return;
                }
            }
        }
        if (failure.empty()) failure = DeleteCascade(code);
        // A commit that fails puts the delete back and says so.
        if (failure.empty()) stood = shared::CommitSave(lock, *this);
    }
    // Once the delete stands: the notes file, and the suspension files that would otherwise
    // suspend or resume a later customer of the same code.
    if (stood && shared::SafeNamePart(code)) {
        for (const char* ext : {".txt", ".su1", ".su2"}) try {
                const std::string path = c.DataDir + code + ext;
                if (os::exists(path)) os::removeFile(path);
            } catch (const os::Error&) {
            }
    }
    xb::d4tagSelect(c.DbHandle[1], c.TagHandle[1]);
    LoadCustSearch(s_, 0);
    RestoreOrder();
    if (!failure.empty()) {
        MsgBox(failure);
        return;
    }
    c.RetCode = static_cast<std::int16_t>(xb::d4top(c.DbHandle[1]));
    DisplayCust();
}

}  // namespace vezo
