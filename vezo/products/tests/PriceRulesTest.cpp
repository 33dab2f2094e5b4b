// The price rules: final and base prices with levy and tax, the margin texts.
#include "PricingFixture.h"
#include "vezo/products/PriceRules.h"

namespace {

class PriceRules : public PricingFixture {};

TEST_F(PriceRules, FinalFromBaseAndBackWithLevyAndTax) {
    RateFile("levyval.dat", 7, {{"11", "20240101", ""}});
    s().cfg.Config2.SetLevyOn("1");
    const std::string milk = Product("0001", "0001", "2.00", "5");
    const vezo::UnitLevy l = vezo::LevyOfUnit(s(), milk, "20240815");
    EXPECT_EQ(l.Rate, 11);
    EXPECT_EQ(vezo::Dec4(l.Amount), "  0.2200");
    EXPECT_EQ(vezo::Dec4(vezo::FinalPrice(1.0, l.Amount, 10)), "  1.3200");
    EXPECT_EQ(vezo::Dec4(vezo::BaseFromFinal(1.32, l.Amount, 10)), "  1.0000");

    // Levy off, or a product without the leviable flag: base x (1 + tax / 100).
    EXPECT_EQ(vezo::LevyOfUnit(s(), Product("0002", "0001", "2.00", "1"), "20240815").Amount, 0);
    s().cfg.Config2.SetLevyOn("0");
    EXPECT_EQ(vezo::LevyOfUnit(s(), milk, "20240815").Amount, 0);
    EXPECT_EQ(vezo::Dec4(vezo::FinalPrice(1.0, 0, 10)), "  1.1000");
}

TEST_F(PriceRules, MarginInMoneyOrPercent) {
    EXPECT_EQ(vezo::MarginText(1.00, 0.80, false), "  0.2000");
    EXPECT_EQ(vezo::MarginText(1.00, 0.80, true), " 25.0000");
    EXPECT_EQ(vezo::MarginText(1.00, 0, true), " N/A ");
}

TEST_F(PriceRules, RoundingToSellingCents) {
    // 0.9975 with 10 % tax sells at 1.09725; with 5 thousandths added that is 1.10, base 1.0000.
    EXPECT_EQ(vezo::Dec4(vezo::RoundToSellingCents(0.9975, 0, 10, 5)), "  1.0000");
    EXPECT_EQ(vezo::Dec4(vezo::RoundToSellingCents(0.9975, 0, 10, 0)), "  1.0000");
    EXPECT_EQ(vezo::Dec4(vezo::RoundToSellingCents(0.9000, 0.22, 10, 0)), "  0.9000");
}

}  // namespace
