// The ledger move: four passes of seek and rewrite over the transactions of the From account.
#include "keldra/maintenance/MoveGL.h"

#include "keldra/config/ConfigPages.h"
#include "keldra/config/Records.h"
#include "keldra/config/State.h"
#include "keldra/maintenance/CodeRewrite.h"
#include "keldra/maintenance/MaintenanceRun.h"
#include "platform/forms/Constants.h"
#include "platform/xbase/Calls.h"
#include "shared/records/Core.h"
#include "shared/records/RecordFields.h"
#include "shared/records/Tables.h"
#include "shared/records/WriteChecks.h"
#include "shared/schema/Tables.h"

namespace keldra {

using namespace forms;

namespace {

namespace gl = shared::schema::genled;
namespace ex = shared::schema::expense;
namespace si = shared::schema::sinvoice;
namespace po = shared::schema::posting;

// Slots index DbHandle and tags index TagHandle, so slot 4 and tag 4 do not clash; tags 1 to 3 go
// to the first three tables in Form_Load.
constexpr int kLedgerSlot = 1, kExpenseSlot = 2, kSinvoiceSlot = 3, kPostingSlot = 4;
constexpr int kCode1Tag = 4, kCode2Tag = 5;

}  // namespace

MoveGL::MoveGL(State& st) : Form(st.Rt, "MoveGL"), st_(st) {
    setCaption("Move G.L. Transactions");
    Move(0, 0, 6600, 4500);
    setBorderStyle(vbFixedSingle);
    setMinButton(false);
    setMaxButton(false);
    Label1[0].setCaption("Move transactions ....");
    Label1[0].setFontBold(true);
    Label1[0].Move(240, 120, 6000, 300);
    Label1[1].setCaption("From");
    Label1[1].Move(240, 600, 800, 285);
    Label1[2].setCaption("to");
    Label1[2].Move(240, 1080, 800, 285);
    for (int i = 0; i < 2; ++i) {
        Combo1[i].setStyle(vbComboDropDownList);
        Combo1[i].setFontName("Courier New");
        Combo1[i].Move(1080, 560 + 480 * i, 5280, 330);
    }
    Label1[3].setCaption(
        "All transactions entered for the  'From'   ledger will be  assigned to the   'to'  ledger.");
    Label1[3].setWordWrap(true);
    Label1[3].Move(240, 1620, 6000, 600);
    Label1[4].setBorderStyle(1);
    Label1[4].Move(240, 2340, 6000, 330);
    Command1.setCaption("&Do It");
    Command1.Move(1560, 3000, 1400, 480);
    Command2.setCaption("E&xit");
    Command2.Move(3480, 3000, 1400, 480);

    Command1.Click = [this] { Command1_Click(); };
    Command2.Click = [this] { Unload(); };
}

void MoveGL::Form_Load() {
    OpenTable(st_, "genled", kLedgerSlot, "CODE", 1);
    OpenTable(st_, "expense", kExpenseSlot, "GLCODE", 2);
    OpenTable(st_, "Sinvoice", kSinvoiceSlot, "GLCODE", 3);
    OpenTable(st_, "posting", kPostingSlot, "CODE1", kCode1Tag);
    shared::Core& core = st_.core();
    if (xb::Table* p = core.DbHandle[kPostingSlot]) {
        // OpenTable is given one tag only, so the handle of CODE2 is fetched here. CODE1 is then
        // selected explicitly, because the first posting pass of a move seeks by it.
        core.TagHandle[kCode2Tag] = xb::d4tag(p, "CODE2");
        xb::d4tagSelect(p, core.TagHandle[kCode1Tag]);
    }
    if (xb::Table* g = core.DbHandle[kLedgerSlot]) {
        for (int rc = xb::d4top(g); rc == 0; rc = xb::d4skip(g, 1)) {
            const std::string r = shared::ReadRecord(core, kLedgerSlot);
            // The code must stay first in the line: Command1_Click takes the first four characters
            // of the chosen text as the account.
            const std::string line = shared::FieldAt(r, gl::CODE) + "  " + shared::FieldAt(r, gl::NAME);
            Combo1[0].AddItem(line);
            Combo1[1].AddItem(line);
        }
    }
    // Both lists start on the same account, so a move is refused until one of them is changed.
    // With no accounts nothing is selected.
    for (int i = 0; i < 2; ++i)
        if (Combo1[i].ListCount() > 0) Combo1[i].setListIndex(0);
}

void MoveGL::Form_QueryUnload(int& Cancel, int) {
    // The run calls DoEvents, so a close can arrive in the middle of it; cancelling keeps the form
    // and its tables open until Busy is 0 again.
    if (st_.Busy != 0) Cancel = 1;
}

void MoveGL::Form_Unload(int&) { CloseAllTables(st_); }

void MoveGL::Command1_Click() {
    // A second click let in by DoEvents during a run ends here.
    if (st_.Busy != 0) return;
    shared::Core& core = st_.core();
    const std::string f = Combo1[0].Text().substr(0, 4);
    const std::string t = Combo1[1].Text().substr(0, 4);
    std::string msg;
    // Each check overwrites the message of the one before, so the last that fails is the one
    // shown; the question is asked only when all three pass.
    if (SeekRecord(st_, f, kLedgerSlot) != 0) msg = "GL Code (From) not present!";
    if (SeekRecord(st_, t, kLedgerSlot) != 0) msg = "GL Code (To) not present!";
    if (f == t) msg = "Codes are the same??";
    if (msg.empty() &&
        MsgBox("About to move transactions!\rNo Other Users should be on system!\rProceed?",
               vbYesNo + vbDefaultButton2) != vbYes)
        msg = "User Terminated!";
    if (!msg.empty()) {
        MsgBox(msg);
        return;
    }
    MaintenanceRun run(st_, *this);
    if (!run.Held()) return;
    BusyRun busy(st_);
    Label1[4].setCaption("Processing.. ");
    DoEvents();
    std::string refused;
    try {
        // Each table's writes are written out after it, so that a refused write is told as
        // that table's.
        refused = RewriteSought(st_, kExpenseSlot, "expense", f, ex::GLCODE, f, t);
        // Each step runs only while refused is empty, so the first refusal skips the remaining
        // tables and reaches Finish, which puts back the tables already rewritten too.
        if (refused.empty()) refused = TableWrittenOut("expense");
        if (refused.empty()) refused = RewriteSought(st_, kSinvoiceSlot, "Sinvoice", f, si::GLCODE, f, t);
        if (refused.empty()) refused = TableWrittenOut("Sinvoice");
        if (refused.empty()) refused = RewriteSought(st_, kPostingSlot, "posting", f, po::CODE1, f, t);
        if (refused.empty()) {
            // A posting names two accounts, so the table is gone through twice. Moving 5020 to
            // 5030, a posting with CODE1 2110 and CODE2 5020 is found only in this second pass,
            // which needs the CODE2 tag for its seek.
            shared::SelectTagOn(core, kPostingSlot, kCode2Tag);
            refused = RewriteSought(st_, kPostingSlot, "posting", f, po::CODE2, f, t);
            // Selected again also when the pass returned a refusal, so that another move from the
            // same open form starts on CODE1.
            shared::SelectTagOn(core, kPostingSlot, kCode1Tag);
        }
        if (refused.empty()) refused = TableWrittenOut("posting");
    } catch (const shared::WriteFailed& e) {
        // A thrown write failure becomes an ordinary refusal, so it takes the same way through
        // Finish and the message below.
        refused = e.what();
    }
    // False with refused empty means the commit failed and the user has been told, so nothing more
    // is shown; with refused set, the rollback is done and the reason is shown next.
    if (!run.Finish(refused) && refused.empty()) return;
    if (!refused.empty()) {
        Label1[4].setCaption("");
        MsgBox(refused);
        return;
    }
    Label1[4].setCaption("Operation completed.");
    DoEvents();
}

}  // namespace keldra
