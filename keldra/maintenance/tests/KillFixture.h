// The supervisor program on the demo folder for the tests that kill a run at its file writes: a
// template folder made once, copied afresh before each run, and the program played by a script
// (log-in, the run's lines, quit) in the test's own process or in a forked child.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "MaintenanceFixture.h"
#include "keldra/maintenance/Forms.h"
#include "platform/forms/Script.h"
#include "tools/newdata/NewData.h"

class KeldraKillFixture : public MaintenanceFixture {
  protected:
    void SetUp() override {
        std::vector<newdata::User> users;
        std::ostringstream err;
        newdata::Settings s{tmpl.string(), true, "20240913", "secret"};
        ASSERT_EQ(newdata::makeDataFolder(s, users, err), 0) << err.str();
        clock.set(os::DateTime{2024, 9, 13, 9, 0, 0, 0});
        putOldCodeFile("Boss");
    }

    // The supervisor program with the lines, on the data folder; 0 when the script ran through.
    // atStart: lines played on the password form before its Enter (answers to the start-up).
    int run(const std::vector<std::string>& save, const std::vector<std::string>& atStart = {}) {
        std::vector<std::string> lines = {"form FirstScr", "type Text1 Boss"};
        lines.insert(lines.end(), atStart.begin(), atStart.end());
        lines.insert(lines.end(), {"press enter", "form Mmenu"});
        lines.insert(lines.end(), save.begin(), save.end());
        lines.push_back("click Command7");
        forms::Headless runtime;
        forms::Driver driver{runtime};
        keldra::State state{clock, runtime};
        keldra::RegisterMaintenanceForms(state);
        forms::Script script(driver, lines);
        std::ostringstream err;
        const int rc = script.run(
            [&] {
                try {
                    keldra::Main(state);
                } catch (const shared::ProgramEnd&) {
                }
            },
            err);
        if (rc != 0) lastError = err.str();
        return rc;
    }
    // The data folder as the template has it.
    void fresh() const {
        std::filesystem::remove_all(base_ / "data");
        std::filesystem::copy(tmpl, base_ / "data", std::filesystem::copy_options::recursive);
    }
    // A first start-up on the folder, kept as the template: a run then changes only what it does.
    void settle() {
        fresh();
        ASSERT_EQ(run({}), 0) << lastError;
        std::filesystem::remove_all(tmpl);
        std::filesystem::copy(base_ / "data", tmpl, std::filesystem::copy_options::recursive);
    }

    std::filesystem::path tmpl = base_ / "template";
    std::string lastError;
};
