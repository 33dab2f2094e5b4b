// The standing-order stock report (report 15): for the date, per product in the chosen order,
// the quantities of the standing orders of corder that deliver that day to customers on the
// chosen rounds, by the one quantity rule of the standing orders. Reads customer (1), product
// (2), corder (4, tag PROD) and custdet (10); writes report file 15.
#include "vezo/deliveries/SOstock.h"

#include "platform/forms/Constants.h"
#include "platform/xbase/Calls.h"
#include "shared/records/DateEntry.h"
#include "shared/records/RecordFields.h"
#include "shared/records/StandingOrders.h"
#include "shared/records/Tables.h"
#include "shared/reports/Printing.h"
#include "shared/reports/ReportFile.h"
#include "shared/reports/ReportText.h"
#include "shared/schema/Tables.h"
#include "shared/text/DateHelpers.h"
#include "shared/text/TextHelpers.h"
#include "vezo/core/FormHelpers.h"
#include "vezo/core/Slots.h"
#include "vezo/core/State.h"

namespace vezo {

namespace cu = shared::schema::customer;
namespace co = shared::schema::corder;
namespace pr = shared::schema::product;

namespace {
// The constructor lays out the form and wires its events, and Form_Load opens the tables and sets
// the default choices. Leaving the date box checks the date and sets the shared week and weekday,
// which Command1_Click relies on. That method walks the products in the chosen order, adds up each
// one's orders through the corder, customer and custdet slots, and prints a line for each total
// that is not zero. Busy keeps a second run or a display from starting meanwhile, and a value of
// -1 ends the product loop early. Command2_Click shows the finished file.
constexpr int kReportNo = 15;
// These index DbHandle and are also the slot numbers given to ReadRecord and SeekRecord, so the
// opens in Form_Load and the reads must agree on them.
constexpr int kCustSlot = 1, kProdSlot = 2, kOrderSlot = 4, kDetSlot = 10;
}  // namespace

SOstock::SOstock(State& s) : Form(s.core.Rt, "SOstock"), s_(s), env_(s.MakeReportEnv()) {
    setCaption("Standing Order Stock");
    Move(0, 0, 7320, 6000);
    setBorderStyle(forms::vbFixedSingle);
    Label1.setCaption(
        "This report will show the stock needed to cover Standing Orders for the Round and date "
        "specified.");
    Label1.Move(120, 120, 6960, 495);
    Label2.setCaption("Date");
    Label2.Move(120, 780, 735, 255);
    Text2.Move(960, 750, 1335, 315);
    Text2.setMaxLength(10);
    Label4.Move(2400, 780, 1575, 255);
    Label3.setCaption("Round(s)");
    Label3.Move(120, 1200, 1815, 255);
    // Several rounds can be picked at once, so the selection is tested entry by entry and not
    // through one list index.
    List1.setMultiSelect(forms::vbMultiSelectSimple);
    List1.Move(120, 1500, 1815, 3315);
    Frame1.setCaption("Order");
    Frame1.Move(2160, 1200, 2295, 1215);
    const char* orders[] = {"Code", "Supplier Number", "Group"};
    for (int i = 0; i < 3; ++i) {
        Option1[i].setContainer(&Frame1);
        Option1[i].setCaption(orders[i]);
        Option1[i].Move(120, 240 + i * 300, 2055, 255);
    }
    Frame2.setCaption("Week");
    Frame2.Move(2160, 2520, 2295, 855);
    Frame3.setCaption("Output");
    Frame3.Move(2160, 3480, 2295, 855);
    // Option buttons exclude each other within their container, so the week and the output each
    // need a frame of their own.
    for (int i = 0; i < 2; ++i) {
        Option2[i].setContainer(&Frame2);
        Option2[i].setCaption(i == 0 ? "Week 1" : "Week 2");
        Option2[i].Move(120, 240 + i * 300, 2055, 255);
        Option3[i].setContainer(&Frame3);
        Option3[i].setCaption(i == 0 ? "Screen" : "Printer");
        Option3[i].Move(120, 240 + i * 300, 2055, 255);
    }
    Command1.setCaption("&Produce Report");
    Command1.Move(4680, 1200, 2415, 435);
    Command2.setCaption("&Display Report");
    Command2.Move(4680, 1740, 2415, 435);
    Command3.setCaption("E&xit");
    Command3.Move(4680, 4380, 2415, 435);
    Label5.Move(120, 4980, 6960, 255);
    Label5.setVisible(false);

    // Setting KeyAscii to 0 swallows the key. Return moves the focus to the produce button, which
    // also fires LostFocus, so the date is checked before a report can be started.
    Text2.KeyPress = [this](int& KeyAscii) {
        if (KeyAscii == forms::vbKeyReturn) {
            KeyAscii = 0;
            Command1.SetFocus();
        } else if (KeyAscii == forms::vbKeyEscape) {
            KeyAscii = 0;
            Unload();
        }
    };
    Text2.LostFocus = [this] { Text2_LostFocus(); };
    Command1.Click = [this] { Command1_Click(); };
    Command2.Click = [this] { Command2_Click(); };
    Command3.Click = [this] { Unload(); };
}

void SOstock::Form_Load() {
    shared::Core& c = s_.core;
    c.ReportNo = kReportNo;
    shared::OpenTable(c, "customer", kCustSlot, "CODE", 1);
    shared::OpenTable(c, "product", kProdSlot, "CODE", 2);
    // OpenTable puts the CODE tag of product in TagHandle 2. The two other sort orders go into 12
    // and 13, where Command1_Click looks for them.
    c.TagHandle[12] = xb::d4tag(c.DbHandle[kProdSlot], "SUPPNUM");
    c.TagHandle[13] = xb::d4tag(c.DbHandle[kProdSlot], "GROUP");
    shared::OpenTable(c, "corder", kOrderSlot, "PROD", 4);
    shared::OpenTable(c, "custdet", kDetSlot, "CODE", 10);
    List1.AddItem("All Rounds");
    // "All Rounds" takes index 0, so a round's list index equals its number and Selected(r) can be
    // asked directly.
    for (int r = 1; r <= 99; ++r)
        List1.AddItem("Round " + shared::IntPadLeft(std::to_string(r), 2));
    List1.setSelected(0, true);
    Option1[0].setValue(true);
    Option2[c.WeekParity == 1 ? 0 : 1].setValue(true);
    Option3[0].setValue(true);
}

void SOstock::Form_Unload(int&) {
    CloseTables(s_);
}

// Runs before Form_Unload, so a run in progress is dealt with before the tables it reads are
// closed.
void SOstock::Form_QueryUnload(int& Cancel, int) {
    StopRunOnClose(s_, Cancel);
}

void SOstock::Text2_LostFocus() {
    shared::Core& c = s_.core;
    Text2.setText(shared::CheckDate(c, Text2.Text()));
    // With a blank date the week, weekday and caption stay as they were. Command1_Click refuses a
    // blank date itself.
    if (shared::Trim(Text2.Text()).empty()) return;
    // Sets DayNo, which picks the weekday caption here and the customer's round and order quantity
    // in the report.
    shared::SetWeekOf(c, shared::DmyToYmd(Text2.Text()));
    Label4.setCaption(s_.DayName[static_cast<std::size_t>(c.DayNo)]);
}

void SOstock::Command1_Click() {
    // The product loop calls DoEvents, so a click can arrive while a run is still going. It is
    // dropped here.
    if (s_.Busy != 0) return;
    shared::Core& c = s_.core;
    // The report file is opened only once the date is good, so that a refused run leaves it
    // as it was.
    if (shared::Trim(Text2.Text()).empty()) {
        MsgBox("You must specify a Valid Date!");
        return;
    }
    if (shared::OpenReportFile(env_, kReportNo) != 0) {
        MsgBox(shared::ReportBusyText(env_, "Report is being produced by another user!"));
        return;
    }
    const int week = Option2[0].Value() ? 1 : 2;
    // "All Rounds" wins over single rounds selected with it.
    const bool allRounds = List1.Selected(0);
    const int order = Option1[0].Value() ? 0 : Option1[1].Value() ? 1 : 2;
    xb::Table* prod = c.DbHandle[kProdSlot];
    xb::d4tagSelect(prod, c.TagHandle[order == 0 ? 2 : order == 1 ? 12 : 13]);
    const std::string ymd = shared::DmyToYmd(Text2.Text());
    s_.PeriodFrom = ymd;
    // DayNo comes from the date box losing the focus. The local copies of date and day keep the
    // run on one date even if that box is left again during DoEvents.
    const int day = c.DayNo;

    s_.Busy = 1;
    Label5.setVisible(true);
    setMousePointer(forms::vbHourglass);
    env_.rep.FontCode = 8;
    const bool ext = s_.cfg.Config3.ExtendedProduct() == "1";
    // After the first number come pairs of start column and width: 2 and 4 for the code, 8 and 25
    // for the description, then three figures of 6 at 39, 49 and 59. The printed line must keep to
    // these positions.
    std::string layout = " 8100  2 4  825 39 6 49 6 59 6", prefix;
    // Supplier numbers are wider than the four-character code: 6 characters, or 12 with the
    // extended product setting. All later columns move right by 2 or 8, and the prefix moves the
    // heading by the same amount.
    if (order == 1) {
        layout = ext ? " 8100  212 1625 47 6 57 6 67 6" : " 8100  2 6 1025 41 6 51 6 61 6";
        prefix = ext ? std::string(8, ' ') : std::string(2, ' ');
    }
    os::FileTable& files = c.Files;
    files.print(1, layout);
    files.print(1, " Stock Required for Standing Orders " + Label4.Caption() + " " + Text2.Text());
    // Rounds 3 and 12 give "Round(s) 3; 12; ". With nothing selected the list stays empty and no
    // customer passes the round test below.
    std::string rounds = "# 2 All Rounds";
    if (!allRounds) {
        rounds = "# 2 Round(s) ";
        for (int r = 1; r <= 99; ++r)
            if (List1.Selected(r)) rounds += std::to_string(r) + "; ";
    }
    files.print(1, rounds);
    files.print(1, prefix + "       Product" + std::string(25, ' ') + "Crate     Units     Total ");

    xb::Table* orders = c.DbHandle[kOrderSlot];
    for (int rc = xb::d4top(prod); rc == 0 && !xb::d4eof(prod); rc = xb::d4skip(prod, 1)) {
        const std::string p = shared::ReadRecord(c, kProdSlot);
        const std::string code = shared::FieldAt(p, pr::CODE);
        Label5.setCaption("  " + shared::FieldAt(p, pr::DESCRIPTN));
        DoEvents();
        // DoEvents may have let a stop request in. The break still goes through the closing steps
        // after the loop, so the lines printed so far are closed and indexed.
        if (s_.Busy == -1) break;
        long total = 0;
        for (int orc = xb::d4seek(orders, code); orc == 0 && !xb::d4eof(orders);
             orc = xb::d4skip(orders, 1)) {
            const std::string o = shared::ReadRecord(c, kOrderSlot);
            // The PROD tag keeps a product's orders together, so the first other product code ends
            // its group.
            if (shared::FieldAt(o, co::PRODCODE) != code) break;
            if (shared::FieldAt(o, co::ORDEROFF) == "1") continue;
            const std::string cust = shared::FieldAt(o, co::CUSTCODE);
            // An order whose customer cannot be found exactly is left out of the total.
            if (shared::SeekRecord(c, cust, kCustSlot) != 0 ||
                shared::FieldAt(c.RecStr, cu::CODE) != cust)
                continue;
            // RecStr holds the last record sought, so the customer is copied before custdet is
            // read.
            const std::string crec = c.RecStr;
            if (!allRounds) {
                // The round is taken for the weekday, since a customer may be on different rounds
                // on different days. The range test keeps the index within the list; with "All
                // Rounds" a customer without a round still counts.
                const int r = shared::ToInt(shared::FieldAt(crec, cu::ROUNDNO(day)));
                if (r < 1 || r > 99 || !List1.Selected(r)) continue;
            }
            const bool suspended = shared::FieldAt(crec, cu::SUSPENDED) == "1";
            total += shared::OrderQty(o, day, ymd, week, suspended,
                                      shared::ReadOrderHoliday(c, kDetSlot, cust));
        }
        // Products with nothing to deliver get no line.
        if (total == 0) continue;
        const long per = shared::ToInt(shared::FieldAt(p, pr::UNITSCRATE));
        // With 50 units and 12 to a crate this gives 4 crates and 2 loose units. Where the crate
        // size is zero or less, crates stay 0 and the whole total is shown as units.
        const long crates = per > 0 ? total / per : 0;
        const std::string codeCol = order != 1 ? code
                                    : ext      ? shared::FieldAt(p, pr::SUPPNUM2)
                                               : shared::FieldAt(p, pr::SUPPNUM);
        // The spaces between the fields put each one at the start column named in the layout, so a
        // change here needs the same change there and in the heading.
        files.print(1, " " + shared::ReportText(codeCol) + "  " +
                           shared::ReportText(shared::FieldAt(p, pr::DESCRIPTN)) +
                           std::string(6, ' ') + shared::IntPadLeft(std::to_string(crates), 6) +
                           std::string(4, ' ') +
                           shared::IntPadLeft(std::to_string(total - crates * per), 6) +
                           std::string(4, ' ') + shared::IntPadLeft(std::to_string(total), 6));
    }
    // The file is closed first, so that its lines are written out before the index is made.
    files.close(1);
    Label5.setCaption(" Creating Index ..");
    DoEvents();
    shared::CreateRepIndex(env_);
    setMousePointer(forms::vbDefault);
    Command2.SetFocus();
    // Reached after a stopped run too, so Busy returns from -1 to 0 and the buttons work again.
    s_.Busy = 0;
    Label5.setVisible(false);
}

void SOstock::Command2_Click() {
    // No display while a run is still writing the file.
    if (s_.Busy != 0) return;
    shared::ShowReport(env_, Option3[0].Value());
}

}  // namespace vezo
