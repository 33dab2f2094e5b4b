// Freeing a supplier transaction record and the next write reusing it before appending.
#include <gtest/gtest.h>

#include "platform/xbase/Calls.h"
#include "shared/records/Tables.h"
#include "vezo/core/tests/Fixture.h"
#include "vezo/suppliers/FreedRecords.h"

namespace {

// Checks on small tables that freeing a record overwrites its supplier code and date with zeros
// instead of removing it, and that a later write takes such a record before the table grows.
class FreedRecords : public fixture::Folder {};

TEST_F(FreedRecords, AFreedRecordKeepsItsPlaceAndIsReusedBeforeAnAppend) {
    const std::string a = " 000120240910000100012       0 1";
    const std::string b = " 000120240910000200024       0 1";
    const std::string other = " 000220240910000100006       0 2";
    Table("purchase", {a, b, other});
    shared::Core& c = core();
    shared::OpenTable(c, "purchase", 4, "CODEDATE", 4);
    xb::Table* db = c.DbHandle[4];

    ASSERT_EQ(shared::SeekRecord(c, "000120240910", 4), 0);
    // The record number is kept because the supplier's key no longer leads to this record once it
    // is freed.
    const long first = xb::d4recNoLow(db);
    ASSERT_EQ(vezo::supp::FreeRecord(c, 4, first, c.RecStr), 0);
    xb::d4goLow(db, first, 0);
    // Only the twelve characters of code and date turn to zeros; product 0001 and quantity 00012
    // stay.
    EXPECT_EQ(shared::ReadRecord(c, 4), " 000000000000000100012       0 1");
    // The supplier's key now reaches only its other line.
    ASSERT_EQ(shared::SeekRecord(c, "000120240910", 4), 0);
    EXPECT_EQ(c.RecStr, b);

    const std::string line = " 000120240917000300001       0 1";
    ASSERT_EQ(vezo::supp::WriteReusingFreed(c, 4, line), 0);
    // Still three records: the new line went into the freed place. The next write finds none free
    // and appends a fourth.
    EXPECT_EQ(xb::d4recCountDo(db), 3);
    xb::d4goLow(db, first, 0);
    EXPECT_EQ(shared::ReadRecord(c, 4), line);
    ASSERT_EQ(vezo::supp::WriteReusingFreed(c, 4, other), 0);
    EXPECT_EQ(xb::d4recCountDo(db), 4);
    vezo::CloseSlot(s(), 4, 4);
}

TEST_F(FreedRecords, ABlankedFreedRecordKeepsNothingButTheZeros) {
    Table("spayment", {" 000120240910  100.00123456     100.00"});
    shared::Core& c = core();
    shared::OpenTable(c, "spayment", 6, "CODE", 6);
    ASSERT_EQ(shared::SeekRecord(c, "0001", 6), 0);
    // The last argument, true, also blanks the 25 characters after the key.
    ASSERT_EQ(vezo::supp::FreeRecord(c, 6, xb::d4recNoLow(c.DbHandle[6]), c.RecStr, true), 0);
    ASSERT_EQ(shared::SeekRecord(c, vezo::supp::kZeroKey, 6), 0);
    EXPECT_EQ(c.RecStr, " 000000000000" + std::string(25, ' '));
    vezo::CloseSlot(s(), 6, 6);
}

}  // namespace
