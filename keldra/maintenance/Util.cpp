// The utilities page: the index rebuild ("Re&build Indexes"), the pack of the listed tables, and
// the buttons that show the repair forms by name.
#include "keldra/maintenance/Util.h"

#include <filesystem>

#include "keldra/config/State.h"
#include "keldra/maintenance/IndexRebuild.h"
#include "keldra/maintenance/MaintenanceRun.h"
#include "platform/forms/Constants.h"
#include "platform/os/FileNumbers.h"
#include "platform/os/Paths.h"
#include "platform/xbase/Calls.h"
#include "shared/records/Core.h"
#include "shared/schema/Tables.h"
#include "shared/text/SafeName.h"
#include "shared/text/TextHelpers.h"

namespace keldra {

using namespace forms;

namespace {

// Red goes in the low byte and blue in bits 16 to 23, so Rgb(0xFF, 0xE0, 0xC0) gives 0xC0E0FF. The
// parts are not masked: each must stay within 0 to 255 or it spills into the next.
constexpr Color Rgb(unsigned r, unsigned g, unsigned b) { return (b << 16) | (g << 8) | r; }

// The list file's number while Perform reads it.
constexpr int kListFile = 1;

}  // namespace

Util::Util(State& st) : Form(st.Rt, "Util"), st_(st) {
    setCaption("Utilities");
    Move(0, 0, 8400, 6960);
    setBorderStyle(vbFixedSingle);
    setMinButton(false);
    setMaxButton(false);
    struct Row {
        CommandButton& b;
        const char* caption;
        Color colour;
        const char* text;
    };
    // The order here is the order on the page, top to bottom, not that of the button numbers. The
    // loop below counts five rows, as many as Label1 has elements.
    const Row rows[] = {
        {Command3, "Re&build Indexes", Rgb(0xFF, 0xE0, 0xC0),
         "Such things as current fluctuations  can cause  data files to become  'out of sync'  "
         "with their indexes.  This option will  recalibrate all indexes. "},
        {Command4, "&Readjust", Rgb(0xFF, 0xFF, 0xC0),
         "Data  will be adjusted so that any inconsistencies are eliminated..  e.g. Put Customer "
         "balances in sync with transactions etc.."},
        {Command2, "&Pack Files", Rgb(0xC0, 0xFF, 0xFF),
         "When  records are deleted from  a file they are not physically removed  but are marked "
         "as 'deleted' .  This option will physically remove deleted records   AND   Re Index "
         "all files."},
        {Command6, "&Delete  Sales ", Rgb(0xE0, 0xE0, 0xE0),
         "Will delete All Sales for the Date and the Round specified.  "},
        {Command1, "D&elete Payments", Rgb(0xFF, 0xC0, 0xC0),
         "Will delete Payments for Reference and Date specified.  "},
    };
    const int rowH = 1080;
    for (int i = 0; i < 5; ++i) {
        const Row& r = rows[i];
        // The tops run from 120 to 4440 in steps of 1080, so the last row ends at 5520, just above
        // the Exit button and the status line at 5640.
        const int top = 120 + rowH * i;
        r.b.setCaption(r.caption);
        r.b.setStyle(1);
        r.b.setBackColor(r.colour);
        r.b.setFontBold(true);
        r.b.Move(240, top + 180, 2400, 600);
        Label1[i].setCaption(r.text);
        Label1[i].setWordWrap(true);
        Label1[i].Move(2880, top + 60, 5160, 900);
        // Line1 has four elements, one under each row but the last; the test keeps the index
        // inside the array.
        if (i < 4) Line1[i].setPoints(120, top + rowH - 60, 8160, top + rowH - 60);
    }
    Command2.setEnabled(false);
    Command5.setCaption("E&xit");
    Command5.setStyle(1);
    Command5.setBackColor(Rgb(0xC0, 0xFF, 0xC0));
    Command5.setPicture("\\vidi32\\exit.bmp");
    Command5.Move(240, 5640, 2400, 720);
    Label2.setCaption("Status:   No option Selected.");
    Label2.setBorderStyle(1);
    Label2.setForeColor(Rgb(0xFF, 0xFF, 0xC0));
    Label2.setBackColor(Rgb(0x00, 0x00, 0x80));
    Label2.setWordWrap(true);
    Label2.Move(2880, 5640, 5160, 720);

    Command3.Click = [this] { Command3_Click(); };
    Command4.Click = [this] { Command4_Click(); };
    Command2.Click = [this] { Command2_Click(); };
    Command6.Click = [this] { Command6_Click(); };
    Command1.Click = [this] { Command1_Click(); };
    Command5.Click = [this] { Command5_Click(); };
}

void Util::Form_QueryUnload(int& Cancel, int) {
    // A run calls DoEvents, so Exit can be clicked in the middle of it. Refusing the unload keeps
    // the form, its labels and the run's callbacks alive until the run is over.
    if (st_.Busy != 0) Cancel = 1;
}

// The index rebuild: every table's index created anew from the catalogue.
void Util::Command3_Click() {
    if (st_.Busy != 0) return;
    if (MsgBox("About to Rebuild Files..\rNo other users can be on system!", vbOKCancel,
               "Re Index") != vbOK)
        return;
    MaintenanceRun run(st_, *this);
    if (!run.Held()) return;
    // A run cut short is told at the next start-up.
    if (std::string refused; !MarkRebuild(st_.DataDir, &refused) && !refused.empty()) {
        run.End();
        MsgBox(refused);
        return;
    }
    BusyRun busy(st_);
    setMousePointer(vbHourglass);
    RebuildSteps steps;
    // DoEvents lets the new text be painted, but it also lets clicks through, which is why the
    // other buttons' handlers test Busy first.
    steps.status = [this](const std::string& text) {
        Label2.setCaption(text);
        DoEvents();
    };
    steps.missing = [this](const std::string& text) { MsgBox(text); };
    steps.engineError = [this](const std::string& text) { MsgBox(text); };
    steps.mended = [this](const std::string& text) { MsgBox(text); };
    shared::Core& core = st_.core();
    const int notRebuilt = RebuildIndexes(
        core.CbHandle, st_.DataDir,
        shared::schema::optionsFromConfig(st_.Config.Config2.Text(), st_.Config.Config3.Text()),
        steps);
    Label2.setCaption(RebuiltText(notRebuilt));
    setMousePointer(vbDefault);
    run.End();
    // Control gets here only when RebuildIndexes has returned, so a run cut short before this
    // leaves its mark behind for the start-up to find.
    ClearRebuildMark(st_.DataDir);
}

void Util::Command4_Click() {
    if (st_.Busy != 0) return;
    st_.OpenForm("Readjust");
}

void Util::Command2_Click() {
    if (st_.Busy != 0) return;
    // Perform does not test Busy itself, so a caller has to do it first.
    Perform(2);
}

void Util::Command6_Click() {
    if (st_.Busy != 0) return;
    st_.OpenForm("DelSales");
}

void Util::Command1_Click() {
    if (st_.Busy != 0) return;
    st_.OpenForm("DelPayments");
}

// Busy is not tested here because Form_QueryUnload decides whether the form may go.
void Util::Command5_Click() { Unload(); }

// Packs (mode 2) or re-indexes (mode 1) each table named in the list file, in its order. Only a
// name of a catalogue table that stays inside the data folder is taken; any other line is
// reported as a table not found.
void Util::Perform(std::int16_t mode) {
    // Any mode other than 1 packs. The word also builds the error text, as in "Error in Packing".
    const std::string word = mode == 1 ? "Re Index" : "Pack";
    if (MsgBox("About to " + word + " Data Files..", vbOKCancel, "Re Index") != vbOK) return;
    MaintenanceRun run(st_, *this);
    if (!run.Held()) return;
    BusyRun busy(st_);
    shared::Core& core = st_.core();
    setMousePointer(vbHourglass);
    // The engine applies this mode as it opens a table, so it is set before the first d4open. The
    // handle is shared with the rest of the program, so finish puts it back to 0.
    xb::code4accessMode(core.CbHandle, 1);
    // Each way out from here on calls this before its message or final status. It can run before
    // the list file was opened, so the close must accept a number not in use.
    auto finish = [&] {
        core.Files.close(kListFile);
        setMousePointer(vbDefault);
        xb::code4accessMode(core.CbHandle, 0);
    };
    std::error_code ec;
    // With ec passed, a path that cannot be examined counts as a missing file instead of throwing.
    if (!std::filesystem::is_regular_file(os::resolve(kIndexList), ec)) {
        finish();
        MsgBox("Could not find the file 'INDEX.LST' !", vbOKOnly, "Attention!");
        return;
    }
    try {
        core.Files.open(kListFile, kIndexList, os::OpenFor::Input, os::Holds::Settings);
        std::string line;
        while (core.Files.lineInput(kListFile, line)) {
            const std::string name = shared::Trim(line);
            if (name.empty()) continue;
            const std::string path = st_.DataDir + name;
            // The tests run left to right, so a name that is unsafe or not in the catalogue is
            // refused before the disk is looked at.
            if (!shared::SafeNamePart(name) || !shared::schema::findTable(name) ||
                !std::filesystem::is_regular_file(os::resolve(st_.DataDir, name + ".dbf"), ec)) {
                MsgBox("Could not find " + path);
                continue;
            }
            Label2.setCaption("..." + line);
            DoEvents();
            xb::Table* tab = xb::d4open(core.CbHandle, path);
            if (!tab) {
                MsgBox(EngineReport(*core.CbHandle));
                // CodeBase calls fail at once while an error code is set, so without this reset
                // one bad table would stop those after it.
                xb::code4errorCode(core.CbHandle, 0);
                continue;
            }
            // The index is opened before the work because d4reindex and d4pack rebuild only the
            // index files open on the table.
            xb::i4open(tab, path);
            const int rc = mode == 1 ? xb::d4reindex(tab) : xb::d4pack(tab);
            // A failure is reported and the loop goes on to the next name in the list.
            if (rc < 0)
                MsgBox("Error in " + word + "ing " + line + "!\rData file could be corrupted!");
            xb::d4close(tab);
            xb::code4errorCode(core.CbHandle, 0);
        }
    } catch (const os::Error& e) {
        // The list file is closed and the pointer and access mode restored first, so nothing stays
        // changed while the message waits for an answer.
        finish();
        MsgBox("Error " + std::to_string(e.err()), vbOKOnly, "Attention!");
        return;
    }
    finish();
    Label2.setCaption("Status:  " + word + " Complete.");
    run.End();
}

}  // namespace keldra
