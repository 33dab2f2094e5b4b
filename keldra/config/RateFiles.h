// The dated rate files "cartgst.dat" (cartage GST %) and "levyval.dat" (dairy levy in cents per
// litre): 20-byte records of a whole-number rate (4), the first day and the last day (8 each,
// yyyymmdd; a blank last day leaves the rate open). The first record in file order whose range
// holds a date gives the rate, 0 when none does.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace shared {
class Core;
}

namespace keldra {

inline constexpr int kRateRecLen = 20;
inline constexpr int kCartGstFile = 6;

struct RateRecord {
    std::string RateValue;  // 4 characters as stored
    std::string ValidFrom;  // 8, yyyymmdd
    std::string ValidTo;    // 8, yyyymmdd or blanks
    static RateRecord FromText(std::string_view text);
    std::string Text() const;
    // Whether the range holds the date (dates compared as text).
    bool Holds(std::string_view ymd) const;
};

// The rate on a date from the rate file open under fileNo; 0 when none holds it or the file is
// not open.
std::int16_t RateOnDate(shared::Core& core, int fileNo, std::string_view ymd);
// The levy in force on a date, from the levy file the program keeps open (file 7).
std::int16_t GetLevyRate(shared::Core& core, std::string_view ymd);
// The cartage GST % on a date, from "cartgst.dat" open as file 6.
std::int16_t GetCartGst(shared::Core& core, std::string_view ymd);

}  // namespace keldra
