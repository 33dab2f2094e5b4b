// The weekly edit through the form: a customer's week of one truck loaded and priced into week
// lines with the period figures in the panel, View Mode, the all-sales truck, the round order,
// and the save's records and postings (reversal, new lines, stock, trucks, balance, ledger,
// summary, audit) with its refusals writing nothing.
#include <algorithm>

#include "platform/os/testing/TempFolder.h"
#include "shared/postings/SaveFailed.h"
#include "shared/postings/UpdateLock.h"
#include "shared/records/HandheldFiles.h"
#include "shared/records/LoadStamp.h"
#include "shared/records/RecordFields.h"
#include "shared/schema/Tables.h"
#include "shared/text/TextHelpers.h"
#include "vezo/accounts/Forms.h"
#include "vezo/core/tests/Fixture.h"
#include "vezo/handheld/ImportRun.h"
#include "vezo/sales/Forms.h"
#include "vezo/sales/Wedit.h"
#include "vezo/sales/tests/OpenItems.h"
#include "vezo/sales/tests/ProductDeleted.h"

namespace {

namespace cust = shared::schema::customer;
using fixture::Rec;
using shared::FieldAt;
using shared::NumVal;

// A customer of round 3 at drop position drop, price and tax schedule 1.
std::string Customer(const std::string& code, const std::string& drop,
                     std::initializer_list<std::pair<int, std::string>> more = {}) {
    std::string r = Rec(cust::kWidth, {{2, code},
                                       {6, "CUSTOMER " + code},
                                       {31, " 3"},
                                       {33, shared::PadLeft(drop, 4)},
                                       {271, "1"},
                                       {272, "1"},
                                       {274, "1"},
                                       {363, "    100.00"},
                                       {373, "  100.00"}});
    for (auto& [col, v] : more) shared::PutField(r, col, static_cast<int>(v.size()), v);
    return r;
}

// A sales line of a week: quantities of days 1-7 (blank none), truck.
std::string Line(const std::string& cust, const std::string& week, const std::string& prod,
                 std::initializer_list<std::pair<int, int>> qty, const std::string& truck,
                 const std::string& inv = "1") {
    std::string r = Rec(68, {{2, cust},
                             {6, week},
                             {14, prod},
                             {39, " 0.0"},
                             {43, "11"},
                             {46, inv},
                             {47, truck},
                             {63, "D 0.00"}});
    for (auto [d, q] : qty)
        shared::PutField(r, 18 + 3 * (d - 1), 3, shared::PadLeft(std::to_string(q), 3));
    return r;
}

// The week line of product 0001 MILK (2.00 a unit, 10 % tax, cost 0.80) with its quantities.
std::string MilkLine(const std::vector<int>& qty) {
    std::string cells;
    int total = 0;
    for (int q : qty) {
        cells += q ? shared::PadLeft(std::to_string(q), 3) + "  " : "     ";
        total += q;
    }
    const double amount = 2.0 * total;
    return "0001  " + cells + shared::PadLeft(std::to_string(total), 6) + "   " +
           shared::PadRight("MILK", 22) + shared::FormatMoney(amount * 1.1, 9) +
           shared::FormatMoney(amount, 9) + shared::FormatMoney(0, 9) +
           shared::FormatMoney(amount * 0.1, 9) + shared::FormatMoney(0.8 * total, 9);
}

class WeditTest : public fixture::Folder {
  protected:
    // The question before a week is loaded over lines typed for another (truck 3 both).
    static std::string Drop(const std::string& code, const std::string& week,
                            const std::string& otherCode, const std::string& otherWeek,
                            const std::string& otherTruck = "3") {
        return shared::DropTypedText(
            "customer " + code + " in the week of " + week + " on truck 3",
            "customer " + otherCode + " in the week of " + otherWeek + " on truck " + otherTruck);
    }
    void SetUp() override {
        Folder::SetUp();
        Settings(s());
        Seed();
    }
    // The program state of a PC on this folder: its user, week and options.
    static void Settings(vezo::State& st) {
        vezo::RegisterSalesForms(st);
        st.UserLevel = 1;
        st.UserName = "SM";
        st.Today = "20240912";
        st.ClosedDate = "20240822";
        st.ContraCodes[1] = "0009";
        const char* days[] = {"", "Fri", "Sat", "Sun", "Mon", "Tue", "Wed", "Thu"};
        for (int i = 1; i <= 7; ++i) st.DayName[static_cast<std::size_t>(i)] = days[i];
        st.cfg.Config1.SetLedgerOn("1");
        st.cfg.Config1.SetSummaryOn("1");
        st.cfg.Config1.SetCodeSearchFirst("1");
        st.core.WeekRec = shared::WeekRecord::FromText("62024090620240912");
        st.core.WEPeriod = st.core.OpenPeriod = 2024 * 12 + 9;
    }
    // The tables of the folder.
    void Seed() {
        std::string contract =
            Customer("0003", "3", {{274, "9"}, {323, "0"}, {357, "05"}, {361, "50"}});
        Table("customer", {Customer("0001", "1"), Customer("0002", "2"), contract,
                           Customer("0004", "4", {{272, "N"}}), Customer("0005", "5"),
                           Customer("0006", "6"), Customer("0007", "7", {{352, "1"}}),
                           Customer("0008", "8", {{271, "2"}}), Customer("0009", "9")});
        Table("product", {Rec(85, {{2, "0001"},
                                   {6, "0100"},
                                   {10, "MILK"},
                                   {37, "2.00"},
                                   {41, "   100"},
                                   {47, "     0"}}),
                          Rec(85, {{2, "0002"},
                                   {6, "0100"},
                                   {10, "BREAD"},
                                   {37, "1.00"},
                                   {41, "   100"},
                                   {47, "    12"}}),
                          Rec(85, {{2, "0003"},
                                   {6, "0200"},
                                   {10, "CHEESE WHEEL"},
                                   {37, "1.00"},
                                   {41, "  1000"},
                                   {47, "    12"}})});
        Table(
            "prdprice",
            {Rec(98,
                 {{2, "0001"}, {6, "20240101"}, {14, "10.00"}, {19, "  0.8000"}, {27, "  2.0000"}}),
             Rec(98,
                 {{2, "0002"}, {6, "20240101"}, {14, "10.00"}, {19, "  0.5000"}, {27, "  1.0000"}}),
             Rec(98, {{2, "0003"},
                      {6, "20240101"},
                      {14, "10.00"},
                      {19, "500.0000"},
                      {27, "1500.000"}})});
        Table("invprod", {Line("0001", "20240906", "0001", {{1, 3}, {2, 2}}, " 3"),
                          Line("0001", "20240906", "0002", {{1, 1}}, " 7"),
                          Line("0001", "20240830", "0001", {{1, 4}}, " 3")});
        Table("discount", {Rec(42, {{2, "1"},
                                    {3, "0005"},
                                    {7, "0001"},
                                    {11, "0100"},
                                    {15, "1"},
                                    {16, "12.50"},
                                    {21, "20240101"},
                                    {29, "20991231"}}),
                           Rec(42, {{2, "1"},
                                    {3, "0006"},
                                    {7, "0001"},
                                    {11, "0100"},
                                    {15, "1"},
                                    {16, "LD"},
                                    {18, " 5"},
                                    {21, "20240101"},
                                    {29, "20991231"}})});
        Table("truck",
              {Rec(shared::schema::truck::kWidth, {{2, " 30001"}, {36, "   3"}, {40, "   2"}})});
        std::vector<std::string> accounts;
        for (const char* a : {"2140", "2160", "3120", "4010", "4910", "6510"})
            accounts.push_back(Rec(shared::schema::genled::kWidth, {{2, a}}));
        Table("genled", accounts);
        Table("summary");
        Table("credit", {Rec(44, {{2, "0001"},
                                  {6, "20240907"},
                                  {14, "0001"},
                                  {18, "  1"},
                                  {21, " 0.0"},
                                  {25, "11"},
                                  {27, "20240906"},
                                  {35, "1"},
                                  {36, "D 0.00"},
                                  {42, " 3"}})});
        Table("adjust", {Rec(56, {{2, "0001"},
                                  {6, "20240909"},
                                  {14, "    5.00"},
                                  {22, "Undercharge"},
                                  {41, "I"},
                                  {42, "      1"}})});
        Table("cpayment",
              {Rec(36, {{2, "0001"}, {6, "20240910"}, {14, "   10.00"}, {23, "      1"}})});
        Table("weekend", {Rec(22, {{2, "0001"}, {6, "20240822"}, {14, "   50.00"}})});
        Table("payinv");
    }
    void Play(std::function<void(vezo::Wedit&)> play) { PlayOn(s(), d, play); }
    void PlayOn(vezo::State& st, forms::Driver& on, std::function<void(vezo::Wedit&)> play) {
        on.onModal<vezo::Wedit>("Wedit", [&](vezo::Wedit& f) {
            play(f);
            if (f.Loaded()) on.click(f.Command5);
        });
        ASSERT_TRUE(st.OpenForm("Wedit"));
    }
    // Week and customer typed, each box left as the user leaves it.
    void Open(vezo::Wedit& f, const std::string& week, const std::string& code) {
        Open(d, f, week, code);
    }
    static void Open(forms::Driver& on, vezo::Wedit& f, const std::string& week,
                     const std::string& code) {
        on.type(f.WEdate, week);
        on.focus(f.Text2);
        on.type(f.Text2, code);
        on.focus(f.Text4);
    }
    // The seven day quantities of the product typed and entered with Enter in the last day.
    void Enter(vezo::Wedit& f, const std::string& prod, const std::vector<std::string>& qty) {
        Enter(d, f, prod, qty);
    }
    static void Enter(forms::Driver& on, vezo::Wedit& f, const std::string& prod,
                      const std::vector<std::string>& qty) {
        on.type(f.Text4, prod);
        on.focus(f.WEday[0]);
        for (int i = 0; i < 7; ++i) {
            f.WEday[i].setText("");
            if (i < static_cast<int>(qty.size()))
                on.type(f.WEday[i], qty[static_cast<std::size_t>(i)]);
            on.press(forms::vbKeyReturn);
        }
    }
    void Save() { Save(d); }
    static void Save(forms::Driver& on) {
        on.answer(forms::vbOK, "Information Saved!");
        on.press(forms::vbKeyF2);
    }
    std::vector<std::vector<std::string>> Tables() {
        std::vector<std::vector<std::string>> out;
        for (const char* t : {"customer", "product", "truck", "invprod", "genled", "summary"})
            out.push_back(Records(t, shared::schema::findTable(t)->tags[0].name.data()));
        return out;
    }
    double Balance(const std::string& code) {
        for (const auto& r : Records("customer", "CODE"))
            if (FieldAt(r, 2, 4) == code) return NumVal(FieldAt(r, 363, 10));
        return -1;
    }
    std::string Ledger(const char* account) {
        for (const auto& r : Records("genled", "CODE"))
            if (FieldAt(r, 2, 4) == account) return shared::Trim(FieldAt(r, 62, 12));
        return "";
    }
    // Month m of this year's ledger account (2 August, 3 September).
    double LedgerMonth(const char* account, int m) {
        for (const auto& r : Records("genled", "CODE"))
            if (FieldAt(r, 2, 4) == account) return NumVal(FieldAt(r, 38 + 12 * (m - 1), 12));
        return -1;
    }
    // The summary's sales, cost, tax and discount of a day and truck.
    std::string Summary(const std::string& key) {
        for (const auto& r : Records("summary", "DATE"))
            if (FieldAt(r, 2, 10) == key)
                return shared::Trim(FieldAt(r, 12, 10)) + " " + shared::Trim(FieldAt(r, 22, 10)) +
                       " " + shared::Trim(FieldAt(r, 52, 10)) + " " +
                       shared::Trim(FieldAt(r, 62, 10));
        return "none";
    }
    std::vector<std::string> Live(const std::string& cust) {
        std::vector<std::string> out;
        for (const auto& r : Records("invprod", "CCODE"))
            if (FieldAt(r, 2, 4) == cust) out.push_back(r);
        return out;
    }
};

TEST_F(WeditTest, LoadsTheTrucksWeekIntoWeekLinesWithThePeriodFiguresAndTheOtherTrucks) {
    Play([&](vezo::Wedit& f) {
        // Any day of a week selects its first day.
        Open(f, "9-9-24", "1");
        EXPECT_EQ(f.WEdate.Text(), "06-09-2024");
        EXPECT_EQ(f.Label17.Caption().substr(0, 3), "Fri");
        EXPECT_EQ(f.Text1.Text(), "CUSTOMER 0001");
        EXPECT_EQ(f.WEtruck.Text(), " 3");
        ASSERT_EQ(f.List1.ListCount(), 1);
        EXPECT_EQ(f.List1.List(0), MilkLine({3, 2, 0, 0, 0, 0, 0}));
        EXPECT_EQ(f.List1.List(0).size(), 117u);
        // Closing of 22 Aug 50.00 and the week of 30 Aug: 4 milk 8.80.
        EXPECT_EQ(f.lblSum[0].Caption(), "Brought fwd       58.80");
        EXPECT_EQ(f.lblSum[1].Caption(), "Nett Inc          11.00");
        EXPECT_EQ(f.lblSum[2].Caption(), "Other Truck(s)");
        EXPECT_EQ(f.lblSum[3].Caption(), "Nett Inc           1.10");
        EXPECT_EQ(f.lblSum[4].Caption(), "Total Nett Inc    12.10");
        EXPECT_EQ(f.lblSum[5].Caption(), "Payments          10.00");
        EXPECT_EQ(f.lblSum[6].Caption(), "Adjustments        5.00");
        EXPECT_EQ(f.lblSum[6].ForeColor(), 0x080800u);
        EXPECT_EQ(f.lblSum[7].Caption(), "Credits            2.20");

        // Truck 7 shows its own line; truck 3's nett is the other trucks'.
        d.focus(f.WEtruck);
        d.type(f.WEtruck, "7");
        d.focus(f.Combo2);
        ASSERT_EQ(f.List1.ListCount(), 1);
        EXPECT_EQ(f.List1.List(0).substr(0, 4), "0002");
        EXPECT_EQ(f.lblSum[3].Caption(), "Nett Inc          11.00");

        // View Mode: every truck's lines, read only, once loaded again (the cursor went to the
        // code box, so leaving it loads the customer with its own truck 3).
        d.check(f.Check1);
        EXPECT_FALSE(f.Command3.Enabled());
        EXPECT_EQ(f.List1.ListCount(), 1);
        d.focus(f.WEtruck);
        d.focus(f.Combo2);
        EXPECT_EQ(f.WEtruck.Text(), " 3");
        EXPECT_EQ(f.List1.ListCount(), 2);
        EXPECT_EQ(f.lblSum[3].Caption(), "Nett Inc           0.00");
        // Leaving View Mode loads the truck's own lines again: Save never sees every truck's.
        d.check(f.Check1, forms::vbUnchecked);
        EXPECT_TRUE(f.Command3.Enabled());
        ASSERT_EQ(f.List1.ListCount(), 1);
        EXPECT_EQ(f.List1.List(0).substr(0, 4), "0001");
        EXPECT_EQ(f.lblSum[3].Caption(), "Nett Inc           1.10");
    });
}

TEST_F(WeditTest, AllSalesToTruckTheRoundOrderAndAContractCustomersPanel) {
    s().cfg.Config3.SetChargeBackOn("1");
    s().cfg.Config3.SetChargeBackStart("20240913");
    Play([&](vezo::Wedit& f) {
        d.type(f.Text3, "5");
        Open(f, "6-9-24", "1");
        EXPECT_EQ(f.WEtruck.Text(), " 5");
        EXPECT_EQ(f.List1.ListCount(), 0);
        d.click(f.Command2);
        EXPECT_EQ(f.Text2.Text(), "0002");
        EXPECT_EQ(f.WEtruck.Text(), " 5");
        d.click(f.Command2);
        // 0003 is a contract customer charged back only from 13 Sep: cartage alone.
        EXPECT_EQ(f.Text2.Text(), "0003");
        EXPECT_EQ(f.lblSum[0].Caption(), "Contract Customer");
        EXPECT_EQ(f.lblSum[6].Caption(), "Amount is cartage cost");
        EXPECT_EQ(f.lblSum[7].Caption(), "for deliveries");
        d.click(f.Command7);
        EXPECT_EQ(f.Text2.Text(), "0002");
        // Next from the last customer of the round order stays there, the cursor in the code box.
        d.focus(f.Text2);
        d.type(f.Text2, "9");
        d.focus(f.Text4);
        d.click(f.Command2);
        EXPECT_EQ(f.Text2.Text(), "0009");
        EXPECT_EQ(f.ActiveControl(), &f.Text2);
    });
}

TEST_F(WeditTest, ChargedBackContractPanelAndTheProductSearchKey) {
    s().cfg.Config3.SetChargeBackOn("1");
    s().cfg.Config3.SetChargeBackStart("20240101");
    // The product search hands back product 0002.
    s().Forms["ProdSrch"] = [](vezo::State& st) { st.PickedProd = "0002"; };
    Play([&](vezo::Wedit& f) {
        Open(f, "6-9-24", "3");
        EXPECT_EQ(f.lblSum[0].Caption(), "Contract Customer");
        EXPECT_EQ(f.lblSum[5].Caption(), "Amount includes cartage");
        EXPECT_EQ(f.lblSum[6].Caption(), "and product cost for");
        EXPECT_EQ(f.lblSum[7].Caption(), "deliveries");
        d.press(forms::vbKeyF4);
        EXPECT_EQ(f.Text4.Text(), "0002");
        EXPECT_EQ(f.Combo2.ListIndex(), 1);
        EXPECT_EQ(f.ActiveControl(), &f.WEday[0]);
        // Charged back: the bread's price and tax with its cartage (1 l x 2 x 5.50 c).
        d.type(f.WEday[0], "2");
        d.click(f.Command1);
        ASSERT_EQ(f.List1.ListCount(), 1);
        EXPECT_EQ(f.List1.List(0).substr(72, 9), "     2.31");
        // The Up arrow goes back from the first day to the product box.
        d.focus(f.WEday[0]);
        d.press(forms::vbKeyUp);
        EXPECT_EQ(f.ActiveControl(), &f.Text4);
    });
}

TEST_F(WeditTest, SaveReplacesTheTrucksWeekAndBooksTheDifference) {
    Play([&](vezo::Wedit& f) {
        Open(f, "6-9-24", "1");
        // Day 2 from 2 to 5: one more milk line replaces the listed one.
        Enter(f, "1", {"3", "5"});
        ASSERT_EQ(f.List1.ListCount(), 1);
        EXPECT_EQ(f.List1.List(0), MilkLine({3, 5, 0, 0, 0, 0, 0}));
        EXPECT_EQ(f.lblSum[1].Caption(), "Nett Inc          17.60");
        d.focus(f.WEday[0]);
        Save();
        // On to the next customer of the round, its week not loaded yet.
        EXPECT_EQ(f.Text2.Text(), "0002");
        EXPECT_EQ(f.List1.ListCount(), 0);
    });
    const auto lines = Live("0001");
    ASSERT_EQ(lines.size(), 3u);
    // The truck's line written whole: pricing columns, unpaid, no drivers.
    const std::string written =
        " 000120240906"
        "0001"
        "  3  5" +
        std::string(15, ' ') +
        " 0.0"
        "11"
        " "
        "1"
        " 3" +
        std::string(14, ' ') + "D 0.00";
    EXPECT_EQ(std::count(lines.begin(), lines.end(), written), 1);
    EXPECT_EQ(
        std::count(lines.begin(), lines.end(), Line("0001", "20240906", "0002", {{1, 1}}, " 7")),
        1);
    // The old line was freed and the new one written over it: the table did not grow.
    EXPECT_EQ(Records("invprod", "CCODE").size(), 3u);

    // Stock 100 + 5 - 8; Sold(2) 2 -> 5; balance 100 - 11.00 + 17.60.
    EXPECT_EQ(FieldAt(Records("product", "CODE")[0], 41, 6), "    97");
    const std::string truck = Records("truck", "TRUCK")[0];
    EXPECT_EQ(FieldAt(truck, 36, 4), "   3");
    EXPECT_EQ(FieldAt(truck, 40, 4), "   5");
    EXPECT_DOUBLE_EQ(Balance("0001"), 106.60);
    EXPECT_EQ(FieldAt(Records("customer", "CODE")[0], 373, 8), "  106.60");
    // The difference of 6.60 nett, 0.60 tax and 2.40 cost on each account pair.
    EXPECT_EQ(Ledger("4010"), "6.60");
    EXPECT_EQ(Ledger("2140"), "6.60");
    EXPECT_EQ(Ledger("6510"), "0.60");
    EXPECT_EQ(Ledger("2160"), "-2.40");
    EXPECT_EQ(Ledger("4910"), "-2.40");
    // Day 1 reversed and posted again, day 2 by the difference, no discounts; every day of the
    // week gets its record, one without amounts with its totals blank.
    EXPECT_EQ(Summary("20240906 3"), "0.00 0.00 0.00 ");
    EXPECT_EQ(Summary("20240907 3"), "6.00 2.40 0.60 ");
    EXPECT_EQ(Summary("20240912 3"), "   ");
    EXPECT_NE(Get("20240912.aud").find("0001Weekly Edit    20240906   11.00   17.60"),
              std::string::npos)
        << Get("20240912.aud");

    // The week saved again unchanged moves nothing and writes equal totals.
    const auto before = Tables();
    Play([&](vezo::Wedit& f) {
        Open(f, "6-9-24", "1");
        Save();
    });
    const auto after = Tables();
    for (std::size_t t = 0; t < before.size(); ++t) {
        if (t == 3) continue;  // the line moves to the freed record
        EXPECT_EQ(after[t], before[t]) << t;
    }
    EXPECT_NE(Get("20240912.aud").find("0001Weekly Edit    20240906   17.60   17.60"),
              std::string::npos);
}

// After a save the next customer is shown without the saved one's figures; its own come with its
// week, and the saved customer's week shows what the save stored.
TEST_F(WeditTest, AfterASaveThePanelHoldsNoFiguresOfTheSavedCustomer) {
    Play([&](vezo::Wedit& f) {
        Open(f, "6-9-24", "1");
        Enter(f, "1", {"3", "5"});
        EXPECT_EQ(f.lblSum[0].Caption(), "Brought fwd       58.80");
        d.focus(f.WEday[0]);
        Save();
        EXPECT_EQ(f.Text2.Text(), "0002");
        for (int i : {0, 1, 3, 4, 5, 6, 7}) EXPECT_EQ(f.lblSum[i].Caption(), "") << i;
        EXPECT_EQ(f.lblSum[2].Caption(), "Other Truck(s)");
        d.focus(f.Text4);
        EXPECT_EQ(f.lblSum[0].Caption(), "Brought fwd        0.00");
        EXPECT_EQ(f.lblSum[1].Caption(), "Nett Inc           0.00");
        EXPECT_EQ(f.lblSum[5].Caption(), "Payments           0.00");
        d.focus(f.Text2);
        d.type(f.Text2, "1");
        d.focus(f.Text4);
        EXPECT_EQ(f.lblSum[0].Caption(), "Brought fwd       58.80");
        EXPECT_EQ(f.lblSum[1].Caption(), "Nett Inc          17.60");
        EXPECT_EQ(f.lblSum[4].Caption(), "Total Nett Inc    18.70");
    });
}

TEST_F(WeditTest, AWeekOfTwoMonthsBooksEachDayInItsMonthUnderTheCustomersRound) {
    core().OpenPeriod = 2024 * 12 + 8;
    // Customer 0002 (round 3 on day 1) on truck 7: 2 loaves on Friday 30 August, 3 on Thursday
    // 5 September, at 1.00 with 10 % tax and a cost of 0.50.
    Play([&](vezo::Wedit& f) {
        Open(f, "30-8-24", "2");
        d.focus(f.WEtruck);
        d.type(f.WEtruck, "7");
        d.focus(f.Text4);
        Enter(f, "2", {"2", "", "", "", "", "", "3"});
        Save();
    });
    EXPECT_DOUBLE_EQ(Balance("0002"), 105.50);
    EXPECT_EQ(LedgerMonth("4010", 2), 2.20);
    EXPECT_EQ(LedgerMonth("4010", 3), 3.30);
    EXPECT_EQ(LedgerMonth("2140", 2), 2.20);
    EXPECT_EQ(LedgerMonth("2140", 3), 3.30);
    EXPECT_EQ(LedgerMonth("6510", 2), 0.20);
    EXPECT_EQ(LedgerMonth("3120", 3), 0.30);
    EXPECT_EQ(LedgerMonth("2160", 2), -1.00);
    EXPECT_EQ(LedgerMonth("4910", 3), -1.50);
    // The summary takes each day under the customer's round of day 1, not the truck.
    EXPECT_EQ(Summary("20240830 3"), "2.00 1.00 0.20 ");
    EXPECT_EQ(Summary("20240905 3"), "3.00 1.50 0.30 ");
    EXPECT_EQ(Summary("20240830 7"), "none");
}

TEST_F(WeditTest, PreviousWeekMovesPrevSoldAndTwoWeeksBackNoTruck) {
    Table("invprod", {Line("0001", "20240830", "0001", {{1, 4}}, " 3"),
                      Line("0001", "20240823", "0001", {{1, 4}}, " 3")});
    Play([&](vezo::Wedit& f) {
        Open(f, "30-8-24", "1");
        Enter(f, "1", {"6"});
        Save();
        Open(f, "23-8-24", "1");
        Enter(f, "1", {"1"});
        Save();
    });
    const auto trucks = Records("truck", "TRUCK");
    ASSERT_EQ(trucks.size(), 1u);
    EXPECT_EQ(FieldAt(trucks[0], 120, 4), "   2");  // PrevSold(1): 4 taken back, 6 sold
    EXPECT_EQ(FieldAt(trucks[0], 36, 4), "   3");   // this week's counts untouched
    // Two weeks back: stock and balance move, the truck does not.
    EXPECT_EQ(FieldAt(Records("product", "CODE")[0], 41, 6), "   101");
    EXPECT_DOUBLE_EQ(Balance("0001"), 100 + 4.40 - 6.60);
}

TEST_F(WeditTest, PricingTermsWrittenForDiscountsTaxExemptAndContractCustomers) {
    struct Case {
        const char* cust;
        const char* account;  // whose balance moves
        const char* cols39to48;
        const char* cols63to68;
        double balance;
    };
    const Case cases[] = {
        {"0005", "0005", "12.511 1 5", "D12.50", 100 + 2 * 2 * (1 - 0.125) * 1.1},
        {"0006", "0006", "LD 511 1 5", "      ", 100 + (4 - 0.2) * 1.1},
        {"0004", "0004", " 0.01N 1 5", "D 0.00", 100 + 4},
        // A contract customer with contra index 0 books its cartage (2 l x 2 x 5.50 c) to the
        // first contra account.
        {"0003", "0009", " 0.011 9 5", "*05050", 100 + 0.22},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.cust);
        Play([&](vezo::Wedit& f) {
            Open(f, "6-9-24", k.cust);
            d.focus(f.WEtruck);
            d.type(f.WEtruck, "5");
            d.focus(f.Text4);
            Enter(f, "1", {"2"});
            Save();
        });
        const auto lines = Live(k.cust);
        ASSERT_EQ(lines.size(), 1u);
        EXPECT_EQ(lines[0].substr(38, 10), k.cols39to48);
        EXPECT_EQ(lines[0].substr(62, 6), k.cols63to68);
        EXPECT_NEAR(Balance(k.account), k.balance, 1e-9);
        if (std::string(k.account) != k.cust) {
            EXPECT_DOUBLE_EQ(Balance(k.cust), 100);
        }
    }
}

TEST_F(WeditTest, FiguresBeyondTheLinesNineCharactersAreBookedWhole) {
    // 999 wheels at 1500.00: 1498500.00 and 149850.00 tax, wider than the line's 9 characters.
    Play([&](vezo::Wedit& f) {
        Open(f, "6-9-24", "2");
        Enter(f, "3", {"999"});
        EXPECT_EQ(f.lblSum[1].Caption(), "Nett Inc       1648350.");
        Save();
    });
    EXPECT_DOUBLE_EQ(Balance("0002"), 100 + 1648350.00);
    EXPECT_EQ(Ledger("4010"), "1648350.00");
}

TEST_F(WeditTest, ZeroNettWeekWithCostIsReversedWholeOnEverySave) {
    // Schedule 2 has no price: nett 0, cost 0.80 a unit.
    Play([&](vezo::Wedit& f) {
        Open(f, "6-9-24", "8");
        Enter(f, "1", {"3"});
        Save();
    });
    EXPECT_EQ(Ledger("2160"), "-2.40");
    const auto once = Tables();
    Play([&](vezo::Wedit& f) {
        Open(f, "6-9-24", "8");
        Save();
    });
    EXPECT_EQ(Ledger("2160"), "-2.40");
    EXPECT_EQ(Ledger("4910"), "-2.40");
    const auto twice = Tables();
    EXPECT_EQ(twice[4], once[4]);
    EXPECT_EQ(twice[5], once[5]);
}

TEST_F(WeditTest, EachRefusalWritesNothing) {
    s().cfg.Config3.SetCheckContractProd("1");
    std::string contra6 = Customer("0006", "6", {{274, "9"}, {323, "6"}});
    struct Case {
        const char* week;
        const char* cust;
        const char* truck;
        const char* message;
        int level = 1;
    };
    const Case cases[] = {
        {"6-9-24", "1", "3", "You have No Access to this function!", 6},
        {"16-8-24", "1", "3", "Period has been closed!"},
        {"13-9-24", "1", "3", "Cannot enter future date!"},
        {"6-9-24", "9", "3", "No direct sales for Contra A/C Customer!"},
        {"6-9-24", "7", "3", "No Sales To Suspended Customers!"},
        {"6-9-24", "1", "0", "Must enter a Truck Number"},
        // Product 0001 has supplier number 0.
        {"6-9-24", "3", "3", "Product Code 0001 has no valid Supplier code!"},
    };
    const auto start = Tables();
    for (const Case& k : cases) {
        SCOPED_TRACE(k.message);
        s().UserLevel = k.level;
        Play([&](vezo::Wedit& f) {
            Open(f, k.week, k.cust);
            d.focus(f.WEtruck);
            d.type(f.WEtruck, k.truck);
            d.focus(f.Text4);
            Enter(f, "1", {"9"});
            d.answer(forms::vbOK, k.message);
            d.click(f.Command3);
        });
        EXPECT_EQ(Tables(), start);
    }
    // A contra index of 6 names no contra account.
    s().UserLevel = 1;
    s().cfg.Config3.SetCheckContractProd("0");
    Table("customer", {contra6});
    const auto start6 = Tables();
    Play([&](vezo::Wedit& f) {
        Open(f, "6-9-24", "6");
        Enter(f, "2", {"1"});
        d.answer(
            forms::vbOK,
            "The Contra A/C of this customer is not one of the five Contract Sales to accounts!");
        d.click(f.Command3);
    });
    EXPECT_EQ(Tables(), start6);
}

// A week with payments keeps the marks they make of it when truck 3's lines are saved: paid in
// full stays paid (also lowered: what is paid over is a credit), raised it is part paid, part
// paid stays part paid; a week without payments stays unpaid. After each save the Payments
// screen lists what the balance holds, where the balance owes.
TEST_F(WeditTest, ASavedWeekKeepsThePaidMarksOfItsPayments) {
    struct Case {
        const char* name;
        double paid;        // of the week's 11.00 (milk 8.80 on truck 3, bread 2.20 on truck 7)
        const char* marks;  // Paid and the day flags before the save
        const char* milk;   // day 1 typed on truck 3
        const char* want;   // the marks of each line after
        double balance;
        bool listed = true;  // the week on the Payments screen (not taken off it by hand)
    };
    const Case cases[] = {
        {"paid in full, saved unchanged", 11.00, "11111111", "4", "11111111", 0},
        {"taken off the list by hand, saved unchanged", 0, "11111111", "4", "11111111", 11.00,
         false},
        {"paid in full, raised", 11.00, "11111111", "5", "00000000", 2.20},
        {"paid in full, lowered", 11.00, "11111111", "3", "11111111", -2.20},
        {"part paid, saved unchanged", 5.00, "00000000", "4", "00000000", 6.00},
        {"no payment", 0, "        ", "5", "        ", 13.20},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Seed();
        for (const char* t : {"paydet", "creditor", "adjust", "credit"}) Table(t);
        s().PayTypeName[1] = "Cash";
        vezo::RegisterAccountsForms(s());
        std::string owing = Customer("0002", "2");
        shared::PutField(owing, 363, 10, shared::FormatMoney(11.00 - c.paid, 10));
        shared::PutField(owing, 373, 8, shared::FormatMoney(0, 8));
        shared::PutField(owing, 381, 8, shared::FormatMoney(11.00 - c.paid, 8));
        Table("customer", {owing});
        std::vector<std::string> lines = {Line("0002", "20240830", "0001", {{1, 4}}, " 3"),
                                          Line("0002", "20240830", "0002", {{1, 2}}, " 7")};
        for (std::string& l : lines) {
            shared::PutField(l, 45, 1, std::string(c.marks).substr(0, 1));
            shared::PutField(l, 49, 7, std::string(c.marks).substr(1));
        }
        Table("invprod", lines);
        if (c.paid != 0) {
            const std::string amount = shared::FormatMoney(c.paid, 8);
            Table("cpayment",
                  {Rec(36,
                       {{2, "0002"}, {6, "20240905"}, {14, amount}, {22, "1"}, {23, "      1"}})});
            Table("payinv",
                  {Rec(28, {{2, "0002"}, {6, "20240905"}, {14, "      1"}, {21, amount}})});
        } else {
            Table("cpayment");
        }
        Play([&](vezo::Wedit& f) {
            Open(f, "30-8-24", "2");
            Enter(f, "1", {c.milk});
            Save();
        });
        EXPECT_EQ(Balance("0002"), c.balance);
        for (const std::string& l : Live("0002"))
            EXPECT_EQ(FieldAt(l, 45, 1) + FieldAt(l, 49, 7), c.want) << FieldAt(l, 14, 4);
        if (c.balance >= 0) {
            EXPECT_EQ(fixture::OpenItems(s(), d, "2", "12-09-2024"), c.listed ? c.balance : 0);
        }
    }
}

TEST_F(WeditTest, SaveByKeyLoadsAnotherCustomerOrWeekInsteadOfSaving) {
    const auto start = Tables();
    Play([&](vezo::Wedit& f) {
        Open(f, "6-9-24", "1");
        Enter(f, "1", {"9"});
        // The code box names another customer: F2 loads it once the typed lines may go, nothing
        // is saved.
        d.focus(f.Text2);
        f.Text2.setText("2");
        d.answer(forms::vbYes, Drop("0001", "06-09-2024", "0002", "06-09-2024"));
        d.press(forms::vbKeyF2);
        EXPECT_EQ(f.Text1.Text(), "CUSTOMER 0002");
        // A week typed and never left: loaded, not saved under the old week's lines.
        Open(f, "6-9-24", "1");
        Enter(f, "1", {"9"});
        d.focus(f.WEdate);
        f.WEdate.setText("30-8-24");
        d.answer(forms::vbYes, Drop("0001", "06-09-2024", "0001", "30-08-2024"));
        d.press(forms::vbKeyF2);
        EXPECT_EQ(f.WEdate.Text(), "30-08-2024");
        ASSERT_EQ(f.List1.ListCount(), 1);
        EXPECT_EQ(f.List1.List(0), MilkLine({4, 0, 0, 0, 0, 0, 0}));
    });
    EXPECT_EQ(Tables(), start);
}

// Two PCs on one folder: this PC loads customer 0001's week of truck 3 and types a change; the
// other PC then saves the same lines. This PC's save writes nothing, says what changed and shows
// the week as stored; typed again and saved, the books equal those of the two saves made one
// after the other.
// Lines typed and a key box left naming another customer, week or truck (or Next Customer): the
// other week is loaded over them only when the user says so. No (Enter) puts the list's own
// customer, week and truck back, the typed lines kept, and the save stores them as a save that
// never met the question does; Yes loads the other week. A box left with its own key keeps the
// typed lines unasked.
TEST_F(WeditTest, LinesTypedAreNotDroppedUnsaidByLeavingAKeyBox) {
    const auto start = Tables();
    // The control: the lines typed and saved.
    Play([&](vezo::Wedit& f) {
        Open(f, "6-9-24", "1");
        Enter(f, "1", {"3", "5"});
        d.focus(f.WEday[0]);
        Save();
    });
    const auto control = Tables();
    struct Case {
        const char* what;
        std::function<void(vezo::Wedit&)> leave;  // leaves a box naming another key
        std::string question;
        std::string shown;  // the first line shown after Yes
    };
    const Case cases[] = {
        {"customer",
         [&](vezo::Wedit& f) {
             d.focus(f.Text2);
             d.type(f.Text2, "2");
             d.focus(f.Text4);
         },
         Drop("0001", "06-09-2024", "0002", "06-09-2024"), ""},
        {"week",
         [&](vezo::Wedit& f) {
             d.focus(f.WEdate);
             d.type(f.WEdate, "30-8-24");
             d.focus(f.Text4);
         },
         Drop("0001", "06-09-2024", "0001", "30-08-2024"), MilkLine({4, 0, 0, 0, 0, 0, 0})},
        {"truck",
         [&](vezo::Wedit& f) {
             d.focus(f.WEtruck);
             d.type(f.WEtruck, "7");
             d.focus(f.Text4);
         },
         Drop("0001", "06-09-2024", "0001", "06-09-2024", "7"), "0002"},
        {"next customer", [&](vezo::Wedit& f) { d.click(f.Command2); },
         Drop("0001", "06-09-2024", "0002", "06-09-2024"), ""},
    };
    for (const Case& k : cases) {
        for (int answer : {0, int{forms::vbNo}, int{forms::vbYes}}) {
            SCOPED_TRACE(std::string(k.what) + " " + std::to_string(answer));
            Seed();
            Play([&](vezo::Wedit& f) {
                Open(f, "6-9-24", "1");
                Enter(f, "1", {"3", "5"});
                // Its own truck left again: the typed line stays, unasked.
                d.focus(f.WEtruck);
                d.focus(f.Text4);
                ASSERT_EQ(f.List1.ListCount(), 1);
                EXPECT_EQ(f.List1.List(0), MilkLine({3, 5, 0, 0, 0, 0, 0}));
                if (answer == 0)
                    d.answerEnter(k.question);
                else
                    d.answer(answer, k.question);
                k.leave(f);
                if (answer == forms::vbYes) {
                    EXPECT_EQ(f.List1.ListCount(), k.shown.empty() ? 0 : 1);
                    if (!k.shown.empty()) {
                        EXPECT_EQ(f.List1.List(0).substr(0, k.shown.size()), k.shown);
                    }
                    return;
                }
                EXPECT_EQ(f.Text2.Text(), "0001");
                EXPECT_EQ(f.Text1.Text(), "CUSTOMER 0001");
                EXPECT_EQ(f.WEdate.Text(), "06-09-2024");
                EXPECT_EQ(f.WEtruck.Text(), " 3");
                ASSERT_EQ(f.List1.ListCount(), 1);
                EXPECT_EQ(f.List1.List(0), MilkLine({3, 5, 0, 0, 0, 0, 0}));
                d.focus(f.WEday[0]);
                Save();
            });
            EXPECT_EQ(Tables(), answer == forms::vbYes ? start : control);
        }
    }
}

TEST_F(WeditTest, AWeekSavedOnAnotherPcMeanwhileIsNotWrittenOver) {
    forms::Headless rt2;
    forms::Driver d2{rt2};
    vezo::State other(dir(), clock_, rt2);
    Settings(other);
    std::vector<std::vector<std::string>> afterOther;
    Play([&](vezo::Wedit& f) {
        Open(f, "6-9-24", "1");
        Enter(f, "1", {"3", "5"});
        PlayOn(other, d2, [&](vezo::Wedit& g) {
            Open(d2, g, "6-9-24", "1");
            Enter(d2, g, "1", {"3", "2", "4"});
            Save(d2);
        });
        afterOther = Tables();
        d.answer(forms::vbOK,
                 shared::ChangedMeanwhileText("the sales of customer 0001 in the week of "
                                              "06-09-2024 on truck 3 (product 0001)"));
        d.press(forms::vbKeyF2);
        EXPECT_EQ(Tables(), afterOther);
        EXPECT_EQ(f.Text2.Text(), "0001");
        ASSERT_EQ(f.List1.ListCount(), 1);
        EXPECT_EQ(f.List1.List(0), MilkLine({3, 2, 4, 0, 0, 0, 0}));
        Enter(f, "1", {"3", "5", "4"});
        Save();
    });
    const auto twoPcs = Tables();
    EXPECT_DOUBLE_EQ(Balance("0001"), 115.40);  // 100 - 11.00 + 26.40

    Seed();
    Play([&](vezo::Wedit& f) {
        Open(f, "6-9-24", "1");
        Enter(f, "1", {"3", "2", "4"});
        Save();
        Open(f, "6-9-24", "1");
        Enter(f, "1", {"3", "5", "4"});
        Save();
    });
    EXPECT_EQ(Tables(), twoPcs);
}

// A product deleted on another PC while the week waits for its save: the save is refused with
// "Product does not exist!" and writes nothing.
TEST_F(WeditTest, AProductDeletedOnAnotherPcMeanwhileIsNotSold) {
    Table("prodgrp", {Rec(31, {{2, "0200"}, {6, "CHEESE"}})});
    Table("purchase");
    Play([&](vezo::Wedit& f) {
        Open(f, "6-9-24", "1");
        Enter(f, "3", {"1"});
        ASSERT_EQ(f.List1.ListCount(), 2);
        fixture::DeleteProductOnSecondPc(s(), "0003");
        const auto deleted = Tables();
        d.answer(forms::vbOK, "Product does not exist!");
        d.press(forms::vbKeyF2);
        EXPECT_EQ(d.runtime().pendingAnswers(), 0u);
        EXPECT_EQ(Tables(), deleted);
        // The product box, still holding the code, says so too when the form is left.
        d.answer(forms::vbOK, "Product does Not exist!");
    });
}

// What the other PC saved meanwhile decides: a line added on the same truck stops the save (the
// product named); the week of another truck does not, and both changes stand.
TEST_F(WeditTest, OnlyAChangeOfTheTrucksOwnLinesStopsTheSave) {
    struct Case {
        const char* name;
        const char* otherTruck;
        const char* told;  // empty: this PC's save goes on
        int breadOnTruck3, breadOnTruck7;
    };
    const Case cases[] = {
        {"a line added on truck 3", "3", "(product 0002)", 2, 1},
        {"truck 7's week", "7", "", 0, 2},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        Seed();
        forms::Headless rt2;
        forms::Driver d2{rt2};
        vezo::State other(dir(), clock_, rt2);
        Settings(other);
        Play([&](vezo::Wedit& f) {
            Open(f, "6-9-24", "1");
            Enter(f, "1", {"3", "5"});
            PlayOn(other, d2, [&](vezo::Wedit& g) {
                Open(d2, g, "6-9-24", "1");
                d2.focus(g.WEtruck);
                d2.type(g.WEtruck, k.otherTruck);
                d2.focus(g.Text4);
                Enter(d2, g, "2", {"2"});
                Save(d2);
            });
            if (*k.told) {
                d.answer(forms::vbOK,
                         shared::ChangedMeanwhileText("the sales of customer 0001 in the week "
                                                      "of 06-09-2024 on truck 3 " +
                                                      std::string(k.told)));
                d.press(forms::vbKeyF2);
                EXPECT_EQ(f.List1.ListCount(), 2);
            } else {
                Save();
            }
        });
        int bread3 = 0, bread7 = 0, milk = 0;
        for (const std::string& r : Live("0001")) {
            if (FieldAt(r, 6, 8) != "20240906") continue;
            const int day1 = shared::ToInt(FieldAt(r, 18, 3));
            if (FieldAt(r, 14, 4) == "0002") (FieldAt(r, 47, 2) == " 3" ? bread3 : bread7) = day1;
            if (FieldAt(r, 14, 4) == "0001") milk = shared::ToInt(FieldAt(r, 21, 3));
        }
        EXPECT_EQ(bread3, k.breadOnTruck3);
        EXPECT_EQ(bread7, k.breadOnTruck7);
        EXPECT_EQ(milk, *k.told ? 2 : 5);
    }
}

// The paid marks and the drivers of the week's lines are not what the list shows: a payment
// the hand-held import allocates to the week meanwhile, or another PC's save that leaves the
// quantities as they were (and so blanks the drivers and moves the lines), never stops this
// PC's save, and a refusal names only the products whose quantities changed.
TEST_F(WeditTest, MarksAndDriversChangedMeanwhileNeitherStopNorAreNamed) {
    os::testing::TempFolder xfer{"hh"};
    struct Case {
        const char* name;
        bool payment;                         // the hand-held's payment of 10.00 on 10-09
        std::vector<std::string> otherBread;  // else the bread quantities the other PC types
        const char* told;                     // empty: this PC's save goes on
    };
    const Case cases[] = {
        {"a payment of the week there", true, {}, ""},
        {"the same quantities saved there", false, {}, ""},
        {"the bread changed there", false, {"4"}, "(product 0002)"},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        Seed();
        std::string milk = Line("0001", "20240906", "0001", {{1, 3}, {2, 2}}, " 3");
        shared::PutField(milk, 56, 7, "!!     ");
        std::string bread = Line("0001", "20240906", "0002", {{1, 1}}, " 3");
        shared::PutField(bread, 45, 1, "0");
        shared::PutField(bread, 49, 7, "1      ");
        shared::PutField(bread, 56, 7, "!      ");
        Table("invprod", {milk, bread});
        for (const char* t : {"paydet", "payinv", "creditor", "stockman"}) Table(t);
        forms::Headless rt2;
        forms::Driver d2{rt2};
        vezo::State other(dir(), clock_, rt2);
        Settings(other);
        std::vector<std::vector<std::string>> afterOther;
        std::string marks;  // the paid marks of the week's lines after the other run
        Play([&](vezo::Wedit& f) {
            Open(f, "6-9-24", "1");
            Enter(f, "1", {"3", "5"});
            if (k.payment) {
                xfer.put(
                    "PA240910.odb",
                    shared::HhFileBytes({shared::PaymentFields(1, "   10.00", "0", "000001")}, 4));
                vezo::HhRun run;
                run.XferDir = xfer.path();
                shared::UpdateLock lock(dir());
                EXPECT_EQ(vezo::ImportData(other, run), "");
                ASSERT_TRUE(shared::CommitSave(lock, rt2));
            } else {
                PlayOn(other, d2, [&](vezo::Wedit& g) {
                    Open(d2, g, "6-9-24", "1");
                    if (!k.otherBread.empty()) Enter(d2, g, "2", k.otherBread);
                    Save(d2);
                });
            }
            for (const std::string& r : Live("0001"))
                if (FieldAt(r, 6, 8) == "20240906")
                    marks += FieldAt(r, 45, 1) + FieldAt(r, 49, 7) + "|";
            afterOther = Tables();
            if (*k.told) {
                d.answer(forms::vbOK,
                         shared::ChangedMeanwhileText("the sales of customer 0001 in the week "
                                                      "of 06-09-2024 on truck 3 " +
                                                      std::string(k.told)));
                d.press(forms::vbKeyF2);
                EXPECT_EQ(Tables(), afterOther);
            } else {
                Save();
            }
        });
        // The payment marked the week's lines, as payments do.
        if (k.payment) {
            EXPECT_NE(marks, "        |01      |");
        }
        int milkDay2 = 0;
        for (const std::string& r : Live("0001"))
            if (FieldAt(r, 6, 8) == "20240906" && FieldAt(r, 14, 4) == "0001")
                milkDay2 = shared::ToInt(FieldAt(r, 21, 3));
        EXPECT_EQ(milkDay2, *k.told ? 2 : 5);
    }
}

}  // namespace
