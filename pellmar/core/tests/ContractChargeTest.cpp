// The cartage charge of a contract customer's line: the week rate, the three rate layouts, a
// rate that changes in the week, and the import form's older form with its rate-only mode.
#include <gtest/gtest.h>

#include <initializer_list>
#include <utility>

#include "SlotFixture.h"
#include "pellmar/core/ContractCharge.h"
#include "pellmar/core/State.h"

namespace {

using fixture::Rec;

using Fields = std::initializer_list<std::pair<int, std::string>>;

class ContractChargeTest : public fixture::Slots {
  protected:
    void SetUp() override {
        Slots::SetUp();
        Open("product", 2, "CODE", 2, {Product("0001", "0100", "2.00")});
        RateFile("cartgst.dat", 6, {{"10", "20240101", ""}});
        s().ContractLevel = 1;
        s().PeriodFrom = "20240901";
        s().PeriodTo = "20240930";
    }
    void Reopen(const char* name, int slot, const char* tag, const std::vector<std::string>& recs) {
        if (xb::Table* t = core().DbHandle[static_cast<std::size_t>(slot)]) {
            xb::d4close(t);
            core().DbHandle[static_cast<std::size_t>(slot)] = nullptr;
        }
        Open(name, slot, tag, slot, recs);
    }
    // The customer's categories: TermsCode (letter) and GraceCode (digit).
    void Categories(const char* terms, const char* grace) {
        Reopen("creditor", 13, "CODE", {Rec(460, {{2, "0001"}, {458, terms}, {459, grace}})});
    }
    static std::string Contract(const char* from, const char* kind, Fields rates) {
        std::string r = Rec(232, {{2, from}, {10, "0100"}, {32, kind}});
        for (const auto& [col, v] : rates) shared::PutField(r, col, static_cast<int>(v.size()), v);
        return r;
    }
    void Contracts(const std::vector<std::string>& recs) { Reopen("contract", 14, "GROUP", recs); }
    // A contract line of the week from Friday 6 September 2024: 12.50 cents per litre.
    static std::string Line(Fields qty) {
        std::string r = Rec(68, {{2, "0001"}, {6, "20240906"}, {14, "0001"}, {63, "*12150"}});
        for (const auto& [day, q] : qty) shared::PutField(r, 18 + 3 * (day - 1), 3, q);
        return r;
    }
    std::string Val(const std::string& line) {
        pellmar::GetContractVal(s(), line);
        return core().RecStr;
    }
    std::string Val2(const std::string& line, const std::string& key = "") {
        pellmar::GetContractVal2(s(), line, key);
        return core().RecStr;
    }
};

TEST_F(ContractChargeTest, CentsAndPercentageRatesOfTheWeek) {
    Categories(" ", "1");
    // 10 units of 2 litres on one day, 12.50 cents plus 3 cents: 3.10 and 10 % tax.
    Contracts({Contract("20240101", "*", {{14, "  3"}})});
    EXPECT_EQ(Val(Line({{2, " 10"}})), "    3.10    0.31");
    EXPECT_EQ(Val2(Line({{2, " 10"}})), "    3.10    0.31");
    // 12.50 cents raised by 10 %: 2.75, tax 0.275 rounded away from zero.
    Contracts({Contract("20240101", "#", {{14, " 10"}})});
    EXPECT_EQ(Val(Line({{2, " 10"}})), "    2.75    0.28");
    EXPECT_EQ(Val2(Line({{2, " 10"}})), "    2.75    0.28");
    // Days outside the period count nothing; no customer category: the line's own cents.
    s().PeriodTo = "20240907";
    EXPECT_EQ(Val(Line({{2, " 10"}, {3, " 10"}})), "    2.75    0.28");
    Categories(" ", " ");
    EXPECT_EQ(Val(Line({{2, " 10"}})), "    2.50    0.25");
    EXPECT_EQ(Val2(Line({{2, " 10"}})), "    2.50    0.25");
}

TEST_F(ContractChargeTest, TheCategoryColumnOfEachLayout) {
    // Decoys in the neighbouring categories of every layout.
    Categories("C", "2");
    struct Case {
        const char* kind;
        Fields rates;
        const char* charge;
    };
    const Case cases[] = {
        // "@": category 3 of the letter, columns 43-47, a percentage: 12.50 + 20 %.
        {"@", {{38, "   90"}, {43, "   20"}, {48, "   90"}}, "    3.00    0.30"},
        // "*": category 2 of the digit, columns 17-19: 12.50 + 4.
        {"*", {{14, " 90"}, {17, "  4"}, {20, " 90"}}, "    3.30    0.33"},
        // "%": category 2, columns 18-21, a percentage: 12.50 + 10 %.
        {"%", {{14, "  90"}, {18, "  10"}, {22, "  90"}}, "    2.75    0.28"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.kind);
        Contracts({Contract("20240101", c.kind, c.rates)});
        EXPECT_EQ(Val(Line({{5, " 10"}})), c.charge);
    }
}

TEST_F(ContractChargeTest, ARateThatChangesInTheWeek) {
    // Digit 6: kind " " reads category 4 (columns 26-29); from Monday 9 September a "*" record
    // reads category 6 (columns 29-31).
    Categories(" ", "6");
    Contracts(
        {Contract("20240101", " ", {{26, "   5"}}), Contract("20240909", "*", {{29, "  2"}})});
    // Friday: 20 litres at 17.50 = 3.50; Tuesday: 20 litres at 14.50 = 2.90.
    EXPECT_EQ(Val(Line({{1, " 10"}, {5, " 10"}})), "    6.40    0.64");
    EXPECT_EQ(Val2(Line({{1, " 10"}, {5, " 10"}})), "    6.40    0.64");
    // Another group's record in force counts as none: the line's own cents.
    Reopen("product", 2, "CODE", {Product("0001", "0200", "2.00")});
    EXPECT_EQ(Val(Line({{1, " 10"}})), "    2.50    0.25");
}

TEST_F(ContractChargeTest, TheOlderFormAndItsRateOnlyMode) {
    Categories("C", "2");
    // "@" read in the 4-character layout (category 2, columns 18-21) as cents, not the
    // 5-character percentage of category 3.
    Contracts({Contract("20240101", "@", {{18, "   3"}, {43, "   20"}})});
    EXPECT_EQ(Val(Line({{5, " 10"}})), "    3.00    0.30");
    EXPECT_EQ(Val2(Line({{5, " 10"}})), "    3.10    0.31");
    // Customer, product and day; the rate and "0" for cents.
    const std::string key = "0001000120240910";
    EXPECT_EQ(Val2("", key), "    3.000");

    struct Case {
        const char* what;
        const char* kind;
        Fields rates;
        const char* terms;
        const char* grace;
        int level;
        const char* want;  // the rate (8), then "1" for a percentage, "0" for cents
    };
    const Case cases[] = {
        {"percentage of 0", "%", {{18, "   0"}}, "C", "2", 1, "    0.000"},
        {"percentage", "#", {{17, " 10"}}, "C", "2", 1, "   10.001"},
        {"cents", "*", {{17, "  4"}}, "C", "2", 1, "    4.000"},
        {"contract feature off", "*", {{17, "  4"}}, "C", "2", 0, "    0.000"},
        {"the letter alone gives no category", "*", {{17, "  4"}}, "C", " ", 1, "    0.000"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Categories(c.terms, c.grace);
        s().ContractLevel = c.level;
        Contracts({Contract("20240101", c.kind, c.rates)});
        EXPECT_EQ(Val2("", key), c.want);
    }
    // A rate from the key's day on, none the day before.
    Categories(" ", "2");
    s().ContractLevel = 1;
    Contracts({Contract("20240910", "*", {{17, "  4"}})});
    EXPECT_EQ(Val2("", "0001000120240909"), "    0.000");
    EXPECT_EQ(Val2("", key), "    4.000");
}

}  // namespace
