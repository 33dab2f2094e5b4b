// The credit reports form over a small folder: report 95 of the balance, percentage, terms,
// customer-list and free-vezo types with their selections, the action diary, the card report
// with its card file and card payments (and the runs that must not charge again), the payment
// taken off the buckets, and the kept settings.
#include <sys/stat.h>

#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <sstream>

#include "pellmar/core/Pricing.h"
#include "pellmar/core/tests/Fixture.h"
#include "pellmar/credit/CredCtrlR.h"
#include "pellmar/credit/Forms.h"
#include "pellmar/credit/PaymentFile.h"
#include "pellmar/credit/PaymentPostings.h"
#include "pellmar/credit/tests/DbfRecords.h"
#include "pellmar/credit/tests/TwoOpenWeeks.h"
#include "platform/forms/Headless.h"
#include "platform/os/File.h"
#include "shared/postings/UpdateLock.h"
#include "shared/pricing/PayAllocation.h"
#include "shared/records/Tables.h"
#include "shared/text/TextHelpers.h"

using namespace forms;
using fixture::Rec;
using pellmar::CredCtrlR;

namespace {

using fixture::DbfRecords;

namespace cu = shared::schema::customer;

std::string Buckets(const std::string& rec) {
    std::string out;
    for (int k = 1; k <= 9; ++k) out += shared::Trim(rec.substr(372 + 8 * (k - 1), 8)) + " ";
    return out;
}

TEST(UpdateCustB, PaymentOffTheOldestBucketNegativesCarriedToNewer) {
    struct Case {
        double b1, b2, b9, amount;
        const char* balance;
        const char* buckets;
    };
    const Case cases[] = {
        {10, 20, 0, 30, "0.00", "0.00 0.00 0.00 0.00 0.00 0.00 0.00 0.00 0.00 "},
        {10, 20, 0, 50, "-20.00", "-20.00 0.00 0.00 0.00 0.00 0.00 0.00 0.00 0.00 "},
        {10, 20, 5, 12, "23.00", "10.00 13.00 0.00 0.00 0.00 0.00 0.00 0.00 0.00 "},
        // Nothing paid: only a credit in the current week moves, against the oldest debt.
        {-5, 0, 20, 0, "15.00", "0.00 0.00 0.00 0.00 0.00 0.00 0.00 0.00 15.00 "},
        {10, 20, 0, 0, "30.00", "10.00 20.00 0.00 0.00 0.00 0.00 0.00 0.00 0.00 "},
    };
    for (const Case& c : cases) {
        std::string rec(cu::kWidth, ' ');
        shared::PutField(rec, 363, 10, shared::FormatMoney(c.b1 + c.b2 + c.b9, 10));
        shared::PutField(rec, 373, 8, shared::FormatMoney(c.b1, 8));
        shared::PutField(rec, 381, 8, shared::FormatMoney(c.b2, 8));
        shared::PutField(rec, 437, 8, shared::FormatMoney(c.b9, 8));
        pellmar::UpdateCustB(rec, c.amount);
        EXPECT_EQ(shared::Trim(rec.substr(362, 10)), c.balance) << c.amount;
        EXPECT_EQ(Buckets(rec), c.buckets) << c.amount;
    }
}

std::string Customer(const std::string& code, const std::string& name, const std::string& round,
                     const std::string& balance,
                     std::initializer_list<std::pair<int, std::string>> more = {}) {
    std::string r = Rec(cu::kWidth, {{cu::CODE.col, code},
                                     {cu::NAME.col, name},
                                     {31, round},
                                     {cu::INVPERIOD.col, "1"},
                                     {cu::BALANCE.col, shared::PadLeft(balance, 10)}});
    for (const auto& [col, v] : more) shared::PutField(r, col, static_cast<int>(v.size()), v);
    return r;
}

std::string Credit(const std::string& code, std::initializer_list<std::pair<int, std::string>> f) {
    std::string r = Rec(460, f);
    shared::PutField(r, 2, 4, code);
    return r;
}

std::string Money8(double v) {
    return shared::FormatMoney(v, 8);
}

class CreditReports : public fixture::Folder {
  protected:
    void SetUp() override {
        fixture::Folder::SetUp();
        s().UserName = "SM";
        s().UserLevel = 1;
        s().Today = "20240913";
        // The layout with the card and application blocks: the information text ends at 243.
        s().cfg.Config3.SetCardDetailsOn("1");
        s().cfg.Config3.SetCreditApplication("1");
        for (const char* t : {"product", "prdprice", "invprod", "credit", "weekend", "cpayment"})
            Table(t);
        Table("customer",
              {Customer("0001", "A. BROWN", " 5", "250.00",
                        {{360, "1"},
                         {73, "1 HIGH ST"},
                         {98, "TOWN"},
                         {223, "5550 1111"},
                         {251, "ANN"},
                         {373, Money8(50)},
                         {405, Money8(200)}}),
               Customer("0002", "B. GREEN", " 1", "200.00", {{437, Money8(200)}}),
               Customer("0003", "C. WHITE", " 5", "10.00", {{373, Money8(10)}}),
               Customer("0004", "D. BLACK", " 1", "300.00", {{352, "1"}, {373, Money8(300)}})});
        Table(
            "creditor",
            {Credit("0001", {{6, "CALL MONDAY\r\nSECOND LINE  "},
                             {248, "1          1"},
                             {312, "M12  "},
                             {317, "0001000017"},
                             {343, "   200"},
                             {349, "C00001"},
                             {355, "AB "},
                             {358, "BROWN & CO"},
                             {419, "062000"},
                             {425, " 12345678"},
                             {434, "5550 2222"},
                             {450, "20240916"},
                             {458, "1"},
                             {459, "2"}}),
             Credit(
                 "0002",
                 {{343, "   200"}, {358, "GREEN PTY"}, {450, "20240917"}, {458, "9"}, {459, "9"}}),
             Credit("0003", {{343, "     0"}, {450, "        "}}),
             Credit("0004", {{343, "   100"}, {355, "AB "}, {450, "20240916"}}),
             Credit("0009", {{450, "20240916"}})});  // no customer
        Table("discount", {Rec(42, {{2, "1"},
                                    {3, "0001"},
                                    {7, "0002"},
                                    {11, "0000"},
                                    {15, "1"},
                                    {16, " 5.00"},
                                    {21, "20240901"},
                                    {29, "20241231"}}),
                           Rec(42, {{2, "1"},
                                    {3, "0003"},
                                    {7, "0001"},
                                    {11, "0000"},
                                    {15, "1"},
                                    {16, "10.00"},
                                    {21, "20240901"},
                                    {29, "20241231"}})});
        Table("adjust");
        Table("genled");
        pellmar::RegisterCreditForms(s());
    }
    template <class Play>
    void Run(Play play) {
        d.onModal<CredCtrlR>("CredCtrlR", [&](CredCtrlR& f) {
            play(f);
            if (f.Loaded()) d.click(f.Command1[2]);
        });
        CredCtrlR f(s());
        f.Show(vbModal);
        EXPECT_EQ(rt_.pendingAnswers(), 0u);
    }
    // Report type, then Produce; returns the report's lines after the four header lines.
    std::vector<std::string> Produce(CredCtrlR& f, int type) {
        d.click(f.Option3[type]);
        d.click(f.Command1[0]);
        return Body();
    }
    std::vector<std::string> Lines() const {
        std::vector<std::string> out;
        std::istringstream in(Get("report95SM.fil"));
        for (std::string l; std::getline(in, l);) {
            if (!l.empty() && l.back() == '\r') l.pop_back();
            out.push_back(l);
        }
        return out;
    }
    std::vector<std::string> Body() const {
        std::vector<std::string> l = Lines();
        return l.size() < 4 ? l : std::vector<std::string>(l.begin() + 4, l.end());
    }
};

using V = std::vector<std::string>;

TEST_F(CreditReports, BalancesAgainstTheLimitRoundAndEmptyReport) {
    Run([&](CredCtrlR& f) {
        EXPECT_EQ(f.Caption(), "Customer Credit Reports");
        EXPECT_TRUE(f.Option3[3].Value());  // no settings kept yet
        EXPECT_TRUE(f.List1.Selected(0));
        d.type(f.Text1[0], "0");
        EXPECT_EQ(
            Produce(f, 0),
            (V{" 0001 A. BROWN                     BROWN & CO                               200"
               "      250.00    -50.00",
               " 0004 D. BLACK                                                              100"
               "      300.00   -200.00",
               "", "# 5 2 customers"}));
        EXPECT_EQ(Lines().at(0), " 7120  2 4  625 3635 74 6 8210 9210");
        EXPECT_EQ(Lines().at(2), "#05 Balances less than $0 below Credit Limit");
        // Limit 200 exactly reached (0002) is not listed; round " 5" leaves out round " 1".
        d.type(f.Text1[5], "5");
        d.focus(f.Text1[0]);
        EXPECT_EQ(f.Text1[5].Text(), " 5");
        EXPECT_EQ(Produce(f, 0).size(), 3u);
        d.focus(f.Text1[5]);
        d.type(f.Text1[5], "9");
        d.focus(f.Text1[0]);
        EXPECT_EQ(Produce(f, 0), (V{"", "# 5 0 customers"}));
        // Suspended left out once the box is cleared; the amount widens the margin.
        d.type(f.Text1[5], "0");  // all rounds
        d.check(f.Check6[2], vbUnchecked);
        d.type(f.Text1[0], "60");
        const V body = Produce(f, 0);
        ASSERT_EQ(body.size(), 4u);
        EXPECT_EQ(body[0].substr(0, 5), " 0001");
        EXPECT_EQ(body[1].substr(0, 5), " 0002");  // 200 - 60 < 200
    });
}

TEST_F(CreditReports, PercentTermsListsAndDiscounts) {
    Run([&](CredCtrlR& f) {
        d.type(f.Text1[1], "50");
        d.check(f.Check1);
        d.check(f.Check3);
        // The zero limit of 0003 gives no line and so no discount lines.
        EXPECT_EQ(
            Produce(f, 1),
            (V{" 0001 A. BROWN                     BROWN & CO                               200"
               "      250.00    125.00",
               "#05Discount: Prod: 0002 Grp: 0000Sched:1  %  5.0 Fixed Price         From "
               "01-09-2024 to 31-12-2024",
               " 0002 B. GREEN                     GREEN PTY                                200"
               "      200.00    100.00",
               " 0004 D. BLACK                                                              100"
               "      300.00    300.00",
               "", "# 5 3 customers"}));
        d.check(f.Check3, vbUnchecked);
        // Grace added to the terms and used: 0002 with 9 + 9 is never over; the zero limit of
        // 0003 counts here like any other.
        d.check(f.Check6[0]);
        d.check(f.Check6[1]);
        EXPECT_EQ(
            Produce(f, 2),
            (V{" 0001 A. BROWN                     BROWN & CO                             7 days "
               "21 days     200.00",
               " 0003 C. WHITE                                                            0 days  "
               "0 "
               "days      10.00",
               " 0004 D. BLACK                                                            0 days  "
               "0 "
               "days     300.00",
               "", "# 5 3 customers"}));
        // Only customers with a BSB; the title of the list.
        d.check(f.Check5[1]);
        EXPECT_EQ(
            Produce(f, 4),
            (V{" 0001 A. BROWN                     BROWN & CO                          C00001 "
               "         0001000017 M12  ",
               "", "# 5 1 customers"}));
        EXPECT_EQ(Lines().at(1), " Pellmar Customer List.");
        EXPECT_EQ(Lines().at(2), "#05 All Customers (with) BSB ");
        d.check(f.Check5[1], vbUnchecked);
        // Discount customers only, the free-vezo months.
        d.check(f.Check2);
        EXPECT_EQ(Produce(f, 6),
                  (V{" 0001 A. BROWN                       Y                                       "
                     "    Y ",
                     " 0003 C. WHITE                                                               "
                     "      ",
                     "", "# 5 2 customers"}));
        EXPECT_EQ(Lines().at(1), " Pellmar Customer List.  Discount customers only.");
    });
}

TEST_F(CreditReports, TypeFilterAndTheListWithDirectDebitMasked) {
    Put("ctype.txt", "RETAIL              WHOLESALE           ");
    s().cfg.Config2.SetDirectDebitOn("1");
    Run([&](CredCtrlR& f) {
        ASSERT_EQ(f.List1.ListCount(), 3);
        d.select(f.List1, 1);
        d.select(f.List1, 0);
        ASSERT_FALSE(f.List1.Selected(0));
        ASSERT_TRUE(f.List1.Selected(1));
        // Only 0001 is of type 1; customers without a type are left out.
        EXPECT_EQ(Produce(f, 4),
                  (V{" 0001 A. BROWN                     BROWN & CO                      "
                     " 062000  ****5678 C00001          0001000017 M12  ",
                     "", "# 5 1 customers"}));
        EXPECT_EQ(Lines().at(0), " 7120  2 4  725 3632 69 6 76 9 86 6 93 810210113 5");
    });
}

TEST_F(CreditReports, ActionDiary) {
    Run([&](CredCtrlR& f) {
        d.answer(vbOK, "Need Date!");
        d.click(f.Command1[0]);
        d.type(f.Text1[2], "16092024");
        d.click(f.Command1[0]);
        EXPECT_EQ(f.Text1[7].Text(), "16-09-2024");  // the one date
        EXPECT_EQ(Body(),
                  (V{"# 5 For 16-09-2024",
                     " 0001  A. BROWN                    BROWN & CO                       200"
                     "       250.00  5550 2222       ",
                     "# 21 HIGH ST  TOWN    5550 1111  ANN", "# 2CALL MONDAY", "# 2SECOND LINE", "",
                     "# 5 For 16-09-2024",
                     " 0004  D. BLACK                                                     100"
                     "       300.00                  ",
                     "# 2        ", "", "", "# 5 2 customers"}));
        // Ref ID at width 2 with locations: "AB" still finds both; "A" finds none.
        s().cfg.Config3.SetLocationsOn("1");
        d.check(f.Check4[0], vbUnchecked);
        d.check(f.Check4[1], vbUnchecked);
        d.focus(f.Text1[2]);
        d.press(vbKeyReturn);
        EXPECT_EQ(f.ActiveControl(), &f.Text1[7]);
        d.type(f.Text1[7], "17092024");
        d.press(vbKeyReturn);
        EXPECT_EQ(f.ActiveControl(), &f.Text1[3]);
        d.type(f.Text1[3], "AB");
        d.click(f.Command1[0]);
        EXPECT_EQ(Body().size(), 6u);
        d.type(f.Text1[3], "A");
        d.click(f.Command1[0]);
        EXPECT_EQ(Body(), (V{"", "# 5 0 customers"}));
    });
}

// The payment box is kept with the card file box: a second visit's run enters the payments of
// the cards it charges.
TEST_F(CreditReports, SettingsKeptInConfig2WithThePaymentBox) {
    Run([&](CredCtrlR& f) {
        d.click(f.Option3[5]);
        d.check(f.Check5[6]);
        d.check(f.Check5[7]);
        d.check(f.Check5[8]);
        d.check(f.Check6[2], vbUnchecked);
        d.type(f.Text1[6], "MERCH1");
    });
    const std::string rec = Get("config2.dat").substr(12 * 128, 128);
    EXPECT_EQ(rec.substr(0, 29), "     1          111          ");
    EXPECT_EQ(rec.substr(29, 15), "MERCH1         ");
    Run([&](CredCtrlR& f) {
        EXPECT_TRUE(f.Option3[5].Value());
        EXPECT_EQ(f.Check5[6].Value(), vbChecked);
        EXPECT_EQ(f.Check5[7].Value(), vbChecked);
        EXPECT_EQ(f.Check5[8].Value(), vbChecked);
        EXPECT_EQ(f.Check6[2].Value(), vbUnchecked);
        EXPECT_EQ(f.Text1[6].Text(), "MERCH1");
        d.check(f.Check5[7], vbUnchecked);
    });
    EXPECT_EQ(Get("config2.dat").substr(12 * 128 + 17, 1), " ");
    Run([&](CredCtrlR& f) {
        EXPECT_EQ(f.Check5[6].Value(), vbChecked);
        EXPECT_EQ(f.Check5[7].Value(), vbUnchecked);
    });
}

std::string Adjust(const std::string& code, const std::string& amount) {
    return Rec(
        56,
        {{2, code}, {6, "20240910"}, {14, shared::PadLeft(amount, 8)}, {22, "OPENING"}, {41, "O"}});
}

std::string Card(const std::string& code, const std::string& name, const std::string& number,
                 const std::string& expiry, const std::string& limit) {
    return Credit(
        code,
        {{260, "VI"}, {262, name}, {292, number}, {308, expiry}, {343, shared::PadLeft(limit, 6)}});
}

std::string Mode(const std::string& path) {
    struct stat st {};
    if (::stat(path.c_str(), &st) != 0) return "none";
    std::ostringstream o;
    o << std::oct << (st.st_mode & 0777);
    return o.str();
}

// A card run's question or message with the line that names 0014, whose balance no card
// payment can hold.
std::string WithTooLarge(const std::string& text) {
    return text + "\r\nBalances too large for a card payment, left out: 0014";
}

class CardRun : public CreditReports {
  protected:
    void SetUp() override {
        CreditReports::SetUp();
        ::setenv("VIDI_PRIVATE_FOLDER", (dir() + "private").c_str(), 1);
        s().cfg.Config1.SetLedgerOn("1");
        Table("customer", {Customer("0011", "E. CARD", " 1", "45.60", {{373, Money8(45.60)}}),
                           Customer("0012", "F. SMALL", " 1", "0.08", {{373, Money8(0.08)}}),
                           Customer("0013", "G. CONTRACT", " 1", "12.00", {{274, "9"}}),
                           Customer("0014", "H. BIG", " 1", "120000.00"),
                           Customer("0015", "I. NOCARD", " 1", "5.00"),
                           Customer("0016", "J. LIMIT", " 1", "80.00", {{437, Money8(80)}})});
        Table("creditor",
              {Card("0011", "E CARDHOLDER", "4111111111111111", "0927", "9"),
               Card("0012", "F SMALL", "5500000000000004", "1226", "0"),
               Card("0013", "G CONTRACT", "4000000000000002", "0126", "0"),
               Card("0014", "H BIG", "4000000000000010", "0126", "0"), Credit("0015", {}),
               Card("0016", "J LIMIT", "4000000000000028", "0128", "50")});
        Table("adjust",
              {Adjust("0011", "45.60"), Adjust("0012", "0.08"), Adjust("0014", "60000.00"),
               Adjust("0014", "60000.00"), Adjust("0015", "5.00"), Adjust("0016", "80.00")});
        // A freed payment record, reused by the first card payment.
        Table("cpayment", {Rec(36, {{2, "0000"}, {6, "00000000"}, {14, "   99.00"}, {22, "1"}})});
        Table("genled", {Rec(325, {{2, "2110"}, {6, "CASH AT BANK"}}),
                         Rec(325, {{2, "2140"}, {6, "DEBTORS"}})});
    }
    void TearDown() override {
        ::unsetenv("VIDI_PRIVATE_FOLDER");
        CreditReports::TearDown();
    }
    void Start(CredCtrlR& f, const char* date) {
        d.click(f.Option3[5]);
        d.check(f.Check5[3]);  // only customers with a card number
        d.type(f.Text1[4], date);
        d.type(f.Text1[6], "MERCH1");
    }
    // A card file of an earlier run waiting to be sent: its bytes.
    std::string EarlierCardFile() {
        const std::string earlier =
            "\"E CARDHOLDER\",001120240906,MERCH1,P,1000,4111111111111111,0927,\r\n";
        std::filesystem::create_directories(dir() + "private");
        Put("private/Cardfast.csv", earlier);
        return earlier;
    }
    std::string Ledger(const std::string& account) {
        const std::vector<std::string> recs = DbfRecords(dir() + "genled.dbf");
        for (const std::string& r : recs)
            if (r.substr(1, 4) == account) return shared::Trim(r.substr(61, 12));  // September
        return "?";
    }
};

TEST_F(CardRun, PlainRunListsEveryCardCustomerMasked) {
    Run([&](CredCtrlR& f) {
        d.answer(vbOK, "No Date specified!");
        d.click(f.Option3[5]);
        d.click(f.Command1[0]);
        Start(f, "13092024");
        d.check(f.Check5[8]);  // no effect without the card file
        EXPECT_EQ(
            Produce(f, 5),
            (V{" 0011 E. CARD                   VI E CARDHOLDER                   **** **** **** "
               "1111 09/27      45.60",
               " 0012 F. SMALL                  VI F SMALL                        **** **** **** "
               "0004 12/26       0.08",
               " 0013 G. CONTRACT               VI G CONTRACT                     **** **** **** "
               "0002 01/26       0.00",
               " 0014 H. BIG                    VI H BIG                          **** **** **** "
               "0010 01/26  120000.00",
               " 0016 J. LIMIT                  VI J LIMIT                        **** **** **** "
               "0028 01/28      80.00",
               "", "# 5 5 customers   Total $120125.68"}));
        EXPECT_EQ(Lines().at(0), " 8105  2 4  725 33 2 3630 6719 87 5 9310");
        EXPECT_EQ(Lines().at(2), "#05 Balance at 13-09-2024.");
    });
    EXPECT_FALSE(Exists("Cardfast.csv"));
    EXPECT_FALSE(std::filesystem::exists(dir() + "private/Cardfast.csv"));
}

TEST_F(CardRun, CardFileAndPaymentsThenAnEarlierDateChargesNobodyAgain) {
    const std::string path = dir() + "private/Cardfast.csv";
    Run([&](CredCtrlR& f) {
        Start(f, "13092024");
        d.check(f.Check5[6]);
        d.check(f.Check5[7]);
        d.check(f.Check5[8]);
        d.answer(vbYes,
                 WithTooLarge(
                     "Charge 2 customer(s) a total of $95.60 by card and enter their payments?"));
        d.answer(vbOK);
        const V body = Produce(f, 5);
        EXPECT_EQ(d.messages().back().prompt,
                  "Card file written to " + path +
                      "\r\nBalances too large for a card payment, left out: 0014");
        ASSERT_EQ(body.size(), 4u);
        EXPECT_EQ(body[0].substr(0, 5), " 0011");  // limit 9: charged in full
        EXPECT_EQ(body[1].substr(0, 5), " 0016");
        EXPECT_EQ(body[1].substr(body[1].size() - 6), " 50.00");
        EXPECT_EQ(body[3], "# 5 2 customers   Total $95.60");
        EXPECT_EQ(s().Busy, 0);
    });
    EXPECT_EQ(Get("private/Cardfast.csv"),
              "\"E CARDHOLDER\",001120240913,MERCH1,P,4560,4111111111111111,0927,\r\n"
              "\"J LIMIT\",001620240913,MERCH1,P,5000,4000000000000028,0128,\r\n");
    EXPECT_EQ(Mode(path), "600");
    EXPECT_EQ(Mode(dir() + "private"), "700");
    std::vector<std::string> pays = DbfRecords(dir() + "cpayment.dbf");
    ASSERT_EQ(pays.size(), 2u);
    EXPECT_EQ(pays[0], " 001120240913   45.603      1C      ");  // over the freed record
    EXPECT_EQ(pays[1], " 001620240913   50.003      2C      ");
    EXPECT_EQ(Ledger("2140"), "-95.60");
    EXPECT_EQ(Ledger("2110"), "95.60");
    const std::vector<std::string> custs = DbfRecords(dir() + "customer.dbf");
    EXPECT_EQ(shared::Trim(custs[0].substr(362, 10)), "0.00");
    EXPECT_EQ(Buckets(custs[5]), "0.00 0.00 0.00 0.00 0.00 0.00 0.00 0.00 30.00 ");

    // An earlier balance date: the two paid after it are left out, nothing is charged again;
    // with nobody to charge there is nothing to ask, and the card file keeps the first run's
    // charges.
    const std::string first = Get("private/Cardfast.csv");
    Run([&](CredCtrlR& f) {
        d.check(f.Check5[7]);
        Start(f, "12092024");
        d.answer(vbOK);
        EXPECT_EQ(Produce(f, 5), (V{"", "# 5 0 customers   Total $0.00"}));
        EXPECT_EQ(d.messages().back().prompt,
                  "No customer is charged by card: no card file was written."
                  "\r\nCustomers already paid by card after the balance date, left out: 0011 "
                  "0016\r\nBalances too large for a card payment, left out: 0014");
    });
    EXPECT_EQ(Get("private/Cardfast.csv"), first);
    EXPECT_EQ(DbfRecords(dir() + "cpayment.dbf").size(), 2u);
    EXPECT_EQ(Ledger("2140"), "-95.60");
}

// Without "Credit Card No" ticked, a run that enters payments charges only customers with a card
// number: 0015, who has none, is named before and after the run and is neither in the card file
// nor paid; the file, the payments and the books are those of the run with the box ticked.
TEST_F(CardRun, WithoutTheCardBoxACustomerWithoutACardIsNeitherChargedNorPaid) {
    const std::string path = dir() + "private/Cardfast.csv";
    const std::string noCard = "Customers without a card number, left out: 0015";
    const std::string unpaid = DbfRecords(dir() + "customer.dbf").at(4);
    Run([&](CredCtrlR& f) {
        d.click(f.Option3[5]);
        d.type(f.Text1[4], "13092024");
        d.type(f.Text1[6], "MERCH1");
        d.check(f.Check5[6]);
        d.check(f.Check5[7]);
        d.check(f.Check5[8]);
        d.answer(vbYes,
                 "Charge 2 customer(s) a total of $95.60 by card and enter their "
                 "payments?\r\n" +
                     noCard + WithTooLarge(""));
        d.answer(vbOK);
        const V body = Produce(f, 5);
        EXPECT_EQ(d.messages().back().prompt,
                  "Card file written to " + path + "\r\n" + noCard +
                      "\r\nBalances too large for a card payment, left out: 0014");
        ASSERT_EQ(body.size(), 4u);
        EXPECT_EQ(body[3], "# 5 2 customers   Total $95.60");
    });
    EXPECT_EQ(Get("private/Cardfast.csv"),
              "\"E CARDHOLDER\",001120240913,MERCH1,P,4560,4111111111111111,0927,\r\n"
              "\"J LIMIT\",001620240913,MERCH1,P,5000,4000000000000028,0128,\r\n");
    const std::vector<std::string> pays = DbfRecords(dir() + "cpayment.dbf");
    EXPECT_EQ(pays, (std::vector<std::string>{" 001120240913   45.603      1C      ",
                                              " 001620240913   50.003      2C      "}));
    EXPECT_EQ(Ledger("2140"), "-95.60");
    EXPECT_EQ(DbfRecords(dir() + "customer.dbf").at(4), unpaid);

    // A run that only writes the card file is not a payment run: it lists 0015 as before.
    Run([&](CredCtrlR& f) {
        d.click(f.Option3[5]);
        f.Text1[4].setText("");
        d.type(f.Text1[4], "13092024");
        d.check(f.Check5[6]);
        d.check(f.Check5[7], vbUnchecked);
        d.check(f.Check5[8], vbUnchecked);
        d.answer(vbYes);  // charge by card
        d.answer(vbYes);  // replace the earlier run's file
        d.answer(vbOK);
        Produce(f, 5);
    });
    EXPECT_NE(Get("private/Cardfast.csv").find(",001520240913,"), std::string::npos);
    EXPECT_EQ(DbfRecords(dir() + "cpayment.dbf").size(), 2u);
}

// Enter in the balance-date box runs the report; a run that charges cards asks first, with the
// customers and their total, and a No leaves every card, payment and balance as it was. The
// card file alone asks too; the report alone asks nothing.
TEST_F(CardRun, EnterInTheDateBoxAsksBeforeAnyCardIsCharged) {
    const std::string path = dir() + "private/Cardfast.csv";
    const auto before = DbfRecords(dir() + "cpayment.dbf");
    const auto balances = DbfRecords(dir() + "customer.dbf");
    const auto ledger = DbfRecords(dir() + "genled.dbf");
    Run([&](CredCtrlR& f) {
        d.click(f.Option3[5]);
        d.check(f.Check5[3]);
        d.check(f.Check5[6]);
        d.check(f.Check5[7]);
        d.type(f.Text1[6], "MERCH1");
        d.type(f.Text1[4], "13092024");
        d.answer(vbNo,
                 WithTooLarge(
                     "Charge 2 customer(s) a total of $125.60 by card and enter their payments?"));
        d.press(vbKeyReturn);
        EXPECT_EQ(s().Busy, 0);
        EXPECT_EQ(f.MousePointer(), vbDefault);
        d.check(f.Check5[7], vbUnchecked);
        d.answer(vbNo, "Charge 3 customer(s) a total of $120125.60 by card?");
        d.focus(f.Text1[4]);
        d.press(vbKeyReturn);
        // The report alone runs at once.
        d.check(f.Check5[6], vbUnchecked);
        d.focus(f.Text1[4]);
        d.press(vbKeyReturn);
        EXPECT_EQ(Body().back(), "# 5 5 customers   Total $120125.68");
    });
    EXPECT_FALSE(std::filesystem::exists(path));
    EXPECT_EQ(DbfRecords(dir() + "cpayment.dbf"), before);
    EXPECT_EQ(DbfRecords(dir() + "customer.dbf"), balances);
    EXPECT_EQ(DbfRecords(dir() + "genled.dbf"), ledger);
    // A second Enter on the question answers No: No is its default button.
    int asked = 0;
    for (const forms::MessageBox& m : d.messages())
        if (m.prompt.rfind("Charge ", 0) == 0) {
            ++asked;
            const auto dflt = static_cast<std::size_t>(m.defaultButton());
            EXPECT_EQ(m.answers().at(dflt), vbNo) << m.prompt;
        }
    EXPECT_EQ(asked, 2);
}

TEST_F(CardRun, ASecondVisitsRunEntersThePaymentsOfTheCardsItCharges) {
    Run([&](CredCtrlR& f) {
        d.click(f.Option3[5]);
        d.check(f.Check5[3]);
        d.check(f.Check5[6]);
        d.check(f.Check5[7]);
        d.type(f.Text1[6], "MERCH1");
    });
    Run([&](CredCtrlR& f) {
        d.type(f.Text1[4], "13092024");
        d.answer(vbNo,
                 WithTooLarge(
                     "Charge 2 customer(s) a total of $125.60 by card and enter their payments?"));
        d.press(vbKeyReturn);
    });
    EXPECT_FALSE(std::filesystem::exists(dir() + "private/Cardfast.csv"));
}

TEST_F(CardRun, CardPaymentsArePaymentsOfTheDailySummary) {
    s().cfg.Config1.SetSummaryOn("1");
    Table("summary");
    Run([&](CredCtrlR& f) {
        Start(f, "13092024");
        d.check(f.Check5[6]);
        d.check(f.Check5[7]);
        d.check(f.Check5[8]);
        d.answer(vbYes);
        d.answer(vbOK);
        Produce(f, 5);
    });
    const V sums = DbfRecords(dir() + "summary.dbf");
    ASSERT_EQ(sums.size(), 1u);
    EXPECT_EQ(sums[0].substr(1, 10), "20240913 1");            // today, the customers' day-1 round
    EXPECT_EQ(shared::Trim(sums[0].substr(71, 10)), "95.60");  // payments
    EXPECT_EQ(shared::Trim(sums[0].substr(11, 10)), "");       // nothing else
    EXPECT_EQ(shared::Trim(sums[0].substr(41, 10)), "");
}

TEST_F(CardRun, ACardFileThatCannotBeMadeStopsTheRun) {
    Put("private", "not a folder");
    Run([&](CredCtrlR& f) {
        Start(f, "13092024");
        d.check(f.Check5[6]);
        d.check(f.Check5[7]);
        d.answer(vbYes);
        d.answer(vbOK, "Could not create " + dir() + "private/Cardfast.csv");
        EXPECT_EQ(Produce(f, 5), V{});
        EXPECT_EQ(s().Busy, 0);
        EXPECT_EQ(f.MousePointer(), vbDefault);
    });
    EXPECT_EQ(DbfRecords(dir() + "cpayment.dbf").size(), 1u);
}

// A full disk at the card file's last write: not one payment is posted and no card file is
// left, new or half written.
TEST_F(CardRun, AFullDiskAtTheCardFilesLastWriteLeavesNeitherFileNorPayment) {
    const std::string path = dir() + "private/Cardfast.csv";
    os::File::setChangeHook([](const std::string& p) {
        if (p.find("Cardfast.csv") != std::string::npos) throw os::Error("write", p, ENOSPC);
    });
    Run([&](CredCtrlR& f) {
        Start(f, "13092024");
        d.check(f.Check5[6]);
        d.check(f.Check5[7]);
        d.answer(vbYes);  // the question before the cards are charged
        d.answer(vbOK);
        EXPECT_EQ(Produce(f, 5).size(), 4u);
        EXPECT_EQ(d.messages().back().prompt,
                  "Could not write " + path +
                      "\r\nBalances too large for a card payment, left out: 0014");
        EXPECT_EQ(s().Busy, 0);
    });
    os::File::setChangeHook(nullptr);
    EXPECT_TRUE(std::filesystem::is_empty(dir() + "private"));  // no file, new or half written
    EXPECT_EQ(DbfRecords(dir() + "cpayment.dbf").size(), 1u);   // the freed record alone
    EXPECT_EQ(Ledger("2140"), "");
    EXPECT_EQ(shared::Trim(DbfRecords(dir() + "customer.dbf")[0].substr(362, 10)), "45.60");
}

// A card file that could not be put in place (a folder holds its name): nothing is charged.
TEST_F(CardRun, ACardFileThatCannotBePutInPlaceChargesNothing) {
    std::filesystem::create_directories(dir() + "private/Cardfast.csv/held");
    Run([&](CredCtrlR& f) {
        Start(f, "13092024");
        d.check(f.Check5[6]);
        d.check(f.Check5[7]);
        d.answer(vbYes);  // the question before the cards are charged
        d.answer(vbOK, "Could not create " + dir() + "private/Cardfast.csv");
        Produce(f, 5);
    });
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir() + "private"), {}), 1);
    EXPECT_EQ(DbfRecords(dir() + "cpayment.dbf").size(), 1u);
    EXPECT_EQ(Ledger("2140"), "");
    EXPECT_EQ(shared::Trim(DbfRecords(dir() + "customer.dbf")[0].substr(362, 10)), "45.60");
}

// A payment another PC saves while the run waits for the update lock, after the question was
// answered: the run works the balances out under the lock, and that customer is not charged.
TEST_F(CardRun, APaymentSavedOnAnotherPcBeforeTheRunIsNotChargedAgain) {
    shared::UpdateLock other(dir());
    ASSERT_TRUE(other.Held());
    Run([&](CredCtrlR& f) {
        Start(f, "13092024");
        d.check(f.Check5[6]);
        d.check(f.Check5[7]);
        d.check(f.Check5[8]);
        d.answer(vbYes,
                 WithTooLarge(
                     "Charge 2 customer(s) a total of $95.60 by card and enter their payments?"));
        d.answer(vbOK);
        d.atDoEvents(1, [&] {
            EXPECT_EQ(f.Caption(), shared::kLockWaitText);  // the run waits for the other PC
            forms::Headless rt2;
            os::Clock clock2{os::DateTime{2024, 9, 13, 9, 30, 0, 0}};
            shared::Core pc2(dir(), clock2, rt2, shared::kPellmarTagSlots);
            shared::OpenTable(pc2, "cpayment", 1, "CUST", 1, shared::OpenChecks::None);
            pc2.RecStr = Rec(36, {{2, "0011"}, {6, "20240913"}, {14, "   45.60"}, {22, "1"}});
            EXPECT_EQ(shared::WriteRecord(pc2, 1, 0), 0);
            shared::CloseTables(pc2);
            other.Release();
        });
        const V body = Produce(f, 5);
        ASSERT_EQ(body.size(), 3u);
        EXPECT_EQ(body[0].substr(0, 5), " 0016");
        EXPECT_EQ(body[2], "# 5 1 customers   Total $50.00");
    });
    EXPECT_EQ(Get("private/Cardfast.csv"),
              "\"J LIMIT\",001620240913,MERCH1,P,5000,4000000000000028,0128,\r\n");
    const std::vector<std::string> pays = DbfRecords(dir() + "cpayment.dbf");
    ASSERT_EQ(pays.size(), 2u);  // the other PC's and J. LIMIT's (over the freed record)
    EXPECT_EQ(pays[0], " 001620240913   50.003      1C      ");
    EXPECT_EQ(Ledger("2140"), "-50.00");
}

// A run with customers to charge beside a card file that still holds an earlier run's charges:
// No to the replace question leaves that file, and nothing is charged, paid or posted.
TEST_F(CardRun, NoToTheReplaceQuestionKeepsTheCardFileAndChargesNothing) {
    const std::string path = dir() + "private/Cardfast.csv";
    const std::string earlier = EarlierCardFile();
    const V custs = DbfRecords(dir() + "customer.dbf");
    Run([&](CredCtrlR& f) {
        Start(f, "13092024");
        d.check(f.Check5[6]);
        d.check(f.Check5[7]);
        d.answer(vbYes);  // the question before the cards are charged
        d.answer(vbNo, pellmar::ReplaceFileQuestion("card", path));
        d.click(f.Option3[5]);
        d.click(f.Command1[0]);
    });
    EXPECT_EQ(Get("private/Cardfast.csv"), earlier);
    EXPECT_EQ(DbfRecords(dir() + "cpayment.dbf").size(), 1u);
    EXPECT_EQ(DbfRecords(dir() + "customer.dbf"), custs);
    EXPECT_EQ(Ledger("2140"), "");
}

// Both customers the question counted pay on another PC while the run waits at its lock: under
// the lock the run charges nobody, so it writes no card file and the waiting one keeps an earlier
// run's charges, though the replace question was answered Yes; nothing is paid or posted.
TEST_F(CardRun, ARunLeftWithNobodyToChargeAtItsLockReplacesNoCardFile) {
    const std::string path = dir() + "private/Cardfast.csv";
    const std::string earlier = EarlierCardFile();
    shared::UpdateLock other(dir());
    ASSERT_TRUE(other.Held());
    Run([&](CredCtrlR& f) {
        Start(f, "13092024");
        d.check(f.Check5[6]);
        d.check(f.Check5[7]);
        d.check(f.Check5[8]);
        d.answer(vbYes,
                 WithTooLarge(
                     "Charge 2 customer(s) a total of $95.60 by card and enter their payments?"));
        d.answer(vbYes, pellmar::ReplaceFileQuestion("card", path));
        d.answer(vbOK, WithTooLarge("No customer is charged by card: no card file was written."
                                    "\r\nCustomers whose payments and credits after the balance "
                                    "date leave 0.10 or less owing, left out: 0011 0016"));
        d.atDoEvents(1, [&] {
            fixture::SavedOnOtherPc(
                clock_, dir(),
                {{"cpayment", Rec(36, {{2, "0011"}, {6, "20240914"}, {14, "   45.60"}, {22, "1"}})},
                 {"cpayment",
                  Rec(36, {{2, "0016"}, {6, "20240914"}, {14, "   80.00"}, {22, "1"}})}});
            other.Release();
        });
        EXPECT_EQ(Produce(f, 5), (V{"", "# 5 0 customers   Total $0.00"}));
    });
    EXPECT_EQ(Get("private/Cardfast.csv"), earlier);
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir() + "private"), {}), 1);
    EXPECT_EQ(DbfRecords(dir() + "cpayment.dbf").size(), 3u);  // the freed one, the other PC's
    EXPECT_EQ(Ledger("2140"), "");
    EXPECT_EQ(shared::Trim(DbfRecords(dir() + "customer.dbf")[0].substr(362, 10)), "45.60");
}

// A cheque after the balance date that another PC saves while the run waits for the update lock,
// after the question was answered: the run, under the lock, charges what is still owed.
TEST_F(CardRun, APartPaymentSavedOnAnotherPcAfterTheBalanceDateIsTakenOffTheCharge) {
    shared::UpdateLock other(dir());
    ASSERT_TRUE(other.Held());
    Run([&](CredCtrlR& f) {
        Start(f, "12092024");
        d.check(f.Check5[6]);
        d.check(f.Check5[7]);
        d.check(f.Check5[8]);
        d.answer(vbYes, WithTooLarge("Charge 2 customer(s) a total of $95.60 by card and enter "
                                     "their payments?"));
        d.answer(vbOK);
        d.atDoEvents(1, [&] {
            forms::Headless rt2;
            shared::Core pc2(dir(), clock_, rt2, shared::kPellmarTagSlots);
            shared::OpenTable(pc2, "cpayment", 1, "CUST", 1, shared::OpenChecks::None);
            pc2.RecStr = Rec(36, {{2, "0011"}, {6, "20240913"}, {14, "   20.00"}, {22, "1"}});
            EXPECT_EQ(shared::WriteRecord(pc2, 1, 0), 0);
            shared::CloseTables(pc2);
            other.Release();
        });
        EXPECT_EQ(Produce(f, 5).back(), "# 5 2 customers   Total $75.60");
    });
    EXPECT_EQ(Get("private/Cardfast.csv"),
              "\"E CARDHOLDER\",001120240912,MERCH1,P,2560,4111111111111111,0927,\r\n"
              "\"J LIMIT\",001620240912,MERCH1,P,5000,4000000000000028,0128,\r\n");
    const V pays = DbfRecords(dir() + "cpayment.dbf");
    ASSERT_EQ(pays.size(), 3u);  // 0011's over the freed record, the other PC's, 0016's
    EXPECT_EQ(pays[0], " 001120240913   25.603      1C      ");
    EXPECT_EQ(Ledger("2140"), "-75.60");
}

// A full disk at the report's page index: the card run charges nobody and leaves no file, and a
// report that is not a card run says it is not whole.
TEST_F(CardRun, AReportIndexThatCannotBeWrittenIsToldAndChargesNothing) {
    os::File::setChangeHook([](const std::string& p) {
        if (p.ends_with(".idx")) throw os::Error("write", p, ENOSPC);
    });
    Run([&](CredCtrlR& f) {
        Start(f, "13092024");
        d.check(f.Check5[6]);
        d.check(f.Check5[7]);
        d.answer(vbYes);  // the question before the cards are charged
        d.answer(vbOK);
        Produce(f, 5);
        EXPECT_EQ(d.messages().back().prompt.rfind("Could not write ", 0), 0u)
            << d.messages().back().prompt;
        d.check(f.Check5[6], vbUnchecked);
        d.answer(vbOK, "The report could not be written in full!");
        Produce(f, 5);
        EXPECT_EQ(d.runtime().pendingAnswers(), 0u);
    });
    os::File::setChangeHook(nullptr);
    EXPECT_TRUE(std::filesystem::is_empty(dir() + "private"));
    EXPECT_EQ(DbfRecords(dir() + "cpayment.dbf").size(), 1u);
    EXPECT_EQ(Ledger("2140"), "");
}

// The card file as CSV is quoted: quotes in a card holder's name doubled, a merchant ID with a
// comma in quotes.
TEST_F(CardRun, QuotesInTheCardNameAreDoubled) {
    Table("creditor", {Card("0011", "O\"BRIEN \"JR\"", "4111111111111111", "0927", "9")});
    Run([&](CredCtrlR& f) {
        d.click(f.Option3[5]);
        d.check(f.Check5[3]);
        d.type(f.Text1[4], "13092024");
        d.type(f.Text1[6], "M,1");
        d.check(f.Check5[6]);
        d.answer(vbYes);  // the question before the cards are charged
        d.answer(vbOK);
        Produce(f, 5);
    });
    EXPECT_EQ(Get("private/Cardfast.csv"),
              "\"O\"\"BRIEN \"\"JR\"\"\",001120240913,\"M,1\",P,4560,4111111111111111,0927,\r\n");
}

// A payment of every type after the balance date (12 September) is owed no more: 0011 is
// charged 45.60 less the seven payments (each of its own size, so that one left out shows),
// 0016 the 80.00 less its cheque, and then its limit of 50 cuts nothing; 0017, left with 0.05,
// is named and not charged. The run made again on this PC, then on another, charges nobody,
// names whom it leaves out and why, and the books stay as the one run left them.
TEST_F(CardRun, PaymentsAfterTheBalanceDateAreOwedNoMoreAndARunAgainChargesNobody) {
    const std::string path = dir() + "private/Cardfast.csv";
    Table("customer", {Customer("0011", "E. CARD", " 1", "45.60", {{373, Money8(45.60)}}),
                       Customer("0016", "J. LIMIT", " 1", "80.00", {{373, Money8(80)}}),
                       Customer("0017", "K. PAID", " 1", "20.00", {{373, Money8(20)}})});
    Table("creditor", {Card("0011", "E CARDHOLDER", "4111111111111111", "0927", "9"),
                       Card("0016", "J LIMIT", "4000000000000028", "0128", "50"),
                       Card("0017", "K PAID", "4000000000000036", "0128", "0")});
    Table("adjust", {Adjust("0011", "45.60"), Adjust("0016", "80.00"), Adjust("0017", "20.00")});
    V pays = {Rec(36, {{2, "0000"}, {6, "00000000"}, {14, "   99.00"}, {22, "1"}})};
    const char* amounts[] = {"0.10", "0.20", "0.40", "0.80", "1.60", "3.20", "6.40"};
    for (int type = 0; type < 7; ++type)
        pays.push_back(Rec(36, {{2, "0011"},
                                {6, "20240913"},
                                {14, shared::PadLeft(amounts[type], 8)},
                                {22, std::to_string(type)},
                                {23, shared::PadLeft(std::to_string(900 + type), 7)}}));
    pays.push_back(Rec(36, {{2, "0016"}, {6, "20240913"}, {14, "   40.00"}, {22, "1"}}));
    pays.push_back(Rec(36, {{2, "0017"}, {6, "20240913"}, {14, "   19.95"}, {22, "4"}}));
    Table("cpayment", pays);
    const std::string paidSince =
        "\r\nCustomers whose payments and credits after the balance date leave 0.10 or less "
        "owing, left out: 0017";
    const std::string less = "\r\nCharged less their payments after the balance date: 0011 0016";
    const auto start = [&](CredCtrlR& f, forms::Driver& dr) {
        dr.click(f.Option3[5]);
        dr.check(f.Check5[3]);
        dr.type(f.Text1[4], "12092024");
        dr.type(f.Text1[6], "MERCH1");
        dr.check(f.Check5[6]);
        dr.check(f.Check5[7]);
        dr.check(f.Check5[8]);
    };
    Run([&](CredCtrlR& f) {
        start(f, d);
        d.answer(vbYes, "Charge 2 customer(s) a total of $72.90 by card and enter their payments?" +
                            paidSince + less);
        d.answer(vbOK, "Card file written to " + path + paidSince + less);
        const V body = Produce(f, 5);
        ASSERT_EQ(body.size(), 4u);
        EXPECT_EQ(body[0].substr(0, 5) + body[0].substr(body[0].size() - 6), " 0011 32.90");
        EXPECT_EQ(body[1].substr(0, 5) + body[1].substr(body[1].size() - 6), " 0016 40.00");
        EXPECT_EQ(body[3], "# 5 2 customers   Total $72.90");
    });
    EXPECT_EQ(Get("private/Cardfast.csv"),
              "\"E CARDHOLDER\",001120240912,MERCH1,P,3290,4111111111111111,0927,\r\n"
              "\"J LIMIT\",001620240912,MERCH1,P,4000,4000000000000028,0128,\r\n");
    const V after = DbfRecords(dir() + "cpayment.dbf");
    ASSERT_EQ(after.size(), pays.size() + 1);
    EXPECT_EQ(after[0], " 001120240913   32.903      1C      ");  // over the freed record
    EXPECT_EQ(after.back(), " 001620240913   40.003      2C      ");
    EXPECT_EQ(Ledger("2140"), "-72.90");
    const V custs = DbfRecords(dir() + "customer.dbf");
    EXPECT_EQ(shared::Trim(custs[0].substr(362, 10)), "12.70");
    EXPECT_EQ(shared::Trim(custs[1].substr(362, 10)), "40.00");
    EXPECT_EQ(shared::Trim(custs[2].substr(362, 10)), "20.00");
    const V ledger = DbfRecords(dir() + "genled.dbf");

    const std::string again =
        "\r\nCustomers already paid by card after the balance date, left "
        "out: 0011 0016" +
        paidSince;
    // The run again, on this PC and on another, charges nobody: no question, and the card file
    // keeps the first run's charges.
    const std::string file = Get("private/Cardfast.csv");
    const auto runAgain = [&](CredCtrlR& f, forms::Driver& dr) {
        start(f, dr);
        dr.answer(vbOK, "No customer is charged by card: no card file was written." + again);
        dr.click(f.Command1[0]);
    };
    Run([&](CredCtrlR& f) { runAgain(f, d); });
    EXPECT_EQ(Body(), (V{"", "# 5 0 customers   Total $0.00"}));
    fixture::OnOtherPc<CredCtrlR>(clock_, s(), "CredCtrlR", [&](CredCtrlR& g, forms::Driver& d2) {
        runAgain(g, d2);
        d2.click(g.Command1[2]);
    });
    EXPECT_EQ(Body(), (V{"", "# 5 0 customers   Total $0.00"}));
    EXPECT_EQ(Get("private/Cardfast.csv"), file);
    EXPECT_EQ(DbfRecords(dir() + "cpayment.dbf"), after);
    EXPECT_EQ(DbfRecords(dir() + "customer.dbf"), custs);
    EXPECT_EQ(DbfRecords(dir() + "genled.dbf"), ledger);
}

}  // namespace

// A card customer owing two weeks of sales: the week to 1 September (the older bucket) and the
// week to 8 September. Lines of 2 and 3 units at 2.00.
class CardTwoOpenWeeks : public CardRun {
  protected:
    void OpenWeeks() { open_ = fixture::OpenWeeksOfFirstCustomer(s(), dir()); }
    std::vector<std::string> open_;
    void SetUp() override {
        CardRun::SetUp();
        core().WeekRec.WeekDay1 = "2";  // weeks from Monday
        Table("product", {fixture::WeeksProduct()});
        Table("prdprice", {fixture::WeeksPrice()});
        Table("invprod", fixture::TwoWeeksOfSales("0011"));
        Table("adjust");
        Table("payinv");
        Table("customer",
              {Customer("0011", "E. CARD", " 1", "10.00", {{381, Money8(6)}, {389, Money8(4)}})});
        Table("creditor", {Card("0011", "E CARDHOLDER", "4111111111111111", "0927", "9")});
    }
};

TEST_F(CardTwoOpenWeeks, ACardPaymentPaysTheOlderWeekWithItsAllocationAndLeavesTheNewerOneOpen) {
    Run([&](CredCtrlR& f) {
        Start(f, "01092024");
        d.check(f.Check5[6]);
        d.check(f.Check5[7]);
        d.answer(vbYes, "Charge 1 customer(s) a total of $4.00 by card and enter their payments?");
        d.answer(vbOK);
        Produce(f, 5);
        OpenWeeks();
    });
    const std::vector<std::string> pays = DbfRecords(dir() + "cpayment.dbf");
    ASSERT_EQ(pays.size(), 1u);
    EXPECT_EQ(pays[0], " 001120240913    4.003      1C      ");
    // The bucket of the older week went down by what its allocation record pays.
    EXPECT_EQ(Buckets(DbfRecords(dir() + "customer.dbf")[0]),
              "0.00 6.00 0.00 0.00 0.00 0.00 0.00 0.00 0.00 ");
    const std::vector<std::string> alloc = DbfRecords(dir() + "payinv.dbf");
    ASSERT_EQ(alloc.size(), 1u);
    EXPECT_EQ(alloc[0], " 001120240901      1    4.00");
    const std::vector<std::string> lines = DbfRecords(dir() + "invprod.dbf");
    EXPECT_EQ(lines[0].substr(44, 1) + lines[0].substr(48, 7), "11111111");
    EXPECT_EQ(lines[1].substr(44, 1) + lines[1].substr(48, 7), std::string(8, ' '));
    EXPECT_EQ(open_, (std::vector<std::string>{"2024-09-08          6.00      0.00"}));
}

// The balance at 1 September holds an opening balance of 5.00 of a week without sales beside the
// older week: the charge of 9.00 pays both, the opening balance by its own week's record, as a
// typed payment of 9.00 with both ticked would; the week to 8 September, newer than the
// balance, stays open.
TEST_F(CardTwoOpenWeeks, AChargeBeyondTheWeeksOfItsBalanceDateLeavesTheNewerWeekOpen) {
    Table("adjust", {Rec(56, {{2, "0011"}, {6, "20240801"}, {14, Money8(5)}, {41, "O"}})});
    Table("customer", {Customer("0011", "E. CARD", " 1", "15.00",
                                {{381, Money8(6)}, {389, Money8(4)}, {437, Money8(5)}})});
    Run([&](CredCtrlR& f) {
        Start(f, "01092024");
        d.check(f.Check5[6]);
        d.check(f.Check5[7]);
        d.answer(vbYes, "Charge 1 customer(s) a total of $9.00 by card and enter their payments?");
        d.answer(vbOK);
        Produce(f, 5);
        OpenWeeks();
    });
    EXPECT_EQ(
        DbfRecords(dir() + "payinv.dbf"),
        (std::vector<std::string>{" 001120240804      1    5.00", " 001120240901      1    4.00"}));
    const std::vector<std::string> lines = DbfRecords(dir() + "invprod.dbf");
    EXPECT_EQ(lines[1].substr(44, 1) + lines[1].substr(48, 7), std::string(8, ' '));
    // The payment screen offers the newer week whole, and its bucket holds the same.
    EXPECT_EQ(open_, (std::vector<std::string>{"2024-09-08          6.00      0.00"}));
    EXPECT_EQ(Buckets(DbfRecords(dir() + "customer.dbf")[0]),
              "0.00 6.00 0.00 0.00 0.00 0.00 0.00 0.00 0.00 ");
}

// A card customer listed by months (invoiced monthly, the firm listing such customers by months):
// the charge at the balance date pays the months begun by then as a typed payment of it with
// those months ticked would, each payinv record dated its month's last day; the months the
// payment screen offers then add up to the balance.
class CardTwoMonths : public CardRun {
  protected:
    void SetUp() override {
        CardRun::SetUp();
        core().WeekRec.WeekDay1 = "2";  // weeks from Monday
        s().cfg.Config3.SetUnpaidMonthly("1");
        Table("product", {fixture::WeeksProduct()});
        Table("prdprice", {fixture::WeeksPrice()});
        Table("invprod", fixture::SalesOverTwoMonths("0011"));
        Table("adjust");
        Table("payinv");
        Table("customer", {Customer("0011", "E. CARD", " 1", "16.00", {{274, "4"}})});
        Table("creditor", {Card("0011", "E CARDHOLDER", "4111111111111111", "0927", "9")});
    }
    // The card run at the balance date, with the months the payment screen then offers.
    void Charge(const char* date, const char* question) {
        Run([&](CredCtrlR& f) {
            Start(f, date);
            d.check(f.Check5[6]);
            d.check(f.Check5[7]);
            d.answer(vbYes, question);
            d.answer(vbOK);
            Produce(f, 5);
            open_ = fixture::OpenMonthsOfFirstCustomer(s(), dir());
        });
    }
    // The Paid flag of each sales line, and the customer's balance.
    std::string PaidFlags() {
        std::string paid;
        for (const std::string& l : DbfRecords(dir() + "invprod.dbf")) paid += l.substr(44, 1);
        return paid;
    }
    std::string Balance() {
        return shared::Trim(DbfRecords(dir() + "customer.dbf")[0].substr(362, 10));
    }
    std::vector<std::string> open_;
};

// July in full and August's first days (in the week from 29 July): August stays part paid.
TEST_F(CardTwoMonths, ACardPaymentPaysTheMonthsBegunByItsBalanceDate) {
    Charge("04082024", "Charge 1 customer(s) a total of $10.00 by card and enter their payments?");
    EXPECT_EQ(
        DbfRecords(dir() + "payinv.dbf"),
        (std::vector<std::string>{" 001120240731      1    6.00", " 001120240831      1    4.00"}));
    EXPECT_EQ(PaidFlags(), "110");
    EXPECT_EQ(open_, (std::vector<std::string>{"2024-08-31         10.00      4.00"}));
    EXPECT_EQ(Balance(), "6.00");
}

// August not begun by the balance date: July alone is paid, August's sales stay open whole.
TEST_F(CardTwoMonths, AMonthNotBegunByTheBalanceDateStaysOpen) {
    Charge("31072024", "Charge 1 customer(s) a total of $6.00 by card and enter their payments?");
    EXPECT_EQ(DbfRecords(dir() + "payinv.dbf"),
              (std::vector<std::string>{" 001120240731      1    6.00"}));
    EXPECT_EQ(PaidFlags(), "11 ");
    EXPECT_EQ(open_, (std::vector<std::string>{"2024-08-31         10.00      0.00"}));
    EXPECT_EQ(Balance(), "10.00");
}

// An account fee in June, a month without sales: the charge at 4 August pays it by a record of
// June's own beside July's and August's, never on a month that did not charge it; the months
// offered then are those of the run without the fee, and add up to the balance.
TEST_F(CardTwoMonths, AFeeOfAMonthWithoutSalesIsPaidOnItsOwnMonth) {
    Table("adjust", {Rec(56, {{2, "0011"}, {6, "20240615"}, {14, Money8(1)}, {41, "I"}})});
    Table("customer", {Customer("0011", "E. CARD", " 1", "17.00", {{274, "4"}})});
    Charge("04082024", "Charge 1 customer(s) a total of $11.00 by card and enter their payments?");
    EXPECT_EQ(
        DbfRecords(dir() + "payinv.dbf"),
        (std::vector<std::string>{" 001120240630      1    1.00", " 001120240731      1    6.00",
                                  " 001120240831      1    4.00"}));
    EXPECT_EQ(PaidFlags(), "110");
    EXPECT_EQ(open_, (std::vector<std::string>{"2024-08-31         10.00      4.00"}));
    EXPECT_EQ(Balance(), "6.00");
}

// A card run at 1 September after what another program saved since (a credit, a payment of the
// newer week, a part payment of the older one): each case charges the balance at the date less
// the payments and credits after it, save what paid the newer week, and the closing message names
// the customer and why; the Payments screen then offers exactly the balance. On one PC (saved
// before the run) and on two (saved while the run waits at its lock, after the question was
// answered for the control's charge): the same tables either way.
TEST_F(CardTwoOpenWeeks, ARunChargesTheBalanceAtTheDateLessThePaymentsAndCreditsOfItsAccounts) {
    const std::string path = dir() + "private/Cardfast.csv";
    for (const fixture::AfterTheDate& c : fixture::AfterTheDateCases("0011")) {
        std::map<std::string, V> tables[2];
        for (const bool twoPcs : {false, true}) {
            SCOPED_TRACE(std::string(c.what) + (twoPcs ? " on two PCs" : " on one PC"));
            std::filesystem::remove_all(dir() + "private");
            Remove("number.dat");
            Table("invprod", c.lines);
            Table("payinv");
            Table("adjust");
            Table("cpayment");
            Table("customer", {Customer("0011", "E. CARD", " 1", c.balance)});
            if (!twoPcs) fixture::SavedOnOtherPc(clock_, dir(), c.saved);
            shared::UpdateLock other(dir());
            if (!twoPcs) other.Release();
            const std::string named = fixture::AfterTheDateLine(c, "0011");
            Run([&](CredCtrlR& f) {
                Start(f, "01092024");
                d.check(f.Check5[6]);
                d.check(f.Check5[7]);
                if (twoPcs) {
                    d.answer(vbYes,
                             "Charge 1 customer(s) a total of $4.00 by card and enter "
                             "their payments?");
                    d.atDoEvents(1, [&] {
                        fixture::SavedOnOtherPc(clock_, dir(), c.saved);
                        other.Release();
                    });
                } else if (c.charge > 0) {
                    d.answer(vbYes, "Charge 1 customer(s) a total of $" +
                                        shared::Trim(Money8(c.charge)) +
                                        " by card and enter their payments?" + named);
                }
                d.answer(vbOK,
                         (c.charge > 0
                              ? "Card file written to " + path
                              : std::string(
                                    "No customer is charged by card: no card file was written.")) +
                             named);
                Produce(f, 5);
                OpenWeeks();
            });
            tables[twoPcs] = fixture::AfterTheRun(dir(), c, open_);
            if (c.charge > 0)
                EXPECT_EQ(Get("private/Cardfast.csv"),
                          "\"E CARDHOLDER\",001120240901,MERCH1,P," +
                              std::to_string(std::llround(c.charge * 100)) +
                              ",4111111111111111,0927,\r\n");
            else
                EXPECT_FALSE(std::filesystem::exists(path));
        }
        EXPECT_EQ(tables[0], tables[1]) << c.what;
    }
}
