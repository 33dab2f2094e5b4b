// The ledger account maintenance: layout, loading the account list, the save (add or rename)
// and the delete with its tests on the tables that name accounts.
#include "vezo/ledger/Genled.h"

#include <algorithm>

#include "platform/forms/Constants.h"
#include "platform/forms/Runtime.h"
#include "platform/os/FileOps.h"
#include "platform/xbase/Calls.h"
#include "shared/postings/FormLock.h"
#include "shared/postings/SaveFailed.h"
#include "shared/records/LoadStamp.h"
#include "shared/records/RecordFields.h"
#include "shared/records/Tables.h"
#include "shared/schema/Tables.h"
#include "shared/text/TextHelpers.h"
#include "vezo/core/EntrySteps.h"
#include "vezo/core/PickLists.h"
#include "vezo/core/SaveLock.h"
#include "vezo/core/Slots.h"
#include "vezo/core/State.h"
#include "vezo/ledger/LedgerCodes.h"

namespace vezo {

using namespace forms;
namespace gl = shared::schema::genled;

namespace {
constexpr const char* kNoAccess = "You have No Access to this function!";

// A code of four digits (what the save stores); a padded "-5" or the like is none.
bool IsDigits(const std::string& code) {
    // Only four plain digits pass. "-005" has the right length but fails on its first character,
    // so the save takes its value as 0 and answers that a code is needed.
    if (code.size() != 4) return false;
    for (char ch : code)
        if (ch < '0' || ch > '9') return false;
    return true;
}
}  // namespace

Genled::Genled(State& s) : Form(s.core.Rt, "Genled"), s_(s) {
    setCaption("General Ledger Maintenance");
    setBorderStyle(vbFixedDialog);
    setMinButton(false);
    setMaxButton(false);
    // Lets Form_KeyDown see F1, F2 and Escape before the control that has the focus does.
    setKeyPreview(true);
    Move(0, 0, 6480, 3300);
    Label1[0].setCaption("Ledger");
    Label1[0].Move(240, 300, 1500, 255);
    Combo1.setStyle(vbComboDropDownList);
    Combo1.Move(1800, 240, 4200, 315);
    Label1[1].setCaption("Code");
    Label1[1].Move(240, 780, 1500, 255);
    Text1.setMaxLength(4);
    Text1.Move(1800, 720, 735, 315);
    Label1[2].setCaption("New Description");
    Label1[2].Move(240, 1260, 1500, 255);
    Text2.setMaxLength(32);
    Text2.Move(1800, 1200, 4200, 315);
    const char* captions[] = {"&Save", "&Delete", "&New", "E&xit", "&Help"};
    // Paired by index with the captions above: Delete is Command4 and stands second, Exit is
    // Command2 and stands fourth. A change to one array needs the same change to the other.
    CommandButton* buttons[] = {&Command1, &Command4, &Command3, &Command2, &Command5};
    for (int i = 0; i < 5; ++i) {
        buttons[i]->setCaption(captions[i]);
        buttons[i]->Move(240 + i * 1200, 1920, 1080, 420);
    }

    Text1.GotFocus = [this] { SelectAll(Text1); };
    Text2.GotFocus = [this] { SelectAll(Text2); };
    Combo1.KeyPress = [this](int& k) { EnterMovesTo(k, Text1, Esc::Unloads); };
    Text1.KeyPress = [this](int& k) { EnterMovesTo(k, Text2, Esc::Unloads); };
    Text2.KeyPress = [this](int& k) { EnterMovesTo(k, Command1, Esc::Unloads); };
    Combo1.Click = [this] { Combo1_Click(); };
    Text1.LostFocus = [this] { Text1_LostFocus(); };
    Command1.Click = [this] { Command1_Click(); };
    Command4.Click = [this] { Command4_Click(); };
    Command3.Click = [this] { Command3_Click(); };
    Command2.Click = [this] { Unload(); };
    Command5.Click = [this] { Command5_Click(); };
}

// The order counts: the table must be open before Refill reads it, and the boxes are emptied last
// because choosing the first account can fill them through Combo1_Click.
void Genled::Form_Load() {
    shared::OpenTable(s_.core, "genled", 1, "CODE", 1);
    Refill();
    Text1.setText("");
    Text2.setText("");
}

void Genled::Form_Unload(int&) {
    CloseTables(s_);
}

void Genled::Form_KeyDown(int& KeyCode, int) {
    switch (KeyCode) {
        case vbKeyF1:
            KeyCode = 0;
            s_.OpenForm("CustSrch");
            break;
        case vbKeyF2:
            KeyCode = 0;
            Command1_Click();  // pads the code as leaving the box would
            break;
        case vbKeyEscape:
            KeyCode = 0;
            Unload();
            break;
        default:
            break;
    }
}

// The account list again, from the top, with its first account chosen.
void Genled::Refill() {
    Combo1.Clear();
    FillPickList(s_, 1, 39);
    if (Combo1.ListCount() > 0) Combo1.setListIndex(0);
}

void Genled::Combo1_Click() {
    // A list line is the four characters of the code, one separator, then the name from offset 5:
    // "4010 Sales" gives "4010" and "Sales". The size test also keeps substr from throwing on a
    // line shorter than that.
    const std::string line = Combo1.Text();
    Text1.setText(line.substr(0, 4));
    Text2.setText(line.size() > 5 ? shared::RTrim(line.substr(5)) : "");
    Stamp(Text1.Text());
}

void Genled::Text1_LostFocus() {
    Text1.setText(shared::IntZeroPad(Text1.Text(), 4));
    // The name box is replaced only when the code is on file. For a new code it is left alone, so
    // an account can be added under a name already typed.
    if (Stamp(Text1.Text())) Text2.setText(shared::Trim(shared::FieldAt(s_.core.RecStr, gl::NAME)));
}

// Sets the baseline that Command1_Click and Command4_Click compare with. An empty shownRec_
// records that the account was absent, so an account added elsewhere since then is noticed as well
// as one altered.
bool Genled::Stamp(const std::string& code) {
    shownCode_ = code;
    const bool onFile = shared::SeekRecord(s_.core, code, 1) == 0;
    shownRec_ = onFile ? s_.core.RecStr : "";
    return onFile;
}

void Genled::Command1_Click() {
    shared::Core& c = s_.core;
    Text1.setText(shared::IntZeroPad(Text1.Text(), 4));
    Text2.setText(shared::PadRight(Text2.Text(), 32));
    const std::string code = Text1.Text();
    // "0000" and a code that is not four digits both end as 0, which the test below turns away.
    const int value = IsDigits(code) ? shared::ToInt(code) : 0;
    std::string message;
    // The last message set wins: a lack of access hides a missing code, which in turn would hide a
    // protected account.
    if (IsSaveProtected(value)) message = "Protected Account!";
    if (value == 0) message = "Must have a code!";
    if (s_.UserLevel > 1) message = kNoAccess;
    if (!message.empty()) {
        MsgBox(message);
        return;
    }
    bool theirName = false;  // the name another PC gave the account meanwhile, kept
    {
        // The record is read again, compared and written under this one lock, so what the
        // comparison saw is still what the write replaces. The block ends before the closing
        // messages, which wait for the user.
        shared::UpdateLock lock = LockForSave(s_, *this);
        if (!lock) return;
        c.Rt.setMousePointer(vbHourglass);
        // Stays 0 for a code not on file, whose record starts as blanks of the full width so that
        // PutField has its columns. For an account on file RecStr is the stored record, so its
        // amounts go back as they were read.
        std::int32_t recNo = 0;
        const bool onFile = shared::SeekRecord(c, code, 1) == 0;
        if (onFile)
            recNo = static_cast<std::int32_t>(xb::d4recNoLow(c.DbHandle[1]));
        else
            c.RecStr.assign(gl::kWidth, ' ');
        // The account shown is not renamed over another PC's change made meanwhile: its name
        // changed there and left alone here is kept; changed on both, or the account deleted
        // or added there, nothing is written and what is stored is shown.
        std::string changed;
        // Both sides say whether the account exists, now and when stamped. Stamped absent but
        // found now gives true != false, so it was added meanwhile. A code other than the stamped
        // one has no baseline and is not compared.
        if (code == shownCode_ && onFile != !shownRec_.empty()) {
            changed = "account " + code + (onFile ? " (added there)" : " (deleted there)");
        } else if (code == shownCode_ && onFile && c.RecStr != shownRec_) {
            // Built from the stamped record with only the name replaced, so the name is the only
            // change the merge can take as made here. Amounts moved meanwhile count as the other
            // side's.
            std::string mine = shownRec_;
            shared::PutField(mine, gl::NAME, Text2.Text());
            const shared::RecordMerge m =
                shared::MergeRecord(*c.DbHandle[1], shownRec_, c.RecStr, mine);
            if (m.Clean()) {
                // The merged name goes through the box because the write below takes NAME from
                // there.
                Text2.setText(shared::FieldAt(m.rec, gl::NAME));
                // The month figures are the postings' to move: only a name is told.
                theirName = std::find(m.theirs.begin(), m.theirs.end(), "NAME") != m.theirs.end();
            } else {
                changed = "the name of account " + code;
            }
        }
        if (!changed.empty()) {
            c.Rt.setMousePointer(vbDefault);
            // Released before the message, so that other users are not held up until it is
            // answered.
            lock.Release();
            MsgBox(shared::ChangedMeanwhileText(changed));
            Text2.setText(onFile ? shared::Trim(shared::FieldAt(c.RecStr, gl::NAME)) : "");
            // What is stored becomes the new baseline, so a second save is compared with the
            // version the user has now been shown.
            Stamp(code);
            return;
        }
        shared::PutField(c.RecStr, gl::CODE, code);
        shared::PutField(c.RecStr, gl::NAME, Text2.Text());
        const bool failed = shared::WriteRecord(c, 1, recNo) != 0;
        c.Rt.setMousePointer(vbDefault);
        if (failed) {
            lock.Release();
            MsgBox("The account could not be written!  Nothing has been saved.");
            return;
        }
        if (!shared::CommitSave(lock, *this)) return;
    }
    if (theirName) MsgBox(shared::KeptMeanwhileText("the name of account " + code));
    MsgBox("Information Saved");
    // Reads the list again so that the new or changed name appears. The boxes are cleared
    // afterwards, as in Form_Load.
    Refill();
    Text1.setText("");
    Text2.setText("");
    Text1.SetFocus();
}

// Borrows slot 2 for one seek and closes it again, so several tests can follow one another while
// slot 1 stays on the account. The seek may replace RecStr, which is why DeleteRefusal keeps a
// copy.
bool Genled::Named(const char* table, const char* tag, const std::string& code) {
    shared::Core& c = s_.core;
    if (!os::exists(c.DataDir + table + ".dbf")) return false;
    shared::OpenTable(c, table, 2, tag, 2);
    const bool found = shared::SeekRecord(c, code, 2) == 0;
    CloseSlot(s_, 2, 2);
    return found;
}

std::string Genled::DeleteRefusal(const std::string& code) {
    shared::Core& c = s_.core;
    // Comes first because it also loads the record whose amounts are tested below.
    if (shared::SeekRecord(c, code, 1) != 0) return "Ledger does not exist!";
    if (IsDeleteProtected(code)) return "Protected Ledger!";
    // The amounts of the account would be lost with it, and the ledger would no longer balance.
    const std::string rec = c.RecStr;
    // A column is read only if its last position, col + 11, is within the record: the first covers
    // 38 to 49, the next 50 to 61. Each is tested by itself, so 100 in one month and -100 in
    // another still refuse the delete.
    for (int col = 38; col + 12 <= gl::kWidth + 1; col += 12)
        if (shared::NumVal(shared::FieldAt(rec, col, 12)) != 0.0)
            return "Amounts are present for the Ledger!";
    // A posting can name the account on either side, so both of its tags are searched. The first
    // hit ends the tests.
    if (Named("posting", "CODE1", code) || Named("posting", "CODE2", code) ||
        Named("Sinvoice", "GLCODE", code) || Named("expense", "GLCODE", code))
        return "Transactions are present for the Ledger!";
    c.RecStr = rec;  // the tests' seeks replaced it
    return "";
}

void Genled::Command4_Click() {
    shared::Core& c = s_.core;
    if (s_.UserLevel > 1) {
        MsgBox(kNoAccess);
        return;
    }
    const std::string code = shared::IntZeroPad(Text1.Text(), 4);
    // Asked before the lock is taken, so nobody waits for the answer. The second button is the
    // default, so a stray Enter does not delete.
    if (MsgBox("Delete ledger " + code + "?", vbYesNo + vbDefaultButton2) != vbYes) return;
    std::string failure;
    {
        shared::UpdateLock lock = LockForSave(s_, *this);
        if (!lock) return;
        failure = DeleteRefusal(code);
        // The account shown, changed on another PC meanwhile, is not deleted unseen.
        if (failure.empty() && code == shownCode_ &&
            !shared::DeleteAsShown(lock, *this, c.RecStr, shownRec_, "account " + code)) {
            Text2.setText(shared::Trim(shared::FieldAt(c.RecStr, gl::NAME)));
            // Stamps the stored version now shown, so that a repeated delete is judged against it.
            Stamp(code);
            return;
        }
        if (failure.empty()) {
            // In an xBase table the first byte of a record is its deletion flag, and '*' marks it
            // deleted. The record number still belongs to this account because the tests in Named
            // moved only slot 2.
            c.RecStr[0] = '*';
            if (shared::WriteRecord(c, 1,
                                    static_cast<std::int32_t>(xb::d4recNoLow(c.DbHandle[1]))) != 0)
                failure = "The account could not be deleted!";
        }
        // After a failure nothing is committed; the reason is shown once the block has ended.
        if (failure.empty() && !shared::CommitSave(lock, *this)) return;
    }
    if (!failure.empty()) {
        MsgBox(failure);
        return;
    }
    Refill();
    MsgBox("Ledger deleted!");
    Text1.setText("");
    Text2.setText("");
}

void Genled::Command3_Click() {
    Text1.setText("");
    Text2.setText("");
    Text1.SetFocus();
}

void Genled::Command5_Click() {
    CommonDialog1.setHelpFile(s_.HelpFolder + "genled.hlp");
    CommonDialog1.setHelpCommand(cdlHelpContents);
    CommonDialog1.ShowHelp();
}

}  // namespace vezo
