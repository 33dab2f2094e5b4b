// The main program's pricing of a sale line over its one set of pricing values (State::Pricing):
// the customer's terms, the discount of the week, the price on the day, the four amounts of a
// quantity, the contract rate and cartage charge of a contract customer, and the line totals of
// the sales and credits lists. Reads customer (slot 1), product (2), prdprice (3, or the slot
// given), discount (5, or 25 while the orders list runs), creditor (13), contract (14) and the
// rate files; writes nothing but the pricing values, RecStr, CustRec and ProdRec.
#pragma once

#include <string>
#include <string_view>

#include "shared/pricing/PeriodFigs.h"
#include "shared/pricing/Pricing.h"

namespace vezo {

class State;

using shared::kContractSlot;
using shared::kCreditLine;
using shared::kCreditorSlot;
using shared::kCustomerRec;
using shared::kPriceSlot;
using shared::kProductSlot;
using shared::kSalesLine;
inline constexpr int kDiscountSlot = 5;
inline constexpr int kOrdersListDiscountSlot = 25;  // while ReportNo is 42

// The program's pricing of stored lines as the shared walks take it (shared/pricing/PeriodFigs.h): a
// sales line's or a credit's own terms, schedule 0 without discounts, one day priced from slot 3.
class LinePricing : public shared::LinePricing {
  public:
    explicit LinePricing(State& s) : s_(s) {}
    void LoadLineTerms(std::string_view line) override;
    void ClearLineTerms() override;
    void LoadCreditTerms(std::string_view credit) override;
    shared::SaleAmounts PriceDay(std::string_view prodCode, std::string_view ymd, long qty) override;

  private:
    State& s_;
};

// Makes the record in RecStr the current customer (CustRec) with its price and tax schedules; an
// empty record gives a blank customer. Under FuncCode 12 the code goes into Scust of Sales,
// under 15 the bank, branch, drawer and pay method into Payments (when that form is loaded).
void LoadCustomer(State& s);

// The shared pricing with the main program's money text (shared/pricing/Pricing.h); GetPrice
// takes the prices a run keeps while one does (State::PriceMemo).
void LoadPricing(State& s, std::string_view rec, int kind);
void GetPrice(State& s, std::string_view prodCode, std::string_view ymd, int slot);
std::string CalcSaleLine(State& s, long qty);
shared::SaleAmounts CalcSaleAmounts(State& s, long qty);

// The discount of the current customer (CustRec) for the product in the week of TransWeek:
// PriceLvl, possibly PriceLvl2, SpecialPrice, DiscRate, LitreDisc; ProdRec = the product (blanks
// when it is not on file); RecStr = the discount line taken, or 50 blanks.
void GetDiscount(State& s, std::string_view prodCode);

// True when the discount line in RecStr does not apply to the week beginning TransWeek.
bool DiscOutOfDate(const State& s);

// Rate mode (altKey = customer, product, yyyymmdd): RecStr = the contract rate of the customer's
// category for the product's group on the day (8) and "1" when it is a percentage, else "0".
// Week mode (altKey empty): RecStr = the cartage charge (8) and its tax (8) of the contract week
// line's days within PeriodFrom..PeriodTo.
void GetContractVal(State& s, std::string_view record, std::string_view altKey);

// The contract charge of qty units of a product delivered to a contract customer on a day: its
// contract cents (Pricing.SharedDisc) per litre, raised by the group's contract rate, and the
// cartage tax of the day; both rounded to cents.
shared::CartageCharge ContractCharge(State& s, std::string_view custCode, std::string_view prodCode,
                                     std::string_view ymd, long qty);

// 1 to 5: the place of the current customer among ContraCodes (the first that is equal); 0 none.
int IsContra(const State& s);

// RecStr = the amount (levy included, before discount) and tax (8 each) of a contract week
// line's days from ChargeBackStart within PeriodFrom..PeriodTo, priced from slot 3.
void CalcWeekValue(State& s, std::string_view record);

// ProdRec = the unit price with tax and levy of the product on PeriodTo, at the terms loaded.
void GetUnitPrice(State& s, std::string_view prodCode, int slot);

// The totals of the lines listed on Sales (FuncCode 12) or Credits (FuncCode 14) in the captions
// of the form's four total labels; nothing when the form is not loaded.
void ShowLineTotals(State& s);

}  // namespace vezo
