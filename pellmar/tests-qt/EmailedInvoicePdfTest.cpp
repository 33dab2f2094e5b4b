// The e-mailed invoices of the demo week sent through the real PDF printer: "&Create Invoices"
// writes report 300, "&Send Emails" prints it on the PDF printer, and its outbox holds one
// message a customer to that customer's address with the customer's invoice attached, whose
// text reads back without the mail commands. Reads and writes a demo data folder.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <QDir>
#include <QFile>
#include <filesystem>
#include <map>
#include <memory>
#include <sstream>

#include "pellmar/Forms.h"
#include "pellmar/core/Main.h"
#include "pellmar/core/Printing.h"
#include "pellmar/core/State.h"
#include "pellmar/invoices/PDFinvoice.h"
#include "platform/forms/Headless.h"
#include "platform/os/Clock.h"
#include "platform/os/testing/TempFolder.h"
#include "platform/print-qt/Printers.h"
#include "platform/print-qt/testing/PdfText.h"
#include "platform/print/Printer.h"
#include "tools/newdata/NewData.h"

namespace {

std::string Read(const std::string& path) {
    QFile f(QString::fromStdString(path));
    if (!f.open(QIODevice::ReadOnly)) return "";
    return f.readAll().toStdString();
}

TEST(EmailedInvoicePdf, OneMessageACustomerWithItsOwnInvoiceAttached) {
    os::testing::TempFolder folder{"pellmar-emailpdf"};
    const std::string dir = folder.dir().string() + "/data/";
    std::filesystem::create_directories(folder.dir() / "root" / "vidi32");
    ::setenv("VIDI_ROOT", (folder.dir() / "root").c_str(), 1);
    newdata::Settings set;
    set.folder = dir;
    set.demo = true;
    set.today = "20240913";
    std::vector<newdata::User> users;
    std::ostringstream err;
    ASSERT_EQ(newdata::makeDataFolder(set, users, err), 0) << err.str();

    os::Clock clock{os::DateTime{2024, 9, 13, 8, 0, 0, 0}};
    forms::Headless rt;
    forms::Driver d(rt);
    pellmar::State st(clock, rt);
    pellmar::RegisterForms(st);
    st.core.DataDir = dir;
    pellmar::StartUp(st);
    st.UserName = "SM";
    st.UserLevel = 1;
    const std::string outbox = folder.dir().string() + "/outbox";
    st.Printers = print::Printers{};
    st.Printers.Add(std::make_unique<print::RecordingPrinter>("Report printer"), true);
    st.Printers.Add(std::make_unique<printqt::PdfMachinePrinter>(printqt::PrintSettingsFrom(
        {{"VIDI_PDF_OUTBOX", outbox}, {"VIDI_MAIL_FROM", "office@dairy.example"}})));

    d.onModal<pellmar::PDFinvoice>("PDFinvoice", [&](pellmar::PDFinvoice& f) {
        f.Check1[0].setValue(forms::vbChecked);  // "Use Email 2"
        d.type(f.Text1[5], "13092024");
        d.press(forms::vbKeyReturn);
        d.click(f.Command1);
        d.onModal<pellmar::Printing>("Printing",
                                     [&](pellmar::Printing& p) { d.click(p.Command1); });
        d.click(f.Command2);
        d.click(f.Command3);
    });
    {
        pellmar::PDFinvoice form(st);
        form.Show(forms::vbModal);
    }
    EXPECT_EQ(rt.pendingAnswers(), 0u);

    // The customers the run wrote a document for: their codes and addresses, from report 300.
    std::map<std::string, std::string> addressOf;  // code -> address
    {
        std::istringstream report(Read(dir + "report300SM.fil"));
        std::string line, address;
        while (std::getline(report, line)) {
            if (!line.empty() && line.back() == '\r') line.pop_back();
            if (line.rfind("#_ email ", 0) == 0) address = line.substr(9, line.size() - 12);
            if (line.rfind("#_ emailAttachmentName ", 0) == 0)
                addressOf[line.substr(23, 4)] = address;
        }
    }
    ASSERT_GE(addressOf.size(), 2u);

    QStringList want;
    for (const auto& [code, address] : addressOf)
        want << QString::fromStdString(code + "20240913.eml");
    const QStringList mails =
        QDir(QString::fromStdString(outbox)).entryList({"*.eml"}, QDir::Files, QDir::Name);
    ASSERT_EQ(mails, want);
    for (const auto& [code, address] : addressOf) {
        const std::string message = Read(outbox + "/" + code + "20240913.eml");
        EXPECT_NE(message.find("To: <" + address + ">\r\n"), std::string::npos) << message;
        EXPECT_NE(message.find("Subject: Invoice for Period ending 13-09-2024"), std::string::npos)
            << code;
        if (!printqt::testing::HavePdfToText()) continue;
        const std::string pdf = folder.dir().string() + "/" + code + ".pdf";
        ASSERT_TRUE(printqt::testing::SaveAttachedPdf(message, pdf)) << code;
        const std::string text = printqt::testing::PdfText(pdf);
        EXPECT_NE(text.find("TAX INVOICE"), std::string::npos) << text;
        EXPECT_NE(text.find("Invoice No. " + code + "240913"), std::string::npos) << text;
        EXPECT_NE(text.find("Remittance Advice"), std::string::npos) << text;
        EXPECT_EQ(text.find("#_"), std::string::npos) << text;
        // Only its own invoice: no other customer's invoice number.
        for (const auto& [other, unused] : addressOf) {
            if (other != code) {
                EXPECT_EQ(text.find("Invoice No. " + other), std::string::npos) << code;
            }
        }
    }
}

}  // namespace
