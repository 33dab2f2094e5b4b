// The truck roll and the cash-daily marking of the week roll.
#include "shared/postings/WeekRoll.h"

#include "platform/forms/Runtime.h"
#include "platform/xbase/Calls.h"
#include "shared/records/Core.h"
#include "shared/records/RecordFields.h"
#include "shared/records/Tables.h"
#include "shared/records/TruckRecords.h"
#include "shared/schema/Tables.h"
#include "shared/text/TextHelpers.h"

namespace shared {

namespace {

const char* const kTruckNotWritten =
    "The truck table could not be written! The truck inventory was rolled only in part.";
const char* const kCashDailyNotWritten =
    "The invprod table could not be written! Not every cash daily sale was marked paid.";

}  // namespace

void RollTrucks(Core& c, const std::function<void(const std::string&)>& status, OpenChecks checks) {
    if (status) status("Updating Truck Inventory ..");
    OpenTable(c, "truck", 1, "TRUCK", 1, checks);
    xb::Table* t = c.DbHandle[1];
    // A table that did not open puts kNoTable in RetCode, so the loop is passed over without a
    // message.
    c.RetCode = static_cast<std::int16_t>(t ? xb::d4top(t) : kNoTable);
    while (c.RetCode == 0) {
        c.RecStr = ReadRecord(c, 1);
        RollTruckRecord(c.RecStr);
        // The week is already written as rolled, so a later roll does not roll again: the
        // records not written stay as they were, and the user is told.
        if (WriteRecord(c, 1, static_cast<std::int32_t>(xb::d4recNoLow(t))) != 0) {
            forms::MsgBox(c.Rt, kTruckNotWritten, forms::vbExclamation);
            return;
        }
        c.RetCode = static_cast<std::int16_t>(xb::d4skip(t, 1));
    }
}

void MarkCashDaily(Core& c, const std::function<void(const std::string&)>& status,
                   OpenChecks checks) {
    namespace cu = schema::customer;
    namespace ip = schema::invprod;
    OpenTable(c, "customer", 2, "CASHDAILY", 2, checks);
    OpenTable(c, "invprod", 3, "CPAID", 3, checks);
    if (status) status("Checking Cash Daily Customers ..");
    xb::Table* cust = c.DbHandle[2];
    xb::Table* lines = c.DbHandle[3];
    // Either table missing ends the marking without a message, after the status has been shown.
    if (!cust || !lines) return;
    int rc = SeekRecord(c, "1", 2);
    // Runs from where the seek stopped to the end of the tag. The key is not compared again, so
    // the CASHDAILY tag alone decides which customers come by.
    while (rc == 0 || rc == 2) {
        // Kept apart from RecStr, which the invoice lines below overwrite.
        const std::string crec = ReadRecord(c, 2);
        // A balance of zero or in credit qualifies; one of 0.01 leaves the customer's lines alone.
        if (NumVal(FieldAt(crec, cu::BALANCE)) <= 0) {
            const std::string code = FieldAt(crec, cu::CODE);
            for (;;) {
                // Sought afresh for each line rather than skipped to, because marking a line paid
                // moves it away from the key of code and blank. With three unpaid lines, the first
                // three seeks each find one and the fourth ends the loop.
                const int lrc = SeekRecord(c, code + " ", 3);
                if (lrc != 0 && lrc != 2) break;
                c.RecStr = ReadRecord(c, 3);
                // An inexact seek can stop on a paid line or on another customer's, and neither
                // may be marked.
                if (FieldAt(c.RecStr, ip::PAID) == "1" || FieldAt(c.RecStr, ip::CUSTCODE) != code)
                    break;
                PutField(c.RecStr, ip::PAID, "1");
                // Every day of the week paid.
                PutField(c.RecStr, ip::DAYPAID(1).col, 7, "1111111");
                // A refused write ends the whole run, later customers included; lines already
                // marked stay marked.
                if (WriteRecord(c, 3, static_cast<std::int32_t>(xb::d4recNoLow(lines))) != 0) {
                    forms::MsgBox(c.Rt, kCashDailyNotWritten, forms::vbExclamation);
                    return;
                }
            }
        }
        rc = xb::d4skip(cust, 1);
    }
}

}  // namespace shared
