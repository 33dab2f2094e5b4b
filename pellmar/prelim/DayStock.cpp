// The stock required form: its controls, tables and settings (record 14 of "config2.dat"), the
// product list, the entry of round, date and day stock, and the day-stock save. The report is in
// StockReqReport.cpp.
#include "pellmar/prelim/DayStock.h"

#include <cmath>
#include <string>
#include <utility>
#include <vector>

#include "pellmar/core/State.h"
#include "pellmar/core/TextProcs.h"
#include "pellmar/prelim/DayStockTable.h"
#include "pellmar/prelim/Exclude.h"
#include "platform/forms/Constants.h"
#include "platform/os/File.h"
#include "platform/os/FileOps.h"
#include "platform/os/Paths.h"
#include "platform/xbase/Calls.h"
#include "platform/xbase/SaveBatch.h"
#include "shared/postings/FormLock.h"
#include "shared/postings/SaveFailed.h"
#include "shared/records/DateEntry.h"
#include "shared/records/FixedFiles.h"
#include "shared/records/RecordFields.h"
#include "shared/records/SupplierOrder.h"
#include "shared/records/Tables.h"
#include "shared/schema/Tables.h"
#include "shared/text/DateHelpers.h"
#include "shared/text/TextHelpers.h"

namespace pellmar {

namespace pr = shared::schema::product;
namespace ds = shared::schema::daystock;

namespace {
constexpr int kProdSlot = 2;
// The open helper in Form_Load passes the slot number as the tag index as well, so the product
// table's CODE tag has the same number as its slot. A second tag on the same table needs an index
// of its own, which is kGroupTag.
constexpr int kCodeTag = 2;
constexpr int kGroupTag = 21;
constexpr int kDayStockSlot = 5;
constexpr int kSuppSlot = 17;
constexpr int kGroupSlot = 10;
constexpr int kSettingsRec = 14;
// The settings record has 40 bytes for each of the two group lists, so a list entry past the 40th
// is neither stored nor restored.
constexpr int kGroupEntries = 40;

// The container is set before the move because left and top count from the container's corner.
// With no container given, the control stays where it was created, on the form itself.
void Place(forms::Control& c, forms::Control* in, int left, int top, int width, int height) {
    if (in) c.setContainer(in);
    c.Move(left, top, width, height);
}
}  // namespace

// Sets up the controls group by group and connects the events last. The tables, the list contents
// and the stored choices come later, in Form_Load.
DayStock::DayStock(State& s) : Form(s.core.Rt, "DayStock"), s_(s) {
    setCaption("Stock Required Report");
    Move(0, 0, 14880, 9480);
    setBorderStyle(forms::vbFixedSingle);
    // Lets the form see keys before the control that has the focus, which Form_KeyDown needs for
    // F1, F4 and Escape.
    setKeyPreview(true);
    forms::StdFont fixed;
    fixed.Name = "Courier New";
    fixed.Size = 9;

    // Round, date, week; the list and the day-stock entry.
    Label1[0].setCaption("Round");
    Place(Label1[0], nullptr, 120, 150, 615, 255);
    Text1[0].setMaxLength(2);
    Place(Text1[0], nullptr, 780, 120, 495, 315);
    Label1[1].setCaption("Enter a Zero or leave  Blank for  ALL rounds.");
    Label1[1].setWordWrap(true);
    Place(Label1[1], nullptr, 1380, 90, 2175, 435);
    Label1[2].setCaption("Date");
    Place(Label1[2], nullptr, 120, 630, 615, 255);
    Text1[1].setMaxLength(10);
    Place(Text1[1], nullptr, 780, 600, 1335, 315);
    Place(Label1[6], nullptr, 2220, 630, 1335, 255);
    Label1[5].setCaption("Week");
    Place(Label1[5], nullptr, 3660, 630, 615, 255);
    Combo1[0].setStyle(forms::vbComboDropDownList);
    Place(Combo1[0], nullptr, 4320, 600, 1335, 315);
    Command12.setCaption("GetDS info for Date");
    Command12.setToolTipText("If the Display Order is changed ");
    Place(Command12, nullptr, 5760, 570, 2055, 375);
    Label1[3].setCaption("Product                       Day Stock less CarryOver = Required");
    Label1[3].setFont(fixed);
    Place(Label1[3], nullptr, 120, 1080, 7695, 255);
    List1.setFont(fixed);
    Place(List1, nullptr, 120, 1320, 7695, 5940);
    // This hidden list serves only to sort: ClearLB fills it with lines that start with the pick
    // order and copies them to List1 in sorted order.
    List3.setSorted(true);
    List3.setVisible(false);
    Place(List3, nullptr, 120, 1320, 1095, 495);
    Label2.setCaption(" Product");
    Place(Label2, nullptr, 120, 7380, 3735, 255);
    Label1[4].setCaption("Day Stock");
    Place(Label1[4], nullptr, 3960, 7380, 975, 255);
    Text1[2].setMaxLength(6);
    Text1[2].setToolTipText("Stock Quantity for Day");
    Place(Text1[2], nullptr, 4980, 7350, 855, 315);
    Command5.setCaption("Sa&ve to DayStock");
    Place(Command5, nullptr, 6000, 7320, 1815, 375);
    Check2[8].setCaption("Products  in Pick List Order");
    Check2[8].setToolTipText("Put Products in Pick List  Order");
    Place(Check2[8], nullptr, 120, 7800, 3015, 255);
    Check2[7].setCaption("Products  in Group Order");
    Check2[7].setToolTipText("Put Products in Product Group Order");
    Place(Check2[7], nullptr, 3240, 7800, 2775, 255);

    // The report.
    Check2[2].setCaption("Pick List");
    Place(Check2[2], nullptr, 120, 8160, 1335, 255);
    Check2[6].setCaption("Don't Show Total Crates");
    Place(Check2[6], nullptr, 1560, 8160, 2535, 255);
    Frame1.setCaption("Output");
    Place(Frame1, nullptr, 7920, 7320, 2175, 975);
    Option1[0].setCaption("Screen");
    Place(Option1[0], &Frame1, 120, 240, 1095, 255);
    Option1[1].setCaption("Printer");
    Place(Option1[1], &Frame1, 120, 540, 1095, 255);
    Option2[0].setCaption("Print Report with Vendor Product Codes");
    Place(Option2[0], nullptr, 10200, 7320, 3975, 255);
    Option2[1].setCaption("Print Report with Supplier Product Codes");
    Place(Option2[1], nullptr, 10200, 7620, 3975, 255);
    Command1.setCaption("&Produce Report");
    Place(Command1, nullptr, 10200, 7980, 1815, 375);
    Command2.setCaption("&Display Report");
    Place(Command2, nullptr, 12120, 7980, 1815, 375);

    // The carryover.
    Frame2.setCaption("  Carryover value");
    Place(Frame2, nullptr, 7920, 120, 6255, 2175);
    Option3[0].setCaption("Use Returns for Carryover");
    Place(Option3[0], &Frame2, 120, 270, 2775, 255);
    Combo1[1].setStyle(forms::vbComboDropDownList);
    Place(Combo1[1], &Frame2, 3000, 240, 1455, 315);
    Check3[1].setCaption("Previous Week");
    Place(Check3[1], &Frame2, 4560, 270, 1575, 255);
    Option3[1].setCaption("Use Daystock less (Daystock-Sales) for Previous day");
    Place(Option3[1], &Frame2, 120, 630, 6015, 255);
    Option3[2].setCaption("Use Coolroom value (R99)");
    Option3[2].setToolTipText(
        "Stock at beginning of prev day -Loaded + Returns +Purchases  - Credits");
    Place(Option3[2], &Frame2, 120, 960, 6015, 255);
    Check2[3].setCaption("Coolroom value (R99) Carryover from  prev Day");
    Place(Check2[3], &Frame2, 120, 1290, 6015, 255);
    Check2[1].setCaption("Subtract Credits");
    Check2[1].setToolTipText("From Stock Control");
    Place(Check2[1], &Frame2, 120, 1680, 2175, 255);
    Command4.setCaption("&Compute Carryover");
    Place(Command4, &Frame2, 3600, 1620, 2535, 375);

    // The collation for round 99.
    Check2[0].setCaption(
        "Next Day  Collate for Round 99      DS=Daystock     Get    DS99  from   DS1 to DS98 on "
        "Next Day");
    Check2[0].setToolTipText(
        "Will Collate Day stock for Round 99 from Day Stock for Trucks 1 to 98 on NEXT day");
    Place(Check2[0], nullptr, 7920, 2400, 6735, 495);
    Text1[5].setMaxLength(6);
    Text1[5].setText("+         %");
    Text1[5].setToolTipText("Add specified percentage to total");
    Place(Text1[5], nullptr, 7920, 2970, 1335, 315);
    Command11.setCaption("Collate for Round 99");
    Command11.setToolTipText(
        "DayStock  collated for Trucks (1-98) to 99 <F4> Exclude  specific products");
    // Stays off until the round box is left holding 99; Text1_LostFocus switches it on and off.
    Command11.setEnabled(false);
    Place(Command11, nullptr, 9360, 2940, 2415, 375);

    // The order information.
    Frame3.setCaption("For Order Info");
    Place(Frame3, nullptr, 7920, 3420, 6255, 3135);
    Label1[7].setCaption("Supplier Code");
    Place(Label1[7], &Frame3, 120, 300, 1335, 255);
    Text1[3].setMaxLength(4);
    Place(Text1[3], &Frame3, 1500, 270, 735, 315);
    Place(Label1[13], &Frame3, 2340, 300, 3795, 255);
    Label1[8].setCaption("Time hh:mm");
    Place(Label1[8], &Frame3, 120, 690, 1335, 255);
    Text1[4].setMaxLength(5);
    Place(Text1[4], &Frame3, 1500, 660, 735, 315);
    Check1[0].setCaption("Required Amount");
    Check1[0].setToolTipText("Stock for Day LESS the carryover amount");
    Place(Check1[0], &Frame3, 2340, 690, 1935, 255);
    Check1[3].setCaption("Combine All Rounds");
    Place(Check1[3], &Frame3, 4320, 690, 1815, 255);
    Check1[2].setCaption("Round to Crate");
    Check1[2].setToolTipText("Unless in selected Product group");
    Place(Check1[2], &Frame3, 120, 1050, 1815, 255);
    Check2[4].setCaption("Only Supplier Products");
    Check2[4].setToolTipText("Will save only products associated with the supplier code entered");
    Place(Check2[4], &Frame3, 2340, 1050, 2415, 255);
    Label1[9].setCaption("Ignore Selected Prod Grps");
    Place(Label1[9], &Frame3, 120, 1380, 2655, 255);
    Label1[10].setCaption("Don't Round  selected Grp");
    Place(Label1[10], &Frame3, 3120, 1380, 2655, 255);
    // Several groups can be marked at once; ReadSettings and WriteSettings keep the marks with one
    // byte per entry.
    List2[0].setMultiSelect(forms::vbMultiSelectSimple);
    List2[0].setToolTipText("Will bypass products in selected groups For  Save to Order file");
    Place(List2[0], &Frame3, 120, 1620, 2895, 975);
    List2[1].setMultiSelect(forms::vbMultiSelectSimple);
    Place(List2[1], &Frame3, 3120, 1620, 2895, 975);
    Command9.setCaption("Save To &Order file");
    Command9.setToolTipText("This will create an order for the Supplier Code entered");
    Place(Command9, &Frame3, 120, 2670, 2895, 375);

    // Standing orders and the truck inventory.
    Command10.setCaption("&Get Standing Orders to Daystock");
    Place(Command10, nullptr, 7920, 6600, 3255, 375);
    Check1[1].setCaption("Combine All Rounds");
    Check1[1].setToolTipText("Standing Orders for ALL rounds  retrived from  Standing Orders ");
    Place(Check1[1], nullptr, 11280, 6660, 2055, 255);
    Command7.setCaption("&To Truck Inventory");
    Command7.setToolTipText("Send Daystock value  to Loaded value in Truck Inventory ");
    Place(Command7, nullptr, 120, 8460, 2175, 375);
    Check2[5].setCaption("Selective");
    Check2[5].setToolTipText("Leave Loaded value if Daystock value is less");
    Place(Check2[5], nullptr, 2400, 8520, 1215, 255);
    Command6.setCaption("&From Truck Inventory");
    Place(Command6, nullptr, 3720, 8460, 2295, 375);
    Command8.setCaption("&Help");
    Place(Command8, nullptr, 10200, 8460, 1815, 375);
    Command3.setCaption("E&xit");
    Place(Command3, nullptr, 12120, 8460, 1815, 375);
    Place(CommonDialog1, nullptr, 6120, 8460, 375, 375);

    // The handlers are connected after the controls have been given their first values, so none of
    // the settings above can reach a handler.
    Text1.on(&forms::TextBox::GotFocus, [this](int Index) { Text1_GotFocus(Index); });
    Text1.on(&forms::TextBox::LostFocus, [this](int Index) { Text1_LostFocus(Index); });
    Text1.on(&forms::TextBox::KeyPress,
             [this](int Index, int& KeyAscii) { Text1_KeyPress(Index, KeyAscii); });
    // One handler serves the whole array and ignores the index; ClearLB reads the boxes it needs
    // itself.
    Check2.on(&forms::CheckBox::Click, [this](int Index) { Check2_Click(Index); });
    List1.Click = [this] { List1_Click(); };
    Command12.Click = [this] { Command12_Click(); };
    Command5.Click = [this] { Command5_Click(); };
    Command1.Click = [this] { Command1_Click(); };
    Command2.Click = [this] { Command2_Click(); };
    Command8.Click = [this] { Command8_Click(); };
    Command4.Click = [this] { Command4_Click(); };
    Command10.Click = [this] { Command10_Click(); };
    Command11.Click = [this] { Command11_Click(); };
    Command6.Click = [this] { Command6_Click(); };
    Command7.Click = [this] { Command7_Click(); };
    Command9.Click = [this] { Command9_Click(); };
    Command3.Click = [this] { Unload(); };
}

// The order of the steps matters. The group lists are filled before ReadSettings, which marks
// entries in them, and ReadSettings comes before ClearLB, which needs the stored product order and
// the open product table.
void DayStock::Form_Load() {
    shared::Core& c = s_.core;
    edited_ = -1;
    // Zero means that no day is chosen yet: StampList then records no key, and Command5_Click
    // saves nothing. SetDay changes this once a date is entered.
    c.DayNo = 0;
    // The bar code table is optional. Whether its file exists is remembered, because the choice of
    // only supplier products is cleared without it.
    barCodes_ = os::exists(os::resolve(c.DataDir, "Pbarcode.dbf"));
    const auto open = [&c](const char* name, int slot, const char* tag) {
        shared::OpenTable(c, name, slot, tag, slot, shared::OpenChecks::None);
    };
    if (barCodes_) open("pbarcode", 15, "PRODCODE");
    open("product", kProdSlot, "CODE");
    // Looks up a second tag on the table that is already open, so ClearLB can walk the products in
    // group order. The handle stays null when the table did not open.
    c.TagHandle[kGroupTag] =
        c.DbHandle[kProdSlot] ? xb::d4tag(c.DbHandle[kProdSlot], "GROUP") : nullptr;
    open("truck", 3, "TRUCK");
    c.TagHandle[13] = c.DbHandle[3] ? xb::d4tag(c.DbHandle[3], "PROD") : nullptr;
    open("invprod", 4, "PCODE");
    open("daystock", kDayStockSlot, "PROD");
    open("stockman", 6, "DATE");
    open("order", 16, "CODE");
    open("supplier", kSuppSlot, "CODE");
    open("prodgrp", kGroupSlot, "CODE");
    if (xb::Table* db = c.DbHandle[kGroupSlot]) {
        for (int rc = xb::d4top(db); rc == 0 && !xb::d4eof(db); rc = xb::d4skip(db, 1)) {
            const std::string rec = shared::ReadRecord(c, kGroupSlot);
            // Only groups with a 1 in position 31 are offered. The fields follow the one-byte
            // delete flag, so the code is the 4 characters from position 2 and the name the 10
            // from position 6.
            if (shared::FieldAt(rec, 31, 1) != "1") continue;
            const std::string line = shared::FieldAt(rec, 2, 4) + " " + shared::FieldAt(rec, 6, 10);
            // Both lists get the same lines in the same order, so an index stands for the same
            // group in either list.
            List2[0].AddItem(line);
            List2[1].AddItem(line);
        }
    }
    c.ReportNo = 93;
    Combo1[0].AddItem("Week 1");
    Combo1[0].AddItem("Week 2");
    Combo1[0].setListIndex(0);
    // The names are numbered from 1 and the list entries from 0, so day d stands at index d - 1.
    // SetDay counts on this shift.
    for (int d = 1; d <= 7; ++d) Combo1[1].AddItem(s_.DayName[static_cast<std::size_t>(d)]);
    Combo1[1].setListIndex(0);
    Option1[0].setValue(true);
    Option2[0].setValue(true);
    Option3[0].setValue(true);
    ReadSettings();
    ClearLB();
    // The supplier's name is not stored with the settings, so it is looked up from the restored
    // code. A code of zero is taken as no supplier and nothing is sought.
    if (shared::ToInt(Text1[3].Text()) != 0) ShowSupplier();
    // Comes after ReadSettings, which may just have set the box from the stored record.
    if (!barCodes_) Check2[4].setValue(forms::vbUnchecked);
}

// The Exit button and Escape both go through Unload, so the choices are stored whichever of the
// two closes the form.
void DayStock::Form_Unload(int&) {
    WriteSettings();
    shared::CloseTables(s_.core);
}

// Record 14: the two boxes, the check boxes as digits, the group lists' first 40 entries.
void DayStock::ReadSettings() {
    std::string rec;
    try {
        rec = shared::ReadFormSettings(s_.core, kSettingsRec);
    } catch (const os::Error&) {
        // The file number is freed before the error goes on, so a failed read does not leave it in
        // use.
        s_.core.Files.close(3);
        throw;  // named where the form opens, never taken for no settings
    }
    // A shorter record is filled up with zero bytes, so that every position read below exists;
    // substr would throw on a start past the end.
    rec.resize(128, '\0');
    // Positions count from 1, as in WriteSettings. The two must be changed together, since the
    // record carries no field names.
    const auto at = [&rec](int pos, int len) { return rec.substr(pos - 1, len); };
    const auto digit = [&at](int pos) { return static_cast<int>(shared::ToInt(at(pos, 1))); };
    // Keeps Check2_Click from rebuilding the product list for each box set here. Form_Load builds
    // it once afterwards.
    loading_ = true;
    Text1[3].setText(shared::RTrim(at(1, 4)));
    Text1[4].setText(shared::RTrim(at(5, 5)));
    Check1[0].setValue(digit(10));
    Check1[1].setValue(digit(11));
    Check1[2].setValue(digit(12));
    Check1[3].setValue(digit(13));
    Check2[0].setValue(digit(14));
    Check2[1].setValue(digit(15));
    // Position 16 is used by neither the read nor the write. The boxes Check2 2, 6 and 8 are not
    // stored either, so they start each time as the form creates them.
    Check2[3].setValue(digit(17));
    Check2[4].setValue(digit(18));
    Check2[5].setValue(digit(19));
    Check2[7].setValue(digit(20));
    // The first list uses positions 21 to 60 and the second 61 to 100. The third entry of the
    // second list (k = 1, i = 2) is at 21 + 40 + 2 = 63.
    for (int k = 0; k < 2; ++k)
        for (int i = 0; i < kGroupEntries && i < List2[k].ListCount(); ++i)
            if (digit(21 + 40 * k + i) != 0) List2[k].setSelected(i, true);
    loading_ = false;
}

// Built fresh: what nothing writes stays a zero byte; past a list's end a blank.
void DayStock::WriteSettings() {
    std::string rec(128, '\0');
    // Writes over as many characters as the value has, so the record keeps its 128 bytes as long
    // as each value fits its place.
    const auto put = [&rec](int pos, const std::string& v) { rec.replace(pos - 1, v.size(), v); };
    const auto box = [&put](int pos, const forms::CheckBox& b) {
        put(pos, std::to_string(b.Value()));
    };
    // The texts are padded to their full width, so that a shorter one leaves no zero bytes inside
    // its field. ReadSettings trims the blanks off again.
    put(1, shared::PadRight(Text1[3].Text(), 4));
    put(5, shared::PadRight(Text1[4].Text(), 5));
    box(10, Check1[0]);
    box(11, Check1[1]);
    box(12, Check1[2]);
    box(13, Check1[3]);
    box(14, Check2[0]);
    box(15, Check2[1]);
    box(17, Check2[3]);
    box(18, Check2[4]);
    box(19, Check2[5]);
    box(20, Check2[7]);
    for (int k = 0; k < 2; ++k)
        for (int i = 0; i < kGroupEntries; ++i) {
            if (i >= List2[k].ListCount())
                put(21 + 40 * k + i, " ");
            else if (List2[k].Selected(i))
                put(21 + 40 * k + i, "1");
        }
    // A failed write only loses this session's choices. The error ends here, so that Form_Unload
    // still goes on to close the tables.
    try {
        shared::WriteFormSettings(s_.core, kSettingsRec, rec);
    } catch (const os::Error&) {
        s_.core.Files.close(3);
    }
}

// Builds the product list anew from the product table, in code, group or pick order. The new lines
// have blank quantity columns, so whatever stood in the old lines is gone afterwards.
void DayStock::ClearLB() {
    shared::Core& c = s_.core;
    List1.Clear();
    // The old line numbers no longer hold. Without this, the next List1_Click would write the box
    // into a line of the new list that it does not belong to.
    edited_ = -1;
    const bool pick = Check2[8].Value() == forms::vbChecked;
    // The two orders exclude each other and pick order wins: group order takes effect only while
    // the pick order box is clear.
    if (pick && Check2[7].Value() != forms::vbUnchecked) {
        loading_ = true;  // the rebuild below is the one this change asks for
        Check2[7].setValue(forms::vbUnchecked);
        loading_ = false;
    }
    const bool group = Check2[7].Value() == forms::vbChecked;
    xb::Table* db = c.DbHandle[kProdSlot];
    if (!db) return;
    // The walk follows the selected tag. The code tag is selected again after the loop, so that
    // later work on the product table finds it in code order.
    if (group) shared::SelectTagOn(c, kProdSlot, kGroupTag);
    if (pick) List3.Clear();
    for (int rc = xb::d4top(db); rc == 0 && !xb::d4eof(db); rc = xb::d4skip(db, 1)) {
        const std::string rec = shared::ReadRecord(c, kProdSlot);
        // Only the lowest bit of the flags counts: a value of 3 keeps the product, a value of 2
        // leaves it out.
        if ((shared::ToInt(shared::FieldAt(rec, pr::PRODFLAGS)) & 1) == 0) continue;
        if (shared::ToInt(shared::FieldAt(rec, pr::DISCONTIN)) != 0) continue;
        // The blanks at the end make room for the number columns, each 6 wide and counted from 0:
        // day stock at 32, carryover at 42, required at 52. The product code in the first 4
        // characters is what the reads and writes of the day stock go by.
        const std::string line = shared::FieldAt(rec, pr::CODE) + " " +
                                 shared::FieldAt(rec, pr::DESCRIPTN) + std::string(30, ' ');
        if (pick) {
            const std::string order = shared::FieldAt(rec, pr::PICKORDER);
            // The pick order goes in front as a 4-character sort key. A product without one gets
            // 9999 and so sorts to the end; products with the same order follow by code, the next
            // part of the line.
            List3.AddItem((shared::ToInt(order) == 0 ? std::string("9999") : order) + line);
        } else {
            List1.AddItem(line);
        }
    }
    // Takes the lines over in sorted order and cuts off the 4 characters of the sort key, so that
    // the columns stand where the other methods expect them.
    if (pick)
        for (int i = 0; i < List3.ListCount(); ++i) List1.AddItem(List3.List(i).substr(4));
    if (group) shared::SelectTagOn(c, kProdSlot, kCodeTag);
    // Must follow the filling of the list, because the stamp holds one entry for each line in list
    // order.
    StampList();
}

void DayStock::Check2_Click(int) {
    // Setting a box from code can raise this event too; the flag holds back the rebuild while
    // ReadSettings or ClearLB does so.
    if (!loading_) ClearLB();
}

void DayStock::Form_KeyDown(int& KeyCode, int) {
    if (KeyCode == forms::vbKeyF1) {
        s_.OpenForm("CustSrch");
    } else if (KeyCode == forms::vbKeyF4) {
        Exclude f(s_);
        // Shown modally because the form is a local object: Show must not return before the user
        // is done, or the form would be destroyed while still open.
        f.Show(forms::vbModal);
    } else if (KeyCode == forms::vbKeyEscape) {
        Unload();
    }
}

void DayStock::Text1_GotFocus(int Index) {
    forms::TextBox& box = Text1[Index];
    // Marks the whole text, so that the first key typed replaces the old value.
    box.setSelStart(0);
    box.setSelLength(static_cast<int>(box.Text().size()));
}

void DayStock::Text1_KeyPress(int Index, int& KeyAscii) {
    if (KeyAscii != forms::vbKeyReturn) return;
    // Clears the key, so that the box does not handle Return itself. The focus then moves on, and
    // leaving a box runs Text1_LostFocus, which brings its text into its stored form.
    KeyAscii = 0;
    switch (Index) {
        case 0:
            Text1[1].SetFocus();
            break;
        case 1:
            Text1[2].SetFocus();
            break;
        case 2:
            // In the quantity box Return does not leave the box: it stores the number in the line
            // and goes on to the next product, so a whole list can be typed without the mouse.
            StoreDayStock();
            break;
        case 3:
            Text1[4].SetFocus();
            break;
        case 4:
            Command9.SetFocus();
            break;
        default:
            break;
    }
}

void DayStock::Text1_LostFocus(int Index) {
    forms::TextBox& box = Text1[Index];
    switch (Index) {
        case 0:
            // The round is kept right-aligned in two characters, so 5 becomes a blank and 5. The
            // day-stock key is made from this text.
            box.setText(shared::PadLeft(box.Text(), 2));
            Command11.setEnabled(box.Text() == "99");
            break;
        case 1:
            box.setText(CheckDate(s_, box.Text()));
            // When the check gives back an empty text, the day and the list stay as they were.
            // Otherwise SetDay runs first, since the key of the day stock needs its day number.
            if (!box.Text().empty()) {
                SetDay();
                GetDSinfo();
            }
            break;
        case 2:
            // Brings the quantity to the width of its list column, so that List1_Click can lay it
            // over the old number completely.
            box.setText(shared::PadLeft(box.Text(), 6));
            break;
        case 3:
            // Supplier codes have four digits with leading zeros, so 12 is sought as 0012.
            box.setText(shared::IntZeroPad(box.Text(), 4));
            ShowSupplier();
            break;
        case 4: {
            const std::string t = ProcTime(box.Text());
            // The converted time is taken as four digits without a colon, so 0730 is shown as
            // 07:30.
            box.setText(t.substr(0, 2) + ":" + t.substr(2, 2));
            break;
        }
        default:
            break;
    }
}

std::string DayStock::ProcTime(const std::string& text) {
    std::string t = text;
    if (t.find(':') == std::string::npos)
        for (char& ch : t)
            if (ch == '.') ch = '0';
    return shared::ProcTime(t);
}

void DayStock::ShowSupplier() {
    shared::Core& c = s_.core;
    // Starts as blanks, so that an unknown code clears the name of the supplier shown before.
    std::string name(25, ' ');
    if (c.DbHandle[kSuppSlot] &&
        shared::SeekRecord(c, Text1[3].Text(), kSuppSlot, shared::EmptyKey::Seek) == 0 &&
        shared::FieldAt(c.RecStr, 2, 4) == Text1[3].Text())
        name = shared::FieldAt(c.RecStr, 6, 25);
    Label1[13].setCaption(name);
}

// Derives the weekday name, the week and the day number from the date box. It has to run before
// anything that calls ListKey for a new date.
void DayStock::SetDay() {
    shared::Core& c = s_.core;
    const std::string ymd = shared::DmyToYmd(shared::Trim(Text1[1].Text()));
    Label1[6].setCaption(xb::date4cdow(ymd.c_str()));
    shared::SetWeekOf(c, ymd);
    // Proposes the day before as the returns day. Day number 5 gives index 3, which is day 4
    // because the entries start at day 1. Day numbers below 3 give the first entry.
    Combo1[1].setListIndex(c.DayNo >= 3 ? c.DayNo - 2 : 0);
}

// The quantity box serves one line at a time. A click first puts the box's text back into the line
// being left, then makes the clicked line the edited one and loads its quantity.
void DayStock::List1_Click() {
    if (edited_ >= 0 && edited_ < List1.ListCount()) {
        std::string line = List1.List(edited_);
        const std::string typed = Text1[2].Text().substr(0, 6);
        line.replace(32, typed.size(), typed);
        // Only the day stock column is changed here; the required column is worked out in
        // StoreDayStock.
        List1.setList(edited_, line);
    }
    edited_ = List1.ListIndex();
    if (edited_ < 0) return;
    const std::string& line = List1.List(edited_);
    Label2.setCaption(line.substr(0, 30));
    Text1[2].setText(shared::Trim(line.substr(32, 6)));
    Text1[2].SetFocus();
}

void DayStock::StoreDayStock() {
    const int i = List1.ListIndex();
    if (i < 0) return;
    std::string line = List1.List(i);
    // The number is padded to exactly 6 characters, so the replacement does not shift the columns
    // behind it.
    line.replace(32, 6, shared::PadLeft(Text1[2].Text(), 6));
    // Required is the day stock less the carryover, rounded to a whole number: 120 in column 32
    // and 15 in column 42 give 105 for column 52.
    const double req =
        shared::RoundEven(shared::NumVal(line.substr(32, 6)) - shared::NumVal(line.substr(42, 6)));
    line.replace(52, 6, shared::PadLeft(std::to_string(static_cast<long>(req)), 6));
    List1.setList(i, line);
    // After the last line the selection stays where it is.
    if (i + 1 < List1.ListCount()) {
        // Line i already holds its new number. With no edited line set, the click that the new
        // selection raises does not write the box back a second time.
        edited_ = -1;
        List1.setListIndex(i + 1);  // shows the next line in the box
        Text1_GotFocus(2);
        edited_ = i + 1;
    }
}

void DayStock::Command12_Click() {
    if (shared::Trim(Text1[1].Text()).empty()) return;
    SetDay();
    GetDSinfo();
}

// The key combines the round box, the chosen week and the day number as they stand now. It can
// therefore differ from listedKey_, the key the list was built for, and Command5_Click tells its
// two cases apart by that.
std::string DayStock::ListKey() {
    return DayStockKey(Text1[0].Text(), Week(), s_.core.DayNo);
}

// Reads what is stored under the key for every list line. The stamp gets an entry even where no
// record exists, with empty bytes, so entry i belongs to line i; ListedQty, ReplaceOtherKey and
// Command5_Click rely on that.
shared::LoadStamp DayStock::StoredLines(const std::string& rdwkday) {
    shared::Core& c = s_.core;
    shared::LoadStamp stamp;
    for (int i = 0; i < List1.ListCount(); ++i) {
        std::string qty;
        const long recNo = ReadDayStock(c, kDayStockSlot, List1.List(i).substr(0, 4), rdwkday, qty);
        stamp.Add(kDayStockSlot, static_cast<std::int32_t>(recNo), recNo != 0 ? c.RecStr : "");
    }
    return stamp;
}

// Remembers the key and the stored records the list stands for, against which the save later finds
// changes by other PCs. Without a chosen day both stay empty, and a later save counts as one under
// another key.
void DayStock::StampList() {
    listed_.Clear();
    listedKey_.clear();
    if (s_.core.DayNo == 0) return;
    listedKey_ = ListKey();
    listed_ = StoredLines(listedKey_);
}

// The quantity stored for line i when the list was stamped, not the one typed since. A missing
// record gives six blanks, the same as an untouched column, so the save can compare the texts
// directly.
std::string DayStock::ListedQty(int i) const {
    const auto& recs = listed_.Records();
    const auto at = static_cast<std::size_t>(i);
    if (i < 0 || at >= recs.size() || recs[at].bytes.empty()) return std::string(6, ' ');
    return shared::FieldAt(recs[at].bytes, ds::QTY);
}

// Decides whether the list may go over what another key holds. With 100 listed, a stored 100
// passes without a question, while a stored 80 is named to the user. The records read are handed
// back in expected either way, for the check under the lock.
bool DayStock::ReplaceOtherKey(const std::string& rdwkday, shared::LoadStamp& expected) {
    expected = StoredLines(rdwkday);
    // A stored line of another number than the list was built with would be written over unseen.
    std::string named;
    const auto& recs = expected.Records();
    for (std::size_t i = 0; i < recs.size(); ++i) {
        if (recs[i].bytes.empty()) continue;
        const std::string stored = shared::FieldAt(recs[i].bytes, ds::QTY);
        // Compared as numbers, so that a difference in padding alone does not bring up the
        // question.
        if (shared::ToLong(stored) == shared::ToLong(ListedQty(static_cast<int>(i)))) continue;
        named += (named.empty() ? "" : ", ") +
                 shared::Trim(List1.List(static_cast<int>(i)).substr(0, 30)) + " " +
                 shared::Trim(stored);
    }
    if (named.empty()) return true;
    return shared::AskReplaceStored(*this, KeyWords(rdwkday), named,
                                    listedKey_.empty() ? "no day" : KeyWords(listedKey_));
}

// Takes the key apart: two characters for the round, one for the week and one digit for the day. A
// blank, 5, 1 and 3 become round 5, Week 1 and the third day name; a blank round reads as all
// rounds.
std::string DayStock::KeyWords(const std::string& rdwkday) const {
    const std::string round = shared::Trim(rdwkday.substr(0, 2));
    const int day = rdwkday[3] - '0';
    return (round.empty() ? "all rounds" : "round " + round) + ", Week " + rdwkday.substr(2, 1) +
           ", " + s_.DayName[static_cast<std::size_t>(day)];
}

std::string DayStock::DayStockWords(const std::string& rdwkday, const std::string& products) const {
    std::string words = "the day stock of " + KeyWords(rdwkday);
    if (!products.empty()) words += " (" + products + ")";
    return words;
}

// Each record is sought again and written under the update lock: the product sales form and
// other PCs write the same records. Saved under the key the list was built for, each line is
// held against what was stored then (StampList): a line another PC or run changed since is
// left as it is stored now when the list still holds what was stored then, so that only the
// user's own lines go over it; a line changed there and here to different numbers writes
// nothing at all, and the list is built again from what is stored.
// Saved under another round, week or day than the list was built for, the list goes over what is
// stored there only when the user says so, and only when that is still stored under the lock.
void DayStock::Command5_Click() {
    shared::Core& c = s_.core;
    if (c.DayNo == 0) return;
    const std::string rdwkday = ListKey();
    shared::LoadStamp expected;
    // The question is asked before the lock is taken, so that other PCs are not kept waiting for
    // the user's answer.
    if (rdwkday != listedKey_ && !ReplaceOtherKey(rdwkday, expected)) return;
    setMousePointer(forms::vbHourglass);
    shared::UpdateLock lock = shared::LockForSave(c.DataDir, *this);
    if (!lock) {
        setMousePointer(forms::vbDefault);
        return;
    }
    const int n = List1.ListCount();
    std::vector<bool> theirs(static_cast<std::size_t>(n), false);  // left as stored now
    std::string kept, clashes;
    // Read again under the lock: from here until the commit, the comparison and the writes work on
    // the same stored state.
    const shared::LoadStamp now = StoredLines(rdwkday);
    // The user agreed to replace what was stored when the question came up. If that has changed
    // since, the answer no longer covers it, so nothing is written and the list is loaded again.
    if (rdwkday != listedKey_ && now != expected) {
        // The lock is released before the message, which may stand on the screen for a long time.
        lock.Release();
        setMousePointer(forms::vbDefault);
        MsgBox(shared::ChangedMeanwhileText(DayStockWords(rdwkday, "")));
        GetDSinfo();
        return;
    }
    // The lines are compared one by one only when something differs at all. The size check makes
    // sure that each line has its entry in the stamp.
    if (rdwkday == listedKey_ && now != listed_ &&
        listed_.Records().size() == static_cast<std::size_t>(n)) {
        for (int i = 0; i < n; ++i) {
            const std::string& line = List1.List(i);
            const std::string was = ListedQty(i), mine = line.substr(32, 6);
            const shared::StampedRecord& r = now.Records()[static_cast<std::size_t>(i)];
            const std::string stored =
                r.bytes.empty() ? std::string(6, ' ') : shared::FieldAt(r.bytes, ds::QTY);
            if (stored == was) continue;
            const std::string name = shared::Trim(line.substr(0, 30));
            theirs[static_cast<std::size_t>(i)] = true;
            // With 100 stored at listing and 120 stored now, a line still at 100 is kept as the
            // other PC's, and one typed to 110 is a clash. One typed to 120 agrees with the stored
            // number and is named in neither message.
            if (mine == was)
                kept += (kept.empty() ? "" : ", ") + name;
            else if (mine != stored)
                clashes += (clashes.empty() ? "" : ", ") + name;
        }
    }
    // A single clash stops the whole save before the first write, so no part of the list is stored
    // without the rest.
    if (!clashes.empty()) {
        lock.Release();
        setMousePointer(forms::vbDefault);
        MsgBox(shared::ChangedMeanwhileText(DayStockWords(rdwkday, clashes)));
        GetDSinfo();
        return;
    }
    for (int i = 0; i < n; ++i) {
        if (theirs[static_cast<std::size_t>(i)]) continue;
        const std::string& line = List1.List(i);
        if (WriteDayStock(c, kDayStockSlot, line.substr(0, 4), rdwkday, line.substr(32, 6)) != 0) {
            // The lines written before it are put back: the day's stock stays as it was.
            shared::SaveFailed(lock, *this,
                               shared::FailureOf(c, kDayStockSlot, c.RetCode,
                                                 "The day stock could not be written!"));
            return;
        }
    }
    // A save's writes may be held until its batch ends: the batch is ended here, so that a
    // refused write of the lines fails the save with its own text and is put back as above.
    try {
        xb::writeHeldChanges();
    } catch (const os::Error& e) {
        // The failure made with code 0 serves only to supply the table's name; the reason shown is
        // the text of the error caught.
        shared::SaveFailed(lock, *this,
                           shared::WriteFailed(shared::FailureOf(c, kDayStockSlot, 0).Table(),
                                               e.what(), "The day stock could not be written!"));
        return;
    }
    // What the list now stands for, read while the lock still keeps other PCs out.
    shared::LoadStamp saved = StoredLines(rdwkday);
    if (!shared::CommitSave(lock, *this)) return;
    // The new key and stamp are taken over only after the commit. After a failed one the list
    // still stands for its old state, and the next save compares against that.
    listedKey_ = rdwkday;
    listed_ = std::move(saved);
    setMousePointer(forms::vbDefault);
    if (!kept.empty()) {
        // The list shows what is stored: the other PC's lines with the user's.
        GetDSinfo();
        MsgBox(shared::KeptMeanwhileText(DayStockWords(rdwkday, kept)));
    }
    MsgBox("Daystock file updated!");
}

void DayStock::Command8_Click() {
    CommonDialog1.setHelpFile("\\vidi32\\stckreqd.hlp");
    CommonDialog1.setHelpCommand(3);
    CommonDialog1.ShowHelp();
}

}  // namespace pellmar
