// The mechanics every invoice body shares: the tally of a customer's products over the period,
// the pricing of each delivered day, the credits of the period, the unit price column, the lines
// of products and credits in the four styles and the totals block under them. Reads product
// (slot 2), prdprice (3), invprod (4, tag CCODE) and credit (8, tag CUST); writes file 1.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "shared/Config.h"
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
};

// True when the discount goes into the price (the option, or the customer's own term).
bool IncorporatesDiscount(const InvoiceRun& run);

// The quantity q of one day of the product at that position, priced at the prices GetPrice left:
// the levy and taxable totals, the position's amount, discount, tax and day d grow.
void DayPricing(State& s, InvoiceRun& run, TallyItem& item, BodyTotals& t, int day, long q);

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

// What the unit price column needs to know.
struct UnitPriceFacts {
    std::string ShowUnitPrice, FixedUnitPrice;  // configuration "1" or not
    char PriceSched = ' ', MaxSched = ' ';      // the customer's schedule and the highest shown
    int DocketFlags = 0;
    std::string UnitPrice;  // ProdRec after GetUnitPrice: with tax and levy on PeriodTo
    double AveragePrice = 0;
};

// The 8-character unit price of a product line; 8 blanks when none is shown.
std::string UnitPriceText(const UnitPriceFacts& f);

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

}  // namespace vezo
