// The operations of AutoSuspend on its list and on the suspension log: the tab-separated merge
// file of a warning letter (name, postal lines and balance of each listed customer, flagged in
// autosusp under the update lock), the purge of old entries, report 88 of the list, and the
// help text file.
#include <string>

#include "pellmar/core/Printing.h"
#include "pellmar/core/State.h"
#include "pellmar/credit/AutoSuspend.h"
#include "platform/forms/Constants.h"
#include "platform/os/File.h"
#include "platform/os/FileNumbers.h"
#include "platform/xbase/Calls.h"
#include "shared/postings/FormLock.h"
#include "shared/postings/SaveFailed.h"
#include "shared/records/RecordFields.h"
#include "shared/records/Tables.h"
#include "shared/records/WriteChecks.h"
#include "shared/reports/ReportFile.h"
#include "shared/reports/ReportText.h"
#include "shared/schema/Tables.h"
#include "shared/text/DateHelpers.h"
#include "shared/text/TextHelpers.h"

namespace pellmar {

using namespace forms;
using namespace susp;
namespace as = shared::schema::autosusp;
namespace cu = shared::schema::customer;
namespace cr = shared::schema::creditor;

namespace {

constexpr int kReportNo = 88;
// WriteMergeFile prints to this same number, so Command5_Click must have it open before the call
// and close it afterwards.
constexpr int kMergeFile = 4;
constexpr const char* kHelpFile = "Autosus.hlpx";

// Both results are five characters wide, so a flag that is not set keeps the columns after it in
// line.
std::string Flag(const std::string& rec, const shared::schema::Col& col) {
    return shared::ToInt(shared::FieldAt(rec, col)) != 0 ? "  Y  " : "     ";
}

}  // namespace

std::string SuspendReportRow(const std::string& code, const std::string& custRec,
                             const std::string& suspRec, const std::string& creditRec) {
    // A customer without a credit record still gets a row: terms and limit become blanks of the
    // same widths, 7 and 8, so the balance stays under its heading.
    const bool credit = !shared::RTrim(creditRec).empty();
    // The one-digit field at 458 counts weeks and is shown in days: "2" becomes "14 days", exactly
    // the 7 characters of the column, while "1" becomes " 7 days" after padding.
    const std::string terms =
        credit ? shared::PadLeft(
                     std::to_string(shared::ToInt(shared::FieldAt(creditRec, 458, 1)) * 7) +
                         " days",
                     7)
               : std::string(7, ' ');
    const std::string limit =
        credit ? shared::FormatMoney(shared::NumVal(shared::FieldAt(creditRec, 343, 6)), 8)
               : std::string(8, ' ');
    return " " + shared::PadRight(code, 4) + " " +
           shared::PadRight(shared::ReportText(shared::FieldAt(custRec, 6, 25)), 25) + " " +
           shared::YmdToDmy(shared::FieldAt(suspRec, as::REJECTDATE)) + " " +
           shared::YmdToDmy(shared::FieldAt(suspRec, as::SUSPDATE)) + " " + terms + " " + limit +
           " " + shared::PadRight(shared::FieldAt(custRec, 363, 10), 10) + " " +
           Flag(suspRec, as::ADMINFEE) + " " + Flag(suspRec, as::IMPORTFILE);
}

// The file is opened before the lock is asked for, so a bad path is refused without holding up the
// other PCs. Once the lock is held, each listed customer is written and flagged, and the flags are
// committed before the file is closed.
void AutoSuspend::Command5_Click() {
    shared::Core& c = s_.core;
    if (s_.Busy != 0) return;
    // WriteMergeFile sets the import flag of the customers it writes, so a list made with this box
    // ticked may repeat customers merged before. The default button is No.
    if (Ticked(11) &&
        MsgBox("List may include customers with Import file flag already set! Proceed?",
               vbYesNo + vbDefaultButton2) != vbYes)
        return;
    const std::string path = shared::Trim(Text1[1].Text());
    try {
        c.Files.open(kMergeFile, path, os::OpenFor::Output);
    } catch (const os::Error&) {
        c.Files.close(kMergeFile);
        MsgBox("Specify a valid path and filename!");
        return;
    }
    setMousePointer(vbArrowHourglass);
    shared::UpdateLock lock = shared::LockForSave(c.DataDir, *this);
    if (!lock) {
        c.Files.close(kMergeFile);
        setMousePointer(vbDefault);
        return;
    }
    setMousePointer(vbHourglass);
    // A failure is only noted here and does not return, because the flags stored before it still
    // have to go through CommitSave. The final message is chosen from this variable.
    bool written = true;
    try {
        WriteMergeFile();
    } catch (const os::Error&) {
        written = false;
    } catch (const shared::WriteFailed&) {
        written = false;
    }
    // What was written before a failure stays: the lines and the flags.
    if (!shared::CommitSave(lock, *this)) return;
    c.Files.close(kMergeFile);
    setMousePointer(vbDefault);
    MsgBox(written ? "File created ok." : "Specify a valid path and filename!");
}

// Every row, like the heading, ends in a tab after its fifth column. The values are padded to
// fixed widths as well: four of 25 characters and a balance of 10.
void AutoSuspend::WriteMergeFile() {
    shared::Core& c = s_.core;
    c.Files.print(kMergeFile, "Name\tAddress1\tAddress2\tAddress3\tBalance\t");
    for (int i = 0; i < List1.ListCount(); ++i) {
        // The list rows begin with the four-character customer code, which is the key to both the
        // customer and the autosusp record. A change to the row layout must keep it in front.
        const std::string code = List1.List(i).substr(0, 4);
        const std::string cust = RecordOf(kCustSlot, code, cu::kWidth);
        std::string line = shared::PadRight(shared::FieldAt(cust, 6, 25), 25) + "\t";
        for (int col : {148, 173, 198})
            line += shared::PadRight(shared::FieldAt(cust, col, 25), 25) + "\t";
        line += shared::PadRight(shared::FieldAt(cust, 363, 10), 10) + "\t";
        c.Files.print(kMergeFile, line);
        // FindSusp gives the record number, or 0 for no entry, and leaves the record found in
        // c.RecStr, so that must be copied before another read replaces it. A customer without an
        // entry keeps its merge line and is simply not flagged.
        const long suspNo = FindSusp(code);
        if (suspNo != 0) {
            std::string rec = c.RecStr;
            // The flag is set after the line is printed, so a print that fails leaves this
            // customer unflagged while those before it keep their flags.
            shared::PutField(rec, as::IMPORTFILE, "1");
            c.RecStr = rec;
            shared::StoreRecord(c, kSuspSlot, static_cast<std::int32_t>(suspNo));
        }
    }
}

// Frees every entry suspended before the date, and every entry whose customer is no longer
// flagged suspended; customer records are not changed.
void AutoSuspend::Command6_Click() {
    shared::Core& c = s_.core;
    if (s_.Busy != 0) return;
    if (shared::Trim(Text1[0].Text()).empty()) {
        MsgBox("Date must be entered!");
        return;
    }
    if (MsgBox("Delete entries in Auto Suspend file which were suspended before " +
                   Text1[0].Text() + "?",
               vbYesNo + vbDefaultButton2) != vbYes)
        return;
    setMousePointer(vbHourglass);
    // The typed date becomes yyyymmdd so that the comparison in the loop, which is between texts,
    // follows the calendar.
    s_.PeriodFrom = shared::DmyToYmd(Text1[0].Text(), shared::BlankDate::ByPosition);
    const std::string cut = s_.PeriodFrom;
    xb::Table* db = c.DbHandle[kSuspSlot];
    // A save as every other: journaled under the update lock, on disk before it is told done.
    shared::UpdateLock lock = shared::LockForSave(c.DataDir, *this);
    if (!lock) {
        setMousePointer(vbDefault);
        return;
    }
    try {
        // The value 3 means there is nothing to walk, and is also used for a table that is not
        // open, so the loop is skipped. Starting at "0001" passes over the entries already freed,
        // whose code is "0000".
        int rc = db ? shared::SeekForWrite(c, "0001", kSuspSlot, shared::EmptyKey::Seek) : 3;
        while (rc != 3 && !xb::d4eof(db)) {
            std::string rec = shared::ReadRecord(c, kSuspSlot);
            const std::string code = shared::FieldAt(rec, as::CODE);
            // With a cut of 20240901 an entry of 20240831 is freed, while one of 20240901 itself
            // is kept unless the customer test below frees it.
            bool free = shared::FieldAt(rec, as::SUSPDATE) < cut;
            if (!free)
                free = shared::FieldAt(RecordOf(kCustSlot, code, cu::kWidth), cu::SUSPENDED) != "1";
            if (free) {
                // The record number is taken while the table still stands on this entry, so that
                // StoreRecord rewrites it in place.
                const std::int32_t recNo = static_cast<std::int32_t>(xb::d4recNoLow(db));
                shared::PutField(rec, as::CODE, "0000");
                c.RecStr = rec;
                shared::StoreRecord(c, kSuspSlot, recNo);
                // Changing the code moves the entry in the key order, so a skip from it would not
                // lead to its old neighbour. The walk starts again from "0001" instead; it ends
                // because each restart leaves one entry fewer to free.
                rc = shared::SeekForWrite(c, "0001", kSuspSlot, shared::EmptyKey::Seek);
                continue;
            }
            rc = shared::Checked(c, kSuspSlot, xb::d4skip(db, 1));
            if (rc != 0) break;
        }
    } catch (const shared::WriteFailed& e) {
        // SaveFailed takes over the lock and the error, and the return keeps the completion
        // message from appearing after a failed purge.
        shared::SaveFailed(lock, *this, e);
        return;
    }
    if (!shared::CommitSave(lock, *this)) return;
    setMousePointer(vbDefault);
    MsgBox("Operation complete!");
    Suspended();
}

void AutoSuspend::Command1_Click() {
    shared::Core& c = s_.core;
    if (s_.Busy != 0) return;
    c.ReportNo = kReportNo;
    shared::ReportEnv env = s_.MakeReportEnv();
    // A result other than 0 means the report file could not be opened, so the method leaves before
    // anything is printed.
    if (shared::OpenReportFile(env, kReportNo) != 0) {
        MsgBox(shared::ReportBusyText(env, "Report is in use!"));
        return;
    }
    setMousePointer(vbHourglass);
    s_.Rep.FontCode = 8;
    const auto line = [&c](const std::string& text) { c.Files.print(1, text); };
    line(" 8 98  2 4  725 3310 4410 55 7 63 8 7210 83 5 89 5");
    const std::string date = Text1[0].Text();
    line(Option1[1].Value() ? " Customers with Sales rejected on " + date
                            : " Auto Suspended customers  ");
    std::string heading = "#05";
    // The boxes work as opposing pairs, 0 with 10 and 11 with 12. Ticking both of a pair does not
    // narrow the list, so neither phrase is printed, the same as when both are clear.
    if (Option1[0].Value()) {
        if (Ticked(0) && !Ticked(10)) heading += "Admin fee Applied ";
        if (Ticked(10) && !Ticked(0)) heading += "No Admin fee Applied  ";
        if (Ticked(1)) heading += " Suspended on " + date + " ";
        if (Ticked(2)) heading += " Warning Flag set on " + date + " ";
        if (Ticked(11) && !Ticked(12)) heading += "Import File ";
        if (Ticked(12) && !Ticked(11)) heading += "No Import file ";
    }
    line(heading);
    line(" Code Customer                  Reject Dt  Suspended  Terms   Cred Lim   Balance  Fee  "
         " iFile");
    for (int i = 0; i < List1.ListCount(); ++i) {
        // The list supplies only the code; the figures are read afresh from the three tables, so
        // the report shows the records as they are now and not as they were when the list was
        // made.
        const std::string code = List1.List(i).substr(0, 4);
        const std::string cust = RecordOf(kCustSlot, code, cu::kWidth);
        const std::string susp = RecordOf(kSuspSlot, code, as::kWidth);
        const std::string credit = RecordOf(kCrSlot, code, cr::kWidth);
        line(SuspendReportRow(code, cust, susp, credit));
    }
    // The report file is closed before CreateRepIndex is called, so the index is made from a
    // finished file.
    c.Files.close(1);
    shared::ReportEnv done = s_.MakeReportEnv();
    shared::CreateRepIndex(done);
    setMousePointer(vbDefault);
    Command2.SetFocus();
    s_.Busy = 0;
}

void AutoSuspend::Command2_Click() {
    if (s_.Busy != 0) return;
    ShowReport(s_, Option2[0].Value());
}

void AutoSuspend::Command11_Click() {
    s_.HelpFileName = kHelpFile;
    s_.OpenForm("Help");
}

}  // namespace pellmar
