// A delivery day round the stand-in terminal: the hand-held menu prepares round 1's download
// with its sales from the standing orders, tools/hhdevice loads it, plays the round from the
// order file and sends the sales back, and the menu's import books them as weekly sales lines;
// the same for the comma-separated terminal's files.
#include <gtest/gtest.h>
#include <stdlib.h>

#include "platform/forms/Constants.h"
#include "platform/os/testing/RunProgram.h"
#include "shared/records/FixedFiles.h"
#include "shared/records/HandheldFiles.h"
#include "shared/records/RateFiles.h"
#include "shared/records/RecordFields.h"
#include "shared/schema/Tables.h"
#include "shared/text/TextHelpers.h"
#include "vezo/core/tests/Fixture.h"
#include "vezo/handheld/Download.h"
#include "vezo/handheld/Forms.h"
#include "vezo/handheld/Handheld.h"
#include "vezo/handheld/ImportHH.h"
#include "vezo/handheld/tests/HhImportFixture.h"

namespace {

using fixture::Rec;
using namespace shared;

// Week Friday 6 to Thursday 12 September 2024: Sunday the 8th is day 3.
class DownloadRoundTrip : public hhtest::ImportFolder {
  protected:
    DownloadRoundTrip() : ImportFolder("hhx") {}

    void SetUp() override {
        ImportFolder::SetUp();
        cfg.Config3.SetHhCreditTypes("0");
        StandardFolder();
        core().WeekRec = WeekRecord::FromText("620240906202409121111111");
        core().WEPeriod = core().OpenPeriod = 2024 * 12 + 9;
        const char* days[] = {"",       "Friday",  "Saturday",  "Sunday",
                              "Monday", "Tuesday", "Wednesday", "Thursday"};
        for (int d = 0; d < 8; ++d) s().DayName[static_cast<std::size_t>(d)] = days[d];
        Table("customer", {Customer("0001", " 1"), Customer("0002", " 2")});
        Table("product", {Product("0002"), Product("0003")});
        Table("prdprice", {Price("0002"), Price("0003")});
        // Day 3's standing orders: 0001 on round 1, 0002 on round 2.
        Table("corder", {Rec(72, {{2, "0001"}, {6, "0002"}, {16, "  4"}}),
                         Rec(72, {{2, "0001"}, {6, "0003"}, {16, "  2"}}),
                         Rec(72, {{2, "0002"}, {6, "0002"}, {16, "  9"}})});
        for (const char* t : {"invprod", "credit", "discount", "summary", "creditor", "contract",
                              "stockman", "hhorder", "custdet"})
            Table(t);
        Put("cartgst.dat", "10  20240101        ");
        std::string n = "cartgst.dat";
        OpenFixedFile(core(), n, kCartGstFileNo, 20);
        vezo::RegisterHandheldForms(s());
        WriteConfig();
        s().cfg = cfg;
    }
    static std::string Customer(const std::string& code, const std::string& round) {
        return Rec(schema::customer::kWidth, {{2, code},
                                              {6, "CUSTOMER " + code},
                                              {43, round},
                                              {45, "   1"},
                                              {271, "1"},
                                              {272, "1"},
                                              {274, "1"},
                                              {352, "0"}});
    }
    static std::string Product(const std::string& code) {
        return Rec(schema::product::kWidth, {{2, code}, {10, "PRODUCT " + code}, {37, "1.00"}});
    }
    static std::string Price(const std::string& code) {
        return Rec(98,
                   {{2, code}, {6, "20240101"}, {14, "10.00"}, {19, "  0.5000"}, {27, "  1.0000"}});
    }
    // The download form prepares round 1's Sunday with its sales; make is the terminal kind's
    // button (Command1 the hand-held files, Command3 the comma-separated ones).
    void DownloadRound(forms::CommandButton vezo::Download::*make) {
        d.onModal<vezo::Download>("Download", [&](vezo::Download& w) {
            d.type(w.Text1, "1");
            d.select(w.Combo1, 2);
            d.click(w.Check1[5]);
            d.answer(forms::vbOK, "Operation complete!");
            d.click(w.*make);
            d.click(w.Command2);
        });
    }
    int Device(const std::string& args) {
        std::string out;
        const int rc =
            os::testing::RunProgram(VIDI_BINARY_DIR "/tools/hhdevice/hhdevice", args, out);
        EXPECT_EQ(rc, 0) << args << "\n" << out;
        return rc;
    }
    os::testing::TempFolder device{"hhd"};
};

TEST_F(DownloadRoundTrip, TheDaysOrdersComeBackAsSales) {
    d.onModal<vezo::Handheld>("Handheld", [&](vezo::Handheld& f) {
        DownloadRound(&vezo::Download::Command1);
        d.click(f.Command2);

        // The terminal: the download loaded, the round played from the order file, sent back.
        ASSERT_EQ(Device("load " + device.path()), 0);
        for (const char* name : {"hcust.odb", "hprod.odb", "horder.odb", "hdisc.odb"})
            EXPECT_TRUE(device.exists(name)) << name;
        const auto orders =
            CheckHhBytes(device.get("sA240908.ord"), {{4, 4, 3}, {true, true, true}});
        ASSERT_TRUE(orders.ok) << orders.Describe();
        ASSERT_EQ(orders.records.size(), 2u);
        std::string script = "truck 1\ndate 20240908\ndriver 7\n";
        for (const auto& r : orders.records)
            script += "sale " + std::to_string(ToInt(r[0])) + " " + std::to_string(ToInt(r[1])) +
                      " " + std::to_string(ToInt(r[2])) + "\n";
        device.put("day.txt", script);
        ASSERT_EQ(Device("round " + device.path() + " " + (device / "day.txt")), 0);
        ASSERT_EQ(Device("send " + device.path()), 0);

        d.onModal<vezo::ImportHH>("ImportHH", [&](vezo::ImportHH& c) { d.click(c.Command5); });
        d.answer(forms::vbYes);
        d.click(f.Command1);
        d.click(f.Command6);
    });
    ASSERT_TRUE(s().OpenForm("Handheld"));
    // 0001's two lines of the week with day 3's quantities; round 2's customer has none.
    const auto lines = Records("invprod", "CCODE");
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0].substr(1, 16), "0001202409060002");
    EXPECT_EQ(FieldAt(lines[0], 24, 3), "  4");
    EXPECT_EQ(lines[1].substr(1, 16), "0001202409060003");
    EXPECT_EQ(FieldAt(lines[1], 24, 3), "  2");
    EXPECT_TRUE(xfer.exists("SA240908.old"));
}

// The comma-separated terminal's trip: the round's files, the orders played as its sales file.
TEST_F(DownloadRoundTrip, TheSymbolTerminalsOrdersComeBackAsSales) {
    d.onModal<vezo::Handheld>("Handheld", [&](vezo::Handheld& f) {
        DownloadRound(&vezo::Download::Command3);
        d.click(f.Command2);

        ASSERT_EQ(Device("load " + device.path()), 0);
        EXPECT_TRUE(device.exists("customer.001"));
        const std::string orders = device.get("Orders.001");
        ASSERT_EQ(orders, "nid,code,qty\n1,2,4\n1,3,2\n");
        std::string script = "truck 1\ndate 20240908\n";
        for (std::size_t at = orders.find('\n') + 1; at < orders.size();) {
            const std::size_t end = orders.find('\n', at);
            std::string line = orders.substr(at, end - at);
            at = end + 1;
            for (char& ch : line)
                if (ch == ',') ch = ' ';
            script += "sale " + line + "\n";
        }
        device.put("day.txt", script);
        ASSERT_EQ(Device("round " + device.path() + " " + (device / "day.txt") + " --csv"), 0);
        ASSERT_EQ(Device("send " + device.path()), 0);

        d.answer(forms::vbYes, "Import files from SYMBOL handheld. Proceed?");
        d.answer(forms::vbOK, "No discrepancies. Processed 2 customer-products!");
        d.click(f.Command8);
        d.click(f.Command6);
    });
    ASSERT_TRUE(s().OpenForm("Handheld"));
    const auto lines = Records("invprod", "CCODE");
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(FieldAt(lines[0], 24, 3), "  4");
    EXPECT_EQ(FieldAt(lines[1], 24, 3), "  2");
}

}  // namespace
