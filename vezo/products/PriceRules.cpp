// The price rules of the price record: levy, final and base prices, margins, rounding.
#include "vezo/products/PriceRules.h"

#include "shared/records/RateFiles.h"
#include "shared/records/RecordFields.h"
#include "shared/schema/Tables.h"
#include "shared/text/TextHelpers.h"
#include "vezo/core/State.h"

namespace vezo {

namespace pr = shared::schema::product;

// Both guards return the zeroed struct before the rate file is read. The rate is in cents, hence
// the division by 100: a rate of 50 on 20 litres gives an Amount of 10.00.
UnitLevy LevyOfUnit(State& s, std::string_view prodRec, std::string_view ymd) {
    UnitLevy l;
    if (s.cfg.Config2.LevyOn() != "1") return l;
    if ((shared::ToInt(shared::FieldAt(prodRec, pr::PRODFLAGS)) & 4) == 0) return l;
    l.Rate = shared::GetLevyRate(s.core, ymd);
    l.Litres = shared::NumVal(shared::FieldAt(prodRec, pr::LITRES));
    l.Amount = l.Rate * l.Litres / 100;
    return l;
}

double FinalPrice(double base, double levy, double taxPct) {
    return base + levy + base * taxPct / 100;
}

// Undoes FinalPrice. The levy comes off first because tax is charged on the base alone: a final of
// 115 with levy 5 and tax 10 leaves 110, less 110 x 10 / 110, so 100.
double BaseFromFinal(double final, double levy, double taxPct) {
    const double q = final - levy;
    return q - q * taxPct / (taxPct + 100);
}

std::string Dec4(double v) {
    return shared::FormatDec4(shared::DecimalText(v), 8);
}

std::string MarginText(double base, double cost, bool percent) {
    if (!percent) return Dec4(base - cost);
    if (cost == 0) return " N/A ";
    return Dec4((base - cost) * 100 / cost);
}

// The rounding is done on the selling price, so the returned base may itself hold part cents. With
// price 10.03, no levy, tax 10 and digit 4, 11.033 becomes 11.037, rounds to 11.04 and gives a
// base of about 10.0364.
double RoundToSellingCents(double price, double levy, double taxPct, int digit) {
    const double selling = FinalPrice(price, levy, taxPct) + digit / 1000.0;
    const double rounded = shared::NumVal(shared::FormatMoney(selling, 8));
    return BaseFromFinal(rounded, levy, taxPct);
}

}  // namespace vezo
