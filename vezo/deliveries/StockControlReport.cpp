// The stock control report, report 17: per inventory product the start count of the period, its
// sales, purchases and credits, the balance, the next morning's count and what is missing.
// Reads product, stockman, invprod, purchase, purcred and prelim as Stockman opened them; writes
// the user's report file 17.
#include "platform/forms/Constants.h"
#include "platform/xbase/Calls.h"
#include "shared/records/DateEntry.h"
#include "shared/records/RecordFields.h"
#include "shared/records/Tables.h"
#include "shared/reports/Printing.h"
#include "shared/reports/ReportFile.h"
#include "shared/reports/ReportText.h"
#include "shared/schema/Tables.h"
#include "shared/text/DateHelpers.h"
#include "shared/text/TextHelpers.h"
#include "vezo/core/State.h"
#include "vezo/deliveries/Stockman.h"

namespace vezo {

using namespace forms;
namespace pr = shared::schema::product;
namespace sm = shared::schema::stockman;
namespace ip = shared::schema::invprod;

namespace {
// Command2_Click turns the ticks and dates into a format, a credit mode and a period, then sends
// each product on the count list through Figures and StockControlLine into the report file.
// Figures gathers the numbers by single seeks in stockman and by summing runs of records, mostly
// through SumUntil. It reads PeriodFrom, PeriodTo and TransWeek from the shared state, so these
// must be set before the product loop starts. Command3_Click shows the last report produced.
constexpr int kReportNo = 17;

// Right-aligned in 11 characters, the width of each figure column in the layouts.
std::string Fig(long v) {
    return shared::IntPadLeft(std::to_string(v), 11);
}
// The cast drops any fraction, so 12.9 counts as 12.
long Whole(const std::string& text) {
    return static_cast<long>(shared::NumVal(text));
}
}  // namespace

// Take start 100, purchases 50, sales 120, credits 5 and an actual count of 20. The balance is 30.
// Short ends with 25, the balance less credits; NoCredits ends with 10 missing; Credits ends with
// 5 missing, as the credits explain part of the gap. A negative figure means more was counted than
// expected.
std::string StockControlLine(StockFormat format, const std::string& code, const std::string& desc,
                             const StockFigures& f) {
    const long balance = f.start + f.purchase - f.sales;
    std::string l = " " + code + "  " + shared::PadRight(desc, 25) + "  ";
    if (format == StockFormat::Short)
        return l + Fig(f.start) + Fig(f.sales) + Fig(f.purchase) + Fig(f.credits) +
               Fig(balance - f.credits);
    l += Fig(f.start) + Fig(f.sales) + Fig(f.purchase) + Fig(balance) + Fig(f.actual);
    if (format == StockFormat::Credits)
        return l + Fig(f.credits) + Fig(balance - f.actual - f.credits);
    return l + Fig(balance - f.actual);
}

// Needs a tag that keeps the wanted records next to each other from key onwards, as the sum stops
// at the first record that does not fit.
long Stockman::SumUntil(int slot, const std::string& key, const std::string& code, int prodCol,
                        int dateCol, const std::string& last, int qtyCol, int qtyWidth) {
    shared::Core& c = s_.core;
    long sum = 0;
    int rc = shared::SeekRecord(c, key, slot);
    // Code 2 means the key was not found and the table stands at the next record. It is accepted
    // so that a period whose first day has no record still finds its later days.
    while (rc == 0 || rc == 2) {
        const std::string rec = shared::ReadRecord(c, slot);
        // Tested before adding, because an inexact seek may already stand on another product or
        // past the last date. Dates are year-first text, so comparing them as text gives date
        // order.
        if (shared::FieldAt(rec, prodCol, 4) != code || shared::FieldAt(rec, dateCol, 8) > last)
            break;
        sum += shared::ToInt(shared::FieldAt(rec, qtyCol, qtyWidth));
        rc = xb::d4skip(c.DbHandle[slot], 1);
    }
    return sum;
}

StockFigures Stockman::Figures(const std::string& code, StockFormat format, int creditMode,
                               const std::string& purchFrom, const std::string& purchTo) {
    shared::Core& c = s_.core;
    const std::string& from = s_.PeriodFrom;
    const std::string& to = s_.PeriodTo;
    // Only an exact hit on date and product counts. A day without a record gives 0.
    auto stockOf = [&](const std::string& date, shared::schema::Col col) {
        return shared::SeekRecord(c, date + code, 2) == 0 ? Whole(shared::FieldAt(c.RecStr, col))
                                                          : 0L;
    };
    auto purchCredits = [&] { return SumUntil(7, code + purchFrom, code, 14, 6, purchTo, 18, 5); };
    StockFigures f;
    f.start = stockOf(from, sm::STOCKCOUNT);
    // In the Short format the two ticks add up: stored credits of every day in the period, and
    // purchase credits. Otherwise creditMode picks one source: 1 the purchase credits, -1 the
    // stored credits of the first day, and 0 leaves the credits at 0.
    if (format == StockFormat::Short) {
        if (Check3[0].Value() == vbChecked)
            for (std::string d = from; d <= to; d = shared::AddDays(d, 1))
                f.credits += stockOf(d, sm::STOCKCRED);
        if (Check3[1].Value() == vbChecked) f.credits += purchCredits();
    } else if (creditMode == 1) {
        f.credits = purchCredits();
    } else if (creditMode == -1) {
        f.credits = stockOf(from, sm::STOCKCRED);
    }
    if (Check3[2].Value() == vbChecked) {
        // The prelim key has the date before the product, and from is also the last date, so just
        // that one day is summed.
        f.sales = SumUntil(8, from + code, code, 20, 6, from, 24, 3);
    } else {
        // Sales are kept per week with seven daily quantities. The seek starts at the week holding
        // the first day of the period, which SetWeekOf put in TransWeek.
        int rc = shared::SeekRecord(c, code + c.TransWeek, 4);
        while (rc == 0 || rc == 2) {
            const std::string rec = shared::ReadRecord(c, 4);
            const std::string week = shared::FieldAt(rec, ip::DATE);
            if (shared::FieldAt(rec, ip::PRODCODE) != code || week > to) break;
            for (int j = 1; j <= 7; ++j) {
                const std::string day = shared::AddDays(week, j - 1);
                // Quantity 1 belongs to the week's own date. For a period from the third to the
                // fourth day of a week, only quantities 3 and 4 are added.
                if (day >= from && day <= to)
                    f.sales += shared::ToInt(shared::FieldAt(rec, ip::QTY(j)));
            }
            rc = xb::d4skip(c.DbHandle[4], 1);
        }
    }
    f.purchase = SumUntil(5, code + purchFrom, code, 14, 6, purchTo, 18, 5);
    // The count of the morning after the period closes it, just as the count of its first day
    // opens it. Without a record it is 0, and the whole balance then shows as missing.
    f.actual = stockOf(shared::AddDays(to, 1), sm::STOCKCOUNT);
    return f;
}

// "&Produce Stock Control Report": every inventory product's line of the period in the boxes.
void Stockman::Command2_Click() {
    shared::Core& c = s_.core;
    if (s_.Busy != 0) return;
    // A box that still has the focus has not had its text checked by leaving it, so that is done
    // here.
    for (int i = 0; i < 2; ++i)
        if (Text2[i].hasFocus()) Text2[i].setText(shared::CheckDate(c, Text2[i].Text()));
    std::string message;
    if (shared::Trim(Text2[0].Text()).empty() || shared::Trim(Text2[1].Text()).empty())
        message = "You must specify a Valid Date!";
    if (Check3[2].Value() == vbChecked && Text2[0].Text() != Text2[1].Text())
        MsgBox("If from Prelim Sales then for one day only!");
    if (!message.empty()) {
        MsgBox(message);
        return;
    }
    // The report file is opened once every other check has passed, so a refused run leaves
    // the last report as it was.
    c.ReportNo = kReportNo;
    shared::ReportEnv env = s_.MakeReportEnv();
    if (shared::OpenReportFile(env, kReportNo) != 0) {
        MsgBox(shared::ReportBusyText(env, "Report is being produced by another user!"));
        return;
    }
    s_.Busy = 1;
    setMousePointer(vbHourglass);
    // Unticking the box here also affects Figures, which reads it again for the Short format.
    if (!HasCredits) Check3[0].setValue(vbUnchecked);
    const bool subtract = Check3[0].Value() == vbChecked;
    // The first box alone gives -1 and both boxes give 1. The second box without the first gives
    // 0, though the Short format still adds the purchase credits for it.
    const int creditMode = !subtract ? 0 : Check3[1].Value() == vbChecked ? 1 : -1;
    const StockFormat format = Check3[3].Value() == vbChecked ? StockFormat::Short
                               : creditMode == 0              ? StockFormat::NoCredits
                                                              : StockFormat::Credits;
    os::FileTable& files = c.Files;
    // The pairs are start column and width: 3511 is column 35 with width 11, and the next figure
    // starts at 46. StockControlLine fills the same positions.
    const char* layout[] = {" 9100  2 4  825 3511 4611 5711 6811 7911 901110111",
                            " 9115  2 4  825 3511 4611 5711 6811 7911 901110111",
                            " 9104  2 4  825 3511 4611 5711 6811 7911 9011"};
    const char* heading[] = {
        "Start Qty      Sales   Purchase   -Credit    Balance ",
        "Start Qty      Sales   Purchase    Balance     Actual   -Credits   Missing ",
        "Start Qty      Sales   Purchase    Balance     Actual   Missing "};
    // The format's number picks both layout and heading, so StockFormat must number Short, Credits
    // and NoCredits in the order of these arrays.
    const int fi = static_cast<int>(format);
    files.print(1, layout[fi]);
    files.print(1,
                " Stock Control Report  from " + Text2[0].Text() + " to " + Text2[1].Text() + ".");
    files.print(1, " Code  Description" + std::string(16, ' ') + heading[fi]);
    files.print(1, " ");

    // Figures reads both dates from the shared state and compares them as text, hence the
    // year-first form.
    s_.PeriodFrom = shared::DmyToYmd(Text2[0].Text());
    s_.PeriodTo = shared::DmyToYmd(Text2[1].Text());
    const bool prevDay = Check2.Value() == vbChecked;
    // With the box ticked, purchases and purchase credits are taken one day earlier than sales and
    // counts: a period from the 10th to the 12th uses purchases from the 9th to the 11th.
    const std::string purchFrom = prevDay ? shared::AddDays(s_.PeriodFrom, -1) : s_.PeriodFrom;
    const std::string purchTo = prevDay ? shared::AddDays(s_.PeriodTo, -1) : s_.PeriodTo;
    // Sets TransWeek, the week part of the key with which Figures seeks the sales.
    shared::SetWeekOf(c, s_.PeriodFrom);
    SelectProductTag();

    xb::Table* products = c.DbHandle[1];
    // Figures seeks in other slots than the product table's, so the position here holds and the
    // skip goes on to the next product.
    for (int rc = xb::d4top(products); rc == 0; rc = xb::d4skip(products, 1)) {
        const std::string prod = shared::ReadRecord(c, 1);
        if (!OnCountList(prod, CountRules::Load)) continue;
        const std::string code = shared::FieldAt(prod, pr::CODE);
        const std::string desc = shared::ReportText(shared::FieldAt(prod, pr::DESCRIPTN));
        Label1[7].setCaption("  " + code + " " + desc);
        // Lets the progress caption be painted. Clicks that arrive here on the produce or display
        // button return at once because Busy is set.
        DoEvents();
        const StockFigures f = Figures(code, format, creditMode, purchFrom, purchTo);
        files.print(1, StockControlLine(format, code, desc, f));
    }
    SelectProductTag();
    files.print(1, "# 1" + std::string(180, '-'));
    Label1[7].setCaption("");
    // Closed before the index is made, so that the last lines are in the file.
    files.close(1);
    shared::CreateRepIndex(env);
    setMousePointer(vbDefault);
    Command3.SetFocus();
    s_.Busy = 0;
}

// "&Display Report": report 17 as last produced, on the screen or to the print dialog.
void Stockman::Command3_Click() {
    // The report may still be being written, so it is not shown during a run.
    if (s_.Busy != 0) return;
    s_.core.ReportNo = kReportNo;
    shared::ReportEnv env = s_.MakeReportEnv();
    const bool onScreen = Option1[0].Value();
    shared::ShowReport(env, onScreen);
    if (!onScreen) env.rep.ColReport = 0;
}

}  // namespace vezo
