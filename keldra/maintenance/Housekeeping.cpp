// The parts of the housekeeping run: customers, suppliers and the audit files.
#include <cmath>
#include <cstdint>
#include <functional>
#include <vector>

#include "keldra/config/BalanceAt.h"
#include "keldra/config/ConfigPages.h"
#include "keldra/config/Dates.h"
#include "keldra/config/Pricing.h"
#include "keldra/config/Records.h"
#include "keldra/config/State.h"
#include "keldra/config/SupervisorPostings.h"
#include "keldra/maintenance/Housekp.h"
#include "keldra/maintenance/HousekpTables.h"
#include "platform/os/FileOps.h"
#include "platform/os/FolderList.h"
#include "platform/xbase/Calls.h"
#include "platform/xbase/Engine.h"
#include "shared/pricing/PurchaseValue.h"
#include "shared/records/Core.h"
#include "shared/records/FixedFiles.h"
#include "shared/records/RecordFields.h"
#include "shared/records/Tables.h"
#include "shared/schema/Tables.h"
#include "shared/text/SafeName.h"
#include "shared/text/TextHelpers.h"

namespace keldra {

using namespace housekp;

namespace {

namespace cu = shared::schema::customer;
namespace ip = shared::schema::invprod;
namespace cr = shared::schema::credit;
namespace cp = shared::schema::cpayment;
namespace ad = shared::schema::adjust;
namespace pi = shared::schema::payinv;
namespace pd = shared::schema::paydet;
namespace we = shared::schema::weekend;
namespace su = shared::schema::supplier;
namespace pu = shared::schema::purchase;
namespace sp = shared::schema::spayment;
namespace sa = shared::schema::sadjust;
namespace si = shared::schema::sinvoice;

// Stands for "before any date" in a seek key. Blanks sort ahead of digits, so a code followed by
// eight blanks comes before the same code followed by 20240107, and the seek lands on the oldest
// record of that code.
const std::string kBlankDate(8, ' ');

// Marks deleted, in the selected tag of slot from the seek of key on, the records take accepts,
// stopping at the first it refuses. The records are gathered first, so that a tag without a
// filter (which keeps a deleted record in its order) is walked once. "" or the refusal.
std::string DeleteFrom(State& st, int slot, const char* table, std::string_view key,
                       const std::function<bool(const std::string&)>& take,
                       const std::function<void(const std::string&)>& each = {}) {
    shared::Core& core = st.core();
    xb::Table* db = core.DbHandle[static_cast<std::size_t>(slot)];
    // A table that is not open has nothing to delete and counts as done. This covers a table with
    // no file and SPdetail when payment details are not kept.
    if (!db) return "";
    std::vector<long> recs;
    // An empty key walks the whole table in tag order, as the weekend closings need.
    int rc = key.empty() ? xb::d4top(db) : xb::d4seek(db, key);
    // No exact match, but the seek stands on the next record in order. That is the usual case for
    // a key ending in blanks; take decides whether the record still belongs.
    if (rc == xb::kAfter) rc = 0;
    while (rc == 0) {
        const std::string rec = shared::ReadRecord(core, slot);
        // The first refusal ends the walk, so take must hold for one unbroken stretch of the
        // selected tag, such as one code with its dates rising. With another tag selected,
        // matching records further on would be missed.
        if (!take(rec)) break;
        // The first byte of a record is its deletion mark. A record already marked is passed over
        // without ending the walk, and each is not called for it.
        if (rec[0] != '*') recs.push_back(xb::d4recNoLow(db));
        rc = xb::d4skip(db, 1);
    }
    for (long r : recs) {
        if (xb::d4goLow(db, r, 0) != 0) return "Could not write to the " + std::string(table) + " table!";
        // Read again, as the gathering kept only record numbers. The callback sees the record
        // before the mark is set.
        std::string rec = shared::ReadRecord(core, slot);
        if (each) each(rec);
        rec[0] = '*';
        // WriteRecord takes its data from RecStr, so the marked record must be put there first.
        core.RecStr = rec;
        if (WriteRecord(st, slot, static_cast<std::int32_t>(r)) != 0)
            return "Could not write to the " + std::string(table) + " table!";
    }
    return "";
}

// Opens a table of the run for this program alone; a table on file that cannot be opened so is
// held by another program.
std::string OpenAlone(State& st, const char* name, int slot, const char* tag, int tagSlot) {
    OpenTable(st, name, slot, tag, tagSlot);
    // A table without a file is no refusal: its slot stays null, and DeleteFrom and PackAll skip
    // it.
    if (st.core().DbHandle[static_cast<std::size_t>(slot)] || !DataFileExists(st, std::string(name) + ".dbf"))
        return "";
    // Clears the error left by the failed open, so that it does not affect the engine calls that
    // follow.
    xb::code4errorCode(st.core().CbHandle, 0);
    return std::string(name) + " is in use by another user!";
}

// Removes the marked records for good, which also renumbers the rest, so no record number gathered
// earlier may be used afterwards. Packing needs the tables opened for this program alone.
std::string PackAll(State& st, std::initializer_list<std::pair<int, const char*>> slots) {
    shared::Core& core = st.core();
    for (const auto& [s, name] : slots) {
        xb::Table* db = core.DbHandle[static_cast<std::size_t>(s)];
        if (!db) continue;
        if (xb::d4pack(db) < 0) return "Could not pack " + std::string(name) + "!";
        // Packing leaves no valid current record, so the table is placed on its first one again.
        xb::d4top(db);
    }
    return "";
}

}  // namespace

// Opens what the customer part reads or clears, stopping at the first table in use elsewhere.
// Tables opened before a refusal stay open; the caller closes them.
std::string Housekp::OpenCustomerTables() {
    shared::Core& core = st_.core();
    // Holds for every table opened from here on, so it must precede the opens. Command1_Click sets
    // the mode back to 0 when the run ends.
    xb::code4accessMode(core.CbHandle, 1);
    struct T {
        const char* name;
        int slot;
        const char* tag;
        int tagSlot;
    };
    std::vector<T> tables = {{"customer", kCustSlot, "CODE", 1},   {"product", kProductSlot, "CODE", 2},
                             {"prdprice", kPriceSlot, "CODE", 3},  {"invprod", kSalesSlot, "CCODE", kCcodeTagSlot},
                             {"cpayment", kPaymentSlot, "CUST", 6}, {"credit", kCreditSlot, "CUST", 8},
                             {"adjust", kAdjustSlot, "CUST", 9},    {"payinv", kPayinvSlot, "PAYNUM", 10},
                             {"paydet", kPaydetSlot, "PAYNUM", 11}, {"weekend", kWeekendSlot, "WEDATE", kWedateTagSlot}};
    // The contract tables are opened only when contract pricing is in use.
    if (st_.ContractLevel != 0) {
        tables.push_back({"creditor", kCreditorSlot, "CODE", 23});
        tables.push_back({"contract", kContractSlot, "GROUP", 24});
    }
    for (const T& t : tables)
        if (std::string r = OpenAlone(st_, t.name, t.slot, t.tag, t.tagSlot); !r.empty()) return r;
    // CustomerPart walks invprod in three orders: by customer, by product and by INVOICE_CO. The
    // two further tags are looked up here so that it can switch between them.
    if (xb::Table* s = core.DbHandle[kSalesSlot]) {
        core.TagHandle[kPcodeTagSlot] = xb::d4tag(s, "PCODE");
        core.TagHandle[kInvconTagSlot] = xb::d4tag(s, "INVCON");
    }
    if (xb::Table* c = core.DbHandle[kCreditSlot]) core.TagHandle[kCreditInvconTagSlot] = xb::d4tag(c, "INVCON");
    return "";
}

// Uses some of the same tag slots as the customer tables (slot 1 is the CODE tag of customer or of
// supplier), so the two sets cannot be open together. Each open runs only while none before it was
// refused.
std::string Housekp::OpenSupplierTables() {
    shared::Core& core = st_.core();
    xb::code4accessMode(core.CbHandle, 1);
    std::string r = OpenAlone(st_, "supplier", kSupplierSlot, "CODE", 1);
    if (r.empty()) r = OpenAlone(st_, "product", kProductSlot, "CODE", 2);
    if (r.empty()) r = OpenAlone(st_, "prdprice", kPriceSlot, "CODE", 3);
    if (r.empty()) r = OpenAlone(st_, "purchase", kPurchaseSlot, "CODEDATE", 4);
    // Without this setting the SPdetail slot stays null, and the steps on that table do nothing.
    if (r.empty() && st_.Config.Config3.SuppPayDetails() == "1")
        r = OpenAlone(st_, "SPdetail", kSPdetailSlot, "CODE", 5);
    if (r.empty()) r = OpenAlone(st_, "purcred", kPurcredSlot, "CODEDATE", 6);
    if (r.empty()) r = OpenAlone(st_, "spayment", kSpaymentSlot, "CODE", 7);
    if (r.empty()) r = OpenAlone(st_, "sadjust", kSadjustSlot, "CODE", 8);
    if (r.empty()) r = OpenAlone(st_, "sinvoice", kSinvoiceSlot, "CODE", 9);
    xb::Table* pay = core.DbHandle[kSpaymentSlot];
    // A record wider than 28 bytes is taken to hold the PAYAMT10 column. GetSuppBrFwd reads that
    // column only when this is set, as it would lie past the end of a shorter record.
    extendedPay_ = pay && xb::d4recWidth_v(pay) > 28;
    return r;
}

// Writes BalFwd_ as one adjustment dated on the cut-off. Call it after the old adjustments are
// deleted: DeleteFrom takes dates up to and including the cut-off and would remove the new entry
// too. A later run with a later cut-off counts this entry in its balance and then deletes it like
// any other.
std::string Housekp::WriteBalance(int slot, const char* table, const std::string& code, int counter) {
    shared::Core& core = st_.core();
    // Checked before a number is drawn, so an amount too wide for the column uses up none.
    if (!MoneyFits(BalFwd_, ad::ADJTOTAL.len)) return TooLarge(table, BalFwd_);
    // Looks for a freed record to write over. Its number is used only on an exact match; otherwise
    // WriteRecord is given 0, as there is no record to replace.
    const int seek = SeekRecord(st_, "000000000000", slot);
    const long recNo = seek == 0 ? xb::d4recNoLow(core.DbHandle[static_cast<std::size_t>(slot)]) : 0;
    const std::string num = NextNumber(core, counter);
    // The leading blank is the deletion mark of a live record. The fields follow by position, so
    // each piece must keep its width: code, date as yyyymmdd, amount in 8 characters, then the
    // text and the number.
    core.RecStr = " " + code + PeriodTo_ + FormatMoney(BalFwd_, 8) + "Balance " + YmdToDmy(PeriodTo_) + " " +
                  "O" + num;
    if (WriteRecord(st_, slot, static_cast<std::int32_t>(recNo)) != 0)
        return "Could not write to the " + std::string(table) + " table!";
    return "";
}

// Works through the customers one by one: balance first, then the old adjustments, the new balance
// entry, sales, credits and payments. The balance comes from the very records deleted afterwards,
// so this order must stay. Sales and credits that remain are then cleared across all customers,
// and the tables are packed last. The first refusal ends the part, and Command1_Click rolls
// everything back.
std::string Housekp::CustomerPart() {
    shared::Core& core = st_.core();
    Pricing p(core, st_.Config, st_.ContractLevel);
    // Each customer's balance prices its lines: each product and day is read once a run.
    const shared::PriceMemoRun prices(p.Memo);
    p.PeriodTo = PeriodTo_;
    xb::Table* cust = core.DbHandle[kCustSlot];
    std::string r;
    // Dates are yyyymmdd text, so comparing text compares days. The cut-off day itself is
    // included: with 20240107, a record of that day goes and one of 20240108 stays.
    const auto upTo = [this](const std::string& date) { return date <= PeriodTo_; };
    // A customer table that is not open gives no pass at all.
    for (int rc = cust ? xb::d4top(cust) : xb::kEof; rc == 0 && r.empty(); rc = xb::d4skip(cust, 1)) {
        CustRec_ = shared::ReadRecord(core, kCustSlot);
        Label3.setCaption(shared::FieldAt(CustRec_, 6, 25));
        DoEvents();
        // A text comparison, so a blank period counts as below "7". Customers at "7" or above are
        // passed over here: no balance is written, and their adjustments and payments stay.
        if (!(shared::FieldAt(CustRec_, cu::INVPERIOD) < "7")) continue;
        const std::string code = shared::FieldAt(CustRec_, cu::CODE);
        // Becomes the position, 1 to 5, of this customer among the contra accounts, or stays 0 for
        // an ordinary customer. With a code entered twice, the first position counts.
        int contra = 0;
        for (int n = 1; n <= 5 && contra == 0; ++n)
            if (st_.ContraCodes[static_cast<std::size_t>(n - 1)] == code) contra = n;
        if (contra != 0) {
            // The cartage tax rates: a file that cannot be read stops the run, never a rate 0.
            std::string cartgst = "cartgst";
            if (!core.Files.isOpen(kCartGstFile)) shared::OpenWholeRecords(core, cartgst, kCartGstFile, 20);
            BalFwd_ = ContraBalAt(p, contra, CustRec_);
            core.Files.close(kCartGstFile);
        } else {
            BalFwd_ = CustBalAt(p, CustRec_);
        }
        p.PeriodFrom = kBlankDate;
        r = DeleteFrom(st_, kAdjustSlot, "adjust", code + kBlankDate, [&](const std::string& a) {
            return shared::FieldAt(a, ad::CUSTCODE) == code && upTo(shared::FieldAt(a, ad::DATE));
        });
        // A balance within 0.1 of zero gets no entry: 0.05 is dropped, while -25.00 is written.
        // The old adjustments are gone in either case.
        if (r.empty() && std::fabs(BalFwd_) > 0.1) r = WriteBalance(kAdjustSlot, "adjust", code, shared::kAdjNum);
        // For a contra account this pass clears only the adjustments and payments.
        if (r.empty() && contra == 0) {
            r = DeleteFrom(st_, kSalesSlot, "invprod", code + kBlankDate, [&](const std::string& l) {
                return shared::FieldAt(l, ip::CUSTCODE) == code && upTo(shared::FieldAt(l, ip::DATE));
            });
            if (r.empty())
                r = DeleteFrom(st_, kCreditSlot, "credit", code + kBlankDate, [&](const std::string& l) {
                    return shared::FieldAt(l, cr::CODE) == code && upTo(shared::FieldAt(l, cr::DATE));
                });
        }
        if (!r.empty()) break;
        // The payment's lines in payinv and paydet are found by payment number alone, so the
        // numbers are collected while the payments are being marked.
        std::vector<std::string> payNums;
        r = DeleteFrom(
            st_, kPaymentSlot, "cpayment", code + kBlankDate,
            [&](const std::string& l) {
                return shared::FieldAt(l, cp::CUSTCODE) == code && upTo(shared::FieldAt(l, cp::DATE));
            },
            [&](const std::string& l) { payNums.push_back(shared::FieldAt(l, cp::PAYNUM)); });
        for (const std::string& n : payNums) {
            // One payment can have several lines; they are taken until the number changes.
            if (r.empty())
                r = DeleteFrom(st_, kPayinvSlot, "payinv", n,
                               [&](const std::string& l) { return shared::FieldAt(l, pi::PAYNUM) == n; });
            if (r.empty())
                r = DeleteFrom(st_, kPaydetSlot, "paydet", n,
                               [&](const std::string& l) { return shared::FieldAt(l, pd::PAYNUM) == n; });
        }
    }
    if (!r.empty()) return r;

    Label3.setCaption("Contract records ..");
    DoEvents();
    // DeleteFrom walks whichever tag is selected, so each switch must come before its walk.
    shared::SelectTagOn(core, kSalesSlot, kInvconTagSlot);
    r = DeleteFrom(st_, kSalesSlot, "invprod", "9" + kBlankDate, [&](const std::string& l) {
        return shared::FieldAt(l, ip::INVOICE_CO) == "9" && upTo(shared::FieldAt(l, ip::DATE));
    });
    shared::SelectTagOn(core, kSalesSlot, kPcodeTagSlot);
    // Takes the lines still left up to the cut-off product by product, whatever customer they
    // name, such as one no longer in the customer table. This must follow the customer loop, whose
    // balances are priced from these lines.
    if (xb::Table* prod = core.DbHandle[kProductSlot]) {
        for (int rc = xb::d4top(prod); rc == 0 && r.empty(); rc = xb::d4skip(prod, 1)) {
            const std::string pc = shared::FieldAt(shared::ReadRecord(core, kProductSlot), shared::schema::product::CODE);
            r = DeleteFrom(st_, kSalesSlot, "invprod", pc + kBlankDate, [&](const std::string& l) {
                return shared::FieldAt(l, ip::PRODCODE) == pc && upTo(shared::FieldAt(l, ip::DATE));
            });
        }
    }
    // Back to the customer order even after a refusal, since the return comes only afterwards.
    shared::SelectTagOn(core, kSalesSlot, kCcodeTagSlot);
    if (!r.empty()) return r;
    shared::SelectTagOn(core, kCreditSlot, kCreditInvconTagSlot);
    r = DeleteFrom(st_, kCreditSlot, "credit", "9" + kBlankDate, [&](const std::string& l) {
        return shared::FieldAt(l, cr::INVCON) == "9" && upTo(shared::FieldAt(l, cr::DATE));
    });
    // Slot 8 holds the CUST tag of credit, set in OpenCustomerTables.
    shared::SelectTagOn(core, kCreditSlot, 8);
    if (!r.empty()) return r;
    // The closings before the cut-off go; those of the cut-off itself stay, so the last closed
    // week is still known (their balances equal the new balance-forward adjustments).
    r = DeleteFrom(st_, kWeekendSlot, "weekend", "",
                   [&](const std::string& l) { return shared::FieldAt(l, we::WEDATE) < PeriodTo_; });
    if (!r.empty()) return r;
    Label3.setCaption("Packing files ...");
    DoEvents();
    return PackAll(st_, {{kSalesSlot, "invprod"}, {kPaymentSlot, "cpayment"}, {kCreditSlot, "credit"},
                        {kAdjustSlot, "adjust"}, {kPayinvSlot, "payinv"}, {kPaydetSlot, "paydet"},
                        {kWeekendSlot, "weekend"}});
}

// Works out what is owed to the supplier in CustRec_ at the cut-off and leaves it as text in
// RecStr. The caller must read it at once, because other steps use RecStr too.
void Housekp::GetSuppBrFwd() {
    shared::Core& core = st_.core();
    shared::PricingValues p;
    shared::SetPurchasePricing(p, st_.Config);
    const std::string code = shared::FieldAt(CustRec_, su::CODE);
    double bal = 0;
    // Each table of the supplier from its first record to the cut-off.
    const auto walk = [&](int slot, shared::schema::Col date, const std::function<void(const std::string&)>& add) {
        xb::Table* db = core.DbHandle[static_cast<std::size_t>(slot)];
        if (!db) return;
        int rc = xb::d4seek(db, code + kBlankDate);
        if (rc == xb::kAfter) rc = 0;
        for (; rc == 0; rc = xb::d4skip(db, 1)) {
            const std::string rec = shared::ReadRecord(core, slot);
            // Position 1 follows the deletion mark. The walk ends at the next supplier or at the
            // first date past the cut-off, so the tag must run by code and then date.
            if (rec.compare(1, 4, code) != 0 || shared::FieldAt(rec, date) > PeriodTo_) break;
            add(rec);
        }
    };
    // Prices a quantity by its product and its own date. It serves purchases and purchase credits
    // alike, as both are read with the same columns.
    const auto valued = [&](const std::string& rec) {
        const long qty = static_cast<long>(shared::NumVal(shared::FieldAt(rec, pu::QTY)));
        return shared::ValuePurchase(p, core, st_.Config, shared::FieldAt(rec, pu::PRODCODE),
                                     shared::FieldAt(rec, pu::DATE), qty)
            .Value();
    };
    // Purchases, adjustments and supplier invoices add to the balance; credits and payments reduce
    // it. Purchases of 500, credits of 50, payments of 300 and an adjustment of 20 leave 170.
    walk(kPurchaseSlot, pu::DATE, [&](const std::string& r) { bal += valued(r); });
    walk(kPurcredSlot, pu::DATE, [&](const std::string& r) { bal -= valued(r); });
    walk(kSpaymentSlot, sp::DATE, [&](const std::string& r) {
        // The wider amount counts unless it is practically zero; then the older column is used.
        // With PAYAMT10 at 0.00 and PAYAMOUNT at 250.00, the payment is 250.00.
        double a = extendedPay_ ? shared::NumVal(shared::FieldAt(r, sp::PAYAMT10)) : 0;
        if (!extendedPay_ || std::fabs(a) < 0.01) a = shared::NumVal(shared::FieldAt(r, sp::PAYAMOUNT));
        bal -= a;
    });
    walk(kSadjustSlot, sa::DATE, [&](const std::string& r) { bal += shared::NumVal(shared::FieldAt(r, sa::ADJTOTAL)); });
    walk(kSinvoiceSlot, si::DATE, [&](const std::string& r) { bal += shared::NumVal(shared::FieldAt(r, si::INVTOTAL)); });
    core.RecStr = FormatMoney(bal, 10);
}

// Follows the order of CustomerPart for each supplier: balance, old adjustments, new balance
// entry, then the other tables, with packing at the end.
std::string Housekp::SupplierPart() {
    shared::Core& core = st_.core();
    xb::Table* supp = core.DbHandle[kSupplierSlot];
    const bool details = st_.Config.Config3.SuppPayDetails() == "1";
    std::string r;
    for (int rc = supp ? xb::d4top(supp) : xb::kEof; rc == 0 && r.empty(); rc = xb::d4skip(supp, 1)) {
        CustRec_ = shared::ReadRecord(core, kSupplierSlot);
        Label3.setCaption(shared::FieldAt(CustRec_, 6, 25));
        DoEvents();
        const std::string code = shared::FieldAt(CustRec_, su::CODE);
        GetSuppBrFwd();
        // Read back before any deletion, which would both change the balance and overwrite RecStr.
        BalFwd_ = shared::NumVal(core.RecStr);
        // Makes the test for one table from its date column. The inner lambda copies code and
        // date, because it is used after this call has returned.
        const auto mine = [&](shared::schema::Col date) {
            return [this, code, date](const std::string& l) {
                return l.compare(1, 4, code) == 0 && shared::FieldAt(l, date) <= PeriodTo_;
            };
        };
        r = DeleteFrom(st_, kSadjustSlot, "sadjust", code + kBlankDate, mine(sa::DATE));
        if (r.empty() && std::fabs(BalFwd_) > 0.1) r = WriteBalance(kSadjustSlot, "sadjust", code, shared::kSuppAdjNum);
        if (r.empty()) r = DeleteFrom(st_, kSinvoiceSlot, "sinvoice", code + kBlankDate, mine(si::DATE));
        if (r.empty()) r = DeleteFrom(st_, kPurchaseSlot, "purchase", code + kBlankDate, mine(pu::DATE));
        if (r.empty()) r = DeleteFrom(st_, kPurcredSlot, "purcred", code + kBlankDate, mine(pu::DATE));
        // Each key is 19 characters: the 4 of the code, the 8 of the date and 7 more from position
        // 21 of the payment. SPdetail holds the same 19 from position 1.
        std::vector<std::string> keys;
        if (r.empty())
            r = DeleteFrom(st_, kSpaymentSlot, "spayment", code + kBlankDate, mine(sp::DATE),
                           [&](const std::string& l) { keys.push_back(l.substr(1, 12) + l.substr(21, 7)); });
        for (const std::string& k : keys) {
            if (!details || !r.empty()) break;
            bool first = true;
            // Takes at most one detail record per payment. The comparison is still needed, as a
            // seek without an exact match stands on some other payment's record.
            r = DeleteFrom(st_, kSPdetailSlot, "SPdetail", k, [&](const std::string& l) {
                const bool take = first && l.compare(1, 19, k) == 0;
                first = false;
                return take;
            });
        }
    }
    if (!r.empty()) return r;
    // SPdetail is open only when the details are kept.
    return PackAll(st_, {{kPurchaseSlot, "purchase"}, {kSPdetailSlot, "SPdetail"}, {kPurcredSlot, "purcred"},
                         {kSpaymentSlot, "spayment"}, {kSadjustSlot, "sadjust"}, {kSinvoiceSlot, "sinvoice"}});
}

void Housekp::AuditPart() {
    // Names come from the folder listing; a name is compared, never built from input.
    for (const std::string& name : os::listFiles(st_.DataDir, "*.aud")) {
        // A name is expected to start with its day as yyyymmdd. With a cut-off of 20240107,
        // 20240106.aud goes and 20240107.aud stays. A name starting with a letter sorts after the
        // digits and stays too.
        if (!shared::SafeFileName(name) || name.substr(0, 8) >= PeriodTo_) continue;
        // A file that cannot be removed is left, and the loop goes on to the next one.
        try {
            os::removeFile(st_.DataDir + name);
        } catch (const os::Error&) {
        }
    }
}

}  // namespace keldra
