// The supplier payments form: layout, load, the keys, the list of previous payments, the save
// (payment record, audit line, balance, ledger 3110 and 2110, details record) and the delete
// that reverses them, each under the update lock.
#include "vezo/suppliers/Spayment.h"

#include <cmath>

#include "platform/forms/Constants.h"
#include "platform/xbase/Calls.h"
#include "shared/postings/Audit.h"
#include "shared/postings/LedgerPostings.h"
#include "shared/records/DateEntry.h"
#include "shared/records/RecordFields.h"
#include "shared/records/Tables.h"
#include "shared/records/WriteChecks.h"
#include "shared/reports/ReportFile.h"
#include "shared/schema/Tables.h"
#include "shared/text/DateHelpers.h"
#include "shared/text/FieldLimits.h"
#include "shared/text/TextHelpers.h"
#include "vezo/core/PickLists.h"
#include "vezo/core/SaveLock.h"
#include "vezo/core/Slots.h"
#include "vezo/core/State.h"
#include "vezo/suppliers/FreedRecords.h"
#include "vezo/suppliers/TransactionList.h"

namespace vezo {

namespace {

namespace pay = shared::schema::spayment;
namespace sup = shared::schema::supplier;
using shared::FieldAt;
using shared::engine::Mid;

// The details slot is opened only when DetailsOn is true, so each use of it has to ask that first.
constexpr int kSuppSlot = 1, kDetailSlot = 5, kPaySlot = 6, kLedgerSlot = 7;
// A short record is the deletion mark 1, code 4, date 8, amount 8 and cheque 7, together 28. The
// extended one adds a 10-character amount, so a greater width tells the two apart.
constexpr int kShortWidth = 28;
constexpr const char* kNoAccess = "You have No Access to this function!";

// The amount a payment record holds: the 10-character amount of the extended record when it is
// at least a cent, else the 8-character one.
double StoredAmount(const std::string& rec, bool extended) {
    // An amount such as 123456.78 needs nine characters, so only the wide field can hold it whole.
    // A wide field that is blank or zero falls through to the short one, and fabs lets negative
    // amounts count as filled.
    if (extended) {
        const double wide = shared::NumVal(FieldAt(rec, pay::PAYAMT10));
        if (std::fabs(wide) >= 0.01) return wide;
    }
    return shared::NumVal(FieldAt(rec, pay::PAYAMOUNT));
}

}  // namespace

// Sets the form up for the short record without details; Form_Load widens or shows controls once
// it knows the table and the configuration.
Spayment::Spayment(State& s) : Form(s.core.Rt, "Spayment"), s_(s) {
    setCaption("Supplier Payments");
    setKeyPreview(true);
    setBorderStyle(forms::vbFixedSingle);
    Move(0, 0, 7200, 6300);

    const char* captions[5] = {"Date", "Supplier", "Amount", "Cheque No.", "Details"};
    for (int i = 0; i < 5; ++i) {
        Label1[i].setCaption(captions[i]);
        // The rows are 400 apart, from 280 to 1880, each label 40 below the top of its box to line
        // up with the text.
        Label1[i].Move(240, 280 + i * 400, 1215, 255);
    }
    Text1[0].Move(1560, 240, 1335, 315);
    Text1[0].setMaxLength(10);
    // Only list entries can be chosen, so the first four characters of Text can be taken as the
    // supplier code without looking at ListIndex.
    Combo1.setStyle(forms::vbComboDropDownList);
    Combo1.setFontName("Courier New");
    Combo1.Move(1560, 640, 5295, 315);
    Text1[1].Move(1560, 1040, 975, 315);
    // The width of the short amount field; Form_Load raises it to 10 when the table has the wide
    // one.
    Text1[1].setMaxLength(8);
    Text1[2].Move(1560, 1440, 975, 315);
    // Matches the 7 characters the save pads the cheque number to, which is also part of the key
    // of the details record.
    Text1[2].setMaxLength(7);
    Text1[3].Move(1560, 1840, 4095, 315);
    Text1[3].setMaxLength(32);
    // Label and box stay hidden together until Form_Load finds the details switched on.
    Label1[4].setVisible(false);
    Text1[3].setVisible(false);
    Label1[5].setCaption("Previous Payments");
    Label1[5].Move(240, 2320, 3015, 255);
    Label1[6].setCaption("Date         Amount    Cheque No.");
    Label1[6].setFontName("Courier New");
    Label1[6].Move(240, 2580, 4455, 255);
    List1.setFontName("Courier New");
    List1.setFontSize(9);
    List1.Move(240, 2840, 4455, 2100);
    Command1.setCaption("Sa&ve");
    Command1.Move(240, 5160, 1335, 435);
    Command2.setCaption("&Delete  Payment");
    Command2.Move(1800, 5160, 2175, 435);
    Command3.setCaption("E&xit");
    Command3.Move(5520, 5160, 1335, 435);
    Text1[0].setTabIndex(0);
    Combo1.setTabIndex(1);
    // Text1[1] to Text1[3] take the places 2 to 4, since the supplier box sits at 1 between the
    // date and the amount.
    for (int i = 1; i < 4; ++i) Text1[i].setTabIndex(i + 1);
    Command1.setTabIndex(5);
    Command2.setTabIndex(6);
    Command3.setTabIndex(7);
    List1.setTabIndex(8);

    using forms::TextBox;
    Text1.on(&TextBox::GotFocus, [this](int i) {
        Text1[i].setSelStart(0);
        Text1[i].setSelLength(static_cast<int>(Text1[i].Text().size()));
    });
    Text1.on(&TextBox::KeyPress, [this](int i, int& k) { Text1_KeyPress(i, k); });
    Text1.on(&TextBox::LostFocus, [this](int i) {
        if (i == 0) Text1[0].setText(shared::CheckDate(s_.core, Text1[0].Text()));
    });
    Combo1.KeyPress = [this](int& k) { EnterMovesTo(k, Text1[1]); };
    // Leaving the supplier box fills the list, which is why save and delete can empty it and send
    // the focus back there.
    Combo1.LostFocus = [this] { ExistSpayments(); };
    Command1.Click = [this] { Command1_Click(); };
    Command2.Click = [this] { Command2_Click(); };
    Command3.Click = [this] { Unload(); };
}

// Asked at load, on Enter, at save and at delete. The answer must not change while the form is
// open, because slot 5 is opened only at load.
bool Spayment::DetailsOn() const {
    return s_.cfg.Config3.SuppPayDetails() == "1";
}

void Spayment::Form_Load() {
    shared::Core& c = s_.core;
    shared::OpenTable(c, "supplier", kSuppSlot, "CODE", 1);
    FillPickList(s_, kSuppSlot, 33);
    if (Combo1.ListCount() > 0) Combo1.setListIndex(0);
    shared::OpenTable(c, "Spayment", kPaySlot, "CODE", 16);
    // The width can be read only after the table is open. It decides for as long as the form is
    // open which amount width is accepted, written and read back.
    extended_ = xb::d4recWidth_v(c.DbHandle[kPaySlot]) > kShortWidth;
    if (extended_) {
        Text1[1].setMaxLength(10);
        Text1[1].Move(1560, 1040, 1215, 315);
    }
    if (DetailsOn()) {
        shared::OpenTable(c, "SPdetail", kDetailSlot, "CODE", 15);
        Label1[4].setVisible(true);
        Text1[3].setVisible(true);
    }
    // No pick list is filled from the ledger here, because a payment moves two fixed accounts,
    // 3110 and 2110.
    shared::OpenTable(c, "genled", kLedgerSlot, "CODE", 7);
    Text1[0].setText("");
}

void Spayment::Form_Unload(int& /*Cancel*/) {
    CloseTables(s_);
}

void Spayment::Form_KeyDown(int& KeyCode, int /*Shift*/) {
    // The key runs the same method as the Save button, so it passes the same access and limit
    // checks.
    if (supp::EscapeOrF2(s_.core, *this, KeyCode, {&Text1[0]})) Command1_Click();
}

void Spayment::Text1_KeyPress(int Index, int& KeyAscii) {
    switch (Index) {
        case 0:
            EnterMovesTo(KeyAscii, Combo1);
            break;
        case 1:
            EnterMovesTo(KeyAscii, Text1[2]);
            break;
        case 2:
            // With details off their box is invisible, so Enter has to go straight to the Save
            // button.
            if (DetailsOn())
                EnterMovesTo(KeyAscii, Text1[3]);
            else
                EnterMovesTo(KeyAscii, Command1);
            break;
        default:
            EnterMovesTo(KeyAscii, Command1);
            break;
    }
}

// The supplier's payments newest first: date (1-10), amount (12-19) and cheque (23-29).
void Spayment::ExistSpayments() {
    // The null pointer takes the place of a closing date, so the list is not limited to the open
    // periods.
    supp::ListTransactions(s_, List1, listed_, Mid(Combo1.Text(), 1, 4), kSuppSlot, kPaySlot,
                           nullptr, [](const std::string& rec) {
                               return shared::YmdToDmy(FieldAt(rec, pay::DATE)) + " " +
                                      FieldAt(rec, pay::PAYAMOUNT) + "   " +
                                      FieldAt(rec, pay::CHEQNUM);
                           });
}

void Spayment::Command1_Click() {
    shared::Core& c = s_.core;
    // The lock is taken before the checks, so the supplier and the ledger months are checked in
    // the state they are then written in. Every refusal below must leave through save.Stop.
    supp::SaveFrame save(s_, *this);
    if (!save) return;

    const std::string code = Mid(Combo1.Text(), 1, 4);
    // Stored, posted and told alike: the amount in cents.
    const double amount = shared::RoundCents(shared::NumVal(Text1[1].Text()));
    // The limit follows the table: 8 characters hold up to 99999.99, 10 characters up to
    // 9999999.99.
    const int amountWidth = extended_ ? pay::PAYAMT10.width : pay::PAYAMOUNT.width;
    std::string message;
    // The first failing test of this chain gives the message. ToInt turns away an empty or zero
    // code before any seek is made.
    if (shared::RTrim(Text1[0].Text()).empty())
        message = "Must enter Date!";
    else if (shared::ToInt(code) == 0 || shared::SeekRecord(c, code, kSuppSlot) != 0)
        message = "No Supplier!";
    else if (amount == 0)
        message = "No amount has been specified!";
    else
        message = shared::OverFieldLimit("The amount", amount, {amountWidth, 2});
    // An empty message proves that the seek succeeded, so RecStr is the supplier's. It is copied
    // before the limit checks can read other records.
    if (message.empty()) s_.CustRec = c.RecStr;
    // What the supplier's balance and the ledger months the payment moves cannot hold.
    const std::string date = shared::DmyToYmd(Text1[0].Text());
    // The amount goes in negated, since a payment lowers what is owed: 250.00 less 100.00 leaves
    // 150.00.
    if (message.empty()) message = shared::SuppBalOverLimit(c, code, -amount);
    for (const char* account : {"3110", "2110"})
        if (message.empty())
            message = shared::LedgerOverLimit(c, s_.cfg, account, date, kLedgerSlot, -amount);
    // Placed last so that it replaces any other message: a user without access learns nothing
    // about the entry.
    if (s_.UserLevel > 4) message = kNoAccess;
    if (!message.empty()) return save.Stop(message);

    // Padded once and used in both records, so the delete can find the details by code, date and
    // cheque put together.
    const std::string cheque = shared::PadRight(Text1[2].Text(), 7);
    // The short amount is written in both layouts, and the extended record carries the wide one at
    // its end. The order must be that of the table's columns.
    std::string rec = " " + code + date + shared::FormatMoney(amount, 8) + cheque;
    if (extended_) rec += shared::FormatMoney(amount, 10);
    try {
        // The first write of the save. When it fails, the throw skips the audit, balance and
        // ledger.
        if (const int rc = supp::WriteReusingFreed(c, kPaySlot, rec); rc != 0)
            throw shared::FailureOf(c, kPaySlot, rc,
                                    "The payment could not be written!  Nothing has been saved.");
        // The two amounts are before and after: 0 and the payment here, the payment and 0 when it
        // is deleted.
        shared::WriteAudit(
            c.DataDir, s_.Today, s_.UserName, c.Clock,
            shared::AuditAmounts(code, shared::auditop::kSuppPayment, date, 0, amount));
        // The balance and both accounts move the same way: a payment of 100.00 takes 100.00 off
        // each.
        shared::AddToSuppBal(c, s_.CustRec, -amount);
        shared::PostLedger(c, s_.cfg, "3110", date, kLedgerSlot, -amount);
        shared::PostLedger(c, s_.cfg, "2110", date, kLedgerSlot, -amount);
        // Blank details write no record, so a payment without one is normal and the delete has to
        // allow for it.
        if (DetailsOn() && !shared::Trim(Text1[3].Text()).empty())
            shared::CheckStored(c, kDetailSlot,
                                supp::WriteReusingFreed(c, kDetailSlot,
                                                        " " + code + date + cheque +
                                                            shared::PadRight(Text1[3].Text(), 32)));
    } catch (const shared::WriteFailed& e) {
        return save.Failed(e);
    }
    // Without a true End the boxes keep the entry and no success is told.
    if (!save.End()) return;
    MsgBox("Information Saved.");

    // Reads the supplier back after the postings, so the entry in the box shows the balance on
    // file.
    shared::SeekRecord(c, code, kSuppSlot);
    s_.CustRec = c.RecStr;
    supp::ReplaceEntry(Combo1, supp::SupplierEntry(c.RecStr));
    // The date stays, ready for the next payment of the same day.
    Text1[1].setText("");
    Text1[2].setText("");
    if (DetailsOn()) Text1[3].setText("");
    List1.Clear();
    Combo1.SetFocus();
}

void Spayment::Command2_Click() {
    shared::Core& c = s_.core;
    const int item = List1.ListIndex();
    if (item < 0) {
        MsgBox("No Payment has been selected!");
        return;
    }
    // Level 4 may save a payment but not delete one.
    if (s_.UserLevel >= 4) {
        MsgBox(kNoAccess);
        return;
    }
    const std::string code = Mid(Combo1.Text(), 1, 4);
    // The hourglass has to be set back as soon as DeleteListed returns, before any of the returns
    // below.
    setMousePointer(forms::vbHourglass);
    // The payment the line shows, by its record: never another of the same date, cheque and
    // amount.
    const std::optional<std::string> failure = supp::DeleteListed(
        s_, *this, List1, listed_, item, code, kSuppSlot,
        "The payment could not be deleted!  Nothing has been changed.",
        [this, &c, &code](const std::string& rec, const std::string& date) {
            // Taken from the record through StoredAmount, because the list line shows the short
            // amount only.
            const double amount = StoredAmount(rec, extended_);
            shared::WriteAudit(
                c.DataDir, s_.Today, s_.UserName, c.Clock,
                shared::AuditAmounts(code, shared::auditop::kDeleteSPaymt, date, amount, 0));
            // These three undo the save exactly: each gets the amount back with the opposite sign,
            // dated as the payment was, so the same ledger month is corrected.
            shared::AddToSuppBal(c, s_.CustRec, amount);
            shared::PostLedger(c, s_.cfg, "2110", date, kLedgerSlot, amount);
            shared::PostLedger(c, s_.cfg, "3110", date, kLedgerSlot, amount);
            // The details record of exactly that supplier, date and cheque.
            const std::string cheque = FieldAt(rec, pay::CHEQNUM);
            // DetailsOn is tested first so that an unopened slot is never sought. Finding no
            // record is no error, and the payment is still deleted.
            if (DetailsOn() && shared::SeekForWrite(c, code + date + cheque, kDetailSlot) == 0) {
                // The number is that of the record just found, so it is taken before anything can
                // move the slot to another one.
                const long detNo = xb::d4recNoLow(c.DbHandle[kDetailSlot]);
                if (const int rc = supp::FreeRecord(c, kDetailSlot, detNo, c.RecStr, true); rc != 0)
                    throw shared::FailureOf(c, kDetailSlot, rc,
                                            "The payment details could not be deleted!");
            }
        });
    setMousePointer(forms::vbDefault);
    if (!failure) return;
    // A text means the delete failed. The list and the supplier's entry are built again, so the
    // form shows what is on file.
    if (!failure->empty()) {
        MsgBox(*failure);
        ExistSpayments();
        supp::ReplaceEntry(Combo1, supp::SupplierEntry(s_.CustRec));
        Combo1.SetFocus();
        return;
    }
    // The balance as stored after the delete.
    supp::ReplaceEntry(Combo1, code + " " + shared::PadRight(FieldAt(s_.CustRec, sup::NAME), 25) +
                                   " " + FieldAt(s_.CustRec, sup::BALANCE));
    // Emptying the list keeps the deleted payment from being chosen again; it fills when the
    // supplier box is left.
    List1.Clear();
    Combo1.SetFocus();
}

}  // namespace vezo
