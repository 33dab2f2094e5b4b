// The mechanics every invoice body shares: the shared tally passes over a customer's sales and
// credits of the period as the run prices them, the unit price column, the day and total
// columns, the lines of products and credits in the four styles, the totals block under them and
// the footer call. Reads product (slot 2), prdprice (3), invprod (4, tag CCODE) and credit (8,
// tag CUST); writes file 1.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "shared/invoices/InvoiceLines.h"
#include "shared/invoices/InvoiceTally.h"
#include "shared/records/Config.h"
#include "vezo/invoices/InvoiceOptions.h"

namespace vezo {

class State;

// The product tally and its passes are shared (shared/invoices/InvoiceTally.h).
using shared::invoice::ProductTally;
using shared::invoice::TallyItem;

// Credit positions whose delivery date is kept; later ones show a blank date.
inline constexpr std::size_t kDatedCredits = 150;

// The body's money, zero at the start of every body; credits are taken off all five.
struct BodyTotals {
    double Sales = 0, Discount = 0, Tax = 0, Taxable = 0, NonTaxable = 0;

    // A product line's sales, discount and tax added; a credit line's taken off.
    void Add(const TallyItem& item);
    void Subtract(const TallyItem& item);
};

// True when the discount goes into the price (the option, or the customer's own term).
bool IncorporatesDiscount(const InvoiceRun& run);

// The shared tally passes over CustRec's period PeriodFrom..PeriodTo, priced as the run says
// (with OptMidWeekPriceCheck each day on its own date, else the whole week on its first day);
// the levy and taxable sums they move are the run's and the body's.
void WithTallyPass(State& s, InvoiceRun& run, BodyTotals& t,
                   const std::function<void(shared::invoice::TallyPass&,
                                            shared::invoice::PassSums&)>& f);

// CustRec's sales of PeriodFrom..PeriodTo into the tally, from the week holding PeriodFrom;
// days outside the period are neither priced nor counted. With OptMidWeekPriceCheck each day is
// priced on its own date, else the whole week on its first day.
void SalesPass(State& s, InvoiceRun& run, ProductTally& tally, BodyTotals& t);

// CustRec's credits dated in the period into a new tally, each priced on its delivery date.
void CreditsPass(State& s, InvoiceRun& run, ProductTally& tally, BodyTotals& t);

// The product's description made fit for an invoice line (25), and its group; the product's
// record is left in RecStr.
std::string InvoiceDescription(State& s, const std::string& prodCode, std::string* group = nullptr);

// True when the group is one of the run's groups left out (the first 4 characters of an entry).
bool GroupExcluded(const InvoiceOptions& opt, const std::string& group);

// What the unit price column needs to know (UnitPrice: ProdRec after GetUnitPrice), and the
// 8-character unit price of a product line, 8 blanks when none is shown.
using shared::invoice::UnitPriceFacts;
using shared::invoice::UnitPriceText;

// The product's unit price fetched (GetUnitPrice into ProdRec) at the item's special price.
void LoadUnitPrice(State& s, const TallyItem& item);

// The facts of a product line's unit price column, in every body: CustRec's terms, ProdRec's
// price (LoadUnitPrice just run) and the item's average price (0 for a total of 0).
UnitPriceFacts WeeklyUnitFacts(const State& s, const TallyItem& item);

// The seven day quantity columns of a line, each lead blanks and the quantity in 4; a day of 0
// is all blanks.
std::string DayColumns(const TallyItem& item, int lead);

// The total quantity in 6 and, with prices, the value in 9 and the tax mark.
std::string QtyValueColumns(const TallyItem& item, bool noPrices);

// A credit's delivery date, dd-mm-yyyy or (shortForm) dd-mm-yy; blanks for a blank date.
using shared::invoice::CreditDateText;

// A product line of the style; unitPrice is UnitPriceText (plain and graphic styles), row the
// page row of the position style. desc is the stored description as made fit for the invoice.
std::string ProductLine(InvoiceStyle style, const std::string& desc, const std::string& unitPrice,
                        const TallyItem& item, bool noPrices, int row);

// The credits heading; lineCount is the count after the NPage(2) that makes room for it and the
// first credit line.
std::string CreditHeading(InvoiceStyle style, int lineCount);

// A credit line; position is 0-based (it decides whether a date is kept), textGraphic makes the
// position style carry the graphic credit text.
std::string CreditLine(InvoiceStyle style, const std::string& desc, const TallyItem& item,
                       std::size_t position, bool textGraphic, int row);

// What the totals block is written from.
struct TotalsFacts {
    InvoiceStyle Style = InvoiceStyle::PlainText;
    bool StandardPage = true;
    bool NoSupplyNote = false, TaxableInfo = false;
    bool ShowSubTotal = false, ZeroGstMsg = false, LevyOn = false, ShowLevyTotal = false;
    int CustPirFlag = 0;
    BodyTotals T;
};

// The totals block's facts: the run's options, the configuration, the customer's penalty
// interest flag and the body's money.
TotalsFacts TotalsFactsOf(const State& s, const InvoiceRun& run, const BodyTotals& t,
                          InvoiceStyle style, bool standardPage);

// Pads the page to the reserve lines above its foot (reserve more on a new page when they do not
// fit); the blank lines the caller writes to get there.
int PadToFoot(State& s, InvoiceRun& run, int reserve);

// The lines of the totals block, each as wide as the text columns.
std::string LevyTotalLine(const std::string& prefix, double litres, double value);
std::vector<std::string> TaxableLines(const std::string& prefix, const BodyTotals& t,
                                      double levyValue);
std::string NettTaxLine(const std::string& prefix, double tax, double adjGst);

// The lines the rest of the totals block needs below the sub total; a "Don't show" of the supply
// note takes one off only when a supply-note line was counted.
int TotalsReserve(const TotalsFacts& f);

// The sub total, the padding to the foot of the page (a new page when the block does not fit)
// and the discount, tax, levy, taxable and penalty-interest lines of the style.
void TotalsBlock(State& s, InvoiceRun& run, const BodyTotals& t);
// The same in a given style, the reserve counted as on the standard page or not.
void TotalsBlock(State& s, InvoiceRun& run, const BodyTotals& t, InvoiceStyle style,
                 bool standardPage);

// The product lines of the tally (nothing for a total of 0; excluded groups not printed in the
// plain and graphic styles), their money added to the totals.
void ProductLines(State& s, InvoiceRun& run, const ProductTally& tally, BodyTotals& t);

// The credit lines of the tally under their heading, their money taken off the totals.
void CreditLines(State& s, InvoiceRun& run, const ProductTally& tally, BodyTotals& t);
// The same in a given style.
void CreditLines(State& s, InvoiceRun& run, const ProductTally& tally, BodyTotals& t,
                 InvoiceStyle style);

// The credit items under the heading of the style, each after its NPage as line gives it
// (desc, the item, its 0-based position), their money taken off the totals.
void WriteCredits(
    State& s, InvoiceRun& run, const std::vector<TallyItem>& items, BodyTotals& t,
    InvoiceStyle style,
    const std::function<std::string(const std::string&, const TallyItem&, std::size_t)>& line);

// The footer under the body: the nett sales of the totals and the period's penalty interest.
void BodyFooter(State& s, InvoiceRun& run, const BodyTotals& t);

}  // namespace vezo
