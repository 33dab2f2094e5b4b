// The invoice periods and types of three demo customers, carried into their sales and credits
// (the period digit each line keeps), and their docket numbers. Changes customer, invprod and
// credit records; adds docketno records.
#include "tools/newdata/DemoInvoiceBodies.h"

#include <tuple>

#include "shared/records/RecordFields.h"
#include "shared/schema/Tables.h"
#include "shared/text/DateHelpers.h"

namespace newdata {

namespace schema = shared::schema;

namespace {

struct Terms {
    const char* code;
    const char* period;  // 2 fortnightly, 3 monthly by weeks
    const char* type;    // "" keeps the customer's own
};

constexpr Terms kTerms[] = {{"0003", "3", ""}, {"0004", "2", "S"}, {"0008", "2", "F"}};

const Terms* TermsOf(const std::string& code) {
    for (const Terms& t : kTerms)
        if (code == t.code) return &t;
    return nullptr;
}

}  // namespace

void demoInvoiceBodies(TableRecords& out, const std::string& weekStart) {
    namespace cu = schema::customer;
    for (std::string& r : out["customer"])
        if (const Terms* t = TermsOf(shared::FieldAt(r, cu::CODE))) {
            shared::PutField(r, cu::INVPERIOD, t->period);
            if (*t->type) shared::PutField(r, cu::INVTYPE, t->type);
        }
    namespace ip = schema::invprod;
    for (std::string& r : out["invprod"])
        if (const Terms* t = TermsOf(shared::FieldAt(r, ip::CUSTCODE)))
            shared::PutField(r, ip::INVOICE_CO, t->period);
    namespace cr = schema::credit;
    for (std::string& r : out["credit"])
        if (const Terms* t = TermsOf(shared::FieldAt(r, cr::CODE)))
            shared::PutField(r, cr::INVCON, t->period);

    // Dockets the drivers wrote numbers on this week: the deli's of Monday and Wednesday, and
    // E. Evans's of Monday.
    namespace dn = schema::docketno;
    for (const auto& [cust, date, round, docket] :
         {std::tuple{"0007", weekStart, " 1", "CD-2201"},
          std::tuple{"0007", shared::AddDays(weekStart, 2), " 1", "CD-2203"},
          std::tuple{"0003", weekStart, " 1", "EE-0915"}}) {
        std::string r(dn::kWidth, ' ');
        shared::PutField(r, dn::CODE, cust);
        shared::PutField(r, dn::DATE, date);
        shared::PutField(r, dn::ROUND, round);
        shared::PutField(r, dn::DOCKET, docket);
        out["docketno"].push_back(r);
    }
}

}  // namespace newdata
