// The e-mail command page of a report for the PDF printer: the line "PDFinstructions" and eight
// lines of "#_ command value _#" commands, padded with empty lines. The values come from stored
// customer and firm data, so each is cleaned before it is written: the command delimiters
// "#_ " and " _#" and line ends are taken out, and the address must be one e-mail address.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace shared {

// A value fit for one command line: without "#_ ", " _#", CR or LF.
std::string CleanEmailValue(std::string_view value);
// Whether the text (trimmed) is one e-mail address: one "@" with a name before it and a domain
// with a point after it, no blanks, commas, semicolons or angle brackets.
bool SingleEmailAddress(std::string_view address);

// The nine lines of the block, or nothing when the address is not one address. The body may
// run over up to five lines; more are joined onto the fifth.
std::optional<std::vector<std::string>> EmailBlock(std::string_view address,
                                                   std::string_view subject,
                                                   std::string_view attachmentName,
                                                   const std::vector<std::string>& body);

}  // namespace shared
