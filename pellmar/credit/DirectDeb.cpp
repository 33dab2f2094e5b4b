// The direct debit form: its boxes, the tables it opens, the keys, its kept settings, the debit
// list and its report.
#include "pellmar/credit/DirectDeb.h"

#include <algorithm>
#include <array>

#include "pellmar/core/PeriodFigs.h"
#include "pellmar/core/Printing.h"
#include "pellmar/core/State.h"
#include "pellmar/core/TextProcs.h"
#include "pellmar/credit/PaymentFile.h"
#include "pellmar/credit/PaymentPostings.h"
#include "platform/forms/Constants.h"
#include "platform/os/File.h"
#include "platform/xbase/Calls.h"
#include "shared/forms/CustTypes.h"
#include "shared/records/FixedFiles.h"
#include "shared/records/MachineSettings.h"
#include "shared/records/RecordFields.h"
#include "shared/records/Tables.h"
#include "shared/reports/ReportFile.h"
#include "shared/reports/ReportText.h"
#include "shared/text/CardMask.h"
#include "shared/text/DateHelpers.h"
#include "shared/text/SafeName.h"
#include "shared/text/TextHelpers.h"

namespace pellmar {

using namespace forms;

namespace {

constexpr int kSettingsRec = 11;
constexpr int kReportNo = 86;
constexpr int kCustSlot = 1;
// Form_Load opens cpayment on this slot by its bare number 6, so the two must change together.
// DebitLine hands the slot to RunPaidAfter and OwedAt.
constexpr int kPaySlot = 6;
constexpr int kCreditorSlot = 17;

// The count must not be negative: the cast to an unsigned size would turn -1 into an enormous
// length.
std::string Blanks(int n) {
    return std::string(static_cast<std::size_t>(n), ' ');
}

}  // namespace

DirectDeb::DirectDeb(State& s) : Form(s.core.Rt, "DirectDeb"), s_(s) {
    setCaption("Direct Debit Operation");
    Move(0, 0, 10200, 7980);
    setBorderStyle(vbFixedSingle);

    const auto label = [this](int i, const char* caption, int left, int top, int width,
                              int height = 255) {
        Label1[i].setCaption(caption);
        Label1[i].Move(left, top, width, height);
        if (height > 255) Label1[i].setWordWrap(true);
    };
    label(0, "Debit qualifying accounts the amount owed at ", 120, 180, 3855);
    Text1[0].Move(4020, 120, 1335, 315);
    label(1, "Payment Date", 5640, 180, 1215);
    Text1[1].Move(6900, 120, 1335, 315);
    Text1[1].setToolTipText("Will write payments for this date");
    for (int i = 0; i < 2; ++i) Text1[i].setMaxLength(10);
    label(2, "Bank BSB", 120, 600, 1000);
    Text2.Move(1140, 540, 900, 315);
    Text2.setMaxLength(6);
    label(3, "BANK ", 2280, 600, 600);
    Text3.Move(2900, 540, 600, 315);
    Text3.setMaxLength(3);

    const char* checks[] = {"Create File ONLY.  (No Payments)", "Limit Debit Amount to Credit Limit",
                            "Process Suspended customers",
                            "Use this date for all date references"};
    for (int i = 0; i < 4; ++i) {
        Check1[i].setCaption(checks[i]);
        Check1[i].Move(120, 1020 + 330 * i, 4200, 285);
    }
    Check1[3].setToolTipText("In Bank file");
    label(4, "Customer Types to process", 4560, 1020, 2400);
    List2.setMultiSelect(vbMultiSelectSimple);
    List2.Move(4560, 1320, 2400, 1095);
    label(5,
          "This file is for the bank's bulk funds software: the bank will debit each customer "
          "in the file.",
          7200, 1020, 2775, 1095);

    label(6, "BSB     Account# Bank Account                        Amount    Cust", 120, 2580,
          9840);
    List1.Move(120, 2880, 9840, 2760);
    StdFont mono;
    mono.Name = "Courier New";
    mono.Size = 8.25;
    // The heading and the list share one fixed-width font, so the captions in Label1(6) stand over
    // the columns that DebitLine builds by character position.
    for (Control* c : std::initializer_list<Control*>{&Label1[6], &List1}) c->setFont(mono);
    label(7,
          "The balance at the date entered is debited for every customer with a BSB, an account "
          "number and an account title; a payment for the debit amount is recorded for each "
          "customer in the file.",
          120, 5700, 9840, 495);
    label(8, " Bank file: ", 120, 6300, 6135);
    label(9, "", 6360, 6300, 3600);

    Command3.setCaption("Create &List");
    Command3.Move(120, 6840, 1815, 615);
    Command4.setCaption("&Print  List");
    Command4.Move(2160, 6840, 1815, 615);
    Command1.setCaption(" Create &File  &&    Payments");
    Command1.setToolTipText("Will create file for transfer and enter payments to Korvath system");
    Command1.Move(4200, 6840, 2415, 615);
    Command2.setCaption("E&xit");
    Command2.Move(8640, 6840, 1335, 615);

    // Selects the whole text of a box on entry, so that typing replaces the old value. The
    // handlers capture this lambda by value because it goes out of scope when the constructor
    // ends.
    const auto selectAll = [](TextBox& box) {
        box.setSelStart(0);
        box.setSelLength(static_cast<int>(box.Text().size()));
    };
    Text1.on(&TextBox::GotFocus, [this, selectAll](int Index) { selectAll(Text1[Index]); });
    Text1.on(&TextBox::KeyPress,
             [this](int Index, int& KeyAscii) { Text1_KeyPress(Index, KeyAscii); });
    Text1.on(&TextBox::LostFocus, [this](int Index) { Text1_LostFocus(Index); });
    Text2.GotFocus = [this, selectAll] { selectAll(Text2); };
    Text3.GotFocus = [this, selectAll] { selectAll(Text3); };
    Command1.Click = [this] { Command1_Click(); };
    Command2.Click = [this] { Command2_Click(); };
    Command3.Click = [this] { Command3_Click(); };
    Command4.Click = [this] { Command4_Click(); };
}

void DirectDeb::Form_Load() {
    shared::Core& c = s_.core;
    s_.FormActive = 1;
    const auto open = [&c](const char* name, int slot, const char* tag, int tagSlot) {
        shared::OpenTable(c, name, slot, tag, tagSlot, shared::OpenChecks::None);
    };
    open("customer", kCustSlot, "CODE", 1);
    // FillList walks the customers through this second tag, so it needs a slot of its own beside
    // CODE. Without an open customer table the handle is null, and FillList then leaves the table
    // alone.
    c.TagHandle[2] = c.DbHandle[kCustSlot] ? xb::d4tag(c.DbHandle[kCustSlot], "NAME") : nullptr;
    open("product", 2, "CODE", 10);
    open("prdprice", 3, "CODE", 11);
    // The tag slots the period figures select: invprod CCODE 12, credit CUST 18.
    open("invprod", 4, "CCODE", 12);
    open("cpayment", 6, "CUST", 16);
    open("genled", 7, "CODE", 7);
    open("credit", 8, "CUST", 18);
    open("adjust", 9, "CUST", 19);
    open("weekend", 12, "CUST", 23);
    open("creditor", kCreditorSlot, "CODE", 17);
    if (s_.cfg.Config1.SummaryOn() == "1") open("summary", 13, "DATE", 24);
    OpenAllocationTables(s_);
    Label1[8].setCaption(" Bank file: " + shared::LoadMachineSettings().privateFolder + "/" +
                         BankFileName());
    shared::FillCustTypes(c, -1, List2);
    ReadSettings();
    // Only the payment date is filled in here. The balance date is left to the user, and
    // Command3_Click refuses to make a list while it is blank.
    Text1[1].setText(shared::YmdToDmy(s_.Today));
}

void DirectDeb::Form_KeyDown(int& KeyCode, int) {
    if (KeyCode == vbKeyF1) {
        KeyCode = 0;
        s_.OpenForm("CustSrch");
    } else if (KeyCode == vbKeyF2) {
        KeyCode = 0;
        // F2 only moves the focus to the button; the file and payments still need a press of it
        // and a yes to its question.
        Command1.SetFocus();
    } else if (KeyCode == vbKeyEscape) {
        KeyCode = 0;
        Unload();
    }
}

// While a list or a payment run has Busy set, closing is refused and Busy becomes -1. The form
// must stay, because the running method still uses its boxes, its lines and the open tables.
void DirectDeb::Form_QueryUnload(int& Cancel, int) {
    if (s_.Busy != 0) {
        Cancel = 1;
        s_.Busy = -1;
    }
}

void DirectDeb::Form_Unload(int&) {
    WriteSettings();
    s_.FormActive = 0;
    shared::CloseTables(s_.core);
}

// Record 11: Text2 (1-6), Text3 (7-9) and the ticks of Check1(1) to Check1(3) (20-22). A record
// never written keeps the boxes at "999999", "NAB" and unticked.
void DirectDeb::ReadSettings() {
    std::string rec;
    try {
        rec = shared::ReadFormSettings(s_.core, kSettingsRec);
    } catch (const os::Error&) {
    }
    // File number 3 is closed whether the read succeeded or threw, so that a failed read does not
    // leave it in use.
    s_.core.Files.close(3);
    // A short or empty record is filled out to 128 blanks, so the fixed positions read below
    // always exist. A failed read therefore ends in the same defaults as a blank record.
    rec.resize(128, ' ');
    if (shared::Trim(rec).empty()) {
        Text2.setText("999999");
        Text3.setText("NAB");
        return;
    }
    Text2.setText(shared::Trim(rec.substr(0, 6)));
    Text3.setText(shared::Trim(rec.substr(6, 3)));
    for (int i = 1; i <= 3; ++i)
        Check1[i].setValue(rec[static_cast<std::size_t>(18 + i)] == '1' ? vbChecked : vbUnchecked);
}

// Builds the layout ReadSettings expects: 6 + 3 characters, blanks up to 19, then the three ticks
// at offsets 19 to 21. Check1(0) is not kept, so the choice of file only has to be made afresh
// each time the form opens. A failed write is swallowed, and the form still closes.
void DirectDeb::WriteSettings() {
    std::string rec = shared::PadRight(Text2.Text(), 6) + shared::PadRight(Text3.Text(), 3);
    rec = shared::PadRight(rec, 19);
    for (int i = 1; i <= 3; ++i) rec += Check1[i].Value() == vbChecked ? "1" : "0";
    try {
        shared::WriteFormSettings(s_.core, kSettingsRec, shared::PadRight(rec, 128));
    } catch (const os::Error&) {
    }
    s_.core.Files.close(3);
}

std::string DirectDeb::BankFileName() const {
    const std::string name = shared::RTrim(s_.cfg.Config3.DebitFileName());
    return shared::Trim(name).empty() || !shared::SafeFileName(name) ? "CBA.ABA" : name;
}

std::string DirectDeb::Shown(const std::string& line) const {
    if (shared::ShowsNumberInFull(s_.UserLevel)) return line;
    std::string shown = line;
    // The masked number is padded to the 9 characters it replaces, so the title, amount and code
    // keep their columns. Only the copy changes; lines_ keeps the full number for the bank file.
    shown.replace(7, 9, shared::PadLeft(shared::MaskedNumber(line.substr(7, 9)), 9));
    return shown;
}

// Empties the list with its names and total, but keeps listed_ and listDate_, which FillList needs
// to make the same list again. Command1_Click calls this after entering payments: with lines_
// empty, FileChecks refuses a second run. The names in leftOut_ go too, so any message about them
// must be built first.
void DirectDeb::ClearList() {
    lines_.clear();
    leftOut_ = LeftOut{};
    List1.Clear();
    total_ = 0;
    Label1[9].setCaption("");
}

void DirectDeb::Text1_KeyPress(int, int& KeyAscii) {
    if (KeyAscii == vbKeyReturn) Command3.SetFocus();
}

void DirectDeb::Text1_LostFocus(int Index) {
    Text1[Index].setText(CheckDate(s_, Text1[Index].Text()));
}

void DirectDeb::Command2_Click() {
    Unload();
}

// Create List: in name order, every customer with bank details in its credit-control record
// (a title, a BSB of six digits, an account number) that owes more than 0.004 at the end of
// the balance date.
void DirectDeb::Command3_Click() {
    if (shared::Trim(Text1[0].Text()).empty()) {
        MsgBox("Must have Date!", vbOKOnly);
        return;
    }
    // The choices are copied out of the boxes, and DebitLine reads only this copy. The check under
    // the update lock thus remakes each debit by the choices the list was made with, even if a box
    // was changed since.
    listed_ = Choices{};
    if (List2.ListCount() > 0 && !List2.Selected(0))
        for (int i = 1; i < List2.ListCount(); ++i)
            if (List2.Selected(i)) {
                // The type number is the first two characters of the row. Row 0 stands for all
                // types: with it marked, or with no row marked, typeFilter stays false and
                // DebitLine lets every type through.
                const int n = shared::ToInt(List2.List(i).substr(0, 2));
                if (n >= 0 && n < 100) listed_.types[static_cast<std::size_t>(n)] = true;
                listed_.typeFilter = true;
            }
    listed_.suspended = Check1[2].Value() == vbChecked;
    listed_.limit = Check1[1].Value() == vbChecked;
    listDate_ = shared::DmyToYmd(Text1[0].Text());
    s_.Busy = 1;
    setMousePointer(vbHourglass);
    FillList();
    s_.Busy = 0;
    setMousePointer(vbDefault);
    MsgBox("Operation complete!" + LeftOutLines(), vbOKOnly);
}

void DirectDeb::FillList() {
    shared::Core& c = s_.core;
    ClearList();
    // The period starts the day after the balance date, so the balance brought forward into it is
    // the balance at the end of that date. For a balance date of 30 June the period starts on 1
    // July.
    s_.PeriodFrom = shared::AddDays(listDate_, 1);
    s_.PeriodTo = "0";
    xb::Table* t = c.DbHandle[kCustSlot];
    if (t) shared::SelectTagOn(c, kCustSlot, 2);
    // A table that did not open gives a nonzero start value, so the loop is skipped and the list
    // comes out empty with a total of zero.
    for (int rc = t ? xb::d4top(t) : 3; rc == 0 && !xb::d4eof(t); rc = xb::d4skip(t, 1)) {
        const std::string line = DebitLine(shared::ReadRecord(c, kCustSlot), &leftOut_);
        if (line.empty()) continue;
        lines_.push_back(line);
        List1.AddItem(Shown(line));
        // The listed amount, rounded as the file carries it, so the credit matches the debits.
        total_ += shared::NumVal(line.substr(50, 11));
    }
    // Puts the table back on its CODE tag, since Print List and ChangedMeanwhile look customers up
    // by code.
    if (t) shared::SelectTagOn(c, kCustSlot, 1);
    Label1[9].setCaption(" Number: " + std::to_string(lines_.size()) + "  Amount $" +
                         shared::FormatMoney(total_, 11));
}

std::string DirectDeb::DebitLine(const std::string& rec, LeftOut* leftOut) {
    shared::Core& c = s_.core;
    if (!listed_.suspended && shared::FieldAt(rec, 352, 1) == "1") return "";
    if (listed_.typeFilter) {
        // The type is one character, counted from '0': '3' is type 3 and 'A' (65 - 48) is type 17.
        // A blank or '0' matches no marked type.
        const auto ch = static_cast<unsigned char>(shared::FieldAt(rec, 360, 1)[0]);
        if (ch < '1' || ch - 48 >= 100 || !listed_.types[ch - 48]) return "";
    }
    const std::string code = shared::FieldAt(rec, 2, 4);
    if (shared::SeekRecord(c, code, kCreditorSlot) != 0) return "";
    // RecStr holds the record last read, so the creditor record is copied before further table
    // reads can replace it.
    const std::string cr = c.RecStr;
    if (shared::Trim(shared::FieldAt(cr, 358, 32)).empty()) return "";
    const std::string bsb = shared::FieldAt(cr, 419, 6);
    bool digits = true;
    for (char ch : bsb) digits = digits && ch >= '0' && ch <= '9';
    if (!digits || shared::NumVal(shared::FieldAt(cr, 425, 9)) == 0) return "";
    // GetPeriodFigs works on the customer in CustRec and the period in PeriodFrom and PeriodTo,
    // and leaves its result in BalFwd. The caller must have set the period first, as FillList and
    // ChangedMeanwhile do.
    s_.CustRec = rec;
    GetPeriodFigs(s_);
    if (!(s_.BalFwd > 0.004)) return "";
    // A direct debit after the balance date is in that balance no more: the same list debited
    // again (here or on another PC) would debit it twice.
    if (RunPaidAfter(c, kPaySlot, code, listDate_, '2', 'D')) {
        // '2' and 'D' are the marks Payment gives each debit it enters, which is how an earlier
        // run's debit is recognised here.
        if (leftOut) leftOut->debited.push_back(code);
        return "";
    }
    // What the customer paid and was credited since the balance date is owed no more, save what
    // of the payments paid sales after it.
    const OwedAtDate owed = OwedAt(s_, kPaySlot, listDate_, s_.BalFwd);
    if (owed.leftOut) {
        if (leftOut) leftOut->paidSince.push_back(code);
        return "";
    }
    double amount = owed.amount;
    const double limit = shared::NumVal(shared::FieldAt(cr, 343, 6));
    const bool cut = listed_.limit && limit < amount;
    // With 500.00 owed and a limit of 300.00, the debit is 300.00. Such a customer is not named as
    // debited less for payments or credits, since the limit set the amount.
    if (cut) amount = limit;
    if (leftOut && !cut) owed.Name(code, leftOut->lessPaid, leftOut->lessCredited);
    // The columns are fixed, and other methods cut the line by offset: BSB at 0, account at 7,
    // title at 17, amount at 50, code at 62, name at 67. Changing a width means changing every
    // substr on these lines, in DirectDebFile.cpp too.
    return bsb + " " + shared::FieldAt(cr, 425, 9) + " " + shared::FieldAt(cr, 358, 32) + " " +
           shared::FormatMoney(amount, 11) + " " + code + " " + shared::FieldAt(rec, 6, 20);
}

std::string DirectDeb::LeftOutLines() const {
    return LeftOutLine("Customers already debited after the balance date", leftOut_.debited) +
           LeftOutLine(kPaidSinceWhy, leftOut_.paidSince) + LessLines();
}

// Kept apart from LeftOutLines because the message after a finished run names only those debited
// less, not those left out.
std::string DirectDeb::LessLines() const {
    return NamedLine(kLessPaidWhy, leftOut_.lessPaid) +
           NamedLine(kLessCreditedWhy, leftOut_.lessCredited);
}

std::vector<std::string> DirectDeb::ChangedMeanwhile() {
    shared::Core& c = s_.core;
    // The period is set again because it lives in the shared State, where other work may have
    // changed it since the list was made.
    s_.PeriodFrom = shared::AddDays(listDate_, 1);
    s_.PeriodTo = "0";
    std::vector<std::string> codes;
    for (const std::string& listed : lines_) {
        const std::string code = listed.substr(62, 4);
        // Stays empty when the customer is no longer found, which differs from the listed line and
        // so counts as a change.
        std::string line;
        if (shared::SeekRecord(c, code, kCustSlot) == 0) {
            // A copy is needed: DebitLine reads the creditor record into RecStr while it still
            // uses this one.
            const std::string rec = c.RecStr;
            line = DebitLine(rec);
        }
        // The whole line is compared, so a new BSB, account, title or name counts as a change just
        // as a new amount does.
        if (line != listed) codes.push_back(code);
    }
    return codes;
}

// Print List: report 86, the list as shown with the customer's full name.
void DirectDeb::Command4_Click() {
    shared::Core& c = s_.core;
    c.ReportNo = kReportNo;
    shared::ReportEnv env = s_.MakeReportEnv();
    if (shared::OpenReportFile(env, kReportNo) != 0) {
        MsgBox(shared::ReportBusyText(env, "Report in Use!"), vbOKOnly);
        return;
    }
    s_.Rep.FontCode = 9;
    const auto out = [&c](const std::string& line) { c.Files.print(1, line); };
    out(" 9 95  1 6  8 9 1832 5111 63 4 6825");
    out(" Direct Debit List at " + Text1[0].Text() + "  (BSB Order)");
    out(" ");
    out("BSB    Account # Bank Title" + Blanks(23) + "Amount      Code Customer" + Blanks(17));
    for (const std::string& line : lines_) {
        std::string name;
        if (shared::SeekRecord(c, line.substr(62, 4), kCustSlot) == 0)
            name = shared::FieldAt(c.RecStr, 6, 25);
        // The line is 87 characters wide: 6 + 9 + 32 + 11 + 4 + 20 for the fields and 5 blanks
        // between them. It goes through Shown, so the print masks account numbers as the screen
        // does.
        out(shared::PadRight(shared::ReportText(Shown(line)), 87) + " " +
            shared::PadRight(shared::ReportText(name), 25));
    }
    out("# 1" + std::string(150, '_'));
    // The 50 blanks put the total under the amounts, which start at offset 50 of each line.
    out(Blanks(50) + shared::FormatMoney(total_, 11));
    // The report must be closed before the dialog opens, so that all its lines are on file by
    // then.
    c.Files.close(1);
    s_.Rep.ColReport = 1;
    Printing dialog(s_);
    dialog.Show(vbModal);
    // The modal dialog returns only once it is closed, so ColReport is set just while it is up.
    s_.Rep.ColReport = 0;
}

}  // namespace pellmar
