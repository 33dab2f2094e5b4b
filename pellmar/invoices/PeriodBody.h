// What the period bodies of the e-mailed invoices share: the rows of a customer's products or
// credited products over the period, the pricing of a day's quantity into a row, the unit price
// facts of a line, and the credits with their lines.
#pragma once

#include <array>
#include <string>
#include <vector>

#include "pellmar/invoices/InvoiceTotals.h"
#include "shared/invoices/InvoiceLines.h"

namespace pellmar {

class State;
struct EmailRun;

namespace period {

// One product of the period (or one credited product): its money and quantities.
struct Row {
    std::string Code;
    double Fixed = 0, Amount = 0, Disc = 0, Tax = 0;
    std::array<long, 15> Qty{};  // day columns 1-14
    long CreditQty = 0;
    std::string DelivDate;
};

// The row of the product among rows from..end, added at the end when it is not there yet; no
// bound on the rows.
Row& RowOf(std::vector<Row>& rows, const std::string& code, bool* added = nullptr,
           std::size_t from = 0);
// The record the slot stands on, or "" at the end of the table; the next record.
std::string Current(State& s, int slot);
void Skip(State& s, int slot);
// The quantity priced on the day and added into the row's column and the totals as a sale.
void PriceInto(State& s, const EmailRun& run, Row& row, BodyTotals& t, const std::string& day,
               long q, int column);
// The product record of the code (blank when it is not on file).
std::string ProductRecord(State& s, const std::string& code);
// True when the product's group is one left off.
bool Excluded(const EmailRun& run, const std::string& prod);
shared::invoice::UnitPriceFacts Facts(const State& s, const std::string& unitPrice,
                                      double average);
// 3 blanks and the quantity in 4; 7 blanks for 0.
std::string DayColumn(long q);
// The credits of the period, one row per product dated with its first credit's delivery date,
// then their lines (graphic); no bound on the rows.
void Credits(State& s, EmailRun& run, BodyTotals& t);

}  // namespace period
}  // namespace pellmar
