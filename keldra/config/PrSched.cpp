// The price schedule names form: nine names read from "Schedule.dat" and written back together.
#include "keldra/config/PrSched.h"

#include "keldra/config/State.h"
#include "shared/records/Core.h"
#include "shared/records/FixedFiles.h"
#include "shared/text/TextHelpers.h"

namespace keldra {

using namespace forms;

namespace {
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

TextBox& PrSched::box(int n) {
    TextBox* boxes[9] = {&Text1, &Text2, &Text3, &Text4, &Text5, &Text6, &Text7, &Text8, &Text9};
    return *boxes[n - 1];
}

void PrSched::Form_Load() {
    shared::Core& core = st_.core();
    std::string name = "Schedule";
    shared::OpenFixedFile(core, name, 1, kRecLen);
    for (int n = 1; n <= 9; ++n) {
        st_.ScheduleTab[static_cast<std::size_t>(n - 1)] = core.Files.getRecord(1, n);
        box(n).setText(shared::RTrim(st_.ScheduleTab[static_cast<std::size_t>(n - 1)]));
    }
    core.Files.close(1);
}

void PrSched::TextN_KeyPress(int n, int& KeyAscii) {
    forms::Control& next = n < 9 ? static_cast<forms::Control&>(box(n + 1)) : Command1;
    EnterMovesTo(KeyAscii, next, Esc::Unloads);
}

void PrSched::Command1_Click() {
    shared::Core& core = st_.core();
    std::string name = "Schedule";
    shared::OpenFixedFile(core, name, 1, kRecLen);
    for (int n = 1; n <= 9; ++n) {
        std::string& entry = st_.ScheduleTab[static_cast<std::size_t>(n - 1)];
        entry = shared::PadRight(box(n).Text(), kRecLen);
        core.Files.putRecord(1, n, entry);
    }
    core.Files.close(1);
    Unload();
}

void PrSched::Command2_Click() { Unload(); }

}  // namespace keldra
