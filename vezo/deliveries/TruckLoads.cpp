// The truck inventory's derived figures: the list's sales renewed from the sales lines, the day's
// sales made its load, the returns loaded again the next day, last week's load repeated (freeing
// the records of products no longer on trucks), and one day's returns of all trucks stored in
// HoldRet and added to a later day's loads. Reads invprod and product; writes truck and HoldRet.
#include <vector>

#include "platform/forms/Constants.h"
#include "platform/xbase/Calls.h"
#include "shared/records/ProductKinds.h"
#include "shared/records/RecordFields.h"
#include "shared/records/Tables.h"
#include "shared/schema/Tables.h"
#include "shared/text/DateHelpers.h"
#include "shared/text/TextHelpers.h"
#include "vezo/core/SaveLock.h"
#include "vezo/core/State.h"
#include "vezo/deliveries/TruckInv.h"

namespace vezo {

using namespace forms;
using shared::TruckCount;
using shared::TruckWeek;
namespace hr = shared::schema::holdret;

namespace {
constexpr const char* kAnotherUser = "Another user is using this file!";

// The record of truck and product on slot 6 and its number, or a new one (number 0, appended).
std::string TruckRecordOf(shared::Core& c, const std::string& truck, const std::string& code,
                          std::int32_t& recNo) {
    if (shared::SeekRecord(c, truck + code, 6) == 0) {
        recNo = static_cast<std::int32_t>(xb::d4recNoLow(c.DbHandle[6]));
        return c.RecStr;
    }
    recNo = 0;
    return shared::NewTruckRecord(truck, code);
}
}  // namespace

// "&Renew Sales": each line's Sales from the day's sales lines of the truck; the list only.
void TruckInv::Command6_Click() {
    shared::Core& c = s_.core;
    std::string message;
    if (shared::Trim(Text1.Text()).empty()) message = "Must have Date!";
    PadTruckBox();
    if (shared::ToInt(Text2.Text()) == 0) message = "Must have Truck Number!";
    if (!Checked(message)) return;
    const std::string start = shared::DmyToYmd(Text1.Text());
    const int d = Day();
    for (int i = 0; i < List1.ListCount(); ++i) {
        std::string line = List1.List(i);
        line.resize(78, ' ');
        const int sold = DaySales(line.substr(0, 4), start, d);
        shared::PutField(
            line, 39, 8,
            sold == 0 ? std::string(8, ' ') : shared::IntPadLeft(std::to_string(sold), 8));
        auto v = [&](int col) { return shared::ToInt(shared::FieldAt(line, col, 8)); };
        const int missing = v(31) + v(63) - v(39) - v(47) - v(55);
        shared::PutField(
            line, 71, 8,
            missing == 0 ? std::string(8, ' ') : shared::IntPadLeft(std::to_string(missing), 8));
        List1.setList(i, line);
    }
    xb::d4tagSelect(c.DbHandle[4], c.TagHandle[12]);
}

void TruckInv::Command12_Click(int index) {
    if (index == 0) SaveReturns();
    if (index == 1) AddSavedRets();
    if (index == 2) MoveSalesLoad();
}

// "Transfer Sales Total to Loaded": the day's load becomes the sold count in the table (plus
// the load when "Add to Loaded" is ticked).
void TruckInv::MoveSalesLoad() {
    shared::Core& c = s_.core;
    std::string message;
    if (shared::Trim(Text1.Text()).empty()) {
        message = "You must specify a Valid Date!";
    } else {
        PadTruckBox();
        if (shared::ToInt(Text2.Text()) == 0)
            message = "Must have Truck Number!";
        else if (!CollectedWeek)
            message = "Must Collect information for Truck and Day!";
    }
    if (!Checked(message)) return;
    const TruckWeek week = *CollectedWeek;
    const int d = Day();
    const std::string truck = Text2.Text();
    {
        shared::UpdateLock lock = LockForSave(s_, *this);
        if (!lock) return;
        setMousePointer(vbHourglass);
        for (int i = 0; i < List1.ListCount(); ++i) {
            std::int32_t recNo = 0;
            std::string rec = TruckRecordOf(c, truck, List1.List(i).substr(0, 4), recNo);
            int loaded = shared::TruckCountValue(rec, TruckCount::Sold, week, d);
            if (Check1.Value() == vbChecked)
                loaded += shared::TruckCountValue(rec, TruckCount::Loaded, week, d);
            shared::PutTruckCount(rec, TruckCount::Loaded, week, d, shared::TruckCountOf(loaded));
            c.RecStr = rec;
            if (shared::WriteRecord(c, 6, recNo) != 0) {
                setMousePointer(vbDefault);
                lock.Release();
                WriteFailed();
                return;
            }
        }
        GetTruckInfo();
        setMousePointer(vbDefault);
    }
    MsgBox("Sales moved / added  to Loaded.");
}

// "&Add Returns to Loaded for Next Day": each line's Returned, as the list shows it, added to
// the next day's load.
void TruckInv::Command7_Click() {
    shared::Core& c = s_.core;
    std::string message;
    if (shared::Trim(Text1.Text()).empty()) {
        message = "You must specify a Valid Date!";
    } else {
        PadTruckBox();
        if (shared::ToInt(Text2.Text()) == 0)
            message = "Must have Truck Number!";
        else if (!CollectedWeek)
            message = "Must Collect information for Truck and Day!";
    }
    if (!Checked(message)) return;
    const int col = shared::NextDayLoadedCol(*CollectedWeek, Day());
    const std::string truck = Text2.Text();
    {
        shared::UpdateLock lock = LockForSave(s_, *this);
        if (!lock) return;
        setMousePointer(vbHourglass);
        for (int i = 0; i < List1.ListCount(); ++i) {
            const std::string line = List1.List(i);
            std::int32_t recNo = 0;
            std::string rec = TruckRecordOf(c, truck, line.substr(0, 4), recNo);
            const int loaded = shared::ToInt(shared::FieldAt(rec, col, 4)) +
                               shared::ToInt(shared::FieldAt(line, 51, 4));
            shared::PutField(rec, col, 4, shared::TruckCountOf(loaded));
            c.RecStr = rec;
            if (shared::WriteRecord(c, 6, recNo) != 0) {
                setMousePointer(vbDefault);
                lock.Release();
                WriteFailed();
                return;
            }
        }
        setMousePointer(vbDefault);
    }
    MsgBox("Returns added to Loaded for Tomorrow.");
}

// "Get Prev &Week Loaded": the current week's load of the day repeats last week's (or, for a new
// week, NextLoaded takes Loaded(1)); records of products gone from the trucks are freed.
void TruckInv::Command11_Click() {
    shared::Core& c = s_.core;
    CollectedWeek.reset();
    const std::string truck = Text2.Text();
    if (shared::ToInt(truck) == 0) {
        MsgBox("Must have truck number!");
        return;
    }
    if (MsgBox("Transfer last week 'loaded' figure for truck " + truck + "?",
               vbYesNo + vbDefaultButton2) != vbYes)
        return;
    if (shared::DmyToYmd(Text1.Text()) != c.WeekRec.WeekStartDate) {
        MsgBox("You must specify a Valid Date!");
        return;
    }
    CollectedWeek = TruckWeek::Current;
    const int d = Day();
    const bool newWeek = Check2.Value() == vbChecked && d == 1;
    {
        shared::UpdateLock lock = LockForSave(s_, *this);
        if (!lock) return;
        setMousePointer(vbHourglass);
        // The truck's records by number first: a record freed here leaves the truck's keys, so
        // the walk must not stand on it when it moves on.
        xb::Table* t = c.DbHandle[6];
        std::vector<long> records;
        for (int rc = shared::SeekRecord(c, truck, 6); rc == 0 || rc == 2; rc = xb::d4skip(t, 1)) {
            if (shared::FieldAt(shared::ReadRecord(c, 6), 2, 2) != truck) break;
            records.push_back(xb::d4recNoLow(t));
        }
        for (long recNo : records) {
            xb::d4goLow(t, recNo, 0);
            std::string rec = shared::ReadRecord(c, 6);
            if (shared::SeekRecord(c, shared::FieldAt(rec, 4, 4), 2) != 0)
                rec = " " + std::string(shared::kFreeTruckKey) + std::string(229, ' ');
            else if (!shared::OnTruckLists(c.RecStr))
                shared::PutField(rec, 2, 6, shared::kFreeTruckKey);
            if (newWeek)
                shared::PutField(
                    rec, shared::kNextLoadedCol, 4,
                    shared::TruckCountText(rec, TruckCount::Loaded, TruckWeek::Current, 1));
            else
                shared::PutTruckCount(
                    rec, TruckCount::Loaded, TruckWeek::Current, d,
                    shared::TruckCountText(rec, TruckCount::Loaded, TruckWeek::Previous, d));
            c.RecStr = rec;
            if (shared::WriteRecord(c, 6, static_cast<std::int32_t>(recNo)) != 0) {
                setMousePointer(vbDefault);
                lock.Release();
                WriteFailed();
                return;
            }
        }
        GetTruckInfo();
        setMousePointer(vbDefault);
    }
    MsgBox("Operation complete!");
}

// "Store Returns ": HoldRet emptied and filled with the day's returns of every truck.
void TruckInv::SaveReturns() {
    shared::Core& c = s_.core;
    std::string message;
    if (shared::Trim(Text1.Text()).empty()) message = "You must specify a Valid Date!";
    if (!Checked(message)) return;
    const TruckWeek week = *CollectedWeek;
    const int d = Day();
    const std::string date = shared::AddDays(CollectedStart(), d - 1);
    {
        shared::UpdateLock lock = LockForSave(s_, *this);
        if (!lock) return;
        setMousePointer(vbHourglass);
        bool failed = xb::d4zap(c.DbHandle[7]) != 0;
        xb::Table* t = c.DbHandle[6];
        for (int rc = xb::d4top(t); !failed && rc == 0; rc = xb::d4skip(t, 1)) {
            const std::string rec = shared::ReadRecord(c, 6);
            if (shared::IsFreeTruckRecord(rec)) continue;
            c.RecStr = rec.substr(0, 7) +
                       shared::TruckCountText(rec, TruckCount::Returned, week, d) + date + " ";
            failed = shared::WriteRecord(c, 7, 0) != 0;
        }
        setMousePointer(vbDefault);
        if (failed) {
            lock.Release();
            MsgBox(kAnotherUser);
            return;
        }
    }
    MsgBox("Returns Stored!");
}

// "Add Stored Returns to Loaded": each stored quantity added to its own truck's load of the
// chosen day; HoldRet keeps its records.
void TruckInv::AddSavedRets() {
    shared::Core& c = s_.core;
    std::string message;
    if (xb::d4top(c.DbHandle[7]) != 0)
        message = "No returns stored!";
    else if (shared::Trim(Text1.Text()).empty())
        message = "You must specify a Valid Date!";
    if (!Checked(message)) return;
    const TruckWeek week = *CollectedWeek;
    const int d = Day();
    {
        shared::UpdateLock lock = LockForSave(s_, *this);
        if (!lock) return;
        setMousePointer(vbHourglass);
        bool failed = false;
        xb::Table* held = c.DbHandle[7];
        for (int rc = xb::d4top(held); !failed && rc == 0; rc = xb::d4skip(held, 1)) {
            const std::string stored = shared::ReadRecord(c, 7);
            const int qty = shared::ToInt(shared::FieldAt(stored, hr::QTY));
            if (qty == 0 || shared::SeekRecord(c, shared::FieldAt(stored, 2, 6), 6) != 0) continue;
            std::string rec = c.RecStr;
            shared::PutTruckCount(
                rec, TruckCount::Loaded, week, d,
                shared::TruckCountOf(shared::TruckCountValue(rec, TruckCount::Loaded, week, d) +
                                     qty));
            c.RecStr = rec;
            failed = shared::WriteRecord(
                         c, 6, static_cast<std::int32_t>(xb::d4recNoLow(c.DbHandle[6]))) != 0;
        }
        setMousePointer(vbDefault);
        if (failed) {
            lock.Release();
            MsgBox(kAnotherUser);
            return;
        }
    }
    MsgBox("Returns Added!");
}

}  // namespace vezo
