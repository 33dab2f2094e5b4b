// CustList: the customer list form: its boxes and defaults, the small handlers, and the
// production that walks the customers in the chosen order through the selection tests and writes
// each listed customer's lines of the chosen kind, then the hyphen, count and total lines.
#include "vezo/accounts/CustList.h"

#include "platform/forms/Constants.h"
#include "platform/forms/Runtime.h"
#include "platform/os/File.h"
#include "platform/os/FileOps.h"
#include "platform/os/Paths.h"
#include "platform/xbase/Calls.h"
#include "platform/xbase/ReadStretch.h"
#include "shared/records/DateEntry.h"
#include "shared/records/RecordFields.h"
#include "shared/records/Tables.h"
#include "shared/schema/Tables.h"
#include "shared/text/DateHelpers.h"
#include "shared/text/TextHelpers.h"
#include "vezo/core/EntrySteps.h"
#include "vezo/core/PickLists.h"
#include "vezo/core/Slots.h"
#include "vezo/core/State.h"
#include "vezo/customers/RunSheetNotes.h"

namespace vezo {

using namespace forms;
using shared::FieldAt;
namespace cu = shared::schema::customer;

namespace {

// The tables below fill this by position, so the order left, top, width, height must stay.
struct Place {
    int left, top, width, height;
};

void Put(Control& c, const Place& p) {
    c.Move(p.left, p.top, p.width, p.height);
}

}  // namespace

// Sets captions, places and handlers. Most lists and the default choices wait for Form_Load, where
// tables and settings are at hand; only the balance test boxes get their entries here.
CustList::CustList(State& s) : Form(s.core.Rt, "CustList"), Run(s, *this, 2), s_(s) {
    setCaption("Customer List");
    setBorderStyle(vbFixedDialog);
    setMinButton(false);
    setMaxButton(false);
    setKeyPreview(true);
    Move(0, 0, 12480, 8760);

    // Left: kind, order, category, display.
    Frame1.setCaption(" Report type ");
    Put(Frame1, {120, 120, 2520, 2460});
    // The position in this list fixes the report kind: Command1_Click takes the index plus 1, so
    // "Full Details" is kind 1 and "Trial  Balance" kind 5. Reordering the captions alone would
    // make a button produce another report.
    const char* kinds[] = {"Full Details",   "Part Details",       "RUN Sheet", "Round List",
                           "Trial  Balance", "Age Bal (30,60,90)", "Email List"};
    for (int i = 0; i < 7; ++i) {
        Option7[i].setCaption(kinds[i]);
        Option7[i].setContainer(&Frame1);
        Put(Option7[i], {120, 240 + 300 * i, 2280, 285});
    }
    // Form_Load shows the e-mail list again once custdet, which that kind reads, is known to
    // exist.
    Option7[6].setVisible(false);
    Frame2.setCaption(" Order ");
    Put(Frame2, {120, 2700, 2520, 1260});
    const char* orders[] = {"Alphabetical", "Numeric", "Drop Order"};
    Frame3.setCaption(" Category");
    Put(Frame3, {120, 4080, 2520, 1260});
    const char* categories[] = {"Normal", "Contract", "Both"};
    // Each trio sits in its own frame, which makes it a separate group: choosing an order does not
    // clear the category. Positions are counted from the frame's corner.
    for (int i = 0; i < 3; ++i) {
        Option4[i].setCaption(orders[i]);
        Option4[i].setContainer(&Frame2);
        Put(Option4[i], {120, 240 + 300 * i, 2280, 285});
        Option1[i].setCaption(categories[i]);
        Option1[i].setContainer(&Frame3);
        Put(Option1[i], {120, 240 + 300 * i, 2280, 285});
    }
    Frame4.setCaption("Display");
    Put(Frame4, {120, 5460, 2520, 960});
    Option11.setCaption("Screen");
    Option12.setCaption("Printer");
    Option11.setContainer(&Frame4);
    Option12.setContainer(&Frame4);
    Put(Option11, {120, 240, 2280, 285});
    Put(Option12, {120, 540, 2280, 285});

    // Middle: types, rounds, the lists of choices.
    const char* labels[] = {"Customer Type",
                            "Select Round(s)",
                            "Round Suffix",
                            "Day",
                            "Schedule",
                            "Terms",
                            "Invoice Period",
                            "Contract Category",
                            "Location",
                            "Ref ID",
                            "From",
                            "to",
                            "Aged Balance && Run Sheet Date (Show Holidays)",
                            "or",
                            "$",
                            "from",
                            "$",
                            "from"};
    // Labels are addressed by number further down: 3 to 9 caption the rows of choices, 10 and 11
    // the range, 13 to 17 the balance tests. A caption inserted in the middle would shift all that
    // follow.
    for (int i = 0; i < 18; ++i) Label1[i].setCaption(labels[i]);
    Put(Label1[0], {2760, 120, 3480, 255});
    List1.setFontName("Courier New");
    List1.setMultiSelect(vbMultiSelectSimple);
    Put(List1, {2760, 375, 3480, 1620});
    Check2[5].setCaption("Exclude selected");
    Check2[5].setToolTipText("Exclude selected customer types from report");
    Put(Check2[5], {2760, 2040, 2400, 285});
    Put(Label1[1], {2760, 2400, 1400, 255});
    List2.setMultiSelect(vbMultiSelectSimple);
    Put(List2, {2760, 2655, 1200, 1560});
    Put(Label1[2], {4200, 2400, 2040, 255});
    Check1[15].setCaption("Rnd Suffix Specific");
    Check1[15].setToolTipText("Will limit report to customers with specified Round Suffix");
    Put(Check1[15], {4200, 2655, 2040, 285});
    Text3[4].setMaxLength(1);
    Put(Text3[4], {4200, 3000, 420, 315});
    // Kept in step with labels 3 to 9, row by row. The last entry is the Ref ID text box, which is
    // why it gets the narrower width.
    Control* choices[] = {&Combo1,    &Combo2,    &Combo3[0], &Combo3[1],
                          &Combo3[2], &Combo3[3], &Text3[3]};
    for (int i = 0; i < 7; ++i) {
        Put(Label1[3 + i], {2760, 4380 + 420 * i, 1560, 255});
        Put(*choices[i], {4380, 4320 + 420 * i, i == 6 ? 600 : 1860, 315});
    }
    // Drop-down lists take no typed text, so ReadChoice can work from ListIndex alone.
    for (ComboBox* c : {&Combo1, &Combo2, &Combo3[0], &Combo3[1], &Combo3[2], &Combo3[3],
                        &Combo4[0], &Combo4[1], &Combo4[2], &Combo4[3]})
        c->setStyle(vbComboDropDownList);
    Combo3[2].setToolTipText("Contract Customer Category");

    // Right: the tests, the range, the balance tests, the dates and the kind options.
    const struct {
        int index;
        const char* caption;
        const char* tip;
        Place at;
    } checks1[] = {
        {13,
         "Show  RefID",
         "Shows RefID instead of Contact in Part Details report",
         {6480, 120, 2760, 285}},
        {14,
         "Must have  RefID",
         "Will display only if the RefID is Not blank (Part Details report)",
         {9420, 120, 2700, 285}},
        {1,
         "Contract# /  No  Balance   (Part Details) ",
         "Will Show Contract#  instead of Balance in Part Details report",
         {6480, 420, 5640, 285}},
        {12, "Contract# List .. Only Old Numbers) ", "If 8 digit number", {6480, 720, 5640, 285}},
        {0, "Include Suspended  Customers", "", {6480, 1020, 2880, 285}},
        {3, "Suspended  Only", "", {9420, 1020, 2700, 285}},
        {11,
         "Suspend Disc Only",
         "Will display only if has suspended discounts",
         {6480, 1320, 2880, 285}},
        {5, "Cash Daily Only", "", {9420, 1320, 2700, 285}},
        {8, "Penalty Interest Only", "", {6480, 1620, 2880, 285}},
        {9, "Head Office Accounts  Only", "", {9420, 1620, 2700, 285}},
        {10, "Shared Discount Customers  Only", "", {6480, 1920, 5640, 285}},
        {2, "Show Age Date", "", {6480, 5040, 2880, 285}},
        {4, "Extra Information", "", {9420, 5040, 2700, 285}},
    };
    for (const auto& k : checks1) {
        Check1[k.index].setCaption(k.caption);
        if (*k.tip) Check1[k.index].setToolTipText(k.tip);
        Put(Check1[k.index], k.at);
    }
    Frame5.setCaption("Select customers by ...");
    Put(Frame5, {6480, 2280, 5640, 1140});
    // The index becomes RangeKind in ReadChoice, where 0 stands for no range test.
    const char* ranges[] = {"All", " Name", "Code", "Postcode"};
    const int rleft[] = {120, 1080, 2220, 3360}, rwidth[] = {900, 1080, 1080, 1260};
    for (int i = 0; i < 4; ++i) {
        Option2[i].setCaption(ranges[i]);
        Option2[i].setContainer(&Frame5);
        Put(Option2[i], {rleft[i], 300, rwidth[i], 285});
    }
    // The controls are of different types, so the list needs them all as Control pointers. They
    // join the frame before Put, as their places are relative to it.
    for (Control* c : {static_cast<Control*>(&Label1[10]), static_cast<Control*>(&Text3[0]),
                       static_cast<Control*>(&Label1[11]), static_cast<Control*>(&Text3[1]),
                       static_cast<Control*>(&Check8)})
        c->setContainer(&Frame5);
    Put(Label1[10], {120, 720, 540, 255});
    Put(Text3[0], {660, 660, 1200, 315});
    Put(Label1[11], {1980, 720, 300, 255});
    Put(Text3[1], {2340, 660, 1200, 315});
    Check8.setCaption("Postal Address");
    Check8.setToolTipText("Will use Delivery Address  if  not Checked");
    Put(Check8, {3660, 660, 1860, 285});

    Frame6.setCaption("For Trial Balance");
    Put(Frame6, {6480, 3540, 5640, 1380});
    // Two balance tests with the same layout. Row t uses Check1[6 + t], Text2[t], Combo4[2t] and
    // Combo4[2t + 1], so the second row has Combo4[2] and Combo4[3]; ReadChoice counts the same
    // way.
    for (int t = 0; t < 2; ++t) {
        const int top = t == 0 ? 240 : 900;
        CheckBox& on = Check1[6 + t];
        on.setCaption("Balance....");
        Control* row[] = {&on,       &Combo4[2 * t],      &Label1[14 + 2 * t],
                          &Text2[t], &Label1[15 + 2 * t], &Combo4[2 * t + 1]};
        const Place at[] = {{120, top, 1140, 285},      {1320, top, 1260, 315},
                            {2640, top + 30, 180, 255}, {2860, top, 780, 315},
                            {3700, top + 30, 420, 255}, {4180, top, 1380, 315}};
        for (int i = 0; i < 6; ++i) {
            row[i]->setContainer(&Frame6);
            Put(*row[i], at[i]);
        }
        Text2[t].setMaxLength(6);
        // ReadChoice reads these by position: entry 1 of the first box means less than, and the
        // entry number of the second is the week, from 0 for the current week to 8 for eight and
        // more.
        Combo4[2 * t].AddItem("is more than");
        Combo4[2 * t].AddItem("is less than");
        Combo4[2 * t + 1].AddItem("Current Week");
        for (int n = 1; n <= 7; ++n) Combo4[2 * t + 1].AddItem(std::to_string(n) + " weeks");
        Combo4[2 * t + 1].AddItem("8+ weeks");
    }
    Label1[13].setContainer(&Frame6);
    Put(Label1[13], {120, 600, 300, 255});

    Put(Label1[12], {6480, 5430, 4200, 255});
    Put(Text3[2], {10740, 5370, 1380, 315});
    // As with the Check1 table, index is the box's number in Check2 and the row order is only that
    // of the screen.
    const struct {
        int index;
        const char* caption;
        const char* tip;
        Place at;
    } checks2[] = {
        {3,
         "Age Balance use Brought Fwd",
         "Will use the Brought Fwd values for period earlier than 90 days.. Reduces  report time",
         {6480, 5760, 5640, 285}},
        {4, "Assume Payments against oldest balances", "", {6480, 6060, 5640, 285}},
        {0, "Show if Drop position 0  or  9999", "", {6480, 6360, 5640, 285}},
        {1, "Only those on Holidays", "", {6480, 6660, 2880, 285}},
        {2, "Check Cust Notes", "", {9420, 6660, 2700, 285}},
        {6, "Use Email address 2", "For Email list report", {6480, 6960, 2880, 285}},
        {7,
         "Create Import file",
         "File Name is  Email.csv  ... No report ",
         {9420, 6960, 2700, 285}},
    };
    for (const auto& k : checks2) {
        Check2[k.index].setCaption(k.caption);
        if (*k.tip) Check2[k.index].setToolTipText(k.tip);
        Put(Check2[k.index], k.at);
    }

    Put(ProcessMsg, {120, 7680, 6240, 255});
    ProcessMsg.setVisible(false);
    CommandButton* buttons[] = {&Command1, &Command2, &Command3};
    const char* captions[] = {"&Produce Report", "&Display", "E&xit"};
    for (int i = 0; i < 3; ++i) {
        buttons[i]->setCaption(captions[i]);
        Put(*buttons[i], {6480 + 1920 * i, 7560, 1800, 435});
    }

    Option7.on(&OptionButton::Click, [this](int Index) { Option7_Click(Index); });
    // Selects the whole text on entry, so that typing replaces what was there.
    Text3.on(&TextBox::GotFocus, [this](int Index) {
        Text3[Index].setSelStart(0);
        Text3[Index].setSelLength(static_cast<int>(Text3[Index].Text().size()));
    });
    Text3.on(&TextBox::KeyPress, [this](int Index, int& k) { Text3_KeyPress(Index, k); });
    Text3.on(&TextBox::LostFocus, [this](int Index) { Text3_LostFocus(Index); });
    Command1.Click = [this] { Command1_Click(); };
    Command2.Click = [this] { Run.Display(Option11.Value()); };
    // Leaves only when AskStop returns false; a production that is still running is thus asked
    // about before the form goes.
    Command3.Click = [this] {
        if (!Run.AskStop()) Unload();
    };
}

void CustList::Form_Load() {
    shared::Core& c = s_.core;
    // Stores a further tag of an already open table in a tag slot, from which SelectTag can later
    // choose it.
    const auto tag = [&](int slot, const char* name, int tagSlot) {
        c.TagHandle[static_cast<std::size_t>(tagSlot)] =
            xb::d4tag(c.DbHandle[static_cast<std::size_t>(slot)], name);
    };
    shared::OpenTable(c, "customer", 1, "CODE", 2);
    tag(1, "NAME", 1);
    // The seven round orders take tag slots 21 to 27, so day 3 is in slot 23. Command1_Click
    // relies on 20 plus the day.
    for (int d = 1; d <= 7; ++d) tag(1, ("ROUND" + std::to_string(d)).c_str(), 20 + d);
    shared::OpenTable(c, "creditor", 7, "CODE", 7);
    shared::OpenTable(c, "corder", 10, "CODE", 10);
    shared::OpenTable(c, "product", 2, "CODE", 7);
    shared::OpenTable(c, "prdprice", 3, "CODE", 3);
    shared::OpenTable(c, "invprod", 4, "CCODE", 12);
    shared::OpenTable(c, "cpayment", 6, "CUST", 16);
    shared::OpenTable(c, "credit", 8, "CUST", 18);
    shared::OpenTable(c, "adjust", 9, "CUST", 19);
    shared::OpenTable(c, "payinv", 5, "PAYNUM", 5);
    shared::OpenTable(c, "weekend", 12, "CUST", 23);
    // Opening weekend has just put its own tag in slot 23, which belongs to ROUND3. Fetching
    // ROUND3 again must come after that open, or drop order for day 3 would pick up the tag of
    // another table.
    tag(1, "ROUND3", 23);
    // Without custdet the program ends here: the tables opened so far are closed first, and
    // FormActive has not yet been set.
    if (!os::exists(c.DataDir + "custdet.dbf")) {
        MsgBox(kCustDetMissing);
        CloseTables(s_);
        throw shared::ProgramEnd(kCustDetMissing);
    }
    shared::OpenTable(c, "custdet", 14, "CODE", 14);
    s_.FormActive = 1;

    // The Ref ID is one character shorter when locations are on. The width limits the typing and
    // is used again for padding and for the report line.
    RefIdWidth = s_.cfg.Config3.LocationsOn() == "1" ? 2 : 3;
    Text3[3].setMaxLength(RefIdWidth);
    Option7[6].setVisible(true);
    Option7[4].setValue(true);
    Option4[1].setValue(true);
    Option1[0].setValue(true);
    Option2[0].setValue(true);
    Option11.setValue(true);
    Check1[2].setValue(vbChecked);
    Check2[3].setValue(vbChecked);
    Check2[2].setValue(vbChecked);
    const bool suffixOn = s_.cfg.Config3.RoundSuffixOn() == "1";
    Check1[15].setEnabled(suffixOn);
    Text3[4].setEnabled(suffixOn);
    if (suffixOn) Check1[15].setValue(vbChecked);

    FillCustTypes(s_, -1, List1);
    // Entry 0 is all rounds and entry n is round n; ReadChoice uses the index as the round number.
    List2.AddItem("All Rounds");
    for (int n = 1; n <= 99; ++n) List2.AddItem(shared::IntPadLeft(std::to_string(n), 2));
    List2.setSelected(0, true);
    for (int d = 1; d <= 7; ++d) Combo1.AddItem(s_.DayName[static_cast<std::size_t>(d)]);
    // All schedules come first, so a schedule's entry is its number plus 1: cost price 0 is entry
    // 1 and schedule 3 is entry 4.
    Combo2.AddItem("All Schedules");
    Combo2.AddItem("0 Cost Price");
    for (int n = 1; n <= 9; ++n)
        Combo2.AddItem(std::to_string(n) + " " + s_.ScheduleTab[static_cast<std::size_t>(n)]);
    // ReadChoice takes 1 off the index: any terms become -1, C.O.D. 0, 7 days 1 and 56 days 8.
    Combo3[0].AddItem("Any Terms");
    Combo3[0].AddItem("C.O.D.");
    for (int n = 7; n <= 56; n += 7)
        Combo3[0].AddItem(shared::IntPadLeft(std::to_string(n), 2) + "  days");
    for (const char* p : {"Any Period", "Weekly", "Fortnightly", "Monthly (Week Periods)",
                          "Monthly (Calendar )", "No Invoices"})
        Combo3[1].AddItem(p);
    for (const char* k : {"Any Category", "621 Chain Stores..SMkts", "622 Large Independ SMkts",
                          "623 Route Sites  A Grade", "624 Route Sites  B Grade",
                          "625 Route Sites  C Grade", "626 Route Sites  D Grade"})
        Combo3[2].AddItem(k);
    Combo3[3].AddItem("Any Location");
    const bool locations = s_.cfg.Config3.LocationsOn() == "1";
    // With locations off the box is hidden but keeps its single entry, so that the choice reads as
    // any location.
    if (locations) FillLocations(s_, Combo3[3]);
    Combo3[3].setVisible(locations);
    Label1[8].setVisible(locations);
    // Has to follow the filling of the lists, as it selects the first entry of each.
    for (ComboBox* k : {&Combo1, &Combo2, &Combo3[0], &Combo3[1], &Combo3[2], &Combo3[3],
                        &Combo4[0], &Combo4[1], &Combo4[2], &Combo4[3]})
        k->setListIndex(0);
}

// Setting KeyCode to 0 uses the key up, so that the focused control does not act on it as well.
void CustList::Form_KeyDown(int& KeyCode, int /*Shift*/) {
    if (KeyCode == vbKeyEscape) {
        KeyCode = 0;
        if (!Run.AskStop()) Unload();
    } else if (KeyCode == vbKeyF1) {
        KeyCode = 0;
        // Not while a production walks the customer table the search would move.
        if (!Run.Running()) s_.OpenForm("CustSrch");
    } else if (KeyCode == vbKeyF2) {
        KeyCode = 0;
        if (Run.Running()) return;
        // The focused box was never left: normalise it as leaving would.
        for (int i = 0; i < 5; ++i) LeaveFocused(Text3[i], [this, i] { Text3_LostFocus(i); });
        Command1_Click();
    }
}

// Asks here too, because the window can be closed without the Exit button; a Cancel other than 0
// keeps the form open.
void CustList::Form_QueryUnload(int& Cancel, int /*UnloadMode*/) {
    if (Run.AskStop()) Cancel = 1;
}

void CustList::Form_Unload(int& /*Cancel*/) {
    s_.FormActive = 0;
    CloseTables(s_);
}

// The run sheet and the round list go with the drop order, so choosing either selects it. The
// order can still be changed afterwards.
void CustList::Option7_Click(int Index) {
    if (Index == 2 || Index == 3) Option4[2].setValue(true);
}

// Return walks from the range boxes to the date and then to the Produce button; from the Ref ID it
// stops at the round suffix only when that box is enabled.
void CustList::Text3_KeyPress(int Index, int& KeyAscii) {
    if (KeyAscii == vbKeyReturn) {
        if (Index == 0)
            EnterMovesTo(KeyAscii, Text3[1]);
        else if (Index == 1)
            EnterMovesTo(KeyAscii, Text3[2]);
        else if (Index == 3 && Text3[4].Enabled())
            EnterMovesTo(KeyAscii, Text3[4]);
        else
            EnterMovesTo(KeyAscii, Command1);
        return;
    }
    if (Index != 4) return;
    // The suffix box turns small letters into capitals (b, 98, becomes B, 66) and swallows all but
    // letters, space and backspace by setting the key to 0.
    if (KeyAscii >= 'a' && KeyAscii <= 'z') KeyAscii -= 32;
    if (!((KeyAscii >= 'A' && KeyAscii <= 'Z') || KeyAscii == ' ' || KeyAscii == vbKeyBack))
        KeyAscii = 0;
}

// The date is put through CheckDate, and the Ref ID is padded to its full width. Other boxes are
// left as typed.
void CustList::Text3_LostFocus(int Index) {
    if (Index == 2) Text3[2].setText(shared::CheckDate(s_.core, Text3[2].Text()));
    if (Index == 3) Text3[3].setText(shared::PadRight(Text3[3].Text(), RefIdWidth));
}

// Copies the selection from the controls once per production, and the customer tests work from
// that copy. The options that only shape a line are not in it; WriteLines reads their boxes
// itself.
CustListChoice CustList::ReadChoice(int kind) const {
    CustListChoice c;
    c.Kind = kind;
    for (int i = 0; i < 3; ++i)
        if (Option1[i].Value()) c.Category = i + 1;
    // The e-mail list is limited to the first category, whatever is chosen on the form.
    if (kind == 6) c.Category = 1;
    c.Day = std::max(Combo1.ListIndex(), 0) + 1;
    c.Schedule = std::max(Combo2.ListIndex(), 0);
    // Entry 0 is recorded but not counted, so RoundCount tells how many single rounds were picked;
    // it stays 0 when only "All Rounds" is selected.
    for (int n = 0; n < 100 && n < List2.ListCount(); ++n) {
        c.Rounds[static_cast<std::size_t>(n)] = List2.Selected(n);
        if (n > 0 && List2.Selected(n)) ++c.RoundCount;
    }
    // With the first entry selected there is no type test at all. Otherwise the type number comes
    // from the first two characters of each selected entry, so "07" sets Types[7].
    if (List1.ListCount() > 0 && !List1.Selected(0)) {
        for (int i = 1; i < List1.ListCount(); ++i) {
            if (!List1.Selected(i)) continue;
            const int t = shared::ToInt(List1.List(i).substr(0, 2));
            if (t >= 0 && t < 100) c.Types[static_cast<std::size_t>(t)] = true;
            c.TypeTest = true;
        }
    }
    c.ExcludeTypes = Check2[5].Value() == vbChecked;
    // The suffix counts only together with at least one chosen round. Anything outside A to Z, an
    // empty box included, becomes a single blank.
    if (c.RoundCount > 0 && Check1[15].Value() == vbChecked) {
        c.RoundSfx = Text3[4].Text();
        if (c.RoundSfx > "Z" || c.RoundSfx < "A") c.RoundSfx = " ";
    }
    for (int i = 1; i <= 3; ++i)
        if (Option2[i].Value()) c.RangeKind = i;
    if (c.RangeKind > 0) {
        c.From = shared::UCase(shared::Trim(Text3[0].Text()));
        c.To = shared::UCase(shared::Trim(Text3[1].Text()));
    }
    c.PostalAddr = Check8.Value() == vbChecked;
    c.Terms = Combo3[0].ListIndex() - 1;
    c.Period = std::max(Combo3[1].ListIndex(), 0);
    c.ContractCat = std::max(Combo3[2].ListIndex(), 0);
    c.Location = std::max(Combo3[3].ListIndex(), 0);
    c.RefIdWidth = RefIdWidth;
    c.RefId = shared::PadRight(Text3[3].Text(), RefIdWidth);
    const auto ticked = [](const CheckBox& b) { return b.Value() == vbChecked; };
    c.MustHaveRefId = ticked(Check1[14]);
    c.PenaltyOnly = ticked(Check1[8]);
    c.SharedDiscOnly = ticked(Check1[10]);
    c.SuspendedOnly = ticked(Check1[3]);
    c.IncludeSuspended = ticked(Check1[0]);
    c.CashDailyOnly = ticked(Check1[5]);
    c.SuspendDiscOnly = ticked(Check1[11]);
    c.HeadOfficeOnly = ticked(Check1[9]);
    c.ShowDrop0 = ticked(Check2[0]);
    // A test that is not ticked keeps its defaults, and its amount box is not read.
    for (int t = 0; t < 2; ++t) {
        auto& b = c.Balance[static_cast<std::size_t>(t)];
        b.On = ticked(Check1[6 + t]);
        if (!b.On) continue;
        b.More = Combo4[2 * t].ListIndex() != 1;
        b.Amount = shared::NumVal(Text2[t].Text());
        b.FromWeek = std::max(Combo4[2 * t + 1].ListIndex(), 0);
    }
    c.ContraCodes = s_.ContraCodes;
    return c;
}

KindHeader CustList::HeaderOf(int kind, const CustListChoice& c) const {
    switch (kind) {
        case 1:
            return FullDetailsHeader();
        case 2:
            // WriteLines passes the same two boxes to PartDetailsLine, so that the headings agree
            // with the columns under them.
            return PartDetailsHeader(Check1[13].Value() == vbChecked,
                                     Check1[1].Value() == vbChecked);
        case 3:
            return RunSheetHeader();
        case 4:
            return RoundListHeader();
        case 5:
            return TrialBalanceHeader(Check1[2].Value() == vbChecked, s_.core.WeekRec.WeekEndDate);
        case 6:
            return AgedBalanceHeader();
        default:
            (void)c;
            return EmailListHeader(Check2[6].Value() == vbChecked);
    }
}

// Besides testing, this leaves the customer's creditor record and e-mail address in CredFound_,
// Cred_ and Email_, which WriteLines uses. It must therefore run first for each customer.
bool CustList::PassesLookups(const CustListChoice& c, const std::string& rec) {
    shared::Core& core = s_.core;
    const std::string code = FieldAt(rec, cu::CODE);
    CredFound_ = shared::SeekRecord(core, code, 7) == 0;
    // Without a creditor record the text is 500 blanks, so that fields can still be cut from it
    // and read as blank.
    Cred_ = CredFound_ ? core.RecStr : std::string(500, ' ');
    if (!PassesCreditTests(c, Cred_)) return false;
    if (c.Kind != 7) return true;
    // The e-mail list leaves out a customer who has no custdet record or whose chosen address is
    // blank.
    if (shared::SeekRecord(core, code, 14) != 0) return false;
    Email_ = EmailAddress(core.RecStr, Check2[6].Value() == vbChecked);
    return !shared::Trim(Email_).empty();
}

void CustList::Print(const std::string& line) {
    Run.Print(line);
}

// Returns false when the customer turns out to have no line, and the caller then takes it out of
// the count. cred is null without a creditor record, while Cred_ can be read in either case.
bool CustList::WriteLines(int kind, const CustListChoice& c, const std::string& rec) {
    shared::Core& core = s_.core;
    const std::string code = FieldAt(rec, cu::CODE);
    const std::string* cred = CredFound_ ? &Cred_ : nullptr;
    switch (kind) {
        case 1: {
            const int faxWidth = s_.cfg.Config3.SuspendDiscount() == "1" ? 13 : 14;
            for (const auto& l : FullDetailsLines(rec, cred, c.Category, s_.ScheduleTab, faxWidth))
                Print(l);
            return true;
        }
        case 2: {
            PartDetailsOptions o;
            o.ShowRefId = Check1[13].Value() == vbChecked;
            o.ContractNo = Check1[1].Value() == vbChecked;
            o.OldNumbers = Check1[12].Value() == vbChecked;
            o.NflOn = s_.cfg.Config2.NflOn() == "1";
            o.RefIdWidth = RefIdWidth;
            const auto line = PartDetailsLine(rec, cred, Cred_, o);
            if (!line) return false;
            Print(*line);
            return true;
        }
        case 3: {
            std::string window = RunSheetWindow(cred);
            std::string det, order;
            const bool hasDet = shared::SeekRecord(core, code, 14) == 0;
            // Copied before the next search, which puts its own record in RecStr.
            if (hasDet) det = core.RecStr;
            const int rc = shared::SeekRecord(core, code, 10);
            // A result of 2 is taken as well as 0. A record that is not found goes to
            // RunSheetOnHoliday as a null pointer.
            const bool hasOrder = rc == 0 || rc == 2;
            if (hasOrder) order = core.RecStr;
            const bool away = RunSheetOnHoliday(code, hasDet ? &det : nullptr,
                                                hasOrder ? &order : nullptr, ReportDate_);
            if (away) window += " H";
            // With only holidays wanted, the customer is dropped before anything is printed, the
            // notes included.
            if (Check2[1].Value() == vbChecked && !away) return false;
            Print(RunSheetLine(rec, window));
            if (Check2[2].Value() == vbChecked)
                for (const auto& l : cust::RunSheetNotes(core.DataDir, code)) Print(l);
            return true;
        }
        case 4:
            Print(RoundListLine(rec, c.Day));
            return true;
        case 5:
            s_.CustRec = rec;
            // Adds to ColTotal_ as it writes, from which the closing count line is made after the
            // loop.
            Print(TrialBalanceLine(rec, ColTotal_));
            if (Check1[4].Value() == vbChecked) Print(TrialBalanceExtra(rec, Cred_));
            return true;
        case 6: {
            // GetAgedBal is not given the record, so the customer is set in the state before the
            // call. Its amounts come back in Aged.
            s_.CustRec = rec;
            AgedBalOptions o;
            o.ReportDate = ReportDate_;
            o.BroughtFwd = Check2[3].Value() == vbChecked;
            o.OldestFirst = Check2[4].Value() == vbChecked;
            GetAgedBal(s_, ListedCount, o, Aged);
            Print(AgedBalanceLine(rec, Aged.AgeAmount, ColTotal_));
            return true;
        }
        default:
            Print(Import_ ? EmailCsvLine(rec, Email_) : EmailReportLine(rec, Email_));
            return true;
    }
}

void CustList::Command1_Click() {
    // Run.Events lets clicks through while a production is under way; a second one ends here.
    if (s_.Busy != 0) return;
    shared::Core& core = s_.core;
    int kind = 5;
    for (int i = 0; i < 7; ++i)
        if (Option7[i].Value()) kind = i + 1;
    Import_ = kind == 7 && Check2[7].Value() == vbChecked;
    const CustListChoice c = ReadChoice(kind);
    const KindHeader h = HeaderOf(kind, c);

    // The import file is held against a second writer while it is written.
    os::File hold;
    const std::string csv = core.DataDir + "Email.csv";
    if (Import_) {
        // File number 1 is freed first, since the import lines are written under that number. Both
        // failures, the lock and the open, end in the same message, before Busy or the mouse
        // pointer has been changed.
        core.Files.close(1);
        bool open = hold.open(os::resolve(csv), os::File::Mode::Create) &&
                    hold.lock(0, 0, os::File::Lock::Exclusive, false);
        if (open) {
            try {
                core.Files.open(1, csv, os::OpenFor::Output);
            } catch (const std::exception&) {
                open = false;
            }
        }
        if (!open) {
            MsgBox("Cannot write " + csv + "!");
            return;
        }
        // An import does not go through Run.Begin, so it marks the form busy itself and has to
        // clear that at the end.
        s_.Busy = 1;
        runtime().setMousePointer(vbHourglass);
    } else if (!Run.Begin(h.FontCode)) {
        return;
    }
    ProcessMsg.setVisible(true);
    // Tag 1 is by name, 2 by code, and 21 to 27 by the rounds of the chosen day: drop order on day
    // 5 walks tag 25.
    shared::SelectTag(core, Option4[0].Value() ? 1 : Option4[1].Value() ? 2 : 20 + c.Day);

    if (Import_)
        Print(kEmailHeading);
    else
        Run.Header(h.Layout, h.Title,
                   "# 5" + CustListSubtitle(c, s_.DayName[static_cast<std::size_t>(c.Day)]),
                   h.Heading2);
    s_.PeriodFrom = shared::DmyToYmd(Text3[2].Text());
    ReportDate_ = s_.PeriodFrom;
    // Count and totals are members and outlive a run, so they start from zero here; otherwise a
    // second report would add to the first.
    ListedCount = 0;
    ColTotal_.fill(0);

    // The aged balances price every customer's lines: each product and day is read once a run.
    const shared::PriceMemoRun prices(s_.PriceMemo);
    xb::Table* db = core.DbHandle[1];
    // The walk depends on the position and tag of slot 1; a search on the customer table inside
    // the loop would make it skip or repeat customers.
    for (int rc = xb::d4top(db); rc == 0 && !xb::d4eof(db); rc = xb::d4skip(db, 1)) {
        const std::string rec = shared::ReadRecord(core, 1);
        ProcessMsg.setCaption(FieldAt(rec, cu::CODE) + " " + FieldAt(rec, cu::NAME));
        Run.Events();
        // The customer's own records are read in one stretch (the events above are outside it).
        const xb::ReadStretch stretch;
        // The tests on the record alone come first, so that the other tables are searched only for
        // customers that pass them.
        if (!PassesCustomerTests(c, rec) || !PassesLookups(c, rec)) continue;
        // Counted before writing because GetAgedBal receives the customer's number in the list, 1
        // for the first. When no line is written the number is given back.
        ++ListedCount;
        if (!WriteLines(kind, c, rec)) --ListedCount;
        // A stop leaves the loop only, so the closing lines still follow and cover the customers
        // listed so far.
        if (Run.StopAsked()) break;
    }

    if (Import_) {
        // The written file is closed before hold, so that the lock lasts until the last line is
        // out.
        core.Files.close(1);
        hold.close();
        ProcessMsg.setVisible(false);
        runtime().setMousePointer(vbDefault);
        s_.Busy = 0;
        MsgBox("Import file " + csv + " created.");
        Command1.SetFocus();
        return;
    }
    Print("# 1" + std::string(220, '-'));
    // The count stands in a fixed stretch of 31 characters, 6 blanks, 6 for the number and 19
    // blanks, so that the totals after it start at the same column for 7 customers as for 4200.
    const std::string count = std::string(6, ' ') +
                              shared::PadRight(" " + std::to_string(ListedCount), 6) +
                              std::string(19, ' ');
    if (kind == 5)
        Print(TrialBalanceCount(count, ColTotal_));
    else if (kind == 6)
        Print(AgedBalanceCount(count, ColTotal_));
    else
        Print("# 1" + count);
    // Pairs with the Run.Begin above; the import path has returned before this point and never
    // reaches it.
    Run.Finish();
    ProcessMsg.setVisible(false);
    Command2.SetFocus();
}

}  // namespace vezo
