// The supervisor's customer look-up: browse list, search, closing on a pick, and the found list
// printed as report 87.
#include "keldra/config/CustSrch.h"

#include "keldra/config/Printing.h"
#include "keldra/config/Records.h"
#include "keldra/config/State.h"
#include "platform/xbase/Calls.h"
#include "shared/Core.h"
#include "shared/ReportFile.h"
#include "shared/TextHelpers.h"
#include "shared/schema/Tables.h"

namespace keldra {

using namespace forms;

namespace {
std::string Field(std::string_view rec, int col, int width) {
    const auto start = static_cast<std::size_t>(col - 1);
    if (start >= rec.size()) return std::string(static_cast<std::size_t>(width), ' ');
    return shared::PadRight(rec.substr(start, static_cast<std::size_t>(width)), width);
}
}  // namespace

std::string CustSrchLine(std::string_view rec, bool drawer, bool contact, bool headOffice) {
    namespace cust = shared::schema::customer;
    using shared::RTrim;
    std::string line = RTrim(Field(rec, cust::CODE.col, 4)) + " " +
                       RTrim(Field(rec, cust::NAME.col, cust::NAME.width)) + "  ";
    for (int i = 1; i <= 3; ++i)
        line += RTrim(Field(rec, cust::DELIVADDR(i).col, cust::DELIVADDR(i).width)) +
                (i == 3 ? "  " : " ");
    line += RTrim(Field(rec, cust::PHONE.col, cust::PHONE.width)) + "  ";
    line += RTrim(Field(rec, cust::FAX.col, cust::FAX.width)) + "  ";
    if (drawer) line += "  " + Field(rec, cust::DRAWER.col, 17);
    if (contact) line += "  " + Field(rec, cust::CONTACT.col, 20);
    if (headOffice) line += "  " + Field(rec, cust::HEADOFFICE.col, 4);
    return line;
}

CustSrch::CustSrch(State& st) : Form(st.Rt, "CustSrch"), st_(st) {
    setCaption("Customer List");
    Move(0, 0, 9600, 7200);
    setKeyPreview(true);
    Label1.setCaption("Sc  Rn  Pos");
    Label1.Move(3360, 120, 2400, 255);
    List1.setFontName("Courier New");
    List1.setFontSize(9);
    List1.Move(120, 360, 5400, 3000);
    Label2.setCaption("Search");
    Label2.setBorderStyle(1);
    Label2.Move(5760, 360, 3600, 615);
    Text1.Move(5880, 600, 3360, 315);
    Command2.setCaption("&Search");
    Command2.Move(5760, 1080, 1400, 420);
    Check1.setCaption("Include Drawer");
    Check1.Move(5760, 1620, 3000, 285);
    Check2[0].setCaption("Include Contact");
    Check2[0].Move(5760, 1920, 3000, 285);
    Check2[1].setCaption("Include Head Office Code");
    Check2[1].Move(5760, 2220, 3000, 285);
    List2.Move(120, 3480, 9240, 2640);
    List2.setVisible(false);
    Command3.setCaption("&Print Found List");
    Command3.Move(5760, 6240, 2000, 420);
    Command1.setCaption("E&xit");
    Command1.Move(7920, 6240, 1400, 420);

    Command1.Click = [this] { Command1_Click(); };
    Command2.Click = [this] { Command2_Click(); };
    Command3.Click = [this] { Command3_Click(); };
    // A pick closes the window; the code is not handed on.
    List1.Click = [this] { Unload(); };
    List2.Click = [this] { Unload(); };
    Text1.GotFocus = [this] {
        Text1.setSelStart(0);
        Text1.setSelLength(static_cast<int>(Text1.Text().size()));
    };
    Text1.KeyPress = [this](int& KeyAscii) { Text1_KeyPress(KeyAscii); };
}

void CustSrch::Form_Load() {
    List1.Clear();
    for (int i = 0; i < st_.CustSrchCount && i < static_cast<int>(st_.CustSrchList.size()); ++i)
        List1.AddItem(st_.CustSrchList[static_cast<std::size_t>(i)]);
    Check1.setValue(vbChecked);
    Check2[0].setValue(vbChecked);
    Check2[1].setValue(vbChecked);
    if (st_.FormActive == 0) OpenTable(st_, "customer", 1, "CODE", 1);
}

void CustSrch::Form_KeyDown(int& KeyCode, int) {
    if (KeyCode == vbKeyEscape) {
        KeyCode = 0;
        Unload();
    }
}

void CustSrch::Text1_KeyPress(int& KeyAscii) { EnterMovesTo(KeyAscii, Command2); }

void CustSrch::Command2_Click() {
    shared::Core& core = st_.core();
    List2.Clear();
    List2.setVisible(true);
    xb::Table* db = core.DbHandle[1];
    if (!db) return;
    const std::string wanted = shared::UCase(Text1.Text());
    const bool drawer = Check1.Value() == vbChecked;
    const bool contact = Check2[0].Value() == vbChecked;
    const bool head = Check2[1].Value() == vbChecked;
    for (int rc = db->top(); rc == 0; rc = db->skip(1)) {
        const std::string line = CustSrchLine(shared::ReadRecord(core, 1), drawer, contact, head);
        if (shared::UCase(line).find(wanted) != std::string::npos) List2.AddItem(line);
    }
}

void CustSrch::Command3_Click() {
    shared::Core& core = st_.core();
    shared::ReportEnv env = st_.ReportEnv();
    core.ReportNo = 87;
    if (shared::OpenReportFile(env, 87) != 0) {
        MsgBox("Report is being produced by another user!");
        return;
    }
    st_.Rep.FontCode = 8;
    core.Files.print(1, " 8123  269");
    core.Files.print(1, " Search Results");
    core.Files.print(1, "  ");
    core.Files.print(1, " Records found containing .. " + Text1.Text());
    for (int i = 0; i < List2.ListCount(); ++i) core.Files.print(1, "# 1" + List2.List(i));
    core.Files.close(1);
    st_.Rep.ColReport = 1;
    Printing f(st_);
    f.Show(vbModal);
    st_.Rep.ColReport = 0;
}

void CustSrch::Command1_Click() {
    Unload();
}

void CustSrch::Form_Unload(int&) {
    if (st_.FormActive != 0) return;
    shared::Core& core = st_.core();
    if (core.DbHandle[1]) xb::d4close(core.DbHandle[1]);
    core.DbHandle[1] = nullptr;
    core.IndexHandle[1] = nullptr;
    core.TagHandle[1] = nullptr;
}

}  // namespace keldra
