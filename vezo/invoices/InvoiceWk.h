// The weekly invoice body: one delivery week's product lines with seven day columns, the
// credits, the sub total, the period's order and docket numbers, the totals block and the
// footer; and the weekly mechanics the linked-products body shares. Reads product (slot 2),
// prdprice (3), invprod (4, tag CCODE), credit (8, tag CUST), ordernum (17) and docketno (18);
// writes file 1 (report 1).
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "vezo/invoices/InvoiceBody.h"
#include "vezo/invoices/InvoiceOptions.h"

namespace vezo {

class State;

// Writes CustRec's body for the week PeriodFrom..PeriodTo under the page header already
// written; under LinkedProductLayout the linked-products body writes it instead.
void InvoiceWk(State& s, InvoiceRun& run);

// The style of a weekly body: the positioned form when UseInvoiceForms reads 1, else graphic
// when NewInvoiceFormat is "1", else plain text.
InvoiceStyle WeeklyStyle(const shared::ConfigRecords& cfg);

// CustRec's sales records from PeriodFrom in key order, a line per run of consecutive records
// of one product (all its trucks): each delivered day up to PeriodTo priced (on its own date with
// the mid-week check, else on the week's first day) into the run's levy and taxable totals; line
// is called with each run whose total quantity is not 0, before the next record is priced.
void WeeklySalesPass(State& s, InvoiceRun& run, BodyTotals& t,
                     const std::function<void(const TallyItem&)>& line);

// CustRec's credits dated in the period, one item per run of consecutive records of a product:
// the quantities summed, the delivery date of the run's first record, each record priced on its
// delivery date; the levy and taxable totals are reduced.
std::vector<TallyItem> WeeklyCredits(State& s, InvoiceRun& run, BodyTotals& t);

// The unit price of a weekly line: as UnitPriceText, but four decimals in every case.
using shared::invoice::WeeklyUnitPrice;

// The weekly unit price column of a product line (8 blanks with OptNoPrices), its unit price
// fetched first.
std::string WeeklyUnitColumn(State& s, const InvoiceRun& run, const TallyItem& item);

// The positioned form's product line without its row code (79 characters).
std::string WeeklyPositionLine(const std::string& desc, const std::string& unitPrice,
                               const TallyItem& item);

// The plain text credit line (79 characters) and the graphic one, gap blanks between the date
// and the quantity (50 in the weekly body, 60 in the linked-products body).
std::string WeeklyCreditText(const std::string& desc, const TallyItem& item);
std::string WeeklyCreditGraphic(const std::string& desc, const TallyItem& item, int gap);

// "# 4Order Nos: " or "# 4Docket Nos: " with each number and ": "; "" without numbers.
using shared::invoice::NumbersLine;

// The order numbers (ordernum, slot 17) and docket numbers (docketno, slot 18) of CustRec in
// the period, made fit for an invoice line; none when the table is not open.
// The walks start at customer + PeriodFrom + keyTail: the weekly body seeks from the lowest round
// (two blanks), the linked-products body on customer + PeriodFrom alone.
std::vector<std::string> PeriodOrderNumbers(State& s, std::string_view keyTail = "  ");
std::vector<std::string> PeriodDocketNumbers(State& s, std::string_view keyTail = "  ");

// The order and docket number lines the run's options ask for, each after NPage(1).
void WeeklyNumberLines(State& s, InvoiceRun& run, std::string_view keyTail = "  ");

// The weekly body's reserve: a shown supply note counts 2 whether or not a tax line is counted.
int WeeklyReserve(const TotalsFacts& f);

// The sub total of a weekly body when ShowSubTotal is "1"; linked: the linked-products body's
// wider graphic columns.
void WeeklySubTotal(State& s, InvoiceRun& run, const BodyTotals& t, InvoiceStyle style,
                    bool linked);

// The padding to the foot of the page (a new page when the block does not fit) and the totals
// block of a weekly body; linked: the linked-products body's discount line and reserve.
void WeeklyTotals(State& s, InvoiceRun& run, const BodyTotals& t, InvoiceStyle style, bool linked);

}  // namespace vezo
