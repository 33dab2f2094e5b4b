// Windows-1252 to Unicode and back, through the code page's table of the host layer.
#include "platform/print-qt/CodePage.h"

#include "platform/os/CodePage.h"

namespace printqt {

QString ToQString(std::string_view cp1252) {
    QString out;
    out.reserve(static_cast<qsizetype>(cp1252.size()));
    for (char c : cp1252) {
        // char may be signed; without this cast bytes from 0x80 up could turn negative.
        const auto b = static_cast<unsigned char>(c);
        out.append(QChar(static_cast<char16_t>(os::Cp1252CodePoint(b))));
    }
    return out;
}

int Cp1252Byte(QChar ch) {
    const char16_t u = ch.unicode();
    // Outside 0x80 to 0x9F the code page equals Unicode, so only those 32 bytes need the search:
    // U+20AC, the euro sign, comes back as 0x80.
    if (u < 0x80 || (u >= 0xA0 && u <= 0xFF)) return u;
    for (int b = 0x80; b < 0xA0; ++b)
        if (os::Cp1252CodePoint(static_cast<unsigned char>(b)) == u) return b;
    return -1;
}

std::string FromQString(const QString& text) {
    std::string out;
    out.reserve(static_cast<std::size_t>(text.size()));
    for (QChar ch : text) {
        const int b = Cp1252Byte(ch);
        out.push_back(b < 0 ? '?' : static_cast<char>(b));
    }
    return out;
}

std::string Cp1252ToUtf8(std::string_view cp1252) {
    return os::Cp1252ToUtf8(cp1252);
}

}  // namespace printqt
