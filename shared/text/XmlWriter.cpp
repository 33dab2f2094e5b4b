// The XML exchange files' writer: escaping, code-page conversion and the line layout.
#include "shared/text/XmlWriter.h"

#include "platform/os/CodePage.h"

namespace shared {

std::string XmlValue(std::string_view cp1252) {
    std::string escaped;
    escaped.reserve(cp1252.size());
    for (char c : cp1252) {
        switch (c) {
            case '&':
                escaped += "&amp;";
                break;
            case '<':
                escaped += "&lt;";
                break;
            case '>':
                escaped += "&gt;";
                break;
            case '"':
                escaped += "&quot;";
                break;
            case '\'':
                escaped += "&apos;";
                break;
            default:
                // XML 1.0 allows no control character but tab, line feed and carriage return:
                // one such byte would make the whole file unreadable, so it is left out.
                if (static_cast<unsigned char>(c) >= 0x20 || c == '\t' || c == '\n' || c == '\r')
                    escaped.push_back(c);
        }
    }
    return os::Cp1252ToUtf8(escaped);
}

void XmlWriter::Declaration(std::string_view version, std::string_view encoding,
                            bool byteOrderMark) {
    if (byteOrderMark) out_ += "\xEF\xBB\xBF";
    out_ += "<?xml version=\"" + XmlValue(version) + "\" encoding=\"" + XmlValue(encoding) + "\"?>";
    Line();
}

void XmlWriter::Start(std::string_view name) {
    out_ += "<";
    out_ += name;
    lineStart_ = false;
}

void XmlWriter::Attr(std::string_view name, std::string_view cp1252Value) {
    if (!lineStart_) out_ += " ";
    out_ += name;
    out_ += "=\"" + XmlValue(cp1252Value) + "\"";
    lineStart_ = false;
}

void XmlWriter::Break() {
    Line();
}

void XmlWriter::EndStart() {
    out_ += ">";
    Line();
}

void XmlWriter::End(std::string_view name) {
    out_ += "</";
    out_ += name;
    out_ += ">";
    Line();
}

void XmlWriter::Line() {
    out_ += "\r\n";
    lineStart_ = true;
}

}  // namespace shared
