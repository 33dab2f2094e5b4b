// The docket and order numbers of a daily sale (docketno, ordernum) and the next customer of the
// day's round (customer by ROUNDd, then CODE).
#include "vezo/sales/SaleNumbers.h"

#include "platform/forms/Constants.h"
#include "platform/forms/Runtime.h"
#include "platform/xbase/Calls.h"
#include "shared/records/Core.h"
#include "shared/records/RecordFields.h"
#include "shared/records/Tables.h"
#include "shared/schema/Tables.h"
#include "shared/text/TextHelpers.h"
#include "vezo/sales/SalesLines.h"

namespace vezo {

bool DocketNoAccepted(shared::Core& core, forms::Runtime& rt, std::string_view docketNo,
                      std::string_view deliveryKey) {
    // deliveryKey keeps a delivery from being asked about its own number, so saving the same
    // delivery again passes without a question.
    if (!DocketUsedElsewhere(core, kDocketSlot, docketNo, deliveryKey)) return true;
    // The second button is the default, so an Enter pressed without reading answers No and the
    // number is refused.
    return forms::MsgBox(rt, "Docket No entered has been used! Proceed?",
                         forms::vbYesNo + forms::vbDefaultButton2) == forms::vbYes;
}

std::string MadeUpDocketNo(std::string_view cust, std::string_view ymd) {
    // Customer "12" on 20240315 gives "12  240315": four characters of code, then the date from
    // its third digit on, ten characters in all.
    return shared::PadRight(cust, 4) + shared::PadRight(ymd, 8).substr(2, 6);
}

std::int16_t WriteDocketNo(shared::Core& core, std::string_view cust, std::string_view ymd,
                           int truck, std::string_view docketNo) {
    // RetCode is set to 0 as well, so a status left by an earlier table call is not taken for this
    // one's.
    if (shared::Trim(docketNo).empty()) return core.RetCode = 0;
    const std::string key = DeliveryKey(cust, ymd, truck);
    const std::int32_t recNo = DocketRecordFor(core, kDocketSlot, key, ymd);
    return WriteOver(core, kDocketSlot, recNo, DocketRecord(key, docketNo));
}

std::int16_t WriteOrderNo(shared::Core& core, std::string_view orderNo, std::string_view cust,
                          int truck, std::string_view ymd, double nett) {
    // The number is stored as trimmed here, so blanks typed around it do not reach the record.
    const std::string number = shared::Trim(orderNo);
    if (number.empty()) return core.RetCode = 0;
    const std::int32_t recNo = OrderRecordFor(core, kOrderSlot, DeliveryKey(cust, ymd, truck));
    return WriteOver(core, kOrderSlot, recNo, OrderRecord(number, cust, truck, ymd, nett));
}

std::string NextRoundCustomer(shared::Core& core, std::string_view custRec, int dayNo) {
    namespace c = shared::schema::customer;
    xb::Table* db = core.DbHandle[1];
    std::string next(static_cast<std::size_t>(c::kWidth), ' ');
    // This return comes before the tag is changed, so the table needs no restoring here.
    if (!db || dayNo < 1 || dayNo > 7) return next;
    xb::d4tagSelect(db, xb::d4tag(db, "ROUND" + std::to_string(dayNo)));
    const std::string code = shared::FieldAt(custRec, c::CODE);
    // The round and drop order of a day are six characters, day 1 at column 31 and day 7 at column
    // 67. The code after them tells customers with the same place apart.
    const std::string key = shared::FieldAt(custRec, 25 + 6 * dayNo, 6) + code;
    shared::SeekRecord(core, key, 1);
    // The seek stands on the current customer (or the next key when it has gone); step past it.
    int rc = core.RetCode;
    // Status 2 means the seek stopped on the next higher key, which is still a place to walk on
    // from.
    while (rc == 0 || rc == 2) {
        const std::string rec = shared::ReadRecord(core, 1);
        if (shared::FieldAt(rec, c::CODE) != code && shared::FieldAt(rec, c::SUSPENDED) != "1") {
            next = rec;
            break;
        }
        rc = xb::d4skip(db, 1);
        // At the end of the table the status is forced to 3, so the loop stops before the blank
        // record there is read as a customer.
        if (rc == 0 && xb::d4eof(db)) rc = 3;
    }
    // Lookups by code on slot 1 rely on this tag, so it is put back on both ways out of the loop.
    xb::d4tagSelect(db, xb::d4tag(db, "CODE"));
    return next;
}

}  // namespace vezo
