// A weekly invoice printed by the text invoice engine to the PDF file printer and read back by
// pdftotext: the product line's day quantities and value, the credit and the footer's nett
// sales as words of their rows.
#include <gtest/gtest.h>

#include <QString>
#include <memory>
#include <sstream>

#include "platform/print-qt/Printers.h"
#include "platform/print-qt/testing/PdfText.h"
#include "shared/reports/ReportEngines.h"
#include "vezo/invoices/tests/BodyFixture.h"

namespace {

using namespace bodyfix;

// Splitting on whitespace drops the column spacing, so a row compares as its words alone: "MILK
// 2L" becomes two entries. A blank line stays as an empty row.
std::vector<std::vector<std::string>> PdfRows(const std::string& pdf) {
    std::vector<std::vector<std::string>> rows;
    std::istringstream in(printqt::testing::PdfText(pdf));
    for (std::string l; std::getline(in, l);) {
        std::istringstream words(l);
        std::vector<std::string> row;
        for (std::string w; words >> w;) row.push_back(w);
        rows.push_back(row);
    }
    return rows;
}

// The whole row must be equal, so one extra, missing or reordered word is a mismatch.
bool HasRow(const std::vector<std::vector<std::string>>& rows,
            const std::vector<std::string>& row) {
    for (const auto& r : rows)
        if (r == row) return true;
    return false;
}

class InvoiceWkPdf : public BodyFolder {};

TEST_F(InvoiceWkPdf, TheWeekReadsBackFromThePdf) {
    if (!printqt::testing::HavePdfToText()) GTEST_SKIP() << "pdftotext is not installed";
    // The seven quantities run from Friday 6 September: 2 on Saturday and 3 on Tuesday.
    Table("invprod", {Sale("0042", "20240906", "0001", {0, 2, 0, 0, 3, 0, 0})});
    Table("credit", {Credit("0042", "20240907", "0001", 1, "20240906")});
    Open({invfix::Cust("0042", "Corner Store")});
    Week();
    auto printer = std::make_unique<printqt::PdfFilePrinter>("PDF file", dir() + "pdf");
    // Taken before the move below; the printer stays at the same heap address once the list owns
    // it, so LastFile() can still be asked.
    auto& pdf = *printer;
    s().Printers = print::Printers{};
    s().Printers.Add(std::move(printer), true);
    shared::ReportEnv env = s().MakeReportEnv();
    shared::PrintTextInvoices(env);
    ASSERT_FALSE(pdf.LastFile().empty());
    const auto rows = PdfRows(pdf.LastFile());
    ASSERT_FALSE(rows.empty());
    EXPECT_TRUE(HasRow(rows, {"PRODUCT", "DESCRIPTION", "Fri", "Sat", "Sun", "Mon", "Tue", "Wed",
                              "Thu", "TOTAL", "VALUE"}));
    // Days without a sale leave no word, so 2 and 3 are followed directly by the total 5, at 2.20
    // each 11.00.
    EXPECT_TRUE(HasRow(rows, {"MILK", "2L", "2", "3", "5", "11.00*"}));
    // The credit's row carries the last date given to Credit, not the 7th.
    EXPECT_TRUE(HasRow(rows, {"MILK", "2L", "1", "06-09-2024", "2.20*"}));
    // 11.00 of sales less the 2.20 credit.
    EXPECT_TRUE(HasRow(rows, {"Total", "Nett", "Sales", "8.80"}));
}

}  // namespace
