// The report-text step for stored text printed into a report file.
#include "shared/reports/ReportText.h"

namespace shared {

std::string ReportText(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (char ch : text) {
        const auto u = static_cast<unsigned char>(ch);
        out += (u < 0x20 || u == 0x7F) ? ' ' : ch;
    }
    // Taking one delimiter out may join two halves into another, so repeat until none is left.
    for (bool changed = true; changed;) {
        changed = false;
        for (const char* d : {"#_", "_#"}) {
            for (std::size_t p; (p = out.find(d)) != std::string::npos;) {
                out.erase(p, 2);
                changed = true;
            }
        }
    }
    return out;
}

std::string InvoiceText(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (char ch : text)
        if (ch != '~') out += ch;
    // The tildes go first: "#~_" would otherwise leave a delimiter behind.
    return ReportText(out);
}

std::string ColumnText(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (char ch : text)
        if (ch != '~' && ch != '`') out += ch;
    return ReportText(out);
}

}  // namespace shared
