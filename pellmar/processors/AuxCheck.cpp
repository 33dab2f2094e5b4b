// The cross-reference files AUXCHK.TAB and AUXCHK2.TAB.
#include "pellmar/processors/AuxCheck.h"

#include <algorithm>
#include <cctype>
#include <vector>

#include "shared/text/TextHelpers.h"

namespace pellmar {

namespace {

// Turns product lines into tab-separated text and regroups that text by customer. Customer() loads
// the code and name into prefix_, and the first Line() after it uses them up, so the customer's
// later lines begin with two tabs. SortAuxCheck() relies on that shape: a line that does not begin
// with a tab opens a new customer, and its code and name are put back in front of the lines below
// it.
constexpr const char* kEol = "\r\n";

// The sort key of a supplier product number: its leading digits as a whole number, zero-padded
// to 12 digits; a text that is no number is 0; a number of more than 12 digits keeps its digits
// and sorts after every 12-digit key, by its length and then its digits.
struct SortKey {
    bool wide = false;
    std::string digits;
};

SortKey KeyOf(std::string_view spcode) {
    const std::string t = shared::Trim(spcode);
    std::size_t n = 0;
    while (n < t.size() && std::isdigit(static_cast<unsigned char>(t[n]))) ++n;
    std::string d = t.substr(0, n);
    // With zeros alone the search gives npos, which min() cuts to the length, so the whole text
    // goes and the key becomes twelve zeros. "00123" leaves "123" and ends as "000000000123".
    d.erase(0, std::min(d.find_first_not_of('0'), d.size()));
    SortKey k;
    if (d.size() > 12) {
        k.wide = true;
        k.digits = d;
    } else {
        k.digits = std::string(12 - d.size(), '0') + d;
    }
    return k;
}

bool KeyLess(const SortKey& a, const SortKey& b) {
    if (a.wide != b.wide) return b.wide;
    // Keys that are not wide all have 12 digits, so comparing them as text compares their values.
    // Wide keys carry no leading zeros, so the longer one is the larger number.
    if (a.digits.size() != b.digits.size()) return a.digits.size() < b.digits.size();
    return a.digits < b.digits;
}

bool CaseBlindLess(const std::string& a, const std::string& b) {
    return std::lexicographical_compare(a.begin(), a.end(), b.begin(), b.end(), [](char x, char y) {
        return std::toupper(static_cast<unsigned char>(x)) <
               std::toupper(static_cast<unsigned char>(y));
    });
}

struct Entry {
    SortKey key;
    std::string line;  // customer prefix and the taken text
};

}  // namespace

std::string AuxCheckHeader() {
    return std::string("cCODE\tcName\tSPcode\tPcode\tProduct\tQty") + kEol;
}

void AuxCheckLines::Customer(std::string_view code, std::string_view name) {
    prefix_ = std::string(code) + "\t" + std::string(name) + "\t";
}

std::string AuxCheckLines::Line(std::string_view suppNum, std::string_view prodCode,
                                std::string_view desc, int qty) {
    std::string out = prefix_ + shared::Trim(suppNum) + "\t" + std::string(prodCode) + "\t" +
                      std::string(desc) + "\t" + std::to_string(qty) + kEol;
    prefix_ = "\t\t";
    return out;
}

std::string SortAuxCheck(std::string_view auxchk) {
    std::vector<std::string> lines;
    for (std::size_t at = 0; at < auxchk.size();) {
        std::size_t end = auxchk.find('\n', at);
        if (end == std::string_view::npos) end = auxchk.size();
        std::string line(auxchk.substr(at, end - at));
        if (!line.empty() && line.back() == '\r') line.pop_back();
        lines.push_back(std::move(line));
        at = end + 1;
    }

    std::string out = AuxCheckHeader();
    std::vector<Entry> group;
    const auto flush = [&] {
        // The prefix is the same throughout a customer's group, so equal keys are settled by the
        // text after it, upper and lower case alike. Lines that are still equal keep their order.
        std::stable_sort(group.begin(), group.end(), [](const Entry& a, const Entry& b) {
            if (KeyLess(a.key, b.key)) return true;
            if (KeyLess(b.key, a.key)) return false;
            return CaseBlindLess(a.line, b.line);
        });
        for (const Entry& e : group) out += e.line + kEol;
        out += kEol;
        group.clear();
    };

    std::string prefix;
    bool anyCustomer = false;
    for (std::size_t i = 1; i < lines.size(); ++i) {
        const std::string& line = lines[i];
        const std::size_t tab1 = line.find('\t');
        // Without a first tab the second search is left out, since npos + 1 wraps to 0 and would
        // search from the start.
        const std::size_t tab2 = tab1 == std::string::npos ? tab1 : line.find('\t', tab1 + 1);
        if (line.empty() || line[0] != '\t') {
            flush();
            anyCustomer = true;
            prefix = tab2 == std::string::npos ? line : line.substr(0, tab2 + 1);
        }
        if (tab2 == std::string::npos) continue;
        const std::string taken = line.substr(tab2 + 1);
        const std::size_t tab3 = taken.find('\t');
        if (tab3 == std::string::npos) continue;
        group.push_back({KeyOf(taken.substr(0, tab3)), prefix + taken});
    }
    // A text holding the header alone comes back as the header, with no empty line after it.
    if (anyCustomer) flush();
    return out;
}

}  // namespace pellmar
