// The penalty-interest run through the test driver: the interest of a customer's buckets, who is
// charged (the cent, the minimum, the marks), the adjustment byte for byte over a freed record
// and appended, balance and ledger, and the guard against charging a date twice.
#include "pellmar/core/tests/Fixture.h"
#include "pellmar/credit/ApplyPIR.h"
#include "pellmar/credit/tests/DbfRecords.h"
#include "shared/text/TextHelpers.h"
#include "platform/xbase/Journal.h"

using namespace forms;
using fixture::Rec;
using pellmar::ApplyPIR;

namespace {

// A customer whose buckets hold the amounts given from bucket 1 on.
std::string Customer(const std::string& code, const std::vector<double>& buckets) {
    std::string r = Rec(444, {{2, code}, {6, "CUSTOMER " + code}});
    double balance = 0;
    for (std::size_t k = 0; k < buckets.size(); ++k) {
        shared::PutField(r, 373 + 8 * static_cast<int>(k), 8, shared::FormatMoney(buckets[k], 8));
        balance += buckets[k];
    }
    shared::PutField(r, 363, 10, shared::FormatMoney(balance, 10));
    return r;
}

std::string Creditor(const std::string& code, const std::string& grace, const std::string& pir) {
    return Rec(460, {{2, code}, {459, grace}, {460, pir}});
}

std::string Adjust(const std::string& code, const std::string& date, const std::string& type,
                   const std::string& num) {
    return Rec(56,
               {{2, code}, {6, date}, {14, "   10.00"}, {22, "Admin Fee"}, {41, type}, {42, num}});
}

class PenaltyRun : public fixture::Folder {
  protected:
    void SetUp() override {
        fixture::Folder::SetUp();
        s().UserName = "SM";
        s().UserLevel = 1;
        s().Today = "20240913";
        core().WeekRec = shared::WeekRecord::FromText("62024090620240912");
        s().cfg.Config1.SetPirRate("10");
        s().cfg.Config1.SetLedgerOn("1");
        Put("number.dat", fixture::Int32(0) + fixture::Int32(0) + fixture::Int32(41));
        Table("genled", {Rec(325, {{2, "2140"}}), Rec(325, {{2, "4010"}})});
    }
    // Opens the screen, types the minimum, runs it as often as asked, answering each message.
    void Run(const std::string& minimum, int runs, const std::vector<std::string>& messages) {
        for (const auto& m : messages) d.answer(vbOK, m);
        d.onModal<ApplyPIR>("ApplyPIR", [&](ApplyPIR& f) {
            EXPECT_EQ(f.Label2.Caption(), "12-09-2024");
            if (!minimum.empty()) d.type(f.Text1[0], minimum);
            for (int i = 0; i < runs; ++i) d.click(f.Command1);
            d.click(f.Command2);
        });
        ApplyPIR f(s());
        f.Show(vbModal);
        EXPECT_EQ(rt_.pendingAnswers(), 0u);
    }
    std::vector<std::string> Records(const std::string& table) const {
        return fixture::DbfRecords(dir() + table + ".dbf");
    }
    // The September amount of this financial year of a ledger account.
    double September(const std::string& account) const {
        for (const auto& r : Records("genled"))
            if (r.substr(1, 4) == account) return shared::NumVal(r.substr(61, 12));
        return -1;
    }
};

TEST(PenaltyInterest, GraceWeeksRateAndRounding) {
    // Bucket k holds 2^(k-1) dollars, so the sum shows which buckets were counted.
    std::string rec(444, ' ');
    for (int k = 1; k <= 9; ++k)
        shared::PutField(rec, 373 + 8 * (k - 1), 8, shared::FormatMoney(1 << (k - 1), 8));
    const std::pair<const char*, double> graces[] = {{"0", 511}, {" ", 511}, {"A", 511},
                                                     {"4", 496}, {"8", 256}, {"9", 0}};
    for (const auto& [grace, want] : graces)
        EXPECT_DOUBLE_EQ(pellmar::PenaltyInterest(rec, grace, 5200), want) << grace;

    auto over = [](double sum) {
        std::string r(444, ' ');
        shared::PutField(r, 373 + 8 * 8, 8, shared::FormatMoney(sum, 8));
        return r;
    };
    EXPECT_DOUBLE_EQ(pellmar::PenaltyInterest(over(520), "2", 10), 1.00);
    EXPECT_DOUBLE_EQ(pellmar::PenaltyInterest(over(100), "2", 12), 0.23);
    EXPECT_DOUBLE_EQ(pellmar::PenaltyInterest(over(-520), "2", 10), -1.00);
    EXPECT_DOUBLE_EQ(pellmar::PenaltyInterest(over(520), "2", 0), 0);
}

TEST_F(PenaltyRun, ChargesMarkedCustomersAboveACentFromTheMinimum) {
    // Rate 10: a sum of 5.20 past the grace weeks gives 0.01.
    const std::vector<double> old2 = {50, 50};  // the two grace weeks are not counted
    auto due = [&](double sum) {
        std::vector<double> b = old2;
        b.push_back(sum);
        return b;
    };
    Table("customer",
          {Customer("0001", due(5.20)), Customer("0002", due(10.40)), Customer("0003", due(15.60)),
           Customer("0004", due(520.00)), Customer("0005", due(-520.00)),
           Customer("0006", due(520.00)), Customer("0007", due(520.00))});
    Table("creditor",
          {Creditor("0001", "2", "1"), Creditor("0002", "2", "1"), Creditor("0003", "2", "1"),
           Creditor("0004", "2", "1"), Creditor("0005", "2", "1"), Creditor("0007", "2", " ")});
    // A freed adjustment and another customer's adjustment of the date.
    Table("adjust", {Rec(56, {{2, "0000"}, {6, "00000000"}, {22, "OLD"}}),
                     Adjust("0009", "20240912", "P", "     40")});
    Run("0.03", 1, {"Operation Complete"});

    const auto adj = Records("adjust");
    ASSERT_EQ(adj.size(), 3u);
    EXPECT_EQ(adj[0], " 000320240912    0.03Penalty Interest   P     42        ");
    EXPECT_EQ(adj[2], " 000420240912    1.00Penalty Interest   P     43        ");
    EXPECT_EQ(Get("number.dat").substr(8, 4), fixture::Int32(43));
    const auto cust = Records("customer");
    // Balance and the current week's bucket grow by the charge; the others do not change.
    EXPECT_EQ(cust[3].substr(362, 10), "    621.00");
    EXPECT_EQ(cust[3].substr(372, 8), "   51.00");
    EXPECT_EQ(cust[3].substr(388, 8), "  520.00");
    EXPECT_EQ(cust[1].substr(362, 10), "    110.40");
    EXPECT_EQ(cust[6].substr(362, 10), "    620.00");
    EXPECT_DOUBLE_EQ(September("2140"), 1.03);
    EXPECT_DOUBLE_EQ(September("4010"), 1.03);
    EXPECT_FALSE(xb::journalIn(dir()));  // the run's writes are committed
}

TEST_F(PenaltyRun, AnotherAdjustmentOfTheDateDoesNotStopItAndASecondRunChargesNobody) {
    Table("customer", {Customer("0001", {0, 0, 520}), Customer("0002", {0, 0, 520}),
                       Customer("0003", {0, 0, 520})});
    Table("creditor",
          {Creditor("0001", "2", "1"), Creditor("0002", "2", "1"), Creditor("0003", "2", "1")});
    Table("adjust", {Adjust("0002", "20240912", "I", "     40")});
    Run("", 2,
        {"Operation Complete", "Penalty Interest has been added for this date",
         "Operation Complete"});
    const auto adj = Records("adjust");
    ASSERT_EQ(adj.size(), 4u);
    for (std::size_t i = 1; i <= 3; ++i)
        EXPECT_EQ(adj[i].substr(1, 4) + adj[i].substr(40, 1), "000" + std::to_string(i) + "P");
    EXPECT_DOUBLE_EQ(September("4010"), 3.00);
    const auto cust = Records("customer");
    for (const auto& c : cust) EXPECT_EQ(c.substr(362, 10), "    521.00") << c.substr(1, 4);
}

TEST_F(PenaltyRun, ChargesAreAdjustmentsOfTheDailySummary) {
    s().cfg.Config1.SetSummaryOn("1");
    auto onRound = [](std::string rec, const std::string& round) {
        shared::PutField(rec, 31, 2, round);
        return rec;
    };
    Table("customer", {onRound(Customer("0001", {0, 0, 520}), " 3"),
                       onRound(Customer("0002", {0, 0, 1040}), " 3"),
                       onRound(Customer("0003", {0, 0, 520}), "12")});
    Table("creditor",
          {Creditor("0001", "2", "1"), Creditor("0002", "2", "1"), Creditor("0003", "2", "1")});
    Table("adjust");
    // A record of the day and round already there: the charges are added to it.
    std::string kept = Rec(101, {{2, "20240912"}, {10, " 3"}});
    shared::PutField(kept, 72, 10, shared::FormatMoney(5, 10));
    Table("summary", {kept});
    Run("", 1, {"Operation Complete"});
    const auto sum = Records("summary");
    ASSERT_EQ(sum.size(), 2u);
    EXPECT_EQ(sum[0].substr(1, 10), "20240912 3");
    EXPECT_DOUBLE_EQ(shared::NumVal(sum[0].substr(41, 10)), 3.00);  // adjustments
    EXPECT_DOUBLE_EQ(shared::NumVal(sum[0].substr(51, 10)), 0);     // no tax
    EXPECT_DOUBLE_EQ(shared::NumVal(sum[0].substr(71, 10)), 5.00);  // payments kept
    EXPECT_EQ(sum[1].substr(1, 10), "2024091212");
    EXPECT_DOUBLE_EQ(shared::NumVal(sum[1].substr(41, 10)), 1.00);
}

}  // namespace
