// The comma-separated terminal's download files of a round: "customer", "product" and "Orders"
// (or "orders") with the round in three digits as extension, a heading line each, lines ending
// in LF, or CR LF while the marker "c:\vidi32\CRLF.txt" exists. Reads customer (slot 1),
// product (2), prdprice (3), corder (7), prelim (13) and PBarCode (opened on slot 14).
// Failures to write are os::Error.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "vezo/handheld/DownloadParams.h"

namespace shared {
class Core;
}

namespace vezo {

class State;

// The week option as these files take it: "3 Weeks Previous" and "4 weeks Previous" prepare the
// current week.
int SymbolWeekOption(int option);
// CR LF when the marker file exists, else LF.
std::string SymbolLineEnd();
// "." and the round in three digits.
std::string SymbolExtension(int round);
// A text value of a line: trailing blanks off and every comma a blank, so that a line keeps its
// number of values.
std::string SymbolText(const std::string& text);

// The customer file: the round's customers of the day (as the customer file of the other
// terminal takes them) over slot 1 in tag ROUNDd order.
void WriteSymbolCustomers(shared::Core& c, const std::string& path, const DownloadParams& p,
                          const std::string& eol);
// The product file: empty unless barcodes; else the products in code order (tag slot 9) that
// are not discontinued and have a bar code, with the current prices of the sales date.
void WriteSymbolProducts(State& s, const std::string& path, const DownloadParams& p, bool barcodes,
                         const std::string& eol);

// The order entries of the round's day, as product code in 4, a blank and the line
// "cust,prod,qty": from the standing orders (slot 7) of the parity, without the holiday...
void SymbolStandingOrders(shared::Core& c, const DownloadParams& p, int parity,
                          const std::function<void(const std::string&)>& add);
// ... and from the preliminary sales (slot 13) of customers found and not suspended.
void SymbolPrelimOrders(shared::Core& c, const DownloadParams& p,
                        const std::function<void(const std::string&)>& add);
// The orders file: the heading, then each entry's line in the order given.
void WriteSymbolOrders(const std::string& path, const std::vector<std::string>& entries,
                       const std::string& eol);

}  // namespace vezo
