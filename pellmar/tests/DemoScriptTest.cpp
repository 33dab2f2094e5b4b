// The demo script played on a data folder made by "newdata --demo": the login, the menu with
// every button, the customer search, the drop sequence and pick order bulk adjusts with the pick
// order report, the driver details with the driver list and the driver report, and "E&xit", with
// every form of the program registered. The start-up and the menu write nothing into the folder;
// the forms write what the test checks.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <algorithm>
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
#include "platform/forms/testing/Questions.h"
#include "platform/os/Clock.h"
#include "platform/os/testing/EnvVar.h"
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
    std::filesystem::create_directories(root.dir() / "axfer");  // the PC-to-mainframe files
    os::testing::EnvVar rootVar("VIDI_ROOT", root.dir().c_str());
    os::testing::EnvVar kvenv("KVENV", (folder.dir().string() + "/").c_str());
    const std::string privateFolder = root.dir().string() + "/private";
    os::testing::EnvVar privateVar("VIDI_PRIVATE_FOLDER", privateFolder.c_str());
    // This machine's settings are the test's own: no settings file, no ftp password, so the
    // sends log in with the configuration files' (empty) passwords.
    const std::string settingsFile = root.dir().string() + "/settings";
    os::testing::EnvVar settingsVar("VIDI_SETTINGS", settingsFile.c_str());
    os::testing::EnvVar nflPw("VIDI_NFL_FTP_PASSWORD", nullptr);
    os::testing::EnvVar wcbPw("VIDI_WCB_FTP_PASSWORD", nullptr);
    os::testing::EnvVar parmPw("VIDI_PARMALAT_FTP_PASSWORD", nullptr);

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
    // The questions whose Yes changes the books have No as their default.
    const auto questions = forms::testing::QuestionsNotNoByDefault(
        d, {"About to create Bank Direct Debit file", "Preliminary Sales for selected rounds on ",
            "Apply $"});
    EXPECT_TRUE(questions.empty()) << questions.front();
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
    // Only these write: the preliminary sales and their audit line, their import into sales
    // (invprod, customer, product, truck, genled, summary), the two bulk adjusts
    // (drop positions, pick orders, report 83), the stock required form (day stock, settings,
    // "Exclude.dat", report 93, truck 1's load, the supplier's order), the driver forms (the
    // driver table, reports 91 and 96), the cool room (counts, report 94), product sales
    // (report 79), the margin report (111), the credit-control save (creditor, custdet, the web
    // change), penalty interest (adjust, customer, genled, number.dat), report 87, the National
    // Foods order file, the complaint, missing product and date added reports (107, 109, 117)
    // with the complaints purged, the automatic suspension (autosusp, the fee's summary,
    // report 88), the alternate invoices and statement envelopes (reports 89 and 101) and the
    // graph data (last written for rounds 1 and 2) (the update lock's file, the folder's id and
    // the idle journal are left behind).
    const auto after = Contents(folder.dir());
    std::string changed;
    for (const auto& [name, bytes] : after) {
        auto it = before.find(name);
        if (it == before.end() || it->second != bytes) changed += " " + name;
    }
    // The National Foods order and contra files' nfldates.dat and counter (the files are in NFLout);
    // runfile.dat: the notes of the runs that wrote the card, bank and processors' files;
    // runsaved.dat: their saves' witness, empty once their files are in place; payinv: the weeks
    // the card run's payments paid.
    EXPECT_EQ(after.size(), before.size() + 50);
    EXPECT_EQ(changed,
              " 20240912ContrasA.txt 20240912ContrasB.txt 20240913.aud"
              " AUXCHK.TAB AUXCHK2.TAB Exclude.dat"
              " Parmalat.dbf Parmalat.vdx Reportg1.fil Update.id Update.jnl Update.tst"
              " WCBdates.dat Webin.dbf Webin.vdx adjust.dbf adjust.vdx autosusp.dbf"
              " autosusp.vdx cmessage.dbf cmessage.vdx complain.dbf complain.vdx config2.dat"
              " cpayment.dbf cpayment.vdx creditor.dbf creditor.vdx custdet.dbf custdet.vdx"
              " customer.dbf customer.vdx dateprep.dbf dateprep.vdx daystock.dbf daystock.vdx"
              " driver.dbf driver.vdx genled.dbf genled.vdx invprod.dbf invprod.vdx"
              " leftover.dbf leftover.vdx nfldates.dat number.dat order.dbf order.vdx"
              " payinv.dbf payinv.vdx"
              " prelim.dbf prelim.vdx product.dbf product.vdx report101SM.fil report101SM.idx"
              " report107SM.fil report107SM.idx"
              " report109SM.fil report109SM.idx report111SM.fil report111SM.idx report117SM.fil"
              " report117SM.idx report198SM.fil report300SM.fil report79SM.fil report79SM.idx"
              " report83SM.fil report83SM.idx report84SM.fil report84SM.idx report86SM.fil"
              " report87SM.fil report87SM.idx report88SM.fil report88SM.idx report89SM.fil"
              " report89SM.idx report91SM.fil"
              " report91SM.idx report93SM.fil report93SM.idx report94SM.fil report94SM.idx"
              " report95SM.fil report95SM.idx report96SM.fil report96SM.idx report98SM.fil"
              " runfile.dat runsaved.dat"
              " summary.dbf summary.vdx truck.dbf truck.vdx");
    EXPECT_EQ(after.at("Reportg1.fil").size(), 160u);
    // The automatic suspension: the three customers still over their limits suspended and
    // charged the fee, each written into the warning letter's merge file; the corner deli's
    // record carries Friday's refusal by the standing-order copy.
    {
        std::ifstream in(root.dir() / "vidi32" / "Letter.txt", std::ios::binary);
        const std::string letter(std::istreambuf_iterator<char>(in), {});
        EXPECT_EQ(letter.substr(0, 42), "Name\tAddress1\tAddress2\tAddress3\tBalance\t\r\n");
        EXPECT_NE(letter.find("CORNER DELI              \t"), std::string::npos) << letter;
        shared::Core& c = st.core;
        shared::OpenTable(c, "autosusp", 13, "CODE", 13, shared::OpenChecks::None);
        ASSERT_EQ(shared::SeekRecord(c, "0007", 13), 0);
        EXPECT_EQ(c.RecStr, " 0007202409132024091311 ");
        xb::code4close(c.CbHandle);
    }
    // National Foods: both files in the outbox (the script sends nothing); "Print": the hospital
    // in the day's first Contras file.
    EXPECT_TRUE(std::filesystem::exists(folder.dir() / "NFLout" / "40100013.005"));
    EXPECT_TRUE(std::filesystem::exists(folder.dir() / "NFLout" / "40100013.006"));
    EXPECT_NE(after.at("20240912ContrasA.txt")
                  .find(" Contract Customer Information to NFL  Report\r\n For Date 12-09-2024 "
                        "Sent on 13-09-2024 at 08:00:00.\r\n Code Customer" +
                        std::string(18, ' ') + "NFL Code\r\n 0011 REGIONAL HOSPITAL         "
                        "   52011\r\n"),
              std::string::npos)
        << after.at("20240912ContrasA.txt");
    // Parmalat: the bulk billing file and the order file in the outbox; "Print": the hospital in
    // the date's second Contras file.
    {
        std::ifstream in(folder.dir() / "PARMout" / "PARM0005_20240912080000.XML", std::ios::binary);
        const std::string xml(std::istreambuf_iterator<char>(in), {});
        EXPECT_NE(xml.find("       <PartnerID>   52011</PartnerID>\r\n"
                           "       <PartnerName>REGIONAL HOSPITAL</PartnerName>\r\n"),
                  std::string::npos)
            << xml;
    }
    EXPECT_TRUE(std::filesystem::exists(folder.dir() / "PARMout" / "Order_PARM00042024091705.XML"));
    EXPECT_NE(after.at("20240912ContrasB.txt").find(" 0011 REGIONAL HOSPITAL"), std::string::npos);
    // "Auxiliary Data": no customer of the week to report, so the AUX file is gone; the
    // cross-reference files hold their header alone.
    EXPECT_FALSE(
        std::filesystem::exists(folder.dir() / "PARMout" / "AUX_PARM0004_20240909080000.XML"));
    EXPECT_EQ(after.at("AUXCHK.TAB"), "cCODE\tcName\tSPcode\tPcode\tProduct\tQty\r\n");
    EXPECT_EQ(after.at("AUXCHK2.TAB"), after.at("AUXCHK.TAB"));
    // The card run: C. Davis and the club charged in the card file of the private folder, the
    // hospital (a contract customer) not; the run told where the file is.
    {
        std::ifstream in(privateFolder + "/Cardfast.csv", std::ios::binary);
        EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}),
                  "\"C DAVIS\",000220240913,DEMO0001,P,8712,4111111111111111,1229,\r\n"
                  "\"LAKESIDE BOWLING CLUB\",001420240913,DEMO0001,P,100,5555555555554444,0627,"
                  "\r\n");
        bool told = false;
        for (const auto& m : d.messages())
            told = told || m.prompt == "Card file written to " + privateFolder + "/Cardfast.csv";
        EXPECT_TRUE(told);
        const std::string& cards = after.at("report95SM.fil");
        EXPECT_NE(cards.find("# 5 2 customers   Total $88.12"), std::string::npos) << cards;
    }
    // The direct debit: the cafe's balance in the bank file of the private folder, owner-only.
    {
        std::ifstream in(privateFolder + "/CBA.ABA", std::ios::binary);
        const std::string aba((std::istreambuf_iterator<char>(in)), {});
        ASSERT_EQ(aba.size(), 4u * 122);
        EXPECT_EQ(aba.substr(122, 62), "1062-000  1234567 130000086810HILLTOP CAFE PTY LTD            ");
        EXPECT_EQ(aba.substr(3 * 122, 50), "7999-999            000000000000000868100000086810");
        EXPECT_EQ(std::filesystem::status(privateFolder + "/CBA.ABA").permissions(),
                  std::filesystem::perms::owner_read | std::filesystem::perms::owner_write);
    }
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
    // Yesterday's preliminary sales of round 1 imported: the deli's Thursday on truck 1 holds 15
    // of its discounted milk where it held 12 (driver 01), the import's audit lines name both
    // customers.
    {
        shared::Core& c = st.core;
        shared::OpenTable(c, "invprod", 13, "CCODE", 13, shared::OpenChecks::None);
        ASSERT_EQ(shared::SeekRecord(c, "0007202409090001 1", 13), 0);
        EXPECT_EQ(c.RecStr, " 0007202409090001 12 12 12 15         10.022 1 1       !! !   D10.00");
        // The hospital's contract line with its "*" terms; its charges go to the contra account.
        ASSERT_EQ(shared::SeekRecord(c, "0011202409090003 1", 13), 0);
        EXPECT_EQ(c.RecStr, " 0011202409090003  6  6  6  8          0.022 9 1       !! !   * 51  ");
        shared::OpenTable(c, "customer", 14, "CODE", 14, shared::OpenChecks::None);
        ASSERT_EQ(shared::SeekRecord(c, "0007", 14), 0);
        const std::string& was = before.at("customer.dbf");
        const std::size_t at = was.find(" 0007CORNER DELI");
        ASSERT_NE(at, std::string::npos);
        // 3 more at 1.55 less 10 % (4.18) and the levy of 11 cents a litre (0.33), and later the
        // automatic suspension's fee of 10.00 and its GST, in the balance and the current week's
        // bucket.
        for (int col : {363, 373})
            EXPECT_NEAR(shared::NumVal(shared::FieldAt(c.RecStr, col, 8 + (col == 363 ? 2 : 0))) -
                            shared::NumVal(was.substr(at + static_cast<std::size_t>(col) - 1,
                                                      col == 363 ? 10 : 8)),
                        4.51 + 11.00, 1e-9)
                << col;
        xb::code4close(c.CbHandle);
        const std::string& audit = after.at("20240913.aud");
        EXPECT_NE(audit.find("0007Imp PS 2024091220240912"), std::string::npos) << audit;
        EXPECT_NE(audit.find("0011Imp PS 2024091220240912"), std::string::npos) << audit;
    }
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
        // Then the two weekly e-mailed invoices, the three fortnightly and the two monthly.
        ASSERT_EQ(pdf.JobsEnded(), 8);
        EXPECT_EQ(pdf.LineText(1, 1), "#_ email evans.family@example.com _#");
        EXPECT_EQ(pdf.LineText(2, 2), "  Order for E. EVANS                  for Saturday 14-09-2024.");
    }
    // Tomorrow's standing orders of round 1 copied into prelim: A. BROWN's and E. EVANS's
    // Saturday orders (his temporary 3 of the cream among them) beside the lines typed, and the
    // cafe's, whose direct debit has paid its balance (its refusal record stays Thursday's); the
    // corner deli, over its limit, left out; his daily message; report 84 of the last two weeks.
    {
        shared::Core& c = st.core;
        shared::OpenTable(c, "prelim", 13, "DATE2", 13, shared::OpenChecks::None);
        std::string round1;
        for (int rc = shared::SeekRecord(c, "20240914 1", 13); rc == 0 && !xb::d4eof(c.DbHandle[13]);
             rc = xb::d4skip(c.DbHandle[13], 1)) {
            const std::string r = shared::ReadRecord(c, 13);
            if (r.substr(5, 10) != "20240914 1") break;
            round1 += r.substr(1, 4) + ":" + r.substr(19, 7) + " ";
        }
        EXPECT_EQ(round1, "0001:0001 27 0001:0002  1 0001:0013  1 0003:0001  6 0003:0004 12 "
                          "0003:0005  3 0003:0012  2 0007:0002  9 0008:0002  9 0008:0009  4 "
                          "0008:0021  2 0008:0022250 ");
        shared::OpenTable(c, "autosusp", 21, "CODE", 21, shared::OpenChecks::None);
        ASSERT_EQ(shared::SeekRecord(c, "0008", 21), 0);
        EXPECT_EQ(c.RecStr.substr(5, 8), "20240912");
        shared::OpenTable(c, "cmessage", 20, "CODE", 20, shared::OpenChecks::None);
        ASSERT_EQ(shared::SeekRecord(c, "0003XIN", 20), 0);
        EXPECT_EQ(c.RecStr, " 0003" + shared::PadRight("PLEASE LEAVE THE CRATES AT THE BACK DOOR", 96) + "XIN");
        xb::code4close(c.CbHandle);
        std::ifstream in(folder.dir() / "report84SM.fil", std::ios::binary);
        const std::string report(std::istreambuf_iterator<char>(in), {});
        EXPECT_EQ(report,
                  " 8104  2 4  725 3316 50 2 5310 6410 7510 8610 97 8\r\n Customer Order Linked "
                  "Sales.\r\n#05  \r\n Code Customer                  Order Number     Rn Date       "
                  "Amount     Date Paid  Anount Pd  Cheque #\r\n 0002 C. DAVIS                  "
                  "PO-4471           1 11-09-2024       4.22                  0.00         \r\n\r\n");
    }
    {
        // The hospital's two products of Thursday under the contra account's EDI code.
        std::ifstream in(folder.dir() / "NFLout" / "40100013.006", std::ios::binary);
        const std::string file(std::istreambuf_iterator<char>(in), {});
        EXPECT_EQ(file, "FHD1CTRA01401000130062024091308000000\r\n"
                        "HCT   520110011240912 1    20240912" + std::string(16, ' ') + "\r\n" +
                        "DCT103   " + std::string(9, ' ') + "+0000006.00\r\n" +
                        "DCT211   " + std::string(9, ' ') + "+0000006.00\r\n" +
                        "TCT002+000000012.00\r\nFTRL00001\r\n");
    }
    {
        // The PC-to-mainframe files: the hospital's Thursday for National Foods, its week for
        // Parmalat, each document under its processor number.
        const auto read = [&](const std::string& name) {
            std::ifstream in(root.dir() / "axfer" / name, std::ios::binary);
            return std::string(std::istreambuf_iterator<char>(in), {});
        };
        std::vector<std::string> names;
        for (const auto& e : std::filesystem::directory_iterator(root.dir() / "axfer"))
            names.push_back(e.path().filename().string());
        std::sort(names.begin(), names.end());
        EXPECT_EQ(names, (std::vector<std::string>{"List.txt", "NF.txt",
                                                   "NF_100013_120924_000004.txt",
                                                   "ZBBV_100013_130924_000016.txt"}));
        EXPECT_EQ(read("NF_100013_120924_000004.txt"),
                  "H00000112409122409120000004711D00200000012.00\r\nL00010300000006.00\r\n"
                  "L00021100000006.00\r\nC000000000001000130000001309240800\r\n");
        std::string week, list;
        for (const char* day : {"09", "10", "11", "12"}) {
            week += std::string("ZBBEV1,52011,") + day + "0924,00112409" + day +
                    ", \r\nZBBEV2,103,6,\r\nZBBEV2,211,6,\r\nZBBEV3,,,\r\n";
            list += "0011 REGIONAL HOSPITAL        \r\n";
        }
        EXPECT_EQ(read("ZBBV_100013_130924_000016.txt"), week);
        EXPECT_EQ(read("List.txt"), list);
    }
    {
        // The hospital's deliveries of 12 September on round 1, with the products' WCB codes.
        std::ifstream in(folder.dir() / "WCBout" / "CONORD_20240912080000.XML", std::ios::binary);
        const std::string file(std::istreambuf_iterator<char>(in), {});
        EXPECT_EQ(file,
                  "\xEF\xBB\xBF<?xml version=\"1.0\" encoding=\"utf-8\"?>\r\n"
                  "<del_docket_batch type=\"DEL\" date=\"12-Sep-2024\" time=\"08:00:00\""
                  " vendor_id=\"40100013\"\r\n"
                  "vendor_name=\"VIDI DEMO DAIRY\" phone=\"(02) 5550 0000\"\r\n"
                  "email=\"dockets@demo-dairy.example\" transmission_number=\"     42\">\r\n"
                  "<docket_header docket_no=\"0011240912 1    \" customer_po=\"\" doc_type=\"\"\r\n"
                  "delivery_date=\"12/09/24\" customer_no=\"0011\""
                  " customer_name=\"REGIONAL HOSPITAL        \" order_reason=\"\">\r\n"
                  "<product code=\"930041000103  \" description=\"FULL CREAM MILK 3L       \""
                  " quantity=\"6\">\r\n</product>\r\n"
                  "<product code=\"930041000211  \" description=\"NATURAL YOGHURT 1KG      \""
                  " quantity=\"6\">\r\n</product>\r\n"
                  "</docket_header>\r\n</del_docket_batch>\r\n");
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
    // Penalty interest of the week's last day for the two marked customers.
    shared::OpenTable(c, "adjust", 8, "CUST", 8, shared::OpenChecks::None);
    for (const char* code : {"0009", "0010"}) {
        ASSERT_EQ(shared::SeekRecord(c, std::string(code) + "20240915", 8), 0) << code;
        std::string rec = c.RecStr;
        if (shared::FieldAt(rec, 41, 1) != "P") {
            xb::d4skip(c.DbHandle[8], 1);
            rec = shared::ReadRecord(c, 8);
        }
        EXPECT_EQ(shared::FieldAt(rec, 2, 12) + shared::FieldAt(rec, 22, 20),
                  std::string(code) + "20240915Penalty Interest   P");
    }
    xb::code4close(c.CbHandle);
    // Report 87 of every customer in date order, with the round; the export in the program's
    // folder (the kept folder is not set in the demo).
    const std::string adj = after.at("report87SM.fil");
    EXPECT_NE(adj.find(" 0009 GREEN ST GENERAL STORE    15-09-2024  O/U ADMIN FEE      " +
                       std::string("           5.00      0.50      5.50  2\r\n")),
              std::string::npos);
    EXPECT_NE(adj.find(std::string(67, ' ') + "    -14.60      0.00    -14.60\r\n"),
              std::string::npos);
    std::ifstream exported(root.dir() / "vidi32" / "Export.doc", std::ios::binary);
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(exported), {}).substr(0, 63),
              "Code\tName\tAmount\t\r\n0001\tA. BROWN                 \t    155.64\t\r\n");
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
    // hospital's contract milk and yoghurt at its 5 cents a litre (its 10 per cent),
    // the general store's sales (15 per cent); Wednesday's sales carry no driver, and one of
    // the hospital's Thursday lines names driver 07, who is not on file.
    const auto driver = [](const char* code, const char* name, const char* addr,
                           const char* phone, const char* active) {
        return std::string(" ") + code + " " + shared::PadRight(name, 25) + " " +
               shared::PadRight(addr, 54) + " " + shared::PadRight(phone, 30) + " " + active +
               "\r\n";
    };
    // Report 111 as last produced, the shared discount report: the corner deli carries 20 % of
    // a shared discount; its milk 1L at 10 % leaves the supplier 5 % over the distributor's 5.
    const std::string hyphens = "# 1" + std::string(170, '-') + "\r\n";
    const std::string total = std::string(37, ' ') + "310" + std::string(49, ' ') + "    -16.50\r\n";
    EXPECT_EQ(after.at("report111SM.fil"),
              " 8104  2 6  925 35 6 4210 5210 6210 73 8 81 8 9010\r\n"
              " Shared Discount Report 02-09-2024 to 13-09-2024.  \r\n"
              "# 1  Distributor Discount     5.00   All Rounds \r\n"
              " Code   Description                  Qty  UnitPrice Ext Val    S. Dis $   Supp %  "
              "Dist %   S Total     \r\n"
              "# 5 0007 CORNER DELI                N1007   \r\n"
              " 0001   FULL CREAM MILK 1L           120       1.45    174.00      0.07     5.00    "
              "5.00       8.70\r\n"
              " 0002   FULL CREAM MILK 2L            90       2.60    234.00     -0.13    -5.00    "
              "5.00     -11.70\r\n"
              " 0013   WHITE SANDWICH LOAF          100       2.70    270.00     -0.14    -5.00    "
              "5.00     -13.50\r\n" +
                  hyphens + total + hyphens + hyphens + total);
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
              " Unspecified Driver               1.20      1.20      0.12\r\n"
              " BOB SMITH                        3.30      3.30      0.33\r\n"
              " Unknown Driver                   0.30      0.30      0.03\r\n"
              "#05  \r\n#05Round  2\r\n"
              " Unspecified Driver              63.84     19.20      2.88\r\n"
              " JANE CITIZEN                   191.52     57.60      8.64\r\n");
    // Report 109 of the preliminary orders: E. EVANS ordered on the two Fridays before, not today.
    EXPECT_NE(after.at("report109SM.fil")
                  .find(" 0003 E. EVANS                       0      2      1      0\r\n"),
              std::string::npos);
    // Report 107: the resolution note left out, the deli's 120 characters on three lines.
    const std::string complaints = after.at("report107SM.fil");
    EXPECT_EQ(complaints.find("DRIVER NOW STARTS"), std::string::npos);
    EXPECT_NE(complaints.find(" 24-08-2024 0004 G. HARRIS                     CREAM SOUR ON OPENING"
                              "  REPLACED NEXT DAY          \r\n"),
              std::string::npos);
    EXPECT_NE(complaints.find("LOADING\r\n" + std::string(48, ' ') + "DOCK AGAIN."),
              std::string::npos);
    // Report 117 of round 2: five customers.
    EXPECT_NE(after.at("report117SM.fil").find("\r\n# 1Number =5\r\n"), std::string::npos);
    // The purge freed the two resolved complaints before 1 September; the note and the open
    // complaints stay.
    std::string codes;
    const std::string& dbf = after.at("complain.dbf");
    const auto u16 = [&dbf](std::size_t at) {
        return static_cast<std::size_t>(static_cast<unsigned char>(dbf[at])) |
               static_cast<std::size_t>(static_cast<unsigned char>(dbf[at + 1])) << 8;
    };
    for (std::size_t at = u16(8); at + u16(10) <= dbf.size(); at += u16(10))
        codes += dbf.substr(at + 1, 4) + " ";
    EXPECT_EQ(codes, "0008 0000 0000 0002 0004 0007 ");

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

    // Printed on the report printer: the e-mail list, the alternate invoices and the statement
    // envelopes, then the pick order report (the firm and the title, then the columns).
    auto& printer = dynamic_cast<print::RecordingPrinter&>(st.Printers.At(0));
    // then the debit list and the National Foods and Parmalat sent reports
    ASSERT_EQ(printer.JobsEnded(), 7);
    EXPECT_NE(printer.PageText(1, 6).find("0011 REGIONAL HOSPITAL"), std::string::npos)
        << printer.PageText(1, 6);
    EXPECT_NE(printer.PageText(1, 1).find("Customer Invoice Email List"), std::string::npos);
    EXPECT_NE(printer.PageText(1, 2).find("Sales Detail for Period from  09-09-2024 to 15-09-2024"),
              std::string::npos);
    EXPECT_NE(printer.PageText(1, 3).find("Statement"), std::string::npos);
    EXPECT_EQ(printer.LineText(1, 1, 4), "  " + shared::PadRight("VIDI DEMO DAIRY", 50));
    EXPECT_EQ(printer.LineText(1, 2, 4), "  " + shared::PadRight("VIDI DEMO DAIRY", 32));
    EXPECT_EQ(printer.LineText(1, 3, 4), "  Pick Order Report .");
    EXPECT_EQ(printer.LineText(1, 4, 4), "PkOr Code Product               ");
    EXPECT_EQ(printer.LineText(1, 5, 4), "0020 0002 FULL CREAM MILK 2L        ");
    EXPECT_EQ(printer.LineText(1, 23, 4), "0215 0001 FULL CREAM MILK 1L        ");
    EXPECT_NE(printer.PageText(1, 5).find("Direct Debit List at 12-09-2024"), std::string::npos);

    // The e-mailed invoices on the PDF printer: one job a document, its mail commands first.
    for (int i = 0; i < st.Printers.Count(); ++i) {
        auto* pdf = dynamic_cast<print::RecordingPrinter*>(&st.Printers.At(i));
        if (!pdf || pdf->DeviceName() != "PDFMACHINE") continue;
        ASSERT_EQ(pdf->JobsEnded(), 8);  // the preliminary sales' confirmation first
        std::vector<std::string> addresses;
        for (const auto& op : pdf->Ops())
            if (op.commands && op.text.rfind("#_ email ", 0) == 0) addresses.push_back(op.text);
        // C. DAVIS, paid by card earlier in the script, has no balance left to invoice; then the
        // fortnightly G. HARRIS, P. MARTIN and the cafe (addresses 2 where they have one), then
        // the monthly contra account and head office.
        EXPECT_EQ(addresses,
                  (std::vector<std::string>{
                      "#_ email evans.family@example.com _#", "#_ email abrown@example.com _#",
                      "#_ email orders@cornerdeli.example.com _#",
                      "#_ email gharris@example.com _#", "#_ email pmartin@example.com _#",
                      "#_ email hilltop.cafe.orders.and.accounts@example.com.au _#",
                      "#_ email contracts@healthdistrict.example.com _#",
                      "#_ email accounts@westvalegroup.example.com _#"}));
        // G. HARRIS's fortnight on the picked days; P. MARTIN's by day of the week; the cafe's
        // in the fixed format, a block a week each with its dates.
        const std::string harris = pdf->PageText(2, 4);
        EXPECT_NE(harris.find("03/09 05/09 07/09 10/09 12/09 14/09 \n"
                              "PRODUCT DESCRIPTION       Price Tue Thu Sat Tue Thu Sat TOTAL"),
                  std::string::npos)
            << harris;
        EXPECT_NE(harris.find("FULL CREAM MILK 2L        3.6600 1 1 1 1 1 5 18.30"),
                  std::string::npos);
        EXPECT_NE(pdf->PageText(2, 5).find("FULL CREAM MILK 3L        5.1900 2 2 1 5 25.95"),
                  std::string::npos)
            << pdf->PageText(2, 5);
        const std::string cafe = pdf->PageText(2, 6);
        EXPECT_NE(cafe.find("02/09 03/09 04/09 05/09 06/09 07/09 08/09"), std::string::npos)
            << cafe;
        EXPECT_NE(cafe.find("09/09 10/09 11/09 12/09 13/09 14/09 15/09"), std::string::npos);
        EXPECT_NE(cafe.find("SUB TOTAL                 383.98"), std::string::npos);
        // The contra account: the hospital's contract deliveries of September charged under the
        // description of "ContrAc.txt".
        const std::string contra = pdf->PageText(2, 7);
        EXPECT_NE(contra.find(" Cartage of contract deliveries\n Period  from 01-09-2024  to  "
                              "13-09-2024:" +
                              std::string(47, ' ') + "17.19*\n"),
                  std::string::npos)
            << contra;
        EXPECT_NE(contra.find("Total Includes G.S.T. of  (*)      $1.53"), std::string::npos);
        // The head office's group is one job: the statement of its two branches, then each
        // branch's invoice on a page of its own.
        ASSERT_EQ(pdf->PagesOfJob(8), 4);
        const std::string statement = pdf->PageText(2, 8);
        EXPECT_NE(statement.find("WESTVALE GROUP ACCOUNTS          ACCOUNT NUMBER (  ) 0015"),
                  std::string::npos)
            << statement;
        EXPECT_NE(statement.find("GREEN ST GENERAL STORE    1723.68 648.00 50.00 2321.68 "
                                 "0009240913 \nNORTH PRIMARY SCHOOL      1935.56 795.94 35.20 "
                                 "2696.30 0010240913 \n"),
                  std::string::npos);
        EXPECT_NE(statement.find("BALANCE OWING     5017.98"), std::string::npos);
        EXPECT_NE(
            pdf->PageText(3, 8).find("GREEN ST GENERAL STORE           ACCOUNT NUMBER ( 2) 0009"),
            std::string::npos);
        EXPECT_NE(
            pdf->PageText(4, 8).find("NORTH PRIMARY SCHOOL             ACCOUNT NUMBER ( 2) 0010"),
            std::string::npos);
    }
    // Report 300 of the monthly run: the contra invoice, then the head office's document with a
    // new page after the statement and after each branch's invoice, ended once.
    const std::string month = after.at("report300SM.fil");
    const auto count = [&month](const std::string& what) {
        int n = 0;
        for (auto at = month.find(what); at != std::string::npos; at = month.find(what, at + 1))
            ++n;
        return n;
    };
    EXPECT_EQ(count("~EndDoc"), 1);
    EXPECT_EQ(count("\r\n~NewPage\r\n"), 3);
    EXPECT_EQ(count("~EndHO"), 1);
    EXPECT_LT(month.find("~EndDoc"), month.find("#_ email accounts@westvalegroup"));
    EXPECT_EQ(month.substr(month.size() - 8), "~EndHO\r\n");
}

}  // namespace

namespace {

// The files a question's Yes would change: every file of the folder but the report files, the
// screen settings forms write on closing (config2.dat), the indexes and the lock and journal.
std::map<std::string, std::string> Stored(const std::filesystem::path& dir) {
    std::map<std::string, std::string> out = Contents(dir);
    for (auto it = out.begin(); it != out.end();) {
        const std::string up = shared::UCase(it->first);
        const bool skip = up.rfind("REPORT", 0) == 0 || up.rfind("UPDATE.", 0) == 0 ||
                          up == "CONFIG2.DAT" ||
                          (up.size() > 4 && up.substr(up.size() - 4) == ".CDX");
        it = skip ? out.erase(it) : std::next(it);
    }
    return out;
}

// Enter at each question whose Yes deletes, zeroes or replaces stored data answers No: the
// clerk's keys up to the question, Enter at it, and the folder is as it was.
TEST(DemoScript, EnterAtAQuestionThatDeletesChangesNothing) {
    os::testing::TempFolder folder{"pellmar-enter"};
    newdata::Settings set;
    set.folder = folder.dir().string();
    set.demo = true;
    set.today = "20240913";
    std::vector<newdata::User> users;
    std::ostringstream err;
    ASSERT_EQ(newdata::makeDataFolder(set, users, err), 0) << err.str();
    os::testing::TempFolder root{"pellmar-enter-root"};
    std::filesystem::create_directories(root.dir() / "vidi32");
    os::testing::EnvVar rootVar("VIDI_ROOT", root.dir().c_str());
    os::testing::EnvVar kvenv("KVENV", (folder.dir().string() + "/").c_str());
    const std::string privateFolder = root.dir().string() + "/private";
    os::testing::EnvVar privateVar("VIDI_PRIVATE_FOLDER", privateFolder.c_str());
    const std::string settingsFile = root.dir().string() + "/settings";
    os::testing::EnvVar settingsVar("VIDI_SETTINGS", settingsFile.c_str());

    struct Case {
        const char* question;           // how the question Enter answers begins
        std::vector<std::string> keys;  // from the menu back to it
    };
    const std::vector<Case> cases = {
        {"Delete Information before ",
         {"click Command11", "form Prelim", "answer Enter", "click Command6", "press Esc"}},
        {"No other user should access Preliminary Sales",
         {"click Command11", "form Prelim", "answer Yes", "answer Enter", "click Command6",
          "press Esc"}},
        {"Get (Save) Standing Orders for ALL customers for Round  1.",
         {"click Command11", "form Prelim", "press Enter", "type Text1(1) \"1\"",
          "check Check2(1) 0", "check Check2(2) 0", "answer Enter", "click Command2", "press Esc"}},
        {"This  will SUSPEND customers",
         {"click Command1(6)", "form AutoSuspend", "type Text1(0) \"13-9-24\"", "answer Enter",
          "click Command9", "click Command3"}},
        {"Delete entries in Auto Suspend file which were suspended before ",
         {"click Command1(6)", "form AutoSuspend", "type Text1(0) \"13-9-24\"", "answer Enter",
          "click Command6", "click Command3"}},
        {"Delete Resolved Complaints earlier than ",
         {"click Command10(3)", "form ComplaintRep", "type Text1(0) \"01092024\"", "press Enter",
          "type Text1(2) \"0\"", "press Enter", "answer Enter", "click Command4",
          "click Command3"}},
        {"About to Delete Customer Credit control information.",
         {"click Command1(0)", "form CCrCont", "type Text1(1) \"C.\"",
          "expect text Text1(0) \"0002\"", "answer Enter", "click Command1(5)",
          "click Command1(6)"}},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.question);
        std::vector<std::string> lines = {"form SuStart", "type Text1 \"manager1\"", "press Enter",
                                          "form SuppMenu"};
        lines.insert(lines.end(), k.keys.begin(), k.keys.end());
        lines.insert(lines.end(), {"form SuppMenu", "click Command2"});
        const auto before = Stored(folder.dir());
        os::Clock clock;
        clock.set(os::DateTime{2024, 9, 13, 8, 0, 0, 0});
        forms::Headless rt;
        forms::Driver d(rt);
        pellmar::State st(clock, rt);
        shared::AddScriptPrinters(st.Printers);
        pellmar::RegisterForms(st);
        forms::Script script(d, lines);
        std::ostringstream out;
        EXPECT_EQ(script.run([&] { pellmar::Main(st); }, out), 0) << out.str();
        int found = 0;
        for (const forms::MessageBox& m : d.messages()) {
            if (m.prompt.rfind(k.question, 0) != 0) continue;
            ++found;
            EXPECT_EQ(m.answer, forms::vbNo) << m.prompt;
        }
        EXPECT_EQ(found, 1);
        const auto after = Stored(folder.dir());
        for (const auto& [name, bytes] : before) {
            auto it = after.find(name);
            EXPECT_TRUE(it != after.end() && it->second == bytes) << name << " changed";
        }
    }
}

}  // namespace
