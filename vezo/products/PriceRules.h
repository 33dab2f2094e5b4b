// The rules by which the prices of a price record relate, used by price entry and the automatic
// price adjustment: the levy of one unit of a product on a day, the final price from a base
// price with levy and tax and back, the margin over cost in money or percent, and a price
// rounded so that its selling price is whole cents. Reads the levy rate file (file 7) only.
#pragma once

#include <string>
#include <string_view>

namespace vezo {

class State;

// The levy of one unit of the product record on a day: levy rate x litres / 100 for a leviable
// product (flag 4) while LevyOn is "1"; otherwise 0.
struct UnitLevy {
    int Rate = 0;       // cents per litre
    double Litres = 0;  // of one unit
    double Amount = 0;
};
UnitLevy LevyOfUnit(State& s, std::string_view prodRec, std::string_view ymd);

// final = base + levy + base x tax % / 100.
double FinalPrice(double base, double levy, double taxPct);
// The base that gives a final price: (f - levy) - (f - levy) x tax % / (tax % + 100).
double BaseFromFinal(double final, double levy, double taxPct);

// The margin of a schedule over the cost in 8 characters with four decimals: base - cost, or with
// percent that difference x 100 / cost (" N/A " when the cost is 0).
std::string MarginText(double base, double cost, bool percent);

// The base price whose selling price (with levy and tax) is the selling price of price, raised by
// digit thousandths and rounded to cents.
double RoundToSellingCents(double price, double levy, double taxPct, int digit);

// A price as stored: four decimals right-justified in 8 characters.
std::string Dec4(double v);

}  // namespace vezo
