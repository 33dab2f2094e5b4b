// The demo's National Foods transfer settings, orders and configuration file.
#include "tools/newdata/DemoNfl.h"

#include "shared/records/RecordFields.h"
#include "shared/records/SupplierOrder.h"
#include "shared/schema/Tables.h"
#include "shared/text/DateHelpers.h"

namespace newdata {

namespace {
// Goes on the order lines and the fee-for-service record alike, so both name the same supplier.
constexpr const char* kNflSupplier = "0001";
constexpr const char* kFfsCustomer = "0006";
constexpr const char* kContraCustomer = "0011";
}  // namespace

void demoNflConfig(ConfigRecords& c) {
    c.r2.SetNflOn("1");
    c.r3.SetNflNoObjects("1");
    // The EDI 1 account, and the vendor code the configuration page stores with it: its last
    // six digits.
    c.r1.SetContraEdi1("40100013");
    // Nothing here derives this from the account above, so a change to one literal has to be
    // carried to the other by hand.
    c.r1.SetVendorCode("100013");
}

void demoNflRecords(TableRecords& out, const std::string& today) {
    // With today 20240909 the orders are for 20240912; the fee-for-service record below takes the
    // same day.
    const std::string day = shared::AddDays(today, 3);
    struct Line {
        const char *round, *prod, *time;
        long qty;
    };
    // The round serves as both arguments of OrderId and as the line's own round, so the two round
    // 2 lines are built with the same order id.
    for (const Line& l : {Line{" 2", "0001", "0500", 24}, Line{" 2", "0004", "0500", 12},
                          Line{" 7", "0002", "0515", 18}})
        out["order"].push_back(shared::OrderRecord(
            kNflSupplier, day, l.prod, l.qty, shared::OrderId(l.round, l.round), l.round, l.time));
    namespace ff = shared::schema::orderffs;
    std::string ffs(static_cast<std::size_t>(ff::kWidth), ' ');
    shared::PutField(ffs, ff::SUPPCODE, kNflSupplier);
    // Supplier, truck and date repeat those of the round 7 order line above; change them together,
    // or this record no longer belongs to an order.
    shared::PutField(ffs, ff::TRUCK, " 7");
    shared::PutField(ffs, ff::DATE, day);
    shared::PutField(ffs, ff::FFSCUST, kFfsCustomer);
    shared::PutField(ffs, ff::CUSTORDNO, "PO 7701");
    out["OrderFFS"].push_back(ffs);
    namespace cr = shared::schema::creditor;
    shared::PutField(recordOf(out["creditor"], cr::kWidth, kFfsCustomer), cr::SUPPCONTNO,
                     "   40617");
    // The contract hospital's number at the processor, for the contra file.
    shared::PutField(recordOf(out["creditor"], cr::kWidth, kContraCustomer), cr::SUPPCONTNO,
                     "   52011");
}

// The folder names are joined straight onto dataDir, which must therefore end with "/":
// "/tmp/demo/" gives "/tmp/demo/NFLout/". The values carry no keys, so keep the order of the
// lines, the empty sixth one included.
std::string demoNationalCfg(const std::string& dataDir) {
    return dataDir + kDemoNflOutbox + "/ ; outbox\r\n" + dataDir + kDemoNflSent +
           "/ ; sent files\r\n ; no record prefix\r\nlocalhost\r\nnfl\r\n\r\n/orders/\r\n";
}

std::vector<std::pair<std::string, std::string>> demoNatfoodsFiles(const std::string& dataDir) {
    // The two paths in Natfoods.cfg must match the names of the other two entries. The script
    // alone ends its lines with a bare line feed, because a carriage return after "#!/bin/sh"
    // would become part of the interpreter's path.
    return {{"Natfoods.cfg", "\"" + dataDir + "NflSend.sh\"\r\n" + dataDir + "NflSend.ini\r\n"},
            {"NflSend.ini", "OutFolder=" + dataDir + "NFLobj\r\n"},
            {"NflSend.sh", "#!/bin/sh\n# Stands in for the National Foods transfer program.\nexit 0\n"}};
}

}  // namespace newdata
