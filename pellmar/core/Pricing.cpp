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
    shared::GetPrice(s.Pricing, s.core, s.cfg, prodCode, ymd, priceSlot);
}

void GetPrice2(State& s, std::string_view prodCode, std::string_view ymd, int priceSlot) {
    shared::GetPrice(s.Pricing, s.core, s.cfg, prodCode, ymd, priceSlot, 3);
}

std::string CalcSaleLine(State& s, long qty) {
    return shared::CalcSaleLine(s.Pricing, s.core, s.cfg, qty, &shared::FormatMoney);
}

void GetDiscount(State& s, DiscountSlots slots, std::string_view prodCode) {
    shared::ApplyDiscount(s.Pricing, s.core, s.cfg, s.CustRec, s.ProdRec, slots, prodCode, true);
}

}  // namespace pellmar
