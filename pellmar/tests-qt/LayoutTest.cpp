// Every form of Pellmar shown with Qt on the offscreen platform over a demo data folder: the
// password form, the menu, every form the program registers by name and the preview of a stock
// totals report. None may have a visible control outside its inside, a caption cut or drawn over,
// a list entry or a preview line it cannot show.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <QApplication>
#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "pellmar/Forms.h"
#include "pellmar/core/Main.h"
#include "pellmar/core/Printing.h"
#include "pellmar/core/State.h"
#include "pellmar/core/SuStart.h"
#include "pellmar/core/SuppMenu.h"
#include "pellmar/invoices/PDFinvoice.h"
#include "platform/forms-qt/testing/LayoutRuntime.h"
#include "platform/os/Clock.h"
#include "platform/os/Paths.h"
#include "platform/os/testing/TempFolder.h"
#include "shared/records/Core.h"
#include "shared/reports/RepShow.h"
#include "shared/reports/ReportFile.h"
#include "shared/text/TextHelpers.h"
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
    {
        // The e-mail invoice screen after a run: each customer invoiced with the address and
        // name, wider than the list.
        pellmar::PDFinvoice f(st);
        f.List2.AddItem(shared::PadRight("accounts@harbourviewcafe.example.com", 50) + " 0004 " +
                        shared::PadRight("HARBOUR VIEW CAFE", 25));
        rt.check(f);
    }
    {
        // The preview of a stock totals report of the demo day: its title and date of printing
        // on one line, wider than the window.
        st.core.ReportNo = 91;
        shared::ReportEnv env = st.MakeReportEnv();
        std::ofstream(os::hostPath(shared::ReportFileName(env, 91)), std::ios::binary)
            << " 9 93  2 4  725 36 6 44 6 52 6\r\n"
               " Prelim. Products  Round 99  09-06-2026  Tue  Stock Totals\r\n#1 \r\n"
               " Code Name                         Total   Crate   Units\r\n"
               " 0001 FULL CREAM MILK 1L            30       2       6\r\n";
        shared::CreatePageIndex(env);
        pellmar::ShowReport(st, true);
    }
    EXPECT_TRUE(rt.faults.empty()) << "Forms that do not fit:\n" << Lines(rt.faults);
    for (const char* name : {"SuStart", "SuppMenu", "CustSrch", "RepShow2"})
        EXPECT_NE(std::find(rt.shown.begin(), rt.shown.end(), name), rt.shown.end()) << name;
}

}  // namespace

int main(int argc, char** argv) {
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
