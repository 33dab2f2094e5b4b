// The invoice run: the checks before report 1 is opened, the run's periods, the walk over the
// customers in the chosen day's delivery order with the rules that make a customer due, and
// DoInvoice for each due customer. Reads customer (slot 1), custdet (20), creditor (13),
// invprod (4), cpayment (6), adjust (9); writes report 1 (file 1) and its page index.
#pragma once

#include <functional>
#include <string>

#include "shared/UpdateLock.h"
#include "vezo/invoices/InvoiceOptions.h"

namespace vezo {

class State;

// What the run asks of its caller.
struct InvoiceHooks {
    // Shows the customer being looked at and lets window events through (Exit sets Busy -1).
    std::function<void(const std::string& text)> Progress;
    // The update lock for the whole walk; empty: taken on the data folder without a notice.
    std::function<shared::UpdateLock()> Lock;
    // The documents of a due customer; empty: DoInvoice.
    std::function<void(State&, InvoiceRun&)> Document;
};

// The message that stops a run before report 1 is touched, or "" when it may start.
std::string InvoiceChecks(const State& s, const InvoiceOptions& opt);

// The run's PeriodTo, PeriodFrom, PeriodKind and InvPeriods from the period ending (dd-mm-yyyy)
// and the basis; the period mask (1 week, 2 fortnight, 4 month; all bits for the month basis).
int InvoicePeriods(State& s, InvoiceRun& run);

// True when the customer in CustRec, visited by a run with that mask, gets a document: its
// kind of account, filters, Ref ID, period kind (set into run.PeriodKind) and activity or
// balance. Sets the per-customer run state (CustIncDisc, CurBpayRef, CustPirFlag, terms).
bool InvoiceDue(State& s, InvoiceRun& run, int mask, bool singleCustomer);

// The whole run: checks, report 1 opened, the lock, the walk, the file closed and indexed, the
// lock released. Returns the message of a failed check ("" otherwise). Busy is 1 during the walk
// and 0 after it; Busy -1 set while the walk lets events through stops it at the next customer.
std::string ProduceInvoices(State& s, InvoiceRun& run, const InvoiceHooks& hooks = {});

// The bodies and graphic blocks built so far, in the table DoInvoice calls them through.
InvoiceBodies StandardBodies();

}  // namespace vezo
