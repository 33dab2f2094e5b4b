// Every form of Keldra shown with Qt on the offscreen platform over a demo data folder: the
// password screen, the menu, every form the program registers by name, and the search and print
// forms the configuration pages open. None may have a visible control outside its inside, a
// caption cut or drawn over, a list entry or a drawn line it cannot show
// (platform/forms-qt/Layout.h).
#include <gtest/gtest.h>
#include <stdlib.h>

#include <QApplication>
#include <algorithm>
#include <filesystem>
#include <sstream>

#include "keldra/Forms.h"
#include "keldra/config/CustSrch.h"
#include "keldra/config/FirstScr.h"
#include "keldra/config/Mmenu.h"
#include "keldra/config/Printing.h"
#include "keldra/config/State.h"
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

TEST(Layout, EveryFormOfKeldraFitsItsWindow) {
    os::testing::TempFolder folder{"keldra-layout"};
    const std::string dir = folder.dir().string() + "/data/";
    std::filesystem::create_directories(folder.dir() / "root" / "vidi32");
    ::setenv("VIDI_ROOT", (folder.dir() / "root").c_str(), 1);
    ::setenv("KVENV", dir.c_str(), 1);
    std::vector<newdata::User> users;
    std::ostringstream err;
    ASSERT_EQ(newdata::makeDataFolder({dir, true, "20260609", "secret"}, users, err), 0)
        << err.str();

    os::Clock clock{os::DateTime{2026, 6, 9, 9, 0, 0, 0}};
    formsqt::testing::LayoutRuntime rt;
    keldra::State st(clock, rt);
    keldra::RegisterForms(st);
    {
        keldra::FirstScr f(st);
        f.Show(forms::vbModal);
    }
    st.DataDir = dir;
    keldra::StartUp(st);
    {
        keldra::Mmenu f(st);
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
    {
        keldra::CustSrch f(st);
        f.Show(forms::vbModal);
    }
    {
        keldra::Printing f(st);
        f.Show(forms::vbModal);
    }
    EXPECT_TRUE(rt.faults.empty()) << "Forms that do not fit:\n" << Lines(rt.faults);
    for (const char* name : {"FirstScr", "Mmenu", "CustSrch", "Printing"})
        EXPECT_NE(std::find(rt.shown.begin(), rt.shown.end(), name), rt.shown.end()) << name;
}

}  // namespace

int main(int argc, char** argv) {
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
