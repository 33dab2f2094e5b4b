// Housekeeping over a fixture folder (weeks from Monday; 12-03-2025 gives the cut-off Sunday
// 16-03-2025): each ordinary customer's detail up to the cut-off becomes one "O" adjustment of
// its balance (none for 0.10, one for 0.11), payments take their payinv and paydet records with
// them, the sweeps take contract lines, old sales lines and contract credits, a contra account's
// own credits stay, the closings of the cut-off stay; suppliers likewise; old audit files go. A
// cut-off after the last closed week and a table held by another program change nothing.
#include <gtest/gtest.h>

#include "MaintenanceFixture.h"
#include "keldra/config/BalanceAt.h"
#include "keldra/config/ConfigPages.h"
#include "keldra/config/Pricing.h"
#include "keldra/maintenance/Housekp.h"
#include "platform/forms/Constants.h"
#include "platform/forms/Headless.h"
#include "platform/xbase/Engine.h"
#include "shared/postings/UpdateLock.h"
#include "shared/records/Tables.h"

namespace {

namespace cu = shared::schema::customer;
namespace ip = shared::schema::invprod;
namespace pr = shared::schema::product;
namespace cr = shared::schema::credit;
namespace ad = shared::schema::adjust;
namespace cp = shared::schema::cpayment;
namespace pi = shared::schema::payinv;
namespace pd = shared::schema::paydet;
namespace we = shared::schema::weekend;
namespace su = shared::schema::supplier;
namespace sp = shared::schema::spayment;
namespace si = shared::schema::sinvoice;
namespace sd = shared::schema::spdetail;

using V = std::vector<std::string>;

class HousekpTest : public MaintenanceFixture {
  protected:
    void SetUp() override {
        MaintenanceFixture::SetUp();
        week("20250324");
        shared::ConfigRecords c = onDisk();
        c.Config1.SetContraAcct1("0009");
        c.Config3.SetSuppPayDetails("1");
        toDisk(c);
        putData("cartgst.dat", "10  20240101        ");
        table("product", {row(pr::kWidth, {{pr::CODE, "0001"}})});
        table("prdprice", {});
        table("customer", {customer("0001", "1"), customer("0002", "1"), customer("0003", "1"),
                           customer("0004", "7"), customer("0009", "1")});
        table("invprod", {sale("0001", "20250303", "1"), sale("0001", "20250317", "1"),
                          sale("0004", "20250310", "7"), sale("0005", "20250303", "9"),
                          sale("0005", "20250317", "9"), sale("0009", "20250303", "1")});
        table("credit", {credit("0001", "20250305", "1"), credit("0004", "20250305", "9"),
                         credit("0004", "20250318", "9"), credit("0009", "20250305", "1")});
        table("adjust", {row(ad::kWidth, {{ad::CUSTCODE, "0000"}, {ad::DATE, "00000000"}}),  // freed
                         adjust("0001", "20250305", "  300.00"), adjust("0001", "20250318", "   20.00"),
                         adjust("0002", "20250305", "    0.10"), adjust("0003", "20250316", "   -0.11"),
                         adjust("0004", "20250305", "    5.00"), adjust("0009", "20250305", "   40.00")});
        table("cpayment", {payment("0001", "20250306", "   50.00", 5), payment("0001", "20250320", "   10.00", 6)});
        table("payinv", {payinv("0001", 5), payinv("0001", 5), payinv("0001", 6)});
        table("paydet", {row(pd::kWidth, {{pd::PAYNUM, "      5"}}), row(pd::kWidth, {{pd::PAYNUM, "      6"}})});
        table("weekend", {closing("0001", "20250309"), closing("0001", "20250316"), closing("0003", "20250316")});
        // Suppliers: an invoice of 100.00 and a payment of 30.00 (its 10-character amount blank)
        // before the cut-off, a payment after it; each payment with its own detail record.
        table("supplier", {row(su::kWidth, {{su::CODE, "0001"}, {su::NAME, "DAIRY CO"}})});
        for (const char* t : {"purchase", "purcred", "sadjust"}) table(t, {});
        table("sinvoice", {row(si::kWidth, {{si::SUPPCODE, "0001"}, {si::DATE, "20250304"}, {si::INVTOTAL, "  100.00"}})});
        table("spayment", {spay("20250305", "   30.00", "1001   ", ""), spay("20250305", "    5.00", "1002   ", "      5.00"),
                           spay("20250319", "    7.00", "1003   ", "      7.00")});
        table("SPdetail", {spdetail("1001   "), spdetail("1002   "), spdetail("1003   ")});
    }
    static std::string customer(const char* code, const char* period) {
        return row(cu::kWidth, {{cu::CODE, code}, {cu::NAME, std::string("CUSTOMER ") + code}, {cu::INVPERIOD, period}});
    }
    static std::string sale(const char* cust, const char* week, const char* period) {
        return row(ip::kWidth, {{ip::CUSTCODE, cust}, {ip::DATE, week}, {ip::PRODCODE, "0001"}, {ip::INVOICE_CO, period}});
    }
    static std::string credit(const char* cust, const char* date, const char* period) {
        return row(cr::kWidth, {{cr::CODE, cust}, {cr::DATE, date}, {cr::PRODCODE, "0001"}, {cr::INVCON, period}});
    }
    static std::string adjust(const char* cust, const char* date, const char* total) {
        return row(ad::kWidth, {{ad::CUSTCODE, cust}, {ad::DATE, date}, {ad::ADJTOTAL, total}, {ad::ADJTYPE, "A"}});
    }
    static std::string payment(const char* cust, const char* date, const char* amount, int num) {
        return row(cp::kWidth, {{cp::CUSTCODE, cust}, {cp::DATE, date}, {cp::PAYAMOUNT, amount},
                                {cp::PAYNUM, shared::IntPadLeft(std::to_string(num), 7)}});
    }
    static std::string payinv(const char* cust, int num) {
        return row(pi::kWidth, {{pi::CODE, cust}, {pi::DATE, "20250306"}, {pi::PAYNUM, shared::IntPadLeft(std::to_string(num), 7)}});
    }
    static std::string closing(const char* cust, const char* date) {
        return row(we::kWidth, {{we::CUSTCODE, cust}, {we::WEDATE, date}, {we::BALANCEFWD, "    1.00"}});
    }
    static std::string spay(const char* date, const char* amount, const char* cheque, const char* amount10) {
        return row(sp::kWidth, {{sp::CODE, "0001"}, {sp::DATE, date}, {sp::PAYAMOUNT, amount}, {sp::CHEQNUM, cheque},
                                {sp::PAYAMT10, amount10}});
    }
    static std::string spdetail(const char* cheque) {
        return row(sd::kWidth, {{sd::CODE, "0001"}, {sd::DATE, cheque[3] == '3' ? "20250319" : "20250305"},
                                {sd::CHEQNUM, cheque}, {sd::PAYDETAILS, cheque}});
    }
    // Runs to the date with the boxes ticked; answers the question with answer.
    void run(const std::string& date, bool customers, bool suppliers, bool audit,
             const std::vector<std::pair<int, std::string>>& answers) {
        d.onModal<keldra::Housekp>("Housekp", [&](keldra::Housekp& f) {
            d.type(f.Text1, date);
            if (customers) d.check(f.Check1);
            if (suppliers) d.check(f.Check2);
            if (audit) d.check(f.Check3);
            for (const auto& [a, p] : answers) d.answer(a, p);
            d.click(f.Command1);
            if (f.Visible()) d.click(f.Command2);
        });
        keldra::Housekp f(st);
        f.Show(forms::vbModal);
    }
    // The live records of a table, each as the columns given joined by "|".
    V live(const char* table, std::initializer_list<shared::schema::Col> cols) {
        V out;
        for (const std::string& r : records(table)) {
            if (r[0] == '*') continue;
            std::string s;
            for (const auto& c : cols) s += (s.empty() ? "" : "|") + shared::FieldAt(r, c);
            out.push_back(s);
        }
        return out;
    }
    std::string closedDate() {
        keldra::OpenTable(st, "weekend", 12, "WEDATE", 12);
        const std::string c = shared::ReadClosedDate(st.core(), 12);
        keldra::CloseAllTables(st);
        return c;
    }
    // The balance of an ordinary customer from all its transactions.
    double balance(const std::string& code) {
        shared::Core& core = st.core();
        keldra::OpenTable(st, "product", 2, "CODE", 2);
        keldra::OpenTable(st, "prdprice", 3, "CODE", 3);
        keldra::OpenTable(st, "invprod", keldra::kSalesSlot, "CCODE", keldra::kCcodeTagSlot);
        core.TagHandle[keldra::kInvconTagSlot] = xb::d4tag(core.DbHandle[keldra::kSalesSlot], "INVCON");
        keldra::OpenTable(st, "cpayment", keldra::kPaymentSlot, "CUST", 6);
        keldra::OpenTable(st, "credit", keldra::kCreditSlot, "CUST", 8);
        keldra::OpenTable(st, "adjust", keldra::kAdjustSlot, "CUST", 9);
        keldra::Pricing p(core, st.Config, 0);
        p.PeriodTo = "99999999";
        const double b = keldra::CustBalAt(p, find("customer", code));
        keldra::CloseAllTables(st);
        return b;
    }
    const std::string kAsk = "To 16-03-2025.  Are you sure?";
    const std::string kDone = "Operation Completeed Successfully!";
};

TEST_F(HousekpTest, CustomersKeepTheirBalancesInOneAdjustmentEach) {
    EXPECT_DOUBLE_EQ(balance("0001"), 260.00);
    run("12-03-2025", true, false, false, {{forms::vbYes, kAsk}, {forms::vbOK, kDone}});
    ASSERT_EQ(d.messages().size(), 2u) << d.messages().back().prompt;
    // The balance forward of 250.00 with the next adjustment number in the freed record, the
    // others appended; 0.10 writes none, -0.11 one; the customer of period 7 keeps its
    // adjustment; the contra account carries its own.
    EXPECT_EQ(live("adjust", {ad::CUSTCODE, ad::DATE, ad::ADJTOTAL, ad::ADJREASON, ad::ADJTYPE, ad::NUM}),
              (V{"0001|20250316|  250.00|Balance 16-03-2025 |O|      1",
                 "0001|20250318|   20.00|                   |A|       ",
                 "0004|20250305|    5.00|                   |A|       ",
                 "0003|20250316|   -0.11|Balance 16-03-2025 |O|      2",
                 "0009|20250316|   40.00|Balance 16-03-2025 |O|      3"}));
    EXPECT_EQ(records("adjust").size(), 5u);  // packed
    EXPECT_DOUBLE_EQ(balance("0001"), 260.00);
    EXPECT_EQ(live("cpayment", {cp::PAYNUM}), (V{"      6"}));
    EXPECT_EQ(live("payinv", {pi::PAYNUM}), (V{"      6"}));
    EXPECT_EQ(live("paydet", {pd::PAYNUM}), (V{"      6"}));
    // Sales: the later ones stay; the period-7 customer's and the contra account's old lines go
    // in the product sweep, the contract line in the contract sweep.
    EXPECT_EQ(live("invprod", {ip::CUSTCODE, ip::DATE}), (V{"0001|20250317", "0005|20250317"}));
    // Credits: the contract credit before the cut-off goes; the contra account's own stays.
    EXPECT_EQ(live("credit", {cr::CODE, cr::DATE}), (V{"0004|20250318", "0009|20250305"}));
    // The closings of the cut-off stay, so the last closed week is still known.
    EXPECT_EQ(live("weekend", {we::CUSTCODE, we::WEDATE}), (V{"0001|20250316", "0003|20250316"}));
    EXPECT_EQ(closedDate(), "20250316");
}

TEST_F(HousekpTest, SuppliersAndAuditFiles) {
    putData("20250315.aud", "x");
    putData("20250316.aud", "y");
    putData("20250401.aud", "z");
    run("12-03-2025", false, true, true, {{forms::vbYes, kAsk}, {forms::vbOK, kDone}});
    namespace sa = shared::schema::sadjust;
    // 100.00 less 30.00 (the blank 10-character amount counts its 8 characters) less 5.00.
    EXPECT_EQ(live("sadjust", {sa::CODE, sa::DATE, sa::ADJTOTAL, sa::ADJREASON, sa::ADJTYPE, sa::NUM}),
              (V{"0001|20250316|   65.00|Balance 16-03-2025 |O|      1"}));
    EXPECT_EQ(live("sinvoice", {si::SUPPCODE}), V{});
    EXPECT_EQ(live("spayment", {sp::CHEQNUM}), (V{"1003   "}));
    EXPECT_EQ(live("SPdetail", {sd::CHEQNUM}), (V{"1003   "}));
    EXPECT_FALSE(std::filesystem::exists(base_ / "data" / "20250315.aud"));
    EXPECT_TRUE(std::filesystem::exists(base_ / "data" / "20250316.aud"));
    EXPECT_TRUE(std::filesystem::exists(base_ / "data" / "20250401.aud"));
    // The customers were not ticked.
    EXPECT_EQ(live("adjust", {ad::CUSTCODE}).size(), 7u);
}

TEST_F(HousekpTest, RefusedRunsChangeNothing) {
    const auto before = tableBytes();
    run("", true, false, false, {{forms::vbOK, "No Date !!"}});
    // After the last closed week (16-03): the closings would all go.
    run("19-03-2025", true, false, false, {{forms::vbOK, "Date is after the last closed period!"}});
    // Whatever is ticked: the suppliers and the audit files after the closed period stay too.
    putData("20250316.aud", "y");
    for (const auto& [suppliers, audit] :
         {std::pair{true, true}, std::pair{true, false}, std::pair{false, true}})
        run("19-03-2025", false, suppliers, audit,
            {{forms::vbOK, "Date is after the last closed period!"}});
    EXPECT_TRUE(std::filesystem::exists(base_ / "data" / "20250316.aud"));
    run("12-03-2025", true, true, false, {{forms::vbNo, kAsk}});
    EXPECT_EQ(tableBytes(), before);
    {
        // Another program holds invprod open.
        xb::Engine other;
        ASSERT_NE(other.open(dataDir() + "invprod"), nullptr);
        run("12-03-2025", true, false, false, {{forms::vbYes, kAsk}, {forms::vbOK, "invprod is in use by another user!"}});
        other.closeAll();
    }
    EXPECT_EQ(tableBytes(), before);
}

// Close Period on another PC re-opens the cut-off's week while the run waits for the update lock:
// the closed period is read again under the lock, and nothing is cleared.
TEST_F(HousekpTest, AWeekReopenedOnAnotherPcWhileTheRunWaitsIsRefused) {
    const V sales = live("invprod", {ip::CUSTCODE, ip::DATE});
    shared::UpdateLock other(dataDir());
    ASSERT_TRUE(other.Held());
    d.onModal<keldra::Housekp>("Housekp", [&](keldra::Housekp& f) {
        d.type(f.Text1, "16-03-2025");
        d.check(f.Check1);
        d.answer(forms::vbYes, kAsk);
        d.answer(forms::vbOK, "Date is after the last closed period!");
        d.atDoEvents(1, [&] {
            EXPECT_EQ(f.Caption(), shared::kLockWaitText);
            forms::Headless rt2;
            os::Clock clock2{os::DateTime{2025, 3, 20, 9, 30, 0, 0}};
            shared::Core pc2(dataDir(), clock2, rt2, shared::kKeldraTagSlots);
            shared::OpenTable(pc2, "weekend", 1, "WEDATE", 1, shared::OpenChecks::None);
            // The week of 16-03 re-opened: its closings go back to the week before.
            for (const auto& [no, cust] : {std::pair{2, "0001"}, std::pair{3, "0003"}}) {
                pc2.RecStr = closing(cust, "20250309");
                EXPECT_EQ(shared::WriteRecord(pc2, 1, no), 0);
            }
            shared::CloseTables(pc2);
            other.Release();
        });
        d.click(f.Command1);
        if (f.Visible()) d.click(f.Command2);
    });
    keldra::Housekp f(st);
    f.Show(forms::vbModal);
    EXPECT_EQ(live("invprod", {ip::CUSTCODE, ip::DATE}), sales);
    EXPECT_EQ(closedDate(), "20250309");
}

}  // namespace
