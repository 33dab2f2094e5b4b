// The text footer lines of an invoice: golden plain footer, the balance block (no age analysis,
// age rows as at today and at the invoice date), terms and remittance options, the positioned
// and plain forms, and the penalty-interest lines.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "shared/records/RecordFields.h"
#include "shared/schema/Tables.h"
#include "shared/text/TextHelpers.h"
#include "vezo/invoices/InvFooter.h"
#include "vezo/invoices/tests/LineFixture.h"

namespace {

namespace ct = shared::schema::customer;
using linefix::B;
using linefix::D;
using shared::PadRight;
using shared::PutField;
using vezo::FooterFacts;
using vezo::InvoiceOptions;
using Lines = std::vector<std::string>;

const std::string kRemitted = "Amount Remitted $...............";
// Each of the nine titles takes nine characters after a margin of three, so the first n columns
// are the first 3 + 9n characters: 39 for four columns, 21 for two.
const std::string kTitles =
    "     Current   7 Days  14 days  21 Days  28 Days  35 Days  42 Days  49 Days  56+Days";

shared::ConfigRecords Firm() {
    return linefix::FooterFirm();
}

// A balance of 150.00; buckets as stored (index 0 the current week).
std::string Cust(const std::vector<std::string>& buckets = {}) {
    // The stored balance is 150.00 whatever buckets are passed. It differs on purpose from the
    // 115.33 worked out for the period, so a test can tell which of the two a line prints.
    return linefix::FooterCust("    150.00", buckets);
}

FooterFacts Facts(const std::string& cust = Cust()) {
    return linefix::FooterFacts(cust);
}

// The balance is 100.00 opening + 50.33 sales - 40.00 payments + 5.00 adjustment = 115.33. Taking
// the rounded 50.35 from the sales line instead would give 115.35. With default options there is
// no terms line, and the remittance advice follows the balance directly.
TEST(InvFooter, PlainTextFooterGolden) {
    const Lines got = vezo::PlainFooterLines(Firm(), InvoiceOptions{}, Facts());
    const Lines want = {
        D(28) + "For Period 06-09-2024  to  12-09-2024" + D(29),
        "~ 1" + B(63) + "Opening Balance        100.00",
        // Only the nett sales are rounded to five cents; the balance keeps its cents.
        "~ 1    " + PadRight("Thank you for your custom.", 48) + B(11) +
            "Total Nett Sales        50.35",
        "~ 1    " + PadRight("Closed on Christmas Day.", 48) + B(11) +
            "Payments                40.00",
        "~ 1" + B(63) + "Adjustment               5.00 ",
        "~ 1" + B(59) + "Balance at 12-09-2024      115.33",
        "~35" + D(35) + "Remittance Advice" + D(41),
        " REMIT TO : " + PadRight("Vezo Dairy", 32),
        B(11) + "12 Mill Road " + PadRight("Eastfield 3000", 36),
        "~01    ACCOUNT ( 3) 0042 " + PadRight("Corner Store", 25),
        "  Period Ending 12-09-2024",
        "~14   BALANCE OWING      115.33" + B(10) + kRemitted,
        "~66" + B(79),
    };
    EXPECT_EQ(got, want);
}

// The label field is 19 characters wide, so a 12-character message leaves room for only "Adjustm".
// The tilde is taken out of the message, and the star replaces the closing blank once the
// adjustments carry GST.
TEST(InvFooter, AdjustmentLabelAndPenaltyInterest) {
    FooterFacts f = Facts();
    f.MsgLine = "Broken ~crate";
    f.PeriodAdjGst = 0.5;
    EXPECT_EQ(vezo::PlainFooterLines(Firm(), InvoiceOptions{}, f)[4],
              "~ 1" + B(63) + "Broken crateAdjustm      5.00*");
    // 3.00 interest in 13.00 of adjustments: the line shows 10.00, the balance counts 13.00 once.
    f = Facts();
    f.PeriodAdj = 13;
    f.PeriodPIR = 3;
    f.CustPirFlag = 1;
    double shown = 0;
    const Lines got = vezo::PlainFooterLines(Firm(), InvoiceOptions{}, f, &shown);
    EXPECT_EQ(got[4], "~ 1" + B(63) + "Adjustment              10.00 ");
    // 120.33 is 100.00 + 50.33 - 40.00 + 10.00, so the balance agrees with the adjustment printed
    // on the line above it.
    EXPECT_EQ(got[5], "~ 1" + B(59) + "Balance at 12-09-2024      120.33");
    // The last argument hands back the adjustment as printed, after the interest is taken off:
    // 13.00 - 3.00.
    EXPECT_EQ(shown, 10);
}

TEST(InvFooter, TermsRefIdAndNoRemittance) {
    const auto& base = Facts();
    struct Case {
        const char* name;
        bool terms, eoe, refId, creditor;
        const char* code;
        std::string want;  // "" no line
    };
    // The terms code selects the wording: 0 is cash daily, 1 is 7 days and 2 is 14 days. Terms and
    // Ref ID need a creditor, so the last case prints no line although both options are on, while
    // E.& O.E. appears without one.
    const std::vector<Case> cases = {
        {"terms 2", true, false, false, true, "2", "~ 1Terms: Nett 14 Days"},
        {"terms 0", true, false, false, true, "0", "~ 1Terms: Cash Daily"},
        {"E&OE alone", false, true, false, false, "2", "~ 1 E.& O.E.    "},
        {"all", true, true, true, true, "1", "~ 1 E.& O.E.    Terms: Nett 7 Days  Ref ID AB "},
        {"no creditor", true, false, true, false, "2", ""},
    };
    for (const Case& c : cases) {
        InvoiceOptions opt;
        opt.OptShowTerms = c.terms;
        opt.OptEandOE = c.eoe;
        opt.OptShowRefId = c.refId;
        opt.OptNoRemittance = true;
        FooterFacts f = base;
        f.HasCreditor = c.creditor;
        f.TermsCode = c.code;
        f.RefId = "AB";
        const Lines got = vezo::PlainFooterLines(Firm(), opt, f);
        // Without the remittance advice the terms line is followed by the new page alone.
        ASSERT_EQ(got.size(), c.want.empty() ? 7u : 8u) << c.name;
        if (!c.want.empty()) {
            EXPECT_EQ(got[6], c.want) << c.name;
        }
        EXPECT_EQ(got.back(), "~66" + B(79)) << c.name;
    }
}

// The two settings give two layouts. As at today, the rows start at the current bucket, under a
// dated heading, and the total is the stored balance; as at the invoice date, they start at a
// later bucket, have no heading, and the total is the period's balance with its date.
TEST(InvFooter, BalanceBlockAgeRows) {
    const std::string z = "    0.00";
    shared::ConfigRecords today = Firm();
    today.Config1.SetShowAgeAnalysis("1");
    shared::ConfigRecords invoiceDate = today;
    invoiceDate.Config2.SetAgeAtInvoiceDate("1");
    // The buckets add up to the balance of 150.00. The zero in the second one checks that an empty
    // bucket between filled ones is still printed.
    const std::string three = Cust({"   20.00", z, "   30.00", "  100.00"});
    // Only the end of the current week moves. The invoice period still ends on 12-09-2024, so the
    // distance between the two dates decides the first bucket.
    auto at = [](const std::string& cust, const std::string& weekEnd) {
        FooterFacts f = Facts(cust);
        f.WeekEndDate = weekEnd;
        return f;
    };
    const std::string totalToday = "~ 1     TOTAL DUE     150.00" + B(22) + kRemitted;
    const std::string totalAt = "~ 1     TOTAL DUE (12-09-2024)    115.33" + B(20) + kRemitted;
    // G is the number of whole weeks from the period's end to the week's end: 12 to 26 September
    // is 14 days, so G is 2 and the rows start at the 30.00 bucket, under the titles from
    // "Current" on. Columns stop at the last filled bucket, here index 3. On 14 November G is 9,
    // past the last bucket at index 8, and only the total remains. When no bucket from the start
    // holds money, the two rows stay but are blank.
    const struct {
        const char* name;
        shared::ConfigRecords cfg;
        FooterFacts f;
        Lines want;
    } cases[] = {
        {"today, b = 3",
         today,
         at(three, "20240912"),
         {"    Current Age Analysis 13-09-2024", kTitles.substr(0, 39),
          "      20.00     0.00    30.00   100.00", totalToday}},
        {"today, all zero",
         today,
         at(Cust(), "20240912"),
         {"    Current Age Analysis 13-09-2024", B(3), "   " + B(8), totalToday}},
        {"invoice date, G = 2",
         invoiceDate,
         at(three, "20240926"),
         {kTitles.substr(0, 21), "      30.00   100.00", totalAt}},
        {"invoice date, G = 2, nothing owed from there",
         invoiceDate,
         at(Cust({"   20.00"}), "20240926"),
         {B(3), "  ", totalAt}},
        {"invoice date, G = 9", invoiceDate, at(three, "20241114"), {totalAt}},
        // A period after the current week's end reads from the current bucket.
        {"invoice date after the week",
         invoiceDate,
         at(three, "20240905"),
         {kTitles.substr(0, 39), "      20.00     0.00    30.00   100.00", totalAt}},
    };
    for (const auto& c : cases) EXPECT_EQ(vezo::BalanceBlockLines(c.cfg, c.f), c.want) << c.name;
    // No age analysis for the customer: the BALANCE OWING block whatever the run shows.
    std::string noAge = three;
    PutField(noAge, ct::PROMOFLAGS, "6");
    // Only the last line is compared, which is enough to tell the two blocks apart, since the
    // other one ends in TOTAL DUE.
    EXPECT_EQ(vezo::BalanceBlockLines(today, Facts(noAge)).back(),
              "~14   BALANCE OWING      115.33" + B(10) + kRemitted);
}

TEST(InvFooter, PositionedAndPlainForms) {
    FooterFacts f = Facts();
    // This form prints the adjustment without its GST, 5.00 - 1.00 = 4.00, whereas the plain
    // footer prints the full amount with a star. The sales stay at 50.33 here, not rounded to five
    // cents.
    f.PeriodAdjGst = 1;
    const Lines pos = vezo::PositionFooterLines(Firm(), f);
    // The text follows the four digits after the tilde with no separator, so "~57230042" is the
    // prefix "~5723" and the customer code 0042. The closing "~66" line carries two digits only.
    const Lines wantPos = {
        "~49 4" + PadRight("Thank you for your custom.", 48) + B(17) + "     50.33",
        "~50 5" + PadRight("Closed on Christmas Day.", 48) + " ADJUSTMENT           4.00*",
        "~5269    115.33",
        "~5411" + PadRight("Vezo Dairy", 32),
        "~5511" + PadRight("12 Mill Road", 36),
        "~5611" + PadRight("Eastfield 3000", 36),
        "~57230042" + B(44) + "12-09-24",
        "~59 9" + PadRight("Corner Store", 25),
        "~60 9" + PadRight("4 High St", 25) + B(35) + "     50.33",
        "~61 9" + B(25),
        "~63 9" + B(25) + B(35) + "    115.33",
        "~66" + B(79),
    };
    EXPECT_EQ(pos, wantPos);
    // With 1.00 of adjustment and 1.00 of GST the net amount is zero. Label and amount are then
    // left out, but the star stays because there is still GST.
    f.PeriodAdj = 1;
    EXPECT_EQ(vezo::PositionFooterLines(Firm(), f)[1],
              "~50 5" + PadRight("Closed on Christmas Day.", 48) + " *");
    // A fresh set of facts is used, so the changes to f above play no part. The date and balance
    // appear twice on one line, and the second message is padded to 46 characters, not 48.
    const Lines plain = vezo::FormPlainFooterLines(Facts());
    const Lines wantPlain = {" ",
                             B(36) + "12-09-2024 $   115.33" + B(4) + "12-09-2024    115.33",
                             "   ",
                             "  ",
                             "   ",
                             B(5) + PadRight("Thank you for your custom.", 48),
                             B(5) + PadRight("Closed on Christmas Day.", 46),
                             "  ",
                             "  "};
    EXPECT_EQ(plain, wantPlain);
}

// The arguments are the layout, the interest, the terms code and the number of weeks allowed for
// payment. Code 0 reads C.O.D., 1 is 7 days and 2 is 14 days.
TEST(InvFooter, PenaltyInterestLines) {
    const std::string tail2 =
        " interest will be charged on the outstanding balance as prescribed under";
    const std::string tail3 = " the Penalty Interest Rates Act, until Paid.";
    // Without interest the first line is still there but blank, so the result has four lines
    // either way.
    EXPECT_EQ(vezo::PirLines(false, 0, 0, 1),
              (Lines{"   ", " Trading terms C.O.D.. If the account is not paid within  7 days",
                     tail2, tail3}));
    // Four weeks become 28 days in the sentence, independently of the 14 days that come from the
    // terms code.
    EXPECT_EQ(vezo::PirLines(false, 3, 2, 4),
              (Lines{"~01 Penalty Interest" + B(65) + "      3.00",
                     " Trading terms  14 days nett. If the account is not paid within  28 days",
                     tail2, tail3}));
    // The true layout puts "# 3" before the three sentence lines and starts the interest line
    // without the "~01" code.
    EXPECT_EQ(vezo::PirLines(true, 3, 1, 1),
              (Lines{" Penalty Interest" + B(74) + "    3.00",
                     "# 3 Trading terms  7 days nett. If the account is not paid within  7 days",
                     "# 3" + tail2, "# 3" + tail3}));
}

}  // namespace
