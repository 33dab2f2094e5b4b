// The system's texts are single-byte Windows-1252; Qt's are Unicode. These convert at the
// boundary, both ways, with an exact table (Qt without ICU has no 1252 codec).
#pragma once

#include <QString>
#include <string>
#include <string_view>

namespace formsqt {

// Every byte maps to one character (the five unassigned bytes 81 8D 8F 90 9D to the C1 controls
// of the same value, as Windows does), so positions in the text are the same on both sides.
QString toQt(std::string_view cp1252);
// Characters outside the code page become '?'.
std::string fromQt(const QString& text);
// The byte for one character; -1 when the code page has none.
int byteOf(QChar ch);

}  // namespace formsqt
