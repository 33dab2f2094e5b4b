// The data folder every program finds at start: the variable "KVENV", else the first line of the
// pointer file "c:\vidi32\kvenv.dat", else "\vidi32\data\"; and the test the programs make before
// they open a file in it, so nothing is created in a folder that is not there.
#pragma once

#include <string>

namespace shared {

inline constexpr const char* kPointerFile = "c:\\vidi32\\kvenv.dat";
inline constexpr const char* kDefaultDataDir = "\\vidi32\\data\\";

// "KVENV" (trimmed) when not blank, else the pointer file's first line (trimmed) when the file
// exists, else "\vidi32\data\". Used as found: nothing adds a separator. Throws os::Error when
// the pointer file exists but cannot be read.
std::string FindDataDir();

// Whether the folder the data folder's value names files in exists (a value without its final
// separator names files in the folder above it, as the programs join names to it).
bool DataFolderExists(const std::string& dataDir);

}  // namespace shared
