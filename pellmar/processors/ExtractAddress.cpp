// Address extraction for the auxiliary data file's customer rows.
#include "pellmar/processors/ExtractAddress.h"

#include <initializer_list>

#include "shared/text/TextHelpers.h"

namespace pellmar {

namespace {

// Matches case and finds a word inside a longer one too, so lines are put in upper case before
// they are tested.
bool HasAny(const std::string& line, std::initializer_list<const char*> words) {
    for (const char* w : words)
        if (line.find(w) != std::string::npos) return true;
    return false;
}

// An empty tail never matches, so DropTail takes nothing off when no postcode was found.
bool EndsWith(const std::string& s, const std::string& tail) {
    return !tail.empty() && s.size() >= tail.size() &&
           s.compare(s.size() - tail.size(), tail.size(), tail) == 0;
}

void DropPoint(std::string& s) {
    if (!s.empty() && s.back() == '.') s.pop_back();
}

void DropTail(std::string& s, const std::string& tail) {
    if (EndsWith(s, tail)) s.erase(s.size() - tail.size());
}

}  // namespace

std::string AmpEscape(std::string_view text) {
    std::string out;
    for (char ch : text) {
        out += ch;
        if (ch == '&') out += "amp;";
    }
    return out;
}

// "12 Smith St" and "Richmond 3121" with a blank third line give "12", "SMITH ST", "RICHMOND" and
// "3121".
AddrParts ExtractAddress(std::string_view addr, bool ampEntity) {
    std::string in(addr.substr(0, 75));
    // Padding to 75 keeps the three cuts below in range for a short text.
    in.resize(75, ' ');
    std::string l1 = shared::UCase(in.substr(0, 25));
    std::string l2 = in.substr(25, 25);
    std::string l3 = shared::UCase(in.substr(50, 25));

    if (HasAny(l1, {"PURCH", "P/O", "ACCOUNTS", "SERVICES", "PTY LTD", "P/L", "HEAD", "FAMILY"}))
        l1.clear();
    if (HasAny(l3, {"PURCH", "P/O", "PARMALAT"})) l3.clear();

    std::string joined = shared::Trim(l1) + shared::Trim(l2) + shared::Trim(l3);
    DropPoint(joined);

    AddrParts p;
    // The last four characters are the postcode when, as text, they lie from "1000" to "9900";
    // a joined text shorter than four characters has none.
    if (joined.size() >= 4) {
        const std::string last = joined.substr(joined.size() - 4);
        // Compared as text, so an ending that starts with a letter sorts above "9900" and is
        // refused.
        if (!(last > "9900") && !(last < "1000")) p[3] = last;
    }

    l3 = shared::Trim(l3);
    DropPoint(l3);
    DropTail(l3, p[3]);
    // With a third line, that is the suburb and the first two make the street; without one the
    // second line is the suburb.
    if (!l3.empty()) {
        p[2] = l3;
        DropTail(l2, p[3]);
        p[1] = l1 + l2;
    } else {
        l2 = shared::Trim(l2);
        DropPoint(l2);
        DropTail(l2, p[3]);
        p[2] = l2;
        p[1] = l1;
    }
    p[1] = shared::Trim(p[1]);
    p[2] = shared::Trim(p[2]);
    p[3] = shared::Trim(p[3]);
    if (p[3].empty()) p[3] = "0000";

    // The street number: the leading digits, blanks, signs and backslashes of the street.
    std::size_t n = 0;
    while (n < p[1].size() && (static_cast<unsigned char>(p[1][n]) < 58 || p[1][n] == '\\')) ++n;
    // "12/3 HIGH ST" gives the number "12/3" and leaves "HIGH ST" as the street.
    p[0] = shared::Trim(p[1].substr(0, n));
    p[1].erase(0, n);

    p[2] = shared::UCase(p[2]);
    // Cuts the state and whatever follows it, so "RICHMOND VIC" becomes "RICHMOND".
    if (const auto at = p[2].find(" VIC"); at != std::string::npos) p[2].erase(at);

    if (ampEntity)
        for (int i = 1; i <= 3; ++i) p[i] = AmpEscape(p[i]);
    return p;
}

}  // namespace pellmar
