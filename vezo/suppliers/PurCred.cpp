// The purchase credit form: its controls and layout (by the width of purcred), load and unload,
// the keys, the boxes' Enter order and leaving steps, the credit on file, the item check and the
// credit lines with their totals. The save and the line delete are in PurCredSave.cpp.
#include "vezo/suppliers/PurCred.h"

#include "platform/forms/Constants.h"
#include "platform/xbase/Calls.h"
#include "shared/pricing/PurchaseValue.h"
#include "shared/records/DateEntry.h"
#include "shared/records/RecordFields.h"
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
namespace pc = shared::schema::purcred;
namespace pr = shared::schema::product;

}  // namespace

PurCred::PurCred(State& s) : Form(s.core.Rt, "PurCred"), s_(s) {
    setCaption("Purchase Credits       <F4> Product Search");
    Form::Move(0, 0, 10500, 6720);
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
    label(0, "Date", 120, 150, 540);
    Text1[0].Move(720, 120, 1215, 315);
    Text1[0].setMaxLength(10);
    label(1, "Truck", 2100, 150, 600);
    Text1[1].Move(2700, 120, 375, 315);
    Text1[1].setMaxLength(2);
    label(2, "Supplier", 3240, 150, 780);
    Combo1.setStyle(vbComboDropDownList);
    Combo1.Move(4080, 120, 2760, 315);
    label(8, "Docket No.", 120, 570, 1020);
    Text1[4].Move(1200, 540, 1095, 315);
    Text1[4].setMaxLength(8);

    Label7.setCaption("  Item");
    Label7.Move(120, 960, 2400, 255);
    label(3, "Product", 120, 1290, 780);
    Text1[2].Move(960, 1260, 615, 315);
    Text1[2].setMaxLength(4);
    Label8.Move(1680, 1290, 3000, 255);
    label(4, "Quantity", 4800, 1290, 840);
    Text1[3].Move(5700, 1260, 735, 315);
    Text1[3].setMaxLength(5);

    label(5, "Item                            Qty     Price  Amount", 120, 1740, 6720);
    // A fixed-pitch font, the same for the heading and the list: CreditLine lines its columns up
    // with blanks alone.
    Label1[5].setFontName("Courier New");
    Label1[5].setFontSize(8.25);
    List1.setFontName("Courier New");
    List1.setFontSize(8.25);
    List1.Move(120, 1980, 6720, 3000);

    Frame1.setCaption("Summary");
    Frame1.Move(120, 5040, 6720, 600);
    Label* totals[] = {&Label10, &Label11, &Label12};
    const char* totalCaptions[] = {"Amount", "Tax", "Total"};
    for (int i = 0; i < 3; ++i) {
        totals[i]->setContainer(&Frame1);
        totals[i]->setCaption(totalCaptions[i]);
        totals[i]->setFontName("Courier New");
        totals[i]->setFontSize(8.25);
        totals[i]->Move(120 + i * 2180, 270, 2100, 240);
    }
    Command1.setCaption("Sa&ve");
    Command2.setCaption("&Delete Item");
    Command3.setCaption("E&xit");
    CommandButton* buttons[] = {&Command1, &Command2, &Command3};
    for (int i = 0; i < 3; ++i) buttons[i]->Move(120 + i * 1560, 5760, 1440, 420);

    label(6, "Products", 6960, 150, 3360);
    List2.setFontName("Courier New");
    List2.setFontSize(8.25);
    List2.Move(6960, 420, 3360, 5760);

    // Tab follows the same path as Enter: the boxes that identify the credit first, then the item
    // boxes.
    Control* order[] = {&Text1[0], &Text1[1], &Combo1,   &Text1[4], &Text1[2], &Text1[3],
                        &List1,    &Command1, &Command2, &Command3, &List2};
    int tab = 0;
    for (Control* c : order) c->setTabIndex(tab++);

    Text1.on(&TextBox::GotFocus, [this](int i) { SelectAll(Text1[i]); });
    Text1.on(&TextBox::KeyPress, [this](int i, int& k) { Text1_KeyPress(i, k); });
    Text1.on(&TextBox::LostFocus, [this](int i) { Text1_LostFocus(i); });
    // ByDocket is asked at each key press, since the table layout is known only once Form_Load has
    // opened purcred.
    Combo1.KeyPress = [this](int& k) {
        if (ByDocket())
            EnterMovesTo(k, Text1[4]);
        else
            EnterMovesTo(k, Text1[2]);
    };
    Combo1.LostFocus = [this] { Combo1_LostFocus(); };
    List1.Click = [this] { List1_Click(); };
    List2.Click = [this] { List2_Click(); };
    Command1.Click = [this] { Command1_Click(); };
    Command2.Click = [this] { Command2_Click(); };
    Command3.Click = [this] { Unload(); };
}

void PurCred::Form_Load() {
    shared::Core& c = s_.core;
    const shared::ConfigRecords& cfg = s_.cfg;
    c.FuncCode = 23;
    shared::SetPurchasePricing(pricing_, cfg);
    shared::OpenTable(c, "supplier", 1, "CODE", 1);
    FillPickList(s_, 1, 31);
    if (Combo1.ListCount() > 0)
        Combo1.setListIndex(0);
    else
        MsgBox("No Suppliers entered!");
    shared::OpenTable(c, "product", 2, "CODE", 10);
    FillPickList(s_, 2, 32);
    shared::OpenTable(c, "prdprice", 3, "CODE", 11);
    shared::OpenTable(c, "purcred", 4, "CODE", 12);
    // A second tag on the same table. The save selects it while it writes the listed lines, then
    // goes back to tag 12.
    c.TagHandle[13] = xb::d4tag(c.DbHandle[4], "CODEDATE");
    // Without a docket a record is 24 characters: 1 leading, supplier 4, date 8, product 4,
    // quantity 5 and truck 2. The docket adds 8 more, so a greater width means the field is there.
    docketLayout_ = xb::d4recWidth_v(c.DbHandle[4]) > 24;
    Text1[4].setVisible(docketLayout_);
    Label1[8].setVisible(docketLayout_);
    if (cfg.Config1.LedgerOn() == "1") shared::OpenTable(c, "genled", 7, "CODE", 17);
    if (cfg.Config1.SummaryOn() == "1") shared::OpenTable(c, "summary", 8, "DATE", 18);
    s_.ItemNo = s_.ItemCount = 0;
    // Already in the two-character form that leaving the box gives, so it matches the truck as
    // stored.
    Text1[1].setText(" 1");
}

void PurCred::Form_Unload(int& /*Cancel*/) {
    CloseTables(s_);
}

// Both are needed: the table must have the docket field and the setting must ask for it. The save
// still writes the docket whenever the field exists.
bool PurCred::ByDocket() const {
    return docketLayout_ && s_.cfg.Config2.PurchByDocket() == "1";
}

void PurCred::Form_KeyDown(int& KeyCode, int /*Shift*/) {
    switch (KeyCode) {
        case vbKeyF2: {
            KeyCode = 0;
            // The box with the focus was never left: the date is checked as leaving would; a
            // supplier or docket other than the credit loaded loads it instead of saving.
            Control* active = ActiveControl();
            if (active == &Text1[0]) {
                Text1[0].setText(shared::CheckDate(s_.core, Text1[0].Text()));
            } else if (active == &Combo1 || active == &Text1[4]) {
                if (active == &Text1[4]) Text1[4].setText(shared::IntPadLeft(Text1[4].Text(), 8));
                // Whether the typed lines stay or the other credit is loaded, this F2 saves
                // nothing. The user sees the result and presses F2 again.
                if (CreditKey() != loaded_) {
                    if (!KeepTypedLines()) ExistPurchCred();
                    break;
                }
            }
            Command1_Click();
            break;
        }
        case vbKeyF4:
            KeyCode = 0;
            // ProductLeft is handed over so that a picked product can get the same padding and
            // check as a typed one.
            PickProduct(s_, Text1[2], Text1[3], [this] { ProductLeft(); });
            break;
        case vbKeyEscape:
            KeyCode = 0;
            Unload();
            break;
        default:
            break;
    }
}

void PurCred::Text1_KeyPress(int Index, int& KeyAscii) {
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
            // Enter on the quantity is what adds the line. Leaving the box in another way adds
            // nothing, as Text1_LostFocus has no case for it; the save then takes up a product
            // still in the boxes.
            if (KeyAscii == vbKeyReturn) {
                KeyAscii = 0;
                AddPCprod();
                Text1[2].SetFocus();
            }
            break;
        case 4:
            EnterMovesTo(KeyAscii, Text1[2]);
            break;
        default:
            break;
    }
}

void PurCred::Text1_LostFocus(int Index) {
    shared::Core& c = s_.core;
    switch (Index) {
        case 0:
            Text1[0].setText(shared::CheckDate(c, Text1[0].Text()));
            // Holds the typed date itself in year-month-day order, or nothing when the box is
            // empty.
            c.TransWeek = Text1[0].Text().empty() ? "" : shared::DmyToYmd(Text1[0].Text());
            // Leaving the date leads to the truck, and leaving the truck to the supplier, wherever
            // the user was heading, so the key is filled in order before a credit is loaded.
            Text1[1].SetFocus();
            break;
        case 1:
            Text1[1].setText(shared::IntPadLeft(Text1[1].Text(), 2));
            Combo1.SetFocus();
            break;
        case 2:
            ProductLeft();
            break;
        case 4:
            // Padded before anything compares it: CreditKey and ExistPurchCred use the box's text
            // as it stands.
            Text1[4].setText(shared::IntPadLeft(Text1[4].Text(), 8));
            // The setting alone is enough here, because the box is hidden when the table has no
            // docket field.
            if (s_.cfg.Config2.PurchByDocket() == "1" && !KeepTypedLines()) ExistPurchCred();
            break;
        default:
            break;
    }
}

void PurCred::Combo1_LostFocus() {
    // With dockets the key is not complete until the docket box is left, so loading waits for
    // that; otherwise the supplier completes it.
    if (ByDocket())
        Text1[4].SetFocus();
    else if (!KeepTypedLines())
        ExistPurchCred();
}

void PurCred::ProductLeft() {
    // An empty box stays empty: there is no product to check.
    if (supp::PadProductCode(Text1[2])) ChkPCprod();
}

int PurCred::ChkPCprod() {
    std::string msg;
    // ItemCount is one more than the number of listed lines once a credit is loaded, so three
    // lines make it 4 and 3 is passed. The save reads a result other than 0 as product not found.
    const int rc = supp::CheckItemProduct(s_, List1, Text1[2].Text(), s_.ItemCount - 1, 2, msg);
    Label8.setCaption(msg.empty() ? FieldAt(s_.ProdRec, pr::DESCRIPTN) : msg);
    return rc;
}

// Builds fixed columns that other methods cut apart again: product 1-4, description 6-30, quantity
// 31-36, then the money. A quantity of 24 stands as four blanks and 24. ShowItem and List1_Click
// read the quantity from column 31, the save its last five characters and CalcPCtotal the money,
// so a change of width must be made in all of them.
std::string PurCred::CreditLine(const std::string& prod, const std::string& desc, long qty,
                                const std::string& ymd) {
    const shared::PurchaseValue v = shared::ValuePurchase(pricing_, s_.core, s_.cfg, prod, ymd, qty);
    return prod + " " + shared::PadRight(desc, 25) + shared::IntPadLeft(std::to_string(qty), 6) +
           supp::ValueColumns(v);
}

void PurCred::AddPCprod() {
    shared::Core& c = s_.core;
    // An empty box or an unknown code ends here without a message; the save therefore runs
    // ChkPCprod before it calls this.
    if (shared::Trim(Text1[2].Text()).empty() ||
        shared::SeekRecord(c, shared::IntZeroPad(Text1[2].Text(), 4), 2) != 0)
        return;
    // Kept aside, because c.RecStr holds just the latest record looked up.
    s_.ProdRec = c.RecStr;
    const long q = shared::ToLong(Text1[3].Text());
    Text1[3].setText(shared::IntPadLeft(std::to_string(q), 5));
    if (q == 0) return;
    const std::string line = CreditLine(FieldAt(s_.ProdRec, pr::CODE),
                                        FieldAt(s_.ProdRec, pr::DESCRIPTN), q,
                                        shared::DmyToYmd(Text1[0].Text()));
    // ItemNo equal to ItemCount means the boxes stand on the blank entry after the last line, so
    // the line is new; a lower ItemNo is a listed line being changed. On false the boxes and
    // totals stay as they are.
    if (!supp::PlaceItemLine(s_, List1, line, s_.ItemNo == s_.ItemCount,
                             "Product has been entered!"))
        return;
    ShowItem();
    CalcPCtotal();
    Label7.setCaption(ItemCaption(s_));
    supp::ScrollToItem(s_, List1);
}

void PurCred::ShowItem() {
    // ItemNo counts from 1 and the list from 0. With three lines ItemCount is 4: ItemNo 2 shows
    // List(1), and ItemNo 4 gives an empty line that clears both boxes.
    const std::string line = s_.ItemNo < s_.ItemCount ? List1.List(s_.ItemNo - 1) : std::string();
    Text1[2].setText(shared::FieldAt(line, 1, 4));
    Text1[3].setText(shared::Trim(shared::FieldAt(line, 31, 6)));
}

// Worked out from the list's text, not the records, so unsaved lines count too. Call it after each
// change to List1.
void PurCred::CalcPCtotal() {
    supp::ShowTotals(List1, 47, 56, Label10, "Amount    $", Label11, Label12);
}

// Truck and docket are padded here because records hold them right-aligned: a bare 1 would not
// match a stored blank and 1. An empty docket stands for credits not kept by docket.
shared::LoadStamp PurCred::StampOnFile() {
    return supp::StampDay(s_.core, 4, Combo1.Text().substr(0, 4),
                          shared::IntPadLeft(Text1[1].Text(), 2), shared::DmyToYmd(Text1[0].Text()),
                          ByDocket() ? shared::IntPadLeft(Text1[4].Text(), 8) : "", pc::TRUCK,
                          pc::INVOICENUM);
}

// Supplier, truck and date run together: supplier 0012, truck 1 and 5 March 2024 give "0012
// 120240305". The docket is added unpadded, so its box must be padded before keys are compared.
std::string PurCred::CreditKey() {
    std::string key = Combo1.Text().substr(0, 4) + shared::IntPadLeft(Text1[1].Text(), 2) +
                      shared::DmyToYmd(Text1[0].Text());
    if (ByDocket()) key += Text1[4].Text();
    return key;
}

// Asked before a load that follows from leaving a box or from F2, since ExistPurchCred clears the
// list and typed lines would be lost.
bool PurCred::KeepTypedLines() {
    return supp::KeepTypedList(*this, List1, loadedLines_, loaded_, CreditKey());
}

void PurCred::ExistPurchCred() {
    shared::Core& c = s_.core;
    s_.ItemNo = s_.ItemCount = 0;
    List1.Clear();
    const std::string d = shared::DmyToYmd(Text1[0].Text());
    const std::string code = Combo1.Text().substr(0, 4);
    const std::string truck = shared::IntPadLeft(Text1[1].Text(), 2);
    xb::Table* t = c.DbHandle[4];
    // The key runs supplier, truck, date, so the credit's records stand together and the first one
    // that differs ends the walk.
    for (int rc = shared::SeekRecord(c, code + truck + d, 4); rc == 0; rc = xb::d4skip(t, 1)) {
        const std::string rec = shared::ReadRecord(c, 4);
        if (FieldAt(rec, pc::CODE) != code || FieldAt(rec, pc::DATE) != d ||
            FieldAt(rec, pc::TRUCK) != truck)
            break;
        // The docket is not part of the key sought, so another docket's record is passed over and
        // the walk goes on.
        if (ByDocket() && FieldAt(rec, pc::INVOICENUM) != Text1[4].Text()) continue;
        const std::string prod = FieldAt(rec, pc::PRODCODE);
        shared::SeekRecord(c, prod, 2);
        // The record holds a quantity but no money, so the value is worked out again for the
        // credit's date.
        List1.AddItem(CreditLine(prod, FieldAt(c.RecStr, pr::DESCRIPTN),
                                 shared::ToInt(FieldAt(rec, pc::QTY)), d));
        ++s_.ItemNo;
    }
    // Key, lines and stamp are taken together from the same load: the first two show whether the
    // user has changed anything, the stamp whether the file has.
    loaded_ = CreditKey();
    loadedLines_ = shared::ListLines(List1);
    onFile_ = StampOnFile();
    CalcPCtotal();
    // Moves to the blank entry after the last line: three records give ItemNo and ItemCount 4,
    // none gives 1.
    ++s_.ItemNo;
    s_.ItemCount = s_.ItemNo;
    Text1[2].setText("");
    Text1[3].setText("");
    Label7.setCaption(ItemCaption(s_));
}

void PurCred::List1_Click() {
    const int i = List1.ListIndex();
    if (i < 0) return;
    // Points the boxes at this line, so that AddPCprod changes it instead of adding another.
    s_.ItemNo = i + 1;
    const std::string line = List1.List(i);
    Text1[2].setText(shared::FieldAt(line, 1, 4));
    Text1[3].setText(shared::Trim(shared::FieldAt(line, 31, 6)));
    Text1[3].SetFocus();
}

void PurCred::List2_Click() {
    if (List2.ListIndex() < 0) return;
    // Each row of the product list begins with the four-character code.
    Text1[2].setText(List2.List(List2.ListIndex()).substr(0, 4));
    ChkPCprod();
    Text1[3].SetFocus();
}

}  // namespace vezo
