// The ledger accounts' classes and the journal posting rule.
#include "vezo/ledger/LedgerClasses.h"

#include "shared/text/TextHelpers.h"

namespace vezo {

LedgerClass LedgerClassOf(std::string_view code) {
    const int v = shared::ToInt(code);
    if ((v >= 1000 && v <= 1999) || (v >= 3000 && v <= 4999)) return LedgerClass::Credit;
    if ((v >= 2000 && v <= 2999) || (v >= 5001 && v <= 9999)) return LedgerClass::Debit;
    return LedgerClass::None;
}

PostingAmounts PostingRule(std::string_view code1, std::string_view code2, char side,
                           double amount) {
    PostingAmounts p;
    const LedgerClass c1 = LedgerClassOf(code1);
    p.ledger1 = c1 == LedgerClass::None || side == 'T' ? amount : -amount;
    // Ledger 1 was debited when a debit account went up or a credit account went down.
    const bool raised = side == 'T';
    const bool debited =
        (c1 == LedgerClass::Debit && raised) || (c1 == LedgerClass::Credit && !raised);
    switch (LedgerClassOf(code2)) {
        case LedgerClass::None:
            p.ledger2 = amount;
            break;
        case LedgerClass::Credit:
            p.ledger2 = debited ? amount : -amount;
            break;
        case LedgerClass::Debit:
            p.ledger2 = debited ? -amount : amount;
            break;
    }
    return p;
}

}  // namespace vezo
