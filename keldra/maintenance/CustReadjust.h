// The customer balance readjustment: a customer's balance and its nine weekly ageing buckets
// worked out again from its sales, credits, adjustments and payments and written back into its
// record, and the paid marks of its sales lines set from its payments. AdjustBal reads the whole
// history, AdjustBalBF starts the oldest bucket from the customer's closing at the end of the
// week before the eighth newest, AdjustBalC works a contra account from the contract lines
// charged to it.
//
// Tables (OpenCustFiles): invprod 4 (tag CCODE in tag slot 12, INVCON in 21), cpayment 6, payinv
// 10 (PAYNUM in 20, DATE in 25), credit 8, adjust 9, weekend 12, and with contract pricing creditor 13 and contract 14; the
// customer table in slot 1 and the pricing tables stay open by the form.
#pragma once

#include <array>
#include <functional>
#include <initializer_list>
#include <string>

namespace shared {
class Core;
}

namespace keldra {

class State;
struct Pricing;

// Bucket k (1..9) at [k]; [0] is unused.
using Buckets = std::array<double, 10>;

// The weeks of the ageing: S(k) and E(k), the first and last day of the week k-1 weeks before
// the current one, yyyymmdd, at [k].
struct AgeingWeeks {
    std::array<std::string, 10> S, E;
};
AgeingWeeks AgeingWeeksOf(const std::string& weekStart, const std::string& weekEnd);

// An allocation paid to week weekPaid taken off the first bucket, oldest first, whose week
// ends on or after it; one after the current week stays in remaining.
void MatchByWeek(Buckets& b, double& remaining, const std::string& weekPaid, const AgeingWeeks& w,
                 double amount);
// An allocation to the month of weekPaid taken off the first week starting that month
// (transWeek, the first day of the week holding its 7th) by the spill rule; a month before the
// ninth week goes to bucket 9; a later one stays in remaining.
void MatchByMonth(Buckets& b, double& remaining, const std::string& transWeek, const AgeingWeeks& w,
                  double amount);
// Negative buckets set off against the others: the current week's against the oldest, then
// (month matching) each older week's against the one before it, then each against the next newer.
void SetOffBuckets(Buckets& b, bool monthly);

// The check list's heading and a customer's line: flag and code, name, the stored balance text
// and the new one.
std::string CheckListHeading();
std::string CheckListLine(const std::string& custRec, double total);

class CustReadjust {
  public:
    // listLine takes each check-list line; tooLarge each customer left unwritten because an
    // amount does not fit its field (with the refusal text).
    CustReadjust(State& st, Pricing& p, std::function<void(const std::string&)> listLine,
                 std::function<void(const std::string&)> tooLarge);

    void AdjustBal(const std::string& custRec, long recNo) { Adjust(custRec, recNo, false); }
    void AdjustBalBF(const std::string& custRec, long recNo) { Adjust(custRec, recNo, true); }
    void AdjustBalC(const std::string& custRec, long recNo, int contraNo);

  private:
    void Adjust(const std::string& custRec, long recNo, bool fromClosing);
    // Sales, credits and adjustments of window k into bucket k.
    void SalesCreditsAdjustments(const std::string& code, int k, const std::string& from,
                                 const std::string& to);
    void Adjustments(const std::string& code, int k, const std::string& from, const std::string& to);
    // The payment's allocations (payinv by PAYNUM), each matched; returns what is left.
    double Allocate(const std::string& payment, bool monthly);
    // Total, check-list line, balance and buckets into the record, written at recNo.
    void Store(const std::string& custRec, long recNo, bool monthly);
    // The paid marks of each week (or month) of the customer's lines set from its payments
    // (shared::SetPaidMarks), so that the Payments screen lists every amount owed.
    void PaidMarks(const std::string& custRec);

    State& st_;
    Pricing& p_;
    shared::Core& core_;
    std::function<void(const std::string&)> listLine_, tooLarge_;
    AgeingWeeks w_;
    Buckets b_{};
};

// Opens (flag not 0) or closes (0) the tables the procedures read.
void OpenCustFiles(State& st, int flag);

// Closes the table of slot and empties the slot and the tag slots given.
void CloseSlot(shared::Core& core, int slot, std::initializer_list<int> tagSlots);

}  // namespace keldra
