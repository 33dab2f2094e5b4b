// The five-cent rounding, the tax marker and the supply note of invoice and docket totals.
#include "shared/invoices/InvoiceTotals.h"

#include <cmath>

#include "shared/text/TextHelpers.h"

namespace shared {

std::string Round5c(const ConfigRecords& cfg, double amount, int width) {
    const std::string s = FormatMoney(amount, width);
    if (cfg.Config3.RoundTo5c() != "1" || s.empty()) return s;
    const char last = s.back();
    const int d = (last >= '0' && last <= '9') ? last - '0' : 0;
    const double v = NumVal(s);
    // Whole cents of the absolute value, so the digit rule works the same on both signs.
    long long cents = std::llround(std::fabs(v) * 100.0);
    static constexpr int kStep[10] = {0, -1, -2, 2, 1, 0, -1, -2, 2, 1};
    cents += kStep[d];
    const double rounded = static_cast<double>(cents) / 100.0;
    return FormatMoney(v < 0 ? -rounded : rounded, width);
}

std::string TaxMark(double value) {
    return value != 0 ? "*" : " ";
}

std::string TaxNote(const ConfigRecords& cfg, double value) {
    if (value == 0) return " ";
    return std::string("(*) Supply Includes ") + (cfg.Config2.GstMode() == "1" ? "G.S.T." : "Tax");
}

}  // namespace shared
