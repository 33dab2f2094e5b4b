// A temporary folder per test process and test case, removed at the end.
#pragma once

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

// Owns one folder on disk for the life of the object. The process id in its name keeps test
// processes running at the same time apart.
class TempFolder {
  public:
    TempFolder() {
        // There is no current test outside a running one, hence the "x" fallbacks.
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        std::string name = std::string("os_") + (info ? info->test_suite_name() : "x") + "_" +
                           (info ? info->name() : "x") + "_" + std::to_string(::getpid());
        // Parameterized tests have "/" in their names, which would otherwise make nested folders.
        for (char& c : name)
            if (c == '/') c = '_';
        dir_ = std::filesystem::temp_directory_path() / name;
        // Clears what an earlier process with the same id may have left.
        std::filesystem::remove_all(dir_);
        std::filesystem::create_directories(dir_);
    }
    ~TempFolder() {
        // The error_code form reports failure without throwing, as a destructor must not throw.
        std::error_code ec;
        std::filesystem::remove_all(dir_, ec);
    }
    // The folder with a trailing "/", ready to have a name joined to it.
    std::string path() const { return dir_.string() + "/"; }
    std::string operator/(const std::string& name) const { return path() + name; }

    void put(const std::string& name, const std::string& bytes) const {
        // Lets a name such as "Sub/Notes.TXT" bring its own folders.
        std::filesystem::create_directories((dir_ / name).parent_path());
        std::ofstream(dir_ / name, std::ios::binary) << bytes;
    }
    std::string get(const std::string& name) const {
        std::ifstream in(dir_ / name, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), {});
    }

  private:
    std::filesystem::path dir_;
};
