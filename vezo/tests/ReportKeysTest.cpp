// F2 on the report forms of the accounts and deliveries modules, each reached from the reports
// menu on a "newdata --demo" folder: the box with the focus is taken as leaving it would take it
// (a round right-justified, a code padded), and an empty box stays empty, so that the form's
// own message for it shows instead of today's date filling it in.
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <memory>
#include <sstream>
#include <utility>
#include <vector>

#include "platform/forms/Constants.h"
#include "platform/forms/Headless.h"
#include "platform/os/Clock.h"
#include "platform/os/Paths.h"
#include "platform/os/testing/TempFolder.h"
#include "shared/forms/ScriptRun.h"
#include "shared/reports/ReportFile.h"
#include "tools/newdata/NewData.h"
#include "vezo/Forms.h"
#include "vezo/core/Main.h"
#include "vezo/core/State.h"

namespace {

class ReportKeys : public ::testing::Test {
  protected:
    void SetUp() override {
        newdata::Settings set;
        set.folder = folder_.dir().string();
        set.demo = true;
        set.today = "20240913";
        std::vector<newdata::User> users;
        std::ostringstream err;
        ASSERT_EQ(newdata::makeDataFolder(set, users, err), 0) << err.str();
        clock_.set(os::DateTime{2024, 9, 13, 8, 0, 0, 0});
        state_ = std::make_unique<vezo::State>(folder_.dir().string() + "/", clock_, rt_);
        state_->PrinterCfg = folder_.dir().string() + "/printer.cfg";
        shared::AddScriptPrinters(state_->Printers);
        vezo::RegisterForms(*state_);
    }
    // The report file of report n of the user logged on.
    std::string Report(int n) {
        const shared::ReportEnv env = state_->MakeReportEnv();
        std::ifstream in(os::hostPath(shared::ReportFileName(env, n)), std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), {});
    }

    os::testing::TempFolder folder_{"vezo-keys"};
    os::Clock clock_;
    forms::Headless rt_;
    forms::Driver d{rt_};
    std::unique_ptr<vezo::State> state_;
};

TEST_F(ReportKeys, F2TakesTheFocusedBoxAsLeavingItWouldAndLeavesAnEmptyBoxEmpty) {
    struct Case {
        const char* name;
        const char* button;  // on the reports menu
        const char* form;
        const char* box;
        const char* typed;
        const char* message;  // the form's answer to F2, "" when it produces its report
        const char* after;    // the box after F2 (the run may leave it after, as any move does)
        int report;           // the report written, 0 for none
        const char* line;     // a line of it
        std::vector<std::pair<const char*, const char*>> first = {};  // boxes typed into first
        const char* periodFrom = nullptr;  // the report's first date, when it is the point
    };
    const char* noDate = "You must specify a Valid Date!";
    const Case cases[] = {
        {"OrdList round", "Command7(1)", "OrdList", "Text1(0)", "1", "", " 1", 42,
         "# 5  For Round  1"},
        {"OrdList code", "Command7(1)", "OrdList", "Text1(1)", "3", "", "0003", 0, ""},
        {"DelivDkt empty date", "Command7(2)", "DelivDkt", "Text4", "", noDate, "", 0, ""},
        {"DelivDkt code", "Command7(2)", "DelivDkt", "Text5", "1", "", "0001", 0, "",
         {{"Text4", "14-09-2024"}}},
        {"PayRept empty From", "Command1(4)", "PayRept", "Text2", "", noDate, "", 0, ""},
        {"PayRept empty to", "Command1(4)", "PayRept", "Text3", "", noDate, "", 0, ""},
        {"PayRept code", "Command1(4)", "PayRept", "Text4", "1", "", "0001", 5, "#5 0001  ",
         {{"Text2", "01-09-2024"}, {"Text3", "13-09-2024"}}},
        {"CredList empty From", "Command1(6)", "CredList", "Text1(0)", "", noDate, "", 0, ""},
        {"CredList round", "Command1(6)", "CredList", "Text1(2)", "1", "", " 1", 7,
         " for Round  1.", {{"Text1(0)", "01-09-2024"}, {"Text1(1)", "13-09-2024"}}},
        {"ASummary empty From", "Command1(3)", "ASummary", "ASfrom", "", noDate, "", 0, ""},
        {"CustTran empty From", "Command1(2)", "CustTran", "Text1(0)", "", noDate, "", 0, ""},
        // The report date stays blank; leaving the box after the run fills in today.
        {"CustList empty date", "Command1(1)", "CustList", "Text3(2)", "", "", "13-09-2024", 0, "",
         {}, "        "},
    };
    d.onModal("Form1", [&](forms::Form&) {
        d.type(d.find("Form1.Text1"), "manager1");
        d.press(forms::vbKeyReturn);
    });
    d.onModal("menu", [&](forms::Form&) { d.click(d.find("menu.Command17")); });
    // The reports menu closes for each function it opens and is shown again after it.
    for (const Case& k : cases) {
        d.onModal("Reports", [&](forms::Form&) {
            SCOPED_TRACE(k.name);
            const std::size_t asked = d.messages().size();
            d.onModal(k.form, [&](forms::Form& f) {
                const std::string at = std::string(k.form) + ".";
                for (const auto& [name, text] : k.first) {
                    auto& other = dynamic_cast<forms::TextBox&>(d.find(at + name));
                    d.focus(other);
                    other.setText("");
                    d.type(other, text);
                }
                auto& box = dynamic_cast<forms::TextBox&>(d.find(at + k.box));
                d.focus(box);
                box.setText("");
                d.type(box, k.typed);
                if (*k.message) d.answer(forms::vbOK, k.message);
                d.press(forms::vbKeyF2);
                EXPECT_EQ(box.Text(), k.after);
                d.close(f);
            });
            d.click(d.find(std::string("Reports.") + k.button));
            EXPECT_EQ(d.messages().size(), asked + (*k.message ? 1 : 0));
            if (k.report != 0) {
                const std::string text = Report(k.report);
                EXPECT_NE(text.find(k.line), std::string::npos) << text;
            }
            if (k.periodFrom) {
                EXPECT_EQ(state_->PeriodFrom, k.periodFrom);
            }
        });
    }
    d.onModal("Reports", [&](forms::Form&) { d.click(d.find("Reports.Command2")); });
    d.onModal("menu", [&](forms::Form&) { d.click(d.find("menu.Mexit")); });
    vezo::Main(*state_);
    EXPECT_TRUE(state_->Ended);
}

}  // namespace
