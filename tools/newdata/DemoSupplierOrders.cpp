// The demo firm's supplier orders: the dairy co-op's order for round 1 tomorrow (order: two
// crates of each full cream milk at 05:30, load truck 1) and the hospital's contract number
// (creditor SUPPCONTNO), which lets an order name it as the Fee-for-Service customer.
#include "tools/newdata/DemoSupplierOrders.h"

#include <string>

#include "shared/records/RecordFields.h"
#include "shared/records/SupplierOrder.h"
#include "shared/schema/Tables.h"
#include "shared/text/DateHelpers.h"

namespace newdata {

namespace {
constexpr const char* kDairy = "0001";
constexpr const char* kFfsCustomer = "0011";  // the regional hospital
constexpr const char* kContractNo = "N1011";
}  // namespace

void demoSupplierOrders(TableRecords& out, const std::string& today) {
    const std::string tomorrow = shared::AddDays(today, 1);
    const std::string id = shared::OrderId(" 1", " 1");
    for (const auto& [prod, qty] : {std::pair{"0001", 24L}, std::pair{"0002", 18L}})
        out["order"].push_back(shared::OrderRecord(kDairy, tomorrow, prod, qty, id, " 1", "0530"));

    namespace cr = shared::schema::creditor;
    for (std::string& c : out["creditor"])
        if (shared::FieldAt(c, cr::CODE) == kFfsCustomer) {
            shared::PutField(c, cr::SUPPCONTNO, kContractNo);
            return;
        }
    std::string r(static_cast<std::size_t>(cr::kWidth), ' ');
    shared::PutField(r, cr::CODE, kFfsCustomer);
    shared::PutField(r, cr::SUPPCONTNO, kContractNo);
    shared::PutField(r, cr::PIRCUST, "0");
    out["creditor"].push_back(r);
}

}  // namespace newdata
