// The contract cartage charge of a sale line, and the import form's older form of it.
#include "pellmar/core/ContractCharge.h"

#include <algorithm>
#include <string>

#include "pellmar/core/State.h"
#include "shared/pricing/Pricing.h"
#include "shared/records/RateFiles.h"
#include "shared/records/RecordFields.h"
#include "shared/records/Tables.h"
#include "shared/schema/Tables.h"
#include "shared/text/DateHelpers.h"
#include "shared/text/TextHelpers.h"

namespace pellmar {

namespace {

using shared::FieldAt;
using shared::NumVal;
using shared::ToInt;

// Percent decides how Rate is used: as a percentage on top of the line's cents per litre, or as
// cents added to them.
struct Rate2 {
    bool Found = false;
    double Rate = 0;
    bool Percent = false;
};

// The rate of a contract record for the digit category c1 in the older layouts: 3 characters
// for "*" and "#" (categories 1-6), else 4 characters (categories above 4 read the fourth).
Rate2 RateOfRecord2(std::string_view rec, int c1) {
    namespace ct = shared::schema::contract;
    // A category below 1 gives Rate 0 with Found set, as does one past the last 3-character rate.
    Rate2 r;
    r.Found = true;
    const char kind = FieldAt(rec, ct::RATEKIND)[0];
    r.Percent = kind == '%' || kind == '#';
    if (c1 < 1) return r;
    if (kind == '*' || kind == '#') {
        if (c1 <= ct::RATEA.count) r.Rate = NumVal(FieldAt(rec, 3 * c1 + 11, 3));
    } else {
        // Category 1 reads column 14 and category 4 column 26; category 7 is held at 4 and reads
        // column 26 too.
        r.Rate = NumVal(FieldAt(rec, 4 * std::min(c1, 4) + 10, 4));
    }
    return r;
}

// An empty record, or one of another group, counts as no rate.
bool OfGroup(const std::string& rec, std::string_view group) {
    return !rec.empty() && FieldAt(rec, shared::schema::contract::PRODGRP) == group;
}

// The record of the group in force on the day; Found is false when there is none.
Rate2 RateOnDay(State& s, std::string_view group, std::string_view day, int c1) {
    const std::string rec =
        shared::RecordInForce(s.core, std::string(group) + std::string(day), shared::kContractSlot);
    if (!OfGroup(rec, group)) return {};
    return RateOfRecord2(rec, c1);
}

}  // namespace

// ContractLevel, PeriodFrom and PeriodTo come from the State and must be set before the call.
void GetContractVal(State& s, std::string_view line) {
    const shared::CartageCharge v =
        shared::WeekContractCharge(s.core, s.ContractLevel, line, s.PeriodFrom, s.PeriodTo);
    s.core.RecStr = shared::FormatMoney(v.Charge, 8) + shared::FormatMoney(v.Tax, 8);
}

// Each seek replaces RecStr, which finally takes the result, so what the caller had there is lost.
// The line is still read after the seeks and must not be a view of RecStr.
void GetContractVal2(State& s, std::string_view line, std::string_view key) {
    namespace ip = shared::schema::invprod;
    namespace pr = shared::schema::product;
    namespace cr = shared::schema::creditor;
    shared::Core& c = s.core;
    const bool rateOnly = !key.empty();
    const std::string cust = rateOnly ? FieldAt(key, 1, 4) : FieldAt(line, ip::CUSTCODE);
    const std::string prod = rateOnly ? FieldAt(key, 5, 4) : FieldAt(line, ip::PRODCODE);
    const std::string first = rateOnly ? FieldAt(key, 9, 8) : FieldAt(line, ip::DATE);
    const std::string last = rateOnly ? first : shared::AddDays(first, 6);

    // Group and litres are copied out before the customer seek overwrites RecStr.
    shared::SeekRecord(c, prod, shared::kProductSlot);
    const std::string group = FieldAt(c.RecStr, pr::GROUP);
    const double litres = NumVal(FieldAt(c.RecStr, pr::LITRES));

    int c1 = 0;
    if (s.ContractLevel != 0) {
        shared::SeekRecord(c, cust, shared::kCreditorSlot, shared::EmptyKey::Seek);
        c1 = ToInt(FieldAt(c.RecStr, cr::GRACECODE));
    }

    // One rate for the whole span when the same record is in force on its first and last day.
    Rate2 week;
    // When the two records differ, the week's rate stays 0 and the loop below looks up each day by
    // itself.
    if (c1 != 0) {
        const std::string atStart = shared::RecordInForce(c, group + first, shared::kContractSlot);
        const std::string atEnd = shared::RecordInForce(c, group + last, shared::kContractSlot);
        if (OfGroup(atStart, group) && atStart == atEnd) week = RateOfRecord2(atStart, c1);
    }

    if (rateOnly) {
        c.RecStr = shared::FormatMoney(week.Rate, 8) + (week.Percent && week.Rate != 0 ? "1" : "0");
        return;
    }

    const double cents = shared::CentsOfParts(line, 64, 67);
    double charge = 0, tax = 0;
    for (int d = 1; d <= 7; ++d) {
        const long qty = ToInt(FieldAt(line, ip::QTY(d)));
        if (qty == 0) continue;
        const std::string day = shared::AddDays(first, d - 1);
        // Dates are yyyymmdd text, so comparing them as text follows the calendar; both ends of
        // the period count.
        if (day < s.PeriodFrom || day > s.PeriodTo) continue;
        Rate2 r = week;
        // A week rate of 0 also sends the day to its own lookup; without a category the line's own
        // cents stand alone.
        if (r.Rate == 0 && s.ContractLevel > 0 && c1 > 0) r = RateOnDay(s, group, day, c1);
        const double v = litres * static_cast<double>(qty);
        // For 20 litres at 12 cents, a rate of 5 gives 20 * 12 * 1.05 / 100 = 2.52 as a percentage
        // and 20 * 17 / 100 = 3.40 as cents. Each day is rounded before it is added.
        const double dayCharge = shared::RoundCents(r.Percent ? v * cents * (1 + r.Rate / 100) / 100
                                                              : v * (cents + r.Rate) / 100);
        charge += dayCharge;
        // Tax is taken on the day's rounded charge at that day's rate: 10 percent of 2.52 adds
        // 0.25.
        tax += shared::RoundCents(shared::GetCartGst(c, day) * dayCharge / 100);
    }
    c.RecStr = shared::FormatMoney(charge, 8) + shared::FormatMoney(tax, 8);
}

}  // namespace pellmar
