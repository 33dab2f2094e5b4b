// The accounts summary's Margin Summary (report 4): nett sales (with adjustments), cost and
// margin per customer, a contract customer's cartage, optionally only one supplier's products and
// with the supplier rebate of shared-discount customers. Reads customer, invprod, credit, adjust,
// product, prdprice, PBarCode and creditor.
#include <cmath>

#include "platform/forms/Constants.h"
#include "platform/xbase/Calls.h"
#include "shared/pricing/PeriodFigs.h"
#include "shared/records/DateEntry.h"
#include "shared/records/RecordFields.h"
#include "shared/records/Tables.h"
#include "shared/schema/Tables.h"
#include "shared/text/DateHelpers.h"
#include "shared/text/TextHelpers.h"
#include "vezo/accounts/ASummary.h"
#include "vezo/core/State.h"
#include "vezo/products/Pricing.h"

namespace vezo {

using namespace forms;
using shared::FieldAt;
using shared::FieldVal;
namespace cu = shared::schema::customer;
namespace ip = shared::schema::invprod;
namespace cr = shared::schema::credit;
namespace ad = shared::schema::adjust;

namespace {

std::string M(double v, int w) {
    return shared::FormatMoney(v, w);
}
std::string Blanks(int n) {
    return std::string(static_cast<std::size_t>(n), ' ');
}
}  // namespace

// Works out one customer's nett sales and cost for the period. The caller must first set CustRec,
// PeriodFrom, PeriodTo and SupplierFilter_. Sales lines are priced day by day, then credits are
// taken off; adjustments are not included, as MarginSumm adds them itself.
ASummary::Nett ASummary::GetNettAmount() {
    shared::Core& c = s_.core;
    const std::string code = FieldAt(s_.CustRec, cu::CODE);
    const std::string& from = s_.PeriodFrom;
    const std::string& to = s_.PeriodTo;
    // Selected again for every customer because GetSuppRebate leaves slot 4 on another tag; the
    // seeks below need customer and week there, and customer and date on slot 8.
    shared::SelectTagOn(c, 4, 12);
    shared::SelectTagOn(c, 8, 18);
    // Sets TransWeek to the week holding the first day. A sales line carries a whole week, so the
    // walk must start at that week even when the period begins in the middle of it.
    shared::SetWeekOf(c, from);
    // With a supplier chosen only products whose bar-code record names it count.
    const auto ofSupplier = [&](const std::string& prod) {
        // An empty filter lets every product through. With a filter set, a product without a
        // bar-code record is left out. The seek overwrites RecStr, which is why the loops below
        // keep their record in a local string.
        if (SupplierFilter_.empty()) return true;
        if (shared::SeekRecord(c, prod, 16) != 0) return false;
        return FieldAt(c.RecStr, 2, 4) == prod && FieldAt(c.RecStr, 19, 4) == SupplierFilter_;
    };
    double amount = 0, discount = 0, credits = 0, cost = 0;
    xb::Table* lines = c.DbHandle[4];
    for (int rc = shared::SeekRecord(c, code + c.TransWeek, 4);
         (rc == 0 || rc == 2) && !xb::d4eof(lines); rc = xb::d4skip(lines, 1)) {
        const std::string line = shared::ReadRecord(c, 4);
        const std::string week = FieldAt(line, ip::DATE);
        // The order is customer, then week, so the first line of another customer or of a week
        // after the period ends the walk.
        if (FieldAt(line, ip::CUSTCODE) != code || week > to) break;
        const std::string prod = FieldAt(line, ip::PRODCODE);
        if (!ofSupplier(prod)) continue;
        LoadPricing(s_, line, kSalesLine);
        // A text comparison: codes from "7" upward are left out of the sales figures.
        if (!(FieldAt(line, ip::INVOICE_CO) < "7")) continue;  // contract lines
        for (int d = 1; d <= 7; ++d) {
            const long q = shared::ToInt(FieldAt(line, ip::QTY(d)));
            if (q == 0) continue;
            // Day d of a line falls d - 1 days after its week date. For week 20240304 and a period
            // from 20240306, days 1 and 2 are passed over and day 3 is the first counted, so part
            // weeks at either end are cut to the period.
            const std::string day = shared::AddDays(week, d - 1);
            if (day < from || day > to) continue;
            // Priced for each day, so a price change within a week is followed. LoadPricing and
            // GetPrice leave their results in the state, from which CalcSaleLine works; keep the
            // three in this order.
            GetPrice(s_, prod, day, 3);
            // The result is text with fixed columns: the amount is read at 1, the discount at 9
            // and the cost at 25.
            const std::string r = CalcSaleLine(s_, q);
            amount += FieldVal(r, 1);
            discount += FieldVal(r, 9);
            cost += FieldVal(r, 25);
        }
    }
    xb::Table* creds = c.DbHandle[8];
    // Credits carry their own date, so this walk starts at the first day itself and not at its
    // week.
    for (int rc = shared::SeekRecord(c, code + from, 8); (rc == 0 || rc == 2) && !xb::d4eof(creds);
         rc = xb::d4skip(creds, 1)) {
        const std::string cred = shared::ReadRecord(c, 8);
        if (FieldAt(cred, cr::CODE) != code || FieldAt(cred, cr::DATE) > to) break;
        const std::string prod = FieldAt(cred, cr::PRODCODE);
        if (!ofSupplier(prod)) continue;
        LoadPricing(s_, cred, kCreditLine);
        if (!(FieldAt(cred, cr::INVCON) < "7")) continue;
        // The credit's own date decides whether it belongs to the period, but its price is that of
        // the day the goods were delivered.
        GetPrice(s_, prod, FieldAt(cred, cr::DELIVDATE), 3);
        const std::string r = CalcSaleLine(s_, shared::ToInt(FieldAt(cred, cr::QTY)));
        credits += FieldVal(r, 1);
        // The discount given on the credited goods is taken back, so it is not deducted twice.
        discount -= FieldVal(r, 9);
    }
    // With sales of 100, discount 10 and a credit of 20 that carried a discount of 2, the nett is
    // 100 - 8 - 20 = 72. Cost comes from the sales lines alone.
    Nett out{amount - discount - credits, cost};
    c.RecStr = M(out.Nett, 8) + M(out.Cost, 8);
    return out;
}

// Sums, over every product and week of the period, sales value times the discount rate above the
// distributor's percentage. It takes the customer from CustRec and borrows ProdRec, which it
// restores at the end; the early returns come before ProdRec is touched.
double ASummary::GetSuppRebate() {
    shared::Core& c = s_.core;
    const std::string code = FieldAt(s_.CustRec, cu::CODE);
    if (shared::SeekRecord(c, code, 13) != 0 || FieldAt(c.RecStr, 2, 4) != code) return 0;
    // Customers whose figure here is not above 0.01 get no rebate, which also spares them the walk
    // through all products.
    if (!(shared::NumVal(FieldAt(c.RecStr, 244, 2)) > 0.01)) return 0;
    const std::string prodRec = s_.ProdRec;
    const double distributor = shared::NumVal(Text1[1].Text());
    // The seek key below is customer, product and week, so slot 4 needs a different order from the
    // one GetNettAmount uses.
    shared::SelectTagOn(c, 4, 28);
    shared::SetWeekOf(c, s_.PeriodFrom);
    double total = 0;
    xb::Table* products = c.DbHandle[2];
    xb::Table* lines = c.DbHandle[4];
    for (int rc = xb::d4top(products); rc == 0 && !xb::d4eof(products);
         rc = xb::d4skip(products, 1)) {
        const std::string prod = shared::ReadRecord(c, 2);
        s_.ProdRec = prod;
        // Noted so that the loop can return to this product before skipping on, wherever the
        // pricing calls have left the table.
        const long recNo = xb::d4recNoLow(products);
        const std::string pcode = FieldAt(prod, 2, 4);
        for (int r2 = shared::SeekRecord(c, code + pcode + c.TransWeek, 4);
             (r2 == 0 || r2 == 2) && !xb::d4eof(lines); r2 = xb::d4skip(lines, 1)) {
            const std::string line = shared::ReadRecord(c, 4);
            const std::string week = FieldAt(line, ip::DATE);
            if (FieldAt(line, ip::CUSTCODE) != code || FieldAt(line, ip::PRODCODE) != pcode ||
                week > s_.PeriodTo)
                break;
            LoadPricing(s_, line, kSalesLine);
            // The first day's price of the period for every week.
            GetPrice(s_, pcode, s_.PeriodFrom, 3);
            const double rate = s_.Pricing.DiscRate;
            if (!(rate > 0.01)) continue;
            // Only days inside the period are added up, so the first and last weeks may count in
            // part.
            long qty = 0;
            for (int d = 1; d <= 7; ++d) {
                const std::string day = shared::AddDays(week, d - 1);
                if (day >= s_.PeriodFrom && day <= s_.PeriodTo)
                    qty += shared::ToInt(FieldAt(line, ip::QTY(d)));
            }
            // A price of 2.00, a quantity of 50, a rate of 10 and a distributor percentage of 4
            // add 2 x 50 x 6 / 100 = 6.00. A rate below the distributor's gives a negative part.
            if (qty != 0)
                total +=
                    s_.Pricing.UnitPrice * static_cast<double>(qty) * (rate - distributor) / 100;
        }
        xb::d4goLow(products, recNo, 0);
    }
    s_.ProdRec = prodRec;
    return total;
}

// Goes through the customers once, works out each one's nett and cost, applies the sales and
// margin tests, and prints a row for those that pass. Totals and the count cover the listed rows
// only.
void ASummary::MarginSumm() {
    if (!Validate()) return;
    if (!Run.Begin(8)) return;
    shared::Core& c = s_.core;
    s_.PeriodFrom = shared::DmyToYmd(ASfrom.Text());
    s_.PeriodTo = shared::DmyToYmd(ASto.Text());
    // The filter is a member and would otherwise carry over from an earlier run. It is set only
    // when an entry after the first is chosen and the bar-code table is open, since GetNettAmount
    // looks products up there; the entry's first four characters are the supplier code.
    SupplierFilter_.clear();
    if (Combo1[1].ListIndex() > 0 && BarcodeOpen_ == 1)
        SupplierFilter_ = Combo1[1].List(Combo1[1].ListIndex()).substr(0, 4);
    const double value = shared::NumVal(Text1[0].Text());
    ProcessMsg.setVisible(true);
    TakeChoices();
    List3.Clear();
    const bool less = Check3[2].Value() == vbChecked;
    const bool more = Check3[3].Value() == vbChecked;
    const bool salesTest = Check2[0].Value() == vbChecked;
    const bool marginTest = Check2[1].Value() == vbChecked;
    const bool rebateOn = Check2[2].Value() == vbChecked;
    const bool normal = Check3[4].Value() == vbChecked;
    const bool contracts = Check3[5].Value() == vbChecked;
    // With contract customers alone the report has a single Cartage column; cost and margin are
    // left out of the heading, the rows and the totals alike.
    const bool contractOnly = contracts && !normal;
    // In this mode rows are gathered in List3 and printed after the loop in the list's order,
    // instead of being printed as they are found.
    const bool sortMode = contractOnly && Check3[6].Value() == vbChecked;

    Run.Header(sortMode ? " 8 90  234 3811 " : " 8 90  230 3411 4511 5611",
               " Margin Summary from " + ASfrom.Text() + " to " + ASto.Text() + "." +
                   (AllRounds_ ? "All rounds" : " Selected Round(s) "),
               "# 5  Margin Summary Report",
               contractOnly ? "   Customer" + Blanks(sortMode ? 24 : 20) + "  Cartage      "
                            : "   Customer" + Blanks(20) + "  Nett Sales Costs      Margin     ");
    if (!AllRounds_ && !RoundsNote().empty()) Run.Print(RoundsNote());
    if (rebateOn)
        Run.Print(
            "# 2 Supplier Rebate for Shared Discount customers has been added to the Margin.");

    double tNett = 0, tCost = 0, tMargin = 0;
    int count = 0;
    xb::Table* db = c.DbHandle[1];
    for (int rc = xb::d4top(db); rc == 0 && !xb::d4eof(db); rc = xb::d4skip(db, 1)) {
        const std::string rec = shared::ReadRecord(c, 1);
        const std::string name = FieldAt(rec, cu::NAME);
        ProcessMsg.setCaption("  " + name);
        // Leaving here skips the remaining customers, but the code after the loop still runs with
        // what has been gathered so far.
        if (Run.Events()) break;
        // The calls below may move the customer table, so both ways round the loop go back to this
        // record before the skip.
        const long recNo = xb::d4recNoLow(db);
        const std::string code = FieldAt(rec, cu::CODE);
        const bool contract = FieldAt(rec, cu::INVPERIOD) > "7";
        // A customer must pass the type and round choice, have its own kind (contract or normal)
        // ticked, and give 0 from ContraOf.
        bool in = TypeAndRoundPass(rec) && (contract ? contracts : normal) && ContraOf(code) == 0;
        // The clamp keeps the index between 0 and 99 whatever the record holds: a round of 120
        // tests entry 99.
        if (in && !AllRounds_ &&
            !Rounds_[static_cast<std::size_t>(
                std::clamp<long>(shared::ToInt(FieldAt(rec, cu::ROUNDNO(1))), 0, 99))])
            in = false;
        if (!in) {
            xb::d4goLow(db, recNo, 0);
            continue;
        }
        // GetNettAmount and GetSuppRebate take their customer from here, so it must be set before
        // either is called.
        s_.CustRec = rec;
        double nett = 0, cost = 0;
        if (contract) {
            // GetSuppRebate may have left slot 4 on its own tag for an earlier customer.
            shared::SelectTagOn(c, 4, 12);
            const shared::PeriodQuery q{code, s_.PeriodFrom, s_.PeriodTo, s_.ClosedDate, 4};
            // For a contract customer the cartage charge stands as the nett and cost stays 0, so
            // the margin is the charge plus any rebate.
            nett = shared::CartageSummary(c, s_.ContractLevel, q).Charge;
        } else {
            xb::Table* adjs = c.DbHandle[9];
            for (int r2 = shared::SeekRecord(c, code + s_.PeriodFrom, 9);
                 (r2 == 0 || r2 == 2) && !xb::d4eof(adjs); r2 = xb::d4skip(adjs, 1)) {
                const std::string adj = shared::ReadRecord(c, 9);
                if (FieldAt(adj, ad::CUSTCODE) != code || FieldAt(adj, ad::DATE) > s_.PeriodTo)
                    break;
                // Adjustments dated within the period are added to the nett as they stand, a
                // negative one lowering it.
                nett += FieldVal(adj, ad::ADJTOTAL.col);
            }
            const Nett n = GetNettAmount();
            nett += n.Nett;
            cost = n.Cost;
        }
        bool listed = true;
        // Both comparisons are strict, so a nett equal to the value is not listed. With the test
        // on but neither "more" nor "less" ticked, no customer passes it.
        if (salesTest) listed = (more && nett > value) || (less && nett < value);
        // When both tests are on, passing either is enough. The margin tested is nett less cost
        // without the rebate: 50.00 against 49.95 leaves 0.05 and fails.
        if (marginTest) listed = (salesTest && listed) || nett - cost > 0.1;
        if (listed) {
            // Worked out for listed customers only, as it walks the whole product table.
            const double rebate = rebateOn ? GetSuppRebate() : 0;
            const double margin = nett + rebate - cost;
            tNett += nett;
            tCost += cost;
            tMargin += margin;
            ++count;
            if (sortMode) {
                // Eight blanks hold the place when no contract number is found, so the name and
                // amount stay in their columns.
                std::string contractNo = Blanks(8);
                if (shared::SeekRecord(c, code, 13) == 0 && FieldAt(c.RecStr, 2, 4) == code)
                    contractNo = FieldAt(c.RecStr, 327, 8);
                // The nett starts at the second column's first character.
                List3.AddItem(contractNo + " " + name + "  " + M(nett, 11));
            } else {
                // The money fields start where the layout's columns start (34, 45, 56).
                std::string line = " " + code + " " + name + "  " + M(nett, 11);
                if (!contractOnly) line += M(cost, 11) + M(margin, 11);
                Run.Print(line);
            }
        }
        ProcessMsg.setCaption("Processing " + name);
        xb::d4goLow(db, recNo, 0);
    }
    // List3 was emptied at the start and is filled only in sort mode, so this prints nothing
    // otherwise.
    for (int i = 0; i < List3.ListCount(); ++i) Run.Print(" " + List3.List(i));
    std::string totals = CountText(count, sortMode ? 10 : 6, 12) + M(tNett, 11);
    if (!contractOnly) totals += M(tCost, 11) + M(tMargin, 11);
    Run.Print("# 1" + std::string(165, '-'));
    Run.Print(totals);
    FinishRun();
}

}  // namespace vezo
