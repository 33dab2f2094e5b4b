// The business activity statement: the form, the run frame of both statements and the sales
// dissection (customers walked in code order, their sales lines, credits and adjustments of the
// period priced again, a contract-sales account's contract charges in place of its sales).
#include "vezo/ledger/BusAct.h"

#include "platform/forms/Constants.h"
#include "platform/xbase/Calls.h"
#include "shared/pricing/PeriodFigs.h"
#include "shared/records/DateEntry.h"
#include "shared/records/RateFiles.h"
#include "shared/records/RecordFields.h"
#include "shared/records/Tables.h"
#include "shared/schema/Tables.h"
#include "shared/text/DateHelpers.h"
#include "shared/text/TextHelpers.h"
#include "vezo/core/CustSearch.h"
#include "vezo/core/PickLists.h"
#include "vezo/core/Slots.h"
#include "vezo/core/State.h"
#include "vezo/products/Pricing.h"

namespace vezo {

using namespace forms;
using shared::FieldAt;
using shared::FieldVal;
namespace cu = shared::schema::customer;
namespace ip = shared::schema::invprod;
namespace cr = shared::schema::credit;
namespace ad = shared::schema::adjust;

namespace {
std::string M(double v, int w) {
    return shared::FormatMoney(v, w);
}
}  // namespace

// The start texts go in before the handlers are attached further down, so putting "All Customers"
// in the name box starts no name search. "0000" is the code that Text1_LostFocus and LeftOut take
// as no single customer.
BusAct::BusAct(State& s) : Form(s.core.Rt, "BusAct"), Run(s, *this, 45), s_(s) {
    setCaption("Business Activity Statement Information");
    setBorderStyle(vbFixedDialog);
    setMinButton(false);
    setMaxButton(false);
    // Form_KeyDown gets Escape, F1 and F2 while a box has the focus because the form previews
    // keys.
    setKeyPreview(true);
    Move(0, 0, 9000, 6480);
    const char* labels[] = {"For Customer", "Period  from", "to", "Round"};
    const int lleft[] = {240, 240, 3720, 5880};
    const int ltop[] = {300, 840, 840, 840};
    for (int i = 0; i < 4; ++i) {
        Label1[i].setCaption(labels[i]);
        Label1[i].Move(lleft[i], ltop[i], 1335, 255);
    }
    for (int i = 0; i < 5; ++i) Text1[i].setFontName("Courier New");
    Text1[0].setMaxLength(4);
    Text1[1].setMaxLength(25);
    Text1[4].setMaxLength(2);
    Text1[0].Move(1680, 240, 735, 315);
    Text1[1].Move(2520, 240, 3615, 315);
    Text1[2].Move(1680, 780, 1455, 315);
    Text1[3].Move(4200, 780, 1455, 315);
    Text1[4].Move(6600, 780, 495, 315);
    Text1[0].setText("0000");
    Text1[1].setText("All Customers");
    List1.setFontName("Courier New");
    List1.setStyle(1);
    List1.Move(2520, 600, 4800, 1800);
    List1.setVisible(false);
    Label2.setCaption("Supplier");
    Label2.Move(240, 1380, 1335, 255);
    Combo1.setFontName("Courier New");
    Combo1.Move(1680, 1320, 6000, 315);
    Label3.setCaption("Select Customer Types");
    Label3.Move(240, 1860, 3000, 255);
    List2.setMultiSelect(1);
    List2.Move(240, 2160, 4200, 1860);
    Check1.setCaption("Include suspended customers");
    Check1.Move(4680, 2160, 4080, 285);
    Check1.setValue(vbChecked);
    Check2.setCaption("Include F7 type Expenses");
    Check2.setToolTipText("F7 type Expenses are expenses which are not entered via a Supplier");
    Check2.Move(4680, 2520, 4080, 285);
    Frame1.Move(240, 4140, 4200, 975);
    Frame2.Move(4680, 4140, 4080, 975);
    Option1[0].setCaption("Customer Invoice Totals ");
    Option1[1].setCaption("Supplier Invoice Totals");
    Option2[0].setCaption("&Screen");
    Option2[1].setCaption("Pri&nter");
    for (int i = 0; i < 2; ++i) {
        Option1[i].setContainer(&Frame1);
        Option1[i].Move(120, 240 + i * 330, 3900, 285);
        Option2[i].setContainer(&Frame2);
        Option2[i].Move(120, 240 + i * 330, 3780, 285);
    }
    Option1[0].setValue(true);
    Option2[0].setValue(true);
    Label1[4].Move(240, 5220, 8520, 255);
    Label1[4].setVisible(false);
    CommandButton* buttons[] = {&Command1, &Command2, &Command3, &Command4};
    const char* captions[] = {"&Produce Report", "&Display Report", "E&xit", "&Help"};
    for (int i = 0; i < 4; ++i) {
        buttons[i]->setCaption(captions[i]);
        buttons[i]->Move(240 + i * 2160, 5580, 1995, 435);
    }

    Text1.on(&TextBox::GotFocus, [this](int Index) {
        Text1[Index].setSelStart(0);
        Text1[Index].setSelLength(static_cast<int>(Text1[Index].Text().size()));
    });
    Text1.on(&TextBox::KeyPress, [this](int Index, int& k) { Text1_KeyPress(Index, k); });
    Text1.on(&TextBox::LostFocus, [this](int Index) { Text1_LostFocus(Index); });
    Text1.on(&TextBox::Change, [this](int Index) {
        // SearchState 3 marks a name written by Text1_LostFocus or PickFromList1; without the test
        // it would be searched for as if the user had typed it.
        if (Index != 1 || s_.SearchState == 3) return;
        List1.Clear();
        SearchCustName(s_, Text1[1].Text(), List1, 16);
    });
    List1.Click = [this] { PickFromList1(); };
    List1.ItemCheck = [this](int) { PickFromList1(); };
    Command1.Click = [this] { Command1_Click(); };
    Command2.Click = [this] { Run.Display(Option2[0].Value()); };
    Command3.Click = [this] {
        if (!Run.AskStop()) Unload();
    };
    Command4.Click = [this] {
        CommonDialog1.setHelpFile(s_.HelpFolder + "busact.hlp");
        CommonDialog1.setHelpCommand(cdlHelpContents);
        CommonDialog1.ShowHelp();
    };
}

void BusAct::Form_Load() {
    shared::Core& c = s_.core;
    s_.FormActive = 1;
    // Adds a further order to a table; it reads DbHandle, so OpenTable for that slot has to come
    // first. The walks and Acquisitions use the same slots as plain numbers, so a change here must
    // be made there too.
    const auto tag = [&](int slot, const char* name, int tagSlot) {
        c.TagHandle[static_cast<std::size_t>(tagSlot)] =
            xb::d4tag(c.DbHandle[static_cast<std::size_t>(slot)], name);
    };
    shared::OpenTable(c, "customer", 1, "CODE", 1);
    tag(1, "NAME", 2);
    shared::OpenTable(c, "product", 2, "CODE", 10);
    tag(2, "GROUP", 3);
    shared::OpenTable(c, "prdprice", 3, "CODE", 11);
    shared::OpenTable(c, "invprod", 4, "CCODE", 13);
    tag(4, "INVCON", 21);
    shared::OpenTable(c, "supplier", 5, "CODE", 25);
    shared::OpenTable(c, "cpayment", 6, "CUST", 16);
    shared::OpenTable(c, "credit", 8, "CUST", 14);
    tag(8, "INVCON", 22);
    shared::OpenTable(c, "adjust", 9, "CUST", 19);
    shared::OpenTable(c, "purchase", 11, "PROD", 4);
    shared::OpenTable(c, "purcred", 12, "PROD", 8);
    if (s_.ContractLevel != 0) {
        shared::OpenTable(c, "creditor", 13, "CODE", 23);
        shared::OpenTable(c, "contract", 14, "GROUP", 24);
    }
    shared::OpenTable(c, "expense", 16, "GLCODE", 26);
    shared::OpenTable(c, "genled", 17, "CODE", 27);
    shared::OpenTable(c, "sadjust", 18, "CODE", 28);
    shared::OpenTable(c, "Sinvoice", 19, "CODE", 29);
    // Must be the first row, since it is selected by index 0. Acquisitions reads the first four
    // characters of the row as a number and takes 0 or less as all suppliers.
    Combo1.AddItem("**** All Suppliers");
    FillPickList(s_, 5, 52);
    Combo1.setListIndex(0);
    FillCustTypes(s_, -1, List2);
}

void BusAct::Form_Activate() {
    if (s_.cfg.Config1.CodeSearchFirst() == "1")
        Text1[0].SetFocus();
    else
        Text1[1].SetFocus();
}

void BusAct::Form_KeyDown(int& KeyCode, int /*Shift*/) {
    if (KeyCode == vbKeyEscape) {
        KeyCode = 0;
        Unload();
    } else if (KeyCode == vbKeyF1) {
        KeyCode = 0;
        s_.OpenForm("CustSrch");  // the code picked there is not taken back
    } else if (KeyCode == vbKeyF2) {
        KeyCode = 0;
        // The focused box was never left: normalise it as leaving would.
        for (int i = 0; i < 5; ++i)
            if (ActiveControl() == &Text1[i]) Text1_LostFocus(i);
        Command1_Click();
    }
}

void BusAct::Form_QueryUnload(int& Cancel, int /*UnloadMode*/) {
    if (Run.AskStop()) Cancel = 1;
}

void BusAct::Form_Unload(int& /*Cancel*/) {
    s_.FormActive = 0;
    CloseTables(s_);
}

void BusAct::Text1_KeyPress(int Index, int& KeyAscii) {
    if (Index <= 1)
        EnterMovesTo(KeyAscii, Text1[2]);
    else if (Index < 4)
        EnterMovesTo(KeyAscii, Text1[Index + 1]);
    else
        EnterMovesTo(KeyAscii, Command1);
}

// Leaving the code box pads the code and sets the name to match. A date is replaced by what
// CheckDate makes of it; leaving the name or round box changes nothing.
void BusAct::Text1_LostFocus(int Index) {
    shared::Core& c = s_.core;
    if (Index == 0) {
        const std::string code = shared::PadCode(Text1[0].Text(), 4);
        Text1[0].setText(code);
        std::string name = "All customers";
        if (code != "0000") {
            shared::SelectTag(c, 1);
            shared::SeekRecord(c, code, 1);
            name = FieldAt(c.RecStr, cu::NAME);
            // The seek can stop on a neighbouring record when the code does not exist, so the code
            // found is compared and an unknown one gets a blank name.
            if (FieldAt(c.RecStr, cu::CODE) != code) name = std::string(25, ' ');
        }
        s_.SearchState = 3;
        Text1[1].setText(name);
        s_.SearchState = 0;
    } else if (Index == 2 || Index == 3) {
        Text1[Index].setText(shared::CheckDate(c, Text1[Index].Text()));
    }
}

void BusAct::PickFromList1() {
    if (List1.ListIndex() < 0) return;
    const std::string line = List1.List(List1.ListIndex());
    s_.SearchState = 3;
    Text1[1].setText(line.substr(0, 25));
    // A row holds the name in its first 25 characters and the code in the four from offset 27.
    // Padding to 27 + 4 = 31 keeps substr from throwing on a short row.
    Text1[0].setText(shared::PadRight(line, 31).substr(27, 4));
    s_.SearchState = 0;
    Text1[2].SetFocus();
    List1.setVisible(false);
}

void BusAct::Command1_Click() {
    if (s_.Busy != 0) return;
    if (shared::RTrim(Text1[3].Text()).empty() || shared::RTrim(Text1[2].Text()).empty()) {
        MsgBox("You must specify a Valid Date!");
        return;
    }
    if (!Run.Begin(7)) return;
    // Both statements read the period from the shared state, not from the boxes, so it is set
    // before either runs. Year-month-day text of fixed width sorts in calendar order, which the
    // plain string comparisons in the walks rely on.
    s_.PeriodFrom = shared::DmyToYmd(Text1[2].Text());
    s_.PeriodTo = shared::DmyToYmd(Text1[3].Text());
    Label1[4].setVisible(true);
    const int round = static_cast<int>(shared::ToInt(Text1[4].Text()));
    if (Option1[1].Value())
        Acquisitions();
    else
        SalesDissection(round);
    Run.CloseFile();
    Label1[4].setCaption("  Creating index ..");
    DoEvents();
    Run.Finish();
    Label1[4].setVisible(false);
    Command2.SetFocus();
}

// A single chosen customer must still pass the type, suspension, period and round tests. Round 0
// applies no round test.
bool BusAct::LeftOut(const std::string& rec, int round) const {
    if (Text1[0].Text() != "0000" && FieldAt(rec, cu::CODE) != Text1[0].Text()) return true;
    if (TypesChosen_) {
        // The type is one character counted from '0': '5' gives 5, and 'A' gives 65 - 48 = 17,
        // matching a list row that starts with 17. A blank gives -16, so the range test is needed
        // before Types_ is indexed.
        const int t = static_cast<unsigned char>(FieldAt(rec, cu::CUSTTYPE)[0]) - 48;
        if (t < 1 || t > 99 || !Types_[static_cast<std::size_t>(t)]) return true;
    }
    if (Check1.Value() != vbChecked && FieldAt(rec, cu::SUSPENDED) == "1") return true;
    if (FieldAt(rec, cu::INVPERIOD) > "7") return true;  // a contract customer
    return round > 0 && shared::ToInt(FieldAt(rec, cu::ROUNDNO(1))) != round;
}

void BusAct::SalesDissection(int round) {
    shared::Core& c = s_.core;
    Types_.fill(false);
    TypesChosen_ = false;
    // Row 0 stands for all types: when it is selected the other rows are not looked at. With no
    // row selected TypesChosen_ stays false, which lets all types through as well.
    if (List2.ListCount() > 0 && !List2.Selected(0)) {
        for (int i = 1; i < List2.ListCount(); ++i) {
            if (!List2.Selected(i)) continue;
            const auto t = shared::ToInt(List2.List(i).substr(0, 2));
            if (t >= 0 && t <= 99) Types_[static_cast<std::size_t>(t)] = true;
            TypesChosen_ = true;
        }
    }
    std::string title =
        " Business Activity Info  " + Text1[2].Text() + " to " + Text1[3].Text() + ".";
    if (round != 0) title += " Round " + Text1[4].Text();
    if (TypesChosen_) title += " >> Selected Cust Type(s)";
    Run.Header(" 7112  230 3213 4513 5813 7113 8413 9713", title,
               " Sales Dissection" + std::string(14, ' ') +
                   "GST free G3  Taxable  G6   Total            G9        Total  G1   Adjust (inc",
               "   Customer" + std::string(20, ' ') +
                   "Invoiced G5  Invoiced G8   Invoice (ex)    GST       Invoice(inc) Levy) in G8");

    // Runs over the whole report for its last line, unlike the four money figures, which are
    // cleared for each customer.
    Litres_ = 0;
    // CustomerFigures starts the sales lines at c.TransWeek, so the week of the from date is set
    // before the walk. Starting at the from date itself would miss a line whose week began a few
    // days earlier.
    shared::SetWeekOf(c, s_.PeriodFrom);
    double tNet = 0, tGst = 0, tFree = 0, tLevy = 0;
    int count = 0;
    xb::Table* db = c.DbHandle[1];
    for (int rc = xb::d4top(db); rc == 0 && !xb::d4eof(db); rc = xb::d4skip(db, 1)) {
        const std::string rec = shared::ReadRecord(c, 1);
        Label1[4].setCaption(FieldAt(rec, cu::NAME) + "  ");
        // A stop ends the walk but not the method: the totals are still printed, for the customers
        // done so far.
        if (Run.Events()) break;
        const long recNo = xb::d4recNoLow(db);
        const std::string code = FieldAt(rec, cu::CODE);
        const bool out = LeftOut(rec, round);
        // 0 is an ordinary customer, 1 to 5 the place of the first matching entry in ContraCodes;
        // CustomerFigures takes contract charges for a non-zero value.
        int contra = 0;
        for (int n = 1; n <= 5 && contra == 0; ++n)
            if (s_.ContraCodes[static_cast<std::size_t>(n)] == code) contra = n;
        Net_ = Free_ = Gst_ = Levy_ = 0;
        if (!out) {
            ++count;
            s_.CustRec = rec;
            CustomerFigures(code, contra);
            tNet += Net_;
            tGst += Gst_;
            tFree += Free_;
            tLevy += Levy_;
            // Net_ includes the GST-free part, so the taxable column is Net_ - Free_ + Gst_. With
            // net 300, free 80 and GST 22 the line shows 80, 242, 300, 22 and 322, and the levy is
            // 242 - 11 * 22 = 0.
            Run.Print(" " + code + " " + FieldAt(rec, 6, 21) + "    " + M(Free_, 13) +
                      M(Net_ - Free_ + Gst_, 13) + M(Net_, 13) + M(Gst_, 13) + M(Net_ + Gst_, 13) +
                      M(Levy_, 13));
        }
        // The figures moved the tables: back to this customer for the next one.
        xb::d4goLow(db, recNo, 0);
    }

    Run.Print("# 1" + std::string(215, '-'));
    Run.Print("      Number = " + shared::IntPadLeft(std::to_string(count), 6) +
              std::string(10, ' ') + M(tFree, 13) + M(tNet - tFree + tGst, 13) + M(tNet, 13) +
              M(tGst, 13) + M(tNet + tGst, 13) + M(tLevy, 13));
    // Moves the levy from the taxable to the GST-free column and leaves the totals alone. With
    // free 80, taxable 255 and GST 22 the levy is 13, so the line shows 93 and 242; both pairs add
    // up to 335.
    Run.Print(" Adjust totals (Levy?) G8 > G5 " + M(tLevy + tFree, 13) +
              M(tNet - tFree + tGst - tLevy, 13) + M(tNet, 13) + M(tGst, 13) + M(tNet + tGst, 13) +
              M(tLevy, 13));
    // One rate, that of the last day of the period, is applied to the litres of the whole run,
    // with credits already taken off: 5000 litres at a rate of 11 give 550.
    Run.Print(" Total Levy Amount $" +
              M(Litres_ * (shared::GetLevyRate(c, s_.PeriodTo) * 0.01), 11));
}

void BusAct::CustomerFigures(const std::string& code, int contra) {
    shared::Core& c = s_.core;
    const std::string& from = s_.PeriodFrom;
    const std::string& to = s_.PeriodTo;
    // Adds one priced line, or takes it off with sign -1. LineLitres must belong to the same line,
    // which holds because CalcSaleLine runs as the argument just before. A credit with amount 100,
    // discount 10 and no tax lowers both Net_ and Free_ by 90.
    const auto priced = [&](const std::string& r, double sign) {
        const double amount = FieldVal(r, 1), discount = FieldVal(r, 9), tax = FieldVal(r, 17);
        Litres_ += sign * s_.Pricing.LineLitres;
        Net_ += sign * (amount - discount);
        Gst_ += sign * tax;
        if (tax == 0) Free_ += sign * (amount - discount);
    };
    if (contra == 0) {
        xb::Table* lines = c.DbHandle[4];
        // 0 is an exact hit and 2 a stop on the next greater key. Both can start the walk, since a
        // customer may have no line for that very week; the code test inside ends it when the
        // record is another customer's.
        for (int rc = shared::SeekRecord(c, code + c.TransWeek, 4);
             (rc == 0 || rc == 2) && !xb::d4eof(lines); rc = xb::d4skip(lines, 1)) {
            const std::string line = shared::ReadRecord(c, 4);
            const std::string week = FieldAt(line, ip::DATE);
            if (FieldAt(line, ip::CUSTCODE) != code || week > to) break;
            LoadPricing(s_, line, kSalesLine);
            for (int d = 1; d <= 7; ++d) {
                const long q = shared::ToInt(FieldAt(line, ip::QTY(d)));
                if (q == 0) continue;
                // The line's date is day 1 of its week and its first and last days may lie outside
                // the period, so days are tested and priced one by one. In a week starting on the
                // 28th of a 30-day month, a period from the 1st begins with d = 4.
                const std::string day = shared::AddDays(week, d - 1);
                if (day < from || day > to) continue;
                GetPrice(s_, FieldAt(line, ip::PRODCODE), day, 3);
                priced(CalcSaleLine(s_, q), 1);
            }
        }
        xb::Table* credits = c.DbHandle[8];
        for (int rc = shared::SeekRecord(c, code + from, 8);
             (rc == 0 || rc == 2) && !xb::d4eof(credits); rc = xb::d4skip(credits, 1)) {
            const std::string cred = shared::ReadRecord(c, 8);
            if (FieldAt(cred, cr::CODE) != code || FieldAt(cred, cr::DATE) > to) break;
            LoadPricing(s_, cred, kCreditLine);
            const long q = shared::ToInt(FieldAt(cred, cr::QTY));
            // The credit's own date decides whether it falls in the period, but the price is the
            // one of the delivery date.
            GetPrice(s_, FieldAt(cred, cr::PRODCODE), FieldAt(cred, cr::DELIVDATE), 3);
            priced(CalcSaleLine(s_, q), -1);
        }
    } else {
        LinePricing pricing(s_);
        const shared::PeriodQuery q{code, from, to, std::string(8, ' '), c.ReportNo};
        const shared::ContractCharges k =
            shared::GetContractChgs(c, pricing, s_.cfg, s_.ContractLevel, q, contra);
        // GetContractChgs leaves its totals as a priced line in RecStr, which must be read before
        // the adjustment seek below replaces it. Plain assignment is enough because the caller has
        // cleared the figures. No litres are added on this branch.
        Net_ = FieldVal(c.RecStr, 1);
        Gst_ = FieldVal(c.RecStr, 17);
        if (Gst_ == 0) Free_ = Net_;
        (void)k;
    }
    xb::Table* adjs = c.DbHandle[9];
    for (int rc = shared::SeekRecord(c, code + from, 9); (rc == 0 || rc == 2) && !xb::d4eof(adjs);
         rc = xb::d4skip(adjs, 1)) {
        const std::string adj = shared::ReadRecord(c, 9);
        if (FieldAt(adj, ad::CUSTCODE) != code || FieldAt(adj, ad::DATE) > to) break;
        if (FieldAt(adj, ad::ADJTYPE) == "O") continue;  // an opening balance
        const double g = FieldVal(adj, ad::ADJGST.col);
        // An adjustment total includes its GST, so 110 with GST 10 adds 100 to Net_ and nothing to
        // Free_. This walk serves ordinary and contract-sales accounts alike.
        const double total = FieldVal(adj, ad::ADJTOTAL.col);
        Gst_ += g;
        Net_ += total - g;
        if (g == 0) Free_ += total;
    }
    // At a GST of one tenth the taxable amount with GST is eleven times the GST, and what exceeds
    // that is taken as levy. Net 100, nothing free and GST 9 give 109 - 99 = 10. Without GST the
    // levy is 0.
    Levy_ = Gst_ != 0 ? (Net_ - Free_ + Gst_) - 11 * Gst_ : 0;
}

}  // namespace vezo
