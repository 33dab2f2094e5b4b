// The sales analysis form: its lists and options (record 18 of config2.dat), the customer boxes,
// and the run: per chosen supplier, per customer block ("By customer format") or one block, the
// product walk in code or group order with group headings and subtotals, the totals lines, the
// shared discount summary; a stop asked for still ends with totals and an indexed report file.
#include "vezo/reports/SaleAnal.h"

#include <algorithm>

#include "platform/forms/Constants.h"
#include "platform/xbase/Calls.h"
#include "platform/xbase/ReadStretch.h"
#include "shared/records/DateEntry.h"
#include "shared/records/FixedFiles.h"
#include "shared/records/RecordFields.h"
#include "shared/records/Tables.h"
#include "shared/reports/ReportText.h"
#include "shared/schema/Tables.h"
#include "shared/text/DateHelpers.h"
#include "shared/text/TextHelpers.h"
#include "vezo/core/CustSearch.h"
#include "vezo/core/EntrySteps.h"
#include "vezo/core/PickLists.h"
#include "vezo/core/Slots.h"
#include "vezo/core/State.h"

namespace vezo {

using namespace forms;
using shared::FieldAt;
using namespace saleanal;
namespace cu = shared::schema::customer;
namespace cd = shared::schema::creditor;
namespace pr = shared::schema::product;
namespace pg = shared::schema::prodgrp;
namespace ip = shared::schema::invprod;
namespace bc = shared::schema::pbarcode;

namespace {

// Turns the form's controls into an Options value and carries it down a chain: Command1_Click
// makes one pass per chosen supplier, Blocks splits a pass by customer, Block clears the totals
// and closes them, and ProductWalk gets and prints the figures of each product. Grand_ and Group_
// belong to a block, Supp_ to the whole run. The tables, their selected tags and c.RecStr are
// shared by these steps, so a walk puts its tag and record back before it skips on. Form_Load must
// have opened the tables before a run.
constexpr int kCustSlot = 1, kProdSlot = 2, kLinesSlot = 4, kGroupSlot = 7, kCreditorSlot = 13;
constexpr int kSuppSlot = 15, kBarcodeSlot = 16;
// These index c.TagHandle, while the slots above index c.DbHandle. Form_Load fills both under
// these numbers, and a tag can be selected only after that.
constexpr int kGroupTag = 3, kProdCodeTag = 22, kPcodeTag = 12, kCustProdTag = 27;

// The flags are a number read bit by bit in ProductPasses: 1 is tested for inventory items, 4 for
// leviable products. A value of 5 passes both tests, 4 only the second.
int Flags(const std::string& prod) {
    return shared::ToInt(FieldAt(prod, pr::PRODFLAGS));
}

}  // namespace

// Places the controls, sets their starting values and connects the events. The lists that need
// tables are filled later by Form_Load, and saved options then replace some of the values set
// here. 11 is the report number.
SaleAnal::SaleAnal(State& s) : Form(s.core.Rt, "SaleAnal"), Run(s, *this, 11), s_(s) {
    setCaption("Sales Analysis");
    setBorderStyle(vbFixedDialog);
    setMinButton(false);
    setMaxButton(false);
    setKeyPreview(true);
    Move(0, 0, 11820, 8280);

    // The report type, order, sales, margin and contract frames down the left.
    Frame1.setCaption("  Report Type  ");
    Frame1.Move(120, 120, 3600, 2280);
    const char* types[] = {"By Day",
                           "Include  Margin",
                           "Include  Levy Totals && Litres",
                           "Volume / Base / Discounts / Levy",
                           "Margin per Litre",
                           "Margin by Day"};
    for (int i = 0; i < 6; ++i) {
        Option1[i].setCaption(types[i]);
        // Placed inside the frame, the button takes its coordinates from the frame's corner and
        // not the form's.
        Option1[i].setContainer(&Frame1);
        Option1[i].Move(120, 240 + i * 330, 3360, 285);
    }
    Option1[4].setToolTipText("Cents per Litre report");
    Option1[5].setToolTipText(
        "Margin for each day of report period (max 1 week) .. Ignores cost of "
        "credit ..Non Contract Only");
    Option1[1].setValue(true);
    Frame2.setCaption(" Order ");
    Frame2.Move(120, 2460, 3600, 660);
    Option3.setCaption("Code");
    Option4.setCaption("Group");
    Option3.setContainer(&Frame2);
    Option4.setContainer(&Frame2);
    Option3.Move(120, 270, 1335, 285);
    Option4.Move(1680, 270, 1335, 285);
    Option4.setValue(true);
    Frame3.Move(120, 3180, 3600, 1260);
    OptionButton* sales[] = {&Option7, &Option8, &Option9};
    const char* salesCaps[] = {"All Sales", "Non Contract", "Contract Only"};
    for (int i = 0; i < 3; ++i) {
        sales[i]->setCaption(salesCaps[i]);
        sales[i]->setContainer(&Frame3);
        sales[i]->Move(120, 240 + i * 330, 3360, 285);
    }
    Option7.setValue(true);
    Frame4.setCaption(" Margin ");
    Frame4.Move(120, 4500, 3600, 960);
    Label1[4].setCaption("Cost of Credit...");
    Label1[4].setContainer(&Frame4);
    Label1[4].Move(120, 240, 3360, 255);
    OptionButton* costs[] = {&Option10, &Option11, &Option12};
    const char* costCaps[] = {"Ignore", "Add", "Subtract"};
    const int costLeft[] = {120, 1260, 2280};
    for (int i = 0; i < 3; ++i) {
        costs[i]->setCaption(costCaps[i]);
        costs[i]->setContainer(&Frame4);
        costs[i]->Move(costLeft[i], 540, 1080, 285);
    }
    // Moves "Subtract" once more to widen it from the loop's 1080 to 1200.
    Option12.Move(2280, 540, 1200, 285);
    Option10.setValue(true);
    Frame5.setCaption("For Contract Customers");
    Frame5.Move(120, 5520, 3600, 1260);
    const char* contract[] = {"Cartage Only", "Product  Only", "Cartage + Product Cost"};
    for (int i = 0; i < 3; ++i) {
        Option2[i].setCaption(contract[i]);
        Option2[i].setContainer(&Frame5);
        Option2[i].Move(120, 240 + i * 330, 3360, 285);
    }
    Option2[1].setToolTipText("Will show Product Sales Info for contract customers");
    Option2[0].setValue(true);

    // The period, customer, Ref ID, suffix, schedule and contra boxes, the output and the
    // check boxes in the middle.
    Label1[2].setCaption("From");
    Label1[2].Move(3840, 180, 555, 255);
    Text1[0].Move(4440, 120, 1335, 315);
    Label1[3].setCaption(" to ");
    Label1[3].Move(5835, 180, 420, 255);
    Text1[1].Move(6300, 120, 1335, 315);
    for (int i = 0; i < 6; ++i) Text1[i].setFontName("Courier New");
    Text1[0].setMaxLength(10);
    Text1[1].setMaxLength(10);
    Label1[9].setCaption("Customer");
    Label1[9].Move(3840, 540, 1215, 255);
    Text1[3].Move(3840, 780, 675, 315);
    Text1[3].setMaxLength(4);
    // "0000" stands for all customers: Text1_LostFocus names it so, and Blocks limits the report
    // to one customer only for another code.
    Text1[3].setText("0000");
    Text1[2].Move(4560, 780, 3075, 315);
    Text1[2].setMaxLength(25);
    Text1[2].setText("All Customers");
    List1[3].setFontName("Courier New");
    List1[3].setStyle(1);
    List1[3].Move(3840, 1095, 3795, 1800);
    // The match list reaches from 1095 to 2895 and so lies over the boxes below the customer name.
    // It is hidden again when a match is picked or the name box is left.
    List1[3].setVisible(false);
    Label1[10].setCaption("Ref  ID");
    Label1[10].setToolTipText("Only customers with specified Ref ID");
    Label1[10].Move(3840, 1260, 735, 255);
    Text1[4].Move(4620, 1200, 555, 315);
    Text1[4].setMaxLength(3);
    Label1[18].setCaption("Round Suffix");
    Label1[18].Move(5400, 1260, 1215, 255);
    Text1[5].Move(6660, 1200, 435, 315);
    Text1[5].setMaxLength(1);
    Label1[5].setCaption("Schedule");
    Label1[5].Move(3840, 1680, 1215, 255);
    Combo1[0].Move(5100, 1620, 2535, 315);
    Label1[11].setCaption("Contra Account");
    Label1[11].Move(3840, 2100, 1215, 255);
    Combo1[2].Move(5100, 2040, 2535, 315);
    Check1[8].setCaption("Rnd Suffix Specific");
    Check1[8].setToolTipText("Will limit report to customers with specified Round Suffix");
    Check1[8].Move(3840, 2460, 3795, 285);
    Check1[8].setValue(vbChecked);
    // These three stay hidden unless Form_Load finds round suffixes switched on in the
    // configuration.
    for (Control* c : {static_cast<Control*>(&Label1[18]), static_cast<Control*>(&Text1[5]),
                       static_cast<Control*>(&Check1[8])})
        c->setVisible(false);
    Frame6.setCaption(" Output ");
    Frame6.Move(3840, 2820, 3795, 660);
    Option5.setCaption("Screen");
    Option6.setCaption("Printer");
    Option5.setContainer(&Frame6);
    Option6.setContainer(&Frame6);
    Option5.Move(120, 270, 1575, 285);
    Option6.Move(1920, 270, 1575, 285);
    Option5.setValue(true);
    struct Box {
        int index;
        const char* caption;
        const char* tip;
    };
    // The rows stand in screen order, while the index names the Check1 element that the other
    // methods read. That is why 10 comes between 5 and 6; renumbering to match the screen would
    // change what each box does.
    const Box boxes[] = {
        {0, "Inventory Items Only", ""},
        {1, "Include Products with no Sales", ""},
        {2, "Include Discontinued Products", ""},
        {3, "Use current Customer Schedule Price",
         "For Contract customers where schedule price of product is required"},
        {4, "Leviable Products Only", ""},
        {5, "Shared Discount Customers Only",
         "Will Show Summary inc Base, Levy, GST and Discount Information for Volume/.. option"},
        {10, "Exclude Shared Discount Customers", ""},
        {6, "By customer format", "Will display report by individual customer"},
        {7, "No Prod Grp Headings", "If by customer format selected"},
        {9, "Only Show if Customer has Sales", "For  'By Customer format'"},
        {11, "Show Final Totals Only", ""},
    };
    int top = 3540;
    for (const Box& b : boxes) {
        Check1[b.index].setCaption(b.caption);
        if (*b.tip) Check1[b.index].setToolTipText(b.tip);
        Check1[b.index].Move(3840, top, 3795, 285);
        top += 300;
    }
    Check1[0].setValue(vbChecked);

    // The round, group, type and supplier lists on the right.
    Label1[0].setCaption("Round");
    Label1[0].Move(7800, 120, 1095, 255);
    List1[1].Move(7800, 360, 1095, 2460);
    Label1[1].setCaption("Group");
    Label1[1].Move(9000, 120, 2580, 255);
    List1[2].Move(9000, 360, 2580, 2460);
    Label1[7].setCaption("Sales to Customer Type(s)...");
    Label1[7].Move(7800, 2940, 3780, 255);
    List1[0].Move(7800, 3180, 3780, 1620);
    Label1[8].setCaption("Products from  ....");
    Label1[8].Move(7800, 4920, 3780, 255);
    List1[4].Move(7800, 5160, 3780, 1620);
    // The match list, 3, is left out because one customer is picked from it at a time.
    for (int i : {0, 1, 2, 4}) List1[i].setMultiSelect(vbMultiSelectSimple);

    ProcessMsg.Move(120, 6900, 11460, 255);
    ProcessMsg.setVisible(false);
    CommandButton* buttons[] = {&Command1, &Command2, &Command3};
    const char* captions[] = {"&Produce Report", "&Display Report", "E&xit"};
    for (int i = 0; i < 3; ++i) {
        buttons[i]->setCaption(captions[i]);
        buttons[i]->Move(120 + i * 2160, 7260, 1995, 435);
    }

    Text1.on(&TextBox::GotFocus, [this](int Index) { SelectAll(Text1[Index]); });
    Text1.on(&TextBox::KeyPress, [this](int Index, int& k) { Text1_KeyPress(Index, k); });
    Text1.on(&TextBox::LostFocus, [this](int Index) { Text1_LostFocus(Index); });
    Text1.on(&TextBox::Change, [this](int Index) {
        // SearchState 3 marks a name being set by Text1_LostFocus and not typed; without this test
        // filling in the found name would start a new search.
        if (Index != 2 || s_.SearchState == 3) return;
        SearchCustName(s_, Text1[2].Text(), List1[3], 18);
        if (s_.SearchState == 2) Command1.SetFocus();
    });
    List1[3].Click = [this] { PickMatch(); };
    List1[3].ItemCheck = [this](int) { PickMatch(); };
    List1.on(&ListBox::KeyPress, [this](int Index, int& k) {
        if (Index == 1)
            EnterMovesTo(k, List1[2]);
        else if (Index != 4)
            EnterMovesTo(k, Command1);
    });
    Command1.Click = [this] { Command1_Click(); };
    Command2.Click = [this] { Run.Display(Option5.Value()); };
    Command3.Click = [this] {
        // During a run the button only asks for a stop and the form stays open; a click when no
        // run is going closes it.
        if (!Run.AskStop()) Unload();
    };
}

void SaleAnal::Form_Load() {
    shared::Core& c = s_.core;
    // Finds a further tag of a table that is already open, so it must be called after OpenTable
    // for that slot.
    const auto tag = [&](int slot, const char* name, int tagSlot) {
        c.TagHandle[static_cast<std::size_t>(tagSlot)] =
            xb::d4tag(c.DbHandle[static_cast<std::size_t>(slot)], name);
    };
    // The width set here governs the box, the padding on leaving it and the comparison in
    // CustomerPasses, which have to agree.
    RefIdWidth_ = s_.cfg.Config3.LocationsOn() == "1" ? 2 : 3;
    Text1[4].setMaxLength(RefIdWidth_);
    BarcodeOpen_ = false;
    s_.FormActive = 1;
    shared::OpenTable(c, "customer", kCustSlot, "CODE", 1);
    tag(kCustSlot, "NAME", 2);
    SuffixOn_ = s_.cfg.Config3.RoundSuffixOn() == "1";
    if (SuffixOn_) {
        Label1[18].setVisible(true);
        Text1[5].setVisible(true);
        Check1[8].setVisible(true);
    }
    Combo1[2].AddItem("Any");
    for (int n = 1; n <= 5; ++n) {
        const std::string& code = s_.ContraCodes[static_cast<std::size_t>(n)];
        // The loop stops at the first unused code and does not skip it, so that a code's place in
        // the list stays equal to its contra number. RunOptions takes that place as the number,
        // with 0 for "Any".
        if (code == "0000" || shared::Trim(code).empty()) break;
        Combo1[2].AddItem(code);
    }
    Combo1[2].setListIndex(0);

    shared::OpenTable(c, "prodgrp", kGroupSlot, "CODE", 7);
    shared::OpenTable(c, "product", kProdSlot, "CODE", kProdCodeTag);
    tag(kProdSlot, "GROUP", kGroupTag);
    shared::OpenTable(c, "prdprice", 3, "CODE", 11);
    shared::OpenTable(c, "invprod", kLinesSlot, "PCODE", kPcodeTag);
    tag(kLinesSlot, "CUSTPRODDT", kCustProdTag);
    shared::OpenTable(c, "credit", 8, "PROD", 14);
    shared::OpenTable(c, "supplier", kSuppSlot, "CODE", 25);
    // Without the barcode table a product's supplier can't be looked up, and Command1_Click then
    // ignores the supplier list.
    if (s_.cfg.Config3.BarcodeFile() == "1") {
        shared::OpenTable(c, "PBarCode", kBarcodeSlot, "PRODCODE", 26);
        BarcodeOpen_ = true;
    }
    shared::OpenTable(c, "creditor", kCreditorSlot, "CODE", 23);
    if (s_.ContractLevel != 0) shared::OpenTable(c, "contract", 14, "GROUP", 24);

    // Two entries come before schedule 1, so the schedule is the list index less one: "All
    // Schedules" gives -1, "0 Cost Price" gives 0 and schedule 3, at index 4, gives 3.
    Combo1[0].AddItem("All Schedules");
    Combo1[0].AddItem("0 Cost Price");
    for (int n = 1; n <= 9; ++n)
        Combo1[0].AddItem(std::to_string(n) + " " +
                          shared::PadRight(s_.ScheduleTab[static_cast<std::size_t>(n)], 15));
    Combo1[0].setListIndex(0);
    List1[2].AddItem("**** All Groups");
    xb::Table* grp = c.DbHandle[kGroupSlot];
    for (int rc = xb::d4top(grp); rc == 0 && !xb::d4eof(grp); rc = xb::d4skip(grp, 1)) {
        const std::string r = shared::ReadRecord(c, kGroupSlot);
        // The code must stay at the front: Command1_Click cuts the group back out of the first
        // four characters.
        List1[2].AddItem(FieldAt(r, pg::CODE) + " " +
                         shared::PadRight(FieldAt(r, pg::DESCRIPTN), 25));
    }
    List1[2].setSelected(0, true);
    List1[1].AddItem("All Rounds");
    // With "All Rounds" at index 0, round n stands at index n, which lets RunOptions copy the
    // selections straight into RoundSel.
    for (int n = 1; n <= 99; ++n) List1[1].AddItem("R:" + shared::IntPadLeft(std::to_string(n), 2));
    List1[1].setSelected(0, true);
    FillCustTypes(s_, -1, List1[0]);
    List1[4].AddItem("     All Suppliers");
    xb::Table* supp = c.DbHandle[kSuppSlot];
    for (int rc = xb::d4top(supp); rc == 0 && !xb::d4eof(supp); rc = xb::d4skip(supp, 1)) {
        const std::string r = shared::ReadRecord(c, kSuppSlot);
        List1[4].AddItem(FieldAt(r, shared::schema::supplier::CODE) + " " +
                         shared::PadRight(FieldAt(r, shared::schema::supplier::NAME), 25));
    }
    List1[4].setSelected(0, true);
    ReadOptions();
}

// The saved options: check boxes as one digit, option buttons "1" when selected, the dates.
namespace {
// The column counts from 1. One of the two pointers is set and the other null; ReadOptions goes by
// whether check is set.
struct Saved {
    int col;
    CheckBox* check;
    OptionButton* option;
};
}  // namespace

// Loads the saved record into the controls. Margin by day, the product order, the output and check
// boxes 5, 10 and 11 have no column here, so they keep the constructor's settings each time the
// form opens.
void SaleAnal::ReadOptions() {
    shared::Core& c = s_.core;
    std::string name = "config2";
    const auto count = shared::OpenFixedFile(c, name, 3, kOptionsLen);
    // A file too short to hold the record gives an empty string, which is then treated like a
    // blank record.
    std::string r = count >= kOptionsRec ? c.Files.getRecord(3, kOptionsRec) : std::string();
    c.Files.close(3);
    shared::KeepFormSettingsRead(c, kOptionsRec, r);
    // An absent, blank or all-NUL record counts as never saved: the listed check boxes are
    // cleared, while the option buttons keep the constructor's choice because no column holds "1".
    const bool none = shared::Trim(r).find_first_not_of('\0') == std::string::npos;
    // The padding makes the fixed columns below exist even when the record came back short; substr
    // would throw when started past the end.
    r = shared::PadRight(r, kOptionsLen);
    std::replace(r.begin(), r.end(), '\0', ' ');
    const Saved saved[] = {
        {1, &Check1[0], nullptr},   {2, &Check1[1], nullptr},   {3, &Check1[2], nullptr},
        {4, &Check1[3], nullptr},   {5, &Check1[4], nullptr},   {6, nullptr, &Option1[0]},
        {7, nullptr, &Option1[1]},  {8, nullptr, &Option1[2]},  {9, nullptr, &Option1[3]},
        {10, nullptr, &Option7},    {11, nullptr, &Option8},    {12, nullptr, &Option9},
        {13, nullptr, &Option10},   {14, nullptr, &Option11},   {15, nullptr, &Option12},
        {16, nullptr, &Option2[0]}, {17, nullptr, &Option2[1]}, {18, nullptr, &Option2[2]},
        {19, nullptr, &Option1[4]}, {40, &Check1[6], nullptr},  {41, &Check1[7], nullptr},
        {42, &Check1[8], nullptr},  {43, &Check1[9], nullptr},
    };
    for (const Saved& f : saved) {
        const std::string v = r.substr(static_cast<std::size_t>(f.col - 1), 1);
        // The digit is held to 0 or 1, so a stored 2 ticks the box.
        if (f.check)
            f.check->setValue(none ? 0 : std::clamp<int>(shared::ToInt(v), 0, 1));
        else if (v == "1")
            f.option->setValue(true);
    }
    // Offsets 19 and 29 are columns 20 to 29 and 30 to 39, the gap between options 19 and 40 in
    // the table above.
    Text1[0].setText(shared::Trim(r.substr(19, 10)));
    Text1[1].setText(shared::Trim(r.substr(29, 10)));
}

// Writes the same columns that ReadOptions reads, so a column added or moved in one has to change
// in the other.
void SaleAnal::WriteOptions() {
    shared::Core& c = s_.core;
    std::string r(kOptionsLen, ' ');
    const auto put = [&](int col, bool on) {
        r[static_cast<std::size_t>(col - 1)] = on ? '1' : '0';
    };
    const CheckBox* checks[] = {&Check1[0], &Check1[1], &Check1[2], &Check1[3], &Check1[4]};
    for (int i = 0; i < 5; ++i) put(i + 1, checks[i]->Value() == vbChecked);
    const OptionButton* options[] = {&Option1[0], &Option1[1], &Option1[2], &Option1[3], &Option7,
                                     &Option8,    &Option9,    &Option10,   &Option11,   &Option12,
                                     &Option2[0], &Option2[1], &Option2[2], &Option1[4]};
    // The place in the array decides the column: the first button goes to column 6 and the last,
    // Option1[4], to column 19. Reordering the array would mix up saved settings.
    for (int i = 0; i < 14; ++i) put(i + 6, options[i]->Value());
    r.replace(19, 10, shared::PadRight(Text1[0].Text(), 10));
    r.replace(29, 10, shared::PadRight(Text1[1].Text(), 10));
    put(40, Check1[6].Value() == vbChecked);
    put(41, Check1[7].Value() == vbChecked);
    put(42, Check1[8].Value() == vbChecked);
    put(43, Check1[9].Value() == vbChecked);
    shared::WriteFormSettings(c, kOptionsRec, r);
}

void SaleAnal::Form_KeyDown(int& KeyCode, int /*Shift*/) {
    if (KeyCode == vbKeyF1) {
        KeyCode = 0;
        // No customer is picked while a run is going, since the search would move tables the run
        // is reading.
        if (s_.Busy == 0) PickCustomer(s_, Text1[3], Command1, [this] { Text1_LostFocus(3); });
    } else if (KeyCode == vbKeyF2) {
        KeyCode = 0;
        // The focused box was never left: normalise it as leaving would.
        for (int i = 0; i < 5; ++i)
            if (ActiveControl() == &Text1[i]) Text1_LostFocus(i);
        Command1_Click();
    } else if (KeyCode == vbKeyEscape) {
        KeyCode = 0;
        // Unload passes through Form_QueryUnload, so Escape during a run asks for a stop and
        // leaves the form open.
        Unload();
    }
}

void SaleAnal::Form_QueryUnload(int& Cancel, int /*UnloadMode*/) {
    // Cancelling keeps the form and its tables until the run has ended; the close has to be asked
    // for again afterwards.
    if (Run.AskStop()) Cancel = 1;
}

void SaleAnal::Form_Unload(int& /*Cancel*/) {
    CloseTables(s_);
    WriteOptions();
    s_.FormActive = 0;
}

void SaleAnal::Text1_KeyPress(int Index, int& KeyAscii) {
    if (Index == 0) {
        EnterMovesTo(KeyAscii, Text1[1]);
        return;
    }
    if (EnterMovesTo(KeyAscii, Command1)) return;
    // The suffix box takes letters, a blank and backspace. Small letters are raised first, "b"
    // (98) becoming "B" (66), and a key set to 0 is dropped.
    if (Index != 5) return;
    if (KeyAscii >= 'a' && KeyAscii <= 'z') KeyAscii -= 32;
    if (KeyAscii != vbKeyBack && KeyAscii != ' ' && (KeyAscii < 'A' || KeyAscii > 'Z'))
        KeyAscii = 0;
}

// Brings a box into the form the run expects when it is left. It is also called directly, by F1,
// F2 and PickMatch, where no focus change does it.
void SaleAnal::Text1_LostFocus(int Index) {
    shared::Core& c = s_.core;
    if (Index == 0 || Index == 1) {
        Text1[Index].setText(shared::CheckDate(c, Text1[Index].Text()));
    } else if (Index == 2 || Index == 3) {
        if (Index == 2) {
            if (ActiveControl() == &List1[3]) return;  // going to pick a match
            List1[3].setVisible(false);
        }
        // Holds off the search in the Change event while the name is filled in below; it must go
        // back to 0 or typing a name would no longer search.
        s_.SearchState = 3;
        shared::SelectTag(c, 1);
        // The code is brought to four places first, as both the test for "0000" and the seek
        // compare whole codes.
        const std::string code = shared::PadCode(Text1[3].Text(), 4);
        Text1[3].setText(code);
        if (code == "0000") {
            Text1[2].setText("All Customers");
        } else if (shared::SeekRecord(c, code, kCustSlot) == 0) {
            // A code that is not found stays in the box and the name is left as it was.
            Text1[2].setText(FieldAt(c.RecStr, cu::NAME));
        }
        s_.SearchState = 0;
    } else if (Index == 4) {
        Text1[4].setText(shared::PadRight(Text1[4].Text(), RefIdWidth_));
    }
}

void SaleAnal::PickMatch() {
    ListBox& l = List1[3];
    if (l.ListIndex() < 0) return;
    // The customer code stands in columns 28 to 31 of a match. Padding to 31 first keeps substr
    // within the string for a short row.
    Text1[3].setText(shared::PadRight(l.List(l.ListIndex()), 31).substr(27, 4));
    Text1_LostFocus(3);
    // The focus moves on before the list is hidden, so that a control about to vanish doesn't hold
    // it.
    Command1.SetFocus();
    l.setVisible(false);
}

// Reads the controls once into a value that the whole run works from. Some filters are still read
// directly from the check boxes by ProductPasses, CustomerPasses and Blocks.
Options SaleAnal::RunOptions() {
    Options o;
    // The kinds don't follow the button order: buttons 0 to 2 give 1 to 3, button 4 gives 6,
    // button 5 gives 7, and what remains, button 3, gives 4. Kind 5 has no button and is made
    // below.
    o.Kind = Option1[0].Value()   ? 1
             : Option1[1].Value() ? 2
             : Option1[2].Value() ? 3
             : Option1[4].Value() ? 6
             : Option1[5].Value() ? 7
                                  : 4;
    o.SharedCustomers = Check1[5].Value() == vbChecked;
    o.ExcludeShared = Check1[10].Value() == vbChecked;
    // The volume report for shared-discount customers becomes kind 5, a summary of one line per
    // customer. SharedOnly must be worked out while Kind is still 4. With other kinds the box
    // merely filters customers.
    o.SharedOnly = o.Kind == 4 && o.SharedCustomers;
    if (o.SharedOnly) o.Kind = 5;
    o.FinalOnly = Check1[11].Value() == vbChecked;
    o.IncludeNoSales = Check1[1].Value() == vbChecked;
    o.CurrentSched = Check1[3].Value() == vbChecked;
    o.SalesKind = Option8.Value()   ? Sales::NonContract
                  : Option9.Value() ? Sales::ContractOnly
                                    : Sales::All;
    o.Contract = Option2[1].Value()   ? ContractPart::ProductOnly
                 : Option2[2].Value() ? ContractPart::CartageAndCost
                                      : ContractPart::CartageOnly;
    o.CreditCosts = Option11.Value()   ? CreditCost::Add
                    : Option12.Value() ? CreditCost::Subtract
                                       : CreditCost::Ignore;
    o.Sched = Combo1[0].ListIndex() - 1;
    // No selection would give -1, which is taken as "Any".
    o.Contra = std::max(0, Combo1[2].ListIndex());
    for (int n = 0; n < 100 && n < List1[1].ListCount(); ++n)
        o.RoundSel[static_cast<std::size_t>(n)] = List1[1].Selected(n);
    if (List1[0].ListCount() > 0 && !List1[0].Selected(0)) {
        for (int i = 1; i < List1[0].ListCount(); ++i) {
            if (!List1[0].Selected(i)) continue;
            // The type number is the first two characters of the row, so a row starting with "07"
            // sets TypeSel[7].
            const int t = shared::ToInt(List1[0].List(i).substr(0, 2));
            if (t >= 0 && t <= 99) o.TypeSel[static_cast<std::size_t>(t)] = true;
            o.TypesChosen = true;
        }
    }
    // The suffix counts only when particular rounds are chosen. An empty Suffix means no test at
    // all, while a single blank, put in for anything outside A to Z, selects the customers whose
    // suffix is blank.
    if (!o.RoundSel[0] && SuffixOn_ && Check1[8].Value() == vbChecked) {
        o.Suffix = Text1[5].Text();
        if (o.Suffix < "A" || o.Suffix > "Z") o.Suffix = " ";
    }
    o.RefIdWidth = RefIdWidth_;
    o.RefId = shared::PadRight(Text1[4].Text(), RefIdWidth_);
    // The text is padded above, so whether an ID was given is judged from the box itself. The
    // shared-discount summary ignores it.
    o.RefIdGiven = !o.SharedOnly && !shared::Trim(Text1[4].Text()).empty();
    return o;
}

std::string SaleAnal::Title(const Options& o) const {
    std::string crit = " ";
    if (o.RoundSel[0]) {
        crit = " All Rounds ";
    } else {
        // Lists the chosen rounds one after the other: 3 and 12 give " R:3 R:12 ".
        for (int n = 1; n < 100; ++n)
            if (o.RoundSel[static_cast<std::size_t>(n)]) crit += "R:" + std::to_string(n) + " ";
    }
    if (o.SalesKind == Sales::All) crit += "All Sales";
    if (o.SalesKind == Sales::NonContract) crit += "Non Contract";
    if (o.SalesKind == Sales::ContractOnly) {
        crit += "Contract Only";
        crit += o.Contract == ContractPart::CartageOnly   ? " Cartage Only"
                : o.Contract == ContractPart::ProductOnly ? " Product Cost"
                                                          : " Cartage + Prod Cost";
    }
    if (o.Sched >= 0) crit += ".   For Schedule  " + std::to_string(o.Sched);
    if (!List1[0].Selected(0)) crit += " Selected Customer Type(s)";
    return " Sales Analysis " + Text1[0].Text() + " to " + Text1[1].Text() + ".  " + crit + ".";
}

// Runs the report from the checks to the index. Nothing is written until the dates are present and
// Begin has got the report file; after that each path reaches Finish, also when the user asks for
// a stop.
void SaleAnal::Command1_Click() {
    shared::Core& c = s_.core;
    if (s_.Busy != 0) return;
    if (shared::RTrim(Text1[0].Text()).empty() || shared::RTrim(Text1[1].Text()).empty()) {
        MsgBox("You must specify a Valid Date!");
        return;
    }
    // The font code is needed by Begin, before the options are read, so it is taken from the
    // buttons: 7 for the first three report types, 8 for the others.
    const int font = Option1[0].Value() || Option1[1].Value() || Option1[2].Value() ? 7 : 8;
    if (!Run.Begin(font)) return;
    // Each product and day priced is read once a run.
    const shared::PriceMemoRun prices(s_.PriceMemo);
    // Margin by day is worked on the non-contract sales only.
    if (Option1[5].Value()) Option8.setValue(true);
    // Read after Option8 has been settled above, so that margin by day runs with SalesKind
    // NonContract.
    Options o = RunOptions();
    // Year first, the dates can be compared as text: the last day of one month then sorts before
    // the first day of the next, which it would not with the day in front.
    s_.PeriodFrom = shared::DmyToYmd(Text1[0].Text());
    s_.PeriodTo = shared::DmyToYmd(Text1[1].Text());
    ProcessMsg.setVisible(true);
    const bool groupOrder = Option4.Value();
    xb::d4tagSelect(c.DbHandle[kProdSlot], c.TagHandle[groupOrder ? kGroupTag : kProdCodeTag]);
    Run.Header(LayoutLine(o.Kind), Title(o), Heading1(o.Kind), Heading2(o.Kind, s_.DayName));

    std::vector<std::string> groups;
    // An empty list stands for no restriction, both when "All Groups" is selected and when nothing
    // is.
    if (!List1[2].Selected(0))
        for (int i = 1; i < List1[2].ListCount(); ++i)
            if (List1[2].Selected(i)) groups.push_back(List1[2].List(i).substr(0, 4));
    std::vector<std::string> suppliers;
    if (BarcodeOpen_ && !List1[4].Selected(0))
        for (int i = 1; i < List1[4].ListCount(); ++i)
            if (List1[4].Selected(i)) suppliers.push_back(List1[4].List(i));
    // Cleared once a run, unlike the totals that Block clears, so that it adds up over all chosen
    // suppliers.
    Supp_ = Totals{};
    RepSupp_.clear();
    const auto pass = [&] {
        if (!o.Suffix.empty()) Run.Print("# 5 For Round Suffix '" + o.Suffix + "' only.");
        if (!groups.empty()) Run.Print("# 5 For selected product groups only.");
        Blocks(o, groups);
    };
    if (suppliers.empty()) {
        pass();
    } else {
        for (const std::string& entry : suppliers) {
            // RepSupp_ is what makes ProductWalk pass over other suppliers' products; it stays
            // empty when no supplier was chosen.
            RepSupp_ = entry.substr(0, 4);
            Run.Print("");
            Run.Print("# 5 For  Products from Supplier " + shared::ReportText(entry));
            pass();
        }
        if (o.Kind == 2) {
            Run.Print("# 1" + std::string(230, '='));
            Run.Print(SuppLine(Supp_));
        }
    }
    Run.Finish();
    ProcessMsg.setVisible(false);
    Command2.SetFocus();
}

void SaleAnal::Blocks(Options& o, const std::vector<std::string>& groups) {
    shared::Core& c = s_.core;
    o.RepCust.clear();
    if (!o.SharedOnly && Check1[6].Value() == vbChecked) {
        // One block per customer that passes, in code order; each supplier walks them all.
        const int custFormat = (Check1[7].Value() == vbChecked ? 1 : 0) + 1;
        xb::Table* db = c.DbHandle[kCustSlot];
        std::string last;
        for (;;) {
            shared::SelectTag(c, 1);
            int rc = 0;
            // Block moves the customer table, so the walk finds its place again by the last code
            // instead of relying on the position. If that code is gone, result 2 already stands on
            // the next customer and must not be skipped.
            if (last.empty()) {
                rc = xb::d4top(db);
            } else {
                rc = shared::SeekRecord(c, last, kCustSlot);
                if (rc == 0) rc = xb::d4skip(db, 1);
            }
            std::string cust;
            for (; (rc == 0 || rc == 2) && !xb::d4eof(db); rc = xb::d4skip(db, 1)) {
                const std::string rec = shared::ReadRecord(c, kCustSlot);
                const long recNo = xb::d4recNoLow(db);
                if (CustomerPasses(o, rec, groups)) {
                    cust = rec;
                    break;
                }
                // The tests may have left the table on another tag or record; both are restored so
                // that the skip goes on from the customer just refused.
                shared::SelectTag(c, 1);
                xb::d4goLow(db, recNo, 0);
            }
            // No further customer passes, which ends the pass here; the single block below is not
            // reached in this format.
            if (cust.empty()) return;
            last = FieldAt(cust, cu::CODE);
            o.RepCust = last;
            Run.Print("");
            Run.Print("# 5 For  Customer " + last + " " +
                      shared::PadRight(shared::ReportText(FieldAt(cust, cu::NAME)), 25));
            Block(o, groups, custFormat);
        }
    }
    // One customer was entered: RepCust limits the block to him. A code that is not on file still
    // gets its heading, with a blank name.
    if (!o.SharedOnly && Text1[3].Text() != "0000") {
        o.RepCust = Text1[3].Text();
        shared::SelectTag(c, 1);
        const bool found = shared::SeekRecord(c, o.RepCust, kCustSlot) == 0;
        Run.Print("# 5 For  Customer " + o.RepCust + " " +
                  (found ? shared::PadRight(shared::ReportText(FieldAt(c.RecStr, cu::NAME)), 25)
                         : std::string(25, ' ')));
    }
    Block(o, groups, 0);
}

void SaleAnal::Block(Options& o, const std::vector<std::string>& groups, int custFormat) {
    shared::Core& c = s_.core;
    SharedTotals_ = {};
    // Without credit-control records the user is told and no products are walked, yet the block is
    // still closed with zero totals.
    const bool noCreditors = xb::d4recCountDo(c.DbHandle[kCreditorSlot]) <= 0;
    if (noCreditors) MsgBox("There are NO records in the customer Credit Control file!!");
    if (o.SharedOnly) {
        // The shared-discount customers, taken first: the figures move the credit-control table.
        std::vector<std::pair<std::string, double>> shared;
        xb::Table* db = c.DbHandle[kCreditorSlot];
        for (int rc = xb::d4top(db); rc == 0 && !xb::d4eof(db); rc = xb::d4skip(db, 1)) {
            const std::string rec = shared::ReadRecord(c, kCreditorSlot);
            const double pct = SharedDiscPct(rec);
            // A percentage other than zero is what makes a customer a shared-discount customer.
            if (pct != 0) shared.emplace_back(FieldAt(rec, cd::CODE), pct);
        }
        for (const auto& [code, pct] : shared) {
            o.PickedCode = code;
            s_.PickedCode = code;
            CurGroup_.clear();
            // Each customer gets a product walk of his own from zero, because his single line is
            // worked from Grand_ alone.
            Grand_ = Group_ = Totals{};
            ProductWalk(o, groups, custFormat);
            shared::SelectTag(c, 1);
            // c.RecStr now holds whatever the walk read last, so the customer is fetched again for
            // his name.
            shared::SeekRecord(c, code, kCustSlot);
            std::array<double, 6> amounts{};
            Run.Print(SharedLine(code, FieldAt(c.RecStr, cu::NAME), pct, Grand_, amounts));
            // SharedLine has filled the six amounts it printed; they are added here for the line
            // under the whole list.
            for (std::size_t i = 0; i < 6; ++i) SharedTotals_[i] += amounts[i];
        }
        Run.Print("# 1" + std::string(130, '_'));
        Run.Print(SharedTotalsLine(SharedTotals_));
        return;
    }
    CurGroup_.clear();
    Grand_ = Group_ = Totals{};
    if (!noCreditors) ProductWalk(o, groups, custFormat);
    // ProductWalk prints a subtotal when the next group begins, so the last group is still open
    // here. In code order CurGroup_ stays empty and nothing is printed.
    if (!CurGroup_.empty() && custFormat != 2 && o.Kind != 1) GroupSubtotal(o);
    EndBlock(o, custFormat);
}

void SaleAnal::EndBlock(const Options& o, int custFormat) {
    // The volume report ends with its longer summary only as one block; customer by customer it
    // closes with the ordinary totals line.
    if (o.Kind == 4 && custFormat == 0) {
        for (const std::string& l : VolumeEnding(Grand_)) Run.Print(l);
        Run.Print(kRule);
        Run.Print("");
        return;
    }
    Run.Print(kRule);
    Run.Print(TotalsLine(o.Kind, Grand_));
}

void SaleAnal::GroupSubtotal(const Options& o) {
    if (o.Kind != 7) {
        Run.Print(kRule);
        Run.Print(GroupLine(o.Kind, Group_));
    }
    // Cleared for kind 7 as well, which prints no subtotal, so that the next group starts from
    // zero.
    Group_ = Totals{};
}

// A product has to pass each test in turn: its group, the inventory flag, not being discontinued,
// and the levy flag. A test whose box doesn't ask for it lets the product through.
bool SaleAnal::ProductPasses(const std::string& prod,
                             const std::vector<std::string>& groups) const {
    if (!groups.empty() &&
        std::find(groups.begin(), groups.end(), FieldAt(prod, pr::GROUP)) == groups.end())
        return false;
    if (Check1[0].Value() == vbChecked && (Flags(prod) & 1) == 0) return false;
    if (Check1[2].Value() != vbChecked && shared::ToInt(FieldAt(prod, pr::DISCONTIN)) != 0)
        return false;
    return Check1[4].Value() != vbChecked || (Flags(prod) & 4) != 0;
}

void SaleAnal::ProductWalk(Options& o, const std::vector<std::string>& groups, int custFormat) {
    shared::Core& c = s_.core;
    const bool groupOrder = Option4.Value();
    xb::Table* db = c.DbHandle[kProdSlot];
    const auto orderTag = [&] {
        xb::d4tagSelect(db, c.TagHandle[groupOrder ? kGroupTag : kProdCodeTag]);
    };
    orderTag();
    for (int rc = xb::d4top(db); rc == 0 && !xb::d4eof(db); rc = xb::d4skip(db, 1)) {
        const std::string prod = shared::ReadRecord(c, kProdSlot);
        const long recNo = xb::d4recNoLow(db);
        ProcessMsg.setCaption(FieldAt(prod, pr::DESCRIPTN));
        // Busy stays at -1 after a stop, so walks started later in the run also end at their first
        // product.
        if (Run.Events()) break;
        // The product's lines are read in one stretch (the events above are outside it).
        const xb::ReadStretch stretch;
        if (!ProductPasses(prod, groups)) continue;
        if (!RepSupp_.empty()) {
            // The barcode table tells a product's supplier; a product without an entry there
            // belongs to none and is left out.
            if (shared::SeekRecord(c, FieldAt(prod, pr::CODE), kBarcodeSlot) != 0 ||
                FieldAt(c.RecStr, bc::SUPPCODE) != RepSupp_)
                continue;
        }
        if (groupOrder && !o.SharedOnly) {
            const std::string group = FieldAt(prod, pr::GROUP);
            shared::SeekRecord(c, group, kGroupSlot);
            // Copied because a later read replaces c.RecStr, while the description is wanted for
            // the heading.
            const std::string grp = c.RecStr;
            // A group that is not an inventory group is left out whole: no heading, no lines,
            // no subtotal.
            if (Check1[0].Value() == vbChecked && FieldAt(grp, pg::INVGROUP) != "1") continue;
            // Group order brings a group's products together, so a new code closes the group
            // before it. Products of groups A, A, B give A's subtotal when B is met; Block prints
            // B's. The subtotal must come before CurGroup_ changes.
            if (group != CurGroup_) {
                if (!CurGroup_.empty() && custFormat != 2 && o.Kind != 1) GroupSubtotal(o);
                CurGroup_ = group;
                if (custFormat != 2) {
                    Run.Print("");
                    Run.Print(
                        "# 5 Group: " + group + "  " +
                        shared::PadRight(shared::ReportText(FieldAt(grp, pg::DESCRIPTN)), 25));
                }
            }
        }
        s_.ProdRec = prod;
        const std::string code = FieldAt(prod, pr::CODE);
        const Figures f = ProductFigures(s_, o, code, Grand_);
        // Added before the test for printing, so a product whose line is held back by "Show Final
        // Totals Only" still counts in the totals.
        AddFigures(o, f, Grand_, Group_, Supp_);
        // A product with credits but no sales is shown even without "Include Products with no
        // Sales".
        if ((o.IncludeNoSales || f.QtyTotal != 0 || f.CreditQty != 0) && !o.SharedOnly &&
            !o.FinalOnly)
            Run.Print(ProductLine(o.Kind, code, FieldAt(prod, pr::DESCRIPTN), f));
        // Working out the figures may leave the product table on another tag and record. The tag
        // is set before the record, so that the next skip follows the report's order.
        orderTag();
        xb::d4goLow(db, recNo, 0);
    }
    orderTag();
}

// Tests the customer's own record first, then the credit-control record, and last the sales, since
// AnyThere may walk the whole product table for one customer.
bool SaleAnal::CustomerPasses(Options& o, const std::string& cust,
                              const std::vector<std::string>& groups) {
    shared::Core& c = s_.core;
    const std::string code = FieldAt(cust, cu::CODE);
    if (o.Sched >= 0 && shared::ToInt(FieldAt(cust, cu::PRICESCHED)) != o.Sched) return false;
    const auto creditor = [&] {
        const bool found = shared::SeekRecord(c, code, kCreditorSlot) == 0;
        return std::make_pair(found, c.RecStr);
    };
    if (!o.RoundSel[0]) {
        const int round = shared::ToInt(FieldAt(cust, cu::ROUNDNO(1)));
        // RoundSel[0] is false in this branch, so a customer with round 0 fails along with those
        // of rounds not chosen.
        if (round < 0 || round > 99 || !o.RoundSel[static_cast<std::size_t>(round)]) return false;
        if (!o.Suffix.empty() && FieldAt(creditor().second, cd::RNDSUFFIX) != o.Suffix)
            return false;
    }
    // As in the analyses by round, an invoice period above "7" marks a contract customer. The
    // contra account is tested for these customers alone.
    if (FieldAt(cust, cu::INVPERIOD) > "7") {
        if (o.SalesKind == Sales::NonContract) return false;
        const int n = shared::ToInt(FieldAt(cust, cu::CONTRAACCT));
        // A contra number of 0 counts as 1, so choosing the first contra account also takes the
        // customers who have none entered.
        if (o.Contra > 0 && (n == 0 ? 1 : n) != o.Contra) return false;
    } else if (o.SalesKind == Sales::ContractOnly) {
        return false;
    }
    if (o.TypesChosen) {
        // The type is one character, counted from "0" (48): "1" (49) is type 1 and "A" (65) is
        // type 17. Type 0 fails. The unsigned reading keeps codes above 127 from turning negative.
        const int t = static_cast<unsigned char>(FieldAt(cust, cu::CUSTTYPE)[0]);
        if (t < 49 || t - 48 > 99 || !o.TypeSel[static_cast<std::size_t>(t - 48)]) return false;
    }
    if (o.SharedCustomers || o.ExcludeShared || o.RefIdGiven) {
        const auto [found, rec] = creditor();
        if (!found) {
            // A customer without a credit-control record can't match a Ref ID or have a shared
            // discount, but he does pass when shared-discount customers are excluded.
            if (o.SharedCustomers || o.RefIdGiven) return false;
        } else {
            if (o.RefIdGiven &&
                shared::PadRight(FieldAt(rec, cd::REFID.col, RefIdWidth_), RefIdWidth_) != o.RefId)
                return false;
            const double pct = SharedDiscPct(rec);
            if (o.SharedCustomers && pct == 0) return false;
            // If both boxes are ticked, the one asking for shared-discount customers wins.
            if (!o.SharedCustomers && o.ExcludeShared && pct != 0) return false;
        }
    }
    if (Check1[9].Value() == vbChecked) {
        const std::string keep = c.RecStr;
        const auto retCode = c.RetCode;
        const std::string was = o.RepCust;
        // AnyThere takes the customer from RepCust, so it is lent this code and put back, together
        // with the last record and return code that the search overwrites.
        o.RepCust = code;
        const bool any = AnyThere(o, groups);
        o.RepCust = was;
        c.RecStr = keep;
        c.RetCode = retCode;
        if (!any) return false;
    }
    return true;
}

// Looks for one day with a quantity in the period and stops at the first. Credits are not looked
// at, so a customer with credits alone counts as having no sales.
bool SaleAnal::AnyThere(const Options& o, const std::vector<std::string>& groups) {
    shared::Core& c = s_.core;
    xb::Table* lines = c.DbHandle[kLinesSlot];
    xb::Table* prods = c.DbHandle[kProdSlot];
    xb::d4tagSelect(lines, c.TagHandle[kCustProdTag]);
    xb::d4tagSelect(prods, c.TagHandle[kProdCodeTag]);
    shared::SetWeekOf(c, s_.PeriodFrom);
    bool any = false;
    for (int rc = xb::d4top(prods); !any && rc == 0 && !xb::d4eof(prods);
         rc = xb::d4skip(prods, 1)) {
        const std::string prod = shared::ReadRecord(c, kProdSlot);
        if (!ProductPasses(prod, groups)) continue;
        const std::string code = FieldAt(prod, pr::CODE);
        // The key is customer, product and week in that order, which the tag selected above must
        // match. Result 2 is accepted because the first line may belong to a later week.
        for (int lrc = shared::SeekRecord(c, o.RepCust + code + c.TransWeek, kLinesSlot);
             !any && (lrc == 0 || lrc == 2) && !xb::d4eof(lines); lrc = xb::d4skip(lines, 1)) {
            const std::string line = shared::ReadRecord(c, kLinesSlot);
            const std::string week = FieldAt(line, ip::DATE);
            if (FieldAt(line, ip::CUSTCODE) != o.RepCust || FieldAt(line, ip::PRODCODE) != code ||
                week > s_.PeriodTo)
                break;
            for (int d = 1; d <= 7 && !any; ++d) {
                // A line holds a week of seven days starting on its own date, so day 1 adds
                // nothing and day 7 adds six. Days are tested singly because the period may begin
                // or end inside a week.
                const std::string day = shared::AddDays(week, d - 1);
                any = day >= s_.PeriodFrom && day <= s_.PeriodTo &&
                      shared::ToInt(FieldAt(line, ip::QTY(d))) != 0;
            }
        }
    }
    // Puts back the tags the report itself works with, the product order as chosen on the form;
    // the next product walk would otherwise find its lines under the wrong key.
    xb::d4tagSelect(lines, c.TagHandle[kPcodeTag]);
    xb::d4tagSelect(prods, c.TagHandle[Option4.Value() ? kGroupTag : kProdCodeTag]);
    return any;
}

}  // namespace vezo
