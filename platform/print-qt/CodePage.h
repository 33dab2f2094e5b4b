// The system's texts are single-byte Windows-1252; Qt's are Unicode. These convert at the
// boundary, both ways, with an exact table (Qt without ICU has no 1252 codec). The printers and
// the Qt forms layer both convert through here.
#pragma once

#include <QChar>
#include <QString>
#include <string>
#include <string_view>

namespace printqt {

// Text of the system's code page as a QString. Every byte maps to one character (the five
// unassigned bytes 81 8D 8F 90 9D to the C1 controls of the same value, as Windows does), so
// positions in the text are the same on both sides.
QString ToQString(std::string_view cp1252);
// The text in the code page; characters outside it become '?'.
std::string FromQString(const QString& text);
// The byte for one character; -1 when the code page has none.
int Cp1252Byte(QChar ch);
// UTF-8 of a text of the system's code page.
std::string Cp1252ToUtf8(std::string_view cp1252);

}  // namespace printqt
