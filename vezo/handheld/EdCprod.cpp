// The customers' hand-held product list screen: choosing the customer by code or name, the
// product box, adding and deleting lines, the save under the update lock, the product added for
// every customer, report 108 of a round, and AutoCreate started from the hand-held menu.
#include "vezo/handheld/EdCprod.h"

#include "platform/forms/Constants.h"
#include "platform/forms/Runtime.h"
#include "platform/xbase/Calls.h"
#include "shared/postings/SaveFailed.h"
#include "shared/records/LoadStamp.h"
#include "shared/records/RecordFields.h"
#include "shared/records/Tables.h"
#include "shared/reports/Printing.h"
#include "shared/reports/ReportFile.h"
#include "shared/schema/Tables.h"
#include "shared/text/TextHelpers.h"
#include "vezo/core/CustSearch.h"
#include "vezo/core/EntrySteps.h"
#include "vezo/core/SaveLock.h"
#include "vezo/core/Slots.h"
#include "vezo/core/State.h"
#include "vezo/handheld/HhLists.h"

namespace vezo {

namespace cu = shared::schema::customer;
namespace pr = shared::schema::product;

namespace {
// The number passed to OpenReportFile when the round's list is printed.
constexpr int kReportNo = 108;
constexpr int kNameTarget = 15;
}  // namespace

EdCprod::EdCprod(State& s) : Form(s.core.Rt, "EdCprod"), s_(s), env_(s.MakeReportEnv()) {
    setCaption("Edit Customer Products");
    setBorderStyle(forms::vbFixedDialog);
    setMinButton(false);
    setMaxButton(false);
    // The form must see F1, F2 and Escape before the control with the focus does, or Form_KeyDown
    // would miss them while a box is being typed in.
    setKeyPreview(true);
    Move(0, 0, 7800, 6600);

    struct L {
        int index;
        const char* caption;
        int left, top, width;
    };
    const L labels[] = {
        {0, "Code", 120, 120, 615},
        {1, "Customer", 840, 120, 2000},
        {2, "Product", 120, 840, 1500},
        {3, "Group", 3240, 840, 600},
        {4, "Products for Customer", 120, 1560, 3000},
        {5, "Round", 5520, 3240, 700},
    };
    for (const L& l : labels) {
        Label1[l.index].setCaption(l.caption);
        Label1[l.index].Move(l.left, l.top, l.width, 255);
    }
    Text1.Move(120, 360, 615, 315);
    Text1.setMaxLength(4);
    Text2.Move(840, 360, 3375, 315);
    Text2.setMaxLength(25);
    List2.Move(840, 690, 3375, 1500);
    List2.setVisible(false);
    for (forms::Control* c :
         {static_cast<forms::Control*>(&Combo2), static_cast<forms::Control*>(&List1)}) {
        // The list lines are columns of text, which line up only in a fixed-width font.
        c->setFontName("Courier New");
        c->setFontSize(8);
    }
    Combo2.setStyle(forms::vbComboDropDownList);
    Combo2.Move(120, 1080, 4080, 315);
    List1.Move(120, 1800, 4080, 3240);
    Command4.setCaption("&Add To List");
    Command4.Move(4440, 1020, 1935, 435);
    Command2.setCaption("&Delete Item");
    Command2.Move(4440, 1800, 1935, 435);
    Command1.setCaption("Sa&ve");
    Command1.Move(4440, 2400, 1935, 435);
    Text3.Move(5520, 3480, 495, 315);
    Text3.setMaxLength(2);
    Command6.setCaption("Print Cust Product List");
    Command6.setToolTipText("For ALL customers in Specified Round");
    Command6.Move(4440, 3900, 3120, 435);
    Command5.setCaption("&Add Selected Product for ALL customers");
    Command5.Move(120, 5220, 4080, 435);
    Command3.setCaption("E&xit");
    Command3.Move(4440, 5220, 1935, 435);

    Text1.GotFocus = [this] { SelectAll(Text1); };
    Text1.LostFocus = [this] { Text1_LostFocus(); };
    Text1.KeyPress = [this](int& KeyAscii) { EnterMovesTo(KeyAscii, Combo2); };
    // State 0 lets Text2_Change search again as soon as the user types in the name box.
    Text2.GotFocus = [this] {
        SelectAll(Text2);
        s_.SearchState = 0;
    };
    Text2.Change = [this] { Text2_Change(); };
    Text2.KeyPress = [this](int& KeyAscii) { EnterMovesTo(KeyAscii, Combo2); };
    WireNameMatches(Text2, List2, [this] { Text1_LostFocus(); });
    List2.Click = [this] { List2_Click(); };
    // Enter here does the same as "&Add To List". Setting KeyAscii to 0 keeps the key from the box
    // itself.
    Combo2.KeyPress = [this](int& KeyAscii) {
        if (KeyAscii != 13) return;
        KeyAscii = 0;
        AddNewProd();
    };
    Text3.GotFocus = [this] { SelectAll(Text3); };
    Text3.LostFocus = [this] { Text3_LostFocus(); };
    Command4.Click = [this] { AddNewProd(); };
    Command2.Click = [this] { Command2_Click(); };
    Command1.Click = [this] { Command1_Click(); };
    Command5.Click = [this] { Command5_Click(); };
    Command6.Click = [this] { Command6_Click(); };
    Command3.Click = [this] { Unload(); };
}

// The tables must be open before the product handle is read. The product box is then filled in one
// pass over the table, leaving out products marked as discontinued.
void EdCprod::Form_Load() {
    shared::Core& c = s_.core;
    s_.FormActive = 1;
    OpenHhTables(c, false);
    xb::Table* prod = c.DbHandle[kHhProdSlot];
    for (int rc = xb::d4top(prod); rc == 0 && !xb::d4eof(prod); rc = xb::d4skip(prod, 1)) {
        const std::string p = shared::ReadRecord(c, kHhProdSlot);
        if (shared::FieldAt(p, pr::DISCONTIN) != "1") Combo2.AddItem(HhProdLine(p));
    }
    if (Combo2.ListCount() > 0) Combo2.setListIndex(0);
}

void EdCprod::Form_Activate() {
    FocusCustomer();
}

void EdCprod::Form_Unload(int& /*Cancel*/) {
    CloseEntryForm(s_);
}

void EdCprod::FocusCustomer() {
    FocusCodeOrName(s_, Text1, Text2);
}

// KeyCode is set to 0 before the action, so that the control with the focus does not handle the
// same key again.
void EdCprod::Form_KeyDown(int& KeyCode, int /*Shift*/) {
    if (KeyCode == forms::vbKeyF1) {
        KeyCode = 0;
        PickCustomer(s_, Text1, Combo2, [this] { Text1_LostFocus(); });
    } else if (KeyCode == forms::vbKeyF2) {
        KeyCode = 0;
        if (ReadyForKeySave()) Command1_Click();
    } else if (KeyCode == forms::vbKeyEscape) {
        KeyCode = 0;
        Unload();
    }
}

// F2 does not move the focus, so the code box's LostFocus has not run yet. If the box holds a code
// other than the one shown, that customer is loaded and false is returned: the first F2 shows the
// list and a second one saves it.
bool EdCprod::ReadyForKeySave() {
    forms::Control* at = ActiveControl();
    if (at == &Text1 || at == &Text2) {
        if (shared::PadCode(Text1.Text(), 4) != shownCode_) {
            List2.setVisible(false);
            Text1_LostFocus();
            return false;
        }
        // The box may hold a shorter form of the same code, so the padded form is put back.
        Text1.setText(shownCode_);
    } else if (at == &Text3) {
        // This brings the round to its padded form, as leaving the box would.
        Text3_LostFocus();
    }
    return true;
}

// Leaving the code box: the code padded, the customer's name and list shown.
void EdCprod::Text1_LostFocus() {
    shared::Core& c = s_.core;
    const std::string code = shared::PadCode(Text1.Text(), 4);
    // This has to come before anything changes, because a refusal must leave the typed list and
    // its customer as they were.
    if (KeepChangedList(code)) return;
    Text1.setText(code);
    shownCode_ = code;
    // State 3 marks a name set by the program. Text2_Change returns at once on it, so filling in
    // the name does not start a search.
    s_.SearchState = 3;
    if (code == "0000") {
        Text2.setText("");
        s_.SearchState = 0;
        return;
    }
    xb::d4tagSelect(c.DbHandle[kHhCustSlot], c.TagHandle[1]);
    const bool found = shared::SeekRecord(c, code, kHhCustSlot) == 0;
    Text2.setText(found ? shared::FieldAt(c.RecStr, cu::NAME) : "");
    s_.SearchState = 0;
    List1.Clear();
    for (const std::string& line : GetHHprods(c, code)) List1.AddItem(line);
    // Two marks are taken with each loaded list. The stamp stands for the records and shows
    // whether they have changed since; the lines stand for the screen and show whether the user
    // has edited it. Code that reloads List1 must renew both.
    listShown_ = StampHHprods(c, code);
    linesShown_ = shared::ListLines(List1);
}

// True tells the caller to stop and keep the list. It is false when no customer is shown, when the
// lines are unchanged, or when the user agrees to drop them. If the list of 0012 was edited, 0015
// is typed and the user declines, the box goes back to 0012. Leaving the box with the same code
// keeps the edits without a question.
bool EdCprod::KeepChangedList(const std::string& code) {
    if (shownCode_.empty() || shownCode_ == "0000" || shared::ListLines(List1) == linesShown_)
        return false;
    if (code != shownCode_ &&
        shared::AskDropTyped(*this, "customer " + shownCode_, "customer " + code))
        return false;
    // The list's own customer in the boxes.
    shared::Core& c = s_.core;
    Text1.setText(shownCode_);
    xb::d4tagSelect(c.DbHandle[kHhCustSlot], c.TagHandle[1]);
    const bool found = shared::SeekRecord(c, shownCode_, kHhCustSlot) == 0;
    s_.SearchState = 3;
    Text2.setText(found ? shared::FieldAt(c.RecStr, cu::NAME) : "");
    s_.SearchState = 0;
    return true;
}

// State 3 means the program set the text. State 2 after the search is reset here and sends the
// focus on to the product box.
void EdCprod::Text2_Change() {
    if (s_.SearchState == 3) return;
    SearchCustName(s_, Text2.Text(), List2, kNameTarget);
    if (s_.SearchState == 2) {
        s_.SearchState = 0;
        Combo2.SetFocus();
    }
}

void EdCprod::List2_Click() {
    if (List2.ListIndex() < 0) return;
    const std::string line = List2.List(List2.ListIndex());
    s_.SearchState = 3;
    // The blank in front moves the line by one, and positions 2 for the name and 29 for the code
    // are counted in that longer text.
    Text2.setText(shared::FieldAt(" " + line, 2, 25));
    s_.SearchState = 0;
    Text1.setText(shared::FieldAt(" " + line, 29, 4));
    // Setting the text does not leave the code box, so the method is called directly to load the
    // chosen customer's list.
    Text1_LostFocus();
    List2.setVisible(false);
    Combo2.SetFocus();
}

// The round right-justified; an empty box stays empty so that it can be typed into.
void EdCprod::Text3_LostFocus() {
    if (!shared::Trim(Text3.Text()).empty()) Text3.setText(shared::IntPadLeft(Text3.Text(), 2));
}

void EdCprod::AddNewProd() {
    const std::string entry = Combo2.Text();
    // The first four characters of an entry are the product code; a blank or zero code adds
    // nothing.
    if (shared::ToInt(entry.substr(0, 4)) == 0) return;
    bool there = false;
    // Only the code is compared, so a line for the same product with a different description still
    // counts as already there.
    for (int i = 0; i < List1.ListCount() && !there; ++i)
        there = List1.List(i).substr(0, 4) == entry.substr(0, 4);
    if (there)
        MsgBox("Product is already in the list!");
    else
        List1.AddItem(entry);
    // The box moves on to the next product even after a duplicate, so repeated Enter works down
    // the products. On the last one it stays.
    if (Combo2.ListIndex() + 1 < Combo2.ListCount()) Combo2.setListIndex(Combo2.ListIndex() + 1);
    Combo2.SetFocus();
}

void EdCprod::Command2_Click() {
    if (List1.ListIndex() < 0) {
        MsgBox("No Product has been selected!");
        return;
    }
    // This changes only the screen. The records change with "Sa&ve", and until then
    // KeepChangedList sees the difference.
    List1.RemoveItem(List1.ListIndex());
}

// "Sa&ve": the customer's records freed, the list written over freed records, then appended.
void EdCprod::Command1_Click() {
    shared::Core& c = s_.core;
    const std::string code = shared::PadCode(Text1.Text(), 4);
    xb::d4tagSelect(c.DbHandle[kHhCustSlot], c.TagHandle[1]);
    // The code is taken from the box and looked up again, so no list is saved for a customer that
    // is not in the table.
    if (code == "0000" || shared::SeekRecord(c, code, kHhCustSlot) != 0) {
        MsgBox("Customer Not Found!");
        return;
    }
    std::vector<std::string> lines;
    for (int i = 0; i < List1.ListCount(); ++i) lines.push_back(List1.List(i));
    {
        setMousePointer(forms::vbHourglass);
        shared::UpdateLock lock = LockForSave(s_, *this);
        if (!lock) {
            setMousePointer(forms::vbDefault);
            return;
        }
        // The list is written over the customer's records only as it was loaded from them.
        if (code == shownCode_ && StampHHprods(c, code) != listShown_) {
            // The stamp differs, so the records have changed since they were loaded. Nothing is
            // written: the lock is released before the message waits for the user, then the
            // present list replaces the typed one and both marks are renewed.
            lock.Release();
            setMousePointer(forms::vbDefault);
            MsgBox(shared::ChangedMeanwhileText("the product list of customer " + code));
            List1.Clear();
            for (const std::string& line : GetHHprods(c, code)) List1.AddItem(line);
            listShown_ = StampHHprods(c, code);
            linesShown_ = shared::ListLines(List1);
            return;
        }
        const bool ok = SaveHHprods(c, code, lines);
        // The stamp is taken again while the lock is still held. Otherwise the next save would
        // take this one for a change made by someone else.
        listShown_ = StampHHprods(c, code);
        linesShown_ = lines;
        if (!shared::CommitSave(lock, *this)) return;
        setMousePointer(forms::vbDefault);
        // The result of the write is kept until the lock is gone, so that no message box holds it
        // up.
        if (!ok) {
            MsgBox("Could not write the product list!  It has not been fully saved.");
            return;
        }
    }
    MsgBox("Products updated!");
    FocusCustomer();
}

// The selected product added to every customer's list that lacks it, under the update lock.
void EdCprod::Command5_Click() {
    shared::Core& c = s_.core;
    const std::string entry = Combo2.Text();
    // The tests run from left to right, so the seek is made only for a selected entry long enough
    // to hold a code.
    if (Combo2.ListIndex() < 0 || entry.size() < 4 ||
        shared::SeekRecord(c, entry.substr(0, 4), kHhProdSlot) != 0) {
        MsgBox("No Product Selected!");
        return;
    }
    // RecStr is shared and the next seek or read may replace it, so the product record is copied
    // before the customers are gone through.
    const std::string prodRec = c.RecStr;
    shared::UpdateLock lock = LockForSave(s_, *this);
    if (!lock) return;
    setMousePointer(forms::vbHourglass);
    xb::d4tagSelect(c.DbHandle[kHhCustSlot], c.TagHandle[1]);
    const bool ok = AddProdForAll(c, prodRec);
    if (!shared::CommitSave(lock, *this)) return;
    setMousePointer(forms::vbDefault);
    if (!ok) {
        MsgBox("Could not write the product lists!  The product was not added for everyone.");
        return;
    }
    MsgBox("Product added for ALL customers!");
}

// "Print Cust Product List": report 108 of the round's customers, one customer a page.
void EdCprod::Command6_Click() {
    shared::Core& c = s_.core;
    // The round is put into its padded form before it is tested and passed to WriteCustProdList.
    Text3_LostFocus();
    if (shared::ToInt(Text3.Text()) == 0) {
        MsgBox("Must Specify Round!");
        return;
    }
    if (shared::OpenReportFile(env_, kReportNo) != 0) {
        MsgBox(shared::ReportBusyText(env_, "Report is being produced by another user!"));
        return;
    }
    env_.rep.FontCode = 9;
    xb::d4tagSelect(c.DbHandle[kHhCustSlot], c.TagHandle[1]);
    const int printed = WriteCustProdList(c, Text3.Text());
    // The report file is closed before the result is judged, so it is not left open when nothing
    // was printed. The index is built and the report shown only after that.
    c.Files.close(1);
    if (printed == 0) {
        MsgBox("The Order must be saved before they can be printed!");
        return;
    }
    shared::CreateRepIndex(env_);
    shared::ShowReport(env_, false);
    env_.rep.ColReport = 0;
}

void AutoCreate(State& s) {
    shared::Core& c = s.core;
    forms::Runtime& rt = c.Rt;
    // The second button, No, is the default, so a stray Enter does not start the run.
    if (forms::MsgBox(rt, "About to generate Customer Products.\rProceed?",
                      forms::vbYesNo + forms::vbDefaultButton2) != forms::vbYes)
        return;
    // The menu may not be open. Both pointers can then be null, and the caption helper does
    // nothing.
    forms::Form* menu = rt.form("Handheld");
    forms::Control* button = menu ? menu->control("Command4") : nullptr;
    auto caption = [button](const char* text) {
        if (auto* b = dynamic_cast<forms::CommandButton*>(button)) b->setCaption(text);
    };
    // With the menu open, LockForSave works through that form. Without it the lock is taken on the
    // data folder directly, and its error is shown here.
    shared::UpdateLock lock = menu ? LockForSave(s, *menu) : shared::UpdateLock(c.DataDir);
    if (!lock) {
        if (!menu) forms::MsgBox(rt, lock.Error());
        return;
    }
    caption("Processing..");
    rt.setMousePointer(forms::vbHourglass);
    // The tables are opened only once the lock is held and closed before it is committed, so the
    // whole rebuild falls under the lock.
    OpenHhTables(c, true);
    // The choice is between 14 weeks, or 98 days, and 5 weeks, or 35 days, handed to
    // AutoCreateLists with the current week start.
    const int weeks = s.cfg.Config3.AutoCreate3Months() == "1" ? 14 : 5;
    const bool ok = AutoCreateLists(c, c.WeekRec.WeekStartDate, weeks);
    CloseTables(s);
    if (!shared::CommitSave(lock, rt)) return;
    rt.setMousePointer(forms::vbDefault);
    // The caption is written out here and not read from the button beforehand, so it must be
    // changed together with the menu's own text.
    caption("&Auto Create Products");
    if (!ok) {
        forms::MsgBox(rt, "Could not write the product lists!  They have not all been built.");
        return;
    }
    forms::MsgBox(rt, "Customer Products for Handheld have been added.");
}

}  // namespace vezo
