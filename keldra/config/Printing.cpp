// The supervisor's print dialog: the shared dialog with its own printer choice and engine.
#include "keldra/config/Printing.h"

#include "keldra/config/State.h"

namespace keldra {

PrintingEnv::PrintingEnv(State& st) : env(st.ReportEnv()) {}

Printing::Printing(State& st) : PrintingEnv(st), shared::Printing(env), st_(st) {}

bool Printing::ChoosePrinter(int& copies) {
    return ChooseConfiguredPrinter(st_.Config.ReportPrinterPosition(), copies);
}

void Printing::PrintCopy() {
    if (st_.Rep.ColReport) PrintColReport(st_);
}

}  // namespace keldra
