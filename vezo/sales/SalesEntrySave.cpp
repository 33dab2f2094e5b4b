// The daily sale's save from the form: a list loaded for another day asked about first; under the
// docket number another delivery holds asked about before the lock; under the update lock the
// checks in order (date, customer, the line left in the entry boxes, truck, the products still on
// file, the delivery still as the form loaded it, the docket number again, contract products,
// access, credit limit against creditor with the refusal in autosusp), then
// PostDailySale, the message, the delivery docket hand-off (DelivDkt by name) and the move to
// the next customer of the round.
#include <algorithm>
#include <string>

#include "platform/forms/Constants.h"
#include "platform/forms/Runtime.h"
#include "shared/postings/CustBalance.h"
#include "shared/postings/SaveFailed.h"
#include "shared/records/DateEntry.h"
#include "shared/records/ListedProducts.h"
#include "shared/records/LoadStamp.h"
#include "shared/records/RecordFields.h"
#include "shared/records/Tables.h"
#include "shared/records/WeekFiles.h"
#include "shared/schema/Tables.h"
#include "shared/text/DateHelpers.h"
#include "shared/text/TextHelpers.h"
#include "vezo/core/SaveLock.h"
#include "vezo/core/Slots.h"
#include "vezo/core/State.h"
#include "vezo/products/Pricing.h"
#include "vezo/sales/SaleNumbers.h"
#include "vezo/sales/Sales.h"
#include "vezo/sales/SalesLines.h"
#include "vezo/sales/SalesSave.h"

namespace vezo {

using namespace forms;
using shared::FieldAt;
namespace cust = shared::schema::customer;

namespace {
constexpr int kCustSlot = 1;
constexpr int kBarcodeSlot = 19;
constexpr int kAutosuspSlot = 20;
}  // namespace

void Sales::Command5_Click() {
    shared::Core& c = s_.core;
    const auto& cfg = s_.cfg;

    // A code or truck that names another customer or truck than the one listed is taken as
    // leaving its box would take it; when that changes what the form shows nothing is saved:
    // the user has not seen what the save would write.
    if (!shared::Trim(Scust.Text()).empty() && shared::PadCode(Scust.Text(), 4) != listedCust_) {
        List1.setVisible(false);
        if (Scust_LostFocus()) return;
    } else if (!listedCust_.empty() && shared::ToInt(Struck.Text()) != 0 &&
               shared::IntPadLeft(Struck.Text(), 2) != listedTruck_) {
        const TruckLeft left = Struck_LostFocus();
        if (left == TruckLeft::Moved)
            MsgBox("The lines typed now go to truck " + shared::Trim(Struck.Text()) +
                   ", with its own lines.  Nothing was saved: check the list and save again.");
        if (left != TruckLeft::Kept) return;
    }
    // A list loaded for another day is saved over this day's recorded lines only when the user
    // says so; the stamp is what the save finds under the lock, or it writes nothing.
    shared::LoadStamp expected;
    if (!ReplaceOtherDay(shared::DmyToYmd(Sdate.Text()), shared::ToInt(Struck.Text()), expected))
        return;

    // Moving the cursor from here on loads no customer or truck over the list being saved.
    struct Saving {
        bool& flag;
        explicit Saving(bool& f) : flag(f) { flag = true; }
        ~Saving() { flag = false; }
    } saving(inSave_);

    // A docket number another delivery holds is asked about before the lock is taken (no
    // question waits while other PCs' saves wait); under the lock it is looked at again.
    const auto docketKey = [&] {
        return DeliveryKey(shared::PadCode(Scust.Text(), 4), shared::DmyToYmd(Sdate.Text()),
                           shared::ToInt(Struck.Text()));
    };
    const auto docketUsed = [&] {
        return cfg.Config3.DocketNoEntry() == "1" &&
               DocketUsedElsewhere(c, kDocketSlot, Text2[1].Text(), docketKey());
    };
    const bool docketAsked = docketUsed();
    if (docketAsked && !DocketNoAccepted(c, c.Rt, Text2[1].Text(), docketKey())) return;

    setMousePointer(vbHourglass);
    shared::UpdateLock lock = LockForSave(s_, *this);
    if (!lock) {
        setMousePointer(vbDefault);
        return;
    }

    std::string msg;
    const std::string ymd = shared::DmyToYmd(Sdate.Text());
    bool contract = false;
    shared::ReadClosedDateAgain(c, s_.ClosedDate);  // a week closed meanwhile counts
    if (shared::Trim(Sdate.Text()).empty())
        msg = "You must specify a Valid Date!";
    else if (ymd <= s_.ClosedDate)
        msg = "Period has been closed!";
    else if (ymd > c.WeekRec.WeekEndDate)
        msg = "Cannot enter future date!";
    if (msg.empty()) {
        shared::SelectTag(c, 1);
        Scust.setText(shared::PadCode(Scust.Text(), 4));
        const std::string code = Scust.Text();
        for (std::size_t i = 1; i < s_.ContraCodes.size(); ++i)
            if (!shared::Trim(s_.ContraCodes[i]).empty() && s_.ContraCodes[i] == code)
                msg = "No direct sales for Contra A/C Cust!";
        if (shared::SeekRecord(c, code, kCustSlot) != 0) {
            msg = "Customer Not Found!";
        } else {
            if (FieldAt(c.RecStr, cust::HEADOFFICE) == code)
                msg = "No direct sales for Head Office Account!";
            if (FieldAt(c.RecStr, cust::SUSPENDED) == "1") msg = "No Sales To Suspended Customers!";
            contract = FieldAt(c.RecStr, cust::INVPERIOD) > "7";
            LoadCustomer(s_);
        }
    }
    // A line left in the entry boxes joins the list, priced for the sale date.
    if (msg.empty() && shared::ToInt(Sprod.Text()) >= 1 && shared::ToInt(Sqty.Text()) >= 1) {
        if (ChkSProd() != 0) {
            msg = "Check Product Code!";
        } else {
            EnterLine();
        }
    }
    if (msg.empty() && shared::ToInt(Struck.Text()) == 0) msg = "Must enter a Valid Truck Number!";
    if (msg.empty()) msg = shared::ListedProductMissing(c, kProductSlot, Slist);
    const std::string code = Scust.Text();
    const int truck = shared::ToInt(Struck.Text());
    // The delivery is read again: changed by another PC or run since the form showed it, the
    // save writes nothing and the form shows what is stored.
    RecordedDelivery stored;
    if (msg.empty()) {
        try {
            stored = RecordedOf(ymd, truck, true);
        } catch (const shared::WriteFailed& e) {
            shared::SaveFailed(lock, *this, e);
            return;
        }
        if (!(stored.Stamp == expected)) {
            lock.Release();
            setMousePointer(vbDefault);
            MsgBox(shared::ChangedMeanwhileText("the sales of customer " + code + " on " +
                                                Sdate.Text() + ", truck " + std::to_string(truck)));
            ShowCustomer(s_.CustRec);  // the balance as stored now, read under the lock
            ChooseDriver(truck);
            ExistSales();
            return;
        }
    }
    // Taken by another PC since the question (or since the number was found free): asked again,
    // with the lock let go first.
    if (msg.empty() && !docketAsked && docketUsed()) {
        lock.Release();
        setMousePointer(vbDefault);
        Command5_Click();
        return;
    }

    if (msg.empty() && contract && cfg.Config3.CheckContractProd() == "1") {
        for (int i = 0; i < Slist.ListCount() && msg.empty(); ++i) {
            const std::string prod = Slist.List(i).substr(0, 4);
            if (suppCheck_ < 1 && cfg.Config3.ExtendedProduct() != "1") {
                shared::SeekRecord(c, prod, kProductSlot);
                const double supp = shared::NumVal(FieldAt(c.RecStr, 47, 6));
                if (supp == 0 || supp == 999999)
                    msg = "Product Code " + prod + " has no valid Supplier code!";
            } else if (suppCheck_ >= 1) {
                int supplier = 0;
                if (shared::SeekRecord(c, prod, kBarcodeSlot) == 0 &&
                    FieldAt(c.RecStr, 2, 4) == prod)
                    supplier = shared::ToInt(FieldAt(c.RecStr, 19, 4));
                if (supplier != suppCheck_) msg = "Wrong Supplier for product " + prod;
            }
        }
    }
    if (s_.UserLevel > 5) msg = "You have No Access to this function!";
    // An empty list saves the removal of the day's recorded lines; with none recorded there is
    // nothing to save.
    if (msg.empty() && Slist.ListCount() == 0 && stored.Lines.empty()) msg = "No lines to save!";

    // The credit limit: the balance holds the nett recorded for the day already, so a normal
    // customer is tested with the difference the save will make. A save that lowers the day
    // adds no credit, for any customer: it is never refused for the limit.
    if (msg.empty() && cfg.Config3.StopOverLimit() == "1" &&
        shared::SeekRecord(c, code, kCreditorSlot) == 0 && FieldAt(c.RecStr, 2, 4) == code) {
        const std::string creditRec = c.RecStr;
        double amount = shared::NumVal(shared::Right(lblSum[3].Caption(), 9));
        const std::string custRec = s_.CustRec;
        const double recorded = RecordedNett(s_, code, ymd, truck);
        if (SaleMode(s_, custRec, ymd) == 0 || amount < recorded) amount -= recorded;
        s_.CustRec = custRec;
        int over = 0;
        try {
            over = shared::ChkCreditLimit(c, custRec, creditRec, shared::RoundCents(amount),
                                          kAutosuspSlot);
        } catch (const shared::WriteFailed& e) {
            shared::SaveFailed(lock, *this, e);
            return;
        }
        if (over == 1) msg = "This transaction will exceed Credit Limit! Sale rejected!";
    }
    if (!msg.empty()) {
        lock.Release();
        setMousePointer(vbDefault);
        MsgBox(msg);
        return;
    }

    s_.Busy = 1;
    Struck.setText(TruckText(truck));
    DailySale sale;
    sale.Cust = code;
    sale.Ymd = ymd;
    sale.Truck = truck;
    if (Combo1.ListIndex() > 0)
        sale.Driver = static_cast<char>(32 + shared::ToInt(Combo1.Text().substr(0, 2)));
    for (int i = 0; i < Slist.ListCount(); ++i) sale.Lines.push_back(Slist.List(i));
    if (cfg.Config3.DocketNoEntry() == "1") sale.DocketNo = Text2[1].Text();
    if (cfg.Config1.OrderNoLink() == "1") sale.OrderNo = Text2[2].Text();
    SaleOutcome out;
    try {
        out = PostDailySale(s_, sale);
    } catch (const shared::WriteFailed& e) {
        s_.Busy = 0;
        shared::SaveFailed(lock, *this, e);
        return;
    }
    if (cfg.Config3.DocketNoEntry() == "1" && !out.DocketNo.empty()) Text2[1].setText(out.DocketNo);
    s_.Busy = 0;
    if (!shared::CommitSave(lock, *this)) return;
    setMousePointer(vbDefault);
    MsgBox("Information Saved!");
    AfterSave();
}

void Sales::AfterSave() {
    shared::Core& c = s_.core;
    // The delivery docket of this delivery, when its form is there to print it.
    if (Check1[0].Value() == vbChecked && s_.Forms.count("DelivDkt")) {
        s_.PickedCode = "From Sales";
        const std::string custRec = s_.CustRec;
        const std::string date = Sdate.Text();
        s_.PickedProd = date;
        CloseTables(s_);
        s_.OpenForm("DelivDkt");
        OpenTables();
        Sdate.setText(date);
        s_.CustRec = custRec;
        shared::SetWeekOf(c, shared::DmyToYmd(date));
    }
    GoToNextCustomer();
}

void Sales::GoToNextCustomer() {
    shared::Core& c = s_.core;
    const int day = std::max<int>(1, std::min<int>(7, c.DayNo));
    const std::string next = NextRoundCustomer(c, s_.CustRec, day);
    // The list holds no customer's lines now: a code given next loads, even the one saved.
    Slist.Clear();
    typed_ = false;
    recorded_.clear();
    listedCust_.clear();
    listedTruck_.clear();
    listedYmd_.clear();
    loaded_.Clear();
    s_.ItemNo = s_.ItemCount = 1;
    Recaption();
    ShowLineTotals(s_);
    Scust.setText(shared::RTrim(FieldAt(next, cust::CODE)));
    s_.SearchState = 3;
    Text1.setText(shared::RTrim(FieldAt(next, cust::NAME)));
    s_.SearchState = 0;
    // What the form shows of a customer is the customer in the code box: the saved customer's
    // balance, phone and address give way to the next one's (loaded when the box is left).
    ShowCustomer(next);
    shared::SelectTag(c, 1);
    Text2[2].setText("");
    NextDocketNo();
    if (s_.cfg.Config3.DocketNoEntry() == "1" && Check1[2].Value() == vbChecked) {
        Text2[1].SetFocus();
    } else if (s_.cfg.Config1.CodeSearchFirst() == "1") {
        Scust.SetFocus();
    } else {
        Text1.SetFocus();
    }
}

}  // namespace vezo
