// The auxiliary program's sale-line pricing: the shared procedures, and the discount lookup of
// the preliminary sales and of their import.
#include "pellmar/core/Pricing.h"

#include "pellmar/core/State.h"
#include "shared/records/RecordFields.h"
#include "shared/records/Tables.h"
#include "shared/schema/Tables.h"
#include "shared/text/TextHelpers.h"

namespace pellmar {

using shared::FieldAt;
using shared::NumVal;
using shared::ToInt;

void LoadPricing(State& s, std::string_view rec, int kind) {
    shared::LoadPricing(s.Pricing, s.cfg, rec, kind);
}

void GetPrice(State& s, std::string_view prodCode, std::string_view ymd, int priceSlot) {
    shared::GetPrice(s.Pricing, s.core, s.cfg, prodCode, ymd, priceSlot);
}

void GetPrice2(State& s, std::string_view prodCode, std::string_view ymd, int priceSlot) {
    shared::GetPrice(s.Pricing, s.core, s.cfg, prodCode, ymd, priceSlot, 3);
}

std::string CalcSaleLine(State& s, long qty) {
    return shared::CalcSaleLine(s.Pricing, s.core, s.cfg, qty, &shared::FormatMoney);
}

void GetDiscount(State& s, DiscountSlots slots, std::string_view prodCode) {
    namespace cu = shared::schema::customer;
    namespace pr = shared::schema::product;
    namespace dc = shared::schema::discount;
    shared::Core& c = s.core;
    shared::PricingValues& p = s.Pricing;
    // A product not on file is a blank record: no neighbour's group decides its discount.
    shared::SeekRecord(c, prodCode, slots.Product);
    s.ProdRec = c.RecStr;

    p.PriceLvl = ToInt(FieldAt(s.CustRec, cu::PRICESCHED));
    p.SpecialPrice = 0;
    p.DiscRate = 0;
    p.LitreDisc = 0;
    const bool onPromo = ToInt(FieldAt(s.CustRec, cu::PROMOFLAGS)) & 1;
    const bool suspended =
        s.cfg.Config3.SuspendDiscount() == "1" && FieldAt(s.CustRec, cu::SUSPDISC) == "S";
    const bool excluded = !(ToInt(FieldAt(s.CustRec, cu::DOCKETFLAG)) & 2) &&
                          (ToInt(FieldAt(s.ProdRec, pr::PRODFLAGS)) & 2);

    std::string line;
    if (!suspended) {
        const shared::DiscountLine found = shared::FindDiscountLine(
            c, slots.Discount, FieldAt(s.CustRec, cu::CODE), prodCode,
            FieldAt(s.ProdRec, pr::GROUP), onPromo, s.cfg.Config3.PromoFirst() == "1", c.TransWeek);
        line = found.Line;
        using L = shared::DiscountLevel;
        const bool customerLine =
            found.Level == L::C1 || found.Level == L::C2 || found.Level == L::C3;
        if (!line.empty()) {
            if (NumVal(FieldAt(line, dc::FIXEDPRICE)) > 0.03) {
                // A fixed price carries no percentage or litre discount.
                p.SpecialPrice = NumVal(FieldAt(line, dc::FIXEDPRICE));
                shared::PutField(line, dc::DISCPCT, "");
            } else if (customerLine) {
                const int sched = ToInt(FieldAt(line, dc::PRICESCHED));
                if (sched != p.PriceLvl) {
                    p.PriceLvl = sched;
                    if (c.TransWeek > "20000701") p.PriceLvl2 = p.PriceLvl;
                }
            }
        }
    }
    if (line.empty()) line.assign(50, ' ');
    // An excluded product keeps a fixed price but takes no percentage or litre discount.
    if (excluded) shared::PutField(line, dc::DISCPCT, "");
    if (FieldAt(line, dc::LDMARK) == "LD")
        p.LitreDisc = NumVal(FieldAt(line, dc::LITRECENTS));
    else
        p.DiscRate = NumVal(FieldAt(line, dc::DISCPCT));
    if (FieldAt(s.CustRec, cu::INVPERIOD) > "7" && s.cfg.Config3.ContractSched0() == "1") {
        p.PriceLvl = 0;
        p.PriceLvl2 = 0;
    }
    c.RecStr = line;
}

}  // namespace pellmar
