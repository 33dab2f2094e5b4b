// dbfdump: prints a table's field list (name, width, column) and then its records as record
// strings (deletion flag first), in record-number order or in the order of one tag of the
// table's index, all of them or only the deleted ones. Reads the .dbf (and its .vdx for a tag);
// writes nothing.
#pragma once

#include <ostream>
#include <string>
#include <vector>

namespace dbfdump {

struct Options {
    std::string table;         // the .dbf to dump
    std::string tag;           // when not empty: walk this tag of the table's index
    bool deletedOnly = false;  // only the records marked deleted
};

// Reads "TABLE.dbf [--tag NAME] [--deleted]". False (with the usage on err) when they are not
// that.
bool parseArgs(const std::vector<std::string>& args, Options& o, std::ostream& err);

// Writes the dump to out. 0 done; 1 when the table cannot be opened, the tag is not in its
// index or a walk fails (the reason on err, after what was printed so far), or when records
// are damaged (they hold zero bytes: each is named on err after the dump, which prints them as
// they are).
int dumpTable(const Options& o, std::ostream& out, std::ostream& err);

}  // namespace dbfdump
