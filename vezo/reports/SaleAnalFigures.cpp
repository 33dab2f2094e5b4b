// The sales analysis figures of one product: its weekly sales lines (invprod) and credits
// (credit) in the period, selected by the run's options, priced through the main program's
// pricing (or the cartage charge of a contract line), summed and added to the totals. Reads
// customer and creditor for the tests that need them, product and prdprice for the prices.
#include "platform/xbase/Calls.h"
#include "shared/records/DateEntry.h"
#include "shared/records/RecordFields.h"
#include "shared/records/Tables.h"
#include "shared/schema/Tables.h"
#include "shared/text/DateHelpers.h"
#include "shared/text/TextHelpers.h"
#include "vezo/core/State.h"
#include "vezo/products/Pricing.h"
#include "vezo/reports/SaleAnal.h"

namespace vezo::saleanal {

using shared::FieldAt;
using shared::FieldVal;
namespace cu = shared::schema::customer;
namespace ip = shared::schema::invprod;
namespace cr = shared::schema::credit;
namespace cd = shared::schema::creditor;
namespace pr = shared::schema::product;

namespace {

constexpr int kCustSlot = 1, kLinesSlot = 4, kCreditSlot = 8;
constexpr int kProdCodeTag = 22;

// Out-of-range numbers fall back to 0, the "All Rounds" slot. Counted reads RoundSel[round] only
// when that slot is off, so a line with such a round counts only when all rounds are chosen.
int Index99(std::string_view text) {
    const int n = shared::ToInt(text);
    return n < 0 || n > 99 ? 0 : n;
}

// The type is one character turned into an index by its distance from '0': '1' gives 1, 'A' (65)
// gives 17. Anything below '1', a blank or '0' included, fails, as does an index past the end of
// TypeSel.
bool TypeFails(const Options& o, std::string_view cust) {
    const int code = static_cast<unsigned char>(FieldAt(cust, cu::CUSTTYPE)[0]);
    if (code < 49) return true;
    const int t = code - 48;
    return t > 99 || !o.TypeSel[static_cast<std::size_t>(t)];
}

// An account that reads as 0 counts as account 1, so choosing 1 also takes in customers with none
// set.
int ContraOf(std::string_view cust) {
    const int n = shared::ToInt(FieldAt(cust, cu::CONTRAACCT));
    return n == 0 ? 1 : n;
}

// Both sides are padded to the same width, so trailing blanks make no difference.
bool RefIdDiffers(const Options& o, std::string_view creditor) {
    return shared::PadRight(FieldAt(creditor, cd::REFID.col, o.RefIdWidth), o.RefIdWidth) !=
           shared::PadRight(o.RefId, o.RefIdWidth);
}

}  // namespace

// A shared discount summary goes by PickedCode and ignores RepCust. A RepCust of "0000" restricts
// nothing here, although Counted still treats it as a customer's block because it isn't empty.
std::string Options::Restriction() const {
    if (SharedOnly) return PickedCode;
    if (!RepCust.empty() && RepCust != "0000") return RepCust;
    return "";
}

double SharedDiscPct(std::string_view creditorRec) {
    return shared::NumVal(FieldAt(creditorRec, cd::SHAREDDISC));
}

// Must stay in step with the tests in Counted: a test run on a customer that was not looked up
// sees blanks, and a blank type fails every line. Credits keep the type test inside a customer's
// block, so RepCust doesn't matter for them.
bool NeedsCustomer(const Options& o, Record kind) {
    if (kind == Record::Credit) return o.TypesChosen;
    return o.RepCust.empty() && (o.TypesChosen || o.Contra > 0);
}

// The suffix test applies to sales lines even in a customer's block, hence its place outside the
// RepCust condition. Credits need this record for the Ref ID alone.
bool NeedsCreditor(const Options& o, Record kind) {
    if (kind == Record::Credit) return o.RepCust.empty() && o.RefIdGiven;
    return (o.RepCust.empty() && (o.SharedCustomers || o.ExcludeShared || o.RefIdGiven)) ||
           !o.Suffix.empty();
}

bool Counted(const Options& o, Record kind, std::string_view rec, std::string_view cust,
             std::string_view creditor) {
    const bool credit = kind == Record::Credit;
    const std::string code = FieldAt(rec, credit ? cr::CODE : ip::CUSTCODE);
    const std::string sched = FieldAt(rec, credit ? cr::PRICESCHED : ip::PRICESCHED);
    // Contract means sorting above "7"; "7" itself is not contract.
    const bool contract = FieldAt(rec, credit ? cr::INVCON : ip::INVOICE_CO) > "7";
    const int round = Index99(FieldAt(rec, credit ? cr::TRUCK : ip::TRUCK));
    const std::string restriction = o.Restriction();

    // In a customer's block these tests are skipped for sales lines but still apply to credits.
    if (credit || o.RepCust.empty()) {
        if (o.Sched >= 0 && shared::ToInt(sched) != o.Sched) return false;
        // A contract credit counts only under ProductOnly, whereas a contract sale can also count
        // through its cartage charge.
        if (contract && (o.SalesKind == Sales::NonContract ||
                         (credit && o.Contract != ContractPart::ProductOnly)))
            return false;
        if (!contract && o.SalesKind == Sales::ContractOnly) return false;
        if (!o.RoundSel[0] && !o.RoundSel[static_cast<std::size_t>(round)]) return false;
        if (o.TypesChosen && TypeFails(o, cust)) return false;
    }
    if (!credit && o.RepCust.empty()) {
        if (o.Contra > 0 && ContraOf(cust) != o.Contra) return false;
        const double pct = SharedDiscPct(creditor);
        // SharedCustomers wins if both shared discount options are set.
        if (o.SharedCustomers) {
            if (pct == 0) return false;
        } else if (o.ExcludeShared && pct != 0) {
            return false;
        }
    }
    if (o.RepCust.empty() && o.RefIdGiven && RefIdDiffers(o, creditor)) return false;
    if (!credit && !o.Suffix.empty() && FieldAt(creditor, cd::RNDSUFFIX) != o.Suffix) return false;
    return restriction.empty() || code == restriction;
}

// Walks the weekly sales lines, then the dated credits, pricing each through s.Pricing. That state
// is shared, so every line must run LoadPricing, GetPrice and CalcSaleAmounts in this order, and
// the results must be read before the next line is priced.
Figures ProductFigures(State& s, const Options& o, std::string_view prodCode, Totals& grand) {
    shared::Core& c = s.core;
    shared::PricingValues& p = s.Pricing;
    Figures f;
    const std::string prod(prodCode);
    const std::string& from = s.PeriodFrom;
    const std::string& to = s.PeriodTo;
    shared::SelectTag(c, 1);
    // The litres lookup below seeks the product by its code, which needs this tag selected.
    xb::d4tagSelect(c.DbHandle[kProductSlot], c.TagHandle[kProdCodeTag]);
    shared::SetWeekOf(c, from);

    // Returns a copy, because the next lookup replaces RecStr.
    const auto lookUp = [&](const std::string& code, int slot) {
        shared::SeekRecord(c, code, slot);
        return c.RecStr;
    };
    const std::string blankCust(cu::kWidth, ' '), blankCred(cd::kWidth, ' ');

    xb::Table* lines = c.DbHandle[kLinesSlot];
    // The walk starts at the week holding PeriodFrom, since a line dated before the period can
    // have days inside it. A seek result of 2 means it stopped at the next higher key, which
    // serves when the product has no line in that week.
    for (int rc = shared::SeekRecord(c, prod + c.TransWeek, kLinesSlot);
         (rc == 0 || rc == 2) && !xb::d4eof(lines); rc = xb::d4skip(lines, 1)) {
        const std::string line = shared::ReadRecord(c, kLinesSlot);
        const std::string week = FieldAt(line, ip::DATE);
        // Stopping here relies on the tag's order, product and then week.
        if (FieldAt(line, ip::PRODCODE) != prod || week > to) break;
        const std::string code = FieldAt(line, ip::CUSTCODE);
        const std::string cust =
            NeedsCustomer(o, Record::SalesLine) ? lookUp(code, kCustSlot) : blankCust;
        const std::string cred =
            NeedsCreditor(o, Record::SalesLine) ? lookUp(code, kCreditorSlot) : blankCred;
        if (!Counted(o, Record::SalesLine, line, cust, cred)) continue;
        const bool contractLine = FieldAt(line, ip::INVOICE_CO) > "7";
        // In a customer's block contract lines are priced as products, whatever the contract
        // option says.
        const bool cartage =
            o.RepCust.empty() && contractLine && o.Contract != ContractPart::ProductOnly;

        LoadPricing(s, line, kSalesLine);
        // Has to follow LoadPricing, whose price levels it replaces with the customer's present
        // ones. Credits keep the levels loaded from their own record.
        if (o.CurrentSched) {
            const std::string now = lookUp(code, kCustSlot);
            p.PriceLvl = shared::ToInt(FieldAt(now, cu::PRICESCHED));
            const std::string taxSched = FieldAt(now, cu::TAXONSCHED);
            p.PriceLvl2 = taxSched == "N" ? -2 : shared::ToInt(taxSched);
        }
        // The charge is added once per weekly line, not per day. It is read from RecStr, so no
        // lookup may come between the call and these two reads.
        if (cartage) {
            GetContractVal(s, line, "");
            f.Sales += FieldVal(c.RecStr, 1);
            f.Tax += FieldVal(c.RecStr, 9);
        }
        for (int d = 1; d <= 7; ++d) {
            const long q = shared::ToInt(FieldAt(line, ip::QTY(d)));
            if (q == 0) continue;
            // QTY(1) belongs to the week's own date, so QTY(3) is two days later. Days outside the
            // period are dropped one by one.
            const std::string day = shared::AddDays(week, d - 1);
            if (day < from || day > to) continue;
            f.DayQty[static_cast<std::size_t>(d)] += q;
            // With CartageOnly the quantity still counts but the product is not priced; litres
            // come straight from the product record. CartageAndCost carries on and adds the
            // product's amounts to the charge.
            if (cartage && o.Contract != ContractPart::CartageAndCost) {
                if (o.LitreKinds()) {
                    const std::string rec = lookUp(prod, kProductSlot);
                    f.LitreSum += static_cast<double>(q) * shared::NumVal(FieldAt(rec, pr::LITRES));
                }
                continue;
            }
            // Priced per day, so a price change in midweek takes effect on the right day.
            GetPrice(s, prod, day, kPriceSlot);
            const shared::SaleAmounts r = CalcSaleAmounts(s, q);
            const double amount = r.Amount, disc = r.Discount, tax = r.Tax, cost = r.Cost;
            f.Sales += amount;
            if (FieldAt(line, ip::INVOICE_CO) < "7") f.DiscSum += disc;
            if (o.Kind == 7) f.DayMargin[static_cast<std::size_t>(d)] += amount - disc - cost;
            f.Tax += tax;
            f.Cost += cost;
            f.Levy += p.LevyAmt;
            if (o.LitreKinds()) {
                f.LitreSum += static_cast<double>(q) * p.ProdLitres;
                f.Base += p.SaleSplit[1] + p.SaleSplit[3];
                grand.Levy[4] += p.LineLitres;
                grand.TaxableNett += p.SaleSplit[1] - p.SaleSplit[2];
            } else {
                f.LitreSum += p.LineLitres;
            }
        }
    }
    // AddFigures leaves the day figures out, so this is their one way into grand. Calling this
    // function twice for a product would count them twice.
    for (std::size_t d = 1; d <= 7; ++d) {
        grand.DayQty[d] += f.DayQty[d];
        if (o.Kind == 7) grand.DayMargin[d] += f.DayMargin[d];
    }

    xb::Table* credits = c.DbHandle[kCreditSlot];
    // Credits carry their own date rather than a week's, so the seek starts at PeriodFrom itself.
    for (int rc = shared::SeekRecord(c, prod + from, kCreditSlot);
         (rc == 0 || rc == 2) && !xb::d4eof(credits); rc = xb::d4skip(credits, 1)) {
        const std::string cred = shared::ReadRecord(c, kCreditSlot);
        if (FieldAt(cred, cr::PRODCODE) != prod || FieldAt(cred, cr::DATE) > to) break;
        const std::string code = FieldAt(cred, cr::CODE);
        const std::string cust =
            NeedsCustomer(o, Record::Credit) ? lookUp(code, kCustSlot) : blankCust;
        const std::string ccr =
            NeedsCreditor(o, Record::Credit) ? lookUp(code, kCreditorSlot) : blankCred;
        if (!Counted(o, Record::Credit, cred, cust, ccr)) continue;
        LoadPricing(s, cred, kCreditLine);
        const long q = shared::ToInt(FieldAt(cred, cr::QTY));
        f.CreditQty += q;
        GetPrice(s, prod, FieldAt(cred, cr::DATE), kPriceSlot);
        const shared::SaleAmounts r = CalcSaleAmounts(s, q);
        const double amount = r.Amount, disc = r.Discount, tax = r.Tax, cost = r.Cost;
        f.Credits += amount;
        // Takes back the discount given on the credited goods. Sales 100 less 10, then a credit of
        // 20 with 2 discount, leaves DiscSum 8 and Nett 100 - 8 - 20 = 72.
        if (FieldAt(cred, cr::INVCON) < "7") f.DiscSum -= disc;
        f.Tax -= tax;
        // Kinds 4 and 5 net credits off the sales figures at once; the other kinds keep the levy
        // and litres of credits apart.
        if (o.VolumeKinds()) {
            f.Levy -= p.LevyAmt;
            f.LitreSum -= static_cast<double>(q) * p.ProdLitres;
            f.Base -= p.SaleSplit[1] + p.SaleSplit[3];
            grand.Levy[4] -= p.LineLitres;
            grand.TaxableNett -= p.SaleSplit[1] - p.SaleSplit[2];
        } else {
            f.LevyCredit += p.LevyAmt;
            f.LevyCreditLitres += p.LineLitres;
        }
        // With a cost of 60 sold and 12 credited, Add gives 72, Subtract 48 and Ignore 60.
        if (o.CreditCosts == CreditCost::Add) f.Cost += cost;
        if (o.CreditCosts == CreditCost::Subtract) f.Cost -= cost;
    }
    // Sums delivered quantities only; credited ones stay in CreditQty.
    for (std::size_t d = 1; d <= 7; ++d) f.QtyTotal += f.DayQty[d];
    return f;
}

void AddFigures(const Options& o, const Figures& f, Totals& grand, Totals& group, Totals& supp) {
    for (Totals* t : {&grand, &group, &supp}) {
        t->Sales += f.Sales;
        t->DiscSum += f.DiscSum;
        t->Tax += f.Tax;
        t->Cost += f.Cost;
        t->Credits += f.Credits;
        t->QtySum += f.QtyTotal;
    }
    // The supplier totals get only the sums above, not credit quantities, Base or levy.
    for (Totals* t : {&grand, &group}) {
        t->CreditQty += f.CreditQty;
        t->Base += f.Base;
        if (o.Kind >= 3 && o.Kind <= 6) {
            t->Levy[1] += f.Levy;
            t->Levy[2] += f.LitreSum;
            // Both credit figures are 0 for kinds 4 and 5, where ProductFigures has already netted
            // them.
            t->Levy[3] += f.LevyCredit;
            t->Levy[4] += f.LevyCreditLitres;
        }
    }
}

}  // namespace vezo::saleanal
