// A supplier order e-mailed from the supplier order form through the print dialog: the PDF
// printer's job lands in its outbox as one message file to the supplier's address with the order
// attached, whose text reads back without the commands; the paper pass goes to the report
// printer. Reads order, SuppMore, supplier and product of a small data folder.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <memory>

#include "platform/print-qt/Printers.h"
#include "platform/print-qt/testing/PdfText.h"
#include "platform/print/Printer.h"
#include "shared/records/SupplierOrder.h"
#include "shared/reports/Printing.h"
#include "vezo/suppliers/sOrder.h"
#include "vezo/suppliers/tests/PurchasingFixture.h"

namespace {

using forms::vbKeyReturn;
using forms::vbYes;
namespace sch = shared::schema;

std::string Read(const std::string& path) {
    QFile f(QString::fromStdString(path));
    if (!f.open(QIODevice::ReadOnly)) return "";
    return f.readAll().toStdString();
}

class sOrderPdf : public fixture::Purchasing {};

TEST_F(sOrderPdf, TheEmailedOrderLandsInTheOutboxAsOneMessage) {
    s().cfg.Config1.SetFirmName(shared::PadRight("VALLEY DAIRY", 32));
    Table("customer");
    Table("comments");
    Table("SuppMore",
          {fixture::Rec(sch::suppmore::kWidth, {{2, "0001"}, {20, "orders@dairy.example"}})});
    Table("order", {shared::OrderRecord("0001", "20240108", "0001", 25, "R 1 T 2 ", " 1", "0730"),
                    shared::OrderRecord("0001", "20240108", "0002", 7, "R 1 T 2 ", " 1", "0730")});
    const std::string outbox = dir() + "outbox";
    s().Printers = print::Printers{};
    auto paper = std::make_unique<print::RecordingPrinter>("Report printer");
    print::RecordingPrinter& report = *paper;
    s().Printers.Add(std::move(paper), true);
    s().Printers.Add(std::make_unique<printqt::PdfMachinePrinter>(printqt::PrintSettingsFrom(
        {{"VIDI_PDF_OUTBOX", outbox}, {"VIDI_MAIL_FROM", "office@dairy.example"}})));

    // The e-mail pass, which tells where its e-mail went, then the paper pass.
    d.onModal<shared::Printing>("Printing", [&](shared::Printing& p) {
        d.answer(forms::vbOK, "1 e-mail(s) made and written to the outbox " + outbox + ".");
        d.click(p.Command1);
    });
    d.onModal<shared::Printing>("Printing", [&](shared::Printing& p) { d.click(p.Command1); });
    d.onModal<vezo::sOrder>("sOrder", [&](vezo::sOrder& f) {
        d.type(f.Text1[0], "08-01-2024");
        d.press(vbKeyReturn);
        d.press(vbKeyReturn);
        d.type(f.Text1[2], "1");
        d.press(vbKeyReturn);
        d.press(vbKeyReturn);
        d.select(f.Combo1, 0);
        d.press(vbKeyReturn);
        d.click(f.Command6);
        d.answer(vbYes, "Forget Changes?");
        d.click(f.Command4);
    });
    ASSERT_TRUE(s().OpenForm("sOrder"));
    EXPECT_EQ(report.JobsEnded(), 1);

    const QStringList mails =
        QDir(QString::fromStdString(outbox)).entryList({"*.eml"}, QDir::Files, QDir::Name);
    ASSERT_EQ(mails, QStringList{"Ord000120240108.eml"});
    const std::string message = Read(outbox + "/Ord000120240108.eml");
    EXPECT_NE(message.find("To: <orders@dairy.example>\r\n"), std::string::npos) << message;
    EXPECT_NE(message.find("Subject: Order VALLEY DAIRY 08-01-2024"), std::string::npos);
    EXPECT_NE(message.find("Ord000120240108.pdf"), std::string::npos);
    if (!printqt::testing::HavePdfToText()) return;
    const std::string pdf = dir() + "attached.pdf";
    ASSERT_TRUE(printqt::testing::SaveAttachedPdf(message, pdf));
    const std::string text = printqt::testing::PdfText(pdf);
    EXPECT_NE(text.find("for Delivery on 08-01-2024"), std::string::npos) << text;
    EXPECT_NE(text.find("MILK 1L"), std::string::npos) << text;
    EXPECT_EQ(text.find("#_"), std::string::npos) << text;
}

}  // namespace
