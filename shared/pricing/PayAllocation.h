// The weeks (or cash-daily days) a customer has not paid, with what each still owes, and the
// allocation of a payment over them: the paid flags of their sales lines and one payinv record
// each. Used by the payment screen and by the payments the credit-control runs take, so that both
// leave the same allocation. Reads invprod, credit, adjust and payinv on the caller's slots and,
// through the program's pricing, its product and price tables.
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace shared {

class Core;
class LinePricing;

// Where the caller keeps the tables. payinv must be on slot 10 (SumPayInv reads it there) in its
// DATE order; credit and adjust in their customer order.
struct PayInvSlots {
    int lines = 4;          // invprod
    int linesCodeTag = 12;  // its CCODE tag slot
    int linesPaidTag = 14;  // its CPAID tag slot
    int credit = 8;
    int adjust = 9;
    int payInv = 10;
};

// What the allocation of one payment takes.
struct Allocation {
    std::string code;     // customer
    std::string payNum;   // payment number (7)
    std::string payDate;  // yyyymmdd
    double amount = 0;
    bool autoAdjust = false;  // a shortfall under 5.00 counts as paid
    int mode = 0;             // 1 cash daily, 2 weeks, 3 months
    bool cashDaily = false;
};

// The yyyymmdd of an unpaid-list entry (it starts yyyy-mm-dd).
std::string EntryYmd(std::string_view entry);
// The Amount and Paid columns of an unpaid-list entry (10 characters each, from 15 and 25).
double EntryAmount(std::string_view entry);
double EntryPaid(std::string_view entry);
// An unpaid-list entry: date yyyy-mm-dd of a yyyymmdd, four blanks, amount and paid (10 each).
std::string UnpaidEntry(std::string_view ymd, double amount, double paid);

// Adjustments less priced credits of the customer of custRec from date through date (daily 1)
// or date + 6 days.
double IvCreditAdj(Core& core, LinePricing& pricing, const PayInvSlots& slots,
                   std::string_view custRec, std::string_view date, int daily);

// The unpaid weeks of the customer of custRec (days of a cash-daily customer): each week's
// priced lines with its credits and adjustments, and what payinv holds of a week partly paid;
// then each week with credits or adjustments but no sales line (an opening balance, a fee) that
// payinv does not hold in full (a cash-daily day only while it owes). Leaves the CPAID tag
// selected on invprod.
std::vector<std::string> UnpaidWeeks(Core& core, LinePricing& pricing, const PayInvSlots& slots,
                                     std::string_view custRec);

// How a customer's open items are listed and paid: 1 by cash-daily days, 3 by months (a
// customer invoiced monthly, INVPERIOD "4", where the firm lists such customers by months), else
// 2 by weeks (fortnightly customers too).
int UnpaidModeOf(std::string_view custRec, bool unpaidMonthly);

// The unpaid months of the customer of custRec, oldest first, each listed at its last day: a
// month opened by a line not paid, or one with credits or adjustments but no sales line (a fee,
// an opening balance); its sales (priced through GetWeekSales over the month's days) with its
// adjustments, and what payinv holds of it (records dated in the month). A month that owes
// nothing is not listed. Reads invprod in its CCODE order (slots.linesCodeTag, left
// selected) and, through GetWeekSales, credit on its CUST tag (tag slot 18).
std::vector<std::string> UnpaidMonths(Core& core, LinePricing& pricing, const PayInvSlots& slots,
                                      std::string_view custRec, std::string_view closedDate);

// Sets TransWeek and DayNo for the account of an entry: a month is the week holding its 7th.
void WeekOfEntry(Core& core, std::string_view ymd, const Allocation& a);

// Every line of the account starting at week: the lines of that week, or with month the lines
// from it on whose week starts in the same month; each is handed to mark and written back when
// changed. Selects the CCODE tag on invprod. A write that fails throws WriteFailed.
void ForAccountLines(Core& core, const PayInvSlots& slots, std::string_view code,
                     std::string_view week, bool month,
                     const std::function<void(std::string&)>& mark);

// Paid = flag and every DayPaid = flag.
void SetAllDays(std::string& line, char flag);

// Pays the entries in list order while the money lasts: paid flags of their sales lines and one
// payinv record each (over a freed record, found by zeroKey, when there is one). The date
// (yyyymmdd) of the last entry processed, or the payment date. A write that fails throws
// WriteFailed.
std::string AllocatePayment(Core& core, const PayInvSlots& slots, std::string_view zeroKey,
                            const std::vector<std::string>& entries, const Allocation& a);

// Whether the payinv record dated date (not of a cash-daily customer) paid a month: a month's
// record is dated its last day, a week's its last day. A date that ends both is a month's for a
// customer listed by months (mode 3).
bool PaidAMonth(Core& core, std::string_view date, int mode);

// Takes back what the allocation of payment payNum of customer code wrote: each of its payinv
// records (of that number and customer: another customer's payment of the number is left) is freed
// (" " + zeroKey, blanks after) and the lines of the account it paid are set back, part paid ("0")
// while another payment still pays part of that account, else unpaid (blank): Paid and the day's
// flag of a cash-daily account, Paid and every day's flag of a week or of a month, each record by
// the account it was written for (PaidAMonth), whatever the customer's listing is now. payinv is on
// slots.payInv with its PAYNUM tag on numTag and its DATE tag on dateTag (selected again at the
// end), invprod's CCODE tag on slots.linesCodeTag. The sum of the parts freed. Each part freed is
// handed to givenBack, when set, with the date it is aged by: the account's own, or a month's week
// holding its 7th. A write that fails throws WriteFailed.
double TakeBackAllocation(
    Core& core, const PayInvSlots& slots, int numTag, int dateTag, std::string_view zeroKey,
    std::string_view code, std::string_view payNum, int mode, bool cashDaily,
    const std::function<void(double part, const std::string& ageDate)>& givenBack = {});

// Frees the cheque details of payment payNum (paydet on payDetSlot, its PAYNUM tag selected):
// every record of the number, or, while another payment holds the number (numberHeld: the number
// given twice), one record when the payment was a cheque (which of two cannot be told: the
// details hold the number alone) and none otherwise, so that the other payment keeps its
// details. A write that fails throws WriteFailed.
void FreeChequeDetails(Core& core, int payDetSlot, std::string_view payNum, bool cheque,
                       bool numberHeld);

// A sale that raised day (1..7) of week (a week start) of customer code: the account holding
// it, paid in full before, becomes part paid, so that the Payments screen lists it again with
// what its payments hold of it. The account is the day of a cash-daily customer (mode 1), the
// month of the week's start for a customer listed by months (3), else the week. Selects the
// CCODE tag on invprod. A write that fails throws WriteFailed.
void MarkAddedToPaid(Core& core, const PayInvSlots& slots, std::string_view code,
                     std::string_view week, int day, int mode);

// The paid marks of the account that holds week (a week start) of the customer of custRec, set
// on every line of it as its payments make them, the account valued as the unpaid lists value
// it: paid in full ("1") when what payinv holds of it covers its value, part paid ("0") when it
// holds less, unpaid (blank) when it holds nothing, except an account marked paid in full with no
// payment at all (taken off the list by hand), which stays so. By mode as MarkAddedToPaid: a
// cash-daily customer's seven days each on its own, a month (its lines, GetWeekSales over its
// days, credit on slot 8 with its CUST tag in tag slot 18), else the week. payinv in its DATE
// order on slots.payInv. A write that fails throws WriteFailed.
void SetPaidMarks(Core& core, LinePricing& pricing, const PayInvSlots& slots,
                  std::string_view custRec, std::string_view week, int mode,
                  std::string_view closedDate);

}  // namespace shared
