// The hand-held sales (S) and credits (C) import: customer groups of a checked file posted to
// invprod or credit (slot 4), product stock (2), truck counts (6), the balance of the customer
// or its contra account (customer, 1), genled (7) and the daily summary (12), priced from
// prdprice (3), discount (5), creditor (13) and contract (14); the driver from the d file or
// the driver table (8).
#include "vezo/handheld/ImportSales.h"

#include "platform/forms/Runtime.h"
#include "platform/os/FileOps.h"
#include "platform/xbase/Calls.h"
#include "shared/postings/CustBalance.h"
#include "shared/postings/LedgerPostings.h"
#include "shared/postings/StockPostings.h"
#include "shared/pricing/PayAllocation.h"
#include "shared/records/DateEntry.h"
#include "shared/records/RecordFields.h"
#include "shared/records/Tables.h"
#include "shared/schema/Tables.h"
#include "shared/text/DateHelpers.h"
#include "shared/text/TextHelpers.h"
#include "vezo/core/Slots.h"
#include "vezo/core/State.h"
#include "vezo/handheld/ImportRun.h"
#include "vezo/products/Pricing.h"
#include "vezo/sales/SalesLines.h"
#include "vezo/sales/SalesSave.h"

namespace vezo {

namespace {

using shared::FieldAt;
using shared::FormatMoney;

// Slot numbers are shared by the whole program. Slot 4 holds credit or invprod depending on the
// kind being imported, so code using kLineSlot must know which of the two OpenImportTables put
// there.
constexpr int kCustSlot = 1;
constexpr int kLineSlot = 4;
constexpr int kTruckSlot = 6;
constexpr int kDriverSlot = 8;

// The amounts of a priced quantity (CalcSaleLine): amount, discount, tax, cost.
double Money(const std::string& priced, int k) {
    // k counts from 0 in columns of eight characters: k = 0 reads from position 1, and k = 3, the
    // cost, reads positions 25 to 32.
    return shared::NumVal(FieldAt(priced, 1 + 8 * k, 8));
}

bool IsContract(const std::string& custRec) {
    // Compared as text, not as a number: "8", "9" or a letter makes a contract customer, while a
    // blank or "7" does not.
    return FieldAt(custRec, 274, 1) > "7";
}

// The discount columns of a line or credit: "LD" and the litre discount, else the percentage.
std::string DiscountText(const shared::PricingValues& p) {
    // A litre discount of up to two characters gives four with its "LD", the same width as the
    // percentage cut below. UpdateCredit appends this text without positions, so the width fixes
    // where the later columns fall.
    if (p.LitreDisc != 0) return "LD" + shared::IntPadLeft(shared::DecimalText(p.LitreDisc), 2);
    return FormatMoney(p.DiscRate, 5).substr(0, 4);
}

// One, two, one and two characters make six, the width of the fixed price or the blanks that
// UpdateCredit writes in the same place for other customers.
std::string ContractOverride(const std::string& custRec) {
    return "*" + FieldAt(custRec, 357, 2) + FieldAt(custRec, 323, 1) + FieldAt(custRec, 361, 2);
}

// Gives the record the slot's table stands on now, so it must be called right after a successful
// seek, before anything else moves that table.
long RecNoOf(State& s, int slot) {
    return xb::d4recNoLow(s.core.DbHandle[static_cast<std::size_t>(slot)]);
}

// The driver of an S file: the d file of the same truck and date, else the first active
// driver of the truck's round on the day in the driver table; 0 none.
int DriverOf(State& s, HhRun& run, const std::string& name, const std::string& date) {
    const std::string dName = "d" + name.substr(1);
    // A d file that exists settles the matter even when GetDriver returns 0; the driver table is
    // then not consulted.
    if (os::exists(run.XferDir + dName)) return GetDriver(run.XferDir + dName);
    shared::Core& c = s.core;
    xb::Table* db = c.DbHandle[kDriverSlot];
    if (!db) return 0;
    // Sets DayNo, which is read on the next line and picks both the index tag and the round
    // column.
    shared::SetWeekOf(c, date);
    const int day = c.DayNo;
    xb::d4tagSelect(db, xb::d4tag(db, "DAY" + std::to_string(day)));
    // Each day has a two-character round column: day 1 at 113, day 3 at 117, day 7 at 125, ending
    // just before the flag at 127.
    const int roundCol = 113 + 2 * (day - 1);
    // A seek result of 2 enters the loop just like 0, because the round compared inside decides
    // whether the record belongs to this truck. The first record of another round ends the walk.
    for (int rc = shared::SeekRecord(c, run.HhTruck, kDriverSlot); rc == 0 || rc == 2;
         rc = xb::d4skip(db, 1)) {
        if (xb::d4eof(db)) break;
        const std::string rec = shared::ReadRecord(c, kDriverSlot);
        if (FieldAt(rec, roundCol, 2) != run.HhTruck) break;
        if (FieldAt(rec, 127, 1) == "1") return shared::ToInt(FieldAt(rec, 2, 2));
    }
    return 0;
}

// Opens the tables afresh for one file. The line table's index differs by kind: credits are sought
// by customer, date, product and truck, sales lines through the key that LineKey builds.
void OpenImportTables(State& s, bool credits) {
    shared::Core& c = s.core;
    CloseTables(s);
    shared::OpenTable(c, "customer", kCustSlot, "CODE", 1);
    shared::OpenTable(c, "product", kProductSlot, "CODE", 2);
    shared::OpenTable(c, "prdprice", kPriceSlot, "CODE", 11);
    if (credits)
        shared::OpenTable(c, "credit", kLineSlot, "CUST", 12);
    else
        shared::OpenTable(c, "invprod", kLineSlot, "CCODE", 12);
    shared::OpenTable(c, "discount", kDiscountSlot, "CUST", 15);
    shared::OpenTable(c, "truck", kTruckSlot, "TRUCK", 16);
    if (s.cfg.Config1.LedgerOn() == "1") shared::OpenTable(c, "genled", 7, "CODE", 17);
    // The same setting guards the UpdateSummary calls in both posting routines; keep the tests
    // alike, so that nothing is posted to a table that was not opened.
    if (s.cfg.Config1.SummaryOn() == "1")
        shared::OpenTable(c, "summary", kHhSummarySlot, "DATE", 29);
    // The driver table is optional, which is why DriverOf tests its slot for null before using it.
    if (os::exists(c.DataDir + "Driver.dbf"))
        shared::OpenTable(c, "driver", kDriverSlot, "CODE", 30);
    if (s.ContractLevel != 0) {
        shared::OpenTable(c, "creditor", kCreditorSlot, "CODE", 23);
        shared::OpenTable(c, "contract", kContractSlot, "GROUP", 24);
    }
}

// A summary line of nine 8-character amounts, the given ones at their places (1-based).
std::string SummaryAmounts(std::initializer_list<std::pair<int, double>> amounts) {
    // Places not named stay blank. Place k starts at offset 8 * (k - 1), so place 5 fills offsets
    // 32 to 39.
    std::string out(72, ' ');
    for (const auto& [k, v] : amounts)
        out.replace(static_cast<std::size_t>(8 * (k - 1)), 8, FormatMoney(v, 8));
    return out;
}

}  // namespace

// Walks the records once, gathering lines until the customer code changes, then posts the group
// through UpdateImport or UpdateCredit. Records of one customer must stand together: a code that
// comes back later in the file forms a second group with its own postings.
void ImportIt(State& s, HhRun& run, const std::string& name, const std::string& date,
              const std::vector<std::vector<std::string>>& records) {
    shared::Core& c = s.core;
    const bool credits = c.ReportNo == 1;
    OpenImportTables(s, credits);
    // Must follow OpenImportTables, since DriverOf may search the driver table.
    run.HhDriver = credits ? 0 : DriverOf(s, run, name, date);
    // The credit type is "0" when credit types are off.
    const bool typed =
        !records.empty() && records[0].size() > 3 && s.cfg.Config3.HhCreditTypes() == "1";

    std::string prevCust;
    bool stopped = false;
    auto closeGroup = [&] {
        if (stopped) return;
        const std::string cust = shared::PadCode(prevCust, 4);
        // An unknown customer loses its group after a message; the following groups are still
        // posted.
        if (shared::SeekRecord(c, cust, kCustSlot) != 0) {
            forms::MsgBox(c.Rt, "Customer " + cust + " not found!");
            return;
        }
        s.CustRec = c.RecStr;
        if (run.Progress) run.Progress("  " + FieldAt(s.CustRec, 6, 25));
        s.ItemCount = s.ItemNo;
        // A group can be empty when all its lines were dropped for an unknown product or a zero
        // quantity.
        if (s.ItemCount <= 0) return;
        const bool ok = credits ? UpdateCredit(s, run, date) : UpdateImport(s, run, date);
        if (!ok) {
            run.Refused.push_back(name + ": " + (credits ? "the credit" : "the sales") +
                                  " table could not be written at customer " + cust);
            stopped = true;
        }
    };
    for (const auto& r : records) {
        if (r[0] != prevCust) {
            if (!prevCust.empty()) closeGroup();
            prevCust = r[0];
            s.ItemNo = s.ItemCount = 0;
            // The single element left in each list is the unused index 0, so the first push_back
            // lands at index 1 and the index keeps step with ItemNo.
            run.HhProd.assign(1, 0);
            run.HhQty.assign(1, 0);
            run.HhCrType.assign(1, 0);
        }
        const std::string prod = shared::IntZeroPad(r[1], 4);
        const long qty = shared::ToInt(r[2]);
        // Skipped before ItemNo is raised, so dropped lines leave no gaps in the lists.
        if (shared::SeekRecord(c, prod, kProductSlot) != 0 || qty == 0) continue;
        ++s.ItemNo;
        run.HhProd.push_back(shared::ToInt(prod));
        run.HhQty.push_back(qty);
        run.HhCrType.push_back(typed ? shared::ToInt(r[3]) : 0);
    }
    // No change of code follows the last customer, so its group is closed here.
    if (!prevCust.empty()) closeGroup();
    CloseTables(s);
}

// Posts one customer's day of sales. Each line updates its weekly record, the product stock and
// the truck count, while the money is summed and goes to balance, ledger and summary once per
// group.
bool UpdateImport(State& s, HhRun& run, const std::string& date) {
    shared::Core& c = s.core;
    const std::string custRec = s.CustRec;
    const std::string cust = FieldAt(custRec, 2, 4);
    const int truck = shared::ToInt(run.HhTruck);
    shared::SetWeekOf(c, date);
    const std::string week = c.TransWeek;
    const int day = c.DayNo;
    // Stays 0 for a week that is neither the current one nor the one seven days before it; the
    // truck counts are then left alone.
    int truckBase = 0;
    if (week == c.WeekRec.WeekStartDate)
        truckBase = shared::kTruckSold;
    else if (week == shared::AddDays(c.WeekRec.WeekStartDate, -7))
        truckBase = shared::kTruckPrevSold;
    const int mode = SaleMode(s, custRec, week);

    SaleTotals t;
    bool ok = true;
    for (int i = 1; i <= s.ItemCount && ok; ++i) {
        const std::string prod = shared::IntZeroPad(std::to_string(run.HhProd[i]), 4);
        const long q = run.HhQty[static_cast<std::size_t>(i)];
        std::string line;
        const std::int32_t recNo = FindLine(c, kLineSlot, LineKey(cust, week, prod, truck), line);
        // Taken before PutPricingColumns fills the line, so that an override already there can be
        // put back.
        const std::string kept = FieldAt(line, 63, 6);
        // Adds to what the day already holds: 12 on the line and 5 in the file give 17. The
        // pricing below takes only the 5, so the quantity posted earlier is not charged again.
        PutDayQty(line, day, std::to_string(DayQty(line, day) + q));
        LoadPricing(s, custRec, kCustomerRec);
        shared::AdjustQty(c, prod, -q, kProductSlot);
        GetDiscount(s, prod);
        GetPrice(s, prod, date, kPriceSlot);
        const std::string priced = CalcSaleLine(s, q);
        t.Cost += Money(priced, 3);
        double amount = Money(priced, 0), disc = Money(priced, 1), tax = Money(priced, 2);
        // Mode 1 adds the contract charge to the sale, other non-zero modes replace the sale with
        // it. With amount 20.00, tax 2.00, charge 3.00 and charge tax 0.30, mode 1 gives 23.00 and
        // 2.30, the others 3.00 and 0.30. The discount drops out in both cases.
        if (mode != 0) {
            const shared::CartageCharge charge = ContractCharge(s, cust, prod, date, q);
            amount = charge.Charge + (mode == 1 ? amount : 0);
            tax = charge.Tax + (mode == 1 ? tax : 0);
            disc = 0;
        }
        t.Nett += amount - disc + tax;
        t.Tax += tax;
        t.Disc += disc;
        if (truckBase) shared::AdjustTruck(c, s.cfg, run.HhTruck + prod, q, kTruckSlot, truckBase);
        const shared::PricingValues& p = s.Pricing;
        PutPricingColumns(line, p, mode != 0, custRec);
        // The price override stays as it was unless a fixed price or the contract sets it.
        if (mode == 0 && !(p.SpecialPrice > 0.03)) shared::PutField(line, 63, 6, kept);
        shared::PutField(line, 44, 1, FieldAt(custRec, 272, 1));
        shared::PutField(line, 46, 1, FieldAt(custRec, 274, 1));
        shared::PutField(line, 47, 2, run.HhTruck);
        // The driver is packed into one character by adding 32: driver 0 becomes a space, driver
        // 33 an "A". The days use columns 56 to 62, directly before the override at 63.
        shared::PutField(line, 55 + day, 1, std::string(1, static_cast<char>(run.HhDriver + 32)));
        ok = WriteLine(c, kLineSlot, recNo, line) == 0;
    }
    // The ledger takes the day in its own month, a contract customer's in its week's.
    const std::string dmy = shared::YmdToDmy(shared::SaleLedgerDate(week, date, mode != 0));
    if (t.Nett != 0) shared::AddToCustBal(c, SaleTarget(s, custRec, mode), t.Nett, kCustSlot, date);
    // A day raised in an account paid in full leaves it part paid: what it owes now is listed.
    if (ok && mode == 0 && shared::RoundCents(t.Nett) > 0)
        shared::MarkAddedToPaid(
            c, {.lines = kLineSlot, .linesCodeTag = 12}, cust, week, day,
            shared::UnpaidModeOf(custRec, s.cfg.Config3.UnpaidMonthly() == "1"));
    shared::UpDateGl(c, s.cfg, t.Nett, t.Tax, -t.Cost, dmy);
    if (s.cfg.Config1.SummaryOn() == "1") {
        // Cleared only after the ledger has taken the cost; moved above UpDateGl, it would drop
        // the cost from the ledger as well.
        if (mode == 2) t.Cost = 0;
        // Place 1 is the sale before discount and tax: an amount of 100.00 less 10.00 discount
        // plus 9.00 tax makes Nett 99.00, and 99.00 - 9.00 + 10.00 gives back 100.00.
        shared::UpdateSummary(
            c, kHhSummarySlot,
            date + shared::SummaryRoundOf(c, SaleTarget(s, custRec, mode), kCustSlot),
            SummaryAmounts({{1, t.Nett - t.Tax + t.Disc}, {2, t.Cost}, {5, t.Tax}, {6, t.Disc}}));
    }
    // Puts back the record the group started with, whatever the calls above left in s.
    s.CustRec = custRec;
    return ok;
}

// Keeps one credit record per customer, date, product and truck, and adds to its quantity when it
// exists. Contract customers get the records but no balance, ledger or summary posting. Product
// stock and truck counts are not changed here.
bool UpdateCredit(State& s, HhRun& run, const std::string& date) {
    shared::Core& c = s.core;
    const std::string custRec = s.CustRec;
    const std::string cust = FieldAt(custRec, 2, 4);
    const bool contract = IsContract(custRec);
    shared::SetWeekOf(c, date);
    double total = 0, taxTotal = 0, discTotal = 0;
    bool ok = true;
    for (int i = 1; i <= s.ItemCount && ok; ++i) {
        const std::string prod = shared::IntZeroPad(std::to_string(run.HhProd[i]), 4);
        const long q = run.HhQty[static_cast<std::size_t>(i)];
        long prev = 0;
        std::int32_t recNo = 0;
        if (shared::SeekRecord(c, cust + date + prod + run.HhTruck, kLineSlot) == 0) {
            prev = shared::ToInt(FieldAt(c.RecStr, 18, 3));
            recNo = static_cast<std::int32_t>(RecNoOf(s, kLineSlot));
        } else if (shared::SeekRecord(c, s.ZeroKey, kLineSlot) == 0) {
            recNo = static_cast<std::int32_t>(RecNoOf(s, kLineSlot));
        }
        LoadPricing(s, custRec, kCustomerRec);
        GetDiscount(s, prod);
        GetPrice(s, prod, date, kPriceSlot);
        const std::string priced = CalcSaleLine(s, q);
        if (!contract) {
            const double amount = Money(priced, 0), disc = Money(priced, 1), tax = Money(priced, 2);
            total += amount - disc + tax;
            taxTotal += tax;
            discTotal += disc;
        }
        const shared::PricingValues& p = s.Pricing;
        // The record is built from left to right, so each piece must keep its width: 1 + 4 + 8 + 4
        // characters put the quantity at 18, where it is read back above. From an existing record
        // only the quantity carries over; the other columns are written anew.
        std::string rec =
            " " + cust + date + prod + shared::IntPadLeft(std::to_string(prev + q), 3);
        rec += DiscountText(p);
        rec += p.LitreDisc != 0 ? std::to_string(std::max(0, p.PriceLvl) % 10)
                                : FieldAt(custRec, 271, 1);
        rec += FieldAt(custRec, 272, 1) + date + FieldAt(custRec, 274, 1);
        if (contract)
            rec += ContractOverride(custRec);
        else if (p.SpecialPrice > 0.03)
            rec += FormatMoney(p.SpecialPrice, 6);
        else
            rec += std::string(6, ' ');
        // The remainder keeps the credit type to one digit: 12 is stored as 2.
        rec += run.HhTruck + std::to_string(run.HhCrType[static_cast<std::size_t>(i)] % 10);
        c.RecStr = rec;
        ok = shared::WriteRecord(c, kLineSlot, recNo) == 0;
    }
    if (!contract) {
        if (total != 0) shared::ReduceCustBal(c, cust, total, kCustSlot);
        // Signs are the reverse of a sale's, with no cost.
        shared::UpDateGl(c, s.cfg, -total, -taxTotal, 0, shared::YmdToDmy(date));
        // Place 3 takes the credit before discount and tax as a positive amount, while tax and
        // discount reduce their places. For 50.00 less 5.00 plus 4.50, total is 49.50 and the
        // places get 50.00, -4.50 and -5.00.
        if (s.cfg.Config1.SummaryOn() == "1")
            shared::UpdateSummary(
                c, kHhSummarySlot, date + shared::SummaryRound(custRec),
                SummaryAmounts(
                    {{3, total - taxTotal + discTotal}, {5, -taxTotal}, {6, -discTotal}}));
    }
    s.CustRec = custRec;
    return ok;
}

}  // namespace vezo
