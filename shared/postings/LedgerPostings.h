// Ledger and supplier postings: month totals of the general ledger (genled: twelve 12-character
// totals of this financial year, July first, from column 38, and twelve of the year before from
// column 182), the fixed account pairs of a sale and of a purchase, the roll into a new
// financial year, and the supplier's balance (supplier, columns 139-148). Nothing is posted to
// the ledger unless LedgerOn is "1".
#pragma once

#include <map>
#include <string>
#include <string_view>
#include <utility>

#include "shared/records/Config.h"

namespace shared {

class Core;

// Where a posting dated date lands while today is the date: the month index m (1 July .. 12
// June) and whether it goes to the previous year's totals (a date before 1 July of the current
// financial year).
struct LedgerBucket {
    int month = 0;
    bool prevYear = false;
    int col() const { return (prevYear ? 182 : 38) + 12 * (month - 1); }
};
LedgerBucket LedgerBucketOf(std::string_view date, std::string_view today);

// Adds amount to the bucket of an account record; an account of the balance sheet other than 1010
// (equity 1011-1999, assets and liabilities 2000-3999) posted in last year's totals also
// carries the change into this year's July (brought forward), as the year roll and the ledger
// rebuild bring it forward. Returns whether that happened (the equity account 1010 must then
// follow).
bool PostLedgerRec(std::string& rec, std::string_view account, const LedgerBucket& b, double amount);
// What 1010's July takes when last year's change of an account is carried into this year: 1010
// holds what the assets exceed the liabilities and the other equity accounts by (as the ledger
// rebuild balances it and the year roll carries it), so + amount for an asset, - amount for a
// liability or another equity account.
double EquityFollowing(std::string_view account, double amount);
void FollowInEquity(std::string& rec1010, std::string_view account, double amount);
// What an account's bucket takes for a debit of amount: the amount on the debit kinds (assets,
// costs and expenses), minus it on the credit kinds (equity 1000-1999, liabilities 3000-3999,
// income 4000-4999), whose buckets hold credits as positive amounts.
double DebitOf(std::string_view account, double amount);
// The year roll of one account: this year's totals become last year's, this year starts blank;
// balance-sheet accounts (0000-3999) bring their balance forward into July; 4910 brings its
// stock forward and hands it on in stock, which 5010 (after it in code order) opens with.
void RollLedgerRec(std::string& rec, double& stock);

// The table procedures. A write refused, or a seek for one that meets an engine error, throws
// shared::WriteFailed (shared/records/WriteChecks.h): the save stops there.
// genled open on slot with tag "CODE"; a missing account drops the posting. The financial year
// is that of the program's Today (fixed at start), not of the clock.
void PostLedger(Core& core, const ConfigRecords& cfg, std::string_view account, std::string_view date,
                int slot, double amount);
// A sale: amount on 4010/2140, tax on 6510/3120, cost on 2160/4910 (slot 7); date dd-mm-yyyy.
void UpDateGl(Core& core, const ConfigRecords& cfg, double amount, double tax, double cost,
              std::string_view date);
// The day (yyyymmdd) under which the ledger takes a sale delivered on day in the delivery week
// beginning weekStart: the delivery day itself, so that each day counts in its own month; a
// contract customer's charges stay in the month of their week's first day, or go to 1 July when
// the week began in the financial year before the day's. The saves post by it and the ledger
// rebuilds read the sales by it.
std::string SaleLedgerDate(std::string_view weekStart, std::string_view day, bool contract);

// The sales of one customer's week split by the month the ledger takes each day in
// (SaleLedgerDate), for the saves that book a week at once.
class SaleMonths {
  public:
    SaleMonths(std::string weekStart, bool contract) : week_(std::move(weekStart)), contract_(contract) {}
    // A day's three amounts as UpDateGl takes them (the cost negative for goods going out).
    void Add(std::string_view day, double nett, double tax, double cost);
    // UpDateGl of the week's totals (the sums of what was added) times sign (-1 to reverse), each
    // month its own share and the last month the rest, so that the totals are posted whole; all
    // in the first day's month when no day was added.
    void Post(Core& core, const ConfigRecords& cfg, double sign, double nett, double tax, double cost) const;

  private:
    struct Figures {
        std::string date;
        double nett = 0, tax = 0, cost = 0;
    };
    std::string week_;
    bool contract_;
    std::map<std::string, Figures> months_;  // by yyyymm
};

// A purchase (amount without tax): 5020, 3110 (amount + tax), 3120 (- tax), 2160, 4910 (slot 7).
void PostPurchLedger(Core& core, const ConfigRecords& cfg, double amount, double tax, std::string_view date);
// Adds amount to the balance of the supplier whose record the form holds (custRec, code at
// columns 2-5; supplier open on slot 1). A supplier not on file shows "Problem in Updating
// Supplier!! (" ReportNo " )" and changes nothing; an engine error throws with that text.
void AddToSuppBal(Core& core, std::string_view custRec, double amount);

// The refusals of an amount a save would post that a stored figure cannot hold, by name; empty
// when it fits (or the record is not on file). Each reads the record as stored now (under the
// save's lock), writes nothing; an engine error throws WriteFailed.
// The supplier's balance (10 characters) after amount is added (supplier open on slot 1).
std::string SuppBalOverLimit(Core& core, std::string_view suppCode, double amount);
// The month figure (12 characters) of the ledger account PostLedger would move by amount for
// date; empty too when the ledger is off.
std::string LedgerOverLimit(Core& core, const ConfigRecords& cfg, std::string_view account,
                            std::string_view date, int slot, double amount);
// Moves the ledger into a new financial year (opens genled on slot 1 itself), and keeps what
// this year's trial balance is then out by (KeepYearOutBy).
void RollLedgerYear(Core& core);

// One account's part of a year's trial balance (this year's buckets, or last year's with prev):
// its twelve buckets added, for a debit kind; taken off for a credit kind (equity 1000-1999,
// liabilities 3000-3999, income 4000-4999); nothing for an account below 1010.
double TrialBalanceOf(std::string_view rec, bool prev);
// What this year's trial balance (the accounts' TrialBalanceOf added) is out by as the year roll
// or the ledger rebuild leaves it, kept in "Monthend.dat" for the financial year whose July is in
// year: the saves after it keep it so (they post in pairs; a change to last year carried into
// July takes its counter-entry in 1010). The close of that year holds the books against it.
void KeepYearOutBy(Core& core, int year, double outBy);
// What was kept for year; false when nothing was (an amount beyond the record, or a folder
// rolled before it was kept).
bool KeptYearOutBy(Core& core, int year, double& outBy);

}  // namespace shared
