// Two open weeks of one customer's sales, as the card run's and the direct debit's allocation
// tests lay them out, and the weeks the payment screen then offers.
#pragma once

#include <algorithm>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "pellmar/core/Pricing.h"
#include "pellmar/core/State.h"
#include "pellmar/core/tests/Fixture.h"
#include "pellmar/credit/PaymentFile.h"
#include "pellmar/credit/tests/DbfRecords.h"
#include "platform/forms/Headless.h"
#include "shared/pricing/PayAllocation.h"
#include "shared/records/Tables.h"
#include "shared/records/WriteChecks.h"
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

// What another program saved after the balance date 1 September of the customer of the two
// open weeks (its payments with their allocations as the Payments screen writes them, its credit
// adjustments), with the customer's balance and sales lines as they are with it, and what a run
// at 1 September must charge: the balance then (4.00, the week to 1 September) less the payments
// and credits after it, save what paid the week to 8 September.
struct AfterTheDate {
    const char* what;
    std::vector<std::pair<std::string, std::string>> saved;  // table, record
    std::vector<std::string> lines;
    std::string balance;
    double charge = 0;     // 0: left out
    const char* why = "";  // the reason the charge is less, or the customer left out
};

inline std::vector<AfterTheDate> AfterTheDateCases(const std::string& code) {
    namespace ip = shared::schema::invprod;
    const auto pay = [&](const char* date, double amount, const char* num) {
        return std::pair<std::string, std::string>("cpayment",
                                                   Rec(36, {{2, code},
                                                            {6, date},
                                                            {14, shared::FormatMoney(amount, 8)},
                                                            {22, "1"},
                                                            {23, shared::PadLeft(num, 7)}}));
    };
    const auto alloc = [&](const char* account, const char* num, double part) {
        return std::pair<std::string, std::string>("payinv",
                                                   Rec(28, {{2, code},
                                                            {6, account},
                                                            {14, shared::PadLeft(num, 7)},
                                                            {21, shared::FormatMoney(part, 8)}}));
    };
    const auto credit = [&](const char* date, double amount) {
        return std::pair<std::string, std::string>("adjust",
                                                   Rec(56, {{2, code},
                                                            {6, date},
                                                            {14, shared::FormatMoney(amount, 8)},
                                                            {22, "CREDIT"},
                                                            {41, "A"}}));
    };
    // The sales lines with the week at i marked paid by flag ("1" in full, "0" in part).
    const auto marked = [&](int i, char flag) {
        std::vector<std::string> l = TwoWeeksOfSales(code);
        l[static_cast<std::size_t>(i)][ip::PAID.col - 1] = flag;
        for (int d = 1; d <= 7; ++d) l[static_cast<std::size_t>(i)][ip::DAYPAID(d).col - 1] = flag;
        return l;
    };
    return {
        {"the control", {}, TwoWeeksOfSales(code), "10.00", 4.00, ""},
        {"a credit of -2.50 after the date",
         {credit("20240905", -2.50)},
         TwoWeeksOfSales(code),
         "7.50",
         1.50,
         pellmar::kLessCreditedWhy},
        {"a payment of the week to 8 September",
         {pay("20240910", 6.00, "901"), alloc("20240908", "901", 6.00)},
         marked(1, '1'),
         "4.00",
         4.00,
         ""},
        {"a part payment of the week to 1 September after the date",
         {pay("20240910", 3.00, "902"), alloc("20240901", "902", 3.00)},
         marked(0, '0'),
         "7.00",
         1.00,
         pellmar::kLessPaidWhy},
        {"a credit that leaves 0.05 owed at the date",
         {credit("20240906", -3.95)},
         TwoWeeksOfSales(code),
         "6.05",
         0,
         pellmar::kPaidSinceWhy},
    };
}

// The line of a run's message that names the customer of c and why.
inline std::string AfterTheDateLine(const AfterTheDate& c, const std::string& code) {
    if (*c.why == '\0') return "";
    if (c.charge == 0) return pellmar::LeftOutLine(c.why, {code});
    return pellmar::NamedLine(c.why, {code});
}

// The customer's balance after a run of the case, its records beside the tables a run of it
// writes, and what the Payments screen then offers of the first customer (open: its open items),
// which must be the balance.
inline std::map<std::string, std::vector<std::string>> AfterTheRun(
    const std::string& dir, const AfterTheDate& c, const std::vector<std::string>& open) {
    const std::vector<std::string> custs = DbfRecords(dir + "customer.dbf");
    const double balance = shared::NumVal(custs.at(0).substr(362, 10));
    EXPECT_DOUBLE_EQ(balance, shared::RoundCents(shared::NumVal(c.balance) - c.charge));
    double owed = 0;
    for (const std::string& entry : open)
        owed += shared::EntryAmount(entry) - shared::EntryPaid(entry);
    EXPECT_DOUBLE_EQ(shared::RoundCents(owed), std::max(balance, 0.0));
    std::map<std::string, std::vector<std::string>> tables;
    for (const char* t : {"cpayment", "payinv", "invprod", "customer", "adjust", "summary"})
        tables[t] = DbfRecords(dir + t + ".dbf");
    return tables;
}

// Records another program saves, each appended to its table.
inline void SavedOnOtherPc(os::Clock& clock, const std::string& dir,
                           const std::vector<std::pair<std::string, std::string>>& saved) {
    forms::Headless rt;
    shared::Core pc2(dir, clock, rt, shared::kPellmarTagSlots);
    for (const auto& [table, rec] : saved) {
        const auto* t = shared::schema::findTable(table);
        shared::OpenTable(pc2, table, 1, t->tags[0].name, 1, shared::OpenChecks::None);
        pc2.RecStr = rec;
        EXPECT_EQ(shared::WriteRecord(pc2, 1, 0), 0) << table;
        shared::CloseTables(pc2);
    }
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
