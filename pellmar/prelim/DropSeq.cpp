// The drop sequence bulk adjust. Customer (slot 1, tag CODE; the day tags ROUND1 to ROUND7 in
// tag slots 2 to 8). The list is the working copy: nothing reaches the table before "&Update",
// which writes each listed customer's block over what is stored now.
#include "pellmar/prelim/DropSeq.h"

#include "pellmar/core/State.h"
#include "platform/forms/Constants.h"
#include "platform/xbase/Calls.h"
#include "shared/postings/FormLock.h"
#include "shared/postings/SaveFailed.h"
#include "shared/records/LoadStamp.h"
#include "shared/records/RecordFields.h"
#include "shared/records/Tables.h"
#include "shared/schema/Tables.h"
#include "shared/text/TextHelpers.h"

namespace pellmar {

namespace cu = shared::schema::customer;

namespace {
constexpr int kCustSlot = 1;
constexpr int kCodeTag = 1;
// The tag slot of day d's tag ROUNDd.
constexpr int DayTag(int d) {
    return 1 + d;
}
}  // namespace

DropSeq::DropSeq(State& s) : Form(s.core.Rt, "DropSeq"), s_(s) {
    setCaption("Drop Sequence Bulk Adjust");
    Move(0, 0, 6720, 6480);
    setBorderStyle(forms::vbFixedSingle);
    Label1[0].setCaption("Round");
    Label1[0].Move(120, 150, 615, 255);
    Text1[0].Move(780, 120, 495, 315);
    Text1[0].setMaxLength(2);
    Label1[1].setCaption("Day");
    Label1[1].Move(1500, 150, 495, 255);
    Combo1.setStyle(forms::vbComboDropDownList);
    Combo1.Move(2040, 120, 1335, 315);
    Command2.setCaption("Get Existing Drop Positions");
    Command2.Move(3600, 90, 2895, 375);
    Label1[5].setCaption(
        "If customers in the list do not presently have the designated round then their round "
        "will be changed for the day specified!!!");
    Label1[5].Move(120, 600, 6375, 495);
    Label1[5].setForeColor(0x000000C0);
    forms::StdFont fixed;
    fixed.Name = "Courier New";
    fixed.Size = 9;
    Label1[2].setCaption("Drop  Code Name  ");
    Label1[2].setFont(fixed);
    Label1[2].Move(120, 1200, 3975, 255);
    List1.setSorted(true);
    List1.setFont(fixed);
    List1.Move(120, 1440, 3975, 4380);
    Label1[3].Move(4320, 1440, 2175, 495);
    Label1[4].setCaption("Drop  Position");
    Label1[4].Move(4320, 2040, 1335, 255);
    Text1[1].Move(4320, 2310, 735, 315);
    Text1[1].setMaxLength(4);
    Label1[6].Move(4320, 2760, 2175, 255);
    Command4.setCaption("Refresh List");
    Command4.Move(4320, 3240, 2175, 435);
    Command1.setCaption("&Update");
    Command1.Move(4320, 3780, 2175, 435);
    Command3.setCaption("E&xit");
    Command3.Move(4320, 5400, 2175, 435);
    List2.setSorted(true);
    List2.Move(4320, 4320, 735, 495);
    List2.setVisible(false);

    Text1.on(&forms::TextBox::GotFocus, [this](int Index) { Text1_GotFocus(Index); });
    Text1.on(&forms::TextBox::LostFocus, [this](int Index) { Text1_LostFocus(Index); });
    Text1.on(&forms::TextBox::KeyPress,
             [this](int Index, int& KeyAscii) { Text1_KeyPress(Index, KeyAscii); });
    Combo1.KeyPress = [this](int& KeyAscii) { Combo1_KeyPress(KeyAscii); };
    List1.Click = [this] { List1_Click(); };
    List1.KeyPress = [this](int& KeyAscii) { List1_KeyPress(KeyAscii); };
    Command2.Click = [this] { Command2_Click(); };
    Command4.Click = [this] { Command4_Click(); };
    Command1.Click = [this] { Command1_Click(); };
    Command3.Click = [this] { Command3_Click(); };
}

void DropSeq::Form_Load() {
    shared::Core& c = s_.core;
    shared::OpenTable(c, "customer", kCustSlot, "CODE", kCodeTag, shared::OpenChecks::None);
    for (int d = 1; d <= 7; ++d) {
        const std::string tag = "ROUND" + std::to_string(d);
        c.TagHandle[DayTag(d)] =
            c.DbHandle[kCustSlot] ? xb::d4tag(c.DbHandle[kCustSlot], tag) : nullptr;
    }
    for (int d = 1; d <= 7; ++d) Combo1.AddItem(s_.DayName[static_cast<std::size_t>(d)]);
    Combo1.setListIndex(0);
}

void DropSeq::Form_Unload(int&) {
    shared::CloseTables(s_.core);
}

void DropSeq::Text1_GotFocus(int Index) {
    forms::TextBox& box = Text1[Index];
    box.setSelStart(0);
    box.setSelLength(static_cast<int>(box.Text().size()));
}

void DropSeq::Text1_LostFocus(int Index) {
    if (Index == 0) Text1[0].setText(shared::PadLeft(Text1[0].Text(), 2));
}

void DropSeq::Text1_KeyPress(int Index, int& KeyAscii) {
    if (KeyAscii != forms::vbKeyReturn) return;
    KeyAscii = 0;
    if (Index == 0)
        Combo1.SetFocus();
    else
        ChangeLine();
}

void DropSeq::Combo1_KeyPress(int& KeyAscii) {
    if (KeyAscii != forms::vbKeyReturn) return;
    KeyAscii = 0;
    Command2.SetFocus();
}

void DropSeq::List1_Click() {
    ShowLine();
}

void DropSeq::List1_KeyPress(int& KeyAscii) {
    if (KeyAscii != forms::vbKeyReturn) return;
    KeyAscii = 0;
    ShowLine();
}

void DropSeq::ShowLine() {
    const int i = List1.ListIndex();
    if (i < 0) return;
    const std::string& line = List1.List(i);
    Text1[1].setText(line.substr(0, 4));
    Label1[3].setCaption(line.size() > 6 ? line.substr(6) : std::string());
    Text1[1].SetFocus();
}

void DropSeq::ChangeLine() {
    const int i = List1.ListIndex();
    if (i < 0) return;
    // The line keeps its place until the list is refreshed.
    List1.setList(i, shared::PadLeft(Text1[1].Text(), 4) + "  " + Label1[3].Caption());
    if (i + 1 < List1.ListCount()) {
        List1.setListIndex(i + 1);
        List1.SetFocus();
    }
}

// "Get Existing Drop Positions": the round's unsuspended customers of the day, in the day tag's
// order (drop position, then code).
void DropSeq::Command2_Click() {
    shared::Core& c = s_.core;
    const std::string round = Text1[0].Text();
    if (shared::ToInt(round) == 0) {
        MsgBox("Must specify a round!");
        return;
    }
    const int d = Combo1.ListIndex() + 1;
    List1.Clear();
    listed_.clear();
    xb::Table* db = c.DbHandle[kCustSlot];
    if (db) {
        xb::d4tagSelect(db, c.TagHandle[DayTag(d)]);
        int rc = shared::SeekRecord(c, round, kCustSlot, shared::EmptyKey::Seek);
        while (rc == 0 || rc == 2) {
            const std::string rec = shared::ReadRecord(c, kCustSlot);
            if (shared::FieldAt(rec, cu::ROUNDNO(d)) != round) break;
            if (shared::FieldAt(rec, cu::SUSPENDED) != "1") {
                List1.AddItem(shared::FieldAt(rec, cu::DROPPOS(d)) + "  " +
                              shared::FieldAt(rec, cu::CODE) + " " +
                              shared::FieldAt(rec, cu::NAME));
                listed_[shared::FieldAt(rec, cu::CODE)] = rec;
            }
            rc = xb::d4skip(db, 1);
            if (rc == 0 && xb::d4eof(db)) rc = 3;
        }
    }
    listedDay_ = d;
    listedRound_ = round;
    Label1[6].setCaption(std::to_string(List1.ListCount()) + "  customers");
    if (List1.ListCount() > 0) {
        List1.setListIndex(0);
        List1.SetFocus();
    }
}

// "Refresh List": the lines through the hidden sorted list and back, so that changed lines
// stand at their drop position's place.
void DropSeq::Command4_Click() {
    List2.Clear();
    for (int i = 0; i < List1.ListCount(); ++i) List2.AddItem(List1.List(i));
    List1.Clear();
    for (int i = 0; i < List2.ListCount(); ++i) List1.AddItem(List2.List(i));
}

// "&Update": the round box's round and each line's drop position into the listed day's block of
// every listed customer still on file. When the day box was changed after listing, the listed
// day is written only if the user says so: the list holds that day's positions.
void DropSeq::Command1_Click() {
    shared::Core& c = s_.core;
    const std::string round = Text1[0].Text();
    if (shared::ToInt(round) == 0) {
        MsgBox("Must Specify a round number!");
        return;
    }
    int d = Combo1.ListIndex() + 1;
    if (listedDay_ != 0 && d != listedDay_ && List1.ListCount() > 0) {
        const std::string listed = s_.DayName[static_cast<std::size_t>(listedDay_)];
        const std::string chosen = s_.DayName[static_cast<std::size_t>(d)];
        if (MsgBox("The list holds the drop positions of " + listed + ", not of " + chosen +
                       ".  Write them into " + listed + "?",
                   forms::vbYesNo + forms::vbQuestion + forms::vbDefaultButton2) != forms::vbYes)
            return;
        d = listedDay_;
    }
    xb::Table* db = c.DbHandle[kCustSlot];
    if (db) xb::d4tagSelect(db, c.TagHandle[kCodeTag]);
    setMousePointer(forms::vbHourglass);
    shared::UpdateLock lock = shared::LockForSave(c.DataDir, *this);
    if (!lock) {
        setMousePointer(forms::vbDefault);
        return;
    }
    // Each listed customer's day block over its record as listed; what another PC saved into the
    // customers meanwhile is kept, and a block changed on both sides writes nothing.
    const shared::schema::Col block = cu::ROUND(d);
    std::vector<std::pair<std::string, std::string>> lines;
    for (int i = 0; i < List1.ListCount(); ++i) {
        const std::string& line = List1.List(i);
        const std::string code = shared::FieldAt(line, 7, 4);
        const auto was = listed_.find(code);
        if (was == listed_.end()) continue;
        std::string mine = was->second;
        shared::PutField(mine, block, shared::PadRight(round, 2) + line.substr(0, 4));
        lines.emplace_back(code, mine);
    }
    const ListedWrite written = WriteListed(c, kCustSlot, listed_, lines);
    if (written == ListedWrite::Failed) {
        lock.Rollback();
        setMousePointer(forms::vbDefault);
        MsgBox("The drop positions could not be written!  Nothing has been changed.");
        return;
    }
    if (written == ListedWrite::Changed) {
        lock.Release();
        setMousePointer(forms::vbDefault);
        MsgBox(shared::ChangedMeanwhileText("the drop positions of round " +
                                            shared::Trim(listedRound_) + " on " +
                                            s_.DayName[static_cast<std::size_t>(d)]));
        // The listed round and day listed again as they are stored now.
        Combo1.setListIndex(d - 1);
        Text1[0].setText(listedRound_);
        Command2_Click();
        return;
    }
    List1.Clear();
    Text1[1].setText("");
    listedDay_ = 0;
    setMousePointer(forms::vbDefault);
    if (!shared::CommitSave(lock, *this)) return;
    MsgBox("Operation Complete!");
}

void DropSeq::Command3_Click() {
    Unload();
}

}  // namespace pellmar
