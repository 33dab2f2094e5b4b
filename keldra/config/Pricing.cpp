// The supervisor's sale-line pricing over the product, price, credit-control and contract tables.
#include "keldra/config/Pricing.h"

#include <cmath>

#include "platform/xbase/Calls.h"
#include "shared/Core.h"
#include "shared/DateHelpers.h"
#include "shared/RateFiles.h"
#include "shared/RecordFields.h"
#include "shared/Tables.h"
#include "shared/TextHelpers.h"
#include "shared/schema/Tables.h"

namespace keldra {

namespace {

using shared::FieldAt;
using shared::NumVal;

// The number written by the columns at col (2) followed by col2 (2): the contract cents per
// litre, read as hundredths when the second part is not blank and the text holds no point.
double CentsOfParts(std::string_view rec, int col, int col2) {
    const std::string hundredths = FieldAt(rec, col2, 2);
    const std::string text = FieldAt(rec, col, 2) + hundredths;
    double v = NumVal(text);
    if (text.find('.') == std::string::npos && hundredths != "  ") v /= 100;
    return v;
}

// The record of the table on slot in force at key (group + date): the exact match, else the
// record before where the seek stopped. Empty when neither is there.
std::string RecordInForce(shared::Core& core, std::string_view key, int slot) {
    xb::Table* t = core.DbHandle[static_cast<std::size_t>(slot)];
    if (!t) return {};
    if (shared::SeekRecord(core, key, slot, shared::EmptyKey::Seek) == 0) return core.RecStr;
    if (xb::d4skip(t, -1) != 0) return {};
    return shared::ReadRecord(core, slot);
}

bool PercentKind(char kind) { return kind == '%' || kind == '#' || kind == '@'; }

// The rate of a contract record for the customer's categories; the categories are the caller's
// and are only read. A category the record's format does not hold gives no rate.
double ContractRate(std::string_view rec, int catA, int catC) {
    namespace ct = shared::schema::contract;
    const char kind = FieldAt(rec, ct::RATEKIND)[0];
    if (kind == '*' || kind == '#') {
        if (catA < 1 || catA > ct::RATEA.count) return 0;
        return NumVal(FieldAt(rec, ct::RATEA(catA)));
    }
    if (kind == '@' || kind == '$') {
        if (catC < 1 || catC > ct::RATEC.count) return 0;
        return NumVal(FieldAt(rec, ct::RATEC(catC)));
    }
    // Format B holds four categories: a higher one reads the fourth, for this look-up only.
    if (catA < 1) return 0;
    return NumVal(FieldAt(rec, ct::RATEB(catA > ct::RATEB.count ? ct::RATEB.count : catA)));
}

}  // namespace

void LoadPricing(Pricing& p, std::string_view rec, int kind) {
    p.DiscRate = 0;
    p.LitreDisc = 0;
    p.SharedDisc = 0;
    // Price schedule, tax schedule and invoice-period digit of each kind of record.
    int lvlCol = 43, taxCol = 44, periodCol = 46;
    if (kind == kCreditLine) {
        lvlCol = 25;
        taxCol = 26;
        periodCol = 35;
    } else if (kind == kCustomerRec) {
        lvlCol = 271;
        taxCol = 272;
        periodCol = 274;
    }
    p.PriceLvl = shared::ToInt(FieldAt(rec, lvlCol, 1));
    const std::string taxSched = FieldAt(rec, taxCol, 1);
    p.PriceLvl2 = taxSched == "N" ? -2 : shared::ToInt(taxSched);
    const std::string period = FieldAt(rec, periodCol, 1);
    if (!period.empty() && period[0] > '7' && p.Config.Config3.ContractSched0() == "1") {
        p.PriceLvl = 0;
        p.PriceLvl2 = 0;
    }
    if (kind == kCustomerRec) {
        p.SharedDisc = CentsOfParts(rec, 357, 361);
        return;
    }
    // Discount, its percentage after "D" and the override's columns of a sales or a credit line.
    const int discCol = kind == kSalesLine ? 39 : 21;
    const int overCol = kind == kSalesLine ? 63 : 36;
    if (FieldAt(rec, discCol, 2) != "LD")
        p.DiscRate = FieldAt(rec, overCol, 1) == "D" ? NumVal(FieldAt(rec, overCol + 1, 5))
                                                     : NumVal(FieldAt(rec, discCol, 4));
    else
        p.LitreDisc = NumVal(FieldAt(rec, discCol + 2, 2));
    p.SpecialPrice = NumVal(FieldAt(rec, overCol, 6));
    if (p.SpecialPrice > 0.03) {
        // A fixed price takes no discount.
        p.DiscRate = 0;
        p.LitreDisc = 0;
    } else {
        p.SpecialPrice = 0;
    }
    if (FieldAt(rec, overCol, 1) == "*") p.SharedDisc = CentsOfParts(rec, overCol + 1, overCol + 4);
}

void GetPrice(Pricing& p, std::string_view prodCode, std::string_view ymd, int slot) {
    namespace pr = shared::schema::product;
    namespace pp = shared::schema::prdprice;
    shared::Core& core = p.Core;
    if (ymd > std::string_view("20000630") && p.PriceLvl2 == -1) p.PriceLvl2 = 0;
    p.LevyRate = 0;
    shared::SeekRecord(core, prodCode, kProductSlot, shared::EmptyKey::Seek);
    const std::string product = core.RecStr;
    p.ProdLitres = NumVal(FieldAt(product, pr::LITRES));
    if (p.Config.Config2.LevyOn() == "1" && (shared::ToInt(FieldAt(product, pr::PRODFLAGS)) & 4)) {
        p.LevyLitres = p.ProdLitres;
        p.LevyRate = shared::GetLevyRate(core, ymd);
    }
    // The product's last price record dated on or before the day; blanks when it has none.
    std::string price = RecordInForce(core, std::string(prodCode) + std::string(ymd), slot);
    xb::Table* t = core.DbHandle[static_cast<std::size_t>(slot)];
    const std::size_t width = t ? static_cast<std::size_t>(xb::d4recWidth_v(t)) : pp::kWidth;
    if (price.empty() || FieldAt(price, pp::CODE) != FieldAt(prodCode, 1, 4))
        price = std::string(width, ' ');
    auto schedPrice = [&](int lvl) { return NumVal(FieldAt(price, 19 + 8 * lvl, 8)); };
    p.UnitPrice = p.SpecialPrice != 0 ? p.SpecialPrice : schedPrice(p.PriceLvl);
    if (p.PriceLvl2 < 0)
        p.UnitPrice2 = 0;
    else if (p.PriceLvl2 == p.PriceLvl)
        p.UnitPrice2 = p.UnitPrice;
    else
        p.UnitPrice2 = schedPrice(p.PriceLvl2);
    p.TaxRate = NumVal(FieldAt(price, pp::TAXPCT)) / 100;
    core.RecStr = FieldAt(price, pp::TAXPCT.col, 13);
}

std::string CalcSaleLine(Pricing& p, long qty) {
    const double q = static_cast<double>(qty);
    double amount = q * p.UnitPrice;
    const double discount =
        p.LitreDisc != 0 ? q * p.LitreDisc * p.ProdLitres * 0.01 : amount * p.DiscRate / 100;
    const double net = amount - discount;
    // Tax on the price of the tax schedule, but never on more than the discounted amount.
    const double taxable = q * p.UnitPrice2 > net ? net : q * p.UnitPrice2;
    const double tax = taxable * p.TaxRate;
    const double cost = q * NumVal(FieldAt(p.Core.RecStr, 6, 8));
    p.LevyAmt = p.LevyRate != 0 ? q * p.LevyRate * p.LevyLitres / 100 : 0;
    if (p.Config.Config3.LevySeparate() == "1") {
        amount = shared::RoundCents(amount);
        p.LevyAmt = shared::RoundCents(p.LevyAmt);
    }
    return FormatMoney(amount + p.LevyAmt, 8) + FormatMoney(discount, 8) + FormatMoney(tax, 8) +
           FormatMoney(cost + p.LevyAmt, 8);
}

std::string FormatMoney(double amount, int width) {
    double v = amount >= 0.005 ? amount + 0.005 : amount - 0.005;
    v = std::trunc(v * 100) / 100 + 0.0;  // + 0.0: no "-0"
    std::string text = shared::DecimalText(v);
    const int len = static_cast<int>(text.size());
    if (len < width) {
        const std::size_t dot = text.find('.');
        if (dot == std::string::npos)
            text += std::string(".00").substr(0, static_cast<std::size_t>(width - len));
        else if (text.size() - dot == 2)
            text += "0";
    }
    if (static_cast<int>(text.size()) > width) return text.substr(0, static_cast<std::size_t>(width));
    return shared::Right(std::string(16, ' ') + text, width);
}

void GetContractVal(Pricing& p, std::string_view line) {
    namespace ip = shared::schema::invprod;
    namespace pr = shared::schema::product;
    namespace ct = shared::schema::contract;
    shared::Core& core = p.Core;
    const double cents = CentsOfParts(line, 64, 67);
    shared::SeekRecord(core, FieldAt(line, ip::PRODCODE), kProductSlot, shared::EmptyKey::Seek);
    const std::string group = FieldAt(core.RecStr, pr::GROUP);
    const double litres = NumVal(FieldAt(core.RecStr, pr::LITRES));
    const std::string weekStart = FieldAt(line, ip::DATE);
    const std::string weekEnd = shared::AddDays(weekStart, 6);

    // The customer's categories: among 6 as a digit, among 18 as a letter ("A" is 1).
    int catA = 0, catC = 0;
    if (p.ContractLevel != 0) {
        shared::SeekRecord(core, FieldAt(line, ip::CUSTCODE), kCreditorSlot, shared::EmptyKey::Seek);
        namespace cr = shared::schema::creditor;
        catA = shared::ToInt(FieldAt(core.RecStr, cr::GRACECODE));
        const int letter = static_cast<unsigned char>(FieldAt(core.RecStr, cr::TERMSCODE)[0]) - 64;
        catC = letter >= 1 ? letter : catA;
    }
    const bool hasCategory = catA + catC >= 1;
    auto ofGroup = [&](const std::string& rec) { return !rec.empty() && FieldAt(rec, ct::PRODGRP) == group; };

    // One rate for the whole week when the same record is in force on its first and last day.
    bool weekRate = false;
    double r = 0;
    bool pct = false;
    if (p.ContractLevel != 0 && hasCategory) {
        const std::string atStart = RecordInForce(core, group + weekStart, kContractSlot);
        if (ofGroup(atStart)) {
            const std::string atEnd = RecordInForce(core, group + weekEnd, kContractSlot);
            if (ofGroup(atEnd) && atEnd == atStart) {
                weekRate = true;
                r = ContractRate(atStart, catA, catC);
                pct = PercentKind(FieldAt(atStart, ct::RATEKIND)[0]) && r != 0;
            }
        }
    }

    double chargeTotal = 0, taxTotal = 0;
    for (int d = 1; d <= 7; ++d) {
        const long qty = shared::ToInt(FieldAt(line, ip::QTY(d)));
        if (qty == 0) continue;
        const std::string day = shared::AddDays(weekStart, d - 1);
        if (day < p.PeriodFrom || day > p.PeriodTo) continue;
        if (!weekRate) {
            r = 0;
            pct = false;
        }
        const int t = shared::GetCartGst(core, day);
        if (p.ContractLevel >= 1 && hasCategory && r == 0) {
            std::string rec = RecordInForce(core, group + day, kContractSlot);
            if (!rec.empty()) {
                if (!ofGroup(rec)) rec = std::string(ct::kWidth, ' ');
                r = ContractRate(rec, catA, catC);
                pct = PercentKind(FieldAt(rec, ct::RATEKIND)[0]);
            }
        }
        const double v = litres * static_cast<double>(qty);
        double charge = pct ? v * cents * (r / 100 + 1) / 100 : v * (cents + r) / 100;
        charge = shared::RoundCents(charge);
        chargeTotal += charge;
        taxTotal += shared::RoundCents(charge * t / 100);
    }
    core.RecStr = FormatMoney(chargeTotal, 8) + FormatMoney(taxTotal, 8);
}

void CalcWeekValue(Pricing& p, std::string_view line) {
    const shared::WeekValue v = shared::CalcWeekValue(p, p.Config, line, p.PeriodFrom, p.PeriodTo);
    p.Core.RecStr = FormatMoney(v.Amount, 8) + FormatMoney(v.Tax, 8);
}

void Pricing::LoadLineTerms(std::string_view line) { LoadPricing(*this, line, kSalesLine); }

void Pricing::ClearLineTerms() {
    PriceLvl = 0;
    PriceLvl2 = 0;
    DiscRate = 0;
    LitreDisc = 0;
    SpecialPrice = 0;
}

std::string Pricing::PriceDay(std::string_view prodCode, std::string_view ymd, long qty) {
    GetPrice(*this, prodCode, ymd, kPriceSlot);
    return CalcSaleLine(*this, qty);
}

}  // namespace keldra
