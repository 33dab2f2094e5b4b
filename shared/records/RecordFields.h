// Reading and replacing one field of a record string by its 1-based column and width, as the
// record layouts give them (column 1 is the deletion flag).
#pragma once

#include <string>
#include <string_view>

namespace shared {

// The width characters from column col (fewer at the end of the record, none beyond it).
std::string FieldAt(std::string_view rec, int col, int width);

// Puts value into the width characters from column col: blanks added at the end of the value, or
// its end cut, to exactly width; a record shorter than the field is first filled with blanks.
void PutField(std::string& rec, int col, int width, std::string_view value);

// The same by a field descriptor with a column and a width (the table schemas' descriptors).
template <class F>
    requires requires(const F& f) { f.col; f.width; }
std::string FieldAt(std::string_view rec, const F& f) {
    return FieldAt(rec, static_cast<int>(f.col), static_cast<int>(f.width));
}
template <class F>
    requires requires(const F& f) { f.col; f.width; }
void PutField(std::string& rec, const F& f, std::string_view value) {
    PutField(rec, static_cast<int>(f.col), static_cast<int>(f.width), value);
}

}  // namespace shared
