// The ledger's sign rule: the classes by code and what the two accounts of a journal posting
// receive, for each class of ledger 1 and ledger 2 and both sides.
#include <gtest/gtest.h>

#include "vezo/ledger/LedgerClasses.h"

namespace {

using vezo::LedgerClass;

TEST(LedgerClasses, ClassesByCode) {
    const std::pair<const char*, LedgerClass> cases[] = {
        {"0000", LedgerClass::None},   {"0001", LedgerClass::None},   {"0999", LedgerClass::None},
        {"1000", LedgerClass::Credit}, {"1999", LedgerClass::Credit}, {"2000", LedgerClass::Debit},
        {"2999", LedgerClass::Debit},  {"3000", LedgerClass::Credit}, {"4999", LedgerClass::Credit},
        {"5000", LedgerClass::None},   {"5001", LedgerClass::Debit},  {"9999", LedgerClass::Debit}};
    for (auto [code, cls] : cases) EXPECT_EQ(vezo::LedgerClassOf(code), cls) << code;
}

TEST(LedgerClasses, PostingRule) {
    // Ledger 1 of each class (credit 4010, debit 6050, none 0500) against ledger 2 of each class
    // (credit 3110, debit 2110, none 0600), on both sides, for 100.00.
    struct Case {
        const char* code1;
        char side;
        double ledger1, toCredit, toDebit, toNone;
    } cases[] = {
        {"4010", 'T', 100, -100, 100, 100}, {"4010", 'F', -100, 100, -100, 100},
        {"6050", 'T', 100, 100, -100, 100}, {"6050", 'F', -100, -100, 100, 100},
        {"0500", 'T', 100, -100, 100, 100}, {"0500", 'F', 100, -100, 100, 100},
    };
    for (const Case& c : cases) {
        const std::pair<const char*, double> seconds[] = {
            {"3110", c.toCredit}, {"2110", c.toDebit}, {"0600", c.toNone}};
        for (auto [code2, expected] : seconds) {
            const auto p = vezo::PostingRule(c.code1, code2, c.side, 100);
            EXPECT_EQ(p.ledger1, c.ledger1) << c.code1 << c.side << code2;
            EXPECT_EQ(p.ledger2, expected) << c.code1 << c.side << code2;
        }
    }
    // A reversal is the same rule with the amount negated.
    const auto back = vezo::PostingRule("4010", "2140", 'F', -200);
    EXPECT_EQ(back.ledger1, 200);
    EXPECT_EQ(back.ledger2, 200);
}

}  // namespace
