// A data folder for the product lists and the sales-to-customers reports: Monday delivery weeks,
// day names, schedule names, user AB at level 1, the reports' forms registered, and helpers for
// customer, product, price and sales-line records and for a report file's lines.
#pragma once

#include <string>
#include <vector>

#include "shared/records/RecordFields.h"
#include "shared/schema/Tables.h"
#include "shared/text/TextHelpers.h"
#include "vezo/core/tests/Fixture.h"
#include "vezo/reports/Forms.h"

namespace sales_lists {

using fixture::Rec;

// A customer on round `round` every day, schedule 1 with tax on 1.
inline std::string Cust(const std::string& code, const std::string& name,
                        const std::string& round = " 1", const std::string& inv = "1",
                        const std::string& susp = "0", const std::string& type = "1") {
    std::string r = Rec(shared::schema::customer::kWidth,
                        {{2, code}, {6, name}, {271, "11"}, {274, inv}, {352, susp}, {360, type}});
    for (int d = 1; d <= 7; ++d) shared::PutField(r, 31 + 6 * (d - 1), 2, round);
    return r;
}
inline std::string Prod(const std::string& code, const std::string& group, const std::string& desc,
                        const std::string& litres, const std::string& stock,
                        const std::string& flags, const std::string& discontinued = "0") {
    return Rec(shared::schema::product::kWidth, {{2, code},
                                                 {6, group},
                                                 {10, desc},
                                                 {35, "12"},
                                                 {37, litres},
                                                 {41, shared::PadLeft(stock, 6)},
                                                 {47, "   101"},
                                                 {53, flags},
                                                 {54, discontinued},
                                                 {81, "0"}});
}
// A price record: tax %, cost and the first two schedules.
inline std::string Price(const std::string& prod, const std::string& from, const std::string& tax,
                         double cost, double s1, double s2) {
    const auto d4 = [](double v) { return shared::FormatDec4(shared::DecimalText(v), 8); };
    return Rec(shared::schema::prdprice::kWidth, {{2, prod},
                                                  {6, from},
                                                  {14, shared::PadLeft(tax, 5)},
                                                  {19, d4(cost)},
                                                  {27, d4(s1)},
                                                  {35, d4(s2)}});
}
// A sales line at schedule 1 with tax on schedule 1 on a round (" 3").
inline std::string Line(const std::string& cust, const std::string& week, const std::string& prod,
                        const std::string& truck, std::initializer_list<std::pair<int, int>> qty,
                        const std::string& inv = "1") {
    std::string r = Rec(shared::schema::invprod::kWidth,
                        {{2, cust}, {6, week}, {14, prod}, {43, "11"}, {46, inv}, {47, truck}});
    for (auto [d, q] : qty)
        shared::PutField(r, 18 + 3 * (d - 1), 3, shared::PadLeft(std::to_string(q), 3));
    return r;
}

class Folder : public fixture::Folder {
  protected:
    void SetUp() override {
        fixture::Folder::SetUp();
        vezo::RegisterReportsForms(s());
        s().UserName = "AB";
        s().UserLevel = 1;
        s().Today = "20240913";
        core().WeekRec.WeekDay1 = "2";  // Monday weeks
        const char* days[] = {"", "Mon", "Tue", "Wed", "Thu", "Fri", "Sat", "Sun"};
        for (int d = 1; d <= 7; ++d) s().DayName[static_cast<std::size_t>(d)] = days[d];
        for (int n = 1; n <= 9; ++n)
            s().ScheduleTab[static_cast<std::size_t>(n)] = "Sched name " + std::to_string(n);
    }
    // The report file's lines.
    std::vector<std::string> Lines(int reportNo) {
        return GetLines("report" + std::to_string(reportNo) + "AB.fil");
    }
    // The body: the lines after the four header lines.
    std::vector<std::string> Body(int reportNo) {
        auto ls = Lines(reportNo);
        if (ls.size() < 4) return {};
        return {ls.begin() + 4, ls.end()};
    }
};

}  // namespace sales_lists
