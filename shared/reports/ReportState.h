// The report state that the print dialog, the print engines and the viewers share, and the
// program parts a report run reaches (program core, configuration records, user name, installed
// printers). A program keeps one ReportState in its state object and hands a ReportEnv over it
// to the print dialog and the engines.
#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "platform/os/FileNumbers.h"
#include "shared/records/Config.h"
#include "shared/records/Core.h"

namespace print {
class Printers;
}

namespace shared {

// A report writer's count of what it wrote, to stop at the bound the viewers read (64 MB): a
// write that would take the file past it is not to be made, nor any later one. (A test may
// take a lower bound, to reach it with a small report.)
class ReportBound {
  public:
    explicit ReportBound(std::uint64_t most = os::boundOf(os::Holds::Work)) : most_(most) {}
    void Reset() { written_ = 0, reached_ = false; }
    // Counts a write of that many bytes; false (not to be written) once past the bound.
    bool Fits(std::uint64_t bytes);
    bool Reached() const { return reached_; }

  private:
    std::uint64_t most_;
    std::uint64_t written_ = 0;
    bool reached_ = false;
};

struct ReportState {
    std::int16_t ColReport = 0;   // the report is of the column dialect; cleared when Printing closes
    std::int16_t CancelFlag = 0;  // set by the dialog's Cancel; the engines stop when it is set
    std::int16_t StmtMode = 0;    // 3: the report goes to the PDF printer
    std::string ShowZeros;        // not empty: zero column values are printed
    std::int16_t PageNo = 1;      // statement page counter
    std::int16_t ItemNo = 0;
    std::int16_t PageLines = 0;   // lines per page of the font code in use
    std::int16_t FontCode = 0;    // the report's font code, or its printed size while printing
    std::int16_t LineCount = 0;   // the plain engine's line counter
    std::int16_t Busy = 0;        // a print is running
    std::array<std::string, 5> RepHead;  // 1 layout line, 2 title, 3 and 4 the headings
    std::string CurBpayRef;       // BPAY reference of the document being printed
    std::int16_t BpayRows = 0;    // 5 when the graphic invoice has its BPAY box, else 0
    // Printed after the BPAY instructions of a graphic invoice.
    std::string BpayWebAddress = "www.bpay.com.au";
    // Why OpenReportFile last refused the report's name when no other writer holds it (the name
    // is no file a report can be written to): the words that name it; empty otherwise.
    std::string OpenRefused;
    // What the report file OpenReportFile opened took so far (every write to it is counted
    // there, and none is made past the bound); the number of the last report stopped at the
    // bound, until that is told (TellReportCut) or the report written again.
    ReportBound Written;
    int CutReport = 0;
    // Why CreateRepIndex last could not write the page index (the words that name it); empty
    // when it wrote it.
    std::string IndexRefused;
};

// What a report run reaches. ReportNo and WorkLong are the core's; file 1 is the report file
// and file 2 its page index, in core.Files.
struct ReportEnv {
    Core& core;
    const ConfigRecords& config;
    std::string UserName;  // "" in the supervisor program
    ReportState& rep;
    print::Printers& printers;
};

}  // namespace shared
