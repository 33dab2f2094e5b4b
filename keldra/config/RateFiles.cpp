// The rate file record from and to its 20 characters.
#include "keldra/config/RateFiles.h"

#include "shared/text/TextHelpers.h"

namespace keldra {

RateRecord RateRecord::FromText(std::string_view text) {
    const std::string t = shared::PadRight(text, kRateRecLen);
    return RateRecord{t.substr(0, 4), t.substr(4, 8), t.substr(12, 8)};
}

std::string RateRecord::Text() const {
    return shared::PadRight(RateValue, 4) + shared::PadRight(ValidFrom, 8) +
           shared::PadRight(ValidTo, 8);
}

}  // namespace keldra
