// The demo script played on a data folder made by "newdata --demo": the login, the menu with
// every button, the customer search, the drop sequence and pick order bulk adjusts with the pick
// order report, the driver details with the driver list and the driver report, and "E&xit", with
// every form of the program registered. The start-up and the menu write nothing into the folder;
// the forms write what the test checks.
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

// Every file of the folder with its bytes (not its folders).
std::map<std::string, std::string> Contents(const std::filesystem::path& dir) {
    std::map<std::string, std::string> out;
    for (const auto& e : std::filesystem::directory_iterator(dir)) {
        if (!e.is_regular_file()) continue;  // the processors' outbox and sent folders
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
    // Only the two bulk adjusts, the stock required, driver, cool-room and credit-control forms
    // and the product sales report write: the customers' drop positions, the products' pick
    // orders, report 83, the day stock, the forms' settings, "Exclude.dat", report 93, truck 1's
    // load, the supplier's order, the driver table, reports 91 and 96, the cool-room counts,
    // reports 94 and 79, the credit-control record with custdet, the web change and the day's
    // audit file (the update lock's file is left behind).
    const auto after = Contents(folder.dir());
    std::string changed;
    for (const auto& [name, bytes] : after) {
        auto it = before.find(name);
        if (it == before.end() || it->second != bytes) changed += " " + name;
    }
    // The National Foods order file: nfldates.dat and the counter (its file is in NFLout).
    // The e-mailed invoices: reports 300 and 198.
    EXPECT_EQ(after.size(), before.size() + 18);
    EXPECT_EQ(changed,
              " 20240913.aud Exclude.dat Update.tst Webin.dbf Webin.vdx config2.dat creditor.dbf"
              " creditor.vdx custdet.dbf custdet.vdx customer.dbf customer.vdx daystock.dbf"
              " daystock.vdx driver.dbf driver.vdx leftover.dbf leftover.vdx nfldates.dat"
              " number.dat order.dbf order.vdx product.dbf product.vdx report198SM.fil"
              " report300SM.fil report79SM.fil"
              " report79SM.idx report83SM.fil report83SM.idx report91SM.fil report91SM.idx"
              " report93SM.fil report93SM.idx report94SM.fil report94SM.idx report96SM.fil"
              " report96SM.idx truck.dbf truck.vdx");
    {
        std::ifstream in(folder.dir() / "NFLout" / "40100013.005", std::ios::binary);
        const std::string file(std::istreambuf_iterator<char>(in), {});
        const std::string blanks9(9, ' ');
        EXPECT_EQ(file, "FHD1ORDR0140100013005202409130800000" "0\r\n"
                        "VHOR40100013R 2 16-09-24 T 2202409160500" + std::string(50, ' ') + "\r\n" +
                        "DOR101   " + blanks9 + "+0000024.00\r\n" +
                        "DOR111   " + blanks9 + "+0000012.00\r\n" +
                        "TOR002+000000036.00\r\n"
                        "VHOR   40617R 7 16-09-24 T 7202409160515PO 7701         " +
                        std::string(34, ' ') + "\r\n" +
                        "DOR102   " + blanks9 + "+0000018.00\r\n" +
                        "TOR001+000000018.00\r\n"
                        "FTRL00002\r\n");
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
    // Round 99's Monday collated from Tuesday's rounds 1 and 2 plus 10 %; the excluded 2-litre
    // milk kept its 60.
    ASSERT_EQ(shared::SeekRecord(c, "00019911", 5), 0);
    EXPECT_EQ(c.RecStr, " 99110001    46 ");
    ASSERT_EQ(shared::SeekRecord(c, "00029911", 5), 0);
    EXPECT_EQ(c.RecStr, " 99110002    60 ");
    // Truck 1's Monday load is the day stock; the dairy co-op's order of round 1 for Monday is
    // the required amount in whole crates, with the round and the day number in hexadecimal.
    namespace tr = shared::schema::truck;
    shared::OpenTable(c, "truck", 3, "TRUCK", 3, shared::OpenChecks::None);
    ASSERT_EQ(shared::SeekRecord(c, " 10001", 3), 0);
    EXPECT_EQ(shared::FieldAt(c.RecStr, tr::LOADED(1)), "  36");
    ASSERT_EQ(shared::SeekRecord(c, " 10002", 3), 0);
    EXPECT_EQ(shared::FieldAt(c.RecStr, tr::LOADED(1)), "  24");
    shared::OpenTable(c, "order", 16, "CODE", 16, shared::OpenChecks::None);
    ASSERT_EQ(shared::SeekRecord(c, "0001 1202409090001", 16), 0);
    EXPECT_EQ(c.RecStr, " 0001202409090001   36 1258B93 10530");
    ASSERT_EQ(shared::SeekRecord(c, "0001 1202409090002", 16), 0);
    EXPECT_EQ(c.RecStr, " 0001202409090002   27 1258B93 10530");
    // Today's cool-room counts, one record per stocked product (those not counted blank).
    shared::OpenTable(c, "leftover", 6, "DATE", 6, shared::OpenChecks::None);
    ASSERT_EQ(shared::SeekRecord(c, "202409130001", 6), 0);
    EXPECT_EQ(c.RecStr, " 202409130001    36     ");
    ASSERT_EQ(shared::SeekRecord(c, "202409130003", 6), 0);
    EXPECT_EQ(c.RecStr, " 202409130003           ");
    // C. DAVIS's credit-control record: 800 dollars, 21 days, the BPAY reference, the card kept.
    shared::OpenTable(c, "creditor", 7, "CODE", 7, shared::OpenChecks::None);
    ASSERT_EQ(shared::SeekRecord(c, "0002", 7), 0);
    EXPECT_EQ(shared::FieldAt(c.RecStr, 343, 6), "800   ");
    EXPECT_EQ(shared::FieldAt(c.RecStr, 458, 1), "3");
    EXPECT_EQ(shared::FieldAt(c.RecStr, 317, 10), "00026     ");
    EXPECT_EQ(shared::FieldAt(c.RecStr, 292, 20), "41111111111111111229");
    xb::code4close(c.CbHandle);
    EXPECT_EQ(after.at("Exclude.dat").substr(0, 3), "010");
    // Report 94: yesterday's counts against today's, nothing bought or loaded today.
    const std::string cool = after.at("report94SM.fil");
    EXPECT_NE(cool.find(" 0001 FULL CREAM MILK 1L       " +
                        std::string("        40         0         0         0         0") +
                        "        40        36         4\r\n"),
              std::string::npos);
    EXPECT_NE(cool.find(" 0006 SKIM MILK 2L             " +
                        std::string("        12         0         0         0         0") +
                        "        12         0        12\r\n"),
              std::string::npos);
    // Report 79 of Thursday 12 September: the same 36 of the milk on each of the four Thursdays
    // (three crates of 12), 38 with the overage of 5 per cent.
    EXPECT_NE(after.at("report79SM.fil")
                  .find(" 0001 FULL CREAM MILK 1L           3    0     36    3    0     36    3    0"
                        "     36    3    0     36    3    2     38\r\n"),
              std::string::npos);
    // Report 93 from the list: 36 of the milk less the 2 truck 1 brought back on Monday, in
    // crates of 12; the 2-litre milk's 24 in crates of 9.
    EXPECT_EQ(after.at("report93SM.fil"),
              "10 80  2 6  925 36 6 46 6 56 6 66 5 73 5\r\n"
              " Stock Required Report for 09-09-2024.\r\n#05 For Round  1.\r\n"
              "   Code  Product                   DayStk    C/Over      Reqd    Crate  Units\r\n"
              "   0001 FULL CREAM MILK 1L             36         2        34        2     10\r\n"
              "   0002 FULL CREAM MILK 2L             24         0        24        2      6\r\n"
              "# 5 \r\n# 5 **  Total Crates:    5.50\r\n");

    // The driver list with driver 3's new telephone; the driver report of this week: the
    // hospital's contract milk at 12.50 cents a litre and its yoghurt at 5 (its 10 per cent),
    // the general store's sales (15 per cent); Wednesday's sales carry no driver, and one of
    // the hospital's Thursday lines names driver 07, who is not on file.
    const auto driver = [](const char* code, const char* name, const char* addr,
                           const char* phone, const char* active) {
        return std::string(" ") + code + " " + shared::PadRight(name, 25) + " " +
               shared::PadRight(addr, 54) + " " + shared::PadRight(phone, 30) + " " + active +
               "\r\n";
    };
    EXPECT_EQ(after.at("report91SM.fil"),
              " 8121  2 2  525 3154 8630117 1\r\n Driver Report.\r\n#05 \r\n No Name" +
                  std::string(22, ' ') + "Address" + std::string(48, ' ') + "Telephone" +
                  std::string(22, ' ') + "A\r\n" +
                  driver("01", "BOB SMITH", "5 DEPOT LANE DEMOTOWN", "0400 000 001", "1") +
                  driver("02", "JANE CITIZEN", "7 DEPOT LANE DEMOTOWN", "0400 000 002", "1") +
                  driver("03", "RAY FILLIN", "9 DEPOT LANE DEMOTOWN", "0400 000 333", "0"));
    EXPECT_EQ(after.at("report96SM.fil"),
              " 9 84  225 30 9 40 9 50 9\r\n Driver Report  09-09-2024 to 13-09-2024\r\n"
              "#05 Round 1 to 2\r\n Driver                      Total      Margin    Drv Am't\r\n"
              "#05  \r\n#05Round  1\r\n"
              " Unspecified Driver               2.55      2.55      0.26\r\n"
              " BOB SMITH                        7.35      7.35      0.74\r\n"
              " Unknown Driver                   0.30      0.30      0.03\r\n"
              "#05  \r\n#05Round  2\r\n"
              " Unspecified Driver              63.84     19.20      2.88\r\n"
              " JANE CITIZEN                   191.52     57.60      8.64\r\n");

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

    // Printed on the report printer: the e-mail list, then the pick order report (the firm and
    // the title, then the columns).
    auto& printer = dynamic_cast<print::RecordingPrinter&>(st.Printers.At(0));
    ASSERT_EQ(printer.JobsEnded(), 2);
    EXPECT_NE(printer.PageText(1, 1).find("Customer Invoice Email List"), std::string::npos);
    EXPECT_EQ(printer.LineText(1, 1, 2), "  " + shared::PadRight("VIDI DEMO DAIRY", 50));
    EXPECT_EQ(printer.LineText(1, 2, 2), "  " + shared::PadRight("VIDI DEMO DAIRY", 32));
    EXPECT_EQ(printer.LineText(1, 3, 2), "  Pick Order Report .");
    EXPECT_EQ(printer.LineText(1, 4, 2), "PkOr Code Product               ");
    EXPECT_EQ(printer.LineText(1, 5, 2), "0020 0002 FULL CREAM MILK 2L        ");
    EXPECT_EQ(printer.LineText(1, 23, 2), "0215 0001 FULL CREAM MILK 1L        ");

    // The e-mailed invoices on the PDF printer: one job a customer, its mail commands first.
    for (int i = 0; i < st.Printers.Count(); ++i) {
        auto* pdf = dynamic_cast<print::RecordingPrinter*>(&st.Printers.At(i));
        if (!pdf || pdf->DeviceName() != "PDFMACHINE") continue;
        ASSERT_EQ(pdf->JobsEnded(), 3);
        std::vector<std::string> addresses;
        for (const auto& op : pdf->Ops())
            if (op.commands && op.text.rfind("#_ email ", 0) == 0) addresses.push_back(op.text);
        EXPECT_EQ(addresses, (std::vector<std::string>{"#_ email abrown@example.com _#",
                                                       "#_ email accounts@davis.example.com _#",
                                                       "#_ email orders@cornerdeli.example.com _#"}));
    }
}

}  // namespace
