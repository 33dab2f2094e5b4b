// The customer credits' entry: layout, the dates and the customer, the credits on file for a
// credit date, delivery date, customer and truck, the product check and the line list.
#include "vezo/sales/Credits.h"

#include <algorithm>

#include "platform/forms/Constants.h"
#include "platform/forms/Runtime.h"
#include "platform/xbase/Calls.h"
#include "shared/records/DateEntry.h"
#include "shared/records/LoadStamp.h"
#include "shared/records/RecordFields.h"
#include "shared/records/Tables.h"
#include "shared/reports/ReportFile.h"
#include "shared/schema/Tables.h"
#include "shared/text/DateHelpers.h"
#include "shared/text/TextHelpers.h"
#include "vezo/core/CustSearch.h"
#include "vezo/core/EntrySteps.h"
#include "vezo/core/FormHelpers.h"
#include "vezo/core/PickLists.h"
#include "vezo/core/Slots.h"
#include "vezo/core/State.h"
#include "vezo/products/Pricing.h"

namespace vezo {

using shared::engine::Mid;

using namespace forms;
using shared::FieldAt;
namespace cust = shared::schema::customer;
namespace cr = shared::schema::credit;

// Lays out the controls and wires their events; the tables are opened only in Form_Load, so the
// handlers that seek or price need the form loaded first. An entry runs from the dates to the
// customer or truck, whose LostFocus handlers fill the list through ExistCreds, then through
// product, credit type and quantity, where Enter calls TakeLine.
Credits::Credits(State& s) : Form(s.core.Rt, "Credits"), s_(s) {
    setCaption("Customer Credits");
    // Lets Form_KeyDown see F1, F2 and Escape before the box that has the focus.
    setKeyPreview(true);
    Move(0, 0, 11400, 8100);
    Label1[0].setCaption("Credit Date");
    Label1[0].Move(240, 240, 1300, 255);
    CrDate.Move(1620, 200, 1335, 315);
    CrDate.setMaxLength(10);
    Label1[1].setCaption("Delivery Date");
    Label1[1].Move(3120, 240, 1300, 255);
    Cdeldate.Move(4440, 200, 1335, 315);
    Cdeldate.setMaxLength(10);
    CrDay.Move(5880, 240, 1300, 255);
    Label1[2].setCaption("Code");
    Label1[2].Move(240, 640, 1300, 255);
    Text3.Move(1620, 600, 735, 315);
    Text3.setMaxLength(4);
    Label1[3].setCaption("Name");
    Label1[3].Move(2460, 640, 600, 255);
    Text2.Move(3120, 600, 3255, 315);
    Text2.setMaxLength(25);
    List2.setFontName("Courier New");
    List2.setFontSize(9);
    List2.Move(3120, 920, 4455, 2000);
    // Hidden until a name search needs it: it reaches from 920 down to 2920 and so lies over
    // Frame1, which starts at 1080.
    List2.setVisible(false);
    Label1[4].setCaption("Truck");
    Label1[4].Move(6600, 640, 600, 255);
    Text1.Move(7260, 600, 495, 315);
    Text1.setMaxLength(2);
    Label1[9].setCaption("Contract");
    Label1[9].Move(7920, 640, 1200, 255);
    Label1[9].setVisible(false);
    // The code box stands before the name box: it comes first in the tab order too.
    Text3.setTabIndex(Text2.TabIndex());

    Frame1.Move(240, 1080, 7500, 1020);
    Label1[5].setCaption("Product");
    // The container is set before Move, so the position counts from Frame1's corner and not from
    // the form's. The other controls of both frames follow the same order.
    Label1[5].setContainer(&Frame1);
    Label1[5].Move(120, 260, 900, 255);
    Cprod.setContainer(&Frame1);
    Cprod.Move(1080, 220, 615, 315);
    Cprod.setMaxLength(4);
    cprodname.setContainer(&Frame1);
    cprodname.Move(1800, 260, 3000, 255);
    Label1[6].setCaption("Qty");
    Label1[6].setContainer(&Frame1);
    Label1[6].Move(4920, 260, 500, 255);
    Cqty.setContainer(&Frame1);
    Cqty.Move(5460, 220, 555, 315);
    Cqty.setMaxLength(3);
    Label1[7].setCaption("Credit Type");
    Label1[7].setContainer(&Frame1);
    Label1[7].Move(120, 660, 900, 255);
    Combo1.setContainer(&Frame1);
    Combo1.setStyle(vbComboDropDownList);
    Combo1.Move(1080, 620, 2400, 315);

    Label1[8].setCaption("Products");
    Label1[8].Move(7920, 1080, 3200, 255);
    ProdList.setFontName("Courier New");
    ProdList.setFontSize(9);
    ProdList.Move(7920, 1340, 3200, 4600);
    List1.setFontName("Courier New");
    List1.setFontSize(8);
    List1.Move(240, 2480, 7500, 3460);
    Frame2.Move(240, 6060, 7500, 735);
    Label* totals[] = {&Label7, &Label8, &Label9, &Label10};
    for (int i = 0; i < 4; ++i) {
        totals[i]->setContainer(&Frame2);
        totals[i]->setFontName("Courier New");
        // The step of 1830 puts the last label at 120 + 3 * 1830 = 5610; with its width of 1770 it
        // ends at 7380, inside Frame2's 7500.
        totals[i]->Move(120 + i * 1830, 300, 1770, 255);
    }
    const char* captions[] = {"Sa&ve", "&Delete Item", "&Clear Items", "E&xit", "&Help"};
    CommandButton* buttons[] = {&Command1, &Command2, &Command3, &Command4, &Command5};
    for (int i = 0; i < 5; ++i) {
        buttons[i]->setCaption(captions[i]);
        buttons[i]->Move(240 + i * 1500, 6960, 1395, 420);
    }

    for (TextBox* t : {&CrDate, &Text2, &Text3, &Cprod, &Cqty})
        t->GotFocus = [t] { SelectAll(*t); };
    CrDate.KeyPress = [this](int& k) { EnterMovesTo(k, Cdeldate); };
    CrDate.LostFocus = [this] { CrDate_LostFocus(); };
    // List2_Pick leaves SearchState at 2. If the focus then lands here, it is passed on to the
    // product box once, and the state goes back to 0 so that a later visit to the date stays here.
    Cdeldate.GotFocus = [this] {
        if (s_.SearchState != 2) return;
        s_.SearchState = 0;
        Cprod.SetFocus();
    };
    // Enter goes to whichever box the configuration searches by first: the code box for "1", else
    // the name box.
    Cdeldate.KeyPress = [this](int& k) {
        if (s_.cfg.Config1.CodeSearchFirst() == "1")
            EnterMovesTo(k, Text3);
        else
            EnterMovesTo(k, Text2);
    };
    Cdeldate.LostFocus = [this] { Cdeldate_LostFocus(); };
    WireNameSearch(s_, Text2, List2, 11, Cprod);
    for (TextBox* t : {&Text2, &Text3, &Text1})
        t->KeyPress = [this](int& k) { EnterMovesTo(k, Cprod); };
    // Going from the name box into its match list keeps the list; leaving both puts it away.
    WireNameMatches(Text2, List2, [this] { Text3_LostFocus(); });
    // A click on a match, or its tick, picks it.
    List2.setStyle(1);
    List2.Click = [this] { List2_Pick(); };
    List2.ItemCheck = [this](int) { List2_Pick(); };
    Text3.LostFocus = [this] { Text3_LostFocus(); };
    Text1.LostFocus = [this] { Text1_LostFocus(); };
    // Enter is swallowed and moves on only when CheckCrProd returns 0; an unknown or repeated
    // product keeps the focus here. Other keys go through FilterDigits by way of a 16-bit copy,
    // because it changes its argument by reference and k is an int.
    Cprod.KeyPress = [this](int& k) {
        if (k == vbKeyReturn) {
            k = 0;
            if (CheckCrProd() == 0) Combo1.SetFocus();
            return;
        }
        auto key = static_cast<std::int16_t>(k);
        shared::FilterDigits(key);
        k = key;
    };
    // A blank or zero code is not looked up, so leaving the box empty, as TakeLine does after an
    // appended line, brings no "Product Not Found!".
    Cprod.LostFocus = [this] {
        if (shared::ToInt(Cprod.Text()) != 0) CheckCrProd();
    };
    ProdList.Click = [this] {
        if (ProdList.ListIndex() < 0) return;
        Cprod.setText(ProdList.Text().substr(0, 4));
        CheckCrProd();
        Cqty.SetFocus();
    };
    Combo1.KeyPress = [this](int& k) {
        if (EnterMovesTo(k, Cqty)) return;
        // No credit type begins with a digit: a digit typed here is the quantity, typed before
        // Enter moved on to it. It goes into the quantity box instead of being lost.
        if (k >= '0' && k <= '9') {
            const char digit = static_cast<char>(k);
            k = 0;
            // The focus moves before the text is set because Cqty's GotFocus selects the whole
            // box. In the other order the "1" of "12" would be selected and then replaced by the
            // "2"; the caret is put behind the digit for the same reason.
            Cqty.SetFocus();
            Cqty.setText(std::string(1, digit));
            Cqty.setSelStart(1);
        }
    };
    Cqty.KeyPress = [this](int& k) {
        if (k == vbKeyReturn) {
            k = 0;
            TakeLine();
            return;
        }
        auto key = static_cast<std::int16_t>(k);
        shared::FilterDigits(key);
        k = key;
    };
    Command1.Click = [this] { Command1_Click(); };
    Command2.Click = [this] { Command2_Click(); };
    Command3.Click = [this] { Command3_Click(); };
    Command4.Click = [this] { Unload(); };
    Command5.Click = [this] {
        CommonDialog1.setHelpFile(s_.HelpFolder + "customer.hlp");
        CommonDialog1.setHelpCommand(cdlHelpIndex);
        CommonDialog1.ShowHelp();
    };
}

void Credits::Form_Load() {
    shared::Core& c = s_.core;
    c.FuncCode = 14;
    shared::OpenTable(c, "customer", 1, "CODE", 1);
    // The customer table gets a second index, by name, in tag slot 2. Tag 1, the code order, is
    // selected again afterwards, and code that seeks a customer by code must select it first.
    c.TagHandle[2] = xb::d4tag(c.DbHandle[1], "NAME");
    shared::SelectTag(c, 1);
    shared::OpenTable(c, "product", 2, "CODE", 3);
    shared::OpenTable(c, "prdprice", 3, "CODE", 4);
    shared::OpenTable(c, "credit", 4, "CUST", 5);
    shared::OpenTable(c, "discount", 5, "CUST", 6);
    // The ledger and summary tables are opened here only when their settings are "1", so any use
    // of slots 7 and 8 in this form has to test the same settings.
    if (s_.cfg.Config1.LedgerOn() == "1") shared::OpenTable(c, "genled", 7, "CODE", 7);
    if (s_.cfg.Config1.SummaryOn() == "1") shared::OpenTable(c, "summary", 8, "DATE", 8);
    FillPickList(s_, 2, 8);
    // The order of kCreditTypes is data: BuildLine writes the index of the chosen entry into the
    // line as the credit type. Reordering the names would change what the types already on file
    // mean.
    for (const char* t : kCreditTypes) Combo1.AddItem(t);
    Combo1.setListIndex(0);
    s_.FormActive = 1;
    s_.CustRec.clear();
    // ItemNo is the 1-based entry position and ItemCount is one more than the number of lines, so
    // an empty list has both at 1. Equal values mean that the next line is appended.
    s_.ItemNo = s_.ItemCount = 1;
    Recaption();
    ShowLineTotals(s_);
}

void Credits::Form_Unload(int&) {
    CloseEntryForm(s_);
}

void Credits::Form_KeyDown(int& KeyCode, int) {
    switch (KeyCode) {
        case vbKeyF1:
            KeyCode = 0;
            PickCustomer(s_, Text3, Cprod, [this] { Text3_LostFocus(); });
            break;
        case vbKeyF2: {
            KeyCode = 0;
            // The box with the focus was never left: what the save stores is read as leaving
            // would leave it; a customer or truck other than the one listed loads instead.
            Control* active = ActiveControl();
            // A date box is only normalised and the save goes on; a blank one is left as it is.
            if (active == &CrDate || active == &Cdeldate) {
                auto& box = static_cast<TextBox&>(*active);
                if (!shared::Trim(box.Text()).empty())
                    box.setText(shared::CheckDate(s_.core, box.Text()));
            } else if (active == &Text3 || active == &Text2) {
                // With another customer typed, this F2 only loads that customer. The break leaves
                // the whole switch, so Command1_Click is not reached, and saving takes a second F2
                // once the new list is on screen.
                if (OtherCustomerTyped(s_, Text3.Text())) {
                    List2.setVisible(false);
                    Text3_LostFocus();
                    break;
                }
            } else if (active == &Text1) {
                // The typed truck is padded to two characters before the comparison because
                // ExistCreds keeps truck_ in that form; a bare "5" would otherwise differ from the
                // same truck in the list.
                if (shared::IntPadLeft(Text1.Text(), 2) != truck_) {
                    Text1_LostFocus();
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

// CheckDate's result replaces the text. If that leaves the box empty, the focus comes back here;
// otherwise it goes to the delivery date, whichever control was being entered.
void Credits::CrDate_LostFocus() {
    CrDate.setText(shared::CheckDate(s_.core, CrDate.Text()));
    if (CrDate.Text().empty())
        CrDate.SetFocus();
    else
        Cdeldate.SetFocus();
}

// Sets the weekday caption and the working week from the delivery date. The list is not read again
// here: ExistCreds picks up the new date when the code or truck box is next left.
void Credits::Cdeldate_LostFocus() {
    Cdeldate.setText(shared::CheckDate(s_.core, Cdeldate.Text()));
    const std::string ymd = shared::DmyToYmd(Cdeldate.Text());
    if (!Cdeldate.Text().empty())
        CrDay.setCaption(xb::date4cdow(ymd.c_str()));
    else
        MsgBox("Delivery Date is required!");
    shared::SetWeekOf(s_.core, ymd);
}

// Loads the customer typed, sets the truck from the customer's round for the day and lists the
// credits on file. KeepTypedCredits has to be asked first, since everything after it overwrites
// the name, the truck and the list.
void Credits::Text3_LostFocus() {
    shared::Core& c = s_.core;
    if (KeepTypedCredits()) return;
    Text3.setText(shared::PadCode(Text3.Text(), 4));
    shared::SelectTag(c, 1);
    const bool found = shared::SeekRecord(c, Text3.Text(), 1) == 0;
    // An unknown code gets a blank record of full width, so the field reads below find blanks
    // instead of the data of an earlier seek: the name box empties and the contract label stays
    // hidden.
    if (!found) c.RecStr.assign(cust::kWidth, ' ');
    // The name box shows whose code it is; the name search stays quiet while it is filled.
    s_.SearchState = 3;
    Text2.setText(shared::RTrim(FieldAt(c.RecStr, cust::NAME)));
    s_.SearchState = 0;
    // This is a comparison of text: a period beginning with 8 shows the label, while a blank one
    // sorts below "7" and hides it.
    Label1[9].setVisible(FieldAt(c.RecStr, cust::INVPERIOD) > "7");
    LoadCustomer(s_);
    // The clamp keeps the day within the seven round fields: a DayNo of 0 reads round 1 and one
    // above 7 reads round 7. LoadCustomer has to come before this, as the round is taken from
    // CustRec.
    const int day = std::clamp<int>(c.DayNo, 1, 7);
    Text1.setText(shared::IntPadLeft(FieldAt(s_.CustRec, cust::ROUNDNO(day)), 2));
    ExistCreds();
}

// Changing the truck keeps the customer and only reads the list again for the other truck, unless
// KeepTypedCredits holds on to the typed lines.
void Credits::Text1_LostFocus() {
    if (KeepTypedCredits()) return;
    Text1.setText(shared::IntPadLeft(Text1.Text(), 2));
    ExistCreds();
}

// Returns true when the lines on screen differ from those loaded and must stay, in which case the
// caller loads nothing. Returns false when there is nothing to lose or AskDropTyped agrees to drop
// the lines.
bool Credits::KeepTypedCredits() {
    // An empty list holds nothing typed (a save empties it).
    if (loadedSet_.size() != 22 || List1.ListCount() == 0 ||
        shared::ListLines(List1) == loadedLines_)
        return false;
    const std::string code = shared::PadCode(Text3.Text(), 4);
    const std::string truck = shared::IntPadLeft(Text1.Text(), 2);
    // loadedSet_ is 4 characters of customer code, 8 of credit date, 8 of delivery date and 2 of
    // truck, 22 in all, so the truck starts at offset 4 + 8 + 8 = 20.
    const std::string was = loadedSet_.substr(0, 4), wasTruck = loadedSet_.substr(20, 2);
    // The question is asked only if the code or truck really changed. Merely passing through the
    // box with the same customer and truck skips it and keeps the typed lines, where a reload
    // would wipe them.
    if ((code != was || truck != wasTruck) &&
        shared::AskDropTyped(*this, "customer " + was + " on truck " + shared::Trim(wasTruck),
                             "customer " + code + " on truck " + shared::Trim(truck)))
        return false;
    // The list's own customer and truck in the boxes.
    shared::Core& c = s_.core;
    shared::SelectTag(c, 1);
    const bool found = shared::SeekRecord(c, was, 1) == 0;
    s_.SearchState = 3;
    Text2.setText(found ? shared::RTrim(FieldAt(c.RecStr, cust::NAME)) : "");
    s_.SearchState = 0;
    Text3.setText(was);
    Text1.setText(wasTruck);
    return true;
}

// Takes the customer code from characters 28 to 31 of the match line and loads it as if it had
// been typed. SearchState is set to 2 only after Text3_LostFocus, because that handler puts it
// back to 0.
void Credits::List2_Pick() {
    if (List2.ListIndex() < 0) return;
    const std::string line = List2.List(List2.ListIndex());
    Text3.setText(Mid(line, 28, 4));
    List2.setVisible(false);
    s_.SearchState = 3;
    Text3_LostFocus();
    s_.SearchState = 2;
    Cprod.SetFocus();
}

void Credits::Recaption() {
    Frame1.setCaption(ItemCaption(s_));
}

void Credits::ScrollToEntry() {
    if (s_.ItemNo > 11) List1.setTopIndex(s_.ItemNo - 11);
}

// The credit lines on file of the customer, credit date, delivery date and truck on screen.
void Credits::ExistCreds() {
    shared::Core& c = s_.core;
    const std::string deliv = shared::DmyToYmd(Cdeldate.Text());
    const std::string key = shared::PadCode(Text3.Text(), 4) + shared::DmyToYmd(CrDate.Text());
    truck_ = shared::IntPadLeft(Text1.Text(), 2);
    s_.ItemNo = s_.ItemCount = 0;
    List1.Clear();
    // CustRec is kept over the loop and put back after it, because BuildLine prices new lines from
    // it and must find the customer there, whatever the pricing calls did.
    const std::string saveCust = s_.CustRec;
    xb::Table* t = c.DbHandle[4];
    // A seek result of 2 means no exact match, with the table standing on the next record in
    // order; the key test below then decides. The seeks inside the loop must stay on other tables,
    // since one on slot 4 would move this scan.
    for (int rc = shared::SeekRecord(c, key, 4); rc == 0 || rc == 2; rc = xb::d4skip(t, 1)) {
        const std::string rec = shared::ReadRecord(c, 4);
        // Offset 0 of a record is its deletion mark, so code and credit date are the 12 characters
        // from offset 1. The index groups the records by these, so the first different key ends
        // the scan; a key left short by a missing date matches nothing.
        if (rec.substr(1, 12) != key) break;
        // Truck and delivery date are not part of the key sought, so records of other trucks or
        // deliveries can lie in between and are passed over without ending the scan.
        if (FieldAt(rec, cr::TRUCK) != truck_ || FieldAt(rec, cr::DELIVDATE) != deliv) continue;
        const std::string prod = FieldAt(rec, cr::PRODCODE);
        shared::SeekRecord(c, prod, 2);
        const std::string name = FieldAt(c.RecStr, 10, 25);
        // A line on file is priced from the credit record itself, with no GetDiscount call, while
        // BuildLine starts from the customer record and looks the discount up.
        LoadPricing(s_, rec, kCreditLine);
        GetPrice(s_, prod, FieldAt(rec, cr::DELIVDATE), kPriceSlot);
        const std::string priceRec = shared::PadRight(c.RecStr, 13);
        const std::string amounts = CalcSaleLine(s_, shared::ToLong(FieldAt(rec, cr::QTY)));
        // The columns must match BuildLine's: 4 for the code, 1 blank, 25 for the name and 2
        // blanks put the quantity at position 33, where TakeLine and Command2_Click read it back.
        List1.AddItem(prod + " " + shared::PadRight(name, 25) + "  " + FieldAt(rec, cr::QTY) +
                      shared::FormatDec4(shared::DecimalText(s_.Pricing.UnitPrice), 9) + " " +
                      amounts.substr(0, 24) + priceRec + FieldAt(rec, cr::CREDITTYPE));
        ++s_.ItemNo;
    }
    s_.CustRec = saveCust;
    // These three describe the set as loaded: its key, its records and its lines as text.
    // KeepTypedCredits compares the list with loadedLines_, so that must be taken after the list
    // is filled and before anything is typed.
    loadedSet_ = key + deliv + truck_;
    stamp_ = CreditSet(key, deliv, truck_);
    loadedLines_ = shared::ListLines(List1);
    ShowLineTotals(s_);
    // The entry position goes behind the loaded lines: with three credits on file both become 4,
    // and the next line is appended.
    s_.ItemNo = s_.ItemCount = List1.ListCount() + 1;
    Cprod.setText("");
    Cqty.setText("");
    Recaption();
}

// Stamps each record of the set with its number and content. The scan and its tests repeat those
// of ExistCreds, so a change to which credits belong to the set has to be made in both. It moves
// the position in slot 4 and so cannot be called from within another scan of that table.
shared::LoadStamp Credits::CreditSet(const std::string& key, const std::string& deliv,
                                     const std::string& truck) {
    shared::Core& c = s_.core;
    shared::LoadStamp stamp;
    xb::Table* t = c.DbHandle[4];
    for (int rc = shared::SeekRecord(c, key, 4); rc == 0 || rc == 2; rc = xb::d4skip(t, 1)) {
        const std::string rec = shared::ReadRecord(c, 4);
        if (rec.substr(1, 12) != key) break;
        if (FieldAt(rec, cr::TRUCK) == truck && FieldAt(rec, cr::DELIVDATE) == deliv)
            stamp.Add(4, static_cast<std::int32_t>(xb::d4recNoLow(t)), rec);
    }
    return stamp;
}

// Returns 0 when the product can be used, 1 when another line already has it, and otherwise the
// failed seek's code. The code is zero-padded first, so "12" is compared as "0012", the form the
// lines hold.
int Credits::CheckCrProd() {
    shared::Core& c = s_.core;
    Cprod.setText(shared::IntZeroPad(Cprod.Text(), 4));
    for (int i = 0; i < s_.ItemCount - 1 && i < List1.ListCount(); ++i) {
        // The line at the entry position is not its own duplicate. With ItemCount 4 and ItemNo 2,
        // rows 0 and 2 are compared and row 1 is skipped.
        if (i == s_.ItemNo - 1) continue;
        if (List1.List(i).substr(0, 4) == Cprod.Text()) {
            MsgBox("Product has been entered!");
            return 1;
        }
    }
    const int rc = shared::SeekRecord(c, Cprod.Text(), 2);
    s_.ProdRec = c.RecStr;
    if (rc != 0) {
        cprodname.setCaption("Not Found");
        MsgBox("Product Not Found!");
    } else {
        cprodname.setCaption(FieldAt(c.RecStr, 10, 25));
    }
    return rc;
}

// Builds the list line from the product on screen and a quantity already padded to 3 characters; a
// shorter one would shift every column after it. The pricing goes through s_.Pricing in a fixed
// order: customer terms, discount, price for the delivery date, then the amounts.
std::string Credits::BuildLine(const std::string& qty) {
    shared::Core& c = s_.core;
    LoadPricing(s_, s_.CustRec, kCustomerRec);
    const std::string deliv = shared::DmyToYmd(Cdeldate.Text());
    GetDiscount(s_, Cprod.Text());
    GetPrice(s_, Cprod.Text(), deliv, kPriceSlot);
    const std::string priceRec = shared::PadRight(c.RecStr, 13);
    const std::string amounts = CalcSaleLine(s_, shared::ToLong(qty));
    // With nothing chosen the index is -1, which is stored as type 0.
    const int type = std::max(0, Combo1.ListIndex());
    return Cprod.Text() + " " + shared::PadRight(cprodname.Caption(), 25) + "  " + qty +
           shared::FormatDec4(shared::DecimalText(s_.Pricing.UnitPrice), 9) + " " +
           amounts.substr(0, 24) + priceRec + std::to_string(type);
}

// Puts the line at the entry position: appended at the end, else over the line edited.
void Credits::PlaceLine(const std::string& line) {
    const int at = s_.ItemNo - 1;
    // The second test covers an entry position beyond the list, where there is no line to replace.
    // A replaced line goes back in at the same index, so the order of the others holds.
    if (s_.ItemNo == s_.ItemCount || at >= List1.ListCount()) {
        List1.AddItem(line);
    } else {
        List1.RemoveItem(at);
        List1.AddItem(line, at);
    }
}

// Stores the entry and steps on. With three lines and ItemNo and ItemCount at 4, the line is
// appended, ItemNo becomes 5, ItemCount follows it and the boxes are cleared. When an earlier line
// was edited, ItemCount stays and the next line is put into the boxes.
void Credits::TakeLine() {
    Cqty.setText(shared::IntPadLeft(Cqty.Text(), 3));
    PlaceLine(BuildLine(Cqty.Text()));
    ++s_.ItemNo;
    if (s_.ItemNo > s_.ItemCount) {
        s_.ItemCount = s_.ItemNo;
        Cprod.setText("");
        Cqty.setText("");
        cprodname.setCaption("");
    } else {
        const std::string line = List1.List(s_.ItemNo - 1);
        Cprod.setText(line.substr(0, 4));
        Cqty.setText(shared::Trim(Mid(line, 33, 3)));
    }
    ShowLineTotals(s_);
    Recaption();
    ScrollToEntry();
    Cprod.SetFocus();
}

void Credits::Command2_Click() {
    const int sel = List1.ListIndex();
    if (sel < 0) return;
    List1.RemoveItem(sel);
    --s_.ItemCount;
    // Keeps ItemNo from passing ItemCount: with three lines and both at 4, a delete brings both to
    // 3, again the position behind the last line.
    if (s_.ItemCount < s_.ItemNo) --s_.ItemNo;
    // The totals follow every delete, whichever line it was.
    ShowLineTotals(s_);
    Recaption();
    // The boxes change only if the deleted row was at the new entry position. In that example,
    // deleting row 0 leaves a half-typed entry alone, while deleting row 2, the last, clears the
    // product and quantity.
    if (s_.ItemNo - 1 != sel) return;
    if (sel < List1.ListCount()) {
        const std::string line = List1.List(sel);
        Cprod.setText(shared::Trim(line.substr(0, 4)));
        Cqty.setText(shared::Trim(Mid(line, 33, 3)));
    } else {
        Cprod.setText("");
        Cqty.setText("");
    }
    ScrollToEntry();
    Cprod.SetFocus();
}

// Empties the screen list only and deletes nothing on file. KeepTypedCredits does not hold on to
// an empty list, so leaving the code or truck box afterwards reads the filed credits again.
void Credits::Command3_Click() {
    List1.Clear();
    s_.ItemNo = s_.ItemCount = 1;
    Cprod.setText("");
    Cqty.setText("");
    Recaption();
    ShowLineTotals(s_);
    Cprod.SetFocus();
}

}  // namespace vezo
