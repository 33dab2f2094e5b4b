// The audit history report.
#include "vezo/core/AuditHis.h"

#include "platform/os/FileOps.h"
#include "platform/xbase/Calls.h"
#include "shared/records/DateEntry.h"
#include "shared/records/Tables.h"
#include "shared/reports/Printing.h"
#include "shared/reports/RepShow.h"
#include "shared/reports/RepShow2.h"
#include "shared/reports/ReportFile.h"
#include "shared/text/DateHelpers.h"
#include "shared/text/TextHelpers.h"
#include "vezo/core/CustSearch.h"
#include "vezo/core/Slots.h"
#include "vezo/core/State.h"

namespace vezo {

namespace {

using shared::engine::Mid;

// The field of an audit line at col, width characters, blanks where the line is shorter.
std::string Field(const std::string& line, int col, int width) {
    // The padding keeps the later columns of the report in place when an audit line ends early.
    return shared::PadRight(Mid(line, col, width), width);
}

}  // namespace

// The spacing follows AuditReportLine: Operation starts at column 44 and Date at 60, where their
// values start, while Orig Amt ends at 79 and Amount at 89, where the two right-justified amounts
// end. Change both functions together, and check kAuditLayout too.
std::string AuditHeading2() {
    return " User Time  Customer/Supplier" + std::string(14, ' ') + "Operation" +
           std::string(7, ' ') + "Date        Orig Amt    Amount ";
}

// The audit line holds the user in columns 1 to 2, the time in 3 to 7, the code in 8 to 11, the
// operation in 12 to 26, the date in 27 to 34 and two values of eight columns from 35 and 43. The
// name is not in it, so the caller looks it up.
std::string AuditReportLine(const std::string& a, const std::string& name) {
    std::string r = " " + Field(a, 1, 2) + "   " + Field(a, 3, 5) + " " + Field(a, 8, 4) + " " +
                    shared::PadRight(name, 25) + " " + Field(a, 12, 15) + " ";
    const std::string date = Mid(a, 27, 8);
    r += shared::Trim(date).empty() ? std::string(10, ' ')
                                    : shared::PadRight(shared::YmdToDmy(date), 10);
    // "ACT" anywhere in the two value fields means that they hold text and not amounts, so they
    // are copied as they stand. Each takes 8 columns and 2 blanks, the same 10 as an amount, so
    // the line keeps its length.
    if (Mid(a, 35, 16).find("ACT") != std::string::npos)
        r += Field(a, 35, 8) + "  " + Field(a, 43, 8) + "  ";
    else
        r += shared::FormatMoney(shared::FieldVal(a, 35), 10) +
             shared::FormatMoney(shared::FieldVal(a, 43), 10);
    return r;
}

AuditHis::AuditHis(State& s, shared::ReportEnv& env)
    : Form(s.core.Rt, "AuditHis"), s_(s), env_(env) {
    setCaption("Audit History");
    Move(0, 0, 7200, 4800);
    // The form sees each key before the control that has the focus, which lets Escape and F2 work
    // from any box.
    setKeyPreview(true);

    struct L {
        const char* caption;
        int left, top;
    };
    const L labels[] = {{"User  ID", 240, 360},  {"Date", 240, 840},   {"to", 3000, 840},
                        {"Customer", 240, 1320}, {"Last ", 240, 1800}, {"entries", 1800, 1800}};
    for (int i = 0; i < 6; ++i) {
        Label1[i].setCaption(labels[i].caption);
        Label1[i].Move(labels[i].left, labels[i].top, 1095, 285);
    }
    // In the order of Text1. The number of entries has three characters, so the largest limit that
    // can be typed is 999.
    const int maxLen[] = {2, 10, 10, 4, 25, 3};
    const int place[][3] = {{1440, 360, 495},  {1440, 840, 1335},  {3480, 840, 1335},
                            {1440, 1320, 615}, {2160, 1320, 3015}, {960, 1800, 735}};
    for (int i = 0; i < 6; ++i) {
        Text1[i].setMaxLength(maxLen[i]);
        Text1[i].Move(place[i][0], place[i][1], place[i][2], 315);
    }
    List1.Move(2160, 1635, 3015, 1500);
    List1.setVisible(false);
    // Style 1 is the list with tick boxes, so a pick arrives as ItemCheck.
    List1.setStyle(1);
    List1.setFontName("Courier New");  // the match lines are laid out in columns

    Frame1.setCaption("Output");
    Frame1.Move(240, 2400, 2895, 735);
    Option1.setCaption("Screen");
    // Inside the frame the positions count from the frame's corner, and the two buttons form one
    // group in which choosing one clears the other.
    Option1.setContainer(&Frame1);
    Option1.Move(120, 300, 1095, 255);
    Option2.setCaption("Printer");
    Option2.setContainer(&Frame1);
    Option2.Move(1440, 300, 1095, 255);
    Option1.setValue(true);

    Command1.setCaption("&Produce Report");
    Command1.Move(240, 3600, 1935, 495);
    Command2.setCaption("&Display");
    Command2.Move(2400, 3600, 1455, 495);
    Command3.setCaption("E&xit");
    Command3.Move(4080, 3600, 1215, 495);

    Text1.on(&forms::TextBox::GotFocus, [this](int Index) { Text1_GotFocus(Index); });
    Text1.on(&forms::TextBox::KeyPress,
             [this](int Index, int& KeyAscii) { Text1_KeyPress(Index, KeyAscii); });
    Text1.on(&forms::TextBox::LostFocus, [this](int Index) { Text1_LostFocus(Index); });
    Text1.on(&forms::TextBox::Change, [this](int Index) { Text1_Change(Index); });
    Text1.on(&forms::TextBox::KeyDown,
             [this](int Index, int& KeyCode, int Shift) { Text1_KeyDown(Index, KeyCode, Shift); });
    List1.ItemCheck = [this](int Item) { List1_ItemCheck(Item); };
    List1.KeyPress = [this](int& KeyAscii) { List1_KeyPress(KeyAscii); };
    List1.LostFocus = [this] { List1_LostFocus(); };
    Command1.Click = [this] { Command1_Click(); };
    Command2.Click = [this] { Command2_Click(); };
    Command3.Click = [this] { Command3_Click(); };
}

// The supplier's CODE tag goes to tag slot 3 because customer uses two: CODE in 1 for the look-up
// by code and NAME in 2 for the name search.
void AuditHis::Form_Load() {
    shared::Core& c = s_.core;
    shared::OpenTable(c, "customer", 1, "CODE", 1);
    c.TagHandle[2] = xb::d4tag(c.DbHandle[1], "NAME");
    shared::OpenTable(c, "supplier", 2, "CODE", 3);
}

void AuditHis::Form_Unload(int& /*Cancel*/) {
    CloseTables(s_);
}

// The key is set to 0 so that the control with the focus does not act on it as well. F2 starts the
// report without the focus leaving the current box, so that box's LostFocus has not run;
// Command1_Click therefore has to pad the user and the code itself.
void AuditHis::Form_KeyDown(int& KeyCode, int /*Shift*/) {
    if (KeyCode == forms::vbKeyEscape) {
        KeyCode = 0;
        Unload();
    } else if (KeyCode == forms::vbKeyF2) {
        KeyCode = 0;
        Command1_Click();
    }
}

void AuditHis::Text1_GotFocus(int Index) {
    forms::TextBox& t = Text1[Index];
    t.setSelStart(0);
    t.setSelLength(static_cast<int>(t.Text().size()));
    // Coming into the name box turns the search on again, whatever state an earlier search left.
    if (Index == 4) s_.SearchState = 0;
}

void AuditHis::Text1_KeyPress(int Index, int& KeyAscii) {
    if (KeyAscii != forms::vbKeyReturn) return;
    KeyAscii = 0;
    if (Index < 5)
        Text1[Index + 1].SetFocus();
    else
        Command1.SetFocus();
}

// The code in box 3 decides and box 4 only shows its name, so a half-typed name is replaced here.
// "0000" stands for all customers, and a code that is not found gives a blank name.
void AuditHis::ShowCustName() {
    shared::Core& c = s_.core;
    const std::string code = shared::PadCode(Text1[3].Text(), 4);
    Text1[3].setText(code);
    std::string name;
    if (code != "0000") {
        // The seek goes by the selected tag. CODE is selected again here in case a name search has
        // left the table on NAME.
        xb::d4tagSelect(c.DbHandle[1], c.TagHandle[1]);
        name = shared::SeekRecord(c, code, 1) == 0 ? Mid(c.RecStr, 6, 25) : std::string(25, ' ');
    } else {
        name = "All customers";
    }
    // Written with the name search held off, so writing the name searches nothing.
    s_.SearchState = 3;
    Text1[4].setText(name);
    s_.SearchState = 0;
}

void AuditHis::Text1_LostFocus(int Index) {
    switch (Index) {
        case 0:
            Text1[0].setText(shared::PadRight(Text1[0].Text(), 2));
            break;
        case 1:
        case 2:
            Text1[Index].setText(shared::CheckDate(s_.core, Text1[Index].Text()));
            break;
        case 3:
            ShowCustName();
            break;
        case 4:
            // Leaving the name box for its own match list keeps the list up for the pick.
            if (List1.Visible() && ActiveControl() == &List1) break;
            ShowCustName();
            List1.setVisible(false);
            break;
        default:
            break;
    }
}

void AuditHis::Text1_Change(int Index) {
    if (Index != 4 || s_.SearchState == 3) return;
    // 19 is this form's entry in the target table of SearchCustName. With a single match it writes
    // the code to Text1(3), leaves the name box alone and sets SearchState to 2.
    SearchCustName(s_, Text1[4].Text(), List1, 19);
    // Moving on makes box 4 lose the focus, and its LostFocus then writes the full name for the
    // new code and sets SearchState back to 0.
    if (s_.SearchState == 2) Text1[5].SetFocus();
}

// The Down arrow in the name box goes to its match list, at the first match.
void AuditHis::Text1_KeyDown(int Index, int& KeyCode, int /*Shift*/) {
    if (Index != 4 || KeyCode != forms::vbKeyDown || !List1.Visible() || List1.ListCount() == 0)
        return;
    KeyCode = 0;
    List1.SetFocus();
    if (List1.ListIndex() < 0) List1.setListIndex(0);
}

// A match is picked by ticking it (a click, or Space) or by Enter on the current one.
void AuditHis::List1_KeyPress(int& KeyAscii) {
    if (KeyAscii != forms::vbKeyReturn || List1.ListIndex() < 0) return;
    KeyAscii = 0;
    List1_ItemCheck(List1.ListIndex());
}

// Leaving the list for anything but the name box puts it away, as leaving the name box does.
void AuditHis::List1_LostFocus() {
    if (!List1.Visible() || ActiveControl() == &Text1[4]) return;
    ShowCustName();
    List1.setVisible(false);
}

void AuditHis::List1_ItemCheck(int Item) {
    // A list line has the name in columns 1 to 25 and the code in 28 to 31, the same places that
    // SearchCustName cuts from a single match.
    const std::string line = List1.List(Item);
    // State 3 keeps Text1_Change from starting a new search, which would refill the list while the
    // pick is being written.
    s_.SearchState = 3;
    Text1[4].setText(Mid(line, 1, 25));
    Text1[3].setText(Mid(line, 28, 4));
    s_.SearchState = 0;
    Text1[5].SetFocus();
    List1.setVisible(false);
}

// "&Produce Report": the matching audit lines of each day of the range, in date order and
// within a day in file order, up to the largest number of entries.
void AuditHis::Command1_Click() {
    shared::Core& c = s_.core;
    std::string message;
    std::string periodFrom, periodTo;
    if (shared::Trim(Text1[1].Text()).empty() || shared::Trim(Text1[2].Text()).empty()) {
        message = "You must specify a Valid Date!";
    } else {
        periodFrom = shared::DmyToYmd(Text1[1].Text());
        periodTo = shared::DmyToYmd(Text1[2].Text());
    }
    // The report file is opened only when both dates are given. If that fails, the reason is shown
    // and nothing has been written.
    if (message.empty() && shared::OpenReportFile(env_, 41) != 0)
        message = shared::ReportBusyText(env_, "Report is being produced by another user!");
    if (!message.empty()) {
        MsgBox(message);
        return;
    }

    setMousePointer(forms::vbHourglass);
    // A limit of 0 lets every matching entry through.
    const int limit = shared::ToInt(Text1[5].Text());
    const std::string user = Text1[0].Text();
    const bool userGiven = !shared::RTrim(user).empty();
    const std::string code = shared::PadCode(Text1[3].Text(), 4);
    const bool codeGiven = shared::ToInt(code) > 0;
    env_.rep.FontCode = 8;

    os::FileTable& files = c.Files;
    // The layout goes first in the report file, ahead of the headings. File number 1 is the report
    // and 2 the audit file of the day.
    files.print(1, kAuditLayout);
    files.print(1, " Audit History " + Text1[1].Text() + " to " + Text1[2].Text());
    files.print(1, userGiven ? " For  User ID = " + user + "." : std::string(" For all users."));
    files.print(1, AuditHeading2());

    int count = 0;
    // The dates are yyyymmdd texts, so comparing them as text puts them in date order. A first day
    // after the last one runs no pass and leaves a report with headings only.
    for (std::string d = periodFrom; d <= periodTo;) {
        const std::string name = c.DataDir + d + ".aud";
        // A day without an audit file is passed over.
        if (os::exists(name)) {
            files.open(2, name, os::OpenFor::Input);
            std::string line;
            while (files.lineInput(2, line)) {
                // A supplier entry with the same digits as the customer code matches too.
                if (codeGiven && Mid(line, 8, 4) != code) continue;
                if (userGiven && Mid(line, 1, 2) != shared::PadRight(user, 2)) continue;
                ++count;
                // This leaves the file of one day, not the loop over the days. With a limit of 10
                // the 11th match stops here, and as count stays above 10, the first match of each
                // later day stops there too, so ten lines are printed.
                if (limit > 0 && count > limit) break;
                // A "*" at the start of the operation marks a supplier's entry, whose name comes
                // from slot 2. An unknown code gives an empty name, and the line is still printed.
                const int slot = Mid(line, 12, 1) == "*" ? 2 : 1;
                const std::string key = Field(line, 8, 4);
                const std::string who =
                    shared::SeekRecord(c, key, slot) == 0 ? Mid(c.RecStr, 6, 25) : std::string();
                files.print(1, AuditReportLine(line, who));
            }
            files.close(2);
        }
        const std::string next = shared::AddDays(d, 1);
        if (next <= d) break;  // a date the day arithmetic cannot move on from
        d = next;
    }
    // The report is closed before the page index is made, so that all its lines are in the file by
    // then.
    files.close(1);
    shared::CreatePageIndex(env_);
    setMousePointer(forms::vbDefault);
    Command2.SetFocus();
}

void AuditHis::Command2_Click() {
    // This shows what the report file holds and does not produce the report again. Both windows
    // are modal, so Show returns after they close and the local object lives as long as its
    // window.
    env_.rep.ColReport = 1;
    if (Option1.Value()) {
        shared::RepShow2 viewer(env_);
        viewer.Show(forms::vbModal);
    } else {
        shared::Printing dialog(env_);
        dialog.Show(forms::vbModal);
    }
}

void AuditHis::Command3_Click() {
    Unload();
}

}  // namespace vezo
