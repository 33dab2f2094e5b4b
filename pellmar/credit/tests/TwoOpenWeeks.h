// Two open weeks of one customer's sales, as the card run's and the direct debit's allocation
// tests lay them out, and the weeks the payment screen then offers.
#pragma once

#include <string>
#include <vector>

#include "pellmar/core/Pricing.h"
#include "pellmar/core/State.h"
#include "pellmar/core/tests/Fixture.h"
#include "pellmar/credit/tests/DbfRecords.h"
#include "shared/pricing/PayAllocation.h"
#include "shared/schema/Schema.h"
#include "shared/text/TextHelpers.h"

namespace fixture {

// The product of the lines and its price of 2.00.
inline std::string WeeksProduct() {
    return Rec(85, {{2, "0101"}, {10, "MILK 1L"}});
}
inline std::string WeeksPrice() {
    return Rec(100,
               {{2, "0101"}, {6, "20240101"}, {14, " 0.00"}, {19, "    1.00"}, {27, "    2.00"}});
}

// The customer's sales lines: 2 units in the week to 1 September (the older bucket) and 3 in the
// week to 8 September (weeks from Monday).
inline std::vector<std::string> TwoWeeksOfSales(const std::string& code) {
    const auto sale = [&code](const std::string& week, int day, const std::string& qty) {
        std::string r = Rec(shared::schema::invprod::kWidth,
                            {{2, code}, {6, week}, {14, "0101"}, {43, "1"}, {47, " 1"}});
        shared::PutField(r, 18 + 3 * (day - 1), 3, qty);
        return r;
    };
    return {sale("20240826", 2, "  2"), sale("20240902", 3, "  3")};
}

// A customer invoiced monthly: 2 units on Wednesday 24 July, 1 on Tuesday 30 July and 2 on Friday
// 2 August (the week from 29 July), 3 on Wednesday 7 August.
inline std::vector<std::string> SalesOverTwoMonths(const std::string& code) {
    const auto sale = [&code](const std::string& week,
                              std::initializer_list<std::pair<int, const char*>> days) {
        std::string r = Rec(shared::schema::invprod::kWidth,
                            {{2, code}, {6, week}, {14, "0101"}, {43, "1"}, {47, " 1"}});
        for (const auto& [day, qty] : days) shared::PutField(r, 18 + 3 * (day - 1), 3, qty);
        return r;
    };
    return {sale("20240722", {{3, "  2"}}), sale("20240729", {{2, "  1"}, {5, "  2"}}),
            sale("20240805", {{3, "  3"}})};
}

// The months the payment screen offers the first customer of the folder when it lists that
// customer by months.
inline std::vector<std::string> OpenMonthsOfFirstCustomer(pellmar::State& s,
                                                          const std::string& dir) {
    const std::vector<std::string> custs = DbfRecords(dir + "customer.dbf");
    pellmar::LinePricing pricing(s);
    return shared::UnpaidMonths(s.core, pricing, shared::PayInvSlots{4, 12, 25, 8, 9, 10},
                                custs.at(0), s.ClosedDate);
}

// The weeks the payment screen offers the first customer of the folder, as the shared unpaid list
// gives them on the run's open tables.
inline std::vector<std::string> OpenWeeksOfFirstCustomer(pellmar::State& s,
                                                         const std::string& dir) {
    const std::vector<std::string> custs = DbfRecords(dir + "customer.dbf");
    pellmar::LinePricing pricing(s);
    return shared::UnpaidWeeks(s.core, pricing, shared::PayInvSlots{4, 12, 25, 8, 9, 10},
                               custs.at(0));
}

}  // namespace fixture
