// The customer's note form: the note file (code + ".txt" in the data folder) read whole when the
// form opens, and saved when it closes with a box that differs from what it showed: under the
// update lock, the note stored now compared with the one shown (another PC's note is never
// written over unseen), then written whole in place within the save (its journal keeps the old
// note) or, when the box is empty, deleted, and on disk at the save's commit. A code that may
// not name a file, or a note file that cannot be read, reads, writes and deletes nothing.
#include "vezo/customers/CustNotes.h"

#include <cerrno>

#include "platform/forms/Constants.h"
#include "platform/os/FileNumbers.h"
#include "platform/os/FileOps.h"
#include "shared/postings/SaveFailed.h"
#include "shared/records/FileBeside.h"
#include "shared/records/LoadStamp.h"
#include "shared/records/WriteChecks.h"
#include "shared/text/SafeName.h"
#include "vezo/core/SaveLock.h"
#include "vezo/core/State.h"
#include "vezo/customers/CustRecord.h"

namespace vezo {

namespace {

// The note stored at path, none when there is no file; os::Error when it cannot be read.
std::optional<std::string> StoredNote(const std::string& path) {
    try {
        return os::readWhole(path, os::Holds::Work);
    } catch (const os::Error& e) {
        if (e.err() == ENOENT) return std::nullopt;
        throw;
    }
}

// The box's text of a note: the closing line break, the one the close writes back after the
// text, taken off.
std::string BoxText(const std::optional<std::string>& note) {
    std::string text = note.value_or("");
    if (text.ends_with("\r\n"))
        text.resize(text.size() - 2);
    else if (text.ends_with("\n"))
        text.resize(text.size() - 1);
    return text;
}

std::string UnreadText(const std::string& path, const os::Error& e) {
    return "The note file " + path + " cannot be read (" + os::errorText(e.err()) + ").";
}

}  // namespace

CustNotes::CustNotes(State& s) : Form(s.core.Rt, "CustNotes"), s_(s) {
    setCaption("Customer Notes");
    Move(0, 0, 8400, 6300);
    setBorderStyle(forms::vbFixedSingle);
    Text1.setMultiLine(true);
    Text1.Move(120, 120, 8055, 4935);
    Command4.setCaption("&Help");
    Command4.Move(5040, 5280, 1455, 435);
    Command1.setCaption("E&xit");
    Command1.Move(6720, 5280, 1455, 435);
    Command4.Click = [this] {
        CommonDialog1.setHelpFile(s_.HelpFolder + "custnote.hlp");
        CommonDialog1.setHelpCommand(forms::cdlHelpIndex);
        CommonDialog1.ShowHelp();
    };
    Command1.Click = [this] { Unload(); };
}

void CustNotes::Form_Load() {
    code_ = cust::NormCode(s_.ProdRec);
    path_.clear();
    loaded_.reset();
    if (cust::CodeIsValid(code_) && shared::SafeNamePart(code_))
        path_ = s_.core.DataDir + code_ + ".txt";
    if (!path_.empty()) try {
            loaded_ = StoredNote(path_);
        } catch (const os::Error& e) {
            // Nothing is written over a note that could not be read.
            MsgBox(UnreadText(path_, e) + "  It is left as it is.");
            path_.clear();
        }
    Text1.setText(BoxText(loaded_));
}

void CustNotes::Form_Unload(int& Cancel) {
    if (path_.empty()) return;
    const std::string& text = Text1.Text();
    const std::optional<std::string> note =
        text.empty() ? std::nullopt : std::optional<std::string>(text + "\r\n");
    if (note == loaded_) return;
    if (!SaveNote(note)) Cancel = 1;
}

bool CustNotes::SaveNote(const std::optional<std::string>& note) {
    shared::UpdateLock lock = LockForSave(s_, *this);
    if (!lock) return true;  // told; the form closes as a failed write leaves it
    std::optional<std::string> stored;
    try {
        stored = StoredNote(path_);
    } catch (const os::Error& e) {
        lock.Release();
        MsgBox(UnreadText(path_, e) + "  The note is not saved.");
        return true;
    }
    if (stored != loaded_) {
        // Another PC's note stays: shown, and the form stays open on it.
        lock.Release();
        loaded_ = stored;
        Text1.setText(BoxText(loaded_));
        MsgBox(shared::ChangedMeanwhileText("the note of customer " + code_));
        return false;
    }
    try {
        if (note)
            shared::RewriteInSave(path_, *note);
        else if (stored)
            os::removeFile(path_);
    } catch (const os::Error& e) {
        shared::SaveFailed(lock, *this,
                           shared::WriteFailed(code_, os::errorText(e.err()),
                                               note ? "Could not write the note file!  The note is "
                                                      "not saved."
                                                    : "Could not delete the note file!"));
        return true;
    }
    if (shared::CommitSave(lock, *this)) loaded_ = note;
    return true;
}

}  // namespace vezo
