// The demo's balances, booked week by week through the programs' own pricing and balance
// procedures, and the closing of the oldest recorded week.
#include "tools/newdata/DemoPostings.h"

#include <algorithm>
#include <map>
#include <stdexcept>
#include <vector>

#include "platform/forms/Headless.h"
#include "platform/os/Clock.h"
#include "platform/xbase/Calls.h"
#include "shared/postings/CustBalance.h"
#include "shared/pricing/PeriodFigs.h"
#include "shared/pricing/Pricing.h"
#include "shared/records/Config.h"
#include "shared/records/Core.h"
#include "shared/records/FixedFiles.h"
#include "shared/records/RateFiles.h"
#include "shared/records/RecordFields.h"
#include "shared/records/Tables.h"
#include "shared/schema/Tables.h"
#include "shared/text/DateHelpers.h"
#include "shared/text/TextHelpers.h"
#include "tools/newdata/Demo.h"

namespace newdata {

namespace {

namespace cu = shared::schema::customer;
namespace we = shared::schema::weekend;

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
    std::string PriceDay(std::string_view prod, std::string_view ymd, long qty) override {
        shared::GetPrice(p_, core_, cfg_, prod, ymd, shared::kPriceSlot);
        return shared::CalcSaleLine(p_, core_, cfg_, qty, &shared::FormatMoney);
    }

  private:
    shared::Core& core_;
    const shared::ConfigRecords& cfg_;
    shared::PricingValues p_;
};

void open(shared::Core& core, const char* name, int slot, const char* tag) {
    shared::OpenTable(core, name, slot, tag, slot, shared::OpenChecks::None);
    if (!core.DbHandle[static_cast<std::size_t>(slot)])
        throw std::runtime_error(std::string("cannot open the demo table ") + name);
}

}  // namespace

void postDemoSales(const std::string& dir, const std::string& weekStart) {
    os::Clock clock;
    forms::Headless rt;
    shared::Core core(dir, clock, rt);
    shared::ConfigRecords cfg;
    const shared::ConfigFile file(dir);
    file.Read(cfg.Config1);
    file.Read(cfg.Config2);
    file.Read(cfg.Config3);
    std::string levy = "levyval.dat", cartage = "cartgst.dat";
    shared::OpenFixedFile(core, levy, shared::kLevyFileNo, shared::kRateRecLen);
    shared::OpenFixedFile(core, cartage, shared::kCartGstFileNo, shared::kRateRecLen);
    open(core, "customer", 1, "CODE");
    open(core, "product", shared::kProductSlot, "CODE");
    open(core, "prdprice", shared::kPriceSlot, "CODE");
    open(core, "invprod", shared::kFigsLineSlot, "CCODE");
    open(core, "cpayment", shared::kFigsPaymentSlot, "CUST");
    open(core, "credit", shared::kFigsCreditSlot, "CUST");
    open(core, "adjust", shared::kFigsAdjustSlot, "CUST");
    open(core, "weekend", shared::kFigsWeekendSlot, "CUST");
    open(core, "creditor", shared::kCreditorSlot, "CODE");
    open(core, "contract", shared::kContractSlot, "GROUP");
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
        for (const std::string& week : weeks) {
            const std::string last = shared::AddDays(week, 6);
            double amount = 0;
            if (contract) {
                xb::Table* lines = core.DbHandle[shared::kFigsLineSlot];
                const std::string key = code + week;
                for (int rc = shared::SeekRecord(core, key, shared::kFigsLineSlot);
                     (rc == 0 || rc == 2) && !xb::d4eof(lines); rc = xb::d4skip(lines, 1)) {
                    const std::string line = shared::ReadRecord(core, shared::kFigsLineSlot);
                    if (line.substr(1, 12) != key) break;
                    const shared::CartageCharge c =
                        shared::WeekContractCharge(core, contractLevel, line, week, last);
                    amount += c.Charge + c.Tax;
                }
            } else {
                amount = shared::TransactionsBetween(core, pricing, code, week, last);
            }
            if (amount == 0) continue;
            shared::BookCustBal(records[account], amount, week, ages);
            if (week <= closedWeek) closed[account] += amount;
        }
    }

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
