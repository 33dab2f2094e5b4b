// The customer transactions form: its boxes and options (record 21 of config2.dat), the customer
// code and name search, the checks of "&Produce Report", the report header and the walk over one
// customer or all selected customers writing each block through Ctrans, and "&Display".
#include "vezo/accounts/CustTran.h"

#include <algorithm>
#include <filesystem>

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
#include "vezo/accounts/OpenAccounts.h"
#include "vezo/core/CustSearch.h"
#include "vezo/core/EntrySteps.h"
#include "vezo/core/PickLists.h"
#include "vezo/core/Slots.h"
#include "vezo/core/State.h"
#include "vezo/products/Pricing.h"

namespace vezo {

using namespace forms;
using shared::FieldAt;
namespace cu = shared::schema::customer;
namespace ts = transslot;

namespace {
constexpr int kOptionsRec = 21;
// The record is padded to this length on loading and built at this length on unloading; the last
// column in use is 75.
constexpr int kOptionsLen = 128;
constexpr const char* kNoDate = "You must specify a Valid Date!";
}  // namespace

// Lays out the controls and wires their events. The lists that come from tables, and the stored
// options, are filled later in Form_Load, once the tables are open.
CustTran::CustTran(State& s) : Form(s.core.Rt, "CustTran"), Run(s, *this, 3), s_(s) {
    setCaption("Customer Transactions");
    setBorderStyle(vbFixedDialog);
    setMinButton(false);
    setMaxButton(false);
    // The form must see keys before the focused box does, or Escape, F1 and F2 in Form_KeyDown
    // would not work from every control.
    setKeyPreview(true);
    Move(0, 0, 10200, 8100);

    const char* labels[] = {"Code",         "Name",          "Round",        "From",      " to",
                            "Exclude ....", "Customer Type", "No. per Page", "Min. Lines"};
    // Label 9 gets no caption here: Text4_LostFocus writes the customer's invoice period into it.
    for (int i = 0; i < 9; ++i) Label1[i].setCaption(labels[i]);
    Label1[0].Move(240, 240, 500, 255);
    Text4.Move(780, 180, 735, 315);
    Text4.setMaxLength(4);
    Label1[1].Move(1680, 240, 600, 255);
    Text3.Move(2300, 180, 3615, 315);
    Text3.setMaxLength(25);
    Label1[9].Move(6100, 240, 3800, 255);
    for (TextBox* t : {&Text4, &Text3}) t->setFontName("Courier New");
    List1.setFontName("Courier New");
    List1.Move(2300, 540, 4800, 1800);
    // The match list lies over the boxes below the name, so it is hidden until a search needs it
    // and again after a pick.
    List1.setVisible(false);

    Label1[2].Move(240, 660, 600, 255);
    Text1[2].Move(900, 600, 495, 315);
    Text1[2].setMaxLength(2);
    Label1[3].Move(1680, 660, 600, 255);
    Text1[0].Move(2300, 600, 1455, 315);
    Label1[4].Move(3900, 660, 400, 255);
    Text1[1].Move(4400, 600, 1455, 315);
    for (int i = 0; i < 2; ++i) Text1[i].setMaxLength(10);

    Frame1.setCaption("Report Type");
    Frame1.Move(240, 1080, 3000, 975);
    Option1.setCaption("Chronological");
    Option2.setCaption("Reconciliation");
    Option2.setToolTipText("For Weekly report format only i");
    for (auto [i, o] : {std::pair{0, &Option1}, {1, &Option2}}) {
        o->setContainer(&Frame1);
        o->Move(120, 240 + i * 330, 2700, 285);
    }
    Option1.setValue(true);

    Frame2.setCaption("Report Format");
    Frame2.Move(3360, 1080, 3000, 1275);
    Option5.setCaption("Daily");
    Option6.setCaption("Weekly");
    Option9.setCaption("Monthly (By day )");
    Option9.setToolTipText("From date must be first day of month");
    for (auto [i, o] : {std::pair{0, &Option5}, {1, &Option6}, {2, &Option9}}) {
        o->setContainer(&Frame2);
        o->Move(120, 240 + i * 330, 2700, 285);
    }
    // Weekly is the starting choice and also what Command1_Click falls back on when neither Daily
    // nor Monthly is set.
    Option6.setValue(true);

    Frame3.setCaption("Customers with Invoice Period");
    Frame3.Move(6480, 1080, 3480, 2295);
    const char* periods[] = {
        "Daily",        "Weekly", "Fortnightly", "Month (Weekly basis)", "Monthly (Daily Basis)",
        "All Customers"};
    for (int i = 0; i < 6; ++i) {
        Check2[i].setCaption(periods[i]);
        Check2[i].setContainer(&Frame3);
        Check2[i].Move(120, 240 + i * 330, 3240, 285);
    }

    // The order of these captions fixes the index of each box, which the stored options and
    // Command1_Click rely on; the placing below follows a different order.
    const char* boxes[] = {"Include Sales Detail",
                           "Include Contra Customer Accounts",
                           "Print as Statement (Title,Address,etc..) ",
                           "Round Drop Order for",
                           "Include Suspended  Customers ",
                           "As PDF ",
                           "Incorprate Adjustments in Sales Total (  Penalty Interest)"};
    for (int i = 0; i < 7; ++i) Check1[i].setCaption(boxes[i]);
    Check1[0].Move(240, 2460, 3000, 285);
    Check1[1].Move(240, 2790, 3600, 285);
    Check1[4].Move(240, 3120, 3600, 285);
    Check1[2].Move(240, 3450, 4200, 285);
    Check1[5].Move(4560, 3450, 1200, 285);
    // The PDF box stays hidden until Form_Load has found custdet.dbf.
    Check1[5].setVisible(false);
    Check1[3].Move(240, 3780, 2200, 285);
    Combo2.Move(2500, 3750, 1800, 315);
    Check1[6].Move(240, 4110, 6000, 285);
    Check1[6].setToolTipText("Only for Weekly Format");

    Label1[5].Move(6480, 3480, 3480, 255);
    List2.Move(6480, 3780, 3480, 1620);
    List2.setFontName("Courier New");
    // Several groups may be marked; Options() turns each marked line into an excluded group.
    List2.setMultiSelect(vbMultiSelectSimple);
    List2.setToolTipText("Products in Product Group(s) selected will not appear in Sales Detail");

    Label1[6].Move(240, 4560, 1400, 255);
    Combo1.Move(1700, 4500, 3000, 315);
    Label1[7].Move(240, 4980, 1400, 255);
    Text1[3].Move(1700, 4920, 400, 315);
    Text1[3].setMaxLength(1);
    Label1[8].Move(2400, 4980, 1000, 255);
    Text1[4].Move(3500, 4920, 495, 315);
    Text1[4].setMaxLength(2);
    Text1[4].setToolTipText(
        "If printing 2  per page will print a minimum  number of lines (For spacing)");

    Label1[10].setCaption(
        "To send Email with attached PDF statements  (1)  check this box  (2) Produce report  "
        "(3)  Select Printer && Display.  (Only if Statement)");
    Label1[10].setWordWrap(true);
    Label1[10].Move(240, 5520, 9720, 495);
    Label1[11].setCaption(
        "Note: Reconciliation report can include payments outside date range specified. "
        "(Attached to invoices in the date range.)");
    Label1[11].setWordWrap(true);
    Label1[11].Move(240, 6060, 9720, 495);

    Frame4.setCaption("Output");
    Frame4.Move(240, 6660, 2400, 975);
    Option3.setCaption("Screen");
    Option4.setCaption("Printer");
    for (auto [i, o] : {std::pair{0, &Option3}, {1, &Option4}}) {
        o->setContainer(&Frame4);
        o->Move(120, 240 + i * 330, 2100, 285);
    }
    Option3.setValue(true);
    CommandButton* buttons[] = {&Command1, &Command2, &Command3};
    const char* captions[] = {"&Produce Report", "&Display", "E&xit"};
    for (int i = 0; i < 3; ++i) {
        buttons[i]->setCaption(captions[i]);
        buttons[i]->Move(2880 + i * 2400, 7020, 2160, 435);
    }
    ProcessMsg.Move(2880, 6660, 7080, 255);
    ProcessMsg.setVisible(false);

    Text1.on(&TextBox::GotFocus, [this](int Index) { SelectAll(Text1[Index]); });
    Text1.on(&TextBox::KeyPress, [this](int Index, int& k) { Text1_KeyPress(Index, k); });
    Text1.on(&TextBox::LostFocus, [this](int Index) { Text1_LostFocus(Index); });
    Text4.GotFocus = [this] { SelectAll(Text4); };
    Text4.KeyPress = [this](int& k) { EnterMovesTo(k, Text1[0]); };
    Text4.LostFocus = [this] { Text4_LostFocus(); };
    // Entering the name box sets SearchState to 0, so typing in it searches again.
    Text3.GotFocus = [this] {
        SelectAll(Text3);
        s_.SearchState = 0;
    };
    Text3.KeyPress = [this](int& k) { EnterMovesTo(k, Text1[0]); };
    // SearchState 3 marks text set by the program. Without this test, filling in the name of a
    // customer already found would start a new search.
    Text3.Change = [this] {
        if (s_.SearchState != 3) SearchCustName(s_, Text3.Text(), List1, 1);
    };
    Text3.LostFocus = [this] {
        // When focus goes to the match list, the list must stay visible for the pick to reach it.
        // Any other move hides it and looks the customer up by the code box.
        if (ActiveControl() == &List1) return;
        List1.setVisible(false);
        Text4_LostFocus();
    };
    List1.Click = [this] { PickFromList1(); };
    List1.ItemCheck = [this](int) { PickFromList1(); };
    Command1.Click = [this] { Command1_Click(); };
    Command2.Click = [this] {
        // ColReport is set only for the printer; Display itself is told whether the screen was
        // chosen.
        if (Option4.Value()) s_.Rep.ColReport = 1;
        Run.Display(Option3.Value());
    };
    Command3.Click = [this] { Unload(); };
}

void CustTran::Form_Load() {
    shared::Core& c = s_.core;
    s_.FormActive = 1;
    // The detail table is optional. Whether it exists decides what OpenTransTables is asked to
    // open, whether the PDF box shows and, later, the statement mode.
    hasCustdet_ = std::filesystem::exists(c.DataDir + "custdet.dbf");
    OpenTransTables(s_, hasCustdet_);
    Check1[5].setVisible(hasCustdet_);
    FillCustTypes(s_, 1, Combo1);
    Combo1.setListIndex(0);
    xb::Table* groups = c.DbHandle[ts::kGroup];
    for (int rc = xb::d4top(groups); rc == 0; rc = xb::d4skip(groups, 1)) {
        // The four-character group code must stay at the start of the line, because Options()
        // reads it back from there.
        const std::string g = shared::ReadRecord(c, ts::kGroup);
        List2.AddItem(FieldAt(g, 2, 4) + " " + shared::ReportText(FieldAt(g, 6, 25)));
    }
    // Days are added from 1 to 7, so list index 0 is day 1; Command1_Click adds this index to the
    // first round tag.
    for (int d = 1; d <= 7; ++d) Combo2.AddItem(s_.DayName[static_cast<std::size_t>(d)]);
    Combo2.setListIndex(0);

    // Padding lets the fixed offsets below be read from a short record, and zero bytes become
    // blanks so that Trim can remove them.
    std::string r = shared::PadRight(shared::ReadFormSettings(c, kOptionsRec), kOptionsLen);
    std::replace(r.begin(), r.end(), '\0', ' ');
    // Takes a column counted from 1, while the substr calls further down take offsets from 0.
    const auto box = [&](int col) {
        return shared::ToInt(r.substr(static_cast<std::size_t>(col - 1), 1)) != 0 ? vbChecked
                                                                                  : vbUnchecked;
    };
    for (int i = 0; i <= 4; ++i) Check1[i].setValue(box(1 + i));
    for (int i = 0; i <= 5; ++i) Check2[i].setValue(box(6 + i));
    Check1[6].setValue(box(75));
    // Held at 3 while the boxes are filled, so that restoring the name does not start a customer
    // search; set back to 0 at the end.
    s_.SearchState = 3;
    // Offset 19 is column 20. These offsets and widths must match the replace calls in
    // Form_Unload, or stored options come back in the wrong boxes.
    Text1[0].setText(shared::Trim(r.substr(19, 10)));
    Text1[1].setText(shared::Trim(r.substr(29, 10)));
    Text1[2].setText(shared::Trim(r.substr(39, 2)));
    Text1[3].setText(shared::Trim(r.substr(41, 1)));
    Text1[4].setText(shared::Trim(r.substr(42, 2)));
    Text3.setText(shared::Trim(r.substr(44, 25)));
    Text4.setText(shared::Trim(r.substr(69, 4)));
    s_.SearchState = 0;
}

void CustTran::Form_Activate() {
    if (s_.cfg.Config1.CodeSearchFirst() == "1")
        Text4.SetFocus();
    else
        Text3.SetFocus();
}

// When AskStop returns true the close is cancelled and the form stays open.
void CustTran::Form_QueryUnload(int& Cancel, int /*UnloadMode*/) {
    if (Run.AskStop()) Cancel = 1;
}

void CustTran::Form_Unload(int& /*Cancel*/) {
    shared::Core& c = s_.core;
    CloseTables(s_);
    // StmtMode lives in the shared state, so it is cleared here rather than left set after this
    // form has gone.
    s_.Rep.StmtMode = 0;
    s_.FormActive = 0;
    // Starting from blanks leaves the unused columns blank; the ticks are written as '1' or '0' in
    // the columns Form_Load reads.
    std::string r(kOptionsLen, ' ');
    const auto put = [&](int col, bool v) { r[static_cast<std::size_t>(col - 1)] = v ? '1' : '0'; };
    for (int i = 0; i <= 4; ++i) put(1 + i, Check1[i].Value() == vbChecked);
    for (int i = 0; i <= 5; ++i) put(6 + i, Check2[i].Value() == vbChecked);
    put(75, Check1[6].Value() == vbChecked);
    // Each width equals the maximum length of its box. The text put in must be exactly as wide as
    // the part it replaces, or every later column would shift.
    r.replace(19, 10, shared::PadRight(Text1[0].Text(), 10));
    r.replace(29, 10, shared::PadRight(Text1[1].Text(), 10));
    r.replace(39, 2, shared::PadRight(Text1[2].Text(), 2));
    r.replace(41, 1, shared::PadRight(Text1[3].Text(), 1));
    r.replace(42, 2, shared::PadRight(Text1[4].Text(), 2));
    r.replace(44, 25, shared::PadRight(Text3.Text(), 25));
    r.replace(69, 4, shared::PadRight(Text4.Text(), 4));
    try {
        shared::WriteFormSettings(c, kOptionsRec, r);
    } catch (const os::Error&) {
        // A failed write is reported and the form still closes; only the options of this session
        // are lost.
        c.Files.close(3);
        MsgBox("The options could not be stored in config2.dat!");
    }
}

void CustTran::Form_KeyDown(int& KeyCode, int /*Shift*/) {
    if (KeyCode == vbKeyEscape) {
        // Setting KeyCode to 0 uses the key up, so the focused control does not act on it as well.
        KeyCode = 0;
        Unload();
    } else if (KeyCode == vbKeyF1) {
        KeyCode = 0;
        // The lookup is handed over as a callback, so a picked code goes through the same steps as
        // a typed one.
        PickCustomer(s_, Text4, Text1[0], [this] { Text4_LostFocus(); });
    } else if (KeyCode == vbKeyF2) {
        KeyCode = 0;
        // The focused box was never left: normalise it as leaving would.
        for (int i = 0; i < 5; ++i) LeaveFocused(Text1[i], [this, i] { Text1_LostFocus(i); });
        LeaveFocused(Text4, [this] { Text4_LostFocus(); });
        // Leaving the name box leaves the code box too.
        if (ActiveControl() == &Text3 && !shared::Trim(Text4.Text()).empty()) Text4_LostFocus();
        Command1_Click();
    }
}

// Enter leads from the From date to the to date and on to the produce button; the other boxes of
// the array are left alone.
void CustTran::Text1_KeyPress(int Index, int& KeyAscii) {
    if (Index == 0)
        EnterMovesTo(KeyAscii, Text1[1]);
    else if (Index == 1)
        EnterMovesTo(KeyAscii, Command1);
}

// The text CheckDate returns replaces what was typed. If that is blank, Command1_Click refuses to
// produce the report.
void CustTran::Text1_LostFocus(int Index) {
    if (Index == 0 || Index == 1)
        Text1[Index].setText(shared::CheckDate(s_.core, Text1[Index].Text()));
    else if (Index == 2)
        Text1[2].setText(shared::IntPadLeft(Text1[2].Text(), 2));
}

// Normalises the code, then fills the name and the invoice-period caption from the customer
// record. Code "0000" stands for all customers and needs no seek.
void CustTran::Text4_LostFocus() {
    shared::Core& c = s_.core;
    const std::string code = shared::PadCode(Text4.Text(), 4);
    // Text3 is written below, and its Change event must not take that for typing.
    s_.SearchState = 3;
    Text4.setText(code);
    if (code == "0000") {
        Text3.setText("All customers");
        Label1[9].setCaption("");
    } else {
        // The seek is by customer code, so the code index has to be the selected one first.
        shared::SelectTag(c, ts::kCustCodeTag);
        const bool found = shared::SeekRecord(c, code, ts::kCustomer) == 0;
        const std::string r = c.RecStr;
        // An unknown code blanks the name here without a message; Command1_Click reports it when
        // the report is asked for.
        Text3.setText(found ? FieldAt(r, cu::NAME) : std::string(25, ' '));
        const std::string p = FieldAt(r, cu::INVPERIOD);
        std::string caption = Label1[9].Caption();
        if (p == "1")
            caption = "Weekly";
        else if (p == "2")
            caption = "Fortnightly";
        else if (p == "3" || p == "4")
            caption = "Monthly";
        else if (p > "8")
            caption = "Contract";
        if (FieldAt(r, cu::CASHDAILY) == "1") caption += "   /Cash Daily";
        Label1[9].setCaption(caption);
    }
    s_.SearchState = 0;
}

void CustTran::PickFromList1() {
    if (List1.ListIndex() < 0) return;
    // A list line holds the name in its first 25 characters, two more characters, then the
    // four-character code: 31 in all. Padding keeps both substr calls in range.
    const std::string line = shared::PadRight(List1.List(List1.ListIndex()), 31);
    s_.SearchState = 3;
    Text3.setText(line.substr(0, 25));
    Text4.setText(line.substr(27, 4));
    s_.SearchState = 0;
    // Focus moves on to the From date before the list that held it is hidden.
    Text1[0].SetFocus();
    List1.setVisible(false);
}

// Gathers what the boxes alone decide. Command1_Click adds the report type, format, detail and
// statement flags afterwards, and the e-mail address for each customer.
TranOptions CustTran::Options() const {
    TranOptions o;
    o.AdjustInSales = Check1[6].Value() == vbChecked;
    o.MinLines = Text1[4].Text();
    for (int i = 0; i < List2.ListCount(); ++i)
        if (List2.Selected(i)) o.ExcludedGroups.push_back(List2.List(i).substr(0, 4));
    o.FromText = Text1[0].Text();
    o.ToText = Text1[1].Text();
    return o;
}

// Decides whether the walk over all customers takes this record. A customer typed by code does not
// pass through here.
bool CustTran::Selected(const std::string& cust, int periodMask, int round) const {
    if (FieldAt(cust, cu::SUSPENDED) == "1" && Check1[4].Value() != vbChecked) return false;
    if (Check2[5].Value() != vbChecked) {
        // The Daily box goes by the cash-daily flag, not by the invoice period, so a weekly
        // customer who is cash daily passes with Daily ticked alone.
        const bool cash = Check2[0].Value() == vbChecked && FieldAt(cust, cu::CASHDAILY) == "1";
        const int p = shared::ToInt(FieldAt(cust, cu::INVPERIOD));
        // Bit p of the mask stands for period p. Weekly and Fortnightly ticked give 2 + 4 = 6, so
        // period 2 (bit value 4) passes and period 3 (8) does not. Periods above 4 need "All
        // Customers" or the cash-daily match.
        const bool period = p <= 4 && (periodMask & (1 << p)) != 0;
        if (!cash && !period) return false;
    }
    // Round 0 means no round test; otherwise the customer's round on day 1 is the one compared.
    if (round != 0 && shared::ToInt(FieldAt(cust, cu::ROUNDNO(1))) != round) return false;
    const int type = Combo1.ListIndex();
    // List entry 0 takes every type. Other entries become a character counted on from '0', so
    // entry 3 looks for '3' and entry 10 for ':'.
    if (type != 0 && FieldAt(cust, cu::CUSTTYPE) != std::string(1, static_cast<char>('0' + type)))
        return false;
    if (Check1[1].Value() != vbChecked) {
        const std::string code = FieldAt(cust, cu::CODE);
        for (int i = 1; i <= 5; ++i)
            if (s_.ContraCodes[static_cast<std::size_t>(i)] == code) return false;
    }
    return true;
}

// Checks the input, starts the run, sets the shared period and statement mode, prints the header,
// then passes one customer or each selected one to Ctrans. Nothing is printed before all checks
// have passed.
void CustTran::Command1_Click() {
    // The loop below handles events while it runs, so a second click can arrive in the middle of a
    // report; it is ignored.
    if (Run.Running()) return;
    shared::Core& c = s_.core;
    c.ReportNo = 3;
    shared::SelectTag(c, ts::kCustCodeTag);
    const int format = Option5.Value() ? kDaily : Option9.Value() ? kMonthly : kWeekly;
    const bool contraBox = Check1[1].Value() == vbChecked;
    // Including contra accounts forces the chronological report, even with Reconciliation chosen.
    const int type = contraBox || !Option2.Value() ? 0 : 1;
    const std::string code = shared::PadCode(Text4.Text(), 4);
    // An address is needed only for a chronological statement as PDF, and only where the detail
    // table exists.
    const bool pdf = type == 0 && hasCustdet_ && Check1[2].Value() == vbChecked &&
                     Check1[5].Value() == vbChecked;
    // Every check is made; the last one failing gives the message.
    std::string msg;
    if (shared::RTrim(Text1[0].Text()).empty()) msg = kNoDate;
    if (shared::RTrim(Text1[1].Text()).empty()) msg = kNoDate;
    if (contraBox && format != kWeekly)
        msg = "Must be Weekly Type to include Contra Customer Account!";
    std::string cust;
    if (code != "0000") {
        if (shared::SeekRecord(c, code, ts::kCustomer) != 0)
            msg = "Customer Not Found!";
        else
            cust = c.RecStr;
    }
    std::optional<std::string> email;
    // These checks need a customer record, so they are left out for all customers and after an
    // earlier error. In the all-customers walk a missing address skips the customer instead.
    if (msg.empty() && !cust.empty()) {
        // IsContra is given nothing but the state, so the record has to be in place before the
        // call.
        s_.CustRec = cust;
        // A contra account typed alone is reported by weeks, as with the contra box.
        if (type == 0 && format != kWeekly && IsContra(s_) != 0)
            msg = "Must be Weekly Type to include Contra Customer Account!";
        else if (pdf && !(email = StatementEmail(s_, code)))
            msg = "No valid email address!!";
    }
    if (!msg.empty()) {
        MsgBox(msg);
        return;
    }
    // The shared values below are changed only once the run has begun; a refused start leaves them
    // as they were.
    if (!Run.Begin(9, ReportRun::Mark::NotBusy)) return;
    // Each product and day priced is read once a run.
    const shared::PriceMemoRun prices(s_.PriceMemo);
    s_.Rep.StmtMode = 0;
    // Counts three conditions: with the detail table present and the statement box ticked but no
    // PDF it is 2. Only 3, all of them together, asks for an e-mail address per customer. A
    // reconciliation stays at 0.
    if (type == 0)
        s_.Rep.StmtMode = static_cast<std::int16_t>((hasCustdet_ ? 1 : 0) +
                                                    (Check1[2].Value() == vbChecked ? 1 : 0) +
                                                    (Check1[5].Value() == vbChecked ? 1 : 0));
    // A monthly report starts on the first of the month: a day of 17 becomes 01, and month and
    // year stand. This must come before PeriodFrom is taken from the box.
    if (format == kMonthly && Text1[0].Text().size() >= 2)
        Text1[0].setText("01" + Text1[0].Text().substr(2));
    s_.PeriodFrom = shared::DmyToYmd(Text1[0].Text());
    s_.PeriodTo = shared::DmyToYmd(Text1[1].Text());
    const int round = shared::ToInt(Text1[2].Text());
    const int perPage = shared::ToInt(Text1[3].Text());
    ProcessMsg.setVisible(true);
    // Builds the mask Selected() tests, one bit per box. Box 5, "All Customers", is left out
    // because Selected() reads it directly.
    int mask = 0;
    for (int i = 0; i <= 4; ++i)
        if (Check2[i].Value() == vbChecked) mask += 1 << i;
    xb::Table* custs = c.DbHandle[ts::kCustomer];
    // The walk follows the selected index, so a round tag gives drop order for the chosen day;
    // list index 0 takes the first of these tags.
    if (Check1[3].Value() == vbChecked && Combo2.ListIndex() >= 0)
        shared::SelectTag(c, ts::kCustRoundTag + Combo2.ListIndex());

    TranOptions o = Options();
    o.Params.Type = type;
    o.Params.Format = format;
    o.Params.Detail = Check1[0].Value() == vbChecked;
    o.Params.Statement = Check1[2].Value() == vbChecked;
    const bool statement = o.Params.Statement;
    // Shortens the year for the title: the first six characters, then the ninth and tenth, turn
    // dd/mm/yyyy into dd/mm/yy.
    const auto dmy = [](const std::string& t) {
        const std::string p = shared::PadRight(t, 10);
        return p.substr(0, 6) + p.substr(8, 2);
    };
    if (type == 1) {
        Run.Header(" 9 80  210 1232 4410 5611 6711",
                   statement ? ""
                             : " Reconciliation Report " + dmy(Text1[0].Text()) + " to " +
                                   dmy(Text1[1].Text()) + ". ",
                   "#7  Invoice / Statements" + std::string(60, ' ') + "Payments",
                   " Date      Amount" + std::string(26, ' ') + "Date rec'd     Amount   Balance");
    } else {
        // Indexed by the format value, so the texts must stand at the values of kDaily, kWeekly
        // and kMonthly; the empty entries only fill the gaps.
        const char* heads[] = {"", "# 5 As Daily Invoices",   "# 5 As Weekly Invoices", "",
                               "", "# 5  As Monthly Invoices"};
        Run.Header(
            " 9 82  210 1235 4711 5811 6911",
            statement ? ""
                      : " Chronological Report " + dmy(Text1[0].Text()) + " to " +
                            dmy(Text1[1].Text()) + ". ",
            statement ? "" : heads[format],
            statement ? " " : " Date" + std::string(45, ' ') + "   DR       CR     BALANCE ");
    }
    // Ctrans writes through this sink, so its lines land in the same report as the header and the
    // separators.
    const LineSink print = [this](const std::string& l) { Run.Print(l); };
    if (code != "0000") {
        // The record comes from the seek made during the checks, and so does the address, so
        // neither is read again.
        s_.CustRec = cust;
        ProcessMsg.setCaption("Processing " + shared::ReportText(FieldAt(cust, cu::NAME)));
        if (email) o.Email = *email;
        Ctrans(s_, o, print);
    } else {
        int count = 0;
        for (int rc = xb::d4top(custs); rc == 0; rc = xb::d4skip(custs, 1)) {
            const std::string rec = shared::ReadRecord(c, ts::kCustomer);
            ProcessMsg.setCaption(shared::ReportText(FieldAt(rec, cu::NAME)));
            if (!Selected(rec, mask, round)) continue;
            s_.CustRec = rec;
            // The options object is shared by the whole walk; without clearing, one customer's
            // address could pass to the next.
            o.Email.clear();
            if (s_.Rep.StmtMode == 3) {
                email = StatementEmail(s_, FieldAt(rec, cu::CODE));
                // With PDF statements, a customer without a usable address is passed over and the
                // walk goes on.
                if (!email) continue;
                o.Email = *email;
            }
            ProcessMsg.setCaption("Processing " + shared::ReportText(FieldAt(rec, cu::NAME)));
            // The block may read the customer table: the walk goes on from this record.
            const long at = xb::d4recNoLow(custs);
            Ctrans(s_, o, print);
            xb::d4goLow(custs, at, 0);
            // A true result ends the walk early; the lines printed so far still go through Finish.
            if (Run.Events()) break;
            // PDF statements get no dividing line and do not count towards customers per page.
            if (s_.Rep.StmtMode == 3) continue;
            Run.Print("# 2" + std::string(160, '-'));
            Run.Print("");
            // With perPage 2 a new page follows the second, fourth and sixth customer printed.
            // With 0 the count is never raised and no page break is forced.
            if (perPage > 0 && ++count >= perPage) {
                Run.Print("NeNewPage");
                count = 0;
            }
        }
    }
    Run.Finish();
    ProcessMsg.setVisible(false);
    Command2.SetFocus();
    // The walk may have left a round tag selected, so the code index is chosen again.
    shared::SelectTag(c, ts::kCustCodeTag);
}

}  // namespace vezo
