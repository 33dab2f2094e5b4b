// The supervisor's pricing of stored lines: the terms saved in a sales or credit line, the price
// in force on a day, the amount, discount, tax and cost of a quantity, and the value of a
// contract customer's week line (cartage at cents per litre plus a contract rate by product
// group and customer category, with its cartage tax). The period close, readjustment,
// housekeeping and sales deletion value what the other programs recorded through these.
//
// The procedures are the shared ones (shared/pricing/Pricing.h) with the supervisor's FormatMoney.
// They hand their results to one another through one set of pricing values, so one
// line is priced at a time. The tables they read stand in fixed slots: product 2 (tag CODE),
// prdprice on the slot given to GetPrice (3 in every caller, tag CODE), creditor 13 (tag CODE)
// and contract 14 (tag GROUP); the levy file is open as file 7 and, while contract lines are
// valued, "cartgst.dat" as file 6.
#pragma once

#include <string>
#include <string_view>

#include "shared/pricing/Pricing.h"
#include "shared/pricing/WeekValue.h"
#include "shared/records/Config.h"

namespace shared {
class Core;
}

namespace keldra {

using shared::kContractSlot;
using shared::kCreditLine;
using shared::kCreditorSlot;
using shared::kCustomerRec;
using shared::kPriceSlot;
using shared::kProductSlot;
using shared::kSalesLine;

// The program-wide pricing values (shared/pricing/Pricing.h) and what they are worked from.
struct Pricing : shared::PricingValues, shared::WeekLinePricing {
    Pricing(shared::Core& core, const shared::ConfigRecords& cfg, int contractLevel)
        : Core(core), Config(cfg), ContractLevel(contractLevel) {}

    shared::Core& Core;
    const shared::ConfigRecords& Config;
    int ContractLevel = 0;  // the contract feature level set at start-up
    // The prices a run that prices many lines has read, while it runs (shared::PriceMemoRun).
    shared::PriceMemo* Memo = nullptr;

    // The days GetContractVal (and CalcWeekValue) count, yyyymmdd; blanks sort before every date.
    std::string PeriodFrom = std::string(8, ' ');
    std::string PeriodTo = std::string(8, ' ');

    // The charged-back valuation's view of the pricing.
    void LoadLineTerms(std::string_view line) override;
    void ClearLineTerms() override;
    shared::SaleAmounts PriceDay(std::string_view prodCode, std::string_view ymd, long qty) override;
};

// Takes the terms out of a sales line (kind 1), a credit line (2) or a customer record (3):
// PriceLvl, PriceLvl2, DiscRate, LitreDisc, SpecialPrice, SharedDisc.
void LoadPricing(Pricing& p, std::string_view rec, int kind);

// The product and its price in force on a date (its last price record dated on or before it):
// UnitPrice, UnitPrice2, TaxRate, ProdLitres, LevyRate, LevyLitres; RecStr = the tax % (5) and
// the cost price (8) of the price record. Takes what the run's memo holds while one does.
void GetPrice(Pricing& p, std::string_view prodCode, std::string_view ymd, int slot);

// Amount (levy included), discount, tax and cost (levy included) of a quantity, 8 characters
// each, from the values GetPrice just set; sets LevyAmt.
std::string CalcSaleLine(Pricing& p, long qty);
// The same as numbers, each as its text reads back (shared::CalcSaleAmounts).
shared::SaleAmounts CalcSaleAmounts(Pricing& p, long qty);

// The supervisor's money text. Unlike the main program's: ".00" (as far as it fits) and the
// missing "0" of the cents are added only when the text is shorter than the width.
std::string FormatMoney(double amount, int width);

// RecStr = the cartage charge (8) and its tax (8) of the line's days within PeriodFrom..PeriodTo.
void GetContractVal(Pricing& p, std::string_view line);

// RecStr = the charged-back amount (8) and tax (8) of a contract line's days within the period.
void CalcWeekValue(Pricing& p, std::string_view line);

}  // namespace keldra
