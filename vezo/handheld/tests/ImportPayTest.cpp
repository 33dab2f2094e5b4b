// The hand-held payment import through the run over fixture tables: the payment and cheque
// records, amounts and kinds, an unknown customer, the allocation to the open weeks by match or
// in turn, oldest first, the week of the payment's date, a cash-daily day completing its week, and
// a refused file leaving every table as it was.
#include <gtest/gtest.h>
#include <stdlib.h>

#include "platform/forms/Constants.h"
#include "shared/postings/UpdateLock.h"
#include "shared/records/HandheldFiles.h"
#include "shared/records/RecordFields.h"
#include "shared/schema/Tables.h"
#include "shared/text/DateHelpers.h"
#include "shared/text/TextHelpers.h"
#include "vezo/core/tests/Fixture.h"
#include "vezo/handheld/ImportRun.h"
#include "vezo/handheld/tests/HhImportFixture.h"

namespace {

using namespace shared;

// Week Friday 6 to Thursday 12 September 2024. Customer 0001 owes 50.00, 30.00 and 20.00 for
// the weeks of 16, 23 and 30 August; 0002 pays daily; 0005 is a contract customer.
class HhPay : public hhtest::ImportFolder {
  protected:
    HhPay() : ImportFolder("hhp") {}

    void SetUp() override {
        ImportFolder::SetUp();
        cfg.Config1.SetLedgerOn("1");
        cfg.Config1.SetSummaryOn("1");
        StandardFolder();
        core().WeekRec = WeekRecord::FromText("620240906202409121111111");
        Table("customer",
              {Customer("0001", "1", " "), Customer("0002", "1", "1"), Customer("0005", "9", " ")});
        Table("product", {fixture::Rec(schema::product::kWidth, {{2, "0002"}})});
        Table("prdprice",
              {fixture::Rec(98, {{2, "0002"}, {6, "20240101"}, {14, " 0.00"}, {27, " 10.0000"}})});
        Table("invprod",
              {Line("0001", "20240816", 1, "  5"), Line("0001", "20240823", 1, "  3"),
               Line("0001", "20240830", 1, "  2"), Line("0002", "20240906", 7, "  2", "111111 ")});
        for (const char* t : {"cpayment", "paydet", "payinv", "credit", "adjust", "summary",
                              "creditor", "stockman", "discount"})
            Table(t);
        Table("genled", {Account("2110"), Account("2140")});
    }
    static std::string Customer(const std::string& code, const std::string& period,
                                const std::string& cashDaily) {
        return fixture::Rec(schema::customer::kWidth, {{2, code},
                                                       {271, "1"},
                                                       {274, period},
                                                       {276, "BANK"},
                                                       {291, "BRANCH"},
                                                       {306, "DRAWER"},
                                                       {359, cashDaily}});
    }
    static std::string Account(const std::string& code) {
        return fixture::Rec(schema::genled::kWidth, {{2, code}});
    }
    // A line of schedule 1 with a quantity on day d and the day flags given.
    static std::string Line(const std::string& cust, const std::string& week, int day,
                            const std::string& qty, const std::string& dayPaid = "       ") {
        std::string l = fixture::Rec(schema::invprod::kWidth,
                                     {{2, cust}, {6, week}, {14, "0002"}, {39, " 0.0"}, {43, "1"}});
        PutField(l, 18 + 3 * (day - 1), 3, qty);
        PutField(l, 49, 7, dayPaid);
        return l;
    }
    std::string Run() { return Import(vezo::ImportData); }
    void Pay(std::vector<std::vector<std::string>> recs) {
        xfer.put("PA240910.odb", HhFileBytes(recs, 4));
    }
    double Balance(const std::string& code) {
        for (const auto& r : Records("customer", "CODE"))
            if (r.substr(1, 4) == code) return NumVal(FieldAt(r, 363, 10));
        return 0;
    }
    // The paid flag and day flags of each line of the customer, by week start.
    std::vector<std::string> Paid(const std::string& cust) {
        std::vector<std::string> out;
        for (const auto& r : Records("invprod", "CCODE"))
            if (r.substr(1, 4) == cust)
                out.push_back(FieldAt(r, 6, 8) + ":" + FieldAt(r, 45, 1) + FieldAt(r, 49, 7));
        return out;
    }
    // payinv records as date and amount.
    std::vector<std::string> Links() {
        std::vector<std::string> out;
        for (const auto& r : Records("payinv", "DATE"))
            out.push_back(FieldAt(r, 2, 4) + " " + FieldAt(r, 6, 8) + Trim(FieldAt(r, 21, 8)));
        return out;
    }
};

TEST_F(HhPay, PaymentsAreRecordedByKindAndAmount) {
    // 0.02 is passed over; 0.03 taken; kind "0" and a letter are cash, "4" a cheque; the
    // contract customer is passed over; 0009 is not on file.
    Pay({PaymentFields(1, "    0.02", "4", "000001"), PaymentFields(1, "    0.03", "0", "000002"),
         PaymentFields(1, "    1.00", "A", "000003"), PaymentFields(1, "   10.00", "4", "123456"),
         PaymentFields(5, "    5.00", "4", "000004"), PaymentFields(9, "    7.00", "0", "      ")});
    d.answer(forms::vbOK, "Customer 0009 not found!");
    EXPECT_EQ(Run(), "");
    EXPECT_EQ(rt_.pendingAnswers(), 0u);
    EXPECT_TRUE(xfer.exists("PA240910.old"));
    const auto pays = Records("cpayment", "CUST");
    ASSERT_EQ(pays.size(), 3u);
    EXPECT_EQ(pays[0], " 000120240910    0.030      1H      ");
    EXPECT_EQ(pays[1], " 000120240910    1.000      2H      ");
    EXPECT_EQ(pays[2], " 000120240910   10.001      3H      ");
    const auto cheques = Records("paydet", "PAYNUM");
    ASSERT_EQ(cheques.size(), 1u);
    EXPECT_EQ(cheques[0], "       3123456" + PadRight("BANK", 15) + PadRight("BRANCH", 15) +
                              PadRight("DRAWER", 17) + "   ");
    EXPECT_DOUBLE_EQ(Balance("0001"), -11.03);
    const auto sums = Records("summary", "DATE");
    ASSERT_EQ(sums.size(), 1u);
    EXPECT_EQ(Trim(FieldAt(sums[0], 12 + 10 * 6, 10)), "11.03");
    for (const auto& r : Records("genled", "CODE"))
        EXPECT_NE(r, Account(FieldAt(r, 2, 4))) << FieldAt(r, 2, 4);
    // The payments went to the week of their date: no line of 0001 there, three links.
    EXPECT_EQ(Links(), (std::vector<std::string>{"0001 202409120.03", "0001 202409121.00",
                                                 "0001 2024091210.00"}));
}

TEST_F(HhPay, OldestFirstMatchesOrPaysTheWeeksInTurn) {
    cfg.Config1.SetHhPayOldest("1");
    struct Case {
        const char* amount;
        std::vector<std::string> links;
        std::vector<std::string> paid;
    } cases[] = {
        {"   30.00",
         {"0001 2024082930.00"},
         {"20240816:        ", "20240823:1      1", "20240830:        "}},
        {"   60.00",
         {"0001 2024082250.00", "0001 2024082910.00"},
         {"20240816:1      1", "20240823:0      0", "20240830:        "}},
        {"   80.00",
         {"0001 2024082250.00", "0001 2024082930.00"},
         {"20240816:1      1", "20240823:1      1", "20240830:        "}},
        {"  100.00",
         {"0001 2024082250.00", "0001 2024082930.00", "0001 2024090520.00"},
         {"20240816:1      1", "20240823:1      1", "20240830:1      1"}},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.amount);
        SetUp();
        cfg.Config1.SetHhPayOldest("1");
        Pay({PaymentFields(1, k.amount, "0", "      ")});
        EXPECT_EQ(Run(), "");
        EXPECT_EQ(Links(), k.links);
        EXPECT_EQ(Paid("0001"), k.paid);
        EXPECT_DOUBLE_EQ(Balance("0001"), -NumVal(k.amount));
    }
}

// Oldest first takes the open amounts in date order, as the payment screen lists them and a
// typed payment pays them, whether or not the oldest has sales lines: 0001's opening balance of
// 15.00 in a week without sales, before its three weeks of lines, is paid first; and before
// fourteen weeks of lines it is among the fourteen open amounts the match looks at.
TEST_F(HhPay, OldestFirstBeginsWithAnOpeningBalanceOfAWeekWithoutSales) {
    std::vector<std::string> fourteen;
    for (std::string w = "20240531"; w <= "20240830"; w = AddDays(w, 7))
        fourteen.push_back(Line("0001", w, 1, "  1"));
    struct Case {
        const char* name;
        std::vector<std::string> lines;  // empty: the three weeks of the fixture
        std::string balanceDate, amount;
        std::vector<std::string> links;
    } cases[] = {
        {"paid in turn", {}, "20240801", "   60.00", {"0001 2024080115.00", "0001 2024082245.00"}},
        {"matched beyond fourteen weeks of lines",
         fourteen,
         "20240501",
         "   15.00",
         {"0001 2024050215.00"}},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        SetUp();
        cfg.Config1.SetHhPayOldest("1");
        if (!k.lines.empty()) Table("invprod", k.lines);
        const auto unpaid = Paid("0001");
        Table("adjust", {fixture::Rec(schema::adjust::kWidth, {{2, "0001"},
                                                               {6, k.balanceDate},
                                                               {14, "   15.00"},
                                                               {22, "OPENING BALANCE"},
                                                               {41, "O"},
                                                               {42, "      1"}})});
        Pay({PaymentFields(1, k.amount, "0", "      ")});
        EXPECT_EQ(Run(), "");
        EXPECT_EQ(Links(), k.links);
        // 60.00 leaves 45.00 for the week of 16 August, part paid; 15.00 marks no line.
        std::vector<std::string> paid = unpaid;
        if (k.lines.empty()) paid[0] = "20240816:0      0";
        EXPECT_EQ(Paid("0001"), paid);
    }
}

TEST_F(HhPay, TheWeekOfTheDateAndACashDailyDay) {
    // Without oldest first the payment goes to the week's last day, part paid.
    Table("invprod",
          {Line("0001", "20240906", 2, "  1"), Line("0002", "20240906", 7, "  2", "111111 ")});
    Pay({PaymentFields(1, "    4.00", "0", "      ")});
    EXPECT_EQ(Run(), "");
    EXPECT_EQ(Links(), (std::vector<std::string>{"0001 202409124.00"}));
    EXPECT_EQ(Paid("0001"), (std::vector<std::string>{"20240906:0      0"}));

    // Oldest first, the cash-daily customer's day 7 matches and completes the week.
    std::filesystem::remove(xfer.dir() / "PA240910.old");
    cfg.Config1.SetHhPayOldest("1");
    Pay({PaymentFields(2, "   20.00", "0", "      ")});
    EXPECT_EQ(Run(), "");
    EXPECT_EQ(Paid("0002"), (std::vector<std::string>{"20240906:11111111"}));
    EXPECT_EQ(Links().back(), "0002 2024091220.00");
}

TEST_F(HhPay, ARefusedFileLeavesEveryTableAsItWas) {
    struct Case {
        std::vector<std::string> bad;
        const char* fault;
    } cases[] = {
        {PaymentFields(1, "   1,000", "0", "      "), "record 2: the amount is not a money text"},
        {PaymentFields(1, "   10.00", "4", "12A456"),
         "record 2: the cheque number is not a number"},
        {{" 0-1", "   10.00", "0", "      "}, "record 2: the customer field is not a code"},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.fault);
        Pay({PaymentFields(1, "    5.00", "0", "      "), k.bad});
        std::vector<std::string> before;
        for (const char* t : {"customer", "invprod", "cpayment", "paydet", "payinv", "summary"})
            before.push_back(Get(std::string(t) + ".dbf"));
        EXPECT_EQ(Run(), std::string("These files were not imported and wait in the HH "
                                     "directory:\rPA240910.odb: ") +
                             k.fault);
        std::vector<std::string> after;
        for (const char* t : {"customer", "invprod", "cpayment", "paydet", "payinv", "summary"})
            after.push_back(Get(std::string(t) + ".dbf"));
        EXPECT_EQ(after, before);
        EXPECT_FALSE(Exists("number.dat"));
    }
}

}  // namespace
