// The pricing of a sale line that the main and the supervisor program share: the terms of a
// stored sales or credit line or of a customer, the price in force on a day, the four amounts of
// a quantity, and the contract rate and cartage charge of a contract customer's line. Reads the
// product (slot 2), a price table (prdprice, the slot given), creditor (13), contract (14) and
// the rate files "levyval.dat" (file 7) and "cartgst.dat" (file 6). Writes nothing.
#pragma once

#include <array>
#include <cstdint>
#include <deque>
#include <string>
#include <string_view>
#include <unordered_map>

#include "shared/records/Config.h"

namespace shared {

class Core;

inline constexpr int kProductSlot = 2;
inline constexpr int kPriceSlot = 3;
inline constexpr int kCreditorSlot = 13;
inline constexpr int kContractSlot = 14;

// Kinds of record LoadPricing reads the terms from.
inline constexpr int kSalesLine = 1;
inline constexpr int kCreditLine = 2;
inline constexpr int kCustomerRec = 3;

// The one set of pricing values through which the procedures hand a line's terms and prices to
// one another, so one line is priced at a time.
struct PricingValues {
    int PriceLvl = 0;         // schedule of the price; 0 is the cost price
    int PriceLvl2 = 0;        // schedule the tax is worked on; -2 no tax, -1 none up to 30-06-2000
    double DiscRate = 0;      // discount %
    double LitreDisc = 0;     // discount in cents per litre; in place of DiscRate when not 0
    double SpecialPrice = 0;  // fixed unit price, in force when not 0
    double SharedDisc = 0;    // contract cents per litre
    double UnitPrice = 0;
    double UnitPrice2 = 0;  // unit price at the tax schedule; 0 with none
    double TaxRate = 0;     // tax % / 100
    double ProdLitres = 0;
    int LevyFlag = 0;       // 1 when the product priced bears levy
    int LevyRate = 0;       // cents per litre on the day, leviable products only
    double LevyLitres = 0;  // kept from the last leviable product
    double LevyAmt = 0;
    double LineLitres = 0;
    // 1 taxable amount, 2 taxable discount, 3 non-taxable amount, 4 non-taxable discount.
    std::array<double, 5> SaleSplit{};
};

// A program's money text (the two programs write it differently).
using MoneyText = std::string (*)(double amount, int width);

// Takes PriceLvl, PriceLvl2, DiscRate, LitreDisc, SpecialPrice (kinds 1 and 2) and SharedDisc out
// of a sales line (kind 1), a credit line (2) or a customer record (3).
void LoadPricing(PricingValues& p, const ConfigRecords& cfg, std::string_view rec, int kind);

// Writes the pricing terms a sales line (width 68) was priced by: "LD" and the litre discount or the discount
// percentage (columns 39-42), the price schedule (43), the tax schedule or "N" for none (44), and
// in columns 63-68 "D" and the percentage, a fixed price above 0.03, or for a contract customer
// "*" with the customer's contract cents, contra index and hundredths (custRec columns 357-358,
// 323, 361-362). A litre discount leaves columns 63-68 as they were.
void PutPricingColumns(std::string& line, const shared::PricingValues& p, bool contract,
                       std::string_view custRec);

// What GetPrice reads for a product on a day, kept through one run that prices many lines so
// that a product and day priced again is not read again: the product's litres and levy mark,
// the levy rate of the day, the price record in force and the status its seek left. Keyed on
// all the look-up reads: the product and price tables with the tags selected on them, the
// product code and the day (the configuration does not change while a program runs). A run
// keeps one only while it runs (PriceMemoRun): the tables change between runs and other PCs
// write them. A look-up served from it leaves the product and price tables where an earlier
// look-up left them, so it serves only runs that position those tables before reading them.
class PriceMemo {
  public:
    struct Found {
        double Litres = 0;
        bool Leviable = false;  // the product bears levy and the levy is on
        std::int16_t LevyRate = 0;
        std::int16_t RetCode = 0;
        const std::string* Price = nullptr;  // the price record in force, blanks when none
    };
    // The look-up kept for the key; nullptr when there is none (the tables changed: all are
    // dropped) or when the day is not a yyyymmdd date (never kept).
    const Found* Find(const Core& core, int productSlot, int slot, std::string_view prodCode,
                      std::string_view ymd);
    // Keeps a look-up just read through the tables for the key Find was last asked (its price
    // record copied).
    void Keep(const Found& found);
    std::size_t Size() const { return size_; }

  private:
    // The days of one product by yyyymmdd, and its price records (a product has few).
    struct Product {
        std::unordered_map<std::uint32_t, Found> Days;
        std::deque<std::string> Prices;
    };
    const void* tables_[4] = {};  // product table, its tag, price table, its tag
    std::unordered_map<std::string, Product> products_;
    Product* last_ = nullptr;  // the product of the last look-up (lines ask day after day)
    std::string lastCode_;
    bool asked_ = false;  // the last Find had a key Keep may keep
    std::uint32_t askedDay_ = 0;
    std::size_t size_ = 0;
};

// Holds a price memo in the program's memo pointer for the life of the object (one run); a run
// within a run that already holds one uses that.
class PriceMemoRun {
  public:
    explicit PriceMemoRun(PriceMemo*& held);
    ~PriceMemoRun();
    PriceMemoRun(const PriceMemoRun&) = delete;
    PriceMemoRun& operator=(const PriceMemoRun&) = delete;

  private:
    PriceMemo*& held_;
    PriceMemo memo_;
    bool mine_ = false;
};

// The product (slot 2) and its last price record dated on or before ymd (the slot given):
// UnitPrice, UnitPrice2, TaxRate, ProdLitres, the levy values; RecStr = the tax % (5) and the
// cost price (8) of that record, blanks when it has none. The product is read from
// productSlot (2 unless a form holds its own product table elsewhere). With a memo, what it
// holds for the product, day and tables is taken instead of reading them.
void GetPrice(PricingValues& p, Core& core, const ConfigRecords& cfg, std::string_view prodCode,
              std::string_view ymd, int slot, int productSlot = kProductSlot,
              PriceMemo* memo = nullptr);

// The six searches of the discount table (tag CUST = ACTIVE + CUSTCODE + PRODCODE + GROUPCODE):
// the customer's own product, group and everything lines (C1-C3) and the all-customer ones
// (P1-P3).
enum class DiscountLevel { None, C1, C2, C3, P1, P2, P3 };
struct DiscountLine {
    std::string Line;  // empty when no search found one
    DiscountLevel Level = DiscountLevel::None;
};
// The first live line whose FromDate..ToDate holds week (a blank ToDate is never in date),
// searching C1-C3 only, or for a customer on promotion C1-C3 then P1-P3 (P1-P3 first with
// promoFirst). The discount table is open on slot; RecStr is left on the last line read.
DiscountLine FindDiscountLine(Core& core, int slot, std::string_view custCode,
                              std::string_view prodCode, std::string_view group, bool onPromo,
                              bool promoFirst, std::string_view week);

// The discount of a product for the customer of custRec: the product read on slots.Product into
// prodRec (blank when not on file), the line found on slots.Discount (none while the customer's
// discount is suspended) setting SpecialPrice, DiscRate or LitreDisc, the price schedule of the
// customer's own C1/C2 line (C3 too with c3ImposesSchedule), an excluded product's percentage
// taken off, schedule 0 for a contract customer under ContractSched0. RecStr is left on the line.
struct DiscountSlots {
    int Product;
    int Discount;
};
void ApplyDiscount(PricingValues& p, Core& c, const ConfigRecords& cfg, std::string_view custRec,
                   std::string& prodRec, const DiscountSlots& slots, std::string_view prodCode,
                   bool c3ImposesSchedule);

// Amount (levy included), discount, tax and cost (levy included) of a quantity, each written by
// money in 8, from what GetPrice just left; sets LevyAmt, LineLitres and SaleSplit.
std::string CalcSaleLine(PricingValues& p, Core& core, const ConfigRecords& cfg, long qty,
                         MoneyText money);

// The same four amounts as numbers, each the value its 8 characters of CalcSaleLine read back as
// (MoneyValue: rounded to cents, a longer text cut); both programs' money texts read back alike.
// For runs that add the amounts up rather than store the text.
struct SaleAmounts {
    double Amount = 0;
    double Discount = 0;
    double Tax = 0;
    double Cost = 0;
    double Nett() const { return Amount - Discount + Tax; }
};
SaleAmounts CalcSaleAmounts(PricingValues& p, Core& core, const ConfigRecords& cfg, long qty);

// The number written by the columns at col (2) followed by col2 (2): the contract cents per
// litre, read as hundredths when the second part is not blank and the text holds no point.
double CentsOfParts(std::string_view rec, int col, int col2);

// The record of the table on slot in force at key (code + date): the exact match, else the
// record before where the seek stopped. Empty when neither is there; failed (when given) tells
// whether an engine call failed.
std::string RecordInForce(Core& core, std::string_view key, int slot, bool* failed = nullptr);

// The contract categories of a customer from its credit-control record (slot 13): a digit among
// 6 (GraceCode) and a letter among 18 (TermsCode, "A" is 1; the digit when no letter).
struct ContractCategory {
    int Digit = 0;
    int Letter = 0;
    bool Any() const { return Digit + Letter >= 1; }
};
ContractCategory ContractCategoryOf(Core& core, std::string_view custCode);

// The contract rate of a category in force for a product group from one day to another: found
// when the same record of the group is in force on both days (contract, slot 14).
struct ContractRate {
    bool Found = false;
    double Rate = 0;
    bool Percent = false;  // a percentage that is not 0
};
ContractRate ContractRateInForce(Core& core, ContractCategory cat, std::string_view group,
                                 std::string_view from, std::string_view to);

// The cartage charge of a contract customer's week line, the days within from..to: its own
// cents per litre plus the group's contract rate (when contractLevel is not 0), and the cartage
// tax of each day, both rounded to cents day by day.
struct CartageCharge {
    double Charge = 0;
    double Tax = 0;
};
CartageCharge WeekContractCharge(Core& core, int contractLevel, std::string_view line,
                                 std::string_view from, std::string_view to);

}  // namespace shared
