// The customer form's operations over every customer (F6 the tax schedule, F8/F9 the promotion
// flag, F7 the processor contract numbers) and the drop-position suggestion. They do nothing
// until the bulk operations are built here.
#include "vezo/customers/Customer.h"

namespace vezo {

void Customer::SetTaxSched() {}

void Customer::PromoOnOff(int /*on*/) {}

void Customer::ContractNosToDrawer() {}

void Customer::Command6_Click() {}

}  // namespace vezo
