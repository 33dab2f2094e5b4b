// The demo's graphic invoice settings and records: the configuration's invoice fields and the
// school's BPAY reference.
#include "tools/newdata/DemoGraphic.h"

#include "shared/records/RecordFields.h"
#include "shared/schema/Tables.h"
#include "shared/text/TextHelpers.h"
#include "tools/newdata/Demo.h"

namespace newdata {

namespace schema = shared::schema;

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
