// Close Period over a fixture folder (weeks from Monday; the current week starts 24-03-2025): the
// weeks offered at load, the close of several weeks with one record per counted customer and
// week (freed records first), each balance from the customer's last closing or its first
// transaction, the contra account from the contract lines charged to it; the re-opens; a balance
// too wide for its field puts back the whole run; periods changed since they were shown are
// neither closed nor re-opened.
#include <gtest/gtest.h>

#include "MaintenanceFixture.h"
#include "keldra/config/ConfigPages.h"
#include "keldra/maintenance/CPeriod.h"
#include "platform/forms/Constants.h"
#include "shared/postings/UpdateLock.h"

namespace {

namespace cu = shared::schema::customer;
namespace ip = shared::schema::invprod;
namespace pr = shared::schema::product;
namespace pp = shared::schema::prdprice;
namespace cr = shared::schema::credit;
namespace ad = shared::schema::adjust;
namespace cp = shared::schema::cpayment;
namespace we = shared::schema::weekend;

class CPeriodTest : public MaintenanceFixture {
  protected:
    void SetUp() override {
        MaintenanceFixture::SetUp();
        week("20250324");
        shared::ConfigRecords c = onDisk();
        c.Config1.SetContraAcct1("0009");
        toDisk(c);
        putData("cartgst.dat", "10  20240101        ");
        table("product", {row(pr::kWidth, {{pr::CODE, "0001"}, {pr::LITRES, "   1"}}),
                          row(pr::kWidth, {{pr::CODE, "0002"}, {pr::LITRES, "   1"}})});
        // 1.00 to 9 March, 2.00 from the 10th; 10 % tax.
        auto price = [](const char* prod, const char* from, const char* p) {
            return row(pp::kWidth, {{pp::CODE, prod},
                                    {pp::FROMDATE, from},
                                    {pp::TAXPCT, "10.00"},
                                    {pp::COSTPRICE, "    0.80"},
                                    {pp::PRICE(1), p}});
        };
        table("prdprice",
              {price("0001", "20250101", "    1.00"), price("0001", "20250310", "    2.00"),
               price("0002", "20250101", "    1.00")});
        for (const char* t : {"invprod", "credit", "adjust", "cpayment", "discount", "weekend"})
            table(t, {});
        table("customer", {customer("0001", "A. BROWN", "1"), customer("0002", "HOSPITAL", "9"),
                           customer("0003", "C. GREEN", "1"), customer("0004", "SCHOOL", "7"),
                           customer("0009", "CONTRACTS", "1")});
    }
    static std::string customer(const char* code, const char* name, const char* period) {
        return row(cu::kWidth, {{cu::CODE, code}, {cu::NAME, name}, {cu::INVPERIOD, period}});
    }
    static std::string sale(const char* cust, const char* week, const char* prod, int day,
                            const char* qty, const char* period = "1", const char* over = "") {
        std::string r = row(ip::kWidth, {{ip::CUSTCODE, cust},
                                         {ip::DATE, week},
                                         {ip::PRODCODE, prod},
                                         {ip::PRICESCHED, "1"},
                                         {ip::TAXONSCHED, "1"},
                                         {ip::INVOICE_CO, period},
                                         {ip::TRUCK, " 1"},
                                         {ip::PRICEOVER, over}});
        shared::PutField(r, ip::QTY(day), qty);
        return r;
    }
    static std::string closing(const char* cust, const char* date, const char* bal) {
        return row(we::kWidth, {{we::CUSTCODE, cust}, {we::WEDATE, date}, {we::BALANCEFWD, bal}});
    }
    static std::string freed(const char* bal) { return " 000000000000" + std::string(bal) + " "; }
    // Shows the form and plays act on it; the messages of its load are answered OK.
    void show(const std::function<void(keldra::CPeriod&)>& act) {
        d.onModal<keldra::CPeriod>("CPeriod", [&](keldra::CPeriod& f) { act(f); });
        keldra::CPeriod f(st);
        f.Show(forms::vbModal);
    }
    // The weeks offered, Label2 and the messages of the load.
    void load(std::vector<std::string>& offered, std::string& label2) {
        show([&](keldra::CPeriod& f) {
            for (int i = 0; i < f.Combo1.ListCount(); ++i) offered.push_back(f.Combo1.List(i));
            label2 = f.Label2.Caption();
            d.click(f.Command3);
        });
    }
    // Closes to the entry index (answering the question Yes) and returns the last message.
    std::string close(int index) {
        show([&](keldra::CPeriod& f) {
            d.select(f.Combo1, index);
            d.answer(forms::vbYes, "No users should be on system!  Continue?");
            d.answer(forms::vbOK);
            d.click(f.Command1);
            if (f.Visible()) d.click(f.Command3);
        });
        return d.messages().back().prompt;
    }
    std::string closedDate() {
        keldra::OpenTable(st, "weekend", 12, "WEDATE", 12);
        const std::string c = shared::ReadClosedDate(st.core(), 12);
        keldra::CloseAllTables(st);
        return c;
    }
    // The demo of a close: a closing of 0001 on 02-03 (its payment before it no longer counts),
    // 0003 counted from its first transaction, a contract line charged to 0009 and two freed
    // records to reuse.
    void closeFixture() {
        table("weekend",
              {closing("0001", "20250302", "  100.00"), freed("   55.00"), freed("   66.00")});
        table(
            "invprod",
            {sale("0001", "20250303", "0001", 1, "  2"), sale("0001", "20250310", "0001", 1, "  1"),
             sale("0003", "20250317", "0001", 3, "  1"), sale("0009", "20250303", "0001", 1, "  5"),
             // 10 litres at 5 cents: 0.50 cartage and 0.05 tax, charged to contra account 1.
             sale("0002", "20250303", "0002", 1, " 10", "9", "*05 00"),
             sale("0004", "20250303", "0001", 1, "  4", "7")});
        // Delivered on the 7th at 1.00, credited on the 11th when the price was 2.00.
        table("credit", {row(cr::kWidth, {{cr::CODE, "0001"},
                                          {cr::DATE, "20250311"},
                                          {cr::PRODCODE, "0001"},
                                          {cr::QTY, "  1"},
                                          {cr::PRICESCHED, "1"},
                                          {cr::TAXONSCHED, "1"},
                                          {cr::DELIVDATE, "20250307"},
                                          {cr::INVCON, "1"}})});
        auto adjust = [](const char* cust, const char* date, const char* total) {
            return row(ad::kWidth, {{ad::CUSTCODE, cust}, {ad::DATE, date}, {ad::ADJTOTAL, total}});
        };
        table("adjust",
              {adjust("0001", "20250319", "    0.50"), adjust("0003", "20250225", "   10.00")});
        auto pay = [](const char* cust, const char* date, const char* amount) {
            return row(cp::kWidth,
                       {{cp::CUSTCODE, cust}, {cp::DATE, date}, {cp::PAYAMOUNT, amount}});
        };
        table("cpayment", {pay("0001", "20250301", "   50.00"), pay("0001", "20250318", "    3.00"),
                           pay("0009", "20250312", "    0.25")});
    }
};

TEST_F(CPeriodTest, TheWeeksAfterTheLastClosingOrTheEarliestSalesUpToTheCurrentWeek) {
    const std::vector<std::string> march = {"03-03-2025 to 09-03-2025", "10-03-2025 to 16-03-2025",
                                            "17-03-2025 to 23-03-2025"};
    // The earliest sales week starts on 3 March: a freed line of the same product before it does
    // not hide it, and the current week's line does not count.
    table("invprod",
          {sale("0000", "00000000", "0001", 1, "   "), sale("0001", "20250303", "0001", 1, "  1"),
           sale("0003", "20250310", "0002", 1, "  1"), sale("0001", "20250324", "0001", 1, "  1")});
    const struct {
        const char* what;
        std::vector<std::string> weekend;
        std::vector<std::string> offered;
        const char* label2;
    } cases[] = {
        {"no closing", {}, march, "24-02-2025 to 02-03-2025"},
        {"freed records only",
         {freed("   10.00"), freed("   20.00")},
         march,
         "24-02-2025 to 02-03-2025"},
        {"a closing",
         {freed("   10.00"), closing("0001", "20250309", "   10.00")},
         {march[1], march[2]},
         "03-03-2025 to 09-03-2025"},
        {"the week before the current one closed",
         {closing("0001", "20250323", "    1.00")},
         {},
         "17-03-2025 to 23-03-2025"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        table("weekend", c.weekend);
        std::vector<std::string> offered;
        std::string label2;
        if (c.offered.empty()) d.answer(forms::vbOK, "No periods to Update!");
        load(offered, label2);
        EXPECT_EQ(offered, c.offered);
        EXPECT_EQ(label2, c.label2);
        EXPECT_EQ(st.Busy, 0);
    }
}

TEST_F(CPeriodTest, NoClosingAndNoSalesOffersNothing) {
    d.answer(forms::vbOK, "No periods to Update!");
    show([&](keldra::CPeriod& f) {
        EXPECT_EQ(f.Label2.Caption(), std::string(24, ' '));
        EXPECT_EQ(st.Busy, -1);
        d.click(f.Command1);  // nothing to close: no question
        d.click(f.Command3);
    });
    EXPECT_EQ(d.messages().size(), 1u);
    EXPECT_EQ(st.Busy, 0);
}

TEST_F(CPeriodTest, ClosingTheThirdWeekClosesThreeWeeksForEachCountedCustomer) {
    closeFixture();
    EXPECT_EQ(close(2), "Period(s) have been updated!");
    EXPECT_EQ(d.messages().back().title, "Close Period");
    // 0001: 100.00 brought forward; 2.20 sold on the 3rd; 2.20 sold on the 10th at 2.00 less
    // the credit of 1.10 at the delivery's 1.00; 3.00 paid and 0.50 adjusted in the third week.
    // 0003: 10.00 from its first transaction, 2.20 sold on the 19th. 0009: its cartage 0.55
    // less 0.25 paid (its own sale does not count). The contract customers get no record.
    const std::vector<std::string> expected = {
        closing("0001", "20250302", "  100.00"),
        " 000120250309  102.20 ",
        " 000320250309   10.00 ",
        " 000920250309    0.55 ",
        " 000120250316  103.30 ",
        " 000320250316   10.00 ",
        " 000920250316    0.30 ",
        " 000120250323  100.80 ",
        " 000320250323   12.20 ",
        " 000920250323    0.30 ",
    };
    EXPECT_EQ(records("weekend"), expected);
    EXPECT_EQ(closedDate(), "20250323");

    // Re-opening the last week frees its records only (no week is left to close).
    d.answer(forms::vbOK, "No periods to Update!");
    d.answer(forms::vbYes,
             "Are you sure you wish to open Period? \rNote: No users should be on system!!");
    d.answer(forms::vbOK, "Last Period Re-opened!");
    show([&](keldra::CPeriod& f) {
        EXPECT_EQ(f.Label2.Caption(), "17-03-2025 to 23-03-2025");
        d.click(f.Command2);
    });
    EXPECT_EQ(d.messages()[d.messages().size() - 2].title, "Caution");
    std::vector<std::string> reopened = expected;
    for (std::size_t i = 7; i < 10; ++i) reopened[i].replace(1, 12, "000000000000");
    EXPECT_EQ(records("weekend"), reopened);
    EXPECT_EQ(closedDate(), "20250316");

    // Closed again: the freed records are used again, in their order.
    EXPECT_EQ(close(0), "Period(s) have been updated!");
    EXPECT_EQ(records("weekend"), expected);

    // Re-opening all leaves no closing at all.
    d.answer(forms::vbOK, "No periods to Update!");
    d.answer(forms::vbYes, "Re-Open ALL Periods!\rAre you sure?");
    d.answer(forms::vbOK, "All periods opened!");
    show([&](keldra::CPeriod& f) { d.click(f.Command4); });
    EXPECT_TRUE(records("weekend").empty());
    EXPECT_EQ(closedDate(), std::string(8, ' '));
}

// Another PC closes the week to 09-03 after the form showed its weeks: under the lock the form
// finds the periods changed and neither closes nor re-opens anything.
TEST_F(CPeriodTest, PeriodsChangedSinceShownAreNeitherClosedNorReopened) {
    closeFixture();
    const std::string changed =
        "The periods have changed since this form was opened!  Nothing has been done: open Close "
        "Period again.";
    show([&](keldra::CPeriod& f) {
        ASSERT_EQ(f.Combo1.List(0), "03-03-2025 to 09-03-2025");
        {
            forms::Headless rt2;
            os::Clock clock2{os::DateTime{2025, 3, 24, 9, 30, 0, 0}};
            shared::Core other(dataDir(), clock2, rt2, shared::kKeldraTagSlots);
            shared::UpdateLock lock(dataDir());
            ASSERT_TRUE(lock.Held());
            shared::OpenTable(other, "weekend", 1, "WEDATE", 1, shared::OpenChecks::None);
            other.RecStr = closing("0001", "20250309", "  102.20");
            ASSERT_EQ(shared::WriteRecord(other, 1, 0), 0);
            shared::CloseTables(other);
            lock.Release();
        }
        const auto before = records("weekend");
        d.select(f.Combo1, 1);
        d.answer(forms::vbYes, "No users should be on system!  Continue?");
        d.answer(forms::vbOK, changed);
        d.click(f.Command1);
        EXPECT_EQ(records("weekend"), before);
        d.answer(forms::vbYes);
        d.answer(forms::vbOK, changed);
        d.click(f.Command2);
        EXPECT_EQ(records("weekend"), before);
        EXPECT_TRUE(f.Visible());
        d.click(f.Command3);
    });
    EXPECT_EQ(closedDate(), "20250309");
    std::vector<std::string> offered;
    std::string label2;
    load(offered, label2);
    EXPECT_EQ(label2, "03-03-2025 to 09-03-2025");
    EXPECT_EQ(offered,
              (std::vector<std::string>{"10-03-2025 to 16-03-2025", "17-03-2025 to 23-03-2025"}));
}

TEST_F(CPeriodTest, ReopeningWithNothingClosedChangesNothing) {
    table("invprod", {sale("0001", "20250303", "0001", 1, "  1")});
    table("weekend", {freed("   10.00")});
    const auto before = records("weekend");
    d.answer(forms::vbOK, "No period has been closed!");
    show([&](keldra::CPeriod& f) {
        d.click(f.Command2);
        d.click(f.Command3);
    });
    EXPECT_EQ(records("weekend"), before);
}

TEST_F(CPeriodTest, ABalanceTooWideForItsFieldPutsTheWholeRunBack) {
    closeFixture();
    table("customer", {customer("0001", "A. BROWN", "1"), customer("0005", "BIG SPENDER", "1")});
    table("adjust",
          {row(ad::kWidth,
               {{ad::CUSTCODE, "0005"}, {ad::DATE, "20250316"}, {ad::ADJTOTAL, "99999.99"}}),
           row(ad::kWidth,
               {{ad::CUSTCODE, "0005"}, {ad::DATE, "20250316"}, {ad::ADJTOTAL, "    0.01"}})});
    const auto before = records("weekend");
    // The first week closes; the second stops at 0005.
    EXPECT_EQ(close(2), "Amount too large for 0005: 100000.00");
    EXPECT_EQ(records("weekend"), before);
    EXPECT_EQ(closedDate(), "20250302");
    EXPECT_TRUE(shared::UpdateLock(dataDir()).Held());
}

TEST_F(CPeriodTest, WhileTheCloseRunsOtherSavesWaitAndTheOtherButtonsDoNothing) {
    closeFixture();
    bool waited = false;
    d.onModal<keldra::CPeriod>("CPeriod", [&](keldra::CPeriod& f) {
        d.answer(forms::vbYes);
        d.answer(forms::vbOK, "Period(s) have been updated!");
        // Another PC's save, tried while the first customer is closed: it has to wait; the form
        // cannot be left meanwhile.
        d.atDoEvents(1, [&] {
            EXPECT_TRUE(f.Label6.Visible());
            EXPECT_EQ(shared::Trim(f.Label6.Caption()), "A. BROWN");
            d.click(f.Command3);
            EXPECT_TRUE(f.Visible());
            // Nor re-opened (no question comes).
            d.click(f.Command2);
            d.click(f.Command4);
            shared::LockUpdateUi ui;
            struct Gave {};
            ui.sleep = [&](int) {
                waited = true;
                throw Gave{};
            };
            try {
                shared::UpdateLock other(dataDir(), ui);
            } catch (const Gave&) {
            }
        });
        d.click(f.Command1);
    });
    keldra::CPeriod f(st);
    f.Show(forms::vbModal);
    EXPECT_TRUE(waited);
    EXPECT_EQ(closedDate(), "20250309");
}

}  // namespace
