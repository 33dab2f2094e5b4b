// The hand-held order number import: Z files of the exchange folder read as text; ordernum
// (slot 15) written from customer (1) and the day's invprod lines (4) of the round, valued
// through product (2), prdprice (3) and discount (5).
#include "platform/os/FileNumbers.h"
#include "vezo/handheld/ImportOrdNum.h"

#include <cctype>

#include "platform/os/File.h"
#include "platform/os/Paths.h"
#include "platform/xbase/Calls.h"
#include "shared/records/DateEntry.h"
#include "shared/records/RecordFields.h"
#include "shared/records/Tables.h"
#include "shared/text/DateHelpers.h"
#include "shared/text/TextHelpers.h"
#include "vezo/core/Slots.h"
#include "vezo/core/State.h"
#include "vezo/handheld/ImportRun.h"
#include "vezo/products/Pricing.h"
#include "vezo/sales/SalesLines.h"

namespace vezo {

namespace {

constexpr int kCustSlot = 1, kLineSlot = 4, kOrderSlot = 15;

// A line has one character that is not read, then the customer at offset 1 (4 characters), the
// round at 5 (2) and the order number at 7 (16). Eight zeros from offset 1 mark the leading line,
// which both the check and the import pass over.
bool FirstLine(const std::string& line) {
    return line.substr(1, 8) == "00000000";
}

}  // namespace

shared::HhFileRead ReadOrdNumFile(const std::string& path) {
    shared::HhFileRead r;
    std::string bytes;
    if (!shared::ReadHhBytes(path, bytes, r)) return r;
    const std::vector<std::string> lines = shared::TextLines(bytes);
    for (std::size_t i = 0; i < lines.size(); ++i) {
        const std::string& line = lines[i];
        if (FirstLine(line)) continue;
        // Holds the line's number, counted from 1, while it is checked, so a fault returned below
        // names its line; it goes back to 0 once the whole file has passed.
        r.record = static_cast<int>(i + 1);
        if (line.size() < 7) {
            r.fault = "the line has no customer and round";
            return r;
        }
        // Blanks around the code are trimmed and a wholly blank field passes, but a blank inside
        // the code is refused.
        for (char ch : shared::Trim(line.substr(1, 4)))
            if (!std::isalnum(static_cast<unsigned char>(ch))) {
                r.fault = "the customer field is not a code";
                return r;
            }
        for (char ch : line.substr(5, 2))
            if (ch != ' ' && !std::isdigit(static_cast<unsigned char>(ch))) {
                r.fault = "the round is not a number";
                return r;
            }
    }
    r.record = 0;
    r.ok = true;
    // The line of zeros is kept as a record too, so ImportOrdNum must skip it again. Padding to 23
    // guarantees that the 16 characters from offset 7 can be cut from a short line.
    for (const std::string& line : lines) r.records.push_back({shared::PadRight(line, 23)});
    return r;
}

void ImportOrdNum(State& s, HhRun& run, const std::string& name, const std::string& date,
                  const std::vector<std::vector<std::string>>& records) {
    shared::Core& c = s.core;
    CloseTables(s);
    shared::OpenTable(c, "customer", kCustSlot, "CODE", 1);
    shared::OpenTable(c, "product", kProductSlot, "CODE", 2);
    shared::OpenTable(c, "prdprice", kPriceSlot, "CODE", 11);
    shared::OpenTable(c, "invprod", kLineSlot, "CCODE", 12);
    shared::OpenTable(c, "discount", kDiscountSlot, "CUST", 15);
    if (s.ContractLevel != 0) {
        shared::OpenTable(c, "creditor", kCreditorSlot, "CODE", 23);
        shared::OpenTable(c, "contract", kContractSlot, "GROUP", 24);
    }
    shared::OpenTable(c, "ordernum", kOrderSlot, "CODE", 25);
    xb::Table* lines = c.DbHandle[kLineSlot];
    for (const auto& r : records) {
        const std::string& line = r[0];
        if (FirstLine(line)) continue;
        const std::string cust = shared::PadCode(line.substr(1, 4), 4);
        const std::string round = line.substr(5, 2);
        if (shared::SeekRecord(c, cust, kCustSlot) != 0) continue;
        s.CustRec = c.RecStr;
        if (run.Progress) run.Progress("  " + shared::FieldAt(s.CustRec, 6, 25));
        LoadPricing(s, s.CustRec, kCustomerRec);
        // Sets TransWeek and DayNo from the file's date; the key and the day below are read from
        // them, so this must come first.
        shared::SetWeekOf(c, date);
        const std::string key = cust + c.TransWeek;
        const int day = c.DayNo;
        std::vector<std::string> dayLines;
        // A seek result of 2 still enters the loop, as it may stand on a later key; the key test
        // inside ends the walk at the first line of another customer or week.
        for (int rc = shared::SeekRecord(c, key, kLineSlot);
             (rc == 0 || rc == 2) && !xb::d4eof(lines); rc = xb::d4skip(lines, 1)) {
            const std::string l = shared::ReadRecord(c, kLineSlot);
            if (l.substr(1, 12) != key) break;
            // The round is compared as text, so " 3" and "03" are different rounds. Lines without
            // a quantity on this day add no value.
            if (shared::FieldAt(l, 47, 2) == round && DayQty(l, day) != 0) dayLines.push_back(l);
        }
        double value = 0;
        for (const std::string& l : dayLines) {
            const std::string prod = shared::FieldAt(l, 14, 4);
            GetDiscount(s, prod);
            GetPrice(s, prod, date, kPriceSlot);
            const std::string priced = CalcSaleLine(s, DayQty(l, day));
            // The amounts at columns 1 and 17 are added and the one at 9 taken off: 10.00, 1.00
            // and 0.90 give 9.90.
            value += shared::FieldVal(priced, 1) - shared::FieldVal(priced, 9) +
                     shared::FieldVal(priced, 17);
        }
        // Columns of the new record: order number 2-17, customer 18-21, round 22-23, date 24-31,
        // value 32-39, payment details 40-64, blank at first.
        std::string rec = " " + line.substr(7, 16) + cust + round + date +
                          shared::FormatMoney(value, 8) + std::string(25, ' ');
        const std::int32_t recNo = OrderRecordFor(c, kOrderSlot, cust + date + round);
        // Payment details are carried over only from a record of the same customer; a record of
        // another code is overwritten whole. They must be read before RecStr takes the new record.
        if (recNo != 0 && shared::FieldAt(c.RecStr, 18, 4) == cust) {
            const std::string paid = shared::FieldAt(c.RecStr, 40, 25);
            if (!shared::Trim(paid).empty()) shared::PutField(rec, 40, 25, paid);
        }
        c.RecStr = rec;
        if (shared::WriteRecord(c, kOrderSlot, recNo) != 0) {
            // A failed write ends the file's remaining lines; the orders written before it stay,
            // and the tables are still closed below.
            run.Refused.push_back(name + ": the order number of customer " + cust +
                                  " could not be written");
            break;
        }
    }
    CloseTables(s);
}

}  // namespace vezo
