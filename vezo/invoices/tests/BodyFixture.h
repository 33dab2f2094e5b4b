// A small folder for the weekly, selected-days and fixed-format bodies: four products (milk
// with a price change on Monday 9 September, bread, cheese by the kilogram and by the gram),
// sales and credit records, and the report's lines with helpers to find them.
#pragma once

#include <algorithm>
#include <array>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "platform/print/Recording.h"
#include "shared/reports/ReportEngines.h"
#include "shared/text/TextHelpers.h"
#include "vezo/core/State.h"
#include "vezo/invoices/DoInvoice.h"
#include "vezo/invoices/Invoice.h"
#include "vezo/invoices/tests/InvFixture.h"
#include "vezo/invoices/tests/LineFixture.h"

namespace bodyfix {

using Lines = std::vector<std::string>;
using linefix::B;

// A sales line of a week at price schedule 1, taxed on schedule 1, with its INVOICE_CO mark and
// truck (qty: the seven days).
inline std::string SaleLine(const std::string& cust, const std::string& week,
                            const std::string& prod, std::array<int, 7> qty,
                            const std::string& invoiceCo, const std::string& truck) {
    std::string r = fixture::Rec(
        68, {{2, cust}, {6, week}, {14, prod}, {43, "1"}, {44, "1"}, {46, invoiceCo}, {47, truck}});
    for (int d = 0; d < 7; ++d)
        if (qty[static_cast<std::size_t>(d)] != 0)
            shared::PutField(
                r, shared::schema::invprod::QTY(d + 1),
                shared::IntPadLeft(std::to_string(qty[static_cast<std::size_t>(d)]), 3));
    return r;
}

// A sales line of a week on truck 1 at price schedule 1, taxed on schedule 1.
inline std::string Sale(const std::string& cust, const std::string& week, const std::string& prod,
                        std::array<int, 7> qty, const std::string& truck = " 1") {
    return SaleLine(cust, week, prod, qty, "1", truck);
}

inline std::string Credit(const std::string& cust, const std::string& date, const std::string& prod,
                          int qty, const std::string& deliv, const std::string& truck = " 1") {
    return fixture::Rec(44, {{2, cust},
                             {6, date},
                             {14, prod},
                             {18, shared::IntPadLeft(std::to_string(qty), 3)},
                             {25, "1"},
                             {26, "1"},
                             {27, deliv},
                             {42, truck}});
}

inline std::string Price(const std::string& prod, const std::string& from, const std::string& tax,
                         const std::string& price) {
    return fixture::Rec(98, {{2, prod}, {6, from}, {14, tax}, {19, "  0.5000"}, {27, price}});
}

inline std::string Product(const std::string& code, const std::string& group,
                           const std::string& desc) {
    return fixture::Rec(85, {{2, code}, {6, group}, {10, desc}, {37, "0.00"}, {53, "0"}});
}

// The lines of the report from the first line that begins with from, n of them.
inline Lines From(const Lines& all, const std::string& from, std::size_t n) {
    auto it = std::find_if(all.begin(), all.end(),
                           [&](const std::string& l) { return l.rfind(from, 0) == 0; });
    EXPECT_NE(it, all.end()) << from;
    Lines out;
    for (; it != all.end() && out.size() < n; ++it) out.push_back(*it);
    return out;
}
inline bool Has(const Lines& all, const std::string& text) {
    return std::any_of(all.begin(), all.end(),
                       [&](const std::string& l) { return l.find(text) != std::string::npos; });
}
inline long Index(const Lines& all, const std::string& text) {
    for (std::size_t i = 0; i < all.size(); ++i)
        if (all[i].find(text) != std::string::npos) return static_cast<long>(i);
    return -1;
}

// Report 1 printed by the text invoice engine on the run's recording printer: its text
// operations, each checked to carry no print code.
inline std::vector<print::Op> PrintedText(vezo::State& s) {
    shared::ReportEnv env = s.MakeReportEnv();
    auto& printer = dynamic_cast<print::RecordingPrinter&>(s.Printers.At(0));
    printer.Clear();
    shared::PrintTextInvoices(env);
    std::vector<print::Op> out;
    for (const print::Op& op : printer.Ops()) {
        if (op.kind != print::Op::Kind::Text) continue;
        EXPECT_EQ(op.text.find("~"), std::string::npos) << op.text;
        out.push_back(op);
    }
    return out;
}

// The last printed text that holds text (atStart: that begins with it); null for none.
inline const print::Op* LastPrinted(const std::vector<print::Op>& ops, const std::string& text,
                                    bool atStart = false) {
    const print::Op* found = nullptr;
    for (const print::Op& op : ops)
        if (atStart ? op.text.rfind(text, 0) == 0 : op.text.find(text) != std::string::npos)
            found = &op;
    return found;
}

class BodyFolder : public invfix::InvFolder {
  protected:
    void SetUp() override {
        invfix::InvFolder::SetUp();
        run.Bodies = vezo::StandardBodies();
        run.Bodies.InvoiceHead = [](vezo::State&, vezo::InvoiceRun& r) { r.LineCount = 0; };
        Table("product",
              {Product("0001", "0100", "MILK 2L"), Product("0002", "0200", "WHITE BREAD"),
               Product("0003", "0100", "CHEESE KG"), Product("0004", "0100", "CHEESE GRAMS")});
        Table("prdprice", {Price("0001", "20240101", "10.00", "  2.0000"),
                           Price("0001", "20240909", "10.00", "  3.0000"),
                           Price("0002", "20240101", " 0.00", "  1.5000"),
                           Price("0003", "20240101", " 0.00", " 10.0000"),
                           Price("0004", "20240101", " 0.00", "  0.0100")});
    }
    // The customer's documents of the run's period kind.
    Lines Run(const std::string& code, const std::string& to) {
        Load(code);
        s().PeriodFrom = run.InvPeriods[run.PeriodKind == 2 ? 2 : 1];
        s().PeriodTo = to;
        vezo::DoInvoice(s(), run);
        Lines all = Report();
        if (std::getenv("DUMP"))
            for (const std::string& l : all) std::fprintf(stderr, "|%s|\n", l.c_str());
        return all;
    }
    // The week of Friday 6 to Thursday 12 September 2024.
    Lines Week(const std::string& code = "0042", const std::string& to = "20240912") {
        run.PeriodKind = 1;
        run.InvPeriods[1] = "20240906";
        return Run(code, to);
    }
    // The fortnight of 30 August to 12 September 2024.
    Lines Fortnight(const std::string& code = "0042", const std::string& from = "20240830") {
        run.PeriodKind = 2;
        run.InvPeriods[2] = from;
        return Run(code, "20240912");
    }
};

const std::string kMilk = " MILK 2L" + B(13);   // plain description, 21
const std::string kMilk25 = "MILK 2L" + B(18);  // stored description, 25
const std::string kBread = " WHITE BREAD" + B(9);

}  // namespace bodyfix
