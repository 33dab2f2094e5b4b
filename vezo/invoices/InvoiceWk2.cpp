// The linked-products weekly body: the week's lines gathered in the sorted work list, kilogram
// and gram pairs of PBarCode merged into one line, then the weekly credits, numbers and totals
// in the graphic style. Reads product (slot 2), prdprice (3), invprod (4), credit (8), ordernum
// (17), docketno (18) and PBarCode (19); writes file 1.
#include "vezo/invoices/InvoiceWk2.h"

#include <algorithm>

#include "platform/xbase/Calls.h"
#include "shared/invoices/InvoiceTotals.h"
#include "shared/records/RecordFields.h"
#include "shared/records/Tables.h"
#include "shared/schema/Tables.h"
#include "shared/text/TextHelpers.h"
#include "vezo/core/State.h"
#include "vezo/invoices/InvoiceWk.h"
#include "vezo/invoices/NPage.h"

namespace vezo {

namespace pb = shared::schema::pbarcode;
using shared::FieldAt;
using shared::FormatMoney;

namespace {

constexpr int kBarCodeSlot = 19;

LinkMark LinkOf(State& s, const std::string& prodCode) {
    LinkMark m;
    shared::Core& c = s.core;
    xb::Table* db = c.DbHandle[kBarCodeSlot];
    if (!db) return m;
    if (xb::Tag* tag = xb::d4tag(db, "PRODCODE")) xb::d4tagSelect(db, tag);
    if (shared::SeekRecord(c, prodCode, kBarCodeSlot) != 0) return m;
    m.Mark = FieldAt(c.RecStr, pb::LINKMARK).substr(0, 2);
    m.LinkedProd = FieldAt(c.RecStr, pb::LINKEDPROD);
    return m;
}

}  // namespace

std::string LinkedProductLine(const std::string& desc, const std::string& unitPrice,
                              const TallyItem& item, bool noPrices) {
    std::string line = " " + desc + " " + unitPrice + DayColumns(item, 4) +
                       shared::IntPadLeft(std::to_string(item.TotalQty()), 9);
    if (!noPrices) line += FormatMoney(item.Amount + item.Tax, 9) + shared::TaxMark(item.Tax);
    return line;
}

std::string MergedLine(const std::string& kgLine, const std::string& gramLine) {
    auto field = [](const std::string& line, std::size_t from, std::size_t len) {
        return from < line.size() ? line.substr(from, len) : std::string();
    };
    std::string line = kgLine;
    double total = 0;
    for (std::size_t d = 1; d <= 7; ++d) {
        const std::size_t at = 8 * d + 27;
        const double kg =
            shared::NumVal(field(kgLine, at, 8)) + shared::NumVal(field(gramLine, at, 8)) / 1000;
        total += kg;
        if (kg != 0 && line.size() >= at + 8)
            line.replace(at, 8, shared::PadLeft(shared::DecimalText(kg), 8));
    }
    std::string out = line.substr(0, std::min<std::size_t>(line.size(), 91)) +
                      shared::PadLeft(shared::DecimalText(total), 9);
    if (line.size() > 100) {
        const double value = shared::FieldVal(kgLine, 102) + shared::FieldVal(gramLine, 102);
        out += FormatMoney(value, 9) + line.substr(std::min<std::size_t>(line.size(), 109));
    }
    return out;
}

std::vector<std::string> MergePairs(const std::vector<std::string>& entries,
                                    const std::function<LinkMark(const std::string&)>& linkOf) {
    struct Pair {
        std::string Key, Link;  // kilogram & gram code; gram code & the gram entry's index
        bool Complete() const { return Link.size() == 7; }
    };
    std::vector<Pair> pairs;
    auto code = [&](std::size_t i) { return entries[i].substr(4, 4); };
    for (std::size_t i = 0; i < entries.size(); ++i) {
        const LinkMark m = linkOf(code(i));
        if (m.Mark == "#G") {
            pairs.push_back({code(i) + m.LinkedProd, m.LinkedProd});
        } else if (m.Mark == "#K") {
            for (Pair& p : pairs)
                if (p.Link == code(i)) {
                    p.Link += shared::IntPadLeft(std::to_string(i), 3);
                    break;
                }
        }
    }
    std::vector<std::string> out;
    for (std::size_t i = 0; i < entries.size(); ++i) {
        const std::string line = entries[i].substr(8);
        std::string merged = line;
        bool print = true;
        for (const Pair& p : pairs) {
            if (!p.Complete()) continue;
            if (p.Key.substr(0, 4) == code(i)) {
                const std::size_t gram = std::stoul(shared::Trim(p.Link.substr(4, 3)));
                merged = MergedLine(line, entries[gram].substr(8));
                print = true;
                break;
            }
            if (p.Link.substr(0, 4) == code(i)) print = false;
        }
        if (print) out.push_back(merged);
    }
    return out;
}

void InvoiceWk2(State& s, InvoiceRun& run) {
    const InvoiceOptions& opt = run.Opt;
    InvoiceSortList& sorted = run.ProductSortList;
    sorted.Clear();
    run.LevyLitresTotal = 0;
    run.LevyValueTotal = 0;
    s.Rep.CancelFlag = 0;
    BodyTotals t;

    WeeklySalesPass(s, run, t, [&](const TallyItem& item) {
        const std::string unitPrice = WeeklyUnitColumn(s, run, item);
        std::string group;
        const std::string desc = InvoiceDescription(s, item.ProdCode, &group);
        if (!GroupExcluded(opt, group))
            sorted.AddItem(group + item.ProdCode +
                           LinkedProductLine(desc, unitPrice, item, opt.OptNoPrices));
        t.Add(item);
    });
    std::vector<std::string> entries;
    for (int i = 0; i < sorted.ListCount(); ++i) entries.push_back(sorted.List(i));
    for (const std::string& line :
         MergePairs(entries, [&](const std::string& code) { return LinkOf(s, code); })) {
        NPage(s, run, 1);
        WriteInvoiceLine(s, line);
    }

    const std::vector<TallyItem> credits = WeeklyCredits(s, run, t);
    WriteCredits(s, run, credits, t, InvoiceStyle::Graphic,
                 [](const std::string& desc, const TallyItem& item, std::size_t) {
                     return WeeklyCreditGraphic(desc, item, 60);
                 });

    // Both reading passes ran to their end of records; the flag says so to the caller.
    s.Rep.CancelFlag = 1;
    WeeklySubTotal(s, run, t, InvoiceStyle::Graphic, true);
    WeeklyNumberLines(s, run);
    WeeklyTotals(s, run, t, InvoiceStyle::Graphic, true);
    BodyFooter(s, run, t);
}

}  // namespace vezo
