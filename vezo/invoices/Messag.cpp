// The standard invoice messages: browse, New and Save by the typed number. Reads and writes
// comments on slot 1 (tag MSGNUM, tag slot 1); Form_Unload closes every open table.
#include "vezo/invoices/Messag.h"

#include <cstdint>
#include <optional>
#include <string>

#include "platform/forms/Constants.h"
#include "platform/xbase/Calls.h"
#include "shared/postings/SaveFailed.h"
#include "shared/records/LoadStamp.h"
#include "shared/records/RecordFields.h"
#include "shared/records/Tables.h"
#include "shared/text/TextHelpers.h"
#include "vezo/core/FormHelpers.h"
#include "vezo/core/SaveLock.h"
#include "vezo/core/Slots.h"
#include "vezo/core/State.h"

namespace vezo {

Messag::Messag(State& s) : Form(s.core.Rt, "Messag"), s_(s) {
    setCaption("Messages");
    Move(0, 0, 8520, 2970);
    setBorderStyle(forms::vbFixedSingle);
    Label1.setCaption("Message Number");
    Label1.Move(120, 165, 1455, 255);
    MsgNumT.setMaxLength(2);
    MsgNumT.Move(1680, 120, 495, 315);
    MsgText.setMultiLine(true);
    MsgText.setMaxLength(96);
    MsgText.setFontName("Courier New");
    MsgText.setFontSize(8.25);
    MsgText.Move(120, 570, 8175, 735);
    struct Button {
        forms::CommandButton& b;
        const char* caption;
    };
    const Button buttons[] = {{Command1, "&First"}, {Command3, "&Last"}, {Command4, "&Next"},
                              {Command5, "&Prev"},  {Command6, "&New"},  {MsgSave, "&Save"},
                              {Command2, "E&xit"}};
    int x = 120;
    for (const Button& b : buttons) {
        b.b.setCaption(b.caption);
        b.b.Move(x, 1560, 1035, 435);
        x += 1185;
    }
    Command1.Click = [this] { Browse(0); };
    Command3.Click = [this] { Browse(1); };
    Command4.Click = [this] { Browse(2); };
    Command5.Click = [this] { Browse(3); };
    Command6.Click = [this] { Command6_Click(); };
    MsgNumT.KeyPress = [this](int& k) { MsgNumT_KeyPress(k); };
    MsgSave.Click = [this] { MsgSave_Click(); };
    Command2.Click = [this] { Unload(); };
}

void Messag::Form_Load() {
    shared::Core& c = s_.core;
    shared::OpenTable(c, "comments", 1, "MSGNUM", 1, shared::OpenChecks::None);
    if (!c.DbHandle[1] || !c.TagHandle[1]) {
        // Without the table (or its index) the form shows empty boxes; Save then says so.
        CloseSlot(s_, 1, 1);
        MsgBox(
            "Could not open the message table comments!  Rebuild the indexes from the "
            "Supervisor Module.");
        c.RetCode = 3;
        ShowCurrent();
        return;
    }
    Browse(0);
}

void Messag::Form_Unload(int& /*Cancel*/) {
    CloseTables(s_);
}

// First, last, next or previous record in number order; past the end shows empty boxes.
void Messag::Browse(int move) {
    if (!s_.core.DbHandle[1]) return;
    shared::BrowseRecord(s_.core, move);
    ShowCurrent();
}

void Messag::Command6_Click() {
    s_.core.RetCode = 3;
    ShowCurrent();
}

// Shows the current record (or blanks) and keeps the message shown as this form saw it.
void Messag::ShowCurrent() {
    DisplayMsg(s_);
    if (s_.NewRecord == 0) seen_[shared::IntPadLeft(MsgNumT.Text(), 2)] = MsgText.Text();
}

void Messag::MsgNumT_KeyPress(int& KeyAscii) {
    if (KeyAscii == forms::vbKeyReturn) {
        KeyAscii = 0;
        MsgText.SetFocus();
        return;
    }
    auto k = static_cast<std::int16_t>(KeyAscii);
    shared::FilterDigits(k);
    KeyAscii = k;
}

// Writes the message under the typed number: over the record of that number, or as a new one.
void Messag::MsgSave_Click() {
    shared::Core& c = s_.core;
    if (!c.DbHandle[1]) {
        MsgBox("Could not open the message table comments!  Nothing was saved.");
        return;
    }
    const std::string key = shared::IntPadLeft(MsgNumT.Text(), 2);
    shared::UpdateLock lock = LockForSave(s_, *this);
    if (!lock) return;
    shared::SelectTag(c, 1);
    s_.NewRecord = shared::SeekRecord(c, key, 1);
    // A message this form showed is not written over unseen when another PC saved it meanwhile:
    // left alone here, the stored one is kept; changed on both (or gone), nothing is written.
    const std::optional<std::string> now =
        s_.NewRecord == 0 ? std::optional(shared::RTrim(shared::FieldAt(c.RecStr, 4, 96)))
                          : std::nullopt;
    const std::string mine = shared::RTrim(shared::PadRight(MsgText.Text(), 96));
    if (const auto was = seen_.find(key); was != seen_.end() && now != was->second) {
        if (!now || mine != was->second) {
            lock.Release();
            MsgBox(shared::ChangedMeanwhileText("message " + shared::LTrim(key)));
            MsgText.setText(now.value_or(""));
            if (now)
                was->second = *now;
            else
                seen_.erase(was);
            return;
        }
        MsgText.setText(*now);
    }
    const std::int32_t recNo = s_.NewRecord == 0 ? xb::d4recNoLow(c.DbHandle[1]) : 0;
    c.RecStr = " " + key + shared::PadRight(MsgText.Text(), 96) + " ";
    if (shared::WriteRecord(c, 1, recNo) != 0) {
        lock.Release();
        MsgBox("Could not write to the message table!  The message was not saved.");
        return;
    }
    if (!shared::CommitSave(lock, *this)) return;
    seen_[key] = shared::RTrim(shared::PadRight(MsgText.Text(), 96));
    MsgBox("Information Saved!");
}

}  // namespace vezo
