// The supplier invoices report: layout, load, the keys, the report's production (one line per
// invoice of the period with its ledger account, the rule and the totals) and its display on
// the screen or the printer.
#include "vezo/suppliers/SupInv.h"

#include "platform/forms/Constants.h"
#include "platform/xbase/Calls.h"
#include "shared/DateHelpers.h"
#include "shared/Printing.h"
#include "shared/RecordFields.h"
#include "shared/RepShow2.h"
#include "shared/ReportFile.h"
#include "shared/ReportText.h"
#include "shared/Tables.h"
#include "shared/TextHelpers.h"
#include "shared/schema/Tables.h"
#include "vezo/core/PickLists.h"
#include "vezo/core/Slots.h"
#include "vezo/core/State.h"

namespace vezo {

namespace {

namespace inv = shared::schema::sinvoice;
namespace sup = shared::schema::supplier;
namespace gl = shared::schema::genled;
using shared::FieldAt;
using shared::engine::Mid;

constexpr int kReportNo = 25;
constexpr int kSuppSlot = 1, kLedgerSlot = 7, kInvSlot = 9;
constexpr int kCodeTag = 19, kDateTag = 29;

// Stored text of a report line: through the report-text step, then to its width.
std::string Stored(const std::string& text, int width) {
    return shared::PadRight(shared::ReportText(text), width);
}

}  // namespace

SupInv::SupInv(State& s, shared::ReportEnv& env) : Form(s.core.Rt, "SupInv"), s_(s), env_(env) {
    setCaption("Supplier Invoices");
    setKeyPreview(true);
    setBorderStyle(forms::vbFixedSingle);
    Move(0, 0, 6600, 3600);
    const char* captions[3] = {"Supplier", "From", "to"};
    const int left[3] = {240, 240, 2880};
    const int top[3] = {280, 760, 760};
    for (int i = 0; i < 3; ++i) {
        Label1[i].setCaption(captions[i]);
        Label1[i].Move(left[i], top[i], i == 2 ? 375 : 855, 255);
    }
    Combo1.setStyle(forms::vbComboDropDownList);
    Combo1.setSorted(true);
    Combo1.Move(1200, 240, 4095, 315);
    Text1[0].Move(1200, 720, 1335, 315);
    Text1[1].Move(3360, 720, 1335, 315);
    for (int i = 0; i < 2; ++i) Text1[i].setMaxLength(10);
    Frame1.setCaption("Output");
    Frame1.Move(240, 1200, 2895, 735);
    const char* outputs[2] = {"Screen", "Printer"};
    for (int i = 0; i < 2; ++i) {
        Option1[i].setCaption(outputs[i]);
        Option1[i].setContainer(&Frame1);
        Option1[i].Move(120 + i * 1320, 300, 1215, 255);
    }
    Option1[0].setValue(true);
    Command1.setCaption("&Produce Report");
    Command1.Move(240, 2280, 1935, 495);
    Command2.setCaption("&Display Report");
    Command2.Move(2280, 2280, 1935, 495);
    Command3.setCaption("E&xit");
    Command3.Move(4920, 2280, 1215, 495);
    Combo1.setTabIndex(0);
    Text1[0].setTabIndex(1);
    Text1[1].setTabIndex(2);
    Command1.setTabIndex(3);

    using forms::TextBox;
    Text1.on(&TextBox::GotFocus, [this](int i) {
        Text1[i].setSelStart(0);
        Text1[i].setSelLength(static_cast<int>(Text1[i].Text().size()));
    });
    Text1.on(&TextBox::KeyPress, [this](int i, int& k) { Text1_KeyPress(i, k); });
    Text1.on(&TextBox::LostFocus,
             [this](int i) { Text1[i].setText(shared::CheckDate(s_.core, Text1[i].Text())); });
    Combo1.KeyPress = [this](int& k) { EnterMovesTo(k, Text1[0]); };
    Command1.Click = [this] { Command1_Click(); };
    Command2.Click = [this] { Command2_Click(); };
    Command3.Click = [this] { Unload(); };
}

void SupInv::Form_Load() {
    shared::Core& c = s_.core;
    c.ReportNo = kReportNo;
    // The entries in name order; "All Suppliers" sorts among them.
    shared::OpenTable(c, "supplier", kSuppSlot, "NAME", 2);
    c.TagHandle[1] = xb::d4tag(c.DbHandle[kSuppSlot], "CODE");
    Combo1.AddItem("All Suppliers" + std::string(13, ' ') + "0000");
    FillPickList(s_, kSuppSlot, 53);
    if (Combo1.ListCount() > 0) Combo1.setListIndex(0);
    shared::SelectTag(c, 1);
    shared::OpenTable(c, "Sinvoice", kInvSlot, "CODE", kCodeTag);
    c.TagHandle[kDateTag] = xb::d4tag(c.DbHandle[kInvSlot], "DATE");
    xb::d4tagSelect(c.DbHandle[kInvSlot], c.TagHandle[kDateTag]);
    shared::OpenTable(c, "genled", kLedgerSlot, "CODE", 7);
}

void SupInv::Form_QueryUnload(int& Cancel, int /*UnloadMode*/) {
    if (s_.Busy != 0) {
        s_.Busy = -1;
        Cancel = 1;
    }
}

void SupInv::Form_Unload(int& /*Cancel*/) {
    CloseTables(s_);
}

void SupInv::Form_KeyDown(int& KeyCode, int /*Shift*/) {
    if (KeyCode == forms::vbKeyEscape) {
        KeyCode = 0;
        Unload();
    } else if (KeyCode == forms::vbKeyF2) {
        KeyCode = 0;
        // A date box with the focus was never left: its entry is taken as leaving takes it.
        for (int i = 0; i < 2; ++i)
            if (ActiveControl() == &Text1[i])
                Text1[i].setText(shared::CheckDate(s_.core, Text1[i].Text()));
        Command1_Click();
    }
}

void SupInv::Text1_KeyPress(int Index, int& KeyAscii) {
    if (Index == 0)
        EnterMovesTo(KeyAscii, Text1[1]);
    else
        EnterMovesTo(KeyAscii, Command1);
}

void SupInv::Command1_Click() {
    if (s_.Busy != 0) return;
    shared::Core& c = s_.core;
    c.ReportNo = kReportNo;
    if (shared::Trim(Text1[0].Text()).empty() || shared::Trim(Text1[1].Text()).empty()) {
        MsgBox("You must specify a Valid Date!");
        return;
    }
    if (shared::OpenReportFile(env_, kReportNo) != 0) {
        MsgBox("Report is being produced by another user!");
        return;
    }
    setMousePointer(forms::vbHourglass);
    s_.PeriodFrom = shared::DmyToYmd(Text1[0].Text());
    s_.PeriodTo = shared::DmyToYmd(Text1[1].Text());
    env_.rep.FontCode = 7;
    os::FileTable& files = c.Files;
    files.print(1, " 7117  210 1325 39 4 4432 7710 8710 9916");
    files.print(1, "Supplier Invoices " + Mid(Combo1.Text(), 1, 25) + "  " + Text1[0].Text() +
                       " to " + Text1[1].Text() + " .");
    files.print(1, " ");
    files.print(1, " Date       Supplier" + std::string(18, ' ') + "G.L. Ledger" +
                       std::string(27, ' ') + "    Amount   inc GST  Details          ");

    const int sel = Combo1.ListIndex();
    const std::string code = sel < 0 ? std::string("0000") : Mid(Combo1.List(sel), 27, 4);
    const bool one = shared::ToInt(code) != 0;
    xb::Table* t = c.DbHandle[kInvSlot];
    xb::d4tagSelect(t, c.TagHandle[one ? kCodeTag : kDateTag]);
    double total = 0, gst = 0;
    for (int rc = xb::d4seek(t, one ? code + s_.PeriodFrom : s_.PeriodFrom);
         rc == 0 || rc == xb::kAfter; rc = xb::d4skip(t, 1)) {
        const std::string rec = shared::ReadRecord(c, kInvSlot);
        if (one && FieldAt(rec, inv::SUPPCODE) != code) continue;
        if (FieldAt(rec, inv::DATE) > s_.PeriodTo) continue;
        const std::string name = shared::SeekRecord(c, FieldAt(rec, inv::SUPPCODE), kSuppSlot) == 0
                                     ? FieldAt(c.RecStr, sup::NAME)
                                     : "";
        std::string account, accountName;
        if (shared::SeekRecord(c, FieldAt(rec, inv::GLCODE), kLedgerSlot) == 0) {
            account = FieldAt(c.RecStr, gl::CODE);
            accountName = FieldAt(c.RecStr, gl::NAME);
        }
        const double amount = shared::NumVal(FieldAt(rec, inv::INVTOTAL));
        const double tax = shared::NumVal(FieldAt(rec, inv::INVGST));
        total += amount;
        gst += tax;
        files.print(1, " " + shared::YmdToDmy(FieldAt(rec, inv::DATE)) + " " + Stored(name, 25) +
                           " " + Stored(account, 4) + " " + Stored(accountName, 32) + " " +
                           shared::FormatMoney(amount, 10) + shared::FormatMoney(tax, 10) + "  " +
                           Stored(FieldAt(rec, inv::INVDETAILS), 16));
    }
    files.print(1, "# 1" + std::string(160, '_'));
    files.print(1, " Total" + std::string(70, ' ') + shared::FormatMoney(total, 10) +
                       shared::FormatMoney(gst, 10));
    files.close(1);
    shared::CreateRepIndex(env_);
    setMousePointer(forms::vbDefault);
    Command2.SetFocus();
}

void SupInv::Command2_Click() {
    if (s_.Busy != 0) return;
    s_.core.ReportNo = kReportNo;
    if (Option1[0].Value()) {
        shared::RepShow2 viewer(env_);
        viewer.Show(forms::vbModal);
    } else {
        env_.rep.ColReport = 1;
        shared::Printing dialog(env_);
        dialog.Show(forms::vbModal);
    }
}

}  // namespace vezo
