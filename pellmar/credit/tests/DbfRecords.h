// The records of a .dbf file read back byte for byte, for the tests that check what a save wrote.
#pragma once

#include <cstddef>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace fixture {

// The records of the table file at path in record order, deletion flag first; none when the file
// is missing or shorter than its header's counts.
inline std::vector<std::string> DbfRecords(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    const std::string b((std::istreambuf_iterator<char>(in)), {});
    if (b.size() < 12) return {};
    auto u = [&](std::size_t i) { return static_cast<unsigned char>(b[i]); };
    const std::size_t count = u(4) | u(5) << 8 | u(6) << 16 | u(7) << 24;
    const std::size_t header = u(8) | u(9) << 8, width = u(10) | u(11) << 8;
    std::vector<std::string> out;
    for (std::size_t i = 0; i < count; ++i) out.push_back(b.substr(header + i * width, width));
    return out;
}

}  // namespace fixture
