// The page header of a customer's invoice or statement in the three text styles (plain text,
// pre-printed form by positions, plain form three to a sheet), with the period figures fetched on
// page 1; the graphic style goes to its own header block. Writes file 1 (report 1).
#pragma once

#include <array>
#include <string>
#include <vector>

#include "shared/invoices/InvoiceLines.h"
#include "shared/records/Config.h"
#include "vezo/invoices/InvoiceOptions.h"

namespace vezo {

class State;

// What the header lines are made of.
struct HeaderFacts {
    std::string CustRec;
    std::string PeriodFrom, PeriodTo;  // yyyymmdd
    int PageNo = 1;
    double BalFwd = 0, PeriodPaid = 0, PeriodAdj = 0;
    int NewRecord = 0;
    int ContraNo = 0;                    // 1-5 for a contra account
    std::array<std::string, 8> DayName;  // 1-7, three-letter names
};

std::vector<std::string> PlainHeaderLines(const shared::ConfigRecords& cfg,
                                          const InvoiceOptions& opt, const HeaderFacts& f);
std::vector<std::string> PositionHeaderLines(const shared::ConfigRecords& cfg,
                                             const InvoiceOptions& opt, const HeaderFacts& f);
std::vector<std::string> FormPlainHeaderLines(const shared::ConfigRecords& cfg,
                                              const HeaderFacts& f);

// Writes the header of the current page of CustRec's document; on page 1 it first fetches the
// period figures (the contra account's own for a contra account, in the styles that show
// them). Sets LineCount: 0 plain text, 17 on the positioned form, 7 on the plain form (with
// PageLines 13).
void InvHeader(State& s, InvoiceRun& run);

// Helpers the header and footer share (the invoice lines both programs write alike).
namespace inv {
using shared::invoice::DatePiece;
using shared::invoice::FirmAddressLine;
using shared::invoice::HeadOfficeAcct;
using shared::invoice::Payee;
using shared::invoice::Stored;
using shared::invoice::StoredTrim;
// Whether the unit price heading shows: prices printed, the customer's schedule within MaxSched
// and ShowUnitPrice "1".
bool PriceHeadShown(const shared::ConfigRecords& cfg, const InvoiceOptions& opt,
                    const std::string& cust);
// Page 1's period figures into State::Figs: the contra account's own for contra 1-5, else
// CustRec's.
void PageOneFigs(State& s, int contra);
}  // namespace inv

}  // namespace vezo
