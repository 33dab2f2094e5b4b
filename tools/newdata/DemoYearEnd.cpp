// The demo's previous financial year: last year's month buckets and the open periods.
#include "tools/newdata/DemoYearEnd.h"

#include "platform/xbase/Engine.h"
#include "shared/records/RecordFields.h"
#include "shared/schema/Tables.h"
#include "shared/text/TextHelpers.h"
#include "tools/newdata/DataFiles.h"

namespace newdata {

void demoLastYear(TableRecords& out, const std::string& today) {
    namespace gl = shared::schema::genled;
    namespace po = shared::schema::posting;
    // Each month of last year: 1500.00 sold, 1000.00 bought, 150.00 of office expenses (a
    // profit of 4200.00 over the year), each a journal posting against the owner's capital as
    // the postings form saves it: the account raised ("T"), the capital account 1010 down by
    // the income and up by the costs.
    const struct {
        const char* code;
        long cents;
        const char* details;
    } months[] = {{"4010", 150000, "SALES BANKED"},
                  {"5020", 100000, "PURCHASES PAID"},
                  {"6010", 15000, "OFFICE COSTS PAID"}};
    const int lastYear = std::stoi(financialYearStart(today).substr(0, 4)) - 1;
    for (int m = 1; m <= 12; ++m) {
        const int month = m <= 6 ? m + 6 : m - 6;
        const std::string date = std::to_string(m <= 6 ? lastYear : lastYear + 1) +
                                 (month < 10 ? "0" : "") + std::to_string(month) + "15";
        for (const auto& p : months) {
            std::string r(po::kWidth, ' ');
            shared::PutField(r, po::DATE, date);
            shared::PutField(r, po::POSTSIDE, "T");
            shared::PutField(r, po::CODE1, p.code);
            shared::PutField(r, po::CODE2, "1010");
            shared::PutField(r, po::POSTAMOUNT, shared::FormatMoney(p.cents / 100.0, 8));
            shared::PutField(r, po::POSTDETAIL, p.details);
            out["posting"].push_back(r);
        }
    }
    const double capital = (-150000 + 100000 + 15000) / 100.0;
    // The year closed: the capital carried into this year's July and the profit (4200.00)
    // retained there, as the year roll and Close Financial Year leave them.
    const auto addJuly = [](std::string& r, double amount) {
        const double v = shared::NumVal(shared::FieldAt(r, gl::MONTHAMT(1))) + amount;
        shared::PutField(r, gl::MONTHAMT(1), shared::FormatMoney(v, 12));
    };
    for (std::string& r : out["genled"]) {
        const std::string code = shared::FieldAt(r, gl::CODE);
        for (const auto& p : months)
            if (code == p.code)
                for (int m = 1; m <= 12; ++m)
                    shared::PutField(r, gl::PREVAMT(m), shared::FormatMoney(p.cents / 100.0, 12));
        if (code == "1010") {
            for (int m = 1; m <= 12; ++m)
                shared::PutField(r, gl::PREVAMT(m), shared::FormatMoney(capital, 12));
            addJuly(r, 12 * capital);
        }
        if (code == "1020") addJuly(r, -12 * capital);
    }
}

std::string demoMonthendBytes(const std::string& today) {
    const std::string july = financialYearStart(today);
    const int year = std::stoi(july.substr(0, 4));
    return monthendBytes(today).substr(0, 4) + int32Bytes(year * 12 + 7) +
           int32Bytes(static_cast<std::int32_t>(xb::dayNumber(july))) + int32Bytes(1);
}

}  // namespace newdata
