// Rate lookups by date over the open rate files.
#include "keldra/config/RateFiles.h"

#include "keldra/config/State.h"
#include "shared/Core.h"
#include "shared/TextHelpers.h"

namespace keldra {

RateRecord RateRecord::FromText(std::string_view text) {
    const std::string t = shared::PadRight(text, kRateRecLen);
    return RateRecord{t.substr(0, 4), t.substr(4, 8), t.substr(12, 8)};
}

std::string RateRecord::Text() const {
    return shared::PadRight(RateValue, 4) + shared::PadRight(ValidFrom, 8) +
           shared::PadRight(ValidTo, 8);
}

bool RateRecord::Holds(std::string_view ymd) const {
    return ValidFrom <= ymd && (ValidTo == std::string(8, ' ') || ValidTo >= ymd);
}

std::int16_t RateOnDate(shared::Core& core, int fileNo, std::string_view ymd) {
    if (!core.Files.isOpen(fileNo)) return 0;
    const std::int64_t count = core.Files.records(fileNo);
    for (std::int64_t n = 1; n <= count; ++n) {
        RateRecord r = RateRecord::FromText(core.Files.getRecord(fileNo, n));
        if (r.Holds(ymd)) return shared::ToInt(r.RateValue);
    }
    return 0;
}

std::int16_t GetLevyRate(shared::Core& core, std::string_view ymd) {
    return RateOnDate(core, kLevyFile, ymd);
}

std::int16_t GetCartGst(shared::Core& core, std::string_view ymd) {
    return RateOnDate(core, kCartGstFile, ymd);
}

}  // namespace keldra
