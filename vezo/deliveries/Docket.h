// The delivery docket's writers: the head of a docket page, one product line, one line for a
// linked pair of products and the bottom with totals, crates and messages, written into report
// file 43 (file 1, opened by the docket run). Read customer, product, prdprice, discount,
// ordernum (slot 15), creditor (16), docketno (18), custdet (21) and cmessage (14).
#pragma once

#include <array>
#include <string>
#include <string_view>

#include "shared/records/StandingOrders.h"

namespace forms {
class ListBox;
}
namespace shared {
class Core;
}

namespace vezo {

class State;

// The docket form's choices as one run reads them, once.
struct DocketOptions {
    std::array<int, 42> Check{};  // the values of the options Check1(0) ... Check1(41)
    std::string Round;            // "Round Number" (Text1), as the run left it
    std::string Date;             // "Date" (Text4), dd-mm-yyyy
    std::string Lines;            // "Invoice Lines" (Text7(0))
    std::string OrderNo;          // "Order #" (Text7(2))
    std::string LeftOffGroup;     // the group code of "Exclude Specified Product Group", or ""
    std::string Message;          // the general message chosen (Combo2)
    bool On(int i) const { return Check[static_cast<std::size_t>(i)] != 0; }
};

// Option numbers by caption.
namespace dkt {
inline constexpr int IncludePrices = 0, DelivAddress = 1, TwoPerPage = 2, InvoiceHeading = 8,
                     RoundSales = 9, BroughtForward = 10, HHSetting = 13, FirmAddress = 15,
                     ExTax = 16, ShowOrder = 17, TaxableSales = 18, Format2 = 19, Bpay = 20,
                     GenericMsg = 21, QtyFirst = 22, ManualDocket = 24, Crates = 25, SuppCode = 27,
                     ContractNo = 28, GoodOrder = 30, TotalCrates = 32, DropPos = 33,
                     NoRoundNo = 34, IncDiscount = 37, ExtName = 38, ShowZero = 40, Gtin = 41,
                     ProductCode = 4, UnitPrice = 5, GroupOrder = 23, Credits = 31, ShowReason = 36;
}

// The values of one docket form that its run and writers share.
struct DocketValues {
    int DocketLines = 0;    // lines per docket page
    int CashPrices = 0;     // 1 when this cash-daily customer gets prices
    int ExtSuppCode = 0;    // 6 when the 12-character supplier number is printed
    double CrateTotal = 0;  // crates of the docket copy
    int OrderNumOn = 0;     // -1 when ordernum is open on slot 15
    int PageNo = 1;         // page of the docket
};

// The head of a docket page for CustRec: the BPAY block, the firm's address, the order or
// invoice line, the docket number line, the name, the delivery address and the column heading;
// ItemNo starts at 1 and counts the head's lines.
void PrintHd(State& s, const DocketOptions& o, DocketValues& v);

// One product line (ProdRec) of quantity q of the line s3 of kind c (1 sales line, 2 standing
// order, 3 preliminary sale, 4 credit) for the customer record cust; priced when the docket
// shows prices (RecStr = the line's amounts), a new page and head when ItemNo reaches
// DocketLines.
void PrintDkt(State& s, const DocketOptions& o, DocketValues& v, long q, std::string_view s3,
              std::string_view cust, int c);

// One line for a linked pair: the first product (ProdRec, q, s3) with its gram partner (q2,
// s32) as one quantity q + q2 / 1000, priced as both; RecStr = the pair's summed amount,
// discount and tax. When priced, q, s3 and ProdRec hold the partner's on return.
void PrintDkt2(State& s, const DocketOptions& o, DocketValues& v, long& q, std::string& s3,
               std::string_view cust, int c, long q2, std::string_view s32);

// The bottom of a docket copy for CustRec: the totals of tot, tdis and ttx, the crates, the
// good-order line and the messages; DocketLines is set again from the lines text.
void PrintBt(State& s, const DocketOptions& o, DocketValues& v, double tot, double tdis,
             double ttx);

// Whether the docket of the customer record shows prices.
bool DocketShowsPrices(const DocketOptions& o, const DocketValues& v, std::string_view cust);

// One copy of one customer's docket: what the run hands to its lines, and what the lines give
// back for the bottom.
struct DocketCopy {
    int OrderWeek = 0;             // 0 sales, 1 or 2 standing orders of that fortnight week,
                                   // 5 preliminary sales
    std::string Cust;              // the customer record
    std::string Round;             // the round, two characters
    shared::OrderHoliday Holiday;  // the customer's holiday (standing orders)
    bool HeadPrinted = false;
    bool CreditsHeading = false;
    double Sales = 0;  // the total of the last line
    double tot = 0, tdis = 0, ttx = 0;
};

// The lines of one docket copy from the source of its order week, written through PrintDkt (or
// gathered into the sorted work list and written by the group pass with "Products in Group
// Order"), the credits of the day with "Include Credits", and the copy's totals. PrintHd comes
// just before the first line; a copy without lines prints nothing. Reads invprod (slot 4),
// corder (7), prelim (13), credit (8), product (2) and pbarcode (19).
void DocketCopyLines(State& s, const DocketOptions& o, DocketValues& v, forms::ListBox& list3,
                     DocketCopy& d);

// The group pass over the work list of source (1 sales, 2 standing orders, 3 preliminary
// sales): the items in list order, a kilogram product and its gram partner later in the list
// joined by PrintDkt2 when LinkedProducts is "1".
void DocketGroupPass(State& s, const DocketOptions& o, DocketValues& v, forms::ListBox& list3,
                     DocketCopy& d, int source);

// The head step and the totals after a line of kinds 1-3 (RecStr the line's figures).
void DocketHeadStep(State& s, const DocketOptions& o, DocketValues& v, DocketCopy& d);
void DocketSaleTotals(State& s, const DocketOptions& o, DocketCopy& d);

// The docket report's layout line for the options, the font code (9-12) and ExtSuppCode.
std::string DocketLayoutLine(const DocketOptions& o, int fontCode, int extSuppCode);

// The fortnight week standing orders of ymd are delivered in: WeekParity in the current week and
// the weeks an even number away, the other week in those an odd number away; 0 from the week
// after next on.
int DocketOrderWeek(const shared::Core& c, const std::string& ymd);

// The width characters of a record from column col, blank-padded.
std::string DocketField(std::string_view rec, int col, int width);

}  // namespace vezo
