// The daily summary rebuild of the readjustment: for each day of a range the nine totals of
// every round worked out again from the day's sales (by the line's truck), credits, purchases
// and returns (by their truck), adjustments and payments (by the customer's day-1 round), and
// written over that day's summary records. A round with nothing to count gets no new record; a
// stored one is rewritten with zeros; round 0 goes nowhere.
//
// Tables: invprod 4, summary 5, cpayment 6, purchase 7, credit 8, adjust 9, purcred 10 (each
// with its tag in the tag slot of the same number), with contract pricing creditor 13 and
// contract 14; customer 1, product 2 and prdprice 3 stay open by the form.
#pragma once

#include <functional>
#include <string>

namespace keldra {

class State;

// Rebuilds the days fromYmd .. toYmd (yyyymmdd); day shows each day as it begins. A total too
// wide for its field stops the rebuild before that record (RebuildTooLarge).
void RebuildSummary(State& st, const std::string& fromYmd, const std::string& toYmd,
                    const std::function<void(const std::string&)>& day);

}  // namespace keldra
