// Cutting a payment-rejection line into its fields.
#include "pellmar/credit/RejectionFile.h"

#include <cctype>

#include "shared/text/DateHelpers.h"
#include "shared/text/TextHelpers.h"

namespace pellmar {

namespace {

// The rest of a text from 0-based position at, or empty.
std::string_view From(std::string_view t, std::size_t at) {
    return at < t.size() ? t.substr(at) : std::string_view{};
}

// The next field of rest (trimmed, up to the next comma, quotes kept); rest moves past it.
std::string NextField(std::string& rest) {
    rest = shared::Trim(rest);
    const std::size_t comma = rest.find(',');
    std::string field = rest.substr(0, comma);
    rest = comma == std::string::npos ? std::string() : rest.substr(comma + 1);
    return field;
}

// A field without its first and last character.
std::string Inner(std::string_view field) {
    return field.size() < 2 ? std::string() : std::string(field.substr(1, field.size() - 2));
}

// A sign, digits and at most one point, with at least one digit.
bool IsNumber(std::string_view text) {
    const std::string t = shared::Trim(text);
    std::size_t i = !t.empty() && (t[0] == '-' || t[0] == '+') ? 1 : 0;
    bool digit = false, point = false;
    for (; i < t.size(); ++i) {
        if (std::isdigit(static_cast<unsigned char>(t[i])))
            digit = true;
        else if (t[i] == '.' && !point)
            point = true;
        else
            return false;
    }
    return digit;
}

bool IsYmd(std::string_view ymd) {
    if (ymd.size() != 8) return false;
    for (char ch : ymd)
        if (!std::isdigit(static_cast<unsigned char>(ch))) return false;
    return shared::YmdOfDay(shared::DayNumber(ymd)) == ymd;
}

}  // namespace

std::optional<RejectionLine> CutRejectionLine(std::string_view line) {
    if (line.empty() || line[0] != '"') return std::nullopt;
    RejectionLine r;
    r.code = shared::PadRight(From(line, 1), 4);
    const std::string t = shared::Trim(From(line, 7));
    r.date = shared::PadRight(From(t, 1), 8);
    std::string rest(From(t, 11));
    r.amountText = Inner(NextField(rest));
    r.reason = shared::PadRight(Inner(NextField(rest)), 19);
    const std::string type = NextField(rest);
    r.type.assign(1, type.size() >= 2 && type[1] == 'B' ? 'B' : 'I');
    const std::string gst = shared::Trim(rest);
    r.gstText = gst.empty() ? std::string() : gst.substr(1, gst.find('"', 1) - 1);
    r.amount = shared::NumVal(r.amountText);
    r.gst = shared::NumVal(r.gstText);
    r.total = shared::NumVal(shared::FormatMoney(r.amount + r.gst, 8));
    r.valid = IsYmd(r.date) && IsNumber(r.amountText) && IsNumber(r.gstText);
    return r;
}

}  // namespace pellmar
