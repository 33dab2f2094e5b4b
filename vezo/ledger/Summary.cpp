// The summary report: the form, the balance brought forward and the day lines of either type.
#include "vezo/ledger/Summary.h"

#include <cmath>

#include "platform/forms/Constants.h"
#include "platform/xbase/Calls.h"
#include "shared/records/DateEntry.h"
#include "shared/records/RecordFields.h"
#include "shared/records/Tables.h"
#include "shared/schema/Tables.h"
#include "shared/text/DateHelpers.h"
#include "shared/text/TextHelpers.h"
#include "vezo/core/Slots.h"
#include "vezo/core/State.h"

namespace vezo {

using namespace forms;
namespace sm = shared::schema::summary;

namespace {
std::string M(double v, int w) {
    return shared::FormatMoney(v, w);
}
// k runs from 1 to 9. The report headings give the meaning: 1 sales, 2 costs, 3 credits, 4
// adjustments, 5 tax, 6 discounts, 7 payments, 8 purchases, 9 purchase credits. DayTotals and
// PeriodTotals use the same numbers.
double Total(const std::string& rec, int k) {
    return shared::NumVal(shared::FieldAt(rec, sm::TOTAL(k)));
}
}  // namespace

Summary::Summary(State& s) : Form(s.core.Rt, "Summary"), Run(s, *this, 44), s_(s) {
    setCaption("Summary Report");
    setBorderStyle(vbFixedDialog);
    setMinButton(false);
    setMaxButton(false);
    // Without the key preview the form would not see F1 and Escape while a text box has the focus.
    setKeyPreview(true);
    Move(0, 0, 7200, 4560);
    const char* labels[] = {"Round", "From", "to"};
    const int left[] = {240, 240, 3000};
    const int top[] = {300, 780, 780};
    for (int i = 0; i < 3; ++i) {
        Label1[i].setCaption(labels[i]);
        Label1[i].Move(left[i], top[i], 735, 255);
        Text1[i].setFontName("Courier New");
        Text1[i].setMaxLength(i == 0 ? 2 : 10);
    }
    Text1[0].Move(1080, 240, 495, 315);
    Text1[1].Move(1080, 720, 1455, 315);
    Text1[2].Move(3600, 720, 1455, 315);
    Frame1.setCaption("Report Type");
    Frame1.Move(240, 1260, 3360, 1035);
    Frame2.setCaption("Output");
    Frame2.Move(3840, 1260, 2880, 1035);
    const char* options[] = {"Standard", "Discounts/Credits /Purchases", "Screen", "Printer"};
    for (int i = 0; i < 4; ++i) {
        Option1[i].setCaption(options[i]);
        // Option buttons exclude each other within their container, so two frames allow one report
        // type and one output at the same time. Tops restart in each frame through i % 2.
        Option1[i].setContainer(i < 2 ? &Frame1 : &Frame2);
        Option1[i].Move(120, 300 + (i % 2) * 330, i < 2 ? 3000 : 2520, 285);
    }
    Option1[1].setToolTipText("This will affect margin");
    Check1.setCaption("Show detail for each day of period selected");
    Check1.Move(240, 2460, 5400, 285);
    Processmsg.Move(240, 2880, 6480, 255);
    Processmsg.setVisible(false);
    const char* buttons[] = {"&Produce Report", "&Display Report", "E&xit"};
    for (int i = 0; i < 3; ++i) {
        Command1[i].setCaption(buttons[i]);
        Command1[i].Move(240 + i * 2280, 3360, 2055, 495);
    }
    Option1[0].setValue(true);
    Option1[2].setValue(true);
    Check1.setValue(vbChecked);

    Text1.on(&TextBox::GotFocus, [this](int Index) {
        Text1[Index].setSelStart(0);
        Text1[Index].setSelLength(static_cast<int>(Text1[Index].Text().size()));
    });
    Text1.on(&TextBox::KeyPress, [this](int Index, int& k) { Text1_KeyPress(Index, k); });
    Text1.on(&TextBox::LostFocus, [this](int Index) { Text1_LostFocus(Index); });
    Command1.on(&CommandButton::Click, [this](int Index) { Command1_Click(Index); });
}

void Summary::Form_Load() {
    // The DATE order matters: SummaryRep stops at the first date out of range and detects a new
    // day by comparing neighbouring records. Slot 2 is the one it reads.
    shared::OpenTable(s_.core, "summary", 2, "DATE", 2);
}

void Summary::Form_KeyDown(int& KeyCode, int /*Shift*/) {
    if (KeyCode == vbKeyF1) {
        KeyCode = 0;
        s_.OpenForm("CustSrch");  // the code picked there is not used
    } else if (KeyCode == vbKeyEscape) {
        KeyCode = 0;
        Unload();
    }
}

void Summary::Form_QueryUnload(int& Cancel, int /*UnloadMode*/) {
    // Cancelling keeps the form, with its totals and report run, alive while a run is still on the
    // stack.
    if (Run.AskStop()) Cancel = 1;
}

void Summary::Form_Unload(int& /*Cancel*/) {
    CloseTables(s_);
}

void Summary::Text1_KeyPress(int Index, int& KeyAscii) {
    if (Index < 2)
        EnterMovesTo(KeyAscii, Text1[Index + 1]);
    else
        EnterMovesTo(KeyAscii, Command1[0]);
}

void Summary::Text1_LostFocus(int Index) {
    if (Index == 0)
        Text1[0].setText(shared::IntPadLeft(Text1[0].Text(), 2));
    else
        Text1[Index].setText(shared::CheckDate(s_.core, Text1[Index].Text()));
}

void Summary::Command1_Click(int Index) {
    switch (Index) {
        case 0:
            // Run.Events() lets clicks in during a run; a second run would overwrite the totals of
            // the first.
            if (s_.Busy != 0) return;
            SummaryRep();
            break;
        case 1:
            Run.Display(Option1[2].Value());
            break;
        default:
            // During a run only a stop is asked for; the report is still written to its end.
            if (!Run.AskStop()) Unload();
            break;
    }
}

void Summary::SummaryRep() {
    shared::Core& c = s_.core;
    if (shared::RTrim(Text1[1].Text()).empty() || shared::RTrim(Text1[2].Text()).empty()) {
        MsgBox("You must specify a Valid Date!");
        return;
    }
    const int type = Option1[0].Value() ? 1 : 2;
    if (!Run.Begin(type == 1 ? 7 : 8)) return;
    // The totals are members and outlive a run, so a second report from the same form must start
    // from zero.
    DayTotals.fill(0);
    PeriodTotals.fill(0);
    Processmsg.setVisible(true);
    // As year, month, day text the dates sort by time, so the plain string comparisons below are
    // enough.
    s_.PeriodFrom = shared::DmyToYmd(Text1[1].Text());
    s_.PeriodTo = shared::DmyToYmd(Text1[2].Text());
    const int round = shared::ToInt(Text1[0].Text());
    std::string title = " Summary Report from " + Text1[1].Text() + " to " + Text1[2].Text() + ".";
    if (round != 0) title += " Round " + Text1[0].Text();
    if (type == 1)
        Run.Header(" 7127  210 1312 2512 3712 4912 6112 7310 83 7 90121021211412", title,
                   "# 5  Main Report",
                   " Date         Br Forward    Payments  Nett Sales Adjustments       Costs  "
                   "Margin    %   Supp Cost         Tax     Balance ");
    else
        Run.Header(" 8100  210 1312 2512 3712 4912 6112 7312 8512", title, "# 5  Summary Report 2",
                   " Date         Tot sales     Credits   Discounts         Tax Adjustments    "
                   "Purchases Purch Creds ");

    // A round of zero or less lets every record count.
    const auto counts = [&](const std::string& rec) {
        return round <= 0 || shared::ToInt(shared::FieldAt(rec, sm::ROUND)) == round;
    };
    // The balance brought forward: every earlier record of the round.
    xb::Table* t = c.DbHandle[2];
    for (int rc = xb::d4top(t); rc == 0 && !xb::d4eof(t); rc = xb::d4skip(t, 1)) {
        const std::string rec = shared::ReadRecord(c, 2);
        if (shared::FieldAt(rec, sm::DATE) >= s_.PeriodFrom) break;
        if (counts(rec))
            for (int k = 1; k <= 9; ++k) DayTotals[k] += Total(rec, k);
    }
    // The same sum as in sPrintLine, taken over all earlier days at once. With sales 100,
    // discounts 5, credits 10, adjustments 2, tax 9 and payments 60 it gives 9 + 100 - 5 + 2 - 10
    // - 60 = 36.
    DayTotals[14] =
        DayTotals[5] + DayTotals[1] - DayTotals[6] + DayTotals[4] - DayTotals[3] - DayTotals[7];
    // Element 14 is left out: it carries the balance into the first day.
    for (int k = 1; k <= 13; ++k) DayTotals[k] = 0;

    std::int16_t days = 0;
    std::string day;
    // Closes the day held in `day`. The lead is built before sPrintLine moves element 14 on, so it
    // shows the balance at the start of the day.
    const auto finishDay = [&] {
        ++days;
        const std::string dmy = shared::YmdToDmy(day);
        if (type == 1)
            sPrintLine(" " + dmy + " " + M(DayTotals[14], 12));
        else
            sPrintline2(" " + dmy + " ");
        for (int k = 1; k <= 9; ++k) PeriodTotals[k] += DayTotals[k];
        for (int k = 1; k <= 13; ++k) DayTotals[k] = 0;
    };
    // Only 3, the end of the file, rules out a start. A seek without an exact match rests on the
    // next later key, so a period may begin on a date that has no record.
    for (int rc = xb::d4seek(t, s_.PeriodFrom); rc != 3 && !xb::d4eof(t); rc = xb::d4skip(t, 1)) {
        const std::string rec = shared::ReadRecord(c, 2);
        const std::string date = shared::FieldAt(rec, sm::DATE);
        if (date > s_.PeriodTo) break;
        Processmsg.setCaption("  Rnd " + shared::FieldAt(rec, sm::ROUND) + " " +
                              shared::YmdToDmy(date));
        Run.Events();  // a stop asked for does not end the run
        if (day.empty()) day = date;
        // The old day must be written before this record is added. The test comes before the round
        // filter, so a day with records of other rounds only still gets a line of zeros and is
        // counted.
        if (date != day) {
            finishDay();
            day = date;
        }
        if (counts(rec))
            for (int k = 1; k <= 9; ++k) DayTotals[k] += Total(rec, k);
    }
    // No later record closes the last day. `day` is empty when the period holds no record.
    if (!day.empty()) finishDay();

    Run.Print("# 1" + std::string(215, '-'));
    // Lets the day routines print the totals line too. Elements 10 to 13 are worked out again
    // there, so the margin percentage comes from the period's sums and is not an addition of daily
    // percentages.
    for (int k = 1; k <= 9; ++k) DayTotals[k] = PeriodTotals[k];
    if (type == 1)
        sPrintLine(" " + shared::IntPadLeft(std::to_string(days), 4) + " days    Totals    ");
    else
        sPrintline2(" Totals     ");

    Run.CloseFile();
    Processmsg.setCaption("  Creating index ..");
    // Gives the new caption a chance to be painted before Finish takes over.
    DoEvents();
    Run.Finish();
    Processmsg.setVisible(false);
    Command1[1].SetFocus();
}

// Fills elements 10 to 14 from 1 to 9 and moves the running balance on, so it must run once for
// each day, in date order.
void Summary::sPrintLine(const std::string& lead) {
    double* d = DayTotals.data();
    std::string line = lead + M(d[7], 12);
    d[10] = d[1] - d[6] - d[3];
    line += M(d[10], 12) + M(d[4], 12) + M(d[2], 12);
    d[11] = d[10] - d[2];
    line += M(d[11], 10);
    // Net sales of 100 - 5 - 10 = 85 with costs of 51 leave a margin of 34, which is 34 * 100 / 85
    // = 40 percent. Zero net sales would divide by zero and print 0 instead.
    d[12] = std::abs(d[10]) > 0 ? d[11] * 100 / d[10] : 0;
    line += M(d[12], 7);
    d[13] = d[8] - d[9];
    line += M(d[13], 12) + M(d[5], 12);
    // Continuing the example, 36 - 60 + 85 + 2 + 9 = 72, which the next day shows as brought
    // forward.
    d[14] = d[14] - d[7] + d[10] + d[4] + d[5];
    // The word "Totals" in the lead marks the period line, where the balance column stays blank;
    // changing that text in SummaryRep would bring a figure back.
    line += lead.find("Totals") != std::string::npos ? std::string(12, ' ') : M(d[14], 12);
    Run.Print(line);
}

void Summary::sPrintline2(const std::string& lead) {
    std::string line = lead;
    // The order follows the headings of the second report; costs (2) and payments (7) have no
    // column there.
    for (int k : {1, 3, 6, 5, 4, 8, 9}) line += M(DayTotals[static_cast<std::size_t>(k)], 12);
    Run.Print(line);
}

}  // namespace vezo
