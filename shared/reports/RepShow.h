// The invoice viewer RepShow: shows a report file on the screen page by page, invoices (report 1)
// in either text dialect or the graphic one reduced to plain lines, any other report as plain
// lines under its header. Reads the report file as file 1 and its page index as file 2 and never
// changes them. CreatePageIndex builds the page index that RepShow (and, for the audit history,
// transactions and profit and loss reports, RepShow2) pages through.
#pragma once

#include <cstdint>
#include <string>

#include "platform/forms/Form.h"
#include "shared/reports/ReportState.h"

namespace shared {

// Builds the page index of report ReportNo of the user: record k is the 1-based byte position
// of the first line of screen page k. Pages are PageLines counted lines long, set from FontCode
// (7 -> 24, 8 -> 20, 9 or 10 -> 18, any other code leaves PageLines) and 28 for report 1. For
// other reports the four header lines come before page 1; for graphic invoices the lines of a
// document's header block (from "~NewPage" up to its "~TO" line) are not counted. The report
// file must be closed (its writer has closed it). Uses files 1 and 2 and closes both.
void CreatePageIndex(ReportEnv& env);

// The report file open as bytes on file 1, read line by line from a byte position (lines end at
// LF; a CR before it belongs to the line end).
class ReportLines {
  public:
    explicit ReportLines(os::FileTable& files) : files_(files) {}
    // Goes to the 1-based byte position pos.
    void SeekTo(std::int64_t pos);
    // Whether a line is left to read.
    bool More() const;
    // The next line without its line end; false (line empty) at the end of the file.
    bool Next(std::string& line);
    // The 1-based position of the next unread byte.
    std::int64_t Pos() const { return pos_; }

  private:
    os::FileTable& files_;
    std::int64_t pos_ = 1;
};

// Opens the viewers' files: file 1 the report file (bytes, read only), file 2 the page index.
void OpenViewerFiles(ReportEnv& env);
// Record rec of the page index (file 2); 0 past its end.
std::int32_t IndexRecord(ReportEnv& env, int rec);

// The paging moves both viewers make over the page index: each sets PageNo and ItemNo and
// returns whether the page to show changed (a move past either end changes nothing).
bool PageFirst(ReportEnv& env);
bool PageNext(ReportEnv& env);
bool PagePrev(ReportEnv& env);
bool PageLineDown(ReportEnv& env);
bool PageLineUp(ReportEnv& env);
bool PagesForward(ReportEnv& env, int pages);
bool PagesBack(ReportEnv& env, int pages);

// What both viewers share: the page area, the report file read by lines, page 1 shown when the
// form comes up, a paging move followed by the page it leads to, the start of the header and of
// each page, and the files closed with the form. Each viewer draws its own header and pages.
class ReportViewer : public forms::Form {
  public:
    // The page area: the inside of the form above its buttons.
    forms::PictureBox Picture1{this, "Picture1"};

  protected:
    ReportViewer(ReportEnv& env, const char* name);

    // The form's and the page area's colours and font; the page area is laid over the inside of
    // the form, which must have its size by then, from the top down to pageBottom (the buttons'
    // top), so that its sideways scroll bar shows above the buttons.
    void SetLook(forms::Color back, forms::Color fore, const forms::StdFont& font, int pageBottom);

    // Shows page PageNo from line ItemNo + 1 of the page.
    virtual void ShowPage() = 0;
    // Shows the page again when a paging move changed it.
    void Turn(bool moved) {
        if (moved) ShowPage();
    }
    // Opens the report and its index for the viewer (OpenViewerFiles); one that cannot be read
    // is named, the viewer unloaded unshown: false.
    bool OpenedViewerFiles();
    // Reads the four header lines from the file's start into RepHead.
    void ReadHeader();
    // Starts the header, kept on the page area (AutoRedraw) until the viewer ends it: the title
    // (RepHead 2) in bold at size points, the date of printing after it in normal weight.
    void DrawTitle(double size);
    // Clears the page area and reads up to line ItemNo + 1 of page PageNo; false (the area left
    // empty) when the page index holds no such page.
    bool StartPage();

    void Form_Activate() override;
    void Form_Unload(int& Cancel) override;

    ReportEnv& env_;
    ReportLines lines_;
};

class RepShow : public ReportViewer {
  public:
    explicit RepShow(ReportEnv& env);

    forms::CommandButton Command1{this, "Command1"};  // "&Next "
    forms::CommandButton Command2{this, "Command2"};  // "&Prev"
    forms::CommandButton Command4{this, "Command4"};  // "&Page 1"
    forms::CommandButton Command5{this, "Command5"};  // "&Down"
    forms::CommandButton Command6{this, "Command6"};  // "&Up"
    forms::CommandButton Command7{this, "Command7"};  // "&>>"
    forms::CommandButton Command8{this, "Command8"};  // "&<<"
    forms::CommandButton Command3{this, "Command3"};  // "E&xit"

    // Shows page PageNo from line ItemNo + 1 of the page.
    void ShowRepPage();
    // Reads the four header lines of a report other than 1 and draws the header once.
    void ShowRepHeader();
    // Shows one invoice page from the current position of file 1.
    void ShowInvPage();

  private:
    void ShowPage() override { ShowRepPage(); }
    void Form_Load() override;
};

}  // namespace shared
