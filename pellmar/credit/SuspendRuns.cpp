// The warning and suspension runs of AutoSuspend over the credit-control records with the ticked
// criteria (over the limit, owing after the terms, the grace or both), the reductions of a debt
// since a day, and the administration fee charged to the listed customers as an "I" adjustment
// with its balance, ledger and summary postings. The runs write autosusp (and the suspension
// run the customer's Suspended flag); the fee writes adjust, customer, genled, summary, autosusp
// and number.dat record 3. All of them under the update lock; the fee leaves out (and names) a
// listed customer charged it already for its present suspension, or for the day, by any PC.
#include <algorithm>
#include <array>
#include <cstdint>
#include <sstream>

#include "pellmar/core/PeriodFigs.h"
#include "pellmar/core/Postings.h"
#include "pellmar/core/Pricing.h"
#include "pellmar/core/Records.h"
#include "pellmar/core/State.h"
#include "pellmar/credit/AutoSuspend.h"
#include "pellmar/credit/PaymentFile.h"
#include "pellmar/credit/PaymentPostings.h"
#include "platform/forms/Constants.h"
#include "platform/xbase/Calls.h"
#include "shared/postings/CustBalance.h"
#include "shared/postings/FormLock.h"
#include "shared/postings/SaveFailed.h"
#include "shared/postings/StockPostings.h"
#include "shared/records/DateEntry.h"
#include "shared/records/LoadStamp.h"
#include "shared/records/RecordFields.h"
#include "shared/records/RecordWalk.h"
#include "shared/records/Tables.h"
#include "shared/records/WriteChecks.h"
#include "shared/schema/Tables.h"
#include "shared/text/DateHelpers.h"
#include "shared/text/TextHelpers.h"

namespace pellmar {

using namespace forms;
using namespace susp;
namespace as = shared::schema::autosusp;
namespace adj = shared::schema::adjust;
namespace cu = shared::schema::customer;

namespace {

constexpr const char* kFeeReason = "Administration fee ";

// A fee as the question shows it: a plain number, no trailing zeros.
std::string PlainNumber(double v) {
    std::ostringstream out;
    out << v;
    return out.str();
}

}  // namespace

double AmtSince(State& s) {
    shared::Core& c = s.core;
    const std::string code = shared::FieldAt(s.CustRec, 2, 4);
    const std::string key = code + shared::AddDays(s.PeriodTo, 1);
    double total = 0;
    // The customer's records of each table from the day on.
    const auto ofCustomer = [&code](const std::string& rec) {
        return rec.compare(1, code.size(), code) == 0;
    };
    shared::WalkFrom(c, kCreditSlot, key, ofCustomer, [&](const std::string& rec) {
        LoadPricing(s, rec, kCreditLine);
        GetPrice(s, shared::FieldAt(rec, 14, 4), shared::FieldAt(rec, 27, 8), kPriceSlot);
        const std::string line = CalcSaleLine(s, shared::ToInt(shared::FieldAt(rec, 18, 3)));
        total += shared::FieldVal(line, 1) - shared::FieldVal(line, 9) + shared::FieldVal(line, 17);
    });
    // The credit adjustments, and the payments but what of them paid accounts begun after the
    // day (a payment of the current week is no reduction of an older debt).
    const TakenOffAfter off = OffBalanceAfter(s, kPaySlot, s.PeriodTo, kPayInvSlot);
    return total + off.credited + off.paid;
}

// The balance still owing of what was owed at the end of date.
double AutoSuspend::Outstanding(const std::string& date) {
    s_.PeriodTo = date;
    CustBalAt(s_);
    return s_.BalFwd - AmtSince(s_);
}

void AutoSuspend::Command8_Click() {
    Run(RunKind::Warning);
}

void AutoSuspend::Command9_Click() {
    Run(RunKind::Suspension);
}

void AutoSuspend::Run(RunKind kind) {
    shared::Core& c = s_.core;
    if (s_.Busy != 0) return;
    const bool warning = kind == RunKind::Warning;
    const char* question =
        warning ? "This  will set a flag (date) for customers whose balance(s) satisfy the "
                  "criteria selected."
                : "This  will SUSPEND customers whose balance(s) satisfy the criteria selected.";
    if (MsgBox(question, vbYesNo + vbDefaultButton2) != vbYes) return;
    int critMask = 0;
    const std::array<std::pair<int, int>, 4> bits = {{{3, 2}, {4, 4}, {5, 8}, {6, 16}}};
    for (const auto& [box, bit] : bits)
        if (Ticked(box)) critMask += bit;
    std::string message;
    if (critMask == 0)
        message = std::string("No criterion for ") + (warning ? "Warning" : "Suspension") +
                  "  has been set!!";
    if (shared::Trim(Text1[0].Text()).empty()) message = "Need a Date!";
    if (!message.empty()) {
        MsgBox(message);
        return;
    }
    // Two PCs running at once would append a customer's record twice, and the suspension run
    // writes customer records: the runs hold the update lock.
    setMousePointer(vbArrowHourglass);
    shared::UpdateLock lock = shared::LockForSave(c.DataDir, *this);
    if (!lock) {
        setMousePointer(vbDefault);
        return;
    }
    setMousePointer(vbHourglass);
    s_.Busy = 1;
    const std::string runDate = shared::DmyToYmd(Text1[0].Text(), shared::BlankDate::ByPosition);
    if (warning) {
        Option1[1].setValue(true);
        Check1[8].setValue(vbChecked);
    } else {
        Option1[0].setValue(true);
        Check1[1].setValue(vbChecked);
        Check1[0].setValue(vbUnchecked);
        Check1[2].setValue(vbUnchecked);
    }
    List1.Clear();
    // The customers' balances price their lines: each product and day is read once a run.
    const shared::PriceMemoRun prices(s_.PriceMemo);
    try {
        RunCustomers(kind, critMask, runDate);
    } catch (const shared::WriteFailed& e) {
        s_.Busy = 0;
        shared::SaveFailed(lock, *this, e);
        return;
    }
    s_.Busy = 0;
    if (!shared::CommitSave(lock, *this)) return;
    setMousePointer(vbDefault);
    MsgBox("Operation Complete!");
}

void AutoSuspend::RunCustomers(RunKind kind, int critMask, const std::string& runDate) {
    shared::Core& c = s_.core;
    const bool warning = kind == RunKind::Warning;
    xb::Table* cr = c.DbHandle[kCrSlot];
    xb::Table* cust = c.DbHandle[kCustSlot];
    if (!cr || !cust || !c.DbHandle[kSuspSlot]) return;
    shared::SetWeekOf(c, runDate);
    // The last day before the period now running, by the invoice period (1 weekly,
    // 2 fortnightly, 3 monthly); 0 has none.
    const std::array<std::string, 4> periodEnd = {
        "", shared::AddDays(c.TransWeek, -1), shared::AddDays(c.TransWeek, -8),
        shared::AddDays(runDate.substr(0, 6) + "01", -1)};
    const int round = shared::ToInt(Text1[2].Text());
    const std::string typed = Text1[0].Text();

    int rc = shared::Checked(c, kCrSlot, xb::d4top(cr));
    for (; rc == 0 && !xb::d4eof(cr); rc = shared::Checked(c, kCrSlot, xb::d4skip(cr, 1))) {
        const std::string creditRec = shared::ReadRecord(c, kCrSlot);
        const std::string code = shared::FieldAt(creditRec, 2, 4);
        // A credit-control record without its customer has nothing to warn or suspend.
        if (shared::SeekForWrite(c, code, kCustSlot, shared::EmptyKey::Seek) != 0) continue;
        s_.CustRec = c.RecStr;
        const std::int32_t custNo = static_cast<std::int32_t>(xb::d4recNoLow(cust));
        if (round != 0 && shared::ToInt(shared::FieldAt(s_.CustRec, 31, 2)) != round) continue;
        const std::string period = shared::FieldAt(s_.CustRec, 274, 1);
        if (period > "7") continue;
        const long suspNo = FindSusp(code);
        std::string suspRec = suspNo != 0 ? c.RecStr : " " + code + std::string(19, ' ');
        const bool rejected = !shared::RTrim(shared::FieldAt(suspRec, as::REJECTDATE)).empty();
        if (warning && suspNo != 0 && rejected) continue;
        if (!warning && Ticked(7) && (suspNo == 0 || !rejected)) continue;

        int critFlags = 0;
        const double limit = shared::NumVal(shared::FieldAt(creditRec, 343, 6));
        if (Ticked(3) && limit > 0 && shared::NumVal(shared::FieldAt(s_.CustRec, 363, 10)) > limit)
            critFlags += 2;
        if (critMask > 2) {
            int p = shared::ToInt(period);
            if (p == 4) p = 3;
            // Periods other than weekly, fortnightly and monthly have no cut-off: no time
            // criterion is met.
            if (p >= 1 && p <= 3) {
                const int terms = shared::ToInt(shared::FieldAt(creditRec, 458, 1)) * 7;
                const int grace = shared::ToInt(shared::FieldAt(creditRec, 459, 1)) * 7;
                const std::string& end = periodEnd[static_cast<std::size_t>(p)];
                if (Ticked(4) && terms != 0 && Outstanding(shared::AddDays(end, -terms)) > 0)
                    critFlags += 4;
                if (Ticked(5) && grace != 0 && Outstanding(shared::AddDays(end, -grace)) > 0)
                    critFlags += 8;
                if (Ticked(6) && grace != 0 &&
                    Outstanding(shared::AddDays(end, -(terms + grace))) > 0)
                    critFlags += 16;
            }
        }
        if (critFlags < critMask) continue;

        shared::PutField(suspRec, warning ? as::REJECTDATE : as::SUSPDATE, runDate);
        c.RecStr = suspRec;
        shared::StoreRecord(c, kSuspSlot, static_cast<std::int32_t>(suspNo));
        if (!warning) {
            // Suspended as the customer search and the purge see it; a payment that brings the
            // balance under the limit clears it again.
            std::string rec = s_.CustRec;
            shared::PutField(rec, cu::SUSPENDED, "1");
            c.RecStr = rec;
            shared::StoreRecord(c, kCustSlot, custNo);
        }
        const std::string name = shared::PadRight(shared::FieldAt(s_.CustRec, 6, 25), 25);
        if (warning)
            List1.AddItem(code + " " + name + typed + " " +
                          shared::YmdToDmy(shared::FieldAt(suspRec, as::SUSPDATE)));
        else
            List1.AddItem(code + " " + name +
                          shared::YmdToDmy(shared::FieldAt(suspRec, as::REJECTDATE)) + " " +
                          typed);
    }
}

void AutoSuspend::Command7_Click() {
    shared::Core& c = s_.core;
    if (s_.Busy != 0) return;
    double fee = shared::NumVal(s_.cfg.Config3.SuspendAdminFee());
    if (fee == 0) fee = 10;
    if (MsgBox("Apply $" + PlainNumber(fee) + "ex GST Admin fee for  " + Text1[0].Text() +
                   "?  (For Customers in List.)",
               vbYesNo + vbDefaultButton2) != vbYes)
        return;
    std::string message;
    if (shared::Trim(Text1[0].Text()).empty()) message = "Need Date!";
    if (List1.ListCount() == 0) message = "No customers!";
    if (Ticked(0)) message = "Admin fee already applied!";
    if (Option1[1].Value()) message = "Not yet suspended!";
    if (!message.empty()) {
        MsgBox(message);
        return;
    }
    setMousePointer(vbArrowHourglass);
    shared::UpdateLock lock = shared::LockForSave(c.DataDir, *this);
    if (!lock) {
        setMousePointer(vbDefault);
        return;
    }
    // The list was made before the lock, and may have been made again since a fee: a listed
    // customer already charged the fee for its present suspension (its autosusp entry carries
    // it, by any PC's run, whatever fee date that run typed), or charged it for this day, is
    // left out and named.
    const std::string date = shared::DmyToYmd(Text1[0].Text(), shared::BlankDate::ByPosition);
    const FeesCharged charged = ChargedAlready(date);
    const std::string leftOut =
        LeftOutLine("Customers already charged the admin fee for their present suspension",
                    charged.suspension) +
        LeftOutLine("Customers already charged the admin fee for " + Text1[0].Text(),
                    charged.onDate);
    std::vector<std::string> skipped = charged.suspension;
    skipped.insert(skipped.end(), charged.onDate.begin(), charged.onDate.end());
    if (skipped.size() == static_cast<std::size_t>(List1.ListCount())) {
        lock.Release();
        setMousePointer(vbDefault);
        MsgBox(leftOut.substr(2));
        Suspended();
        return;
    }
    setMousePointer(vbHourglass);
    s_.Busy = 1;
    const double gst = shared::RoundCents(fee * 0.1);
    try {
        ChargeFees(fee, gst, date, skipped);
    } catch (const shared::WriteFailed& e) {
        s_.Busy = 0;
        shared::SaveFailed(lock, *this, e);
        return;
    }
    s_.Busy = 0;
    setMousePointer(vbDefault);
    if (!shared::CommitSave(lock, *this)) return;
    MsgBox("Admin fee applied" + leftOut);
    Suspended();
}

AutoSuspend::FeesCharged AutoSuspend::ChargedAlready(const std::string& date) {
    shared::Core& c = s_.core;
    FeesCharged out;
    for (int i = 0; i < List1.ListCount(); ++i) {
        const std::string code = List1.List(i).substr(0, 4);
        if (FindSusp(code) != 0 && shared::ToInt(shared::FieldAt(c.RecStr, as::ADMINFEE)) != 0) {
            out.suspension.push_back(code);
            continue;
        }
        bool charged = false;
        shared::WalkFrom(
            c, kAdjSlot, code + date,
            [&](const std::string& rec) { return rec.compare(1, 12, code + date) == 0; },
            [&](const std::string& rec) {
                charged = charged || (shared::FieldAt(rec, adj::ADJTYPE) == "I" &&
                                      shared::FieldAt(rec, adj::ADJREASON) ==
                                          shared::PadRight(kFeeReason, adj::ADJREASON.width));
            });
        if (charged) out.onDate.push_back(code);
    }
    return out;
}

void AutoSuspend::ChargeFees(double fee, double gst, const std::string& date,
                             const std::vector<std::string>& leftOut) {
    shared::Core& c = s_.core;
    xb::Table* adjust = c.DbHandle[kAdjSlot];
    if (!adjust || !c.DbHandle[kCustSlot]) return;
    const double total = fee + gst;
    const bool summary = s_.cfg.Config1.SummaryOn() == "1" && c.DbHandle[kSummarySlot];
    for (int i = 0; i < List1.ListCount(); ++i) {
        const std::string code = List1.List(i).substr(0, 4);
        if (std::ranges::find(leftOut, code) != leftOut.end()) continue;
        std::int32_t recNo = 0;
        if (shared::SeekForWrite(c, s_.ZeroKey, kAdjSlot, shared::EmptyKey::Seek) == 0)
            recNo = static_cast<std::int32_t>(xb::d4recNoLow(adjust));
        std::string rec(adj::kWidth, ' ');
        shared::PutField(rec, adj::CUSTCODE, code);
        shared::PutField(rec, adj::DATE, date);
        shared::PutField(rec, adj::ADJTOTAL, shared::FormatMoney(total, 8));
        shared::PutField(rec, adj::ADJREASON, kFeeReason);
        shared::PutField(rec, adj::ADJTYPE, "I");
        shared::PutField(rec, adj::NUM, NextNumber(s_, 3, 1));
        shared::PutField(rec, adj::ADJGST, shared::FormatMoney(gst, 8));
        c.RecStr = rec;
        shared::StoreRecord(c, kAdjSlot, recNo);
        shared::AddToCustBal(c, code, total, kCustSlot, date);
        PostLedger(s_, "2140", date, kLedSlot, total);
        PostLedger(s_, "4010", date, kLedSlot, total);
        PostLedger(s_, "6510", date, kLedSlot, gst);
        PostLedger(s_, "3120", date, kLedSlot, gst);
        if (summary) {
            const std::string cust = RecordOf(kCustSlot, code, cu::kWidth);
            shared::UpdateSummary(c, kSummarySlot, date + shared::FieldAt(cust, 31, 2),
                                  std::string(24, ' ') + shared::FormatMoney(total - gst, 8) +
                                      shared::FormatMoney(gst, 8));
        }
        const long suspNo = FindSusp(code);
        if (suspNo != 0) {
            std::string susp = c.RecStr;
            shared::PutField(susp, as::ADMINFEE, "1");
            c.RecStr = susp;
            shared::StoreRecord(c, kSuspSlot, static_cast<std::int32_t>(suspNo));
        }
    }
}

}  // namespace pellmar
