// The purchase form's save ("Sa&ve", F2) and its deletions of list lines. The save, under the
// update lock, reverses and frees the purchase on file (purchase, slot 4), writes the listed
// lines over freed records or appended, and posts product stock (slot 2), the truck's loaded
// counts (slot 6), the supplier's balance (slot 1), genled (7), summary (8) and the audit line.
#include <string>

#include "platform/forms/Constants.h"
#include "platform/forms/Runtime.h"
#include "platform/xbase/Calls.h"
#include "shared/postings/Audit.h"
#include "shared/postings/LedgerPostings.h"
#include "shared/postings/SaveFailed.h"
#include "shared/postings/StockPostings.h"
#include "shared/pricing/PurchaseValue.h"
#include "shared/records/DateEntry.h"
#include "shared/records/LoadStamp.h"
#include "shared/records/RecordFields.h"
#include "shared/records/Tables.h"
#include "shared/records/WriteChecks.h"
#include "shared/schema/Tables.h"
#include "shared/text/DateHelpers.h"
#include "shared/text/TextHelpers.h"
#include "vezo/core/FormHelpers.h"
#include "vezo/core/PickLists.h"
#include "vezo/core/SaveLock.h"
#include "vezo/core/State.h"
#include "vezo/suppliers/FreedRecords.h"
#include "vezo/suppliers/LineEntry.h"
#include "vezo/suppliers/Purchase.h"

namespace vezo {

using namespace forms;
using shared::FieldAt;
namespace pu = shared::schema::purchase;

void Purchase::Command1_Click() {
    shared::Core& c = s_.core;
    const shared::ConfigRecords& cfg = s_.cfg;
    // A list loaded for another supplier, truck, date or docket goes over the lines on file
    // there only when the user says so; what is on file then is what the save must find.
    shared::LoadStamp expected = onFile_;
    if (PurchaseKey() != loaded_) {
        expected = StampOnFile();
        if (!supp::ReplaceStored(s_, *this, 2, expected, onFile_, supp::KeyWords(PurchaseKey()),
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
    bool silent = false;
    std::string d;
    const std::string code = Combo1.Text().substr(0, 4);
    std::string msg = supp::CheckDateAndSupplier(s_, Text1[0].Text(), code, "Not Future Date!", d);
    if (msg.empty()) {
        // A product still in the item boxes joins the list first.
        supp::PadProductCode(Text1[2]);
        if (shared::ToInt(Text1[2].Text()) != 0 && ChkPprod() != 0) silent = true;
        if (!AddProd()) silent = true;
        if (shared::ToInt(Text1[1].Text()) == 0) msg = "Must Specify a Truck/Round!";
    }
    if (s_.UserLevel > 4) msg = "You have No Access to this function!";
    if (!msg.empty() || silent) {
        lock.Release();
        runtime().setMousePointer(vbDefault);
        if (!msg.empty()) MsgBox(msg);
        return;
    }

    Text1[1].setText(shared::IntPadLeft(Text1[1].Text(), 2));
    Text1[5].setText(shared::IntPadLeft(Text1[5].Text(), 8));
    const std::string truck = Text1[1].Text();
    const std::string docket = Text1[5].Text();
    const bool byDocket = cfg.Config2.PurchByDocket() == "1";
    shared::SetWeekOf(c, d);
    int base = 0;
    if (c.TransWeek == c.WeekRec.WeekStartDate)
        base = shared::kTruckLoaded;
    else if (c.TransWeek == shared::AddDays(c.WeekRec.WeekStartDate, -7))
        base = shared::kTruckPrevLoaded;
    const bool toTruck = base != 0 && shared::ToInt(cfg.Config1.PurchToTruck()) != 0;
    const std::string custRec = s_.CustRec;
    // The purchase on file is taken back only as the list was loaded from it (or as it was when
    // the user said to replace it): another PC's change to it meanwhile is shown, not undone.
    if (StampOnFile() != expected) {
        lock.Release();
        runtime().setMousePointer(vbDefault);
        MsgBox(shared::ChangedMeanwhileText("the purchases of supplier " + code + " on " +
                                            shared::YmdToDmy(d) + ", truck " +
                                            shared::Trim(truck)));
        ExistPurch();
        return;
    }
    c.FuncCode = 22;  // the truck counts of a purchase go to the day after unless the same day
    try {
        // The purchase on file, valued at the date as it stands now, reversed and freed.
        double oldAmount = 0, oldTax = 0;
        const std::string key = code + truck + d;
        xb::Table* t = c.DbHandle[4];
        int rc = shared::SeekForWrite(c, key, 4);
        while (rc == 0) {
            const std::string rec = shared::ReadRecord(c, 4);
            if (FieldAt(rec, pu::CODE) != code || FieldAt(rec, pu::DATE) != d ||
                FieldAt(rec, pu::TRUCK) != truck)
                break;
            if (byDocket && FieldAt(rec, pu::INVOICENUM) != docket) {
                rc = shared::Checked(c, 4, xb::d4skip(t, 1));
                continue;
            }
            const std::string prod = FieldAt(rec, pu::PRODCODE);
            const long q = shared::ToInt(FieldAt(rec, pu::QTY));
            shared::CheckStored(c, 4, supp::FreeRecord(c, 4, xb::d4recNoLow(t), rec));
            shared::AdjustQty(c, prod, -q, 2);
            const shared::PurchaseValue v = shared::ValuePurchase(pricing_, c, cfg, prod, d, q);
            oldAmount += v.Amount;
            oldTax += v.Tax;
            if (toTruck) shared::AdjustTruck(c, cfg, truck + prod, -q, 6, base);
            rc = shared::SeekForWrite(c, key, 4);
        }
        const double oldTotal = shared::RoundCents(oldAmount + oldTax);
        if (shared::RoundCents(oldAmount) != 0) {
            shared::AddToSuppBal(c, custRec, -oldTotal);
            shared::PostPurchLedger(c, cfg, -shared::RoundCents(oldAmount),
                                    -shared::RoundCents(oldTax), d);
            if (cfg.Config1.SummaryOn() == "1")
                shared::UpdateSummary(c, 8, d + truck,
                                      std::string(56, ' ') + shared::FormatMoney(-oldTotal, 8));
        }

        // The listed lines, each valued at the date under the lock as the reversal values it, so a
        // price changed since the line was listed posts what a later reversal takes back.
        double newTotal = 0, newTax = 0;
        xb::d4tagSelect(t, c.TagHandle[13]);
        for (int i = 0; i < List1.ListCount(); ++i) {
            const std::string line = shared::PadRight(List1.List(i), 67);
            const std::string prod = line.substr(0, 4);
            const long q = shared::ToInt(line.substr(61, 6));
            const std::string rec = " " + code + d + prod + line.substr(62, 5) + docket + truck;
            shared::CheckStored(c, 4, supp::WriteReusingFreed(c, 4, rec));
            shared::AdjustQty(c, prod, q, 2);
            const shared::PurchaseValue v = shared::ValuePurchase(pricing_, c, cfg, prod, d, q);
            newTotal += v.Value();
            newTax += v.Tax;
            if (toTruck) shared::AdjustTruck(c, cfg, truck + prod, q, 6, base);
        }
        xb::d4tagSelect(t, c.TagHandle[12]);
        newTotal = shared::RoundCents(newTotal);
        newTax = shared::RoundCents(newTax);
        if (newTotal != 0) shared::AddToSuppBal(c, custRec, newTotal);
        shared::PostPurchLedger(c, cfg, shared::RoundCents(newTotal - newTax), newTax, d);
        if (cfg.Config1.SummaryOn() == "1")
            shared::UpdateSummary(c, 8, d + truck,
                                  std::string(56, ' ') + shared::FormatMoney(newTotal, 8));
        shared::WriteAudit(
            c.DataDir, s_.Today, s_.UserName, c.Clock,
            shared::AuditAmounts(code, shared::auditop::kPurchase, d, oldTotal, newTotal));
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

    // Ready for the next purchase; the suppliers' balances have changed.
    for (int i = 0; i < 6; ++i) Text1[i].setText("");
    Text1[1].setText(" 1");
    Label7.setCaption("Purchase");
    Label8.setCaption("Tax");
    Label9.setCaption("Total");
    const int picked = Combo1.ListIndex();
    Combo1.Clear();
    FillPickList(s_, 1, 29);
    if (picked >= 0 && picked < Combo1.ListCount()) Combo1.setListIndex(picked);
    List1.Clear();
    loaded_.clear();
    Text1[0].SetFocus();
}

void Purchase::Command2_Click(int Index) {
    if (Index == 1) {
        List1.Clear();
        s_.ItemNo = s_.ItemCount = 1;
        CalcTotal();
        Frame1.setCaption(ItemCaption(s_));
        Text1[2].SetFocus();
        return;
    }
    const int removed = supp::RemovePickedLine(s_, List1);
    if (removed == 0) return;
    // The line being edited was removed: the boxes show the line now in its place.
    if (s_.ItemNo == removed) {
        ShowItem();
        Frame1.setCaption(ItemCaption(s_));
        supp::ScrollToItem(s_, List1);
        Text1[2].SetFocus();
    }
    CalcTotal();
}

}  // namespace vezo
