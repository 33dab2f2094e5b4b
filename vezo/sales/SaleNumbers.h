// The docket and order numbers of a daily sale and the move to the next customer of the round:
// the check of a docket number held by another delivery (docketno), the docket record and the
// order record of a delivery (docketno, ordernum), and the next customer by the day's round and
// drop order (customer, tags ROUND1..ROUND7 and CODE).
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace forms {
class Runtime;
}
namespace shared {
class Core;
}

namespace vezo {

// The docketno and ordernum slots of the daily sale.
inline constexpr int kDocketSlot = 15;
inline constexpr int kOrderSlot = 16;

// False when the docket number is another delivery's and the user does not answer Yes to
// "Docket No entered has been used! Proceed?"; true otherwise (a blank number passes).
bool DocketNoAccepted(shared::Core& core, forms::Runtime& rt, std::string_view docketNo,
                      std::string_view deliveryKey);

// The docket number a contract customer gets when saved without one: the code and the date's
// yymmdd.
std::string MadeUpDocketNo(std::string_view cust, std::string_view ymd);

// Writes the delivery's docket record over its own, a free or a year-old record, or appends it;
// a blank number writes nothing. Returns the write's status (0 when stored or nothing to store).
std::int16_t WriteDocketNo(shared::Core& core, std::string_view cust, std::string_view ymd,
                           int truck, std::string_view docketNo);

// Writes the delivery's order record (nett as its value) over its own or a free record, or
// appends it; an order number blank after trimming writes nothing. Returns the write's status.
std::int16_t WriteOrderNo(shared::Core& core, std::string_view orderNo, std::string_view cust,
                          int truck, std::string_view ymd, double nett);

// The customer after custRec in the round and drop order of day dayNo (1..7), suspended
// customers passed; blanks of the record width (444) at the end of the table. The customer table
// (slot 1) is left on its CODE tag.
std::string NextRoundCustomer(shared::Core& core, std::string_view custRec, int dayNo);

}  // namespace vezo
