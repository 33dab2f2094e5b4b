// Printing: the auxiliary program's print dialog, the one every report form of the program
// shows. The main program's dialog; unlike it, report 300 makes current the first printer whose
// name holds "PDFMACHINE" (with none, the last printer tried stays current), and the engines are
// the program's own: its column engine for column reports, the invoices module's engines for
// report 300 and (in the graphic format) reports 1 and 101, nothing for plain reports and text
// invoices. ShowReport is the report forms' display step (viewer or dialog).
#pragma once

#include "shared/reports/Printing.h"
#include "shared/reports/ReportState.h"

namespace pellmar {

class State;

// The report environment the dialog works in, made before the dialog itself.
struct PrintingEnv {
    explicit PrintingEnv(State& s);
    shared::ReportEnv env;
};

class Printing : private PrintingEnv, public shared::Printing {
  public:
    explicit Printing(State& s);

  protected:
    bool ChoosePrinter(int& copies) override;
    void PrintCopy() override;

  private:
    State& s_;
};

// The auxiliary program's column engine. Unlike the main program's: the page header starts with
// the firm (no empty line, no date and page line), no statement or docket codes ("^^^",
// "PDFinstructions", "EndDoc", "OnePerPage", "NeNewPage2" are column lines), zeros always blank,
// the grave-accent font codes and "~" mark lines, the font reset after a "#" line, and report 89
// without page headers and with the gap of ProdRec before each line holding "TO :".
void PrintColReport(State& s);

// The "Display" step of the program's report forms: the viewer with the program's previews when
// onScreen, else the print dialog with ColReport set.
void ShowReport(State& s, bool onScreen);

}  // namespace pellmar
