// The payment-rejection import: the folder and file lists, and each line of the chosen file
// charged back as an adjustment unless it is on file already.
#include "pellmar/credit/ImportCO.h"

#include "pellmar/core/Postings.h"
#include "pellmar/core/Records.h"
#include "pellmar/core/State.h"
#include "pellmar/credit/RejectionFile.h"
#include "platform/forms/Constants.h"
#include "platform/os/File.h"
#include "platform/os/FileNumbers.h"
#include "platform/os/FileOps.h"
#include "platform/os/FolderList.h"
#include "platform/os/Paths.h"
#include "platform/xbase/Calls.h"
#include "shared/postings/CustBalance.h"
#include "shared/postings/FormLock.h"
#include "shared/postings/SaveFailed.h"
#include "shared/postings/StockPostings.h"
#include "shared/records/FixedFiles.h"
#include "shared/records/RecordFields.h"
#include "shared/records/Tables.h"
#include "shared/records/WriteChecks.h"
#include "shared/schema/Tables.h"
#include "shared/text/DateHelpers.h"
#include "shared/text/TextHelpers.h"

namespace pellmar {

using namespace forms;

namespace {

// Reads a chosen csv file of rejected payments and posts an adjustment for each usable line not
// yet on file. The drive, folder and file lists feed one another through their change handlers,
// and the caption of Label1[9] carries the chosen file name to Command1_Click. That method cuts
// each line, checks the customer, asks OnFile about a duplicate and then calls Apply, which writes
// the adjustment, balance, ledger and, if switched on, the summary. The whole file runs under one
// update lock and is committed once at the end.
constexpr int kSettingsRec = 6;
constexpr int kCustSlot = 1;
constexpr int kAdjSlot = 4;
constexpr int kLedgerSlot = 7;
constexpr int kSummarySlot = 8;

namespace adj = shared::schema::adjust;

// A folder and a name joined with one separator.
std::string Join(const std::string& folder, const std::string& name) {
    // Avoids a doubled separator at a root: "C:\" and "*.csv" give "C:\*.csv", while "C:\data"
    // gets one put in between.
    if (!folder.empty() && (folder.back() == '\\' || folder.back() == '/')) return folder + name;
    return folder + "\\" + name;
}

}  // namespace

ImportCO::ImportCO(State& s) : Form(s.core.Rt, "ImportCO"), s_(s) {
    setCaption("Import Customer Email Orders to Preliminary Sales");
    Move(0, 0, 9720, 7200);
    setBorderStyle(vbFixedSingle);
    setKeyPreview(true);

    const auto label = [this](int i, const char* caption, int left, int top, int width,
                              int height = 255) {
        Label1[i].setCaption(caption);
        Label1[i].Move(left, top, width, height);
        if (height > 255) Label1[i].setWordWrap(true);
    };
    label(0,
          "This operation will process a csv file listing customers whose payment has been "
          "rejected by the bank. An adjustment is made for the amount in the file; it is not "
          "applied twice for the same amount and date of a customer.",
          120, 120, 9375, 735);
    label(1, "Note:  Amount  listed in file is ex GST amount", 120, 900, 9375);
    label(2, "Drive", 120, 1260, 3135);
    Drive1.Move(120, 1500, 3135, 315);
    label(3, "Location of files", 120, 1920, 3135);
    Dir1.Move(120, 2160, 3135, 1815);
    label(4, "Available Files", 3480, 1260, 2535);
    List1.Move(3480, 1500, 2535, 2475);
    label(5, "Selected file: ", 6240, 1260, 1335);
    label(9, "", 6240, 1500, 3255);
    label(6, "Adjustments processed", 120, 4080, 4575);
    label(7, "Adjustments  not processed", 4920, 4080, 4575);
    // Both lists are ordered by their text, which begins with the customer code, so the order of
    // the file is not kept.
    List2.setSorted(true);
    List3.setSorted(true);
    StdFont mono;
    mono.Name = "Courier New";
    mono.Size = 8.25;
    label(8, "Code  Date        Amount inc", 120, 4320, 4575);
    List2.Move(120, 4560, 4575, 1695);
    List3.Move(4920, 4560, 4575, 1695);
    // The heading label shares the font of the lists, since its captions are placed over the
    // columns by blanks alone.
    for (Control* c : std::initializer_list<Control*>{&Label1[8], &List2, &List3}) c->setFont(mono);
    Command1.setCaption("&Do It");
    Command1.Move(6240, 2520, 1455, 495);
    Command2.setCaption("E&xit");
    Command2.Move(8040, 2520, 1455, 495);

    Drive1.Change = [this] { Drive1_Change(); };
    Dir1.Change = [this] { Dir1_Change(); };
    List1.Click = [this] { List1_Click(); };
    Command1.Click = [this] { Command1_Click(); };
    Command2.Click = [this] { Command2_Click(); };
}

// Record 6: the drive (2-3) and the folder (4-128). A kept drive or folder that is gone leaves
// the lists where they are: at the data folder when nothing was kept.
void ImportCO::Form_Load() {
    shared::Core& c = s_.core;
    // Holds back Drive1_Change and Dir1_Change while the drive and folder are put back. Otherwise
    // a drive change could reset the folder, and the file list could be read for folders passed on
    // the way.
    loading_ = true;
    std::string rec;
    // A settings file that cannot be read is named where the form opens, never taken for none.
    rec = shared::ReadFormSettings(c, kSettingsRec);
    c.Files.close(3);
    // Pads an empty or short record so that the cuts below stay inside it; substr(3) would throw
    // on an empty string.
    rec.resize(128, ' ');
    const std::string drive = shared::Trim(rec.substr(1, 2));
    const std::string folder = shared::RTrim(rec.substr(3));
    if (!drive.empty()) Drive1.setDrive(drive);
    if (!folder.empty() && os::isFolder(folder))
        Dir1.setPath(folder);
    else if (Dir1.Path().empty())
        Dir1.setPath(c.DataDir);
    loading_ = false;
    // Called by hand because the changes made under loading_ were ignored; this fills the file
    // list once for the final folder.
    Dir1_Change();
    s_.FormActive = 1;
    const auto open = [&c](const char* name, int slot, const char* tag, int tagSlot) {
        shared::OpenTable(c, name, slot, tag, tagSlot, shared::OpenChecks::None);
    };
    open("customer", kCustSlot, "CODE", 1);
    open("adjust", kAdjSlot, "CUST", 4);
    open("genled", kLedgerSlot, "CODE", 7);
    // Opened only when the summary is on, and Apply tests the same setting before it touches this
    // slot. The two tests must stay alike.
    if (s_.cfg.Config1.SummaryOn() == "1") open("summary", kSummarySlot, "DATE", 18);
}

void ImportCO::Form_KeyDown(int& KeyCode, int) {
    if (KeyCode == vbKeyF1) {
        KeyCode = 0;
        s_.OpenForm("CustSrch");
    } else if (KeyCode == vbKeyF2) {
        KeyCode = 0;
        // Goes through the same busy, authority and file name checks as the button.
        Command1_Click();
    } else if (KeyCode == vbKeyEscape) {
        KeyCode = 0;
        Unload();
    }
}

void ImportCO::Form_Unload(int&) {
    shared::Core& c = s_.core;
    shared::CloseTables(c);
    // One blank, 2 characters of drive and 125 of folder make 128, the layout Form_Load cuts up
    // again. A write that fails does not keep the form from closing.
    const std::string rec = " " + shared::PadRight(Drive1.Drive(), 2) +
                            shared::PadRight(Dir1.Path(), 125);
    try {
        shared::WriteFormSettings(c, kSettingsRec, rec);
    } catch (const os::Error&) {
    }
    c.Files.close(3);
    s_.FormActive = 0;
}

void ImportCO::Drive1_Change() {
    if (loading_) return;
    Dir1.setPath(Drive1.Drive() + "\\");
}

void ImportCO::Dir1_Change() {
    if (loading_) return;
    // The name belongs to the folder just left. Kept, it would be joined to the new folder when
    // the file is opened.
    Label1[9].setCaption("");
    List1.Clear();
    for (const std::string& name : os::listFiles(Join(Dir1.Path(), "*.csv"))) List1.AddItem(name);
}

void ImportCO::List1_Click() {
    if (List1.ListIndex() >= 0) Label1[9].setCaption(List1.List(List1.ListIndex()));
}

void ImportCO::Command2_Click() {
    Unload();
}

// Seeks the first adjustment of the customer and date, then walks on while those 12 characters (4
// of code, 8 of date) stay the same, as one customer can have several on a day. Reason and total
// must both agree for a duplicate.
bool ImportCO::OnFile(const RejectionLine& r) {
    shared::Core& c = s_.core;
    xb::Table* t = c.DbHandle[kAdjSlot];
    const std::string key = r.code + r.date;
    const std::string total = shared::FormatMoney(r.total, 8);
    for (int rc = shared::SeekRecord(c, key, kAdjSlot); rc == 0; rc = xb::d4skip(t, 1)) {
        const std::string a = shared::ReadRecord(c, kAdjSlot);
        if (shared::FieldAt(a, 2, 12) != key) break;
        // Totals are compared as money text of the same form, not as doubles, so a tiny difference
        // in binary fractions does not hide a duplicate.
        if (shared::FieldAt(a, adj::ADJREASON) == r.reason &&
            shared::FormatMoney(shared::NumVal(shared::FieldAt(a, adj::ADJTOTAL)), 8) == total)
            return true;
    }
    return false;
}

// Expects a line already checked by Command1_Click and the update lock held, as it takes a number
// and writes to several tables. An error part way leaves through the exceptions caught there.
void ImportCO::Apply(const RejectionLine& r) {
    shared::Core& c = s_.core;
    std::string rec(adj::kWidth, ' ');
    shared::PutField(rec, adj::CUSTCODE, r.code);
    shared::PutField(rec, adj::DATE, r.date);
    shared::PutField(rec, adj::ADJTOTAL, shared::FormatMoney(r.total, 8));
    shared::PutField(rec, adj::ADJREASON, r.reason);
    shared::PutField(rec, adj::ADJTYPE, r.type);
    shared::PutField(rec, adj::NUM, shared::PadLeft(NextNumber(s_, 3, 1), 7));
    shared::PutField(rec, adj::ADJGST, shared::FormatMoney(r.gst, 8));
    // StoreRecord is handed no record, so the new one must be in RecStr first. Any seek put
    // between these two lines could replace it.
    c.RecStr = rec;
    shared::StoreRecord(c, kAdjSlot, 0);
    shared::AddToCustBal(c, r.code, r.total, kCustSlot, r.date);
    // The total goes to 2140 and 4010, the GST alone to 6510 and 3120.
    PostLedger(s_, "2140", r.date, kLedgerSlot, r.total);
    PostLedger(s_, "4010", r.date, kLedgerSlot, r.total);
    PostLedger(s_, "6510", r.date, kLedgerSlot, r.gst);
    PostLedger(s_, "3120", r.date, kLedgerSlot, r.gst);
    if (s_.cfg.Config1.SummaryOn() == "1") {
        // Two blanks keep the summary key at its full length when the customer is not found.
        std::string round = "  ";
        if (shared::SeekRecord(c, r.code, kCustSlot) == 0) round = shared::FieldAt(c.RecStr, 31, 2);
        // The 24 blanks set the amount at characters 25 to 32 and the GST at 33 to 40. The amount
        // here is the one without the GST added on, not the total posted above.
        shared::UpdateSummary(c, kSummarySlot, r.date + round,
                              std::string(24, ' ') + shared::FormatMoney(r.amount, 8) +
                                  shared::FormatMoney(r.gst, 8));
    }
}

// Do It: every line that begins with a double quote, under the update lock.
void ImportCO::Command1_Click() {
    shared::Core& c = s_.core;
    if (s_.Busy != 0) return;
    if (s_.UserLevel > 2) {
        MsgBox("No Authorisation!", vbOKOnly);
        return;
    }
    const std::string name = shared::Trim(Label1[9].Caption());
    if (name.empty()) {
        MsgBox("No file to process!", vbOKOnly);
        return;
    }
    const std::string path = Join(Dir1.Path(), name);
    // Opened without waiting, and only as a regular file.
    os::FileTable in;
    try {
        // Opened before the lock is asked for, so a file that cannot be opened never holds up
        // other users' saves.
        in.open(1, os::resolve(path), os::OpenFor::Input);
    } catch (const os::Error&) {
        MsgBox("Cannot open " + name, vbOKOnly);
        return;
    }
    s_.Busy = 1;
    shared::UpdateLock lock = shared::LockForSave(c.DataDir, *this);
    if (!lock) {
        s_.Busy = 0;
        return;
    }
    setMousePointer(vbHourglass);
    // Cleared only once the lock is held, so a refused start leaves the results of the last run on
    // view.
    List2.Clear();
    List3.Clear();
    try {
        for (std::string line; in.lineInput(1, line);) {
            const std::optional<RejectionLine> r = CutRejectionLine(line);
            // A line that yields nothing is passed over without being listed; one that is cut but
            // not valid goes on to the list of lines not processed.
            if (!r) continue;
            const std::string shown = r->code + " " + shared::YmdToDmy(r->date) + " " +
                                      shared::FormatMoney(r->total, 8);
            // A line that names no customer or holds no real date or amount would post to the
            // ledger without a balance: it is listed, not applied.
            const bool known = r->valid && shared::SeekRecord(c, r->code, kCustSlot) == 0;
            if (!known || OnFile(*r)) {
                List3.AddItem(shown + " " + r->reason);
                continue;
            }
            Apply(*r);
            // Added after Apply returns, so a line whose posting failed is not shown as processed.
            List2.AddItem(shown);
        }
    } catch (const shared::WriteFailed& e) {
        s_.Busy = 0;
        shared::SaveFailed(lock, *this, e);
        return;
    } catch (const os::Error& e) {
        // Covers errors in reading the file as well as in taking a number. Like the handler above,
        // it returns before CommitSave.
        s_.Busy = 0;
        shared::SaveFailed(lock, *this, shared::WriteFailed("number", e.what()));
        return;
    }
    // The message that the file was processed is given only after the commit has succeeded.
    if (!shared::CommitSave(lock, *this)) return;
    in.close(1);
    setMousePointer(vbDefault);
    MsgBox("Selected file was  processed!", vbOKOnly);
    s_.Busy = 0;
}

}  // namespace pellmar
