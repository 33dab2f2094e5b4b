// A supervisor program over a temporary data folder and a temporary program folder (VIDI_ROOT),
// on a fixed clock, with the headless runtime and its driver. Folders are unique per process
// and test and removed at the end.
#pragma once

#include <gtest/gtest.h>
#include <stdlib.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "keldra/config/FirstScr.h"
#include "keldra/config/Mmenu.h"
#include "keldra/config/State.h"
#include "platform/forms/Headless.h"
#include "platform/os/Clock.h"
#include "platform/os/testing/TempFolder.h"
#include "shared/forms/Passwords.h"
#include "shared/records/Core.h"

class KeldraTest : public ::testing::Test {
protected:
    KeldraTest() : base_(folder_.dir()) {
        std::filesystem::create_directories(base_ / "root" / "vidi32");
        std::filesystem::create_directories(base_ / "data");
        ::setenv("VIDI_ROOT", (base_ / "root").c_str(), 1);
        ::setenv("KVENV", dataDir().c_str(), 1);
        ::unsetenv("KELDRA_SETUP_WORD");
    }

    std::string dataDir() const { return (base_ / "data").string() + "/"; }
    std::filesystem::path root() const { return base_ / "root"; }
    void put(const std::filesystem::path& p, const std::string& bytes) const {
        std::ofstream(p, std::ios::binary) << bytes;
    }
    std::string get(const std::filesystem::path& p) const {
        std::ifstream in(p, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), {});
    }
    void putData(const std::string& name, const std::string& bytes) const {
        put(base_ / "data" / name, bytes);
    }
    std::string getData(const std::string& name) const { return get(base_ / "data" / name); }
    // The code file in the old form: the password shifted, then the terminator.
    void putOldCodeFile(const std::string& password) const {
        put(root() / "vidi32" / "code.txt",
            shared::ScramblePassword(password, shared::CodeFileShift) + "\xFF\r\n");
    }
    // The state after a matching start-up, without the forms (for forms shown on their own).
    void startEngine() {
        st.DataDir = dataDir();
        keldra::StartUp(st);
    }

    os::testing::TempFolder folder_{"keldra"};
    std::filesystem::path base_;
    os::Clock clock{os::DateTime{2024, 8, 14, 9, 30, 0, 0}};  // a Wednesday
    forms::Headless rt;
    forms::Driver d{rt};
    keldra::State st{clock, rt};
};
