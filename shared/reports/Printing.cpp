// The print dialog: controls and layout, loading (quality list, logo and BPAY pictures), Start
// with the printer choice and the dispatch by report number, Cancel, closing; the display step
// of the report forms (viewer or print dialog).
#include "shared/reports/Printing.h"

#include <exception>

#include "platform/forms/Runtime.h"
#include "platform/print/Printer.h"
#include "shared/reports/RepShow2.h"
#include "shared/reports/ReportEngines.h"
#include "shared/reports/ReportFile.h"
#include "shared/text/TextHelpers.h"

namespace shared {

Printing::Printing(ReportEnv& env) : Form(env.core.Rt, "Printing"), env_(env) {
    setCaption("Print ");
    Move(2355, 3840, 6015, 2955);
    setBackColor(0x00FFC0C0);
    for (forms::Label* l : {&Label1, &Label2}) {
        l->setFontName("Arial");
        l->setFontSize(12);
        l->setBackColor(0x00FFFFC0);
    }
    Label1.setCaption("Click   Start   to  Begin ....");
    Label1.Move(720, 120, 2895, 375);
    Label2.setCaption("Print Quality");
    Label2.Move(480, 720, 1575, 255);
    Combo1.setStyle(forms::vbComboDropDownList);
    Combo1.Move(480, 960, 2535, 315);
    Command1.setCaption("&Start  ");
    Command1.setFontName("Arial");
    Command1.setFontSize(15.75);
    Command1.Move(480, 1440, 2055, 495);
    Command2.setCaption("&Cancel");
    Command2.setFontName("Arial");
    Command2.setFontSize(12);
    Command2.Move(3240, 1440, 1215, 495);
    Picture1.Move(4920, -7200, 1000, 1000);
    Picture1.setVisible(false);  // holds the logo for the engines; never on screen
    Picture2.Move(4680, 2160, 975, 615);
    Picture2.setVisible(false);
    Command1.Click = [this] { Command1_Click(); };
    Command2.Click = [this] { Command2_Click(); };
}

void Printing::Form_Load() {
    env_.rep.Busy = 0;
    Combo1.Clear();
    for (const char* q : {"Draft", "Low", "Medium", "High"}) Combo1.AddItem(q);
    const int pos = ToInt(env_.config.Config2.PrintQuality()) - 1;
    Combo1.setListIndex(pos >= 0 && pos <= 3 ? pos : 0);
    const std::string logo = engine::DataFile(env_, "logo.jpg");
    if (!logo.empty()) Picture1.setPicture(logo);
    const std::string bpay = engine::DataFile(env_, "bpay.jpg");
    if (!bpay.empty()) Picture2.setPicture(bpay);
    if (EmailsThePrint()) Label1.setCaption("Click   Start   to  E-mail ...");
}

bool Printing::EmailsThePrint() const {
    return env_.core.ReportNo == 300 || env_.rep.StmtMode == 3;
}

bool Printing::ChoosePrinter(int& copies) {
    print::Printers& printers = env_.printers;
    copies = 1;
    if (printers.Count() == 0) return false;
    if (EmailsThePrint()) {
        // Statements and orders for e-mail go to the PDF printer, the first in list order.
        for (int i = 0; i < printers.Count(); ++i) {
            if (UCase(printers.At(i).DeviceName()).find("PDFMACHINE") != std::string::npos) {
                printers.SetCurrent(i);
                return true;
            }
        }
        MsgBox("No PDF Printer is installed!", forms::vbOKOnly);
        return false;
    }
    return ChooseConfiguredPrinter(env_.config.ReportPrinterPosition(), copies);
}

bool Printing::ChooseConfiguredPrinter(int pos, int& copies) {
    print::Printers& printers = env_.printers;
    copies = 1;
    if (printers.Count() == 0) return false;
    if (env_.config.Config3.PrinterDialog() != "1") {
        if (pos >= 0 && pos < printers.Count()) printers.SetCurrent(pos);
        return true;
    }
    CommonDialog1.setCancelError(true);
    CommonDialog1.setCopies(1);
    CommonDialog1.ShowPrinter();  // throws forms::DialogCancelled on cancel
    for (int i = 0; i < printers.Count(); ++i)
        if (printers.At(i).DeviceName() == CommonDialog1.DeviceName()) printers.SetCurrent(i);
    copies = CommonDialog1.Copies() < 1 ? 1 : CommonDialog1.Copies();
    return true;
}

void Printing::EndRun() {
    runtime().setMousePointer(forms::vbDefault);
    env_.rep.Busy = 0;
    env_.rep.ColReport = 0;
    Unload();
}

void Printing::Command1_Click() {
    ReportState& rep = env_.rep;
    if (rep.Busy) {
        // A second click ends the running print: the engine stops at its next step.
        EndRun();
        return;
    }
    rep.CancelFlag = 0;
    runtime().setMousePointer(forms::vbHourglass);
    rep.Busy = 1;
    Command1.setCaption("Printing ..");
    try {
        int copies = 1;
        if (!ChoosePrinter(copies)) return EndRun();
        // Only this run's e-mails and files are told.
        env_.printers.Current().TakeMailed();
        env_.printers.Current().TakeWritten();
        // Report 300 always goes to the PDF printer, one copy.
        for (int copy = 0; copy < copies && rep.Busy; ++copy) PrintCopy();
        print::Printer& printer = env_.printers.Current();
        // A job the printer could not print or mail is not passed over in silence, the
        // e-mails made are told with where they went, and the files written by their names.
        for (const std::string& e : printer.TakeErrors()) MsgBox(e, forms::vbOKOnly);
        if (const print::Printer::Mailed m = printer.TakeMailed(); m.count > 0)
            MsgBox(std::to_string(m.count) + " e-mail(s) made and " + m.where + ".",
                   forms::vbOKOnly);
        if (const print::Printer::Written w = printer.TakeWritten(); w.count == 1)
            MsgBox("The PDF file " + w.last + " was written.", forms::vbOKOnly);
        else if (w.count > 1)
            MsgBox(std::to_string(w.count) + " PDF files were written, the last " + w.last + ".",
                   forms::vbOKOnly);
    } catch (const forms::DialogCancelled&) {
        return EndRun();
    } catch (const std::exception&) {
        return EndRun();
    }
    if (!Loaded()) return;
    Command1.setCaption("&Print");
    rep.CancelFlag = 0;
    EndRun();
}

void Printing::PrintCopy() {
    ReportState& rep = env_.rep;
    const int reportNo = env_.core.ReportNo;
    if (reportNo == 1 || reportNo == 101) {
        rep.PageNo = 1;
        if (env_.config.Config2.NewInvoiceFormat() == "1")
            PrintGraphInvoices(env_);
        else
            PrintTextInvoices(env_);
    } else if (reportNo == 300) {
        rep.PageNo = 1;
        if (PrintRep300) PrintRep300();
    } else if (rep.ColReport) {
        rep.PageNo = 1;
        PrintColReport(env_);
    } else {
        PrintPlainReport(env_);
    }
}

void Printing::Command2_Click() {
    if (env_.rep.Busy) return;
    env_.core.Files.close(1);
    Unload();
    env_.rep.ColReport = 0;
    env_.rep.CancelFlag = 1;
}

void Printing::Form_QueryUnload(int& Cancel, int) {
    if (env_.rep.Busy) Cancel = 1;
}

void Printing::Form_Unload(int&) {
    env_.core.Files.close(1);
}

void ShowReport(ReportEnv& env, bool onScreen) {
    if (onScreen) {
        RepShow2 viewer(env);
        viewer.Show(forms::vbModal);
    } else {
        env.rep.ColReport = 1;
        Printing dialog(env);
        dialog.Show(forms::vbModal);
    }
}

}  // namespace shared
