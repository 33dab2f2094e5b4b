// The customer type and location list form: the list read from its file, one entry saved at a
// time by its number, under the update lock and only over an entry as the list showed it.
#include "keldra/config/Ctype.h"

#include "keldra/config/State.h"
#include "shared/postings/FormLock.h"
#include "shared/postings/SaveFailed.h"
#include "shared/records/Core.h"
#include "shared/records/FixedFiles.h"
#include "shared/records/LoadStamp.h"
#include "shared/text/TextHelpers.h"

namespace keldra {

using namespace forms;

namespace {
// Shows the numbered names of the file given in st_.WorkStr and replaces one entry at a time.
// GetCLlist fills the list box and listed_ together; a click copies a line into the two boxes, and
// CTsaveItem writes them back, comparing the stored record with listed_ first. WorkStr must be set
// before the form loads and stay the same while it is open, because loading and saving both open
// the file by it.
constexpr int kRecLen = 20;
}

Ctype::Ctype(State& st) : Form(st.Rt, "Ctype"), st_(st) {
    setCaption("Customer Types Entry");
    Move(0, 0, 6000, 4800);
    List1.Move(240, 240, 3300, 3900);
    List1.setFontName("Courier New");
    Label1.setCaption("Customer Type");
    Label1.Move(3780, 240, 1900, 285);
    Text1[0].Move(3780, 600, 500, 330);
    // Two digits allow entry numbers up to 99, which fits the two-column number that starts each
    // list line.
    Text1[0].setMaxLength(2);
    Text1[1].Move(3780, 1020, 2000, 330);
    Text1[1].setMaxLength(20);
    Command1.setCaption("&Save Item");
    Command1.Move(3780, 1800, 1500, 420);
    Command2.setCaption("E&xit");
    Command2.Move(3780, 2400, 1500, 420);

    List1.Click = [this] { List1_Click(); };
    Text1.on(&TextBox::GotFocus, [this](int Index) { Text1_GotFocus(Index); });
    Text1.on(&TextBox::KeyPress, [this](int Index, int& KeyAscii) { Text1_KeyPress(Index, KeyAscii); });
    Command1.Click = [this] { Command1_Click(); };
    Command2.Click = [this] { Command2_Click(); };
}

void Ctype::Form_Load() {
    if (st_.WorkStr == "Location.txt") {
        setCaption("Locations Entry");
        Label1.setCaption("Location");
    }
    GetCLlist();
}

void Ctype::GetCLlist() {
    shared::Core& core = st_.core();
    List1.Clear();
    std::string name = st_.WorkStr;
    const std::int32_t count = shared::OpenFixedFile(core, name, 1, kRecLen);
    listed_.clear();
    for (std::int32_t n = 1; n <= count; ++n) {
        // Record n is kept at listed_[n - 1], in the same order as the list lines.
        listed_.push_back(core.Files.getRecord(1, n));
        List1.AddItem(shared::IntPadLeft(std::to_string(n), 2) + " " + listed_.back());
    }
    core.Files.close(1);
}

void Ctype::List1_Click() {
    const std::string line = List1.List(List1.ListIndex());
    // Undoes the layout made in GetCLlist: " 7 Retail" gives "7" from columns 0-1 and "Retail"
    // from column 3 on. A line with nothing after the space gives an empty name.
    Text1[0].setText(shared::Trim(line.substr(0, 2)));
    Text1[1].setText(line.size() > 3 ? shared::Trim(line.substr(3)) : std::string());
}

void Ctype::Text1_GotFocus(int Index) {
    Text1[Index].setSelStart(0);
    Text1[Index].setSelLength(static_cast<int>(Text1[Index].Text().size()));
}

void Ctype::Text1_KeyPress(int Index, int& KeyAscii) {
    if (KeyAscii != vbKeyReturn) return;
    KeyAscii = 0;
    if (Index == 0) {
        Text1[1].SetFocus();
    } else {
        CTsaveItem();
        List1.SetFocus();
    }
}

void Ctype::Command1_Click() {
    CTsaveItem();
    List1.SetFocus();
}

void Ctype::CTsaveItem() {
    // Record 0 does not exist: a save without a number from 1 up is refused.
    const int n = shared::ToInt(Text1[0].Text());
    if (n < 1) {
        MsgBox("No Item Number!");
        return;
    }
    shared::Core& core = st_.core();
    shared::UpdateLock lock = shared::LockForSave(st_.DataDir, *this);
    if (!lock) return;
    std::string name = st_.WorkStr;
    const std::int32_t count = shared::OpenFixedFile(core, name, 1, kRecLen);
    if (!shared::ListedAsStored(core, 1, n, listed_)) {
        core.Files.close(1);
        // Released before the message, so the lock is not held while the box waits for an answer.
        lock.Release();
        MsgBox(shared::ChangedMeanwhileText("item " + std::to_string(n)));
        GetCLlist();
        return;
    }
    // Numbers skipped by a save beyond the end are left without a name.
    for (std::int32_t k = count + 1; k < n; ++k) core.Files.putRecord(1, k, std::string(kRecLen, ' '));
    // With 5 records and n = 8, the loop above has filled 6 and 7 with blanks and this writes 8;
    // for n up to 6 that loop does nothing.
    core.Files.putRecord(1, n, shared::PadRight(Text1[1].Text(), kRecLen));
    core.Files.close(1);
    if (!shared::CommitSave(lock, *this)) return;
    // Refreshes listed_ too; otherwise a second save of this entry would be compared with its old
    // text.
    GetCLlist();
}

void Ctype::Command2_Click() { Unload(); }

}  // namespace keldra
