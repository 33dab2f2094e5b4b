// The customer search form both programs show with F1: layout, browse list, search, pick and
// the printed found list (report 87).
#include "shared/forms/CustSrch.h"

#include "platform/forms/Constants.h"
#include "platform/forms/Runtime.h"
#include "platform/xbase/Calls.h"
#include "shared/records/Core.h"
#include "shared/records/RecordFields.h"
#include "shared/records/Tables.h"
#include "shared/reports/Printing.h"
#include "shared/reports/ReportFile.h"
#include "shared/reports/ReportText.h"
#include "shared/schema/Tables.h"
#include "shared/text/TextHelpers.h"

namespace shared {

using namespace forms;

namespace {
// Shows the customer list, searches the customer table for a text and prints what was found.
// Form_Load fills the browse list and settles which table slot the form uses: one it opened
// itself, kept in ownSlot_, or the calling form's slot 1. Command2_Click walks that table into
// List2, and Command3_Click prints List2 as it stands, without searching again. Picking a line in
// either list hands its code to Pick and unloads the form, which closes a table of its own.
template <class C>
std::string Field(std::string_view rec, const C& c, int width) {
    return PadRight(FieldAt(rec, c), width);
}
}  // namespace

std::string CustSrchLine(std::string_view rec, bool drawer, bool contact, bool headOffice) {
    namespace cust = schema::customer;
    // The trailing blanks of each part are cut, so a search text can run across two fields: "1234
    // Smith" matches code 1234 followed by that name.
    std::string line =
        RTrim(Field(rec, cust::CODE, 4)) + " " + RTrim(Field(rec, cust::NAME, 25)) + "  ";
    for (int i = 1; i <= 3; ++i)
        line += RTrim(Field(rec, cust::DELIVADDR(i), 25)) + (i == 3 ? "  " : " ");
    line += RTrim(Field(rec, cust::PHONE, 14)) + "  ";
    line += RTrim(Field(rec, cust::FAX, 14)) + "  ";
    // The optional parts belong to the searched line, so an unticked box also keeps its field out
    // of the search.
    if (drawer) line += "  " + Field(rec, cust::DRAWER, 17);
    if (contact) line += "  " + Field(rec, cust::CONTACT, 20);
    if (headOffice) line += "  " + Field(rec, cust::HEADOFFICE, 4);
    return line;
}

CustSrch::CustSrch(Runtime& rt, Core& core, const std::vector<std::string>& list, const int& count,
                   const int& formActive)
    : Form(rt, "CustSrch"), core_(core), list_(list), count_(count), formActive_(formActive) {
    setCaption("Customer List");
    Move(0, 0, 9600, 7200);
    // Lets Form_KeyDown see Escape whichever control has the focus.
    setKeyPreview(true);
    Label1.setCaption("Sc  Rn  Pos");
    Label1.Move(3360, 120, 2400, 255);
    List1.setFontName("Courier New");
    List1.setFontSize(9);
    List1.Move(120, 360, 5400, 3000);
    Label3.setCaption("Search");
    Label3.setBorderStyle(1);
    Label3.Move(5760, 360, 3600, 615);
    Text1.Move(5880, 600, 3360, 315);
    Command2.setCaption("&Search");
    Command2.Move(5760, 1080, 1400, 420);
    Check1.setCaption("Include Drawer");
    Check1.Move(5760, 1620, 3000, 285);
    Check2[0].setCaption("Include Contact");
    Check2[0].Move(5760, 1920, 3000, 285);
    Check2[1].setCaption("Include Head Office Code");
    Check2[1].Move(5760, 2220, 3000, 285);
    List2.setFontName("Courier New");
    List2.setFontSize(9);
    List2.Move(120, 3480, 9240, 2640);
    List2.setVisible(false);
    Command3.setCaption("&Print Found List");
    Command3.Move(5760, 6240, 2000, 420);
    Command1.setCaption("E&xit");
    Command1.Move(7920, 6240, 1400, 420);

    Command1.Click = [this] { Command1_Click(); };
    Command2.Click = [this] { Command2_Click(); };
    Command3.Click = [this] { Command3_Click(); };
    // A click on a line picks it; the keys only move through a list (Up, Down, a letter), and
    // Enter picks the line they reached.
    for (ListBox* l : {&List1, &List2}) {
        // The pointer l is captured by value because the loop variable is gone when the handler
        // runs.
        l->Click = [this, l] {
            if (!keyHeld_) List_Click(*l);
        };
        l->KeyDown = [this](int&, int) { keyHeld_ = true; };
        l->KeyUp = [this](int&, int) { keyHeld_ = false; };
        // The release of a key may have gone to another control; without this reset a stale flag
        // would make the list ignore clicks.
        l->GotFocus = [this] { keyHeld_ = false; };
        l->KeyPress = [this, l](int& KeyAscii) {
            if (KeyAscii != vbKeyReturn) return;
            // Zeroing the code consumes the Enter, so nothing handles it a second time.
            KeyAscii = 0;
            if (l->ListIndex() >= 0) List_Click(*l);
        };
    }
    // Selects the whole old text, so typing replaces it.
    Text1.GotFocus = [this] {
        Text1.setSelStart(0);
        Text1.setSelLength(static_cast<int>(Text1.Text().size()));
    };
    Text1.KeyPress = [this](int& KeyAscii) { Text1_KeyPress(KeyAscii); };
}

void CustSrch::Form_Load() {
    keyHeld_ = false;
    List1.Clear();
    // Bounded by both the count and the real size, so a count larger than the list cannot read
    // past its end.
    for (int i = 0; i < count_ && i < static_cast<int>(list_.size()); ++i)
        List1.AddItem(list_[static_cast<std::size_t>(i)]);
    Check1.setValue(vbChecked);
    Check2[0].setValue(vbChecked);
    Check2[1].setValue(vbChecked);
    // Zero means the form owns no table; it stays so when the calling form already holds the
    // customer table.
    ownSlot_ = ownTagSlot_ = 0;
    if (formActive_ == 0) OpenCustomers(ownSlot_, ownTagSlot_);
}

void CustSrch::OpenCustomers(int& slot, int& tagSlot) {
    slot = tagSlot = 0;
    // Table slots and tag slots are searched separately and may differ: with tables in 1 and 2 and
    // tags in 1 to 4, the result is slot 3 and tag slot 5. Slot 0 is passed over because it stands
    // for none.
    for (int i = 1; i < kSlots && slot == 0; ++i)
        if (!core_.DbHandle[static_cast<std::size_t>(i)]) slot = i;
    for (int i = 1; i < static_cast<int>(core_.TagHandle.size()) && tagSlot == 0; ++i)
        if (!core_.TagHandle[static_cast<std::size_t>(i)]) tagSlot = i;
    // Both are needed; if either is missing, both go back to 0 and nothing is opened.
    if (slot == 0 || tagSlot == 0) {
        slot = tagSlot = 0;
        return;
    }
    OpenTable(core_, "customer", slot, "CODE", tagSlot);
}

void CustSrch::Form_KeyDown(int& KeyCode, int) {
    if (KeyCode == vbKeyEscape) {
        KeyCode = 0;
        Unload();
    }
}

void CustSrch::Text1_KeyPress(int& KeyAscii) {
    EnterMovesTo(KeyAscii, Command2);
}

void CustSrch::List_Click(ListBox& list) {
    // Lines of both lists begin with the customer code. Pick runs before Unload, while a table
    // opened by this form is still open.
    Pick(list.Text().substr(0, 4));
    Unload();
}

// "&Search": every customer of the table in its tag order whose line holds the text, in any
// letter case; an empty text lists every customer.
void CustSrch::Command2_Click() {
    List2.Clear();
    List2.setVisible(true);
    xb::Table* db = core_.DbHandle[static_cast<std::size_t>(ownSlot_ ? ownSlot_ : 1)];
    if (!db) return;
    setMousePointer(vbHourglass);
    // Text and line are both raised to upper case, the text just once before the walk.
    const std::string wanted = UCase(Text1.Text());
    const bool drawer = Check1.Value() == vbChecked;
    const bool contact = Check2[0].Value() == vbChecked;
    const bool head = Check2[1].Value() == vbChecked;
    // A non-zero status from either call ends the walk, so an empty table adds no lines.
    for (int rc = xb::d4top(db); rc == 0; rc = xb::d4skip(db, 1)) {
        const std::string line =
            CustSrchLine(ReadRecord(core_, ownSlot_ ? ownSlot_ : 1), drawer, contact, head);
        if (UCase(line).find(wanted) != std::string::npos) List2.AddItem(line);
    }
    setMousePointer(vbDefault);
}

// "&Print Found List": report 87, four header lines and one "# 1" line per found customer.
void CustSrch::Command3_Click() {
    ReportEnv env = MakeReportEnv();
    // The calling form goes on as it was: its date checks read ReportNo.
    const auto callerReport = core_.ReportNo;
    // Each way out from here has to put callerReport back, the busy case included.
    core_.ReportNo = 87;
    if (OpenReportFile(env, 87) != 0) {
        core_.ReportNo = callerReport;
        MsgBox(shared::ReportBusyText(env, "Report is being produced by another user!"));
        return;
    }
    env.rep.FontCode = 8;
    core_.Files.print(1, " 8123  269");
    core_.Files.print(1, " Search Results");
    core_.Files.print(1, "  ");
    core_.Files.print(1, " Records found containing .. " + ReportText(Text1.Text()));
    for (int i = 0; i < List2.ListCount(); ++i)
        core_.Files.print(1, "# 1" + ReportText(List2.List(i)));
    // The report file has to be closed before the dialog works on it.
    core_.Files.close(1);
    // ColReport is set only while the dialog is up; the modal Show returns once it is closed.
    env.rep.ColReport = 1;
    ShowPrinting(env);
    env.rep.ColReport = 0;
    core_.ReportNo = callerReport;
}

void CustSrch::ShowPrinting(ReportEnv& env) {
    Printing dialog(env);
    dialog.Show(vbModal);
}

void CustSrch::Command1_Click() {
    Unload();
}

// Closes only the table this form opened.
void CustSrch::Form_Unload(int&) {
    // A table on the calling form's slot stays open, since that form goes on using it.
    if (ownSlot_ == 0) return;
    const auto i = static_cast<std::size_t>(ownSlot_);
    if (core_.DbHandle[i]) xb::d4close(core_.DbHandle[i]);
    core_.DbHandle[i] = nullptr;
    core_.IndexHandle[i] = nullptr;
    core_.TagHandle[static_cast<std::size_t>(ownTagSlot_)] = nullptr;
    // With the slots back at 0, a second unload closes nothing.
    ownSlot_ = ownTagSlot_ = 0;
}

}  // namespace shared
