// The sales-to-customers form: its boxes, the customer code and name search of the Type 2
// report, the checks of "&Produce Report", and the Type 2 report (one customer's deliveries date
// by date with round, docket number, quantity, product and schedules).
#include "vezo/reports/Csales.h"

#include "platform/forms/Constants.h"
#include "platform/xbase/Calls.h"
#include "shared/records/DateEntry.h"
#include "shared/records/RecordFields.h"
#include "shared/records/Tables.h"
#include "shared/reports/ReportText.h"
#include "shared/schema/Tables.h"
#include "shared/text/DateHelpers.h"
#include "shared/text/TextHelpers.h"
#include "vezo/core/CustSearch.h"
#include "vezo/core/Slots.h"
#include "vezo/core/State.h"

namespace vezo {

using namespace forms;
using shared::FieldAt;
namespace cu = shared::schema::customer;
namespace ip = shared::schema::invprod;
namespace pr = shared::schema::product;

// Builds the form and runs one of two reports from the boxes it holds. A customer can come from
// the code box, the name search list or the F1 search form, and these ways meet in
// Text1_LostFocus, which looks the code up and fills the name and address. Command1_Click either
// hands over to DocketReport for Type 2 or walks the rounds itself for Type 1. Both set the period
// and week in the shared state before reading, and write through Run between Begin and Finish.
// Table and tag slots filled in Form_Load are used by number throughout.
Csales::Csales(State& s) : Form(s.core.Rt, "Csales"), Run(s, *this, 6), s_(s) {
    setCaption("Sales to Customers");
    setBorderStyle(vbFixedDialog);
    setMinButton(false);
    setMaxButton(false);
    setKeyPreview(true);
    Move(0, 0, 9600, 6900);

    const char* labels[] = {"From",     "to",      "From Round",   "Show number over",
                            "To Round", "Litres ", "Customer Code"};
    for (int i = 0; i < 7; ++i) Label1[i].setCaption(labels[i]);
    Label1[0].Move(240, 240, 700, 255);
    Text1[0].Move(1000, 180, 1455, 315);
    Label1[1].Move(2600, 240, 400, 255);
    Text1[1].Move(3060, 180, 1455, 315);
    Label1[2].Move(240, 660, 1100, 255);
    Text1[2].Move(1400, 600, 495, 315);
    Label1[4].Move(2100, 660, 1000, 255);
    Text1[4].Move(3120, 600, 495, 315);
    Text1[4].setToolTipText("Leave Blank for one Round Only");
    Text1[0].setMaxLength(10);
    Text1[1].setMaxLength(10);
    Text1[2].setMaxLength(2);
    Text1[4].setMaxLength(2);
    Option2[0].setCaption("Type 1 Sale Nos.");
    Option2[1].setCaption("Type 2 Sale Details");
    Option2[0].Move(4800, 180, 3000, 285);
    Option2[1].Move(4800, 480, 3000, 285);
    // Type 2 is chosen when the form opens.
    Option2[1].setValue(true);
    Label3.setCaption("Note: Date span should be within a single week for Type 1 report");
    Label3.Move(240, 1020, 9000, 255);

    Frame1.setCaption("For Type 1 report");
    Frame1.Move(240, 1380, 9000, 2280);
    Check1.setCaption("Include Names");
    Check2.setCaption("Exclude customer if non inventory sales only");
    Check4.setCaption("No Round Detail");
    Check3[0].setCaption("Normal Customers");
    Check3[1].setCaption("Contract Customers");
    Check3[2].setCaption("Drop Order  for");
    // Put into the frame before being moved, since the positions below are measured from the
    // corner of Frame1 and not from the form.
    for (Control* ctl :
         std::initializer_list<Control*>{&Check1, &Check2, &Check4, &Check3[0], &Check3[1],
                                         &Check3[2], &Combo1, &Label1[3], &Text1[3], &Label1[5]})
        ctl->setContainer(&Frame1);
    Check1.Move(120, 300, 3000, 285);
    Check2.Move(120, 600, 4500, 285);
    Label1[3].Move(120, 960, 1700, 255);
    Text1[3].Move(1900, 900, 700, 315);
    Label1[5].Move(2700, 960, 800, 255);
    Check4.Move(4800, 300, 3000, 285);
    Check3[0].Move(4800, 600, 3000, 285);
    Check3[1].Move(4800, 900, 3000, 285);
    Check3[2].Move(120, 1380, 1800, 285);
    Combo1.Move(2000, 1320, 1800, 315);
    // Check3[2] is left out, so a Type 1 report starts in customer code order until the user asks
    // for a day's drop order.
    for (CheckBox* b : {&Check1, &Check2, &Check4, &Check3[0], &Check3[1]}) b->setValue(vbChecked);

    Frame2.setCaption("For Type 2 report");
    Frame2.Move(240, 3780, 9000, 1500);
    for (Control* ctl :
         std::initializer_list<Control*>{&Label1[6], &Text1[5], &Text1[6], &Label1[11]})
        ctl->setContainer(&Frame2);
    Label1[6].Move(120, 360, 1400, 255);
    Text1[5].Move(1600, 300, 735, 315);
    Text1[5].setMaxLength(4);
    Text1[6].Move(2500, 300, 3615, 315);
    Text1[6].setMaxLength(25);
    Label1[11].Move(120, 720, 8760, 615);
    // A fixed-width font keeps the columns of the name search in line.
    for (int i = 5; i <= 6; ++i) Text1[i].setFontName("Courier New");
    List2.setFontName("Courier New");
    // The list lies on the form, not in Frame2, so its place is worked out from both: 240 + 2500 =
    // 2740 puts it under the left edge of the name box. It stays hidden at first.
    List2.Move(2740, 4380, 4800, 1800);
    List2.setVisible(false);

    Frame3.setCaption("Output");
    Frame3.Move(240, 5400, 3000, 975);
    Option1[0].setCaption("Screen");
    Option1[1].setCaption("Printer");
    for (int i = 0; i < 2; ++i) {
        Option1[i].setContainer(&Frame3);
        Option1[i].Move(120, 240 + i * 330, 2700, 285);
    }
    Option1[0].setValue(true);
    CommandButton* buttons[] = {&Command1, &Command2, &Command3};
    const char* captions[] = {"&Produce Report", "&Display ", "E&xit"};
    for (int i = 0; i < 3; ++i) {
        buttons[i]->setCaption(captions[i]);
        buttons[i]->Move(3480 + i * 1920, 5700, 1800, 435);
    }

    // Selects the whole text on entry, so that typing replaces it.
    Text1.on(&TextBox::GotFocus, [this](int Index) {
        Text1[Index].setSelStart(0);
        Text1[Index].setSelLength(static_cast<int>(Text1[Index].Text().size()));
    });
    Text1.on(&TextBox::KeyPress, [this](int Index, int& k) { Text1_KeyPress(Index, k); });
    Text1.on(&TextBox::LostFocus, [this](int Index) { Text1_LostFocus(Index); });
    Text1.on(&TextBox::Change, [this](int Index) {
        // Only the name box starts a search. State 3 marks text the program itself is putting in;
        // without this test, filling in the name of a looked-up code would start a new search.
        if (Index != 6 || s_.SearchState == 3) return;
        SearchCustName(s_, Text1[6].Text(), List2, 17);
        // State 2 after the search sends the focus on to the report button, which also makes the
        // name box run its leaving step.
        if (s_.SearchState == 2) Command1.SetFocus();
    });
    // A click and a tick in the list both pick the customer.
    List2.Click = [this] { PickFromList2(); };
    List2.ItemCheck = [this](int) { PickFromList2(); };
    Command1.Click = [this] { Command1_Click(); };
    Command2.Click = [this] { Run.Display(Option1[0].Value()); };
    Command3.Click = [this] { Unload(); };
}

void Csales::Form_Load() {
    shared::Core& c = s_.core;
    s_.FormActive = 1;
    // Stores the handle of a further index of an open table, so that the order can be switched
    // later by slot number.
    const auto tag = [&](int slot, const std::string& name, int tagSlot) {
        c.TagHandle[static_cast<std::size_t>(tagSlot)] =
            xb::d4tag(c.DbHandle[static_cast<std::size_t>(slot)], name.c_str());
    };
    shared::OpenTable(c, "customer", 1, "CODE", 1);
    tag(1, "NAME", 2);
    shared::OpenTable(c, "invprod", 4, "CCODE", 4);
    // The last number is the tag slot: 3 here, because slot 2 already holds the customer NAME tag.
    shared::OpenTable(c, "product", 2, "CODE", 3);
    // Opened under the same setting that DocketReport tests before it looks anything up in slot
    // 15.
    if (s_.cfg.Config3.DocketNoEntry() == "1") shared::OpenTable(c, "docketno", 15, "CODE", 15);
    // Cleared so that a state left by another form does not hold back the name search.
    s_.SearchState = 0;
    for (int d = 1; d <= 7; ++d) {
        // ROUND1 to ROUND7 go to tag slots 5 to 11. The days are added to the box in the same
        // order, so list index 0 belongs to slot 5; Command1_Click relies on this.
        tag(1, "ROUND" + std::to_string(d), d + 4);
        Combo1.AddItem(s_.DayName[static_cast<std::size_t>(d)]);
    }
    Combo1.setListIndex(0);
}

void Csales::Form_Unload(int& /*Cancel*/) {
    s_.FormActive = 0;
    // Closes the tables that Form_Load opened, as the form is done with their slots.
    CloseTables(s_);
}

void Csales::Form_KeyDown(int& KeyCode, int /*Shift*/) {
    if (KeyCode == vbKeyF1) {
        // Set to zero so that the key is not handled a second time by the focused control.
        KeyCode = 0;
        // Cleared first, so that leaving the search without a choice does not bring back an
        // earlier pick.
        s_.PickedCode.clear();
        s_.OpenForm("CustSrch");
        if (!s_.PickedCode.empty()) {
            Text1[5].setText(s_.PickedCode);
            // Called by hand, because setting the text does not make the box lose the focus and
            // the name would not be filled in.
            Text1_LostFocus(5);
            Command1.SetFocus();
        }
    } else if (KeyCode == vbKeyF2) {
        KeyCode = 0;
        // The focused box was never left: normalise it as leaving would.
        for (int i = 0; i < 7; ++i)
            if (ActiveControl() == &Text1[i]) Text1_LostFocus(i);
        Command1_Click();
    } else if (KeyCode == vbKeyEscape) {
        KeyCode = 0;
        Unload();
    }
}

// Enter walks through the boxes: from date, to date, from round, to round, customer, then the
// report button. The threshold box, index 3, goes straight to the button by the default case.
void Csales::Text1_KeyPress(int Index, int& KeyAscii) {
    switch (Index) {
        case 0:
            EnterMovesTo(KeyAscii, Text1[1]);
            break;
        case 1:
            EnterMovesTo(KeyAscii, Text1[2]);
            break;
        case 2:
            EnterMovesTo(KeyAscii, Text1[4]);
            break;
        case 4:
            // The setting decides whether the user lands on the code or on the name.
            EnterMovesTo(KeyAscii, s_.cfg.Config1.CodeSearchFirst() == "1" ? Text1[5] : Text1[6]);
            break;
        default:
            EnterMovesTo(KeyAscii, Command1);
            break;
    }
}

// Brings a box into its standard form when it is left: dates are checked, rounds made two
// characters wide, customers looked up. Index 3 is left as typed.
void Csales::Text1_LostFocus(int Index) {
    shared::Core& c = s_.core;
    if (Index == 0 || Index == 1) {
        Text1[Index].setText(shared::CheckDate(c, Text1[Index].Text()));
    } else if (Index == 2 || Index == 4) {
        // A fixed width matters because DocketReport compares rounds as text.
        Text1[Index].setText(shared::IntPadLeft(Text1[Index].Text(), 2));
    } else if (Index == 5 || Index == 6) {
        if (Index == 6) List2.setVisible(false);
        // Leaving the name box also looks up by the code box, so a name typed without picking a
        // customer is replaced by the name that belongs to the code.
        const std::string code = shared::PadCode(Text1[5].Text(), 4);
        // Held at 3 while the boxes are filled and put back to 0 at the end, so that the Change
        // event of the name box does not search.
        s_.SearchState = 3;
        Text1[5].setText(code);
        // Looked up by code whatever order a Type 1 run left the table in.
        xb::d4tagSelect(c.DbHandle[1], c.TagHandle[1]);
        const bool found = shared::SeekRecord(c, code, 1) == 0;
        const std::string r = c.RecStr;
        Label1[11].setCaption(shared::RTrim(FieldAt(r, cu::DELIVADDR(1))) + " " +
                              shared::RTrim(FieldAt(r, cu::DELIVADDR(2))) + "\r" + "Tel " +
                              FieldAt(r, cu::PHONE));
        // An unknown code clears the name with 25 blanks, the full length of the box.
        Text1[6].setText(found ? FieldAt(r, cu::NAME) : std::string(25, ' '));
        s_.SearchState = 0;
    }
}

void Csales::PickFromList2() {
    // Without a selected row there is nothing to pick.
    if (List2.ListIndex() < 0) return;
    // The customer code sits in characters 28 to 31 of the row. Padding to 31 keeps the cut below
    // within the text even when a row is shorter.
    const std::string line = shared::PadRight(List2.List(List2.ListIndex()), 31);
    s_.SearchState = 3;
    Text1[5].setText(line.substr(27, 4));
    s_.SearchState = 0;
    // Fills the name and address for the code just set, and puts the search state back to 0
    // itself.
    Text1_LostFocus(5);
    // The focus leaves the list before the list is hidden.
    Command1.SetFocus();
    List2.setVisible(false);
}

void Csales::Command1_Click() {
    // A second click or F2 while a report is running does nothing.
    if (Run.Running()) return;
    if (Option2[1].Value()) {
        DocketReport();
        return;
    }
    shared::Core& c = s_.core;
    if (shared::RTrim(Text1[0].Text()).empty() || shared::RTrim(Text1[1].Text()).empty()) {
        MsgBox("You must specify a Valid Date!");
        return;
    }
    if (!Run.Begin(8, ReportRun::Mark::NotBusy)) return;
    // A day's round and drop order, else code order (also for a day typed that is not listed).
    xb::Table* custs = c.DbHandle[1];
    // Index 0 of the day box is tag slot 5, so the third day, index 2, selects ROUND3 in slot 7.
    if (Check3[2].Value() == vbChecked && Combo1.ListIndex() >= 0)
        xb::d4tagSelect(custs, c.TagHandle[static_cast<std::size_t>(Combo1.ListIndex() + 5)]);
    else
        xb::d4tagSelect(custs, c.TagHandle[1]);
    s_.PeriodFrom = shared::DmyToYmd(Text1[0].Text());
    s_.PeriodTo = shared::DmyToYmd(Text1[1].Text());
    shared::SetWeekOf(c, s_.PeriodFrom);
    Threshold_ = static_cast<long>(shared::RoundEven(shared::NumVal(Text1[3].Text())));
    const int from = shared::ToInt(Text1[2].Text());
    const int to = shared::ToInt(Text1[4].Text());
    // Blank From and To give rounds 1 to 99; To 8 alone gives 1 to 8; 5 and 8 give 5 to 8. From 5
    // alone falls to the other branch, which prints that one round with its own total.
    if (to > 0 || from == 0) {
        const int first = from == 0 ? 1 : from;
        const int last = to == 0 ? 99 : to;
        if (Check4.Value() == vbChecked)
            AllNoDetail(first, last);
        else
            AllRounds(first, last);
    } else {
        Type1Header(false);
        Rounds one;
        one.round = shared::IntPadLeft(Text1[2].Text(), 2);
        const Counts n = CustomerWalk(one);
        Summary(n, "# 5  Total of Customers for Round " + one.round + "=");
    }
    Run.Finish();
    Command2.SetFocus();
    // Released once the report is finished and the focus is on the display button.
    s_.Busy = 0;
}

// Prints one customer's deliveries, going through the period day by day and, for each day, through
// the customer's lines from that day's week onwards.
void Csales::DocketReport() {
    shared::Core& c = s_.core;
    std::string msg;
    if (shared::RTrim(Text1[0].Text()).empty() || shared::RTrim(Text1[1].Text()).empty())
        msg = "You must specify a Valid Date!";
    xb::d4tagSelect(c.DbHandle[1], c.TagHandle[1]);
    // The customer is checked after the dates and sets the message anew, so with both missing the
    // user is told about the customer. An empty box gives "No customer!" and a code not in the
    // table "No Customer!".
    if (shared::Trim(Text1[5].Text()).empty())
        msg = "No customer!";
    else if (shared::SeekRecord(c, Text1[5].Text(), 1) != 0)
        msg = "No Customer!";
    else
        s_.CustRec = c.RecStr;
    if (!msg.empty()) {
        MsgBox(msg);
        return;
    }
    // Begun after the checks, so a refused request does not start a report.
    if (!Run.Begin(8, ReportRun::Mark::NotBusy)) return;
    s_.PeriodFrom = shared::DmyToYmd(Text1[0].Text());
    s_.PeriodTo = shared::DmyToYmd(Text1[1].Text());
    shared::SetWeekOf(c, s_.PeriodFrom);
    const std::string& cust = s_.CustRec;
    const std::string code = FieldAt(cust, cu::CODE);
    Run.Header(" 9 75  210 13 2 1615 32 3 3930 70 2",
               " Sales to Customer " + Text1[0].Text() + "  to  " + Text1[1].Text(),
               "# 5  " + shared::PadRight(shared::ReportText(FieldAt(cust, cu::NAME)), 25),
               "  Date      Rd   Docket No     Qty    Product" + std::string(24, ' ') + "ST");

    // A blank or zero From round means all rounds, whatever To holds. With From 5 and To blank, hi
    // equals lo and just round 5 is printed.
    bool all = shared::ToInt(Text1[2].Text()) == 0;
    const std::string lo = shared::IntPadLeft(Text1[2].Text(), 2);
    const std::string hi =
        shared::ToInt(Text1[4].Text()) == 0 ? lo : shared::IntPadLeft(Text1[4].Text(), 2);
    const bool dockets = s_.cfg.Config3.DocketNoEntry() == "1";
    xb::Table* lines = c.DbHandle[4];
    // Dates are held as yyyymmdd text, so comparing them as strings puts them in date order.
    std::string day = s_.PeriodFrom;
    do {
        // Sets the week that holds this day; the seek below uses it in its key, so it must be set
        // again for each day.
        shared::SetWeekOf(c, day);
        bool first = true;
        // Result 2 is accepted beside 0, since a seek without an exact match can still rest on a
        // later record. The test on customer and period below then decides whether that record is
        // wanted.
        for (int rc = shared::SeekRecord(c, code + c.TransWeek, 4);
             (rc == 0 || rc == 2) && !xb::d4eof(lines); rc = xb::d4skip(lines, 1)) {
            const std::string line = shared::ReadRecord(c, 4);
            // Lines past the period or of another customer end the walk.
            if (FieldAt(line, ip::DATE) > s_.PeriodTo || FieldAt(line, ip::CUSTCODE) != code) break;
            const std::string truck = FieldAt(line, ip::TRUCK);
            // Compared as text, which works because both limits were brought to two characters.
            if (!all && (truck < lo || truck > hi)) continue;
            for (int i = 1; i <= 7; ++i) {
                // A line carries seven daily quantities counted from its date. For a line dated
                // 20240812 and the day 20240814, i = 3 matches (12 + 2), so QTY(3) is the one
                // printed and the others wait for their own day.
                if (shared::AddDays(FieldAt(line, ip::DATE), i - 1) != day) continue;
                // Days without a positive quantity are left out.
                if (shared::ToInt(FieldAt(line, ip::QTY(i))) <= 0) continue;
                shared::SeekRecord(c, FieldAt(line, ip::PRODCODE), 2);
                s_.ProdRec = c.RecStr;
                // Starts as 28 blanks so that the docket column prints empty when docket numbers
                // are not in use.
                std::string docket(28, ' ');
                if (dockets) {
                    // The docket is found by customer, day and round together, as a customer may
                    // have deliveries on several rounds in one day.
                    shared::SeekRecord(c, code + day + truck, 15);
                    docket = shared::PadRight(c.RecStr, 28);
                }
                // The date is printed on the first line of a day; the lines after it get ten
                // blanks, which keeps the columns in place.
                Run.Print(
                    " " + (first ? shared::YmdToDmy(day) : std::string(10, ' ')) + " " + truck +
                    " " + shared::PadRight(FieldAt(docket, 16, 10), 10) + std::string(6, ' ') +
                    FieldAt(line, ip::QTY(i)) + std::string(4, ' ') +
                    shared::PadRight(FieldAt(s_.ProdRec, pr::CODE), 4) + " " +
                    shared::PadRight(shared::ReportText(FieldAt(s_.ProdRec, pr::DESCRIPTN)), 25) +
                    " " + FieldAt(line, ip::PRICESCHED) + FieldAt(line, ip::TAXONSCHED));
                // Set after a line is really printed, so skipped lines do not use up the day's
                // date.
                first = false;
            }
        }
        day = shared::AddDays(day, 1);
    } while (day <= s_.PeriodTo);
    // The report is closed before the display button gets the focus, so that it is complete when
    // shown.
    Run.Finish();
    Command2.SetFocus();
    s_.Busy = 0;
}

}  // namespace vezo
