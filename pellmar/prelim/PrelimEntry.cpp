// The entry of a customer's preliminary lines: the date, round and customer boxes, the name
// search, the customer's lines for the date and round, the product box and its search, and the
// quantities typed line by line.
#include <algorithm>
#include <string>

#include "pellmar/core/State.h"
#include "pellmar/core/TextProcs.h"
#include "pellmar/prelim/Prelim.h"
#include "platform/forms/Constants.h"
#include "platform/xbase/Calls.h"
#include "shared/forms/CustSearchList.h"
#include "shared/records/Core.h"
#include "shared/records/DateEntry.h"
#include "shared/records/LoadStamp.h"
#include "shared/records/RecordFields.h"
#include "shared/records/Tables.h"
#include "shared/schema/Tables.h"
#include "shared/text/DateHelpers.h"
#include "shared/text/TextHelpers.h"

namespace pellmar {

namespace cu = shared::schema::customer;
namespace pl = shared::schema::prelim;
namespace pr = shared::schema::product;

namespace {
constexpr int kCustSlot = 1;
constexpr int kProdSlot = 3;
constexpr int kHhSlot = 11;
constexpr int kPrelimSlot = 13;
constexpr int kCreditorSlot = 14;
constexpr int kOrderNumSlot = 16;
// Colours are written blue, green, red from the high byte down, so 0x0000FF is pure red and
// 0x0FF008 is almost pure green.
constexpr forms::Color kNoDelivery = 0x000000FF;
constexpr forms::Color kDelivery = 0x000FF008;

// A drop position of no delivery: 0, 99 or 9999.
bool NoDrop(const std::string& drop) {
    const long d = shared::ToInt(drop);
    return d == 0 || d == 99 || d == 9999;
}
}  // namespace

// Entering the date, round, customer code or name box while lines are listed first offers to save
// them, since a change to these boxes can replace the lines.
void Prelim::Text1_GotFocus(int Index) {
    forms::TextBox& box = Text1[Index];
    if (Index <= 3) {
        skip_ = false;
        if (Index == 0) s_.PickedCode = "next";
        if (s_.cfg.Config3.PrelimNoConfirm() != "1" && List1.ListCount() > 0 &&
            MsgBox("Save the changes made?", forms::vbYesNo) == forms::vbYes) {
            // Set before the focus moves, because moving it raises this box's LostFocus, which
            // would otherwise reload data before the save.
            skip_ = true;
            Command1.SetFocus();
            return;
        }
    }
    // Remembered so that LostFocus can tell whether another product was entered.
    if (Index == 4) prodOnEntry_ = box.Text();
    box.setSelStart(0);
    box.setSelLength(static_cast<int>(box.Text().size()));
}

// KeyAscii is passed by reference: setting it to 0 swallows the key. Return is used to walk
// through the boxes in entry order.
void Prelim::Text1_KeyPress(int Index, int& KeyAscii) {
    // A quantity has at most three digits: a fourth typed into the full quantity box is a
    // product code typed where the quantity was asked for (the focus comes to the quantity of a
    // customer's first line). It is not cut into a quantity of its first three digits: the box
    // gets the line's quantity back and the user is told.
    if (Index == 5 && KeyAscii >= '0' && KeyAscii <= '9') {
        forms::TextBox& qty = Text1[5];
        if (static_cast<int>(qty.Text().size()) >= qty.MaxLength() && qty.SelLength() == 0) {
            KeyAscii = 0;
            const int k = s_.ListState;
            // Restores what the current line holds; without a current line the box is emptied.
            qty.setText(k >= 0 && k < List1.ListCount() ? shared::Trim(List1.List(k).substr(33, 3))
                                                        : std::string());
            qty.setSelStart(0);
            qty.setSelLength(static_cast<int>(qty.Text().size()));
            MsgBox("A quantity has at most 3 digits!");
            return;
        }
    }
    if (Index == 10) {
        // Lower and upper case letters are 32 apart: 'a' is 97 and becomes 65, 'A'.
        if (KeyAscii >= 'a' && KeyAscii <= 'z') KeyAscii -= 32;
        if (KeyAscii != forms::vbKeyBack && KeyAscii != ' ' &&
            !(KeyAscii >= 'A' && KeyAscii <= 'Z'))
            KeyAscii = 0;
    }
    if (KeyAscii != forms::vbKeyReturn) return;
    KeyAscii = 0;
    switch (Index) {
        case 0:
            if (s_.cfg.Config1.CodeSearchFirst() == "1")
                Text1[2].SetFocus();
            else
                Text1[3].SetFocus();
            break;
        case 2:
        case 3:
            FocusProductOrQty();
            break;
        case 4:
            Text1[5].SetFocus();
            break;
        case 5:
            // Return is what puts a quantity into the list; merely leaving the box does not store
            // it.
            StoreQty();
            break;
        case 6:
            Command2.SetFocus();
            break;
        case 9:
        case 10:
            Command3.SetFocus();
            break;
        default:
            break;
    }
}

// Check1 decides whether entry stops at the product code of each line or goes straight to its
// quantity.
void Prelim::FocusProductOrQty() {
    if (Check1.Value() == forms::vbChecked)
        Text1[4].SetFocus();
    else
        Text1[5].SetFocus();
}

// Leaving a box brings its text into the form the seeks need and loads what depends on it: the
// round loads the lines, the code or name loads the customer and then the lines.
void Prelim::Text1_LostFocus(int Index) {
    forms::TextBox& box = Text1[Index];
    // Set by GotFocus when the user chose to save; it is used up here so that only that one
    // departure is ignored.
    if (Index <= 3 && skip_) {
        skip_ = false;
        return;
    }
    shared::Core& c = s_.core;
    switch (Index) {
        case 0: {
            box.setText(CheckDate(s_, box.Text()));
            s_.PickedCode.clear();
            const std::string ymd = shared::DmyToYmd(box.Text());
            Label1[9].setCaption(box.Text().empty() ? std::string() : xb::date4cdow(ymd.c_str()));
            Text1[6].setText(box.Text());
            if (s_.cfg.Config3.BarcodeFile() == "1") Text1[9].setText(box.Text());
            // Warns unless the date is complete, at ten characters, and later than today; today's
            // own date therefore warns too.
            if (s_.cfg.Config3.PrelimDateWarn() == "1" && !(box.Text().size() == 10 && ymd > c.Today))
                MsgBox("Date entered is current date or earlier!!");
            break;
        }
        case 1:
            // The round is two wide in the record key, right aligned: "3" becomes " 3".
            box.setText(shared::PadLeft(shared::Trim(box.Text()), 2));
            if (!KeepTypedLines()) GetPrelimInfo();
            break;
        case 2:
            LoadCustomer(true);
            break;
        case 3:
            LoadCustomer(false);
            break;
        case 4:
            // Pads with zeros to four: "12" gives "000012", and dropping its first two characters
            // leaves "0012". An empty box becomes "0000".
            box.setText(("0000" + box.Text()).substr(box.Text().size()));
            IsItInList2();
            // Another product than the one whose quantity the box shows: the quantity of the
            // last line is not carried over to it.
            if (box.Text() != prodOnEntry_) ShowOwnQty();
            prodOnEntry_ = box.Text();
            break;
        case 6:
        case 9:
            box.setText(CheckDate(s_, box.Text()));
            break;
        default:
            break;
    }
}

// Does the LostFocus formatting for a box that still has the focus, for a caller that acts before
// it is left. False means another customer code was typed: the focus has been moved to load that
// customer, and the caller should not go on with the old one.
bool Prelim::NormaliseFocused() {
    for (int i : {0, 1, 2, 4}) {
        forms::TextBox& box = Text1[i];
        if (!box.hasFocus()) continue;
        if (shared::Trim(box.Text()).empty()) return true;
        if (i == 0) {
            box.setText(CheckDate(s_, box.Text()));
            s_.PickedCode.clear();
        } else if (i == 1) {
            box.setText(shared::PadLeft(shared::Trim(box.Text()), 2));
        } else if (i == 2) {
            box.setText(shared::PadCode(box.Text(), 4));
            // A record's text starts with the deletion flag, so the code sits at offsets 1 to 4; a
            // shorter CustRec means no customer is loaded.
            if (s_.CustRec.size() < 5 || s_.CustRec.substr(1, 4) != box.Text()) {
                // Leaving the box loads the customer.
                Text1[4].SetFocus();
                return false;
            }
        } else {
            box.setText(("0000" + box.Text()).substr(box.Text().size()));
        }
    }
    return true;
}

// Finds the customer by the code in box 2, shows the details and the delivery days, fills in the
// day's round and then reads the lines. A code not on file leaves CustRec as it was.
void Prelim::LoadCustomer(bool fromCode) {
    shared::Core& c = s_.core;
    if (s_.SearchState == 3 || fromCode) Text1[2].setText(shared::PadCode(Text1[2].Text(), 4));
    shared::SelectTagOn(c, kCustSlot, 1);
    if (shared::SeekRecord(c, Text1[2].Text(), kCustSlot) != 0) {
        if (fromCode) {
            // State 3 marks text set by the program: Text1_Change then starts no name search, and
            // List1_Click ignores the selection.
            s_.SearchState = 3;
            Text1[3].setText("");
            s_.SearchState = 0;
        }
        return;
    }
    // Copied because later seeks reuse RecStr, such as the creditor lookup further down.
    const std::string rec = c.RecStr;
    s_.PeriodFrom = shared::DmyToYmd(Text1[0].Text());
    s_.CustRec = rec;
    Label1[10].setVisible(shared::FieldAt(rec, cu::INVPERIOD) > "7");
    std::string days;
    for (int d = 1; d <= 7; ++d) {
        days += " " + s_.DayName[static_cast<std::size_t>(d)] + "     ";
        // Each day takes six columns from 31 on, two for the round and four for the drop position:
        // day 1 has its drop at 33, day 7 at 69. Label2 counts from 0, the days from 1.
        Label2[d - 1].setBackColor(NoDrop(shared::FieldAt(rec, 33 + 6 * (d - 1), 4)) ? kNoDelivery
                                                                                      : kDelivery);
    }
    Label1[8].setCaption(" Phone " + shared::FieldAt(rec, cu::PHONE) + "   Balance $" +
                         shared::FieldAt(rec, cu::BALANCE) + "\r" + days);
    s_.SearchState = 3;
    Text1[3].setText(shared::FieldAt(rec, cu::NAME));
    if (!Text1[0].Text().empty()) {
        shared::SetWeekOf(c, s_.PeriodFrom);
        // SetWeekOf is called just before this for the date entered, and DayNo is read as the day
        // within that week.
        const int day = c.DayNo;
        if (day >= 1 && day <= 7) {
            // The same six-column layout counted from day 1: for day 3 the round is at 43 and the
            // drop at 45.
            Text1[1].setText(shared::FieldAt(rec, 6 * day + 25, 2));
            if (NoDrop(shared::FieldAt(rec, 6 * day + 27, 4)))
                MsgBox("This customer is marked as inactive for this day! Drop Position = 0, 99 "
                       "or 999",
                       forms::vbExclamation);
        }
    }
    if (shared::FieldAt(rec, cu::SUSPENDED) == "1") MsgBox("This customer is suspended!");
    s_.SearchState = 0;
    if (roundSuffix_ && c.DbHandle[kCreditorSlot] &&
        shared::SeekRecord(c, Text1[2].Text(), kCreditorSlot) == 0)
        Label1[37].setCaption(shared::FieldAt(c.RecStr, 354, 1));
    List2.setVisible(false);
    // Comes last, since reading the lines needs the round that was just filled in from the
    // customer's day.
    if (!KeepTypedLines()) GetPrelimInfo();
}

void Prelim::ShowNoCustomer() {
    Label1[8].setCaption("");
    Label1[10].setVisible(false);
    for (int d = 0; d < 7; ++d) Label2[d].setBackColor(forms::vbButtonFace);
}

// Searches as the user types a name: several matches open the list, a single one is taken at once.
// Text set by the program is ignored.
void Prelim::Text1_Change(int Index) {
    if (Index != 3 || s_.SearchState == 3) return;
    shared::Core& c = s_.core;
    const std::string typed = shared::Trim(Text1[3].Text());
    if (typed.empty()) return;
    int count = 0;
    std::string only;
    if (!shared::FillNameList(c, typed, 0, List2, count, only)) return;
    if (count > 1) {
        // Allows 240 a row plus 200 for the frame, up to 20 rows: 3 matches give 920, 50 matches
        // give 5000.
        List2.setHeight(std::min(count, 20) * 240 + 200);
        List2.setVisible(true);
    } else if (count == 1) {
        TakeNameItem(only);
    }
}

// Puts a chosen name and its code into the boxes. If the name box has the focus, moving on from it
// runs LoadCustomer through LostFocus, so the state must be back to 0 before that.
void Prelim::TakeNameItem(const std::string& item) {
    s_.SearchState = 3;
    Text1[3].setText(item.substr(0, 25));
    // The name fills the first 25 characters and the code stands at 27 to 30, so a shorter item
    // has no code to take.
    Text1[2].setText(item.size() >= 31 ? item.substr(27, 4) : std::string());
    List2.setVisible(false);
    s_.SearchState = 0;
    FocusProductOrQty();
}

void Prelim::List2_ItemCheck(int Item) {
    TakeNameItem(List2.List(Item));
}

// Fills the list for the customer, date and round. Stored lines come first; if there are none, the
// customer's products from another table are offered with blank quantities. It also keeps copies
// of what was read and makes the first line current.
void Prelim::GetPrelimInfo() {
    shared::Core& c = s_.core;
    const std::string code = Text1[2].Text();
    // Leaves before the list is cleared, so without a customer the lines on screen stay.
    if (code.empty() || code == "0000") return;
    s_.PeriodFrom = shared::DmyToYmd(Text1[0].Text());
    List1.Clear();
    loadedKey_.clear();  // nothing is shown until the lines are read
    loaded_.clear();
    loadedLines_.clear();
    if (const std::string msg = KeyMessage(); !msg.empty()) {
        MsgBox(msg);
        return;
    }
    const std::string ymd = s_.PeriodFrom;
    // Padded again here because the key needs the exact width: code 4, date 8 and round 2 make 14
    // characters.
    const std::string round = shared::PadLeft(shared::Trim(Text1[1].Text()), 2);
    Text1[7].setText("");
    if (orderNoLink_ && c.DbHandle[kOrderNumSlot] &&
        shared::SeekRecord(c, code + ymd + round, kOrderNumSlot) == 0)
        Text1[7].setText(shared::Trim(shared::FieldAt(c.RecStr, 2, 16)));

    // The product's description and current group; blanks for a product not on file.
    const auto product = [&c](const std::string& prod, std::string& desc, std::string& group) {
        // The caller's strings are reused from line to line, so they are blanked first; otherwise
        // an unknown product would show the previous one's text. The full widths keep the columns
        // in place.
        desc.assign(25, ' ');
        group.assign(4, ' ');
        if (shared::SeekRecord(c, prod, kProdSlot) == 0) {
            desc = shared::FieldAt(c.RecStr, pr::DESCRIPTN);
            group = shared::FieldAt(c.RecStr, pr::GROUP);
        }
    };
    std::string desc, group;
    // The stored records are kept as they were when loaded, together with the key they belong to.
    loadedKey_ = code + ymd + round;
    loaded_ = StoredFor(loadedKey_);
    if (xb::Table* t = c.DbHandle[kPrelimSlot]) {
        const std::string key = code + ymd + round;
        for (int rc = shared::SeekRecord(c, key, kPrelimSlot); rc == 0 && !xb::d4eof(t);
             rc = xb::d4skip(t, 1)) {
            const std::string r = shared::ReadRecord(c, kPrelimSlot);
            // Skips the deletion flag and compares the 14 key characters; the first other key ends
            // the customer's lines.
            if (r.substr(1, 14) != key) break;
            const std::string prod = shared::FieldAt(r, pl::PRODCODE);
            product(prod, desc, group);
            // The quantity lands at 33 because 4 + 2 + 25 + 2 = 33; the other methods cut it out
            // with substr(33, 3), so this layout must not change on its own.
            List1.AddItem(prod + "  " + desc + "  " + shared::FieldAt(r, pl::PRELIMQTY) + "  " +
                          group);
        }
    }
    if (List1.ListCount() == 0)
        if (xb::Table* t = c.DbHandle[kHhSlot])
            for (int rc = shared::SeekRecord(c, code, kHhSlot); rc == 0 && !xb::d4eof(t);
                 rc = xb::d4skip(t, 1)) {
                const std::string r = shared::ReadRecord(c, kHhSlot);
                if (r.substr(1, 4) != code) break;
                const std::string prod = r.substr(5, 4);
                product(prod, desc, group);
                // Seven blanks stand for the gap, an empty three-character quantity and the second
                // gap, which puts the group at 38 as in a stored line.
                List1.AddItem(prod + "  " + desc + std::string(7, ' ') + group);
            }
    // Taken after both reads, so offered lines are included here although loaded_ has no record
    // for them.
    loadedLines_ = shared::ListLines(List1);
    if (List1.ListCount() == 0) {
        s_.ListState = -1;
        Text1[4].SetFocus();
        return;
    }
    s_.ListState = 0;
    // Keeps List1_Click from reacting while the first line is selected; the boxes are filled
    // explicitly below.
    s_.SearchState = 3;
    List1.setListIndex(0);
    s_.SearchState = 0;
    FindTheProd(List1.List(0).substr(0, 4));
    Text1[5].setText(shared::Trim(List1.List(0).substr(33, 3)));
    FocusProductOrQty();
}

// An empty result means the key can be used. If both date and round are missing, the message about
// the round is the one returned.
std::string Prelim::KeyMessage() const {
    std::string msg;
    if (shared::Trim(Text1[0].Text()).empty()) msg = "No date!";
    if (shared::ToInt(Text1[1].Text()) == 0) msg = "Round cannot be zero if Customer code entered!";
    return msg;
}

// Reads the records of one customer, date and round, keyed by product code; if a product occurs
// twice the later record wins. It relies on prelim's CODE tag being current.
std::map<std::string, std::string> Prelim::StoredFor(const std::string& key) {
    shared::Core& c = s_.core;
    std::map<std::string, std::string> out;
    if (xb::Table* t = c.DbHandle[kPrelimSlot])
        for (int rc = shared::SeekRecord(c, key, kPrelimSlot); rc == 0 && !xb::d4eof(t);
             rc = xb::d4skip(t, 1)) {
            const std::string r = shared::ReadRecord(c, kPrelimSlot);
            if (r.substr(1, 14) != key) break;
            out[shared::FieldAt(r, pl::PRODCODE)] = r;
        }
    // The order number record joins the same map under its own key, so it travels with the lines.
    if (orderNoLink_ && c.DbHandle[kOrderNumSlot] && shared::SeekRecord(c, key, kOrderNumSlot) == 0)
        out[kOrderNoEntry] = c.RecStr;
    return out;
}

// Halving search for a code; the items must be sorted by their first four characters. With 8 items
// and the second one wanted, p goes 4, 2, 1. Returns -1 if the code is absent.
int Prelim::SearchCombo(const std::string& code) const {
    const int n = Combo1.ListCount();
    if (n == 0) return -1;
    int p = n / 2, u = n, tries = 0;
    const auto itemCode = [this](int i) { return Combo1.List(i).substr(0, 4); };
    // The limit of 256 passes ends the search even if the list is out of order.
    for (int guard = 0; guard < 4 * 64; ++guard) {
        if (p < n && itemCode(p) == code) return p;
        const int step = (u - p) / 2;
        if (step != 0) {
            if (!(code > itemCode(p))) {
                // The code sorts before item p, so u, the first position already ruled out, moves
                // down to p.
                u = p;
                p -= step;
                if (p <= 0) p = 1;
            } else {
                p += step;
            }
        } else if (tries == 0) {
            // Once the step has shrunk to nothing the search starts again from item 0 and then
            // from item 1, because the downward steps stop at 1 and would never reach the first
            // item.
            p = 0;
            tries = 1;
        } else if (tries == 1) {
            p = 1;
            tries = 2;
        } else {
            return -1;
        }
    }
    return -1;
}

// Selects a product in the list and shows its code. A code that is not listed selects the first
// item, and box 4 then shows that item's code.
void Prelim::FindTheProd(const std::string& code) {
    int i = SearchCombo(code);
    if (i < 0) i = 0;
    if (Combo1.ListCount() == 0) return;
    Combo1.setListIndex(i);
    Text1[4].setText(Combo1.List(i).substr(0, 4));
}

// Unlike FindTheProd, an unknown code selects nothing and stays in the box as typed.
void Prelim::IsItInList2() {
    const int i = SearchCombo(Text1[4].Text());
    const std::string typed = Text1[4].Text();
    Combo1.setListIndex(i);
    if (i < 0) Text1[4].setText(typed);
}

// Makes the first line with the product in box 4 current, or sets -1 if no line has it.
void Prelim::IsItInList() {
    s_.ListState = -1;
    for (int i = 0; i < List1.ListCount(); ++i)
        if (List1.List(i).substr(0, 4) == Text1[4].Text()) {
            s_.ListState = i;
            return;
        }
}

void Prelim::Combo1_Click() {
    const int i = Combo1.ListIndex();
    if (i < 0) return;
    Text1[4].setText(Combo1.List(i).substr(0, 4));
    // State -2 lets the code be shown without changing the current line, the quantity or the
    // focus.
    if (s_.ListState == -2) return;
    IsItInList();
    ShowOwnQty();
    Text1[5].SetFocus();
}

// Shows the quantity of the product in box 4, or an empty box if it has no line; the current line
// is not changed.
void Prelim::ShowOwnQty() {
    std::string qty;
    for (int i = 0; i < List1.ListCount(); ++i)
        if (List1.List(i).substr(0, 4) == Text1[4].Text()) {
            qty = shared::Trim(List1.List(i).substr(33, 3));
            break;
        }
    Text1[5].setText(qty);
}

void Prelim::List1_Click() {
    if (s_.SearchState == 3) return;
    const int i = List1.ListIndex();
    if (i < 0) return;
    FindTheProd(List1.List(i).substr(0, 4));
    // The box's click makes the line current; a box already on that product raises none.
    if (s_.ListState != -2) IsItInList();
    const int k = s_.ListState;
    if (k >= 0 && k < List1.ListCount()) Text1[5].setText(shared::Trim(List1.List(k).substr(33, 3)));
}

void Prelim::Text1_KeyDown(int Index, int& KeyCode, int) {
    if (Index != 5) return;
    if (KeyCode == forms::vbKeyDown) {
        // The arrow is swallowed so that it moves the line and not the cursor in the box; at
        // either end of the list the selection stays put.
        KeyCode = 0;
        if (List1.ListIndex() + 1 < List1.ListCount()) List1.userSelect(List1.ListIndex() + 1);
    } else if (KeyCode == forms::vbKeyUp) {
        KeyCode = 0;
        if (List1.ListIndex() > 0) List1.userSelect(List1.ListIndex() - 1);
    }
}

// Puts the quantity into the product's line, or adds a line for a new product, and then moves to
// the next place for entry. Only the list changes; the table is not written here.
void Prelim::StoreQty() {
    shared::Core& c = s_.core;
    // The line is found again from the product box, since the code may have changed after the
    // current line was set.
    IsItInList();
    // Always three wide, so "5" becomes "  5" and the replace below leaves the group in its
    // columns.
    const std::string qty = shared::PadLeft(shared::Trim(Text1[5].Text()), 3);
    const int k = s_.ListState;
    if (k < 0) {
        // A new line needs a product that is on file and not discontinued; otherwise nothing is
        // added, and the focus goes back to the code in each case.
        if (shared::SeekRecord(c, Text1[4].Text(), kProdSlot) == 0) {
            if (shared::FieldAt(c.RecStr, pr::DISCONTIN) == "1") {
                MsgBox("Product is discontinued!");
            } else {
                List1.AddItem(Text1[4].Text() + "  " + shared::FieldAt(c.RecStr, pr::DESCRIPTN) +
                              "  " + qty + "  " + shared::FieldAt(c.RecStr, pr::GROUP));
            }
        }
        Text1[4].SetFocus();
        return;
    }
    std::string line = List1.List(k);
    line.replace(33, 3, qty);
    List1.setList(k, line);
    const int next = k + 1;
    // After the last line there is no current line, and entry goes on with a new product.
    if (next >= List1.ListCount()) {
        s_.ListState = -1;
        Text1[5].setText("");
        Text1[4].SetFocus();
        return;
    }
    s_.ListState = next;
    s_.SearchState = 3;
    List1.setListIndex(next);
    s_.SearchState = 0;
    const std::string& nextLine = List1.List(next);
    FindTheProd(nextLine.substr(0, 4));
    // FindTheProd shows the first item's code if the product is not in the combo, so the line's
    // own code is written back.
    Text1[4].setText(nextLine.substr(0, 4));
    Text1[5].setText(shared::Trim(nextLine.substr(33, 3)));
    forms::TextBox& box = Check1.Value() == forms::vbChecked ? Text1[4] : Text1[5];
    box.SetFocus();
    box.setSelStart(0);
    box.setSelLength(static_cast<int>(box.Text().size()));
}

}  // namespace pellmar
