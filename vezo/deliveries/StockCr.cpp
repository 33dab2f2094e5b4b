// The stock control credits form: the list of products with their stored credits for the count
// date, entering a credit, and the Save of every line into stockman's StockCredits under the
// update lock (the count of a record kept, a product without a record given one). A credit
// another PC saved after the listing is kept unless it was changed here too; changed on both
// sides to different figures, nothing is saved and the credits are listed again.
#include "vezo/deliveries/StockCr.h"

#include "platform/forms/Constants.h"
#include "platform/forms/Runtime.h"
#include "platform/xbase/Calls.h"
#include "shared/postings/SaveFailed.h"
#include "shared/records/LoadStamp.h"
#include "shared/records/RecordFields.h"
#include "shared/records/Tables.h"
#include "shared/schema/Tables.h"
#include "shared/text/DateHelpers.h"
#include "shared/text/TextHelpers.h"
#include "vezo/core/SaveLock.h"
#include "vezo/core/State.h"
#include "vezo/deliveries/Stockman.h"

namespace vezo {

using namespace forms;
namespace pr = shared::schema::product;
namespace sm = shared::schema::stockman;

namespace {
// The credit of a line (characters 33-38) as a number.
long LineCredit(const std::string& line) {
    return line.size() > 32 ? static_cast<long>(shared::NumVal(line.substr(32, 6))) : 0;
}
}  // namespace

StockCr::StockCr(State& s) : Form(s.core.Rt, "StockCr"), s_(s) {
    setCaption("Stock Control .. Enter Credits");
    setBorderStyle(vbFixedDialog);
    setMinButton(false);
    setMaxButton(false);
    setKeyPreview(true);
    Move(0, 0, 6600, 6300);
    Label1[0].setFontName("Courier New");
    Label1[0].setFontSize(8);
    Label1[0].Move(120, 120, 4400, 255);
    List1.setFontName("Courier New");
    List1.setFontSize(8);
    List1.Move(120, 420, 4400, 5100);
    Label1[1].setCaption("Credit Quantity");
    Label1[1].Move(4680, 420, 1700, 255);
    Text1.setMaxLength(6);
    Text1.Move(4680, 720, 900, 315);
    Command1.setCaption("Sa&ve");
    Command1.Move(4680, 1260, 1700, 420);
    Command2.setCaption("E&xit");
    Command2.Move(4680, 5100, 1700, 420);

    List1.Click = [this] { ShowLine(); };
    Text1.GotFocus = [this] {
        Text1.setSelStart(0);
        Text1.setSelLength(static_cast<int>(Text1.Text().size()));
    };
    Text1.KeyPress = [this](int& k) { Text1_KeyPress(k); };
    Command1.Click = [this] { Command1_Click(); };
    Command2.Click = [this] { Unload(); };
}

void StockCr::Form_Load() {
    ListCredits();
}

void StockCr::ListCredits() {
    shared::Core& c = s_.core;
    loading_ = true;
    List1.Clear();
    listed_.clear();
    xb::Table* products = c.DbHandle[1];
    for (int rc = products ? xb::d4top(products) : -1; rc == 0; rc = xb::d4skip(products, 1)) {
        const std::string prod = shared::ReadRecord(c, 1);
        if (!OnCountList(prod, CountRules::DateChange)) continue;
        const std::string code = shared::FieldAt(prod, pr::CODE);
        std::string line = code + " " + shared::FieldAt(prod, pr::DESCRIPTN) + "  ";
        ListedCredit l;
        l.credits = shared::SeekRecord(c, s_.PeriodFrom + code, 2) == 0
                        ? shared::FieldAt(c.RecStr, sm::STOCKCRED)
                        : std::string(sm::STOCKCRED.len, ' ');
        line += l.credits;
        List1.AddItem(line);
        l.shown = LineCredit(line);
        listed_.push_back(std::move(l));
    }
    if (List1.ListCount() > 0) List1.setListIndex(0);
    loading_ = false;
}

void StockCr::Form_KeyDown(int& KeyCode, int) {
    if (KeyCode == vbKeyF1) {
        KeyCode = 0;
        s_.OpenForm("CustSrch");
    } else if (KeyCode == vbKeyEscape) {
        KeyCode = 0;
        Unload();
    }
}

void StockCr::ShowLine() {
    const int i = List1.ListIndex();
    if (i < 0) return;
    std::string line = List1.List(i);
    line.resize(38, ' ');
    Label1[0].setCaption(line.substr(0, 30));
    Text1.setText(shared::RTrim(line.substr(32, 6)));
    if (loading_) {
        Text1.setText(shared::Trim(Text1.Text()));
        return;
    }
    Text1.SetFocus();
    Text1.setSelStart(0);
    Text1.setSelLength(static_cast<int>(Text1.Text().size()));
}

// Enter stores the figure in the line and moves on; the last line takes its figure and stays.
void StockCr::Text1_KeyPress(int& KeyAscii) {
    if (KeyAscii != vbKeyReturn) return;
    KeyAscii = 0;
    const int i = List1.ListIndex();
    if (i < 0) return;
    std::string line = List1.List(i);
    line.resize(38, ' ');
    const long v = static_cast<long>(shared::NumVal(Text1.Text()));
    shared::PutField(line, 33, 6, shared::IntPadLeft(std::to_string(v), 6));
    List1.setList(i, line);
    if (i < List1.ListCount() - 1) List1.setListIndex(i + 1);
}

// "Sa&ve": every line's credits into the date's record of its product. A line whose stored
// credits another PC changed meanwhile is left as stored unless its credit was changed here.
void StockCr::Command1_Click() {
    shared::Core& c = s_.core;
    if (s_.UserLevel > 4) {
        MsgBox("You have No Access to this function!");
        return;
    }
    const std::string day = shared::YmdToDmy(s_.PeriodFrom);
    std::vector<std::string> theirs;  // lines left as another PC saved them
    {
        setMousePointer(vbArrowHourglass);  // while the lock is waited for
        shared::UpdateLock lock = LockForSave(s_, *this);
        setMousePointer(lock ? vbHourglass : vbDefault);
        if (!lock) return;
        s_.Busy = 1;
        std::vector<bool> keep(static_cast<std::size_t>(List1.ListCount()), false);
        std::vector<std::string> clashes;
        for (int i = 0; i < List1.ListCount(); ++i) {
            const auto at = static_cast<std::size_t>(i);
            if (at >= listed_.size()) break;
            const std::string& line = List1.List(i);
            const std::string code = line.substr(0, 4);
            const std::string now = shared::SeekRecord(c, s_.PeriodFrom + code, 2) == 0
                                        ? shared::FieldAt(c.RecStr, sm::STOCKCRED)
                                        : std::string(sm::STOCKCRED.len, ' ');
            if (now == listed_[at].credits) continue;
            const long mine = LineCredit(line);
            if (mine == listed_[at].shown) {
                keep[at] = true;
                theirs.push_back(code);
            } else if (static_cast<long>(shared::NumVal(now)) != mine) {
                clashes.push_back(code);
            }
        }
        if (!clashes.empty()) {
            s_.Busy = 0;
            lock.Release();
            setMousePointer(vbDefault);
            MsgBox(shared::ChangedMeanwhileText("the credits of " + CodesText(clashes) + " on " +
                                                day));
            ListCredits();
            return;
        }
        bool failed = false;
        for (int i = 0; i < List1.ListCount(); ++i) {
            if (keep[static_cast<std::size_t>(i)]) continue;
            std::string line = List1.List(i);
            line.resize(38, ' ');
            const std::string code = line.substr(0, 4);
            std::int32_t recNo = 0;
            if (shared::SeekRecord(c, s_.PeriodFrom + code, 2) == 0)
                recNo = static_cast<std::int32_t>(xb::d4recNoLow(c.DbHandle[2]));
            std::string rec = c.RecStr;  // blanks of the table's width when there is none
            shared::PutField(rec, sm::DATE, s_.PeriodFrom);
            shared::PutField(rec, sm::PRODCODE, code);
            shared::PutField(rec, sm::STOCKCRED, line.substr(32, 6));
            c.RecStr = rec;
            if (shared::WriteRecord(c, 2, recNo) != 0) {
                failed = true;
                break;
            }
        }
        s_.Busy = 0;
        setMousePointer(vbDefault);
        if (failed) {
            lock.Release();
            MsgBox(
                "The stockman table could not be written!  The lines before it are saved: check "
                "them.");
            return;
        }
        if (!shared::CommitSave(lock, *this)) return;
    }
    if (!theirs.empty()) {
        MsgBox(shared::KeptMeanwhileText("the credits of " + CodesText(theirs) + " on " + day,
                                         "credits"));
        ListCredits();
        return;
    }
    // What this save wrote is now what the lines stand for.
    for (std::size_t i = 0; i < listed_.size(); ++i) {
        std::string line = List1.List(static_cast<int>(i));
        line.resize(38, ' ');
        listed_[i] = {line.substr(32, 6), LineCredit(line)};
    }
    MsgBox("Operation Complete.");
}

}  // namespace vezo
