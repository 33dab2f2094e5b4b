// The customer list's run sheet: the driver's line of a customer with the comment, the delivery
// window of the credit-control record and an "H" for a holiday on the report date (from the
// detail record, else from the first standing-order record). Works on record strings.
#include "shared/records/RecordFields.h"
#include "shared/schema/Tables.h"
#include "vezo/accounts/CustListKinds.h"

namespace vezo {

using shared::FieldAt;
namespace cu = shared::schema::customer;
namespace cr = shared::schema::creditor;
namespace cd = shared::schema::custdet;
namespace co = shared::schema::corder;

KindHeader RunSheetHeader() {
    return {10, " RUN Sheet",
            " Code Name" + std::string(22, ' ') + "Comment.............       Deliv Time  H",
            "10 75  2 4  725 3325 6011 72 1"};
}

std::string RunSheetWindow(const std::string* cred) {
    if (!cred) return std::string(12, ' ');
    return " " + FieldAt(*cred, cr::FROMHOUR) + ":" + FieldAt(*cred, cr::FROMMIN) + " " +
           FieldAt(*cred, cr::TOHOUR) + ":" + FieldAt(*cred, cr::TOMIN);
}

bool RunSheetOnHoliday(const std::string& code, const std::string* custdet,
                       const std::string* firstOrder, const std::string& date) {
    if (date.find_first_not_of(' ') == std::string::npos) return false;
    if (custdet && FieldAt(*custdet, cd::HOLIDAYON) == "1" &&
        FieldAt(*custdet, cd::HOLIDAYFRM) <= date && date <= FieldAt(*custdet, cd::HOLIDAYTO))
        return true;
    return firstOrder && FieldAt(*firstOrder, co::CUSTCODE) == code &&
           FieldAt(*firstOrder, co::HOLIDAYMK) == "1" &&
           FieldAt(*firstOrder, co::ORDEROFF) != "1" &&
           FieldAt(*firstOrder, co::TEMPFROM) <= date && date <= FieldAt(*firstOrder, co::TEMPTO);
}

std::string RunSheetLine(const std::string& rec, const std::string& window) {
    return " " + FieldAt(rec, cu::CODE) + " " + FieldAt(rec, cu::NAME) + "  " +
           FieldAt(rec, cu::COMMENT) + window;
}

}  // namespace vezo
