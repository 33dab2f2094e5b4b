// The invoice lines both programs write alike: the age rows by highest bucket and start, the
// weeks to the week's end, the remittance advice with stored texts made fit, the penalty-interest
// lines, the unit price with tax and levy, the contra place and the e-mailed dialect's layouts.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "shared/invoices/GraphicInvoice.h"
#include "shared/invoices/InvoiceLines.h"
#include "shared/records/RecordFields.h"
#include "shared/text/TextHelpers.h"

using namespace shared;
using namespace shared::invoice;

namespace {

// A customer record with the given aged buckets (0-8) set to the given 8-character values.
std::string Customer(const std::vector<std::pair<int, const char*>>& buckets) {
    std::string rec(460, ' ');
    rec.replace(1, 4, "0007");
    rec.replace(5, 8, "J. SMITH");
    rec.replace(30, 2, " 3");
    for (const auto& [j, v] : buckets) rec.replace(static_cast<std::size_t>(372 + 8 * j), 8, v);
    return rec;
}

TEST(InvoiceLines, AgeRowsByHighestBucketAndStart) {
    const std::string cust = Customer({{0, "   10.00"}, {3, "    5.00"}});
    EXPECT_EQ(HighestBucket(cust, 0), 3);
    EXPECT_EQ(HighestBucket(cust, 4), 3);  // none from 4 on: start - 1
    const auto now = AgeRows(cust, 0, 3, false);
    EXPECT_EQ(now[0], std::string(kAgeTitles.substr(0, 39)));
    // Each bucket as its stored characters (blank ones stay blank).
    EXPECT_EQ(now[1], "      10.00" + std::string(18, ' ') + "     5.00");
    // From bucket 2 on, the row cut to the titles' length.
    const auto at = AgeRows(Customer({{2, "    1.00"}, {3, "12345.00"}}), 2, 3, true);
    EXPECT_EQ(at[0], "    Current   7 Days ");
    EXPECT_EQ(at[1], "       1.00 12345.00");
    EXPECT_EQ(AgeRows(cust, 0, 8, false)[0], std::string(kAgeTitles));
}

TEST(InvoiceLines, WeeksToTheWeekEndCountALaterPeriodEndAsTheCurrentWeek) {
    EXPECT_EQ(WeeksToWeekEnd("20240913", "20240913"), 0);
    EXPECT_EQ(WeeksToWeekEnd("20240830", "20240913"), 2);
    EXPECT_EQ(WeeksToWeekEnd("20240831", "20240913"), 1);
    EXPECT_EQ(WeeksToWeekEnd("20240920", "20240913"), 0);
}

TEST(InvoiceLines, RemittanceAdviceWithStoredTextsMadeFit) {
    ConfigRecords cfg;
    cfg.Config1.SetFirmName("VIDI DAIRY _# #_ email x@y");
    cfg.Config1.SetFirmAddress1("1 MAIN ROAD");
    cfg.Config1.SetFirmAddress2("DEMOTOWN");
    cfg.Config2.SetFirmBsb("062000");
    cfg.Config2.SetFirmAccount("123456789");
    cfg.Config2.SetFirmAccTitle("VIDI DAIRY TRUST");
    const std::vector<std::string> plain = RemittanceLines(cfg, Customer({}), false);
    ASSERT_EQ(plain.size(), 5u);
    EXPECT_EQ(plain[0], "~REMITTANCE");
    EXPECT_EQ(plain[1], "# 1" + std::string(45, '_') + "Remittance Advice" + std::string(50, '_'));
    EXPECT_EQ(plain[2].substr(0, 14), "~b REMIT TO:  ");
    EXPECT_EQ(plain[2].size(), 14u + 32 + 50);
    EXPECT_EQ(plain[2].find("#_"), std::string::npos) << plain[2];
    EXPECT_EQ(plain[2].find("_#"), std::string::npos) << plain[2];
    EXPECT_EQ(plain[3], std::string(12, ' ') + "1 MAIN ROAD " + PadRight("DEMOTOWN", 36) +
                            std::string(100, ' '));
    EXPECT_EQ(plain[4], "~b" + std::string(12, ' ') + "ACCOUNT ( 3) 0007 " +
                            PadRight("J. SMITH", 25) + std::string(50, ' '));
    // With the bank details, and the account title as payee.
    cfg.Config3.SetRemitBankTitle("1");
    const std::vector<std::string> bank = RemittanceLines(cfg, Customer({}), true);
    ASSERT_EQ(bank.size(), 6u);
    EXPECT_EQ(bank[2], "~b REMIT TO:  " + PadRight("VIDI DAIRY TRUST", 32) + std::string(50, ' '));
    EXPECT_EQ(bank[4], "~b# 2Account Details  BSB:062000  Account #:123456789   Account Name:" +
                           PadRight("VIDI DAIRY TRUST", 32));
}

TEST(InvoiceLines, PenaltyInterestLinesAlwaysFour) {
    const std::vector<std::string> none = PirLines(true, 0, 0, 1);
    ASSERT_EQ(none.size(), 4u);
    EXPECT_EQ(none[0], "   ");
    EXPECT_EQ(none[1], "# 3 Trading terms C.O.D.. If the account is not paid within  7 days");
    const std::vector<std::string> some = PirLines(true, 5, 2, 1);
    EXPECT_EQ(some[0], " Penalty Interest" + std::string(74, ' ') + "    5.00");
    EXPECT_EQ(some[1],
              "# 3 Trading terms  14 days nett. If the account is not paid within  7 days");
    EXPECT_EQ(PirLines(false, 5, 2, 1)[0],
              "~01 Penalty Interest" + std::string(65, ' ') + "      5.00");
}

TEST(InvoiceLines, UnitPriceWithTaxAndLevyAndTheContraPlace) {
    PricingValues p;
    p.UnitPrice = 2.00;
    p.TaxRate = 0.10;
    p.LevyRate = 11;
    p.LevyLitres = 2;
    EXPECT_DOUBLE_EQ(NumVal(UnitPriceWithTax(p)), 2.42);
    const std::array<std::string, 6> contras = {"", "0100", "0200", "0300", "", ""};
    EXPECT_EQ(ContraIndex("0300", contras), 3);
    EXPECT_EQ(ContraIndex("0400", contras), 0);
}

TEST(InvoiceLines, TheEmailedDialectWidensTheToNamesAndNarrowsTheLinkedBody) {
    using namespace shared::graphic;
    const auto main = SectionLayoutLines(BodyKind::Linked);
    const auto emailed = SectionLayoutLines(BodyKind::Linked, Dialect::Emailed);
    EXPECT_EQ(main[0], " 9102 1640 6040");
    EXPECT_EQ(emailed[0], " 9102 1632 6040");
    EXPECT_EQ(emailed[1].substr(0, 6), " 7110 ");
    EXPECT_EQ(main[1].substr(0, 6), " 7112 ");
    EXPECT_EQ(SectionLayoutLines(BodyKind::Standard, Dialect::Emailed)[1],
              SectionLayoutLines(BodyKind::Standard)[1]);
}

}  // namespace
