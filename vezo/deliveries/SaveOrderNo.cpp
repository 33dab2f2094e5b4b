// "Sa&ve Order# " of the delivery docket form: links the order number typed to one customer's
// sales of a delivery date and round, or removes that link. Reads invprod (slot 4, tag CCODE)
// for the value of the day's round sales; writes one record of ordernum (slot 15, tag CODE)
// under the update lock: new, over a freed record, over the customer's entry, or freed.
#include <cstdint>

#include "platform/forms/Constants.h"
#include "platform/xbase/Calls.h"
#include "shared/postings/SaveFailed.h"
#include "shared/records/Core.h"
#include "shared/records/DateEntry.h"
#include "shared/records/Tables.h"
#include "shared/text/DateHelpers.h"
#include "shared/text/TextHelpers.h"
#include "vezo/core/SaveLock.h"
#include "vezo/core/State.h"
#include "vezo/deliveries/DelivDkt.h"
#include "vezo/products/Pricing.h"

namespace vezo {

namespace {

constexpr int kSalesSlot = 4;
constexpr int kOrderSlot = 15;
constexpr int kOrderWidth = 64;
const std::string kZeroOrder(16, '0');
const std::string kFreedOrder = " " + std::string(kOrderWidth - 1, '0');

void SelectTag(shared::Core& c, int slot, const char* name) {
    xb::Table* db = c.DbHandle[static_cast<std::size_t>(slot)];
    if (db) xb::d4tagSelect(db, xb::d4tag(db, name));
}

// The CODE key of an ordernum record: customer + date + round.
std::string OrderKey(std::string_view rec) {
    return DocketField(rec, 18, 4) + DocketField(rec, 24, 8) + DocketField(rec, 22, 2);
}

// The customer's entry for key as it stands: its record number (0 when none) and text.
struct Entry {
    std::int32_t RecNo = 0;
    std::string Rec;
    bool operator==(const Entry&) const = default;
};

Entry FindEntry(shared::Core& c, const std::string& key) {
    SelectTag(c, kOrderSlot, "CODE");
    Entry e;
    if (shared::SeekRecord(c, key, kOrderSlot) == 0 && OrderKey(c.RecStr) == key) {
        e.RecNo = static_cast<std::int32_t>(xb::d4recNoLow(c.DbHandle[kOrderSlot]));
        e.Rec = shared::PadRight(c.RecStr, kOrderWidth);
    }
    return e;
}

// The first freed record ("000000000000" on CODE), else 0 (append).
std::int32_t FreeRecord(shared::Core& c) {
    const std::string zeros(12, '0');
    SelectTag(c, kOrderSlot, "CODE");
    if (shared::SeekRecord(c, zeros, kOrderSlot) == 0 && OrderKey(c.RecStr).substr(0, 12) == zeros)
        return static_cast<std::int32_t>(xb::d4recNoLow(c.DbHandle[kOrderSlot]));
    return 0;
}

// The value of the customer's sales lines of the day for the two-character round: amount less
// discount plus tax, each line priced by its own stored terms.
double RoundSalesValue(State& s, const std::string& cust, const std::string& round) {
    shared::Core& c = s.core;
    xb::Table* db = c.DbHandle[kSalesSlot];
    if (!db) return 0;
    SelectTag(c, kSalesSlot, "CCODE");
    double value = 0;
    const std::string weekKey = cust + c.TransWeek;
    int rc = shared::SeekRecord(c, weekKey, kSalesSlot);
    while ((rc == 0 || rc == 2) && !xb::d4eof(db)) {
        const std::string line = shared::PadRight(shared::ReadRecord(c, kSalesSlot), 68);
        if (line.substr(1, 12) != weekKey) break;
        const long q =
            line.substr(46, 2) == round
                ? shared::ToInt(line.substr(static_cast<std::size_t>(17 + 3 * (c.DayNo - 1)), 3))
                : 0;
        if (q != 0) {
            LoadPricing(s, line, kSalesLine);
            GetPrice(s, line.substr(13, 4), s.PeriodFrom, kPriceSlot);
            const std::string v = CalcSaleLine(s, q);
            value += shared::FieldVal(v, 1) - shared::FieldVal(v, 9) + shared::FieldVal(v, 17);
        }
        rc = xb::d4skip(db, 1);
    }
    return value;
}

}  // namespace

void DelivDkt::Command4_Click() {
    shared::Core& c = s_.core;
    // Each failing check replaces the message before it: the last one is shown.
    std::string msg;
    if (Values.OrderNumOn == 0) msg = "Unavailable!";
    if (shared::Trim(Text4.Text()).empty()) msg = "You must specify a Valid Date!";
    if (shared::Trim(Text7[2].Text()).empty()) msg = "No Order Number!";
    if (shared::ToInt(Text1.Text()) == 0) msg = "No Round specified! ";
    if (Text5.Text() != Text6.Text() || shared::PadCode(Text5.Text(), 4) == "0000")
        msg = "Specific customer must be selected!";
    if (Check1[dkt::RoundSales].Value() == 0) msg = "For Round Specific sales only!";
    if (Check1[11].Value() != 0 || Check1[14].Value() != 0) msg = "From sales only!";
    if (!msg.empty()) {
        MsgBox(msg);
        return;
    }

    const std::string cust = shared::PadCode(Text5.Text(), 4);
    s_.CustRec = cust;
    s_.PeriodFrom = shared::DmyToYmd(Text4.Text());
    shared::SetWeekOf(c, s_.PeriodFrom);
    Text1.setText(shared::IntPadLeft(Text1.Text(), 2));
    const std::string round = Text1.Text();

    const double value = RoundSalesValue(s_, cust, round);
    const std::string fresh = " " + shared::PadRight(Text7[2].Text(), 16) + cust + round +
                              s_.PeriodFrom + shared::FormatMoney(value, 8) + std::string(25, ' ');
    const std::string key = cust + s_.PeriodFrom + round;

    // The questions are asked before the lock; under it the entry is sought again, and when
    // another PC changed it meanwhile the questions are asked again.
    for (;;) {
        const Entry seen = FindEntry(c, key);
        std::string rec = fresh;
        if (seen.RecNo != 0 && seen.Rec.substr(1, 16) != kZeroOrder) {
            const int replace =
                MsgBox("Order entry exists for this customer/round/day!\nRetain and Replace?",
                       forms::vbYesNo + forms::vbDefaultButton2);
            if (replace == forms::vbYes) {
                const std::string paid = seen.Rec.substr(39, 25);
                if (paid != std::string(25, ' ') &&
                    MsgBox("Retain payment details?!", forms::vbYesNo) == forms::vbYes)
                    rec.replace(39, 25, paid);
            } else {
                if (MsgBox("Delete this order# entry?", forms::vbYesNo + forms::vbDefaultButton2) !=
                    forms::vbYes)
                    return;
                rec = kFreedOrder;
            }
        }

        shared::UpdateLock lock = LockForSave(s_, *this);
        if (!lock) return;
        const Entry now = FindEntry(c, key);
        if (!(now == seen)) {
            lock.Release();
            continue;
        }
        const std::int32_t recNo = now.RecNo != 0 ? now.RecNo : FreeRecord(c);
        c.RecStr = rec;
        if (shared::WriteRecord(c, kOrderSlot, recNo) != 0) {
            lock.Release();
            MsgBox("The order number could not be saved!");
            return;
        }
        if (!shared::CommitSave(lock, *this)) return;
        MsgBox(rec.substr(1, 16) != kZeroOrder ? "Order number linked!" : "Order number deleted!");
        return;
    }
}

}  // namespace vezo
