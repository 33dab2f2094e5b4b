// The demo's complaints and past preliminary orders.
#include "tools/newdata/DemoPellmarReports.h"

#include <tuple>

#include "shared/records/RecordFields.h"
#include "shared/schema/Tables.h"
#include "shared/text/DateHelpers.h"
#include "shared/text/TextHelpers.h"

namespace newdata {

// Appends complaints, then preliminary orders, to the records already in out, dating each by
// counting days back from today. A record starts as blanks of its table's width and has its fields
// put in place, so a field not set here stays blank. Nothing checks for earlier copies, so a
// second call would add the same records again.
void demoPellmarReports(TableRecords& out, const std::string& today) {
    namespace cp = shared::schema::complain;
    const std::string longText =
        "CRATES LEFT ON THE FOOTPATH INSTEAD OF THE LOADING DOCK AGAIN. PLEASE ASK THE DRIVER TO "
        "USE THE REAR LANE AFTER 5AM ONLY";
    for (const auto& [code, daysBack, text, state] :
         {std::tuple{"0009", 50, std::string("SHORT TWO CRATES OF MILK 1L"), "1"},
          std::tuple{"0002", 40, std::string("MILK DELIVERED AFTER 7AM"), "1"},
          std::tuple{"0002", 38, std::string("DRIVER NOW STARTS ROUND 1 AT HIS HOUSE"), "2"},
          std::tuple{"0004", 20, std::string("CREAM SOUR ON OPENING\r\nREPLACED NEXT DAY"), " "},
          std::tuple{"0007", 5, longText, " "}}) {
        std::string r(cp::kWidth, ' ');
        shared::PutField(r, cp::CODE, code);
        shared::PutField(r, cp::DATE, shared::AddDays(today, -daysBack));
        shared::PutField(r, cp::COMPLTEXT, shared::PadRight(text, cp::COMPLTEXT.len));
        shared::PutField(r, cp::COMPLSTATE, state);
        out["complain"].push_back(r);
    }

    namespace pl = shared::schema::prelim;
    // Steps of whole weeks put both orders on the same weekday as today: with today 20240315, they
    // fall on 20240301 (quantity 2) and 20240308 (quantity 1).
    for (const auto& [daysBack, qty] : {std::pair{14, 2}, std::pair{7, 1}}) {
        std::string r(pl::kWidth, ' ');
        shared::PutField(r, pl::CUSTCODE, "0003");
        shared::PutField(r, pl::DATE, shared::AddDays(today, -daysBack));
        shared::PutField(r, pl::ROUND, " 1");
        shared::PutField(r, pl::PRODGROUP, "0001");
        shared::PutField(r, pl::PRODCODE, "0005");
        // Right-aligned in three characters, so 2 is stored as two blanks and the digit.
        shared::PutField(r, pl::PRELIMQTY, shared::PadLeft(std::to_string(qty), 3));
        out["prelim"].push_back(r);
    }
}

}  // namespace newdata
