// The invoice lines the main program's report 1 and the e-mailed invoices' report 300 write
// alike.
#include "shared/invoices/InvoiceLines.h"

#include <algorithm>

#include "platform/xbase/Calls.h"
#include "shared/invoices/InvoiceTotals.h"
#include "shared/records/RecordFields.h"
#include "shared/records/Tables.h"
#include "shared/reports/ReportText.h"
#include "shared/schema/Tables.h"
#include "shared/text/DateHelpers.h"
#include "shared/text/TextHelpers.h"

namespace shared::invoice {

namespace ct = schema::customer;

namespace {

// Invoice text is composed here as fixed-width strings, mainly from the configuration and a
// customer record held as one string. PeriodNumbers and LinkOf also read tables through Core, and
// both move the table's position and may leave another index tag selected. For linked products,
// link marks of the kind LinkOf returns drive MergePairs, which joins each complete kilogram and
// gram pair through MergedLine. Widths matter throughout, because later code finds columns by
// position.
std::string Blanks(int n) {
    return std::string(static_cast<std::size_t>(std::max(n, 0)), ' ');
}

}  // namespace

std::string Stored(std::string_view text, int width) {
    return PadRight(InvoiceText(text), width);
}

std::string StoredTrim(std::string_view text) {
    return RTrim(InvoiceText(text));
}

std::string Payee(const ConfigRecords& cfg) {
    return Stored(
        cfg.Config3.RemitBankTitle() == "1" ? cfg.Config2.FirmAccTitle() : cfg.Config1.FirmName(),
        32);
}

std::string FirmAddressLine(const ConfigRecords& cfg) {
    return StoredTrim(cfg.Config1.FirmAddress1()) + " " + Stored(cfg.Config1.FirmAddress2(), 36);
}

bool HeadOfficeAcct(const std::string& cust) {
    // An account is a head office when its head office field holds its own code, as with code 0099
    // under head office 0099.
    return FieldAt(cust, ct::HEADOFFICE) == FieldAt(cust, ct::CODE);
}

std::string DatePiece(const std::string& ymd) {
    // Needs a yyyymmdd date: "20240305" gives "05/03" and two blanks. A text shorter than six
    // characters makes substr throw.
    return ymd.substr(6, 2) + "/" + ymd.substr(4, 2) + "  ";
}

std::vector<std::string> RemittanceLines(const ConfigRecords& cfg, const std::string& cust,
                                         bool bankDetails) {
    std::vector<std::string> out;
    out.push_back("~REMITTANCE");
    out.push_back("# 1" + std::string(45, '_') + "Remittance Advice" + std::string(50, '_'));
    out.push_back("~b REMIT TO:  " + Payee(cfg) + Blanks(50));
    out.push_back(Blanks(12) + FirmAddressLine(cfg) + Blanks(100));
    // The bank line goes in before the account line, so the block has six lines with it and five
    // without, and the account line stays last.
    if (bankDetails)
        out.push_back("~b# 2Account Details  BSB:" + Stored(cfg.Config2.FirmBsb(), 6) +
                      "  Account #:" + Stored(cfg.Config2.FirmAccount(), 9) +
                      "   Account Name:" + Stored(cfg.Config2.FirmAccTitle(), 32));
    out.push_back("~b" + Blanks(12) + "ACCOUNT (" + FieldAt(cust, ct::ROUNDNO(1)) + ") " +
                  FieldAt(cust, ct::CODE) + " " + Stored(FieldAt(cust, ct::NAME), 25) + Blanks(50));
    return out;
}

std::string AgedBucket(const std::string& cust, int j) {
    // Buckets count from 0 but the columns from 1, so bucket 8 is AGEDBAL(9).
    return FieldAt(cust, ct::AGEDBAL(j + 1));
}

int HighestBucket(const std::string& cust, int from) {
    for (int j = 8; j >= from; --j)
        if (NumVal(AgedBucket(cust, j)) != 0) return j;
    // All zero gives one below from. Passed to AgeRows as the upper end, that yields a row without
    // values.
    return from - 1;
}

std::array<std::string, 2> AgeRows(const std::string& cust, int from, int to, bool cutValues) {
    // One bucket takes 12 characters of titles and each further one 9, so buckets 0 to 3 take 39.
    // The clamp keeps the cut within kAgeTitles.
    const int len = std::clamp(12 + 9 * (to - from), 0, static_cast<int>(kAgeTitles.size()));
    std::string titles(kAgeTitles.substr(0, static_cast<std::size_t>(len)));
    std::string values = "  ";
    for (int j = from; j <= to; ++j) values += " " + AgedBucket(cust, j);
    if (cutValues && values.size() > titles.size()) values.resize(titles.size());
    return {titles, values};
}

int WeeksToWeekEnd(const std::string& periodTo, const std::string& weekEndDate) {
    // Only whole weeks count: 13 days give 1. A week end before the period's end gives 0, not a
    // negative number.
    return std::max((DayNumber(weekEndDate) - DayNumber(periodTo)) / 7, 0);
}

std::vector<std::string> PirLines(bool graphic, double periodPir, int termsIdx, int graceIdx) {
    const std::string prefix = graphic ? "# 3" : "";
    std::vector<std::string> out;
    // A blank line stands in when there is no interest, so four lines come back either way.
    if (periodPir != 0)
        out.push_back(graphic ? " Penalty Interest" + Blanks(74) + FormatMoney(periodPir, 8)
                              : "~01 Penalty Interest" + Blanks(65) + FormatMoney(periodPir, 10));
    else
        out.push_back(Blanks(3));
    // Both indexes count weeks: a terms index of 2 prints 14 days, and 0 means cash on delivery.
    const std::string termsPart =
        termsIdx != 0 ? " " + std::to_string(7 * termsIdx) + " days nett" : std::string("C.O.D.");
    out.push_back(prefix + " Trading terms " + termsPart + ". If the account is not paid within " +
                  " " + std::to_string(7 * graceIdx) + " days");
    out.push_back(prefix +
                  " interest will be charged on the outstanding balance as prescribed under");
    out.push_back(prefix + " the Penalty Interest Rates Act, until Paid.");
    return out;
}

std::string UnitPriceWithTax(const PricingValues& p) {
    // The levy is a rate per 100 litres, added after tax and not taxed itself. A price of 2.00 at
    // tax rate 0.10, with levy rate 5 on 2 litres, gives 2.00 + 0.20 + 0.10 = 2.30.
    return DecimalText(p.UnitPrice + p.UnitPrice * p.TaxRate + p.LevyRate * p.LevyLitres / 100);
}

int ContraIndex(const std::string& custCode, const std::array<std::string, 6>& contraCodes) {
    // Element 0 is not compared, which leaves 0 free to mean no match. Of equal codes the lowest
    // index wins.
    for (std::size_t i = 1; i <= 5; ++i)
        if (contraCodes[i] == custCode) return static_cast<int>(i);
    return 0;
}

UnitPriceFacts UnitPriceFactsOf(const ConfigRecords& cfg, const std::string& cust,
                                const std::string& unitPrice, double averagePrice) {
    UnitPriceFacts f;
    f.ShowUnitPrice = cfg.Config1.ShowUnitPrice();
    f.FixedUnitPrice = cfg.Config2.FixedUnitPrice();
    const std::string sched = FieldAt(cust, ct::PRICESCHED);
    const std::string maxSched = cfg.Config1.MaxSched();
    // An empty setting becomes a blank, which sorts below digits and letters. An empty schedule
    // therefore never exceeds a lettered or numbered maximum, while an empty maximum is exceeded
    // by any such schedule.
    f.PriceSched = sched.empty() ? ' ' : sched[0];
    f.MaxSched = maxSched.empty() ? ' ' : maxSched[0];
    f.DocketFlags = ToInt(FieldAt(cust, ct::DOCKETFLAG));
    f.UnitPrice = unitPrice;
    f.AveragePrice = averagePrice;
    return f;
}

std::string UnitPriceText(const UnitPriceFacts& f) {
    const std::string average = DecimalText(f.AveragePrice);
    const bool fixed = f.FixedUnitPrice == "1";
    // The firm's setting shows the price up to the maximum schedule: with a maximum of 3, schedule
    // 2 prints here and schedule 4 falls through to the customer's own flag.
    if (f.ShowUnitPrice == "1" && !(f.PriceSched > f.MaxSched))
        return FormatDec4(fixed ? f.UnitPrice : average, 8);
    // Tests the lowest bit alone, so flags 5 pass and flags 4 do not. A fixed price is formatted
    // as money on this path, unlike the one above.
    if ((f.DocketFlags & 1) != 0)
        return fixed ? FormatMoney(NumVal(f.UnitPrice), 8) : FormatDec4(average, 8);
    return Blanks(8);
}

std::string WeeklyUnitPrice(const UnitPriceFacts& f) {
    const bool shown = f.ShowUnitPrice == "1" && !(f.PriceSched > f.MaxSched);
    // Differs from UnitPriceText in one case: a fixed price shown only because of the customer's
    // flag gets the FormatDec4 form instead of the money form.
    if (!shown && (f.DocketFlags & 1) != 0 && f.FixedUnitPrice == "1")
        return FormatDec4(f.UnitPrice, 8);
    return UnitPriceText(f);
}

std::string CreditDateText(const std::string& ymd, bool shortForm) {
    // A missing date still fills its column, with as many blanks as the date would take.
    if (Trim(ymd).empty()) return Blanks(shortForm ? 8 : 10);
    const std::string dmy = YmdToDmy(ymd);
    // The short form drops the century: "05/03/2024" becomes "05/03/24".
    return shortForm ? dmy.substr(0, 6) + dmy.substr(8, 2) : dmy;
}

std::string WeeklyCreditGraphic(const std::string& desc, long qty, double amount, double tax,
                                const std::string& delivYmd, int gap) {
    // The sign is turned, so an amount of 10 with tax of 1 prints as -11.
    return " " + desc + " " + CreditDateText(delivYmd, true) + Blanks(gap) +
           IntPadLeft(std::to_string(qty), 5) + FormatMoney(-(amount + tax), 9) + TaxMark(tax);
}

std::string NumbersLine(const std::string& label, const std::vector<std::string>& numbers) {
    // Without numbers the label is left out too.
    if (numbers.empty()) return "";
    std::string out = label;
    for (const std::string& n : numbers) out += n + ": ";
    return out;
}

std::vector<std::string> PeriodNumbers(Core& c, int slot, schema::Col cust, schema::Col date,
                                       schema::Col number, const std::string& custCode,
                                       const std::string& from, const std::string& to,
                                       std::string_view keyTail) {
    std::vector<std::string> out;
    xb::Table* db = c.DbHandle[static_cast<std::size_t>(slot)];
    if (!db) return out;
    if (xb::Tag* tag = xb::d4tag(db, "CODE")) xb::d4tagSelect(db, tag);
    const std::string key = custCode + from + std::string(keyTail);
    // The seek may land on a later key than the one asked for, so the first record is checked like
    // the rest. Only end of file (3) or an error ends the walk here.
    for (int rc = SeekRecord(c, key, slot); rc != 3 && rc >= 0; rc = xb::d4skip(db, 1)) {
        const std::string rec = ReadRecord(c, slot);
        // Stopping at the first mismatch relies on the index running by customer and then by date.
        // Dates compare as text, which works for yyyymmdd.
        if (FieldAt(rec, cust) != custCode || FieldAt(rec, date) > to) break;
        out.push_back(Stored(FieldAt(rec, number), number.len));
    }
    return out;
}

std::string MergedLine(const std::string& kgLine, const std::string& gramLine) {
    auto field = [](const std::string& line, std::size_t from, std::size_t len) {
        // Past the end of a short line this gives an empty text, where substr would throw.
        return from < line.size() ? line.substr(from, len) : std::string();
    };
    std::string line = kgLine;
    double total = 0;
    for (std::size_t d = 1; d <= 7; ++d) {
        // Day columns are 8 wide and start at 35 for day 1 and 83 for day 7, so they end at 91,
        // where the total goes.
        const std::size_t at = 8 * d + 27;
        const double kg =
            shared::NumVal(field(kgLine, at, 8)) + shared::NumVal(field(gramLine, at, 8)) / 1000;
        total += kg;
        // A day with nothing in either line keeps its original text. Otherwise 5 kilograms and 250
        // grams become 5.25 in the same 8 characters.
        if (kg != 0 && line.size() >= at + 8)
            line.replace(at, 8, shared::PadLeft(shared::DecimalText(kg), 8));
    }
    // The new total takes the 9 characters from 91 on, replacing the kilogram line's own total.
    std::string out = line.substr(0, std::min<std::size_t>(line.size(), 91)) +
                      shared::PadLeft(shared::DecimalText(total), 9);
    if (line.size() > 100) {
        // Money values are added as they stand; only the gram weights are divided by 1000. The sum
        // fills positions 100 to 108 and the rest of the line follows from 109.
        const double value = shared::FieldVal(kgLine, 102) + shared::FieldVal(gramLine, 102);
        out += FormatMoney(value, 9) + line.substr(std::min<std::size_t>(line.size(), 109));
    }
    return out;
}

LinkMark LinkOf(Core& c, int slot, const std::string& prodCode) {
    namespace pb = schema::pbarcode;
    LinkMark m;
    xb::Table* db = c.DbHandle[static_cast<std::size_t>(slot)];
    if (!db) return m;
    if (xb::Tag* tag = xb::d4tag(db, "PRODCODE")) xb::d4tagSelect(db, tag);
    // Only an exact match counts. A product without a record, like a missing table, gives a
    // default LinkMark.
    if (SeekRecord(c, prodCode, slot) != 0) return m;
    m.Mark = FieldAt(c.RecStr, pb::LINKMARK).substr(0, 2);
    m.LinkedProd = FieldAt(c.RecStr, pb::LINKEDPROD);
    return m;
}

std::vector<std::string> MergePairs(const std::vector<std::string>& entries,
                                    const std::function<LinkMark(const std::string&)>& linkOf) {
    struct Pair {
        std::string Key, Link;  // kilogram & gram code; gram code
        long Gram = -1;         // the gram entry's index once found
        bool Complete() const { return Gram >= 0; }
    };
    std::vector<Pair> pairs;
    // An entry holds the product code at positions 4 to 7 and the printed line from 8, so it needs
    // at least 8 characters.
    auto code = [&](std::size_t i) { return entries[i].substr(4, 4); };
    // The first pass finds the pairs. A "#G" entry opens a pair naming its gram product, and a
    // later "#K" entry with that code completes it. A gram entry that comes before its kilogram
    // entry finds no open pair, so both print unmerged.
    for (std::size_t i = 0; i < entries.size(); ++i) {
        const LinkMark m = linkOf(code(i));
        if (m.Mark == "#G") {
            pairs.push_back({code(i) + m.LinkedProd, m.LinkedProd});
        } else if (m.Mark == "#K") {
            for (Pair& p : pairs)
                if (!p.Complete() && p.Link == code(i)) {
                    p.Gram = static_cast<long>(i);
                    // One gram entry completes one pair, the earliest still open for its code.
                    break;
                }
        }
    }
    std::vector<std::string> out;
    // The second pass prints in entry order. If 0010 is linked to 0011, the merged line appears
    // where 0010 stood and the line of 0011 is dropped.
    for (std::size_t i = 0; i < entries.size(); ++i) {
        const std::string line = entries[i].substr(8);
        std::string merged = line;
        bool print = true;
        for (const Pair& p : pairs) {
            if (!p.Complete()) continue;
            if (p.Key.substr(0, 4) == code(i)) {
                const auto gram = static_cast<std::size_t>(p.Gram);
                merged = MergedLine(line, entries[gram].substr(8));
                // Being the kilogram side outweighs being the gram side of an earlier pair, so
                // such an entry prints after all.
                print = true;
                break;
            }
            if (p.Link == code(i)) print = false;
        }
        if (print) out.push_back(merged);
    }
    return out;
}

}  // namespace shared::invoice
