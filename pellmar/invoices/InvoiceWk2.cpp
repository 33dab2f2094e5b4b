// The weekly e-mailed invoice body with linked products.
#include "pellmar/invoices/InvoiceWk2.h"

#include "pellmar/core/State.h"
#include "pellmar/invoices/InvoiceWk.h"
#include "pellmar/invoices/PDFinvoice.h"
#include "platform/xbase/Calls.h"
#include "shared/invoices/InvoiceLines.h"
#include "shared/records/RecordFields.h"
#include "shared/records/Tables.h"
#include "shared/schema/Tables.h"

namespace pellmar {

namespace {

constexpr int kBarCodeSlot = 19;

// The pair marks of the product in PBarCode; none when it is not there or the table is closed.
shared::invoice::LinkMark LinkOf(State& s, const std::string& prodCode) {
    namespace pb = shared::schema::pbarcode;
    shared::invoice::LinkMark m;
    shared::Core& c = s.core;
    xb::Table* db = c.DbHandle[kBarCodeSlot];
    if (!db) return m;
    if (xb::Tag* tag = xb::d4tag(db, "PRODCODE")) xb::d4tagSelect(db, tag);
    if (shared::SeekRecord(c, prodCode, kBarCodeSlot) != 0) return m;
    m.Mark = shared::FieldAt(c.RecStr, pb::LINKMARK).substr(0, 2);
    m.LinkedProd = shared::FieldAt(c.RecStr, pb::LINKEDPROD);
    return m;
}

}  // namespace

std::vector<std::string> LinkedLines(State& s, const std::vector<std::string>& items) {
    return shared::invoice::MergePairs(
        items, [&](const std::string& code) { return LinkOf(s, code); });
}

void InvoiceWk2(State& s, EmailRun& run) { WeeklyBody(s, run, true); }

}  // namespace pellmar
