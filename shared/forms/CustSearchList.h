// The lines of the customer search list that every program's customer search shows: code,
// suspension mark, name, price schedule, and the first day's round and drop position.
#pragma once

#include <string>
#include <string_view>

namespace shared {

// The 40-character search line of a customer record string.
std::string CustSearchLine(std::string_view rec);

}  // namespace shared
