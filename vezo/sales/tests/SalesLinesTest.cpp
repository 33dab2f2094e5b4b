// The weekly sales lines over fixture tables: the line of a key, trucks kept apart, an emptied
// line freed and reused by the next new line, and the docketno and ordernum records a delivery
// is written over.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/forms/Headless.h"
#include "platform/os/Clock.h"
#include "platform/os/testing/TempFolder.h"
#include "platform/xbase/Calls.h"
#include "shared/pricing/Pricing.h"
#include "shared/records/RecordFields.h"
#include "shared/records/Tables.h"
#include "shared/schema/Schema.h"
#include "vezo/core/State.h"
#include "vezo/sales/SalesLines.h"

namespace {

// Checks how weekly sales lines are found, written, freed and reused, and which docket or order
// record a delivery is written over, using tables that start empty in a temporary folder. Most
// line tests go through Sell, which finds the line of a key, changes one day and writes it back;
// the docket and order tests place records directly with Append. Since reuse is decided by record
// number, the order in which a test adds its records is part of what it checks, and expected
// positions shift if a call is moved.
class SalesLinesTest : public ::testing::Test {
  protected:
    void SetUp() override {
        state_ = std::make_unique<vezo::State>(folder_.dir().string() + "/", clock_, rt_);
        Table("invprod", 4, "CCODE");
        Table("docketno", 15, "CODE");
        Table("ordernum", 16, "CODE");
    }
    void TearDown() override { state_.reset(); }

    shared::Core& core() { return state_->core; }

    void Table(const char* name, int slot, const char* tag) {
        const auto* t = shared::schema::findTable(name);
        ASSERT_NE(t, nullptr);
        ASSERT_EQ(xb::d4create(core().CbHandle, core().DataDir + std::string(t->name),
                               shared::schema::dbfFields(*t), shared::schema::tagDefs(*t, {})),
                  0);
        shared::OpenTable(core(), t->name, slot, tag, slot, shared::OpenChecks::None);
    }
    // Appends at the end whatever the table holds, passing by the reuse of freed records, so a
    // test can count on the record number it gets.
    void Append(int slot, const std::string& rec) {
        core().RecStr = rec;
        ASSERT_EQ(shared::WriteRecord(core(), slot, 0), 0);
    }
    // Every record of slot in record-number order.
    std::vector<std::string> Records(int slot) {
        std::vector<std::string> out;
        xb::Table* db = core().DbHandle[static_cast<std::size_t>(slot)];
        for (long r = 1; r <= xb::d4recCountDo(db); ++r) {
            xb::d4goLow(db, r, 0);
            out.push_back(shared::ReadRecord(core(), slot));
        }
        return out;
    }
    // Writes qty on day d of the line of customer, week, product and truck.
    void Sell(const char* cust, const char* prod, int truck, int day, const char* qty) {
        std::string line;
        // FindLine gives the record number, or 0 for a key without a line, and fills line in both
        // cases: with the stored record, so that its other days survive the write, or with a new
        // one.
        const auto rec =
            vezo::FindLine(core(), 4, vezo::LineKey(cust, "20240812", prod, truck), line);
        // Seven days of three columns each from column 18: day 2 is at 21, day 7 at 36.
        shared::PutField(line, 18 + 3 * (day - 1), 3, qty);
        // A new line carries no truck yet, so it is put in before the write; the truck is part of
        // the key the line is found by later.
        shared::PutField(line, 47, 2, vezo::TruckText(truck));
        ASSERT_EQ(vezo::WriteLine(core(), 4, rec, line), 0);
    }

    os::testing::TempFolder folder_{"vezo_saleslines"};
    os::Clock clock_{os::DateTime{2024, 8, 15, 9, 0, 0, 0}};
    forms::Headless rt_;
    std::unique_ptr<vezo::State> state_;
};

TEST_F(SalesLinesTest, LineOfKeyTrucksApartFreedAndReused) {
    Sell("0001", "0010", 3, 2, "  5");
    Sell("0001", "0010", 12, 2, "  7");
    Sell("0001", "0010", 3, 4, " 12");  // the same line again
    auto recs = Records(4);
    ASSERT_EQ(recs.size(), 2u);
    // Blank flag, customer, week and product take 17 columns. Then day 1 is blank, day 2 holds 5,
    // day 3 is blank, day 4 holds 12 and days 5 to 7 are blank.
    EXPECT_EQ(recs[0].substr(0, 38),
              " 0001202408120010"
              "     5"
              "    12" +
                  std::string(9, ' '));
    EXPECT_EQ(recs[0].substr(46, 2), " 3");
    EXPECT_EQ(recs[1].substr(46, 2), "12");
    EXPECT_EQ(recs[0].size(), 68u);

    // Emptying the truck-12 line frees it, keeping its other columns.
    Sell("0001", "0010", 12, 2, "   ");
    recs = Records(4);
    // Freeing zeroes customer and week, so the old key no longer finds the line, while product and
    // truck stay as they were.
    EXPECT_EQ(recs[1].substr(0, 23),
              " 000000000000"
              "0010" +
                  std::string(6, ' '));
    EXPECT_EQ(recs[1].substr(46, 2), "12");
    std::string line;
    EXPECT_EQ(vezo::FindLine(core(), 4, vezo::LineKey("0001", "20240812", "0010", 12), line), 0);
    EXPECT_EQ(line, vezo::NewLine("0001", "20240812", "0010"));

    // The next new line of any customer goes over the freed record, written whole.
    Sell("0002", "0020", 1, 7, "  1");
    recs = Records(4);
    ASSERT_EQ(recs.size(), 2u);
    // Truck 1 stands where the freed record had 12, so nothing of the old line is left. The
    // quantity of day 7 ends in column 38.
    EXPECT_EQ(recs[1], " 0002202408120020" + std::string(20, ' ') + "1" + std::string(8, ' ') +
                           " 1" + std::string(20, ' '));
    // No freed line left: the table grows.
    Sell("0003", "0020", 1, 1, "  2");
    EXPECT_EQ(Records(4).size(), 3u);
}

// With no quantity on any day and no record to free, the write succeeds and the table stays empty.
TEST_F(SalesLinesTest, NewEmptyLineWritesNothing) {
    Sell("0001", "0010", 3, 2, "   ");
    EXPECT_TRUE(Records(4).empty());
}

// A number counts as used once customer, date or truck differs from the delivery that holds it. A
// blank number is not looked on as used.
TEST_F(SalesLinesTest, DocketNumberUsedByAnotherDelivery) {
    Append(15, vezo::DocketRecord(vezo::DeliveryKey("0001", "20240815", 3), "A77"));
    struct Case {
        const char* cust;
        const char* date;
        int truck;
        const char* number;
        bool used;
    } cases[] = {
        {"0001", "20240815", 3, "A77", false},  // its own delivery
        {"0002", "20240815", 3, "A77", true},  {"0001", "20240816", 3, "A77", true},
        {"0001", "20240815", 4, "A77", true},  {"0002", "20240815", 3, "A78", false},
        {"0002", "20240815", 3, "  ", false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(vezo::DocketUsedElsewhere(core(), 15, c.number,
                                            vezo::DeliveryKey(c.cust, c.date, c.truck)),
                  c.used)
            << c.cust << c.date << c.truck << c.number;
}

// DocketRecordFor returns the number of the record to write over, or 0 to append. Records are
// added one at a time, so each answer shows the new one taking precedence over those before it.
TEST_F(SalesLinesTest, DocketRecordReuse) {
    const std::string key = vezo::DeliveryKey("0005", "20240815", 2);
    // Empty table: append.
    EXPECT_EQ(vezo::DocketRecordFor(core(), 15, key, "20240815"), 0);
    // A record 366 days old is kept; one older is reused.
    Append(15, vezo::DocketRecord(vezo::DeliveryKey("0001", "20230815", 1), "1"));
    EXPECT_EQ(vezo::DocketRecordFor(core(), 15, key, "20240815"), 0);
    // 29 February 2024 lies in between, so 15 August 2023 is 366 days back and this date 367, just
    // past the limit.
    Append(15, vezo::DocketRecord(vezo::DeliveryKey("0002", "20230814", 1), "2"));
    EXPECT_EQ(vezo::DocketRecordFor(core(), 15, key, "20240815"), 2);
    // A free record comes first, the delivery's own record before all.
    Append(15, vezo::DocketRecord(vezo::DeliveryKey("0000", "20240101", 1), ""));
    EXPECT_EQ(vezo::DocketRecordFor(core(), 15, key, "20240815"), 3);
    Append(15, vezo::DocketRecord(key, "9"));
    EXPECT_EQ(vezo::DocketRecordFor(core(), 15, key, "20240815"), 4);
}

// The record of another delivery is left alone, a freed one is taken, and the delivery's own
// record wins over the freed one although it comes later in the table.
TEST_F(SalesLinesTest, OrderRecordColumnsAndReuse) {
    const std::string rec = vezo::OrderRecord("PO-55", "0007", 3, "20240815", 123.4);
    // Number 16, customer 4, truck 2, date 8 and amount 8 columns wide after the blank, then 25
    // blanks: 64 in all, the length of the freed record below.
    EXPECT_EQ(rec, " PO-55           0007 320240815  123.40" + std::string(25, ' '));
    const std::string key = vezo::DeliveryKey("0007", "20240815", 3);
    EXPECT_EQ(vezo::OrderRecordFor(core(), 16, key), 0);
    Append(16, vezo::OrderRecord("X", "0001", 1, "20240815", 1));
    Append(16, " " + std::string(63, '0'));  // a freed record
    EXPECT_EQ(vezo::OrderRecordFor(core(), 16, key), 2);
    Append(16, rec);
    EXPECT_EQ(vezo::OrderRecordFor(core(), 16, key), 3);
}

}  // namespace

namespace {

TEST_F(SalesLinesTest, TakeBackDayOfOneTruckFreesEmptiedLines) {
    // Customer 0001's week: products 0010..0040 by truck 3, 0020 also by truck 4; 0002 after.
    Sell("0001", "0010", 3, 2, "  5");
    Sell("0001", "0020", 3, 2, "  2");
    Sell("0001", "0020", 3, 3, "  1");  // another day stays
    Sell("0001", "0020", 4, 2, "  9");
    // Unlike a blank, a 0 is stored as a line and takes record 4, which is why product 0040 is
    // record 5 below.
    Sell("0001", "0030", 3, 2, "  0");  // a recorded 0 is nothing to take back
    Sell("0001", "0040", 3, 2, " 11");
    Sell("0002", "0010", 3, 2, "  6");
    std::vector<std::pair<std::string, long>> taken;
    // The key stops after customer and week, so it covers every product of that week; truck 3 and
    // day 2 narrow it down. The callback gets each line with the quantity taken from it.
    ASSERT_EQ(vezo::TakeBackDay(core(), 4, "000120240812", 3, 2,
                                [&](const std::string& line, long q) {
                                    taken.emplace_back(line.substr(13, 4), q);
                                }),
              0);
    EXPECT_EQ(taken,
              (std::vector<std::pair<std::string, long>>{{"0010", 5}, {"0020", 2}, {"0040", 11}}));
    const auto recs = Records(4);
    EXPECT_EQ(recs[0].substr(1, 12), "000000000000");  // freed
    EXPECT_EQ(recs[1].substr(1, 12), "000120240812");  // day 3 left
    // Columns 18 to 26 are days 1 to 3: day 2 is blanked and the 1 of day 3 keeps the line from
    // being freed.
    EXPECT_EQ(recs[1].substr(17, 9), std::string(6, ' ') + "  1");
    EXPECT_EQ(recs[2].substr(20, 3), "  9");           // truck 4 untouched
    EXPECT_EQ(recs[4].substr(1, 12), "000000000000");  // freed
    EXPECT_EQ(recs[5].substr(1, 4), "0002");
    EXPECT_EQ(recs[5].substr(20, 3), "  6");
}

TEST_F(SalesLinesTest, PricingColumnsOfAWrittenLine) {
    std::string cust(444, ' ');
    // These offsets count from 0, so they are columns 357, 323 and 361 of the customer record. The
    // contract case joins them after a star: 12, 3 and 50 give *12350.
    cust.replace(356, 2, "12");
    cust.replace(322, 1, "3");
    cust.replace(360, 2, "50");
    struct Case {
        double litreDisc, discRate, special;
        int lvl, lvl2;
        bool contract;
        const char* cols39to44;
        // The first four of columns 39 to 44 hold the discount and the last two the price levels:
        // rate 12.5 with levels 3 and -2 gives 12.5, 3 and N. A litre discount of 4.4 shows as LD
        // 4.
        const char* cols63to68;
    } cases[] = {
        {4.4, 0, 0, 2, 1, false, "LD 421", "keep  "},
        {0, 12.5, 0, 3, -2, false, "12.53N", "D12.50"},
        {0, 0, 1.25, 1, 1, false, " 0.011", "  1.25"},
        {0, 0, 0, 0, 0, true, " 0.000", "*12350"},
    };
    for (const auto& c : cases) {
        shared::PricingValues p;
        p.LitreDisc = c.litreDisc;
        p.DiscRate = c.discRate;
        p.SpecialPrice = c.special;
        p.PriceLvl = c.lvl;
        p.PriceLvl2 = c.lvl2;
        std::string line = vezo::NewLine("0001", "20240812", "0010");
        // Filled beforehand to show that a litre discount leaves columns 63 to 68 alone, while the
        // other cases overwrite all six.
        line.replace(62, 6, "keep  ");
        vezo::PutPricingColumns(line, p, c.contract, cust);
        EXPECT_EQ(line.substr(38, 6), c.cols39to44) << c.cols39to44;
        EXPECT_EQ(line.substr(62, 6), c.cols63to68) << c.cols63to68;
        EXPECT_EQ(line.size(), 68u);
    }
}

}  // namespace
