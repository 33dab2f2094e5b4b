// The customer orders' saves under the update lock: the order list written into corder for the
// chosen weeks and set of quantities (records marked "D", reused, freed with eight zeros, new
// ones over a freed record), and the holiday recorded in or removed from custdet; each with its
// web change (Webin) and audit line.
#include <vector>

#include "platform/forms/Constants.h"
#include "platform/xbase/Calls.h"
#include "shared/postings/Audit.h"
#include "shared/postings/SaveFailed.h"
#include "shared/postings/WebQueue.h"
#include "shared/records/LoadStamp.h"
#include "shared/records/RecordFields.h"
#include "shared/records/StandingOrders.h"
#include "shared/records/Tables.h"
#include "shared/records/WriteChecks.h"
#include "shared/schema/Tables.h"
#include "shared/text/DateHelpers.h"
#include "shared/text/TextHelpers.h"
#include "vezo/core/SaveLock.h"
#include "vezo/core/State.h"
#include "vezo/customers/Corder.h"

namespace vezo {

using namespace forms;
using shared::FieldAt;
using shared::PutField;
namespace co = shared::schema::corder;
namespace cu = shared::schema::customer;

namespace {

// These slots index c.DbHandle, but c.RecStr is one buffer that they share: a read or seek on any
// slot replaces it, so a record needed later is copied out first, as custRec is in the order save.
constexpr int kCustSlot = 1, kProdSlot = 2, kCreditorSlot = 3, kOrderSlot = 9, kDetailSlot = 10;

// Gives the number of the record its table stands on at that moment, so it has to be called
// straight after the seek or skip that found the record, before anything else moves the table.
std::int32_t RecNo(shared::Core& c, int slot) {
    return static_cast<std::int32_t>(xb::d4recNoLow(c.DbHandle[static_cast<std::size_t>(slot)]));
}

// The record numbers of the customer's corder records in CODE order.
std::vector<std::int32_t> OrderRecords(shared::Core& c, const std::string& code) {
    std::vector<std::int32_t> out;
    xb::Table* db = c.DbHandle[kOrderSlot];
    // A seek result of 2 is let in beside 0 because the CUSTCODE test inside ends the walk at the
    // first record of another customer, wherever the seek landed.
    for (int rc = shared::SeekRecord(c, code, kOrderSlot); (rc == 0 || rc == 2) && !xb::d4eof(db);
         rc = xb::d4skip(db, 1)) {
        if (FieldAt(shared::ReadRecord(c, kOrderSlot), co::CUSTCODE) != code) break;
        out.push_back(RecNo(c, kOrderSlot));
    }
    return out;
}

// Moves the order table to recNo, which would upset a skip running over the same slot; callers
// therefore walk a finished list of record numbers.
std::string ReadAt(shared::Core& c, std::int32_t recNo) {
    xb::d4goLow(c.DbHandle[kOrderSlot], recNo, 0);
    return shared::ReadRecord(c, kOrderSlot);
}

// Whether the customer is a web-order customer (creditor WebCust reading as a number not 0).
bool WebCustomer(shared::Core& c, const std::string& code) {
    // The creditor is sought under the customer's own code, and one that is not found counts as no
    // web customer. The seek comes first because it fills the c.RecStr that WEBCUST is read from.
    return shared::SeekRecord(c, code, kCreditorSlot) == 0 &&
           shared::ToInt(FieldAt(c.RecStr, shared::schema::creditor::WEBCUST)) != 0;
}

}  // namespace

// Checks everything first, then works in three passes: mark the customer's records of the chosen
// weeks with "D", write each list line over a marked, freed or new record, and clear what is still
// marked. The mark is the only link between the passes, so their order matters. All writes happen
// under one lock and count only once CommitSave succeeds.
void Corder::Command1_Click() {
    shared::Core& c = s_.core;
    // The two week boxes form a number from 0 to 3: the first adds 1, the second 2. Only the
    // second ticked gives 2, both give 3, which is every week; none ticked is taken as 3 as well.
    int w = 2 * (Check3[1].Value() == vbChecked) + (Check3[0].Value() == vbChecked);
    if (w == 0) {
        w = 3;
        quiet_ = true;
        Check3[0].setValue(vbChecked);
        Check3[1].setValue(vbChecked);
        quiet_ = false;
    }
    shared::UpdateLock lock = LockForSave(s_, *this);
    if (!lock) return;
    const bool temporary = Option1[0].Value();
    const std::string code =
        shared::Trim(Text2.Text()).empty() ? std::string() : shared::PadCode(Text2.Text(), 4);

    // Holds the first failed check; the later checks run only while it is empty, so the user gets
    // one message and the product loop stops at the first bad line.
    std::string msg, from, to;
    shared::SelectTag(c, 1);
    if (code.empty() || shared::SeekRecord(c, code, kCustSlot) != 0) msg = "Customer Not Found!";
    const std::string custRec = c.RecStr;
    if (msg.empty() && s_.UserLevel > 3) msg = "You have No Access to this function!";
    if (msg.empty()) {
        // One blank date blanks both. A standing order may go on without dates, and from and to
        // then stay empty strings, which the tidying pass tests before it writes dates.
        if (shared::Trim(Text4[0].Text()).empty() || shared::Trim(Text4[1].Text()).empty()) {
            Text4[0].setText(std::string(8, ' '));
            Text4[1].setText(std::string(8, ' '));
            if (temporary) msg = "You must specify a Valid Date!";
        } else {
            // Turned into year, month, day order, the dates compare correctly as text. Equal dates
            // pass, so a temporary order may cover a single day.
            from = shared::DmyToYmd(Text4[0].Text());
            to = shared::DmyToYmd(Text4[1].Text());
            if (temporary && from > to) msg = "To date is earlier than from date!";
        }
    }
    if (msg.empty() && s_.cfg.Config3.ExtendedProduct() != "1" &&
        s_.cfg.Config3.CheckContractProd() == "1" && FieldAt(custRec, cu::INVPERIOD) > "7") {
        for (int i = 0; i < List1.ListCount() && msg.empty(); ++i) {
            const std::string prod = List1.List(i).substr(0, 4);
            // Starts at 0 so that a product that is not found is refused like one whose supplier
            // number is 0 or 999999.
            std::int32_t supp = 0;
            if (shared::SeekRecord(c, prod, kProdSlot) == 0)
                supp = shared::ToLong(FieldAt(c.RecStr, shared::schema::product::SUPPNUM));
            if (supp == 0 || supp == 999999)
                msg = "Product Code " + prod + " has no valid Supplier code!";
        }
    }
    // The lock is released before the message box, so other PCs are not held up while the user
    // reads it.
    if (!msg.empty()) {
        lock.Release();
        MsgBox(msg);
        return;
    }
    // The stamp belongs to the customer the list was loaded for, so the comparison is made only
    // when the code box still names that customer. It runs under the lock, so the records cannot
    // change between this test and the writes.
    if (code == stampCode_ && StampOrders(code) != orders_) {
        lock.Release();
        return ShowChanged("the standing orders of customer " + code);
    }

    // The audit line is put together here but written only after the last record is stored, so a
    // save stopped by a failed write leaves no line.
    const std::string audit = shared::AuditOrder(
        code, temporary ? shared::auditop::kTemporaryOrder : shared::auditop::kStandardOrder,
        s_.Today, List1.ListCount());
    // The web change is queued before any corder record is touched; if that fails, the save ends
    // with the orders as they were.
    try {
        if (s_.cfg.Config3.WebOrders() == "1" && WebCustomer(c, code))
            shared::QueueWebChange(c, s_.cfg, shared::kWebStandingOrder, code, std::to_string(w));
    } catch (const shared::WriteFailed& e) {
        shared::SaveFailed(lock, *this, e);
        return;
    }
    try {
        const std::string weekCode = std::to_string(w) + "   ";
        const std::string off = Check1.Value() == vbChecked ? "1" : "0";

        // Marking: the records of the chosen weeks get "D"; every-week records saved for one week
        // are freed.
        for (std::int32_t recNo : OrderRecords(c, code)) {
            std::string rec = ReadAt(c, recNo);
            const int wc = shared::ToInt(FieldAt(rec, co::WEEKCODE));
            // Passes over only the records of the other single week. Saving week 1 skips a record
            // with code 2 but takes those with 1, 3 or a code outside 1 to 3; saving every week
            // takes them all.
            if (!(w == 3 || wc < 1 || wc > 2 || wc == w)) continue;
            PutField(rec, co::ORDEROFF, "D");
            if (FieldAt(rec, co::WEEKCODE) == "3" && w != 3)
                PutField(rec, 2, 8, shared::kFreedOrder);
            c.RecStr = rec;
            shared::StoreRecord(c, kOrderSlot, recNo);
        }

        // Writing the list into the chosen set of quantities.
        const int k = temporary ? 22 : 0;
        for (int i = 0; i < List1.ListCount(); ++i) {
            const std::string line = List1.List(i);
            const std::string prod = line.substr(0, 4);
            // A line whose product is not found writes nothing; a marked record of that product
            // stays marked and falls to the tidying pass.
            if (shared::SeekForWrite(c, prod, kProdSlot) != 0) continue;
            const std::string key = code + prod;
            std::int32_t recNo = 0;
            std::string rec;
            xb::Table* db = c.DbHandle[kOrderSlot];
            int rc = shared::SeekForWrite(c, key, kOrderSlot);
            // Looks at no more than two records of this customer and product, as each single week
            // can have its own, and takes the first one marked "D". An unmarked one belongs to the
            // week not being saved and is left alone.
            for (int n = 0; n < 2 && rc == 0 && !xb::d4eof(db);
                 ++n, rc = shared::Checked(c, kOrderSlot, xb::d4skip(db, 1))) {
                rec = shared::ReadRecord(c, kOrderSlot);
                if (rec.substr(1, 8) != key) break;
                if (FieldAt(rec, co::ORDEROFF) == "D") {
                    recNo = RecNo(c, kOrderSlot);
                    break;
                }
            }
            // Without a marked record, rec may still hold an unmarked one just read, so it is
            // built afresh. This also keeps old quantities of a freed record out of the new order.
            // recNo stays 0 when there is no freed record to take over.
            if (recNo == 0) {
                rec = shared::PadRight(" " + key, co::kWidth);
                if (shared::SeekForWrite(c, shared::kFreedOrder, kOrderSlot) == 0 &&
                    FieldAt(c.RecStr, 2, 8) == shared::kFreedOrder)
                    recNo = RecNo(c, kOrderSlot);
            }
            // Replaces the "D", which takes the record out of the tidying pass. In a reused record
            // only the chosen set of quantities is overwritten; the other set stays.
            PutField(rec, co::ORDEROFF, off);
            // Day d is read from the list line at 33 + 5 * (d - 1): day 1 at 33, day 7 at 63. For
            // a temporary order day 7 goes to 10 + 22 + 18 = 50 in the record.
            for (int d = 1; d <= 7; ++d)
                PutField(rec, 10 + k + 3 * (d - 1), 3, FieldAt(line, 33 + 5 * (d - 1), 3));
            if (temporary) PutField(rec, 53, 16, from + to);
            PutField(rec, 69, 4, weekCode);
            c.RecStr = rec;
            shared::StoreRecord(c, kOrderSlot, recNo);
        }

        // Tidying: the records still marked lose the saved set and are freed when left empty.
        for (;;) {
            std::int32_t recNo = 0;
            std::string rec;
            for (std::int32_t r : OrderRecords(c, code)) {
                rec = ReadAt(c, r);
                if (FieldAt(rec, co::ORDEROFF) == "D") {
                    recNo = r;
                    break;
                }
            }
            if (recNo == 0) break;
            if (!(from.empty() && to.empty())) PutField(rec, 53, 16, from + to);
            PutField(rec, co::ORDEROFF, off);
            // Read before the new week code is written over it below, as the decision to free
            // depends on the old one. When every week is saved, a leftover record of week 1 or 2
            // is freed.
            const std::string wc = FieldAt(rec, co::WEEKCODE);
            bool freed = (w != 3 && wc == "3") || (w == 3 && (wc == "1" || wc == "2"));
            PutField(rec, 69, 4, weekCode);
            // Empties the seven quantities of the saved set. The record is kept only if the other
            // set still holds something, as when a standing order is removed but a temporary one
            // remains.
            PutField(rec, temporary ? 32 : 10, 21, "");
            if (shared::Trim(FieldAt(rec, 10, 21)).empty() &&
                shared::Trim(FieldAt(rec, 32, 21)).empty())
                freed = true;
            if (freed) PutField(rec, 2, 8, shared::kFreedOrder);
            c.RecStr = rec;
            shared::StoreRecord(c, kOrderSlot, recNo);
        }

        shared::WriteAudit(c.DataDir, s_.Today, s_.UserName, c.Clock, audit);
    } catch (const shared::WriteFailed& e) {
        shared::SaveFailed(lock, *this, e);
        return;
    }
    // If the commit fails, the list and boxes stay as typed; they are cleared only after a
    // completed save.
    if (!shared::CommitSave(lock, *this)) return;
    MsgBox("Information Saved!");
    Label1[17].setVisible(false);
    Label1[18].setVisible(false);
    if (Combo2.ListCount() > 0) {
        filling_ = true;
        Combo2.setListIndex(0);
        filling_ = false;
    }
    List1.Clear();
    for (int d = 0; d < 7; ++d) txtDay[d].setText("");
    s_.SearchState = 3;
    Text1.setText("");
    s_.SearchState = 0;
    Text2.setText("");
    FocusFirstBox();
}

// Index 0 records the holiday, the other button removes it. A removal ignores the date boxes: from
// and to keep their eight blanks, which overwrite the stored period.
void Corder::Command8_Click(int Index) {
    shared::Core& c = s_.core;
    const bool create = Index == 0;
    shared::UpdateLock lock = LockForSave(s_, *this);
    if (!lock) return;
    const std::string code =
        shared::Trim(Text2.Text()).empty() ? std::string() : shared::PadCode(Text2.Text(), 4);
    std::string msg, from(8, ' '), to(8, ' ');
    shared::SelectTag(c, 1);
    if (code.empty() || shared::SeekRecord(c, code, kCustSlot) != 0)
        msg = "Customer Not Found!";
    else if (s_.UserLevel > 3)
        msg = "You have No Access to this function!";
    else if (create) {
        from = shared::DmyToYmd(Text4[2].Text());
        to = shared::DmyToYmd(Text4[3].Text());
        if (shared::Trim(Text4[2].Text()).empty() || shared::Trim(Text4[3].Text()).empty() ||
            from > to)
            msg = "You must specify a Valid Date!";
    }
    if (!msg.empty()) {
        lock.Release();
        MsgBox(msg);
        return;
    }
    if (code == stampCode_ && StoredHoliday(code) != holiday_) {
        lock.Release();
        return ShowChanged("the holiday of customer " + code);
    }
    try {
        if (s_.cfg.Config3.WebOrders() == "1" && WebCustomer(c, code))
            shared::QueueWebChange(c, s_.cfg, shared::kWebHoliday, code, "3");

        std::int32_t recNo = 0;
        // Starts as a blank record with only the code, used with recNo 0 when the customer has no
        // custdet record. An existing record replaces it whole, so its other columns survive the
        // write.
        std::string rec = shared::PadRight(" " + code, shared::schema::custdet::kWidth);
        if (shared::SeekForWrite(c, code, kDetailSlot) == 0 &&
            FieldAt(c.RecStr, shared::schema::custdet::CODE) == code) {
            rec = c.RecStr;
            recNo = RecNo(c, kDetailSlot);
        }
        // Two dates of 8 characters and the flag make 17: 1 to 7 March 2025 is stored as
        // "20250301202503071", a removal as 16 blanks and "0".
        PutField(rec, 273, 17, from + to + (create ? "1" : "0"));
        c.RecStr = rec;
        // WriteRecord reports failure by its result, so it is turned into a WriteFailed here and
        // ends in the same handler as a failed web change.
        if (const int rc = shared::WriteRecord(c, kDetailSlot, recNo); rc != 0)
            throw shared::FailureOf(c, kDetailSlot, rc,
                                    "The holiday could not be written!  Nothing has been changed.");
    } catch (const shared::WriteFailed& e) {
        shared::SaveFailed(lock, *this, e);
        return;
    }
    shared::WriteAudit(c.DataDir, s_.Today, s_.UserName, c.Clock,
                       shared::AuditHoliday(code, create, s_.Today));
    Label1[15].setVisible(!create);
    Label1[16].setVisible(create);
    // Moves the stamp on to the columns just written; otherwise the next click on a holiday button
    // would take this form's own change for another PC's.
    if (code == stampCode_) holiday_ = from + to + (create ? "1" : "0");
    if (!shared::CommitSave(lock, *this)) return;
    MsgBox(create ? "Holiday period recorded!" : "Holiday period removed!");
}

// The customer's corder records in CODE order, each with its record number and bytes.
shared::LoadStamp Corder::StampOrders(const std::string& code) {
    shared::LoadStamp stamp;
    for (std::int32_t recNo : OrderRecords(s_.core, code))
        stamp.Add(kOrderSlot, recNo, ReadAt(s_.core, recNo));
    return stamp;
}

// The holiday columns (from, to, on) of the customer's custdet record; empty when it has none.
std::string Corder::StoredHoliday(const std::string& code) {
    shared::Core& c = s_.core;
    if (shared::SeekRecord(c, code, kDetailSlot) != 0 ||
        FieldAt(c.RecStr, shared::schema::custdet::CODE) != code)
        return "";
    // The three columns are compared as one string, so a change of either date or of the flag
    // shows. No record gives "", which also differs from a record added since.
    return FieldAt(c.RecStr, 273, 17);
}

// Sets the code and both stamps together, since the saves trust the stamps only while stampCode_
// equals the code in the box.
void Corder::StampLoaded(const std::string& code) {
    stampCode_ = code;
    orders_ = StampOrders(code);
    holiday_ = StoredHoliday(code);
}

// Both saves release the lock before calling this, as it waits on a message box. The choice of
// temporary or standing is read before the reload and set again after it, so the user returns to
// the same set of quantities.
void Corder::ShowChanged(const std::string& what) {
    MsgBox(shared::ChangedMeanwhileText(what));
    const bool temporary = Option1[0].Value();
    GetExistOrd(temporary ? 22 : 0);
    Label12.setCaption(temporary ? "   Temporary  Order" : "   Standard  Order");
    Option1[temporary ? 0 : 2].setValue(true);
}

}  // namespace vezo
