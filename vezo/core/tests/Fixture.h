// A data folder per test process and test case (removed at the end) with the files and tables
// the start-up reads, and a main-program state over it on a fixed clock and a headless runtime,
// with the printers and forms of a scripted run.
#pragma once

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "platform/forms/Headless.h"
#include "platform/os/Clock.h"
#include "platform/os/testing/TempFolder.h"
#include "platform/xbase/Calls.h"
#include "shared/forms/Passwords.h"
#include "shared/forms/ScriptRun.h"
#include "shared/records/Config.h"
#include "shared/records/RecordFields.h"
#include "shared/records/Tables.h"
#include "shared/schema/Schema.h"
#include "vezo/core/Forms.h"
#include "vezo/core/Slots.h"
#include "vezo/core/State.h"

namespace fixture {

inline std::string Int32(std::int32_t v) {
    std::string b(4, '\0');
    for (int i = 0; i < 4; ++i)
        b[static_cast<std::size_t>(i)] = static_cast<char>((v >> (8 * i)) & 0xFF);
    return b;
}

// A record string of width with fields at their columns.
inline std::string Rec(int width, std::initializer_list<std::pair<int, std::string>> fields) {
    std::string r(static_cast<std::size_t>(width), ' ');
    for (auto& [col, v] : fields) shared::PutField(r, col, static_cast<int>(v.size()), v);
    return r;
}

class Folder : public ::testing::Test {
  protected:
    void SetUp() override {
        SetToday(2024, 9, 13);
        state_ = std::make_unique<vezo::State>(dir_.string() + "/", clock_, rt_);
        s().PrinterCfg = dir_.string() + "/printer.cfg";
        shared::AddScriptPrinters(s().Printers);
        vezo::RegisterCoreForms(s());
    }
    void TearDown() override { state_.reset(); }

    vezo::State& s() { return *state_; }
    shared::Core& core() { return state_->core; }
    std::string dir() const { return dir_.string() + "/"; }

    void SetToday(int y, int m, int d) { clock_.set(os::DateTime{y, m, d, 8, 0, 0, 0}); }
    void Put(const std::string& name, const std::string& bytes) const {
        std::ofstream(dir_ / name, std::ios::binary) << bytes;
    }
    std::string Get(const std::string& name) const {
        std::ifstream in(dir_ / name, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), {});
    }
    // The CR LF lines of a file of the folder (a report file), without the ends.
    std::vector<std::string> GetLines(const std::string& name) const {
        std::vector<std::string> out;
        const std::string text = Get(name);
        for (std::size_t p = 0, e; (e = text.find("\r\n", p)) != std::string::npos; p = e + 2)
            out.push_back(text.substr(p, e - p));
        return out;
    }
    bool Exists(const std::string& name) const { return std::filesystem::exists(dir_ / name); }

    // The files of a set-up data folder: configuration, a week of Friday 6 to Thursday 12
    // September 2024, last start-up in September 2024, fortnight week 1, and the tables the
    // start-up opens (empty).
    void StandardFolder() {
        shared::ConfigFile f(dir());
        f.Write(cfg.Config1);
        f.Write(cfg.Config2);
        f.Write(cfg.Config3);
        Week("6", "20240906", "20240912");
        Monthend(2024 * 12 + 9, 2024 * 12 + 7, DayOf("20240701"), 1);
        for (const char* t : {"weekend", "truck", "customer", "invprod", "genled"}) Table(t);
    }
    void WriteConfig() {
        shared::ConfigFile f(dir());
        f.Write(cfg.Config1);
        f.Write(cfg.Config2);
        f.Write(cfg.Config3);
    }
    void Week(const std::string& day1, const std::string& start, const std::string& end,
              const std::string& posted = "1111111") {
        Put("Week.dat", day1 + start + end + posted);
    }
    void Monthend(std::int32_t last, std::int32_t open, std::int32_t openDate,
                  std::int32_t parity) {
        Put("Monthend.dat", Int32(last) + Int32(open) + Int32(openDate) + Int32(parity));
    }
    std::int32_t MonthendRec(int n) const {
        const std::string b = Get("Monthend.dat");
        std::uint32_t v = 0;
        for (int i = 3; i >= 0; --i)
            v = (v << 8) | static_cast<unsigned char>(b[static_cast<std::size_t>((n - 1) * 4 + i)]);
        return static_cast<std::int32_t>(v);
    }
    static std::int32_t DayOf(const std::string& ymd) {
        return static_cast<std::int32_t>(xb::date4long(ymd.c_str()));
    }

    // Creates the table (fields of the schema, or the first fields up to width) with its index
    // and appends the records.
    void Table(const std::string& name, const std::vector<std::string>& recs = {}, int width = 0) {
        const auto* t = shared::schema::findTable(name);
        ASSERT_NE(t, nullptr) << name;
        auto fields = shared::schema::dbfFields(*t);
        if (width > 0) {
            int w = 1;
            std::vector<xb::Field> cut;
            for (auto& fd : fields) {
                if (w >= width) break;
                cut.push_back(fd);
                w += static_cast<int>(fd.len);
            }
            fields = cut;
        }
        const std::string path = dir() + std::string(t->name);
        std::filesystem::remove(path + ".dbf");
        ASSERT_EQ(xb::d4create(core().CbHandle, path, fields, shared::schema::tagDefs(*t, {})), 0)
            << name;
        if (recs.empty()) return;
        shared::OpenTable(core(), t->name, 20, t->tags[0].name, 20);
        for (const auto& r : recs) {
            core().RecStr = r;
            ASSERT_EQ(shared::WriteRecord(core(), 20, 0), 0) << name;
        }
        vezo::CloseSlot(s(), 20, 20);
    }
    // All records of a table in the order of tag.
    std::vector<std::string> Records(const std::string& name, const std::string& tag) {
        shared::OpenTable(core(), name, 21, tag, 21);
        std::vector<std::string> out;
        xb::Table* t = core().DbHandle[21];
        for (int rc = xb::d4top(t); rc == 0; rc = xb::d4skip(t, 1))
            out.push_back(shared::ReadRecord(core(), 21));
        vezo::CloseSlot(s(), 21, 21);
        return out;
    }
    // The same in record order, freed records included: where a save wrote each record.
    std::vector<std::string> RecordsByNumber(const std::string& name, const std::string& tag) {
        shared::OpenTable(core(), name, 21, tag, 21);
        std::vector<std::string> out;
        xb::Table* t = core().DbHandle[21];
        for (long i = 1; i <= xb::d4recCountDo(t); ++i) {
            xb::d4goLow(t, i, 0);
            out.push_back(shared::ReadRecord(core(), 21));
        }
        vezo::CloseSlot(s(), 21, 21);
        return out;
    }
    // user.txt lines, CR LF ended.
    void Users(const std::vector<std::string>& lines) {
        std::string b;
        for (auto& l : lines) b += l + "\r\n";
        Put("user.txt", b);
    }

    shared::ConfigRecords cfg;
    os::Clock clock_;
    forms::Headless rt_;
    forms::Driver d{rt_};
    os::testing::TempFolder folder_{"vezo"};
    std::filesystem::path dir_ = folder_.dir();
    std::unique_ptr<vezo::State> state_;
};

}  // namespace fixture
