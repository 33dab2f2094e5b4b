// The current cool-room stock, report 17: per inventory product the day's start count less what
// the chosen rounds loaded, plus their returns and the day's purchases, less the credits; with
// its options compared with, and stored as, the next day's count and the products' stock.
// Reads truck, purchase, purcred; reads and writes stockman and product; writes report file 17.
#include "platform/forms/Constants.h"
#include "platform/xbase/Calls.h"
#include "shared/postings/SaveFailed.h"
#include "shared/records/DateEntry.h"
#include "shared/records/RecordFields.h"
#include "shared/records/Tables.h"
#include "shared/records/TruckRecords.h"
#include "shared/reports/ReportFile.h"
#include "shared/reports/ReportText.h"
#include "shared/schema/Tables.h"
#include "shared/text/DateHelpers.h"
#include "shared/text/TextHelpers.h"
#include "vezo/core/SaveLock.h"
#include "vezo/core/State.h"
#include "vezo/deliveries/Stockman.h"

namespace vezo {

using namespace forms;
using shared::TruckCount;
using shared::TruckWeek;
namespace pr = shared::schema::product;
namespace sm = shared::schema::stockman;

// Builds one report line from the product and its figures. Code, description and the gaps between
// them fill 34 characters, so the first figure starts in column 35; the figures then follow in
// equal widths, 9 characters with the discrepancy columns and 11 without. The last column is
// derived less counted: a derived stock of 62 against a count of 60 shows 2, and a minus sign
// means more was counted than derived.
std::string CoolRoomLine(const std::string& code, const std::string& desc, const CoolRoomFigures& f,
                         bool discrepancy) {
    const int w = discrepancy ? 9 : 11;
    auto fig = [w](long v) { return shared::IntPadLeft(std::to_string(v), w); };
    std::string l = " " + code + "  " + shared::PadRight(desc, 25) + "  " + fig(f.start) +
                    fig(f.loaded) + fig(f.returns) + fig(f.purchases) + fig(f.credits) +
                    fig(f.Derived());
    if (discrepancy) l += fig(f.counted) + fig(f.Derived() - f.counted);
    return l;
}

// "&Current Cool Room Stock" for the From date.
void Stockman::Command6_Click() {
    shared::Core& c = s_.core;
    if (s_.Busy != 0) return;
    // While the date box still has the focus its text may not have been through the date check
    // yet, so it is checked here before the date is read.
    if (Text2[0].hasFocus()) Text2[0].setText(shared::CheckDate(c, Text2[0].Text()));
    const bool updateNext = Check4[0].Value() == vbChecked;
    const bool updateProducts = Check1[0].Value() == vbChecked;
    const bool discrepancy = Check4[3].Value() == vbChecked;
    // Ticking the products' update alone writes nothing: it needs the next day's update or the
    // discrepancy option, because the block that stores the stock is entered only with one of
    // those.
    const bool writes = updateNext || (updateProducts && discrepancy);
    // Year-month-day text sorts like the dates themselves, so the range test can compare strings.
    // With a week starting 20240108 the days 20240101 to 20240114 pass.
    const std::string day = shared::DmyToYmd(Text2[0].Text());
    const std::string& weekStart = c.WeekRec.WeekStartDate;
    std::string message;
    if (shared::Trim(Text2[0].Text()).empty())
        message = "You must specify a Valid Date!";
    else if (day < shared::AddDays(weekStart, -7) || day > shared::AddDays(weekStart, 6))
        message = "This date is out of range!";  // the truck table holds these two weeks only
    else if (List2[0].Selected(0) && List2[0].Selected(99))
        message = "Can 't have All rounds and No rounds!";
    else if (writes && s_.UserLevel > 4)
        message = "You have No Access to this function!";
    if (!message.empty()) {
        MsgBox(message);
        return;
    }
    c.ReportNo = 17;
    shared::ReportEnv env = s_.MakeReportEnv();
    // Opened before Busy and the hourglass are set, so this return has nothing to restore.
    if (shared::OpenReportFile(env, 17) != 0) {
        MsgBox(shared::ReportBusyText(env, "Report is being produced by another user!"));
        return;
    }
    s_.Busy = 1;
    setMousePointer(vbHourglass);
    // Entry 0 of these lists means no rounds, 99 all rounds, and 1 to 98 are single rounds. The
    // choices are copied because DoEvents in the loop lets clicks through, and a changed selection
    // would otherwise mix two choices in one report.
    bool loadedRound[100], returnRound[100];
    for (int i = 0; i < 100; ++i) {
        loadedRound[i] = List2[0].Selected(i);
        returnRound[i] = List2[1].Selected(i);
    }
    const bool subtract = Check3[0].Value() == vbChecked;
    const bool fromPurCred = Check3[1].Value() == vbChecked;
    // 1 adds up the credits in purcred, -1 takes the credit field of the day's stockman record,
    // and 0 leaves credits out, with a blank heading. When both sources are possible purcred is
    // used.
    const int creditMode = subtract && fromPurCred ? 1 : subtract && HasCredits ? -1 : 0;
    os::FileTable& files = c.Files;
    const std::string credits = creditMode == 0 ? std::string(discrepancy ? 9 : 11, ' ')
                                : discrepancy   ? "-Credits"
                                                : " -Credits  ";
    const std::string head = " Code  Description" + std::string(16, ' ');
    // The first line holds the columns as start and width, for example 35 and 9, then 44 and 9.
    // These must agree with the widths in CoolRoomLine, so change both together.
    if (discrepancy) {
        files.print(1, " 8110  2 4  825 35 9 44 9 53 9 62 9 71 9 80 9 89 9 98 9");
    } else {
        files.print(1, " 8105  2 4  825 3511 4611 5711 6811 7911 9011");
    }
    const os::DateTime now = c.Clock.now();
    const std::string hm = shared::IntZeroPad(std::to_string(now.hour), 2) + ":" +
                           shared::IntZeroPad(std::to_string(now.minute), 2);
    files.print(1, " Current Cool Room Stock " + Text2[0].Text() + " at " + hm + ".");
    files.print(1, discrepancy ? head + "  Start Qty -Loaded +Returns +Purchs " + credits +
                                     "  Derived Counted  Discrep "
                               : head + "  Start Qty  - Loaded  +Returns  +Purchases " + credits +
                                     "  Stock ");
    files.print(1, " ");

    s_.PeriodFrom = day;
    const std::string nextDay = shared::AddDays(day, 1);
    // This day serves purcred as well as purchase, since sumDay looks both up by it.
    const std::string purchDay = Check2.Value() == vbChecked ? shared::AddDays(day, -1) : day;
    shared::SetWeekOf(c, day);
    const int d = c.DayNo;
    const TruckWeek week = c.TransWeek < weekStart ? TruckWeek::Previous : TruckWeek::Current;
    // The loaded day: the same day, or with "Use Loaded for next day" the next one (after day 7
    // of the current week the next week's day-1 load, after day 7 of the previous week day 1
    // of the current week).
    const bool nextLoaded = Check4[1].Value() == vbChecked;
    const bool addExtras = Check4[2].Value() == vbChecked;
    // Only the loads move to the next day; the returns are still read for week and d. For day 3
    // with the option on, that is the loads of day 4 and the returns of day 3.
    TruckWeek loadWeek = week;
    int loadDay = d;
    bool fromNextWeek = false;
    if (nextLoaded) {
        if (d < 7) {
            loadDay = d + 1;
        } else if (week == TruckWeek::Previous) {
            loadWeek = TruckWeek::Current;
            loadDay = 1;
        } else {
            fromNextWeek = true;
        }
    }
    SelectProductTag();

    // Stays empty when nothing is to be written, and then no commit is made after the loop.
    shared::UpdateLock lock;
    if (writes) {
        lock = LockForSave(s_, *this);
        if (!lock) {
            files.close(1);
            setMousePointer(vbDefault);
            s_.Busy = 0;
            return;
        }
    }
    // Adds up the quantities of one product on purchDay. The key is code then day, so matching
    // records lie together and the walk ends at the first one that differs. No match gives 0; two
    // records of 10 and 5 give 15.
    auto sumDay = [&](int slot, const std::string& code) {
        long sum = 0;
        int rc = shared::SeekRecord(c, code + purchDay, slot);
        while (rc == 0) {
            const std::string rec = shared::ReadRecord(c, slot);
            if (shared::FieldAt(rec, 14, 4) != code || shared::FieldAt(rec, 6, 8) != purchDay)
                break;
            sum += shared::ToInt(shared::FieldAt(rec, 18, 5));
            rc = xb::d4skip(c.DbHandle[slot], 1);
        }
        return sum;
    };
    std::string failed;
    xb::Table* products = c.DbHandle[1];
    // A failed write ends the walk after that product's line is printed; the products after it are
    // neither printed nor stored.
    for (int rc = xb::d4top(products); rc == 0 && failed.empty(); rc = xb::d4skip(products, 1)) {
        const std::string prod = shared::ReadRecord(c, 1);
        if (!OnCountList(prod, CountRules::Load)) continue;
        const long recNo = xb::d4recNoLow(products);
        const std::string code = shared::FieldAt(prod, pr::CODE);
        const std::string desc = shared::ReportText(shared::FieldAt(prod, pr::DESCRIPTN));
        Label1[7].setCaption("  " + code + " " + desc);
        DoEvents();
        CoolRoomFigures f;
        if (shared::SeekRecord(c, day + code, 2) == 0) {
            f.start = static_cast<long>(shared::NumVal(shared::FieldAt(c.RecStr, sm::STOCKCOUNT)));
            if (creditMode == -1)
                f.credits =
                    static_cast<long>(shared::NumVal(shared::FieldAt(c.RecStr, sm::STOCKCRED)));
        }
        if (creditMode == 1) f.credits = sumDay(7, code);
        // A result of 2 means the seek stopped on a later key. The code test inside the loop then
        // ends it at once if that record belongs to another product.
        int trc = shared::SeekRecord(c, code, 6);
        while (trc == 0 || trc == 2) {
            const std::string rec = shared::ReadRecord(c, 6);
            if (shared::FieldAt(rec, 4, 4) != code) break;
            const int truck = shared::ToInt(shared::FieldAt(rec, 2, 2));
            const bool numbered = truck >= 1 && truck <= 98;
            // A truck number outside 1 to 98 counts only under all rounds, and is not used as an
            // index into the arrays. Entry 0 overrules the others.
            if (!loadedRound[0] && (loadedRound[99] || (numbered && loadedRound[truck]))) {
                // The next week's load is a single figure in the truck record, and extras are not
                // added to it.
                if (fromNextWeek) {
                    f.loaded += shared::ToInt(shared::FieldAt(rec, shared::kNextLoadedCol, 4));
                } else {
                    f.loaded += shared::TruckCountValue(rec, TruckCount::Loaded, loadWeek, loadDay);
                    if (addExtras)
                        f.loaded +=
                            shared::TruckCountValue(rec, TruckCount::Extras, loadWeek, loadDay);
                }
            }
            if (!returnRound[0] && (returnRound[99] || (numbered && returnRound[truck])))
                f.returns += shared::TruckCountValue(rec, TruckCount::Returned, week, d);
            trc = xb::d4skip(c.DbHandle[6], 1);
        }
        f.purchases = sumDay(5, code);
        if (updateNext || discrepancy) {
            // Remains 0 when the next day has no record for this product; otherwise it is the
            // number of the record to overwrite.
            std::int32_t next = 0;
            if (shared::SeekRecord(c, nextDay + code, 2) == 0) {
                f.counted =
                    static_cast<long>(shared::NumVal(shared::FieldAt(c.RecStr, sm::STOCKCOUNT)));
                next = static_cast<std::int32_t>(xb::d4recNoLow(c.DbHandle[2]));
            }
            const std::string derived = shared::IntPadLeft(std::to_string(f.Derived()), 6);
            if (updateNext) {
                std::string r = c.RecStr;
                shared::PutField(r, sm::DATE, nextDay);
                shared::PutField(r, sm::PRODCODE, code);
                shared::PutField(r, sm::STOCKCOUNT, derived);
                c.RecStr = r;
                if (shared::WriteRecord(c, 2, next) != 0) failed = "stockman";
            }
            // Looking the product up by code changes the table's order and position. The report's
            // order and the remembered record are put back afterwards, or the outer loop would go
            // on from the wrong place. A failed stockman write skips this step.
            if (updateProducts && failed.empty()) {
                shared::SelectTag(c, 1);
                if (shared::SeekRecord(c, code, 1) == 0) {
                    std::string r = c.RecStr;
                    shared::PutField(r, pr::STOCK, derived);
                    c.RecStr = r;
                    if (shared::WriteRecord(
                            c, 1, static_cast<std::int32_t>(xb::d4recNoLow(products))) != 0)
                        failed = "product";
                }
                SelectProductTag();
                xb::d4goLow(products, recNo, 0);
            }
        }
        files.print(1, CoolRoomLine(code, desc, f, discrepancy));
    }
    SelectProductTag();
    // The commit is also made after a failed write, which is why the message below says that the
    // earlier products are stored.
    if (lock && !shared::CommitSave(lock, *this)) return;
    // Both updates have changed what the count list shows, so it is filled again from the product
    // table.
    if (updateProducts && updateNext && failed.empty()) {
        ClearList();
        listRules_ = CountRules::Load;
        for (int rc = xb::d4top(products); rc == 0; rc = xb::d4skip(products, 1)) {
            const std::string prod = shared::ReadRecord(c, 1);
            if (OnCountList(prod, CountRules::Load)) AddStockLine(prod);
        }
    }
    Label1[7].setCaption("");
    files.close(1);
    shared::CreateRepIndex(env);
    setMousePointer(vbDefault);
    s_.Busy = 0;
    if (!failed.empty()) {
        MsgBox("The " + failed +
               " table could not be written!  The products before it are stored: check them.");
        return;
    }
    Command3.SetFocus();
}

}  // namespace vezo
