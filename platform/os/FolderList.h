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

// The files whose names match a pattern path as the programs give it ("c:\data\*.su1"): the
// part after the last separator is the pattern, the part before it the folder (found through
// os::resolve). A missing folder lists nothing.
std::vector<std::string> listFiles(std::string_view patternPath);
// The same for a folder and a pattern joined directly, as the programs join them: a folder
// without a trailing separator lists its parent with the folder's last name in front of the
// pattern.
std::vector<std::string> listFiles(std::string_view folder, std::string_view pattern);

}  // namespace os
