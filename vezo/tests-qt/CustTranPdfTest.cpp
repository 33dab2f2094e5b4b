// PDF statements of the customer transactions report printed through the print dialog on the
// PDF printer into an outbox: one message per customer with an address, its attachment named
// by the customer and the To date, whose text reads back with "Amount Due" and the amount.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <memory>
#include <sstream>

#include "platform/print-qt/Printers.h"
#include "platform/print-qt/testing/PdfText.h"
#include "shared/reports/Printing.h"
#include "vezo/accounts/CustTran.h"
#include "vezo/accounts/Forms.h"
#include "vezo/accounts/tests/TransFixture.h"

namespace {

using namespace transfix;

// Opened without text mode, so line ends stay as stored and the check for a carriage return and
// line feed works. A file that cannot be opened reads as empty and fails the searches.
std::string Read(const std::string& path) {
    QFile f(QString::fromStdString(path));
    if (!f.open(QIODevice::ReadOnly)) return "";
    return f.readAll().toStdString();
}

class CustTranPdf : public TransFolder {};

TEST_F(CustTranPdf, OneMailPerCustomerWithItsStatementAttached) {
    vezo::RegisterAccountsForms(s());
    const std::string outbox = dir() + "outbox";
    auto printer = std::make_unique<printqt::PdfMachinePrinter>(printqt::PrintSettingsFrom(
        {{"VIDI_PDF_OUTBOX", outbox}, {"VIDI_MAIL_FROM", "office@dairy.example"}}));
    s().Printers = print::Printers{};  // the PDF printer alone, in place of the script's
    s().Printers.Add(std::move(printer), true);
    // The customer code goes at position 2 and the mail address at position 6.
    const auto det = [](const std::string& code, const std::string& mail) {
        return Rec(shared::schema::custdet::kWidth, {{2, code}, {6, mail}});
    };
    // Hill Cafe, 0002, gets neither an invoice line nor an address, so two messages are expected
    // from three customers.
    Table("customer",
          {Cust("0001", "Corner Store"), Cust("0002", "Hill Cafe"), Cust("0003", "Mill Kiosk")});
    Table("invprod",
          {Line("0001", "20240902", "0001", {{1, 3}}), Line("0003", "20240909", "0002", {{2, 4}})});
    Table("custdet", {det("0001", "shop@corner.example"), det("0003", "kiosk@mill.example")});

    // The dialog opens from within the report form, so both handlers are registered before
    // OpenForm is called.
    d.onModal<shared::Printing>("Printing", [&](shared::Printing& p) {
        d.answer(forms::vbOK, "2 e-mail(s) made and written to the outbox " + outbox + ".");
        d.click(p.Command1);
    });
    d.onModal<vezo::CustTran>("CustTran", [&](vezo::CustTran& f) {
        d.type(f.Text4, "0000");
        // The range takes in both invoice dates, 2 and 9 September, and its end date becomes part
        // of the file names.
        d.type(f.Text1[0], "02-09-2024");
        d.type(f.Text1[1], "29-09-2024");
        d.click(f.Check2[5]);
        d.click(f.Check1[2]);
        d.click(f.Check1[5]);
        d.click(f.Command1);
        d.click(f.Option4);
        d.click(f.Command2);
        d.click(f.Command3);
    });
    ASSERT_TRUE(s().OpenForm("CustTran"));

    const QStringList mails =
        QDir(QString::fromStdString(outbox)).entryList({"*.eml"}, QDir::Files, QDir::Name);
    // Compared as a whole list, so an extra message would fail too. A name is S, the customer code
    // and the To date.
    ASSERT_EQ(mails, (QStringList{"S000120240929.eml", "S000320240929.eml"}));
    const struct {
        const char* file;
        const char* to;
        const char* amount;
    } want[] = {{"S000120240929.eml", "shop@corner.example", "6.00"},
                {"S000320240929.eml", "kiosk@mill.example", "12.00"}};
    for (const auto& w : want) {
        SCOPED_TRACE(w.file);
        const std::string message = Read(outbox + "/" + w.file);
        EXPECT_NE(message.find(std::string("To: <") + w.to + ">\r\n"), std::string::npos);
        // The first 13 characters are S, four of code and eight of date; the attachment has the
        // same name ending in .pdf.
        EXPECT_NE(message.find(std::string(w.file).substr(0, 13) + ".pdf"), std::string::npos);
        // Without pdftotext only the reading of the PDF is left out; the message checks above
        // still run.
        if (!printqt::testing::HavePdfToText()) continue;
        const std::string pdf = dir() + "attached.pdf";
        ASSERT_TRUE(printqt::testing::SaveAttachedPdf(message, pdf));
        const std::string text = printqt::testing::PdfText(pdf);
        const auto due = text.find("Amount Due");
        // Has to stop here when the words are missing, since adding 10 to npos would give a
        // meaningless start.
        ASSERT_NE(due, std::string::npos) << text;
        // Skips the 10 characters of Amount Due; reading one word then passes over any blanks or
        // line breaks before the amount.
        std::istringstream rest(text.substr(due + 10));
        std::string amount;
        rest >> amount;
        EXPECT_EQ(amount, w.amount) << text;
        // The #_ mail instructions are for the printer and must not show on the customer's
        // statement.
        EXPECT_EQ(text.find("#_"), std::string::npos) << text;
    }
}

}  // namespace
