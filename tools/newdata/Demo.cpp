/*
 * Fills a demonstration data folder with invented customers, products, sales and accounts that
 * agree with one another, and supplies its settings and text files. demoRecords turns the constant
 * tables into fixed-width strings, grouped by table name, and passes that one collection from
 * block to block. Later blocks read or change what earlier ones stored: truck counts come from the
 * sales, the purchase raises stock and balances, and the stock count copies the result, so the
 * order matters. Dates follow from today and weekStart. Adjustment numbers run on from block to
 * block, and demoNumberBytes stores their total.
 */
#include "tools/newdata/Demo.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <tuple>

#include "platform/xbase/Engine.h"
#include "shared/postings/LedgerPostings.h"
#include "shared/records/FixedFiles.h"
#include "shared/records/HandheldFiles.h"
#include "shared/records/RecordFields.h"
#include "shared/records/TruckRecords.h"
#include "shared/schema/Tables.h"
#include "shared/text/DateHelpers.h"
#include "shared/text/TextHelpers.h"
#include "tools/newdata/DemoAccounts.h"
#include "tools/newdata/DemoAutoSusp.h"
#include "tools/newdata/DemoBulkPayments.h"
#include "tools/newdata/DemoYearEnd.h"
#include "tools/newdata/DemoBusAct.h"
#include "tools/newdata/DemoCustList.h"
#include "tools/newdata/DemoCoolRoom.h"
#include "tools/newdata/DemoPellmarReports.h"
#include "tools/newdata/DemoDayStock.h"
#include "tools/newdata/DemoDrivers.h"
#include "tools/newdata/DemoDockets.h"
#include "tools/newdata/DemoDownload.h"
#include "tools/newdata/DemoEmailInvoices.h"
#include "tools/newdata/DemoGraphic.h"
#include "tools/newdata/DemoHhImport.h"
#include "tools/newdata/DemoInvoiceBodies.h"
#include "tools/newdata/DemoInvoices.h"
#include "tools/newdata/DemoNfl.h"
#include "tools/newdata/DemoParmalat.h"
#include "tools/newdata/DemoWcb.h"
#include "tools/newdata/DemoMainframe.h"
#include "tools/newdata/DemoPayments.h"
#include "tools/newdata/DemoCredit.h"
#include "tools/newdata/DemoPellmar.h"
#include "tools/newdata/DemoPellmarLists.h"
#include "tools/newdata/DemoPellmarPricing.h"
#include "tools/newdata/DemoPenalty.h"
#include "tools/newdata/DemoProdLists.h"
#include "tools/newdata/DemoSaleAnal.h"
#include "tools/newdata/DemoSupplierOrders.h"

namespace newdata {

namespace schema = shared::schema;

namespace {

// A record string being filled field by field; blanks where nothing is put.
class Rec {
  public:
    // The whole width is blank from the start, so a field that no call fills stays blank. Columns
    // in schema::Col count from 1, hence the col - 1 in put.
    explicit Rec(int width) : s_(static_cast<std::size_t>(width), ' ') {}
    // The text left-justified, blank-padded or cut to the field.
    Rec& put(schema::Col c, std::string_view v) {
        // The value is brought to exactly c.len characters before it replaces the old ones, so the
        // record keeps its length and the fields after it stay at their columns. Overlong text
        // loses its end.
        std::string t(v.substr(0, static_cast<std::size_t>(c.len)));
        t.resize(static_cast<std::size_t>(c.len), ' ');
        s_.replace(static_cast<std::size_t>(c.col - 1), t.size(), t);
        return *this;
    }
    // The text right-justified in blanks.
    Rec& right(schema::Col c, std::string_view v) {
        // An overlong value keeps its last characters here, where put keeps the first: 12345 in a
        // field of 4 becomes "2345".
        std::string t(v.size() >= static_cast<std::size_t>(c.len) ? v.substr(v.size() - c.len) : v);
        return put(c, std::string(static_cast<std::size_t>(c.len) - t.size(), ' ') + t);
    }
    Rec& right(schema::Col c, long n) { return right(c, std::to_string(n)); }
    const std::string& str() const { return s_; }

  private:
    std::string s_;
};

// Formats a scaled integer without going through floating point. The sign is taken off first and
// put back as text, because -50 / 100 is 0 and would lose it: -50 with two places gives "-0.50".
// The fraction is filled with zeros on the left, so 1005 gives "10.05". A result wider than width
// is returned whole, and cutting it is left to the caller.
std::string decimals(long v, int places, int width) {
    long whole = std::labs(v);
    long unit = 1;
    for (int i = 0; i < places; ++i) unit *= 10;
    std::string frac = std::to_string(whole % unit);
    frac = std::string(static_cast<std::size_t>(places) - frac.size(), '0') + frac;
    std::string t = (v < 0 ? "-" : "") + std::to_string(whole / unit) + "." + frac;
    if (static_cast<int>(t.size()) < width) t = std::string(width - t.size(), ' ') + t;
    return t;
}

// The strings serve as keys and patterns as well as data. code is compared with the codes in the
// orders and discounts, and days is indexed with d - 1 for d from 1 to 7, so it needs seven
// characters. A period of '9' is what the code below tests to give a customer contract terms.
struct DemoCustomer {
    const char* code;
    const char* name;
    const char* street;
    const char* town;
    char sched;      // price schedule
    char invType;    // W wholesale, R retail
    char period;     // 1 weekly, 4 monthly, 9 contract
    char cashDaily;  // "1" cash-daily account
    int custType;    // record of ctype.txt
    char payMethod;  // $ C D V B
    int round;
    const char* days;  // delivery on day d (Monday first) when character d is "1"
    int dropPos;
};

// Codes must stay unique and four digits long: other tables refer to them, and the last two digits
// complete the phone number. custType must lie within the six names of demoCustomerTypes.
constexpr DemoCustomer kCustomers[] = {
    {"0001", "A. BROWN", "12 HILL STREET", "DEMOTOWN", '1', 'R', '1', '0', 1, '$', 1, "1111110",
     10},
    {"0002", "C. DAVIS", "4 RIVER ROAD", "DEMOTOWN", '1', 'R', '1', '0', 1, '$', 1, "1010100", 20},
    {"0003", "E. EVANS", "27 PARK AVENUE", "DEMOTOWN", '1', 'R', '1', '0', 1, 'C', 1, "1111110",
     30},
    {"0004", "G. HARRIS", "3 LAKE DRIVE", "WESTVALE", '1', 'R', '1', '0', 1, '$', 2, "0101010", 10},
    {"0005", "K. LEE", "88 OCEAN PARADE", "WESTVALE", '1', 'R', '1', '0', 1, 'D', 2, "1111110", 20},
    {"0006", "P. MARTIN", "15 ELM COURT", "WESTVALE", '1', 'R', '1', '0', 1, '$', 2, "1010100", 30},
    {"0007", "CORNER DELI", "1 MAIN STREET", "DEMOTOWN", '2', 'W', '1', '0', 3, 'C', 1, "1111110",
     40},
    {"0008", "HILLTOP CAFE", "40 HILL STREET", "DEMOTOWN", '2', 'W', '1', '0', 2, 'C', 1, "1111111",
     50},
    {"0009", "GREEN ST GENERAL STORE", "9 GREEN STREET", "WESTVALE", '2', 'W', '4', '0', 3, 'D', 2,
     "1111110", 40},
    {"0010", "NORTH PRIMARY SCHOOL", "SCHOOL ROAD", "WESTVALE", '2', 'W', '4', '0', 4, 'D', 2,
     "1111100", 50},
    {"0011", "REGIONAL HOSPITAL", "200 HOSPITAL ROAD", "DEMOTOWN", '2', 'W', '9', '0', 5, 'D', 1,
     "1111100", 60},
    {"0012", "SATURDAY MARKET STALL", "MARKET SQUARE", "WESTVALE", '2', 'W', '1', '1', 6, '$', 2,
     "0000010", 60},
    // The contra account the hospital's contract sales are charged to; nothing is delivered.
    {"0013", "HEALTH DISTRICT CONTRACTS", "200 HOSPITAL ROAD", "DEMOTOWN", '2', 'W', '4', '0', 5,
     'D', 1, "0000000", 70},
};

struct DemoGroup {
    const char* code;
    const char* desc;
};

constexpr DemoGroup kGroups[] = {
    {"0001", "MILK"}, {"0002", "CREAM & YOGHURT"}, {"0003", "BREAD"}, {"0004", "JUICE & WATER"}};

// The rise is kept apart from the prices so that demoRecords can write an old and a new price
// record. Product 0001 retails at 19000, or 1.9000, and from the week's start at 19000 + 1000 =
// 20000, or 2.0000.
struct DemoProduct {
    const char* code;
    const char* group;
    const char* desc;
    int crate;
    const char* litres;
    int suppNum;
    long cost, retail, wholesale;  // ten-thousandths of a dollar
    int taxPct;
    long rise;  // new price from this week's start, added to both schedules (0: none)
};

// No line of kOrders names this product, so no standing order or sale is generated from that table
// for a product marked as discontinued.
constexpr const char* kDiscontinuedProduct = "0016";

constexpr DemoProduct kProducts[] = {
    {"0001", "0001", "FULL CREAM MILK 1L", 12, "1.00", 101, 10500, 19000, 14500, 0, 1000},
    {"0002", "0001", "FULL CREAM MILK 2L", 9, "2.00", 102, 19000, 34000, 26000, 0, 1000},
    {"0003", "0001", "FULL CREAM MILK 3L", 6, "3.00", 103, 27000, 48000, 37000, 0, 1500},
    {"0004", "0001", "LITE MILK 1L", 12, "1.00", 111, 10500, 19000, 14500, 0, 0},
    {"0005", "0001", "LITE MILK 2L", 9, "2.00", 112, 19000, 34000, 26000, 0, 0},
    {"0006", "0001", "SKIM MILK 2L", 9, "2.00", 121, 19000, 34000, 26000, 0, 0},
    {"0007", "0001", "CHOCOLATE MILK 600ML", 24, "0.60", 131, 12000, 28000, 19500, 0, 0},
    {"0008", "0001", "STRAWBERRY MILK 600ML", 24, "0.60", 132, 12000, 28000, 19500, 0, 0},
    {"0009", "0002", "THICKENED CREAM 300ML", 12, "0.30", 201, 16000, 32000, 23000, 0, 0},
    {"0010", "0002", "THICKENED CREAM 600ML", 12, "0.60", 202, 29000, 56000, 41000, 0, 0},
    {"0011", "0002", "NATURAL YOGHURT 1KG", 6, "1.00", 211, 28000, 55000, 40000, 0, 0},
    {"0012", "0002", "FRUIT YOGHURT 200G", 12, "0.20", 212, 7000, 16000, 11000, 0, 0},
    {"0013", "0003", "WHITE SANDWICH LOAF", 10, "0.00", 301, 18000, 36000, 27000, 0, 0},
    {"0014", "0003", "WHOLEMEAL LOAF", 10, "0.00", 302, 19000, 38000, 28500, 0, 0},
    {"0015", "0003", "MULTIGRAIN LOAF", 10, "0.00", 303, 21000, 42000, 31500, 0, 0},
    {"0016", "0003", "BREAD ROLLS 6 PACK", 12, "0.00", 311, 15000, 32000, 23000, 0, 0},
    {"0017", "0004", "ORANGE JUICE 2L", 6, "2.00", 401, 28000, 55000, 40000, 10, 0},
    {"0018", "0004", "APPLE JUICE 2L", 6, "2.00", 402, 28000, 55000, 40000, 10, 0},
    {"0019", "0004", "ORANGE JUICE 300ML", 24, "0.30", 411, 9000, 22000, 15000, 10, 0},
    {"0020", "0004", "SPRING WATER 600ML", 24, "0.60", 421, 5000, 18000, 11000, 10, 0},
};

// The standing orders and the recorded sales are both generated from these lines, and the trucks'
// sold counts from those sales, so one changed quantity moves all three. A customer and product
// pair appears once.
struct DemoOrder {
    const char* cust;
    const char* prod;
    int qty;  // on each delivery day of the customer
};

constexpr DemoOrder kOrders[] = {
    {"0001", "0002", 1},  {"0001", "0013", 1},  {"0002", "0001", 2},  {"0003", "0005", 1},
    {"0003", "0012", 2},  {"0004", "0002", 1},  {"0005", "0004", 2},  {"0005", "0014", 1},
    {"0006", "0003", 1},  {"0007", "0001", 12}, {"0007", "0002", 9},  {"0007", "0013", 10},
    {"0008", "0002", 9},  {"0008", "0009", 4},  {"0009", "0001", 24}, {"0009", "0017", 6},
    {"0010", "0007", 24}, {"0010", "0019", 24}, {"0011", "0003", 6},  {"0011", "0011", 6},
    {"0012", "0001", 12},
};

struct DemoAccount {
    const char* code;
    const char* name;
};

// The accounts the posting procedures name, with the bank and retained-profit accounts, the
// section headings and the other accounts the account form may not create, and two expense
// accounts of the office's own.
constexpr DemoAccount kAccounts[] = {
    {"1000", "EQUITY"},
    {"1010", "CAPITAL"},
    {"1020", "RETAINED PROFIT"},
    {"1040", "DRAWINGS"},
    {"2000", "ASSETS"},
    {"2100", "CURRENT ASSETS"},
    {"2110", "BANK ACCOUNT"},
    {"2140", "TRADE DEBTORS"},
    {"2160", "STOCK ON HAND"},
    {"2300", "FIXED ASSETS"},
    {"3000", "LIABILITIES"},
    {"3110", "TRADE CREDITORS"},
    {"3120", "GST CLEARING"},
    {"3300", "LOANS"},
    {"4000", "INCOME"},
    {"4010", "SALES"},
    {"4910", "CLOSING STOCK"},
    {"5000", "COST OF SALES"},
    {"5010", "OPENING STOCK"},
    {"5020", "PURCHASES"},
    {"5100", "FREIGHT INWARDS"},
    {"5110", "CARTAGE INWARDS"},
    {"6000", "EXPENSES"},
    {"6010", "OFFICE EXPENSES"},
    {"6050", "DISCOUNTS ALLOWED"},
    {"6060", "BAD DEBTS"},
    {"6100", "VEHICLE EXPENSES"},
    {"6110", "FUEL AND OIL"},
    {"6500", "TAXES"},
    {"6510", "GST ON SALES"},
};

// Direct expenses and journal postings: two of each in the current month (on its first day and
// today) and a posting on the 15th of the month before. Each posting names what each of its two
// accounts receives by the ledger's sign rule. The discount and the sales correction were paid
// back from the bank: no posting touches the debtors, so 2140 stays the sum of the balances.
struct DemoExpense {
    bool today;  // else the month's first day
    const char* account;
    long cents, gstCents;  // without GST, and the GST
    const char* details;
};

// The account is charged the amount without GST and the bank pays both parts, so cents and
// gstCents must be kept apart here.
constexpr DemoExpense kExpenses[] = {
    {false, "6110", 8800, 880, "DIESEL TRUCK 1"},
    {true, "5110", 15000, 1500, "CARTAGE TO DEPOT"},
};

// The signs are given for each posting because they depend on the kinds of both accounts. Capital
// paid in raises the bank and the capital, 1 and 1, while a discount raises 6050 and lowers the
// bank, 1 and -1. side is stored in the record but plays no part in the sums here.
struct DemoPosting {
    int when;  // 0 the month's first day, 1 today, -1 the 15th of the month before
    char side;
    const char* code1;
    const char* code2;
    long cents;
    int sign1, sign2;  // what ledger 1 and ledger 2 receive: the amount times these
    const char* details;
};

constexpr DemoPosting kPostings[] = {
    {0, 'T', "6050", "2110", 2500, 1, -1, "DISCOUNT 0007"},
    {1, 'T', "2110", "1010", 500000, 1, 1, "CAPITAL PAID IN"},
    {-1, 'F', "4010", "2110", 4000, -1, -1, "SALES CORRECTION"},
};

struct DemoDriver {
    const char* code;
    const char* name;
    const char* address;
    const char* phone;
    int round;
    const char* days;
};

constexpr DemoDriver kDrivers[] = {
    {"01", "BOB SMITH", "5 DEPOT LANE DEMOTOWN", "0400 000 001", 1, "1111111"},
    {"02", "JANE CITIZEN", "7 DEPOT LANE DEMOTOWN", "0400 000 002", 2, "1111110"},
};

// Discount lines: a customer's product line, a group line with a fixed price, a cents-per-litre
// line, and a promotion for every customer on promotion (customer 0001).
struct DemoDiscount {
    const char* cust;
    const char* prod;
    const char* group;
    char sched;
    const char* pct;  // DiscPct, or "LD" and the cents
    const char* fixed;
};

constexpr const char* kOnPromo = "0001";
// "0000" fills a code column where the line names no single customer, product or group. pct and
// fixed are alternatives in these rows: the one with a fixed price leaves pct empty. The blank in
// " 5.00" keeps its digits in the same columns as those of "10.00".
constexpr DemoDiscount kDiscounts[] = {
    {"0007", "0001", "0000", '2', "10.00", ""},
    {"0008", "0000", "0003", '2', "", "2.50"},
    {"0009", "0002", "0000", '2', "LD 5", ""},
    {"0000", "0017", "0000", '0', " 5.00", ""},
};

// Rounds and trucks are stored two wide with a leading blank, so 1 becomes " 1". demoTrucks
// compares the truck field with text padded the same way.
std::string pad2(int n) {
    return (n < 10 ? " " : "") + std::to_string(n);
}

// The result is never null, so callers use it without a test. A code that isn't in the table gives
// the first customer, 0001, so codes passed in must come from kCustomers.
const DemoCustomer* customerOf(std::string_view code) {
    for (const DemoCustomer& c : kCustomers)
        if (code == c.code) return &c;
    return &kCustomers[0];
}

// The discount terms a sale stores for the customer's product: its own percentage ("D" and
// the percentage in the override) or cents per litre, none else; a contract customer's
// override holds "*", its cents, its contra index and the hundredths.
void putTerms(Rec& r, schema::Col disc, schema::Col over, const DemoCustomer& c,
              std::string_view prod) {
    // Five characters that mean no discount of the customer's own; they stand when no line below
    // matches.
    std::string pct = " 0.00";
    for (const DemoDiscount& dl : kDiscounts) {
        // Both codes must match exactly. Group lines have "0000" as their product and the
        // promotion has "0000" as its customer, so neither gets into the terms stored with a sale.
        if (c.code != std::string_view(dl.cust) || prod != dl.prod) continue;
        if (std::string_view(dl.pct).substr(0, 2) == "LD") {
            // A cents-per-litre line goes whole into the discount field, and the early return
            // leaves the override blank.
            r.put(disc, dl.pct);
            return;
        }
        pct = dl.pct;
    }
    // For customer 0007 and product 0001 the line "10.00" gives "10.0" as the discount and
    // "D10.00" as the override. Without a line they are " 0.0" and "D 0.00".
    r.put(disc, pct.substr(0, 4)).put(over, "D" + pct);
    // Written last so that it replaces the "D" text. Its 5 repeats the cents put in CONTRCENTS and
    // its 1 the index put in CONTRAACCT, so the three have to change together.
    if (c.period == '9') r.put(over, "* 51  ");
}

}  // namespace

std::string demoNumberBytes() {
    // The counters are four-byte integers, least significant byte first, and counter n starts at
    // (n - 1) * 4. Setting the first byte alone is enough while a count stays below 256.
    std::string b = numberBytes();
    b[(shared::kSuppAdjNum - 1) * 4] = 1;
    b[(shared::kSuppInvNum - 1) * 4] = static_cast<char>(1 + kBusActInvoices);
    // The demo's customer adjustments took the first adjustment numbers (record 3).
    b[8] = static_cast<char>(kDemoAdjustments + kBusActAdjustments + kCustListAdjustments +
                             kInvoiceAdjustments + kPenaltyAdjustments);
    b[(shared::kPayNum - 1) * 4] = static_cast<char>(kDemoPayments + kBulkPayments);
    b[(shared::kWcbTransNo - 1) * 4] = static_cast<char>(kDemoWcbTransNo);
    return b;
}

// Finds the record with this code in columns 2 to 5, which is offset 1 in the string, or appends a
// blank one that holds the code alone. The first match wins. The reference points into the vector,
// so it must not be kept across a later push_back to the same table.
std::string& recordOf(std::vector<std::string>& recs, int width, const std::string& code) {
    for (std::string& r : recs)
        if (r.size() > 4 && r.compare(1, 4, code) == 0) return r;
    recs.push_back(std::string(static_cast<std::size_t>(width), ' '));
    shared::PutField(recs.back(), 2, 4, code);
    return recs.back();
}

// Adds a customer in the same form as those of demoRecords, but on no round, so no delivery day is
// set. It doesn't look for an existing record, so the code must be new, and it needs at least two
// characters because the phone number is made from what follows them. The reference returned lasts
// until the next record is added to "customer".
std::string& addMonthlyAccount(TableRecords& out, const std::string& today,
                               const std::string& code, const std::string& name,
                               const std::string& street, const std::string& town) {
    namespace cu = schema::customer;
    namespace a = schema::dateadd;
    std::string added(a::kWidth, ' ');
    shared::PutField(added, a::CODE, code);
    shared::PutField(added, a::ADDEDDATE, financialYearStart(today));
    out["dateadd"].push_back(added);

    std::string r(cu::kWidth, ' ');
    shared::PutField(r, cu::CODE, code);
    shared::PutField(r, cu::NAME, name);
    for (const auto& col : {cu::DELIVADDR(1), cu::POSTADDR(1)}) shared::PutField(r, col, street);
    for (const auto& col : {cu::DELIVADDR(2), cu::POSTADDR(2)}) shared::PutField(r, col, town);
    shared::PutField(r, cu::PHONE, "(02) 5550 01" + code.substr(2));
    shared::PutField(r, cu::PRICESCHED, "2");
    shared::PutField(r, cu::TAXONSCHED, "2");
    shared::PutField(r, cu::INVTYPE, "W");
    shared::PutField(r, cu::INVPERIOD, "4");
    shared::PutField(r, cu::PAYMETHOD, "C");
    shared::PutField(r, cu::CONTRAACCT, "0");
    shared::PutField(r, cu::DOCKETFLAG, "0");
    shared::PutField(r, cu::PROMOFLAGS, "0");
    shared::PutField(r, cu::HHPRICES, "N");
    shared::PutField(r, cu::SUSPENDED, "0");
    shared::PutField(r, cu::CASHDAILY, "0");
    shared::PutField(r, cu::CUSTTYPE, "3");
    shared::PutField(r, cu::BALANCE, money(0, cu::BALANCE.len));
    out["customer"].push_back(r);
    return out["customer"].back();
}

// Takes cents and gives dollars: 550 in a width of 8 becomes "    5.50".
std::string money(long cents, int width) {
    return decimals(cents, 2, width);
}
// Prices are held in ten-thousandths of a dollar, so 19000 becomes "1.9000" with blanks before it
// up to the width.
std::string dec4(long v, int width) {
    return decimals(v, 4, width);
}

namespace {

// The truck inventory of rounds 1 and 2 for last week and this week up to today: each day's
// load, the sold counts of the sales lines recorded above (truck = round), some returns, one
// damaged and one extra count, and tomorrow's load of the new week for one product. HoldRet
// stays empty.
void demoTrucks(TableRecords& out, const std::string& today, const std::string& weekStart) {
    using shared::TruckCount;
    using shared::TruckWeek;
    namespace ip = schema::invprod;
    const std::string prevStart = shared::AddDays(weekStart, -7);
    // Today itself counts, so on the week's first day the difference of 0 gives 1. The clamp keeps
    // the day within the seven the record has, whatever dates are passed.
    const int daysSoFar = std::clamp(
        static_cast<int>(shared::DayNumber(today) - shared::DayNumber(weekStart)) + 1, 1, 7);
    const char* products[] = {"0001", "0002", "0004", "0013", "0017"};
    for (int truck = 1; truck <= 2; ++truck) {
        // Padded to two characters because it is compared below with the whole truck field of a
        // sale.
        const std::string tk = shared::IntPadLeft(std::to_string(truck), 2);
        for (int i = 0; i < 5; ++i) {
            const std::string code = products[i];
            std::string r = shared::NewTruckRecord(tk, code);
            r.resize(shared::kTruckWidth, ' ');
            auto put = [&](TruckCount k, TruckWeek w, int d, long v) {
                shared::PutTruckCount(r, k, w, d, shared::TruckCountOf(v));
            };
            // Truck 1 is loaded with 24, 22, 20, 18 and 16 of the five products and truck 2 with
            // 12 to 16, so the lines can be told apart in a report.
            const long load = truck == 1 ? 24 - 2 * i : 12 + i;
            for (int d = 1; d <= 7; ++d) {
                put(TruckCount::Loaded, TruckWeek::Previous, d, load);
                if (d <= daysSoFar) put(TruckCount::Loaded, TruckWeek::Current, d, load);
                // Spreads last week's returns over the days: the first product (i = 0) has 1 back
                // on days 3 and 6, the second 2 back on days 2 and 5.
                if ((d + i) % 3 == 0) put(TruckCount::Returned, TruckWeek::Previous, d, 1 + i % 2);
            }
            // A sale holds a whole week for one customer and product, so the sold count of a day
            // is the sum over the customers on this truck. For product 0001 on truck 1, the orders
            // of customers 0002 and 0007 give 2 + 12 = 14 on day 1 of last week.
            for (const std::string& sale : out["invprod"]) {
                if (shared::FieldAt(sale, ip::PRODCODE) != code ||
                    shared::FieldAt(sale, ip::TRUCK) != tk)
                    continue;
                const std::string week = shared::FieldAt(sale, ip::DATE);
                // A sale's date is the first day of its week, so comparing it with the two week
                // starts is enough; the older weeks of sales have no place in a truck record.
                if (week != weekStart && week != prevStart) continue;
                const TruckWeek w = week == weekStart ? TruckWeek::Current : TruckWeek::Previous;
                for (int d = 1; d <= 7; ++d) {
                    const int qty = shared::ToInt(shared::FieldAt(sale, ip::QTY(d)));
                    // The count already in the record is read back and added to, since several
                    // sales can fall on the same day. A blank quantity is skipped.
                    if (qty != 0)
                        put(TruckCount::Sold, w, d,
                            shared::TruckCountValue(r, TruckCount::Sold, w, d) + qty);
                }
            }
            if (truck == 1 && i == 0) {
                put(TruckCount::Returned, TruckWeek::Current, 1, 2);
                put(TruckCount::Damaged, TruckWeek::Current, 1, 1);
            }
            if (truck == 1 && i == 1) {
                put(TruckCount::Extras, TruckWeek::Current, 1, 1);
                // Columns outside the two weeks, holding the load for the day to come; it is set
                // for truck 1 and product 0002, whose load is 22.
                shared::PutField(r, shared::kNextLoadedCol, 4, shared::TruckCountOf(load));
            }
            out["truck"].push_back(r);
        }
    }
}

// The cool room's start counts of today for every inventory product that is still sold, equal to
// the product's stock, with credits for the first two of them.
void demoStockCounts(TableRecords& out, const std::string& today) {
    namespace pr = schema::product;
    namespace sm = schema::stockman;
    // Counts the credits given so far. It is raised inside the call that stores it, so the first
    // product counted gets 1, the second 2 and the rest stay blank.
    int credited = 0;
    for (const std::string& p : out["product"]) {
        // The lowest bit of PRODFLAGS marks an inventory product. Both values written in
        // demoRecords, "5" and "1", have it set, so of the products made there the discontinued
        // one alone is left out.
        if (shared::FieldAt(p, pr::DISCONTIN) == "1" ||
            (shared::ToInt(shared::FieldAt(p, pr::PRODFLAGS)) & 1) == 0)
            continue;
        Rec r(sm::kWidth);
        r.put(sm::DATE, today).put(sm::PRODCODE, shared::FieldAt(p, pr::CODE));
        r.put(sm::STOCKCOUNT, shared::FieldAt(p, pr::STOCK));
        if (credited < 2) r.right(sm::STOCKCRED, ++credited);
        out["stockman"].push_back(r.str());
    }
}

}  // namespace

// today and weekStart are yyyymmdd, and weekStart must be the first day of the week that holds
// today: the sales, the truck counts and the discount dates are all worked out from that pair. The
// result maps a table name to its record strings, in the order the blocks added them.
TableRecords demoRecords(const std::string& today, const std::string& weekStart) {
    TableRecords out;
    const std::string fyStart = financialYearStart(today);

    for (const DemoCustomer& c : kCustomers) {
        namespace t = schema::customer;
        Rec r(t::kWidth);
        r.put(t::CODE, c.code).put(t::NAME, c.name);
        // Round and drop position are written on delivery days and left blank on the others, so
        // customer 0002 with "1010100" has them on days 1, 3 and 5.
        for (int d = 1; d <= 7; ++d)
            if (c.days[d - 1] == '1')
                r.right(t::ROUNDNO(d), c.round).right(t::DROPPOS(d), c.dropPos);
        r.put(t::DELIVADDR(1), c.street).put(t::DELIVADDR(2), c.town);
        r.put(t::POSTADDR(1), c.street).put(t::POSTADDR(2), c.town);
        // The last two digits of the code end the number, which keeps the numbers distinct:
        // customer 0007 gets (02) 5550 0107.
        r.put(t::PHONE, std::string("(02) 5550 01") + (c.code + 2));
        r.put(t::PRICESCHED, std::string(1, c.sched)).put(t::TAXONSCHED, std::string(1, c.sched));
        r.put(t::INVTYPE, std::string(1, c.invType)).put(t::INVPERIOD, std::string(1, c.period));
        r.put(t::PAYMETHOD, std::string(1, c.payMethod));
        // A contract customer is charged to the first contra account.
        r.put(t::CONTRAACCT, c.period == '9' ? "1" : "0")
            .put(t::DOCKETFLAG, "0")
            .put(t::PROMOFLAGS, std::string_view(c.code) == kOnPromo ? "1" : "0");
        r.put(t::HHPRICES, "N").put(t::SUSPENDED, "0");
        r.put(t::CASHDAILY, std::string(1, c.cashDaily));
        r.put(t::CUSTTYPE, std::string(1, static_cast<char>('0' + c.custType)));
        if (c.period == '9') r.right(t::CONTRCENTS, 5);  // 5 cents a litre
        // Balances start as a written zero; a blank field would not show the amount.
        r.put(t::BALANCE, money(0, t::BALANCE.len));
        out["customer"].push_back(r.str());

        namespace a = schema::dateadd;
        out["dateadd"].push_back(
            Rec(a::kWidth).put(a::CODE, c.code).put(a::ADDEDDATE, fyStart).str());
    }

    {
        // The school's full name, longer than the customer name holds.
        namespace t = schema::custdet;
        out["custdet"].push_back(Rec(t::kWidth)
                                     .put(t::CODE, "0010")
                                     .put(t::EXTNAME, "NORTH PRIMARY SCHOOL AND PRESCHOOL")
                                     .str());
    }

    // Towns by postcode (the demo's own towns among them), three standard messages, the deli's
    // permanent message and a complaint of the cafe's.
    {
        namespace t = schema::town2;
        const std::pair<const char*, const char*> towns[] = {
            {"DEMOTOWN", "2999"},   {"WESTVALE", "2998"},  {"EASTBROOK", "2997"},
            {"NORTHFIELD", "2996"}, {"SOUTHPORT", "2995"}, {"HILLSIDE", "2994"},
            {"RIVERBEND", "2993"},  {"LAKEVIEW", "2992"},  {"OAKDALE", "2991"},
            {"PINECREST", "2990"},  {"ELMWOOD", "2989"},   {"MAPLETON", "2988"}};
        int n = 0;
        // The town number runs 1, 2, 3 and starts again, so the twelve towns are shared out four
        // to each number.
        for (const auto& [name, pcode] : towns)
            out["town2"].push_back(Rec(t::kWidth)
                                       .put(t::TOWN, name)
                                       .put(t::PCODE, pcode)
                                       .put(t::TOWNNUM, std::to_string(1 + n++ % 3))
                                       .str());
        namespace m = schema::comments;
        const char* messages[] = {"CLOSED ON PUBLIC HOLIDAYS - ORDER THE DAY BEFORE",
                                  "PLEASE PAY YOUR ACCOUNT PROMPTLY",
                                  "NEW: ORGANIC MILK NOW AVAILABLE"};
        // The counter is used again from 0, and ++n numbers the messages 1 to 3.
        n = 0;
        for (const char* text : messages)
            out["comments"].push_back(
                Rec(m::kWidth).right(m::MSGNUM, ++n).put(m::MSGTEXT, text).str());
        namespace cm = schema::cmessage;
        out["cmessage"].push_back(Rec(cm::kWidth)
                                      .put(cm::CODE, "0007")
                                      .put(cm::MSGTEXT, "DELIVER TO THE REAR DOOR BEFORE 6AM")
                                      .str());
        namespace cp = schema::complain;
        out["complain"].push_back(Rec(cp::kWidth)
                                      .put(cp::CODE, "0008")
                                      .put(cp::DATE, weekStart)
                                      .put(cp::COMPLTEXT, "TWO CRATES SHORT ON DELIVERY")
                                      .str());
    }

    for (const DemoGroup& g : kGroups) {
        namespace t = schema::prodgrp;
        out["prodgrp"].push_back(Rec(t::kWidth)
                                     .put(t::CODE, g.code)
                                     .put(t::DESCRIPTN, g.desc)
                                     .put(t::INVGROUP, "1")
                                     .str());
    }

    // Contract cents per litre: group 0001 from the year's start, format A in cents, 3 cents
    // for category 1; the contract customer 0011 is of category 1.
    {
        namespace t = schema::contract;
        out["contract"].push_back(Rec(t::kWidth)
                                      .put(t::APPLYFROM, fyStart)
                                      .put(t::PRODGRP, "0001")
                                      .put(t::RATEA(1), "3")
                                      .put(t::RATEKIND, "*")
                                      .str());
        namespace cr = schema::creditor;
        out["creditor"].push_back(Rec(cr::kWidth)
                                      .put(cr::CODE, "0011")
                                      .put(cr::GRACECODE, "1")
                                      .put(cr::PIRCUST, "0")
                                      .str());
    }

    for (const DemoProduct& p : kProducts) {
        namespace t = schema::product;
        Rec r(t::kWidth);
        r.put(t::CODE, p.code).put(t::GROUP, p.group).put(t::DESCRIPTN, p.desc);
        // Ten crates in stock of each product but the rolls, which are no longer sold.
        const bool discontinued = std::string_view(p.code) == kDiscontinuedProduct;
        r.right(t::UNITSCRATE, p.crate).put(t::LITRES, p.litres);
        // Ten crates in units: product 0001 with 12 to the crate starts at 120.
        r.right(t::STOCK, discontinued ? 0 : 10 * p.crate);
        // Inventory products; the milk bears the levy as well.
        const bool milk = std::string_view(p.group) == "0001";
        // The flags are added bits, 1 for an inventory product and 4 for the levy, so milk has 1 +
        // 4 = 5.
        r.right(t::SUPPNUM, p.suppNum).put(t::PRODFLAGS, milk ? "5" : "1");
        r.put(t::DISCONTIN, discontinued ? "1" : "0");
        out["product"].push_back(r.str());

        namespace pp = schema::prdprice;
        // Makes one price record. The cost and the tax rate are the same in both records of a
        // product, and the rise goes on both selling prices. The rate is a whole per cent,
        // multiplied by 100 so that money can format it: 10 becomes "10.00".
        auto price = [&](const std::string& from, long rise) {
            Rec q(pp::kWidth);
            q.put(pp::CODE, p.code).put(pp::FROMDATE, from);
            q.put(pp::TAXPCT, money(p.taxPct * 100L, pp::TAXPCT.len));
            q.put(pp::COSTPRICE, dec4(p.cost, pp::COSTPRICE.len));
            q.put(pp::PRICE(1), dec4(p.retail + rise, pp::PRICE(1).len));
            q.put(pp::PRICE(2), dec4(p.wholesale + rise, pp::PRICE(2).len));
            return q.str();
        };
        out["prdprice"].push_back(price(fyStart, 0));
        // The new price is a second record beside the old one, so sales of earlier weeks still
        // find the price of their time. It is left out when the week starts on or before 1 July,
        // since it would then begin no later than the base price. Dates as yyyymmdd text compare
        // in calendar order.
        if (p.rise != 0 && weekStart > fyStart) out["prdprice"].push_back(price(weekStart, p.rise));
    }

    for (const DemoOrder& o : kOrders) {
        namespace t = schema::corder;
        // Stays null when the code isn't found, and the day loop below then writes no quantities.
        const DemoCustomer* cust = nullptr;
        for (const DemoCustomer& c : kCustomers)
            if (std::string_view(c.code) == o.cust) cust = &c;
        Rec r(t::kWidth);
        r.put(t::CUSTCODE, o.cust).put(t::PRODCODE, o.prod);
        // The same quantity goes on each delivery day and the other days stay blank, so the order
        // agrees with the customer's rounds.
        for (int d = 1; d <= 7; ++d)
            if (cust && cust->days[d - 1] == '1') r.right(t::STDQTY(d), o.qty);
        r.put(t::ORDEROFF, "0").put(t::WEEKCODE, "0").put(t::HOLIDAYMK, "0");
        out["corder"].push_back(r.str());
    }

    // Standing orders of other kinds: P. Martin is delivered product 0004 fortnightly, 2 in
    // weeks of parity 1 and 1 in weeks of parity 2; E. Evans takes 3 of product 0005 instead of
    // 1 for this week (a temporary order); G. Harris is on holiday from Tuesday to Thursday.
    {
        namespace t = schema::corder;
        const long week = xb::dayNumber(weekStart);
        // Two records share the customer and product and differ in week code and quantity. Days 1,
        // 3 and 5 are the delivery days of customer 0006, "1010100", and must follow that pattern
        // if it changes.
        for (const auto& [code, qty] : {std::pair{"1", 2}, std::pair{"2", 1}}) {
            Rec r(t::kWidth);
            r.put(t::CUSTCODE, "0006").put(t::PRODCODE, "0004");
            for (int d : {1, 3, 5}) r.right(t::STDQTY(d), qty);
            r.put(t::ORDEROFF, "0").put(t::WEEKCODE, code).put(t::HOLIDAYMK, "0");
            out["corder"].push_back(r.str());
        }
        for (std::string& rec : out["corder"]) {
            // Customer and product codes stand next to each other from column 2, so eight
            // characters pick out the one order. This runs after the records of kOrders are
            // stored, because it changes one of them in place.
            if (rec.substr(1, 8) != "00030005") continue;
            for (int d = 1; d <= 6; ++d)
                rec.replace(static_cast<std::size_t>(t::TEMPQTY(d).col - 1), 3, "  3");
            // The sixteen characters cover two dates side by side, the first and the last day of
            // the week.
            rec.replace(static_cast<std::size_t>(t::TEMPFROM.col - 1), 16,
                        weekStart + xb::dateText(week + 6));
        }
        namespace h = schema::custdet;
        // Days 2 to 4 of the week, which takes in two of this customer's deliveries, "0101010",
        // and leaves the one on day 6.
        out["custdet"].push_back(Rec(h::kWidth)
                                     .put(h::CODE, "0004")
                                     .put(h::HOLIDAYFRM, xb::dateText(week + 1))
                                     .put(h::HOLIDAYTO, xb::dateText(week + 3))
                                     .put(h::HOLIDAYON, "1")
                                     .str());
    }

    // Recorded sales: the standing orders delivered in the last four delivery weeks up to
    // yesterday, each customer on its round as truck, each line with the terms a sale writes
    // (the customer's schedules, its own product discount, a contract customer's cents).
    {
        namespace t = schema::invprod;
        const long thisWeek = xb::dayNumber(weekStart);
        const long todayNo = xb::dayNumber(today);
        // Goes from the oldest week to the current one, so the sales are stored in date order;
        // back is 0 for the current week.
        for (int back = kSalesWeeks - 1; back >= 0; --back) {
            const long week = thisWeek - 7L * back;
            for (const DemoOrder& o : kOrders) {
                const DemoCustomer* cust = customerOf(o.cust);
                Rec r(t::kWidth);
                r.put(t::CUSTCODE, o.cust)
                    .put(t::DATE, xb::dateText(week))
                    .put(t::PRODCODE, o.prod);
                bool any = false;
                for (int d = 1; d <= 7; ++d) {
                    // Today and later days are not yet sold. When today is the third day of the
                    // week, the current week holds quantities for days 1 and 2.
                    if (cust->days[d - 1] != '1' || week + d - 1 >= todayNo) continue;
                    r.right(t::QTY(d), o.qty);
                    any = true;
                }
                // A line without a delivered day gives no record. On the first day of a week this
                // drops the current week altogether.
                if (!any) continue;
                const std::string sched(1, cust->sched);
                r.put(t::PRICESCHED, sched).put(t::TAXONSCHED, sched);
                // The round doubles as the truck number, and it is on this field that demoTrucks
                // sorts the sales onto its two trucks.
                r.put(t::INVOICE_CO, std::string(1, cust->period)).put(t::TRUCK, pad2(cust->round));
                putTerms(r, t::LINEDISC, t::PRICEOVER, *cust, o.prod);
                out["invprod"].push_back(r.str());
            }
        }
        // Two credits for earlier deliveries, and one price correction.
        namespace c = schema::credit;
        // A credit carries the same schedules, truck and discount terms as the sale it goes back
        // to, so that it can be valued at what was charged. deliv is the day of the delivery and
        // date the day of the credit.
        auto credit = [&](const char* code, const char* prod, int qty, long deliv, long date,
                          int type) {
            const DemoCustomer* cust = customerOf(code);
            Rec r(c::kWidth);
            r.put(c::CODE, code).put(c::DATE, xb::dateText(date)).put(c::PRODCODE, prod);
            r.right(c::QTY, qty).put(c::DELIVDATE, xb::dateText(deliv));
            const std::string sched(1, cust->sched);
            r.put(c::PRICESCHED, sched).put(c::TAXONSCHED, sched);
            r.put(c::INVCON, std::string(1, cust->period)).put(c::TRUCK, pad2(cust->round));
            putTerms(r, c::LINEDISC, c::PRICEOVER, *cust, prod);
            r.put(c::CREDITTYPE, std::to_string(type));
            out["credit"].push_back(r.str());
        };
        // Both deliveries fall on the first day of their week, a delivery day of customers 0001
        // and 0007, and both customers order the product credited.
        credit("0001", "0013", 1, thisWeek - 7, thisWeek - 5, 1);    // a damaged loaf
        credit("0007", "0001", 2, thisWeek - 14, thisWeek - 13, 0);  // a picking error
        namespace a = schema::adjust;
        // The total includes its GST: 550 cents hold 50, one eleventh, for a rate of 10 per cent.
        // The number is kDemoAdjustments, and the later blocks start from the one after it.
        out["adjust"].push_back(Rec(a::kWidth)
                                    .put(a::CUSTCODE, "0005")
                                    .put(a::DATE, xb::dateText(thisWeek - 4))
                                    .put(a::ADJTOTAL, money(550, a::ADJTOTAL.len))
                                    .put(a::ADJREASON, "PRICE CORRECTION")
                                    .put(a::ADJTYPE, "I")
                                    .right(a::NUM, kDemoAdjustments)
                                    .put(a::ADJGST, money(50, a::ADJGST.len))
                                    .str());
    }

    // From the delivery week of the financial year's start to the end of the week a year ahead.
    const long thisWeek = xb::dayNumber(weekStart);
    const long fyDay = xb::dayNumber(fyStart);
    // Goes back in whole weeks until 1 July is covered, rounding up: 10 days after it, (10 + 6) /
    // 7 = 2 weeks or 14 days back, which starts 4 days before it. A week that itself began before
    // 1 July gives 0 weeks and stands as it is.
    const std::string discFrom = xb::dateText(thisWeek - (thisWeek - fyDay + 6) / 7 * 7);
    // 52 weeks and 6 days on, or 370 days, is the last day of a week, so the discount doesn't end
    // in the middle of one.
    const std::string discTo = xb::dateText(thisWeek + 52 * 7 + 6);
    for (const DemoDiscount& dl : kDiscounts) {
        namespace t = schema::discount;
        out["discount"].push_back(Rec(t::kWidth)
                                      .put(t::ACTIVE, "1")
                                      .put(t::CUSTCODE, dl.cust)
                                      .put(t::PRODCODE, dl.prod)
                                      .put(t::GROUPCODE, dl.group)
                                      .put(t::PRICESCHED, std::string(1, dl.sched))
                                      .put(t::DISCPCT, dl.pct)
                                      .put(t::FROMDATE, discFrom)
                                      .put(t::TODATE, discTo)
                                      .put(t::FIXEDPRICE, dl.fixed)
                                      .str());
    }

    for (const DemoAccount& a : kAccounts) {
        namespace t = schema::genled;
        // The accounts must be stored before the postings below, which look them up here and pass
        // over a code that isn't found.
        out["genled"].push_back(Rec(t::kWidth).put(t::CODE, a.code).put(t::NAME, a.name).str());
    }
    {
        auto& ledger = out["genled"];
        // Posts an amount in cents to one account, as dollars, in the bucket that its date has
        // relative to today. When PostLedgerRec returns true, the capital account 1010 is passed
        // to FollowInEquity with the same amount. The return after the first match keeps an amount
        // from being posted twice.
        auto post = [&](std::string_view code, const std::string& date, long cents) {
            for (std::string& acct : ledger) {
                if (std::string_view(acct).substr(1, 4) != code) continue;
                const bool carried = shared::PostLedgerRec(
                    acct, code, shared::LedgerBucketOf(date, today), cents / 100.0);
                if (!carried) return;
                for (std::string& equity : ledger)
                    if (std::string_view(equity).substr(1, 4) == "1010")
                        shared::FollowInEquity(equity, code, cents / 100.0);
                return;
            }
        };
        const std::string first = today.substr(0, 6) + "01";
        // The day before the first of the month lies in the month before, also across a new year:
        // for January 2024 it is 20231231, which gives 20231215.
        const std::string before = xb::dateText(xb::dayNumber(first) - 1).substr(0, 6) + "15";
        for (const DemoExpense& e : kExpenses) {
            namespace t = schema::expense;
            const std::string date = e.today ? today : first;
            // The record shows the total with GST, 8800 + 880 = 9680 cents for the diesel, while
            // the ledger takes the parts separately.
            const long total = e.cents + e.gstCents;
            out["expense"].push_back(Rec(t::kWidth)
                                         .put(t::GLCODE, e.account)
                                         .put(t::DATE, date)
                                         .put(t::EXPTOTAL, money(total, t::EXPTOTAL.len))
                                         .put(t::EXPDETAILS, e.details)
                                         .put(t::EXPGST, money(e.gstCents, t::EXPGST.len))
                                         .str());
            // The bank falls by the total, the expense rises by the amount without GST, and the
            // clearing account, a liability, falls by the GST. For the diesel, -96.80 matches
            // 88.00 and -8.80, so the books stay in balance.
            post("2110", date, -total);
            post(e.account, date, e.cents);
            post("3120", date, -e.gstCents);
        }
        for (const DemoPosting& p : kPostings) {
            namespace t = schema::posting;
            // A date in the month before puts the sales correction in another ledger bucket than
            // the other two postings.
            const std::string date = p.when == 0 ? first : p.when == 1 ? today : before;
            out["posting"].push_back(Rec(t::kWidth)
                                         .put(t::DATE, date)
                                         .put(t::POSTSIDE, std::string(1, p.side))
                                         .put(t::CODE1, p.code1)
                                         .put(t::CODE2, p.code2)
                                         .put(t::POSTAMOUNT, money(p.cents, t::POSTAMOUNT.len))
                                         .put(t::POSTDETAIL, p.details)
                                         .str());
            // The record keeps a positive amount and the signs apply to the ledger alone: the
            // sales correction takes 40.00 from both 4010 and the bank.
            post(p.code1, date, p.sign1 * p.cents);
            post(p.code2, date, p.sign2 * p.cents);
        }
    }

    for (const DemoDriver& d : kDrivers) {
        namespace t = schema::driver;
        Rec r(t::kWidth);
        r.put(t::CODE, d.code)
            .put(t::NAME, d.name)
            .put(t::ADDRESS, d.address)
            .put(t::PHONE, d.phone);
        // The round is stored on the days worked and the rest stay blank, so driver 02 with
        // "1111110" has no seventh day.
        for (int day = 1; day <= 7; ++day)
            if (d.days[day - 1] == '1') r.put(t::DAY(day), pad2(d.round));
        r.put(t::ACTIVE, "1");
        out["driver"].push_back(r.str());
    }

    // Suppliers: the milk supplier with its order e-mail, the bakery, the supplier of the
    // hand-held loads and one for expenses.
    {
        namespace t = schema::supplier;
        struct DemoSupplier {
            const char *code, *name, *addr, *phone, *terms;
        };
        const DemoSupplier suppliers[] = {
            {"0001", "DEMO DAIRY CO-OP", "7 CREAMERY RD", "(02) 5551 0001", "1"},
            {"0002", "DEMO BAKERY", "3 OVEN ST", "(02) 5551 0002", "0"},
            {"0003", "HAND HELD LOADS", "1 DEPOT LANE", "(02) 5550 0000", "0"},
            {"0004", "DEPOT EXPENSES", "1 DEPOT LANE", "(02) 5550 0000", "1"},
        };
        // The balances start at zero because owe below reads the field back as a number and adds
        // to it.
        for (const DemoSupplier& d : suppliers)
            out["supplier"].push_back(Rec(t::kWidth)
                                          .put(t::CODE, d.code)
                                          .put(t::NAME, d.name)
                                          .put(t::ADDR1, d.addr)
                                          .put(t::ADDR2, "DEMOTOWN NSW 2999")
                                          .put(t::PHONE, d.phone)
                                          .put(t::TERMS, d.terms)
                                          .put(t::BALANCE, money(0, t::BALANCE.len))
                                          .str());
        namespace m = schema::suppmore;
        out["SuppMore"].push_back(Rec(m::kWidth)
                                      .put(m::CODE, "0001")
                                      .put(m::MOBILE, "0400 555 001")
                                      .put(m::EMAIL, "orders@dairy-coop.example")
                                      .str());
    }

    // Supplier transactions of today, with the balances and ledger totals they post: a cheque
    // payment to the milk supplier with its details, the bakery's opening balance, and an
    // expense invoice of the depot charged to 6010 (numbers 1 of the two counters).
    {
        // Takes whole dollars, not cents as the post of the expenses does, and always uses today's
        // bucket. The account codes are unique, so going through the whole ledger posts once.
        auto post = [&](const char* account, double amount) {
            const shared::LedgerBucket b = shared::LedgerBucketOf(today, today);
            for (std::string& r : out["genled"])
                if (r.compare(1, 4, account) == 0) shared::PostLedgerRec(r, account, b, amount);
        };
        // Reads the balance as text, adds the amount and writes it back in the same width, so the
        // columns after it don't move. A negative amount lowers what is owed.
        auto owe = [&](const char* code, double amount) {
            namespace t = schema::supplier;
            for (std::string& r : out["supplier"])
                if (r.compare(1, 4, code) == 0)
                    r.replace(
                        t::BALANCE.col - 1, t::BALANCE.len,
                        shared::FormatMoney(
                            shared::NumVal(r.substr(t::BALANCE.col - 1, t::BALANCE.len)) + amount,
                            t::BALANCE.len));
        };
        namespace p = schema::spayment;
        out["Spayment"].push_back(Rec(p::kWidth)
                                      .put(p::CODE, "0001")
                                      .put(p::DATE, today)
                                      .put(p::PAYAMOUNT, money(125000, p::PAYAMOUNT.len))
                                      .put(p::CHEQNUM, "100231")
                                      .put(p::PAYAMT10, money(125000, p::PAYAMT10.len))
                                      .str());
        namespace d = schema::spdetail;
        // Code, date and cheque number repeat those of the payment, and they are what ties the
        // details to it.
        out["SPdetail"].push_back(Rec(d::kWidth)
                                      .put(d::CODE, "0001")
                                      .put(d::DATE, today)
                                      .put(d::CHEQNUM, "100231")
                                      .put(d::PAYDETAILS, "MILK TO LAST FRIDAY")
                                      .str());
        // A payment lowers the supplier's balance, the creditors' account and the bank by the same
        // 1250. Across the three transactions 3110 receives -1250 + 880 + 165 = -205, the same as
        // the three supplier balances together.
        owe("0001", -1250);
        post("3110", -1250);
        post("2110", -1250);
        namespace a = schema::sadjust;
        out["sadjust"].push_back(Rec(a::kWidth)
                                     .put(a::CODE, "0002")
                                     .put(a::DATE, today)
                                     .put(a::ADJTOTAL, money(88000, a::ADJTOTAL.len))
                                     .put(a::ADJREASON, "OPENING BALANCE")
                                     .put(a::ADJTYPE, "0")
                                     .right(a::NUM, 1)
                                     .put(a::ADJGST, money(0, a::ADJGST.len))
                                     .str());
        // An opening balance has no purchase behind it, so the other side of the 880 comes off the
        // capital.
        owe("0002", 880);
        post("3110", 880);
        post("1010", -880);
        namespace i = schema::sinvoice;
        out["Sinvoice"].push_back(Rec(i::kWidth)
                                      .put(i::SUPPCODE, "0004")
                                      .put(i::DATE, today)
                                      .put(i::GLCODE, "6010")
                                      .put(i::INVTOTAL, money(16500, i::INVTOTAL.len))
                                      .put(i::INVDETAILS, "PRINTER PAPER")
                                      .right(i::NUM, 1)
                                      .put(i::INVGST, money(1500, i::INVGST.len))
                                      .str());
        // The supplier is owed 165 with GST; the expense takes 150 and the GST clearing account
        // goes down by 15.
        owe("0004", 165);
        post("3110", 165);
        post("6010", 150);
        post("3120", -15);
    }

    // These two blocks come before the trucks are counted and before the purchase below changes
    // product stock and supplier balances.
    demoBusActRecords(out, today, weekStart);
    demoDocketRecords(out, today);

    // After every block that records sales: the trucks' sold counts are taken from them.
    demoTrucks(out, today, weekStart);

    // Last week's purchase of milk from the dairy for truck 1 (on the fourth day of last week),
    // with what its save posts: the dairy's balance, the stock, truck 1's loaded count of the
    // next day, the ledger and the summary. Valued at cost plus the levy of 11 cents a litre,
    // both in force from the financial year's start; the milk bears no tax. The two lines came
    // under two delivery dockets, 4501 and 4502 (the purchases report by docket shows both).
    {
        // Four days before this week's start is day 4 of last week. The load it adds belongs to
        // day 5, which is why PREVLOAD(5) is used below.
        const std::string date = xb::dateText(xb::dayNumber(weekStart) - 4);
        const std::tuple<const char*, long, long> lines[] = {{"0001", 48, 4501},
                                                             {"0006", 36, 4502}};
        long total = 0;  // cents
        for (const auto& [code, qty, docket] : lines) {
            const DemoProduct* p = nullptr;
            for (const DemoProduct& d : kProducts)
                if (std::string_view(d.code) == code) p = &d;
            // Litres become whole hundredths, rounded because the product of a decimal fraction
            // can fall just short of the number: "2.00" gives 200.
            const long litres = std::lround(std::atof(p->litres) * 100);
            // For 0001, 48 * 10500 gives 5040 cents and the levy 48 * 11 * 100 / 100 gives 528.
            // For 0006, 36 * 19000 gives 6840 and the levy 792. Together that is 13200 cents, or
            // 132.00. Adding 50 rounds the cost to the nearest cent. A date before 1 July has no
            // price in force, so the total stays 0.
            if (date >= fyStart) total += (qty * p->cost + 50) / 100 + qty * 11 * litres / 100;
            namespace pu = schema::purchase;
            out["purchase"].push_back(Rec(pu::kWidth)
                                          .put(pu::CODE, "0001")
                                          .put(pu::DATE, date)
                                          .put(pu::PRODCODE, code)
                                          .right(pu::QTY, qty)
                                          .right(pu::INVOICENUM, docket)
                                          .right(pu::TRUCK, 1)
                                          .str());
            namespace pr = schema::product;
            for (std::string& r : out["product"]) {
                if (r.substr(1, 4) != code) continue;
                // The ten crates of product 0001 are 120, and the 48 bought make 168. The text is
                // padded back to the field's width so that the record keeps its length.
                const long stock = std::atol(r.substr(pr::STOCK.col - 1, pr::STOCK.len).c_str());
                r.replace(pr::STOCK.col - 1, pr::STOCK.len,
                          std::string(pr::STOCK.len - std::to_string(stock + qty).size(), ' ') +
                              std::to_string(stock + qty));
            }
            // Onto truck 1's record of the product when the trucks have one.
            namespace tr = schema::truck;
            const schema::Col day = tr::PREVLOAD(5);
            std::string* truck = nullptr;
            // Truck and product stand side by side from column 2, so the key is " 1" and the code.
            // demoTrucks makes a record for product 0001 but none for 0006.
            for (std::string& r : out["truck"])
                if (r.substr(1, 6) == std::string(" 1") + code) truck = &r;
            if (!truck) {
                out["truck"].push_back(
                    Rec(shared::kTruckWidth).right(tr::TRUCK, 1).put(tr::PRODCODE, code).str());
                // The pointer is taken after the push_back, which may move the records and make an
                // earlier pointer invalid.
                truck = &out["truck"].back();
            }
            // Adds to the load already there. In a new record the field is blank, which reads as
            // 0, so product 0006 ends at 36.
            const long loaded = std::atol(truck->substr(day.col - 1, day.len).c_str()) + qty;
            truck->replace(
                day.col - 1, day.len,
                std::string(day.len - std::to_string(loaded).size(), ' ') + std::to_string(loaded));
        }
        namespace t = schema::supplier;
        for (std::string& r : out["supplier"])
            if (r.substr(1, 4) == "0001")
                r.replace(t::BALANCE.col - 1, t::BALANCE.len,
                          shared::FormatMoney(
                              shared::NumVal(r.substr(t::BALANCE.col - 1, t::BALANCE.len)) +
                                  static_cast<double>(total) / 100,
                              t::BALANCE.len));
        // Last week's date may lie in the month before, so the bucket is worked out from the
        // purchase date and not from today.
        const shared::LedgerBucket b = shared::LedgerBucketOf(date, today);
        const double amount = static_cast<double>(total) / 100;
        // Points at the capital account's record; the ledger gets no new records while it is in
        // use, so the pointer holds.
        std::string* equity = nullptr;
        for (std::string& r : out["genled"])
            if (r.substr(1, 4) == "1010") equity = &r;
        for (std::string& r : out["genled"]) {
            const std::string code = r.substr(1, 4);
            // The purchase raises the purchases and what is owed, and as goods not yet sold also
            // the stock on hand and the closing stock, all by the same amount.
            if (code != "5020" && code != "3110" && code != "2160" && code != "4910") continue;
            // The posting has to stand first in the condition: with the test of equity before it,
            // a ledger without account 1010 would get no posting at all.
            if (shared::PostLedgerRec(r, code, b, amount) && equity)
                shared::FollowInEquity(*equity, code, amount);
        }
        // The summary's purchases of the day and truck; the sales, credits, adjustments and
        // payments are posted to it with the demo's books.
        namespace sm = schema::summary;
        // Date, round 1 and total repeat the purchase, with both dockets in one sum.
        out["summary"].push_back(Rec(sm::kWidth)
                                     .put(sm::DATE, date)
                                     .right(sm::ROUND, 1)
                                     .right(sm::PURCHTOTAL, money(total, 8))
                                     .str());
    }

    // The orders list's run sheets: map references and contract numbers of A. Brown and the
    // corner deli, a daily message of A. Brown's for tomorrow, K. Lee (round 2) suspended with
    // the standing orders kept, and tomorrow's preliminary sales (27 of a 12-crate product for
    // A. Brown; K. Lee's is not delivered while suspended).
    {
        namespace cr = schema::creditor;
        // These two customers have no creditor record from the contract block above, which made
        // one for 0011, so no code gets a second one from here.
        for (const auto& [code, map, contract] :
             {std::tuple{"0001", "12 C4", "N1001"}, std::tuple{"0007", "14 B2", "N1007"}})
            out["creditor"].push_back(Rec(cr::kWidth)
                                          .put(cr::CODE, code)
                                          .put(cr::MAPREF, map)
                                          .put(cr::SUPPCONTNO, contract)
                                          .str());
        const std::string tomorrow = shared::AddDays(today, 1);
        const int y = std::stoi(tomorrow.substr(0, 4)), m = std::stoi(tomorrow.substr(4, 2)),
                  d = std::stoi(tomorrow.substr(6, 2));
        // Packs the date into three characters, one for each part. 20240315 gives 2024 - 1936 =
        // 88, 64 + 3 = 67 and 64 + 15 = 79, which is "XCO". The permanent message of customer 0007
        // leaves this field blank.
        const std::string dateCode{static_cast<char>(y - 1936), static_cast<char>(64 + m),
                                   static_cast<char>(64 + d)};
        namespace cm = schema::cmessage;
        out["cmessage"].push_back(Rec(cm::kWidth)
                                      .put(cm::CODE, "0001")
                                      .put(cm::MSGTEXT, "EXTRA MILK FOR THE BIRTHDAY PARTY")
                                      .put(cm::FILL, dateCode)
                                      .str());
        namespace t = schema::customer;
        // One character is changed in the record built at the start, so the length and the other
        // fields stay as they were.
        for (std::string& r : out["customer"])
            if (shared::FieldAt(r, t::CODE) == "0005")
                r.replace(static_cast<std::size_t>(t::SUSPENDED.col - 1), 1, "1");
        namespace pl = schema::prelim;
        // The group code repeats the product's own group and the round the customer's own, so
        // these rows must be changed along with kProducts and kCustomers. 27 of a product with 12
        // to the crate is two crates and 3 over.
        for (const auto& [cust, round, prod, group, qty] :
             {std::tuple{"0001", 1, "0001", "0001", 27}, std::tuple{"0001", 1, "0013", "0003", 2},
              std::tuple{"0007", 1, "0002", "0001", 9}, std::tuple{"0005", 2, "0004", "0001", 2}})
            out["prelim"].push_back(Rec(pl::kWidth)
                                        .put(pl::CUSTCODE, cust)
                                        .put(pl::DATE, tomorrow)
                                        .right(pl::ROUND, round)
                                        .put(pl::PRODGROUP, group)
                                        .put(pl::PRODCODE, prod)
                                        .right(pl::PRELIMQTY, qty)
                                        .str());
        // Yesterday's preliminary sales of round 1, to import into sales: the corner deli with
        // its discounted milk (15 where its sales hold 12) and the hospital's contract lines.
        const std::string yesterday = shared::AddDays(today, -1);
        // Both customers are on round 1, which is why the round is fixed in the record below.
        for (const auto& [cust, prod, group, qty] :
             {std::tuple{"0007", "0001", "0001", 15}, std::tuple{"0007", "0002", "0001", 9},
              std::tuple{"0007", "0013", "0003", 10}, std::tuple{"0011", "0003", "0001", 8},
              std::tuple{"0011", "0011", "0002", 6}})
            out["prelim"].push_back(Rec(pl::kWidth)
                                        .put(pl::CUSTCODE, cust)
                                        .put(pl::DATE, yesterday)
                                        .right(pl::ROUND, 1)
                                        .put(pl::PRODGROUP, group)
                                        .put(pl::PRODCODE, prod)
                                        .right(pl::PRELIMQTY, qty)
                                        .str());
    }

    // Runs after the purchase, so the counts copy the stock with the purchased units in it.
    demoStockCounts(out, today);
    demoSalesAnalysis(out);
    demoProdLists(out);
    demoDownload(out, weekStart);
    demoPayments(out, weekStart);
    demoBulkPayments(out, weekStart);
    addDemoAccounts(out);
    // The last argument is the first free adjustment number, one past those of the blocks before.
    // Calls that take such a number are given a sum that grows by the count of the block before.
    demoCustList(out, today, kDemoAdjustments + kBusActAdjustments + 1);
    demoSupplierOrders(out, today);
    demoOrderNoRecords(out, today, weekStart);
    // The start moves on by the customer list's adjustments, so this block's numbers follow
    // directly on that block's.
    demoInvoiceRecords(out, today, weekStart,
                       kDemoAdjustments + kBusActAdjustments + kCustListAdjustments + 1);
    demoEmailInvoiceRecords(out, today);
    demoGraphicRecords(out);
    demoInvoiceBodies(out, weekStart);
    demoPellmarLists(out);
    demoPellmarPricingRecords(out);
    demoCreditRecords(out);
    demoDayStock(out);
    demoDrivers(out, weekStart);
    demoCoolRoom(out, today);
    demoLastYear(out, today);
    demoNflRecords(out, today);
    demoPellmarReports(out, today);
    // The last block in the adjustment series. Its start plus its own count, less one, must equal
    // the total that demoNumberBytes puts in the third counter.
    demoPenaltyRecords(out, weekStart,
                       kDemoAdjustments + kBusActAdjustments + kCustListAdjustments +
                           kInvoiceAdjustments + 1);
    demoWcbRecords(out);
    demoMainframeRecords(out);
    demoAutoSuspRecords(out, weekStart);
    demoParmalatRecords(out, today);
    return out;
}

// Expects records already filled by defaultConfig and replaces some of their values; what is not
// set here keeps its default. Several settings must agree with the records of demoRecords, because
// they switch on or point to the data made there.
void demoConfig(ConfigRecords& c) {
    c.r1.SetFirmName("VIDI DEMO DAIRY");
    c.r1.SetFirmAcn("000 000 000");
    c.r1.SetFirmAddress1("1 DEPOT LANE");
    c.r1.SetFirmAddress2("DEMOTOWN NSW 2999");
    c.r1.SetFirmPhone("(02) 5550 0000");
    c.r1.SetFirmMobile("0400 000 000");
    c.r1.SetShowAgeAnalysis("1");
    c.r1.SetShowSubTotal("1");
    // Replaces the default of "9": the products are priced in PRICE(1) and PRICE(2), and the
    // customers above use schedules '1' and '2'.
    c.r1.SetMaxSched("2");
    c.r1.SetLedgerOn("1");
    c.r1.SetPirRate("10");
    c.r1.SetSummaryOn("1");
    c.r1.SetTaxInvoiceHeading("1");
    // The first contra account is the one a customer's CONTRAACCT of "1" refers to, so the sales
    // of contract customer 0011 are charged to 0013.
    c.r1.SetContraAcct1("0013");
    // Goes with the purchase in demoRecords, which also adds its units to truck 1's load.
    c.r1.SetPurchToTruck("1");
    // Goes with the levy bit in the milk's product flags and the 11 cents a litre in the value of
    // the purchase.
    c.r2.SetLevyOn("1");
    c.r2.SetFirmEmail("office@demo-dairy.example");
    c.r2.SetFirmAbn("00 000 000 000");
    c.r2.SetGstMode("1");
    c.r2.SetPrimaryTitle("VIDI DEMO DAIRY");
    c.r2.SetShowPrimaryTitle("1");
    c.r3.SetContractLevel("1");
    c.r3.SetDocketNoEntry("1");
    // Goes with the details record stored beside the cheque payment to supplier 0001.
    c.r3.SetSuppPayDetails("1");
    // Payments of the monthly customers are matched to the month they pay.
    c.r3.SetUnpaidMonthly("1");
    // The hand-held exchange: loads booked as purchases of supplier 0003 and into the trucks,
    // purchase credits imported.
    c.r1.SetHhToPurchases("1");
    // This code must name a record in the supplier table; demoRecords stores it as HAND HELD
    // LOADS.
    c.r1.SetHhSupplier("0003");
    c.r1.SetHhToTruck("1");
    c.r1.SetHhPurchCredits("1");
    // These calls come last, so a field that one of them sets as well ends with its value and not
    // with the one given above.
    demoSalesAnalysisConfig(c);
    demoDocketConfig(c);
    demoDownloadConfig(c);
    demoHhImportConfig(c);
    demoGraphicConfig(c);
    demoPellmarConfig(c);
    demoPellmarPricingConfig(c);
    demoCreditConfig(c);
    demoNflConfig(c);
    demoWcbConfig(c);
    demoParmalatConfig(c);
}

// Gives 20 characters: the rate left-justified in 4, the year's 1 July in 8 and 8 blanks. A rate
// of 11 on 20240315 gives "11  20230701" and the blanks. A rate of more than four digits would be
// cut.
std::string demoRateFile(int rate, const std::string& today) {
    std::string r = std::to_string(rate);
    r.resize(4, ' ');
    return r + financialYearStart(today) + std::string(8, ' ');
}

// The position is the schedule number, so Retail is schedule 1 and Wholesale 2, as in the
// customers above. The empty names keep the count at nine, and fixedRecords turns them into blank
// records.
std::vector<std::string> demoScheduleNames() {
    return {"Retail", "Wholesale", "", "", "", "", "", "", ""};
}

// A customer's custType is a position in this list counted from 1, so 3 is a shop. A new name has
// to go at the end, or the customers would change type.
std::vector<std::string> demoCustomerTypes() {
    return {"Home Delivery", "Cafe", "Shop", "School", "Hospital", "Market"};
}

// One user for each access level from 1 to 6. The passwords are in the clear here; userFileBytes
// writes their hash to the file.
std::vector<User> demoUsers() {
    return {{"SM", "manager1", 1}, {"FR", "full2", 2},  {"ND", "nodisc3", 3},
            {"NX", "nodel4", 4},   {"SO", "sales5", 5}, {"RO", "reports6", 6}};
}

// The marker lines enclose the text meant for the run sheet, and the last line stands outside
// them, so the note has both kinds of text.
std::string demoNote() {
    return "*Run Sheet*\r\nKEY UNDER THE MAT\r\nBEWARE OF THE DOG\r\n*End Run Sheet*\r\n"
           "Prefers the milk left in the esky by the gate.\r\n";
}

std::vector<std::pair<std::string, std::string>> demoXferFiles(const std::string& weekStart) {
    using namespace shared;
    // The file names share the number 1 and the week's start and differ in the kind letter, whose
    // case is part of the name.
    auto name = [&](char kind) { return HhFileName(kind, 1, weekStart, false); };
    std::vector<std::pair<std::string, std::string>> files = {
        {name('d'), HhFileBytes({DriverFields(1)}, 1)},
        {name('R'), HhFileBytes({MovementFields(1, 1, 6), MovementFields(1, 4, 2)}, 3)},
        {name('O'), HhFileBytes({MovementFields(1, 1, 48), MovementFields(1, 2, 18)}, 3)},
        {name('E'), HhFileBytes({MovementFields(1, 2, 1)}, 3)},
        {name('Q'), HhFileBytes({MovementFields(1, 1, 3)}, 3)},
        {name('k'), HhFileBytes({StockCountFields(1, 1, 110), StockCountFields(1, 2, 80)}, 3)},
    };
    // Appends the import files after those made here, so the list returned holds both sets, each
    // as a name with its bytes.
    addDemoHhImportFiles(files, weekStart);
    return files;
}

// The run-sheet notes of the orders list: the corner deli's with a line over 80 characters,
// and E. Evans's note without the run-sheet marker, which gives no run-sheet lines.
std::vector<std::pair<std::string, std::string>> demoRunSheetNotes() {
    // The file name is the customer code with ".txt". In the second note the marker stands on the
    // second line, after other text, and no end marker follows, whereas the first note opens with
    // its marker.
    return {{"0007.txt",
             "*Run Sheet*\r\nDELIVER TO THE SIDE DOOR IN THE LANE BEHIND THE SHOP, NEVER TO THE "
             "FRONT ENTRANCE ON MAIN STREET\r\nCRATES BACK BY FRIDAY\r\n*End Run Sheet*\r\n"},
            {"0003.txt", "Pays cash on the first of the month.\r\n*Run Sheet*\r\nNOT THIS\r\n"}};
}

}  // namespace newdata
