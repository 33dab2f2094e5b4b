// The order-number linked sales report: its form and report 84. A date range walks ordernum by
// customer and date (one customer) or by date (all customers, freed records left out); an
// order-number range walks one customer's orders by number.
#include "pellmar/prelim/OrderNum.h"

#include <string>

#include "pellmar/core/Printing.h"
#include "pellmar/core/State.h"
#include "pellmar/core/TextProcs.h"
#include "platform/forms/Constants.h"
#include "platform/xbase/Calls.h"
#include "shared/records/Core.h"
#include "shared/records/RecordFields.h"
#include "shared/records/Tables.h"
#include "shared/reports/ReportFile.h"
#include "shared/reports/ReportText.h"
#include "shared/schema/Tables.h"
#include "shared/text/DateHelpers.h"
#include "shared/text/TextHelpers.h"

namespace pellmar {

namespace cr = shared::schema::creditor;
namespace cu = shared::schema::customer;
namespace on = shared::schema::ordernum;

namespace {
constexpr int kReportNo = 84;
// Slots index DbHandle and tags index TagHandle. The tag numbers run in one series over the three
// tables: 1 and 2 for customer, 3 to 5 for ordernum, 6 for creditor, so a new tag must not reuse a
// number already taken.
constexpr int kCustSlot = 1;
constexpr int kOrderSlot = 3;
constexpr int kCreditorSlot = 6;
constexpr int kCodeTag = 3;
constexpr int kOrderNoTag = 4;
constexpr int kDateTag = 5;
const std::string kAllCustomers = "All Customers            ";

// Pads after the ReportText conversion, not before, so a field whose length the conversion changed
// is brought back to its column width and what follows it on the line stays aligned.
std::string Text(const std::string& rec, shared::schema::Col col) {
    return shared::PadRight(shared::ReportText(shared::FieldAt(rec, col)), col.width);
}
}  // namespace

OrderNum::OrderNum(State& s) : Form(s.core.Rt, "OrderNum"), s_(s) {
    setCaption("Order # Linked Sales");
    Move(0, 0, 8820, 5100);
    setBorderStyle(forms::vbFixedSingle);

    const struct {
        const char* caption;
        int left, top, width;
    } labels[] = {{"Customer", 120, 270, 975},        {"Date", 120, 780, 975},
                  {"From", 1200, 540, 1335},          {"To", 2760, 540, 1335},
                  {"Order #", 120, 1380, 975},        {"For Specific customer only", 1200, 1080, 3135}};
    // The bound has to match both the rows of the table above and the size of Label1.
    for (int i = 0; i < 6; ++i) {
        Label1[i].setCaption(labels[i].caption);
        Label1[i].Move(labels[i].left, labels[i].top, labels[i].width, 255);
    }
    Text1[0].setMaxLength(4);
    Text1[0].Move(1200, 240, 735, 315);
    Text1[1].setMaxLength(25);
    Text1[1].Move(2040, 240, 3135, 315);
    for (int i = 2; i <= 3; ++i) {
        Text1[i].setMaxLength(10);
        // Box 2 lands at 1200 and box 3 at 1200 + 1560 = 2760, the left edges of the "From" and
        // "To" headings.
        Text1[i].Move(1200 + 1560 * (i - 2), 750, 1335, 315);
    }
    for (int i = 4; i <= 5; ++i) {
        Text1[i].setMaxLength(16);
        Text1[i].Move(1200 + 2040 * (i - 4), 1350, 1935, 315);
    }
    List1.setStyle(1);  // check boxes
    List1.setVisible(false);
    List1.Move(2040, 570, 3615, 1200);

    Frame1.setCaption("Report Type");
    Frame1.Move(120, 1860, 3135, 975);
    Option1[0].setCaption("Use Date Range");
    Option1[1].setCaption("Use Order# Range");
    for (int i = 0; i < 2; ++i) {
        // The container is set before the move because the positions are relative to the frame.
        // The separate frames also keep the two option pairs independent, so choosing an output
        // does not clear the report type.
        Option1[i].setContainer(&Frame1);
        Option1[i].Move(120, 270 + 330 * i, 2775, 255);
    }
    Option1[0].setValue(true);
    Check1[0].setCaption("Only Contract Customers");
    Check1[0].Move(3480, 1950, 2895, 255);
    Check1[1].setCaption("Revid");
    Check1[1].setToolTipText("Otherwise will use National Contract code");
    Check1[1].Move(3480, 2280, 2895, 255);
    Frame2.setCaption("Output");
    Frame2.Move(120, 3000, 3135, 675);
    Option2[0].setCaption("Screen");
    Option2[1].setCaption("Printer");
    for (int i = 0; i < 2; ++i) {
        Option2[i].setContainer(&Frame2);
        Option2[i].Move(120 + 1440 * i, 300, 1335, 255);
    }
    Option2[0].setValue(true);
    Command1.setCaption("&Produce Report");
    Command1.Move(6840, 240, 1755, 375);
    Command2.setCaption("&Display Report");
    Command2.Move(6840, 780, 1755, 375);
    Command3.setCaption("E&xit");
    Command3.Move(6840, 4140, 1755, 375);

    Text1.on(&forms::TextBox::GotFocus, [this](int Index) {
        Text1[Index].setSelStart(0);
        Text1[Index].setSelLength(static_cast<int>(Text1[Index].Text().size()));
    });
    Text1.on(&forms::TextBox::KeyPress,
             [this](int Index, int& KeyAscii) { Text1_KeyPress(Index, KeyAscii); });
    Text1.on(&forms::TextBox::LostFocus, [this](int Index) { Text1_LostFocus(Index); });
    Text1.on(&forms::TextBox::Change, [this](int Index) { Text1_Change(Index); });
    List1.ItemCheck = [this](int Item) { List1_ItemCheck(Item); };
    // Clicking a row counts as a pick just as ticking its box does; the index test passes over a
    // click with no row selected.
    List1.Click = [this] {
        if (List1.ListIndex() >= 0) List1_ItemCheck(List1.ListIndex());
    };
    Command1.Click = [this] { Command1_Click(); };
    Command2.Click = [this] {
        if (s_.Busy == 0) ShowReport(s_, Option2[0].Value());
    };
    Command3.Click = [this] { Unload(); };
}

// A table that did not open leaves its handle null. The form still loads, and the handlers below
// test the handle before they use the table.
void OrderNum::Form_Load() {
    shared::Core& c = s_.core;
    shared::OpenTable(c, "customer", kCustSlot, "CODE", 1, shared::OpenChecks::None);
    if (xb::Table* t = c.DbHandle[kCustSlot]) c.TagHandle[2] = xb::d4tag(t, "NAME");
    shared::OpenTable(c, "ordernum", kOrderSlot, "CODE", kCodeTag, shared::OpenChecks::None);
    if (xb::Table* t = c.DbHandle[kOrderSlot]) {
        c.TagHandle[kOrderNoTag] = xb::d4tag(t, "ORDERNO");
        c.TagHandle[kDateTag] = xb::d4tag(t, "DATE");
    }
    shared::OpenTable(c, "creditor", kCreditorSlot, "CODE", 6, shared::OpenChecks::None);
}

void OrderNum::Form_Unload(int&) {
    shared::CloseTables(s_.core);
}

void OrderNum::Text1_KeyPress(int Index, int& KeyAscii) {
    if (KeyAscii != forms::vbKeyReturn) return;
    // Zeroing the key swallows the Enter, which here only moves on: boxes 0 to 4 go to the next
    // box and box 5 to the produce button. Each move also fires the LostFocus checks of the box
    // being left.
    KeyAscii = 0;
    if (Index < 5)
        Text1[Index + 1].SetFocus();
    else
        Command1.SetFocus();
}

void OrderNum::Text1_LostFocus(int Index) {
    shared::Core& c = s_.core;
    if (Index == 2 || Index == 3) {
        Text1[Index].setText(CheckDate(s_, Text1[Index].Text()));
    } else if (Index <= 1) {
        // Going to the pick list: the pick fills the boxes.
        if (Index == 1 && List1.Visible() && ActiveControl() == &List1) return;
        // Leaving either the code or the name box resolves through the code alone. A name typed
        // without a pick is therefore replaced by the name stored for the code in box 0; when that
        // code is not on file the name box keeps its text.
        const std::string code = shared::PadCode(Text1[0].Text(), 4);
        // State 3 marks the text as set by the program, so Text1_Change does not start a name
        // search on it. It must be back at 0 before the user types again, or the search stays off.
        s_.SearchState = 3;
        Text1[0].setText(code);
        if (code == "0000") {
            Text1[1].setText(kAllCustomers);
        } else if (c.DbHandle[kCustSlot]) {
            shared::SelectTagOn(c, kCustSlot, 1);
            if (shared::SeekRecord(c, code, kCustSlot) == 0)
                Text1[1].setText(shared::FieldAt(c.RecStr, cu::NAME));
        }
        s_.SearchState = 0;
        List1.setVisible(false);
    }
}

void OrderNum::Text1_Change(int Index) {
    if (Index != 1 || s_.SearchState == 3) return;
    SearchCustName(s_, Text1[1].Text(), List1, 1, *this);
}

// Filling box 1 through here fires Text1_Change, which searches again unless SearchState is 3 at
// that moment.
void OrderNum::SetText1(int index, const std::string& text) {
    Text1[index].setText(text);
}

void OrderNum::FocusText1(int index) {
    List1.setVisible(false);
    Text1[index].SetFocus();
}

void OrderNum::List1_ItemCheck(int Item) {
    const std::string entry = List1.List(Item);
    s_.SearchState = 3;
    // A list row holds the name in characters 0 to 24, two characters between, and the code in 27
    // to 30. The length test keeps substr from throwing on a shorter row, which gives an empty
    // code instead.
    Text1[1].setText(entry.substr(0, 25));
    Text1[0].setText(entry.size() > 27 ? entry.substr(27, 4) : "");
    s_.SearchState = 0;
    List1.setVisible(false);
    Text1[2].SetFocus();
}

void OrderNum::Command1_Click() {
    if (s_.Busy != 0) return;
    shared::Core& c = s_.core;
    c.ReportNo = kReportNo;
    shared::ReportEnv env = s_.MakeReportEnv();
    const std::string code = Text1[0].Text();
    const bool byNumber = Option1[1].Value();
    std::string msg;
    // The report file is opened before the range is checked, so a refusal for the range has to
    // close it again. When both checks fail the range message replaces the busy one, and nothing
    // is closed because nothing was opened.
    const bool opened = shared::OpenReportFile(env, kReportNo) == 0;
    if (!opened) msg = shared::ReportBusyText(env, "Report in Use!");
    if (code == "0000" && byNumber) msg = "Order Number range for specific customer only!";
    if (!msg.empty()) {
        if (opened) c.Files.close(1);
        MsgBox(msg);
        return;
    }
    setMousePointer(forms::vbHourglass);
    s_.Busy = 1;
    const bool contract = Check1[0].Value() == forms::vbChecked;
    const bool revid = Check1[1].Value() == forms::vbChecked;
    s_.Rep.FontCode = 8;
    os::FileTable& files = c.Files;
    if (contract) {
        files.print(1, " 8104  2 8 1125 3716 54 2 5710");
        files.print(1, " Customer (Contract) Order Linked Sales.");
        files.print(1, "#05  ");
        files.print(1, " Code     Customer" + std::string(18, ' ') + "Order Number     Rn Date       ");
    } else {
        files.print(1, " 8104  2 4  725 3316 50 2 5310 6410 7510 8610 97 8");
        files.print(1, " Customer Order Linked Sales.");
        files.print(1, "#05  ");
        files.print(1, " Code Customer" + std::string(18, ' ') +
                           "Order Number     Rn Date       Amount     Date Paid  Anount Pd  "
                           "Cheque #");
    }
    s_.CustRec = code;
    // Dates are turned to year-first text, 05-03-2024 becoming 20240305, so that they can serve as
    // index keys and plain string comparison gives date order.
    s_.PeriodFrom = shared::DmyToYmd(Text1[2].Text(), shared::BlankDate::ByPosition);
    s_.PeriodTo = shared::DmyToYmd(Text1[3].Text(), shared::BlankDate::ByPosition);
    // Both ends are padded to the 16 characters of the stored number, for the seek key and the
    // comparison. Order is by character, not by value: a To of "10" ends the walk before a
    // left-aligned "9". An empty To becomes 16 blanks, which stops at the first number that is not
    // blank.
    const std::string fromNo = shared::PadRight(Text1[4].Text(), 16);
    const std::string toNo = shared::PadRight(Text1[5].Text(), 16);
    Text1[4].setText(fromNo);
    Text1[5].setText(toNo);
    // For a single customer each line carries the name as it stands in the box; the customer table
    // is not read again.
    const std::string typedName =
        shared::PadRight(shared::ReportText(Text1[1].Text()), cu::NAME.width);

    // One data line of an order, under the name given.
    const auto line = [&](const std::string& rec, const std::string& name) {
        std::string first = shared::FieldAt(rec, on::CODE);
        if (contract) {
            // A customer without a creditor record keeps this blank record, so the contract code
            // prints as blanks and the order is still listed.
            std::string credit(cr::kWidth, ' ');
            if (c.DbHandle[kCreditorSlot] &&
                shared::SeekRecord(c, shared::FieldAt(rec, on::CODE), kCreditorSlot) == 0)
                credit = c.RecStr;
            first = revid ? shared::FieldAt(credit, cr::CONTRACTNO) + "  "
                          : shared::FieldAt(credit, cr::SUPPCONTNO);
            // The code is held to 8 characters so the name after it starts in the same column
            // whichever contract field was chosen.
            first = shared::PadRight(shared::ReportText(first), 8);
        }
        files.print(1, " " + first + " " + name + " " + Text(rec, on::ORDERNO) + " " +
                           shared::FieldAt(rec, on::ROUND) + " " +
                           shared::YmdToDmy(shared::FieldAt(rec, on::DATE)) +
                           shared::FormatMoney(shared::NumVal(shared::FieldAt(rec, on::ORDERAMT)), 11) +
                           " " + shared::YmdToDmy(shared::FieldAt(rec, on::PAIDDATE)) +
                           shared::FormatMoney(shared::NumVal(shared::FieldAt(rec, on::PAIDAMOUNT)), 11) +
                           " " + Text(rec, on::CHEQUENO));
    };

    // The customer lookups in the walk are by code, so the code tag is selected first in case the
    // name tag was left active.
    if (c.DbHandle[kCustSlot]) shared::SelectTagOn(c, kCustSlot, 1);
    if (xb::Table* t = c.DbHandle[kOrderSlot]) {
        int rc = 3;
        if (byNumber) {
            shared::SelectTagOn(c, kOrderSlot, kOrderNoTag);
            // The key is the customer code followed by the padded number, so the walk starts at
            // that customer's first order at or above From. In the date branch below, code 0012
            // from 5 March 2024 gives "001220240305".
            rc = shared::SeekRecord(c, code + fromNo, kOrderSlot, shared::EmptyKey::Seek);
        } else if (code != "0000") {
            shared::SelectTagOn(c, kOrderSlot, kCodeTag);
            rc = shared::SeekRecord(c, code + s_.PeriodFrom, kOrderSlot, shared::EmptyKey::Seek);
        } else {
            shared::SelectTagOn(c, kOrderSlot, kDateTag);
            rc = shared::SeekRecord(c, s_.PeriodFrom, kOrderSlot, shared::EmptyKey::Seek);
        }
        // A seek result of 0 is an exact hit and 2 means the table stands on the next higher key,
        // so a From value that is not on file still starts at the first record after it. Skipping
        // past the last record ends the loop.
        for (; (rc == 0 || rc == 2) && !xb::d4eof(t); rc = xb::d4skip(t, 1)) {
            // The record is copied out because the customer and creditor seeks made for the line
            // overwrite RecStr.
            const std::string rec = shared::ReadRecord(c, kOrderSlot);
            const std::string date = shared::FieldAt(rec, on::DATE);
            if (byNumber) {
                // The index keeps one customer's orders together in number order, so the first
                // record outside the code or above To ends the walk.
                if (shared::FieldAt(rec, on::CODE) != code ||
                    shared::FieldAt(rec, on::ORDERNO) > toNo)
                    break;
                line(rec, typedName);
            } else if (code != "0000") {
                if (shared::FieldAt(rec, on::CODE) != code || date > s_.PeriodTo) break;
                line(rec, typedName);
            } else {
                if (date > s_.PeriodTo) break;
                // An all-zero order number is passed over with continue, since valid records of
                // the same date may follow it.
                if (shared::FieldAt(rec, on::ORDERNO) == std::string(16, '0')) continue;
                std::string cust(cu::kWidth, ' ');
                const bool found =
                    c.DbHandle[kCustSlot] &&
                    shared::SeekRecord(c, shared::FieldAt(rec, on::CODE), kCustSlot) == 0;
                if (found) cust = c.RecStr;
                // The contract choice filters customers only here: INVPERIOD must be "8" or higher
                // as text, and a customer not on file is dropped. Without it, an order whose
                // customer is missing prints with a blank name. For a single customer the choice
                // changes just the code column and the headings.
                if (contract && (!found || shared::FieldAt(cust, cu::INVPERIOD) < "8")) continue;
                line(rec, shared::PadRight(shared::ReportText(shared::FieldAt(cust, cu::NAME)),
                                           cu::NAME.width));
            }
        }
    }
    files.print(1, "");
    files.close(1);
    // The index is built once the report file is closed, so that all lines are written out before
    // it is read.
    shared::CreateRepIndex(env);
    setMousePointer(forms::vbDefault);
    Command2.SetFocus();
    // Busy is cleared last; until then both the produce and the display button do nothing.
    s_.Busy = 0;
}

}  // namespace pellmar
