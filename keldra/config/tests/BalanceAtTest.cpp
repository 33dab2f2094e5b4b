// Balances as at a week-ending date from the sales lines, credits, adjustments and payments of a
// fixture folder, for an ordinary customer and for a contra account.
#include "keldra/config/BalanceAt.h"

#include "PricingFixture.h"
#include "keldra/config/Pricing.h"
#include "shared/records/RateFiles.h"

namespace {

class BalanceAt : public PricingFixture {
protected:
    void SetUp() override {
        PricingFixture::SetUp();
        Table("product", keldra::kProductSlot, "CODE", 2, {Rec(85, {{2, "0001"}, {6, "0100"}, {37, "2.00"}})});
        Table("prdprice", keldra::kPriceSlot, "CODE", 3,
              {Rec(98, {{2, "0001"}, {6, "20240101"}, {14, "10.00"}, {19, "  0.8000"}, {27, "  1.0000"}})});
        Table("invprod", keldra::kSalesSlot, "CCODE", keldra::kCcodeTagSlot);
        core().TagHandle[keldra::kInvconTagSlot] = xb::d4tag(core().DbHandle[keldra::kSalesSlot], "INVCON");
        Table("credit", keldra::kCreditSlot, "CUST", 8);
        Table("adjust", keldra::kAdjustSlot, "CUST", 9);
        Table("cpayment", keldra::kPaymentSlot, "CUST", 6);
        RateFile("cartgst.dat", shared::kCartGstFileNo, {{"10", "20240101"}});
    }
    void TearDown() override {
        core().Files.closeAll();
        PricingFixture::TearDown();
    }
    void Add(int slot, const std::string& rec) {
        core().RecStr = rec;
        ASSERT_EQ(shared::WriteRecord(core(), slot, 0), 0);
    }
    // A weekly sales line of schedule 1 with tax on schedule 1, qty on day d.
    void Sale(const char* cust, const char* week, int d, const char* qty, const char* invCo = "1",
              const char* over = "") {
        Add(keldra::kSalesSlot, Rec(68, {{2, cust}, {6, week}, {14, "0001"}, {18 + 3 * (d - 1), qty}, {43, "1"},
                                         {44, "1"}, {46, invCo}, {63, over}}));
    }
    void Credit(const char* cust, const char* date, const char* qty, const char* deliv) {
        Add(keldra::kCreditSlot,
            Rec(44, {{2, cust}, {6, date}, {14, "0001"}, {18, qty}, {25, "1"}, {26, "1"}, {27, deliv}, {35, "1"}}));
    }
    void Adjust(const char* cust, const char* date, const char* total) {
        Add(keldra::kAdjustSlot, Rec(56, {{2, cust}, {6, date}, {14, total}}));
    }
    void Payment(const char* cust, const char* date, const char* amount) {
        Add(keldra::kPaymentSlot, Rec(36, {{2, cust}, {6, date}, {14, amount}}));
    }
    static std::string Cust(const char* code) { return Rec(444, {{2, code}}); }
};

TEST_F(BalanceAt, SalesLessCreditsPlusAdjustmentsLessPayments) {
    Sale("0012", "20240805", 1, "  2");
    Credit("0012", "20240806", "  1", "20240805");
    Adjust("0012", "20240807", "    5.00");
    Payment("0012", "20240808", "    3.00");
    keldra::Pricing p(core(), cfg_, 0);
    p.PeriodTo = "20240811";
    EXPECT_NEAR(keldra::CustBalAt(p, Cust("0012")), 2.20 - 1.10 + 5.00 - 3.00, 1e-9);
}

TEST_F(BalanceAt, OnlyTheCustomersDetailUpToTheDate) {
    Sale("0019", "20240805", 1, " 10");
    Sale("0020", "20240811", 7, "  1");   // the week starts on the date: its day 7 counts too
    Sale("0020", "20240812", 1, "  5");   // the week after: nothing of it
    Sale("0021", "20240805", 1, " 10");
    Adjust("0020", "20240811", "    1.00");
    Adjust("0020", "20240812", "   40.00");
    Payment("0019", "20240801", "    9.00");
    Payment("0020", "20240812", "   50.00");  // the day after
    Payment("0021", "20240801", "    9.00");
    keldra::Pricing p(core(), cfg_, 0);
    p.PeriodTo = "20240811";
    EXPECT_NEAR(keldra::CustBalAt(p, Cust("0020")), 1.10 + 1.00, 1e-9);
    EXPECT_DOUBLE_EQ(keldra::CustBalAt(p, Cust("0030")), 0);  // no line at all
}

TEST_F(BalanceAt, ContraAccountFromTheContractLinesChargedToIt) {
    // 10 units of 2 litres at 5 cents a litre: 1.00 cartage and 0.10 tax a line.
    Sale("C001", "20240805", 1, " 10", "9", "*05 00");  // blank index: account 1
    Sale("C001", "20240729", 1, " 10", "9", "*05100");
    Sale("C002", "20240805", 1, " 10", "9", "*05200");
    Sale("C001", "20240812", 1, " 10", "9", "*05100");  // after the date
    Sale("9001", "20240805", 1, " 10");                 // the contra account's own sales do not count
    Adjust("9001", "20240801", "    2.00");
    Payment("9001", "20240802", "    1.00");
    keldra::Pricing p(core(), cfg_, 0);
    p.PeriodTo = "20240811";
    p.PeriodFrom = "20240805";
    EXPECT_NEAR(keldra::ContraBalAt(p, 1, Cust("9001")), 1.10 + 1.10 + 2.00 - 1.00, 1e-9);
    EXPECT_EQ(p.PeriodFrom, "        ");
    EXPECT_NEAR(keldra::ContraBalAt(p, 2, Cust("9001")), 1.10 + 2.00 - 1.00, 1e-9);
    EXPECT_NEAR(keldra::ContraBalAt(p, 3, Cust("9001")), 2.00 - 1.00, 1e-9);
    // The customer-code order is selected again on the sales lines.
    EXPECT_EQ(shared::SeekRecord(core(), "9001", keldra::kSalesSlot), 0);
}

TEST_F(BalanceAt, FromAClosingOnlyWhatFollowsItCountsAndTheChargeBackWhenAsked) {
    Sale("0012", "20240729", 1, "  5");  // before the closing
    Sale("0012", "20240805", 1, "  2");
    Sale("C001", "20240729", 1, " 10", "9", "*05 00");  // before the closing
    Sale("C001", "20240805", 1, " 10", "9", "*05 00");
    Adjust("9001", "20240801", "    2.00");  // before the closing
    Payment("9001", "20240806", "    1.00");
    keldra::Pricing p(core(), cfg_, 0);
    p.PeriodTo = "20240811";
    const keldra::BalanceStart start{3.00, "20240805"};
    EXPECT_NEAR(keldra::CustBalAt(p, Cust("0012"), start), 3.00 + 2.20, 1e-9);
    // The cartage 1.10; charged back, also the 10 units at 1.00 with their 10 % tax.
    EXPECT_NEAR(keldra::ContraBalAt(p, 1, Cust("9001"), start), 3.00 + 1.10 - 1.00, 1e-9);
    EXPECT_EQ(p.PeriodFrom, "20240805");
    EXPECT_NEAR(keldra::ContraBalAt(p, 1, Cust("9001"), start, true), 3.00 + 1.10 + 11.00 - 1.00, 1e-9);
}

}  // namespace
