// The auxiliary program's sale-line pricing: the shared procedures, and the discount lookup of
// the preliminary sales and of their import.
#include "pellmar/core/Pricing.h"

#include "pellmar/core/State.h"
#include "shared/records/RecordFields.h"
#include "shared/records/Tables.h"
#include "shared/schema/Tables.h"
#include "shared/text/TextHelpers.h"

namespace pellmar {

using shared::FieldAt;
using shared::NumVal;
using shared::ToInt;

void LoadPricing(State& s, std::string_view rec, int kind) {
    shared::LoadPricing(s.Pricing, s.cfg, rec, kind);
}

void GetPrice(State& s, std::string_view prodCode, std::string_view ymd, int priceSlot) {
    // PriceMemo is null except while a run that prices many lines keeps the prices it has read.
    shared::GetPrice(s.Pricing, s.core, s.cfg, prodCode, ymd, priceSlot, shared::kProductSlot,
                     s.PriceMemo);
}

void GetPrice2(State& s, std::string_view prodCode, std::string_view ymd, int priceSlot) {
    // The result goes into the same s.Pricing and the same price memo as GetPrice's, so a call of
    // either replaces the price the other left there.
    shared::GetPrice(s.Pricing, s.core, s.cfg, prodCode, ymd, priceSlot, 3, s.PriceMemo);
}

std::string CalcSaleLine(State& s, long qty) {
    return shared::CalcSaleLine(s.Pricing, s.core, s.cfg, qty, &shared::FormatMoney);
}

shared::SaleAmounts CalcSaleAmounts(State& s, long qty) {
    return shared::CalcSaleAmounts(s.Pricing, s.core, s.cfg, qty);
}

void LinePricing::LoadLineTerms(std::string_view line) {
    LoadPricing(s_, line, kSalesLine);
}

// Zeroes the schedules, discounts and special price of the last line or credit loaded, which
// s.Pricing would otherwise carry into the next PriceDay.
void LinePricing::ClearLineTerms() {
    shared::PricingValues& p = s_.Pricing;
    p.PriceLvl = 0;
    p.PriceLvl2 = 0;
    p.DiscRate = 0;
    p.LitreDisc = 0;
    p.SpecialPrice = 0;
}

void LinePricing::LoadCreditTerms(std::string_view credit) {
    LoadPricing(s_, credit, kCreditLine);
}

// Prices with whatever terms s.Pricing holds, so a load or ClearLineTerms has to come first.
shared::SaleAmounts LinePricing::PriceDay(std::string_view prodCode, std::string_view ymd,
                                          long qty) {
    // The price must be in s.Pricing before the amounts are worked out, because CalcSaleAmounts is
    // given neither product nor day.
    GetPrice(s_, prodCode, ymd, shared::kPriceSlot);
    return CalcSaleAmounts(s_, qty);
}

void GetDiscount(State& s, DiscountSlots slots, std::string_view prodCode) {
    shared::ApplyDiscount(s.Pricing, s.core, s.cfg, s.CustRec, s.ProdRec, slots, prodCode, true);
}

}  // namespace pellmar
