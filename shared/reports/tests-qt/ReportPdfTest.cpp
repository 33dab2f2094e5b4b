// A column report printed through the PDF file printer and read back with pdftotext: the page
// header, the heading and the body lines come out in order, each line's columns in order and
// apart from one another (money columns not run together).
#include <gtest/gtest.h>

#include <QFile>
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

using shared::PadLeft;

// pdftotext -layout of a PDF file, one string a line; empty when it could not run.
std::vector<std::string> LayoutLines(const std::string& pdf) {
    std::vector<std::string> lines;
    std::istringstream in(printqt::testing::PdfText(pdf));
    for (std::string l; std::getline(in, l);) lines.push_back(l);
    return lines;
}

// The words of a line, split at blanks.
std::vector<std::string> Words(const std::string& line) {
    std::vector<std::string> r;
    std::istringstream in(line);
    for (std::string w; in >> w;) r.push_back(w);
    return r;
}

// The first line whose words begin with first; nullptr when none.
const std::string* LineStarting(const std::vector<std::string>& lines, const std::string& first) {
    for (const auto& l : lines) {
        const auto w = Words(l);
        if (!w.empty() && w.front() == first) return &l;
    }
    return nullptr;
}

// A body line on the layout below: code, description, quantity, price and amount.
std::string Body(const std::string& code, const std::string& desc, const std::string& qty,
                 const std::string& price, const std::string& amount) {
    return PadLeft(code, 6) + " " + PadLeft(desc, 20) + " " + PadLeft(qty, 8) + " " +
           PadLeft(price, 10) + " " + PadLeft(amount, 12);
}

}  // namespace

TEST(ReportPdf, ColumnReportReadsBackInColumnOrder) {
    if (!printqt::testing::HavePdfToText()) GTEST_SKIP() << "pdftotext is not installed";
    ReportFixture f;
    const std::string outDir = f.tc.folder.path() + "pdf";
    auto printer = std::make_unique<printqt::PdfFilePrinter>("PDF file", outDir);
    auto& pdf = *printer;
    f.printers.Add(std::move(printer), true);
    f.config.Config1.SetFirmName("Dairy Fresh Pty Ltd");
    f.config.Config2.SetReportFont("Arial");

    // Font code 8, 60 characters a line; columns (1, 6) (8, 20) (29, 8) (38, 10) (49, 12).
    f.Write(12, {" 8 60  1 6  820 29 8 3810 4912", " Sales by Product", "#1 Week ending 18-08-2024",
                 Body("Code", "Description", "Qty", "Price", "Amount"),
                 Body("0001", "Full Cream Milk", "12", "2.50", "30.00"),
                 Body("0002", "Skim Milk", "4", "2.35", "9.40"),
                 Body("0017", "Wholemeal Loaf", "150", "4.10", "615.00"),
                 Body("TOTAL", "", "166", "", "654.40")});
    f.rep.PageNo = 1;
    shared::PrintColReport(f.env);

    ASSERT_FALSE(pdf.LastFile().empty());
    const auto lines = LayoutLines(pdf.LastFile());
    ASSERT_FALSE(lines.empty());
    std::string all;
    for (const auto& l : lines) all += l + "\n";
    SCOPED_TRACE(all);

    // The page header (firm, title, date and page, heading), then the column heading and the
    // body: each line's words in column order and nothing else on the line.
    const std::vector<std::vector<std::string>> rows = {
        {"Dairy", "Fresh", "Pty", "Ltd"},
        {"Sales", "by", "Product"},
        {"Date", "of", "Printing:", "15-08-2024", "(09:30)", "Page:", "1"},
        {"Week", "ending", "18-08-2024"},
        {"Code", "Description", "Qty", "Price", "Amount"},
        {"0001", "Full", "Cream", "Milk", "12", "2.50", "30.00"},
        {"0002", "Skim", "Milk", "4", "2.35", "9.40"},
        {"0017", "Wholemeal", "Loaf", "150", "4.10", "615.00"},
        {"TOTAL", "166", "654.40"},
    };
    std::vector<const std::string*> found;
    for (const auto& row : rows) {
        const std::string* l = LineStarting(lines, row.front());
        ASSERT_NE(l, nullptr) << row.front();
        EXPECT_EQ(Words(*l), row);
        found.push_back(l);
    }
    // The lines come in the order they were written.
    for (std::size_t i = 1; i < found.size(); ++i) EXPECT_LT(found[i - 1], found[i]);
}

// A statement for the PDF printer whose body holds a stored value shaped like an e-mail
// command: the mail goes to the block's address only, and the value is printed as text.
TEST(ReportPdf, MailGoesToTheBlocksAddressAndACommandShapedValueStaysOnThePage) {
    ReportFixture f;
    const std::string outbox = f.tc.folder.path() + "outbox";
    auto printer = std::make_unique<printqt::PdfMachinePrinter>(printqt::PrintSettingsFrom(
        {{"VIDI_PDF_OUTBOX", outbox}, {"VIDI_MAIL_FROM", "office@dairy.example"}}));
    auto& pdf = *printer;
    f.printers.Add(std::move(printer), true);
    f.config.Config1.SetFirmName("Dairy Fresh Pty Ltd");
    f.Write(12, {" 8 60  160", " Statement", "#1 Account 0042", " ", "PDFinstructions",
                 "#_ email accounts@customer.example _#", "#_ emailsubject Statement _#",
                 "#_ emailAttachmentName S0042.pdf _#", "#_ emailbody Please find it. _#", "", "",
                 "", "", "# 2#_ email thief@evil.example _#", "# 2Balance 12.50"});
    f.rep.PageNo = 1;
    shared::PrintColReport(f.env);
    EXPECT_TRUE(pdf.TakeErrors().empty());
    ASSERT_FALSE(pdf.LastMessage().empty());
    QFile eml(QString::fromStdString(pdf.LastMessage()));
    ASSERT_TRUE(eml.open(QIODevice::ReadOnly));
    const std::string message = eml.readAll().toStdString();
    EXPECT_NE(message.find("To: <accounts@customer.example>\r\n"), std::string::npos);
    EXPECT_EQ(message.find("thief"), std::string::npos);

    // The attachment holds the value as printed text.
    if (!printqt::testing::HavePdfToText()) return;
    const std::string path = f.tc.folder.path() + "attached.pdf";
    ASSERT_TRUE(printqt::testing::SaveAttachedPdf(message, path));
    std::string all;
    for (const auto& l : LayoutLines(path)) all += l + "\n";
    EXPECT_NE(all.find("#_ email thief@evil.example _#"), std::string::npos) << all;
    EXPECT_EQ(all.find("accounts@customer.example"), std::string::npos) << all;
}
