// The stand-in terminal: a script's returned files, byte for byte; sending never over a name;
// loading only whole download files.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <sstream>

#include "platform/os/testing/RunProgram.h"
#include "platform/os/testing/TempFolder.h"
#include "shared/records/HandheldFiles.h"
#include "tools/hhdevice/Device.h"

namespace {

using namespace shared;

TEST(HhDevice, AScriptWritesEachKindsFileInBothNameForms) {
    const std::string script =
        "# truck 1's day\n"
        "truck 1\r\n"
        "date 01-07-2015\n"
        "driver 7\n"
        "return 12 5\n"
        "return 34 2\n"
        "load 12 20\n"
        "damaged 12 1\n"
        "purchcredit 34 3\n"
        "count 12 40\n"
        "sale 1 12 4\n"
        "credit 1 12 1 2\n"
        "truck 27\n"
        "return 12 1\n";
    std::vector<hhdevice::RoundFile> files;
    std::string fault;
    ASSERT_TRUE(hhdevice::makeRound(script, false, files, fault)) << fault;
    std::vector<std::string> names;
    for (const auto& f : files) names.push_back(f.name);
    EXPECT_EQ(names, (std::vector<std::string>{"dA150701.odb", "RA150701.odb", "OA150701.odb",
                                               "EA150701.odb", "QA150701.odb", "kA150701.odb",
                                               "SA150701.odb", "CA150701.odb", "R0150701.odb"}));
    EXPECT_EQ(files[0].bytes, HhFileBytes({DriverFields(7)}, 1));
    EXPECT_EQ(files[1].bytes, HhFileBytes({MovementFields(1, 12, 5), MovementFields(1, 34, 2)}, 3));
    EXPECT_EQ(files[7].bytes, HhFileBytes({CreditFields(1, 12, 1, 2)}, 4));
    // Every file passes the office's check of its kind.
    for (const auto& f : files) {
        auto layout = LayoutOfKind(f.name[0], static_cast<unsigned char>(f.bytes[22]));
        ASSERT_TRUE(layout) << f.name;
        EXPECT_TRUE(CheckHhBytes(f.bytes, *layout).ok) << f.name;
    }

    ASSERT_TRUE(hhdevice::makeRound("truck 12\ndate 20150705\nsale 1 2 3\n", true, files, fault));
    EXPECT_EQ(files[0].name, "S1215G05.odb");

    for (const char* bad : {"return 1 2\n", "truck 37\n", "truck 1\ndate 31-02-2015\n",
                            "truck 1\ndate 20150701\nreturn 1 x\n", "fly 1\n",
                            "truck 1\ndate 20150701\ncredit 1 2 3\ncredit 1 2 3 4\n"})
        EXPECT_FALSE(hhdevice::makeRound(bad, false, files, fault)) << bad;
}

// With --csv the sales go into the comma-separated terminal's file of the truck; order numbers
// make a Z text file after its line of zeros.
TEST(HhDevice, CommaSeparatedSalesAndOrderNumbers) {
    std::vector<hhdevice::RoundFile> files;
    std::string fault;
    ASSERT_TRUE(hhdevice::makeRound(
        "truck 2\ndate 20150701\nsale 1 12 4\nsale 3 34 1\norder 1 PO-77\nreturn 12 1\n", false,
        files, fault, true))
        << fault;
    ASSERT_EQ(files.size(), 3u);
    EXPECT_EQ(files[0].name, "20150701HHSALES.002");
    EXPECT_EQ(files[0].bytes, "1,12,4,0800\n3,34,1,0800\n");
    EXPECT_EQ(files[1].name, "ZB150701.odb");
    EXPECT_EQ(files[1].bytes, " " + std::string(22, '0') + "\r\n" + "    1 2PO-77\r\n");
    EXPECT_EQ(files[2].name, "RB150701.odb");
    EXPECT_FALSE(hhdevice::makeRound("truck 2\ndate 20150701\norder 1 12345678901234567\n", false,
                                     files, fault, true));
}

TEST(HhDevice, LoadRoundAndSendThroughTheExchangeFolder) {
    os::testing::TempFolder xfer{"hhx"}, device{"hhd"};
    ::setenv("HH", xfer.path().c_str(), 1);
    xfer.put("hcust.odb", HhFileBytes({{"   1", "   1", "A", "  1", "x"}}, 5));
    xfer.put("hprod.odb", HhFileBytes({{"   1", "   1"}}, 5));  // fields and header disagree
    xfer.put("RA150701.odb", "already waiting");
    device.put("day.txt", "truck 1\ndate 20150701\nreturn 12 5\nload 12 20\n");
    std::ostringstream out, err;
    EXPECT_EQ(hhdevice::run({"load", device.path()}, out, err), 1);
    EXPECT_TRUE(device.exists("hcust.odb"));
    EXPECT_FALSE(xfer.exists("hcust.odb"));
    EXPECT_TRUE(xfer.exists("hprod.odb"));
    EXPECT_FALSE(device.exists("hprod.odb"));

    EXPECT_EQ(hhdevice::run({"round", device.path(), device / "day.txt"}, out, err), 0);
    EXPECT_EQ(hhdevice::run({"send", device.path()}, out, err), 1);
    EXPECT_EQ(xfer.get("RA150701.odb"), "already waiting");
    EXPECT_EQ(xfer.get("OA150701.odb"), device.get("OA150701.odb"));
    EXPECT_NE(err.str().find("RA150701.odb: a file of that name is in the exchange folder"),
              std::string::npos);

    // The program itself, with its usage.
    std::string text;
    EXPECT_EQ(os::testing::RunProgram(VIDI_BINARY_DIR "/tools/hhdevice/hhdevice", "", text), 64);
    EXPECT_NE(text.find("usage: hhdevice"), std::string::npos);
    ::unsetenv("HH");
}

// The comma-separated terminal's download files are loaded when whole: their heading, one line
// end throughout and the heading's number of values on each line.
TEST(HhDevice, LoadsTheCommaSeparatedDownloadFiles) {
    os::testing::TempFolder xfer{"hhx"}, device{"hhd"};
    ::setenv("HH", xfer.path().c_str(), 1);
    const std::string customers = "NID,name,Addr1,Addr2,Suburb,Schedule\n12,A B,1 ST,,,2\n";
    struct Case {
        const char* name;
        std::string bytes;
        bool loaded;
    } cases[] = {
        {"customer.012", customers, true},
        {"product.012", "", true},
        {"Orders.012", "nid,code,qty\r\n12,3,4\r\n", true},
        {"orders.013", "nid,code,qty\r\n12,3,4\n", false},
        {"customer.013", "NID,name,Addr1,Addr2,Suburb,Schedule\n12,A, B,1 ST,,,2\n", false},
        {"customer.014", "", false},
        {"product.014", "code,desc\n", false},
        {"orders.015", "nid,code,qty\n12,3,4", false},
    };
    for (const Case& k : cases) xfer.put(k.name, k.bytes);
    std::ostringstream out, err;
    EXPECT_EQ(hhdevice::run({"load", device.path()}, out, err), 1);
    for (const Case& k : cases) {
        EXPECT_EQ(device.exists(k.name), k.loaded) << k.name << "\n" << err.str();
        EXPECT_EQ(xfer.exists(k.name), !k.loaded) << k.name;
    }
    EXPECT_EQ(device.get("customer.012"), customers);

    // The order-number file of a download is text, also under ".ord".
    os::testing::TempFolder device2{"hhd"};
    const std::string z = "\x16" + std::string(22, '0') + std::string(1, '\0') + "\r\n";
    xfer.put("ZA150701.ord", z);
    EXPECT_EQ(hhdevice::run({"load", device2.path()}, out, err), 1);  // the faulty ones wait
    EXPECT_EQ(device2.get("ZA150701.ord"), z);
    for (const Case& k : cases)
        if (!k.loaded) std::filesystem::remove(xfer.dir() / k.name);
    xfer.put("ZA150702.ord", z);
    EXPECT_EQ(hhdevice::run({"load", device2.path()}, out, err), 0) << err.str();
    ::unsetenv("HH");
}

}  // namespace
