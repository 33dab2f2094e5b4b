// The slots and tag slots of the housekeeping run. The customer part's invprod 4, cpayment 6,
// credit 8 and adjust 9 (with invprod's CCODE and INVCON tag slots) are those the balances read
// (keldra/config/BalanceAt.h); product 2, prdprice 3, creditor 13 and contract 14 the pricing's.
#pragma once

#include "keldra/config/BalanceAt.h"

namespace keldra::housekp {

constexpr int kCustSlot = 1, kPayinvSlot = 10, kPaydetSlot = 11, kWeekendSlot = 12;
constexpr int kPcodeTagSlot = 4, kCreditInvconTagSlot = 22, kWedateTagSlot = 25;
constexpr int kCartGstFile = 6;

constexpr int kSupplierSlot = 1, kPurchaseSlot = 4, kSPdetailSlot = 5, kPurcredSlot = 6,
              kSpaymentSlot = 7, kSadjustSlot = 8, kSinvoiceSlot = 9;

}  // namespace keldra::housekp
