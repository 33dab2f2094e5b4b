/*
 * Exercises os::FileTable, which reaches open files by numbers the caller picks, as records of
 * fixed length, as lines of text or as bytes by position. A typical test opens a number on a file
 * in a TempFolder, works through that number, and compares the results or the raw bytes on disk. A
 * number must be free before it is opened and open before it is read or written, and the mode it
 * was opened in limits the calls it accepts. Records and byte positions count from 1. Files are
 * also held to a size bound, chosen by what they hold.
 */
#include <gtest/gtest.h>

#include <unistd.h>

#include <cerrno>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "platform/os/testing/TempFolder.h"
#include "platform/os/FileNumbers.h"

namespace {

using os::FileTable;
using os::OpenFor;

// The expected counts follow (bytes + 1) / len, rounded down: 767 bytes at 256 give 768 / 256 = 3,
// while 766 give 2. With a length of 1 this counts one record more than there are bytes, and a
// length of 0 gives 0 rather than a division by zero.
TEST(FileNumbers, RecordCountAllowsALastRecordOneByteShort) {
    struct Case {
        std::uint64_t bytes;
        int len;
        std::int64_t records;
    } cases[] = {
        {0, 256, 0},   {255, 256, 1}, {256, 256, 1}, {511, 256, 2}, {767, 256, 3}, {768, 256, 3},
        {766, 256, 2}, {7, 8, 1},     {8, 8, 1},     {15, 8, 2},    {40, 20, 2},   {39, 20, 2},
        {38, 20, 1},   {3, 4, 1},     {2, 4, 0},     {0, 4, 0},     {10, 1, 11},   {10, 0, 0},
    };
    for (const auto& c : cases)
        EXPECT_EQ(os::recordCount(c.bytes, c.len), c.records) << c.bytes << " at " << c.len;
}

TEST(FileNumbers, MissingRandomFileIsCreatedEmptyAndCountsNoRecords) {
    os::testing::TempFolder t{"os"};
    FileTable ft;
    ft.open(1, t / "Config1.dat", OpenFor::Random, 256);
    EXPECT_EQ(ft.records(1), 0);
    EXPECT_EQ(ft.lof(1), 0u);
    EXPECT_TRUE(std::filesystem::exists(t / "Config1.dat"));
    t.put("config3.dat", std::string(767, 'x'));
    ft.open(2, t / "CONFIG3.DAT", OpenFor::Random, 256);
    EXPECT_EQ(ft.records(2), 3);
    // The path is the name found on disk, not the spelling asked for.
    EXPECT_EQ(ft.path(2), t / "config3.dat");
}

TEST(FileNumbers, ReadingPastTheEndGivesBlanksAndZero) {
    os::testing::TempFolder t{"os"};
    // Two records of 8 and a third one byte short.
    t.put("rates.dat", "20240101AAAAAAAA1234567");
    FileTable ft;
    ft.open(7, t / "rates.dat", OpenFor::Random, 8);
    // 23 bytes at 8 a record: (23 + 1) / 8 = 3, so the short record counts.
    EXPECT_EQ(ft.records(7), 3);
    EXPECT_EQ(ft.getRecord(7, 1), "20240101");
    EXPECT_FALSE(ft.eof(7));
    // Record 3 covers bytes 17 to 24 but the file ends at 23: the missing byte comes back as a
    // blank, and the read that ran short sets eof.
    EXPECT_EQ(ft.getRecord(7, 3), "1234567 ");
    EXPECT_TRUE(ft.eof(7));
    EXPECT_EQ(ft.getRecord(7, 4), "        ");
    EXPECT_EQ(ft.getRecord(7, 1000), "        ");
    EXPECT_EQ(ft.getLong(7, 9), 0);
    ft.close(7);

    ft.open(3, t / "number.dat", OpenFor::Random, 4);
    EXPECT_EQ(ft.getLong(3, 5), 0);
    EXPECT_EQ(ft.lof(3), 0u);  // reading does not extend the file
}

TEST(FileNumbers, WritingPastTheEndExtendsTheFile) {
    os::testing::TempFolder t{"os"};
    FileTable ft;
    ft.open(3, t / "number.dat", OpenFor::Random, 4);
    // Record 5 of length 4 starts at offset (5 - 1) * 4 = 16, so the file grows to 20 bytes.
    ft.putLong(3, 5, 123456);
    EXPECT_EQ(ft.lof(3), 20u);
    EXPECT_EQ(ft.records(3), 5);
    EXPECT_EQ(ft.getLong(3, 5), 123456);
    EXPECT_EQ(ft.getLong(3, 2), 0);  // the gap reads as zero
    ft.putLong(3, 2, -2);
    ft.close(3);
    std::string bytes = t.get("number.dat");
    ASSERT_EQ(bytes.size(), 20u);
    EXPECT_EQ(bytes.substr(4, 4), std::string("\xFE\xFF\xFF\xFF", 4));  // least significant first
    // 123456 is 0x0001E240, stored from its lowest byte up.
    EXPECT_EQ(bytes.substr(16, 4), std::string("\x40\xE2\x01\x00", 4));

    ft.open(11, t / "0042.su1", OpenFor::Random, 8);
    ft.putRecord(11, 2, "20250101");
    // Record 1 was never written but counts, as the write to record 2 made the file 16 bytes long.
    EXPECT_EQ(ft.records(11), 2);
    EXPECT_EQ(ft.getRecord(11, 2), "20250101");
    ft.putRecord(11, 1, "2025");  // a short write leaves the rest of the record alone
    ft.putRecord(11, 1, "19");
    // "19" replaces only the first two bytes of "2025".
    EXPECT_EQ(t.get("0042.su1").substr(0, 4), "1925");
    // Nine characters do not fit a record of 8; they are refused, not cut. Record 0 is refused
    // too, as the first is 1.
    EXPECT_THROW(ft.putRecord(11, 1, "123456789"), os::Error);
    EXPECT_THROW(ft.getRecord(11, 0), os::Error);
}

TEST(FileNumbers, TwoHandlesOnOneFileSeeEachOthersWrites) {
    os::testing::TempFolder t{"os"};
    FileTable a, b;  // two program states side by side
    a.open(1, t / "Week.dat", OpenFor::Random, 24);
    b.open(1, t / "WEEK.DAT", OpenFor::Random, 24);
    a.open(2, t / "week.dat", OpenFor::Random, 24);
    a.putRecord(1, 1, "202501052025011100000000");
    // Nothing is closed or flushed between the write and this read, so a table may not hold back
    // written records or serve old ones from a buffer of its own.
    EXPECT_EQ(b.getRecord(1, 1), "202501052025011100000000");
    EXPECT_EQ(a.getRecord(2, 1), "202501052025011100000000");
    b.putRecord(1, 2, "second record here......");
    EXPECT_EQ(a.records(1), 2);
    EXPECT_EQ(a.getRecord(2, 2), "second record here......");
    b.close(1);
    EXPECT_TRUE(a.isOpen(1));  // the tables do not share numbers
    EXPECT_FALSE(b.isOpen(1));
}

TEST(FileNumbers, LinesAreWrittenWithCrLfAndReadWithLfOrCrLf) {
    os::testing::TempFolder t{"os"};
    FileTable ft;
    ft.open(1, t / "Out.txt", OpenFor::Output);
    ft.print(1, "first");
    // write adds no line end and print does, so "sec" and "ond" make one line.
    ft.write(1, "sec");
    ft.print(1, "ond");
    ft.print(1, "");
    ft.close(1);
    EXPECT_EQ(t.get("Out.txt"), "first\r\nsecond\r\n\r\n");

    ft.open(1, t / "out.txt", OpenFor::Append);
    ft.print(1, "third");
    ft.close(1);
    EXPECT_EQ(t.get("Out.txt"), "first\r\nsecond\r\n\r\nthird\r\n");

    t.put("in.txt", "one\r\ntwo\nthree\r\n\nlast" + std::string(5000, 'x'));
    ft.open(2, t / "IN.TXT", OpenFor::Input);
    std::vector<std::string> lines;
    std::string line;
    // eof must turn true right after the last line, although no line end follows it; otherwise the
    // ASSERT in the loop would fail on one read too many.
    while (!ft.eof(2)) {
        ASSERT_TRUE(ft.lineInput(2, line));
        lines.push_back(line);
    }
    EXPECT_FALSE(ft.lineInput(2, line));
    ASSERT_EQ(lines.size(), 5u);
    EXPECT_EQ(lines[0], "one");
    EXPECT_EQ(lines[1], "two");
    EXPECT_EQ(lines[2], "three");
    EXPECT_EQ(lines[3], "");
    EXPECT_EQ(lines[4], "last" + std::string(5000, 'x'));
}

TEST(FileNumbers, CrAloneEndsALineAsLfAndCrLfDo) {
    os::testing::TempFolder t{"os"};
    const std::string filler(4095, 'x');  // puts the next CR last in the first read block
    struct Case {
        const char* what;
        std::string bytes;
        std::vector<std::string> lines;
    } cases[] = {
        {"CR alone", "a:1:2\rb:2:3\r", {"a:1:2", "b:2:3"}},
        {"mixed ends", "a\rb\nc\r\nd", {"a", "b", "c", "d"}},
        {"empty lines", "a\r\rb\r\n\r\nc", {"a", "", "b", "", "c"}},
        {"CR LF across blocks", filler + "\r\nnext\r\n", {filler, "next"}},
        {"CR at the end of a block", filler + "\rnext", {filler, "next"}},
    };
    // In the last two cases the CR is byte 4096, so the reader can't know whether an LF follows
    // until it has the next block. Taking CR and LF there as two ends would add an empty line
    // before "next"; skipping a byte without looking would lose its "n".
    for (auto& c : cases) {
        t.put("in.txt", c.bytes);
        FileTable ft;
        ft.open(1, t / "in.txt", OpenFor::Input);
        std::vector<std::string> lines;
        std::string line;
        while (ft.lineInput(1, line)) lines.push_back(line);
        EXPECT_EQ(lines, c.lines) << c.what;
    }
}

TEST(FileNumbers, OutputEmptiesAndAppendCreates) {
    os::testing::TempFolder t{"os"};
    t.put("audit.aud", "old line\r\n");
    FileTable ft;
    ft.open(4, t / "new.aud", OpenFor::Append);
    ft.print(4, "a");
    ft.close(4);
    EXPECT_EQ(t.get("new.aud"), "a\r\n");
    // The open alone empties the file; nothing is printed before the close.
    ft.open(4, t / "audit.aud", OpenFor::Output);
    ft.close(4);
    EXPECT_EQ(t.get("audit.aud"), "");
}

TEST(FileNumbers, NumbersAreCheckedAndClosingAnUnopenedNumberIsHarmless) {
    os::testing::TempFolder t{"os"};
    FileTable ft;
    ft.close(9);
    ft.closeAll();
    try {
        ft.open(1, t / "missing.txt", OpenFor::Input);
        FAIL();
    } catch (const os::Error& e) {
        EXPECT_EQ(e.err(), ENOENT);
    }
    // A failed open leaves the number free, so the next open can take it.
    EXPECT_FALSE(ft.isOpen(1));
    ft.open(1, t / "a.dat", OpenFor::Random, 4);
    try {
        // A number in use is refused even for another file, rather than moved to it.
        ft.open(1, t / "b.dat", OpenFor::Random, 4);
        FAIL();
    } catch (const os::Error& e) {
        EXPECT_EQ(e.err(), EBUSY);
    }
    std::string line;
    EXPECT_THROW(ft.lineInput(1, line), os::Error);  // not opened for input
    EXPECT_THROW(ft.print(1, "x"), os::Error);
    EXPECT_THROW(ft.getRecord(2, 1), os::Error);  // not open
    ft.closeAll();
    EXPECT_FALSE(ft.isOpen(1));
}

TEST(FileNumbers, BinaryPositionsCountFromOne) {
    os::testing::TempFolder t{"os"};
    FileTable ft;
    ft.open(5, t / "logo.bin", OpenFor::Binary);
    ft.putBytes(5, 3, "cd");
    ft.putBytes(5, 1, "ab");
    // In Binary mode the 5 is a byte position, not a record number: the value fills bytes 5 to 8,
    // right after "abcd".
    ft.putLong(5, 5, 0x01020304);
    EXPECT_EQ(ft.lof(5), 8u);
    EXPECT_EQ(ft.getBytes(5, 1, 4), "abcd");
    EXPECT_EQ(ft.getLong(5, 5), 0x01020304);
    // Bytes 5 to 8 are 04 03 02 01, so reading four from position 7 finds 02 01 and then the end.
    // The rest is filled with zero bytes, where a Random record is filled with blanks.
    EXPECT_EQ(ft.getBytes(5, 7, 4), std::string("\x02\x01\0\0", 4));
    EXPECT_TRUE(ft.eof(5));
}

// A file larger than what it holds can be (a sparse file of 10 GB, one just past the bound) is
// refused at its open by every way of reading it, its name in the error; one at the bound is
// read whole; Output and Append never mind the size; a file that grows past its bound while its
// lines are read is not read on.
TEST(FileNumbers, AFileLargerThanItsBoundIsRefusedAtOnce) {
    os::testing::TempFolder t{"os"};
    ::alarm(60);  // a guard: a reader that reads the sparse file ends the test binary
    const std::uint64_t settings = os::boundOf(os::Holds::Settings);
    const std::uint64_t work = os::boundOf(os::Holds::Work);
    EXPECT_EQ(settings, 64u << 10);
    EXPECT_EQ(work, 64u << 20);
    const struct {
        const char* name;
        std::uint64_t size;  // 0: 10 GB
        os::Holds holds;
    } cases[] = {
        {"National.cfg", 0, os::Holds::Settings},
        {"Parm.cfg", settings + 1, os::Holds::Settings},
        {"bankdep.dat", 0, os::Holds::Work},
        {"bankdep.dat", work + 1, os::Holds::Work},
    };
    // Runs one way of reading and expects it to throw EFBIG with the file's path. ADD_FAILURE
    // records a read that went through without leaving the test, so the other ways are still
    // tried.
    const auto refused = [](const std::function<void()>& read, const std::string& path) {
        try {
            read();
            ADD_FAILURE() << "read";
        } catch (const os::Error& e) {
            EXPECT_EQ(e.err(), EFBIG);
            EXPECT_EQ(e.path(), path);
            EXPECT_NE(std::string(e.what()).find(path + ": larger than such a file can be"),
                      std::string::npos)
                << e.what();
        }
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.name) + " of " + std::to_string(c.size));
        if (c.size == 0)
            t.putSparse(c.name);
        else
            t.putSparse(c.name, c.size);
        const std::string path = t / c.name;
        FileTable ft;
        // Number 1 is used for each open in turn, which works only if a refused open leaves it
        // free; otherwise the next would fail with EBUSY instead of EFBIG.
        refused([&] { ft.open(1, path, OpenFor::Input, c.holds); }, path);
        refused([&] { ft.open(1, path, OpenFor::Random, 8, c.holds); }, path);
        refused([&] { ft.open(1, path, OpenFor::Binary, c.holds); }, path);
        refused([&] { os::readWhole(path, c.holds); }, path);
        EXPECT_FALSE(ft.isOpen(1));
        // Append comes before Output because Output empties the file, and no oversized file would
        // be left to append to.
        ft.open(2, path, OpenFor::Append, c.holds);
        ft.close(2);
        ft.open(2, path, OpenFor::Output, c.holds);
        EXPECT_EQ(ft.lof(2), 0u);
    }
    ::alarm(0);

    // At the bound: read whole, as lines and as records.
    t.put("Parm.cfg", std::string(settings - 2, 'x') + "\r\n");
    // 65534 letters and the CR LF make 65536 bytes, exactly the bound, which is still allowed.
    EXPECT_EQ(os::readWhole(t / "Parm.cfg", os::Holds::Settings).size(), settings);
    FileTable ft;
    ft.open(1, t / "Parm.cfg", OpenFor::Input, os::Holds::Settings);
    std::string line;
    EXPECT_TRUE(ft.lineInput(1, line));
    EXPECT_EQ(line.size(), settings - 2);
    EXPECT_FALSE(ft.lineInput(1, line));
    ft.open(2, t / "Parm.cfg", OpenFor::Random, 16, os::Holds::Settings);
    EXPECT_EQ(ft.records(2), static_cast<std::int64_t>(settings / 16));
    ft.closeAll();

    // Grown past the bound after the open: the lines within it are read, then EFBIG.
    t.put("Paytypes.dat", "Cash\r\nCheque\r\n");
    ft.open(1, t / "Paytypes.dat", OpenFor::Input, os::Holds::Settings);
    // The file had 14 bytes when it was opened, so the check at the open passed; only a check made
    // while reading can catch this growth.
    std::filesystem::resize_file(t.dir() / "Paytypes.dat", std::uint64_t(10) << 30);
    std::vector<std::string> lines;
    try {
        while (ft.lineInput(1, line)) lines.push_back(line);
        FAIL() << "read on";
    } catch (const os::Error& e) {
        EXPECT_EQ(e.err(), EFBIG);
    }
    // Both lines were handed out before the error, so growth does not cost the caller what was
    // already read.
    EXPECT_EQ(lines, (std::vector<std::string>{"Cash", "Cheque"}));
    try {
        // A missing file keeps its own error, ENOENT, and is not reported as a matter of size.
        os::readWhole(t / "missing.cfg", os::Holds::Settings);
        FAIL() << "read";
    } catch (const os::Error& e) {
        EXPECT_EQ(e.err(), ENOENT);
    }
}

}  // namespace
