// The demo day's delivery dockets for tomorrow from the standing orders, in BPAY format two a
// sheet, printed through the print dialog on the PDF file printer and read back with pdftotext:
// the sheets, each head's biller code and reference, and the product lines' columns in order
// (the cafe's cheese by the kilogram and the gram as one line).
#include <gtest/gtest.h>

#include <QString>
#include <memory>
#include <sstream>

#include "platform/forms/Headless.h"
#include "platform/forms/Script.h"
#include "platform/os/Clock.h"
#include "platform/os/testing/TempFolder.h"
#include "platform/print-qt/Printers.h"
#include "platform/print-qt/testing/PdfText.h"
#include "tools/newdata/NewData.h"
#include "vezo/Forms.h"
#include "vezo/core/Main.h"
#include "vezo/core/State.h"

namespace {

using Line = std::vector<std::string>;

// The words of each page of a PDF (pdftotext -layout), a line a vector.
std::vector<std::vector<Line>> Pages(const std::string& pdf) {
    std::vector<std::vector<Line>> pages(1);
    std::istringstream in(printqt::testing::PdfText(pdf));
    for (std::string l; std::getline(in, l);) {
        if (!l.empty() && l[0] == '\f') {
            pages.emplace_back();
            l.erase(0, 1);
        }
        std::istringstream words(l);
        Line line;
        for (std::string w; words >> w;) line.push_back(w);
        if (!line.empty()) pages.back().push_back(line);
    }
    while (!pages.empty() && pages.back().empty()) pages.pop_back();
    return pages;
}

TEST(DocketPdf, TheDemoDaysStandingOrderDocketsReadBack) {
    if (!printqt::testing::HavePdfToText()) GTEST_SKIP() << "pdftotext is not installed";
    os::testing::TempFolder folder{"vezo-docket-pdf"};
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

    forms::Script script(d, {"form Form1",          "type Text1 \"manager1\"",
                             "press Enter",         "form menu",
                             "click Command17",     "form Reports",
                             "click Command7(2)",   "form DelivDkt",
                             "type Text1 \"1\"",    "type Text5 \"0000\"",
                             "type Text6 \"0000\"", "type Text4 \"14-09-2024\"",
                             "check Check1(11)",    "check Check1(23)",
                             "check Check1(20)",    "check Check1(2)",
                             "click Command1",      "click Option2",
                             "click Command2",      "form Printing",
                             "click Command1",      "expect form DelivDkt",
                             "click Command3",      "form Reports",
                             "click Command2",      "form menu",
                             "click Mexit"});
    std::ostringstream err;
    ASSERT_EQ(script.run([&] { vezo::Main(s); }, err), 0) << err.str();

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
    // A. Brown and E. Evans, the corner deli and the cafe, the cafe's second copy.
    ASSERT_EQ(pages.size(), 3u);
    const Line head = {"7654321", "VIDI", "DEMO", "DAIRY", "ROUND", "1"};
    const Line cafe = {"HILLTOP", "CAFE"};
    const Line cheese = {"0021", "TASTY", "CHEESE", "PER", "KG", "2.25", "12.0000", "27.00"};
    const std::vector<std::vector<Line>> want = {
        {head,
         {"100001"},
         {"A.", "BROWN"},
         {"Description", "Qty", "Price", "Amount"},
         {"0002", "FULL", "CREAM", "MILK", "2L", "1", "3.7200", "3.72"},
         {"0013", "WHITE", "SANDWICH", "LOAF", "1", "3.6000", "3.60"},
         {"Invoice", "Total", "7.32"},
         head,
         {"E.", "EVANS"}},
        {head, {"100007"}, {"CORNER", "DELI"}, head, {"100008"}, cafe, cheese},
        {head, {"100008"}, cafe, cheese},
    };
    for (std::size_t p = 0; p < want.size(); ++p) {
        std::size_t at = 0;
        for (const Line& w : want[p]) {
            while (at < pages[p].size() && pages[p][at] != w) ++at;
            ASSERT_LT(at, pages[p].size()) << "page " << p + 1 << ": " << w.front();
            ++at;
        }
    }
}

}  // namespace
