// The purchase credit form's save ("Sa&ve", F2) and its line delete. The save, under the update
// lock, reverses and frees the credit on file (purcred, slot 4), writes the listed lines over
// freed records or appended, and posts product stock (slot 2), the supplier's balance (slot 1),
// genled (7), summary (8) and the audit line; truck counts are not touched.
#include <string>

#include "platform/forms/Constants.h"
#include "platform/forms/Runtime.h"
#include "platform/xbase/Calls.h"
#include "shared/postings/Audit.h"
#include "shared/postings/LedgerPostings.h"
#include "shared/postings/SaveFailed.h"
#include "shared/postings/StockPostings.h"
#include "shared/pricing/PurchaseValue.h"
#include "shared/records/RecordFields.h"
#include "shared/records/Tables.h"
#include "shared/records/WriteChecks.h"
#include "shared/schema/Tables.h"
#include "shared/text/DateHelpers.h"
#include "shared/text/TextHelpers.h"
#include "vezo/core/FormHelpers.h"
#include "vezo/core/SaveLock.h"
#include "vezo/core/State.h"
#include "vezo/suppliers/FreedRecords.h"
#include "vezo/suppliers/LineEntry.h"
#include "vezo/suppliers/PurCred.h"

namespace vezo {

using namespace forms;
using shared::FieldAt;
namespace pc = shared::schema::purcred;

void PurCred::Command1_Click() {
    shared::Core& c = s_.core;
    const shared::ConfigRecords& cfg = s_.cfg;
    // A list loaded for another supplier, truck, date or docket goes over the lines on file
    // there only when the user says so; what is on file then is what the save must find.
    shared::LoadStamp expected = onFile_;
    if (CreditKey() != loaded_) {
        expected = StampOnFile();
        if (!supp::ReplaceStored(s_, *this, 2, expected, onFile_, supp::KeyWords(CreditKey()),
                                 supp::KeyWords(loaded_)))
            return;
    }
    runtime().setMousePointer(vbArrowHourglass);  // while the lock is waited for
    shared::UpdateLock lock = LockForSave(s_, *this);
    if (!lock) {
        runtime().setMousePointer(vbDefault);
        return;
    }
    runtime().setMousePointer(vbHourglass);

    // The checks, under the lock; the access check runs last and its message wins.
    std::string d;
    const std::string code = Combo1.Text().substr(0, 4);
    std::string msg = supp::CheckDateAndSupplier(s_, Text1[0].Text(), code, "No Future Date!", d);
    if (msg.empty()) {
        // A product still in the item boxes joins the list first.
        supp::PadProductCode(Text1[2]);
        if (shared::ToInt(Text1[2].Text()) != 0 && ChkPCprod() != 0) msg = "Product Not Found!";
        AddPCprod();
    }
    if (msg.empty() && shared::ToInt(Text1[1].Text()) == 0) msg = "Enter a Truck No.";
    if (s_.UserLevel > 4) msg = "You have No Access to this function!";
    if (!msg.empty()) {
        lock.Release();
        runtime().setMousePointer(vbDefault);
        MsgBox(msg);
        return;
    }

    Text1[1].setText(shared::IntPadLeft(Text1[1].Text(), 2));
    Text1[4].setText(shared::IntPadLeft(Text1[4].Text(), 8));
    const std::string truck = Text1[1].Text();
    const std::string docket = Text1[4].Text();
    const bool byDocket = ByDocket();
    // The credit on file is taken back only as the list was loaded from it (or as it was when
    // the user said to replace it): another PC's change to it meanwhile is shown, not undone.
    if (StampOnFile() != expected) {
        lock.Release();
        runtime().setMousePointer(vbDefault);
        MsgBox(shared::ChangedMeanwhileText("the purchase credits of supplier " + code + " on " +
                                            shared::YmdToDmy(d) + ", truck " +
                                            shared::Trim(truck)));
        ExistPurchCred();
        return;
    }
    const std::string custRec = s_.CustRec;
    try {
        // The credit on file, valued at the date as it stands now, reversed and freed.
        double oldAmount = 0, oldTax = 0;
        const std::string key = code + truck + d;
        xb::Table* t = c.DbHandle[4];
        int rc = shared::SeekForWrite(c, key, 4);
        while (rc == 0) {
            const std::string rec = shared::ReadRecord(c, 4);
            if (FieldAt(rec, pc::CODE) != code || FieldAt(rec, pc::DATE) != d ||
                FieldAt(rec, pc::TRUCK) != truck)
                break;
            if (byDocket && FieldAt(rec, pc::INVOICENUM) != docket) {
                rc = shared::Checked(c, 4, xb::d4skip(t, 1));
                continue;
            }
            const std::string prod = FieldAt(rec, pc::PRODCODE);
            const long q = shared::ToInt(FieldAt(rec, pc::QTY));
            shared::CheckStored(c, 4, supp::FreeRecord(c, 4, xb::d4recNoLow(t), rec));
            shared::AdjustQty(c, prod, q, 2);
            const shared::PurchaseValue v = shared::ValuePurchase(pricing_, c, cfg, prod, d, q);
            oldAmount += v.Amount;
            oldTax += v.Tax;
            rc = shared::SeekForWrite(c, key, 4);
        }
        oldAmount = shared::RoundCents(oldAmount);
        oldTax = shared::RoundCents(oldTax);
        const double oldTotal = shared::RoundCents(oldAmount + oldTax);
        if (oldTotal != 0) {
            shared::AddToSuppBal(c, custRec, oldTotal);
            shared::PostPurchLedger(c, cfg, oldAmount, oldTax, d);
            if (cfg.Config1.SummaryOn() == "1")
                shared::UpdateSummary(c, 8, d + truck,
                                      std::string(64, ' ') + shared::FormatMoney(-oldTotal, 8));
        }

        // The listed lines, each valued at the date under the lock as the reversal values it.
        double total = 0, tax = 0;
        xb::d4tagSelect(t, c.TagHandle[13]);
        for (int i = 0; i < List1.ListCount(); ++i) {
            const std::string line = shared::PadRight(List1.List(i), 63);
            const std::string prod = line.substr(0, 4);
            const long q = shared::ToInt(line.substr(31, 5));
            std::string rec = " " + code + d + prod + line.substr(31, 5) + truck;
            if (docketLayout_) rec += docket;
            shared::CheckStored(c, 4, supp::WriteReusingFreed(c, 4, rec));
            shared::AdjustQty(c, prod, -q, 2);
            const shared::PurchaseValue v = shared::ValuePurchase(pricing_, c, cfg, prod, d, q);
            total += v.Value();
            tax += v.Tax;
        }
        xb::d4tagSelect(t, c.TagHandle[12]);
        total = shared::RoundCents(total);
        tax = shared::RoundCents(tax);
        if (total != 0) shared::AddToSuppBal(c, custRec, -total);
        shared::PostPurchLedger(c, cfg, -shared::RoundCents(total - tax), -tax, d);
        if (cfg.Config1.SummaryOn() == "1")
            shared::UpdateSummary(c, 8, d + truck,
                                  std::string(64, ' ') + shared::FormatMoney(total, 8));
        shared::WriteAudit(
            c.DataDir, s_.Today, s_.UserName, c.Clock,
            shared::AuditAmounts(code, shared::auditop::kPurchaseCred, d, oldTotal, total));
    } catch (const shared::WriteFailed& e) {
        xb::d4tagSelect(c.DbHandle[4], c.TagHandle[12]);
        s_.CustRec = custRec;
        shared::SaveFailed(lock, *this, e);
        return;
    }
    s_.CustRec = custRec;
    if (!shared::CommitSave(lock, *this)) return;
    runtime().setMousePointer(vbDefault);
    MsgBox("Information Saved!");

    // Ready for the next credit of the same date.
    for (int i = 1; i < 5; ++i) Text1[i].setText("");
    Text1[1].setText(" 1");
    Label10.setCaption("Amount");
    Label11.setCaption("Tax");
    Label12.setCaption("Total");
    List1.Clear();
    loaded_.clear();
    Text1[0].SetFocus();
}

void PurCred::Command2_Click() {
    const int removed = supp::RemovePickedLine(s_, List1);
    if (removed == 0) return;
    // The line being edited was removed: the boxes show the line now in its place.
    if (s_.ItemNo == removed) {
        ShowItem();
        Label7.setCaption(ItemCaption(s_));
        supp::ScrollToItem(s_, List1);
        Text1[2].SetFocus();
    }
    CalcPCtotal();
}

}  // namespace vezo
