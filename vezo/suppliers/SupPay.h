// The supplier payments report "Supplier Payments" (report 24, reports menu "Payments"): the
// payments to one supplier or to all between two dates, with cheque numbers, amounts, the
// details texts when the details file is in use, and their total, written to the user's report
// file with its page index and shown or printed. Reads Spayment (slot 6), SPdetail (slot 5) and
// supplier (slot 1).
#pragma once

#include "vezo/suppliers/SupplierReport.h"

namespace vezo {

class State;

class SupPay : public SupplierReport {
  public:
    explicit SupPay(State& s);

  private:
    void Form_Load() override;
    void Write() override;
    bool extended_ = false;
};

}  // namespace vezo
