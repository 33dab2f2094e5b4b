// The report file every report is written to, "report" + number + user + ".fil" in the data
// folder, held by its writer while it is written; its page index ".idx" of 4-byte page starts
// for the column viewer; the column layout line; and what the print engines share (reading the
// file as file 1, the print dialog's quality and status line, checks of other forms' boxes).
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "shared/reports/ReportState.h"

namespace print {
class Printer;
}

namespace shared {

// "report43AB.fil" joined to the data folder; ext ".idx" for the page index. Empty when the
// user name is not fit for a file name.
std::string ReportFileName(const ReportEnv& env, int reportNo, std::string_view ext = ".fil");

// Opens the report file of reportNo for writing as file 1, emptied: 0 when open, 1 when it
// could not be opened (held by another writer of the same report and user, no folder, no
// access). File 1 is closed first whatever it held; on 1 it stays closed. The writer holds the
// file exclusively until it closes file 1; a second writer leaves the file untouched.
// A name that is no file a report can be written to (a pipe, a folder, a link, no folder) is
// refused with 1 too, its words, naming the file, in rep.OpenRefused (ReportBusyText).
// What is written to file 1 from then on is counted in rep.Written: nothing is written past the
// bound the viewers read, and the report is then marked cut (ReportCut).
int OpenReportFile(ReportEnv& env, int reportNo);
// What a caller says when OpenReportFile refused: busy (its own words for a report another
// writer holds), or the words that name a report file that is no file to write.
std::string ReportBusyText(const ReportEnv& env, const std::string& busy);

// What is told of a report stopped at the bound the viewers read (ReportState::Written).
inline constexpr const char* kReportCut =
    "The report reached 64 MB, the most the viewer shows: it was stopped there, its later lines "
    "left out.";
// Whether report reportNo was stopped at that bound when it was last written.
bool ReportCut(const ReportState& rep, int reportNo);
// Tells kReportCut once, when report reportNo was stopped at the bound and that is not yet
// told: by the writer at its end, else where the report is shown or printed.
void TellReportCut(ReportEnv& env, int reportNo);

// Builds the page index of the column report ReportNo from FontCode (sets PageLines: 7 -> 28,
// 8 -> 22, 9 -> 20, 10 -> 18). Uses files 1 and 2 and closes both. False when the index could
// not be written (the report is then not whole to show; rep.IndexRefused names the index and
// why).
bool CreateRepIndex(ReportEnv& env);

// A layout line: font code, characters per line, and up to 20 columns (start from 1, width).
struct ReportColumn {
    int start = 0;
    int width = 0;
};
struct ReportLayout {
    int fontCode = 0;
    int lineWidth = 0;
    std::vector<ReportColumn> columns;
};
ReportLayout ParseLayout(std::string_view line);

// Column j of a body line: its characters with the leading blanks removed.
std::string ColumnValue(std::string_view line, const ReportColumn& c);

// Reads the report file as file 1, treating a closed file 1 (the print dialog closed under a
// running engine) as the end of the file.
class ReportReader {
  public:
    explicit ReportReader(os::FileTable& files) : files_(files) {}
    bool More() const;
    bool Next(std::string& line);

  private:
    os::FileTable& files_;
};

// Shared steps of the engines.
namespace engine {
inline constexpr const char* kNoReport = "You must produce a report before it can be printed!!";
// Opens report file reportNo as file 1 for an engine to read, clearing the cancel flag; when
// there is no such report, says so and returns false.
bool OpenForPrinting(ReportEnv& env, int reportNo);
// Prints one body line of the column dialect at the printer's line: a "#cc" line as its text at
// column cc, any other line as its column values right-aligned on a grid of cw twips, leaving
// out zeros ("0", "0.00") unless showZeros. Ends the line.
void PrintBodyLine(print::Printer& p, const std::string& line, const ReportLayout& layout,
                   double cw, bool showZeros);
// The column part of PrintBodyLine: 30 twips down, the line's column values right-aligned on
// the grid (zeros left out unless showZeros), then a blank that ends the line.
void PrintColumnLine(print::Printer& p, const std::string& line, const ReportLayout& layout,
                     double cw, bool showZeros);
// A heading line of a column report: every column's value (empty ones and zeros too) ending at
// its column's right edge, then a blank that ends the line.
void PrintHeadingColumns(print::Printer& p, const std::string& line, const ReportLayout& layout,
                         double cw);
// The first heading line: a "#cc" line as its text at column cc, any other in columns.
void PrintHeading(print::Printer& p, const std::string& line, const ReportLayout& layout,
                  double cw);
// The width of one character of the layout on the printer, in whole twips: the printable width
// rounded, divided by the characters a line, the remainder dropped (the whole width when the
// layout gives no line width).
double CharWidth(const print::Printer& p, const ReportLayout& layout);
// The current printer; throws std::logic_error when none is installed.
print::Printer& Current(ReportEnv& env);
// Print quality from the print dialog's list (-1 draft .. -4 high; draft when it is not open).
int Quality(const ReportEnv& env);
// The print dialog's status line.
void SetStatus(ReportEnv& env, const std::string& text);
// Whether the named form is loaded and its check box (option button) is set. A form that is
// not loaded counts as unticked; a loaded form without that box throws std::logic_error.
bool Ticked(const ReportEnv& env, std::string_view form, std::string_view box, int index = -1);
// A file of the data folder when it exists there (any letter case); else "".
std::string DataFile(const ReportEnv& env, std::string_view name);
// " Date of Printing: " pieces: dd-mm-yyyy and hh:mm from the program's clock.
std::string DateDmy(const ReportEnv& env);
std::string TimeHm(const ReportEnv& env);
// A number as Str() writes it: one blank before a positive number.
std::string Signed(int n);
// Half the page width less half the text's printed width.
double Centred(print::Printer& p, std::string_view text);
// Characters from 1-based col, at most n (fewer or none past the end).
std::string Mid(std::string_view s, int col, int n = -1);
}  // namespace engine

}  // namespace shared
