// The supplier order form: its controls and layout, load and unload, the keys, the boxes' Enter
// order and leaving steps, the order on file, the line check and the order lines, the standing
// orders added up for the day and round, deleting a line and leaving. The save is in
// sOrderSave.cpp, the order's printing and e-mail in sOrderPrint.cpp.
#include "vezo/suppliers/sOrder.h"

#include <string>
#include <vector>

#include "platform/forms/Constants.h"
#include "platform/os/FileOps.h"
#include "platform/os/Paths.h"
#include "platform/xbase/Calls.h"
#include "shared/records/DateEntry.h"
#include "shared/records/RecordFields.h"
#include "shared/records/SupplierOrder.h"
#include "shared/records/Tables.h"
#include "shared/schema/Tables.h"
#include "shared/text/DateHelpers.h"
#include "shared/text/TextHelpers.h"
#include "vezo/core/EntrySteps.h"
#include "vezo/core/FormHelpers.h"
#include "vezo/core/PickLists.h"
#include "vezo/core/Slots.h"
#include "vezo/core/State.h"
#include "vezo/suppliers/FreedRecords.h"
#include "vezo/suppliers/LineEntry.h"

namespace vezo {

namespace {

using namespace forms;
using shared::FieldAt;
namespace od = shared::schema::order;
namespace pr = shared::schema::product;
namespace ff = shared::schema::orderffs;
namespace cr = shared::schema::creditor;
namespace cu = shared::schema::customer;

}  // namespace

// Only lays out the controls and ties their events to the methods; the tables are opened and the
// lists filled in Form_Load.
sOrder::sOrder(State& s) : Form(s.core.Rt, "sOrder"), s_(s) {
    setCaption("Supplier  Order     <F1> Search Customers (FFS)     <F4> Product Search");
    Form::Move(0, 0, 10260, 7920);
    // The form sees each key before the control with the focus does, which lets Form_KeyDown serve
    // F1, F2, F4 and Escape from any box.
    setKeyPreview(true);
    setBorderStyle(vbFixedSingle);
    forms::StdFont font;
    font.Name = "Arial";
    font.Size = 9.75;
    setFont(font);

    auto label = [this](int i, const char* caption, int left, int top, int width) {
        Label1[i].setCaption(caption);
        Label1[i].Move(left, top, width, 255);
    };
    label(0, "Pickup/Delivery ", 120, 60, 1560);
    label(1, "Date ", 120, 390, 480);
    Text1[0].Move(660, 360, 1215, 315);
    Text1[0].setMaxLength(10);
    label(2, "at (Time) hh:mm", 2040, 60, 1500);
    Text1[1].Move(2040, 360, 735, 315);
    Text1[1].setMaxLength(5);
    Text1[1].setToolTipText("24 hour format");
    label(3, "Round", 3660, 60, 660);
    Text1[2].Move(3660, 360, 375, 315);
    Text1[2].setMaxLength(2);
    label(4, "Load Truck", 4440, 60, 1020);
    Text1[8].Move(4440, 360, 375, 315);
    Text1[8].setMaxLength(2);
    label(6, "Order ID", 5640, 60, 1200);
    Label1[9].Move(5640, 360, 2400, 315);
    Label1[9].setBorderStyle(1);
    label(5, "Supplier", 120, 810, 780);
    Combo1.setStyle(vbComboDropDownList);
    Combo1.Move(960, 780, 5400, 315);

    Frame1.setCaption("Item");
    Frame1.Move(120, 1200, 7020, 780);
    label(8, "Product", 120, 390, 720);
    // Inside a container the position counts from the frame's corner, so 120, 390 lies within the
    // 780 high frame and not near the top of the form.
    Label1[8].setContainer(&Frame1);
    Text1[3].setContainer(&Frame1);
    Text1[3].Move(860, 360, 560, 315);
    Text1[3].setMaxLength(4);
    Combo2.setContainer(&Frame1);
    Combo2.setStyle(vbComboDropDownList);
    Combo2.Move(1500, 360, 3060, 315);
    label(10, "Crates", 4640, 390, 600);
    Label1[10].setContainer(&Frame1);
    Text1[4].setContainer(&Frame1);
    Text1[4].Move(5260, 360, 480, 315);
    Text1[4].setMaxLength(3);
    label(11, "Units", 5820, 390, 480);
    Label1[11].setContainer(&Frame1);
    Text1[5].setContainer(&Frame1);
    Text1[5].Move(6320, 360, 600, 315);
    Text1[5].setMaxLength(5);

    label(7, "Product                        Cr   Units Total ", 120, 2070, 5400);
    // The heading and the list share one fixed-width font and size; the columns that OrderLine
    // builds with blanks line up only that way.
    Label1[7].setFontName("Courier New");
    Label1[7].setFontSize(8.25);
    List1.setFontName("Courier New");
    List1.setFontSize(8.25);
    List1.Move(120, 2310, 5400, 2520);

    const char* checks[] = {"Total Only", "Total First", "Show #", "Show  Total Crates",
                            "For Specific Supplier Only"};
    for (int i = 0; i < 5; ++i) {
        Check1[i].setCaption(checks[i]);
        Check1[i].Move(5700, 2310 + i * 330, 2940, 285);
    }
    Check1[3].setValue(vbChecked);
    Frame2.Move(5700, 4020, 2940, 600);
    Option1[0].setCaption("Week 1");
    Option1[1].setCaption("Week 2");
    for (int i = 0; i < 2; ++i) {
        Option1[i].setContainer(&Frame2);
        Option1[i].Move(120 + i * 1380, 240, 1200, 255);
    }

    label(12, "'Fee for Service' customer code ", 120, 4980, 3060);
    Text1[6].Move(3240, 4950, 560, 315);
    Text1[6].setMaxLength(4);
    Label1[13].Move(3900, 4980, 3000, 255);
    label(14, "Purchase Order number from  FFS customer ", 120, 5370, 3900);
    Text1[7].Move(4080, 5340, 2040, 315);
    Text1[7].setMaxLength(16);
    label(15, "Message on Email", 120, 5790, 1620);
    Combo3.setStyle(vbComboDropDownList);
    Combo3.Move(1800, 5760, 8220, 315);
    label(16, "Additional Comment on Email", 120, 6180, 2580);
    Text1[9].Move(2760, 6150, 7260, 315);
    Text1[9].setMaxLength(60);

    Command1.setCaption("Sa&ve");
    Command2.setCaption("&Delete Item");
    Command3.setCaption("&Get Standing Orders for Day && Round");
    Command3.setToolTipText(
        "Get the quantities required to fill the standing orders for date and Round.");
    Command4.setCaption("E&xit");
    Command5.setCaption("&Print Order for Supplier Date && Truck");
    Command6.setCaption("&Email Order");
    Command1.Move(7320, 1260, 1320, 420);
    Command2.Move(8760, 1260, 1320, 420);
    Command4.Move(8760, 4200, 1320, 420);
    Command3.Move(120, 6630, 3900, 420);
    Command5.Move(4140, 6630, 3900, 420);
    Command6.Move(8160, 6630, 1860, 420);

    // The position in this array is the tab index, 0 to 26. Text1[8], the load truck, follows the
    // round here although its index is higher.
    Control* order[] = {&Text1[0],   &Text1[1],  &Text1[2],  &Text1[8],  &Combo1,    &Text1[3],
                        &Combo2,     &Text1[4],  &Text1[5],  &List1,     &Command1,  &Command2,
                        &Check1[0],  &Check1[1], &Check1[2], &Check1[3], &Check1[4], &Option1[0],
                        &Option1[1], &Command4,  &Text1[6],  &Text1[7],  &Combo3,    &Text1[9],
                        &Command3,   &Command5,  &Command6};
    int tab = 0;
    for (Control* c : order) c->setTabIndex(tab++);

    Text1.on(&TextBox::GotFocus, [this](int i) { SelectAll(Text1[i]); });
    Text1.on(&TextBox::KeyPress, [this](int i, int& k) { Text1_KeyPress(i, k); });
    Text1.on(&TextBox::LostFocus, [this](int i) { Text1_LostFocus(i); });
    Combo1.KeyPress = [this](int& k) { EnterMovesTo(k, Text1[3]); };
    // Leaving the supplier box loads the order for supplier, round and date, unless KeepTypedLines
    // says that the lines in the list are to stay.
    Combo1.LostFocus = [this] {
        if (!KeepTypedLines()) ExistOrder();
    };
    Combo2.Click = [this] { Combo2_Click(); };
    Combo2.KeyPress = [this](int& k) { EnterMovesTo(k, Text1[4]); };
    // An entry starts with the four-character product code; copying it on leaving keeps the
    // product box in step with the list.
    Combo2.LostFocus = [this] { Text1[3].setText(Combo2.Text().substr(0, 4)); };
    List1.Click = [this] { List1_Click(); };
    Command1.Click = [this] { Command1_Click(); };
    Command2.Click = [this] { Command2_Click(); };
    Command3.Click = [this] { Command3_Click(); };
    Command4.Click = [this] { Command4_Click(); };
    Command5.Click = [this] { Command5_Click(); };
    Command6.Click = [this] { Command6_Click(); };
}

void sOrder::Form_Load() {
    shared::Core& c = s_.core;
    c.FuncCode = 27;
    s_.FormActive = 1;
    shared::OpenTable(c, "customer", 1, "CODE", 1);
    shared::OpenTable(c, "supplier", 2, "CODE", 2);
    FillPickList(s_, 2, 9);
    if (Combo1.ListCount() > 0)
        Combo1.setListIndex(0);
    else
        MsgBox("No Suppliers entered!");
    // Both boxes stay disabled unless OrderFFS.dbf is found further down.
    Text1[6].setEnabled(false);
    Text1[7].setEnabled(false);
    if (!os::exists(os::resolve(c.DataDir, "Suppmore.dbf"))) {
        MsgBox("This version requires SUPPMORE.DBF!!");
        // Without the tables below there is nothing to load, save or print.
        for (CommandButton* b : {&Command1, &Command3, &Command5, &Command6}) b->setEnabled(false);
        return;
    }
    // Set only once the check above has passed; ExistOrder does nothing without it, since the
    // order and product tables would not be open.
    suppMore_ = true;
    shared::OpenTable(c, "SuppMore", 7, "CODE", 8);
    // Setting the product list is no pick of the user's.
    s_.ItemNo = -1;
    shared::OpenTable(c, "product", 3, "CODE", 3);
    FillPickList(s_, 3, 51);
    if (Combo2.ListCount() > 0)
        Combo2.setListIndex(0);
    else
        MsgBox("No Products entered!");
    // As after loading an empty order: a line typed first is a new line.
    s_.ItemNo = s_.ItemCount = 1;
    shared::OpenTable(c, "prdprice", 4, "CODE", 4);
    if (s_.cfg.Config3.BarcodeFile() == "1") shared::OpenTable(c, "PBarcode", 5, "PRODCODE", 5);
    shared::OpenTable(c, "Order", 6, "CODE", 6);
    // This only fetches the handle of a second tag on the order table; the tag CODE, which the
    // seeks by supplier, round and date need, stays selected.
    c.TagHandle[7] = xb::d4tag(c.DbHandle[6], "CODEDATE");
    if (os::exists(os::resolve(c.DataDir, "OrderFFS.dbf"))) {
        ffs_ = true;
        shared::OpenTable(c, "OrderFFS", 8, "CODE", 9);
        shared::OpenTable(c, "creditor", 9, "CODE", 10);
        Text1[6].setEnabled(true);
        Text1[7].setEnabled(true);
    }
    shared::OpenTable(c, "comments", 10, "MSGNUM", 11);
    // The blank entry comes first and is selected below, so an e-mail carries no standard message
    // until one is picked.
    Combo3.AddItem("");
    FillPickList(s_, 10, 54);
    Combo3.setListIndex(0);
    // The table serves only to fill the list, so its slot is given back at once.
    CloseSlot(s_, 10, 11);
    // The current week is preselected: parity 1 gives Week 1, any other value Week 2.
    // Command3_Click reads this choice.
    Option1[c.WeekParity == 1 ? 0 : 1].setValue(true);
    // From here on a click in the product list counts as the user's own pick (see Combo2_Click).
    s_.SearchState = 0;
    ShowCounter();
}

void sOrder::Form_Unload(int& /*Cancel*/) {
    s_.FormActive = 0;
    CloseTables(s_);
}

void sOrder::Form_KeyDown(int& KeyCode, int /*Shift*/) {
    switch (KeyCode) {
        case vbKeyF1:
            KeyCode = 0;
            s_.OpenForm("CustSrch");
            break;
        case vbKeyF2: {
            KeyCode = 0;
            // The box with the focus was never left: it is normalised as leaving would; a
            // supplier other than the order loaded loads that order instead of saving.
            Control* active = ActiveControl();
            if (active == &Text1[0]) {
                Text1[0].setText(shared::CheckDate(s_.core, Text1[0].Text()));
            } else if (active == &Text1[2] || active == &Text1[8]) {
                auto& box = active == &Text1[2] ? Text1[2] : Text1[8];
                box.setText(shared::IntPadLeft(box.Text(), 2));
                SetOrderLabel();
            } else if (active == &Combo1) {
                // The key is supplier (4), round (2) and date (8), built just as ExistOrder leaves
                // it in loaded_. When it differs, the list still belongs to another order and must
                // not be saved under this supplier.
                if (SupplierCode() + shared::IntPadLeft(Text1[2].Text(), 2) + Ymd() != loaded_) {
                    if (!KeepTypedLines()) ExistOrder();
                    // Leaves the switch without saving, whether the other order was loaded or the
                    // typed lines were kept; a second F2 is needed to save.
                    break;
                }
            }
            Command1_Click();
            break;
        }
        case vbKeyF4:
            KeyCode = 0;
            // ProductLeft is handed over so that a product found by the search can go through the
            // same steps as a typed code.
            PickProduct(s_, Text1[3], Text1[4], [this] { ProductLeft(); });
            break;
        case vbKeyEscape:
            KeyCode = 0;
            // Escape takes the Exit button's way, so its question about the lines in the list is
            // asked here too.
            Command4_Click();
            break;
        default:
            break;
    }
}

void sOrder::Text1_KeyPress(int Index, int& KeyAscii) {
    // The box that Enter moves to, by index: 0, 1, 2, 8, then the supplier (-2), whose own handler
    // goes on to 3, then 4 and 5. From 5 it returns to 3 for the next product, and 6 leads to 7.
    // With -1 the key is left alone.
    static const int next[] = {1, 2, 8, 4, 5, 3, 7, -1, -2, -1};
    if (Index < 0 || Index > 9 || next[Index] == -1) return;
    if (next[Index] == -2)
        EnterMovesTo(KeyAscii, Combo1);
    else
        EnterMovesTo(KeyAscii, Text1[next[Index]]);
}

void sOrder::Text1_LostFocus(int Index) {
    shared::Core& c = s_.core;
    switch (Index) {
        case 0:
            Text1[0].setText(shared::CheckDate(c, Text1[0].Text()));
            SetOrderLabel();
            break;
        case 1: {
            const std::string t = shared::ProcTime(Text1[1].Text());
            // The first four characters are taken as hours and minutes, so 0930 becomes 09:30; a
            // blank result leaves the box as it is.
            if (!shared::Trim(t).empty()) Text1[1].setText(t.substr(0, 2) + ":" + t.substr(2, 2));
            break;
        }
        case 2:
        case 8:
            Text1[Index].setText(shared::IntPadLeft(Text1[Index].Text(), 2));
            SetOrderLabel();
            break;
        case 3:
            ProductLeft();
            break;
        case 5:
            // Leaving the units box is what puts the line into the list; there is no separate
            // button for it.
            AddProdO();
            break;
        case 6:
            FfsLeft();
            break;
        default:
            break;
    }
}

std::string sOrder::SupplierCode() const {
    // The entry begins with the code; with no supplier selected the result is empty.
    return Combo1.Text().substr(0, 4);
}

std::string sOrder::Ymd() const {
    // A blank date gives an empty text, so a key built from it is 6 characters long instead of 14
    // and matches no complete key.
    return shared::Trim(Text1[0].Text()).empty() ? "" : shared::DmyToYmd(Text1[0].Text());
}

void sOrder::SetOrderLabel() {
    const std::string d = Text1[0].Text();
    // The century is dropped from a full date: 31/12/2024 becomes 31/12/24, and with round 12 and
    // truck 34 the label reads "R12 31/12/24 T34". A date of another length is shown as typed.
    const std::string dmy = d.size() == 10 ? d.substr(0, 6) + d.substr(8, 2) : d;
    Label1[9].setCaption("R" + Text1[2].Text() + " " + dmy + " T" + Text1[8].Text());
}

void sOrder::ShowCounter() {
    Frame1.setCaption(ItemCaption(s_));
}

void sOrder::ProductLeft() {
    shared::Core& c = s_.core;
    if (!supp::PadProductCode(Text1[3])) return;
    // Tells Combo2_Click that the selection set below is not the user's pick; without it the focus
    // would jump to the crates box. It must be back at 0 on leaving, or later picks would be
    // ignored.
    s_.SearchState = 3;
    const std::string code = Text1[3].Text();
    // A code that is zero as a number counts as no product and is neither looked up nor checked.
    if (shared::ToInt(code) != 0) {
        if (shared::SeekRecord(c, code, 3) == 0 && Combo2.ListCount() > 0) {
            // The product's entry, else entry 0 or 1.
            int at = supp::ProductEntry(Combo2, code);
            if (at < 0) at = Combo2.ListCount() > 1 && Combo2.List(1).substr(0, 4) == code ? 1 : 0;
            Combo2.setListIndex(at);
        }
        // Runs even when the product was not found, so that the check can report it. Its result is
        // not used here.
        ChkPprodO();
    }
    s_.SearchState = 0;
}

void sOrder::FfsLeft() {
    shared::Core& c = s_.core;
    Label1[13].setCaption("");
    // The code is brought to four characters, 12 becoming 0012, before it is used as a key; 0000
    // stands for no customer.
    Text1[6].setText(shared::IntZeroPad(shared::UCase(Text1[6].Text()), 4));
    const std::string code = Text1[6].Text();
    if (code == "0000" || !ffs_) return;
    if (shared::SeekRecord(c, code, 1) != 0) return;
    // The name is taken now because the creditor seek below replaces RecStr; it is shown only once
    // the creditor record proves usable.
    const std::string name = FieldAt(c.RecStr, cu::NAME);
    if (shared::SeekRecord(c, code, 9) != 0) return;
    // The customer is accepted only with a supplier contract number on its creditor record.
    // Otherwise the code is cleared and the focus returns, so that another can be typed.
    if (!shared::Trim(FieldAt(c.RecStr, cr::SUPPCONTNO)).empty()) {
        Label1[13].setCaption(name);
        Text1[7].SetFocus();
    } else {
        MsgBox("No NFL code for this customer! " + code);
        Text1[6].setText("");
        Text1[6].SetFocus();
    }
}

int sOrder::ChkPprodO() {
    std::string msg;
    const int rc =
        supp::CheckItemProduct(s_, List1, Text1[3].Text(), List1.ListCount(), 3, msg);
    if (!msg.empty()) MsgBox(msg);
    return rc;
}

// Needs the product in ProdRec beforehand, for code, description and units per crate. At 12 units
// a crate, 30 units show as 2 crates, 6 units and total 30. ShowItem and List1_Click read crates
// and units back from fixed columns, so a changed width here must be changed there as well.
std::string sOrder::OrderLine(long qty) const {
    const supp::InCrates in = supp::SplitCrates(qty, supp::UnitsPerCrate(s_.ProdRec));
    return FieldAt(s_.ProdRec, pr::CODE) + " " + FieldAt(s_.ProdRec, pr::DESCRIPTN) +
           shared::IntPadLeft(std::to_string(in.crates), 5) +
           shared::IntPadLeft(std::to_string(in.units), 5) +
           shared::IntPadLeft(std::to_string(qty), 6);
}

// Turns the product, crates and units boxes into one list line. An unusable code or a product not
// on file ends it without a message and leaves the list as it was.
void sOrder::AddProdO() {
    shared::Core& c = s_.core;
    if (!supp::PadProductCode(Text1[3])) return;
    if (shared::SeekRecord(c, Text1[3].Text(), 3) != 0) return;
    s_.ProdRec = c.RecStr;
    const long u = supp::UnitsPerCrate(s_.ProdRec);
    const long q = supp::TypedQty(Text1[4], Text1[5], u);
    // Checked before the boxes or the list are touched, so the typed figures stay for the user to
    // correct.
    if (q > shared::kMaxOrderQty) {
        MsgBox("The total of a line cannot be more than 32767 units!");
        Text1[4].SetFocus();
        return;
    }
    // Shows the total in whole crates and loose units again: at 12 a crate, 1 crate and 18 units
    // become 2 crates and 6 units.
    supp::ShowInCrates(Text1[4], Text1[5], q, u);
    // With three lines ItemCount is 4: ItemNo 4 adds a new line, while ItemNo 2 replaces the
    // second. When the line is not placed, the boxes keep what was typed.
    if (!supp::PlaceItemLine(s_, List1, OrderLine(q), s_.ItemNo >= s_.ItemCount,
                             "Product exists!"))
        return;
    ShowItem();
    ShowCounter();
    supp::ScrollToItem(s_, List1);
}

void sOrder::ShowItem() {
    // ItemNo counts from 1 and the list from 0. When ItemNo equals ItemCount there is no such line
    // yet, and the empty text blanks all three boxes for a new one.
    const std::string line =
        s_.ItemNo >= 1 && s_.ItemNo < s_.ItemCount && s_.ItemNo <= List1.ListCount()
            ? List1.List(s_.ItemNo - 1)
            : std::string();
    Text1[3].setText(shared::Trim(shared::FieldAt(line, 1, 4)));
    Text1[4].setText(shared::Trim(shared::FieldAt(line, 33, 3)));
    Text1[5].setText(shared::Trim(shared::FieldAt(line, 37, 4)));
}

void sOrder::Combo2_Click() {
    // The list is also set by the program: ProductLeft marks that with SearchState 3, Form_Load
    // with ItemNo -1. In both cases the focus must not move.
    if (s_.SearchState != 0 || s_.ItemNo < 0) return;
    Text1[3].setText(Combo2.Text().substr(0, 4));
    Text1[4].SetFocus();
}

void sOrder::List1_Click() {
    const int i = List1.ListIndex();
    if (i < 0) return;
    // Makes the clicked line the current item, so that AddProdO replaces it instead of adding
    // another.
    s_.ItemNo = i + 1;
    const std::string line = List1.List(i);
    Text1[3].setText(shared::FieldAt(line, 1, 4));
    Text1[4].setText(shared::Trim(shared::FieldAt(line, 33, 3)));
    Text1[5].setText(shared::Trim(shared::FieldAt(line, 37, 4)));
    // Brings the product list in line with the clicked item and runs the product check, as for a
    // typed code.
    ProductLeft();
    ShowCounter();
}

// Hands over the lines and key of the last load with the key now in the boxes. The callers load an
// order only when this returns false.
bool sOrder::KeepTypedLines() {
    return supp::KeepTypedList(*this, List1, loadedLines_, loaded_,
                               SupplierCode() + shared::IntPadLeft(Text1[2].Text(), 2) + Ymd(),
                               "round");
}

// Fills the form with the order on file for the supplier, round and date in the boxes, replacing
// the list without asking; callers that must protect typed lines ask KeepTypedLines first.
void sOrder::ExistOrder() {
    shared::Core& c = s_.core;
    if (!suppMore_) return;
    const std::string d = Ymd();
    Text1[2].setText(shared::PadLeft(shared::Trim(Text1[2].Text()), 2));
    const std::string round = Text1[2].Text();
    const std::string supp = SupplierCode();
    s_.ItemNo = s_.ItemCount = 0;
    Text1[6].setText("");
    Text1[7].setText("");
    List1.Clear();
    xb::Table* t = c.DbHandle[6];
    bool first = true;
    // Starts at the first record of the key and steps on in tag order until supplier, round or
    // date changes. With no such order the loop never runs and the form shows an empty one.
    for (int rc = shared::SeekRecord(c, supp + round + d, 6); rc == 0; rc = xb::d4skip(t, 1)) {
        const std::string rec = shared::ReadRecord(c, 6);
        // The field TRUCK of the order table is compared with the round, not with the load truck.
        if (FieldAt(rec, od::CODE) != supp || FieldAt(rec, od::TRUCK) != round ||
            FieldAt(rec, od::DATE) != d)
            break;
        if (first) {
            // The load truck is read at offset 27 of the order's first record only; later records
            // do not change it.
            Text1[8].setText(rec.substr(27, 2));
            SetOrderLabel();
            first = false;
        }
        // A product no longer on file gives a blank code and description.
        shared::SeekRecord(c, FieldAt(rec, od::PRODCODE), 3);
        s_.ProdRec = c.RecStr;
        List1.AddItem(OrderLine(shared::ToInt(FieldAt(rec, od::ORDERQTY))));
        ++s_.ItemNo;
    }
    // One past the last line: three lines leave ItemNo and ItemCount at 4, so ShowItem blanks the
    // boxes and the next product typed is added.
    ++s_.ItemNo;
    s_.ItemCount = s_.ItemNo;
    ShowItem();
    if (ffs_ && shared::SeekRecord(c, supp + round + d, 8) == 0 &&
        c.RecStr.compare(1, 14, supp + round + d) == 0) {
        Text1[6].setText(shared::Trim(FieldAt(c.RecStr, ff::FFSCUST)));
        Text1[7].setText(shared::Trim(FieldAt(c.RecStr, ff::CUSTORDNO)));
    }
    // Taken after the list is complete. The key and the lines serve KeepTypedLines and the F2
    // test; the two stored copies keep the records as they were when shown.
    loaded_ = supp + round + d;
    loadedLines_ = shared::ListLines(List1);
    orderShown_ = StoredOrder(supp, round, d);
    ffsShown_ = StoredFfs(supp, round, d);
    ShowCounter();
}

shared::LoadStamp sOrder::StoredOrder(const std::string& supp, const std::string& round,
                                      const std::string& d) {
    return supp::StampDay(s_.core, 6, supp, round, d, "", od::TRUCK, od::TRUCK);
}

std::string sOrder::StoredFfs(const std::string& supp, const std::string& round,
                              const std::string& d) {
    shared::Core& c = s_.core;
    // Empty both when these orders are not in use and when none is on file for the key; otherwise
    // the whole record is returned, deletion mark included.
    if (!ffs_ || shared::SeekRecord(c, supp + round + d, 8) != 0 ||
        c.RecStr.compare(1, 14, supp + round + d) != 0)
        return "";
    return c.RecStr;
}

void sOrder::Command3_Click() {
    shared::Core& c = s_.core;
    if (shared::Trim(Text1[0].Text()).empty()) {
        MsgBox("Invalid date!");
        return;
    }
    // The standing orders are added up for the chosen week, the round as a number and the date,
    // with the check box for the specific supplier passed along.
    const std::vector<shared::OrderLine> lines = supp::StandingQuantities(
        s_, Option1[0].Value() ? 1 : 2, shared::ToInt(Text1[2].Text()), SupplierCode(),
        Check1[4].Value() == vbChecked, Ymd());
    List1.Clear();
    for (const shared::OrderLine& line : lines) {
        // A product no longer on file is left out here, whereas ExistOrder keeps its line with a
        // blank description.
        if (shared::SeekRecord(c, line.ProdCode, 3) != 0) continue;
        s_.ProdRec = c.RecStr;
        List1.AddItem(OrderLine(line.Qty));
    }
    // The next item is a new one behind the last line. The loaded key and lines are not renewed,
    // since this list has not come from a stored order.
    s_.ItemNo = s_.ItemCount = List1.ListCount() + 1;
    ShowItem();
    ShowCounter();
    Text1[3].SetFocus();
}

void sOrder::Command2_Click() {
    const int removed = supp::RemovePickedLine(s_, List1);
    if (removed == 0) return;
    // The boxes are refilled only when the current item is the number just removed; otherwise what
    // they hold belongs to another item and stays, and only the counter changes.
    if (s_.ItemNo == removed) {
        ShowItem();
        ShowCounter();
        supp::ScrollToItem(s_, List1);
        Text1[3].SetFocus();
    } else {
        ShowCounter();
    }
}

void sOrder::Command4_Click() {
    // Any line in the list brings up the question, changed or not, and No is the default button,
    // so a stray Enter keeps the form open. An empty list closes it at once.
    if (List1.ListCount() > 0 && MsgBox("Forget Changes?", vbYesNo + vbDefaultButton2) != vbYes)
        return;
    Unload();
}

}  // namespace vezo
