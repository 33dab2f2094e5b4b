// The standing orders of table corder (72-character records, tag CODE on customer + product):
// the quantity a record gives for a date, by the fortnight week code and the week's parity, the
// temporary period with its stop mark "X" and old holiday mark, the indefinite stop "1", and the
// customer's suspension and custdet holiday; one rule for every reader of corder in every program.
// Reads custdet (tag CODE) for the holiday; writes nothing.
#pragma once

#include <string>
#include <string_view>

namespace shared {

class Core;

// The freed corder record: customer and product codes "0000".
inline constexpr std::string_view kFreedOrder = "00000000";

// The week code read as a number, blank or 0 (and anything below 1) read as 3: every week.
int OrderWeekCode(std::string_view order);

// Whether the record serves a week of fortnight parity p (1 or 2): its week code has a bit in
// common with p (1 serves parity 1, 2 parity 2, 3 both).
bool OrderServesParity(std::string_view order, int parity);

// Whether a walk over corder takes the record for a week of parity p: not freed, not stopped
// with "1", serving the parity.
bool OrderTaken(std::string_view order, int parity);

// The customer's holiday of custdet: HolidayFrom..HolidayTo while HolidayOn is "1".
struct OrderHoliday {
    bool On = false;
    std::string From, To;  // yyyymmdd
    // Whether the holiday holds the date (text comparison of yyyymmdd).
    bool Holds(std::string_view ymd) const { return On && From <= ymd && ymd <= To; }
};

// The holiday of a customer from custdet open on slot with its CODE tag (none when the customer
// has no custdet record or it is not set). RecStr is left at the record sought.
OrderHoliday ReadOrderHoliday(Core& core, int slot, std::string_view custCode);

// The quantity the record gives for date ymd, day d (1..7) of a delivery week of parity p, for
// a customer neither suspended nor on holiday: 0 when stopped ("1") or not serving the parity;
// within TempFrom..TempTo 0 under the holiday mark "1" or the stop "X", else TempQty(d);
// otherwise StdQty(d). Quantities read as whole numbers, blanks as 0.
long OrderQty(std::string_view order, int day, std::string_view ymd, int parity);

// The same for the customer: 0 while the customer is suspended or its holiday holds the date.
long OrderQty(std::string_view order, int day, std::string_view ymd, int parity, bool suspended,
              const OrderHoliday& holiday);

}  // namespace shared
