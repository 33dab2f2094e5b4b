// The demo's download data: E. EVANS's 10 % off thickened cream 600ml from this week's first
// day to its last (a discount covering the whole week goes to the terminals).
#include "tools/newdata/DemoDownload.h"

#include "shared/records/RecordFields.h"
#include "shared/schema/Tables.h"
#include "shared/text/DateHelpers.h"

namespace newdata {

void demoDownload(TableRecords& out, const std::string& weekStart) {
    namespace t = shared::schema::discount;
    std::string d(t::kWidth, ' ');
    shared::PutField(d, t::ACTIVE.col, 1, "1");
    shared::PutField(d, t::CUSTCODE.col, 4, "0003");
    shared::PutField(d, t::PRODCODE.col, 4, "0010");
    shared::PutField(d, t::GROUPCODE.col, 4, "0000");
    shared::PutField(d, t::PRICESCHED.col, 1, "1");
    shared::PutField(d, t::DISCPCT.col, t::DISCPCT.len, "10.00");
    shared::PutField(d, t::FROMDATE.col, 8, weekStart);
    shared::PutField(d, t::TODATE.col, 8, shared::AddDays(weekStart, 6));
    out["discount"].push_back(d);
}

void demoDownloadConfig(ConfigRecords& c) {
    c.r1.SetHhDirectDisc("1");
}

}  // namespace newdata
