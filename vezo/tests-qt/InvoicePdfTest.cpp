// A month's invoices of the invoice run printed through the print dialog to the PDF file printer
// and read back with pdftotext: each customer's page with its product line in column order and
// "Total Nett Sales" with its amount, and no print code printed as text.
#include <gtest/gtest.h>

#include <QString>
#include <memory>
#include <sstream>

#include "platform/print-qt/Printers.h"
#include "platform/print-qt/testing/PdfText.h"
#include "shared/reports/Printing.h"
#include "vezo/core/State.h"
#include "vezo/invoices/Forms.h"
#include "vezo/invoices/Invoice.h"
#include "vezo/invoices/tests/InvFixture.h"

namespace {

using invfix::Cust;
namespace ct = shared::schema::customer;

std::vector<std::string> Words(const std::string& line) {
    std::vector<std::string> r;
    std::istringstream in(line);
    for (std::string w; in >> w;) r.push_back(w);
    return r;
}

class InvoicePdf : public invfix::InvFolder {};

TEST_F(InvoicePdf, MonthOfInvoicesReadsBackFromThePdf) {
    if (!printqt::testing::HavePdfToText()) GTEST_SKIP() << "pdftotext is not installed";
    auto printer = std::make_unique<printqt::PdfFilePrinter>("PDF file", dir() + "pdf");
    auto& pdf = *printer;
    s().Printers = print::Printers{};
    s().Printers.Add(std::move(printer), true);
    cfg.Config1.SetPrintNoActivity("1");
    cfg.Config1.SetPrintNoBalance("1");
    cfg.Config1.SetProductsPerPage("30");
    for (const char* t : {"comments", "prodgrp", "custdet"}) Table(t);
    Table("product", {fixture::Rec(85, {{2, "0001"}, {6, "0100"}, {10, "MILK 2L"}, {53, "0"}})});
    Table("prdprice",
          {fixture::Rec(98, {{2, "0001"}, {6, "20240101"}, {14, "10.00"}, {27, "  2.0000"}})});
    // Alpha Cafe: 1 on the 2nd and 2 on the 8th; Beta Deli: 4 on the 3rd.
    Table("invprod", {fixture::Rec(68, {{2, "0031"},
                                        {6, "20240802"},
                                        {14, "0001"},
                                        {18, "  1"},
                                        {36, "  2"},
                                        {43, "1"},
                                        {44, "1"},
                                        {47, " 1"}}),
                      fixture::Rec(68, {{2, "0032"},
                                        {6, "20240802"},
                                        {14, "0001"},
                                        {21, "  4"},
                                        {43, "1"},
                                        {44, "1"},
                                        {47, " 1"}})});
    Table("customer", {Cust("0031", "Alpha Cafe", {{ct::INVPERIOD, "4"}}),
                       Cust("0032", "Beta Deli", {{ct::INVPERIOD, "4"}})});
    s().cfg = cfg;
    WriteConfig();
    vezo::RegisterInvoicesForms(s());

    d.onModal<shared::Printing>("Printing", [&](shared::Printing& p) { d.click(p.Command1); });
    d.onModal<vezo::Invoice>("Invoice", [&](vezo::Invoice& f) {
        d.click(f.Option4);
        d.type(f.Text5, "0000");
        d.type(f.Text6, "9999");
        d.type(f.Idate, "31-08-2024");
        d.click(f.Command1);
        d.click(f.Option5[1]);
        d.click(f.Command2);
        d.click(f.Command3);
    });
    ASSERT_TRUE(s().OpenForm("Invoice"));
    ASSERT_FALSE(pdf.LastFile().empty());

    const std::string text = printqt::testing::PdfText(pdf.LastFile());
    ASSERT_FALSE(text.empty());
    SCOPED_TRACE(text);
    EXPECT_EQ(text.find('~'), std::string::npos);

    // Page by page (form feeds part them): the customer, its milk line by day, total and
    // amount with tax, and the nett sales.
    struct Want {
        const char* name;
        std::vector<std::string> line;
        const char* nett;
    };
    const Want want[] = {
        {"Alpha Cafe", {"MILK", "2L", "1", "2", "3", "6.60*"}, "6.60"},
        {"Beta Deli", {"MILK", "2L", "4", "4", "8.80*"}, "8.80"},
    };
    std::vector<std::string> pages;
    std::istringstream in(text);
    for (std::string page; std::getline(in, page, '\f');) pages.push_back(page);
    for (const Want& w : want) {
        SCOPED_TRACE(w.name);
        const std::string* page = nullptr;
        for (const std::string& pg : pages)
            if (pg.find(w.name) != std::string::npos) page = &pg;
        ASSERT_NE(page, nullptr);
        bool line = false, nett = false;
        std::istringstream lines(*page);
        for (std::string l; std::getline(lines, l);) {
            const auto words = Words(l);
            line = line || words == w.line;
            const auto at = l.find("Total Nett Sales");
            if (at != std::string::npos) nett = Words(l.substr(at + 16)).front() == w.nett;
        }
        EXPECT_TRUE(line);
        EXPECT_TRUE(nett);
    }
}

}  // namespace
