// Five-cent rounding of money text, the tax marker and supply note, and the invoice-text step.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "shared/invoices/InvoiceTotals.h"
#include "shared/reports/ReportText.h"

using namespace shared;

namespace {

ConfigRecords Rounding(const char* flag) {
    ConfigRecords cfg;
    cfg.Config3.SetRoundTo5c(flag);
    return cfg;
}

TEST(InvoiceTotals, Round5cByLastDigit) {
    const ConfigRecords on = Rounding("1");
    struct Case {
        double in;
        const char* want;
    };
    const std::vector<Case> cases = {
        {12.30, "     12.30"},
        {12.31, "     12.30"},
        {12.32, "     12.30"},
        {12.33, "     12.35"},
        {12.34, "     12.35"},
        {12.35, "     12.35"},
        {12.36, "     12.35"},
        {12.37, "     12.35"},
        {12.38, "     12.40"},
        {12.39, "     12.40"},
        {19.98, "     20.00"},
        {0.01, "      0.00"},
        // Negative amounts round as their absolute value and keep the sign.
        {-12.31, "    -12.30"},
        {-12.33, "    -12.35"},
        {-12.34, "    -12.35"},
        {-12.38, "    -12.40"},
        {-0.02, "      0.00"},
        // The text is rounded, not the double: 12.325 is "12.33" first.
        {12.325, "     12.35"},
    };
    for (const Case& c : cases) EXPECT_EQ(Round5c(on, c.in, 10), c.want) << c.in;
}

TEST(InvoiceTotals, Round5cOffOrCutIsPlainMoney) {
    for (const char* flag : {" ", "0", "2"})
        EXPECT_EQ(Round5c(Rounding(flag), 12.33, 10), "     12.33") << flag;
    // A text cut to its width ends in no cents digit and stays as it is.
    EXPECT_EQ(Round5c(Rounding("1"), 1234.56, 5), "1234.");
    EXPECT_EQ(Round5c(Rounding("1"), 12.33, 8).size(), 8u);
}

TEST(InvoiceTotals, TaxMarkAndNote) {
    ConfigRecords gst, tax;
    gst.Config2.SetGstMode("1");
    tax.Config2.SetGstMode("0");
    EXPECT_EQ(TaxMark(0), " ");
    EXPECT_EQ(TaxMark(0.01), "*");
    EXPECT_EQ(TaxMark(-1.5), "*");
    EXPECT_EQ(TaxNote(gst, 0), " ");
    EXPECT_EQ(TaxNote(gst, 1.50), "(*) Supply Includes G.S.T.");
    EXPECT_EQ(TaxNote(tax, 1.50), "(*) Supply Includes Tax");
    EXPECT_EQ(TaxNote(ConfigRecords{}, -2), "(*) Supply Includes Tax");
}

TEST(InvoiceTotals, InvoiceTextTakesOutPrintCodes) {
    struct Case {
        const char* in;
        const char* want;
    };
    const std::vector<Case> cases = {
        {"Smith ~66 Bros", "Smith 66 Bros"},
        {"~~~", ""},
        {"a#_mail_#b", "amailb"},
        {"#~_to", "to"},
        {"line\nend\t", "line end "},
        {"Plain Name", "Plain Name"},
    };
    for (const Case& c : cases) EXPECT_EQ(InvoiceText(c.in), c.want) << c.in;
}

}  // namespace
