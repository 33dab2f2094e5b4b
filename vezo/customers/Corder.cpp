// The customer orders' form: layout, the customer by code, name or F1, the orders of the chosen
// weeks in their standard or temporary view, and the entry of the product lines.
#include "vezo/customers/Corder.h"

#include "platform/forms/Constants.h"
#include "platform/os/FileOps.h"
#include "platform/xbase/Calls.h"
#include "shared/postings/WebQueue.h"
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
#include "vezo/core/Slots.h"
#include "vezo/core/State.h"

namespace vezo {

using namespace forms;
using shared::FieldAt;
namespace co = shared::schema::corder;
namespace cd = shared::schema::custdet;

namespace {
// Indexes into DbHandle, also passed to SeekRecord and ReadRecord.
constexpr int kCustSlot = 1, kProdSlot = 2, kCreditorSlot = 3, kOrderSlot = 9, kDetailSlot = 10;

// A day's quantity in a list line: two blanks and the quantity in 3, or five blanks for none.
std::string DayCell(std::string_view qty) {
    // Each cell is five characters wide, as the offsets 33 + 5 * d elsewhere expect: 12 gives
    // three blanks and "12". A zero reads back as an empty box.
    const int q = shared::ToInt(qty);
    return q == 0 ? std::string(5, ' ') : "  " + shared::PadLeft(std::to_string(q), 3);
}

// Tests for blank first, so that a record without a date leaves its box empty.
std::string DmyOrEmpty(std::string_view ymd) {
    return shared::Trim(ymd).empty() ? std::string() : shared::Trim(shared::YmdToDmy(ymd));
}
}  // namespace

Corder::Corder(State& s) : Form(s.core.Rt, "Corder"), s_(s) {
    setCaption("Customer Orders");
    // Lets Form_KeyDown see F1, F2 and Escape before the control that has the focus.
    setKeyPreview(true);
    Move(0, 0, 11520, 8520);
    Label1[1].setCaption("Code");
    Label1[1].Move(120, 160, 600, 255);
    Text2.Move(720, 120, 735, 315);
    Text2.setMaxLength(4);
    Label1[2].setCaption("Name");
    Label1[2].Move(1560, 160, 600, 255);
    Text1.Move(2160, 120, 3255, 315);
    Text1.setMaxLength(25);
    Label1[7].setCaption("Rnd Suffix");
    Label1[7].Move(5640, 160, 1000, 255);
    Label1[8].Move(6720, 160, 400, 255);
    Label1[0].Move(120, 520, 11160, 255);
    Check3[0].setCaption("For Week 1");
    Check3[0].Move(120, 900, 1500, 255);
    Check3[1].setCaption("For Week 2");
    Check3[1].Move(1680, 900, 1500, 255);
    Check1.setCaption("Suspend Order ( Indefinite)");
    Check1.Move(3300, 900, 2700, 255);
    Label12.setCaption("   Standard  Order");
    Label12.setFontBold(true);
    Label12.Move(6120, 900, 2100, 255);
    Label1[3].setCaption("Product");
    Label1[3].Move(120, 1340, 800, 255);
    Text3.Move(960, 1300, 615, 315);
    Text3.setMaxLength(4);
    Combo2.setStyle(vbComboDropDownList);
    Combo2.Move(1680, 1300, 3900, 315);
    for (int i = 0; i < 7; ++i) {
        Label3[i].Move(120 + 900 * i, 1720, 860, 255);
        txtDay[i].Move(120 + 900 * i, 1980, 615, 315);
        txtDay[i].setMaxLength(3);
    }
    Command7.setCaption("&Add Item");
    Command7.Move(6600, 1950, 1350, 375);
    Command3.setCaption("&Delete Item");
    Command3.Move(8040, 1950, 1350, 375);
    // The heading and the list share a fixed-width font, as their columns are made with blanks
    // alone.
    Label1[13].setFontName("Courier New");
    Label1[13].setFontSize(9);
    Label1[13].Move(120, 2440, 7800, 255);
    List1.setFontName("Courier New");
    List1.setFontSize(9);
    // Lines begin with the product code, so sorting keeps them in code order, and a line taken out
    // and added again returns to its place. KeepTypedOrder needs this to compare the list with
    // loadedLines_.
    List1.setSorted(true);
    List1.Move(120, 2700, 7800, 3000);
    List2.setFontName("Courier New");
    List2.setFontSize(9);
    List2.Move(2160, 440, 4455, 2000);
    List2.setVisible(false);
    Label1[6].setForeColor(vbRed);
    Label1[6].Move(120, 5760, 7800, 255);
    Label1[6].setVisible(false);
    Label1[5].setCaption(
        "Deleting an item in temporary or standard orders  will  result in zero "
        "quantites for that item if it still has quantities in the other order.");
    Label1[5].setWordWrap(true);
    Label1[5].Move(120, 6060, 7800, 480);

    Command5.setCaption("View &Standard Order");
    Command5.Move(8100, 2700, 3000, 375);
    Command2.setCaption("View &Temporary Order");
    Command2.Move(8100, 3120, 3000, 375);
    Frame1.setCaption(" Save as ..");
    Frame1.Move(8100, 3600, 3000, 960);
    Option1[2].setCaption("Standard Order");
    Option1[0].setCaption("Temporary Order");
    // Inside the frame the two buttons form one group, and the positions given below count from
    // the frame's corner.
    Option1[2].setContainer(&Frame1);
    Option1[0].setContainer(&Frame1);
    Option1[2].Move(120, 260, 2700, 255);
    Option1[0].Move(120, 580, 2700, 255);
    Label1[9].setCaption("From");
    Label1[9].Move(8100, 4720, 480, 255);
    Text4[0].Move(8580, 4680, 1140, 315);
    Label1[10].setCaption("to");
    Label1[10].Move(9780, 4720, 300, 255);
    Text4[1].Move(10080, 4680, 1140, 315);
    Command1.setCaption("Sa&ve");
    Command1.Move(8100, 5100, 3000, 420);
    Command6.setCaption("&Help");
    Command6.Move(8100, 5640, 1440, 420);
    Command4.setCaption("E&xit");
    Command4.Move(9660, 5640, 1440, 420);

    Frame2.setCaption("Create Holiday for Period ( All weeks )");
    Frame2.Move(120, 6660, 7800, 1080);
    Label1[11].setCaption("From");
    Label1[12].setCaption("to");
    for (Control* c : {static_cast<Control*>(&Label1[11]), static_cast<Control*>(&Label1[12]),
                       static_cast<Control*>(&Text4[2]), static_cast<Control*>(&Text4[3]),
                       static_cast<Control*>(&Command8[0]), static_cast<Control*>(&Command8[1]),
                       static_cast<Control*>(&Label1[14]), static_cast<Control*>(&Label1[15]),
                       static_cast<Control*>(&Label1[16])})
        c->setContainer(&Frame2);
    Label1[11].Move(120, 340, 480, 255);
    Text4[2].Move(600, 300, 1140, 315);
    Label1[12].Move(1800, 340, 300, 255);
    Text4[3].Move(2100, 300, 1140, 315);
    Command8[0].setCaption("Save Holiday");
    Command8[0].Move(3480, 270, 1800, 375);
    Command8[1].setCaption("Remove Holiday");
    Command8[1].Move(5400, 270, 1800, 375);
    Label1[14].setCaption("Holiday  is currently");
    Label1[14].Move(120, 720, 1800, 255);
    Label1[15].setCaption("Off");
    Label1[15].Move(1980, 720, 600, 255);
    Label1[16].setCaption("On");
    Label1[16].setForeColor(vbRed);
    // Lies exactly over Label1[15]; GetExistOrd shows one and hides the other.
    Label1[16].Move(1980, 720, 600, 255);
    Label1[16].setVisible(false);
    Label1[17].setCaption("NOTE");
    Label1[17].setForeColor(vbRed);
    Label1[17].Move(8100, 6180, 3000, 255);
    Label1[18].setCaption(
        "This customer has an original holiday entered. To keep this holiday "
        "click on 'Save Holiday'.");
    Label1[18].setWordWrap(true);
    Label1[18].Move(8100, 6440, 3000, 1200);
    Label1[17].setVisible(false);
    Label1[18].setVisible(false);
    for (int i = 0; i < 4; ++i) Text4[i].setMaxLength(10);

    // Every box selects its whole content on getting the focus.
    for (TextBox* t : {&Text2, &Text1, &Text3}) t->GotFocus = [t] { SelectAll(*t); };
    txtDay.on(&TextBox::GotFocus, [this](int i) { SelectAll(txtDay[i]); });
    Text4.on(&TextBox::GotFocus, [this](int i) { SelectAll(Text4[i]); });

    Text2.KeyPress = [this](int& k) { EnterMovesTo(k, Text1); };
    Text2.LostFocus = [this] { Text2_LostFocus(); };
    WireNameSearch(s_, Text1, List2, 14, Text3);
    Text1.KeyPress = [this](int& k) { EnterMovesTo(k, Text3); };
    // Going from the name box into its match list keeps the list; leaving both puts it away.
    WireNameMatches(Text1, List2, [this] { Text2_LostFocus(); });
    // Style 1 is the list with check boxes, so a line can be picked by a click or by ticking it;
    // both ways lead to List2_Pick.
    List2.setStyle(1);
    List2.Click = [this] { List2_Pick(); };
    List2.ItemCheck = [this](int) { List2_Pick(); };

    Text3.KeyPress = [this](int& k) { EnterMovesTo(k, txtDay[0]); };
    Text3.LostFocus = [this] { Text3_LostFocus(); };
    // FindProd and Form_Load select an entry from code with filling_ set; without this test that
    // would pull the focus to the first day box.
    Combo2.Click = [this] {
        if (!filling_) txtDay[0].SetFocus();
    };
    Combo2.KeyPress = [this](int& k) { EnterMovesTo(k, txtDay[0]); };
    Combo2.LostFocus = [this] { Combo2_LostFocus(); };
    // Enter goes through the seven days and on the last one adds the line to the list, so a whole
    // order can be typed without the mouse. Setting k to 0 swallows the key.
    txtDay.on(&TextBox::KeyPress, [this](int i, int& k) {
        if (k == vbKeyReturn) {
            k = 0;
            if (i < 6)
                txtDay[i + 1].SetFocus();
            else
                OrdNxtItem();
            return;
        }
        // FilterDigits takes a 16-bit key by reference, hence the copy there and back.
        auto key = static_cast<std::int16_t>(k);
        shared::FilterDigits(key);
        k = key;
    });
    // The up arrow goes back a day, and from the first day to the product code.
    txtDay.on(&TextBox::KeyDown, [this](int i, int& k, int) {
        if (k != vbKeyUp) return;
        k = 0;
        if (i > 0)
            txtDay[i - 1].SetFocus();
        else
            Text3.SetFocus();
    });
    List1.Click = [this] { List1_Click(); };
    Command7.Click = [this] { OrdNxtItem(); };
    Command3.Click = [this] { Command3_Click(); };
    Command5.Click = [this] {
        GetExistOrd(0);
        Label12.setCaption("   Standard  Order");
        // Set after GetExistOrd, which selects the standard option itself. The order matters most
        // for the temporary view below: with no records to list, only the line after the call
        // selects the temporary option.
        Option1[2].setValue(true);
    };
    Command2.Click = [this] {
        GetExistOrd(22);
        Label12.setCaption("   Temporary  Order");
        Option1[0].setValue(true);
    };
    // Form_Load ticks these boxes before Form_Activate sets active_; the test keeps the focus from
    // being moved by that.
    Check3.on(&CheckBox::Click, [this](int) {
        if (active_ && !quiet_) Text1.SetFocus();
    });
    Text4.on(&TextBox::LostFocus,
             [this](int i) { Text4[i].setText(shared::CheckDate(s_.core, Text4[i].Text())); });
    Text4.on(&TextBox::KeyPress, [this](int i, int& k) {
        // Indexed by the box that was left: order from, order to, Save, then holiday from, holiday
        // to, Save Holiday.
        Control* next[] = {&Text4[1], &Command1, &Text4[3], &Command8[0]};
        EnterMovesTo(k, *next[i]);
    });
    Command1.Click = [this] { Command1_Click(); };
    Command8.on(&CommandButton::Click, [this](int i) { Command8_Click(i); });
    Command6.Click = [this] {
        CommonDialog1.setHelpFile(s_.HelpFolder + "customer.hlp");
        CommonDialog1.setHelpCommand(cdlHelpIndex);
        CommonDialog1.ShowHelp();
    };
    Command4.Click = [this] { Unload(); };
}

void Corder::Form_Load() {
    shared::Core& c = s_.core;
    c.FuncCode = 18;
    s_.FormActive = 1;
    shared::OpenTable(c, "customer", kCustSlot, "CODE", 1);
    // The customer table gets a second order by name; the code order is selected again at once,
    // because the seeks by customer code depend on it.
    c.TagHandle[2] = xb::d4tag(c.DbHandle[kCustSlot], "NAME");
    shared::SelectTag(c, 1);
    shared::OpenTable(c, "creditor", kCreditorSlot, "CODE", 5);
    const bool suffix = s_.cfg.Config3.RoundSuffixOn() == "1";
    Label1[7].setVisible(suffix);
    Label1[8].setVisible(suffix);
    shared::OpenTable(c, "product", kProdSlot, "CODE", 4);
    // Held over the filling and the first selection, so that Combo2's Click doesn't move the focus
    // while the form is still loading.
    filling_ = true;
    FillPickList(s_, kProdSlot, 16);
    if (Combo2.ListCount() > 0) Combo2.setListIndex(0);
    filling_ = false;
    shared::OpenTable(c, "corder", kOrderSlot, "CODE", 6);
    shared::QueueWebChange(c, s_.cfg, 0, "", "");
    // Without custdet the form can't work: the user is told, FormActive is reset, the tables
    // opened so far are closed, and ProgramEnd is thrown. The test must stay ahead of the opening
    // of custdet below.
    if (!os::exists(c.DataDir + "custdet.dbf")) {
        const std::string msg =
            "This version of the program requires the file CustDet.dbf !!\rThis file should be in "
            "C:\\VIDI32 ... move it ( and Custdet.cdx ) to C:\\VIDI32\\DATA! ";
        MsgBox(msg);
        s_.FormActive = 0;
        CloseTables(s_);
        throw shared::ProgramEnd(msg);
    }
    shared::OpenTable(c, "custdet", kDetailSlot, "CODE", 7);

    // 7 + 23 makes 30 characters, the width of code, blank and description in a list line. Two
    // blanks and a day name of three letters then match a DayCell.
    std::string heading = "Product" + std::string(23, ' ');
    // DayName counts the days from 1, the controls from 0.
    for (int d = 1; d <= 7; ++d) {
        const std::string name = s_.DayName[static_cast<std::size_t>(d)];
        Label3[d - 1].setCaption(d == 7 ? name + "(Day 7)" : name);
        heading += "  " + name;
    }
    Label1[13].setCaption(heading);
    // Both weeks ticked make GetExistOrd look for week code 3.
    Check3[0].setValue(vbChecked);
    Check3[1].setValue(vbChecked);
    Option1[2].setValue(true);
}

void Corder::Form_Activate() {
    active_ = true;
    FocusFirstBox();
}

void Corder::FocusFirstBox() {
    if (s_.cfg.Config1.CodeSearchFirst() == "1")
        Text2.SetFocus();
    else
        Text1.SetFocus();
}

void Corder::Form_Unload(int&) {
    CloseEntryForm(s_);
}

// Each key handled here is set to 0 so that the focused control doesn't act on it as well.
void Corder::Form_KeyDown(int& KeyCode, int) {
    switch (KeyCode) {
        case vbKeyF1:
            KeyCode = 0;
            // The callback loads the picked customer the same way as leaving the code box does.
            PickCustomer(s_, Text2, Text3, [this] { Text2_LostFocus(); });
            break;
        case vbKeyF2: {
            KeyCode = 0;
            // The box with the focus was never left: a date box is read as leaving it would
            // leave it, and a code naming another customer than the one shown loads it instead.
            Control* active = ActiveControl();
            // Does the same check as the boxes' LostFocus, which F2 doesn't trigger.
            for (int i = 0; i < 4; ++i)
                if (active == &Text4[i])
                    Text4[i].setText(shared::CheckDate(s_.core, Text4[i].Text()));
            // When another customer was typed, F2 only loads that customer and breaks off before
            // the save, so the list of the old one is not saved under the new code.
            if (active == &Text2 || active == &Text1) {
                if (OtherCustomerTyped(s_, Text2.Text())) {
                    List2.setVisible(false);
                    Text2_LostFocus();
                    break;
                }
            }
            Command1_Click();
            break;
        }
        case vbKeyEscape:
            KeyCode = 0;
            Unload();
            break;
        default:
            break;
    }
}

// The one way a customer gets loaded: leaving the code box or the match list, F1, F2 and
// List2_Pick all come through here. It ends in the standard view.
void Corder::Text2_LostFocus() {
    shared::Core& c = s_.core;
    // Asked before anything is changed. On true the boxes already show the list's own customer
    // again, and loading would wipe the typed lines.
    if (KeepTypedOrder(shared::PadCode(Text2.Text(), 4))) {
        s_.SearchState = 0;
        return;
    }
    Text2.setText(shared::PadCode(Text2.Text(), 4));
    shared::SelectTag(c, 1);
    // An unknown code gets a blank record, so nothing of the customer shown before remains in
    // CustRec or the info line.
    if (shared::SeekRecord(c, Text2.Text(), kCustSlot) != 0)
        c.RecStr.assign(shared::schema::customer::kWidth, ' ');
    // Copied before the creditor seek below, which puts its own record in RecStr.
    s_.CustRec = c.RecStr;
    Label1[0].setCaption(CustInfoLine(s_));
    if (s_.cfg.Config3.RoundSuffixOn() == "1") {
        // Stays empty when the creditor isn't found, which clears the suffix of the previous
        // customer.
        std::string suffix;
        if (shared::SeekRecord(c, Text2.Text(), kCreditorSlot) == 0)
            suffix = FieldAt(c.RecStr, shared::schema::creditor::RNDSUFFIX);
        Label1[8].setCaption(suffix);
    }
    // State 3 is set by List2_Pick: the name box then holds only what was typed for the search and
    // is filled with the full name from the record.
    if (s_.SearchState == 3)
        Text1.setText(shared::RTrim(FieldAt(s_.CustRec, shared::schema::customer::NAME)));
    GetExistOrd(0);
    Label12.setCaption("   Standard  Order");
    Option1[2].setValue(true);
    s_.SearchState = 0;
}

void Corder::List2_Pick() {
    if (List2.ListIndex() < 0) return;
    const std::string line = List2.List(List2.ListIndex());
    // The code stands at offsets 27 to 30 of a match line, so a line needs at least 31 characters;
    // a shorter one gives an empty code.
    Text2.setText(line.size() >= 31 ? line.substr(27, 4) : "");
    List2.setVisible(false);
    // Must be set before Text2_LostFocus, which reads it to fill the name box and then resets it.
    s_.SearchState = 3;
    Text2_LostFocus();
    Text3.SetFocus();
}

// Fills the order list with the customer's records of the chosen weeks: kind 0 the standard
// quantities, 22 the temporary ones.
void Corder::GetExistOrd(int kind) {
    shared::Core& c = s_.core;
    // Week 1 alone gives 1, week 2 alone 2, both 2 + 1 = 3, neither 0; this is compared with
    // WEEKCODE below.
    const int weeks = 2 * (Check3[1].Value() == vbChecked) + (Check3[0].Value() == vbChecked);
    Label1[17].setVisible(false);
    Label1[18].setVisible(false);
    Label1[6].setVisible(false);
    s_.PickedCode.clear();
    Text4[0].setText("");
    Text4[1].setText("");
    List1.Clear();
    // Emptied with the list, so that KeepTypedOrder doesn't take the old customer's lines for
    // typed ones.
    loadedLines_.clear();
    const std::string code = shared::PadCode(Text2.Text(), 4);
    StampLoaded(code);
    // "0000" stands for no customer: the list and the order dates stay empty.
    if (code == "0000") return;
    Option1[2].setValue(true);
    Label1[15].setVisible(true);
    Label1[16].setVisible(false);
    bool holidaySet = false;
    // A holiday switched on in custdet comes first; holidaySet then keeps the older mark in the
    // order records from replacing its dates.
    if (shared::SeekRecord(c, code, kDetailSlot) == 0 && FieldAt(c.RecStr, cd::CODE) == code) {
        if (FieldAt(c.RecStr, cd::HOLIDAYON) == "1") {
            holidaySet = true;
            Label1[15].setVisible(false);
            Label1[16].setVisible(true);
            Text4[2].setText(shared::YmdToDmy(FieldAt(c.RecStr, cd::HOLIDAYFRM)));
            Text4[3].setText(shared::YmdToDmy(FieldAt(c.RecStr, cd::HOLIDAYTO)));
        } else {
            Text4[2].setText("");
            Text4[3].setText("");
        }
    }
    std::string lastFrom, lastTo;
    bool noRange = false, oldHoliday = false, first = true;
    xb::Table* db = c.DbHandle[kOrderSlot];
    // Result 2 passes as well as 0, so a seek that finds no exact key still starts the walk at the
    // next record. The CUSTCODE test ends it at the first record of another customer.
    for (int rc = shared::SeekRecord(c, code, kOrderSlot); (rc == 0 || rc == 2) && !xb::d4eof(db);
         rc = xb::d4skip(db, 1)) {
        // Kept in a string of its own, since the product seek further down overwrites RecStr.
        const std::string rec = shared::ReadRecord(c, kOrderSlot);
        if (FieldAt(rec, co::CUSTCODE) != code) break;
        const int wc = shared::ToInt(FieldAt(rec, co::WEEKCODE));
        // A week code below 1 fits any choice; otherwise it must match exactly. With both weeks
        // ticked (3), a record for week 1 alone is not listed.
        if (!(wc < 1 || wc == weeks)) continue;
        const std::string from = FieldAt(rec, co::TEMPFROM), to = FieldAt(rec, co::TEMPTO);
        // The date boxes end up with the range of the last record walked, which may be empty,
        // while lastFrom and lastTo keep the last range that was filled. Records marked "X" count
        // here too, as they are skipped only further down.
        if (kind == 22) {
            if (!shared::Trim(from).empty()) {
                lastFrom = from;
                lastTo = to;
            } else {
                noRange = true;
            }
            Text4[0].setText(DmyOrEmpty(from));
            Text4[1].setText(DmyOrEmpty(to));
            Option1[0].setValue(true);
        }
        // Only the first marked record counts, and only with no holiday on in custdet. Its
        // temporary dates go in the holiday boxes, and the note asks the user to save them as a
        // holiday.
        if (FieldAt(rec, co::HOLIDAYMK) == "1" && !holidaySet && !oldHoliday) {
            oldHoliday = true;
            Text4[2].setText(DmyOrEmpty(from));
            Text4[3].setText(DmyOrEmpty(to));
            Label1[17].setVisible(true);
            Label1[18].setVisible(true);
        }
        if (kind == 22 && FieldAt(rec, co::ORDEROFF) == "X") continue;
        const std::string prod = FieldAt(rec, co::PRODCODE);
        // A product that isn't on file gets 25 blanks, so that the day columns stay in line.
        std::string desc(25, ' ');
        if (shared::SeekRecord(c, prod, kProdSlot) == 0)
            desc = FieldAt(c.RecStr, shared::schema::product::DESCRIPTN);
        // 4 for the code, 1 blank and 25 for the description: the day cells begin after 30
        // characters.
        std::string line = prod + " " + shared::PadRight(desc, 25);
        // The standard quantities start at position 10 of the record and the temporary ones at 32,
        // three characters a day. Day 3 is at 10 + 0 + 6 = 16, or at 10 + 22 + 6 = 38.
        for (int d = 1; d <= 7; ++d) line += DayCell(FieldAt(rec, 10 + kind + 3 * (d - 1), 3));
        List1.AddItem(line);
        // The suspend box follows the first record listed; later ones don't change it.
        if (first) Check1.setValue(FieldAt(rec, co::ORDEROFF) == "1" ? vbChecked : vbUnchecked);
        first = false;
    }
    // Read back from the list, and so in its sorted order, as the state KeepTypedOrder compares
    // against.
    loadedLines_ = shared::ListLines(List1);
    // The boxes are empty because the last record has no range, but an earlier one had: that range
    // is shown in the red line instead.
    if (Text4[0].Text().empty() && !lastFrom.empty()) {
        Label1[6].setCaption("Some Products " + DmyOrEmpty(lastFrom) + " to " + DmyOrEmpty(lastTo));
        Label1[6].setVisible(true);
    } else if (noRange && !Text4[0].Text().empty()) {
        // The opposite case: the last record filled the boxes, but at least one other has no
        // range.
        Label1[6].setCaption("Some Products have NO DATE RANGE!!");
        Label1[6].setVisible(true);
    }
}

// Returns false when the caller may load and true when the typed lines stay. Removing an item
// counts as a change too, as long as other lines remain in the list.
bool Corder::KeepTypedOrder(const std::string& code) {
    // An empty list holds nothing typed (a save empties it).
    if (stampCode_.empty() || List1.ListCount() == 0 || shared::ListLines(List1) == loadedLines_)
        return false;
    // The question comes only for a different code. With the same code the changed list is kept
    // without asking, so passing through the code box doesn't reload over it.
    if (code != stampCode_ &&
        shared::AskDropTyped(*this, "customer " + stampCode_, "customer " + code))
        return false;
    // The list's own customer in the boxes.
    shared::Core& c = s_.core;
    // The seek is by code, so the code order is selected first.
    shared::SelectTag(c, 1);
    const bool found = shared::SeekRecord(c, stampCode_, kCustSlot) == 0;
    // State 3 marks the name as coming from the record, as after a pick from the match list, and
    // is put back to 0 once the text is set.
    s_.SearchState = 3;
    Text1.setText(found ? shared::RTrim(FieldAt(c.RecStr, shared::schema::customer::NAME)) : "");
    s_.SearchState = 0;
    Text2.setText(stampCode_);
    return true;
}

void Corder::Text3_LostFocus() {
    Control* next = ActiveControl();
    // Going to a button, such as Exit or Delete, skips the check, so its message doesn't get in
    // the way of the click.
    if (next && next->kind() == Kind::CommandButton) return;
    if (shared::ToInt(Text3.Text()) == 0) return;
    // The product codes are stored with leading zeros: 12 becomes "0012" before the seek.
    Text3.setText(shared::IntZeroPad(Text3.Text(), 4));
    if (shared::SeekRecord(s_.core, Text3.Text(), kProdSlot) != 0) {
        MsgBox("Product does Not exist!");
        return;
    }
    FindProd(Text3.Text());
}

void Corder::Combo2_LostFocus() {
    if (Combo2.ListIndex() < 0) return;
    const std::string code = Combo2.Text().substr(0, 4);
    // A product already in the list brings its quantities into the day boxes for changing. For one
    // not in it the boxes keep what they hold.
    for (int i = 0; i < List1.ListCount(); ++i) {
        const std::string line = List1.List(i);
        if (line.substr(0, 4) != code) continue;
        for (int d = 0; d < 7; ++d)
            txtDay[d].setText(shared::Trim(shared::FieldAt(line, 33 + 5 * d, 3)));
        break;
    }
    Text3.setText(code);
}

// The product list entry of the code, found by halving (the list is in code order); the first
// entry when none matches.
void Corder::FindProd(const std::string& code) {
    int lo = 0, hi = Combo2.ListCount() - 1, at = 0;
    while (lo <= hi) {
        const int mid = (lo + hi) / 2;
        // Comparing as text gives the right order because the codes are four characters with
        // leading zeros.
        const std::string c = Combo2.List(mid).substr(0, 4);
        if (c == code) {
            at = mid;
            break;
        }
        if (c < code)
            lo = mid + 1;
        else
            hi = mid - 1;
    }
    // With no products, index 0 would not exist; the loop above hasn't run either, as hi started
    // at -1.
    if (Combo2.ListCount() == 0) return;
    filling_ = true;
    Combo2.setListIndex(at);
    filling_ = false;
}

// Builds the line from the product selected in Combo2, not from Text3, which is why the other
// methods call FindProd after setting a code.
void Corder::OrdNxtItem() {
    if (Combo2.ListIndex() < 0) return;
    // Cut or padded to exactly 30 characters, to match the lines made by GetExistOrd.
    std::string line = shared::PadRight(Combo2.Text(), 30).substr(0, 30);
    for (int d = 0; d < 7; ++d) line += DayCell(txtDay[d].Text());
    for (int i = 0; i < List1.ListCount(); ++i)
        if (List1.List(i).substr(0, 4) == line.substr(0, 4)) {
            // The old line of the same product goes first, so an order holds a product once and
            // adding it again replaces the quantities.
            List1.RemoveItem(i);
            break;
        }
    List1.AddItem(line);
    for (int d = 0; d < 7; ++d) txtDay[d].setText("");
    Text3.SetFocus();
}

void Corder::List1_Click() {
    if (List1.ListIndex() < 0) return;
    const std::string line = List1.List(List1.ListIndex());
    // The reverse of DayCell: the digits of day d start at position 33 + 5 * d, counted from 1, so
    // the third day (d = 2) is at 43.
    for (int d = 0; d < 7; ++d) txtDay[d].setText(shared::Trim(FieldAt(line, 33 + 5 * d, 3)));
    Text3.setText(line.substr(0, 4));
    // Selects the product in Combo2, so that adding the item again replaces this line.
    FindProd(Text3.Text());
}

void Corder::Command3_Click() {
    if (List1.ListIndex() < 0) {
        MsgBox("No item has been selected!", vbExclamation);
        return;
    }
    // Takes the line out of the list only; no table is written here.
    List1.RemoveItem(List1.ListIndex());
}

}  // namespace vezo
