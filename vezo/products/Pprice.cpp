// Price entry: the price record shown, the new prices worked out both ways, the save, the delete
// and the margins kept over a new cost.
#include "vezo/products/Pprice.h"

#include "platform/forms/Runtime.h"
#include "platform/xbase/Calls.h"
#include "shared/postings/SaveFailed.h"
#include "shared/records/DateEntry.h"
#include "shared/records/LoadStamp.h"
#include "shared/records/RecordFields.h"
#include "shared/records/Tables.h"
#include "shared/records/WeekFiles.h"
#include "shared/schema/Tables.h"
#include "shared/text/DateHelpers.h"
#include "shared/text/FieldLimits.h"
#include "shared/text/TextHelpers.h"
#include "vezo/core/EntrySteps.h"
#include "vezo/core/PickLists.h"
#include "vezo/core/SaveLock.h"
#include "vezo/core/Slots.h"
#include "vezo/core/State.h"
#include "vezo/products/PriceRules.h"

namespace vezo {

using namespace forms;
using shared::FieldAt;
using shared::NumVal;
using shared::Trim;

namespace {
// Base prices go into Ppsched and final prices into Text1, ten rows with the cost first and then
// schedules 1 to 9; whichever column is open for editing, the other is worked out from it with the
// tax and the levy of the date entered. GetLastPrice finds the latest record of the product in the
// combo and DispProdPr shows it, while StampPrices keeps a copy of all the product's price
// records. The save and the delete take the update lock and ask AsLoaded whether the day's record
// still equals that copy. filling_ is set while code changes the combo, so that its Click does not
// load again.
constexpr Color kGrey = 0xE0E0E0;

// A price the price record cannot hold, refused by name.
std::string PriceRefusal(const std::string& price) {
    // No price is below nothing: a negative one would sell at a credit.
    if (shared::RoundCents(NumVal(price) * 100) < 0) return "The price cannot be less than 0.0000!";
    // An empty text means the price fits the field with its four decimals; PriceHeld takes it as
    // accepted.
    return shared::OverFieldLimit("The price", NumVal(price),
                                  {shared::schema::prdprice::COSTPRICE.len, 4});
}
}  // namespace

Pprice::Pprice(State& s) : Form(s.core.Rt, "Pprice"), s_(s) {
    setCaption("Product Prices     ..  Base Price Entry");
    Form::Move(0, 0, 10800, 7800);
    // Lets Form_KeyDown see the function keys and Escape before the box that has the focus.
    setKeyPreview(true);

    const char* fixed[] = {"Product",
                           "Code",
                           "Apply From",
                           "Tax %",
                           " Prices at",
                           " Base Price",
                           "Inc Levy",
                           "  Final  Price ",
                           "Existing (Saved) Prices",
                           "New Prices",
                           "BASE",
                           "Final Price"};
    const int place[][3] = {{240, 240, 900},    {5400, 240, 600},   {240, 660, 1100},
                            {3000, 660, 700},   {240, 1080, 1000},  {1800, 1740, 1100},
                            {3000, 1740, 1100}, {4200, 1740, 1300}, {1800, 1440, 3600},
                            {6840, 1440, 2300}, {6840, 1740, 1100}, {8040, 1740, 1100}};
    for (int i = 0; i < 12; ++i) {
        Label20[i].setCaption(fixed[i]);
        Label20[i].Move(place[i][0], place[i][1], place[i][2], 255);
    }
    Combo1.setStyle(vbComboDropDownList);
    Combo1.Move(1200, 240, 4000, 315);
    Text2.setMaxLength(4);
    Text2.Move(6060, 240, 735, 315);
    Ppdate.setMaxLength(10);
    Ppdate.Move(1440, 660, 1335, 315);
    Pptax.setMaxLength(5);
    Pptax.Move(3780, 660, 735, 315);
    Label25.Move(1260, 1080, 1300, 255);
    Label7.Move(2640, 1080, 900, 255);
    Label17[2].Move(5640, 1740, 1000, 255);
    Label17[0].setVisible(false);
    Label17[1].setVisible(false);
    Label1[0].setVisible(false);
    // Row 0 is the cost and rows 1 to 9 the schedules. Two arrays are shifted against the row:
    // Label1 by one up, as its element 0 is hidden, and Label5 by one down, as the cost has no
    // margin. Row 3 thus uses Label1[4] and Label5[2].
    for (int i = 0; i < 10; ++i) {
        const int top = 2040 + 330 * i;
        Label3[i].Move(240, top, 1500, 255);
        Label15[i].Move(1800, top, 1100, 255);
        Label10[i].Move(3000, top, 1100, 255);
        Label1[i + 1].Move(4200, top, 1100, 255);
        if (i > 0) Label5[i - 1].Move(5640, top, 1000, 255);
        Ppsched[i].Move(6840, top, 1100, 300);
        Text1[i].Move(8040, top, 1100, 300);
    }
    Label3[0].setCaption("Cost");
    Check1.setCaption("Retain Prices");
    Check1.Move(6840, 660, 1800, 285);
    Check2.setCaption("Edit Final Price");
    Check2.Move(6840, 960, 1800, 285);
    Check3.setCaption("From Schedule 1");
    Check3.Move(8760, 660, 1800, 285);

    CommandButton* buttons[] = {&Command1, &Command2, &Command3,  &Command4,  &Command5, &Command6,
                                &Command7, &Command9, &Command10, &Command11, &Command8};
    const char* captions[] = {"&First",
                              "&Last",
                              "&Next",
                              "&Prev",
                              "&New",
                              "Sa&ve",
                              "E&xit",
                              "&Help",
                              "&Maintain Margin",
                              "&Delete",
                              "&Automatic Price Adjustment"};
    // Captions go by position, so both arrays must keep the same order. The loop covers the first
    // ten; Command11 and Command10 are then moved to the second row, where Command8, the eleventh,
    // is placed by hand.
    for (int i = 0; i < 10; ++i) {
        buttons[i]->setCaption(captions[i]);
        buttons[i]->Move(240 + 1040 * (i % 10), 5580, 980, 420);
    }
    Command11.Move(240, 6180, 980, 420);
    Command8.setCaption(captions[10]);
    Command8.Move(1400, 6180, 3000, 420);
    Command10.Move(4560, 6180, 1800, 420);

    // DispProdPr selects the product in the combo itself. Without the guard that selection would
    // call GetLastPrice, which calls DispProdPr again.
    Combo1.Click = [this] {
        if (!filling_) GetLastPrice();
    };
    Combo1.KeyPress = [this](int& k) { EnterMovesTo(k, Ppdate); };
    Combo1.LostFocus = [this] { Combo1_LostFocus(); };
    Text2.GotFocus = [this] { SelectAll(Text2); };
    Text2.KeyPress = [this](int& k) { EnterMovesTo(k, Combo1); };
    Text2.LostFocus = [this] { Text2_LostFocus(); };
    Ppdate.GotFocus = [this] { SelectAll(Ppdate); };
    Ppdate.KeyPress = [this](int& k) { EnterMovesTo(k, Pptax); };
    Ppdate.LostFocus = [this] { Ppdate_LostFocus(); };
    Pptax.GotFocus = [this] { SelectAll(Pptax); };
    // Enter goes to the cost in the column that Check2_Click has left enabled.
    Pptax.KeyPress = [this](int& k) {
        if (Check2.Value() == vbChecked)
            EnterMovesTo(k, Text1[0]);
        else
            EnterMovesTo(k, Ppsched[0]);
    };
    for (int i = 0; i < 10; ++i) {
        Ppsched[i].GotFocus = [this, i] { SelectAll(Ppsched[i]); };
        Ppsched[i].KeyPress = [this, i](int& k) { Price_KeyPress(false, i, k); };
        // A price the record cannot hold is refused at its box, a base price or a final one
        // (which is never less than its base price, and is shown in as many characters).
        Ppsched[i].LostFocus = [this, i] {
            if (PriceHeld(Ppsched[i])) ShwPriceInc();
        };
        Text1[i].GotFocus = [this, i] { SelectAll(Text1[i]); };
        Text1[i].KeyPress = [this, i](int& k) { Price_KeyPress(true, i, k); };
        Text1[i].LostFocus = [this, i] {
            if (PriceHeld(Text1[i])) ShwBasePr();
        };
    }
    Check2.Click = [this] { Check2_Click(); };
    Command1.Click = [this] { Browse(1); };
    Command2.Click = [this] { Browse(2); };
    Command3.Click = [this] { Browse(3); };
    Command4.Click = [this] { Browse(4); };
    Command5.Click = [this] { DispProdPr(true); };
    Command6.Click = [this] { Command6_Click(); };
    Command7.Click = [this] { Unload(); };
    Command8.Click = [this] {
        s_.OpenForm("AutoPadj");
        GetLastPrice();
    };
    Command9.Click = [this] {
        runtime().showHelp(HelpRequest{s_.HelpFolder + "product.hlp", cdlHelpContents, ""});
    };
    Command10.Click = [this] { Command10_Click(); };
    Command11.Click = [this] { Command11_Click(); };
}

void Pprice::Form_Load() {
    shared::Core& c = s_.core;
    shared::OpenTable(c, "prdprice", 1, "CODE", 1);
    shared::OpenTable(c, "product", 2, "CODE", 2);
    filling_ = true;
    FillPickList(s_, 2, 2);
    // The list is tested for an entry before List(0) is read, and an entry that does not begin
    // with a product number counts as no product.
    if (Combo1.ListCount() > 0 && NumVal(Combo1.List(0).substr(0, 4)) != 0) {
        // Selected while filling_ is still set, so the prices are loaded once, by the call below,
        // and not by the Click as well.
        Combo1.setListIndex(0);
        filling_ = false;
        GetLastPrice();
    } else {
        filling_ = false;
        MsgBox("No Products!");
    }
    for (int k = 1; k <= 9; ++k) {
        const std::string name = Trim(s_.ScheduleTab[static_cast<std::size_t>(k)]);
        Label3[k].setCaption(name.empty() ? "Schedule " + std::to_string(k)
                                          : s_.ScheduleTab[static_cast<std::size_t>(k)]);
    }
    Label17[2].setCaption(s_.cfg.Config3.MarginPercent() == "1" ? "Margin %" : "Margin");
    // Called by hand so that one column is already closed when the form appears.
    Check2_Click();
}

void Pprice::Form_Unload(int&) {
    CloseTables(s_);
}

void Pprice::Form_KeyDown(int& KeyCode, int) {
    // A key handled here is set to 0 so that the control with the focus does not act on it too.
    switch (KeyCode) {
        case vbKeyF1:
            KeyCode = 0;
            s_.OpenForm("CustSrch");
            break;
        case vbKeyF4:
            KeyCode = 0;
            PickProduct(s_, Text2, Ppdate, [this] { Text2_LostFocus(); });
            break;
        case vbKeyF2:
            KeyCode = 0;
            Command6_Click();
            break;
        case vbKeyEscape:
            KeyCode = 0;
            Unload();
            break;
    }
}

std::string Pprice::ComboCode() const {
    return Combo1.Text().substr(0, 4);
}

// Works on the product in s_.ProdRec, so that must be read before the call. The rate, litres and
// amount also stay in s_.Pricing, where each call replaces those of the date before.
double Pprice::Levy(const std::string& ymd) {
    const UnitLevy l = LevyOfUnit(s_, s_.ProdRec, ymd);
    s_.Pricing.LevyRate = l.Rate;
    s_.Pricing.LevyLitres = l.Litres;
    s_.Pricing.LevyAmt = l.Amount;
    return l.Amount;
}

// Keeps exactly one of the two price columns open, since the other is calculated and typing into
// it would be lost.
void Pprice::Check2_Click() {
    const bool final = Check2.Value() == vbChecked;
    for (int i = 0; i < 10; ++i) {
        Text1[i].setEnabled(final);
        Text1[i].setBackColor(final ? vbWindowBackground : kGrey);
        Ppsched[i].setEnabled(!final);
        Ppsched[i].setBackColor(final ? kGrey : vbWindowBackground);
    }
}

void Pprice::Combo1_LostFocus() {
    Text2.setText(ComboCode());
    // Levy needs the record of the product now chosen, so it is read before the prices are loaded.
    shared::SeekRecord(s_.core, Text2.Text(), 2);
    s_.ProdRec = s_.core.RecStr;
    GetLastPrice();
}

void Pprice::Text2_LostFocus() {
    // An empty box, letters or zero are ignored and the focus goes where the user sent it. A code
    // missing from the list leaves the combo as it is, and Combo1_LostFocus then puts the combo's
    // own code back into this box.
    if (NumVal(Text2.Text()) == 0) return;
    const std::string code = shared::IntZeroPad(Text2.Text(), 4);
    Text2.setText(code);
    for (int i = 0; i < Combo1.ListCount(); ++i)
        if (Combo1.List(i).substr(0, 4) == code) {
            Combo1.setListIndex(i);
            break;
        }
    Combo1.SetFocus();
}

void Pprice::GetLastPrice() {
    shared::Core& c = s_.core;
    xb::Table* t = c.DbHandle[1];
    if (!t) return;
    filling_ = true;
    const std::string code = ComboCode();
    // The index key is code and date, and "x" sorts after the digits: "0012xxxx" falls behind each
    // dated record of 0012 and before those of 0013. One step back is therefore the latest price.
    // Status 3 is the end of the table, where the last record is taken instead.
    int rc = xb::d4seek(t, code + "xxxx");
    rc = rc == 3 ? xb::d4bottom(t) : xb::d4skip(t, -1);
    // For a product without prices the step back lands on a record of another product, so the code
    // is compared before anything is shown.
    if (rc == 0 && FieldAt(shared::ReadRecord(c, 1), 2, 4) == code) {
        DispProdPr(false);
    } else {
        // Stamped although nothing was found, so that a record added meanwhile on another PC is
        // noticed by the save.
        StampPrices(code);
        Label25.setCaption("");
        for (int i = 0; i < 10; ++i) {
            Ppsched[i].setText("");
            Label15[i].setCaption("");
            Label10[i].setCaption("");
            Label1[i + 1].setCaption("");
            if (i < 9) Label5[i].setCaption("");
        }
    }
    filling_ = false;
}

void Pprice::DispProdPr(bool empty) {
    shared::Core& c = s_.core;
    // The old value is put back at the end, not false, because GetLastPrice and Browse call this
    // with the guard already set and still need it.
    const bool was = filling_;
    filling_ = true;
    // The record's width: 1 for the delete mark, 4 for the code, 8 for the date, 5 for the tax and
    // ten prices of 8 make 98.
    std::string r(98, ' ');
    if (empty) {
        shared::PutField(r, 2, 4, ComboCode());
    } else {
        r = shared::ReadRecord(c, 1);
    }
    const std::string code = FieldAt(r, 2, 4);
    // The product is read before Levy, which works out the levy from s_.ProdRec.
    shared::SeekRecord(c, code, 2);
    s_.ProdRec = c.RecStr;
    const std::string from = FieldAt(r, 6, 8);
    const double levy = Levy(from);
    for (int i = 0; i < Combo1.ListCount(); ++i)
        if (Combo1.List(i).substr(0, 4) == code) {
            Combo1.setListIndex(i);
            break;
        }
    // Command11_Click takes the date to delete from this caption and drops its first character, so
    // the leading blank must stay.
    Label25.setCaption(Trim(from).empty() ? "" : " " + shared::YmdToDmy(from));
    const std::string tax = FieldAt(r, 14, 5);
    Pptax.setText(Trim(tax));
    Label7.setCaption("  " + tax);
    const double cost = NumVal(FieldAt(r, 19, 8));
    const bool pct = s_.cfg.Config3.MarginPercent() == "1";
    for (int k = 0; k <= 9; ++k) {
        if (Check1.Value() != vbChecked) Ppsched[k].setText("");
        // The cost is at 19, schedule 1 at 27 and schedule 9 at 91, which ends at 98.
        const std::string saved = FieldAt(r, 19 + 8 * k, 8);
        const double v = NumVal(saved);
        Label15[k].setCaption(saved);
        // Zero stands for no price: adding the levy to it would show a price that was not saved.
        Label10[k].setCaption(v == 0 ? "" : Dec4(v + levy));
        Label1[k + 1].setCaption(v == 0 ? "" : Dec4(FinalPrice(v, levy, NumVal(tax))));
        if (k >= 1) Label5[k - 1].setCaption(v == 0 ? "" : MarginText(v, cost, pct));
    }
    ShwPriceInc();
    StampPrices(code);
    filling_ = was;
}

// Copies the price records of code, whatever their dates, for AsLoaded to compare with. The walk
// moves the table, so the position is noted first and restored after it; otherwise Next and Prev
// would go on from the wrong record.
void Pprice::StampPrices(const std::string& code) {
    shared::Core& c = s_.core;
    xb::Table* t = c.DbHandle[1];
    stampCode_ = code;
    prices_.Clear();
    if (!t) return;
    const bool eof = xb::d4eof(t) != 0, bof = xb::d4bof(t) != 0;
    const long at = xb::d4recNoLow(t);
    // The code alone is a partial key, so the seek stands on the product's earliest date. Status 2
    // means a later key was reached, and the test of the code ends the walk there.
    for (int rc = xb::d4seek(t, code); (rc == 0 || rc == 2) && !xb::d4eof(t);
         rc = xb::d4skip(t, 1)) {
        if (FieldAt(shared::ReadRecord(c, 1), 2, 4) != code) break;
        prices_.AddCurrent(c, 1);
    }
    // The end and the beginning of a table have no record number to go back to, so each is reached
    // again by stepping past the last or the first record.
    if (eof) {
        if (xb::d4bottom(t) == 0) xb::d4skip(t, 1);
    } else if (bof) {
        if (xb::d4top(t) == 0) xb::d4skip(t, -1);
    } else if (at >= 1 && at <= xb::d4recCountDo(t)) {
        xb::d4goLow(t, at, 1);
    }
}

// Compares what is stored under a 12-character key, code and date, with the stamp. A day that was
// stamped must have the same record number and the same bytes; a day that was not must still have
// no record. So a price added for a new date on another PC gives false, just as a changed or
// deleted one does.
bool Pprice::AsLoaded(const std::string& key) {
    shared::Core& c = s_.core;
    const bool found = shared::SeekRecord(c, key, 1) == 0;
    // A product the form has not loaded has nothing to compare.
    if (key.substr(0, 4) != stampCode_) return true;
    for (const shared::StampedRecord& r : prices_.Records())
        if (FieldAt(r.bytes, 2, 12) == key)
            return found && xb::d4recNoLow(c.DbHandle[1]) == r.recNo && c.RecStr == r.bytes;
    return !found;
}

// The buttons count from 1 (first, last, next, prev) and BrowseRecord from 0. A nonzero status
// shows an empty entry for the product in the combo.
void Pprice::Browse(int how) {
    const int rc = shared::BrowseRecord(s_.core, how - 1);
    filling_ = true;
    DispProdPr(rc != 0);
    filling_ = false;
}

void Pprice::Ppdate_LostFocus() {
    Ppdate.setText(shared::CheckDate(s_.core, Ppdate.Text()));
    // The levy depends on the date, so the final prices are worked out again from the base prices.
    ShwPriceInc();
}

// Enter in an empty box takes over the saved price of the same row and column, so unchanged prices
// need no typing. It then goes down the column, and from schedule 9 to the save button.
void Pprice::Price_KeyPress(bool final, int Index, int& KeyAscii) {
    if (KeyAscii != vbKeyReturn) return;
    TextBox& box = final ? Text1[Index] : Ppsched[Index];
    if (Trim(box.Text()).empty())
        box.setText(shared::LTrim(final ? Label1[Index + 1].Caption() : Label15[Index].Caption()));
    if (Index < 9)
        EnterMovesTo(KeyAscii, final ? Text1[Index + 1] : Ppsched[Index + 1]);
    else
        EnterMovesTo(KeyAscii, Command6);
}

// Tells the user and brings the focus back to the box. The caller must stop on false: the other
// column is not to be worked out from, nor a record built with, a price the field cannot hold.
bool Pprice::PriceHeld(TextBox& box) {
    const std::string refused = PriceRefusal(box.Text());
    if (refused.empty()) return true;
    MsgBox(refused);
    box.SetFocus();
    return false;
}

// Works from base to final for all ten rows. Without a date there is no levy to add, so the final
// prices are emptied; a base price of zero gives an empty box, not a price made of levy and tax.
void Pprice::ShwPriceInc() {
    if (Trim(Ppdate.Text()).empty()) {
        for (int i = 0; i < 10; ++i) Text1[i].setText("");
        return;
    }
    const double levy = Levy(shared::DmyToYmd(Ppdate.Text()));
    const double tax = NumVal(Pptax.Text());
    for (int i = 0; i < 10; ++i) {
        const double base = NumVal(Ppsched[i].Text());
        Text1[i].setText(base == 0 ? "" : Dec4(FinalPrice(base, levy, tax)));
    }
}

// The way back, from final to base, with the same date and tax. It fills the boxes the save reads,
// so it must run before the record is built when final prices are edited.
void Pprice::ShwBasePr() {
    if (Trim(Ppdate.Text()).empty()) {
        for (int i = 0; i < 10; ++i) Ppsched[i].setText("");
        return;
    }
    const double levy = Levy(shared::DmyToYmd(Ppdate.Text()));
    const double tax = NumVal(Pptax.Text());
    for (int i = 0; i < 10; ++i) {
        const double f = NumVal(Text1[i].Text());
        Ppsched[i].setText(f == 0 ? "" : Trim(Dec4(BaseFromFinal(f, levy, tax))));
    }
}

void Pprice::Command6_Click() {
    shared::Core& c = s_.core;
    // The box with the focus was never left: the date is checked as leaving it would.
    if (!Trim(Ppdate.Text()).empty()) Ppdate.setText(shared::CheckDate(c, Ppdate.Text()));
    for (int i = 0; i < 10; ++i)
        if (!PriceHeld(Check2.Value() == vbChecked ? Text1[i] : Ppsched[i])) return;
    // The record holds base prices only, and the final price being typed has not been worked back
    // if its box still has the focus.
    if (Check2.Value() == vbChecked) ShwBasePr();
    const std::string code = ComboCode();
    const std::string ymd = Trim(Ppdate.Text()).empty() ? "" : shared::DmyToYmd(Ppdate.Text());
    bool refused = true;
    if (s_.UserLevel > 2)
        MsgBox("You have No Access to this function!");
    else if (NumVal(code) <= 0)
        MsgBox("Must have Product!");
    else if (ymd.empty())
        MsgBox("Must have Valid date!");
    else
        refused = false;
    // Dates in year, month, day order compare correctly as text: "20240531" is less than
    // "20240601". The closed date itself still passes.
    if (!ymd.empty() && ymd < s_.ClosedDate) {
        MsgBox("Cannot change a price for a closed period!");
        refused = true;
    }
    if (refused) return;

    setMousePointer(vbHourglass);
    {
        shared::UpdateLock lock = LockForSave(s_, *this);
        if (!lock) {
            setMousePointer(vbDefault);
            return;
        }
        // A week closed on another PC since the check above counts.
        shared::ReadClosedDateAgain(c, s_.ClosedDate);
        if (ymd < s_.ClosedDate) {
            lock.Release();
            setMousePointer(vbDefault);
            MsgBox("Cannot change a price for a closed period!");
            return;
        }
        const std::string key = code + ymd;
        // Prices another PC saved or changed for that day since the form showed the product
        // are not written over.
        if (!AsLoaded(key)) {
            lock.Release();
            setMousePointer(vbDefault);
            MsgBox(shared::ChangedMeanwhileText("the prices of product " + code + " from " +
                                                shared::YmdToDmy(ymd)));
            // Reads and stamps the product again, so the next save compares with the prices stored
            // now. The typed base prices are lost unless Retain Prices is ticked.
            GetLastPrice();
            return;
        }
        // A product has one record for a date: a second save of the day replaces it, and 0 adds a
        // record when there is none.
        const long recNo = shared::SeekRecord(c, key, 1) == 0 ? xb::d4recNoLow(c.DbHandle[1]) : 0;
        // Built in the order DispProdPr reads it: a blank delete mark, code and date, the tax in 5
        // characters, then the cost and schedules 1 to 9. Each price must come out 8 characters
        // long or the ones after it shift.
        std::string r = " " + key + shared::FormatMoney(NumVal(Pptax.Text()), 5);
        for (int i = 0; i < 10; ++i) r += Dec4(NumVal(Ppsched[i].Text()));
        c.RecStr = r;
        if (shared::WriteRecord(c, 1, recNo) != 0) {
            setMousePointer(vbDefault);
            MsgBox("The prices could not be saved!");
            return;
        }
        // The form now shows what it wrote: a second save of the day goes over it.
        StampPrices(code);
    }
    setMousePointer(vbDefault);
    MsgBox("Information Saved!");
    // Retain Prices leaves the tax and the base prices for the next product; the date stays either
    // way.
    if (Check1.Value() != vbChecked) {
        Pptax.setText("");
        for (int i = 0; i < 10; ++i) Ppsched[i].setText("");
    }
    Combo1.SetFocus();
}

void Pprice::Command11_Click() {
    shared::Core& c = s_.core;
    const std::string shown = Label25.Caption();
    // Skips the blank that DispProdPr puts before the date; an empty caption means no saved entry
    // is shown.
    const std::string date = shown.size() > 1 ? shown.substr(1) : "";
    const std::string ymd = date.empty() ? "" : shared::DmyToYmd(date);
    bool refused = true;
    if (date.empty())
        MsgBox("No Existing entry!");
    else if (ymd < s_.ClosedDate)
        MsgBox("Cannot delete price in closed period!");
    else
        refused = false;
    if (s_.UserLevel > 1) {
        MsgBox("No authorization to delete!");
        refused = true;
    }
    if (refused) return;
    // The second button, No, is the default, so Enter alone deletes nothing. The lock is asked for
    // after the answer, and AsLoaded below catches a change made while the question was open.
    if (MsgBox("About to delete prices for " + Trim(Combo1.Text()) + " on " + date + "\rProceed?",
               vbYesNoCancel + vbDefaultButton2) != vbYes)
        return;
    {
        // A change of the price table, under the update lock as every save is.
        shared::UpdateLock lock = LockForSave(s_, *this);
        if (!lock) return;
        if (!AsLoaded(ComboCode() + ymd)) {
            lock.Release();
            MsgBox(shared::ChangedMeanwhileText("the prices of product " + ComboCode() + " from " +
                                                date));
            GetLastPrice();
            return;
        }
        // Puts the table on the record to delete, since its number is taken from the current
        // position below.
        if (shared::SeekRecord(c, ComboCode() + ymd, 1) != 0) return;
        std::string r = c.RecStr;
        // An asterisk in the first byte is the xBase mark of a deleted record; the other bytes
        // stay as they were.
        r[0] = '*';
        c.RecStr = r;
        if (shared::WriteRecord(c, 1, xb::d4recNoLow(c.DbHandle[1])) != 0) {
            // Ends the update before the message appears.
            lock.Rollback();
            MsgBox("The prices could not be deleted!");
            return;
        }
        if (!shared::CommitSave(lock, *this)) return;
    }
    GetLastPrice();
    MsgBox("Price at " + date + " has been deleted!");
}

// Fills the new base prices from the margins shown for the saved ones, measured against the new
// cost or, with Check3 ticked, against the new schedule 1 price. Nothing is saved here: the
// results stay in the boxes until the user saves.
void Pprice::Command10_Click() {
    const double cost = NumVal(Ppsched[0].Text());
    const double first = NumVal(Ppsched[1].Text());
    const bool fromFirst = Check3.Value() == vbChecked;
    if (cost == 0) {
        MsgBox("Must have a cost price!");
        return;
    }
    if (fromFirst && first == 0) {
        MsgBox("Must have a schedule 1  price!");
        return;
    }
    const bool pct = s_.cfg.Config3.MarginPercent() == "1";
    if (!fromFirst) {
        for (int k = 1; k <= 9; ++k) {
            const double margin = NumVal(Label5[k - 1].Caption());
            // An empty or zero margin leaves the schedule's box as it is.
            if (margin == 0) continue;
            // With a new cost of 1.2000, a margin of 10 percent gives 1.3200 and a margin of
            // 0.1500 as an amount gives 1.3500.
            Ppsched[k].setText(Dec4(pct ? cost * (1 + margin / 100) : cost + margin));
            ShwPriceInc();
        }
    } else {
        const double saved1 = NumVal(Label15[1].Caption());
        for (int k = 2; k <= 9; ++k) {
            const double saved = NumVal(Label15[k].Caption());
            // A schedule without a saved price gets none; in percent each schedule keeps its
            // ratio to schedule 1.
            if (saved == 0 || saved == saved1) continue;
            // In percent the saved schedule 1 price is the divisor.
            if (pct && saved1 == 0) continue;
            // Say schedule 1 was saved at 2.0000, this schedule at 2.2000, and the new schedule 1
            // price is 2.5000: the ratio gives 2.7500, the difference 2.7000.
            Ppsched[k].setText(Dec4(pct ? first * saved / saved1 : first + (saved - saved1)));
            ShwPriceInc();
        }
    }
    ShwPriceInc();
}

}  // namespace vezo
