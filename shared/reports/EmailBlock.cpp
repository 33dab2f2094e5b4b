// The e-mail command page written into a report for the PDF printer.
#include "shared/reports/EmailBlock.h"

#include "shared/text/TextHelpers.h"

namespace shared {

std::string CleanEmailValue(std::string_view value) {
    std::string s;
    // Line ends go first, so a delimiter split by one is joined here and then found below.
    for (char c : value)
        if (c != '\r' && c != '\n') s += c;
    // Taking one delimiter out may join the pieces of another: repeat until none is left.
    for (bool again = true; again;) {
        again = false;
        // The forms with a blank come first so that the blank goes too: "a _#b" becomes "ab".
        // Searching again from the start after each erase catches joined pieces: "##__a" becomes
        // "#_a", then "a".
        for (const char* d : {"#_ ", " _#", "#_", "_#"}) {
            std::size_t at;
            while ((at = s.find(d)) != std::string::npos) {
                s.erase(at, std::string_view(d).size());
                again = true;
            }
        }
    }
    return s;
}

bool SingleEmailAddress(std::string_view address) {
    const std::string a = Trim(address);
    if (a.empty() || a.find_first_of(" \t,;<>\"'\r\n") != std::string::npos) return false;
    const std::size_t at = a.find('@');
    if (at == std::string::npos || at == 0 || a.find('@', at + 1) != std::string::npos)
        return false;
    const std::string domain = a.substr(at + 1);
    const std::size_t dot = domain.find('.');
    return dot != std::string::npos && dot > 0 && domain.back() != '.';
}

std::optional<std::vector<std::string>> EmailBlock(std::string_view address,
                                                   std::string_view subject,
                                                   std::string_view attachmentName,
                                                   const std::vector<std::string>& body) {
    const std::string email = Trim(CleanEmailValue(address));
    if (!SingleEmailAddress(email) || Trim(address) != email) return std::nullopt;
    std::vector<std::string> lines = {"PDFinstructions", "#_ email " + email + " _#",
                                      "#_ emailsubject " + CleanEmailValue(subject) + " _#",
                                      "#_ emailAttachmentName " +
                                          CleanEmailValue(attachmentName) + " _#"};
    std::vector<std::string> parts;
    for (const auto& b : body) {
        std::string v = CleanEmailValue(b);
        // Four lines are already taken, so five body parts bring the block to its nine; the report
        // engine reads exactly eight after "PDFinstructions".
        if (parts.size() < 5)
            parts.push_back(v);
        else
            parts.back() += " " + v;
    }
    // front() and back() need at least one part. With a single part both marks go on the same
    // line.
    if (parts.empty()) parts.push_back("");
    parts.front() = "#_ emailbody " + parts.front();
    parts.back() += " _#";
    lines.insert(lines.end(), parts.begin(), parts.end());
    while (lines.size() < 9) lines.emplace_back();
    return lines;
}

}  // namespace shared
