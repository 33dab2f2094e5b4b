// The driver details form over the driver table (slot 1, tag CODE). The record string RecStr
// carries a driver between the table and the boxes; the save overwrites the driver of the code
// typed or appends a new one under the update lock, as a save (it writes no audit line), and
// what another PC saved into that driver since it was shown is kept or, changed on both sides,
// not written over.
#include "pellmar/reports/Driver.h"

#include <array>
#include <string>

#include "pellmar/core/State.h"
#include "pellmar/reports/ReportRun.h"
#include "platform/forms/Constants.h"
#include "platform/os/FileOps.h"
#include "platform/xbase/Calls.h"
#include "shared/postings/FormLock.h"
#include "shared/postings/SaveFailed.h"
#include "shared/records/LoadStamp.h"
#include "shared/records/RecordFields.h"
#include "shared/records/Tables.h"
#include "shared/records/WriteChecks.h"
#include "shared/schema/Tables.h"
#include "shared/text/TextHelpers.h"

namespace pellmar {

namespace dr = shared::schema::driver;

namespace {
constexpr int kDriverSlot = 1;
constexpr int kCodeTag = 1;
constexpr int kLastRound = 10;
constexpr int kPctBox = 11;
// The widths of boxes 0 to 10, which are also their pieces of the record from column 2.
constexpr std::array<int, 11> kWidths{2, 25, 54, 30, 2, 2, 2, 2, 2, 2, 2};
constexpr const char* kNotWritten = "The driver information could not be written!";
}  // namespace

Driver::Driver(State& s) : Form(s.core.Rt, "Driver"), s_(s) {
    setCaption("Driver Details");
    Move(0, 0, 8640, 5040);
    setBorderStyle(forms::vbFixedSingle);
    setKeyPreview(true);

    const struct {
        forms::Label& label;
        const char* caption;
        int top;
    } rows[] = {{Label1, "Driver Code", 150},
                {Label2, "Name", 570},
                {Label3, "Address", 990},
                {Label4, "Telephone", 1410}};
    const int boxWidths[] = {495, 3255, 6855, 3855};
    for (int i = 0; i < 4; ++i) {
        rows[i].label.setCaption(rows[i].caption);
        rows[i].label.Move(120, rows[i].top + 30, 1335, 255);
        Text1[i].Move(1560, rows[i].top, boxWidths[i], 315);
    }
    Label6.setCaption("Round for");
    Label6.Move(120, 2190, 1335, 255);
    for (int d = 0; d < 7; ++d) {
        Label5[d].Move(1560 + d * 735, 1860, 615, 255);
        Text1[4 + d].Move(1560 + d * 735, 2160, 495, 315);
    }
    for (int i = 0; i <= kLastRound; ++i)
        Text1[i].setMaxLength(kWidths[static_cast<std::size_t>(i)]);
    Check1.setCaption("Active");
    Check1.Move(120, 2700, 1215, 255);
    Label7.setCaption("Driver %");
    Label7.Move(1560, 2700, 975, 255);
    Text1[kPctBox].setMaxLength(1);
    Text1[kPctBox].Move(2580, 2670, 375, 315);

    const char* moves[] = {"&First", "&Last", "&Next", "&Prev"};
    for (int i = 0; i < 4; ++i) {
        Command3[i].setCaption(moves[i]);
        Command3[i].Move(120 + i * 1320, 3240, 1215, 375);
    }
    Command1.setCaption("Sa&ve");
    Command1.Move(5520, 3240, 1335, 375);
    Command2.setCaption("E&xit");
    Command2.Move(6960, 3240, 1335, 375);
    Command4.setCaption("&Produce Driver Report");
    Command4.Move(120, 3960, 2535, 375);
    Command5.setCaption("&Display Report");
    Command5.Move(2760, 3960, 1815, 375);
    Frame1.setCaption("Output");
    Frame1.Move(4680, 3780, 2655, 675);
    Option1[0].setCaption("Screen");
    Option1[0].setContainer(&Frame1);
    Option1[0].Move(120, 300, 1095, 255);
    Option1[1].setCaption("Printer");
    Option1[1].setContainer(&Frame1);
    Option1[1].Move(1320, 300, 1095, 255);

    Text1.on(&forms::TextBox::GotFocus, [this](int Index) { Text1_GotFocus(Index); });
    Text1.on(&forms::TextBox::KeyPress,
             [this](int Index, int& KeyAscii) { Text1_KeyPress(Index, KeyAscii); });
    Text1.on(&forms::TextBox::KeyDown,
             [this](int Index, int& KeyCode, int Shift) { Text1_KeyDown(Index, KeyCode, Shift); });
    Text1.on(&forms::TextBox::LostFocus, [this](int Index) { Text1_LostFocus(Index); });
    Command3.on(&forms::CommandButton::Click, [this](int Index) { Command3_Click(Index); });
    Command1.Click = [this] { Command1_Click(); };
    Command4.Click = [this] { Command4_Click(); };
    Command5.Click = [this] { Command5_Click(); };
    Command2.Click = [this] { Command2_Click(); };
}

// Without a driver table (found in any letter case) the form says so and closes.
void Driver::Form_Load() {
    shared::Core& c = s_.core;
    if (!os::exists(c.DataDir + "driver.dbf")) {
        MsgBox("No Driver.dbf file");
        Unload();
        return;
    }
    shared::OpenTable(c, "driver", kDriverSlot, "CODE", kCodeTag, shared::OpenChecks::None);
    shown_.assign(dr::kWidth, ' ');
    shownBoxes_ = shown_;
    for (int d = 1; d <= 7; ++d) Label5[d - 1].setCaption(s_.DayName[static_cast<std::size_t>(d)]);
    Check1.setValue(forms::vbChecked);
    Option1[0].setValue(true);
}

void Driver::Form_Unload(int&) {
    shared::CloseTables(s_.core);
}

// F1: the customer search over the form; it opens a customer table of its own unless a form
// holds one (FormActive), so the driver table stays on its slot.
void Driver::Form_KeyDown(int& KeyCode, int) {
    if (KeyCode == forms::vbKeyF1) {
        KeyCode = 0;
        s_.OpenForm("CustSrch");
    } else if (KeyCode == forms::vbKeyEscape) {
        KeyCode = 0;
        Unload();
    }
}

void Driver::Text1_GotFocus(int Index) {
    forms::TextBox& box = Text1[Index];
    box.setSelStart(0);
    box.setSelLength(static_cast<int>(box.Text().size()));
}

void Driver::NextBox(int Index) {
    if (Index < kLastRound)
        Text1[Index + 1].SetFocus();
    else
        Command1.SetFocus();
}

void Driver::Text1_KeyPress(int Index, int& KeyAscii) {
    if (KeyAscii != forms::vbKeyReturn || Index == kPctBox) return;
    KeyAscii = 0;
    NextBox(Index);
}

// Down acts as Enter; Up goes back a box. Neither moves from "Driver %".
void Driver::Text1_KeyDown(int Index, int& KeyCode, int) {
    if (Index == kPctBox) return;
    if (KeyCode == forms::vbKeyDown) {
        KeyCode = 0;
        NextBox(Index);
    } else if (KeyCode == forms::vbKeyUp && Index >= 1) {
        KeyCode = 0;
        Text1[Index - 1].SetFocus();
    }
}

// Leaving the code box: the code zero-padded ("" gives "00") and, when on file, its driver.
void Driver::Text1_LostFocus(int Index) {
    if (Index != 0) return;
    shared::Core& c = s_.core;
    Text1[0].setText(shared::IntZeroPad(Text1[0].Text(), 2));
    if (shared::SeekRecord(c, Text1[0].Text(), kDriverSlot, shared::EmptyKey::Seek) == 0)
        DispDriv();
}

void Driver::DispDriv() {
    const std::string& rec = s_.core.RecStr;
    int col = 2;
    for (int i = 0; i <= kLastRound; ++i) {
        const int w = kWidths[static_cast<std::size_t>(i)];
        Text1[i].setText(shared::Trim(shared::FieldAt(rec, col, w)));
        col += w;
    }
    Text1[kPctBox].setText(shared::Trim(shared::FieldAt(rec, dr::PCTCHAR)));
    const int active = shared::ToInt(shared::FieldAt(rec, dr::ACTIVE));
    if (active == 1) Check1.setValue(forms::vbChecked);
    if (active == 0) Check1.setValue(forms::vbUnchecked);
    shown_ = shared::PadRight(rec, dr::kWidth);
    shownBoxes_ = RecordOfBoxes();
}

std::string Driver::RecordOfBoxes() const {
    std::string rec = " " + Text1[0].Text() + shared::PadRight(Text1[1].Text(), 25) +
                      shared::PadRight(Text1[2].Text(), 54) + shared::PadRight(Text1[3].Text(), 30);
    for (int i = 4; i <= kLastRound; ++i) rec += shared::Right("  " + Text1[i].Text(), 2);
    rec += Check1.Value() == forms::vbChecked ? "1" : "0";
    rec += shared::PadRight(Text1[kPctBox].Text(), 1);
    return rec;
}

// "&First", "&Last", "&Next", "&Prev" in code order; past either end an empty driver.
void Driver::Command3_Click(int Index) {
    shared::Core& c = s_.core;
    if (shared::BrowseRecord(c, Index) == 0 && c.DbHandle[kDriverSlot] &&
        !xb::d4eof(c.DbHandle[kDriverSlot]))
        c.RecStr = shared::ReadRecord(c, kDriverSlot);
    else
        c.RecStr = std::string(dr::kWidth, ' ');
    DispDriv();
}

void Driver::Command1_Click() {
    shared::Core& c = s_.core;
    std::string refusal;
    if (shared::ToInt(Text1[0].Text()) == 0) refusal = "Must have Code!";
    if (s_.UserLevel > 3) refusal = "You have No Access to this function!";
    if (!refusal.empty()) {
        MsgBox(refusal);
        return;
    }
    setMousePointer(forms::vbHourglass);
    const std::string rec = RecordOfBoxes();
    xb::Table* db = c.DbHandle[kDriverSlot];
    // A save as every other: journaled under the update lock, and on disk before it is told
    // recorded; the driver is sought under the lock, so that a second save of a code finds it.
    shared::UpdateLock lock = shared::LockForSave(c.DataDir, *this);
    if (!lock) {
        setMousePointer(forms::vbDefault);
        return;
    }
    bool merged = false;
    std::string written;
    try {
        if (!db) throw shared::WriteFailed("", "", kNotWritten);
        std::int32_t recNo = 0;
        std::string out = rec;
        if (shared::SeekForWrite(c, Text1[0].Text(), kDriverSlot, shared::EmptyKey::Seek) == 0) {
            recNo = static_cast<std::int32_t>(xb::d4recNoLow(db));
            // The driver as stored now against the one shown (none when the code was not
            // shown): changed meanwhile, only the user's own changes go over it; a field both
            // changed writes nothing and the stored driver is shown.
            const std::string now = shared::PadRight(c.RecStr, dr::kWidth);
            const bool sameCode = shared::FieldAt(shown_, dr::CODE) == Text1[0].Text();
            const std::string blank(dr::kWidth, ' ');
            const std::string base = sameCode ? shown_ : blank;
            if (now != base) {
                const shared::RecordMerge m = shared::MergeRecord(
                    *db, base, now,
                    shared::UserChanges(*db, base, sameCode ? shownBoxes_ : blank, rec));
                if (!m.Clean()) {
                    lock.Release();
                    setMousePointer(forms::vbDefault);
                    MsgBox(shared::ChangedMeanwhileText("driver " + Text1[0].Text()));
                    c.RecStr = now;
                    DispDriv();
                    return;
                }
                out = m.rec;
                merged = true;
            }
        }
        c.RecStr = out;
        if (const int rc = shared::WriteRecord(c, kDriverSlot, recNo); rc != 0)
            throw shared::FailureOf(c, kDriverSlot, rc, kNotWritten);
        written = out;
    } catch (const shared::WriteFailed& failure) {
        // A write the engine refused is told, never reported as recorded.
        shared::SaveFailed(lock, *this, failure);
        Text1[0].SetFocus();
        return;
    }
    if (!shared::CommitSave(lock, *this)) {
        Text1[0].SetFocus();
        return;
    }
    setMousePointer(forms::vbDefault);
    if (merged) {
        c.RecStr = written;
        DispDriv();
        MsgBox(shared::KeptMeanwhileText("driver " + Text1[0].Text()));
    } else {
        shown_ = written;
        shownBoxes_ = rec;
    }
    MsgBox("Driver information has been recorded.");
    Text1[0].SetFocus();
}

void Driver::Command5_Click() {
    DisplayReport(s_, Option1[0].Value());
}

void Driver::Command2_Click() {
    Unload();
}

}  // namespace pellmar
