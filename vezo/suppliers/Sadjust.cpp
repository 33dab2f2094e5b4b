// The supplier adjustments form: layout, load, the keys, the list of the open periods, the save
// (numbered record, balance, ledger 3110 with 5020 and 3120 or 1010) and the delete that
// reverses it, each under the update lock and for the access levels that may change balances.
#include "vezo/suppliers/Sadjust.h"

#include "platform/forms/Constants.h"
#include "platform/os/File.h"
#include "platform/xbase/Calls.h"
#include "shared/postings/LedgerPostings.h"
#include "shared/records/DateEntry.h"
#include "shared/records/FixedFiles.h"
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

namespace adj = shared::schema::sadjust;
using shared::FieldAt;
using shared::engine::Mid;

// The list's line of an adjustment: date (1-10), total (11-19), GST (20-28), reason (30-48),
// type (50) and number (52-58).
std::string AdjustmentLine(const std::string& rec) {
    return shared::YmdToDmy(FieldAt(rec, adj::DATE)) +
           shared::FormatMoney(shared::NumVal(FieldAt(rec, adj::ADJTOTAL)), 9) +
           shared::FormatMoney(shared::NumVal(FieldAt(rec, adj::ADJGST)), 9) + " " +
           FieldAt(rec, adj::ADJREASON) + " " + FieldAt(rec, adj::ADJTYPE) + " " +
           FieldAt(rec, adj::NUM);
}

// Form_Load opens the tables in these slots, and the searches, postings and record writes below go
// through the same numbers.
constexpr int kSuppSlot = 1, kLedgerSlot = 7, kAdjSlot = 9;
constexpr const char* kNoAccess = "You have No Access to this function!";

// The postings of an adjustment of total t with GST g and its type; sign -1 reverses them.
void PostAdjustment(State& s, const std::string& type, const std::string& date, double t, double g,
                    int sign) {
    // With sign 1 and type "1", a total of 110.00 including 10.00 GST moves the balance and 3110
    // by 110.00, 3120 by -10.00 and 5020 by 100.00. With type "0" the balance and 3110 move by
    // 110.00 and 1010 by -110.00, and the GST is not posted. Sign -1 turns each of these round, so
    // a delete takes back just what the save posted.
    shared::Core& c = s.core;
    // The balance moved is that of the supplier whose record is in CustRec, so that record must be
    // in place before this is called.
    shared::AddToSuppBal(c, s.CustRec, sign * t);
    shared::PostLedger(c, s.cfg, "3110", date, kLedgerSlot, sign * t);
    if (type == "1") {
        if (g != 0) shared::PostLedger(c, s.cfg, "3120", date, kLedgerSlot, -sign * g);
        shared::PostLedger(c, s.cfg, "5020", date, kLedgerSlot, sign * (t - g));
    } else if (type == "0") {
        shared::PostLedger(c, s.cfg, "1010", date, kLedgerSlot, -sign * t);
    }
}

// A TOTAL or GST the record cannot hold, a GST above its total, or what the supplier's balance
// or a ledger month PostAdjustment moves cannot hold, refused by name; "" when it all fits.
std::string AdjustmentRefusal(State& s, const std::string& code, const std::string& type,
                              const std::string& date, double t, double g) {
    // Each check runs only while r is still empty, so the user sees the first refusal. The
    // accounts, signs and conditions below repeat those of PostAdjustment with sign 1; a change to
    // the postings has to be made here as well, or a ledger month could be moved without having
    // been checked.
    shared::Core& c = s.core;
    std::string r = shared::OverFieldLimit("The TOTAL", t, {adj::ADJTOTAL.len, 2});
    if (r.empty()) r = shared::OverFieldLimit("The GST", g, {adj::ADJGST.len, 2});
    if (r.empty()) r = shared::GstOverTotal(t, g);
    if (r.empty() && t != 0) r = shared::SuppBalOverLimit(c, code, t);
    // Keeps the first refusal: once r holds a text, the remaining accounts are not looked at.
    const auto ledger = [&](const char* account, double amount) {
        if (r.empty()) r = shared::LedgerOverLimit(c, s.cfg, account, date, kLedgerSlot, amount);
    };
    // A zero total posts nothing in the save, so there is no ledger month to check.
    if (t != 0) {
        ledger("3110", t);
        if (type == "1") {
            if (g != 0) ledger("3120", -g);
            ledger("5020", t - g);
        } else if (type == "0") {
            ledger("1010", -t);
        }
    }
    return r;
}

}  // namespace

Sadjust::Sadjust(State& s) : Form(s.core.Rt, "Sadjust"), s_(s) {
    setCaption("Supplier Adjustments");
    // Lets the form see keys before the control with the focus does, which Form_KeyDown needs to
    // catch Escape and F2 from whichever box is active.
    setKeyPreview(true);
    setBorderStyle(forms::vbFixedSingle);
    Move(0, 0, 8400, 7500);

    Label1[5].setCaption(
        "For Opening Balances and for Suppliers of stock.  For other Suppliers use Supplier "
        "Invoices.");
    Label1[5].Move(240, 120, 7815, 255);
    const char* captions[5] = {"Date", "Supplier", "TOTAL", "Including GST of ", "Reason"};
    const int left[5] = {240, 240, 240, 2880, 240};
    const int top[5] = {520, 920, 1320, 1320, 1720};
    // The three arrays run in parallel by label index. Label 3, the GST caption, shares the row of
    // TOTAL and is wider; the extra 40 sets each caption slightly below the top of its box.
    for (int i = 0; i < 5; ++i) {
        Label1[i].setCaption(captions[i]);
        Label1[i].Move(left[i], top[i] + 40, i == 3 ? 1695 : 1095, 255);
    }
    Text1.Move(1440, 520, 1335, 315);
    Text1.setMaxLength(10);
    Combo1.setStyle(forms::vbComboDropDownList);
    // The fixed-width font keeps the columns of the entries in line. The first four characters of
    // an entry are the supplier code, which the save, the delete and the list cut from the text.
    Combo1.setFontName("Courier New");
    Combo1.Move(1440, 920, 5295, 315);
    Text2.Move(1440, 1320, 1215, 315);
    Text2.setMaxLength(8);
    Text4.Move(4680, 1320, 1215, 315);
    Text4.setMaxLength(8);
    Text3.Move(1440, 1720, 2895, 315);
    // Matches the 19 characters the save gives the reason in the record. A longer text would push
    // the type, number and GST behind it out of their columns.
    Text3.setMaxLength(19);
    Frame1.setCaption(" Type ");
    Frame1.Move(240, 2160, 5415, 615);
    Option1.setCaption("Opening Balance  (0)");
    Option2.setCaption("Other Adjustment (1)");
    Option1.setContainer(&Frame1);
    Option2.setContainer(&Frame1);
    Option1.Move(120, 270, 2415, 255);
    Option2.Move(2760, 270, 2415, 255);
    // A new adjustment starts as type "1"; an opening balance has to be chosen.
    Option2.setValue(true);
    Label1[6].setCaption("Note: If the TOTAL  is negative then GST should also be negative.");
    Label1[6].Move(240, 2880, 7815, 255);
    Label1[7].setCaption("Previous Adjustments for currently open Period(s)..");
    Label1[7].Move(240, 3240, 5415, 255);
    Label1[8].setCaption("Date          TOTAL   inc GST Reason             Type");
    Label1[8].setFontName("Courier New");
    Label1[8].Move(240, 3500, 7815, 255);
    List1.setFontName("Courier New");
    List1.setFontSize(9);
    List1.Move(240, 3760, 7815, 2400);
    Command1.setCaption("Sa&ve");
    Command1.Move(240, 6360, 1335, 435);
    Command2.setCaption("&Delete Selected Adjustment");
    Command2.Move(1800, 6360, 3015, 435);
    Command3.setCaption("E&xit");
    Command3.Move(6720, 6360, 1335, 435);
    Text1.setTabIndex(0);
    Combo1.setTabIndex(1);
    Text2.setTabIndex(2);
    Text4.setTabIndex(3);
    Text3.setTabIndex(4);
    Command1.setTabIndex(5);

    using forms::TextBox;
    // Entering a box selects its whole text, so typing replaces it. The pointer is captured by
    // value because the loop variable is gone by the time the handler runs; the boxes themselves
    // are members and live as long as the form.
    for (TextBox* t : {&Text1, &Text2, &Text3, &Text4})
        t->GotFocus = [t] {
            t->setSelStart(0);
            t->setSelLength(static_cast<int>(t->Text().size()));
        };
    Text1.KeyPress = [this](int& k) { EnterMovesTo(k, Combo1); };
    // Leaving the date goes on to the supplier, whose list fills when the focus leaves it.
    Text1.LostFocus = [this] {
        Text1.setText(shared::CheckDate(s_.core, Text1.Text()));
        Combo1.SetFocus();
    };
    Combo1.KeyPress = [this](int& k) { EnterMovesTo(k, Text2); };
    Combo1.LostFocus = [this] { ExistSadjust(); };
    Text2.KeyPress = [this](int& k) { EnterMovesTo(k, Text3); };
    Text4.KeyPress = [this](int& k) { EnterMovesTo(k, Text3); };
    Text3.KeyPress = [this](int& k) { EnterMovesTo(k, Command1); };
    Command1.Click = [this] { Command1_Click(); };
    Command2.Click = [this] { Command2_Click(); };
    Command3.Click = [this] { Unload(); };
}

// The supplier table must be open before the pick list is filled from it. The first supplier is
// selected so that a code is there from the start, unless the file is empty. The tables stay open
// until Form_Unload.
void Sadjust::Form_Load() {
    shared::Core& c = s_.core;
    shared::OpenTable(c, "supplier", kSuppSlot, "CODE", 1);
    FillPickList(s_, kSuppSlot, 34);
    if (Combo1.ListCount() > 0) Combo1.setListIndex(0);
    shared::OpenTable(c, "genled", kLedgerSlot, "CODE", 17);
    shared::OpenTable(c, "sadjust", kAdjSlot, "CODE", 19);
}

void Sadjust::Form_Unload(int& /*Cancel*/) {
    CloseTables(s_);
}

void Sadjust::Form_KeyDown(int& KeyCode, int /*Shift*/) {
    if (supp::EscapeOrF2(s_.core, *this, KeyCode, {&Text1})) Command1_Click();
}

// The supplier's adjustments after the closed periods, newest first, each as AdjustmentLine
// makes it.
void Sadjust::ExistSadjust() {
    // listed_ is filled together with List1, and the delete passes both on with the picked index,
    // so the two must be refreshed together.
    supp::ListTransactions(s_, List1, listed_, Mid(Combo1.Text(), 1, 4), kSuppSlot, kAdjSlot,
                           &s_.ClosedDate, AdjustmentLine);
}

// The save frame is taken before anything is read or checked, and without it nothing happens.
// Every later exit goes through the frame: Stop for a refusal, Failed for a write error, End when
// all is written.
void Sadjust::Command1_Click() {
    shared::Core& c = s_.core;
    supp::SaveFrame save(s_, *this);
    if (!save) return;
    const std::string code = Mid(Combo1.Text(), 1, 4);
    std::string message;
    if (shared::RTrim(Text1.Text()).empty())
        message = "Must have date!";
    else if (shared::SeekRecord(c, code, kSuppSlot) != 0)
        message = "Supplier not found!";
    // Copied straight after the search, because later searches put other records in RecStr while
    // the balance posting still needs the supplier's.
    if (message.empty()) s_.CustRec = c.RecStr;
    // Balances and the ledger change: saved by the levels that may save supplier payments.
    if (s_.UserLevel > 4) message = kNoAccess;
    if (!message.empty()) return save.Stop(message);

    // Rounded to cents before the checks, so the amounts checked, written to the record and posted
    // are the same.
    const double g = shared::RoundCents(shared::NumVal(Text4.Text()));
    const double t = shared::RoundCents(shared::NumVal(Text2.Text()));
    const std::string date = shared::DmyToYmd(Text1.Text());
    const std::string type = Option1.Value() ? "0" : "1";
    // Checked before a number is taken, so a refused adjustment does not use one up.
    if (const std::string r = AdjustmentRefusal(s_, code, type, date, t, g); !r.empty())
        return save.Stop(r);
    std::string num;
    try {
        // The next number comes from the counter together with the numbers already on file. A
        // counter file error stops the save here, before any record or balance has been touched.
        num =
            shared::NextNumber(c, shared::kSuppAdjNum,
                               shared::NumbersOnFile(c, kAdjSlot, shared::schema::sadjust::NUM.col,
                                                     shared::schema::sadjust::NUM.len));
    } catch (const os::Error& e) {
        return save.Stop("The adjustment number could not be taken!  " +
                         shared::CounterFileText(e) + "  Nothing has been saved.");
    }
    try {
        // The record is put together by position: a blank delete flag for a live record, code,
        // date, total in 8 characters, reason in 19, type, number and GST in 8. It is written
        // before the postings, so if this write fails no balance or ledger month has moved and the
        // message holds true.
        if (const int rc = supp::WriteReusingFreed(c, kAdjSlot,
                                                   " " + code + date + shared::FormatMoney(t, 8) +
                                                       shared::PadRight(Text3.Text(), 19) + type +
                                                       num + shared::FormatMoney(g, 8));
            rc != 0)
            throw shared::FailureOf(
                c, kAdjSlot, rc, "The adjustment could not be written!  Nothing has been saved.");
        // An adjustment with a zero total is kept on file but moves neither balance nor ledger.
        if (t != 0) PostAdjustment(s_, type, date, t, g, 1);
    } catch (const shared::WriteFailed& e) {
        return save.Failed(e);
    }
    // The message below appears only when the frame has ended the save successfully.
    if (!save.End()) return;
    MsgBox("Information Saved!");
    // Back on the supplier box, leaving it runs ExistSadjust again, which brings the new
    // adjustment into the list.
    Combo1.SetFocus();
}

void Sadjust::Command2_Click() {
    shared::Core& c = s_.core;
    const int item = List1.ListIndex();
    // ListIndex is negative when no line is picked.
    if (item < 0) {
        MsgBox("No Adjustment has been selected!");
        return;
    }
    const std::string code = Mid(Combo1.Text(), 1, 4);
    if (shared::SeekRecord(c, code, kSuppSlot) != 0) {
        MsgBox("Supplier not selected!");
        return;
    }
    // Stricter than the save: level 4 may enter an adjustment but not delete one.
    if (s_.UserLevel > 3) {
        MsgBox(kNoAccess);
        return;
    }
    // The record's own amounts are reversed.
    const std::optional<std::string> failure =
        supp::DeleteListed(s_, *this, List1, listed_, item, code, kSuppSlot,
                           "The adjustment could not be deleted!  Nothing has been changed.",
                           [this](const std::string& rec, const std::string& date) {
                               const double t = shared::NumVal(FieldAt(rec, adj::ADJTOTAL));
                               const double g = shared::NumVal(FieldAt(rec, adj::ADJGST));
                               // The type comes from the record, not from the option buttons, so
                               // the reversal reaches the accounts the save used. For the 110.00
                               // with 10.00 GST it posts -110.00 to the balance and 3110, 10.00 to
                               // 3120 and -100.00 to 5020. A zero total had no postings to take
                               // back.
                               if (t != 0)
                                   PostAdjustment(s_, FieldAt(rec, adj::ADJTYPE), date, t, g, -1);
                           });
    // There are three outcomes. No value leaves the form untouched; an empty text goes straight on
    // to refresh the supplier's entry; a text is shown, and the list is read again before that
    // refresh.
    if (!failure) return;
    Combo1.SetFocus();
    if (!failure->empty()) {
        MsgBox(*failure);
        ExistSadjust();
    }
    // The supplier's balance as stored now.
    supp::ReplaceEntry(Combo1, supp::SupplierEntry(s_.CustRec));
}

}  // namespace vezo
