// The customer walk of the alternate invoices and the statement envelopes: the customers of the
// customer table (slot 1) in the round and drop order of a delivery day, from a first code to a
// last, through the round, balance, suspension, invoice type, contract, customer type, invoice
// period and Ref ID filters of the alternate-invoice screen. Reads creditor (slot 13, CODE).
#pragma once

#include <array>
#include <functional>
#include <string>

namespace pellmar {

class State;

struct AltSelection {
    // The statement envelopes take no contract customer and always test the balance.
    enum class Writer { Invoices, Envelopes };
    Writer For = Writer::Invoices;
    int Day = 1;  // the print-order day, 1-7
    // The boxes as the screen holds them: round, first and last code, Ref ID.
    std::string Round, From, To, RefId;
    bool TypesFilter = false;  // false: every customer type
    std::array<bool, 100> Types{};
    bool AllPeriods = false, Weekly = false, Fortnightly = false, MonthlyByDay = false,
         FortnightAllDays = false;
    bool Suspended = false;  // "Include suspended customers"
    bool Contract = false;   // "Include contract customers"
};

// Calls each with the record string of every customer taken, in print order; the table of
// slot 1 is on that customer meanwhile. Selects the CODE tag (tag slot 1) again at the end.
void WalkAltCustomers(State& s, const AltSelection& sel,
                      const std::function<void(const std::string&)>& each);

}  // namespace pellmar
