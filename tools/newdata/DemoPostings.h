// The demo firm's balances after its recorded sales: each customer's balance and weekly ageing
// buckets from its sales lines, credits, adjustments and payments, priced as the programs price
// them; the contract customer's cartage on its contra account; the ledger postings the programs'
// saves make for them, so that 2140 holds the sum of the balances; and the oldest delivery week
// closed, with every customer's balance at its end in weekend; the daily summary of the sales,
// credits, adjustments and payments. Reads and writes the demo folder's customer, weekend, genled
// and summary tables; reads invprod, credit, adjust, cpayment, product, prdprice, creditor,
// contract and the rate files.
#pragma once

#include <string>

namespace newdata {

// dir: the data folder with its separator; today: the demo's day (yyyymmdd); weekStart: the
// first day of the current week.
void postDemoSales(const std::string& dir, const std::string& today, const std::string& weekStart);

}  // namespace newdata
