// A graphic invoice run printed by the graphic engine through the PDF file printer and read back
// with pdftotext: the letterhead, the address, the product line and the remittance advice; and
// the demo folder's invoices, whose every word lies within the printable area.
#include <gtest/gtest.h>

#include <QDir>
#include <QProcess>
#include <memory>
#include <regex>
#include <sstream>

#include "platform/forms/Headless.h"
#include "platform/forms/Script.h"
#include "platform/os/Clock.h"
#include "platform/os/testing/TempFolder.h"
#include "platform/print-qt/Printers.h"
#include "platform/print-qt/testing/PdfText.h"
#include "shared/reports/ReportEngines.h"
#include "tools/newdata/NewData.h"
#include "vezo/Forms.h"
#include "vezo/core/Main.h"
#include "vezo/core/State.h"
#include "vezo/invoices/tests/GraphicRun.h"

namespace {

// The words of a PDF with their boxes in points from the page's top left corner, page by page,
// as pdftotext -bbox gives them.
struct Word {
    double xMin, yMin, xMax, yMax;
    std::string text;
};
struct Page {
    double width = 0, height = 0;
    std::vector<Word> words;
};
std::vector<Page> Words(const std::string& pdf) {
    QProcess p;
    p.start("pdftotext", {"-bbox", QString::fromStdString(pdf), "-"});
    if (!p.waitForFinished(30000)) return {};
    const std::string html = p.readAllStandardOutput().toStdString();
    static const std::regex page(R"re(<page width="([0-9.]+)" height="([0-9.]+)">)re");
    static const std::regex word(
        R"re(<word xMin="([0-9.]+)" yMin="([0-9.]+)" xMax="([0-9.]+)" yMax="([0-9.]+)">([^<]*)</word>)re");
    std::vector<Page> out;
    std::istringstream lines(html);
    for (std::string l; std::getline(lines, l);) {
        std::smatch m;
        if (std::regex_search(l, m, page)) {
            out.push_back({std::stod(m[1]), std::stod(m[2]), {}});
        } else if (!out.empty() && std::regex_search(l, m, word)) {
            out.back().words.push_back(
                {std::stod(m[1]), std::stod(m[2]), std::stod(m[3]), std::stod(m[4]), m[5]});
        }
    }
    return out;
}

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

// The demo folder's monthly graphic invoices of August with the BPAY heading, printed through
// the print dialog on the PDF file printer: every word of every page lies within the printable
// area (pdftotext -bbox), and the biller code stands inside the BPAY picture.
TEST(GraphicInvoicePdfDemo, EveryWordLiesWithinThePrintableArea) {
    if (!printqt::testing::HavePdfToText()) GTEST_SKIP() << "pdftotext is not installed";
    os::testing::TempFolder folder{"vezo-graphic-pdf"};
    newdata::Settings set;
    set.folder = folder.dir().string();
    set.demo = true;
    set.today = "20240913";
    std::vector<newdata::User> users;
    std::ostringstream made;
    ASSERT_EQ(newdata::makeDataFolder(set, users, made), 0) << made.str();
    os::Clock clock;
    clock.set(os::DateTime{2024, 9, 13, 8, 0, 0, 0});
    forms::Headless rt;
    forms::Driver d{rt};
    vezo::State s(folder.dir().string() + "/", clock, rt);
    s.PrinterCfg = folder.dir().string() + "/printer.cfg";
    auto printer = std::make_unique<printqt::PdfFilePrinter>("PDF file", folder.path() + "pdf");
    auto& pdf = *printer;
    s.Printers.Add(std::move(printer), true);
    vezo::RegisterForms(s);

    forms::Script script(
        d, {"form Form1",
            "type Text1 \"manager1\"",
            "press Enter",
            "form menu",
            "click Command17",
            "form Reports",
            "click Command1(0)",
            "form Invoice",
            "check Check1(0) 0",
            "check Check1(1)",
            "type Text5 \"0000\"",
            "type Text6 \"9999\"",
            "click Option4",
            "check Check1(4)",
            "answer OK \"If you print  BPAY invoices then reduce the Products per Page by 5!\"",
            "check Check1(16)",
            "check Check1(21)",
            "check Check1(25)",
            "type Idate \"31-08-2024\"",
            "click Command1",
            "expect focus Command2",
            "click Option5(1)",
            "click Command2",
            "form Printing",
            "click Command1",
            "expect form Invoice",
            "click Command3",
            "form Reports",
            "click Command2",
            "form menu",
            "click Mexit"});
    std::ostringstream err;
    ASSERT_EQ(script.run([&] { vezo::Main(s); }, err), 0) << err.str();
    ASSERT_FALSE(pdf.LastFile().empty());

    const std::vector<Page> pages = Words(pdf.LastFile());
    ASSERT_FALSE(pages.empty());
    // The printable area: the page less the PDF printer's margins, in points.
    const double marginX = (pages[0].width - printqt::PdfWidthTwips() / 20) / 2;
    const double marginY = (pages[0].height - printqt::PdfHeightTwips() / 20) / 2;
    constexpr double kSlack = 0.5;  // glyph outlines may pass their advance by a hair
    bool title = false, biller = false;
    for (std::size_t p = 0; p < pages.size(); ++p)
        for (const Word& w : pages[p].words) {
            SCOPED_TRACE("page " + std::to_string(p + 1) + ": " + w.text);
            EXPECT_GE(w.xMin, marginX - kSlack);
            EXPECT_GE(w.yMin, marginY - kSlack);
            EXPECT_LE(w.xMax, pages[p].width - marginX + kSlack);
            EXPECT_LE(w.yMax, pages[p].height - marginY + kSlack);
            title = title || w.text == "INVOICE/ADJUSTMENT";
            if (w.text != "7654321") continue;
            // The BPAY picture: (228, 100), 3000 x 1200 twips from the printable area's corner.
            biller = true;
            EXPECT_GT(w.yMin, marginY + 100 / 20.0);
            EXPECT_LT(w.yMax, marginY + 1300 / 20.0);
            EXPECT_GT(w.xMin, marginX + 228 / 20.0);
            EXPECT_LT(w.xMax, marginX + 3228 / 20.0);
        }
    EXPECT_TRUE(title);
    EXPECT_TRUE(biller);
}

}  // namespace
