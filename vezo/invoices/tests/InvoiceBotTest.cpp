// The graphic footer: the golden footer with brought forward and balance, the invoice-total form
// without brought forward (a penalty-interest customer's interest counted once), five-cent
// rounding, the terms line, the bank details, no remittance, and the age rows at both dates.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "shared/records/RecordFields.h"
#include "shared/schema/Tables.h"
#include "shared/text/TextHelpers.h"
#include "vezo/core/State.h"
#include "vezo/invoices/InvoiceBot.h"
#include "vezo/invoices/tests/InvFixture.h"
#include "vezo/invoices/tests/LineFixture.h"

namespace {

namespace ct = shared::schema::customer;
using linefix::B;
using shared::PadRight;
using shared::PutField;
using vezo::FooterFacts;
using vezo::InvoiceOptions;
using Lines = std::vector<std::string>;

std::string U(int n) {
    return std::string(static_cast<std::size_t>(n), '_');
}

const std::string kTitles =
    "    Current   7 Days  14 days  21 Days  28 Days  35 Days  42 Days  49 Days  56+Days";

// The footers' firm with its bank details.
shared::ConfigRecords Firm() {
    shared::ConfigRecords cfg = linefix::FooterFirm();
    cfg.Config2.SetFirmBsb("063000");
    cfg.Config2.SetFirmAccount("123456789");
    cfg.Config2.SetFirmAccTitle("Vezo Dairy Pty Ltd");
    return cfg;
}

// A balance of 150.02, which the total due rounds to 150.00.
std::string Cust(const std::vector<std::string>& buckets = {}) {
    return linefix::FooterCust("    150.02", buckets);
}

// An adjustment of 5.01, which the footer shows as it is.
FooterFacts Facts(const std::string& cust = Cust()) {
    FooterFacts f = linefix::FooterFacts(cust);
    f.PeriodAdj = 5.01;
    return f;
}

const std::string kMsg1 = PadRight("Thank you for your custom.", 48);
const std::string kMsg2 = PadRight("Closed on Christmas Day.", 48);

// A whole footer of the firm and customer: the summary lines, the terms line (no terms asked),
// the remittance advice down to the account line, the balance lines and the page break.
Lines Footer(const Lines& summary, const Lines& balance) {
    const Lines remit = {
        "# 1",
        "~REMITTANCE",
        "# 1" + U(45) + "Remittance Advice" + U(50),
        "~b REMIT TO:  " + PadRight("Vezo Dairy", 32) + B(50),
        B(12) + "12 Mill Road " + PadRight("Eastfield 3000", 36) + B(100),
        "~b" + B(12) + "ACCOUNT ( 3) 0042 " + PadRight("Corner Store", 25) + B(50),
    };
    Lines out = summary;
    out.insert(out.end(), remit.begin(), remit.end());
    out.insert(out.end(), balance.begin(), balance.end());
    out.push_back("~NewPage");
    return out;
}

TEST(InvoiceBot, GoldenFooterWithBroughtForward) {
    const Lines got = vezo::GraphicFooterLines(Firm(), InvoiceOptions{}, Facts());
    const Lines want = Footer(
        {
            "~SUMMARY",
            "# 1" + U(40) + "For Period 06-09-2024  to  12-09-2024" + U(40),
            B(66) + "Brought Forward         100.00",
            B(4) + kMsg1 + B(14) + "Payments                 40.00",
            // Totals and balances to five cents; brought forward, payments, adjustment as they are.
            B(4) + kMsg2 + B(14) + "Total Nett Sales         50.35",
            B(66) + "Adjustment" + B(10) + "      5.01 ",
            B(66) + "Balance (12-09-2024)    115.35",
        },
        {
            "# 9         Period Ending 12-09-2024",
            "~b# 9        BALANCE OWING    $115.35" + B(60) + "Amount Remitted $" + U(15),
        });
    EXPECT_EQ(got, want);
}

// Without brought forward the closing figure is this period's charges: nett sales plus the
// adjustment shown, a penalty-interest customer's interest (part of the nett) counted once.
TEST(InvoiceBot, InvoiceTotalWithoutBroughtForwardAndPenaltyInterest) {
    InvoiceOptions opt;
    opt.OptNoBroughtFwd = true;
    FooterFacts f = Facts();
    f.NettTotal = 53.33;  // 3.00 of interest shown in the body
    f.PeriodAdj = 13.00;  // 10.00 of adjustments and the interest
    f.PeriodPIR = 3.00;
    f.CustPirFlag = 1;
    f.MsgLine = PadRight("Broken ~crate", 20);  // the reason as stored
    double shown = 0;
    const Lines got = vezo::GraphicFooterLines(Firm(), opt, f, &shown);
    EXPECT_EQ(shown, 10.00);
    const Lines want = Footer(
        {
            "~SUMMARY",
            "# 1" + U(40) + "For Period 06-09-2024  to  12-09-2024" + U(40),
            B(4) + kMsg1,
            B(4) + kMsg2 + B(14) + "Total Nett Sales         53.35",
            B(66) + "Broken crate" + B(8) + "     10.00 ",
            B(66) + U(30),
            B(66) + "Invoice Total            63.35",
        },
        {
            "# 9         Invoice 0042240912",
            "~b# 9        AMOUNT           $63.35" + B(60) + "Amount Remitted $" + U(15),
        });
    EXPECT_EQ(got, want);
}

TEST(InvoiceBot, TermsLine) {
    struct Case {
        const char* name;
        bool terms, refId, eoe, paymentBy, creditor;
        const char* code;
        std::string periodTo, want;
    };
    const Case cases[] = {
        {"payment due by", true, false, false, true, true, "3", "20080630",
         "# 1Terms: Payment due by 21-07-2008"},
        {"nett days", true, false, false, false, true, "2", "20240912", "# 1Terms: Nett 14 Days"},
        {"cash daily and ref id", true, true, true, false, true, "0", "20240912",
         "# 1E.& O.E.    Terms: Cash Daily  Ref ID AB1"},
        {"no creditor record", true, true, false, false, false, "2", "20240912", "# 1"},
        {"nothing asked", false, false, false, true, true, "2", "20240912", "# 1"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        InvoiceOptions opt;
        opt.OptShowTerms = c.terms;
        opt.OptShowRefId = c.refId;
        opt.OptEandOE = c.eoe;
        opt.OptPaymentBy = c.paymentBy;
        FooterFacts f = Facts();
        f.PeriodTo = c.periodTo;
        f.HasCreditor = c.creditor;
        f.TermsCode = c.code;
        f.RefId = "AB1";
        EXPECT_EQ(vezo::GraphicFooterLines(Firm(), opt, f)[7], c.want);
    }
}

// The bank details line under the payee; without the remittance advice the document ends with
// the terms line and the page break.
TEST(InvoiceBot, BankDetailsAndNoRemittance) {
    InvoiceOptions opt;
    opt.OptDirectDebitInfo = true;
    Lines got = vezo::GraphicFooterLines(Firm(), opt, Facts());
    EXPECT_EQ(got[12], "~b# 2Account Details  BSB:063000  Account #:123456789   Account Name:" +
                           PadRight("Vezo Dairy Pty Ltd", 32));
    opt.OptNoRemittance = true;
    got = vezo::GraphicFooterLines(Firm(), opt, Facts());
    ASSERT_EQ(got.size(), 9u);
    EXPECT_EQ(got[7], "# 1");
    EXPECT_EQ(got[8], "~NewPage");
}

// The age section: as at today up to the oldest bucket that is not 0 (none: the current one
// alone), with the customer's balance; as at the invoice date from bucket G (weeks from the
// period end to the current week's end), nothing but the total for G of 9 or more.
TEST(InvoiceBot, AgeRowsAtBothDates) {
    const std::string remit = B(60) + "Amount Remitted $" + U(14);
    const std::vector<std::string> buckets = {"   10.00", "    0.00", "   20.00", "    5.00"};
    struct Case {
        const char* name;
        std::vector<std::string> buckets;
        bool atInvoiceDate;
        std::string periodTo;
        Lines want;  // from "~AGE" to the TOTAL DUE line
    };
    const Case cases[] = {
        {"today, oldest 3 weeks",
         buckets,
         false,
         "20240912",
         {"~AGE", kTitles.substr(0, 39), "      10.00     0.00    20.00     5.00",
          "~b# 9        TOTAL DUE $150.00" + remit}},
        {"today, nothing owing",
         {},
         false,
         "20240912",
         {"~AGE", "   ", "   " + B(8), "~b# 9        TOTAL DUE $150.00" + remit}},
        {"invoice date two weeks back",
         buckets,
         true,
         "20240829",
         {"~AGE", kTitles.substr(0, 21), "      20.00     5.00",
          "~b# 9        TOTAL DUE (29-08-2024) $115.35" + remit}},
        {"invoice date nine weeks back",
         buckets,
         true,
         "20240711",
         {"~AGE", "~b# 9        TOTAL DUE (11-07-2024) $115.35" + remit}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        shared::ConfigRecords cfg = Firm();
        cfg.Config1.SetShowAgeAnalysis("1");
        cfg.Config2.SetAgeAtInvoiceDate(c.atInvoiceDate ? "1" : "0");
        FooterFacts f = Facts(Cust(c.buckets));
        f.PeriodTo = c.periodTo;
        const Lines got = vezo::GraphicFooterLines(cfg, InvoiceOptions{}, f);
        ASSERT_GE(got.size(), 14u + c.want.size());
        EXPECT_EQ(Lines(got.begin() + 13, got.begin() + 13 + static_cast<long>(c.want.size())),
                  c.want);
        EXPECT_EQ(got.back(), "~NewPage");
    }
}

}  // namespace

namespace {

class InvoiceBotWriter : public invfix::InvFolder {};

// The message is exactly the customer's permanent one: a customer with only a daily message
// gets the run's chosen standard message. The terms come from the customer's credit-control
// record; a penalty-interest customer's adjustment stays reduced.
TEST_F(InvoiceBotWriter, PermanentMessageTermsAndReducedAdjustment) {
    namespace cm = shared::schema::cmessage;
    namespace cr = shared::schema::creditor;
    auto message = [](const char* code, const char* text, const char* fill) {
        std::string r(cm::kWidth, ' ');
        PutField(r, cm::CODE, code);
        PutField(r, cm::MSGTEXT, text);
        PutField(r, cm::FILL, fill);
        return r;
    };
    std::string terms(cr::kWidth, ' ');
    PutField(terms, cr::CODE, "0042");
    PutField(terms, cr::TERMSCODE, "2");
    Table("cmessage",
          {message("0042", "Daily ~note", "XIM"), message("0043", "Pay by Friday", "   "),
           message("0043", "Daily too", "XIM")});
    Table("creditor", {terms});
    cfg.Config2.SetNewInvoiceFormat("1");
    Open({invfix::Cust("0042", "Corner Store"), invfix::Cust("0043", "Milk Bar")});
    s().PeriodFrom = "20240906";
    s().PeriodTo = "20240912";
    run.Opt.MessageChoice = "Thank you";
    run.Opt.OptShowTerms = true;
    for (const char* code : {"0042", "0043"}) {
        Load(code);
        s().Figs = {};
        s().Figs.PeriodAdj = 13;
        s().Figs.PeriodPIR = 3;
        run.CustPirFlag = 1;
        double nett = 10;
        vezo::InvoiceBot(s(), run, nett);
        EXPECT_EQ(s().Figs.PeriodAdj, 10);
    }
    const Lines rep = Report();
    ASSERT_EQ(rep.size(), 2u * 16u);
    EXPECT_EQ(rep[3], B(4) + PadRight("Thank you", 48) + B(14) + "Payments                  0.00");
    EXPECT_EQ(rep[7], "# 1Terms: Nett 14 Days");
    EXPECT_EQ(rep[16 + 3],
              B(4) + PadRight("Pay by Friday", 48) + B(14) + "Payments                  0.00");
    EXPECT_EQ(rep[16 + 7], "# 1");
}

}  // namespace
