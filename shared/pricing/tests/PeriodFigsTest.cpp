// The period figures on fixture tables: closing balances in weekend, sales lines, credits,
// adjustments and payments of one customer over four Monday weeks (22 July to 18 August 2024,
// closed up to 4 August), priced by a stub whose unit price doubles from 5 August.
#include <gtest/gtest.h>

#include <memory>

#include "platform/forms/Headless.h"
#include "platform/os/Clock.h"
#include "platform/os/testing/TempFolder.h"
#include "platform/xbase/Calls.h"
#include "platform/xbase/Engine.h"
#include "shared/pricing/PeriodFigs.h"
#include "shared/records/Core.h"
#include "shared/records/DateEntry.h"
#include "shared/records/RecordFields.h"
#include "shared/records/Tables.h"
#include "shared/schema/Schema.h"
#include "shared/text/DateHelpers.h"
#include "shared/text/TextHelpers.h"

namespace {

// 1.00 a unit before 5 August 2024, 2.00 from then; discount 0.05 a unit, tax 10 % of the
// amount, cost 0.50 a unit. Counts the terms loaded.
struct StubPricing : shared::LinePricing {
    int lineTerms = 0, creditTerms = 0, days = 0;
    double unitOverride = 0;  // not 0: every day at this price
    void LoadLineTerms(std::string_view) override { ++lineTerms; }
    void ClearLineTerms() override {}
    void LoadCreditTerms(std::string_view) override { ++creditTerms; }
    shared::SaleAmounts PriceDay(std::string_view, std::string_view ymd, long qty) override {
        ++days;
        const double q = static_cast<double>(qty);
        const double unit = unitOverride != 0 ? unitOverride : ymd < "20240805" ? 1.0 : 2.0;
        return {shared::MoneyValue(q * unit, 8), shared::MoneyValue(q * 0.05, 8),
                shared::MoneyValue(q * unit * 0.1, 8), shared::MoneyValue(q * 0.5, 8)};
    }
};

std::string Rec(int width, std::initializer_list<std::pair<int, std::string>> fields) {
    std::string r(static_cast<std::size_t>(width), ' ');
    for (auto& [col, v] : fields) shared::PutField(r, col, static_cast<int>(v.size()), v);
    return r;
}

// A sales line: customer, week start, product, quantities of days 1-7 (blank for none),
// invoice-period digit, truck.
std::string Line(const std::string& cust, const std::string& week, const std::string& prod,
                 std::initializer_list<std::pair<int, int>> qty, const std::string& inv = "1") {
    std::string r = Rec(68, {{2, cust}, {6, week}, {14, prod}, {46, inv}, {47, " 1"}});
    for (auto [d, q] : qty)
        shared::PutField(r, 18 + 3 * (d - 1), 3, shared::PadLeft(std::to_string(q), 3));
    return r;
}

class PeriodFigs : public ::testing::Test {
  protected:
    void SetUp() override {
        core_ = std::make_unique<shared::Core>(folder_.path(), clock_, rt_);
        core_->WeekRec.WeekDay1 = "2";  // Monday
        ASSERT_EQ(shared::GetWeekStart(*core_, "20240731"), "20240729");
        Table("invprod", 4, "CCODE", 12,
              {Line("0001", "20240729", "0001", {{1, 2}, {3, 1}}),
               Line("0001", "20240805", "0001", {{1, 1}, {3, 3}}),
               Line("0001", "20240805", "0002", {{2, 5}}, "9"),  // a contract line
               Line("0001", "20240812", "0001", {{2, 4}}),
               Line("0002", "20240805", "0001", {{1, 9}})});
        Table("credit", 8, "CUST", 18,
              {Rec(44, {{2, "0001"},
                        {6, "20240806"},
                        {14, "0001"},
                        {18, "  1"},
                        {27, "20240801"},
                        {35, "1"}}),
               Rec(44, {{2, "0001"},
                        {6, "20240814"},
                        {14, "0001"},
                        {18, "  1"},
                        {27, "20240813"},
                        {35, "1"}}),
               Rec(44, {{2, "0001"},
                        {6, "20240815"},
                        {14, "0002"},
                        {18, "  2"},
                        {27, "20240813"},
                        {35, "9"}})});
        Table("adjust", 9, "CUST", 19,
              {Rec(56, {{2, "0001"},
                        {6, "20240806"},
                        {14, "    5.00"},
                        {22, "Undercharge"},
                        {41, "I"},
                        {42, "      1"}}),
               Rec(56, {{2, "0001"},
                        {6, "20240807"},
                        {14, "    2.00"},
                        {22, "Interest July"},
                        {41, "P"},
                        {42, "      2"}}),
               Rec(56, {{2, "0001"},
                        {6, "20240813"},
                        {14, "   -3.00"},
                        {22, "Discount given"},
                        {41, "D"},
                        {42, "      3"},
                        {49, "   -0.30"}}),
               Rec(56, {{2, "0001"},
                        {6, "20240815"},
                        {14, "    1.50"},
                        {22, "Interest Aug"},
                        {41, "P"},
                        {42, "      4"}})});
        Table("cpayment", 6, "CUST", 6,
              {Rec(36, {{2, "0001"}, {6, "20240802"}, {14, "   10.00"}, {23, "      1"}}),
               Rec(36, {{2, "0001"}, {6, "20240808"}, {14, "   20.00"}, {23, "      2"}}),
               Rec(36, {{2, "0001"}, {6, "20240814"}, {14, "   30.00"}, {23, "      3"}})});
        Table("weekend", 12, "CUST", 22,
              {Rec(22, {{2, "0001"}, {6, "20240728"}, {14, "  100.00"}}),
               Rec(22, {{2, "0001"}, {6, "20240804"}, {14, "  150.00"}})});
    }
    void TearDown() override { core_.reset(); }

    void Table(const char* name, int slot, const char* tag, int tagSlot,
               std::vector<std::string> recs) {
        const auto* t = shared::schema::findTable(name);
        ASSERT_NE(t, nullptr) << name;
        ASSERT_EQ(xb::d4create(core_->CbHandle, core_->DataDir + std::string(t->name),
                               shared::schema::dbfFields(*t), shared::schema::tagDefs(*t, {})),
                  0);
        shared::OpenTable(*core_, t->name, slot, tag, tagSlot);
        for (auto& r : recs) {
            core_->RecStr = r;
            ASSERT_EQ(shared::WriteRecord(*core_, slot, 0), 0) << name;
        }
    }
    shared::PeriodQuery Query(const char* from, const char* to, const char* closed = "20240804",
                              int report = 1) {
        return {"0001", from, to, closed, report};
    }

    os::testing::TempFolder folder_{"shared"};
    os::Clock clock_{os::DateTime{2024, 8, 19, 9, 0, 0, 0}};
    forms::Headless rt_;
    std::unique_ptr<shared::Core> core_;
    StubPricing pricing_;
};

TEST_F(PeriodFigs, BroughtForwardFromTheClosingBalanceAndTheLaterTransactions) {
    // Day by day at 1.00 before 5 August and 2.00 from then (nett = 1.05 x units x unit price
    // less 0.05 a unit): 29 Jul 2 units 2.10, 31 Jul 1.05; 5 Aug 2.15, 6 Aug (contract) 10.75,
    // 7 Aug 6.45; the credit of 6 Aug for a delivery of 1 Aug -1.05; adjustments +7; payments
    // 2 Aug -10 and 8 Aug -20.
    struct Case {
        const char* name;
        const char* from;
        const char* closed;
        double balFwd;
        bool readsNothing;
    };
    const Case cases[] = {
        // The first day of a closed week: the closing of the week before, nothing read.
        {"on a closed week", "20240729", "20240804", 100.00, true},
        {"on the last closed week", "20240805", "20240804", 150.00, true},
        // Inside a closed week: the week before's closing and the days before the period.
        {"inside a closed week", "20240731", "20240804", 102.10, false},
        // After ClosedDate: the closing at ClosedDate, everything after it up to the day before.
        {"after the closing", "20240812", "20240804", 150 + 2.15 + 10.75 + 6.45 - 1.05 + 7 - 20,
         false},
        // No closing, and a closing date the customer has no record for: from the first record.
        {"never closed", "20240812", "        ", 2.10 + 1.05 + 2.15 + 10.75 + 6.45 - 1.05 + 7 - 30,
         false},
        {"no closing record", "20240812", "20240811",
         2.10 + 1.05 + 2.15 + 10.75 + 6.45 - 1.05 + 7 - 30, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        pricing_ = StubPricing{};
        shared::PeriodFigures f;
        shared::GetPeriodFigs(*core_, pricing_, Query(c.from, "20240818", c.closed), f);
        EXPECT_NEAR(f.BalFwd, c.balFwd, 1e-9);
        if (c.readsNothing) {
            EXPECT_EQ(pricing_.lineTerms + pricing_.creditTerms + pricing_.days, 0);
        }
    }
}

TEST_F(PeriodFigs, PaymentsAndAdjustmentsOfThePeriodWithPenaltyInterestAndTheMessageLine) {
    shared::PeriodFigures f;
    f.MsgLine = "kept";
    f.PeriodPaid = 99;
    shared::GetPeriodFigs(*core_, pricing_, Query("20240812", "20240818"), f);
    EXPECT_NEAR(f.PeriodPaid, 30, 1e-9);
    EXPECT_NEAR(f.PeriodAdj, -1.50, 1e-9);  // -3.00 and the penalty interest 1.50
    EXPECT_NEAR(f.PeriodPIR, 1.50, 1e-9);
    EXPECT_NEAR(f.PeriodAdjGst, -0.30, 1e-9);
    // The last adjustment is penalty interest: the reason of the one before it stays.
    EXPECT_EQ(f.MsgLine, "Discount given     ");

    // With only penalty interest in the period the message line keeps what it held.
    f.MsgLine = "kept";
    shared::GetPeriodFigs(*core_, pricing_, Query("20240815", "20240818"), f);
    EXPECT_NEAR(f.PeriodPIR, 1.50, 1e-9);
    EXPECT_EQ(f.MsgLine, "kept");

    // Report numbers 2 and 3 give the balance alone.
    for (int report : {2, 3}) {
        shared::PeriodFigures g;
        g.MsgLine = "kept";
        shared::GetPeriodFigs(*core_, pricing_, Query("20240812", "20240818", "20240804", report),
                              g);
        EXPECT_NEAR(g.BalFwd, 155.30, 1e-9);
        EXPECT_EQ(g.PeriodPaid + g.PeriodAdj + g.PeriodPIR + g.PeriodAdjGst, 0);
        EXPECT_EQ(g.MsgLine, "kept");
    }
}

TEST_F(PeriodFigs, WeekSalesPriceEachDayAndCreditsAtTheirDeliveryDateWithoutContractLines) {
    struct Case {
        const char* from;
        const char* to;
        const char* recStr;
    };
    const Case cases[] = {
        // 5-11 Aug: 5 Aug 1 unit and 7 Aug 3 units at 2.00 (the contract line of 6 Aug left out),
        // the credit of 6 Aug for 1 Aug at that day's 1.00.
        {"20240805", "20240811", "    8.00    0.15    0.70    1.00    2.00"},
        // 12-18 Aug: 13 Aug 4 units, credited 1 on 14 Aug (the contract credit left out).
        {"20240812", "20240818", "    8.00    0.15    0.60    2.00    2.00"},
        // From the middle of a week: only the days of the period (the credit of 6 Aug is before).
        {"20240807", "20240811", "    6.00    0.15    0.60    0.00    1.50"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.from);
        const shared::WeekSales w = shared::GetWeekSales(*core_, pricing_, Query(c.from, c.to));
        EXPECT_EQ(core_->RecStr, c.recStr);
        EXPECT_EQ(w.RecStr(), c.recStr);
    }
    EXPECT_EQ(core_->TransWeek, "20240805");
    EXPECT_EQ(core_->DayNo, 3);
}

TEST_F(PeriodFigs, SumsAbove99999KeepTheirFirstEightCharactersInTextAndAllInTheDoubles) {
    pricing_.unitOverride = 30000;
    const shared::WeekSales w =
        shared::GetWeekSales(*core_, pricing_, Query("20240805", "20240811"));
    EXPECT_NEAR(w.Amount, 120000, 1e-6);  // 4 units
    EXPECT_EQ(core_->RecStr.substr(0, 8), "120000.0");
    EXPECT_NEAR(w.Nett(), 120000 - 0.15 + (12000 - 3000) - 30000, 1e-6);
}

TEST_F(PeriodFigs, TagsLeftSelectedByReportNumber) {
    shared::Core& c = *core_;
    xb::Table* lines = c.DbHandle[4];
    xb::Table* creds = c.DbHandle[8];
    c.TagHandle[13] = xb::d4tag(lines, "TCODE");
    c.TagHandle[14] = xb::d4tag(creds, "CUSTPRODDT");
    xb::Tag* callerLine = xb::d4tag(lines, "CPAID");
    xb::Tag* callerCredit = xb::d4tag(creds, "PROD");
    xb::Tag* ccode = c.TagHandle[12];
    xb::Tag* cust = c.TagHandle[18];
    xb::Tag* rest13 = c.TagHandle[13];
    xb::Tag* rest14 = c.TagHandle[14];
    struct Case {
        int report;
        xb::Tag *figsLine, *figsCredit, *salesLine, *salesCredit;
    };
    // The caller's own tags stand before each call.
    const Case cases[] = {
        {1, callerLine, callerCredit, ccode, cust}, {2, callerLine, callerCredit, rest13, rest14},
        {3, callerLine, callerCredit, ccode, cust}, {4, ccode, cust, ccode, cust},
        {0, rest13, rest14, rest13, rest14},        {42, rest13, rest14, rest13, rest14},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.report);
        shared::PeriodFigures f;
        // With the caller's own orders the report numbers 1 to 3 still find the figures, as
        // every caller selects CCODE and CUST for them; here the orders only show what is left.
        xb::d4tagSelect(lines, callerLine);
        xb::d4tagSelect(creds, callerCredit);
        shared::GetPeriodFigs(c, pricing_, Query("20240812", "20240818", "20240804", k.report), f);
        EXPECT_EQ(lines->selected(), k.figsLine);
        EXPECT_EQ(creds->selected(), k.figsCredit);
        xb::d4tagSelect(lines, callerLine);
        xb::d4tagSelect(creds, callerCredit);
        shared::GetWeekSales(c, pricing_, Query("20240812", "20240818", "20240804", k.report));
        EXPECT_EQ(lines->selected(), k.salesLine);
        EXPECT_EQ(creds->selected(), k.salesCredit);
    }
}

}  // namespace

// Contract charges on fixture tables: contract lines of two contra accounts over three Monday
// weeks, the period Wednesday 7 to Tuesday 13 August 2024, cartage 10 cents a litre on a one-litre
// product, charged back at the stub's 2.00 a unit with 10 % tax.
class ContractChgs : public PeriodFigs {
  protected:
    // A contract line of contra index idx (" " = blank) at 10.00 cents a litre.
    static std::string Contract(const std::string& cust, const std::string& week,
                                std::initializer_list<std::pair<int, int>> qty,
                                const std::string& idx) {
        std::string r = Line(cust, week, "0001", qty, "9");
        shared::PutField(r, 63, 6, "*10" + idx + "00");
        return r;
    }
    void SetUp() override {
        core_ = std::make_unique<shared::Core>(folder_.path(), clock_, rt_);
        core_->WeekRec.WeekDay1 = "2";  // Monday
        Table("product", 2, "CODE", 10, {Rec(85, {{2, "0001"}, {6, "0010"}, {37, "1.00"}})});
        Table("creditor", 13, "CODE", 23, {});
        Table("invprod", 4, "CCODE", 12,
              {Contract("0101", "20240729", {{7, 3}}, "1"),                   // the week before
               Contract("0101", "20240805", {{1, 10}, {3, 2}, {7, 1}}, " "),  // 5 Aug before
               Contract("0102", "20240805", {{4, 5}}, "2"),
               Contract("0101", "20240812", {{2, 4}, {3, 9}}, "1"),  // 14 Aug after the period
               Contract("0101", "20240819", {{1, 7}}, "1"),
               Line("0200", "20240805", "0001", {{3, 6}})});  // an ordinary line
        auto* db = core_->DbHandle[4];
        core_->TagHandle[21] = xb::d4tag(db, "INVCON");
        core_->TagHandle[13] = xb::d4tag(db, "INVCONC");
    }
    shared::ContractCharges Run(int n, int contractLevel = 1, int report = 1) {
        const shared::PeriodQuery q{"", "20240807", "20240813", "        ", report};
        return shared::GetContractChgs(*core_, pricing_, cfg_, contractLevel, q, n);
    }
    // The customer code of the first record in the order left selected on invprod.
    std::string FirstInOrder() {
        xb::d4top(core_->DbHandle[4]);
        return shared::ReadRecord(*core_, 4).substr(1, 4);
    }
    shared::ConfigRecords cfg_;
};

TEST_F(ContractChgs, CartageOfEachContraAccountWithinThePeriod) {
    struct Case {
        int n;
        double charge;
    };
    // Account 1: 7 Aug 2, 11 Aug 1 (blank index), 13 Aug 4; account 2: 8 Aug 5.
    for (const Case& c : {Case{1, 0.70}, Case{2, 0.50}, Case{0, 1.20}, Case{3, 0}}) {
        SCOPED_TRACE(c.n);
        const shared::ContractCharges k = Run(c.n);
        EXPECT_NEAR(k.Charge, c.charge, 1e-9);
        EXPECT_NEAR(k.Gst, 0, 1e-9);
        EXPECT_NEAR(k.ChargeBack, 0, 1e-9);
        EXPECT_EQ(core_->RecStr,
                  shared::FormatMoney(c.charge, 8) + "    0.00    0.00    0.00" + "    0.00");
        EXPECT_EQ(core_->TransWeek, "20240805");
    }
}

TEST_F(ContractChgs, ChargeBackAddsTheValueFromItsStartDay) {
    cfg_.Config3.SetChargeBackOn("1");
    shared::ContractCharges k = Run(1);
    EXPECT_NEAR(k.ChargeBack, 14.00, 1e-9);  // 7 units at 2.00
    EXPECT_NEAR(k.Charge, 14.70, 1e-9);
    EXPECT_NEAR(k.Gst, 1.40, 1e-9);
    EXPECT_EQ(core_->RecStr, "   14.70    0.00    1.40    0.00   14.00");

    cfg_.Config3.SetChargeBackStart("20240812");  // only 13 August is charged back
    k = Run(1);
    EXPECT_NEAR(k.ChargeBack, 8.00, 1e-9);
    EXPECT_NEAR(k.Charge, 8.70, 1e-9);
}

TEST_F(ContractChgs, NoChargesWithoutContractFeatures) {
    cfg_.Config3.SetChargeBackOn("1");
    const shared::ContractCharges k = Run(0, 0);
    EXPECT_EQ(k.Charge + k.Gst + k.ChargeBack, 0);
    EXPECT_EQ(core_->RecStr, "    0.00    0.00    0.00    0.00    0.00");
}

TEST_F(ContractChgs, TagsLeftByReportNumber) {
    // CCODE puts customer 0101 first; the resting tag (INVCONC here) the ordinary line.
    for (int report : {1, 3, 4}) {
        Run(1, 1, report);
        EXPECT_EQ(FirstInOrder(), "0101") << report;
    }
    for (int report : {2, 45}) {
        Run(1, 1, report);
        EXPECT_EQ(FirstInOrder(), "0200") << report;
    }
    Run(1, 0, 45);
    EXPECT_EQ(FirstInOrder(), "0200");
}

// A contra account's figures: account 0900 closed at 50.00 on 28 July and at 80.00 on 4 August,
// with an adjustment and a payment before the period 7-13 August and one of each inside it.
class ContraFigs : public ContractChgs {
  protected:
    void SetUp() override {
        ContractChgs::SetUp();
        Table("weekend", 12, "CUST", 22,
              {Rec(22, {{2, "0900"}, {6, "20240728"}, {14, "   50.00"}}),
               Rec(22, {{2, "0900"}, {6, "20240804"}, {14, "   80.00"}})});
        Table(
            "adjust", 9, "CUST", 19,
            {Rec(56, {{2, "0900"}, {6, "20240801"}, {14, "    5.00"}, {41, "I"}}),
             Rec(56, {{2, "0900"}, {6, "20240810"}, {14, "    2.00"}, {41, "P"}, {49, "    0.20"}}),
             Rec(56, {{2, "0901"}, {6, "20240801"}, {14, "  900.00"}, {41, "I"}})});
        Table("cpayment", 6, "CUST", 6,
              {Rec(36, {{2, "0900"}, {6, "20240802"}, {14, "   20.00"}}),
               Rec(36, {{2, "0900"}, {6, "20240812"}, {14, "    7.00"}}),
               Rec(36, {{2, "0900"}, {6, "20240814"}, {14, "    3.00"}})});
    }
    shared::PeriodFigures Figs(int n, const char* closed = "20240728", int report = 1) {
        shared::PeriodFigures f;
        f.PeriodPIR = 9;
        f.MsgLine = "kept";
        f.BalFwd = f.PeriodPaid = f.PeriodAdj = f.PeriodAdjGst = 99;
        const shared::PeriodQuery q{"0900", "20240807", "20240813", closed, report};
        shared::GetContraFigs(*core_, pricing_, cfg_, 1, q, n, f);
        EXPECT_EQ(f.PeriodPIR, 9);
        EXPECT_EQ(f.MsgLine, "kept");
        return f;
    }
};

TEST_F(ContraFigs, BroughtForwardFromTheClosingWithTheCartageOfTheAccountsLinesBeforeThePeriod) {
    // Account 1's cartage before 7 August: 4 Aug 3 units (index 1) and 5 Aug 10 (blank index),
    // 10 cents each; 6 August has none. Account 2's 8 August falls in the period. The other
    // customer's adjustment of 900.00 is never read.
    struct Case {
        const char* name;
        int n;
        const char* closed;
        const char* chargeBackStart;  // nullptr: charge-back off
        double balFwd;
    };
    const Case cases[] = {
        {"account 1", 1, "20240728", nullptr, 50 + 0.30 + 1.00 + 5 - 20},
        {"account 2", 2, "20240728", nullptr, 50 + 5 - 20},
        // The closing of 4 August: only 5 August is added, the earlier payment is behind it.
        {"later closing", 1, "20240804", nullptr, 80 + 1.00},
        {"never closed", 1, "        ", nullptr, 0.30 + 1.00 + 5 - 20},
        // Charge-back: 3 units at 1.00 and 10 at 2.00 with 10 % tax, then from 5 August only.
        {"charge-back", 1, "20240728", "", 36.30 + 3.30 + 22.00},
        {"charge-back from 5 Aug", 1, "20240728", "20240805", 36.30 + 22.00},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        cfg_.Config3.SetChargeBackOn(c.chargeBackStart ? "1" : "0");
        cfg_.Config3.SetChargeBackStart(c.chargeBackStart ? c.chargeBackStart : "");
        const shared::PeriodFigures f = Figs(c.n, c.closed);
        EXPECT_NEAR(f.BalFwd, c.balFwd, 1e-9);
        EXPECT_NEAR(f.PeriodPaid, 7, 1e-9);
        EXPECT_NEAR(f.PeriodAdj, 2, 1e-9);  // penalty interest too, without a split
        EXPECT_NEAR(f.PeriodAdjGst, 0.20, 1e-9);
    }
}

TEST_F(ContraFigs, ReportNumberThreeGivesTheBalanceAloneAndTheTagsLeftFollowTheReportNumber) {
    struct Case {
        int report;
        bool periodFigures;
        const char* firstInOrder;  // CCODE puts 0101 first, the resting INVCONC the line of 0200
    };
    for (const Case& c : {Case{1, true, "0101"}, Case{2, true, "0200"}, Case{3, false, "0101"},
                          Case{4, true, "0101"}, Case{45, true, "0200"}}) {
        SCOPED_TRACE(c.report);
        const shared::PeriodFigures f = Figs(1, "20240728", c.report);
        EXPECT_NEAR(f.BalFwd, 36.30, 1e-9);
        EXPECT_NEAR(f.PeriodPaid + f.PeriodAdj, c.periodFigures ? 9 : 0, 1e-9);
        EXPECT_EQ(FirstInOrder(), c.firstInOrder);
    }
}

TEST_F(ContractChgs, CartageSummaryChargesEveryLineOfTheCustomerInThePeriod) {
    // 0101 in 7-13 August: 7 Aug 2 units and 11 Aug 1 (blank index), 13 Aug 4 (index 1).
    const shared::PeriodQuery q{"0101", "20240807", "20240813", "        ", 4};
    const shared::CartageCharge k = shared::CartageSummary(*core_, 1, q);
    EXPECT_NEAR(k.Charge, 0.70, 1e-9);
    EXPECT_EQ(core_->RecStr, "    0.70            0.00");
    // Read at the sales columns: charge, no discount, GST.
    EXPECT_EQ(shared::FieldVal(core_->RecStr, 9), 0);
    EXPECT_EQ(core_->TransWeek, "20240805");
    EXPECT_EQ(FirstInOrder(), "0101");  // the caller's CCODE stays

    // A customer of ordinary lines only has no cartage.
    shared::CartageSummary(*core_, 1, {"0200", "20240807", "20240813", "        ", 4});
    EXPECT_EQ(core_->RecStr, "    0.00            0.00");
}
