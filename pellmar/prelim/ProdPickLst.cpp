// The pick order bulk adjust and the pick order report. Product (slot 2, tag CODE); report file
// 83. The list is the working copy: nothing reaches the table before "&Update", which writes
// each listed product's pick order over what is stored now, and the report prints the list as
// it stands.
#include "pellmar/prelim/ProdPickLst.h"

#include <string>

#include "pellmar/core/Printing.h"
#include "pellmar/core/State.h"
#include "platform/forms/Constants.h"
#include "platform/xbase/Calls.h"
#include "shared/postings/FormLock.h"
#include "shared/postings/SaveFailed.h"
#include "shared/records/LoadStamp.h"
#include "shared/records/RecordFields.h"
#include "shared/records/Tables.h"
#include "shared/reports/ReportFile.h"
#include "shared/reports/ReportText.h"
#include "shared/schema/Tables.h"
#include "shared/text/TextHelpers.h"

namespace pellmar {

namespace pr = shared::schema::product;

namespace {
constexpr int kProdSlot = 2;
constexpr int kCodeTag = 2;
constexpr int kReportNo = 83;
}  // namespace

ProdPickLst::ProdPickLst(State& s) : Form(s.core.Rt, "ProdPickLst"), s_(s) {
    setCaption("Product Pick List");
    Move(0, 0, 7560, 6480);
    setBorderStyle(forms::vbFixedSingle);
    forms::StdFont fixed;
    fixed.Name = "Courier New";
    fixed.Size = 9;
    Label1[0].setCaption("P Ord    Code    Description");
    Label1[0].Move(120, 120, 4335, 255);
    List1.setSorted(true);
    List1.setFont(fixed);
    List1.Move(120, 360, 4335, 5460);
    Label1[3].Move(4680, 360, 2655, 495);
    Label1[1].setCaption("Pick order  ");
    Label1[1].Move(4680, 960, 1215, 255);
    Text1[1].Move(5940, 930, 735, 315);
    Text1[1].setMaxLength(4);
    Label1[2].setCaption(" Position will NOT  be  changed until              UPDATE is clicked.");
    Label1[2].Move(4680, 1440, 2655, 495);
    Command1.setCaption("&Update");
    Command1.Move(4680, 2040, 2655, 435);
    Command4.setCaption("&Produce Report");
    Command4.Move(4680, 2760, 2655, 435);
    Command5.setCaption("&Display Report");
    Command5.Move(4680, 3300, 2655, 435);
    Option1[0].setCaption("Screen");
    Option1[0].Move(4800, 3840, 1215, 255);
    Option1[1].setCaption("Printer");
    Option1[1].Move(6000, 3840, 1215, 255);
    Command3.setCaption("E&xit");
    Command3.Move(4680, 5400, 2655, 435);

    List1.Click = [this] { List1_Click(); };
    Text1.on(&forms::TextBox::GotFocus, [this](int Index) { Text1_GotFocus(Index); });
    Text1.on(&forms::TextBox::KeyPress,
             [this](int Index, int& KeyAscii) { Text1_KeyPress(Index, KeyAscii); });
    Command1.Click = [this] { Command1_Click(); };
    Command4.Click = [this] { Command4_Click(); };
    Command5.Click = [this] { Command5_Click(); };
    Command3.Click = [this] { Command3_Click(); };
}

void ProdPickLst::Form_Load() {
    shared::Core& c = s_.core;
    c.ReportNo = kReportNo;
    shared::OpenTable(c, "product", kProdSlot, "CODE", kCodeTag, shared::OpenChecks::None);
    Option1[0].setValue(true);
    Fill_List();
}

void ProdPickLst::Form_Unload(int&) {
    shared::CloseTables(s_.core);
}

// Inventory products (bit 1 of the flags) that are not discontinued.
void ProdPickLst::Fill_List() {
    shared::Core& c = s_.core;
    xb::Table* db = c.DbHandle[kProdSlot];
    if (!db) return;
    for (int rc = xb::d4top(db); rc == 0 && !xb::d4eof(db); rc = xb::d4skip(db, 1)) {
        const std::string rec = shared::ReadRecord(c, kProdSlot);
        if (shared::FieldAt(rec, pr::DISCONTIN) == "1") continue;
        if ((shared::ToInt(shared::FieldAt(rec, pr::PRODFLAGS)) & 1) == 0) continue;
        List1.AddItem(shared::FieldAt(rec, pr::PICKORDER) + "  " + shared::FieldAt(rec, pr::CODE) +
                      "  " + shared::FieldAt(rec, pr::DESCRIPTN));
        listed_[shared::FieldAt(rec, pr::CODE)] = rec;
    }
}

void ProdPickLst::List1_Click() {
    const int i = List1.ListIndex();
    if (i < 0) return;
    const std::string& line = List1.List(i);
    Text1[1].setText(line.substr(0, 4));
    Label1[3].setCaption(line.size() > 6 ? line.substr(6) : std::string());
    Text1[1].SetFocus();
}

void ProdPickLst::Text1_GotFocus(int Index) {
    forms::TextBox& box = Text1[Index];
    box.setText(shared::LTrim(box.Text()));
    box.setSelStart(0);
    box.setSelLength(static_cast<int>(box.Text().size()));
}

// Enter: the selected line takes the typed pick order with leading zeros (letters and a blank
// box give 0); on to the next line, its pick order selected.
void ProdPickLst::Text1_KeyPress(int Index, int& KeyAscii) {
    if (KeyAscii != forms::vbKeyReturn) return;
    KeyAscii = 0;
    const int i = List1.ListIndex();
    if (i < 0) return;
    List1.setList(i, shared::IntZeroPad(Text1[Index].Text(), 4) + "  " + Label1[3].Caption());
    if (i + 1 < List1.ListCount()) {
        List1.setListIndex(i + 1);
        Text1[Index].SetFocus();
        Text1_GotFocus(Index);
    }
}

// "&Update": every listed product still on file takes its line's pick order; then the list is
// filled again from the table, in the new order.
void ProdPickLst::Command1_Click() {
    shared::Core& c = s_.core;
    xb::Table* db = c.DbHandle[kProdSlot];
    setMousePointer(forms::vbHourglass);
    shared::UpdateLock lock = shared::LockForSave(c.DataDir, *this);
    if (!lock) {
        setMousePointer(forms::vbDefault);
        return;
    }
    // Each listed product's pick order over its record as listed; what another PC saved into
    // the products meanwhile is kept, and a pick order changed on both sides writes nothing.
    std::vector<std::pair<std::string, std::string>> lines;
    for (int i = 0; i < List1.ListCount() && db; ++i) {
        const std::string& line = List1.List(i);
        const std::string code = shared::FieldAt(line, 7, 4);
        const auto was = listed_.find(code);
        if (was == listed_.end()) continue;
        std::string mine = was->second;
        shared::PutField(mine, pr::PICKORDER, line.substr(0, 4));
        lines.emplace_back(code, mine);
    }
    const ListedWrite written = WriteListed(c, kProdSlot, listed_, lines);
    if (written == ListedWrite::Failed) {
        lock.Rollback();
        setMousePointer(forms::vbDefault);
        MsgBox("The pick orders could not be written!  Nothing has been changed.");
        return;
    }
    List1.Clear();
    listed_.clear();
    Fill_List();
    if (written == ListedWrite::Changed) {
        lock.Release();
        setMousePointer(forms::vbDefault);
        MsgBox(shared::ChangedMeanwhileText("the pick orders"));
        return;
    }
    Text1[1].setText("");
    setMousePointer(forms::vbDefault);
    if (!shared::CommitSave(lock, *this)) return;
    MsgBox("Operation Complete!");
}

// "&Produce Report": report 83 from the list as it stands (pick orders typed but not yet written
// back are printed too).
void ProdPickLst::Command4_Click() {
    if (s_.Busy != 0) return;
    shared::Core& c = s_.core;
    shared::ReportEnv env = s_.MakeReportEnv();
    c.ReportNo = kReportNo;
    if (shared::OpenReportFile(env, kReportNo) != 0) {
        MsgBox(shared::ReportBusyText(env, "Report is in use!"));
        return;
    }
    s_.Busy = 1;
    setMousePointer(forms::vbHourglass);
    s_.Rep.FontCode = 10;
    os::FileTable& files = c.Files;
    files.print(1, "10 50  2 4  8 4 1425");
    files.print(1, " Pick Order Report .");
    files.print(1, "# 1");
    files.print(1, " PkOr  Code  Product              ");
    for (int i = 0; i < List1.ListCount(); ++i) {
        const std::string& line = List1.List(i);
        files.print(1,
                    " " + line.substr(0, 12) + shared::ReportText(shared::engine::Mid(line, 13)));
    }
    files.close(1);
    shared::CreateRepIndex(env);
    s_.Busy = 0;
    setMousePointer(forms::vbDefault);
    Command5.SetFocus();
}

void ProdPickLst::Command5_Click() {
    if (s_.Busy != 0) return;
    ShowReport(s_, Option1[0].Value());
}

void ProdPickLst::Command3_Click() {
    Unload();
}

}  // namespace pellmar
