// The suspension dates of a customer: code + ".su2" holds the first day of the suspension and
// code + ".su1" the day deliveries resume, one 8-character record each (file number 11), applied
// by the daily start-up; a suspension in force now sets Suspended (customer, slot 1) at once.
#include "shared/postings/SaveFailed.h"
#include "vezo/customers/SuspendDates.h"

#include "platform/forms/Constants.h"
#include "platform/forms/Runtime.h"
#include "platform/os/File.h"
#include "platform/os/FileOps.h"
#include "platform/xbase/Calls.h"
#include "shared/records/DateEntry.h"
#include "shared/records/FixedFiles.h"
#include "shared/records/LoadStamp.h"
#include "shared/records/RecordFields.h"
#include "shared/records/Tables.h"
#include "shared/schema/Tables.h"
#include "shared/text/DateHelpers.h"
#include "shared/text/SafeName.h"
#include "shared/text/TextHelpers.h"
#include "vezo/core/SaveLock.h"
#include "vezo/core/State.h"
#include "vezo/customers/CustRecord.h"

namespace vezo {

namespace t = shared::schema::customer;

// Lets the user enter, change or delete the two suspension dates of the customer whose record is
// in the core's RecStr when the form loads. Loading reads both date files and remembers what they
// held; saving and deleting take the update lock and go on only if the files still hold those
// dates. A save then sets the customer's flag if the suspension is already running, writes the
// files and commits. The until date is index 0 and ".su1", the from date index 1 and ".su2". Both
// files use file number 11 in turn, so each must be closed before the other is opened.
SuspendDates::SuspendDates(State& s) : Form(s.core.Rt, "SuspendDates"), s_(s) {
    setCaption("Suspend Dates");
    Move(0, 0, 6000, 3600);
    setBorderStyle(forms::vbFixedSingle);
    Label1[2].Move(240, 240, 5415, 285);
    Label1[1].setCaption("Suspend From");
    Label1[1].Move(240, 720, 1695, 285);
    Text1[1].Move(2040, 690, 1335, 315);
    Label1[3].setCaption("If SUSPEND FROM  is left blank then suspend will begin immediately");
    Label1[3].Move(240, 1140, 5415, 495);
    Label1[3].setWordWrap(true);
    Label1[0].setCaption("Suspend Until");
    Label1[0].Move(240, 1800, 1695, 285);
    Text1[0].Move(2040, 1770, 1335, 315);
    for (int i = 0; i < 2; ++i) Text1[i].setMaxLength(10);
    Command1.setCaption("Sa&ve");
    Command1.Move(240, 2520, 1455, 435);
    Command3.setCaption("Delete Dates");
    Command3.Move(1920, 2520, 1695, 435);
    Command2.setCaption("E&xit");
    Command2.Move(3840, 2520, 1455, 435);

    Text1.on(&forms::TextBox::GotFocus, [this](int i) {
        Text1[i].setSelStart(0);
        Text1[i].setSelLength(static_cast<int>(Text1[i].Text().size()));
    });
    Text1.on(&forms::TextBox::LostFocus,
             [this](int i) { Text1[i].setText(shared::CheckDate(s_.core, Text1[i].Text())); });
    // Enter follows the order on screen, not the index order: from Suspend From (1) to Suspend
    // Until (0), then to Save.
    Text1.on(&forms::TextBox::KeyPress, [this](int i, int& k) {
        if (i == 1)
            EnterMovesTo(k, Text1[0]);
        else
            EnterMovesTo(k, Command1);
    });
    Command1.Click = [this] { Command1_Click(); };
    Command3.Click = [this] { Command3_Click(); };
    Command2.Click = [this] { Unload(); };
}

void SuspendDates::Form_Load() {
    shared::Core& c = s_.core;
    c.ReportNo = 1;
    // Stays 1 only while the form is loaded; Form_Unload sets it back to 0 together with ReportNo.
    c.BlankDateOk = 1;
    s_.CustRec = c.RecStr;
    Label1[2].setCaption(shared::FieldAt(s_.CustRec, t::NAME));
    const std::string code = cust::NormCode(shared::FieldAt(s_.CustRec, t::CODE));
    // An empty code_ switches the file work off: ReadDate returns no date, Save returns at once
    // and Delete skips the files.
    code_ = cust::CodeIsValid(code) && shared::SafeNamePart(code) ? code : "";
    // Kept in the stored form, not as the box text, because StoredAsShown compares them with a
    // fresh read of the files.
    shownUntil_ = ReadDate(".su1");
    shownFrom_ = ReadDate(".su2");
    if (!shownUntil_.empty()) Text1[0].setText(shared::YmdToDmy(shownUntil_));
    if (!shownFrom_.empty()) Text1[1].setText(shared::YmdToDmy(shownFrom_));
}

void SuspendDates::Form_Unload(int& /*Cancel*/) {
    s_.core.ReportNo = 0;
    s_.core.BlankDateOk = 0;
}

std::string SuspendDates::ReadDate(const std::string& ext) {
    shared::Core& c = s_.core;
    if (code_.empty() || !os::exists(c.DataDir + code_ + ext)) return "";
    std::string name = code_ + ext;
    try {
        shared::OpenFixedFile(c, name, 11, 8);
        const std::string date = c.Files.getRecord(11, 1);
        c.Files.close(11);
        return shared::Trim(date).empty() ? "" : date;
    } catch (const os::Error&) {
        // A failed read must also give up number 11, since the next date file is opened under the
        // same number.
        c.Files.close(11);
        return "";
    }
}

bool SuspendDates::WriteDate(const std::string& ext, const std::string& ymd) {
    shared::Core& c = s_.core;
    std::string name = code_ + ext;
    try {
        shared::OpenFixedFile(c, name, 11, 8);
        c.Files.putRecord(11, 1, ymd);
        c.Files.close(11);
        return true;
    } catch (const os::Error&) {
        c.Files.close(11);
        MsgBox("Could not write the file " + name + "!  The save stopped.");
        return false;
    }
}

// Dates saved or deleted on another PC (or applied by its start-up) since the form showed them
// are never written over nor deleted unseen.
bool SuspendDates::StoredAsShown(shared::UpdateLock& lock) {
    const std::string until = ReadDate(".su1"), from = ReadDate(".su2");
    if (until == shownUntil_ && from == shownFrom_) return true;
    // Released before the message, so that other PCs do not wait for the lock until the user
    // answers.
    lock.Release();
    shownUntil_ = until;
    shownFrom_ = from;
    Text1[0].setText(until.empty() ? "" : shared::YmdToDmy(until));
    Text1[1].setText(from.empty() ? "" : shared::YmdToDmy(from));
    MsgBox(shared::ChangedMeanwhileText("the suspension dates of customer " + code_));
    return false;
}

// The save holds the update lock: the flag is written into a customer record that another PC
// may be posting to.
void SuspendDates::Command1_Click() {
    if (code_.empty()) return;
    shared::Core& c = s_.core;
    // The focused date box was never left: normalised here as leaving it would.
    forms::Control* active = ActiveControl();
    for (int i = 0; i < 2; ++i)
        if (active == &Text1[i]) Text1[i].setText(shared::CheckDate(c, Text1[i].Text()));
    shared::UpdateLock lock = LockForSave(s_, *this);
    // The comparison comes after the lock is taken; done earlier, another PC could save new dates
    // between the check and the write.
    if (!lock || !StoredAsShown(lock)) return;
    const std::string untilBox = shared::Trim(Text1[0].Text()),
                      fromBox = shared::Trim(Text1[1].Text());
    if (!untilBox.empty()) {
        const std::string until = shared::DmyToYmd(untilBox);
        const std::string from = fromBox.empty() ? std::string(8, ' ') : shared::DmyToYmd(fromBox);
        // Dates as year, month, day text compare in calendar order. With Today 20240510 and until
        // 20240601, a blank from or 20240510 counts as in force now, while from 20240520 only
        // writes the files. An until equal to Today is not in force, as deliveries resume that
        // day.
        if (until > s_.Today && (shared::Trim(from).empty() || from <= s_.Today)) {
            // An open Customer form gets its box ticked too, so that it agrees with the flag set
            // below; without that form the step is skipped.
            if (forms::Form* cust = c.Rt.form("Customer"))
                if (auto* box = dynamic_cast<forms::CheckBox*>(cust->control("Suspend")))
                    box->setValue(forms::vbChecked);
            xb::Table* db = c.DbHandle[1];
            // The seek by code needs tag 1; the tag in use is selected again straight after,
            // whether or not the customer was found.
            xb::d4tagSelect(db, c.TagHandle[1]);
            const bool found = shared::SeekRecord(c, code_, 1) == 0;
            xb::d4tagSelect(db, c.CurTag);
            if (found) {
                shared::PutField(c.RecStr, t::SUSPENDED, "1");
                if (shared::WriteRecord(c, 1, xb::d4recNoLow(db)) != 0) {
                    lock.Release();
                    MsgBox("Could not write to the customer table!  The save stopped.");
                    return;
                }
            }
        }
        // Reached only after the flag, if needed, was written, so a failed table write leaves both
        // date files untouched.
        if (!WriteDate(".su1", until)) return;
    }
    // A blank box writes nothing to its file.
    if (!fromBox.empty() && !WriteDate(".su2", shared::DmyToYmd(fromBox))) return;
    if (!shared::CommitSave(lock, *this)) return;
    MsgBox("Saved OK!");
    Unload();
}

void SuspendDates::Command3_Click() {
    // The second button, No, is the default, so pressing Enter by habit deletes nothing.
    if (MsgBox("Delete recorded dates?", forms::vbYesNo + forms::vbDefaultButton2) != forms::vbYes)
        return;
    if (!code_.empty()) {
        shared::UpdateLock lock = LockForSave(s_, *this);
        if (!lock || !StoredAsShown(lock)) return;
        for (const char* ext : {".su1", ".su2"}) {
            const std::string path = s_.core.DataDir + code_ + ext;
            try {
                // Either file may be absent, as when only an until date was saved, and that is no
                // error.
                if (os::exists(path)) os::removeFile(path);
            } catch (const os::Error&) {
                lock.Release();
                MsgBox("Could not delete the file " + code_ + ext + "!");
                return;
            }
        }
        // The form stays open after a delete. Without clearing these, the next save or delete
        // would take the missing files for a change made on another PC.
        shownUntil_.clear();
        shownFrom_.clear();
    }
    MsgBox("Operation complete!");
}

}  // namespace vezo
