// Report 93 of the stock required form: the stock required report (day stock, carryover,
// required, and the required amount in crates and units) or the pick list (crates and units),
// with the product codes or the supplier's product numbers, from the form's list as it stands.
#include <cmath>
#include <string>

#include "pellmar/core/Printing.h"
#include "pellmar/core/State.h"
#include "pellmar/prelim/DayStock.h"
#include "platform/forms/Constants.h"
#include "shared/records/RecordFields.h"
#include "shared/records/Tables.h"
#include "shared/reports/ReportFile.h"
#include "shared/reports/ReportText.h"
#include "shared/schema/Tables.h"
#include "shared/text/TextHelpers.h"

namespace pellmar {

namespace pr = shared::schema::product;

namespace {
constexpr int kReportNo = 93;
constexpr int kProdSlot = 2;

// The list line with its description through the report-text step (same width).
std::string Printable(const std::string& line) {
    // The description takes 25 characters from offset 5; padding to 25 keeps the figures behind it
    // at their offsets, from which the caller cuts them out. A line must have at least 5
    // characters, or substr throws.
    std::string out = line;
    out.replace(5, 25, shared::PadRight(shared::ReportText(line.substr(5, 25)), 25));
    return out;
}
}  // namespace

// Reads the figures back out of the list lines by position, the code at 0, the day stock at 32 and
// the required amount at 52, so a change to the list's format has to be made here as well. The
// product table adds the units per crate and the supplier's number.
void DayStock::Command1_Click() {
    if (s_.Busy != 0) return;
    shared::Core& c = s_.core;
    shared::ReportEnv env = s_.MakeReportEnv();
    c.ReportNo = kReportNo;
    std::string refusal;
    if (shared::OpenReportFile(env, kReportNo) != 0)
        refusal = shared::ReportBusyText(env, "Report is in use!");
    if (shared::RTrim(Text1[1].Text()).empty()) refusal = "Need Date!";
    if (!refusal.empty()) {
        c.Files.close(1);
        MsgBox(refusal);
        return;
    }
    const bool pick = Check2[2].Value() == forms::vbChecked;
    const bool supplier = Option2[1].Value();
    // The wide layout makes room for a supplier number of 12 characters instead of 6, and applies
    // only when those numbers are printed.
    const bool wide = supplier && s_.cfg.Config3.ExtendedProduct() == "1";
    const char* layout;
    const char* heading;
    if (pick) {
        layout = wide ? "10 86  212 1525 43 5 50 5" : "10 80  2 6  925 37 5 44 5";
        heading = wide ? "   Code        Product                    Crate  Units"
                       : "   Code  Product                    Crate  Units";
    } else {
        layout = wide ? "10 86  212 1525 42 6 52 6 62 6 72 5 79 5"
                      : "10 80  2 6  925 36 6 46 6 56 6 66 5 73 5";
        heading =
            wide ? "   Code        Product                   DayStk    C/Over      Reqd    Crate  "
                   "Units"
                 : "   Code  Product                   DayStk    C/Over      Reqd    Crate  Units";
    }
    double totalCrates = 0;
    s_.Busy = 1;
    setMousePointer(forms::vbHourglass);
    s_.Rep.FontCode = 10;
    os::FileTable& files = c.Files;
    files.print(1, layout);
    files.print(1, std::string(pick ? " Pick List Report for " : " Stock Required Report for ") +
                       Text1[1].Text() + ".");
    files.print(1, shared::ToInt(Text1[0].Text()) != 0 ? "#05 For Round " + Text1[0].Text() + "."
                                                       : std::string("#05 For All Rounds."));
    files.print(1, heading);
    for (int i = 0; i < List1.ListCount(); ++i) {
        const std::string line = Printable(List1.List(i));
        // A line whose day stock is 0 is not printed, whatever its required amount.
        if (shared::NumVal(line.substr(32, 6)) == 0) continue;
        const std::string code = line.substr(0, 4);
        const bool found = c.DbHandle[kProdSlot] &&
                           shared::SeekRecord(c, code, kProdSlot, shared::EmptyKey::Seek) == 0 &&
                           shared::FieldAt(c.RecStr, pr::CODE) == code;
        // Without its record a product has no supplier number to print and is skipped; in the
        // report by product code it still appears, its whole quantity as units.
        if (supplier && !found) continue;
        const std::string prod = found ? c.RecStr : std::string();
        const long u = found ? static_cast<long>(shared::NumVal(shared::FieldAt(prod, 35, 2))) : 0;
        const long r = static_cast<long>(shared::NumVal(line.substr(52, 6)));
        long crates = 0;
        long units = r;
        // With 50 required and 12 to a crate, 4 crates and 2 units are printed. With no crate size
        // the 50 stay units and the crate total is untouched.
        if (u >= 1) {
            crates = r / u;
            units = r - crates * u;
            // The total adds the exact fraction, not the printed crates: two products of 6 at 12
            // to a crate print 0 crates each and together add 1.
            if (shared::ToInt(shared::FieldAt(prod, pr::PRODFLAGS)) & 1)
                totalCrates += static_cast<double>(r) / static_cast<double>(u);
        }
        const std::string counts =
            shared::PadLeft(std::to_string(crates), 7) + shared::PadLeft(std::to_string(units), 7);
        std::string number;
        if (supplier) number = wide ? shared::FieldAt(prod, 55, 12) : shared::FieldAt(prod, 47, 6);
        if (pick) {
            // The pick list cuts the line at offset 31, ahead of the stock figures; with supplier
            // numbers the first 4 characters, the code, are replaced.
            files.print(
                1, (supplier ? " " + number + line.substr(4, 27) : "   " + line.substr(0, 31)) +
                       counts);
            files.print(1, "");
        } else {
            files.print(1, (supplier ? " " + number + line.substr(4) : "   " + line) + counts);
        }
    }
    files.print(1, "# 5 ");
    if (Check2[6].Value() != forms::vbChecked)
        files.print(1, "# 5 **  Total Crates:" + shared::FormatMoney(totalCrates, 8));
    files.close(1);
    shared::CreateRepIndex(env);
    // Until Busy is back at 0, both report buttons of this form return at once.
    s_.Busy = 0;
    setMousePointer(forms::vbDefault);
    Command2.SetFocus();
}

void DayStock::Command2_Click() {
    if (s_.Busy != 0) return;
    ShowReport(s_, Option1[0].Value());
}

}  // namespace pellmar
