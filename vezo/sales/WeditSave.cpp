// The weekly edit's save: the checks, then under the update lock the stored lines of the
// customer's week and truck held against those the list was loaded from (changed on another PC
// meanwhile: nothing is written and the week is shown again), the reversal of what they booked
// (stock, truck counts, balance and ageing, ledger, summary), their freeing, the list's lines
// written over freed lines and booked the same way, the week's paid marks set from its payments
// (payinv, slot 11), the audit line and the move to the next customer of the day-1 round. Writes
// invprod (slot 4), product (2), truck (10), customer (1), genled (7), summary (15) and the day's
// audit file.
#include <algorithm>
#include <cmath>
#include <set>

#include "platform/forms/Constants.h"
#include "platform/forms/Runtime.h"
#include "platform/xbase/Calls.h"
#include "shared/postings/Audit.h"
#include "shared/postings/CustBalance.h"
#include "shared/postings/LedgerPostings.h"
#include "shared/postings/SaveFailed.h"
#include "shared/postings/StockPostings.h"
#include "shared/pricing/PayAllocation.h"
#include "shared/records/DateEntry.h"
#include "shared/records/ListedProducts.h"
#include "shared/records/LoadStamp.h"
#include "shared/records/RateFiles.h"
#include "shared/records/RecordFields.h"
#include "shared/records/Tables.h"
#include "shared/records/WeekFiles.h"
#include "shared/records/WriteChecks.h"
#include "shared/reports/ReportFile.h"
#include "shared/schema/Tables.h"
#include "shared/text/DateHelpers.h"
#include "shared/text/TextHelpers.h"
#include "vezo/core/SaveLock.h"
#include "vezo/core/State.h"
#include "vezo/products/Pricing.h"
#include "vezo/sales/SalesLines.h"
#include "vezo/sales/Wedit.h"

namespace vezo {

using namespace forms;
using shared::FieldAt;
using shared::FieldVal;
using shared::FormatMoney;
using shared::engine::Mid;
namespace cust = shared::schema::customer;
namespace ip = shared::schema::invprod;

namespace {

constexpr int kCustSlot = 1;
constexpr int kLineSlot = 4;
constexpr int kTruckSlot = 10;
constexpr int kSummarySlot = 15;
constexpr int kRoundTag = 3;
// invprod on its CCODE tag, credit and adjust in customer order, payinv by date.
constexpr shared::PayInvSlots kPaidSlots{.lines = kLineSlot,
                                         .linesCodeTag = shared::kFigsLineTag,
                                         .credit = 8,
                                         .adjust = 9,
                                         .payInv = kWeditPayInvSlot};

const char* const kNoContraAccount =
    "The Contra A/C of this customer is not one of the five Contract Sales to accounts!";

// The per-day totals of the daily summary.
struct DayFigs {
    double Amount = 0, Discount = 0, Tax = 0, Cost = 0;
};

std::string SummaryAmounts(const DayFigs& d, double sign) {
    return FormatMoney(sign * d.Amount, 8) + FormatMoney(sign * d.Cost, 8) + std::string(16, ' ') +
           FormatMoney(sign * d.Tax, 8) + FormatMoney(sign * d.Discount, 8) + std::string(24, ' ');
}

// The products whose lines differ between two stamps of a week, for the message of a save
// that found them changed: " (products 0001, 0002)".
std::string ChangedProducts(const shared::LoadStamp& was, const shared::LoadStamp& now) {
    std::set<std::string> prods;
    auto missing = [&prods](const shared::LoadStamp& a, const shared::LoadStamp& b) {
        for (const shared::StampedRecord& r : a.Records())
            if (std::find(b.Records().begin(), b.Records().end(), r) == b.Records().end())
                prods.insert(FieldAt(r.bytes, ip::PRODCODE));
    };
    missing(was, now);
    missing(now, was);
    if (prods.empty()) return "";
    std::string list;
    for (const std::string& p : prods) list += (list.empty() ? "" : ", ") + p;
    return (prods.size() == 1 ? " (product " : " (products ") + list + ")";
}

}  // namespace

void Wedit::Command3_Click() {
    shared::Core& c = s_.core;
    if (Check1.Value() != vbUnchecked) return;
    // The list belongs to one customer, week and truck: when the screen names others they are
    // loaded, as leaving their box would, and nothing is saved.
    if (!shared::Trim(WEdate.Text()).empty() && !shared::Trim(Text2.Text()).empty() &&
        !ListMatchesScreen()) {
        if (shared::PadCode(Text2.Text(), 4) != loadedCust_ || !loaded_)
            Text2_LostFocus();
        else if (Week() != loadedWeek_)
            WEdate_LostFocus();
        else
            WEtruck_LostFocus();
        return;
    }

    setMousePointer(vbArrowHourglass);  // while the lock is waited for
    shared::UpdateLock lock = LockForSave(s_, *this);
    setMousePointer(lock ? vbHourglass : vbDefault);
    if (!lock) return;
    shared::ReadClosedDateAgain(c, s_.ClosedDate);  // a week closed meanwhile counts
    const shared::Config1Rec& c1 = s_.cfg.Config1;
    const shared::Config3Rec& c3 = s_.cfg.Config3;
    const std::string week = Week();

    std::string msg;
    if (s_.UserLevel > 5) msg = "You have No Access to this function!";
    if (msg.empty()) {
        if (shared::Trim(WEdate.Text()).empty()) {
            msg = "You must specify a Valid Date!";
        } else {
            if (week <= s_.ClosedDate) msg = "Period has been closed!";
            if (week > c.WeekRec.WeekStartDate) msg = "Cannot enter future date!";
        }
    }
    std::string custRec;
    if (msg.empty()) {
        const std::string code = shared::PadCode(Text2.Text(), 4);
        shared::SelectTag(c, 1);
        const bool found = shared::SeekRecord(c, code, kCustSlot) == 0;
        for (int i = 1; i <= 5; ++i)
            if (s_.ContraCodes[static_cast<std::size_t>(i)] == FieldAt(c.RecStr, cust::CODE))
                msg = "No direct sales for Contra A/C Customer!";
        if (FieldAt(c.RecStr, cust::HEADOFFICE) == FieldAt(c.RecStr, cust::CODE))
            msg = "No direct sales for Head Office Account!";
        if (FieldAt(c.RecStr, cust::SUSPENDED) == "1") msg = "No Sales To Suspended Customers!";
        if (!found) msg = "Customer Not Found!";
        if (found) {
            LoadCustomer(s_);
            custRec = s_.CustRec;
        }
    }
    if (msg.empty() && shared::ToInt(WEtruck.Text()) == 0) msg = "Must enter a Truck Number";
    if (msg.empty()) msg = shared::ListedProductMissing(c, kProductSlot, List1);
    const bool contract = FieldAt(custRec, cust::INVPERIOD) > "7";
    if (msg.empty() && contract && c3.CheckContractProd() == "1" && c3.ExtendedProduct() != "1") {
        for (int i = 0; i < List1.ListCount() && msg.empty(); ++i) {
            const std::string prod = List1.List(i).substr(0, 4);
            const bool found = shared::SeekRecord(c, prod, kProductSlot) == 0;
            const long supp = std::lround(shared::NumVal(FieldAt(c.RecStr, 47, 6)));
            if (!found || supp == 0 || supp == 999999)
                msg = "Product Code " + prod + " has no valid Supplier code!";
        }
    }
    // A contra index of 6 to 9 names none of the five contra accounts.
    int contra = shared::ToInt(FieldAt(custRec, cust::CONTRAACCT));
    if (contra == 0) contra = 1;
    if (msg.empty() && contract && contra > 5) msg = kNoContraAccount;
    if (!msg.empty()) {
        lock.Release();
        setMousePointer(vbDefault);
        MsgBox(msg);
        return;
    }

    // Preparation.
    WEtruck.setText(shared::IntPadLeft(WEtruck.Text(), 2));
    const std::string truck = WEtruck.Text();
    const int truckNo = shared::ToInt(truck);
    int truckBase = 0;
    if (week == c.WeekRec.WeekStartDate)
        truckBase = shared::kTruckSold;
    else if (week == shared::AddDays(c.WeekRec.WeekStartDate, -7))
        truckBase = shared::kTruckPrevSold;
    const int mode = ContractMode();
    const std::string code = FieldAt(custRec, cust::CODE);
    const std::string account = mode == 0 ? code : s_.ContraCodes[static_cast<std::size_t>(contra)];
    const std::string key = code + week;
    const bool summaryOn = c1.SummaryOn() == "1";
    // The lines the save takes back must be those the list was loaded from: another PC's (or a
    // run's) change of them meanwhile is not undone unseen. Nothing is written then, and the
    // week is shown as it is stored now.
    if (const shared::LoadStamp now = StoredLines(key, truckNo); now != stamp_) {
        lock.Release();
        setMousePointer(vbDefault);
        MsgBox(shared::ChangedMeanwhileText("the sales of customer " + code + " in the week of " +
                                            shared::YmdToDmy(week) + " on truck " +
                                            shared::Trim(truck) + ChangedProducts(stamp_, now)));
        GetWEinfo();
        return;
    }
    try {
        // The reversal of the truck's stored lines of the week.
        double nett = 0, tax = 0, cost = 0;
        DayFigs day[8];
        // The ledger takes each day in the month of its delivery, a contract customer's week in
        // its first day's.
        shared::SaleMonths back(week, mode != 0), written(week, mode != 0);
        xb::Table* lines = c.DbHandle[kLineSlot];
        xb::d4tagSelect(lines, c.TagHandle[shared::kFigsLineTag]);
        // The paid marks every line taken back held ([0] the week's, [d] day d's): the new lines
        // carry them, so a week marked paid without a payment (taken off the list by hand) stays.
        bool tookBack = false;
        std::string heldMarks(8, '1');
        for (int rc = shared::SeekForWrite(c, key, kLineSlot);
             (rc == 0 || rc == 2) && !xb::d4eof(lines);) {
            const std::string rec = shared::ReadRecord(c, kLineSlot);
            if (rec.substr(1, 12) != key) break;
            if (shared::ToInt(FieldAt(rec, ip::TRUCK)) != truckNo) {
                rc = shared::Checked(c, kLineSlot, xb::d4skip(lines, 1));
                continue;
            }
            tookBack = true;
            for (int d = 0; d <= 7; ++d)
                if (FieldAt(rec, d == 0 ? ip::PAID : ip::DAYPAID(d)) != "1") heldMarks[d] = ' ';
            const std::int32_t recNo = static_cast<std::int32_t>(xb::d4recNoLow(lines));
            LoadPricing(s_, rec, kSalesLine);
            const std::string prod = FieldAt(rec, ip::PRODCODE);
            long total = 0;
            for (int d = 1; d <= 7; ++d) total += shared::ToInt(FieldAt(rec, ip::QTY(d)));
            shared::AdjustQty(c, prod, total, kProductSlot);
            for (int d = 1; d <= 7; ++d) {
                const long q = shared::ToInt(FieldAt(rec, ip::QTY(d)));
                if (q == 0) continue;
                const std::string date = shared::AddDays(FieldAt(rec, ip::DATE), d - 1);
                GetPrice(s_, prod, date, kPriceSlot);
                const std::string priced = CalcSaleLine(s_, q);
                const double lineCost = FieldVal(priced, 25);
                cost += lineCost;
                if (mode == 0) {
                    const double a = FieldVal(priced, 1), di = FieldVal(priced, 9),
                                 t = FieldVal(priced, 17);
                    nett += a - di + t;
                    tax += t;
                    back.Add(date, a - di + t, t, -lineCost);
                    day[d].Amount += a;
                    day[d].Discount += di;
                    day[d].Tax += t;
                    day[d].Cost += lineCost;
                } else {
                    double a = mode == 1 ? FieldVal(priced, 1) : 0;
                    double t = mode == 1 ? FieldVal(priced, 17) : 0;
                    s_.PeriodFrom = s_.PeriodTo = date;
                    GetContractVal(s_, rec, "");
                    a += FieldVal(c.RecStr, 1);
                    t += FieldVal(c.RecStr, 9);
                    nett += a + t;
                    tax += t;
                    back.Add(date, a + t, t, -lineCost);
                    day[d].Amount += a;
                    day[d].Tax += t;
                    if (mode == 1) day[d].Cost += lineCost;
                }
                if (truckBase) {
                    c.DayNo = static_cast<std::int16_t>(d);
                    shared::AdjustTruck(c, s_.cfg, truck + prod, -q, kTruckSlot, truckBase);
                }
            }
            shared::CheckStored(c, kLineSlot, FreeLine(c, kLineSlot, recNo, rec));
            xb::d4tagSelect(lines, c.TagHandle[shared::kFigsLineTag]);
            rc = shared::SeekForWrite(c, key, kLineSlot);
        }

        // Booking the reversal: every figure that is not 0, the balance when the nett is not 0.
        shared::SetWeekOf(c, week);
        if (nett != 0) shared::ReduceCustBal(c, account, nett, kCustSlot);
        if (nett != 0 || tax != 0 || cost != 0) back.Post(c, s_.cfg, -1, nett, tax, -cost);
        if (summaryOn) {
            const std::string round = shared::SummaryRoundOf(c, account, kCustSlot);
            for (int d = 1; d <= 7; ++d) {
                const DayFigs& f = day[d];
                if (f.Amount == 0 && f.Cost == 0 && f.Tax == 0 && f.Discount == 0) continue;
                shared::UpdateSummary(c, kSummarySlot, shared::AddDays(week, d - 1) + round,
                                      SummaryAmounts(f, -1));
            }
        }
        const double oldNett = nett;
        nett = tax = cost = 0;
        for (DayFigs& f : day) f = {};

        // Writing the list, top to bottom.
        for (int i = 0; i < List1.ListCount(); ++i) {
            const std::string item = List1.List(i);
            const std::string prod = item.substr(0, 4);
            std::string rec = NewLine(code, week, prod);
            if (tookBack)
                for (int d = 0; d <= 7; ++d)
                    shared::PutField(rec, d == 0 ? ip::PAID : ip::DAYPAID(d),
                                     heldMarks.substr(static_cast<std::size_t>(d), 1));
            long q[8] = {};
            for (int d = 1; d <= 7; ++d) {
                const std::string cell = Mid(item, 5 * d + 2, 3);
                shared::PutField(rec, ip::QTY(d), cell);
                q[d] = shared::ToInt(cell);
            }
            shared::SetWeekOf(c, week);
            LoadPricing(s_, custRec, kCustomerRec);
            shared::SeekRecord(c, prod, kProductSlot);
            s_.ProdRec = c.RecStr;
            const double litres =
                shared::NumVal(FieldAt(s_.ProdRec, shared::schema::product::LITRES));
            if (mode == 0) GetDiscount(s_, prod);
            shared::AdjustQty(c, prod, -shared::ToInt(Mid(item, 44, 4)), kProductSlot);
            const WeekLineFigs figs = FigsOf(item);
            nett += figs.Nett();
            tax += figs.Tax;
            cost += figs.Cost;
            if (truckBase) {
                for (int d = 1; d <= 7; ++d) {
                    if (q[d] == 0) continue;
                    c.DayNo = static_cast<std::int16_t>(d);
                    shared::AdjustTruck(c, s_.cfg, truck + prod, q[d], kTruckSlot, truckBase);
                }
            }
            PutPricingColumns(rec, s_.Pricing, mode != 0, custRec);
            shared::PutField(rec, ip::INVOICE_CO, FieldAt(custRec, cust::INVPERIOD));
            shared::PutField(rec, ip::TRUCK, truck);
            const shared::PricingValues terms = s_.Pricing;
            shared::CheckStored(c, kLineSlot, WriteOverFreed(c, kLineSlot, rec));
            // Each day's figures, for the ledger's months and the summary.
            for (int d = 1; d <= 7; ++d) {
                if (q[d] == 0) continue;
                const std::string date = shared::AddDays(week, d - 1);
                s_.Pricing = terms;
                GetPrice(s_, prod, date, kPriceSlot);
                const std::string priced = CalcSaleLine(s_, q[d]);
                const double a = FieldVal(priced, 1), di = FieldVal(priced, 9),
                             t = FieldVal(priced, 17), co = FieldVal(priced, 25);
                if (mode == 0) {
                    written.Add(date, a - di + t, t, -co);
                    day[d].Amount += a;
                    day[d].Discount += di;
                    day[d].Tax += t;
                    day[d].Cost += co;
                    continue;
                }
                // The cartage of the day, not rounded itself; its tax rounded to cents.
                double rate = 0;
                bool percent = false;
                if (s_.ContractLevel != 0) {
                    GetContractVal(s_, "", code + prod + date);
                    rate = shared::NumVal(FieldAt(c.RecStr, 1, 8));
                    percent = FieldAt(c.RecStr, 9, 1) == "1";
                }
                const double cents = terms.SharedDisc;
                const double v = litres * static_cast<double>(q[d]);
                const double cartage =
                    percent ? v * cents * (rate / 100 + 1) / 100 : v * (rate + cents) / 100;
                double amount = cartage;
                double cartTax = shared::RoundCents(cartage * shared::GetCartGst(c, date) / 100);
                if (mode == 1) {
                    amount += a;
                    cartTax += t;
                    day[d].Cost += co;
                }
                written.Add(date, amount + cartTax, cartTax, -co);
                day[d].Amount += amount;
                day[d].Tax += cartTax;
            }
        }

        // Booking the new week.
        if (nett != 0) shared::AddToCustBal(c, account, nett, kCustSlot, week);
        written.Post(c, s_.cfg, 1, nett, tax, -cost);
        if (summaryOn) {
            const std::string round = shared::SummaryRoundOf(c, account, kCustSlot);
            for (int d = 1; d <= 7; ++d)
                shared::UpdateSummary(c, kSummarySlot, shared::AddDays(week, d - 1) + round,
                                      SummaryAmounts(day[d], 1));
        }
        // The lines written keep what the week's payments make of it: a week paid stays paid,
        // or part paid when it now owes more.
        if (mode == 0) {
            LinePricing pricing(s_);
            shared::SelectTagOn(c, 8, shared::kFigsCreditTag);
            shared::SelectTagOn(c, 9, 19);
            shared::SetPaidMarks(c, pricing, kPaidSlots, custRec, week,
                                 shared::UnpaidModeOf(custRec, c3.UnpaidMonthly() == "1"),
                                 s_.ClosedDate);
        }
        shared::WriteAudit(
            c.DataDir, s_.Today, s_.UserName, c.Clock,
            shared::AuditAmounts(code, shared::auditop::kWeeklyEdit, week, oldNett, nett));
    } catch (const shared::WriteFailed& e) {
        shared::SaveFailed(lock, *this, e);
        return;
    }
    if (!shared::CommitSave(lock, *this)) return;
    setMousePointer(vbDefault);
    MsgBox("Information Saved!");

    // On to the next customer of the day-1 round order; its week loads when its box is left.
    shared::SelectTag(c, 1);
    shared::SeekRecord(c, code, kCustSlot);
    const std::string roundKey = FieldAt(c.RecStr, cust::ROUND(1)) + code;
    shared::SelectTag(c, kRoundTag);
    xb::Table* customers = c.DbHandle[kCustSlot];
    int rc = shared::SeekRecord(c, roundKey, kCustSlot);
    if (rc == 0 || rc == 2) rc = xb::d4skip(customers, 1);
    const std::string next = rc == 0 && !xb::d4eof(customers) ? shared::ReadRecord(c, kCustSlot)
                                                              : std::string(cust::kWidth, ' ');
    shared::SelectTag(c, 1);
    c.RecStr = next;
    LoadCustomer(s_);
    s_.SearchState = 3;
    Text1.setText(shared::RTrim(FieldAt(s_.CustRec, cust::NAME)));
    s_.SearchState = 0;
    Text2.setText(FieldAt(s_.CustRec, cust::CODE));
    List1.Clear();
    figs_.clear();
    loaded_ = false;
    // The panel held the saved customer's figures; the next one's come with its week.
    ClearTotals();
    if (Combo2.ListCount() > 0) Combo2.setListIndex(0);
    FocusCustomerBox();
}

}  // namespace vezo
