// The hand-held sales (S) and credits (C) import: a checked file's records gathered into
// customer groups and posted like the sales and credit screens post them. Reads and writes
// customer, product, prdprice, invprod or credit, discount, truck, genled, summary; reads
// creditor and contract.
#pragma once

#include <string>
#include <vector>

namespace vezo {

class State;
struct HhRun;

// The slot of the daily summary while sales and credits are imported.
inline constexpr int kHhSummarySlot = 12;

// The routine of S and C files (ReportNo 0 sales, 1 credits): opens the tables it needs, posts
// each run of one customer's records with UpdateImport or UpdateCredit, closes the tables.
// "Customer nnnn not found!" for a customer not on file (its lines are dropped).
void ImportIt(State& s, HhRun& run, const std::string& name, const std::string& date,
              const std::vector<std::vector<std::string>>& records);

// Posts the customer group in run (lines 1 ... s.ItemCount) for the customer in s.CustRec on
// date (yyyymmdd): invprod on slot 4 (tag CCODE), stock, truck counts of this and last week,
// the balance of the customer or its contra account, the ledger and the summary of date +
// truck. False when a line could not be written (the group stops there).
bool UpdateImport(State& s, HhRun& run, const std::string& date);
// The same for credits: credit on slot 4 (tag CUST); a contract customer's lines are written
// at zero value and post nothing.
bool UpdateCredit(State& s, HhRun& run, const std::string& date);

}  // namespace vezo
