// The posting procedures of the import of preliminary sales into sales: a product's stock, the
// truck's count of the sales day, a customer's balance with its ageing taken down, the ledger
// pairs of a sale and the discount line's date test. Each works on the tables the import form
// holds open and is called under the update lock.
#pragma once

#include <string_view>

namespace pellmar {

class State;

// The shared shared::AdjustQty: the product's stock (product on slot) moved by qty; a product
// not on file is passed over.
void AdjustQty(State& s, std::string_view key, long qty, int slot);

// Unlike the shared one: always the day DayNo (no shift by function code, never the day-8
// column). The truck record of key (truck + product, on slot) has the count at baseCol +
// 4 x DayNo moved by qty; a missing record is appended with only the key and that count.
void AdjustTruck(State& s, std::string_view key, long qty, int slot, int baseCol);

// The shared shared::ReduceCustBal: amount off the balance and the bucket of TransWeek, the
// credits then netted against the oldest debts; a customer not on file changes nothing.
void ReduceCustBal(State& s, std::string_view custKey, double amount, int slot);

// The shared shared::UpDateGl: the ledger pairs of a sale dated date (dd-mm-yyyy) on genled in
// slot 7: first to 4010 and 2140, second to 6510 and 3120, third to 2160 and 4910, each only
// when not 0; nothing unless LedgerOn is "1".
void UpDateGl(State& s, double first, double second, double third, std::string_view date);

// Whether the discount line in RecStr is out of date for TransWeek: the week after its valid-to
// date (column 29) or before its valid-from date (column 21), compared as text, so a blank
// valid-to date counts as out of date.
bool DateOK(const State& s);

}  // namespace pellmar
