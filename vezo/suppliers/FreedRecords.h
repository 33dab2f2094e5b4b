// Freed records of the supplier transaction tables (purchase, purcred, spayment, sadjust,
// sinvoice, order): a record a save no longer needs gets twelve zeros over its supplier code and
// date (columns 2-13) and stays in place; the next write of that table reuses it before it
// appends. Works on the table of the slot given.
#pragma once

#include <cstdint>
#include <string>

namespace shared {
class Core;
}

namespace vezo::supp {

inline constexpr const char* kZeroKey = "000000000000";

// Frees record recNo of slot's table: rec (the record as read) with the zeros over columns 2-13
// and, when blankRest, blanks after them; written in place. 0, or the write's status.
std::int16_t FreeRecord(shared::Core& c, int slot, long recNo, const std::string& rec,
                        bool blankRest = false);

// Writes rec over the first freed record found on slot's selected tag (a tag that leads with
// supplier code and date), else appends it. 0, or the status of the write or of a seek that met
// an engine error.
std::int16_t WriteReusingFreed(shared::Core& c, int slot, const std::string& rec);

}  // namespace vezo::supp
