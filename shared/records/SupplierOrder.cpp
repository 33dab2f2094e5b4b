// Supplier orders: the time text, the order and OrderFFS records, replacing an order over freed
// records, and the standing-order totals per product.
#include "shared/records/SupplierOrder.h"

#include "platform/xbase/Calls.h"
#include "shared/records/Core.h"
#include "shared/records/RecordFields.h"
#include "shared/records/StandingOrders.h"
#include "shared/records/Tables.h"
#include "shared/schema/Tables.h"
#include "shared/text/TextHelpers.h"

namespace shared {

namespace od = schema::order;
namespace ff = schema::orderffs;
namespace co = schema::corder;
namespace cu = schema::customer;
namespace pb = schema::pbarcode;

namespace {

// Both halves of the hhmm text come from here, so 5 gives "05" and the time keeps its fixed four
// characters.
std::string Two(long n) {
    return IntZeroPad(std::to_string(n), 2);
}

xb::Table* Handle(Core& core, int slot) {
    return core.DbHandle[static_cast<std::size_t>(slot)];
}

void Select(Core& core, int slot, int tag) {
    xb::d4tagSelect(Handle(core, slot), core.TagHandle[static_cast<std::size_t>(tag)]);
}

}  // namespace

std::string ProcTime(std::string_view text) {
    // The colon is looked for first and the dot only when there is none. Digits alone are split by
    // length: "930" has three, so h is 1 and the result is "0930"; "12" has two, so h is 2, the
    // minutes part is empty and the result is "1200".
    const std::string t = Trim(text);
    if (t.empty()) return "    ";
    std::size_t sep = t.find(':');
    if (sep == std::string::npos) sep = t.find('.');
    long hours = 0, minutes = 0;
    if (sep != std::string::npos) {
        hours = ToInt(t.substr(0, sep));
        minutes = ToInt(t.substr(sep + 1));
    } else {
        const std::string four = t.substr(0, 4);
        // For one or two digits h equals the length, so the substr for the minutes starts at the
        // end, which is valid and yields an empty text.
        const std::size_t h = four.size() > 2 ? four.size() - 2 : four.size();
        hours = ToInt(four.substr(0, h));
        minutes = ToInt(four.substr(h));
    }
    // Typed with or without a separator, a time is no later than 24 hours and 59 minutes.
    if (hours > 24) hours = 24;
    if (minutes > 59) minutes = 59;
    return Two(hours) + Two(minutes);
}

std::string OrderId(std::string_view round, std::string_view loadTruck) {
    return PadRight("R" + std::string(round) + " T" + std::string(loadTruck), 8);
}

std::string OrderRecord(std::string_view supp, std::string_view ymd, std::string_view prod,
                        long qty, std::string_view orderId, std::string_view round,
                        std::string_view time) {
    // Starting from blanks leaves column 1, the deletion flag, blank, and blanks out whatever no
    // field below fills.
    std::string r(od::kWidth, ' ');
    PutField(r, od::CODE, supp);
    PutField(r, od::DATE, ymd);
    PutField(r, od::PRODCODE, prod);
    // The text is padded to the field's 5 columns on the left, so 40 is stored as "   40".
    PutField(r, od::ORDERQTY, IntPadLeft(std::to_string(qty), 5));
    PutField(r, od::ORDERID, orderId);
    PutField(r, od::TRUCK, round);
    PutField(r, od::ORDERTIME, time);
    return r;
}

std::int16_t ReplaceOrder(Core& core, const OrderSlots& slots, std::string_view supp,
                          std::string_view round, std::string_view ymd, std::string_view orderId,
                          std::string_view time, const std::vector<OrderLine>& lines) {
    // The parts are joined in the order the CODE tag is sought by, so each must come at its full
    // width: a short supplier or round would shift the rest and miss the records.
    const std::string key = std::string(supp) + std::string(round) + std::string(ymd);
    Select(core, slots.Slot, slots.CodeTag);
    // A freed record leaves the order's key: each seek finds the next record still to free.
    std::int16_t sought = 0;
    while ((sought = SeekRecord(core, key, slots.Slot)) == 0) {
        std::string rec = core.RecStr;
        // The found record is checked field by field before it is freed, so a hit that is not this
        // order ends the loop with sought at 0 and the new lines are still written.
        if (FieldAt(rec, od::CODE) != supp || FieldAt(rec, od::TRUCK) != round ||
            FieldAt(rec, od::DATE) != ymd)
            break;
        // Only supplier and date become zeros; round, product and quantity stay until a new line
        // overwrites the record.
        PutField(rec, 2, 12, kOrderZeroKey);
        core.RecStr = rec;
        // The number must be taken while the table still stands on the record found, because
        // WriteRecord appends when it is given 0.
        const long recNo = xb::d4recNoLow(Handle(core, slots.Slot));
        if (const std::int16_t rc = WriteRecord(core, slots.Slot, static_cast<std::int32_t>(recNo));
            rc != 0) {
            Select(core, slots.Slot, slots.CodeTag);
            return rc;
        }
    }
    // An engine error is no end of the order: nothing more is written.
    if (sought < 0) return sought;
    // Freed records are found by supplier and date together, which is the zero key's 4 + 8
    // characters, so the tag has to change before the lines are written.
    Select(core, slots.Slot, slots.CodeDateTag);
    std::int16_t status = 0;
    for (const OrderLine& line : lines) {
        // Reset for each line: unless a freed record is found it stays 0 and the line is appended.
        // With three records freed and two lines to write, both lines reuse records and one stays
        // free; with no lines the order is simply removed.
        long recNo = 0;
        sought = SeekRecord(core, kOrderZeroKey, slots.Slot);
        if (sought < 0) {
            status = sought;
            break;
        }
        if (sought == 0) recNo = xb::d4recNoLow(Handle(core, slots.Slot));
        // Writing a real supplier and date takes the record out of the zero key, so the next
        // line's seek finds another one.
        core.RecStr = OrderRecord(supp, ymd, line.ProdCode, line.Qty, orderId, round, time);
        status = WriteRecord(core, slots.Slot, static_cast<std::int32_t>(recNo));
        // Leaving by break rather than return lets the CODE tag be selected again below.
        if (status != 0) break;
    }
    Select(core, slots.Slot, slots.CodeTag);
    return status;
}

std::int16_t WriteOrderFfs(Core& core, int slot, std::string_view supp, std::string_view round,
                           std::string_view ymd, bool wanted, std::string_view custCode,
                           std::string_view custOrderNo) {
    const std::string key = std::string(supp) + std::string(round) + std::string(ymd);
    long recNo = 0;
    const std::int16_t sought = SeekRecord(core, key, slot);
    if (sought < 0) return sought;
    // Supplier, round and date lie side by side from column 2, index 1 of the string, so one
    // comparison confirms the whole key. If it differs, recNo stays 0.
    if (sought == 0 && core.RecStr.compare(1, key.size(), key) == 0)
        recNo = xb::d4recNoLow(Handle(core, slot));
    if (wanted) {
        std::string r(ff::kWidth, ' ');
        PutField(r, ff::SUPPCODE, supp);
        PutField(r, ff::TRUCK, round);
        PutField(r, ff::DATE, ymd);
        PutField(r, ff::FFSCUST, custCode);
        PutField(r, ff::CUSTORDNO, PadRight(custOrderNo, 16));
        core.RecStr = r;
    } else {
        // Without this exit a record number of 0 would make WriteRecord append a blank record when
        // there is nothing to clear.
        if (recNo == 0) return 0;
        core.RecStr = std::string(ff::kWidth, ' ');
    }
    return WriteRecord(core, slot, static_cast<std::int32_t>(recNo));
}

// Walks corder in product order, adding to one running sum that is closed whenever the product
// code changes.
std::vector<OrderLine> StandingOrderTotals(Core& core, int custSlot, int corderSlot,
                                           const StandingPass& pass) {
    std::vector<OrderLine> totals;
    std::string prod;
    long sum = 0;
    // Closes the running product. The supplier is looked up here, once per closed sum instead of
    // once per order, and the first call, made before any product is known, adds nothing because
    // the sum is 0.
    auto finish = [&] {
        if (sum != 0 && sum <= kMaxOrderQty) {
            bool keep = true;
            if (!pass.Supplier.empty())
                keep = SeekRecord(core, prod, pass.PBarSlot) == 0 &&
                       FieldAt(core.RecStr, pb::SUPPCODE) == pass.Supplier;
            if (keep) totals.push_back({prod, sum});
        }
        sum = 0;
    };
    xb::Table* t = Handle(core, corderSlot);
    // Starting at "0001" passes over freed records, whose product is "0000". Status 2 also enters
    // the loop, since the table then stands on the next higher product.
    for (int rc = SeekRecord(core, "0001", corderSlot); rc == 0 || rc == 2; rc = xb::d4skip(t, 1)) {
        // The order is kept in its own string because the customer and PBarCode seeks overwrite
        // RecStr.
        const std::string order = ReadRecord(core, corderSlot);
        if (xb::d4eof(t)) break;
        const std::string code = FieldAt(order, co::PRODCODE);
        if (code != prod) {
            finish();
            prod = code;
        }
        const long q = OrderQty(order, pass.Day, pass.Ymd, pass.Week);
        // Orders giving nothing for the date are dropped before the customer is sought, which
        // saves a seek.
        if (q == 0) continue;
        if (SeekRecord(core, FieldAt(order, co::CUSTCODE), custSlot) != 0) continue;
        const std::string cust = core.RecStr;
        if (FieldAt(cust, cu::SUSPENDED) == "1") continue;
        if (pass.Round != 0 && ToInt(FieldAt(cust, cu::ROUNDNO(pass.Day))) != pass.Round) continue;
        sum += q;
    }
    // No change of code follows the last product, so its sum is closed here.
    finish();
    return totals;
}

}  // namespace shared
