// The weekly e-mailed invoice body with linked products: lines in product group and code order,
// a gram product's line folded into its kilogram product's line.
#pragma once

#include <string>
#include <vector>

namespace pellmar {

class State;
struct EmailRun;

// Unlike the main program's InvoiceWk2: group order, graphic only, 110-character body layout.
// The weekly body in group and code order with days of 8 and the total in 9; credits with 60
// blanks before the quantity.
void InvoiceWk2(State& s, EmailRun& run);

// The lines to write of the sorted items (group 4, code 4, line), the pairs of PBarCode
// (slot 19) merged; a body without PBarCode writes every line as it is.
std::vector<std::string> LinkedLines(State& s, const std::vector<std::string>& items);

}  // namespace pellmar
