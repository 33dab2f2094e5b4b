// The ledger and summary rebuilds of Readjust Data over a fixture folder: one product at 10.00
// a unit (100.00 on schedule 2) with 10 % tax and a cost of 0.80, weeks from Monday.
#include <gtest/gtest.h>

#include <functional>
#include <map>

#include "MaintenanceFixture.h"
#include "keldra/config/Pricing.h"
#include "keldra/config/Records.h"
#include "keldra/maintenance/CustReadjust.h"
#include "keldra/maintenance/LedgerRebuild.h"
#include "keldra/maintenance/Readjust.h"
#include "keldra/maintenance/YearEnd.h"
#include "platform/forms/Constants.h"
#include "shared/postings/LedgerPostings.h"
#include "shared/postings/StockPostings.h"
#include "shared/records/FixedFiles.h"
#include "shared/records/RateFiles.h"
#include "shared/records/WeekFiles.h"

namespace {

namespace cu = shared::schema::customer;
namespace gl = shared::schema::genled;
namespace ip = shared::schema::invprod;
namespace pr = shared::schema::product;
namespace pp = shared::schema::prdprice;
namespace cr = shared::schema::credit;
namespace ad = shared::schema::adjust;
namespace cp = shared::schema::cpayment;
namespace pu = shared::schema::purchase;
namespace pc = shared::schema::purcred;
namespace sa = shared::schema::sadjust;
namespace sp = shared::schema::spayment;
namespace ex = shared::schema::expense;
namespace si = shared::schema::sinvoice;
namespace po = shared::schema::posting;
namespace sm = shared::schema::summary;

class RebuildTest : public MaintenanceFixture {
  protected:
    void SetUp() override {
        MaintenanceFixture::SetUp();
        week("20250324");
        gst("0");
        putData("cartgst.dat", "10  20240101        ");
        table("product", {row(pr::kWidth, {{pr::CODE, "0001"}, {pr::LITRES, "   2"}, {pr::STOCK, "    10"}})});
        table("prdprice", {row(pp::kWidth, {{pp::CODE, "0001"},
                                            {pp::FROMDATE, "19900101"},
                                            {pp::TAXPCT, "10.00"},
                                            {pp::COSTPRICE, "    0.80"},
                                            {pp::PRICE(1), "   10.00"},
                                            {pp::PRICE(2), "  100.00"}})});
        for (const char* t : {"invprod", "credit", "adjust", "cpayment", "purchase", "purcred", "sadjust",
                              "spayment", "expense", "sinvoice", "posting", "summary"})
            table(t, {});
        table("customer", {customer("0001", " 3"), customer("0002", " 5")});
        ledger({"1010", "1020", "2110", "2140", "2160", "2500", "3110", "3120", "4010", "4910", "5010", "5020",
                "6100", "6200", "6300", "6510"});
    }
    void gst(const char* mode, const char* chargeBack = "0") {
        shared::ConfigRecords c = onDisk();
        c.Config2.SetGstMode(mode);
        c.Config3.SetChargeBackOn(chargeBack);
        toDisk(c);
    }
    static std::string customer(const char* code, const char* round) {
        return row(cu::kWidth, {{cu::CODE, code}, {cu::NAME, "CUSTOMER"}, {cu::INVPERIOD, "1"}, {cu::ROUNDNO(1), round}});
    }
    // Accounts with stale amounts in both years; 5010's last-year July is blank, so the ledger
    // holds no opening stock for last year and the rebuild values this year's from today's stock.
    void ledger(std::initializer_list<const char*> codes) {
        std::vector<std::string> recs;
        for (const char* c : codes) {
            std::string r = row(gl::kWidth, {{gl::CODE, c}, {gl::NAME, "ACCOUNT"}});
            for (int m = 1; m <= 12; ++m) {
                shared::PutField(r, gl::MONTHAMT(m), "      999.00");
                if (m > 1 || std::string(c) != "5010") shared::PutField(r, gl::PREVAMT(m), "      999.00");
            }
            recs.push_back(r);
        }
        table("genled", recs);
    }
    // qty units of the product on day day of the week from week (schedule 1 or 2, taxed on it).
    static std::string sale(const char* cust, const char* week, int day, const char* qty, const char* sched = "1",
                            const char* period = "1", const char* over = "", const char* truck = " 3") {
        std::string r = row(ip::kWidth, {{ip::CUSTCODE, cust},
                                         {ip::DATE, week},
                                         {ip::PRODCODE, "0001"},
                                         {ip::PRICESCHED, sched},
                                         {ip::TAXONSCHED, sched},
                                         {ip::INVOICE_CO, period},
                                         {ip::TRUCK, truck},
                                         {ip::PRICEOVER, over}});
        shared::PutField(r, ip::QTY(day), qty);
        return r;
    }
    static std::string adjust(const char* cust, const char* date, const char* total, const char* type,
                              const char* gstAmount = "") {
        return row(ad::kWidth, {{ad::CUSTCODE, cust},
                                {ad::DATE, date},
                                {ad::ADJTOTAL, total},
                                {ad::ADJTYPE, type},
                                {ad::ADJGST, gstAmount}});
    }
    static std::string posting(const char* date, const char* side, const char* l1, const char* l2, const char* amount) {
        return row(po::kWidth, {{po::DATE, date},
                                {po::POSTSIDE, side},
                                {po::CODE1, l1},
                                {po::CODE2, l2},
                                {po::POSTAMOUNT, amount}});
    }
    // Runs the form with the segments picked (customer balances off); the messages after the
    // question.
    std::vector<std::string> run(std::initializer_list<int> segments, const char* from = "", const char* to = "",
                                 int oks = 2) {
        const std::size_t first = d.messages().size();
        d.onModal<keldra::Readjust>("Readjust", [&](keldra::Readjust& f) {
            d.select(f.List1, 0);
            for (int s : segments) d.select(f.List1, s);
            f.Text1[0].setText(from);
            f.Text1[1].setText(to);
            d.answer(forms::vbYes, "No Users Should be on System!\rContinue?");
            for (int i = 0; i < oks; ++i) d.answer(forms::vbOK);
            d.click(f.Command1);
            d.click(f.Command2);
        });
        keldra::Readjust f(st);
        f.Show(forms::vbModal);
        std::vector<std::string> out;
        for (std::size_t i = first + 1; i < d.messages().size(); ++i) out.push_back(d.messages()[i].prompt);
        return out;
    }
    // The ledger rebuild on today: with GST it closes with its own message.
    std::vector<std::string> rebuild(const char* today) {
        st.core().Today = today;
        return run({keldra::Readjust::kGeneralLedger}, "", "", onDisk().Config2.GstMode() == "1" ? 2 : 1);
    }
    // Posts as the saves do, through the ledger postings on genled (slot 7) with the ledger on.
    void post(const std::function<void(shared::Core&, const shared::ConfigRecords&)>& postings) {
        shared::ConfigRecords c = onDisk();
        c.Config1.SetLedgerOn("1");
        keldra::OpenTable(st, "genled", 7, "CODE", 17);
        postings(st.core(), c);
        keldra::CloseSlot(st.core(), 7, {17});
    }
    // Every bucket of both years of every account, as amounts (a blank bucket is 0).
    std::map<std::string, std::vector<double>> cells() {
        std::map<std::string, std::vector<double>> out;
        for (const auto& r : records("genled")) {
            std::vector<double>& v = out[shared::FieldAt(r, gl::CODE)];
            for (int m = 1; m <= 12; ++m) v.push_back(shared::NumVal(shared::FieldAt(r, gl::MONTHAMT(m))));
            for (int m = 1; m <= 12; ++m) v.push_back(shared::NumVal(shared::FieldAt(r, gl::PREVAMT(m))));
        }
        return out;
    }
    void expectCells(const std::map<std::string, std::vector<double>>& posted) {
        const auto rebuilt = cells();
        ASSERT_EQ(rebuilt.size(), posted.size());
        for (const auto& [code, v] : posted)
            for (std::size_t i = 0; i < v.size(); ++i)
                EXPECT_NEAR(rebuilt.at(code)[i], v[i], 0.001)
                    << code << (i < 12 ? " this year's month " : " last year's month ") << i % 12 + 1;
    }
    // A blank ledger with this year's opening stock of 1.60 as the year roll leaves it on 2160,
    // 4910 and 5010, balanced in 1010; then the saves' postings of 12 units bought at 0.80
    // (10 % tax) on 10 October, 2 returned on 12 October and 2 sold at 10.00 on 3 March,
    // leaving the 10 units of stock.
    void postedStockYear() {
        std::vector<std::string> recs;
        for (const char* c : {"1010", "1020", "2110", "2140", "2160", "3110", "3120", "4010", "4910", "5010", "5020",
                              "6200", "6510"}) {
            std::string r = row(gl::kWidth, {{gl::CODE, c}, {gl::NAME, "ACCOUNT"}});
            if (std::string(c) == "1010" || std::string(c) == "2160" || std::string(c) == "4910" ||
                std::string(c) == "5010")
                shared::PutField(r, gl::MONTHAMT(1), "        1.60");
            recs.push_back(r);
        }
        table("genled", recs);
        table("purchase", {row(pu::kWidth, {{pu::CODE, "0100"}, {pu::DATE, "20241010"}, {pu::PRODCODE, "0001"}, {pu::QTY, "   12"}})});
        table("purcred", {row(pc::kWidth, {{pc::CODE, "0100"}, {pc::DATE, "20241012"}, {pc::PRODCODE, "0001"}, {pc::QTY, "    2"}})});
        table("invprod", {sale("0001", "20250303", 1, "  2")});
        post([](shared::Core& c, const shared::ConfigRecords& cfg) {
            shared::PostPurchLedger(c, cfg, 9.60, 0.96, "20241010");
            shared::PostPurchLedger(c, cfg, -1.60, -0.16, "20241012");
            shared::UpDateGl(c, cfg, 22.00, 2.00, -1.60, "03-03-2025");
        });
    }
    // This year's (prev false) or last year's bucket m of an account, trimmed.
    std::string bucket(const char* account, int m, bool prev = false) {
        const std::string r = find("genled", account);
        return shared::Trim(shared::FieldAt(r, prev ? gl::PREVAMT(m) : gl::MONTHAMT(m)));
    }
    // The twelve buckets of a year, joined by "|".
    std::string year(const char* account, bool prev = false) {
        std::string out;
        for (int m = 1; m <= 12; ++m) out += (m > 1 ? "|" : "") + bucket(account, m, prev);
        return out;
    }
};

TEST(LedgerMonths, FinancialMonthsAndBalancingSigns) {
    EXPECT_EQ(keldra::FinancialMonth("20040701"), 1);
    EXPECT_EQ(keldra::FinancialMonth("20041231"), 6);
    EXPECT_EQ(keldra::FinancialMonth("20050101"), 7);
    EXPECT_EQ(keldra::FinancialMonth("20050630"), 12);
    EXPECT_EQ(keldra::FinancialYearOf("20050615"), 2004);
    EXPECT_EQ(keldra::FinancialYearOf("20050703"), 2005);
    // Expense 6100 (debit kind) against the bank 2110 (debit kind), and equity 1010 (credit
    // kind) against income 4010 (credit kind), each with both sides.
    EXPECT_EQ(keldra::BalancingSign("6100", "2110", "T"), -1);
    EXPECT_EQ(keldra::BalancingSign("6100", "2110", "F"), 1);
    EXPECT_EQ(keldra::BalancingSign("6100", "4010", "T"), 1);
    EXPECT_EQ(keldra::BalancingSign("1010", "4010", "T"), -1);
    EXPECT_EQ(keldra::BalancingSign("1010", "2110", "T"), 1);
    EXPECT_EQ(keldra::BalancingSign("3110", "2110", "F"), -1);
}

TEST_F(RebuildTest, LedgerPassesByTodayIntoBothYears) {
    // A sale of 1 unit (10.00 + 1.00 tax) in each of three months.
    table("invprod", {sale("0001", "20030707", 1, "  1"), sale("0001", "20050606", 1, "  1"),
                      sale("0001", "20050704", 1, "  1")});
    EXPECT_EQ(rebuild("20050615"), (std::vector<std::string>{"Operation(s) Completed Successfully!"}));
    EXPECT_EQ(year("4010", true), "11.00|0.00|0.00|0.00|0.00|0.00|0.00|0.00|0.00|0.00|0.00|0.00");
    EXPECT_EQ(year("4010"), "0.00|0.00|0.00|0.00|0.00|0.00|0.00|0.00|0.00|0.00|0.00|11.00");
    EXPECT_EQ(bucket("6510", 12), "1.00");
    // The tax account holds the net tax of all twelve months.
    EXPECT_EQ(bucket("3120", 12), "1.00");
    EXPECT_EQ(bucket("3120", 1, true), "1.00");

    rebuild("20050703");
    EXPECT_EQ(bucket("4010", 12, true), "11.00");
    EXPECT_EQ(bucket("4010", 1, true), "0.00");
    EXPECT_EQ(bucket("4010", 1), "11.00");
    // Every month of this year is written.
    EXPECT_EQ(bucket("4010", 2), "0.00");
    EXPECT_EQ(bucket("2140", 2), "0.00");
    EXPECT_EQ(bucket("3120", 2), "0.00");
    // Debtors carry last year's 22.00 (the older sale's 11.00 in its July) into July.
    EXPECT_EQ(bucket("2140", 1), "33.00");
}

TEST_F(RebuildTest, LedgerBucketsOfEachKindOfTransaction) {
    st.ContractLevel = 0;
    table("invprod", {
                         sale("0001", "20040906", 1, "  2"),  // 20.00 + 2.00 tax in September
                         // A contract line: 5 units of 2 litres at 12.50 cents, and at 12 with
                         // blank hundredths.
                         sale("0002", "20041004", 1, "  5", "1", "8", "*12150"),
                         sale("0002", "20041101", 1, "  5", "1", "8", "*121  "),
                     });
    table("credit", {row(cr::kWidth, {{cr::CODE, "0001"},
                                      {cr::DATE, "20041006"},
                                      {cr::PRODCODE, "0001"},
                                      {cr::QTY, "  1"},
                                      {cr::PRICESCHED, "1"},
                                      {cr::TAXONSCHED, "1"},
                                      {cr::DELIVDATE, "20040906"},
                                      {cr::INVCON, "1"}})});
    table("adjust", {adjust("0001", "20040910", "    5.00", "I"), adjust("0001", "20040910", "    7.00", "O"),
                     adjust("0001", "20040910", "   30.00", " ")});
    // 12 units at 0.80 (9.60 + 0.96 tax) in August, 2 returned in October.
    table("purchase", {row(pu::kWidth, {{pu::CODE, "0100"}, {pu::DATE, "20040810"}, {pu::PRODCODE, "0001"}, {pu::QTY, "   12"}})});
    table("purcred", {row(pc::kWidth, {{pc::CODE, "0100"}, {pc::DATE, "20041012"}, {pc::PRODCODE, "0001"}, {pc::QTY, "    2"}})});
    table("sadjust", {row(sa::kWidth, {{sa::CODE, "0100"}, {sa::DATE, "20040815"}, {sa::ADJTOTAL, "    1.00"}})});
    table("spayment", {row(sp::kWidth, {{sp::CODE, "0100"}, {sp::DATE, "20040820"}, {sp::PAYAMOUNT, "    4.00"}})});
    table("cpayment", {row(cp::kWidth, {{cp::CUSTCODE, "0001"}, {cp::DATE, "20040920"}, {cp::PAYAMOUNT, "   15.00"}})});
    table("expense", {row(ex::kWidth, {{ex::GLCODE, "6200"}, {ex::DATE, "20040905"}, {ex::EXPTOTAL, "   11.00"}})});
    table("sinvoice", {row(si::kWidth, {{si::GLCODE, "6300"}, {si::DATE, "20040905"}, {si::INVTOTAL, "   22.00"}})});
    table("posting", {posting("20040905", "T", "6100", "2110", "  100.00"),
                      posting("20041005", "F", "6100", "2110", "   40.00")});
    rebuild("20050615");
    // Income and debtors: 22.00 sales + 5.00 "I" - 11.00 credit in its month; contract lines
    // 1.25 and 1.20; debtors also the "O" 7.00 and the payment.
    EXPECT_EQ(bucket("4010", 3), "27.00");
    EXPECT_EQ(bucket("4010", 4), "-9.75");
    EXPECT_EQ(bucket("4010", 5), "1.20");
    EXPECT_EQ(bucket("2140", 3), "19.00");
    EXPECT_EQ(bucket("6510", 3), "2.00");
    EXPECT_EQ(bucket("6510", 4), "-1.00");
    // Net tax: sales tax less purchase tax (0.96 in August, -0.16 back in October).
    EXPECT_EQ(year("3120"), "0.00|-0.96|2.00|-0.84|0.00|0.00|0.00|0.00|0.00|0.00|0.00|0.00");
    EXPECT_EQ(bucket("5020", 2), "9.60");
    EXPECT_EQ(bucket("5020", 4), "-1.60");
    // Creditors: the purchase with tax less the payment (an adjustment of no type counts
    // nowhere); the invoice.
    EXPECT_EQ(bucket("3110", 2), "6.56");
    EXPECT_EQ(bucket("3110", 3), "22.00");
    EXPECT_EQ(bucket("3110", 4), "-1.76");
    EXPECT_EQ(bucket("6200", 3), "11.00");
    EXPECT_EQ(bucket("6300", 3), "22.00");
    // The posting "T" adds to 6100 and takes from the bank, "F" the other way; the bank also
    // pays the expense and takes the customer's payment.
    EXPECT_EQ(bucket("6100", 3), "100.00");
    EXPECT_EQ(bucket("2110", 3), "-96.00");
    EXPECT_EQ(bucket("6100", 4), "-40.00");
    EXPECT_EQ(bucket("2110", 4), "40.00");
    // Stock: 10 units at 0.80 today; the year moved 9.60 in, 1.60 back to the supplier and 9.60
    // out at cost (2 units sold, 10 on contract).
    EXPECT_EQ(bucket("5010", 1), "9.60");
    EXPECT_EQ(bucket("2160", 1), bucket("4910", 1));
    // Every month balances through 1010.
    for (int m = 1; m <= 12; ++m) {
        double sum = 0;
        for (const auto& r : records("genled")) {
            const std::string code = shared::FieldAt(r, gl::CODE);
            const double v = shared::NumVal(shared::FieldAt(r, gl::MONTHAMT(m)));
            sum += (code <= "1999" || ("3000" <= code && code <= "4999")) ? -v : v;
        }
        EXPECT_NEAR(sum, 0, 0.001) << m;
    }
    // A second run gives the same ledger.
    const auto first = records("genled");
    rebuild("20050615");
    EXPECT_EQ(records("genled"), first);
}

TEST_F(RebuildTest, LedgerWeeksAcrossTheYearEndAndASmallLedger) {
    std::string straddling = sale("0001", "20040628", 1, "  1");
    for (int k = 2; k <= 7; ++k) shared::PutField(straddling, ip::QTY(k), "  1");
    table("invprod", {straddling, sale("0001", "20050328", 7, "  1")});
    rebuild("20050615");
    // 28-30 June in last year's June, 1-4 July in this year's July; each day in its own month,
    // the Sunday 3 April of the week of 28 March in April.
    EXPECT_EQ(bucket("4010", 12, true), "33.00");
    EXPECT_EQ(bucket("4010", 1), "44.00");
    EXPECT_EQ(bucket("4010", 9), "0.00");
    EXPECT_EQ(bucket("4010", 10), "11.00");

    // Only 1010, 2140 and 4010: a sale of 110.00 in a month balances to 0.00 in 1010.
    ledger({"1010", "2140", "4010"});
    table("invprod", {sale("0001", "20040906", 1, "  1", "2")});
    rebuild("20050615");
    EXPECT_EQ(bucket("2140", 3), "110.00");
    EXPECT_EQ(bucket("4010", 3), "110.00");
    EXPECT_EQ(bucket("1010", 3), "0.00");
}

TEST_F(RebuildTest, GstLedgerYearsTaxesAndPayments) {
    gst("1");
    // 110.00 with 10.00 tax in 2001 and in September 2004.
    table("invprod", {sale("0001", "20010903", 1, "  1", "2"), sale("0001", "20040906", 1, "  1", "2")});
    table("cpayment", {row(cp::kWidth, {{cp::CUSTCODE, "0001"}, {cp::DATE, "20041020"}, {cp::PAYAMOUNT, "   50.00"}})});
    table("spayment", {row(sp::kWidth, {{sp::CODE, "0100"}, {sp::DATE, "20041020"}, {sp::PAYAMOUNT, "   30.00"}})});
    table("expense", {row(ex::kWidth, {{ex::GLCODE, "6200"}, {ex::DATE, "20041105"}, {ex::EXPTOTAL, "   11.00"}, {ex::EXPGST, "    1.00"}}),
                      row(ex::kWidth, {{ex::GLCODE, "2500"}, {ex::DATE, "20041105"}, {ex::EXPTOTAL, "   11.00"}, {ex::EXPGST, "    1.00"}})});
    table("sinvoice", {row(si::kWidth, {{si::GLCODE, "6300"}, {si::DATE, "20041205"}, {si::INVTOTAL, "   22.00"}, {si::INVGST, "    2.00"}})});
    table("sadjust", {row(sa::kWidth, {{sa::CODE, "0100"}, {sa::DATE, "20050110"}, {sa::ADJTOTAL, "    5.00"}, {sa::ADJTYPE, "0"}}),
                      row(sa::kWidth, {{sa::CODE, "0100"}, {sa::DATE, "20050210"}, {sa::ADJTOTAL, "   11.00"}, {sa::ADJTYPE, "1"}, {sa::ADJGST, "    1.00"}})});
    st.core().Today = "20050801";
    EXPECT_EQ(run({keldra::Readjust::kGeneralLedger}),
              (std::vector<std::string>{"Operation Complete!", "Operation(s) Completed Successfully!"}));
    // 2001: debtors and tax in last year's July, its profit in 1020, no income.
    EXPECT_EQ(bucket("2140", 1, true), "110.00");
    EXPECT_EQ(bucket("3120", 1, true), "10.00");
    EXPECT_EQ(bucket("1020", 1, true), "110.00");
    EXPECT_EQ(bucket("4010", 1, true), "0.00");
    // September 2004 in last year's September.
    EXPECT_EQ(bucket("2140", 3, true), "110.00");
    EXPECT_EQ(bucket("3120", 3, true), "10.00");
    EXPECT_EQ(bucket("4010", 3, true), "110.00");
    EXPECT_EQ(bucket("6510", 3, true), "10.00");
    // Payments: debtors down and the bank up; creditors and the bank down.
    EXPECT_EQ(bucket("2140", 4, true), "-50.00");
    EXPECT_EQ(bucket("2110", 4, true), "20.00");
    EXPECT_EQ(bucket("3110", 4, true), "-30.00");
    // Expenses net of tax on their account, the tax off 3120.
    EXPECT_EQ(bucket("6200", 5, true), "10.00");
    EXPECT_EQ(bucket("2500", 5, true), "10.00");
    EXPECT_EQ(bucket("3120", 5, true), "-2.00");
    // The invoice: creditors with tax, the account without, the tax off 3120.
    EXPECT_EQ(bucket("3110", 6, true), "22.00");
    EXPECT_EQ(bucket("6300", 6, true), "20.00");
    EXPECT_EQ(bucket("3120", 6, true), "-2.00");
    // Supplier adjustments: "0" into creditors only, "1" also tax and cost of sales.
    EXPECT_EQ(bucket("3110", 7, true), "5.00");
    EXPECT_EQ(bucket("3110", 8, true), "11.00");
    EXPECT_EQ(bucket("3120", 8, true), "-1.00");
    EXPECT_EQ(bucket("5020", 8, true), "10.00");
    EXPECT_EQ(bucket("5020", 7, true), "0.00");
    // This year: every month written, debtors carried forward.
    EXPECT_EQ(bucket("2140", 1), "170.00");
    EXPECT_EQ(bucket("4010", 12), "0.00");

    // 1 March 2005: the first pass ends 30 June 2004, the 2004 sale is this year's.
    st.core().Today = "20050301";
    run({keldra::Readjust::kGeneralLedger});
    EXPECT_EQ(bucket("4010", 3), "110.00");
    EXPECT_EQ(bucket("1020", 1, true), "110.00");
    EXPECT_EQ(bucket("2140", 1), "110.00");
}

TEST_F(RebuildTest, BothLedgerRebuildsGiveTheStockBackAsTheSavesPostedIt) {
    for (const char* mode : {"0", "1"}) {
        SCOPED_TRACE(mode);
        gst(mode);
        postedStockYear();
        const auto posted = cells();
        rebuild("20250324");
        expectCells(posted);
        EXPECT_EQ(year("2160"), "1.60|0.00|0.00|8.00|0.00|0.00|0.00|0.00|-1.60|0.00|0.00|0.00");
    }
}

TEST_F(RebuildTest, BothLedgerRebuildsTakeAPurchaseAtCostWithItsLevyAsTheSavePostsIt) {
    // Milk bearing the levy of 11 cents a litre: 12 units of 2 litres at 0.80 cost 9.60 and
    // 2.64 of levy; the 12 in stock are those, so the year opened with none.
    putData("levyval.dat", "11  20240101        ");
    std::string levy = "levyval.dat";
    st.core().Files.close(shared::kLevyFileNo);
    shared::OpenFixedFile(st.core(), levy, shared::kLevyFileNo, shared::kRateRecLen);
    table("product", {row(pr::kWidth, {{pr::CODE, "0001"},
                                       {pr::LITRES, "   2"},
                                       {pr::STOCK, "    12"},
                                       {pr::PRODFLAGS, "5"}})});
    table("purchase", {row(pu::kWidth, {{pu::CODE, "0100"},
                                        {pu::DATE, "20241010"},
                                        {pu::PRODCODE, "0001"},
                                        {pu::QTY, "   12"}})});
    for (const char* mode : {"0", "1"}) {
        SCOPED_TRACE(mode);
        gst(mode);
        shared::ConfigRecords c = onDisk();
        c.Config2.SetLevyOn("1");
        toDisk(c);
        st.Config = c;
        rebuild("20250324");
        EXPECT_EQ(bucket("5020", 4), "12.24");
        EXPECT_EQ(bucket("2160", 4), "12.24");
        EXPECT_EQ(bucket("5010", 1), "0.00");
        EXPECT_NEAR(shared::NumVal(bucket("3110", 4)) + shared::NumVal(bucket("3120", 4)), 12.24,
                    0.001);
    }
}

TEST_F(RebuildTest, GstLedgerRebuildPaysTheDirectExpensesFromTheBank) {
    gst("1");
    postedStockYear();
    // 100.00 and 10.00 GST charged to 6200 on 5 November, as the expense save stores and posts it.
    table("expense", {row(ex::kWidth, {{ex::GLCODE, "6200"}, {ex::DATE, "20241105"}, {ex::EXPTOTAL, "  110.00"},
                                       {ex::EXPGST, "   10.00"}})});
    post([](shared::Core& c, const shared::ConfigRecords& cfg) {
        shared::PostLedger(c, cfg, "2110", "20241105", 7, -110.00);
        shared::PostLedger(c, cfg, "6200", "20241105", 7, 100.00);
        shared::PostLedger(c, cfg, "3120", "20241105", 7, -10.00);
    });
    const auto posted = cells();
    rebuild("20250324");
    expectCells(posted);
    EXPECT_EQ(bucket("2110", 5), "-110.00");
}

TEST_F(RebuildTest, BothLedgerRebuildsChargeAContractLineWithItsCartageTax) {
    st.ContractLevel = 0;
    // 5 units of 2 litres at 12.50 cents in the week of 7 October, under 10 % cartage tax.
    table("invprod", {sale("0002", "20241007", 1, "  5", "1", "8", "*12150")});
    for (const char* mode : {"0", "1"}) {
        SCOPED_TRACE(mode);
        gst(mode);
        rebuild("20250324");
        EXPECT_EQ(bucket("4010", 4), "1.38");
        EXPECT_EQ(bucket("2140", 4), "1.38");
        EXPECT_EQ(bucket("6510", 4), "0.13");
        EXPECT_EQ(bucket("3120", 4), "0.13");
    }
}

TEST_F(RebuildTest, GstContractLinesAddTheirChargeAndTheChargeBackWhenOn) {
    st.ContractLevel = 0;
    table("invprod", {sale("0002", "20041004", 1, "  5", "1", "8", "*12150")});
    st.core().Today = "20050801";
    gst("1", "0");
    run({keldra::Readjust::kGeneralLedger});
    const std::string charge = bucket("4010", 4, true);
    gst("1", "1");
    run({keldra::Readjust::kGeneralLedger});
    // 5 units of 2 litres at 12.50 cents; with the charge-back the product value (50.00 + 5.00
    // tax) comes on top.
    EXPECT_NEAR(shared::NumVal(bucket("4010", 4, true)) - shared::NumVal(charge), 55.00, 0.001);
    EXPECT_EQ(charge, "1.25");
    EXPECT_EQ(bucket("6510", 4, true), "5.00");
}

TEST_F(RebuildTest, SummaryOfEachDayByRound) {
    st.ContractLevel = 0;
    gst("0", "1");
    std::string truck5 = sale("0002", "20250324", 2, "  2", "1", "1", "", " 5");
    table("invprod", {sale("0001", "20250324", 2, "  1"), truck5, sale("0001", "20250324", 2, "  4", "1", "1", "", "00"),
                      sale("0002", "20250324", 2, "  1", "1", "8", "*12150", " 3")});
    table("cpayment", {row(cp::kWidth, {{cp::CUSTCODE, "0001"}, {cp::DATE, "20250325"}, {cp::PAYAMOUNT, "   20.00"}})});
    table("adjust", {adjust("0002", "20250325", "  110.00", "I", "   10.00")});
    // A credit on 25 March of goods delivered on 28 February (price then 10.00), one of a
    // contract customer.
    table("prdprice", {row(pp::kWidth, {{pp::CODE, "0001"}, {pp::FROMDATE, "19900101"}, {pp::TAXPCT, "10.00"},
                                        {pp::COSTPRICE, "    1.25"}, {pp::PRICE(1), "   10.00"}}),
                       row(pp::kWidth, {{pp::CODE, "0001"}, {pp::FROMDATE, "20250301"}, {pp::TAXPCT, "10.00"},
                                        {pp::COSTPRICE, "    1.25"}, {pp::PRICE(1), "   12.00"}})});
    table("credit", {row(cr::kWidth, {{cr::CODE, "0001"}, {cr::DATE, "20250325"}, {cr::PRODCODE, "0001"}, {cr::QTY, "  1"},
                                      {cr::PRICESCHED, "1"}, {cr::TAXONSCHED, "1"}, {cr::DELIVDATE, "20250228"},
                                      {cr::INVCON, "1"}, {cr::TRUCK, " 3"}}),
                     row(cr::kWidth, {{cr::CODE, "0002"}, {cr::DATE, "20250325"}, {cr::PRODCODE, "0001"}, {cr::QTY, "  1"},
                                      {cr::PRICESCHED, "1"}, {cr::DELIVDATE, "20250228"}, {cr::INVCON, "8"}, {cr::TRUCK, " 3"}})});
    table("purchase", {row(pu::kWidth, {{pu::CODE, "0100"}, {pu::DATE, "20250325"}, {pu::PRODCODE, "0001"},
                                        {pu::QTY, "   12"}, {pu::TRUCK, " 3"}})});
    // A stale round 12 on the day, and a record of a day outside the range.
    auto summary = [](const char* date, const char* round, const char* sales) {
        std::string r = row(sm::kWidth, {{sm::DATE, date}, {sm::ROUND, round}});
        shared::PutField(r, sm::SALESTOTAL, sales);
        return r;
    };
    table("summary", {summary("20250325", "12", "     99.00"), summary("20250326", " 3", "     99.00")});
    // Customer 0001 is the contra account of the contract sales.
    shared::ConfigRecords c = onDisk();
    c.Config1.SetContraAcct1("0001");
    toDisk(c);
    EXPECT_EQ(run({keldra::Readjust::kSummaryFile}, "25-03-2025", "25-03-2025", 1),
              (std::vector<std::string>{"Operation(s) Completed Successfully!"}));
    ASSERT_EQ(records("summary").size(), 4u);
    // Round 3, customer 0001's day-1 round: its 1 unit at 12.00 (tax 1.20, cost 1.25) on truck 3
    // and 4 units on truck "00", the contract line's charge of 0.25 (tax 0.03) with its
    // charged-back value 12.00 (tax 1.20) in sales and cost, the credit at February's 10.00 (tax
    // 1.00 off), customer 0001's payment, 12 purchased at 1.25 with their tax (16.50, as the
    // purchase save posts them) on truck 3; the contract customer's credit counts nowhere.
    EXPECT_EQ(find("summary", "20250325 3"),
              " 20250325 3     72.25     18.25     10.00      0.00      6.23      0.00     20.00     16.50      0.00 ");
    // Round 5, customer 0002's: its sales on truck 5 and its adjustment, the GST apart in the tax.
    EXPECT_EQ(find("summary", "20250325 5"),
              " 20250325 5     24.00      2.50      0.00    100.00     12.40      0.00      0.00      0.00      0.00 ");
    // The stale round rewritten as zeros; the other day left alone.
    EXPECT_EQ(find("summary", "2025032512"), " 2025032512" + [] {
        std::string z;
        for (int k = 1; k <= 9; ++k) z += "      0.00";
        return z;
    }() + " ");
    EXPECT_EQ(shared::Trim(shared::FieldAt(find("summary", "20250326 3"), sm::SALESTOTAL)), "99.00");
}

TEST_F(RebuildTest, SummaryRebuildGivesBackWhatTheSavesPosted) {
    // Customer 0003 has no day-1 round: the saves enter its sale (on truck 4), its adjustment
    // and its payment under a blank round.
    table("customer", {customer("0001", " 3"), customer("0002", " 5"), customer("0003", "  ")});
    table("invprod", {sale("0003", "20250324", 2, "  1", "1", "1", "", " 4"), sale("0001", "20250324", 2, "  2")});
    table("adjust", {adjust("0003", "20250325", "  110.00", "I", "   10.00")});
    table("cpayment", {row(cp::kWidth, {{cp::CUSTCODE, "0003"}, {cp::DATE, "20250325"}, {cp::PAYAMOUNT, "   20.00"}})});
    table("summary", {});
    keldra::OpenTable(st, "summary", 25, "DATE", 25);
    // The daily sales (amount, cost, tax), the adjustment (total less GST, GST) and the payment.
    const std::string blank8(8, ' ');
    shared::UpdateSummary(st.core(), 25, "20250325  ", "   10.00    0.80" + blank8 + blank8 + "    1.00");
    shared::UpdateSummary(st.core(), 25, "20250325 3", "   20.00    1.60" + blank8 + blank8 + "    2.00");
    shared::UpdateSummary(st.core(), 25, "20250325  ", std::string(24, ' ') + "  100.00   10.00");
    shared::UpdateSummary(st.core(), 25, "20250325  ", std::string(48, ' ') + "   20.00");
    keldra::CloseSlot(st.core(), 25, {25});
    auto amounts = [&] {
        std::map<std::string, std::vector<double>> out;
        for (const auto& r : records("summary"))
            for (int k = 0; k < 9; ++k)
                out[shared::FieldAt(r, 2, 10)].push_back(shared::NumVal(shared::FieldAt(r, 12 + 10 * k, 10)));
        return out;
    };
    const auto posted = amounts();
    run({keldra::Readjust::kSummaryFile}, "25-03-2025", "25-03-2025", 1);
    EXPECT_EQ(amounts(), posted);
}

TEST_F(RebuildTest, GstDaysOfAWeekAcrossTheYearEndInTheirOwnMonths) {
    gst("1");
    std::string line = sale("0001", "20050627", 3, "  1", "2");
    shared::PutField(line, ip::QTY(6), "  1");
    table("invprod", {line});
    st.core().Today = "20050801";
    run({keldra::Readjust::kGeneralLedger});
    // 29 June in last year's June, 2 July in this year's July.
    EXPECT_EQ(bucket("4010", 12, true), "110.00");
    EXPECT_EQ(bucket("4010", 1), "110.00");
    EXPECT_EQ(bucket("4010", 1, true), "0.00");
}

TEST_F(RebuildTest, AnAmountTooWideForItsFieldStopsTheRebuildAndPutsEverythingBack) {
    // Eleven postings of 99,999,999.00 in one month: no ledger bucket holds their sum; one
    // adjustment of that size is too wide for a summary total.
    std::vector<std::string> postings;
    for (int i = 0; i < 11; ++i) postings.push_back(posting("20050308", "T", "6100", "2110", "99999999"));
    table("posting", postings);
    table("adjust", {adjust("0001", "20050308", "99999999", "I")});
    table("summary", {});
    const auto ledger = records("genled");
    st.core().Today = "20050615";
    const auto messages = run({keldra::Readjust::kGeneralLedger}, "", "", 1);
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0], "Amount too large for 6100: 1099999989.00");
    EXPECT_EQ(records("genled"), ledger);
    const auto summary = run({keldra::Readjust::kSummaryFile}, "08-03-2005", "08-03-2005", 1);
    ASSERT_EQ(summary.size(), 1u);
    EXPECT_EQ(summary[0], "Amount too large for summary 20050308 3: 99999999.00");
    EXPECT_TRUE(records("summary").empty());
}

TEST_F(RebuildTest, SummaryWantsBothDates) {
    table("summary", {});
    EXPECT_EQ(run({keldra::Readjust::kSummaryFile}, "25-03-2025", "", 2),
              (std::vector<std::string>{"Must specify date(s)!", "Operation(s) Completed Successfully!"}));
    EXPECT_TRUE(records("summary").empty());
}

TEST_F(RebuildTest, BothLedgerRebuildsPriceEachDayAsThePricingDoesAcrossAPriceChangeWithLevy) {
    // The product bears 5 cents a litre of levy (2 litres) and goes from 10.00 (100.00 on
    // schedule 2) to 12.00 (120.00) on Wednesday 26 February 2025, inside the week of 24 February;
    // two customers on different schedules buy on the same days.
    table("product", {row(pr::kWidth, {{pr::CODE, "0001"}, {pr::LITRES, "   2"}, {pr::STOCK, "    10"},
                                       {pr::PRODFLAGS, "4"}})});
    auto price = [](const char* from, const char* p1, const char* p2) {
        return row(pp::kWidth, {{pp::CODE, "0001"}, {pp::FROMDATE, from}, {pp::TAXPCT, "10.00"},
                                {pp::COSTPRICE, "    0.80"}, {pp::PRICE(1), p1}, {pp::PRICE(2), p2}});
    };
    table("prdprice", {price("19900101", "   10.00", "  100.00"), price("20250226", "   12.00", "  120.00")});
    putData("levyval.dat", "5   20240101        ");
    std::string levy = "levyval";
    st.core().Files.close(keldra::kLevyFile);
    shared::OpenFixedFile(st.core(), levy, keldra::kLevyFile, 20);
    shared::ConfigRecords cfg = onDisk();
    cfg.Config2.SetLevyOn("1");
    toDisk(cfg);
    std::string first = sale("0001", "20250224", 1, "  1");
    for (int d = 2; d <= 7; ++d) shared::PutField(first, ip::QTY(d), "  1");
    std::string second = sale("0002", "20250224", 2, "  3", "2");
    for (int d = 3; d <= 4; ++d) shared::PutField(second, ip::QTY(d), "  3");
    const std::vector<std::string> lines = {first, second, sale("0002", "20250303", 1, "  2")};
    const std::string credit = row(cr::kWidth, {{cr::CODE, "0001"}, {cr::DATE, "20250305"}, {cr::PRODCODE, "0001"},
                                                {cr::QTY, "  1"}, {cr::PRICESCHED, "1"}, {cr::TAXONSCHED, "1"},
                                                {cr::DELIVDATE, "20250227"}, {cr::INVCON, "1"}});
    table("invprod", lines);
    table("credit", {credit});

    // Each day priced on its own, without a memo, its amounts read back from the text.
    double nett = 0, tax = 0;
    {
        keldra::OpenTable(st, "product", keldra::kProductSlot, "CODE", 2);
        keldra::OpenTable(st, "prdprice", keldra::kPriceSlot, "CODE", 3);
        keldra::Pricing p(st.core(), cfg, 0);
        auto add = [&](const std::string& v, int sign) {
            nett += sign * (shared::FieldVal(v, 1) - shared::FieldVal(v, 9) + shared::FieldVal(v, 17));
            tax += sign * shared::FieldVal(v, 17);
        };
        for (const std::string& line : lines) {
            keldra::LoadPricing(p, line, keldra::kSalesLine);
            for (int d = 1; d <= 7; ++d)
                if (const long q = shared::ToInt(shared::FieldAt(line, ip::QTY(d)))) {
                    keldra::GetPrice(p, "0001", shared::AddDays(shared::FieldAt(line, ip::DATE), d - 1), keldra::kPriceSlot);
                    add(keldra::CalcSaleLine(p, q), 1);
                }
        }
        keldra::LoadPricing(p, credit, keldra::kCreditLine);
        keldra::GetPrice(p, "0001", "20250227", keldra::kPriceSlot);
        add(keldra::CalcSaleLine(p, 1), -1);
        keldra::CloseSlot(st.core(), keldra::kProductSlot, {2});
        keldra::CloseSlot(st.core(), keldra::kPriceSlot, {3});
    }
    // 88.70 + 1122.90 + 26.60 of sales less a credit of 13.30, levy in each.
    EXPECT_NEAR(nett, 1224.90, 0.001);
    EXPECT_NEAR(tax, 111.20, 0.001);

    for (const char* mode : {"0", "1"}) {
        SCOPED_TRACE(mode);
        gst(mode);
        rebuild("20250324");
        double sales = 0, salesTax = 0;
        for (int m = 1; m <= 12; ++m) {
            sales += month("4010", m);
            salesTax += month("6510", m);
        }
        EXPECT_NEAR(sales, nett, 0.001);
        EXPECT_NEAR(salesTax, tax, 0.001);
    }
}

// The year rolled on 1 July 2025 over the saves' stock year (opening 1.60, closing 8.00), then
// closed by Close Financial Year, then rebuilt: last year's stock, profit and retained profit stay
// as closed and this year opens with last year's closing stock (not today's stock less the
// year's movement). Rebuilt between the roll and the close, then closed, the ledger comes to the
// same, and both years balance.
TEST_F(RebuildTest, ARebuildAfterTheYearRollKeepsLastYearAsClosedAndTheCloseCountsItsProfitOnce) {
    const auto balanced = [&] {
        for (int prev = 0; prev <= 1; ++prev) {
            double sum = 0;
            for (const auto& r : records("genled")) {
                const std::string code = shared::FieldAt(r, gl::CODE);
                for (int m = 1; m <= 12; ++m) {
                    const double v = shared::NumVal(shared::FieldAt(r, prev ? gl::PREVAMT(m) : gl::MONTHAMT(m)));
                    sum += (code <= "1999" || ("3000" <= code && code <= "4999")) ? -v : v;
                }
            }
            EXPECT_NEAR(sum, 0, 0.001) << (prev ? "last year" : "this year");
        }
    };
    const auto close = [&] {
        d.onModal<keldra::YearEnd>("YearEnd", [&](keldra::YearEnd& f) {
            d.answer(forms::vbYes, "Are you sure?\rNo Users should be on the system!!");
            d.answer(forms::vbOK, "Previous Financial Year has been closed!");
            d.click(f.Command1);
        });
        keldra::YearEnd f(st);
        f.Show(forms::vbModal);
    };
    const auto rolled = [&](const char* mode) {
        st.core().Today = "20250324";
        gst(mode);
        postedStockYear();
        keldra::CloseSlot(st.core(), 1, {1});
        shared::RollLedgerYear(st.core());
        // The start-up of 1 July keeps last year open for its close.
        putData("Monthend.dat", std::string(16, '\0'));
        shared::WriteMonthend(st.core(), shared::kOpenPeriod, 2024 * 12 + 7);
        st.core().Today = "20250701";
    };
    for (const char* mode : {"0", "1"}) {
        SCOPED_TRACE(mode);
        rolled(mode);
        close();
        const auto closed = cells();
        // Last year's profit: 22.00 sold less 2.00 of its tax, the stock's cost of sales (1.60
        // opening + 8.00 bought - 8.00 closing).
        EXPECT_NEAR(closed.at("1020")[0], 18.40, 0.001);
        EXPECT_NEAR(closed.at("5010")[12], 1.60, 0.001);
        EXPECT_NEAR(closed.at("5010")[0], 8.00, 0.001);
        balanced();
        rebuild("20250701");
        expectCells(closed);

        rolled(mode);
        rebuild("20250701");
        balanced();
        close();
        expectCells(closed);
        balanced();
    }
}

}  // namespace
