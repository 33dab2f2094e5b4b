// The value of a purchase line: a quantity of a product on a date at cost (price level 0, no
// special price, no discount), levy included, with its tax. The purchase and purchase credit
// forms, the supplier reports and the hand-held movements value their lines through it. Reads
// the product (slot 2) and its price records (prdprice, the slot given); writes nothing.
#pragma once

#include <string>
#include <string_view>

#include "shared/pricing/Pricing.h"
#include "shared/records/Config.h"

namespace shared {

class Core;

// The pricing values of a purchase: level 0, no special price, no discount; with a sales tax
// number no tax up to 30-06-2000 (PriceLvl2 -1, which turns to 0 for good once a later date is
// priced), else tax from the start. Each form or report keeps its own values from this start.
void SetPurchasePricing(PricingValues& p, const ConfigRecords& cfg);

struct PurchaseValue {
    double UnitPrice = 0;  // the cost price of the price record in force
    double Amount = 0;     // quantity x cost + levy, in cents
    double Tax = 0;        // in cents
    double Value() const { return Amount + Tax; }
};

// Values qty units of prodCode on ymd with the purchase pricing values p (SetPurchasePricing),
// amount and tax rounded to cents as their 8-character money texts hold them. A product without
// a price record on the date is valued at 0. Leaves RecStr as GetPrice does.
PurchaseValue ValuePurchase(PricingValues& p, Core& core, const ConfigRecords& cfg,
                            std::string_view prodCode, std::string_view ymd, long qty,
                            int priceSlot = kPriceSlot);

// The stock on hand (product Stock, the product table on productSlot) valued as bought on the
// program's Today: each product's units at the cost price then in force (its price records on
// priceSlot; a product without one counts nothing), levy included, as the purchases bring it into
// stock (2160) and the sales take it out.
double StockValue(Core& core, const ConfigRecords& cfg, int productSlot = kProductSlot,
                  int priceSlot = kPriceSlot);

}  // namespace shared
