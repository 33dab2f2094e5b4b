// The direct expenses: layout, the account's list, the save over the first freed record with its
// ledger postings, and the deletion that frees the record and reverses them.
#include "vezo/ledger/Expenses.h"

#include "platform/forms/Constants.h"
#include "platform/forms/Runtime.h"
#include "platform/xbase/Calls.h"
#include "shared/postings/LedgerPostings.h"
#include "shared/postings/SaveFailed.h"
#include "shared/records/DateEntry.h"
#include "shared/records/RecordFields.h"
#include "shared/records/Tables.h"
#include "shared/records/WriteChecks.h"
#include "shared/schema/Tables.h"
#include "shared/text/DateHelpers.h"
#include "shared/text/TextHelpers.h"
#include "vezo/core/EntrySteps.h"
#include "vezo/core/PickLists.h"
#include "vezo/core/SaveLock.h"
#include "vezo/core/Slots.h"
#include "vezo/core/State.h"

namespace vezo {

using namespace forms;
using shared::FieldAt;
namespace ex = shared::schema::expense;

namespace {
// Runs the entry form for direct expenses on top of the genled and expense tables. Leaving the
// ledger box fills List1 and listed_ with the chosen account's expenses; saving checks the entry,
// writes a record and posts it, while deleting takes the record behind the selected line, frees it
// and posts the same amounts with the sign turned. Both run under the update lock and write the
// expense record before touching the ledger. Form_Load must have opened both slots before any of
// this works.
constexpr int kLedgerSlot = 1, kExpenseSlot = 2;
constexpr const char* kNoAccess = "You have No Access to this function!";

// Rounds the stored text to cents, so that total less GST is worked out on whole cents on listing
// and on deletion.
double Money(std::string_view rec, shared::schema::Col c) {
    return shared::RoundCents(shared::NumVal(FieldAt(rec, c)));
}
// Whether a money amount is stored whole in the 8 characters of an expense field.
bool Fits(double amount) {
    // The lower bound is tighter because the minus sign takes a character: "-9999.99" and
    // "99999.99" are both exactly 8 long.
    return amount >= -9999.99 && amount <= 99999.99;
}
}  // namespace

// Rows are 420 apart, with each caption 40 below the top of its box: for row 2 the label sits at
// 280 + 840 = 1120 and the amount box at 1080.
Expenses::Expenses(State& s) : Form(s.core.Rt, "Expenses"), s_(s) {
    setCaption("Expenses");
    // Lets the form see keys before the focused control does; F2 and Escape in Form_KeyDown depend
    // on it.
    setKeyPreview(true);
    Move(0, 0, 7440, 6600);
    const char* labels[] = {"Date", "Ledger", "Amount ex GST", "GST", "Details"};
    for (int i = 0; i < 5; ++i) {
        Label1[i].setCaption(labels[i]);
        Label1[i].Move(240, 280 + i * 420, 1500, 255);
    }
    Text1[0].setMaxLength(10);
    Text1[0].Move(1800, 240, 1335, 315);
    Combo1.setStyle(vbComboDropDownList);
    Combo1.Move(1800, 660, 4800, 315);
    Text1[1].setMaxLength(8);
    Text1[1].Move(1800, 1080, 1215, 315);
    Text1[2].setMaxLength(8);
    Text1[2].Move(1800, 1500, 1215, 315);
    // Matches the 19 characters that Command1_Click pads the details to in the record.
    Text1[3].setMaxLength(19);
    Text1[3].Move(1800, 1920, 2775, 315);
    Label1[5].setCaption("Existing Expenses for Selected Code");
    Label1[5].Move(240, 2460, 4500, 255);
    Label1[6].setCaption("Date          Amount    GST   Details");
    Label1[6].setFontName("Courier New");
    Label1[6].setFontSize(9);
    Label1[6].Move(240, 2740, 6840, 255);
    // The same fixed-width font and size as the heading in Label1[6], so the columns line up under
    // it.
    List1.setFontName("Courier New");
    List1.setFontSize(9);
    List1.Move(240, 3000, 6840, 2160);
    const char* captions[] = {"Sa&ve", "&Delete Expense", "E&xit", "&Help"};
    CommandButton* buttons[] = {&Command1, &Command2, &Command3, &Command4};
    const int widths[] = {1335, 2055, 1335, 1335};
    int left = 240;
    for (int i = 0; i < 4; ++i) {
        buttons[i]->setCaption(captions[i]);
        buttons[i]->Move(left, 5400, widths[i], 420);
        // Each button starts 165 after the one before ends, giving lefts of 240, 1740, 3960 and
        // 5460.
        left += widths[i] + 165;
    }

    Text1.on(&TextBox::GotFocus, [this](int i) {
        Text1[i].setSelStart(0);
        Text1[i].setSelLength(static_cast<int>(Text1[i].Text().size()));
    });
    Text1.on(&TextBox::KeyPress, [this](int i, int& k) { Text1_KeyPress(i, k); });
    Text1.on(&TextBox::LostFocus, [this](int i) { Text1_LostFocus(i); });
    Combo1.KeyPress = [this](int& k) { EnterMovesTo(k, Text1[1]); };
    Combo1.LostFocus = [this] { Combo1_LostFocus(); };
    Command1.Click = [this] { Command1_Click(); };
    Command2.Click = [this] { Command2_Click(); };
    Command3.Click = [this] { Unload(); };
    Command4.Click = [this] { Command4_Click(); };
}

// The ledger table has to be open before the pick list is filled from it. Selecting the first
// entry does not list its expenses; that waits until Combo1 loses the focus.
void Expenses::Form_Load() {
    shared::OpenTable(s_.core, "genled", kLedgerSlot, "CODE", 1);
    FillPickList(s_, kLedgerSlot, 40);
    if (Combo1.ListCount() > 0) Combo1.setListIndex(0);
    shared::OpenTable(s_.core, "expense", kExpenseSlot, "GLCODE", 2);
}

void Expenses::Form_Unload(int&) {
    CloseTables(s_);
}

void Expenses::Form_KeyDown(int& KeyCode, int) {
    switch (KeyCode) {
        case vbKeyF2:
            // Zeroing the code swallows the key, so the focused control does not act on it as
            // well.
            KeyCode = 0;
            // The date box was never left: its entry is checked as leaving would check it.
            if (ActiveControl() == &Text1[0] && !shared::Trim(Text1[0].Text()).empty())
                Text1[0].setText(shared::CheckDate(s_.core, Text1[0].Text()));
            Command1_Click();
            break;
        case vbKeyEscape:
            KeyCode = 0;
            Unload();
            break;
        default:
            break;
    }
}

// Enter walks the entry in order: date, ledger, amount, GST, details, then the Save button. The
// step from ledger to amount is wired in the constructor.
void Expenses::Text1_KeyPress(int Index, int& KeyAscii) {
    switch (Index) {
        case 0:
            EnterMovesTo(KeyAscii, Combo1);
            break;
        case 1:
            EnterMovesTo(KeyAscii, Text1[2]);
            break;
        case 2:
            EnterMovesTo(KeyAscii, Text1[3]);
            break;
        default:
            EnterMovesTo(KeyAscii, Command1);
            break;
    }
}

void Expenses::Text1_LostFocus(int Index) {
    if (Index == 0) Text1[0].setText(shared::CheckDate(s_.core, Text1[0].Text()));
}

// The expenses of the chosen account, from its last record backwards: newest first.
void Expenses::Combo1_LostFocus() {
    shared::Core& c = s_.core;
    List1.Clear();
    listed_.Clear();
    // The first four characters of a pick list line are the ledger code; an empty box gives an
    // empty code.
    const std::string code = Combo1.Text().substr(0, 4);
    shared::SeekRecord(c, code, kLedgerSlot);
    xb::Table* t = c.DbHandle[kExpenseSlot];
    // "x" sorts after the digits, so seeking "5001x" lands just past the last entry of 5001. One
    // step back reaches that entry; when the seek runs off the end of the file, the bottom record
    // is taken instead.
    int rc = xb::d4seek(t, code + "x");
    rc = rc == xb::kEof ? xb::d4bottom(t) : xb::d4skip(t, -1);
    while (rc == 0) {
        const std::string rec = shared::ReadRecord(c, kExpenseSlot);
        // Ends the walk at the first record of another account, which is also how an account
        // without expenses gives an empty list.
        if (FieldAt(rec, ex::GLCODE) != code) break;
        const double gst = Money(rec, ex::EXPGST);
        List1.AddItem(shared::YmdToDmy(FieldAt(rec, ex::DATE)) +
                      shared::FormatMoney(Money(rec, ex::EXPTOTAL) - gst, 9) +
                      shared::FormatMoney(gst, 9) + " " + FieldAt(rec, ex::EXPDETAILS));
        // Added in step with List1, because Command2_Click uses the selected line's index to find
        // the record here.
        listed_.Add(kExpenseSlot, static_cast<std::int32_t>(xb::d4recNoLow(t)), rec);
        rc = xb::d4skip(t, -1);
    }
}

// With sign 1, a total of 110 including 10 GST posts -110 to 2110, a debit of 100 to the account
// and -10 to 3120. Sign -1 posts the exact opposites, so a deletion cancels what the save posted.
void Expenses::PostExpense(const std::string& account, const std::string& date, double total,
                           double gst, double sign) {
    shared::Core& c = s_.core;
    shared::PostLedger(c, s_.cfg, "2110", date, kLedgerSlot, -sign * total);
    // The account is debited whatever its kind: a drawing charged to equity lowers it.
    shared::PostLedger(c, s_.cfg, account, date, kLedgerSlot,
                       shared::DebitOf(account, sign * shared::RoundCents(total - gst)));
    shared::PostLedger(c, s_.cfg, "3120", date, kLedgerSlot, -sign * gst);
}

void Expenses::Command1_Click() {
    shared::Core& c = s_.core;
    // Level 4 may save but not delete: Command2_Click already refuses above 3.
    if (s_.UserLevel > 4) {
        MsgBox(kNoAccess);
        return;
    }
    const double gst = shared::RoundCents(shared::NumVal(Text1[2].Text()));
    const double amount = shared::RoundCents(shared::NumVal(Text1[1].Text()));
    // Rounded again after adding, as the sum of two rounded doubles can be a hair off a whole
    // cent.
    const double total = shared::RoundCents(amount + gst);
    // The record holds 8 characters for each; the ledger must get what the record keeps.
    if (!Fits(total) || !Fits(gst)) {
        MsgBox("The total and the GST must lie between -9999.99 and 99999.99!");
        return;
    }
    const std::string code = Combo1.Text().substr(0, 4);
    {
        // The inner block bounds the lock's life, so it is gone before the "Information Saved!"
        // box waits for the user.
        shared::UpdateLock lock = LockForSave(s_, *this);
        if (!lock) return;
        setMousePointer(vbHourglass);
        std::string message;
        if (shared::RTrim(Text1[0].Text()).empty())
            message = "Must have date!";
        else if (code.size() < 4 || shared::SeekRecord(c, code, kLedgerSlot) != 0)
            message = "Must have Ledger Code!";
        else {
            if (code.substr(2) == "00") message = "Cannot use a heading code!";
            // Comes second and so wins when both apply: 3100 is reported as a wrong type, not as a
            // heading. Comparing as text is sound because the code is four characters long.
            if (code >= "3000" && code <= "4999") message = "Wrong Ledger type!";
        }
        // What the month figures of the accounts the expense moves cannot hold.
        const std::string ymd = shared::DmyToYmd(Text1[0].Text());
        // Must mirror the accounts and amounts of PostExpense with sign 1, or the limit check
        // would test other figures than those posted.
        const std::pair<std::string, double> moves[] = {
            {"2110", -total},
            {code, shared::DebitOf(code, shared::RoundCents(total - gst))},
            {"3120", -gst}};
        for (const auto& [account, amount] : moves)
            if (message.empty() && total != 0)
                message = shared::LedgerOverLimit(c, s_.cfg, account, ymd, kLedgerSlot, amount);
        if (message.empty()) {
            try {
                const std::string date = shared::DmyToYmd(Text1[0].Text());
                const std::int32_t recNo = FreedRecNo(c, s_.ZeroKey, kExpenseSlot);
                // Fields are joined by position: a leading blank, code, date, total in 8, details
                // in 19, GST in 8. Changing a width shifts everything after it.
                c.RecStr = " " + code + date + shared::FormatMoney(total, 8) +
                           shared::PadRight(Text1[3].Text(), 19) + shared::FormatMoney(gst, 8);
                // Written ahead of the postings, so a failure here leaves the ledger untouched, as
                // the message promises.
                if (const int rc = shared::WriteRecord(c, kExpenseSlot, recNo); rc != 0)
                    throw shared::FailureOf(
                        c, kExpenseSlot, rc,
                        "The expense could not be written!  Nothing has been saved.");
                if (total != 0) PostExpense(code, date, total, gst, 1);
            } catch (const shared::WriteFailed& e) {
                shared::SaveFailed(lock, *this, e);
                return;
            }
        }
        setMousePointer(vbDefault);
        if (!message.empty()) {
            // Released before the message box, which would otherwise hold the lock until the user
            // answers.
            lock.Release();
            MsgBox(message);
            return;
        }
    }
    MsgBox("Information Saved!");
    Combo1.SetFocus();
}

void Expenses::Command2_Click() {
    shared::Core& c = s_.core;
    if (s_.UserLevel > 3) {
        MsgBox(kNoAccess);
        return;
    }
    const int item = List1.ListIndex();
    // An index of -1 means no line is selected; the upper test keeps the lookup in listed_ within
    // bounds.
    if (item < 0 || item >= static_cast<int>(listed_.Records().size())) {
        MsgBox("No Expense has been selected!");
        return;
    }
    const std::string code = Combo1.Text().substr(0, 4);
    if (code.size() < 4 || shared::SeekRecord(c, code, kLedgerSlot) != 0) {
        MsgBox("Ledger not found!");
        return;
    }
    // A copy, so it stays valid when Combo1_LostFocus clears listed_.
    const shared::StampedRecord chosen = listed_.Records()[static_cast<std::size_t>(item)];
    const std::string date = FieldAt(chosen.bytes, ex::DATE);
    std::string message;
    {
        shared::UpdateLock lock = LockForSave(s_, *this);
        if (!lock) return;
        // The very expense the line shows, as it was listed: never another alike.
        const std::int32_t recNo = shared::StoredNow(c, chosen) == chosen.bytes ? chosen.recNo : 0;
        const std::string& found = chosen.bytes;
        if (recNo == 0) {
            message = "The expense is no longer on file!";
        } else {
            try {
                // Freeing overwrites the record with ZeroKey, the key that saving passes to
                // FreedRecNo when it looks for a record to reuse.
                c.RecStr = " " + s_.ZeroKey;
                if (const int rc = shared::WriteRecord(c, kExpenseSlot, recNo); rc != 0)
                    throw shared::FailureOf(
                        c, kExpenseSlot, rc,
                        "The expense could not be deleted!  Nothing has been changed.");
                // Amounts come from the listed bytes, since the record on file has just been
                // overwritten. A zero total is skipped here as in saving, where nothing was posted
                // for it.
                const double total = Money(found, ex::EXPTOTAL);
                if (total != 0) PostExpense(code, date, total, Money(found, ex::EXPGST), -1);
            } catch (const shared::WriteFailed& e) {
                shared::SaveFailed(lock, *this, e);
                return;
            }
        }
    }
    if (!message.empty()) MsgBox(message);
    // Reloads the list even when the expense was no longer on file, so the stale line disappears.
    Combo1_LostFocus();
    Combo1.SetFocus();
}

void Expenses::Command4_Click() {
    CommonDialog1.setHelpFile(s_.HelpFolder + "genled.hlp");
    CommonDialog1.setHelpCommand(cdlHelpContents);
    CommonDialog1.ShowHelp();
}

}  // namespace vezo
