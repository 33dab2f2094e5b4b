// The customer's note form: the note file (code + ".txt" in the data folder) read whole when the
// form opens, and written (text and a closing line break) or, when the box is empty, deleted
// when it closes. A code that may not name a file reads, writes and deletes nothing.
#include "vezo/customers/CustNotes.h"

#include "platform/forms/Constants.h"
#include "platform/os/File.h"
#include "platform/os/FileOps.h"
#include "shared/text/SafeName.h"
#include "vezo/core/State.h"
#include "vezo/customers/CustRecord.h"

namespace vezo {

namespace {

std::string ReadWhole(const std::string& path) {
    os::File f;
    if (!f.open(path, os::File::Mode::Read)) return "";
    std::string out;
    char buf[65536];
    for (std::uint64_t off = 0;;) {
        const std::size_t n = f.readAt(off, buf, sizeof buf);
        if (n == 0) break;
        out.append(buf, n);
        off += n;
    }
    return out;
}

bool WriteWhole(const std::string& path, const std::string& bytes) {
    os::File f;
    if (!f.open(path, os::File::Mode::Truncate)) return false;
    try {
        f.writeAt(0, bytes.data(), bytes.size());
    } catch (const std::exception&) {
        return false;
    }
    return true;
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
    const std::string code = cust::NormCode(s_.ProdRec);
    path_.clear();
    if (cust::CodeIsValid(code) && shared::SafeNamePart(code))
        path_ = s_.core.DataDir + code + ".txt";
    std::string note = path_.empty() ? "" : ReadWhole(path_);
    // The closing line break is the one the close writes back after the text.
    if (note.ends_with("\r\n"))
        note.resize(note.size() - 2);
    else if (note.ends_with("\n"))
        note.resize(note.size() - 1);
    Text1.setText(note);
}

void CustNotes::Form_Unload(int& /*Cancel*/) {
    if (path_.empty()) return;
    const std::string& text = Text1.Text();
    if (text.empty()) {
        try {
            if (os::exists(path_)) os::removeFile(path_);
        } catch (const std::exception&) {
            MsgBox("Could not delete the note file!");
        }
        return;
    }
    if (!WriteWhole(path_, text + "\r\n"))
        MsgBox("Could not write the note file!  The note is not saved.");
}

}  // namespace vezo
