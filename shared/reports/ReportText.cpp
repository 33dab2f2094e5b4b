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

namespace {

// The text without the characters of drop, then through ReportText. They go first: "#~_" would
// otherwise leave a delimiter behind.
std::string ReportTextWithout(std::string_view text, std::string_view drop) {
    std::string out;
    out.reserve(text.size());
    for (char ch : text)
        if (drop.find(ch) == std::string_view::npos) out += ch;
    return ReportText(out);
}

}  // namespace

std::string InvoiceText(std::string_view text) {
    return ReportTextWithout(text, "~");
}

std::string ColumnText(std::string_view text) {
    return ReportTextWithout(text, "~`");
}

}  // namespace shared
