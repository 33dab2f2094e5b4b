// The code rewrites shared by the customer and product code changes and the ledger move: the
// records of one code in an open table get another code in one column, written back in place.
#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "shared/schema/Schema.h"

namespace keldra {

class State;

// Called with each record read (deletion flag first), for a progress line.
using RewriteShown = std::function<void(const std::string&)>;

// Seeks key in the selected tag of slot; while the record found holds oldCode at col, writes
// newCode there, writes the record back over its own number and seeks key again (the record has
// left the key, so the seek finds the next one). Returns "" when done, or "Could not write " +
// table + "! Run again to finish." when a record could not be written back (the run stops
// there: that record keeps the old code and would be found again and again).
std::string RewriteSought(State& st, int slot, std::string_view table, std::string_view key,
                          shared::schema::Col col, std::string_view oldCode,
                          std::string_view newCode, const RewriteShown& shown = {});

// The same over a table whose tag does not begin with the code: the table is walked from the
// top in tag order; a record holding oldCode at col is rewritten, then the walk goes on from the
// seek of its reseek columns (the part of the key in front of the code), so that no record of the
// block it moved within is passed over.
std::string RewriteWalked(State& st, int slot, std::string_view table, shared::schema::Col reseek,
                          shared::schema::Col col, std::string_view oldCode,
                          std::string_view newCode, const RewriteShown& shown = {});

// The end of one table's rewrite: a save's writes may be held until its batch ends, so they
// are written out here, and a write refused among them is told as this table's: "" when
// written, else the message of RewriteSought.
std::string TableWrittenOut(std::string_view table);

}  // namespace keldra
