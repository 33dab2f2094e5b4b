// The cartage charge of a contract customer's sale line: its own cents per litre plus the
// contract rate of the product's group for the customer's category (a cents or a percentage
// rate), and the cartage tax of each day. Reads product (slot 2), creditor (13), contract (14)
// and "cartgst.dat" (file 6); the result is left in RecStr.
#pragma once

#include <string_view>

namespace pellmar {

class State;

// RecStr = the charge (8) and its tax (8), money text, of the days of the contract week line
// (invprod) within PeriodFrom..PeriodTo: the shared shared::WeekContractCharge.
void GetContractVal(State& s, std::string_view line);

// The import of preliminary sales' older form. Unlike GetContractVal: only the digit category
// (creditor column 459) counts, there is no 5-character layout (a "@" or "$" record is read in
// the 4-character one) and only "%" and "#" rates are percentages. With an empty key it gives
// the charge and tax of the line; with a key (customer 4, product 4, yyyymmdd 8) and an empty
// line RecStr = the rate in force on the day (8) and "1" when it is a percentage that is not 0,
// else "0".
void GetContractVal2(State& s, std::string_view line, std::string_view key);

}  // namespace pellmar
