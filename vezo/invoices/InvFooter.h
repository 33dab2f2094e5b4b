// The footer of a customer's invoice or statement in the three text styles: the period summary
// and balance, the terms, the remittance advice with the balance owing or an age analysis, the
// new-page code; and the penalty-interest and trading-terms lines of the bodies. Reads cmessage
// (slot 15, tag CODE) and creditor (slot 13, tag CODE); writes file 1 (report 1).
#pragma once

#include <string>
#include <vector>

#include "shared/invoices/InvoiceLines.h"
#include "shared/records/Config.h"
#include "vezo/invoices/InvoiceOptions.h"

namespace vezo {

class State;

// What the footer lines are made of.
struct FooterFacts {
    std::string CustRec;
    std::string PeriodFrom, PeriodTo;  // yyyymmdd
    std::string Today;                 // the program's date, yyyymmdd
    std::string WeekEndDate;           // last day of the current delivery week
    double NettTotal = 0;
    double BalFwd = 0, PeriodPaid = 0, PeriodAdj = 0, PeriodPIR = 0, PeriodAdjGst = 0;
    std::string MsgLine;
    int CustPirFlag = 0;
    std::string InvoiceMessage;  // 96 characters
    bool HasCreditor = false;
    std::string TermsCode, RefId;
};

// The footer's facts of CustRec's document: the period and its figures, the nett total, the
// message (MessageChoice when blank, 96 characters) and the creditor's terms and reference
// (creditor, slot 13).
FooterFacts FooterFactsOf(State& s, const InvoiceRun& run, double nettTotal,
                          const std::string& message);

// NettTotal + BalFwd - PeriodPaid + PeriodAdj - PeriodPIR.
double BalanceDue(const FooterFacts& f);

// The balance block of the remittance advice: BALANCE OWING, or the age rows as at today or at
// the invoice date, and the TOTAL DUE line.
std::vector<std::string> BalanceBlockLines(const shared::ConfigRecords& cfg, const FooterFacts& f);

// The plain text footer; PeriodAdj as shown (a penalty-interest customer's interest taken off)
// goes back into shownAdj.
std::vector<std::string> PlainFooterLines(const shared::ConfigRecords& cfg,
                                          const InvoiceOptions& opt, const FooterFacts& f,
                                          double* shownAdj = nullptr);
std::vector<std::string> PositionFooterLines(const shared::ConfigRecords& cfg,
                                             const FooterFacts& f);
std::vector<std::string> FormPlainFooterLines(const FooterFacts& f);

// The penalty interest line and the three trading-terms lines.
using shared::invoice::PirLines;

// Closes the document of CustRec with the footer of the run's style (the graphic style goes to
// its own footer). For a penalty-interest customer in plain text PeriodAdj stays reduced by
// PeriodPIR.
void InvFooter(State& s, InvoiceRun& run, double& nettTotal);

// NPage for four lines, then the penalty interest and trading-terms lines.
void DoPIRcust(State& s, InvoiceRun& run);

}  // namespace vezo
