// The close of the previous financial year, under the update lock.
#include "keldra/maintenance/YearEnd.h"

#include <cmath>
#include <functional>
#include <map>

#include "keldra/config/ConfigPages.h"
#include "keldra/config/Pricing.h"
#include "keldra/config/Records.h"
#include "keldra/config/State.h"
#include "keldra/config/SupervisorPostings.h"
#include "keldra/maintenance/LedgerRebuild.h"
#include "keldra/maintenance/LedgerSteps.h"
#include "keldra/maintenance/MaintenanceRun.h"
#include "platform/forms/Constants.h"
#include "platform/xbase/Calls.h"
#include "shared/postings/LedgerPostings.h"
#include "shared/records/Core.h"
#include "shared/records/RecordFields.h"
#include "shared/records/Tables.h"
#include "shared/records/WeekFiles.h"
#include "shared/schema/Tables.h"
#include "shared/text/DateHelpers.h"
#include "shared/text/TextHelpers.h"

namespace keldra {

using namespace forms;

namespace {

namespace gl = shared::schema::genled;

constexpr int kLedgerSlot = 1;
constexpr const char* kRetainedProfit = "1020";
constexpr const char* kEquity = "1010";
// The tables of the transactions that post to equity beside another account.
constexpr int kAdjustSlot = 2, kSupplierAdjustSlot = 3, kPostingSlot = 4, kExpenseSlot = 5;

// Every live record of a table opened on slot, in its selected order.
void EachRecord(State& st, int slot, const std::function<void(const std::string&)>& each) {
    shared::Core& core = st.core();
    xb::Table* t = core.DbHandle[static_cast<std::size_t>(slot)];
    if (!t) return;
    for (int r = xb::d4top(t); r == 0; r = xb::d4skip(t, 1)) {
        const std::string rec = shared::ReadRecord(core, slot);
        if (!rec.empty() && rec[0] != '*') each(rec);
    }
}

// What this year's buckets of the equity accounts (1010-1999) take, by month (July first), from
// the transactions dated in the year that post to equity and to another account at once: the
// customers' opening balances (adjust type "O", 1010 against 2140), the suppliers' adjustments
// of type "0" (1010 against 3110), the ledger postings with an equity account on either side (a
// drawing, capital paid in, a transfer between two equity accounts) and the expenses charged to
// an equity account (debited, the bank credited). The year's dates are the ledger rebuild's, so
// that the books it rebuilds are the books this expects.
using EquityMonths = std::map<std::string, MonthAmounts>;
EquityMonths BalancedEquity(State& st, int year) {
    namespace ad = shared::schema::adjust;
    namespace sa = shared::schema::sadjust;
    namespace po = shared::schema::posting;
    namespace ex = shared::schema::expense;
    const std::string from = std::to_string(year) + "0701", to = std::to_string(year + 1) + "0630";
    EquityMonths moved;
    const auto add = [&](const std::string& code, const std::string& date, double amount) {
        if (code < kEquity || code > "1999" || date < from || date > to) return;
        moved[code][static_cast<std::size_t>(FinancialMonth(date))] += amount;
    };
    const auto money = [](const std::string& rec, shared::schema::Col c) {
        return shared::NumVal(shared::FieldAt(rec, c));
    };
    OpenTable(st, "adjust", kAdjustSlot, "CUST", kAdjustSlot);
    EachRecord(st, kAdjustSlot, [&](const std::string& r) {
        if (shared::FieldAt(r, ad::ADJTYPE) == "O")
            add(kEquity, shared::FieldAt(r, ad::DATE), money(r, ad::ADJTOTAL));
    });
    OpenTable(st, "sadjust", kSupplierAdjustSlot, "CODE", kSupplierAdjustSlot);
    EachRecord(st, kSupplierAdjustSlot, [&](const std::string& r) {
        if (shared::FieldAt(r, sa::ADJTYPE) == "0")
            add(kEquity, shared::FieldAt(r, sa::DATE), -money(r, sa::ADJTOTAL));
    });
    OpenTable(st, "posting", kPostingSlot, "DATE", kPostingSlot);
    EachRecord(st, kPostingSlot, [&](const std::string& r) {
        const std::string date = shared::FieldAt(r, po::DATE);
        add(shared::FieldAt(r, po::CODE1), date, ledger::PostingAmount(r, 1));
        add(shared::FieldAt(r, po::CODE2), date, ledger::PostingAmount(r, 2));
    });
    OpenTable(st, "expense", kExpenseSlot, "GLCODE", kExpenseSlot);
    EachRecord(st, kExpenseSlot, [&](const std::string& r) {
        const std::string code = shared::FieldAt(r, ex::GLCODE);
        add(code, shared::FieldAt(r, ex::DATE),
            shared::DebitOf(code, money(r, ex::EXPTOTAL) - money(r, ex::EXPGST)));
    });
    return moved;
}

constexpr const char* kMonths[] = {"",         "July",     "August",  "September", "October",
                                   "November", "December", "January", "February",  "March",
                                   "April",    "May",      "June"};

// The line that names an amount of an account's month (1 July) that no transaction put there.
std::string NoTransactionLine(const std::string& code, double beyond, int m) {
    return "Account " + code + " holds " + shared::LTrim(FormatMoney(std::abs(beyond), 12)) +
           (beyond > 0 ? " of credits" : " of debits") + " in " + kMonths[m] +
           " that no transaction put there.\r";
}

}  // namespace

YearEnd::YearEnd(State& st) : Form(st.Rt, "YearEnd"), st_(st) {
    setCaption("Close Financial Year");
    Move(0, 0, 6600, 4200);
    setBorderStyle(vbFixedSingle);
    setMinButton(false);
    setMaxButton(false);
    Label1.setCaption(
        "This procedure will  'close off'  the previous financial year by posting the Nett "
        "Profit from  the previous year  Profit / Loss Statement to '  Retained Profit'  on the "
        "Current Year Balance Sheet.  Transactions will then not be possible for the previous "
        "financial year.");
    Label1.setWordWrap(true);
    Label1.Move(240, 240, 6000, 1560);
    Shape1.setBackStyle(1);
    Shape1.setFillStyle(0);
    Shape1.setFillColor(0x808080);
    Shape1.Move(1080, 2160, 4320, 1080);
    Command1.setCaption("&Do It");
    Command1.Move(1440, 2460, 1600, 480);
    Command2.setCaption("E&xit");
    Command2.Move(3480, 2460, 1600, 480);

    Command1.Click = [this] { Command1_Click(); };
    Command2.Click = [this] { Command2_Click(); };
}

void YearEnd::Command1_Click() {
    if (MsgBox(std::string("Are you sure?") + "\r" + "No Users should be on the system!!",
               vbYesNoCancel + vbDefaultButton2, "Close Financial Year") != vbYes)
        return;
    std::string refused;
    {
        // Busy from here: the form stays while the run waits for the lock.
        BusyRun busy(st_);
        // The ledger and the open periods are rewritten: no other program may save meanwhile.
        MaintenanceRun run(st_, *this);
        if (!run.Held()) return;
        setMousePointer(vbHourglass);
        try {
            refused = CloseYear();
        } catch (const os::Error& e) {
            refused = e.what();
        }
        CloseAllTables(st_);
        setMousePointer(vbDefault);
        if (!run.Finish(refused) && refused.empty()) return;
    }
    if (!refused.empty()) {
        MsgBox(refused);
        return;
    }
    MsgBox("Previous Financial Year has been closed!");
    Unload();
}

std::string YearEnd::CloseYear() {
    shared::Core& core = st_.core();
    // The current financial year begins on 1 July of this year, or of last year before July.
    const int year = shared::ToInt(core.Today.substr(0, 4)) -
                     (shared::ToInt(core.Today.substr(4, 2)) < 7 ? 1 : 0);
    const std::int32_t openPeriod = year * 12 + 7;
    const std::int32_t openDate = shared::DayNumber(std::to_string(year) + "0701");
    // Open periods from this year's July on hold no previous year: closed already by this form
    // (the start-ups keep a year open until it is closed here).
    if (shared::ReadMonthend(core, shared::kOpenPeriod) >= openPeriod)
        return "Previous Financial Year has already been closed!";

    OpenTable(st_, "genled", kLedgerSlot, "CODE", 1);
    xb::Table* t = core.DbHandle[kLedgerSlot];
    if (!t) return "Could not open the genled table!";
    if (SeekRecord(st_, kRetainedProfit, kLedgerSlot) != 0)
        return "Account 1020 (Retained Profit) not present!";

    // Last year's profit: income adds, costs and expenses take off.
    const double profit = LastYearProfit(core, kLedgerSlot);

    const EquityMonths moved = BalancedEquity(st_, year);

    // Each year's trial balance (every account from 1010 on, debit kinds added and the credit
    // kinds - equity, liabilities, income - taken off). Each equity account's (1010-1999)
    // buckets of this year hold its closing balance of last year in July and then what the
    // transactions put there; what 1010's July holds beyond them is followed below, and any
    // other amount beyond them is in the books without a transaction.
    double thisYear = 0, lastYear = 0, followed = 0;
    std::string unexplained;
    for (int r = xb::d4top(t); r == 0; r = xb::d4skip(t, 1)) {
        const std::string rec = shared::ReadRecord(core, kLedgerSlot);
        const std::string code = shared::FieldAt(rec, gl::CODE);
        if (code < kEquity) continue;
        thisYear += shared::TrialBalanceOf(rec, false);
        lastYear += shared::TrialBalanceOf(rec, true);
        if (code > "1999") continue;
        double prev = 0;
        for (int m = 1; m <= 12; ++m) prev += shared::NumVal(shared::FieldAt(rec, gl::PREVAMT(m)));
        const auto own = moved.find(code);
        for (int m = 1; m <= 12; ++m) {
            const double beyond = shared::RoundCents(
                shared::NumVal(shared::FieldAt(rec, gl::MONTHAMT(m))) - (m == 1 ? prev : 0) -
                (own == moved.end() ? 0 : own->second[static_cast<std::size_t>(m)]));
            if (code == kEquity) {
                if (m == 1) followed = beyond;
            } else if (beyond != 0) {
                unexplained += NoTransactionLine(code, beyond, m);
            }
        }
    }
    // What this year's books hold of last year's profit, by their trial balance: none as the
    // year roll leaves them, all of it balanced through equity (1010) after a ledger rebuild,
    // and what the saves dated last year after the roll added to 1010 beside their own
    // accounts: what 1010's July holds beyond its closing balance of last year and this July's
    // transactions. Anything else this year's trial balance is out by is a fault in the books,
    // not profit, and is that amount.
    const double held = shared::RoundCents(profit - thisYear);
    std::string off;
    const auto out = [&off](const char* year, double debitsOver) {
        off += std::string(year) + " trial balance is out by " +
               shared::LTrim(FormatMoney(std::abs(debitsOver), 12)) +
               (debitsOver > 0 ? " (debits over credits)." : " (credits over debits).") + "\r";
    };
    // Where what this year's trial balance was out by after the year roll or the last ledger
    // rebuild is kept, the books are held against it: the saves since keep it, and what 1010's
    // July holds beyond its share is an amount no transaction put there (what the saves dated
    // last year carried into July since: last year's profit now, less what it was then).
    double kept = 0;
    const bool known = shared::KeptYearOutBy(core, year, kept);
    // Last year out of balance makes its profit and the closing balances wrong too, so this
    // year is not judged by them.
    if (shared::RoundCents(lastYear) != 0) {
        out("Last year's", shared::RoundCents(lastYear));
    } else if (known) {
        if (shared::RoundCents(thisYear - kept) != 0)
            out("This year's", shared::RoundCents(thisYear - kept));
        const double beyond = shared::RoundCents(followed - (profit - kept));
        if (beyond != 0) off += NoTransactionLine(kEquity, beyond, 1);
        off += unexplained;
    } else {
        if (held != 0 && held != profit && held != followed)
            out("This year's", shared::RoundCents(followed - held));
        off += unexplained;
    }
    // A year closed out of balance would carry the difference into retained profit for good:
    // the close is refused with nothing changed, so the books can be put right first. The
    // ledger rebuild puts both years back from their transactions, balanced.
    if (!off.empty())
        return off + "The previous financial year has not been closed." + "\r" +
               "Rebuild the ledger first (Utilities, Readjust, General Ledger), then close the "
               "year again.";

    SeekRecord(st_, kRetainedProfit, kLedgerSlot);
    const double july =
        shared::RoundCents(shared::NumVal(shared::FieldAt(core.RecStr, gl::MONTHAMT(1))) + profit);
    if (!MoneyFits(july, gl::MONTHAMT(1).len)) return TooLarge(kRetainedProfit, july);
    shared::PutField(core.RecStr, gl::MONTHAMT(1), FormatMoney(july, gl::MONTHAMT(1).len));
    if (WriteRecord(st_, kLedgerSlot, static_cast<std::int32_t>(xb::d4recNoLow(t))) != 0)
        return "Could not write to the genled table!";
    if (held != 0 && SeekRecord(st_, kEquity, kLedgerSlot) == 0) {
        const double equity = shared::RoundCents(
            shared::NumVal(shared::FieldAt(core.RecStr, gl::MONTHAMT(1))) - held);
        if (!MoneyFits(equity, gl::MONTHAMT(1).len)) return TooLarge(kEquity, equity);
        shared::PutField(core.RecStr, gl::MONTHAMT(1), FormatMoney(equity, gl::MONTHAMT(1).len));
        if (WriteRecord(st_, kLedgerSlot, static_cast<std::int32_t>(xb::d4recNoLow(t))) != 0)
            return "Could not write to the genled table!";
    }

    shared::WriteMonthend(core, shared::kOpenPeriod, openPeriod);
    shared::WriteMonthend(core, shared::kOpenPeriodDate, openDate);
    core.OpenPeriod = openPeriod;
    core.OpenPeriodDate = openDate;
    return "";
}

void YearEnd::Form_QueryUnload(int& Cancel, int) {
    if (st_.Busy != 0) Cancel = 1;
}

void YearEnd::Command2_Click() {
    Unload();
}

}  // namespace keldra
