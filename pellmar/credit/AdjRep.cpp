// The adjustments report form and report 87.
#include "pellmar/credit/AdjRep.h"

#include <algorithm>

#include "pellmar/core/Printing.h"
#include "pellmar/core/State.h"
#include "pellmar/core/TextProcs.h"
#include "platform/forms/Constants.h"
#include "platform/xbase/Calls.h"
#include "shared/forms/CustSearchList.h"
#include "shared/records/RecordFields.h"
#include "shared/records/Tables.h"
#include "shared/reports/ReportFile.h"
#include "shared/reports/ReportText.h"
#include "shared/text/DateHelpers.h"
#include "shared/text/TextHelpers.h"

namespace pellmar {

using namespace forms;

namespace {

// Takes an account, a date range and a set of ticked kinds from the form and writes the matching
// adjustments, with a total line, to a report file that is then shown or printed. Customer and
// supplier runs share one loop, which reads a different table and looks names up in a different
// account table. The code box decides which customer is meant, and the name box is refilled from
// it. SearchState keeps text set by the code from starting a name search, and Busy keeps a second
// run, the display and closing out while a report is written.
constexpr int kReportNo = 87;
constexpr int kCustSlot = 1;
constexpr int kAdjSlot = 9;
constexpr int kAdjDateTag = 3;
constexpr int kSadjSlot = 10;
constexpr int kSadjDateTag = 4;
constexpr int kSuppSlot = 5;
constexpr const char* kAllSuppliers = "**** All Suppliers";

// The kinds of adjustment: caption, ticked at start, type letters, heading text for customers
// and for suppliers, and the type text of a line.
struct Kind {
    const char* caption;
    bool ticked;
    // Each character is a type letter of its own, so "O0" makes both O and 0 an opening balance.
    const char* letters;
    // An empty heading only leaves the kind out of the heading line. Its letters still select
    // records, whichever of the two tables is read.
    const char* custHeading;
    const char* suppHeading;
    // Four characters wide in each entry, as the columns after it in a report line depend on that.
    const char* typeText;
};
constexpr Kind kKinds[6] = {
    {"Opening Balance", false, "O0", "Opening Balances: ", "Opening Balances: ", " OB "},
    {"Invoice UnderCharge /Overcharge", true, "I", "Invoice Overcharge/Undercharges: ", "", " O/U"},
    {"Discount", true, "D", "Discounts: ", "", "Disc"},
    {"Bad Debt", true, "B", "Bad Debts: ", "", "BadD"},
    {"Supplier -  Other", true, "1", "", "Other Adjustments.", " Oth"},
    {"Penalty Interest", true, "P", "Penalty Interest.", "", "PenI"},
};

// Takes the first kind whose letters contain the given one: 'D' gives "Disc", '0' gives " OB ". An
// unknown letter gives four blanks, so the columns still line up.
std::string TypeText(char letter) {
    for (const Kind& k : kKinds)
        if (std::string(k.letters).find(letter) != std::string::npos) return k.typeText;
    return "    ";
}

// Only the all entries ("0000" of the code box, "****" of the supplier list, or nothing) mean
// all accounts; any other code, letters and zeros too, is one account.
bool OneAccount(const std::string& code) {
    const std::string c = shared::Trim(code);
    return !c.empty() && c != "0000" && c != "****";
}

}  // namespace

AdjRep::AdjRep(State& s) : Form(s.core.Rt, "AdjRep"), s_(s) {
    setCaption("Adjustments Report");
    Move(0, 0, 8280, 6000);
    setBorderStyle(vbFixedSingle);
    // Lets Form_KeyDown see F1, F2 and Escape before the control that has the focus.
    setKeyPreview(true);

    Option1[0].setCaption("C&ustomer");
    Option1[0].Move(120, 120, 1335, 255);
    Option1[1].setCaption("Su&pplier");
    Option1[1].Move(1560, 120, 1335, 255);
    Label1[0].setCaption("Customer");
    Label1[0].Move(120, 570, 1095, 255);
    Text1[0].Move(1320, 540, 615, 315);
    Text1[0].setMaxLength(4);
    Label1[4].setCaption("Name");
    Label1[4].Move(2100, 570, 615, 255);
    Text1[1].Move(2760, 540, 3135, 315);
    Text1[1].setMaxLength(25);
    // A fixed-pitch font keeps the codes in one column behind the 25-character names.
    StdFont fixed;
    fixed.Name = "Courier New";
    fixed.Size = 9;
    List1.setStyle(1);
    List1.setFont(fixed);
    List1.Move(2760, 855, 4200, 2000);
    List1.setVisible(false);
    Label1[1].setCaption("Supplier");
    Label1[1].Move(120, 1050, 1095, 255);
    Combo1.setStyle(vbComboDropDownList);
    Combo1.Move(1320, 1020, 4575, 315);
    Label1[2].setCaption("From");
    Label1[2].Move(120, 1530, 1095, 255);
    Text1[2].Move(1320, 1500, 1335, 315);
    Text1[2].setMaxLength(10);
    Label1[3].setCaption("to");
    Label1[3].Move(2880, 1530, 375, 255);
    Text1[3].Move(3360, 1500, 1335, 315);
    Text1[3].setMaxLength(10);
    // Two columns of three, filled row by row: box 3 stands at left 120 + 1 * 3960 = 4080 and top
    // 2040 + 1 * 360 = 2400. The order is that of kKinds, which Command1_Click relies on when it
    // pairs box i with kind i.
    for (int i = 0; i < 6; ++i) {
        Check1[i].setCaption(kKinds[i].caption);
        Check1[i].Move(120 + (i % 2) * 3960, 2040 + (i / 2) * 360, 3855, 315);
        Check1[i].setValue(kKinds[i].ticked ? vbChecked : vbUnchecked);
    }
    Frame1.setCaption("Output");
    Frame1.Move(120, 3240, 2535, 675);
    Option2[0].setCaption("Screen");
    Option2[0].setContainer(&Frame1);
    Option2[0].Move(120, 300, 1095, 255);
    Option2[1].setCaption("Printer");
    Option2[1].setContainer(&Frame1);
    Option2[1].Move(1320, 300, 1095, 255);
    Command1.setCaption("&Produce Report");
    Command1.Move(2880, 3360, 1695, 375);
    Command2.setCaption("&Display Report");
    Command2.Move(4680, 3360, 1695, 375);
    Command3.setCaption("E&xit");
    Command3.Move(6480, 3360, 1095, 375);
    Label1[5].Move(120, 4200, 7455, 255);
    Label1[5].setVisible(false);

    Text1.on(&TextBox::GotFocus, [this](int Index) { Text1_GotFocus(Index); });
    Text1.on(&TextBox::KeyPress,
             [this](int Index, int& KeyAscii) { Text1_KeyPress(Index, KeyAscii); });
    Text1.on(&TextBox::Change, [this](int Index) { Text1_Change(Index); });
    Text1.on(&TextBox::LostFocus, [this](int Index) { Text1_LostFocus(Index); });
    // A click on a line and a tick in its box are both a pick, so both end in List1_ItemCheck.
    List1.Click = [this] {
        if (List1.ListIndex() >= 0) List1_ItemCheck(List1.ListIndex());
    };
    List1.ItemCheck = [this](int Item) { List1_ItemCheck(Item); };
    Command1.Click = [this] { Command1_Click(); };
    Command2.Click = [this] { Command2_Click(); };
    Command3.Click = [this] { Unload(); };
}

// Opens the four tables and keeps a second tag for three of them: NAME for customers, and DATE for
// the two adjustment tables, which a report on all accounts reads in date order. A table that did
// not open leaves a null tag, and the code that uses it tests the table handle first.
void AdjRep::Form_Load() {
    shared::Core& c = s_.core;
    s_.FormActive = 1;
    const auto open = [&c](const char* name, int slot, const char* tag, int tagSlot) {
        shared::OpenTable(c, name, slot, tag, tagSlot, shared::OpenChecks::None);
    };
    open("customer", kCustSlot, "CODE", 1);
    c.TagHandle[2] = c.DbHandle[kCustSlot] ? xb::d4tag(c.DbHandle[kCustSlot], "NAME") : nullptr;
    open("adjust", kAdjSlot, "CUST", kAdjSlot);
    c.TagHandle[kAdjDateTag] =
        c.DbHandle[kAdjSlot] ? xb::d4tag(c.DbHandle[kAdjSlot], "DATE") : nullptr;
    open("sadjust", kSadjSlot, "CODE", kSadjSlot);
    c.TagHandle[kSadjDateTag] =
        c.DbHandle[kSadjSlot] ? xb::d4tag(c.DbHandle[kSadjSlot], "DATE") : nullptr;
    open("supplier", kSuppSlot, "CODE", 25);
    Option1[0].setValue(true);
    Option2[0].setValue(true);
    Combo1.AddItem(kAllSuppliers);
    // Each entry begins with the four-character code because Command1_Click takes the first four
    // characters of the chosen text as the supplier. The "**** All Suppliers" entry gives "****"
    // the same way.
    if (xb::Table* db = c.DbHandle[kSuppSlot]) {
        for (int rc = xb::d4top(db); rc == 0 && !xb::d4eof(db); rc = xb::d4skip(db, 1)) {
            const std::string rec = shared::ReadRecord(c, kSuppSlot);
            Combo1.AddItem(shared::FieldAt(rec, 2, 4) + "  " +
                           shared::PadRight(shared::FieldAt(rec, 6, 25), 25));
        }
    }
    Combo1.setListIndex(0);
}

// The report loop calls DoEvents, so Exit or Escape can arrive in the middle of a run. The close
// is then refused, because the loop still needs the tables that Form_Unload closes.
void AdjRep::Form_QueryUnload(int& Cancel, int) {
    if (s_.Busy != 0) {
        Cancel = 1;
        s_.Busy = -1;
    }
}

void AdjRep::Form_Unload(int&) {
    s_.FormActive = 0;
    shared::CloseTables(s_.core);
}

void AdjRep::Form_KeyDown(int& KeyCode, int) {
    switch (KeyCode) {
        case vbKeyF1:
            KeyCode = 0;
            // Cleared first, so that a search left without a choice is seen as empty afterwards
            // and not as the code picked last time.
            s_.PickedCode.clear();
            s_.OpenForm("CustSrch");
            // The form may have been unloaded while the search was open, and its controls must not
            // be touched then.
            if (!Loaded() || s_.PickedCode.empty()) return;
            Text1[0].setText(s_.PickedCode);
            // Setting the code box does not look the customer up by itself; that otherwise happens
            // when the box loses the focus.
            ShowCustomer();
            Text1[2].SetFocus();
            break;
        // F2 does not move the focus, so the LostFocus step that pads a code or checks a date has
        // not yet run for the box being typed in.
        case vbKeyF2: {
            KeyCode = 0;
            // The focused box is taken as leaving it would take it; an empty one stays empty.
            for (int i = 0; i < Text1.Count(); ++i)
                if (ActiveControl() == &Text1[i] && !shared::Trim(Text1[i].Text()).empty())
                    Text1_LostFocus(i);
            Command1_Click();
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

void AdjRep::Text1_GotFocus(int Index) {
    TextBox& box = Text1[Index];
    box.setSelStart(0);
    box.setSelLength(static_cast<int>(box.Text().size()));
}

void AdjRep::Text1_KeyPress(int Index, int& KeyAscii) {
    if (KeyAscii != vbKeyReturn) return;
    // The key is used up here, so Return only moves on: from code or name to the first date, then
    // to the second date, then to the Produce button.
    KeyAscii = 0;
    if (Index <= 1)
        Text1[2].SetFocus();
    else if (Index == 2)
        Text1[3].SetFocus();
    else
        Command1.SetFocus();
}

void AdjRep::Text1_Change(int Index) {
    // Only typing in the name box searches. State 3 marks text that the code itself is putting
    // there, which would otherwise start another search.
    if (Index == 1 && s_.SearchState != 3) FindCust2(0, List1);
}

// Box cc + 1 holds the name, box cc receives the code and box cc + 2 gets the focus. Several
// matches open the pick list, a single one is taken at once, and with none the boxes and the list
// stay as they are.
void AdjRep::FindCust2(int cc, ListBox& list) {
    const std::string text = shared::Trim(Text1[cc + 1].Text());
    if (text.empty()) return;
    int count = 0;
    std::string only;
    if (!shared::FillNameList(s_.core, text, 0, list, count, only)) return;
    if (count > 1) {
        // The list grows with the matches up to 20 lines: 3 matches give 3 * 240 + 200 = 920, and
        // 20 or more give 5000.
        list.setHeight(std::min(count, 20) * 240 + 200);
        list.setVisible(true);
    } else if (count == 1) {
        list.setVisible(false);
        s_.SearchState = 3;
        // A list line is 25 characters of name, 2 blanks and 4 of code, 31 in all, so the code
        // starts at offset 27. A shorter line has no full code and empties the code box. Both
        // boxes are filled before the focus moves, as leaving the name box reads the customer
        // again from the code box.
        Text1[cc + 1].setText(only.substr(0, 25));
        Text1[cc].setText(only.size() >= 31 ? only.substr(27, 4) : std::string());
        s_.SearchState = 0;
        Text1[cc + 2].SetFocus();
    }
}

void AdjRep::List1_ItemCheck(int Item) {
    // The click handler and the tick event both pass an index in, and one outside the list is
    // ignored.
    if (Item < 0 || Item >= List1.ListCount()) return;
    const std::string line = List1.List(Item);
    s_.SearchState = 3;
    Text1[1].setText(line.substr(0, 25));
    Text1[0].setText(line.size() >= 31 ? line.substr(27, 4) : std::string());
    s_.SearchState = 0;
    Text1[2].SetFocus();
    List1.setVisible(false);
}

// Tidies a box as it is left: the code is padded to four characters and looked up, and the dates
// go through CheckDate. Leaving the name box without a pick puts back the name that belongs to the
// code box, so a half-typed name does not stay beside another customer's code.
void AdjRep::Text1_LostFocus(int Index) {
    switch (Index) {
        case 0:
            Text1[0].setText(shared::PadCode(Text1[0].Text(), 4));
            ShowCustomer();
            break;
        case 1:
            // Going to the pick list: the pick fills both boxes.
            if (List1.Visible() && ActiveControl() == &List1) return;
            List1.setVisible(false);
            ShowCustomer();
            break;
        default:
            Text1[Index].setText(CheckDate(s_, Text1[Index].Text()));
            break;
    }
}

// Loads the customer of the code box into CustRec and shows the name. The all code and a code that
// is not found both leave CustRec as 200 blanks, so no earlier customer's data remains there.
void AdjRep::ShowCustomer() {
    shared::Core& c = s_.core;
    const std::string code = Text1[0].Text();
    std::string name;
    if (code == "0000") {
        name = "All customers";
        s_.CustRec = std::string(200, ' ');
    } else {
        // The code is sought on the CODE tag, which has to be selected first because the table
        // also has a NAME tag in use.
        shared::SelectTagOn(c, kCustSlot, 1);
        if (c.DbHandle[kCustSlot]) shared::SeekRecord(c, code, kCustSlot, shared::EmptyKey::Seek);
        s_.CustRec = c.DbHandle[kCustSlot] && c.RetCode == 0 ? c.RecStr : std::string(200, ' ');
        name = shared::FieldAt(s_.CustRec, 6, 25);
    }
    // The former state is put back instead of 0, so a caller that had already switched the search
    // off keeps it off.
    const int keep = s_.SearchState;
    s_.SearchState = 3;
    Text1[1].setText(name);
    s_.SearchState = keep;
}

// Writes report 87 from the form's choices and leaves it ready for Command2_Click. The steps are
// the checks, the header lines, one pass over the adjustments and the totals. Dates that run
// backwards are not refused: the first record found is already past the end date, so the report
// holds only its headings and zero totals.
void AdjRep::Command1_Click() {
    shared::Core& c = s_.core;
    if (s_.Busy != 0) return;
    if (s_.UserLevel >= 3) {
        MsgBox("No Authorisation!");
        return;
    }
    c.ReportNo = kReportNo;
    shared::ReportEnv env = s_.MakeReportEnv();
    std::string message;
    const bool opened = shared::OpenReportFile(env, kReportNo) == 0;
    if (!opened) message = shared::ReportBusyText(env, "Another User is running this report!");
    // The report file may already be open at this point, so a missing date must close it again
    // before leaving. The date message replaces a busy message when both apply.
    if (shared::RTrim(Text1[2].Text()).empty() || shared::RTrim(Text1[3].Text()).empty())
        message = "Need Date!";
    if (!message.empty()) {
        if (opened) c.Files.close(1);
        MsgBox(message);
        return;
    }
    setMousePointer(vbHourglass);
    const bool supplier = Option1[1].Value();
    const std::string kind = supplier ? "Supplier" : "Customer";
    std::string heading = "# 5Including ";
    std::string letters;
    // Builds the set of wanted type letters and the heading together. With the boxes as first
    // ticked, letters becomes "IDB1P", and a supplier heading names just "Other Adjustments."
    for (int i = 0; i < 6; ++i) {
        if (Check1[i].Value() != vbChecked) continue;
        letters += kKinds[i].letters;
        heading += supplier ? kKinds[i].suppHeading : kKinds[i].custHeading;
    }
    s_.Busy = 1;
    Label1[5].setVisible(true);
    const std::string code = supplier ? Combo1.Text().substr(0, 4) : Text1[0].Text();
    const bool one = OneAccount(code);
    // Turned into year, month, day order, in which comparing text also compares dates. The seek
    // and the end test below both need that.
    s_.PeriodFrom = shared::DmyToYmd(Text1[2].Text());
    s_.PeriodTo = shared::DmyToYmd(Text1[3].Text());
    s_.Rep.FontCode = 8;
    auto line = [&c](const std::string& text) { c.Files.print(1, text); };
    if (one) {
        line(" 8 76  210 13 4 1819 3810 4810 5810");
    } else {
        line(" 8105  230 3310 44 4 4919 6910 7910 8910100 2");
    }
    line(kind + " Adjustments  from " + Text1[2].Text() + "  to  " + Text1[3].Text() + ".");
    line(heading);
    if (one)
        line(" Date       Type Reason                 Amount    GST      Total  ");
    else
        line(" " + kind + std::string(23, ' ') +
             "Date       Type Reason               Amount    GST       Total     Rn");
    if (one)
        line("# 5" + (supplier ? Combo1.Text()
                               : Text1[0].Text() + "  " + shared::ReportText(Text1[1].Text())));

    const int slot = supplier ? kSadjSlot : kAdjSlot;
    xb::Table* db = c.DbHandle[static_cast<std::size_t>(slot)];
    double total = 0, gst = 0;
    if (db) {
        // The adjustment tables use the same number for their table slot and their account tag
        // slot, so slot serves as both. One account is read in account and date order, all
        // accounts in date order.
        shared::SelectTagOn(c, slot, one ? slot : (supplier ? kSadjDateTag : kAdjDateTag));
        shared::SelectTagOn(c, kCustSlot, 1);
        // Starts at the first record that can qualify: customer 0012 from 01-07-2024 seeks
        // "001220240701", and all accounts seek "20240701".
        int rc = shared::SeekRecord(c, one ? code + s_.PeriodFrom : s_.PeriodFrom, slot,
                                    shared::EmptyKey::Seek);
        // A seek that stops after the key stands on the next record (status 2); 3: none after.
        while (rc != 3 && !xb::d4eof(db)) {
            const std::string rec = shared::ReadRecord(c, slot);
            const std::string recCode = shared::FieldAt(rec, 2, 4);
            const std::string date = shared::FieldAt(rec, 6, 8);
            // The order of the chosen tag makes this a valid end: past the account or the last
            // date, no later record can belong to the report.
            if ((one && recCode != code) || date > s_.PeriodTo) break;
            // Character 41 of the record is the type. A record too short to have one counts as
            // blank and is passed over.
            const char type = rec.size() > 40 ? rec[40] : ' ';
            if (type != ' ' && letters.find(type) != std::string::npos) {
                // The stored total includes the GST, so the amount column is the difference:
                // 110.00 with 10.00 GST prints as 100.00, 10.00 and 110.00.
                const double t = shared::NumVal(shared::FieldAt(rec, 14, 8));
                const double g = shared::NumVal(shared::FieldAt(rec, 49, 8));
                total += t;
                gst += g;
                std::string out = " ";
                std::string account;
                if (!one) {
                    const int accSlot = supplier ? kSuppSlot : kCustSlot;
                    if (c.DbHandle[static_cast<std::size_t>(accSlot)])
                        shared::SeekRecord(c, recCode, accSlot, shared::EmptyKey::Seek);
                    // An account that is not found is printed from an empty record, and the
                    // padding keeps the later columns in place.
                    account = c.DbHandle[static_cast<std::size_t>(accSlot)] && c.RetCode == 0
                                  ? c.RecStr
                                  : std::string();
                    out +=
                        shared::PadRight(shared::FieldAt(account, 2, 4), 4) + " " +
                        shared::PadRight(shared::ReportText(shared::FieldAt(account, 6, 25)), 25) +
                        " ";
                }
                out += shared::YmdToDmy(date) + " " + TypeText(type) + " " +
                       shared::PadRight(shared::ReportText(shared::FieldAt(rec, 22, 19)), 19) +
                       shared::FormatMoney(t - g, 11) + shared::FormatMoney(g, 10) +
                       shared::FormatMoney(t, 10);
                if (!one) out += " " + shared::PadRight(shared::FieldAt(account, 31, 2), 2);
                line(out);
            }
            Label1[5].setCaption(shared::FieldAt(rec, 22, 19));
            // Lets the progress text be painted, but also lets other events run, which is why the
            // table handle is tested again before db is used.
            DoEvents();
            if (!c.DbHandle[static_cast<std::size_t>(slot)]) break;  // the form went away
            rc = xb::d4skip(db, 1);
            if (rc != 0) break;
        }
    }
    line("# 1" + std::string(200, '-'));
    // The indent is the width of what precedes the amounts. For one account that is 1 + 10 + 1 + 4
    // + 1 + 19 = 36; the code and name columns with their blanks add 4 + 1 + 25 + 1 = 31, giving
    // 67.
    line(std::string(one ? 36 : 67, ' ') + shared::FormatMoney(total - gst, 11) +
         shared::FormatMoney(gst, 10) + shared::FormatMoney(total, 10));
    c.Files.close(1);
    // Made afresh, as the first environment was taken before the period and the font code of this
    // run were set.
    shared::ReportEnv done = s_.MakeReportEnv();
    shared::CreateRepIndex(done);
    setMousePointer(vbDefault);
    Command2.SetFocus();
    Label1[5].setVisible(false);
    s_.Busy = 0;
}

// Refused during a run, when the report file is still being written. The first option button
// chooses the screen, otherwise the report is printed.
void AdjRep::Command2_Click() {
    if (s_.Busy != 0) return;
    ShowReport(s_, Option2[0].Value());
}

}  // namespace pellmar
