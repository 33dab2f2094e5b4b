// The quantities of the stock required form: the day stock of a date with its carryover (from the
// truck returns, or the previous day's day stock less its sales) and the amount still required,
// the cool room's count as round 99's carryover, the standing orders of a date as day stock, and
// the collation of rounds 1 to 98 into round 99. Nothing here writes a table.
#include <cstdlib>
#include <limits>
#include <string>

#include "pellmar/core/Records.h"
#include "pellmar/core/State.h"
#include "pellmar/prelim/DayStock.h"
#include "pellmar/prelim/DayStockTable.h"
#include "platform/forms/Constants.h"
#include "platform/xbase/Calls.h"
#include "shared/records/DateEntry.h"
#include "shared/records/RecordFields.h"
#include "shared/records/StandingOrders.h"
#include "shared/records/Tables.h"
#include "shared/records/TruckRecords.h"
#include "shared/schema/Tables.h"
#include "shared/text/DateHelpers.h"
#include "shared/text/TextHelpers.h"

namespace pellmar {

namespace {

namespace tr = shared::schema::truck;
namespace ip = shared::schema::invprod;
namespace sm = shared::schema::stockman;
namespace co = shared::schema::corder;
namespace cu = shared::schema::customer;

// StoredQty and Collate99 both hand this slot to ReadDayStock, so they must read the same open
// table.
constexpr int kDayStockSlot = 5;
constexpr int kMaxRound = 98;  // rounds 1 to 98 are trucks; 99 is the cool room

// A quantity text as a whole number, halves to even (blanks 0).
long Whole(std::string_view text) {
    return static_cast<long>(shared::RoundEven(shared::NumVal(text)));
}

// The total x (100 + percent) / 100 as a whole number, an exact half going to the even one
// (worked in whole numbers, so 25 + 10 % is exactly 27.5 and gives 28).
long AddPercent(long total, long percent) {
    // Widened before multiplying, because long may have only 32 bits and the product could
    // overflow there. For 25 and 10 percent x is 2750, so q is 27 and r is 50; 27 is odd and goes
    // up to 28.
    const long long x = static_cast<long long>(total) * (100 + percent);
    long long q = x / 100, r = x % 100;
    // C++ division cuts towards zero, so a negative total leaves a negative remainder. For x =
    // -250, q = -2 and r = -50 become -3 and 50, and the half rule below then gives the even -2.
    if (r < 0) r += 100, --q;  // floor division
    if (r > 50 || (r == 50 && (q % 2 != 0))) ++q;
    return static_cast<long>(q);
}

// Clears the table, index and tag handles together, so that code which tests a handle before use
// does not meet one of a closed table. Tags are numbered apart from tables, hence the second slot
// number. A slot that was not opened is simply cleared.
void CloseSlot(shared::Core& c, int slot, int tagSlot) {
    if (c.DbHandle[slot]) xb::d4close(c.DbHandle[slot]);
    c.DbHandle[slot] = nullptr;
    c.IndexHandle[slot] = nullptr;
    c.TagHandle[tagSlot] = nullptr;
}

}  // namespace

// Only the second entry of the box means week 2; the first entry, or no selection at all (-1),
// counts as week 1.
int DayStock::Week() const {
    return Combo1[0].ListIndex() == 1 ? 2 : 1;
}

// ReadDayStock gives six blanks for a missing record and Whole turns blanks into 0, so a caller
// cannot tell a missing record from a stored zero.
long DayStock::StoredQty(const std::string& prod, const std::string& rdwkday) {
    std::string qty;
    ReadDayStock(s_.core, kDayStockSlot, prod, rdwkday, qty);
    return Whole(qty);
}

// Makes one seek for each round; rounds without a record add 0. Round 99 stays out, so the cool
// room's own figure is not counted into the total that Collate99 makes for it.
long DayStock::RoundsTotal(const std::string& prod, int week, int day) {
    long total = 0;
    for (int r = 1; r <= kMaxRound; ++r)
        total += StoredQty(prod, DayStockKey(std::to_string(r), week, day));
    return total;
}

// With a round, reads the one truck record of round and product. Without one, adds up the
// product's records over the trucks numbered up to maxTruck. The truck table is left on whichever
// tag was needed, so callers select the tag they want afterwards.
long DayStock::ReturnsOf(const std::string& prod, const std::string& round, int maxTruck) {
    shared::Core& c = s_.core;
    // With nothing selected in the box d is 0, and the test below returns 0 instead of asking for
    // a day that does not exist.
    const int d = Combo1[1].ListIndex() + 1;
    const shared::TruckWeek week = Check3[1].Value() == forms::vbChecked
                                       ? shared::TruckWeek::Previous
                                       : shared::TruckWeek::Current;
    xb::Table* db = c.DbHandle[kTruckSlot];
    if (!db || d < 1) return 0;
    if (!round.empty()) {
        shared::SelectTagOn(c, kTruckSlot, kTruckTag);
        const std::string key = round + prod;
        // A successful seek is not enough by itself: the record's own truck and product must equal
        // the key, or the count would belong to another record.
        if (shared::SeekRecord(c, key, kTruckSlot, shared::EmptyKey::Seek) != 0 ||
            shared::FieldAt(c.RecStr, tr::TRUCK) + shared::FieldAt(c.RecStr, tr::PRODCODE) != key)
            return 0;
        return Whole(shared::TruckCountText(c.RecStr, shared::TruckCount::Returned, week, d));
    }
    // This tag keeps the records of one product next to each other, so the loop can stop at the
    // first record of another product.
    shared::SelectTagOn(c, kTruckSlot, kTruckProdTag);
    long sum = 0;
    int rc = shared::SeekRecord(c, prod, kTruckSlot, shared::EmptyKey::Seek);
    for (std::string rec = c.RecStr; rc == 0 && !xb::d4eof(db);
         rc = xb::d4skip(db, 1), rec = shared::ReadRecord(c, kTruckSlot)) {
        if (xb::d4eof(db) || shared::FieldAt(rec, tr::PRODCODE) != prod) break;
        // GetDSinfo passes the largest int, which lets every truck through, while ToOrders passes
        // 98 to keep truck 99 out.
        if (shared::ToInt(shared::FieldAt(rec, tr::TRUCK)) <= maxTruck)
            sum += Whole(shared::TruckCountText(rec, shared::TruckCount::Returned, week, d));
    }
    return sum;
}

// Adds up the invprod quantities of the day before ymd, for one round or, when round is empty, for
// all of them. It leaves c.DayNo on that earlier day, so a caller that still needs its own day
// must put it back.
long DayStock::PrevDaySales(const std::string& prod, const std::string& ymd,
                            const std::string& round) {
    shared::Core& c = s_.core;
    const std::string prev = shared::AddDays(ymd, -1);
    xb::Table* db = c.DbHandle[kInvprodSlot];
    if (!db || shared::DayNumber(prev) == 0) return 0;
    // Sets both the week used in the key and the day number that picks the quantity field. Working
    // from the earlier date keeps the two in step when the step back crosses into another week.
    shared::SetWeekOf(c, prev);
    const int d = c.DayNo;
    const std::string key = prod + c.TransWeek;
    long sum = 0;
    int rc = shared::SeekRecord(c, key, kInvprodSlot, shared::EmptyKey::Seek);
    for (std::string rec = c.RecStr; rc == 0 && !xb::d4eof(db);
         rc = xb::d4skip(db, 1), rec = shared::ReadRecord(c, kInvprodSlot)) {
        if (xb::d4eof(db) ||
            shared::FieldAt(rec, ip::PRODCODE) + shared::FieldAt(rec, ip::DATE) != key)
            break;
        if (round.empty() || shared::FieldAt(rec, ip::TRUCK) == round)
            sum += Whole(shared::FieldAt(rec, ip::QTY(d)));
    }
    return sum;
}

// Overwrites six characters at col, counted from 1, with text of the same length, so the other
// columns stay in place. The line must already reach that column, or replace throws.
void DayStock::PutQty(std::string& line, int col, long value) {
    const std::string text = std::to_string(value);
    // The sign takes a place too: 999999 and -99999 fit, 1000000 and -100000 do not. Those are
    // blanked, because a cut number would look like a valid one.
    if (text.size() > 6) {
        line.replace(static_cast<std::size_t>(col - 1), 6, std::string(6, ' '));
        const std::string prod = shared::Trim(line.substr(0, 30));
        // A product's columns are filled one after the other, so comparing with the last name is
        // enough to list it once even if several of its numbers are too long.
        if (tooLarge_.empty() || tooLarge_.back() != prod) tooLarge_.push_back(prod);
        return;
    }
    line.replace(static_cast<std::size_t>(col - 1), 6, shared::PadLeft(text, 6));
}

// Empties the list of names before showing it, so the next run does not repeat them. Shows nothing
// when every number did fit.
void DayStock::ReportTooLarge() {
    if (tooLarge_.empty()) return;
    std::string names;
    for (const std::string& p : tooLarge_) names += "\r" + p;
    tooLarge_.clear();
    MsgBox("These numbers do not fit the list's 6 places and are left blank:" + names);
}

// The saved day stock of the round, week and day of each listed product, the carryover by the
// method chosen and the amount still required (blank unless above 0).
void DayStock::GetDSinfo() {
    shared::Core& c = s_.core;
    if (c.DayNo == 0) return;
    setMousePointer(forms::vbHourglass);
    // Kept aside because PrevDaySales moves c.DayNo back a day; it is restored after each line and
    // once more at the end.
    const int day = c.DayNo;
    const std::string round = Text1[0].Text();
    const int r = shared::ToInt(round);
    // A blank round or 99 stands for all trucks together: the returns are then added up by product
    // instead of being read from one truck record.
    const bool given = r != 0 && r != 99;
    shared::SelectTagOn(c, kTruckSlot, given ? kTruckTag : kTruckProdTag);
    ClearLB();
    tooLarge_.clear();
    const int week = Week();
    const std::string prevKey = DayStockKey(round, week, day == 1 ? 7 : day - 1);
    const std::string ymd = shared::DmyToYmd(shared::Trim(Text1[1].Text()));
    // PrevDaySales takes an empty round as all rounds, so a box holding only blanks is turned into
    // an empty text here.
    const std::string salesRound = shared::Trim(round).empty() ? "" : round;
    const bool returns = Option3[0].Value();
    for (int i = 0; i < List1.ListCount(); ++i) {
        std::string line = List1.List(i);
        const std::string prod = line.substr(0, 4);
        line.replace(kQtyCol - 1, 6, ListedQty(i));  // as read when the list was built
        long carry = 0;
        if (returns) {
            carry = ReturnsOf(prod, given ? round : "", std::numeric_limits<int>::max());
        } else {
            carry = StoredQty(prod, prevKey) - PrevDaySales(prod, ymd, salesRound);
            // Sales above the stored stock would give a negative carryover and raise the amount
            // required. With a stock of 40 and sales of 55 the carryover is 0, not -15.
            if (carry < 0) carry = 0;
        }
        PutQty(line, kCarryCol, carry);
        // Taken from the line, after the quantity was put back above. A day stock of 120 with a
        // carryover of 45 requires 75; a carryover of 120 or more leaves the column blank.
        const long req = Whole(line.substr(kQtyCol - 1, 6)) - carry;
        if (req > 0)
            PutQty(line, kReqCol, req);
        else
            line.replace(kReqCol - 1, 6, std::string(6, ' '));
        List1.setList(i, line);
        c.DayNo = static_cast<std::int16_t>(day);
    }
    shared::SelectTagOn(c, kTruckSlot, kTruckTag);
    c.DayNo = static_cast<std::int16_t>(day);
    setMousePointer(forms::vbDefault);
    ReportTooLarge();
}

// The cool room's start count of the day (or of the day before) as the carryover, less the
// day's credits when asked; the list's day stock stays as typed.
void DayStock::GetDSinfo99() {
    shared::Core& c = s_.core;
    if (shared::RTrim(Text1[1].Text()).empty()) {
        MsgBox("Need Date!");
        return;
    }
    std::string ymd = shared::DmyToYmd(shared::Trim(Text1[1].Text()));
    if (Check2[3].Value() == forms::vbChecked) ymd = shared::AddDays(ymd, -1);
    const bool credits = Check2[1].Value() == forms::vbChecked;
    tooLarge_.clear();
    for (int i = 0; i < List1.ListCount(); ++i) {
        std::string line = List1.List(i);
        // The stock count is kept per date and product. When no record matches this key the
        // carryover stays 0, and the whole day stock is shown as required.
        const std::string key = ymd + line.substr(0, 4);
        long carry = 0;
        if (c.DbHandle[kStockSlot] &&
            shared::SeekRecord(c, key, kStockSlot, shared::EmptyKey::Seek) == 0 &&
            shared::FieldAt(c.RecStr, sm::DATE) + shared::FieldAt(c.RecStr, sm::PRODCODE) == key) {
            carry = Whole(shared::FieldAt(c.RecStr, sm::STOCKCOUNT));
            // The result may go below 0 and is not raised to 0 as in GetDSinfo. A count of 10 with
            // credits of 15 gives -5, so a day stock of 50 then requires 55.
            if (credits) carry -= Whole(shared::FieldAt(c.RecStr, sm::STOCKCRED));
        }
        const long req = Whole(line.substr(kQtyCol - 1, 6)) - carry;
        if (carry == 0)
            line.replace(kCarryCol - 1, 6, std::string(6, ' '));
        else
            PutQty(line, kCarryCol, carry);
        // Only an exact 0 is blanked here; a surplus shows as a negative number, while GetDSinfo
        // leaves it blank.
        if (req == 0)
            line.replace(kReqCol - 1, 6, std::string(6, ' '));
        else
            PutQty(line, kReqCol, req);
        List1.setList(i, line);
    }
    ReportTooLarge();
}

// The cool room's count is used only for the exact text 99 together with the third option; 99 with
// another option goes through GetDSinfo.
void DayStock::Command4_Click() {
    if (Text1[0].Text() == "99" && Option3[2].Value())
        GetDSinfo99();
    else
        GetDSinfo();
}

// The standing orders of the date added up per product (the week box's fortnight week, the
// round's customers unless all rounds are combined), with the carryover of the previous day.
void DayStock::Command10_Click() {
    shared::Core& c = s_.core;
    const std::string ymd = shared::DmyToYmd(shared::Trim(Text1[1].Text()));
    if (shared::RTrim(Text1[1].Text()).empty() || shared::DayNumber(ymd) == 0) {
        MsgBox("Invalid date!");
        return;
    }
    const int week = Week();
    // Takes the day number from the typed date. It is copied to day, since PrevDaySales changes
    // c.DayNo for each product.
    shared::SetWeekOf(c, ymd);
    const int day = c.DayNo;
    setMousePointer(forms::vbHourglass);
    shared::OpenTable(c, "customer", kCustSlot, "CODE", kCustTag, shared::OpenChecks::None);
    shared::OpenTable(c, "corder", kCorderSlot, "PROD", kCorderTag, shared::OpenChecks::None);
    ClearLB();
    tooLarge_.clear();
    const bool combine = Check1[1].Value() == forms::vbChecked;
    const std::string round = Text1[0].Text();
    const int r = shared::ToInt(round);
    const std::string prevKey = DayStockKey(round, week, day == 1 ? 7 : day - 1);
    const std::string salesRound = combine || shared::Trim(round).empty() ? "" : round;
    xb::Table* orders = c.DbHandle[kCorderSlot];
    for (int i = 0; i < List1.ListCount(); ++i) {
        std::string line = List1.List(i);
        const std::string prod = line.substr(0, 4);
        long total = 0;
        // If the order table did not open, rc is -1: the loop is skipped and the total is 0.
        int rc = orders ? shared::SeekRecord(c, prod, kCorderSlot, shared::EmptyKey::Seek) : -1;
        for (std::string rec = c.RecStr; rc == 0 && !xb::d4eof(orders);
             rc = xb::d4skip(orders, 1), rec = shared::ReadRecord(c, kCorderSlot)) {
            if (xb::d4eof(orders) || shared::FieldAt(rec, co::PRODCODE) != prod) break;
            const long qty = shared::OrderQty(rec, day, ymd, week);
            // Orders without a quantity for this day are passed over before the customer is looked
            // up, which saves a seek.
            if (qty == 0) continue;
            const std::string cust = shared::FieldAt(rec, co::CUSTCODE);
            // This seek overwrites c.RecStr, which is why the order record is held in rec. Orders
            // of an unknown or suspended customer do not count.
            if (shared::SeekRecord(c, cust, kCustSlot, shared::EmptyKey::Seek) != 0 ||
                shared::FieldAt(c.RecStr, cu::CODE) != cust ||
                shared::FieldAt(c.RecStr, cu::SUSPENDED) == "1")
                continue;
            // A customer's round is stored per day, so the same customer can belong to different
            // rounds on different days. A blank or zero round takes every customer.
            if (!combine && r != 0 &&
                shared::ToInt(shared::FieldAt(c.RecStr, cu::ROUNDNO(day))) != r)
                continue;
            total += qty;
        }
        PutQty(line, kQtyCol, total);
        long carry = StoredQty(prod, prevKey) - PrevDaySales(prod, ymd, salesRound);
        if (carry < 0) carry = 0;
        c.DayNo = static_cast<std::int16_t>(day);
        PutQty(line, kCarryCol, carry);
        // Shown with its sign: orders of 30 against a carryover of 45 give -15.
        PutQty(line, kReqCol, total - carry);
        List1.setList(i, line);
    }
    setMousePointer(forms::vbDefault);
    CloseSlot(c, kCustSlot, kCustTag);
    CloseSlot(c, kCorderSlot, kCorderTag);
    ReportTooLarge();
}

void DayStock::Command11_Click() {
    Collate99();
}

// Changes only the list. Products that are not excluded get the total of their rounds plus the
// percentage, and excluded ones get the quantity saved for round 99.
void DayStock::Collate99() {
    shared::Core& c = s_.core;
    if (c.DayNo == 0) return;
    setMousePointer(forms::vbHourglass);
    const long percent = Whole(Text1[5].Text());
    std::string name = "Exclude";
    // Records of length 1 make the product number the record number. File 3 stays open for the
    // whole loop, so IsExcluded must not be called inside it: it uses the same file number and
    // closes it.
    OpenFixedFile(s_, name, 3, 1);
    ClearLB();
    tooLarge_.clear();
    const int week = Week();
    const int day = c.DayNo;
    // The other day applies only to the rounds' total; an excluded product is read for the form's
    // own day.
    const int source = Check2[0].Value() == forms::vbChecked ? day % 7 + 1 : day;
    for (int i = 0; i < List1.ListCount(); ++i) {
        std::string line = List1.List(i);
        const std::string prod = line.substr(0, 4);
        const int n = shared::ToInt(prod);
        // A code that reads as 0 has no record in the exclusion file, so its line is left alone.
        if (n == 0) continue;
        if (c.Files.getRecord(3, n) != "1") {
            PutQty(line, kQtyCol, AddPercent(RoundsTotal(prod, week, source), percent));
        } else {
            // The stored characters are copied as they are: no percentage is added, and a missing
            // record shows as blanks rather than 0.
            std::string qty;
            ReadDayStock(c, kDayStockSlot, prod, DayStockKey("99", week, day), qty);
            line.replace(kQtyCol - 1, 6, qty);
        }
        List1.setList(i, line);
    }
    setMousePointer(forms::vbDefault);
    c.Files.close(3);
    ReportTooLarge();
}

}  // namespace pellmar
