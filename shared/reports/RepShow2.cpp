// The column report viewer.
#include "shared/reports/RepShow2.h"

#include <algorithm>
#include <cmath>

#include "platform/os/FileOps.h"
#include "shared/text/TextHelpers.h"

namespace shared {

namespace {

// The buttons: caption, place and tool tip.
struct ButtonSpec {
    // A pointer to member, so this one constant table serves every viewer: the constructor applies
    // each row to its own button through this->*b.button.
    forms::CommandButton RepShow2::*button;
    const char* caption;
    int left, top;
    const char* tip;
};

// Places are in twips. The shared top of 5760 is also the page bottom given to SetLook, so the two
// change together; at 375 high the buttons end at 6135, inside the 6270 the form keeps.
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

RepShow2::RepShow2(ReportEnv& env) : ReportViewer(env, "RepShow2") {
    setCaption("Display");
    // The buttons along the bottom need an inside 6270 high: the window adds its title bar and
    // borders to that.
    Move(0, 0, 9195, 6270);
    // Height less ScaleHeight is the frame, measured once Move has set a size. This has to come
    // before SetLook, which lays the page area over the finished inside.
    setHeight(6270 + (Height() - ScaleHeight()));
    // Lets the form see keys before the focused button does; Form_KeyDown depends on it.
    setKeyPreview(true);
    forms::StdFont arial;
    arial.Name = "Arial";
    arial.Size = 9.75;
    SetLook(0x00808000, 0x00C0FFFF, arial, 5760);

    forms::StdFont bold = arial;
    bold.Bold = true;
    for (const ButtonSpec& b : kButtons) {
        forms::CommandButton& c = this->*b.button;
        c.setCaption(b.caption);
        c.Move(b.left, b.top, 855, 375);
        c.setFont(bold);
        // Style 1 is the graphical button, without which the back colour set next would not show.
        c.setStyle(1);
        c.setBackColor(0x0080FFFF);
        c.setToolTipText(b.tip);
    }
    // Each paging move only changes PageNo and ItemNo and reports whether it did; Turn redraws
    // only then, so a move that changes nothing leaves the page as it stands.
    Command1.Click = [this] { Turn(PageFirst(env_)); };
    Command2.Click = [this] { Turn(PageNext(env_)); };
    Command3.Click = [this] { Turn(PagePrev(env_)); };
    Command4.Click = [this] { Turn(PageLineDown(env_)); };
    Command5.Click = [this] { Turn(PageLineUp(env_)); };
    Command6.Click = [this] { Turn(PagesForward(env_, 10)); };
    Command7.Click = [this] { Turn(PagesBack(env_, 10)); };
    Command9.Click = [this] { Turn(PagesForward(env_, 5000)); };
    Command8.Click = [this] { Unload(); };
}

// Finds or creates the report, opens it with its index, then draws the header. The header is drawn
// here and not in the constructor because ShowColHeader is virtual and an override would not be
// reached from there.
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
            // ParseLayout reads " 8" as the font code and " 90" as the line width; the line ends
            // at character 5, before the first column group at 6, so there are no columns.
            files.print(1, " 8 90");
            // Three blank lines complete the four header lines that ReadHeader takes from the
            // file's start.
            for (int i = 0; i < 3; ++i) files.print(1, "");
            // Ends the writer's hold and frees file 1 before OpenedViewerFiles opens the report on
            // it.
            files.close(1);
        }
    }
    // On false the user has been told and the form is already unloaded, so nothing more may be
    // done with it.
    if (!OpenedViewerFiles()) return;
    if (env_.core.ReportNo != 1) ShowColHeader();
}

// Turns keys into clicks of the matching buttons, so both take the same path. A handled key is set
// to 0 to keep the focused control from acting on it too; other keys pass through unchanged.
void RepShow2::Form_KeyDown(int& KeyCode, int Shift) {
    const int key = KeyCode;
    // Any modifier counts, not Shift alone. With one held only the ten-page moves work, and the
    // return keeps keys such as Home from reaching the plain cases below.
    if (Shift != 0) {
        if (key == forms::vbKeyPageDown) {
            KeyCode = 0;
            Command6.raiseClick();
        } else if (key == forms::vbKeyPageUp) {
            KeyCode = 0;
            Command7.raiseClick();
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
            Command1.raiseClick();
            break;
        case forms::vbKeyPageDown:
            KeyCode = 0;
            Command2.raiseClick();
            break;
        case forms::vbKeyPageUp:
            KeyCode = 0;
            Command3.raiseClick();
            break;
        case forms::vbKeyDown:
        case forms::vbKeyAdd:
            KeyCode = 0;
            Command4.raiseClick();
            break;
        case forms::vbKeyUp:
        case forms::vbKeySubtract:
            KeyCode = 0;
            Command5.raiseClick();
            break;
        case forms::vbKeyEnd:
            KeyCode = 0;
            Command9.raiseClick();
            break;
        default:
            break;
    }
}

// Whole twips with the remainder dropped: an inside 9075 wide at 90 characters gives 100. A layout
// without a line width gives 0, which avoids the division and puts all text at the left edge.
int RepShow2::CharWidth(const ReportLayout& layout) const {
    if (layout.lineWidth <= 0) return 0;
    return static_cast<int>(std::lround(static_cast<double>(ScaleWidth()))) / layout.lineWidth;
}

// Leaves the line open, so the caller must end it. Positions are absolute, so a skipped column
// does not shift the others.
void RepShow2::ShowColumns(const std::string& line, const ReportLayout& layout, bool blankZeros) {
    const int cw = CharWidth(layout);
    for (const ReportColumn& c : layout.columns) {
        std::string value = ColumnValue(line, c);
        // Only these exact texts are blanked; "0.0" or a zero followed by a blank is still shown.
        if (blankZeros && (value == "0" || value == "0.00")) value.clear();
        if (value.empty()) continue;
        // Right-aligned by character count, not printed width: start 10, width 8 and "12.50" at
        // 100 twips a character give (10 + 8 - 5) * 100 = 1300.
        Picture1.setCurrentX((c.start + c.width - static_cast<int>(value.size())) * cw);
        Picture1.Print(value, false);
    }
}

void RepShow2::ShowColHeader() {
    ReportState& rep = env_.rep;
    // Must come first: the layout, title and headings below are all taken from the RepHead lines
    // it fills.
    ReadHeader();
    const ReportLayout layout = ParseLayout(rep.RepHead[1]);
    rep.FontCode = static_cast<std::int16_t>(layout.fontCode);
    // The same counts CreateRepIndex uses for these codes. They must agree, or a shown page would
    // overlap or skip lines against the next index record. Other codes leave PageLines as it was.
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

    DrawTitle(12);
    print::RecordingSurface& s = Picture1.surface();
    if (rep.FontCode > 0) s.SetFontSize(rep.FontCode);
    s.SetFontItalic(true);
    const std::string& heading1 = rep.RepHead[3];
    // "#12Totals" is free text: characters 2 and 3 give column 12, and "Totals" is printed from 12
    // * cw.
    if (heading1.starts_with("#")) {
        Picture1.setCurrentX(ToInt(engine::Mid(heading1, 2, 2)) * cw);
        Picture1.Print(engine::Mid(heading1, 4));
    } else {
        ShowColumns(heading1, layout, false);
        Picture1.Print("");
    }
    ShowColumns(rep.RepHead[4], layout, false);
    Picture1.Print("");
    s.SetFontItalic(false);
    // Ends what DrawTitle started. What was drawn up to here stays on the page area; pages drawn
    // later can be cleared without losing it, so this must follow the last header line.
    Picture1.setAutoRedraw(false);
}

// Relies on ShowColHeader having run: the layout comes from RepHead, the font size and line count
// from FontCode and PageLines.
void RepShow2::ShowColPage() {
    ReportState& rep = env_.rep;
    const ReportLayout layout = ParseLayout(rep.RepHead[1]);
    const int cw = CharWidth(layout);
    // An index that holds no such page leaves the page area empty.
    if (!StartPage()) return;

    std::string line;
    // Starts the body a sixth of the way down the form's inside, leaving the header above it; set
    // after StartPage has cleared the area.
    Picture1.setCurrentY(ScaleHeight() / 6);
    if (rep.FontCode > 0) Picture1.surface().SetFontSize(rep.FontCode);
    const bool blankZeros = rep.ShowZeros.empty();
    // Counts from line ItemNo + 1, so after a line-down move the page runs on into the next page's
    // lines. It stops early at the end of the file.
    for (int n = 0; n < rep.PageLines && lines_.Next(line); ++n) {
        // Drops the mark and the character after it before the "#" test, so "^b#05Total" becomes
        // "#05Total" and is still placed at column 5.
        if (line.starts_with("^")) line = engine::Mid(line, 3);
        if (line.starts_with("#")) {
            Picture1.setCurrentX(ToInt(engine::Mid(line, 2, 2)) * cw);
            Picture1.Print(engine::Mid(line, 4), false);
        } else {
            ShowColumns(line, layout, blankZeros);
        }
        // Ends the line both branches left open, so a line without any values still takes up its
        // row.
        Picture1.Print(" ");
    }
}

}  // namespace shared
