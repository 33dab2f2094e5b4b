// Font names mapped to installed fonts of the same widths.
#include "platform/print/FontMap.h"

#include <cctype>

namespace print {

namespace {

// The form in which names are compared: without surrounding blanks and in lower case, so " Courier
// New " gives "courier new" and a name of blanks alone gives an empty key. The casts matter
// because the cctype functions are undefined for negative char values.
std::string Key(std::string_view name) {
    std::size_t b = 0, e = name.size();
    while (b < e && std::isspace(static_cast<unsigned char>(name[b]))) ++b;
    while (e > b && std::isspace(static_cast<unsigned char>(name[e - 1]))) --e;
    std::string r(name.substr(b, e - b));
    for (auto& c : r) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return r;
}

}  // namespace

std::vector<std::string> FontFamilies(std::string_view name) {
    const std::string k = Key(name);
    // An empty name is treated like Arial.
    if (k == "arial" || k == "ms sans serif" || k == "helvetica" || k.empty())
        return {"Liberation Sans", "Arimo", "DejaVu Sans"};
    if (k == "courier new" || k == "courier")
        return {"Liberation Mono", "Cousine", "DejaVu Sans Mono"};
    if (k == "times new roman" || k == "times")
        return {"Liberation Serif", "Tinos", "DejaVu Serif"};
    if (k == "wingdings") return {"Wingdings", "Symbola", "DejaVu Sans"};
    // The name goes in as the caller wrote it, not as the trimmed lower-case key.
    return {std::string(name), "Liberation Sans", "DejaVu Sans"};
}

std::string MappedFontName(std::string_view name) {
    // Each branch of FontFamilies returns a list with entries, so front() has an element to
    // return.
    return FontFamilies(name).front();
}

bool IsWingdings(std::string_view name) {
    return Key(name) == "wingdings";
}

// A caller must check for 0 before drawing: code 252 gives the tick U+2714, while 38 has no entry
// and gives 0.
char32_t WingdingsToUnicode(unsigned char code) {
    switch (code) {
        case 33:
            return U'\u270F';
        case 34:
            return U'\u2702';
        case 35:
            return U'\u2701';
        case 36:
            return U'\U0001F453';
        case 37:
            return U'\U0001F514';
        case 40:
            return U'\u260E';
        case 41:
            return U'\u2706';
        case 42:
            return U'\u2709';
        case 251:
            return U'\u2718';
        case 252:
            return U'\u2714';
        default:
            return 0;
    }
}

}  // namespace print
