// The weekly sales lines (invprod, tag CCODE) and the two small tables a daily sale writes beside
// them, docketno (tags CODE, DATE, DOCKET) and ordernum (tag CODE): the keys the writers build,
// the line of a key, the writing of a line (an emptied line freed, a new line over a freed one),
// and which docketno or ordernum record a delivery is written over. A seek or walk of these
// procedures that meets an engine error throws shared::WriteFailed: the save stops there.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "shared/pricing/Pricing.h"
#include "shared/records/LoadStamp.h"

namespace shared {
class Core;
}  // namespace shared

namespace vezo {

// The twelve zeros that mark a freed invprod line (customer and week start) and a free ordernum
// record; a free docketno record has the customer code "0000".
inline constexpr std::string_view kZeroKey = "000000000000";
inline constexpr std::string_view kFreeDocket = "0000";

// A truck (round) number as the tables hold it: right-justified in two characters.
std::string TruckText(int truck);

// The CCODE key of a line: customer (4) + week start (8) + product (4) + truck (2).
std::string LineKey(std::string_view cust, std::string_view weekStart, std::string_view prod,
                    int truck);
// The key of a delivery in docketno and ordernum: customer (4) + date yyyymmdd (8) + truck (2).
std::string DeliveryKey(std::string_view cust, std::string_view ymd, int truck);

// A new line written whole: a blank, customer, week start, product, then blanks to width 68.
std::string NewLine(std::string_view cust, std::string_view weekStart, std::string_view prod);

// Whether the seven day quantities (columns 18-38) are all blank.
bool LineEmpty(std::string_view line);

// The quantity of day d (1..7) of a line as a number, and the line with that day's column set to
// the text right-justified in 3 (blank for an empty text).
long DayQty(std::string_view line, int day);
void PutDayQty(std::string& line, int day, std::string_view qty);

// The pricing terms a line was priced by, written into its columns (shared with the auxiliary
// program's import of preliminary sales).
using shared::PutPricingColumns;

// Takes back what truck delivered on day dayNo of the week key (customer + week start): for each
// such line with a quantity that day, take(line, qty) runs first (the caller's re-pricing and
// postings), then the day is blanked, an emptied line freed, and the line written back. Returns 0,
// or the status of the write that failed (the walk stops there). Leaves CCODE selected.
std::int16_t TakeBackDay(shared::Core& core, int slot, std::string_view weekKey, int truck,
                         int dayNo, const std::function<void(const std::string&, long)>& take);

// Selects CCODE on slot and seeks the line of key (from LineKey). Returns its record number and
// puts it into line; 0 when the key has no line, line then being NewLine of the key's parts.
std::int32_t FindLine(shared::Core& core, int slot, std::string_view key, std::string& line);

// Writes line over record recNo (0: a new line). A line left with no quantity is freed in the
// same write (customer and week start overwritten with the zero key; a new empty line writes
// nothing); a new line with quantities goes over the first freed line, appended only when there
// is none. Returns 0 when stored (or nothing to store), else the failing write's status.
std::int16_t WriteLine(shared::Core& core, int slot, std::int32_t recNo, std::string line);

// Frees line recNo in place, as a week's replacement frees the lines it reverses: customer and
// week start become the zero key and the seven quantities blanks; the other columns are kept.
// Returns 0, or the failing write's status.
std::int16_t FreeLine(shared::Core& core, int slot, std::int32_t recNo, std::string line);

// Writes a new line whole (with or without quantities) over the first freed line, appended only
// when there is none. Returns 0, or the failing write's status. Leaves CCODE selected.
std::int16_t WriteOverFreed(shared::Core& core, int slot, std::string line);

// Whether the docket number (padded to 10) is held by another delivery than key: DOCKET is
// selected on slot for the seek, and CODE again after it. A blank number is never in use.
bool DocketUsedElsewhere(shared::Core& core, int slot, std::string_view docketNo,
                         std::string_view key);

// The docketno record a delivery of key on saleYmd is written over: the record of key, else the
// first free record ("0000"), else the oldest record by DATE when dated before saleYmd less 366
// days; 0 when none (append). Leaves CODE selected.
std::int32_t DocketRecordFor(shared::Core& core, int slot, std::string_view key,
                             std::string_view saleYmd);
// The docketno record of a delivery: a blank, the key, the number padded to 10.
std::string DocketRecord(std::string_view key, std::string_view docketNo);

// The ordernum record a delivery of key is written over: the record of key, else the first free
// record ("000000000000" on CODE), else 0 (append). Leaves CODE selected.
std::int32_t OrderRecordFor(shared::Core& core, int slot, std::string_view key);
// The ordernum record of a delivery: a blank, the order number (16), customer, truck, date, the
// nett as 8-character money text, then the paid columns blank (64 characters).
std::string OrderRecord(std::string_view orderNo, std::string_view cust, int truck,
                        std::string_view ymd, double nett);

// What one delivery (customer, date, truck) has recorded: its lines in invprod (slot 4) with a
// quantity that day on the truck, in CCODE order, its docket number (docketno, slot 15) and its
// order number (ordernum, slot 16), each trimmed and read only when asked for ("" when none).
// The stamp holds, of each line, its record number with its key, truck, the day's quantity and
// driver, then the two numbers: what the daily sales form shows of the delivery and its save
// takes back or writes over, and nothing of the line's other days. The form keeps the stamp of
// its load; its save reads the delivery again under the update lock and compares the stamps.
struct RecordedDelivery {
    int Day = 1;  // the day's number in its week (1-7)
    std::vector<std::string> Lines;
    std::string DocketNo, OrderNo;
    shared::LoadStamp Stamp;
};
// A walk that meets an engine error throws shared::WriteFailed when checked (a save's read),
// else ends there.
RecordedDelivery ReadDelivery(shared::Core& core, std::string_view cust, std::string_view ymd,
                              int truck, bool dockets, bool orders, bool checked = false);

// Writes rec (RecStr) over recNo or appends it when 0; the status of the write.
std::int16_t WriteOver(shared::Core& core, int slot, std::int32_t recNo, const std::string& rec);

}  // namespace vezo
