// The limits of a number field of a record.
#include "shared/text/FieldLimits.h"

#include <cmath>

#include "shared/text/TextHelpers.h"

namespace shared {

namespace {
// 10 to the whole digits the field leaves beside its point, decimals and a sign of sign chars.
double Room(NumberField f, int sign) {
    const int whole = f.Width - sign - (f.Decimals > 0 ? f.Decimals + 1 : 0);
    return whole > 0 ? std::pow(10.0, whole) : 0;
}
double Step(NumberField f) {
    return std::pow(10.0, -f.Decimals);
}
// The limit as the field writes it: its decimals, no blanks.
std::string LimitText(double v, NumberField f) {
    std::string s = DecimalText(v);
    if (f.Decimals == 0) return s;
    const std::size_t pt = s.find('.');
    const std::size_t have = pt == std::string::npos ? 0 : s.size() - pt - 1;
    if (pt == std::string::npos) s += ".";
    return s + std::string(static_cast<std::size_t>(f.Decimals) - have, '0');
}
}  // namespace

double FieldMax(NumberField f) {
    return Room(f, 0) - Step(f);
}

double FieldMin(NumberField f) {
    return Room(f, 1) == 0 ? 0 : -(Room(f, 1) - Step(f));
}

std::string OverFieldLimit(std::string_view what, double value, NumberField f) {
    const double scale = std::pow(10.0, f.Decimals);
    const double v = std::round(value * scale) / scale;
    // Half a step of slack: the limits themselves are sums of powers of ten in binary.
    if (v > FieldMax(f) + Step(f) / 2)
        return std::string(what) + " cannot be more than " + LimitText(FieldMax(f), f) + "!";
    if (v < FieldMin(f) - Step(f) / 2)
        return std::string(what) + " cannot be less than " + LimitText(FieldMin(f), f) + "!";
    return "";
}

std::string GstOverTotal(double total, double gst) {
    if (std::llround(std::fabs(gst) * 100) > std::llround(std::fabs(total) * 100))
        return "The GST cannot be more than the total!";
    return "";
}

}  // namespace shared
