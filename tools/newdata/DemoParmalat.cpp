// The demo's Parmalat interface settings, orders, log and configuration file.
#include "tools/newdata/DemoParmalat.h"

#include "shared/records/RecordFields.h"
#include "shared/records/SupplierOrder.h"
#include "shared/schema/Tables.h"
#include "shared/text/DateHelpers.h"

namespace newdata {

void demoParmalatConfig(ConfigRecords& c) {
    c.r3.SetParmalatOn("1");
    c.r3.SetContraEdi4("PARM0004");
    c.r3.SetContraEdi5("PARM0005");
}

void demoParmalatRecords(TableRecords& out, const std::string& today) {
    // Both order lines share this day, supplier 0001, round 5 and the order id made from that
    // round; they differ in product and quantity.
    const std::string day = shared::AddDays(today, 4);
    // Products 0003 and 0011 carry the processor's material numbers (SuppNumExt).
    for (const auto& [prod, qty] : {std::pair<const char*, long>{"0003", 30}, {"0011", 12}})
        out["order"].push_back(
            shared::OrderRecord("0001", day, prod, qty, shared::OrderId(" 5", " 5"), " 5", "0430"));
    namespace pl = shared::schema::parmalat;
    // The record starts as blanks of the full width, so the fields not set below stay blank and
    // the columns keep their places.
    std::string log(static_cast<std::size_t>(pl::kWidth), ' ');
    shared::PutField(log, pl::TYPE, "1");
    // AddDays takes a negative step: today 20240301 logs 20240229.
    shared::PutField(log, pl::DATE, shared::AddDays(today, -1));
    shared::PutField(log, pl::ALLCUST, "1");
    shared::PutField(log, pl::TESTONLY, "1");
    shared::PutField(log, pl::SENTMARK, "1");
    out["Parmalat"].push_back(log);
}

// Seven lines without keys, told apart by position. The third, sixth and seventh have nothing but
// a blank before their ";", yet must stay so that the lines after them do not move up.
std::string demoParmCfg(const std::string& dataDir) {
    return dataDir + kDemoParmOutbox + "/ ; outbox\r\n" + dataDir + kDemoParmSent +
           "/ ; sent files\r\n ; not used\r\nlocalhost ; the stand-in server\r\nparm\r\n"
           " ; the password is this machine's setting\r\n ; not used\r\n";
}

}  // namespace newdata
