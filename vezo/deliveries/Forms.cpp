// The forms of the deliveries module that menus and forms open by name.
#include "vezo/deliveries/Forms.h"

#include "platform/forms/Constants.h"
#include "platform/forms/Runtime.h"
#include "vezo/core/State.h"
#include "vezo/deliveries/DelivDkt.h"
#include "vezo/deliveries/OrdList.h"
#include "vezo/deliveries/SOstock.h"
#include "vezo/deliveries/StockCr.h"
#include "vezo/deliveries/StockRec.h"
#include "vezo/deliveries/Stockman.h"
#include "vezo/deliveries/TrkShow.h"
#include "vezo/deliveries/TruckInv.h"

namespace vezo {

void RegisterDeliveriesForms(State& s) {
    s.Forms["TruckInv"] = [](State& st) {
        TruckInv f(st);
        f.Show(forms::vbModal);
    };
    // Shown by the truck inventory's "&Show" over the loaded TruckInv (empty without one).
    s.Forms["TrkShow"] = [](State& st) {
        TrkShow f(st, dynamic_cast<TruckInv*>(st.core.Rt.form("TruckInv")));
        f.Show(forms::vbModal);
    };
    s.Forms["Stockman"] = [](State& st) {
        Stockman f(st);
        f.Show(forms::vbModal);
    };
    s.Forms["StockRec"] = [](State& st) {
        StockRec f(st);
        f.Show(forms::vbModal);
    };
    // Shown by the stock control's "&Enter Credits" over the tables Stockman opened.
    s.Forms["StockCr"] = [](State& st) {
        StockCr f(st);
        f.Show(forms::vbModal);
    };
    // The orders list of the reports menu's "&Orders List" (report 42).
    s.Forms["OrdList"] = [](State& st) {
        OrdList f(st);
        f.Show(forms::vbModal);
    };
    // The standing-order stock of the reports menu's "Standing Order Stoc&k" (report 15).
    s.Forms["SOstock"] = [](State& st) {
        SOstock f(st);
        f.Show(forms::vbModal);
    };
    // The delivery dockets of the reports menu's "Print Delivery Doc&kets" (report 43), also
    // shown by the daily sales' "Print Delivery Docket" ("From Sales" in PickedCode).
    s.Forms["DelivDkt"] = [](State& st) {
        DelivDkt f(st);
        f.Show(forms::vbModal);
    };
}

}  // namespace vezo
