// indexcheck: checks each table's index (.vdx) against its table (.dbf). An index the engine
// refuses is reported with the cause the engine found (the record count or change counter
// differ from the table's; a table changed or copied after it, whose entries the engine then
// compared with the records, with the first that is wrong); of a usable one every tag is walked: its keys must come in (key, record number) order, and every
// record its filter takes must be in it exactly once, and no other. Reads only.
#pragma once

#include <ostream>
#include <string>
#include <vector>

namespace indexcheck {

// What was found for one table: ok when problems is empty.
struct Verdict {
    std::string table;                  // the .dbf as named
    bool indexed = false;               // an index file was found beside it
    std::vector<std::string> problems;  // what is wrong, one phrase each
};

// Checks one table and its index file of the same name.
Verdict checkTable(const std::string& dbfPath);

// The tables the arguments name: one ending in ".dbf" (any case) is a table; any other is a
// folder whose .dbf tables are all taken, in name order. A folder without tables is reported
// on err and gives none.
std::vector<std::string> tablesOf(const std::vector<std::string>& args, std::ostream& err,
                                  bool& allFound);

// One line per table on out ("NAME: ok" or "NAME: what is wrong"). 0 when every table is ok;
// 1 when any is not, or a folder held no tables; 64 for no arguments (usage on err).
int run(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);

}  // namespace indexcheck
