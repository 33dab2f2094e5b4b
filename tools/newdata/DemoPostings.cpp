// The demo's balances, booked week by week through the programs' own pricing and balance
// procedures, the ledger and daily summary postings the programs' saves make for the same
// transactions, and the closing of the oldest recorded week.
#include "tools/newdata/DemoPostings.h"

#include <algorithm>
#include <array>
#include <functional>
#include <map>
#include <stdexcept>
#include <vector>

#include "platform/forms/Headless.h"
#include "platform/os/Clock.h"
#include "platform/xbase/Calls.h"
#include "shared/postings/CustBalance.h"
#include "shared/postings/LedgerPostings.h"
#include "shared/postings/StockPostings.h"
#include "shared/pricing/PeriodFigs.h"
#include "shared/pricing/Pricing.h"
#include "shared/pricing/PurchaseValue.h"
#include "shared/records/Config.h"
#include "shared/records/Core.h"
#include "shared/records/DateEntry.h"
#include "shared/records/FixedFiles.h"
#include "shared/records/RateFiles.h"
#include "shared/records/RecordFields.h"
#include "shared/records/Tables.h"
#include "shared/records/WeekFiles.h"
#include "shared/schema/Tables.h"
#include "shared/text/DateHelpers.h"
#include "shared/text/TextHelpers.h"
#include "tools/newdata/DataFiles.h"
#include "tools/newdata/Demo.h"

namespace newdata {

namespace {

namespace cu = shared::schema::customer;
namespace we = shared::schema::weekend;
namespace ad = shared::schema::adjust;
namespace cp = shared::schema::cpayment;
namespace ip = shared::schema::invprod;
namespace pi = shared::schema::payinv;

constexpr int kLedgerSlot = 7;  // where the sale's ledger pairs post
constexpr int kPayInvSlot = 15;
constexpr int kSummarySlot = 16;

// The stored lines priced by their own terms, as the main program prices them.
class StoredPricing : public shared::LinePricing {
  public:
    StoredPricing(shared::Core& core, const shared::ConfigRecords& cfg) : core_(core), cfg_(cfg) {}
    void LoadLineTerms(std::string_view line) override {
        shared::LoadPricing(p_, cfg_, line, shared::kSalesLine);
    }
    void ClearLineTerms() override {}
    void LoadCreditTerms(std::string_view credit) override {
        shared::LoadPricing(p_, cfg_, credit, shared::kCreditLine);
    }
    shared::SaleAmounts PriceDay(std::string_view prod, std::string_view ymd, long qty) override {
        shared::GetPrice(p_, core_, cfg_, prod, ymd, shared::kPriceSlot);
        return shared::CalcSaleAmounts(p_, core_, cfg_, qty);
    }

  private:
    shared::Core& core_;
    const shared::ConfigRecords& cfg_;
    shared::PricingValues p_;
};

void open(shared::Core& core, const char* name, int slot, const char* tag, int tagSlot) {
    shared::OpenTable(core, name, slot, tag, tagSlot, shared::OpenChecks::None);
    if (!core.DbHandle[static_cast<std::size_t>(slot)])
        throw std::runtime_error(std::string("cannot open the demo table ") + name);
}

// Each record of the customer on the slot (a table with a customer + date tag), in order.
void eachOf(shared::Core& core, int slot, const std::string& code,
            const std::function<void(const std::string&)>& each) {
    xb::Table* t = core.DbHandle[static_cast<std::size_t>(slot)];
    for (int rc = shared::SeekRecord(core, code, slot); (rc == 0 || rc == 2) && !xb::d4eof(t);
         rc = xb::d4skip(t, 1)) {
        const std::string r = shared::ReadRecord(core, slot);
        if (r.compare(1, 4, code) != 0) break;
        each(r);
    }
}

// What a save adds to the daily summary of the day and round: the nine totals in their order
// (sales before discount without tax, cost, credits, adjustments without GST, tax, discount,
// payments, purchases, purchase returns); a day of nothing but zeros makes no record, as the
// saves post none.
void postSummary(shared::Core& core, const std::string& ymd, const std::string& round,
                 const std::array<double, 9>& totals) {
    std::string amounts;
    bool any = false;
    for (double v : totals) {
        amounts += shared::FormatMoney(v, 8);
        any = any || shared::RoundCents(v) != 0;
    }
    if (any) shared::UpdateSummary(core, kSummarySlot, ymd + round, amounts);
}

// What the adjustments and payments saves post for the customer: an adjustment's total to 2140
// and 4010 (an opening balance to 1010) and its GST to 6510 and 3120, each in the month of its
// date; a payment from 2140 into the bank, 2110. Their summary is posted by postSummaryOf.
void postAccount(shared::Core& core, const shared::ConfigRecords& cfg, const std::string& code) {
    const auto post = [&](const char* account, const std::string& date, double amount) {
        if (amount != 0) shared::PostLedger(core, cfg, account, date, kLedgerSlot, amount);
    };
    std::vector<std::string> adjustments, payments;
    eachOf(core, shared::kFigsAdjustSlot, code, [&](const std::string& r) { adjustments.push_back(r); });
    eachOf(core, shared::kFigsPaymentSlot, code, [&](const std::string& r) { payments.push_back(r); });
    for (const std::string& r : adjustments) {
        const bool opening = shared::FieldAt(r, ad::ADJTYPE) == "O";
        const std::string date = shared::FieldAt(r, ad::DATE);
        const double total = shared::FieldVal(r, ad::ADJTOTAL.col);
        const double gst = shared::FieldVal(r, ad::ADJGST.col);
        post("2140", date, total);
        post(opening ? "1010" : "4010", date, total);
        post("6510", date, gst);
        post("3120", date, gst);
    }
    for (const std::string& r : payments) {
        const double paid = shared::FieldVal(r, cp::PAYAMOUNT.col);
        post("2140", shared::FieldAt(r, cp::DATE), -paid);
        post("2110", shared::FieldAt(r, cp::DATE), paid);
    }
}

// The daily summary of the customer's adjustments (without their GST, which goes into the tax)
// and payments, under its round (custRec: its record), as their saves post it.
void postSummaryOf(shared::Core& core, const std::string& custRec) {
    const std::string code = shared::FieldAt(custRec, cu::CODE);
    const std::string round = shared::SummaryRound(custRec);
    std::vector<std::string> adjustments, payments;
    eachOf(core, shared::kFigsAdjustSlot, code, [&](const std::string& r) { adjustments.push_back(r); });
    eachOf(core, shared::kFigsPaymentSlot, code, [&](const std::string& r) { payments.push_back(r); });
    for (const std::string& r : adjustments) {
        const double total = shared::FieldVal(r, ad::ADJTOTAL.col);
        const double gst = shared::FieldVal(r, ad::ADJGST.col);
        postSummary(core, shared::FieldAt(r, ad::DATE), round, {0, 0, 0, total - gst, gst});
    }
    for (const std::string& r : payments)
        postSummary(core, shared::FieldAt(r, cp::DATE), round,
                    {0, 0, 0, 0, 0, 0, shared::FieldVal(r, cp::PAYAMOUNT.col)});
}

// The stock the year opened with, as a closed year leaves it: last year opened and closed with
// it (July of last year's stock 2160, closing stock 4910 and opening stock 5010, the equity 1010
// balancing it), and the year roll brought it into this year's July of 2160 (with 1010), 4910
// and 5010. It is the stock on hand now at cost less what this year's sales and purchases moved
// it by.
void postOpeningStock(shared::Core& core, const shared::ConfigRecords& cfg,
                      const std::string& yearStart) {
    namespace gl = shared::schema::genled;
    double moved = 0;
    if (shared::SeekRecord(core, "2160", kLedgerSlot) == 0)
        for (int m = 1; m <= 12; ++m)
            moved += shared::NumVal(shared::FieldAt(core.RecStr, gl::MONTHAMT(m)));
    const double opening = shared::RoundCents(shared::StockValue(core, cfg) - moved);
    if (opening == 0) return;
    // A balance-sheet account posted in last year carries into this year's July, with 1010.
    const std::string lastYearStart =
        std::to_string(std::stoi(yearStart.substr(0, 4)) - 1) + yearStart.substr(4);
    for (const char* account : {"2160", "4910", "5010", "1010"})
        shared::PostLedger(core, cfg, account, lastYearStart, kLedgerSlot, opening);
    for (const char* account : {"4910", "5010"})
        shared::PostLedger(core, cfg, account, yearStart, kLedgerSlot, opening);
}

// A customer's payment: its date, amount and the weeks (by their first day) it was matched to
// with the part of it that paid each.
struct Payment {
    std::string Date;
    double Amount = 0;
    std::vector<std::pair<std::string, double>> Weeks;
};

std::vector<Payment> PaymentsOf(shared::Core& core, const std::string& code) {
    std::vector<Payment> out;
    std::map<std::string, std::size_t> byNumber;
    eachOf(core, shared::kFigsPaymentSlot, code, [&](const std::string& r) {
        byNumber[shared::FieldAt(r, cp::PAYNUM)] = out.size();
        out.push_back({shared::FieldAt(r, cp::DATE), shared::FieldVal(r, cp::PAYAMOUNT.col), {}});
    });
    eachOf(core, kPayInvSlot, code, [&](const std::string& r) {
        const auto it = byNumber.find(shared::FieldAt(r, pi::PAYNUM));
        if (it == byNumber.end()) return;
        out[it->second].Weeks.emplace_back(
            shared::GetWeekStart(core, shared::FieldAt(r, pi::DATE)),
            shared::FieldVal(r, pi::PAIDAMOUNT.col));
    });
    return out;
}

}  // namespace

void postDemoSales(const std::string& dir, const std::string& today, const std::string& weekStart) {
    os::Clock clock;
    forms::Headless rt;
    shared::Core core(dir, clock, rt);
    // The demo's day, not the clock's: the ledger's financial year is today's.
    core.Today = today;
    core.WeekRec = shared::ReadWeekFile(core);
    shared::ConfigRecords cfg;
    const shared::ConfigFile file(dir);
    file.Read(cfg.Config1);
    file.Read(cfg.Config2);
    file.Read(cfg.Config3);
    std::string levy = "levyval.dat", cartage = "cartgst.dat";
    shared::OpenFixedFile(core, levy, shared::kLevyFileNo, shared::kRateRecLen);
    shared::OpenFixedFile(core, cartage, shared::kCartGstFileNo, shared::kRateRecLen);
    // The sales figures select their own tag slots on invprod and credit; the other tables keep
    // theirs apart from them.
    open(core, "customer", 1, "CODE", 1);
    open(core, "product", shared::kProductSlot, "CODE", shared::kProductSlot);
    open(core, "prdprice", shared::kPriceSlot, "CODE", shared::kPriceSlot);
    open(core, "invprod", shared::kFigsLineSlot, "CCODE", shared::kFigsLineTag);
    open(core, "cpayment", shared::kFigsPaymentSlot, "CUST", shared::kFigsPaymentSlot);
    open(core, "credit", shared::kFigsCreditSlot, "CUST", shared::kFigsCreditTag);
    open(core, "adjust", shared::kFigsAdjustSlot, "CUST", shared::kFigsAdjustSlot);
    open(core, "weekend", shared::kFigsWeekendSlot, "CUST", 22);
    open(core, "creditor", shared::kCreditorSlot, "CODE", 23);
    open(core, "contract", shared::kContractSlot, "GROUP", 24);
    open(core, "genled", kLedgerSlot, "CODE", kLedgerSlot);
    open(core, "payinv", kPayInvSlot, "DATE", kPayInvSlot);
    open(core, "summary", kSummarySlot, "DATE", kSummarySlot);
    const std::string yearStart = financialYearStart(today);
    StoredPricing pricing(core, cfg);
    const int contractLevel = shared::ToInt(cfg.Config3.ContractLevel());

    // The weeks of sales, oldest first, from the oldest week on file (the monthly customers'
    // sales go back further than the others'); the oldest of the four recorded weeks is closed
    // at its last day, with every week before it in the closing.
    const long thisWeek = shared::DayNumber(weekStart);
    long firstWeek = thisWeek - 7L * (kSalesWeeks - 1);
    const std::string closedWeek = shared::YmdOfDay(static_cast<std::int32_t>(firstWeek));
    {
        xb::Table* lines = core.DbHandle[shared::kFigsLineSlot];
        for (int rc = xb::d4top(lines); rc == 0 && !xb::d4eof(lines); rc = xb::d4skip(lines, 1))
            firstWeek = std::min<long>(
                firstWeek,
                shared::DayNumber(shared::FieldAt(shared::ReadRecord(core, shared::kFigsLineSlot),
                                                  shared::schema::invprod::DATE)));
    }
    std::vector<std::string> weeks;
    for (long week = firstWeek; week <= thisWeek; week += 7)
        weeks.push_back(shared::YmdOfDay(static_cast<std::int32_t>(week)));
    const std::string closing = shared::AddDays(closedWeek, 6);
    const shared::AgeWeeks ages = shared::AgeWeekStarts(weekStart);

    std::vector<std::string> customers;
    xb::Table* cust = core.DbHandle[1];
    for (int rc = xb::d4top(cust); rc == 0; rc = xb::d4skip(cust, 1))
        customers.push_back(shared::ReadRecord(core, 1));
    std::map<std::string, std::string> records;
    for (const std::string& r : customers) records[shared::FieldAt(r, cu::CODE)] = r;

    // The closing starts from the opening balances the records already carry (older than the
    // weeks of sales).
    std::map<std::string, double> closed;
    for (const std::string& r : customers)
        closed[shared::FieldAt(r, cu::CODE)] = shared::NumVal(shared::FieldAt(r, cu::BALANCE));
    for (const std::string& r : customers) {
        const std::string code = shared::FieldAt(r, cu::CODE);
        const bool contract = shared::FieldAt(r, cu::INVPERIOD) > "7";
        // A contract customer's sales are its contra account's cartage charges, week by week.
        const std::string account = contract
                                        ? cfg.Config1.ContraAcct(std::max<int>(
                                              1, shared::ToInt(shared::FieldAt(r, cu::CONTRAACCT))))
                                        : code;
        if (!contract) postAccount(core, cfg, code);
        postSummaryOf(core, r);
        // The round under which the summary takes the sales: the account's, whose balance they
        // change.
        const std::string round = shared::SummaryRound(records[account]);
        const std::vector<Payment> payments =
            contract ? std::vector<Payment>{} : PaymentsOf(core, code);
        for (const std::string& week : weeks) {
            const std::string last = shared::AddDays(week, 6);
            double amount = 0, charges = 0;
            if (contract) {
                // The contract sale's save: the day's cartage and its tax on the contra
                // account, its cost out of stock.
                std::vector<std::string> lines;
                eachOf(core, shared::kFigsLineSlot, code, [&](const std::string& line) {
                    if (shared::FieldAt(line, ip::DATE) == week) lines.push_back(line);
                });
                // The summary takes the day's cartage and its tax, no cost.
                std::array<std::array<double, 9>, 8> days{};
                for (const std::string& line : lines)
                    for (int d = 1; d <= 7; ++d) {
                        const long qty = shared::ToInt(shared::FieldAt(line, ip::QTY(d)));
                        if (qty == 0) continue;
                        const std::string day = shared::AddDays(week, d - 1);
                        const shared::CartageCharge c =
                            shared::WeekContractCharge(core, contractLevel, line, day, day);
                        pricing.LoadLineTerms(line);
                        const double cost =
                            pricing.PriceDay(shared::FieldAt(line, ip::PRODCODE), day, qty).Cost;
                        shared::UpDateGl(core, cfg, c.Charge + c.Tax, c.Tax, -cost,
                                         shared::YmdToDmy(day));
                        amount += c.Charge + c.Tax;
                        days[static_cast<std::size_t>(d)][0] += c.Charge;
                        days[static_cast<std::size_t>(d)][4] += c.Tax;
                    }
                for (int d = 1; d <= 7; ++d)
                    postSummary(core, shared::AddDays(week, d - 1), round,
                                days[static_cast<std::size_t>(d)]);
            } else {
                // The week's sales, credits and adjustments go into the week's bucket; its
                // payments are taken off below, as the payments save takes them.
                amount = shared::TransactionsBetween(core, pricing, code, week, last);
                for (const Payment& p : payments)
                    if (week <= p.Date && p.Date <= last) charges += p.Amount;
                // The day's sales and credits, as the sales and credits saves post them to the
                // ledger and the summary.
                for (int d = 0; d < 7; ++d) {
                    const std::string day = shared::AddDays(week, d);
                    shared::PeriodQuery q;
                    q.Cust = code;
                    q.From = q.To = day;
                    q.ReportNo = 1;
                    const shared::WeekSales w = shared::GetWeekSales(core, pricing, q);
                    shared::UpDateGl(core, cfg, shared::RoundCents(w.Nett()),
                                     shared::RoundCents(w.Tax), -shared::RoundCents(w.Cost),
                                     shared::YmdToDmy(day));
                    postSummary(core, day, round,
                                {w.Amount, w.Cost, w.Credits, 0, w.Tax, w.Discount});
                }
            }
            if (week <= closedWeek) closed[account] += amount;
            charges += amount;
            if (charges != 0) shared::BookCustBal(records[account], charges, week, ages);
        }
        for (const Payment& p : payments) {
            if (p.Date < weeks.front()) continue;  // in the opening balance already
            double rest = p.Amount;
            for (const auto& [week, part] : p.Weeks) {
                shared::ReduceCustBalRec(records[account], part, week, ages);
                rest -= part;
            }
            if (shared::RoundCents(rest) != 0)
                shared::ReduceCustBalRec(records[account], rest, "00000000", ages);
        }
    }

    postOpeningStock(core, cfg, yearStart);

    for (const std::string& r : customers) {
        const std::string code = shared::FieldAt(r, cu::CODE);
        core.RecStr = records[code];
        shared::SelectTag(core, 1);
        if (shared::SeekRecord(core, code, 1) != 0)
            throw std::runtime_error("the demo customer " + code + " went missing");
        core.RecStr = records[code];
        if (shared::WriteRecord(core, 1, static_cast<std::int32_t>(xb::d4recNoLow(cust))) != 0)
            throw std::runtime_error("cannot write the demo customer " + code);
        std::string w(we::kWidth, ' ');
        shared::PutField(w, we::CUSTCODE, code);
        shared::PutField(w, we::WEDATE, closing);
        shared::PutField(w, we::BALANCEFWD, shared::FormatMoney(closed[code], we::BALANCEFWD.len));
        core.RecStr = w;
        if (shared::WriteRecord(core, shared::kFigsWeekendSlot, 0) != 0)
            throw std::runtime_error("cannot write the demo closing of " + code);
    }
    xb::flushChanges();
    xb::code4close(core.CbHandle);
    core.Files.closeAll();
}

}  // namespace newdata
