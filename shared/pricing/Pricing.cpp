// The shared sale-line pricing: reads product, prdprice, creditor and contract through their
// slots and the levy and cartage tax files; writes no table.
#include "shared/pricing/Pricing.h"

#include <algorithm>
#include <cmath>
#include <iterator>
#include <vector>

#include "platform/xbase/Calls.h"
#include "shared/records/Core.h"
#include "shared/records/RateFiles.h"
#include "shared/records/RecordFields.h"
#include "shared/records/Tables.h"
#include "shared/schema/Tables.h"
#include "shared/text/DateHelpers.h"
#include "shared/text/TextHelpers.h"

namespace shared {

// Joins two 2-character columns into one number of cents, the second holding the decimals. "12"
// and "50" join to 1250 and give 12.50; "1." and "5 " already carry a point and stay 1.5; " 5"
// with a blank second part stays 5 whole cents.
double CentsOfParts(std::string_view rec, int col, int col2) {
    const std::string hundredths = FieldAt(rec, col2, 2);
    const std::string text = FieldAt(rec, col, 2) + hundredths;
    double v = NumVal(text);
    if (text.find('.') == std::string::npos && hundredths != "  ") v /= 100;
    return v;
}

// Finds the last record at or before the key in the slot's selected order. The record stepped back
// to may belong to another product or group, so callers must compare its code before using it.
// Empty means there is no open table or nothing earlier; failed, when given, tells an engine error
// from a plain miss.
std::string RecordInForce(Core& core, std::string_view key, int slot, bool* failed) {
    xb::Table* t = core.DbHandle[static_cast<std::size_t>(slot)];
    if (!t) return {};
    const int rc = SeekRecord(core, key, slot, EmptyKey::Seek);
    if (failed) *failed = rc < 0;
    if (rc == 0) return core.RecStr;
    // The seek stopped after the place the key would have, so the record one step back is the
    // latest one before it.
    const int back = xb::d4skip(t, -1);
    if (failed && back < 0) *failed = true;
    if (back != 0) return {};
    return ReadRecord(core, slot);
}

namespace {

// Kinds whose rate is a percentage on top of the line's own cents; the rate of any other kind is
// added in cents.
bool PercentKind(char kind) {
    return kind == '%' || kind == '#' || kind == '@';
}

// The rate of a contract record for the customer's categories. A category the record's format
// does not hold gives no rate; format B reads its fourth rate for a higher digit.
double RateOfRecord(std::string_view rec, ContractCategory cat) {
    namespace ct = schema::contract;
    // The kind picks both the rate table and the index into it: '*' and '#' read RATEA by digit,
    // '@' and '$' read RATEC by letter, and everything else, a blank included, reads RATEB by
    // digit.
    const char kind = FieldAt(rec, ct::RATEKIND)[0];
    if (kind == '*' || kind == '#') {
        if (cat.Digit < 1 || cat.Digit > ct::RATEA.count) return 0;
        return NumVal(FieldAt(rec, ct::RATEA(cat.Digit)));
    }
    if (kind == '@' || kind == '$') {
        if (cat.Letter < 1 || cat.Letter > ct::RATEC.count) return 0;
        return NumVal(FieldAt(rec, ct::RATEC(cat.Letter)));
    }
    if (cat.Digit < 1) return 0;
    return NumVal(
        FieldAt(rec, ct::RATEB(cat.Digit > ct::RATEB.count ? ct::RATEB.count : cat.Digit)));
}

// Guards the results of RecordInForce, which can be empty or the last record of the group sorted
// before this one.
bool OfGroup(const std::string& rec, std::string_view group) {
    return !rec.empty() && FieldAt(rec, schema::contract::PRODGRP) == group;
}

}  // namespace

// Takes schedules, discount and fixed price from a stored record instead of looking up discounts
// again. A customer record supplies only the schedules and SharedDisc, and SpecialPrice then keeps
// what it held.
void LoadPricing(PricingValues& p, const ConfigRecords& cfg, std::string_view rec, int kind) {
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
    p.PriceLvl = ToInt(FieldAt(rec, lvlCol, 1));
    const std::string taxSched = FieldAt(rec, taxCol, 1);
    // "N" becomes -2 rather than -1 because GetPrice turns -1 into schedule 0 for later days,
    // while -2 stays negative and leaves the line untaxed.
    p.PriceLvl2 = taxSched == "N" ? -2 : ToInt(taxSched);
    const std::string period = FieldAt(rec, periodCol, 1);
    // Digits above 7 mark contract records; with the setting on they are priced and taxed on
    // schedule 0 whatever schedule is stored.
    if (!period.empty() && period[0] > '7' && cfg.Config3.ContractSched0() == "1") {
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
    // The 4-column discount holds a shortened percentage, so the five characters after a "D" win
    // when present: "12.3" with "D12.35" gives 12.35. After "LD" the next two columns are cents
    // per litre instead.
    if (FieldAt(rec, discCol, 2) != "LD")
        p.DiscRate = FieldAt(rec, overCol, 1) == "D" ? NumVal(FieldAt(rec, overCol + 1, 5))
                                                     : NumVal(FieldAt(rec, discCol, 4));
    else
        p.LitreDisc = NumVal(FieldAt(rec, discCol + 2, 2));
    p.SpecialPrice = NumVal(FieldAt(rec, overCol, 6));
    // 0.03 or less counts as no fixed price and is set to 0, since GetPrice takes any SpecialPrice
    // other than 0 as the unit price.
    if (p.SpecialPrice > 0.03) {
        // A fixed price takes no discount.
        p.DiscRate = 0;
        p.LitreDisc = 0;
    } else {
        p.SpecialPrice = 0;
    }
    // After "*" the cents stand in two parts with one column between them. On a sales line these
    // are columns 64-65 and 67-68, and column 66 holds the contra index.
    if (FieldAt(rec, overCol, 1) == "*") p.SharedDisc = CentsOfParts(rec, overCol + 1, overCol + 4);
}

namespace {

// The look-ups of GetPrice through the tables: the product, the levy rate of the day when it
// bears levy, and the price record in force into price (blanks when it has none). ok is false
// when an engine call failed.
PriceMemo::Found ReadPrice(Core& core, const ConfigRecords& cfg, std::string_view prodCode,
                           std::string_view ymd, int slot, int productSlot, std::string& price,
                           bool& ok) {
    namespace pr = schema::product;
    namespace pp = schema::prdprice;
    PriceMemo::Found f;
    ok = SeekRecord(core, prodCode, productSlot) >= 0;
    // Copied because the price look-up below replaces RecStr with its own record.
    const std::string product = core.RecStr;
    f.Litres = NumVal(FieldAt(product, pr::LITRES));
    // Bit 4 of the product's flags marks it as bearing levy; it counts only while levy is switched
    // on in the configuration.
    if (cfg.Config2.LevyOn() == "1" && (ToInt(FieldAt(product, pr::PRODFLAGS)) & 4)) {
        f.Leviable = true;
        f.LevyRate = GetLevyRate(core, ymd);
    }
    // The product's last price record dated on or before the day; blanks when it has none.
    bool failed = false;
    price = RecordInForce(core, std::string(prodCode) + std::string(ymd), slot, &failed);
    ok = ok && !failed;
    xb::Table* t = core.DbHandle[static_cast<std::size_t>(slot)];
    const std::size_t width = t ? static_cast<std::size_t>(xb::d4recWidth_v(t)) : pp::kWidth;
    // A product with no price by that day would otherwise get the last price of the product sorted
    // before it.
    if (price.empty() || FieldAt(price, pp::CODE) != FieldAt(prodCode, 1, 4))
        price = std::string(width, ' ');
    f.RetCode = core.RetCode;
    // Points into the caller's string, so the result is valid only as long as that string;
    // PriceMemo::Keep stores its own copy.
    f.Price = &price;
    return f;
}

// The yyyymmdd date as a number; 0 when the text is not eight digits.
std::uint32_t YmdNumber(std::string_view ymd) {
    if (ymd.size() != 8) return 0;
    std::uint32_t n = 0;
    for (char ch : ymd) {
        if (ch < '0' || ch > '9') return 0;
        n = n * 10 + static_cast<std::uint32_t>(ch - '0');
    }
    return n;
}

}  // namespace

// Looks up a remembered price and also notes the product and day asked for, which Keep then files
// under. A Keep must therefore follow the Find for the same product and day, with no other Find
// between.
const PriceMemo::Found* PriceMemo::Find(const Core& core, int productSlot, int slot,
                                        std::string_view prodCode, std::string_view ymd) {
    xb::Table* prod = core.DbHandle[static_cast<std::size_t>(productSlot)];
    xb::Table* price = core.DbHandle[static_cast<std::size_t>(slot)];
    const void* tables[4] = {prod, prod ? prod->selected() : nullptr, price,
                             price ? price->selected() : nullptr};
    // Entries hold only for the same open tables in the same selected orders; when one of the four
    // pointers changes, everything is forgotten. last_ points into products_, so it must be reset
    // along with it.
    if (!std::equal(std::begin(tables), std::end(tables), std::begin(tables_))) {
        products_.clear();
        last_ = nullptr;
        size_ = 0;
        std::copy(std::begin(tables), std::end(tables), std::begin(tables_));
    }
    askedDay_ = YmdNumber(ymd);
    asked_ = askedDay_ != 0;
    if (!asked_) return nullptr;
    // Successive days of one product reuse last_ and skip the search by code.
    if (!last_ || lastCode_ != prodCode) {
        lastCode_.assign(prodCode);
        last_ = &products_[lastCode_];
    }
    const auto it = last_->Days.find(askedDay_);
    return it == last_->Days.end() ? nullptr : &it->second;
}

void PriceMemo::Keep(const Found& found) {
    if (!asked_ || !last_ || !found.Price) return;
    // A bound on what one run keeps: a year of days for some hundreds of products fits well in.
    constexpr std::size_t kMaxKept = 250000;
    // At the limit the days and prices go, but the product entries stay, because last_ still
    // points at one of them and is used just below.
    if (size_ >= kMaxKept) {
        for (auto& [code, product] : products_) {
            product.Days.clear();
            product.Prices.clear();
        }
        size_ = 0;
    }
    Found kept = found;
    auto& prices = last_->Prices;
    const auto same = std::find(prices.begin(), prices.end(), *found.Price);
    // Days with the same price record share one stored text. The kept pointers need Prices to be a
    // container whose elements do not move as it grows.
    kept.Price = same != prices.end() ? &*same : &prices.emplace_back(*found.Price);
    // A day already present is not replaced, and size_ counts only days really added.
    if (last_->Days.emplace(askedDay_, kept).second) ++size_;
}

// Lends a memo to the holder for the lifetime of this object. When runs are nested, the outermost
// one owns the memo; inner ones find the holder filled, use that memo and leave it in place.
PriceMemoRun::PriceMemoRun(PriceMemo*& held) : held_(held), mine_(held == nullptr) {
    if (mine_) held_ = &memo_;
}

// Only the run that set the pointer clears it, so an inner run ending early does not take the memo
// from the outer one.
PriceMemoRun::~PriceMemoRun() {
    if (mine_) held_ = nullptr;
}

// Sets unit price, tax price, tax rate, litres and levy for one product and day, from the memo or
// the tables. Schedules and SpecialPrice must already be in p, from LoadPricing or ApplyDiscount.
void GetPrice(PricingValues& p, Core& core, const ConfigRecords& cfg, std::string_view prodCode,
              std::string_view ymd, int slot, int productSlot, PriceMemo* memo) {
    namespace pp = schema::prdprice;
    // yyyymmdd text sorts as dates do. The change stays in p for later calls too.
    if (ymd > std::string_view("20000630") && p.PriceLvl2 == -1) p.PriceLvl2 = 0;
    PriceMemo::Found read;
    std::string readPrice;
    const PriceMemo::Found* f = memo ? memo->Find(core, productSlot, slot, prodCode, ymd) : nullptr;
    if (f) {
        // A remembered price makes no engine call, so the return code of the original read is put
        // back for callers that look at it.
        core.RetCode = f->RetCode;
    } else {
        bool ok = false;
        read = ReadPrice(core, cfg, prodCode, ymd, slot, productSlot, readPrice, ok);
        // A read with an engine error is not remembered, so the next request tries the tables
        // again.
        if (memo && ok) memo->Keep(read);
        f = &read;
    }
    // LevyLitres is not reset; with LevyRate 0 the amounts below ignore it.
    p.LevyRate = 0;
    p.LevyFlag = 0;
    p.ProdLitres = f->Litres;
    if (f->Leviable) {
        p.LevyFlag = 1;
        p.LevyLitres = p.ProdLitres;
        p.LevyRate = f->LevyRate;
    }
    const std::string& price = *f->Price;
    // Schedule prices are 8 columns wide from column 19: schedule 0 at 19, schedule 1 at 27,
    // schedule 3 at 43.
    auto schedPrice = [&](int lvl) { return NumVal(FieldAt(price, 19 + 8 * lvl, 8)); };
    p.UnitPrice = p.SpecialPrice != 0 ? p.SpecialPrice : schedPrice(p.PriceLvl);
    // UnitPrice2 is the price tax is worked on. A negative schedule means no tax; the same
    // schedule as the price follows a fixed price too, while a different one takes its own listed
    // price even when the line has a fixed price.
    if (p.PriceLvl2 < 0)
        p.UnitPrice2 = 0;
    else if (p.PriceLvl2 == p.PriceLvl)
        p.UnitPrice2 = p.UnitPrice;
    else
        p.UnitPrice2 = schedPrice(p.PriceLvl2);
    p.TaxRate = NumVal(FieldAt(price, pp::TAXPCT)) / 100;
    // Leaves tax percentage and cost in RecStr. RawSaleAmounts reads the cost from its columns
    // 6-13, so nothing may replace RecStr between GetPrice and the calculation.
    core.RecStr = FieldAt(price, pp::TAXPCT.col, 13);
}

namespace {

// The four amounts of a quantity before they are written as money text (CalcSaleLine).
SaleAmounts RawSaleAmounts(PricingValues& p, Core& core, const ConfigRecords& cfg, long qty) {
    const double q = static_cast<double>(qty);
    double amount = q * p.UnitPrice;
    // LitreDisc is cents per litre: 10 units of 2 litres at 2 cents give 0.40. It replaces the
    // percentage rather than adding to it.
    const double discount =
        p.LitreDisc != 0 ? q * p.LitreDisc * p.ProdLitres * 0.01 : amount * p.DiscRate / 100;
    const double net = amount - discount;
    // Tax on the price of the tax schedule, but never on more than the discounted amount.
    const double taxable = q * p.UnitPrice2 > net ? net : q * p.UnitPrice2;
    const double tax = taxable * p.TaxRate;
    const double cost = q * NumVal(FieldAt(core.RecStr, 6, 8));
    if (p.LevyRate != 0) {
        p.LevyAmt = static_cast<double>(qty * p.LevyRate) * p.LevyLitres / 100;
        p.LineLitres = q * p.LevyLitres;
    } else {
        p.LevyAmt = 0;
        p.LineLitres = 0;
    }
    // With levy shown separately, both parts are rounded first, so that their sum agrees with the
    // two printed figures.
    if (cfg.Config3.LevySeparate() == "1") {
        amount = RoundCents(amount);
        p.LevyAmt = RoundCents(p.LevyAmt);
    }
    const bool taxed = tax != 0;
    // The whole line goes to either the taxed or the untaxed pair, depending on whether any tax
    // came out. The amount here is without levy.
    p.SaleSplit = {0, taxed ? amount : 0, taxed ? RoundCents(discount) : 0, taxed ? 0 : amount,
                   taxed ? 0 : RoundCents(discount)};
    // Levy raises amount and cost alike, so it does not change the margin, and it carries neither
    // discount nor tax.
    return {amount + p.LevyAmt, discount, tax, cost + p.LevyAmt};
}

}  // namespace

std::string CalcSaleLine(PricingValues& p, Core& core, const ConfigRecords& cfg, long qty,
                         MoneyText money) {
    const SaleAmounts a = RawSaleAmounts(p, core, cfg, qty);
    return money(a.Amount, 8) + money(a.Discount, 8) + money(a.Tax, 8) + money(a.Cost, 8);
}

// Gives the same four figures as CalcSaleLine as numbers, each passed through MoneyValue at the
// width of the text columns.
SaleAmounts CalcSaleAmounts(PricingValues& p, Core& core, const ConfigRecords& cfg, long qty) {
    const SaleAmounts a = RawSaleAmounts(p, core, cfg, qty);
    return {MoneyValue(a.Amount, 8), MoneyValue(a.Discount, 8), MoneyValue(a.Tax, 8),
            MoneyValue(a.Cost, 8)};
}

namespace {

// The codes a discount line must carry to belong to one level; "0000" stands for all customers,
// products or groups.
struct LevelKey {
    std::string Cust, Prod, Group;  // empty Group: any (only the product levels leave it open)
};

// For customer 1234, product 0056 and group 0007, C1 asks for 1234 0056, C2 for 1234 0000 0007 and
// P3 for 0000 three times.
LevelKey KeyOf(DiscountLevel l, std::string_view cust, std::string_view prod,
               std::string_view group) {
    const std::string all = "0000";
    const std::string c(cust), p(prod), g(group);
    switch (l) {
        case DiscountLevel::C1:
            return {c, p, ""};
        case DiscountLevel::C2:
            return {c, all, g};
        case DiscountLevel::C3:
            return {c, all, all};
        case DiscountLevel::P1:
            return {all, p, ""};
        case DiscountLevel::P2:
            return {all, all, g};
        case DiscountLevel::P3:
            return {all, all, all};
        case DiscountLevel::None:
            break;
    }
    return {};
}

// The first live line of the level that is in date for the week, or empty.
std::string LineOfLevel(Core& core, int slot, const LevelKey& k, std::string_view week) {
    namespace dc = schema::discount;
    // The leading "1" is the active mark, so inactive lines sort elsewhere and are not met.
    const std::string key = "1" + k.Cust + k.Prod + k.Group;
    if (SeekRecord(core, key, slot) != 0) return {};
    xb::Table* t = core.DbHandle[static_cast<std::size_t>(slot)];
    for (std::string rec = core.RecStr;;) {
        const bool belongs = FieldAt(rec, dc::ACTIVE) == "1" &&
                             FieldAt(rec, dc::CUSTCODE) == k.Cust &&
                             FieldAt(rec, dc::PRODCODE) == k.Prod &&
                             (k.Group.empty() || FieldAt(rec, dc::GROUPCODE) == k.Group);
        // The order keeps a level's lines together, so the first line that does not belong ends
        // the search.
        if (!belongs) return {};
        core.RecStr = rec;
        // Both end dates are included. When periods overlap, the line that comes first in the
        // order wins.
        if (!(week < FieldAt(rec, dc::FROMDATE) || week > FieldAt(rec, dc::TODATE))) return rec;
        if (xb::d4skip(t, 1) != 0) return {};
        rec = ReadRecord(core, slot);
    }
}

}  // namespace

// Tries the levels from the most specific to the most general and returns the first line in date;
// discounts of several levels are not added together. Promotion levels count only for customers on
// promotion, before or after all the customer levels.
DiscountLine FindDiscountLine(Core& core, int slot, std::string_view custCode,
                              std::string_view prodCode, std::string_view group, bool onPromo,
                              bool promoFirst, std::string_view week) {
    using L = DiscountLevel;
    std::vector<L> order = {L::C1, L::C2, L::C3};
    if (onPromo) {
        const std::vector<L> promo = {L::P1, L::P2, L::P3};
        order.insert(promoFirst ? order.begin() : order.end(), promo.begin(), promo.end());
    }
    const std::string prod = FieldAt(prodCode, 1, 4);
    for (L l : order) {
        std::string line = LineOfLevel(core, slot, KeyOf(l, custCode, prod, group), week);
        if (!line.empty()) return {std::move(line), l};
    }
    return {};
}

// Works out schedule, fixed price and discount for a new line from the customer, product and
// discount records. TransWeek must be set beforehand, as it decides which discount lines are in
// date. PriceLvl2 is not initialised here and must already hold the customer's tax schedule.
void ApplyDiscount(PricingValues& p, Core& c, const ConfigRecords& cfg, std::string_view custRec,
                   std::string& prodRec, const DiscountSlots& slots, std::string_view prodCode,
                   bool c3ImposesSchedule) {
    namespace cu = schema::customer;
    namespace pr = schema::product;
    namespace dc = schema::discount;
    // A product not on file is a blank record: no neighbour's group decides its discount.
    SeekRecord(c, prodCode, slots.Product);
    prodRec = c.RecStr;

    p.PriceLvl = ToInt(FieldAt(custRec, cu::PRICESCHED));
    p.SpecialPrice = 0;
    p.DiscRate = 0;
    p.LitreDisc = 0;
    const bool onPromo = ToInt(FieldAt(custRec, cu::PROMOFLAGS)) & 1;
    const bool suspended =
        cfg.Config3.SuspendDiscount() == "1" && FieldAt(custRec, cu::SUSPDISC) == "S";
    // Bit 2 of the product's flags excludes it from discounts, unless the customer's DOCKETFLAG
    // has bit 2 set.
    const bool excluded =
        !(ToInt(FieldAt(custRec, cu::DOCKETFLAG)) & 2) && (ToInt(FieldAt(prodRec, pr::PRODFLAGS)) & 2);

    std::string line;
    if (!suspended) {
        const DiscountLine found = FindDiscountLine(c, slots.Discount, FieldAt(custRec, cu::CODE),
                                                    prodCode, FieldAt(prodRec, pr::GROUP), onPromo,
                                                    cfg.Config3.PromoFirst() == "1", c.TransWeek);
        line = found.Line;
        using L = DiscountLevel;
        // Promotion lines give a price or discount but do not change the schedule.
        const bool imposes = found.Level == L::C1 || found.Level == L::C2 ||
                             (c3ImposesSchedule && found.Level == L::C3);
        if (!line.empty()) {
            if (NumVal(FieldAt(line, dc::FIXEDPRICE)) > 0.03) {
                // A fixed price carries no percentage or litre discount.
                p.SpecialPrice = NumVal(FieldAt(line, dc::FIXEDPRICE));
                PutField(line, dc::DISCPCT, "");
            } else if (imposes) {
                // The customer's own line imposes its schedule.
                const int sched = ToInt(FieldAt(line, dc::PRICESCHED));
                if (sched != p.PriceLvl) {
                    p.PriceLvl = sched;
                    // For weeks after this date the tax schedule follows the imposed price
                    // schedule; earlier ones keep the customer's own.
                    if (c.TransWeek > "20000701") p.PriceLvl2 = p.PriceLvl;
                }
            }
        }
    }
    // The blank line lets the field reads and writes below work when no discount was found.
    if (line.empty()) line.assign(50, ' ');
    // An excluded product keeps a fixed price but takes no percentage or litre discount.
    if (excluded) PutField(line, dc::DISCPCT, "");
    if (FieldAt(line, dc::LDMARK) == "LD")
        p.LitreDisc = NumVal(FieldAt(line, dc::LITRECENTS));
    else
        p.DiscRate = NumVal(FieldAt(line, dc::DISCPCT));
    // Comes after the discount so that a contract customer ends on schedule 0 even when a discount
    // line imposed another; a fixed price is kept.
    if (FieldAt(custRec, cu::INVPERIOD) > "7" && cfg.Config3.ContractSched0() == "1") {
        p.PriceLvl = 0;
        p.PriceLvl2 = 0;
    }
    // Callers get the line as applied, with a dropped discount already blanked, not as it is
    // stored.
    c.RecStr = line;
}

ContractCategory ContractCategoryOf(Core& core, std::string_view custCode) {
    namespace cr = schema::creditor;
    SeekRecord(core, custCode, kCreditorSlot, EmptyKey::Seek);
    ContractCategory cat;
    cat.Digit = ToInt(FieldAt(core.RecStr, cr::GRACECODE));
    // 'A' is 65, so it gives 1, 'B' gives 2; a blank gives -32 and falls back to the digit. The
    // unsigned cast keeps high characters from turning negative.
    const int letter = static_cast<unsigned char>(FieldAt(core.RecStr, cr::TERMSCODE)[0]) - 64;
    cat.Letter = letter >= 1 ? letter : cat.Digit;
    return cat;
}

// Gives a rate only when one contract record covers from through to. If a newer record starts in
// between, Found stays false and the caller must look up each day.
ContractRate ContractRateInForce(Core& core, ContractCategory cat, std::string_view group,
                                 std::string_view from, std::string_view to) {
    namespace ct = schema::contract;
    ContractRate r;
    const std::string g(group);
    const std::string atStart = RecordInForce(core, g + std::string(from), kContractSlot);
    if (!OfGroup(atStart, group)) return r;
    const std::string atEnd = RecordInForce(core, g + std::string(to), kContractSlot);
    // The record in force at the end being the same as at the start means that no other took over
    // in between.
    if (!OfGroup(atEnd, group) || atEnd != atStart) return r;
    r.Found = true;
    r.Rate = RateOfRecord(atStart, cat);
    r.Percent = PercentKind(FieldAt(atStart, ct::RATEKIND)[0]) && r.Rate != 0;
    return r;
}

// Adds up a line's cartage and its tax for the days within from..to. Each day charges the line's
// own cents per litre, adjusted by the contract rate; with contractLevel 0 the line's cents stand
// alone.
CartageCharge WeekContractCharge(Core& core, int contractLevel, std::string_view line,
                                 std::string_view from, std::string_view to) {
    namespace ip = schema::invprod;
    namespace pr = schema::product;
    namespace ct = schema::contract;
    const double cents = CentsOfParts(line, 64, 67);
    SeekRecord(core, FieldAt(line, ip::PRODCODE), kProductSlot);
    // Group and litres are taken at once, because the creditor and contract look-ups below replace
    // RecStr.
    const std::string group = FieldAt(core.RecStr, pr::GROUP);
    const double litres = NumVal(FieldAt(core.RecStr, pr::LITRES));
    const std::string weekStart = FieldAt(line, ip::DATE);

    ContractCategory cat;
    if (contractLevel != 0) cat = ContractCategoryOf(core, FieldAt(line, ip::CUSTCODE));

    // One rate for the whole week when the same record is in force on its first and last day.
    ContractRate week;
    if (contractLevel != 0 && cat.Any())
        week = ContractRateInForce(core, cat, group, weekStart, AddDays(weekStart, 6));

    CartageCharge total;
    for (int d = 1; d <= 7; ++d) {
        const long qty = ToInt(FieldAt(line, ip::QTY(d)));
        if (qty == 0) continue;
        const std::string day = AddDays(weekStart, d - 1);
        if (day < from || day > to) continue;
        double r = week.Found ? week.Rate : 0;
        bool pct = week.Found && week.Percent;
        const int t = GetCartGst(core, day);
        // Also reached when the week's record was found but its rate is 0, so the day is looked up
        // again.
        if (contractLevel >= 1 && cat.Any() && r == 0) {
            // The record in force on the day; one of another group gives no rate.
            std::string rec = RecordInForce(core, group + day, kContractSlot);
            if (!rec.empty()) {
                // A blank record reads as a cents rate of 0, leaving the line's own cents as the
                // charge.
                if (!OfGroup(rec, group)) rec = std::string(ct::kWidth, ' ');
                r = RateOfRecord(rec, cat);
                pct = PercentKind(FieldAt(rec, ct::RATEKIND)[0]);
            }
        }
        const double v = litres * static_cast<double>(qty);
        // Ten units of 2 litres at 5 cents are 20 litres: a 10% rate gives 20 * 5 * 1.1 / 100 =
        // 1.10, a rate of 1 cent gives 20 * 6 / 100 = 1.20.
        double charge = pct ? v * cents * (r / 100 + 1) / 100 : v * (cents + r) / 100;
        // Each day is rounded before its tax is taken and before it is added, so the total is the
        // sum of the daily figures and can differ from rounding once.
        charge = RoundCents(charge);
        total.Charge += charge;
        total.Tax += RoundCents(charge * t / 100);
    }
    return total;
}

// Writes the pricing into a sales line in the layout LoadPricing reads back. Columns 63-68 serve
// three uses, and the order of the writes decides which one remains: percentage, then fixed price,
// then contract cents.
void PutPricingColumns(std::string& line, const PricingValues& p, bool contract,
                       std::string_view custRec) {
    line = PadRight(line, schema::invprod::kWidth);
    // One digit for the price schedule and one for the tax schedule, at columns 43 and 44; any
    // negative tax schedule is stored as "N".
    const std::string levels =
        std::to_string(p.PriceLvl % 10).substr(0, 1) +
        (p.PriceLvl2 < 0 ? std::string("N") : std::to_string(p.PriceLvl2 % 10));
    // Only whole cents fit in the two columns, so a litre discount of 2.4 is stored as 2.
    if (p.LitreDisc != 0) {
        PutField(
            line, 39, 6,
            "LD" + PadLeft(std::to_string(std::lround(p.LitreDisc)), 2) + levels);
    } else {
        // 12.35 is stored as "12.3" at column 39 and in full as "D12.35" at column 63; without the
        // second the last decimal would be lost.
        const std::string pct = FormatMoney(p.DiscRate, 5);
        PutField(line, 39, 6, pct.substr(0, 4) + levels);
        PutField(line, 63, 6, "D" + pct);
    }
    if (p.SpecialPrice > 0.03)
        PutField(line, 63, 6, PadLeft(DecimalText(p.SpecialPrice), 6));
    // Written last, so it replaces a full percentage or fixed price. The customer's two cents
    // parts go to columns 64-65 and 67-68, where WeekContractCharge reads them, and column 323
    // goes to 66 as the contra index.
    if (contract)
        PutField(line, 63, 6,
                         "*" + FieldAt(custRec, 357, 2) + FieldAt(custRec, 323, 1) +
                             FieldAt(custRec, 361, 2));
}

}  // namespace shared
