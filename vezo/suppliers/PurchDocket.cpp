// The purchases report by docket ("By Docket Number"): the chosen supplier's purchases of the
// period by delivery date and docket number, each docket closed by its summary line, then its
// purchase credits the same way when they carry dockets. Reads purchase (tag DOCKET), purcred
// (tag DOCKET), product and prdprice; writes the report file only.
#include "platform/forms/Constants.h"
#include "platform/xbase/Calls.h"
#include "shared/records/RecordFields.h"
#include "shared/records/Tables.h"
#include "shared/reports/ReportText.h"
#include "shared/schema/Tables.h"
#include "shared/text/DateHelpers.h"
#include "shared/text/TextHelpers.h"
#include "vezo/core/State.h"
#include "vezo/suppliers/PurchRep.h"

namespace vezo {

namespace {

namespace prd = shared::schema::product;
using shared::FieldAt;
using shared::FormatMoney;

constexpr int kProdSlot = 2;

// Litres, amount, tax, and amount with tax, 10 characters each.
std::string Figures4(const std::array<double, 3>& f) {
    // The fourth figure is not stored but added here: amount 100.00 and tax 10.00 print 110.00.
    return FormatMoney(f[0], 10) + FormatMoney(f[1], 10) + FormatMoney(f[2], 10) +
           FormatMoney(f[1] + f[2], 10);
}

}  // namespace

// Serves purchases and credits alike, as supplier, date, product and quantity stand in the same
// columns in both; only the docket's column differs. It adds to totals without clearing them, so
// the caller passes zeros.
void PurchRep::DocketSection(int slot, int tagSlot, int docketCol, std::array<double, 3>& totals) {
    shared::Core& c = s_.core;
    const bool detail = Check3.Value() != forms::vbChecked;
    xb::Table* t = c.DbHandle[static_cast<std::size_t>(slot)];
    xb::d4tagSelect(t, c.TagHandle[static_cast<std::size_t>(tagSlot)]);
    bool open = false;
    std::string date, docket;
    std::array<double, 3> sums{};
    // Prints the date and docket still held, so it must run before they are replaced.
    auto close = [&] {
        if (detail) Run.Print("# 1" + std::string(150, '_'));
        Run.Print(" " + shared::YmdToDmy(date) + " " + docket + std::string(41, ' ') +
                  Figures4(sums));
        if (detail) Run.Print("");
        sums = {};
    };
    // kAfter means no key matched and the table stands on the next higher one, so a period that
    // starts on a day without records begins at the next.
    for (int rc = xb::d4seek(t, code_ + s_.PeriodFrom); rc == 0 || rc == xb::kAfter;
         rc = xb::d4skip(t, 1)) {
        // The added blanks let the docket be read even from a record that ends before that column.
        const std::string rec = shared::ReadRecord(c, slot) + std::string(8, ' ');
        // Dates in year-month-day order compare correctly as text.
        if (FieldAt(rec, 2, 4) != code_ || FieldAt(rec, 6, 8) > s_.PeriodTo) break;
        const std::string recDate = FieldAt(rec, 6, 8), recDocket = FieldAt(rec, docketCol, 8);
        // The same docket number on another date counts as another docket.
        if (open && (recDate != date || recDocket != docket)) close();
        if (!open || recDate != date || recDocket != docket) {
            open = true;
            date = recDate;
            docket = recDocket;
        }
        const std::string prodCode = FieldAt(rec, 14, 4);
        shared::SeekRecord(c, prodCode, kProdSlot);
        const std::string prod = c.RecStr;
        const long qty = static_cast<long>(shared::NumVal(FieldAt(rec, 18, 5)));
        const auto [amount, tax] = Price(FieldAt(prod, prd::CODE), date, qty);
        const double litres = static_cast<double>(qty) * shared::NumVal(FieldAt(prod, prd::LITRES));
        const std::array<double, 3> line{litres, amount, tax};
        // close clears sums for each docket, while totals run on to the end of the section.
        for (std::size_t i = 0; i < 3; ++i) {
            sums[i] += line[i];
            totals[i] += line[i];
        }
        if (detail)
            Run.Print(" " + shared::YmdToDmy(date) + " " + docket + " " + prodCode + " " +
                      shared::PadRight(shared::ReportText(FieldAt(prod, prd::DESCRIPTN)), 25) +
                      shared::IntPadLeft(FieldAt(rec, 18, 5), 10) + Figures4(line));
    }
    // No later record closes the last docket, and open stays false when none was found.
    if (open) close();
}

void PurchRep::ByDocket() {
    std::array<double, 3> purchases{};
    DocketSection(4, 4, 23, purchases);
    Run.Print("# 1" + std::string(150, '_'));
    Run.Print(std::string(26, ' ') + "Purchase Totals" + std::string(20, ' ') +
              Figures4(purchases));
    // Credits without a docket field cannot be grouped this way, so the report ends with the
    // purchases.
    if (credDocketWidth_ == 0) return;
    // Credits have their own totals and are not taken off the purchases.
    std::array<double, 3> credits{};
    Run.Print("");
    Run.Print("# 5Purchase Credits");
    // The docket starts at column 25 here, not 23, because the two-character truck stands before
    // it.
    DocketSection(6, 7, 25, credits);
    Run.Print("# 1" + std::string(150, '_'));
    Run.Print(std::string(26, ' ') + "Purchase Credit Totals" + std::string(13, ' ') +
              Figures4(credits));
}

}  // namespace vezo
