// The demo's direct-debit run and hand-held payment of one day; the ledger and the daily summary
// take them with the demo's other payments when the demo's books are posted.
#include "tools/newdata/DemoBulkPayments.h"

#include "shared/records/RecordFields.h"
#include "shared/schema/Tables.h"
#include "shared/text/DateHelpers.h"
#include "shared/text/TextHelpers.h"
#include "tools/newdata/DemoPayments.h"

namespace newdata {

namespace schema = shared::schema;

void demoBulkPayments(TableRecords& out, const std::string& weekStart) {
    namespace cp = schema::cpayment;
    // The Friday of last week.
    const std::string date = shared::AddDays(weekStart, -3);
    struct Payment {
        const char* cust;
        long cents;
        const char* ref;
    };
    const Payment payments[] = {
        {"0005", 1250, "D"}, {"0009", 5000, "D"}, {"0010", 3520, "D"}, {"0004", 840, "H"}};
    int num = kDemoPayments;
    for (const Payment& p : payments) {
        std::string r(static_cast<std::size_t>(cp::kWidth), ' ');
        shared::PutField(r, cp::CUSTCODE, p.cust);
        shared::PutField(r, cp::DATE, date);
        shared::PutField(r, cp::PAYAMOUNT, money(p.cents, cp::PAYAMOUNT.len));
        shared::PutField(r, cp::PAYTYPE, "2");
        shared::PutField(r, cp::PAYNUM, shared::PadLeft(std::to_string(++num), cp::PAYNUM.len));
        shared::PutField(r, cp::PAYREF, p.ref);
        out["cpayment"].push_back(r);
    }
}

}  // namespace newdata
