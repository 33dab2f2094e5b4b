// The alternate-invoice form: its controls, the tables it opens, record 4 of "config2.dat", the
// customer look-ups by code and by name, the date boxes, the keys and the closing rule while a
// report is written or printed.
#include "pellmar/invoices/AltInvoice.h"

#include "pellmar/core/Printing.h"
#include "pellmar/core/State.h"
#include "pellmar/core/TextProcs.h"
#include "platform/forms/Constants.h"
#include "platform/os/File.h"
#include "platform/xbase/Calls.h"
#include "shared/forms/CustSearchList.h"
#include "shared/forms/CustTypes.h"
#include "shared/records/FixedFiles.h"
#include "shared/records/RecordFields.h"
#include "shared/records/Tables.h"
#include "shared/reports/ReportFile.h"
#include "shared/text/TextHelpers.h"

namespace pellmar {

namespace {
// Records are 128 characters: the eight boxes of kBoxLen fill columns 1 to 83, Check1(0) to
// Check1(8) take 84 to 92, Text2 takes 93 and 94, Text1(8) takes 95 to 99, and the rest is blank.
// ReadSettings and WriteSettings both rely on this layout, so a change to one needs the same
// change in the other.
constexpr int kSettingsRec = 4;
constexpr int kSettingsLen = 128;
constexpr int kSettingsFile = 3;
// The widths of Text1(0) to Text1(7), whose texts lie one after the other from column 1.
constexpr int kBoxLen[] = {2, 4, 25, 4, 25, 10, 10, 3};
}  // namespace

// The code is eleven characters as long as the size fits two digits and x fits five: bold, size 9,
// x 1200 gives "`b  9 1200`". A blank holds the place of a style that is off, so the columns don't
// shift.
std::string InlineFontCode(bool bold, bool italic, int size, int x) {
    return std::string("`") + (bold ? "b" : " ") + (italic ? "i" : " ") +
           shared::PadLeft(std::to_string(size), 2) + shared::PadLeft(std::to_string(x), 5) + "`";
}

// Only lays out the controls and ties their events to the handlers; the tables, the lists and the
// saved settings wait for Form_Load.
AltInvoice::AltInvoice(State& s) : Form(s.core.Rt, "AltInvoice"), s_(s) {
    setCaption("Alternate Invoice / Statement");
    Move(0, 0, 9720, 7380);
    setBorderStyle(forms::vbFixedSingle);
    // The form sees each key before the control with the focus does, which lets F1, F2 and Escape
    // work from any box.
    setKeyPreview(true);

    // Label 10 is left out here: it has no fixed caption and is placed hidden further down.
    const struct {
        int label;
        const char* caption;
        int left, top, width;
    } labels[] = {{0, "Round", 120, 270, 1000},
                  {1, "Customer", 120, 690, 1000},
                  {2, "To", 120, 1110, 1000},
                  {3, "Date  - From", 120, 1530, 1000},
                  {4, "To", 2640, 1530, 375},
                  {5, "Ref  ID", 120, 1950, 1000},
                  {6, "Height (mm)", 2640, 1950, 1095},
                  {7, "Page Lines", 120, 2370, 1000},
                  {8, "Use Message", 120, 2790, 1000},
                  {9, "Print Order", 120, 3210, 1000},
                  {11, "Customer Type", 5160, 240, 3000},
                  {12, "Customers with Invoice Period....", 120, 3660, 4500}};
    for (const auto& l : labels) {
        Label1[l.label].setCaption(l.caption);
        Label1[l.label].Move(l.left, l.top, l.width, 255);
    }
    // The limits of boxes 0 to 7 equal kBoxLen and that of box 8 equals its five columns in the
    // settings record, so what is typed fits its field.
    const struct {
        int index, left, top, width, maxLength;
    } boxes[] = {{0, 1200, 240, 495, 2},    {1, 1200, 660, 615, 4},    {2, 1920, 660, 2895, 25},
                 {3, 1200, 1080, 615, 4},   {4, 1920, 1080, 2895, 25}, {5, 1200, 1500, 1335, 10},
                 {6, 3120, 1500, 1335, 10}, {7, 1200, 1920, 495, 3},   {8, 3780, 1920, 615, 5}};
    for (const auto& b : boxes) {
        Text1[b.index].Move(b.left, b.top, b.width, 315);
        Text1[b.index].setMaxLength(b.maxLength);
    }
    Text1[7].setToolTipText("Only print customers with this Ref ID");
    Text2.Move(1200, 2340, 495, 315);
    Text2.setMaxLength(2);
    // Holds only until ReadSettings puts columns 93 and 94 of the record here at the end of
    // Form_Load.
    Text2.setText("70");
    // Each pick list opens right under its name box: 660 + 315 = 975 for List2, 1080 + 315 = 1395
    // for List3. They cover the boxes below and so stay hidden outside a search.
    List2.Move(1920, 975, 2895, 1200);
    List2.setVisible(false);
    List3.Move(1920, 1395, 2895, 1200);
    List3.setVisible(false);
    Combo1.setStyle(forms::vbComboDropDownList);
    Combo1.Move(1200, 2760, 3615, 315);
    Combo2.setStyle(forms::vbComboDropDownList);
    Combo2.Move(1200, 3180, 1815, 315);
    // Each click ticks or clears one customer type without touching the others; Selection reads
    // the ticks.
    List1.setMultiSelect(forms::vbMultiSelectSimple);
    List1.Move(5160, 520, 3015, 2160);

    // A doubled ampersand shows as one, where a single one would mark an access key. Boxes 0 to 8
    // are kept in the settings record; 9 to 12 are not, so their ticks last only while the form is
    // open.
    const struct {
        int index;
        const char* caption;
        int left, top;
    } checks[] = {{0, "Show Unit Price", 5160, 2820},
                  {1, "Show Terms", 5160, 3090},
                  {2, "Show E. && O.E.", 5160, 3360},
                  {8, "Show Remittance Advice", 5160, 3630},
                  {9, "Include suspended customers", 5160, 3900},
                  {10, "Statement Envelopes", 5160, 4170},
                  {11, "Include contract customers", 5160, 4440},
                  {12, "Contract customers (use Customer DetailsSchedule)", 5160, 4710},
                  {3, "All Invoice Periods", 120, 3930},
                  {4, "Weekly", 120, 4200},
                  {5, "Fortnightly", 120, 4470},
                  {6, "Monthly by Day", 120, 4740},
                  {7, "Fortnightly All Days", 120, 5010}};
    for (const auto& c : checks) {
        Check1[c.index].setCaption(c.caption);
        Check1[c.index].Move(c.left, c.top, c.index == 12 ? 4395 : 3495, 255);
    }
    Frame1.setCaption("Output");
    Frame1.Move(120, 5400, 2895, 615);
    Option2[0].setCaption("&Screen");
    Option2[1].setCaption("Pri&nter");
    // The container is set before the move so that the positions count from the frame's corner:
    // 120 for the first button and 1440 for the second.
    for (int i = 0; i < 2; ++i) {
        Option2[i].setContainer(&Frame1);
        Option2[i].Move(120 + 1320 * i, 240, 1215, 255);
    }
    Option2[0].setValue(true);
    Label1[10].Move(3240, 5640, 4500, 255);
    // Shown by StartRun and hidden again by EndRun.
    Label1[10].setVisible(false);
    const char* buttons[] = {"&Produce Report", "&Display Report", "E&xit"};
    forms::CommandButton* cmds[] = {&Command1, &Command2, &Command3};
    for (int i = 0; i < 3; ++i) {
        cmds[i]->setCaption(buttons[i]);
        cmds[i]->Move(120 + 1860 * i, 6240, 1695, 375);
    }

    Text1.on(&forms::TextBox::GotFocus, [this](int Index) { Text1_GotFocus(Index); });
    // KeyCode goes by reference, so the handler can set it to 0 and use the key up.
    Text1.on(&forms::TextBox::KeyDown,
             [this](int Index, int& KeyCode, int Shift) { Text1_KeyDown(Index, KeyCode, Shift); });
    Text1.on(&forms::TextBox::Change, [this](int Index) { Text1_Change(Index); });
    Text1.on(&forms::TextBox::LostFocus, [this](int Index) { Text1_LostFocus(Index); });
    // The number passed is the index of the code box, 1 or 3; the name box is the one after it.
    List2.Click = [this] { ListPick(1, List2); };
    List3.Click = [this] { ListPick(3, List3); };
    Command1.Click = [this] { Command1_Click(); };
    Command2.Click = [this] { Command2_Click(); };
    Command3.Click = [this] { Unload(); };
}

// Opens the tables first, since the combo and the customer types are filled from them, and
// restores the saved boxes last.
void AltInvoice::Form_Load() {
    shared::Core& c = s_.core;
    s_.FormActive = 1;
    const auto open = [&c](const char* name, int slot, const char* tag, int tagSlot) {
        shared::OpenTable(c, name, slot, tag, tagSlot, shared::OpenChecks::None);
    };
    // Gives a table that is already open a further tag. When the table has no handle the tag slot
    // is set to null, so no old tag stays in it.
    const auto tag = [&c](int slot, const char* name, int tagSlot) {
        c.TagHandle[tagSlot] = c.DbHandle[slot] ? xb::d4tag(c.DbHandle[slot], name) : nullptr;
    };
    open("customer", 1, "CODE", 1);
    tag(1, "NAME", 2);
    // ROUND1 to ROUND7 go into tag slots 31 to 37; WalkAltCustomers picks one of them as 30 + day.
    for (int d = 1; d <= 7; ++d) tag(1, ("ROUND" + std::to_string(d)).c_str(), 30 + d);
    open("product", 2, "CODE", 10);
    open("prdprice", 3, "CODE", 11);
    open("invprod", 4, "CCODE", 12);
    tag(4, "INVCON", 21);
    open("cpayment", 6, "CUST", 16);
    open("credit", 8, "CUST", 18);
    open("adjust", 9, "CUST", 19);
    open("comments", 10, "MSGNUM", 17);
    // The blank entry comes first and is the one selected, so the form starts without a message.
    Combo1.AddItem(" ");
    if (xb::Table* db = c.DbHandle[10]) {
        for (int rc = xb::d4top(db); rc == 0 && !xb::d4eof(db); rc = xb::d4skip(db, 1))
            Combo1.AddItem(shared::FieldAt(shared::ReadRecord(c, 10), 4, 96));
        // The comments are needed only to fill the combo. The handle is cleared along with the
        // close so that nothing later takes the slot for an open table.
        xb::d4close(db);
        c.DbHandle[10] = nullptr;
    }
    Combo1.setListIndex(0);
    open("weekend", 12, "CUST", 23);
    open("cmessage", 15, "CODE", 24);
    open("creditor", 13, "CODE", 25);
    // Slot 14 is opened only at a contract level other than 0.
    if (s_.ContractLevel != 0) open("contract", 14, "GROUP", 26);
    shared::FillCustTypes(c, -1, List1);
    // Days 1 to 7 become entries 0 to 6, which is why Selection adds 1 to the list index.
    for (int d = 1; d <= 7; ++d) Combo2.AddItem(s_.DayName[static_cast<std::size_t>(d)]);
    Combo2.setListIndex(0);
    ReadSettings();
}

// Record 4: a record never written leaves the boxes empty and the options clear.
void AltInvoice::ReadSettings() {
    // State 3 makes Text1_Change return at once; without it, filling boxes 2 and 4 would start a
    // name search for each.
    s_.SearchState = 3;
    std::string rec;
    try {
        // Number 3 still open is no error.
        s_.core.Files.close(kSettingsFile);
        rec = shared::ReadFormSettings(s_.core, kSettingsRec);
    } catch (const os::Error&) {
        // Number 3 is released before the error goes on, so a later open of it doesn't find it
        // taken.
        s_.core.Files.close(kSettingsFile);
        throw;  // named where the form opens, never taken for no settings
    }
    // A short or empty record is filled out with blanks, so every column read below exists.
    rec.resize(kSettingsLen, ' ');
    // The column moves on by each width: box 0 starts at 1, box 1 at 3, box 2 at 7, box 3 at 32,
    // and box 7 at 81, ending at 83.
    int col = 1;
    for (int i = 0; i < 8; ++i) {
        Text1[i].setText(shared::RTrim(shared::FieldAt(rec, col, kBoxLen[i])));
        col += kBoxLen[i];
    }
    for (int i = 0; i <= 8; ++i) Check1[i].setValue(shared::ToInt(shared::FieldAt(rec, 84 + i, 1)));
    Text2.setText(shared::Trim(shared::FieldAt(rec, 93, 2)));
    Text1[8].setText(shared::Trim(shared::FieldAt(rec, 95, 5)));
    s_.SearchState = 0;
}

// Joins the values in the order in which ReadSettings takes them apart. Each field is padded to
// its full width, because one short field would shift all those after it.
void AltInvoice::WriteSettings() {
    std::string rec;
    for (int i = 0; i < 8; ++i) rec += shared::PadRight(Text1[i].Text(), kBoxLen[i]);
    // One digit per box, so that box i lands in column 84 + i.
    for (int i = 0; i <= 8; ++i) rec += std::to_string(Check1[i].Value());
    rec += shared::PadRight(Text2.Text(), 2);
    rec += shared::PadRight(Text1[8].Text(), 5);
    rec = shared::PadRight(rec, kSettingsLen);
    try {
        s_.core.Files.close(kSettingsFile);
        shared::WriteFormSettings(s_.core, kSettingsRec, rec);
    } catch (const os::Error&) {
        // The error goes no further: a failed save doesn't keep the form from closing.
        s_.core.Files.close(kSettingsFile);
    }
}

// While a run is on, the close is refused and Busy turns to -1. That is still not 0, so
// Command1_Click goes on refusing a second run until EndRun clears it.
void AltInvoice::Form_QueryUnload(int& Cancel, int) {
    if (s_.Busy != 0) {
        s_.Busy = -1;
        Cancel = 1;
    }
}

void AltInvoice::Form_Unload(int&) {
    shared::CloseTables(s_.core);
    s_.FormActive = 0;
    WriteSettings();
}

// A key handled here has its code set to 0 so that the focused control doesn't act on it as well.
void AltInvoice::Form_KeyDown(int& KeyCode, int) {
    switch (KeyCode) {
        case forms::vbKeyF1:
            KeyCode = 0;
            s_.OpenForm("CustSrch");
            break;
        // F2 doesn't move the focus, so LostFocus wouldn't come by itself and a code or date just
        // typed would reach the run unpadded or unchecked. The name boxes 2 and 4 are passed over
        // because Selection takes only the codes.
        case forms::vbKeyF2:
            KeyCode = 0;
            // The box being left is taken as leaving it would take it; an empty one stays empty.
            for (int i = 0; i < 9; ++i)
                if (ActiveControl() == &Text1[i] && !shared::Trim(Text1[i].Text()).empty() &&
                    i != 2 && i != 4)
                    Text1_LostFocus(i);
            Command1_Click();
            break;
        case forms::vbKeyEscape:
            KeyCode = 0;
            Unload();
            break;
        default:
            break;
    }
}

// Selects the whole text, so that typing replaces the old value.
void AltInvoice::Text1_GotFocus(int Index) {
    Text1[Index].setSelStart(0);
    Text1[Index].setSelLength(static_cast<int>(Text1[Index].Text().size()));
}

// Enter moves from box to box in index order, and from box 7 to "&Produce Report". In box 8 the
// key is left alone.
void AltInvoice::Text1_KeyDown(int Index, int& KeyCode, int) {
    if (KeyCode != forms::vbKeyReturn || Index > 7) return;
    KeyCode = 0;
    if (Index == 7)
        Command1.SetFocus();
    else
        Text1[Index + 1].SetFocus();
}

void AltInvoice::Text1_Change(int Index) {
    // The text is being set by code, not typed by the user, so no search is wanted.
    if (s_.SearchState == 3) return;
    if (Index == 2) FindCust(1, List2);
    if (Index == 4) FindCust(3, List3);
}

// Brings a box into the form that the run expects when the focus leaves it; Form_KeyDown also
// calls it for F2.
void AltInvoice::Text1_LostFocus(int Index) {
    switch (Index) {
        case 0:
            Text1[0].setText(shared::PadRight(Text1[0].Text(), 2));
            break;
        case 1:
        case 3:
            // Padding comes before the look-up, since Name1 compares the box with "0000" and seeks
            // the table with its text.
            Text1[Index].setText(shared::PadCode(Text1[Index].Text(), 4));
            Name1(Index);
            break;
        case 2:
        case 4: {
            forms::ListBox& list = Index == 2 ? List2 : List3;
            // Going to the pick list: the pick fills the boxes.
            if (list.Visible() && ActiveControl() == &list) return;
            // Without a pick the code box decides: Name1 writes the name anew from it, so a
            // half-typed name doesn't stay beside a code it doesn't belong to.
            list.setVisible(false);
            Name1(Index - 1);
            break;
        }
        case 5:
        case 6:
            Text1[Index].setText(CheckDate(s_, Text1[Index].Text()));
            break;
        default:
            break;
    }
}

// Takes the index of a code box, writes the name into the box after it and leaves the customer's
// record in CustRec. Code "0000" stands for all customers and is not looked up; CustRec is then
// 200 blanks.
void AltInvoice::Name1(int index) {
    // The name set below would otherwise fire Text1_Change and open the pick list.
    s_.SearchState = 3;
    const std::string code = Text1[index].Text();
    if (code != "0000") {
        // The seek is by code, so the CODE tag has to be selected first.
        shared::SelectTagOn(s_.core, 1, 1);
        shared::SeekRecord(s_.core, code, 1, shared::EmptyKey::Seek);
        s_.CustRec = s_.core.RetCode == 0 ? s_.core.RecStr : std::string();
        Text1[index + 1].setText(shared::FieldAt(s_.CustRec, 6, 25));
    } else {
        Text1[index + 1].setText("All customers");
        s_.CustRec = std::string(200, ' ');
    }
    s_.SearchState = 0;
}

// Runs at each change of a typed name. A single match is taken at once, without a pick; with
// several, the choice is left to the list and ListPick.
void AltInvoice::FindCust(int index, forms::ListBox& list) {
    int count = 0;
    std::string only;
    if (!shared::FillNameList(s_.core, Text1[index + 1].Text(), 0, list, count, only)) return;
    if (count == 1) TakeCustomer(index, only);
}

void AltInvoice::ListPick(int index, forms::ListBox& list) {
    // Nothing is selected, so there is no entry to take.
    if (list.ListIndex() < 0) return;
    TakeCustomer(index, list.List(list.ListIndex()));
    // Hidden only after TakeCustomer has moved the focus to a box.
    list.setVisible(false);
}

void AltInvoice::TakeCustomer(int index, const std::string& entry) {
    s_.SearchState = 3;
    Text1[index + 1].setText(entry.substr(0, 25));
    // The code starts at offset 27, after 25 characters of name and two blanks. The length test
    // matters because substr throws when the offset is past the end; a short line gives an empty
    // code.
    Text1[index].setText(entry.size() > 27 ? entry.substr(27, 4) : "");
    s_.SearchState = 0;
    // Goes from the first customer to box 3, the last code, and from the last customer to box 5,
    // the start of the period.
    Text1[index + 2].SetFocus();
}

// Takes a copy of the filters for WalkAltCustomers, so later changes to the controls don't reach a
// walk already under way.
AltSelection AltInvoice::Selection(AltSelection::Writer writer) const {
    AltSelection sel;
    sel.For = writer;
    // The list index counts from 0 and the day from 1; with no entry selected, day 1 is taken.
    sel.Day = Combo2.ListIndex() >= 0 ? Combo2.ListIndex() + 1 : 1;
    sel.Round = Text1[0].Text();
    sel.From = Text1[1].Text();
    sel.To = Text1[3].Text();
    sel.RefId = Text1[7].Text();
    // Entry 0 ticked, or an empty list, means no type filter. With entry 0 clear only the ticked
    // types pass, and with nothing ticked no customer does.
    if (List1.ListCount() > 0 && !List1.Selected(0)) {
        sel.TypesFilter = true;
        for (int i = 1; i < List1.ListCount(); ++i) {
            if (!List1.Selected(i)) continue;
            // The type number is the first two characters of the line, so one starting "07" sets
            // Types[7]. The range test keeps the index inside the array of 100.
            const int t = shared::ToInt(List1.List(i).substr(0, 2));
            if (t >= 0 && t < 100) sel.Types[static_cast<std::size_t>(t)] = true;
        }
    }
    const auto ticked = [this](int i) { return Check1[i].Value() == forms::vbChecked; };
    sel.AllPeriods = ticked(3);
    sel.Weekly = ticked(4);
    sel.Fortnightly = ticked(5);
    sel.MonthlyByDay = ticked(6);
    sel.FortnightAllDays = ticked(7);
    sel.Suspended = ticked(9);
    sel.Contract = ticked(11);
    return sel;
}

// A click or F2 during a run does nothing, as one report file and one Busy flag serve both
// reports.
void AltInvoice::Command1_Click() {
    if (s_.Busy != 0) return;
    if (Check1[10].Value() == forms::vbChecked)
        StateEnvelop();
    else
        AltInvRun();
}

// The dates are checked before the report file is opened, so that a refused run leaves the
// last report as it was.
bool AltInvoice::StartRun(int reportNo) {
    s_.core.ReportNo = static_cast<std::int16_t>(reportNo);
    // Trailing blanks are cut before the test, so a box holding only blanks counts as empty.
    if (shared::RTrim(Text1[5].Text()).empty() || shared::RTrim(Text1[6].Text()).empty()) {
        MsgBox("Need Date!", forms::vbOKOnly);
        return false;
    }
    shared::ReportEnv env = s_.MakeReportEnv();
    // Anything but 0 means the file couldn't be taken. Busy, the pointer and the label are set
    // only after this point, so a refused run has nothing to undo.
    if (shared::OpenReportFile(env, reportNo) != 0) {
        MsgBox(shared::ReportBusyText(env, "Another User is running this report!"),
               forms::vbOKOnly);
        return false;
    }
    setMousePointer(forms::vbHourglass);
    // From here until EndRun a second run and the closing of the form are refused.
    s_.Busy = 1;
    Label1[10].setVisible(true);
    return true;
}

// Undoes what StartRun set up. The report file is closed before CreateRepIndex is called, so that
// the index is made from the finished file.
void AltInvoice::EndRun() {
    s_.core.Files.close(1);
    shared::ReportEnv env = s_.MakeReportEnv();
    shared::CreateRepIndex(env);
    setMousePointer(forms::vbDefault);
    Command2.SetFocus();
    Label1[10].setVisible(false);
    s_.Busy = 0;
    // Leaves the customer table on the CODE tag.
    shared::SelectTagOn(s_.core, 1, 1);
}

void AltInvoice::Command2_Click() {
    if (Option2[0].Value()) {
        // True shows the last report on the screen, false prints it.
        ShowReport(s_, true);
        return;
    }
    // The print engine of report 89 moves the "TO :" line down by the height box's value.
    s_.ProdRec = Text1[8].Text();
    ShowReport(s_, false);
}

// Hands out the height as typed, with neither trimming nor a number check.
std::string AltInvoice::HeightText() const {
    return Text1[8].Text();
}

}  // namespace pellmar
