// The discount form: its controls, the choice of customer, product, group and schedule, the
// dates, the save over the first freed line and the deletion of the chosen line.
#include "vezo/products/Discount.h"

#include "platform/forms/Constants.h"
#include "platform/xbase/Calls.h"
#include "shared/postings/FormLock.h"
#include "shared/postings/SaveFailed.h"
#include "shared/records/DateEntry.h"
#include "shared/records/LoadStamp.h"
#include "shared/records/RecordFields.h"
#include "shared/records/Tables.h"
#include "shared/schema/Tables.h"
#include "shared/text/DateHelpers.h"
#include "shared/text/TextHelpers.h"
#include "vezo/core/CustSearch.h"
#include "vezo/core/EntrySteps.h"
#include "vezo/core/PickLists.h"
#include "vezo/core/SaveLock.h"
#include "vezo/core/Slots.h"
#include "vezo/core/State.h"

namespace vezo {

namespace disc = shared::schema::discount;
namespace cust = shared::schema::customer;

// Runs the entry, listing and deletion of discount lines held in slot 5. Leaving a customer box
// leads to Text3_LostFocus, which settles the code, name and schedule for the line; the save then
// builds a fixed-width record straight from the controls. RefreshCombo5 fills the visible list and
// listed_ together, and must run after each change to the table. DiscountEntry ties the two:
// deletion finds the stored line by comparing its text with the chosen entry, so its columns must
// stay exactly those shown in Combo5.
std::string DiscountEntry(const std::string& r) {
    auto f = [&](const shared::schema::Col& c) {
        return shared::PadRight(shared::FieldAt(r, c), static_cast<int>(c.len));
    };
    return f(disc::CUSTCODE) + " " + f(disc::PRODCODE) + " " + f(disc::GROUPCODE) + " " +
           f(disc::PRICESCHED) + " " + f(disc::DISCPCT) + " " +
           shared::YmdToDmy(f(disc::FROMDATE)) + " " + shared::YmdToDmy(f(disc::TODATE)) + " " +
           f(disc::FIXEDPRICE);
}

Discount::Discount(State& s, shared::ReportEnv& env)
    : Form(s.core.Rt, "Discount"), s_(s), env_(env) {
    setCaption("Discounts");
    setMaxButton(false);
    setKeyPreview(true);
    Move(0, 0, 11880, 7320);
    Layout();
    LayoutLists();

    Text3.LostFocus = [this] { Text3_LostFocus(); };
    Text3.GotFocus = [this] {
        Text3.setSelStart(0);
        Text3.setSelLength(static_cast<int>(Text3.Text().size()));
    };
    Text2.GotFocus = [this] { Text2_GotFocus(); };
    Text2.Change = [this] { Text2_Change(); };
    Text2.LostFocus = [this] { Text2_LostFocus(); };
    List1.Click = [this] { List1_Click(); };
    Disc.KeyPress = [this](int& KeyAscii) { Disc_KeyPress(KeyAscii); };
    Disc.LostFocus = [this] { Disc_LostFocus(); };
    Dfrom.LostFocus = [this] { Dfrom_LostFocus(); };
    Dto.LostFocus = [this] { Dto_LostFocus(); };
    // The pointer is captured by value, since the loop variable is gone by the time the event
    // fires; the boxes themselves are members and live as long as the form.
    for (forms::TextBox* t : {&Disc, &Dfrom, &Dto}) {
        t->GotFocus = [t] {
            t->setSelStart(0);
            t->setSelLength(static_cast<int>(t->Text().size()));
        };
    }
    Text4.on(&forms::TextBox::GotFocus, [this](int Index) {
        Text4[Index].setSelStart(0);
        Text4[Index].setSelLength(static_cast<int>(Text4[Index].Text().size()));
    });
    Text4.on(&forms::TextBox::LostFocus, [this](int Index) { Text4_LostFocus(Index); });
    Text4.on(&forms::TextBox::KeyPress,
             [this](int Index, int& KeyAscii) { Text4_KeyPress(Index, KeyAscii); });

    // Enter moves on through the entry boxes.
    auto enter = [this](forms::Control& from, forms::Control& to) {
        // The handler keeps a reference to the target control itself, which outlives this helper
        // because the targets are members of the form.
        from.KeyPress = [this, &to](int& KeyAscii) { EnterMovesTo(KeyAscii, to); };
    };
    enter(Text3, Combo2);
    enter(Combo2, Combo3);
    enter(Combo3, Combo4);
    // Disc is not given a handler here as a source: Disc_KeyPress both moves on to Dfrom and
    // filters the digits, and a second assignment would replace it.
    enter(Combo4, Disc);
    enter(Dfrom, Dto);
    enter(Dto, Command1);
    auto text2Key = [this](int& KeyAscii) { EnterMovesTo(KeyAscii, Combo2); };
    Text2.KeyPress = text2Key;

    Command1.Click = [this] { Command1_Click(); };
    Command2.Click = [this] { Command2_Click(); };
    Command3.Click = [this] { Command3_Click(); };
    Command4.Click = [this] { Command4_Click(); };
    Command5.Click = [this] { Command5_Click(); };
    Command8.Click = [this] { Command8_Click(); };
    Command6.Click = [this] { Command6_Click(); };
    Command7.Click = [this] { Command7_Click(); };
    Command10.Click = [this] { Command10_Click(); };
    Command9.Click = [this] { Command9_Click(); };
}

void Discount::Layout() {
    struct L {
        int index;
        const char* caption;
        int left, top, width;
    };
    // Index 10 is left out on purpose: it is the bordered box for the customer's summary line,
    // placed below and filled by Text3_LostFocus.
    const L labels[] = {
        {0, "Code        Name", 120, 120, 3000},
        {1, "Product", 120, 840, 1500},
        {2, "Product Group", 4560, 840, 1500},
        {3, "Schedule", 8280, 840, 1500},
        {4, "Discount %", 120, 1560, 1095},
        {5, "Cents per Litre ", 1320, 1560, 1455},
        {6, "Fixed Price $", 2880, 1560, 1215},
        {7, "From", 4200, 1560, 1215},
        {8, "To", 5520, 1560, 1215},
        {9, "Existing Discounts", 120, 2280, 2400},
        {11, "Cust Prod Grp  S Disc  From       To           Fixed Pr", 120, 2520, 6840},
        {12,
         "Entering a Fixed Price will cancel any % or Cents / Litre discount.   A % discount "
         "will cancel a Cents / Litre discount.",
         120, 3240, 11400},
        {13,
         "**If applicable, Levy and/or GST are  added to the fixed price to get the final price.",
         120, 3480, 11400},
        {14, " LD indicates Cents / Litre Discount", 120, 3720, 11400},
    };
    for (const L& l : labels) {
        Label1[l.index].setCaption(l.caption);
        Label1[l.index].Move(l.left, l.top, l.width, 255);
    }
    // The headings and Combo5 share one fixed-width font and size, so the columns made by
    // DiscountEntry stand under their titles.
    Label1[11].setFontName("Courier New");
    Label1[11].setFontSize(8);
    Label1[10].Move(4320, 390, 7200, 315);
    Label1[10].setBorderStyle(1);

    Text3.Move(120, 390, 615, 315);
    Text3.setMaxLength(4);
    Text2.Move(840, 390, 3375, 315);
    Text2.setMaxLength(25);
    List1.Move(840, 720, 3375, 1500);
    List1.setVisible(false);

    Combo2.Move(120, 1080, 4320, 315);
    Combo3.Move(4560, 1080, 3600, 315);
    Combo4.Move(8280, 1080, 3240, 315);
    // Only listed entries can be chosen, which lets the save cut the codes from fixed positions in
    // the text without checking them.
    for (forms::ComboBox* c : {&Combo2, &Combo3, &Combo4, &Combo5})
        c->setStyle(forms::vbComboDropDownList);

    Disc.Move(120, 1800, 855, 315);
    Disc.setMaxLength(5);
    // Text4[3] takes the cents per litre and Text4[2] the fixed price; the length limits match the
    // 2 and 6 characters the save writes.
    Text4[3].Move(1320, 1800, 495, 315);
    Text4[3].setMaxLength(2);
    Text4[2].Move(2880, 1800, 975, 315);
    Text4[2].setMaxLength(6);
    Text4[2].setToolTipText("Base Price");
    Dfrom.Move(4200, 1800, 1215, 315);
    Dfrom.setMaxLength(10);
    Dto.Move(5520, 1800, 1215, 315);
    Dto.setMaxLength(10);

    Command1.setCaption("Sa&ve");
    Command1.Move(6960, 1680, 1335, 435);
    Command2.setCaption("&Delete Selected Discount");
    Command2.Move(8400, 1680, 3120, 435);

    Combo5.Move(120, 2760, 6840, 315);
    Combo5.setFontName("Courier New");
    Combo5.setFontSize(8);
    // Sorting means a position in this list is not a position in listed_, which follows the
    // table's order.
    Combo5.setSorted(true);
    Command4.setCaption("&Help");
    Command4.Move(8400, 2700, 1455, 435);
    Command3.setCaption("E&xit");
    Command3.Move(10065, 2700, 1455, 435);
}

void Discount::Form_Load() {
    shared::Core& c = s_.core;
    s_.FormActive = 1;
    shared::OpenTable(c, "customer", 1, "CODE", 1);
    // A second order on the customer table, by name. Code that seeks by customer code selects
    // TagHandle[1] again first.
    c.TagHandle[2] = xb::d4tag(c.DbHandle[1], "NAME");
    shared::OpenTable(c, "product", 2, "CODE", 4);
    shared::OpenTable(c, "prodgrp", 3, "CODE", 3);
    shared::OpenTable(c, "discount", 5, "CUST", 15);

    Combo2.AddItem("0000 All Products");
    FillPickList(s_, 2, 5);
    Combo3.AddItem("0000 All Groups");
    FillPickList(s_, 3, 6);
    // The position equals the schedule number, which Text3_LostFocus relies on to offer a
    // customer's own schedule. The digit is also the second character of each entry (" 3   ..."
    // for schedule 3), where the save reads it.
    Combo4.AddItem(" 0   Cost Price");
    for (int i = 1; i <= 9; ++i)
        Combo4.AddItem(shared::IntPadLeft(std::to_string(i), 2) + "   " +
                       shared::PadRight(s_.ScheduleTab[static_cast<std::size_t>(i)], 15));
    for (forms::ComboBox* cb : {&Combo2, &Combo3, &Combo4}) cb->setListIndex(0);
    RefreshCombo5();
    Command6.setEnabled(s_.cfg.Config3.ShowDeleteAllDisc() == "1");
}

void Discount::Form_Activate() {
    FocusCustomer();
}

void Discount::Form_Unload(int& /*Cancel*/) {
    CloseEntryForm(s_);
}

void Discount::FocusCustomer() {
    FocusCodeOrName(s_, Text3, Text2);
}

// KeyPreview lets the form see these keys before the control with the focus. KeyCode is set to 0
// so that the control does not act on the key as well.
void Discount::Form_KeyDown(int& KeyCode, int /*Shift*/) {
    if (KeyCode == forms::vbKeyF1) {
        KeyCode = 0;
        PickCustomer(s_, Text3, Combo2, [this] { Text3_LostFocus(); });
    } else if (KeyCode == forms::vbKeyF2) {
        KeyCode = 0;
        // F2 leaves the focus where it is, so the LostFocus work of the current box has not run;
        // ReadyForKeySave makes up for it.
        if (ReadyForKeySave()) Command1_Click();
    } else if (KeyCode == forms::vbKeyEscape) {
        KeyCode = 0;
        Unload();
    }
}

// Brings the box with the focus up to date before a save by key. False means that a newly typed
// customer has just been looked up: the save stops so the user sees whose discount it is, and a
// second F2 saves. From other controls it simply agrees; a percentage still in Disc needs nothing,
// as the save itself prefers it to cents per litre.
bool Discount::ReadyForKeySave() {
    forms::Control* at = ActiveControl();
    if (at == &Text3 || at == &Text2) {
        if (shared::PadCode(Text3.Text(), 4) != shownCode_) {
            Text3_LostFocus();
            return false;
        }
        // The box may hold the same code unpadded. The save pads only with PadRight, so the
        // settled form is put back first.
        Text3.setText(shownCode_);
    } else if (at == &Dfrom) {
        Dfrom.setText(WeekDate(Dfrom.Text(), false));
    } else if (at == &Dto) {
        Dto.setText(WeekDate(Dto.Text(), true));
    }
    return true;
}

// Choosing the customer: the code padded, its name (or "All Customers" for "0000"), its own
// schedule offered for the line, and its summary line.
void Discount::Text3_LostFocus() {
    shared::Core& c = s_.core;
    const std::string code = shared::PadCode(Text3.Text(), 4);
    Text3.setText(code);
    xb::d4tagSelect(c.DbHandle[1], c.TagHandle[1]);
    const bool found = shared::SeekRecord(c, code, 1) == 0;
    // State 3 tells Text2_Change that the name is being set by the program; without it, setting
    // the text below would start a name search. It goes back to 0 once the name and schedule are
    // in place.
    s_.SearchState = 3;
    // An unknown code, and "0000" when it has no record, gets a blank record of full width, so
    // nothing of the customer chosen before stays behind in the state.
    s_.CustRec = found ? c.RecStr : std::string(cust::kWidth, ' ');
    if (found)
        Text2.setText(shared::FieldAt(s_.CustRec, cust::NAME));
    else
        Text2.setText(code == "0000" ? "All Customers" : "");
    int sched = shared::ToInt(shared::FieldAt(s_.CustRec, cust::PRICESCHED));
    // The list has entries 0 to 9; a stored schedule outside them falls back to the first, Cost
    // Price.
    if (sched < 0 || sched >= Combo4.ListCount()) sched = 0;
    Combo4.setListIndex(sched);
    s_.SearchState = 0;
    Label1[10].setCaption(CustInfoLine(s_));
    // Remembered for ReadyForKeySave, which compares it with the padded code in the box to tell a
    // new customer from the one on show.
    shownCode_ = code;
}

void Discount::Text2_GotFocus() {
    Text2.setSelStart(0);
    Text2.setSelLength(static_cast<int>(Text2.Text().size()));
    s_.SearchState = 0;
}

void Discount::Text2_Change() {
    if (s_.SearchState == 3) return;
    SearchCustName(s_, Text2.Text(), List1, 13);
    // State 2 after the search means the entry by name is finished, so the state is cleared and
    // the focus goes on to the product.
    if (s_.SearchState == 2) {
        s_.SearchState = 0;
        Combo2.SetFocus();
    }
}

// Leaving the name box goes back to the code in Text3: a name typed without a customer being
// chosen is replaced by the name belonging to that code.
void Discount::Text2_LostFocus() {
    List1.setVisible(false);
    Text3_LostFocus();
}

void Discount::List1_Click() {
    if (List1.ListIndex() < 0) return;
    // The code stands in characters 28 to 31 of the row; the blank put in front shifts it to 29,
    // where FieldAt reads four characters.
    Text3.setText(shared::FieldAt(" " + List1.List(List1.ListIndex()), 29, 4));
    List1.setVisible(false);
    Text3_LostFocus();
    Combo2.SetFocus();
}

void Discount::Disc_KeyPress(int& KeyAscii) {
    if (EnterMovesTo(KeyAscii, Dfrom)) return;
    // FilterNumber works on a 16-bit key by reference, so the key is copied in and its result
    // copied back.
    auto k = static_cast<std::int16_t>(KeyAscii);
    shared::FilterNumber(k);
    KeyAscii = k;
}

// A percentage other than zero clears the cents per litre, the same preference the save applies.
// Blank or 0 leaves them alone.
void Discount::Disc_LostFocus() {
    if (shared::NumVal(Disc.Text()) != 0) Text4[3].setText("");
}

// Moves an entered date to the first or last day of its week, so that lines cover whole weeks. If
// the week starts on the 4th, an entry of the 6th gives the 4th as a start and the 10th as an end.
// An entry that CheckDate turns into nothing stays empty, which the save refuses. SetWeekOf leaves
// core.TransWeek on that week after the call.
std::string Discount::WeekDate(const std::string& entry, bool lastDay) {
    const std::string d = shared::CheckDate(s_.core, entry);
    if (d.empty()) return d;
    shared::SetWeekOf(s_.core, shared::DmyToYmd(d));
    const std::string& first = s_.core.TransWeek;
    return shared::YmdToDmy(lastDay ? shared::AddDays(first, 6) : first);
}

void Discount::Dfrom_LostFocus() {
    Dfrom.setText(WeekDate(Dfrom.Text(), false));
}

void Discount::Dto_LostFocus() {
    Dto.setText(WeekDate(Dto.Text(), true));
}

// Rebuilds the list shown and, beside it, the records behind it. Both must be renewed together, or
// Command2_Click would match the chosen entry against old lines.
void Discount::RefreshCombo5() {
    shared::Core& c = s_.core;
    Combo5.Clear();
    FillPickList(s_, 5, 7);
    // The lines listed, in the list's order: those before the deleted ones ("D").
    listed_.Clear();
    xb::Table* t = c.DbHandle[5];
    // With no open table the loop is not entered and listed_ stays empty.
    for (int rc = t ? xb::d4top(t) : -1; rc == 0; rc = xb::d4skip(t, 1)) {
        const std::string rec = shared::ReadRecord(c, 5);
        // Stopping here instead of skipping is right because the tag sorts by the active mark
        // first, so no live line follows a deleted one.
        if (shared::FieldAt(rec, disc::ACTIVE) == "D") break;
        // The record number and the bytes as read are both kept: the number says where to write
        // the deletion, the bytes show whether the line has changed since.
        listed_.Add(5, static_cast<std::int32_t>(xb::d4recNoLow(t)), rec);
    }
    if (Combo5.ListCount() > 0) Combo5.setListIndex(0);
}

// "Sa&ve": a new line over the first freed line, or appended when there is none.
void Discount::Command1_Click() {
    shared::Core& c = s_.core;
    std::string message;
    if (s_.UserLevel > 2) message = "You have No Access to this function!";
    // Replaces the access message when both apply; either one stops the save.
    if (shared::Trim(Dfrom.Text()).empty() || shared::Trim(Dto.Text()).empty())
        message = "You must specify a Valid Date!";
    const std::string code = shared::PadRight(Text3.Text(), 4);
    // A code that names no customer would give a line that no sale ever finds.
    if (message.empty() && code != "0000") {
        xb::d4tagSelect(c.DbHandle[1], c.TagHandle[1]);
        if (shared::SeekRecord(c, code, 1) != 0) message = "Customer Not Found!";
    }
    if (!message.empty()) {
        MsgBox(message);
        return;
    }
    {
        // Taken only after the checks, so their messages never wait with the lock held.
        shared::UpdateLock lock = LockForSave(s_, *this);
        if (!lock) return;
        setMousePointer(forms::vbHourglass);
        // Starts all blank, so a field not set below, such as the percentage of a cents per litre
        // line, is stored as blanks.
        std::string rec(disc::kWidth, ' ');
        shared::PutField(rec, disc::ACTIVE, "1");
        shared::PutField(rec, disc::CUSTCODE, code);
        shared::PutField(rec, disc::PRODCODE, shared::PadRight(Combo2.Text(), 4));
        shared::PutField(rec, disc::GROUPCODE, shared::PadRight(Combo3.Text(), 4));
        shared::PutField(rec, disc::PRICESCHED, shared::FieldAt(Combo4.Text(), 2, 1));
        const double pct = shared::NumVal(Disc.Text());
        // One kind of discount is stored: with 5 % and 3 cents both entered, only the 5 % is
        // written. The fixed price is written below whichever was chosen.
        if (pct != 0) {
            shared::PutField(rec, disc::DISCPCT, shared::FormatMoney(pct, 5));
        } else if (shared::NumVal(Text4[3].Text()) != 0) {
            shared::PutField(rec, disc::LDMARK, "LD");
            shared::PutField(rec, disc::LITRECENTS, shared::IntPadLeft(Text4[3].Text(), 2));
        }
        shared::PutField(rec, disc::FROMDATE, shared::DmyToYmd(Dfrom.Text()));
        shared::PutField(rec, disc::TODATE, shared::DmyToYmd(Dto.Text()));
        shared::PutField(rec, disc::FIXEDPRICE, shared::PadRight(Text4[2].Text(), 6));

        // 0 makes WriteRecord append; a line marked "D", if the seek finds one, gives its number
        // to be overwritten.
        std::int32_t recNo = 0;
        if (shared::SeekRecord(c, "D", 5) == 0) recNo = xb::d4recNoLow(c.DbHandle[5]);
        // Set only after the seek, because SeekRecord reads the record it finds into RecStr and
        // would overwrite the new line.
        c.RecStr = rec;
        if (shared::WriteRecord(c, 5, recNo) != 0) {
            setMousePointer(forms::vbDefault);
            MsgBox("Could not write the discount line!  Nothing has been saved.");
            return;
        }
        setMousePointer(forms::vbDefault);
        const bool stood = shared::CommitSave(lock, *this);
        // Refreshed whether or not the save stood, so the list shows what is stored; the
        // confirmation below appears only if it stood.
        RefreshCombo5();
        if (!stood) return;
    }
    setMousePointer(forms::vbDefault);
    MsgBox("Information Saved!");
    FocusCustomer();
}

// "&Delete Selected Discount": marks deleted the very line the chosen entry shows, as it was
// listed.
void Discount::Command2_Click() {
    shared::Core& c = s_.core;
    std::string message;
    if (s_.UserLevel >= 3) message = "You have No Access to this function!";
    if (Combo5.ListCount() == 0) message = "No Discounts to Delete!";
    if (!message.empty()) {
        MsgBox(message);
        return;
    }
    // "No" is the default button, so pressing Enter by habit deletes nothing. The question comes
    // before the lock, which is not held while the user thinks.
    if (MsgBox("Delete existing discount?", forms::vbYesNo + forms::vbDefaultButton2) !=
        forms::vbYes)
        return;
    const std::string entry = Combo5.Text();
    // The line behind the chosen entry (the list is sorted): of the lines listed that show as
    // it, the one in its place among the entries alike before it.
    int alike = 0;
    // Two lines can show the same text. If entries 4 and 5 are alike and 5 is chosen, alike
    // becomes 1, and the search below passes over the first match and takes the second.
    for (int i = 0; i < Combo5.ListIndex(); ++i) alike += Combo5.List(i) == entry ? 1 : 0;
    // The size of the list stands for "not found" and also keeps the loop going. In its test alike
    // is counted down only when the text matches, so the order of the two conditions matters.
    std::size_t at = listed_.Records().size();
    for (std::size_t i = 0; i < listed_.Records().size() && at == listed_.Records().size(); ++i)
        if (DiscountEntry(listed_.Records()[i].bytes) == entry && alike-- == 0) at = i;
    {
        shared::UpdateLock lock = LockForSave(s_, *this);
        if (!lock) return;
        // The line changed or deleted by another PC after the list was filled: nothing is
        // deleted and the list shows what is stored.
        const bool listed = at < listed_.Records().size();
        const std::string now = listed ? shared::StoredNow(c, listed_.Records()[at]) : "";
        if (!shared::DeleteAsShown(lock, *this, now, listed ? listed_.Records()[at].bytes : "-",
                                   "the discount " + shared::RTrim(entry))) {
            RefreshCombo5();
            return;
        }
        // Built from the bytes stored now, with the mark alone changed, so the other fields keep
        // their values. The line then sorts among the "D" lines, where the next save can find and
        // reuse it.
        std::string rec = now;
        shared::PutField(rec, disc::ACTIVE, "D");
        c.RecStr = rec;
        if (shared::WriteRecord(c, 5, listed_.Records()[at].recNo) != 0) {
            // Undone before the message, so the lock is not left with a half-made deletion while
            // the box waits.
            lock.Rollback();
            MsgBox("Could not write the discount line!  Nothing has been deleted.");
            return;
        }
        const bool stood = shared::CommitSave(lock, *this);
        RefreshCombo5();
        if (!stood) return;
    }
    MsgBox("Discount has been deleted!");
}

void Discount::Command3_Click() {
    Unload();
}

void Discount::Command4_Click() {
    // ShowHelp takes no arguments: the file and the command must be set on the dialog first.
    CommonDialog1.setHelpFile(s_.HelpFolder + "customer.hlp");
    CommonDialog1.setHelpCommand(forms::cdlHelpContents);
    CommonDialog1.ShowHelp();
}

}  // namespace vezo
