// The customer form's save ("Sa&ve", F2): the checks under the update lock, the customer record
// written over its own or appended, the date added, the web change, the extended name and the
// round suffix, and the renumbering of drop positions. Writes customer (slot 1), dateadd (8),
// custdet (17), creditor (6) and, through the web queue, Webin (25).
#include <algorithm>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/forms/Constants.h"
#include "platform/forms/Runtime.h"
#include "platform/xbase/Calls.h"
#include "shared/postings/SaveFailed.h"
#include "shared/postings/WebQueue.h"
#include "shared/records/LoadStamp.h"
#include "shared/records/RecordFields.h"
#include "shared/records/Tables.h"
#include "shared/schema/Tables.h"
#include "shared/text/TextHelpers.h"
#include "vezo/core/CustSearch.h"
#include "vezo/core/SaveLock.h"
#include "vezo/core/State.h"
#include "vezo/customers/CustRecord.h"
#include "vezo/customers/Customer.h"

namespace vezo {

namespace {

namespace t = shared::schema::customer;
using shared::FieldAt;
using shared::PadRight;
using shared::PutField;
using shared::ToInt;

std::string Digit(int n) {
    return std::to_string(n < 0 ? 0 : n);
}

std::string WriteFailed(const std::string& table) {
    return "Could not write to the " + table + " table!  The save stopped.";
}

// The fields of the customer record in the words of the form's labels.
constexpr std::pair<std::string_view, std::string_view> kCaptions[] = {
    {"CODE", "Code"},
    {"NAME", "Name"},
    {"ROUND", "Round  Drop Pos"},
    {"DELIVADDR", "Delivery Address"},
    {"POSTADDR", "Postal Address"},
    {"PHONE", "Telephone"},
    {"FAX", "Fax"},
    {"CONTACT", "Contact"},
    {"PRICESCHED", "Schedule"},
    {"TAXONSCHED", "Calculate Tax On"},
    {"INVTYPE", "Invoice Type"},
    {"INVPERIOD", "Invoice Period"},
    {"PAYMETHOD", "payment method"},
    {"BANK", "Bank"},
    {"BRANCH", "Branch"},
    {"DRAWER", "Drawer"},
    {"CONTRAACCT", "Contra A/C"},
    {"DOCKETFLAG", "docket flags"},
    {"PROMOFLAGS", "promotion flags"},
    {"COMMENT", "Comment"},
    {"HHPRICES", "Handheld Print Prices?"},
    {"SUSPENDED", "Suspended"},
    {"HEADOFFICE", "Head Office Code"},
    {"CONTRCENTS", "Cents/Litre"},
    {"CONTRFRAC", "Cents/Litre"},
    {"CASHDAILY", "Cash Daily Account"},
    {"CUSTTYPE", "Customer Type"},
    {"BALANCE", "balance"},
    {"AGEDBAL", "balance"},
    {"EXTNAME", "Extended Name"},
    {"RNDSUFFIX", "Round Suffix"},
};

}  // namespace

// The checks of the save, in their order, with the CODE tag selected on slot 1.
std::string Customer::SaveCheck() {
    shared::Core& c = s_.core;
    xb::Table* db = c.DbHandle[1];
    if (cust::NormCode(Ccode.Text()) == "0000") {
        if (xb::d4top(db) == xb::kEof) {
            Ccode.setText("1");
        } else {
            xb::d4bottom(db);
            return std::string("Code must be entered! ") + '\r' +
                   " Last Code used : " + FieldAt(shared::ReadRecord(c, 1), t::CODE);
        }
    }
    const std::string code = cust::NormCode(Ccode.Text());
    // The code names the customer's note and suspension files too: only digits and capitals.
    if (!cust::CodeIsValid(code))
        return "The Code may hold only the digits 0-9 and the letters A-Z!";
    if (shared::Trim(Cname.Text()).empty()) return "Must have Name!";
    if (ToInt(DayR[0].Text()) == 0) return "Must have Round for Day 1!";
    const std::string head = cust::NormCode(Text2.Text());
    if (ToInt(Text2.Text()) != 0 && head != code && shared::SeekRecord(c, head, 1) != 0)
        return "Invalid Head Office Code";
    if (Check1.Value() == forms::vbChecked) {
        const int n = Combo6.ListIndex() + 1;
        const std::string contra =
            n >= 1 && n <= 5 ? s_.ContraCodes[static_cast<std::size_t>(n)] : "";
        if (shared::SeekRecord(c, contra, 1) != 0)
            return "Invalid Contra Customer Account specified!";
        cust::RateFields rate;
        if (!cust::ContractRateFields(Text1.Text(), rate))
            return "Cents/Litre must be from 0 to 99.99!";
    }
    return "";
}

std::string Customer::FormRecord(std::string rec, bool newRecord) const {
    const std::string code = cust::NormCode(Ccode.Text());
    PutField(rec, t::CODE, code);
    PutField(rec, t::NAME, Cname.Text());
    for (int d = 1; d <= 7; ++d) {
        PutField(rec, t::ROUNDNO(d), shared::IntPadLeft(DayR[d - 1].Text(), 2));
        PutField(rec, t::DROPPOS(d), shared::IntPadLeft(Drop[d - 1].Text(), 4));
    }
    const bool noPostal =
        shared::RTrim(Dadr1[3].Text() + Dadr1[4].Text() + Dadr1[5].Text()).empty();
    for (int i = 1; i <= 3; ++i) {
        PutField(rec, t::DELIVADDR(i), Dadr1[i - 1].Text());
        PutField(rec, t::POSTADDR(i), Dadr1[noPostal ? i - 1 : i + 2].Text());
    }
    PutField(rec, t::PHONE, Tele[0].Text());
    if (s_.cfg.Config3.SuspendDiscount() != "1") {
        PutField(rec, t::FAX, Tele[1].Text());
    } else {
        PutField(rec, t::FAX.col, 13, Tele[1].Text());
        PutField(rec, t::SUSPDISC, Check3[7].Value() == forms::vbChecked ? "S" : " ");
    }
    PutField(rec, t::CONTACT, Tele[2].Text());
    if (newRecord || s_.UserLevel <= 2) {
        PutField(rec, t::PRICESCHED, Digit(Combo1.ListIndex()));
        PutField(rec, t::TAXONSCHED, Combo2.ListIndex() == 10 ? "N" : Digit(Combo2.ListIndex()));
    }
    PutField(rec, t::INVTYPE, std::string(1, "WRNSF"[std::max(0, Combo3.ListIndex())]));
    const bool contract = Check1.Value() == forms::vbChecked;
    PutField(rec, t::INVPERIOD, contract ? "9" : Digit(Combo4.ListIndex() + 1));
    if (contract) {
        cust::RateFields rate;
        cust::ContractRateFields(Text1.Text(), rate);
        PutField(rec, t::CONTRCENTS, rate.cents);
        PutField(rec, t::CONTRFRAC, rate.frac);
    } else {
        PutField(rec, t::CONTRCENTS, "  ");
    }
    PutField(rec, t::CASHDAILY, Check2.Value() == forms::vbChecked ? "1" : "0");
    // No payment method chosen: the first (the save selects it).
    PutField(rec, t::PAYMETHOD, std::string(1, "$CDVB"[std::max(0, Combo8.ListIndex())]));
    PutField(rec, t::BANK, BankCom[0].Text());
    PutField(rec, t::BRANCH, BankCom[1].Text());
    PutField(rec, t::DRAWER, BankCom[2].Text());
    PutField(rec, t::CONTRAACCT, Digit(Combo6.ListCount() == 0 ? 0 : Combo6.ListIndex() + 1));
    auto on = [](const forms::CheckBox& b) { return b.Value() == forms::vbChecked ? 1 : 0; };
    PutField(rec, t::DOCKETFLAG,
             cust::FlagDigit(on(Check3[3]) + 2 * on(Check3[4]) + 4 * on(Check3[6])));
    PutField(rec, t::PROMOFLAGS,
             cust::FlagDigit(on(Check3[0]) + 2 * on(Check3[1]) + 4 * on(Check3[2])));
    PutField(rec, t::COMMENT, BankCom[3].Text());
    PutField(rec, t::HHPRICES, Combo5.ListIndex() <= 0 ? "N" : Digit(Combo5.ListIndex() - 1));
    PutField(rec, t::SUSPENDED, on(Suspend) ? "1" : "0");
    const std::string head = Text2.Text().substr(0, 4);
    if (!head.empty()) PutField(rec, t::HEADOFFICE.col, static_cast<int>(head.size()), head);
    // A stored type beyond the list is kept while no entry is chosen.
    if (Combo7.ListIndex() >= 0 || newRecord)
        PutField(rec, t::CUSTTYPE, std::string(1, cust::TypeChar(Combo7.ListIndex())));

    return rec;
}

// The save found the customer as the seek under the lock did (NewRecord set): stored is its
// record (blanks when none) at storedNo. A customer the form took for new that is on file now
// was saved on another PC; one it showed that is gone was deleted there. Otherwise the user's
// own changes go over what is stored now, field by field; a field that both changed to
// different values stops the save, the merge (the user's other changes) still in rec.
std::string Customer::ChangedMeanwhile(const std::string& code, const std::string stored,
                                       std::int32_t storedNo, std::string& rec,
                                       std::vector<std::string>& theirs) {
    const bool newRecord = s_.NewRecord == 1;
    rec = FormRecord(stored, newRecord);
    const std::string who = "customer " + code;
    const bool shownStored = !shown_.Empty() && FieldAt(shown_.Records()[0].bytes, t::CODE) == code;
    if (!shownStored && newRecord) return "";
    // Not the customer shown: nothing of the user's is merged into what is shown (rec empty).
    if (!shownStored) {
        rec.clear();
        return who + " (added there)";
    }
    const shared::StampedRecord& was = shown_.Records()[0];
    if (newRecord || storedNo != was.recNo) {
        rec.clear();
        return who + " (deleted there)";
    }

    shared::Core& c = s_.core;
    std::vector<std::string> clashes;
    if (stored != was.bytes) {
        const shared::RecordMerge m =
            shared::MergeRecord(*c.DbHandle[1], was.bytes, stored, FormRecord(was.bytes, false));
        if (!m.Clean() && m.clashes.front() == "DELETED") {
            rec.clear();
            return who + " (deleted there)";
        }
        clashes = m.clashes;
        theirs = m.theirs;
        rec = m.rec;
    }
    // A side box the user left alone takes what another PC stored meanwhile.
    auto side = [&](forms::TextBox& box, const std::string& shown, const std::string& now,
                    const char* field) {
        if (now == shown || box.Text() == now) return;
        if (box.Text() == shown) {
            box.setText(now);
            theirs.push_back(field);
        } else {
            clashes.push_back(field);
        }
    };
    if (hasCustDet_ && !shared::Trim(Tele[4].Text()).empty()) {
        const std::string now =
            shared::SeekRecord(c, code, 17) == 0
                ? shared::Trim(FieldAt(c.RecStr, shared::schema::custdet::EXTNAME))
                : "";
        side(Tele[4], shownExt_, now, "EXTNAME");
    }
    if (s_.cfg.Config3.RoundSuffixOn() == "1") {
        const std::string now =
            shared::SeekRecord(c, code, 6) == 0
                ? shared::RTrim(FieldAt(c.RecStr, shared::schema::creditor::RNDSUFFIX))
                : "";
        side(Tele[3], shownSuffix_, now, "RNDSUFFIX");
    }
    if (clashes.empty()) return "";
    return "the " + shared::ClashNames(clashes, kCaptions) + " of " + who;
}

void Customer::Command3_Click() {
    if (s_.UserLevel > 3) return;
    shared::Core& c = s_.core;
    xb::Table* db = c.DbHandle[1];
    runtime().setMousePointer(forms::vbHourglass);
    shared::UpdateLock lock = LockForSave(s_, *this);
    if (!lock) {
        runtime().setMousePointer(forms::vbDefault);
        return;
    }
    xb::d4tagSelect(db, c.TagHandle[1]);
    auto refuse = [&](const std::string& message) {
        RestoreOrder();
        lock.Release();
        runtime().setMousePointer(forms::vbDefault);
        Command3.setCaption("Sa&ve");
        MsgBox(message);
    };
    if (const std::string message = SaveCheck(); !message.empty()) return refuse(message);

    Command3.setCaption("Saving..");
    const std::string code = cust::NormCode(Ccode.Text());
    Ccode.setText(code);

    std::string rec;
    long recNo = 0;
    const std::int16_t found = shared::SeekRecord(c, code, 1);
    if (shared::ReadFailed(found)) {
        // A record of the code that cannot be read: a new one would be a second customer of it.
        return refuse(DamagedMessage(code));
    }
    if (found != 0) {
        s_.NewRecord = 1;
        rec = std::string(t::kWidth, ' ');
        s_.CustRec = rec;
    } else {
        s_.NewRecord = 0;
        rec = shared::ReadRecord(c, 1);
        recNo = xb::d4recNoLow(db);
        // Between a normal and a contract customer only while it has no weekly sales lines.
        const std::string period = FieldAt(rec, t::INVPERIOD);
        const bool ticked = Check1.Value() == forms::vbChecked;
        if ((period > "8" && !ticked) || (period < "8" && ticked)) {
            if (shared::SeekRecord(c, code + " ", 4) != xb::kEof &&
                FieldAt(shared::ReadRecord(c, 4), 2, 4) == code)
                return refuse(
                    "Can not change from Normal customer to Contract (or reverse) if transactions "
                    "exist!");
        }
    }

    std::vector<std::string> theirs;
    if (const std::string changed =
            ChangedMeanwhile(code, rec, static_cast<std::int32_t>(recNo), rec, theirs);
        !changed.empty()) {
        // The stored customer is shown with the user's changes that clashed with nothing kept
        // in their boxes (and still to be saved): only a clashing field is typed again.
        const int typed = s_.DataChanged;
        const std::string ext = Tele[4].Text(), suffix = Tele[3].Text();
        const std::string extWas = shownExt_, suffixWas = shownSuffix_;
        refuse(shared::ChangedMeanwhileText(changed));
        if (SeekCode(code)) {
            DisplayCust(rec);
            if (!rec.empty()) {
                if (ext != extWas && shownExt_ == extWas) Tele[4].setText(ext);
                if (suffix != suffixWas && shownSuffix_ == suffixWas) Tele[3].setText(suffix);
                s_.DataChanged = typed;
            }
        } else if (!damaged_) {
            c.RetCode = xb::kEof;
            DisplayCust();
            Ccode.setText(code);
        }
        return;
    }
    if (Check1.Value() == forms::vbChecked) {
        cust::RateFields rate;
        cust::ContractRateFields(Text1.Text(), rate);
        Text1.setText(rate.box);
    }
    if (Combo8.ListIndex() < 0) Combo8.setListIndex(0);

    c.RecStr = rec;
    if (shared::WriteRecord(c, 1, s_.NewRecord == 1 ? 0 : recNo) != 0)
        return refuse(WriteFailed("customer"));
    if (s_.NewRecord == 1 && hasDateAdd_) {
        c.RecStr = " " + code + s_.Today + std::string(19, ' ');
        if (shared::WriteRecord(c, 8, 0) != 0) return refuse(WriteFailed("date added"));
    }
    RestoreOrder();

    if (ToInt(s_.cfg.Config1.UniqueRoundPos()) != 0 && !Reposition())
        return refuse(WriteFailed("customer"));

    xb::d4tagSelect(db, c.TagHandle[1]);
    LoadCustSearch(s_, 0);

    if (s_.cfg.Config3.WebOrders() == "1") {
        const int web = shared::SeekRecord(c, code, 6) == 0
                            ? ToInt(FieldAt(c.RecStr, shared::schema::creditor::WEBCUST))
                            : 0;
        try {
            if (web == 1) shared::QueueWebChange(c, s_.cfg, shared::kWebCustomer, code, s_.Today);
        } catch (const shared::WriteFailed& e) {
            RestoreOrder();
            Command3.setCaption("Sa&ve");
            shared::SaveFailed(lock, *this, e);
            return;
        }
    }

    if (hasCustDet_ && !shared::Trim(Tele[4].Text()).empty()) {
        namespace cd = shared::schema::custdet;
        long detNo = 0;
        std::string det;
        if (shared::SeekRecord(c, code, 17) == 0 || shared::SeekRecord(c, "0000", 17) == 0) {
            det = shared::ReadRecord(c, 17);
            detNo = xb::d4recNoLow(c.DbHandle[17]);
        } else {
            det = std::string(cd::kWidth, ' ');
        }
        PutField(det, cd::CODE, code);
        PutField(det, cd::EXTNAME, Tele[4].Text());
        c.RecStr = det;
        if (shared::WriteRecord(c, 17, detNo) != 0) return refuse(WriteFailed("customer detail"));
    }

    if (s_.cfg.Config3.RoundSuffixOn() == "1") {
        namespace cr = shared::schema::creditor;
        long credNo = 0;
        std::string cred;
        if (shared::SeekRecord(c, code, 6) == 0) {
            cred = shared::ReadRecord(c, 6);
            credNo = xb::d4recNoLow(c.DbHandle[6]);
        } else {
            cred = std::string(cr::kWidth, ' ');
        }
        PutField(cred, cr::CODE, code);
        if (Tele[3].Text() < "A" || Tele[3].Text() > "Z") Tele[3].setText("");
        PutField(cred, cr::RNDSUFFIX, Tele[3].Text());
        c.RecStr = cred;
        if (shared::WriteRecord(c, 6, credNo) != 0) return refuse(WriteFailed("credit control"));
    }

    Command3.setCaption("Sa&ve");
    if (!shared::CommitSave(lock, *this)) return;
    runtime().setMousePointer(forms::vbDefault);
    MsgBox("Information Saved!");
    xb::d4tagSelect(db, c.TagHandle[1]);
    shared::SeekRecord(c, code, 1);
    DisplayCust();
    RestoreOrder();
    // The balance and its ageing are the sales' and payments' to keep: the user is told only of
    // what the other PC changed of the customer's details.
    std::erase_if(theirs,
                  [](const std::string& f) { return f == "BALANCE" || f.starts_with("AGEDBAL"); });
    if (!theirs.empty())
        MsgBox(shared::KeptMeanwhileText("the " + shared::ClashNames(theirs, kCaptions) +
                                         " of customer " + code));
}

// Within each round of each day changed on the form, drop positions made to increase strictly in
// round, position and code order: a customer whose position is not above the one before it
// takes that one + 1. A position that would pass 9999 is not written (the customer keeps its
// own). Each customer is renumbered at most once a day (a renumbered customer is met again
// further on in the order).
bool Customer::Reposition() {
    shared::Core& c = s_.core;
    xb::Table* db = c.DbHandle[1];
    for (int d = 1; d <= 7; ++d) {
        if ((s_.DataChanged & (1 << d)) == 0) continue;
        std::set<std::string> renumbered;
        xb::d4tagSelect(db, c.TagHandle[static_cast<std::size_t>(30 + d)]);
        int rc = xb::d4top(db);
        bool first = true;
        int round = 0, last = 0;
        while (rc == 0) {
            std::string rec = shared::ReadRecord(c, 1);
            const int r = ToInt(FieldAt(rec, t::ROUNDNO(d)));
            if (first || r != round) {
                round = r;
                last = 0;
                first = false;
            }
            const std::string code = FieldAt(rec, t::CODE);
            if (round != 0 && !renumbered.contains(code)) {
                const int stored = ToInt(FieldAt(rec, t::DROPPOS(d)));
                const int pos = std::max(stored, last + 1);
                last = pos;
                if (pos != stored && pos <= 9999) {
                    const std::string oldKey = FieldAt(rec, t::ROUND(d)) + code;
                    PutField(rec, t::DROPPOS(d), shared::IntPadLeft(std::to_string(pos), 4));
                    c.RecStr = rec;
                    if (shared::WriteRecord(c, 1, xb::d4recNoLow(db)) != 0) return false;
                    renumbered.insert(code);
                    // The record moved on in the order: go on from the key after its old one,
                    // unless that is the record itself.
                    rc = shared::SeekRecord(c, oldKey, 1);
                    if (rc == xb::kAfter && FieldAt(shared::ReadRecord(c, 1), t::CODE) != code) {
                        rc = 0;
                        continue;
                    }
                    rc = xb::d4skip(db, 1);
                    continue;
                }
            }
            rc = xb::d4skip(db, 1);
        }
    }
    s_.DataChanged = 0;
    RestoreOrder();
    return true;
}

}  // namespace vezo
