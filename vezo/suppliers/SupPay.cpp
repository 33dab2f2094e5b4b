// The supplier payments report: its supplier list, its tables and its lines (header for the
// layout with or without details, one line per payment, the rule and the total).
#include "vezo/suppliers/SupPay.h"

#include <cmath>

#include "platform/xbase/Calls.h"
#include "shared/records/RecordFields.h"
#include "shared/records/Tables.h"
#include "shared/reports/ReportFile.h"
#include "shared/schema/Tables.h"
#include "shared/text/DateHelpers.h"
#include "shared/text/TextHelpers.h"
#include "vezo/core/State.h"

namespace vezo {

namespace {

namespace pay = shared::schema::spayment;
namespace det = shared::schema::spdetail;
namespace sup = shared::schema::supplier;
using shared::FieldAt;
using shared::engine::Mid;

constexpr int kReportNo = 24;
constexpr int kSuppSlot = 1, kDetailSlot = 5, kPaySlot = 6;
constexpr int kCodeTag = 16, kDateTag = 26;

}  // namespace

SupPay::SupPay(State& s) : SupplierReport(s, "SupPay", "Supplier Payments", kReportNo, 9) {}

void SupPay::Form_Load() {
    shared::Core& c = s_.core;
    c.ReportNo = kReportNo;
    shared::OpenTable(c, "Spayment", kPaySlot, "CODE", kCodeTag);
    c.TagHandle[kDateTag] = xb::d4tag(c.DbHandle[kPaySlot], "DATE");
    // DATE is made the current tag here, but Write selects its own tag on each run, as the choice
    // of supplier may have changed in between.
    xb::d4tagSelect(c.DbHandle[kPaySlot], c.TagHandle[kDateTag]);
    // Records wider than 28 characters also carry the PAYAMT10 amount. The flag keeps Write from
    // reading that field in the shorter layout, which doesn't have it.
    extended_ = xb::d4recWidth_v(c.DbHandle[kPaySlot]) > 28;
    if (s_.cfg.Config3.SuppPayDetails() == "1")
        shared::OpenTable(c, "SPdetail", kDetailSlot, "CODE", 15);
    shared::OpenTable(c, "supplier", kSuppSlot, "CODE", 1);
    Combo1.AddItem("****  All  Suppliers");
    xb::Table* t = c.DbHandle[kSuppSlot];
    for (int rc = xb::d4top(t); rc == 0; rc = xb::d4skip(t, 1)) {
        const std::string rec = shared::ReadRecord(c, kSuppSlot);
        // Four characters of code and two spaces put the name at position 7. Write depends on this
        // when it cuts the code from positions 1 to 4 and the title's name from 7 on, and "****
        // All  Suppliers" is spaced to match.
        Combo1.AddItem(FieldAt(rec, sup::CODE) + "  " + FieldAt(rec, sup::NAME));
    }
    Combo1.setListIndex(0);
}

void SupPay::Write() {
    shared::Core& c = s_.core;
    // This setting also decides in Form_Load whether SPdetail is opened, so the details lookup
    // below must stay behind the same test.
    const bool details = s_.cfg.Config3.SuppPayDetails() == "1";
    // Both layouts print at font code 9, as their layout lines say.
    Run.Header(details ? " 9102  210 1425 42 7 5310 6532" : " 9 70  210 1425 42 7 5310",
               "Payments to " + Mid(Combo1.Text(), 7, 25) + "  " + Text1[0].Text() + " to " +
                   Text1[1].Text() + " .",
               " ",
               " Date        Supplier" + std::string(20, ' ') +
                   (details ? "Cheque     Amount      Details" + std::string(22, ' ')
                            : std::string("Cheque     Amount    ")));

    const std::string code = Mid(Combo1.Text(), 1, 4);
    // A supplier's code gives a number other than zero and selects the CODE tag. The "****" entry
    // stands for all suppliers and takes the DATE tag.
    const bool one = shared::ToInt(code) != 0;
    xb::Table* t = c.DbHandle[kPaySlot];
    xb::d4tagSelect(t, c.TagHandle[one ? kCodeTag : kDateTag]);
    double total = 0;
    // Starts at the first payment on or after the start date, since kAfter reports that the seek
    // stopped on a later key. Any other result, such as the end of the file, ends the loop.
    for (int rc = xb::d4seek(t, one ? code + s_.PeriodFrom : s_.PeriodFrom);
         rc == 0 || rc == xb::kAfter; rc = xb::d4skip(t, 1)) {
        const std::string rec = shared::ReadRecord(c, kPaySlot);
        // Stopping here is enough because the CODE tag keeps one supplier's payments together in
        // date order. The date test below can stop the walk for the same reason, under either tag.
        if (one && FieldAt(rec, pay::CODE) != code) break;
        if (FieldAt(rec, pay::DATE) > s_.PeriodTo) break;
        const std::string supplier = FieldAt(rec, pay::CODE);
        const std::string name =
            shared::SeekRecord(c, supplier, kSuppSlot) == 0 ? FieldAt(c.RecStr, sup::NAME) : "";
        double amount = shared::NumVal(FieldAt(rec, pay::PAYAMOUNT));
        // The wide amount wins when it is at least one cent either way, otherwise the narrow one
        // stands. With 120.50 narrow and 0.00 wide the line shows 120.50; with -1500.00 wide it
        // shows -1500.00, which is why the size is tested without its sign.
        if (extended_) {
            const double wide = shared::NumVal(FieldAt(rec, pay::PAYAMT10));
            if (std::fabs(wide) >= 0.01) amount = wide;
        }
        total += amount;
        std::string line = " " + shared::YmdToDmy(FieldAt(rec, pay::DATE)) + "  " +
                           Stored(name, 25) + "   " + Stored(FieldAt(rec, pay::CHEQNUM), 7) +
                           shared::FormatMoney(amount, 14);
        if (details) {
            // A details text is found by supplier, date and cheque number together. The seek
            // replaces c.RecStr, which does no harm as the supplier's name was copied earlier. A
            // payment with no details record prints a blank column.
            const std::string key = supplier + FieldAt(rec, pay::DATE) + FieldAt(rec, pay::CHEQNUM);
            const bool has = shared::SeekRecord(c, key, kDetailSlot) == 0;
            line += "  " + Stored(has ? FieldAt(c.RecStr, det::PAYDETAILS) : "", 32);
        }
        Run.Print(line);
    }
    Run.Print("# 1" + std::string(160, '_'));
    // 6 + 42 = 48 characters, the width of a detail line before its amount (1+10+2+25+3+7), which
    // puts the total under the amounts.
    Run.Print(" Total" + std::string(42, ' ') + shared::FormatMoney(total, 14));
}

}  // namespace vezo
