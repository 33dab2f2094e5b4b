// The supplier payments report: layout, load, the keys, the report's production (header for
// the layout with or without details, one line per payment, the rule and the total) and its
// display on the screen or the printer.
#include "vezo/suppliers/SupPay.h"

#include <cmath>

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
#include "vezo/core/Slots.h"
#include "vezo/core/State.h"

namespace vezo {

namespace {

namespace pay = shared::schema::spayment;
namespace det = shared::schema::spdetail;
namespace sup = shared::schema::supplier;
using shared::FieldAt;
using shared::engine::Mid;

constexpr int kReportNo = 24;
constexpr int kSuppSlot = 1, kDetailSlot = 5, kPaySlot = 6;
constexpr int kCodeTag = 16, kDateTag = 26;

// Stored text of a report line: through the report-text step, then to its width.
std::string Stored(const std::string& text, int width) {
    return shared::PadRight(shared::ReportText(text), width);
}

}  // namespace

SupPay::SupPay(State& s, shared::ReportEnv& env) : Form(s.core.Rt, "SupPay"), s_(s), env_(env) {
    setCaption("Supplier Payments");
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
    Command1.Click = [this] { Command1_Click(); };
    Command2.Click = [this] { Command2_Click(); };
    Command3.Click = [this] { Unload(); };
}

void SupPay::Form_Load() {
    shared::Core& c = s_.core;
    c.ReportNo = kReportNo;
    shared::OpenTable(c, "Spayment", kPaySlot, "CODE", kCodeTag);
    c.TagHandle[kDateTag] = xb::d4tag(c.DbHandle[kPaySlot], "DATE");
    xb::d4tagSelect(c.DbHandle[kPaySlot], c.TagHandle[kDateTag]);
    extended_ = xb::d4recWidth_v(c.DbHandle[kPaySlot]) > 28;
    if (s_.cfg.Config3.SuppPayDetails() == "1")
        shared::OpenTable(c, "SPdetail", kDetailSlot, "CODE", 15);
    shared::OpenTable(c, "supplier", kSuppSlot, "CODE", 1);
    Combo1.AddItem("****  All  Suppliers");
    xb::Table* t = c.DbHandle[kSuppSlot];
    for (int rc = xb::d4top(t); rc == 0; rc = xb::d4skip(t, 1)) {
        const std::string rec = shared::ReadRecord(c, kSuppSlot);
        Combo1.AddItem(FieldAt(rec, sup::CODE) + "  " + FieldAt(rec, sup::NAME));
    }
    Combo1.setListIndex(0);
}

void SupPay::Form_QueryUnload(int& Cancel, int /*UnloadMode*/) {
    if (s_.Busy != 0) {
        s_.Busy = -1;
        Cancel = 1;
    }
}

void SupPay::Form_Unload(int& /*Cancel*/) {
    CloseTables(s_);
}

void SupPay::Form_KeyDown(int& KeyCode, int /*Shift*/) {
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

void SupPay::Text1_KeyPress(int Index, int& KeyAscii) {
    if (Index == 0)
        EnterMovesTo(KeyAscii, Text1[1]);
    else
        EnterMovesTo(KeyAscii, Command1);
}

void SupPay::Command1_Click() {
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
    const bool details = s_.cfg.Config3.SuppPayDetails() == "1";

    // Both layouts print at font code 9, as their layout lines say.
    env_.rep.FontCode = 9;
    os::FileTable& files = c.Files;
    files.print(1, details ? " 9102  210 1425 42 7 5310 6532" : " 9 70  210 1425 42 7 5310");
    files.print(1, "Payments to " + Mid(Combo1.Text(), 7, 25) + "  " + Text1[0].Text() + " to " +
                       Text1[1].Text() + " .");
    files.print(1, " ");
    files.print(1, " Date        Supplier" + std::string(20, ' ') +
                       (details ? "Cheque     Amount      Details" + std::string(22, ' ')
                                : std::string("Cheque     Amount    ")));

    const std::string code = Mid(Combo1.Text(), 1, 4);
    const bool one = shared::ToInt(code) != 0;
    xb::Table* t = c.DbHandle[kPaySlot];
    xb::d4tagSelect(t, c.TagHandle[one ? kCodeTag : kDateTag]);
    double total = 0;
    for (int rc = xb::d4seek(t, one ? code + s_.PeriodFrom : s_.PeriodFrom);
         rc == 0 || rc == xb::kAfter; rc = xb::d4skip(t, 1)) {
        const std::string rec = shared::ReadRecord(c, kPaySlot);
        if (one && FieldAt(rec, pay::CODE) != code) break;
        if (FieldAt(rec, pay::DATE) > s_.PeriodTo) break;
        const std::string supplier = FieldAt(rec, pay::CODE);
        const std::string name =
            shared::SeekRecord(c, supplier, kSuppSlot) == 0 ? FieldAt(c.RecStr, sup::NAME) : "";
        double amount = shared::NumVal(FieldAt(rec, pay::PAYAMOUNT));
        if (extended_) {
            const double wide = shared::NumVal(FieldAt(rec, pay::PAYAMT10));
            if (std::fabs(wide) >= 0.01) amount = wide;
        }
        total += amount;
        std::string line = " " + shared::YmdToDmy(FieldAt(rec, pay::DATE)) + "  " +
                           Stored(name, 25) + "   " + Stored(FieldAt(rec, pay::CHEQNUM), 7) +
                           shared::FormatMoney(amount, 14);
        if (details) {
            const std::string key = supplier + FieldAt(rec, pay::DATE) + FieldAt(rec, pay::CHEQNUM);
            const bool has = shared::SeekRecord(c, key, kDetailSlot) == 0;
            line += "  " + Stored(has ? FieldAt(c.RecStr, det::PAYDETAILS) : "", 32);
        }
        files.print(1, line);
    }
    files.print(1, "# 1" + std::string(160, '_'));
    files.print(1, " Total" + std::string(42, ' ') + shared::FormatMoney(total, 14));
    files.close(1);
    shared::CreateRepIndex(env_);
    setMousePointer(forms::vbDefault);
    Command2.SetFocus();
}

void SupPay::Command2_Click() {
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
