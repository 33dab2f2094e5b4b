// Every form of Pellmar shown with Qt on the offscreen platform over a demo data folder: the
// password form, the menu and every form the program registers by name. None may have a visible
// control outside its inside or a caption cut.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <QApplication>
#include <algorithm>
#include <filesystem>
#include <sstream>

#include "pellmar/Forms.h"
#include "pellmar/core/Main.h"
#include "pellmar/core/State.h"
#include "pellmar/core/SuStart.h"
#include "pellmar/core/SuppMenu.h"
#include "platform/forms-qt/testing/LayoutRuntime.h"
#include "platform/os/Clock.h"
#include "platform/os/testing/TempFolder.h"
#include "shared/records/Core.h"
#include "tools/newdata/NewData.h"

namespace {

std::string Lines(const std::vector<std::string>& v) {
    std::string out;
    for (const std::string& s : v) out += "  " + s + "\n";
    return out;
}

TEST(Layout, EveryFormOfPellmarFitsItsWindow) {
    os::testing::TempFolder folder{"pellmar-layout"};
    const std::string dir = folder.dir().string() + "/data/";
    std::filesystem::create_directories(folder.dir() / "root" / "vidi32");
    ::setenv("VIDI_ROOT", (folder.dir() / "root").c_str(), 1);
    std::vector<newdata::User> users;
    std::ostringstream err;
    ASSERT_EQ(newdata::makeDataFolder({dir, true, "20260609", "secret"}, users, err), 0)
        << err.str();

    os::Clock clock{os::DateTime{2026, 6, 9, 9, 0, 0, 0}};
    formsqt::testing::LayoutRuntime rt;
    pellmar::State st(clock, rt);
    pellmar::RegisterForms(st);
    st.core.DataDir = dir;
    pellmar::StartUp(st);
    st.UserName = "SM";
    st.UserLevel = 1;
    // Every option on, so every button of the menu is shown enabled.
    st.cfg.Config1.SetOrderNoLink("1");
    st.cfg.Config2.SetNflOn("1");
    st.cfg.Config3.SetWcbOn("1");
    st.cfg.Config3.SetParmalatOn("1");
    st.cfg.Config3.SetStopOverLimit("1");
    // Every box of the credit-control screen shown.
    st.cfg.Config2.SetDirectDebitOn("1");
    st.cfg.Config3.SetCreditApplication("1");
    st.cfg.Config3.SetLocationsOn("1");
    st.cfg.Config3.SetRoundSuffixOn("1");
    // The help screen with the demo's help text.
    st.HelpFileName = "Autosus.hlpx";
    {
        pellmar::SuStart f(st);
        rt.check(f);
    }
    {
        pellmar::SuppMenu f(st);
        f.Show(forms::vbModal);
    }
    for (const auto& [name, open] : st.Forms) {
        const std::size_t before = rt.shown.size();
        rt.boxes.clear();
        try {
            open(st);
        } catch (const shared::ProgramEnd&) {
        }
        EXPECT_GT(rt.shown.size(), before) << name << " showed no form; its boxes:\n"
                                           << Lines(rt.boxes);
    }
    EXPECT_TRUE(rt.faults.empty()) << "Forms that do not fit:\n" << Lines(rt.faults);
    for (const char* name : {"SuStart", "SuppMenu", "CustSrch"})
        EXPECT_NE(std::find(rt.shown.begin(), rt.shown.end(), name), rt.shown.end()) << name;
}

}  // namespace

int main(int argc, char** argv) {
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
