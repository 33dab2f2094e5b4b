// The hand-held payment import: cpayment (slot 6), paydet (11), the customer's balance and
// ageing (customer, 1), genled (7), summary (12), and the allocation to the open weeks: the
// paid flags of invprod (4) and payinv (10), valued from prdprice, credit and adjust. The
// tables are the payment screen's, on its slots.
#include "vezo/handheld/ImportPay.h"

#include <algorithm>
#include <cctype>

#include "platform/forms/Runtime.h"
#include "platform/os/File.h"
#include "platform/xbase/Calls.h"
#include "shared/postings/CustBalance.h"
#include "shared/postings/LedgerPostings.h"
#include "shared/postings/StockPostings.h"
#include "shared/records/DateEntry.h"
#include "shared/records/FixedFiles.h"
#include "shared/records/RecordFields.h"
#include "shared/records/Tables.h"
#include "shared/schema/Tables.h"
#include "shared/text/DateHelpers.h"
#include "shared/text/TextHelpers.h"
#include "vezo/accounts/OpenAccounts.h"
#include "vezo/core/EntrySteps.h"
#include "vezo/core/Slots.h"
#include "vezo/core/State.h"
#include "vezo/handheld/ImportRun.h"

namespace vezo {

namespace {

using shared::FieldAt;
using shared::FormatMoney;
namespace ps = payslot;
namespace ip = shared::schema::invprod;

// A blank field passes, since there is nothing left to test after trimming; a blank between two
// characters does not.
bool IsCode(const std::string& field) {
    for (char ch : shared::Trim(field))
        if (!std::isalnum(static_cast<unsigned char>(ch))) return false;
    return true;
}

// Blanks around an optional sign, digits and at most one point with up to two decimals.
bool IsMoneyText(const std::string& field) {
    std::string t = shared::Trim(field);
    // Only one leading sign is taken off, so "--5" and "- 5" fail the digit test below.
    if (!t.empty() && t[0] == '-') t.erase(0, 1);
    const std::size_t pt = t.find('.');
    const std::string whole = t.substr(0, pt);
    // Everything after the first point counts as decimals, so a second point is refused by the
    // length or the digit test.
    const std::string frac = pt == std::string::npos ? "" : t.substr(pt + 1);
    // One side of the point may be missing: "5." and ".50" pass, while a blank field, "-" and "."
    // do not.
    if (whole.empty() && frac.empty()) return false;
    if (frac.size() > 2) return false;
    for (char ch : whole + frac)
        if (!std::isdigit(static_cast<unsigned char>(ch))) return false;
    return true;
}

// A blank field passes, so a payment without a cheque number is accepted.
bool DigitsAndBlanks(const std::string& field) {
    for (char ch : field)
        if (ch != ' ' && !std::isdigit(static_cast<unsigned char>(ch))) return false;
    return true;
}

// Gives the amount as stored in the records; Allocate also compares these texts, so tiny
// differences between doubles do not hide an equal amount.
std::string Money8(double v) {
    return FormatMoney(v, 8);
}

// Writes rec over the first freed record of key on slot, else appends it.
bool WriteOverFreed(State& s, const std::string& key, int slot, const std::string& rec) {
    const std::int32_t recNo = FreedRecNo(s.core, key, slot);
    // RecStr is filled after the lookup, because seeks load records into it and WriteRecord writes
    // what it holds.
    s.core.RecStr = rec;
    return shared::WriteRecord(s.core, slot, recNo) == 0;
}

// Allocates payment payNum of amount to the open amounts: the first of exactly that amount,
// else the open amounts in turn while money is left.
bool Allocate(State& s, double amount, const std::string& payNum) {
    const auto open = GetUnpaidAc(s);
    // An exact match wins over age: with 40, 60 and 100 open, a payment of 100 settles the third
    // and leaves the older two alone.
    for (const auto& [amt, date] : open)
        if (Money8(amt) == Money8(amount)) return MarkPayinv(s, date, amount, '1', payNum);
    double rest = amount;
    for (const auto& [amt, date] : open) {
        // Entries with nothing open, or with more paid than owed, take no money. With 40 and 60
        // open, a payment of 70 marks the first '1' with 40 and the second '0' with the remaining
        // 30; rest then falls to -30 and the loop ends.
        if (amt > 0.005) {
            const bool whole = shared::RoundCents(rest) >= shared::RoundCents(amt);
            if (!MarkPayinv(s, date, whole ? amt : rest, whole ? '1' : '0', payNum)) return false;
            rest -= amt;
        }
        if (shared::RoundCents(rest) < 0.01) break;
    }
    // Money left after the last listed amount gets no payinv record; the customer's balance was
    // already reduced by the full payment.
    return true;
}

}  // namespace

// ImportData runs this before it renames or posts the file, so one bad record keeps the whole file
// from being booked. Records are counted from 1 in the message.
std::string CheckPayRecords(const std::vector<std::vector<std::string>>& records) {
    for (std::size_t i = 0; i < records.size(); ++i) {
        const auto& r = records[i];
        const std::string at = "record " + std::to_string(i + 1) + ": ";
        if (!IsCode(r[0])) return at + "the customer field is not a code";
        if (!IsMoneyText(r[1])) return at + "the amount is not a money text";
        if (!DigitsAndBlanks(r[3])) return at + "the cheque number is not a number";
    }
    return "";
}

void UpdatePay(State& s, HhRun& run, const std::string& name, const std::string& date,
               const std::vector<std::vector<std::string>>& records) {
    shared::Core& c = s.core;
    CloseTables(s);
    OpenPaymentTables(s, false);
    // The postings and MarkPayinv move TransWeek; it is put back after the loop, also when a
    // failure breaks out of it.
    const std::string keptWeek = c.TransWeek;
    const bool oldest = s.cfg.Config1.HhPayOldest() == "1";
    for (const auto& r : records) {
        const std::string cust = shared::PadCode(r[0], 4);
        const double amount = shared::NumVal(r[1]);
        // An unknown customer is reported only for an amount above 0.02, and the other payments of
        // the file go on.
        if (shared::SeekRecord(c, cust, ps::kCustomer) != 0) {
            if (amount > 0.02) forms::MsgBox(c.Rt, "Customer " + cust + " not found!");
            continue;
        }
        s.CustRec = c.RecStr;
        // The test is written as "not above 0.02", so negative amounts are passed over as well.
        if (FieldAt(s.CustRec, 274, 1) > "7" || !(amount > 0.02)) continue;
        if (run.Progress) run.Progress("  " + FieldAt(s.CustRec, 6, 25));
        // Any nonzero number in the third field makes the payment a cheque, which also gets a
        // paydet record.
        const std::string payType = shared::ToInt(r[2]) != 0 ? "1" : "0";
        std::string payNum;
        try {
            // The number is drawn before anything of this payment is written, so a counter failure
            // leaves no half-recorded payment.
            payNum = shared::NextNumber(
                c, shared::kPayNum,
                shared::NumbersOnFile(c, ps::kPayment, shared::schema::cpayment::PAYNUM.col,
                                      shared::schema::cpayment::PAYNUM.len, "PAYNUM"));
        } catch (const os::Error& e) {
            run.Refused.push_back(name + ": " + shared::CounterFileText(e));
            break;
        }
        bool ok = WriteOverFreed(
            s, s.ZeroKey, ps::kPayment,
            " " + cust + date + Money8(amount) + payType + payNum + "H" + std::string(6, ' '));
        // The cheque details carry the same payNum as the cpayment record and are written only
        // once that record is stored.
        if (ok && payType == "1")
            ok = WriteOverFreed(s, s.ZeroKey.substr(0, 7), ps::kPayDet,
                                " " + payNum + r[3] + FieldAt(s.CustRec, 276, 47) + "   ");
        if (!ok) {
            run.Refused.push_back(name + ": the payment of customer " + cust +
                                  " could not be written");
            break;
        }
        // Each payment is aged against its own week: the oldest, or the week of its date.
        if (oldest)
            c.TransWeek = "00000000";
        else
            shared::SetWeekOf(c, date);
        // TransWeek must already hold the week chosen above, as the balance is aged against it.
        shared::ReduceCustBal(c, cust, amount, ps::kCustomer);
        // The two postings are equal and opposite, so together they leave the ledger's sum
        // unchanged.
        shared::PostLedger(c, s.cfg, "2140", date, ps::kLedger, -amount);
        shared::PostLedger(c, s.cfg, "2110", date, ps::kLedger, amount);
        if (s.cfg.Config1.SummaryOn() == "1")
            shared::UpdateSummary(c, ps::kSummary, date + FieldAt(s.CustRec, 31, 2),
                                  std::string(48, ' ') + Money8(amount));
        if (oldest) {
            ok = Allocate(s, amount, payNum);
        } else {
            // Sets the week again after the postings, since the date below is counted from
            // TransWeek. A cash-daily customer is marked on the payment's date, others on the last
            // day of its week: a week starting 20240108 gives 20240114. The flag is '0' here
            // because the amount is not compared with what is open.
            shared::SetWeekOf(c, date);
            const bool cash = IsCashDaily(s.CustRec);
            ok = MarkPayinv(s, cash ? date : shared::AddDays(c.TransWeek, 6), amount, '0', payNum);
        }
        if (!ok) {
            run.Refused.push_back(name + ": the allocation of customer " + cust +
                                  " could not be written");
            break;
        }
    }
    c.TransWeek = keptWeek;
    CloseTables(s);
}

std::vector<std::pair<double, std::string>> GetUnpaidAc(State& s) {
    // The open amounts are those of the payment screen, whatever its unpaid-check option.
    const std::string skip = s.cfg.Config1.SkipUnpaidCheck();
    // GetUnpaid reads this option, so it is forced to "0" for the one call and then restored.
    s.cfg.Config1.SetSkipUnpaidCheck("0");
    std::vector<std::string> entries = GetUnpaid(s);
    s.cfg.Config1.SetSkipUnpaidCheck(skip);
    // Oldest first, as the screen's sorted list stands and a typed payment pays: the weeks of
    // part-paid lines and those without sales lines come after the unpaid ones otherwise.
    std::sort(entries.begin(), entries.end());
    UseTag(s, ps::kLines, ps::kLinesCodeTag);
    std::vector<std::pair<double, std::string>> out;
    for (const std::string& e : entries) {
        // The cut comes after the sort, so the newest entries are the ones dropped.
        if (out.size() == 14) break;
        // An entry begins with its date and a separator after year and month: "2024-01-14" becomes
        // "20240114".
        const std::string ymd = e.substr(0, 4) + e.substr(5, 2) + e.substr(8, 2);
        out.emplace_back(shared::RoundCents(EntryAmount(e) - EntryPaid(e)), ymd);
    }
    return out;
}

double InvCredAdj(State& s, const std::string& date, bool singleDay) {
    return IvCreditAdj(s, date, singleDay ? 1 : 0);
}

bool MarkPayinv(State& s, const std::string& date, double amount, char flag,
                const std::string& payNum) {
    shared::Core& c = s.core;
    const bool cash = IsCashDaily(s.CustRec);
    const std::string cust = FieldAt(s.CustRec, 2, 4);
    // Moves TransWeek to the week of date and leaves it there; callers that need the former week
    // must keep it themselves, as UpdatePay does.
    shared::SetWeekOf(c, date);
    const std::string key = cust + c.TransWeek;
    const int day = c.DayNo;
    UseTag(s, ps::kLines, ps::kLinesCodeTag);
    xb::Table* db = c.DbHandle[ps::kLines];
    for (int rc = shared::SeekRecord(c, key, ps::kLines); (rc == 0 || rc == 2) && !xb::d4eof(db);
         rc = xb::d4skip(db, 1)) {
        std::string line = shared::ReadRecord(c, ps::kLines);
        if (line.substr(1, 12) != key) break;
        // For a cash-daily customer the week counts as paid only when every day is, so PAID starts
        // at "0" and the flag goes to the day alone. When day 7 is paid after "1111110", the seven
        // flags read "1111111" and PAID becomes "1".
        shared::PutField(line, ip::PAID, cash ? "0" : std::string(1, flag));
        shared::PutField(line, ip::DAYPAID(day), std::string(1, flag));
        if (FieldAt(line, 49, 7) == "1111111") shared::PutField(line, ip::PAID, "1");
        c.RecStr = line;
        if (shared::WriteRecord(c, ps::kLines, static_cast<std::int32_t>(xb::d4recNoLow(db))) != 0)
            return false;
    }
    // The payinv link is written last, and also when the week has no sales lines; a failed line
    // write above returns before it.
    return WriteOverFreed(s, s.ZeroKey, ps::kPayInv, " " + cust + date + payNum + Money8(amount));
}

}  // namespace vezo
