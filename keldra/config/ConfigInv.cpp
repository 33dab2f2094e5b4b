// The invoice letterhead page: the grid of the eleven items, loading from records 2 and 3, and
// the save under the update lock.
#include "keldra/config/ConfigInv.h"

#include "keldra/config/ConfigPages.h"
#include "keldra/config/State.h"
#include "shared/postings/SaveFailed.h"
#include "shared/records/Config.h"
#include "shared/text/TextHelpers.h"

namespace keldra {

using namespace forms;
using shared::ToInt;

// Lays out one grid row per letterhead item, all controls of a row sharing its index i, and wires
// the buttons. Row i sits at top 420 + i * 360, so the last row (10) is at 4020 and the body-start
// box at 4470 clears it. Key preview lets Form_KeyDown see the page keys while a box has the
// focus.
ConfigInv::ConfigInv(State& st) : Form(st.Rt, "ConfigInv"), st_(st) {
    setCaption("Configure Invoice Form");
    Move(0, 0, 7800, 6600);
    setKeyPreview(true);
    const char* rows[kItems] = {
        "Tax Invoice Heading", "Title",  "A.B.N.", "Address 1", "Address 2",
        "Telephone",           "Mobile", "Fax",    "Email",     "Primary Title",
        "Company Logo"};
    const char* heads[] = {"Show", "Left", "Centre", "Right", "Line"};
    for (int c = 0; c < 5; ++c) {
        Label2[c].setCaption(heads[c]);
        Label2[c].Move(2400 + c * 900, 120, 800, 255);
    }
    for (int i = 0; i < kItems; ++i) {
        const int top = 420 + i * 360;
        Label1[i].setCaption(rows[i]);
        Label1[i].Move(120, top, 2200, 285);
        Check1[i].Move(2400, top, 300, 285);
        Check2[i].Move(3300, top, 300, 285);
        Check3[i].Move(4200, top, 300, 285);
        Check4[i].Move(5100, top, 300, 285);
        Text1[i].Move(6000, top, 500, 315);
        // Two characters is the width of one item's slot in the packed line field that the save
        // fills.
        Text1[i].setMaxLength(2);
    }
    Label2[5].setCaption("Start Body of invoice");
    Label2[5].Move(120, 4500, 2200, 255);
    // Text1 has one element more than the grid rows: index 11 is the body top, not an item, so the
    // loops over kItems leave it out.
    Text1[11].setText("2000");
    Text1[11].setMaxLength(4);
    Text1[11].Move(2400, 4470, 800, 315);
    Label2[6].setCaption("Twips");
    Label2[6].setToolTipText("1mm = 57 twips");
    Label2[6].Move(3300, 4500, 800, 255);
    Check5.setCaption("Use New Invoice format");
    Check5.Move(120, 4920, 3000, 285);
    Command1.setCaption("Sa&ve");
    Command1.Move(3600, 5400, 1400, 495);
    Command2.setCaption("E&xit");
    Command2.Move(5160, 5400, 1400, 495);

    Command1.Click = [this] { Command1_Click(); };
    Command2.Click = [this] { Command2_Click(); };
    Text1.on(&TextBox::GotFocus, [this](int Index) { SelectAll(Text1[Index]); });
}

void ConfigInv::Form_Load() {
    ShowConfig();
}

// Runs at load and again when a save is refused, so it must rebuild both the boxes and the
// baselines loaded_ and shown_. Record 1 goes into loaded_ alone, since this page neither shows
// nor writes it.
void ConfigInv::ShowConfig() {
    shared::ConfigRecords& cfg = st_.Config;
    const shared::ConfigRecords stored = ReadRecords(shared::ConfigFile(st_.DataDir));
    loaded_.Config1 = stored.Config1;
    cfg.Config2 = stored.Config2;
    cfg.Config3 = stored.Config3;
    loaded_.Config2 = cfg.Config2;
    loaded_.Config3 = cfg.Config3;
    // The three fields pack the items side by side: one character each for show and alignment, two
    // for the line. Item 3 is therefore show[3], align[3] and line[6] to line[7].
    const std::string show = cfg.Config2.InvHeadShow();
    const std::string align = cfg.Config2.InvHeadAlign();
    const std::string line = cfg.Config2.InvHeadLine();
    for (int i = 0; i < kItems; ++i) {
        const auto at = static_cast<std::size_t>(i);
        Check1[i].setValue(FlagValue(show.substr(at, 1)));
        // 0 is left, 1 centre and 2 right; another number leaves all three boxes of the row
        // unticked.
        const int a = ToInt(align.substr(at, 1));
        Check2[i].setValue(a == 0 ? vbChecked : vbUnchecked);
        Check3[i].setValue(a == 1 ? vbChecked : vbUnchecked);
        Check4[i].setValue(a == 2 ? vbChecked : vbUnchecked);
        Text1[i].setText(shared::LTrim(line.substr(2 * at, 2)));
    }
    // No stored top shows the usual 2000.
    Text1[11].setText(ToInt(cfg.Config3.InvoiceBodyTop()) != 0 ? cfg.Config3.InvoiceBodyTop()
                                                               : "2000");
    Check5.setValue(FlagValue(cfg.Config2.NewInvoiceFormat()));
    // Has to come after the last box is filled, or the values set here would later count as the
    // user's changes.
    shown_.Keep(*this);
}

void ConfigInv::Form_KeyDown(int& KeyCode, int) {
    PageKeyDown(st_, *this, KeyCode, [this] { Command1_Click(); });
}

void ConfigInv::Command1_Click() {
    // Only what was changed since the page loaded is written: an item's tick, alignment or line,
    // the style, the body top; the rest keeps what is stored.
    const auto changed = [this](const Control& c) { return shown_.Changed(c); };
    // A save that changes anything prints the title and the A.B.N., on lines 1 and 2 unless
    // given others.
    if (shown_.AnyChanged(*this)) {
        // These ticks are set before the comparisons below, so a title stored as "0" now differs
        // from what was kept and its "1" is written like a change by hand.
        Check1[1].setValue(vbChecked);
        Check1[2].setValue(vbChecked);
        for (int i : {1, 2})
            if (ToInt(Text1[i].Text()) == 0) Text1[i].setText(std::to_string(i));
    }

    // The lock is taken before the records are read again, so that the read, the comparison and
    // the write belong to one locked step.
    shared::UpdateLock lock = LockForSave(st_, *this);
    if (!lock) return;
    shared::ConfigFile file(st_.DataDir);
    // The records as they are now on disk: what the other pages saved meanwhile survives, and
    // what another PC saved of this page's settings is not put back.
    const shared::ConfigRecords now = ReadRecords(file);
    shared::ConfigRecords out = now;
    shared::Config2Rec& c2 = out.Config2;
    shared::Config3Rec& c3 = out.Config3;
    std::string show = c2.InvHeadShow(), align = c2.InvHeadAlign(), line = c2.InvHeadLine();
    for (int i = 0; i < kItems; ++i) {
        const auto at = static_cast<std::size_t>(i);
        if (changed(Check1[i])) show[at] = static_cast<char>('0' + Check1[i].Value());
        // The three boxes stand for one stored digit, so a change in one of them rewrites it.
        // Right wins over Centre, and with neither ticked the item is left-aligned: Left and Right
        // both ticked give 2.
        if (changed(Check2[i]) || changed(Check3[i]) || changed(Check4[i])) {
            int a = 0;
            if (Check3[i].Value() == vbChecked) a = 1;
            if (Check4[i].Value() == vbChecked) a = 2;
            align[at] = static_cast<char>('0' + a);
        }
        // The replacement must be exactly two characters, or the lines of all later items would
        // shift. Item 4 occupies characters 8 and 9.
        if (changed(Text1[i])) line.replace(2 * at, 2, shared::IntPadLeft(Text1[i].Text(), 2));
    }
    c2.SetInvHeadShow(show);
    c2.SetInvHeadAlign(align);
    c2.SetInvHeadLine(line);
    if (changed(Check5)) c2.SetNewInvoiceFormat(FlagText(Check5.Value()));
    if (changed(Text1[11])) c3.SetInvoiceBodyTop(shared::PadRight(Text1[11].Text(), 4));
    if (WritesOverChange(loaded_, now, out)) {
        // Released before the message, so the lock is not held while the box waits for an answer.
        // ShowConfig then drops what was typed and takes the stored records as the new baseline.
        lock.Release();
        MsgBox(PageChangedText());
        ShowConfig();
        return;
    }
    file.Write(c2);
    file.Write(c3);
    if (!shared::CommitSave(lock, *this)) return;
    // Reached only after the commit succeeded; a failed one leaves the shared settings and both
    // baselines as they were.
    st_.Config.Config2 = c2;
    st_.Config.Config3 = c3;
    // Without this new baseline the next save could take this one for another PC's change: with
    // "0" loaded and "1" just saved, going back to "0" would be refused.
    loaded_ = out;
    shown_.Keep(*this);
    MsgBox("Configuration saved");
}

void ConfigInv::Command2_Click() {
    Unload();
}

}  // namespace keldra
