// The demo's previous financial year: last year's month buckets and the open periods.
#include "tools/newdata/DemoYearEnd.h"

#include "platform/xbase/Engine.h"
#include "shared/records/RecordFields.h"
#include "shared/schema/Tables.h"
#include "shared/text/TextHelpers.h"
#include "tools/newdata/DataFiles.h"

namespace newdata {

void demoLastYear(TableRecords& out) {
    namespace gl = shared::schema::genled;
    // Each month of last year: 1500.00 sold, 1000.00 bought, 150.00 of office expenses (a
    // profit of 4200.00 over the year).
    const struct {
        const char* code;
        const char* month;
    } buckets[] = {{"4010", "     1500.00"}, {"5020", "     1000.00"}, {"6010", "      150.00"}};
    for (std::string& r : out["genled"])
        for (const auto& b : buckets)
            if (shared::FieldAt(r, gl::CODE) == b.code)
                for (int m = 1; m <= 12; ++m) shared::PutField(r, gl::PREVAMT(m), b.month);
}

std::string demoMonthendBytes(const std::string& today) {
    const std::string fy = financialYearStart(today);
    const int lastYear = std::stoi(fy.substr(0, 4)) - 1;
    const std::string july = std::to_string(lastYear) + "0701";
    return monthendBytes(today).substr(0, 4) + int32Bytes(lastYear * 12 + 7) +
           int32Bytes(static_cast<std::int32_t>(xb::dayNumber(july))) + int32Bytes(1);
}

}  // namespace newdata
