// The open accounts of the payment screen: the customer's information line, the payments of the
// open period, the weeks, cash-daily days or months not yet paid with what each still owes, and
// the marking of their sales lines paid by a payment's allocation, by "Remove  from Unpaid List"
// and back by a deletion. Reads customer, product, prdprice, credit, adjust, creditor and
// cpayment; writes invprod's paid flags and payinv, on the slots the Payments form opens.
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "shared/pricing/PayAllocation.h"
#include "shared/records/LoadStamp.h"

namespace vezo {

class State;

// The slots and tag slots of the payment screen's tables.
namespace payslot {
inline constexpr int kCustomer = 1, kProduct = 2, kPrice = 3, kLines = 4, kPayment = 6, kLedger = 7,
                     kCredit = 8, kAdjust = 9, kPayInv = 10, kPayDet = 11, kSummary = 12,
                     kAutoSusp = 13, kCreditor = 14, kOrderNum = 15;
inline constexpr int kCustCodeTag = 1, kCustNameTag = 2, kAutoSuspTag = 3, kCreditorTag = 4,
                     kLinesCodeTag = 12, kLinesPaidTag = 14, kPaymentCustTag = 16, kCreditTag = 18,
                     kAdjustTag = 19, kPayInvDateTag = 20, kPayInvNumTag = 21, kPayDetTag = 22,
                     kPaymentNumTag = 23;
}  // namespace payslot

// Opens the screen's tables on their slots (genled, summary, autosusp and ordernum only while
// their options are on); orderLink: the order-number link is in use.
void OpenPaymentTables(State& s, bool orderLink);
// Selects the tag of tagSlot on slot.
void UseTag(State& s, int slot, int tagSlot);

// A customer record's CashDaily as the lists, allocation and Remove read it: a digit 1-9.
bool IsCashDaily(std::string_view custRec);
// 1 cash daily ("1"), 3 monthly (InvoicePeriod "4" with UnpaidMonthly "1"), else 2.
int UnpaidModeOf(const State& s, std::string_view custRec);

// The information line of CustRec: CustInfoLine, phone, terms and invoice period.
std::string PaymentInfoLine(State& s);
// The List1 lines of the customer's payments dated after ClosedDate, newest first; listed, when
// given, then holds their records in the same order (record number and bytes).
std::vector<std::string> PreviousPayments(State& s, std::string_view code,
                                          shared::LoadStamp* listed = nullptr);

// The unpaid-list entries (shared/pricing/PayAllocation.h).
using shared::EntryAmount;
using shared::EntryPaid;
using shared::UnpaidEntry;
// Adjustments less priced credits of CustRec from date through date (daily 1) or date + 6 days.
double IvCreditAdj(State& s, std::string_view date, int daily);
// The unpaid list of CustRec: weeks, or days of a cash-daily customer (GetUnpaid), or months
// (GetUnPaidM); empty while SkipUnpaidCheck is "1".
std::vector<std::string> GetUnpaid(State& s);
std::vector<std::string> GetUnPaidM(State& s);

// Whether every ticked entry is still open as it was listed (its date, amount and paid), by the
// list of CustRec built again now (mode: UnpaidMode): another PC's payment, a run's, a deletion
// or a new credit since the list was shown makes it false.
bool StillOpen(State& s, int mode, const std::vector<std::string>& ticked);

// What the allocation of one payment takes (autoAdjust: Check1; mode: UnpaidMode).
using shared::Allocation;
// Pays the ticked entries in list order while the money lasts: paid flags of their sales lines
// and one payinv record each. The date (yyyymmdd) of the last entry processed, or the payment
// date. A write that fails throws shared::WriteFailed.
std::string AllocatePayment(State& s, const std::vector<std::string>& ticked, const Allocation& a);
// Marks the ticked entries' sales lines paid without any payment. The entries that stand for no
// sales line (a week, day or month holding only credits, adjustments or an opening balance) have
// nothing to mark and stay listed: they are given back, in list order. A write that fails throws
// shared::WriteFailed.
std::vector<std::string> RemoveFromUnpaid(State& s, const std::vector<std::string>& ticked,
                                          const Allocation& a);
// The line telling which entries were not removed, and why.
std::string NotRemovedText(const std::vector<std::string>& entries);
// A deletion's take-back of what the allocation of payment payNum wrote (as the supervisor's
// deletion of bulk payments takes it back): its payinv records freed, the lines of each account
// it paid unpaid again (Paid and every day's flag; a cash-daily day's own), part paid while
// another payment still holds part of the account. Each part freed is handed to givenBack with
// the date it is aged by. The sum of the parts. Throws shared::WriteFailed.
double TakeBackPayment(State& s, std::string_view code, std::string_view payNum, int mode,
                       const std::function<void(double, const std::string&)>& givenBack);

}  // namespace vezo
