// The e-mailed invoices of the demo week sent through the real PDF printer: "&Create Invoices"
// writes report 300, "&Send Emails" prints it on the PDF printer, and its outbox holds one
// message a customer to that customer's address with the customer's invoice attached, whose
// text reads back without the mail commands; a monthly head office's message carries its
// statement and its branches' invoices in one PDF. Reads and writes a demo data folder.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <QDir>
#include <QFile>
#include <filesystem>
#include <functional>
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

// Makes the demo folder in folder's "data", shows "Email PDF Invoice" with "Use Email 2" and the
// period ending 13-09-2024, lets choose set the rest, then "&Create Invoices" and "&Send Emails"
// through the real PDF printer. Returns the printer's outbox.
std::string CreateAndSend(const os::testing::TempFolder& folder,
                          const std::function<void(forms::Driver&, pellmar::PDFinvoice&)>& choose) {
    const std::string dir = folder.dir().string() + "/data/";
    std::filesystem::create_directories(folder.dir() / "root" / "vidi32");
    ::setenv("VIDI_ROOT", (folder.dir() / "root").c_str(), 1);
    newdata::Settings set;
    set.folder = dir;
    set.demo = true;
    set.today = "20240913";
    std::vector<newdata::User> users;
    std::ostringstream err;
    EXPECT_EQ(newdata::makeDataFolder(set, users, err), 0) << err.str();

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
        choose(d, f);
        d.click(f.Command1);
        d.onModal<pellmar::Printing>("Printing", [&](pellmar::Printing& p) {
            d.answer(forms::vbOK);  // how many e-mails were made and where they went
            d.click(p.Command1);
        });
        d.click(f.Command2);
        d.click(f.Command3);
    });
    {
        pellmar::PDFinvoice form(st);
        form.Show(forms::vbModal);
    }
    EXPECT_EQ(rt.pendingAnswers(), 0u);
    const int mails = static_cast<int>(
        QDir(QString::fromStdString(outbox)).entryList({"*.eml"}, QDir::Files).size());
    EXPECT_GT(mails, 0);
    EXPECT_EQ(d.messages().back().prompt,
              std::to_string(mails) + " e-mail(s) made and written to the outbox " + outbox + ".");
    return outbox;
}

TEST(EmailedInvoicePdf, OneMessageACustomerWithItsOwnInvoiceAttached) {
    os::testing::TempFolder folder{"pellmar-emailpdf"};
    const std::string dir = folder.dir().string() + "/data/";
    const std::string outbox = CreateAndSend(folder, [](forms::Driver&, pellmar::PDFinvoice&) {});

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

// The monthly run with "Head Office . Print Branches": the head office's statement and its two
// branches' invoices are one PDF in one message to the head office; the branches get none of their
// own, and the contra account gets its delivery-charge invoice.
TEST(EmailedInvoicePdf, AHeadOfficeAndItsBranchesAreOnePdf) {
    os::testing::TempFolder folder{"pellmar-emailpdf-ho"};
    const std::string outbox = CreateAndSend(folder, [](forms::Driver& d, pellmar::PDFinvoice& f) {
        d.click(f.Option1[1]);    // "Monthly Invoice"
        d.check(f.Check1[5], 1);  // "Head Office . Print Branches"
    });
    const QStringList mails =
        QDir(QString::fromStdString(outbox)).entryList({"*.eml"}, QDir::Files, QDir::Name);
    ASSERT_EQ(mails, (QStringList{"001320240913.eml", "001520240913.eml"}));
    const std::string message = Read(outbox + "/001520240913.eml");
    EXPECT_NE(message.find("To: <accounts@westvalegroup.example.com>\r\n"), std::string::npos)
        << message;
    EXPECT_EQ(message.find("application/pdf"), message.rfind("application/pdf"));  // one PDF
    if (!printqt::testing::HavePdfToText()) GTEST_SKIP() << "pdftotext is not installed";
    const std::string pdf = folder.dir().string() + "/0015.pdf";
    ASSERT_TRUE(printqt::testing::SaveAttachedPdf(message, pdf));
    const std::string text = printqt::testing::PdfText(pdf);
    // The statement page, then the store's and the school's invoices, a page each.
    const auto statement = text.find("STATEMENT");
    const auto store = text.find("Invoice No. 0009240913");
    const auto school = text.find("Invoice No. 0010240913");
    ASSERT_NE(statement, std::string::npos) << text;
    ASSERT_NE(store, std::string::npos) << text;
    ASSERT_NE(school, std::string::npos) << text;
    EXPECT_LT(statement, store);
    EXPECT_LT(store, school);
    EXPECT_NE(text.find('\f', statement), std::string::npos);
    EXPECT_LT(text.find('\f', statement), store);
    EXPECT_LT(text.find('\f', store), school);
    EXPECT_EQ(text.find("#_"), std::string::npos) << text;
    EXPECT_EQ(text.find('~'), std::string::npos) << text;
}

}  // namespace
