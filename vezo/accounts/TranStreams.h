// The pieces the chronological report and the reconciliation share: the first and next record of
// a customer's stream in invprod, credit, cpayment or adjust up to PeriodTo and the stepping of
// those streams, one day's credits priced, a customer's week of sales priced day by day within
// the period (with its products' quantities), month ends, and the money and date texts of the
// lines. Reads the slots of vezo/accounts/Ctrans.h; writes nothing.
#pragma once

#include <array>
#include <string>
#include <string_view>
#include <vector>

namespace vezo {

class State;

namespace trans {

// The date of a stream with nothing left: it sorts after every date.
inline const std::string kNone = "xxxx";

// The streams the reports merge in date order, as indexes of their next-date arrays (0 unused).
enum Stream { kSales = 1, kCredits = 2, kPayments = 3, kAdjustments = 4 };
using NextDates = std::array<std::string, 5>;

// The record at or after key in slot's selected order when it is the customer's and its date
// (column 6) is not after `to`; "" otherwise.
std::string FirstOf(State& s, int slot, std::string_view cust, std::string_view key,
                    std::string_view to);
// The record after the current one, by the same test.
std::string NextOf(State& s, int slot, std::string_view cust, std::string_view to);

// Sets next[kCredits], next[kPayments] and next[kAdjustments] to the dates of the customer's first
// credit, payment and adjustment from `from` up to `to` (each left as it is when there is none),
// and payNum and adjNum to the numbers of that payment and adjustment.
void StartRecordStreams(State& s, std::string_view cust, std::string_view from, std::string_view to,
                        NextDates& next, std::string& payNum, std::string& adjNum);
// After the customer's payment (adjustment) rec was read, "" when none was found:
// next[kPayments] (next[kAdjustments]) takes the date of the one after it up to PeriodTo, kNone
// when there is none, and num its number.
void NextPayment(State& s, std::string_view cust, const std::string& rec, NextDates& next,
                 std::string& num);
void NextAdjustment(State& s, std::string_view cust, const std::string& rec, NextDates& next,
                    std::string& num);

// The customer's credits dated `date`: their value (each priced on its delivery date, or on
// `date`), the delivery date of the last of them and the date of the next credit up to PeriodTo
// (kNone when there is none).
struct CreditDay {
    double Amount = 0;
    std::string Deliv;
    std::string Next;
};
CreditDay CreditsOn(State& s, std::string_view cust, const std::string& date, bool priceOnDelivery);

// One customer week of sales: the first day, the value of each day within the period (amount
// less discount plus tax), each line's product and its quantities inside the period, and the
// week start of the invprod record that ended the read ("" when it is not the customer's).
struct SalesWeek {
    std::string First;
    std::array<double, 8> Day{};  // 1..7
    struct Line {
        int Prod = 0;
        std::array<int, 8> Qty{};  // 1..7
    };
    std::vector<Line> Lines;
    std::string NextStart;
    double Total() const;
};
// The week holding day of the current customer from its own sales lines.
SalesWeek BuildWeek(State& s, std::string_view cust, std::string_view day);
// The week holding day of contra account `contra`: every contract line charged to it (with
// charge-back on, its value too), all in Day[1]; invprod is on CCODE again after it.
SalesWeek BuildContraWeek(State& s, int contra, std::string_view day);

// The earlier of two yyyymmdd dates.
std::string Earlier(const std::string& a, const std::string& b);

std::string Money(double v, int width);
std::string Date(std::string_view ymd);
std::string Blanks(int n);

}  // namespace trans
}  // namespace vezo
