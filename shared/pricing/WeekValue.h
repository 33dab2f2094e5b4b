// The value at selling prices of a contract customer's weekly sales line, charged back to its
// contra account: the days with a quantity dated from the charge-back start (configuration
// record 3), within the period, each priced on its own date by the program's own sale-line
// pricing. Each program hands in its pricing through WeekLinePricing.
#pragma once

#include <string>
#include <string_view>

#include "shared/pricing/Pricing.h"
#include "shared/records/Config.h"

namespace shared {

// A program's pricing of one stored week line, one line at a time.
class WeekLinePricing {
public:
    virtual ~WeekLinePricing() = default;
    // The line's own terms (price schedule, tax schedule, discounts, fixed price).
    virtual void LoadLineTerms(std::string_view line) = 0;
    // Schedule 0 with tax schedule 0, no discount and no fixed price.
    virtual void ClearLineTerms() = 0;
    // One day's quantity priced on its date: amount, discount, tax, cost, each as its 8
    // characters of money text read back (CalcSaleAmounts).
    virtual SaleAmounts PriceDay(std::string_view prodCode, std::string_view ymd, long qty) = 0;
};

struct WeekValue {
    double Amount = 0;  // before discount, levy included
    double Tax = 0;
};

// The line's terms are its own, or, with ContractSched0 "1", schedule 0 without any discount.
// A day counts when its quantity is not 0 and its date is not before ChargeBackStart (a blank
// setting lets every day through), not before periodFrom and not after periodTo (text order).
WeekValue CalcWeekValue(WeekLinePricing& pricing, const ConfigRecords& cfg, std::string_view line,
                        std::string_view periodFrom, std::string_view periodTo);

}  // namespace shared
