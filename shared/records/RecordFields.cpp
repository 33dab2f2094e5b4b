// Field access by column and width on record strings.
#include "shared/records/RecordFields.h"

#include "shared/text/TextHelpers.h"

namespace shared {

// Both functions turn the 1-based column into a 0-based offset and do nothing for a column below 1
// or a width below 1: column 5 with width 3 covers offsets 4 to 6.
std::string FieldAt(std::string_view rec, int col, int width) {
    if (col < 1 || width <= 0) return {};
    std::size_t start = static_cast<std::size_t>(col - 1);
    if (start >= rec.size()) return {};
    return std::string(rec.substr(start, static_cast<std::size_t>(width)));
}

void PutField(std::string& rec, int col, int width, std::string_view value) {
    if (col < 1 || width <= 0) return;
    std::size_t start = static_cast<std::size_t>(col - 1);
    std::size_t w = static_cast<std::size_t>(width);
    // Without this filling, replace would throw when the field starts past the record's end.
    if (rec.size() < start + w) rec.resize(start + w, ' ');
    rec.replace(start, w, PadRight(value, width));
}

}  // namespace shared
