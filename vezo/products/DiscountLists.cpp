// The discount form's lists and bulk changes: the discount list and the list of lines expiring
// in a range (report 98, shown or printed), the deletion of all lines of a customer or of the
// whole table, the change of expiry dates, the deletion of lines expiring in a range, and the
// automatic adjustment. Reads customer, product and prodgrp; writes discount (slot 5).
#include "platform/forms/Constants.h"
#include "platform/xbase/Calls.h"
#include "shared/postings/SaveFailed.h"
#include "shared/records/DateEntry.h"
#include "shared/records/RecordFields.h"
#include "shared/records/Tables.h"
#include "shared/reports/Printing.h"
#include "shared/reports/ReportFile.h"
#include "shared/reports/ReportText.h"
#include "shared/schema/Tables.h"
#include "shared/text/DateHelpers.h"
#include "shared/text/TextHelpers.h"
#include "vezo/core/SaveLock.h"
#include "vezo/core/State.h"
#include "vezo/products/AutoFPDisc.h"
#include "vezo/products/Discount.h"

namespace vezo {

namespace disc = shared::schema::discount;

namespace {

// Prints the discounts as report 98 and changes many discount lines in one go. Both lists open the
// report file, write the header through ListHeader, build their lines on NamesPart and end in
// ShowList. The bulk changes made here ask the user first, then take the update lock, work on slot
// 5, call CommitSave and refill the list of existing discounts. Their seeks rely on the tag
// starting with the active flag: live lines ("1") stand together, and a line marked "D" leaves
// that run.
constexpr int kReportNo = 98;
constexpr const char* kLayout = " 7123  2 4  723 31 4 3620 57 4 6220 85 1 89 5 951010610117 6";

// Stored text of a report line: through the report-text step, then to its width.
std::string Stored(const std::string& text, int width) {
    // Padding comes last so that the column keeps its width whatever length the text step returns.
    return shared::PadRight(shared::ReportText(text), width);
}

// Lower case, then every character after a blank in upper case.
std::string TitleCase(std::string line) {
    // Only A to Z are touched, so digits, signs and other characters stay as they are.
    for (char& ch : line)
        if (ch >= 'A' && ch <= 'Z') ch = static_cast<char>(ch - 'A' + 'a');
    // Starts at the second character because each test looks one back; a report line begins with a
    // blank anyway. A letter after a bracket or digit stays small: " 0012 COLA 2L(A)" becomes "
    // 0012 Cola 2l(a)".
    for (std::size_t i = 1; i < line.size(); ++i)
        if (line[i - 1] == ' ' && line[i] >= 'a' && line[i] <= 'z')
            line[i] = static_cast<char>(line[i] - 'a' + 'A');
    return line;
}

// Compares dates as text, which gives calendar order because they are written year, month, day.
// Both ends count: "20240131" lies in "20240101" to "20240131". A range whose start is after its
// end matches nothing.
bool InRange(const std::string& date, const std::string& from, const std::string& to) {
    return date >= from && date <= to;
}

}  // namespace

void Discount::LayoutLists() {
    Label1[15].setCaption("Change  / Delete  Discounts expiring in the date range .....");
    Label1[15].Move(120, 4080, 6240, 255);
    Label1[16].setCaption("From");
    Label1[16].Move(120, 4410, 600, 255);
    Text4[0].Move(720, 4380, 1215, 315);
    Label1[17].setCaption(" to ");
    Label1[17].Move(2040, 4410, 400, 255);
    Text4[4].Move(2460, 4380, 1215, 315);
    Label1[18].setCaption(" to  >");
    Label1[18].Move(3780, 4410, 600, 255);
    Text4[1].Move(4440, 4380, 1215, 315);
    Label1[19].setCaption("New Expiry Date");
    Label1[19].Move(5760, 4410, 1695, 255);
    // These three boxes hold dates; boxes 2 and 3 of the array hold cents and the fixed price and
    // are left alone here.
    for (int i : {0, 1, 4}) Text4[i].setMaxLength(10);

    Frame1.setCaption("Output");
    Frame1.Move(120, 4920, 2895, 735);
    Option1[0].setCaption("Screen");
    Option1[1].setCaption("Printer");
    for (int i = 0; i < 2; ++i) {
        // The frame becomes the container before Move, so that the positions count from the
        // frame's corner and the two buttons form one choice.
        Option1[i].setContainer(&Frame1);
        Option1[i].Move(120 + i * 1320, 300, 1215, 255);
    }
    // ShowList reads just this button and takes "off" to mean the printer, so the screen has to be
    // chosen from the start.
    Option1[0].setValue(true);

    Label1[20].setCaption("Only Selected..");
    Label1[20].Move(3240, 4920, 1695, 255);
    Label1[20].setToolTipText("Selectected in Discount Entry above");
    const char* checks[] = {"Customer", "Product", "Prod Group"};
    for (int i = 0; i < 3; ++i) {
        Check1[i].setCaption(checks[i]);
        Check1[i].Move(3240, 5190 + i * 270, 1695, 255);
        Check1[i].setToolTipText("Selectected in Discount Entry above");
    }

    Command5.setCaption("&Print Discount List");
    Command5.Move(5160, 4920, 2895, 435);
    Command8.setCaption("Print Discounts Expiring List ");
    Command8.setToolTipText("For period specified");
    Command8.Move(5160, 5400, 2895, 435);
    Command7.setCaption("&Change Expiry date");
    Command7.setToolTipText("For ALL customers or for selected customer");
    Command7.Move(8160, 4920, 3600, 435);
    Command10.setCaption("De&lete Discounts Expiring in date range");
    Command10.setToolTipText("Will Delete ALL discounts expiring in date range");
    Command10.Move(8160, 5400, 3600, 435);
    Command6.setCaption("D&elete ALL Discounts ");
    Command6.setToolTipText("Will delete ALL discounts for selected customer (or ALL customers)");
    Command6.Move(5160, 6000, 2895, 435);
    Command9.setCaption("Auto Increase Discounts");
    Command9.Move(8160, 6000, 3600, 435);
}

// The range ends (0 and 4) are checked but stay on the day typed, and an empty one is left empty.
// The new expiry date (1) also moves to the last day of its delivery week, as discounts run in
// whole weeks. Boxes 2 and 3 get no treatment here.
void Discount::Text4_LostFocus(int Index) {
    if (Index == 0 || Index == 4) {
        if (!Text4[Index].Text().empty())
            Text4[Index].setText(shared::CheckDate(s_.core, Text4[Index].Text()));
    } else if (Index == 1) {
        Text4[1].setText(WeekDate(Text4[1].Text(), true));
    }
}

// Enter follows the boxes as they stand on the screen, not their index: from 0 to 4 to 1, then to
// the button that changes the dates. Cents and fixed price lead on to the start date.
void Discount::Text4_KeyPress(int Index, int& KeyAscii) {
    switch (Index) {
        case 0:
            EnterMovesTo(KeyAscii, Text4[4]);
            break;
        case 4:
            EnterMovesTo(KeyAscii, Text4[1]);
            break;
        case 1:
            EnterMovesTo(KeyAscii, Command7);
            break;
        default:
            EnterMovesTo(KeyAscii, Dfrom);
            break;
    }
}

// Writes to file number 1, so OpenReportFile must have succeeded before the call. The column
// captions in the last line have to stay in step with the widths NamesPart and the two lists use.
void Discount::ListHeader(const std::string& title, const std::string& heading) {
    os::FileTable& files = s_.core.Files;
    env_.rep.FontCode = 7;
    files.print(1, kLayout);
    files.print(1, title);
    files.print(1, heading);
    files.print(1, " Code Customer" + std::string(16, ' ') + "Code Product" + std::string(14, ' ') +
                       "Code Group" + std::string(18, ' ') +
                       "S   %...  From       To         Fix Pr");
}

void Discount::ShowList() {
    // The file is closed before the page index is made, so that the index is built from the
    // complete report.
    s_.core.Files.close(1);
    shared::CreateRepIndex(env_);
    const bool onScreen = Option1[0].Value();
    shared::ShowReport(env_, onScreen);
    if (!onScreen) env_.rep.ColReport = 0;
}

namespace {

// The customer, product and group parts of a report line (columns 1-84): the names are looked
// up on slots 1, 2 and 3; allCustomers names customer "0000" "All Customers".
std::string NamesPart(shared::Core& c, const std::string& code, const std::string& prod,
                      const std::string& group, bool allCustomers) {
    // Each lookup overwrites c.RecStr, so a caller that still needs a discount record must hold
    // its own copy. The seeks run on slots 1 to 3 and leave the position in slot 5 alone, which
    // lets a walk there go on afterwards.
    std::string name, sched;
    if (allCustomers && code == "0000") {
        name = "All Customers";
        sched = " ";
    } else {
        shared::SeekRecord(c, code, 1);
        name = shared::FieldAt(c.RecStr, 6, 20);
        sched = shared::PadRight(shared::FieldAt(c.RecStr, 271, 1), 1);
    }
    std::string prodName = "All Products", groupName = "All Groups";
    if (prod != "0000") {
        shared::SeekRecord(c, prod, 2);
        prodName = shared::FieldAt(c.RecStr, 10, 20);
    }
    if (group != "0000") {
        shared::SeekRecord(c, group, 3);
        groupName = shared::FieldAt(c.RecStr, 6, 20);
    }
    // Widths add up to 84: 29 up to the bracket after the schedule, 27 for the product with its
    // blanks, 28 for the group with its three closing blanks. The callers' next character
    // therefore lands in column 85.
    return " " + shared::PadRight(code, 4) + " " + Stored(name, 20) + "(" + Stored(sched, 1) + ")" +
           " " + shared::PadRight(prod, 4) + " " + Stored(prodName, 20) + " " +
           shared::PadRight(group, 4) + " " + Stored(groupName, 20) + "   ";
}

}  // namespace

// "&Print Discount List": the entries of the existing-discounts list that pass the ticked
// filters, in the list's order, in Title Case.
void Discount::Command5_Click() {
    // Works from the entries on the form, not from the table, so the print matches what the user
    // sees listed. Ticked filters add up: with Customer and Product ticked, an entry must match
    // both.
    shared::Core& c = s_.core;
    c.ReportNo = kReportNo;
    if (shared::OpenReportFile(env_, kReportNo) != 0) {
        MsgBox(shared::ReportBusyText(env_, "Report is being produced by another user!"));
        return;
    }
    const std::string today = s_.Today.empty() ? c.TodayYmd() : s_.Today;
    ListHeader(" Discount List Report", "# 5 At " + shared::YmdToDmy(today));
    xb::d4tagSelect(c.DbHandle[1], c.TagHandle[1]);
    for (int i = 0; i < Combo5.ListCount(); ++i) {
        const std::string e = Combo5.List(i);
        // Cuts the entry at fixed columns: customer 1-4, product 6-9, group 11-14, then the flag
        // in 16, 28 characters from 18 and the price in 46-51. A change to DiscountEntry must be
        // followed here and in the expiring list.
        const std::string code = shared::FieldAt(e, 1, 4);
        const std::string prod = shared::FieldAt(e, 6, 4);
        const std::string group = shared::FieldAt(e, 11, 4);
        if (Check1[0].Value() == forms::vbChecked && code != Text3.Text()) continue;
        // The product and group boxes show the code first, so their first four characters are
        // compared.
        if (Check1[1].Value() == forms::vbChecked && prod != shared::FieldAt(Combo2.Text(), 1, 4))
            continue;
        if (Check1[2].Value() == forms::vbChecked && group != shared::FieldAt(Combo3.Text(), 1, 4))
            continue;
        std::string line = NamesPart(c, code, prod, group, true) +
                           shared::PadRight(shared::FieldAt(e, 16, 1), 1) + "   " +
                           shared::FieldAt(e, 18, 28) + Stored(shared::FieldAt(e, 46, 6), 6);
        c.Files.print(1, TitleCase(line));
    }
    ShowList();
}

// "Print Discounts Expiring List ": the live lines whose expiry date lies in the range, in tag
// order, with the fixed price as money.
void Discount::Command8_Click() {
    shared::Core& c = s_.core;
    c.ReportNo = kReportNo;
    if (shared::OpenReportFile(env_, kReportNo) != 0) {
        MsgBox(shared::ReportBusyText(env_, "Report is being produced by another user!"));
        return;
    }
    ListHeader(" Discounts  Expiring List Report",
               "# 5 Discounts expiring from " + Text4[0].Text() + " to " + Text4[4].Text() + ".");
    const std::string from = shared::DmyToYmd(Text4[0].Text());
    const std::string to = shared::DmyToYmd(Text4[4].Text());
    xb::d4tagSelect(c.DbHandle[1], c.TagHandle[1]);
    xb::Table* t = c.DbHandle[5];
    int rc = shared::SeekRecord(c, "1", 5);
    // 0 means the key was found and 2 that the table stands on the next higher key; both give a
    // record to read. Any other result, such as the end of the table, stops the walk.
    while (rc == 0 || rc == 2) {
        // Kept as a copy because NamesPart replaces c.RecStr, and the fixed price is still read
        // from this record afterwards.
        const std::string r = shared::ReadRecord(c, 5);
        if (shared::FieldAt(r, disc::ACTIVE) == "1" &&
            InRange(shared::FieldAt(r, disc::TODATE), from, to)) {
            const std::string e = DiscountEntry(r);
            c.Files.print(1, NamesPart(c, shared::FieldAt(e, 1, 4), shared::FieldAt(e, 6, 4),
                                       shared::FieldAt(e, 11, 4), false) +
                                 shared::FieldAt(e, 16, 1) + "   " + shared::FieldAt(e, 18, 28) +
                                 shared::FormatMoney(
                                     shared::NumVal(shared::FieldAt(r, disc::FIXEDPRICE)), 6));
        }
        rc = xb::d4skip(t, 1);
    }
    ShowList();
}

// "D&elete ALL Discounts ": frees every live line of the customer shown, or for "0000" empties
// the whole table.
void Discount::Command6_Click() {
    shared::Core& c = s_.core;
    // The second button, No, is the default, so a stray Enter deletes nothing.
    if (MsgBox("Delete ALL Discounts for selected customer or ALL customers!\rProceed?",
               forms::vbYesNoCancel + forms::vbDefaultButton2) != forms::vbYes)
        return;
    {
        shared::UpdateLock lock = LockForSave(s_, *this);
        if (!lock) return;
        xb::Table* t = c.DbHandle[5];
        const std::string code = Text3.Text();
        if (code != "0000") {
            // No skip is needed: marking a line "D" takes its key out of "1" + code, so the same
            // seek finds the customer's next live line until none is left.
            while (shared::SeekRecord(c, "1" + code, 5) == 0) {
                std::string rec = c.RecStr;
                shared::PutField(rec, disc::ACTIVE, "D");
                c.RecStr = rec;
                // Leaving on a failed write also keeps the loop from running forever, since the
                // unchanged line would be found again.
                if (shared::WriteRecord(c, 5, xb::d4recNoLow(t)) != 0) {
                    MsgBox("Could not write the discount line!  Not every discount was deleted.");
                    RefreshCombo5();
                    return;
                }
            }
        } else {
            // Unlike the branch above, this removes the records themselves, those already marked
            // "D" included.
            if (xb::d4zap(t) != 0) {
                MsgBox("Could not empty the discount table!  Nothing has been deleted.");
                return;
            }
            xb::d4top(t);
        }
        const bool stood = shared::CommitSave(lock, *this);
        RefreshCombo5();
        if (!stood) return;
    }
    MsgBox("Discounts deleted!");
}

// "&Change Expiry date": the live lines of the customer shown (or of all customers) that expire
// in the range get the new expiry date.
void Discount::Command7_Click() {
    shared::Core& c = s_.core;
    const std::string code = shared::PadCode(Text3.Text(), 4);
    // Only "0000" (or nothing) means every customer; a code of letters is a customer too.
    const bool all = shared::Trim(Text3.Text()).empty() || code == "0000";
    std::string message;
    std::string who = "all customers";
    // The checks run on and a later message replaces an earlier one, so the user sees the last
    // failure; any one of them stops the change. Here levels above 2 are refused, while deleting
    // by date range already refuses those above 1.
    if (s_.UserLevel > 2) message = "You have No Access to this function!";
    if (shared::Trim(Text4[0].Text()).empty() || shared::Trim(Text4[1].Text()).empty() ||
        shared::Trim(Text4[4].Text()).empty())
        message = "Must have date(s)!";
    if (!all) {
        xb::d4tagSelect(c.DbHandle[1], c.TagHandle[1]);
        if (shared::SeekRecord(c, code, 1) != 0)
            message = "Customer Not found!";
        else
            who = code + " " + shared::FieldAt(c.RecStr, 6, 25);
    }
    if (!message.empty()) {
        MsgBox(message);
        return;
    }
    if (MsgBox("Expiry date for Discounts expiring  " + Text4[0].Text() + " to " + Text4[4].Text() +
                   " for " + who + " will be changed to " + Text4[1].Text() + "\rProceed?",
               forms::vbYesNo + forms::vbDefaultButton2) != forms::vbYes)
        return;
    const std::string from = shared::DmyToYmd(Text4[0].Text());
    const std::string to = shared::DmyToYmd(Text4[4].Text());
    const std::string newDate = shared::DmyToYmd(Text4[1].Text());
    {
        shared::UpdateLock lock = LockForSave(s_, *this);
        if (!lock) return;
        setMousePointer(forms::vbHourglass);
        xb::Table* t = c.DbHandle[5];
        // For one customer the walk starts at "1" + code, for all at "1".
        int rc = shared::SeekRecord(c, all ? "1" : "1" + code, 5);
        while (rc == 0 || rc == 2) {
            std::string rec = shared::ReadRecord(c, 5);
            // Also covers a customer without live lines: the seek then stands on another key and
            // the walk ends before anything is changed.
            if (!all && shared::FieldAt(rec, disc::CUSTCODE) != code) break;
            if (shared::FieldAt(rec, disc::ACTIVE) == "1" &&
                InRange(shared::FieldAt(rec, disc::TODATE), from, to)) {
                shared::PutField(rec, disc::TODATE, newDate);
                c.RecStr = rec;
                if (shared::WriteRecord(c, 5, xb::d4recNoLow(t)) != 0) {
                    setMousePointer(forms::vbDefault);
                    MsgBox("Could not write the discount line!  Not every date was changed.");
                    RefreshCombo5();
                    return;
                }
            }
            rc = xb::d4skip(t, 1);
        }
        setMousePointer(forms::vbDefault);
        if (!shared::CommitSave(lock, *this)) {
            RefreshCombo5();
            return;
        }
    }
    RefreshCombo5();
    MsgBox("Expiry dates have been changed!");
}

// "De&lete Discounts Expiring in date range": frees every live line expiring in the range.
void Discount::Command10_Click() {
    // The customer box plays no part: lines of whichever customer are freed if they expire in the
    // range.
    shared::Core& c = s_.core;
    std::string message;
    if (Text4[4].Text().empty() || Text4[0].Text().empty())
        message = "You must specify a Valid Date!";
    if (s_.UserLevel > 1) message = "You have No Access to this function!";
    if (!message.empty()) {
        MsgBox(message);
        return;
    }
    if (MsgBox("Proceed to delete discounts expiring from " + Text4[0].Text() + " to " +
                   Text4[4].Text(),
               forms::vbYesNo + forms::vbDefaultButton2) != forms::vbYes)
        return;
    const std::string from = shared::DmyToYmd(Text4[0].Text());
    const std::string to = shared::DmyToYmd(Text4[4].Text());
    {
        shared::UpdateLock lock = LockForSave(s_, *this);
        if (!lock) return;
        setMousePointer(forms::vbHourglass);
        xb::Table* t = c.DbHandle[5];
        int rc = shared::SeekRecord(c, "1", 5);
        while (rc == 0 || rc == 2) {
            std::string rec = shared::ReadRecord(c, 5);
            // Freed lines sort after the live ones, so the first one met ends the walk.
            if (shared::FieldAt(rec, disc::ACTIVE) != "1") break;
            if (!InRange(shared::FieldAt(rec, disc::TODATE), from, to)) {
                rc = xb::d4skip(t, 1);
                continue;
            }
            // Freeing the line moves it among the freed lines: the walk goes on from its key.
            const std::string key = shared::FieldAt(rec, 2, 13);
            shared::PutField(rec, disc::ACTIVE, "D");
            c.RecStr = rec;
            if (shared::WriteRecord(c, 5, xb::d4recNoLow(t)) != 0) {
                setMousePointer(forms::vbDefault);
                MsgBox("Could not write the discount line!  Not every discount was deleted.");
                RefreshCombo5();
                return;
            }
            // A skip would start from the line's new place among the freed ones and miss the live
            // lines left. Seeking the old key gives 0 on another line with that key or 2 on the
            // next one. Each such step has freed one line, so the walk comes to an end.
            rc = shared::SeekRecord(c, key, 5);
        }
        setMousePointer(forms::vbDefault);
        if (!shared::CommitSave(lock, *this)) {
            RefreshCombo5();
            return;
        }
    }
    MsgBox("Operation Complete!");
    RefreshCombo5();
}

void Discount::Command9_Click() {
    {
        // The inner block destroys the modal form before the list is refilled, which picks up
        // whatever it changed.
        AutoFPDisc f(s_);
        f.Show(forms::vbModal);
    }
    RefreshCombo5();
}

}  // namespace vezo
