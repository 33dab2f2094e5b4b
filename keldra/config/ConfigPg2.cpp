// Configuration page 2: layout, loading from the three records and the week file, the
// charge-back start on the week's first day, and the save under the update lock.
#include "keldra/config/ConfigPg2.h"

#include <functional>

#include "keldra/config/ConfigPages.h"
#include "keldra/config/Dates.h"
#include "keldra/config/Records.h"
#include "keldra/config/State.h"
#include "platform/forms/Runtime.h"
#include "shared/postings/SaveFailed.h"
#include "shared/records/Config.h"
#include "shared/records/WeekFiles.h"
#include "shared/text/TextHelpers.h"

namespace keldra {

using namespace forms;
using shared::PadRight;
using shared::RTrim;
using shared::ToInt;

namespace {
// Each check box: the record (1 to 3) and column of its one-character flag, and its caption.
struct Box {
    int rec;
    int col;
    const char* caption;
};
// The position in this table is the index of the check box in Check1, and the code below uses
// those indexes as plain numbers (18, 20, 24 to 27, 34, 41, 45, 46, 59). Inserting or moving an
// entry shifts them all. Entries 0 to 14 belong to record 2, 15 to 17 to record 1 and 18 to 65 to
// record 3; columns are not strictly ascending, as entry 25 is column 40 and entry 26 column 36.
const Box kBoxes[66] = {
    {2, 95, "GST Mode  - (Inc Use ABN "},
    {2, 96, "Show Email on Invoice"},
    {2, 147, "Show Primary Title"},
    {2, 148, "Daily Sales..Entry Order"},
    {2, 149, "Age Analysis at Invoice Date"},
    {2, 150, "Enable NFL transfers"},
    {2, 152, "Use ABN  pre GST"},
    {2, 153, "Add Levy "},
    {2, 154, "Use Fixed Unit Price "},
    {2, 155, "Show GST msg on Invoice  if  zero  GST"},
    {2, 156, "Show  Levy Total on Invoice"},
    {2, 157, "Separate Purchases by Delivery Docket #"},
    {2, 158, "Purchase Credit File restructured"},
    {2, 159, "PC Purchases to Truck Inventory .. SAME DAY"},
    {2, 209, "Enable Direct Debit"},
    {1, 196, "Do NOT check for 'Unpaid' Accounts"},
    {1, 255, "Enable Order Number link"},
    {1, 256, "Tax Invoice/Adjustment Note Heading"},
    {3, 8, "Enable BPAY"},
    {3, 9, "Adjust Cents/Litre  ( Product Grp / Category)"},
    {3, 22, "Enable Credit Crd Details  && Map Ref"},
    {3, 23, "Charge back Contract Sales to Contra A/C"},
    {3, 32, "All contract customers as Schedule 0"},
    {3, 33, "Charge Back Contra A/C > Consolidate product cost on invoices"},
    {3, 34, "Enable Delivery Docket No entry"},
    {3, 40, "Enable Customer contract / credit application"},
    {3, 36, "Prevent Sales if Credit Limit exceeded"},
    {3, 41, "Supplier Payment Details File Present"},
    {3, 78, "Check Prod Code for Contract customers"},
    {3, 79, "Handheld ..Multi-Round  + New Date enabled"},
    {3, 80, "Unpaid list: Use  Monthly format for Month A/C's"},
    {3, 81, "Discounts -> Promo Discounts have Priority"},
    {3, 82, "Treat Normal customers as Contract customers for NFL transfer"},
    {3, 83, "Handheld Credit Types Active"},
    {3, 84, "Product  Barcode file"},
    {3, 85, "Email when saving Prelim Sales"},
    {3, 86, "Auto Create 3 months"},
    {3, 88, "Use Primary Title for Direct Deposit"},
    {3, 89, "Round Base  && Levy Separately"},
    {3, 90, "Round Invoice Balances to 5c"},
    {3, 91, "Product Prices .. display margin as %"},
    {3, 92, "Enable Linked Product"},
    {3, 93, "Show Zero Prod for ALL customers"},
    {3, 94, "Show Reset Qty's to zero (Prelim S)"},
    {3, 95, "Stock Control.. Prods in Group Order"},
    {3, 98, "via Korvath"},
    {3, 97, "Warning First"},
    {3, 99, "Warning on Date  (Prelim S)"},
    {3, 100, "Activate Location"},
    {3, 101, "Show Delete ALL Discounts"},
    {3, 102, "4 categories XX.X"},
    {3, 107, "Show Printer Dialogue "},
    {3, 108, "Enable Suspend Duscount"},
    {3, 109, "Allow Get Orders from different date "},
    {3, 110, "Don't show 'Incorporate Discount....'"},
    {3, 111, "Round Suffix"},
    {3, 112, "As Percentage"},
    {3, 113, "Don't Show Confirm Msg  (Prelim S)"},
    {3, 114, "Web Order Active"},
    {3, 115, "via Korvath"},
    {3, 116, "18 categories   XX.XX"},
    {3, 117, "Extended Product file"},
    {3, 118, "Enable WCB  transfers"},
    {3, 119, "Enable Parmalat  transfers"},
    {3, 120, "CSD options"},
    {3, 121, "Remit to Bank Title"},
};

// A rec other than 1 or 2 is read from record 3; Store below makes the same choice, so a flag goes
// back to the place it came from.
std::string Stored(const shared::ConfigRecords& c, const Box& b) {
    return b.rec == 1   ? c.Config1.Get(b.col, 1)
           : b.rec == 2 ? c.Config2.Get(b.col, 1)
                        : c.Config3.Get(b.col, 1);
}
// Changes the passed copy in memory; the save decides later whether that copy reaches the file.
void Store(shared::ConfigRecords& c, const Box& b, const std::string& v) {
    if (b.rec == 1)
        c.Config1.Set(b.col, 1, v);
    else if (b.rec == 2)
        c.Config2.Set(b.col, 1, v);
    else
        c.Config3.Set(b.col, 1, v);
}
}  // namespace

// Builds the page from two tables, the local list of text fields and kBoxes, and then wires the
// handlers. The text box indexes follow no visual order and leave out 4, which is why the Enter
// key handling searches for the next existing box.
ConfigPg2::ConfigPg2(State& st) : Form(st.Rt, "ConfigPg2"), st_(st) {
    setCaption("Configure  ..  Page 2");
    Move(0, 0, 15510, 10200);
    setKeyPreview(true);
    setMaxButton(false);

    // One row of the left column: the control, the index of its label, the caption, the position
    // and the maximum text length.
    struct Field {
        Control& c;
        int label;
        const char* caption;
        int left, top, width, maxLen;
    };
    const Field fields[] = {
        {Combo1, 0, "Report Font", 2100, 120, 3000, 0},
        {Text1[0], 1, "Email Address", 2100, 480, 3600, 40},
        {Text1[1], 2, "ABN", 2100, 840, 2100, 14},
        {Text1[2], 3, "Primary Title", 2100, 1200, 3900, 0},
        {Combo2, 4, "Print Quality (Default)", 2100, 1560, 2100, 0},
        {Text1[8], 5, "Bank User#", 2100, 2160, 900, 6},
        {Text1[5], 6, "BSB :", 2100, 2520, 900, 6},
        {Text1[6], 7, "Account # :", 2100, 2880, 1200, 9},
        {Text1[10], 8, "File name", 2100, 3240, 1600, 12},
        {Text1[7], 9, " A/C Title :", 2100, 3600, 3600, 32},
        {Text1[9], 10, "Biller Code", 2100, 4200, 1000, 7},
        {Text1[11], 11, "Start ", 2100, 4800, 1300, 10},
        {Text1[12], 12, "Admin Fee  $", 2100, 5160, 500, 3},
        {Text1[3], 13, "Check for Supplier Code", 2100, 5520, 600, 4},
    };
    for (const Field& f : fields) {
        f.c.Move(f.left, f.top, f.width, 315);
        // The cast picks out the text boxes, so the 0 given for the two lists is not used.
        if (auto* t = dynamic_cast<TextBox*>(&f.c)) t->setMaxLength(f.maxLen);
        Label1[f.label].setCaption(f.caption);
        Label1[f.label].Move(120, f.top + 30, 1950, 255);
    }
    Label1[14].setCaption("For Direct Debit");
    Label1[14].Move(120, 1920, 2000, 255);
    Label1[15].setCaption(" BPAY");
    Label1[15].Move(120, 3960, 2000, 255);
    Text1[11].setToolTipText("Charge back to start from this date ... First day of week");
    Text1[12].setToolTipText("Admin fee amount applied in Auto Suspend operation");
    Text1[3].setToolTipText("Product for Contract customers must have this Supplier Code");
    Combo1.setStyle(vbComboDropDown);
    Combo2.setStyle(vbComboDropDown);

    Frame1.setCaption(" Activate by ");
    Frame1.Move(120, 5940, 6000, 700);
    const char* options[] = {"Credit Limit", "Terms", "Both", "Either", "Manual"};
    const int optionLeft[] = {240, 1560, 2640, 3720, 4800};
    for (int i = 0; i < 5; ++i) {
        Option1[i].setCaption(options[i]);
        Option1[i].Move(optionLeft[i], 6240, i == 0 ? 1300 : 1050, 285);
        // Just the first option can be picked by hand; ShowConfig still sets one of the others
        // when the stored value calls for it.
        Option1[i].setEnabled(i == 0);
    }

    for (int i = 0; i < 66; ++i) {
        Check1[i].setCaption(kBoxes[i].caption);
        // Two columns of 33 rows: box 40 falls in column 1, row 7, at left 10860 and top 2115.
        const int column = i / 33, row = i % 33;
        Check1[i].Move(6240 + column * 4620, 120 + row * 285, 4560, 270);
    }
    Check1[45].setToolTipText("Will NOT use NFL Objects");
    Check1[59].setToolTipText("Will not send Orders to Prelim to web");
    Check1[46].setEnabled(false);

    Command1.setCaption("Sa&ve");
    Command1.Move(120, 7200, 1400, 495);
    Command2.setCaption("E&xit");
    Command2.Move(1680, 7200, 1400, 495);
    Command3.setCaption("&Help");
    Command3.Move(3240, 7200, 1400, 495);

    Command1.Click = [this] { Command1_Click(); };
    Command2.Click = [this] { Command2_Click(); };
    Command3.Click = [this] { Command3_Click(); };
    Text1.on(&TextBox::GotFocus, [this](int Index) { SelectAll(Text1[Index]); });
    // KeyAscii is passed on by reference, so the handler can swallow the key by setting it to 0.
    Text1.on(&TextBox::KeyPress,
             [this](int Index, int& KeyAscii) { Text1_KeyPress(Index, KeyAscii); });
    Text1.on(&TextBox::LostFocus, [this](int Index) { Text1_LostFocus(Index); });
}

// Opens the customer table in slot 1 before the customer search is loaded. Form_Unload undoes this
// by closing the tables and setting FormActive back to 0.
void ConfigPg2::Form_Load() {
    ShowConfig();
    OpenTable(st_, "customer", 1, "CODE", 1);
    st_.FormActive = 1;
    LoadCustSearch(st_, 0);
}

// Serves the load and a refused save alike. All three records go into the shared settings and into
// loaded_, the baseline against which the save looks for changes made on another PC.
void ConfigPg2::ShowConfig() {
    shared::ConfigRecords& cfg = st_.Config;
    const shared::ConfigRecords stored = ReadRecords(shared::ConfigFile(st_.DataDir));
    cfg.Config1 = stored.Config1;
    cfg.Config2 = stored.Config2;
    cfg.Config3 = stored.Config3;
    loaded_.Config1 = cfg.Config1;
    loaded_.Config2 = cfg.Config2;
    loaded_.Config3 = cfg.Config3;
    shared::Core& core = st_.core();
    core.WeekRec = shared::ReadWeekFile(core);
    const shared::Config1Rec& c1 = cfg.Config1;
    const shared::Config2Rec& c2 = cfg.Config2;
    const shared::Config3Rec& c3 = cfg.Config3;
    // The text fields are stored with padding at a fixed width; trimming lets the user type at the
    // end of a text, and the save pads again.
    Text1[0].setText(RTrim(c2.FirmEmail()));
    Text1[1].setText(RTrim(c2.FirmAbn()));
    Text1[2].setText(RTrim(c2.PrimaryTitle()));
    Text1[5].setText(RTrim(c2.FirmBsb()));
    Text1[6].setText(RTrim(c2.FirmAccount()));
    Text1[7].setText(RTrim(c2.FirmAccTitle()));
    Text1[8].setText(RTrim(c1.BankUserNo()));
    Text1[9].setText(RTrim(c3.BpayBiller()));
    Text1[10].setText(RTrim(c3.DebitFileName()));
    for (int i = 0; i < 66; ++i) Check1[i].setValue(FlagValue(Stored(cfg, kBoxes[i])));
    Text1[3].setText(shared::Trim(c3.SuppCodeCheck()));
    const int by = ToInt(c3.SuspendBy());
    // The stored digit counts from 1 and the options from 0: "4" selects Option1[3]. A value
    // outside 1 to 5 selects Option1[2], matching the 3 the save starts from.
    Option1[by >= 1 && by <= 5 ? by - 1 : 2].setValue(true);
    const std::string start = c3.ChargeBackStart();
    // Eight blanks stand for no start date and show as an empty box; a stored date is turned round
    // from year first to day first.
    Text1[11].setText(shared::Trim(start).empty() ? "" : YmdToDmy(start));
    Text1[12].setText(RTrim(c3.SuspendAdminFee()));

    // The installed fonts, with the stored one shown (added when it is not installed here).
    Combo1.Clear();
    // The entry for no font must stay at index 0, because an empty stored font selects that index
    // and the save turns it back into blanks.
    Combo1.AddItem(kNoFont);
    for (const std::string& f : st_.FontNames()) Combo1.AddItem(f);
    const std::string font = shared::Trim(c2.ReportFont());
    if (font.empty()) {
        Combo1.setListIndex(0);
    } else {
        // The loop stops at the first match. Adding a font that is not installed here keeps it
        // selectable, so that opening the page on such a PC does not lose the setting.
        bool listed = false;
        for (int i = 0; i < Combo1.ListCount() && !listed; ++i) listed = Combo1.List(i) == font;
        if (!listed) Combo1.AddItem(font);
        Combo1.setText(font);
    }

    Combo2.Clear();
    for (const char* q : {"Draft", "Low", "Medium", "High"}) Combo2.AddItem(q);
    // A stored quality past the list ("5" to "9") shows the first entry, as the print dialog does.
    const int q = ToInt(c2.PrintQuality()) - 1;
    Combo2.setListIndex(q >= 0 && q <= 3 ? q : 0);
    // Taken once all boxes are filled, so that loading does not itself count as a change.
    shown_.Keep(*this);
}

// Enter moves on through the boxes by index and from box 11 to the Save button; in box 12 it is
// left alone.
void ConfigPg2::Text1_KeyPress(int Index, int& KeyAscii) {
    if (KeyAscii != vbKeyReturn) return;
    if (Index >= 0 && Index <= 10) {
        KeyAscii = 0;
        // Skips indexes that have no box. The search ends because it starts at 11 at the latest,
        // and box 11 exists.
        int next = Index + 1;
        while (!Text1.exists(next)) ++next;
        Text1[next].SetFocus();
    } else if (Index == 11) {
        KeyAscii = 0;
        Command1.SetFocus();
    }
}

void ConfigPg2::Text1_LostFocus(int Index) {
    // The remaining boxes keep their text exactly as typed until the save.
    if (Index == 3 || Index == 11) Normalise(Index);
}

// Box 3 gets its number with four digits, box 11 the first day of its week (empty when it is
// no date): what leaving the box does, and what a save by key does to the box it was in.
std::string ConfigPg2::Normalised(int Index, const std::string& text) {
    // "45" becomes "0045".
    if (Index == 3) return shared::IntZeroPad(std::to_string(ToInt(text)), 4);
    if (Index != 11) return text;
    // CheckDate gives an empty text for what is no date. A valid one is turned to year first for
    // the week calculation and back again for the box.
    const std::string dmy = CheckDate(st_, text);
    if (dmy.empty()) return "";
    return YmdToDmy(shared::GetWeekStart(st_.core(), DmyToYmd(dmy)));
}

void ConfigPg2::Normalise(int Index) {
    Text1[Index].setText(Normalised(Index, Text1[Index].Text()));
}

void ConfigPg2::Form_KeyDown(int& KeyCode, int) {
    PageKeyDown(st_, *this, KeyCode, [this] { Command1_Click(); });
}

// Works in a fixed order: find what changed, normalise boxes 3 and 11, take the lock, read the
// records again, apply the changed fields to a copy, test that copy against other PCs' changes,
// then write and commit. The shared settings and baselines move on only after the commit.
void ConfigPg2::Command1_Click() {
    shared::Core& core = st_.core();
    // The week record is read afresh before box 11 is normalised, as the page may have been open
    // for some time.
    core.WeekRec = shared::ReadWeekFile(core);
    // Whether boxes 3 and 11 were changed, as leaving them makes of them; then, as F2 saves with
    // the focus still in a box that was never left, each as leaving it would.
    const std::map<const Control*, ShownAtLoad::Norm> norms = {
        {&Text1[3], [this](const std::string& t) { return Normalised(3, t); }},
        {&Text1[11], [this](const std::string& t) { return Normalised(11, t); }}};
    // The plain comparison would not do for these two boxes, since leaving one may rewrite its
    // text without an edit: a "45" shown at load and now "0045" is no change. The results are kept
    // here and used further down in place of changed().
    const bool changed3 = shown_.Changed(Text1[3], norms.at(&Text1[3]));
    const bool changed11 = shown_.Changed(Text1[11], norms.at(&Text1[11]));
    const bool anyChanged = shown_.AnyChanged(*this, norms);
    Normalise(3);
    Normalise(11);
    // With no lock the save ends here and the boxes keep what was typed, so it can be tried again.
    shared::UpdateLock lock = LockForSave(st_, *this);
    if (!lock) return;
    shared::ConfigFile file(st_.DataDir);
    // The records as they are now on disk: what the other pages saved meanwhile survives, and
    // what another PC saved of this page's settings is not put back.
    const shared::ConfigRecords now = ReadRecords(file);
    // The fields are changed in this copy, while now stays as read for the comparison before the
    // write.
    shared::ConfigRecords cfg = now;
    // Only the fields of boxes changed since the page loaded are written: the rest keep what is
    // stored, also where a box cannot show its field as it is stored.
    const auto changed = [this](const Control& c) { return shown_.Changed(c); };
    // Takes the index of a box in Check1 and kBoxes; the table supplies the record and column.
    auto flag = [&](int box) {
        if (changed(Check1[box])) Store(cfg, kBoxes[box], FlagText(Check1[box].Value()));
    };

    shared::Config2Rec& c2 = cfg.Config2;
    // No font can be expressed by the first entry, by a blank text or by the text of that entry
    // typed in; each is stored as 40 blanks.
    const std::string font = Combo1.Text();
    if (changed(Combo1))
        c2.SetReportFont(Combo1.ListIndex() == 0 || shared::Trim(font).empty() || font == kNoFont
                             ? std::string(40, ' ')
                             : PadRight(font, 40));
    // A text box's field, stored from its text when the box was changed.
    const auto text = [&](int box, const std::function<void(const std::string&)>& store) {
        // The store function runs only for a changed box, so an untouched field is not padded or
        // cut anew.
        if (changed(Text1[box])) store(Text1[box].Text());
    };
    // Pads with zeros on the left to six digits: "1234" becomes "001234". Right keeps the last six
    // characters, so the result has the field's full width.
    const auto zeros6 = [](const std::string& t) { return shared::Right("000000" + shared::Trim(t), 6); };
    text(0, [&](const std::string& t) { c2.SetFirmEmail(PadRight(t, 40)); });
    text(1, [&](const std::string& t) { c2.SetFirmAbn(PadRight(t, 14)); });
    text(2, [&](const std::string& t) { c2.SetPrimaryTitle(PadRight(t, 50)); });
    text(7, [&](const std::string& t) { c2.SetFirmAccTitle(PadRight(t, 32)); });
    text(5, [&](const std::string& t) { c2.SetFirmBsb(zeros6(t)); });
    // Right-aligned in nine places: "12345" is stored after four blanks.
    text(6, [&](const std::string& t) { c2.SetFirmAccount(shared::Right(std::string(9, ' ') + t, 9)); });
    // This range and those below together follow the order of kBoxes; the indexes left out of them
    // have conditions of their own.
    for (int b = 0; b <= 14; ++b) flag(b);
    if (changed(Combo2)) c2.SetPrintQuality(std::to_string(Combo2.ListIndex() + 1));

    shared::Config1Rec& c1 = cfg.Config1;
    text(8, [&](const std::string& t) { c1.SetBankUserNo(zeros6(t)); });
    for (int b = 15; b <= 17; ++b) flag(b);

    shared::Config3Rec& c3 = cfg.Config3;
    flag(18);
    text(9, [&](const std::string& t) { c3.SetBpayBiller(PadRight(t, 7)); });
    flag(19);
    text(10, [&](const std::string& t) { c3.SetDebitFileName(PadRight(t, 12)); });
    for (int b = 20; b <= 23; ++b) flag(b);
    // Options whose table file is missing (or, for the credit application, without BPAY and
    // card details) keep what they hold.
    if (DataFileExists(st_, "docketno.dbf")) flag(24);
    // Looks at the ticks as they stand on the page, so both options may have been switched on in
    // this same save.
    if (Check1[20].Value() == vbChecked && Check1[18].Value() == vbChecked) flag(25);
    if (DataFileExists(st_, "autosusp.dbf")) flag(26);
    if (DataFileExists(st_, "SPdetail.dbf")) flag(27);
    for (int b = 28; b <= 33; ++b) flag(b);
    flag(35);
    // Boxes 34 and 41 depend on the same table, which is why the ranges around them leave them
    // out.
    if (DataFileExists(st_, "Pbarcode.dbf")) {
        flag(34);
        flag(41);
    } else if (anyChanged) {
        // Unlike the options above, these two are switched off when their table is missing, even
        // if their boxes were not touched. The test on anyChanged keeps a save with no edits from
        // altering the record.
        c3.SetBarcodeFile("0");
        c3.SetLinkedProducts("0");
    }
    for (int b = 36; b <= 40; ++b) flag(b);
    for (int b = 42; b <= 65; ++b) flag(b);
    if (changed3)
        c3.SetSuppCodeCheck(shared::Right("0000" + std::to_string(ToInt(Text1[3].Text())), 4));
    // The five options share one stored digit, so a change in one of them rewrites it: Option1[1]
    // chosen gives "2". Without a change, a stored value outside 1 to 5 stays as it is.
    bool byChanged = false;
    int by = 3;
    for (int i = 0; i < 5; ++i) {
        byChanged = byChanged || changed(Option1[i]);
        if (Option1[i].Value()) by = i + 1;
    }
    if (byChanged) c3.SetSuspendBy(std::to_string(by));
    // The box was normalised above, so it holds either the first day of a week or nothing; nothing
    // is stored as the eight blanks that ShowConfig reads as no date.
    if (changed11)
        c3.SetChargeBackStart(RTrim(Text1[11].Text()).empty() ? std::string(8, ' ')
                                                              : DmyToYmd(Text1[11].Text()));
    text(12, [&](const std::string& t) { c3.SetSuspendAdminFee(PadRight(t, 3)); });
    // Last test before the write, made while the lock is still held. On a conflict nothing is
    // written; the lock is given up before the message waits for an answer, and the page is filled
    // again from the file, which drops the edits.
    if (WritesOverChange(loaded_, now, cfg)) {
        lock.Release();
        MsgBox(PageChangedText());
        ShowConfig();
        return;
    }
    file.Write(c2);
    file.Write(c1);
    file.Write(c3);
    // On a failed commit the page stays open with its edits, and they still count as changed for
    // the next attempt.
    if (!shared::CommitSave(lock, *this)) return;
    st_.Config = cfg;
    // Both baselines move to what was just saved; otherwise a second save from the open page could
    // mistake the first for another PC's change.
    loaded_ = cfg;
    shown_.Keep(*this);
    MsgBox("Information Saved!");
}

void ConfigPg2::Command2_Click() {
    Unload();
}

void ConfigPg2::Command3_Click() {
    runtime().showHelp(HelpRequest{"\\vidi32\\config2.hlp", cdlHelpContents, ""});
}

void ConfigPg2::Form_Unload(int&) {
    // Closes all tables of the engine, not just the customer table this page opened.
    CloseAllTables(st_);
    st_.FormActive = 0;
}

}  // namespace keldra
