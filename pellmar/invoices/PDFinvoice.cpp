// The e-mailed invoices form: its controls, the tables it opens, record 26 of "config2.dat", the
// customer, date and Ref ID boxes, the name searches, the keys and the closing rules while a
// run goes on ("E&xit" and the close box ask it to stop).
#include "pellmar/invoices/PDFinvoice.h"

#include "pellmar/core/State.h"
#include "pellmar/core/TextProcs.h"
#include "pellmar/invoices/DoInvoice.h"
#include "platform/forms/Constants.h"
#include "platform/os/File.h"
#include "platform/xbase/Calls.h"
#include "shared/forms/CustTypes.h"
#include "shared/records/Config.h"
#include "shared/records/FixedFiles.h"
#include "shared/records/RecordFields.h"
#include "shared/records/Tables.h"
#include "shared/reports/ReportEngines.h"
#include "shared/text/TextHelpers.h"

namespace pellmar {

namespace {
// Builds the form in its constructor, opens the tables and fills the lists on load, and stores the
// choices again on unload. Control events are wired to the private handlers. A customer code typed
// in a box goes through LoadCode, which fills the code box, the name box beside it and CustRec.
// SearchState is the guard they share: at 3 the code itself is filling boxes and Text1_Change
// starts no name search, at 0 typing does. Busy decides whether closing unloads the form or only
// asks the run to stop.
constexpr int kSettingsRec = 26;
// The last column used is 110, so a record padded to this length covers each field read below.
constexpr int kSettingsLen = 128;
constexpr int kSettingsFile = 3;

// The index is the Check1 element and also fixes where the choice is kept: column 82 + index of
// the settings record up to 22, so option 4 sits in column 86. Options 23 and 24 are handled
// apart.
struct Option {
    int index;
    const char* caption;
    const char* tip;
};
// The order here sets only the place on the screen, the index sets the storage. Moving a row is
// harmless to stored settings, renumbering it is not.
const Option kOptions[] = {
    {0, "Use Email 2",
     "Will use Email 2 ( Customer Credit Control) if present .. otherwise will use Email 1"},
    {4, "Print Branch Office Invoices", ""},
    {5, "Head Office . Print Branches", ""},
    {6, "Mid week Price Change Check",
     "Will check for mid week price changes for period of invoice.  "},
    {7, "Ignore No Invoice setting    ", ""},
    {8, "Show Age Analysis", ""},
    {9, "No Prices/Price Extensions", ""},
    {10, "Show Terms", ""},
    {11, "E.&& O.E.", ""},
    {12, "Show Ref ID", ""},
    {13, "No Remiitance advice", ""},
    {14, "Product Group + Code Order",
     "Products printed in Product Grp + Code order for weekly invoices"},
    {15, "Show Taxable Sales  info.",
     "Weekly Invoices Only - Will show taxable sales and non taxable  total"},
    {16, "Print  BPAY  Heading", "Reduce Products  per  Page by 5"},
    {17, "Don't show 'Supply icludes ...'", ""},
    {18, "No Brought Fwd / Payments", "Reduce Products per Page by 5"},
    {19, "Show Order Numbers", "For weekly invoices only and manual docket nos only"},
    {20, "Show Docket Numbers", "For weekly invoice only"},
    {21, "Show Direct Debit Info ", "Show BSB, Account # / Name on Remit Advice"},
    {22, "Incorporate Discount in Prices ", "Will not show discount separately. "},
    {23, "Use Fixed Unit Price ", "Use Fixed Unit Price or Average price (Rounding variations) "},
    {24, "Use Extended Name if present", ""},
};
}  // namespace

PDFinvoice::PDFinvoice(State& s) : Form(s.core.Rt, "PDFinvoice"), s_(s) {
    setCaption("Email PDF Invoice");
    Move(0, 0, 11850, 8880);
    setBorderStyle(forms::vbFixedSingle);
    setKeyPreview(true);
    // The member hides the function of the same name, hence the qualified name.
    DoInvoice = pellmar::DoInvoice;

    // The boxes: label, its place, the box's place and length.
    const struct {
        int index;
        const char* label;
        int left, top, labelWidth, boxWidth, maxLength;
    } boxes[] = {{0, "Code", 120, 360, 615, 615, 4},
                 {1, "Customer", 1500, 360, 855, 2895, 25},
                 {2, "To", 120, 780, 615, 615, 4},
                 {3, "Customer", 1500, 780, 855, 2895, 25},
                 {5, "For Period Ending", 120, 1260, 1575, 1335, 10},
                 {6, "Ref ID", 3240, 1260, 615, 495, 3},
                 {7, "Threshold Amount", 4560, 1260, 1455, 615, 4},
                 {4, "Products per Page", 120, 1740, 1575, 495, 2},
                 {9, "Pause between invoices", 2520, 1740, 1935, 615, 4},
                 {8, "Message in email", 120, 2220, 1575, 5415, 50}};
    // Labels are numbered by row and boxes by index, so the two differ: the fifth row pairs
    // Label1[4] with Text1[5]. Its box starts at 120 + 1575 + 60 = 1755. The ten rows use labels 0
    // to 9; an eleventh would collide with Label1[10] below.
    int label = 0;
    for (const auto& b : boxes) {
        Label1[label].setCaption(b.label);
        Label1[label].Move(b.left, b.top + 30, b.labelWidth, 255);
        Text1[b.index].Move(b.left + b.labelWidth + 60, b.top, b.boxWidth, 315);
        Text1[b.index].setMaxLength(b.maxLength);
        ++label;
    }
    Label1[10].setCaption("From");
    Label1[10].Move(120, 120, 615, 255);
    Label1[11].setCaption("Invoices to ...");
    Label1[11].Move(7800, 120, 3855, 255);
    Text1[6].setToolTipText("If entered then only customers with this Ref ID");
    Text1[7].setToolTipText("Less than this Amount is treated as  NO BALANCE ");
    Text1[9].setToolTipText("in Milliseconds");
    // Each list opens directly under its name box: left 1500 + 855 + 60 = 2415, top 360 + 315 =
    // 675, and 420 lower for the second box.
    for (int i = 0; i < 2; ++i) {
        List1[i].Move(2415, 675 + 420 * i, 2895, 1200);
        List1[i].setVisible(false);
    }
    Label1[12].setCaption("Round(s)");
    Label1[12].Move(120, 2610, 1335, 255);
    List1[2].setMultiSelect(forms::vbMultiSelectSimple);
    List1[2].Move(120, 2880, 1335, 2220);
    Label1[13].setCaption("Customer Type");
    Label1[13].Move(1560, 2610, 3015, 255);
    List1[3].setMultiSelect(forms::vbMultiSelectSimple);
    List1[3].Move(1560, 2880, 3015, 2220);
    Label1[15].setCaption("Exclude Selected Product Groups");
    Label1[15].Move(120, 5130, 3375, 255);
    List3.setMultiSelect(forms::vbMultiSelectSimple);
    List3.Move(120, 5400, 3375, 1560);
    List3.setToolTipText(
        "Products  from Groups selected will not be listed on Invoice..applies only when NO "
        "PRICE EXTENSIONS is set.");
    List1[4].setMultiSelect(forms::vbMultiSelectSimple);
    List1[4].Move(3600, 5400, 975, 1560);
    List6.setSorted(true);
    List6.setVisible(false);
    List6.Move(0, 0, 100, 100);
    List2.setSorted(true);
    List2.Move(7800, 420, 3855, 5100);
    Combo1.setStyle(forms::vbComboDropDownList);
    Label1[14].setCaption("Use Message");
    Label1[14].Move(4680, 2610, 2895, 255);
    Combo1.Move(4680, 2880, 2895, 315);

    Frame1.setCaption(" Invoice Type ");
    Frame1.Move(4680, 3360, 2895, 1095);
    const char* types[] = {"Weekly Invoice", "Monthly Invoice", "Fortnightly Invoices"};
    for (int i = 0; i < 3; ++i) {
        Option1[i].setCaption(types[i]);
        // Inside the frame the positions count from its corner: the third button ends at 240 + 540
        // + 255 = 1035, within the frame's height of 1095.
        Option1[i].setContainer(&Frame1);
        Option1[i].Move(120, 240 + 270 * i, 2655, 255);
    }
    Option1[0].setValue(true);

    // The control array creates these three as well, but they have no row in kOptions, so they
    // must be hidden here.
    for (int i = 1; i <= 3; ++i) Check1[i].setVisible(false), Check1[i].Move(0, 0, 100, 100);
    for (const Option& o : kOptions) {
        Check1[o.index].setCaption(o.caption);
        if (*o.tip) Check1[o.index].setToolTipText(o.tip);
    }
    // Two columns of options beside the lists.
    int row = 0;
    for (const Option& o : kOptions) {
        // Even rows go left and odd rows right. The last of the 22 options is row 21: column 1,
        // top 4560 + 10 * 270 = 7260, which stays above the buttons at 7920.
        const int column = row % 2;
        Check1[o.index].Move(4680 + column * 3600, 4560 + (row / 2) * 270, 3495, 255);
        ++row;
    }
    ProcessMsg.Move(120, 7080, 4455, 255);
    ProcessMsg.setVisible(false);
    const char* buttons[] = {"&Create Invoices", "&Send Emails", "E&xit", "Print List"};
    forms::CommandButton* cmds[] = {&Command1, &Command2, &Command3, &Command4};
    for (int i = 0; i < 4; ++i) {
        cmds[i]->setCaption(buttons[i]);
        cmds[i]->Move(120 + 1860 * i, 7920, 1695, 375);
    }
    Label1[11].Move(7800, 120, 3855, 255);
    // The list ends at 420 + 3900 = 4320, clear of the options that start at 4560.
    List2.Move(7800, 420, 3855, 3900);

    Text1.on(&forms::TextBox::GotFocus, [this](int Index) { Text1_GotFocus(Index); });
    Text1.on(&forms::TextBox::KeyDown,
             [this](int Index, int& KeyCode, int Shift) { Text1_KeyDown(Index, KeyCode, Shift); });
    Text1.on(&forms::TextBox::Change, [this](int Index) { Text1_Change(Index); });
    Text1.on(&forms::TextBox::LostFocus, [this](int Index) { Text1_LostFocus(Index); });
    // A click on a name list is taken as a pick, through the same handler as ItemCheck. The index
    // test leaves out the rounds, types and days lists, and a negative ListIndex means no row is
    // chosen.
    List1.on(&forms::ListBox::Click, [this](int Index) {
        if (Index <= 1 && List1[Index].ListIndex() >= 0)
            List1_ItemCheck(Index, List1[Index].ListIndex());
    });
    List1.on(&forms::ListBox::ItemCheck,
             [this](int Index, int Item) { List1_ItemCheck(Index, Item); });
    Command1.Click = [this] { Command1_Click(); };
    Command2.Click = [this] { Command2_Click(); };
    Command3.Click = [this] { Command3_Click(); };
    Command4.Click = [this] { Command4_Click(); };
}

// The configuration is read first because it decides the Ref ID length and which optional tables
// are opened.
void PDFinvoice::Form_Load() {
    shared::Core& c = s_.core;
    // Records 2 and 3 are read again: the supervisor may have changed them since start-up. A
    // file that cannot be read is named where the form opens, never taken for start-up's.
    {
        shared::ConfigFile file(c.DataDir);
        file.Read(s_.cfg.Config2);
        file.Read(s_.cfg.Config3);
    }
    // Form_Unload puts this value back, so a change to the setting in memory lasts no longer than
    // the form.
    fixedPriceSaved_ = s_.cfg.Config2.FixedUnitPrice();
    RefIdLen = 3;
    // Text1_LostFocus pads to the same RefIdLen, so the box limit and the padded width stay equal.
    if (s_.cfg.Config3.LocationsOn() == "1") RefIdLen = 2;
    Text1[6].setMaxLength(RefIdLen);
    s_.FormActive = 1;

    const auto open = [&c](const char* name, int slot, const char* tag, int tagSlot) {
        shared::OpenTable(c, name, slot, tag, tagSlot, shared::OpenChecks::None);
    };
    // Adds a further index of a table already opened. When the table did not open, the tag handle
    // is set to null instead of asking for a tag of a null table.
    const auto tag = [&c](int slot, const char* name, int tagSlot) {
        c.TagHandle[tagSlot] = c.DbHandle[slot] ? xb::d4tag(c.DbHandle[slot], name) : nullptr;
    };
    open("customer", 1, "ROUND1", 4);
    tag(1, "CODE", 1), tag(1, "NAME", 2), tag(1, "HEADOFFICE", 3);
    open("product", 2, "CODE", 10);
    tag(2, "GROUP", 17);
    if (s_.cfg.Config3.LinkedProducts() == "1") open("PBarCode", 19, "PRODCODE", 30);
    open("prdprice", 3, "CODE", 11);
    open("invprod", 4, "CCODE", 12);
    tag(4, "INVCON", 21), tag(4, "INVCONC", 15);
    open("custdet", 5, "CODE", 5);
    open("cpayment", 6, "CUST", 16);
    open("credit", 8, "CUST", 18);
    open("adjust", 9, "CUST", 19);
    // Slot 10 serves two tables in turn: comments is read into Combo1 and closed here, then
    // prodgrp takes the slot and keeps it. Reading the messages after that point would read
    // product groups.
    open("comments", 10, "MSGNUM", 28);
    // The blank first entry means no message, and is the one selected at the start.
    Combo1.AddItem(" ");
    if (xb::Table* db = c.DbHandle[10]) {
        for (int rc = xb::d4top(db); rc == 0 && !xb::d4eof(db); rc = xb::d4skip(db, 1))
            Combo1.AddItem(shared::FieldAt(shared::ReadRecord(c, 10), 4, 96));
        xb::d4close(db);
        c.DbHandle[10] = nullptr;
    }
    Combo1.setListIndex(0);
    // Day 1 becomes item 0, so a selected item's day number is its position plus one.
    for (int d = 1; d <= 7; ++d) List1[4].AddItem(s_.DayName[d]);
    open("weekend", 12, "CUST", 23);
    open("cmessage", 15, "CODE", 24);
    open("creditor", 13, "CODE", 25);
    open("prodgrp", 10, "CODE", 29);
    if (xb::Table* db = c.DbHandle[10])
        for (int rc = xb::d4top(db); rc == 0 && !xb::d4eof(db); rc = xb::d4skip(db, 1)) {
            const std::string rec = shared::ReadRecord(c, 10);
            // The group code comes first, as four characters, so it can be read back from a
            // selected entry.
            List3.AddItem(shared::FieldAt(rec, 2, 4) + " " + shared::FieldAt(rec, 6, 25));
        }
    if (s_.ContractLevel != 0) open("contract", 14, "GROUP", 26);
    // WeeklyBody tests the handles of slots 17 and 18 before printing the number lines, so a table
    // left closed here drops its line even when option 19 or 20 is ticked.
    if (s_.cfg.Config1.OrderNoLink() == "1") open("ordernum", 17, "CODE", 27);
    if (s_.cfg.Config3.DocketNoEntry() == "1") open("docketno", 18, "CODE", 39);

    List1[2].AddItem("All Rounds");
    // With "All Rounds" as item 0, round r is item r; round 7 shows as "R: 7".
    for (int r = 1; r <= 99; ++r) List1[2].AddItem("R:" + shared::PadLeft(std::to_string(r), 2));
    List1[2].setSelected(0, true);
    shared::FillCustTypes(c, -1, List1[3]);
    ReadSettings();
}

// Record 26: a record never written leaves the boxes empty and the options clear.
void PDFinvoice::ReadSettings() {
    s_.SearchState = 3;
    std::string rec;
    try {
        // Number 3 still open is no error.
        s_.core.Files.close(kSettingsFile);
        rec = shared::ReadFormSettings(s_.core, kSettingsRec);
    } catch (const os::Error&) {
        s_.core.Files.close(kSettingsFile);
        throw;  // named where the form opens, never taken for no settings
    }
    // A short or empty record is filled with blanks so that the column reads below stay inside it.
    rec.resize(kSettingsLen, ' ');
    const auto at = [&rec](int col, int len) { return shared::FieldAt(rec, col, len); };
    Text1[0].setText(shared::Trim(at(1, 4)));
    Text1[2].setText(shared::Trim(at(5, 4)));
    Text1[7].setText(shared::Trim(at(12, 4)));
    for (const Option& o : kOptions)
        if (o.index <= 22) Check1[o.index].setValue(shared::ToInt(at(82 + o.index, 1)));
    Text1[9].setText(shared::Trim(at(105, 4)));
    // This choice and the products per page come from the configuration records, not from record
    // 26.
    Check1[23].setValue(shared::ToInt(s_.cfg.Config2.FixedUnitPrice()));
    Check1[24].setValue(shared::ToInt(at(110, 1)));
    Text1[4].setText(s_.cfg.Config1.ProductsPerPage());
    s_.SearchState = 0;
}

// Uses the same columns as ReadSettings, so the two must change together. Option 23 and the
// products per page are not written here, since they are not read from this record.
void PDFinvoice::WriteSettings() {
    std::string rec(kSettingsLen, ' ');
    // Columns count from 1 as in FieldAt. The replaced stretch is as long as the value, so the
    // record keeps its length and later columns do not shift.
    const auto put = [&rec](int col, const std::string& v) {
        rec.replace(static_cast<std::size_t>(col - 1), v.size(), v);
    };
    put(1, shared::PadRight(Text1[0].Text(), 4));
    put(5, shared::PadRight(Text1[2].Text(), 4));
    put(12, shared::PadRight(Text1[7].Text(), 4));
    for (const Option& o : kOptions)
        if (o.index <= 22) put(82 + o.index, std::to_string(Check1[o.index].Value()));
    put(105, shared::PadRight(Text1[9].Text(), 4));
    put(110, std::to_string(Check1[24].Value()));
    try {
        s_.core.Files.close(kSettingsFile);
        shared::WriteFormSettings(s_.core, kSettingsRec, rec);
    } catch (const os::Error&) {
        // The error goes no further, so a failed write does not stop the form from closing; the
        // number is freed for the next user of file 3.
        s_.core.Files.close(kSettingsFile);
    }
}

// Refuses to close while a run goes on, because Form_Unload would close the tables under it.
// Setting Busy to -1 leaves the request to stop.
void PDFinvoice::Form_QueryUnload(int& Cancel, int) {
    if (s_.Busy != 0) {
        s_.Busy = -1;
        Cancel = 1;
    }
}

// The controls still hold their values at this point, so the settings can be taken from them last.
void PDFinvoice::Form_Unload(int&) {
    s_.cfg.Config2.SetFixedUnitPrice(fixedPriceSaved_);
    s_.FormActive = 0;
    shared::CloseTables(s_.core);
    WriteSettings();
}

// KeyPreview lets the form see these keys before the control with the focus; clearing KeyCode
// keeps them from reaching it as well.
void PDFinvoice::Form_KeyDown(int& KeyCode, int) {
    switch (KeyCode) {
        case forms::vbKeyF1:
            KeyCode = 0;
            s_.OpenForm("CustSrch");
            break;
        // F2 does not move the focus, so LostFocus would not run by itself and the run would start
        // with the box as typed.
        case forms::vbKeyF2: {
            KeyCode = 0;
            // The box being left is taken as leaving it would take it; an empty one stays empty.
            for (int i = 0; i < 10; ++i)
                if (ActiveControl() == &Text1[i] && !shared::Trim(Text1[i].Text()).empty())
                    Text1_LostFocus(i);
            Command1_Click();
            break;
        }
        case forms::vbKeyEscape:
            KeyCode = 0;
            Command3_Click();
            break;
        default:
            break;
    }
}

// Selects the whole text, so typing replaces the old entry.
void PDFinvoice::Text1_GotFocus(int Index) {
    Text1[Index].setSelStart(0);
    Text1[Index].setSelLength(static_cast<int>(Text1[Index].Text().size()));
}

// Moving the focus is what takes the entry, through Text1_LostFocus. Return in the From code goes
// on to the To code; in the other boxes it goes to the create button.
void PDFinvoice::Text1_KeyDown(int Index, int& KeyCode, int) {
    if (KeyCode != forms::vbKeyReturn) return;
    KeyCode = 0;
    if (Index == 0)
        Text1[2].SetFocus();
    else
        Command1.SetFocus();
}

// Only the two name boxes search: box 1 lists its matches in List1[0], box 3 in List1[1].
void PDFinvoice::Text1_Change(int Index) {
    if ((Index != 1 && Index != 3) || s_.SearchState == 3) return;
    SearchCustName(s_, Text1[Index].Text(), List1[Index == 1 ? 0 : 1], Index, *this);
}

// Takes the index of a code box, 0 or 2; the name box is always the next one, 1 or 3. SearchState
// is raised before the name is written, otherwise filling it would start a search.
void PDFinvoice::LoadCode(int box) {
    const std::string code = shared::PadCode(Text1[box].Text(), 4);
    s_.SearchState = 3;
    Text1[box].setText(code);
    forms::TextBox& name = Text1[box + 1];
    if (code != "0000") {
        // Slot 1 is the customer table and tag slot 1 its CODE index. It has to be selected
        // because the table was opened on ROUND1, and a seek by code needs the code order.
        shared::SelectTagOn(s_.core, 1, 1);
        shared::SeekRecord(s_.core, code, 1, shared::EmptyKey::Seek);
        s_.CustRec = s_.core.RecStr;
        name.setText(shared::FieldAt(s_.CustRec, 6, 25));
    } else {
        name.setText("All customers");
        // Blanks replace the record of the previous customer, so its fields are not taken for
        // those of "All customers".
        s_.CustRec = std::string(200, ' ');
    }
    s_.SearchState = 0;
}

void PDFinvoice::Text1_LostFocus(int Index) {
    switch (Index) {
        case 0:
        case 2:
            LoadCode(Index);
            break;
        case 1:
        case 3: {
            forms::ListBox& list = List1[Index == 1 ? 0 : 1];
            // Going to the pick list: the pick fills the boxes.
            if (list.Visible() && ActiveControl() == &list) return;
            list.setVisible(false);
            // When a name box is left without a pick, the code box decides: the name typed is
            // overwritten with the one belonging to that code.
            LoadCode(Index - 1);
            break;
        }
        case 5:
            Text1[5].setText(CheckDate(s_, Text1[5].Text()));
            break;
        case 6:
            // With a length of 3, "AB" becomes "AB " and an empty box becomes three blanks, so
            // code testing for no Ref ID has to trim it.
            Text1[6].setText(shared::PadRight(Text1[6].Text(), RefIdLen));
            break;
        default:
            break;
    }
}

// An entry holds the name in its first 25 characters and the code in the four from offset 27. The
// size test matters because substr throws when its start lies past the end; a shorter entry gives
// an empty code.
void PDFinvoice::List1_ItemCheck(int Index, int Item) {
    if (Index > 1) return;
    const std::string entry = List1[Index].List(Item);
    s_.SearchState = 3;
    Text1[Index == 0 ? 1 : 3].setText(entry.substr(0, 25));
    Text1[Index == 0 ? 0 : 2].setText(entry.size() > 27 ? entry.substr(27, 4) : "");
    s_.SearchState = 0;
    // The focus leaves the list before it is hidden. A From pick goes on to the To name, a To pick
    // to the period end.
    Text1[Index == 0 ? 3 : 5].SetFocus();
    List1[Index].setVisible(false);
}

// Follows the same rule as the close box: with a run going on it only asks for the stop.
void PDFinvoice::Command3_Click() {
    if (s_.Busy != 0) {
        s_.Busy = -1;
        return;
    }
    Unload();
}

// Does not touch SearchState, so a caller that writes a name box must set it to 3 first or the
// text starts a search.
void PDFinvoice::SetText1(int index, const std::string& text) {
    Text1[index].setText(text);
}
void PDFinvoice::FocusText1(int index) {
    Text1[index].SetFocus();
}

// The milliseconds exactly as typed, possibly empty; turning them into a number is left to the
// caller.
std::string PDFinvoice::PauseText() const {
    return Text1[9].Text();
}

void PDFinvoice::BPAYheading() {
    shared::ReportEnv env = s_.MakeReportEnv();
    // The qualifier is needed, since the bare name would find this method instead of the shared
    // routine.
    shared::BPAYheading(env, "PDFinvoice");
}

}  // namespace pellmar
