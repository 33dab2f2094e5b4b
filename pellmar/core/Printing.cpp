// The auxiliary program's print dialog: its printer choice and its engine for each report, and
// the display step of its report forms.
#include "pellmar/core/Printing.h"

#include <string>

#include "pellmar/core/Previews.h"
#include "pellmar/core/State.h"
#include "platform/forms/Constants.h"
#include "platform/print/Printer.h"
#include "shared/text/TextHelpers.h"

namespace pellmar {

PrintingEnv::PrintingEnv(State& s) : env(s.MakeReportEnv()) {}

Printing::Printing(State& s) : PrintingEnv(s), shared::Printing(env), s_(s) {}

bool Printing::ChoosePrinter(int& copies) {
    print::Printers& printers = s_.Printers;
    copies = 1;
    if (printers.Count() == 0) return false;
    if (s_.core.ReportNo == 300) {
        // Each printer in turn becomes current until the PDF printer; with none the last stays.
        for (int i = 0; i < printers.Count(); ++i) {
            printers.SetCurrent(i);
            if (shared::UCase(printers.At(i).DeviceName()).find("PDFMACHINE") != std::string::npos)
                break;
        }
        return true;
    }
    return ChooseConfiguredPrinter(s_.cfg.ReportPrinterPosition(), copies);
}

void Printing::PrintCopy() {
    shared::ReportState& rep = s_.Rep;
    const int reportNo = s_.core.ReportNo;
    rep.PageNo = 1;
    if (reportNo == 300) {
        if (s_.PrintRep300) s_.PrintRep300(s_);
    } else if (reportNo == 1 || reportNo == 101) {
        // Graphic format: the statement envelopes; the text format prints nothing here.
        if (s_.cfg.Config2.NewInvoiceFormat() == "1" && s_.PrintGraphInvoices)
            s_.PrintGraphInvoices(s_);
    } else if (rep.ColReport) {
        PrintColReport(s_);
    }
    // A plain report prints nothing in this program.
}

void ShowReport(State& s, bool onScreen) {
    if (onScreen) {
        RepShow2 viewer(s);
        viewer.Show(forms::vbModal);
    } else {
        s.Rep.ColReport = 1;
        Printing dialog(s);
        dialog.Show(forms::vbModal);
    }
}

}  // namespace pellmar
