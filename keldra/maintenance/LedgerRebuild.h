// The general ledger rebuild of the readjustment: both financial years of every account cleared
// and worked out again from the transactions as the saves post them. The first pass reads the
// whole history up to the end of last financial year, older transactions into last year's July
// of the balance-sheet accounts and their profit into last year's retained profit (1020); its
// balance-sheet accounts are carried into this year's July, then the current year is read. The
// tax goes apart to 3120 (and 6510 for sales), the bank (2110) follows the payments and expenses,
// the stock opens each year with what the year before closed with, and once last year is closed
// its profit is this year's retained profit, as Close Financial Year posted it; each month is
// balanced through equity (1010). Firms with and without GST are rebuilt alike.
//
// Tables: genled 7 (tag CODE in tag slot 17) for the whole run, each transaction table in the
// slot of its step; customer 1, product 2 and prdprice 3 stay open by the form.
#pragma once

#include <array>
#include <functional>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>

namespace shared {
class Core;
}

namespace keldra {

class State;
struct Pricing;

// The month of a date (yyyymmdd) in its financial year: July 1 .. June 12.
int FinancialMonth(std::string_view ymd);

// The year whose 1 July begins the financial year holding a date.
int FinancialYearOf(std::string_view ymd);

// Last year's net profit in the ledger open on slot (tag CODE): every account from 4000 on,
// its twelve last-year buckets added for codes up to 4999 and taken off above.
double LastYearProfit(shared::Core& core, int slot);

// Whether Close Financial Year has closed the year before the one holding Today: the open
// periods ("Monthend.dat") begin in this financial year.
bool LastYearClosed(shared::Core& core);

// The sign of a posting's amount on its balancing account (ledger 2): +1 or -1 by the kinds of
// the two accounts (credit kind 1000-1999 and 3000-4999) and the side of ledger 1 ("T" added).
int BalancingSign(std::string_view code1, std::string_view code2, std::string_view side);

// A bucket or total that does not fit its field: the rebuild stops before writing it.
class RebuildTooLarge : public std::runtime_error {
  public:
    using std::runtime_error::runtime_error;
};

// Closes whatever table a ledger or summary rebuild stopped midway left open.
void CloseRebuildFiles(State& st);

// Monthly amounts at [m], m = 1..12; [0] is unused.
using MonthAmounts = std::array<double, 13>;

class LedgerRebuild {
  public:
    // caption shows each step's text (and lets waiting events run).
    LedgerRebuild(State& st, std::function<void(const std::string&)> caption);
    ~LedgerRebuild();

    // The rebuild without GST and with it: the same passes (the firm's saves post alike).
    void AdjustGenLed();
    void AdjustGLGST();

  private:
    // Adds PostAmt1 to firstAccount's buckets of the pass (at BucketOffset: 0 this year, 144 last
    // year) for months 1..MonthCount and PostAmt2 to secondAccount's, unless that is blank. An
    // account not on file is passed over.
    void WriteGenled(const std::string& firstAccount, const std::string& secondAccount);

    // Each of the two passes.
    void PassGst();
    // The common steps: both years blanked, the carry forward of the balance-sheet accounts, the
    // walk over the accounts (each code once), the balancing of 1010.
    void ClearAll();
    void CarryForward();
    void EachAccount(const std::function<void(const std::string&)>& each);
    void BalanceEquity();
    // The stock step of each pass (StockStep in LedgerRebuild.cpp says how each year opens),
    // and last year's opening stock as the ledger holds it before it is cleared.
    void StockStep();
    void ReadHeldOpening();
    void BlankLastYearOpening();
    // The contract rates (creditor, contract) open for the contract charges when the firm has
    // contract levels, and closed again.
    void OpenContracts();
    void CloseContracts();
    // D. The purchases (sign 1) and returns (sign -1) of the pass's year, each valued as the
    // purchase save values it (cost, levy included, and its tax), handed to book with its date.
    void Purchases(
        const std::function<void(const std::string& date, double amount, double tax)>& book);
    // The cost of the goods of a sales line's days within the pass's year, each day at its own
    // cost price (the pricing state loaded from the line).
    double DaysCost(const std::string& line);
    // The date the ledger takes a contract line's days of the pass's year under: its week's first
    // day, or the year's 1 July for a week begun in the year before.
    std::string ContractDate(const std::string& weekStart) const;
    void Zero();
    void ZeroAll();
    // Adds amounts to the pass's buckets of account (months 1..MonthCount).
    void AddTo(const std::string& account, const MonthAmounts& amounts);
    // The record of account in genled, left in RecStr with its number; false when not on file.
    bool Seek(const std::string& account, long& recNo);
    void Store(const std::string& account, long recNo, std::string rec);
    bool InYear(const std::string& ymd) const { return FyStart <= ymd && ymd <= FyEnd; }

    // The pass's amounts by month, the months it writes, its buckets' offset and its year.
    MonthAmounts PostAmt1{}, PostAmt2{}, CostAmt{};
    int MonthCount = 12;
    int BucketOffset = 144;
    std::string FyStart, FyEnd;
    // The current year's pass writes this year's buckets.
    bool CurrentYearPass() const { return BucketOffset == 0; }

    State& st_;
    std::function<void(const std::string&)> caption_;
    std::unique_ptr<Pricing> p_;
    // Amounts of the pass's own year, profit of older years, the first day of the previous
    // year (blank in the current-year pass).
    MonthAmounts YearAmt1{}, YearAmt2{};
    double PriorProfit = 0;
    // Last year's opening stock as held (none when its 5010 July was blank), and whether last
    // year is closed.
    std::optional<double> HeldOpening;
    bool Closed = false;
    std::string PrevFyStart;
    // Whether a transaction of ymd belongs to the pass's own years, and its month.
    bool Own(const std::string& ymd) const { return PrevFyStart.empty() || !(ymd < PrevFyStart); }
    int MonthOf(const std::string& ymd) const { return Own(ymd) ? FinancialMonth(ymd) : 1; }
};

}  // namespace keldra
