// The demo's product suppliers, its one non-inventory group and its shared-discount customer.
#include "tools/newdata/DemoSaleAnal.h"

#include <string>

#include "shared/records/RecordFields.h"
#include "shared/schema/Tables.h"

namespace newdata {

namespace {
// Works on record strings already in the map: it makes a PBarCode record from each product's code
// and group, changes the matching product group in place, and updates or adds one creditor record.
// The products, groups and creditors must therefore be in out before demoSalesAnalysis runs.
constexpr const char* kNonInventoryGroup = "0004";  // juice and water
constexpr const char* kSharedCustomer = "0007";     // the corner deli
constexpr const char* kSharedPct = "20";
}  // namespace

void demoSalesAnalysis(TableRecords& out) {
    namespace pr = shared::schema::product;
    namespace bc = shared::schema::pbarcode;
    for (const std::string& p : out["product"]) {
        std::string r(static_cast<std::size_t>(bc::kWidth), ' ');
        shared::PutField(r, bc::PRODCODE, shared::FieldAt(p, pr::CODE));
        // The bread comes from the bakery, everything else from the dairy co-op.
        shared::PutField(r, bc::SUPPCODE,
                         shared::FieldAt(p, pr::GROUP) == "0003" ? "0002" : "0001");
        // PBarCode is not searched first, so a second run would add every product's supplier
        // again.
        out["PBarCode"].push_back(r);
    }
    namespace pg = shared::schema::prodgrp;
    for (std::string& g : out["prodgrp"])
        if (shared::FieldAt(g, pg::CODE) == kNonInventoryGroup)
            shared::PutField(g, pg::INVGROUP, "0");
    namespace cr = shared::schema::creditor;
    bool found = false;
    for (std::string& c : out["creditor"])
        if (shared::FieldAt(c, cr::CODE) == kSharedCustomer) {
            shared::PutField(c, cr::SHAREDDISC, kSharedPct);
            found = true;
        }
    // A customer without a creditor record gets one made from blanks, so a field not set here
    // stays blank.
    if (!found) {
        std::string r(static_cast<std::size_t>(cr::kWidth), ' ');
        shared::PutField(r, cr::CODE, kSharedCustomer);
        shared::PutField(r, cr::SHAREDDISC, kSharedPct);
        shared::PutField(r, cr::PIRCUST, "0");
        out["creditor"].push_back(r);
    }
}

void demoSalesAnalysisConfig(ConfigRecords& c) {
    c.r3.SetBarcodeFile("1");
}

}  // namespace newdata
