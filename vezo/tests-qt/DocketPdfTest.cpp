// Delivery dockets printed through the print dialog on the PDF file printer and read back with
// pdftotext: two dockets on one sheet, each with its customer, and the product line's code,
// description, quantity, unit price and amount in column order, then the tax.
#include <gtest/gtest.h>

#include <QProcess>
#include <QStandardPaths>
#include <QString>
#include <memory>
#include <sstream>

#include "platform/print-qt/Printers.h"
#include "shared/Printing.h"
#include "vezo/deliveries/DelivDkt.h"
#include "vezo/deliveries/tests/TruckFixture.h"

namespace {

namespace cu = shared::schema::customer;

// A customer delivered on Monday (day 4 of the fixture's week) on round 1.
std::string Cust(const std::string& code, const std::string& name, const std::string& drop) {
    std::string r = trucks::Customer(code, name);
    shared::PutField(r, cu::ROUNDNO(4), " 1");
    shared::PutField(r, cu::DROPPOS(4), drop);
    shared::PutField(r, cu::INVPERIOD, "1");
    return r;
}

// A Monday sale on round 1 at schedule 1 with its tax.
std::string Sale(const std::string& cust, int qty) {
    std::string r = trucks::Sale(cust, "20240906", "0100", " 1", 4, qty);
    shared::PutField(r, shared::schema::invprod::PRICESCHED, "1");
    shared::PutField(r, shared::schema::invprod::TAXONSCHED, "1");
    return r;
}

// The words of each page of a PDF (pdftotext -layout), a line a vector.
std::vector<std::vector<std::vector<std::string>>> Pages(const std::string& pdf) {
    QProcess p;
    p.start("pdftotext", {"-layout", QString::fromStdString(pdf), "-"});
    if (!p.waitForFinished(30000)) return {};
    std::vector<std::vector<std::vector<std::string>>> pages(1);
    std::istringstream in(p.readAllStandardOutput().toStdString());
    for (std::string l; std::getline(in, l);) {
        if (!l.empty() && l[0] == '\f') {
            pages.emplace_back();
            l.erase(0, 1);
        }
        std::istringstream words(l);
        std::vector<std::string> line;
        for (std::string w; words >> w;) line.push_back(w);
        if (!line.empty()) pages.back().push_back(line);
    }
    while (!pages.empty() && pages.back().empty()) pages.pop_back();
    return pages;
}

class DocketPdf : public trucks::Folder {};

TEST_F(DocketPdf, TwoDocketsASheetReadBackInColumnOrder) {
    if (QStandardPaths::findExecutable("pdftotext").isEmpty())
        GTEST_SKIP() << "pdftotext is not installed";
    auto printer = std::make_unique<printqt::PdfFilePrinter>("PDF file", dir() + "pdf");
    auto& pdf = *printer;
    s().Printers = print::Printers{};
    s().Printers.Add(std::move(printer), true);
    s().cfg.Config1.SetFirmName("VIDI DAIRY");
    for (const char* t : {"custdet", "discount", "cpayment", "credit", "adjust", "weekend",
                          "prelim", "cmessage", "creditor", "prodgrp", "comments", "corder"})
        Table(t);
    Table("customer", {Cust("0001", "CORNER STORE", "   2"), Cust("0002", "HILL CAFE", "   1")});
    Table("invprod", {Sale("0001", 4), Sale("0002", 6)});
    std::string price = trucks::Price("0100", "20240101", "1.00");
    shared::PutField(price, shared::schema::prdprice::PRICE(1), shared::FormatDec4("2.00", 8));
    shared::PutField(price, shared::schema::prdprice::TAXPCT, "10.00");
    Table("prdprice", {price});

    d.onModal<shared::Printing>("Printing", [&](shared::Printing& p) { d.click(p.Command1); });
    d.onModal<vezo::DelivDkt>("DelivDkt", [&](vezo::DelivDkt& f) {
        d.type(f.Text1, "1");
        d.type(f.Text5, "0000");
        d.type(f.Text6, "0000");
        d.type(f.Text4, "09-09-2024");
        for (int i : {0, 2, 4, 5}) d.check(f.Check1[i]);
        d.click(f.Command1);
        d.click(f.Option2);
        d.click(f.Command2);
        d.click(f.Command3);
    });
    ASSERT_TRUE(s().OpenForm("DelivDkt"));

    ASSERT_FALSE(pdf.LastFile().empty());
    const auto pages = Pages(pdf.LastFile());
    std::string all;
    for (const auto& page : pages) {
        for (const auto& line : page) {
            for (const auto& w : line) all += w + " ";
            all += "\n";
        }
        all += "----\n";
    }
    SCOPED_TRACE(all);
    ASSERT_EQ(pages.size(), 1u);
    // Each docket's customer and its product line, the second docket below the first.
    const std::vector<std::vector<std::string>> want = {
        {"HILL", "CAFE"},
        {"Description", "Qty", "Price", "Amount"},
        {"0100", "FULL", "CREAM", "2L", "6", "2.2000", "13.20*"},
        {"Tax", "1.20"},
        {"CORNER", "STORE"},
        {"0100", "FULL", "CREAM", "2L", "4", "2.2000", "8.80*"},
        {"Tax", "0.80"},
    };
    std::size_t at = 0;
    for (const auto& w : want) {
        while (at < pages[0].size() && pages[0][at] != w) ++at;
        ASSERT_LT(at, pages[0].size()) << w.front();
        ++at;
    }
}

}  // namespace
