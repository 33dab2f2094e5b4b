// The driver report form: its boxes, the tables it reads, the keys, and the closing rules while
// a run goes on ("E&xit" asks the run to stop; the window does not close).
#include "pellmar/reports/DrivRep.h"

#include "pellmar/core/State.h"
#include "pellmar/core/TextProcs.h"
#include "pellmar/reports/ReportRun.h"
#include "platform/forms/Constants.h"
#include "platform/os/FileOps.h"
#include "shared/records/Tables.h"

namespace pellmar {

namespace {
// Prepares what the driver report needs and guards the form while a run goes on. Form_Load puts
// the tables in fixed slots, where they stay until Form_Unload. The form and the run share
// s_.Busy: while it is not 0, Form_QueryUnload refuses to close and Command3_Click only sets it to
// -1. The boxes are linked by index, so Enter and Up move through them in the order of the Text1
// array.
constexpr int kReportNo = 96;
constexpr const char* kTip = "Otherwise use value from Customer info";
}  // namespace

DrivRep::DrivRep(State& s) : Form(s.core.Rt, "DrivRep"), s_(s) {
    setCaption("Driver Report");
    Move(0, 0, 7800, 3840);
    setBorderStyle(forms::vbFixedSingle);

    const struct {
        const char* caption;
        int left, top, width;
        int boxLeft, boxWidth, maxLength;
    } boxes[] = {{"Round", 120, 240, 735, 900, 495, 2},
                 {"to", 1500, 240, 375, 1920, 495, 2},
                 {"From", 120, 720, 735, 900, 1335, 10},
                 {"to", 2340, 720, 375, 2760, 1335, 10},
                 {"Use % ", 120, 1320, 735, 900, 495, 2}};
    // One row describes a label and its box together, so the row order fixes the Text1 indexes
    // that the key and focus handlers test. The label sits 30 lower than its box to bring the two
    // texts level.
    for (int i = 0; i < 5; ++i) {
        Label1[i].setCaption(boxes[i].caption);
        Label1[i].Move(boxes[i].left, boxes[i].top + 30, boxes[i].width, 255);
        Text1[i].Move(boxes[i].boxLeft, boxes[i].top, boxes[i].boxWidth, 315);
        Text1[i].setMaxLength(boxes[i].maxLength);
    }
    Text1[4].setToolTipText(kTip);
    Label2.setCaption(
        "% of Margin to Driver.   If no value entered here then the value entered in Driver% for "
        "individual customers will be used");
    Label2.setWordWrap(true);
    Label2.setToolTipText(kTip);
    Label2.Move(1500, 1200, 6135, 735);

    Frame1.setCaption("Output");
    Frame1.Move(120, 2100, 2535, 675);
    Option1.setCaption("Screen");
    Option1.setContainer(&Frame1);
    Option1.Move(120, 300, 1095, 255);
    Option2.setCaption("Printer");
    Option2.setContainer(&Frame1);
    Option2.Move(1320, 300, 1095, 255);
    Command1.setCaption("&Produce Report");
    Command1.Move(2880, 2220, 1695, 375);
    Command2.setCaption("&Display Report");
    Command2.Move(4680, 2220, 1695, 375);
    Command3.setCaption("E&xit");
    Command3.Move(6480, 2220, 1095, 375);
    Label5.Move(120, 2940, 7455, 255);
    Label5.setVisible(false);

    Text1.on(&forms::TextBox::GotFocus, [this](int Index) { Text1_GotFocus(Index); });
    Text1.on(&forms::TextBox::KeyPress,
             [this](int Index, int& KeyAscii) { Text1_KeyPress(Index, KeyAscii); });
    Text1.on(&forms::TextBox::KeyDown,
             [this](int Index, int& KeyCode, int Shift) { Text1_KeyDown(Index, KeyCode, Shift); });
    Text1.on(&forms::TextBox::LostFocus, [this](int Index) { Text1_LostFocus(Index); });
    Command1.Click = [this] { Command1_Click(); };
    Command2.Click = [this] { Command2_Click(); };
    Command3.Click = [this] { Command3_Click(); };
}

// The tables the run and the pricing procedures find in their slots; without a driver table
// (found in any letter case) the form says so and closes.
void DrivRep::Form_Load() {
    shared::Core& c = s_.core;
    c.ReportNo = kReportNo;
    // Marks that a form holds a customer table, which the customer search goes by when deciding
    // whether to open its own; Form_Unload sets it back to 0.
    s_.FormActive = 1;
    // The slot picks the table's handle and tagSlot that of its index; the two are numbered apart,
    // as with product in slot 2 and its tag in slot 12.
    const auto open = [&c](const char* name, int slot, const char* tag, int tagSlot) {
        shared::OpenTable(c, name, slot, tag, tagSlot, shared::OpenChecks::None);
    };
    open("customer", 1, "CODE", 1);
    open("product", 2, "CODE", 12);
    open("prdprice", 3, "CODE", 13);
    open("invprod", 4, "CCODE", 14);
    open("discount", 5, "CUST", 15);
    open("cpayment", 6, "CUST", 16);
    open("creditor", 7, "CODE", 7);
    open("credit", 8, "CUST", 18);
    open("adjust", 9, "CUST", 19);
    open("weekend", 12, "CUST", 23);
    Text1[0].setText("1");
    Text1[1].setText("1");
    Option1.setValue(true);
    // The other tables are already open here, so closing goes through Unload, and the return keeps
    // the driver table from being opened afterwards.
    if (!os::exists(c.DataDir + "driver.dbf")) {
        MsgBox("No Driver.dbf file");
        Unload();
        return;
    }
    open("driver", 14, "CODE", 24);
}

// A Cancel other than 0 keeps the window open. Busy is also not 0 after a stop was asked for (-1),
// so the tables stay open under the run until it has set Busy back to 0.
void DrivRep::Form_QueryUnload(int& Cancel, int) {
    if (s_.Busy != 0) Cancel = 1;
}

void DrivRep::Form_Unload(int&) {
    s_.FormActive = 0;
    shared::CloseTables(s_.core);
}

void DrivRep::Text1_GotFocus(int Index) {
    forms::TextBox& box = Text1[Index];
    box.setSelStart(0);
    box.setSelLength(static_cast<int>(box.Text().size()));
}

void DrivRep::Text1_KeyPress(int Index, int& KeyAscii) {
    if (KeyAscii != forms::vbKeyReturn) return;
    KeyAscii = 0;
    // Boxes 0 to 3 pass the focus on to the next box; the last one, "Use % ", passes it to
    // "Produce Report".
    if (Index < 4)
        Text1[Index + 1].SetFocus();
    else
        Command1.SetFocus();
}

void DrivRep::Text1_KeyDown(int Index, int& KeyCode, int) {
    // The first box has none before it, so there Up is left to the box itself.
    if (KeyCode == forms::vbKeyUp && Index >= 1) {
        KeyCode = 0;
        Text1[Index - 1].SetFocus();
    }
}

void DrivRep::Text1_LostFocus(int Index) {
    // Only boxes 2 and 3 hold dates; the rounds and the percentage stay as typed.
    if (Index == 2 || Index == 3) Text1[Index].setText(CheckDate(s_, Text1[Index].Text()));
}

void DrivRep::Command2_Click() {
    DisplayReport(s_, Option1.Value());
}

// During a run only a stop is asked for; the run ends its round and closes the report.
void DrivRep::Command3_Click() {
    if (s_.Busy != 0) {
        // Pressing again during the run just sets -1 once more. The form does not close by itself
        // after the stop: "E&xit" has to be pressed again when Busy is 0.
        s_.Busy = -1;
        return;
    }
    Unload();
}

}  // namespace pellmar
