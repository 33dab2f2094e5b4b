// Delete Payments over a fixture folder: the payments of the date with the chosen reference are
// freed, each reversed in the ledger (2140 up, 2110 down) and taken off the summary of the
// payer's round; others stay; a second run changes nothing; an empty date or No changes nothing.
#include <gtest/gtest.h>

#include "MaintenanceFixture.h"
#include "keldra/maintenance/DelPayments.h"
#include "platform/forms/Constants.h"

namespace {

namespace cp = shared::schema::cpayment;
namespace cu = shared::schema::customer;
namespace ip = shared::schema::invprod;
namespace pi = shared::schema::payinv;
namespace gl = shared::schema::genled;
namespace sm = shared::schema::summary;

constexpr int kAugust = 2;

class DelPaymentsTest : public MaintenanceFixture {
  protected:
    void SetUp() override {
        MaintenanceFixture::SetUp();
        week("20240812");  // weeks from Monday
        shared::ConfigRecords c = onDisk();
        c.Config1.SetLedgerOn("1");
        c.Config1.SetSummaryOn("1");
        toDisk(c);
        table("customer", {row(cu::kWidth, {{cu::CODE, "0001"}, {cu::ROUNDNO(1), " 1"}}),
                           row(cu::kWidth, {{cu::CODE, "0002"}, {cu::ROUNDNO(1), " 2"}})});
        table("cpayment", {payment("0001", "20240812", "   50.00", "D", 1),
                           payment("0002", "20240812", "   20.00", "D", 2),
                           payment("0001", "20240812", "    7.00", "H", 3),
                           payment("0002", "20240812", "    0.00", "D", 4),
                           payment("0009", "20240812", "    3.00", "D", 5),  // not on file
                           payment("0001", "20240813", "   11.00", "D", 6)});
        std::vector<std::string> accounts;
        for (const char* a : {"1010", "2110", "2140"})
            accounts.push_back(row(gl::kWidth, {{gl::CODE, a}}));
        table("genled", accounts);
        table("summary",
              {row(sm::kWidth,
                   {{sm::DATE, "20240812"}, {sm::ROUND, " 1"}, {sm::PAYTOTAL, "     57.00"}})});
    }
    static std::string payment(const char* cust, const char* date, const char* amount,
                               const char* ref, int num) {
        return row(cp::kWidth, {{cp::CUSTCODE, cust},
                                {cp::DATE, date},
                                {cp::PAYAMOUNT, amount},
                                {cp::PAYREF, ref},
                                {cp::PAYNUM, shared::IntPadLeft(std::to_string(num), 7)}});
    }
    void run(const std::string& date, int answer = forms::vbYes, bool card = false) {
        d.onModal<keldra::DelPayments>("DelPayments", [&](keldra::DelPayments& f) {
            EXPECT_TRUE(f.Option1[0].Value());
            d.type(f.Text1, date);
            if (card) d.click(f.Option1[1]);
            if (!date.empty())
                d.answer(answer,
                         "Are you sure you wish to delete specified payments for " + date + "?");
            if (date.empty() || answer == forms::vbYes) d.answer(forms::vbOK);
            d.click(f.Command1);
            d.click(f.Command2);
        });
        keldra::DelPayments f(st);
        f.Show(forms::vbModal);
    }
    std::string freed() const { return " 000000000000" + std::string(cp::kWidth - 13, ' '); }
};

TEST_F(DelPaymentsTest, DirectDebitsOfTheDateFreedAndReversed) {
    run("12-08-2024");
    EXPECT_EQ(d.messages().back().prompt, "Readjust Customer balances'");
    const auto pays = records("cpayment");
    ASSERT_EQ(pays.size(), 6u);
    for (int i : {0, 1, 3, 4}) EXPECT_EQ(pays[static_cast<std::size_t>(i)], freed()) << i;
    EXPECT_EQ(pays[2], payment("0001", "20240812", "    7.00", "H", 3));
    EXPECT_EQ(pays[5], payment("0001", "20240813", "   11.00", "D", 6));
    EXPECT_DOUBLE_EQ(month("2140", kAugust), 73.00);
    EXPECT_DOUBLE_EQ(month("2110", kAugust), -73.00);
    EXPECT_EQ(shared::FieldAt(find("summary", "20240812 1"), sm::PAYTOTAL), "      7.00");
    EXPECT_EQ(shared::FieldAt(find("summary", "20240812 2"), sm::PAYTOTAL), "    -20.00");
    // The payer not on file: under a blank round.
    EXPECT_EQ(shared::FieldAt(find("summary", "20240812  "), sm::PAYTOTAL), "     -3.00");

    // A second run finds nothing more to delete.
    const auto before = tableBytes();
    run("12-08-2024");
    EXPECT_EQ(d.messages().back().prompt, "Readjust Customer balances'");
    EXPECT_EQ(tableBytes(), before);
}

TEST_F(DelPaymentsTest, OtherReferenceEmptyDateAndNoChangeNothing) {
    const auto before = tableBytes();
    run("12-08-2024", forms::vbYes, true);  // "C": none on that date
    EXPECT_EQ(tableBytes(), before);
    run("");
    EXPECT_EQ(d.messages().back().prompt, "Date MUST be entered!");
    run("12-08-2024", forms::vbNo);
    EXPECT_EQ(tableBytes(), before);
}

TEST_F(DelPaymentsTest, WithoutLedgerAndSummaryOnlyThePaymentsAreFreed) {
    shared::ConfigRecords c = onDisk();
    c.Config1.SetLedgerOn("0");
    c.Config1.SetSummaryOn("0");
    toDisk(c);
    const std::string ledger = getData("genled.dbf"), summary = getData("summary.dbf");
    run("12-08-2024");
    EXPECT_EQ(records("cpayment")[0], freed());
    EXPECT_EQ(getData("genled.dbf"), ledger);
    EXPECT_EQ(getData("summary.dbf"), summary);
}

// The allocation the debits of 12 August wrote is taken back, as far as no other payment pays
// the same account. 0001 (weekly): payment 1 paid the week from 29 July and part of the week from
// 5 August, which the "H" payment 3 pays in part too. 0002 (cash daily): payment 2 paid
// Wednesday 7 August; the Monday of that week a payment of another day paid.
TEST_F(DelPaymentsTest, TheWeeksThePaymentsPaidAreOpenAgainAndTheirPayinvRecordsFreed) {
    week("20240812");  // weeks from Monday
    table("customer",
          {row(cu::kWidth, {{cu::CODE, "0001"}, {cu::ROUNDNO(1), " 1"}}),
           row(cu::kWidth, {{cu::CODE, "0002"}, {cu::ROUNDNO(1), " 2"}, {cu::CASHDAILY, "1"}})});
    const auto line = [](const char* cust, const char* week, const char* paid, const char* days) {
        return row(ip::kWidth, {{ip::CUSTCODE, cust},
                                {ip::DATE, week},
                                {ip::PRODCODE, "0101"},
                                {ip::QTY(1), "  1"},
                                {ip::PAID, paid},
                                {shared::schema::Col{ip::DAYPAID(1).col, 7}, days}});
    };
    const auto part = [](const char* cust, const char* date, int num, const char* amount) {
        return row(pi::kWidth, {{pi::CODE, cust},
                                {pi::DATE, date},
                                {pi::PAYNUM, shared::IntPadLeft(std::to_string(num), 7)},
                                {pi::PAIDAMOUNT, amount}});
    };
    table("invprod",
          {line("0001", "20240729", "1", "1111111"), line("0001", "20240805", "0", "0000000"),
           line("0001", "20240722", "1", "1111111"), line("0002", "20240805", " ", "1 1    ")});
    table("payinv",
          {part("0001", "20240804", 1, "   30.00"), part("0001", "20240811", 1, "   20.00"),
           part("0001", "20240811", 3, "    7.00"), part("0001", "20240728", 3, "    5.00"),
           part("0002", "20240807", 2, "   20.00"), part("0002", "20240805", 9, "    2.00")});
    table("paydet",
          {row(shared::schema::paydet::kWidth, {{shared::schema::paydet::PAYNUM, "      2"},
                                                {shared::schema::paydet::BANK, "WESTPAC"}})});
    run("12-08-2024");
    EXPECT_EQ(
        records("invprod"),
        (std::vector<std::string>{
            line("0001", "20240729", " ", "       "), line("0001", "20240805", "0", "0000000"),
            line("0001", "20240722", "1", "1111111"), line("0002", "20240805", " ", "1      ")}));
    const std::string freedPart = " 000000000000" + std::string(15, ' ');
    EXPECT_EQ(records("payinv"), (std::vector<std::string>{
                                     freedPart, freedPart, part("0001", "20240811", 3, "    7.00"),
                                     part("0001", "20240728", 3, "    5.00"), freedPart,
                                     part("0002", "20240805", 9, "    2.00")}));
    EXPECT_EQ(shared::FieldAt(records("paydet")[0], shared::schema::paydet::PAYNUM), "0000000");
}

// Customers listed by months (invoiced monthly, the firm listing them by months): each payinv
// record is taken back by the account it was written for. 0003's debit paid the week from 29 July
// (a run's record of a week, dated its last day, 4 August) and the typed payment 8 the week from
// 5 August: only the week from 29 July opens. 0004's debit paid July (a month's record, dated its
// last day) and payment 12 August: July's weeks open, August's stays paid.
TEST_F(DelPaymentsTest, AMonthlyCustomersPaymentsGiveBackTheWeeksOrMonthsTheyPaid) {
    week("20240812");  // weeks from Monday
    shared::ConfigRecords c = onDisk();
    c.Config3.SetUnpaidMonthly("1");
    toDisk(c);
    table("customer",
          {row(cu::kWidth, {{cu::CODE, "0003"}, {cu::ROUNDNO(1), " 1"}, {cu::INVPERIOD, "4"}}),
           row(cu::kWidth, {{cu::CODE, "0004"}, {cu::ROUNDNO(1), " 1"}, {cu::INVPERIOD, "4"}})});
    table("cpayment", {payment("0003", "20240812", "   30.00", "D", 7),
                       payment("0003", "20240811", "   25.00", "H", 8),
                       payment("0004", "20240812", "   60.00", "D", 11),
                       payment("0004", "20240812", "   25.00", "H", 12)});
    const auto line = [](const char* cust, const char* week, const char* paid, const char* days) {
        return row(ip::kWidth, {{ip::CUSTCODE, cust},
                                {ip::DATE, week},
                                {ip::PRODCODE, "0101"},
                                {ip::QTY(1), "  1"},
                                {ip::PAID, paid},
                                {shared::schema::Col{ip::DAYPAID(1).col, 7}, days}});
    };
    const auto part = [](const char* cust, const char* date, int num, const char* amount) {
        return row(pi::kWidth, {{pi::CODE, cust},
                                {pi::DATE, date},
                                {pi::PAYNUM, shared::IntPadLeft(std::to_string(num), 7)},
                                {pi::PAIDAMOUNT, amount}});
    };
    const std::string paid = "1111111", open = "       ";
    table("invprod",
          {line("0003", "20240729", "1", paid.c_str()), line("0003", "20240805", "1", paid.c_str()),
           line("0004", "20240722", "1", paid.c_str()), line("0004", "20240729", "1", paid.c_str()),
           line("0004", "20240805", "1", paid.c_str())});
    table("payinv",
          {part("0003", "20240804", 7, "   30.00"), part("0003", "20240811", 8, "   25.00"),
           part("0004", "20240731", 11, "   60.00"), part("0004", "20240831", 12, "   25.00")});
    run("12-08-2024");
    EXPECT_EQ(records("invprod"),
              (std::vector<std::string>{line("0003", "20240729", " ", open.c_str()),
                                        line("0003", "20240805", "1", paid.c_str()),
                                        line("0004", "20240722", " ", open.c_str()),
                                        line("0004", "20240729", " ", open.c_str()),
                                        line("0004", "20240805", "1", paid.c_str())}));
    const std::string freedPart = " 000000000000" + std::string(15, ' ');
    EXPECT_EQ(records("payinv"),
              (std::vector<std::string>{freedPart, part("0003", "20240811", 8, "   25.00"),
                                        freedPart, part("0004", "20240831", 12, "   25.00")}));
}

}  // namespace

namespace {

// A number given twice (a counter file put back): customer 0002's payment by cheque holds the
// number of 0001's direct debit. The run frees the debit and what it wrote; 0002's payment, its
// part of the week it paid and its cheque details stand.
TEST_F(DelPaymentsTest, ANumberGivenTwiceLeavesTheOtherCustomersPayment) {
    week("20240812");
    namespace pd = shared::schema::paydet;
    std::string cheque = payment("0002", "20240809", "    9.00", " ", 1);
    shared::PutField(cheque, cp::PAYTYPE, "1");
    table("cpayment", {payment("0001", "20240812", "   50.00", "D", 1), cheque});
    const auto part = [](const char* cust, const char* date, const char* amount) {
        return row(pi::kWidth, {{pi::CODE, cust},
                                {pi::DATE, date},
                                {pi::PAYNUM, "      1"},
                                {pi::PAIDAMOUNT, amount}});
    };
    const std::string theirs = part("0002", "20240805", "    9.00");
    table("payinv", {part("0001", "20240811", "   50.00"), theirs});
    const std::string details = row(pd::kWidth, {{pd::PAYNUM, "      1"}, {pd::BANK, "NAB"}});
    table("paydet", {details});
    table("invprod", {});
    run("12-08-2024");
    EXPECT_EQ(records("cpayment"), (std::vector<std::string>{freed(), cheque}));
    EXPECT_EQ(records("payinv"),
              (std::vector<std::string>{" 000000000000" + std::string(15, ' '), theirs}));
    EXPECT_EQ(records("paydet"), std::vector<std::string>{details});
}

}  // namespace
