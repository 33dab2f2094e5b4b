// The margin (rebate) and price range kinds of report 111: for the chosen product, each customer
// passing the filter is priced once, on its first line in the chosen rounds, and its quantity is
// the sum of the days of its lines within the period.
#include <string>

#include "pellmar/core/Pricing.h"
#include "pellmar/core/State.h"
#include "pellmar/reports/MarginRep.h"
#include "pellmar/reports/ReportRun.h"
#include "platform/xbase/Calls.h"
#include "shared/records/RecordFields.h"
#include "shared/records/Tables.h"
#include "shared/reports/ReportText.h"
#include "shared/schema/Tables.h"
#include "shared/text/TextHelpers.h"

namespace pellmar {

namespace cu = shared::schema::customer;

namespace {
constexpr int kCustSlot = 1;
constexpr int kPriceSlot = 3;
// A rebate is listed when above 10 cents; the small allowance keeps a rebate of exactly 0.10,
// worked out in binary fractions, out.
constexpr double kRebateFloor = 0.1 + 1e-9;

const std::string kHyphens = "# 1" + std::string(170, '-');

std::string Qty(long q, int len) {
    return shared::PadLeft(std::to_string(q), len);
}

// The customer's code and name as the body lines start.
std::string CustomerPart(const std::string& custRec) {
    return " " + shared::FieldAt(custRec, cu::CODE) + " " +
           shared::ReportText(shared::FieldAt(custRec, cu::NAME));
}

// The customers in code order, from the first.
template <class Each>
void EachCustomer(State& s, Each&& each) {
    shared::Core& c = s.core;
    xb::Table* db = c.DbHandle[kCustSlot];
    if (!db) return;
    xb::d4tagSelect(db, c.TagHandle[1]);
    for (int rc = xb::d4top(db); rc == 0 && !xb::d4eof(db); rc = xb::d4skip(db, 1)) {
        s.CustRec = shared::ReadRecord(c, kCustSlot);
        each();
    }
}
}  // namespace

void MarginRep::MarginReport(ReportRun& run, const MarginSelection& sel) {
    const std::string entry = Combo1.Text();
    const std::string prod = entry.substr(0, 4);
    const std::string product = shared::ReportText(entry.size() > 6 ? entry.substr(6) : "");
    const bool gst = Check1[0].Value() == forms::vbChecked;
    run.Start(8, {" 8102  2 4  725 33 6 4010 5010 6010 7010 8010 9010",
                  " Rebate Report " + Text1[1].Text() + " to " + Text1[2].Text() + ".  ",
                  "# 1  For " + product + "  with Margin " + Text1[0].Text() + "  " + sel.Text,
                  " Code Description" + std::string(17, ' ') +
                      " Qty   UnitCost   +Margin UnitPrice Cst+Margn  Cust Tot    Rebate"});
    const double margin = shared::NumVal(Text1[0].Text());

    // The unit cost: the cost schedule's price of one unit with its levy.
    shared::PricingValues& p = s_.Pricing;
    p.SpecialPrice = 0;
    p.PriceLvl = 0;
    p.PriceLvl2 = 0;
    GetPrice(s_, prod, s_.PeriodFrom, kPriceSlot);
    double cost = shared::FieldVal(CalcSaleLine(s_, 1), 1);
    if (gst) cost += cost * p.TaxRate;
    const double costMargin = cost + margin;

    double costTotal = 0, priceTotal = 0, rebateTotal = 0;
    EachCustomer(s_, [&] {
        if (!Passes(sel)) return;
        ShowProgress();
        long q = 0;
        bool priced = false;
        UnitAmounts a;
        WalkLines(sel, false, prod, [&](const std::string& line) {
            if (!priced) {
                a = PriceFirstLine(line);
                priced = true;
            }
            q += DaysQty(line);
            return true;
        });
        if (q == 0) return;
        const double price = a.Amount - a.Disc + (gst ? a.Tax : 0);
        const double ct = costMargin * static_cast<double>(q);
        const double pt = price * static_cast<double>(q);
        const double rebate = ct - pt;
        if (rebate <= kRebateFloor) return;
        run.Line(CustomerPart(s_.CustRec) + Qty(q, 7) + " " + shared::FormatMoney(cost, 10) +
                 shared::FormatMoney(costMargin, 10) + shared::FormatMoney(price, 10) +
                 shared::FormatMoney(ct, 10) + shared::FormatMoney(pt, 10) +
                 shared::FormatMoney(rebate, 10));
        costTotal += ct;
        priceTotal += pt;
        rebateTotal += rebate;
    });
    run.Line(kHyphens);
    run.Line(std::string(69, ' ') + shared::FormatMoney(costTotal, 10) +
             shared::FormatMoney(priceTotal, 10) + shared::FormatMoney(rebateTotal, 10));
}

// The price is in columns 40-47 of the body: the layout gives that column all eight places.
void MarginRep::PriceRangeReport(ReportRun& run, const MarginSelection& sel) {
    const std::string entry = Combo1.Text();
    const std::string prod = entry.substr(0, 4);
    const std::string product = shared::ReportText(entry.size() > 6 ? entry.substr(6) : "");
    const double low = shared::NumVal(Text1[4].Text());
    const double high = shared::NumVal(Text1[5].Text());
    run.Start(8, {" 8102  2 4  725 33 6 40 8",
                  " Price Range Report " + Text1[1].Text() + " to " + Text1[2].Text() + ".  ",
                  "# 1  For " + product + "  with prices from " + Text1[4].Text() + " to " +
                      Text1[5].Text() + ".",
                  " Code Description" + std::string(17, ' ') + " Qty     Price  "});
    long total = 0;
    EachCustomer(s_, [&] {
        if (!Passes(sel)) return;
        ShowProgress();
        long q = 0;
        bool priced = false;
        bool outside = false;
        double price = 0;
        WalkLines(sel, false, prod, [&](const std::string& line) {
            if (!priced) {
                price = PriceFirstLine(line).Amount;
                priced = true;
                if (price < low || price > high) {
                    outside = true;
                    return false;
                }
            }
            q += DaysQty(line);
            return true;
        });
        if (outside || q == 0) return;
        run.Line(CustomerPart(s_.CustRec) + Qty(q, 7) + " " + shared::FormatMoney(price, 8));
        total += q;
    });
    run.Line(kHyphens);
    run.Line(std::string(31, ' ') + Qty(total, 7));
}

}  // namespace pellmar
