// Font names of the programs mapped to fonts installed on Linux with the same character widths,
// since the report engines place columns by the printed width of texts. Pure names: the Qt
// layers hand the list to Qt, which takes the first family that is installed.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace print {

// The families to try for a font name, best first; the name itself comes first when it is not
// one of the mapped names (an installed font of that name is then used as it is).
//   "Arial", "MS Sans Serif", "Helvetica"   -> "Liberation Sans", "Arimo", "DejaVu Sans"
//   "Courier New", "Courier"                 -> "Liberation Mono", "Cousine", "DejaVu Sans Mono"
//   "Times New Roman", "Times"               -> "Liberation Serif", "Tinos", "DejaVu Serif"
//   "Wingdings"                              -> "Wingdings", "Symbola", "DejaVu Sans"
// Names are compared without regard to case and surrounding blanks.
std::vector<std::string> FontFamilies(std::string_view name);

// The first of FontFamilies(name).
std::string MappedFontName(std::string_view name);

// True for "Wingdings": its character codes are pictures, not letters.
bool IsWingdings(std::string_view name);

// The Unicode character for a Wingdings code, for fonts that are not Wingdings itself
// (33 pencil, 34 scissors, 35 cutting scissors, 36 spectacles, 37 bell, 40 telephone,
// 41 telephone in a circle, 42 envelope, 252 tick, 251 cross); 0 for a code without one.
char32_t WingdingsToUnicode(unsigned char code);

}  // namespace print
