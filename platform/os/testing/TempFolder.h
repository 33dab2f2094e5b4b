// A temporary folder per test process and test case, removed at the end. Header only, for the
// tests of every module; not part of the os library.
#pragma once

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <system_error>
#include <vector>

namespace os::testing {

class TempFolder {
  public:
    // Whether the folder is made at once, or only named for the code under test to make.
    enum class Make { Now, Later };

    // Named prefix_suite_test_pid, so that test processes running side by side never share one.
    explicit TempFolder(const std::string& prefix = "vidi", Make make = Make::Now)
        : owner_(::getpid()) {
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        std::string name = prefix + "_" + (info ? info->test_suite_name() : "x") + "_" +
                           (info ? info->name() : "x") + "_" + std::to_string(owner_);
        for (char& c : name)
            if (c == '/') c = '_';
        dir_ = std::filesystem::temp_directory_path() / name;
        std::filesystem::remove_all(dir_);
        if (make == Make::Now) std::filesystem::create_directories(dir_);
    }
    // Removed only by the process that made it: a forked child leaves its parent's folder alone.
    ~TempFolder() {
        if (::getpid() != owner_) return;
        std::error_code ec;
        std::filesystem::remove_all(dir_, ec);
    }
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;

    const std::filesystem::path& dir() const { return dir_; }
    // The folder with a trailing "/", as a data folder is named.
    std::string path() const { return dir_.string() + "/"; }
    std::string operator/(const std::string& name) const { return path() + name; }

    void put(const std::string& name, const std::string& bytes) const {
        std::filesystem::create_directories((dir_ / name).parent_path());
        std::ofstream(dir_ / name, std::ios::binary) << bytes;
    }
    // A sparse file of the size (10 GB unless given): the size without the bytes, as a file
    // planted or grown by mistake can have.
    void putSparse(const std::string& name, std::uint64_t size = std::uint64_t(10) << 30) const {
        std::filesystem::create_directories((dir_ / name).parent_path());
        std::filesystem::remove_all(dir_ / name);
        std::ofstream(dir_ / name, std::ios::binary).close();
        std::filesystem::resize_file(dir_ / name, size);
    }
    // A name planted with what a file beside the tables can wrongly be, and the words a reader
    // that refuses it gives (os::errorText): a pipe, a folder, a link to a good file (good
    // written beside it), a sparse file of 10 GB.
    struct Bad {
        const char* what;
        const char* why;
    };
    static std::vector<Bad> badKinds() {
        return {{"a pipe", "not a regular file (a pipe, a device or a socket), which is not opened"},
                {"a folder", "a folder, not a file"},
                {"a link", "a link to another file, which is not followed"},
                {"a sparse file", "larger than such a file can be, which is not read"}};
    }
    void plant(const std::string& name, const Bad& bad, const std::string& good = "") const {
        namespace fs = std::filesystem;
        const fs::path p = dir_ / name;
        fs::create_directories(p.parent_path());
        fs::remove_all(p);
        const std::string what = bad.what;
        if (what == "a pipe") {
            ASSERT_EQ(::mkfifo(p.c_str(), 0666), 0);
        } else if (what == "a folder") {
            fs::create_directories(p);
        } else if (what == "a link") {
            put(name + ".target", good);
            fs::create_symlink(p.string() + ".target", p);
        } else {
            putSparse(name);
        }
    }
    void unplant(const std::string& name) const {
        std::filesystem::remove_all(dir_ / name);
        std::filesystem::remove(dir_ / (name + ".target"));
    }
    std::string get(const std::string& name) const {
        std::ifstream in(dir_ / name, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), {});
    }
    bool exists(const std::string& name) const { return std::filesystem::exists(dir_ / name); }

  private:
    pid_t owner_;
    std::filesystem::path dir_;
};

}  // namespace os::testing
