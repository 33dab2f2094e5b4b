// The auxiliary program's date entry and number texts.
#include "pellmar/core/TextProcs.h"

#include "pellmar/core/State.h"
#include "shared/text/DateHelpers.h"
#include "shared/text/TextHelpers.h"

namespace pellmar {

namespace {
constexpr int kPrelimFunction = 49;
}  // namespace

std::string CheckDate(const State& s, std::string_view entry) {
    std::string today = s.core.TodayYmd();
    if (s.PickedCode == "next" && s.core.FuncCode == kPrelimFunction)
        today = shared::AddDays(today, 1);
    return shared::ParseDate(shared::Trim(entry), today);
}

std::string FormatDec4(std::string_view number, int len) {
    // The shared text without a width limit, then completed and fitted here.
    std::string s = shared::Trim(shared::FormatDec4(number, 40));
    const auto pt = s.find('.');
    if (pt != std::string::npos && s.size() - pt - 1 == 2) {
        s += "00";
    } else if (s.size() >= 5 && s.compare(s.size() - 5, 5, ".0000") == 0) {
        // A whole number: as much of ".0000" as the width leaves room for.
        s.resize(s.size() - 5);
        const int room = len - static_cast<int>(s.size());
        if (room > 0) s += std::string(".0000").substr(0, static_cast<std::size_t>(room));
    }
    if (static_cast<int>(s.size()) >= len)
        return s.substr(s.size() - static_cast<std::size_t>(len));
    return std::string(static_cast<std::size_t>(len) - s.size(), ' ') + s;
}

std::string FormatMoneyZ(double amount, int len) {
    std::string s = shared::FormatMoney(amount, len);
    for (char& ch : s) {
        if (ch != ' ') break;
        ch = '0';
    }
    return s;
}

}  // namespace pellmar
