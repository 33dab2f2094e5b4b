// The download's day files: what each truck was loaded with, and the round's order quantities
// of the day from the standing orders or the preliminary sales.
#include "vezo/handheld/HhDayFiles.h"

#include "platform/xbase/Calls.h"
#include "shared/records/Core.h"
#include "shared/records/HandheldFiles.h"
#include "shared/records/RecordFields.h"
#include "shared/records/StandingOrders.h"
#include "shared/records/Tables.h"
#include "shared/text/DateHelpers.h"
#include "shared/text/TextHelpers.h"

namespace vezo {

namespace {

// Writes the day files by walking tables that the caller has already opened in these fixed slots,
// cutting fields out of the record text by column, with column 1 the deletion mark. Truck loads
// come from one run of records per truck. Standing orders are read from end to end and matched to
// the round through the customer record, whereas preliminary sales are found by a seek on date and
// round. Seeks on customers need tag CODE selected, and they replace the shared RecStr, so texts
// needed later are copied first.
constexpr int kCust = 1, kTruck = 6, kOrder = 7, kHoliday = 10, kPrelim = 13;
constexpr int kCustCodeTag = 8;

// Padded to the full width, so that a field compares equal to a fixed-width key and can be joined
// into one.
std::string F(const std::string& rec, int col, int width) {
    return shared::PadRight(shared::FieldAt(rec, col, width), width);
}
// Going through a number drops the stored padding, so the output has one form however the field
// was filled.
std::string Num(const std::string& text, int width) {
    return shared::IntPadLeft(std::to_string(shared::ToInt(text)), width);
}
std::string Num(long v, int width) {
    return shared::IntPadLeft(std::to_string(v), width);
}

// A seek follows the selected tag, so a customer code is found only with CODE selected.
void SelectCustomerCode(shared::Core& c) {
    xb::d4tagSelect(c.DbHandle[kCust], c.TagHandle[kCustCodeTag]);
}

}  // namespace

// Day 1 is the start date itself, so day 3 of a week starting 20240107 gives 20240109.
std::string TruckLoadDate(const std::string& weekStart, int day, bool nextWeekDay1) {
    return nextWeekDay1 && day == 1 ? shared::AddDays(weekStart, 7)
                                    : shared::AddDays(weekStart, day - 1);
}

void WriteHhTruckLoads(shared::Core& c, const std::string& xferDir, const DownloadParams& p,
                       const std::string& weekStart, bool nextWeekDay1, std::string* writing) {
    xb::Table* t = c.DbHandle[kTruck];
    const bool next = nextWeekDay1 && p.DownloadDay == 1;
    const std::string loadDate = TruckLoadDate(weekStart, p.DownloadDay, nextWeekDay1);
    // The highest truck: the last record in truck order, passing over freed "00" records (they
    // sort after " 1" to " 9").
    int highest = 0;
    // With no truck but freed records, highest stays 0 and no file is written.
    for (int rc = xb::d4bottom(t); rc == 0 && !xb::d4bof(t) && !xb::d4eof(t);
         rc = xb::d4skip(t, -1)) {
        highest = static_cast<int>(shared::ToInt(F(shared::ReadRecord(c, kTruck), 2, 2)));
        if (highest != 0) break;
    }
    for (int truck = 1; truck <= highest; ++truck) {
        if (p.DownloadRound != 0 && truck != p.DownloadRound) continue;
        // Truck numbers rise, so the first one over 36 ends the loop; a chosen round of 40 writes
        // nothing in single-round mode.
        if (!p.MultiRound && truck > 36) break;
        const std::string tt = shared::IntPadLeft(std::to_string(truck), 2);
        const std::string path = xferDir + "o" + DayFileTag(truck, loadDate, p.MultiRound) + ".odb";
        // Set before Create, so the name is already there when the creation itself throws.
        if (writing) *writing = path;
        shared::OdbFile out;
        out.Create(path, 3);
        // A seek that misses stops at the next higher key, so a truck without product 0001 still
        // starts at its first later product. The result 3 means the end of the table, and a
        // negative one an error.
        int rc = shared::SeekRecord(c, tt + "0001", kTruck);
        for (; rc != 3 && rc >= 0 && !xb::d4eof(t); rc = xb::d4skip(t, 1)) {
            const std::string r = shared::ReadRecord(c, kTruck);
            if (F(r, 2, 2) != tt) break;
            // The days lie four columns apart from column 8: day 1 at 8, day 3 at 16, day 7 at 32.
            // Day 1 of next week has its own field at 176.
            const std::string qty = next ? F(r, 176, 4) : F(r, 8 + 4 * (p.DownloadDay - 1), 4);
            out.WriteRecord({tt, Num(F(r, 4, 4), 4), Num(qty, 4)});
        }
        out.Close();
    }
}

int DownloadParity(int weekParity, int option) {
    // A parity other than 2 counts as 1, and 3 - now swaps the two: in week 2, option 1 gives 1
    // and option 3 gives 2.
    const int now = weekParity == 2 ? 2 : 1;
    const bool sameWeek = option == 0 || option == 3 || option == 5;
    return sameWeek ? now : 3 - now;
}

void WriteHhStandingOrders(shared::Core& c, const std::string& xferDir, const DownloadParams& p,
                           int parity) {
    SelectCustomerCode(c);
    shared::OdbFile out;
    out.Create(xferDir + "s" + p.DayFileTag + ".ord", 3);
    xb::Table* t = c.DbHandle[kOrder];
    const int d = p.DownloadDay;
    for (int rc = xb::d4top(t); rc == 0 && !xb::d4eof(t); rc = xb::d4skip(t, 1)) {
        const std::string order = shared::ReadRecord(c, kOrder);
        const std::string cust = F(order, 2, 4);
        if (cust == "0000") continue;
        if (shared::SeekRecord(c, cust, kCust) != 0) continue;
        // Copied before the holiday is read, because the flag at column 352 is still needed
        // afterwards.
        const std::string custRec = c.RecStr;
        // The round is kept per weekday, six columns apart: day 1 at column 31, day 7 at 67.
        if (shared::ToInt(F(custRec, 25 + 6 * d, 2)) != p.DownloadRound) continue;
        const auto holiday = shared::ReadOrderHoliday(c, kHoliday, cust);
        const long qty =
            shared::OrderQty(order, d, p.SalesDate, parity, F(custRec, 352, 1) == "1", holiday);
        if (qty == 0) continue;
        out.WriteRecord({Num(cust, 4), Num(F(order, 6, 4), 4), Num(qty, 3)});
    }
    out.Close();
}

void ForEachPrelimOrder(shared::Core& c, const DownloadParams& p, bool includeSuspended,
                        const std::function<void(const std::string&, const std::string&)>& each) {
    SelectCustomerCode(c);
    xb::Table* t = c.DbHandle[kPrelim];
    // The key is the date followed by the round. RoundText has to be two characters and SalesDate
    // eight, or the comparison below ends the walk at its first record.
    int rc = shared::SeekRecord(c, p.SalesDate + p.RoundText, kPrelim);
    for (; rc != 3 && rc >= 0 && !xb::d4eof(t); rc = xb::d4skip(t, 1)) {
        const std::string r = shared::ReadRecord(c, kPrelim);
        if (F(r, 14, 2) != p.RoundText || F(r, 6, 8) != p.SalesDate) break;
        const std::string cust = F(r, 2, 4);
        if (cust == "0000" || shared::SeekRecord(c, cust, kCust) != 0) continue;
        if (!includeSuspended && F(c.RecStr, 352, 1) == "1") continue;
        if (shared::ToInt(F(r, 24, 3)) == 0) continue;
        // RecStr still holds this customer's record when the callback starts.
        each(r, cust);
    }
}

void WriteHhPrelimOrders(shared::Core& c, const std::string& xferDir, const DownloadParams& p,
                         bool importDirect, bool includeSuspended) {
    shared::OdbFile out;
    out.Create(xferDir + "s" + p.DayFileTag + (importDirect ? ".odb" : ".ord"), 3);
    ForEachPrelimOrder(c, p, includeSuspended, [&](const std::string& r, const std::string& cust) {
        // The direct import gets the customer code as stored, the order file gets it as a padded
        // number.
        out.WriteRecord(
            {importDirect ? cust : Num(cust, 4), Num(F(r, 20, 4), 4), Num(F(r, 24, 3), 3)});
    });
    out.Close();
}

}  // namespace vezo
