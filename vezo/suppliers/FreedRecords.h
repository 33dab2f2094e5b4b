// Freed records of the supplier transaction tables (purchase, purcred, spayment, sadjust,
// sinvoice, order): a record a save no longer needs gets twelve zeros over its supplier code and
// date (columns 2-13) and stays in place; the next write of that table reuses it before it
// appends. Works on the table of the slot given.
#pragma once

#include <cstdint>
#include <string>

#include "shared/records/LoadStamp.h"
#include "shared/schema/Schema.h"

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

// The records of a purchase, purchase credit or supplier order on slot's table (a tag of
// supplier code + truck + date): those of the supplier, truck and date, and of the docket when
// one is given, each with its record number and bytes, in tag order.
shared::LoadStamp StampDay(shared::Core& c, int slot, const std::string& code,
                           const std::string& truck, const std::string& date,
                           const std::string& docket, shared::schema::Col truckCol,
                           shared::schema::Col docketCol);

}  // namespace vezo::supp
