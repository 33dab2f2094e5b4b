// The stock reconciliation form: layout, load and unload, report 14 of every inventory product
// (listed stock, the day's returns and purchases, the difference) and the reconcile that sets the
// listed stock under the update lock. A close asked for meanwhile stops the run.
#include "vezo/deliveries/StockRec.h"

#include "platform/forms/Constants.h"
#include "platform/forms/Runtime.h"
#include "platform/xbase/Calls.h"
#include "shared/postings/SaveFailed.h"
#include "shared/records/DateEntry.h"
#include "shared/records/RecordFields.h"
#include "shared/records/Tables.h"
#include "shared/records/TruckRecords.h"
#include "shared/reports/Printing.h"
#include "shared/reports/ReportFile.h"
#include "shared/reports/ReportText.h"
#include "shared/schema/Tables.h"
#include "shared/text/DateHelpers.h"
#include "shared/text/TextHelpers.h"
#include "vezo/core/SaveLock.h"
#include "vezo/core/Slots.h"
#include "vezo/core/State.h"
#include "vezo/deliveries/Stockman.h"

namespace vezo {

using namespace forms;
namespace pr = shared::schema::product;

namespace {
constexpr int kReportNo = 14;
std::string Pad10(long v) {
    return shared::IntPadLeft(std::to_string(v), 10);
}
// Reads the stock figure as a number, so Reconcile compares it with Calc by value and not by how
// the field is padded.
long ListOf(const std::string& prod) {
    return static_cast<long>(shared::NumVal(shared::FieldAt(prod, pr::STOCK)));
}
}  // namespace

// Diff is List less Calc, so a positive figure means the product list holds more than the day's
// records account for: List 120 and Calc 92 give 28, List 80 and Calc 92 give -12.
std::string StockRecLine(const std::string& code, const std::string& desc, long list, long calc) {
    return " " + code + "  " + shared::PadRight(desc, 25) + Pad10(list) + Pad10(calc) +
           Pad10(list - calc);
}

StockRec::StockRec(State& s) : Form(s.core.Rt, "StockRec"), s_(s) {
    setCaption("Stock Reconciliation");
    setBorderStyle(vbFixedDialog);
    setMinButton(false);
    setMaxButton(false);
    Move(0, 0, 7800, 5400);
    Label1[0].setWordWrap(true);
    Label1[0].setCaption(
        "This screen will produce a report showing the difference between the Stock listed in "
        "the Product List and the Stock derived from the Returns from  All   trucks for the "
        "day.     The system will take account of purchases/orders entered for the day "
        "specified but more meaningful  figures are dependent on  NO  purchases/orders  being "
        "entered for that day at the time of producing the report.     To set the Product List "
        "figure equal to the sum of the Returns from ALL trucks  ( and  Purchases / Orders )  "
        "then left click the Reconcile button.  ");
    Label1[0].Move(120, 120, 7440, 2000);
    Label1[1].setCaption("Date");
    Label1[1].Move(120, 2340, 500, 255);
    Text1.setMaxLength(10);
    Text1.Move(660, 2280, 1155, 315);
    Label1[2].setCaption("The date will in most instances be the current date");
    Label1[2].Move(1980, 2340, 5580, 255);
    Frame1.setCaption("Output");
    Frame1.Move(120, 2760, 2400, 960);
    Option1[0].setCaption("Screen");
    Option1[0].setContainer(&Frame1);
    Option1[0].Move(120, 270, 1500, 255);
    Option1[1].setCaption("Printer");
    Option1[1].setContainer(&Frame1);
    Option1[1].Move(120, 570, 1500, 255);
    Option1[0].setValue(true);
    Label1[3].Move(2700, 2880, 4860, 255);
    Label1[3].setVisible(false);
    Command1.setCaption("&Produce Report");
    Command1.Move(120, 3960, 1800, 420);
    Command2.setCaption("&Display Report");
    Command2.Move(2040, 3960, 1800, 420);
    Command3.setCaption("&Reconcile Product List");
    Command3.Move(3960, 3960, 2400, 420);
    Command4.setCaption("E&xit");
    Command4.Move(6480, 3960, 1080, 420);

    Text1.GotFocus = [this] {
        Text1.setSelStart(0);
        Text1.setSelLength(static_cast<int>(Text1.Text().size()));
    };
    Text1.KeyPress = [this](int& k) { EnterMovesTo(k, Command1, Esc::Unloads); };
    Text1.LostFocus = [this] { Text1.setText(shared::CheckDate(s_.core, Text1.Text())); };
    Command1.Click = [this] { Command1_Click(); };
    Command2.Click = [this] { Command2_Click(); };
    Command3.Click = [this] { Command3_Click(); };
    // Exit makes no Busy test of its own. During a run the click reaches Form_QueryUnload through
    // Unload, and that is how the user stops the run.
    Command4.Click = [this] { Unload(); };
}

void StockRec::Form_Load() {
    shared::Core& c = s_.core;
    // Calc walks slots 2 and 3 in PROD order and relies on the records of one product lying
    // together there; slot 1 drives the loops of both the report and the reconcile.
    shared::OpenTable(c, "product", 1, "CODE", 1);
    shared::OpenTable(c, "truck", 2, "PROD", 2);
    shared::OpenTable(c, "purchase", 3, "PROD", 3);
    Text1.setText(shared::YmdToDmy(s_.Today));
}

// A close while a run goes on is refused and stops the run after its current product.
void StockRec::Form_QueryUnload(int& Cancel, int) {
    // Busy is 0 when idle, 1 during a run and -1 once a stop is asked for. The loops see -1 after
    // their DoEvents and set Busy back to 0 as they finish; the form stays open, so the user has
    // to close it again.
    if (s_.Busy != 0) {
        Cancel = 1;
        s_.Busy = -1;
    }
}

void StockRec::Form_Unload(int&) {
    CloseTables(s_);
}

bool StockRec::DateChecked() {
    shared::Core& c = s_.core;
    // A button run by its access key can leave the focus in the date box, so LostFocus has not yet
    // checked the text.
    if (Text1.hasFocus()) Text1.setText(shared::CheckDate(c, Text1.Text()));
    std::string message;
    if (shared::Trim(Text1.Text()).empty()) message = "You must specify a Valid Date!";
    s_.PeriodFrom = shared::DmyToYmd(Text1.Text());
    // The truck table holds the returns of the current and the previous week only.
    const std::string& start = c.WeekRec.WeekStartDate;
    // Both ends are allowed, and yyyymmdd texts compare in date order. With a week starting
    // 20240108 the dates 20240101 to 20240114 pass.
    if (s_.PeriodFrom < shared::AddDays(start, -7) || s_.PeriodFrom > shared::AddDays(start, 6))
        message = "This date is out of range!";
    if (!message.empty()) {
        MsgBox(message);
        return false;
    }
    // Done only for an accepted date, and needed before Calc, which picks the day's returns by
    // DayNo.
    shared::SetWeekOf(c, s_.PeriodFrom);
    return true;
}

// Adds up two walks, first the truck returns and then the purchases: returns of 30 and 12 with a
// purchase of 50 give 92. A product with no records for the day gives 0, and Reconcile then writes
// that 0 as its stock.
long StockRec::Calc(const std::string& code) {
    shared::Core& c = s_.core;
    const auto week = s_.PeriodFrom < c.WeekRec.WeekStartDate ? shared::TruckWeek::Previous
                                                              : shared::TruckWeek::Current;
    long calc = 0;
    int rc = shared::SeekRecord(c, code, 2);
    // A seek result of 2 also enters the loop; the code test on the record then decides whether it
    // belongs to the product.
    while (rc == 0 || rc == 2) {
        const std::string rec = shared::ReadRecord(c, 2);
        if (shared::FieldAt(rec, 4, 4) != code) break;
        calc += shared::TruckCountValue(rec, shared::TruckCount::Returned, week, c.DayNo);
        rc = xb::d4skip(c.DbHandle[2], 1);
    }
    // The key is code then date, as in 0012 and 20240105 giving 001220240105. The walk ends as
    // soon as either part differs, so several purchases on one day are all added.
    rc = shared::SeekRecord(c, code + s_.PeriodFrom, 3);
    while (rc == 0) {
        const std::string rec = shared::ReadRecord(c, 3);
        if (shared::FieldAt(rec, 14, 4) != code || shared::FieldAt(rec, 6, 8) != s_.PeriodFrom)
            break;
        calc += static_cast<long>(shared::NumVal(shared::FieldAt(rec, 18, 5)));
        rc = xb::d4skip(c.DbHandle[3], 1);
    }
    return calc;
}

// "&Produce Report": report 14 of the day.
void StockRec::Command1_Click() {
    shared::Core& c = s_.core;
    // DoEvents lets buttons be clicked in the middle of a run, so the Busy test keeps a second run
    // from starting on the same tables and report file.
    if (s_.Busy != 0 || !DateChecked()) return;
    c.ReportNo = kReportNo;
    shared::ReportEnv env = s_.MakeReportEnv();
    // A refusal returns before Busy is set, which leaves the form usable.
    if (shared::OpenReportFile(env, kReportNo) != 0) {
        MsgBox(shared::ReportBusyText(env, "Report is being produced by another user!"));
        return;
    }
    s_.Busy = 1;
    Label1[3].setVisible(true);
    setMousePointer(vbHourglass);
    os::FileTable& files = c.Files;
    files.print(1, " 8100  2 4  825 39 6 49 6 59 6");
    files.print(1, " Stock Reconciliation Report  on " + Text1.Text() + ".");
    files.print(1, "       Product" + std::string(25, ' ') + "List      Calc     Diff ");
    files.print(1, " ");
    xb::Table* products = c.DbHandle[1];
    for (int rc = xb::d4top(products); rc == 0; rc = xb::d4skip(products, 1)) {
        const std::string prod = shared::ReadRecord(c, 1);
        const std::string desc = shared::ReportText(shared::FieldAt(prod, pr::DESCRIPTN));
        Label1[3].setCaption("  " + desc);
        // Shows the progress text and lets a close request in, so Busy has to be tested straight
        // after it.
        DoEvents();
        if (s_.Busy == -1) break;
        // Reconcile applies the same rule, so the report covers the products that it would change.
        if (!OnCountList(prod, CountRules::Load)) continue;
        const std::string code = shared::FieldAt(prod, pr::CODE);
        files.print(1, StockRecLine(code, desc, ListOf(prod), Calc(code)));
    }
    // A stopped run comes through here too: the lines written so far are closed and indexed as a
    // shorter report.
    files.close(1);
    Label1[3].setCaption(" Creating Index ..");
    DoEvents();
    shared::CreateRepIndex(env);
    setMousePointer(vbDefault);
    Command2.SetFocus();
    s_.Busy = 0;
    Label1[3].setVisible(false);
}

void StockRec::Command2_Click() {
    if (s_.Busy != 0) return;
    s_.core.ReportNo = kReportNo;
    shared::ReportEnv env = s_.MakeReportEnv();
    const bool onScreen = Option1[0].Value();
    shared::ShowReport(env, onScreen);
    if (!onScreen) env.rep.ColReport = 0;
}

// "&Reconcile Product List": the listed stock of each inventory product takes its Calc.
void StockRec::Command3_Click() {
    shared::Core& c = s_.core;
    if (s_.Busy != 0 || !DateChecked()) return;
    // Levels up to 4 may reconcile. Producing the report has no such limit, as it leaves the
    // product table alone.
    if (s_.UserLevel > 4) {
        MsgBox("You have No Access to this function!");
        return;
    }
    if (MsgBox("About to Reconcile Product List!\rContinue?", vbYesNo + vbDefaultButton2) != vbYes)
        return;
    // Set before the lock is asked for; every return below has to put it back to 0, or the form
    // would refuse its buttons and its own closing.
    s_.Busy = 1;
    bool failed = false;
    {
        // The lock lives only in this block, so the closing messages do not hold it while they
        // wait for an answer.
        shared::UpdateLock lock = LockForSave(s_, *this);
        if (!lock) {
            s_.Busy = 0;
            return;
        }
        setMousePointer(vbHourglass);
        xb::Table* products = c.DbHandle[1];
        for (int rc = xb::d4top(products); rc == 0; rc = xb::d4skip(products, 1)) {
            DoEvents();
            if (s_.Busy == -1) break;
            // Read under the lock and after DoEvents, so the comparison and the write start from
            // the current record.
            std::string prod = shared::ReadRecord(c, 1);
            if (!OnCountList(prod, CountRules::Load)) continue;
            const long recNo = xb::d4recNoLow(products);
            const long calc = Calc(shared::FieldAt(prod, pr::CODE));
            // A figure that already agrees is not written again.
            if (calc == ListOf(prod)) continue;
            shared::PutField(prod, pr::STOCK, shared::IntPadLeft(std::to_string(calc), 6));
            // Calc's seeks use the shared record buffer for other tables, so the product's own
            // copy goes back into it before the write.
            c.RecStr = prod;
            if (shared::WriteRecord(c, 1, static_cast<std::int32_t>(recNo)) != 0) {
                failed = true;
                break;
            }
            // Returns to the record just written, so that the next skip goes on from this product
            // wherever the write left the table.
            xb::d4goLow(products, recNo, 0);
        }
        setMousePointer(vbDefault);
        // Reached after a stop or a failed write as well, so the products already written are
        // still committed.
        if (!shared::CommitSave(lock, *this)) {
            s_.Busy = 0;
            return;
        }
    }
    s_.Busy = 0;
    if (failed) {
        MsgBox("The product table could not be written!  The products before it are reconciled.");
        return;
    }
    MsgBox("Reconcile Complete!");
}

}  // namespace vezo
