// The forms that keep their last choices in "config2.dat", opened as the menu opens them on the
// demo folder with that file made a folder: each names the file with why and is not shown, so it
// offers none of the choices it would have taken for no settings (a bank user number, a folder,
// the options of a run), and the program goes on.
#include <gtest/gtest.h>

#include <filesystem>
#include <sstream>

#include "pellmar/Forms.h"
#include "pellmar/core/State.h"
#include "platform/forms/Constants.h"
#include "platform/forms/Headless.h"
#include "platform/os/Clock.h"
#include "platform/os/testing/TempFolder.h"
#include "shared/records/Config.h"
#include "tools/newdata/NewData.h"

namespace {

TEST(SettingsFile, AFormWhoseSettingsCannotBeReadNamesTheFileAndIsNotShown) {
    os::testing::TempFolder folder{"pellmar-settings"};
    std::vector<newdata::User> users;
    std::ostringstream err;
    ASSERT_EQ(newdata::makeDataFolder({folder.dir().string(), true, "20240913", "secret"}, users, err), 0)
        << err.str();
    os::Clock clock;
    clock.set(os::DateTime{2024, 9, 13, 8, 0, 0, 0});
    forms::Headless rt;
    forms::Driver d(rt);
    pellmar::State st(clock, rt);
    st.core.DataDir = folder.dir().string() + "/";
    pellmar::RegisterForms(st);
    shared::ReadConfig(st.core.DataDir, st.cfg.Config1, st.cfg.Config2, st.cfg.Config3);
    const std::filesystem::path path = folder.dir() / "config2.dat";
    std::filesystem::remove(path);
    std::filesystem::create_directory(path);
    const std::string text = "The file " + path.string() + " cannot be read (a folder, not a file).";
    for (const char* form : {"DirectDeb", "CredCtrlR", "AutoSuspend", "Export", "ImportCO", "DayStock",
                             "CoolRoom", "AltInvoice", "PDFinvoice", "PCtoMF", "NFLtran", "WCBtran",
                             "ParmalatT"}) {
        SCOPED_TRACE(form);
        d.answer(forms::vbOK, text);  // and no player: a form shown would fail
        EXPECT_NO_THROW(st.OpenForm(form));
        EXPECT_EQ(rt.pendingAnswers(), 0u);
        ASSERT_FALSE(rt.messages().empty());
        EXPECT_EQ(rt.messages().back().prompt, text);
    }
}

}  // namespace
