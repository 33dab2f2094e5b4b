// The plain report engine (the truck sheets, reports 97 and 99): the report file printed line by
// line in Courier New, a fixed number of lines a page, with a page header on every page.
#include "platform/forms/Runtime.h"
#include "platform/os/FileOps.h"
#include "platform/print/Printer.h"
#include "shared/reports/ReportEngines.h"
#include "shared/reports/ReportFile.h"
#include "shared/text/TextHelpers.h"

namespace shared {

void PrintPlainReport(ReportEnv& env) {
    ReportState& rep = env.rep;
    if (!engine::OpenForPrinting(env, env.core.ReportNo)) return;
    os::FileTable& files = env.core.Files;
    ReportReader rd(files);
    print::Printer& p = engine::Current(env);
    p.SetPrintQuality(engine::Quality(env));
    for (int i = 1; i <= 4; ++i) rd.Next(rep.RepHead[static_cast<std::size_t>(i)]);
    const std::string& title = rep.RepHead[2];
    engine::SetStatus(env, "Printing .." + title);

    int size = 8;
    switch (ToInt(rep.RepHead[1])) {
        case 7: size = 7, rep.PageLines = 80; break;
        case 10: size = 10, rep.PageLines = 56; break;
        default: size = 8, rep.PageLines = 70; break;
    }
    rep.FontCode = static_cast<std::int16_t>(size);
    p.SetFontName("Courier New");

    const Config1Rec& c1 = env.config.Config1;
    const Config2Rec& c2 = env.config.Config2;
    if (c2.ShowPrimaryTitle() == "1") {
        p.SetFontSize(7);
        p.Print("  " + c2.PrimaryTitle());
    }
    // Bold goes on for the firm's name and stays on for the whole job.
    p.SetFontSize(12);
    p.SetFontBold(true);
    p.Print("  " + c1.FirmName());
    p.Print(" " + title);
    p.Print(" Date of Printing: " + engine::DateDmy(env) + " (" + engine::TimeHm(env) +
            ")   Page: " + engine::Signed(p.Page()));
    p.SetFontSize(size);
    p.Print(rep.RepHead[3]);
    p.Print(rep.RepHead[4]);

    rep.LineCount = 0;
    std::string line;
    while (rd.Next(line)) {
        if (++rep.LineCount >= rep.PageLines) {
            forms::DoEvents(env.core.Rt);
            if (rep.CancelFlag) break;
            p.NewPage();
            p.SetFontSize(10);
            p.Print("  " + c1.FirmName());
            p.Print(title);
            p.Print(" Date of Printing: " + engine::DateDmy(env) + "(" + engine::TimeHm(env) +
                    ")   Page: " + engine::Signed(p.Page()));
            p.SetFontSize(size);
            p.SetFontItalic(true);
            p.Print(rep.RepHead[3]);
            p.Print(rep.RepHead[4]);
            p.SetFontItalic(false);
            rep.LineCount = 1;
        }
        p.Print(line.rfind('^', 0) == 0 ? engine::Mid(line, 3) : line);
    }
    p.EndDoc();
    files.close(1);
}

}  // namespace shared
