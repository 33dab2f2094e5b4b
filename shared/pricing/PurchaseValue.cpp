// Purchase lines valued at cost through the shared pricing.
#include "shared/pricing/PurchaseValue.h"

#include <cmath>
#include <utility>
#include <vector>

#include "platform/xbase/Calls.h"
#include "shared/records/Core.h"
#include "shared/records/RecordFields.h"
#include "shared/records/Tables.h"
#include "shared/schema/Tables.h"
#include "shared/text/TextHelpers.h"

namespace shared {

// Sets just the terms a purchase is priced by; SharedDisc and the result fields keep what they
// held, so a caller reusing p carries those over.
void SetPurchasePricing(PricingValues& p, const ConfigRecords& cfg) {
    p.PriceLvl = 0;
    p.SpecialPrice = 0;
    p.DiscRate = 0;
    p.LitreDisc = 0;
    p.PriceLvl2 = Trim(cfg.Config1.SalesTaxNo()).empty() ? 0 : -1;
}

PurchaseValue ValuePurchase(PricingValues& p, Core& core, const ConfigRecords& cfg,
                            std::string_view prodCode, std::string_view ymd, long qty,
                            int priceSlot) {
    GetPrice(p, core, cfg, prodCode, ymd, priceSlot);
    // GetPrice leaves the tax % and cost price in RecStr; the copy is put back after CalcSaleLine
    // so the caller finds them whatever that call does to RecStr.
    const std::string price = core.RecStr;
    const std::string amounts = CalcSaleLine(p, core, cfg, qty, &FormatMoney);
    core.RecStr = price;
    PurchaseValue v;
    v.UnitPrice = p.UnitPrice;
    // The text holds four amounts of 8 characters: amount at 1, discount at 9, tax at 17, cost at
    // 25.
    v.Amount = FieldVal(amounts, 1);
    v.Tax = FieldVal(amounts, 17);
    return v;
}

double StockValue(Core& core, const ConfigRecords& cfg, int productSlot, int priceSlot) {
    namespace pr = schema::product;
    // The stock first: valuing a product moves the product table.
    std::vector<std::pair<std::string, long>> stock;
    xb::Table* t = core.DbHandle[static_cast<std::size_t>(productSlot)];
    if (!t) return 0;
    for (int rc = xb::d4top(t); rc == 0; rc = xb::d4skip(t, 1)) {
        const std::string prod = ReadRecord(core, productSlot);
        // Rounds to whole units, halves away from zero (2.5 gives 3). Negative stock is kept and
        // lowers the total.
        const long qty = std::lround(NumVal(FieldAt(prod, pr::STOCK)));
        if (qty != 0) stock.emplace_back(FieldAt(prod, pr::CODE), qty);
    }
    PricingValues p;
    SetPurchasePricing(p, cfg);
    double value = 0;
    // One set of terms serves every product because all are priced on the same day, Today. Tax is
    // left out of the total.
    for (const auto& [code, qty] : stock)
        value += ValuePurchase(p, core, cfg, code, core.Today, qty, priceSlot).Amount;
    return value;
}

}  // namespace shared
