// The customer code change: the customer record, then each table's records of the old code.
#include "keldra/maintenance/ChgCode.h"

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cctype>
#include <cstdint>

#include "keldra/config/ConfigPages.h"
#include "keldra/config/Records.h"
#include "keldra/config/State.h"
#include "keldra/maintenance/CodeRewrite.h"
#include "keldra/maintenance/MaintenanceRun.h"
#include "platform/forms/Constants.h"
#include "platform/os/File.h"
#include "platform/os/FileNumbers.h"
#include "platform/os/FileOps.h"
#include "platform/xbase/Calls.h"
#include "shared/records/Core.h"
#include "shared/records/FixedFiles.h"
#include "shared/records/WriteChecks.h"
#include "shared/text/SafeName.h"
#include "shared/text/TextHelpers.h"

namespace keldra {

using namespace forms;

namespace {

constexpr int kCustSlot = 1;

// The tables of slots 2 to 14 with the tag that begins with the customer code.
struct CodeTable {
    int slot;
    const char* name;
    const char* tag;
};
constexpr CodeTable kTables[] = {
    {2, "cpayment", "CUST"}, {3, "invprod", "CCODE"},  {4, "adjust", "CUST"},
    {5, "creditor", "CODE"}, {6, "hhorder", "CODE"},   {7, "credit", "CUST"},
    {8, "cmessage", "CODE"}, {9, "payinv", "DATE"},    {10, "corder", "CODE"},
    {11, "weekend", "CUST"}, {12, "discount", "CUST"}, {13, "dateadd", "CODE"},
    {14, "custdet", "CODE"},
};
constexpr int kDiscountSlot = 12, kDateAddSlot = 13, kCustDetSlot = 14;

// A code that may be stored and become a note file's name: four digits or capital letters.
bool ValidCode(const std::string& code) {
    return code.size() == 4 && std::all_of(code.begin(), code.end(), [](unsigned char c) {
               return std::isdigit(c) || (c >= 'A' && c <= 'Z');
           });
}

// The largest note file a code change moves: what the note readers read.
const std::uint64_t kLargestNote = os::boundOf(os::Holds::Work);

// Before the save begins: a note file of either code that the save could not move (not a
// regular file, a link, larger than a note can be) is refused by name, so that the save never
// copies or cuts one. Empty when both can be moved (or are not there).
std::string NoteRefusal(const std::string& dataDir, const std::string& from,
                        const std::string& to) {
    for (const std::string& code : {from, to}) {
        const std::string path = dataDir + code + ".txt";
        os::File f;
        int err = 0;
        if (!f.open(path, os::File::Mode::Read, &err) && err == ENOENT) continue;
        if (err == 0 && f.size() > kLargestNote) err = EFBIG;
        if (err != 0)
            return shared::FileUnreadText(os::Error("open", path, err)) +
                   "  The code was not changed.";
    }
    return "";
}

// The customer's note moves to the new code as a write of the save: written under the new code
// and emptied under the old, so that a save put back (a stop, a failed write) puts the note back
// under the old code with the records. The refusal's text, empty when it moved (or there was
// none).
std::string MoveNote(const std::string& dataDir, const std::string& from, const std::string& to) {
    const std::string oldNote = dataDir + from + ".txt", newNote = dataDir + to + ".txt";
    const std::string failed = "Could not rename the note file " + from + ".txt!";
    if (!os::exists(oldNote)) return "";
    bool made = false;
    try {
        os::File old(oldNote, os::File::Mode::ReadWrite);
        if (old.size() > kLargestNote) return failed;
        std::string bytes(static_cast<std::size_t>(old.size()), '\0');
        bytes.resize(old.readAt(0, bytes.data(), bytes.size()));
        os::File note(newNote, os::File::Mode::Create);
        made = note.made();
        // The cut is kept by the save's journal: never more than a note may hold.
        if (note.size() > kLargestNote) return failed;
        if (note.size() > 0) note.truncate(0);
        if (!bytes.empty()) note.writeAt(0, bytes.data(), bytes.size());
        old.truncate(0);
    } catch (const os::Error&) {
        // A new file the save's journal may not have seen goes with the save.
        if (made) ::unlink(newNote.c_str());
        return failed;
    }
    return "";
}

}  // namespace

ChgCode::ChgCode(State& st) : Form(st.Rt, "ChgCode"), st_(st) {
    setCaption("Change Customer Code");
    Move(0, 0, 6600, 4800);
    setBorderStyle(vbFixedSingle);
    setMinButton(false);
    setMaxButton(false);
    Label1[2].setCaption(
        "This operation will change a customer code to another.  It will update all references to "
        "the existing code with the new code.  Note:  If the code is a Head Office customer then "
        "you will need to adjust the branch offices to the the new Head Office number.  (2)  If "
        "the code is for the Contra Customer A/C then you will have to adjust the reference in the "
        "Configure screen to the new code.");
    Label1[2].setWordWrap(true);
    Label1[2].Move(240, 120, 6000, 1500);
    Label1[0].setCaption("Existing Code");
    Label1[0].Move(240, 1860, 1800, 285);
    Label1[1].setCaption("New Code");
    Label1[1].Move(240, 2340, 1800, 285);
    for (int i = 0; i < 2; ++i) {
        Text1[i].setMaxLength(4);
        Text1[i].setFontName("Courier New");
        Text1[i].Move(2160, 1820 + 480 * i, 900, 330);
        Text1[i].GotFocus = [this, i] { SelectAll(Text1[i]); };
        Text1[i].KeyPress = [this, i](int& KeyAscii) { Text1_KeyPress(i, KeyAscii); };
        Text1[i].LostFocus = [this, i] { Text1_LostFocus(i); };
    }
    Label1[3].setBorderStyle(1);
    Label1[3].Move(240, 2940, 6000, 330);
    Command1.setCaption("&Do It");
    Command1.Move(1560, 3540, 1400, 480);
    Command2.setCaption("E&xit");
    Command2.Move(3480, 3540, 1400, 480);

    Command1.Click = [this] { Command1_Click(); };
    Command2.Click = [this] {
        if (st_.Busy == 0) Unload();
    };
}

void ChgCode::Form_Load() {
    OpenTable(st_, "customer", kCustSlot, "CODE", kCustSlot);
    dateAdd_ = DataFileExists(st_, "dateadd.dbf");
    custDet_ = DataFileExists(st_, "custdet.dbf");
    for (const CodeTable& t : kTables) {
        if ((t.slot == kDateAddSlot && !dateAdd_) || (t.slot == kCustDetSlot && !custDet_)) continue;
        OpenTable(st_, t.name, t.slot, t.tag, t.slot);
    }
}

void ChgCode::Form_QueryUnload(int& Cancel, int) {
    if (st_.Busy != 0) Cancel = 1;
}

void ChgCode::Form_Unload(int&) { CloseAllTables(st_); }

void ChgCode::Text1_KeyPress(int index, int& KeyAscii) {
    if (KeyAscii != vbKeyReturn) return;
    KeyAscii = 0;
    if (index == 0)
        Text1[1].SetFocus();
    else
        Command1.SetFocus();
}

void ChgCode::Text1_LostFocus(int index) { Text1[index].setText(shared::PadCode(Text1[index].Text(), 4)); }

void ChgCode::Command1_Click() {
    if (st_.Busy != 0) return;
    shared::Core& core = st_.core();
    const std::string from = Text1[0].Text(), to = Text1[1].Text();
    std::string msg;
    if (SeekRecord(st_, from, kCustSlot) != 0) msg = "Customer Code not present!";
    if (SeekRecord(st_, to, kCustSlot) == 0) msg = "Code Already exists!";
    if (to == "0000" || !ValidCode(to)) msg = "Invalid Code!";
    if (msg.empty() && shared::SafeNamePart(from) && shared::SafeNamePart(to))
        msg = NoteRefusal(core.DataDir, from, to);
    if (msg.empty() &&
        MsgBox("About to Change Codes!\rNo Other Users should be on system!\rProceed?",
               vbYesNo + vbDefaultButton2) != vbYes)
        msg = "User Terminated!";
    if (!msg.empty()) {
        MsgBox(msg);
        return;
    }
    MaintenanceRun run(st_, *this);
    if (!run.Held()) return;
    BusyRun busy(st_);
    Label1[3].setCaption("Processing.. ");
    DoEvents();
    std::string refused;
    try {
        // The customer record first: a second run then finds no customer of the old code.
        if (SeekRecord(st_, from, kCustSlot) != 0) {
            run.End();
            return;
        }
        // The checks were made before the lock: a customer of the new code saved meanwhile on
        // another PC would be joined by this one.
        if (SeekRecord(st_, to, kCustSlot) == 0) {
            run.End();
            Label1[3].setCaption("");
            MsgBox("Code Already exists!");
            return;
        }
        // Each table's writes are written out after it, so that a refused write is told as
        // that table's.
        refused = RewriteSought(st_, kCustSlot, "customer", from, shared::schema::Col(2, 4), from, to);
        if (refused.empty()) refused = TableWrittenOut("customer");
        for (const CodeTable& t : kTables) {
            if (!refused.empty()) break;
            if (!core.DbHandle[static_cast<std::size_t>(t.slot)]) continue;
            const bool discount = t.slot == kDiscountSlot;
            refused = RewriteSought(st_, t.slot, t.name, discount ? "1" + from : from,
                                    shared::schema::Col(discount ? 3 : 2, 4), from, to);
            if (refused.empty()) refused = TableWrittenOut(t.name);
        }
        // The note file: both codes are safe name parts, so the paths stay in the data folder.
        if (refused.empty() && shared::SafeNamePart(from) && shared::SafeNamePart(to))
            refused = MoveNote(core.DataDir, from, to);
    } catch (const shared::WriteFailed& e) {
        refused = e.what();
    }
    if (!run.Finish(refused) && refused.empty()) return;
    // The old note, emptied by the save that stood, goes.
    if (refused.empty() && shared::SafeNamePart(from)) {
        const std::string oldNote = core.DataDir + from + ".txt";
        struct stat st {};
        if (::lstat(oldNote.c_str(), &st) == 0 && S_ISREG(st.st_mode) && st.st_size == 0)
            ::unlink(oldNote.c_str());
    }
    if (!refused.empty()) {
        Label1[3].setCaption("");
        MsgBox(refused);
        return;
    }
    Label1[3].setCaption("Code " + from + " to " + to + " completed.");
    DoEvents();
}

}  // namespace keldra
