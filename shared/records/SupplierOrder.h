// The orders placed with suppliers, table order (36-character records: supplier, pick-up date,
// product, quantity, reference "R" + round + " T" + load truck, round, time) and the
// Fee-for-Service table OrderFFS (40 characters): the record layouts, the time text, replacing an
// order whole over freed records, and the customers' standing-order totals an order is made from.
// Reads customer, corder, PBarCode; writes order and OrderFFS.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace shared {

class Core;

// Supplier code and date of a freed order record (columns 2-13).
inline constexpr std::string_view kOrderZeroKey = "000000000000";
// The largest quantity of a line: other programs read OrderQty as a 16-bit number.
inline constexpr long kMaxOrderQty = 32767;

// A time typed as "h:mm", "h.mm", "hmm" or "hhmm" as hhmm: with a separator the hours and minutes
// are the parts before and after it; without one (cut to 4 characters) the last two characters of
// three or four are the minutes and those before them the hours, and one or two characters are
// the hours alone. Either way hours above 24 read 24 and minutes above 59 read 59. Blank text
// gives 4 blanks.
std::string ProcTime(std::string_view text);

// "R" + round (2) + " T" + load truck (2) + a blank.
std::string OrderId(std::string_view round, std::string_view loadTruck);

// The order record of a line: supplier, date yyyymmdd, product, quantity right-justified in 5,
// reference (8), round (2) and time (hhmm or 4 blanks).
std::string OrderRecord(std::string_view supp, std::string_view ymd, std::string_view prod,
                        long qty, std::string_view orderId, std::string_view round,
                        std::string_view time);

struct OrderLine {
    std::string ProdCode;
    long Qty = 0;
};

// Where the order table sits: its slot and the tag slots of CODE and CODEDATE.
struct OrderSlots {
    int Slot = 0;
    int CodeTag = 0;
    int CodeDateTag = 0;
};

// Frees every record of the order of supplier, round (2) and date, then writes the lines over
// freed records (first by CODEDATE) or appended, each with the reference and time given; tag
// CODE is selected again at the end. 0, or the status of the write that failed or of a seek
// that met an engine error (the writes before it stay).
std::int16_t ReplaceOrder(Core& core, const OrderSlots& slots, std::string_view supp,
                          std::string_view round, std::string_view ymd, std::string_view orderId,
                          std::string_view time, const std::vector<OrderLine>& lines);

// The OrderFFS record of supplier, round and date: written with the customer's code and purchase
// order number when wanted, else a record found is overwritten with 40 blanks. The table is on
// slot with its CODE tag selected. 0, or the status of the write or of a seek that met an
// engine error.
std::int16_t WriteOrderFfs(Core& core, int slot, std::string_view supp, std::string_view round,
                           std::string_view ymd, bool wanted, std::string_view custCode,
                           std::string_view custOrderNo);

// What a standing-order totals pass counts: the date yyyymmdd and its day in the delivery week,
// the fortnight week (1 or 2), the round (0 every round) and, when Supplier is not empty, only the
// products whose PBarCode record (on PBarSlot, tag PRODCODE) names that supplier.
struct StandingPass {
    std::string Ymd;
    int Day = 1;
    int Week = 1;
    int Round = 0;
    std::string Supplier;
    int PBarSlot = 0;
};

// The standing orders of corder (on corderSlot, tag PROD) added up per product in product
// order, for the customers of customer (custSlot, tag CODE) on file, not suspended and on the
// round of the day; products totalling 0 or above kMaxOrderQty are left out.
std::vector<OrderLine> StandingOrderTotals(Core& core, int custSlot, int corderSlot,
                                           const StandingPass& pass);

}  // namespace shared
