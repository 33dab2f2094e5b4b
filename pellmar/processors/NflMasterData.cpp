// The National Foods components for the normal customers: the day's sell-through (sales per
// customer and product), the customer master data with their postcodes, and the distributor's
// own products (those without a processor number). Each records its date after createfile.
#include <memory>
#include <stdexcept>

#include "pellmar/core/State.h"
#include "pellmar/processors/NFLtran.h"
#include "pellmar/processors/NflComponents.h"
#include "pellmar/processors/TransferDates.h"
#include "platform/automation/Automation.h"
#include "platform/forms/Constants.h"
#include "platform/xbase/Calls.h"
#include "shared/records/DateEntry.h"
#include "shared/records/RecordFields.h"
#include "shared/records/Tables.h"
#include "shared/schema/Tables.h"
#include "shared/text/TextHelpers.h"

namespace pellmar {

using shared::FieldAt;
namespace cu = shared::schema::customer;
namespace iv = shared::schema::invprod;
namespace pr = shared::schema::product;

// Feeds three transfer files through automation components, walking the customer and product
// tables with EveryRecord and looking up the sales rows by key. The walk stops at the first error
// the component counts, and createfile runs only when there was none. The transfer date, under its
// own number for each file, and the screen's label follow after that, so a failed run leaves both
// as they were. Counted errors and exceptions both come back as the text of ComponentErrorReport;
// an empty string means success.
std::int16_t CustomerPostcode(std::string_view line2, std::string_view line3) {
    const auto scan = [](std::string_view line) {
        std::string digits;
        // Reads from the right and stops at four digits; a non-digit met earlier throws away the
        // shorter run. "Richmond 3121 Vic" gives 3121, "Unit 5" gives nothing, and a longer run
        // such as 12345 gives its last four, 2345.
        for (std::size_t i = line.size(); i-- > 0 && digits.size() < 4;) {
            const char ch = line[i];
            if (ch >= '0' && ch <= '9')
                digits.insert(digits.begin(), ch);
            else
                digits.clear();
        }
        return digits;
    };
    std::string digits = scan(line3);
    if (digits.empty()) digits = scan(line2);
    // At most four digits come out of scan, so stoi cannot overflow and the result fits 16 bits.
    const int n = digits.empty() ? 0 : std::stoi(digits);
    // 9999 stands for no usable postcode: no digits gives 0, and "0800" gives 800, both below
    // 1000.
    return static_cast<std::int16_t>(n < 1000 ? 9999 : n);
}

namespace {

// Runs body over every record of slot in its tag order.
template <class Body>
void EveryRecord(shared::Core& c, int slot, const char* name, Body body) {
    xb::Table* db = c.DbHandle[slot];
    if (!db) throw std::runtime_error(std::string(name) + " is not open");
    int rc = xb::d4top(db);
    while (rc == 0 && !xb::d4eof(db)) {
        // The body returns false to end the walk early and true to go on, also for a record it
        // passes over. It must not move this slot's own position, because the skip below continues
        // from the current record.
        if (!body(shared::ReadRecord(c, slot))) return;
        rc = xb::d4skip(db, 1);
    }
    // A positive status is the normal end, as on an empty table or after the last record; only
    // negative ones are errors.
    if (rc < 0) throw std::runtime_error(std::string(name) + " (status " + std::to_string(rc) + ")");
}

}  // namespace

std::string NFLtran::SellThru() {
    shared::Core& c = s_.core;
    // Declared outside the try so that the catch can still hand it over; it is null when
    // CreateObject itself threw.
    std::unique_ptr<automation::Component> obj;
    try {
        obj = automation::CreateObject(kNflSellThruObject);
        shared::SetWeekOf(c, s_.PeriodFrom);
        // The seek below builds its key from customer code and week, so the sales table must be on
        // this tag first.
        shared::SelectTagOn(c, kNflSalesSlot, kNflSalesTag);
        xb::Table* sales = c.DbHandle[kNflSalesSlot];
        if (!sales) throw std::runtime_error("invprod is not open");
        bool errors = false;
        EveryRecord(c, kNflCustSlot, "customer", [&](const std::string& rec) {
            Label1[11].setCaption(FieldAt(rec, cu::NAME));
            DoEvents();
            // A comparison of text: a blank period sorts below the digits and is kept.
            if (FieldAt(rec, cu::INVPERIOD) >= "8") return true;
            const std::string code = FieldAt(rec, cu::CODE);
            // Made at the first line that is really sent, so a customer without sales that day
            // gets no voucher.
            std::shared_ptr<automation::Voucher> voucher;
            int rc = shared::SeekRecord(c, code + c.TransWeek, kNflSalesSlot,
                                        shared::EmptyKey::Seek);
            while (rc == 0 && !xb::d4eof(sales) && !errors) {
                const std::string line = shared::ReadRecord(c, kNflSalesSlot);
                // In tag order the customer's rows for the week stand together, so the first row
                // with another code or week ends the group.
                if (FieldAt(line, iv::CUSTCODE) != code || FieldAt(line, iv::DATE) != c.TransWeek)
                    break;
                // A sales row covers a week with a quantity for each day; DayNo picks the day's
                // column.
                const double qty = shared::NumVal(FieldAt(line, iv::QTY(c.DayNo)));
                const std::string prodCode = FieldAt(line, iv::PRODCODE);
                if (qty != 0 &&
                    shared::SeekRecord(c, prodCode, kNflProdSlot, shared::EmptyKey::Seek) == 0) {
                    // The seek left the product in the shared RecStr; the copy keeps it from being
                    // overwritten by later reads.
                    const std::string prod = c.RecStr;
                    const long number = SuppProductNumber(prod);
                    // A product with a supplier number goes by it, 1234 as 001234; one without
                    // goes by its own code, the same products DoProd sends.
                    const std::string ref = number != 0
                                                ? shared::IntZeroPad(std::to_string(number), 6)
                                                : prodCode + "  ";
                    if (!voucher) {
                        std::string date = s_.PeriodFrom;
                        voucher = obj->addVoucher(code + "    ", date);
                        errors = obj->errorscount() != 0;
                    }
                    if (!errors) {
                        // Six digits and nine blanks make 15 characters, the width to which DoProd
                        // pads its codes.
                        voucher->AddDetail(ref + std::string(9, ' '),
                                           shared::FormatMoney(qty * CrateFactor(s_, prod), 10));
                        errors = obj->errorscount() != 0;
                    }
                }
                rc = xb::d4skip(sales, 1);
            }
            if (rc < 0) throw std::runtime_error("invprod (status " + std::to_string(rc) + ")");
            errors = errors || obj->errorscount() != 0;
            // False also ends the walk over the customers, so nothing more is added after an
            // error.
            return !errors;
        });
        if (errors) return ComponentErrorReport("", "", obj.get());
        obj->createfile(Check3[0].Value() == forms::vbChecked);
        // The file must exist before its date is recorded: if createfile throws, the earlier
        // transfer date stays.
        WriteTransferDate(s_, kNflDates, 3, s_.PeriodFrom);
    } catch (const std::exception& e) {
        return ComponentErrorReport("", e.what(), obj.get());
    }
    Label1[6].setCaption(Text1[0].Text());
    return "";
}

std::string NFLtran::DoCust() {
    shared::Core& c = s_.core;
    std::unique_ptr<automation::Component> obj;
    try {
        obj = automation::CreateObject(kNflCustObject);
        bool errors = false;
        EveryRecord(c, kNflCustSlot, "customer", [&](const std::string& rec) {
            Label1[11].setCaption(FieldAt(rec, cu::NAME));
            DoEvents();
            if (FieldAt(rec, cu::INVPERIOD) > "7" || FieldAt(rec, cu::SUSPENDED) == "1")
                return true;
            // The third address line is tried first for the postcode, the second only when that
            // has no digits.
            std::int16_t postcode =
                CustomerPostcode(FieldAt(rec, cu::DELIVADDR(2)), FieldAt(rec, cu::DELIVADDR(3)));
            // Each text is padded to the fixed width of its column; the two last arguments are
            // sent as blanks.
            obj->AddEntity(shared::PadRight(FieldAt(rec, cu::CODE), 8),
                           shared::PadRight(FieldAt(rec, cu::NAME), 48),
                           shared::PadRight(FieldAt(rec, cu::DELIVADDR(1)), 48),
                           shared::PadRight(FieldAt(rec, cu::DELIVADDR(2)), 48),
                           shared::PadRight(FieldAt(rec, cu::DELIVADDR(3)), 48), postcode,
                           std::string(8, ' '), std::string(8, ' '));
            errors = obj->errorscount() != 0;
            return !errors;
        });
        if (errors) return ComponentErrorReport("", "", obj.get());
        obj->createfile(Check3[0].Value() == forms::vbChecked);
        WriteTransferDate(s_, kNflDates, 4, s_.PeriodFrom);
    } catch (const std::exception& e) {
        return ComponentErrorReport("", e.what(), obj.get());
    }
    Label1[7].setCaption(Text1[0].Text());
    return "";
}

std::string NFLtran::DoProd() {
    shared::Core& c = s_.core;
    std::unique_ptr<automation::Component> obj;
    try {
        obj = automation::CreateObject(kNflProdObject);
        bool errors = false;
        EveryRecord(c, kNflProdSlot, "product", [&](const std::string& prod) {
            Label1[11].setCaption(FieldAt(prod, pr::DESCRIPTN));
            DoEvents();
            // Products with a supplier number are passed over; SellThru refers to those by that
            // number and not by our code.
            if (SuppProductNumber(prod) != 0) return true;
            obj->AddEntity(shared::PadRight(FieldAt(prod, pr::CODE), 15),
                           shared::PadRight(FieldAt(prod, pr::DESCRIPTN), 48),
                           std::string(15, ' '), std::string(8, ' '), std::string(8, ' '));
            errors = obj->errorscount() != 0;
            return !errors;
        });
        if (errors) return ComponentErrorReport("", "", obj.get());
        obj->createfile(Check3[0].Value() == forms::vbChecked);
        WriteTransferDate(s_, kNflDates, 5, s_.PeriodFrom);
    } catch (const std::exception& e) {
        return ComponentErrorReport("", e.what(), obj.get());
    }
    Label1[8].setCaption(Text1[0].Text());
    return "";
}

}  // namespace pellmar
