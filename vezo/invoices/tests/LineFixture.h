// What the tests of the head, foot and body lines build on: runs of blanks and dashes, the day
// names of a week that starts on Friday, a customer of the page heads, and the firm, customer and
// facts of the footers. Reads and writes no table.
#pragma once

#include <array>
#include <string>
#include <vector>

#include "shared/records/Config.h"
#include "shared/records/RecordFields.h"
#include "shared/schema/Tables.h"
#include "shared/text/TextHelpers.h"
#include "vezo/invoices/InvFooter.h"

namespace linefix {

using Lines = std::vector<std::string>;

inline std::string B(int n) {
    return std::string(static_cast<std::size_t>(n), ' ');
}
inline std::string D(int n) {
    return std::string(static_cast<std::size_t>(n), '-');
}

// The day names 1-7 of a delivery week that starts on Friday (0 blank).
inline std::array<std::string, 8> DayNames() {
    return {"", "Fri", "Sat", "Sun", "Mon", "Tue", "Wed", "Thu"};
}

// A customer of round 3 at price schedule 2 with two lines of postal address, as the page heads
// show it.
inline std::string HeadCust(const std::string& code, const std::string& name,
                            const std::string& period, const std::string& type) {
    namespace ct = shared::schema::customer;
    std::string r(ct::kWidth, ' ');
    shared::PutField(r, ct::CODE, code);
    shared::PutField(r, ct::NAME, name);
    shared::PutField(r, ct::ROUNDNO(1), " 3");
    shared::PutField(r, ct::POSTADDR(1), "4 High St");
    shared::PutField(r, ct::POSTADDR(2), "Eastfield");
    shared::PutField(r, ct::PRICESCHED, "2");
    shared::PutField(r, ct::INVTYPE, type);
    shared::PutField(r, ct::INVPERIOD, period);
    return r;
}

// The firm of the footers: name, address, five-cent rounding, no age analysis.
inline shared::ConfigRecords FooterFirm() {
    shared::ConfigRecords cfg;
    cfg.Config1.SetFirmName("Vezo Dairy");
    cfg.Config1.SetFirmAddress1("12 Mill Road");
    cfg.Config1.SetFirmAddress2("Eastfield 3000");
    cfg.Config1.SetShowAgeAnalysis("0");
    cfg.Config3.SetRoundTo5c("1");
    return cfg;
}

// The footers' customer 0042 of round 3 with its balance and aged buckets as stored (index 0
// the current week).
inline std::string FooterCust(const std::string& balance,
                              const std::vector<std::string>& buckets = {}) {
    namespace ct = shared::schema::customer;
    std::string r(ct::kWidth, ' ');
    shared::PutField(r, ct::CODE, "0042");
    shared::PutField(r, ct::NAME, "Corner Store");
    shared::PutField(r, ct::ROUNDNO(1), " 3");
    shared::PutField(r, ct::POSTADDR(1), "4 High St");
    shared::PutField(r, ct::BALANCE, balance);
    for (std::size_t j = 0; j < buckets.size(); ++j)
        shared::PutField(r, ct::AGEDBAL(static_cast<int>(j) + 1), buckets[j]);
    return r;
}

// The week of 6 to 12 September 2024: 100.00 brought forward, 40.00 paid, 50.33 of nett sales,
// 5.00 of adjustments and a two-part message.
inline vezo::FooterFacts FooterFacts(const std::string& cust) {
    vezo::FooterFacts f;
    f.CustRec = cust;
    f.PeriodFrom = "20240906";
    f.PeriodTo = "20240912";
    f.Today = "20240913";
    f.WeekEndDate = "20240912";
    f.NettTotal = 50.33;
    f.BalFwd = 100;
    f.PeriodPaid = 40;
    f.PeriodAdj = 5;
    f.InvoiceMessage = shared::PadRight("Thank you for your custom.", 48) +
                       shared::PadRight("  Closed on Christmas Day.", 48);
    return f;
}

}  // namespace linefix
