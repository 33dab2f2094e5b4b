// The day stock records and the exclusion file.
#include "pellmar/prelim/DayStockTable.h"

#include <cstdint>

#include "pellmar/core/Records.h"
#include "pellmar/core/State.h"
#include "platform/xbase/Calls.h"
#include "shared/records/RecordFields.h"
#include "shared/records/Tables.h"
#include "shared/schema/Tables.h"
#include "shared/text/TextHelpers.h"

namespace pellmar {

namespace ds = shared::schema::daystock;

// Round 7 in week 2 on day 3 gives " 723". The padding matters, since the key is compared
// character by character.
std::string DayStockKey(std::string_view round, int week, int day) {
    return shared::PadLeft(round, 2) + std::to_string(week) + std::to_string(day);
}

long ReadDayStock(shared::Core& core, int slot, std::string_view prod, std::string_view rdwkday,
                  std::string& qty) {
    // Set before any test, so that each early return leaves six blanks and not the caller's old
    // text.
    qty = std::string(6, ' ');
    xb::Table* db = core.DbHandle[slot];
    if (!db) return 0;
    const std::string key = std::string(prod) + std::string(rdwkday);
    if (shared::SeekRecord(core, key, slot, shared::EmptyKey::Seek) != 0) return 0;
    // Compares the whole key, so that a near match does not pass for the record wanted.
    if (shared::FieldAt(core.RecStr, ds::PRODCODE) + shared::FieldAt(core.RecStr, ds::RDWKDAY) !=
        key)
        return 0;
    qty = shared::FieldAt(core.RecStr, ds::QTY);
    return static_cast<long>(xb::d4recNoLow(db));
}

int WriteDayStock(shared::Core& core, int slot, std::string_view prod, std::string_view rdwkday,
                  std::string_view qty) {
    std::string old;
    const long recNo = ReadDayStock(core, slot, prod, rdwkday, old);
    // The round key stands before the product here, the reverse of the seek key. The lengths add
    // up to 16: 1 + 4 + 4 + 6 + 1.
    core.RecStr = " " + std::string(rdwkday) + std::string(prod) + shared::PadRight(qty, 6) + " ";
    return shared::WriteRecord(core, slot, static_cast<std::int32_t>(recNo));
}

bool IsExcluded(State& s, std::string_view prod) {
    const int n = shared::ToInt(prod);
    // Left before the file is opened, as there is no record 0 or below to read.
    if (n <= 0) return false;
    std::string name = "Exclude";
    OpenFixedFile(s, name, 3, 1);
    const bool excluded = s.core.Files.getRecord(3, n) == "1";
    s.core.Files.close(3);
    return excluded;
}

}  // namespace pellmar
