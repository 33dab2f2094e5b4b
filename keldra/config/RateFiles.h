// The record of the dated rate files "cartgst.dat" and "levyval.dat" as the rate forms read and
// write it: a whole-number rate (4), the first day and the last day (8 each, yyyymmdd; a blank
// last day leaves the rate open). The look-ups by date are the shared ones (shared/records/RateFiles.h).
#pragma once

#include <string>
#include <string_view>

#include "shared/records/RateFiles.h"

namespace keldra {

using shared::kRateRecLen;

struct RateRecord {
    std::string RateValue;  // 4 characters as stored
    std::string ValidFrom;  // 8, yyyymmdd
    std::string ValidTo;    // 8, yyyymmdd or blanks
    static RateRecord FromText(std::string_view text);
    std::string Text() const;
};

}  // namespace keldra
