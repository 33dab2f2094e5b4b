// The product-to-customers form: its lists and options (record 19 of config2.dat), the product
// code looked up in the product list, and both modes: customers in code order with their sales
// lines, sub-totals and credits, or the product's lines and credits by the round they were
// entered to. Every sales day is priced at the from date, a credit at its delivery date.
#include "vezo/reports/ProdSold.h"

#include "platform/forms/Constants.h"
#include "platform/os/File.h"
#include "platform/xbase/Calls.h"
#include "shared/records/DateEntry.h"
#include "shared/records/FixedFiles.h"
#include "shared/records/RecordFields.h"
#include "shared/records/Tables.h"
#include "shared/reports/ReportText.h"
#include "shared/schema/Tables.h"
#include "shared/text/DateHelpers.h"
#include "shared/text/TextHelpers.h"
#include "vezo/core/PickLists.h"
#include "vezo/core/Slots.h"
#include "vezo/core/State.h"
#include "vezo/products/Pricing.h"

namespace vezo {

using namespace forms;
using shared::FieldAt;
namespace cu = shared::schema::customer;
namespace ip = shared::schema::invprod;
namespace cr = shared::schema::credit;

namespace {
// Lists who bought one product between two dates, with quantity, price, nett amount and cost per
// line and a total at the foot. A run passes through Begin, which checks the entries, fixes the
// filters and writes the header, then through one of two walks, and closes with End. The walks put
// the customer in s_.CustRec before calling Select, because Select, Customer, SalesLine and
// CreditLine read it from there. The two line methods print and add to the running totals in one
// step. Form_Load must have filled the table and tag slots first, since the walks address them by
// number.
constexpr int kOptionsRec = 19, kOptionsLen = 128;
std::string M(double v) {
    return shared::FormatMoney(v, 10);
}
// "dd / mm" of a yyyymmdd date.
std::string DayMonth(const std::string& ymd) {
    // Padding to 8 keeps both substr calls inside the string when the date is short or blank. A
    // date ending in 0315 gives "15 / 03".
    return shared::PadRight(ymd, 8).substr(6, 2) + " / " + shared::PadRight(ymd, 8).substr(4, 2);
}
}  // namespace

// Lays out the controls and wires their events; the lists stay empty until Form_Load has opened
// the tables. The check boxes and output option set here are the defaults that remain when no
// options were stored.
ProdSold::ProdSold(State& s) : Form(s.core.Rt, "ProdSold"), Run(s, *this, 16), s_(s) {
    setCaption("Product to Customers");
    setBorderStyle(vbFixedDialog);
    setMinButton(false);
    setMaxButton(false);
    // Lets Form_KeyDown see F1, F2 and Escape before the control that has the focus.
    setKeyPreview(true);
    Move(0, 0, 9600, 6600);

    const char* labels[] = {"Round(s)", "Product", "Price Schedules", "Date",
                            "to",       "",        "Customer  Types"};
    for (int i = 0; i < 7; ++i) Label1[i].setCaption(labels[i]);
    Label1[1].Move(240, 240, 900, 255);
    Text2.setMaxLength(4);
    Text2.setFontName("Courier New");
    Text2.Move(1200, 180, 735, 315);
    Combo1.setFontName("Courier New");
    Combo1.setStyle(vbComboDropDownList);
    Combo1.setSorted(true);
    Combo1.Move(2040, 180, 4800, 315);
    Label1[3].Move(240, 660, 900, 255);
    Text1[1].Move(1200, 600, 1455, 315);
    Label1[4].Move(2800, 660, 400, 255);
    Text1[2].Move(3300, 600, 1455, 315);
    Text1[1].setMaxLength(10);
    Text1[2].setMaxLength(10);
    Label1[2].Move(240, 1080, 1500, 255);
    Combo2.setStyle(vbComboDropDownList);
    Combo2.setToolTipText("Only Customers with specified schedule");
    Combo2.Move(1800, 1020, 3000, 315);
    Label1[0].Move(240, 1500, 1200, 255);
    List2.setMultiSelect(vbMultiSelectSimple);
    List2.Move(240, 1800, 1200, 3000);
    Label1[6].Move(1680, 1500, 2000, 255);
    List1.setMultiSelect(vbMultiSelectSimple);
    List1.Move(1680, 1800, 3300, 3000);

    const char* checks[] = {"For single day use round for that day",
                            "Include Suspended customers",
                            "Normal Customers",
                            "Contract Customers",
                            "Show Credits",
                            "Credits Only",
                            "Round Specific Sales",
                            "Show Customer Sub Total"};
    for (int i = 0; i < 8; ++i) {
        Check1[i].setCaption(checks[i]);
        Check1[i].Move(5280, 1500 + i * 330, 4080, 285);
    }
    Check1[0].setToolTipText("This is round specified in customer details for the day");
    Check1[4].setToolTipText("Cost ignored /Amount reduced / Qty reduced");
    Check1[6].setToolTipText(
        "Based on Round sales entered to  >  Not customer Round  >Date Collated ");
    Check1[2].setValue(vbChecked);
    Check1[3].setValue(vbChecked);

    Frame1.setCaption("Output");
    Frame1.Move(5280, 4200, 3000, 975);
    Option1[0].setCaption("Screen");
    Option1[1].setCaption("Printer");
    for (int i = 0; i < 2; ++i) {
        Option1[i].setContainer(&Frame1);
        Option1[i].Move(120, 240 + i * 330, 2700, 285);
    }
    Option1[0].setValue(true);
    Label1[5].setBackColor(0x00FFFF);
    Label1[5].Move(240, 4980, 9000, 255);
    Label1[5].setVisible(false);
    CommandButton* buttons[] = {&Command1, &Command2, &Command3};
    const char* captions[] = {"&Produce Report", "&Display Report", "E&xit"};
    for (int i = 0; i < 3; ++i) {
        buttons[i]->setCaption(captions[i]);
        buttons[i]->Move(240 + i * 2160, 5400, 1995, 435);
    }

    // Selecting the whole text on entry means that typing replaces the old value, which matters in
    // boxes with a length limit.
    const auto selectAll = [](TextBox& t) {
        t.setSelStart(0);
        t.setSelLength(static_cast<int>(t.Text().size()));
    };
    Text1.on(&TextBox::GotFocus, [this, selectAll](int Index) { selectAll(Text1[Index]); });
    Text1.on(&TextBox::KeyPress, [this](int Index, int& k) { Text1_KeyPress(Index, k); });
    Text1.on(&TextBox::LostFocus, [this](int Index) { Text1_LostFocus(Index); });
    Text2.GotFocus = [this, selectAll] { selectAll(Text2); };
    Text2.KeyPress = [this](int& k) { EnterMovesTo(k, Text1[1]); };
    Text2.LostFocus = [this] { Text2_LostFocus(); };
    // Form_Load raises SearchState to 1 while it sets the list index itself, so that this handler
    // does not move the focus during loading.
    Combo1.Click = [this] {
        if (s_.SearchState == 0) Text1[1].SetFocus();
    };
    Combo1.KeyPress = [this](int& k) { EnterMovesTo(k, Text1[1]); };
    // The code is copied to Text2 because Begin and Form_Unload take the product from that box,
    // not from the list.
    Combo1.LostFocus = [this] {
        if (Combo1.ListIndex() >= 0) Text2.setText(Combo1.List(Combo1.ListIndex()).substr(0, 4));
    };
    Command1.Click = [this] { Command1_Click(); };
    Command2.Click = [this] { Run.Display(Option1[0].Value()); };
    // A true result from AskStop keeps the form open. Form_QueryUnload asks the same question for
    // the other ways of closing.
    Command3.Click = [this] {
        if (!Run.AskStop()) Unload();
    };
}

// Opens the tables, fills the lists and restores the stored options, in that order: the closing
// call of Text2_LostFocus seeks in the product table and searches Combo1, so both must be ready by
// then.
void ProdSold::Form_Load() {
    shared::Core& c = s_.core;
    s_.FormActive = 1;
    // Keeps a second tag of an open table in a slot of its own. RoundSpecific needs invprod and
    // credit in product order, while NormalMode needs them by customer, and both switch through
    // these slots.
    const auto tag = [&](int slot, const char* name, int tagSlot) {
        c.TagHandle[static_cast<std::size_t>(tagSlot)] =
            xb::d4tag(c.DbHandle[static_cast<std::size_t>(slot)], name);
    };
    shared::OpenTable(c, "customer", 1, "CODE", 4);
    shared::OpenTable(c, "product", 2, "CODE", 10);
    shared::OpenTable(c, "prdprice", 3, "CODE", 11);
    shared::OpenTable(c, "invprod", 4, "CUSTPRODDT", 12);
    tag(4, "PCODE", 22);
    shared::OpenTable(c, "credit", 8, "CUSTPRODDT", 14);
    tag(8, "PROD", 24);
    shared::OpenTable(c, "prodgrp", 10, "CODE", 17);
    FillPickList(s_, 2, 50);
    s_.SearchState = 1;
    if (Combo1.ListCount() > 0) {
        Text2.setText(Combo1.List(0).substr(0, 4));
        Combo1.setListIndex(0);
    }
    s_.SearchState = 0;
    FillCustTypes(s_, -1, List1);
    // The position in this list is the round number, with 0 for all rounds. RoundChosen indexes it
    // directly, so entries must not be sorted or inserted.
    List2.AddItem("All Rounds");
    for (int n = 1; n <= 99; ++n) List2.AddItem(shared::IntPadLeft(std::to_string(n), 2));
    List2.setSelected(0, true);
    // The position here is the schedule plus one: 0 is no filter, 1 is schedule 0 and 10 is
    // schedule 9. Select subtracts the one again.
    Combo2.AddItem("All Schedules");
    Combo2.AddItem("0 Cost Price");
    for (int n = 1; n <= 9; ++n)
        Combo2.AddItem(std::to_string(n) + " " +
                       shared::PadRight(s_.ScheduleTab[static_cast<std::size_t>(n)], 15));
    Combo2.setListIndex(0);

    // Positions 0 to 7 hold the check boxes, 19 to 28 the from date, 29 to 38 the to date and 39
    // to 42 the product code. The padding makes these offsets valid for a short record.
    // Form_Unload writes the same layout, so change both together.
    std::string r = shared::PadRight(shared::ReadFormSettings(c, kOptionsRec), kOptionsLen);
    // A record never written (or zero bytes before a later one) keeps the form's own defaults.
    std::replace(r.begin(), r.end(), '\0', ' ');
    if (shared::Trim(r).empty()) return;
    for (int i = 0; i < 8; ++i)
        Check1[i].setValue(
            shared::ToInt(r.substr(static_cast<std::size_t>(i), 1)) != 0 ? vbChecked : vbUnchecked);
    Text1[1].setText(shared::Trim(r.substr(19, 10)));
    Text1[2].setText(shared::Trim(r.substr(29, 10)));
    Text2.setText(shared::Trim(r.substr(39, 4)));
    s_.SearchState = 1;
    Text2_LostFocus();
    s_.SearchState = 0;
}

// Stores the check boxes, dates and product code for the next opening. The round, type, schedule
// and output choices are not kept.
void ProdSold::Form_Unload(int& /*Cancel*/) {
    shared::Core& c = s_.core;
    CloseTables(s_);
    std::string r(kOptionsLen, ' ');
    for (int i = 0; i < 8; ++i)
        r[static_cast<std::size_t>(i)] = Check1[i].Value() == vbChecked ? '1' : '0';
    r.replace(19, 10, shared::PadRight(Text1[1].Text(), 10));
    r.replace(29, 10, shared::PadRight(Text1[2].Text(), 10));
    r.replace(39, 4, shared::IntZeroPad(Text2.Text(), 4));
    // The error is caught here so that a failed write still lets the form close and FormActive be
    // cleared.
    try {
        shared::WriteFormSettings(c, kOptionsRec, r);
    } catch (const os::Error&) {
        c.Files.close(3);
        MsgBox("The options could not be stored in config2.dat!");
    }
    s_.FormActive = 0;
}

// Runs before Form_Unload, so a refusal here keeps the tables open for the walk that is still
// using them.
void ProdSold::Form_QueryUnload(int& Cancel, int /*UnloadMode*/) {
    if (Run.AskStop()) Cancel = 1;
}

// A handled key is set to 0 so that the focused control does not act on it as well. Escape goes
// through Unload, which Form_QueryUnload can still refuse.
void ProdSold::Form_KeyDown(int& KeyCode, int /*Shift*/) {
    if (KeyCode == vbKeyF1) {
        KeyCode = 0;
        // The search works on the customer table the walk is positioned in: not during a run.
        if (!Run.Running()) s_.OpenForm("CustSrch");
    } else if (KeyCode == vbKeyF2) {
        KeyCode = 0;
        if (Run.Running()) return;
        // The focused box was never left: normalise it as leaving would.
        if (ActiveControl() == &Text2) Text2_LostFocus();
        for (int i = 1; i <= 2; ++i)
            if (ActiveControl() == &Text1[i]) Text1_LostFocus(i);
        Command1_Click();
    } else if (KeyCode == vbKeyEscape) {
        KeyCode = 0;
        Unload();
    }
}

// Enter leads from the from date to the to date and then to the produce button.
void ProdSold::Text1_KeyPress(int Index, int& KeyAscii) {
    if (Index == 1)
        EnterMovesTo(KeyAscii, Text1[2]);
    else
        EnterMovesTo(KeyAscii, Command1);
}

void ProdSold::Text1_LostFocus(int Index) {
    if (Index == 1 || Index == 2)
        Text1[Index].setText(shared::CheckDate(s_.core, Text1[Index].Text()));
}

// Typing 42 becomes "0042", which is sought in the product table and then matched with the first
// four characters of the list entries. Text that gives 0 is left as it stands, and Begin refuses
// it later.
void ProdSold::Text2_LostFocus() {
    shared::Core& c = s_.core;
    if (shared::ToInt(Text2.Text()) == 0) return;
    const std::string code = shared::IntZeroPad(Text2.Text(), 4);
    Text2.setText(code);
    if (shared::SeekRecord(c, code, 2) != 0) return;  // not a product: the list keeps its entry
    // The entry of exactly that code (a product added since the list was filled has none).
    for (int i = 0; i < Combo1.ListCount(); ++i) {
        if (Combo1.List(i).substr(0, 4) != code) continue;
        Combo1.setListIndex(i);
        return;
    }
}

// The walks handle events while they run, so a second click can arrive in mid-run and is dropped
// here. RoundSpecific makes its own Begin and End calls; the normal mode gets them here.
void ProdSold::Command1_Click() {
    if (Run.Running()) return;
    if (Check1[6].Value() == vbChecked) {
        RoundSpecific();
        return;
    }
    if (!Begin(false)) return;
    NormalMode();
    End();
}

// Returns false before a run has started when an entry is missing, and the caller must then skip
// both the walk and End. With date and product both missing, the product message replaces the one
// about the date.
bool ProdSold::Begin(bool roundSpecific) {
    shared::Core& c = s_.core;
    std::string msg;
    if (shared::RTrim(Text1[1].Text()).empty()) msg = "You must specify a Valid Date!";
    if (shared::ToInt(Text2.Text()) == 0) msg = "No Product Specified!";
    if (!msg.empty()) {
        MsgBox(msg);
        return false;
    }
    if (!Run.Begin(8)) return false;
    Prod_ = shared::IntZeroPad(Text2.Text(), 4);
    s_.PeriodFrom = shared::DmyToYmd(Text1[1].Text());
    s_.PeriodTo = shared::DmyToYmd(Text1[2].Text());
    // Must come before c.DayNo is read below and before the walks build their seek keys from
    // c.TransWeek.
    shared::SetWeekOf(c, s_.PeriodFrom);
    // Stays 0 unless a normal run covers one day and the first check box is set. With day number
    // 3, Select then tests the customer's ROUNDNO(3) instead of ROUNDNO(1).
    SingleDay_ = 0;
    if (!roundSpecific && s_.PeriodTo == s_.PeriodFrom && Check1[0].Value() == vbChecked)
        SingleDay_ = c.DayNo;
    // The round specific walks seek by product code first, so the tags that start with the
    // customer would not find their keys.
    if (roundSpecific) {
        xb::d4tagSelect(c.DbHandle[4], c.TagHandle[22]);
        xb::d4tagSelect(c.DbHandle[8], c.TagHandle[24]);
    }
    Label1[5].setVisible(true);
    Types_.fill(false);
    TypesChosen_ = false;
    // TypesChosen_ stays false when entry 0 is selected or nothing is, and Select then applies no
    // type filter. Otherwise the first two characters of a chosen entry give the type number that
    // is marked.
    if (List1.ListCount() > 0 && !List1.Selected(0)) {
        for (int i = 1; i < List1.ListCount(); ++i) {
            if (!List1.Selected(i)) continue;
            const int t = shared::ToInt(List1.List(i).substr(0, 2));
            if (t >= 0 && t <= 99) Types_[static_cast<std::size_t>(t)] = true;
            TypesChosen_ = true;
        }
    }
    Sched_ = Combo2.ListIndex() < 0 ? 0 : Combo2.ListIndex();
    const std::string entry = Combo1.ListIndex() >= 0 ? Combo1.List(Combo1.ListIndex()) : "";
    Run.Header(
        " 8 95  2 6  9 4 1425 41 7 49 2 53 5 6010 7010 8010",
        " Products Sold  " + Text1[1].Text() + (roundSpecific ? "  to  " : "  to ") +
            Text1[2].Text() + ".",
        "# 5 Product :" + shared::ReportText(entry) + (roundSpecific ? "  Round Specific" : ""),
        "             Customer" + std::string(19, ' ') + "W Start " +
            "Rn    Qty  Base Price Nett Amt       Cost    ");
    // The form can produce several reports while it stays open, so the totals start afresh here.
    TotalQty_ = 0;
    TotalNett_ = TotalCost_ = 0;
    return true;
}

// Round 0 and numbers beyond the list pass just when "All Rounds" is selected. The test for above
// 0 is needed because entry 0 is not a round.
bool ProdSold::RoundChosen(int round) const {
    if (List2.Selected(0)) return true;
    return round > 0 && round < List2.ListCount() && List2.Selected(round);
}

// Tests the customer in s_.CustRec. Fail means skip this one and go on, while Stop means the user
// ended the run and the walk must break. The caller switches off the round test when it has
// already checked the round on the line itself.
ProdSold::Sel ProdSold::Select(bool byCustomerRound, bool bySchedule) {
    const std::string& r = s_.CustRec;
    if (Check1[1].Value() != vbChecked && FieldAt(r, cu::SUSPENDED) == "1") return Sel::Fail;
    const bool contract = FieldAt(r, cu::INVPERIOD) > "7";
    Label1[5].setCaption("  " + FieldAt(r, cu::NAME));
    if (Run.Events()) return Sel::Stop;
    if (Check1[contract ? 3 : 2].Value() != vbChecked) return Sel::Fail;
    if (TypesChosen_) {
        // The type is one character counted from "0", so types above 9 use the characters after
        // "9": "A" is 65 and gives 17. A blank gives -16 and is rejected. The unsigned cast keeps
        // bytes above 127 from turning negative.
        const int t = static_cast<unsigned char>(FieldAt(r, cu::CUSTTYPE)[0]) - 48;
        if (t < 1 || t > 99 || !Types_[static_cast<std::size_t>(t)]) return Sel::Fail;
    }
    if (byCustomerRound &&
        !RoundChosen(shared::ToInt(FieldAt(r, cu::ROUNDNO(SingleDay_ != 0 ? SingleDay_ : 1)))))
        return Sel::Fail;
    if (bySchedule && Sched_ != 0 && shared::ToInt(FieldAt(r, cu::PRICESCHED)) != Sched_ - 1)
        return Sel::Fail;
    return Sel::Pass;
}

std::string ProdSold::Customer() const {
    return FieldAt(s_.CustRec, cu::CODE) + " " +
           shared::PadRight(shared::ReportText(FieldAt(s_.CustRec, cu::NAME)), 25) + "  ";
}

// Prints one week's record as a single line and returns its quantity, which NormalMode adds to the
// sub-total. A contract customer gets the quantity and "Contra" and leaves the money totals alone.
// When the days add up to 0, nothing is printed.
long ProdSold::SalesLine(const std::string& line) {
    const bool contract = FieldAt(s_.CustRec, cu::INVPERIOD) > "7";
    LoadPricing(s_, line, kSalesLine);
    long qty = 0;
    double nett = 0, cost = 0;
    for (int d = 1; d <= 7; ++d) {
        // Day 1 is the record's own date. For a week starting on the 4th and a period from the
        // 6th, days 1 and 2 are dropped and day 3 is the first counted.
        const std::string day = shared::AddDays(FieldAt(line, ip::DATE), d - 1);
        if (day < s_.PeriodFrom || day > s_.PeriodTo) continue;
        const long q = shared::ToInt(FieldAt(line, ip::QTY(d)));
        if (q == 0) continue;
        qty += q;
        if (contract) continue;
        GetPrice(s_, Prod_, s_.PeriodFrom, 3);
        const std::string f = CalcSaleLine(s_, q);
        // CalcSaleLine returns its amounts in one string at positions 1, 9, 17 and 25. The nett is
        // the first less the second plus the third: 10.00, 1.00 and 0.90 give 9.90. The fourth is
        // the cost.
        nett += shared::FieldVal(f, 1) - shared::FieldVal(f, 9) + shared::FieldVal(f, 17);
        cost += shared::FieldVal(f, 25);
    }
    if (qty == 0) return 0;
    std::string out = std::string(8, ' ') + Customer() + DayMonth(FieldAt(line, ip::DATE)) + " " +
                      FieldAt(line, ip::TRUCK) + "  " + shared::IntPadLeft(std::to_string(qty), 5);
    if (contract) {
        out += "  Contra";
    } else {
        // UnitPrice is what the last GetPrice call left behind; it holds for the whole line
        // because the days share one price date.
        out += "  " + M(s_.Pricing.UnitPrice) + M(nett) + M(cost);
        TotalNett_ += nett;
        TotalCost_ += cost;
    }
    Run.Print(out);
    TotalQty_ += qty;
    return qty;
}

// Prints the quantity and amounts as they come and takes them off the totals. The cost is shown
// but does not change TotalCost_, as the tip on "Show Credits" says. The lead text is eight
// characters wide, like the blanks in SalesLine, so the columns line up.
void ProdSold::CreditLine(const std::string& credit) {
    const bool contract = FieldAt(s_.CustRec, cu::INVPERIOD) > "7";
    LoadPricing(s_, credit, kCreditLine);
    const long q = shared::ToInt(FieldAt(credit, cr::QTY));
    std::string out = " Credit " + Customer() + DayMonth(FieldAt(credit, cr::DATE)) + " " +
                      FieldAt(credit, cr::TRUCK) + "  " + shared::IntPadLeft(std::to_string(q), 5);
    if (contract) {
        out += "  Contra";
    } else {
        GetPrice(s_, Prod_, FieldAt(credit, cr::DELIVDATE), 3);
        const std::string f = CalcSaleLine(s_, q);
        const double nett =
            shared::FieldVal(f, 1) - shared::FieldVal(f, 9) + shared::FieldVal(f, 17);
        out += "  " + M(s_.Pricing.UnitPrice) + M(nett) + M(shared::FieldVal(f, 25));
        TotalNett_ -= nett;
    }
    Run.Print(out);
    TotalQty_ -= q;
}

void ProdSold::NormalMode() {
    shared::Core& c = s_.core;
    const bool sales = Check1[5].Value() != vbChecked;
    // "Credits Only" brings in the credits even when "Show Credits" is not checked.
    const bool credits = Check1[4].Value() == vbChecked || !sales;
    xb::Table* custs = c.DbHandle[1];
    xb::Table* lines = c.DbHandle[4];
    xb::Table* creds = c.DbHandle[8];
    for (int rc = xb::d4top(custs); rc == 0 && !xb::d4eof(custs); rc = xb::d4skip(custs, 1)) {
        s_.CustRec = shared::ReadRecord(c, 1);
        const Sel sel = Select(true, true);
        if (sel == Sel::Stop) break;
        if (sel == Sel::Fail) continue;
        const std::string code = FieldAt(s_.CustRec, cu::CODE);
        if (sales) {
            long sub = 0;
            // The key is customer, product and week. A result of 2 is accepted because that exact
            // week may have no record; the tests inside then end the walk at the first record of
            // another customer or product, or past the period.
            for (int r = shared::SeekRecord(c, code + Prod_ + c.TransWeek, 4);
                 (r == 0 || r == 2) && !xb::d4eof(lines); r = xb::d4skip(lines, 1)) {
                const std::string line = shared::ReadRecord(c, 4);
                if (FieldAt(line, ip::DATE) > s_.PeriodTo || FieldAt(line, ip::PRODCODE) != Prod_ ||
                    FieldAt(line, ip::CUSTCODE) != code)
                    break;
                sub += SalesLine(line);
            }
            // The 52 blanks put the sub-total under the quantity: 8 lead, 32 customer, 7 date, 1
            // blank, 2 round and 2 blanks. It counts sales, not credits.
            if (Check1[7].Value() == vbChecked && sub != 0)
                Run.Print(std::string(52, ' ') + shared::IntPadLeft(std::to_string(sub), 5));
        }
        if (!credits) continue;
        // A credit carries its own date rather than a week start, so this seek begins at the from
        // date itself.
        for (int r = shared::SeekRecord(c, code + Prod_ + s_.PeriodFrom, 8);
             (r == 0 || r == 2) && !xb::d4eof(creds); r = xb::d4skip(creds, 1)) {
            const std::string cred = shared::ReadRecord(c, 8);
            if (FieldAt(cred, cr::DATE) > s_.PeriodTo || FieldAt(cred, cr::PRODCODE) != Prod_ ||
                FieldAt(cred, cr::CODE) != code)
                break;
            CreditLine(cred);
        }
    }
}

// Walks the product's records directly and looks up the customer for each record whose round is
// chosen, where NormalMode goes customer by customer. Lines therefore follow the product tags, and
// no sub-totals are printed.
void ProdSold::RoundSpecific() {
    shared::Core& c = s_.core;
    if (!Begin(true)) return;
    const auto lookUp = [&](const std::string& code) {
        shared::SeekRecord(c, code, 1);
        s_.CustRec = c.RecStr;  // blanks when the customer is missing
    };
    xb::Table* lines = c.DbHandle[4];
    xb::Table* creds = c.DbHandle[8];
    if (Check1[5].Value() != vbChecked) {
        for (int r = shared::SeekRecord(c, Prod_ + c.TransWeek, 4);
             (r == 0 || r == 2) && !xb::d4eof(lines); r = xb::d4skip(lines, 1)) {
            const std::string line = shared::ReadRecord(c, 4);
            if (FieldAt(line, ip::DATE) > s_.PeriodTo || FieldAt(line, ip::PRODCODE) != Prod_)
                break;
            // The round comes from the line, not the customer, and is tested first to save a
            // customer seek for lines of other rounds.
            if (!RoundChosen(shared::ToInt(FieldAt(line, ip::TRUCK)))) continue;
            lookUp(FieldAt(line, ip::CUSTCODE));
            const Sel sel = Select(false, true);
            if (sel == Sel::Stop) break;
            if (sel == Sel::Pass) SalesLine(line);
        }
    }
    if (Check1[4].Value() == vbChecked || Check1[5].Value() == vbChecked) {
        for (int r = shared::SeekRecord(c, Prod_ + s_.PeriodFrom, 8);
             (r == 0 || r == 2) && !xb::d4eof(creds); r = xb::d4skip(creds, 1)) {
            const std::string cred = shared::ReadRecord(c, 8);
            if (FieldAt(cred, cr::DATE) > s_.PeriodTo || FieldAt(cred, cr::PRODCODE) != Prod_)
                break;
            if (!RoundChosen(shared::ToInt(FieldAt(cred, cr::TRUCK)))) continue;
            lookUp(FieldAt(cred, cr::CODE));
            const Sel sel = Select(false, false);
            if (sel == Sel::Stop) break;
            if (sel == Sel::Pass) CreditLine(cred);
        }
    }
    // Puts the customer tags back, because Begin does not select them and a following normal run
    // seeks with keys that start with the customer code.
    xb::d4tagSelect(lines, c.TagHandle[12]);
    xb::d4tagSelect(creds, c.TagHandle[14]);
    End();
}

// Writes the totals, closes the report file and lets Finish complete the run. Begin must have
// succeeded before this is called.
void ProdSold::End() {
    Run.Print("# 1" + std::string(150, '-'));
    // The 12 blanks stand for the gap and the ten-wide unit price, so the nett and cost totals
    // fall under their columns.
    Run.Print(std::string(52, ' ') + shared::IntPadLeft(std::to_string(TotalQty_), 5) +
              std::string(12, ' ') + M(TotalNett_) + M(TotalCost_));
    Run.CloseFile();
    Label1[5].setCaption(" Creating Index ..");
    // Lets the new caption appear before Finish takes over.
    DoEvents();
    Run.Finish();
    Command2.SetFocus();
    Label1[5].setVisible(false);
}

}  // namespace vezo
