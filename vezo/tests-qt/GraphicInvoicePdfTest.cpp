// A graphic invoice run printed by the graphic engine through the PDF file printer and read back
// with pdftotext: the letterhead, the address, the product line and the remittance advice.
#include <gtest/gtest.h>

#include <QDir>
#include <memory>

#include "platform/print-qt/Printers.h"
#include "platform/print-qt/testing/PdfText.h"
#include "shared/reports/ReportEngines.h"
#include "vezo/invoices/tests/GraphicRun.h"

namespace {

class GraphicInvoicePdf : public invfix::GraphicRunFolder {};

TEST_F(GraphicInvoicePdf, RunReadsBackFromThePdf) {
    if (!printqt::testing::HavePdfToText()) GTEST_SKIP() << "pdftotext is not installed";
    Month();
    const std::string outDir = dir() + "pdf";
    s().Printers = print::Printers{};
    s().Printers.Add(std::make_unique<printqt::PdfFilePrinter>("PDF file", outDir), true);
    invfix::BpayBox box(core().Rt);
    box.Load();
    box.Check1[16].setValue(forms::vbChecked);
    shared::ReportEnv env = s().MakeReportEnv();
    shared::PrintGraphInvoices(env);
    const QStringList pdfs =
        QDir(QString::fromStdString(outDir)).entryList({"*.pdf"}, QDir::Files, QDir::Name);
    ASSERT_EQ(pdfs.size(), 1);
    const std::string text = printqt::testing::PdfText(outDir + "/" + pdfs.front().toStdString());
    for (const char* want :
         {"TAX INVOICE", "Vezo Dairy", "0000421", "Corner Store", "Invoice No. 0042240831",
          "MILK 2L", "6.60", "Remittance Advice", "BALANCE OWING"})
        EXPECT_NE(text.find(want), std::string::npos) << want << "\n" << text;
    EXPECT_EQ(text.find("~"), std::string::npos) << text;
}

}  // namespace
