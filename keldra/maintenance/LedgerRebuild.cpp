// The ledger rebuild: the steps both variants share and the rebuild without GST.
#include "keldra/maintenance/LedgerRebuild.h"

#include <cmath>
#include <vector>

#include "keldra/config/Pricing.h"
#include "keldra/config/Records.h"
#include "keldra/config/State.h"
#include "keldra/config/SupervisorPostings.h"
#include "keldra/maintenance/CustReadjust.h"
#include "keldra/maintenance/LedgerSteps.h"
#include "platform/xbase/Calls.h"
#include "shared/postings/LedgerPostings.h"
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

namespace gl = shared::schema::genled;
namespace ip = shared::schema::invprod;
namespace cr = shared::schema::credit;
namespace ad = shared::schema::adjust;
namespace pu = shared::schema::purchase;
namespace pc = shared::schema::purcred;
namespace sa = shared::schema::sadjust;
namespace sp = shared::schema::spayment;
namespace cp = shared::schema::cpayment;
namespace ex = shared::schema::expense;
namespace si = shared::schema::sinvoice;
namespace po = shared::schema::posting;

using shared::FieldAt;
using shared::NumVal;
using namespace ledger;

bool CreditKind(std::string_view code) {
    return ("1000" <= code && code <= "1999") || ("3000" <= code && code <= "4999");
}

}  // namespace

int FinancialMonth(std::string_view ymd) {
    const int m = static_cast<int>(shared::ToInt(ymd.substr(4, 2)));
    // A date without a month of the year counts in July.
    if (m < 1 || m > 12) return 1;
    return m < 7 ? m + 6 : m - 6;
}

int FinancialYearOf(std::string_view ymd) {
    const int year = static_cast<int>(shared::ToInt(ymd.substr(0, 4)));
    return ymd.substr(4, 2) >= "07" ? year : year - 1;
}

int BalancingSign(std::string_view code1, std::string_view code2, std::string_view side) {
    const bool matched = CreditKind(code1) ? side == "T" : side == "F";
    return CreditKind(code2) != matched ? 1 : -1;
}

void CloseRebuildFiles(State& st) {
    for (int slot : {4, 5, 6, 7, 8, 9, 10, 13, 14})
        CloseSlot(st.core(), slot, {slot, 17, 18, 19, 21, 22, 23, 24});
}

LedgerRebuild::LedgerRebuild(State& st, std::function<void(const std::string&)> caption)
    : st_(st), caption_(std::move(caption)),
      p_(std::make_unique<Pricing>(st.core(), st.Config, st.ContractLevel)) {}

LedgerRebuild::~LedgerRebuild() = default;

bool LedgerRebuild::Seek(const std::string& account, long& recNo) {
    shared::Core& core = st_.core();
    xb::Table* t = core.DbHandle[kLedgerSlot];
    if (!t || xb::d4seek(t, account) != 0) return false;
    core.RecStr = shared::ReadRecord(core, kLedgerSlot);
    if (FieldAt(core.RecStr, gl::CODE) != account) return false;
    recNo = xb::d4recNoLow(t);
    return true;
}

void LedgerRebuild::Store(const std::string& account, long recNo, std::string rec) {
    st_.core().RecStr = std::move(rec);
    if (WriteRecord(st_, kLedgerSlot, static_cast<std::int32_t>(recNo)) != 0)
        throw shared::WriteFailed("genled", "account " + account + " could not be written");
}

// The pass's bucket m of rec is at column BucketOffset + 26 + 12m.
void LedgerRebuild::AddTo(const std::string& account, const MonthAmounts& amounts) {
    long recNo = 0;
    if (!Seek(account, recNo)) return;
    std::string rec = st_.core().RecStr;
    for (int m = 1; m <= MonthCount; ++m) {
        const int col = BucketOffset + 26 + 12 * m;
        const double v = NumVal(FieldAt(rec, col, 12)) + amounts[static_cast<std::size_t>(m)];
        if (!MoneyFits(v, 12)) throw RebuildTooLarge(TooLarge(account, v));
        shared::PutField(rec, col, 12, FormatMoney(v, 12));
    }
    Store(account, recNo, rec);
}

void LedgerRebuild::Replace(const std::string& account, const MonthAmounts& amounts) {
    long recNo = 0;
    if (!Seek(account, recNo)) return;
    std::string rec = st_.core().RecStr;
    for (int m = 1; m <= 12; ++m) {
        const double v = amounts[static_cast<std::size_t>(m)];
        if (!MoneyFits(v, 12)) throw RebuildTooLarge(TooLarge(account, v));
        shared::PutField(rec, BucketOffset + 26 + 12 * m, 12, FormatMoney(v, 12));
    }
    Store(account, recNo, rec);
}

void LedgerRebuild::WriteGenled(const std::string& firstAccount, const std::string& secondAccount) {
    AddTo(firstAccount, PostAmt1);
    if (!shared::Trim(secondAccount).empty()) AddTo(secondAccount, PostAmt2);
}

void LedgerRebuild::Zero() {
    PostAmt1 = {};
    PostAmt2 = {};
}

void LedgerRebuild::ZeroAll() {
    Zero();
    YearAmt1 = {};
    YearAmt2 = {};
}

void LedgerRebuild::ClearAll() {
    shared::Core& core = st_.core();
    caption_("Clearing Ledgers ..");
    OpenTable(st_, "genled", kLedgerSlot, "CODE", kLedgerTagSlot);
    xb::Table* t = core.DbHandle[kLedgerSlot];
    if (!t) return;
    for (int rc = xb::d4top(t); rc == 0; rc = xb::d4skip(t, 1)) {
        std::string rec = shared::ReadRecord(core, kLedgerSlot);
        rec.replace(37, 288, 288, ' ');
        Store(FieldAt(rec, gl::CODE), xb::d4recNoLow(t), rec);
    }
}

void LedgerRebuild::CarryForward() {
    shared::Core& core = st_.core();
    xb::Table* t = core.DbHandle[kLedgerSlot];
    if (!t) return;
    for (int rc = xb::d4top(t); rc == 0; rc = xb::d4skip(t, 1)) {
        std::string rec = shared::ReadRecord(core, kLedgerSlot);
        const std::string code = FieldAt(rec, gl::CODE);
        if (code > "3999") break;
        double sum = 0;
        for (int m = 1; m <= 12; ++m) sum += NumVal(FieldAt(rec, gl::PREVAMT(m)));
        if (!MoneyFits(sum, 12)) throw RebuildTooLarge(TooLarge(code, sum));
        shared::PutField(rec, gl::MONTHAMT(1), FormatMoney(sum, 12));
        Store(code, xb::d4recNoLow(t), rec);
    }
}

// Each account code once, in code order; the codes are taken first since writing an account
// moves the ledger.
void LedgerRebuild::EachAccount(const std::function<void(const std::string&)>& each) {
    shared::Core& core = st_.core();
    std::vector<std::string> codes;
    if (xb::Table* t = core.DbHandle[kLedgerSlot])
        for (int rc = xb::d4top(t); rc == 0; rc = xb::d4skip(t, 1)) {
            const std::string code = FieldAt(shared::ReadRecord(core, kLedgerSlot), gl::CODE);
            if (codes.empty() || codes.back() != code) codes.push_back(code);
        }
    for (const std::string& code : codes) each(code);
}

void LedgerRebuild::BalanceEquity() {
    shared::Core& core = st_.core();
    caption_("Balancing Equity....");
    Zero();
    long recNo = 0;
    if (!Seek("1010", recNo)) return;
    std::string rec = core.RecStr;
    rec.replace(static_cast<std::size_t>(BucketOffset + 37), 144, 144, ' ');
    Store("1010", recNo, rec);
    shared::WalkFrom(
        core, kLedgerSlot, "1011", [](const std::string&) { return true; },
        [&](const std::string& r) {
            const std::string code = FieldAt(r, gl::CODE);
            const int sign = CreditKind(code) ? -1 : 1;
            for (int m = 1; m <= 12; ++m)
                PostAmt1[static_cast<std::size_t>(m)] += sign * NumVal(FieldAt(r, BucketOffset + 26 + 12 * m, 12));
        });
    WriteGenled("1010", "    ");
}

// F. Stock, this year only: the opening stock is today's stock at today's cost, levy included,
// less the year's movement at cost (CostAmt: purchases less returns, less the cost of the goods
// sold), as the sales and purchase saves move 2160 and 4910.
void LedgerRebuild::StockStep() {
    shared::Core& core = st_.core();
    caption_("Getting Stock totals..");
    if (!CurrentYearPass()) return;
    const double value = shared::StockValue(core, st_.Config, kProductSlot, kPriceSlot);
    double moved = 0;
    for (int m = 1; m <= MonthCount; ++m) moved += At(CostAmt, m);
    const double opening = value - moved;
    long recNo = 0;
    if (Seek("5010", recNo)) {
        std::string rec = core.RecStr;
        if (!MoneyFits(opening, 12)) throw RebuildTooLarge(TooLarge("5010", opening));
        shared::PutField(rec, gl::MONTHAMT(1), FormatMoney(opening, 12));
        Store("5010", recNo, rec);
    }
    At(CostAmt, 1) += opening;
    PostAmt1 = CostAmt;
    PostAmt2 = CostAmt;
    WriteGenled("4910", "2160");
}

void LedgerRebuild::OpenContracts() {
    if (st_.ContractLevel == 0) return;
    OpenTable(st_, "creditor", kCreditorSlot, "CODE", kCreditorTagSlot);
    OpenTable(st_, "contract", kContractSlot, "GROUP", kContractTagSlot);
}

void LedgerRebuild::CloseContracts() {
    CloseSlot(st_.core(), kCreditorSlot, {kCreditorTagSlot});
    CloseSlot(st_.core(), kContractSlot, {kContractTagSlot});
}

void LedgerRebuild::Purchases(const std::function<void(const std::string&, double, double)>& book) {
    shared::Core& core = st_.core();
    Pricing& p = *p_;
    shared::SetPurchasePricing(p, st_.Config);
    OpenTable(st_, "purchase", kSalesSlot, "prod", kSalesTagSlot);
    OpenTable(st_, "purcred", kCreditSlot, "prod", kPurCredTagSlot);
    auto walk = [&](int slot, const shared::schema::Col& dateCol,
                    const shared::schema::Col& prodCol, const shared::schema::Col& qtyCol,
                    double sign) {
        xb::Table* t = core.DbHandle[static_cast<std::size_t>(slot)];
        if (!t) return;
        for (int rc = xb::d4top(t); rc == 0; rc = xb::d4skip(t, 1)) {
            const std::string r = shared::ReadRecord(core, slot);
            const std::string date = FieldAt(r, dateCol);
            if (!InYear(date)) continue;
            const long q = std::lround(std::nearbyint(NumVal(FieldAt(r, qtyCol))));
            const shared::PurchaseValue v =
                shared::ValuePurchase(p, core, st_.Config, FieldAt(r, prodCol), date, q);
            book(date, sign * v.Amount, sign * v.Tax);
        }
    };
    walk(kSalesSlot, pu::DATE, pu::PRODCODE, pu::QTY, 1);
    walk(kCreditSlot, pc::DATE, pc::PRODCODE, pc::QTY, -1);
    CloseSlot(core, kSalesSlot, {kSalesTagSlot});
    CloseSlot(core, kCreditSlot, {kPurCredTagSlot});
}

std::string LedgerRebuild::ContractDate(const std::string& weekStart) const {
    return shared::SaleLedgerDate(weekStart, weekStart < FyStart ? FyStart : weekStart, true);
}

double LedgerRebuild::DaysCost(const std::string& line) {
    Pricing& p = *p_;
    const std::string weekStart = FieldAt(line, ip::DATE), prod = FieldAt(line, ip::PRODCODE);
    double cost = 0;
    for (int k = 1; k <= 7; ++k) {
        const long q = shared::ToInt(FieldAt(line, ip::QTY(k)));
        const std::string day = shared::AddDays(weekStart, k - 1);
        if (q == 0 || !InYear(day)) continue;
        GetPrice(p, prod, day, kPriceSlot);
        cost += CalcSaleAmounts(p, q).Cost;
    }
    return cost;
}

void LedgerRebuild::AdjustGenLed() {
    shared::Core& core = st_.core();
    // Both passes price every delivered day: each product and day is read once a rebuild.
    const shared::PriceMemoRun prices(p_->Memo);
    ClearAll();
    const std::string today = core.Today;
    const int fy = FinancialYearOf(today);
    BucketOffset = 144;
    MonthCount = 12;
    FyStart = std::to_string(fy - 1) + "0701";
    FyEnd = std::to_string(fy) + "0630";
    p_->PeriodTo = FyEnd;
    Pass();
    CarryForward();
    BucketOffset = 0;
    FyStart = std::to_string(fy) + "0701";
    FyEnd = std::to_string(fy + 1) + "0630";
    p_->PeriodTo = FyEnd;
    MonthCount = FinancialMonth(today);
    Pass();
    CloseSlot(core, kLedgerSlot, {kLedgerTagSlot});
}

void LedgerRebuild::Pass() {
    shared::Core& core = st_.core();
    Pricing& p = *p_;
    PostAmt1 = {};
    PostAmt2 = {};
    CostAmt = {};
    auto all = [](const std::string&) { return true; };

    // A. Sales, credits and adjustments.
    caption_("Getting Invoice totals..");
    OpenTable(st_, "invprod", kSalesSlot, "INVCON", kSalesTagSlot);
    OpenTable(st_, "credit", kCreditSlot, "INVCON", kCreditTagSlot);
    OpenTable(st_, "ADJUST", kStepSlot, "CUST", kStepTagSlot);
    OpenContracts();
    p.PeriodFrom = FyStart;
    p.PeriodTo = FyEnd;
    shared::SetWeekOf(core, FyStart);
    const std::string week = core.TransWeek;
    for (char d = '1'; d <= '9'; ++d) {
        const std::string digit(1, d);
        shared::WalkFrom(
            core, kSalesSlot, digit + week, [&](const std::string& r) { return FieldAt(r, ip::INVOICE_CO) == digit; },
            [&](const std::string& line) {
                if (FieldAt(line, ip::CUSTCODE) == "0000") return;
                LoadPricing(p, line, kSalesLine);
                const std::string weekStart = FieldAt(line, ip::DATE);
                const std::string prod = FieldAt(line, ip::PRODCODE);
                if (d < '8') {
                    // Each day in the month the sales saves post it in.
                    for (int k = 1; k <= 7; ++k) {
                        const long q = shared::ToInt(FieldAt(line, ip::QTY(k)));
                        const std::string day = shared::AddDays(weekStart, k - 1);
                        if (q == 0 || !InYear(day)) continue;
                        const int m = FinancialMonth(shared::SaleLedgerDate(weekStart, day, false));
                        GetPrice(p, prod, day, kPriceSlot);
                        const shared::SaleAmounts v = CalcSaleAmounts(p, q);
                        At(PostAmt1, m) += v.Nett();
                        At(PostAmt2, m) += v.Tax;
                        At(CostAmt, m) -= v.Cost;
                    }
                    return;
                }
                // A contract line: its days within the year, in the month of their week, at the
                // cartage its save charges (its cents, the contract rate, the cartage tax).
                const int m = FinancialMonth(ContractDate(weekStart));
                At(CostAmt, m) -= DaysCost(line);
                GetContractVal(p, line);
                const double tax = shared::FieldVal(core.RecStr, 9);
                At(PostAmt1, m) += shared::FieldVal(core.RecStr, 1) + tax;
                At(PostAmt2, m) += tax;
            });
    }
    for (char d = '1'; d <= '9'; ++d) {
        const std::string digit(1, d);
        shared::WalkFrom(
            core, kCreditSlot, digit + FyStart, [&](const std::string& r) { return FieldAt(r, cr::INVCON) == digit; },
            [&](const std::string& c) {
                const std::string date = FieldAt(c, cr::DATE);
                if (FieldAt(c, cr::CODE) == "0000" || d >= '8' || !InYear(date)) return;
                LoadPricing(p, c, kCreditLine);
                const int m = FinancialMonth(date);
                GetPrice(p, FieldAt(c, cr::PRODCODE), FieldAt(c, cr::DELIVDATE), kPriceSlot);
                const shared::SaleAmounts v = CalcSaleAmounts(p, shared::ToInt(FieldAt(c, cr::QTY)));
                At(PostAmt1, m) -= v.Nett();
                At(PostAmt2, m) -= v.Tax;
            });
    }
    auto adjustments = [&](auto book) {
        shared::WalkFrom(core, kStepSlot, "0001", all, [&](const std::string& a) {
            const std::string date = FieldAt(a, ad::DATE);
            if (InYear(date)) book(a, FinancialMonth(date), FieldAt(a, ad::ADJTYPE));
        });
    };
    adjustments([&](const std::string& a, int m, const std::string& type) {
        if (type == "I" || type == "P" || type == "D" || type == "B") At(PostAmt1, m) += NumVal(FieldAt(a, ad::ADJTOTAL));
    });

    // B. The net sales tax replaces 3120's year; sales into income and debtors.
    caption_("Writing Invoice totals..");
    Replace("3120", PostAmt2);
    WriteGenled("4010", "6510");
    WriteGenled("2140", "    ");
    CloseSlot(core, kSalesSlot, {kSalesTagSlot});
    CloseSlot(core, kCreditSlot, {kCreditTagSlot});
    CloseContracts();
    Zero();

    // C. Opening balances of customers.
    adjustments([&](const std::string& a, int m, const std::string& type) {
        if (type == "O") At(PostAmt2, m) += NumVal(FieldAt(a, ad::ADJTOTAL));
    });
    CloseSlot(core, kStepSlot, {kStepTagSlot});
    AddTo("2140", PostAmt2);
    Zero();

    // D. Purchases and returns at cost, with their tax.
    caption_("Getting Purchases...");
    Purchases([&](const std::string& date, double amount, double tax) {
        const int m = FinancialMonth(date);
        At(PostAmt1, m) += amount;
        At(PostAmt2, m) += tax;
        At(CostAmt, m) += amount;
    });

    // E. Purchases into cost of sales, creditors (with tax) and the tax account.
    caption_("Writing purchases....");
    WriteGenled("5020", "    ");
    for (int m = 1; m <= 12; ++m) At(PostAmt1, m) += At(PostAmt2, m);
    WriteGenled("3110", "    ");
    for (int m = 1; m <= 12; ++m) At(PostAmt1, m) = -At(PostAmt2, m);
    WriteGenled("3120", "    ");

    // F.
    StockStep();

    // G. Supplier adjustments and payments into creditors.
    caption_("Getting Supplier info...");
    auto walkIntoOne = [&](const char* table, const char* tag, const shared::schema::Col& dateCol,
                           const shared::schema::Col& amountCol, double sign, const char* account) {
        Zero();
        OpenTable(st_, table, kStepSlot, tag, kStepTagSlot);
        shared::WalkFrom(core, kStepSlot, "0001", all, [&](const std::string& r) {
            const std::string date = FieldAt(r, dateCol);
            if (InYear(date)) At(PostAmt1, FinancialMonth(date)) += sign * NumVal(FieldAt(r, amountCol));
        });
        CloseSlot(core, kStepSlot, {kStepTagSlot});
        WriteGenled(account, "    ");
    };
    walkIntoOne("sadjust", "CODE", sa::DATE, sa::ADJTOTAL, 1, "3110");
    walkIntoOne("spayment", "CODE", sp::DATE, sp::PAYAMOUNT, -1, "3110");

    // H. Customer payments off debtors.
    caption_("Getting customer payments...");
    walkIntoOne("cpayment", "CUST", cp::DATE, cp::PAYAMOUNT, -1, "2140");

    // I, J. Direct expenses and supplier invoices into their accounts; the invoices also into
    // creditors, as their save posts them.
    auto byAccount = [&](const char* table, const char* caption, const shared::schema::Col& codeCol,
                         const shared::schema::Col& dateCol, const shared::schema::Col& amountCol,
                         const char* creditors) {
        if (caption) caption_(caption);
        OpenTable(st_, table, kStepSlot, "GLCODE", kStepTagSlot);
        EachAccount([&](const std::string& code) {
            Zero();
            shared::WalkFrom(
                core, kStepSlot, code + FyStart,
                [&](const std::string& r) { return FieldAt(r, codeCol) == code && !(FieldAt(r, dateCol) > FyEnd); },
                [&](const std::string& r) {
                    At(PostAmt1, FinancialMonth(FieldAt(r, dateCol))) += NumVal(FieldAt(r, amountCol));
                });
            WriteGenled(code, "    ");
            if (creditors) WriteGenled(creditors, "    ");
        });
        CloseSlot(core, kStepSlot, {kStepTagSlot});
    };
    byAccount("expense", "Getting Expenses ..", ex::GLCODE, ex::DATE, ex::EXPTOTAL, nullptr);
    byAccount("Sinvoice", nullptr, si::GLCODE, si::DATE, si::INVTOTAL, "3110");

    // K. Postings: ledger 1 by its side, ledger 2 by the balancing sign.
    caption_("Getting Postings ....");
    OpenTable(st_, "posting", kStepSlot, "CODE1", kStepTagSlot);
    for (int ledger = 1; ledger <= 2; ++ledger) {
        if (ledger == 2) SelectPostingTag2(core);
        const shared::schema::Col codeCol = ledger == 1 ? po::CODE1 : po::CODE2;
        EachAccount([&](const std::string& code) {
            Zero();
            shared::WalkFrom(
                core, kStepSlot, code + FyStart,
                [&](const std::string& r) { return FieldAt(r, codeCol) == code && !(FieldAt(r, po::DATE) > FyEnd); },
                [&](const std::string& r) {
                    At(PostAmt1, FinancialMonth(FieldAt(r, po::DATE))) += PostingAmount(r, ledger);
                });
            WriteGenled(code, "    ");
        });
    }
    CloseSlot(core, kStepSlot, {kStepTagSlot, kPostingTag2Slot});

    // L.
    BalanceEquity();
}

}  // namespace keldra
