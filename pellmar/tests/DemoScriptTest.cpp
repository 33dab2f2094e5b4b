// The demo script played on a data folder made by "newdata --demo": the login, the menu with
// every button, the customer search, the drop sequence and pick order bulk adjusts with the pick
// order report, and "E&xit", with every form of the program registered. The start-up and the
// menu write nothing into the folder; the bulk adjusts write what the test checks.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <sstream>

#include "pellmar/Forms.h"
#include "pellmar/core/Main.h"
#include "pellmar/core/State.h"
#include "platform/forms/Headless.h"
#include "platform/forms/Script.h"
#include "platform/os/Clock.h"
#include "platform/os/testing/TempFolder.h"
#include "platform/print/Printer.h"
#include "platform/xbase/Calls.h"
#include "shared/forms/ScriptRun.h"
#include "shared/records/RecordFields.h"
#include "shared/records/Tables.h"
#include "shared/schema/Tables.h"
#include "shared/text/TextHelpers.h"
#include "tools/newdata/NewData.h"

namespace {

// Every file of the folder with its bytes.
std::map<std::string, std::string> Contents(const std::filesystem::path& dir) {
    std::map<std::string, std::string> out;
    for (const auto& e : std::filesystem::directory_iterator(dir)) {
        std::ifstream in(e.path(), std::ios::binary);
        out[e.path().filename().string()] = std::string(std::istreambuf_iterator<char>(in), {});
    }
    return out;
}

// Sets an environment variable for the test's length and puts the old value back.
class EnvVar {
  public:
    EnvVar(const char* name, const std::string& value) : name_(name) {
        if (const char* v = ::getenv(name)) old_ = v, had_ = true;
        ::setenv(name, value.c_str(), 1);
    }
    ~EnvVar() {
        if (had_)
            ::setenv(name_, old_.c_str(), 1);
        else
            ::unsetenv(name_);
    }

  private:
    const char* name_;
    std::string old_;
    bool had_ = false;
};

TEST(DemoScript, PlaysTheMenuOnTheDemoFolder) {
    os::testing::TempFolder folder{"pellmar-demo"};
    newdata::Settings set;
    set.folder = folder.dir().string();
    set.demo = true;
    set.today = "20240913";
    std::vector<newdata::User> users;
    std::ostringstream err;
    ASSERT_EQ(newdata::makeDataFolder(set, users, err), 0) << err.str();
    const auto before = Contents(folder.dir());

    os::testing::TempFolder root{"pellmar-demo-root"};
    std::filesystem::create_directories(root.dir() / "vidi32");
    EnvVar rootVar("VIDI_ROOT", root.dir().string());
    EnvVar kvenv("KVENV", folder.dir().string() + "/");

    os::Clock clock;
    clock.set(os::DateTime{2024, 9, 13, 8, 0, 0, 0});
    forms::Headless rt;
    forms::Driver d(rt);
    pellmar::State st(clock, rt);
    shared::AddScriptPrinters(st.Printers);
    pellmar::RegisterForms(st);
    forms::Script script = forms::Script::fromFile(d, VIDI_SOURCE_DIR "/pellmar/tests/demo.script");
    std::ostringstream out;
    EXPECT_EQ(script.run([&] { pellmar::Main(st); }, out), 0) << out.str();

    EXPECT_TRUE(st.Ended);
    EXPECT_EQ(st.UserName, "SM");
    EXPECT_EQ(st.UserLevel, 1);
    EXPECT_EQ(st.Today, "20240913");
    EXPECT_EQ(st.core.DataDir, folder.dir().string() + "/");
    // The demo's week begins on a Monday, and its oldest week of sales is closed.
    EXPECT_EQ(st.DayName[1], "Mon");
    EXPECT_EQ(st.DayName[7], "Sun");
    EXPECT_NE(st.ClosedDate, std::string(8, ' '));
    EXPECT_EQ(st.ContraCodes[1], "0013");
    EXPECT_EQ(st.ContractLevel, 1);
    EXPECT_FALSE(st.core.Files.isOpen(6));  // "E&xit" closed every file
    // Only the preliminary sales, the two bulk adjusts and the stock required form write: the
    // preliminary sales and the audit line of their save, the customers' drop positions, the
    // products' pick orders, report 83, the day stock, the form's settings, "Exclude.dat" and
    // report 93 (the update lock's file is left behind).
    const auto after = Contents(folder.dir());
    std::string changed;
    for (const auto& [name, bytes] : after) {
        auto it = before.find(name);
        if (it == before.end() || it->second != bytes) changed += " " + name;
    }
    EXPECT_EQ(after.size(), before.size() + 7);
    EXPECT_EQ(changed,
              " 20240913.aud Exclude.dat Update.tst config2.dat customer.dbf customer.vdx"
              " daystock.dbf daystock.vdx prelim.dbf prelim.vdx product.dbf product.vdx"
              " report83SM.fil report83SM.idx report93SM.fil report93SM.idx");
    // E. EVANS' two lines for tomorrow on round 1, and their confirmation on the PDF printer.
    {
        shared::Core& c = st.core;
        shared::OpenTable(c, "prelim", 13, "CODE", 13, shared::OpenChecks::None);
        ASSERT_EQ(shared::SeekRecord(c, "000320240914 10001", 13), 0);
        EXPECT_EQ(c.RecStr, " 000320240914 100010001  6  ");
        ASSERT_EQ(shared::SeekRecord(c, "000320240914 100010004", 13), 0);
        EXPECT_EQ(c.RecStr, " 000320240914 100010004 12  ");
        xb::code4close(c.CbHandle);
        auto& pdf = dynamic_cast<print::RecordingPrinter&>(st.Printers.At(1));
        ASSERT_EQ(pdf.JobsEnded(), 1);
        EXPECT_EQ(pdf.LineText(1, 1), "#_ email evans.family@example.com _#");
        EXPECT_EQ(pdf.LineText(2, 2), "  Order for E. EVANS                  for Saturday 14-09-2024.");
    }

    // E. EVANS is first on round 1 on Tuesday only; K. LEE, suspended, kept its Tuesday block.
    namespace cu = shared::schema::customer;
    namespace pr = shared::schema::product;
    shared::Core& c = st.core;
    shared::OpenTable(c, "customer", 1, "CODE", 1, shared::OpenChecks::None);
    ASSERT_EQ(shared::SeekRecord(c, "0003", 1), 0);
    EXPECT_EQ(shared::FieldAt(c.RecStr, cu::ROUND(2)), " 1   5");
    for (int d : {1, 3, 4, 5, 6}) EXPECT_EQ(shared::FieldAt(c.RecStr, cu::ROUND(d)), " 1  30");
    ASSERT_EQ(shared::SeekRecord(c, "0005", 1), 0);
    EXPECT_EQ(shared::FieldAt(c.RecStr, cu::ROUND(2)), " 1  35");
    shared::OpenTable(c, "product", 2, "CODE", 2, shared::OpenChecks::None);
    ASSERT_EQ(shared::SeekRecord(c, "0001", 2), 0);
    EXPECT_EQ(shared::FieldAt(c.RecStr, pr::PICKORDER), "0215");
    ASSERT_EQ(shared::SeekRecord(c, "0014", 2), 0);
    EXPECT_EQ(shared::FieldAt(c.RecStr, pr::PICKORDER), "0130");
    // Round 1's day stock of Monday in week 1: the milk changed to 36, the rest as saved.
    shared::OpenTable(c, "daystock", 5, "PROD", 5, shared::OpenChecks::None);
    ASSERT_EQ(shared::SeekRecord(c, "0001 111", 5), 0);
    EXPECT_EQ(c.RecStr, "  1110001    36 ");
    ASSERT_EQ(shared::SeekRecord(c, "0002 111", 5), 0);
    EXPECT_EQ(c.RecStr, "  1110002    24 ");
    xb::code4close(c.CbHandle);
    EXPECT_EQ(after.at("Exclude.dat").substr(0, 3), "010");
    // Report 93 from the list: 36 of the milk in crates of 12; 24 still only saved as day stock
    // and so not required.
    EXPECT_EQ(after.at("report93SM.fil"),
              "10 80  2 6  925 36 6 46 6 56 6 66 5 73 5\r\n"
              " Stock Required Report for 09-09-2024.\r\n#05 For Round  1.\r\n"
              "   Code  Product                   DayStk    C/Over      Reqd    Crate  Units\r\n"
              "   0001 FULL CREAM MILK 1L             36                  36        3      0\r\n"
              "   0002 FULL CREAM MILK 2L             24                            0      0\r\n"
              "# 5 \r\n# 5 **  Total Crates:    3.00\r\n");

    // Report 83 in the new pick order: the two loaves sharing 0130 in code order, the
    // discontinued rolls left out, the milk at 0215 last.
    std::string report =
        "10 50  2 4  8 4 1425\r\n Pick Order Report .\r\n# 1\r\n"
        " PkOr  Code  Product              \r\n";
    const std::pair<const char*, const char*> lines[] = {
        {"0020  0002", "FULL CREAM MILK 2L"},    {"0030  0003", "FULL CREAM MILK 3L"},
        {"0040  0004", "LITE MILK 1L"},          {"0050  0005", "LITE MILK 2L"},
        {"0060  0006", "SKIM MILK 2L"},          {"0070  0007", "CHOCOLATE MILK 600ML"},
        {"0080  0008", "STRAWBERRY MILK 600ML"}, {"0090  0009", "THICKENED CREAM 300ML"},
        {"0100  0010", "THICKENED CREAM 600ML"}, {"0110  0011", "NATURAL YOGHURT 1KG"},
        {"0120  0012", "FRUIT YOGHURT 200G"},    {"0130  0013", "WHITE SANDWICH LOAF"},
        {"0130  0014", "WHOLEMEAL LOAF"},        {"0150  0015", "MULTIGRAIN LOAF"},
        {"0170  0017", "ORANGE JUICE 2L"},       {"0180  0018", "APPLE JUICE 2L"},
        {"0190  0019", "ORANGE JUICE 300ML"},    {"0200  0020", "SPRING WATER 600ML"},
        {"0215  0001", "FULL CREAM MILK 1L"}};
    for (const auto& [head, desc] : lines)
        report += std::string(" ") + head + "  " + shared::PadRight(desc, 25) + "\r\n";
    EXPECT_EQ(after.at("report83SM.fil"), report);

    // Printed on the report printer: the firm and the title, then the columns.
    auto& printer = dynamic_cast<print::RecordingPrinter&>(st.Printers.At(0));
    ASSERT_EQ(printer.JobsEnded(), 1);
    EXPECT_EQ(printer.LineText(1, 1), "  " + shared::PadRight("VIDI DEMO DAIRY", 50));  // primary
    EXPECT_EQ(printer.LineText(1, 2), "  " + shared::PadRight("VIDI DEMO DAIRY", 32));
    EXPECT_EQ(printer.LineText(1, 3), "  Pick Order Report .");
    EXPECT_EQ(printer.LineText(1, 4), "PkOr Code Product               ");
    EXPECT_EQ(printer.LineText(1, 5), "0020 0002 FULL CREAM MILK 2L        ");
    EXPECT_EQ(printer.LineText(1, 23), "0215 0001 FULL CREAM MILK 1L        ");
}

}  // namespace
