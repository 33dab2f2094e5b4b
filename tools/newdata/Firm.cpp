// The full-size firm: records made customer by customer, valued by the programs' pricing and
// written through the record procedures; balances, ledger and summary booked as the saves book
// them (Post Orders for the sales, the credit and payment saves for the rest).
#include "tools/newdata/Firm.h"

#include <array>
#include <cctype>
#include <cmath>
#include <cstdint>
#include <map>
#include <stdexcept>
#include <unordered_map>
#include <vector>

#include "platform/forms/Headless.h"
#include "platform/os/Clock.h"
#include "platform/os/File.h"
#include "platform/xbase/Calls.h"
#include "shared/postings/CustBalance.h"
#include "shared/postings/LedgerPostings.h"
#include "shared/postings/StockPostings.h"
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
#include "tools/newdata/NewData.h"

namespace newdata {

namespace {

namespace schema = shared::schema;
using shared::FormatMoney;
using shared::PutField;

// Fills an existing data folder with products, prices and a year of trading per customer, all
// derived from the customer's index, so the same arguments give the same firm. addFirm opens the
// tables, writes the products, then takes the customers one by one: sales, credits, payments,
// closings and last the customer record, whose balance gathers all of these. Ledger and summary
// totals collect in maps across the customers and are posted once at the end. Prices come through
// PriceCache from StoredPricing, so the products must be written first. Any failure is thrown and
// ends the run with 2.
constexpr int kProducts = 200;
constexpr int kLinesPerCustomer = 6;
// Week 0 is the oldest and week 51 is the one that starts on weekStart.
constexpr int kWeeks = 52;
constexpr int kFirstRound = 3;  // rounds 1 and 2 are the demo's

// Slots of the tables written here (the pricing and period figures use theirs).
constexpr int kCustSlot = 1;
constexpr int kLedgerSlot = 7;
constexpr int kOrderSlot = 15;
constexpr int kPayInvSlot = 16;
constexpr int kDateAddSlot = 17;
constexpr int kSummarySlot = 18;
constexpr int kCustDetSlot = 19;
constexpr int kPrelimSlot = 20;

// Every fourth customer has its invoices e-mailed.
constexpr long kEmailedEvery = 4;

std::string blank(int width) {
    return std::string(static_cast<std::size_t>(width), ' ');
}

std::string right(long n, int width) {
    return shared::PadLeft(std::to_string(n), width);
}

// Four-character codes after the demo's digits: A000, A001, ... (base 36 after the letter).
std::string custCode(long i) {
    static const char digits[] = "0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZ";
    std::string c(4, '0');
    // The letter is taken before the loop divides i away. So 35 gives A00Z, 36 gives A010 and
    // 46656 gives B000; the letter stays within A to Z for i below 26 * 46656 = 1213056.
    c[0] = static_cast<char>('A' + i / (36 * 36 * 36));
    for (int k = 3; k >= 1; --k, i /= 36) c[k] = digits[i % 36];
    return c;
}

std::string prodCode(int j) {
    // The products take the numbers 101 to 300.
    return shared::IntPadLeft(std::to_string(101 + j), 4);
}

// The firm's products in the demo's four groups: milk, then the others.
const char* prodGroup(int j) {
    return j < 80 ? "0001" : j < 130 ? "0002" : j < 180 ? "0003" : "0004";
}

// The stored lines priced by their own terms, as the main program prices them.
class StoredPricing : public shared::LinePricing {
  public:
    StoredPricing(shared::Core& core, const shared::ConfigRecords& cfg) : core_(core), cfg_(cfg) {}
    void LoadLineTerms(std::string_view line) override {
        shared::LoadPricing(p_, cfg_, line, shared::kSalesLine);
    }
    // Nothing is cleared, so the terms in p_ stay until the next load replaces them. PriceDay
    // prices with whatever was loaded last, so a caller loads the terms of its line first.
    void ClearLineTerms() override {}
    void LoadCreditTerms(std::string_view credit) override {
        shared::LoadPricing(p_, cfg_, credit, shared::kCreditLine);
    }
    shared::SaleAmounts PriceDay(std::string_view prod, std::string_view ymd, long qty) override {
        // GetPrice must come first: it gets the product's price of the day into p_, from which
        // CalcSaleAmounts then works out the amounts for qty.
        shared::GetPrice(p_, core_, cfg_, prod, ymd, shared::kPriceSlot);
        return shared::CalcSaleAmounts(p_, core_, cfg_, qty);
    }

  private:
    shared::Core& core_;
    const shared::ConfigRecords& cfg_;
    shared::PricingValues p_;
};

// The four amounts of a priced quantity: amount, discount, tax, cost.
struct Priced {
    double amount = 0, disc = 0, tax = 0, cost = 0;
    // Discount is held as a positive figure and taken off: amount 10.00, discount 1.00 and tax
    // 0.90 make 9.90.
    double nett() const { return amount - disc + tax; }
};

// Prices of the firm's lines (plain terms of a schedule) by product, schedule, quantity and day,
// each asked of the pricing once.
class PriceCache {
  public:
    PriceCache(StoredPricing& pricing, const std::string& line1, const std::string& line2)
        : pricing_(pricing), lines_{line1, line2} {}
    Priced of(int prod, int sched, long qty, std::int32_t day) {
        // Packs the four values into one number without overlap, as long as prod is below 256,
        // sched below 4 and qty below 64. Product 5, schedule 1 and quantity 2 give (5 * 4 + 1) *
        // 64 + 2 = 1346 on top of day * 65536. More products or larger quantities than these
        // limits would make different sales share a price.
        const std::uint64_t key = ((static_cast<std::uint64_t>(day) * 256 + prod) * 4 + sched) *
                                      64 +
                                  static_cast<std::uint64_t>(qty);
        auto it = cache_.find(key);
        if (it != cache_.end()) return it->second;
        // The terms are loaded on each miss, because the pricing object is shared and may hold the
        // other schedule's. Schedule 1 is the first element of lines_.
        pricing_.LoadLineTerms(lines_[static_cast<std::size_t>(sched - 1)]);
        const shared::SaleAmounts s = pricing_.PriceDay(prodCode(prod), shared::YmdOfDay(day), qty);
        Priced p;
        p.amount = s.Amount;
        p.disc = s.Discount;
        p.tax = s.Tax;
        p.cost = s.Cost;
        cache_.emplace(key, p);
        return p;
    }

  private:
    StoredPricing& pricing_;
    std::array<std::string, 2> lines_;
    std::unordered_map<std::uint64_t, Priced> cache_;
};

void open(shared::Core& core, const char* name, int slot, const char* tag) {
    shared::OpenTable(core, name, slot, tag, slot, shared::OpenChecks::None);
    // The open runs without checks of its own, so an empty handle is the sign of failure, and it
    // is thrown here before a later write can use the slot.
    if (!core.DbHandle[static_cast<std::size_t>(slot)])
        throw std::runtime_error(std::string("cannot open the table ") + name);
}

void append(shared::Core& core, int slot, const std::string& rec, const char* what) {
    // WriteRecord takes the record from core.RecStr, so this must be set just before the call. A
    // result other than 0 stops the whole run.
    core.RecStr = rec;
    if (shared::WriteRecord(core, slot, 0, shared::AfterAppend::NewRecord) != 0)
        throw std::runtime_error(std::string("cannot write ") + what);
}

// The terms a plain line of a schedule stores (no discount, no override), as the demo's lines.
void putPlainTerms(std::string& r, schema::Col disc, schema::Col over) {
    PutField(r, disc, " 0.0");
    PutField(r, over, "D 0.00");
}

// A customer of the firm: its round, days, invoice period and products.
struct FirmCustomer {
    std::string code;
    int round = 0;
    int sched = 1;
    char period = '1';
    std::string days;  // "1" on the delivery days, Monday first
    std::array<int, kLinesPerCustomer> prods{};
    std::array<int, kLinesPerCustomer> qty{};
    bool late = false;  // pays nothing of its last eight weeks
};

FirmCustomer firmCustomer(long i) {
    FirmCustomer c;
    c.code = custCode(i);
    // Rounds fill up in order: the first kFirmRoundDrops customers are on round 3, the next as
    // many on round 4.
    c.round = kFirstRound + static_cast<int>(i / kFirmRoundDrops);
    // Of five customers in a row the last is on schedule 2. Of twenty, fourteen are invoiced
    // weekly, three fortnightly (2) and three monthly (4).
    c.sched = i % 5 == 4 ? 2 : 1;
    const long p = i % 20;
    c.period = p < 14 ? '1' : p < 17 ? '2' : '4';
    // Three of five customers get Monday, Wednesday and Friday, the others Monday to Saturday.
    // Both patterns include Monday, which the credits rely on, and neither includes Sunday.
    c.days = i % 5 < 3 ? "1010100" : "1111110";
    for (int k = 0; k < kLinesPerCustomer; ++k) {
        // The steps of 31 reach at most 155, below the 200 products, so a customer's six products
        // are always different. Customer 7 gets the products 49, 80, 111, 142, 173 and 4, in
        // quantities 2, 3, 1, 2, 3 and 1.
        c.prods[static_cast<std::size_t>(k)] = static_cast<int>((i * 7 + 31L * k) % kProducts);
        c.qty[static_cast<std::size_t>(k)] = 1 + static_cast<int>((i + k) % 3);
    }
    c.late = i % 25 == 7;
    return c;
}

std::string customerRecord(long i, const FirmCustomer& c) {
    namespace t = schema::customer;
    static const char* towns[] = {"DEMOTOWN", "WESTVALE", "EASTBROOK", "NORTHFIELD", "SOUTHPORT"};
    std::string r = blank(t::kWidth);
    PutField(r, t::CODE, c.code);
    PutField(r, t::NAME, "CUSTOMER " + std::to_string(i + 1));
    for (int d = 1; d <= 7; ++d)
        if (c.days[static_cast<std::size_t>(d - 1)] == '1') {
            // Round and drop are set on delivery days only and stay blank on the others. Drops are
            // numbered 10, 20, 30 and so on within the round, which leaves room to put a customer
            // in between.
            PutField(r, t::ROUNDNO(d), right(c.round, 2));
            PutField(r, t::DROPPOS(d), right(10 * (i % kFirmRoundDrops + 1), 4));
        }
    const std::string street = std::to_string(1 + i % 400) + " STREET " + std::to_string(i / 400);
    const char* town = towns[i % 5];
    PutField(r, t::DELIVADDR(1), street);
    PutField(r, t::DELIVADDR(2), town);
    PutField(r, t::POSTADDR(1), street);
    PutField(r, t::POSTADDR(2), town);
    PutField(r, t::PHONE, "(02) 55" + shared::IntPadLeft(std::to_string(i % 1000000), 6));
    const std::string sched(1, static_cast<char>('0' + c.sched));
    PutField(r, t::PRICESCHED, sched);
    PutField(r, t::TAXONSCHED, sched);
    PutField(r, t::INVTYPE, c.sched == 2 ? "W" : "R");
    PutField(r, t::INVPERIOD, std::string(1, c.period));
    PutField(r, t::PAYMETHOD, i % 3 == 0 ? "B" : "$");
    PutField(r, t::CONTRAACCT, "0");
    PutField(r, t::DOCKETFLAG, "0");
    PutField(r, t::PROMOFLAGS, "0");
    PutField(r, t::HHPRICES, "N");
    PutField(r, t::SUSPENDED, "0");
    PutField(r, t::CASHDAILY, "0");
    PutField(r, t::CUSTTYPE, c.sched == 2 ? "3" : "1");
    // The balance starts at zero here; addFirm books the sales, credits and payments into this
    // same string before it writes the record.
    PutField(r, t::BALANCE, FormatMoney(0, t::BALANCE.len));
    return r;
}

// The credit-control record: a credit limit and terms by invoice period (a week's, a
// fortnight's or a month's sales and some over), no penalty interest.
std::string creditRecord(const FirmCustomer& c) {
    namespace t = schema::creditor;
    std::string r = blank(t::kWidth);
    PutField(r, t::CODE, c.code);
    PutField(r, t::CREDLIMIT, c.period == '1' ? "1000" : c.period == '2' ? "1500" : "2500");
    PutField(r, t::TERMSCODE, std::string(1, c.period));
    PutField(r, t::GRACECODE, "1");
    PutField(r, t::PIRCUST, "0");
    return r;
}

// The e-mail address invoices are sent to (the first address of the customer's details).
std::string emailRecord(const FirmCustomer& c) {
    namespace t = schema::custdet;
    std::string r = blank(t::kWidth);
    PutField(r, t::CODE, c.code);
    std::string address = "accounts." + c.code + "@firm.example.com";
    // The cast to unsigned char is needed because tolower is undefined for a negative char.
    // Customer A007 gets accounts.a007 before the at sign.
    for (char& ch : address) ch = static_cast<char>(std::tolower(static_cast<unsigned char>(ch)));
    PutField(r, t::EMAIL1, address);
    return r;
}

// A transaction of a customer on a date: what it adds to the balance.
struct Movement {
    std::string date;
    double amount;
};

}  // namespace

// The folder must already hold the tables, the configuration files and number.dat, and dir must
// end with a separator, as file names are joined straight to it. weekStart is the Monday of the
// current week. Returns 0 when all is written and checked, or 2 with a message in err; nothing
// here takes back what was written before a failure.
int addFirm(const std::string& dir, long customers, const std::string& today,
            const std::string& weekStart, std::ostream& err) {
    try {
        os::Clock clock;
        forms::Headless rt;
        shared::Core core(dir, clock, rt);
        core.Today = today;
        shared::ConfigRecords cfg;
        const shared::ConfigFile file(dir);
        file.Read(cfg.Config1);
        file.Read(cfg.Config2);
        file.Read(cfg.Config3);
        std::string levy = "levyval.dat", cartage = "cartgst.dat";
        shared::OpenFixedFile(core, levy, shared::kLevyFileNo, shared::kRateRecLen);
        shared::OpenFixedFile(core, cartage, shared::kCartGstFileNo, shared::kRateRecLen);
        open(core, "customer", kCustSlot, "CODE");
        open(core, "product", shared::kProductSlot, "CODE");
        open(core, "prdprice", shared::kPriceSlot, "CODE");
        open(core, "invprod", shared::kFigsLineSlot, "CCODE");
        open(core, "cpayment", shared::kFigsPaymentSlot, "CUST");
        open(core, "credit", shared::kFigsCreditSlot, "CUST");
        open(core, "adjust", shared::kFigsAdjustSlot, "CUST");
        open(core, "weekend", shared::kFigsWeekendSlot, "CUST");
        open(core, "creditor", shared::kCreditorSlot, "CODE");
        open(core, "contract", shared::kContractSlot, "GROUP");
        open(core, "genled", kLedgerSlot, "CODE");
        open(core, "corder", kOrderSlot, "CODE");
        open(core, "payinv", kPayInvSlot, "DATE");
        open(core, "dateadd", kDateAddSlot, "CODE");
        open(core, "summary", kSummarySlot, "DATE");
        open(core, "custdet", kCustDetSlot, "CODE");
        open(core, "prelim", kPrelimSlot, "CODE");

        const std::int32_t thisWeek = shared::DayNumber(weekStart);
        const std::int32_t todayNo = shared::DayNumber(today);
        // With 52 weeks this is 357 days before weekStart, so the loop's last week is the current
        // one.
        const std::int32_t firstWeek = thisWeek - 7 * (kWeeks - 1);
        const std::string firstYmd = shared::YmdOfDay(firstWeek);
        // The weeks closed: every week up to the demo's closing (the oldest of its four weeks).
        const std::int32_t closedWeek = thisWeek - 7 * (kSalesWeeks - 1);

        // Products in the demo's four groups, each with a price from before the first week and
        // a rise half a year ago; the juices bear 10 % tax, the milk the levy.
        for (int j = 0; j < kProducts; ++j) {
            namespace t = schema::product;
            const char* group = prodGroup(j);
            const bool milk = j < 80;
            std::string r = blank(t::kWidth);
            PutField(r, t::CODE, prodCode(j));
            PutField(r, t::GROUP, group);
            PutField(r, t::DESCRIPTN, "FIRM PRODUCT " + std::to_string(j + 1));
            PutField(r, t::UNITSCRATE, right(12, t::UNITSCRATE.len));
            PutField(r, t::LITRES, milk ? "1.00" : "0.00");
            PutField(r, t::STOCK, right(600, t::STOCK.len));
            PutField(r, t::SUPPNUM, right(500 + j, t::SUPPNUM.len));
            PutField(r, t::PRODFLAGS, milk ? "5" : "1");
            PutField(r, t::DISCONTIN, "0");
            append(core, shared::kProductSlot, r, "a product");
            namespace pp = schema::prdprice;
            // The cost figure runs from 8000 to 27500 in steps of 500 and repeats every 40
            // products. It stays the same in both price records; only the selling prices rise.
            const long cost = 8000 + (j % 40) * 500;
            for (const auto& [from, rise] : {std::pair{firstWeek - 7, 0L},
                                             std::pair{thisWeek - 7 * 26, 500L}}) {
                // The first price starts a week before the first sale, so each sale finds one; the
                // second starts with week 25. Product 3 has cost 9500, so schedule 1 sells at
                // 19000 and then 19500, schedule 2 at 14250 and then 14750.
                std::string q = blank(pp::kWidth);
                PutField(q, pp::CODE, prodCode(j));
                PutField(q, pp::FROMDATE, shared::YmdOfDay(from));
                PutField(q, pp::TAXPCT, money(j >= 180 ? 1000 : 0, pp::TAXPCT.len));
                PutField(q, pp::COSTPRICE, dec4(cost, pp::COSTPRICE.len));
                PutField(q, pp::PRICE(1), dec4(cost * 2 + rise, pp::PRICE(1).len));
                PutField(q, pp::PRICE(2), dec4(cost * 3 / 2 + rise, pp::PRICE(2).len));
                append(core, shared::kPriceSlot, q, "a price");
            }
        }

        StoredPricing pricing(core, cfg);
        // Makes a sales line with nothing but its terms. The cache prices from these lines and the
        // stored sales lines start from them too, so a line priced again from its record has the
        // same terms as the amounts booked here.
        auto termsLine = [&](int sched) {
            namespace t = schema::invprod;
            std::string r = blank(t::kWidth);
            const std::string s(1, static_cast<char>('0' + sched));
            PutField(r, t::PRICESCHED, s);
            PutField(r, t::TAXONSCHED, s);
            putPlainTerms(r, t::LINEDISC, t::PRICEOVER);
            return r;
        };
        PriceCache prices(pricing, termsLine(1), termsLine(2));
        const shared::AgeWeeks ages = shared::AgeWeekStarts(weekStart);

        // What the saves post beside the records: the ledger by account and month, the summary
        // by day and round (nine totals).
        std::map<std::pair<std::string, std::string>, double> ledger;
        // The key is the day followed by the round. Of the nine totals, 0 is sales, 1 cost, 2
        // credits, 4 tax, 5 discount and 6 payments; the other three stay zero. A new key starts
        // with all nine at zero.
        std::map<std::string, std::array<double, 9>> summary;
        auto post = [&](const char* account, const std::string& ymd, double v) {
            // The day is cut to the first of its month, so postings of one account in one month
            // add up to a single entry: the 3rd and the 17th of March both go to the 1st. Zero
            // amounts make no entry.
            if (v != 0) ledger[{account, ymd.substr(0, 6) + "01"}] += v;
        };
        std::int32_t payNum = 0;
        {
            const os::File in(dir + "number.dat", os::File::Mode::Read);
            char b[4] = {0, 0, 0, 0};
            // Record numbers start at 1, hence the minus one, and each number takes four bytes,
            // lowest byte first. The bytes go through unsigned char so that one of 128 or more is
            // not taken as negative: the bytes 200, 1, 0, 0 give 200 + 256 = 456.
            in.readAt((shared::kPayNum - 1) * 4, b, 4);
            payNum = static_cast<std::int32_t>(static_cast<unsigned char>(b[0]) |
                                               static_cast<unsigned char>(b[1]) << 8 |
                                               static_cast<unsigned char>(b[2]) << 16 |
                                               static_cast<unsigned char>(b[3]) << 24);
        }

        std::vector<std::pair<std::string, double>> checks;  // code, balance
        for (long i = 0; i < customers; ++i) {
            const FirmCustomer c = firmCustomer(i);
            std::string custRec = customerRecord(i, c);
            const std::string round = right(c.round, 2);
            {
                namespace a = schema::dateadd;
                std::string r = blank(a::kWidth);
                PutField(r, a::CODE, c.code);
                // Dated a week before the first sale, so the customer exists before it trades.
                PutField(r, a::ADDEDDATE, shared::YmdOfDay(firstWeek - 7));
                append(core, kDateAddSlot, r, "a date added");
            }
            for (int k = 0; k < kLinesPerCustomer; ++k) {
                namespace t = schema::corder;
                std::string r = blank(t::kWidth);
                PutField(r, t::CUSTCODE, c.code);
                PutField(r, t::PRODCODE, prodCode(c.prods[static_cast<std::size_t>(k)]));
                for (int d = 1; d <= 7; ++d)
                    if (c.days[static_cast<std::size_t>(d - 1)] == '1')
                        PutField(r, t::STDQTY(d), right(c.qty[static_cast<std::size_t>(k)], 3));
                PutField(r, t::ORDEROFF, "0");
                PutField(r, t::WEEKCODE, "0");
                PutField(r, t::HOLIDAYMK, "0");
                append(core, kOrderSlot, r, "a standing order");
            }

            // The weeks' lines as Post Orders leaves them, with each week's account.
            std::vector<std::vector<std::string>> lines(kWeeks);
            // What each week still owes: its sales less its credit. The payments below are made
            // from these figures.
            std::vector<double> account(kWeeks, 0.0);
            // Each amount with its date, kept because the closings need the balance as it stood at
            // the end of each past week, while custRec holds only the final one.
            std::vector<Movement> moves;
            for (int w = 0; w < kWeeks; ++w) {
                namespace t = schema::invprod;
                const std::int32_t week = firstWeek + 7 * w;
                const std::string weekYmd = shared::YmdOfDay(week);
                double nett = 0, tax = 0, cost = 0;
                for (int k = 0; k < kLinesPerCustomer; ++k) {
                    const int prod = c.prods[static_cast<std::size_t>(k)];
                    const long qty = c.qty[static_cast<std::size_t>(k)];
                    std::string r = termsLine(c.sched);
                    PutField(r, t::CUSTCODE, c.code);
                    PutField(r, t::DATE, weekYmd);
                    PutField(r, t::PRODCODE, prodCode(prod));
                    bool any = false;
                    for (int d = 1; d <= 7; ++d) {
                        // Sales end with yesterday: today and later days of the current week get
                        // no quantity and no money. On a Monday the current week therefore has no
                        // sales at all.
                        if (c.days[static_cast<std::size_t>(d - 1)] != '1' ||
                            week + d - 1 >= todayNo)
                            continue;
                        PutField(r, t::QTY(d), right(qty, 3));
                        any = true;
                        const Priced p = prices.of(prod, c.sched, qty, week + d - 1);
                        nett += p.nett();
                        tax += p.tax;
                        cost += p.cost;
                        // The summary goes by the day of delivery, while balance and ledger below
                        // go by the week's Monday.
                        auto& s = summary[shared::YmdOfDay(week + d - 1) + round];
                        s[0] += p.amount;
                        s[1] += p.cost;
                        s[4] += p.tax;
                        s[5] += p.disc;
                    }
                    // A line without a delivered day is dropped, so the current week leaves no
                    // empty lines behind.
                    if (!any) continue;
                    PutField(r, t::INVOICE_CO, std::string(1, c.period));
                    PutField(r, t::TRUCK, round);
                    lines[static_cast<std::size_t>(w)].push_back(r);
                }
                // The days are added unrounded and rounded once for the week, so that balance,
                // account and payment all use the same whole cents.
                nett = shared::RoundCents(nett);
                account[static_cast<std::size_t>(w)] += nett;
                if (nett != 0) {
                    // The whole week is booked on its Monday, also in the ledger. A week that
                    // starts on 29 June puts its July days into June.
                    shared::BookCustBal(custRec, nett, weekYmd, ages);
                    moves.push_back({weekYmd, nett});
                    post("4010", weekYmd, nett);
                    post("2140", weekYmd, nett);
                    post("6510", weekYmd, tax);
                    post("3120", weekYmd, tax);
                    post("2160", weekYmd, -cost);
                    post("4910", weekYmd, -cost);
                }

                // A credit of one of the first product every eighth week, the day after its
                // first delivery of the week.
                if (w % 8 != i % 8) continue;
                const std::int32_t deliv = week;  // every pattern delivers on Monday
                const std::int32_t crDay = deliv + 1;
                // The credit is the last step of the week, so leaving the loop here skips nothing
                // else. A credit dated before today also means that the Monday it refers to has
                // been delivered.
                if (crDay >= todayNo) continue;
                namespace cr = schema::credit;
                const int prod = c.prods[0];
                std::string r = blank(cr::kWidth);
                PutField(r, cr::CODE, c.code);
                PutField(r, cr::DATE, shared::YmdOfDay(crDay));
                PutField(r, cr::PRODCODE, prodCode(prod));
                PutField(r, cr::QTY, right(1, 3));
                PutField(r, cr::DELIVDATE, shared::YmdOfDay(deliv));
                const std::string s(1, static_cast<char>('0' + c.sched));
                PutField(r, cr::PRICESCHED, s);
                PutField(r, cr::TAXONSCHED, s);
                PutField(r, cr::INVCON, std::string(1, c.period));
                PutField(r, cr::TRUCK, round);
                putPlainTerms(r, cr::LINEDISC, cr::PRICEOVER);
                PutField(r, cr::CREDITTYPE, "1");
                append(core, shared::kFigsCreditSlot, r, "a credit");
                // Valued at the price of the delivery day, not of the credit's own day, for a
                // quantity of one.
                const Priced p = prices.of(prod, c.sched, 1, deliv);
                const double crNett = shared::RoundCents(p.nett());
                account[static_cast<std::size_t>(w)] -= crNett;
                // The credit lowers the balance in the week of the delivery it refers to, though
                // the record and its movement carry the Tuesday.
                shared::ReduceCustBalRec(custRec, crNett, weekYmd, ages);
                moves.push_back({shared::YmdOfDay(crDay), -crNett});
                const std::string crYmd = shared::YmdOfDay(crDay);
                post("4010", crYmd, -crNett);
                post("2140", crYmd, -crNett);
                post("6510", crYmd, -p.tax);
                post("3120", crYmd, -p.tax);
                auto& sum = summary[crYmd + round];
                // Takes tax and discount out of the nett again, which leaves the plain amount:
                // nett 3.30 with tax 0.30 and no discount adds 3.00. Tax and discount are taken
                // back from their own totals below.
                sum[2] += crNett - p.tax + p.disc;
                sum[4] -= p.tax;
                sum[5] -= p.disc;
            }

            // Payments: a weekly customer pays each week on the Tuesday after it, a fortnightly
            // one each fortnight, a monthly one the weeks begun in a month on the 10th of the
            // next; the week before last and later stay open, and a late payer's last eight.
            std::vector<bool> paid(kWeeks, false);
            std::vector<std::vector<int>> groups;
            for (int w = 0; w < kWeeks; ++w) {
                const std::string wk = shared::YmdOfDay(firstWeek + 7 * w);
                // A fortnightly group takes a second week and is then full, so the weeks pair up
                // as 0 and 1, 2 and 3. A monthly group takes weeks as long as they start in the
                // same month as its first. A weekly customer never joins, so each week is its own
                // group.
                const bool join = !groups.empty() &&
                                  ((c.period == '2' && groups.back().size() == 1) ||
                                   (c.period == '4' &&
                                    shared::YmdOfDay(firstWeek + 7 * groups.back()[0])
                                            .substr(0, 6) == wk.substr(0, 6)));
                if (join)
                    groups.back().push_back(w);
                else
                    groups.push_back({w});
            }
            for (const std::vector<int>& g : groups) {
                const std::int32_t lastWeek = firstWeek + 7 * g.back();
                // Eight days after the Monday of the last week is the Tuesday of the following
                // week.
                std::int32_t payDay = lastWeek + 8;
                if (c.period == '4') {
                    // Four weeks after the last Monday of a month always falls in the next month,
                    // whose 10th is then the pay day. A last week of 29 June leads to 27 July and
                    // so to 10 July.
                    const std::string next = shared::YmdOfDay(lastWeek + 28);
                    payDay = shared::DayNumber(next.substr(0, 6) + "10");
                    if (payDay <= lastWeek + 6) payDay = lastWeek + 8;
                }
                // A group stays open when its last week is the current one or the one before, or
                // when its pay day has not passed yet. One such week keeps its whole fortnight or
                // month open.
                if (lastWeek >= thisWeek - 7 || payDay >= todayNo) continue;
                if (c.late && lastWeek >= thisWeek - 7 * 8) continue;
                double amount = 0;
                for (int w : g) amount += account[static_cast<std::size_t>(w)];
                amount = shared::RoundCents(amount);
                if (amount <= 0) continue;
                const std::string payYmd = shared::YmdOfDay(payDay);
                // The number is taken only once the payment is certain, so skipped groups leave no
                // gaps. It links the payment to its allocations, which carry the same number.
                const std::string num = right(++payNum, 7);
                namespace cp = schema::cpayment;
                std::string r = blank(cp::kWidth);
                PutField(r, cp::CUSTCODE, c.code);
                PutField(r, cp::DATE, payYmd);
                PutField(r, cp::PAYAMOUNT, FormatMoney(amount, 8));
                PutField(r, cp::PAYTYPE, i % 3 == 0 ? "4" : "0");
                PutField(r, cp::PAYNUM, num);
                append(core, shared::kFigsPaymentSlot, r, "a payment");
                for (int w : g) {
                    const double part = account[static_cast<std::size_t>(w)];
                    if (part <= 0) continue;
                    const std::string wk = shared::YmdOfDay(firstWeek + 7 * w);
                    namespace pi = schema::payinv;
                    std::string a = blank(pi::kWidth);
                    PutField(a, pi::CODE, c.code);
                    // An allocation is dated with the Sunday that ends its week.
                    PutField(a, pi::DATE, shared::AddDays(wk, 6));
                    PutField(a, pi::PAYNUM, num);
                    PutField(a, pi::PAIDAMOUNT, FormatMoney(part, 8));
                    append(core, kPayInvSlot, a, "an allocation");
                    // Booked against the week that was owed, not the day of payment, so that the
                    // amount leaves the age it was booked in.
                    shared::BookCustBal(custRec, -part, wk, ages);
                    paid[static_cast<std::size_t>(w)] = true;
                }
                moves.push_back({payYmd, -amount});
                post("2140", payYmd, -amount);
                post("2110", payYmd, amount);
                summary[payYmd + round][6] += amount;
            }

            // The lines are written only now because the paid marks depend on the payments above.
            // In a paid week all seven days are marked, also those without a delivery.
            for (int w = 0; w < kWeeks; ++w)
                for (std::string& r : lines[static_cast<std::size_t>(w)]) {
                    namespace t = schema::invprod;
                    if (paid[static_cast<std::size_t>(w)]) {
                        PutField(r, t::PAID, "1");
                        for (int d = 1; d <= 7; ++d) PutField(r, t::DAYPAID(d), "1");
                    }
                    append(core, shared::kFigsLineSlot, r, "a sales line");
                }

            // The week closings up to the demo's closed week: the balance at each week's end.
            for (std::int32_t week = firstWeek; week <= closedWeek; week += 7) {
                const std::string end = shared::YmdOfDay(week + 6);
                double bal = 0;
                // Dates as yyyymmdd compare correctly as text. A week from Monday the 2nd with
                // sales of 100.00, paid on Tuesday the 10th, counts in the closing of the 8th and
                // is gone from that of the 15th.
                for (const Movement& m : moves)
                    if (m.date <= end) bal += m.amount;
                namespace we = schema::weekend;
                std::string r = blank(we::kWidth);
                PutField(r, we::CUSTCODE, c.code);
                PutField(r, we::WEDATE, end);
                PutField(r, we::BALANCEFWD, FormatMoney(bal, we::BALANCEFWD.len));
                append(core, shared::kFigsWeekendSlot, r, "a closing");
            }
            // Written after all bookings, since custRec gets its final balance from them.
            append(core, kCustSlot, custRec, "a customer");
            append(core, shared::kCreditorSlot, creditRecord(c), "a credit-control record");
            if (i % kEmailedEvery == 0) append(core, kCustDetSlot, emailRecord(c), "an e-mail address");
            // Yesterday's preliminary sales of the first round, to import into sales: each
            // customer delivered that day, its standing orders with one more of the first.
            const std::int32_t prelimDay = todayNo - 1;
            // The second modulo keeps the result from 0 to 6 when yesterday lies in the week
            // before: on a Monday the difference is -1, which gives 6, Sunday, and no customer is
            // delivered then.
            const int prelimWeekday = ((prelimDay - thisWeek) % 7 + 7) % 7;  // Monday 0
            if (c.round == kFirstRound && c.days[static_cast<std::size_t>(prelimWeekday)] == '1')
                for (int k = 0; k < kLinesPerCustomer; ++k) {
                    namespace pl = schema::prelim;
                    const int prod = c.prods[static_cast<std::size_t>(k)];
                    std::string r = blank(pl::kWidth);
                    PutField(r, pl::CUSTCODE, c.code);
                    PutField(r, pl::DATE, shared::YmdOfDay(prelimDay));
                    PutField(r, pl::ROUND, round);
                    PutField(r, pl::PRODGROUP, prodGroup(prod));
                    PutField(r, pl::PRODCODE, prodCode(prod));
                    PutField(r, pl::PRELIMQTY,
                             right(c.qty[static_cast<std::size_t>(k)] + (k == 0 ? 1 : 0), 3));
                    append(core, kPrelimSlot, r, "a preliminary sale");
                }
            // Every 97th customer, from the first on, is kept with its booked balance for the
            // check at the end.
            if (i % 97 == 0)
                checks.emplace_back(c.code, shared::NumVal(shared::FieldAt(
                                                custRec, schema::customer::BALANCE)));
        }

        // Posted once per account and month for all customers together, rather than once per sale.
        for (const auto& [key, amount] : ledger)
            shared::PostLedger(core, cfg, key.first, key.second, kLedgerSlot, amount);
        shared::SelectTag(core, kSummarySlot);
        for (const auto& [key, totals] : summary) {
            std::string amounts;
            // A zero total becomes eight blanks, so each of the nine keeps its place in a string
            // of 72 characters.
            for (double v : totals) amounts += v == 0 ? std::string(8, ' ') : FormatMoney(v, 8);
            shared::UpdateSummary(core, kSummarySlot, key, amounts);
        }
        {
            os::File out(dir + "number.dat", os::File::Mode::ReadWrite);
            const std::string b = int32Bytes(payNum);
            // Stores the last number used, so the next payment entered in this folder continues
            // after it.
            out.writeAt((shared::kPayNum - 1) * 4, b.data(), 4);
        }

        // The programs' own period totals of a sample of customers give their balances.
        for (const auto& [code, balance] : checks) {
            // Adds up the stored transactions again and compares them with the balance booked
            // along the way. It must come after all records are written. Half a cent of difference
            // is allowed for the inexact sums of doubles.
            const double figs = shared::TransactionsBetween(core, pricing, code, firstYmd, today);
            if (std::fabs(figs - balance) > 0.005)
                throw std::runtime_error("the firm customer " + code + " holds " +
                                         FormatMoney(balance, 10) + ", its transactions " +
                                         FormatMoney(figs, 10));
        }
        // Changes are flushed before the tables close, and the fixed files close last. A failed
        // check above throws before this point.
        xb::flushChanges();
        xb::code4close(core.CbHandle);
        core.Files.closeAll();
    } catch (const std::exception& e) {
        err << "newdata: " << e.what() << "\n";
        return 2;
    }
    return 0;
}

}  // namespace newdata
