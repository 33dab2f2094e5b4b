// The forms the menus open, as a scripted run reaches them: the demo run logs in, opens the
// audit history from the reports menu and prints it on the run's recording printers.
#include <gtest/gtest.h>

#include <sstream>

#include "Fixture.h"
#include "platform/forms/Script.h"
#include "platform/print/Printer.h"
#include "shared/Audit.h"
#include "shared/Passwords.h"
#include "shared/TextHelpers.h"
#include "vezo/core/Main.h"

namespace {

class FormsTest : public fixture::Folder {
  protected:
    void SetUp() override {
        Folder::SetUp();
        StandardFolder();
        Table("supplier");
        Users({"SM:" + shared::HashPassword("manager1") + ":1"});
    }
};

TEST_F(FormsTest, TheRunHasARecordingPrinterAndThePdfPrinter) {
    ASSERT_EQ(s().Printers.Count(), 2);
    EXPECT_EQ(s().Printers.CurrentIndex(), 0);
    EXPECT_NE(shared::UCase(s().Printers.At(1).DeviceName()).find("PDFMACHINE"), std::string::npos);
    shared::ReportEnv env = s().MakeReportEnv();
    EXPECT_EQ(&env.printers, &s().Printers);
    EXPECT_EQ(&env.rep, &s().Rep);
}

TEST_F(FormsTest, TheDemoScriptOpensTheAuditHistoryFromTheReportsMenuAndPrintsIt) {
    Put("20240115.aud",
        "SM09:15" + shared::AuditAmounts("0001", shared::auditop::kDailySales, "20240115", 0, 5) +
            "\r\n");
    forms::Script script =
        forms::Script::fromFile(d, VIDI_SOURCE_DIR "/vezo/core/tests/demo.script");
    std::ostringstream err;
    EXPECT_EQ(script.run([&] { vezo::Main(s()); }, err), 0) << err.str();
    EXPECT_TRUE(s().Ended);
    auto& printed = dynamic_cast<print::RecordingPrinter&>(s().Printers.At(0));
    ASSERT_EQ(printed.JobsEnded(), 1);
    const std::string page = printed.PageText(1);
    EXPECT_NE(page.find("Audit History 01-01-2024 to 31-01-2024"), std::string::npos) << page;
    EXPECT_NE(page.find("Daily Sales"), std::string::npos) << page;
    EXPECT_EQ(dynamic_cast<print::RecordingPrinter&>(s().Printers.At(1)).JobsEnded(), 0);
}

}  // namespace
