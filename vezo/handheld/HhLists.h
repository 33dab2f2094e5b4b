// The customers' hand-held product lists (table hhorder): the list of one customer shown and
// saved over freed records, one product added to every customer, the lists built from recent
// sales (invprod), and the round's lists written to report file 108. Reads customer, product
// and invprod; writes hhorder and the report file.
#pragma once

#include <string>
#include <vector>

#include "shared/records/LoadStamp.h"

namespace shared {
class Core;
}

namespace vezo {

// The slots the list routines use: customer, product, hhorder, invprod.
inline constexpr int kHhCustSlot = 1;
inline constexpr int kHhProdSlot = 2;
inline constexpr int kHhListSlot = 3;
inline constexpr int kHhSalesSlot = 4;
// Tag slots: customer CODE and NAME (1, 2, as the name search expects), product CODE,
// hhorder CODE and GROUP, invprod CCODE.
inline constexpr int kHhProdTag = 4;
inline constexpr int kHhCodeTag = 5;
inline constexpr int kHhGroupTag = 6;
inline constexpr int kHhSalesTag = 7;

// The freed key of hhorder: customer and product zero.
inline constexpr const char* kHhFreed = "00000000";

// Opens customer, product and hhorder on their slots with tag CODE selected (the NAME and GROUP
// tags held ready), and invprod with tag CCODE when withSales.
void OpenHhTables(shared::Core& c, bool withSales);

// A line of the product box and of a customer's list: code, blank, description, blank, group
// (35 characters).
std::string HhProdLine(const std::string& prodRec);

// The customer's list in product code order, one line per record whose product exists.
// hhorder on kHhListSlot with tag CODE selected, product on kHhProdSlot with tag CODE.
std::vector<std::string> GetHHprods(shared::Core& c, const std::string& cust);

// The customer's hhorder records (number and bytes) in the selected tag's order: what a list
// was loaded from, compared by its save under the lock.
shared::LoadStamp StampHHprods(shared::Core& c, const std::string& cust);

// Frees every record of the customer, then writes the lines in order into freed records
// (any customer's) before appending. False when a write failed (the save stops there).
bool SaveHHprods(shared::Core& c, const std::string& cust, const std::vector<std::string>& lines);

// Appends the product (its record) to the list of every customer that lacks it, customers in
// code order (customer on kHhCustSlot, tag CODE selected). False when a write failed.
bool AddProdForAll(shared::Core& c, const std::string& prodRec);

// Empties hhorder and builds every customer's list from the invprod lines of the weeks starting
// weekStart, weekStart - 7, ... (weeks of them): products with the inventory bit that are not
// discontinued, once each. All four tables open on their slots with the tags above selected.
// False when the emptying or a write failed.
bool AutoCreateLists(shared::Core& c, const std::string& weekStart, int weeks);

// Writes the lists of the customers whose round of delivery day 1 is round (2 characters,
// right-justified) to report file 1 (opened), after the layout, title and heading lines; hhorder is
// read in GROUP order and left on tag CODE. Returns how many customers were written.
int WriteCustProdList(shared::Core& c, const std::string& round);

}  // namespace vezo
