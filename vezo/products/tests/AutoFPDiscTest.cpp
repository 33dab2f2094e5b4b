// The automatic discount adjustment, run from the discount form through the test driver: which
// lines a run ends and replaces, with what value, and which it leaves alone.
#include <gtest/gtest.h>

#include "platform/forms/Constants.h"
#include "vezo/core/tests/Fixture.h"
#include "vezo/products/AutoFPDisc.h"
#include "vezo/products/Discount.h"
#include "vezo/products/Forms.h"

using fixture::Rec;

namespace {

// Builds a 42-character discount record as the table gives it, with the deletion flag in column 1.
// The columns are 1-based: state 2, customer 3-6, product 7-10, group 11-14, schedule 15,
// percentage or LD cents 16-20, first day 21-28, last day 29-36, fixed price 37-42. A code of 0000
// means that the line is not limited to one customer, product or group.
std::string D(const std::string& cust, const std::string& prod, const std::string& grp,
              const std::string& pct, const std::string& from, const std::string& to,
              const std::string& fixed = "", const std::string& active = "1") {
    return Rec(42, {{2, active},
                    {3, cust},
                    {7, prod},
                    {11, grp},
                    {15, "2"},
                    {16, pct},
                    {21, from},
                    {29, to},
                    {37, fixed}});
}

// New date 16-09-2024 (a Monday): old lines end on 15-09-2024; new expiry 21-09-2025.
const std::string kN = "20240916", kO = "20240915", kE = "20250921";

// Each test hands Adjust its discount lines and the choices of one run, then compares the whole
// table afterwards, so a line touched by mistake fails as surely as one missed.
class AutoFPDiscTest : public fixture::Folder {
  protected:
    // The base folder must exist before the tables are made, and the forms must be registered
    // before OpenForm can show one. WeekDay1 "2" makes the weeks run from Monday to Sunday, on
    // which the expected dates below depend.
    void SetUp() override {
        Folder::SetUp();
        vezo::RegisterProductsForms(s());
        s().UserName = "AB";
        s().UserLevel = 2;
        s().Today = "20240913";
        core().FuncCode = 17;
        core().WeekRec.WeekDay1 = "2";
        // Each name takes 20 characters, so the types are numbered 1 Home Delivery, 2 Cafe and 3
        // Shop. Column 360 of a customer holds that number: 0007 is a shop and 0008 a cafe.
        Put("ctype.txt", "Home Delivery       Cafe                Shop                ");
        Table("customer", {Rec(444, {{2, "0007"}, {6, "CORNER DELI"}, {360, "3"}}),
                           Rec(444, {{2, "0008"}, {6, "HILLTOP CAFE"}, {360, "2"}})});
        // Column 54 is the discontinued flag, set for 0009 only. The list of products is therefore
        // item 0 for all, then 1 for 0001, 2 for 0002 and 3 for 0013; the product choices in the
        // tests are these positions.
        Table("product",
              {Rec(85, {{2, "0001"}, {6, "0001"}, {10, "FULL CREAM MILK 1L"}, {54, "0"}}),
               Rec(85, {{2, "0002"}, {6, "0001"}, {10, "FULL CREAM MILK 2L"}, {54, "0"}}),
               Rec(85, {{2, "0009"}, {6, "0002"}, {10, "OLD CREAM"}, {54, "1"}}),
               Rec(85, {{2, "0013"}, {6, "0003"}, {10, "WHITE SANDWICH LOAF"}, {54, "0"}})});
        Table("prodgrp");
    }

    // The defaults describe the plain run: 5 cents added to fixed prices, rounded, for all
    // products and all customer types. A test sets only what differs.
    struct Run {
        bool percentageLines = false;
        bool byPercent = false;  // fixed prices by a percentage
        bool round = true;
        std::string amount = "0.05";
        std::vector<int> products = {0};  // items of List1
        std::vector<int> types;           // items of List2 chosen instead of all types
    };
    // Runs the adjustment once; returns the table in record order.
    std::vector<std::string> Adjust(const std::vector<std::string>& lines, const Run& r) {
        // The table is made anew on each call, so a test can call Adjust twice with the same
        // lines.
        Table("discount", lines);
        // The handlers only say what to do once a form is shown; nothing runs until OpenForm
        // below. The inner one is set first because the click on Command9 opens AutoFPDisc at
        // once.
        d.onModal<vezo::Discount>("Discount", [&](vezo::Discount& f) {
            d.onModal<vezo::AutoFPDisc>("AutoFPDisc", [&](vezo::AutoFPDisc& a) {
                EXPECT_EQ(a.List1.List(0), "0000 0000 All Products");
                EXPECT_EQ(a.List1.ListCount(), 4);  // the discontinued product is not offered
                // Both dates are Wednesdays. Leaving the boxes moves the first back to its Monday
                // and the second on to its Sunday, which is why the focus goes to another box
                // before they are compared.
                d.type(a.Text1[0], "18-09-2024");
                d.type(a.Text1[1], "17-09-2025");
                d.focus(a.Text1[2]);
                EXPECT_EQ(a.Text1[0].Text(), "16-09-2024");
                EXPECT_EQ(a.Text1[1].Text(), "21-09-2025");
                // The two kinds of adjustment have separate amount boxes: Text1(3) for points on
                // percentage lines, Text1(2) for fixed prices, where the caption tells dollars
                // from percent.
                if (r.percentageLines) {
                    d.click(a.Option1[3]);
                    d.type(a.Text1[3], r.amount);
                } else {
                    if (r.byPercent) d.click(a.Option1[1]);
                    EXPECT_EQ(a.Label1[4].Caption(), r.byPercent ? "%" : "$");
                    d.type(a.Text1[2], r.amount);
                }
                if (!r.round) d.check(a.Check1, forms::vbUnchecked);
                for (int i : r.products) d.select(a.List1, i);
                // Item 0 stands for all types and is worked before the single types, which are to
                // count instead of it.
                if (!r.types.empty()) d.select(a.List2, 0);
                for (int i : r.types) d.select(a.List2, i);
                // The answer is queued before the click, since the message comes up while the
                // click is still being handled.
                d.answer(forms::vbOK, "Operation Complete!");
                d.click(a.Command1);
                d.click(a.Command3);
            });
            d.click(f.Command9);
            d.click(f.Command3);
        });
        EXPECT_TRUE(s().OpenForm("Discount"));
        // Record order, not tag order, shows whether a new line took a freed record or was
        // appended.
        return RecordsByNumber("discount", "CUST");
    }
    // The line as a run leaves it when it is replaced: only the last day changes, to the day
    // before the new date.
    static std::string Ended(std::string line) {
        shared::PutField(line, 29, 8, kO);
        return line;
    }
    // The line as a run writes it anew: the old one with the new dates. An empty col16 or fixed
    // means that this field is expected to be copied unchanged.
    static std::string Renewed(std::string line, const std::string& col16,
                               const std::string& fixed) {
        shared::PutField(line, 21, 8, kN);
        shared::PutField(line, 29, 8, kE);
        if (!col16.empty()) shared::PutField(line, 16, 5, col16);
        if (!fixed.empty()) shared::PutField(line, 37, 6, fixed);
        return line;
    }
};

// The new date is 16-09-2024. A line that expired four days before it, on 12-09, is still renewed,
// while one that expired on 11-09 is left. A line starting later, on 01-10, is replaced too, and
// one already ending on the new expiry date stays. LD and percentage lines hold no fixed price to
// raise.
TEST_F(AutoFPDiscTest, FixedPricesByAFlatAmount) {
    const std::string fixed = D("0007", "0001", "0000", "", "20240701", "20241231", "1.20");
    const std::string ld = D("0007", "0002", "0000", "LD 5", "20240701", "20241231", "");
    const std::string pctOnly = D("0008", "0000", "0003", " 5.00", "20240701", "20241231");
    const std::string fourDays = D("0008", "0001", "0000", "", "20240701", "20240912", "2.00");
    const std::string fiveDays = D("0008", "0002", "0000", "", "20240701", "20240911", "2.00");
    const std::string later = D("0007", "0013", "0000", "", "20241001", "20241231", "1.00");
    const std::string onE = D("0007", "0000", "0000", "", "20240701", kE, "3.00");
    const std::string freed = D("0000", "0000", "0000", "", "20200101", "20201231", "", "D");
    const auto got = Adjust({fixed, ld, pctOnly, fourDays, fiveDays, later, onE, freed}, Run{});
    const std::vector<std::string> want = {
        Ended(fixed), ld, pctOnly, Ended(fourDays), fiveDays, Ended(later), onE,
        // In tag order; the first new line takes the freed record, the others are appended.
        Renewed(fixed, "", "  1.25"), Renewed(later, "", "  1.05"),
        Renewed(fourDays, "", "  2.05")};
    EXPECT_EQ(got, want);
}

// 1.20 raised by 3 % is 1.236, saved as 1.24. Unrounded, 1.20 raised by 2.88 % is 1.23456, and the
// six characters of the field hold 1.2346.
TEST_F(AutoFPDiscTest, FixedPricesByAPercentage) {
    const std::string line = D("0007", "0001", "0000", " 2.00", "20240701", "20241231", "1.20");
    Run r;
    r.byPercent = true;
    r.amount = "3";
    // 1.236: to cents half away from zero; the percentage beside it is copied.
    EXPECT_EQ(Adjust({line}, r),
              (std::vector<std::string>{Ended(line), Renewed(line, "", "  1.24")}));
    r.round = false;
    r.amount = "2.88";
    EXPECT_EQ(Adjust({line}, r),
              (std::vector<std::string>{Ended(line), Renewed(line, "", "1.2346")}));
    // The decimals give way to the width: 12.3456 keeps three of them in six characters, while
    // 1.25 keeps two and is padded on the left.
    EXPECT_EQ(vezo::FitPrice(12.3456, 6), "12.346");
    EXPECT_EQ(vezo::FitPrice(1.25, 6), "  1.25");
}

// The amount is added as points, not as a share: 5.00 less 3 is 2.00, and 2.00 less 3 would be
// -1.00. A line whose percentage is blank is not touched, whatever its fixed price.
TEST_F(AutoFPDiscTest, PercentageLinesByPoints) {
    const std::string up = D("0007", "0001", "0000", " 5.00", "20240701", "20241231");
    const std::string gone = D("0008", "0001", "0000", " 2.00", "20240701", "20241231", "1.00");
    const std::string fixedOnly = D("0008", "0002", "0000", "", "20240701", "20241231", "1.00");
    Run r;
    r.percentageLines = true;
    r.amount = "-3";
    // Lowered past 0: the old line ends and no new line is written.
    EXPECT_EQ(
        Adjust({up, gone, fixedOnly}, r),
        (std::vector<std::string>{Ended(up), Ended(gone), fixedOnly, Renewed(up, " 2.00", "")}));
}

// Customer 0000 has no type, so a promotion for all customers is left alone once single types are
// chosen.
TEST_F(AutoFPDiscTest, CustomerTypesAndProductChoices) {
    const std::string cafe = D("0008", "0001", "0000", "", "20240701", "20241231", "1.00");
    const std::string shop = D("0007", "0001", "0000", "", "20240701", "20241231", "1.00");
    const std::string promo = D("0000", "0001", "0000", "", "20240701", "20241231", "1.00");
    Run r;
    r.types = {2};  // "Cafe"
    EXPECT_EQ(Adjust({cafe, shop, promo}, r),
              (std::vector<std::string>{Ended(cafe), shop, promo, Renewed(cafe, "", "  1.05")}));

    // Product 0002 chosen: its group's line and its own line; not another product of the group.
    const std::string group = D("0007", "0000", "0001", "", "20240701", "20241231", "1.00");
    // Product 0002 belongs to group 0001. The lines that reach it are those for its group, for
    // itself and for all products, and each is replaced as a whole, so the new price also holds
    // for the other products such a line covers.
    const std::string own = D("0007", "0002", "0000", "", "20240701", "20241231", "1.00");
    const std::string other = D("0007", "0001", "0000", "", "20240701", "20241231", "1.00");
    const std::string everything = D("0008", "0000", "0000", "", "20240701", "20241231", "1.00");
    Run p;
    p.products = {2};
    EXPECT_EQ(Adjust({group, own, other, everything}, p),
              (std::vector<std::string>{Ended(group), Ended(own), other, Ended(everything),
                                        Renewed(group, "", "  1.05"), Renewed(own, "", "  1.05"),
                                        Renewed(everything, "", "  1.05")}));
}

}  // namespace
