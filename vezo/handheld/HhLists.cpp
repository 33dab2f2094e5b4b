// The customers' hand-held product lists: showing, saving over freed records, adding one product
// for everyone, building all lists from the sales of recent weeks, and the round's report lines.
// Reads customer, product and invprod; writes hhorder and report file 1.
#include "vezo/handheld/HhLists.h"

#include <utility>

#include "platform/os/FileNumbers.h"
#include "platform/xbase/Calls.h"
#include "shared/records/Core.h"
#include "shared/records/RecordFields.h"
#include "shared/records/Tables.h"
#include "shared/reports/ReportText.h"
#include "shared/schema/Tables.h"
#include "shared/text/DateHelpers.h"
#include "shared/text/TextHelpers.h"

namespace vezo {

namespace hh = shared::schema::hhorder;
namespace pr = shared::schema::product;
namespace cu = shared::schema::customer;
namespace ip = shared::schema::invprod;

namespace {

// Keeps a customer's product list as hhorder records, each holding customer code, product code and
// group. OpenHhTables comes first, and the functions then seek with tag CODE selected, which the
// report changes and puts back. Saving marks the old records as freed and writes the lines over
// freed ones, so the table grows only when none is left. A false result means a write or the
// emptying failed midway; what was already written stays, and undoing it is left to the caller.
std::string NewRecord(const std::string& cust, const std::string& prod, const std::string& group) {
    std::string rec(hh::kWidth, ' ');
    shared::PutField(rec, hh::CUSTCODE, cust);
    shared::PutField(rec, hh::PRODCODE, prod);
    shared::PutField(rec, hh::PRODGROUP, group);
    return rec;
}

// Record number 0 adds a record, another number overwrites that one. RecStr is replaced, so text
// still needed from it must be copied before.
bool Write(shared::Core& c, std::string rec, std::int32_t recNo) {
    c.RecStr = std::move(rec);
    return shared::WriteRecord(c, kHhListSlot, recNo) == 0;
}

// Whether the customer already has the product (tag CODE selected).
bool HasProduct(shared::Core& c, const std::string& cust, const std::string& prod) {
    // Customer and product code lie side by side from column 2, so the eight characters are
    // compared as one key.
    return shared::SeekRecord(c, cust + prod, kHhListSlot) == 0 &&
           shared::FieldAt(c.RecStr, 2, 8) == cust + prod;
}

// The customer's records (number and text) in the selected tag's order.
std::vector<std::pair<std::int32_t, std::string>> RecordsOf(shared::Core& c,
                                                            const std::string& cust) {
    // The records are gathered before a caller changes one. Changing a key moves the record in the
    // index, and a walk still under way could then skip records or end early.
    std::vector<std::pair<std::int32_t, std::string>> out;
    xb::Table* t = c.DbHandle[kHhListSlot];
    if (shared::SeekRecord(c, cust, kHhListSlot) != 0) return out;
    for (; !xb::d4eof(t); xb::d4skip(t, 1)) {
        std::string rec = shared::ReadRecord(c, kHhListSlot);
        if (shared::FieldAt(rec, hh::CUSTCODE) != cust) break;
        out.emplace_back(static_cast<std::int32_t>(xb::d4recNoLow(t)), std::move(rec));
    }
    return out;
}

}  // namespace

void OpenHhTables(shared::Core& c, bool withSales) {
    shared::OpenTable(c, "customer", kHhCustSlot, "CODE", 1);
    // These lookups just fetch the second tag's handle; CODE stays the selected one.
    c.TagHandle[2] = xb::d4tag(c.DbHandle[kHhCustSlot], "NAME");
    shared::OpenTable(c, "product", kHhProdSlot, "CODE", kHhProdTag);
    shared::OpenTable(c, "hhorder", kHhListSlot, "CODE", kHhCodeTag);
    c.TagHandle[kHhGroupTag] = xb::d4tag(c.DbHandle[kHhListSlot], "GROUP");
    // AutoCreateLists needs the sales table, so it has to be opened with withSales true.
    if (withSales) shared::OpenTable(c, "invprod", kHhSalesSlot, "CCODE", kHhSalesTag);
}

// The code takes positions 0 to 3, the description 5 to 29 and the group 31 to 34, 35 characters
// in all. SaveHHprods cuts the code and group back out at these positions, so the two must change
// together.
std::string HhProdLine(const std::string& prodRec) {
    return shared::PadRight(shared::FieldAt(prodRec, pr::CODE), 4) + " " +
           shared::PadRight(shared::FieldAt(prodRec, pr::DESCRIPTN), 25) + " " +
           shared::PadRight(shared::FieldAt(prodRec, pr::GROUP), 4);
}

std::vector<std::string> GetHHprods(shared::Core& c, const std::string& cust) {
    std::vector<std::string> lines;
    for (const auto& [recNo, rec] : RecordsOf(c, cust)) {
        // A product no longer on file gives no line, though its record stays in the table.
        if (shared::SeekRecord(c, shared::FieldAt(rec, hh::PRODCODE), kHhProdSlot) != 0) continue;
        lines.push_back(HhProdLine(c.RecStr));
    }
    return lines;
}

shared::LoadStamp StampHHprods(shared::Core& c, const std::string& cust) {
    shared::LoadStamp stamp;
    // Takes in the records of products no longer on file too, which GetHHprods leaves out.
    for (auto& [recNo, rec] : RecordsOf(c, cust)) stamp.Add(kHhListSlot, recNo, std::move(rec));
    return stamp;
}

bool SaveHHprods(shared::Core& c, const std::string& cust, const std::vector<std::string>& lines) {
    for (auto& [recNo, rec] : RecordsOf(c, cust)) {
        // Overwriting both codes takes the record out of the customer's list and puts it under the
        // freed key. The old group stays until the record is used again.
        shared::PutField(rec, 2, 8, kHhFreed);
        if (!Write(c, rec, recNo)) return false;
    }
    for (const std::string& line : lines) {
        std::int32_t recNo = 0;
        // Freed records of other customers serve as well. Each write gives the record a real key,
        // so the next seek finds another: with three freed records in the table, five lines
        // overwrite three and add two.
        if (shared::SeekRecord(c, kHhFreed, kHhListSlot) == 0)
            recNo = static_cast<std::int32_t>(xb::d4recNoLow(c.DbHandle[kHhListSlot]));
        // A line shorter than 31 characters would make substr throw; padding gives it a blank
        // group instead.
        const std::string l = shared::PadRight(line, 35);
        if (!Write(c, NewRecord(cust, l.substr(0, 4), l.substr(31, 4)), recNo)) return false;
    }
    return true;
}

bool AddProdForAll(shared::Core& c, const std::string& prodRec) {
    // Copied out first, since prodRec is a reference and may be RecStr itself, which the loop
    // overwrites.
    const std::string prod = shared::FieldAt(prodRec, pr::CODE);
    const std::string group = shared::FieldAt(prodRec, pr::GROUP);
    xb::Table* customers = c.DbHandle[kHhCustSlot];
    for (int rc = xb::d4top(customers); rc == 0 && !xb::d4eof(customers);
         rc = xb::d4skip(customers, 1)) {
        const std::string cust = shared::FieldAt(shared::ReadRecord(c, kHhCustSlot), cu::CODE);
        // Customers who have the product keep their record, so running this twice adds nothing the
        // second time.
        if (HasProduct(c, cust, prod)) continue;
        if (!Write(c, NewRecord(cust, prod, group), 0)) return false;
    }
    return true;
}

bool AutoCreateLists(shared::Core& c, const std::string& weekStart, int weeks) {
    // Empties the whole table, including lists edited by hand and freed records; the lists are
    // then built from sales alone.
    if (xb::d4zap(c.DbHandle[kHhListSlot]) != 0) return false;
    xb::Table* customers = c.DbHandle[kHhCustSlot];
    xb::Table* sales = c.DbHandle[kHhSalesSlot];
    for (int rc = xb::d4top(customers); rc == 0 && !xb::d4eof(customers);
         rc = xb::d4skip(customers, 1)) {
        const std::string cust = shared::FieldAt(shared::ReadRecord(c, kHhCustSlot), cu::CODE);
        // Week 0 is the one starting at weekStart, so 5 weeks reach back 28 days.
        for (int w = 0; w < weeks; ++w) {
            const std::string key = cust + shared::AddDays(weekStart, -7 * w);
            if (shared::SeekRecord(c, key, kHhSalesSlot) != 0) continue;
            for (; !xb::d4eof(sales); xb::d4skip(sales, 1)) {
                const std::string line = shared::ReadRecord(c, kHhSalesSlot);
                // The key is four characters of customer code and eight of date, the same twelve
                // that follow the deletion mark in the sales record.
                if (line.substr(1, 12) != key) break;
                const std::string prod = shared::FieldAt(line, ip::PRODCODE);
                if (shared::SeekRecord(c, prod, kHhProdSlot) != 0) continue;
                // Copied because HasProduct reads into RecStr, and the group is needed after it.
                const std::string p = c.RecStr;
                // Only odd flag values pass, that is those with the lowest bit set: 1 and 3 do, 0
                // and 2 don't.
                if (shared::ToInt(shared::FieldAt(p, pr::PRODFLAGS)) % 2 != 1) continue;
                if (shared::FieldAt(p, pr::DISCONTIN) == "1") continue;
                // A product sold in several weeks, or on several lines of one week, gets a single
                // record.
                if (HasProduct(c, cust, prod)) continue;
                if (!Write(c, NewRecord(cust, prod, shared::FieldAt(p, pr::GROUP)), 0))
                    return false;
            }
        }
    }
    return true;
}

// Report file 1 must already be open. The result counts the customers printed, so 0 means the
// round had no list and the file holds just its heading.
int WriteCustProdList(shared::Core& c, const std::string& round) {
    os::FileTable& files = c.Files;
    files.print(1, " 9 74  2 4  725 37 4 4225");
    files.print(1, " Customer Product List ");
    files.print(1, "");
    files.print(1, " Code Customer" + std::string(22, ' ') + "Code Product" + std::string(17, ' '));
    xb::Table* t = c.DbHandle[kHhListSlot];
    // A heading is printed when the customer code changes, which relies on this tag keeping a
    // customer's records together.
    xb::d4tagSelect(t, c.TagHandle[kHhGroupTag]);
    int printed = 0;
    bool shown = false;
    std::string last;
    for (int rc = xb::d4top(t); rc == 0 && !xb::d4eof(t); rc = xb::d4skip(t, 1)) {
        const std::string rec = shared::ReadRecord(c, kHhListSlot);
        const std::string cust = shared::FieldAt(rec, hh::CUSTCODE);
        if (cust != last) {
            last = cust;
            // The customer is looked up once per run of records and the answer kept in shown. The
            // round is compared as text, so it must be written as the field stores it.
            shown = shared::SeekRecord(c, cust, kHhCustSlot) == 0 &&
                    shared::FieldAt(c.RecStr, cu::ROUNDNO(1)) == round;
            if (shown) {
                // Goes before each customer but the first, so the report doesn't open with a page
                // break.
                if (printed > 0) files.print(1, "OnePerPage");
                files.print(
                    1, " " + cust + " " +
                           shared::PadRight(shared::ReportText(shared::FieldAt(c.RecStr, cu::NAME)),
                                            25));
                ++printed;
            }
        }
        if (!shown) continue;
        std::string prod(4, ' '), desc(25, ' ');
        if (shared::SeekRecord(c, shared::FieldAt(rec, hh::PRODCODE), kHhProdSlot) == 0) {
            prod = shared::FieldAt(c.RecStr, pr::CODE);
            desc =
                shared::PadRight(shared::ReportText(shared::FieldAt(c.RecStr, pr::DESCRIPTN)), 25);
        }
        // The 36 spaces match the heading, where " Code Customer" and 22 blanks lead up to the
        // product column. A product not on file prints as blanks.
        files.print(1, std::string(36, ' ') + prod + " " + desc);
    }
    // The other functions seek by customer and product code, which would fail under the group tag.
    xb::d4tagSelect(t, c.TagHandle[kHhCodeTag]);
    return printed;
}

}  // namespace vezo
