// The auxiliary program's previews of column reports on the viewer RepShow2.
#include "pellmar/core/Previews.h"

#include <exception>
#include <stdexcept>
#include <string>

#include "pellmar/core/State.h"
#include "platform/forms/Constants.h"
#include "shared/reports/ReportFile.h"
#include "shared/text/TextHelpers.h"

namespace pellmar {

using shared::ToInt;
using shared::engine::Mid;

ViewerEnv::ViewerEnv(State& s) : env(s.MakeReportEnv()) {}

RepShow2::RepShow2(State& s) : ViewerEnv(s), shared::RepShow2(env) {}

void RepShow2::ShowColHeader() {
    shared::ReportState& rep = env_.rep;
    os::FileTable& files = env_.core.Files;
    if (!files.isOpen(1) || files.lof(1) < 2) return;
    ReadHeader();
    const shared::ReportLayout layout = shared::ParseLayout(rep.RepHead[1]);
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

    // Kept on the page area (AutoRedraw) while the pages are cleared below it.
    print::RecordingSurface& surface = Picture1.surface();
    Picture1.setAutoRedraw(true);
    surface.SetFontSize(12);
    surface.SetFontBold(true);
    // The date has a line of its own: after a long title it would run past the window.
    Picture1.Print(rep.RepHead[2]);
    Picture1.Print(" Date of Printing: " + shared::engine::DateDmy(env_));
    if (rep.FontCode > 0) surface.SetFontSize(rep.FontCode);
    surface.SetFontItalic(true);
    const std::string& heading1 = rep.RepHead[3];
    if (heading1.starts_with("#")) {
        Picture1.setCurrentX(ToInt(Mid(heading1, 2, 2)) * cw);
        Picture1.Print(Mid(heading1, 4));
    } else {
        ShowColumns(heading1, layout, false);
        Picture1.Print(" ");
    }
    ShowColumns(rep.RepHead[4], layout, false);
    Picture1.Print(" ");
    // Bold stays on: the page lines are shown bold at the report's size.
    surface.SetFontItalic(false);
    Picture1.setAutoRedraw(false);
}

void RepShow2::ShowLine(const std::string& whole, const shared::ReportLayout& layout, int cw) {
    if (whole.starts_with("^")) {
        ShowColumns(Mid(whole, 3), layout, true);
    } else if (whole.starts_with("#")) {
        Picture1.setCurrentX(ToInt(Mid(whole, 2, 2)) * cw);
        Picture1.Print(Mid(whole, 4), false);
    } else if (whole.starts_with("`")) {
        // The codes are left out; the texts stand at the line's place in the window's font.
        std::string rest = Mid(whole, 12);
        const auto second = rest.find('`');
        if (second != std::string::npos) {
            Picture1.Print(" " + rest.substr(0, second) + "  ", false);
            rest = Mid(rest, static_cast<int>(second) + 12);
        }
        Picture1.Print(" " + rest, false);
    } else if (whole.starts_with("~")) {
        Picture1.Print(" " + Mid(whole, 2), false);
    } else {
        ShowColumns(whole, layout, true);
    }
    Picture1.Print(" ");
}

void RepShow2::ShowColPage() {
    shared::ReportState& rep = env_.rep;
    try {
        const shared::ReportLayout layout = shared::ParseLayout(rep.RepHead[1]);
        if (layout.lineWidth <= 0) throw std::runtime_error("no line width");
        const int cw = CharWidth(layout);
        // A page the index does not hold is a damaged index.
        if (!StartPage()) throw std::runtime_error("no such page");
        Picture1.setCurrentY(static_cast<int>(ScaleHeight()) / 6);
        std::string line;
        for (int n = 0; n < rep.PageLines && lines_.Next(line); ++n) ShowLine(line, layout, cw);
    } catch (const std::exception&) {
        MsgBox("Report Error!", forms::vbOKOnly);
    }
}

}  // namespace pellmar
