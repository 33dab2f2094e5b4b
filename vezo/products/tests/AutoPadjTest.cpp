// The automatic price adjustment: the new record from the latest earlier one, twice on one day,
// one price chosen, rounding to selling cents, the products skipped, the closed period.
#include "ProductsFixture.h"
#include "vezo/products/AutoPadj.h"

namespace {

using forms::vbOK;
using shared::FieldAt;
using vezo::AutoPadj;

class AutoPadjTest : public ProductsFixture {
  protected:
    void SetUp() override {
        ProductsFixture::SetUp();
        core().FuncCode = 43;
        Make("prodgrp",
             {Rec(31, {{2, "0001"}, {6, "MILK"}}), Rec(31, {{2, "0002"}, {6, "BREAD"}})});
        auto prod = [](const char* code, const char* group, const char* discon) {
            return Rec(85,
                       {{2, code}, {6, group}, {10, "P"}, {37, "1.00"}, {53, "1"}, {54, discon}});
        };
        // Price entry keeps these open on slots 1 and 2.
        Table("prdprice", 1, "CODE", 1,
              {Price("0001", "20240301", "10.00", "  0.5000", {"  0.9500", "  1.0000"}),
               Price("0002", "20240301", "10.00", "  0.5000", {"  0.9500"}),
               Price("0003", "20240301", "10.00", "  0.5000", {"  0.9500"}),
               Price("0004", "20240801", "10.00", "  0.5000", {"  0.9500"})});
        Table("product", 2, "CODE", 2,
              {prod("0001", "0001", "0"), prod("0002", "0001", "1"), prod("0003", "0002", "0"),
               prod("0004", "0001", "0")});
    }
    // Runs the adjustment for group MILK (or the entry given); returns the message.
    std::string Run(const std::string& date, const std::string& pct,
                    std::function<void(AutoPadj&)> more = {}, int group = 0) {
        Play<AutoPadj>("AutoPadj", [&](AutoPadj& f) {
            d_.type(f.Text2, date);
            d_.press(forms::vbKeyReturn);
            d_.type(f.Text1, pct);
            d_.click(f.List1);
            d_.select(f.List1, group);
            if (more) more(f);
            d_.answer(vbOK);
            d_.click(f.Command1);
        });
        return LastMessage();
    }
    // The live price record of a product and date ("" when none).
    std::string PriceOn(const std::string& code, const std::string& ymd) {
        for (const auto& r : Stored("prdprice"))
            if (r[0] == ' ' && r.substr(1, 12) == code + ymd) return r;
        return "";
    }
};

TEST_F(AutoPadjTest, TenPercentFromTheLatestEarlierRecordAndTwiceOnOneDay) {
    EXPECT_EQ(Run("01-07-2024", "10"), "Prices have been updated.");
    std::string r = PriceOn("0001", "20240701");
    ASSERT_FALSE(r.empty());
    EXPECT_EQ(r.substr(13, 29), "10.00  0.5500  1.0450  1.1000");
    EXPECT_FALSE(PriceOn("0001", "20240301").empty());
    // Discontinued, another group, and no record on or before the date: nothing new.
    EXPECT_EQ(PriceOn("0002", "20240701"), "");
    EXPECT_EQ(PriceOn("0003", "20240701"), "");
    EXPECT_EQ(PriceOn("0004", "20240701"), "");

    EXPECT_EQ(Run("01-07-2024", "10"), "Prices have been updated.");
    r = PriceOn("0001", "20240701");
    EXPECT_EQ(r.substr(18, 24), "  0.6050  1.1495  1.2100");
    EXPECT_EQ(Stored("prdprice").size(), 5u);  // written over, not added
}

TEST_F(AutoPadjTest, CostPriceAloneAndRoundingToSellingCents) {
    EXPECT_EQ(Run("01-07-2024", "10", [&](AutoPadj& f) { d_.select(f.Combo1, 1); }),
              "Prices have been updated.");
    EXPECT_EQ(PriceOn("0001", "20240701").substr(18, 24), "  0.5500  0.9500  1.0000");

    EXPECT_EQ(Run("02-07-2024", "5"), "Prices have been updated.");
    EXPECT_EQ(PriceOn("0001", "20240702").substr(26, 8), "  0.9975");
    // The selling price 1.09725 with 5 thousandths added is 1.10: base 1.0000.
    EXPECT_EQ(Run(
                  "02-07-2024", "5", [&](AutoPadj& f) { d_.check(f.Check1); }, 1),
              "Prices have been updated.");
    const std::string r = PriceOn("0003", "20240702");
    EXPECT_EQ(r.substr(18, 16), "  0.5250  1.0000");  // the cost is not rounded
}

TEST_F(AutoPadjTest, NoDateOrAClosedDateWritesNothing) {
    Play<AutoPadj>("AutoPadj", [&](AutoPadj& f) {
        d_.type(f.Text2, "31-02-2024");  // no date: the box is emptied on leaving
        d_.answer(vbOK, "Must have date!");
        d_.click(f.Command1);
    });
    EXPECT_EQ(Run("30-06-2024", "10"), "Cannot change a price for a closed period!");
    EXPECT_EQ(Run("01-07-2024", "10"), "Prices have been updated.");  // ClosedDate itself
    EXPECT_EQ(Stored("prdprice").size(), 5u);
}

}  // namespace
