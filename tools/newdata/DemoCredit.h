// The demo's data for the credit-control screen: card details switched on, a freed
// credit-control record, a bank account for direct debit (0008), a test credit card (0002) and
// the first page of the scanned contract "0042a.jpg"; direct debit switched on with the firm's
// bank details, a mistyped BSB (0007) and the bank's file of rejected payments "reject.csv".
// Credit limits, terms, a contract customer's category and e-mail addresses are in the demo
// already.
#pragma once

#include <string>
#include <utility>
#include <vector>

#include "tools/newdata/Demo.h"

namespace newdata {

// CardDetailsOn; DirectDebitOn with the firm's bank user number.
void demoCreditConfig(ConfigRecords& c);

// The freed record, the bank accounts and the card; after the creditor records of the other
// blocks.
void demoCreditRecords(TableRecords& out);

// The files of the data folder (name, bytes): the contract page and "reject.csv".
std::vector<std::pair<std::string, std::string>> demoCreditFiles();

}  // namespace newdata
