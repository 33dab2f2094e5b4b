// A customer's period figures on one small folder: a week closed on Sunday 4 August 2024 at
// 100.00, the sales, a credit, adjustments and payments around it, and two contract customers
// of contra accounts 1 and 2 with 10 cents a litre of cartage.
#include <gtest/gtest.h>

#include <initializer_list>
#include <utility>

#include "SlotFixture.h"
#include "pellmar/core/PeriodFigs.h"
#include "pellmar/core/State.h"
#include "shared/schema/Tables.h"

namespace {

using fixture::Rec;

class PeriodFigsTest : public fixture::Slots {
  protected:
    void SetUp() override {
        Slots::SetUp();
        core().WeekRec.WeekDay1 = "2";  // weeks from Monday
        // 2.00 (cost 1.00) until 5 August, then 3.00 (cost 1.50); 10 % tax.
        Open("product", 2, "CODE", 2, {Product("0001", "0100", "1.00")});
        Open("prdprice", 3, "CODE", 3,
             {Price("0001", "20240101", "10.00", "1.00", {"2.00"}),
              Price("0001", "20240806", "10.00", "1.50", {"3.00"})});
        Open("creditor", 13, "CODE", 13);
        RateFile("cartgst.dat", 6, {{"10", "20240101", ""}});
        s().ContractLevel = 1;
        Open("weekend", 12, "CUST", 22,
             {Rec(22, {{2, "0101"}, {6, "20240804"}, {14, "  100.00"}}),
              Rec(22, {{2, "0900"}, {6, "20240804"}, {14, "   50.00"}})});
        Open("invprod", 4, "CCODE", 12,
             {Line("0101", "20240729", {{7, 5}}),                  // 4 Aug, closed
              Line("0101", "20240805", {{1, 2}, {3, 1}, {6, 1}}),  // 5, 7 and 10 Aug
              Contract("0201", "20240729", {{7, 30}}, "1"),        // 4 Aug
              Contract("0201", "20240805", {{3, 10}}, " "),        // 7 Aug, account 1
              Contract("0202", "20240805", {{4, 20}}, "2")});      // 8 Aug, account 2
        core().TagHandle[21] = xb::d4tag(core().DbHandle[4], "INVCON");
        // Credited on 8 August, delivered on 5 August (at 2.00).
        Open("credit", 8, "CUST", 18,
             {Rec(44, {{2, "0101"},
                       {6, "20240808"},
                       {14, "0001"},
                       {18, "  1"},
                       {25, "1"},
                       {26, "1"},
                       {27, "20240805"},
                       {35, "1"}})});
        Open("adjust", 9, "CUST", 19,
             {Adj("20240806", "    5.00", "Breakage", "I", "    0.00"),
              Adj("20240809", "    2.00", "Interest", "P", "    0.20"),
              Adj("20240810", "    1.00", "Later", "I", "    0.00")});
        Open("cpayment", 6, "CUST", 6,
             {Rec(36, {{2, "0101"}, {6, "20240802"}, {14, "   20.00"}}),
              Rec(36, {{2, "0101"}, {6, "20240807"}, {14, "   10.00"}})});
        s().CustRec = Rec(444, {{2, "0101"}});
    }
    static std::string Line(const char* cust, const char* week,
                            std::initializer_list<std::pair<int, int>> qty,
                            const char* period = "1") {
        std::string r =
            Rec(68, {{2, cust}, {6, week}, {14, "0001"}, {43, "1"}, {44, "1"}, {46, period}});
        for (const auto& [day, q] : qty)
            shared::PutField(r, 18 + 3 * (day - 1), 3, shared::PadLeft(std::to_string(q), 3));
        return r;
    }
    static std::string Contract(const char* cust, const char* week,
                                std::initializer_list<std::pair<int, int>> qty, const char* idx) {
        std::string r = Line(cust, week, qty, "9");
        shared::PutField(r, 63, 6, std::string("*10") + idx + "00");
        return r;
    }
    static std::string Adj(const char* day, const char* total, const char* why, const char* type,
                           const char* gst) {
        return Rec(56, {{2, "0101"}, {6, day}, {14, total}, {22, why}, {41, type}, {49, gst}});
    }
    void Period(const char* from, const char* to, const char* closed) {
        s().PeriodFrom = from;
        s().PeriodTo = to;
        s().ClosedDate = closed;
    }
    // The customer code of the first record in the order selected on invprod.
    std::string FirstOnInvprod() {
        xb::d4top(core().DbHandle[4]);
        return shared::ReadRecord(core(), 4).substr(1, 4);
    }
};

TEST_F(PeriodFigsTest, CustBalAtFromTheClosingOrFromTheFirstTransaction) {
    struct Case {
        const char* to;
        const char* closed;
        double balance;
    };
    for (const Case& c : {
             // 100.00 + the sale of 5 Aug 4.40 + the adjustment of 6 Aug; 7 Aug's sale and
             // payment are after the day.
             Case{"20240806", "20240804", 109.40},
             // + 7 and 10 Aug 3.30 each, the credit 2.20 (at its delivery's price), the two
             // adjustments 3.00 and the payment 10.00.
             Case{"20240810", "20240804", 106.80},
             // The day's week closed later: still from the closing before its week.
             Case{"20240810", "20240811", 106.80},
             // Nothing closed: 4 Aug's 11.00 and 2 Aug's payment of 20.00 count too.
             Case{"20240810", "        ", -2.20},
         }) {
        SCOPED_TRACE(std::string(c.to) + " " + c.closed);
        Period("20240801", c.to, c.closed);
        pellmar::CustBalAt(s());
        EXPECT_NEAR(s().BalFwd, c.balance, 1e-9);
    }
    // A customer without its closing record is summed from its first transaction.
    s().CustRec = Rec(444, {{2, "0202"}});
    Period("20240801", "20240810", "20240804");
    pellmar::CustBalAt(s());
    EXPECT_NEAR(s().BalFwd, 20 * 3.30, 1e-9);
}

TEST_F(PeriodFigsTest, GetPeriodFigsBroughtForwardAndThePeriodsPaymentsAndAdjustments) {
    for (const auto& [closed, balFwd] : {std::pair{"20240811", 109.40}, {"        ", 0.40}}) {
        SCOPED_TRACE(closed);
        Period("20240807", "20240810", closed);
        s().MsgLine = "";
        pellmar::GetPeriodFigs(s());
        EXPECT_NEAR(s().BalFwd, balFwd, 1e-9);
        EXPECT_NEAR(s().PeriodPaid, 10.00, 1e-9);
        EXPECT_NEAR(s().PeriodAdj, 3.00, 1e-9);  // the penalty interest included
        EXPECT_NEAR(s().PeriodAdjGst, 0.20, 1e-9);
        EXPECT_NEAR(s().PeriodPIR, 2.00, 1e-9);
        EXPECT_EQ(s().MsgLine, shared::PadRight("Later", 19));
    }
    // Only penalty interest in the period: MsgLine stays as the caller left it.
    Period("20240809", "20240809", "20240804");
    s().MsgLine = "kept";
    pellmar::GetPeriodFigs(s());
    EXPECT_EQ(s().MsgLine, "kept");
    EXPECT_NEAR(s().PeriodPIR, 2.00, 1e-9);
}

TEST_F(PeriodFigsTest, GetWeekSalesOfThePeriodWithoutContractLines) {
    Period("20240807", "20240810", "20240804");
    SelectTagOn(core(), 4, 21);
    pellmar::GetWeekSales(s());
    // Two days at 3.00 with 0.60 tax less the credit's 0.20; the credit 2.00; cost 2 x 1.50.
    EXPECT_EQ(core().RecStr, "    6.00    0.00    0.40    2.00    3.00");
    EXPECT_EQ(FirstOnInvprod(), "0101");  // CCODE left selected
    s().CustRec = Rec(444, {{2, "0201"}});
    pellmar::GetWeekSales(s());
    EXPECT_EQ(core().RecStr, "    0.00    0.00    0.00    0.00    0.00");
}

TEST_F(PeriodFigsTest, ContractChargesOfEachContraAccount) {
    Period("20240807", "20240813", "20240804");
    for (const auto& [n, text] : {std::pair{0, "    3.00    0.00    0.30    0.00    0.00"},
                                  {1, "    1.00    0.00    0.10    0.00    0.00"},
                                  {2, "    2.00    0.00    0.20    0.00    0.00"}}) {
        pellmar::GetContractChgs(s(), n);
        EXPECT_EQ(core().RecStr, text) << n;
        EXPECT_EQ(FirstOnInvprod(), "0101") << n;
    }
    // Charged back: the value (10 at 3.00 and its tax) joins the charge; the fifth field stays 0.
    s().cfg.Config3.SetChargeBackOn("1");
    pellmar::GetContractChgs(s(), 1);
    EXPECT_EQ(core().RecStr, "   31.00    0.00    3.10    0.00    0.00");
}

TEST_F(PeriodFigsTest, GetContraFigsPutsThePeriodBackAndCartageSummary) {
    // Contra account 0900: closed at 50.00, then account 1's cartage of 7 August 1.10.
    s().CustRec = Rec(444, {{2, "0900"}});
    Period("20240810", "20240813", "20240804");
    s().PeriodPIR = 9;
    pellmar::GetContraFigs(s(), 1);
    EXPECT_NEAR(s().BalFwd, 51.10, 1e-9);
    EXPECT_EQ(s().PeriodPaid + s().PeriodAdj + s().PeriodAdjGst, 0);
    EXPECT_EQ(s().PeriodPIR, 9);
    EXPECT_EQ(s().PeriodFrom, "20240810");
    EXPECT_EQ(s().PeriodTo, "20240813");
    EXPECT_EQ(FirstOnInvprod(), "0101");

    Period("20240807", "20240813", "20240804");
    s().CustRec = Rec(444, {{2, "0201"}});
    pellmar::CartageSummary(s());
    EXPECT_EQ(core().RecStr, "    1.00            0.10");
    s().CustRec = Rec(444, {{2, "0101"}});
    pellmar::CartageSummary(s());
    EXPECT_EQ(core().RecStr, "    0.00            0.00");
}

}  // namespace
