// The hand-held container's bytes, the checking reader, the names of returned files and the
// exchange folder.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <string>
#include <vector>

#include "platform/os/testing/TempFolder.h"
#include "shared/records/HandheldFiles.h"

using namespace shared;

namespace {

std::string hex(const std::string& s) {
    static const char* d = "0123456789ABCDEF";
    std::string h;
    // The loop variable is unsigned so that a byte of 0x80 or more gives an index from 8 to 15
    // into the digits; as a negative char, E5 would index before the start of the table.
    for (unsigned char c : s) {
        if (!h.empty()) h += ' ';
        h += d[c >> 4];
        h += d[c & 15];
    }
    return h;
}

TEST(OdbFile, EmptyFileAndRecordBytes) {
    os::testing::TempFolder t{"hh"};
    OdbFile f;
    f.Create(t / "sC990715.odb", 3);
    f.Close();
    std::string b = t.get("sC990715.odb");
    ASSERT_EQ(b.size(), 27u);
    EXPECT_EQ(b.substr(0, 16), std::string("OPLDatabaseFile") + '\0');
    // After the 16 signature bytes, the header ends in a field information record: 03 20 carries
    // its length of 3, then one type byte 03 stands for each text field. An empty file is
    // therefore 24 bytes plus one for each field.
    EXPECT_EQ(hex(b.substr(16)), "1F 11 16 00 0F 11 03 20 03 03 03");

    // A product record: 4, 25, 11, 178 and 6 characters make 231 bytes.
    std::string prod = OdbRecord({std::string(4, 'a'), std::string(25, 'b'), std::string(11, 'c'),
                                  std::string(178, 'd'), std::string(6, 'e')});
    // The characters add up to 224; one length byte before each of the five fields and a two-byte
    // record header make 231. The header counts only what follows it, 229 or E5, with 10 in its
    // second byte.
    ASSERT_EQ(prod.size(), 231u);
    EXPECT_EQ(hex(prod.substr(0, 3)), "E5 10 04");
    // These are the length bytes of fields 2 to 5, each found one past the end of the field
    // before: 2 + 1 + 4 = 7, then 7 + 1 + 25 = 33, 33 + 1 + 11 = 45 and 45 + 1 + 178 = 224.
    EXPECT_EQ(hex(std::string{prod[7], prod[33], prod[45], prod[224]}), "19 0B B2 06");
    // A customer-product record for customer 12 and product 34.
    EXPECT_EQ(hex(OdbRecord({"  12", "  34"})), "0A 10 04 20 20 31 32 04 20 20 33 34");

    // A second run over the file leaves nothing of the first behind.
    f.Create(t / "sC990715.odb", 3);
    f.WriteRecord(SalesFields(1, 2, 3));
    f.Close();
    // Creating with two fields over a file that holds a record must also cut it: 24 + 2 = 26 bytes
    // remain, with no record left behind the shorter header.
    f.Create(t / "sC990715.odb", 2);
    f.Close();
    EXPECT_EQ(t.get("sC990715.odb").size(), 26u);
}

TEST(OdbFile, RecordsStartAtTheirFixedBytes) {
    std::string b = HhFileBytes({SalesFields(1, 2, 3), SalesFields(12, 345, 67)}, 3);
    // Byte 28 (from 1) starts the first 16-byte record, byte 44 the second.
    EXPECT_EQ(b.substr(27, 16), OdbRecord({"   1", "   2", "  3"}));
    // Numbers are filled with blanks on the left to widths 4, 4 and 3, so the record length
    // doesn't depend on the values: 2 + (1 + 4) + (1 + 4) + (1 + 3) = 16, and 27 + 16 = 43.
    EXPECT_EQ(b.substr(43, 16), OdbRecord({"  12", " 345", " 67"}));
    // The d file's driver sits at bytes 29-30.
    EXPECT_EQ(HhFileBytes({DriverFields(7)}, 1).substr(28, 2), "07");
    // A movement record is 15 bytes, a stock count 16, a credit with a type 18.
    EXPECT_EQ(OdbRecord(MovementFields(5, 12, 5)).size(), 15u);
    EXPECT_EQ(OdbRecord(StockCountFields(5, 12, 5)).size(), 16u);
    EXPECT_EQ(OdbRecord(CreditFields(5, 12, 5, 2)).size(), 18u);
}

TEST(HhReader, GoodFilesGiveTheirRecords) {
    std::string b = HhFileBytes({MovementFields(1, 12, 5)}, 3);
    // The reader steps over this block and gives it no entry, so the movement after it becomes
    // records[1]. Fields come back with their leading blanks.
    b += std::string(15, '\0');  // a block without data
    b += OdbRecord(MovementFields(1, 34, 12));
    auto r = CheckHhBytes(b, *LayoutOfKind('R'));
    ASSERT_TRUE(r.ok) << r.Describe();
    ASSERT_EQ(r.records.size(), 2u);
    EXPECT_EQ(r.records[1][1], "  34");
    EXPECT_EQ(r.records[1][2], "  12");
    // A file never filled holds no records.
    auto e = CheckHhBytes("", *LayoutOfKind('k'));
    // Zero bytes pass as an empty file, whereas a header that is started but incomplete is a
    // fault, as the ten-byte case in the next test shows.
    EXPECT_TRUE(e.ok);
    EXPECT_TRUE(e.records.empty());
    // A credit file with types is taken by its field count.
    os::testing::TempFolder t{"hh"};
    t.put("CA150701.odb", HhFileBytes({CreditFields(1, 2, 3, 4)}, 4));
    auto c = ReadHhFile(t / "CA150701.odb", 'C');
    ASSERT_TRUE(c.ok) << c.Describe();
    EXPECT_EQ(c.records[0][3], "4");
}

TEST(HhReader, FaultsNameTheRecordAndWhat) {
    // Movement records are 15 bytes and start at 27 and 42. Within one, bytes 0-1 are the header,
    // 2, 5 and 10 are length bytes, and the fields lie at 3-4, 6-9 and 11-14. The offsets below
    // build on this.
    const std::string good = HhFileBytes({MovementFields(1, 12, 5), MovementFields(1, 13, 6)}, 3);
    // Each call changes one byte in a fresh copy, so a case can't inherit damage from another and
    // its fault has a single cause.
    auto with = [&](std::size_t at, char c) {
        std::string b = good;
        b[at] = c;
        return b;
    };
    // Faults count records from 1. Offset 27 + 15 is the low byte of the second record's header,
    // where 0D (13 bytes follow) becomes 0E; 27 + 15 + 12 lies inside its quantity, so a minus
    // sign is refused there. A single stray byte at the end counts as the start of a third record.
    struct Case {
        const char* what;
        std::string bytes;
        std::string fault;
    } cases[] = {
        {"signature", with(0, 'X'), "the header: not a hand-held database file"},
        {"field count", HhFileBytes({StockCountFields(1, 12, 5)}, 4).substr(0, 28),
         "the header: not 3 fields"},
        {"field type", with(24, '\x01'), "the header: the field information is not 3 text fields"},
        {"cut short", good.substr(0, good.size() - 1), "record 2: cut short"},
        {"trailing bytes", good + "x", "record 3: cut short"},
        {"record header", with(27 + 15, 0x0E),
         "record 2: the record header is not that of a "
         "13-byte record"},
        {"width", with(27 + 5, 5), "record 1: field 2 is not 4 characters"},
        {"digits", with(27 + 6, 'x'), "record 1: field 2 is not a number"},
        {"quantity", with(27 + 15 + 12, '-'), "record 2: field 3 is not a number"},
        {"short header", good.substr(0, 10), "the header: not a hand-held database file"},
    };
    for (const auto& c : cases) {
        auto r = CheckHhBytes(c.bytes, *LayoutOfKind('O'));
        EXPECT_FALSE(r.ok) << c.what;
        EXPECT_EQ(r.Describe(), c.fault) << c.what;
        // A fault in record 2 also withholds the good record 1: a caller gets the whole file's
        // records or none.
        EXPECT_TRUE(r.records.empty()) << c.what;
    }
    // The truck field of a movement is not read, so it is not checked as a number.
    EXPECT_TRUE(CheckHhBytes(with(27 + 3, 'x'), *LayoutOfKind('E')).ok);
    // A d file's driver must be digits.
    std::string d = HhFileBytes({{"0x"}}, 1);
    // The text "0x" has the right width of two, so the digit check alone refuses it.
    EXPECT_EQ(CheckHhBytes(d, *LayoutOfKind('d')).Describe(), "record 1: field 1 is not a number");
    EXPECT_FALSE(LayoutOfKind('W'));
}

TEST(HhNames, DecodeBothFormsAndThePivots) {
    // In the letter form one character gives the truck and six digits the date. In the other, two
    // digits give the truck, then come two for the year, a month letter (G is July) and two for
    // the day: 1215G05 is truck 12 on 5 July 2015. The last year taken as 20xx is 80 for Run, 90
    // for Delete and CheckList and 94 for Confirm.
    struct Case {
        const char* name;
        YearPivot pivot;
        int truck;
        const char* date;
        bool letter;
    } cases[] = {
        {"sC990715.odb", YearPivot::Run, 3, "19990715", true},
        {"sC150715.odb", YearPivot::Run, 3, "20150715", true},
        {"s1215G05.odb", YearPivot::Run, 12, "20150705", false},
        {"s1a15g05.odb", YearPivot::Run, 10, "20150705", false},  // a non-digit counts 0
        {"s0015g05.odb", YearPivot::Run, 0, "20150705", false},
        {"s0150715.odb", YearPivot::Run, 27, "20150715", true},
        {"s9150715.odb", YearPivot::Run, 36, "20150715", true},
        {"sZ150715.odb", YearPivot::Run, 26, "20150715", true},
        {"sA800101.odb", YearPivot::Run, 1, "20800101", true},
        {"sA810101.odb", YearPivot::Run, 1, "19810101", true},
        {"sA900101.old", YearPivot::Delete, 1, "20900101", true},
        {"sA910101.old", YearPivot::Delete, 1, "19910101", true},
        {"sA900101.odb", YearPivot::CheckList, 1, "20900101", true},
        {"sA910101.odb", YearPivot::CheckList, 1, "19910101", true},
        {"sA940101.odb", YearPivot::Confirm, 1, "20940101", true},
        {"sA950101.odb", YearPivot::Confirm, 1, "19950101", true},
    };
    for (const auto& c : cases) {
        auto h = DecodeHhName(c.name, c.pivot);
        ASSERT_TRUE(h) << c.name;
        // The kind comes back in upper case though the names start with a small s.
        EXPECT_EQ(h->kind, 'S') << c.name;
        EXPECT_EQ(h->date, c.date) << c.name;
        // The flag tells the date form, not whether the truck character is a letter: s0150715 sets
        // it with truck character 0, which is truck 27.
        EXPECT_EQ(h->letterForm, c.letter) << c.name;
        EXPECT_EQ(h->truck, c.truck) << c.name;
    }
    // Names that are no returned file's.
    for (const char* bad : {"s1215M05.odb", "sC99071.odb", "sC99-715.odb", "../C990715.odb",
                            "sC99O715.odb", "hcust.odb"})
        EXPECT_FALSE(DecodeHhName(bad, YearPivot::Run)) << bad;

    EXPECT_EQ(TruckChar(1), 'A');
    EXPECT_EQ(TruckChar(26), 'Z');
    EXPECT_EQ(TruckChar(27), '0');
    EXPECT_EQ(TruckChar(36), '9');
    // One character covers trucks 1 to 36 only; beyond that the result is the zero character, not
    // a digit.
    EXPECT_EQ(TruckChar(37), 0);
    // Passing true here asks for the form with a two-digit truck and a month letter, the opposite
    // sense of letterForm in a decoded name.
    EXPECT_EQ(HhFileName('S', 12, "20150705", true), "S1215G05.odb");
    EXPECT_EQ(HhFileName('R', 1, "20150705", false), "RA150705.odb");
    EXPECT_EQ(HhFileName('R', 27, "20150705", false, ".sus"), "R0150705.sus");
    // The extension matches in either case, but it must end the name, and a slash can't stand in
    // for a digit of the date.
    EXPECT_TRUE(IsHhName("RA150705.ODB", ".odb"));
    EXPECT_FALSE(IsHhName("RA15070/.odb", ".odb"));
    EXPECT_FALSE(IsHhName("RA150705.odbx", ".odb"));
}

TEST(XferDir, FromHhThenThePointerFileThenTheDefault) {
    os::testing::TempFolder root{"hhroot"};
    ::setenv("VIDI_ROOT", root.dir().c_str(), 1);
    ::unsetenv("HH");
    // With HH unset and no pointer file under the root, the built-in folder is returned.
    EXPECT_EQ(XferDir(), "c:\\vidi32\\xfer\\");
    root.put("vidi32/hhenv.dat", "  /tmp/handheld/ \r\nsecond\r\n");
    // Only the first line counts, with its blanks and carriage return trimmed; a closing slash
    // already there isn't doubled.
    EXPECT_EQ(XferDir(), "/tmp/handheld/");
    ::setenv("HH", "  /srv/hh ", 1);
    // The pointer file is still in place, so this also shows that HH goes before it. Its blanks
    // are trimmed and the missing closing slash is added.
    EXPECT_EQ(XferDir(), "/srv/hh/");
    ::unsetenv("HH");
    ::unsetenv("VIDI_ROOT");
}

}  // namespace
