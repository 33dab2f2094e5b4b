// The supplier invoices form: layout, load, the keys, the list of the open periods, the save
// (balance, numbered record, ledger 3110, the chosen account and 3120) and the delete that
// reverses it, each under the update lock and for the access levels that may change balances.
#include "vezo/suppliers/Sinvoice.h"

#include "platform/forms/Constants.h"
#include "platform/os/File.h"
#include "platform/xbase/Calls.h"
#include "shared/postings/LedgerPostings.h"
#include "shared/records/DateEntry.h"
#include "shared/records/FixedFiles.h"
#include "shared/records/RecordFields.h"
#include "shared/records/Tables.h"
#include "shared/records/WeekFiles.h"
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

namespace inv = shared::schema::sinvoice;
namespace sup = shared::schema::supplier;
using shared::FieldAt;
using shared::engine::Mid;

// The list's line of an invoice: date (1-10), total (11-19), GST (20-28), account (30-33),
// details (35-50) and number (55-61).
std::string InvoiceLine(const std::string& rec) {
    // The record gives each amount 8 characters and the line gives it 9, which keeps neighbouring
    // columns apart: 10 + 9 + 9 characters and a blank put the account at 30.
    return shared::YmdToDmy(FieldAt(rec, inv::DATE)) +
           shared::FormatMoney(shared::NumVal(FieldAt(rec, inv::INVTOTAL)), 9) +
           shared::FormatMoney(shared::NumVal(FieldAt(rec, inv::INVGST)), 9) + " " +
           FieldAt(rec, inv::GLCODE) + " " + FieldAt(rec, inv::INVDETAILS) + "    " +
           FieldAt(rec, inv::NUM);
}

// Form_Load opens the tables into these slots, and every later seek, write and posting names the
// same ones, so a slot changed here moves everywhere together.
constexpr int kSuppSlot = 1, kLedgerSlot = 7, kInvSlot = 9;
constexpr const char* kNoAccess = "You have No Access to this function!";

}  // namespace

// Lays out the controls and binds their events only. No table is open yet, so anything that reads
// data waits for Form_Load.
Sinvoice::Sinvoice(State& s) : Form(s.core.Rt, "Sinvoice"), s_(s) {
    setCaption("Supplier Invoices  / Expenses");
    setKeyPreview(true);
    setBorderStyle(forms::vbFixedSingle);
    Move(0, 0, 8400, 7500);

    const char* captions[6] = {"Supplier",           "Date",   "To Ledger", "TOTAL",
                               "Including  GST  of", "Details"};
    const int left[6] = {240, 240, 240, 240, 2880, 240};
    const int top[6] = {240, 640, 1040, 1440, 1440, 1840};
    for (int i = 0; i < 6; ++i) {
        Label1[i].setCaption(captions[i]);
        // Label 4 shares the row of label 3, in a second column, and needs the extra width for its
        // longer caption.
        Label1[i].Move(left[i], top[i] + 40, i == 4 ? 1815 : 1095, 255);
    }
    // This box takes typed text as well as a choice, so its Text need not match an entry.
    // SupplierCode therefore goes by the selected entry, while the ledger box below allows list
    // entries only.
    Combo1.setStyle(forms::vbComboDropDown);
    Combo1.setFontName("Courier New");
    Combo1.Move(1440, 240, 5295, 315);
    Text1[0].Move(1440, 640, 1335, 315);
    Text1[0].setMaxLength(10);
    Combo2.setStyle(forms::vbComboDropDownList);
    Combo2.setFontName("Courier New");
    Combo2.Move(1440, 1040, 4575, 315);
    Text1[1].Move(1440, 1440, 1215, 315);
    // Eight characters is also the width the record gives the total and the GST.
    Text1[1].setMaxLength(8);
    Text1[3].Move(4800, 1440, 1215, 315);
    Text1[3].setMaxLength(8);
    Command4.setCaption("Calculate GST 1/11th of Total");
    Command4.Move(6120, 1400, 2055, 435);
    Text1[2].Move(1440, 1840, 2175, 315);
    // The save pads the details to the same 16 characters, so what can be typed fits the field.
    Text1[2].setMaxLength(16);
    Label1[6].setCaption("Existing Invoices  ( Open Periods )");
    Label1[6].Move(240, 2400, 5415, 255);
    Label1[7].setCaption("Date         TOTAL   inc GST   GL   Reason");
    Label1[7].setFontName("Courier New");
    Label1[7].Move(240, 2660, 7815, 255);
    List1.setFontName("Courier New");
    List1.setFontSize(9);
    List1.Move(240, 2920, 7815, 3240);
    Command1.setCaption("Sa&ve");
    Command1.Move(240, 6360, 1335, 435);
    Command2.setCaption("&Delete Highlighted Invoice");
    Command2.Move(1800, 6360, 3015, 435);
    Command3.setCaption("E&xit");
    Command3.Move(6840, 6360, 1335, 435);
    // The tab order follows the screen and not the index: the GST box Text1[3] comes before the
    // details box Text1[2].
    Combo1.setTabIndex(0);
    Text1[0].setTabIndex(1);
    Combo2.setTabIndex(2);
    Text1[1].setTabIndex(3);
    Text1[3].setTabIndex(4);
    Command4.setTabIndex(5);
    Text1[2].setTabIndex(6);
    Command1.setTabIndex(7);

    using forms::TextBox;
    // Selecting the whole text on entry lets typing replace the old value.
    Text1.on(&TextBox::GotFocus, [this](int i) {
        Text1[i].setSelStart(0);
        Text1[i].setSelLength(static_cast<int>(Text1[i].Text().size()));
    });
    Text1.on(&TextBox::KeyPress, [this](int i, int& k) { Text1_KeyPress(i, k); });
    Text1.on(&TextBox::LostFocus, [this](int i) {
        // Only the date is rewritten on leaving; the amounts stay as typed until the save rounds
        // them.
        if (i == 0) Text1[0].setText(shared::CheckDate(s_.core, Text1[0].Text()));
    });
    Combo1.KeyPress = [this](int& k) { EnterMovesTo(k, Text1[0]); };
    // The list is filled on leaving the supplier box, so moving through its entries does not read
    // the invoices each time.
    Combo1.LostFocus = [this] { ExistSinvoice(); };
    Combo2.KeyPress = [this](int& k) { EnterMovesTo(k, Text1[1]); };
    Command1.Click = [this] { Command1_Click(); };
    Command2.Click = [this] { Command2_Click(); };
    Command3.Click = [this] { Unload(); };
    Command4.Click = [this] { Command4_Click(); };
}

// Each table has to be open in its slot before the pick list that reads from that slot is filled.
void Sinvoice::Form_Load() {
    shared::Core& c = s_.core;
    shared::OpenTable(c, "supplier", kSuppSlot, "CODE", 1);
    FillPickList(s_, kSuppSlot, 36);
    // With no suppliers on file nothing is selected; SupplierCode then returns "" and both save
    // and delete stop.
    if (Combo1.ListCount() > 0) Combo1.setListIndex(0);
    shared::OpenTable(c, "genled", kLedgerSlot, "CODE", 17);
    FillPickList(s_, kLedgerSlot, 21);
    if (Combo2.ListCount() > 0) Combo2.setListIndex(0);
    shared::OpenTable(c, "Sinvoice", kInvSlot, "CODE", 19);
}

void Sinvoice::Form_Unload(int& /*Cancel*/) {
    CloseTables(s_);
}

void Sinvoice::Form_KeyDown(int& KeyCode, int /*Shift*/) {
    // KeyPreview lets the form see the key before the focused control does. A true result runs the
    // same save as the button, with the same checks.
    if (supp::EscapeOrF2(s_.core, *this, KeyCode, {&Text1[0]})) Command1_Click();
}

// Enter goes from date to account, total, GST, details and Save. It passes over the GST
// calculation button, which the Tab key does reach.
void Sinvoice::Text1_KeyPress(int Index, int& KeyAscii) {
    switch (Index) {
        case 0:
            EnterMovesTo(KeyAscii, Combo2);
            break;
        case 1:
            EnterMovesTo(KeyAscii, Text1[3]);
            break;
        case 3:
            EnterMovesTo(KeyAscii, Text1[2]);
            break;
        default:
            EnterMovesTo(KeyAscii, Command1);
            break;
    }
}

std::string Sinvoice::SupplierCode() const {
    // ListIndex is -1 when nothing is selected. Mid counts from 1, so this takes the first four
    // characters of the entry.
    const int i = Combo1.ListIndex();
    return i < 0 ? std::string() : Mid(Combo1.List(i), 1, 4);
}

// The supplier's invoices after the closed periods, newest first, each as InvoiceLine makes it.
void Sinvoice::ExistSinvoice() {
    // List1 and listed_ are filled together and must stay in step, because the delete finds the
    // record of a line by its position.
    supp::ListTransactions(s_, List1, listed_, Mid(Combo1.Text(), 1, 4), kSuppSlot, kInvSlot,
                           &s_.ClosedDate, InvoiceLine);
}

void Sinvoice::Command4_Click() {
    // The total includes a tax of one tenth of the net price, so the tax is an eleventh of the
    // total: 110.00 gives 10.00 and 100.00 gives 9.09. The result replaces whatever was typed as
    // GST.
    Text1[3].setText(shared::Trim(shared::FormatMoney(shared::NumVal(Text1[1].Text()) / 11, 8)));
}

// Checks what the form alone can tell first, then takes the lock, checks against the tables and
// writes. No lock is held while the first messages wait for an answer.
void Sinvoice::Command1_Click() {
    shared::Core& c = s_.core;
    const std::string code = SupplierCode();
    // Four blanks stand for no selection, so the account keeps its fixed width in the record.
    const std::string account =
        Combo2.ListIndex() < 0 ? std::string(4, ' ') : Mid(Combo2.List(Combo2.ListIndex()), 1, 4);
    // Every check is made; the last one failing is told.
    std::string message;
    // Looks at characters 2 to 4 of the account: "3000" and "3100" are refused as headings, "3110"
    // passes.
    const std::string heading = Mid(account, 2, 3);
    if (heading == "000" || heading == "100") message = "Heading Account Only!";
    // With the year first, comparing the texts compares the dates. A date equal to ClosedDate
    // counts as closed.
    const std::string date = shared::DmyToYmd(Text1[0].Text());
    if (shared::Trim(Text1[0].Text()).empty())
        message = "You must specify a Valid Date!";
    else if (date <= s_.ClosedDate)
        message = "Period has been closed!";
    // Stored, posted and told alike: the amounts in cents.
    const double t = shared::RoundCents(shared::NumVal(Text1[1].Text()));
    // With both amounts in whole cents, the net amount t - g posted later adds up with the GST to
    // the total.
    const double g = shared::RoundCents(shared::NumVal(Text1[3].Text()));
    // Tested after rounding, so an entry of less than half a cent is refused as zero too.
    if (t == 0) message = "Zero Amount specified!";
    // What the invoice record cannot hold, and a GST above its total.
    namespace si = shared::schema::sinvoice;
    // These run only while no message is set, so they cannot replace an earlier one. Eight
    // characters with two decimals hold 99999.99 but not 100000.00.
    if (message.empty()) message = shared::OverFieldLimit("The total", t, {si::INVTOTAL.len, 2});
    if (message.empty()) message = shared::OverFieldLimit("The GST", g, {si::INVGST.len, 2});
    if (message.empty()) message = shared::GstOverTotal(t, g);
    // Balances and the ledger change: saved by the levels that may save supplier payments.
    if (s_.UserLevel > 4) message = kNoAccess;
    // Nothing has been locked or written yet, so a plain return is enough here.
    if (!message.empty()) {
        MsgBox(message);
        return;
    }

    // Once the lock is held, leaving goes through save: Stop for a refusal before the invoice is
    // written, Failed after a write error, End after success.
    supp::SaveFrame save(s_, *this);
    if (!save) return;
    // A week closed on another PC since the checks above counts.
    shared::ReadClosedDateAgain(c, s_.ClosedDate);
    if (date <= s_.ClosedDate) return save.Stop("Period has been closed!");
    // The empty code is tested first so that it is never sought. A result of 0 means found, with
    // the supplier's record in RecStr.
    if (code.empty() || shared::SeekRecord(c, code, kSuppSlot) != 0)
        return save.Stop("Supplier not selected!");
    // Kept apart because later reads put other records into RecStr.
    s_.CustRec = c.RecStr;
    // What the supplier's balance and the ledger months the invoice moves cannot hold.
    std::string held = shared::SuppBalOverLimit(c, code, t);
    // For a total of 110.00 with 10.00 GST: 3110 gets 110.00, the chosen account 100.00 and 3120
    // -10.00. These must match the three postings below, or the limits would be checked for other
    // amounts than those written.
    const std::pair<std::string, double> moves[] = {{"3110", t}, {account, t - g}, {"3120", -g}};
    for (const auto& [ledger, amount] : moves)
        if (held.empty())
            held = shared::LedgerOverLimit(c, s_.cfg, ledger, date, kLedgerSlot, amount);
    // Last refusal before the number is taken, so an invoice refused by a check does not use one
    // up.
    if (!held.empty()) return save.Stop(held);

    std::string num;
    try {
        // The counter is a file of its own, so its errors arrive as os::Error and are caught here,
        // before any table is written.
        num =
            shared::NextNumber(c, shared::kSuppInvNum,
                               shared::NumbersOnFile(c, kInvSlot, shared::schema::sinvoice::NUM.col,
                                                     shared::schema::sinvoice::NUM.len));
    } catch (const os::Error& e) {
        return save.Stop("The invoice number could not be taken!  " + shared::CounterFileText(e) +
                         "  Nothing has been saved.");
    }
    // The invoice first, then the balance and the ledger.
    double balance = 0;
    std::string supplier;
    try {
        // The fields are joined in the table's column order, each at its full width; one short
        // field would shift all that follow. The leading blank is the record's deletion mark,
        // meaning in use. A failed write throws, so the balance and ledger stay untouched.
        if (const int rc = supp::WriteReusingFreed(
                c, kInvSlot,
                " " + code + date + account + shared::FormatMoney(t, 8) +
                    shared::PadRight(Text1[2].Text(), 16) + num + shared::FormatMoney(g, 8));
            rc != 0)
            throw shared::FailureOf(c, kInvSlot, rc,
                                    "The invoice could not be written!  Nothing has been saved.");
        // The balance is taken from the record sought now: 250.00 on file and a total of 110.00
        // store 360.00. No other seek in this slot may come before StoreRecord, since it writes to
        // the slot's current record number.
        shared::SeekForWrite(c, code, kSuppSlot);
        supplier = c.RecStr;
        balance = shared::NumVal(FieldAt(supplier, sup::BALANCE)) + t;
        shared::PutField(supplier, sup::BALANCE, shared::FormatMoney(balance, 10));
        c.RecStr = supplier;
        shared::StoreRecord(c, kSuppSlot,
                            static_cast<std::int32_t>(xb::d4recNoLow(c.DbHandle[kSuppSlot])));
        // Same accounts, date and amounts as in moves above; a change to one needs the same change
        // in the other.
        shared::PostLedger(c, s_.cfg, "3110", date, kLedgerSlot, t);
        shared::PostLedger(c, s_.cfg, account, date, kLedgerSlot, t - g);
        shared::PostLedger(c, s_.cfg, "3120", date, kLedgerSlot, -g);
    } catch (const shared::WriteFailed& e) {
        // Returns before the boxes are cleared, so the entry stays on the form.
        return save.Failed(e);
    }
    s_.CustRec = supplier;
    if (Combo1.ListIndex() >= 0) {
        std::string entry = Combo1.List(Combo1.ListIndex());
        shared::PutField(entry, 31, 10, shared::FormatMoney(balance, 10));
        supp::ReplaceEntry(Combo1, entry);
    }
    // Success is told only once End has agreed; otherwise the form stays filled.
    if (!save.End()) return;
    MsgBox("Invoice saved!");
    // The list is emptied, not refilled: focus goes to the supplier box, and leaving that lists
    // the invoices again. Date and account stay for the next invoice.
    List1.Clear();
    Text1[1].setText("");
    Text1[2].setText("");
    Text1[3].setText("");
    Combo1.SetFocus();
}

void Sinvoice::Command2_Click() {
    shared::Core& c = s_.core;
    const int item = List1.ListIndex();
    if (item < 0) {
        MsgBox("No Invoice has been selected!");
        return;
    }
    const std::string code = SupplierCode();
    if (code.empty() || shared::SeekRecord(c, code, kSuppSlot) != 0) {
        MsgBox("Supplier not selected!");
        return;
    }
    // Deleting needs level 3 or lower, while level 4 may still save.
    if (s_.UserLevel > 3) {
        MsgBox(kNoAccess);
        return;
    }
    // The record's own amounts and account are reversed.
    const std::optional<std::string> failure =
        supp::DeleteListed(s_, *this, List1, listed_, item, code, kSuppSlot,
                           "The invoice could not be deleted!  Nothing has been changed.",
                           [this, &c](const std::string& rec, const std::string& date) {
                               const double t = shared::NumVal(FieldAt(rec, inv::INVTOTAL));
                               const double g = shared::NumVal(FieldAt(rec, inv::INVGST));
                               const std::string account = FieldAt(rec, inv::GLCODE);
                               // The save refuses a zero total, so such a record has no postings
                               // to take back.
                               if (t == 0) return;
                               shared::AddToSuppBal(c, s_.CustRec, -t);
                               shared::PostLedger(c, s_.cfg, "3110", date, kLedgerSlot, -t);
                               // The exact opposite of the saved t - g: with 110.00 and 10.00 this
                               // posts -100.00.
                               shared::PostLedger(c, s_.cfg, account, date, kLedgerSlot, g - t);
                               if (g != 0)
                                   shared::PostLedger(c, s_.cfg, "3120", date, kLedgerSlot, g);
                           });
    // No value leaves the form as it is, an empty text means the delete went through, and any
    // other text is the reason it did not.
    if (!failure) return;
    Combo1.SetFocus();
    if (!failure->empty()) {
        MsgBox(*failure);
        // After a failure the list is read again, so its lines match the records on file.
        ExistSinvoice();
    }
    // The supplier's balance as stored now.
    supp::ReplaceEntry(Combo1, supp::SupplierEntry(s_.CustRec));
}

}  // namespace vezo
