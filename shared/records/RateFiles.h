// The dated rate look-ups of the three programs: the cartage GST % ("cartgst.dat", kept open as
// file 6) and the dairy levy in cents per litre ("levyval.dat", kept open as file 7). Each file
// holds 20-byte records: the rate (4, a whole number as typed), the first day and the last day
// (8 each, yyyymmdd; a blank last day leaves the rate open). The first record in file order whose
// range holds the date gives the rate; 0 when none does.
#pragma once

#include <cstdint>
#include <string_view>

namespace shared {

class Core;

inline constexpr int kRateRecLen = 20;
inline constexpr int kCartGstFileNo = 6;
inline constexpr int kLevyFileNo = 7;

// The rate of the first record of the rate file open under fileNo whose range holds ymd (dates
// compared as text); 0 when none does or when nothing is open under that number.
std::int16_t RateOnDate(Core& core, int fileNo, std::string_view ymd);
// The levy in cents per litre on a date (file 7).
std::int16_t GetLevyRate(Core& core, std::string_view ymd);
// The cartage GST % on a date (file 6).
std::int16_t GetCartGst(Core& core, std::string_view ymd);

}  // namespace shared
