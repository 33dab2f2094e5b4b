// The comma-separated terminal's sales import: its files in the exchange folder renamed, the
// largest of each date and truck read, its lines posted as hand-held sales (UpdateImport) and
// the lines it cannot use written to a discrepancy file beside it. Reads customer and product;
// posts through invprod, product, truck, customer, genled and summary.
#pragma once

#include <optional>
#include <string>
#include <vector>

namespace vezo {

class State;
struct HhRun;

// Whether name is a sales file of the terminal: 8 digits of a date starting "20", 7 letters or
// digits, ".", 3 digits starting "0" (19 characters).
bool IsSymbolName(const std::string& name);

// Renames a sales file to its first 15 characters + ".A" + its characters 18-19, "B" ... "J"
// in place of "A" when that name is taken; the new name, or nothing when all ten are taken.
std::optional<std::string> RenameToSymbol(const std::string& xferDir, const std::string& name);

// The text of a sales file up to its first NUL (its lines are read in place from it).
std::string ReadSymbolText(const std::string& path);

// The closing message of a run and whether it carries the critical icon.
struct SymbolOutcome {
    std::string Message;
    bool Critical = false;
};

// One file (name in run.XferDir) of date yyyymmdd and truck digits (2): its customers' lines
// posted, its discrepancy file written. msgLine and total as the run keeps them; discrepancies
// is set when a discrepancy line was written.
void ImportItSYMBOL(State& s, HhRun& run, const std::string& name, const std::string& dateTruck,
                    std::string& msgLine, int& total, bool& discrepancies);

// The whole import under the update lock the caller holds: renames every sales file, imports
// the largest of each date and truck dated from four weeks before the week to its end, closes
// its tables. "A problem exists in HH directory!" when a file cannot be renamed (nothing is
// imported then).
SymbolOutcome ImportSYMBOL(State& s, HhRun& run);

}  // namespace vezo
