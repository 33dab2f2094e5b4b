// What a file beside the tables can wrongly be, planted under a name for the tests of every
// module, with the words a reader that refuses it gives: a pipe, a folder, a link to a good file,
// a sparse file of 10 GB, an empty file, a file of one byte. Header only.
#pragma once

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace fixture {

struct BadFile {
    const char* what;
    const char* why;  // os::errorText's words for the refusal; none for the short ones
};

// The kinds no reader takes, whatever the file holds.
inline std::vector<BadFile> BadKinds() {
    return {{"a pipe", "not a regular file (a pipe, a device or a socket), which is not opened"},
            {"a folder", "a folder, not a file"},
            {"a link", "a link to another file, which is not followed"},
            {"a sparse file", "larger than such a file can be, which is not read"}};
}
// With them the short ones: empty, and one byte.
inline std::vector<BadFile> BadAndShortKinds() {
    std::vector<BadFile> all = BadKinds();
    all.push_back({"an empty file", ""});
    all.push_back({"a file of one byte", ""});
    return all;
}

// Plants path as the bad kind; a link points at path + ".target", which holds good.
inline void Plant(const std::string& path, const BadFile& bad, const std::string& good = "") {
    namespace fs = std::filesystem;
    fs::create_directories(fs::path(path).parent_path());
    fs::remove_all(path);
    const std::string what = bad.what;
    if (what == "a pipe") {
        ASSERT_EQ(::mkfifo(path.c_str(), 0666), 0) << path;
    } else if (what == "a folder") {
        fs::create_directories(path);
    } else if (what == "a link") {
        std::ofstream(path + ".target", std::ios::binary) << good;
        fs::create_symlink(path + ".target", path);
    } else if (what == "a sparse file") {
        std::ofstream(path, std::ios::binary).close();
        fs::resize_file(path, std::uintmax_t(10) << 30);
    } else {
        std::ofstream(path, std::ios::binary) << (what == "an empty file" ? "" : "1");
    }
}

// Takes the planted name (and a link's target) away.
inline void Unplant(const std::string& path) {
    std::filesystem::remove_all(path);
    std::filesystem::remove(path + ".target");
}

}  // namespace fixture
