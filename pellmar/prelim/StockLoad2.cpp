// Report 91 "Customer Prods": round by round, each customer with its preliminary products and
// quantities of a date, three products to a line, and the customers counted per round.
#include <array>
#include <string>

#include "pellmar/core/State.h"
#include "pellmar/prelim/Prelim.h"
#include "pellmar/prelim/PrelimReports.h"
#include "platform/forms/Constants.h"
#include "platform/xbase/Calls.h"
#include "shared/records/DateEntry.h"
#include "shared/records/RecordFields.h"
#include "shared/records/Tables.h"
#include "shared/reports/ReportFile.h"
#include "shared/reports/ReportText.h"
#include "shared/schema/Tables.h"
#include "shared/text/DateHelpers.h"
#include "shared/text/TextHelpers.h"

namespace pellmar {

namespace pl = shared::schema::prelim;
namespace pr = shared::schema::product;
namespace cu = shared::schema::customer;
namespace cr = shared::schema::creditor;

using namespace prelimrep;
using shared::FieldAt;

// Goes through the customers once for each round and seeks their prelim records by customer, date
// and round. That seek needs prelim on its code tag, the one EndReport selects; BeginReport is not
// called here because it would select the date tag.
void Prelim::StockLoad2() {
    shared::Core& c = s_.core;
    shared::ReportEnv env = s_.MakeReportEnv();
    c.ReportNo = 91;
    std::string msg;
    if (shared::OpenReportFile(env, 91) != 0)
        msg = shared::ReportBusyText(env, "Report is in use!");
    std::array<bool, 100> marked{};
    // A position in List5 is the round number itself, and position 0 stands for all rounds. The
    // typed round has no such value: 0 is refused.
    if (Check2[9].Value() == forms::vbChecked) {
        for (int i = 0; i < 100 && i < List5.ListCount(); ++i)
            marked[static_cast<std::size_t>(i)] = List5.Selected(i);
    } else {
        const int r = shared::ToInt(Text1[1].Text());
        if (r <= 0 || r > 99)
            msg = "Specify a round for this report!";
        else
            marked[static_cast<std::size_t>(r)] = true;
    }
    // When several refusals apply, the last one set is the one shown.
    if (!msg.empty()) {
        c.Files.close(1);
        MsgBox(msg);
        return;
    }
    s_.Busy = 1;
    setMousePointer(forms::vbHourglass);
    const std::string d = shared::DmyToYmd(Text1[0].Text(), shared::BlankDate::ByPosition);
    const std::string suffix = ReportSuffix(true);
    const GroupFilter groups(List3, Option2[0].Value());
    const bool tagged = Check2[13].Value() == forms::vbChecked;
    const bool untagged = Check2[14].Value() == forms::vbChecked;
    shared::SetWeekOf(c, d);
    const int day = c.DayNo;
    const std::string dayName =
        day >= 1 && day <= 7 ? s_.DayName[static_cast<std::size_t>(day)] : "";
    os::FileTable& f = c.Files;
    s_.Rep.FontCode = 8;
    f.print(1, " 8 93  2 4  725 33 3 3715 53 3 5715 73 3 7715");
    f.print(1, " Prelim. Sales  Round " + Text1[1].Text() + "  " + Text1[0].Text() + "  " +
                   dayName + "  Type 2");
    // Without a suffix a blank line is printed, so the heading stays the fourth line of the file.
    f.print(1, suffix.empty() ? std::string(" ") : "# 1Round Suffix " + suffix);
    std::string heading = " Code Name" + std::string(21, ' ');
    for (int i = 0; i < 3; ++i) heading += " Qty Description    ";
    f.print(1, heading);
    xb::Table* custs = c.DbHandle[kCustSlot];
    xb::Table* prelim = c.DbHandle[kPrelimSlot];
    for (int g = 1; g <= 99; ++g) {
        if (!marked[0] && !marked[static_cast<std::size_t>(g)]) continue;
        // Round 5 becomes " 5", the two-character form used in the key and compared with the
        // stored ROUND.
        const std::string round = shared::PadLeft(std::to_string(g), 2);
        f.print(1, "");
        f.print(1, "# 5Round " + round);
        int count = 0;
        for (int rc = custs ? xb::d4top(custs) : 3; rc == 0 && !xb::d4eof(custs);
             rc = xb::d4skip(custs, 1)) {
            const std::string cust = shared::ReadRecord(c, kCustSlot);
            const std::string code = FieldAt(cust, cu::CODE);
            if (!suffix.empty()) {
                // A customer without a creditor record gets blanks, so it passes for a blank
                // suffix and fails for a letter.
                std::string credit(400, ' ');
                if (c.DbHandle[kCreditorSlot] &&
                    shared::SeekRecord(c, code, kCreditorSlot, shared::EmptyKey::Seek) == 0)
                    credit = c.RecStr;
                if (FieldAt(credit, cr::RNDSUFFIX) != suffix) continue;
            }
            // A customer goes on only with a record for this date and round; one that has records
            // for other rounds alone is skipped.
            if (!prelim ||
                shared::SeekRecord(c, code + d + round, kPrelimSlot, shared::EmptyKey::Seek) != 0)
                continue;
            std::string line = " " + code + " " +
                               shared::PadRight(shared::ReportText(FieldAt(cust, cu::NAME)), 25);
            int onLine = 0;
            bool counted = false;
            // The key order keeps the customer's records of this date and round together, so the
            // first that differs ends them.
            for (int st = 0; st == 0 && !xb::d4eof(prelim); st = xb::d4skip(prelim, 1)) {
                const std::string p = shared::ReadRecord(c, kPrelimSlot);
                if (FieldAt(p, pl::CUSTCODE) != code || FieldAt(p, pl::ROUND) != round ||
                    FieldAt(p, pl::DATE) != d)
                    break;
                if (shared::ToInt(FieldAt(p, pl::PRELIMQTY)) == 0) continue;
                // Counted at the first quantity that is not 0, ahead of the tag and group filters,
                // so the round's count does not change with them.
                if (!counted) {
                    ++count;
                    counted = true;
                }
                const std::string pc = FieldAt(p, pl::PRODCODE);
                // A product that is not found stays blank: it has no description and is treated as
                // untagged.
                std::string prod(pr::kWidth, ' ');
                if (c.DbHandle[kProdSlot] &&
                    shared::SeekRecord(c, pc, kProdSlot, shared::EmptyKey::Seek) == 0 &&
                    FieldAt(c.RecStr, pr::CODE) == pc)
                    prod = c.RecStr;
                const bool isTagged = FieldAt(prod, pr::TAGGED) == "1";
                if ((tagged && !isTagged) || (untagged && isTagged) ||
                    !groups.Passes(FieldAt(prod, pr::GROUP)))
                    continue;
                line += " " + FieldAt(p, pl::PRELIMQTY) + " " +
                        shared::PadRight(
                            shared::ReportText(FieldAt(prod, pr::DESCRIPTN).substr(0, 15)), 15);
                // Seven products give two full lines and a third with one. The 31 blanks are the
                // width of the customer part: 1 + 4 + 1 + 25.
                if (++onLine == 3) {
                    f.print(1, line);
                    line = std::string(31, ' ');
                    onLine = 0;
                }
            }
            // After exactly three products onLine is back at 0, so no empty continuation line is
            // printed.
            if (onLine > 0) f.print(1, line);
        }
        f.print(1, "# 5" + std::to_string(count) + "  customers on this Round");
    }
    // EndReport closes the file and clears Busy, so every way out after Busy is set has to pass
    // it.
    EndReport(env);
}

}  // namespace pellmar
