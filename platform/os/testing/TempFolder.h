// A temporary folder per test process and test case, removed at the end. Header only, for the
// tests of every module; not part of the os library.
#pragma once

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <system_error>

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
