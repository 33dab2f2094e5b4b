// The weekly edit's entry: layout, the week, customer and truck chosen, the week's lines loaded
// and priced into the list, the totals panel with the period figures and the week's credits,
// and the entry of a product's seven day quantities.
#include "vezo/sales/Wedit.h"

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
#include "vezo/core/PickLists.h"
#include "vezo/core/Slots.h"
#include "vezo/core/State.h"
#include "vezo/products/PeriodFigs.h"
#include "vezo/products/Pricing.h"

namespace vezo {

using namespace forms;
using shared::FieldAt;
using shared::FormatMoney;
using shared::engine::Mid;
namespace cust = shared::schema::customer;
namespace ip = shared::schema::invprod;
namespace cr = shared::schema::credit;

namespace {

// Table slots and tag numbers have to agree with the opens in Form_Load: invprod goes into slot 4,
// credit into slot 8, and tag handle 3 holds the ROUND1 order of the customer table. Changing one
// side alone makes the reads below use another table or order.
constexpr int kLineSlot = 4;
constexpr int kCreditSlot = 8;
constexpr int kRoundTag = 3;
constexpr Color kAdjColour = 0x080800;
constexpr Color kAdjNegative = 205;

// The first 4 characters of a list entry.
std::string CodeOf(const std::string& entry) {
    // Works for the product chooser and for the week's list alike, because both start an entry
    // with the product code. An entry shorter than 4 characters comes back whole, an empty one as
    // empty.
    return entry.substr(0, std::min<std::size_t>(4, entry.size()));
}

}  // namespace

// Lays out the controls and wires their events; no table is opened until Form_Load. The handlers
// capture this, or pointers to member controls, so they must not outlive the form.
Wedit::Wedit(State& s) : Form(s.core.Rt, "Wedit"), s_(s) {
    setCaption("Weekly Edit          <F4> Product Search");
    setKeyPreview(true);
    Move(0, 0, 12000, 8800);

    Label1[0].setCaption("For Week Starting");
    Label1[0].Move(120, 160, 1500, 255);
    WEdate.Move(1680, 120, 1335, 315);
    WEdate.setMaxLength(10);
    Label17.Move(3120, 160, 1300, 255);
    Label1[1].setCaption("Code   ");
    Label1[1].Move(120, 580, 700, 255);
    Text2.Move(840, 540, 615, 315);
    Text2.setMaxLength(4);
    Text1.Move(1560, 540, 3255, 315);
    Text1.setMaxLength(25);
    List2.setFontName("Courier New");
    List2.setFontSize(9);
    List2.Move(1560, 860, 4455, 2000);
    List2.setVisible(false);
    Label1[2].setCaption("Truck No");
    Label1[2].Move(120, 1000, 900, 255);
    WEtruck.Move(1080, 960, 495, 315);
    WEtruck.setMaxLength(2);
    Label1[3].setCaption("All Sales to Truck");
    Label1[3].Move(1740, 1000, 1600, 255);
    Text3.Move(3400, 960, 495, 315);
    Text3.setMaxLength(2);
    Check1.setCaption("View Mode  ");
    Check1.Move(8400, 120, 1500, 315);
    Label1[7].setCaption(
        " If View Mode is checked        then sales for ALL rounds     will be shown  but cannot "
        "     be changed");
    Label1[7].Move(8400, 480, 3300, 1100);
    Label1[7].setWordWrap(true);

    Label1[4].setCaption("Product");
    Label1[4].Move(120, 1420, 800, 255);
    Text4.Move(960, 1380, 615, 315);
    Text4.setMaxLength(4);
    Combo2.setStyle(vbComboDropDownList);
    Combo2.Move(1680, 1380, 4200, 315);
    Label1[5].setCaption("Qty");
    Label1[5].Move(120, 2140, 800, 255);
    Label8.setFontName("Courier New");
    Label8.Move(960, 1820, 5200, 255);
    for (int i = 0; i < 7; ++i) {
        WEday[i].Move(960 + i * 720, 2100, 555, 315);
        WEday[i].setMaxLength(3);
    }
    Label1[6].setCaption("");
    Label1[6].Move(6120, 2140, 100, 255);

    Label2.setFontName("Courier New");
    Label2.setFontSize(8);
    Label2.setCaption("Code");
    Label2.Move(120, 2520, 600, 255);
    Label3.setFontName("Courier New");
    Label3.setFontSize(8);
    Label3.setCaption("   Qty   Product                Nett Inc  ");
    Label3.Move(4200, 2520, 4200, 255);
    List1.setFontName("Courier New");
    List1.setFontSize(8);
    // Each line starts with its product code, so sorting keeps the list in product order. A new
    // line therefore lands at a place the list chooses, which is why rows are found by code and
    // not by the position they were added at.
    List1.setSorted(true);
    List1.Move(120, 2760, 8400, 4800);
    for (int i = 0; i < 8; ++i) {
        lblSum[i].setFontName("Courier New");
        lblSum[i].setFontSize(8);
        lblSum[i].Move(8700, 2760 + i * 360, 3000, 255);
    }
    lblSum[2].setCaption("Other Truck(s)");

    const char* captions[] = {"&Add Item",     "&Delete Item", "Sa&ve", "&Next Customer",
                              "Prev Customer", "E&xit",        "&Help"};
    CommandButton* buttons[] = {&Command1, &Command4, &Command3, &Command2,
                                &Command7, &Command5, &Command6};
    // Captions and buttons are paired by position, and the button numbers do not follow the screen
    // order: Delete is Command4, Save is Command3. Both arrays have to be changed together.
    for (int i = 0; i < 7; ++i) {
        buttons[i]->setCaption(captions[i]);
        buttons[i]->Move(120 + i * 1620, 7740, 1500, 420);
    }

    auto selectAll = [](TextBox& t, int len) {
        t.setSelStart(0);
        t.setSelLength(len);
    };
    // The loop pointer is captured by value, so each handler keeps its own box. Text2 is wired
    // apart because it selects a fixed 4 characters.
    for (TextBox* t : {&WEdate, &Text1, &WEtruck, &Text3, &Text4})
        t->GotFocus = [t, selectAll] { selectAll(*t, static_cast<int>(t->Text().size())); };
    Text2.GotFocus = [this, selectAll] { selectAll(Text2, 4); };

    // Enter goes to the code box or to the name box depending on the configured search order, the
    // same choice FocusCustomerBox makes.
    WEdate.KeyPress = [this](int& k) {
        if (s_.cfg.Config1.CodeSearchFirst() == "1")
            EnterMovesTo(k, Text2);
        else
            EnterMovesTo(k, Text1);
    };
    WEdate.LostFocus = [this] { WEdate_LostFocus(); };
    Text2.KeyPress = [this](int& k) { EnterMovesTo(k, Text4); };
    Text2.LostFocus = [this] { Text2_LostFocus(); };
    Text1.KeyPress = [this](int& k) { EnterMovesTo(k, Text4); };
    WireNameSearch(s_, Text1, List2, 10, Combo2);
    // Going from the name box into its match list keeps the list; leaving both puts it away and
    // loads the customer of the code box.
    WireNameMatches(Text1, List2, [this] { Text2_LostFocus(); });
    List2.setStyle(1);
    // Clicking a match and ticking it both count as choosing it, so both events run the same pick.
    List2.Click = [this] { List2_Pick(); };
    List2.ItemCheck = [this](int) { List2_Pick(); };
    WEtruck.KeyPress = [this](int& k) { EnterMovesTo(k, Combo2); };
    WEtruck.LostFocus = [this] { WEtruck_LostFocus(); };
    // FilterDigits works on a 16-bit key while the event passes an int, so the key is copied out,
    // filtered and put back.
    Text3.KeyPress = [](int& k) {
        auto key = static_cast<std::int16_t>(k);
        shared::FilterDigits(key);
        k = key;
    };
    Check1.Click = [this] { Check1_Click(); };
    Text4.KeyPress = [this](int& k) { EnterMovesTo(k, WEday[0]); };
    Text4.LostFocus = [this] { Text4_LostFocus(); };
    Combo2.KeyPress = [this](int& k) { EnterMovesTo(k, WEday[0]); };
    // The chooser and the product box are kept on the same code: a choice here is copied to the
    // box, and Text4_LostFocus moves the chooser to a typed code. WEnextItem reads the product
    // from the chooser.
    Combo2.Click = [this] { Text4.setText(CodeOf(Combo2.Text())); };
    Combo2.LostFocus = [this] { Text4.setText(CodeOf(Combo2.Text())); };
    for (int i = 0; i < 7; ++i) {
        WEday[i].GotFocus = [this, i, selectAll] {
            selectAll(WEday[i], static_cast<int>(WEday[i].Text().size()));
        };
        WEday[i].KeyPress = [this, i](int& k) { DayKeyPress(i, k); };
        // Up steps back one day, and from the first day to the product box. Zeroing the key keeps
        // the box from acting on it as well.
        WEday[i].KeyDown = [this, i](int& k, int) {
            if (k != vbKeyUp) return;
            k = 0;
            if (i == 0)
                Text4.SetFocus();
            else
                WEday[i - 1].SetFocus();
        };
    }
    List1.Click = [this] { List1_Click(); };
    Command1.Click = [this] { WEnextItem(); };
    // Takes the row off the screen list and leaves the file as it is. Its entry in figs_ may stay
    // behind, since the totals add up the rows still in the list. KeepTypedWeek sees the removal
    // as a change, because the list differs from loadedLines_.
    Command4.Click = [this] {
        if (List1.ListIndex() < 0) return;
        List1.RemoveItem(List1.ListIndex());
        CalcWEtotals();
    };
    Command3.Click = [this] { Command3_Click(); };
    Command2.Click = [this] { MoveCustomer(1); };
    Command7.Click = [this] { MoveCustomer(-1); };
    Command5.Click = [this] { Unload(); };
    Command6.Click = [this] {
        CommonDialog1.setHelpFile(s_.HelpFolder + "customer.hlp");
        CommonDialog1.setHelpCommand(cdlHelpIndex);
        CommonDialog1.ShowHelp();
    };
}

// Opens the tables into the slots that pricing, searching and loading expect, then fills the
// product chooser. The week's lines are not read here; that waits until a customer or truck box is
// left.
void Wedit::Form_Load() {
    shared::Core& c = s_.core;
    const shared::Config1Rec& c1 = s_.cfg.Config1;
    c.FuncCode = 13;
    s_.FormActive = 1;
    shared::OpenTable(c, "customer", 1, "CODE", 1);
    // Two more orders on the customer table: NAME, and ROUND1 for stepping through a round. Code
    // order is selected again afterwards because the seeks by customer code depend on it.
    c.TagHandle[2] = xb::d4tag(c.DbHandle[1], "NAME");
    c.TagHandle[kRoundTag] = xb::d4tag(c.DbHandle[1], "ROUND1");
    shared::SelectTag(c, 1);
    shared::OpenTable(c, "product", 2, "CODE", 10);
    shared::OpenTable(c, "prdprice", 3, "CODE", 11);
    shared::OpenTable(c, "invprod", kLineSlot, "CCODE", shared::kFigsLineTag);
    shared::OpenTable(c, "discount", 5, "CUST", 15);
    shared::OpenTable(c, "truck", 10, "TRUCK", 16);
    // Ledger and summary are opened just when the configuration has them switched on, so code
    // using slots 7 and 15 has to make the same test.
    if (c1.LedgerOn() == "1") shared::OpenTable(c, "genled", 7, "CODE", 17);
    if (c1.SummaryOn() == "1") shared::OpenTable(c, "summary", 15, "DATE", 25);
    FillPickList(s_, 2, 19);
    if (Combo2.ListCount() > 0) Combo2.setListIndex(0);
    shared::OpenTable(c, "credit", kCreditSlot, "CUST", shared::kFigsCreditTag);
    c.TagHandle[14] = xb::d4tag(c.DbHandle[kCreditSlot], "CUSTPRODDT");
    shared::OpenTable(c, "adjust", 9, "CUST", 19);
    shared::OpenTable(c, "cpayment", 6, "CUST", 6);
    shared::OpenTable(c, "weekend", 12, "CUST", 22);
    shared::OpenTable(c, "payinv", kWeditPayInvSlot, "DATE", kWeditPayInvTag);
    // The contract tables are opened only at a nonzero contract level.
    if (s_.ContractLevel != 0) {
        shared::OpenTable(c, "creditor", 13, "CODE", 23);
        shared::OpenTable(c, "contract", 14, "GROUP", 24);
    }
    std::string days;
    for (int d = 1; d <= 7; ++d) days += s_.DayName[static_cast<std::size_t>(d)] + "  ";
    Label8.setCaption(days);
    // A blank record of full width lets fields be read by position before a customer is chosen; a
    // blank code then means no customer.
    s_.CustRec.assign(cust::kWidth, ' ');
}

void Wedit::Form_Unload(int&) {
    CloseEntryForm(s_);
}

// Key preview, set in the constructor, brings these keys here before the focused control gets
// them. Clearing KeyCode stops that control from handling them too.
void Wedit::Form_KeyDown(int& KeyCode, int) {
    switch (KeyCode) {
        case vbKeyF1:
            KeyCode = 0;
            PickCustomer(s_, Text2, Text4, [this] { Text2_LostFocus(); });
            break;
        case vbKeyF4:
            KeyCode = 0;
            PickProduct(s_, Text4, WEday[0], [this] { Text4_LostFocus(); });
            break;
        case vbKeyF2: {
            KeyCode = 0;
            // The Save button is disabled in View Mode, but this key does not go through the
            // button, so the mode is tested again.
            if (Check1.Value() != vbUnchecked) break;
            // The box with the focus was never left: the week is taken as leaving it would take
            // it; a week, customer or truck other than the list's loads instead of saving.
            Control* active = ActiveControl();
            if (active == &WEdate && !shared::Trim(WEdate.Text()).empty())
                WEdate.setText(shared::CheckDate(s_.core, WEdate.Text()));
            // Padded just as WEtruck_LostFocus does it, because loadedTruck_ is held in that form
            // and a differently padded number would count as another truck.
            if (active == &WEtruck) WEtruck.setText(shared::IntPadLeft(WEtruck.Text(), 2));
            if (active == &Text1 || active == &List2) List2.setVisible(false);
            Command3_Click();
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

// Read from the box itself and not from the shared TransWeek, so a date typed but not yet left
// already counts as the screen's week.
std::string Wedit::Week() const {
    return shared::DmyToYmd(WEdate.Text());
}

// A date that CheckDate turns to blank falls back to the current week's start. The box is then
// rewritten from TransWeek, so it shows the week taken and not the text typed. Leaving the box
// with the week unchanged does not reload the list.
void Wedit::WEdate_LostFocus() {
    shared::Core& c = s_.core;
    const std::string dmy = shared::CheckDate(c, WEdate.Text());
    if (!dmy.empty()) {
        shared::SetWeekOf(c, shared::DmyToYmd(dmy));
    } else {
        shared::SetWeekOf(c, c.WeekRec.WeekStartDate);
    }
    WEdate.setText(shared::YmdToDmy(c.TransWeek));
    Label17.setCaption(xb::date4cdow(c.TransWeek.c_str()));
    // The list belongs to the week it was loaded for: another week is loaded, as a truck is.
    if (loaded_ && c.TransWeek != loadedWeek_ && !KeepTypedWeek()) GetWEinfo();
}

// Puts a customer record on screen without loading its week; callers do that afterwards, once
// KeepTypedWeek allows it. The record passes through the shared RecStr, where LoadCustomer picks
// it up.
void Wedit::ShowCustomer(const std::string& rec) {
    shared::Core& c = s_.core;
    c.RecStr = rec;
    LoadCustomer(s_);
    // The search state is held at 3 just while the name box is filled by code and goes back to 0
    // straight after.
    s_.SearchState = 3;
    Text1.setText(shared::RTrim(FieldAt(s_.CustRec, cust::NAME)));
    s_.SearchState = 0;
    Text2.setText(FieldAt(s_.CustRec, cust::CODE));
    const std::string allTo = shared::Trim(Text3.Text());
    // A truck in the "All Sales to Truck" box overrides the customer's own round: with 7 typed
    // there, the truck box shows 7 padded to two characters whatever the record says.
    if (shared::ToInt(allTo) != 0)
        WEtruck.setText(shared::PadLeft(allTo, 2));
    else
        WEtruck.setText(FieldAt(s_.CustRec, cust::ROUNDNO(1)));
}

void Wedit::Text2_LostFocus() {
    shared::Core& c = s_.core;
    const std::string code = shared::PadCode(Text2.Text(), 4);
    shared::SelectTag(c, 1);
    // An unknown code gives a full-width blank record, so ShowCustomer clears the previous
    // customer's name and truck instead of leaving them beside the new code.
    if (shared::SeekRecord(c, code, 1) != 0) c.RecStr.assign(cust::kWidth, ' ');
    ShowCustomer(c.RecStr);
    // A code not on file stays in its box, with an empty name and truck and an empty list.
    if (shared::Trim(FieldAt(s_.CustRec, cust::CODE)).empty()) {
        Text2.setText(code);
        WEtruck.setText("");
    }
    if (!KeepTypedWeek()) GetWEinfo();
}

void Wedit::List2_Pick() {
    if (List2.ListIndex() < 0) return;
    const std::string line = List2.List(List2.ListIndex());
    // The match line carries the customer code in columns 28 to 31. It goes into the code box and
    // is then handled as if typed there and left.
    Text2.setText(Mid(line, 28, 4));
    List2.setVisible(false);
    s_.SearchState = 3;
    Text2_LostFocus();
    s_.SearchState = 2;
    Combo2.SetFocus();
    s_.SearchState = 0;
}

// The number is padded first so that the comparison with loadedTruck_ in ListMatchesScreen is
// between like forms.
void Wedit::WEtruck_LostFocus() {
    WEtruck.setText(shared::IntPadLeft(WEtruck.Text(), 2));
    if (!KeepTypedWeek()) GetWEinfo();
}

// Decides whether the list on screen stays: true tells the caller not to load. It gives false when
// nothing was loaded, when the list is as it was loaded, or when the user agrees to drop the
// changes. A changed list whose customer, week and truck still match is kept without asking.
bool Wedit::KeepTypedWeek() {
    if (!loaded_) return false;
    if (shared::ListLines(List1) == loadedLines_) return false;
    if (ListMatchesScreen()) return true;
    const auto words = [](const std::string& code, const std::string& week,
                          const std::string& truck) {
        return "customer " + code + " in the week of " + shared::YmdToDmy(week) + " on truck " +
               shared::Trim(truck);
    };
    if (shared::AskDropTyped(
            *this, words(loadedCust_, loadedWeek_, loadedTruck_),
            words(shared::PadCode(Text2.Text(), 4), Week(), shared::IntPadLeft(WEtruck.Text(), 2))))
        return false;
    // The list's own customer, week and truck back on screen.
    shared::Core& c = s_.core;
    // The order matters: the week goes back first, and ShowCustomer sets the truck from the
    // customer record, so the list's own truck has to be written after it. The code is written
    // again too, since a code not on file has no record to show.
    shared::SetWeekOf(c, loadedWeek_);
    WEdate.setText(shared::YmdToDmy(loadedWeek_));
    Label17.setCaption(xb::date4cdow(c.TransWeek.c_str()));
    shared::SelectTag(c, 1);
    if (shared::SeekRecord(c, loadedCust_, 1) == 0) ShowCustomer(c.RecStr);
    Text2.setText(loadedCust_);
    WEtruck.setText(loadedTruck_);
    return true;
}

void Wedit::FocusCustomerBox() {
    if (s_.cfg.Config1.CodeSearchFirst() == "1")
        Text2.SetFocus();
    else
        Text1.SetFocus();
}

// Steps to the neighbouring customer in ROUND1 order, 1 forward and -1 back. When there is no
// further record, the screen stays as it is and the focus returns to the customer box.
void Wedit::MoveCustomer(int direction) {
    shared::Core& c = s_.core;
    if (shared::Trim(WEdate.Text()).empty()) {
        MsgBox(" Must have date!");
        WEdate.SetFocus();
        return;
    }
    // An empty box becomes code 0000, which the test further down treats as no current customer:
    // the seek's own landing place is taken and no step is made from it.
    if (shared::Trim(Text2.Text()).empty()) Text2.setText("0000");
    const std::string code = shared::PadCode(Text2.Text(), 4);
    shared::SelectTag(c, 1);
    shared::SeekRecord(c, code, 1);
    const std::string key = FieldAt(c.RecStr, cust::ROUND(1)) + code;
    shared::SelectTag(c, kRoundTag);
    xb::Table* t = c.DbHandle[1];
    // A seek result of 0 is an exact match, and 2 means the table stands on the next higher key.
    // Both leave a usable position; other results end the move.
    int rc = shared::SeekRecord(c, key, 1);
    if ((rc == 0 || rc == 2) && shared::ToInt(code) != 0) rc = xb::d4skip(t, direction);
    const bool valid = (rc == 0 || rc == 2) && !xb::d4eof(t);
    // The record is read while the table still stands on it, before code order is selected again
    // for the seeks elsewhere.
    const std::string rec = valid ? shared::ReadRecord(c, 1) : std::string();
    shared::SelectTag(c, 1);
    if (!valid) {
        FocusCustomerBox();
        return;
    }
    ShowCustomer(rec);
    if (!KeepTypedWeek()) GetWEinfo();
}

void Wedit::Check1_Click() {
    // Ticking the box loads nothing by itself. The focus goes to the customer box, and leaving
    // that box reads the week again for all trucks unless changed lines are being kept.
    const bool edit = Check1.Value() == vbUnchecked;
    Command3.setEnabled(edit);
    Command4.setEnabled(edit);
    // Leaving View Mode: the list of every truck goes back to the truck's own lines.
    if (edit && loaded_) GetWEinfo();
    FocusCustomerBox();
}

// Gives 0 for a normal customer, 1 for a contract customer charged for product and cartage, 2 for
// one charged cartage alone. The week's first day decides for all seven: with a charge-back start
// of 20240103, the week of 20240101 is still mode 2 and the week of 20240108 is mode 1.
int Wedit::ContractMode() const {
    if (!(FieldAt(s_.CustRec, cust::INVPERIOD) > "7")) return 0;
    const shared::Config3Rec& c3 = s_.cfg.Config3;
    if (c3.ChargeBackOn() == "1") return Week() < c3.ChargeBackStart() ? 2 : 1;
    return 2;
}

// Prices a product's seven quantities day by day, adds the results into figs and returns the list
// line. An empty stored record means typed quantities, whose cartage is worked out afresh;
// otherwise the cartage comes from the stored line. It moves the shared week, RecStr and pricing
// state, so callers must not count on those afterwards.
std::string Wedit::PriceWeekLine(const std::string& prod, const long (&qty)[7],
                                 const std::string& stored, WeekLineFigs& figs) {
    shared::Core& c = s_.core;
    const int mode = ContractMode();
    const std::string week = Week();
    const std::string code = FieldAt(s_.CustRec, cust::CODE);
    shared::SeekRecord(c, prod, kProductSlot);
    const std::string desc = FieldAt(c.RecStr, shared::schema::product::DESCRIPTN);
    figs = {};
    // The discount lines in force are those of the edited week.
    shared::SetWeekOf(c, week);
    LoadPricing(s_, s_.CustRec, kCustomerRec);
    if (mode == 0) GetDiscount(s_, prod);
    // The stored-cartage branch narrows the shared period to a single day at a time. The caller's
    // period is kept here and put back after the loop, because the week's other figures are read
    // over it.
    const std::string from = s_.PeriodFrom, to = s_.PeriodTo;
    std::string cells;
    long total = 0;
    for (int d = 1; d <= 7; ++d) {
        const long q = qty[d - 1];
        total += q;
        // Each day takes five columns whether filled or not: 12 becomes " 12  " and zero becomes
        // five blanks. The later columns, and the reads by position, rely on this.
        cells += q == 0 ? std::string(5, ' ') : shared::PadLeft(std::to_string(q), 3) + "  ";
        if (q == 0) continue;
        const std::string day = shared::AddDays(week, d - 1);
        GetPrice(s_, prod, day, kPriceSlot);
        const std::string priced = CalcSaleLine(s_, q);
        // Cost is added in every mode, while amount, discount and tax of the product are left out
        // in mode 2, where the customer pays cartage alone.
        figs.Cost += shared::FieldVal(priced, 25);
        if (mode != 2) {
            figs.Amount += shared::FieldVal(priced, 1);
            figs.Discount += shared::FieldVal(priced, 9);
            figs.Tax += shared::FieldVal(priced, 17);
        }
        if (mode == 0) continue;
        if (stored.empty()) {
            const shared::CartageCharge charge = ContractCharge(s_, code, prod, day, q);
            figs.Amount += charge.Charge;
            figs.Tax += charge.Tax;
        } else {
            // With the period set to this one day, GetContractVal leaves that day's charge and tax
            // in RecStr, at columns 1 and 9.
            s_.PeriodFrom = s_.PeriodTo = day;
            GetContractVal(s_, stored, "");
            figs.Amount += shared::FieldVal(c.RecStr, 1);
            figs.Tax += shared::FieldVal(c.RecStr, 9);
        }
    }
    s_.PeriodFrom = from;
    s_.PeriodTo = to;
    return prod + "  " + cells + shared::PadLeft(std::to_string(total), 6) + "   " +
           shared::PadRight(desc, 22) + FormatMoney(figs.Nett(), 9) + FormatMoney(figs.Amount, 9) +
           FormatMoney(figs.Discount, 9) + FormatMoney(figs.Tax, 9) + FormatMoney(figs.Cost, 9);
}

// Looks the figures up by the full text of the line, so a line added to the list needs its entry
// in figs_ under exactly that text. Without one, the figures are read back from the printed
// columns: the amount starts at column 82, nine wide, and is read from 83.
WeekLineFigs Wedit::FigsOf(const std::string& line) const {
    const auto it = figs_.find(line);
    if (it != figs_.end()) return it->second;
    WeekLineFigs f;
    f.Amount = shared::FieldVal(line, 83);
    f.Discount = shared::FieldVal(line, 92);
    f.Tax = shared::FieldVal(line, 101);
    f.Cost = shared::FieldVal(line, 110);
    return f;
}

// Rebuilds the list from file for the customer, week and truck on screen, dropping whatever the
// list held. Callers that could lose typed lines ask KeepTypedWeek first. At the end it records
// what was loaded, which later comparisons depend on.
void Wedit::GetWEinfo() {
    shared::Core& c = s_.core;
    setMousePointer(vbHourglass);
    List1.Clear();
    figs_.clear();
    otherTrucks_ = 0;
    const std::string week = Week();
    // Taken from the loaded record and not from the code box, so a code not on file is blank here
    // and reads no lines.
    const std::string code = FieldAt(s_.CustRec, cust::CODE);
    const std::string key = code + week;
    const int truck = shared::ToInt(WEtruck.Text());
    const bool all = Check1.Value() != vbUnchecked;

    // The week's lines are read first, then priced (pricing moves other tables only).
    std::vector<std::string> stored;
    xb::Table* t = c.DbHandle[kLineSlot];
    if (!shared::Trim(code).empty() && week.size() == 8 && week != std::string(8, ' ')) {
        for (int rc = shared::SeekRecord(c, key, kLineSlot); (rc == 0 || rc == 2) && !xb::d4eof(t);
             rc = xb::d4skip(t, 1)) {
            const std::string rec = shared::ReadRecord(c, kLineSlot);
            // Position 0 of a record is the delete flag, so the customer code (4) and week (8)
            // fill positions 1 to 12. In key order the first record that differs ends the week.
            if (rec.substr(1, 12) != key) break;
            stored.push_back(rec);
        }
    }
    for (const std::string& rec : stored) {
        long qty[7];
        for (int d = 1; d <= 7; ++d) qty[d - 1] = shared::ToInt(FieldAt(rec, ip::QTY(d)));
        WeekLineFigs figs;
        std::string line = PriceWeekLine(FieldAt(rec, ip::PRODCODE), qty, rec, figs);
        // The cells show the stored quantities as they stand.
        for (int d = 1; d <= 7; ++d)
            if (qty[d - 1] != 0) shared::PutField(line, 2 + 5 * d, 3, FieldAt(rec, ip::QTY(d)));
        // Lines of other trucks are priced as well, but add just their nett to otherTrucks_. In
        // View Mode every line goes into the list and that sum stays 0.
        if (all || shared::ToInt(FieldAt(rec, ip::TRUCK)) == truck) {
            List1.AddItem(line);
            figs_[line] = figs;
        } else {
            otherTrucks_ += figs.Nett();
        }
    }
    lblSum[3].setCaption("Nett Inc       " + FormatMoney(otherTrucks_, 8));
    for (int i = 0; i < 7; ++i) WEday[i].setText("");
    // The period is set to the whole week, first day to sixth day after it, before GetWEinfo2
    // reads the balance, payments and credits over it.
    s_.PeriodFrom = week;
    s_.PeriodTo = shared::AddDays(week, 6);
    if (ContractMode() == 0) {
        GetWEinfo2();
    } else {
        const bool mode1 = ContractMode() == 1;
        lblSum[0].setCaption("Contract Customer");
        lblSum[5].setCaption(mode1 ? "Amount includes cartage" : "  ");
        lblSum[6].setCaption(mode1 ? "and product cost for" : "Amount is cartage cost");
        lblSum[6].setForeColor(kAdjColour);
        lblSum[7].setCaption(mode1 ? "deliveries" : "for deliveries");
    }
    // Taken from the boxes in padded form, so that a code not on file still compares equal to
    // itself in ListMatchesScreen. loadedLines_ is taken after the last line is added; taken
    // earlier, an untouched list would look changed.
    loadedCust_ = shared::PadCode(Text2.Text(), 4);
    loadedWeek_ = week;
    loadedTruck_ = shared::IntPadLeft(WEtruck.Text(), 2);
    stamp_ = StoredLines(key, truck);
    loaded_ = true;
    loadedLines_ = shared::ListLines(List1);
    CalcWEtotals();
    setMousePointer(vbDefault);
}

// Fills the panel for a normal customer: period figures from GetPeriodFigs, and the week's credits
// priced here. ReportNo is 1 just for that call and then goes back to 0.
void Wedit::GetWEinfo2() {
    shared::Core& c = s_.core;
    c.ReportNo = 1;
    GetPeriodFigs(s_);
    c.ReportNo = 0;
    const shared::PeriodFigures& f = s_.Figs;

    double credits = 0;
    const std::string code = FieldAt(s_.CustRec, cust::CODE);
    std::vector<std::string> recs;
    xb::Table* t = c.DbHandle[kCreditSlot];
    // The seek lands on the customer's first credit on or after the period start, and the walk
    // ends at another customer or a later date. The records are collected first and priced
    // afterwards, so pricing cannot disturb the walk.
    for (int rc = shared::SeekRecord(c, code + s_.PeriodFrom, kCreditSlot);
         (rc == 0 || rc == 2) && !xb::d4eof(t); rc = xb::d4skip(t, 1)) {
        const std::string rec = shared::ReadRecord(c, kCreditSlot);
        if (FieldAt(rec, cr::CODE) != code || FieldAt(rec, cr::DATE) > s_.PeriodTo) break;
        recs.push_back(rec);
    }
    for (const std::string& rec : recs) {
        if (FieldAt(rec, cr::INVCON) >= "7") continue;
        LoadPricing(s_, rec, kCreditLine);
        // A credit is priced at its delivery date and not at the date it was entered. Its value is
        // amount less discount plus tax: 100 less 10 plus 9 gives 99.
        GetPrice(s_, FieldAt(rec, cr::PRODCODE), FieldAt(rec, cr::DELIVDATE), kPriceSlot);
        const std::string priced = CalcSaleLine(s_, shared::ToInt(FieldAt(rec, cr::QTY)));
        credits += shared::FieldVal(priced, 1) - shared::FieldVal(priced, 9) +
                   shared::FieldVal(priced, 17);
    }
    lblSum[0].setCaption("Brought fwd    " + FormatMoney(f.BalFwd, 8));
    lblSum[5].setCaption("Payments       " + FormatMoney(f.PeriodPaid, 8));
    lblSum[6].setCaption("Adjustments    " + FormatMoney(f.PeriodAdj, 8));
    lblSum[6].setForeColor(f.PeriodAdj > 0 ? kAdjColour : kAdjNegative);
    lblSum[7].setCaption("Credits        " + FormatMoney(credits, 8));
}

void Wedit::CalcWEtotals() {
    double nett = 0;
    for (int i = 0; i < List1.ListCount(); ++i) nett += FigsOf(List1.List(i)).Nett();
    lblSum[1].setCaption("Nett Inc       " + FormatMoney(nett, 8));
    lblSum[4].setCaption("Total Nett Inc " + FormatMoney(nett + otherTrucks_, 8));
}

// Label 2 is skipped because its heading is set once in the constructor and no load writes it
// again.
void Wedit::ClearTotals() {
    for (int i = 0; i < 8; ++i)
        if (i != 2) lblSum[i].setCaption("");
}

void Wedit::Text4_LostFocus() {
    shared::Core& c = s_.core;
    // A blank or zero code is let through without a message, so the box can be passed over.
    if (shared::ToInt(Text4.Text()) == 0) return;
    const std::string code = shared::IntZeroPad(Text4.Text(), 4);
    Text4.setText(code);
    if (shared::SeekRecord(c, code, kProductSlot) != 0) {
        MsgBox("Product does Not exist!");
        return;
    }
    // The chooser is in code order: halve the range to the entry of the code.
    int lo = 0, hi = Combo2.ListCount() - 1, found = 0;
    // Codes are zero-padded to 4, so text order is number order. Among 0001, 0002, 0005, 0010 and
    // 0020, looking for 0010 tries index 2 (0005, too low), then index 3, which matches.
    while (lo <= hi) {
        const int mid = (lo + hi) / 2;
        const std::string at = CodeOf(Combo2.List(mid));
        if (at == code) {
            found = mid;
            break;
        }
        if (at < code)
            lo = mid + 1;
        else
            hi = mid - 1;
    }
    if (Combo2.ListCount() > 0) Combo2.setListIndex(found);
}

// Enter moves to the next day, and on the seventh box (index 6) it enters the item. Other keys go
// through the digit filter.
void Wedit::DayKeyPress(int day, int& KeyAscii) {
    if (KeyAscii == vbKeyReturn) {
        KeyAscii = 0;
        if (day < 6)
            WEday[day + 1].SetFocus();
        else
            WEnextItem();
        return;
    }
    auto key = static_cast<std::int16_t>(KeyAscii);
    shared::FilterDigits(key);
    KeyAscii = key;
}

// Puts the chooser's product with the typed quantities into the list, replacing the row that
// product already has, so entering a product again corrects it. An empty day box counts as 0. The
// file is not touched.
void Wedit::WEnextItem() {
    shared::Core& c = s_.core;
    if (Combo2.ListIndex() < 0) return;
    const std::string prod = CodeOf(Combo2.Text());
    shared::SeekRecord(c, prod, kProductSlot);
    s_.ProdRec = c.RecStr;
    int at = -1;
    for (int i = 0; i < List1.ListCount() && at < 0; ++i)
        if (CodeOf(List1.List(i)) == prod) at = i;
    long qty[7];
    for (int d = 0; d < 7; ++d) qty[d] = shared::ToInt(WEday[d].Text());
    WeekLineFigs figs;
    const std::string line = PriceWeekLine(prod, qty, "", figs);
    // The old row is removed and the new one added, not edited in place, since the text is also
    // the key into figs_.
    if (at >= 0) List1.RemoveItem(at);
    List1.AddItem(line);
    figs_[line] = figs;
    CalcWEtotals();
    for (int d = 0; d < 7; ++d) WEday[d].setText("");
    // Moves on to the next product for fast entry in code order; at the last product the chooser
    // stays where it is.
    if (Combo2.ListIndex() < Combo2.ListCount() - 1) Combo2.setListIndex(Combo2.ListIndex() + 1);
    Text4.setText(CodeOf(Combo2.Text()));
    Text4.SetFocus();
}

// Brings a row back for correction: its product is chosen and its quantities go into the day
// boxes. Day d starts at column 5d + 2, so the first is read from 7 and the seventh from 37,
// matching the cells PriceWeekLine builds.
void Wedit::List1_Click() {
    if (List1.ListIndex() < 0) return;
    const std::string line = List1.List(List1.ListIndex());
    const std::string prod = CodeOf(line);
    for (int i = 0; i < Combo2.ListCount(); ++i) {
        if (CodeOf(Combo2.List(i)) != prod) continue;
        Combo2.setListIndex(i);
        for (int d = 1; d <= 7; ++d) WEday[d - 1].setText(shared::Trim(Mid(line, 5 * d + 2, 3)));
        WEday[0].SetFocus();
        return;
    }
}

// Collects one truck's stored lines for a customer and week into a stamp, which GetWEinfo keeps in
// stamp_. A blank customer or a key that is not 12 long gives an empty stamp.
shared::LoadStamp Wedit::StoredLines(const std::string& key, int truck) {
    shared::Core& c = s_.core;
    shared::LoadStamp stamp;
    if (shared::Trim(key.substr(0, 4)).empty() || key.size() != 12) return stamp;
    std::vector<std::string> lines;
    xb::Table* t = c.DbHandle[kLineSlot];
    // The walk needs customer and week order, so the tag is selected here and not taken for
    // granted from an earlier use of the table.
    xb::d4tagSelect(t, c.TagHandle[shared::kFigsLineTag]);
    for (int rc = shared::SeekRecord(c, key, kLineSlot); (rc == 0 || rc == 2) && !xb::d4eof(t);
         rc = xb::d4skip(t, 1)) {
        const std::string rec = shared::ReadRecord(c, kLineSlot);
        if (rec.substr(1, 12) != key) break;
        if (shared::ToInt(FieldAt(rec, ip::TRUCK)) != truck) continue;
        // The paid marks and the drivers are kept by other runs (payments, the drivers'
        // entry) and the list neither shows nor writes them, nor where a line is stored: only
        // what the week's lines say is held.
        std::string shown = rec;
        shared::PutField(shown, ip::PAID, "");
        // Blanks everything from the first daily paid mark through the end of the driver field in
        // one stretch, so a field placed between the two would drop out of the stamp as well.
        shared::PutField(shown, ip::DAYPAID.first, ip::DRIVER.end() - ip::DAYPAID.first + 1, "");
        lines.push_back(std::move(shown));
    }
    // Sorted so that the same lines give the same stamp in whatever order the table returns them.
    std::sort(lines.begin(), lines.end());
    for (std::string& l : lines) stamp.Add(kLineSlot, 0, std::move(l));
    return stamp;
}

// Pads the boxes the same way as GetWEinfo did when it stored the loaded values, so different
// spacing alone does not count as a change. False until a first load.
bool Wedit::ListMatchesScreen() const {
    return loaded_ && shared::PadCode(Text2.Text(), 4) == loadedCust_ && Week() == loadedWeek_ &&
           shared::IntPadLeft(WEtruck.Text(), 2) == loadedTruck_;
}

}  // namespace vezo
