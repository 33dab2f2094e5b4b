// Fields of comma-separated files.
#pragma once

#include <string>
#include <string_view>

namespace shared {

// A field of a comma-separated file: as it stands, or in double quotes (inner quotes doubled)
// when it holds a comma, a double quote or a line end, or when quoted is asked for.
std::string CsvField(std::string_view text, bool quoted = false);

}  // namespace shared
