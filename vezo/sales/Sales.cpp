// The daily sales entry: layout, its tables, the date, the customer by code, name or F1, the
// truck and driver, the day's recorded lines (ExistSales), the product check (ChkSProd), the
// editing of the line list and the docket number defaults.
#include "vezo/sales/Sales.h"

#include <algorithm>

#include "platform/forms/Constants.h"
#include "platform/forms/Runtime.h"
#include "platform/os/FileOps.h"
#include "platform/xbase/Calls.h"
#include "shared/records/DateEntry.h"
#include "shared/records/RecordFields.h"
#include "shared/records/SalesTables.h"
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
#include "vezo/sales/SaleNumbers.h"
#include "vezo/sales/SalesLines.h"

namespace vezo {

using namespace forms;
using shared::FieldAt;
namespace cust = shared::schema::customer;

namespace {

constexpr int kCustSlot = 1;
constexpr int kLineSlot = 4;
// The driver table is on slot 9 in this form because OpenTables gives slot 8 to the summary.
constexpr int kDriverSlot = 9;

// Colours are written blue, green, red from the high byte down, so 0x0000FF is red.
constexpr Color kBlack = 0x000000, kWhite = 0xFFFFFF, kRed = 0x0000FF, kGreen = 0x00FF00;
constexpr Color kLightGreen = 0x80FF80, kLightGrey = 0xE0E0E0;

}  // namespace

// Builds the layout and ties the events to the methods. Most work hangs on leaving a box: the date
// sets the week, the customer and truck boxes load the recorded lines, and the quantity box enters
// a line on Enter. Handlers that could reload the list return at once while inSave_ is set, so
// focus moving during a save cannot replace the lines being saved.
Sales::Sales(State& s) : Form(s.core.Rt, "Sales"), s_(s) {
    setCaption("Daily Sales    <F1> Customer      <F4> Product");
    setKeyPreview(true);
    Move(0, 0, 10600, 7650);

    Label1[0].setCaption("Date");
    Label1[0].Move(120, 200, 900, 255);
    Sdate.Move(1080, 160, 1335, 315);
    Sdate.setMaxLength(10);
    Sday.setCaption("Day");
    Sday.Move(2520, 200, 1300, 255);
    Label1[1].setCaption("Truck No.");
    Label1[1].Move(3960, 200, 900, 255);
    Struck.Move(4920, 160, 435, 315);
    Struck.setMaxLength(2);
    Label1[2].setCaption("All Sales to Truck");
    Label1[2].Move(5520, 200, 1700, 255);
    // Text2 holds three boxes told apart by index: 0 is the truck for all sales, 1 the docket
    // number, 2 the customer's order number.
    Text2[0].Move(7260, 160, 435, 315);
    Text2[0].setMaxLength(2);

    Label1[3].setCaption("Customer");
    Label1[3].setToolTipText("Green = Contract customer");
    Label1[3].setBackColor(kLightGrey);
    Label1[3].Move(120, 600, 900, 255);
    Scust.Move(1080, 560, 615, 315);
    Scust.setMaxLength(4);
    Text1.Move(1800, 560, 3255, 315);
    Text1.setMaxLength(25);
    Label1[4].setCaption("Driver");
    Label1[4].Move(5220, 600, 700, 255);
    Combo1.setStyle(vbComboDropDownList);
    Combo1.Move(5940, 560, 3600, 315);

    Label2.Move(1080, 960, 4935, 735);
    Label1[5].setCaption("Docket No.");
    Label1[5].Move(6120, 1000, 1500, 255);
    Text2[1].Move(7680, 960, 1335, 315);
    Text2[1].setMaxLength(10);
    Label1[6].setCaption("Customer Order #");
    Label1[6].Move(6120, 1400, 1500, 255);
    Text2[2].Move(7680, 1360, 1935, 315);
    Text2[2].setMaxLength(16);

    Label1[9].setCaption("Product");
    Label1[9].Move(120, 1860, 900, 255);
    Sprod.Move(1080, 1820, 615, 315);
    Sprod.setMaxLength(4);
    ProdList.setStyle(vbComboDropDownList);
    ProdList.Move(1800, 1820, 3855, 315);
    Label1[10].setCaption("Quantity");
    Label1[10].Move(5820, 1860, 900, 255);
    Sqty.Move(6720, 1820, 495, 315);
    // Three digits limit a typed quantity to 999, and the line layout has just three columns for
    // it.
    Sqty.setMaxLength(3);
    Label3.setCaption(" Item 1");
    Label3.Move(7380, 1860, 1800, 255);

    Label1[8].setCaption("Base  Inc Levy");
    Label1[8].setFontName("Courier New");
    Label1[8].setFontSize(8);
    Label1[8].Move(3270, 2160, 1500, 210);
    // The headings stand over fixed columns, so they must change together with the lines built in
    // ExistSales and BuildLine.
    Label1[7].setCaption(
        "Item                             Qty   Price   Amount Discount     Tax  ");
    Label1[7].setFontName("Courier New");
    Label1[7].setFontSize(8);
    Label1[7].Move(120, 2380, 7400, 210);
    Slist.setFontName("Courier New");
    Slist.setFontSize(8);
    Slist.Move(120, 2600, 7400, 3600);
    for (int i = 0; i < 4; ++i) {
        lblSum[i].setFontName("Courier New");
        lblSum[i].setFontSize(9);
        lblSum[i].Move(120 + i * 2300, 6300, 2200, 255);
    }
    // The index matters elsewhere: Check1[1] keeps the docket numbering going from customer to
    // customer, Check1[2] sends the cursor through the docket box.
    const char* checks[] = {"Print Delivery Docket", "Show Default Docket No.", "Docket No focus"};
    for (int i = 0; i < 3; ++i) {
        Check1[i].setCaption(checks[i]);
        Check1[i].Move(7740, 2600 + i * 420, 2640, 315);
    }
    Check1[1].setToolTipText(
        "When a Docket No. is entered will automatically progress to next number for next "
        "customer");
    const char* captions[] = {"Sa&ve", "&Delete Item", "&Clear All", "E&xit", "&Help"};
    CommandButton* buttons[] = {&Command5, &Command6, &Command8, &Command7, &Command1};
    for (int i = 0; i < 5; ++i) {
        buttons[i]->setCaption(captions[i]);
        buttons[i]->Move(120 + i * 1500, 6720, 1395, 420);
    }

    // The match list of the name search: a click on a match, or its tick, picks it.
    List1.setFontName("Courier New");
    List1.setFontSize(9);
    List1.Move(1800, 880, 4455, 2000);
    List1.setVisible(false);
    // Style 1 shows tick boxes, which is why both Click and ItemCheck lead to List1_Pick.
    List1.setStyle(1);

    for (TextBox* t : {&Sdate, &Struck, &Text1, &Text2[0], &Text2[1], &Text2[2]})
        t->GotFocus = [t] { SelectAll(*t); };
    // Enter goes to the code box or the name box, whichever the configuration searches first.
    auto toCustomer = [this](int& k) {
        if (s_.cfg.Config1.CodeSearchFirst() == "1")
            EnterMovesTo(k, Scust);
        else
            EnterMovesTo(k, Text1);
    };
    Sdate.KeyPress = toCustomer;
    Sdate.LostFocus = [this] { Sdate_LostFocus(); };
    Scust.GotFocus = [this] { Scust_GotFocus(); };
    Scust.KeyPress = [this](int& k) { EnterMovesTo(k, Sprod); };
    Scust.LostFocus = [this] {
        if (!inSave_) Scust_LostFocus();
    };
    WireNameSearch(s_, Text1, List1, 9, Sprod);
    Text1.KeyPress = [this](int& k) { EnterMovesTo(k, Sprod); };
    // Going from the name box into its match list keeps the list; leaving both puts it away.
    Text1.LostFocus = [this] {
        if (inSave_ || ActiveControl() == &List1) return;
        List1.setVisible(false);
        Scust_LostFocus();
    };
    List1.LostFocus = [this] {
        if (inSave_ || !List1.Visible() || ActiveControl() == &Text1) return;
        List1.setVisible(false);
        Scust_LostFocus();
    };
    List1.Click = [this] { List1_Pick(); };
    List1.ItemCheck = [this](int) { List1_Pick(); };
    Struck.GotFocus = [this] {
        // The truck on entry is kept so that leaving the box can tell a new truck from one merely
        // passed through.
        truckAtFocus_ = Struck.Text();
        SelectAll(Struck);
    };
    Struck.KeyPress = [this](int& k) { EnterMovesTo(k, Sprod); };
    // A truck typed into the box ends "All Sales to Truck" once the box is left and the truck
    // stands; passing through the box, or a save from it, keeps it.
    Struck.LostFocus = [this] {
        if (inSave_) return;
        // Both sides are padded alike, so "5" and its padded form count as the same truck.
        const std::string typed = shared::IntPadLeft(Struck.Text(), 2);
        const bool changed = typed != shared::IntPadLeft(truckAtFocus_, 2);
        Struck_LostFocus();
        // The box is compared again after Struck_LostFocus because that call may have put the
        // listed truck back. In that case the truck for all sales stays in force.
        if (changed && shared::ToInt(typed) != 0 && Struck.Text() == typed) Text2[0].setText("");
    };
    Text2[0].KeyPress = toCustomer;
    Text2[0].LostFocus = [this] { Text2_LostFocus0(); };
    Text2[1].KeyPress = [this](int& k) {
        if (Check1[2].Value() == vbChecked)
            EnterMovesTo(k, Scust);
        else
            EnterMovesTo(k, Sprod);
    };
    Sprod.GotFocus = [this] { Sprod_GotFocus(); };
    Sprod.KeyPress = [this](int& k) {
        // An Enter used to move the cursor must not reach the digit filter, so the handler ends
        // here.
        if (EnterMovesTo(k, Sqty)) return;
        auto key = static_cast<std::int16_t>(k);
        shared::FilterDigits(key);
        k = key;
    };
    Sprod.LostFocus = [this] { Sprod_LostFocus(); };
    ProdList.Click = [this] {
        // OpenTables and Sprod_LostFocus put "****" in the code box while they select an entry
        // themselves. Without this test their selection would pull the cursor into the quantity
        // box.
        if (Scust.Text() != "****") Sqty.SetFocus();
    };
    ProdList.KeyPress = [this](int& k) { EnterMovesTo(k, Sqty); };
    ProdList.LostFocus = [this] {
        if (ProdList.ListIndex() >= 0) Sprod.setText(ProdList.Text().substr(0, 4));
    };
    Sqty.GotFocus = [this] { Sqty_GotFocus(); };
    Sqty.KeyPress = [this](int& k) {
        if (k == vbKeyReturn) {
            // The key is cleared before the line is entered, so the box itself does not act on the
            // Enter too.
            k = 0;
            EnterLine();
            return;
        }
        auto key = static_cast<std::int16_t>(k);
        shared::FilterDigits(key);
        k = key;
    };
    Slist.Click = [this] { Slist_Click(); };
    Command5.Click = [this] { Command5_Click(); };
    Command6.Click = [this] { Command6_Click(); };
    Command8.Click = [this] { Command8_Click(); };
    Command7.Click = [this] { Command7_Click(); };
    Command1.Click = [this] {
        CommonDialog1.setHelpFile(s_.HelpFolder + "customer.hlp");
        CommonDialog1.setHelpCommand(cdlHelpContents);
        CommonDialog1.ShowHelp();
    };
}

// ---- Load and unload ---------------------------------------------------------------------

void Sales::Form_Load() {
    shared::Core& c = s_.core;
    c.FuncCode = 12;
    s_.FormActive = 1;
    // No customer is loaded yet. A record left here from another form would be priced and listed
    // as if it had been chosen.
    s_.CustRec.clear();
    const auto& cfg = s_.cfg;
    // A sorted list places lines by their leading product code. Unsorted, PlaceLine has to work
    // out the position itself.
    Slist.setSorted(cfg.Config2.KeepEntryOrder() != "1");
    const bool dockets = cfg.Config3.DocketNoEntry() == "1";
    Label1[5].setVisible(dockets);
    Text2[1].setVisible(dockets);
    const bool orders = cfg.Config1.OrderNoLink() == "1";
    Label1[6].setEnabled(orders);
    Text2[2].setEnabled(orders);
    if (cfg.Config3.BarcodeFile() != "1") {
        // The value 0 is kept for "no barcode file". With the file in use, a configured 0 becomes
        // -1, so the two cases stay distinct.
        suppCheck_ = 0;
    } else {
        suppCheck_ = shared::ToInt(cfg.Config3.SuppCodeCheck());
        if (suppCheck_ == 0) suppCheck_ = -1;
    }
    OpenTables();
    // ItemNo is the item in the entry boxes and ItemCount the number the next new item gets. When
    // they are equal a new line is being typed, otherwise an existing one is being edited.
    s_.ItemNo = s_.ItemCount = 1;
    Recaption();
    ShowLineTotals(s_);
}

// The tables of the form, the driver list and the product list (again after the docket form).
void Sales::OpenTables() {
    shared::Core& c = s_.core;
    const auto& cfg = s_.cfg;
    shared::OpenSalesTables(c, cfg);
    if (cfg.Config1.SummaryOn() == "1") shared::OpenTable(c, "summary", 8, "DATE", 18);
    // The driver file is optional. HasDrivers must be set before the driver list is filled below
    // and before ChooseDriver looks for a round.
    s_.HasDrivers = os::exists(c.DataDir + "Driver.dbf");
    if (s_.HasDrivers) shared::OpenTable(c, "driver", kDriverSlot, "CODE", 19);
    shared::OpenTable(c, "creditor", kCreditorSlot, "CODE", 20);
    if (s_.ContractLevel != 0) shared::OpenTable(c, "contract", kContractSlot, "GROUP", 14);
    // The docket and order tables are opened under the same settings that RecordedOf passes on
    // when it reads a delivery, so the two places must agree.
    if (cfg.Config3.DocketNoEntry() == "1")
        shared::OpenTable(c, "docketno", kDocketSlot, "CODE", 25);
    if (cfg.Config1.OrderNoLink() == "1") shared::OpenTable(c, "ordernum", kOrderSlot, "CODE", 26);
    if (cfg.Config3.BarcodeFile() == "1") shared::OpenTable(c, "PBarCode", 19, "PRODCODE", 27);
    shared::OpenTable(c, "autosusp", 20, "CODE", 28);

    Combo1.Clear();
    // This entry must stay first: index 0 stands for no driver, and the searches through the list
    // start at 1.
    Combo1.AddItem("Unspecified Driver");
    if (s_.HasDrivers) {
        xb::Table* db = c.DbHandle[kDriverSlot];
        for (int rc = xb::d4top(db); rc == 0; rc = xb::d4skip(db, 1)) {
            const std::string rec = shared::ReadRecord(c, kDriverSlot);
            // Only drivers flagged active are offered. The two-character code leads the entry
            // because ChooseDriver and ExistSales find a driver by it.
            if (FieldAt(rec, 127, 1) == "1")
                Combo1.AddItem(FieldAt(rec, 2, 2) + " " + FieldAt(rec, 4, 25));
        }
    }
    Combo1.setListIndex(0);
    // "****" in the code box keeps the product list's first pick from moving the cursor.
    const std::string code = Scust.Text();
    Scust.setText("****");
    ProdList.Clear();
    FillPickList(s_, 2, 3);
    if (ProdList.ListCount() > 0) ProdList.setListIndex(0);
    // A "****" found in the box beforehand is turned into an empty code, so the marker never stays
    // behind as a customer.
    Scust.setText(code == "****" ? "" : code);
}

void Sales::Form_QueryUnload(int& Cancel, int) {
    // The form refuses to close while Busy is set.
    if (s_.Busy) Cancel = 1;
}

void Sales::Form_Unload(int&) {
    CloseEntryForm(s_);
}

void Sales::Form_KeyDown(int& KeyCode, int) {
    switch (KeyCode) {
        case vbKeyF1:
            // Each key handled here is set to 0, so the focused box does not get it as well.
            KeyCode = 0;
            // The callback runs the same steps as leaving the code box, so a customer picked with
            // F1 loads like one typed.
            PickCustomer(s_, Scust, Sprod, [this] { Scust_LostFocus(); });
            break;
        case vbKeyF4:
            KeyCode = 0;
            PickProduct(s_, Sprod, Sqty, [this] { Sprod_LostFocus(); });
            break;
        case vbKeyF2: {
            KeyCode = 0;
            // The focused box was never left: the date is taken as leaving it would take it.
            // A code or truck naming another customer or truck than the one listed loads in the
            // save, which then stops.
            if (ActiveControl() == &Sdate && !shared::Trim(Sdate.Text()).empty())
                Sdate.setText(shared::CheckDate(s_.core, Sdate.Text()));
            else if (ActiveControl() == &Text2[0])
                Text2_LostFocus0();
            Command5_Click();
            break;
        }
        case vbKeyEscape:
            KeyCode = 0;
            Command7_Click();
            break;
        default:
            break;
    }
}

// ---- The date, the customer and the truck ------------------------------------------------

void Sales::Sdate_LostFocus() {
    Sdate.setText(shared::CheckDate(s_.core, Sdate.Text()));
    // An empty result means that no date was accepted. The cursor goes back, and the week and the
    // colours stay as they were.
    if (Sdate.Text().empty()) {
        Sdate.SetFocus();
        return;
    }
    const std::string ymd = shared::DmyToYmd(Sdate.Text());
    const auto& week = s_.core.WeekRec;
    // Dates as yyyymmdd compare correctly as plain text, and both ends of the week count as inside
    // it.
    const bool thisWeek = ymd >= week.WeekStartDate && ymd <= week.WeekEndDate;
    Sdate.setForeColor(thisWeek ? kBlack : kRed);
    Sdate.setBackColor(thisWeek ? kWhite : kGreen);
    Sday.setCaption(xb::date4cdow(ymd.c_str()));
    // Later steps read TransWeek and DayNo for the rounds, the recorded lines and the prices, so
    // the week has to follow each accepted date.
    shared::SetWeekOf(s_.core, ymd);
}

void Sales::Scust_GotFocus() {
    Scust.setSelStart(0);
    Scust.setSelLength(4);
    // Entering the code box starts the next customer, so the docket number is emptied or moved on
    // here. With Check1[2] ticked it stays, because NextDocketNo has already advanced it after the
    // save.
    if (s_.cfg.Config3.DocketNoEntry() != "1") return;
    if (Check1[1].Value() != vbChecked)
        Text2[1].setText("");
    else if (Check1[2].Value() != vbChecked)
        AdvanceDocketNo();
}

// Loads the customer whose code is in the box, then the truck, the driver and the recorded lines.
// True when that customer is loaded or was already listed with typed lines; false when the seek
// fails, which leaves the previous customer and list in place.
bool Sales::Scust_LostFocus() {
    shared::Core& c = s_.core;
    Scust.setText(shared::PadCode(Scust.Text(), 4));
    // Leaving the box of the customer listed, with lines typed, loads nothing over them.
    if (typed_ && Scust.Text() == listedCust_ &&
        shared::PadRight(FieldAt(s_.CustRec, cust::CODE), 4) == listedCust_)
        return true;
    shared::SelectTag(c, 1);
    if (shared::SeekRecord(c, Scust.Text(), kCustSlot) != 0) return false;
    LoadCustomer(s_);
    const std::string& r = s_.CustRec;
    ShowCustomer(r);
    s_.SearchState = 3;
    Text1.setText(shared::RTrim(FieldAt(r, cust::NAME)));
    s_.SearchState = 0;
    // DayNo chooses the round field and must lie within 1 to 7, so any other value is brought to
    // the nearer end.
    const int day = std::clamp<int>(c.DayNo, 1, 7);
    // A truck given for all sales goes before the customer's own round of the day.
    if (shared::ToInt(Text2[0].Text()) != 0)
        Struck.setText(Text2[0].Text());
    else
        Struck.setText(FieldAt(r, cust::ROUNDNO(day)));
    // The driver of the round comes first because ExistSales may replace it: when the day has
    // recorded lines, the driver stored on the first of them is shown.
    ChooseDriver(shared::ToInt(Struck.Text()));
    ExistSales();
    return true;
}

void Sales::ShowCustomer(const std::string& r) {
    // A blank record (past the last customer of the round) shows no customer.
    if (shared::Trim(FieldAt(r, cust::CODE)).empty()) {
        Label2.setCaption("");
        Label1[3].setBackColor(kLightGrey);
        return;
    }
    Label2.setCaption(
        "Balance $" + shared::Trim(FieldAt(r, cust::BALANCE)) +
        "\r\n Phone:" + FieldAt(r, cust::PHONE) + "\r\n" +
        shared::RTrim(FieldAt(r, cust::DELIVADDR(1)) + " " + FieldAt(r, cust::DELIVADDR(2))));
    // An invoice period above 7 marks a contract customer, shown in green as the label's tooltip
    // says.
    Label1[3].setBackColor(FieldAt(r, cust::INVPERIOD) > "7" ? kLightGreen : kLightGrey);
}

// Takes the customer code from columns 28 to 31 of the match and loads that customer as if the
// code had been typed.
void Sales::List1_Pick() {
    if (List1.ListIndex() < 0) return;
    const std::string line = List1.List(List1.ListIndex());
    Scust.setText(shared::engine::Mid(line, 28, 4));
    // The list is hidden before the cursor moves on. Its LostFocus handler returns for a hidden
    // list, so the customer is not loaded a second time.
    List1.setVisible(false);
    Scust_LostFocus();
    Sprod.SetFocus();
}

// Selects the first active driver of the truck's round on the current day. When there is none, the
// driver shown before stays selected.
void Sales::ChooseDriver(int truck) {
    shared::Core& c = s_.core;
    if (!s_.HasDrivers || truck == 0) return;
    const int day = std::clamp<int>(c.DayNo, 1, 7);
    xb::Table* db = c.DbHandle[kDriverSlot];
    if (!db) return;
    xb::d4tagSelect(db, xb::d4tag(db, "DAY" + std::to_string(day)));
    const std::string round = TruckText(truck);
    // Status 2 leaves the table on a later key, so the round is compared inside the loop before a
    // record is used.
    for (int rc = shared::SeekRecord(c, round, kDriverSlot); rc == 0 || rc == 2;
         rc = xb::d4skip(db, 1)) {
        if (xb::d4eof(db)) break;
        const std::string rec = shared::ReadRecord(c, kDriverSlot);
        // The rounds of the days are two characters each, day 1 at column 113 and day 7 at column
        // 125. The tag keeps equal rounds together, so the first different one ends the search.
        if (FieldAt(rec, 111 + 2 * day, 2) != round) break;
        if (FieldAt(rec, 127, 1) != "1") continue;
        for (int i = 1; i < Combo1.ListCount(); ++i)
            if (Combo1.List(i).substr(0, 2) == FieldAt(rec, 2, 2)) {
                Combo1.setListIndex(i);
                break;
            }
        break;
    }
    // The driver table goes back to its CODE tag, the order it was opened with. The returns above
    // come before the tag is changed.
    xb::d4tagSelect(db, xb::d4tag(db, "CODE"));
}

namespace {

std::string ProdOf(const std::string& line) {
    return line.substr(0, std::min<std::size_t>(4, line.size()));
}
long QtyOf(const std::string& line) {
    // Columns 31 to 35 hold the quantity: code, blank and a 25-character name fill the 30 before
    // it. ExistSales pads the number to five, BuildLine writes two blanks and three digits.
    return shared::ToLong(shared::engine::Mid(line, 31, 5));
}

}  // namespace

// A list changed by the user is not thrown away by leaving the truck box, and no line is booked
// on two trucks. The same truck, or no truck, keeps the list. Another truck shows its own
// recorded lines, and the lines typed (products the truck listed has no recorded line of) go
// with it: the recorded lines of the truck listed stay that truck's. The user is asked first
// when that cannot be done: when recorded lines of the truck listed were changed or removed, and
// when the truck given has a recorded line of a product typed. No keeps the list and its truck.
// A line left in the entry boxes is taken into the list first, as the save would take it.
Sales::TruckLeft Sales::Struck_LostFocus() {
    // Shown means the listed truck's or the given truck's own lines stand in the list, Kept that
    // nothing the user saw has changed, and Moved that typed lines or numbers now stand under the
    // new truck.
    Struck.setText(shared::IntPadLeft(Struck.Text(), 2));
    const int truck = shared::ToInt(Struck.Text());
    const std::string code = shared::PadRight(FieldAt(s_.CustRec, cust::CODE), 4);
    if (!listedCust_.empty() && code == listedCust_ && !TakeEntryLine()) return KeepListedTruck();
    // Nothing was changed by the user, or the list belongs to another customer, so reloading loses
    // no work.
    if (!typed_ || listedCust_.empty() || code != listedCust_) {
        ExistSales();
        return TruckLeft::Shown;
    }
    const std::string listed = TruckText(truck);
    if (listed == listedTruck_ || truck == 0) return TruckLeft::Kept;

    std::vector<std::string> lines;
    // The list is copied now because ExistSales clears it, and the copy is also needed at the end
    // to see whether anything changed.
    for (int i = 0; i < Slist.ListCount(); ++i) lines.push_back(Slist.List(i));
    auto listedAs = [&](const std::string& rec) {
        return std::any_of(lines.begin(), lines.end(), [&](const std::string& l) {
            // Only product and quantity count as the user's change. A line whose price text
            // differs is still the recorded one.
            return ProdOf(l) == ProdOf(rec) && QtyOf(l) == QtyOf(rec);
        });
    };
    auto recordedProd = [&](const std::string& l) {
        return std::any_of(recorded_.begin(), recorded_.end(),
                           [&](const std::string& r) { return ProdOf(r) == ProdOf(l); });
    };
    const std::string from = shared::Trim(listedTruck_), to = shared::Trim(listed);
    // If 0101 was recorded with 10 and the list now shows 12, or no longer has it, the change
    // belongs to the old truck and cannot move along, so the user is asked.
    if (!std::all_of(recorded_.begin(), recorded_.end(), listedAs)) {
        if (MsgBox("The lines of truck " + from + " were changed and are not saved.  Forget the " +
                       "changes and show the lines of truck " + to + "?",
                   vbYesNo + vbQuestion + vbDefaultButton2) != vbYes)
            return KeepListedTruck();
        ExistSales();
        return TruckLeft::Shown;
    }
    std::vector<std::string> typed;
    // Lines whose product was not recorded for the old truck are the ones that can go to the new
    // one.
    for (const std::string& l : lines)
        if (!recordedProd(l)) typed.push_back(l);
    std::string clash;
    // The other truck's lines are read without touching the list, so answering No still finds
    // everything in place.
    for (const std::string& rec : DayLines(truck))
        for (const std::string& l : typed)
            if (FieldAt(rec, 14, 4) == ProdOf(l)) clash += (clash.empty() ? "" : ", ") + ProdOf(l);
    if (!clash.empty()) {
        if (MsgBox("Truck " + to + " already has " + clash + " that day: the lines typed cannot " +
                       "go to it.  Forget the lines typed and show the lines of truck " + to + "?",
                   vbYesNo + vbQuestion + vbDefaultButton2) != vbYes)
            return KeepListedTruck();
        ExistSales();
        return TruckLeft::Shown;
    }

    // The numbers typed go with the lines typed; those of the truck listed's records stay its. A
    // docket number carried on from the last customer is no number typed: the truck given shows
    // its own recorded one, when it has one.
    const std::string docket = Text2[1].Text(), order = Text2[2].Text();
    // A number differing from what the last load left in the box was typed by the user. This must
    // be settled before ExistSales replaces the values compared with.
    const bool ownDocket = docket != shownDocket_, ownOrder = order != listedOrder_;
    // With continued numbering, ExistSales does not empty the docket box. The old truck's recorded
    // number would otherwise pass to a new truck that has none.
    if (!ownDocket && docket == listedDocket_) Text2[1].setText("");
    ExistSales();
    if (ownDocket) Text2[1].setText(docket);
    if (ownOrder) Text2[2].setText(order);
    // The typed lines are added after the load, so recorded_ holds only the new truck's own lines
    // and these still count as typed at the next change of truck.
    for (const std::string& l : typed) Slist.AddItem(l);
    // ExistSales has just cleared this mark, though the list again holds unsaved lines.
    typed_ = true;
    ShowLineTotals(s_);
    s_.ItemNo = s_.ItemCount = Slist.ListCount() + 1;
    Recaption();
    std::vector<std::string> now;
    for (int i = 0; i < Slist.ListCount(); ++i) now.push_back(Slist.List(i));
    const bool changed = now != lines || Text2[1].Text() != docket || Text2[2].Text() != order;
    return changed ? TruckLeft::Moved : TruckLeft::Kept;
}

Sales::TruckLeft Sales::KeepListedTruck() {
    // The list was never touched on this path, so putting the truck number back makes box and list
    // agree again.
    Struck.setText(listedTruck_);
    return TruckLeft::Shown;
}

// False only when boxes holding a product and a quantity are refused by ChkSProd. Empty or zero
// boxes have nothing to take and pass.
bool Sales::TakeEntryLine() {
    if (shared::ToInt(Sprod.Text()) < 1 || shared::ToInt(Sqty.Text()) < 1) return true;
    // The line being edited, unchanged in the boxes, is in the list already.
    if (s_.ItemNo != s_.ItemCount && s_.ItemNo - 1 < Slist.ListCount()) {
        const std::string line = Slist.List(s_.ItemNo - 1);
        if (ProdOf(line) == shared::IntZeroPad(Sprod.Text(), 4) &&
            QtyOf(line) == shared::ToLong(Sqty.Text()))
            return true;
    }
    if (ChkSProd() != 0) return false;
    // The cursor is left alone because this runs while another box is being left.
    EnterLine(false);
    return true;
}

void Sales::Text2_LostFocus0() {
    Text2[0].setText(shared::IntPadLeft(Text2[0].Text(), 2));
    if (shared::ToInt(Text2[0].Text()) != 0) Struck.setText(Text2[0].Text());
}

// Replaces the list with what is recorded for the customer, day and truck, and notes that state as
// the starting point. Struck_LostFocus and ReplaceOtherDay compare with these notes later to tell
// typed work from recorded lines.
void Sales::ExistSales() {
    shared::Core& c = s_.core;
    const std::string code = shared::PadRight(FieldAt(s_.CustRec, cust::CODE), 4);
    // ListedDay comes first because it sets the week of the date in the box. DayNo and TransWeek
    // are read only after that.
    const std::string ymd = ListedDay();
    const int truck = shared::ToInt(Struck.Text());
    const int day = std::clamp<int>(c.DayNo, 1, 7);
    const std::string week = shared::PadRight(c.TransWeek, 8);

    // With numbering continued, the number carried on stays in the box until a recorded one
    // replaces it below.
    if (Check1[1].Value() != vbChecked) Text2[1].setText("");
    Text2[2].setText("");
    RecordedDelivery recorded = RecordedOf(ymd, truck);
    listedDocket_ = recorded.DocketNo;
    listedOrder_ = recorded.OrderNo;
    if (!listedDocket_.empty()) Text2[1].setText(listedDocket_);
    if (!listedOrder_.empty()) Text2[2].setText(listedOrder_);

    // The recorded lines of the week and truck with a quantity that day, then priced.
    Slist.Clear();
    const std::vector<std::string>& lines = recorded.Lines;
    const std::string dayYmd = shared::AddDays(week, day - 1);
    for (const std::string& rec : lines) {
        const std::string prod = FieldAt(rec, 14, 4);
        const long q = DayQty(rec, day);
        shared::SeekRecord(c, prod, kProductSlot);
        // Amounts are worked out anew from the customer, product and date, not read from the
        // recorded line. The pricing is loaded again for each line so that nothing of the previous
        // product remains.
        LoadPricing(s_, s_.CustRec, kCustomerRec);
        GetDiscount(s_, prod);
        GetPrice(s_, prod, dayYmd, kPriceSlot);
        // The price text has to be taken straight after GetPrice, since RecStr is shared and the
        // next record read replaces it.
        const std::string priceText = shared::PadRight(c.RecStr, 13).substr(0, 13);
        const std::string amounts = CalcSaleLine(s_, q);
        Slist.AddItem(prod + " " + shared::PadRight(FieldAt(s_.ProdRec, 10, 25), 25) +
                      shared::PadLeft(std::to_string(q), 5) +
                      shared::FormatDec4(shared::DecimalText(s_.Pricing.UnitPrice), 9) + " " +
                      amounts.substr(0, 8) + " " + amounts.substr(8, 8) + " " +
                      amounts.substr(16, 8) + "    " + priceText);
        if (Slist.ListCount() == 1) {
            // The driver is stored as one character, the code plus 32: code 5 is character 37,
            // "%". A blank is 32 and so means no driver. Day 1 is at column 56.
            const char driver = FieldAt(rec, 55 + day, 1)[0];
            int pick = 0;
            for (int i = 1; driver != ' ' && i < Combo1.ListCount(); ++i)
                if (shared::ToInt(Combo1.List(i).substr(0, 2)) + 32 == driver) {
                    pick = i;
                    break;
                }
            Combo1.setListIndex(pick);
        }
    }
    ShowLineTotals(s_);
    // With three lines loaded both become 4, so the boxes are ready for a new fourth line.
    s_.ItemNo = s_.ItemCount = Slist.ListCount() + 1;
    Sprod.setText("");
    Sqty.setText("");
    Recaption();
    listedCust_ = code;
    listedTruck_ = TruckText(truck);
    listedYmd_ = ymd;
    // The stamp of what was read is kept for ReplaceOtherDay, which hands it on as the state
    // expected in the tables.
    loaded_ = std::move(recorded.Stamp);
    // The box is read after the recorded number went in, so a later difference can only come from
    // a change after this load.
    shownDocket_ = Text2[1].Text();
    typed_ = false;
    recorded_.clear();
    // The lines are kept as the list shows them, so they can be compared with the list by the same
    // columns.
    for (int i = 0; i < Slist.ListCount(); ++i) recorded_.push_back(Slist.List(i));
}

// Gives the day the list is for and, when a date is entered, moves the week along with it.
std::string Sales::ListedDay() {
    shared::Core& c = s_.core;
    if (!shared::Trim(Sdate.Text()).empty()) {
        const std::string ymd = shared::DmyToYmd(Sdate.Text());
        shared::SetWeekOf(c, ymd);
        return ymd;
    }
    // Without a date the day comes from the week and the day number: week start 20240310 and day 3
    // give 20240312.
    return shared::AddDays(shared::PadRight(c.TransWeek, 8), std::clamp<int>(c.DayNo, 1, 7) - 1);
}

RecordedDelivery Sales::RecordedOf(const std::string& ymd, int truck, bool checked) {
    const std::string code = shared::PadRight(FieldAt(s_.CustRec, cust::CODE), 4);
    return ReadDelivery(s_.core, code, ymd, truck, s_.cfg.Config3.DocketNoEntry() == "1",
                        s_.cfg.Config1.OrderNoLink() == "1", checked);
}

std::vector<std::string> Sales::DayLines(int truck) {
    return RecordedOf(ListedDay(), truck).Lines;
}

// Settles whether this list may be saved on ymd when it was loaded for another day. False when the
// user declines to replace what is recorded there. expected receives the stamp the save should
// find: the loaded one for the same day, the other day's own otherwise.
bool Sales::ReplaceOtherDay(const std::string& ymd, int truck, shared::LoadStamp& expected) {
    shared::Core& c = s_.core;
    expected = loaded_;
    if (ymd == listedYmd_ || listedCust_.empty()) return true;
    const RecordedDelivery there = RecordedOf(ymd, truck);
    expected = there.Stamp;
    // A date the save refuses, or a day with nothing recorded (a day copied), asks nothing.
    if (there.Lines.empty() || ymd <= s_.ClosedDate || ymd > c.WeekRec.WeekEndDate) return true;
    std::vector<std::pair<std::string, long>> theirs, loaded;
    for (const std::string& rec : there.Lines)
        theirs.emplace_back(FieldAt(rec, 14, 4), DayQty(rec, there.Day));
    for (const std::string& l : recorded_) loaded.emplace_back(ProdOf(l), QtyOf(l));
    // The list may be in entry order and the records in another, so both are sorted before they
    // are compared.
    std::sort(theirs.begin(), theirs.end());
    std::sort(loaded.begin(), loaded.end());
    // The comparison uses the lines as loaded, not as edited since. A day that holds the same
    // products and quantities has nothing the user has not already seen.
    if (theirs == loaded) return true;
    std::string named;
    for (const auto& [prod, qty] : theirs) {
        std::string name;
        // A product that cannot be found is still named in the question by its code and quantity.
        if (shared::SeekRecord(c, prod, kProductSlot) == 0)
            name = shared::RTrim(FieldAt(c.RecStr, 10, 25));
        named += (named.empty() ? "" : ", ") + prod + (name.empty() ? "" : " " + name) + " " +
                 std::to_string(qty);
    }
    const std::string dmy = shared::YmdToDmy(ymd);
    return MsgBox("Customer " + listedCust_ + " has lines recorded on " + dmy + ", truck " +
                      std::to_string(truck) + ": " + named + ".  This list was loaded for " +
                      shared::YmdToDmy(listedYmd_) + ".  Replace the lines of " + dmy +
                      " with this list?",
                  vbYesNo + vbQuestion + vbDefaultButton2) == vbYes;
}

// ---- The product and the line list -------------------------------------------------------

void Sales::Sprod_GotFocus() {
    // The product box opens only for a customer on file. On failure the cursor returns to the box
    // where the customer is searched.
    shared::Core& c = s_.core;
    shared::SelectTag(c, 1);
    const std::string code = shared::PadCode(Scust.Text(), 4);
    const bool blank = shared::Trim(Scust.Text()).empty();
    // A blank code counts as not found without a seek.
    const std::int16_t found = blank ? shared::kEmptyKey : shared::SeekRecord(c, code, kCustSlot);
    if (found != 0) {
        // A customer whose record cannot be read is not "not found": a new one of the code
        // would be a second customer of it.
        MsgBox(shared::ReadFailed(found) ? shared::CannotReadMessage(c, "Customer " + code)
                                         : "Customer Not Found!");
        if (s_.cfg.Config1.CodeSearchFirst() == "1") {
            Scust.setText("");
            Scust.SetFocus();
        } else {
            Text1.SetFocus();
        }
        return;
    }
    Sprod.setSelStart(0);
    Sprod.setSelLength(4);
}

void Sales::Sprod_LostFocus() {
    shared::Core& c = s_.core;
    if (shared::ToInt(Sprod.Text()) == 0) return;
    // Codes are compared as four-digit text, so 12 becomes "0012" before the lookup.
    Sprod.setText(shared::IntZeroPad(Sprod.Text(), 4));
    // An unknown code gives no message here; ChkSProd reports it when the quantity box is entered.
    if (shared::SeekRecord(c, Sprod.Text(), kProductSlot) != 0) return;
    // The list is in code order: halve it to the entry of the code, the first when none has it.
    int lo = 0, hi = ProdList.ListCount() - 1, at = 0;
    while (lo <= hi) {
        const int mid = (lo + hi) / 2;
        const std::string entry = ProdList.List(mid).substr(0, 4);
        if (entry == Sprod.Text()) {
            at = mid;
            break;
        }
        if (entry < Sprod.Text())
            lo = mid + 1;
        else
            hi = mid - 1;
    }
    // Picking the entry here must not move the cursor: "****" holds the list's click.
    const std::string code = Scust.Text();
    Scust.setText("****");
    // An empty product list has no entry to select. The search then leaves its loop at once with
    // position 0.
    if (ProdList.ListCount() > 0) ProdList.setListIndex(at);
    Scust.setText(code);
}

void Sales::Sqty_GotFocus() {
    if (shared::Trim(Sprod.Text()).empty()) Sprod.SetFocus();
    // A refused product has already sent the cursor back to its box, so the quantity is not
    // selected.
    if (ChkSProd() != 0) return;
    SelectAll(Sqty);
}

// Returns 0 when the product in the box can be used, and then leaves its record in ProdRec for
// BuildLine. Otherwise it shows the reason and puts the cursor back in the product box.
int Sales::ChkSProd() {
    shared::Core& c = s_.core;
    if (shared::ToInt(Sprod.Text()) != 0) Sprod.setText(shared::IntZeroPad(Sprod.Text(), 4));
    std::string msg;
    int rc = 0;
    for (int i = 0; i < Slist.ListCount(); ++i) {
        // The line being edited may keep its own product. For a new line this position lies past
        // the last line, so each line is checked.
        if (i == s_.ItemNo - 1) continue;
        if (Slist.List(i).substr(0, 4) == Sprod.Text()) {
            msg = "Product has been entered!";
            Sprod.setText("");
            rc = 1;
            break;
        }
    }
    // An empty message means no duplicate was found; only then is the product looked up.
    if (msg.empty()) {
        const std::string code = Sprod.Text();
        rc = shared::Trim(code).empty() ? 1 : shared::SeekRecord(c, code, kProductSlot);
        if (rc != 0)
            msg = "Product does not exist!";
        else if (FieldAt(c.RecStr, 54, 1) == "1") {
            msg = "Product discontinued!";
            rc = 1;
        }
        if (rc == 0) s_.ProdRec = c.RecStr;
    }
    if (!msg.empty()) {
        MsgBox(msg);
        Sprod.SetFocus();
    }
    return rc;
}

// Prices the product in the box for the given day and lays it out like the lines of ExistSales.
// qty must already be three characters wide, as EnterLine makes it, or every later column shifts.
// The product name comes from ProdRec, so ChkSProd has to run first.
std::string Sales::BuildLine(const std::string& qty, const std::string& ymd) {
    shared::Core& c = s_.core;
    const std::string prod = Sprod.Text();
    LoadPricing(s_, s_.CustRec, kCustomerRec);
    GetDiscount(s_, prod);
    GetPrice(s_, prod, ymd, kPriceSlot);
    const std::string priceText = shared::PadRight(c.RecStr, 13).substr(0, 13);
    const std::string amounts = CalcSaleLine(s_, shared::ToLong(qty));
    return prod + " " + shared::PadRight(FieldAt(s_.ProdRec, 10, 25), 25) + "  " + qty +
           shared::FormatDec4(shared::DecimalText(s_.Pricing.UnitPrice), 9) + " " +
           amounts.substr(0, 8) + " " + amounts.substr(8, 8) + " " + amounts.substr(16, 8) +
           "    " + priceText;
}

// Puts the line over the line edited, or adds it: in code order, or at the item's place when
// the entry order is kept.
void Sales::PlaceLine(const std::string& line) {
    const int at = s_.ItemNo - 1;
    if (s_.ItemNo != s_.ItemCount && at < Slist.ListCount()) {
        Slist.RemoveItem(at);
        // The old line goes first, so a changed product can sort to a new place. A sorted list
        // finds the place itself; an unsorted one gets the old position.
        Slist.AddItem(line, Slist.Sorted() ? -1 : at);
    } else if (!Slist.Sorted() && at < Slist.ListCount()) {
        Slist.AddItem(line, at);
    } else {
        Slist.AddItem(line);
    }
}

void Sales::EnterLine(bool moveFocus) {
    typed_ = true;
    // The padding must come before BuildLine, which copies the quantity as it stands.
    Sqty.setText(shared::IntPadLeft(Sqty.Text(), 3));
    PlaceLine(BuildLine(Sqty.Text(), shared::DmyToYmd(Sdate.Text())));
    ++s_.ItemNo;
    if (s_.ItemNo > s_.ItemCount) {
        s_.ItemCount = s_.ItemNo;
        Sprod.setText("");
        Sqty.setText("");
    } else {
        ShowItem();
    }
    ShowLineTotals(s_);
    Recaption();
    ScrollToItem();
    if (moveFocus) Sprod.SetFocus();
}

// The line at ItemNo in the entry boxes.
void Sales::ShowItem() {
    const std::string line = Slist.List(s_.ItemNo - 1);
    Sprod.setText(shared::Trim(line.substr(0, std::min<std::size_t>(4, line.size()))));
    // Columns 33 to 35 are the three quantity digits, the end of the field that QtyOf reads.
    Sqty.setText(shared::Trim(shared::engine::Mid(line, 33, 3)));
}

void Sales::Recaption() {
    Label3.setCaption(ItemCaption(s_));
}

void Sales::ScrollToItem() {
    if (s_.ItemNo > 11) Slist.setTopIndex(s_.ItemNo - 11);
}

void Sales::Slist_Click() {
    if (Slist.ListIndex() < 0) return;
    // The list counts from 0 and ItemNo from 1. Setting it below ItemCount is what makes the next
    // entry replace this line.
    s_.ItemNo = Slist.ListIndex() + 1;
    ShowItem();
    Recaption();
    ScrollToItem();
    Sprod.SetFocus();
}

void Sales::Command6_Click() {
    const int sel = Slist.ListIndex();
    if (sel < 0) return;
    typed_ = true;
    Slist.RemoveItem(sel);
    --s_.ItemCount;
    // The line edited keeps its place among the lines left.
    if (sel < s_.ItemNo - 1) --s_.ItemNo;
    // The totals follow every delete, whichever line it was.
    ShowLineTotals(s_);
    Recaption();
    if (s_.ItemNo - 1 != sel) return;
    if (s_.ItemNo < s_.ItemCount) {
        ShowItem();
    } else {
        Sprod.setText("");
        Sqty.setText("");
    }
    ScrollToItem();
    Sprod.SetFocus();
}

void Sales::Command8_Click() {
    // Clearing counts as a change, so leaving for another truck asks first if recorded lines have
    // gone from the list.
    typed_ = true;
    Slist.Clear();
    s_.ItemNo = s_.ItemCount = 1;
    Sprod.setText("");
    Sqty.setText("");
    Recaption();
    ShowLineTotals(s_);
    Sprod.SetFocus();
}

void Sales::Command7_Click() {
    // The question comes for any list with lines in it, changed or not, and Enter answers No.
    if (Slist.ListCount() > 0 && MsgBox("Forget Changes?", vbYesNo + vbDefaultButton2) != vbYes)
        return;
    Unload();
}

// ---- Docket numbers ----------------------------------------------------------------------

void Sales::AdvanceDocketNo() {
    const double n = shared::NumVal(Text2[1].Text());
    // 1041 becomes 1042. A box without a number is left as it is, since there is nothing to count
    // on from.
    if (n != 0) Text2[1].setText(std::to_string(static_cast<long long>(n) + 1));
}

// The saved delivery's docket number is never shown as the next customer's: it goes on to the
// next number where the form keeps numbering (a number that is no number cannot go on), and is
// emptied otherwise. Entering the code box numbers on by itself (Scust_GotFocus).
void Sales::NextDocketNo() {
    if (s_.cfg.Config3.DocketNoEntry() != "1") return;
    const bool numbered = shared::NumVal(Text2[1].Text()) != 0;
    // The cursor goes to the docket box in this mode and Scust_GotFocus does not advance the
    // number, so it is done here.
    if (Check1[2].Value() == vbChecked) {
        if (numbered)
            AdvanceDocketNo();
        else
            Text2[1].setText("");
    } else if (Check1[1].Value() != vbChecked || !numbered) {
        Text2[1].setText("");
    } else if (s_.cfg.Config1.CodeSearchFirst() != "1") {
        AdvanceDocketNo();
    }
}

}  // namespace vezo
