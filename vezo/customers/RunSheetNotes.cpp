// The run-sheet lines of a customer's note file, read line by line (CR LF, LF or CR ends a
// line) for the run sheets of the orders list and the customer list. Reads the note file.
#include "platform/os/FileNumbers.h"
#include "vezo/customers/RunSheetNotes.h"

#include "platform/os/File.h"
#include "shared/text/SafeName.h"
#include "shared/text/TextHelpers.h"

namespace vezo::cust {

namespace {

// The whole file, empty when it cannot be opened.
std::string ReadWhole(const std::string& path) {
    try {
        return os::readWhole(path, os::Holds::Work);
    } catch (const os::Error&) {
        return "";
    }
}

// The next line from pos (its line break dropped); false at the end of the text.
bool NextLine(const std::string& text, std::size_t& pos, std::string& line) {
    if (pos >= text.size()) return false;
    const std::size_t end = text.find_first_of("\r\n", pos);
    if (end == std::string::npos) {
        line = text.substr(pos);
        pos = text.size();
        return true;
    }
    line = text.substr(pos, end - pos);
    pos = end + 1;
    if (text[end] == '\r' && pos < text.size() && text[pos] == '\n') ++pos;
    return true;
}

}  // namespace

std::vector<std::string> RunSheetNotes(const std::string& dataDir, std::string_view custCode) {
    std::vector<std::string> out;
    if (custCode.empty() || !shared::SafeNamePart(custCode)) return out;
    const std::string text = ReadWhole(dataDir + std::string(custCode) + ".txt");
    std::size_t pos = 0;
    std::string line;
    if (!NextLine(text, pos, line) || line.find("*Run Sheet*") == std::string::npos) return out;
    for (int taken = 0; taken < 3 && NextLine(text, pos, line); ++taken) {
        if (line.find("*End Run Sheet*") != std::string::npos) break;
        std::string rest = shared::Trim(line);
        while (rest.size() > 80) {
            out.push_back("# 5" + shared::Trim(std::string_view(rest).substr(0, 80)) + "...");
            rest = rest.substr(80);
        }
        out.push_back("# 5" + shared::Trim(rest));
    }
    return out;
}

}  // namespace vezo::cust
