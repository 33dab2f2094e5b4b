// The pieces the chronological report and the reconciliation share: the first and next record of
// a customer's stream in invprod, credit, cpayment or adjust up to PeriodTo, a customer's week of
// sales priced day by day within the period (with its products' quantities), month ends, and the
// money and date texts of the lines. Reads the slots of vezo/accounts/Ctrans.h; writes nothing.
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

// The record at or after key in slot's selected order when it is the customer's and its date
// (column 6) is not after `to`; "" otherwise.
std::string FirstOf(State& s, int slot, std::string_view cust, std::string_view key,
                    std::string_view to);
// The record after the current one, by the same test.
std::string NextOf(State& s, int slot, std::string_view cust, std::string_view to);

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

// The last day of the month of a yyyymmdd date.
std::string MonthEnd(std::string_view ymd);
// The earlier of two yyyymmdd dates.
std::string Earlier(const std::string& a, const std::string& b);

std::string Money(double v, int width);
std::string Date(std::string_view ymd);
std::string Blanks(int n);

}  // namespace trans
}  // namespace vezo
