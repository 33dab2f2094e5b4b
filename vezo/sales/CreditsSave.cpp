// The customer credits' save: the checks, the set on file held against the one the list was
// loaded from (changed meanwhile, or never shown: nothing is written), its lines priced again,
// freed and reversed, the listed lines written over freed records, and the postings of the
// difference to the balance, the ledger (genled, slot 7) and the daily summary (slot 8), with
// the audit line.
// Writes credit (slot 4) and customer (slot 1); product stock and trucks are not touched.
#include <algorithm>
#include <string>

#include "platform/forms/Constants.h"
#include "platform/forms/Runtime.h"
#include "platform/xbase/Calls.h"
#include "shared/postings/Audit.h"
#include "shared/postings/CustBalance.h"
#include "shared/postings/LedgerPostings.h"
#include "shared/postings/SaveFailed.h"
#include "shared/postings/StockPostings.h"
#include "shared/records/DateEntry.h"
#include "shared/records/LoadStamp.h"
#include "shared/records/RecordFields.h"
#include "shared/records/Tables.h"
#include "shared/records/WeekFiles.h"
#include "shared/records/WriteChecks.h"
#include "shared/schema/Tables.h"
#include "shared/text/DateHelpers.h"
#include "shared/text/TextHelpers.h"
#include "vezo/core/EntrySteps.h"
#include "vezo/core/SaveLock.h"
#include "vezo/core/State.h"
#include "vezo/products/Pricing.h"
#include "vezo/sales/Credits.h"

namespace vezo {

using namespace forms;
using shared::FieldAt;
using shared::FormatMoney;
namespace cust = shared::schema::customer;
namespace cr = shared::schema::credit;

namespace {
struct Totals {
    double amount = 0, disc = 0, tax = 0;
    double nett() const { return amount - disc + tax; }
};

// The nine summary amounts of a credit: credits, tax and discounts in the 3rd, 5th and 6th.
std::string SummaryAmounts(double credits, double tax, double disc) {
    const std::string blank(8, ' ');
    return blank + blank + FormatMoney(credits, 8) + blank + FormatMoney(tax, 8) +
           FormatMoney(disc, 8) + blank + blank + blank;
}
}  // namespace

void Credits::Command1_Click() {
    shared::Core& c = s_.core;
    setMousePointer(vbArrowHourglass);  // while the lock is waited for
    shared::UpdateLock lock = LockForSave(s_, *this);
    setMousePointer(lock ? vbHourglass : vbDefault);
    if (!lock) return;
    shared::ReadClosedDateAgain(c, s_.ClosedDate);  // a week closed meanwhile counts

    std::string msg;
    const std::string crDate = shared::DmyToYmd(CrDate.Text());
    const std::string deliv = shared::DmyToYmd(Cdeldate.Text());
    const std::string truck = shared::IntPadLeft(Text1.Text(), 2);
    if (shared::Trim(CrDate.Text()).empty())
        msg = "You must specify a Valid Date!";
    else if (crDate <= s_.ClosedDate)
        msg = "Period has been closed!";
    else if (crDate > c.WeekRec.WeekEndDate)
        msg = "Cannot enter future date!";
    if (msg.empty()) {
        if (shared::Trim(Cdeldate.Text()).empty()) msg = "Must have a delivery date!";
        shared::SetWeekOf(c, deliv);
    }
    if (msg.empty()) {
        shared::SelectTag(c, 1);
        const std::string code = FieldAt(s_.CustRec, cust::CODE);
        if (shared::Trim(code).empty() || shared::SeekRecord(c, code, 1) != 0) {
            msg = "Customer Not Found!";
        } else {
            bool contra = false;
            for (std::size_t i = 1; i < s_.ContraCodes.size(); ++i)
                contra = contra ||
                         (!shared::Trim(s_.ContraCodes[i]).empty() && s_.ContraCodes[i] == code);
            if (contra)
                msg = "No direct credits to Contra A/C Customer!";
            else if (FieldAt(c.RecStr, 353, 4) == code)
                msg = "No direct credits for Head Office Account!";
            if (msg.empty()) LoadCustomer(s_);
        }
    }
    if (msg.empty()) {
        // A line still in the entry boxes goes into the list at the entry position; it leaves
        // the boxes, so that a later save does not take it again.
        if (shared::ToInt(Cprod.Text()) != 0) {
            if (CheckCrProd() != 0) {
                msg = "Product Not found!";
            } else if (shared::ToInt(Cqty.Text()) != 0) {
                Cqty.setText(shared::IntPadLeft(Cqty.Text(), 3));
                PlaceLine(BuildLine(Cqty.Text()));
                Cprod.setText("");
                Cqty.setText("");
                cprodname.setCaption("");
                ShowLineTotals(s_);
            }
        }
    }
    if (msg.empty() && shared::ToInt(Text1.Text()) == 0) msg = "Must have Truck No.!";
    if (s_.UserLevel > 5) msg = "You have No Access to this function!";
    if (!msg.empty()) {
        lock.Release();
        setMousePointer(vbDefault);
        MsgBox(msg);
        return;
    }

    const std::string code = FieldAt(s_.CustRec, cust::CODE);
    const bool contract = FieldAt(s_.CustRec, cust::INVPERIOD) > "7";
    const std::string key = code + crDate;
    const std::string sumKey = crDate + shared::SummaryRound(s_.CustRec);
    const std::string custRec = s_.CustRec;
    // The set the save takes back must be the one the list was loaded from, as it was loaded;
    // a set the list was not loaded from must be empty. Otherwise nothing is written and the
    // set is listed as it is stored now.
    {
        const shared::LoadStamp now = CreditSet(key, deliv, truck);
        const bool same = loadedSet_ == key + deliv + truck;
        if (same ? now != stamp_ : !now.Empty()) {
            lock.Release();
            setMousePointer(vbDefault);
            const std::string set = "the credits of customer " + code + " of " + CrDate.Text() +
                                    ", delivered " + Cdeldate.Text() + " on truck " +
                                    shared::Trim(truck);
            MsgBox(same ? shared::ChangedMeanwhileText(set)
                        : "This screen did not show " + set + " before the save.  Nothing was " +
                              "saved: they are shown now.");
            Text1.setText(truck);
            ExistCreds();
            return;
        }
    }
    try {
        // The set on file: priced from its own columns, freed in place.
        Totals old;
        for (int rc = shared::SeekForWrite(c, key, 4); rc == 0 || rc == 2;) {
            const std::string rec = shared::ReadRecord(c, 4);
            if (rec.substr(1, 12) != key) break;
            if (FieldAt(rec, cr::DELIVDATE) != deliv || FieldAt(rec, cr::TRUCK) != truck) {
                rc = shared::Checked(c, 4, xb::d4skip(c.DbHandle[4], 1));
                continue;
            }
            if (!contract) {
                LoadPricing(s_, rec, kCreditLine);
                GetPrice(s_, FieldAt(rec, cr::PRODCODE), FieldAt(rec, cr::DELIVDATE), kPriceSlot);
                const std::string a = CalcSaleLine(s_, shared::ToLong(FieldAt(rec, cr::QTY)));
                old.amount += shared::FieldVal(a, 1);
                old.disc += shared::FieldVal(a, 9);
                old.tax += shared::FieldVal(a, 17);
            }
            c.RecStr = rec;
            shared::PutField(c.RecStr, 2, 12, s_.ZeroKey);
            shared::StoreRecord(c, 4, static_cast<std::int32_t>(xb::d4recNoLow(c.DbHandle[4])));
            rc = shared::SeekForWrite(c, key, 4);
        }
        s_.CustRec = custRec;
        const double oldNett = shared::RoundCents(old.nett());
        if (oldNett != 0 && !contract) {
            shared::AddToCustBal(c, code, oldNett, 1, crDate);
            shared::UpDateGl(c, s_.cfg, oldNett, old.tax, 0, CrDate.Text());
            if (s_.cfg.Config1.SummaryOn() == "1")
                shared::UpdateSummary(
                    c, 8, sumKey,
                    SummaryAmounts(-(oldNett - old.tax + old.disc), old.tax, old.disc));
        }

        // The listed lines, priced on the delivery date's week as they were entered.
        Totals now;
        shared::SetWeekOf(c, deliv);
        for (int i = 0; i < List1.ListCount(); ++i) {
            const std::string line = List1.List(i);
            const std::string prod = line.substr(0, 4);
            const std::int32_t recNo = FreedRecNo(c, s_.ZeroKey, 4);
            LoadPricing(s_, s_.CustRec, kCustomerRec);
            GetDiscount(s_, prod);
            GetPrice(s_, prod, deliv, kPriceSlot);
            const shared::PricingValues& p = s_.Pricing;
            std::string rec = " " + code + crDate + prod + line.substr(32, 3);
            if (p.LitreDisc != 0)
                rec += "LD" + shared::IntPadLeft(shared::DecimalText(p.LitreDisc), 2);
            else
                rec += FormatMoney(p.DiscRate, 5).substr(0, 4);
            rec += std::to_string(std::max(0, p.PriceLvl) % 10);
            rec += p.PriceLvl2 == -2 ? std::string("N")
                                     : std::to_string(std::max(0, p.PriceLvl2) % 10);
            rec += deliv + FieldAt(s_.CustRec, cust::INVPERIOD);
            if (p.SpecialPrice > 0.03)
                rec += FormatMoney(p.SpecialPrice, 6);
            else if (contract)
                rec += "*" + FieldAt(s_.CustRec, 357, 2) + FieldAt(s_.CustRec, 323, 1) +
                       FieldAt(s_.CustRec, 361, 2);
            else
                rec += "D" + FormatMoney(p.DiscRate, 5);
            rec += truck + line.substr(82, 1);
            c.RecStr = rec;
            shared::StoreRecord(c, 4, recNo);
            if (!contract) {
                now.amount += shared::FieldVal(line, 46);
                now.disc += shared::FieldVal(line, 54);
                now.tax += shared::FieldVal(line, 62);
            }
        }
        s_.CustRec = custRec;
        const double newNett = shared::RoundCents(now.nett());
        if (!contract) {
            shared::SetWeekOf(c, crDate);
            if (newNett != 0) shared::ReduceCustBal(c, code, newNett, 1);
            shared::UpDateGl(c, s_.cfg, -newNett, -now.tax, 0, CrDate.Text());
            if (s_.cfg.Config1.SummaryOn() == "1")
                shared::UpdateSummary(
                    c, 8, sumKey,
                    SummaryAmounts(newNett - now.tax + now.disc, -now.tax, -now.disc));
        }
        shared::WriteAudit(
            c.DataDir, s_.Today, s_.UserName, c.Clock,
            shared::AuditAmounts(code, shared::auditop::kSalesCredit, crDate, oldNett, newNett));
    } catch (const shared::WriteFailed& e) {
        s_.CustRec = custRec;
        shared::SaveFailed(lock, *this, e);
        return;
    }
    if (!shared::CommitSave(lock, *this)) return;
    setMousePointer(vbDefault);
    MsgBox("Information Saved!");
    CrDate.SetFocus();
    List1.Clear();
    // The list no longer shows the set saved.
    loadedSet_.clear();
    stamp_.Clear();
}

}  // namespace vezo
