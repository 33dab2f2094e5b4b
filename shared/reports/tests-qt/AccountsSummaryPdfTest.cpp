// The accounts summary's report 4 printed through the PDF file printer and read back with
// pdftotext: the main report's eleven-character money columns and the margin summary's columns,
// a value filling all eleven characters kept whole.
#include <gtest/gtest.h>

#include <QString>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "platform/print-qt/Printers.h"
#include "platform/print-qt/testing/PdfText.h"
#include "shared/reports/ReportEngines.h"
#include "shared/reports/tests/ReportFixture.h"
#include "shared/text/TextHelpers.h"

namespace {

std::vector<std::string> Words(const std::string& line) {
    std::vector<std::string> r;
    std::istringstream in(line);
    for (std::string w; in >> w;) r.push_back(w);
    return r;
}

// The words of each line of the PDF's text, in order; empty when pdftotext could not run.
std::vector<std::vector<std::string>> PdfWords(const std::string& pdf) {
    std::vector<std::vector<std::string>> out;
    std::istringstream in(printqt::testing::PdfText(pdf));
    for (std::string l; std::getline(in, l);) out.push_back(Words(l));
    return out;
}

bool HasRow(const std::vector<std::vector<std::string>>& rows,
            const std::vector<std::string>& row) {
    for (const auto& r : rows)
        if (r == row) return true;
    return false;
}

std::string M(double v, int w) {
    return shared::FormatMoney(v, w);
}

}  // namespace

TEST(AccountsSummaryPdf, MainReportAndMarginSummaryColumnsReadBackWhole) {
    if (!printqt::testing::HavePdfToText()) GTEST_SKIP() << "pdftotext is not installed";
    ReportFixture f;
    auto printer =
        std::make_unique<printqt::PdfFilePrinter>("PDF file", f.tc.folder.path() + "pdf");
    auto& pdf = *printer;
    f.printers.Add(std::move(printer), true);
    f.config.Config2.SetReportFont("Arial");
    const std::string name = " 0001 " + shared::PadRight("Alpha Cafe", 21) + "    ";
    f.Write(4, {" 7127  230 3211 4311 5411 6511 7611 8710 97 61031111411",
                " Accounts Summary from 02-09-2024 to 08-09-2024.All rounds", "# 5  Main Report",
                "   Customer" + std::string(20, ' ') +
                    " Br Forward  Payments  Nett Sales Adjustmnts     Costs    Margin    %        "
                    "Tax    Balance ",
                name + M(4.40, 11) + M(3, 11) + M(10, 11) + M(2, 11) + M(5, 11) + M(5, 10) +
                    "  50.0" + M(1.20, 11) + M(14.60, 11)});
    f.rep.PageNo = 1;
    f.rep.FontCode = 7;
    shared::PrintColReport(f.env);
    ASSERT_FALSE(pdf.LastFile().empty());
    auto rows = PdfWords(pdf.LastFile());
    ASSERT_FALSE(rows.empty());
    EXPECT_TRUE(HasRow(rows, {"0001", "Alpha", "Cafe", "4.40", "3.00", "10.00", "2.00", "5.00",
                              "5.00", "50.0", "1.20", "14.60"}));

    // The margin summary: the money fields start at the columns' first characters, so a value
    // of all eleven characters stays whole.
    const std::string cust = " 0002 " + shared::PadRight("Beta Deli", 25) + "  ";
    f.Write(
        4, {" 8 90  230 3411 4511 5611", " Margin Summary from 02-09-2024 to 08-09-2024.All rounds",
            "# 5  Margin Summary Report",
            "   Customer" + std::string(20, ' ') + "  Nett Sales Costs      Margin     ",
            cust + M(12345678.90, 11) + M(2345678.90, 11) + M(10000000, 11)});
    f.rep.FontCode = 8;
    shared::PrintColReport(f.env);
    rows = PdfWords(pdf.LastFile());
    EXPECT_TRUE(HasRow(rows, {"0002", "Beta", "Deli", "12345678.90", "2345678.90", "10000000.00"}));
}
