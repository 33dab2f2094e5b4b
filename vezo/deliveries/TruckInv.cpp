// The truck inventory form: layout, load and unload, the selection and its week check, the list
// of a truck's day (GetTruckInfo), editing a line, and the Save and Clear of the day's counts
// under the update lock.
#include "vezo/deliveries/TruckInv.h"

#include "platform/forms/Constants.h"
#include "platform/forms/Runtime.h"
#include "platform/os/FileOps.h"
#include "platform/os/Paths.h"
#include "platform/xbase/Calls.h"
#include "shared/records/DateEntry.h"
#include "shared/records/LoadStamp.h"
#include "shared/records/ProductKinds.h"
#include "shared/records/RecordFields.h"
#include "shared/records/Tables.h"
#include "shared/schema/Tables.h"
#include "shared/text/DateHelpers.h"
#include "shared/text/TextHelpers.h"
#include "vezo/core/SaveLock.h"
#include "vezo/core/Slots.h"
#include "vezo/core/State.h"

namespace vezo {

using namespace forms;
using shared::TruckCount;
using shared::TruckWeek;
namespace pr = shared::schema::product;
namespace ip = shared::schema::invprod;
namespace hr = shared::schema::holdret;

namespace {
// Edits one truck's counts for one day as fixed-column text lines, one for each product. The week,
// truck and day boxes pass through Checked, which settles CollectedWeek, and GetTruckInfo then
// fills the list, keeping each line and the record bytes behind it in collected_ and the selection
// in listed_. MakeActive and SaveItem carry a line to and from the entry boxes without writing.
// Saving merges the list into the stored records under the update lock, with the remembered bytes
// as the base. Seeks replace the shared c.RecStr, so records needed later are copied first.
constexpr const char* kWeekMessage = "Date Must be Current week or Previous week only!";
constexpr const char* kHeading =
    "Product                           Loaded  Sales  Return  Damaged Extras  Missing ";
// The order is that of the list's slots and of the Text3 boxes: saving writes slot k through
// kCounts[k], so a change of order here alone would store counts in the wrong fields.
constexpr TruckCount kCounts[] = {TruckCount::Loaded, TruckCount::Sold, TruckCount::Returned,
                                  TruckCount::Damaged, TruckCount::Extras};

// Slot i (0-4 the counts, 5 Missing) of a list line: 8 characters from column 31 + 8i.
std::string Slot(const std::string& line, int i) {
    // Sales, i = 1, is columns 39 to 46. The count itself is in the last four characters, which is
    // why the save compares Slot(...).substr(4).
    return shared::FieldAt(line, 31 + 8 * i, 8);
}
// Missing of a line as its last slot shows it: right-justified in 8, blank when 0.
std::string MissingSlot(int missing) {
    return missing == 0 ? std::string(8, ' ') : shared::IntPadLeft(std::to_string(missing), 8);
}

// The counts' fields in the list's words, for a save that met another PC's change; a record freed
// meanwhile is the line's counts.
constexpr std::pair<std::string_view, std::string_view> kCountCaptions[] = {
    {"LOADED", "Loaded"},   {"PREVLOAD", "Loaded"},  {"SOLD", "Sales"},      {"PREVSOLD", "Sales"},
    {"RETURNED", "Return"}, {"PREVRET", "Return"},   {"DAMAGED", "Damaged"}, {"PREVDAM", "Damaged"},
    {"EXTRAS", "Extras"},   {"PREVEXTRA", "Extras"}, {"DELETED", "counts"},
};

void SelectAll(TextBox& t) {
    t.setSelStart(0);
    t.setSelLength(static_cast<int>(t.Text().size()));
}
}  // namespace

TruckInv::TruckInv(State& s) : Form(s.core.Rt, "TruckInv"), s_(s) {
    setCaption("Truck Inventory");
    setBorderStyle(vbFixedDialog);
    setMinButton(false);
    setMaxButton(false);
    // Lets the form see keys before the focused control does, which Form_KeyDown needs for F1 and
    // Escape.
    setKeyPreview(true);
    Move(0, 0, 11790, 7305);

    Label1[0].setCaption("Week Beginning");
    Label1[0].Move(120, 180, 1215, 255);
    Text1.setMaxLength(10);
    Text1.Move(1380, 120, 1155, 315);
    Label1[1].setCaption("Truck");
    Label1[1].Move(2700, 180, 540, 255);
    Text2.setMaxLength(2);
    Text2.Move(3240, 120, 435, 315);
    Label1[2].setCaption("Day");
    Label1[2].Move(3840, 180, 390, 255);
    Combo1.setStyle(vbComboDropDownList);
    Combo1.Move(4230, 120, 1000, 315);
    Label1[3].setCaption("Focus Field");
    Label1[3].Move(5400, 180, 975, 255);
    Combo2.setStyle(vbComboDropDownList);
    Combo2.Move(6390, 120, 1770, 315);

    Label2.setFontName("Courier New");
    Label2.setFontSize(8);
    Label2.setCaption(kHeading);
    Label2.Move(120, 600, 8040, 255);
    List1.setFontName("Courier New");
    List1.setFontSize(8);
    // Lines start with the product code, so sorting orders them by code. What was collected is
    // therefore looked up by code and not by list position.
    List1.setSorted(true);
    List1.Move(120, 870, 8040, 3900);
    Label3.Move(120, 4860, 3000, 255);
    // Each entry box under its count's name.
    const char* counts[] = {"Loaded", "Sales", "Return", "Damaged", "Extras"};
    for (int i = 0; i < 5; ++i) {
        Label4[i].setCaption(counts[i]);
        Label4[i].setAlignment(vbCenter);
        Label4[i].Move(3140 + 768 * i, 4860, 735, 255);
        Text3[i].setMaxLength(4);
        Text3[i].Move(3200 + 768 * i, 5160, 615, 315);
    }
    Command1.setCaption("&Save Item");
    Command1.Move(120, 5100, 1380, 420);
    Command2.setCaption("Sa&ve");
    Command2.Move(1620, 5100, 1380, 420);

    Label1[4].setCaption(
        "Alternatively returns may be stored and added to loaded on specified day.");
    Label1[4].Move(120, 5700, 8040, 255);
    Command12[0].setCaption("Store Returns ");
    Command12[0].setToolTipText("(Saved) Returns for the day will be stored ");
    Command12[0].Move(120, 6000, 2280, 420);
    Label1[5].setCaption("  For ALL rounds");
    Label1[5].Move(2460, 6080, 1500, 255);
    Command12[1].setCaption("Add Stored Returns to Loaded");
    Command12[1].setToolTipText("For Day  selected");
    Command12[1].Move(4080, 6000, 2760, 420);
    Label1[6].setCaption("Last Stored on");
    Label1[6].Move(120, 6540, 1300, 255);
    Text4.setLocked(true);
    Text4.Move(1440, 6480, 1155, 315);

    const int x = 8280, w = 3360;
    Command5.setCaption("&Get Information for  Truck  and   Day");
    Command5.Move(x, 120, w, 420);
    Command6.setCaption("&Renew Sales");
    Command6.Move(x, 600, w, 420);
    Command12[2].setCaption("Transfer Sales Total to Loaded");
    Command12[2].setToolTipText("Get Information for Day .. Save .. then Click");
    Command12[2].Move(x, 1080, w, 420);
    Check1.setCaption("Add to Loaded");
    Check1.setToolTipText("Will add Salles to existing Loaded value");
    Check1.Move(x + 120, 1530, w - 120, 255);
    Command7.setCaption("&Add Returns to Loaded for Next Day");
    Command7.Move(x, 1860, w, 420);
    Command11.setCaption("Get Prev &Week Loaded");
    Command11.Move(x, 2340, w, 420);
    Check2.setCaption("For New Week (Day 1)");
    Check2.Move(x + 120, 2790, w - 120, 255);
    Command13.setCaption("Clear Information for Truck && Day");
    Command13.setToolTipText("Will clear  information  and Renew Sales");
    Command13.Move(x, 3120, w, 420);
    Command3.setCaption("&Print");
    Command3.Move(x, 3600, 1320, 420);
    Command8.setCaption("Print (All Trucks)");
    Command8.Move(x + 1440, 3600, w - 1440, 420);
    Command9.setCaption("&Show");
    Command9.Move(x, 4080, 1620, 420);
    Command10.setCaption("&Help");
    Command10.Move(x + 1740, 4080, w - 1740, 420);
    Command4.setCaption("E&xit");
    Command4.Move(x, 6480, w, 420);

    Text1.GotFocus = [this] { SelectAll(Text1); };
    Text2.GotFocus = [this] { SelectAll(Text2); };
    Text1.LostFocus = [this] { Text1_LostFocus(); };
    Text2.LostFocus = [this] { PadTruckBox(); };
    Text1.KeyPress = [this](int& k) { EnterMovesTo(k, Text2); };
    Text2.KeyPress = [this](int& k) { EnterMovesTo(k, Combo1); };
    Combo1.KeyPress = [this](int& k) { EnterMovesTo(k, Command5); };
    // "No focus field" (index 0) and "Loaded" (index 1) both give FocusField 0. Text3_KeyPress
    // tells them apart by testing the combo's index as well.
    Combo2.Click = [this] { FocusField = std::max(0, Combo2.ListIndex() - 1); };
    List1.Click = [this] { MakeActive(); };
    List1.DblClick = [this] { MakeActive(); };
    List1.KeyUp = [this](int&, int) { MakeActive(); };
    List1.KeyDown = [this](int& k, int) {
        if (k == vbKeyUp || k == vbKeyDown) MakeActive();
    };
    for (int i = 0; i < 5; ++i) {
        Text3[i].GotFocus = [this, i] { SelectAll(Text3[i]); };
        // DataChanged makes Escape ask before closing; loading the form and a completed save set
        // it back to 0.
        Text3[i].Change = [this] { s_.DataChanged = 1; };
        Text3[i].KeyPress = [this, i](int& k) { Text3_KeyPress(i, k); };
    }
    Command5.Click = [this] { Command5_Click(); };
    Command1.Click = [this] { SaveItem(); };
    Command2.Click = [this] { Command2_Click(); };
    Command13.Click = [this] { Command13_Click(); };
    Command6.Click = [this] { Command6_Click(); };
    for (int i = 0; i < 3; ++i) Command12[i].Click = [this, i] { Command12_Click(i); };
    Command7.Click = [this] { Command7_Click(); };
    Command11.Click = [this] { Command11_Click(); };
    Command3.Click = [this] { Command3_Click(); };
    Command8.Click = [this] { Command8_Click(); };
    Command9.Click = [this] { Command9_Click(); };
    Command10.Click = [this] { Command10_Click(); };
    Command4.Click = [this] { Unload(); };
}

void TruckInv::Form_Load() {
    shared::Core& c = s_.core;
    for (int d = 1; d <= 7; ++d) Combo1.AddItem(s_.DayName[static_cast<std::size_t>(d)]);
    Combo1.setListIndex(0);
    for (const char* f : {"No focus field", "Loaded", "Sales", "Returned", "Damaged", "Extras"})
        Combo2.AddItem(f);
    Combo2.setListIndex(0);
    FocusField = 0;

    // The numbers are the slots and tag places the other methods use: Invprod is slot 4 with CCODE
    // as tag 12, and its PCODE order is added as tag 13 for DaySales and TrkShow.
    shared::OpenTable(c, "customer", 1, "CODE", 1);
    shared::OpenTable(c, "product", 2, "CODE", 10);
    shared::OpenTable(c, "prdprice", 3, "CODE", 3);
    shared::OpenTable(c, "Invprod", 4, "CCODE", 12);
    c.TagHandle[13] = xb::d4tag(c.DbHandle[4], "PCODE");
    shared::OpenTable(c, "truck", 6, "TRUCK", 16);
    c.TagHandle[17] = xb::d4tag(c.DbHandle[6], "PROD");
    // HoldRet.dbf is optional. Without it the two buttons for stored returns are disabled, while
    // the third button of the array, which transfers sales, stays in use.
    holdRet_ = os::exists(os::resolve(c.DataDir, "HoldRet.dbf"));
    if (holdRet_) {
        shared::OpenTable(c, "Holdret", 7, "TRUCK", 18);
        // An empty table has no first record, and the "Last Stored on" box then stays blank.
        if (xb::d4top(c.DbHandle[7]) == 0)
            Text4.setText(
                shared::YmdToDmy(shared::FieldAt(shared::ReadRecord(c, 7), hr::RETURNDATE)));
    } else {
        Command12[0].setEnabled(false);
        Command12[1].setEnabled(false);
    }
    s_.FormActive = 1;
    // -1 means no active line, and SaveItem does nothing until MakeActive sets one.
    s_.ItemNo = -1;
    s_.DataChanged = 0;
}

void TruckInv::Form_Unload(int&) {
    s_.FormActive = 0;
    CloseTables(s_);
}

void TruckInv::Form_KeyDown(int& KeyCode, int) {
    if (KeyCode == vbKeyF1) {
        KeyCode = 0;
        s_.OpenForm("CustSrch");
    } else if (KeyCode == vbKeyEscape) {
        KeyCode = 0;
        // No is the default button, so pressing Enter at the question keeps the form and its
        // changes.
        if (s_.DataChanged == 0 || MsgBox("Forget Changes?", vbYesNo + vbDefaultButton2) == vbYes)
            Unload();
    }
}

// Days run from 1 to 7 against list indexes 0 to 6; with nothing selected the result is 1.
int TruckInv::Day() const {
    return std::max(0, Combo1.ListIndex()) + 1;
}

// A date accepted in the week box becomes the first day of its delivery week.
void TruckInv::Text1_LostFocus() {
    // SetWeekOf works out the week's first day into c.TransWeek, and the box is then filled from
    // there. An empty box clears TransWeek too, so that the two agree.
    shared::Core& c = s_.core;
    Text1.setText(shared::CheckDate(c, Text1.Text()));
    if (shared::Trim(Text1.Text()).empty()) {
        c.TransWeek.clear();
        return;
    }
    shared::SetWeekOf(c, shared::DmyToYmd(Text1.Text()));
    Text1.setText(shared::YmdToDmy(c.TransWeek));
}

// Truck record keys are the truck in two characters followed by the product code, so "5" must
// become " 5" before a seek can match.
void TruckInv::PadTruckBox() {
    Text2.setText(shared::IntPadLeft(Text2.Text(), 2));
}

// Only the exact first day of a week matches. With a current week starting 20240108, that date is
// Current, 20240101 is Previous and 20240109 gives no week.
std::optional<TruckWeek> TruckInv::WeekOfBox() const {
    const shared::Core& c = s_.core;
    const std::string ymd = shared::DmyToYmd(Text1.Text());
    if (shared::Trim(ymd).empty()) return std::nullopt;
    if (ymd == c.WeekRec.WeekStartDate) return TruckWeek::Current;
    if (ymd == shared::AddDays(c.WeekRec.WeekStartDate, -7)) return TruckWeek::Previous;
    return std::nullopt;
}

// The week is tested even when the caller already has a message, and a wrong week replaces that
// message. A valid week is stored in CollectedWeek even if the check then fails for the caller's
// reason; a wrong one leaves the old value. After a true result CollectedWeek is set, so callers
// may dereference it.
bool TruckInv::Checked(std::string message) {
    if (const auto week = WeekOfBox())
        CollectedWeek = week;
    else
        message = kWeekMessage;
    if (message.empty()) return true;
    MsgBox(message);
    return false;
}

// Day 1 is the week's first day, hence day - 1: day 3 of a week starting 8 January is 10 January.
std::string TruckInv::DayWords(int truck, TruckWeek week, int day) const {
    const std::string& start = s_.core.WeekRec.WeekStartDate;
    const std::string from = week == TruckWeek::Previous ? shared::AddDays(start, -7) : start;
    return "truck " + std::to_string(truck) + ", " + s_.DayName[static_cast<std::size_t>(day)] +
           " " + shared::YmdToDmy(shared::AddDays(from, day - 1));
}

// True means the user keeps the typed counts and the old selection is back in the boxes, so the
// caller must not collect a new list. False means there is no list, nothing was typed, or the
// typed counts may go. CollectedWeek must be set before the call, because the question names the
// newly chosen day.
bool TruckInv::KeepTypedCounts() {
    if (!listed_) return false;
    bool typed = false;
    // A line counts as typed when its text differs from the one remembered at collection or at the
    // last save. Figures still in the entry boxes do not count until SaveItem has put them into
    // the list.
    for (int i = 0; i < List1.ListCount() && !typed; ++i) {
        const auto it = collected_.find(List1.List(i).substr(0, 4));
        typed = it == collected_.end() || it->second.line != List1.List(i);
    }
    if (!typed ||
        shared::AskDropTyped(*this, DayWords(listed_->truck, listed_->week, listed_->day),
                             DayWords(shared::ToInt(Text2.Text()), *CollectedWeek, Day())))
        return false;
    // The list's own week, truck and day back on screen.
    CollectedWeek = listed_->week;
    // CollectedStart reads CollectedWeek, so the listed week has to be restored before the box and
    // the shared week are set from it.
    Text1.setText(shared::YmdToDmy(CollectedStart()));
    shared::SetWeekOf(s_.core, CollectedStart());
    Text2.setText(shared::IntPadLeft(std::to_string(listed_->truck), 2));
    Combo1.setListIndex(listed_->day - 1);
    return true;
}

// A week not yet set is treated as the current one.
std::string TruckInv::CollectedStart() const {
    const std::string& start = s_.core.WeekRec.WeekStartDate;
    return CollectedWeek == TruckWeek::Previous ? shared::AddDays(start, -7) : start;
}

void TruckInv::Command5_Click() {
    std::string message;
    // An empty box and truck 0 both read as 0 and are refused.
    if (shared::ToInt(Text2.Text()) == 0) message = "Must have truck number!";
    if (!Checked(message)) return;
    GetTruckInfo();
}

// The list of every product kept on trucks with the truck's counts of the collected week's day.
void TruckInv::GetTruckInfo() {
    shared::Core& c = s_.core;
    const TruckWeek week = CollectedWeek.value_or(TruckWeek::Current);
    const int d = Day();
    List1.Clear();
    collected_.clear();
    // Records what the list stands for. The boxes can change afterwards, and the save compares
    // them with this before it writes.
    listed_ = Listed{week, shared::ToInt(Text2.Text()), d};
    s_.ItemNo = -1;
    xb::Table* products = c.DbHandle[2];
    for (int rc = xb::d4top(products); rc == 0; rc = xb::d4skip(products, 1)) {
        const std::string prod = shared::ReadRecord(c, 2);
        if (!shared::OnTruckLists(prod)) continue;
        const std::string code = shared::FieldAt(prod, pr::CODE);
        std::string line = code + " " + shared::FieldAt(prod, pr::DESCRIPTN);
        std::optional<shared::StampedRecord> rec;
        // The truck box's text is the first part of the key, so it must already be padded to two
        // characters.
        if (shared::SeekRecord(c, Text2.Text() + code, 6) != 0) {
            // Six blank slots of 8 characters, the same width as a line with a record, so the
            // columns stay in place. rec stays empty, which later tells the save that no record
            // was seen.
            line += std::string(48, ' ');
        } else {
            // Taken straight after the seek, while the table still stands on the record and
            // c.RecStr holds its bytes. These bytes are the base of the merge in the save.
            rec = shared::StampedRecord{6, static_cast<std::int32_t>(xb::d4recNoLow(c.DbHandle[6])),
                                        c.RecStr};
            for (TruckCount k : kCounts)
                line += "    " + shared::TruckCountText(c.RecStr, k, week, d);
            const int missing = shared::DayMissing(c.RecStr, week, d);
            line += missing == 0 ? std::string(8, ' ')
                                 : "   " + shared::IntPadLeft(std::to_string(missing), 5);
        }
        // The same text goes into the map and the list, because typed lines are found by comparing
        // the two as strings.
        collected_[code] = {line, std::move(rec)};
        List1.AddItem(line);
    }
}

void TruckInv::MakeActive() {
    s_.ItemNo = List1.ListIndex();
    if (s_.ItemNo < 0) return;
    const std::string line = List1.List(s_.ItemNo);
    // The list line carries no units per crate, so the product is looked up for the caption; this
    // replaces c.RecStr.
    shared::SeekRecord(s_.core, line.substr(0, 4), 2);
    Label3.setCaption(line.substr(0, 30) + " u/c " +
                      shared::Trim(shared::FieldAt(s_.core.RecStr, pr::UNITSCRATE)));
    for (int i = 0; i < 5; ++i) Text3[i].setText(shared::Trim(Slot(line, i)));
}

void TruckInv::Text3_KeyPress(int index, int& KeyAscii) {
    // With a focus field chosen, Enter in that box stores the line and moves to the next, so one
    // column can be typed down the whole list. Otherwise Enter goes from box to box and from
    // Extras to the Save Item button.
    if (KeyAscii != vbKeyReturn) return;
    KeyAscii = 0;
    if (index == FocusField && Combo2.ListIndex() > 0)
        SaveItem();
    else if (index < 4)
        Text3[index + 1].SetFocus();
    else
        Command1.SetFocus();
}

// "&Save Item": the boxes into the selected line, Missing from the boxes; nothing is written.
void TruckInv::SaveItem() {
    const int item = s_.ItemNo;
    if (item < 0 || item >= List1.ListCount()) return;
    std::string line = List1.List(item);
    // Missing takes up columns 71 to 78, so the line must have its full 78 characters before the
    // fields are put in.
    line.resize(78, ' ');
    int v[5];
    for (int i = 0; i < 5; ++i) {
        std::string t = shared::RTrim(Text3[i].Text());
        // The count is right-justified in 4: "12" becomes "  12", and an empty box becomes four
        // blanks, not a zero. This is the same form the collected lines have, so retyping the same
        // figure is no change.
        t = t.size() > 4 ? t.substr(t.size() - 4) : std::string(4 - t.size(), ' ') + t;
        shared::PutField(line, 31 + 8 * i, 8, "    " + t);
        v[i] = shared::ToInt(Text3[i].Text());
    }
    shared::PutField(line, 71, 8, MissingSlot(shared::TruckMissing(v[0], v[1], v[2], v[3], v[4])));
    List1.setList(item, line);
    // On the last line the selection stays where it is. MakeActive is called in either case, so
    // the boxes show what the list now holds.
    if (item + 1 < List1.ListCount()) List1.setListIndex(item + 1);
    MakeActive();
    Text3[FocusField].SetFocus();
    SelectAll(Text3[FocusField]);
}

// "Sa&ve": the list's counts into the truck's records of the collected week's day. Under the
// lock each line's record is read again and only the counts the user changed since the list was
// collected (or last saved) are written, over what is stored now: a count another PC changed
// meanwhile (a sale posted, another office's save) that the user left alone is kept, and the
// list is then collected again to show it. A count both changed to different values, or a
// changed line whose record was freed meanwhile, writes nothing: the user is told and the list
// collected again. When the week, truck or day chosen is not the one the list shows, the list of
// the one chosen is collected instead and nothing is saved.
void TruckInv::Command2_Click() {
    shared::Core& c = s_.core;
    std::string message;
    if (shared::Trim(Text1.Text()).empty())
        message = "You must specify a Valid Date!";
    else if (shared::ToInt(Text2.Text()) == 0)
        message = "Must have Truck Number!";
    else if (!CollectedWeek)
        message = "Must Collect information for Truck and Day!";
    if (!Checked(message)) return;
    const TruckWeek week = *CollectedWeek;
    const int d = Day();
    const std::string truck = Text2.Text();
    // The boxes may have been changed since the list was collected. Writing then would put one
    // day's counts into another day's or truck's records.
    if (!listed_ || listed_->week != week || listed_->truck != shared::ToInt(truck) ||
        listed_->day != d) {
        // If the user keeps the typed counts, the boxes go back to the listed day and nothing is
        // written yet; Save has to be clicked again.
        if (!KeepTypedCounts()) GetTruckInfo();
        return;
    }
    const std::string listedDay = DayWords(shared::ToInt(truck), week, d);
    bool theirsShown = false;
    {
        // The lock is held from the first reread to the last write, so that the stored records
        // compared here are still the ones written over. Without the lock nothing is done.
        shared::UpdateLock lock = LockForSave(s_, *this);
        if (!lock) return;
        setMousePointer(vbHourglass);
        xb::Table* t = c.DbHandle[6];
        // Each line's record as it will be written: found now (recNo), new (0, over a free
        // record when there is one), or left alone (skip: freed meanwhile, the line unchanged).
        struct Write {
            std::string code, line, rec;
            std::int32_t recNo = 0;
            bool fresh = false, skip = false;
        };
        // The records are all worked out before the first is written, so a clash on the last line
        // still leaves the table untouched.
        std::vector<Write> writes;
        std::string clashes;
        for (int i = 0; i < List1.ListCount(); ++i) {
            Write w;
            w.line = List1.List(i);
            w.code = w.line.substr(0, 4);
            const auto it = collected_.find(w.code);
            const Collected* seen = it != collected_.end() ? &it->second : nullptr;
            // Null when the line had no record at collection. The pointer leads into collected_,
            // which this loop does not change.
            const shared::StampedRecord* listed = seen && seen->rec ? &*seen->rec : nullptr;
            const bool found = shared::SeekRecord(c, truck + w.code, 6) == 0;
            const std::string now = found ? c.RecStr : std::string();
            if (found) w.recNo = static_cast<std::int32_t>(xb::d4recNoLow(t));
            // What the list was collected from, a missing record as a new one's blanks; the
            // user's record is that with the counts the user changed.
            std::string loaded = listed ? listed->bytes : shared::NewTruckRecord(truck, w.code);
            // With no record seen, the base is a blank new one. If another PC has added the record
            // since, the base takes that record's length, so that its counts show up as changes in
            // the merge.
            if (!listed) loaded.resize(found ? now.size() : shared::kTruckWidth, ' ');
            std::string mine = loaded;
            bool changed = false;
            for (int k = 0; k < 5; ++k) {
                // A count equal to the one collected is left as loaded, and so does not count as
                // the user's change. A line that was not collected has all five counts put in.
                const std::string four = Slot(w.line, k).substr(4);
                if (seen && Slot(seen->line, k).substr(4) == four) continue;
                shared::PutTruckCount(mine, kCounts[k], week, d, four);
                changed = true;
            }
            std::vector<std::string> lineClashes;
            if (found) {
                // Merges the user's and the stored changes against the base. If Sales was 10 at
                // collection and is 12 now, a user who changed just Return keeps the 12; one who
                // typed 15 for Sales gets a clash.
                shared::RecordMerge m = shared::MergeRecord(*t, loaded, now, mine);
                lineClashes = std::move(m.clashes);
                w.rec = std::move(m.rec);
            } else if (listed) {
                // The record seen at collection is gone. An unchanged line is passed over, while a
                // changed one is a clash that stops the whole save.
                if (changed) lineClashes.push_back("DELETED");
                w.skip = true;
            } else {
                // A line that never had a record gets one, even when its counts are blank.
                w.rec = mine;
                w.fresh = true;
            }
            // A count changed meanwhile that the list will not show as written.
            for (int k = 0; k < 5; ++k) {
                const auto count = [&](std::string_view rec) {
                    return shared::TruckCountText(rec, kCounts[k], week, d);
                };
                // Say 10 was collected and 12 is stored now. If the user left the 10, 12 is
                // written while the list shows 10, so the list must be collected again; if the
                // user typed 12 too, it already agrees.
                if (count(loaded) != count(now) && count(w.rec) != Slot(w.line, k).substr(4))
                    theirsShown = true;
            }
            if (!lineClashes.empty())
                clashes += (clashes.empty() ? "the " : ", the ") +
                           shared::ClashNames(lineClashes, kCountCaptions) + " of product " +
                           w.code;
            writes.push_back(std::move(w));
        }
        if (!clashes.empty()) {
            // The lock is given up before the message, so that other PCs need not wait until the
            // user answers it.
            lock.Release();
            GetTruckInfo();
            setMousePointer(vbDefault);
            MsgBox(shared::ChangedMeanwhileText(clashes + " on " + listedDay));
            return;
        }
        for (Write& w : writes) {
            if (w.skip) {
                // Remembered without a record, so a later save treats the line as one that needs a
                // new record.
                collected_[w.code] = {w.line, std::nullopt};
                continue;
            }
            // The search for a free record is repeated for each new line, because the write before
            // it may have used up the one found last. When none is found, recNo stays 0.
            if (w.fresh && shared::SeekRecord(c, shared::kFreeTruckKey, 6) == 0)
                w.recNo = static_cast<std::int32_t>(xb::d4recNoLow(t));
            w.rec.resize(shared::kTruckWidth, ' ');
            // Set after the seek for a free record, because that seek replaces c.RecStr, which is
            // what gets written.
            c.RecStr = w.rec;
            // A failure ends the save part way: earlier lines are stored and remembered as such,
            // later ones stay typed in the list, and DataChanged is not cleared.
            if (shared::WriteRecord(c, 6, w.recNo) != 0) {
                setMousePointer(vbDefault);
                lock.Release();
                WriteFailed();
                return;
            }
            // What the record holds of this line from now on (the bytes as written).
            collected_[w.code] = {w.line, shared::StampedRecord{6, w.recNo, c.RecStr}};
        }
        s_.DataChanged = 0;
        // Another PC's counts kept with the user's: the list shows what is stored now.
        if (theirsShown) GetTruckInfo();
        setMousePointer(vbDefault);
    }
    // Shown after the block has ended and the lock with it, so an open message holds up no other
    // PC.
    if (theirsShown) MsgBox(shared::KeptMeanwhileText("counts of " + listedDay));
    MsgBox("Information Saved");
}

void TruckInv::WriteFailed() {
    MsgBox("The truck table could not be written!  The lines before it are saved: check them.");
}

// Adds up day d's quantities on the sales lines of one product and week, counting those of the
// truck in the box. The PCODE order keeps these lines together, so the scan stops at the first
// other product or week. No lines give 0.
int TruckInv::DaySales(const std::string& prodCode, const std::string& weekStart, int d) {
    shared::Core& c = s_.core;
    xb::Table* t = c.DbHandle[4];
    xb::d4tagSelect(t, c.TagHandle[13]);
    int sum = 0;
    int rc = shared::SeekRecord(c, prodCode + weekStart, 4);
    while (rc == 0 || rc == 2) {
        const std::string rec = shared::ReadRecord(c, 4);
        if (shared::FieldAt(rec, ip::PRODCODE) != prodCode ||
            shared::FieldAt(rec, ip::DATE) != weekStart)
            break;
        if (shared::FieldAt(rec, ip::TRUCK) == Text2.Text())
            sum += shared::ToInt(shared::FieldAt(rec, ip::QTY(d)));
        rc = xb::d4skip(t, 1);
    }
    return sum;
}

// "Clear Information for Truck && Day": the truck's five counts of the day blanked, the sold
// count taken again from the sales lines.
void TruckInv::Command13_Click() {
    shared::Core& c = s_.core;
    std::string message;
    if (shared::Trim(Text1.Text()).empty()) message = "You must specify a Valid Date!";
    if (!Checked(message)) return;
    const TruckWeek week = *CollectedWeek;
    const int d = Day();
    const std::string start = CollectedStart();
    const std::string truck = Text2.Text();
    {
        shared::UpdateLock lock = LockForSave(s_, *this);
        if (!lock) return;
        setMousePointer(vbHourglass);
        xb::Table* t = c.DbHandle[6];
        // The key is just the truck, so the seek lands on or just after its first product record;
        // the loop runs until the truck field changes.
        int rc = shared::SeekRecord(c, truck, 6);
        while (rc == 0 || rc == 2) {
            std::string rec = shared::ReadRecord(c, 6);
            if (shared::FieldAt(rec, 2, 2) != truck) break;
            // The day's counts are cleared in the record as stored now, with no comparison against
            // the list, so counts saved by another PC since collection are cleared as well.
            for (TruckCount k : kCounts) shared::PutTruckCount(rec, k, week, d, "");
            // DaySales moves the sales table and not the truck table, so this scan keeps its
            // place.
            const int sold = DaySales(shared::FieldAt(rec, 4, 4), start, d);
            // With no sales the field stays blank and does not become a 0.
            if (sold != 0)
                shared::PutTruckCount(rec, TruckCount::Sold, week, d, shared::TruckCountOf(sold));
            // rec was copied before DaySales did its own reads, so it is put back into c.RecStr
            // just before the write.
            c.RecStr = rec;
            if (shared::WriteRecord(c, 6, static_cast<std::int32_t>(xb::d4recNoLow(t))) != 0) {
                setMousePointer(vbDefault);
                lock.Release();
                WriteFailed();
                return;
            }
            rc = xb::d4skip(t, 1);
        }
        // Collected again while the lock is still held, so the list shows the records as just
        // cleared; counts typed but not saved are dropped.
        GetTruckInfo();
        setMousePointer(vbDefault);
    }
    MsgBox("Information cleared!");
}

void TruckInv::Command9_Click() {
    // TrkShow loads from the selected line, so it is not opened without one.
    if (List1.ListIndex() < 0) return;
    s_.OpenForm("TrkShow");
}

void TruckInv::Command10_Click() {
    CommonDialog1.setHelpFile(s_.HelpFolder + "product.hlp");
    CommonDialog1.setHelpCommand(cdlHelpContents);
    CommonDialog1.ShowHelp();
}

}  // namespace vezo
