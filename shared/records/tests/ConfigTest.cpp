// The configuration records: field layout, byte-exact reads and writes, and "printer.cfg".
#include "shared/records/Config.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "platform/os/testing/TempFolder.h"
#include "shared/records/FixedFiles.h"
#include "shared/text/TextHelpers.h"

namespace fs = std::filesystem;

namespace {

// Exercises the configuration records against real files in a temporary folder that each test gets
// for itself. Put plants a file's exact bytes and Slurp returns them, both in binary mode, so that
// line ends and odd bytes compare exactly. The record tests set fields and look at their place in
// Text(), then go through ReadConfig and ConfigFile to "Config1.dat", where three records of 256,
// 256 and 255 bytes lie one after another. The printer tests do the same with the two lines of
// "printer.cfg" and the settings they replace.
class ConfigTest : public ::testing::Test {
protected:
    std::string DataDir() const { return dir_.string() + "/"; }
    void Put(const std::string& name, const std::string& bytes) {
        std::ofstream(dir_ / name, std::ios::binary) << bytes;
    }
    std::string Slurp(const std::string& name) const {
        std::ifstream in(dir_ / name, std::ios::binary);
        std::stringstream ss;
        ss << in.rdbuf();
        return ss.str();
    }

    // Must stay declared before dir_, which is initialised from it.
    os::testing::TempFolder folder_{"shared"};
    fs::path dir_ = folder_.dir();
};

// Every record's fields follow one another without gap or overlap and fill it exactly.
template <typename Rec>
void ExpectTiles(std::size_t size) {
    // Columns count from 1. A field at column 1 with width 8 makes the next one due at column 9,
    // so a gap or an overlap shows at the first field that is out of place.
    int next = 1;
    for (const auto& f : Rec::kFields) {
        EXPECT_EQ(f.col, next) << f.name;
        EXPECT_GT(f.width, 0) << f.name;
        next = f.col + f.width;
    }
    // After the last field next is one past the end, hence the minus one: 257 for a record of 256.
    EXPECT_EQ(static_cast<std::size_t>(next - 1), size);
    EXPECT_EQ(Rec::kSize, size);
}

TEST_F(ConfigTest, FieldsFillEachRecordExactly) {
    ExpectTiles<shared::Config1Rec>(256);
    ExpectTiles<shared::Config2Rec>(256);
    ExpectTiles<shared::Config3Rec>(255);
}

TEST_F(ConfigTest, AccessorsSitAtTheirColumns) {
    shared::Config1Rec r1;
    r1.SetPrintNoBalance("1");
    r1.SetProductsPerPage("12");
    r1.SetContraAcct1("0042");
    r1.SetContraAcct2("0007");
    r1.SetLedgerOn("1");
    std::string t = r1.Text();
    // substr counts from 0, so a field's offset is its column less one: offset 186 is column 187.
    EXPECT_EQ(t.substr(186, 1), "1");
    EXPECT_EQ(t.substr(187, 2), "12");
    // The first contra account lies behind the second (offsets 221 and 198), so a column cannot be
    // worked out from the account's number; ContraAcct has to pick the field.
    EXPECT_EQ(t.substr(221, 4), "0042");
    EXPECT_EQ(t.substr(198, 4), "0007");
    EXPECT_EQ(t.substr(243, 1), "1");
    EXPECT_EQ(r1.ContraAcct(1), "0042");
    EXPECT_EQ(r1.ContraAcct(2), "0007");
    // A number that has no account gives an empty string, not blanks.
    EXPECT_EQ(r1.ContraAcct(6), "");

    shared::Config3Rec r3;
    r3.SetWebOrders("1");
    r3.SetStopOverLimit("1");
    EXPECT_EQ(r3.Text().substr(113, 1), "1");
    EXPECT_EQ(r3.Text().substr(35, 1), "1");
    EXPECT_EQ(r3.Spare122(), std::string(134, ' '));
}

TEST_F(ConfigTest, SetPadsWithBlanksAndCutsToWidth) {
    shared::Config1Rec r;
    r.SetFirmName("DAIRY CO");
    EXPECT_EQ(r.FirmName(), "DAIRY CO" + std::string(24, ' '));
    // Ten characters into a field of eight: the "90" is cut off and must not run into offset 174.
    r.SetSalesTaxNo("1234567890");
    EXPECT_EQ(r.SalesTaxNo(), "12345678");
    EXPECT_EQ(r.Text().substr(174, 1), " ");  // the next field is untouched
}

TEST_F(ConfigTest, ReservedBytesAreALittleEndianInteger) {
    shared::Config1Rec r;
    r.SetReserved(0x01020304);
    // The lowest byte comes first in the record, whatever the byte order of the machine.
    EXPECT_EQ(r.Text().substr(182, 4), std::string("\x04\x03\x02\x01", 4));
    EXPECT_EQ(r.Reserved(), 0x01020304);
    // A negative number fills the bytes with high values (FE FF FF FF), which would come back
    // wrong if the bytes were joined with their signs extended.
    r.SetReserved(-2);
    EXPECT_EQ(r.Reserved(), -2);
}

// A file of every byte value reads and writes back unchanged; byte 768 is never written.
TEST_F(ConfigTest, ReadThenWriteGivesTheFileBackByteForByte) {
    std::string bytes(767, ' ');
    // 7 and 256 share no factor, so each run of 256 bytes holds every value once, among them NUL,
    // CR and LF, which a text-mode read or write could alter.
    for (std::size_t i = 0; i < bytes.size(); ++i) bytes[i] = static_cast<char>(i * 7 % 256);
    Put("Config1.dat", bytes);

    shared::Config1Rec r1;
    shared::Config2Rec r2;
    shared::Config3Rec r3;
    shared::ReadConfig(DataDir(), r1, r2, r3);
    EXPECT_EQ(r1.Text(), bytes.substr(0, 256));
    EXPECT_EQ(r2.Text(), bytes.substr(256, 256));
    EXPECT_EQ(r3.Text(), bytes.substr(512, 255));

    fs::remove(dir_ / "Config1.dat");
    // Starts from an empty file, so that what is compared below can come only from the three
    // writes.
    Put("Config1.dat", "");
    {
        // The inner block ends f before the file is read back.
        shared::ConfigFile f(DataDir());
        f.Write(r1);
        f.Write(r2);
        f.Write(r3);
        EXPECT_EQ(f.RecordCount(), 3);
    }
    EXPECT_EQ(Slurp("Config1.dat"), bytes);
}

TEST_F(ConfigTest, WritingOneRecordLeavesTheOthersAsTheyWere) {
    std::string bytes(767, 'x');
    Put("Config1.dat", bytes);
    shared::ConfigFile f(DataDir());
    shared::Config3Rec r3;
    f.Read(r3);
    r3.SetWebOrders("1");
    f.Write(r3);
    // f is still alive here, so the write has to reach the file without waiting for its end.
    std::string after = Slurp("Config1.dat");
    ASSERT_EQ(after.size(), 767u);
    EXPECT_EQ(after.substr(0, 512), bytes.substr(0, 512));
    // Record 3 begins after 512 bytes and its web order flag is at offset 113 within it. Putting
    // the "x" back and comparing the whole file shows that no other byte changed.
    EXPECT_EQ(after[512 + 113], '1');
    after[512 + 113] = 'x';
    EXPECT_EQ(after, bytes);
}

// A file that is not exactly its three records is never read: not as blanks where it ends (a
// missing file made empty by its open, one byte, cut inside record 3), nor shifted (a byte put
// in). The records in memory stay as they were, the words name the file and why, and the
// start-up check gives the same words.
TEST_F(ConfigTest, AFileNotExactlyItsThreeRecordsIsRefusedNeverReadAsBlanksOrShifted) {
    struct Case {
        const char* what;
        long size;  // -1: no file
        const char* why;
    };
    const Case cases[] = {
        {"missing", -1, "it ends before the record read from it"},
        {"empty", 0, "it ends before the record read from it"},
        {"one byte", 1, "it ends inside a record, cut off there"},
        {"a byte short", 766, "it ends inside a record, cut off there"},
        {"a byte put in", 768, "larger than such a file can be, which is not read"},
    };
    for (const Case& c : cases) {
        fs::remove(dir_ / "Config1.dat");
        if (c.size >= 0) Put("Config1.dat", std::string(static_cast<std::size_t>(c.size), 'x'));
        shared::Config1Rec r1;
        // A mark to recognise record 1 by: it must survive the refused read.
        r1.SetFirmName("OLD");
        shared::Config2Rec r2;
        shared::Config3Rec r3;
        const std::string text = "The file " + DataDir() + "Config1.dat cannot be read (" + c.why + ").";
        // The start-up check is not asked about the missing file, only about the sizes that were
        // planted.
        if (c.size >= 0) {
            EXPECT_EQ(shared::CheckConfigFile(DataDir()).refused, text) << c.what;
        }
        try {
            shared::ReadConfig(DataDir(), r1, r2, r3);
            ADD_FAILURE() << "read: " << c.what;
        } catch (const os::Error& e) {
            EXPECT_EQ(shared::FileUnreadText(e), text) << c.what;
        }
        EXPECT_EQ(shared::RTrim(r1.FirmName()), "OLD") << c.what;
        // For the missing file max(-1, 0) expects 0: the refused open leaves an empty file behind.
        // The other sizes must be unchanged.
        EXPECT_EQ(fs::file_size(dir_ / "Config1.dat"), static_cast<std::uintmax_t>(std::max(c.size, 0L)))
            << c.what;
    }
}

TEST_F(ConfigTest, FileIsFoundInAnyLetterCase) {
    std::string bytes(767, ' ');
    bytes.replace(0, 5, "ACME ");
    Put("config1.dat", bytes);
    EXPECT_TRUE(shared::ConfigFileExists(DataDir()));
    shared::Config1Rec r1;
    shared::ConfigFile(DataDir()).Read(r1);
    EXPECT_EQ(r1.FirmName().substr(0, 4), "ACME");
    // No second file may appear under the usual spelling. This can hold only where the file system
    // tells upper from lower case.
    EXPECT_FALSE(fs::exists(dir_ / "Config1.dat"));
}

TEST_F(ConfigTest, PrinterCfgGivesTheFirstCharacterOfEachTrimmedLineAndKeepsMissingLines) {
    struct Case {
        const char* text;
        const char* invoice;
        const char* report;
        int invoicePos, reportPos;  // the whole positions (99: none, the character is used)
    } cases[] = {
        {"3\r\n5\r\n", "3", "5", 3, 5},
        {"12\r\n-1\r\n", "1", "-", 12, -1},  // the record keeps one character, the position all
        {"  2  \r\n\r\n", "2", " ", 2, 99},  // an empty line leaves a blank
        {"6\n7\n", "6", "7", 6, 7},
        // Fewer than two lines: a setting whose line is missing is kept.
        {"4\r\n", "4", "9", 4, 9},
        {"4", "4", "9", 4, 9},
        {"\r\n", " ", "9", 99, 9},
        {"", "9", "9", 9, 9},
    };
    for (const auto& c : cases) {
        Put("printer.cfg", c.text);
        shared::ConfigRecords cfg;
        // No case has a 9 in its text, so a 9 found afterwards is a setting that was kept. "4\r\n"
        // sets the invoice printer to 4 and leaves the report printer at 9.
        cfg.Config1.SetInvoicePrinter("9");
        cfg.Config1.SetReportPrinter("9");
        cfg.InvoicePrinterPos = 9;
        cfg.ReportPrinterPos = 9;
        EXPECT_TRUE(shared::ReadPrinterCfg(cfg, (dir_ / "printer.cfg").string())) << c.text;
        EXPECT_EQ(cfg.Config1.InvoicePrinter(), c.invoice) << c.text;
        EXPECT_EQ(cfg.Config1.ReportPrinter(), c.report) << c.text;
        // 99 stands for a position without a value, as a blank line leaves it; "12" gives the
        // position 12 while the record's one character is "1".
        EXPECT_EQ(cfg.InvoicePrinterPos.value_or(99), c.invoicePos) << c.text;
        EXPECT_EQ(cfg.ReportPrinterPos.value_or(99), c.reportPos) << c.text;
        EXPECT_EQ(Slurp("printer.cfg"), c.text);
    }
    // Without a whole position the record's character is read as a number.
    shared::ConfigRecords cfg;
    cfg.Config1.SetReportPrinter("7");
    EXPECT_EQ(cfg.ReportPrinterPosition(), 7);
    // The whole position goes before the character: 11 is returned although the record still says
    // "7".
    cfg.ReportPrinterPos = 11;
    EXPECT_EQ(cfg.ReportPrinterPosition(), 11);
}

TEST_F(ConfigTest, PrinterCfgAbsentIsNeitherReadNorCreated) {
    std::string path = (dir_ / "printer.cfg").string();
    shared::ConfigRecords cfg;
    cfg.Config1.SetInvoicePrinter("2");
    cfg.Config1.SetReportPrinter("3");
    // Without the file the settings stay as they were and the result is false, which callers can
    // tell from a file that was read.
    EXPECT_FALSE(shared::ReadPrinterCfg(cfg, path));
    EXPECT_FALSE(shared::ReadPrinterPositions(path));
    EXPECT_EQ(cfg.Config1.InvoicePrinter(), "2");
    EXPECT_EQ(cfg.Config1.ReportPrinter(), "3");
    EXPECT_EQ(cfg.ReportPrinterPosition(), 3);
    // Writing does not create the file either; it replaces one that is there.
    EXPECT_FALSE(shared::WritePrinterCfg(0, 1, path));
    EXPECT_FALSE(fs::exists(path));
}

TEST_F(ConfigTest, PrinterCfgIsRewrittenWhenItExists) {
    Put("printer.cfg", "7\r\n8\r\nold third line\r\n");
    // The file is written anew, not patched: the old third line is gone, and -1 is stored in full
    // although the record has room for one character.
    EXPECT_TRUE(shared::WritePrinterCfg(0, -1, (dir_ / "printer.cfg").string()));
    EXPECT_EQ(Slurp("printer.cfg"), "0\r\n-1\r\n");
}

}  // namespace
