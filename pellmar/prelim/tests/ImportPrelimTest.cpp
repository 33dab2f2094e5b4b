// The import of preliminary sales into sales through the test driver: the sales lines written
// (a line of the key added to, a freed line reused, the terms and driver columns), the stock,
// the truck's day count by week, the balance and ageing (the contra account's for a contract
// customer), the ledger pairs, the summary and the audit line; the take-back before a second
// import; the refusals; the posting procedures of the form.
#include <map>

#include "pellmar/core/Records.h"
#include "pellmar/core/tests/Fixture.h"
#include "pellmar/prelim/ImportPostings.h"
#include "pellmar/prelim/ImportPrelim.h"
#include "shared/postings/StockPostings.h"
#include "shared/records/DateEntry.h"
#include "shared/text/DateHelpers.h"
#include "shared/text/TextHelpers.h"

using namespace forms;
using fixture::Rec;
using pellmar::ImportPrelim;

namespace {

namespace ip = shared::schema::invprod;

// A customer of round 1 on day 1 with its price and tax schedules and invoice period.
std::string Customer(const std::string& code, const std::string& period = "1",
                     const std::string& round = " 1") {
    return Rec(444, {{2, code},
                     {6, "CUSTOMER " + code},
                     {31, round},
                     {271, "1"},
                     {272, "1"},
                     {274, period},
                     {363, "      0.00"}});
}

std::string Prelim(const std::string& cust, const std::string& ymd, const std::string& round,
                   const std::string& prod, const std::string& qty) {
    return " " + cust + ymd + round + "0100" + prod + shared::PadLeft(qty, 3) + "  ";
}

// A sales line of the week from Friday 6 September with quantities by day.
std::string Line(const std::string& cust, const std::string& week, const std::string& prod,
                 const std::string& truck, std::map<int, std::string> qty) {
    std::string r = Rec(ip::kWidth, {{2, cust}, {6, week}, {14, prod}, {47, truck}});
    for (const auto& [day, q] : qty) shared::PutField(r, ip::QTY(day), shared::PadLeft(q, 3));
    return r;
}

class ImportTest : public fixture::Folder {
  protected:
    void SetUp() override {
        fixture::Folder::SetUp();
        s().UserName = "SM";
        s().UserLevel = 1;
        s().Today = "20240913";
        // The week runs from Friday 6 to Thursday 12 September 2024 (day 7).
        core().WeekRec = shared::WeekRecord::FromText("62024090620240912");
        s().ClosedDate = "20240830";
        s().ContraCodes[1] = "0009";
        s().cfg.Config1.SetLedgerOn("1");
        s().cfg.Config1.SetSummaryOn("1");
        Put("cartgst.dat", shared::PadRight("10", 4) + "20240101" + std::string(8, ' '));
        std::string name = "cartgst";
        pellmar::OpenFixedFile(s(), name, 6, 20);
        // Product 0001 at 2.00 (schedule 1), cost 1.00, tax 10 %, 2 litres; 0002 at 3.00 untaxed.
        Table("product", {Rec(85, {{2, "0001"}, {6, "0100"}, {37, "2.00"}, {41, "   100"}}),
                          Rec(85, {{2, "0002"}, {6, "0100"}, {37, "1.00"}, {41, "    50"}})});
        Table(
            "prdprice",
            {Rec(98,
                 {{2, "0001"}, {6, "20240101"}, {14, "10.00"}, {19, "  1.0000"}, {27, "  2.0000"}}),
             Rec(98, {{2, "0002"},
                      {6, "20240101"},
                      {14, " 0.00"},
                      {19, "  2.0000"},
                      {27, "  3.0000"}})});
        // 0001 has 10 % off product 0001.
        Table("discount", {Rec(42, {{2, "1"},
                                    {3, "0001"},
                                    {7, "0001"},
                                    {11, "0000"},
                                    {15, "1"},
                                    {16, "10.00"},
                                    {21, "20240101"},
                                    {29, "20251231"}})});
        // 0002 is a contract customer at 12.50 cents a litre charged to contra account 0009.
        std::string contract = Customer("0002", "9");
        shared::PutField(contract, 323, 1, "1");
        shared::PutField(contract, 357, 2, "12");
        shared::PutField(contract, 361, 2, "50");
        Table("customer", {Customer("0001"), contract, Customer("0009", "4", " 3")});
        Table("genled",
              {Rec(325, {{2, "2140"}}), Rec(325, {{2, "2160"}}), Rec(325, {{2, "3120"}}),
               Rec(325, {{2, "4010"}}), Rec(325, {{2, "4910"}}), Rec(325, {{2, "6510"}})});
        // Driver 03 drives round 1 on day 7; driver 02 did too but is no longer active.
        Table("driver", {Rec(128, {{2, "02"}, {125, " 1"}, {127, "0"}}),
                         Rec(128, {{2, "03"}, {125, " 1"}, {127, "1"}})});
        for (const char* t : {"truck", "summary", "invprod"}) Table(t);
    }
    void TearDown() override {
        core().Files.closeAll();
        Folder::TearDown();
    }

    // Opens the form, types the two dates (the sales date only when given), picks the rounds
    // (none: "All Rounds" as it opens), sets the take-back box, runs "&Do It" and answers the
    // question and the messages.
    void Run(const std::string& from, const std::string& to,
             const std::vector<std::string>& messages, std::vector<int> rounds = {},
             bool remove = true, std::string question = "") {
        if (question.empty())
            question = "Preliminary Sales for selected rounds on " + from +
                       " will be imported to sales on " + (to.empty() ? from : to) + ".  Proceed?";
        d.onModal<ImportPrelim>("ImportPrelim", [&](ImportPrelim& f) {
            EXPECT_TRUE(f.List1.Selected(0));
            EXPECT_EQ(f.List1.ListCount(), 100);
            EXPECT_EQ(f.Check1[1].Value(), vbChecked);
            d.focus(f.Text1[0]);
            d.type(f.Text1[0], from);
            d.press(vbKeyReturn);
            if (!to.empty()) {
                d.focus(f.Text1[1]);
                f.Text1[1].setText("");
                d.type(f.Text1[1], to);
                d.press(vbKeyReturn);
            }
            if (!rounds.empty()) {
                f.List1.setSelected(0, false);
                for (int r : rounds)
                    if (r > 0) f.List1.setSelected(r, true);
            }
            if (!remove) d.check(f.Check1[1], 0);
            d.answer(vbYes, question);
            for (const auto& m : messages) d.answer(vbOK, m);
            d.click(f.Command1);
            d.click(f.Command2);
        });
        ImportPrelim f(s());
        f.Show(vbModal);
        EXPECT_EQ(rt_.pendingAnswers(), 0u);
        EXPECT_EQ(s().Busy, 0);
    }
    std::vector<std::string> Records(const std::string& table) const {
        const std::string b = Get(table + ".dbf");
        auto u = [&](std::size_t i) { return static_cast<unsigned char>(b[i]); };
        const std::size_t count = u(4) | u(5) << 8 | u(6) << 16 | u(7) << 24;
        const std::size_t header = u(8) | u(9) << 8, width = u(10) | u(11) << 8;
        std::vector<std::string> out;
        for (std::size_t i = 0; i < count; ++i) out.push_back(b.substr(header + i * width, width));
        return out;
    }
    // The record of a table whose text from column col begins with key ("" when none).
    std::string Find(const std::string& table, int col, const std::string& key) const {
        for (const auto& r : Records(table))
            if (r.compare(static_cast<std::size_t>(col - 1), key.size(), key) == 0) return r;
        return "";
    }
    std::string Field(const std::string& table, const std::string& code, int col, int len) const {
        return shared::FieldAt(Find(table, 2, code), col, len);
    }
    // The September amount of this financial year of a ledger account.
    double Ledger(const std::string& account) const {
        return shared::NumVal(Field("genled", account, 62, 12));
    }
    std::string Audit() const { return Get("20240913.aud"); }
    // The balance and the nine buckets of a customer.
    std::string Buckets(const std::string& code) const {
        std::string b = Field("customer", code, 363, 10);
        for (int k = 1; k <= 9; ++k)
            b += "|" +
                 shared::DecimalText(shared::NumVal(Field("customer", code, 373 + 8 * (k - 1), 8)));
        return b;
    }
};

TEST_F(ImportTest, WritesPricesAndPostsEachCustomerOfTheRound) {
    // 0001's line of product 0001 already holds 4 on Monday, a freed line waits for reuse, and a
    // line of another round is left alone.
    Table("invprod", {Line("0001", "20240906", "0001", " 1", {{4, "4"}}),
                      Line("0000", "00000000", "0005", " 2", {}),
                      Line("0001", "20240906", "0002", " 2", {{7, "9"}})});
    Table("prelim", {Prelim("0001", "20240912", " 1", "0001", "5"),
                     Prelim("0001", "20240912", " 1", "0002", "2"),
                     Prelim("0002", "20240912", " 1", "0001", "10"),
                     Prelim("0003", "20240912", " 2", "0001", "7")});
    Run("12-09-2024", "",
        {"Sales have been imported\r\rNot imported:\r0003 not in the customer file"});

    const auto lines = Records("invprod");
    ASSERT_EQ(lines.size(), 4u);
    // The line of the key with Thursday's 5: 10 % off, schedules 1 and 1, invoice period 1,
    // round 1, driver 03 ("#") on day 7, the percentage in the override.
    EXPECT_EQ(lines[0], " 0001202409060001           4        510.011 1 1             #D10.00");
    // Product 0002 over the freed line; the contract customer's line appended with "*", its
    // cents, contra index and hundredths.
    EXPECT_EQ(lines[1], " 0001202409060002                    2 0.011 1 1             #D 0.00");
    EXPECT_EQ(lines[2], Line("0001", "20240906", "0002", " 2", {{7, "9"}}));
    EXPECT_EQ(lines[3], " 0002202409060001                   10 0.011 9 1             #*12150");

    // 0001: 5 x 2.00 less 10 % = 9.00 + 0.90 tax; 2 x 3.00 = 6.00 untaxed: 15.90, cost 9.00.
    // 0002: 10 x 2 litres at 12.50 cents = 2.50 + 0.25 cartage tax, on 0009; cost 10.00.
    EXPECT_EQ(Field("customer", "0001", 363, 10), "     15.90");
    EXPECT_EQ(Field("customer", "0001", 373, 8), "   15.90");
    EXPECT_EQ(Field("customer", "0002", 363, 10), "      0.00");
    EXPECT_EQ(Field("customer", "0009", 363, 10), "      2.75");
    EXPECT_EQ(Field("customer", "0009", 373, 8), "    2.75");
    EXPECT_EQ(Field("product", "0001", 41, 6), "    85");
    EXPECT_EQ(Field("product", "0002", 41, 6), "    48");
    // Sold(7) of truck 1.
    EXPECT_EQ(Field("truck", " 10001", 60, 4), "  15");
    EXPECT_EQ(Field("truck", " 10002", 60, 4), "   2");
    EXPECT_EQ(Ledger("4010"), 18.65);
    EXPECT_EQ(Ledger("2140"), 18.65);
    EXPECT_EQ(Ledger("6510"), 1.15);
    EXPECT_EQ(Ledger("3120"), 1.15);
    EXPECT_EQ(Ledger("2160"), -19.00);
    EXPECT_EQ(Ledger("4910"), -19.00);
    // The summary of 0001's round and of the contra account's (no cost without charge-back).
    EXPECT_EQ(shared::FieldAt(Find("summary", 2, "20240912 1"), 12, 60),
              "     16.00      9.00                          0.90      1.00");
    EXPECT_EQ(shared::FieldAt(Find("summary", 2, "20240912 3"), 12, 60),
              "      2.50                                    0.25          ");
    EXPECT_EQ(Audit(),
              "SM08:000001Imp PS 2024091220240912    0.00   15.90\r\n"
              "SM08:000002Imp PS 2024091220240912    0.00    2.75\r\n");
}
TEST_F(ImportTest, TheLedgerTakesASaleInItsDaysMonthAndAContractChargeInItsWeeks) {
    Table("prelim", {Prelim("0001", "20240902", " 1", "0002", "2"),
                     Prelim("0002", "20240902", " 1", "0001", "10")});
    Run("02-09-2024", "", {"Sales have been imported"});
    // Monday 2 September, in the week from Friday 30 August: 0001's 2 x 3.00 in September, the
    // contract charge of 2.50 with 0.25 cartage tax in August.
    EXPECT_EQ(Ledger("4010"), 6.00);
    EXPECT_EQ(shared::NumVal(Field("genled", "4010", 50, 12)), 2.75);
    EXPECT_EQ(shared::NumVal(Field("genled", "2160", 50, 12)), -10.00);
}

TEST_F(ImportTest, ASecondImportTakesTheFirstBackFirstUnlessToldNotTo) {
    // A contract customer with no cents of its own is charged nothing: only its cost is posted,
    // and taking it back must reverse that cost too.
    Table("customer", {Customer("0001"), Customer("0004", "9"), Customer("0009", "4", " 3")});
    Table("prelim", {Prelim("0001", "20240912", " 1", "0001", "5"),
                     Prelim("0004", "20240912", " 1", "0002", "10")});
    Run("12-09-2024", "", {"Sales have been imported"});
    std::map<std::string, std::vector<std::string>> once;
    for (const char* t : {"invprod", "product", "truck", "genled"}) once[t] = Records(t);
    const std::string balances = Buckets("0001") + Buckets("0009");
    EXPECT_EQ(once["invprod"][0].substr(0, 38), " 0001202409060001                    5");
    EXPECT_EQ(Ledger("2160"), -25.00);

    // The lines freed by the take-back are written again in place.
    Run("12-09-2024", "", {"Sales have been imported"});
    for (const auto& [t, recs] : once) EXPECT_EQ(Records(t), recs) << t;
    EXPECT_EQ(Buckets("0001") + Buckets("0009"), balances);
    EXPECT_EQ(shared::FieldAt(Find("summary", 2, "20240912 1"), 12, 20), "     10.00      5.00");
    EXPECT_EQ(Audit(),
              "SM08:000001Imp PS 2024091220240912    0.00    9.90\r\n"
              "SM08:000004Imp PS 2024091220240912    0.00    0.00\r\n"
              "SM08:000001Imp PS 2024091220240912    9.90    9.90\r\n"
              "SM08:000004Imp PS 2024091220240912    0.00    0.00\r\n");

    // Without the take-back the quantities add up.
    Run("12-09-2024", "", {"Sales have been imported"}, {}, false);
    EXPECT_EQ(Records("invprod")[0].substr(0, 38), " 0001202409060001                   10");
    EXPECT_EQ(Field("customer", "0001", 363, 10), "     19.80");
    EXPECT_EQ(Field("product", "0001", 41, 6), "    90");
    EXPECT_EQ(Ledger("2160"), -50.00);
}

// 0001 owes 5.00 from the week before: importing the unchanged day again takes its lines back
// from the week they were booked to and books them there again, so no bucket moves; a smaller
// day takes the difference off that week, never off the older debt.
TEST_F(ImportTest, AnUnchangedSaleImportedAgainMovesNoBucket) {
    std::string owing = Customer("0001");
    shared::PutField(owing, 363, 10, "      5.00");
    shared::PutField(owing, 381, 8, "    5.00");
    Table("customer", {owing});
    Table("prelim", {Prelim("0001", "20240912", " 1", "0001", "5")});
    Run("12-09-2024", "", {"Sales have been imported"});
    EXPECT_EQ(Buckets("0001"), "     14.90|9.9|5|0|0|0|0|0|0|0");
    Run("12-09-2024", "", {"Sales have been imported"});
    EXPECT_EQ(Buckets("0001"), "     14.90|9.9|5|0|0|0|0|0|0|0");
    Table("prelim", {Prelim("0001", "20240912", " 1", "0001", "3")});
    Run("12-09-2024", "", {"Sales have been imported"});
    EXPECT_EQ(Buckets("0001"), "     10.94|5.94|5|0|0|0|0|0|0|0");
}

// A day imported larger into a week paid in full leaves it part paid, so the Payments screen
// lists what the week owes now; the same day imported unchanged keeps the mark.
TEST_F(ImportTest, ADayRaisedInAWeekPaidInFullLeavesItPartPaid) {
    Table("customer", {Customer("0001")});
    Table("prelim", {Prelim("0001", "20240912", " 1", "0001", "5")});
    Run("12-09-2024", "", {"Sales have been imported"});
    const auto markAll = [&] {
        std::vector<std::string> lines = Records("invprod");
        for (std::string& l : lines) {
            shared::PutField(l, 45, 1, "1");
            shared::PutField(l, 49, 7, "1111111");
        }
        Table("invprod", lines);
    };
    const auto marks = [&] {
        const std::string l = Records("invprod").at(0);
        return shared::FieldAt(l, 45, 1) + shared::FieldAt(l, 49, 7);
    };
    markAll();
    Run("12-09-2024", "", {"Sales have been imported"});
    EXPECT_EQ(marks(), "11111111");
    Table("prelim", {Prelim("0001", "20240912", " 1", "0001", "6")});
    Run("12-09-2024", "", {"Sales have been imported"});
    EXPECT_EQ(marks(), "00000000");
}

TEST_F(ImportTest, TheTakeBackTouchesOnlyTheRoundsTruckAndTheSalesDay) {
    // 0001 has 3 on Thursday on truck 1 (taken back), 6 on Wednesday on truck 1 and 8 on
    // Thursday on truck 2 (both kept); 0002 has sales on truck 1 but no preliminary line.
    Table("invprod", {Line("0001", "20240906", "0001", " 1", {{6, "6"}, {7, "3"}}),
                      Line("0001", "20240906", "0001", " 2", {{7, "8"}}),
                      Line("0002", "20240906", "0002", " 1", {{7, "4"}})});
    Table("prelim", {Prelim("0001", "20240912", " 1", "0001", "2")});
    Run("12-09-2024", "", {"Sales have been imported"});
    const auto lines = Records("invprod");
    EXPECT_EQ(lines[0].substr(0, 38), " 0001202409060001                 6  2");
    EXPECT_EQ(lines[1].substr(0, 38), " 0001202409060001                    8");
    EXPECT_EQ(lines[2].substr(0, 38), " 0002202409060002                    4");
    // The stock comes back by 3 and goes out by 2; the 3 taken back are priced by the terms of
    // their line (none: schedule 0, the cost price) at 3.30 off the balance, the 2 at 3.96 on.
    EXPECT_EQ(Field("product", "0001", 41, 6), "   101");
    EXPECT_EQ(Field("customer", "0001", 363, 10), "      0.66");
    EXPECT_EQ(Field("truck", " 10001", 60, 4), "  -1");
    EXPECT_EQ(Audit(), "SM08:000001Imp PS 2024091220240912    3.30    3.96\r\n");
}

TEST_F(ImportTest, RefusalsWriteNothing) {
    Table("prelim", {Prelim("0001", "20240912", " 1", "0001", "5")});
    const std::string empty =
        "Preliminary Sales for selected rounds on  will be imported to sales on .  Proceed?";
    struct Case {
        const char* from;
        const char* to;
        const char* closed;
        const char* message;
        std::string question;
    } cases[] = {
        {"12-09-2024", "13-09-2024", "20240830", "Cannot import in advance of current week!", ""},
        {"12-09-2024", "30-08-2024", "20240830", "Period has been closed!", ""},
        // Before the open periods, with no week closed yet.
        {"12-09-2024", "28-06-2024", "        ", "Period has been closed!", ""},
        {"31-02-2024", "", "20240830", "Invalid Date!", empty},
    };
    core().OpenPeriodDate = shared::DayNumber("20240701");
    for (const Case& k : cases) {
        s().ClosedDate = k.closed;
        Run(k.from, k.to, {k.message}, {}, true, k.question);
        EXPECT_TRUE(Records("invprod").empty()) << k.to;
        EXPECT_EQ(Field("customer", "0001", 363, 10), "      0.00") << k.to;
        EXPECT_FALSE(Exists("20240913.aud")) << k.to;
    }
}

// A week another PC closed after this one started counts: the closed period is read again
// under the lock, and nothing is imported into it.
TEST_F(ImportTest, AWeekClosedMeanwhileOnAnotherPcIsRefused) {
    Table("prelim", {Prelim("0001", "20240912", " 1", "0001", "5")});
    Table("weekend", {Rec(22, {{2, "0001"}, {6, "20240908"}, {14, "    0.00"}})});
    Run("12-09-2024", "06-09-2024", {"Period has been closed!"});
    EXPECT_EQ(s().ClosedDate, "20240908");
    EXPECT_TRUE(Records("invprod").empty());
    EXPECT_EQ(Records("prelim").size(), 1u);
    EXPECT_FALSE(Exists("20240913.aud"));
}

TEST_F(ImportTest, ADayQuantityTooLargeStopsThatCustomerOnly) {
    Table("invprod", {Line("0001", "20240906", "0001", " 1", {{7, "995"}})});
    Table("prelim", {Prelim("0001", "20240912", " 1", "0002", "1"),
                     Prelim("0001", "20240912", " 1", "0001", "5"),
                     Prelim("0009", "20240912", " 1", "0002", "1")});
    const std::vector<std::string> before = Records("invprod");
    Run("12-09-2024", "",
        {"Sales have been imported\r\rNot imported:\r0001 quantity of 0001 too large (1000)"}, {},
        false);
    // Nothing of 0001 is written, not even its first line; 0009 is imported.
    const auto lines = Records("invprod");
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0], before[0]);
    EXPECT_EQ(lines[1].substr(0, 38), " 0009202409060002                    1");
    EXPECT_EQ(Field("customer", "0001", 363, 10), "      0.00");
    EXPECT_EQ(Field("product", "0002", 41, 6), "    49");
    EXPECT_EQ(Audit(), "SM08:000009Imp PS 2024091220240912    0.00    3.00\r\n");
    // Taken back first, the same quantity fits.
    Run("12-09-2024", "", {"Sales have been imported"});
    EXPECT_EQ(Records("invprod")[0].substr(0, 38), " 0001202409060001                    5");
}

TEST_F(ImportTest, TruckCountsByWeekAndTheRoundsPicked) {
    s().ClosedDate = "        ";
    Table("prelim", {Prelim("0001", "20240912", " 1", "0001", "5"),
                     Prelim("0001", "20240905", " 1", "0001", "4"),
                     Prelim("0001", "20240829", " 1", "0001", "3"),
                     Prelim("0009", "20240912", " 3", "0001", "2")});
    // No round picked: nothing is written and no audit line made.
    Run("12-09-2024", "", {"Sales have been imported"}, {0});
    EXPECT_TRUE(Records("invprod").empty());
    EXPECT_FALSE(Exists("20240913.aud"));
    // Round 3 alone: only 0009.
    Run("12-09-2024", "", {"Sales have been imported"}, {3});
    ASSERT_EQ(Records("invprod").size(), 1u);
    EXPECT_EQ(Field("truck", " 30001", 60, 4), "   2");
    // The previous week's Thursday counts in PrevSold(7); two weeks back in no truck count.
    Run("05-09-2024", "", {"Sales have been imported"}, {1});
    EXPECT_EQ(Field("truck", " 10001", 144, 4), "   4");
    EXPECT_EQ(Field("truck", " 10001", 60, 4), "    ");
    Run("29-08-2024", "", {"Sales have been imported"}, {1});
    EXPECT_EQ(Field("truck", " 10001", 144, 4), "   4");
    EXPECT_EQ(Records("truck").size(), 2u);
    EXPECT_EQ(Records("invprod").size(), 3u);
    EXPECT_EQ(Field("product", "0001", 41, 6), "    91");
}

TEST_F(ImportTest, TheFormStaysOpenWhileTheImportRuns) {
    Table("prelim", {Prelim("0001", "20240912", " 1", "0001", "5"),
                     Prelim("0009", "20240912", " 3", "0001", "2")});
    d.onModal<ImportPrelim>("ImportPrelim", [&](ImportPrelim& f) {
        d.type(f.Text1[0], "12-09-2024");
        d.press(vbKeyReturn);
        d.atDoEvents(1, [&] {
            EXPECT_EQ(f.Label1[2].Caption(), "0001 " + shared::PadRight("CUSTOMER 0001", 25));
            EXPECT_EQ(f.List2.List(0), "0001   5");
            d.close(f);
            EXPECT_EQ(s().Busy, -1);
            d.click(f.Command2);
            EXPECT_TRUE(f.Loaded());
        });
        d.answer(vbYes);
        d.answer(vbOK, "Sales have been imported");
        d.click(f.Command1);
        EXPECT_TRUE(f.Loaded());
        d.click(f.Command2);
    });
    ImportPrelim f(s());
    f.Show(vbModal);
    EXPECT_EQ(s().Busy, 0);
    EXPECT_EQ(Records("invprod").size(), 2u);
}

// The posting procedures on their own, over tables opened into the form's slots.
class ImportPostingsTest : public ImportTest {
  protected:
    void Open(const char* table, int slot, const char* tag) {
        shared::OpenTable(core(), table, slot, tag, slot, shared::OpenChecks::None);
    }
};

TEST_F(ImportPostingsTest, ReduceCustBalTakesTheOldestDebtFirst) {
    auto customer = [](const std::string& code, std::map<int, double> b) {
        std::string r = Customer(code);
        double sum = 0;
        for (int k = 1; k <= 9; ++k) {
            shared::PutField(r, 373 + 8 * (k - 1), 8, shared::FormatMoney(b[k], 8));
            sum += b[k];
        }
        shared::PutField(r, 363, 10, shared::FormatMoney(sum, 10));
        return r;
    };
    Table("customer", {customer("0001", {{1, 10}, {3, 5}, {9, 20}}),
                       customer("0002", {{1, 10}, {3, 5}}), customer("0003", {{1, 10}, {3, 5}})});
    Open("customer", 1, "CODE");
    shared::SetWeekOf(core(), "20240910");
    pellmar::ReduceCustBal(s(), "0001", 30, 1);
    pellmar::ReduceCustBal(s(), "0002", 30, 1);
    pellmar::ReduceCustBal(s(), "0004", 30, 1);  // not on file: nothing
    shared::CloseTables(core());
    EXPECT_EQ(Buckets("0001"), "      5.00|0|0|5|0|0|0|0|0|0");
    EXPECT_EQ(Buckets("0002"), "    -15.00|-15|0|0|0|0|0|0|0|0");
    EXPECT_EQ(Buckets("0003"), "     15.00|10|0|5|0|0|0|0|0|0");
}

TEST_F(ImportPostingsTest, StockTruckLedgerAndTheDiscountDates) {
    Table("product", {Rec(85, {{2, "0001"}, {41, "    12"}})});
    Open("product", 2, "CODE");
    Open("truck", 6, "TRUCK");
    Open("genled", 7, "CODE");
    pellmar::AdjustQty(s(), "0001", -15, 2);
    pellmar::AdjustQty(s(), "0009", -15, 2);  // not on file: nothing
    // A supplier function code would move the shared procedure to the next day: not this one.
    core().FuncCode = 25;
    shared::SetWeekOf(core(), "20240912");
    pellmar::AdjustTruck(s(), " 40001", 6, 6, shared::kTruckSold);
    pellmar::AdjustTruck(s(), " 40001", -2, 6, shared::kTruckPrevSold);
    pellmar::UpDateGl(s(), 0, 0, 0, "12-09-2024");
    pellmar::UpDateGl(s(), 12.5, 1.25, -8, "12-09-2024");
    s().cfg.Config1.SetLedgerOn("0");
    pellmar::UpDateGl(s(), 100, 100, 100, "12-09-2024");
    shared::CloseTables(core());
    EXPECT_EQ(Field("product", "0001", 41, 6), "    -3");
    const auto trucks = Records("truck");
    ASSERT_EQ(trucks.size(), 1u);
    std::string expected(shared::schema::truck::kWidth, ' ');
    shared::PutField(expected, 2, 6, " 40001");
    shared::PutField(expected, 60, 4, "   6");
    shared::PutField(expected, 144, 4, "  -2");
    EXPECT_EQ(trucks[0], expected);
    for (const auto& [account, v] : std::map<std::string, double>{{"4010", 12.5},
                                                                  {"2140", 12.5},
                                                                  {"6510", 1.25},
                                                                  {"3120", 1.25},
                                                                  {"2160", -8},
                                                                  {"4910", -8}})
        EXPECT_EQ(Ledger(account), v) << account;

    // A discount valid through 2024: in date in June, out of date in January 2025; a blank
    // valid-to date is always out of date.
    const std::string disc = Rec(42, {{21, "20240101"}, {29, "20241231"}});
    core().RecStr = disc;
    core().TransWeek = "20240614";
    EXPECT_FALSE(pellmar::DateOK(s()));
    core().TransWeek = "20250110";
    EXPECT_TRUE(pellmar::DateOK(s()));
    core().TransWeek = "20231229";
    EXPECT_TRUE(pellmar::DateOK(s()));
    core().RecStr = Rec(42, {{21, "20240101"}});
    core().TransWeek = "20240614";
    EXPECT_TRUE(pellmar::DateOK(s()));
}

}  // namespace
