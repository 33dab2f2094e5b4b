// The system's texts are single-byte Windows-1252. This is the code page's one table: each byte
// as its Unicode code point, and text of the code page as UTF-8, for code that writes UTF-8
// files without a GUI toolkit (the Qt layers convert through the same table).
#pragma once

#include <string>
#include <string_view>

namespace os {

// The code point of one byte: 00-7F and A0-FF are the same value; 80-9F carry the typographic
// characters (euro, quotes, dashes...), the five unassigned bytes 81 8D 8F 90 9D their C1
// controls of the same value, as Windows maps them.
char32_t Cp1252CodePoint(unsigned char b);
// UTF-8 of a text of the code page.
std::string Cp1252ToUtf8(std::string_view cp1252);

}  // namespace os
