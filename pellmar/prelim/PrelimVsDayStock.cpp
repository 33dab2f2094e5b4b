// Report 91 against day stock: for a date and round, each product's preliminary total beside
// the round's day stock of that fortnight week and day, with the difference.
#include <string>

#include "pellmar/core/State.h"
#include "pellmar/prelim/Prelim.h"
#include "pellmar/prelim/PrelimReports.h"
#include "platform/forms/Constants.h"
#include "platform/xbase/Calls.h"
#include "shared/records/RecordFields.h"
#include "shared/records/Tables.h"
#include "shared/reports/ReportFile.h"
#include "shared/reports/ReportText.h"
#include "shared/schema/Tables.h"
#include "shared/text/DateHelpers.h"
#include "shared/text/TextHelpers.h"

namespace pellmar {

namespace pr = shared::schema::product;
namespace ds = shared::schema::daystock;

using namespace prelimrep;
using shared::FieldAt;

// Prints report 91 by walking the product table once and setting two sums side by side for each
// product: PrelimDayTotal for the date and round, and the day stock records of the same round,
// week and day. Input is checked after the report file is opened, so a refusal has to close file 1
// again. BeginReport turns the date into the day number that the stock key and the heading need,
// and EndReport finishes the run.
void Prelim::Command9_Click() {
    shared::Core& c = s_.core;
    shared::ReportEnv env = s_.MakeReportEnv();
    c.ReportNo = 91;
    std::string msg;
    if (shared::OpenReportFile(env, 91) != 0)
        msg = shared::ReportBusyText(env, "Report is in use!");
    std::string round = shared::PadLeft(Text1[1].Text(), 2);
    if (shared::ToInt(Text1[1].Text()) == 0) {
        round.clear();
        // Later messages replace earlier ones, so a missing date is reported before a missing
        // round or a busy file.
        msg = "Need Round / Truck for this report ";
    }
    const std::string d = shared::DmyToYmd(Text1[0].Text(), shared::BlankDate::ByPosition);
    if (shared::RTrim(d).empty()) msg = "Need Date";
    if (!msg.empty()) {
        c.Files.close(1);
        MsgBox(msg);
        return;
    }
    const int day = BeginReport(d);
    // Round, week and day in one string: round 1, the second entry of Combo3 and day 3 give "
    // 123".
    const std::string key = round + std::to_string(Combo3.ListIndex() + 1) + std::to_string(day);
    os::FileTable& f = c.Files;
    s_.Rep.FontCode = 9;
    f.print(1, " 9 93  2 4  725 3610 5010 64 6");
    f.print(1, " Prelim  Products  Round " + Text1[1].Text() + "  " + Text1[0].Text() + "  " +
                   s_.DayName[static_cast<std::size_t>(day)] + "  vs Day Stock Totals");
    f.print(1, " ");
    f.print(1, " Code Name" + std::string(24, ' ') + " Prelim Tot      Daystock      Diff");
    xb::Table* prods = c.DbHandle[kProdSlot];
    xb::Table* stock = c.DbHandle[kPrelimDayStockSlot];
    // Without a product table rc starts at 3, so the loop is skipped and the report has headings
    // alone.
    for (int rc = prods ? xb::d4top(prods) : 3; rc == 0 && !xb::d4eof(prods);
         rc = xb::d4skip(prods, 1)) {
        const std::string prod = shared::ReadRecord(c, kProdSlot);
        const std::string code = FieldAt(prod, pr::CODE);
        const long total = PrelimDayTotal(c, d, code, round);
        double dayStock = 0;
        // A seek may also stop on the next higher key (2), so the product and key of the record
        // are compared before its quantity counts; the first one that differs ends the sum.
        if (stock)
            for (int st = shared::SeekRecord(c, code + key, kPrelimDayStockSlot,
                                             shared::EmptyKey::Seek);
                 (st == 0 || st == 2) && !xb::d4eof(stock); st = xb::d4skip(stock, 1)) {
                const std::string r = shared::ReadRecord(c, kPrelimDayStockSlot);
                if (FieldAt(r, ds::PRODCODE) != code || FieldAt(r, ds::RDWKDAY) != key) break;
                dayStock += shared::NumVal(FieldAt(r, ds::QTY));
            }
        // Products with nothing on either side are left out. A total of 120 against a stock of 100
        // prints a difference of 20.
        if (static_cast<double>(total) + dayStock <= 0) continue;
        f.print(1, " " + code + " " +
                       shared::PadRight(shared::ReportText(FieldAt(prod, pr::DESCRIPTN)), 25) +
                       shared::PadLeft(std::to_string(total), 14) +
                       shared::PadLeft(shared::DecimalText(dayStock), 14) +
                       shared::PadLeft(shared::DecimalText(static_cast<double>(total) - dayStock),
                                       10));
    }
    EndReport(env);
}

}  // namespace pellmar
