// The margin report form: its controls, tables and stored options (config2.dat record 25), the
// run's frame and the selection, customer filter and reading of a customer's lines that the
// three kinds of report 111 share.
#include "pellmar/reports/MarginRep.h"

#include <string>

#include "pellmar/core/Pricing.h"
#include "pellmar/core/State.h"
#include "pellmar/core/TextProcs.h"
#include "pellmar/reports/ReportRun.h"
#include "platform/forms/Constants.h"
#include "platform/xbase/Calls.h"
#include "shared/forms/CustTypes.h"
#include "shared/records/DateEntry.h"
#include "shared/records/FixedFiles.h"
#include "shared/records/RecordFields.h"
#include "shared/records/Tables.h"
#include "shared/schema/Tables.h"
#include "shared/text/DateHelpers.h"
#include "shared/text/TextHelpers.h"

namespace pellmar {

namespace cu = shared::schema::customer;
namespace pr = shared::schema::product;
namespace pg = shared::schema::prodgrp;
namespace ip = shared::schema::invprod;
namespace cd = shared::schema::credit;

namespace {
constexpr int kReportNo = 111;
constexpr int kSettingsRec = 25;
// The eight stored options take 37 characters; the rest of the record is blank.
constexpr int kSettingsLen = 128;
constexpr int kCustSlot = 1;
constexpr int kProdSlot = 2;
constexpr int kPriceSlot = 3;
constexpr int kSalesSlot = 4;
constexpr int kGroupSlot = 7;
constexpr int kCreditSlot = 8;
constexpr int kCreditorSlot = 13;
// Places in TagHandle for a second index on the customer and product tables, apart from places 1
// and 2, which their CODE tags take in Form_Load.
constexpr int kCustNameTag = 15;
constexpr int kProdGroupTag = 13;

void Place(forms::Control& c, forms::Control* in, int left, int top, int width, int height) {
    // The container is set before the move because left and top are counted from it. A null leaves
    // the control directly on the form.
    if (in) c.setContainer(in);
    c.Move(left, top, width, height);
}

std::string Flag(bool on) {
    return on ? "1" : "0";
}
}  // namespace

// Lays out the controls and wires their events; lists and stored options wait for Form_Load, where
// the tables are opened.
MarginRep::MarginRep(State& s) : Form(s.core.Rt, "MarginRep"), s_(s) {
    setCaption("Margin Report");
    Move(0, 0, 11400, 7500);
    setBorderStyle(forms::vbFixedSingle);

    Label1[0].setCaption("Margin Amount $");
    Place(Label1[0], nullptr, 120, 150, 1575, 255);
    Text1[0].setMaxLength(5);
    Place(Text1[0], nullptr, 1800, 120, 735, 315);
    Label1[2].setCaption("From");
    Place(Label1[2], nullptr, 120, 570, 735, 255);
    Text1[1].setMaxLength(10);
    Place(Text1[1], nullptr, 900, 540, 1335, 315);
    Label1[3].setCaption(" to ");
    Place(Label1[3], nullptr, 2340, 570, 375, 255);
    Text1[2].setMaxLength(10);
    Place(Text1[2], nullptr, 2760, 540, 1335, 315);
    Label1[4].setCaption("Product");
    Place(Label1[4], nullptr, 120, 990, 735, 255);
    Combo1.setStyle(forms::vbComboDropDownList);
    Place(Combo1, nullptr, 900, 960, 4095, 315);
    Label1[1].setCaption(
        "Will report customers (NOT CONTRACT),  that have a price lower than the cost price of "
        "the product  + the margin specified.");
    Label1[1].setWordWrap(true);
    Place(Label1[1], nullptr, 120, 1380, 4875, 495);
    Check1[0].setCaption("Show prices with GST   (  If applicable)");
    Place(Check1[0], nullptr, 120, 1920, 4875, 255);

    Frame1.setCaption(" Report Type ");
    Place(Frame1, nullptr, 120, 2280, 2535, 1095);
    // The order fixes the meaning of Option1, which Command1_Click tests by index: 1 is the shared
    // discount, 2 the price range and neither the margin report.
    const char* kinds[] = {"Margin Report", "Shared Discount", "Price Range rep"};
    for (int i = 0; i < 3; ++i) {
        Option1[i].setCaption(kinds[i]);
        Place(Option1[i], &Frame1, 120, 240 + 270 * i, 2295, 255);
    }
    Label1[6].setCaption("Price range  report  ...");
    Place(Label1[6], nullptr, 2760, 2280, 2295, 255);
    Label1[7].setCaption("Prices From");
    Place(Label1[7], nullptr, 2760, 2640, 1095, 255);
    Text1[4].setMaxLength(8);
    Place(Text1[4], nullptr, 3900, 2610, 1095, 315);
    Label1[8].setCaption(" to ");
    Place(Label1[8], nullptr, 2760, 3030, 1095, 255);
    Text1[5].setMaxLength(8);
    Place(Text1[5], nullptr, 3900, 3000, 1095, 315);

    Label1[9].setCaption("Distributor Discount %");
    Place(Label1[9], nullptr, 120, 3540, 2055, 255);
    Text1[3].setMaxLength(5);
    Text1[3].setToolTipText("Discount value from Distributor");
    Place(Text1[3], nullptr, 2280, 3510, 735, 315);
    const char* checks[] = {"Show Supplier Product Code", "Show ONLY products with discount",
                            "Credits"};
    // Check1(0) is already placed higher up, so this starts at 1 and the captions are read at i -
    // 1. The tops come out at 3960, 4260 and 4560.
    for (int i = 1; i <= 3; ++i) {
        Check1[i].setCaption(checks[i - 1]);
        Place(Check1[i], nullptr, 120, 3660 + 300 * i, 4875, 255);
    }
    Check1[3].setToolTipText("Margin Report for Credits Only");
    Place(Frame2, nullptr, 120, 4920, 2895, 915);
    Option2[0].setCaption("Product Code Order (KV)");
    Option2[0].setToolTipText("Korvath Code Order");
    // Option buttons exclude each other within their container. Placing 0 and 1 in one frame and 2
    // and 3 in another makes two separate choices out of one control array.
    Place(Option2[0], &Frame2, 120, 240, 2655, 255);
    Option2[1].setCaption("Product Group Order");
    Place(Option2[1], &Frame2, 120, 540, 2655, 255);
    Frame3.setCaption(" Order ");
    Place(Frame3, nullptr, 3120, 4920, 1875, 915);
    Option2[2].setCaption("Code");
    Place(Option2[2], &Frame3, 120, 240, 1095, 255);
    Option2[3].setCaption("Name");
    Place(Option2[3], &Frame3, 120, 540, 1095, 255);

    Label1[10].setCaption("Round");
    Place(Label1[10], nullptr, 5160, 120, 1215, 255);
    List1[1].setMultiSelect(forms::vbMultiSelectSimple);
    Place(List1[1], nullptr, 5160, 360, 1215, 2535);
    Label1[11].setCaption("Customer Type");
    Place(Label1[11], nullptr, 6480, 120, 2535, 255);
    List1[0].setMultiSelect(forms::vbMultiSelectSimple);
    Place(List1[0], nullptr, 6480, 360, 4695, 2535);
    Label1[12].setCaption("Include Product Groups");
    Place(Label1[12], nullptr, 5160, 3000, 3015, 255);
    List2.setMultiSelect(forms::vbMultiSelectSimple);
    Place(List2, nullptr, 5160, 3240, 6015, 2595);

    Frame4.setCaption(" Output ");
    Place(Frame4, nullptr, 120, 6000, 2535, 615);
    Option5.setCaption("Screen");
    Place(Option5, &Frame4, 120, 270, 1095, 255);
    Option6.setCaption("Printer");
    Place(Option6, &Frame4, 1320, 270, 1095, 255);
    Command1.setCaption("&Produce Report");
    Place(Command1, nullptr, 2880, 6120, 2055, 375);
    Command2.setCaption("&Display Report");
    Place(Command2, nullptr, 5040, 6120, 2055, 375);
    Command3.setCaption("E&xit");
    Place(Command3, nullptr, 9120, 6120, 2055, 375);
    // Hidden until a run starts; it then shows the customer being worked on.
    Label1[5].setVisible(false);
    Place(Label1[5], nullptr, 120, 6720, 11055, 255);

    // The boxes share one handler for each event and are told apart by Index. The handlers hold
    // this form's address, so they are valid just as long as the form.
    Text1.on(&forms::TextBox::GotFocus, [this](int Index) { Text1_GotFocus(Index); });
    Text1.on(&forms::TextBox::KeyPress,
             [this](int Index, int& KeyAscii) { Text1_KeyPress(Index, KeyAscii); });
    Text1.on(&forms::TextBox::LostFocus, [this](int Index) { Text1_LostFocus(Index); });
    Command1.Click = [this] { Command1_Click(); };
    Command2.Click = [this] { Command2_Click(); };
    Command3.Click = [this] { Command3_Click(); };
}

// The order counts: tables first, then the lists filled from them, then the stored options,
// because the stored product is looked up in the filled list.
void MarginRep::Form_Load() {
    shared::Core& c = s_.core;
    const auto open = [&c](const char* name, int slot, const char* tag, int tagSlot) {
        shared::OpenTable(c, name, slot, tag, tagSlot, shared::OpenChecks::None);
    };
    const auto further = [&c](int slot, const char* tag, int tagSlot) {
        // A table that did not open gets a null tag, so d4tag is not called without a table.
        c.TagHandle[tagSlot] = c.DbHandle[slot] ? xb::d4tag(c.DbHandle[slot], tag) : nullptr;
    };
    open("customer", kCustSlot, "CODE", 1);
    further(kCustSlot, "NAME", kCustNameTag);
    open("product", kProdSlot, "CODE", 2);
    further(kProdSlot, "GROUP", kProdGroupTag);
    open("prdprice", kPriceSlot, "CODE", 11);
    open("invprod", kSalesSlot, "CUSTPRODDT", 12);
    open("prodgrp", kGroupSlot, "CODE", 7);
    open("credit", kCreditSlot, "CUSTPRODDT", 14);
    open("creditor", kCreditorSlot, "CODE", 23);

    // Defaults set before the stored options are read. The record can switch on the shared
    // discount alone, so the form opens with one of the first two kinds and never the price range.
    Option1[0].setValue(true);
    Option2[0].setValue(true);
    Option2[2].setValue(true);
    Option5.setValue(true);
    // The products and the product groups in code order.
    const auto each = [&c](int slot, auto&& add) {
        // A table that is not open leaves its list without entries.
        if (xb::Table* db = c.DbHandle[slot])
            for (int rc = xb::d4top(db); rc == 0 && !xb::d4eof(db); rc = xb::d4skip(db, 1))
                add(shared::ReadRecord(c, slot));
    };
    each(kProdSlot, [this](const std::string& r) {
        // The code comes first because the stored product is matched against, and saved from, the
        // first four characters of the item.
        Combo1.AddItem(shared::FieldAt(r, pr::CODE) + "  " + shared::FieldAt(r, pr::DESCRIPTN));
    });
    // An empty list has no item 0 to select.
    if (Combo1.ListCount() > 0) Combo1.setListIndex(0);
    List2.AddItem("0000  All Product Groups");
    each(kGroupSlot, [this](const std::string& r) {
        List2.AddItem(shared::FieldAt(r, pg::CODE) + "  " + shared::FieldAt(r, pg::DESCRIPTN));
    });
    List2.setSelected(0, true);
    List1[1].AddItem("All Rounds");
    // Item 0 is "All Rounds", so item i is round i. ReadSelection relies on this and uses the
    // index as the round number.
    for (int i = 1; i <= 99; ++i) List1[1].AddItem("R:" + shared::PadLeft(std::to_string(i), 2));
    List1[1].setSelected(0, true);
    shared::FillCustTypes(c, -1, List1[0]);

    // The stored options; a record not yet written reads as blanks.
    const std::string rec =
        shared::PadRight(shared::ReadFormSettings(c, kSettingsRec), kSettingsLen);
    // Positions in the record: amount 0, from date 5, to date 15, product 25, discount 29, then
    // one character each at 34, 35 and 36. They must match the widths written by Form_Unload. The
    // padding above keeps each substr within the text even for an empty record.
    Text1[0].setText(shared::Trim(rec.substr(0, 5)));
    Text1[1].setText(shared::Trim(rec.substr(5, 10)));
    Text1[2].setText(shared::Trim(rec.substr(15, 10)));
    Text1[3].setText(shared::Trim(rec.substr(29, 5)));
    const std::string prod = rec.substr(25, 4);
    // A blank or zero product, or one no longer in the list, leaves the first product selected.
    if (shared::ToInt(prod) != 0)
        for (int i = 0; i < Combo1.ListCount(); ++i)
            if (Combo1.List(i).substr(0, 4) == prod) {
                Combo1.setListIndex(i);
                break;
            }
    if (shared::ToInt(rec.substr(34, 1)) == 1) Option1[1].setValue(true);
    Check1[1].setValue(shared::ToInt(rec.substr(35, 1)) == 1 ? forms::vbChecked
                                                             : forms::vbUnchecked);
    Check1[2].setValue(shared::ToInt(rec.substr(36, 1)) == 1 ? forms::vbChecked
                                                             : forms::vbUnchecked);
}

void MarginRep::Form_QueryUnload(int& Cancel, int) {
    if (s_.Busy == 0) return;
    // Asks the run to stop and refuses to close for now, because the run is still using this form
    // and its tables. Once Busy is back to 0 a further close goes through.
    s_.Busy = -1;
    Cancel = 1;
}

// The tables closed, then the options written to record 25 alone.
void MarginRep::Form_Unload(int&) {
    shared::Core& c = s_.core;
    shared::CloseTables(c);
    // Each part is padded to its width (5, 10, 10, 4, 5 and three flags) so that a short entry
    // does not shift those behind it.
    std::string rec =
        shared::PadRight(Text1[0].Text(), 5) + shared::PadRight(Text1[1].Text(), 10) +
        shared::PadRight(Text1[2].Text(), 10) + shared::PadRight(Combo1.Text().substr(0, 4), 4) +
        shared::PadRight(Text1[3].Text(), 5) + Flag(Option1[1].Value()) +
        Flag(Check1[1].Value() == forms::vbChecked) + Flag(Check1[2].Value() == forms::vbChecked);
    shared::WriteFormSettings(c, kSettingsRec, shared::PadRight(rec, kSettingsLen));
}

void MarginRep::Text1_GotFocus(int Index) {
    forms::TextBox& box = Text1[Index];
    // The whole text is selected, so typing replaces the old entry.
    box.setSelStart(0);
    box.setSelLength(static_cast<int>(box.Text().size()));
}

void MarginRep::Text1_KeyPress(int Index, int& KeyAscii) {
    if (KeyAscii != forms::vbKeyReturn) return;
    // Zero swallows the Enter key so the box does not handle it as well. The focus then goes from
    // box 0 to 1 to 2, or from 4 to 5, and on to Command1; in box 3 it stays where it is.
    KeyAscii = 0;
    if (Index == 0 || Index == 1 || Index == 4)
        Text1[Index + 1].SetFocus();
    else if (Index == 2 || Index == 5)
        Command1.SetFocus();
}

void MarginRep::Text1_LostFocus(int Index) {
    // Boxes 1 and 2 hold the dates; what CheckDate returns replaces the typed text.
    if (Index == 1 || Index == 2) Text1[Index].setText(CheckDate(s_, Text1[Index].Text()));
}

// Goes through the refusals first, then opens the run, fixes the selection and the period, and
// hands both to one of three reports. These share Passes, WalkLines, DaysQty and PriceFirstLine,
// which read the period from s_.
void MarginRep::Command1_Click() {
    if (!ReportRun::Idle(s_)) return;
    // The reports show cost prices, margins and rebates: for the levels the menu opens it to.
    if (s_.UserLevel > 2) {
        MsgBox("You have No Access to this function!");
        return;
    }
    shared::Core& c = s_.core;
    c.ReportNo = kReportNo;
    if (shared::RTrim(Text1[1].Text()).empty() || shared::RTrim(Text1[2].Text()).empty()) {
        MsgBox("No Date");
        return;
    }
    ReportRun run(s_, *this, kReportNo);
    if (!run.Open()) return;
    // Read once before the work starts, so clicks in the lists while the run lets events through
    // do not change what it selects.
    const MarginSelection sel = ReadSelection();
    // As yyyymmdd text the limits can be compared directly with the dates of the lines.
    s_.PeriodFrom = shared::DmyToYmd(Text1[1].Text(), shared::BlankDate::ByPosition);
    s_.PeriodTo = shared::DmyToYmd(Text1[2].Text(), shared::BlankDate::ByPosition);
    // Has to come before the reports, because WalkLines ends its seek key with c.TransWeek.
    shared::SetWeekOf(c, s_.PeriodFrom);
    Label1[5].setVisible(true);
    if (Option1[1].Value())
        SharedDiscReport(run, sel);
    else if (Option1[2].Value())
        PriceRangeReport(run, sel);
    else
        MarginReport(run, sel);
    run.Finish(Command2);
    Label1[5].setVisible(false);
}

// Copies the list boxes into a MarginSelection, along with the text that describes it. With
// neither item 0 nor a type marked, TypeFilter stays false and Passes accepts customers of any
// type.
MarginSelection MarginRep::ReadSelection() const {
    MarginSelection sel;
    const forms::ListBox& types = List1[0];
    const bool allTypes = types.ListCount() > 0 && types.Selected(0);
    if (!allTypes)
        for (int i = 1; i < types.ListCount(); ++i) {
            if (!types.Selected(i)) continue;
            // The type number is the first two characters of the item, not its place in the list.
            // The range test protects the array of a hundred types.
            const int n = shared::ToInt(types.List(i).substr(0, 2));
            if (n >= 0 && n <= 99) sel.Types[static_cast<std::size_t>(n)] = true;
            sel.TypeFilter = true;
        }
    const forms::ListBox& rounds = List1[1];
    for (int i = 0; i < 100 && i < rounds.ListCount(); ++i)
        sel.Rounds[static_cast<std::size_t>(i)] = rounds.Selected(i);
    // Item 0 outranks any single rounds marked with it. Otherwise rounds 5 and 12 read "R:5 R:12
    // ".
    if (sel.Rounds[0]) {
        sel.Text = " All Rounds ";
    } else {
        for (int i = 0; i < 100; ++i)
            if (sel.Rounds[static_cast<std::size_t>(i)]) sel.Text += "R:" + std::to_string(i) + " ";
    }
    if (!allTypes) sel.Text += " Selected Customer Type(s)";
    return sel;
}

bool MarginRep::Passes(const MarginSelection& sel) const {
    // Compared as text, so "8" and above are passed over; these are the contract customers that
    // the form's note excludes.
    if (shared::FieldAt(s_.CustRec, cu::INVPERIOD) > "7") return false;
    if (sel.TypeFilter) {
        const std::string type = shared::FieldAt(s_.CustRec, cu::CUSTTYPE);
        // Refuses an empty, blank or "0" type. It also guarantees a first character for the next
        // step and a number of at least 1.
        if (type < "1") return false;
        // Just the first character counts: '3' is 51 - 48 = 3, and 'A' is 17.
        const int n = static_cast<unsigned char>(type[0]) - 48;
        if (n > 99 || !sel.Types[static_cast<std::size_t>(n)]) return false;
    }
    return true;
}

void MarginRep::ShowProgress() {
    Label1[5].setCaption(shared::FieldAt(s_.CustRec, cu::CODE) + " " +
                         shared::FieldAt(s_.CustRec, cu::NAME));
    // Lets a click on Exit or a close request through, so Busy may have become -1 when this
    // returns.
    DoEvents();
}

// Credit lines are kept in the index when deleted: a line marked deleted is passed over.
void MarginRep::WalkLines(const MarginSelection& sel, bool credits, const std::string& prod,
                          const std::function<bool(const std::string&)>& take) const {
    shared::Core& c = s_.core;
    const int slot = credits ? kCreditSlot : kSalesSlot;
    xb::Table* lines = c.DbHandle[static_cast<std::size_t>(slot)];
    if (!lines) return;
    const std::string cust = shared::FieldAt(s_.CustRec, cu::CODE);
    // The truck is the one field whose column depends on the table. Customer, product and date are
    // read through the sales line's columns for both, so those must lie at the same place in
    // credit records.
    const shared::schema::Col truck = credits ? cd::TRUCK : ip::TRUCK;
    // The key is customer, product and week, so the matching lines follow each other in week order
    // and the first one that differs ends the walk. Result 2 starts at the next line when that
    // exact week has none.
    for (int rc = shared::SeekRecord(c, cust + prod + c.TransWeek, slot, shared::EmptyKey::Seek);
         (rc == 0 || rc == 2) && !xb::d4eof(lines); rc = xb::d4skip(lines, 1)) {
        const std::string line = shared::ReadRecord(c, slot);
        if (shared::FieldAt(line, ip::CUSTCODE) != cust ||
            shared::FieldAt(line, ip::DATE) > s_.PeriodTo ||
            shared::FieldAt(line, ip::PRODCODE) != prod)
            break;
        // In xBase tables the first byte of a record is its deletion mark.
        if (!line.empty() && line[0] == '*') continue;
        // Rounds[0] is false here, so a line with truck 0 is dropped along with one outside 0 to
        // 99.
        if (!sel.Rounds[0]) {
            const int t = shared::ToInt(shared::FieldAt(line, truck));
            if (t < 0 || t > 99 || !sel.Rounds[static_cast<std::size_t>(t)]) continue;
        }
        // A false from take ends the walk, which suits a caller that needs just the first line.
        if (!take(line)) break;
    }
}

// Adds the quantities of the line's days that fall in the period. With 2 on each day and a period
// starting on day 3, days 3 to 7 count and the result is 10.
long MarginRep::DaysQty(const std::string& line) const {
    const std::string week = shared::FieldAt(line, ip::DATE);
    long q = 0;
    for (int d = 1; d <= 7; ++d) {
        const int n = shared::ToInt(shared::FieldAt(line, ip::QTY(d)));
        // Skipped before the date is worked out, since an empty day adds nothing.
        if (n == 0) continue;
        const std::string day = shared::AddDays(week, d - 1);
        if (day >= s_.PeriodFrom && day <= s_.PeriodTo) q += n;
    }
    return q;
}

// Prices the line for a quantity of 1, so the four figures returned are amounts per unit.
UnitAmounts MarginRep::PriceFirstLine(const std::string& line) {
    LoadPricing(s_, line, kSalesLine);
    // Set after LoadPricing so that the line's own PRICEOVER is the value standing when the sale
    // is worked out.
    s_.Pricing.SpecialPrice = shared::NumVal(shared::FieldAt(line, ip::PRICEOVER));
    // The price is that of the period's first day, whatever week the line belongs to.
    GetPrice(s_, shared::FieldAt(line, ip::PRODCODE), s_.PeriodFrom, kPriceSlot);
    const std::string sale = CalcSaleLine(s_, 1);
    // Four figures, eight characters apart in the text, in the order of the fields of UnitAmounts.
    return {shared::FieldVal(sale, 1), shared::FieldVal(sale, 9), shared::FieldVal(sale, 17),
            shared::FieldVal(sale, 25)};
}

void MarginRep::Command2_Click() {
    // True stands for the Screen option; the printer is simply its opposite, so Option6 is not
    // asked here.
    DisplayReport(s_, Option5.Value());
}

// During a run only a stop is asked for; the run goes on to its end.
void MarginRep::Command3_Click() {
    if (s_.Busy != 0) {
        s_.Busy = -1;
        return;
    }
    // Busy is 0 at this point, so Form_QueryUnload lets the form go and Form_Unload stores the
    // options.
    Unload();
}

}  // namespace pellmar
