// Customer payments: the balance and ageing of a payment on record strings, the allocation over
// open weeks on fixture tables, and through the form the lists of weekly, cash-daily and monthly
// customers, the save's records byte by byte, the automatic adjustment, the refusals, and the
// deletion that gives everything back.
#include <algorithm>
#include <filesystem>
#include <fstream>

#include "platform/forms/testing/Questions.h"
#include "shared/records/LoadStamp.h"
#include "shared/records/RecordFields.h"
#include "shared/schema/Tables.h"
#include "shared/text/TextHelpers.h"
#include "vezo/accounts/Forms.h"
#include "vezo/accounts/OpenAccounts.h"
#include "vezo/accounts/Payments.h"
#include "vezo/core/EntrySteps.h"
#include "vezo/core/tests/Fixture.h"
#include "vezo/core/tests/WriteFaults.h"

namespace {

namespace cust = shared::schema::customer;
using fixture::Rec;
using shared::FieldAt;
using shared::FormatMoney;
using shared::NumVal;

// A customer with its invoice period, cash-daily flag and nine buckets (balance their sum).
std::string Customer(const std::string& code, const std::string& period, const std::string& cash,
                     const std::vector<double>& buckets) {
    std::string r = Rec(cust::kWidth, {{2, code},
                                       {6, "CUSTOMER " + code},
                                       {31, " 3"},
                                       {223, "5550 1234"},
                                       {274, period},
                                       {359, cash}});
    double bal = 0;
    for (int k = 1; k <= 9; ++k) {
        const double b = k <= static_cast<int>(buckets.size()) ? buckets[k - 1] : 0;
        shared::PutField(r, cust::AGEDBAL(k), FormatMoney(b, 8));
        bal += b;
    }
    shared::PutField(r, cust::BALANCE, FormatMoney(bal, 10));
    return r;
}

// A sales line of product 0001 (2.00 a unit, tax exempt) with quantities by day and paid flags.
std::string Line(const std::string& code, const std::string& week,
                 std::initializer_list<std::pair<int, int>> qty, const std::string& paid = " ",
                 const std::string& dayPaid = "       ") {
    std::string r = Rec(68, {{2, code},
                             {6, week},
                             {14, "0001"},
                             {39, " 0.0"},
                             {43, "1N"},
                             {45, paid},
                             {46, "1"},
                             {47, " 3"},
                             {49, dayPaid},
                             {63, "D 0.00"}});
    for (auto [d, q] : qty)
        shared::PutField(r, 18 + 3 * (d - 1), 3, shared::PadLeft(std::to_string(q), 3));
    return r;
}

std::string Entry(const std::string& ymd, double amount, double paid = 0) {
    return vezo::UnpaidEntry(ymd, amount, paid);
}

// The buckets of a record as one text of nine money texts.
std::string Buckets(const std::string& rec) {
    std::string out = FieldAt(rec, cust::BALANCE) + " |";
    for (int k = 1; k <= 9; ++k) out += FieldAt(rec, cust::AGEDBAL(k));
    return out;
}

TEST(UpdateCustBalRec, SpreadsThePaymentOverTheBuckets) {
    struct Case {
        const char* name;
        std::vector<double> buckets;
        double amount;
        std::vector<std::string> ticked;
        int mode;
        std::vector<double> want;
    };
    // Week of Friday 6 September 2024: bucket 2 is 30 August, bucket 6 is 2 August (the week
    // holding 7 August), bucket 9 9 July and older.
    const Case cases[] = {
        {"nothing ticked, folded toward the newer weeks",
         {0, 0, 0, 10, 0, 0, 0, 0, 20},
         25,
         {},
         2,
         {0, 0, 0, 5, 0, 0, 0, 0, 0}},
        {"a monthly month of four weeks paid in full",
         {0, 0, 10, 10, 10, 10},
         40,
         {Entry("20240831", 40)},
         3,
         {0, 0, 0, 0, 0, 0, 0, 0, 0}},
        {"more paid than ticked: the rest off the oldest",
         {0, 30, 0, 0, 0, 0, 0, 0, 10},
         35,
         {Entry("20240905", 30)},
         2,
         {0, 0, 0, 0, 0, 0, 0, 0, 5}},
        {"a ticked week paid in part",
         {0, 30, 20},
         25,
         {Entry("20240829", 20), Entry("20240905", 30)},
         2,
         {0, 25, 0, 0, 0, 0, 0, 0, 0}},
        {"a credit balance ends in bucket 1 (weekly)",
         {10},
         25,
         {},
         2,
         {-15, 0, 0, 0, 0, 0, 0, 0, 0}},
        {"a credit balance ends in bucket 1 (monthly)",
         {10, 0, 0, 0, 0, 5},
         30,
         {Entry("20240831", 5)},
         3,
         {-15, 0, 0, 0, 0, 0, 0, 0, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::string rec = Customer("0001", "1", " ", c.buckets);
        const double before = NumVal(FieldAt(rec, cust::BALANCE));
        vezo::UpdateCustBalRec(rec, c.amount, c.ticked, c.mode, "20240906", "6");
        EXPECT_EQ(Buckets(rec), Buckets(Customer("0001", "1", " ", c.want)));
        EXPECT_EQ(NumVal(FieldAt(rec, cust::BALANCE)), before - c.amount);
    }
}

class PaymentsTest : public fixture::Folder {
  protected:
    void SetUp() override {
        Folder::SetUp();
        vezo::RegisterAccountsForms(s());
        s().UserLevel = 1;
        s().UserName = "SM";
        s().Today = "20240912";
        s().ClosedDate = "20240815";
        const char* types[] = {"",     "Cash",      "Cheque",     "Direct Deposit", "Credit Card",
                               "BPAY", "Free Vezo", "Unspecified"};
        for (int i = 1; i <= 7; ++i) s().PayTypeName[static_cast<std::size_t>(i)] = types[i];
        s().cfg.Config1.SetLedgerOn("1");
        s().cfg.Config1.SetSummaryOn("1");
        s().cfg.Config1.SetCodeSearchFirst("1");
        s().cfg.Config3.SetUnpaidMonthly("1");
        core().WeekRec = shared::WeekRecord::FromText("62024090620240912");
        core().WEPeriod = core().OpenPeriod = 2024 * 12 + 9;
        // 0001 weekly: weeks of 16, 23 and 30 August owing 30.00, 20.00 and 26.00.
        // 0002 cash daily: 30 August 2.00, 31 August 4.00, 1 September paid.
        // 0003 monthly: August owing 20.00 (2 August and 30 August), a paid line of July.
        Table("customer",
              {Customer("0001", "1", " ", {0, 26, 20, 30}), Customer("0002", "1", "1", {0, 6}),
               Customer("0003", "4", " ", {0, 10, 0, 0, 0, 10}), Customer("0009", "9", " ", {})});
        Table("invprod", {Line("0001", "20240816", {{1, 15}}), Line("0001", "20240823", {{2, 10}}),
                          Line("0001", "20240830", {{3, 12}}), Line("0001", "20240830", {{4, 1}}),
                          Line("0002", "20240830", {{1, 1}, {2, 2}, {3, 1}}, " ", "  1    "),
                          Line("0003", "20240719", {{1, 1}}, "1", "1111111"),
                          Line("0003", "20240802", {{1, 5}}), Line("0003", "20240830", {{1, 5}})});
        Table("product", {Rec(85, {{2, "0001"},
                                   {6, "0100"},
                                   {10, "MILK"},
                                   {37, "2.00"},
                                   {41, "   100"},
                                   {47, "     0"}})});
        Table("prdprice", {Rec(98, {{2, "0001"},
                                    {6, "20240101"},
                                    {14, "10.00"},
                                    {19, "  0.8000"},
                                    {27, "  2.0000"}})});
        std::vector<std::string> accounts;
        for (const char* a : {"2110", "2140", "6060"})
            accounts.push_back(Rec(shared::schema::genled::kWidth, {{2, a}}));
        Table("genled", accounts);
        for (const char* t :
             {"cpayment", "payinv", "paydet", "credit", "adjust", "summary", "creditor"})
            Table(t);
        std::filesystem::remove(dir() + "number.dat");
    }
    // All records of a table in the order of tag, read on a slot the form does not use.
    std::vector<std::string> Records(const std::string& name, const std::string& tag) {
        shared::OpenTable(core(), name, 25, tag, 39);
        std::vector<std::string> out;
        xb::Table* t = core().DbHandle[25];
        for (int rc = xb::d4top(t); rc == 0; rc = xb::d4skip(t, 1))
            out.push_back(shared::ReadRecord(core(), 25));
        vezo::CloseSlot(s(), 25, 39);
        return out;
    }
    void Play(const std::function<void(vezo::Payments&)>& play) {
        d.onModal<vezo::Payments>("Payments", [&](vezo::Payments& f) {
            play(f);
            if (f.Loaded()) d.click(f.Command4);
        });
        ASSERT_TRUE(s().OpenForm("Payments"));
    }
    void Choose(vezo::Payments& f, const std::string& code,
                const std::string& date = "10-09-2024") {
        f.Text1.setText("");
        f.Pdate.setText("");
        d.type(f.Pdate, date);
        d.type(f.Text1, code);
        d.press(forms::vbKeyReturn);
    }
    std::vector<std::string> Items(const forms::ListBox& l) {
        std::vector<std::string> out;
        for (int i = 0; i < l.ListCount(); ++i) out.push_back(l.List(i));
        return out;
    }
    // Paid and the seven day flags of each line of a customer, in CCODE order.
    std::string Flags(const std::string& code) {
        std::string out;
        for (const auto& r : Records("invprod", "CCODE"))
            if (FieldAt(r, 2, 4) == code) out += FieldAt(r, 45, 1) + FieldAt(r, 49, 7) + "|";
        return out;
    }
    std::vector<std::string> PayInv() {
        std::vector<std::string> out;
        for (const auto& r : Records("payinv", "PAYNUM")) out.push_back(r.substr(1));
        return out;
    }
    double Ledger(const std::string& account) {
        for (const auto& r : Records("genled", "CODE"))
            if (FieldAt(r, 2, 4) == account) {
                double sum = 0;  // the financial year's months
                for (int m = 0; m < 12; ++m) sum += NumVal(FieldAt(r, 38 + 12 * m, 12));
                return shared::RoundCents(sum);
            }
        return -1;
    }
    std::string CustomerOf(const std::string& code) {
        for (const auto& r : Records("customer", "CODE"))
            if (FieldAt(r, 2, 4) == code) return r;
        return {};
    }
    // What the unpaid list offers: the sum of Amount less Paid of its entries.
    double OpenItems(const forms::ListBox& l) {
        double sum = 0;
        for (const std::string& e : Items(l)) sum += vezo::EntryAmount(e) - vezo::EntryPaid(e);
        return shared::RoundCents(sum);
    }
    double BalanceOf(const std::string& code) {
        return NumVal(FieldAt(CustomerOf(code), cust::BALANCE));
    }
    // Ticks entry i of the list, leaves it (the amount becomes its open total) and saves.
    void PayEntry(vezo::Payments& f, int i) {
        d.select(f.List2, i);
        d.focus(f.Combo2);
        d.answer(forms::vbOK, "Information Saved!");
        d.press(forms::vbKeyF2);
    }
};

std::string Adjustment(const std::string& code, const std::string& date, double amount,
                       const std::string& type) {
    return Rec(56, {{2, code},
                    {6, date},
                    {14, FormatMoney(amount, 8)},
                    {22, "ACCOUNT FEE"},
                    {41, type},
                    {42, "      1"}});
}

// A second PC on the same data folder: a program state, runtime and driver of its own, set up as
// the fixture's.
struct OtherPc {
    os::Clock clock;
    forms::Headless rt;
    forms::Driver d{rt};
    std::unique_ptr<vezo::State> st;
    OtherPc(const std::string& dir, const vezo::State& like) {
        clock.set(os::DateTime{2024, 9, 13, 8, 0, 0, 0});
        st = std::make_unique<vezo::State>(dir, clock, rt);
        vezo::RegisterCoreForms(*st);
        vezo::RegisterAccountsForms(*st);
        st->UserLevel = like.UserLevel;
        st->UserName = "JB";
        st->Today = like.Today;
        st->ClosedDate = like.ClosedDate;
        st->PayTypeName = like.PayTypeName;
        st->cfg = like.cfg;
        st->core.WeekRec = like.core.WeekRec;
        st->core.WEPeriod = like.core.WEPeriod;
        st->core.OpenPeriod = like.core.OpenPeriod;
    }
    // Pays entry i of the customer's unpaid list in full on 10-09-2024.
    void PayEntry(const std::string& code, int i) {
        d.onModal<vezo::Payments>("Payments", [&](vezo::Payments& f) {
            d.type(f.Pdate, "10-09-2024");
            d.type(f.Text1, code);
            d.press(forms::vbKeyReturn);
            d.select(f.List2, i);
            d.focus(f.Combo2);
            d.answer(forms::vbOK, "Information Saved!");
            d.press(forms::vbKeyF2);
            d.click(f.Command4);
        });
        ASSERT_TRUE(st->OpenForm("Payments"));
    }
};

TEST_F(PaymentsTest, ListsOfWeeklyCashDailyAndMonthlyCustomers) {
    Table("cpayment",
          {Rec(36, {{2, "0001"},
                    {6, "20240820"},
                    {14, "    5.00"},
                    {22, "0"},
                    {23, "      1"},
                    {30, "A"}}),
           Rec(36, {{2, "0001"}, {6, "20240902"}, {14, "    7.00"}, {22, "0"}, {23, "      2"}}),
           Rec(36, {{2, "0001"}, {6, "20240810"}, {14, "    9.00"}, {22, "0"}, {23, "      3"}})});
    Table("payinv", {Rec(28, {{2, "0001"}, {6, "20240905"}, {14, "      2"}, {21, "    3.00"}}),
                     Rec(28, {{2, "0001"}, {6, "20240829"}, {14, "      2"}, {21, "    4.00"}})});
    Table("creditor", {Rec(460, {{2, "0001"}, {458, "2"}})});
    struct Case {
        const char* code;
        std::vector<std::string> list1, list2;
        std::string info;
    };
    const Case cases[] = {
        {"1",
         {"02-09-2024     7.00   05-09-2024...      2",
          "20-08-2024     5.00    Ref = A           1"},
         {Entry("20240822", 30), Entry("20240829", 20), Entry("20240905", 26)},
         "  Terms :14 Days   (Inv Period: Weekly)"},
        {"2",
         {},
         {Entry("20240830", 2), Entry("20240831", 4)},
         "  Terms :   (Inv Period: Weekly) /Cash Daily"},
        {"3", {}, {Entry("20240831", 20)}, "  Terms :   (Inv Period: Monthly)"},
    };
    Play([&](vezo::Payments& f) {
        for (const Case& c : cases) {
            SCOPED_TRACE(c.code);
            Choose(f, c.code);
            EXPECT_EQ(Items(f.List1), c.list1);
            EXPECT_EQ(Items(f.List2), c.list2);
            const std::string& info = f.Label1[2].Caption();
            EXPECT_EQ(info.substr(info.find("  Terms :")), c.info);
            EXPECT_NE(info.find(" Ph 5550 1234  "), std::string::npos);
        }
        EXPECT_EQ(f.UnpaidMode, 3);
        // Without the unpaid check the list stays empty.
        s().cfg.Config1.SetSkipUnpaidCheck("1");
        Choose(f, "1");
        EXPECT_EQ(f.List2.ListCount(), 0);
        EXPECT_EQ(f.List1.ListCount(), 2);
    });
}

TEST_F(PaymentsTest, AllocationOverTickedEntries) {
    // The weeks of 0001 as listed, and one whose credits exceed its sales: the flag and part of
    // each entry paid.
    struct Case {
        const char* name;
        std::vector<std::string> ticked;
        double amount;
        bool check1;
        std::string flags;  // Paid of the lines of 16, 23 and 30 August (two lines)
        std::vector<std::string> parts;
    };
    const std::string a = Entry("20240822", 30), b = Entry("20240829", 20),
                      c = Entry("20240905", 26), neg = Entry("20240905", -5);
    const Case cases[] = {
        {"30/20/26 with 60.00",
         {a, b, c},
         60,
         false,
         "1100",
         {"000120240822      9   30.00", "000120240829      9   20.00",
          "000120240905      9   10.00"}},
        {"short by less than a cent", {a}, 29.995, false, "1   ", {"000120240822      9   30.00"}},
        {"4.00 short with the tick", {a}, 26, true, "1   ", {"000120240822      9   26.00"}},
        {"4.00 short without the tick", {a}, 26, false, "0   ", {"000120240822      9   26.00"}},
        {"5.00 short with the tick", {a}, 25, true, "0   ", {"000120240822      9   25.00"}},
        {"a negative week adds money back",
         {neg, a},
         25,
         false,
         "1 11",
         {"000120240905      9   -5.00", "000120240822      9   30.00"}},
        {"paid to a part-paid week: what is still open",
         {Entry("20240822", 30, 10)},
         20,
         false,
         "1   ",
         {"000120240822      9   20.00"}},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        SetUp();
        vezo::OpenPaymentTables(s(), false);
        vezo::Allocation al;
        al.code = "0001";
        al.payNum = "      9";
        al.payDate = "20240910";
        al.amount = k.amount;
        al.autoAdjust = k.check1;
        al.mode = 2;
        s().CustRec = CustomerOf("0001");
        // The date of the last entry processed is handed back.
        const std::string& e = k.ticked.back();
        EXPECT_EQ(vezo::AllocatePayment(s(), k.ticked, al),
                  e.substr(0, 4) + e.substr(5, 2) + e.substr(8, 2));
        vezo::CloseEntryForm(s());
        std::string flags;
        for (const auto& r : Records("invprod", "CCODE"))
            if (FieldAt(r, 2, 4) == "0001") flags += FieldAt(r, 45, 1);
        EXPECT_EQ(flags, k.flags);
        std::vector<std::string> parts;
        for (const auto& r : Records("payinv", "PAYNUM")) parts.push_back(r.substr(1));
        std::sort(parts.begin(), parts.end());
        std::vector<std::string> want = k.parts;
        std::sort(want.begin(), want.end());
        EXPECT_EQ(parts, want);
    }
}

// 0003's lines of a week in July that sell nothing: July owes 0.00 and is not listed, so the
// oldest open item a payment takes is August.
TEST_F(PaymentsTest, AMonthThatOwesNothingIsNoOpenItem) {
    Table("invprod", {Line("0003", "20240705", {{1, 0}}), Line("0003", "20240802", {{1, 5}}),
                      Line("0003", "20240830", {{1, 5}})});
    Play([&](vezo::Payments& f) {
        Choose(f, "3");
        EXPECT_EQ(Items(f.List2), std::vector<std::string>{Entry("20240831", 20)});
        d.select(f.List2, 0);
        d.focus(f.Combo2);
        EXPECT_EQ(f.TxtPinfo[0].Text(), "20.00");
    });
}

TEST_F(PaymentsTest, CashDailyAndMonthlyAllocationMarkTheirLines) {
    vezo::OpenPaymentTables(s(), false);
    vezo::Allocation al;
    al.payNum = "      9";
    al.payDate = "20240910";
    // Cash daily: 31 August (day 2) paid in full sets its day only; Paid stays blank.
    al.code = "0002";
    al.amount = 4;
    al.mode = 1;
    al.cashDaily = true;
    vezo::AllocatePayment(s(), {Entry("20240831", 4)}, al);
    // Monthly: August paid marks every line whose week starts in August, not July's.
    al.code = "0003";
    al.amount = 20;
    al.mode = 3;
    al.cashDaily = false;
    vezo::AllocatePayment(s(), {Entry("20240831", 20)}, al);
    vezo::CloseEntryForm(s());
    EXPECT_EQ(Flags("0002"), "  11    |");
    EXPECT_EQ(Flags("0003"), "11111111|11111111|11111111|");
}

TEST_F(PaymentsTest, SaveWritesTheRecordsAndDeleteGivesThemBack) {
    const std::string before = CustomerOf("0001");
    const std::string flagsBefore = Flags("0001");
    ASSERT_EQ(flagsBefore, "        |        |        |        |");
    Play([&](vezo::Payments& f) {
        Choose(f, "1");
        ASSERT_EQ(f.List2.ListCount(), 3);
        d.select(f.List2, 0);
        d.select(f.List2, 1);
        d.select(f.List2, 2);
        d.focus(f.Combo2);
        EXPECT_EQ(f.TxtPinfo[0].Text(), "76.00");
        f.TxtPinfo[0].setText("");
        d.type(f.TxtPinfo[0], "60");
        d.select(f.Combo2, 1);
        d.type(f.TxtPinfo[1], "1234567");
        d.type(f.TxtPinfo[2], "WESTPAC");
        d.type(f.TxtPinfo[5], "B");
        d.answer(forms::vbOK, "Information Saved!");
        d.press(forms::vbKeyF2);
        EXPECT_EQ(f.Text1.Text(), "");
        EXPECT_EQ(f.List2.ListCount(), 0);
        // The code box is empty: the saved customer's balance and address are not left shown.
        EXPECT_EQ(f.Label1[2].Caption(), "");

        EXPECT_EQ(Records("cpayment", "CUST"),
                  std::vector<std::string>{" 000120240910   60.001      1B      "});
        EXPECT_EQ(Records("paydet", "PAYNUM"),
                  std::vector<std::string>{"       1123456WESTPAC" + std::string(42, ' ') + "7"});
        EXPECT_EQ(PayInv(), (std::vector<std::string>{"000120240822      1   30.00",
                                                      "000120240829      1   20.00",
                                                      "000120240905      1   10.00"}));
        EXPECT_EQ(Flags("0001"), "11111111|11111111|00000000|00000000|");
        EXPECT_EQ(Buckets(CustomerOf("0001")), Buckets(Customer("0001", "1", " ", {0, 16})));
        EXPECT_EQ(Ledger("2140"), -60);
        EXPECT_EQ(Ledger("2110"), 60);
        const auto sum = Records("summary", "DATE");
        ASSERT_EQ(sum.size(), 1u);
        EXPECT_EQ(FieldAt(sum[0], 2, 10), "20240910 3");
        EXPECT_NE(Get("20240912.aud").find("0001Cust Payment   20240910    0.00   60.00"),
                  std::string::npos);

        // The week paid in part is listed again with what has been paid.
        Choose(f, "1");
        EXPECT_EQ(Items(f.List2), std::vector<std::string>{Entry("20240905", 26, 10)});
        ASSERT_EQ(f.List1.ListCount(), 1);
        EXPECT_EQ(f.List1.List(0), "10-09-2024    60.00   22-08-2024...      1");
        // The deletion asks first; Enter at the question answers No and nothing is taken back.
        const std::string paid = Get("customer.dbf") + Get("cpayment.dbf") + Get("payinv.dbf");
        d.select(f.List1, 0);
        const std::string ask = "Delete the payment of 60.00 of 10-09-2024?  Proceed?";
        d.answerEnter(ask);
        d.click(f.Command2);
        EXPECT_EQ(Get("customer.dbf") + Get("cpayment.dbf") + Get("payinv.dbf"), paid);
        EXPECT_EQ(f.List1.ListCount(), 1);
        EXPECT_EQ(forms::testing::QuestionsNotNoByDefault(d, {ask}), std::vector<std::string>{});
        d.answer(forms::vbYes, ask);
        d.answer(forms::vbOK,
                 "Deleted the payment of 60.00 of 10-09-2024: back on the balance of customer "
                 "0001, 60.00 of it on the accounts it paid.");
        d.click(f.Command2);
        EXPECT_EQ(f.List1.ListCount(), 0);
    });
    EXPECT_EQ(Buckets(CustomerOf("0001")), Buckets(before));
    // Paid and every day's flag are reset, as the supervisor's deletion resets them: the lines
    // are as they were before the payment.
    EXPECT_EQ(Flags("0001"), flagsBefore);
    EXPECT_EQ(Ledger("2140"), 0);
    EXPECT_EQ(Ledger("2110"), 0);
    EXPECT_EQ(NumVal(FieldAt(Records("summary", "DATE")[0], 52, 10)), 0);
    EXPECT_EQ(Records("cpayment", "DATE"),
              std::vector<std::string>{" 000000000000" + std::string(23, ' ')});
    EXPECT_EQ(Records("paydet", "PAYNUM")[0].substr(0, 8), " 0000000");
    EXPECT_EQ(PayInv(), std::vector<std::string>(3, "000000000000" + std::string(15, ' ')));
    EXPECT_NE(Get("20240912.aud").find("0001Delete Payment 20240910   60.00    0.00"),
              std::string::npos);

    // The next payment reuses the freed records; the counter goes on.
    Play([&](vezo::Payments& f) {
        Choose(f, "1");
        d.select(f.List2, 0);
        f.TxtPinfo[0].setText("");
        d.type(f.TxtPinfo[0], "30");
        d.answer(forms::vbOK, "Information Saved!");
        d.click(f.Command1);
    });
    EXPECT_EQ(Records("cpayment", "DATE"),
              std::vector<std::string>{" 000120240910   30.00/      2       "});
    EXPECT_EQ(Records("payinv", "DATE").size(), 3u);
    EXPECT_EQ(PayInv()[2], "000120240822      2   30.00");
}

// A delete takes the payment the list shows, by its customer, number and record: customer 0004's
// payment of the same number (a counter put back) keeps its record, allocation and cheque
// details; the books end as when 0004's payment was never there. Two PCs that list the payment
// and delete it, in either order: the second is told "Payment not found!", its list shown again
// without it. After each delete the header shows the balance as stored.
TEST_F(PaymentsTest, ADeleteTakesThePaymentShownAndNoOtherOfItsNumber) {
    const std::string theirs = shared::PadRight(" 000420240909    5.001      1 ", 36);
    const std::string theirsPaid = " 000420240905      1    5.00";
    const std::string theirsCheque = shared::PadRight("       1654321NAB", 64);
    const std::string ask = "Delete the payment of 26.00 of 10-09-2024?  Proceed?";
    const std::string deleted =
        "Deleted the payment of 26.00 of 10-09-2024: back on the balance of customer 0001, 26.00 "
        "of it on the accounts it paid.";
    // 0001's week of 30 August paid by cheque on one PC: payment number 1.
    const auto start = [&](bool numberTwice) {
        SetUp();
        Play([&](vezo::Payments& f) {
            Choose(f, "1");
            d.select(f.List2, 2);
            d.focus(f.Combo2);
            d.select(f.Combo2, 1);
            d.type(f.TxtPinfo[1], "123456");
            d.answer(forms::vbOK, "Information Saved!");
            d.press(forms::vbKeyF2);
        });
        if (!numberTwice) return;
        std::vector<std::string> custs = Records("customer", "CODE");
        custs.push_back(Customer("0004", "1", " ", {0, 0, 0}));
        Table("customer", custs);
        const auto add = [&](const std::string& table, const std::string& rec) {
            std::vector<std::string> recs = RecordsByNumber(table, "PAYNUM");
            recs.push_back(rec);
            Table(table, recs);
        };
        add("cpayment", theirs);
        add("payinv", theirsPaid);
        add("paydet", theirsCheque);
    };
    const auto books = [&] {
        std::vector<std::string> all = {Flags("0001"), std::to_string(Ledger("2110")),
                                        std::to_string(Ledger("2140")),
                                        Records("summary", "DATE").at(0)};
        for (const char* t : {"customer", "cpayment", "payinv", "paydet"})
            for (const std::string& r :
                 RecordsByNumber(t, t == std::string("customer") ? "CODE" : "PAYNUM"))
                all.push_back(r);
        return all;
    };
    // Deletes the payment listed first; then comes told.
    const auto remove = [&](forms::Driver& dr, vezo::Payments& f, const std::string& told) {
        dr.select(f.List1, 0);
        dr.answer(forms::vbYes, ask);
        dr.answer(forms::vbOK, told);
        dr.click(f.Command2);
    };
    const auto headerShowsStored = [&](vezo::Payments& f) {
        EXPECT_NE(f.Label1[2].Caption().find(" Bal " + FieldAt(CustomerOf("0001"), cust::BALANCE)),
                  std::string::npos)
            << f.Label1[2].Caption();
    };

    // The control: 0001's payment alone, deleted on one PC.
    start(false);
    Play([&](vezo::Payments& f) {
        Choose(f, "1");
        remove(d, f, deleted);
        headerShowsStored(f);
    });
    const std::vector<std::string> control = books();

    // The number given twice.
    start(true);
    Play([&](vezo::Payments& f) {
        Choose(f, "1");
        ASSERT_EQ(f.List1.ListCount(), 1);
        remove(d, f, deleted);
        EXPECT_EQ(d.runtime().pendingAnswers(), 0u);
        headerShowsStored(f);
    });
    std::vector<std::string> withTheirs = books();
    EXPECT_EQ(Records("cpayment", "DATE").back(), theirs);
    EXPECT_EQ(PayInv().back(), theirsPaid.substr(1));
    EXPECT_EQ(RecordsByNumber("paydet", "PAYNUM").back(), theirsCheque);
    EXPECT_EQ(FieldAt(CustomerOf("0004"), cust::BALANCE), "      0.00");
    // Without 0004's customer and records the books are the control's.
    std::erase_if(withTheirs, [&](const std::string& r) {
        return r == theirs || r == theirsPaid || r == theirsCheque || r.substr(0, 5) == " 0004";
    });
    ASSERT_EQ(withTheirs.size(), control.size());
    for (std::size_t i = 0; i < control.size(); ++i) EXPECT_EQ(withTheirs[i], control[i]) << i;

    // Two PCs.
    for (const bool otherFirst : {true, false}) {
        SCOPED_TRACE(otherFirst ? "the other PC deletes first" : "this PC deletes first");
        start(false);
        Play([&](vezo::Payments& f) {
            Choose(f, "1");
            OtherPc pc2(dir(), s());
            pc2.d.onModal<vezo::Payments>("Payments", [&](vezo::Payments& g) {
                pc2.d.type(g.Pdate, "10-09-2024");
                pc2.d.type(g.Text1, "1");
                pc2.d.press(forms::vbKeyReturn);
                forms::Driver& first = otherFirst ? pc2.d : d;
                forms::Driver& second = otherFirst ? d : pc2.d;
                vezo::Payments& late = otherFirst ? f : g;
                remove(first, otherFirst ? g : f, deleted);
                remove(second, late, "Payment not found! Deleted by another user?");
                EXPECT_EQ(second.runtime().pendingAnswers(), 0u);
                // Shown again without it, with the balance as stored.
                EXPECT_EQ(late.List1.ListCount(), 0);
                headerShowsStored(late);
                pc2.d.click(g.Command4);
            });
            ASSERT_TRUE(pc2.st->OpenForm("Payments"));
        });
        EXPECT_EQ(books(), control);
    }
}

TEST_F(PaymentsTest, AutomaticAdjustmentOfASmallBalance) {
    struct Case {
        double balanceAfter;  // of 0001 after paying 30.00 off its oldest week
        const char* adjustment;
    };
    const Case cases[] = {{4.99, "   -4.99"}, {-3.00, "    3.00"}, {5.00, nullptr}, {0, nullptr}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.balanceAfter);
        SetUp();
        Table("customer", {Customer("0001", "1", " ", {0, 0, 0, 30 + c.balanceAfter})});
        Play([&](vezo::Payments& f) {
            Choose(f, "1");
            d.select(f.List2, 0);
            f.TxtPinfo[0].setText("");
            d.type(f.TxtPinfo[0], "30");
            d.check(f.Check1);
            d.answer(forms::vbOK, "Information Saved!");
            d.click(f.Command1);
        });
        const std::string rec = CustomerOf("0001");
        const auto adj = Records("adjust", "CUST");
        if (c.adjustment) {
            EXPECT_EQ(FieldAt(rec, 363, 82), std::string(82, ' '));
            ASSERT_EQ(adj.size(), 1u);
            EXPECT_EQ(adj[0].substr(1, 47),
                      "000120240822" + std::string(c.adjustment) + "Automatic AdjustmntD      1");
            EXPECT_EQ(Ledger("6060"), -NumVal(c.adjustment));
            EXPECT_EQ(Ledger("2140"), -30 + NumVal(c.adjustment));
        } else {
            EXPECT_EQ(NumVal(FieldAt(rec, cust::BALANCE)), c.balanceAfter);
            EXPECT_TRUE(adj.empty());
        }
    }
}

TEST_F(PaymentsTest, OrderNumberOverwrittenThenAppended) {
    s().cfg.Config1.SetOrderNoLink("1");
    Table("ordernum",
          {Rec(64, {{2, "PO77"}, {18, "0001"}, {22, " 3"}, {24, "20240903"}, {32, "   50.00"}})});
    for (const char* amount : {"20", "30"}) {
        Play([&](vezo::Payments& f) {
            EXPECT_TRUE(f.TxtPinfo[7].Visible());
            Choose(f, "1");
            f.TxtPinfo[0].setText("");
            d.type(f.TxtPinfo[0], amount);
            d.type(f.TxtPinfo[7], "PO77");
            d.answer(forms::vbOK, "Information Saved!");
            d.click(f.Command1);
        });
    }
    const auto recs = Records("ordernum", "DATE");
    ASSERT_EQ(recs.size(), 2u);
    const std::string head = " PO77            0001 320240903   50.00";
    EXPECT_EQ(recs[0], head + "20240910   20.00        0");
    EXPECT_EQ(recs[1], head + "20240910   30.00        1");
}

TEST_F(PaymentsTest, RefusalsWriteNothing) {
    struct Case {
        const char* date;
        const char* code;
        int level;
        const char* message;
    };
    const Case cases[] = {
        {"14-08-2024", "1", 1, "Period has been closed!"},
        {"13-09-2024", "1", 1, "Cannot enter future date!"},
        {"10-09-2024", "1", 4, "You have No Access to this function!"},
        {"10-09-2024", "9", 1, "Contract customer has no account to pay!"},
        {"10-09-2024", "8", 1, "Customer Not Found!"},
    };
    const std::string cust = Get("customer.dbf"), lines = Get("invprod.dbf");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.message);
        s().UserLevel = c.level;
        Play([&](vezo::Payments& f) {
            f.Pdate.setText(c.date);
            if (std::string(c.code) == "9")
                d.answer(forms::vbOK, "Contract customer has no account to pay!");
            f.Text1.setText("");
            d.type(f.Text1, c.code);
            d.press(forms::vbKeyReturn);
            if (f.List2.ListCount() > 0) d.select(f.List2, 0);
            d.type(f.TxtPinfo[0], "10");
            d.answer(forms::vbOK, c.message);
            d.click(f.Command1);
        });
        EXPECT_TRUE(Records("cpayment", "CUST").empty());
        EXPECT_TRUE(Records("payinv", "DATE").empty());
        EXPECT_EQ(Get("customer.dbf"), cust);
        EXPECT_EQ(Get("invprod.dbf"), lines);
    }
}

// An amount the payment record cannot hold is refused when its box is left and again by the save
// (F2 in the box); one the payment holds but that leaves the customer's ageing beyond what its
// record holds is refused by the save. Nothing is written; the largest amounts both hold save.
// The payment number: a "number.dat" cut inside a record is refused by name and nothing is
// saved; one emptied or put back from an older copy never gives a number another payment holds
// (0004's payment 1 and 3 on file); a whole, current counter is the control.
TEST_F(PaymentsTest, APaymentNumberIsNeverGivenTwice) {
    const std::string held =
        Rec(36, {{2, "0004"}, {6, "20240905"}, {14, "    5.00"}, {22, "0"}, {23, "      1"}});
    const std::string held3 =
        Rec(36, {{2, "0004"}, {6, "20240906"}, {14, "    6.00"}, {22, "0"}, {23, "      3"}});
    auto le32 = [](std::int32_t v) {
        std::string b(4, '\0');
        for (int i = 0; i < 4; ++i)
            b[static_cast<std::size_t>(i)] = static_cast<char>(v >> (8 * i));
        return b;
    };
    struct Case {
        const char* name;
        std::string counters;  // number.dat as the save finds it
        const char* number;    // the payment's number; "" when refused
    };
    const Case cases[] = {
        {"the control: the counter at 3", le32(0) + le32(3), "      4"},
        {"emptied", "", "      2"},
        {"put back at 1", le32(0) + le32(1), "      2"},
        {"put back at 2", le32(0) + le32(2), "      4"},
        {"cut inside a record", "\x03", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SetUp();
        Table("cpayment", {held, held3});
        Put("number.dat", c.counters);
        const std::string cust = Get("customer.dbf");
        Play([&](vezo::Payments& f) {
            Choose(f, "1");
            d.type(f.TxtPinfo[0], "10");
            d.answer(forms::vbOK,
                     *c.number ? "Information Saved!"
                               : "The payment number could not be taken!  The file " + dir() +
                                     "number.dat cannot be read (it ends inside a record, cut "
                                     "off there).  Nothing has been saved.");
            d.press(forms::vbKeyF2);
        });
        std::vector<std::string> numbers;
        for (const auto& r : Records("cpayment", "CUST"))
            numbers.push_back(FieldAt(r, 2, 4) + FieldAt(r, 23, 7));
        if (*c.number) {
            EXPECT_EQ(numbers, (std::vector<std::string>{std::string("0001") + c.number,
                                                         "0004      1", "0004      3"}));
            EXPECT_EQ(Get("number.dat").substr(4, 4), le32(std::stoi(c.number)));
        } else {
            EXPECT_EQ(numbers, (std::vector<std::string>{"0004      1", "0004      3"}));
            EXPECT_EQ(Get("number.dat"), c.counters);
            EXPECT_EQ(Get("customer.dbf"), cust);
        }
    }
}

TEST_F(PaymentsTest, AnAmountTheRecordsCannotHoldIsRefusedByName) {
    const std::string overPayment = "The amount cannot be more than 99999.99!";
    const std::string overAccount =
        "This payment leaves more than the account can hold: An ageing amount of the customer "
        "cannot be less than -9999.99!";
    const struct {
        const char* typed;
        const char* leaving;  // the box's refusal when it is left
        const char* saving;   // the save's message
    } cases[] = {
        {"99999999", overPayment.c_str(), overPayment.c_str()},
        {"100000", overPayment.c_str(), overPayment.c_str()},
        {"-10000", "The amount cannot be less than -9999.99!",
         "The amount cannot be less than -9999.99!"},
        {"20000", "", overAccount.c_str()},
        // 76.00 owed: 10,075.99 leaves the newest week at -9,999.99.
        {"10075.99", "", "Information Saved!"},
    };
    const std::string cust = Get("customer.dbf"), lines = Get("invprod.dbf");
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed);
        Play([&](vezo::Payments& f) {
            Choose(f, "1");
            d.type(f.TxtPinfo[0], c.typed);
            if (*c.leaving) {
                d.answer(forms::vbOK, c.leaving);
                d.press(forms::vbKeyReturn);
                EXPECT_EQ(f.ActiveControl(), &f.TxtPinfo[0]);
            }
            d.answer(forms::vbOK, c.saving);
            d.press(forms::vbKeyF2);
            EXPECT_EQ(d.runtime().pendingAnswers(), 0u);
            // Leaving the box for Exit says it once more.
            if (*c.leaving) d.answer(forms::vbOK, c.leaving);
        });
        if (std::string(c.saving) == "Information Saved!") {
            EXPECT_EQ(Records("cpayment", "CUST").size(), 1u);
            EXPECT_EQ(shared::Trim(FieldAt(CustomerOf("0001"), cust::BALANCE)), "-9999.99");
        } else {
            EXPECT_TRUE(Records("cpayment", "CUST").empty());
            EXPECT_EQ(Get("customer.dbf"), cust);
            EXPECT_EQ(Get("invprod.dbf"), lines);
        }
    }
}

// Amounts of the balance in an account with no sales line: a weekly customer's opening balance
// in a week without sales, a cash-daily customer's adjustment on a day without sales, a monthly
// customer's account fee in a month without sales, and an opening balance in a monthly
// customer's month. Each is offered, the open items add up to the balance, and a typed payment
// of the item leaves the list and the buckets of the customer that never had the amount (for
// the month, of the month paid without it).
TEST_F(PaymentsTest, EveryAmountOfTheBalanceIsOfferedAndPaid) {
    struct Case {
        const char* name;
        std::string customer, adjustment;
        std::vector<std::string> listed;
        int tick;
        std::string payInv;
        std::vector<std::string> after;
        std::string control;  // the customer after the payment
    };
    const Case cases[] = {
        {"a weekly opening balance of a week without sales",
         Customer("0001", "1", " ", {0, 26, 20, 30, 0, 0, 12}),
         Adjustment("0001", "20240801", 12, "O"),
         {Entry("20240801", 12), Entry("20240822", 30), Entry("20240829", 20),
          Entry("20240905", 26)},
         0,
         "000120240801      1   12.00",
         {Entry("20240822", 30), Entry("20240829", 20), Entry("20240905", 26)},
         Customer("0001", "1", " ", {0, 26, 20, 30})},
        {"a cash-daily adjustment of a day without sales",
         Customer("0002", "1", "1", {0, 6, 0, 3}),
         Adjustment("0002", "20240820", 3, "I"),
         {Entry("20240820", 3), Entry("20240830", 2), Entry("20240831", 4)},
         0,
         "000220240820      1    3.00",
         {Entry("20240830", 2), Entry("20240831", 4)},
         Customer("0002", "1", "1", {0, 6})},
        {"a monthly account fee of a month without sales",
         Customer("0014", "4", " ", {0, 0, 0, 0, 1}),
         Adjustment("0014", "20240815", 1, "I"),
         {Entry("20240831", 1)},
         0,
         "001420240831      1    1.00",
         {},
         Customer("0014", "4", " ", {})},
        {"a monthly opening balance in a month of sales",
         Customer("0003", "4", " ", {0, 10, 0, 0, 0, 15}),
         Adjustment("0003", "20240805", 5, "O"),
         {Entry("20240831", 25)},
         0,
         "000320240831      1   25.00",
         {},
         Customer("0003", "4", " ", {})},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SetUp();
        const std::string code = FieldAt(c.customer, 2, 4);
        std::vector<std::string> custs = {c.customer};
        for (const auto& r : Records("customer", "CODE"))
            if (FieldAt(r, 2, 4) != code) custs.push_back(r);
        Table("customer", custs);
        Table("adjust", {c.adjustment});
        Play([&](vezo::Payments& f) {
            Choose(f, code);
            EXPECT_EQ(Items(f.List2), c.listed);
            EXPECT_EQ(OpenItems(f.List2), BalanceOf(code));
            PayEntry(f, c.tick);
            Choose(f, code);
            EXPECT_EQ(Items(f.List2), c.after);
            EXPECT_EQ(OpenItems(f.List2), BalanceOf(code));
        });
        EXPECT_EQ(PayInv(), std::vector<std::string>{c.payInv});
        EXPECT_EQ(Buckets(CustomerOf(code)), Buckets(c.control));
    }
}

// A monthly customer's first days of September in a week begun in August: the week's line is
// August's, so August paid in full marks it paid; what it delivered on 1 September is owed all
// the same and is September's open item, equal to the balance, and paid there.
TEST_F(PaymentsTest, TheFirstDaysOfAMonthInAWeekBegunTheMonthBeforeAreOffered) {
    struct Case {
        const char* name;
        std::initializer_list<std::pair<int, int>> week;  // the week of 30 August, by day
        const char* paid;                                 // the line's paid mark
        std::vector<double> buckets;
        std::vector<std::string> listed;
    };
    const Case cases[] = {
        {"the control: no delivery past August, August paid", {{1, 5}}, "1", {}, {}},
        {"August paid, 2 units on 1 September", {{1, 5}, {3, 2}}, "1", {4}, {Entry("20240930", 4)}},
        {"August owing too",
         {{1, 5}, {3, 2}},
         " ",
         {4, 10},
         {Entry("20240831", 10), Entry("20240930", 4)}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SetUp();
        Table("customer", {Customer("0003", "4", " ", c.buckets)});
        Table("invprod", {Line("0003", "20240830", c.week, c.paid, std::string(7, c.paid[0]))});
        if (c.paid[0] == '1')
            Table("payinv",
                  {Rec(28, {{2, "0003"}, {6, "20240831"}, {14, "      1"}, {21, "   10.00"}})});
        Play([&](vezo::Payments& f) {
            Choose(f, "3");
            EXPECT_EQ(Items(f.List2), c.listed);
            EXPECT_EQ(OpenItems(f.List2), BalanceOf("0003"));
            if (c.listed.empty()) return;
            PayEntry(f, static_cast<int>(c.listed.size()) - 1);
            Choose(f, "3");
            EXPECT_EQ(OpenItems(f.List2), BalanceOf("0003"));
            EXPECT_EQ(Items(f.List2).size(), c.listed.size() - 1);
        });
    }
}

// Two PCs pay the same customer's oldest week: the one that saves second is told, nothing of its
// payment is written, and its screen lists what is open now, which adds up to the balance; its
// next payment pays the week that is still open. The same two payments made one after the other
// on one PC are the control.
TEST_F(PaymentsTest, AWeekPaidOnAnotherPcMeanwhileIsNotPaidAgain) {
    Play([&](vezo::Payments& f) {
        Choose(f, "1");
        PayEntry(f, 0);
        Choose(f, "1");
        PayEntry(f, 0);
    });
    const std::vector<std::string> serialPayInv = PayInv();
    const std::string serialCustomer = Buckets(CustomerOf("0001"));
    ASSERT_EQ(serialPayInv, (std::vector<std::string>{"000120240822      1   30.00",
                                                      "000120240829      2   20.00"}));

    SetUp();
    const std::string loaded = Get("customer.dbf");
    Play([&](vezo::Payments& f) {
        Choose(f, "1");
        d.select(f.List2, 0);  // the week to 22 August, 30.00
        d.focus(f.Combo2);
        ASSERT_EQ(f.TxtPinfo[0].Text(), "30.00");
        OtherPc(dir(), s()).PayEntry("1", 0);
        const std::string paid = Get("customer.dbf");
        const std::size_t payments = Records("cpayment", "CUST").size();
        d.answer(forms::vbOK, shared::ChangedMeanwhileText("the open accounts of customer 0001"));
        d.press(forms::vbKeyF2);
        EXPECT_EQ(Get("customer.dbf"), paid);
        EXPECT_EQ(Records("cpayment", "CUST").size(), payments);
        EXPECT_EQ(f.Text1.Text(), "0001");
        EXPECT_EQ(Items(f.List2),
                  (std::vector<std::string>{Entry("20240829", 20), Entry("20240905", 26)}));
        EXPECT_EQ(OpenItems(f.List2), BalanceOf("0001"));
        PayEntry(f, 0);
    });
    EXPECT_NE(Get("customer.dbf"), loaded);
    EXPECT_EQ(PayInv(), serialPayInv);
    EXPECT_EQ(Buckets(CustomerOf("0001")), serialCustomer);
    Play([&](vezo::Payments& f) {
        Choose(f, "1");
        EXPECT_EQ(Items(f.List2), std::vector<std::string>{Entry("20240905", 26)});
        EXPECT_EQ(OpenItems(f.List2), BalanceOf("0001"));
    });
}

// A payment refused because another PC paid the week meanwhile leaves nothing that Enter books:
// Enter brought the clerk to Save and pressed it; after the message the amount and receipt
// number are cleared, the focus is on the open accounts, and the next Enter pays nothing.
TEST_F(PaymentsTest, ARefusedPaymentLeavesNothingThatEnterBooks) {
    Play([&](vezo::Payments& f) {
        Choose(f, "1");
        d.select(f.List2, 0);
        d.focus(f.TxtPinfo[6]);
        ASSERT_EQ(f.TxtPinfo[0].Text(), "30.00");
        d.type(f.TxtPinfo[6], "4711");
        d.press(forms::vbKeyReturn);
        ASSERT_EQ(f.ActiveControl(), &f.Command1);
        OtherPc(dir(), s()).PayEntry("1", 0);
        const std::string paid = Get("customer.dbf") + Get("cpayment.dbf") + Get("payinv.dbf");
        d.answerEnter(shared::ChangedMeanwhileText("the open accounts of customer 0001"));
        d.press(forms::vbKeyReturn);
        EXPECT_EQ(f.TxtPinfo[0].Text(), "");
        EXPECT_EQ(f.TxtPinfo[6].Text(), "");
        EXPECT_EQ(f.ActiveControl(), &f.List2);
        d.press(forms::vbKeyReturn);
        d.press(forms::vbKeyReturn);
        EXPECT_EQ(Get("customer.dbf") + Get("cpayment.dbf") + Get("payinv.dbf"), paid);
    });
}

// "Remove  from Unpaid List" of a week another PC paid meanwhile marks nothing: the clerk is told
// and shown what is open now.
TEST_F(PaymentsTest, RemovingAWeekPaidOnAnotherPcMeanwhileMarksNothing) {
    Play([&](vezo::Payments& f) {
        Choose(f, "1");
        d.select(f.List2, 0);
        OtherPc(dir(), s()).PayEntry("1", 0);
        const std::string flags = Flags("0001");
        d.answer(forms::vbOK, shared::ChangedMeanwhileText("the open accounts of customer 0001"));
        d.click(f.Command3);
        EXPECT_EQ(Flags("0001"), flags);
        EXPECT_EQ(Items(f.List2),
                  (std::vector<std::string>{Entry("20240829", 20), Entry("20240905", 26)}));
    });
}

TEST_F(PaymentsTest, F2InTheCodeBoxLoadsAnotherCustomerInsteadOfSaving) {
    Play([&](vezo::Payments& f) {
        Choose(f, "1");
        d.select(f.List2, 0);
        f.TxtPinfo[0].setText("30");
        f.Text1.setText("");
        d.type(f.Text1, "2");
        d.press(forms::vbKeyF2);
        EXPECT_EQ(f.Text1.Text(), "0002");
        EXPECT_EQ(f.List2.ListCount(), 2);
    });
    EXPECT_TRUE(Records("cpayment", "CUST").empty());
}

TEST_F(PaymentsTest, RemoveFromUnpaidListAndDeleteChecks) {
    Play([&](vezo::Payments& f) {
        Choose(f, "1");
        d.answer(forms::vbOK, "No Payment has been selected!");
        d.click(f.Command2);
        s().UserLevel = 3;
        d.select(f.List2, 1);
        d.answer(forms::vbOK, "You have No Access to this function!");
        d.click(f.Command3);
        s().UserLevel = 2;
        d.answer(forms::vbOK, "Selected Accounts removed from Unpaid list.");
        d.click(f.Command3);
        EXPECT_EQ(f.List2.ListCount(), 0);
        Choose(f, "1");
        EXPECT_EQ(Items(f.List2),
                  (std::vector<std::string>{Entry("20240822", 30), Entry("20240905", 26)}));
    });
    EXPECT_EQ(Flags("0001"), "        |11111111|        |        |");
    EXPECT_TRUE(Records("payinv", "DATE").empty());
}

// "Remove  from Unpaid List" of an account without sales lines (a weekly opening balance, a
// cash-daily adjustment, a monthly fee, each in a period without sales) has no line to mark:
// ticked alone nothing is written, the lists stay and the clerk is told which was not removed;
// ticked with an account of sales lines, that one is removed as when ticked alone (the control)
// and the other is named and stays listed. No payment, payinv record or balance change.
TEST_F(PaymentsTest, RemoveLeavesAnAccountWithoutSalesLinesListedAndNamed) {
    struct Case {
        const char* name;
        std::string code, adjustment;
        std::string lineless, withLines;  // the entries ticked
    };
    const Case cases[] = {
        {"a weekly opening balance", "1", Adjustment("0001", "20240801", 12, "O"),
         Entry("20240801", 12), Entry("20240822", 30)},
        {"a cash-daily adjustment", "2", Adjustment("0002", "20240820", 3, "I"),
         Entry("20240820", 3), Entry("20240830", 2)},
        {"a monthly fee", "3", Adjustment("0003", "20240615", 1, "I"), Entry("20240630", 1),
         Entry("20240831", 20)},
    };
    const std::string notRemoved = "Not removed, having no sales lines to mark paid: ";
    const std::string settle =
        ".  Such an account leaves the list once payments or adjustments settle it.";
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Ticks the entries, removes, and gives back the list shown then and when chosen again.
        auto removeTicked = [&](const std::vector<std::string>& tick, const std::string& message) {
            std::vector<std::string> shown, again;
            Play([&](vezo::Payments& f) {
                Choose(f, c.code);
                const std::vector<std::string> listed = Items(f.List2);
                ASSERT_NE(std::find(listed.begin(), listed.end(), c.lineless), listed.end());
                for (const std::string& e : tick)
                    d.select(f.List2, static_cast<int>(std::find(listed.begin(), listed.end(), e) -
                                                       listed.begin()));
                d.answer(forms::vbOK, message);
                d.click(f.Command3);
                shown = Items(f.List2);
                Choose(f, c.code);
                again = Items(f.List2);
            });
            EXPECT_EQ(rt_.pendingAnswers(), 0u);
            return std::pair{shown, again};
        };
        // The control: the account with sales lines alone.
        SetUp();
        Table("adjust", {c.adjustment});
        const auto control =
            removeTicked({c.withLines}, "Selected Accounts removed from Unpaid list.");
        const auto controlLines = Records("invprod", "CCODE");
        EXPECT_TRUE(control.first.empty());
        EXPECT_EQ(std::count(control.second.begin(), control.second.end(), c.withLines), 0);

        SetUp();
        Table("adjust", {c.adjustment});
        const auto customers = Records("customer", "CODE");
        const std::string lines = Get("invprod.dbf");
        const auto alone =
            removeTicked({c.lineless}, "Nothing removed from Unpaid list.\r\n" + notRemoved +
                                           c.lineless.substr(0, 10) + settle);
        EXPECT_EQ(alone.first, alone.second);
        EXPECT_EQ(std::count(alone.second.begin(), alone.second.end(), c.lineless), 1);
        EXPECT_EQ(Get("invprod.dbf"), lines);
        EXPECT_EQ(Records("customer", "CODE"), customers);

        SetUp();
        Table("adjust", {c.adjustment});
        const auto both =
            removeTicked({c.lineless, c.withLines},
                         "Selected Accounts removed from Unpaid list, but not all.\r\n" +
                             notRemoved + c.lineless.substr(0, 10) + settle);
        EXPECT_TRUE(both.first.empty());
        EXPECT_EQ(both.second, control.second);
        EXPECT_EQ(Records("invprod", "CCODE"), controlLines);
        EXPECT_EQ(Records("customer", "CODE"), customers);
        EXPECT_TRUE(Records("payinv", "DATE").empty());
        EXPECT_TRUE(Records("cpayment", "CUST").empty());
    }
}

}  // namespace

namespace {

TEST_F(PaymentsTest, ChequeDetailsWrittenOnlyForACheque) {
    struct Case {
        int type;  // Combo2 index
        const char* cheque;
        const char* bank;
        std::string paydet;  // "" none
    };
    const Case cases[] = {
        // Five digits blank-padded to six, the seventh blank.
        {1, "12345", "", " " + std::string("      1") + "12345 " + std::string(50, ' ')},
        {1, "", "", ""},
        {0, "1234567", "WESTPAC", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.cheque);
        SetUp();
        Play([&](vezo::Payments& f) {
            Choose(f, "1");
            f.TxtPinfo[0].setText("10");
            d.select(f.Combo2, c.type);
            d.type(f.TxtPinfo[1], c.cheque);
            d.type(f.TxtPinfo[2], c.bank);
            d.answer(forms::vbOK, "Information Saved!");
            d.click(f.Command1);
        });
        const auto det = Records("paydet", "PAYNUM");
        if (!c.paydet.empty())
            EXPECT_EQ(det, std::vector<std::string>{c.paydet});
        else
            EXPECT_TRUE(det.empty());
        EXPECT_EQ(FieldAt(Records("cpayment", "CUST")[0], 22, 1), std::to_string(c.type));
    }
}

TEST_F(PaymentsTest, HelpShowsThePaymentHelpFile) {
    Play([&](vezo::Payments& f) { d.click(f.Command5); });
    ASSERT_EQ(rt_.helpShown().size(), 1u);
    EXPECT_EQ(rt_.helpShown()[0].file, "\\vidi32\\payment.hlp");
}

// A file write refused at each write of a payment in turn (the payment, its cheque details, the
// balance, the ledger, the allocation over three weeks and the summary): the save tells what it
// could not write, never "Information Saved!", and every file is as it was before the save.
TEST_F(PaymentsTest, AWriteRefusedAtAnyPointStopsTheSaveAndIsTold) {
    const std::filesystem::path folder = dir();
    // The number file is there (empty), as in every data folder: a save undone takes back what
    // it wrote into files, not the files it made.
    std::ofstream(folder / "number.dat").close();
    const auto start = fixture::WriteFaults::Snapshot(folder);
    int points = 0;
    for (int n = 1; n < 400; ++n) {
        SCOPED_TRACE("write " + std::to_string(n));
        fixture::WriteFaults::Restore(folder, start);
        std::string told;
        Play([&](vezo::Payments& f) {
            Choose(f, "1");
            d.select(f.List2, 0);
            d.select(f.List2, 1);
            d.select(f.List2, 2);
            d.focus(f.Combo2);
            f.TxtPinfo[0].setText("");
            d.type(f.TxtPinfo[0], "60");
            d.select(f.Combo2, 1);
            d.type(f.TxtPinfo[1], "1234567");
            d.type(f.TxtPinfo[2], "WESTPAC");
            d.answer(forms::vbOK);
            const std::size_t shown = d.messages().size();
            fixture::WriteFaults::Arm(n);
            d.click(f.Command1);
            fixture::WriteFaults::Disarm();
            ASSERT_EQ(d.messages().size(), shown + 1);
            told = d.messages().back().prompt;
        });
        if (!fixture::WriteFaults::Fired()) {
            EXPECT_EQ(told, "Information Saved!");
            break;
        }
        ++points;
        EXPECT_TRUE(told.rfind("Could not write ", 0) == 0 ||
                    told.rfind("Could Not Open ", 0) == 0 ||
                    told.rfind("The payment number could not be taken!  The file ", 0) == 0)
            << told;
        // Every file is as it was before the save.
        EXPECT_EQ(fixture::WriteFaults::Changed(fixture::WriteFaults::Snapshot(folder), start), "")
            << told;
    }
    EXPECT_GT(points, 10);
}

}  // namespace
