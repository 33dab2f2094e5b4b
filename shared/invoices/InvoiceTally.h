// The product tally the period bodies of both programs' invoices build: a customer's sales lines
// of a period summed per product and day column, and its credits of the period per product,
// each day and credit priced through the program's own pricing of stored lines. Reads invprod
// (slot 4, tag slot 12 CCODE) and credit (slot 8, tag slot 18 CUST), and through the pricing
// product and prdprice; writes no table.
#pragma once

#include <array>
#include <cstddef>
#include <functional>
#include <limits>
#include <string>
#include <vector>

#include "shared/pricing/PeriodFigs.h"
#include "shared/pricing/Pricing.h"
#include "shared/records/Core.h"

namespace shared::invoice {

// One product of the tally: its quantities per day column (sales) or its credited quantity and
// the delivery date of its first credit (credits), and its money.
struct TallyItem {
    std::string ProdCode;
    std::array<long, 15> DayQty{};  // day columns 1..14; a week's body uses 1..7
    double Amount = 0;        // price x quantity with levy, net of discount when incorporated
    double Discount = 0;      // 0 when the discount goes into the amount
    double Tax = 0;
    double SpecialPrice = 0;  // in force after the product's last sales line was loaded
    long CreditQty = 0;
    std::string DelivDate;    // yyyymmdd of the first credit met; blank when not kept

    // The sum of day columns from..to.
    long QtyOf(int from, int to) const;
    long TotalQty() const { return QtyOf(1, 7); }
};

// Products in order of first appearance; it grows as far as a customer's products go.
class ProductTally {
  public:
    // The position (0-based) of the product among positions from on, added at the end when it
    // is not there.
    std::size_t FindOrAdd(const std::string& prodCode, bool* added = nullptr,
                          std::size_t from = 0);
    std::vector<TallyItem>& Items() { return items_; }
    const std::vector<TallyItem>& Items() const { return items_; }

  private:
    std::vector<TallyItem> items_;
};

// What the pricing of a line moves besides its product's money: the taxable and non-taxable
// sales and the levy; a sale adds, a credit takes off.
struct PassSums {
    double Taxable = 0, NonTaxable = 0, LevyLitres = 0, LevyValue = 0;
};

// The customer's period and how its lines are priced.
struct TallyPeriod {
    std::string Cust;        // customer code (4)
    std::string From, To;    // yyyymmdd, both days included
    bool IncorporateDiscount = false;  // the discount goes into the amount
    bool DayByDay = true;    // each day priced on its own date; else a week on its first day
};

// Every credit position keeps its first delivery date.
inline constexpr std::size_t kAllCreditsDated = std::numeric_limits<std::size_t>::max();

// The passes over one customer's period. values are the pricing values pricing works on (the
// special price of a loaded line, the levy and the taxable split of a priced one).
class TallyPass {
  public:
    TallyPass(Core& core, LinePricing& pricing, const PricingValues& values, TallyPeriod period);

    // The first day of the delivery week holding From (SetWeekOf: TransWeek and its globals).
    std::string PeriodWeek();

    // The customer's sales lines in key order from the key customer + from to the last whose
    // week starts on or before To, each passed to each.
    void ForEachSalesRecord(const std::string& from,
                            const std::function<void(const std::string& rec)>& each);
    // The customer's credits dated From..To in key order.
    void ForEachCreditRecord(const std::function<void(const std::string& rec)>& each);

    // The sales line's own terms loaded and its special price kept in the item.
    void LoadSalesRecord(TallyItem& item, const std::string& rec);
    // Day d (1-7) of the loaded sales line priced into the item's column when its quantity is
    // not 0 and the day is in the period: on the day's own date, or on the week's first day.
    void SalesDay(TallyItem& item, PassSums& sums, const std::string& rec, int d, int column);
    // The sales line loaded and its seven days priced, each into its own column.
    void SalesRecord(TallyItem& item, PassSums& sums, const std::string& rec);
    // One credit priced on its delivery date with its own terms: its quantity into the item's
    // credited quantity, its money into the item, taken off the sums.
    void Credit(TallyItem& item, PassSums& sums, const std::string& rec);

    // The sales of the period into the tally, from the week holding From; days outside the
    // period are neither priced nor counted.
    void SalesPass(ProductTally& tally, PassSums& sums);
    // The credits of the period into a new tally, one position per product; positions below
    // datedCredits keep the delivery date of their first credit.
    void CreditsPass(ProductTally& tally, PassSums& sums, std::size_t datedCredits);

    // A week's sales from the key customer + From on (so no day falls before From): one item per
    // run of records of one product (one week, several trucks), handed to line as the run ends
    // when its quantities do not add up to 0.
    void SalesRuns(PassSums& sums, const std::function<void(const TallyItem&)>& line);
    // The credits of the period, one item per run of records of one product, dated with the
    // run's first delivery date; a run whose quantities add up to 0 or less is left out.
    std::vector<TallyItem> CreditRuns(PassSums& sums);

  private:
    // The priced line's money into the item (amount, discount, tax 8 each, as CalcSaleLine).
    void AddLine(TallyItem& item, const SaleAmounts& line) const;
    // The priced line's levy and taxable split into the sums, sign 1 for a sale, -1 a credit.
    void MoveSums(PassSums& sums, int sign) const;

    Core& core_;
    LinePricing& pricing_;
    const PricingValues& values_;
    TallyPeriod period_;
};

// A branch's figures on a head office's statement, from its period figures and the text of its
// week sales (WeekSales::RecStr).
struct BranchFigs {
    double BalFwd = 0, Sales = 0, Paid = 0, Tax = 0, Balance = 0;
};
BranchFigs BranchFiguresOf(const PeriodFigures& figs, const std::string& weekSales);

// The branch's line: its name (25), brought forward, sales, payments and balance in 12 each
// (noBroughtFwd: blanks, sales, blanks, sales), two blanks, its code and PeriodTo as yymmdd.
std::string BranchLine(const std::string& branchRec, const BranchFigs& f, bool noBroughtFwd,
                       const std::string& periodTo);

// The records of the head office's branches in the customer table on slot (its HEADOFFICE tag
// in tagSlot selected), the head office's own record passed over.
std::vector<std::string> BranchRecords(Core& core, int slot, int tagSlot,
                                       const std::string& head);

}  // namespace shared::invoice
