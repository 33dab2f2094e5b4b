// Purchase lines valued at cost through the shared pricing.
#include "shared/pricing/PurchaseValue.h"

#include "shared/records/Core.h"
#include "shared/text/TextHelpers.h"

namespace shared {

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
    const std::string price = core.RecStr;
    const std::string amounts = CalcSaleLine(p, core, cfg, qty, &FormatMoney);
    core.RecStr = price;
    PurchaseValue v;
    v.UnitPrice = p.UnitPrice;
    v.Amount = FieldVal(amounts, 1);
    v.Tax = FieldVal(amounts, 17);
    return v;
}

}  // namespace shared
