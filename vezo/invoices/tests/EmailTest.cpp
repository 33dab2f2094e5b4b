// The e-mail text file: the golden text of a two-document graphic report (letterhead rows by row
// and alignment, unprinted items left out, bold and column codes off, no page set-up, markers or
// breaks), a text-style source and a short one; the form headlessly: config2.dat record 20 byte
// by byte, the file written, a folder without its separator, a bad folder, no report, and the
// opening from the invoice run's Display.
#include <gtest/gtest.h>

#include <filesystem>

#include "platform/forms/Constants.h"
#include "shared/invoices/GraphicInvoice.h"
#include "shared/text/TextHelpers.h"
#include "vezo/core/State.h"
#include "vezo/invoices/Email.h"
#include "vezo/invoices/Forms.h"
#include "vezo/invoices/Invoice.h"
#include "vezo/invoices/tests/InvFixture.h"

namespace {

using Lines = std::vector<std::string>;
using shared::PadRight;
using vezo::Email;

std::string B(int n) {
    return std::string(static_cast<std::size_t>(n), ' ');
}

// A graphic document: its header block (the title right and the firm centred on row 1, the
// A.B.N. centred and the address left on row 2, the other items unprinted), then its body.
Lines Document(const std::string& name, const std::string& bpay) {
    shared::ConfigRecords cfg;
    cfg.Config1.SetFirmName("Vezo Dairy");
    cfg.Config1.SetFirmAddress1("12 Mill Road");
    cfg.Config2.SetFirmAbn("51 824 753 556");
    cfg.Config2.SetInvHeadShow("11110000000");
    cfg.Config2.SetInvHeadAlign("21100000000");
    cfg.Config2.SetInvHeadLine("0101020202");
    Lines doc = shared::graphic::HeaderBlockLines(cfg, shared::graphic::BodyKind::Standard,
                                                  "TAX INVOICE", bpay);
    for (const std::string& l :
         Lines{std::string("~TO"), B(15) + "TO:" + B(41) + "PAGE  1", B(15) + name,
               std::string("~BODY"), " PRODUCT DESCRIPTION", "# 1" + std::string(130, '_'),
               " MILK 2L     3     6.60*", std::string("~SUMMARY"), "# 1E.& O.E.    ",
               std::string("~REMITTANCE"),
               "~b# 9        BALANCE OWING    $115.35" + B(60) + "Amount Remitted $",
               std::string("~AGE"), std::string("~NewPage")})
        doc.push_back(l);
    return doc;
}

TEST(EmailText, GoldenTextOfTwoDocuments) {
    Lines source = Document("Corner Store", "0000421");
    for (const std::string& l : Document("Milk Bar", "")) source.push_back(l);
    Lines want;
    auto doc = [&](const std::string& name) {
        // Row 1: the firm centred, the title right; row 2: the address left, the A.B.N. centred.
        want.push_back(B(33) + "Vezo Dairy" + B(22) + "TAX INVOICE");
        want.push_back(" 12 Mill Road" + B(20) + "A.B.N. 51 824 753 556");
        want.push_back("");
        for (const std::string& l :
             {B(15) + "TO:" + B(41) + "PAGE  1", B(15) + name, std::string(" PRODUCT DESCRIPTION"),
              std::string(130, '_'), std::string(" MILK 2L     3     6.60*"),
              std::string("E.& O.E.    "),
              "        BALANCE OWING    $115.35" + B(60) + "Amount Remitted $"})
            want.push_back(l);
    };
    doc("Corner Store");
    doc("Milk Bar");
    const vezo::EmailText got = vezo::ConvertGraphicReport(source);
    EXPECT_TRUE(got.Complete);
    EXPECT_EQ(got.Lines, want);
}

// A text-style report: its first 17 lines are taken as a header block all the same (no line
// there is flagged for printing: two empty lines), the rest converted up to its last line.
TEST(EmailText, TextStyleAndShortSources) {
    Lines source;
    for (int i = 1; i <= 17; ++i) source.push_back("~01 head " + std::to_string(i));
    for (const char* l : {"~01 body", "# 5Positioned", "plain", "~66"}) source.push_back(l);
    const vezo::EmailText got = vezo::ConvertGraphicReport(source);
    EXPECT_EQ(got.Lines, (Lines{"", "", "~01 body", "Positioned", "plain"}));
    const vezo::EmailText shortOne = vezo::ConvertGraphicReport(Lines(15, "x"));
    EXPECT_FALSE(shortOne.Complete);
    EXPECT_TRUE(shortOne.Lines.empty());
}

TEST(EmailText, TargetGetsTheMissingSeparator) {
    EXPECT_EQ(vezo::EmailTarget("c:\\out", "report.txt"), "c:\\out\\report.txt");
    EXPECT_EQ(vezo::EmailTarget(" c:\\out\\ ", " report.txt "), "c:\\out\\report.txt");
    EXPECT_EQ(vezo::EmailTarget("/tmp/out/", "r.txt"), "/tmp/out/r.txt");
    EXPECT_EQ(vezo::EmailTarget("", "r.txt"), "r.txt");
}

class EmailForm : public invfix::InvFolder {
  protected:
    void SetUp() override {
        invfix::InvFolder::SetUp();
        vezo::RegisterInvoicesForms(s());
    }
    void Run(std::function<void(Email&)> play) {
        d.onModal<Email>("Email", std::move(play));
        ASSERT_TRUE(s().OpenForm("Email"));
    }
    std::string Record20() {
        const std::string all = Get("config2.dat");
        return all.size() >= 20 * 128 ? all.substr(19 * 128, 128) : "";
    }
    void Report(const Lines& lines) {
        std::string text;
        for (const std::string& l : lines) text += l + "\r\n";
        Put("report1SM.fil", text);
    }
};

// Never saved: the design texts; the entries are kept in record 20 on every unload, and the
// saved ones come back on the next load. Esc unloads.
TEST_F(EmailForm, EntriesKeptInRecordTwenty) {
    Run([&](Email& f) {
        EXPECT_EQ(f.Caption(), "Create Enail file");
        EXPECT_EQ(f.Text1[0].Text(), "report.txt");
        EXPECT_EQ(f.Text1[1].Text(), "c:\\vidi32\\");
        d.click(f.Command2);
    });
    EXPECT_EQ(Record20(), PadRight("report.txt", 40) + PadRight("c:\\vidi32\\", 60) + B(28));
    Run([&](Email& f) {
        f.Text1[0].setText("");  // the box cleared
        d.type(f.Text1[0], "invoices.txt");
        f.Text1[1].setText("");  // the box cleared
        d.type(f.Text1[1], "c:\\mail\\");
        d.press(forms::vbKeyEscape);
    });
    EXPECT_EQ(Record20(), PadRight("invoices.txt", 40) + PadRight("c:\\mail\\", 60) + B(28));
    Run([&](Email& f) {
        EXPECT_EQ(f.Text1[0].Text(), "invoices.txt");
        EXPECT_EQ(f.Text1[1].Text(), "c:\\mail\\");
        d.click(f.Command2);
    });
}

// F2 converts report 1 into the file named; a folder typed without its separator still gets the
// file inside it; a folder that does not exist and a missing report are told.
TEST_F(EmailForm, ConversionWritesTheFileOrTellsWhy) {
    std::filesystem::create_directory(dir() + "out");
    Run([&](Email& f) {
        f.Text1[1].setText("");  // the box cleared
        d.type(f.Text1[1], dir() + "out");
        f.Text1[0].setText("");  // the box cleared
        d.type(f.Text1[0], "report.txt");
        d.answer(forms::vbOK, "You must produce a report before it can be printed!!");
        d.press(forms::vbKeyF2);
        Report(Document("Corner Store", "0000421"));
        d.answer(forms::vbOK, "File crerated");
        d.press(forms::vbKeyF2);
        EXPECT_TRUE(Exists("out/report.txt"));
        EXPECT_FALSE(Exists("outreport.txt"));
        f.Text1[1].setText("");  // the box cleared
        d.type(f.Text1[1], dir() + "no/such/folder/");
        d.answer(forms::vbOK, "Incorrect file name or directory!");
        d.click(f.Command1);
        d.click(f.Command2);
    });
    const Lines text = GetLines("out/report.txt");
    ASSERT_EQ(text.size(), 10u);
    EXPECT_EQ(text[0], B(33) + "Vezo Dairy" + B(22) + "TAX INVOICE");
    EXPECT_EQ(text[4], B(15) + "Corner Store");
}

// The invoice run's Display with "Email" chosen opens the form by name.
TEST_F(EmailForm, OpenedFromTheInvoiceRunsDisplay) {
    for (const char* t : {"comments", "prodgrp", "custdet", "customer"}) Table(t);
    s().cfg = cfg;
    WriteConfig();
    bool shown = false;
    d.onModal<vezo::Invoice>("Invoice", [&](vezo::Invoice& f) {
        d.click(f.Option5[2]);
        d.onModal<Email>("Email", [&](Email& e) {
            shown = true;
            d.click(e.Command2);
        });
        d.click(f.Command2);
        d.click(f.Command3);
    });
    ASSERT_TRUE(s().OpenForm("Invoice"));
    EXPECT_TRUE(shown);
}

}  // namespace
