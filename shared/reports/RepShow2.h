// The column report viewer RepShow2: shows a column report on the screen page by page, its header
// drawn once at the top and each page's lines cut into the report's columns on the layout's
// character grid, as the column print engine places them. Reads the report file as file 1 and
// its page index as file 2; when the report file is missing it writes an empty column report in
// its place and shows that.
#pragma once

#include "platform/forms/Form.h"
#include "shared/reports/RepShow.h"
#include "shared/reports/ReportFile.h"
#include "shared/reports/ReportState.h"

namespace shared {

class RepShow2 : public ReportViewer {
  public:
    explicit RepShow2(ReportEnv& env);

    forms::CommandButton Command1{this, "Command1"};  // "&Page 1"
    forms::CommandButton Command2{this, "Command2"};  // "&Next"
    forms::CommandButton Command3{this, "Command3"};  // "&Prev"
    forms::CommandButton Command4{this, "Command4"};  // "&Down"
    forms::CommandButton Command5{this, "Command5"};  // "&Up"
    forms::CommandButton Command6{this, "Command6"};  // "&ff>>"
    forms::CommandButton Command7{this, "Command7"};  // "<<&bb"
    forms::CommandButton Command9{this, "Command9"};  // "&End"
    forms::CommandButton Command8{this, "Command8"};  // "E&xit"

    // Reads the header into RepHead and draws it once; sets FontCode and PageLines. A program
    // with previews of its own overrides both (the viewer calls them, and nothing else draws).
    virtual void ShowColHeader();
    // Shows page PageNo from line ItemNo + 1 of the page.
    virtual void ShowColPage();

  protected:
    // The width of one character of the layout on the form, in twips.
    int CharWidth(const ReportLayout& layout) const;
    // Each column's text of a line at its place, ending at the column's right edge.
    void ShowColumns(const std::string& line, const ReportLayout& layout, bool blankZeros);

  private:
    void ShowPage() override { ShowColPage(); }
    void Form_Load() override;
    void Form_KeyDown(int& KeyCode, int Shift) override;
};

}  // namespace shared
