// Masked card and account numbers.
#include "shared/text/CardMask.h"

#include "shared/text/TextHelpers.h"

namespace shared {

std::string MaskedNumber(std::string_view text) {
    std::string t = Trim(text);
    for (std::size_t i = 0; i + 4 < t.size(); ++i) t[i] = '*';
    return t;
}

bool ShowsNumberInFull(int userLevel) {
    return userLevel == 1;
}

}  // namespace shared
