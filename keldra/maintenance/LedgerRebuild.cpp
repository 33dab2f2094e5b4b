// The ledger rebuild: the steps both passes share.
#include "keldra/maintenance/LedgerRebuild.h"

#include <cmath>
#include <vector>

#include "keldra/config/Pricing.h"
#include "keldra/config/Records.h"
#include "keldra/config/State.h"
#include "keldra/config/SupervisorPostings.h"
#include "keldra/maintenance/CustReadjust.h"
#include "keldra/maintenance/LedgerSteps.h"
#include "platform/xbase/Calls.h"
#include "shared/postings/LedgerPostings.h"
#include "shared/pricing/PurchaseValue.h"
#include "shared/records/Core.h"
#include "shared/records/DateEntry.h"
#include "shared/records/RecordFields.h"
#include "shared/records/RecordWalk.h"
#include "shared/records/Tables.h"
#include "shared/records/WeekFiles.h"
#include "shared/records/WriteChecks.h"
#include "shared/schema/Tables.h"
#include "shared/text/DateHelpers.h"
#include "shared/text/TextHelpers.h"

namespace keldra {

namespace {

namespace gl = shared::schema::genled;
namespace ip = shared::schema::invprod;
namespace cr = shared::schema::credit;
namespace ad = shared::schema::adjust;
namespace pu = shared::schema::purchase;
namespace pc = shared::schema::purcred;
namespace sa = shared::schema::sadjust;
namespace sp = shared::schema::spayment;
namespace cp = shared::schema::cpayment;
namespace ex = shared::schema::expense;
namespace si = shared::schema::sinvoice;
namespace po = shared::schema::posting;

using shared::FieldAt;
using shared::NumVal;
using namespace ledger;

// Codes are compared as text, which works for codes of four digits: "1010" and "4910" are of
// credit kind, "2110" and "5010" are not.
bool CreditKind(std::string_view code) {
    return ("1000" <= code && code <= "1999") || ("3000" <= code && code <= "4999");
}

}  // namespace

// July gives 1, December 6, January 7 and June 12. The date needs at least four characters, or
// substr throws.
int FinancialMonth(std::string_view ymd) {
    const int m = static_cast<int>(shared::ToInt(ymd.substr(4, 2)));
    // A date without a month of the year counts in July.
    if (m < 1 || m > 12) return 1;
    return m < 7 ? m + 6 : m - 6;
}

// 20240630 belongs to 2023 and 20240701 to 2024. The month is compared as two-digit text, so it
// needs its leading zero.
int FinancialYearOf(std::string_view ymd) {
    const int year = static_cast<int>(shared::ToInt(ymd.substr(0, 4)));
    return ymd.substr(4, 2) >= "07" ? year : year - 1;
}

int BalancingSign(std::string_view code1, std::string_view code2, std::string_view side) {
    // True when ledger 1 is credited: a credit account added to, or a debit account taken from.
    // Ledger 2 must then be debited, which raises a debit account and lowers a credit one. For
    // "4000" with side "T", "2110" gets +1 and "1010" gets -1.
    const bool matched = CreditKind(code1) ? side == "T" : side == "F";
    return CreditKind(code2) != matched ? 1 : -1;
}

double LastYearProfit(shared::Core& core, int slot) {
    xb::Table* t = core.DbHandle[static_cast<std::size_t>(slot)];
    double profit = 0;
    if (!t) return 0;
    int rc = xb::d4seek(t, "4000");
    // The result kAfter means there is no account 4000 and the table stands on the next higher
    // code, which is a good place to start.
    if (rc != 0 && rc != xb::kAfter) return 0;
    for (; rc == 0 || rc == xb::kAfter; rc = xb::d4skip(t, 1)) {
        if (xb::d4eof(t)) break;
        const std::string rec = shared::ReadRecord(core, slot);
        double sum = 0;
        for (int m = 1; m <= 12; ++m) sum += NumVal(FieldAt(rec, gl::PREVAMT(m)));
        // With 1000.00 over the year in 4000 and 600.00 in 5010 the profit is 400.00; a loss comes
        // out negative.
        profit += FieldAt(rec, gl::CODE) <= "4999" ? sum : -sum;
    }
    return shared::RoundCents(profit);
}

bool LastYearClosed(shared::Core& core) {
    const int year = FinancialYearOf(core.Today);
    // Months are counted as year * 12 + month, so the 7 stands for July. For a Today in March 2025
    // the financial year is 2024, and the first open period must be 2024 * 12 + 7 = 24295 or
    // later.
    return shared::ReadMonthend(core, shared::kOpenPeriod) >= year * 12 + 7;
}

// The step that stopped is not known here, so each slot is closed with the whole list of tag
// slots. Slots 1 to 3 are left out because the form keeps its own tables open there.
void CloseRebuildFiles(State& st) {
    for (int slot : {4, 5, 6, 7, 8, 9, 10, 13, 14})
        CloseSlot(st.core(), slot, {slot, 17, 18, 19, 21, 22, 23, 24});
}

LedgerRebuild::LedgerRebuild(State& st, std::function<void(const std::string&)> caption)
    : st_(st), caption_(std::move(caption)),
      p_(std::make_unique<Pricing>(st.core(), st.Config, st.ContractLevel)) {}

// Defined here, where Pricing is a complete type; the header only declares it, and the unique_ptr
// needs the full type to destroy it.
LedgerRebuild::~LedgerRebuild() = default;

// The code is compared again after the seek, so only an exact match counts. RecStr may already
// hold another account's record when that comparison fails, and recNo is set only on success.
bool LedgerRebuild::Seek(const std::string& account, long& recNo) {
    shared::Core& core = st_.core();
    xb::Table* t = core.DbHandle[kLedgerSlot];
    if (!t || xb::d4seek(t, account) != 0) return false;
    core.RecStr = shared::ReadRecord(core, kLedgerSlot);
    if (FieldAt(core.RecStr, gl::CODE) != account) return false;
    recNo = xb::d4recNoLow(t);
    return true;
}

// The record goes out through RecStr, so whatever the caller had there is replaced; callers work
// on a copy of their own. A failed write throws and ends the rebuild instead of leaving one
// account silently behind.
void LedgerRebuild::Store(const std::string& account, long recNo, std::string rec) {
    st_.core().RecStr = std::move(rec);
    if (WriteRecord(st_, kLedgerSlot, static_cast<std::int32_t>(recNo)) != 0)
        throw shared::WriteFailed("genled", "account " + account + " could not be written");
}

// The pass's bucket m of rec is at column BucketOffset + 26 + 12m.
void LedgerRebuild::AddTo(const std::string& account, const MonthAmounts& amounts) {
    long recNo = 0;
    if (!Seek(account, recNo)) return;
    std::string rec = st_.core().RecStr;
    for (int m = 1; m <= MonthCount; ++m) {
        // July lies at column 38 for this year and at 182 for last year (144 + 26 + 12); each
        // bucket is 12 wide.
        const int col = BucketOffset + 26 + 12 * m;
        const double v = NumVal(FieldAt(rec, col, 12)) + amounts[static_cast<std::size_t>(m)];
        // Checked before the field is filled, and the record is stored only after the last month,
        // so an amount too large leaves the account's record on file as it was.
        if (!MoneyFits(v, 12)) throw RebuildTooLarge(TooLarge(account, v));
        shared::PutField(rec, col, 12, FormatMoney(v, 12));
    }
    Store(account, recNo, rec);
}

// The amounts stay in PostAmt1 and PostAmt2 afterwards. As AddTo adds to what the buckets hold, a
// caller has to zero or refill them before the next posting, or they count twice.
void LedgerRebuild::WriteGenled(const std::string& firstAccount, const std::string& secondAccount) {
    AddTo(firstAccount, PostAmt1);
    if (!shared::Trim(secondAccount).empty()) AddTo(secondAccount, PostAmt2);
}

// CostAmt is not touched here or in ZeroAll, so the stock movement goes on gathering across the
// postings of a pass.
void LedgerRebuild::Zero() {
    PostAmt1 = {};
    PostAmt2 = {};
}

void LedgerRebuild::ZeroAll() {
    Zero();
    YearAmt1 = {};
    YearAmt2 = {};
}

void LedgerRebuild::ClearAll() {
    shared::Core& core = st_.core();
    caption_("Clearing Ledgers ..");
    OpenTable(st_, "genled", kLedgerSlot, "CODE", kLedgerTagSlot);
    xb::Table* t = core.DbHandle[kLedgerSlot];
    if (!t) return;
    // Last year's opening stock is read before it is cleared: nothing else gives it back.
    ReadHeldOpening();
    for (int rc = xb::d4top(t); rc == 0; rc = xb::d4skip(t, 1)) {
        std::string rec = shared::ReadRecord(core, kLedgerSlot);
        // Offset 37 is column 38, and 288 is 24 buckets of 12: this year's twelve months followed
        // by last year's twelve. The code and the other columns before them are kept.
        rec.replace(37, 288, 288, ' ');
        Store(FieldAt(rec, gl::CODE), xb::d4recNoLow(t), rec);
    }
}

// July is overwritten, not added to, so this must come after last year's buckets are complete and
// before anything of the current year is posted. Last-year buckets of 100.00 and 50.00 open this
// year's July with 150.00.
void LedgerRebuild::CarryForward() {
    shared::Core& core = st_.core();
    xb::Table* t = core.DbHandle[kLedgerSlot];
    if (!t) return;
    for (int rc = xb::d4top(t); rc == 0; rc = xb::d4skip(t, 1)) {
        std::string rec = shared::ReadRecord(core, kLedgerSlot);
        const std::string code = FieldAt(rec, gl::CODE);
        // The walk is in code order, so the first code above 3999 ends the balance-sheet accounts;
        // income and expense accounts start the new year without a balance.
        if (code > "3999") break;
        double sum = 0;
        for (int m = 1; m <= 12; ++m) sum += NumVal(FieldAt(rec, gl::PREVAMT(m)));
        if (!MoneyFits(sum, 12)) throw RebuildTooLarge(TooLarge(code, sum));
        shared::PutField(rec, gl::MONTHAMT(1), FormatMoney(sum, 12));
        Store(code, xb::d4recNoLow(t), rec);
    }
}

// Each account code once, in code order; the codes are taken first since writing an account
// moves the ledger.
void LedgerRebuild::EachAccount(const std::function<void(const std::string&)>& each) {
    shared::Core& core = st_.core();
    std::vector<std::string> codes;
    if (xb::Table* t = core.DbHandle[kLedgerSlot])
        for (int rc = xb::d4top(t); rc == 0; rc = xb::d4skip(t, 1)) {
            const std::string code = FieldAt(shared::ReadRecord(core, kLedgerSlot), gl::CODE);
            // Looking at the last code alone is enough to drop duplicates, because the CODE tag
            // brings equal codes one after another.
            if (codes.empty() || codes.back() != code) codes.push_back(code);
        }
    for (const std::string& code : codes) each(code);
}

// Sets 1010 to whatever makes credit and debit accounts agree in each month, so it belongs after
// the other postings of the pass; a later one would leave the month out of balance.
void LedgerRebuild::BalanceEquity() {
    shared::Core& core = st_.core();
    caption_("Balancing Equity....");
    Zero();
    long recNo = 0;
    if (!Seek("1010", recNo)) return;
    std::string rec = core.RecStr;
    // Blanks the twelve buckets of the pass's year only (12 * 12 = 144). WriteGenled adds to what
    // is there, so an old balance left in place would be counted again.
    rec.replace(static_cast<std::size_t>(BucketOffset + 37), 144, 144, ' ');
    Store("1010", recNo, rec);
    // Starts at 1011 so that 1010 does not enter its own sum.
    shared::WalkFrom(
        core, kLedgerSlot, "1011", [](const std::string&) { return true; },
        [&](const std::string& r) {
            const std::string code = FieldAt(r, gl::CODE);
            // Debit accounts add and credit accounts take off: with 500.00 in 2110 and 300.00 in
            // 4000, 1010 gets 200.00, and both sides come to 500.00.
            const int sign = CreditKind(code) ? -1 : 1;
            for (int m = 1; m <= 12; ++m)
                PostAmt1[static_cast<std::size_t>(m)] += sign * NumVal(FieldAt(r, BucketOffset + 26 + 12 * m, 12));
        });
    WriteGenled("1010", "    ");
}

// F. Stock. A year opens with the stock the year before closed with: last year's opening is the
// one its ledger held before the rebuild (5010, last year's July, as the year roll or an earlier
// rebuild wrote it), and this year's is last year's closing stock (4910's year, as just rebuilt);
// 2160 carries it into July with the other balance-sheet accounts. A ledger that holds no
// opening for last year gets no stock in last year, and this year opens with today's stock at
// today's cost less the year's movement at cost. 4910 and 2160 then take the movement (CostAmt:
// purchases less returns, less the cost of the goods sold) by month, as the saves move them.
void LedgerRebuild::StockStep() {
    shared::Core& core = st_.core();
    caption_("Getting Stock totals..");
    if (!CurrentYearPass() && !HeldOpening) return;
    double opening = 0;
    bool carried = false;
    if (!CurrentYearPass()) {
        opening = *HeldOpening;
    } else if (HeldOpening) {
        // Reads last year's buckets of 4910, so last year's pass must have posted its stock step
        // before this one runs.
        long recNo = 0;
        if (Seek("4910", recNo))
            for (int m = 1; m <= 12; ++m) opening += NumVal(FieldAt(core.RecStr, gl::PREVAMT(m)));
        opening = shared::RoundCents(opening);
        carried = true;
    } else {
        // Works back from today: stock worth 5000.00 now and a movement of 1200.00 since July give
        // an opening of 3800.00.
        const double value = shared::StockValue(core, st_.Config, kProductSlot, kPriceSlot);
        double moved = 0;
        for (int m = 1; m <= MonthCount; ++m) moved += At(CostAmt, m);
        opening = value - moved;
    }
    long recNo = 0;
    if (Seek("5010", recNo)) {
        std::string rec = core.RecStr;
        if (!MoneyFits(opening, 12)) throw RebuildTooLarge(TooLarge("5010", opening));
        // Column 38 past the offset is July of the pass's year. The opening replaces what the
        // field held, unlike the movement below, which is added.
        shared::PutField(rec, BucketOffset + 38, 12, FormatMoney(opening, 12));
        Store("5010", recNo, rec);
    }
    // The order of these copies matters. PostAmt2 takes the bare movement before the opening joins
    // July, and keeps it when the carry forward has already brought the opening into 2160;
    // otherwise it is copied again with the opening. With an opening of 3800.00 and a July
    // movement of 200.00, 4910 gets 4000.00, and 2160 gets 200.00 if carried, else 4000.00.
    // CostAmt itself holds the opening from here on.
    PostAmt2 = CostAmt;
    At(CostAmt, 1) += opening;
    PostAmt1 = CostAmt;
    if (!carried) PostAmt2 = CostAmt;
    WriteGenled("4910", "2160");
}

// Blank, not zero: ReadHeldOpening takes a blank July as no opening held, whereas a written zero
// would be an opening of nothing.
void LedgerRebuild::BlankLastYearOpening() {
    long recNo = 0;
    if (!Seek("5010", recNo)) return;
    std::string rec = st_.core().RecStr;
    shared::PutField(rec, gl::PREVAMT(1), std::string(12, ' '));
    Store("5010", recNo, rec);
}

void LedgerRebuild::ReadHeldOpening() {
    shared::Core& core = st_.core();
    HeldOpening.reset();
    long recNo = 0;
    if (!Seek("5010", recNo)) return;
    const std::string held = FieldAt(core.RecStr, gl::PREVAMT(1));
    // HeldOpening stays empty for a blank field but holds 0 for a written zero, and StockStep
    // treats the two differently.
    if (!shared::Trim(held).empty()) HeldOpening = shared::RoundCents(NumVal(held));
}

void LedgerRebuild::OpenContracts() {
    if (st_.ContractLevel == 0) return;
    OpenTable(st_, "creditor", kCreditorSlot, "CODE", kCreditorTagSlot);
    OpenTable(st_, "contract", kContractSlot, "GROUP", kContractTagSlot);
}

void LedgerRebuild::CloseContracts() {
    CloseSlot(st_.core(), kCreditorSlot, {kCreditorTagSlot});
    CloseSlot(st_.core(), kContractSlot, {kContractTagSlot});
}

void LedgerRebuild::Purchases(const std::function<void(const std::string&, double, double)>& book) {
    shared::Core& core = st_.core();
    Pricing& p = *p_;
    shared::SetPurchasePricing(p, st_.Config);
    OpenTable(st_, "purchase", kSalesSlot, "prod", kSalesTagSlot);
    OpenTable(st_, "purcred", kCreditSlot, "prod", kPurCredTagSlot);
    // Returns are valued just like purchases and only then turned negative by sign. Both tables
    // are walked in the order of their "prod" tag, not by date, so book has to place each amount
    // by the date it is given.
    auto walk = [&](int slot, const shared::schema::Col& dateCol,
                    const shared::schema::Col& prodCol, const shared::schema::Col& qtyCol,
                    double sign) {
        xb::Table* t = core.DbHandle[static_cast<std::size_t>(slot)];
        if (!t) return;
        for (int rc = xb::d4top(t); rc == 0; rc = xb::d4skip(t, 1)) {
            const std::string r = shared::ReadRecord(core, slot);
            const std::string date = FieldAt(r, dateCol);
            if (!InYear(date)) continue;
            // Under the default rounding mode nearbyint takes a half to the even number, so 2.5
            // becomes 2 and 3.5 becomes 4; lround alone would make the first 3.
            const long q = std::lround(std::nearbyint(NumVal(FieldAt(r, qtyCol))));
            const shared::PurchaseValue v =
                shared::ValuePurchase(p, core, st_.Config, FieldAt(r, prodCol), date, q);
            book(date, sign * v.Amount, sign * v.Tax);
        }
    };
    walk(kSalesSlot, pu::DATE, pu::PRODCODE, pu::QTY, 1);
    walk(kCreditSlot, pc::DATE, pc::PRODCODE, pc::QTY, -1);
    CloseSlot(core, kSalesSlot, {kSalesTagSlot});
    CloseSlot(core, kCreditSlot, {kPurCredTagSlot});
}

std::string LedgerRebuild::ContractDate(const std::string& weekStart) const {
    // Dates as yyyymmdd text compare in calendar order. With FyStart 20240701, a week begun on
    // 20240628 is passed on with 20240701, and one begun on 20240708 with its own date.
    return shared::SaleLedgerDate(weekStart, weekStart < FyStart ? FyStart : weekStart, true);
}

// A week across the year's end is shared between the passes: for one begun on 20240628, days 1 to
// 3 fall in June and days 4 to 7 in July, and each pass takes only the days inside its FyStart and
// FyEnd.
double LedgerRebuild::DaysCost(const std::string& line) {
    Pricing& p = *p_;
    const std::string weekStart = FieldAt(line, ip::DATE), prod = FieldAt(line, ip::PRODCODE);
    double cost = 0;
    for (int k = 1; k <= 7; ++k) {
        const long q = shared::ToInt(FieldAt(line, ip::QTY(k)));
        const std::string day = shared::AddDays(weekStart, k - 1);
        if (q == 0 || !InYear(day)) continue;
        // GetPrice loads p for this product and day, and CalcSaleAmounts then works from p, so the
        // two calls have to stay together and in this order.
        GetPrice(p, prod, day, kPriceSlot);
        cost += CalcSaleAmounts(p, q).Cost;
    }
    return cost;
}

void LedgerRebuild::AdjustGenLed() {
    // A firm without GST posts through the same saves as one with it (their tax amounts are
    // what its records hold), so its ledger is rebuilt the same way.
    AdjustGLGST();
}

}  // namespace keldra
