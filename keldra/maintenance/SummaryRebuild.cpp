// The daily summary rebuild over the day's transactions.
#include "keldra/maintenance/SummaryRebuild.h"

#include <array>
#include <cmath>
#include <map>

#include "keldra/config/Pricing.h"
#include "keldra/config/Records.h"
#include "keldra/config/State.h"
#include "keldra/config/SupervisorPostings.h"
#include "keldra/maintenance/CustReadjust.h"
#include "keldra/maintenance/LedgerRebuild.h"
#include "platform/xbase/Calls.h"
#include "shared/postings/StockPostings.h"
#include "shared/pricing/PurchaseValue.h"
#include "shared/records/Core.h"
#include "shared/records/DateEntry.h"
#include "shared/records/RecordFields.h"
#include "shared/records/RecordWalk.h"
#include "shared/records/Tables.h"
#include "shared/records/WriteChecks.h"
#include "shared/schema/Tables.h"
#include "shared/text/DateHelpers.h"
#include "shared/text/TextHelpers.h"

namespace keldra {

namespace {

namespace cu = shared::schema::customer;
namespace pr = shared::schema::product;
namespace ip = shared::schema::invprod;
namespace cr = shared::schema::credit;
namespace ad = shared::schema::adjust;
namespace cp = shared::schema::cpayment;
namespace pu = shared::schema::purchase;
namespace pc = shared::schema::purcred;
namespace sm = shared::schema::summary;

using shared::FieldAt;
using shared::FieldVal;
using shared::NumVal;

constexpr int kSalesSlot = 4, kSummarySlot = 5, kPaymentSlot = 6, kPurchaseSlot = 7, kCreditSlot = 8,
              kAdjustSlot = 9, kPurCredSlot = 10;
constexpr int kCustSlot = 1;
// These two tables have tag slots that differ from their table slots, so the closing at the end
// has to name these numbers.
constexpr int kCreditorTagSlot = 23, kContractTagSlot = 24;

// The totals in the record's order.
enum Total { kSales = 1, kCost, kCredit, kAdjust, kTax, kDiscount, kPayment, kPurchase, kPurchCredit };
// The day's totals by the round of their record (2 characters, as the saves key them).
using RoundTotals = std::map<std::string, std::array<double, 10>>;

}  // namespace

// Works one day at a time: the day's transactions are summed by round in memory, the day's records
// are written from the sums, and the sums are cleared for the next day. It relies on the customer,
// product and price tables being open already and leaves them open.
void RebuildSummary(State& st, const std::string& fromYmd, const std::string& toYmd,
                    const std::function<void(const std::string&)>& day) {
    shared::Core& core = st.core();
    Pricing p(core, st.Config, st.ContractLevel);
    // Each product and day priced is read once a rebuild.
    const shared::PriceMemoRun prices(p.Memo);
    p.PeriodFrom = fromYmd;
    p.PeriodTo = toYmd;
    OpenTable(st, "invprod", kSalesSlot, "PCODE", kSalesSlot);
    OpenTable(st, "cpayment", kPaymentSlot, "CUST", kPaymentSlot);
    OpenTable(st, "credit", kCreditSlot, "PROD", kCreditSlot);
    OpenTable(st, "ADJUST", kAdjustSlot, "CUST", kAdjustSlot);
    OpenTable(st, "summary", kSummarySlot, "DATE", kSummarySlot);
    OpenTable(st, "purchase", kPurchaseSlot, "PROD", kPurchaseSlot);
    OpenTable(st, "purcred", kPurCredSlot, "PROD", kPurCredSlot);
    // The same test guards the closing at the end, so the two tables are closed just when they
    // were opened.
    if (st.ContractLevel != 0) {
        OpenTable(st, "creditor", kCreditorSlot, "CODE", kCreditorTagSlot);
        OpenTable(st, "contract", kContractSlot, "GROUP", kContractTagSlot);
    }
    const bool chargeBack = st.Config.Config3.ChargeBackOn() == "1";
    RoundTotals totals;
    // The first amount of a round creates its array with every total at zero. Total starts at 1,
    // so element 0 stays unused.
    auto add = [&](const std::string& round, Total k, double amount) { totals[round][k] += amount; };
    // Purchases go by their truck; one of truck 0 goes into no record.
    auto addByTruck = [&](long truck, Total k, double amount) {
        // The key of a record has two characters for the round, which is why the range ends at 99.
        if (truck >= 1 && truck <= 99) add(shared::IntPadLeft(std::to_string(truck), 2), k, amount);
    };
    // The codes of a table in slot 1 or 2, in code order.
    auto codesOf = [&](int slot, const shared::schema::Col& col) {
        // Taking the codes out first means the day loop does not depend on where the table stands,
        // and one pass serves the whole range. A table that is not open gives an empty list.
        std::vector<std::string> out;
        if (xb::Table* t = core.DbHandle[static_cast<std::size_t>(slot)])
            for (int rc = xb::d4top(t); rc == 0; rc = xb::d4skip(t, 1))
                out.push_back(FieldAt(shared::ReadRecord(core, slot), col));
        return out;
    };
    std::vector<std::string> products = codesOf(kProductSlot, pr::CODE);
    // Each customer's code and the round of its entries, and the contra account that takes its
    // contract sales; the rebuild changes none of them.
    std::vector<std::pair<std::string, std::string>> customers;
    std::map<std::string, std::string> roundOf, contraOf;
    if (xb::Table* t = core.DbHandle[kCustSlot])
        for (int rc = xb::d4top(t); rc == 0; rc = xb::d4skip(t, 1)) {
            const std::string rec = shared::ReadRecord(core, kCustSlot);
            const std::string code = FieldAt(rec, cu::CODE);
            customers.emplace_back(code, shared::SummaryRound(rec));
            roundOf[code] = shared::SummaryRound(rec);
            const long n = shared::ToInt(FieldAt(rec, cu::CONTRAACCT));
            // Only 1 to 5 name an account; anything else falls back to the first one. So 3 takes
            // element 2, while 0 or 9 takes element 0.
            contraOf[code] = st.ContraCodes[static_cast<std::size_t>(n >= 1 && n <= 5 ? n - 1 : 0)];
        }
    // The round of a sales line's or a credit's entries: its customer's, its contra account's for
    // a contract line; blank for a customer not on file.
    auto roundOfLine = [&](const std::string& cust, bool contract) {
        // A contract line counts in the round of the account that carries its charge, not in that
        // of the customer who had the delivery.
        const auto it = roundOf.find(contract ? contraOf[cust] : cust);
        return it == roundOf.end() ? std::string(2, ' ') : it->second;
    };
    // Days written yyyymmdd compare as text in calendar order. Both ends are included, and a first
    // day later than the last one leaves the summary untouched.
    for (std::string d = fromYmd; !(d > toYmd); d = shared::AddDays(d, 1)) {
        day(d);
        // Sets the week and the day number in core, and both are copied at once because the calls
        // below work through the same core. Sales are stored a week to a line, so the week finds
        // the line and the day number picks the quantity column.
        shared::SetWeekOf(core, d);
        const int dayNo = core.DayNo;
        const std::string week = core.TransWeek;
        // Sales of the day by the round of the customer whose balance they changed.
        for (const std::string& prod : products) {
            shared::WalkFrom(
                core, kSalesSlot, prod + week,
                [&](const std::string& r) { return FieldAt(r, ip::PRODCODE) == prod && FieldAt(r, ip::DATE) == week; },
                [&](const std::string& line) {
                    LoadPricing(p, line, kSalesLine);
                    const long q = shared::ToInt(FieldAt(line, ip::QTY(dayNo)));
                    if (q == 0) return;
                    // Compared as text: an INVOICE_CO of "3" is an ordinary line and "8" a
                    // contract line, with "7" itself on the contract side.
                    const bool contract = !(FieldAt(line, ip::INVOICE_CO) < "7");
                    const std::string t = roundOfLine(FieldAt(line, ip::CUSTCODE), contract);
                    if (!contract) {
                        GetPrice(p, prod, d, kPriceSlot);
                        // The result is one string of amounts read by position, 8 apart: sales at
                        // 1, discount at 9, tax at 17 and cost at 25. The credits further down
                        // read the same layout.
                        const std::string v = CalcSaleLine(p, q);
                        add(t, kSales, FieldVal(v, 1));
                        add(t, kCost, FieldVal(v, 25));
                        add(t, kTax, FieldVal(v, 17));
                        add(t, kDiscount, FieldVal(v, 9));
                        return;
                    }
                    // A contract line: the charge of this day only.
                    p.PeriodFrom = d;
                    p.PeriodTo = d;
                    // The charge comes back in core.RecStr, so both amounts have to be taken
                    // before CalcWeekValue puts its own result there.
                    GetContractVal(p, line);
                    add(t, kSales, FieldVal(core.RecStr, 1));
                    add(t, kTax, FieldVal(core.RecStr, 9));
                    // With charge back on, the week value is added to sales and to cost alike,
                    // which leaves the margin unchanged. A contract charge of 100 with a week
                    // value of 30 gives sales of 130 and a cost of 30.
                    if (chargeBack) {
                        CalcWeekValue(p, line);
                        add(t, kSales, FieldVal(core.RecStr, 1));
                        add(t, kTax, FieldVal(core.RecStr, 9));
                        add(t, kCost, FieldVal(core.RecStr, 1));
                    }
                });
        }
        // Credits of ordinary customers, priced on the delivery they refer to.
        for (const std::string& prod : products) {
            shared::WalkFrom(
                core, kCreditSlot, prod + d,
                [&](const std::string& r) { return FieldAt(r, cr::PRODCODE) == prod && FieldAt(r, cr::DATE) == d; },
                [&](const std::string& c) {
                    LoadPricing(p, c, kCreditLine);
                    const long q = shared::ToInt(FieldAt(c, cr::QTY));
                    if (q == 0 || !(FieldAt(c, cr::INVCON) < "7")) return;
                    // The price is that of the delivery date, but the amount counts on day d. A
                    // credit entered on Friday for Tuesday's delivery takes Tuesday's price and
                    // lands in Friday's record.
                    GetPrice(p, prod, FieldAt(c, cr::DELIVDATE), kPriceSlot);
                    const std::string v = CalcSaleLine(p, q);
                    const std::string t = roundOfLine(FieldAt(c, cr::CODE), false);
                    // The credit has a total of its own and is added as a positive amount, while
                    // its tax and discount reduce those of the sales. With 50 of tax so far, a
                    // credit of 20 with 2 of tax gives 20 in credits and leaves 48 in tax.
                    add(t, kCredit, FieldVal(v, 1));
                    add(t, kTax, -FieldVal(v, 17));
                    add(t, kDiscount, -FieldVal(v, 9));
                });
        }
        // Adjustments (their GST apart, in the tax) and payments by the customer's round.
        for (const auto& [code, r] : customers) {
            shared::WalkFrom(
                core, kAdjustSlot, code + d,
                [&](const std::string& a) { return FieldAt(a, ad::CUSTCODE) == code && FieldAt(a, ad::DATE) == d; },
                [&](const std::string& a) {
                    // The stored total includes the GST, so it is split: 110 with 10 of GST puts
                    // 100 into adjustments and 10 into tax.
                    const double gst = NumVal(FieldAt(a, ad::ADJGST));
                    add(r, kAdjust, NumVal(FieldAt(a, ad::ADJTOTAL)) - gst);
                    add(r, kTax, gst);
                });
            shared::WalkFrom(
                core, kPaymentSlot, code + d,
                [&](const std::string& a) { return FieldAt(a, cp::CUSTCODE) == code && FieldAt(a, cp::DATE) == d; },
                [&](const std::string& a) { add(r, kPayment, NumVal(FieldAt(a, cp::PAYAMOUNT))); });
        }
        // Purchases and returns valued as their saves value them (cost with levy and tax on the
        // date), by their truck.
        shared::SetPurchasePricing(p, st.Config);
        // One walk serves both tables, which differ only in their columns and in the total they
        // feed. It comes after the sales and credits because p now holds purchase terms; the next
        // day's lines load their own through LoadPricing.
        auto purchases = [&](int slot, const shared::schema::Col& prodCol, const shared::schema::Col& dateCol,
                             const shared::schema::Col& qtyCol, const shared::schema::Col& truckCol, Total k) {
            for (const std::string& prod : products) {
                shared::WalkFrom(
                    core, slot, prod + d,
                    [&](const std::string& r) { return FieldAt(r, prodCol) == prod && FieldAt(r, dateCol) == d; },
                    [&](const std::string& r) {
                        // Under the usual rounding mode nearbyint takes halves to the even number,
                        // so 2.5 gives 2 and 3.5 gives 4. After that lround only changes the type.
                        const long q = std::lround(std::nearbyint(NumVal(FieldAt(r, qtyCol))));
                        addByTruck(shared::ToInt(FieldAt(r, truckCol)), k,
                                   shared::ValuePurchase(p, core, st.Config, prod, d, q).Value());
                    });
            }
        };
        purchases(kPurchaseSlot, pu::PRODCODE, pu::DATE, pu::QTY, pu::TRUCK, kPurchase);
        // Returns are added as positive amounts to their own total and are not taken off the
        // purchases.
        purchases(kPurCredSlot, pc::PRODCODE, pc::DATE, pc::QTY, pc::TRUCK, kPurchCredit);
        // The day's records, every one on file rewritten whole (zeros where nothing counts now),
        // the others appended where there is something to count.
        if (core.DbHandle[kSummarySlot])
            shared::WalkFrom(
                core, kSummarySlot, d, [&](const std::string& r) { return FieldAt(r, sm::DATE) == d; },
                [&](const std::string& r) { totals.try_emplace(FieldAt(r, sm::ROUND)); });
        // The rounds of stored records were joined in with try_emplace, which adds zeros for a
        // missing round and leaves sums already made alone.
        for (auto& [round, tot] : totals) {
            const std::string key = d + round;
            long recNo = 0;
            if (xb::Table* t = core.DbHandle[kSummarySlot]) {
                // A seek can stop on a neighbouring record, so the 8 characters of the date and
                // the 2 of the round are compared again. If they differ, recNo stays 0 and the
                // record is appended.
                if (xb::d4seek(t, key) == 0 && FieldAt(shared::ReadRecord(core, kSummarySlot), 2, 10) == key)
                    recNo = xb::d4recNoLow(t);
            }
            bool any = recNo != 0;
            // A stored record is always rewritten; a new one needs at least one total that is not
            // zero.
            for (int k = 1; k <= 9; ++k) any = any || tot[static_cast<std::size_t>(k)] != 0;
            if (any) {
                // The leading blank is the byte that marks a dBASE record as not deleted, which is
                // why the key is read from position 2 above.
                std::string rec = " " + key;
                for (int k = 1; k <= 9; ++k) {
                    const double v = tot[static_cast<std::size_t>(k)];
                    // Tested before the text is built, so a figure too wide for its field never
                    // reaches the file. The exception ends the whole rebuild, and Command1_Click
                    // rolls back the days already written.
                    if (!MoneyFits(v, sm::SALESTOTAL.len)) throw RebuildTooLarge(TooLarge("summary " + key, v));
                    rec += FormatMoney(v, sm::SALESTOTAL.len);
                }
                rec += " ";
                // WriteRecord takes the record from core.RecStr, so this has to be set just before
                // the call.
                core.RecStr = rec;
                if (core.DbHandle[kSummarySlot] && WriteRecord(st, kSummarySlot, static_cast<std::int32_t>(recNo)) != 0)
                    throw shared::WriteFailed("summary", "the record of " + key + " could not be written");
            }
        }
        // Without this the day's sums would run on into the next day's records.
        totals.clear();
    }
    CloseSlot(core, kSalesSlot, {kSalesSlot});
    CloseSlot(core, kPaymentSlot, {kPaymentSlot});
    CloseSlot(core, kCreditSlot, {kCreditSlot});
    CloseSlot(core, kAdjustSlot, {kAdjustSlot});
    CloseSlot(core, kSummarySlot, {kSummarySlot});
    CloseSlot(core, kPurchaseSlot, {kPurchaseSlot});
    CloseSlot(core, kPurCredSlot, {kPurCredSlot});
    if (st.ContractLevel != 0) {
        CloseSlot(core, kCreditorSlot, {kCreditorTagSlot});
        CloseSlot(core, kContractSlot, {kContractTagSlot});
    }
}

}  // namespace keldra
