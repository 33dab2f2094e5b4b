// A scripted run's printers: the recording report printer and the PDF printer.
#include <gtest/gtest.h>

#include "Fixture.h"
#include "platform/print/Printer.h"
#include "shared/forms/Passwords.h"
#include "shared/text/TextHelpers.h"

namespace {

// Checks the printers and report environment a scripted run gets from the fixture state. The base
// SetUp must come first, since it creates the state through which the tables are written.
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
    // Addresses are compared, so an environment holding copies would fail.
    EXPECT_EQ(&env.printers, &s().Printers);
    EXPECT_EQ(&env.rep, &s().Rep);
}

}  // namespace
