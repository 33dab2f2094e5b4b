// A data folder per test case (removed at the end) with the files the start-up reads, and an
// auxiliary-program state over it on a fixed clock and a headless runtime.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "pellmar/core/State.h"
#include "platform/forms/Headless.h"
#include "platform/os/Clock.h"
#include "platform/os/testing/TempFolder.h"
#include "platform/xbase/Calls.h"
#include "shared/forms/ScriptRun.h"
#include "shared/records/Config.h"
#include "shared/records/RecordFields.h"
#include "shared/records/Tables.h"
#include "shared/schema/Schema.h"
#include "shared/schema/Tables.h"

namespace fixture {

inline std::string Int32(std::int32_t v) {
    std::string b(4, '\0');
    for (int i = 0; i < 4; ++i)
        b[static_cast<std::size_t>(i)] = static_cast<char>((v >> (8 * i)) & 0xFF);
    return b;
}

inline std::string Rec(int width, std::initializer_list<std::pair<int, std::string>> fields) {
    std::string r(static_cast<std::size_t>(width), ' ');
    for (auto& [col, v] : fields) shared::PutField(r, col, static_cast<int>(v.size()), v);
    return r;
}

// Another PC on the same data folder: a program state of its own, with its own runtime and
// driver, set up as like is (folder, configuration, user and level, today, day names, week,
// closed date), on which form F is shown modally and played by play (which closes it); every
// message box answer it queued must be used.
template <class F, class Play>
void OnOtherPc(os::Clock& clock, const pellmar::State& like, const std::string& name, Play play) {
    forms::Headless rt;
    forms::Driver d{rt};
    pellmar::State other(clock, rt);
    other.core.DataDir = like.core.DataDir;
    other.cfg = like.cfg;
    other.UserName = like.UserName;
    other.UserLevel = like.UserLevel;
    other.Today = like.Today;
    other.DayName = like.DayName;
    other.core.WeekRec = like.core.WeekRec;
    other.ClosedDate = like.ClosedDate;
    d.onModal<F>(name, [&](F& f) { play(f, d); });
    {
        F form(other);
        form.Show(forms::vbModal);
    }
    EXPECT_EQ(rt.pendingAnswers(), 0u);
}

class Folder : public ::testing::Test {
  protected:
    void SetUp() override {
        clock_.set(os::DateTime{2024, 9, 13, 8, 0, 0, 0});
        state_ = std::make_unique<pellmar::State>(clock_, rt_);
        s().core.DataDir = dir();
        s().PrinterCfg = dir() + "printer.cfg";
        shared::AddScriptPrinters(s().Printers);
    }
    void TearDown() override { state_.reset(); }

  public:
    pellmar::State& s() { return *state_; }
    shared::Core& core() { return state_->core; }
    std::string dir() const { return folder_.dir().string() + "/"; }

    void Put(const std::string& name, const std::string& bytes) const {
        std::ofstream(folder_.dir() / name, std::ios::binary) << bytes;
    }
    std::string Get(const std::string& name) const {
        std::ifstream in(folder_.dir() / name, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), {});
    }
    bool Exists(const std::string& name) const {
        return std::filesystem::exists(folder_.dir() / name);
    }
    void Remove(const std::string& name) const { std::filesystem::remove(folder_.dir() / name); }

    void WriteConfig() {
        shared::ConfigFile f(dir());
        f.Write(cfg.Config1);
        f.Write(cfg.Config2);
        f.Write(cfg.Config3);
    }
    // The files of a set-up data folder: configuration, a week from Friday 6 September 2024,
    // the open periods from 1 July 2024, and the customer and weekend tables (empty).
    void StandardFolder(const std::string& weekDay1 = "6") {
        WriteConfig();
        Put("Week.dat", weekDay1 + "20240906" + "20240912" + "1111111");
        Put("Monthend.dat", Int32(2024 * 12 + 9) + Int32(2024 * 12 + 7) +
                                Int32(static_cast<std::int32_t>(xb::date4long("20240701"))) +
                                Int32(1));
        for (const char* t : {"weekend", "customer"}) Table(t);
    }
    // "Monthend.dat" holding only the fortnight parity of the current week (the preliminary
    // sales read it as they open), its other records 0.
    void ParityFile(std::int32_t parity = 1) {
        Put("Monthend.dat", Int32(0) + Int32(0) + Int32(0) + Int32(parity));
    }
    // Creates the table with its index and appends the records.
    void Table(const std::string& name, const std::vector<std::string>& recs = {}) {
        const auto* t = shared::schema::findTable(name);
        ASSERT_NE(t, nullptr) << name;
        const std::string path = dir() + std::string(t->name);
        std::filesystem::remove(path + ".dbf");
        ASSERT_EQ(xb::d4create(core().CbHandle, path, shared::schema::dbfFields(*t),
                               shared::schema::tagDefs(*t, {})),
                  0)
            << name;
        if (recs.empty()) return;
        shared::OpenTable(core(), t->name, 20, t->tags[0].name, 20);
        for (const auto& r : recs) {
            core().RecStr = r;
            ASSERT_EQ(shared::WriteRecord(core(), 20, 0), 0) << name;
        }
        xb::d4close(core().DbHandle[20]);
        core().DbHandle[20] = nullptr;
        core().IndexHandle[20] = nullptr;
        core().TagHandle[20] = nullptr;
    }
    void Users(const std::vector<std::string>& lines) {
        std::string b;
        for (auto& l : lines) b += l + "\r\n";
        Put("user.txt", b);
    }

    shared::ConfigRecords cfg;
    os::Clock clock_;
    forms::Headless rt_;
    forms::Driver d{rt_};
    os::testing::TempFolder folder_{"pellmar"};
    std::unique_ptr<pellmar::State> state_;
};

}  // namespace fixture
