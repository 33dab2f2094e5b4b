// The auxiliary program's own record and file procedures: its variants of the shared fixed-file
// open and counter, and the crate units of a product's bar-code record. Tables are opened, sought
// and read with the shared procedures, called with OpenChecks::None (nothing tested, nothing
// shown; an empty handle is left in the slot) and EmptyKey::Seek (an empty key is sought like any
// other); they have no copy here.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace pellmar {

class State;

// Unlike the shared one: closes file number fileNo first, so a number still open is no error.
// The shared open follows: ".dat" added to a name without a point (also in name), names that
// leave the data folder refused (os::Error), a missing file created empty; (length + 1) / recLen.
std::int32_t OpenFixedFile(State& s, std::string& name, int fileNo, int recLen);

// Unlike the shared one: take 0 only looks (the number the next taking call gives; "number.dat"
// is not changed), and counter 5 runs from 1 to 999 and comes as 3 digits with leading zeros;
// the other counters run to 9999999 and come right-justified in 7 characters. Uses file 3. A
// "number.dat" cut inside a record is refused with os::Error, as the shared one refuses it.
std::string NextNumber(State& s, int counter, int take);

// The crate units (columns 23-24) of the product's record in the bar-code table that the caller
// opened on slot 6 (tag PRODCODE), when the bar-code option is "1"; else, or without a record, 0.
// RetCode is the seek's; RecStr is kept.
int GetBarCodeNo(State& s, std::string_view prodCode);

}  // namespace pellmar
