// The demo firm: firm details and options, thirteen customers on two rounds (retail, wholesale,
// one contract customer charged to a contra account, one cash-daily), twenty products in four
// groups with dated prices in two schedules (the milk leviable), a levy and a cartage tax,
// contract cents per litre for one group, standing orders, two drivers, the ledger accounts the
// postings use with two direct expenses and three journal postings posted to them, one user per
// access level, and the truck inventory of rounds 1 and 2 for last week and this week; the sales
// of the standing orders in the last four delivery weeks up to yesterday, two credits and an
// adjustment (balanced by DemoPostings); a supplier payment, an opening balance and an expense
// invoice give three suppliers their balances.
#pragma once

#include <map>
#include <string>
#include <utility>
#include <vector>

#include "tools/newdata/DataFiles.h"

namespace newdata {

// The records of each table (by the schema's table name), each a record string of the table's
// width with the deletion flag blank.
using TableRecords = std::map<std::string, std::vector<std::string>>;

// The delivery weeks of recorded sales (the current one and the three before), and the number of
// the demo's one customer adjustment (number.dat record 3 holds it).
inline constexpr int kSalesWeeks = 4;
inline constexpr int kDemoAdjustments = 1;

// today: yyyymmdd; weekStart: first day of the current week (a Monday).
TableRecords demoRecords(const std::string& today, const std::string& weekStart);
// The note of customer 0001 ("0001.txt"), with a run-sheet section.
std::string demoNote();
// Further note files (name, bytes) of the demo folder.
std::vector<std::pair<std::string, std::string>> demoRunSheetNotes();
// The demo firm's details and options over the defaults.
void demoConfig(ConfigRecords& c);
// A rate file of one 20-byte record: the rate from the start of today's financial year, open-ended
// (the demo's levy of 11 cents a litre and cartage tax of 10 %).
std::string demoRateFile(int rate, const std::string& today);
std::vector<std::string> demoScheduleNames();
std::vector<std::string> demoCustomerTypes();
// "number.dat" of the demo: the counters of supplier adjustments and invoices at 1, the numbers
// the demo's adjustment and invoice carry.
std::string demoNumberBytes();
// One user per access level 1-6, each with its own password.
std::vector<User> demoUsers();

// Truck 1's returned files of the week's first day, as the stand-in terminal sends them: the
// driver (01), returns, loads, damaged stock, purchase credits and stock counts (name, bytes),
// with the day's sales, credit and payments and round 2's comma-separated sales (DemoHhImport).
std::vector<std::pair<std::string, std::string>> demoXferFiles(const std::string& weekStart);

// The record whose code (columns 2-5) is code among recs, appended blank with the code when
// there is none.
std::string& recordOf(std::vector<std::string>& recs, int width, const std::string& code);

// A monthly wholesale account (schedule 2, cheque, customer type 3) on no round, with no balance,
// added to the customer records, and its dateadd record at the financial year's start; the
// customer record is returned for the caller to finish.
std::string& addMonthlyAccount(TableRecords& out, const std::string& today,
                               const std::string& code, const std::string& name,
                               const std::string& street, const std::string& town);

// Money text as the tables hold it: cents with two decimals, right-justified in width.
std::string money(long cents, int width);
// A price with four decimals (ten-thousandths), right-justified in width.
std::string dec4(long tenThousandths, int width);

}  // namespace newdata
