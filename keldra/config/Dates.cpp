// The supervisor's date entry and its dd-mm-yyyy to yyyymmdd conversion by position.
#include "keldra/config/Dates.h"

#include "keldra/config/State.h"
#include "shared/text/TextHelpers.h"

namespace keldra {

std::string CheckDate(const State& st, std::string_view entry) {
    const std::string text = shared::Trim(entry);
    if (text.empty()) return "";
    return shared::ParseDate(text, st.Clock.now().yyyymmdd());
}

std::string DmyToYmd(std::string_view dmy) {
    auto part = [&](std::size_t from, std::size_t len) {
        return from >= dmy.size() ? std::string() : std::string(dmy.substr(from, len));
    };
    std::string year = dmy.size() >= 4 ? std::string(dmy.substr(dmy.size() - 4)) : std::string(dmy);
    return year + part(3, 2) + part(0, 2);
}

}  // namespace keldra
