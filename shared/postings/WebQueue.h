// The web change queue: notes in the table Webin (16-character records, tag "TCODE") telling a
// web-ordering side outside the system which customers, products, groups, preliminary sales and
// standing orders changed. The reading side marks a note dealt with by setting its kind to "0";
// the next note reuses such a record. Works only where "Webin.dbf" exists in the data folder and
// WebOrders is "1".
#pragma once

#include <string>
#include <string_view>

#include "shared/records/Config.h"

namespace shared {

class Core;

// Kinds of note.
inline constexpr int kWebCustomer = 1, kWebProduct = 2, kWebGroup = 3, kWebPrelim = 4;
inline constexpr int kWebStandingOrder = 5, kWebHoliday = 6;

// The note record: blank, kind digit, code and extra from column 2, cut to 13 characters for
// kinds 1 to 4 and to 6 for kinds 5 and 6, in 16 blanks.
std::string WebNote(int kind, std::string_view code, std::string_view extra);

// Kind 0 opens Webin on slot 25 (tag "TCODE" in tag slot 35); kinds 1 to 6 write a note into it,
// over the first note dealt with or appended. Does nothing without "Webin.dbf" or with
// WebOrders not "1". A note not written throws shared::WriteFailed.
void QueueWebChange(Core& core, const ConfigRecords& cfg, int kind, std::string_view code,
                    std::string_view extra);

}  // namespace shared
