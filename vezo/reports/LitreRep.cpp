// The litreage report form: layout, load and unload (its tables, the lists, config2.dat record
// 10), the boxes, and "&Produce Report": the selection, the title and headings of each kind, the
// choice of body and the closing lines; the product, slab, day, type and location tests the
// bodies share.
#include "vezo/reports/LitreRep.h"

#include <algorithm>

#include "platform/forms/Constants.h"
#include "platform/os/File.h"
#include "platform/xbase/Calls.h"
#include "shared/records/DateEntry.h"
#include "shared/records/FixedFiles.h"
#include "shared/records/RecordFields.h"
#include "shared/records/Tables.h"
#include "shared/reports/ReportText.h"
#include "shared/text/DateHelpers.h"
#include "shared/text/TextHelpers.h"
#include "vezo/core/PickLists.h"
#include "vezo/core/Slots.h"
#include "vezo/core/State.h"
#include "vezo/products/Pricing.h"

namespace vezo {

using namespace forms;
using shared::FieldAt;

namespace {
// The form's settings are record 10 of 128 characters; Form_Load reads it and Form_Unload writes
// it back in the same layout.
constexpr int kConfigRec = 10;
constexpr int kConfigLen = 128;

// config2.dat record 10: the boxes kept and their columns.
struct SavedBox {
    int array;  // 1 Check1, 11 Check11
    int index;
    int col;
};
// Columns count from 1, so the code uses col - 1 as offset. Boxes missing here, such as "Contract
// # Order ", are not kept between uses of the form.
constexpr SavedBox kSaved[] = {{1, 0, 1},   {1, 1, 2},   {1, 3, 4},  {1, 4, 5},  {1, 5, 6},
                               {1, 6, 7},   {1, 7, 8},   {1, 8, 9},  {1, 9, 10}, {11, 0, 11},
                               {11, 1, 12}, {11, 2, 13}, {1, 10, 14}};

std::string DayHeads(const State& s, const std::string& gap) {
    std::string out;
    for (int d = 1; d <= 7; ++d) out += gap + s.DayName[static_cast<std::size_t>(d)];
    return out;
}
}  // namespace

// Reads the address backwards and starts afresh at each character that is not a digit, so it finds
// the last run of four digits. "12 High St 3050 AUS" gives "3050", and a longer run gives its last
// four. Without such a run the result is empty, or the short number the address begins with.
std::string TrailingPostCode(const std::string& address) {
    std::string held;
    for (auto i = address.size(); i-- > 0 && held.size() < 4;) {
        const char ch = address[i];
        if (ch >= '0' && ch <= '9')
            held.insert(held.begin(), ch);
        else
            held.clear();
    }
    return held;
}

// Converts first and pads afterwards, so the width holds for the text as it is printed.
std::string StoredText(std::string_view text, int width) {
    return shared::PadRight(shared::ReportText(text), width);
}

LitreRep::LitreRep(State& s) : Form(s.core.Rt, "LitreRep"), Run(s, *this, 13), s_(s) {
    setCaption("Litreage Report");
    setBorderStyle(vbFixedDialog);
    setMinButton(false);
    setMaxButton(false);
    setKeyPreview(true);
    Move(0, 0, 12120, 8160);

    const auto label = [&](int i, const char* caption, int left, int top, int width) {
        Label1[i].setCaption(caption);
        Label1[i].Move(left, top, width, 255);
    };
    label(0, "Customer", 120, 180, 1000);
    Combo1[0].Move(1200, 120, 4800, 315);
    label(1, "From", 120, 600, 1000);
    Text1[0].Move(1200, 540, 1335, 315);
    label(2, "to", 2640, 600, 300);
    Text1[1].Move(3000, 540, 1335, 315);
    label(3, "Post Code", 4440, 600, 900);
    Text1[3].Move(5400, 540, 600, 315);
    label(4, "Product", 120, 1020, 1000);
    Text1[4].Move(1200, 960, 600, 315);
    Label1[10].Move(1920, 1020, 4080, 255);
    label(5, "Supplier ( By Product Report Only)", 120, 1440, 2800);
    Combo1[1].Move(3000, 1380, 3000, 315);
    label(6, "Location", 120, 1860, 1000);
    Combo1[2].Move(1200, 1800, 3000, 315);
    label(7, "Product Group(s)", 120, 2220, 2000);
    List1.Move(120, 2460, 3600, 1800);
    label(8, "Customer Type", 3840, 2220, 2000);
    List2.Move(3840, 2460, 2400, 1800);
    label(9, "Round(s)", 6360, 2220, 1200);
    List3.Move(6360, 2460, 1200, 1800);
    // Row 0 of each list stands for all, and the rows below it can be chosen together.
    for (auto* l : {&List1, &List2, &List3}) {
        l->setMultiSelect(1);
        l->setFontName("Courier New");
    }
    for (int i : {0, 1, 3, 4, 5}) Text1[i].setFontName("Courier New");
    Text1[0].setMaxLength(10);
    Text1[1].setMaxLength(10);
    for (int i : {3, 4, 5}) Text1[i].setMaxLength(4);
    for (int i = 0; i < 3; ++i) {
        Combo1[i].setFontName("Courier New");
        Combo1[i].setStyle(2);
    }

    Frame1.setCaption("Report Type");
    Frame1.Move(6240, 60, 2880, 975);
    Option1.setCaption("By Customer");
    Option2.setCaption("By Product");
    Frame2.setCaption("Output");
    Frame2.Move(9240, 60, 2640, 975);
    Option3.setCaption("Screen");
    Option4.setCaption("Printer");
    // The first two go into Frame1 and the last two into Frame2. Separate frames let one report
    // type and one output be chosen independently.
    OptionButton* opts[] = {&Option1, &Option2, &Option3, &Option4};
    for (int i = 0; i < 4; ++i) {
        opts[i]->setContainer(i < 2 ? &Frame1 : &Frame2);
        opts[i]->Move(120, 240 + (i % 2) * 330, 2280, 285);
    }
    Option1.setValue(true);
    Option3.setValue(true);

    label(11, "For Customer Report", 7800, 1140, 4080);
    struct Box {
        int index;
        const char* caption;
        const char* tip;
        bool ticked;
    };
    // The order here is the order on the form, not that of the index. The ticks are first values
    // only: Form_Load sets every box except "Contract # Order " again from the stored record.
    const Box boxes[] = {
        {0, "Normal Customer", "", true},
        {1, "Contract Customer", "", false},
        {3, "One per page", "", false},
        {4, "Show Customer Sub Total", "", false},
        {5, "Exclude Suspended Customers", "", true},
        {6, "Summary Only", "", false},
        {7, "Use Postal Address", "If not checked will use delivery address", true},
        {8, "Cust Litreage Sub total by day", "", false},
        {9, "Show Contract Head Office", "Collates branches", true},
        {10, "Show Contract Branches", "Shows branches separately ... Don't show with Head Office",
         true},
        {12, "Contract # Order ", "By Customer report for Contract customers only option", false},
    };
    int top = 1380;
    for (const Box& b : boxes) {
        Check1[b.index].setCaption(b.caption);
        if (*b.tip) Check1[b.index].setToolTipText(b.tip);
        Check1[b.index].setValue(b.ticked ? vbChecked : vbUnchecked);
        Check1[b.index].Move(7800, top, 4080, 255);
        top += 270;
    }
    Check11[4].setCaption("Shared Discount customer only");
    Check11[4].setToolTipText("For Customer report ");
    // Placed below the 11 boxes above, at 1380 + 11 * 270 = 4350.
    Check11[4].Move(7800, top, 4080, 255);

    Check11[0].setCaption("Convert to units  for slab product");
    Check11[0].setToolTipText("A slab product has a  >  as first character in description");
    Check11[1].setCaption("Only Leviable Products (Product Report)");
    Check11[2].setCaption("Round Specific Sales");
    Check10.setCaption("Use Supplier Code");
    CheckBox* lower[] = {&Check11[0], &Check11[1], &Check11[2], &Check10};
    for (int i = 0; i < 4; ++i) lower[i]->Move(120, 4380 + i * 300, 3960, 255);

    Frame4.setCaption("Pre-defined Reports");
    Frame4.Move(4200, 4380, 3480, 1635);
    Check12[3].setCaption("Litreage Analysis x Round");
    Check12[3].setToolTipText("Ltreage Analysis summary x Round for Rounds selected");
    Check12[4].setCaption("Sales (ex GST)  x Round");
    Check12[4].setToolTipText(
        "Sales  less discount. There is no allowance for Adjustments or Credits");
    for (int i = 3; i < 5; ++i) {
        Check12[i].setContainer(&Frame4);
        Check12[i].Move(120, 240 + (i - 3) * 300, 3240, 255);
    }
    Label1[12].setContainer(&Frame4);
    Label1[12].setCaption("MUST Select Rounds for these reports  ..  ALL Rounds will not apply");
    Label1[12].setWordWrap(true);
    Label1[12].Move(120, 900, 3240, 615);

    Frame3.setCaption("Contract Reports");
    Frame3.Move(7800, 4680, 4080, 1815);
    Check12[0].setCaption("Litres");
    Check12[1].setCaption("Products  for Day");
    Check12[2].setCaption("Product Cost");
    Check11[3].setCaption("For Non Contract Customers");
    CheckBox* nfl[] = {&Check12[0], &Check12[1], &Check12[2], &Check11[3]};
    for (int i = 0; i < 4; ++i) {
        nfl[i]->setContainer(&Frame3);
        nfl[i]->Move(120, 240 + i * 285, 3840, 255);
    }
    Check1[11].setCaption("Show only if less than");
    Check1[11].setToolTipText("For Predefined Reports / Litres");
    Check1[11].setContainer(&Frame3);
    Check1[11].Move(120, 1410, 2400, 255);
    Text1[5].setContainer(&Frame3);
    Text1[5].Move(2580, 1380, 600, 315);
    Label1[13].setContainer(&Frame3);
    Label1[13].setCaption("litres");
    Label1[13].Move(3240, 1410, 720, 255);

    Label6.Move(120, 6660, 11760, 255);
    Label6.setVisible(false);
    CommandButton* buttons[] = {&Command1, &Command2, &Command3};
    const char* captions[] = {"&Produce Report", "&Display Report", "E&xit"};
    for (int i = 0; i < 3; ++i) {
        buttons[i]->setCaption(captions[i]);
        buttons[i]->Move(120 + i * 2160, 7080, 1995, 435);
    }

    // Selects the whole text on entry, so that typing replaces it.
    Text1.on(&TextBox::GotFocus, [this](int Index) {
        Text1[Index].setSelStart(0);
        Text1[Index].setSelLength(static_cast<int>(Text1[Index].Text().size()));
    });
    Text1.on(&TextBox::KeyPress, [this](int Index, int& k) { Text1_KeyPress(Index, k); });
    Text1.on(&TextBox::LostFocus, [this](int Index) { Text1_LostFocus(Index); });
    Combo1.on(&ComboBox::KeyPress, [this](int Index, int& k) {
        if (Index == 0) EnterMovesTo(k, Text1[0]);
    });
    Command1.Click = [this] { Command1_Click(); };
    Command2.Click = [this] { Run.Display(Option3.Value()); };
    Command3.Click = [this] {
        // A true answer from AskStop keeps the form open.
        if (!Run.AskStop()) Unload();
    };
}

// Opens the tables into fixed slots and fills the lists. Table slots and tag slots are numbered
// separately: product is table 2 with its orders in tags 3 (GROUP) and 4 (CODE). The report bodies
// use these numbers directly, so they have to agree with what is opened here.
void LitreRep::Form_Load() {
    shared::Core& c = s_.core;
    const auto& cfg3 = s_.cfg.Config3;
    s_.FormActive = 1;
    // Reads the table's handle, so it can only follow the OpenTable call for that slot.
    const auto tag = [&](int slot, const char* name, int tagSlot) {
        c.TagHandle[static_cast<std::size_t>(tagSlot)] =
            xb::d4tag(c.DbHandle[static_cast<std::size_t>(slot)], name);
    };
    const bool locations = shared::ToInt(cfg3.LocationsOn()) != 0;
    Label1[6].setVisible(locations);
    Combo1[2].setVisible(locations);
    if (locations) {
        Combo1[2].AddItem("Any Location");
        FillLocations(s_, Combo1[2]);
        Combo1[2].setListIndex(0);
    }

    shared::OpenTable(c, "customer", 1, "CODE", 1);
    tag(1, "HEADOFFICE", 22);
    tag(1, "DRAWER", 25);
    // The five spaces take the place of a 4-character code and a space. Row 0 means no choice, and
    // Command1_Click takes the code from the first 4 characters of a later row.
    Combo1[0].AddItem("     All Customers");
    // Bounded by the count and by the list's real size, so a count that is too large cannot read
    // past the end.
    for (int i = 0; i < s_.CustSrchCount && i < static_cast<int>(s_.CustSrchList.size()); ++i)
        Combo1[0].AddItem(s_.CustSrchList[static_cast<std::size_t>(i)]);
    Combo1[0].setListIndex(0);

    shared::OpenTable(c, "product", 2, "GROUP", 3);
    tag(2, "CODE", 4);
    shared::OpenTable(c, "prdprice", 3, "CODE", 5);
    shared::OpenTable(c, "invprod", 4, "CUSTPRODDT", 13);
    tag(4, "PCODE", 12);
    tag(4, "CCODE", 18);
    tag(4, "INVCON", 21);
    shared::OpenTable(c, "prodgrp", 7, "CODE", 17);
    // Has to be row 0, since the selection loop in Command1_Click takes groups from row 1 on.
    List1.AddItem("**** All Groups");
    FillPickList(s_, 7, 43);
    List1.setSelected(0, true);

    List3.AddItem("All Rounds");
    // Round r lands in row r because "All Rounds" is row 0. ReadRounds uses the row number as the
    // round number.
    for (int r = 1; r <= 99; ++r) List3.AddItem("R:" + shared::IntPadLeft(std::to_string(r), 2));
    List3.setSelected(0, true);
    FillCustTypes(s_, -1, List2);

    shared::OpenTable(c, "creditor", 13, "CODE", 23);
    shared::OpenTable(c, "credit", 16, "CUST", 16);
    // Opened only at a contract level other than 0, so slot 14 is not always filled.
    if (s_.ContractLevel != 0) shared::OpenTable(c, "contract", 14, "GROUP", 24);
    if (cfg3.DocketNoEntry() == "1") shared::OpenTable(c, "docketno", 15, "CODE", 15);
    // Slots 17 and 18 are filled only with this setting on. SlabUnits tests the same setting
    // before it seeks in slot 17, and the supplier filter that leads LitreProductOk there is set
    // only under it.
    const bool barcodes = cfg3.BarcodeFile() == "1";
    Label1[5].setVisible(barcodes);
    Combo1[1].setVisible(barcodes);
    if (barcodes) {
        shared::OpenTable(c, "supplier", 18, "CODE", 27);
        shared::OpenTable(c, "pbarcode", 17, "PRODCODE", 26);
        Combo1[1].AddItem("     All Suppliers");
        xb::Table* t = c.DbHandle[18];
        for (int rc = xb::d4top(t); rc == 0 && !xb::d4eof(t); rc = xb::d4skip(t, 1)) {
            const std::string r = shared::ReadRecord(c, 18);
            Combo1[1].AddItem(FieldAt(r, 2, 4) + " " + shared::PadRight(FieldAt(r, 6, 25), 25));
        }
        Combo1[1].setListIndex(0);
    }

    // Starts as blanks, so a file with fewer than 10 records gives empty texts and unticked boxes.
    config_ = std::string(kConfigLen, ' ');
    try {
        std::string name = "config2";
        const auto n = shared::OpenFixedFile(c, name, 3, kConfigLen);
        if (n >= kConfigRec) config_ = c.Files.getRecord(3, kConfigRec);
        c.Files.close(3);
        shared::KeepFormSettingsRead(c, kConfigRec, config_);
    } catch (const os::Error&) {
        c.Files.close(3);
        throw;  // named where the form opens, never taken for no settings
    }
    config_.resize(kConfigLen, ' ');
    // Zero bytes become spaces so that Trim removes them like any other padding.
    std::replace(config_.begin(), config_.end(), '\0', ' ');
    for (const SavedBox& b : kSaved) {
        CheckBox& box = b.array == 1 ? Check1[b.index] : Check11[b.index];
        // Only a stored 1 ticks the box; a blank column counts as unticked.
        const int v = shared::ToInt(config_.substr(static_cast<std::size_t>(b.col - 1), 1));
        box.setValue(v == 1 ? vbChecked : vbUnchecked);
    }
    // These offsets count from 0: the dates take 10 characters each at 21 and 31, the post code 4
    // at 51. Form_Unload writes to the same places.
    Text1[0].setText(shared::Trim(config_.substr(21, 10)));
    Text1[1].setText(shared::Trim(config_.substr(31, 10)));
    Text1[3].setText(shared::Trim(config_.substr(51, 4)));
}

void LitreRep::Form_QueryUnload(int& Cancel, int /*UnloadMode*/) {
    // Asked here as well as in the exit button, since the form can also be closed in other ways.
    if (Run.AskStop()) Cancel = 1;
}

void LitreRep::Form_Unload(int& /*Cancel*/) {
    shared::Core& c = s_.core;
    std::string rec(kConfigLen, ' ');
    for (const SavedBox& b : kSaved) {
        const CheckBox& box = b.array == 1 ? Check1[b.index] : Check11[b.index];
        rec[static_cast<std::size_t>(b.col - 1)] = box.Value() == vbChecked ? '1' : '0';
    }
    // Each text is padded to its full field, so the replacement keeps the record at 128 characters
    // and clears the rest of a longer old value.
    rec.replace(21, 10, shared::PadRight(Text1[0].Text(), 10));
    rec.replace(31, 10, shared::PadRight(Text1[1].Text(), 10));
    rec.replace(51, 4, shared::PadRight(Text1[3].Text(), 4));
    try {
        // A failed write only shows a message. The form still closes, and the tables are closed
        // below.
        shared::WriteFormSettings(c, kConfigRec, rec);
    } catch (const os::Error&) {
        c.Files.close(3);
        MsgBox("The options could not be stored in config2.dat!");
    }
    s_.FormActive = 0;
    CloseTables(s_);
}

void LitreRep::Text1_KeyPress(int Index, int& KeyAscii) {
    // Enter leads from the first date to the second; from the other boxes it goes to the produce
    // button.
    if (Index == 0)
        EnterMovesTo(KeyAscii, Text1[1]);
    else
        EnterMovesTo(KeyAscii, Command1);
}

void LitreRep::Text1_LostFocus(int Index) {
    shared::Core& c = s_.core;
    if (Index == 0 || Index == 1) {
        Text1[Index].setText(shared::CheckDate(c, Text1[Index].Text()));
    } else if (Index == 4) {
        // Codes are stored with leading zeros, so "12" is looked up as "0012".
        const std::string code = shared::IntZeroPad(Text1[4].Text(), 4);
        Text1[4].setText(code);
        // The seek is by product code and needs the CODE order. The group order is put back
        // afterwards, since the product walk expects it.
        SelectProductTag(4);
        const bool found = shared::SeekRecord(c, code, 2) == 0;
        Label1[10].setCaption(found ? FieldAt(c.RecStr, 10, 25) : std::string(25, ' '));
        SelectProductTag(3);
    }
}

// Slot 3 (GROUP) is the order kept between operations; slot 4 (CODE) is chosen just for lookups by
// code. Code that switches to 4 has to switch back before a walk by group goes on.
void LitreRep::SelectProductTag(int tagSlot) {
    shared::Core& c = s_.core;
    xb::d4tagSelect(c.DbHandle[2], c.TagHandle[static_cast<std::size_t>(tagSlot)]);
}

// --- the tests the bodies share ------------------------------------------------------------

bool LitreRep::LitreProductOk(const std::string& prod, bool leviable) const {
    if (!sel_.groups.empty()) {
        const std::string g = FieldAt(prod, 6, 4);
        // The list rows begin with the 4-character group code, and the rest of the row is ignored.
        // No chosen group means all groups.
        if (std::none_of(sel_.groups.begin(), sel_.groups.end(),
                         [&](const std::string& e) { return e.substr(0, 4) == g; }))
            return false;
    }
    // Bit 1 has to be set for any report, bit 4 marks a leviable product. Flags 5 pass both tests,
    // while flags 1 fail when only leviable products are wanted.
    const int flags = shared::ToInt(FieldAt(prod, 53, 1));
    if ((flags & 1) == 0) return false;
    if (leviable && Check11[1].Value() == vbChecked && (flags & 4) == 0) return false;
    if (!sel_.suppFilter.empty()) {
        shared::Core& c = s_.core;
        if (shared::SeekRecord(c, FieldAt(prod, 2, 4), 17) != 0) return false;
        if (FieldAt(c.RecStr, 19, 4) != sel_.suppFilter) return false;
    }
    return true;
}

// Zero means that quantities stay as sold: conversion is off, the product is not marked ">", or no
// size is found. The size from the barcode record comes first, and the product's own crate size
// stands in when that is missing or zero.
long LitreRep::SlabUnits(const std::string& prod) const {
    if (Check11[0].Value() != vbChecked || FieldAt(prod, 10, 1) != ">") return 0;
    long units = 0;
    if (s_.cfg.Config3.BarcodeFile() == "1") {
        shared::Core& c = s_.core;
        if (shared::SeekRecord(c, FieldAt(prod, 2, 4), 17) == 0)
            units = shared::ToInt(FieldAt(c.RecStr, 23, 2));
    }
    if (units == 0) units = shared::ToInt(FieldAt(prod, 35, 2));
    return units;
}

// Hands back the date of day d even when the answer is false. Dates are year, month, day as text,
// so comparing them as text follows the calendar: week 20240101 with d = 3 gives 20240103.
bool LitreRep::InWindow(const std::string& week, int d, std::string& date) const {
    date = shared::AddDays(week, d - 1);
    return s_.PeriodFrom <= date && date <= s_.PeriodTo;
}

bool LitreRep::TypeOk(const std::string& cust) const {
    if (!sel_.typeFilter) return true;
    // The type is one character, 48 above its number: "1" (49) is type 1, "A" (65) is type 17 and
    // 147 is type 99. The unsigned cast keeps characters above 127 from turning negative and
    // failing the range test.
    const int code = static_cast<unsigned char>(FieldAt(cust, 360, 1)[0]);
    if (code < 49 || code > 147) return false;
    const int t = code - 48;
    return t < 100 && sel_.typeSel[static_cast<std::size_t>(t)];
}

// Row 0, any location, accepts everyone. Otherwise the location is read from the creditor record
// as a character 48 above the row number, and a customer without that record is rejected.
bool LitreRep::LocationOk(const std::string& code) const {
    if (sel_.locationIndex < 1) return true;
    shared::Core& c = s_.core;
    if (shared::SeekRecord(c, code, 13) != 0) return false;
    return static_cast<unsigned char>(FieldAt(c.RecStr, 357, 1)[0]) - 48 == sel_.locationIndex;
}

// All three forms are built to 31 characters: 1 + 4 + 1 + 25, 1 + 6 + 1 + 23, or 1 + 12 + 1 + 17.
// With trimExt the last form becomes shorter by the spaces trimmed from the code.
std::string LitreRep::ProductLabel(const std::string& prod, bool trimExt) const {
    const std::string desc = StoredText(FieldAt(prod, 10, 25), 25);
    if (!sel_.useSuppCode) return " " + FieldAt(prod, 2, 4) + " " + desc;
    if (s_.cfg.Config3.ExtendedProduct() != "1")
        return " " + StoredText(FieldAt(prod, 47, 6), 6) + " " + desc.substr(0, 23);
    const std::string ext = StoredText(FieldAt(prod, 55, 12), 12);
    return " " + (trimExt ? shared::Trim(ext) : ext) + " " + desc.substr(0, 17);
}

// Element 0 is "All Rounds" and turns the round tests off; elements 1 to 99 are the rounds
// themselves.
void LitreRep::ReadRounds() {
    sel_.roundSel.fill(false);
    for (int i = 0; i < 100 && i < List3.ListCount(); ++i)
        sel_.roundSel[static_cast<std::size_t>(i)] = List3.Selected(i);
}

// With row 0 selected, or no row at all, there is no type filter. Otherwise the number in the
// first two characters of each chosen row marks its type.
void LitreRep::ReadTypes() {
    sel_.typeSel.fill(false);
    sel_.typeFilter = false;
    if (List2.ListCount() == 0 || List2.Selected(0)) return;
    for (int i = 1; i < List2.ListCount(); ++i) {
        if (!List2.Selected(i)) continue;
        const auto t = shared::ToInt(List2.List(i).substr(0, 2));
        if (t >= 0 && t <= 99) sel_.typeSel[static_cast<std::size_t>(t)] = true;
        sel_.typeFilter = true;
    }
}

// Rounds 3 and 7 give "3;7;". Element 0 is left out, as it is not a round.
std::string LitreRep::RoundText() const {
    std::string out;
    for (int r = 1; r <= 99; ++r)
        if (sel_.roundSel[static_cast<std::size_t>(r)]) out += std::to_string(r) + ";";
    return out;
}

// --- "&Produce Report" ---------------------------------------------------------------------

void LitreRep::Command1_Click() {
    if (s_.Busy != 0) return;
    shared::Core& c = s_.core;
    const bool anyNfl = Check12[0].Value() == vbChecked || Check12[1].Value() == vbChecked ||
                        Check12[2].Value() == vbChecked;
    if (anyNfl) {
        // The ticked contract reports run one after another and the litreage report is then
        // skipped, with its selection left as it was.
        if (Check12[0].Value() == vbChecked) NFLreport();
        if (Check12[1].Value() == vbChecked) NFLreport2();
        if (Check12[2].Value() == vbChecked) NFLreport3();
        return;
    }

    // Starts from defaults, so no choice of the last run is carried over.
    sel_ = LitreSelection{};
    const std::string prodCode = shared::Trim(Text1[4].Text());
    if (!prodCode.empty()) {
        SelectProductTag(4);
        if (shared::SeekRecord(c, prodCode, 2) == 0) {
            s_.ProdRec = c.RecStr;
            // Set only when the product exists; an unknown code leaves the filter empty.
            sel_.productFilter = prodCode;
        }
        SelectProductTag(3);
    }
    // Checked before Run.Begin, so a missing date leaves no run to close.
    if (shared::RTrim(Text1[0].Text()).empty() || shared::RTrim(Text1[1].Text()).empty()) {
        MsgBox("You must specify a Valid Date!");
        return;
    }
    if (!Run.Begin(7)) return;
    s_.Pricing = shared::PricingValues{};

    if (s_.cfg.Config3.BarcodeFile() == "1" && Combo1[1].ListIndex() > 0)
        sel_.suppFilter = Combo1[1].Text().substr(0, 4);
    ReadRounds();
    sel_.postCode = Text1[3].Text();
    // A blank reads as zero, so only numbers from 1000 up switch the filter on.
    sel_.postCodeFilter = shared::NumVal(sel_.postCode) > 999;
    sel_.useSuppCode = Check10.Value() == vbChecked;
    // Turned into year, month, day because the bodies compare dates as text.
    s_.PeriodFrom = shared::DmyToYmd(Text1[0].Text());
    s_.PeriodTo = shared::DmyToYmd(Text1[1].Text());
    // Comes before c.DayNo is read below and before the bodies seek their first line by
    // c.TransWeek.
    shared::SetWeekOf(c, s_.PeriodFrom);
    // For a single date the round is taken from the customer's record for that weekday. Over
    // several days that record is read for day 1, unless the round of each sales line is asked
    // for.
    if (Text1[0].Text() != Text1[1].Text()) {
        sel_.roundSpecific = Check11[2].Value() == vbChecked;
        sel_.dayNo = 1;
    } else {
        sel_.dayNo = c.DayNo;
    }
    Label6.setVisible(true);

    sel_.summaryOnly = Check1[6].Value() == vbChecked;
    sel_.kind = Option2.Value() ? 2 : 1;
    // Adds 1 for normal and 2 for contract customers, so both give 3. The same number picks the
    // text in whom below.
    sel_.custKind =
        (Check1[0].Value() == vbChecked ? 1 : 0) + (Check1[1].Value() == vbChecked ? 2 : 0);
    // The later test wins: with both boxes ticked the sales report, kind 5, is printed.
    if (Check12[3].Value() == vbChecked) sel_.kind = 4;
    if (Check12[4].Value() == vbChecked) sel_.kind = 5;
    ReadTypes();
    // A customer report for contract customers alone becomes the cost report, kind 3.
    if (sel_.kind == 1 && sel_.custKind == 2) sel_.kind = 3;
    if (Combo1[0].ListIndex() > 0) {
        sel_.custCode = Combo1[0].Text().substr(0, 4);
        // The seek is by customer code and needs the CODE order. The record goes to s_.CustRec
        // first because IsContra is given only s_.
        shared::SelectTag(c, 1);
        shared::SeekRecord(c, sel_.custCode, 1);
        s_.CustRec = c.RecStr;
        sel_.contraIndex = IsContra(s_);
    }
    // With "All Groups" selected the loop does not start, and the empty list lets every group
    // pass.
    for (int i = 1; i < List1.ListCount() && !List1.Selected(0); ++i)
        if (List1.Selected(i)) sel_.groups.push_back(List1.List(i));
    // A hidden list gives 0, and so does a list without a selection, whose index is -1. Both mean
    // any location.
    sel_.locationIndex = Combo1[2].Visible() ? std::max(0, Combo1[2].ListIndex()) : 0;

    std::string title, sub = " ";
    // The chosen customer stands for an account here. Its code is cleared so that CustLitreage
    // walks all customers and keeps those with this account number, always as the cost report.
    if (sel_.contraIndex > 0) {
        title = "Litreage Report for " +
                StoredText(shared::PadRight(Combo1[0].Text(), 30).substr(5, 25), 25);
        sel_.custKind = 2;
        sel_.kind = 3;
        sel_.custCode.clear();
    } else {
        title = "Litreage Report  ";
        if (sel_.kind == 2) {
            title += "by Product. ";
            if (!sel_.groups.empty()) sub = " Selected Product Groups Only.";
        } else if (sel_.kind == 4) {
            title = "Litreage Analysis Report";
        } else if (sel_.kind == 5) {
            title = "Sales (ex GST) Summary Report";
        } else if (!sel_.custCode.empty()) {
            sub = "for " + FieldAt(s_.CustRec, 2, 4) + " " +
                  StoredText(FieldAt(s_.CustRec, 6, 25), 25);
        } else {
            const char* whom[] = {" ", "for Normal Customers", "for Contract Customers",
                                  "for All Customers"};
            sub = whom[sel_.custKind];
            if (sel_.typeFilter) sub += " (Selected Cust Types)";
        }
    }
    title += " " + Text1[0].Text() + " to " + Text1[1].Text() + ".";
    if (!sel_.roundSel[0]) title += " Selected Round(s) ";
    if (!sel_.suppFilter.empty()) title += " For " + shared::ReportText(Combo1[1].Text());

    std::string layout, heading2;
    int font = 7;
    if (sel_.kind == 3 && !sel_.summaryOnly) {
        layout = " 7132  230 32 7 39 7 46 7 53 7 60 7 67 7 74 7 8110 9110101101111012110";
        // The first part is 31 characters wide, like the product label, so the day names begin
        // where the day columns do.
        heading2 = " Product" + std::string(23, ' ') + DayHeads(s_, "    ") +
                   "     Total    Litres  Cartage   Tax(Crt) Cost Inc";
    } else if (sel_.kind == 3) {
        layout = " 7 92  211 1311 2411 3511 4611 5711 6811 7911";
        heading2 = "  Tot Litres    Cartage   Tax(Crt)  Cart Inc    Cost Ex    Tax     Cost Inc ";
    } else if (sel_.kind <= 2) {
        layout = " 7115  230 32 7 39 7 46 7 53 7 60 7 67 7 74 7 8110 91 7 98 710510";
        heading2 = " Product" + std::string(23, ' ') + DayHeads(s_, "    ") +
                   "     Total Crates Units    Litres ";
    } else {
        font = 8;
        layout = " 8 94  215 18 9 27 9 36 9 45 9 54 9 63 9 72 9 8110";
        heading2 = std::string(15, ' ') + DayHeads(s_, "      ") + "     Total ";
    }
    Run.Env().rep.FontCode = static_cast<std::int16_t>(font);
    if (sel_.kind == 3) {
        // Cost pricing: schedule 0 is the cost price, no discounts.
        auto& p = s_.Pricing;
        p.PriceLvl = 0;
        p.DiscRate = 0;
        p.SpecialPrice = 0;
        p.LitreDisc = 0;
        p.PriceLvl2 = shared::Trim(s_.cfg.Config1.SalesTaxNo()).empty() ? 0 : -1;
    }
    if (Check11[0].Value() == vbChecked) sub += "  Slab product as units";
    if (Check11[1].Value() == vbChecked) sub += "  Lev product Only";
    Run.Header(layout, title, "# 1" + sub, heading2);
    if (!sel_.roundSel[0]) Run.Print("# 2  Round(s)" + RoundText());
    if (sel_.locationIndex >= 1) Run.Print("# 1Location: " + shared::ReportText(Combo1[2].Text()));

    // Cleared for each run, as the form can produce several reports while it stays open.
    tot_ = LitreTotals{};
    if (sel_.kind == 2) {
        ProdLitreage();
        ClosingLines();
    } else if (sel_.kind >= 4) {
        RoundLitreage();
        // Kinds 4 and 5 get no ClosingLines.
        SelectProductTag(3);
    } else {
        CustLitreage();
        ClosingLines();
    }

    // Puts back the orders that Form_Load set up, so the next run and the product lookup start
    // from a known state.
    shared::SelectTag(c, 1);
    SelectProductTag(3);
    xb::d4tagSelect(c.DbHandle[4], c.TagHandle[13]);
    Run.CloseFile();
    Label6.setCaption(" Creating Index ..");
    // Lets the new caption appear before Finish starts its work.
    DoEvents();
    Run.Finish();
    Command2.SetFocus();
    Label6.setVisible(false);
}

void LitreRep::ClosingLines() {
    const auto I = [](long v, int w) { return shared::IntPadLeft(std::to_string(v), w); };
    const auto M = [](double v, int w) { return shared::FormatMoney(v, w); };
    Run.Print("# 1" + std::string(250, '-'));
    // The cost summary shows tax as the difference of the two costs: 110 including and 100
    // excluding gives 10.
    if (sel_.kind == 3 && sel_.summaryOnly) {
        Run.Print(M(tot_.litres, 11) + M(tot_.cartage, 11) + M(tot_.cartageTax, 11) +
                  M(tot_.cartage + tot_.cartageTax, 11) + M(tot_.costEx, 11) +
                  M(tot_.costInc - tot_.costEx, 11) + M(tot_.costInc, 11));
    } else {
        // 13 characters and 18 spaces make 31, so the totals stand below the columns of the
        // product lines.
        std::string line = "       Totals" + std::string(18, ' ');
        for (int d = 1; d <= 7; ++d) line += I(tot_.dayUnits[static_cast<std::size_t>(d)], 7);
        line += I(tot_.units, 10);
        if (sel_.kind == 3)
            line += M(tot_.litres, 10) + M(tot_.cartage, 10) + M(tot_.cartageTax, 10) +
                    M(tot_.costInc, 10);
        else
            line += I(tot_.crates, 7) + I(tot_.loose, 7) + M(tot_.litres, 10);
        Run.Print(line);
    }
    if (sel_.kind == 1 && Check1[8].Value() == vbChecked) {
        std::string line = " Total Litreage by Day         ";
        for (int d = 1; d <= 7; ++d) line += M(tot_.dayLitres[static_cast<std::size_t>(d)], 7);
        Run.Print(line);
    }
    // A customer is counted when its heading is printed, and a collated head office counts as one
    // however many branches it has.
    if (sel_.kind == 1 || sel_.kind == 3)
        Run.Print("# 4 " + std::to_string(tot_.customers) + " customers");
}

}  // namespace vezo
