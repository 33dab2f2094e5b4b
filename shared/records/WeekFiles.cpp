// Readers and writers of "Week.dat" (one whole record) and "Monthend.dat" (one number by record),
// and the reader of the closed period.
#include "shared/records/WeekFiles.h"

#include "platform/xbase/Calls.h"
#include "shared/records/Core.h"
#include "shared/records/FixedFiles.h"
#include "shared/records/RecordFields.h"
#include "shared/records/Tables.h"
#include "shared/schema/Tables.h"
#include "shared/text/DateHelpers.h"
#include "shared/text/TextHelpers.h"

namespace shared {
namespace {

// Opens a file (refused when cut inside a record), runs fn on it and closes the file number
// again, also when fn throws. With held set, a file that ends before record held is refused
// (kNoRecordThere).
template <class Fn>
auto withFixedFile(Core& core, std::string name, int fileNo, int recLen, Fn fn, int held = 0) {
    const std::int32_t records = OpenWholeRecords(core, name, fileNo, recLen);
    struct Closer {
        Core& c;
        int no;
        ~Closer() { c.Files.close(no); }
    } closer{core, fileNo};
    if (records < held) throw os::Error("read", core.Files.path(fileNo), kNoRecordThere);
    return fn();
}

}  // namespace

std::string WeekRecord::Text() const {
    return PadRight(WeekDay1, 1) + PadRight(WeekStartDate, 8) + PadRight(WeekEndDate, 8) +
           PadRight(DaysPosted, 7);
}

WeekRecord WeekRecord::FromText(std::string_view text) {
    std::string s = PadRight(text, kLen);
    WeekRecord r;
    r.WeekDay1 = s.substr(0, 1);
    r.WeekStartDate = s.substr(1, 8);
    r.WeekEndDate = s.substr(9, 8);
    r.DaysPosted = s.substr(17, 7);
    return r;
}

namespace {
// Record recNo of "Week.dat" through file number 1, read or written whole.
WeekRecord ReadWeekRecord(Core& core, int recNo) {
    return withFixedFile(core, "Week", 1, WeekRecord::kLen,
                         [&] { return WeekRecord::FromText(core.Files.getRecord(1, recNo)); });
}
void WriteWeekRecord(Core& core, int recNo, const WeekRecord& rec) {
    withFixedFile(core, "Week", 1, WeekRecord::kLen,
                  [&] { core.Files.putRecord(1, recNo, rec.Text()); });
}
}  // namespace

WeekRecord ReadWeekFile(Core& core) {
    return ReadWeekRecord(core, 1);
}

WeekRecord ReadStoredWeek(Core& core) {
    return withFixedFile(
        core, "Week", 1, WeekRecord::kLen,
        [&] { return WeekRecord::FromText(core.Files.getRecord(1, 1)); }, 1);
}

void WriteWeekFile(Core& core, const WeekRecord& rec) {
    WriteWeekRecord(core, 1, rec);
}

WeekRecord ReadWeekBefore(Core& core) {
    return ReadWeekRecord(core, 2);
}

void WriteWeekBefore(Core& core, const WeekRecord& rec) {
    WriteWeekRecord(core, 2, rec);
}

WeekRecord WeekBeforeOf(const WeekRecord& left, const WeekRecord& rolled) {
    const std::string start = AddDays(rolled.WeekStartDate, -7);
    if (left.WeekStartDate == start) return left;
    WeekRecord before;
    before.WeekDay1 = rolled.WeekDay1;
    before.WeekStartDate = start;
    before.WeekEndDate = AddDays(rolled.WeekStartDate, -1);
    return before;
}

bool PostedMarksOf(Core& core, const std::string& weekStart, std::string& daysPosted) {
    for (const WeekRecord& w : {ReadWeekFile(core), ReadWeekBefore(core)})
        if (w.WeekStartDate == weekStart) {
            daysPosted = w.DaysPosted;
            return true;
        }
    return false;
}

std::int32_t ReadMonthend(Core& core, int recNo, int fileNo) {
    return withFixedFile(core, "Monthend", fileNo, 4,
                         [&] { return core.Files.getLong(fileNo, recNo); });
}

std::int32_t ReadStoredMonthend(Core& core, int recNo, int fileNo) {
    return withFixedFile(
        core, "Monthend", fileNo, 4, [&] { return core.Files.getLong(fileNo, recNo); }, recNo);
}

void WriteMonthend(Core& core, int recNo, std::int32_t value, int fileNo) {
    withFixedFile(core, "Monthend", fileNo, 4,
                  [&] { core.Files.putLong(fileNo, recNo, value); });
}

std::int32_t PeriodOf(std::string_view ymd) {
    std::string s = PadRight(ymd, 8);
    return static_cast<std::int32_t>(ToInt(s.substr(0, 4))) * 12 + ToInt(s.substr(4, 2));
}

std::int32_t TurnParity(std::int32_t parity) { return parity == 2 ? 1 : 2; }

namespace {

// The closed period of the weekend table t in its selected order: the week-ending date of its
// last record unless that record is freed, else 8 blanks. rc: the status of going there.
std::string ClosedOf(xb::Table* t, int& rc) {
    namespace we = schema::weekend;
    std::string closed(8, ' ');
    rc = xb::d4bottom(t);
    if (rc == 0) {
        char buf[512];
        const int n = xb::u4ncpy(buf, xb::d4recordLow(t), sizeof buf);
        const std::string rec(buf, static_cast<std::size_t>(n));
        if (FieldAt(rec, we::CUSTCODE) != "0000") closed = FieldAt(rec, we::WEDATE);
    }
    return closed;
}

}  // namespace

std::string ReadClosedDate(Core& core, int slot) {
    xb::Table* t = core.DbHandle[static_cast<std::size_t>(slot)];
    if (!t) {
        core.RetCode = kNoTable;
        return std::string(8, ' ');
    }
    int rc = 0;
    std::string closed = ClosedOf(t, rc);
    core.RetCode = static_cast<std::int16_t>(rc);
    return closed;
}

void ReadClosedDateAgain(Core& core, std::string& closedDate) {
    if (core.Bypass) return;
    const std::string path = core.DataDir + "weekend";
    xb::Table* t = xb::d4open(core.CbHandle, path);
    if (!t) {
        xb::code4errorCode(core.CbHandle, 0);
        return;
    }
    if (xb::i4open(t, path)) {
        if (xb::Tag* tag = xb::d4tag(t, "WEDATE")) {
            xb::d4tagSelect(t, tag);
            int rc = 0;
            const std::string closed = ClosedOf(t, rc);
            if (rc == 0 || rc == xb::kEof) closedDate = closed;
        }
    }
    xb::d4close(t);
    xb::code4errorCode(core.CbHandle, 0);
}

}  // namespace shared
