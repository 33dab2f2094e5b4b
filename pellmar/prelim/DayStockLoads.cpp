// The stock required form's transfers: the round's Loaded count of the day from and to the truck
// inventory, and the day stock (or the required amount) as supplier order lines, for the list's
// round or, from the saved day stock, for all rounds together (ToOrders). The truck and order
// writes take the update lock for the whole run and seek each record under it, so a posting
// another program made into the same record stays.
#include <cstdio>
#include <string>
#include <vector>

#include "pellmar/core/State.h"
#include "pellmar/prelim/DayStock.h"
#include "pellmar/prelim/PrelimReports.h"
#include "platform/forms/Constants.h"
#include "platform/xbase/Calls.h"
#include "shared/postings/FormLock.h"
#include "shared/postings/SaveFailed.h"
#include "shared/records/RecordFields.h"
#include "shared/records/SupplierOrder.h"
#include "shared/records/Tables.h"
#include "shared/records/TruckRecords.h"
#include "shared/records/WriteChecks.h"
#include "shared/schema/Tables.h"
#include "shared/text/DateHelpers.h"
#include "shared/text/TextHelpers.h"

namespace pellmar {

namespace {

namespace tr = shared::schema::truck;
namespace pr = shared::schema::product;
namespace od = shared::schema::order;
namespace pb = shared::schema::pbarcode;

constexpr int kMaxLoaded = 9999;  // the truck's 4-character counts

// Halves go to the even number: 2.5 gives 2 and 3.5 gives 4. Blank columns of the list count as 0.
long Whole(std::string_view text) {
    return static_cast<long>(shared::RoundEven(shared::NumVal(text)));
}

// The day number of a date in hexadecimal, upper-case, without leading zeros.
std::string HexDay(std::string_view ymd) {
    char buf[16];
    // A 32-bit number takes at most 8 hexadecimal digits, so 16 characters leave room for the
    // closing zero.
    std::snprintf(buf, sizeof buf, "%X", static_cast<unsigned>(shared::DayNumber(ymd)));
    return buf;
}

bool Holds(const std::vector<std::string>& codes, const std::string& code) {
    for (const std::string& c : codes)
        if (c == code) return true;
    return false;
}

}  // namespace

// Returns the first four characters of each selected entry, which the callers compare with the
// product's group. Box 0 names the groups left out of an order, box 1 those not rounded to crates.
// No selection gives an empty list, which Holds answers with false.
std::vector<std::string> DayStock::SelectedGroups(int k) {
    std::vector<std::string> out;
    for (int i = 0; i < List2[k].ListCount(); ++i)
        if (List2[k].Selected(i)) out.push_back(List2[k].List(i).substr(0, 4));
    return out;
}

// The Loaded count of the round's truck on the day becomes each line's day stock.
void DayStock::Command6_Click() {
    shared::Core& c = s_.core;
    std::string msg;
    if (shared::ToInt(Text1[0].Text()) == 0) msg = "A round must be specified for this operation!";
    // A later message replaces an earlier one, so the user sees one box, and a missing date comes
    // before a missing round.
    if (c.DayNo == 0) msg = "Must have date!";
    if (!msg.empty()) {
        MsgBox(msg);
        return;
    }
    setMousePointer(forms::vbHourglass);
    const std::string round = Text1[0].Text();
    shared::SelectTagOn(c, kTruckSlot, kTruckTag);
    tooLarge_.clear();
    for (int i = 0; i < List1.ListCount(); ++i) {
        std::string line = List1.List(i);
        const std::string key = round + line.substr(0, 4);
        // A line without a truck record for exactly this round and product keeps the numbers it
        // had; it is not set to 0.
        if (!c.DbHandle[kTruckSlot] ||
            shared::SeekRecord(c, key, kTruckSlot, shared::EmptyKey::Seek) != 0 ||
            shared::FieldAt(c.RecStr, tr::TRUCK) + shared::FieldAt(c.RecStr, tr::PRODCODE) != key)
            continue;
        const long v = Whole(shared::TruckCountText(c.RecStr, shared::TruckCount::Loaded,
                                                    shared::TruckWeek::Current, c.DayNo));
        PutQty(line, kQtyCol, v);
        // Uses the carryover already shown in the list and does not work it out again. The sign is
        // kept: 30 loaded against a carryover of 40 gives -10.
        PutQty(line, kReqCol, v - Whole(line.substr(kCarryCol - 1, 6)));
        List1.setList(i, line);
    }
    setMousePointer(forms::vbDefault);
    ReportTooLarge();
    MsgBox("Loaded for Round " + round + " on " + Label1[6].Caption() +
           " has been transferred from Truck Inventory.");
}

// Each line's day stock becomes the Loaded count of the round's truck on the day, or next week's
// first loading for the day after the week; "Selective" leaves a count already as high.
void DayStock::Command7_Click() {
    shared::Core& c = s_.core;
    const std::string date = shared::Trim(Text1[1].Text());
    const std::string ymd = shared::DmyToYmd(date);
    // The one day outside the current week that is accepted. Its count goes to a column of its
    // own, chosen below.
    const std::string dayAfter = shared::AddDays(c.WeekRec.WeekEndDate, 1);
    std::string msg;
    if (shared::ToInt(Text1[0].Text()) == 0) msg = "A round must be specified for this operation!";
    if (date.empty()) {
        msg = "Must have Date!";
    } else if (ymd > dayAfter) {
        // The dates are compared as text, which follows the calendar because the year comes first,
        // then month and day.
        msg = "Loaded can be transferred no later than Day 1 of new week!";
    } else if (ymd < c.WeekRec.WeekStartDate) {
        // An earlier week's day would overwrite this week's count of the same day.
        msg = "Transfer to Truck Inventory for current week only!";
    }
    if (c.DayNo == 0) msg = "Must have date!";
    if (!msg.empty()) {
        MsgBox(msg);
        return;
    }
    std::string big;
    // All lines are checked before the lock is taken or anything is written, so one count that is
    // too large stops the whole transfer. 9999 passes and 10000 does not.
    for (int i = 0; i < List1.ListCount(); ++i) {
        const std::string& line = List1.List(i);
        const long v = Whole(line.substr(kQtyCol - 1, 6));
        if (v > kMaxLoaded)
            big += "\r" + shared::Trim(line.substr(0, 30)) + " (" + std::to_string(v) + ")";
    }
    if (!big.empty()) {
        MsgBox("A Loaded count cannot be more than 9999! Nothing has been transferred:" + big);
        return;
    }
    const std::string round = Text1[0].Text();
    const bool selective = Check2[5].Value() == forms::vbChecked;
    // The day after the week has no place among the current week's counts, so it goes to the
    // column for the next week's loading.
    const int col = ymd == dayAfter ? shared::kNextLoadedCol
                                    : shared::TruckCountCol(shared::TruckCount::Loaded,
                                                            shared::TruckWeek::Current, c.DayNo);
    setMousePointer(forms::vbHourglass);
    shared::UpdateLock lock = shared::LockForSave(c.DataDir, *this);
    // Without the lock nothing has been written yet, so the run can simply end here.
    if (!lock) {
        setMousePointer(forms::vbDefault);
        return;
    }
    shared::SelectTagOn(c, kTruckSlot, kTruckTag);
    try {
        for (int i = 0; i < List1.ListCount(); ++i) {
            const std::string& line = List1.List(i);
            const long v = Whole(line.substr(kQtyCol - 1, 6));
            // Blank, zero and negative lines are passed over, so this transfer does not reset a
            // count in the truck record to 0.
            if (v <= 0) continue;
            const std::string prod = line.substr(0, 4);
            auto [rec, recNo] = FindTruckRecord(c, kTruckSlot, round, prod);
            // With 40 already stored, a line of 35 or 40 is passed over and a line of 45 is
            // written. The stored count is read under the lock, so it is the current one.
            if (selective && Whole(rec.substr(static_cast<std::size_t>(col - 1), 4)) >= v) continue;
            // Changes only the four characters of this count; the rest of the record goes back as
            // it was read.
            shared::PutField(rec, col, 4, shared::TruckCountOf(v));
            // StoreRecord is not given the text itself: it writes what c.RecStr holds, so this
            // must come first.
            c.RecStr = rec;
            shared::StoreRecord(c, kTruckSlot, recNo);
        }
        if (!shared::CommitSave(lock, *this)) return;
    } catch (const shared::WriteFailed& failure) {
        // A failed write leaves the loop at once, so the remaining lines are not tried and the
        // message of success is not shown.
        shared::SaveFailed(lock, *this, failure);
        return;
    }
    setMousePointer(forms::vbDefault);
    MsgBox("Loaded for Round " + round + " on " + Label1[6].Caption() +
           " has been transferred to the Truck Inventory.");
}

// Collects from the boxes what all lines of one order share. Command9_Click pads the supplier code
// in its box first, so Supp already has its four digits here.
DayStock::OrderHead DayStock::Head() {
    OrderHead h;
    h.Supp = Text1[3].Text();
    h.Ymd = shared::DmyToYmd(shared::Trim(Text1[1].Text()));
    // Always two characters, because the round is part of the order key: 7 becomes " 7", and no
    // round becomes two blanks.
    h.Round = shared::ToInt(Text1[0].Text()) != 0 ? shared::PadLeft(Text1[0].Text(), 2) : "  ";
    // The round followed by the day number in hexadecimal, filled up to 8. For round 7 and a day
    // number of 255 this would be " 7FF" and four blanks.
    h.Id = shared::PadRight(h.Round + HexDay(h.Ymd), 8);
    // Padded to 5 so that the second substr cannot start beyond the end. "06:30" becomes "0630",
    // and an empty box becomes four blanks, which WriteOrderLine takes as no time.
    const std::string box = shared::PadRight(Text1[4].Text(), 5);
    h.Time = box.substr(0, 2) + box.substr(3, 2);
    return h;
}

// Goes up to the next full crate: 25 with 12 to the crate becomes 36, and 24 stays 24. Without a
// crate size, or with nothing to order, q is returned unchanged; the test on u also prevents a
// division by 0.
long DayStock::ToCrate(long q, long u) {
    if (u > 0 && q > 0 && q % u != 0) q += u - q % u;
    return q;
}

// Lets every product through unless the bar code table is in use and the box is ticked. Its seek
// replaces c.RecStr, so callers keep a copy of their record or read it after this call.
bool DayStock::SupplierProduct(const std::string& prod, const std::string& supp) {
    shared::Core& c = s_.core;
    if (!barCodes_ || Check2[4].Value() != forms::vbChecked) return true;
    return c.DbHandle[kBarCodeSlot] &&
           shared::SeekRecord(c, prod, kBarCodeSlot, shared::EmptyKey::Seek) == 0 &&
           shared::FieldAt(c.RecStr, pb::PRODCODE) == prod &&
           shared::FieldAt(c.RecStr, pb::SUPPCODE) == supp;
}

// The list's day stock (or required amount) as the supplier's order for the round and date;
// with "Combine All Rounds" the saved day stock of every round (ToOrders).
void DayStock::Command9_Click() {
    shared::Core& c = s_.core;
    // Written back to the box, because both the seek below and Head use the padded code.
    Text1[3].setText(shared::IntZeroPad(Text1[3].Text(), 4));
    const std::string supp = Text1[3].Text();
    std::string msg;
    if (!c.DbHandle[kSupplierSlot] ||
        shared::SeekRecord(c, supp, kSupplierSlot, shared::EmptyKey::Seek) != 0 ||
        shared::FieldAt(c.RecStr, 2, 4) != supp)
        msg = "Must have valid Supplier Code!";
    if (c.DayNo == 0) msg = "Must have date!";
    if (!msg.empty()) {
        MsgBox(msg);
        return;
    }
    // This way works from the saved records, so quantities typed in the list but not saved do not
    // count. When it fails, no success message follows.
    if (Check1[3].Value() == forms::vbChecked) {
        if (ToOrders()) MsgBox("Saved to Orders!");
        return;
    }
    const OrderHead head = Head();
    const std::vector<std::string> ignore = SelectedGroups(0), unrounded = SelectedGroups(1);
    const bool required = Check1[0].Value() == forms::vbChecked;
    const bool crates = Check1[2].Value() == forms::vbChecked;
    setMousePointer(forms::vbHourglass);
    std::vector<OrderPlan> lines;
    for (int i = 0; i < List1.ListCount(); ++i) {
        const std::string& line = List1.List(i);
        const std::string prod = line.substr(0, 4);
        if (!SupplierProduct(prod, supp)) continue;  // its order line stays as it is
        // A product that is not found keeps a crate size of 0 and an empty group, so its quantity
        // is not rounded.
        long u = 0;
        std::string group;
        if (shared::SeekRecord(c, prod, kProductSlot, shared::EmptyKey::Seek) == 0 &&
            shared::FieldAt(c.RecStr, pr::CODE) == prod) {
            u = shared::ToInt(shared::FieldAt(c.RecStr, pr::UNITSCRATE));
            group = shared::FieldAt(c.RecStr, pr::GROUP);
        }
        long q = Whole(line.substr((required ? kReqCol : kQtyCol) - 1, 6));
        if (crates && !Holds(unrounded, group)) q = ToCrate(q, u);
        // The line is planned with 0 rather than dropped, so that WriteOrderLine also clears an
        // order already stored for this product.
        if (Holds(ignore, group)) q = 0;
        lines.push_back({prod, shared::Trim(line.substr(0, 30)), q});
    }
    const bool written = WriteOrders(head, lines);
    setMousePointer(forms::vbDefault);
    if (written)
        MsgBox("Order  for Round " + head.Round + " on " + Label1[6].Caption() +
               " has been transferred.");
}

// Walks the whole product table instead of the list, builds one planned line per product from the
// saved rounds 1 to 98, and leaves the writing to WriteOrders.
bool DayStock::ToOrders() {
    shared::Core& c = s_.core;
    const OrderHead head = Head();
    const int week = Week();
    const int day = c.DayNo;
    const int prev = day == 1 ? 7 : day - 1;
    const std::vector<std::string> ignore = SelectedGroups(0), unrounded = SelectedGroups(1);
    const bool required = Check1[0].Value() == forms::vbChecked;
    const bool crates = Check1[2].Value() == forms::vbChecked;
    const bool returns = Option3[0].Value();
    std::vector<OrderPlan> lines;
    xb::Table* db = c.DbHandle[kProductSlot];
    shared::SelectTagOn(c, kTruckSlot, kTruckProdTag);
    // The skip goes on from the table's current position. The body seeks only in other tables; a
    // seek in the product table here would make the loop jump.
    for (int rc = db ? xb::d4top(db) : -1; rc == 0 && !xb::d4eof(db); rc = xb::d4skip(db, 1)) {
        const std::string rec = shared::ReadRecord(c, kProductSlot);
        const std::string prod = shared::FieldAt(rec, pr::CODE);
        if (!SupplierProduct(prod, head.Supp)) continue;
        const long u = shared::ToInt(shared::FieldAt(rec, pr::UNITSCRATE));
        const std::string group = shared::FieldAt(rec, pr::GROUP);
        // A product passed over here gets no planned line, so an order already stored for it
        // stays, unlike the 0 that Command9_Click plans for an ignored group.
        if ((shared::ToInt(shared::FieldAt(rec, pr::PRODFLAGS)) & 1) == 0 ||
            shared::ToInt(shared::FieldAt(rec, pr::DISCONTIN)) == 1 || Holds(ignore, group))
            continue;
        long t = RoundsTotal(prod, week, day);
        if (required) {
            long carry = 0;
            if (returns) {
                // Trucks up to 98 only, to match the rounds that RoundsTotal adds up.
                carry = ReturnsOf(prod, "", 98);
            } else {
                carry = RoundsTotal(prod, week, prev) - PrevDaySales(prod, head.Ymd, "");
                // PrevDaySales has moved the day back, and ReturnsOf is not called on this way, so
                // only this branch has to restore it.
                c.DayNo = static_cast<std::int16_t>(day);
            }
            // A negative carryover counts as none: with a stock of 60 and sales of 80, a total of
            // 100 stays 100. A carryover above the total makes t negative, which WriteOrderLine
            // treats as nothing to order.
            if (carry >= 0) t -= carry;
        }
        // Rounded after the carryover is taken off, so that the order itself is in full crates.
        // 100 less 30 is 70, or 72 with 24 to the crate; rounding first would give 120 less 30,
        // which is 90.
        if (crates && !Holds(unrounded, group)) t = ToCrate(t, u);
        lines.push_back({prod, prod + " " + shared::RTrim(shared::FieldAt(rec, pr::DESCRIPTN)), t});
    }
    shared::SelectTagOn(c, kTruckSlot, kTruckTag);
    c.DayNo = static_cast<std::int16_t>(day);
    return WriteOrders(head, lines);
}

// Checks every quantity first, then writes all lines under one lock. Returns true only after the
// commit, and the callers show their success message on that alone.
bool DayStock::WriteOrders(const OrderHead& head, const std::vector<OrderPlan>& lines) {
    shared::Core& c = s_.core;
    std::string big;
    for (const OrderPlan& l : lines)
        if (l.Qty > shared::kMaxOrderQty) big += "\r" + l.Name + " (" + std::to_string(l.Qty) + ")";
    if (!big.empty()) {
        // Command9_Click has set the hourglass, so it is taken away before the box waits for an
        // answer.
        setMousePointer(forms::vbDefault);
        MsgBox("An order line cannot be more than 32767 units! Nothing has been saved:" + big);
        return false;
    }
    // Taken after the check, so the lock is not held while the box above is open.
    shared::UpdateLock lock = shared::LockForSave(c.DataDir, *this);
    if (!lock) return false;
    try {
        for (const OrderPlan& l : lines) WriteOrderLine(head, l.Prod, l.Qty);
        if (!shared::CommitSave(lock, *this)) return false;
    } catch (const shared::WriteFailed& failure) {
        shared::SaveFailed(lock, *this, failure);
        return false;
    }
    return true;
}

// A stored line gets the new quantity, or has its key zeroed when qty is below 1. A new line takes
// over a zeroed record if there is one. With no stored line and nothing to order, nothing is
// written.
void DayStock::WriteOrderLine(const OrderHead& head, const std::string& prod, long qty) {
    shared::Core& c = s_.core;
    xb::Table* db = c.DbHandle[kOrderSlot];
    // Thrown as a failed write, so that WriteOrders handles a table that is not open in the same
    // way as any other failure.
    if (!db) throw shared::WriteFailed("order", "not open");
    const bool noTime = shared::Trim(head.Time).empty();
    // Follows the order of the index, with the round before the date. The record itself is laid
    // out differently, as its building below shows, so the two must not be swapped.
    const std::string key = head.Supp + head.Round + head.Ymd + prod;
    std::string rec;
    std::int32_t recNo = 0;
    if (shared::SeekForWrite(c, key, kOrderSlot, shared::EmptyKey::Seek) == 0 &&
        shared::FieldAt(c.RecStr, od::CODE) + shared::FieldAt(c.RecStr, od::TRUCK) +
                shared::FieldAt(c.RecStr, od::DATE) + shared::FieldAt(c.RecStr, od::PRODCODE) ==
            key) {
        rec = c.RecStr;
        recNo = static_cast<std::int32_t>(xb::d4recNoLow(db));
        if (qty < 1) {
            // Starts at 1 to keep the record's first character. The zero key takes the record out
            // of the supplier's orders and lets a later new line find it.
            rec.replace(1, shared::kOrderZeroKey.size(), shared::kOrderZeroKey);
            c.RecStr = rec;
            shared::StoreRecord(c, kOrderSlot, recNo);
        }
    } else {
        if (qty < 1) return;
        // Looks for a record that was zeroed earlier. If there is none, recNo stays 0 and the new
        // line has no old record to overwrite.
        if (shared::SeekForWrite(c, "0000", kOrderSlot, shared::EmptyKey::Seek) == 0 &&
            c.RecStr.substr(1, shared::kOrderZeroKey.size()) == shared::kOrderZeroKey)
            recNo = static_cast<std::int32_t>(xb::d4recNoLow(db));
        rec = " " + head.Supp + head.Ymd + prod + std::string(5, ' ') + head.Id + head.Round +
              (noTime ? std::string(4, ' ') : head.Time);
    }
    // A stored line that was to be removed has been written above, so there is nothing left to do
    // for it.
    if (qty < 1) return;
    shared::PutField(rec, od::ORDERQTY, shared::PadLeft(std::to_string(qty), 5));
    // With no time typed, a stored line keeps the time it already had.
    if (!noTime) shared::PutField(rec, od::ORDERTIME, head.Time);
    c.RecStr = rec;
    shared::StoreRecord(c, kOrderSlot, recNo);
}

}  // namespace pellmar
