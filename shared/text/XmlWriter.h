// A small writer of the XML exchange files: lines of elements and attributes, written in the
// order given. Every attribute value is escaped for the five XML entities (the control
// characters XML does not allow left out) and converted from the
// system's code page (Windows-1252) to UTF-8; lines end with CR LF. A start tag may run over
// several lines: a line that continues it begins with the attribute name, without indentation.
#pragma once

#include <string>
#include <string_view>

namespace shared {

// The text of a value as written: & < > " ' as their entities, the control characters XML 1.0
// does not allow (all below 0x20 but tab, line feed and carriage return) left out, then as UTF-8.
std::string XmlValue(std::string_view cp1252);

class XmlWriter {
  public:
    // The declaration line: the byte-order mark when asked, then
    // <?xml version="..." encoding="..."?>.
    void Declaration(std::string_view version, std::string_view encoding, bool byteOrderMark);
    // Begins a start tag: "<name".
    void Start(std::string_view name);
    // name="value", after one blank unless it begins a line.
    void Attr(std::string_view name, std::string_view cp1252Value);
    // Ends the line inside a start tag; the next attribute begins the next line.
    void Break();
    // Closes the start tag: ">" and the line's end.
    void EndStart();
    // An end tag on a line of its own: "</name>".
    void End(std::string_view name);

    const std::string& Text() const { return out_; }

  private:
    void Line();
    std::string out_;
    bool lineStart_ = true;
};

}  // namespace shared
