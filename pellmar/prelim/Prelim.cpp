// The preliminary sales form: its controls, tables, loading, keys and closing. The entry of the
// lines is in PrelimEntry.cpp, the save and the confirmation in PrelimSave.cpp.
#include "pellmar/prelim/Prelim.h"

#include <string>

#include "pellmar/core/Postings.h"
#include "pellmar/core/State.h"
#include "platform/forms/Constants.h"
#include "platform/os/File.h"
#include "platform/os/FileOps.h"
#include "platform/os/Paths.h"
#include "platform/xbase/Calls.h"
#include "shared/records/Core.h"
#include "shared/records/RecordFields.h"
#include "shared/records/Tables.h"
#include "shared/records/WeekFiles.h"
#include "shared/schema/Tables.h"
#include "shared/text/TextHelpers.h"

namespace pellmar {

namespace pr = shared::schema::product;

namespace {
constexpr int kPrelimFunction = 49;
// List2's customers are picked by ticking, and the pick arrives through ItemCheck rather than
// Click.
constexpr int kListBoxCheckbox = 1;  // a list box whose items have check boxes

// The container is set before the move because the coordinates count from the container's corner.
// Frame1 stands at 12960, 120 and its Option4[0] at 120, 270 inside it. A null container leaves
// the control where it already belongs, here on the form itself.
void Place(forms::Control& c, forms::Control* in, int left, int top, int width, int height) {
    if (in) c.setContainer(in);
    c.Move(left, top, width, height);
}

// For labels with a fixed caption and the common height of 255. Labels filled in later, such as
// the weekday Label1[9] or the delivery days, go through Place and stay without text until then.
void Label(forms::Label& l, const char* text, int left, int top, int width) {
    l.setCaption(text);
    l.Move(left, top, width, 255);
}
}  // namespace

// Builds the layout and connects the events, nothing more: tables, list contents and the settings
// of the configuration wait for Form_Load. The handlers are connected last, so no property set on
// the way can reach a handler while the form is half built.
Prelim::Prelim(State& s) : Form(s.core.Rt, "Prelim"), s_(s) {
    setCaption("Preliminary Sales    [ " + shared::Trim(s.FirmName) + " ]");
    // The customer's entry side fills the form from 120 to 7095; standing orders, deletion and
    // reports start at 7320. A control made wider on the left has only that gap of 225 to grow
    // into.
    Move(0, 0, 15360, 10080);
    setBorderStyle(forms::vbFixedSingle);
    // Lets Form_KeyDown see a key before the focused control does, so that F1, F2, F4, PgUp, PgDn
    // and Esc work from whichever box has the focus.
    setKeyPreview(true);
    // Heading and lines share one fixed-pitch font, since their columns line up by character count
    // alone. Changing the font of Label1[5] or List1 alone would shift the heading against the
    // quantities.
    forms::StdFont fixed;
    fixed.Name = "Courier New";
    fixed.Size = 9;

    // The date, round and customer.
    Label(Label1[0], "Date", 120, 150, 855);
    Text1[0].setMaxLength(10);
    Place(Text1[0], nullptr, 1080, 120, 1335, 315);
    Place(Label1[9], nullptr, 2520, 150, 1335, 255);
    Label(Label1[1], "Round ", 3960, 150, 735);
    Text1[1].setMaxLength(2);
    Text1[1].setToolTipText("If zero then ALL Rounds");
    Place(Text1[1], nullptr, 4740, 120, 495, 315);
    Label1[37].setToolTipText("Round Suffix");
    Place(Label1[37], nullptr, 5340, 150, 375, 255);
    // The round suffix controls, Label1[37], Label1[18], Text1[10] and Check2[10], all start
    // hidden. Form_Load shows the four together when RoundSuffixOn is "1".
    Label1[37].setVisible(false);
    Label(Label1[2], "Customer", 120, 570, 915);
    Text1[2].setMaxLength(4);
    Place(Text1[2], nullptr, 1080, 540, 735, 315);
    Place(Text1[3], nullptr, 1920, 540, 3135, 315);
    Label(Label1[10], "Contract", 5160, 570, 975);
    Label1[10].setVisible(false);
    Label1[8].setWordWrap(true);
    Place(Label1[8], nullptr, 120, 960, 6975, 495);
    // A step of 960 for a width of 855 leaves a gap of 105 between days. The seventh, d = 6,
    // starts at 120 + 5760 = 5880 and ends at 6735, still within the entry side.
    for (int d = 0; d < 7; ++d) Place(Label2[d], nullptr, 120 + 960 * d, 1500, 855, 255);
    List2.setStyle(kListBoxCheckbox);
    // The name list lies over the phone and balance line, the delivery days and the top of the
    // product box (870 to 2070), so it must stay hidden unless names are being offered.
    List2.setVisible(false);
    Place(List2, nullptr, 1920, 870, 3615, 1200);

    // The product, the quantity and the lines.
    Label(Label1[3], "Product", 120, 1890, 915);
    Text1[4].setMaxLength(4);
    Place(Text1[4], nullptr, 1080, 1860, 735, 315);
    // A drop-down list takes no typed text, so its current item is one that Form_Load put there,
    // with the code in the first four characters.
    Combo1.setStyle(forms::vbComboDropDownList);
    Place(Combo1, nullptr, 1920, 1860, 3615, 315);
    Label(Label1[4], "Quantity", 5640, 1890, 855);
    Text1[5].setMaxLength(3);
    Place(Text1[5], nullptr, 6540, 1860, 555, 315);
    Check1.setCaption("Product focus");
    Place(Check1, nullptr, 120, 2280, 1935, 255);
    Label1[5].setCaption("Code  Product                   Qty  Grp");
    Label1[5].setFont(fixed);
    Place(Label1[5], nullptr, 120, 2640, 6975, 255);
    List1.setFont(fixed);
    Place(List1, nullptr, 120, 2880, 6975, 4740);
    List4.setSorted(true);
    // A work list rather than a display: its sorting puts the confirmation lines in order. It
    // shares List1's corner, so showing it would cover the first lines.
    List4.setVisible(false);
    Place(List4, nullptr, 120, 2880, 1095, 495);

    // The save, the lines' buttons, the order number and the confirmation.
    Command1.setCaption("Sa&ve");
    Place(Command1, nullptr, 120, 7740, 1335, 375);
    Command11.setCaption("&Reset qty's  to zero");
    // Hidden until Form_Load finds ShowResetQty at "1"; Command8, which blanks a product for all
    // customers, waits for ShowZeroProds in the same way.
    Command11.setVisible(false);
    Place(Command11, nullptr, 1560, 7740, 2055, 375);
    Command12.setCaption("Total Val");
    Place(Command12, nullptr, 3720, 7740, 1335, 375);
    Command10.setCaption("Daily Message");
    Place(Command10, nullptr, 5160, 7740, 1935, 375);
    Label(Label1[7], "Customer Order Number", 120, 8250, 2175);
    Text1[7].setMaxLength(16);
    Place(Text1[7], nullptr, 2400, 8220, 2055, 315);
    Label(Label1[11], "Wait Time secs", 120, 8670, 1575);
    Text1[11].setMaxLength(3);
    Place(Text1[11], nullptr, 1800, 8640, 555, 315);
    Check2[12].setCaption("Send Confirmatory Email");
    Check2[12].setToolTipText("PDFmachine must be available!");
    Place(Check2[12], nullptr, 2520, 8670, 2775, 255);

    // The standing orders.
    Command2.setCaption("&Get Standing Orders ");
    Command2.setToolTipText("For Round specified.  Zero = ALL Rounds");
    Place(Command2, nullptr, 7320, 120, 2535, 375);
    Combo3.setStyle(forms::vbComboDropDownList);
    Place(Combo3, nullptr, 9960, 150, 1215, 315);
    Label(Label1[6], "Get Orders From this Date", 7320, 600, 2535);
    Text1[6].setMaxLength(10);
    // The source date is locked, and with it "Add to Existing" below, unless OrdersAnyDate is "1"
    // when the form loads.
    Text1[6].setEnabled(false);
    Place(Text1[6], nullptr, 9960, 570, 1335, 315);
    Check2[1].setCaption("Single customer");
    Check2[1].setValue(forms::vbChecked);
    Place(Check2[1], nullptr, 7320, 960, 2295, 255);
    Check2[2].setCaption("Get only if no entries for day");
    Check2[2].setValue(forms::vbChecked);
    Place(Check2[2], nullptr, 9720, 960, 3135, 255);
    Check2[7].setCaption("Add to Existing");
    Check2[7].setEnabled(false);
    Place(Check2[7], nullptr, 7320, 1260, 2295, 255);
    Check2[8].setCaption("Get if qty is zero");
    Place(Check2[8], nullptr, 9720, 1260, 2295, 255);

    // Delete and zero product.
    Frame1.setCaption(" Delete ");
    Place(Frame1, nullptr, 12960, 120, 2175, 1455);
    Option4[0].setCaption("Preceding Date");
    Option4[0].setToolTipText("Will delete ALL preliminary sales preceding the date specified");
    // Option buttons exclude one another within their container, so each set needs its own frame.
    // Option2 is the one set placed straight on the form; another button put there without a frame
    // would join its group.
    Place(Option4[0], &Frame1, 120, 270, 1935, 255);
    Option4[1].setCaption("Specified Date");
    Option4[1].setToolTipText("Will delete all  Prelim Sales  for the date  specified");
    Place(Option4[1], &Frame1, 120, 570, 1935, 255);
    Command6.setCaption("&Delete ");
    Command6.setToolTipText("Deletes  Preliminary Sales");
    Place(Command6, &Frame1, 120, 930, 1935, 375);
    Command8.setCaption("&Zero Product   All customers");
    Command8.setToolTipText(
        "Will set quantity of selected  product to zero for all customers for date");
    Command8.setVisible(false);
    Place(Command8, nullptr, 7320, 1620, 3135, 495);

    // The reports.
    Frame2.setCaption("Report Type");
    Place(Frame2, nullptr, 7320, 2220, 3735, 1215);
    // The indexes run against the order on screen: 2 is the top choice and 0 the bottom one. Code
    // that tests the report type must go by index, not by position.
    Option3[2].setCaption("Stock Totals");
    Place(Option3[2], &Frame2, 120, 240, 3495, 255);
    Option3[1].setCaption("Customer Prods");
    Option3[1].setToolTipText("Need to have specific round");
    Place(Option3[1], &Frame2, 120, 540, 3495, 255);
    Option3[0].setCaption("Prelim Stock vs Loaded + Extras");
    Place(Option3[0], &Frame2, 120, 840, 3495, 255);
    Frame3.setCaption("Output");
    Place(Frame3, nullptr, 11160, 2220, 1695, 1215);
    Option1[0].setCaption("Screen");
    Place(Option1[0], &Frame3, 120, 300, 1455, 255);
    Option1[1].setCaption("Printer");
    Place(Option1[1], &Frame3, 120, 660, 1455, 255);
    Command9.setCaption("Prelim Stock  vs  Daystock");
    Command9.setToolTipText(
        "Will produce a report comparing Stock values from all preliminary sales for the day to "
        "the Daystock value");
    Place(Command9, nullptr, 12960, 2220, 2175, 615);
    Check2[4].setCaption("Only Positive values");
    Check2[4].setToolTipText(
        "Only items where Preliminary Sales value is greater than the Loaded+Extras value");
    Place(Check2[4], nullptr, 7320, 3540, 2535, 255);
    Check2[6].setCaption("Pick List");
    Check2[6].setToolTipText(
        "Only items where Preliminary Sales value is greater than the Loaded+Extras value");
    Place(Check2[6], nullptr, 9960, 3540, 1335, 255);
    Check2[5].setCaption("Add Difference to Extras");
    Check2[5].setToolTipText(
        "Add to the Extras in Truck Inventory to balance Prelim Sales Stock Required");
    Place(Check2[5], nullptr, 11400, 3540, 2895, 255);
    Check2[9].setCaption("Use Selected Rounds ");
    Place(Check2[9], nullptr, 7320, 3900, 1785, 255);
    List5.setMultiSelect(forms::vbMultiSelectSimple);
    Place(List5, nullptr, 7320, 4200, 1575, 1935);
    Label(Label1[13], "Select Groups", 9120, 3900, 1815);
    List3.setMultiSelect(forms::vbMultiSelectSimple);
    Place(List3, nullptr, 9000, 4200, 3495, 1935);
    Option2[0].setCaption("Include");
    Place(Option2[0], nullptr, 12600, 4200, 1215, 255);
    Option2[1].setCaption("Exclude");
    Place(Option2[1], nullptr, 12600, 4500, 1215, 255);
    Check2[13].setCaption("Show Tagged Products Only");
    Place(Check2[13], nullptr, 7320, 6240, 3015, 255);
    Check2[14].setCaption("Non Tagged Products Only");
    Place(Check2[14], nullptr, 10440, 6240, 3015, 255);
    Check2[11].setCaption("Don't show Total Crates in Stock Totals");
    Place(Check2[11], nullptr, 7320, 6540, 4215, 255);
    Label(Label1[12], "Exclude RefID", 7320, 6900, 1455);
    Text1[8].setMaxLength(3);
    Text1[8].setToolTipText("Will not include products for customers with RefID entered.");
    Place(Text1[8], nullptr, 8880, 6870, 615, 315);
    Label(Label1[18], "Rnd Suffix", 9720, 6900, 1095);
    Label1[18].setVisible(false);
    Text1[10].setMaxLength(1);
    Text1[10].setVisible(false);
    Place(Text1[10], nullptr, 10920, 6870, 375, 315);
    Check2[10].setCaption("Rnd Suffix Specific");
    Check2[10].setVisible(false);
    Place(Check2[10], nullptr, 11400, 6900, 2295, 255);
    Label(Label1[14], "Supplier (Stock Total Report)", 7320, 7260, 3135);
    Combo2.setStyle(forms::vbComboDropDownList);
    Place(Combo2, nullptr, 10560, 7230, 4455, 315);
    Check2[0].setCaption("Move to Loaded");
    Check2[0].setToolTipText(
        "Move Stock Total to 'Loaded' in Truck Inventory when Produce Report");
    Place(Check2[0], nullptr, 7320, 7680, 1935, 255);
    Check2[3].setCaption("Send to Orders");
    Check2[3].setToolTipText(
        "Move Stock Total to Supplier Orders when Produce Report. (Supplier Specific Products "
        "Only)");
    Place(Check2[3], nullptr, 9360, 7680, 1935, 255);
    Label(Label1[16], "Pickup Date", 11400, 7680, 1215);
    Text1[9].setMaxLength(10);
    Place(Text1[9], nullptr, 12720, 7650, 1335, 315);
    Command3.setCaption("&Produce Report");
    Place(Command3, nullptr, 7320, 8160, 1935, 375);
    Command4.setCaption("&Display Report");
    Place(Command4, nullptr, 9360, 8160, 1935, 375);
    Command5.setCaption("E&xit");
    Place(Command5, nullptr, 13680, 9000, 1335, 375);

    Text1.on(&forms::TextBox::GotFocus, [this](int Index) { Text1_GotFocus(Index); });
    Text1.on(&forms::TextBox::LostFocus, [this](int Index) { Text1_LostFocus(Index); });
    Text1.on(&forms::TextBox::KeyPress,
             [this](int Index, int& KeyAscii) { Text1_KeyPress(Index, KeyAscii); });
    Text1.on(&forms::TextBox::KeyDown, [this](int Index, int& KeyCode, int Shift) {
        Text1_KeyDown(Index, KeyCode, Shift);
    });
    Text1.on(&forms::TextBox::Change, [this](int Index) { Text1_Change(Index); });
    Combo1.Click = [this] { Combo1_Click(); };
    List1.Click = [this] { List1_Click(); };
    List2.ItemCheck = [this](int Item) { List2_ItemCheck(Item); };
    Command1.Click = [this] { Command1_Click(); };
    Command2.Click = [this] { Command2_Click(); };
    // The button and Esc both end in Unload, so leaving either way meets the same question in
    // Form_QueryUnload.
    Command5.Click = [this] { Unload(); };
    Command3.Click = [this] { Command3_Click(); };
    Command4.Click = [this] { Command4_Click(); };
    Command9.Click = [this] { Command9_Click(); };
    Command6.Click = [this] { Command6_Click(); };
    Command8.Click = [this] { Command8_Click(); };
    Command10.Click = [this] { Command10_Click(); };
    Command11.Click = [this] { Command11_Click(); };
    Command12.Click = [this] { Command12_Click(); };
}

// Opens the tables, fills the lists from them and then fits the controls to the configuration. A
// list can be filled only after its table is open, and the slot numbers given here are the ones
// the form's other methods rely on.
void Prelim::Form_Load() {
    shared::Core& c = s_.core;
    const shared::ConfigRecords& cfg = s_.cfg;
    // The fortnight parity picks the standing orders of this week: a "Monthend.dat" that cannot
    // give it is named and the form not opened, rather than a parity taken for it.
    weekParity_ = shared::ReadStoredMonthend(c, shared::kWeekParity);
    c.FuncCode = kPrelimFunction;
    s_.FormActive = 1;

    // The table slot and the tag slot index two separate arrays, DbHandle and TagHandle, and need
    // not match: corder is table 9 with tag 19. Reusing a number within either array would replace
    // a handle still in use.
    const auto open = [&c](const char* name, int slot, const char* tag, int tagSlot) {
        shared::OpenTable(c, name, slot, tag, tagSlot, shared::OpenChecks::None);
    };
    // Adds a further tag of a table already opened, so it must follow that table's open. When the
    // table has no handle, the tag slot is set to null instead of being looked up.
    const auto tag = [&c](int slot, const char* name, int tagSlot) {
        xb::Table* t = c.DbHandle[static_cast<std::size_t>(slot)];
        c.TagHandle[static_cast<std::size_t>(tagSlot)] = t ? xb::d4tag(t, name) : nullptr;
    };
    open("customer", 1, "CODE", 1);
    tag(1, "NAME", 2);
    open("hhorder", 11, "GROUP", 11);
    open("corder", 9, "CODE", 19);
    // Tested before the open so that the user gets a message naming the file. The active flag and
    // the tables opened so far (customer, hhorder, corder) are put back here, before the throw
    // leaves the method.
    if (!os::exists(os::resolve(c.DataDir, "custdet.dbf"))) {
        MsgBox("This version of the program requires the file CUSTDET.DBF!!\r"
               "Copy CUSTDET.* from your C:\\VIDI32 folder!");
        s_.FormActive = 0;
        shared::CloseTables(c);
        throw shared::ProgramEnd("This version of the program requires the file CUSTDET.DBF!!");
    }
    open("custdet", 10, "CODE", 10);
    open("prelim", 13, "CODE", 13);
    tag(13, "DATE", 14);
    open("truck", 5, "TRUCK", 5);
    open("creditor", 14, "CODE", 28);
    // Slot 25 is the web change queue's.
    open("daystock", kPrelimDayStockSlot, "PROD", 25);
    open("product", 3, "CODE", 3);
    tag(3, "GROUP", 15);
    open("prodgrp", 17, "CODE", 17);

    // Has the shape of the rows that follow, a four-character code, a blank and a name, so code
    // can cut it the same way. In the record the code takes 4 characters from position 2 and the
    // name starts at 2 + 4 = 6.
    List3.AddItem("0000 All Groups");
    // With prodgrp not open or empty the loop adds nothing, and the list keeps its "All Groups"
    // entry alone.
    if (xb::Table* t = c.DbHandle[17])
        for (int rc = xb::d4top(t); rc == 0 && !xb::d4eof(t); rc = xb::d4skip(t, 1)) {
            const std::string r = shared::ReadRecord(c, 17);
            List3.AddItem(shared::FieldAt(r, 2, 4) + " " + shared::FieldAt(r, 6, 25));
        }
    List3.setListIndex(0);
    // In a multi-select list the current item and the selected items are separate things;
    // setListIndex alone would leave no group selected. List5 gets the same pair of calls below.
    List3.setSelected(0, true);
    QueueWebChange(s_, 0, "", "");
    open("cmessage", 20, "CODE", 30);

    if (xb::Table* t = c.DbHandle[3])
        for (int rc = xb::d4top(t); rc == 0 && !xb::d4eof(t); rc = xb::d4skip(t, 1)) {
            const std::string r = shared::ReadRecord(c, 3);
            // Discontinued products stay out of the box, so a code typed or stored in a line may
            // have no item here. Searches of the box must allow for not finding it.
            if (shared::FieldAt(r, pr::DISCONTIN) == "1") continue;
            Combo1.AddItem(shared::FieldAt(r, pr::CODE) + " " + shared::FieldAt(r, pr::DESCRIPTN));
        }
    // The first product is put into both boxes between ListState -2 and 0. The state is shared
    // through State, so a new step that sets these boxes during loading belongs between the two
    // assignments.
    s_.ListState = -2;
    if (Combo1.ListCount() > 0) {
        Combo1.setListIndex(0);
        // The item is the code, a blank and the description, so its first four characters are the
        // product code, the same length that Text1[4] accepts.
        Text1[4].setText(Combo1.List(0).substr(0, 4));
    }
    s_.ListState = 0;

    // Without the link, ordernum is not opened in slot 16 and the order number box is locked. Work
    // on slot 16 therefore has to depend on orderNoLink_.
    orderNoLink_ = cfg.Config1.OrderNoLink() == "1";
    if (orderNoLink_)
        open("ordernum", 16, "CODE", 16);
    else
        Text1[7].setEnabled(false);
    open("autosusp", 21, "CODE", 21);
    if (cfg.Config3.OrdersAnyDate() == "1") {
        Text1[6].setEnabled(true);
        Check2[7].setEnabled(true);
    }
    roundSuffix_ = cfg.Config3.RoundSuffixOn() == "1";
    if (roundSuffix_) {
        Label1[18].setVisible(true);
        Label1[37].setVisible(true);
        Text1[10].setVisible(true);
        Check2[10].setVisible(true);
    }
    Combo3.AddItem("Week 1");
    Combo3.AddItem("Week 2");
    Combo3.setListIndex(0);

    // Without the bar-code file the supplier side is switched off as a whole: supplier, PBarCode
    // and order are not opened here, "Send to Orders" is disabled, and the pickup date and
    // supplier box are hidden.
    if (cfg.Config3.BarcodeFile() != "1") {
        suppCheck_ = 0;
        Check2[3].setEnabled(false);
        Label1[16].setVisible(false);
        Text1[9].setVisible(false);
        Combo2.setVisible(false);
        Label1[14].setVisible(false);
    } else {
        open("supplier", 15, "CODE", 27);
        open("PBarCode", 18, "PRODCODE", 26);
        open("order", 19, "CODE", 29);
        suppCheck_ = static_cast<int>(shared::ToInt(cfg.Config3.SuppCodeCheck()));
        // Keeps 0 free to mean that the supplier tables are not open. A setting of 2 stays 2,
        // while a setting of 0 becomes -1, so a test against 0 still tells the two cases apart.
        if (suppCheck_ == 0) suppCheck_ = -1;
        // Five blanks stand for the four-character code and its separator, so the text lines up
        // with the supplier names and the code part is blank.
        Combo2.AddItem("     All Suppliers");
        if (xb::Table* t = c.DbHandle[15])
            for (int rc = xb::d4top(t); rc == 0 && !xb::d4eof(t); rc = xb::d4skip(t, 1)) {
                const std::string r = shared::ReadRecord(c, 15);
                Combo2.AddItem(shared::FieldAt(r, 2, 4) + " " + shared::FieldAt(r, 6, 25));
            }
        Combo2.setListIndex(0);
    }

    if (cfg.Config3.ShowZeroProds() == "1") Command8.setVisible(true);
    if (cfg.Config3.ShowResetQty() == "1") Command11.setVisible(true);
    open("prdprice", 23, "CODE", 23);
    open("discount", 24, "CUST", 24);

    List5.AddItem("All Rounds");
    // The item's index equals its round number: item 7 is round 7, and item 0 means all. The list
    // stops at 99, the highest number the two-character round box can hold. An entry inserted in
    // front would break the match.
    for (int r = 1; r <= 99; ++r) List5.AddItem("R:" + shared::PadLeft(std::to_string(r), 2));
    List5.setListIndex(0);
    List5.setSelected(0, true);
    // Only a starting value: the user can still untick the confirmation.
    if (cfg.Config3.EmailPrelim() == "1") Check2[12].setValue(forms::vbChecked);
    Option1[0].setValue(true);
    Option2[0].setValue(true);
    Option3[2].setValue(true);
    Option4[0].setValue(true);
    // Set last, over the 0 left by the product box, so the form opens in state -1.
    s_.ListState = -1;
}

// Each key handled here is set to 0 so that the focused control does not act on it as well; PgDn
// would otherwise also move within a focused list. Other keys pass through unchanged.
void Prelim::Form_KeyDown(int& KeyCode, int) {
    switch (KeyCode) {
        case forms::vbKeyF1:
            KeyCode = 0;
            s_.ListState = -2;
            s_.OpenForm("CustSrch");
            // An empty code means that nothing was picked, and the customer on screen is left as
            // it is.
            if (!s_.PickedCode.empty()) {
                Text1[2].setText(s_.PickedCode);
                // From the code or name box, leaving it loads the customer.
                if (!Text1[2].hasFocus() && !Text1[3].hasFocus()) LoadCustomer(true);
                // Comes after the code is in its box: moving the focus off the code or name box
                // runs Text1_LostFocus, which then has to find the new customer there.
                Text1[4].SetFocus();
            }
            break;
        case forms::vbKeyF2:
            KeyCode = 0;
            // A function key leaves the focus where it is, unlike a click on the button, so the
            // box being typed in has not yet had its leaving event. Its value is stored first, and
            // a false result stops the save.
            if (NormaliseFocused()) Command1_Click();
            break;
        case forms::vbKeyF4:
            KeyCode = 0;
            // Cleared before the search so that a code found afterwards comes from this search; an
            // earlier pick would otherwise be taken again when the user closes it without
            // choosing.
            s_.PickedProd.clear();
            s_.OpenForm("ProdSrch");
            if (!s_.PickedProd.empty()) {
                Text1[4].setText(s_.PickedProd);
                // Called directly because F4 may be pressed with the focus in another box, when no
                // leaving event of the product box would follow.
                Text1_LostFocus(4);
                Text1[5].SetFocus();
            }
            break;
        case forms::vbKeyPageUp:
            KeyCode = 0;
            MoveLine(-1);
            break;
        case forms::vbKeyPageDown:
            KeyCode = 0;
            MoveLine(1);
            break;
        case forms::vbKeyEscape:
            KeyCode = 0;
            Unload();
            break;
        default:
            break;
    }
}

// Holds the move within the list. With five lines and the last one current, 4 + 1 = 5 goes back to
// 4; with no line current, -1 - 1 = -2 becomes 0. The empty list must return first, since its
// upper limit would be -1.
void Prelim::MoveLine(int step) {
    const int n = List1.ListCount();
    if (n == 0) return;
    int i = List1.ListIndex() + step;
    if (i < 0) i = 0;
    if (i > n - 1) i = n - 1;
    List1.userSelect(i);
}

// Asks whenever lines are listed, whether or not one was changed, unless PrelimNoConfirm is "1".
// Yes does not save by itself: it keeps the form open and puts the focus on "Sa&ve" for the user
// to press. No lets the form close without saving the lines.
void Prelim::Form_QueryUnload(int& Cancel, int) {
    if (List1.ListCount() > 0 && s_.cfg.Config3.PrelimNoConfirm() != "1" &&
        MsgBox("Save the Changes made?", forms::vbYesNo) == forms::vbYes) {
        Cancel = 1;
        Command1.SetFocus();
    }
}

// The counterpart of Form_Load: releases the active flag and closes the tables, so nothing may use
// their handles after this.
void Prelim::Form_Unload(int&) {
    s_.FormActive = 0;
    shared::CloseTables(s_.core);
}

}  // namespace pellmar
