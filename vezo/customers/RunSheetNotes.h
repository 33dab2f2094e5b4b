// The run-sheet instructions of a customer's note file (the customer code with ".txt" in the
// data folder): the lines between a first line holding "*Run Sheet*" and one holding
// "*End Run Sheet*", at most 3, as "# 5" report lines. Reads the note file; writes nothing.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace vezo::cust {

// The report lines of the customer's run-sheet instructions: each instruction trimmed and cut
// into pieces of 80 characters, every piece but the last trimmed with "..." after it, each piece
// "# 5" + its text; a cut instruction counts as one of the 3. No lines when the file is missing
// or empty, its first line lacks "*Run Sheet*", or the code may not name a file.
std::vector<std::string> RunSheetNotes(const std::string& dataDir, std::string_view custCode);

}  // namespace vezo::cust
