// The audit line: its columns for each operation, the day's file named by the start-up date,
// lines appended with CR LF.
#include "shared/postings/Audit.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "platform/os/testing/TempFolder.h"

namespace fs = std::filesystem;

namespace {

// Checks the helpers that compose an audit text and WriteAudit, which puts two user letters and
// the clock's hours and minutes in front and appends the line to a file. The first two tests
// compare strings alone. The last two write into a temporary folder made anew for each test and
// read the file back with Slurp; one of them moves a settable clock past midnight between two
// writes.
class AuditTest : public ::testing::Test {
protected:
    // The closing slash matters because the folder is used as a plain prefix: the last test adds
    // "missing/" straight to it.
    std::string DataDir() const { return dir_.string() + "/"; }
    std::string Slurp(const std::string& name) const {
        // Binary mode keeps the CR LF line ends as stored, so they can be compared byte for byte.
        std::ifstream in(dir_ / name, std::ios::binary);
        std::stringstream ss;
        ss << in.rdbuf();
        return ss.str();
    }
    // Must stay declared before dir_, which is initialised from it; members are built in the order
    // of declaration.
    os::testing::TempFolder folder_{"shared"};
    fs::path dir_ = folder_.dir();
};

// The operation fills columns 12 to 26 of a line, so a text of any other length would shift the
// date and the amounts behind it.
TEST_F(AuditTest, OperationTextsAreFifteenCharacters) {
    for (auto op : {shared::auditop::kDailySales, shared::auditop::kWeeklyEdit,
                    shared::auditop::kSalesCredit, shared::auditop::kCustPayment,
                    shared::auditop::kDeletePayment, shared::auditop::kStandardOrder,
                    shared::auditop::kTemporaryOrder, shared::auditop::kHolidayCreated,
                    shared::auditop::kHolidayRemoved, shared::auditop::kPurchase,
                    shared::auditop::kPurchaseCred, shared::auditop::kSuppPayment,
                    shared::auditop::kDeleteSPaymt, shared::auditop::kCustCreditCtl,
                    shared::auditop::kPrelimSales, shared::auditop::kPrelGetOrders})
        EXPECT_EQ(op.size(), 15u) << op;
    // "Imp PS " is 7 characters and the date 8, which again makes 15.
    EXPECT_EQ(shared::auditop::ImpPS("20240105"), "Imp PS 20240105");
}

// Each text as the writers compose it, checked by the columns of the whole line (text from 8).
TEST_F(AuditTest, TextsFillTheirColumns) {
    // Eight spaces as an expected column mean that it is there but blank; an empty text means that
    // the line ends before it. Hence the three lengths: 34 up to the date, 42 with one column
    // more, 50 with two.
    struct Case {
        std::string text, code, op, date, c35_42, c43_50;
        std::size_t length;
    } cases[] = {
        {shared::AuditAmounts("0012", shared::auditop::kDailySales, "20240105", 12.5, 30),
         "0012", "Daily Sales    ", "20240105", "   12.50", "   30.00", 50},
        {shared::AuditAmounts("S001", shared::auditop::kSuppPayment, "20240105", 0, 1234.5),
         "S001", "* Supp Payment ", "20240105", "    0.00", " 1234.50", 50},
        {shared::AuditAmounts("0012", shared::auditop::kDeletePayment, "20240105", 99.99, 0),
         "0012", "Delete Payment ", "20240105", "   99.99", "    0.00", 50},
        {shared::AuditOrder("0012", shared::auditop::kStandardOrder, "20240106", 12),
         "0012", "Standard Order ", "20240106", " 12 prds", "", 42},
        {shared::AuditHoliday("0012", true, "20240106"), "0012", "Holiday Created", "20240106",
         "        ", "", 42},
        {shared::AuditHoliday("0012", false, "20240106"), "0012", "Holiday Removed", "20240106",
         "        ", "", 42},
        {shared::AuditCreditCtl("0012", "20240106"), "0012", "Cust Credit Ctl", "20240106",
         "        ", "        ", 50},
        {shared::AuditPrelim("0012", "20240107"), "0012", "Prelim Sales   ", "20240107", "", "", 34},
        {shared::AuditPrelGetOrders("20240107"), "    ", "Prel Get Orders", "20240107", "", "", 34},
        {shared::AuditImpPS("0012", "20240107", "20240108", 45.6), "0012", "Imp PS 20240107",
         "20240108", "   45.60", "", 42},
    };
    for (const auto& c : cases) {
        // Two user letters and five characters of time make 7, so the composed text starts at
        // offset 7, which is column 8.
        std::string line = "AB12:34" + c.text;  // what WriteAudit puts in front
        SCOPED_TRACE(line);
        EXPECT_EQ(line.size(), c.length);
        EXPECT_EQ(line.substr(7, 4), c.code);
        EXPECT_EQ(line.substr(11, 15), c.op);
        EXPECT_EQ(line.substr(26, 8), c.date);
        if (c.length > 34) {
            EXPECT_EQ(line.substr(34, 8), c.c35_42);
        }
        // The guard is needed for the lines of 34 characters: substr from offset 42 would throw
        // out_of_range there.
        if (c.length > 42) {
            EXPECT_EQ(line.substr(42, 8), c.c43_50);
        }
    }
}

// The file is named by the start-up date, not the date of writing: a save after midnight goes
// into the file of the day before, with the new day's time.
TEST_F(AuditTest, LinesAppendToTheFileOfTheStartUpDate) {
    os::Clock clock(os::DateTime{2024, 1, 5, 23, 59, 10, 0});
    EXPECT_FALSE(fs::exists(dir_ / "20240105.aud"));
    ASSERT_TRUE(shared::WriteAudit(DataDir(), "20240105", "JB", clock,
                                   shared::AuditAmounts("0012", shared::auditop::kCustPayment,
                                                        "20240105", 0, 20)));
    // Only the clock moves on; the next call still passes 20240105 as the file's date.
    clock.set(os::DateTime{2024, 1, 6, 0, 3, 0, 0});
    ASSERT_TRUE(shared::WriteAudit(DataDir(), "20240105", "JB", clock,
                                   shared::AuditPrelGetOrders("20240106")));
    // Seconds are dropped, 23:59:10 giving 23:59. The second line has four blanks where the code
    // would stand, so its operation still starts in column 12.
    EXPECT_EQ(Slurp("20240105.aud"),
              "JB23:590012Cust Payment   20240105    0.00   20.00\r\n"
              "JB00:03    Prel Get Orders20240106\r\n");
    EXPECT_FALSE(fs::exists(dir_ / "20240106.aud"));
}

TEST_F(AuditTest, UnwritableFolderIsReportedAsNotWritten) {
    os::Clock clock(os::DateTime{2024, 1, 5, 9, 0, 0, 0});
    // A folder that does not exist gives false, not an exception.
    EXPECT_FALSE(shared::WriteAudit(DataDir() + "missing/", "20240105", "JB", clock, "x"));
    // A link planted as the day's audit file is not written through.
    std::ofstream(dir_ / "profile") << "the user's own";
    // The stream above is a temporary, closed at the end of its statement, so the text is on disk
    // before the link points to it.
    fs::create_symlink(dir_ / "profile", dir_ / "20240105.aud");
    EXPECT_FALSE(shared::WriteAudit(DataDir(), "20240105", "JB", clock, "x"));
    EXPECT_EQ(Slurp("profile"), "the user's own");
}

}  // namespace
