// The auxiliary program's own record, file and text procedures, a table of cases each.
#include <gtest/gtest.h>

#include "Fixture.h"
#include "pellmar/core/Records.h"
#include "pellmar/core/TextProcs.h"
#include "platform/os/File.h"
#include "shared/records/FixedFiles.h"
#include "shared/text/DateHelpers.h"
#include "shared/text/TextHelpers.h"

namespace {

// Runs tables of inputs through the auxiliary program's date, counter, number-text, fixed-file and
// bar-code procedures, then checks that a lagging index is rebuilt. googletest builds a new
// fixture object for each test, but the rows of a table share one, so a row sets whatever it
// depends on before its call. Files are written into the fixture's folder first, the procedure
// runs on the shared state, and its result is compared along with what it left behind: stored
// bytes, open file numbers, record text.
class ProceduresTest : public fixture::Folder {};

TEST_F(ProceduresTest, CheckDateCompletesFromTheClockAtTheCall) {
    clock_.set(os::DateTime{2009, 3, 15, 10, 0, 0, 0});
    s().Today = "20000101";  // the login date is not what completes an entry
    // Missing parts come from 15 March 2009: "5" gains month and year, "5/6" only the year, a
    // blank entry the whole day. Days the month lacks give an empty text, so 29-2 passes in 2008
    // and fails in 2009.
    struct Case {
        const char* entry;
        const char* date;
    } cases[] = {
        {"5", "05-03-2009"},
        {"5/6", "05-06-2009"},
        {"5-6-8", "05-06-2008"},
        {"5 6 95", "05-06-1995"},
        {"050608", "05-06-2008"},
        {"31-4-2009", ""},
        {"29-2-2009", ""},
        {"29-2-2008", "29-02-2008"},
        {"x5", ""},
        {"abc", ""},
        {"", "15-03-2009"},
        {"   ", "15-03-2009"},
        {"  7-3  ", "07-03-2009"},
        {"1-1-2010", "01-01-2010"},
    };
    for (const Case& c : cases) EXPECT_EQ(pellmar::CheckDate(s(), c.entry), c.date) << c.entry;

    // The next-day mode of the preliminary sales: only with "next" and function 49.
    clock_.set(os::DateTime{2009, 12, 31, 23, 0, 0, 0});
    s().PickedCode = "next";
    EXPECT_EQ(pellmar::CheckDate(s(), ""), "31-12-2009");
    // Both conditions now hold, so the base day is 1 January 2010, and "5" takes its month and
    // year from that day rather than from December 2009.
    s().core.FuncCode = 49;
    EXPECT_EQ(pellmar::CheckDate(s(), ""), "01-01-2010");
    EXPECT_EQ(pellmar::CheckDate(s(), "5"), "05-01-2010");
    // Function 49 is still set here, which shows that it does not move the day without "next".
    s().PickedCode.clear();
    EXPECT_EQ(pellmar::CheckDate(s(), ""), "31-12-2009");
}

TEST_F(ProceduresTest, NextNumberPeeksTakesAndWraps) {
    // Counters are 1-based four-byte slots, so counter 5 fills bytes 16 to 19. A short file is
    // grown with zero bytes, and the other counters keep their values.
    auto put = [&](int counter, std::int32_t v) {
        std::string b = Get("number.dat");
        b.resize(std::max<std::size_t>(b.size(), static_cast<std::size_t>(counter) * 4), '\0');
        b.replace(static_cast<std::size_t>(counter - 1) * 4, 4, fixture::Int32(v));
        Put("number.dat", b);
    };
    auto stored = [&](int counter) {
        const std::string b = Get("number.dat");
        std::uint32_t v = 0;
        // Reads from the highest byte down because the slot is little-endian; gathering in an
        // unsigned value lets -3 come back as -3.
        for (int i = 3; i >= 0; --i)
            v = (v << 8) |
                static_cast<unsigned char>(b[static_cast<std::size_t>((counter - 1) * 4 + i)]);
        return static_cast<std::int32_t>(v);
    };
    // A take of 0 only peeks: counter 5 at 999 answers "001" and still holds 999. Counter 5 wraps
    // after three digits and is zero-filled; the other counters here are seven wide and
    // blank-filled, and 12 wraps after 9999999. A negative value restarts at 1.
    struct Case {
        int counter;
        std::int32_t before;
        int take;
        const char* result;
        std::int32_t after;
    } cases[] = {
        {5, 999, 0, "001", 999},
        {5, 999, 1, "001", 1},
        {5, 41, 1, "042", 42},
        {5, -3, 1, "001", 1},
        {2, 41, 1, "     42", 42},
        {2, 41, 0, "     42", 41},
        {2, -3, 1, "      1", 1},
        {12, 9999999, 1, "      1", 1},
        {3, 9999998, 1, "9999999", 9999999},
    };
    for (const Case& c : cases) {
        put(c.counter, c.before);
        EXPECT_EQ(pellmar::NextNumber(s(), c.counter, c.take), c.result)
            << c.counter << " " << c.before;
        EXPECT_EQ(stored(c.counter), c.after) << c.counter << " " << c.before;
        EXPECT_FALSE(core().Files.isOpen(3));
    }
}

TEST_F(ProceduresTest, MoneyAndFourDecimalTexts) {
    // Zero filling goes in front of the minus sign, as in "000-12.50". A number too long for its
    // width keeps its leftmost characters, so 123456789 in 8 loses its last digit and the cents.
    struct Money {
        double amount;
        int len;
        const char* plain;
        const char* zeros;
    } money[] = {
        {12.5, 10, "     12.50", "0000012.50"}, {-12.5, 9, "   -12.50", "000-12.50"},
        {3, 10, "      3.00", "0000003.00"},    {-2.345, 8, "   -2.35", "000-2.35"},
        {123456789, 8, "12345678", "12345678"},
    };
    for (const Money& m : money) {
        EXPECT_EQ(shared::FormatMoney(m.amount, m.len), m.plain) << m.amount;
        EXPECT_EQ(pellmar::FormatMoneyZ(m.amount, m.len), m.zeros) << m.amount;
    }
    // The fifth decimal rounds, 0.12345 giving 0.1235, and "123456.0000" is cut on the right to 8
    // characters.
    struct Dec4 {
        const char* number;
        int len;
        const char* text;
    } dec4[] = {
        {"1234.5", 10, " 1234.5000"}, {"0.12345", 8, "  0.1235"}, {"1234.56", 10, " 1234.5600"},
        {"12.3", 8, " 12.3000"},      {"7", 8, "  7.0000"},       {"123456", 8, "123456.0"},
        {"-0.5", 8, " -0.5000"},
    };
    for (const Dec4& c : dec4) EXPECT_EQ(pellmar::FormatDec4(c.number, c.len), c.text) << c.number;
    // The main program's keeps two decimals from 1000 on.
    EXPECT_EQ(shared::FormatDec4("1234.56", 10), "   1234.56");
}

TEST_F(ProceduresTest, DatesTakenByPosition) {
    using shared::BlankDate;
    EXPECT_EQ(shared::DmyToYmd("01-07-1996", BlankDate::ByPosition), "19960701");
    EXPECT_EQ(shared::DmyToYmd("", BlankDate::ByPosition), "");
    EXPECT_EQ(shared::DmyToYmd(std::string(10, ' '), BlankDate::ByPosition), std::string(8, ' '));
}

TEST_F(ProceduresTest, OpenFixedFileClosesTheNumberFirst) {
    Put("Week.dat", "6202409062024091211111110");
    std::string name = "Week";
    EXPECT_EQ(pellmar::OpenFixedFile(s(), name, 1, 24), 1);
    EXPECT_EQ(name, "Week.dat");
    // The name is passed by reference and comes back with its extension, so each call starts from
    // a new variable.
    std::string again = "Week";
    EXPECT_EQ(pellmar::OpenFixedFile(s(), again, 1, 24), 1);
    std::string shared_ = "Week";
    // Number 1 is still open from the call above, and the shared procedure does not close it
    // first.
    EXPECT_THROW(shared::OpenFixedFile(core(), shared_, 1, 24), os::Error);
    std::string outside = "../Week.dat";
    EXPECT_THROW(pellmar::OpenFixedFile(s(), outside, 2, 24), os::Error);
    std::string created = "newfile";
    EXPECT_EQ(pellmar::OpenFixedFile(s(), created, 2, 20), 0);
    EXPECT_TRUE(Exists("newfile.dat"));
}

TEST_F(ProceduresTest, BarCodeCrateUnitsOnlyWithTheOption) {
    Table("PBarCode", {fixture::Rec(24, {{2, "0010"}, {23, "12"}}),
                       fixture::Rec(24, {{2, "0011"}, {23, "6 "}})});
    shared::OpenTable(core(), "PBarCode", 6, "PRODCODE", 6, shared::OpenChecks::None);
    // A marker in the shared record text: the lookup must leave it as it was, whether or not a
    // product is found.
    core().RecStr = "kept";
    struct Case {
        const char* option;
        const char* prod;
        int units;
    } cases[] = {{"1", "0010", 12}, {"1", "0011", 6}, {"1", "0099", 0}, {" ", "0010", 0}};
    for (const Case& c : cases) {
        s().cfg.Config3.SetBarcodeFile(c.option);
        EXPECT_EQ(pellmar::GetBarCodeNo(s(), c.prod), c.units) << c.prod << c.option;
        EXPECT_EQ(core().RecStr, "kept");
    }
}

// An index found behind its table (a change cut short between them) is rebuilt at its first
// use and the rebuild noted in the day's audit file, as the other programs do.
TEST_F(ProceduresTest, AnIndexRebuiltAtItsUseIsNotedInTheAuditFile) {
    StandardFolder();
    {
        // The engine lives in its own block so that it is gone before the program's own open
        // below.
        xb::Engine e;
        e.setAutoOpen(false);
        xb::Table* t = e.open(dir() + "customer");
        ASSERT_NE(t, nullptr);
        ASSERT_EQ(t->appendStart(), 0);
        ASSERT_EQ(t->append(), 0);  // the table moves on, its index not
    }
    s().Today = "20240913";
    s().UserName = "JB";
    shared::OpenTable(core(), "customer", 20, "CODE", 20);
    ASSERT_NE(core().DbHandle[20], nullptr);
    // Moving to the first record is the first use of the index, so the audit line is looked for
    // only after it.
    EXPECT_EQ(xb::d4top(core().DbHandle[20]), 0);
    EXPECT_NE(Get("20240913.aud").find("JB08:00    Index Rebuilt  20240913customer.vdx"),
              std::string::npos)
        << Get("20240913.aud");
}

}  // namespace
