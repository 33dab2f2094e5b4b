// The demo's penalty-interest customers and the adjustments of each kind.
#include "tools/newdata/DemoPenalty.h"

#include "platform/xbase/Calls.h"
#include "shared/records/RecordFields.h"
#include "shared/schema/Tables.h"
#include "shared/text/TextHelpers.h"

namespace newdata {

// Marks two existing customers' creditor records for penalty interest, then appends one adjustment
// for each row of a small table, dated relative to weekStart and numbered upwards from firstNum.
void demoPenaltyRecords(TableRecords& out, const std::string& weekStart, int firstNum) {
    namespace cr = shared::schema::creditor;
    for (const char* code : {"0009", "0010"}) {
        std::string& r = recordOf(out["creditor"], cr::kWidth, code);
        shared::PutField(r, cr::GRACECODE, "2");
        shared::PutField(r, cr::PIRCUST, "1");
    }
    namespace ad = shared::schema::adjust;
    // Offsets are added to a day number, so they cross month ends correctly: from 20240701, day -3
    // gives 20240628 and day 6 gives 20240707.
    const long week = xb::dayNumber(weekStart);
    const struct {
        const char* code;
        long day;  // from the week's first day
        // Whole cents, negative where the balance goes down. The total includes the GST: -1100
        // with -100 leaves -1000 before tax.
        long cents, gstCents;
        const char* reason;
        const char* type;
    } adjustments[] = {
        {"0009", 6, 550, 50, "ADMIN FEE", "I"},
        {"0007", -3, -1100, -100, "VOLUME DISCOUNT", "D"},
        {"0012", -5, -1872, 0, "BAD DEBT WRITE OFF", "B"},
        {"0010", -1, 412, 0, "Penalty Interest", "P"},
    };
    // Numbers follow the row order, so a new row must also raise kPenaltyAdjustments.
    int num = firstNum;
    for (const auto& a : adjustments) {
        std::string r(static_cast<std::size_t>(ad::kWidth), ' ');
        shared::PutField(r, ad::CUSTCODE, a.code);
        shared::PutField(r, ad::DATE, xb::dateText(week + a.day));
        shared::PutField(r, ad::ADJTOTAL, money(a.cents, ad::ADJTOTAL.len));
        shared::PutField(r, ad::ADJREASON, a.reason);
        shared::PutField(r, ad::ADJTYPE, a.type);
        shared::PutField(r, ad::NUM, shared::PadLeft(std::to_string(num++), ad::NUM.len));
        shared::PutField(r, ad::ADJGST, money(a.gstCents, ad::ADJGST.len));
        out["adjust"].push_back(r);
    }
}

}  // namespace newdata
