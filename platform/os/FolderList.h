// Folder listing with wildcard patterns, as the programs list the data folder ("*.su1").
// "*" stands for any run of characters, "?" for any one character; letters match in any case;
// "*.*" matches every name, with or without a dot. Only files are listed (no folders), by name
// alone, in the order the folder lists them.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace os {

// True when name matches the pattern.
bool matchesPattern(std::string_view name, std::string_view pattern);

// The files of the folder (a path as the programs name it) whose names match the pattern.
// A missing folder lists nothing.
std::vector<std::string> listFiles(std::string_view folder, std::string_view pattern);

}  // namespace os
