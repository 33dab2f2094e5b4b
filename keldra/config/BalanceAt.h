// Balances as at a date: the housekeeping run, which replaces an account's detail up to a
// week-ending date by one brought-forward adjustment, starts each from zero and adds every
// recorded line of the account dated up to PeriodTo of the pricing; the period close starts from
// the account's last closing and adds only the lines dated after it.
//
// Tables in the slots the housekeeping form opens: invprod 4 (tag CCODE in tag slot 12, INVCON in
// tag slot 21), credit 8, adjust 9 and cpayment 6 (tag CUST each), and the pricing tables.
#pragma once

#include <string>
#include <string_view>

namespace keldra {

struct Pricing;

inline constexpr int kSalesSlot = 4;
inline constexpr int kPaymentSlot = 6;
inline constexpr int kCreditSlot = 8;
inline constexpr int kAdjustSlot = 9;
inline constexpr int kCcodeTagSlot = 12;
inline constexpr int kInvconTagSlot = 21;

// Where a balance starts: a balance brought forward and the first date counted after it
// (yyyymmdd); blanks sort before every date, so the default counts from the first transaction.
struct BalanceStart {
    double Balance = 0;
    std::string From = std::string(8, ' ');
};

// BalFwd of an ordinary customer (custRec, code at columns 2-5): its sales lines valued day by
// day, less its credits valued at the prices of the delivery they refer to, plus its
// adjustments, less its payments; from start on.
double CustBalAt(Pricing& p, std::string_view custRec, const BalanceStart& start = {});

// BalFwd of contra account number account (1-5), whose own customer record is custRec: the
// cartage and its tax of every contract line charged to it (a blank index counts as 1), plus
// its adjustments, less its payments; from start on. Its own sales and credits do not count.
// With chargeBack the charged-back value and tax of each such line (CalcWeekValue) count too.
// Leaves PeriodFrom at start's date (blank by default); "cartgst.dat" must be open as file 6.
double ContraBalAt(Pricing& p, int account, std::string_view custRec, const BalanceStart& start = {},
                   bool chargeBack = false);

}  // namespace keldra
