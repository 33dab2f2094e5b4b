// The customer adjustments: layout, choosing the customer, the list of the open periods, the
// save (balance and ageing, credit hold, ledger, summary) and the deletion that moves it back.
#include "vezo/sales/Adjust.h"

#include "platform/forms/Constants.h"
#include "platform/forms/Runtime.h"
#include "platform/os/File.h"
#include "platform/xbase/Calls.h"
#include "shared/postings/CustBalance.h"
#include "shared/postings/FormLock.h"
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
#include "shared/reports/ReportFile.h"
#include "shared/schema/Tables.h"
#include "shared/text/DateHelpers.h"
#include "shared/text/FieldLimits.h"
#include "shared/text/TextHelpers.h"
#include "vezo/core/CustSearch.h"
#include "vezo/core/EntrySteps.h"
#include "vezo/core/SaveLock.h"
#include "vezo/core/Slots.h"
#include "vezo/core/State.h"

namespace vezo {

using shared::engine::Mid;

using namespace forms;
using shared::FieldAt;
namespace adj = shared::schema::adjust;
namespace cust = shared::schema::customer;

namespace {
constexpr const char* kTypes = "IODPB";
// These index the shared DbHandle array. The customer table takes slot 1 but also tag handle 2 for
// its NAME order; the other tables use their slot number for their tag as well, so a new slot must
// avoid both sets of numbers.
constexpr int kCustSlot = 1, kSuspSlot = 3, kCreditorSlot = 4, kLedgerSlot = 7, kSummarySlot = 8,
              kAdjSlot = 9;
constexpr int kCreditLimitCol = 343, kCreditLimitWidth = 6;

// The account posted against 2140 for an adjustment type.
const char* TypeAccount(std::string_view type) {
    // Only type O goes to 1010; I, D, P and B share 4010. The save and the deletion both ask here,
    // so a deletion reverses the account that was first posted.
    return type == "O" ? "1010" : "4010";
}

// A TOTAL or GST the adjustment record cannot hold, or a GST above its total, refused by name.
std::string TotalRefusal(const std::string& total) {
    // An empty result means the total is accepted. The limit comes from the schema's field length
    // with two decimals, so it follows the record layout.
    return shared::OverFieldLimit("The TOTAL", shared::NumVal(total), {adj::ADJTOTAL.len, 2});
}
std::string GstRefusal(const std::string& total, const std::string& gst) {
    // The field width is tested first and the comparison with the total only runs when that
    // passes, so the user gets one message at a time.
    std::string r = shared::OverFieldLimit("The GST", shared::NumVal(gst), {adj::ADJGST.len, 2});
    if (r.empty()) r = shared::GstOverTotal(shared::NumVal(total), shared::NumVal(gst));
    return r;
}

}  // namespace

// The constructor only lays out the controls and wires their events; the tables those handlers
// read are opened in Form_Load.
Adjust::Adjust(State& s) : Form(s.core.Rt, "Adjust"), s_(s) {
    setCaption("Customer Adjustments");
    setKeyPreview(true);
    Move(0, 0, 9600, 7200);
    Label1[0].setCaption("Date");
    Label1[0].Move(240, 240, 1500, 255);
    Adate.Move(1860, 200, 1335, 315);
    Adate.setMaxLength(10);
    Label1[1].setCaption("Code         Name  ");
    Label1[1].Move(240, 640, 1500, 255);
    Text2.Move(1860, 600, 735, 315);
    Text2.setMaxLength(4);
    Text1.Move(2700, 600, 3255, 315);
    Text1.setMaxLength(25);
    List2.setFontName("Courier New");
    List2.setFontSize(9);
    List2.Move(2700, 920, 4455, 2000);
    List2.setVisible(false);
    Label9.Move(240, 1000, 9000, 255);
    Label1[2].setCaption("TOTAL ");
    Label1[2].Move(240, 1440, 1500, 255);
    Aamount.Move(1860, 1400, 1215, 315);
    Aamount.setMaxLength(8);
    Label1[6].setCaption("Including  GST of");
    Label1[6].Move(3240, 1440, 1600, 255);
    Text3.Move(4920, 1400, 1215, 315);
    Text3.setMaxLength(8);
    Label1[3].setCaption("Reason");
    Label1[3].Move(240, 1840, 1500, 255);
    Areason.Move(1860, 1800, 2895, 315);
    Areason.setMaxLength(19);
    Frame2.setCaption("Adjustment type ");
    Frame2.Move(240, 2240, 9000, 1000);
    // The position of each caption must match its letter in kTypes: the third caption, Discount,
    // goes with D. The x, y and w arrays run in the same order.
    const char* types[] = {"Invoice Total   [I] OverCharge/UnderCharge", "Opening Bal  [O]",
                           "Discount   [D]", "Penalty Interest [P]", "Bad Debt (B)"};
    const int x[] = {120, 4560, 6720, 120, 3000};
    const int y[] = {260, 260, 260, 620, 620};
    const int w[] = {4320, 2040, 2160, 2760, 2040};
    for (int i = 0; i < 5; ++i) {
        Option1[i].setCaption(types[i]);
        Option1[i].setContainer(&Frame2);
        Option1[i].Move(x[i], y[i], w[i], 255);
    }
    Label1[7].setCaption(
        "Note: If the TOTAL is negative then the  GST amount should also be negative!");
    Label1[7].Move(240, 3340, 9000, 255);
    Label1[4].setCaption("Previous Adjustments (Current Open Periods)");
    Label1[4].Move(240, 3700, 6000, 255);
    Label1[5].setCaption("Date         TOTAL   inc GST   Reason         Type");
    Label1[5].setFontName("Courier New");
    Label1[5].Move(240, 3960, 9000, 255);
    List1.setFontName("Courier New");
    List1.setFontSize(9);
    List1.Move(240, 4220, 9000, 1800);
    Command1.setCaption("Sa&ve");
    Command1.Move(240, 6240, 1335, 420);
    Command2.setCaption("&Delete Previous Adjustment");
    Command2.Move(1800, 6240, 3255, 420);
    Command3.setCaption("E&xit");
    Command3.Move(7905, 6240, 1335, 420);

    for (TextBox* t : {&Text1, &Text2, &Text3, &Aamount, &Areason})
        t->GotFocus = [t] { SelectAll(*t); };
    // Enter in the date box leads to the code or the name box by the same setting that
    // FocusCustomer uses.
    Adate.KeyPress = [this](int& k) {
        if (s_.cfg.Config1.CodeSearchFirst() == "1")
            EnterMovesTo(k, Text2);
        else
            EnterMovesTo(k, Text1);
    };
    Adate.LostFocus = [this] { Adate.setText(shared::CheckDate(s_.core, Adate.Text())); };
    Text2.KeyPress = [this](int& k) { EnterMovesTo(k, Aamount); };
    Text2.LostFocus = [this] { ChooseCustomer(); };
    Text1.KeyPress = [this](int& k) { EnterMovesTo(k, Aamount); };
    WireNameSearch(s_, Text1, List2, 12, Aamount);
    // Going from the name box into its match list keeps the list; leaving both puts it away.
    WireNameMatches(Text1, List2, [this] { ChooseCustomer(); });
    // A click on a match, or its tick, picks it.
    List2.setStyle(1);
    List2.Click = [this] { PickFromList2(); };
    List2.ItemCheck = [this](int) { PickFromList2(); };
    // When Enter has moved the focus the key is finished with and is not filtered. Otherwise the
    // filter works on a 16-bit copy, which is written back to k so that a key it changes takes
    // effect.
    Aamount.KeyPress = [this](int& k) {
        if (EnterMovesTo(k, Text3)) return;
        auto key = static_cast<std::int16_t>(k);
        shared::FilterNumber(key);
        k = key;
    };
    // An amount the record cannot hold is refused as its box is left, the focus kept there.
    Aamount.LostFocus = [this] {
        if (const std::string r = TotalRefusal(Aamount.Text()); !r.empty()) {
            MsgBox(r);
            Aamount.SetFocus();
        }
    };
    // The GST is checked against the total as it stands now. Changing the total afterwards only
    // rechecks the total, which is why the save repeats both checks.
    Text3.LostFocus = [this] {
        if (const std::string r = GstRefusal(Aamount.Text(), Text3.Text()); !r.empty()) {
            MsgBox(r);
            Text3.SetFocus();
        }
    };
    Text3.KeyPress = [this](int& k) { EnterMovesTo(k, Areason); };
    Areason.KeyPress = [this](int& k) { EnterMovesTo(k, Command1); };
    Command1.Click = [this] { Command1_Click(); };
    Command2.Click = [this] { Command2_Click(); };
    Command3.Click = [this] { Unload(); };
}

// The customer table is opened in code order and gets a second tag for names; tag 1 is then
// selected again because the lookups here seek by code. The ledger, summary and credit-hold tables
// are opened only when their settings are on, so code using the summary or credit-hold slots tests
// the same setting first.
void Adjust::Form_Load() {
    shared::Core& c = s_.core;
    shared::OpenTable(c, "customer", kCustSlot, "CODE", 1);
    c.TagHandle[2] = xb::d4tag(c.DbHandle[kCustSlot], "NAME");
    shared::SelectTag(c, 1);
    if (s_.cfg.Config1.LedgerOn() == "1")
        shared::OpenTable(c, "genled", kLedgerSlot, "CODE", kLedgerSlot);
    if (s_.cfg.Config1.SummaryOn() == "1")
        shared::OpenTable(c, "summary", kSummarySlot, "DATE", kSummarySlot);
    shared::OpenTable(c, "adjust", kAdjSlot, "CUST", kAdjSlot);
    if (s_.cfg.Config3.StopOverLimit() == "1") {
        shared::OpenTable(c, "autosusp", kSuspSlot, "CODE", kSuspSlot);
        shared::OpenTable(c, "creditor", kCreditorSlot, "CODE", kCreditorSlot);
    }
    s_.FormActive = 1;
    s_.CustRec.clear();
    Option1[0].setValue(true);
}

void Adjust::Form_Unload(int&) {
    CloseEntryForm(s_);
}

void Adjust::FocusCustomer() {
    if (s_.cfg.Config1.CodeSearchFirst() == "1")
        Text2.SetFocus();
    else
        Text1.SetFocus();
}

// A handled key is set to 0 so that it is not processed again after this handler.
void Adjust::Form_KeyDown(int& KeyCode, int) {
    switch (KeyCode) {
        case vbKeyF1:
            KeyCode = 0;
            PickCustomer(s_, Text2, Aamount, [this] { ChooseCustomer(); });
            break;
        case vbKeyF2: {
            KeyCode = 0;
            // The box with the focus was never left: its text is taken as leaving would leave
            // it, and a code naming another customer than the one shown loads it instead.
            Control* active = ActiveControl();
            // An empty date is left empty here, so the save refuses it as a missing date.
            if (active == &Adate) {
                if (!shared::Trim(Adate.Text()).empty())
                    Adate.setText(shared::CheckDate(s_.core, Adate.Text()));
            } else if (active == &Text2 || active == &Text1) {
                // The newly typed customer is loaded and shown but nothing is saved; F2 has to be
                // pressed again once the user can see whose account it is.
                if (OtherCustomerTyped(s_, Text2.Text())) {
                    List2.setVisible(false);
                    ChooseCustomer();
                    break;
                }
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

// The code is padded to four characters before the seek because the key is fixed width. The name
// box is rewritten only in search state 3, and is blanked when the code is unknown; in other
// states the typed name stays. GetExistAdj then does its own seek, since it is also called without
// this method.
void Adjust::ChooseCustomer() {
    shared::Core& c = s_.core;
    Text2.setText(shared::PadCode(Text2.Text(), 4));
    shared::SelectTag(c, 1);
    const bool found = shared::SeekRecord(c, Text2.Text(), kCustSlot) == 0;
    if (s_.SearchState == 3) {
        Text1.setText(found ? shared::RTrim(FieldAt(c.RecStr, cust::NAME)) : "");
    }
    s_.SearchState = 0;
    GetExistAdj();
}

// The code is cut from columns 28 to 31 of the match line, so the layout of that list and this
// position must change together. State 3 is set first so that ChooseCustomer also fills in the
// name.
void Adjust::PickFromList2() {
    if (List2.ListIndex() < 0) return;
    const std::string line = List2.List(List2.ListIndex());
    s_.SearchState = 3;
    Text2.setText(Mid(line, 28, 4));
    ChooseCustomer();
    Aamount.SetFocus();
    List2.setVisible(false);
}

// The customer's adjustments dated after the closed periods, latest first.
void Adjust::GetExistAdj() {
    shared::Core& c = s_.core;
    List1.Clear();
    const std::string code = shared::PadCode(Text2.Text(), 4);
    shared::SelectTag(c, 1);
    // An unknown code gives a record of blanks at full width, so later field reads from CustRec
    // find empty fields instead of running past the end.
    if (shared::SeekRecord(c, code, kCustSlot) != 0) c.RecStr.assign(cust::kWidth, ' ');
    s_.CustRec = c.RecStr;
    Label9.setCaption(CustInfoLine(s_));

    listed_.Clear();
    xb::Table* t = c.DbHandle[kAdjSlot];
    // The "x" sorts after any digit, so the seek lands just past the customer's last dated entry.
    // For code 0012 it stops at the first entry of the next customer, and one step back is the
    // latest of 0012. At the end of the file there is no entry to step back from, so the last
    // record is taken.
    int rc = xb::d4seek(t, code + "x");
    rc = rc == xb::kEof ? xb::d4bottom(t) : xb::d4skip(t, -1);
    while (rc == 0) {
        const std::string rec = shared::ReadRecord(c, kAdjSlot);
        // The walk runs backwards in customer and date order, so the first record of another
        // customer, or one dated on or before the closed date, ends the list. Dates are in
        // yyyymmdd form, so comparing text compares dates.
        if (FieldAt(rec, adj::CUSTCODE) != code || FieldAt(rec, adj::DATE) <= s_.ClosedDate) break;
        List1.AddItem(shared::YmdToDmy(FieldAt(rec, adj::DATE)) + " " +
                      shared::FormatMoney(shared::FieldVal(rec, adj::ADJTOTAL.col), 8) +
                      shared::FormatMoney(shared::FieldVal(rec, adj::ADJGST.col), 9) + " " +
                      FieldAt(rec, adj::ADJREASON) + " " + FieldAt(rec, adj::ADJTYPE) + " " +
                      FieldAt(rec, adj::NUM));
        // Added in step with List1, so a row number in the list is also the index here. The record
        // number and the bytes as read let Command2_Click find the same record and notice a
        // change.
        listed_.Add(kAdjSlot, static_cast<std::int32_t>(xb::d4recNoLow(t)), rec);
        rc = xb::d4skip(t, -1);
    }
}

void Adjust::Command1_Click() {
    shared::Core& c = s_.core;
    std::string msg;
    if (s_.UserLevel > 3) msg = "You have No Access to this function!";
    // The bounds are exclusive below and inclusive above: with a closed date of 20240908,
    // 08/09/2024 is refused and 09/09/2024 is accepted, up to and including the week end date.
    const std::string date = shared::DmyToYmd(Adate.Text());
    if (shared::Trim(Adate.Text()).empty())
        msg = "You must specify a Valid Date!";
    else if (date <= s_.ClosedDate)
        msg = "Period has been closed!";
    else if (date > c.WeekRec.WeekEndDate)
        msg = "Invalid Future Date!";
    // The customer is the one whose code is on screen: after a save the boxes are emptied and
    // nothing must go to the customer saved before.
    const std::string code = shared::PadCode(Text2.Text(), 4);
    if (msg.empty()) {
        shared::SelectTag(c, 1);
        if (shared::Trim(Text2.Text()).empty() || shared::SeekRecord(c, code, kCustSlot) != 0)
            msg = "Customer Not Found!";
        else {
            s_.CustRec = c.RecStr;
            // A one-character text comparison: periods up to "7" pass, while "8" and "9" are
            // refused.
            if (FieldAt(s_.CustRec, cust::INVPERIOD) > "7")
                msg = "Contract customers have no balance!";
        }
    }
    if (!msg.empty()) {
        MsgBox(msg + " Please Re-Enter.");
        return;
    }
    // F2 can start a save while an amount box still has the focus, so its leaving check may not
    // have run; both checks are repeated here.
    msg = TotalRefusal(Aamount.Text());
    if (msg.empty()) msg = GstRefusal(Aamount.Text(), Text3.Text());
    if (!msg.empty()) {
        MsgBox(msg);
        return;
    }

    // From here to the commit the save runs under the lock. The refusals below release it before
    // showing their message, so a message box left open does not keep others waiting.
    shared::UpdateLock lock = LockForSave(s_, *this);
    if (!lock) return;
    // A week closed on another PC since the checks above counts.
    shared::ReadClosedDateAgain(c, s_.ClosedDate);
    if (date <= s_.ClosedDate) {
        lock.Release();
        MsgBox("Period has been closed! Please Re-Enter.");
        return;
    }
    setMousePointer(vbHourglass);
    // Rounded once, so the record, the balance, the ledger and the summary all move by the same
    // cents: 10.004 becomes 10.00 everywhere.
    const double total = shared::RoundCents(shared::NumVal(Aamount.Text()));
    const double gst = shared::RoundCents(shared::NumVal(Text3.Text()));
    std::string type = "I";
    for (int i = 0; i < 5; ++i)
        if (Option1[i].Value()) type = std::string(1, kTypes[i]);

    try {
        // The balance and the ageing bucket the adjustment moves, as stored now.
        if (const std::string r = shared::CustBalOverLimit(c, code, total, kCustSlot, date);
            !r.empty()) {
            setMousePointer(vbDefault);
            lock.Release();
            MsgBox("This adjustment leaves more than the account can hold: " + r);
            return;
        }
        // A deleted adjustment is overwritten with ZeroKey in Command2_Click; the same key is
        // passed here to find such a record for reuse.
        const std::int32_t recNo = FreedRecNo(c, s_.ZeroKey, kAdjSlot);
        std::string num;
        try {
            // The number is taken before any record is written, so a failure of the counter file
            // can stop the save with nothing to undo. The numbers already on file are passed in
            // along with the counter.
            num = shared::NextNumber(
                c, shared::kAdjNum,
                shared::NumbersOnFile(c, kAdjSlot, shared::schema::adjust::NUM.col,
                                      shared::schema::adjust::NUM.len));
        } catch (const os::Error& e) {
            setMousePointer(vbDefault);
            lock.Release();
            MsgBox("The adjustment number could not be taken!  " + shared::CounterFileText(e) +
                   "  Nothing has been saved.");
            return;
        }
        // The leading blank is the record's deletion flag, meaning a live record. The parts follow
        // in schema order at fixed widths, so the code fills columns 2 to 5, the date 6 to 13 and
        // the total 14 to 21; a part of another width would shift all that follow.
        c.RecStr = " " + code + date + shared::FormatMoney(total, 8) +
                   shared::PadRight(Areason.Text(), 19) + type + num + shared::FormatMoney(gst, 8);
        if (const int rc = shared::WriteRecord(c, kAdjSlot, recNo); rc != 0)
            throw shared::FailureOf(
                c, kAdjSlot, rc, "The adjustment could not be written!  Nothing has been saved.");
        if (total != 0) {
            shared::AddToCustBal(c, code, total, kCustSlot, date);
            // A customer on the credit hold list is taken off it once the new balance is below the
            // limit. With a limit of 500, a balance of 490 after posting releases the hold, but
            // exactly 500 does not.
            if (s_.cfg.Config3.StopOverLimit() == "1" &&
                shared::SeekForWrite(c, code, kSuspSlot) == 0) {
                // The record number and contents are kept now because the seeks below replace
                // RecStr, and the customer must be read again to see the balance just posted.
                const auto suspNo =
                    static_cast<std::int32_t>(xb::d4recNoLow(c.DbHandle[kSuspSlot]));
                std::string susp = c.RecStr;
                if (shared::SeekForWrite(c, code, kCreditorSlot) == 0) {
                    const double limit =
                        shared::NumVal(FieldAt(c.RecStr, kCreditLimitCol, kCreditLimitWidth));
                    shared::SeekForWrite(c, code, kCustSlot);
                    s_.CustRec = c.RecStr;
                    if (limit > shared::NumVal(FieldAt(s_.CustRec, cust::BALANCE))) {
                        shared::PutField(susp, shared::schema::autosusp::CODE, "0000");
                        c.RecStr = susp;
                        shared::StoreRecord(c, kSuspSlot, suspNo);
                    }
                }
            }
            shared::PostLedger(c, s_.cfg, "2140", date, kLedgerSlot, total);
            shared::PostLedger(c, s_.cfg, TypeAccount(type), date, kLedgerSlot, total);
        }
        if (gst != 0) {
            shared::PostLedger(c, s_.cfg, "6510", date, kLedgerSlot, gst);
            shared::PostLedger(c, s_.cfg, "3120", date, kLedgerSlot, gst);
        }
        // The key is the date plus the customer's first round. The 24 blanks place the amounts:
        // for 110 including 10 GST, the net 100 goes in columns 25 to 32 and the GST 10 in columns
        // 33 to 40.
        if (s_.cfg.Config1.SummaryOn() == "1")
            shared::UpdateSummary(c, kSummarySlot, date + FieldAt(s_.CustRec, cust::ROUNDNO(1)),
                                  std::string(24, ' ') + shared::FormatMoney(total - gst, 8) +
                                      shared::FormatMoney(gst, 8));
    } catch (const shared::WriteFailed& e) {
        shared::SaveFailed(lock, *this, e);
        return;
    }
    // When the commit fails the boxes keep the entry. After success only the code and name are
    // cleared; the date, amounts, reason and type remain for the next customer.
    if (!shared::CommitSave(lock, *this)) return;
    setMousePointer(vbDefault);
    MsgBox("Information Saved!");
    s_.SearchState = 3;
    Text2.setText("");
    Text1.setText("");
    s_.SearchState = 0;
    FocusCustomer();
}

void Adjust::Command2_Click() {
    shared::Core& c = s_.core;
    if (s_.UserLevel > 3) {
        MsgBox("You have No Access to this function!");
        return;
    }
    const int item = List1.ListIndex();
    if (item < 0) {
        MsgBox("No Adjustment has been selected!");
        return;
    }
    const std::string code = shared::PadCode(Text2.Text(), 4);
    shared::SelectTag(c, 1);
    if (shared::SeekRecord(c, code, kCustSlot) != 0) {
        MsgBox("Customer Not Found!");
        return;
    }
    // The customer record is needed further down for the round in the summary key.
    s_.CustRec = c.RecStr;
    const std::string line = List1.List(item);
    const auto at = static_cast<std::size_t>(item);

    shared::UpdateLock lock = LockForSave(s_, *this);
    if (!lock) return;
    // The very adjustment the line shows, as listed: changed or deleted on another PC meanwhile,
    // nothing is deleted, the user is told and the list shows what is stored.
    const bool listed = at < listed_.Records().size();
    // A row without a listed record gives an empty text against "-", which cannot match, so the
    // deletion is refused.
    const std::string now = listed ? shared::StoredNow(c, listed_.Records()[at]) : "";
    if (!shared::DeleteAsShown(lock, *this, now, listed ? listed_.Records()[at].bytes : "-",
                               "the adjustment of " + Mid(line, 1, 10) + " of customer " + code)) {
        GetExistAdj();
        return;
    }
    // Moved back by the record's own figures.
    const std::string rec = now;
    // Date and type come from the stored record, not from the entry boxes, so the reversal reaches
    // the same period and accounts as the original posting.
    const std::string date = FieldAt(rec, adj::DATE);
    const std::string type = FieldAt(rec, adj::ADJTYPE);
    const double total = shared::RoundCents(shared::NumVal(FieldAt(rec, adj::ADJTOTAL)));
    const double gst = shared::RoundCents(shared::NumVal(FieldAt(rec, adj::ADJGST)));
    try {
        // The record is blanked in place and keeps its number. This is written first, so a failure
        // here throws before the balance or the ledger has moved.
        c.RecStr = " " + s_.ZeroKey;
        if (const int rc = shared::WriteRecord(c, kAdjSlot, listed_.Records()[at].recNo); rc != 0)
            throw shared::FailureOf(
                c, kAdjSlot, rc, "The adjustment could not be deleted!  Nothing has been changed.");
        if (total != 0) {
            shared::AddToCustBal(c, code, -total, kCustSlot, date);
            shared::PostLedger(c, s_.cfg, "2140", date, kLedgerSlot, -total);
            shared::PostLedger(c, s_.cfg, TypeAccount(type), date, kLedgerSlot, -total);
        }
        if (gst != 0) {
            shared::PostLedger(c, s_.cfg, "6510", date, kLedgerSlot, -gst);
            shared::PostLedger(c, s_.cfg, "3120", date, kLedgerSlot, -gst);
        }
        // The net is negated as gst - total: an adjustment of 110 with 10 GST added 100 and 10,
        // and this adds -100 and -10 under the same key.
        if (s_.cfg.Config1.SummaryOn() == "1")
            shared::UpdateSummary(c, kSummarySlot, date + FieldAt(s_.CustRec, cust::ROUNDNO(1)),
                                  std::string(24, ' ') + shared::FormatMoney(gst - total, 8) +
                                      shared::FormatMoney(-gst, 8));
    } catch (const shared::WriteFailed& e) {
        // The list is read again after a failure so that it shows what is actually stored.
        shared::SaveFailed(lock, *this, e);
        GetExistAdj();
        return;
    }
    if (!shared::CommitSave(lock, *this)) return;
    // The customer's balance and adjustments as stored after the delete.
    GetExistAdj();
    FocusCustomer();
}

}  // namespace vezo
