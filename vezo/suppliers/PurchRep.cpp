// The purchases report: its screen, the checks and title of a run, the pricing of a record, the
// walk over the products with its filters, and the lines of the kinds by supplier, by product
// and by supplier number.
#include "vezo/suppliers/PurchRep.h"

#include "platform/forms/Constants.h"
#include "platform/xbase/Calls.h"
#include "shared/pricing/PurchaseValue.h"
#include "shared/records/DateEntry.h"
#include "shared/records/RecordFields.h"
#include "shared/records/Tables.h"
#include "shared/reports/ReportFile.h"
#include "shared/reports/ReportText.h"
#include "shared/schema/Tables.h"
#include "shared/text/DateHelpers.h"
#include "shared/text/TextHelpers.h"
#include "vezo/core/PickLists.h"
#include "vezo/core/Slots.h"
#include "vezo/core/State.h"

namespace vezo {

namespace {

namespace prd = shared::schema::product;
using shared::FieldAt;
using shared::FormatMoney;
using shared::IntPadLeft;

// Handed to Run at construction and written to core.ReportNo when the form loads, when a run
// starts and when a report is displayed.
constexpr int kReportNo = 23;
// Slots into core.DbHandle. The tag handles have a numbering of their own, so the same number can
// mean a table in one array and a tag of another table in the other.
constexpr int kSuppSlot = 1, kProdSlot = 2, kPurchSlot = 4, kCredSlot = 6;

// The width is the column's share of the report line, so a change to one caller's width shifts
// every column to its right and has to be matched in the headings and totals.
std::string Num(long n, int width) {
    return IntPadLeft(std::to_string(n), width);
}

}  // namespace

// The controls are declared before Run in the class, so they exist when Run is given the form; s_
// is initialised after Run. The constructor opens no table, that is left to Form_Load, and the
// handlers set here run only once the form is in use.
PurchRep::PurchRep(State& s) : Form(s.core.Rt, "PurchRep"), Run(s, *this, kReportNo), s_(s) {
    setCaption("Purchases Report");
    setKeyPreview(true);
    setBorderStyle(forms::vbFixedSingle);
    Move(0, 0, 7800, 5520);
    const char* labels[5] = {"Supplier", "Round", "From", "to", "Docket #"};
    const int lx[5] = {240, 240, 1920, 4200, 240}, ly[5] = {280, 760, 760, 760, 1240};
    for (int i = 0; i < 5; ++i) {
        Label1[i].setCaption(labels[i]);
        // The "to" label is narrower than the others because its box begins at 4680: from 4200 a
        // width of 855 would reach 5055 and cover it.
        Label1[i].Move(lx[i], ly[i], i == 3 ? 375 : 855, 255);
    }
    Combo1.setStyle(forms::vbComboDropDownList);
    Combo1.Move(1200, 240, 5175, 315);
    Text1[0].Move(1200, 720, 495, 315);
    Text1[0].setMaxLength(2);
    Text1[1].Move(2640, 720, 1335, 315);
    Text1[2].Move(4680, 720, 1335, 315);
    Text1[1].setMaxLength(10);
    Text1[2].setMaxLength(10);
    Text1[3].Move(1200, 1200, 1335, 315);
    Text1[3].setMaxLength(8);
    Frame1.setCaption("Type");
    Frame1.Move(240, 1680, 3495, 1455);
    const char* types[4] = {"By Supplier", "By Product", "Day Format by Supplier",
                            "By Docket Number"};
    for (int i = 0; i < 4; ++i) {
        Option1[i].setCaption(types[i]);
        Option1[i].setContainer(&Frame1);
        // Positions inside a frame count from the frame's own corner. The fourth option begins at
        // 240 + 3 * 285 = 1095 and ends at 1350, within the frame's height of 1455.
        Option1[i].Move(120, 240 + i * 285, 3135, 255);
    }
    Option1[1].setToolTipText("For All Suppliers");
    Option1[3].setToolTipText(
        "Has relevance only if 'Separate Purchase by Delivery Docket # ' option  is set");
    Option1[0].setValue(true);
    Frame2.setCaption("Order");
    Frame2.Move(3960, 1680, 2415, 1170);
    const char* orders[3] = {"Code Order", "Supplier Number", "Product Group"};
    for (int i = 0; i < 3; ++i) {
        Option2[i].setCaption(orders[i]);
        Option2[i].setContainer(&Frame2);
        Option2[i].Move(120, 240 + i * 285, 2175, 255);
    }
    Option2[0].setValue(true);
    Check2.setCaption("Show Crates / Units ");
    Check2.Move(240, 3240, 2415, 255);
    Check3.setCaption("Summary values only (Docket Report)");
    Check3.Move(240, 3540, 3495, 255);
    Check1.setCaption("Show Levy Total");
    Check1.setToolTipText("Assumes 11c litre for Total Litres for Period specified");
    Check1.Move(240, 3840, 2415, 255);
    Frame3.setCaption("Output");
    Frame3.Move(3960, 3000, 2415, 735);
    Option3.setCaption("Screen");
    Option3.setContainer(&Frame3);
    Option3.Move(120, 300, 1035, 255);
    Option4.setCaption("Printer");
    Option4.setContainer(&Frame3);
    Option4.Move(1200, 300, 1095, 255);
    Option3.setValue(true);
    Command1.setCaption("&Produce Report");
    Command1.Move(240, 4320, 1935, 495);
    Command2.setCaption("&Display");
    Command2.Move(2400, 4320, 1935, 495);
    Command3.setCaption("E&xit");
    Command3.Move(5160, 4320, 1215, 495);
    Combo1.setTabIndex(0);
    for (int i = 0; i < 4; ++i) Text1[i].setTabIndex(1 + i);
    Command1.setTabIndex(5);

    using forms::TextBox;
    Combo1.KeyPress = [this](int& k) { EnterMovesTo(k, Text1[0]); };
    Text1.on(&TextBox::GotFocus, [this](int i) {
        Text1[i].setSelStart(0);
        Text1[i].setSelLength(static_cast<int>(Text1[i].Text().size()));
    });
    // Enter walks round, from, to and docket. The docket box is the last of the four, so it goes
    // on to the Produce button instead of to an index past the array.
    Text1.on(&TextBox::KeyPress, [this](int i, int& k) {
        if (i < 3)
            EnterMovesTo(k, Text1[i + 1]);
        else
            EnterMovesTo(k, Command1);
    });
    Text1.on(&TextBox::LostFocus, [this](int i) { LeaveText1(i); });
    Command1.Click = [this] { Command1_Click(); };
    Command2.Click = [this] { Command2_Click(); };
    Command3.Click = [this] { Unload(); };
}

// Opens the five tables and looks up the extra tags that a run chooses between. Count depends on
// the PROD tags being the selected ones for purchases and credits, and the pick list needs the
// supplier table open.
void PurchRep::Form_Load() {
    shared::Core& c = s_.core;
    c.ReportNo = kReportNo;
    shared::OpenTable(c, "supplier", kSuppSlot, "CODE", 1);
    shared::OpenTable(c, "product", kProdSlot, "CODE", 2);
    // Handles 12 and 13 are the supplier-number and group orders of the product table; together
    // with handle 2, the code order, they are what Command1_Click picks from.
    c.TagHandle[12] = xb::d4tag(c.DbHandle[kProdSlot], "SUPPNUM");
    c.TagHandle[13] = xb::d4tag(c.DbHandle[kProdSlot], "GROUP");
    shared::OpenTable(c, "prdprice", 3, "CODE", 3);
    shared::OpenTable(c, "purchase", kPurchSlot, "PROD", 5);
    c.TagHandle[4] = xb::d4tag(c.DbHandle[kPurchSlot], "DOCKET");
    shared::OpenTable(c, "purcred", kCredSlot, "PROD", 6);
    // Columns count from 1 and the docket of a credit is read from column 25, so 24 is what comes
    // before it and the rest is the docket's width: a record 32 wide leaves 8, one 24 wide has no
    // docket.
    credDocketWidth_ = xb::d4recWidth_v(c.DbHandle[kCredSlot]) - 24;
    // With the setting off the credits count as having no docket, and the DOCKET tag is then not
    // looked up.
    if (s_.cfg.Config2.PurchCredNew() != "1") credDocketWidth_ = 0;
    if (credDocketWidth_ != 0) c.TagHandle[7] = xb::d4tag(c.DbHandle[kCredSlot], "DOCKET");
    FillPickList(s_, kSuppSlot, 44);
    if (Combo1.ListCount() > 0) Combo1.setListIndex(0);
}

void PurchRep::Form_Unload(int& /*Cancel*/) {
    CloseTables(s_);
}

// F1 shows the customer search (nothing is taken from it); F2 takes the box with the focus as
// leaving it would (it was never left) and produces the report; Esc closes.
void PurchRep::Form_KeyDown(int& KeyCode, int /*Shift*/) {
    if (KeyCode == forms::vbKeyEscape) {
        KeyCode = 0;
        Unload();
    } else if (KeyCode == forms::vbKeyF1) {
        KeyCode = 0;
        s_.OpenForm("CustSrch");
    } else if (KeyCode == forms::vbKeyF2) {
        KeyCode = 0;
        // Pressing F2 moves no focus, so without this step the run would read an unpadded round or
        // docket, or a date that had not been through CheckDate.
        for (int i = 0; i < 4; ++i)
            if (Text1[i].hasFocus()) LeaveText1(i);
        Command1_Click();
    }
}

// Brings a box to the form the run relies on. The docket must fill eight characters because Count
// compares it as text with an eight-character field of the record; the two dates pass through
// CheckDate, and what it returns replaces what was typed.
void PurchRep::LeaveText1(int Index) {
    forms::TextBox& t = Text1[Index];
    if (Index == 0)
        t.setText(IntPadLeft(t.Text(), 2));
    else if (Index == 3)
        t.setText(IntPadLeft(t.Text(), 8));
    else
        t.setText(shared::CheckDate(s_.core, t.Text()));
}

// Settles the kind, lets Run begin, stores the filters, selects the product order, prints the
// heading and then calls the method for the kind. The filters and the cleared totals must be in
// place before that last call, since Count and ProductWalk read them from members and take no
// arguments for them.
void PurchRep::Command1_Click() {
    shared::Core& c = s_.core;
    c.ReportNo = kReportNo;
    if (shared::RTrim(Text1[1].Text()).empty() || shared::RTrim(Text1[2].Text()).empty()) {
        MsgBox("You must specify a Valid Date!");
        return;
    }
    // The kind: the first type chosen, by supplier in supplier-number order when that order is
    // chosen; by docket whenever that type is chosen.
    kind_ = 1;
    // The first three options give kinds 1 to 3. The docket option is not looked at here, so with
    // it chosen the kind is still 1 after the loop.
    for (int i = 0; i < 3; ++i)
        if (Option1[i].Value()) {
            kind_ = i + 1;
            break;
        }
    if (kind_ == 1 && Option2[1].Value()) kind_ = 4;
    // Has to follow the test for kind 4: with the docket type and the supplier-number order both
    // chosen, the kind becomes 4 on the line before and 5 here.
    if (Option1[3].Value()) kind_ = 5;
    const bool crates = Check2.Value() == forms::vbChecked;
    const bool summary = Check3.Value() == forms::vbChecked;
    // The 9 goes with the two layouts below that begin with 09, the 7 with all the others, so this
    // condition and the choice of layout must change together. When Begin refuses, nothing of the
    // former run's values has been touched.
    if (!Run.Begin(kind_ == 4 && crates && summary ? 9 : 7, ReportRun::Mark::NotBusy)) return;
    // The first four characters of the list entry are the supplier code, which Count compares with
    // the code in the records.
    code_ = shared::engine::Mid(Combo1.Text(), 1, 4);
    round_ = shared::ToInt(Text1[0].Text());
    // Turned to year, month, day, so that comparing two dates as text gives their order in time
    // and the start date can serve as part of a seek key.
    s_.PeriodFrom = shared::DmyToYmd(Text1[1].Text());
    s_.PeriodTo = shared::DmyToYmd(Text1[2].Text());
    // Zero, which an empty box also gives, means every docket. The number only switches the filter
    // on; the comparison itself uses the text of the box.
    docketFilter_ = static_cast<long>(shared::NumVal(Text1[3].Text()));
    // The form stays open between runs, so totals left standing would be added to the next report.
    bought_ = credited_ = Totals{};

    const std::string period = Text1[1].Text() + " to " + Text1[2].Text() + " .";
    // The report by product names no supplier, as Count drops the supplier filter for kind 2.
    std::string title =
        kind_ == 2 ? " All Purchases   " + period
                   : " Purchases " + shared::ReportText(shared::engine::Mid(Combo1.Text(), 1, 30)) +
                         "  " + period;
    if (kind_ == 5)
        title += " by Docket Number.";
    else if (round_ != 0)
        title += " Round " + Text1[0].Text();

    // ProductWalk goes from top to end in whatever tag is selected here, so this decides the order
    // of the printed lines. Kind 4 always has handle 12, because only that option leads to it.
    const int order = Option2[1].Value() ? 12 : Option2[2].Value() ? 13 : 2;
    xb::d4tagSelect(c.DbHandle[kProdSlot], c.TagHandle[kind_ == 5 ? 2 : order]);

    if (kind_ == 3) {
        // Both headings start with 34 characters, 14 of text and 20 blanks in the second. Each day
        // then adds ten: "Crt Unit  " below, and above it two blanks, the day name and five
        // blanks, which line up when the name has three letters.
        std::string h1(34, ' '), h2 = " Code  Product" + std::string(20, ' ');
        for (int d = 1; d <= 7; ++d) {
            h1 += "  " + s_.DayName[static_cast<std::size_t>(d)] + "     ";
            h2 += "Crt Unit  ";
        }
        Run.Header(
            "07127  2 4  825 34 5 39 5 44 5 49 5 54 5 59 5 64 5 69 5 74 5 79 5 84 5 89 5 "
            "94 5 99 51041011412",
            title, h1, h2 + "...Total.....Value..");
        DayFormat();
    } else if (kind_ == 5) {
        Run.Header(summary ? "07106  210 13 8 5210 6210 7210 8210 9210"
                           : "07106  210 13 8 22 4 2725 5210 6210 7210 8210 9210",
                   title, "",
                   summary ? " Date       Docket#" + std::string(44, ' ') +
                                 "Litres     Amount     Tax    Nett Inc"
                           : " Date       Docket#  Code  Product" + std::string(24, ' ') +
                                 "Qty   Litres     Amount     Tax    Nett Inc");
        ByDocket();
    } else {
        const bool ext = s_.cfg.Config3.ExtendedProduct() == "1";
        // The 45 blanks cover the product text of 32 and the crate and unit columns of 6 and 7, so
        // "Purchase" stands over the amount.
        const std::string h1 = std::string(45, ' ') + "Purchase" + std::string(24, ' ') +
                               "Credits" + std::string(11, ' ') + "Nett";
        const std::string money = "Amount    Litres  Amount    Tax     Nett Inc";
        const std::string qtyTail =
            "Qty   Amount     Litres    Qty     Amount    Litres  Amount    Tax     Nett Inc";
        const std::string crtTail = "  Cr  Unit   Amount     Litres Cr Unit    ";
        std::string layout, h2;
        // Kind 4 leads with a supplier number where the others have the product code, so its lines
        // start wider and need their own layouts. The extended setting picks the longer number and
        // widens them again.
        if (kind_ != 4) {
            layout = crates ? "07124  2 4  825 34 5 39 7 4610 5610 66 4 70 6 76 9 85 9 9410104 "
                              "911310"
                            : "07124  2 4  825 3412 4610 5610 6610 76 9 85 9 9410104 911310";
            h2 = crates ? " Code  Product" + std::string(19, ' ') +
                              "Crate Units Amount    Litres     Cr  Units Amount   Litres   "
                              "Amount    Tax     Nett Inc"
                        : " Code  Product" + std::string(27, ' ') + qtyTail;
        } else {
            const std::string lead = ext ? " Supp Code     Product" + std::string(20, ' ')
                                         : " S Code  Product" + std::string(20, ' ');
            const std::string leadQty = ext ? " Supp Code     Product" + std::string(27, ' ')
                                            : " S Code  Product" + std::string(27, ' ');
            // Only the heading and the layout differ here: ByProductLines looks at the crates box
            // but not at the summary box, and builds the same line either way.
            if (crates && summary) {
                layout = ext ? "09 71  212 1625 4212" : "09 65  2 6 1025 3612";
                h2 = lead + crtTail;
            } else {
                layout = ext ? "07132  212 1625 4212 5410 6410 7410 84 9 93 910210112 912110"
                             : "07126  2 6 1025 3612 4810 5810 6810 78 9 87 9 9610106 911510";
                h2 = crates ? lead + crtTail + "Amount    Litres  Amount    Tax     Nett Inc"
                            : leadQty + qtyTail;
            }
        }
        Run.Header(layout, title, h1, h2);
        ByProductLines();
    }
    // The walk's tags back as loading left them.
    xb::d4tagSelect(c.DbHandle[kPurchSlot], c.TagHandle[5]);
    xb::d4tagSelect(c.DbHandle[kCredSlot], c.TagHandle[6]);
    Run.Finish();
    Command2.SetFocus();
}

// Each record is priced on its own date, with pricing values set up afresh from the configuration,
// so nothing carries over from the record before. ValuePurchase may leave the product table on
// another record, which the caller has to allow for.
std::pair<double, double> PurchRep::Price(const std::string& prodCode, const std::string& ymd,
                                          long qty) {
    shared::PricingValues p;
    shared::SetPurchasePricing(p, s_.cfg);
    const shared::PurchaseValue v = shared::ValuePurchase(p, s_.core, s_.cfg, prodCode, ymd, qty);
    return {v.Amount, v.Tax};
}

// Gives the place of a date in a week that starts on the configured day, from 1 to 7. With the
// week starting on day 6, day 6 gives 1, and day 2 gives 2 - 6 = -4, then 3, then 4.
int PurchRep::DayIndex(const std::string& ymd) const {
    int f = shared::ToInt(s_.core.WeekRec.WeekDay1);
    // A blank or out-of-range setting falls back to 6, which keeps the result inside the days
    // array.
    if (f < 1 || f > 7) f = 6;
    int i = shared::DayOfWeek(ymd) - f;
    // One addition is enough: two numbers from 1 to 7 differ by 6 at most.
    if (i < 0) i += 7;
    return i + 1;
}

// The counted records of product prod on slot (tag product + date) in the period: of the
// round (or every round), of the supplier (by product: of every supplier), of the docket (or
// every docket).
void PurchRep::Count(int slot, int dateCol, int truckCol, int docketCol, const std::string& prod,
                     Figures& f) {
    shared::Core& c = s_.core;
    xb::Table* t = c.DbHandle[static_cast<std::size_t>(slot)];
    const std::string code = FieldAt(prod, prd::CODE);
    const double litres = shared::NumVal(FieldAt(prod, prd::LITRES));
    // The start date need not have a record. When the seek lands just after the key, that record
    // may still be this product's first one inside the period, so it is taken as a start; with
    // nothing at or after the key the loop does not run.
    for (int rc = xb::d4seek(t, code + s_.PeriodFrom); rc == 0 || rc == xb::kAfter;
         rc = xb::d4skip(t, 1)) {
        // Padded so that the docket of a record without one reads as blanks.
        const std::string rec = shared::ReadRecord(c, slot) + std::string(8, ' ');
        const std::string date = FieldAt(rec, dateCol, 8);
        // The tag runs by product and then date, so the first record of another product or past
        // the end date means that no later one can count.
        if (FieldAt(rec, 14, 4) != code || date > s_.PeriodTo) break;
        // Compared as numbers, so a round padded with a blank and one padded with a zero are the
        // same.
        if (round_ != 0 && shared::ToInt(FieldAt(rec, truckCol, 2)) != round_) continue;
        if (kind_ != 2 && FieldAt(rec, 2, 4) != code_) continue;
        // A text comparison, which relies on LeaveText1 having padded the box to eight characters.
        if (docketFilter_ != 0 && FieldAt(rec, docketCol, 8) != Text1[3].Text()) continue;
        const long qty = static_cast<long>(shared::NumVal(FieldAt(rec, 18, 5)));
        // Set by the presence of a record, not by its quantity, so a product whose quantities come
        // to zero still gets its line.
        f.lines = true;
        const auto [amount, tax] = Price(code, date, qty);
        f.qty += qty;
        f.amount += amount;
        f.tax += tax;
        // The product's litres are per unit: 24 units of 2 litres add 48.
        f.litres += static_cast<double>(qty) * litres;
        if (kind_ == 3) f.days[static_cast<std::size_t>(DayIndex(date))] += qty;
    }
}

// Walks the products in the selected order and counts the purchases and then the credits of each
// through Count. The totals are raised before the callback runs, and the callback is called for
// products without any records too, so leaving those out is its own task.
void PurchRep::ProductWalk(const std::function<void(const std::string& prod, const Figures& bought,
                                                    const Figures& credited)>& each) {
    shared::Core& c = s_.core;
    xb::Table* t = c.DbHandle[kProdSlot];
    for (int rc = xb::d4top(t); rc == 0; rc = xb::d4skip(t, 1)) {
        const std::string prod = shared::ReadRecord(c, kProdSlot);
        const long recNo = xb::d4recNoLow(t);
        Figures bought, credited;
        // The numbers are the columns of date, round and docket. Both tables have the date at 6,
        // but round and docket are at 31 and 23 in a purchase and at 23 and 25 in a credit.
        Count(kPurchSlot, 6, 31, 23, prod, bought);
        Count(kCredSlot, 6, 23, 25, prod, credited);
        // The pairs hold pointers, so the sums go into the members themselves. Crates and loose
        // units are not summed here, because splitting them needs the product's crate size.
        for (auto [f, tot] : {std::pair{&bought, &bought_}, std::pair{&credited, &credited_}}) {
            if (!f->lines) continue;
            tot->qty += f->qty;
            tot->amount += f->amount;
            tot->tax += f->tax;
            tot->litres += f->litres;
        }
        each(prod, bought, credited);
        // Pricing moves the product table: back to the walked record.
        xb::d4goLow(t, recNo, 0);
    }
}

// Kinds 1, 2 and 4: one line a product with its purchases, credits and the nett, then the
// totals and (with "Show Levy Total") the levy at 11 cents a litre.
void PurchRep::ByProductLines() {
    const bool crates = Check2.Value() == forms::vbChecked;
    const bool ext = s_.cfg.Config3.ExtendedProduct() == "1";
    // The width of the product text: a blank, the code or number, two blanks and 25 for the
    // description. With a four-character code that is 7 + 25 = 32.
    const int width = kind_ != 4 ? 32 : ext ? 40 : 34;
    ProductWalk([&](const std::string& prod, const Figures& p, const Figures& cr) {
        const int u = shared::ToInt(FieldAt(prod, prd::UNITSCRATE));
        // With 24 to a crate, 100 units make 4 crates and 4 loose. A product without a crate size
        // keeps its whole quantity as loose units, which also avoids dividing by zero.
        auto split = [u](long q) {
            const long c = u == 0 ? 0 : q / u;
            return std::pair{c, q - u * c};
        };
        const auto [pc, pl] = split(p.qty);
        const auto [cc, cl] = split(cr.qty);
        if (crates) {
            if (p.lines) {
                // The totals add up each product's own crates and loose units. Loose units are not
                // turned into further crates, since the crate size differs from product to
                // product.
                bought_.crates += pc;
                bought_.loose += pl;
            }
            credited_.crates += cc;
            credited_.loose += cl;
        } else {
            credited_.loose += cr.qty;
        }
        if (!p.lines && !cr.lines) return;
        const std::string desc = shared::ReportText(FieldAt(prod, prd::DESCRIPTN));
        const std::string text = kind_ != 4 ? " " + FieldAt(prod, prd::CODE) + "  " + desc
                                 : ext      ? " " + FieldAt(prod, prd::SUPPNUM2) + "  " + desc
                                            : " " + FieldAt(prod, prd::SUPPNUM) + "  " + desc;
        std::string line = shared::PadRight(text, width);
        // Both forms of the purchase part are 33 wide, 6 + 7 + 10 + 10 with crates and 3 + 10 + 10
        // + 10 without, so the blanks for a product that was only credited keep the later columns
        // in place.
        if (p.lines)
            line += (crates ? Num(pc, 6) + Num(pl, 7) : "   " + Num(p.qty, 10)) +
                    FormatMoney(p.amount, 10) + FormatMoney(p.litres, 10);
        else
            line += std::string(33, ' ');
        // The credit part is 28 wide in the same way: 4 + 6 + 9 + 9, or 10 + 9 + 9.
        if (cr.lines)
            line += (crates ? Num(cc, 4) + Num(cl, 6) : Num(cr.qty, 10)) +
                    FormatMoney(cr.amount, 9) + FormatMoney(cr.litres, 9);
        else
            line += std::string(28, ' ');
        // A side without records holds zeros, so no case needs separate treatment: a product that
        // was only credited shows a negative nett.
        line += FormatMoney(p.amount - cr.amount, 10) + FormatMoney(p.tax - cr.tax, 9) +
                FormatMoney(p.amount + p.tax - cr.amount - cr.tax, 10);
        Run.Print(line);
    });
    Run.Print("# 1" + std::string(225, '-'));
    // Where the description starts in the lines above, so that the word "Totals" stands beneath
    // it.
    const std::string indent(kind_ != 4 ? 7 : ext ? 15 : 9, ' ');
    const Totals& p = bought_;
    const Totals& cr = credited_;
    const std::string nett = FormatMoney(p.amount - cr.amount, 10) +
                             FormatMoney(p.tax - cr.tax, 9) +
                             FormatMoney(p.amount + p.tax - cr.amount - cr.tax, 10);
    // "Totals" and its 19 blanks fill the 25 of the description. Without crates the blanks grow by
    // 13 to pass over the quantity, for which no total is printed.
    if (crates)
        Run.Print(indent + "Totals" + std::string(19, ' ') + Num(p.crates, 6) + Num(p.loose, 7) +
                  FormatMoney(p.amount, 10) + FormatMoney(p.litres, 10) + Num(cr.crates, 4) +
                  Num(cr.loose, 6) + FormatMoney(cr.amount, 9) + FormatMoney(cr.litres, 9) + nett);
    else
        Run.Print(indent + "Totals" + std::string(32, ' ') + FormatMoney(p.amount, 10) +
                  FormatMoney(p.litres, 10) + std::string(10, ' ') + FormatMoney(cr.amount, 9) +
                  FormatMoney(cr.litres, 9) + nett);
    // The caption and its blanks take 48, that is 25 + 13 + 10, which puts the levy under the
    // litres it comes from; 250 litres give 27.50. The next 19 blanks pass over the quantity and
    // amount of the credits.
    if (Check1.Value() == forms::vbChecked)
        Run.Print(indent + "Levy amount (approx)" + std::string(28, ' ') +
                  FormatMoney(p.litres * 11 / 100, 10) + std::string(19, ' ') +
                  FormatMoney(cr.litres * 11 / 100, 9));
}

// Produces nothing itself, it only has Run show what is there. The Printer option is not read:
// Screen not being chosen means the printer.
void PurchRep::Command2_Click() {
    s_.core.ReportNo = kReportNo;
    Run.Display(Option3.Value());
}

}  // namespace vezo
