// Rate look-ups by date over the rate files a program holds open.
#include "shared/records/RateFiles.h"

#include <string>

#include "shared/records/Core.h"
#include "shared/text/TextHelpers.h"

namespace shared {

std::int16_t RateOnDate(Core& core, int fileNo, std::string_view ymd) {
    if (!core.Files.isOpen(fileNo)) return 0;
    // The record count as the fixed-record files count it: (length + 1) / 20.
    const std::int64_t count = core.Files.records(fileNo);
    const std::string blankDay(8, ' ');
    for (std::int64_t n = 1; n <= count; ++n) {
        const std::string rec = PadRight(core.Files.getRecord(fileNo, n), kRateRecLen);
        const std::string from = rec.substr(4, 8);
        const std::string to = rec.substr(12, 8);
        if (from <= ymd && (to == blankDay || to >= ymd)) return ToInt(rec.substr(0, 4));
    }
    return 0;
}

std::int16_t GetLevyRate(Core& core, std::string_view ymd) { return RateOnDate(core, kLevyFileNo, ymd); }

std::int16_t GetCartGst(Core& core, std::string_view ymd) { return RateOnDate(core, kCartGstFileNo, ymd); }

}  // namespace shared
