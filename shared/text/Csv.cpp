// Fields of comma-separated files.
#include "shared/text/Csv.h"

namespace shared {

// Text that needs no quoting is copied through; otherwise each inner quote is doubled, so a"b
// becomes "a""b".
std::string CsvField(std::string_view text, bool quoted) {
    if (!quoted && text.find_first_of(",\"\r\n") == std::string_view::npos)
        return std::string(text);
    std::string out = "\"";
    for (const char ch : text) {
        if (ch == '"') out += '"';
        out += ch;
    }
    return out + "\"";
}

}  // namespace shared
