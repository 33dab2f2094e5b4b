// The text invoice engine: report file 1 of the user printed in the code style (attribute codes
// after a tilde), the position style (row and column codes for pre-printed stationery) or the
// bold-marker style, as the configuration and the invoice form's "Standard  Page" option choose.
#include "platform/forms/Runtime.h"
#include "platform/os/FileOps.h"
#include "platform/print/Printer.h"
#include "shared/reports/ReportEngines.h"
#include "shared/reports/ReportFile.h"
#include "shared/text/TextHelpers.h"

namespace shared {

// Prints report file 1 line by line on the current printer, and returns with nothing printed if
// the file cannot be opened for printing. The invoice forms setting picks one of three loops, and
// each reads the tilde in a line its own way. Font and position live in the printer, so what one
// line sets holds for later lines until something sets it again. Each loop looks at the cancel
// flag after a line is handled, and all three meet at the same closing steps.
void PrintTextInvoices(ReportEnv& env) {
    ReportState& rep = env.rep;
    if (!engine::OpenForPrinting(env, 1)) return;
    os::FileTable& files = env.core.Files;
    ReportReader rd(files);
    print::Printer& p = engine::Current(env);
    p.SetFontSize(10);
    p.SetFontName("Courier New");

    const std::string forms = env.config.Config1.UseInvoiceForms();
    std::string line;
    if (forms != "1") {
        // Code style.
        while (rd.Next(line)) {
            int code = 0;
            std::string text = line;
            // Only the first tilde counts, and whatever stands before it is not printed. Mid
            // counts from 1 while find counts from 0, hence the +2: "~14Total" gives code 14 and
            // text "Total".
            const std::size_t tilde = line.find('~');
            if (tilde != std::string::npos) {
                code = ToInt(engine::Mid(line, static_cast<int>(tilde) + 2, 2));
                text = engine::Mid(line, static_cast<int>(tilde) + 4);
            }
            switch (code) {
                case 1:
                    p.SetFontBold(true), p.Print(text), p.SetFontBold(false);
                    break;
                case 5:
                    p.SetFontItalic(true), p.Print(text), p.SetFontItalic(false);
                    break;
                case 11:
                    p.SetFontSize(11), p.SetFontBold(true), p.Print(text);
                    p.SetFontBold(false), p.SetFontSize(10);
                    break;
                case 14:
                    // Unlike code 11, this does not go back to size 10, so the lines after it stay
                    // at 14 until another code sets a size.
                    p.SetFontSize(14), p.SetFontBold(true), p.Print(text), p.SetFontBold(false);
                    break;
                case 35:
                    p.SetFontName("Wingdings"), p.PrintOnLine("#"), p.SetFontName("Courier New");
                    p.Print(text);
                    break;
                case 66:
                    // A page break on the last line is passed over, so the job does not end with
                    // an empty page.
                    if (rd.More()) p.NewPage();
                    break;
                case 70:
                    p.SetCurrentY(0), p.SetCurrentX(0);
                    break;
                default:
                    // A size the printer cannot take (a code of no digits) leaves the size.
                    if (tilde != std::string::npos && forms == "0" && code > 0) p.SetFontSize(code);
                    p.Print(text);
                    break;
            }
            if (rep.CancelFlag) break;
        }
    } else if (engine::Ticked(env, "Invoice", "Option1")) {
        // Position style: rows of 240 twips, columns of 144.
        while (rd.Next(line)) {
            // "~0512Name" gives row 5 and column 12, so "Name" goes to y 1200, x 1728. A line
            // without a tilde prints where the printer stands.
            const std::size_t tilde = line.find('~');
            std::string text = line;
            int row = 0;
            if (tilde != std::string::npos) {
                const int at = static_cast<int>(tilde) + 2;
                row = ToInt(engine::Mid(line, at, 2));
                const int col = ToInt(engine::Mid(line, at + 2, 2));
                text = engine::Mid(line, at + 4);
                p.SetCurrentY(row * 240.0);
                p.SetCurrentX(col * 144.0);
            }
            if (tilde != std::string::npos && (row == 1 || row == 2)) {
                p.SetFontSize(14), p.SetFontBold(true), p.Print(text), p.SetFontBold(false);
            } else if (tilde != std::string::npos && row == 66) {
                if (rd.More()) p.NewPage();
            } else {
                p.SetFontSize(12);
                p.Print(text);
            }
            if (rep.CancelFlag) break;
        }
    } else {
        // Bold-marker style.
        p.SetFontSize(11);
        while (rd.Next(line)) {
            if (line.find('~') != std::string::npos) {
                // Here the tilde carries no code: one character is dropped from the front, so
                // "~Total" prints "Total" in bold.
                p.SetFontBold(true), p.Print(engine::Mid(line, 2)), p.SetFontBold(false);
            } else {
                p.Print(line);
            }
            if (rep.CancelFlag) break;
        }
    }
    p.EndDoc();
    // Cleared after a cancelled run too, or the next one would stop after its first line.
    rep.CancelFlag = 0;
    files.close(1);
}

}  // namespace shared
