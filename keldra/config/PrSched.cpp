// The price schedule names form: nine names read from "Schedule.dat" and written back together,
// under the update lock, each as the user left it or, untouched, as stored now.
#include "keldra/config/PrSched.h"

#include "keldra/config/ConfigPages.h"
#include "keldra/config/State.h"
#include "shared/postings/SaveFailed.h"
#include "shared/records/Core.h"
#include "shared/records/FixedFiles.h"
#include "shared/records/LoadStamp.h"
#include "shared/text/TextHelpers.h"

namespace keldra {

using namespace forms;

namespace {
// Edits nine fixed-length names as one set and merges them with what is on disk when saved.
// ShowNames reads the file into st_.ScheduleTab, the boxes and shown_; Command1_Click then weighs
// three versions of each name: as shown, as typed and as stored now. All three are padded to the
// record length before they are compared, and a successful save closes the form.
constexpr int kRecLen = 15;
}

PrSched::PrSched(State& st) : Form(st.Rt, "PrSched"), st_(st) {
    setCaption("Price Schedules");
    Move(0, 0, 4800, 5400);
    for (int n = 1; n <= 9; ++n) {
        Label1[n - 1].setCaption("Schedule  " + std::to_string(n));
        Label1[n - 1].Move(240, 240 + (n - 1) * 420, 1200, 285);
        TextBox& t = box(n);
        t.Move(1560, 200 + (n - 1) * 420, 2400, 330);
        t.setFontName("Courier New");
        t.setMaxLength(kRecLen);
        t.KeyPress = [this, n](int& KeyAscii) { TextN_KeyPress(n, KeyAscii); };
    }
    Command1.setCaption("&Save");
    Command1.Move(960, 4140, 1200, 420);
    Command2.setCaption("E&xit");
    Command2.Move(2400, 4140, 1200, 420);
    Command1.Click = [this] { Command1_Click(); };
    Command2.Click = [this] { Command2_Click(); };
}

// Takes n from 1 to 9, the record number; the arrays use n - 1.
TextBox& PrSched::box(int n) {
    TextBox* boxes[9] = {&Text1, &Text2, &Text3, &Text4, &Text5, &Text6, &Text7, &Text8, &Text9};
    return *boxes[n - 1];
}

void PrSched::Form_Load() {
    ShowNames();
}

void PrSched::ShowNames() {
    shared::Core& core = st_.core();
    std::string name = "Schedule";
    shared::OpenWholeRecords(core, name, 1, kRecLen);
    for (int n = 1; n <= 9; ++n) {
        const auto i = static_cast<std::size_t>(n - 1);
        st_.ScheduleTab[i] = core.Files.getRecord(1, n);
        // Padded like the typed text at save time. Without this, an untouched short name could
        // count as changed.
        shown_[i] = shared::PadRight(st_.ScheduleTab[i], kRecLen);
        box(n).setText(shared::RTrim(st_.ScheduleTab[i]));
    }
    core.Files.close(1);
}

void PrSched::TextN_KeyPress(int n, int& KeyAscii) {
    // Enter goes from box 4 to box 5, say, and from box 9 to the save button. The cast gives both
    // branches one type.
    forms::Control& next = n < 9 ? static_cast<forms::Control&>(box(n + 1)) : Command1;
    EnterMovesTo(KeyAscii, next, Esc::Unloads);
}

void PrSched::Command1_Click() {
    shared::Core& core = st_.core();
    shared::UpdateLock lock = LockForSave(st_, *this);
    if (!lock) return;
    std::string name = "Schedule";
    shared::OpenWholeRecords(core, name, 1, kRecLen);
    // Each name the user changed over the file as it is now; the others as stored. A name
    // another PC changed meanwhile that the user changed too writes nothing.
    std::array<std::string, 9> out;
    bool clash = false;
    for (int n = 1; n <= 9; ++n) {
        const auto i = static_cast<std::size_t>(n - 1);
        const std::string now = shared::PadRight(core.Files.getRecord(1, n), kRecLen);
        const std::string mine = shared::PadRight(box(n).Text(), kRecLen);
        // If "Retail" was shown and "Trade" is stored now, an untouched box keeps "Trade". Typing
        // "Export" is a clash, but typing "Trade" is not, since both sides agree.
        out[i] = mine == shown_[i] ? now : mine;
        if (mine != shown_[i] && now != shown_[i] && now != mine) clash = true;
    }
    if (clash) {
        core.Files.close(1);
        lock.Release();
        MsgBox(shared::ChangedMeanwhileText("the price schedule names"));
        ShowNames();
        return;
    }
    // Writing waits for a second loop, so a clash found at name 9 cannot leave names 1 to 8
    // already written.
    for (int n = 1; n <= 9; ++n) {
        const auto i = static_cast<std::size_t>(n - 1);
        st_.ScheduleTab[i] = out[i];
        core.Files.putRecord(1, n, out[i]);
    }
    core.Files.close(1);
    if (!shared::CommitSave(lock, *this)) return;
    Unload();
}

void PrSched::Command2_Click() { Unload(); }

}  // namespace keldra
