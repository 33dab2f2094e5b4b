// The mechanics every invoice body shares: the loops over a customer's sales and credits of the
// period and their pricing, the tally of its products, the unit price column, the day and total
// columns, the lines of products and credits in the four styles, the totals block under them and
// the footer call. Reads product (slot 2), prdprice (3), invprod (4, tag CCODE) and credit (8,
// tag CUST); writes file 1.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "shared/invoices/InvoiceLines.h"
#include "shared/records/Config.h"
#include "vezo/invoices/InvoiceOptions.h"

namespace vezo {

class State;

// One product of the tally: its day quantities over the period's weeks (sales pass) or its
// credited quantity and the delivery date of its first credit (credits pass), and its money.
struct TallyItem {
    std::string ProdCode;
    std::array<std::int32_t, 8> DayQty{};  // 1..7 in day order of the delivery week
    double Amount = 0;    // price x quantity with levy, in the cents CalcSaleLine gives
    double Discount = 0;  // 0 when the discount is folded into the price
    double Tax = 0;
    double SpecialPrice = 0;  // in force after the product's last sales line was loaded
    std::int32_t CreditQty = 0;
    std::string DelivDate;  // yyyymmdd; blank for positions above kDatedCredits

    std::int32_t TotalQty() const;
};

// Products in order of first appearance; it grows as far as a customer's products go.
class ProductTally {
  public:
    // The position (0-based) of the product, added at the end when it is not there yet.
    std::size_t FindOrAdd(const std::string& prodCode, bool* added = nullptr);
    std::vector<TallyItem>& Items() { return items_; }
    const std::vector<TallyItem>& Items() const { return items_; }

  private:
    std::vector<TallyItem> items_;
};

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

// The quantity q of one day of the product at that position, priced at the prices GetPrice left:
// the levy and taxable totals, the position's amount, discount, tax and day d grow.
void DayPricing(State& s, InvoiceRun& run, TallyItem& item, BodyTotals& t, int day, long q);

// CustRec's sales records (invprod, tag CCODE) in key order to the last whose week is in the
// period, each passed to each: from PeriodFrom, or with periodWeek from the week holding
// PeriodFrom (SetWeekOf), whose first day goes into *periodWeek before the first record.
void ForEachSalesRecord(State& s, std::string* periodWeek,
                        const std::function<void(const std::string& rec)>& each);

// CustRec's credit records (credit, tag CUST) dated in the period in key order.
void ForEachCreditRecord(State& s, const std::function<void(const std::string& rec)>& each);

// The sales record's pricing loaded and its special price kept in the item; without
// OptMidWeekPriceCheck the product's prices of the record's week are fetched.
void LoadSalesRecord(State& s, const InvoiceRun& run, TallyItem& item, const std::string& rec);

// Day d (1-7) of the loaded sales record priced into the item's column when its quantity is not
// 0 and the day is in the period; with OptMidWeekPriceCheck on the day's own prices.
void SalesDayPricing(State& s, InvoiceRun& run, TallyItem& item, BodyTotals& t,
                     const std::string& rec, int d, int column);

// The sales record loaded and its seven days priced, each into its own column.
void SalesRecordPricing(State& s, InvoiceRun& run, TallyItem& item, BodyTotals& t,
                        const std::string& rec);

// One credit record priced on its delivery date: its quantity into the item's credited
// quantity, its money into the item, the levy and taxable totals reduced.
void CreditPricing(State& s, InvoiceRun& run, TallyItem& item, BodyTotals& t,
                   const std::string& rec);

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
