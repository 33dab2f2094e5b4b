// The demo's graphic invoice settings and records: the configuration's invoice fields and the
// school's BPAY reference.
#include "tools/newdata/DemoGraphic.h"

#include "shared/RecordFields.h"
#include "shared/TextHelpers.h"
#include "shared/schema/Tables.h"

namespace newdata {

namespace schema = shared::schema;

namespace {

// The record of the code among recs, appended blank (code put) when there is none.
std::string& recordOf(std::vector<std::string>& recs, int width, const std::string& code) {
    for (std::string& r : recs)
        if (r.size() > 4 && r.compare(1, 4, code) == 0) return r;
    recs.push_back(std::string(static_cast<std::size_t>(width), ' '));
    shared::PutField(recs.back(), 2, 4, code);
    return recs.back();
}

}  // namespace

void demoGraphicConfig(ConfigRecords& c) {
    c.r1.SetFirmFax("(02) 5550 0001");
    c.r2.SetNewInvoiceFormat("1");
    // The title right and the firm's name centred on row 1; A.B.N., address, telephone,
    // mobile and e-mail left, one a row; facsimile, primary title and logo not printed.
    c.r2.SetInvHeadShow("11111110100");
    c.r2.SetInvHeadAlign("21000000002");
    c.r2.SetInvHeadLine("0101020304050600070001");
    c.r2.SetFirmBsb("062000");
    c.r2.SetFirmAccount("123456789");
    c.r2.SetFirmAccTitle("VIDI DEMO DAIRY PTY LTD");
    // The BPAY box of the invoices, with the biller code the dockets print.
    c.r3.SetBpayOn("1");
}

void demoGraphicRecords(TableRecords& out) {
    // The school's extended name is among the demo's customer details already.
    shared::PutField(recordOf(out["creditor"], schema::creditor::kWidth, "0010"),
                     schema::creditor::BPAYREF, "0000100");
}

}  // namespace newdata
