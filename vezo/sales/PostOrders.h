// The posting of standing orders as sales and its reversal: one walk of corder (slot 9) in CODE
// order collecting each customer's orders, then per customer and chosen day the order's quantity
// added to (or taken off) the customer's weekly sales line of the day's round (invprod, slot 4),
// with product stock (product, 2), the truck count (truck, 6), the balance and ageing of week W
// (customer, 1), the ledger in W's month (genled, 7) and the summary per customer and day
// (summary, 25); a day posted into an account paid in full leaves it part paid. Reads custdet
// (10), driver (8), prdprice (3), discount (5), creditor (13) and contract (14). Run under the
// update lock on the tables PostOrd opened.
#pragma once

#include <array>
#include <string>

namespace vezo {

class State;

struct OrderRun {
    std::string Week;                // W, yyyymmdd
    int Parity = 1;                  // the fortnight parity of week W
    int TruckBase = 0;               // the truck counts' column base: Sold or PrevSold
    std::array<bool, 8> Days{};      // days 1..7 to post or reverse
    bool RoundsOnly = false;         // only the rounds selected
    std::array<bool, 100> Rounds{};  // rounds 1..99 selected
    bool HasDrivers = false;         // driver on slot 8
};

// The week W, its parity and the truck base of the current week or the week before.
OrderRun OrderRunFor(const State& s, bool previousWeek);

// The first pass of a posting: "" when every chosen day's sales line stays within 999, else the
// message naming the first customer, product and day that would go beyond it. Writes nothing.
std::string CheckOrderQuantities(State& s, const OrderRun& run);

// The chosen days (1..7) that hold their orders already: some customer's line of the day's
// round has at least the order's quantity, as a posting leaves it. The week before keeps no
// posted days of its own, so this tells a day posted there. Writes nothing.
std::array<bool, 8> DaysHoldingOrders(State& s, const OrderRun& run);

// Posts (reverse false) or reverses the orders of the run; "" when done. A write that fails
// throws shared::WriteFailed (the run stops there; the caller rolls it back). Both passes read
// under the update lock, so an engine error in either throws too.
std::string PostOrders(State& s, const OrderRun& run, bool reverse);

}  // namespace vezo
