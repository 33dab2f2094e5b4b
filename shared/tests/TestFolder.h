// A temporary data folder per test process and test case, removed at the end, and a program
// state over it with a fixed clock and a headless runtime.
#pragma once

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "platform/forms/Headless.h"
#include "platform/os/Clock.h"
#include "shared/Core.h"

class TestFolder {
public:
    TestFolder() {
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        std::string name = std::string("shared_") + (info ? info->test_suite_name() : "x") + "_" +
                           (info ? info->name() : "x") + "_" + std::to_string(::getpid());
        for (char& c : name)
            if (c == '/') c = '_';
        dir_ = std::filesystem::temp_directory_path() / name;
        std::filesystem::remove_all(dir_);
        std::filesystem::create_directories(dir_);
    }
    ~TestFolder() {
        std::error_code ec;
        std::filesystem::remove_all(dir_, ec);
    }
    TestFolder(const TestFolder&) = delete;
    TestFolder& operator=(const TestFolder&) = delete;

    // The folder with a trailing "/", as a data folder is named.
    std::string path() const { return dir_.string() + "/"; }
    void put(const std::string& name, const std::string& bytes) const {
        std::ofstream(dir_ / name, std::ios::binary) << bytes;
    }
    std::string get(const std::string& name) const {
        std::ifstream in(dir_ / name, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), {});
    }
    bool exists(const std::string& name) const { return std::filesystem::exists(dir_ / name); }

private:
    std::filesystem::path dir_;
};

// A program state over a test folder, on 15 August 2024 unless a test sets the clock.
struct TestCore {
    TestFolder folder;
    os::Clock clock{os::DateTime{2024, 8, 15, 9, 30, 0, 0}};
    forms::Headless rt;
    shared::Core core{folder.path(), clock, rt};
};
