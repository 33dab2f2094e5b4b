// The delivery docket form: its controls, the tables it opens, the user's last choices in
// record 1 of "config2.dat" (file 3, 128 characters), the entry fields and their keys, and the
// report's display. Reads location.txt, prodgrp, comments and the contra accounts' customers.
#include "vezo/deliveries/DelivDkt.h"

#include <algorithm>

#include "platform/forms/Constants.h"
#include "platform/forms/Runtime.h"
#include "platform/os/FileOps.h"
#include "platform/xbase/Calls.h"
#include "shared/records/DateEntry.h"
#include "shared/records/FixedFiles.h"
#include "shared/records/RecordFields.h"
#include "shared/records/Tables.h"
#include "shared/reports/Printing.h"
#include "shared/text/DateHelpers.h"
#include "shared/text/TextHelpers.h"
#include "vezo/core/CustSearch.h"
#include "vezo/core/EntrySteps.h"
#include "vezo/core/FormHelpers.h"
#include "vezo/core/PickLists.h"
#include "vezo/core/Slots.h"
#include "vezo/core/State.h"

namespace vezo {

using forms::vbKeyEscape;
using forms::vbKeyF1;
using forms::vbKeyF2;
using forms::vbKeyReturn;

namespace {

// The settings record must reach at least column 121, where the last option is kept.
constexpr int kSettingsRec = 1;
constexpr int kSettingsLen = 128;

// The order matters beyond the screen: the index is also that of Check1, of the Check arrays and
// of the saved column. Moving a caption would attach it to another option's behaviour and to a
// choice saved for something else.
const char* const kOptionCaptions[42] = {
    "Include Prices",
    "Show Delivery Address",
    "Two per Page",
    "All Customers in Round",
    "Include Product Code",
    "Show Unit Price",
    "Show Mobile No",
    "Only Marked Customers",
    "Invoice Heading",
    "Round specific sales",
    "Show Brought Forward",
    "From Standing Orders",
    "Contract Customers Only",
    "Based on HH setting",
    "From Preliminary Sales",
    "Show Firm Address",
    "Show Ex Tax Amount",
    "Show  Order ....",
    "Show Taxable Sales ",
    "Format 2 (extra Lines)",
    "BPAY format",
    "Generic+Specific msg",
    "Quantity First",
    "Products in Group Order",
    "Check for manual docket no",
    "Show Crates and Units",
    "Individual Contra A/C Business Name/ABN ",
    "Use Supplier Code ",
    "Show  Contract  Number",
    "Only if has Order #.",
    "Received in Good Order msg",
    "Include Credits",
    "Show Total  Crates ",
    "Show Drop Position (DP)",
    "No Round # in Deliv Dkt #",
    "Rnd Suffix Specific",
    "Show Reason",
    "Incorporate Discount ",
    "Use Extended Name if it exists",
    "Include Prices for Cash Daily Customers Only",
    "Show Zero (Crates)",
    "Show GTIN",
};

// The record column of option i (1-based).
int OptionColumn(int i) {
    // Here i counts from 0 and the column from 1. Options 0 to 24 take columns 74 to 98 and
    // options 25 to 41 take 105 to 121, which leaves 99 for the font and 100 to 101 for the
    // invoice lines. So option 24 is in column 98 and option 25 in column 105.
    return i <= 24 ? 74 + i : 105 + (i - 25);
}

}  // namespace

// Cuts the saved record into its fields by fixed columns, the reverse of DocketSettingsRecord; a
// column changed in one must be changed in the other. A blank record gives empty texts and all
// options off.
DocketSettings ParseDocketSettings(std::string r) {
    // Padding comes first because substr throws when its start lies beyond the end of a short
    // record.
    r = shared::PadRight(r, kSettingsLen);
    // A missing record reads as zero bytes or nothing: both are blanks.
    std::replace(r.begin(), r.end(), '\0', ' ');
    auto text = [&](int col, int w) { return shared::RTrim(r.substr(col - 1, w)); };
    DocketSettings d;
    d.Round = text(1, 4);
    d.FromName = text(5, 25);
    d.ToName = text(30, 25);
    d.FromCode = text(55, 4);
    d.ToCode = text(59, 4);
    d.Date = text(63, 10);
    for (int i = 0; i < 42; ++i)
        d.Check[static_cast<std::size_t>(i)] =
            shared::ToInt(r.substr(OptionColumn(i) - 1, 1)) != 0 ? 1 : 0;
    // Index 98 is column 99. The digit is taken as it is; ReadSettings limits it to the sizes in
    // the list.
    d.FontItem = shared::ToInt(r.substr(98, 1));
    d.Lines = text(100, 2);
    return d;
}

std::string DocketSettingsRecord(const DocketSettings& d) {
    std::string r(kSettingsLen, ' ');
    // Each text must fill exactly its width: replace would otherwise shift the fields after it.
    auto put = [&](int col, int w, const std::string& t) {
        r.replace(col - 1, w, shared::PadRight(t, w));
    };
    put(1, 4, d.Round);
    put(5, 25, d.FromName);
    put(30, 25, d.ToName);
    put(55, 4, d.FromCode);
    put(59, 4, d.ToCode);
    put(63, 10, d.Date);
    for (int i = 0; i < 42; ++i)
        r[static_cast<std::size_t>(OptionColumn(i) - 1)] =
            std::to_string(d.Check[static_cast<std::size_t>(i)]).front();
    // One character is stored, so the index is held to a single digit without a sign: -1 becomes 0
    // and 12 becomes 9.
    r[98] = std::to_string(std::clamp(d.FontItem, 0, 9)).front();
    put(100, 2, d.Lines);
    return r;
}

// Sets up the controls and their handlers only. Tables, lists and the saved choices come in
// Form_Load, which also shows the controls hidden here when their settings are on.
DelivDkt::DelivDkt(State& s) : Form(s.core.Rt, "DelivDkt"), s_(s), env_(s.MakeReportEnv()) {
    setCaption("Print Delivery Dockets");
    Move(0, 0, 15600, 9000);
    setBorderStyle(forms::vbFixedSingle);
    setKeyPreview(true);
    forms::StdFont font;
    font.Name = "Arial";
    font.Size = 8.25;
    setFont(font);

    struct Place {
        const char* caption;
        int left, top, width;
    };
    const Place labels[] = {
        {"Round Number", 120, 150, 1335},
        {"From ", 120, 540, 1335},
        {"To ", 120, 930, 1335},
        {"Date", 120, 1320, 1335},
        {"Invoice Lines", 120, 1710, 1335},
        {"Copies", 2280, 1710, 735},
        {"Order #", 3840, 1710, 735},
        {"Round Suffix", 3000, 150, 1095},
        {"Font size", 6720, 150, 1335},
        {"Location", 9240, 150, 975},
        {"Exclude Specified Product Group", 6720, 540, 3975},
        {"Will add value of products in excluded group but will not display them", 6720, 870, 7200},
        {"< Need to Specify Round No.", 10560, 2550, 3255},
        {"Message", 6720, 1320, 1335},
        {"", 0, 0, 0},
        {"", 0, 0, 0},
    };
    // The last two entries are only placeholders: label 14 gets a wrapped text with its own height
    // below, and label 15 is hidden.
    for (int i = 0; i < 14; ++i) {
        Label1[i].setCaption(labels[i].caption);
        Label1[i].Move(labels[i].left, labels[i].top, labels[i].width, 255);
    }
    Label1[14].setCaption(
        "Contra Account. (used with Contract Customers Only option).   Specifying a particular "
        "A/C will restrict output to the Contra Account specified.");
    Label1[14].setWordWrap(true);
    Label1[14].Move(6720, 1680, 5040, 735);
    Label1[15].setVisible(false);
    // The round suffix and location labels; Form_Load shows them together with their entry fields.
    for (int i : {7, 9}) Label1[i].setVisible(false);

    // The length limits of 4, 25 and 10 are the widths of the same fields in the settings record,
    // so what is typed here fits when saved.
    Text1.Move(1560, 120, 495, 315);
    Text1.setMaxLength(4);
    Text2.Move(1560, 510, 3015, 315);
    Text2.setMaxLength(25);
    Text5.Move(4680, 510, 615, 315);
    Text5.setMaxLength(4);
    Text3.Move(1560, 900, 3015, 315);
    Text3.setMaxLength(25);
    Text6.Move(4680, 900, 615, 315);
    Text6.setMaxLength(4);
    Text4.Move(1560, 1290, 1335, 315);
    Text4.setMaxLength(10);
    Text7[0].Move(1560, 1680, 495, 315);
    // Stands only until ReadSettings puts the saved number in. The copies below are not part of
    // the saved record, so the form opens with 1.
    Text7[0].setText("30");
    Text7[1].Move(3120, 1680, 495, 315);
    Text7[1].setText("1");
    Text7[2].Move(4680, 1680, 1815, 315);
    Text7[2].setMaxLength(16);
    Text7[3].Move(4200, 120, 375, 315);
    Text7[3].setMaxLength(1);
    Text7[3].setVisible(false);
    for (forms::ListBox* l : {&List1, &List2}) {
        l->setVisible(false);
        l->setStyle(1);
        l->setFontName("Courier New");  // the match lines are laid out in columns
    }
    List1.Move(1560, 825, 3735, 1500);
    List2.Move(1560, 1215, 3735, 1500);

    Combo1[0].setStyle(forms::vbComboDropDownList);
    Combo1[0].Move(8160, 120, 855, 315);
    Combo1[1].setStyle(forms::vbComboDropDownList);
    Combo1[1].Move(10320, 120, 2415, 315);
    Combo1[1].setVisible(false);
    Combo1[2].setStyle(forms::vbComboDropDownList);
    Combo1[2].Move(10800, 510, 3975, 315);
    Combo2.setStyle(forms::vbComboDropDownList);
    Combo2.Move(8160, 1290, 7200, 315);
    Combo3.setStyle(forms::vbComboDropDownList);
    Combo3.Move(11880, 1680, 3480, 315);

    for (int i = 0; i < 42; ++i) {
        Check1[i].setCaption(kOptionCaptions[i]);
        // Three columns of 14 boxes, filled downwards. Option 17 is in the second column, fourth
        // row: left 120 + 5160 = 5280, top 2520 + 900 = 3420.
        Check1[i].Move(120 + (i / 14) * 5160, 2520 + (i % 14) * 300, 4935, 255);
    }
    Check1[35].setVisible(false);
    // The note sits beside "All Customers in Round".
    Label1[12].Move(2640, 2520 + 3 * 300 + 15, 2400, 255);
    // Narrowed to end at 2535, just before the note that starts at 2640 on the same row.
    Check1[3].setWidth(2415);

    Frame1.setCaption("Output");
    Frame1.Move(120, 6840, 2895, 735);
    Option1.setCaption("Screen");
    Option1.setContainer(&Frame1);
    Option1.Move(120, 300, 1095, 255);
    Option2.setCaption("Printer");
    Option2.setContainer(&Frame1);
    Option2.Move(1440, 300, 1095, 255);
    Option1.setValue(true);

    Command1.setCaption("&Produce Report");
    Command1.Move(3240, 6960, 1935, 495);
    Command2.setCaption("&Display Report");
    Command2.Move(5400, 6960, 1935, 495);
    Command4.setCaption("Sa&ve Order# ");
    Command4.Move(7560, 6960, 1935, 495);
    Command3.setCaption("E&xit");
    Command3.Move(9720, 6960, 1455, 495);
    Label5.Move(120, 7800, 9015, 255);
    Label5.setVisible(false);  // the customer being written, during a run
    List3.setSorted(true);
    List3.Move(12000, 6840, 1815, 735);
    List3.setVisible(false);

    Command1.Click = [this] { Command1_Click(); };
    Command2.Click = [this] { Command2_Click(); };
    Command3.Click = [this] { Command3_Click(); };
    Command4.Click = [this] { Command4_Click(); };

    forms::TextBox* boxes[] = {&Text1, &Text2, &Text3, &Text4, &Text5, &Text6};
    // The handlers take the pointer t by value, as the loop variable is gone when they run.
    // Entering a box selects its whole text, so typing replaces it.
    for (forms::TextBox* t : boxes) {
        t->GotFocus = [t] {
            t->setSelStart(0);
            t->setSelLength(static_cast<int>(t->Text().size()));
        };
        t->KeyPress = [this, t](int& KeyAscii) { Text_KeyPress(*t, KeyAscii); };
    }
    Text7.on(&forms::TextBox::GotFocus, [this](int Index) {
        forms::TextBox& t = Text7[Index];
        t.setSelStart(0);
        t.setSelLength(static_cast<int>(t.Text().size()));
    });
    Text7.on(&forms::TextBox::KeyPress,
             [this](int Index, int& KeyAscii) { Text7_KeyPress(Index, KeyAscii); });
    Text4.LostFocus = [this] { Text4.setText(shared::CheckDate(s_.core, Text4.Text())); };
    // SearchState 3 marks text set by the program. Without this test, filling a name from a code,
    // a list line or the settings would start a search and open the match list.
    Text2.Change = [this] {
        if (s_.SearchState != 3) SearchCustName(s_, Text2.Text(), List1, 6);
    };
    Text3.Change = [this] {
        if (s_.SearchState != 3) SearchCustName(s_, Text3.Text(), List2, 7);
    };
    // The list stays open when the focus went to it, otherwise it would vanish before a line could
    // be picked.
    Text2.LostFocus = [this] {
        if (ActiveControl() != &List1) List1.setVisible(false);
    };
    Text3.LostFocus = [this] {
        if (ActiveControl() != &List2) List2.setVisible(false);
    };
    // Picking a line and ticking its box raise different events; both lead to List_Click, the tick
    // with the ticked line's own index.
    List1.Click = [this] { List_Click(1, List1.ListIndex()); };
    List1.ItemCheck = [this](int Item) { List_Click(1, Item); };
    List2.Click = [this] { List_Click(2, List2.ListIndex()); };
    List2.ItemCheck = [this](int Item) { List_Click(2, Item); };
    Text5.LostFocus = [this] { Code_LostFocus(Text5, Text2); };
    Text6.LostFocus = [this] { Code_LostFocus(Text6, Text3); };
}

// Takes a copy of the choices on the form. The group to leave out is set only when an entry below
// "Include All Groups" is chosen, and is the code at the start of that entry's text.
DocketOptions DelivDkt::Options() const {
    DocketOptions o;
    for (int i = 0; i < 42; ++i) o.Check[static_cast<std::size_t>(i)] = Check1[i].Value();
    o.Round = Text1.Text();
    o.Date = Text4.Text();
    o.Lines = Text7[0].Text();
    o.OrderNo = Text7[2].Text();
    if (Combo1[2].ListIndex() > 0) o.LeftOffGroup = shared::PadRight(Combo1[2].Text(), 4);
    o.Message = Combo2.Text();
    return o;
}

// The order of steps counts: the customer table must be open before the contra accounts are looked
// up, the order number box must be disabled before the saved choices are read, and a sale's values
// come last because they replace the saved ones.
void DelivDkt::Form_Load() {
    shared::Core& c = s_.core;
    shared::ConfigRecords& cfg = s_.cfg;
    c.ReportNo = 43;
    // Kept so that Form_Unload can put the firm's own name, number and address back into the
    // configuration records.
    SavedFirmName = cfg.Config1.FirmName();
    SavedAbn = cfg.Config2.FirmAbn();
    SavedFirmAddr[1] = cfg.Config1.FirmAddress1();
    SavedFirmAddr[2] = cfg.Config1.FirmAddress2();

    if (shared::ToInt(cfg.Config3.LocationsOn()) != 0) {
        Label1[9].setVisible(true);
        Combo1[1].setVisible(true);
        Combo1[1].AddItem("Any Location");
        FillLocations(s_, Combo1[1], 3);
        Combo1[1].setListIndex(0);
    }

    s_.FormActive = 1;
    shared::OpenTable(c, "customer", 1, "CODE", 1);
    // Handle 1 is the code order, 2 the name order, and 3 to 9 the orders ROUND1 to ROUND7. The
    // product table's handle follows at 10, so there is no room for another customer order in
    // between.
    c.TagHandle[2] = xb::d4tag(c.DbHandle[1], "NAME");
    for (int k = 1; k <= 7; ++k)
        c.TagHandle[static_cast<std::size_t>(2 + k)] =
            xb::d4tag(c.DbHandle[1], "ROUND" + std::to_string(k));
    shared::OpenTable(c, "custdet", 21, "CODE", 31);
    shared::OpenTable(c, "product", 2, "CODE", 10);
    shared::OpenTable(c, "prdprice", 3, "CODE", 11);
    shared::OpenTable(c, "invprod", 4, "CCODE", 12);
    c.TagHandle[21] = xb::d4tag(c.DbHandle[4], "INVCON");
    shared::OpenTable(c, "discount", 5, "CUST", 15);
    shared::OpenTable(c, "corder", 7, "CODE", 14);
    SuffixEnabled = 0;
    if (cfg.Config3.RoundSuffixOn() == "1") {
        SuffixEnabled = 1;
        Check1[35].setVisible(true);
        Label1[7].setVisible(true);
        Text7[3].setVisible(true);
    }
    shared::OpenTable(c, "cpayment", 6, "CUST", 16);
    shared::OpenTable(c, "credit", 8, "CUST", 18);
    c.TagHandle[22] = xb::d4tag(c.DbHandle[8], "INVCON");
    shared::OpenTable(c, "adjust", 9, "CUST", 19);
    shared::OpenTable(c, "weekend", 12, "CUST", 23);
    shared::OpenTable(c, "prelim", 13, "CODE", 24);
    shared::OpenTable(c, "cmessage", 14, "CODE", 25);
    Values.OrderNumOn = 0;
    // Both the setting and the table file are needed. Without them the option "Only if has Order
    // #." is cleared and disabled, and ReadSettings then leaves it alone even if it was saved as
    // on.
    const bool orderLink =
        cfg.Config1.OrderNoLink() == "1" && os::exists(s_.core.DataDir + "ordernum.dbf");
    if (!orderLink) {
        Check1[29].setValue(0);
        Check1[29].setEnabled(false);
    } else {
        Values.OrderNumOn = -1;
        shared::OpenTable(c, "ordernum", 15, "CODE", 26);
    }
    shared::OpenTable(c, "creditor", 16, "CODE", 27);
    // Slots 17, 18 and 19 are opened only when their setting is on, so code using one of them must
    // test the same setting first.
    if (cfg.Config3.StopOverLimit() == "1") shared::OpenTable(c, "autosusp", 17, "CODE", 28);
    if (cfg.Config3.DocketNoEntry() == "1") shared::OpenTable(c, "docketno", 18, "CODE", 29);
    if (cfg.Config3.LinkedProducts() == "1") shared::OpenTable(c, "pbarcode", 19, "PRODCODE", 30);
    shared::OpenTable(c, "prodgrp", 20, "CODE", 20);

    Combo1[2].AddItem("Include All Groups");
    xb::Table* grp = c.DbHandle[20];
    for (int rc = xb::d4top(grp); rc == 0 && !xb::d4eof(grp); rc = xb::d4skip(grp, 1)) {
        const std::string r = shared::ReadRecord(c, 20);
        // The code comes first in the entry because Options takes the group from its first four
        // characters.
        Combo1[2].AddItem(DocketField(r, 2, 4) + " " + DocketField(r, 6, 25));
    }
    Combo1[2].setListIndex(0);

    // The contra accounts in their order, up to the first one not given.
    Combo3.AddItem("Any Contra Account");
    // Stopping at the first account not given keeps the list without gaps: entry k is contra
    // account k, and entry 0 means any.
    for (int k = 1; k <= 5; ++k) {
        const std::string code = shared::PadCode(s_.ContraCodes[static_cast<std::size_t>(k)], 4);
        if (code == "0000") break;
        shared::SeekRecord(c, code, 1);
        Combo3.AddItem(" " + std::to_string(k) + "  " + DocketField(c.RecStr, 2, 4) + " " +
                       DocketField(c.RecStr, 6, 25));
    }
    Combo3.setListIndex(0);

    ReadSettings();

    // The comments table is needed only to fill the message list and is closed again straight
    // away. The first entry is a blank one, for no message.
    shared::OpenTable(c, "comments", 10, "MSGNUM", 17);
    Combo2.AddItem(" ");
    FillPickList(s_, 10, 15);
    Combo2.setListIndex(0);
    CloseSlot(s_, 10, 17);

    // PickedCode serves as a signal here and is cleared afterwards, so that the next opening is
    // not taken for one from the sales form. From and To both get the sale's customer, which
    // limits the dockets to that one.
    if (s_.PickedCode == "From Sales") {
        // Opened by the daily sales' "Print Delivery Docket": that sale's customer, day and round.
        auto text = [&](const char* name) {
            forms::Form* f = c.Rt.form("Sales");
            auto* t = f ? dynamic_cast<forms::TextBox*>(f->control(name)) : nullptr;
            return t ? t->Text() : std::string();
        };
        s_.SearchState = 3;
        Text2.setText(text("Text1"));
        Text3.setText(text("Text1"));
        Text4.setText(s_.PickedProd);
        Text5.setText(text("Scust"));
        Text6.setText(text("Scust"));
        Text1.setText(text("Struck"));
        s_.SearchState = 0;
        s_.PickedCode.clear();
    }
}

// Puts the saved choices on the form, with SearchState at 3 so that the names do not start a
// search. It also adds the font sizes to their list, so a second call on the same form would list
// them twice.
void DelivDkt::ReadSettings() {
    shared::Core& c = s_.core;
    s_.SearchState = 3;
    const DocketSettings d = ParseDocketSettings(shared::ReadFormSettings(c, kSettingsRec));
    Text1.setText(d.Round);
    Text2.setText(d.FromName);
    Text3.setText(d.ToName);
    Text5.setText(d.FromCode);
    Text6.setText(d.ToCode);
    Text4.setText(d.Date);
    for (const char* n : {"9", "10", "11", "12"}) Combo1[0].AddItem(n);
    Text7[0].setText(d.Lines);
    for (int i = 0; i < 42; ++i) {
        // A disabled box keeps its cleared value.
        if (!Check1[i].Enabled()) continue;
        Check1[i].setValue(d.Check[static_cast<std::size_t>(i)]);
    }
    // The saved value is a position in the list, not a size: 0 is "9" and 3 is "12". A higher
    // digit is brought down to 3.
    Combo1[0].setListIndex(std::clamp(d.FontItem, 0, 3));
    s_.SearchState = 0;
}

// Saves what the controls hold when the form closes, including values taken over from a sale.
// Copies, order number, suffix, group, location, message and contra account are not kept.
void DelivDkt::WriteSettings() {
    shared::Core& c = s_.core;
    DocketSettings d;
    d.Round = Text1.Text();
    d.FromName = Text2.Text();
    d.ToName = Text3.Text();
    d.FromCode = Text5.Text();
    d.ToCode = Text6.Text();
    d.Date = Text4.Text();
    d.Lines = Text7[0].Text();
    for (int i = 0; i < 42; ++i) d.Check[static_cast<std::size_t>(i)] = Check1[i].Value();
    // ListIndex is -1 when nothing is chosen, which is saved as the first size.
    d.FontItem = std::max(0, Combo1[0].ListIndex());
    shared::WriteFormSettings(c, kSettingsRec, DocketSettingsRecord(d));
}

void DelivDkt::Form_Unload(int&) {
    shared::ConfigRecords& cfg = s_.cfg;
    s_.FormActive = 0;
    CloseTables(s_);
    WriteSettings();
    // Puts back the values read in Form_Load, so changes made to them while the form was open do
    // not outlast it.
    cfg.Config1.SetFirmName(SavedFirmName);
    cfg.Config2.SetFirmAbn(SavedAbn);
    cfg.Config1.SetFirmAddress1(SavedFirmAddr[1]);
    cfg.Config1.SetFirmAddress2(SavedFirmAddr[2]);
}

void DelivDkt::Form_QueryUnload(int& Cancel, int) {
    StopRunOnClose(s_, Cancel);
}

// Sees the keys before the control with the focus does, because the constructor turns KeyPreview
// on. Setting KeyCode to 0 keeps a handled key from reaching that control.
void DelivDkt::Form_KeyDown(int& KeyCode, int) {
    if (KeyCode == vbKeyF1) {
        KeyCode = 0;
        // While the run is busy the search would move the customer table under it.
        if (s_.Busy == 0) s_.OpenForm("CustSrch");
    } else if (KeyCode == vbKeyF2) {
        KeyCode = 0;
        // The box with the focus was never left: its text is made what leaving makes it.
        LeaveFocused(Text4, Text4.LostFocus);
        // Padding the codes here also refreshes the names beside them, so the run starts with
        // codes and names that agree.
        LeaveFocused(Text5, [this] { Code_LostFocus(Text5, Text2); });
        LeaveFocused(Text6, [this] { Code_LostFocus(Text6, Text3); });
        Command1_Click();
    } else if (KeyCode == vbKeyEscape) {
        KeyCode = 0;
        // Unlike the Exit button this does not test Busy; closing during a run is left to
        // Form_QueryUnload.
        Unload();
    }
}

void DelivDkt::Command2_Click() {
    if (s_.Busy != 0) return;
    s_.core.ReportNo = 43;
    // Applies to this display only and is cleared after it, as env_ lives as long as the form and
    // would carry the choice into later use.
    env_.rep.ShowZeros = Check1[dkt::ShowZero].Value() == forms::vbChecked ? "1" : "";
    shared::ShowReport(env_, Option1.Value());
    env_.rep.ShowZeros.clear();
}

void DelivDkt::Command3_Click() {
    if (s_.Busy == 0) Unload();
}

// Return moves through the entry fields: round, then From code or name, To, date and finally the
// Produce button. From a name it goes to the next name, from a code to the next code. Clearing
// KeyAscii swallows the key; other keys pass unchanged.
void DelivDkt::Text_KeyPress(forms::TextBox& t, int& KeyAscii) {
    if (KeyAscii != vbKeyReturn) return;
    KeyAscii = 0;
    if (&t == &Text1) {
        FocusCodeOrName(s_, Text5, Text2);
    } else if (&t == &Text2) {
        Text3.SetFocus();
    } else if (&t == &Text3 || &t == &Text6) {
        Text4.SetFocus();
    } else if (&t == &Text5) {
        Text6.SetFocus();
    } else {
        Command1.SetFocus();
    }
}

// Return in the invoice lines goes to the copies, and in the other three boxes to the Produce
// button. Other keys are passed on only for the suffix box, where RoundSuffixKey receives KeyAscii
// by reference and can change it.
void DelivDkt::Text7_KeyPress(int Index, int& KeyAscii) {
    if (KeyAscii == vbKeyReturn) {
        KeyAscii = 0;
        if (Index == 0)
            Text7[1].SetFocus();
        else
            Command1.SetFocus();
        return;
    }
    if (Index == 3) RoundSuffixKey(KeyAscii);
}

// Takes the customer picked from a match list: list 1 fills the From pair and goes on to the To
// name, list 2 fills the To pair and goes on to the date.
void DelivDkt::List_Click(int which, int Item) {
    forms::ListBox& list = which == 1 ? List1 : List2;
    if (Item < 0) return;
    // The name is in the first 25 characters and the code in the four after two more, 31 in all.
    // Padding keeps the second substr within the line when it is shorter.
    const std::string line = shared::PadRight(list.List(Item), 31);
    s_.SearchState = 3;
    (which == 1 ? Text2 : Text3).setText(line.substr(0, 25));
    (which == 1 ? Text5 : Text6).setText(line.substr(27, 4));
    s_.SearchState = 0;
    (which == 1 ? Text3 : Text4).SetFocus();
    list.setVisible(false);
}

// Pads the code and shows the customer's name beside it. "0000" stands for all customers; a code
// that is not found stays in its box with a blank name. SearchState is 3 meanwhile, so setting the
// name opens no match list.
void DelivDkt::Code_LostFocus(forms::TextBox& code, forms::TextBox& name) {
    shared::Core& c = s_.core;
    code.setText(shared::PadCode(code.Text(), 4));
    s_.SearchState = 3;
    if (code.Text() == "0000") {
        name.setText("All customers");
    } else {
        // The customer table may have been left in name or round order, in which a seek by code
        // would not find the customer.
        xb::d4tagSelect(c.DbHandle[1], c.TagHandle[1]);
        const bool found = shared::SeekRecord(c, code.Text(), 1) == 0;
        name.setText(found ? DocketField(c.RecStr, 6, 25) : std::string(25, ' '));
    }
    s_.SearchState = 0;
}

}  // namespace vezo
