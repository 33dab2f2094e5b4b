// The quantity of a standing order (corder) for a date, and the customer's holiday of custdet.
#include "shared/records/StandingOrders.h"

#include "shared/records/Core.h"
#include "shared/records/RecordFields.h"
#include "shared/records/Tables.h"
#include "shared/schema/Tables.h"
#include "shared/text/TextHelpers.h"

namespace shared {

namespace co = schema::corder;
namespace cd = schema::custdet;

// Works out what a standing order delivers on a date from its record string. The shorter OrderQty
// drops orders that are off or not due in the week's parity, then picks the temporary or the
// standard quantity. The longer one first gives 0 for a suspension or a holiday, which
// ReadOrderHoliday supplies.
int OrderWeekCode(std::string_view order) {
    const int code = ToInt(FieldAt(order, co::WEEKCODE));
    // 3 has both low bits set, so a code below 1 serves parity 1 and parity 2 alike.
    return code < 1 ? 3 : code;
}

bool OrderServesParity(std::string_view order, int parity) {
    return (OrderWeekCode(order) & parity) != 0;
}

bool OrderTaken(std::string_view order, int parity) {
    return FieldAt(order, co::ORDEROFF) != "1" && FieldAt(order, co::CUSTCODE) != "0000" &&
           OrderServesParity(order, parity);
}

OrderHoliday ReadOrderHoliday(Core& core, int slot, std::string_view custCode) {
    OrderHoliday h;
    // The code is compared again after the seek, so another customer's record leaves the holiday
    // at its defaults.
    if (SeekRecord(core, custCode, slot) != 0 || FieldAt(core.RecStr, cd::CODE) != custCode)
        return h;
    h.On = FieldAt(core.RecStr, cd::HOLIDAYON) == "1";
    h.From = FieldAt(core.RecStr, cd::HOLIDAYFRM);
    h.To = FieldAt(core.RecStr, cd::HOLIDAYTO);
    return h;
}

long OrderQty(std::string_view order, int day, std::string_view ymd, int parity) {
    if (FieldAt(order, co::ORDEROFF) == "1" || !OrderServesParity(order, parity)) return 0;
    const std::string from = FieldAt(order, co::TEMPFROM), to = FieldAt(order, co::TEMPTO);
    // A blank range holds no date: blanks sort before every date, so "to" fails the test.
    if (from <= ymd && ymd <= to) {
        // An ORDEROFF of X counts only inside the temporary range; outside it the standard
        // quantity still applies.
        if (FieldAt(order, co::HOLIDAYMK) == "1" || FieldAt(order, co::ORDEROFF) == "X") return 0;
        return ToInt(FieldAt(order, co::TEMPQTY(day)));
    }
    return ToInt(FieldAt(order, co::STDQTY(day)));
}

long OrderQty(std::string_view order, int day, std::string_view ymd, int parity, bool suspended,
              const OrderHoliday& holiday) {
    if (suspended || holiday.Holds(ymd)) return 0;
    return OrderQty(order, day, ymd, parity);
}

}  // namespace shared
