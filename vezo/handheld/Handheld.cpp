// The hand-held menu: layout, load (the exchange folder and the options read again), the
// import through the check list and the run, the comma-separated terminal's import, and
// "&Delete Used Files".
#include "vezo/handheld/Handheld.h"

#include "platform/forms/Constants.h"
#include "platform/forms/Runtime.h"
#include "platform/os/FileOps.h"
#include "platform/os/FolderList.h"
#include "shared/postings/SaveFailed.h"
#include "shared/records/Config.h"
#include "shared/records/DateEntry.h"
#include "shared/records/HandheldFiles.h"
#include "shared/text/DateHelpers.h"
#include "shared/text/TextHelpers.h"
#include "vezo/core/SaveLock.h"
#include "vezo/core/Slots.h"
#include "vezo/core/State.h"
#include "vezo/handheld/EdCprod.h"
#include "vezo/handheld/ImportSymbol.h"

namespace vezo {

using namespace forms;

namespace {
// Lays out the menu and runs the imports and the clearing of used files, while the download and
// the product lists are opened by name or called through State. An import passes from the check
// list, which answers through CustRec, to a prompt naming the dates, and then to the run under the
// update lock. Run carries the exchange folder in and the renamed files out, so that a failed save
// can give them their names back. Busy, kept here and in State, holds off other buttons and
// closing during an import.
const char* kDayNames[] = {"Sunday",   "Monday", "Tuesday", "Wednesday",
                           "Thursday", "Friday", "Saturday"};
}

Handheld::Handheld(State& s) : Form(s.core.Rt, "Handheld"), s_(s) {
    setCaption("HandHeld Operations");
    setBorderStyle(vbFixedDialog);
    setMinButton(false);
    setMaxButton(false);
    Move(0, 0, 8640, 7200);
    CommandButton* buttons[] = {&Command1, &Command2, &Command3, &Command4, &Command5};
    const char* captions[] = {"&IMPORT Workabout Data", "&Prepare Download Files",
                              "&Edit Customer Products", "&Auto Create Products",
                              "&Delete Used Files"};
    const std::string notes[] = {
        "After Data  collected on the Workabout  has been sent to your  PC    'IMPORTING'  will  "
        "then   'plug'  this data  into your accounts..",
        "This will  create the files needed by the Workabout.   They  can then be transferred  "
        "from the  PC by  using Option (1) on the Workabout Transfer program. ",
        "Once you have used  \"Auto Create Products\"  this option is used to edit the products "
        "which will appear on the Workabout for a customer.",
        "When a customer is entered on the Workabout the products normally delivered to that "
        "customer will appear. This option will automatically derive the list of products for a "
        "customer from the previous month deliveries.",
        "After a file sent from the Workabout  to the  PC has been imported it is  'marked'  but "
        "not deleted.  This option allows the deletion of these files."};
    // Row i sits 1140 lower than the one before: the fifth button is at 240 + 4 * 1140 = 4800, and
    // its note ends at 4680 + 1020 = 5700, just above the date row. The notes use Label1 from
    // index 1, hence i + 1.
    for (int i = 0; i < 5; ++i) {
        buttons[i]->setCaption(captions[i]);
        buttons[i]->Move(240, 240 + i * 1140, 2400, 495);
        Label1[i + 1].setCaption(notes[i]);
        Label1[i + 1].setWordWrap(true);
        Label1[i + 1].setBorderStyle(1);
        Label1[i + 1].Move(2760, 120 + i * 1140, 5520, 1020);
    }
    Label2.setCaption("Delete Files older than");
    Label2.Move(240, 5970, 1800, 255);
    Text1.setMaxLength(10);
    Text1.Move(2040, 5910, 1215, 315);
    Label7.setVisible(false);
    Label7.Move(3360, 5970, 4920, 255);
    Command6.setCaption("E&xit");
    Command6.Move(5880, 6360, 1080, 375);
    Command7.setCaption("&Help");
    Command7.Move(7080, 6360, 1080, 375);
    Command8.setCaption("Import &Symbol Data");
    Command8.Move(240, 6360, 2400, 375);

    Command1.Click = [this] { Command1_Click(); };
    Command2.Click = [this] {
        if (!Busy) s_.OpenForm("Download");
    };
    Command3.Click = [this] {
        if (!Busy) s_.OpenForm("EdCprod");
    };
    Command4.Click = [this] {
        if (!Busy) AutoCreate(s_);
    };
    Command5.Click = [this] { Command5_Click(); };
    Command6.Click = [this] {
        if (!Busy) Unload();
    };
    Command7.Click = [this] { Command7_Click(); };
    Command8.Click = [this] { Command8_Click(); };
    Text1.LostFocus = [this] { Text1_LostFocus(); };
}

// The folder is stored in Run at each load, and the handlers below join file names straight onto
// it.
void Handheld::Form_Load() {
    Run.XferDir = shared::XferDir();
    // Options changed in the supervisor program take effect.
    shared::ReadConfig(s_.core.DataDir, s_.cfg.Config1, s_.cfg.Config2, s_.cfg.Config3);
}

// A nonzero Cancel keeps the form open. The run reports through callbacks that hold this form's
// pointer, so the form has to outlive it.
void Handheld::Form_QueryUnload(int& Cancel, int) {
    if (Busy) Cancel = 1;
}

void Handheld::Text1_LostFocus() {
    Text1.setText(shared::CheckDate(s_.core, Text1.Text()));
}

void Handheld::Command1_Click() {
    if (Busy) return;
    // Cleared first, so that an "exit" left by an earlier screen isn't taken for the check list's
    // answer.
    s_.CustRec.clear();
    s_.OpenForm("ImportHH");
    if (s_.CustRec == "exit" || Busy) return;
    // The delivery dates of the sales files waiting, at most 14.
    std::vector<std::string> dates;
    for (const auto& name : os::listFiles(Run.XferDir, "s*.odb")) {
        // A name that can't be decoded gives no date and is passed over.
        auto h = shared::DecodeHhName(name, shared::YearPivot::Confirm);
        if (!h) continue;
        // Several files of one day give one date in the prompt. The list serves the prompt alone
        // and isn't handed to the import, so stopping at 14 doesn't limit what is posted.
        bool seen = false;
        for (const auto& d : dates) seen = seen || d == h->date;
        if (!seen) dates.push_back(h->date);
        if (dates.size() >= 14) break;
    }
    std::string prompt = "Delivery Date(s) to be imported:  ";
    for (const auto& d : dates) {
        // Day 1 is Sunday, so 1 picks kDayNames[0] and 7 picks "Saturday". A number outside 1 to 7
        // leaves the brackets empty instead of reading past the array.
        int dow = shared::DayOfWeek(d);
        prompt +=
            shared::YmdToDmy(d) + " (" + (dow >= 1 && dow <= 7 ? kDayNames[dow - 1] : "") + ")  ";
    }
    prompt +=
        "\r\rYou Should BACKUP your data before proceeding!\rProceed to Import Handheld "
        "Information?";
    // No is the default button, so a stray Enter posts nothing.
    if (MsgBox(prompt, vbYesNo + vbDefaultButton2) != vbYes) return;
    s_.core.Rt.setMousePointer(vbArrowHourglass);  // while the lock is waited for
    shared::UpdateLock lock = LockForSave(s_, *this);
    s_.core.Rt.setMousePointer(lock ? vbHourglass : vbDefault);
    if (!lock) return;
    // Set only once the lock is held; each way out from here has to clear both flags, or the menu
    // stays blocked.
    Busy = s_.Busy = 1;
    Label7.setVisible(true);
    Run.Progress = [this](const std::string& name) { Label7.setCaption("  " + name); };
    // The files posted wait again under their own names, as the tables are put back.
    auto giveBack = [this] {
        // Each pair holds the name a file has now and the name it gets back. Going backwards
        // undoes the last rename first, so a name used again later in the run is free by the time
        // an earlier file needs it.
        for (auto it = Run.Posted.rbegin(); it != Run.Posted.rend(); ++it) {
            try {
                // One file that can't be renamed doesn't keep the others from getting their names
                // back.
                os::renameFile(Run.XferDir + it->first, Run.XferDir + it->second);
            } catch (const os::Error&) {
            }
        }
        Busy = s_.Busy = 0;
        Label7.setVisible(false);
    };
    std::string message;
    try {
        message = ImportData(s_, Run);
    } catch (const shared::WriteFailed& e) {
        // The tables are closed and the file names given back before SaveFailed takes over the
        // lock and the error.
        CloseTables(s_);
        giveBack();
        shared::SaveFailed(lock, *this, e);
        return;
    }
    // Without a commit the files must count as not imported, so their names are given back here as
    // well.
    if (!shared::CommitSave(lock, *this)) {
        giveBack();
        return;
    }
    Busy = s_.Busy = 0;
    Label7.setVisible(false);
    s_.core.Rt.setMousePointer(vbDefault);
    if (!message.empty()) MsgBox(message);
}

void Handheld::Command5_Click() {
    if (Busy) return;
    const std::string date = shared::DmyToYmd(Text1.Text());
    if (shared::Trim(date).empty()) {
        MsgBox("Please specify a date.");
        return;
    }
    // Dates as year, month, day compare correctly as text. With a week starting 20240108 the
    // latest date accepted is 20240107, which keeps the current week's files out of reach.
    if (date > shared::AddDays(s_.core.WeekRec.WeekStartDate, -1)) {
        MsgBox("Too young to die!");
        return;
    }
    if (MsgBox("Confirm: Delete used HH files?", vbYesNo + vbDefaultButton2) != vbYes) return;
    s_.core.Rt.setMousePointer(vbArrowHourglass);  // while the lock is waited for
    shared::UpdateLock lock = LockForSave(s_, *this);
    s_.core.Rt.setMousePointer(lock ? vbHourglass : vbDefault);
    if (!lock) return;
    // The "s*.odb" files that the import looks for match none of these patterns, so sales still
    // waiting stay whatever their date.
    for (const char* pattern : {"*.ol*", "d*.o*", "*.sus", "x*.o*"}) {
        for (const auto& name : os::listFiles(Run.XferDir, pattern)) {
            auto h = shared::DecodeHhName(name, shared::YearPivot::Delete);
            // The date itself is excluded: for 20240107 the newest file removed is of 20240106. A
            // name that can't be decoded is kept, as its age is unknown.
            if (!h || h->date >= date) continue;
            try {
                // A file that can't be removed is left, and the loop goes on with the next.
                os::removeFile(Run.XferDir + name);
            } catch (const os::Error&) {
            }
        }
    }
    if (!shared::CommitSave(lock, *this)) return;
    s_.core.Rt.setMousePointer(vbDefault);
    MsgBox("Files cleared ok!");
}

void Handheld::Command8_Click() {
    if (Busy) return;
    if (MsgBox("Import files from SYMBOL handheld. Proceed?", vbYesNo + vbDefaultButton2) != vbYes)
        return;
    s_.core.Rt.setMousePointer(vbArrowHourglass);  // while the lock is waited for
    shared::UpdateLock lock = LockForSave(s_, *this);
    s_.core.Rt.setMousePointer(lock ? vbHourglass : vbDefault);
    if (!lock) return;
    Busy = s_.Busy = 1;
    Label7.setVisible(true);
    Run.Progress = [this](const std::string& name) { Label7.setCaption("  " + name); };
    // The outcome is held back until the save is committed, and its Critical flag then picks the
    // icon of the message.
    const SymbolOutcome out = ImportSYMBOL(s_, Run);
    if (!shared::CommitSave(lock, *this)) return;
    Label7.setVisible(false);
    s_.core.Rt.setMousePointer(vbDefault);
    MsgBox(out.Message, out.Critical ? vbCritical : vbOKOnly);
    Busy = s_.Busy = 0;
}

// Help touches neither the tables nor the exchange files here, and so makes no Busy check.
void Handheld::Command7_Click() {
    CommonDialog1.setHelpFile("\\vidi32\\handheld.hlp");
    CommonDialog1.setHelpCommand(cdlHelpContents);
    CommonDialog1.ShowHelp();
}

}  // namespace vezo
