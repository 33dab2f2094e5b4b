// The journal postings: layout, the list of an account's postings (as ledger 1, then as ledger
// 2), the save over the first freed record with both ledger amounts, and the deletion that
// reverses the posting on file and frees its record.
#include "vezo/ledger/Posting.h"

#include "platform/forms/Constants.h"
#include "platform/forms/Runtime.h"
#include "platform/xbase/Calls.h"
#include "shared/postings/FormLock.h"
#include "shared/postings/LedgerPostings.h"
#include "shared/postings/SaveFailed.h"
#include "shared/records/DateEntry.h"
#include "shared/records/RecordFields.h"
#include "shared/records/Tables.h"
#include "shared/records/WriteChecks.h"
#include "shared/reports/ReportFile.h"
#include "shared/schema/Tables.h"
#include "shared/text/DateHelpers.h"
#include "shared/text/FieldLimits.h"
#include "shared/text/TextHelpers.h"
#include "vezo/core/EntrySteps.h"
#include "vezo/core/PickLists.h"
#include "vezo/core/SaveLock.h"
#include "vezo/core/Slots.h"
#include "vezo/core/State.h"
#include "vezo/ledger/LedgerClasses.h"

namespace vezo {

using namespace forms;
using shared::FieldAt;
using shared::engine::Mid;
namespace po = shared::schema::posting;

namespace {
constexpr int kLedgerSlot = 1, kPostingSlot = 2, kCode1Tag = 2, kCode2Tag = 3;
constexpr const char* kNoAccess = "You have No Access to this function!";

// The list line of a posting record number recNo.
std::string PostLine(std::string_view rec, long recNo) {
    // The widths matter: 10 for the date, 1 for the side, 4 for each code, 8 for the amount and 18
    // for the detail, with 11 separating blanks, make 55 characters, so the record number starts
    // at 56, where Command4_Click reads it. The delete also compares this whole text with the
    // record on file, so both uses must keep one format.
    return shared::YmdToDmy(FieldAt(rec, po::DATE)) + " " + FieldAt(rec, po::POSTSIDE) + "  " +
           FieldAt(rec, po::CODE1) + "  " + FieldAt(rec, po::CODE2) + "  " +
           FieldAt(rec, po::POSTAMOUNT) + " " + FieldAt(rec, po::POSTDETAIL) + "  " +
           std::to_string(recNo);
}
}  // namespace

Posting::Posting(State& s) : Form(s.core.Rt, "Posting"), s_(s) {
    setCaption("Postings to General Ledger");
    setKeyPreview(true);
    Move(0, 0, 8040, 7080);
    Label1[0].setCaption("Date");
    Label1[0].Move(240, 280, 1500, 255);
    Text1.setMaxLength(10);
    Text1.Move(1800, 240, 1335, 315);
    Option1.setCaption("Add to Ledger 1");
    Option1.Move(3480, 240, 2055, 315);
    Option2.setCaption("Take from Ledger 1");
    Option2.Move(5640, 240, 2055, 315);
    Label1[1].setCaption("Ledger 1");
    Label1[1].Move(240, 700, 1500, 255);
    Combo1.setStyle(vbComboDropDownList);
    Combo1.Move(1800, 660, 4800, 315);
    Label1[2].setCaption("balanced by ..");
    Label1[2].Move(1800, 1040, 2000, 255);
    Label1[3].setCaption("Ledger 2");
    Label1[3].Move(240, 1340, 1500, 255);
    Combo2.setStyle(vbComboDropDownList);
    Combo2.Move(1800, 1300, 4800, 315);
    Label1[4].setCaption("Amount");
    Label1[4].Move(240, 1760, 1500, 255);
    // Eight characters here and 18 for the details below match the widths that Command1_Click
    // writes into the record.
    Text2.setMaxLength(8);
    Text2.Move(1800, 1720, 1215, 315);
    Label1[5].setCaption("Details");
    Label1[5].Move(240, 2180, 1500, 255);
    Text3.setMaxLength(18);
    Text3.Move(1800, 2140, 2655, 315);
    Label1[6].setCaption("Existing Postings for Ledger 1");
    Label1[6].Move(240, 2660, 4500, 255);
    Label1[7].setCaption("Date      T/F Code1 Code2 Amount   Details");
    Label1[7].setFontName("Courier New");
    Label1[7].setFontSize(9);
    Label1[7].Move(240, 2940, 7440, 255);
    List1.setFontName("Courier New");
    List1.setFontSize(9);
    List1.Move(240, 3200, 7440, 2640);
    const char* captions[] = {"Sa&ve", "&Delete", "E&xit", "&Help"};
    CommandButton* buttons[] = {&Command1, &Command4, &Command2, &Command3};
    for (int i = 0; i < 4; ++i) {
        buttons[i]->setCaption(captions[i]);
        buttons[i]->Move(240 + i * 1560, 6060, 1335, 420);
    }

    for (TextBox* t : {&Text1, &Text2, &Text3}) t->GotFocus = [t] { SelectAll(*t); };
    Text1.LostFocus = [this] { Text1.setText(shared::CheckDate(s_.core, Text1.Text())); };
    Text1.KeyPress = [this](int& k) { EnterMovesTo(k, Combo1); };
    Combo1.KeyPress = [this](int& k) { EnterMovesTo(k, Combo2); };
    Combo2.KeyPress = [this](int& k) { EnterMovesTo(k, Text2); };
    Text2.KeyPress = [this](int& k) { EnterMovesTo(k, Text3); };
    Text3.KeyPress = [this](int& k) { EnterMovesTo(k, Command1); };
    // The list follows ledger 1 when its box is left, not while the user is still moving through
    // the accounts.
    Combo1.LostFocus = [this] { GetExistPost(); };
    Command1.Click = [this] { Command1_Click(); };
    Command4.Click = [this] { Command4_Click(); };
    Command2.Click = [this] { Unload(); };
    Command3.Click = [this] { Command3_Click(); };
}

void Posting::Form_Load() {
    shared::Core& c = s_.core;
    shared::OpenTable(c, "genled", kLedgerSlot, "CODE", 1);
    FillPickList(s_, kLedgerSlot, 41);
    FillPickList(s_, kLedgerSlot, 42);
    // With no accounts there is nothing to choose. The box then gives no four-character code, and
    // the save answers "Need Ledger 1".
    if (Combo1.ListCount() > 0) Combo1.setListIndex(0);
    if (Combo2.ListCount() > 0) Combo2.setListIndex(0);
    shared::OpenTable(c, "posting", kPostingSlot, "CODE1", kCode1Tag);
    // A second order on the table just opened, not a second table. Both tags move the same record
    // position, so code that seeks must first select the tag it means.
    c.TagHandle[kCode2Tag] = xb::d4tag(c.DbHandle[kPostingSlot], "CODE2");
    // Side 'T' is the starting choice: ledger 1 is raised unless the user picks the other button.
    Option1.setValue(true);
}

void Posting::Form_Unload(int&) {
    CloseTables(s_);
}

void Posting::Form_KeyDown(int& KeyCode, int) {
    switch (KeyCode) {
        case vbKeyF1:
            // The search opens the customers on a slot of its own: genled stays on slot 1.
            KeyCode = 0;
            s_.OpenForm("CustSrch");
            break;
        case vbKeyF2:
            KeyCode = 0;
            // The date box was never left: its entry is checked as leaving would check it.
            if (ActiveControl() == &Text1 && !shared::Trim(Text1.Text()).empty())
                Text1.setText(shared::CheckDate(s_.core, Text1.Text()));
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

// The postings of ledger 1: where it is ledger 1, then where it is ledger 2, each in date order.
void Posting::GetExistPost() {
    shared::Core& c = s_.core;
    const std::string code = Combo1.Text().substr(0, 4);
    List1.Clear();
    xb::Table* t = c.DbHandle[kPostingSlot];
    const std::pair<int, shared::schema::Col> sides[] = {{kCode1Tag, po::CODE1},
                                                         {kCode2Tag, po::CODE2}};
    // One walk for each side a posting can name the account on. A posting with the same code on
    // both sides is listed twice, once by each walk.
    for (auto [tag, col] : sides) {
        xb::d4tagSelect(t, c.TagHandle[static_cast<std::size_t>(tag)]);
        if (code.size() < 4) continue;
        // The seek lands on the first record of the code, and the tag keeps the others next to it,
        // so the walk can stop at the first different code. An unsuccessful seek or the end of the
        // table gives a non-zero rc and ends it too.
        for (int rc = xb::d4seek(t, code); rc == 0; rc = xb::d4skip(t, 1)) {
            const std::string rec = shared::ReadRecord(c, kPostingSlot);
            if (FieldAt(rec, col) != code) break;
            List1.AddItem(PostLine(rec, xb::d4recNoLow(t)));
        }
    }
    // Leaves CODE1 as the selected order, whichever side was walked last.
    xb::d4tagSelect(t, c.TagHandle[kCode1Tag]);
}

void Posting::PostBoth(const std::string& code1, const std::string& code2, char side,
                       const std::string& date, double amount) {
    // For 50 on side 'T' with 2100 and 1000, a debit and a credit account, both receive +50; with
    // 2100 and 2200, two debit accounts, the second receives -50. Each result is plus or minus the
    // amount, so calling this again with -amount and the same side takes back exactly what was
    // posted.
    const PostingAmounts p = PostingRule(code1, code2, side, amount);
    shared::PostLedger(s_.core, s_.cfg, code1, date, kLedgerSlot, p.ledger1);
    shared::PostLedger(s_.core, s_.cfg, code2, date, kLedgerSlot, p.ledger2);
}

void Posting::Command1_Click() {
    shared::Core& c = s_.core;
    // Saving is open to levels up to 4, while Command4_Click lets only levels up to 1 delete.
    if (s_.UserLevel > 4) {
        MsgBox(kNoAccess);
        return;
    }
    // Rounded once, and this one figure then goes to the limit test, the record and both ledger
    // accounts. With two decimals 12345.67 fills the eight characters, while 123456.78 would need
    // nine.
    const double amount = shared::RoundCents(shared::NumVal(Text2.Text()));
    // The record holds the amount in 8 characters; the ledger must get what the record keeps.
    if (const std::string r = shared::OverFieldLimit("The amount", amount, {8, 2}); !r.empty()) {
        MsgBox(r);
        return;
    }
    const std::string code1 = Combo1.Text().substr(0, 4);
    const std::string code2 = Combo2.Text().substr(0, 4);
    {
        // Taken before the checks, so the accounts found and the room left in their figures still
        // hold when the posting is written.
        shared::UpdateLock lock = LockForSave(s_, *this);
        if (!lock) return;
        setMousePointer(vbHourglass);
        // Gives the first reason against the posting, or "" when there is none. Nothing is written
        // until it has returned "", so a refusal has nothing to undo.
        auto refusal = [&]() -> std::string {
            if (shared::RTrim(Text1.Text()).empty()) return "You must specify a Valid Date!";
            if (code1.size() < 4 || shared::SeekRecord(c, code1, kLedgerSlot) != 0)
                return "Need Ledger 1";
            // Codes ending in "00" are headings: 4000 is refused, 4010 is accepted. ProfitL prints
            // such accounts by name without an amount, so a sum posted to one would have no line
            // of its own.
            if (code1.substr(2) == "00") return "Cannot use a heading code!";
            if (code2.size() < 4 || shared::SeekRecord(c, code2, kLedgerSlot) != 0)
                return "Need Ledger 2";
            if (code2.substr(2) == "00") return "Cannot use a heading code!";
            // What the two accounts' month figures cannot hold.
            const PostingAmounts p = PostingRule(code1, code2, Option1.Value() ? 'T' : 'F', amount);
            // The signed amounts tested here come from the same rule, side and date that PostBoth
            // uses, so the limits are checked for the sums that will really be posted.
            const std::string date = shared::DmyToYmd(Text1.Text());
            std::string r = shared::LedgerOverLimit(c, s_.cfg, code1, date, kLedgerSlot, p.ledger1);
            if (r.empty())
                r = shared::LedgerOverLimit(c, s_.cfg, code2, date, kLedgerSlot, p.ledger2);
            return r;
        };
        std::string message = refusal();
        if (message.empty()) {
            try {
                const std::string date = shared::DmyToYmd(Text1.Text());
                const char side = Option1.Value() ? 'T' : 'F';
                xb::d4tagSelect(c.DbHandle[kPostingSlot], c.TagHandle[kCode1Tag]);
                // Command4_Click leaves "0000" as both codes of a freed record, so the search for
                // one needs the CODE1 order selected just above.
                const std::int32_t recNo = FreedRecNo(c, "0000", kPostingSlot);
                // The fields follow one another by position: a blank deletion flag, 8 for the
                // date, 1 for the side, 4 and 4 for the codes, 8 for the amount and 18 for the
                // detail. A piece of another width would shift all that come after it.
                c.RecStr = " " + date + side + code1 + code2 + shared::FormatMoney(amount, 8) +
                           shared::PadRight(Text3.Text(), 18);
                // The record goes first, so if it fails neither ledger account has been touched.
                // The exception skips the ledger postings and leaves by the handler below.
                if (const int rc = shared::WriteRecord(c, kPostingSlot, recNo); rc != 0)
                    throw shared::FailureOf(
                        c, kPostingSlot, rc,
                        "The posting could not be written!  Nothing has been saved.");
                // A posting of zero is kept as a record but moves no balance.
                if (amount != 0) PostBoth(code1, code2, side, date, amount);
            } catch (const shared::WriteFailed& e) {
                shared::SaveFailed(lock, *this, e);
                return;
            }
        }
        setMousePointer(vbDefault);
        if (!message.empty()) {
            // Let go before the message, which stays open until the user answers.
            lock.Release();
            MsgBox(message);
            return;
        }
    }
    MsgBox("Information Saved!");
    // The entries stay in the boxes for a similar posting. Leaving this box again reloads the
    // list, which then includes the new one.
    Combo1.SetFocus();
}

void Posting::Command4_Click() {
    shared::Core& c = s_.core;
    if (s_.UserLevel > 1) {
        MsgBox(kNoAccess);
        return;
    }
    const int item = List1.ListIndex();
    // Without a chosen line there is nothing to delete, and no question is asked.
    if (item < 0) return;
    if (MsgBox("Are you sure you wish to delete the selected posting?",
               vbYesNoCancel + vbDefaultButton2) != vbYes)
        return;
    const std::string line = List1.List(item);
    // The record number is taken back out of the text, behind the 55 fixed characters that
    // PostLine puts before it.
    const long recNo = static_cast<long>(shared::NumVal(Mid(line, 56)));
    bool deleted = false;
    {
        shared::UpdateLock lock = LockForSave(s_, *this);
        if (!lock) return;
        // The posting as it is on file now must be the one listed (changed or deleted on another
        // PC meanwhile, nothing is deleted and the user is told); its own amount is reversed.
        xb::Table* t = c.DbHandle[kPostingSlot];
        std::string rec;
        // A number outside the table is never gone to. In that case, or when the move fails, rec
        // stays empty and is compared as an empty line, which cannot equal a listed one.
        if (recNo >= 1 && recNo <= xb::d4recCountDo(t) && xb::d4goLow(t, recNo, 0) == 0)
            rec = shared::ReadRecord(c, kPostingSlot);
        // The number alone does not identify a posting, because the save reuses freed records and
        // another posting may stand there by now. So the line is built again from the record on
        // file and must equal the chosen one.
        if (!shared::DeleteAsShown(lock, *this, rec.empty() ? "" : PostLine(rec, recNo), line,
                                   "the posting of " + line.substr(0, 10))) {
            GetExistPost();
            return;
        }
        // Ten blanks cover the deletion flag, the date and the side; the eight zeros are both
        // codes. This is the mark by which Command1_Click finds the record for reuse.
        c.RecStr = std::string(10, ' ') + "00000000";
        try {
            if (const int rc =
                    shared::WriteRecord(c, kPostingSlot, static_cast<std::int32_t>(recNo));
                rc != 0)
                throw shared::FailureOf(
                    c, kPostingSlot, rc,
                    "The posting could not be deleted!  Nothing has been changed.");
            const double amount = shared::RoundCents(shared::NumVal(FieldAt(rec, po::POSTAMOUNT)));
            // The stored side and date are used, not what the form now shows, so the reversal
            // meets the same accounts, signs and date as the posting did. A blank side goes on as
            // ' ', which PostingRule treats like any side other than 'T'.
            const std::string side = FieldAt(rec, po::POSTSIDE);
            if (amount != 0)
                PostBoth(FieldAt(rec, po::CODE1), FieldAt(rec, po::CODE2),
                         side.empty() ? ' ' : side[0], FieldAt(rec, po::DATE), -amount);
            deleted = true;
        } catch (const shared::WriteFailed& e) {
            shared::SaveFailed(lock, *this, e);
            GetExistPost();
            return;
        }
    }
    // Read again because the freed record has left both orders of this account.
    GetExistPost();
    if (deleted) MsgBox("Posting Deleted!");
}

void Posting::Command3_Click() {
    CommonDialog1.setHelpFile(s_.HelpFolder + "genled.hlp");
    CommonDialog1.setHelpCommand(cdlHelpContents);
    CommonDialog1.ShowHelp();
}

}  // namespace vezo
