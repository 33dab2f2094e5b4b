// The supplier invoices report "Supplier Invoices" (report 25, reports menu "Invoices"): the
// supplier invoices and expenses of one supplier or of all between two dates, with the ledger
// account charged, amount, GST and details, and the totals of both amounts, written to the
// user's report file with its page index and shown or printed. Reads Sinvoice (slot 9),
// supplier (slot 1) and genled (slot 7).
#pragma once

#include "vezo/suppliers/SupplierReport.h"

namespace vezo {

class State;

class SupInv : public SupplierReport {
  public:
    explicit SupInv(State& s);

  private:
    void Form_Load() override;
    void Write() override;
};

}  // namespace vezo
