// The customer form's operations over every customer (F6 the tax schedule, F8/F9 the promotion
// flag, F7 the processor contract numbers) and the drop-position suggestion. F6 to F9 rewrite
// customer (slot 1) under the update lock; F7 reads creditor (slot 6); the suggestion only reads.
#include <algorithm>
#include <array>
#include <functional>
#include <vector>

#include "platform/forms/Constants.h"
#include "platform/forms/Runtime.h"
#include "platform/xbase/Calls.h"
#include "shared/postings/SaveFailed.h"
#include "shared/records/RecordFields.h"
#include "shared/records/Tables.h"
#include "shared/schema/Tables.h"
#include "shared/text/TextHelpers.h"
#include "vezo/core/SaveLock.h"
#include "vezo/core/State.h"
#include "vezo/customers/CustRecord.h"
#include "vezo/customers/Customer.h"

namespace vezo {

namespace {

namespace t = shared::schema::customer;
using shared::FieldAt;
using shared::PutField;
using shared::ToInt;

constexpr const char* kWriteFailed =
    "Could not write to the customer table!  The operation stopped.";

// Words of an address that say nothing about where it is.
bool StreetWord(const std::string& w) {
    static const char* const kWords[] = {"ROAD", "RD",    "RD.",   "STREET", "PLACE", "ST.",
                                         "ST",   "STS",   "STS.",  "COURT",  "CRT",   "AVE",
                                         "AV",   "DRIVE", "CLOSE", "RISE"};
    return std::ranges::any_of(kWords, [&](const char* k) { return w == k; });
}

// The three delivery lines, each followed by a blank, upper-cased.
std::string AddressText(const std::array<std::string, 3>& lines) {
    std::string s;
    for (const auto& l : lines) s += l + " ";
    return shared::UCase(s);
}

}  // namespace

// Every customer in code order rewritten by change, under the update lock; the form's customer
// shown again afterwards. Users above level 2 get nothing.
static bool WalkAll(State& s, forms::Form& form, const std::function<void(std::string&)>& change,
                    std::string& failed) {
    shared::Core& c = s.core;
    shared::UpdateLock lock = LockForSave(s, form);
    if (!lock) return false;
    xb::Table* db = c.DbHandle[1];
    xb::d4tagSelect(db, c.TagHandle[1]);
    for (int rc = xb::d4top(db); rc == 0; rc = xb::d4skip(db, 1)) {
        std::string rec = shared::ReadRecord(c, 1);
        change(rec);
        c.RecStr = rec;
        if (shared::WriteRecord(c, 1, xb::d4recNoLow(db)) != 0) {
            failed = kWriteFailed;
            break;
        }
    }
    return shared::CommitSave(lock, form);  // false: told, and put back
}

void Customer::SetTaxSched() {
    if (s_.UserLevel > 2) return;
    if (MsgBox("About to set 'Calculate Tax On'  to  'Schedule' value  for ALL customers!",
               forms::vbOKCancel + forms::vbDefaultButton2) != forms::vbOK)
        return;
    runtime().setMousePointer(forms::vbHourglass);
    std::string failed;
    WalkAll(
        s_, *this,
        [](std::string& rec) { PutField(rec, t::TAXONSCHED, FieldAt(rec, t::PRICESCHED)); },
        failed);
    if (SeekCode(cust::NormCode(Ccode.Text()))) DisplayCust();
    runtime().setMousePointer(forms::vbDefault);
    if (!failed.empty()) MsgBox(failed);
}

void Customer::PromoOnOff(int on) {
    if (s_.UserLevel > 2) return;
    const std::string word = on == 1 ? "On" : "Off";
    if (MsgBox("About to turn Promotions " + word + " for ALL customers!",
               forms::vbOKCancel + forms::vbDefaultButton2) != forms::vbOK)
        return;
    runtime().setMousePointer(forms::vbHourglass);
    std::string failed;
    WalkAll(
        s_, *this,
        [on](std::string& rec) {
            const int bits = (cust::FlagBits(FieldAt(rec, t::PROMOFLAGS)) & 6) | on;
            PutField(rec, t::PROMOFLAGS, cust::FlagDigit(bits));
        },
        failed);
    if (SeekCode(cust::NormCode(Ccode.Text()))) DisplayCust();
    runtime().setMousePointer(forms::vbDefault);
    if (!failed.empty()) MsgBox(failed);
}

// The processor's contract number of each contract customer written over the first 8
// characters of its drawer. The walk holds the update lock, so that a balance posted by another
// PC between a read and its write is not lost, and it keeps the level rule of F6, F8 and F9.
void Customer::ContractNosToDrawer() {
    if (s_.UserLevel > 2) return;
    if (MsgBox("Move NFL Contract# to Drawer field? (For contract customers.)",
               forms::vbYesNoCancel + forms::vbDefaultButton2) != forms::vbYes)
        return;
    shared::Core& c = s_.core;
    xb::Table* db = c.DbHandle[1];
    {
        shared::UpdateLock lock = LockForSave(s_, *this);
        if (!lock) return;
        xb::d4tagSelect(db, c.TagHandle[1]);
        for (int rc = xb::d4top(db); rc == 0; rc = xb::d4skip(db, 1)) {
            std::string rec = shared::ReadRecord(c, 1);
            if (!cust::IsContract(rec)) continue;
            const std::string code = FieldAt(rec, t::CODE);
            if (shared::SeekRecord(c, code, 6) != 0) continue;
            const std::string contract = FieldAt(c.RecStr, shared::schema::creditor::SUPPCONTNO);
            PutField(rec, shared::schema::Col{t::DRAWER.col, 8}, contract);
            c.RecStr = rec;
            if (shared::WriteRecord(c, 1, xb::d4recNoLow(db)) != 0) {
                lock.Release();
                RestoreOrder();
                MsgBox(kWriteFailed);
                return;
            }
            shared::SeekRecord(c, code, 1);
        }
        if (!shared::CommitSave(lock, *this)) {
            RestoreOrder();
            return;
        }
    }
    RestoreOrder();
    MsgBox("Operation complete!");
}

// Suggests a drop position for the form's customer: the customer of the same round on the
// current day (or of any round with "All Rounds") whose delivery address shares most words
// with the form's. Writes nothing.
void Customer::Command6_Click() {
    shared::Core& c = s_.core;
    xb::Table* db = c.DbHandle[1];
    const int day = curDay_;
    const bool allRounds = Check3[5].Value() == forms::vbChecked;
    std::string round;
    if (!allRounds) {
        round = shared::IntPadLeft(DayR[day - 1].Text(), 2);
        if (ToInt(round) == 0) {
            MsgBox("No Round entered for Day!");
            return;
        }
    }

    std::vector<std::string> words;
    {
        const std::string text = AddressText({Dadr1[0].Text(), Dadr1[1].Text(), Dadr1[2].Text()});
        std::size_t from = 0;
        while (from < text.size() && words.size() < 10) {
            std::size_t blank = text.find(' ', from);
            if (blank == std::string::npos) blank = text.size();
            const std::string w = text.substr(from, blank - from);
            from = blank + 1;
            if (shared::Trim(w).empty()) continue;
            if (w.size() <= 3 && ToInt(w) >= 1) continue;
            if (StreetWord(w)) continue;
            words.push_back(w);
        }
    }

    const std::string own = shared::PadCode(Ccode.Text(), 4);
    std::string bestCode;
    int best = 0;
    int held = 0;
    int rc = 0;
    if (allRounds) {
        rc = xb::d4top(db);
    } else {
        xb::d4tagSelect(db, c.TagHandle[static_cast<std::size_t>(30 + day)]);
        rc = shared::SeekRecord(c, round, 1);
        if (rc == xb::kAfter) rc = 0;
    }
    for (; rc == 0 && held < 500; rc = xb::d4skip(db, 1)) {
        const std::string rec = shared::ReadRecord(c, 1);
        if (!allRounds && FieldAt(rec, t::ROUNDNO(day)) != round) break;
        if (ToInt(FieldAt(rec, t::SUSPENDED)) == 1) continue;
        const std::string text =
            AddressText({FieldAt(rec, t::DELIVADDR(1)), FieldAt(rec, t::DELIVADDR(2)),
                         FieldAt(rec, t::DELIVADDR(3))});
        int score = 0;
        for (const auto& w : words)
            if (text.find(w) != std::string::npos) ++score;
        const std::string code = FieldAt(rec, t::CODE);
        if (score > 0 && code != own) {
            ++held;
            if (score > best) {
                best = score;
                bestCode = code;
            }
        }
    }

    std::string msg = "Rating " + std::to_string(best) + ". ";
    if (best > 0) {
        xb::d4tagSelect(db, c.TagHandle[1]);
        std::string drop;
        if (shared::SeekRecord(c, bestCode, 1) == 0)
            drop = FieldAt(shared::ReadRecord(c, 1), t::DROPPOS(day));
        msg += "Close to Customer Code " + bestCode + "  Drop Pos " + drop;
    } else {
        msg += "No position to suggest!";
    }
    RestoreOrder();
    MsgBox(msg);
}

}  // namespace vezo
