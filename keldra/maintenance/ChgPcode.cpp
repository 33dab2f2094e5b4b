// The product code change: the product record, the tables sought by the code, then the tables
// walked whole.
#include "keldra/maintenance/ChgPcode.h"

#include <algorithm>
#include <cctype>

#include "keldra/config/ConfigPages.h"
#include "keldra/config/Records.h"
#include "keldra/config/State.h"
#include "keldra/maintenance/CodeRewrite.h"
#include "keldra/maintenance/MaintenanceRun.h"
#include "platform/forms/Constants.h"
#include "platform/os/File.h"
#include "shared/records/Core.h"
#include "shared/records/RecordFields.h"
#include "shared/records/WriteChecks.h"
#include "shared/schema/Tables.h"
#include "shared/text/TextHelpers.h"

namespace keldra {

using namespace forms;
using shared::schema::Col;

namespace {

// Takes an old and a new product code from two boxes, refuses an unusable pair, then puts the new
// code in place of the old one in the product table and after it in the tables of kTables. Loading
// the form opens those tables and unloading closes them. Text1_LostFocus pads what was typed to
// four characters, and Command1_Click works on that padded text: it checks, asks, takes the run,
// checks again and hands one table after another to RewriteSought or RewriteWalked. The first
// refusal stops the sequence, and a later run can pick up what is left.
constexpr int kProductSlot = 1;

struct CodeTable {
    int slot;
    const char* name;
    const char* tag;
    Col code;
    Col reseek;  // width 0: the table is sought by the code
};
// A tag that does not lead with the product code needs its reseek columns: discount is ordered by
// the five characters at 2, with the product code right behind them at 7. Tag, code and reseek
// must agree with the table's layout, or the rewrite misses records or changes another field.
constexpr CodeTable kTables[] = {
    {2, "prdprice", "CODE", Col(2, 4), Col(0, 0)},
    {3, "invprod", "PCODE", Col(14, 4), Col(0, 0)},
    {4, "truck", "PROD", Col(4, 4), Col(0, 0)},
    {5, "purchase", "PROD", Col(14, 4), Col(0, 0)},
    {6, "purcred", "PROD", Col(14, 4), Col(0, 0)},
    {7, "credit", "PROD", Col(14, 4), Col(0, 0)},
    {8, "daystock", "PROD", Col(6, 4), Col(0, 0)},
    {9, "order", "PROD", Col(14, 4), Col(0, 0)},
    {10, "corder", "PROD", Col(6, 4), Col(0, 0)},
    {11, "prelim", "DATE", Col(20, 4), Col(6, 8)},
    {12, "stockman", "DATE", Col(10, 4), Col(2, 8)},
    {13, "hhorder", "CODE", Col(6, 4), Col(2, 4)},
    {14, "discount", "CUST", Col(7, 4), Col(2, 5)},
};

// Four zeros go in front and the last four characters are kept: 12 becomes 000012 and then 0012.
// An empty box gives 0000, which Command1_Click refuses as a new code.
std::string PadZeros(const std::string& text) {
    const std::string t = "0000" + shared::Trim(text);
    return t.substr(t.size() - 4);
}

}  // namespace

ChgPcode::ChgPcode(State& st) : Form(st.Rt, "ChgPcode"), st_(st) {
    setCaption("Change Product  Code");
    // Wide enough for the continue box's caption on one line.
    Move(0, 0, 10560, 5400);
    setBorderStyle(vbFixedSingle);
    setMinButton(false);
    setMaxButton(false);
    Label1[2].setCaption(
        "This operation will change a  Product code to another.  It will update all references to "
        "the existing code with the new code.     This can take some time to complete!!");
    Label1[2].setWordWrap(true);
    Label1[2].Move(240, 120, 6000, 900);
    Label1[0].setCaption("Existing  ProductCode");
    Label1[0].Move(240, 1260, 1900, 285);
    Label1[1].setCaption("NewProduct Code");
    Label1[1].Move(240, 1740, 1900, 285);
    for (int i = 0; i < 2; ++i) {
        Text1[i].setMaxLength(4);
        Text1[i].setFontName("Courier New");
        Text1[i].Move(2220, 1220 + 480 * i, 900, 330);
        Text1[i].GotFocus = [this, i] { SelectAll(Text1[i]); };
        Text1[i].KeyPress = [this, i](int& KeyAscii) { Text1_KeyPress(i, KeyAscii); };
        Text1[i].LostFocus = [this, i] { Text1_LostFocus(i); };
    }
    Label1[5].setBorderStyle(1);
    Label1[5].Move(3240, 1220, 3000, 330);
    Check1.setCaption(
        "Still continue  if cannot find 'existing' code in product file and 'New' code exists.   "
        "Note that this could happen if previous operation did not complete.");
    Check1.Move(240, 2280, 10080, 480);
    Label1[3].setBorderStyle(1);
    Label1[3].Move(240, 3180, 6000, 330);
    Command1.setCaption("&Do It");
    Command1.Move(1560, 3840, 1400, 480);
    Command2.setCaption("E&xit");
    Command2.Move(3480, 3840, 1400, 480);

    Command1.Click = [this] { Command1_Click(); };
    Command2.Click = [this] {
        if (st_.Busy == 0) Unload();
    };
}

void ChgPcode::Form_Load() {
    OpenTable(st_, "product", kProductSlot, "CODE", kProductSlot);
    for (const CodeTable& t : kTables) OpenTable(st_, t.name, t.slot, t.tag, t.slot);
}

void ChgPcode::Form_QueryUnload(int& Cancel, int) {
    // DoEvents lets a close request in while tables are being rewritten, so the form has to stay
    // until the run is over.
    if (st_.Busy != 0) Cancel = 1;
}

void ChgPcode::Form_Unload(int&) { CloseAllTables(st_); }

void ChgPcode::Text1_KeyPress(int index, int& KeyAscii) {
    if (KeyAscii != vbKeyReturn) return;
    KeyAscii = 0;
    if (index == 0)
        Text1[1].SetFocus();
    else
        Command1.SetFocus();
}

void ChgPcode::Text1_LostFocus(int index) {
    Text1[index].setText(PadZeros(Text1[index].Text()));
    if (index != 0) return;
    namespace pr = shared::schema::product;
    // Only the old code is looked up here. Blanks replace the description of an earlier lookup
    // when the code is not found.
    const bool found = SeekRecord(st_, Text1[0].Text(), kProductSlot) == 0;
    Label1[5].setCaption(found ? shared::FieldAt(st_.core().RecStr, pr::DESCRIPTN)
                               : std::string(pr::DESCRIPTN.len, ' '));
}

void ChgPcode::Command1_Click() {
    if (st_.Busy != 0) return;
    const std::string from = Text1[0].Text(), to = Text1[1].Text();
    std::string msg;
    bool continuing = false;
    // A missing old code is either a typing slip or a change that already got past the product
    // table. The tick box is what tells the two apart, and it has no effect while the old code is
    // still present.
    if (SeekRecord(st_, from, kProductSlot) != 0) {
        if (Check1.Value() == vbChecked)
            continuing = true;
        else
            msg = "Product Code not present!";
    }
    // Each later test overwrites msg, so the last one that fails is the one told: 0000 to 0000
    // reports the same codes and not an invalid one.
    if (SeekRecord(st_, to, kProductSlot) == 0 && !continuing) msg = "Code Already exists!";
    if (shared::ToInt(to) == 0) msg = "Invalid Code!";
    if (!std::all_of(to.begin(), to.end(), [](unsigned char c) { return std::isdigit(c); }))
        msg = "Invalid Code!";
    // The same two codes would have every loop meet its own rewritten records again.
    if (from == to) msg = "Codes are the same??";
    if (msg.empty() &&
        MsgBox(
            "About to Change Product Code!\rNo Other Users should be on system!\rBackup your data "
            "before continuing!\rProceed?",
            vbYesNo + vbDefaultButton2) != vbYes)
        msg = "User Terminated!";
    if (!msg.empty()) {
        MsgBox(msg);
        return;
    }
    MaintenanceRun run(st_, *this);
    if (!run.Held()) return;
    BusyRun busy(st_);
    Label1[3].setCaption("Processing.. ");
    DoEvents();
    const RewriteShown shown = [this](const std::string& rec) {
        Label1[3].setCaption(rec.substr(0, 30));
        DoEvents();
    };
    std::string refused;
    const char* writing = "product";
    try {
        // A continued change has no old product record left to find, so the record under the new
        // code is the one that must exist. If it does not, the run ends with no table touched.
        if (SeekRecord(st_, continuing ? to : from, kProductSlot) != 0) {
            run.End();
            return;
        }
        // The checks were made before the lock: a product of the new code saved meanwhile on
        // another PC would be joined by this one.
        if (!continuing && SeekRecord(st_, to, kProductSlot) == 0) {
            run.End();
            Label1[3].setCaption("");
            MsgBox("Code Already exists!");
            return;
        }
        // A save's writes may be held until its batch ends: each table's are written out
        // after it, so that a refused write is told as that table's.
        if (!continuing) {
            // Product goes first, so a stop in a later table leaves the product under its new code
            // alone, which is the state a second run with Check1 ticked accepts.
            refused = RewriteSought(st_, kProductSlot, "product", from, Col(2, 4), from, to);
            if (refused.empty()) refused = TableWrittenOut("product");
        }
        // On a second run the tables already finished hold no record of the old code and pass
        // through unchanged, so the list can start from the top again.
        for (const CodeTable& t : kTables) {
            if (!refused.empty()) break;
            writing = t.name;
            const RewriteShown& show = t.slot == 2 ? RewriteShown{} : shown;
            refused = t.reseek.len == 0
                          ? RewriteSought(st_, t.slot, t.name, from, t.code, from, to, show)
                          : RewriteWalked(st_, t.slot, t.name, t.reseek, t.code, from, to, show);
            if (refused.empty()) refused = TableWrittenOut(t.name);
        }
    } catch (const shared::WriteFailed& e) {
        refused = e.what();
    } catch (const os::Error&) {
        // The name was set before the table was touched, so an error thrown out of the helpers is
        // still told against the right table.
        refused = "Could not write " + std::string(writing) + "! Run again to finish.";
    }
    // A false Finish without a refusal leaves without the completed message. A refusal is told
    // whatever Finish returns.
    if (!run.Finish(refused) && refused.empty()) return;
    if (!refused.empty()) {
        Label1[3].setCaption("");
        MsgBox(refused);
        return;
    }
    MsgBox("Product Code " + from + " changed to " + to + " completed.");
}

}  // namespace keldra
