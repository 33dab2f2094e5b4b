// Printing: the supervisor's print dialog. The same form as the main program's; unlike it, it
// never looks for the PDF printer and runs only the supervisor's column engine, once per copy,
// for a column report (report 87, the customer search's found list).
#pragma once

#include "shared/reports/Printing.h"
#include "shared/reports/ReportState.h"

namespace keldra {

class State;

// The report environment the dialog works in, made before the dialog itself.
struct PrintingEnv {
    explicit PrintingEnv(State& st);
    shared::ReportEnv env;
};

// The supervisor's Printing: the shared dialog, which it differs from in choosing the printer
// (no PDF printer; the report printer's position kept whole) and in running only its own
// column engine.
class Printing : private PrintingEnv, public shared::Printing {
  public:
    explicit Printing(State& st);

  protected:
    bool ChoosePrinter(int& copies) override;
    void PrintCopy() override;

  private:
    State& st_;
};

// The supervisor's column engine. Unlike the main program's: Arial always, the same short page
// header on every page (firm and title, the headings), only "NeNewPage" breaks a page, its own
// line codes (the grave-accent font codes, "~" mark lines), "0" and "0.00" never printed, and
// the report printer made current unless the system printer dialog chose one.
void PrintColReport(State& st);

}  // namespace keldra
