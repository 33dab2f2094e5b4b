// The previous payments report: a customer's payments from the From date until the first after
// To, each with its allocations on lines of their own (no cap on their number), the label by
// invoice period, the empty date boxes refused, and the form opened from the payment screen with
// payinv's order put back for it.
#include "shared/records/RecordFields.h"
#include "shared/records/Tables.h"
#include "shared/schema/Tables.h"
#include "shared/text/DateHelpers.h"
#include "shared/text/TextHelpers.h"
#include "vezo/accounts/Forms.h"
#include "vezo/accounts/LinkedPay.h"
#include "vezo/accounts/OpenAccounts.h"
#include "vezo/accounts/Payments.h"
#include "vezo/accounts/tests/SeptemberFolder.h"
#include "vezo/core/tests/Fixture.h"

namespace {

using fixture::Rec;
namespace ps = vezo::payslot;

std::string Cust(const std::string& code, const std::string& name, const std::string& period) {
    return Rec(shared::schema::customer::kWidth, {{2, code}, {6, name}, {274, period}});
}
std::string Pay(const std::string& code, const std::string& date, double amount, int num) {
    return Rec(shared::schema::cpayment::kWidth, {{2, code},
                                                  {6, date},
                                                  {14, shared::FormatMoney(amount, 8)},
                                                  {22, "0"},
                                                  {23, shared::PadLeft(std::to_string(num), 7)}});
}
std::string Alloc(const std::string& code, const std::string& date, int num, double part) {
    return Rec(shared::schema::payinv::kWidth, {{2, code},
                                                {6, date},
                                                {14, shared::PadLeft(std::to_string(num), 7)},
                                                {21, shared::FormatMoney(part, 8)}});
}

class LinkedPayTest : public accfix::SeptemberFolder {
  protected:
    void SetUp() override {
        StartSeptember("20240912");
        s().ClosedDate = "20240101";
        Table("customer", {Cust("0001", "A CAFE", "1"), Cust("0002", "B SHOP", "9")});
        // 0001: one payment before the range, one on From over three weeks, one without
        // allocations, one after To; 0002's payment inside the range is another customer's.
        Table("cpayment", {Pay("0001", "20240801", 5, 1), Pay("0001", "20240810", 60, 2),
                           Pay("0001", "20240820", 7.5, 3), Pay("0001", "20240905", 9, 4),
                           Pay("0002", "20240815", 3, 5)});
        Table("payinv", {Alloc("0001", "20240726", 1, 5), Alloc("0001", "20240802", 2, 20),
                         Alloc("0001", "20240809", 2, 30), Alloc("0001", "20240726", 2, 10),
                         Alloc("0002", "20240809", 5, 3)});
        for (const char* t :
             {"invprod", "product", "prdprice", "paydet", "credit", "adjust", "creditor"})
            Table(t);
    }
    std::vector<std::string> Lines() {
        std::vector<std::string> out;
        const std::string text = Get("report105AB.fil");
        for (std::size_t p = 0, e; (e = text.find("\r\n", p)) != std::string::npos; p = e + 2)
            out.push_back(text.substr(p, e - p));
        return out;
    }
};

const std::string kBlank22(22, ' ');

TEST_F(LinkedPayTest, PaymentsWithTheirAllocationsFromTheFromDateToTheFirstAfterTo) {
    vezo::OpenPaymentTables(s(), false);
    const std::string first = " 10-08-2024       60.00    ";
    // The allocations in payinv's PAYNUM order (stored order within one payment).
    const std::vector<std::string> want = {
        first + "02-08-2024       20.00", std::string(27, ' ') + "09-08-2024       30.00",
        std::string(27, ' ') + "26-07-2024       10.00", " 20-08-2024        7.50    " + kBlank22};
    EXPECT_EQ(vezo::LinkedPayLines(s(), "0001", "20240810", "20240831"), want);
    // Columns: payment date 2-11, amount 16-23, invoice date 28-37, part 42-49.
    EXPECT_EQ(want[0].substr(1, 10), "10-08-2024");
    EXPECT_EQ(want[0].substr(15, 8), "   60.00");
    EXPECT_EQ(want[1].substr(27, 10), "09-08-2024");
    EXPECT_EQ(want[1].substr(41, 8), "   30.00");
    // payinv is left on its DATE order (CODE + DATE finds a record).
    EXPECT_EQ(shared::SeekRecord(core(), "000120240809", ps::kPayInv), 0);
    // A range inside one day, and a range before every payment.
    EXPECT_EQ(vezo::LinkedPayLines(s(), "0001", "20240820", "20240820"),
              std::vector<std::string>{" 20-08-2024        7.50    " + kBlank22});
    EXPECT_TRUE(vezo::LinkedPayLines(s(), "0001", "20230101", "20231231").empty());
}

TEST_F(LinkedPayTest, EveryAllocationOfAPaymentIsListed) {
    std::vector<std::string> parts;
    for (int i = 0; i < 61; ++i)
        parts.push_back(Alloc("0001", shared::AddDays("20240101", 7 * i), 9, 1));
    Table("cpayment", {Pay("0001", "20241001", 61, 9)});
    Table("payinv", parts);
    vezo::OpenPaymentTables(s(), false);
    const auto ls = vezo::LinkedPayLines(s(), "0001", "20241001", "20241001");
    ASSERT_EQ(ls.size(), 61u);
    EXPECT_EQ(ls.back(), std::string(27, ' ') + shared::YmdToDmy(shared::AddDays("20240101", 420)) +
                             "        1.00");
}

TEST(LinkedPayLabel, CodeNameAndThePeriodWordOnASecondLine) {
    const std::pair<const char*, const char*> cases[] = {
        {"1", "Weekly"},  {"2", "Fortnightly"}, {"3", "Monthly (by Week)"},
        {"4", "Monthly"}, {"9", "Contract"},    {" ", "Contract"}};
    for (auto [period, word] : cases) {
        SCOPED_TRACE(period);
        EXPECT_EQ(vezo::LinkedPayLabel(Cust("0001", "A CAFE", period)),
                  " 0001 " + shared::PadRight("A CAFE", 25) + "\r" + word + " Invoices");
    }
}

TEST_F(LinkedPayTest, OpenedFromThePaymentScreen) {
    std::vector<std::string> lines;
    d.onModal<vezo::Payments>("Payments", [&](vezo::Payments& p) {
        d.type(p.Text1, "1");
        d.press(forms::vbKeyReturn);
        d.onModal<vezo::LinkedPay>("LinkedPay", [&](vezo::LinkedPay& f) {
            EXPECT_EQ(f.Label1[0].Caption(), vezo::LinkedPayLabel(s().CustRec));
            EXPECT_TRUE(f.Option4.Value());
            // Neither date box may be empty.
            d.type(f.Text1[0], "10-08-2024");
            d.click(f.Command1);
            d.type(f.Text1[1], "31-08-2024");
            f.Text1[0].setText("");
            d.click(f.Command1);
            EXPECT_EQ(core().ReportNo, 0);
            EXPECT_FALSE(Exists("report105AB.fil"));
            d.type(f.Text1[0], "10-08-2024");
            d.type(f.Text1[1], "31-08-2024");
            d.press(forms::vbKeyF2);
            EXPECT_EQ(core().ReportNo, 105);
            EXPECT_EQ(f.ActiveControl(), &f.Command2);
            d.press(forms::vbKeyEscape);
        });
        d.click(p.Command6);
        EXPECT_EQ(core().ReportNo, 0);
        // The payment screen's payinv order is back on DATE.
        EXPECT_EQ(shared::SeekRecord(core(), "000120240809", ps::kPayInv), 0);
        d.click(p.Command4);
    });
    d.answer(forms::vbOK, "You must specify a Valid Date!");
    d.answer(forms::vbOK, "You must specify a Valid Date!");
    ASSERT_TRUE(s().OpenForm("Payments"));
    const auto ls = Lines();
    ASSERT_EQ(ls.size(), 8u);
    EXPECT_EQ(ls[0], " 8 72  210 16 8 2810 42 8");
    EXPECT_EQ(ls[1], " Report from 10-08-2024 to 31-08-2024.");
    EXPECT_EQ(ls[2], "#5 0001  " + shared::PadRight("A CAFE", 25));
    EXPECT_EQ(ls[3], " Pay Date        Amount    Invoice       Alloc'tn  ");
    EXPECT_EQ(ls[4], " 10-08-2024       60.00    02-08-2024       20.00");
}

}  // namespace
