// Report 45 through the form: the sales dissection of a taxed customer (a week across each edge
// of the period, a credit priced at its delivery date, an opening-balance adjustment left out), a
// GST-free customer, a contract customer left out, a contra account's contract charges, the
// totals and the levy line; and the acquisitions of one supplier (purchases at cost, a credit,
// invoices to equity, capital and other accounts, adjustments) with the direct expenses; the levy
// of leviable products on both sides; Exit during the customer walk; the customer-type and
// suspended choices; the statement printed on the report printer.
#include <array>
#include <cmath>

#include "platform/print/Recording.h"
#include "shared/records/FixedFiles.h"
#include "shared/records/RateFiles.h"
#include "shared/reports/Printing.h"
#include "vezo/ledger/BusAct.h"
#include "vezo/ledger/tests/LedgerFixture.h"

namespace {

using namespace ledger_test;
using fixture::Rec;

std::string M(double v, int w) {
    return shared::FormatMoney(v, w);
}

std::string Cust(const std::string& code, const std::string& name, const std::string& inv = "1",
                 const std::string& susp = "0", const std::string& type = "1") {
    return Rec(shared::schema::customer::kWidth,
               {{2, code}, {6, name}, {31, " 1"}, {274, inv}, {352, susp}, {360, type}});
}
// A sales line at schedule 1 with tax on schedule 1.
std::string Line(const std::string& cust, const std::string& week, const std::string& prod,
                 std::initializer_list<std::pair<int, int>> qty, const std::string& inv = "1") {
    std::string r = Rec(shared::schema::invprod::kWidth,
                        {{2, cust}, {6, week}, {14, prod}, {43, "11"}, {46, inv}, {47, " 1"}});
    for (auto [d, q] : qty)
        shared::PutField(r, 18 + 3 * (d - 1), 3, shared::PadLeft(std::to_string(q), 3));
    return r;
}
std::string Price(const std::string& prod, const std::string& from, const std::string& tax,
                  const std::string& cost, const std::string& sched1) {
    return Rec(98, {{2, prod}, {6, from}, {14, tax}, {19, cost}, {27, sched1}});
}
std::string Adj(const std::string& cust, const std::string& date, const std::string& total,
                const std::string& type, const std::string& gst, const std::string& num) {
    return Rec(
        shared::schema::adjust::kWidth,
        {{2, cust}, {6, date}, {14, total}, {22, "Reason"}, {41, type}, {42, num}, {49, gst}});
}

class BusActTest : public LedgerFolder {
  protected:
    void SetUp() override {
        LedgerFolder::SetUp();
        s().UserName = "AB";
        core().ReportNo = 45;
        core().WeekRec.WeekDay1 = "2";  // Monday weeks
        s().ContractLevel = 1;
        s().ContraCodes[1] = "0005";
        Table("customer", {Cust("0001", "Taxed Cafe"), Cust("0002", "Fresh Free"),
                           Cust("0003", "Contract Site", "9"), Cust("0005", "Contra Account")});
        Table("product", {Rec(85, {{2, "0001"}, {6, "0010"}, {10, "Milk 1L"}, {37, "1.00"}}),
                          Rec(85, {{2, "0002"}, {6, "0010"}, {10, "Bread"}, {37, "0.00"}})});
        Table("prdprice", {Price("0001", "20240101", "10.00", "  0.8000", "  1.5000"),
                           Price("0001", "20240901", "10.00", "  1.0000", "  2.0000"),
                           Price("0002", "20240101", " 0.00", "  2.0000", "  3.0000")});
        std::string contract = Line("0003", "20240902", "0001", {{3, 10}}, "9");
        shared::PutField(contract, 63, 6, "*10100");
        Table("invprod",
              {// 2 Sep before the period, 4 Sep 2; 10 Sep 1, 11 Sep after it.
               Line("0001", "20240902", "0001", {{1, 5}, {3, 2}}),
               Line("0001", "20240909", "0001", {{2, 1}, {3, 7}}),
               Line("0002", "20240902", "0002", {{4, 4}}),
               Line("0003", "20240902", "0001", {{3, 6}}), contract});
        // A credit of 5 Sep for a delivery of 30 Aug, at August's 1.50.
        Table("credit", {Rec(44, {{2, "0001"},
                                  {6, "20240905"},
                                  {14, "0001"},
                                  {18, "  1"},
                                  {25, "11"},
                                  {27, "20240830"},
                                  {35, "1"}})});
        Table("adjust", {Adj("0001", "20240905", "  100.00", "O", "    0.00", "      1"),
                         Adj("0001", "20240906", "   11.00", "I", "    1.00", "      2"),
                         Adj("0002", "20240906", "    5.00", "I", "    0.00", "      3"),
                         Adj("0005", "20240906", "    2.20", "I", "    0.20", "      4")});
        for (const char* t : {"supplier", "cpayment", "purchase", "purcred", "creditor", "contract",
                              "expense", "genled", "sadjust", "Sinvoice"})
            Table(t);
    }
    std::vector<std::string> Produce(const std::function<void(vezo::BusAct&)>& choose = {}) {
        d.onModal<vezo::BusAct>("BusAct", [&](vezo::BusAct& f) {
            d.type(f.Text1[2], "04-09-2024");
            d.type(f.Text1[3], "10-09-2024");
            if (choose) choose(f);
            d.click(f.Command1);
            EXPECT_EQ(f.ActiveControl(), &f.Command2);
            d.click(f.Command3);
        });
        EXPECT_TRUE(s().OpenForm("BusAct"));
        return GetLines("report45AB.fil");
    }
    // The levy on: products flagged leviable bear the rates of levyval.dat, (rate, from, to).
    void Levy(const std::vector<std::array<std::string, 3>>& rates) {
        s().cfg.Config2.SetLevyOn("1");
        std::string bytes;
        for (const auto& [rate, from, to] : rates)
            bytes +=
                shared::PadRight(rate, 4) + shared::PadRight(from, 8) + shared::PadRight(to, 8);
        Put("levyval.dat", bytes);
        std::string name = "levyval.dat";
        shared::OpenFixedFile(core(), name, shared::kLevyFileNo, shared::kRateRecLen);
    }
    static std::string Amounts(double freeAmt, double net, double gst, double levy) {
        return M(freeAmt, 13) + M(net - freeAmt + gst, 13) + M(net, 13) + M(gst, 13) +
               M(net + gst, 13) + M(levy, 13);
    }
};

TEST_F(BusActTest, SalesDissectionByCustomer) {
    const auto ls = Produce();
    ASSERT_EQ(ls.size(), 11u);
    EXPECT_EQ(ls[0], " 7112  230 3213 4513 5813 7113 8413 9713");
    EXPECT_EQ(ls[1], " Business Activity Info  04-09-2024 to 10-09-2024.");
    EXPECT_EQ(ls[2],
              " Sales Dissection              GST free G3  Taxable  G6   Total            "
              "G9        Total  G1   Adjust (inc");
    // 0001: 3 units at 2.00 and the credit at 1.50 (6.00 - 1.50, GST 0.45), the adjustment
    // 11.00 with 1.00 GST; the opening balance left out.
    EXPECT_EQ(ls[4], " 0001 Taxed Cafe               " + Amounts(0, 14.50, 1.45, 0));
    EXPECT_EQ(ls[5], " 0002 Fresh Free               " + Amounts(17, 17, 0, 0));
    // The contract customer 0003 is not listed; its 10 litres at 10 cents reach its contra
    // account, with the account's own adjustment.
    EXPECT_EQ(ls[6], " 0005 Contra Account           " + Amounts(1, 3, 0.20, 0));
    EXPECT_EQ(ls[7], "# 1" + std::string(215, '-'));
    EXPECT_EQ(ls[8], "      Number =      3          " + Amounts(18, 34.50, 1.65, 0));
    EXPECT_EQ(ls[9], " Adjust totals (Levy?) G8 > G5 " + Amounts(18, 34.50, 1.65, 0));
    EXPECT_EQ(ls[10], " Total Levy Amount $       0.00");
}

TEST_F(BusActTest, ContraAccountWithoutContractFeaturesHasOnlyItsAdjustments) {
    s().ContractLevel = 0;
    const auto ls = Produce([&](vezo::BusAct& f) { d.type(f.Text1[0], "0005"); });
    ASSERT_EQ(ls.size(), 9u);
    EXPECT_EQ(ls[4], " 0005 Contra Account           " + Amounts(0, 2, 0.20, 0));
    EXPECT_EQ(ls[6], "      Number =      1          " + Amounts(0, 2, 0.20, 0));
}

TEST_F(BusActTest, RoundTitleAndNoDatesRefused) {
    const auto ls = Produce([&](vezo::BusAct& f) { d.type(f.Text1[4], "3"); });
    ASSERT_EQ(ls.size(), 8u);  // no customer of round 3
    EXPECT_EQ(ls[1], " Business Activity Info  04-09-2024 to 10-09-2024. Round 3");
    EXPECT_EQ(ls[5], "      Number =      0          " + Amounts(0, 0, 0, 0));

    std::filesystem::remove(dir() + "report45AB.fil");
    d.onModal<vezo::BusAct>("BusAct", [&](vezo::BusAct& f) {
        d.type(f.Text1[2], "04-09-2024");
        d.answer(forms::vbOK, "You must specify a Valid Date!");
        d.click(f.Command1);
        d.click(f.Command3);
    });
    EXPECT_TRUE(s().OpenForm("BusAct"));
    EXPECT_FALSE(Exists("report45AB.fil"));
}

TEST_F(BusActTest, AcquisitionsOfOneSupplierWithTheDirectExpenses) {
    Table("supplier", {Rec(200, {{2, "0100"}, {6, "Dairy Co"}, {128, "12345678901"}})});
    Table("genled",
          {Account("1500", "Owner equity"), Account("2210", "Plant"), Account("6100", "Freight")});
    Table("purchase",
          {Rec(40, {{2, "0100"}, {6, "20240905"}, {14, "0001"}, {18, "   10"}, {31, " 1"}}),
           Rec(40, {{2, "0100"}, {6, "20240906"}, {14, "0002"}, {18, "    5"}, {31, " 1"}})});
    Table("purcred", {Rec(30, {{2, "0100"}, {6, "20240907"}, {14, "0001"}, {18, "    2"}})});
    const auto inv = [](const std::string& date, const std::string& acct, const std::string& total,
                        const std::string& gst, const std::string& num) {
        return Rec(60, {{2, "0100"},
                        {6, date},
                        {14, acct},
                        {18, total},
                        {26, "Inv " + num},
                        {42, "     " + num},
                        {49, gst}});
    };
    Table("Sinvoice", {inv("20240905", "1500", "  500.00", "    0.00", "1"),
                       inv("20240905", "2210", " 1100.00", "  100.00", "2"),
                       inv("20240906", "6100", "   55.00", "    5.00", "3")});
    Table("sadjust", {Rec(60, {{2, "0100"},
                               {6, "20240906"},
                               {14, "   10.00"},
                               {22, "Rebate"},
                               {41, "1"},
                               {42, "      1"}}),
                      Rec(60, {{2, "0100"},
                               {6, "20240906"},
                               {14, "   99.00"},
                               {22, "Opening"},
                               {41, "0"},
                               {42, "      2"}})});
    Table("expense", {Rec(60, {{2, "6100"}, {6, "20240908"}, {14, "   22.00"}, {41, "    2.00"}})});
    const auto ls = Produce([&](vezo::BusAct& f) {
        d.click(f.Option1[1]);
        d.click(f.Check2);
    });
    const auto F = [](double a1, double a2, double a3, double a4, double a5, double a6) {
        return M(a1, 12) + M(a2, 12) + M(a1 + a2, 12) + M(a3, 12) + M(a4, 12) + M(a5, 12) +
               M(a6, 12);
    };
    const std::string rule = "# 1" + std::string(225, '-');
    const std::vector<std::string> want = {
        " 7127  240 4210 5410 6610 7810 901010210",
        " Business Activity Info  04-09-2024 to 10-09-2024.",
        " Acquisitions" + std::string(28, ' ') +
            " Total G10   Total G11  Combined    No GST      Creditable   G20        ",
        " Supplier    " + std::string(28, ' ') +
            "  Capital     Other      Total G12  Total G14   Total G17   GST PAID    ",
        "# 5Supplier 0100  Dairy Co                   A.B.N. 12345678901",
        "# 5Purchases",
        // 10 units at cost 1.00 with 10 % tax; 5 GST-free units at 2.00.
        " 0001 Milk 1L                  " + std::string(8, ' ') + F(0, 11, 0, 11, 1, 0),
        " 0002 Bread                    " + std::string(8, ' ') + F(0, 10, 10, 0, 0, 0),
        "# 5Purchase Credits",
        " 0001 Milk 1L                  " + std::string(8, ' ') + F(0, -2.20, 0, -2.20, -0.20, 0),
        "# 5Invoices",
        // The invoice to equity account 1500 is left out.
        shared::PadRight(" 05-09-2024 Inv 2 2210 Plant", 39) + F(1100, 0, 0, 1100, 100, 0),
        shared::PadRight(" 06-09-2024 Inv 3 6100 Freight", 39) + F(0, 55, 0, 55, 5, 0),
        "# 5Adjustments",
        // The opening balance (type "0") is left out.
        " Rebate             " + std::string(19, ' ') + F(0, 10, 10, 0, 0, 0),
        rule,
        " Supplier Totals" + std::string(23, ' ') + F(1100, 83.80, 20, 1163.80, 105.80, 0),
        " ",
        "# 5Expenses",
        " 6100 Freight                          " + F(0, 22, 0, 22, 2, 0),
        rule,
        " Expense Total" + std::string(24, ' ') + M(0, 12) + M(22, 12) + M(22, 13) + M(0, 12) +
            M(22, 12) + M(2, 12) + M(0, 12),
        rule,
        " Grand  Totals" + std::string(25, ' ') + F(1100, 105.80, 20, 1185.80, 107.80, 0),
        " Adjusted Totals for ATO (Levy BAS)    " + F(1100, 105.80, 20, 1185.80, 107.80, 0),
    };
    ASSERT_EQ(ls.size(), want.size());
    for (std::size_t i = 0; i < want.size(); ++i) EXPECT_EQ(ls[i], want[i]) << i;
}

// A leviable product on the sales side: each line carries the levy of its day's rate (11 cents
// to 9 September, 13 from 10 September; the credit at its delivery date's 11), which the levy
// column shows above eleven times the GST; the levy line prices the period's net litres at the
// rate of its last day.
TEST_F(BusActTest, SalesLevyOfALeviableProductAndTheLevyLineAtTheLastDaysRate) {
    Levy({{{"11", "20240101", "20240909"}}, {{"13", "20240910", ""}}});
    Table("product", {Rec(85, {{2, "0001"}, {6, "0010"}, {10, "Milk 1L"}, {37, "1.00"}, {53, "4"}}),
                      Rec(85, {{2, "0002"}, {6, "0010"}, {10, "Bread"}, {37, "0.00"}})});
    const auto ls = Produce([&](vezo::BusAct& f) { d.type(f.Text1[0], "0001"); });
    ASSERT_EQ(ls.size(), 9u);
    // 4.00 + 0.22 on 4 Sep, 2.00 + 0.13 on 10 Sep, less the credit 1.50 + 0.11, the adjustment
    // 10.00 + 1.00 GST: net 14.74, GST 1.45, the levy 0.22 + 0.13 - 0.11.
    EXPECT_EQ(ls[4], " 0001 Taxed Cafe               " + Amounts(0, 14.74, 1.45, 0.24));
    EXPECT_EQ(ls[6], "      Number =      1          " + Amounts(0, 14.74, 1.45, 0.24));
    EXPECT_EQ(ls[7], " Adjust totals (Levy?) G8 > G5 " + M(0.24, 13) + M(15.95, 13) + M(14.74, 13) +
                         M(1.45, 13) + M(16.19, 13) + M(0.24, 13));
    // Three litres sold less one credited, at 13 cents.
    EXPECT_EQ(ls[8], " Total Levy Amount $" + M(0.26, 11));
}

// Taxed purchases of a leviable product carry the levy in their cost and in the levy column, a
// purchase credit takes it off, a leviable product without tax adds nothing to the column; the
// adjusted line moves exactly the levy column from G17 to G14.
TEST_F(BusActTest, AcquisitionsLevyOfTaxedPurchasesMovesFromG17ToG14) {
    Levy({{{"11", "20240101", ""}}});
    Table("product", {Rec(85, {{2, "0001"}, {6, "0010"}, {10, "Milk 1L"}, {37, "1.00"}, {53, "4"}}),
                      Rec(85, {{2, "0002"}, {6, "0010"}, {10, "Cream"}, {37, "1.00"}, {53, "4"}})});
    Table("supplier", {Rec(200, {{2, "0100"}, {6, "Dairy Co"}, {128, "12345678901"}})});
    Table("purchase",
          {Rec(40, {{2, "0100"}, {6, "20240905"}, {14, "0001"}, {18, "   10"}, {31, " 1"}}),
           Rec(40, {{2, "0100"}, {6, "20240906"}, {14, "0002"}, {18, "    5"}, {31, " 1"}})});
    Table("purcred", {Rec(30, {{2, "0100"}, {6, "20240907"}, {14, "0001"}, {18, "    2"}})});
    const auto ls = Produce([&](vezo::BusAct& f) { d.click(f.Option1[1]); });
    const auto F = [](double a1, double a2, double a3, double a4, double a5, double a6) {
        return M(a1, 12) + M(a2, 12) + M(a1 + a2, 12) + M(a3, 12) + M(a4, 12) + M(a5, 12) +
               M(a6, 12);
    };
    const auto product = [](const std::string& code, const std::string& name) {
        return " " + code + " " + shared::PadRight(name, 25) + std::string(8, ' ');
    };
    const std::string rule = "# 1" + std::string(225, '-');
    const std::vector<std::string> body(ls.begin() + std::min<std::ptrdiff_t>(4, ls.size()),
                                        ls.end());
    const std::vector<std::string> want = {
        "# 5Supplier 0100  Dairy Co                   A.B.N. 12345678901",
        "# 5Purchases",
        // 10 at 1.00 with 1.10 levy, GST 1.00 on the price without the levy.
        product("0001", "Milk 1L") + F(0, 12.10, 0, 12.10, 1.00, 1.10),
        // 5 at 2.00 with 0.55 levy and no tax: all of it under No GST, no levy column.
        product("0002", "Cream") + F(0, 10.55, 10.55, 0, 0, 0),
        "# 5Purchase Credits",
        product("0001", "Milk 1L") + F(0, -2.42, 0, -2.42, -0.20, -0.22),
        "# 5Invoices",
        "# 5Adjustments",
        rule,
        " Supplier Totals" + std::string(23, ' ') + F(0, 20.23, 10.55, 9.68, 0.80, 0.88),
        " ",
        rule,
        " Grand  Totals" + std::string(25, ' ') + F(0, 20.23, 10.55, 9.68, 0.80, 0.88),
        // G14 10.55 + 0.88 and G17 9.68 - 0.88 (= 11 x 0.80).
        " Adjusted Totals for ATO (Levy BAS)    " + F(0, 20.23, 11.43, 8.80, 0.80, 0.88),
    };
    EXPECT_EQ(body, want);
}

// "E&xit" while the customers are read: the walk stops at the next customer, the totals of the
// customers read so far are written, the index built, and the form stays open.
TEST_F(BusActTest, ExitDuringTheCustomerWalkWritesTheTotalsSoFar) {
    int customers = 0;
    bool open = false;
    const auto ls = Produce([&](vezo::BusAct& f) {
        f.Run.OnEvents = [&] {
            if (++customers == 2) d.click(f.Command3);
            open = f.Loaded();
        };
    });
    EXPECT_TRUE(open);
    EXPECT_EQ(customers, 2);
    EXPECT_EQ(s().Busy, 0);
    EXPECT_TRUE(Exists("report45AB.idx"));
    ASSERT_EQ(ls.size(), 9u);
    EXPECT_EQ(ls[4], " 0001 Taxed Cafe               " + Amounts(0, 14.50, 1.45, 0));
    EXPECT_EQ(ls[6], "      Number =      1          " + Amounts(0, 14.50, 1.45, 0));
    EXPECT_EQ(ls[8], " Total Levy Amount $       0.00");
}

// The customer types of ctype.txt and "Include suspended customers": which customers are
// listed, the title and the count.
TEST_F(BusActTest, CustomerTypesAndSuspendedCustomers) {
    Put("ctype.txt", shared::PadRight("CAFE", 20) + shared::PadRight("SHOP", 20) +
                         shared::PadRight("SCHOOL", 20));
    Table("customer",
          {Cust("0001", "Taxed Cafe", "1", "0", "1"), Cust("0002", "Fresh Free", "1", "1", "2"),
           Cust("0004", "No Type", "1", "0", " ")});
    struct Case {
        const char* what;
        std::vector<int> toggled;  // List2 entries clicked: 0 "** All Customer Types", n type n
        bool suspended;            // "Include suspended customers" ticked
        std::vector<std::string> listed;
        bool chosen;  // " >> Selected Cust Type(s)" in the title
    };
    const Case cases[] = {
        {"all types, suspended included", {}, true, {"0001", "0002", "0004"}, false},
        {"the suspended 0002 left out", {}, false, {"0001", "0004"}, false},
        {"type 2 alone", {0, 2}, true, {"0002"}, true},
        {"types 1 and 3: a blank type is never chosen", {0, 1, 3}, true, {"0001"}, true},
        {"all types still selected beside type 2", {2}, true, {"0001", "0002", "0004"}, false},
        {"type 2, suspended left out", {0, 2}, false, {}, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const auto ls = Produce([&](vezo::BusAct& f) {
            ASSERT_EQ(f.List2.ListCount(), 4);
            EXPECT_EQ(f.List2.List(2).substr(0, 7), " 2 SHOP");
            for (int i : c.toggled) d.select(f.List2, i);
            if (!c.suspended) d.check(f.Check1, forms::vbUnchecked);
        });
        ASSERT_GE(ls.size(), 8u);
        EXPECT_EQ(ls[1], std::string(" Business Activity Info  04-09-2024 to 10-09-2024.") +
                             (c.chosen ? " >> Selected Cust Type(s)" : ""));
        std::vector<std::string> listed;
        for (std::size_t i = 4; i + 4 < ls.size(); ++i) listed.push_back(ls[i].substr(1, 4));
        EXPECT_EQ(listed, c.listed);
        EXPECT_EQ(ls[ls.size() - 3].substr(0, 21),
                  "      Number = " + shared::IntPadLeft(std::to_string(c.listed.size()), 6));
    }
}

// "Pri&nter" and "&Display Report": the statement printed through the print dialog on the
// report printer, each figure right-aligned in its layout column, zeros left blank.
TEST_F(BusActTest, PrintedOnTheReportPrinterWithTheFiguresInTheirColumns) {
    d.onModal<shared::Printing>("Printing", [&](shared::Printing& p) { d.click(p.Command1); });
    d.onModal<vezo::BusAct>("BusAct", [&](vezo::BusAct& f) {
        d.type(f.Text1[2], "04-09-2024");
        d.type(f.Text1[3], "10-09-2024");
        d.click(f.Command1);
        d.click(f.Option2[1]);
        d.click(f.Command2);
        d.click(f.Command3);
    });
    EXPECT_TRUE(s().OpenForm("BusAct"));
    auto& printer = dynamic_cast<print::RecordingPrinter&>(s().Printers.At(0));
    ASSERT_EQ(printer.JobsEnded(), 1);
    // The layout's 112 characters over the page: a value ends at its column's last character.
    const double cw = static_cast<double>(std::lround(printer.ScaleWidth()) / 112);
    std::vector<std::string> grid;
    for (auto l : printer.Lines(1)) {
        std::erase_if(l.pieces, [](const print::Op* p) { return p->text == " "; });
        std::string g = l.OnGrid(cw);
        g.erase(g.find_last_not_of(' ') + 1);
        grid.push_back(g);
    }
    const auto has = [&](const std::string& line) {
        return std::find(grid.begin(), grid.end(), line) != grid.end();
    };
    const std::string blank(13, ' ');
    EXPECT_TRUE(has("  0001 Taxed Cafe" + std::string(15, ' ') + blank + M(15.95, 13) +
                    M(14.50, 13) + M(1.45, 13) + M(15.95, 13)));
    EXPECT_TRUE(has("  0002 Fresh Free" + std::string(15, ' ') + M(17, 13) + blank + M(17, 13) +
                    blank + M(17, 13)));
    EXPECT_TRUE(has("  Total Levy Amount $       0.00"));
}

}  // namespace
