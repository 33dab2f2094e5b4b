// The purchases report by day ("Day Format by Supplier"): each product's purchases and credits
// of the chosen supplier spread over the seven days of the delivery week in crates and loose
// units, with the period's quantity and value, and the week's totals. Reads product, prdprice,
// purchase and purcred through the product walk; writes the report file only.
#include "platform/xbase/Calls.h"
#include "shared/records/RecordFields.h"
#include "shared/reports/ReportText.h"
#include "shared/schema/Tables.h"
#include "shared/text/TextHelpers.h"
#include "vezo/core/State.h"
#include "vezo/suppliers/PurchRep.h"

namespace vezo {

namespace {

namespace prd = shared::schema::product;
using shared::FieldAt;

std::string Num(long n, int width) {
    return shared::IntPadLeft(std::to_string(n), width);
}

// Crates and loose units of each day.
struct Week {
    std::array<long, 8> crates{}, loose{};
};

}  // namespace

void PurchRep::DayFormat() {
    Week bought, credited;
    // The seven day pairs of days (added into week as printed), then quantity and value.
    auto pairs = [](const Figures& f, int u, Week& week) {
        std::string out;
        for (std::size_t d = 1; d <= 7; ++d) {
            const long c = u == 0 ? 0 : f.days[d] / u;
            const long l = f.days[d] - u * c;
            out += Num(c, 5) + Num(l, 5);
            week.crates[d] += c;
            week.loose[d] += l;
        }
        return out + Num(f.qty, 10) + shared::FormatMoney(f.amount, 12);
    };
    ProductWalk([&](const std::string& prod, const Figures& p, const Figures& cr) {
        const int u = shared::ToInt(FieldAt(prod, prd::UNITSCRATE));
        const std::string text =
            " " + FieldAt(prod, prd::CODE) + "  " +
            shared::PadRight(shared::ReportText(FieldAt(prod, prd::DESCRIPTN)), 25);
        if (p.lines) Run.Print(text + pairs(p, u, bought));
        if (cr.lines) {
            if (!p.lines) Run.Print(text);
            Run.Print(" Credit" + std::string(25, ' ') + pairs(cr, u, credited));
        }
    });
    Run.Print("# 1" + std::string(225, '-'));
    auto totals = [](const Week& w, const Totals& t) {
        std::string out;
        for (std::size_t d = 1; d <= 7; ++d) out += Num(w.crates[d], 5) + Num(w.loose[d], 5);
        return out + Num(t.qty, 10) + shared::FormatMoney(t.amount, 12);
    };
    Run.Print(std::string(32, ' ') + totals(bought, bought_));
    Run.Print("         Credits" + std::string(16, ' ') + totals(credited, credited_));
}

}  // namespace vezo
