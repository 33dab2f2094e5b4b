// InvoiceHead: the head of every page of a graphic invoice or statement: the header block (page
// set-up, letterhead, BPAY reference), the "~TO" address section and the "~BODY" heading by kind
// of account, with page 1's figures fetched. Reads custdet (slot 20, tag CODE) for the extended
// name and the tables of the period figures; writes file 1 (report 1).
#pragma once

#include <array>
#include <string>
#include <vector>

#include "shared/invoices/GraphicInvoice.h"
#include "shared/records/Config.h"
#include "vezo/invoices/InvoiceOptions.h"

namespace vezo {

class State;

// What the graphic head is made of.
struct GraphicHeadFacts {
    std::string CustRec;
    std::string PeriodFrom, PeriodTo;  // yyyymmdd
    int PageNo = 1;
    int NewRecord = 0;
    int ContraNo = 0;  // 1-5 for a contra account
    int LinkedProductLayout = 0;
    std::string CurBpayRef;
    std::string ExtName;                 // custdet's extended name when asked for; blank: none
    std::array<std::string, 8> DayName;  // 1-7
};

// The body kind of the section layouts: a head office first, then a contra account with
// charge-back, then the linked layouts, else the standard columns.
shared::graphic::BodyKind GraphicBodyKind(const shared::ConfigRecords& cfg,
                                          const InvoiceOptions& opt, const GraphicHeadFacts& f);

// The head of a page: the 17-line block, the address section and the body heading.
std::vector<std::string> GraphicHeadLines(const shared::ConfigRecords& cfg,
                                          const InvoiceOptions& opt, const GraphicHeadFacts& f);

// Writes the head of the current page of CustRec's document; on page 1 it first fetches the
// period figures (the contra account's own for a contra account). PageLines becomes the products
// per page entry (30 for 0 or blank), LineCount 0.
void InvoiceHead(State& s, InvoiceRun& run);

}  // namespace vezo
