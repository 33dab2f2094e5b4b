// The sign rule of the general ledger: which side of the double entry an account keeps its
// balance on (its class by code), and what each account of a journal posting receives. Every
// form and report that signs ledger amounts reads it from here.
#pragma once

#include <string_view>

namespace vezo {

// Credit: 1000-1999 and 3000-4999 (equity, liabilities, income); debit: 2000-2999 and
// 5001-9999 (assets, cost of sales, expenses); none: every other code (0001-0999).
enum class LedgerClass { None, Credit, Debit };
LedgerClass LedgerClassOf(std::string_view code);

// What ledger 1 and ledger 2 of a journal posting receive for the amount: side "T" raises ledger
// 1's balance, "F" lowers it, and ledger 2 takes the amount on the other side of the entry. An
// account without a class receives the amount as it is (as ledger 1 it counts as credited).
struct PostingAmounts {
    double ledger1 = 0;
    double ledger2 = 0;
};
PostingAmounts PostingRule(std::string_view code1, std::string_view code2, char side,
                           double amount);

}  // namespace vezo
