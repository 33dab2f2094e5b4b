// A temporary data folder per test process and test case with a shared core over it (the
// supervisor's tag slots) and helpers to create tables into slots, build records by column and
// write the rate files.
#pragma once

#include <gtest/gtest.h>
#include <unistd.h>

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
#include "shared/records/Config.h"
#include "shared/records/Core.h"
#include "shared/records/FixedFiles.h"
#include "shared/records/RecordFields.h"
#include "shared/records/Tables.h"
#include "shared/schema/Schema.h"
#include "shared/text/TextHelpers.h"

class PricingFixture : public ::testing::Test {
protected:
    void SetUp() override {
        dir_ = folder_.dir();
        core_ = std::make_unique<shared::Core>(dir_.string() + "/", clock_, rt_, shared::kKeldraTagSlots);
    }
    void TearDown() override {
        core_.reset();
    }

    shared::Core& core() { return *core_; }

    // Creates the table with its index, opens it into slot with tag, and appends the records.
    void Table(const char* name, int slot, const char* tag, int tagSlot, const std::vector<std::string>& recs = {}) {
        const auto* t = shared::schema::findTable(name);
        ASSERT_NE(t, nullptr) << name;
        ASSERT_EQ(xb::d4create(core_->CbHandle, core_->DataDir + std::string(t->name),
                               shared::schema::dbfFields(*t), shared::schema::tagDefs(*t, {})),
                  0)
            << name;
        shared::OpenTable(*core_, t->name, slot, tag, tagSlot, shared::OpenChecks::None);
        for (const auto& r : recs) {
            core_->RecStr = r;
            ASSERT_EQ(shared::WriteRecord(*core_, slot, 0), 0) << name;
        }
    }
    // A record of width with the fields put at their columns.
    static std::string Rec(int width, std::initializer_list<std::pair<int, std::string>> fields) {
        std::string r(static_cast<std::size_t>(width), ' ');
        for (const auto& [col, v] : fields) shared::PutField(r, col, static_cast<int>(v.size()), v);
        return r;
    }
    // A rate file of 20-byte records (rate, first day, last day) opened under fileNo.
    void RateFile(const char* name, int fileNo, const std::vector<std::vector<std::string>>& recs) {
        std::string bytes;
        for (const auto& r : recs)
            bytes += shared::PadRight(r[0], 4) + shared::PadRight(r[1], 8) + shared::PadRight(r.size() > 2 ? r[2] : "", 8);
        std::filesystem::path p = dir_ / name;
        FILE* f = std::fopen(p.c_str(), "wb");
        ASSERT_NE(f, nullptr);
        std::fwrite(bytes.data(), 1, bytes.size(), f);
        std::fclose(f);
        std::string n = name;
        shared::OpenFixedFile(*core_, n, fileNo, 20);
    }

    os::testing::TempFolder folder_{"keldra_pricing"};
    std::filesystem::path dir_;
    os::Clock clock_{os::DateTime{2024, 8, 15, 9, 0, 0, 0}};
    forms::Headless rt_;
    std::unique_ptr<shared::Core> core_;
    shared::ConfigRecords cfg_;
};
