// Delete Sales over a fixture folder (weeks from Monday; the current week starts 12-08-2024,
// the closed period ends 28-07-2024): the day's quantity blanked and the line freed when it has
// no other day, the stock, the truck's sold count of this or last week, the balance and its
// week, the ledger pairs and the summary reversed; contract customers charged to their contra
// account; refusals change nothing; the run waits for another program's save.
#include <gtest/gtest.h>

#include "MaintenanceFixture.h"
#include "keldra/config/ConfigPages.h"
#include "keldra/maintenance/DelSales.h"
#include "platform/forms/Constants.h"
#include "shared/postings/UpdateLock.h"

namespace {

namespace cu = shared::schema::customer;
namespace ip = shared::schema::invprod;
namespace pr = shared::schema::product;
namespace pp = shared::schema::prdprice;
namespace tr = shared::schema::truck;
namespace sm = shared::schema::summary;
namespace we = shared::schema::weekend;
namespace gl = shared::schema::genled;
using shared::schema::Col;

// Ledger months are counted here from July, so July is 1 and August 2. The test of a sale on 1
// August reads both.
constexpr int kAugust = 2;

// Each test lays down its own invprod lines over the tables of SetUp, plays the form with run()
// and reads the records back. The expected amounts follow from the prices, stock, sold counts and
// balances set in SetUp, so changing one of those moves figures in several tests.
class DelSalesTest : public MaintenanceFixture {
  protected:
    void SetUp() override {
        MaintenanceFixture::SetUp();
        week("20240812");
        shared::ConfigRecords c = onDisk();
        c.Config1.SetLedgerOn("1");
        c.Config1.SetSummaryOn("1");
        c.Config1.SetContractCost("1");
        c.Config1.SetContraAcct1("0009");
        toDisk(c);
        // The 10 percent cartage tax, in force from 1 January 2024. The contract tests rest on it:
        // a charge of 0.50 carries 0.05 tax.
        putData("cartgst.dat", "10  20240101        ");
        // The two aged balances add up to the balance, as 60.00 and 40.00 make 100.00 for customer
        // 0001, so a reversal has to lower the balance and one aged part by the same amount.
        // Period "9" makes a contract customer and also fills CONTRAACCT with "1", which leads to
        // the account set as ContraAcct1, customer 0009.
        auto customer = [](const char* code, const char* name, const char* round,
                           const char* balance, const char* aged1, const char* aged2,
                           const char* period = "1") {
            return row(cu::kWidth, {{cu::CODE, code},
                                    {cu::NAME, name},
                                    {cu::ROUNDNO(1), round},
                                    {cu::INVPERIOD, period},
                                    {cu::CONTRAACCT, period[0] == '9' ? "1" : " "},
                                    {cu::BALANCE, balance},
                                    {cu::AGEDBAL(1), aged1},
                                    {cu::AGEDBAL(2), aged2}});
        };
        // Customer 0009 sits on round 3 while the others are on round 1. That difference lets the
        // contract test see which customer's round the summary is kept under.
        table("customer", {customer("0001", "A. BROWN", " 1", "    100.00", "   60.00", "   40.00"),
                           customer("0002", "HOSPITAL", " 1", "      0.00", "    0.00", "", "9"),
                           customer("0003", "FREE SAMPLES", " 1", "      0.00", "    0.00", ""),
                           customer("0009", "CONTRACTS", " 3", "     50.00", "   50.00", "")});
        table("product", {row(pr::kWidth, {{pr::CODE, "0001"}, {pr::LITRES, "   1"}, {pr::STOCK, "    10"}}),
                          row(pr::kWidth, {{pr::CODE, "0002"}, {pr::LITRES, "   1"}, {pr::STOCK, "     0"}})});
        // Product 0001 gives both a charge and a cost: one unit is 1.00, plus 0.10 tax, at a cost
        // of 0.80. Product 0002 has a cost but no price, for the case where only the cost is to be
        // reversed.
        table("prdprice", {row(pp::kWidth, {{pp::CODE, "0001"}, {pp::FROMDATE, "20240101"},
                                            {pp::TAXPCT, "10.00"}, {pp::COSTPRICE, "    0.80"},
                                            {pp::PRICE(1), "    1.00"}}),
                           row(pp::kWidth, {{pp::CODE, "0002"}, {pp::FROMDATE, "20240101"},
                                            {pp::TAXPCT, " 0.00"}, {pp::COSTPRICE, "    0.50"},
                                            {pp::PRICE(1), "    0.00"}})});
        // Day 1 has different counts for this week (7) and last week (6), so a count taken from
        // the wrong one shows at once.
        table("truck", {row(tr::kWidth, {{tr::TRUCK, " 1"}, {tr::PRODCODE, "0001"},
                                         {tr::SOLD(1), "   7"}, {tr::PREVSOLD(1), "   6"},
                                         {tr::SOLD(2), "   3"}})});
        // The accounts start without amounts, so the month figures read in a test are what its run
        // posted, unless the test runs the form more than once.
        std::vector<std::string> accounts;
        for (const char* a : {"1010", "2110", "2140", "2160", "3120", "4010", "4910", "6510"})
            accounts.push_back(row(gl::kWidth, {{gl::CODE, a}}));
        table("genled", accounts);
        // The summary starts empty, so the run has to add the record itself, and a reversed sale
        // shows as a negative total.
        table("summary", {});
        table("weekend", {row(we::kWidth, {{we::CUSTCODE, "0001"}, {we::WEDATE, "20240728"}})});
    }
    // Builds one invprod record of a customer's week. Each pair in qty is a day, 1 for Monday, and
    // its quantity as the field holds it, three characters padded on the left. Days not named stay
    // blank, and a line with one day given is therefore freed when that day is deleted.
    static std::string line(const char* cust, const char* week, const char* prod, const char* truck,
                            std::initializer_list<std::pair<int, const char*>> qty,
                            const char* period = "1", const char* over = "") {
        std::string r = row(ip::kWidth, {{ip::CUSTCODE, cust}, {ip::DATE, week}, {ip::PRODCODE, prod},
                                         {ip::PRICESCHED, "1"}, {ip::TAXONSCHED, "1"},
                                         {ip::INVOICE_CO, period}, {ip::TRUCK, truck},
                                         {ip::PRICEOVER, over}});
        for (const auto& [d, q] : qty) shared::PutField(r, ip::QTY(d), q);
        return r;
    }
    // Plays the form: the date and round typed, "&Do It", the warning answered answer.
    void run(const std::string& date, const std::string& round, int answer = forms::vbYes) {
        // The answers are queued before Command1 is clicked, because the message boxes come up
        // while the click is still being handled. The order of the queue is the order of the
        // boxes: the warning first, then the closing message.
        d.onModal<keldra::DelSales>("DelSales", [&](keldra::DelSales& f) {
            d.type(f.Text1[0], date);
            d.type(f.Text1[1], round);
            // The warning comes only after the date and round are accepted. Without a date, or
            // with round 0 or none, the form refuses at once, and an answer queued for the warning
            // would be left for the wrong box.
            if (!date.empty() && round != "0" && !round.empty()) d.answer(answer);
            d.answer(forms::vbOK);
            d.click(f.Command1);
            d.click(f.Command2);
        });
        keldra::DelSales f(st);
        f.Show(forms::vbModal);
    }
    std::string last() const { return d.messages().back().prompt; }
    std::string field(const std::string& rec, Col c) const { return shared::FieldAt(rec, c); }
};

TEST_F(DelSalesTest, MondayDeletedTuesdayKept) {
    // Both lines belong to customer 0001, whose own round is 1; they differ in the truck on the
    // line. The second must stay, so the run has to choose by the line's truck and not by the
    // customer's round.
    table("invprod", {line("0001", "20240812", "0001", " 1", {{1, "  2"}, {2, "  3"}}),
                      line("0001", "20240812", "0001", " 2", {{1, "  5"}})});
    run("12-08-2024", "1");
    EXPECT_EQ(last(), "Operation Complete!");
    const auto lines = records("invprod");
    EXPECT_EQ(field(lines[0], ip::CUSTCODE), "0001");
    EXPECT_EQ(field(lines[0], ip::QTY(1)), "   ");
    EXPECT_EQ(field(lines[0], ip::QTY(2)), "  3");
    EXPECT_EQ(lines[1], line("0001", "20240812", "0001", " 2", {{1, "  5"}}));  // truck 2 kept
    // The 2 units go back: stock 10 + 2 = 12, and the truck's Monday count 7 - 2 = 5. Last week's
    // 6 must not move.
    EXPECT_EQ(field(find("product", "0001"), pr::STOCK), "    12");
    const std::string truck = find("truck", " 10001");
    EXPECT_EQ(field(truck, tr::SOLD(1)), "   5");
    EXPECT_EQ(field(truck, tr::PREVSOLD(1)), "   6");
    // 2 at 1.00 with 10 % tax and a cost of 0.80.
    const std::string cust = find("customer", "0001");
    // The sale was 2 x 1.00 = 2.00 plus 0.20 tax, so 100.00 - 2.20 = 97.80. The same 2.20 comes
    // off the first aged balance, 60.00 to 57.80, and the older 40.00 is left alone.
    EXPECT_EQ(field(cust, cu::BALANCE), "     97.80");
    EXPECT_EQ(field(cust, cu::AGEDBAL(1)), "   57.80");
    EXPECT_EQ(field(cust, cu::AGEDBAL(2)), "   40.00");
    // Three pairs are reversed, each with one amount on both accounts: the charge with tax 2.20 on
    // 4010 and 2140, the tax 0.20 on 6510 and 3120, and the cost 2 x 0.80 = 1.60 on 2160 and 4910,
    // which rises where the others fall.
    EXPECT_DOUBLE_EQ(month("4010", kAugust), -2.20);
    EXPECT_DOUBLE_EQ(month("2140", kAugust), -2.20);
    EXPECT_DOUBLE_EQ(month("6510", kAugust), -0.20);
    EXPECT_DOUBLE_EQ(month("3120", kAugust), -0.20);
    EXPECT_DOUBLE_EQ(month("2160", kAugust), 1.60);
    EXPECT_DOUBLE_EQ(month("4910", kAugust), 1.60);
    // The summary key is the date followed by the round in two characters, hence the blank before
    // the 1.
    const std::string sum = find("summary", "20240812 1");
    EXPECT_EQ(field(sum, sm::SALESTOTAL), "     -2.00");
    EXPECT_EQ(field(sum, sm::COSTTOTAL), "     -1.60");
    EXPECT_EQ(field(sum, sm::TAXTOTAL), "     -0.20");
    EXPECT_EQ(field(sum, sm::DISCTOTAL), "          ");  // "0.00" adds nothing
    EXPECT_EQ(field(sum, sm::CREDTOTAL), "          ");
    EXPECT_EQ(field(sum, sm::PAYTOTAL), "          ");
}

TEST_F(DelSalesTest, SingleDayLinesFreedAndTheNextLinesStillFound) {
    // Two lines of one day: the first freed leaves the key order, the second is found again.
    table("invprod", {line("0001", "20240812", "0001", " 1", {{1, "  2"}}),
                      line("0001", "20240812", "0002", " 1", {{1, "  1"}}),
                      line("0001", "20240812", "0003", " 1", {{2, "  4"}})});
    run("12-08-2024", "1");
    const auto lines = records("invprod");
    for (int i : {0, 1}) {
        // The first character of a record is its deletion mark. The twelve after it are the
        // customer code and the week, which a freed line holds as zeros.
        EXPECT_EQ(lines[static_cast<std::size_t>(i)].substr(1, 12), "000000000000") << i;
        EXPECT_EQ(field(lines[static_cast<std::size_t>(i)], ip::QTY(1)), "   ");
    }
    // The third line has only a Tuesday quantity, so a run for Monday must pass over it without a
    // change.
    EXPECT_EQ(lines[2], line("0001", "20240812", "0003", " 1", {{2, "  4"}}));
    EXPECT_EQ(field(find("product", "0002"), pr::STOCK), "     1");
}

TEST_F(DelSalesTest, TruckCountOfTheSalesWeek) {
    struct Case {
        const char* date;
        const char* week;
        int day;
        const char* sold;      // Sold(day) after
        const char* prevSold;  // PrevSold(day) after
    };
    const Case cases[] = {
        {"12-08-2024", "20240812", 1, "   5", "   6"},  // this week
        {"05-08-2024", "20240805", 1, "   7", "   4"},  // last week
        {"29-07-2024", "20240729", 1, "   7", "   6"},  // older: the trucks are left alone
    };
    std::vector<std::string> lines;
    for (const Case& c : cases) lines.push_back(line("0001", c.week, "0001", " 1", {{c.day, "  2"}}));
    // The three lines lie in one table, and each run may touch only the line of its own week. The
    // date 29-07-2024 is the first day after the closed period, the oldest a run still accepts.
    table("invprod", lines);
    for (const Case& c : cases) {
        const std::string before = find("truck", " 10001");
        run(c.date, "1");
        EXPECT_EQ(last(), "Operation Complete!");
        const std::string truck = find("truck", " 10001");
        EXPECT_EQ(field(truck, tr::SOLD(c.day)), c.sold) << c.date;
        EXPECT_EQ(field(truck, tr::PREVSOLD(c.day)), c.prevSold) << c.date;
        // Put the truck back for the next case.
        shared::Core& core = st.core();
        // The seek makes the truck's record the current one, which gives the write its record
        // number; only then is the record text replaced by the saved one. The tables are closed
        // again so that the next run starts with none left open here.
        keldra::OpenTable(st, "truck", 20, "TRUCK", 20);
        ASSERT_EQ(keldra::SeekRecord(st, " 10001", 20), 0);
        core.RecStr = before;
        ASSERT_EQ(keldra::WriteRecord(st, 20, xb::d4recNoLow(core.DbHandle[20])), 0);
        keldra::CloseAllTables(st);
    }
}

TEST_F(DelSalesTest, ContractCustomerChargedToItsContraAccount) {
    struct Case {
        const char* contractCost;
        double cost;  // 2160 and 4910 get the products' cost back in mode 1 only
    };
    for (const Case& c : {Case{"1", 8.00}, Case{"0", 0.0}}) {
        SCOPED_TRACE(c.contractCost);
        shared::ConfigRecords cfg = onDisk();
        cfg.Config1.SetContractCost(c.contractCost);
        toDisk(cfg);
        // The first case leaves a freed line and a summary record behind. Both tables go, with
        // their indexes, so that the second case starts afresh; otherwise its sales total would
        // read -1.00 and not -0.50. Customers, products and the ledger carry over, which is why
        // those checks compare with the figure before the run.
        std::filesystem::remove(base_ / "data" / "invprod.dbf");
        std::filesystem::remove(base_ / "data" / "invprod.vdx");
        std::filesystem::remove(base_ / "data" / "summary.dbf");
        std::filesystem::remove(base_ / "data" / "summary.vdx");
        table("summary", {});
        // 10 litres at 5 cents: a charge of 0.50 with 10 % cartage tax.
        table("invprod", {line("0002", "20240812", "0001", " 1", {{1, " 10"}}, "9", "* 51  ")});
        const double was2160 = month("2160", kAugust);
        const std::string contraWas = field(find("customer", "0009"), cu::BALANCE);
        run("12-08-2024", "1");
        EXPECT_EQ(last(), "Operation Complete!");
        // The contra account pays the charge with its tax, 0.50 + 0.05: from 50.00 to 49.45 in the
        // first case and to 48.90 in the second. The contract customer's own balance must not
        // move.
        EXPECT_EQ(field(find("customer", "0009"), cu::BALANCE),
                  shared::FormatMoney(shared::NumVal(contraWas) - 0.55, 10));
        EXPECT_EQ(field(find("customer", "0002"), cu::BALANCE), "      0.00");
        EXPECT_DOUBLE_EQ(month("2160", kAugust) - was2160, c.cost);
        // Under the contra account's round, without cost.
        const std::string sum = find("summary", "20240812 3");
        EXPECT_EQ(field(sum, sm::SALESTOTAL), "     -0.50");
        EXPECT_EQ(field(sum, sm::TAXTOTAL), "     -0.05");
        EXPECT_EQ(field(sum, sm::COSTTOTAL), "          ");
        // The 10 units return to stock in both modes, and the second case adds to the first: 10,
        // then 20, then 30.
        EXPECT_EQ(field(find("product", "0001"), pr::STOCK),
                  c.contractCost[0] == '1' ? "    20" : "    30");
    }
}

TEST_F(DelSalesTest, EachSaleComesOffTheLedgerMonthItWasPostedIn) {
    st.core().Today = "20240815";
    // Thursday 1 August in the week from Monday 29 July: 2 units at 1.00 with 10 % tax for
    // customer 0001, a contract charge of 0.50 with its 0.05 cartage tax for 0002.
    table("invprod", {line("0001", "20240729", "0001", " 1", {{4, "  2"}}),
                      line("0002", "20240729", "0001", " 1", {{4, " 10"}}, "9", "* 51  ")});
    run("01-08-2024", "1");
    EXPECT_EQ(last(), "Operation Complete!");
    // The sale off August, the day's month; the contract charge off July, its week's.
    EXPECT_DOUBLE_EQ(month("4010", kAugust), -2.20);
    EXPECT_DOUBLE_EQ(month("6510", kAugust), -0.20);
    EXPECT_DOUBLE_EQ(month("4010", 1), -0.55);
    EXPECT_DOUBLE_EQ(month("2140", 1), -0.55);
}

TEST_F(DelSalesTest, ZeroPricedSaleWithACostGetsItsCostBack) {
    // 4 units at no price but a cost of 0.50 each: 2.00 goes back on the cost accounts while the
    // balance and 4010 stay as they were. A run that passed over lines without a charge would lose
    // this cost.
    table("invprod", {line("0003", "20240812", "0002", " 1", {{1, "  4"}})});
    run("12-08-2024", "1");
    EXPECT_EQ(field(find("customer", "0003"), cu::BALANCE), "      0.00");
    EXPECT_DOUBLE_EQ(month("2160", kAugust), 2.00);
    EXPECT_DOUBLE_EQ(month("4910", kAugust), 2.00);
    EXPECT_DOUBLE_EQ(month("4010", kAugust), 0);
    EXPECT_EQ(field(find("summary", "20240812 1"), sm::COSTTOTAL), "     -2.00");
}

TEST_F(DelSalesTest, RefusalsWriteNothing) {
    table("invprod", {line("0001", "20240812", "0001", " 1", {{1, "  2"}})});
    struct Case {
        const char* date;
        const char* round;
        // 0 where the form refuses before it asks the warning, so that no answer is queued for it.
        int answer;
        const char* message;
    };
    const Case cases[] = {
        {"12-08-2024", "0", 0, "Must have Round Number"},
        {"12-08-2024", "", 0, "Must have Round Number"},
        {"", "1", 0, "Invalid Date!"},
        {"31-02-2024", "1", 0, "Invalid Date!"},  // emptied when the box is left
        {"28-07-2024", "1", 0, "Period has been closed!"},
        {"12-08-2024", "1", forms::vbNo, "User Terminated."},
    };
    // Taken once, before the first case: no case may write, so every later comparison is with the
    // same untouched folder.
    const auto before = tableBytes();
    for (const Case& c : cases) {
        d.onModal<keldra::DelSales>("DelSales", [&](keldra::DelSales& f) {
            d.type(f.Text1[0], c.date);
            d.type(f.Text1[1], c.round);
            if (c.answer) d.answer(c.answer);
            d.answer(forms::vbOK, c.message);
            d.click(f.Command1);
            d.click(f.Command2);
        });
        keldra::DelSales f(st);
        f.Show(forms::vbModal);
        EXPECT_EQ(tableBytes(), before) << c.message;
    }
}

TEST_F(DelSalesTest, AmountTooLargeStopsBeforeTheRecord) {
    table("invprod", {line("0001", "20240812", "0001", " 1", {{1, "  2"}})});
    {
        shared::Core& core = st.core();
        keldra::OpenTable(st, "customer", 20, "CODE", 20);
        ASSERT_EQ(keldra::SeekRecord(st, "0001", 20), 0);
        // The balance field has ten characters and -999999.00 fills it. Taking off the sale's 2.20
        // gives -1000001.20, eleven characters, which cannot be stored.
        shared::PutField(core.RecStr, cu::BALANCE, "-999999.00");
        shared::PutField(core.RecStr, cu::AGEDBAL(1), "-9999.00");
        ASSERT_EQ(keldra::WriteRecord(st, 20, xb::d4recNoLow(core.DbHandle[20])), 0);
        keldra::CloseAllTables(st);
    }
    const std::string cust = find("customer", "0001");
    run("12-08-2024", "1");
    EXPECT_EQ(last(), "Amount too large for 0001: -1000001.20");
    EXPECT_EQ(find("customer", "0001"), cust);
    // The ledger is still at zero although the line and the stock have changed, so the order is
    // line, stock, customer, ledger. Moving the ledger posting ahead of the customer's check would
    // break this.
    EXPECT_DOUBLE_EQ(month("4010", kAugust), 0);
    // What was written before stays: the line and the stock.
    EXPECT_EQ(records("invprod")[0].substr(1, 12), "000000000000");
    EXPECT_EQ(field(find("product", "0001"), pr::STOCK), "    12");
}

TEST_F(DelSalesTest, WaitsForAnotherProgramsSave) {
    table("invprod", {line("0001", "20240812", "0001", " 1", {{1, "  2"}})});
    // Taken before the form opens, so the run finds the lock held when it wants to start writing.
    shared::UpdateLock other(dataDir());
    ASSERT_TRUE(other.Held());
    d.onModal<keldra::DelSales>("DelSales", [&](keldra::DelSales& f) {
        d.type(f.Text1[0], "12-08-2024");
        d.type(f.Text1[1], "1");
        d.answer(forms::vbYes);
        // Set to run at the first DoEvents, which the run reaches while it waits. The lock has to
        // be released from in here: click() does not return until the run is over, so a release
        // after it would never be reached. The stock still at 10 shows that nothing is written
        // before the lock is had.
        d.answer(forms::vbOK, "Operation Complete!");
        // The other program's save ends while the run waits (its wait shown in the caption).
        d.atDoEvents(1, [&] {
            EXPECT_EQ(f.Caption(), shared::kLockWaitText);
            EXPECT_EQ(field(find("product", "0001"), pr::STOCK), "    10");
            other.Release();
        });
        d.click(f.Command1);
        // The waiting text must not stay in the caption once the run is done.
        EXPECT_EQ(f.Caption(), "Delete Sales");
        d.click(f.Command2);
    });
    keldra::DelSales f(st);
    f.Show(forms::vbModal);
    EXPECT_EQ(field(find("product", "0001"), pr::STOCK), "    12");
}

TEST_F(DelSalesTest, ASaveOfAnotherProgramWaitsForTheRun) {
    table("invprod", {line("0001", "20240812", "0001", " 1", {{1, "  2"}})});
    bool waited = false;
    d.onModal<keldra::DelSales>("DelSales", [&](keldra::DelSales& f) {
        d.type(f.Text1[0], "12-08-2024");
        d.type(f.Text1[1], "1");
        d.answer(forms::vbYes);
        d.answer(forms::vbOK, "Operation Complete!");
        // Another PC's save, tried while the first customer is processed: it has to wait.
        d.atDoEvents(1, [&] {
            // The run and this second lock are on one thread, so a real wait here could never end.
            // The sleep hook is called only when the lock is taken; it notes that and throws,
            // which leaves the constructor and lets the run go on.
            struct Gave {};
            shared::LockUpdateUi ui;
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
        d.click(f.Command2);
    });
    keldra::DelSales f(st);
    f.Show(forms::vbModal);
    EXPECT_TRUE(waited);
    // The lock is free again after the run.
    EXPECT_TRUE(shared::UpdateLock(dataDir()).Held());
}

}  // namespace
