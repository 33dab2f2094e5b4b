// The supervisor's sale-line pricing: the shared pricing (shared/pricing/Pricing.cpp) over its own set of
// values, with the supervisor's money text. Reads what the shared pricing reads.
#include "keldra/config/Pricing.h"

#include <cmath>

#include "shared/records/Core.h"
#include "shared/text/TextHelpers.h"

namespace keldra {

// Passes p twice over: as the set of values to fill and, through p.Config, as the source of the
// configuration records.
void LoadPricing(Pricing& p, std::string_view rec, int kind) {
    shared::LoadPricing(p, p.Config, rec, kind);
}

// Memo is null unless a run that prices many lines has set one. RecStr is overwritten here, so a
// caller still needing its text must copy it first.
void GetPrice(Pricing& p, std::string_view prodCode, std::string_view ymd, int slot) {
    shared::GetPrice(p, p.Core, p.Config, prodCode, ymd, slot, kProductSlot, p.Memo);
}

// Depends on the values the last GetPrice and LoadPricing left in p; a call for another product in
// between would price this quantity wrongly.
std::string CalcSaleLine(Pricing& p, long qty) {
    return shared::CalcSaleLine(p, p.Core, p.Config, qty, &FormatMoney);
}

shared::SaleAmounts CalcSaleAmounts(Pricing& p, long qty) {
    return shared::CalcSaleAmounts(p, p.Core, p.Config, qty);
}

std::string FormatMoney(double amount, int width) {
    // Half a cent away from zero, then cut to cents: 2.346 becomes 2.351, then 2.35. Amounts under
    // 0.005, zero included, take the minus branch, and 0.004 still ends as 0.
    double v = amount >= 0.005 ? amount + 0.005 : amount - 0.005;
    v = std::trunc(v * 100) / 100 + 0.0;  // + 0.0: no "-0"
    std::string text = shared::DecimalText(v);
    const int len = static_cast<int>(text.size());
    if (len < width) {
        const std::size_t dot = text.find('.');
        if (dot == std::string::npos)
            text += std::string(".00").substr(0, static_cast<std::size_t>(width - len));
        else if (text.size() - dot == 2)
            text += "0";
    }
    // Too long a text loses its last characters, not its first: 123456.78 at width 8 gives
    // "123456.7".
    if (static_cast<int>(text.size()) > width)
        return text.substr(0, static_cast<std::size_t>(width));
    return shared::Right(std::string(16, ' ') + text, width);
}

void GetContractVal(Pricing& p, std::string_view line) {
    const shared::CartageCharge c =
        shared::WeekContractCharge(p.Core, p.ContractLevel, line, p.PeriodFrom, p.PeriodTo);
    // Two fields of exactly 8 characters, so the tax starts at offset 8.
    p.Core.RecStr = FormatMoney(c.Charge, 8) + FormatMoney(c.Tax, 8);
}

void CalcWeekValue(Pricing& p, std::string_view line) {
    // p also serves as the WeekLinePricing, whose overrides below let the shared valuation load
    // terms and price single days.
    const shared::WeekValue v = shared::CalcWeekValue(p, p.Config, line, p.PeriodFrom, p.PeriodTo);
    p.Core.RecStr = FormatMoney(v.Amount, 8) + FormatMoney(v.Tax, 8);
}

void Pricing::LoadLineTerms(std::string_view line) {
    LoadPricing(*this, line, kSalesLine);
}

void Pricing::ClearLineTerms() {
    PriceLvl = 0;
    PriceLvl2 = 0;
    DiscRate = 0;
    LitreDisc = 0;
    SpecialPrice = 0;
}

shared::SaleAmounts Pricing::PriceDay(std::string_view prodCode, std::string_view ymd, long qty) {
    // Must come first: CalcSaleAmounts works from the unit price, tax and levy values this leaves
    // in the object.
    GetPrice(*this, prodCode, ymd, kPriceSlot);
    return CalcSaleAmounts(*this, qty);
}

}  // namespace keldra
