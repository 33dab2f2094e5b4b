// Report 91 of the driver details form: the driver list, one line per driver in code order with
// code, name, address, telephone and the active flag, as stored (the stored text through the
// report-text step, in its field's width).
#include <string>

#include "pellmar/core/State.h"
#include "pellmar/reports/Driver.h"
#include "pellmar/reports/ReportRun.h"
#include "platform/xbase/Calls.h"
#include "shared/records/RecordFields.h"
#include "shared/records/Tables.h"
#include "shared/reports/ReportText.h"
#include "shared/schema/Tables.h"
#include "shared/text/TextHelpers.h"

namespace pellmar {

namespace dr = shared::schema::driver;

namespace {
constexpr int kReportNo = 91;
constexpr int kDriverSlot = 1;

std::string Stored(const std::string& rec, shared::schema::Col f) {
    return shared::PadRight(shared::ReportText(shared::FieldAt(rec, f)), f.width);
}
}  // namespace

void Driver::Command4_Click() {
    if (!ReportRun::Idle(s_)) return;
    ReportRun run(s_, *this, kReportNo);
    if (!run.Open()) return;
    run.Start(8, {" 8121  2 2  525 3154 8630117 1", " Driver Report.", "#05 ",
                  " No Name" + std::string(22, ' ') + "Address" + std::string(48, ' ') +
                      "Telephone" + std::string(22, ' ') + "A"});
    shared::Core& c = s_.core;
    if (xb::Table* db = c.DbHandle[kDriverSlot]) {
        for (int rc = xb::d4top(db); rc == 0 && !xb::d4eof(db); rc = xb::d4skip(db, 1)) {
            const std::string rec = shared::ReadRecord(c, kDriverSlot);
            run.Line(" " + Stored(rec, dr::CODE) + " " + Stored(rec, dr::NAME) + " " +
                     Stored(rec, dr::ADDRESS) + " " + Stored(rec, dr::PHONE) + " " +
                     Stored(rec, dr::ACTIVE));
        }
    }
    run.Finish(Command5);
}

}  // namespace pellmar
