// The passes of the ledger rebuild: the first reads the whole history up to the end of last
// financial year, older transactions into last year's July of the balance-sheet accounts and
// their profit into retained profit (1020); income and expense accounts take only their own
// year; the tax goes apart to 3120 (and 6510 for sales); the bank (2110) follows the payments.
#include <cmath>
#include <cstdint>

#include "keldra/config/Pricing.h"
#include "keldra/config/Records.h"
#include "keldra/config/State.h"
#include "keldra/maintenance/CustReadjust.h"
#include "keldra/maintenance/LedgerRebuild.h"
#include "keldra/maintenance/LedgerSteps.h"
#include "platform/xbase/Calls.h"
#include "shared/postings/LedgerPostings.h"
#include "shared/records/Core.h"
#include "shared/records/DateEntry.h"
#include "shared/records/RecordFields.h"
#include "shared/records/RecordWalk.h"
#include "shared/records/Tables.h"
#include "shared/schema/Tables.h"
#include "shared/text/DateHelpers.h"
#include "shared/text/TextHelpers.h"

namespace keldra {

namespace {

namespace cu = shared::schema::customer;
namespace ip = shared::schema::invprod;
namespace cr = shared::schema::credit;
namespace ad = shared::schema::adjust;
namespace sa = shared::schema::sadjust;
namespace sp = shared::schema::spayment;
namespace cp = shared::schema::cpayment;
namespace ex = shared::schema::expense;
namespace si = shared::schema::sinvoice;
namespace po = shared::schema::posting;

using shared::FieldAt;
using shared::NumVal;
using namespace ledger;

// Records of spayment wider than this hold the 10-character amount too.
constexpr int kShortPaymentWidth = 28;

}  // namespace

void LedgerRebuild::AdjustGLGST() {
    shared::Core& core = st_.core();
    // Both passes price every delivered day: each product and day is read once a rebuild.
    const shared::PriceMemoRun prices(p_->Memo);
    ClearAll();
    PriorProfit = 0;
    Closed = LastYearClosed(core);
    const int y = FinancialYearOf(core.Today);
    BucketOffset = 144;
    MonthCount = 12;
    // A blank sorts before every date: the first pass starts at the beginning of the data.
    FyStart.assign(1, ' ');
    FyEnd = std::to_string(y) + "0630";
    PrevFyStart = std::to_string(y - 1) + "0701";
    PassGst();
    // A ledger that held no opening stock for last year keeps none: the next rebuild values this
    // year's opening again rather than taking a zero written here.
    if (!HeldOpening) BlankLastYearOpening();
    CarryForward();
    BucketOffset = 0;
    FyStart = std::to_string(y) + "0701";
    FyEnd = std::to_string(y + 1) + "0630";
    PrevFyStart.clear();
    PassGst();
    // The books now hold what the transactions give: what this year's trial balance is out by
    // is kept for the year's close to hold the ledger against.
    double outBy = 0;
    if (xb::Table* t = core.DbHandle[kLedgerSlot])
        for (int rc = xb::d4top(t); rc == 0; rc = xb::d4skip(t, 1))
            outBy += shared::TrialBalanceOf(shared::ReadRecord(core, kLedgerSlot), false);
    shared::KeepYearOutBy(core, y, outBy);
    CloseSlot(core, kLedgerSlot, {kLedgerTagSlot});
}

void LedgerRebuild::PassGst() {
    shared::Core& core = st_.core();
    Pricing& p = *p_;
    auto all = [](const std::string&) { return true; };
    // An amount of the pass: every account takes it; the year's amounts also the profit and loss
    // accounts, older ones change the prior profit by profitSign.
    auto book = [&](const std::string& ymd, double amount, double tax, double profitSign) {
        const int m = MonthOf(ymd);
        At(PostAmt1, m) += amount;
        At(PostAmt2, m) += tax;
        if (Own(ymd)) {
            At(YearAmt1, m) += amount;
            At(YearAmt2, m) += tax;
        } else {
            PriorProfit += profitSign * amount;
        }
    };

    // A. Sales, credits and adjustments, customer by customer.
    caption_("Getting Invoice totals..");
    OpenTable(st_, "invprod", kSalesSlot, "CCODE", kSalesTagSlot);
    OpenTable(st_, "credit", kCreditSlot, "CUST", kCreditTagSlot);
    OpenTable(st_, "ADJUST", kStepSlot, "CUST", kStepTagSlot);
    OpenContracts();
    ZeroAll();
    CostAmt = {};
    p.PeriodFrom = FyStart;
    p.PeriodTo = FyEnd;
    const bool chargeBack = st_.Config.Config3.ChargeBackOn() == "1";
    std::string week = FyStart;
    if (!shared::Trim(FyStart).empty()) {
        shared::SetWeekOf(core, FyStart);
        week = core.TransWeek;
    }
    std::vector<std::string> customers;
    if (xb::Table* t = core.DbHandle[1])
        for (int rc = xb::d4top(t); rc == 0; rc = xb::d4skip(t, 1))
            customers.push_back(FieldAt(shared::ReadRecord(core, 1), cu::CODE));
    for (const std::string& c : customers) {
        shared::WalkFrom(
            core, kSalesSlot, c + week,
            [&](const std::string& r) { return FieldAt(r, ip::CUSTCODE) == c && !(FieldAt(r, ip::DATE) > FyEnd); },
            [&](const std::string& line) {
                if (FieldAt(line, ip::CUSTCODE) == "0000") return;
                LoadPricing(p, line, kSalesLine);
                const std::string weekStart = FieldAt(line, ip::DATE);
                if (FieldAt(line, ip::INVOICE_CO) < "8") {
                    const std::string prod = FieldAt(line, ip::PRODCODE);
                    for (int k = 1; k <= 7; ++k) {
                        const long q = shared::ToInt(FieldAt(line, ip::QTY(k)));
                        const std::string day = shared::AddDays(weekStart, k - 1);
                        if (q == 0 || !InYear(day)) continue;
                        GetPrice(p, prod, day, kPriceSlot);
                        const shared::SaleAmounts v = CalcSaleAmounts(p, q);
                        book(shared::SaleLedgerDate(weekStart, day, false), v.Nett(), v.Tax, 1);
                        if (Own(day)) At(CostAmt, MonthOf(day)) -= v.Cost;
                    }
                    return;
                }
                // Only the days of the year count, in the month of their week.
                const std::string when = ContractDate(weekStart);
                if (Own(when)) At(CostAmt, MonthOf(when)) -= DaysCost(line);
                GetContractVal(p, line);
                double tax = shared::FieldVal(core.RecStr, 9);
                book(when, shared::FieldVal(core.RecStr, 1) + tax, tax, 1);
                if (chargeBack) {
                    CalcWeekValue(p, line);
                    tax = shared::FieldVal(core.RecStr, 9);
                    book(when, shared::FieldVal(core.RecStr, 1) + tax, tax, 1);
                }
            });
        shared::WalkFrom(
            core, kCreditSlot, c + FyStart,
            [&](const std::string& r) { return FieldAt(r, cr::CODE) == c && !(FieldAt(r, cr::DATE) > FyEnd); },
            [&](const std::string& r) {
                const std::string date = FieldAt(r, cr::DATE);
                if (FieldAt(r, cr::CODE) == "0000" || FieldAt(r, cr::INVCON) >= "8" || !InYear(date)) return;
                LoadPricing(p, r, kCreditLine);
                GetPrice(p, FieldAt(r, cr::PRODCODE), FieldAt(r, cr::DELIVDATE), kPriceSlot);
                const shared::SaleAmounts v = CalcSaleAmounts(p, shared::ToInt(FieldAt(r, cr::QTY)));
                book(date, -v.Nett(), -v.Tax, 1);
            });
        shared::WalkFrom(
            core, kStepSlot, c + FyStart,
            [&](const std::string& r) { return FieldAt(r, ad::CUSTCODE) == c && !(FieldAt(r, ad::DATE) > FyEnd); },
            [&](const std::string& r) {
                const std::string type = FieldAt(r, ad::ADJTYPE);
                if (type == "I" || type == "P" || type == "D" || type == "B")
                    book(FieldAt(r, ad::DATE), NumVal(FieldAt(r, ad::ADJTOTAL)), NumVal(FieldAt(r, ad::ADJGST)), 1);
            });
    }

    // B. Debtors and the tax account take everything, income and sales tax their own year.
    caption_("Writing Invoice totals..");
    WriteGenled("2140", "3120");
    PostAmt1 = YearAmt1;
    PostAmt2 = YearAmt2;
    WriteGenled("4010", "6510");
    CloseSlot(core, kSalesSlot, {kSalesTagSlot});
    CloseSlot(core, kCreditSlot, {kCreditTagSlot});
    CloseContracts();
    ZeroAll();

    // C. Opening balances of customers.
    shared::WalkFrom(core, kStepSlot, "0001", all, [&](const std::string& r) {
        const std::string date = FieldAt(r, ad::DATE);
        if (FieldAt(r, ad::ADJTYPE) == "O" && InYear(date))
            At(PostAmt1, MonthOf(date)) += NumVal(FieldAt(r, ad::ADJTOTAL));
    });
    CloseSlot(core, kStepSlot, {kStepTagSlot});
    WriteGenled("2140", "    ");
    ZeroAll();

    // D. Purchases and returns valued as the purchase save values them.
    caption_("Getting Purchases...");
    Purchases([&](const std::string& date, double amount, double tax) {
        book(date, amount, tax, -1);
        if (Own(date)) At(CostAmt, MonthOf(date)) += amount;
    });

    // E. Creditors with the tax, the tax account, and cost of sales for the year.
    caption_("Writing purchases....");
    for (int m = 1; m <= 12; ++m) At(PostAmt1, m) += At(PostAmt2, m);
    WriteGenled("3110", "    ");
    for (int m = 1; m <= 12; ++m) At(PostAmt1, m) = -At(PostAmt2, m);
    WriteGenled("3120", "    ");
    PostAmt1 = YearAmt1;
    WriteGenled("5020", "    ");

    // F. Stock: the year's opening and its movement at cost.
    StockStep();

    // G. Supplier adjustments by type, supplier payments off creditors and the bank.
    caption_("Getting Supplier info...");
    ZeroAll();
    OpenTable(st_, "sadjust", kStepSlot, "CODE", kStepTagSlot);
    shared::WalkFrom(core, kStepSlot, "0001", all, [&](const std::string& r) {
        const std::string date = FieldAt(r, sa::DATE);
        if (FieldAt(r, sa::ADJTYPE) != "1" || !InYear(date)) return;
        const double total = NumVal(FieldAt(r, sa::ADJTOTAL)), gst = NumVal(FieldAt(r, sa::ADJGST));
        const int m = MonthOf(date);
        At(PostAmt1, m) += total;
        At(PostAmt2, m) -= gst;
        if (Own(date))
            At(YearAmt1, m) += total - gst;
        else
            PriorProfit -= total - gst;
    });
    WriteGenled("3110", "3120");
    PostAmt1 = YearAmt1;
    WriteGenled("5020", "    ");
    Zero();
    shared::WalkFrom(core, kStepSlot, "0001", all, [&](const std::string& r) {
        const std::string date = FieldAt(r, sa::DATE);
        if (FieldAt(r, sa::ADJTYPE) == "0" && InYear(date))
            At(PostAmt1, MonthOf(date)) += NumVal(FieldAt(r, sa::ADJTOTAL));
    });
    CloseSlot(core, kStepSlot, {kStepTagSlot});
    WriteGenled("3110", "    ");
    Zero();
    OpenTable(st_, "spayment", kStepSlot, "CODE", kStepTagSlot);
    {
        xb::Table* t = core.DbHandle[kStepSlot];
        const bool extended = t && xb::d4recWidth_v(t) > kShortPaymentWidth;
        shared::WalkFrom(core, kStepSlot, "0001", all, [&](const std::string& r) {
            const std::string date = FieldAt(r, sp::DATE);
            if (!InYear(date)) return;
            double amount = NumVal(FieldAt(r, sp::PAYAMOUNT));
            if (extended) {
                const double wide = NumVal(FieldAt(r, sp::PAYAMT10));
                if (std::fabs(wide) >= 0.01) amount = wide;
            }
            At(PostAmt1, MonthOf(date)) -= amount;
        });
    }
    CloseSlot(core, kStepSlot, {kStepTagSlot});
    WriteGenled("3110", "    ");
    WriteGenled("2110", "    ");

    // H. Customer payments off debtors, into the bank.
    caption_("Getting customer payments...");
    Zero();
    OpenTable(st_, "cpayment", kStepSlot, "CUST", kStepTagSlot);
    shared::WalkFrom(core, kStepSlot, "0001", all, [&](const std::string& r) {
        const std::string date = FieldAt(r, cp::DATE);
        if (!InYear(date)) return;
        const double amount = NumVal(FieldAt(r, cp::PAYAMOUNT));
        At(PostAmt1, MonthOf(date)) -= amount;
        At(PostAmt2, MonthOf(date)) += amount;
    });
    CloseSlot(core, kStepSlot, {kStepTagSlot});
    WriteGenled("2140", "2110");

    // The records of one account in the step's table within the pass.
    auto ofAccount = [&](const std::string& code, const shared::schema::Col& codeCol,
                         const shared::schema::Col& dateCol, auto each) {
        shared::WalkFrom(
            core, kStepSlot, code + FyStart,
            [&](const std::string& r) { return FieldAt(r, codeCol) == code && !(FieldAt(r, dateCol) > FyEnd); },
            each);
    };
    // An income or expense account takes its own year; its tax goes to 3120.
    auto writeNet = [&](const std::string& code) {
        if (code > "3999") {
            PostAmt1 = YearAmt1;
            WriteGenled(code, "");
            PostAmt1 = PostAmt2;
            WriteGenled("3120", "");
        } else {
            WriteGenled(code, "3120");
        }
    };

    // I. Direct expenses net of their tax, paid from the bank with it; the account is debited
    // whatever its kind (a drawing charged to equity lowers it), as the expense save posts it.
    caption_("Getting Expenses ..");
    OpenTable(st_, "expense", kStepSlot, "GLCODE", kStepTagSlot);
    MonthAmounts bank{};
    EachAccount([&](const std::string& code) {
        ZeroAll();
        ofAccount(code, ex::GLCODE, ex::DATE, [&](const std::string& r) {
            const std::string date = FieldAt(r, ex::DATE);
            const double total = NumVal(FieldAt(r, ex::EXPTOTAL)), gst = NumVal(FieldAt(r, ex::EXPGST));
            const int m = MonthOf(date);
            At(bank, m) -= total;
            const double net = shared::DebitOf(code, total - gst);
            At(PostAmt1, m) += net;
            At(PostAmt2, m) -= gst;
            if (Own(date)) {
                At(YearAmt1, m) += net;
                At(YearAmt2, m) -= gst;
            } else if ("4000" <= code && code <= "4999") {
                PriorProfit += total;
            } else if (code > "5000") {
                PriorProfit -= total;
            }
        });
        writeNet(code);
    });
    CloseSlot(core, kStepSlot, {kStepTagSlot});
    Zero();
    PostAmt1 = bank;
    WriteGenled("2110", "    ");

    // J. Supplier invoices: creditors with the tax, the account net of it.
    OpenTable(st_, "Sinvoice", kStepSlot, "GLCODE", kStepTagSlot);
    EachAccount([&](const std::string& code) {
        Zero();
        YearAmt1 = {};
        ofAccount(code, si::GLCODE, si::DATE, [&](const std::string& r) {
            const std::string date = FieldAt(r, si::DATE);
            const double total = NumVal(FieldAt(r, si::INVTOTAL)), gst = NumVal(FieldAt(r, si::INVGST));
            const int m = MonthOf(date);
            At(PostAmt1, m) += total;
            At(PostAmt2, m) -= gst;
            if (Own(date))
                At(YearAmt1, m) += total - gst;
            else if (code > "5000")
                PriorProfit -= total - gst;
        });
        WriteGenled("3110", "    ");
        if (code <= "3999")
            for (int m = 1; m <= 12; ++m) At(PostAmt1, m) += At(PostAmt2, m);
        writeNet(code);
    });
    CloseSlot(core, kStepSlot, {kStepTagSlot});

    // K. Postings: balance-sheet accounts take everything, the others their own year.
    caption_("Getting Postings ....");
    OpenTable(st_, "posting", kStepSlot, "CODE1", kStepTagSlot);
    for (int ledger = 1; ledger <= 2; ++ledger) {
        if (ledger == 2) SelectPostingTag2(core);
        const shared::schema::Col codeCol = ledger == 1 ? po::CODE1 : po::CODE2;
        EachAccount([&](const std::string& code) {
            Zero();
            YearAmt1 = {};
            ofAccount(code, codeCol, po::DATE, [&](const std::string& r) {
                const std::string date = FieldAt(r, po::DATE);
                const double amount = PostingAmount(r, ledger);
                const int m = MonthOf(date);
                At(PostAmt1, m) += amount;
                if (Own(date))
                    At(YearAmt1, m) += amount;
                else if ("4000" <= code && code <= "4999")
                    PriorProfit += amount;
                else if ("5000" <= code && code <= "9999")
                    PriorProfit -= amount;
            });
            if (code > "3999") PostAmt1 = YearAmt1;
            WriteGenled(code, "    ");
        });
    }
    CloseSlot(core, kStepSlot, {kStepTagSlot, kPostingTag2Slot});

    // L. The profit of older years into last year's retained profit; once last year is closed,
    // its profit into this year's, as Close Financial Year posted it; then the balancing of 1010.
    if (!CurrentYearPass() || Closed) {
        caption_("Balancing Equity....");
        Zero();
        At(PostAmt1, 1) = CurrentYearPass() ? LastYearProfit(core, kLedgerSlot) : PriorProfit;
        WriteGenled("1020", "    ");
    }
    BalanceEquity();
}

}  // namespace keldra
