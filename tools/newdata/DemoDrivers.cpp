// The demo's driver records and the drivers of this week's sales lines.
#include "tools/newdata/DemoDrivers.h"

#include "shared/records/RecordFields.h"
#include "shared/schema/Tables.h"

namespace newdata {

void demoDrivers(TableRecords& out, const std::string& weekStart) {
    namespace dr = shared::schema::driver;
    namespace ip = shared::schema::invprod;
    namespace cr = shared::schema::creditor;

    std::string relief(dr::kWidth, ' ');
    shared::PutField(relief, dr::CODE, "03");
    shared::PutField(relief, dr::NAME, "RAY FILLIN");
    shared::PutField(relief, dr::ADDRESS, "9 DEPOT LANE DEMOTOWN");
    shared::PutField(relief, dr::PHONE, "0400 000 003");
    shared::PutField(relief, dr::DAY(7), " 1");
    shared::PutField(relief, dr::ACTIVE, "0");
    out["driver"].push_back(relief);

    // Round 1 driven by 01 and round 2 by 02 on Monday, Tuesday and Thursday (the driver's
    // number + 32); Wednesday's sales carry no driver.
    for (std::string& line : out["invprod"]) {
        if (shared::FieldAt(line, ip::DATE) != weekStart) continue;
        const std::string truck = shared::FieldAt(line, ip::TRUCK);
        if (truck != " 1" && truck != " 2") continue;
        const std::string driver = truck == " 1" ? "!" : "\"";
        for (int d : {1, 2, 4}) shared::PutField(line, ip::DRIVER(d), driver);
        const std::string custProd =
            shared::FieldAt(line, 2, 4) + shared::FieldAt(line, ip::PRODCODE);
        if (custProd == "00110011") shared::PutField(line, ip::DRIVER(4), "'");  // driver 07
    }

    shared::PutField(recordOf(out["creditor"], cr::kWidth, "0011"), cr::DRIVERPCT, "10");
    shared::PutField(recordOf(out["creditor"], cr::kWidth, "0009"), cr::DRIVERPCT, "15");
}

}  // namespace newdata
