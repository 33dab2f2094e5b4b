// The auxiliary program's pricing of a sale line over its one set of pricing values
// (State::Pricing): the terms of a stored line or of the customer, the price in force on a day,
// the discount of the week and the four amounts of a quantity. Reads product (slot 2, or 3 for
// the preliminary sales), a price table (the slot given), discount (the form's slot) and the
// levy file; writes nothing but the pricing values, RecStr and ProdRec.
#pragma once

#include <string>
#include <string_view>

#include "shared/pricing/PeriodFigs.h"
#include "shared/pricing/Pricing.h"

namespace pellmar {

class State;

using shared::kCreditLine;
using shared::kCustomerRec;
using shared::kSalesLine;

// The shared procedures over the program's pricing values and its money text; GetPrice takes the
// prices a run keeps while one does (State::PriceMemo).
void LoadPricing(State& s, std::string_view rec, int kind);
void GetPrice(State& s, std::string_view prodCode, std::string_view ymd, int priceSlot);
std::string CalcSaleLine(State& s, long qty);
shared::SaleAmounts CalcSaleAmounts(State& s, long qty);

// The program's pricing of stored lines as the shared walks take it (shared/pricing/PeriodFigs.h):
// a sales line's or a credit's own terms, schedule 0 without discounts, one day priced from
// slot 3.
class LinePricing : public shared::LinePricing {
  public:
    explicit LinePricing(State& s) : s_(s) {}
    void LoadLineTerms(std::string_view line) override;
    void ClearLineTerms() override;
    void LoadCreditTerms(std::string_view credit) override;
    shared::SaleAmounts PriceDay(std::string_view prodCode, std::string_view ymd, long qty) override;

  private:
    State& s_;
};

// Unlike GetPrice: the product is read from slot 3, where the preliminary sales form holds it.
void GetPrice2(State& s, std::string_view prodCode, std::string_view ymd, int priceSlot);

// The tables a form's discount lookup reads: its product and its discount slot.
using shared::DiscountSlots;
inline constexpr DiscountSlots kPrelimDiscount{3, 24};       // form Prelim
inline constexpr DiscountSlots kImportPrelimDiscount{2, 5};  // form ImportPrelim

// The discount of the current customer (CustRec) for the product in the week of TransWeek, by
// shared::ApplyDiscount. Unlike the main program's: a line of the
// customer's own (C3, everything, included) imposes its price schedule. Sets ProdRec (blanks
// for a product not on file), PriceLvl, possibly PriceLvl2, SpecialPrice, DiscRate, LitreDisc;
// RecStr = the line taken with its discount blanked where a fixed price or the product's
// exclusion takes it off, or 50 blanks.
void GetDiscount(State& s, DiscountSlots slots, std::string_view prodCode);

}  // namespace pellmar
