// Every form of vezo shown with Qt on the offscreen platform over a demo data folder: the
// start-up and login, the main and reports menus, every form the program registers by name, and
// the two report viewers.
// None may have a visible control outside its inside, a caption cut or drawn over, a list entry
// or a drawn line it cannot show (platform/forms-qt/Layout.h).
#include <gtest/gtest.h>

#include <QApplication>
#include <fstream>
#include <sstream>

#include "platform/forms-qt/FormWindow.h"
#include "platform/forms-qt/testing/LayoutRuntime.h"
#include "platform/forms/Input.h"
#include "platform/os/Clock.h"
#include "platform/os/Paths.h"
#include "platform/os/testing/TempFolder.h"
#include "shared/records/Core.h"
#include "shared/reports/RepShow.h"
#include "shared/reports/RepShow2.h"
#include "shared/reports/ReportFile.h"
#include "tools/newdata/NewData.h"
#include "vezo/Forms.h"
#include "vezo/accounts/Payments.h"
#include "vezo/core/Form1.h"
#include "vezo/core/Reports.h"
#include "vezo/core/State.h"
#include "vezo/core/menu.h"

namespace {

std::string Lines(const std::vector<std::string>& v) {
    std::string out;
    for (const std::string& s : v) out += "  " + s + "\n";
    return out;
}

TEST(Layout, EveryFormOfVezoFitsItsWindow) {
    os::testing::TempFolder folder{"vezo-layout"};
    const std::string dir = folder.dir().string() + "/data/";
    std::vector<newdata::User> users;
    std::ostringstream err;
    ASSERT_EQ(newdata::makeDataFolder({dir, true, "20260609", "secret"}, users, err), 0)
        << err.str();

    os::Clock clock{os::DateTime{2026, 6, 9, 9, 0, 0, 0}};
    formsqt::testing::LayoutRuntime rt;
    vezo::State s(dir, clock, rt);
    s.PrinterCfg = dir + "printer.cfg";
    vezo::RegisterForms(s);
    {
        vezo::Form1 login(s);  // loading runs the daily start-up
        login.Show(forms::vbModal);
    }
    s.UserName = "DEMO";
    s.UserLevel = 1;
    {
        vezo::menu f(s);
        f.Show(forms::vbModal);
    }
    {
        vezo::Reports f(s);
        f.Show(forms::vbModal);
    }
    for (const auto& [name, open] : s.Forms) {
        const std::size_t before = rt.shown.size();
        rt.boxes.clear();
        try {
            open(s);
        } catch (const shared::ProgramEnd&) {
        }
        EXPECT_GT(rt.shown.size(), before) << name << " showed no form; its boxes:\n"
                                           << Lines(rt.boxes);
    }
    {
        // The two viewers the report forms show, over a short column report.
        shared::ReportEnv env = s.MakeReportEnv();
        s.core.ReportNo = 41;
        std::ofstream(os::hostPath(shared::ReportFileName(env, 41)), std::ios::binary)
            << " 8 90  2 10\r\n Title\r\n Heading\r\n\r\n Line\r\n";
        shared::CreatePageIndex(env);
        shared::RepShow2 columns(env);
        columns.Show(forms::vbModal);
        shared::RepShow plain(env);
        plain.Show(forms::vbModal);
        // A graphic invoice's remittance line, the widest an invoice has: shown whole, not cut
        // until scrolled.
        s.core.ReportNo = 1;
        s.cfg.Config2.SetNewInvoiceFormat("1");
        std::ofstream(os::hostPath(shared::ReportFileName(env, 1)), std::ios::binary)
            << "~HEAD\r\n~TO Customer\r\n~b# 9        BALANCE OWING    $1115.35"
            << std::string(60, ' ') << "Amount Remitted $" << std::string(15, '_') << "\r\n";
        shared::CreatePageIndex(env);
        shared::RepShow invoice(env);
        invoice.Show(forms::vbModal);
        ASSERT_TRUE(invoice.Loaded());
        const int drawn = formsqt::DrawnPixels(invoice.Picture1);
        EXPECT_GT(drawn, rt.widget(invoice.Picture1)->width() / 2);  // the line was drawn
        EXPECT_LE(drawn, rt.widget(invoice.Picture1)->width());
    }
    {
        // The payment screen with each demo customer chosen: the customer's line (round,
        // balance, address, phone, terms) shows whole.
        vezo::Payments pay(s);
        pay.Show();
        forms::focus(pay.Pdate);
        for (char ch : std::string("09-06-2026\r")) forms::typeChar(pay, ch);
        std::size_t shown = 0;
        for (int code = 1; code <= 14; ++code) {
            forms::focus(pay.Text1);
            for (char ch : std::to_string(code) + "\r") forms::typeChar(pay, ch);
            QCoreApplication::processEvents();
            if (!pay.Label1[2].Caption().empty()) ++shown;
            for (std::string& fault : formsqt::LayoutFaults(rt, pay))
                rt.faults.push_back(std::to_string(code) + ": " + fault);
        }
        EXPECT_GT(shown, 5u);
        pay.Unload();
    }
    EXPECT_TRUE(rt.faults.empty()) << "Forms that do not fit:\n" << Lines(rt.faults);
    for (const char* name : {"Startup", "Form1", "menu", "Reports", "RepShow2", "RepShow"})
        EXPECT_NE(std::find(rt.shown.begin(), rt.shown.end(), name), rt.shown.end()) << name;
}

}  // namespace

int main(int argc, char** argv) {
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
