// The weekly e-mailed invoice body (graphic style).
#include "pellmar/invoices/InvoiceWk.h"

#include <algorithm>
#include <vector>

#include "pellmar/core/State.h"
#include "pellmar/invoices/InvoiceTotals.h"
#include "pellmar/invoices/InvoiceWk2.h"
#include "pellmar/invoices/NPage.h"
#include "pellmar/invoices/PDFinvoice.h"
#include "pellmar/invoices/PeriodBody.h"
#include "shared/invoices/InvoiceLines.h"
#include "shared/invoices/InvoiceTotals.h"
#include "shared/records/RecordFields.h"
#include "shared/schema/Tables.h"
#include "shared/text/TextHelpers.h"

namespace pellmar {

namespace inv = shared::invoice;

namespace {

constexpr int kPriceSlot = 3, kOrderSlot = 17, kDocketSlot = 18;

// Right-justified, keeping the rightmost characters when it is wider.
std::string Right(long v, int width) {
    return shared::PadLeft(std::to_string(v), width);
}

// The order or docket numbers of the period as one line ("" without any); the linked body seeks
// on the customer and PeriodFrom alone, the weekly body with two blanks after them.
std::string Numbers(State& s, int slot, shared::schema::Col cust, shared::schema::Col date,
                    shared::schema::Col number, const std::string& title, bool linked) {
    return inv::NumbersLine(
        title, inv::PeriodNumbers(s.core, slot, cust, date, number,
                                  shared::FieldAt(s.CustRec, 2, 4), s.PeriodFrom, s.PeriodTo,
                                  linked ? "" : "  "));
}

}  // namespace

void InvoiceWk(State& s, EmailRun& run) {
    if (run.GroupOrder == 1) {
        InvoiceWk2(s, run);
        return;
    }
    WeeklyBody(s, run, false);
}

void WeeklyBody(State& s, EmailRun& run, bool linked) {
    shared::Core& c = s.core;
    const shared::ConfigRecords& cfg = s.cfg;
    const bool noPrices = run.Opt[9] == 1;
    const bool groupOrder = linked || run.Opt[14] == 1;
    // The linked-products layout: days of 8, the total in 9.
    const int dayWidth = linked ? 8 : 7, totalWidth = linked ? 9 : 6;
    std::vector<std::string> sorted;  // group order: group code, product code, the line
    BodyTotals t;

    // The line of one product's run of records (its amount with tax as the value).
    const auto productLine = [&](const inv::TallyItem& item) {
        const std::string& product = item.ProdCode;
        const long total = item.TotalQty();
        const double value = item.Amount + item.Tax;
        if (!groupOrder) NPage(s, run, 1);
        GetUnitPrice(s, product, kPriceSlot);
        const std::string unitText = s.ProdRec;
        const std::string prod = period::ProductRecord(s, product);
        const std::string group = shared::FieldAt(prod, 6, 4);
        const bool shown = !period::Excluded(run, prod);
        std::string price(8, ' ');
        if (!noPrices)
            price = inv::WeeklyUnitPrice(inv::UnitPriceFactsOf(s.cfg, s.CustRec, unitText,
                                                               value / static_cast<double>(total)));
        std::string line = " " + inv::Stored(shared::FieldAt(prod, 10, 25), 25) + " " + price;
        for (int d = 1; d <= 7; ++d) {
            const long q = item.DayQty[static_cast<std::size_t>(d)];
            line += q == 0 ? std::string(static_cast<std::size_t>(dayWidth), ' ')
                           : std::string(static_cast<std::size_t>(dayWidth - 4), ' ') + Right(q, 4);
        }
        line += Right(total, totalWidth);
        if (!noPrices) line += shared::FormatMoney(value, 9) + shared::TaxMark(item.Tax);
        if (shown) {
            if (groupOrder)
                sorted.push_back(shared::PadRight(group, 4) + shared::PadRight(product, 4) + line);
            else
                c.Files.print(1, line);
        }
        t.Add(item);
    };

    // Sales: one line per product over the trucks of the week.
    period::WithTallyPass(s, run, t, [&](inv::TallyPass& pass, inv::PassSums& sums) {
        pass.SalesRuns(sums, productLine);
    });
    if (groupOrder) {
        std::sort(sorted.begin(), sorted.end());
        if (linked) {
            for (const std::string& line : LinkedLines(s, sorted)) {
                NPage(s, run, 1);
                c.Files.print(1, line);
            }
        } else {
            for (const std::string& item : sorted) {
                NPage(s, run, 1);
                c.Files.print(1, item.substr(8));
            }
        }
    }

    // Credits: one line per run of records of one product, dated with the first delivery date.
    std::vector<inv::TallyItem> credits;
    period::WithTallyPass(s, run, t, [&](inv::TallyPass& pass, inv::PassSums& sums) {
        credits = pass.CreditRuns(sums);
    });
    period::WriteCredits(s, run, t, credits, linked ? 60 : 50);

    SubTotal(s, run, t);
    if (run.Opt[19] == 1 && c.DbHandle[kOrderSlot]) {
        namespace on = shared::schema::ordernum;
        const std::string text =
            Numbers(s, kOrderSlot, on::CODE, on::DATE, on::ORDERNO, "# 4Order Nos: ", linked);
        if (!text.empty()) NPage(s, run, 1), c.Files.print(1, text);
    }
    if (cfg.Config3.DocketNoEntry() == "1" && run.Opt[20] == 1 && c.DbHandle[kDocketSlot]) {
        namespace dn = shared::schema::docketno;
        const std::string text =
            Numbers(s, kDocketSlot, dn::CODE, dn::DATE, dn::DOCKET, "# 4Docket Nos: ", linked);
        if (!text.empty()) NPage(s, run, 1), c.Files.print(1, text);
    }
    ClosingLines(s, run, t);
}

}  // namespace pellmar
