// The column report viewer.
#include "shared/reports/RepShow2.h"

#include <algorithm>
#include <cmath>

#include "platform/os/FileOps.h"
#include "shared/text/TextHelpers.h"

namespace shared {

namespace {

bool StartsWith(std::string_view s, std::string_view p) {
    return s.substr(0, p.size()) == p;
}

// The buttons: caption, place and tool tip.
struct ButtonSpec {
    forms::CommandButton RepShow2::*button;
    const char* caption;
    int left, top;
    const char* tip;
};

constexpr ButtonSpec kButtons[] = {
    {&RepShow2::Command1, "&Page 1", 240, 5760, "or  'Home' key"},
    {&RepShow2::Command2, "&Next", 1440, 5760, "or 'Page Down'"},
    {&RepShow2::Command3, "&Prev", 2280, 5760, "or  'Page Up'"},
    {&RepShow2::Command4, "&Down", 3360, 5760, "or  '+' key"},
    {&RepShow2::Command5, "&Up", 4200, 5760, "or  '-' key"},
    {&RepShow2::Command6, "&ff>>", 5280, 5760, "or  'Shift Page Down'"},
    {&RepShow2::Command7, "<<&bb", 6120, 5760, "or  'Shift Page Up'"},
    {&RepShow2::Command9, "&End", 7200, 5760, "or  'End'  key"},
    {&RepShow2::Command8, "E&xit", 8160, 5760, ""},
};

}  // namespace

RepShow2::RepShow2(ReportEnv& env)
    : Form(env.core.Rt, "RepShow2"), env_(env), lines_(env.core.Files) {
    setCaption("Display");
    // The buttons along the bottom need an inside 6270 high: the window adds its title bar and
    // borders to that.
    Move(0, 0, 9195, 6270);
    setHeight(6270 + (Height() - ScaleHeight()));
    setBackColor(0x00808000);
    setForeColor(0x00C0FFFF);
    setKeyPreview(true);
    forms::StdFont arial;
    arial.Name = "Arial";
    arial.Size = 9.75;
    setFont(arial);

    Picture1.Move(0, 0, ScaleWidth(), ScaleHeight());
    Picture1.setBorderStyle(0);
    Picture1.setTabStop(false);
    Picture1.setBackColor(0x00808000);
    Picture1.setForeColor(0x00C0FFFF);
    Picture1.setFont(arial);

    forms::StdFont bold = arial;
    bold.Bold = true;
    for (const ButtonSpec& b : kButtons) {
        forms::CommandButton& c = this->*b.button;
        c.setCaption(b.caption);
        c.Move(b.left, b.top, 855, 375);
        c.setFont(bold);
        c.setStyle(1);
        c.setBackColor(0x0080FFFF);
        c.setToolTipText(b.tip);
    }
    Command1.Click = [this] { Command1_Click(); };
    Command2.Click = [this] { Command2_Click(); };
    Command3.Click = [this] { Command3_Click(); };
    Command4.Click = [this] { Command4_Click(); };
    Command5.Click = [this] { Command5_Click(); };
    Command6.Click = [this] { Command6_Click(); };
    Command7.Click = [this] { Command7_Click(); };
    Command9.Click = [this] { Command9_Click(); };
    Command8.Click = [this] { Command8_Click(); };
}

void RepShow2::Form_Load() {
    const std::string name = ReportFileName(env_, env_.core.ReportNo);
    if (name.empty()) {
        MsgBox(engine::kNoReport);
        Unload();
        return;
    }
    if (!os::exists(name)) {
        MsgBox(engine::kNoReport);
        // An empty column report in its place: code 8, 90 characters a line, no columns. It is
        // written under the writer's hold, so a report being produced is never overwritten.
        if (OpenReportFile(env_, env_.core.ReportNo) == 0) {
            os::FileTable& files = env_.core.Files;
            files.print(1, " 8 90");
            for (int i = 0; i < 3; ++i) files.print(1, "");
            files.close(1);
        }
    }
    OpenViewerFiles(env_);
    if (env_.core.ReportNo != 1) ShowColHeader();
}

void RepShow2::Form_Activate() {
    env_.rep.PageNo = 1;
    env_.rep.ItemNo = 0;
    ShowColPage();
}

void RepShow2::Form_Unload(int& /*Cancel*/) {
    env_.core.Files.close(2);
    env_.core.Files.close(1);
}

void RepShow2::Form_KeyDown(int& KeyCode, int Shift) {
    const int key = KeyCode;
    if (Shift != 0) {
        if (key == forms::vbKeyPageDown) {
            KeyCode = 0;
            Command6_Click();
        } else if (key == forms::vbKeyPageUp) {
            KeyCode = 0;
            Command7_Click();
        }
        return;
    }
    switch (key) {
        case forms::vbKeyEscape:
            KeyCode = 0;
            Unload();
            break;
        case forms::vbKeyHome:
            KeyCode = 0;
            Command1_Click();
            break;
        case forms::vbKeyPageDown:
            KeyCode = 0;
            Command2_Click();
            break;
        case forms::vbKeyPageUp:
            KeyCode = 0;
            Command3_Click();
            break;
        case forms::vbKeyDown:
        case forms::vbKeyAdd:
            KeyCode = 0;
            Command4_Click();
            break;
        case forms::vbKeyUp:
        case forms::vbKeySubtract:
            KeyCode = 0;
            Command5_Click();
            break;
        case forms::vbKeyEnd:
            KeyCode = 0;
            Command9_Click();
            break;
        default:
            break;
    }
}

int RepShow2::CharWidth(const ReportLayout& layout) const {
    if (layout.lineWidth <= 0) return 0;
    return static_cast<int>(std::lround(static_cast<double>(ScaleWidth()))) / layout.lineWidth;
}

void RepShow2::ShowColumns(const std::string& line, const ReportLayout& layout, bool blankZeros) {
    const int cw = CharWidth(layout);
    for (const ReportColumn& c : layout.columns) {
        std::string value = ColumnValue(line, c);
        if (blankZeros && (value == "0" || value == "0.00")) value.clear();
        if (value.empty()) continue;
        Picture1.setCurrentX((c.start + c.width - static_cast<int>(value.size())) * cw);
        Picture1.Print(value, false);
    }
}

void RepShow2::ShowColHeader() {
    ReportState& rep = env_.rep;
    lines_.SeekTo(1);
    for (int i = 1; i <= 4; ++i) lines_.Next(rep.RepHead[static_cast<std::size_t>(i)]);
    const ReportLayout layout = ParseLayout(rep.RepHead[1]);
    rep.FontCode = static_cast<std::int16_t>(layout.fontCode);
    switch (rep.FontCode) {
        case 8:
            rep.PageLines = 22;
            break;
        case 9:
            rep.PageLines = 20;
            break;
        case 10:
            rep.PageLines = 18;
            break;
        default:
            break;
    }
    const int cw = CharWidth(layout);

    print::RecordingSurface& s = Picture1.surface();
    Picture1.setAutoRedraw(true);
    s.SetFontSize(12);
    s.SetFontBold(true);
    Picture1.Print(rep.RepHead[2]);
    // Bold ends with the title: the date, the headings and the pages are shown in normal weight.
    s.SetFontBold(false);
    Picture1.Print(" Date of Printing: " + engine::DateDmy(env_));
    if (rep.FontCode > 0) s.SetFontSize(rep.FontCode);
    s.SetFontItalic(true);
    const std::string& heading1 = rep.RepHead[3];
    if (StartsWith(heading1, "#")) {
        Picture1.setCurrentX(ToInt(engine::Mid(heading1, 2, 2)) * cw);
        Picture1.Print(engine::Mid(heading1, 4));
    } else {
        ShowColumns(heading1, layout, false);
        Picture1.Print("");
    }
    ShowColumns(rep.RepHead[4], layout, false);
    Picture1.Print("");
    s.SetFontItalic(false);
    Picture1.setAutoRedraw(false);
}

void RepShow2::ShowColPage() {
    ReportState& rep = env_.rep;
    const ReportLayout layout = ParseLayout(rep.RepHead[1]);
    const int cw = CharWidth(layout);
    const std::int32_t start = IndexRecord(env_, rep.PageNo);
    setCaption("Display");
    Picture1.setAutoRedraw(false);
    Picture1.Cls();
    // An index that holds no such page leaves the page area empty.
    if (start <= 0) return;
    lines_.SeekTo(start);
    std::string line;
    for (int i = 0; i < rep.ItemNo && lines_.More(); ++i) lines_.Next(line);

    Picture1.setCurrentY(ScaleHeight() / 6);
    if (rep.FontCode > 0) Picture1.surface().SetFontSize(rep.FontCode);
    const bool blankZeros = rep.ShowZeros.empty();
    for (int n = 0; n < rep.PageLines && lines_.Next(line); ++n) {
        if (StartsWith(line, "^")) line = engine::Mid(line, 3);
        if (StartsWith(line, "#")) {
            Picture1.setCurrentX(ToInt(engine::Mid(line, 2, 2)) * cw);
            Picture1.Print(engine::Mid(line, 4), false);
        } else {
            ShowColumns(line, layout, blankZeros);
        }
        Picture1.Print(" ");
    }
}

// ---------------------------------------------------------------------------------------------
// The buttons and their keys

void RepShow2::Command1_Click() {
    if (PageFirst(env_)) ShowColPage();
}

void RepShow2::Command2_Click() {
    if (PageNext(env_)) ShowColPage();
}

void RepShow2::Command3_Click() {
    if (PagePrev(env_)) ShowColPage();
}

void RepShow2::Command4_Click() {
    if (PageLineDown(env_)) ShowColPage();
}

void RepShow2::Command5_Click() {
    if (PageLineUp(env_)) ShowColPage();
}

void RepShow2::Command6_Click() {
    if (PagesForward(env_, 10)) ShowColPage();
}

void RepShow2::Command7_Click() {
    if (PagesBack(env_, 10)) ShowColPage();
}

void RepShow2::Command9_Click() {
    if (PagesForward(env_, 5000)) ShowColPage();
}

void RepShow2::Command8_Click() {
    Unload();
}

}  // namespace shared
