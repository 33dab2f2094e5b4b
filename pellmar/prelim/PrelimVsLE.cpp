// Report 109: for a date and round, each product's preliminary total beside the truck's Loaded
// plus Extras of that day (this week's or last week's columns), with the difference; "Only
// Positive values" keeps the shortfalls, "Pick List" shows them as crates and units, and "Add
// Difference to Extras" adds them to the truck's Extras of the day.
#include <string>
#include <vector>

#include "pellmar/core/State.h"
#include "pellmar/prelim/Prelim.h"
#include "pellmar/prelim/PrelimReports.h"
#include "platform/forms/Constants.h"
#include "platform/xbase/Calls.h"
#include "shared/records/RecordFields.h"
#include "shared/records/Tables.h"
#include "shared/records/TruckRecords.h"
#include "shared/reports/ReportFile.h"
#include "shared/reports/ReportText.h"
#include "shared/schema/Tables.h"
#include "shared/text/DateHelpers.h"
#include "shared/text/TextHelpers.h"

namespace pellmar {

namespace pr = shared::schema::product;
namespace tr = shared::schema::truck;

using namespace prelimrep;
using shared::FieldAt;

// The report lines and the Extras changes are collected in memory during the product walk. They
// are printed and handed on only after the whole list has passed the size check, so a refusal
// leaves neither half done.
void Prelim::PrelimVsLE() {
    shared::Core& c = s_.core;
    shared::ReportEnv env = s_.MakeReportEnv();
    c.ReportNo = 109;
    std::string msg;
    // The file is opened before the input is checked, so the refusal below has to close it again.
    // A later check overwrites msg, and the user sees the last problem found.
    if (shared::OpenReportFile(env, 109) != 0)
        msg = shared::ReportBusyText(env, "Report is in use!");
    std::string round = shared::PadLeft(Text1[1].Text(), 2);
    if (shared::ToInt(Text1[1].Text()) == 0) {
        round.clear();
        msg = "Need Round / Truck for this report ";
    }
    const std::string d = shared::DmyToYmd(Text1[0].Text(), shared::BlankDate::ByPosition);
    const std::string weekStart = c.WeekRec.WeekStartDate;
    bool previous = false;
    // Blank is tested first because an empty date sorts before weekStart and would be reported as
    // too old. The other tests compare year-first strings, whose text order is date order.
    if (shared::RTrim(d).empty()) {
        msg = "Need Date";
    } else if (d > c.WeekRec.WeekEndDate) {
        msg = "Invalid Date (Future Date)";
    } else if (d < weekStart) {
        // With a week starting on the 15th, the 8th to the 14th use last week's columns and the
        // 7th is refused.
        previous = true;
        // The truck inventory holds this week and the last one only.
        if (d < shared::AddDays(weekStart, -7)) msg = "Invalid Date (Before Previous Week)";
    }
    if (!msg.empty()) {
        c.Files.close(1);
        MsgBox(msg);
        return;
    }
    const bool positive = Check2[4].Value() == forms::vbChecked;
    // Pick and add both depend on positive, so p - l is above zero wherever crates are worked out
    // or Extras are raised.
    const bool pick = positive && Check2[6].Value() == forms::vbChecked;
    const bool add = positive && Check2[5].Value() == forms::vbChecked;
    const int day = BeginReport(d);
    const shared::TruckWeek week = previous ? shared::TruckWeek::Previous : shared::TruckWeek::Current;
    std::vector<std::string> out;
    s_.Rep.FontCode = pick ? 10 : 9;
    out.push_back(pick ? "10 70  2 4  725 3610 5010" : " 9 93  2 4  725 3610 5010 64 6");
    out.push_back(" Prelim  Products  Round " + Text1[1].Text() + "  " + Text1[0].Text() + "  " +
                  s_.DayName[static_cast<std::size_t>(day)] + "  vs Loaded + Extras");
    out.push_back(positive ? "#5 Positive values only." : " ");
    out.push_back(" Code Name" + std::string(24, ' ') +
                  (pick ? "     Crates        Units  " : " Prelim Tot    Load+Extra      Diff"));
    std::vector<TruckChange> extras;
    std::string tooLarge;
    // A product table that is not open gives a non-zero rc, which skips the loop and leaves the
    // headings alone.
    xb::Table* prods = c.DbHandle[kProdSlot];
    for (int rc = prods ? xb::d4top(prods) : 3; rc == 0 && !xb::d4eof(prods);
         rc = xb::d4skip(prods, 1)) {
        const std::string prod = shared::ReadRecord(c, kProdSlot);
        const std::string code = FieldAt(prod, pr::CODE);
        const long p = PrelimDayTotal(c, d, code, round);
        long l = 0, extra = 0;
        // A product without a record for this truck keeps l and extra at 0, so its whole
        // preliminary total is the difference.
        if (c.DbHandle[kTruckSlot] &&
            shared::SeekRecord(c, round + code, kTruckSlot, shared::EmptyKey::Seek) == 0 &&
            FieldAt(c.RecStr, tr::TRUCK) + FieldAt(c.RecStr, tr::PRODCODE) == round + code) {
            extra = shared::TruckCountValue(c.RecStr, shared::TruckCount::Extras, week, day);
            // l already contains extra; extra is kept apart for the size check below.
            l = shared::TruckCountValue(c.RecStr, shared::TruckCount::Loaded, week, day) + extra;
        }
        if (p + l < 1 || (positive && l >= p)) continue;
        const std::string head =
            " " + code + " " + shared::PadRight(shared::ReportText(FieldAt(prod, pr::DESCRIPTN)), 25);
        if (pick) {
            // With p 50, l 20 and 12 units a crate, the 30 short print as 2 crates and 6 units;
            // with no crate size they print as 30 units.
            const long k = shared::ToInt(FieldAt(prod, pr::UNITSCRATE));
            const long crates = k != 0 ? (p - l) / k : 0;
            const long units = k != 0 ? (p - l) % k : p - l;
            out.push_back(head + shared::PadLeft(std::to_string(crates), 14) +
                          shared::PadLeft(std::to_string(units), 14));
            out.push_back("");
        } else {
            out.push_back(head + shared::PadLeft(std::to_string(p), 14) +
                          shared::PadLeft(std::to_string(l), 14) +
                          shared::PadLeft(std::to_string(p - l), 10));
        }
        if (add) {
            // The limit applies to the resulting Extras, not to the difference: 10 there now and
            // 20 short makes 30. The walk goes on after a failure so that one message can name
            // each product that does not fit.
            if (extra + p - l > kMaxTruckCount)
                tooLarge += "\r" + code + " " + shared::Trim(FieldAt(prod, pr::DESCRIPTN)) + " (" +
                            std::to_string(extra + p - l) + ")";
            extras.push_back({round, code, shared::TruckCountCol(shared::TruckCount::Extras, week, day),
                              p - l, true});
        }
    }
    if (!tooLarge.empty()) {
        EndReport(env);
        MsgBox("These Extras would not fit the truck inventory (at most 9999)! Nothing has been "
               "written:" + tooLarge);
        return;
    }
    for (const std::string& line : out) c.Files.print(1, line);
    EndReport(env);
    // The list is empty unless add was set.
    WriteTruckChanges(s_, *this, extras);
}

}  // namespace pellmar
