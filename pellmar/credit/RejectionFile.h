// One line of the bank's payment-rejection file: six quoted fields separated by commas (blanks
// after a comma allowed): customer code, date yyyymmdd, amount without GST, reason, type letter
// and GST.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace pellmar {

struct RejectionLine {
    std::string code;    // 4 characters
    std::string date;    // yyyymmdd as given
    std::string amountText, gstText;
    double amount = 0, gst = 0;
    std::string reason;  // padded or cut to 19
    std::string type;    // "B", else "I"
    double total = 0;    // amount + GST rounded to cents
    // Whether the date is a real yyyymmdd and both amounts are numbers.
    bool valid = false;
};

// The fields of a line; nothing for a line that does not begin with a double quote.
std::optional<RejectionLine> CutRejectionLine(std::string_view line);

}  // namespace pellmar
