// The charged-back value of a contract week line, day by day.
#include "shared/pricing/WeekValue.h"

#include "shared/records/RecordFields.h"
#include "shared/schema/Tables.h"
#include "shared/text/DateHelpers.h"
#include "shared/text/TextHelpers.h"

namespace shared {

WeekValue CalcWeekValue(WeekLinePricing& pricing, const ConfigRecords& cfg, std::string_view line,
                        std::string_view periodFrom, std::string_view periodTo) {
    namespace ip = schema::invprod;
    // Either branch resets the terms before any day is priced, so those of the line valued before
    // do not carry over.
    if (cfg.Config3.ContractSched0() == "1")
        pricing.ClearLineTerms();
    else
        pricing.LoadLineTerms(line);
    const std::string weekStart = FieldAt(line, ip::DATE);
    const std::string prodCode = FieldAt(line, ip::PRODCODE);
    const std::string chargeBackStart = cfg.Config3.ChargeBackStart();
    WeekValue v;
    for (int d = 1; d <= 7; ++d) {
        const long qty = ToInt(FieldAt(line, ip::QTY(d)));
        if (qty == 0) continue;
        // Day 1 is the week's own date, so a week from 20240101 has d = 3 on 20240103. Dates
        // compare as text, and both ends of the period count.
        const std::string day = AddDays(weekStart, d - 1);
        // A blank start sorts before every date.
        if (day < chargeBackStart || day < periodFrom || day > periodTo) continue;
        // Each day is priced at its own date, so a price change within the week is followed; cents
        // are rounded per day before adding.
        const SaleAmounts priced = pricing.PriceDay(prodCode, day, qty);
        v.Amount += priced.Amount;
        v.Tax += priced.Tax;
    }
    return v;
}

}  // namespace shared
