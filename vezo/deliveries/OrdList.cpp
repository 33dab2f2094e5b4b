// The orders list form: its controls, the tables it opens, its screen settings in record 12 of
// "config2.dat" (file 3, 128 characters) and its keys. Reads prodgrp for the group list; the
// productions (OrderList.cpp) write report file 42.
#include "vezo/deliveries/OrdList.h"

#include <algorithm>

#include "platform/forms/Constants.h"
#include "platform/xbase/Calls.h"
#include "shared/records/FixedFiles.h"
#include "shared/records/RecordFields.h"
#include "shared/records/Tables.h"
#include "shared/reports/Printing.h"
#include "shared/schema/Tables.h"
#include "shared/text/TextHelpers.h"
#include "vezo/core/EntrySteps.h"
#include "vezo/core/FormHelpers.h"
#include "vezo/core/Slots.h"
#include "vezo/core/State.h"

namespace vezo {

using forms::vbKeyEscape;
using forms::vbKeyF1;
using forms::vbKeyF2;
using forms::vbKeyReturn;

namespace {

// Form_Load pads what it reads to this length and Form_Unload writes exactly this length, so the
// fixed columns can be cut out even when the stored record is short.
constexpr int kSettingsRec = 12;
constexpr int kSettingsLen = 128;

// A check box's value or a list position as its one stored digit ("-" for no position).
std::string Digit(int v) {
    // Only the first character is kept, so a value has to be below 10 to survive. The lists stored
    // this way have three entries, positions 0 to 2.
    return std::to_string(v).substr(0, 1);
}

}  // namespace

// Only lays out the controls and connects their events. The lists, table handles and stored
// settings come later, in Form_Load.
OrdList::OrdList(State& s) : Form(s.core.Rt, "OrdList"), s_(s), env_(s.MakeReportEnv()) {
    setCaption("Orders List (Print Standing Orders)");
    Move(0, 0, 11280, 7650);
    setBorderStyle(forms::vbFixedSingle);
    setKeyPreview(true);
    forms::StdFont font;
    font.Name = "Arial";
    font.Size = 9.75;
    setFont(font);

    Label2[0].setCaption("Round");
    Label2[0].Move(120, 120, 2400, 255);
    Text1[0].Move(2640, 90, 495, 315);
    Text1[0].setMaxLength(2);
    Label1[1].setCaption("Customer Code From (Leave Blank for ALL)");
    Label1[1].Move(120, 510, 3960, 255);
    Text1[1].Move(4200, 480, 735, 315);
    Text1[1].setMaxLength(4);
    Label1[2].setCaption("To");
    Label1[2].Move(5040, 510, 375, 255);
    Text1[2].Move(5520, 480, 735, 315);
    Text1[2].setMaxLength(4);
    Label1[18].setCaption("Round Suffix");
    Label1[18].Move(3240, 120, 1215, 255);
    Text1[3].Move(4560, 90, 375, 315);
    Text1[3].setMaxLength(1);
    Check1[4].setCaption("Rnd Suffix Specific");
    Check1[4].setToolTipText("Will limit report to customers with specified Round Suffix");
    Check1[4].Move(5040, 120, 2055, 255);
    // The three suffix controls start disabled. Form_Load enables them when the configuration has
    // round suffixes switched on, and Prepare ignores them otherwise.
    for (forms::Control* c :
         {static_cast<forms::Control*>(&Text1[3]), static_cast<forms::Control*>(&Label1[18]),
          static_cast<forms::Control*>(&Check1[4])})
        c->setEnabled(false);

    Combo1.setStyle(forms::vbComboDropDownList);
    Combo1.Move(7320, 90, 1935, 315);

    struct Box {
        forms::CheckBox& box;
        const char* caption;
        const char* tip;
    };
    // The rows stand in screen order, not index order, so moving a row moves only its box. The
    // eleven rows run from 960 down to 960 + 10 * 300 = 3960, just above the font size line at
    // 4350. The stored column of each box is fixed in Form_Load and Form_Unload and does not
    // depend on this order.
    const Box boxes[] = {
        {Check1[0], "Show if No Quantity",
         "Will show product if listed in order but the quantity is zero"},
        {Check1[1], "Show Prices", "If only one day is selected"},
        {Check1[2], "Show Balance", "Will Show Customer Balance before current delivery"},
        {Check1[3], "Notify if Suspended",
         "Will show msg if customer suspended ( From Prelim Only)"},
        {Check3[1], "From Preliminary Sales", "For 1 day  only"},
        {Check3[0], "Inc Run Sheet Comments from Customer Notes", ""},
        {Check3[5], "Show Daily message", "Entered from Preliminary Sales"},
        {Check3[6], "Show Contract Number", "Will show customer contract number"},
        {Check3[3], "Show as Crates && Units", ""},
        {Check3[4], "Show Map Reference", ""},
        {Check3[2], "General  Order Information",
         "General Information relating to customer Orders "},
    };
    int top = 960;
    for (const Box& b : boxes) {
        b.box.setCaption(b.caption);
        if (*b.tip) b.box.setToolTipText(b.tip);
        b.box.Move(120, top, 4560, 255);
        top += 300;
    }
    Label1[3].setCaption("Font size");
    Label1[3].Move(120, 4380, 1095, 255);
    Combo2.setStyle(forms::vbComboDropDownList);
    Combo2.Move(1320, 4350, 855, 315);
    Label1[4].setCaption("Spacing Lines");
    Label1[4].Move(2400, 4380, 1335, 255);
    Combo3.Move(3840, 4350, 855, 315);
    Check1[5].setCaption("Order on");
    Check1[5].setToolTipText("Will allow you to select the display order for a particular day");
    Check1[5].Move(120, 4800, 1215, 255);
    Combo4.Move(1440, 4770, 1815, 315);
    Label1[5].setCaption("Order on");
    Label1[5].Move(1440, 5130, 1815, 255);
    // The check box beside the day already says "Order on": the label below is not shown twice.
    Label1[5].setVisible(false);

    Frame1.setCaption("Order");
    Frame1.Move(4920, 900, 2055, 2955);  // below the customer codes' line
    Option3.setCaption("Round");
    Option4.setCaption("Code");
    Option5.setCaption("Alphabetical");
    forms::OptionButton* orders[] = {&Option3, &Option4, &Option5};
    // The offsets are inside Frame1: the options sit at 270, 540 and 810 and the day boxes at 1110
    // to 2640, so the last one ends at 2895 in a frame 2955 high.
    for (int i = 0; i < 3; ++i) {
        orders[i]->setContainer(&Frame1);
        orders[i]->Move(120, 270 + i * 270, 1815, 255);
    }
    for (int i = 0; i < 7; ++i) {
        wkday[i].setContainer(&Frame1);
        wkday[i].Move(120, 1110 + i * 255, 1815, 255);
    }

    Label2[1].setCaption("Select Product Groups");
    Label2[1].Move(7200, 480, 3855, 255);
    List1.setMultiSelect(forms::vbMultiSelectSimple);
    List1.Move(7200, 780, 3855, 2535);
    Frame2.Move(7200, 3360, 3855, 495);
    for (int i = 0; i < 2; ++i) {
        Option6[i].setContainer(&Frame2);
        Option6[i].Move(120 + i * 1800, 180, 1575, 255);
    }
    Option6[0].setCaption("Include");
    Option6[1].setCaption("Exclude");

    Frame3.setCaption("Output");
    Frame3.Move(4920, 3960, 2055, 975);
    Option1.setCaption("Screen");
    Option2.setCaption("Printer");
    Option1.setContainer(&Frame3);
    Option2.setContainer(&Frame3);
    Option1.Move(120, 300, 1815, 255);
    Option2.Move(120, 600, 1815, 255);

    Command1.setCaption("&Produce Report");
    Command1.Move(7200, 4080, 1815, 435);
    Command2.setCaption("&Display");
    Command2.Move(9240, 4080, 1815, 435);
    Command3.setCaption("&E&xit");
    Command3.Move(9240, 6600, 1815, 435);
    Label1[0].Move(120, 6600, 6855, 255);
    Label1[0].setVisible(false);

    Command1.Click = [this] { Command1_Click(); };
    Command2.Click = [this] { Command2_Click(); };
    Command3.Click = [this] { Command3_Click(); };
    // Enter in the week list goes to the produce button. Setting KeyAscii to 0 uses the key up.
    Combo1.KeyPress = [this](int& KeyAscii) {
        if (KeyAscii != vbKeyReturn) return;
        KeyAscii = 0;
        Command1.SetFocus();
    };
    // Selecting the whole text on entry lets the first key typed replace the old value.
    Text1.on(&forms::TextBox::GotFocus, [this](int Index) {
        forms::TextBox& t = Text1[Index];
        t.setSelStart(0);
        t.setSelLength(static_cast<int>(t.Text().size()));
    });
    Text1.on(&forms::TextBox::KeyPress,
             [this](int Index, int& KeyAscii) { Text1_KeyPress(Index, KeyAscii); });
    Text1.on(&forms::TextBox::LostFocus, [this](int Index) { Text1_LostFocus(Index); });
}

// The order matters: the lists are filled before the stored positions are set, since a position
// means nothing in an empty list, and the stored settings come last so that they replace the
// defaults.
void OrdList::Form_Load() {
    shared::Core& c = s_.core;
    c.ReportNo = 42;
    s_.FormActive = 1;
    shared::OpenTable(c, "customer", 1, "ROUND1", 1);
    // For the customer table the tag slot is the sort choice: 1 to 7 are the rounds of that
    // delivery day, 8 is code and 9 is name. Prepare computes these numbers directly, so the slots
    // cannot be renumbered here alone.
    for (int k = 2; k <= 7; ++k)
        c.TagHandle[k] = xb::d4tag(c.DbHandle[1], "ROUND" + std::to_string(k));
    c.TagHandle[8] = xb::d4tag(c.DbHandle[1], "CODE");
    c.TagHandle[9] = xb::d4tag(c.DbHandle[1], "NAME");
    shared::OpenTable(c, "product", 2, "CODE", 12);
    shared::OpenTable(c, "prdprice", 3, "CODE", 11);
    shared::OpenTable(c, "corder", 4, "CODE", 14);
    shared::OpenTable(c, "custdet", 10, "CODE", 10);
    shared::OpenTable(c, "prelim", 5, "CODE", 15);
    shared::OpenTable(c, "creditor", 13, "CODE", 13);
    shared::OpenTable(c, "cmessage", 16, "CODE", 16);
    shared::OpenTable(c, "discount", 25, "CUST", 25);
    shared::OpenTable(c, "prodgrp", 17, "CODE", 17);

    // The suffix box is ticked at each load when the configuration allows suffixes. It is not
    // among the stored settings.
    suffixMode_ = s_.cfg.Config3.RoundSuffixOn() == "1";
    if (suffixMode_) {
        Text1[3].setEnabled(true);
        Label1[18].setEnabled(true);
        Check1[4].setEnabled(true);
        Check1[4].setValue(1);
    }
    // Prepare goes by position, not text: 0 is the current week, 1 adds seven days and 2 takes
    // seven off.
    for (const char* w : {"Current Week", "Next Week", "Previous Week"}) Combo1.AddItem(w);
    Combo1.setListIndex(0);
    // DayName counts from 1, while the list and the check boxes count from 0. Day 3 is therefore
    // list position 2 and wkday[2].
    for (int d = 1; d <= 7; ++d) {
        Combo4.AddItem(s_.DayName[static_cast<std::size_t>(d)]);
        wkday[d - 1].setCaption(s_.DayName[static_cast<std::size_t>(d)]);
    }
    Combo4.setListIndex(0);
    Option3.setValue(true);
    Option6[0].setValue(true);
    Option1.setValue(true);

    // This must stay row 0: while it is selected, Prepare sets no group filter, and it collects
    // groups from row 1 on.
    List1.AddItem("0000 All Groups");
    namespace pg = shared::schema::prodgrp;
    xb::Table* grp = c.DbHandle[17];
    for (int rc = xb::d4top(grp); rc == 0 && !xb::d4eof(grp); rc = xb::d4skip(grp, 1)) {
        const std::string r = shared::ReadRecord(c, 17);
        // Padding the code to four keeps it in the first four characters of the row, where Prepare
        // cuts it out again.
        List1.AddItem(shared::PadRight(shared::FieldAt(r, pg::CODE), 4) + " " +
                      shared::PadRight(shared::FieldAt(r, pg::DESCRIPTN), 25));
    }
    List1.setSelected(0, true);
    for (const char* n : {" 8", " 9", " 10"}) Combo2.AddItem(n);
    for (const char* n : {" 1", " 2", " 3"}) Combo3.AddItem(n);

    std::string r = shared::PadRight(shared::ReadFormSettings(c, kSettingsRec), kSettingsLen);
    // A later record written first leaves this one as zero bytes: they read as blanks.
    std::replace(r.begin(), r.end(), '\0', ' ');
    // Columns count from 1 here, as in Form_Unload's put, while the substr calls for the text
    // boxes count from 0: offset 9 is column 10.
    auto at = [&](int col) { return static_cast<int>(shared::ToInt(r.substr(col - 1, 1))); };
    Check1[0].setValue(at(1));
    Check1[2].setValue(at(2));
    // The list has three entries, so a stored digit above 2 is brought down to the last one: 7
    // gives position 2, the size 10.
    Combo2.setListIndex(std::min(at(3), 2));
    Combo3.setListIndex(std::min(at(4), 2));
    Check3[0].setValue(at(5));
    Check3[1].setValue(at(6));
    Check3[2].setValue(at(7));
    Check3[3].setValue(at(8));
    Check3[4].setValue(at(9));
    Text1[0].setText(shared::Trim(r.substr(9, 2)));
    Text1[1].setText(shared::Trim(r.substr(11, 4)));
    Text1[2].setText(shared::Trim(r.substr(15, 4)));
    Check3[5].setValue(at(25));
    Check3[6].setValue(at(26));
    Check1[1].setValue(at(27));
    Check1[3].setValue(at(28));
}

// Writes the same columns that Form_Load reads, so the two must be changed together. Columns 20 to
// 24 and those after 28 stay blank. The week, days, sort order, groups and output choice are not
// kept.
void OrdList::Form_Unload(int&) {
    shared::Core& c = s_.core;
    std::string r(kSettingsLen, ' ');
    auto put = [&](int col, int v) { r[static_cast<std::size_t>(col - 1)] = Digit(v)[0]; };
    put(1, Check1[0].Value());
    put(2, Check1[2].Value());
    put(3, Combo2.ListIndex());
    put(4, Combo3.ListIndex());
    put(5, Check3[0].Value());
    put(6, Check3[1].Value());
    put(7, Check3[2].Value());
    put(8, Check3[3].Value());
    put(9, Check3[4].Value());
    // Each replacement must be as long as the part it replaces, or every later column shifts. The
    // padding and the boxes' length limits of 2, 4 and 4 see to that.
    r.replace(9, 2, shared::PadRight(Text1[0].Text(), 2));
    r.replace(11, 4, shared::PadRight(Text1[1].Text(), 4));
    r.replace(15, 4, shared::PadRight(Text1[2].Text(), 4));
    put(25, Check3[5].Value());
    put(26, Check3[6].Value());
    put(27, Check1[1].Value());
    put(28, Check1[3].Value());
    shared::WriteFormSettings(c, kSettingsRec, r);
    s_.FormActive = 0;
    CloseTables(s_);
}

// Walk calls DoEvents, so a close request can arrive in the middle of a report. Cancel is passed
// on here, before Form_Unload closes the tables the walk is reading.
void OrdList::Form_QueryUnload(int& Cancel, int) {
    StopRunOnClose(s_, Cancel);
}

// Key preview is on, so the form sees these keys before the focused control does. Setting KeyCode
// to 0 keeps them from being handled twice.
void OrdList::Form_KeyDown(int& KeyCode, int) {
    if (KeyCode == vbKeyF1) {
        KeyCode = 0;
        if (s_.Busy == 0) s_.OpenForm("CustSrch");
    } else if (KeyCode == vbKeyF2) {
        KeyCode = 0;
        // The focused box was never left: normalise it as leaving would.
        for (int i = 0; i <= 2; ++i) LeaveFocused(Text1[i], [this, i] { Text1_LostFocus(i); });
        Command1_Click();
    } else if (KeyCode == vbKeyEscape) {
        KeyCode = 0;
        Unload();
    }
}

void OrdList::Command2_Click() {
    // While Busy is set, report file 42 may still be being written, so it is not shown.
    if (s_.Busy != 0) return;
    shared::ShowReport(env_, Option1.Value());
}

void OrdList::Command3_Click() {
    // During a run this only asks for a stop: Walk sees -1 after its DoEvents or after the current
    // customer and ends, and Command1_Click then sets Busy back to 0. The form stays open, and a
    // further click closes it.
    if (s_.Busy != 0)
        s_.Busy = -1;
    else
        Unload();
}

// Enter leads from round to From to To and then to the produce button; the suffix box goes
// straight to the button. Other keys are checked only in the suffix box.
void OrdList::Text1_KeyPress(int Index, int& KeyAscii) {
    if (KeyAscii == vbKeyReturn) {
        KeyAscii = 0;
        if (Index == 0)
            Text1[1].SetFocus();
        else if (Index == 1)
            Text1[2].SetFocus();
        else
            Command1.SetFocus();
        return;
    }
    if (Index == 3) RoundSuffixKey(KeyAscii);
}

// Brings the round to two characters and the codes to four, the form in which Walk compares them.
// An empty To becomes "0000", which Walk takes as no end code. The suffix box is left as typed.
void OrdList::Text1_LostFocus(int Index) {
    if (Index == 0)
        Text1[0].setText(shared::IntPadLeft(Text1[0].Text(), 2));
    else if (Index == 1 || Index == 2)
        Text1[Index].setText(shared::PadCode(Text1[Index].Text(), 4));
}

}  // namespace vezo
