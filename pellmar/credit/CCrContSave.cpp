// The credit-control screen's writes: Save (the creditor record of the boxes over the
// customer's own record, else over a free one, else appended, and the custdet e-mail part, both
// chosen and written under the update lock so that two PCs never take one free record; what
// another PC saved meanwhile is merged with the user's changes field by field, or, changed on
// both, nothing is written), Delete (the record sought again under the lock and, unchanged since
// shown, freed and blanked), the F3 copy of the old contract numbers (NFLcodes, under the lock)
// and the BPAY reference.
#include <algorithm>
#include <optional>
#include <string>

#include "pellmar/core/Postings.h"
#include "pellmar/core/State.h"
#include "pellmar/credit/CCrCont.h"
#include "pellmar/credit/CreditSlots.h"
#include "platform/forms/Constants.h"
#include "platform/xbase/Calls.h"
#include "shared/postings/Audit.h"
#include "shared/postings/FormLock.h"
#include "shared/postings/SaveFailed.h"
#include "shared/records/LoadStamp.h"
#include "shared/records/RecordFields.h"
#include "shared/records/Tables.h"
#include "shared/records/WriteChecks.h"
#include "shared/schema/Tables.h"
#include "shared/text/DateHelpers.h"
#include "shared/text/TextHelpers.h"

namespace pellmar {

using namespace forms;
namespace cr = shared::schema::creditor;
namespace cd = shared::schema::custdet;

namespace {

constexpr const char* kFreeCode = "0000";

std::int32_t RecNo(shared::Core& c, int slot) {
    return static_cast<std::int32_t>(xb::d4recNoLow(c.DbHandle[static_cast<std::size_t>(slot)]));
}

// The record to write over: the code's own, else a free one, else 0 (append). Under the lock.
std::int32_t TargetRecord(shared::Core& c, int slot, const std::string& code) {
    if (shared::SeekForWrite(c, code, slot, shared::EmptyKey::Seek) == 0) return RecNo(c, slot);
    if (shared::SeekForWrite(c, kFreeCode, slot, shared::EmptyKey::Seek) == 0)
        return RecNo(c, slot);
    return 0;
}

std::string Digit(int value) {
    return std::to_string(value);
}

}  // namespace

std::optional<std::string> Mod10Vo1(std::string_view code) {
    std::string digits;
    for (char ch : shared::PadCode(code, 4)) {
        const int k = static_cast<unsigned char>(ch);
        digits += k <= 57 ? std::string(1, ch) : std::to_string(k);
    }
    if (digits.size() > 8) return std::nullopt;
    int sum = 0;
    for (std::size_t i = 0; i < digits.size(); ++i) {
        int d = static_cast<unsigned char>(digits[i]) - 48;
        if (i % 2 == 1) d *= 2;  // positions 2, 4, 6, 8 from the left
        if (d > 9) d = d / 10 + d % 10;
        sum += d;
    }
    // A character below "0" counts below 0; the remainder is kept a digit all the same.
    const int r = ((sum % 10) + 10) % 10;
    return digits + Digit(r == 0 ? 0 : 10 - r);
}

std::string CCrCont::RecordOfBoxes(bool contract) const {
    const shared::CreditLayout layout = shared::CreditLayoutOf(s_.cfg.Config3);
    const shared::CreditSplits sp = shared::CreditSplitsOf(s_.cfg);
    const shared::CreditRecord stored = shared::ReadCreditRecord(crRec_, layout, sp);
    auto box = [this](int i) { return Text1[i].Text(); };
    shared::CreditRecord r;
    r.Code = box(0);
    r.CreditInfo = box(2);
    r.CreditLimit = box(3);
    r.ContractNo = box(4);
    r.RefId = box(5);
    r.AcctName = box(6);
    r.CreditAddr = box(7);
    r.CreditPhone = box(8);
    r.ActionDate = shared::DmyToYmd(box(9));
    r.DriverPct = box(10);
    r.DelivFromHour = box(11);
    r.DelivFromMin = box(12);
    r.DelivToHour = box(13);
    r.DelivToMin = box(14);
    r.SuppContractNo = box(15);
    r.Bsb = box(16);
    // A masked number the user has not changed stays as stored.
    r.BankAcctNo = !maskedAcct_.empty() && box(17) == maskedAcct_ ? stored.BankAcctNo : box(17);
    r.BpayRef = box(18);
    r.CardType = box(19);
    r.CardName = box(20);
    r.CardNo = !maskedCard_.empty() && box(21) == maskedCard_ ? stored.CardNo : box(21);
    r.CardExpiry = box(22);
    r.MapRef = box(23);
    r.SharedDiscPct = box(24);
    r.RoundSuffix = Label1[37].Caption();
    r.Location = keepLocation_
                     ? stored.Location
                     : std::string(1, static_cast<char>(48 + std::max(0, Combo1[2].ListIndex())));
    r.ContractCust = Digit(Check1[1].Value());
    r.CreditApp = Digit(Check1[2].Value());
    r.WebCust = Digit(Check1[3].Value());
    r.ContractMonths = std::string(12, ' ');
    for (int m = 0; m < 12 && m < List2.ListCount(); ++m)
        if (List2.Selected(m)) r.ContractMonths[static_cast<std::size_t>(m)] = '1';
    const int terms = Combo1[0].ListIndex();
    if (terms < 0)
        r.TermsCode = stored.TermsCode;
    else
        r.TermsCode = contract ? std::string(1, static_cast<char>(64 + terms)) : Digit(terms);
    const int grace = Combo1[1].ListIndex();
    r.GraceCode = grace < 0 ? stored.GraceCode : Digit(grace);
    r.PirCust = Digit(Check1[0].Value());
    return shared::BuildCreditRecord(r, layout, sp);
}

std::string CCrCont::DetailsOfBoxes(const std::string& base) const {
    std::string det = shared::PadRight(base, shared::kCustDetWidth);
    shared::PutField(det, cd::CODE, Text1[0].Text());
    shared::PutCustDetEmails(det, Text1[25].Text(), Text1[26].Text());
    shared::PutField(det, cd::INCDISC, Check1[4].Value() == vbChecked ? "1" : " ");
    return det;
}

void CCrCont::Save() {
    shared::Core& c = s_.core;
    if (s_.UserLevel >= 3) {
        MsgBox("No Authorisation!");
        return;
    }
    // A code box naming another customer than the one shown loads it instead.
    if (Text1[0].Text() != shownCode_) {
        LoadCustomer();
        return;
    }
    bool contract = false;
    if (!FindCustomer(false, contract)) {
        MsgBox("Must have customer!");
        return;
    }
    if (!CardNumberTaken()) return;
    const std::string code = Text1[0].Text();
    const std::string rec = RecordOfBoxes(contract);
    const bool details = custdet_ && c.DbHandle[kDetSlot];

    shared::UpdateLock lock = shared::LockForSave(c.DataDir, *this);
    if (!lock) return;
    bool merged = false;
    std::string crOut = rec, detOut;
    try {
        // What is stored now, read under the lock. Changed since the screen showed it: only the
        // user's own changes go over it (a merge), unless both changed one field or the record
        // shown was deleted meanwhile; then nothing is written and the stored record is shown.
        bool clash = false;
        shared::SelectTagOn(c, kCrSlot, kCrTag);
        const bool own = shared::SeekForWrite(c, code, kCrSlot, shared::EmptyKey::Seek) == 0;
        const std::string crNow = own ? shared::PadRight(c.RecStr, shared::kCreditWidth)
                                      : std::string(shared::kCreditWidth, ' ');
        const std::int32_t crNo = own ? RecNo(c, kCrSlot) : TargetRecord(c, kCrSlot, code);
        if (crNow != crRec_) {
            const xb::Table& t = *c.DbHandle[kCrSlot];
            const shared::RecordMerge m = shared::MergeRecord(
                t, crRec_, crNow, shared::UserChanges(t, crRec_, shownRec_, rec));
            clash = !m.Clean() || (shared::FieldAt(crRec_, cr::CODE) == code && !own);
            crOut = m.rec;
            merged = true;
        }
        std::int32_t detNo = 0;
        if (details) {
            shared::SelectTagOn(c, kDetSlot, kDetTag);
            std::string detNow(shared::kCustDetWidth, ' ');
            if (shared::SeekForWrite(c, code, kDetSlot, shared::EmptyKey::Seek) == 0) {
                detNow = shared::PadRight(c.RecStr, shared::kCustDetWidth);
                detNo = RecNo(c, kDetSlot);
            } else if (shared::SeekForWrite(c, kFreeCode, kDetSlot, shared::EmptyKey::Seek) == 0) {
                detNo = RecNo(c, kDetSlot);
            }
            detOut = DetailsOfBoxes(detNow);
            if (detNow != detRec_) {
                const xb::Table& t = *c.DbHandle[kDetSlot];
                const shared::RecordMerge m = shared::MergeRecord(
                    t, detRec_, detNow,
                    shared::UserChanges(t, detRec_, detShown_, DetailsOfBoxes(detRec_)));
                clash = clash || !m.Clean();
                detOut = m.rec;
                shared::PutField(detOut, cd::CODE, code);
                merged = true;
            }
        }
        if (clash) {
            lock.Release();
            MsgBox(shared::ChangedMeanwhileText("the credit control details of customer " + code));
            LoadCustomer();
            return;
        }
        shared::SelectTagOn(c, kCrSlot, kCrTag);
        c.RecStr = crOut;
        shared::StoreRecord(c, kCrSlot, crNo);
        if (details) {
            c.RecStr = detOut;
            shared::StoreRecord(c, kDetSlot, detNo);
        }
        QueueWebChange(s_, 1, code, s_.Today);
    } catch (const shared::WriteFailed& e) {
        shared::SaveFailed(lock, *this, e);
        return;
    }
    if (!shared::CommitSave(lock, *this)) return;
    shared::WriteAudit(c.DataDir, s_.Today, s_.UserName, c.Clock,
                       shared::AuditCreditCtl(code, s_.Today));
    crRec_ = crOut;
    if (merged) {
        // The screen shows the record as written: the other PC's changes with the user's.
        GetCrInfo();
        MsgBox(shared::KeptMeanwhileText("the credit control details of customer " + code));
    } else {
        shownRec_ = rec;
        if (details) detRec_ = detShown_ = detOut;
    }
    MsgBox("Information Saved");
    FocusFirstBox();
}

void CCrCont::Delete() {
    shared::Core& c = s_.core;
    if (s_.UserLevel >= 3) {
        MsgBox("No Authorisation!");
        return;
    }
    const std::string code = Text1[0].Text();
    xb::Table* db = c.DbHandle[kCrSlot];
    if (db) shared::SelectTagOn(c, kCrSlot, kCrTag);
    if (!db || code.empty() || shared::SeekRecord(c, code, kCrSlot, shared::EmptyKey::Seek) != 0) {
        MsgBox("Customer record does not exist!");
        return;
    }
    if (MsgBox(
            std::string("About to Delete Customer Credit control information.") + '\r' + "Proceed?",
            vbYesNoCancel + vbDefaultButton2) != vbYes)
        return;
    // The whole record is blanked, so that no card or bank details stay in a freed record.
    std::string freed(shared::kCreditWidth, ' ');
    shared::PutField(freed, cr::CODE, kFreeCode);
    // Sought again under the lock: another PC may have deleted it, or saved into it, meanwhile.
    shared::UpdateLock lock = shared::LockForSave(c.DataDir, *this);
    if (!lock) return;
    try {
        shared::SelectTagOn(c, kCrSlot, kCrTag);
        if (shared::SeekForWrite(c, code, kCrSlot, shared::EmptyKey::Seek) != 0) {
            lock.Release();
            MsgBox("Customer record does not exist!");
            return;
        }
        // The record shown, changed on another PC meanwhile, is not deleted unseen.
        if (code == shownCode_ &&
            !shared::DeleteAsShown(lock, *this, shared::PadRight(c.RecStr, shared::kCreditWidth),
                                   crRec_, "the credit control details of customer " + code)) {
            LoadCustomer();
            return;
        }
        c.RecStr = freed;
        shared::StoreRecord(c, kCrSlot, RecNo(c, kCrSlot));
        QueueWebChange(s_, 1, code, s_.Today);
    } catch (const shared::WriteFailed& e) {
        shared::SaveFailed(lock, *this, e);
        return;
    }
    lock.Release();
    MsgBox("Credit Information for customer code " + code + " has been deleted!");
    ClearBoxes();
    crRec_ = std::string(shared::kCreditWidth, ' ');
    shownCode_.clear();
    FocusFirstBox();
}

void CCrCont::NFLcodes() {
    shared::Core& c = s_.core;
    if (s_.UserLevel >= 3) {
        MsgBox("No Authorisation!");
        return;
    }
    if (MsgBox(std::string("This operation will copy the existing value in the Contract# field to "
                           "the NFL code field and prefixing it with '40'.") +
                   '\r' + "Proceed?",
               vbYesNo + vbDefaultButton2) != vbYes)
        return;
    xb::Table* db = c.DbHandle[kCrSlot];
    setMousePointer(vbHourglass);
    shared::UpdateLock lock = shared::LockForSave(c.DataDir, *this);
    if (!lock) {
        setMousePointer(vbDefault);
        return;
    }
    try {
        if (db) {
            shared::SelectTagOn(c, kCrSlot, kCrTag);
            int rc = shared::Checked(c, kCrSlot, xb::d4top(db));
            while (rc == 0 && !xb::d4eof(db)) {
                std::string rec = shared::ReadRecord(c, kCrSlot);
                const std::string contractNo = shared::FieldAt(rec, 349, 6);
                if (shared::NumVal(contractNo) != 0) {
                    shared::PutField(rec, cr::SUPPCONTNO,
                                     "40" + shared::Right("00000" + shared::Trim(contractNo), 6));
                    c.RecStr = rec;
                    shared::StoreRecord(c, kCrSlot, RecNo(c, kCrSlot));
                }
                rc = shared::Checked(c, kCrSlot, xb::d4skip(db, 1));
            }
        }
    } catch (const shared::WriteFailed& e) {
        shared::SaveFailed(lock, *this, e);
        return;
    }
    lock.Release();
    setMousePointer(vbDefault);
    MsgBox("Operation Complete.");
}

}  // namespace pellmar
