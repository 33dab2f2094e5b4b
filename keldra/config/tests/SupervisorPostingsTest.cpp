// The supervisor's postings on a fixture folder: a deleted sale gives the stock back, takes the
// day's count off the truck, the value off the balance and its week, and reverses the ledger
// pairs; the truck count always goes to the posting's day; the ledger year is the clock's at
// each call.
#include "keldra/config/SupervisorPostings.h"

#include "PricingFixture.h"
#include "shared/postings/StockPostings.h"
#include "shared/records/DateEntry.h"
#include "shared/text/DateHelpers.h"

namespace {

class SupervisorPostings : public PricingFixture {
protected:
    void SetUp() override {
        PricingFixture::SetUp();
        clock_.set(os::DateTime{2014, 9, 15, 10, 0, 0, 0});
        core().WeekRec.WeekDay1 = "6";
        core().WeekRec.WeekStartDate = "20140912";  // a Friday
        core().WeekRec.WeekEndDate = "20140918";
        cfg_.Config1.SetLedgerOn("1");
        Table("customer", 1, "CODE", 1, {Rec(444, {{2, "0012"}, {363, "     30.00"}, {373, "   30.00"}})});
        Table("product", 2, "CODE", 2, {Rec(85, {{2, "0001"}, {41, "    10"}})});
        Table("truck", 6, "TRUCK", 6, {Rec(292, {{2, " 4"}, {4, "0001"}, {52, "   7"}})});
        std::vector<std::string> accounts;
        for (const char* a : {"1010", "2140", "2160", "3120", "4010", "4910", "6510"})
            accounts.push_back(Rec(325, {{2, a}}));
        Table("genled", 7, "CODE", 7, accounts);
    }
    std::string Seek(const std::string& key, int slot) {
        EXPECT_EQ(shared::SeekRecord(core(), key, slot), 0) << key;
        return core().RecStr;
    }
    double Month(const char* account, int col) { return shared::NumVal(shared::FieldAt(Seek(account, 7), col, 12)); }
};

TEST_F(SupervisorPostings, DeletedSaleOfDayFive) {
    // 3 units at 1.00 with 10 % tax and a cost of 0.80, sold on Tuesday 16-09-2014 from truck 4.
    shared::SetWeekOf(core(), "20140916");
    ASSERT_EQ(core().DayNo, 5);
    EXPECT_EQ(keldra::AdjustQty(core(), "0001", 3, 2), "");
    EXPECT_EQ(keldra::AdjustTruck(core(), " 40001", -3, 6, shared::kTruckSold), "");
    EXPECT_EQ(keldra::ReduceCustBal(core(), "0012", 3.30, 1), "");
    EXPECT_EQ(keldra::UpDateGl(core(), cfg_, -3.30, -0.30, 2.40, "16-09-2014"), "");

    EXPECT_EQ(shared::FieldAt(Seek("0001", 2), 41, 6), "    13");
    EXPECT_EQ(shared::FieldAt(Seek(" 40001", 6), 52, 4), "   4");  // Sold(5)
    const std::string cust = Seek("0012", 1);
    EXPECT_EQ(shared::FieldAt(cust, 363, 10), "     26.70");
    EXPECT_EQ(shared::FieldAt(cust, 373, 8), "   26.70");
    constexpr int kSeptember = 38 + 12 * 2;
    EXPECT_DOUBLE_EQ(Month("4010", kSeptember), -3.30);
    EXPECT_DOUBLE_EQ(Month("2140", kSeptember), -3.30);
    EXPECT_DOUBLE_EQ(Month("6510", kSeptember), -0.30);
    EXPECT_DOUBLE_EQ(Month("3120", kSeptember), -0.30);
    EXPECT_DOUBLE_EQ(Month("2160", kSeptember), 2.40);
    EXPECT_DOUBLE_EQ(Month("4910", kSeptember), 2.40);
    EXPECT_DOUBLE_EQ(Month("1010", 38), 0);

    // Unknown codes change nothing and add nothing.
    EXPECT_EQ(keldra::AdjustQty(core(), "0099", 3, 2), "");
    EXPECT_EQ(keldra::ReduceCustBal(core(), "0099", 3.30, 1), "");
    EXPECT_EQ(xb::d4recCountDo(core().DbHandle[2]), 1);
    EXPECT_EQ(xb::d4recCountDo(core().DbHandle[1]), 1);
}

TEST_F(SupervisorPostings, TruckCountAlwaysOnThePostingsDay) {
    // On the last day of the week a supplier function (22) of the main program would count the
    // next day; the supervisor's goes to day 7, and a missing record is appended.
    core().DayNo = 7;
    core().FuncCode = 22;
    EXPECT_EQ(keldra::AdjustTruck(core(), " 40002", 5, 6, shared::kTruckLoaded), "");
    xb::Table* truck = core().DbHandle[6];
    EXPECT_EQ(xb::d4recCountDo(truck), 2);
    // The table stays on the appended record.
    EXPECT_EQ(shared::FieldAt(shared::ReadRecord(core(), 6), 4, 4), "0002");
    const std::string rec = Seek(" 40002", 6);
    EXPECT_EQ(shared::FieldAt(rec, 32, 4), "   5");       // Loaded(7)
    EXPECT_EQ(shared::FieldAt(rec, 176, 4), "    ");      // NextLoaded untouched
}

TEST_F(SupervisorPostings, LedgerYearOfTheClockAtEachCall) {
    constexpr int kPrevAugust = 182 + 12;
    constexpr int kJuly = 38, kPrevJuly = 182;
    // 15-09-2014: 10-08-2013 and 10-08-2012 both go to last year's August.
    EXPECT_EQ(keldra::PostLedger(core(), cfg_, "4010", "20130810", 7, 1.00), "");
    EXPECT_EQ(keldra::PostLedger(core(), cfg_, "4010", "20120810", 7, 2.00), "");
    EXPECT_DOUBLE_EQ(Month("4010", kPrevAugust), 3.00);
    // An asset posted into last year carries into this year's July, and equity follows.
    EXPECT_EQ(keldra::PostLedger(core(), cfg_, "2140", "20130810", 7, 5.00), "");
    EXPECT_DOUBLE_EQ(Month("2140", kPrevAugust), 5.00);
    EXPECT_DOUBLE_EQ(Month("2140", kJuly), 5.00);
    EXPECT_DOUBLE_EQ(Month("1010", kJuly), 5.00);
    // The same posting after the clock passed 1 July 2015 lands in last year's July.
    EXPECT_EQ(keldra::PostLedger(core(), cfg_, "4010", "20140710", 7, 4.00), "");
    EXPECT_DOUBLE_EQ(Month("4010", kJuly), 4.00);
    clock_.set(os::DateTime{2015, 7, 2, 8, 0, 0, 0});
    EXPECT_EQ(keldra::PostLedger(core(), cfg_, "4010", "20140710", 7, 4.00), "");
    EXPECT_DOUBLE_EQ(Month("4010", kPrevJuly), 4.00);
    // With the ledger off nothing is posted.
    cfg_.Config1.SetLedgerOn("0");
    EXPECT_EQ(keldra::PostLedger(core(), cfg_, "4010", "20140710", 7, 4.00), "");
    EXPECT_EQ(keldra::UpDateGl(core(), cfg_, 1, 1, 1, "10-07-2014"), "");
    EXPECT_DOUBLE_EQ(Month("4010", kPrevJuly), 4.00);
}

TEST_F(SupervisorPostings, AmountsTooWideForTheirFieldsAreNotStored) {
    constexpr int kSeptember = 38 + 12 * 2;
    // A ledger month of 12 characters: 999999999.99 fits, one cent more does not.
    EXPECT_EQ(keldra::PostLedger(core(), cfg_, "4010", "20140916", 7, 999999999.99), "");
    const std::string account = Seek("4010", 7);
    EXPECT_EQ(keldra::PostLedger(core(), cfg_, "4010", "20140916", 7, 0.01),
              "Amount too large for 4010: 1000000000.00");
    EXPECT_EQ(Seek("4010", 7), account);
    EXPECT_DOUBLE_EQ(Month("4010", kSeptember), 999999999.99);
    // A summary total of 10 characters; the record is not written.
    Table("summary", 8, "DATE", 18, {Rec(102, {{2, "20140916 4"}, {12, "-999990.00"}})});
    const std::string amounts = shared::FormatMoney(-9.99, 8) + std::string(64, ' ');
    EXPECT_EQ(keldra::UpdateSummary(core(), 8, "20140916 4", amounts), "");
    EXPECT_EQ(keldra::UpdateSummary(core(), 8, "20140916 4", amounts),
              "Amount too large for summary: -1000009.98");
    EXPECT_EQ(shared::FieldAt(Seek("20140916 4", 8), 12, 10), "-999999.99");
    // A balance of 10 characters.
    shared::SetWeekOf(core(), "20140916");
    EXPECT_EQ(keldra::ReduceCustBal(core(), "0012", 9999999.00, 1),
              "Amount too large for 0012: -9999969.00");
    EXPECT_EQ(shared::FieldAt(Seek("0012", 1), 363, 10), "     30.00");
}

}  // namespace
