// The purchase form: its controls and layout, load and unload, the keys, the boxes' Enter order
// and leaving steps, the purchase on file, the item check and the item lines with their totals.
// The save and the deletions of lines are in PurchaseSave.cpp.
#include "vezo/suppliers/Purchase.h"

#include <algorithm>

#include "platform/forms/Constants.h"
#include "platform/xbase/Calls.h"
#include "shared/pricing/PurchaseValue.h"
#include "shared/records/DateEntry.h"
#include "shared/records/RecordFields.h"
#include "shared/records/Tables.h"
#include "shared/schema/Tables.h"
#include "shared/text/DateHelpers.h"
#include "shared/text/FieldLimits.h"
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
namespace pu = shared::schema::purchase;
namespace pr = shared::schema::product;

}  // namespace

// Lays out the controls, sets the tab order and ties the events to the methods below. No table is
// open yet, so the lists are filled in Form_Load. The indexes of Label1 and Text1 do not follow
// the screen: the docket box is Text1[5] although it comes before the product box, Text1[2].
Purchase::Purchase(State& s) : Form(s.core.Rt, "Purchase"), s_(s) {
    setCaption("Purchases        <F4> Product Search");
    Form::Move(0, 0, 9525, 6720);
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
    label(0, "Date", 120, 150, 480);
    Text1[0].Move(660, 120, 1215, 315);
    Text1[0].setMaxLength(10);
    label(1, "Truck No.", 2040, 150, 900);
    Text1[1].Move(2940, 120, 375, 315);
    Text1[1].setMaxLength(2);
    label(2, "Supplier", 3480, 150, 780);
    Combo1.setStyle(vbComboDropDownList);
    Combo1.Move(4320, 120, 5010, 315);
    label(4, "Docket No", 120, 570, 900);
    Text1[5].Move(1080, 540, 1095, 315);
    Text1[5].setMaxLength(8);
    Check1[0].setCaption("Retain on Date Change");
    Check1[0].setToolTipText(
        "Allows getting previous date purchase/order and saving as current date");
    Check1[0].Move(2400, 570, 2600, 255);

    Frame1.setCaption("Item");
    Frame1.Move(120, 960, 7020, 780);
    label(5, "Product", 120, 390, 720);
    // The position given just before counts from the corner of the frame, not of the form, as for
    // the other controls of the item frame.
    Label1[5].setContainer(&Frame1);
    Text1[2].setContainer(&Frame1);
    Text1[2].Move(860, 360, 560, 315);
    Text1[2].setMaxLength(4);
    Combo2.setContainer(&Frame1);
    Combo2.setStyle(vbComboDropDownList);
    Combo2.Move(1500, 360, 3060, 315);
    label(6, "Crates", 4640, 390, 600);
    Label1[6].setContainer(&Frame1);
    Text1[3].setContainer(&Frame1);
    Text1[3].Move(5260, 360, 480, 315);
    Text1[3].setMaxLength(3);
    label(8, "Units", 5820, 390, 480);
    Label1[8].setContainer(&Frame1);
    Text1[4].setContainer(&Frame1);
    Text1[4].Move(6320, 360, 600, 315);
    Text1[4].setMaxLength(5);

    Frame2.setCaption(" Summary  ");
    Frame2.Move(7260, 960, 2160, 1080);
    // The captions set here stand only until CalcTotal puts the sums in their place.
    Label* totals[] = {&Label7, &Label8, &Label9};
    const char* totalCaptions[] = {"Purchase ", "Tax", "Total"};
    for (int i = 0; i < 3; ++i) {
        totals[i]->setContainer(&Frame2);
        totals[i]->setCaption(totalCaptions[i]);
        totals[i]->setFontName("Courier New");
        totals[i]->setFontSize(8.25);
        totals[i]->Move(60, 270 + i * 255, 2040, 240);
    }

    // The price and amount columns of the list lines begin at columns 35 and 45.
    label(10, "Base   Inc Levy", 3500, 1800, 1800);
    Label1[10].setFontName("Courier New");
    Label1[10].setFontSize(8.25);
    // The heading and the list share the left edge and a fixed-width font, so the columns that
    // ItemLine builds fall under their names. A change to the widths there has to be carried over
    // to this text.
    label(3, "Item                        Crt  Unit  Price   Amount     Tax  Total Qty", 120, 2040,
          7260);
    Label1[3].setFontName("Courier New");
    Label1[3].setFontSize(8.25);
    List1.setFontName("Courier New");
    List1.setFontSize(8.25);
    List1.Move(120, 2280, 7020, 2640);

    Command1.setCaption("Sa&ve");
    Command2[0].setCaption("&Delete Item");
    Command2[1].setCaption("Delete &All");
    Command3.setCaption("E&xit");
    CommandButton* buttons[] = {&Command1, &Command2[0], &Command2[1], &Command3};
    for (int i = 0; i < 4; ++i) buttons[i]->Move(7260, 2340 + i * 480, 2160, 420);

    Frame3.setToolTipText("For  order  quantities");
    Frame3.Move(120, 4980, 5220, 480);
    Option1[0].setCaption("Week 1");
    Option1[1].setCaption("Week 2");
    Check1[4].setCaption("For Specific Supplier Only");
    Check1[4].setToolTipText("For Supplier selected");
    Option1[0].setContainer(&Frame3);
    Option1[1].setContainer(&Frame3);
    Check1[4].setContainer(&Frame3);
    Option1[0].Move(120, 150, 1000, 255);
    Option1[1].Move(1200, 150, 1000, 255);
    Check1[4].Move(2280, 150, 2880, 255);
    Command4.setCaption("&Get Standing Order Quantities for Day and Truck");
    Command4.setToolTipText("You must SAVE to record these quantities");
    Command4.Move(120, 5580, 5220, 420);
    label(7, " From Purchase Order for ..", 5460, 5000, 3000);
    label(9, "Truck/Round", 5460, 5310, 1100);
    Text6[0].Move(6600, 5280, 375, 315);
    Text6[0].setMaxLength(2);
    label(11, "Pickup Date", 7020, 5310, 1020);
    Text6[1].Move(8100, 5280, 1215, 315);
    Text6[1].setMaxLength(10);
    Command5.setCaption("&Get Info");
    Command5.Move(8100, 5700, 1215, 420);

    // Tab order: the boxes in the order Enter walks them.
    Control* order[] = {&Text1[0],    &Text1[1], &Combo1,     &Text1[5],   &Check1[0], &Text1[2],
                        &Combo2,      &Text1[3], &Text1[4],   &List1,      &Command1,  &Command2[0],
                        &Command2[1], &Command3, &Option1[0], &Option1[1], &Check1[4], &Command4,
                        &Text6[0],    &Text6[1], &Command5};
    int tab = 0;
    for (Control* c : order) c->setTabIndex(tab++);

    Text1.on(&TextBox::GotFocus, [this](int i) { SelectAll(Text1[i]); });
    Text1.on(&TextBox::KeyPress, [this](int i, int& k) { Text1_KeyPress(i, k); });
    Text1.on(&TextBox::LostFocus, [this](int i) { Text1_LostFocus(i); });
    // The docket box is a stop only where purchases are kept by docket; otherwise Enter goes
    // straight to the product box.
    Combo1.KeyPress = [this](int& k) {
        if (s_.cfg.Config2.PurchByDocket() == "1")
            EnterMovesTo(k, Text1[5]);
        else
            EnterMovesTo(k, Text1[2]);
    };
    Combo1.LostFocus = [this] { Combo1_LostFocus(); };
    Combo2.Click = [this] { Combo2_Click(); };
    Combo2.KeyPress = [this](int& k) { EnterMovesTo(k, Text1[3]); };
    // AddProd takes the product from the code box, not from the list, so a product picked in the
    // list has to be copied over. The first four characters of an entry are its code.
    Combo2.LostFocus = [this] { Text1[2].setText(Combo2.Text().substr(0, 4)); };
    List1.Click = [this] { List1_Click(); };
    Command1.Click = [this] { Command1_Click(); };
    Command2.on(&CommandButton::Click, [this](int i) { Command2_Click(i); });
    Command3.Click = [this] { Command3_Click(); };
    WireOrderBoxes();
}

// The pricing values come first, then each list directly after its table is opened. An empty
// supplier or product list is reported but does not keep the form from opening.
void Purchase::Form_Load() {
    shared::Core& c = s_.core;
    const shared::ConfigRecords& cfg = s_.cfg;
    c.FuncCode = 22;
    // Set once for the life of the form; ItemLine prices every line with these values.
    shared::SetPurchasePricing(pricing_, cfg);
    shared::OpenTable(c, "supplier", 1, "CODE", 1);
    FillPickList(s_, 1, 29);
    if (Combo1.ListCount() > 0)
        Combo1.setListIndex(0);
    else
        MsgBox("No Suppliers entered!");
    // Setting the product list is no pick of the user's: the focus stays.
    s_.ItemNo = -1;
    shared::OpenTable(c, "product", 2, "CODE", 10);
    FillPickList(s_, 2, 30);
    if (Combo2.ListCount() > 0)
        Combo2.setListIndex(0);
    else
        MsgBox("No Products entered!");
    // Leaving -1 lets a pick in the product list move the focus again. Item numbers count from 1,
    // so zero means no item yet.
    s_.ItemNo = s_.ItemCount = 0;
    shared::OpenTable(c, "prdprice", 3, "CODE", 11);
    shared::OpenTable(c, "purchase", 4, "CODE", 12);
    c.TagHandle[13] = xb::d4tag(c.DbHandle[4], "CODEDATE");
    // The barcode, ledger and summary tables are opened only where their setting is on. Code that
    // uses slots 5, 7 or 8 must test the same setting first.
    if (cfg.Config3.BarcodeFile() == "1") shared::OpenTable(c, "PBarcode", 5, "PRODCODE", 15);
    shared::OpenTable(c, "truck", 6, "TRUCK", 14);
    if (cfg.Config1.LedgerOn() == "1") shared::OpenTable(c, "genled", 7, "CODE", 17);
    if (cfg.Config1.SummaryOn() == "1") shared::OpenTable(c, "summary", 8, "DATE", 20);
    Option1[c.WeekParity == 1 ? 0 : 1].setValue(true);
    s_.SearchState = 0;
    // Already padded to two characters, as leaving the box would make it.
    Text1[1].setText(" 1");
}

void Purchase::Form_Unload(int& /*Cancel*/) {
    CloseTables(s_);
}

// F2 saves or loads, F4 opens the product search and Esc takes the same way out as the Exit
// button, with its question. Setting KeyCode to zero uses up the key.
void Purchase::Form_KeyDown(int& KeyCode, int /*Shift*/) {
    switch (KeyCode) {
        case vbKeyF2: {
            KeyCode = 0;
            // The box with the focus was never left: the date is checked as leaving would; a
            // supplier or docket other than the purchase loaded loads it instead of saving.
            Control* active = ActiveControl();
            if (active == &Text1[0]) {
                Text1[0].setText(shared::CheckDate(s_.core, Text1[0].Text()));
            } else if (active == &Combo1 || active == &Text1[5]) {
                // The docket goes into the key as it stands in the box, so it must be padded
                // before the comparison; otherwise a docket already loaded would look like a
                // different one.
                if (active == &Text1[5]) Text1[5].setText(shared::IntPadLeft(Text1[5].Text(), 8));
                // With another purchase named, F2 never goes on to save: either the lines are kept
                // as they are or the named purchase is loaded, and a second F2 is needed for the
                // save.
                if (PurchaseKey() != loaded_) {
                    if (!KeepTypedLines()) ExistPurch();
                    break;
                }
            }
            Command1_Click();
            break;
        }
        case vbKeyF4:
            KeyCode = 0;
            // The search gets ProductLeft as its last step, so a product found this way can go
            // through the same check as a typed one.
            PickProduct(s_, Text1[2], Text1[3], [this] { ProductLeft(); });
            break;
        case vbKeyEscape:
            KeyCode = 0;
            Command3_Click();
            break;
        default:
            break;
    }
}

// Enter goes from date to truck to supplier, and from docket to product. Product, crates and units
// form a ring: Enter in the units box returns to the product box, and the loss of focus this
// causes is what adds the line, so items can be entered one after another.
void Purchase::Text1_KeyPress(int Index, int& KeyAscii) {
    switch (Index) {
        case 0:
            EnterMovesTo(KeyAscii, Text1[1]);
            break;
        case 1:
            EnterMovesTo(KeyAscii, Combo1);
            break;
        case 2:
            EnterMovesTo(KeyAscii, Text1[3]);
            break;
        case 3:
            EnterMovesTo(KeyAscii, Text1[4]);
            break;
        case 4:
            EnterMovesTo(KeyAscii, Text1[2]);
            break;
        case 5:
            EnterMovesTo(KeyAscii, Text1[2]);
            break;
        default:
            break;
    }
}

void Purchase::Text1_LostFocus(int Index) {
    shared::Core& c = s_.core;
    switch (Index) {
        case 0: {
            Text1[0].setText(shared::CheckDate(c, Text1[0].Text()));
            // An empty date is not converted but stored as an empty text.
            c.TransWeek = Text1[0].Text().empty() ? "" : shared::DmyToYmd(Text1[0].Text());
            // Without the retain option the user passes the supplier again, which loads the
            // purchase of the new date; with it the lines stay to be saved under the new date.
            if (Check1[0].Value() != vbChecked) Text1[1].SetFocus();
            break;
        }
        case 1:
            Text1[1].setText(shared::IntPadLeft(Text1[1].Text(), 2));
            break;
        case 2:
            ProductLeft();
            break;
        // The entry of an item ends here. The result of AddProd is not needed, since on a refused
        // quantity it has moved the focus itself.
        case 4:
            AddProd();
            break;
        case 5:
            // Must come before KeepTypedLines, whose key takes the docket from the box without
            // padding it.
            Text1[5].setText(shared::IntPadLeft(Text1[5].Text(), 8));
            if (!KeepTypedLines()) ExistPurch();
            break;
        default:
            break;
    }
}

// The supplier completes the key only where purchases are not kept by docket, and then the
// purchase is loaded at once. With dockets the loading waits until the docket box is left.
void Purchase::Combo1_LostFocus() {
    if (s_.cfg.Config2.PurchByDocket() != "1") {
        if (!KeepTypedLines()) ExistPurch();
    } else
        Text1[5].SetFocus();
}

// Moves on to the crates only for a pick of the user's. ProductLeft sets SearchState while it
// chooses an entry itself, and Form_Load holds ItemNo at -1 while it fills the list.
void Purchase::Combo2_Click() {
    if (s_.SearchState == 0 && s_.ItemNo >= 0) Text1[3].SetFocus();
}

void Purchase::ProductLeft() {
    shared::Core& c = s_.core;
    // An empty box stays empty: there is no product to check.
    if (!supp::PadProductCode(Text1[2])) return;
    // Holds Combo2_Click back while the entry is set below. It is set after the early return and
    // cleared at the end, so no way out of the method leaves it standing.
    s_.SearchState = 3;
    const std::string code = Text1[2].Text();
    // A code that reads as zero is not looked up. For that, or for a code not on file, the list
    // stays where it was and the check below still runs.
    if (shared::ToInt(code) != 0 && shared::SeekRecord(c, code, 2) == 0 && Combo2.ListCount() > 0) {
        // The product's entry, else the first is taken.
        Combo2.setListIndex(std::max(0, supp::ProductEntry(Combo2, code)));
    }
    ChkPprod();
    s_.SearchState = 0;
}

// Passes ItemCount - 1 because ItemCount is one more than the number of lines, the extra one being
// the item about to be entered. The user sees a message only when the check has written one.
int Purchase::ChkPprod() {
    std::string msg;
    const int rc = supp::CheckItemProduct(s_, List1, Text1[2].Text(), s_.ItemCount - 1, 2, msg);
    if (!msg.empty()) MsgBox(msg);
    return rc;
}

// Builds a list line from the product in ProdRec, which the caller must have set. The line is also
// where quantities and sums are read back from: code in columns 1-4, name 6-25, crates 26-29,
// units 30-34, then price, amount and tax from 35, 45 and 54, and the whole quantity last.
// ShowItem, List1_Click and CalcTotal cut it at these places, so a width changed here must be
// changed there.
std::string Purchase::ItemLine(long qty, const std::string& ymd) {
    const std::string prod = FieldAt(s_.ProdRec, pr::CODE);
    const supp::InCrates in = supp::SplitCrates(qty, supp::UnitsPerCrate(s_.ProdRec));
    const shared::PurchaseValue v =
        shared::ValuePurchase(pricing_, s_.core, s_.cfg, prod, ymd, qty);
    return prod + " " + shared::PadRight(FieldAt(s_.ProdRec, 10, 20), 20) +
           shared::IntPadLeft(std::to_string(in.crates), 4) +
           shared::IntPadLeft(std::to_string(in.units), 5) + supp::ValueColumns(v) +
           shared::IntPadLeft(std::to_string(qty), 6);
}

// Turns the boxes into a new or changed line of the list. It returns false only when the quantity
// is refused; true also covers the cases where nothing was added, such as an empty box, a product
// not on file or a line that was not placed.
bool Purchase::AddProd() {
    shared::Core& c = s_.core;
    if (shared::Trim(Text1[2].Text()).empty() ||
        shared::SeekRecord(c, shared::IntZeroPad(Text1[2].Text(), 4), 2) != 0)
        return true;
    // SeekRecord leaves the record it found in RecStr. It is copied because ItemLine and the crate
    // size work from ProdRec.
    s_.ProdRec = c.RecStr;
    const long u = supp::UnitsPerCrate(s_.ProdRec);
    const long q = supp::TypedQty(Text1[3], Text1[4], u);
    // A total the purchase record cannot hold is refused at the quantity boxes.
    if (const std::string refused =
            shared::OverFieldLimit("The total of a line", static_cast<double>(q), {pu::QTY.len, 0});
        !refused.empty()) {
        MsgBox(refused);
        // Back to the crates box with the quantity still standing in the boxes, and nothing in the
        // list has changed.
        Text1[3].SetFocus();
        return false;
    }
    supp::ShowInCrates(Text1[3], Text1[4], q, u);
    const std::string line = ItemLine(q, shared::DmyToYmd(Text1[0].Text()));
    // ItemNo equal to ItemCount means a new item; a lower number means that a line already in the
    // list is being changed. When the line is not placed, the boxes and totals stay as they are.
    if (!supp::PlaceItemLine(s_, List1, line, s_.ItemNo == s_.ItemCount, "Product exists!"))
        return true;
    // The line is in the list by now, so the boxes, the totals and the caption can be brought into
    // step with it.
    ShowItem();
    CalcTotal();
    Frame1.setCaption(ItemCaption(s_));
    supp::ScrollToItem(s_, List1);
    return true;
}

// ItemNo counts from 1 and the list from 0, hence the minus one. Beyond the last line an empty
// text is cut up instead, which leaves the boxes blank for a new item.
void Purchase::ShowItem() {
    const std::string line = s_.ItemNo < s_.ItemCount ? List1.List(s_.ItemNo - 1) : std::string();
    Text1[2].setText(shared::Trim(shared::FieldAt(line, 1, 4)));
    // The crates column is four wide from 26, but only its last three characters are read, as many
    // as the box accepts.
    Text1[3].setText(shared::Trim(shared::FieldAt(line, 27, 3)));
    Text1[4].setText(shared::Trim(shared::FieldAt(line, 30, 5)));
}

// 45 and 54 are the columns where the amount and the tax begin in the lines ItemLine builds, so
// the sums come from the list as shown, not from the file.
void Purchase::CalcTotal() {
    supp::ShowTotals(List1, 45, 54, Label7, "Purchase  $", Label8, Label9);
}

// Identifies the purchase that the boxes name: four characters of supplier, two of truck and eight
// of date, with the docket after them where purchases are kept by docket. The truck is padded
// here, so 1 typed with or without a blank gives the same key; the docket is not, and must be
// padded before.
std::string Purchase::PurchaseKey() {
    std::string key = Combo1.Text().substr(0, 4) + shared::IntPadLeft(Text1[1].Text(), 2) +
                      shared::DmyToYmd(Text1[0].Text());
    if (s_.cfg.Config2.PurchByDocket() == "1") key += Text1[5].Text();
    return key;
}

// Hands over the list as it is now, the lines and key of the last loading and the key the boxes
// give now. The callers load only when the answer is false, as ExistPurch clears the list.
bool Purchase::KeepTypedLines() {
    return supp::KeepTypedList(*this, List1, loadedLines_, loaded_, PurchaseKey());
}

// Empties the list and fills it with the records that match supplier, truck and date, priced anew
// for that date. It drops whatever was typed, so the callers ask KeepTypedLines first. At the end
// it records what was loaded, for later comparison.
void Purchase::ExistPurch() {
    shared::Core& c = s_.core;
    const std::string d = shared::DmyToYmd(Text1[0].Text());
    const std::string code = Combo1.Text().substr(0, 4);
    const std::string truck = shared::IntPadLeft(Text1[1].Text(), 2);
    const bool byDocket = s_.cfg.Config2.PurchByDocket() == "1";
    s_.CustRec = code;
    s_.ItemNo = s_.ItemCount = 0;
    List1.Clear();
    xb::Table* t = c.DbHandle[4];
    // Only an exact match starts the loop, so a day without a purchase gives an empty list. The
    // records of one supplier, truck and date lie together in this order, and the first that
    // differs in one of the three ends the walk.
    for (int rc = shared::SeekRecord(c, code + truck + d, 4); rc == 0; rc = xb::d4skip(t, 1)) {
        const std::string rec = shared::ReadRecord(c, 4);
        if (FieldAt(rec, pu::CODE) != code || FieldAt(rec, pu::DATE) != d ||
            FieldAt(rec, pu::TRUCK) != truck)
            break;
        // Passed over and not the end: records of other dockets can lie between those wanted on
        // the same day.
        if (byDocket && FieldAt(rec, pu::INVOICENUM) != Text1[5].Text()) continue;
        // Moves the product table only; the walk goes on from its own place in the purchase table.
        shared::SeekRecord(c, FieldAt(rec, pu::PRODCODE), 2);
        s_.ProdRec = c.RecStr;
        // A product no longer on file keeps its code.
        shared::PutField(s_.ProdRec, pr::CODE, FieldAt(rec, pu::PRODCODE));
        Text1[5].setText(FieldAt(rec, pu::INVOICENUM));
        List1.AddItem(ItemLine(shared::ToInt(FieldAt(rec, pu::QTY)), d));
        ++s_.ItemNo;
    }
    // Done even when no record was found, so an empty purchase counts as loaded too, and F2 from
    // the supplier or docket box then saves instead of loading it again.
    loaded_ = PurchaseKey();
    loadedLines_ = shared::ListLines(List1);
    onFile_ = StampOnFile();
    OrderLinesDone();
}

// Takes the stamp for the same supplier, truck, date and docket that PurchaseKey uses. Where
// purchases are not kept by docket the docket is passed empty.
shared::LoadStamp Purchase::StampOnFile() {
    const bool byDocket = s_.cfg.Config2.PurchByDocket() == "1";
    return supp::StampDay(s_.core, 4, Combo1.Text().substr(0, 4),
                          shared::IntPadLeft(Text1[1].Text(), 2), shared::DmyToYmd(Text1[0].Text()),
                          byDocket ? shared::IntPadLeft(Text1[5].Text(), 8) : "", pu::TRUCK,
                          pu::INVOICENUM);
}

void Purchase::List1_Click() {
    const int i = List1.ListIndex();
    // Without a selected line the index is -1, and there is no text to read.
    if (i < 0) return;
    // Makes the line the current item, so that leaving the units box next changes this line and
    // does not add another.
    s_.ItemNo = i + 1;
    const std::string line = List1.List(i);
    Text1[2].setText(shared::FieldAt(line, 1, 4));
    Text1[3].setText(shared::Trim(shared::FieldAt(line, 27, 3)));
    Text1[4].setText(shared::Trim(shared::FieldAt(line, 30, 5)));
    // Brings the product list to the line's product; SearchState keeps that from moving the focus
    // to the crates box.
    ProductLeft();
    ChkPprod();
    Frame1.setCaption(ItemCaption(s_));
}

// Asks whenever the list holds a line, even if nothing was changed since loading. The second
// button, No, is the default, so pressing Enter at the question keeps the form open.
void Purchase::Command3_Click() {
    if (List1.ListCount() > 0 && MsgBox("Forget Changes?", vbYesNo + vbDefaultButton2) != vbYes)
        return;
    Unload();
}

}  // namespace vezo
