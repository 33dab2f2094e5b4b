// The main program's sale-line pricing over the shared pricing: the discount table read level by
// level, the contract rate of a day, and the forms the customer and the totals are shown on.
#include "vezo/products/Pricing.h"

#include <vector>

#include "platform/forms/Controls.h"
#include "platform/forms/Form.h"
#include "platform/forms/Runtime.h"
#include "platform/xbase/Calls.h"
#include "shared/invoices/InvoiceLines.h"
#include "shared/pricing/WeekValue.h"
#include "shared/records/RateFiles.h"
#include "shared/records/RecordFields.h"
#include "shared/records/Tables.h"
#include "shared/schema/Tables.h"
#include "shared/text/TextHelpers.h"
#include "vezo/core/State.h"

namespace vezo {

namespace {

using shared::FieldAt;
using shared::NumVal;
using shared::ToInt;

// Yields null when the form is null or the control is of another type, so callers test the result
// before using it. The default index of -1 is for a control named without an array position.
template <class C>
C* ControlOf(forms::Form* f, const char* name, int index = -1) {
    return f ? dynamic_cast<C*>(f->control(name, index)) : nullptr;
}

}  // namespace

void LinePricing::LoadLineTerms(std::string_view line) {
    LoadPricing(s_, line, kSalesLine);
}

// Resets just these five values; the rest of the pricing state, SharedDisc among them, keeps what
// was loaded before.
void LinePricing::ClearLineTerms() {
    shared::PricingValues& p = s_.Pricing;
    p.PriceLvl = 0;
    p.PriceLvl2 = 0;
    p.DiscRate = 0;
    p.LitreDisc = 0;
    p.SpecialPrice = 0;
}

void LinePricing::LoadCreditTerms(std::string_view credit) {
    LoadPricing(s_, credit, kCreditLine);
}

// GetPrice has to run first, since it fills the pricing state from which CalcSaleAmounts works out
// the amounts for the quantity.
shared::SaleAmounts LinePricing::PriceDay(std::string_view prodCode, std::string_view ymd,
                                          long qty) {
    GetPrice(s_, prodCode, ymd, kPriceSlot);
    return CalcSaleAmounts(s_, qty);
}

// Expects the customer record in the core's RecStr and copies it to CustRec, which GetDiscount and
// IsContra read later. Both price levels are cleared first, so a blank record leaves them at 0
// instead of at the previous customer's values.
void LoadCustomer(State& s) {
    namespace cu = shared::schema::customer;
    shared::Core& c = s.core;
    shared::PricingValues& p = s.Pricing;
    p.PriceLvl = 0;
    p.PriceLvl2 = 0;
    if (shared::RTrim(c.RecStr).empty()) {
        // A blank record is padded to full width so that later field reads on CustRec find blanks
        // at every column.
        c.RecStr.assign(cu::kWidth, ' ');
        s.CustRec = c.RecStr;
        return;
    }
    p.PriceLvl = ToInt(FieldAt(c.RecStr, cu::PRICESCHED));
    const std::string taxSched = FieldAt(c.RecStr, cu::TAXONSCHED);
    // "N" is kept apart from the schedule numbers as -2; other values are taken as the number they
    // hold.
    p.PriceLvl2 = taxSched == "N" ? -2 : ToInt(taxSched);
    s.CustRec = c.RecStr;
    // The function code tells which form is to show the customer; with codes other than 12 and 15
    // no control is touched.
    if (c.FuncCode == 12) {
        if (auto* code = ControlOf<forms::TextBox>(c.Rt.form("Sales"), "Scust"))
            code->setText(FieldAt(s.CustRec, cu::CODE));
    } else if (c.FuncCode == 15) {
        forms::Form* f = c.Rt.form("Payments");
        const shared::schema::Col pay[] = {cu::BANK, cu::BRANCH, cu::DRAWER};
        // Bank, branch and drawer go to elements 2, 3 and 4 of TxtPinfo, so the order of pay must
        // match those boxes.
        for (int i = 0; i < 3; ++i)
            if (auto* box = ControlOf<forms::TextBox>(f, "TxtPinfo", i + 2))
                box->setText(shared::RTrim(FieldAt(s.CustRec, pay[i])));
        if (auto* method = ControlOf<forms::ComboBox>(f, "Combo2")) {
            const std::string m = FieldAt(s.CustRec, cu::PAYMETHOD);
            // The position of the code in this string is its place in the combo list, so the two
            // orders must agree. "C" is found at 1, n becomes 2 and list index 1 is set; a blank
            // or unknown code gives n = 0 and index -1, which selects nothing.
            const std::size_t at = std::string("$CDVB").find(m);
            const int n = m != " " && at != std::string::npos ? static_cast<int>(at) + 1 : 0;
            method->setListIndex(n - 1);
        }
    }
}

void LoadPricing(State& s, std::string_view rec, int kind) {
    shared::LoadPricing(s.Pricing, s.cfg, rec, kind);
}

void GetPrice(State& s, std::string_view prodCode, std::string_view ymd, int slot) {
    shared::GetPrice(s.Pricing, s.core, s.cfg, prodCode, ymd, slot, kProductSlot, s.PriceMemo);
}

std::string CalcSaleLine(State& s, long qty) {
    return shared::CalcSaleLine(s.Pricing, s.core, s.cfg, qty, &shared::FormatMoney);
}

shared::SaleAmounts CalcSaleAmounts(State& s, long qty) {
    return shared::CalcSaleAmounts(s.Pricing, s.core, s.cfg, qty);
}

// Works on CustRec and ProdRec as they stand, so the customer and product must be loaded
// beforehand. Report 42 reads discounts through a slot of its own.
void GetDiscount(State& s, std::string_view prodCode) {
    const int discount = s.core.ReportNo == 42 ? kOrdersListDiscountSlot : kDiscountSlot;
    shared::ApplyDiscount(s.Pricing, s.core, s.cfg, s.CustRec, s.ProdRec, {kProductSlot, discount},
                          prodCode, false);
}

// Needs the discount record in RecStr. Both end weeks count as in date, and the comparison is by
// text, so it relies on the weeks being stored in a form that sorts in time order.
bool DiscOutOfDate(const State& s) {
    namespace dc = shared::schema::discount;
    const std::string& week = s.core.TransWeek;
    return week < FieldAt(s.core.RecStr, dc::FROMDATE) || week > FieldAt(s.core.RecStr, dc::TODATE);
}

// Answers through RecStr in one of two layouts. Without altKey it holds the charge and tax of the
// period, 8 characters each; with altKey it holds the rate in 8 characters and then "1" for a
// percentage or "0". Whatever record RecStr held is replaced.
void GetContractVal(State& s, std::string_view record, std::string_view altKey) {
    shared::Core& c = s.core;
    if (altKey.empty()) {
        const shared::CartageCharge v =
            shared::WeekContractCharge(c, s.ContractLevel, record, s.PeriodFrom, s.PeriodTo);
        c.RecStr = shared::FormatMoney(v.Charge, 8) + shared::FormatMoney(v.Tax, 8);
        return;
    }
    // altKey is customer (4), product (4) and day (8) run together, so a shorter code would shift
    // the fields after it.
    const std::string cust = FieldAt(altKey, 1, 4);
    const std::string day = FieldAt(altKey, 9, 8);
    shared::SeekRecord(c, FieldAt(altKey, 5, 4), kProductSlot);
    const std::string group = FieldAt(c.RecStr, shared::schema::product::GROUP);
    shared::ContractRate r;
    if (s.ContractLevel != 0) {
        const shared::ContractCategory cat = shared::ContractCategoryOf(c, cust);
        // The day is passed as both ends of the period, which asks for the rate in force on that
        // one day.
        if (cat.Any()) r = shared::ContractRateInForce(c, cat, group, day, day);
    }
    c.RecStr = shared::FormatMoney(r.Rate, 8) + (r.Percent ? "1" : "0");
}

// Leaves RecStr changed, and takes its cents per litre from SharedDisc, so the line's pricing must
// be loaded before the call.
shared::CartageCharge ContractCharge(State& s, std::string_view custCode, std::string_view prodCode,
                                     std::string_view ymd, long qty) {
    shared::Core& c = s.core;
    shared::SeekRecord(c, prodCode, kProductSlot);
    // The litres must be read here, because GetContractVal below overwrites the product record in
    // RecStr.
    const double litres = NumVal(FieldAt(c.RecStr, shared::schema::product::LITRES));
    double extra = 0;
    bool percent = false;
    if (s.ContractLevel != 0) {
        GetContractVal(s, "", std::string(custCode) + std::string(prodCode) + std::string(ymd));
        extra = NumVal(FieldAt(c.RecStr, 1, 8));
        percent = FieldAt(c.RecStr, 9, 1) == "1";
    }
    const double cents = s.Pricing.SharedDisc;
    const double v = litres * static_cast<double>(qty);
    shared::CartageCharge out;
    // The contract rate either raises the cents by a percentage or is added to them. For 100
    // litres at 6 cents with a rate of 10, the percentage gives 100 x 6 x 1.1 / 100 = 6.60 and the
    // addition 100 x 16 / 100 = 16.00.
    out.Charge = shared::RoundCents(percent ? v * cents * (1 + extra / 100) / 100
                                            : v * (cents + extra) / 100);
    // Tax is worked on the charge already rounded to cents, so it agrees with the charge returned.
    out.Tax = shared::RoundCents(shared::GetCartGst(c, ymd) * out.Charge / 100);
    return out;
}

int IsContra(const State& s) {
    return shared::invoice::ContraIndex(FieldAt(s.CustRec, shared::schema::customer::CODE),
                                        s.ContraCodes);
}

// Passes a LinePricing over this state to the shared calculation, then leaves the amount and the
// tax in RecStr, 8 characters each, in place of the record there.
void CalcWeekValue(State& s, std::string_view record) {
    LinePricing pricing(s);
    const shared::WeekValue v =
        shared::CalcWeekValue(pricing, s.cfg, record, s.PeriodFrom, s.PeriodTo);
    s.core.RecStr = shared::FormatMoney(v.Amount, 8) + shared::FormatMoney(v.Tax, 8);
}

// Prices the product as at the last day of the period. The result replaces the contents of
// ProdRec, so a caller that still needs the product record must load it again.
void GetUnitPrice(State& s, std::string_view prodCode, int slot) {
    GetPrice(s, prodCode, s.PeriodTo, slot);
    s.ProdRec = shared::invoice::UnitPriceWithTax(s.Pricing);
}

void ShowLineTotals(State& s) {
    shared::Core& c = s.core;
    forms::Form* f = nullptr;
    forms::ListControl* list = nullptr;
    int discCol = 0, taxCol = 0;
    std::vector<forms::Label*> labels;
    // The discount and tax columns differ between the two lists, while the amount starts at column
    // 46 in both. The labels are gathered in the order amount, discount, tax, nett.
    if (c.FuncCode == 12) {
        f = c.Rt.form("Sales");
        list = ControlOf<forms::ListControl>(f, "Slist");
        discCol = 55;
        taxCol = 64;
        for (int i = 0; i < 4; ++i) labels.push_back(ControlOf<forms::Label>(f, "lblSum", i));
    } else if (c.FuncCode == 14) {
        f = c.Rt.form("Credits");
        list = ControlOf<forms::ListControl>(f, "List1");
        discCol = 54;
        taxCol = 62;
        for (const char* n : {"Label7", "Label8", "Label9", "Label10"})
            labels.push_back(ControlOf<forms::Label>(f, n));
    }
    // Covers other function codes as well as a form or list that was not found.
    if (!list) return;
    double amount = 0, disc = 0, tax = 0;
    for (int i = 0; i < list->ListCount(); ++i) {
        const std::string& line = list->List(i);
        amount += shared::FieldVal(line, 46);
        disc += shared::FieldVal(line, discCol);
        tax += shared::FieldVal(line, taxCol);
    }
    // The order must match that of the labels above, as they are paired by position. Nett is
    // amount less discount plus tax: 100.00, 5.00 and 9.50 show 104.50.
    const std::string captions[] = {"Amount   " + shared::FormatMoney(amount, 8),
                                    "Discount " + shared::FormatMoney(disc, 8),
                                    "Tax      " + shared::FormatMoney(tax, 8),
                                    "Nett     " + shared::FormatMoney(amount - disc + tax, 8)};
    for (std::size_t i = 0; i < labels.size(); ++i)
        if (labels[i]) labels[i]->setCaption(captions[i]);
}

}  // namespace vezo
