// The customer payments: layout, choosing the customer with its lists, the save with its
// postings and allocation, the balance and ageing of a payment, the automatic adjustment, the
// removal from the unpaid list, the previous payments report and the deletion of a payment.
#include "vezo/accounts/Payments.h"

#include <cmath>

#include "platform/forms/Constants.h"
#include "platform/forms/Runtime.h"
#include "platform/os/File.h"
#include "platform/os/FileOps.h"
#include "platform/xbase/Calls.h"
#include "shared/postings/Audit.h"
#include "shared/postings/CustBalance.h"
#include "shared/postings/LedgerPostings.h"
#include "shared/postings/SaveFailed.h"
#include "shared/postings/StockPostings.h"
#include "shared/records/DateEntry.h"
#include "shared/records/FixedFiles.h"
#include "shared/records/LoadStamp.h"
#include "shared/records/RecordFields.h"
#include "shared/records/Tables.h"
#include "shared/records/WeekFiles.h"
#include "shared/records/WriteChecks.h"
#include "shared/schema/Tables.h"
#include "shared/text/DateHelpers.h"
#include "shared/text/FieldLimits.h"
#include "shared/text/TextHelpers.h"
#include "vezo/accounts/OpenAccounts.h"
#include "vezo/core/CustSearch.h"
#include "vezo/core/EntrySteps.h"
#include "vezo/core/SaveLock.h"
#include "vezo/core/State.h"
#include "vezo/products/Pricing.h"

namespace vezo {

using namespace forms;
using shared::FieldAt;
using shared::FormatMoney;
using shared::RoundCents;
namespace cu = shared::schema::customer;
namespace cp = shared::schema::cpayment;
namespace ps = payslot;

namespace {

// The limit itself is outside: a balance of 4.99 or -4.99 is adjusted away, one of 5.00 stays.
constexpr double kAutoAdjustLimit = 5.00;

// Folds negative buckets toward the newer ones, from bucket 9 down to bucket 1.
void FoldDown(std::array<double, 10>& b) {
    for (int i = 9; i >= 2; --i)
        if (b[i] < 0) {
            b[i - 1] += b[i];
            b[i] = 0;
        }
}

// One step of the monthly spread: bucket k takes the overshoot o; what it cannot take stays in o.
void TakeOvershoot(std::array<double, 10>& b, int k, double& o) {
    // The overshoot is zero or negative. With 30 in the bucket and o = -50 the bucket ends at 0
    // and o at -20; with 80 in it the bucket ends at 30 and o at 0.
    b[k] += o;
    if (b[k] < 0) {
        o = b[k];
        b[k] = 0;
    } else {
        o = 0;
    }
}

// An amount the payment record cannot hold, refused by name.
std::string AmountRefusal(const std::string& typed) {
    return shared::OverFieldLimit("The amount", shared::NumVal(typed),
                                  {shared::schema::cpayment::PAYAMOUNT.len, 2});
}

// What the payment leaves in the customer's balance and ageing buckets (rec after the payment),
// refused when a field of the record cannot hold it.
std::string AccountRefusal(const std::string& rec) {
    const std::string refused = shared::CustRecOverLimit(rec);
    return refused.empty() ? "" : "This payment leaves more than the account can hold: " + refused;
}

}  // namespace

// Changes only the record text it is given, which lets Command1_Click try the payment on a copy
// before anything is written. The amount comes off the balance, then off the weeks of the ticked
// accounts, and what is left over comes off the oldest debt. Negative buckets are then set off
// against the others, so that a credit shows only when no debt remains.
void UpdateCustBalRec(std::string& rec, double amount, const std::vector<std::string>& ticked,
                      int mode, std::string_view weekStart, std::string_view weekDay1) {
    std::array<std::string, 10> d;
    std::array<double, 10> b{};
    for (int k = 1; k <= 9; ++k) {
        // Bucket 1 is the week starting at weekStart and each higher bucket is a week older: for
        // 20240318, d[2] is 20240311 and d[9] is 20240122. Element 0 of both arrays is unused.
        d[k] = shared::AddDays(weekStart, -7 * (k - 1));
        b[k] = shared::FieldVal(rec, cu::AGEDBAL(k).col);
    }
    shared::PutField(rec, cu::BALANCE,
                     FormatMoney(shared::NumVal(FieldAt(rec, cu::BALANCE)) - amount, 10));
    double remaining = amount;
    // The ticked accounts are served in the order given until the amount runs out. With 100 paid
    // on accounts of 70 and 50, the first takes 70 and the second the remaining 30.
    for (const std::string& entry : ticked) {
        if (RoundCents(remaining) == 0) break;
        std::string date = entry.substr(0, 4) + entry.substr(5, 2) + entry.substr(8, 2);
        // In mode 3 an entry stands for a month. Setting the day to 07 picks the week that holds
        // the 7th, and the spread below starts from there.
        if (mode == 3) date = date.substr(0, 6) + "07";
        const std::string week = shared::GetWeekStart(date, weekDay1);
        double part = EntryAmount(entry);
        if (part > remaining) part = remaining;
        remaining -= part;
        int k = 1;
        while (k <= 8 && d[k] != week) ++k;
        if (k <= 8) {
            b[k] -= part;
            // In the other modes the bucket may go negative here; the folding after the loop evens
            // it out.
            if (mode != 3) continue;
            // The month's weeks: k, the newer k-1..k-3, and k-4 when it starts in k-3's month.
            double o = 0;
            if (b[k] < 0) {
                o = b[k];
                b[k] = 0;
            }
            // The rest of the part moves on to newer weeks. Take a part of 100 with 40 in bucket
            // 5, 30 in bucket 4 and 50 in bucket 3: bucket 5 leaves -60, bucket 4 leaves -30, and
            // bucket 3 ends at 20.
            for (int j = 1; j <= 3 && o < 0 && k - j >= 1; ++j) TakeOvershoot(b, k - j, o);
            // A fifth week counts only if it starts in the same month as the fourth. From 20240701
            // the fourth starts on 0722 and the fifth on 0729, so it is used; from 20240304 they
            // start on 0325 and 0401, so it is not.
            if (o < 0 && k - 4 >= 1 && d[k - 4].substr(4, 2) == d[k - 3].substr(4, 2))
                TakeOvershoot(b, k - 4, o);
            // What the month could not take goes to the next older bucket. k is at most 8 here, so
            // k + 1 stays inside the array.
            if (o < 0) b[k + 1] += o;
        } else if (week <= d[9]) {
            b[9] -= part;
        }
    }
    // Money not tied to a ticked account comes off bucket 9, and FoldDown carries it to newer
    // weeks, so the oldest debt is paid first. An unticked payment of 50 against 20 in bucket 8
    // and 40 in bucket 7 leaves 0 and 10.
    if (RoundCents(remaining) != 0) b[9] -= remaining;
    // An overpaid current week is set off from the oldest debt on, by moving the credit to bucket
    // 9 before the fold.
    if (b[1] < 0) {
        b[9] += b[1];
        b[1] = 0;
    }
    FoldDown(b);
    // Bucket 1 can still be negative while an older bucket holds debt, because the fold only runs
    // toward newer weeks. The credit is passed back once more, in mode 3 through the next older
    // weeks first and otherwise straight to bucket 9. After the second fold a negative bucket 1
    // means the other buckets are empty.
    if (RoundCents(b[1]) < 0) {
        if (mode == 3) {
            for (int i = 1; i <= 8; ++i)
                if (b[i] < 0) {
                    b[i + 1] += b[i];
                    b[i] = 0;
                }
        } else {
            b[9] += b[1];
            b[1] = 0;
        }
        FoldDown(b);
    }
    for (int k = 1; k <= 9; ++k) shared::PutField(rec, cu::AGEDBAL(k), FormatMoney(b[k], 8));
}

Payments::Payments(State& s) : Form(s.core.Rt, "Payments"), s_(s) {
    setCaption("Customer Payments      <F1> Customer Search     ");
    setKeyPreview(true);
    Move(0, 0, 11520, 8100);
    for (Control* c : Controls()) c->setFontName("Courier New");

    const int lx = 240, bx = 1800, rx = 6000, rbx = 7680;
    auto label = [this](int i, const char* caption, int x, int y, int w) {
        Label1[i].setCaption(caption);
        Label1[i].Move(x, y, w, 255);
    };
    // The payment's detail boxes: place and longest entry.
    auto info = [this](int i, int x, int y, int w, int maxLength) {
        TxtPinfo[i].Move(x, y, w, 315);
        TxtPinfo[i].setMaxLength(maxLength);
    };
    label(0, "Date", lx, 280, 1500);
    Pdate.Move(bx, 240, 1335, 315);
    Pdate.setMaxLength(10);
    label(1, "Code", lx, 680, 1500);
    Text1.Move(bx, 640, 735, 315);
    Text1.setMaxLength(4);
    Text2.Move(bx + 840, 640, 3255, 315);
    Text2.setMaxLength(25);
    List3.Move(bx + 840, 960, 4455, 2000);
    List3.setVisible(false);
    List3.setStyle(1);
    // The customer's line (round, balance, address, phone, terms) runs over two lines.
    Label1[2].Move(lx, 975, 10920, 450);
    Label1[2].setWordWrap(true);
    label(3, "Amount", lx, 1480, 1500);
    info(0, bx, 1440, 1215, 8);
    label(4, "Payment  by", rx, 1480, 1600);
    Combo2.setStyle(vbComboDropDownList);
    Combo2.Move(rbx, 1440, 2400, 315);
    label(5, "Cheq Number", lx, 1880, 1500);
    info(1, bx, 1840, 1095, 7);
    label(6, "Bank", rx, 1880, 1600);
    info(2, rbx, 1840, 2295, 15);
    label(7, "Branch", lx, 2280, 1500);
    info(3, bx, 2240, 2295, 15);
    label(8, "Drawer", rx, 2280, 1600);
    info(4, rbx, 2240, 2775, 19);
    label(9, "Reference", lx, 2680, 1500);
    info(5, bx, 2640, 375, 1);
    TxtPinfo[5].setToolTipText("Used to Group Payments");
    label(10, "Receipt Number", rx, 2680, 1600);
    info(6, rbx, 2640, 975, 6);
    label(13, "Pay Order#", lx, 3080, 1500);
    info(7, bx, 3040, 2295, 16);
    Check1.setCaption("Automatic adjustment  of Account Selected");
    Check1.setToolTipText("If Customer A/C  value  is less than $5.00  will write Adjustment.");
    Check1.Move(rx - 1200, 3040, 6000, 315);
    label(11, "Previous Payments for Current Period", lx, 3500, 5400);
    label(12, "Accounts not marked as Paid", rx, 3500, 5000);
    Label2[0].setCaption("Date          Amount     Invoice");
    Label2[0].Move(lx, 3760, 5400, 255);
    Label2[1].setCaption("Date (ymd)     Amount     Paid");
    Label2[1].Move(rx + 300, 3760, 4800, 255);
    List1.Move(lx, 4040, 5520, 2700);
    List2.Move(rx, 4040, 5160, 2700);
    List2.setStyle(1);
    // Entries begin with year, month and day, so text order is date order. Ticked() reads from top
    // to bottom, so a payment reaches the oldest ticked account first.
    List2.setSorted(true);
    Command1.setCaption("Sa&ve");
    Command1.Move(240, 7020, 1000, 420);
    Command6.setCaption("Previous Payments Report");
    Command6.setToolTipText("For customer selected");
    Command6.Move(1360, 7020, 2760, 420);
    Command2.setCaption("&Delete Payment");
    Command2.Move(4240, 7020, 1920, 420);
    Command3.setCaption("Remove  from Unpaid List");
    Command3.setToolTipText("This will mark Accounts Selected from the Outstanding Account List");
    Command3.Move(6280, 7020, 2760, 420);
    Command4.setCaption("E&xit");
    Command4.Move(9160, 7020, 1000, 420);
    Command5.setCaption("&Help");
    Command5.Move(10280, 7020, 1000, 420);

    for (TextBox* t : {&Pdate, &Text1, &Text2}) t->GotFocus = [t] { SelectAll(*t); };
    for (int i = 0; i < 8; ++i) {
        TextBox* t = &TxtPinfo[i];
        t->GotFocus = [t] { SelectAll(*t); };
        t->KeyPress = [this, i](int& k) {
            // Enter leads through boxes 0 to 6 and on to Save; the order number box has no step of
            // its own. The return keeps an Enter already used from going on to the number filter.
            if (i <= 5 && EnterMovesTo(k, TxtPinfo[i + 1])) return;
            if (i == 6 && EnterMovesTo(k, Command1)) return;
            if (i == 0) {
                // FilterNumber works on a 16-bit key by reference, so the key goes through a copy
                // and is written back. Without that last step the filter would have no effect.
                auto key = static_cast<std::int16_t>(k);
                shared::FilterNumber(key);
                k = key;
            }
        };
    }
    Pdate.KeyPress = [this](int& k) {
        if (s_.cfg.Config1.CodeSearchFirst() == "1")
            EnterMovesTo(k, Text1);
        else
            EnterMovesTo(k, Text2);
    };
    Pdate.LostFocus = [this] { Pdate.setText(shared::CheckDate(s_.core, Pdate.Text())); };
    // An amount the payment record cannot hold is refused at its box.
    TxtPinfo[0].LostFocus = [this] {
        const std::string refused = AmountRefusal(TxtPinfo[0].Text());
        if (refused.empty()) return;
        MsgBox(refused);
        TxtPinfo[0].SetFocus();
    };
    Text1.KeyPress = [this](int& k) { EnterMovesTo(k, TxtPinfo[0]); };
    Text1.LostFocus = [this] { ChooseCustomer(); };
    Text2.KeyPress = [this](int& k) { EnterMovesTo(k, TxtPinfo[0]); };
    WireNameSearch(s_, Text2, List3, 8, TxtPinfo[0]);
    WireNameMatches(Text2, List3, [this] { ChooseCustomer(); });
    List3.Click = [this] { PickFromList3(); };
    List3.ItemCheck = [this](int) { PickFromList3(); };
    List2.LostFocus = [this] { List2_LostFocus(); };
    Command1.Click = [this] { Command1_Click(); };
    Command2.Click = [this] { Command2_Click(); };
    Command3.Click = [this] { Command3_Click(); };
    Command4.Click = [this] { Unload(); };
    Command5.Click = [this] {
        CommonDialog1.setHelpFile("\\vidi32\\payment.hlp");
        CommonDialog1.setHelpCommand(cdlHelpContents);
        CommonDialog1.ShowHelp();
    };
    Command6.Click = [this] { Command6_Click(); };
}

void Payments::Form_Load() {
    shared::Core& c = s_.core;
    c.FuncCode = 15;
    s_.FormActive = 1;
    // Order numbers are linked only if the table is there and the setting is on. The flag has to
    // be known before the tables are opened, and it later decides whether the save touches the
    // order record.
    orderLink_ = os::exists(c.DataDir + "ordernum.dbf") && s_.cfg.Config1.OrderNoLink() == "1";
    OpenPaymentTables(s_, orderLink_);
    // The list index is the payment type: PayTypeName[1] becomes row 0, and the save stores the
    // index as a digit. Sorting or filtering this list would change the types stored.
    for (int i = 1; i <= 7; ++i) Combo2.AddItem(s_.PayTypeName[static_cast<std::size_t>(i)]);
    Combo2.setListIndex(0);
    Label1[13].setVisible(orderLink_);
    TxtPinfo[7].setVisible(orderLink_);
    // A blank record of full width lets field reads work before a customer has been chosen.
    s_.CustRec.assign(cu::kWidth, ' ');
    UnpaidMode = 0;
}

void Payments::Form_Unload(int&) {
    CloseEntryForm(s_);
}

void Payments::FocusCustomer() {
    if (s_.cfg.Config1.CodeSearchFirst() == "1")
        Text1.SetFocus();
    else
        Text2.SetFocus();
}

void Payments::Form_KeyDown(int& KeyCode, int) {
    switch (KeyCode) {
        case vbKeyF1:
            KeyCode = 0;
            PickCustomer(s_, Text1, TxtPinfo[0], [this] { ChooseCustomer(); });
            break;
        case vbKeyF2: {
            KeyCode = 0;
            // The box with the focus was never left: the date is completed as leaving would,
            // and a code naming another customer than the one loaded loads it instead of saving.
            Control* active = ActiveControl();
            if (active == &Pdate && !shared::Trim(Pdate.Text()).empty())
                Pdate.setText(shared::CheckDate(s_.core, Pdate.Text()));
            if ((active == &Text1 || active == &Text2 || active == &List3) &&
                OtherCustomerTyped(s_, Text1.Text())) {
                List3.setVisible(false);
                ChooseCustomer();
                break;
            }
            Command1_Click();
            break;
        }
        case vbKeyEscape:
            KeyCode = 0;
            Unload();
            break;
        default:
            break;
    }
}

// Loads the customer for the code box. CustRec and UnpaidMode must both be set before GetExistPay,
// which picks the weekly or the monthly list by the mode.
void Payments::ChooseCustomer() {
    shared::Core& c = s_.core;
    Text1.setText(shared::PadCode(Text1.Text(), 4));
    UnpaidMode = 0;
    // The padded code "0000" stands for no customer, so the lists are emptied and nothing is
    // sought.
    if (Text1.Text() == "0000") {
        List1.Clear();
        List2.Clear();
        return;
    }
    shared::SelectTag(c, ps::kCustCodeTag);
    const bool found = shared::SeekRecord(c, Text1.Text(), ps::kCustomer) == 0;
    // A code not on file gives a blank record, so the name box is cleared and does not keep the
    // former customer's name.
    s_.CustRec = found ? c.RecStr : std::string(cu::kWidth, ' ');
    s_.SearchState = 3;
    Text2.setText(shared::RTrim(FieldAt(s_.CustRec, cu::NAME)));
    s_.SearchState = 0;
    UnpaidMode = UnpaidModeOf(s_, s_.CustRec);
    GetExistPay();
}

void Payments::PickFromList3() {
    if (List3.ListIndex() < 0) return;
    const std::string line = List3.List(List3.ListIndex());
    s_.SearchState = 3;
    // The code sits at places 27 to 30 of a match row. A shorter row gives an empty code, where
    // substr could throw.
    Text1.setText(line.size() >= 31 ? line.substr(27, 4) : "");
    s_.SearchState = 0;
    ChooseCustomer();
    TxtPinfo[0].SetFocus();
    List3.setVisible(false);
}

// The information line and both lists of the customer in Text1.
void Payments::GetExistPay() {
    List1.Clear();
    List2.Clear();
    // A missing date is reported but does not stop the lists from being filled.
    if (shared::Trim(Pdate.Text()).empty()) {
        MsgBox("No date entered!");
        Pdate.SetFocus();
    }
    if (!ShowInfoLine()) return;
    // PreviousPayments fills listed_ along with the lines shown. Command2_Click finds the record
    // to delete by its row in List1, so the two must be refilled together and List1 must keep this
    // order.
    for (const std::string& line : PreviousPayments(s_, Text1.Text(), &listed_))
        List1.AddItem(line);
    for (const std::string& entry : UnpaidMode == 3 ? GetUnPaidM(s_) : GetUnpaid(s_))
        List2.AddItem(entry);
}

bool Payments::ShowInfoLine() {
    shared::Core& c = s_.core;
    shared::SelectTag(c, ps::kCustCodeTag);
    const bool found = shared::SeekRecord(c, Text1.Text(), ps::kCustomer) == 0;
    // The period is compared as text, so a value sorting above "7" marks a contract customer. This
    // is only a warning; the save makes the same test and refuses.
    if (found && FieldAt(c.RecStr, cu::INVPERIOD) > "7")
        MsgBox("Contract customer has no account to pay!", vbExclamation);
    LoadCustomer(s_);
    Label1[2].setCaption(PaymentInfoLine(s_));
    return found;
}

// Returns the texts of the ticked rows from top to bottom. Those texts are all the later steps
// get: EntryAmount, EntryPaid and the date slices read the row as displayed, so its layout is part
// of the logic.
std::vector<std::string> Payments::Ticked() const {
    std::vector<std::string> out;
    for (int i = 0; i < List2.ListCount(); ++i)
        if (List2.Selected(i)) out.push_back(List2.List(i));
    return out;
}

void Payments::List2_LostFocus() {
    double sum = 0;
    // The amount offered is what is still owed. Accounts of 50.00 with 20.00 paid and 30.00 with
    // nothing paid give 60.00. Leaving the list replaces an amount typed earlier, with zero when
    // nothing is ticked.
    for (const std::string& e : Ticked()) sum += EntryAmount(e) - EntryPaid(e);
    TxtPinfo[0].setText(shared::LTrim(FormatMoney(sum, 8)));
}

// Applies the payment to the record as stored now, found again for writing, and not to the copy
// loaded when the customer was chosen. A code that is not found changes nothing.
void Payments::UpdateCustBal(int slot) {
    shared::Core& c = s_.core;
    shared::SelectTag(c, ps::kCustCodeTag);
    if (shared::SeekForWrite(c, Text1.Text(), slot) != 0) return;
    std::string rec = c.RecStr;
    UpdateCustBalRec(rec, RoundCents(shared::NumVal(TxtPinfo[0].Text())), Ticked(), UnpaidMode,
                     c.WeekRec.WeekStartDate, c.WeekRec.WeekDay1);
    c.RecStr = rec;
    // The record number is that of the record just found, so it must be read before anything else
    // moves the table.
    const auto recNo = static_cast<std::int32_t>(xb::d4recNoLow(c.DbHandle[slot]));
    shared::StoreRecord(c, slot, recNo);
    // CustRec takes over the new balance because the credit limit test and AutoAdjust read it from
    // there after this call.
    s_.CustRec = rec;
}

void Payments::AutoAdjust(const std::string& date) {
    shared::Core& c = s_.core;
    const double b = RoundCents(shared::NumVal(FieldAt(s_.CustRec, cu::BALANCE)));
    if (b == 0 || std::fabs(b) >= kAutoAdjustLimit) return;
    const std::string code = FieldAt(s_.CustRec, cu::CODE);
    // The 82 characters are the balance (10) and the nine ageing buckets (9 x 8 = 72), which lie
    // next to each other in the record. Blanking them together keeps the ageing in step with the
    // cleared balance.
    s_.CustRec.replace(cu::BALANCE.col - 1, 82, std::string(82, ' '));
    shared::SelectTag(c, ps::kCustCodeTag);
    if (shared::SeekForWrite(c, code, ps::kCustomer) == 0) {
        c.RecStr = s_.CustRec;
        const auto recNo = static_cast<std::int32_t>(xb::d4recNoLow(c.DbHandle[ps::kCustomer]));
        shared::StoreRecord(c, ps::kCustomer, recNo);
    }
    const double adjustment = -b;
    const std::int32_t recNo = FreedRecNo(c, s_.ZeroKey, ps::kAdjust);
    const std::string num =
        shared::NextNumber(c, shared::kAdjNum,
                           shared::NumbersOnFile(c, ps::kAdjust, shared::schema::adjust::NUM.col,
                                                 shared::schema::adjust::NUM.len));
    c.RecStr = " " + code + date + FormatMoney(adjustment, 8) + "Automatic Adjustmnt" + "D" + num;
    shared::StoreRecord(c, ps::kAdjust, recNo);
    shared::PostLedger(c, s_.cfg, "2140", date, ps::kLedger, adjustment);
    shared::PostLedger(c, s_.cfg, "6060", date, ps::kLedger, -adjustment);
}

// The ticked accounts were changed since they were listed: nothing was written; the user is told
// and the lists show what is stored now. The refused amount and receipt number are cleared and
// the focus goes to the open accounts, so that no key pressed after the message books them.
void Payments::ShowChangedMeanwhile(const std::string& code) {
    setMousePointer(vbDefault);
    MsgBox(shared::ChangedMeanwhileText("the open accounts of customer " + code), vbExclamation);
    GetExistPay();
    TxtPinfo[0].setText("");
    TxtPinfo[6].setText("");
    // With no open account left there is nothing to tick, so the focus goes to the customer box
    // instead.
    if (List2.ListCount() > 0)
        List2.SetFocus();
    else
        FocusCustomer();
}

// Save: the payment, its cheque details, balance and ageing, ledger, allocation, adjustment,
// summary and order number, all under the update lock.
void Payments::Command1_Click() {
    shared::Core& c = s_.core;
    // The lock is taken before anything is checked, so what the checks read cannot be changed by
    // another holder of the lock before the writes.
    shared::UpdateLock lock = LockForSave(s_, *this);
    if (!lock) return;
    shared::ReadClosedDateAgain(c, s_.ClosedDate);  // a week closed meanwhile counts
    setMousePointer(vbHourglass);
    std::string msg, date;
    // The code box is taken padded, as leaving it pads it.
    if (!shared::Trim(Text1.Text()).empty()) Text1.setText(shared::PadCode(Text1.Text(), 4));
    if (shared::RTrim(Pdate.Text()).empty()) {
        msg = "You must specify a Valid Date!";
    } else {
        date = shared::DmyToYmd(Pdate.Text());
        // Dates are yyyymmdd text. The closed date itself is already closed, and the last day of
        // the current week is still allowed.
        if (date <= s_.ClosedDate)
            msg = "Period has been closed!";
        else if (date > c.WeekRec.WeekEndDate)
            msg = "Cannot enter future date!";
    }
    if (msg.empty()) {
        shared::SelectTag(c, ps::kCustCodeTag);
        if (shared::Trim(Text1.Text()).empty() ||
            shared::SeekRecord(c, Text1.Text(), ps::kCustomer) != 0) {
            msg = "Customer Not Found!";
        } else {
            // The record is read again under the lock, so the trial calculation below starts from
            // the balance as stored.
            s_.CustRec = c.RecStr;
            if (FieldAt(s_.CustRec, cu::INVPERIOD) > "7")
                msg = "Contract customer has no account to pay!";
        }
    }
    if (s_.UserLevel > 3) msg = "You have No Access to this function!";
    if (msg.empty()) msg = AmountRefusal(TxtPinfo[0].Text());
    if (msg.empty()) {
        // A trial run on a copy, with the same amount, ticks, mode and weeks as UpdateCustBal uses
        // later. A balance or bucket that would not fit is refused here, before the first write.
        std::string after = s_.CustRec;
        UpdateCustBalRec(after, RoundCents(shared::NumVal(TxtPinfo[0].Text())), Ticked(),
                         UnpaidMode, c.WeekRec.WeekStartDate, c.WeekRec.WeekDay1);
        msg = AccountRefusal(after);
    }
    if (!msg.empty()) {
        // The lock is released before the message, so nobody else waits while the box stands open.
        lock.Release();
        setMousePointer(vbDefault);
        MsgBox(msg);
        return;
    }

    const double amount = RoundCents(shared::NumVal(TxtPinfo[0].Text()));
    const std::string code = FieldAt(s_.CustRec, cu::CODE);
    const std::vector<std::string> ticked = Ticked();
    // The accounts ticked are paid only while they are still open as listed: another PC or a
    // run may have paid them since.
    if (!StillOpen(s_, UnpaidMode, ticked)) {
        lock.Release();
        ShowChangedMeanwhile(code);
        return;
    }
    // Audit lines are appended, never put back: written once the payment stands.
    auto audit = [&] {
        shared::WriteAudit(c.DataDir, s_.Today, s_.UserName, c.Clock,
                           shared::AuditAmounts(code, shared::auditop::kCustPayment, date, 0, amount));
    };
    // Ends the save early by committing what has been written and then telling the user. It
    // returns false when the commit fails, so a caller can hold back steps that need a completed
    // save.
    auto fail = [&](const std::string& text) {
        if (!shared::CommitSave(lock, *this)) return false;
        setMousePointer(vbDefault);
        MsgBox(text);
        return true;
    };
    const char type = static_cast<char>('0' + Combo2.ListIndex());
    std::string last;
    try {
        const std::int32_t payRec = FreedRecNo(c, s_.ZeroKey, ps::kPayment);
        // The record is built by position, so both texts are padded to their full width; a short
        // reference would shift the receipt number.
        TxtPinfo[5].setText(shared::PadRight(TxtPinfo[5].Text(), 1));
        TxtPinfo[6].setText(shared::PadRight(TxtPinfo[6].Text(), 6));
        std::string payNum;
        // This inner catch covers the payment number alone. No payment record is stored yet, so
        // the message can say that nothing has been saved; the same error type from a later step
        // reaches the outer catch and gets another text.
        try {
            payNum = shared::NextNumber(
                c, shared::kPayNum,
                shared::NumbersOnFile(c, ps::kPayment, shared::schema::cpayment::PAYNUM.col,
                                      shared::schema::cpayment::PAYNUM.len, "PAYNUM"));
        } catch (const os::Error& e) {
            fail("The payment number could not be taken!  " + shared::CounterFileText(e) +
                 "  Nothing has been saved.");
            return;
        }
        c.RecStr = " " + code + date + FormatMoney(amount, 8) + type + payNum + TxtPinfo[5].Text() +
                   TxtPinfo[6].Text();
        shared::StoreRecord(c, ps::kPayment, payRec);

        if (type == '1') {
            const std::string cheque = TxtPinfo[1].Text();
            // The first six characters of the cheque number come first and a seventh goes to the
            // end: for 1234567 the 7 is stored behind the drawer, where the report's ChequePart
            // reads it as CHEQUENO7. A shorter number leaves a blank there.
            const std::string detail =
                shared::PadRight(cheque, 6) + shared::PadRight(TxtPinfo[2].Text(), 15) +
                shared::PadRight(TxtPinfo[3].Text(), 15) +
                shared::PadRight(TxtPinfo[4].Text(), 19) +
                (cheque.size() == 7 ? cheque.substr(6, 1) : std::string(" "));
            // A cheque without any details typed gets no detail record. The report then prints
            // blanks in those columns.
            if (!shared::Trim(detail).empty()) {
                const std::int32_t recNo = FreedRecNo(c, "0000000", ps::kPayDet);
                c.RecStr = " " + payNum + detail;
                shared::StoreRecord(c, ps::kPayDet, recNo);
            }
        }
        // A payment of zero is still recorded and allocated, but it moves neither the balance nor
        // the ledger.
        if (amount != 0) {
            UpdateCustBal(ps::kCustomer);
            // Lifts an automatic suspension once the new balance is below the credit limit. It
            // follows UpdateCustBal because it compares the reduced balance, and a balance equal
            // to the limit stays suspended. Only a customer with an autosusp record is looked at,
            // so one suspended without such a record is left alone.
            if (s_.cfg.Config3.StopOverLimit() == "1" &&
                shared::SeekForWrite(c, code, ps::kAutoSusp) == 0) {
                // The record and its number are saved first, because the creditor seek that
                // follows replaces c.RecStr.
                std::string susp = c.RecStr;
                const auto suspNo =
                    static_cast<std::int32_t>(xb::d4recNoLow(c.DbHandle[ps::kAutoSusp]));
                if (shared::SeekForWrite(c, code, ps::kCreditor) == 0 &&
                    shared::NumVal(FieldAt(c.RecStr, shared::schema::creditor::CREDLIMIT)) >
                        shared::NumVal(FieldAt(s_.CustRec, cu::BALANCE))) {
                    shared::PutField(susp, shared::schema::autosusp::CODE, "0000");
                    c.RecStr = susp;
                    shared::StoreRecord(c, ps::kAutoSusp, suspNo);
                    if (FieldAt(s_.CustRec, cu::SUSPENDED) == "1") {
                        shared::PutField(s_.CustRec, cu::SUSPENDED, " ");
                        shared::SelectTag(c, ps::kCustCodeTag);
                        if (shared::SeekForWrite(c, code, ps::kCustomer) == 0) {
                            c.RecStr = s_.CustRec;
                            const auto recNo = static_cast<std::int32_t>(
                                xb::d4recNoLow(c.DbHandle[ps::kCustomer]));
                            shared::StoreRecord(c, ps::kCustomer, recNo);
                        }
                    }
                }
            }
            // The two postings cancel out: a payment of 100 puts -100 on 2140 and +100 on 2110.
            // Command2_Click posts the same pair with the signs turned, so a change here needs the
            // same change there.
            shared::PostLedger(c, s_.cfg, "2140", date, ps::kLedger, -amount);
            shared::PostLedger(c, s_.cfg, "2110", date, ps::kLedger, amount);
        }
        Allocation a;
        a.code = code;
        a.payNum = payNum;
        a.payDate = date;
        a.amount = amount;
        a.autoAdjust = Check1.Value() == vbChecked;
        a.mode = UnpaidMode;
        a.cashDaily = IsCashDaily(s_.CustRec);
        // The date returned by the allocation, and not the payment date, goes into the automatic
        // adjustment and the order record.
        last = AllocatePayment(s_, ticked, a);
        if (a.autoAdjust) AutoAdjust(last);
        // Puts the sales lines back on the tag the form expects. The error paths do the same, so
        // that a failed save does not leave another order behind.
        UseTag(s_, ps::kLines, ps::kLinesPaidTag);
        if (s_.cfg.Config1.SummaryOn() == "1")
            shared::UpdateSummary(c, ps::kSummary, date + FieldAt(s_.CustRec, cu::ROUNDNO(1)),
                                  std::string(48, ' ') + FormatMoney(amount, 8));
        const std::string order = shared::Trim(TxtPinfo[7].Text());
        if (orderLink_ && !order.empty() &&
            shared::SeekForWrite(c, code + shared::PadRight(order, 16), ps::kOrderNum) == 0) {
            namespace on = shared::schema::ordernum;
            const std::string found = c.RecStr;
            const double earlier = shared::FieldVal(found, on::PAIDAMOUNT.col);
            // An order with an amount already paid gets record number 0 in place of the found one,
            // so the line of the earlier payment is not overwritten.
            const auto recNo = static_cast<std::int32_t>(
                earlier != 0 ? 0 : xb::d4recNoLow(c.DbHandle[ps::kOrderNum]));
            // The order counts as fully paid once this and the earlier amount reach it: an order
            // of 100 with 60 paid before and 40 now is marked "1". Rounding to cents keeps a tiny
            // binary remainder from leaving it open.
            const bool full =
                shared::NumVal(FieldAt(found, on::ORDERAMT)) <= RoundCents(earlier + amount);
            c.RecStr = found.substr(0, 39) + last + FormatMoney(amount, 8) +
                       shared::PadRight(TxtPinfo[1].Text(), 8) + (full ? "1" : "0");
            shared::StoreRecord(c, ps::kOrderNum, recNo);
        }
    } catch (const shared::WriteFailed& e) {
        UseTag(s_, ps::kLines, ps::kLinesPaidTag);
        shared::SaveFailed(lock, *this, e);
        return;
    } catch (const os::Error&) {
        UseTag(s_, ps::kLines, ps::kLinesPaidTag);
        if (fail("The adjustment number could not be taken!  The payment is saved without it.")) audit();
        return;
    }
    if (!shared::CommitSave(lock, *this)) return;
    audit();
    setMousePointer(vbDefault);
    MsgBox("Information Saved!");
    // Only the amount, the cheque number and the customer are cleared. Date, payment type, bank,
    // branch, drawer and the remaining boxes keep their contents for the next payment.
    TxtPinfo[0].setText("");
    TxtPinfo[1].setText("");
    List1.Clear();
    List2.Clear();
    // State 3 marks the change as made by the program, as in ChooseCustomer, so that clearing the
    // name does not count as typing a search.
    s_.SearchState = 3;
    Text1.setText("");
    Text2.setText("");
    s_.SearchState = 0;
    // The code box is empty: no customer's balance or address stays on show.
    Label1[2].setCaption("");
    FocusCustomer();
}

// Remove from Unpaid List: the ticked accounts marked paid, without a payment; one without sales
// lines has nothing to mark, stays listed and is named.
void Payments::Command3_Click() {
    // This needs a stricter level than saving or deleting a payment: level 3 may do those but not
    // this.
    if (s_.UserLevel > 2) {
        MsgBox("You have No Access to this function!");
        return;
    }
    shared::UpdateLock lock = LockForSave(s_, *this);
    if (!lock) return;
    // The same test as in the save: an account paid or changed since it was listed stops the whole
    // removal before any line is marked.
    if (!StillOpen(s_, UnpaidMode, Ticked())) {
        lock.Release();
        ShowChangedMeanwhile(FieldAt(s_.CustRec, cu::CODE));
        return;
    }
    Allocation a;
    a.code = FieldAt(s_.CustRec, cu::CODE);
    a.mode = UnpaidMode;
    a.cashDaily = IsCashDaily(s_.CustRec);
    const std::vector<std::string> ticked = Ticked();
    std::vector<std::string> left;
    try {
        // The allocation carries no payment number or amount here, only customer, mode and the
        // cash setting. The result names the accounts that could not be marked.
        left = RemoveFromUnpaid(s_, ticked, a);
    } catch (const shared::WriteFailed& e) {
        UseTag(s_, ps::kLines, ps::kLinesPaidTag);
        shared::SaveFailed(lock, *this, e);
        return;
    }
    UseTag(s_, ps::kLines, ps::kLinesPaidTag);
    if (!shared::CommitSave(lock, *this)) return;
    // Nothing marked: the lists still show what is stored, for the clerk to pay.
    if (!left.empty() && left.size() == ticked.size()) {
        MsgBox("Nothing removed from Unpaid list.\r\n" + NotRemovedText(left), vbExclamation);
        return;
    }
    List1.Clear();
    List2.Clear();
    Text1.SetFocus();
    if (left.empty())
        MsgBox("Selected Accounts removed from Unpaid list.");
    else
        MsgBox(
            "Selected Accounts removed from Unpaid list, but not all.\r\n" + NotRemovedText(left),
            vbExclamation);
}

// Previous Payments Report of the customer in Text1.
void Payments::Command6_Click() {
    shared::Core& c = s_.core;
    // LinkedPay is opened without arguments, so the code and the customer record are handed over
    // through the shared state.
    s_.PickedCode = Text1.Text();
    shared::SelectTag(c, ps::kCustCodeTag);
    if (shared::Trim(Text1.Text()).empty() ||
        shared::SeekRecord(c, Text1.Text(), ps::kCustomer) != 0) {
        MsgBox("Select customer first!");
        return;
    }
    s_.CustRec = c.RecStr;
    s_.OpenForm("LinkedPay");
}

// Delete Payment, asked first: the payment picked in List1 freed with its cheque details and
// allocation, the parts given back by the weeks they paid, the paid flags reset, ledger and
// summary reversed, and the clerk told what was taken back.
void Payments::Command2_Click() {
    shared::Core& c = s_.core;
    std::string msg;
    if (List1.ListIndex() < 0) msg = "No Payment has been selected!";
    if (s_.UserLevel > 3) msg = "You have No Access to this function!";
    if (!msg.empty()) {
        MsgBox(msg);
        return;
    }
    // One click would take a payment back unseen: the clerk is asked first, No the default.
    const std::string line = List1.List(List1.ListIndex());
    // The row is read by position: the date in the first 10 characters and the amount from column
    // 12. A change to the lines of PreviousPayments has to be followed here.
    const std::string payment = "the payment of " +
                                shared::LTrim(FormatMoney(shared::FieldVal(line, 12), 8)) + " of " +
                                line.substr(0, 10);
    if (MsgBox("Delete " + payment + "?  Proceed?", vbYesNo + vbQuestion + vbDefaultButton2) !=
        vbYes)
        return;
    setMousePointer(vbHourglass);
    // The lock is taken after the question, so it is not held while the clerk thinks. In return
    // the payment has to be compared with the stored record below.
    shared::UpdateLock lock = LockForSave(s_, *this);
    if (!lock) {
        setMousePointer(vbDefault);
        return;
    }
    // The very payment the line shows, as listed: its customer, its number and its record.
    const auto at = static_cast<std::size_t>(List1.ListIndex());
    const bool listed = at < listed_.Records().size();
    // This is a copy, because GetExistPay refills listed_ and the values are still needed for the
    // message.
    const shared::StampedRecord shown = listed ? listed_.Records()[at] : shared::StampedRecord{};
    const std::string now = listed ? shared::StoredNow(c, shown) : "";
    const std::string code = FieldAt(shown.bytes, cp::CUSTCODE);
    const std::string num = FieldAt(shown.bytes, cp::PAYNUM);
    // The stored record must match the listed one in full. A changed amount or type would
    // otherwise be reversed with outdated figures.
    if (!listed || now != shown.bytes) {
        lock.Release();
        setMousePointer(vbDefault);
        // The same payment changed, or none of that customer and number in its place.
        const bool same = listed && now.size() == shown.bytes.size() && now[0] == shown.bytes[0] &&
                          FieldAt(now, cp::CUSTCODE) == code && FieldAt(now, cp::PAYNUM) == num;
        if (same)
            MsgBox(shared::ChangedMeanwhileText(payment + " of customer " + code), vbExclamation);
        else
            MsgBox("Payment not found! Deleted by another user?", vbExclamation);
        GetExistPay();
        return;
    }
    const std::string date = FieldAt(shown.bytes, cp::DATE);
    const double amount = RoundCents(shared::NumVal(FieldAt(shown.bytes, cp::PAYAMOUNT)));
    const auto payRec = shown.recNo;
    double remaining = 0;  // the part no account held
    try {
        auto writeOver = [&](int slot, std::int32_t recNo, const std::string& rec) {
            c.RecStr = rec;
            shared::StoreRecord(c, slot, recNo);
        };
        // Writing the zero key frees the record; the save looks for that same key with FreedRecNo
        // to use the place again.
        writeOver(ps::kPayment, payRec, " " + s_.ZeroKey + std::string(17, ' '));
        // The cheque details hold the number alone: another payment of the number (given
        // twice) keeps its own.
        UseTag(s_, ps::kPayment, ps::kPaymentNumTag);
        // The payment itself has just been freed, so a hit here can only be another payment with
        // the same number. Sought before the write above, it would find the payment being deleted.
        const bool numberHeld = shared::SeekRecord(c, num, ps::kPayment) == 0;
        UseTag(s_, ps::kPayment, ps::kPaymentCustTag);
        shared::FreeChequeDetails(c, ps::kPayDet, num, FieldAt(shown.bytes, cp::PAYTYPE) == "1",
                                  numberHeld);
        if (amount != 0) {
            shared::PostLedger(c, s_.cfg, "2140", date, ps::kLedger, amount);
            shared::PostLedger(c, s_.cfg, "2110", date, ps::kLedger, -amount);
        }
        // Each part goes back onto the balance by the account it paid, and the account's lines
        // are unpaid again (part paid while another payment holds part of it).
        const double freed =
            TakeBackPayment(s_, code, num, UnpaidMode, [&](double part, const std::string& d) {
                shared::AddToCustBal(c, code, part, ps::kCustomer, d);
            });
        // With a payment of 100 of which 70 had gone to accounts, 30 remains. That part has no
        // account to go back to and returns to the balance under the payment's own date.
        remaining = amount - freed;
        UseTag(s_, ps::kLines, ps::kLinesPaidTag);
        UseTag(s_, ps::kPayInv, ps::kPayInvDateTag);
        if (RoundCents(remaining) != 0)
            shared::AddToCustBal(c, code, remaining, ps::kCustomer, date);
        // The summary gets the negative amount under the same kind of key as the save, date and
        // round, which cancels the earlier entry.
        if (s_.cfg.Config1.SummaryOn() == "1")
            shared::UpdateSummary(c, ps::kSummary, date + FieldAt(s_.CustRec, cu::ROUNDNO(1)),
                                  std::string(48, ' ') + FormatMoney(-amount, 8));
    } catch (const shared::WriteFailed& e) {
        UseTag(s_, ps::kLines, ps::kLinesPaidTag);
        UseTag(s_, ps::kPayInv, ps::kPayInvDateTag);
        shared::SaveFailed(lock, *this, e);
        return;
    }
    if (!shared::CommitSave(lock, *this)) return;
    // Logged once the deletion stands (audit lines are appended, never put back).
    shared::WriteAudit(
        c.DataDir, s_.Today, s_.UserName, c.Clock,
        shared::AuditAmounts(code, shared::auditop::kDeletePayment, date, amount, 0));
    setMousePointer(vbDefault);
    List1.Clear();
    List2.Clear();
    // The balance as stored after the delete.
    ShowInfoLine();
    // What was taken back: the whole amount onto the balance, and how much of it onto the
    // accounts it had paid.
    const double onAccounts = RoundCents(amount - remaining);
    std::string back = "Deleted " + payment + ": back on the balance of customer " + code;
    if (onAccounts != 0)
        back += ", " + shared::LTrim(FormatMoney(onAccounts, 8)) + " of it on the accounts it paid";
    MsgBox(back + ".");
    FocusCustomer();
}

}  // namespace vezo
