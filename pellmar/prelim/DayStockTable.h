// The day stock table daystock (one 16-character record per product, round, fortnight week and
// day: " " + RDWKDAY + product + quantity in 6 + " ") and the exclusion file "Exclude.dat" (one
// byte per product number: "1" leaves the product out of the collation for round 99).
#pragma once

#include <string>
#include <string_view>

namespace shared {
class Core;
}

namespace pellmar {

class State;

// The 4-character RDWKDAY: the round right-justified in 2 (blanks for all rounds), the week
// digit "1" or "2", the day digit 1 to 7.
std::string DayStockKey(std::string_view round, int week, int day);

// Seeks product + rdwkday on the daystock table of slot (tag PROD). Found: qty holds the 6
// stored characters and the record number is returned; not found: qty is six blanks and 0.
long ReadDayStock(shared::Core& core, int slot, std::string_view prod, std::string_view rdwkday,
                  std::string& qty);

// Stores the 6-character quantity of product + rdwkday over the record of that key, or appends
// one. The seek is made by the call, so a caller holding the update lock sees another user's
// record. Returns the write's status (0 stored).
int WriteDayStock(shared::Core& core, int slot, std::string_view prod, std::string_view rdwkday,
                  std::string_view qty);

// Whether "Exclude.dat" leaves the product out: its record (the code read by ToInt) holds "1".
// A code that reads as 0, a missing file or a record beyond its end is taken in. Uses file 3.
bool IsExcluded(State& s, std::string_view prod);

}  // namespace pellmar
