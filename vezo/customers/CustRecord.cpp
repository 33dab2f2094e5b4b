// The customer record rules.
#include "vezo/customers/CustRecord.h"

#include <cmath>
#include <cstdio>

#include "shared/records/RecordFields.h"
#include "shared/schema/Tables.h"
#include "shared/text/TextHelpers.h"

namespace vezo::cust {

namespace t = shared::schema::customer;

std::string NormCode(std::string_view typed) {
    return shared::PadCode(typed, 4);
}

bool CodeIsValid(std::string_view code) {
    if (code.size() != 4) return false;
    for (char ch : code)
        if (!((ch >= '0' && ch <= '9') || (ch >= 'A' && ch <= 'Z'))) return false;
    return true;
}

bool IsContract(std::string_view rec) {
    // The comparison is of text, so a blank or empty field sorts below "7" and is no contract.
    return shared::FieldAt(rec, t::INVPERIOD) > "7";
}

int ContraIndex(std::string_view rec) {
    const int n = shared::ToInt(shared::FieldAt(rec, t::CONTRAACCT));
    // Only the lower end is clamped. An entry beyond the contra accounts set up is for the caller
    // to catch, as Customer::DisplayCust does against its list.
    return n < 1 ? 1 : n;
}

double ContractRate(std::string_view rec) {
    const std::string whole = shared::FieldAt(rec, t::CONTRCENTS);
    const std::string frac = shared::FieldAt(rec, t::CONTRFRAC);
    const std::string four = whole + frac;
    double v = shared::NumVal(four);
    // " 1" and "25" join to " 125", read as 125 and divided to 1.25. With blank hundredths the
    // cents stand as they are.
    if (!shared::Trim(frac).empty() && four.find('.') == std::string::npos) v /= 100;
    return v;
}

std::string RateText(double rate) {
    char b[32];
    std::snprintf(b, sizeof b, "%.2f", shared::RoundCents(rate));
    return b;
}

bool ContractRateFields(std::string_view typed, RateFields& out) {
    const std::string box = shared::RTrim(shared::PadRight(shared::Trim(typed), 5));
    const double v = shared::NumVal(box);
    if (v < 0 || v >= 100) return false;
    out.box = box;
    const auto p = box.find('.');
    auto cents = [](std::string_view digits) {
        // The added blank lets Right fill a single digit: 7 becomes " 7", while 12 stays "12".
        return shared::Right(" " + std::to_string(shared::ToInt(digits)), 2);
    };
    if (p == std::string::npos) {
        out.cents = cents(box);
        out.frac = "  ";
    } else {
        out.cents = cents(std::string_view(box).substr(0, p));
        // The zeros fill short hundredths and the cut drops further digits without rounding: "1.5"
        // gives "50", "1.239" gives "23".
        out.frac = (shared::Trim(std::string_view(box).substr(p + 1)) + "00").substr(0, 2);
    }
    return true;
}

int FlagBits(std::string_view digit) {
    return shared::ToInt(digit);
}

std::string FlagDigit(int bits) {
    // The mask keeps the result to one digit: 9 gives "1".
    return std::to_string(bits & 7);
}

char TypeChar(int listPos) {
    // 49 is the code of '1', so position 0 is stored as "1".
    return listPos < 0 ? '0' : static_cast<char>(49 + listPos);
}

int TypeListPos(char stored) {
    return stored < '1' ? 0 : stored - 49;
}

}  // namespace vezo::cust
