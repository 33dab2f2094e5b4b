// The print dialog driven headlessly: quality, the printer choice, copies, cancel, dispatch.
#include <gtest/gtest.h>

#include "shared/reports/Printing.h"
#include "shared/reports/tests/ReportFixture.h"

namespace {

// Printers are numbered from 0 in the order they are added, so Rec(0) is Laser, Rec(1) is Office
// and Rec(2) is Inkjet; the job counts in the tests rely on that order.
struct DialogFixture : ReportFixture {
    forms::Driver d{tc.rt};
    DialogFixture() {
        AddPrinter("Laser");
        AddPrinter("Office");
        AddPrinter("Inkjet");
        Write(12, {" 8 40  110", " Price List", "h1", "h2", "line"});
        // The dialog leaves ColReport at 0 when it is done, so a test that wants a second column
        // run sets it to 1 again first.
        rep.ColReport = 1;
    }
    // Shows the dialog and clicks Start.
    void Start() {
        // The handler has to be registered before Show, because the modal dialog is played inside
        // that call.
        d.onModal<shared::Printing>("Printing", [&](shared::Printing& f) { d.click(f.Command1); });
        shared::Printing f(env);
        f.Show(forms::vbModal);
    }
    int Jobs(int i) { return Rec(i).JobsEnded(); }
};

TEST(Printing, QualityFromConfiguration) {
    // The configured quality counts from 1 and the list from 0: "3" selects position 2, Medium.
    // Blank and "0" end at position 0, the same as "1".
    for (auto [cfg, pos] : {std::pair{"3", 2}, std::pair{"", 0}, std::pair{"0", 0}, std::pair{"1", 0}}) {
        DialogFixture f;
        f.config.Config2.SetPrintQuality(cfg);
        f.d.onModal<shared::Printing>("Printing", [&](shared::Printing& p) {
            EXPECT_EQ(p.Combo1.ListIndex(), pos) << cfg;
            const char* names[] = {"Draft", "Low", "Medium", "High"};
            EXPECT_EQ(p.Combo1.Text(), names[pos]);
            f.d.click(p.Command2);
        });
        shared::Printing p(f.env);
        p.Show(forms::vbModal);
        EXPECT_EQ(f.rep.CancelFlag, 1);
        EXPECT_EQ(f.rep.ColReport, 0);
    }
}

TEST(Printing, ReportPrinterPosition) {
    DialogFixture f;
    f.config.Config1.SetReportPrinter("1");
    f.Start();
    EXPECT_EQ(f.Jobs(1), 1);
    EXPECT_EQ(f.Jobs(0), 0);
    EXPECT_EQ(f.rep.ColReport, 0);
    EXPECT_EQ(f.rep.Busy, 0);
    // A position beyond the list keeps the current printer.
    f.config.Config1.SetReportPrinter("4");
    f.rep.ColReport = 1;
    // With three printers position 4 selects nothing, so Office, chosen by the run before, gets
    // its second job.
    f.Start();
    EXPECT_EQ(f.Jobs(1), 2);
    // A position of 10 or more in "printer.cfg" is taken whole, not by its first digit.
    for (int i = 3; i < 12; ++i) f.AddPrinter("Printer " + std::to_string(i));
    // The loop above extends the list to positions 0 to 11, so 11 is the last one that exists.
    f.tc.folder.put("printer.cfg", "0\r\n11\r\n");
    ASSERT_TRUE(shared::ReadPrinterCfg(f.config, f.tc.folder.path() + "printer.cfg"));
    // ReportPrinter() gives just the first digit of 11; the job on Rec(11) below proves that the
    // full number decides.
    EXPECT_EQ(f.config.Config1.ReportPrinter(), "1");
    f.rep.ColReport = 1;
    f.Start();
    EXPECT_EQ(f.Jobs(11), 1);
    EXPECT_EQ(f.Jobs(1), 2);
}

TEST(Printing, SystemDialogCopiesAndCancel) {
    DialogFixture f;
    f.config.Config3.SetPrinterDialog("1");
    f.d.answerPrinter("Inkjet", 3);
    f.Start();
    EXPECT_EQ(f.Jobs(2), 3);  // each copy from page 1 of the file
    f.rep.ColReport = 1;
    // Cancelling the system dialog adds no job and still has to close file 1. CancelFlag stays 0
    // here, whereas a click on the form's own Command2 sets it to 1.
    f.d.cancelPrinter();
    f.Start();
    EXPECT_EQ(f.Jobs(2), 3);
    EXPECT_EQ(f.rep.CancelFlag, 0);
    EXPECT_FALSE(f.tc.core.Files.isOpen(1));
}

TEST(Printing, EmailRunsGoToThePdfPrinterOrAreRefused) {
    DialogFixture f;
    f.rep.StmtMode = 3;
    f.tc.rt.answer(forms::vbOK, "No PDF Printer is installed!");
    f.Start();
    for (int i = 0; i < 3; ++i) EXPECT_EQ(f.Jobs(i), 0);
    f.AddPrinter("PDF on PdfMachine one");
    f.AddPrinter("PDFMACHINE two");
    f.rep.ColReport = 1;
    f.Start();
    // Both added printers match, in spite of their different letter case; the first in the list
    // gets the run.
    EXPECT_EQ(f.Jobs(3), 1);
    EXPECT_EQ(f.Jobs(4), 0);
}

// The PDF file printer's files are told by name once the run ends: one, or how many and the
// last; a run on a paper printer tells nothing.
TEST(Printing, APdfFileRunTellsTheFileItWrote) {
    struct Case {
        const char* device;
        int copies;
        const char* told;  // "" none
    } cases[] = {
        {"PDF file", 1, "The PDF file /home/ab/pdf/print-1.pdf was written."},
        {"PDF file", 2, "2 PDF files were written, the last /home/ab/pdf/print-1.pdf."},
        {"Laser", 1, ""},
    };
    for (const Case& c : cases) {
        DialogFixture f;
        f.AddPrinter("PDF file").SetWrittenTo("/home/ab/pdf/print-1.pdf");
        f.config.Config3.SetPrinterDialog("1");
        f.d.answerPrinter(c.device, c.copies);
        // An answer is queued just for the cases that expect a box; the count below also covers
        // the silent paper run.
        if (*c.told) f.d.answer(forms::vbOK, c.told);
        f.Start();
        const auto& boxes = f.d.messages();
        EXPECT_EQ(boxes.size(), *c.told ? 1u : 0u) << c.device << c.copies;
        EXPECT_EQ(f.rep.Busy, 0);
    }
}

TEST(Printing, DispatchAfterCancelGoesToThePlainEngine) {
    DialogFixture f;
    f.d.onModal<shared::Printing>("Printing", [&](shared::Printing& p) { f.d.click(p.Command2); });
    {
        shared::Printing p(f.env);
        p.Show(forms::vbModal);
    }
    f.Write(99, {" 8", "Truck", "h1", "h2", "^bbody"});
    // The cancel left ColReport at 0, so this run takes the plain engine, recognised by Courier
    // New; the "^b" marker is not printed.
    f.Start();
    EXPECT_EQ(f.Rec(0).Ops().back().font.name, "Courier New");
    EXPECT_EQ(f.Rec(0).Ops().back().text, "body");
}

}  // namespace
