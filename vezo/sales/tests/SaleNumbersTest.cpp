// The docket and order numbers of a sale and the next customer of the round, over fixture
// tables: a number of another delivery asks, a re-saved delivery keeps its records, the order
// record's columns, and the round and drop order across rounds.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/forms/Constants.h"
#include "platform/forms/Headless.h"
#include "platform/os/Clock.h"
#include "platform/os/testing/TempFolder.h"
#include "platform/xbase/Calls.h"
#include "shared/records/RecordFields.h"
#include "shared/records/Tables.h"
#include "shared/schema/Schema.h"
#include "vezo/core/State.h"
#include "vezo/sales/SaleNumbers.h"
#include "vezo/sales/SalesLines.h"

namespace {

// Checks how the docket and order numbers of a sale are stored and how the next customer of a
// round is found, against tables created in a temporary folder. SetUp builds the state and opens
// empty docket and order tables; the test that needs customers adds that table itself. The tests
// call the sales functions on the shared core, answer their questions through the headless
// runtime, and compare what was stored as whole records in record-number order, so a shifted
// column or a changed width fails them.
class SaleNumbersTest : public ::testing::Test {
  protected:
    void SetUp() override {
        state_ = std::make_unique<vezo::State>(folder_.dir().string() + "/", clock_, rt_);
        Table("docketno", vezo::kDocketSlot, "CODE");
        Table("ordernum", vezo::kOrderSlot, "CODE");
    }
    // Drops the state while the folder, clock and runtime it was built with still exist.
    void TearDown() override { state_.reset(); }

    shared::Core& core() { return state_->core; }

    // Creates the table from its schema, opens it in slot under tag and appends recs in the given
    // order, the first as record 1. A failed ASSERT leaves only this helper, not the test that
    // called it.
    void Table(const char* name, int slot, const char* tag,
               const std::vector<std::string>& recs = {}) {
        const auto* t = shared::schema::findTable(name);
        ASSERT_NE(t, nullptr);
        ASSERT_EQ(xb::d4create(core().CbHandle, core().DataDir + std::string(t->name),
                               shared::schema::dbfFields(*t), shared::schema::tagDefs(*t, {})),
                  0);
        shared::OpenTable(core(), t->name, slot, tag, slot, shared::OpenChecks::None);
        for (const auto& r : recs) {
            // WriteRecord takes its data from RecStr, and record number 0 appends.
            core().RecStr = r;
            ASSERT_EQ(shared::WriteRecord(core(), slot, 0), 0);
        }
    }
    std::vector<std::string> Records(int slot) {
        std::vector<std::string> out;
        xb::Table* db = core().DbHandle[static_cast<std::size_t>(slot)];
        // Goes by record number, not by tag, so the result shows which record was written over.
        for (long r = 1; r <= xb::d4recCountDo(db); ++r) {
            xb::d4goLow(db, r, 0);
            out.push_back(shared::ReadRecord(core(), slot));
        }
        return out;
    }
    // A customer delivered on day 3 by round at drop.
    static std::string Customer(const char* code, const char* round, const char* drop,
                                const char* suspended = " ") {
        std::string r(444, ' ');
        shared::PutField(r, 2, 4, code);
        // Each day has six columns, two for the round and four for the drop: day 3 starts at 31 +
        // 12 = 43, its drop at 45.
        shared::PutField(r, 31 + 6 * 2, 2, round);
        shared::PutField(r, 33 + 6 * 2, 4, drop);
        shared::PutField(r, 352, 1, suspended);
        return r;
    }

    os::testing::TempFolder folder_{"vezo_salenumbers"};
    os::Clock clock_{os::DateTime{2024, 8, 15, 9, 0, 0, 0}};
    forms::Headless rt_;
    std::unique_ptr<vezo::State> state_;
};

TEST_F(SaleNumbersTest, DocketOfAnotherDeliveryAsksAndResaveReplaces) {
    ASSERT_EQ(vezo::WriteDocketNo(core(), "0001", "20240815", 3, "5001"), 0);
    const std::string other = vezo::DeliveryKey("0002", "20240815", 3);
    rt_.answer(forms::vbNo, "Docket No entered has been used! Proceed?");
    EXPECT_FALSE(vezo::DocketNoAccepted(core(), rt_, "5001", other));
    rt_.answer(forms::vbYes, "Docket No entered has been used! Proceed?");
    EXPECT_TRUE(vezo::DocketNoAccepted(core(), rt_, "5001", other));
    // The delivery's own number and a new number pass without a question.
    EXPECT_TRUE(
        vezo::DocketNoAccepted(core(), rt_, "5001", vezo::DeliveryKey("0001", "20240815", 3)));
    EXPECT_TRUE(vezo::DocketNoAccepted(core(), rt_, "5002", other));
    EXPECT_EQ(rt_.messages().size(), 2u);

    // Yes records the number for both; re-saving a delivery replaces its number in place.
    ASSERT_EQ(vezo::WriteDocketNo(core(), "0002", "20240815", 3, "5001"), 0);
    ASSERT_EQ(vezo::WriteDocketNo(core(), "0001", "20240815", 3, "5003"), 0);
    ASSERT_EQ(vezo::WriteDocketNo(core(), "0001", "20240815", 4, " "), 0);  // nothing
    const auto recs = Records(vezo::kDocketSlot);
    ASSERT_EQ(recs.size(), 2u);
    // A blank, customer 4, date 8, truck 2 and number 10 columns wide. Delivery 0001 is still
    // record 1, with 5003 in place of 5001.
    EXPECT_EQ(recs[0], " 000120240815 35003      ");
    EXPECT_EQ(recs[1], " 000220240815 35001      ");
}

// The date loses its century, so code and date make ten characters, the width of the number in a
// docket record.
TEST_F(SaleNumbersTest, ContractDocketNoIsCodeAndDate) {
    EXPECT_EQ(vezo::MadeUpDocketNo("0042", "20240815"), "0042240815");
}

TEST_F(SaleNumbersTest, OrderNumberWrittenOnceAndReplaced) {
    ASSERT_EQ(vezo::WriteOrderNo(core(), "  ", "0007", 3, "20240815", 10), 0);
    EXPECT_TRUE(Records(vezo::kOrderSlot).empty());
    ASSERT_EQ(vezo::WriteOrderNo(core(), " PO-1 ", "0007", 3, "20240815", 10), 0);
    // Customer, truck and date are those of PO-1, so its record is overwritten, amount included.
    ASSERT_EQ(vezo::WriteOrderNo(core(), "PO-2", "0007", 3, "20240815", 12.5), 0);
    const auto recs = Records(vezo::kOrderSlot);
    ASSERT_EQ(recs.size(), 1u);
    EXPECT_EQ(recs[0], " PO-2            0007 320240815   12.50" + std::string(25, ' '));
}

TEST_F(SaleNumbersTest, NextCustomerAcrossRoundsPassingSuspended) {
    // By drop, round 1 runs 0002, 0001, 0003, 0005, which is neither code nor record order.
    Table("customer", 1, "CODE",
          {Customer("0001", " 1", "   2"), Customer("0002", " 1", "   1"),
           Customer("0003", " 1", "   3", "1"), Customer("0004", " 2", "   1"),
           Customer("0005", " 1", "   4")});
    auto next = [&](const char* code) {
        shared::SeekRecord(core(), code, 1);
        return shared::FieldAt(vezo::NextRoundCustomer(core(), core().RecStr, 3), 2, 4);
    };
    EXPECT_EQ(next("0002"), "0001");
    EXPECT_EQ(next("0001"), "0005");  // 0003 is suspended
    EXPECT_EQ(next("0005"), "0004");  // the first drop of the next round
    // After the last drop of the last round comes a blank record of full width, not round 1 again.
    const std::string end = vezo::NextRoundCustomer(core(), Customer("0004", " 2", "   1"), 3);
    EXPECT_EQ(end, std::string(444, ' '));
    // The table is back on its code tag.
    EXPECT_EQ(shared::SeekRecord(core(), "0003", 1), 0);
}

}  // namespace
