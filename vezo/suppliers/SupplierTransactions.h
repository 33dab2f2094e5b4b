// One supplier's transactions in its five tables (purchase, purcred, Spayment, sadjust,
// Sinvoice), each record with its signed value on the supplier's balance: purchases and invoices
// raise it, credits and payments lower it, adjustments change it by their total. The brought-
// forward balance, the supplier statement and the aged balances all walk them here. Reads the
// slots it is given and the product and price tables (slots 2 and 3); writes nothing.
#pragma once

#include <functional>
#include <string>

namespace vezo {
class State;
}

namespace vezo::supp {

// The five kinds in the order a statement prints one day's transactions.
enum class TransKind { Purchase = 1, Credit = 2, Payment = 3, Adjustment = 4, Invoice = 5 };

// The slots of the five tables, each with its tag on supplier code + date selected; wide: the
// payments table holds the 10-character amount (record width above 28).
struct SupplierTables {
    int purchase, purcred, payment, adjust, invoice;
    bool widePayments = false;
};

struct Transaction {
    TransKind kind;
    const std::string& rec;
    std::string date;  // yyyymmdd
    double value;      // signed as it moves the balance
};

// A payment's amount: the 10-character field when the record is wide and that field is at least
// 0.01 in magnitude, else the 8-character one.
double PaymentAmount(const std::string& rec, bool wide);

// Calls each with the transactions of supplier code of the kinds asked for (a bit 1 << kind
// each; every kind when kinds is 0), table by table in kind order, each table from code + from
// (from blank: the supplier's first record) in its tag's order until another supplier's record
// or a date for which inside is false. A purchase or credit is valued at cost with levy and tax
// on its own date (a record's value never depends on the records valued before it).
void WalkSupplier(State& s, const SupplierTables& t, const std::string& code,
                  const std::string& from, const std::function<bool(const std::string&)>& inside,
                  const std::function<void(const Transaction&)>& each, unsigned kinds = 0);

// The balance brought forward of supplier code at the start of day from: the sum of its
// transactions dated before it.
double BalanceBefore(State& s, const SupplierTables& t, const std::string& code,
                     const std::string& from);

}  // namespace vezo::supp
