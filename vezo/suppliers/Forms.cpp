// The forms of the suppliers module that menus and other forms open by name.
#include "vezo/suppliers/Forms.h"

#include "platform/forms/Constants.h"
#include "vezo/core/State.h"
#include "vezo/suppliers/PurCred.h"
#include "vezo/suppliers/Purchase.h"
#include "vezo/suppliers/Supplier.h"
// Supplier payments, adjustments, invoices and their reports.
#include "vezo/suppliers/Sadjust.h"
#include "vezo/suppliers/Sinvoice.h"
#include "vezo/suppliers/Spayment.h"
#include "vezo/suppliers/SupInv.h"
#include "vezo/suppliers/SupPay.h"
// The supplier statement, the supplier list with its aged balances and the purchases report.
#include "vezo/suppliers/PurchRep.h"
#include "vezo/suppliers/SuppList.h"
#include "vezo/suppliers/Supptran.h"
// Supplier orders.
#include "vezo/suppliers/sOrder.h"

namespace vezo {

void RegisterSuppliersForms(State& s) {
    s.Forms["Supplier"] = [](State& st) {
        Supplier f(st);
        f.Show(forms::vbModal);
    };
    // Supplier payments, adjustments, invoices (also the ledger's expenses) and their reports.
    s.Forms["Spayment"] = [](State& st) {
        Spayment f(st);
        f.Show(forms::vbModal);
    };
    s.Forms["Sadjust"] = [](State& st) {
        Sadjust f(st);
        f.Show(forms::vbModal);
    };
    s.Forms["Sinvoice"] = [](State& st) {
        Sinvoice f(st);
        f.Show(forms::vbModal);
    };
    s.Forms["SupPay"] = [](State& st) {
        SupPay f(st);
        f.Show(forms::vbModal);
    };
    s.Forms["SupInv"] = [](State& st) {
        SupInv f(st);
        f.Show(forms::vbModal);
    };
    // Purchases and purchase credits.
    s.Forms["Purchase"] = [](State& st) {
        Purchase f(st);
        f.Show(forms::vbModal);
    };
    s.Forms["PurCred"] = [](State& st) {
        PurCred f(st);
        f.Show(forms::vbModal);
    };
    // The supplier statement, the supplier list with its aged balances and the purchases report.
    s.Forms["Supptran"] = [](State& st) {
        Supptran f(st);
        f.Show(forms::vbModal);
    };
    s.Forms["SuppList"] = [](State& st) {
        SuppList f(st);
        f.Show(forms::vbModal);
    };
    s.Forms["PurchRep"] = [](State& st) {
        PurchRep f(st);
        f.Show(forms::vbModal);
    };
    // Supplier orders.
    s.Forms["sOrder"] = [](State& st) {
        sOrder f(st);
        f.Show(forms::vbModal);
    };
}

}  // namespace vezo
