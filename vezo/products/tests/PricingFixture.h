// A temporary data folder per test with a main-program state over it, and helpers to create
// tables into their pricing slots, build records by column and write the rate files.
#pragma once

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <initializer_list>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "platform/forms/Headless.h"
#include "platform/os/Clock.h"
#include "platform/os/testing/TempFolder.h"
#include "platform/xbase/Calls.h"
#include "shared/records/FixedFiles.h"
#include "shared/records/RecordFields.h"
#include "shared/records/Tables.h"
#include "shared/schema/Schema.h"
#include "shared/text/TextHelpers.h"
#include "vezo/core/State.h"

class PricingFixture : public ::testing::Test {
  public:
    // A record of width with the fields put at their columns.
    static std::string Rec(int width, std::initializer_list<std::pair<int, std::string>> fields) {
        std::string r(static_cast<std::size_t>(width), ' ');
        for (const auto& [col, v] : fields) shared::PutField(r, col, static_cast<int>(v.size()), v);
        return r;
    }

  protected:
    void SetUp() override {
        state_ = std::make_unique<vezo::State>(folder_.dir().string() + "/", clock_, rt_);
    }
    void TearDown() override {
        s().core.Files.closeAll();
        state_.reset();
    }

    vezo::State& s() { return *state_; }
    shared::Core& core() { return state_->core; }

    // Creates the table with its index, opens it into slot with tag, and appends the records.
    void Table(const char* name, int slot, const char* tag, int tagSlot,
               const std::vector<std::string>& recs = {}) {
        const auto* t = shared::schema::findTable(name);
        ASSERT_NE(t, nullptr) << name;
        ASSERT_EQ(xb::d4create(core().CbHandle, core().DataDir + std::string(t->name),
                               shared::schema::dbfFields(*t), shared::schema::tagDefs(*t, {})),
                  0)
            << name;
        shared::OpenTable(core(), t->name, slot, tag, tagSlot, shared::OpenChecks::None);
        for (const auto& r : recs) {
            core().RecStr = r;
            ASSERT_EQ(shared::WriteRecord(core(), slot, 0), 0) << name;
        }
    }
    // A rate file of 20-byte records (rate, first day, last day) opened under fileNo.
    void RateFile(const char* name, int fileNo, const std::vector<std::vector<std::string>>& recs) {
        std::string bytes;
        for (const auto& r : recs)
            bytes += shared::PadRight(r[0], 4) + shared::PadRight(r[1], 8) +
                     shared::PadRight(r.size() > 2 ? r[2] : "", 8);
        const std::filesystem::path p = folder_.dir() / name;
        FILE* f = std::fopen(p.c_str(), "wb");
        ASSERT_NE(f, nullptr);
        std::fwrite(bytes.data(), 1, bytes.size(), f);
        std::fclose(f);
        std::string n = name;
        shared::OpenFixedFile(core(), n, fileNo, 20);
    }

    static std::string Product(const char* code, const char* group, const char* litres,
                               const char* flags) {
        return Rec(85, {{2, code}, {6, group}, {37, litres}, {53, flags}});
    }
    static std::string Price(const char* code, const char* from, const char* tax, const char* cost,
                             std::initializer_list<const char*> prices) {
        std::string r = Rec(98, {{2, code}, {6, from}, {14, tax}, {19, cost}});
        int k = 1;
        for (const char* p : prices) shared::PutField(r, 27 + 8 * (k++ - 1), 8, p);
        return r;
    }
    // A customer with its schedules, invoice period and flags (blank where not given).
    static std::string Customer(const char* code, const char* sched, const char* tax,
                                const char* period = "1", const char* promo = "0",
                                const char* docket = "0", const char* suspDisc = " ") {
        return Rec(444, {{2, code},
                         {250, suspDisc},
                         {271, sched},
                         {272, tax},
                         {274, period},
                         {324, docket},
                         {325, promo}});
    }

    os::testing::TempFolder folder_{"vezo_pricing"};
    os::Clock clock_{os::DateTime{2024, 8, 15, 9, 0, 0, 0}};
    forms::Headless rt_;
    std::unique_ptr<vezo::State> state_;
};
