// The credits list: the header by form and selection, the walk by customer with each credit's
// litres and value (at the credit's own prices or at cost) and the subtotals, the walk over the
// stocked products, and the form with its stop while a report runs.
#include "vezo/accounts/CredList.h"

#include "platform/forms/Constants.h"
#include "platform/xbase/Calls.h"
#include "shared/records/DateEntry.h"
#include "shared/records/ProductKinds.h"
#include "shared/records/RecordFields.h"
#include "shared/records/Tables.h"
#include "shared/reports/ReportText.h"
#include "shared/schema/Tables.h"
#include "shared/text/DateHelpers.h"
#include "shared/text/TextHelpers.h"
#include "vezo/accounts/PayRept.h"
#include "vezo/core/CustSearch.h"
#include "vezo/core/EntrySteps.h"
#include "vezo/core/Slots.h"
#include "vezo/core/State.h"
#include "vezo/products/Pricing.h"

namespace vezo {

using namespace forms;
using shared::FieldAt;
using shared::FormatMoney;
namespace cr = shared::schema::credit;
namespace cu = shared::schema::customer;
namespace pr = shared::schema::product;
namespace co = shared::schema::creditor;

// The position in this array is the stored credit type, and CredListHeading, ByCustomer and the
// form's List2 index it that way, so the order must not change. List2 holds the names one place
// lower, after its "Any Credit Type" entry. ByCustomer cuts a name to 15 characters, so type 4
// prints as "Leaking/Underfi".
const std::array<const char*, 8> kCreditTypeNames = {
    "Picking Error      ", "Damaged            ", "Out of Date        ", "Sale or Return     ",
    "Leaking/Underfilled", "Free of Charge     ", "Keying Error       ", "Not Available      "};

namespace {
constexpr int kReportNo = 7;
// Slots into DbHandle. Form_Load opens the tables into these numbers and both walks read from
// them, while the tag constants below index the separate TagHandle array.
constexpr int kCust = 1, kProd = 2, kPrice = 3, kCredit = 4, kDiscount = 5, kCreditor = 7;
constexpr int kCodeTag = 1, kNameTag = 2, kCreditorTag = 7, kCreditProdTag = 10, kProdTag = 12,
              kPriceTag = 13, kCreditCustTag = 14, kDiscountTag = 15;
const std::string kRule = "# 1" + std::string(200, '-');

// The handle may be null: creditor is opened only when round suffixes are on, so ByCustomer tests
// it before seeking there.
xb::Table* Db(State& s, int slot) {
    return s.core.DbHandle[static_cast<std::size_t>(slot)];
}
// The credit table is walked under two tags, and the layout of a seek key depends on the one in
// force: customer code and date for ByCustomer, product code and date for ByProduct. Each walk
// therefore selects its own tag before its first seek.
void Select(State& s, int slot, int tagSlot) {
    xb::d4tagSelect(Db(s, slot), s.core.TagHandle[static_cast<std::size_t>(tagSlot)]);
}
// Pads and then cuts, so the column keeps exactly the field's width whatever length ReportText
// returns, and the columns after it stay in line.
std::string Text(std::string_view rec, shared::schema::Col col) {
    return shared::PadRight(shared::ReportText(FieldAt(rec, col)), col.len)
        .substr(0, static_cast<std::size_t>(col.len));
}
// The range test comes before the array is indexed. A credit whose type is outside 0-7 is listed
// only when any type is wanted.
bool TypePasses(const CredListChoice& c, std::string_view credit) {
    if (c.anyType) return true;
    const int t = shared::ToInt(FieldAt(credit, cr::CREDITTYPE));
    return t >= 0 && t <= 7 && c.types[static_cast<std::size_t>(t)];
}
// One test serves both the "Value Inc" or "Cost Inc" heading and the choice in CredListLines to
// set cost pricing before the walk.
bool AtValue(const CredListChoice& c) {
    return c.customerSchedule && c.kind != 1;
}
double Litres(std::string_view prodRec) {
    return shared::NumVal(FieldAt(prodRec, pr::LITRES));
}

// Outer loop over customers, inner loop over the credits of one customer within the dates.
// Customer filters run before any credit is read, credit filters inside the inner loop. The caller
// must have set cost pricing beforehand when customerSchedule is off, because the pricing values
// are then used as they stand for each line.
void ByCustomer(State& s, const CredListChoice& c, std::vector<std::string>& out,
                const std::function<bool(const std::string&)>& step) {
    shared::Core& core = s.core;
    Select(s, kCust, kCodeTag);
    Select(s, kCredit, kCreditCustTag);
    xb::Table* cust = Db(s, kCust);
    xb::Table* cred = Db(s, kCredit);
    double totLitres = 0, totValue = 0;
    // A run for one customer starts at its record, a run for all at the top of the code order. A
    // seek result of 2 also enters the loop, so a record with another code is caught by the
    // comparison below, which also ends a one-customer run after its single record.
    int rc = c.code.empty() ? xb::d4top(cust) : shared::SeekRecord(core, c.code, kCust);
    for (; (rc == 0 || rc == 2) && !xb::d4eof(cust); rc = xb::d4skip(cust, 1)) {
        const std::string rec = shared::ReadRecord(core, kCust);
        // The pricing calls below are given State and not a customer record, so the current
        // customer is put there first.
        s.CustRec = rec;
        const std::string code = FieldAt(rec, cu::CODE);
        if (!c.code.empty() && code != c.code) break;
        // Called before the filters, so progress is shown and a stop is noticed even through a
        // long stretch of customers that are skipped. Breaking out still leads to the total lines.
        if (step && step("  " + FieldAt(rec, cu::NAME))) break;
        const std::string period = FieldAt(rec, cu::INVPERIOD);
        // The period is compared as text and "7" belongs to both kinds: "5" passes as normal, "8"
        // as contract, and "7" passes either choice.
        if ((c.kind == 1 && period < "7") || (c.kind == 2 && period > "7")) continue;
        if (c.contra != 0 && shared::ToInt(FieldAt(rec, cu::CONTRAACCT)) != c.contra) continue;
        // The suffix is kept in the creditor record with the customer's code. Without that table
        // or record it counts as " ", which is the value a choice of "customers without a suffix"
        // carries, so such customers match it.
        if (!c.suffix.empty()) {
            std::string suffix = " ";
            if (Db(s, kCreditor) && shared::SeekRecord(core, code, kCreditor) == 0)
                suffix = FieldAt(core.RecStr, co::RNDSUFFIX);
            if (suffix != c.suffix) continue;
        }
        // Without the round-specific choice, the round is the customer's own first round, compared
        // as text. The chosen text must therefore be right-justified in two characters: round 5
        // has to arrive as " 5". A run for one customer ignores this filter.
        if (c.code.empty() && !c.roundSpecific && c.round > 0 &&
            FieldAt(rec, cu::ROUNDNO(1)) != c.roundText)
            continue;

        double litres = 0, value = 0;
        bool listed = false;
        // The key is the customer code followed by the first date as yyyymmdd. A result of 2 is
        // accepted because there need not be a credit on that very day; the walk then starts at
        // the next one in order.
        for (int k = shared::SeekRecord(core, code + c.from, kCredit);
             (k == 0 || k == 2) && !xb::d4eof(cred); k = xb::d4skip(cred, 1)) {
            const std::string credit = shared::ReadRecord(core, kCredit);
            // Under this tag a customer's credits lie together in date order, so the first record
            // of another customer or past the last date ends the loop. Dates in yyyymmdd form
            // compare correctly as text.
            if (FieldAt(credit, cr::CODE) != code || FieldAt(credit, cr::DATE) > c.to) break;
            if (!TypePasses(c, credit)) continue;
            // With the round-specific choice, the round entered on the credit itself decides, so
            // one customer may have some credits listed and others left out.
            if (c.roundSpecific && c.round != 0 &&
                shared::ToInt(FieldAt(credit, cr::TRUCK)) != c.round)
                continue;
            // The heading waits for the first credit that passes all filters. Customers with none
            // get no heading, and the test after the loop spares them the subtotal as well.
            if (!listed) {
                out.emplace_back();
                out.push_back("#5 ***** " + code + "  " + Text(rec, cu::NAME) + " ********");
                listed = true;
            }
            const std::string prodCode = FieldAt(credit, cr::PRODCODE);
            // A product that is not found is replaced by a blank record of full width, so the
            // field reads below stay within the string and the credit still gets its line. The
            // record is copied, so later reads into core.RecStr do not change it.
            const std::string prod = shared::SeekRecord(core, prodCode, kProd) == 0
                                         ? core.RecStr
                                         : std::string(pr::kWidth, ' ');
            const long qty = shared::ToInt(FieldAt(credit, cr::QTY));
            const double l = static_cast<double>(qty) * Litres(prod);
            // Ticked, each credit is priced as stored with it, also in a contract run (whose
            // heading still says cost).
            if (c.customerSchedule) LoadPricing(s, credit, kCreditLine);
            // The price is looked up for the delivery date, not for the date of the credit.
            GetPrice(s, prodCode, FieldAt(credit, cr::DELIVDATE), kPrice);
            const std::string f = CalcSaleLine(s, qty);
            // The value is built from three amounts in CalcSaleLine's result: the one at 1, less
            // the one at 9, plus the one at 17. With 100, 10 and 9 there, the line shows 99.
            const double v =
                shared::FieldVal(f, 1) - shared::FieldVal(f, 9) + shared::FieldVal(f, 17);
            const int type = shared::ToInt(FieldAt(credit, cr::CREDITTYPE));
            // When any type is wanted, a type outside 0-7 can get this far; it prints with a blank
            // name instead of indexing past the array.
            const std::string typeName =
                type >= 0 && type <= 7 ? kCreditTypeNames[static_cast<std::size_t>(type)] : "";
            out.push_back(" " + shared::YmdToDmy(FieldAt(credit, cr::DATE)) + " " +
                          shared::YmdToDmy(FieldAt(credit, cr::DELIVDATE)) + " " +
                          FieldAt(prod, pr::CODE) + " " + Text(prod, pr::DESCRIPTN) +
                          shared::IntPadLeft(std::to_string(qty), 10) + FormatMoney(l, 10) +
                          FormatMoney(v, 10) + " " + shared::PadRight(typeName, 15).substr(0, 15));
            litres += l;
            value += v;
        }
        if (!listed) continue;
        out.push_back(kRule);
        out.push_back(std::string(63, ' ') + FormatMoney(litres, 10) + FormatMoney(value, 10));
        totLitres += litres;
        totValue += value;
    }
    out.push_back(kRule);
    // The six characters of " Total" and 57 blanks make the same 63 that precede a customer's
    // subtotal, so both rows of figures share their columns.
    out.push_back(" Total" + std::string(57, ' ') + FormatMoney(totLitres, 10) +
                  FormatMoney(totValue, 10));
}

// For each stocked product, adds up the quantities of its credits that pass the filters and turns
// the sum into litres once at the end. No price is looked up here. A stocked product without
// matching credits still gets a line, with zero.
void ByProduct(State& s, const CredListChoice& c, std::vector<std::string>& out,
               const std::function<bool(const std::string&)>& step) {
    shared::Core& core = s.core;
    Select(s, kCredit, kCreditProdTag);
    xb::Table* prods = Db(s, kProd);
    xb::Table* cred = Db(s, kCredit);
    double total = 0;
    for (int rc = xb::d4top(prods); rc == 0 && !xb::d4eof(prods); rc = xb::d4skip(prods, 1)) {
        const std::string prod = shared::ReadRecord(core, kProd);
        if (step && step("  " + FieldAt(prod, pr::DESCRIPTN))) break;
        if (!shared::IsInventoryProduct(prod)) continue;
        const std::string code = FieldAt(prod, pr::CODE);
        long qty = 0;
        // The same range walk as in ByCustomer, but with the product code in front of the date,
        // which is why the product tag was selected above.
        for (int k = shared::SeekRecord(core, code + c.from, kCredit);
             (k == 0 || k == 2) && !xb::d4eof(cred); k = xb::d4skip(cred, 1)) {
            const std::string credit = shared::ReadRecord(core, kCredit);
            if (FieldAt(credit, cr::PRODCODE) != code || FieldAt(credit, cr::DATE) > c.to) break;
            const std::string period = FieldAt(credit, cr::INVCON);
            // Customer records are not read in this walk, so the kind comes from the period stored
            // on the credit. As in ByCustomer, "7" counts as both contract and normal.
            const bool kind =
                c.kind == 0 || (c.kind == 1 && period >= "7") || (c.kind == 2 && period <= "7");
            if (!kind) continue;
            // The round is matched against the credit's own round here, whether or not the
            // round-specific choice is set.
            if (c.round != 0 && shared::ToInt(FieldAt(credit, cr::TRUCK)) != c.round) continue;
            if (!TypePasses(c, credit)) continue;
            qty += shared::ToInt(FieldAt(credit, cr::QTY));
        }
        // Units times the product's litres per unit: 24 credited units of 0.5 litres make 12.
        const double litres = static_cast<double>(qty) * Litres(prod);
        total += litres;
        out.push_back(" " + code + " " + Text(prod, pr::DESCRIPTN) +
                      shared::IntPadLeft(std::to_string(qty), 10) + FormatMoney(litres, 10));
    }
    out.push_back(kRule);
    out.push_back(std::string(41, ' ') + FormatMoney(total, 10));
}
}  // namespace

// Works from the settled choices alone and touches no table, so it must be called after a contra
// account has been turned into its contract customers. In that case the title carries the
// account's name although code is empty, and the selection line then says "Contract Customers".
CredListHeader CredListHeading(const CredListChoice& c) {
    CredListHeader h;
    h.title = !c.custName.empty() ? " Credit List for " + c.custName : " Credit List by ";
    std::string kindText = " ";
    if (!c.byProduct) {
        if (c.code.empty()) {
            h.title += "Customer. ";
            kindText = c.kind == 1   ? " Contract Customers"
                       : c.kind == 2 ? " Normal Customers"
                                     : " All Customers";
        }
        h.layout = " 8104  210 1310 2430 61 3 67 8 75 9 8515";
        h.heading2 = " Date       Delivered  Product" + std::string(30, ' ') + "Qty   Litres" +
                     (AtValue(c) ? "  Value Inc" : "   Cost Inc") + " Credit Type";
    } else {
        h.fontCode = 9;
        h.title += "Product. ";
        h.layout = " 9 76  230 38 4 46 6";
        h.heading2 = " Product" + std::string(30, ' ') + "Qty    Litres";
    }
    h.title += " " + c.fromText + " to " + c.toText + ".";
    std::string sel = kindText;
    // Round 5 with suffix A has roundText " 5" and gives " for Round  5A.".
    sel += c.round != 0 ? " for Round " + c.roundText + c.suffix + "." : " for ALL Rounds.";
    if (c.anyType) {
        sel += " All Credit Types";
    } else {
        // The last ticked name is kept while counting, and it is used when it is the single one:
        // type 2 alone gives "  Out of Date only". Two or more give the general wording.
        int n = 0;
        std::string one = "Any Credit Type    ";
        for (std::size_t t = 0; t < 8; ++t)
            if (c.types[t]) {
                ++n;
                one = kCreditTypeNames[t];
            }
        sel += n > 1 ? "  Selected Credit Types" : "  " + shared::RTrim(one) + " only";
    }
    h.heading1 = "#05" + sel;
    return h;
}

// Prepares pricing, then hands over to one of the two walks and returns the finished lines without
// writing them. The cost setting has to precede the walk, since ByCustomer reloads pricing for
// each credit only when customerSchedule is set. A product run has no value column and leaves the
// pricing values alone.
std::vector<std::string> CredListLines(State& s, const CredListChoice& c,
                                       const std::function<bool(const std::string&)>& step) {
    if (!c.byProduct && !AtValue(c)) {
        // At cost: the cost schedule without discounts, tax as the firm is registered for it.
        shared::PricingValues& p = s.Pricing;
        p.PriceLvl = 0;
        p.DiscRate = p.LitreDisc = p.SpecialPrice = 0;
        p.PriceLvl2 = shared::RTrim(s.cfg.Config1.SalesTaxNo()).empty() ? 0 : -1;
    }
    std::vector<std::string> out;
    if (c.byProduct)
        ByProduct(s, c, out, step);
    else
        ByCustomer(s, c, out, step);
    return out;
}

// Lays out the controls and connects their events; the tables are opened later, in Form_Load. Run
// is bound to report 7 here and is consulted by the handlers that could disturb a report in
// progress.
CredList::CredList(State& s) : Form(s.core.Rt, "CredList"), Run(s, *this, kReportNo), s_(s) {
    setCaption("Credits List");
    setBorderStyle(vbFixedDialog);
    setMinButton(false);
    setMaxButton(false);
    // Lets the form see keys before the focused control does, which Form_KeyDown needs for F1, F2
    // and Escape.
    setKeyPreview(true);
    Move(0, 0, 9600, 6600);

    const char* labels[] = {"From", "To", "Round / Truck", "Round Suffix", "Code", "Name", ""};
    for (int i = 0; i < 7; ++i) Label1[i].setCaption(labels[i]);
    Label1[0].Move(240, 240, 600, 255);
    Text1[0].Move(900, 180, 1455, 315);
    Label1[1].Move(2520, 240, 400, 255);
    Text1[1].Move(3000, 180, 1455, 315);
    Text1[0].setMaxLength(10);
    Text1[1].setMaxLength(10);
    Label1[2].Move(240, 720, 1300, 255);
    Text1[2].setMaxLength(2);
    Text1[2].setToolTipText("Leave Blank for ALL Rounds");
    Text1[2].Move(1560, 660, 495, 315);
    Check1[0].setCaption("Rnd Suffix Specific");
    Check1[0].setToolTipText("Will limit report to customers with specified Round Suffix");
    Check1[0].Move(2280, 690, 2200, 285);
    Label1[3].Move(240, 1140, 1300, 255);
    Text1[3].setMaxLength(1);
    Text1[3].Move(1560, 1080, 375, 315);
    Check1[1].setCaption("Round Specific Credits");
    Check1[1].setToolTipText("Based on Round entered when entering Credits ");
    Check1[1].Move(2280, 1110, 2500, 285);
    Check1[2].setCaption("Use CUstomer Schedule");
    Check1[2].setToolTipText("Contract customers = Schedule 0 ");
    Check1[2].Move(2280, 1470, 2500, 285);
    for (int i = 0; i < 3; ++i) Check1[i].setValue(vbChecked);
    Label1[4].Move(240, 1920, 600, 255);
    Text5.setMaxLength(4);
    Text5.setFontName("Courier New");
    Text5.Move(900, 1860, 735, 315);
    Label1[5].Move(1800, 1920, 600, 255);
    Text3.setMaxLength(25);
    Text3.setFontName("Courier New");
    Text3.Move(2400, 1860, 3300, 315);
    List1.setFontName("Courier New");
    List1.Move(2400, 2200, 4800, 1800);
    List1.setVisible(false);

    Frame1.setCaption("Which?");
    Frame1.Move(240, 2400, 2700, 1335);
    const char* kinds[] = {"All Customers", "Normal Customer", "Contract Customer"};
    for (int i = 0; i < 3; ++i) {
        Option5[i].setCaption(kinds[i]);
        // Each set of options sits in its own frame so that the three sets are chosen
        // independently; Form_Load switches one on in each.
        Option5[i].setContainer(&Frame1);
        Option5[i].Move(120, 240 + i * 330, 2400, 285);
    }
    Frame2.setCaption("Report Type");
    Frame2.Move(3120, 2400, 2400, 975);
    Option1.setCaption("By Customer");
    Option2.setCaption("By Product");
    Option1.setContainer(&Frame2);
    Option2.setContainer(&Frame2);
    Option1.Move(120, 240, 2100, 285);
    Option2.Move(120, 570, 2100, 285);
    List2.setMultiSelect(vbMultiSelectSimple);
    List2.setFontName("Courier New");
    List2.Move(6000, 180, 3240, 2400);
    Frame3.setCaption("Output");
    Frame3.Move(3120, 3480, 2400, 975);
    Option3.setCaption("Screen");
    Option4.setCaption("Printer");
    Option3.setContainer(&Frame3);
    Option4.setContainer(&Frame3);
    Option3.Move(120, 240, 2100, 285);
    Option4.Move(120, 570, 2100, 285);
    Label1[6].setBackColor(0x00FFFF);
    Label1[6].Move(240, 4800, 9000, 255);
    Label1[6].setVisible(false);
    CommandButton* buttons[] = {&Command1, &Command2, &Command3};
    const char* captions[] = {"&Produce Report", "&Display", "E&xit"};
    for (int i = 0; i < 3; ++i) {
        buttons[i]->setCaption(captions[i]);
        buttons[i]->Move(240 + i * 2160, 5400, 1995, 435);
    }

    // Selects the whole text when a box gets the focus, so typing replaces it. The handlers copy
    // this lambda because they outlive the constructor.
    const auto selectAll = [](TextBox& t) {
        t.setSelStart(0);
        t.setSelLength(static_cast<int>(t.Text().size()));
    };
    Text1.on(&TextBox::GotFocus, [this, selectAll](int Index) { selectAll(Text1[Index]); });
    // The suffix box takes letters, blank and backspace. Small letters are raised by subtracting
    // 32 ('b', 98, becomes 'B', 66) and other keys are dropped by setting the code to 0. Enter is
    // let through to the moves below: from "From" to "To", from the round to the code or name box
    // as configured, otherwise to Command1.
    Text1.on(&TextBox::KeyPress, [this](int Index, int& k) {
        if (Index == 3 && k != vbKeyReturn) {
            if (k >= 'a' && k <= 'z') k -= 32;
            if (!((k >= 'A' && k <= 'Z') || k == ' ' || k == vbKeyBack)) k = 0;
            return;
        }
        if (Index == 0)
            EnterMovesTo(k, Text1[1]);
        else if (Index == 2)
            EnterMovesTo(k, s_.cfg.Config1.CodeSearchFirst() == "1" ? static_cast<Control&>(Text5)
                                                                    : static_cast<Control&>(Text3));
        else
            EnterMovesTo(k, Command1);
    });
    // Leaving a date box runs it through CheckDate. The round is right-justified to two characters
    // because ByCustomer compares it as text with the customer's round.
    Text1.on(&TextBox::LostFocus, [this](int Index) {
        if (Index <= 1) Text1[Index].setText(shared::CheckDate(s_.core, Text1[Index].Text()));
        if (Index == 2) Text1[2].setText(shared::IntPadLeft(Text1[2].Text(), 2));
    });
    Text5.GotFocus = [this, selectAll] { selectAll(Text5); };
    Text3.GotFocus = [this, selectAll] { selectAll(Text3); };
    Text5.KeyPress = [this](int& k) { EnterMovesTo(k, Text1[0]); };
    Text3.KeyPress = [this](int& k) { EnterMovesTo(k, Text1[0]); };
    Text5.LostFocus = [this] { Text5_LostFocus(); };
    // Text5_LostFocus and PickFromList1 set SearchState to 3 while they fill this box themselves,
    // so that only other changes start a name search.
    Text3.Change = [this] {
        if (s_.SearchState != 3) SearchCustName(s_, Text3.Text(), List1, 3);
    };
    Text3.LostFocus = [this] { List1.setVisible(false); };
    List1.Click = [this] { PickFromList1(); };
    List1.ItemCheck = [this](int) { PickFromList1(); };
    // Choosing the kind of customer also presets the schedule box: ticked for normal, cleared for
    // contract. The user can still change it afterwards.
    Option5[1].Click = [this] { Check1[2].setValue(vbChecked); };
    Option5[2].Click = [this] { Check1[2].setValue(vbUnchecked); };
    // Run.Events is called during the walk, so this button can be clicked while a report is
    // running; the test keeps a second run from starting inside the first.
    Command1.Click = [this] {
        if (!Run.Running()) Command1_Click();
    };
    Command2.Click = [this] { Run.Display(Option3.Value()); };
    Command3.Click = [this] {
        if (!Run.AskStop()) Unload();
    };
}

// Fills the table and tag slots the walks rely on. The credit table gets two tags, by customer and
// by product, and creditor is opened only if round suffixes are configured; otherwise the suffix
// controls are disabled too.
void CredList::Form_Load() {
    shared::Core& c = s_.core;
    s_.FormActive = 1;
    shared::OpenTable(c, "customer", kCust, "CODE", kCodeTag);
    c.TagHandle[kNameTag] = xb::d4tag(Db(s_, kCust), "NAME");
    suffixOn_ = s_.cfg.Config3.RoundSuffixOn() == "1";
    if (suffixOn_) shared::OpenTable(c, "creditor", kCreditor, "CODE", kCreditorTag);
    shared::OpenTable(c, "product", kProd, "CODE", kProdTag);
    shared::OpenTable(c, "prdprice", kPrice, "CODE", kPriceTag);
    shared::OpenTable(c, "credit", kCredit, "CUST", kCreditCustTag);
    c.TagHandle[kCreditProdTag] = xb::d4tag(Db(s_, kCredit), "PROD");
    shared::OpenTable(c, "Discount", kDiscount, "CUST", kDiscountTag);
    Check1[0].setEnabled(suffixOn_);
    Text1[3].setEnabled(suffixOn_);
    Label1[3].setEnabled(suffixOn_);
    // "Any Credit Type" takes entry 0, which puts credit type t at entry t + 1. Command1_Click
    // reads the list with the same shift.
    List2.AddItem("Any Credit Type    ");
    for (const char* name : kCreditTypeNames) List2.AddItem(name);
    List2.setSelected(0, true);
    Option5[0].setValue(true);
    Option1.setValue(true);
    Option3.setValue(true);
}

void CredList::Form_Unload(int& /*Cancel*/) {
    s_.FormActive = 0;
    CloseTables(s_);
}

// Closing is refused when AskStop returns true, because Form_Unload would close the tables that a
// walk is still reading.
void CredList::Form_QueryUnload(int& Cancel, int /*UnloadMode*/) {
    if (Run.AskStop()) Cancel = 1;
}

// Setting KeyCode to 0 uses the key up, so the focused control does not act on it as well.
void CredList::Form_KeyDown(int& KeyCode, int /*Shift*/) {
    if (KeyCode == vbKeyF1) {
        KeyCode = 0;
        // The search would move the customer table under a running walk.
        if (!Run.Running()) s_.OpenForm("CustSrch");
    } else if (KeyCode == vbKeyF2) {
        KeyCode = 0;
        if (Run.Running()) return;
        // The focused box was never left: normalise it as leaving would.
        LeaveFocused(Text5, [this] { Text5_LostFocus(); });
        // Box 3 is left out, as the LostFocus handler does nothing for the suffix.
        for (int i = 0; i <= 2; ++i) LeaveFocused(Text1[i], Text1[i].LostFocus);
        Command1_Click();
    } else if (KeyCode == vbKeyEscape) {
        KeyCode = 0;
        if (!Run.AskStop()) Unload();
    }
}

// Normalises the code to four characters and shows the matching name, "All customers" for "0000",
// or blanks if there is no such customer. SearchState stays at 3 until both boxes are filled, so
// that setting the name does not open the search list.
void CredList::Text5_LostFocus() {
    shared::Core& c = s_.core;
    const std::string code = shared::PadCode(Text5.Text(), 4);
    s_.SearchState = 3;
    Text5.setText(code);
    if (code == "0000") {
        Text3.setText("All customers");
    } else {
        Select(s_, kCust, kCodeTag);
        const bool found = shared::SeekRecord(c, code, kCust) == 0;
        Text3.setText(found ? FieldAt(c.RecStr, cu::NAME) : std::string(25, ' '));
    }
    s_.SearchState = 0;
}

// A row holds the name in its first 25 characters and the code in the four from position 27.
// Padding to 31 (27 + 4) keeps both cuts inside the string for a short row.
void CredList::PickFromList1() {
    if (List1.ListIndex() < 0) return;
    const std::string line = shared::PadRight(List1.List(List1.ListIndex()), 31);
    s_.SearchState = 3;
    Text3.setText(line.substr(0, 25));
    Text5.setText(line.substr(27, 4));
    s_.SearchState = 0;
    Text1[0].SetFocus();
    List1.setVisible(false);
}

// Checks the input, settles it into a CredListChoice, then builds the heading and the body from
// that. The checks come before Run.Begin, so a refused input shows its message without starting a
// run.
void CredList::Command1_Click() {
    shared::Core& c = s_.core;
    CredListChoice ch;
    std::string msg;
    if (shared::RTrim(Text1[0].Text()).empty() || shared::RTrim(Text1[1].Text()).empty())
        msg = "You must specify a Valid Date!";
    std::string custRec;
    // A code of letters names a customer too: only a blank or "0000" box means all customers.
    if (CustomerChosen(Text5.Text())) {
        Select(s_, kCust, kCodeTag);
        if (shared::SeekRecord(c, shared::PadCode(Text5.Text(), 4), kCust) != 0)
            msg = "Customer Not Found!";
        else
            custRec = c.RecStr;
    }
    if (!msg.empty()) {
        MsgBox(msg);
        return;
    }
    if (!Run.Begin(8)) return;
    ch.byProduct = Option2.Value();
    ch.fromText = Text1[0].Text();
    ch.toText = Text1[1].Text();
    ch.from = s_.PeriodFrom = shared::DmyToYmd(ch.fromText);
    ch.to = s_.PeriodTo = shared::DmyToYmd(ch.toText);
    shared::SetWeekOf(c, s_.PeriodFrom);
    Label1[6].setVisible(true);
    ch.round = shared::ToInt(Text1[2].Text());
    ch.roundText = Text1[2].Text();
    // An empty suffix means any, while " " means customers without one. When the suffix filter
    // applies, anything outside A to Z therefore becomes " " rather than staying empty.
    if (suffixOn_ && Check1[0].Value() == vbChecked && ch.round > 0) {
        ch.suffix = Text1[3].Text();
        if (ch.suffix.empty() || ch.suffix > "Z" || ch.suffix < "A") ch.suffix = " ";
    }
    ch.kind = Option5[2].Value() ? 1 : Option5[1].Value() ? 2 : 0;
    ch.roundSpecific = Check1[1].Value() == vbChecked;
    // Naming a customer drops the suffix filter, which could otherwise hide that very customer.
    // CustRec is set before IsContra, which is given nothing but State.
    if (!custRec.empty()) {
        ch.suffix.clear();
        ch.code = FieldAt(custRec, cu::CODE);
        ch.custName = shared::ReportText(FieldAt(custRec, cu::NAME));
        s_.CustRec = custRec;
        ch.contra = IsContra(s_);
        if (ch.contra != 0) {
            // A contra account lists the contract customers it bills.
            ch.kind = 0;
            Check1[2].setValue(vbUnchecked);
        }
    }
    // Read after the contra step, which may just have cleared this box.
    ch.customerSchedule = Check1[2].Value() == vbChecked;
    // With the code emptied, ByCustomer walks all customers and keeps those whose contra account
    // number matches. The name stays in custName for the title.
    if (ch.contra != 0) {
        ch.kind = 1;
        ch.code.clear();
    }
    ch.anyType = List2.Selected(0);
    for (std::size_t t = 0; t < 8; ++t) ch.types[t] = List2.Selected(static_cast<int>(t) + 1);
    const CredListHeader h = CredListHeading(ch);
    Run.Env().rep.FontCode = static_cast<std::int16_t>(h.fontCode);
    Run.Header(h.layout, h.title, h.heading1, h.heading2);
    // The whole body is collected before the first line is printed. During the walk, each step
    // shows the current name and lets Run handle events; a true result ends the walk, and the
    // lines gathered so far are printed with their totals.
    for (const std::string& line : CredListLines(s_, ch, [&](const std::string& progress) {
             Label1[6].setCaption(progress);
             return Run.Events();
         }))
        Run.Print(line);
    // The report file is closed before Run.Finish, and the note stays visible until that call
    // returns.
    Run.CloseFile();
    Label1[6].setCaption(" Creating Index ..");
    Run.Finish();
    Command2.SetFocus();
    Label1[6].setVisible(false);
}

}  // namespace vezo
