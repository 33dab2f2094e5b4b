// The stock control form: layout, load and unload (the tables and record 16 of config2.dat),
// the day's list of inventory products and its rules, entering counts, and the Save and Reset of
// the counts. Writes stockman under the update lock, and product's Stock when asked; a count
// saved on another PC after the list was built is kept unless this user changed it too.
#include "vezo/deliveries/Stockman.h"

#include "platform/forms/Constants.h"
#include "platform/forms/Runtime.h"
#include "platform/os/File.h"
#include "platform/xbase/Calls.h"
#include "shared/postings/SaveFailed.h"
#include "shared/records/DateEntry.h"
#include "shared/records/FixedFiles.h"
#include "shared/records/LoadStamp.h"
#include "shared/records/RecordFields.h"
#include "shared/records/Tables.h"
#include "shared/schema/Tables.h"
#include "shared/text/DateHelpers.h"
#include "shared/text/TextHelpers.h"
#include "vezo/core/SaveLock.h"
#include "vezo/core/Slots.h"
#include "vezo/core/State.h"

namespace vezo {

using namespace forms;
namespace pr = shared::schema::product;
namespace sm = shared::schema::stockman;

namespace {
constexpr int kConfigRec = 16;
constexpr int kConfigLen = 128;
constexpr const char* kHeading = "Code  Description              UC   Cr    Units   Total";

// A figure of a line built from the tables: its digits right-justified in 7, blank when 0.
std::string Figure(long v) {
    return v == 0 ? std::string(7, ' ') : shared::PadLeft(std::to_string(v), 7);
}
// A figure written back from the entry fields: right-justified in 6, "0" for 0.
std::string Pad6(long v) {
    return shared::IntPadLeft(std::to_string(v), 6);
}
long Whole(const std::string& text) {
    return static_cast<long>(shared::NumVal(text));
}
void SelectAll(TextBox& t) {
    t.setSelStart(0);
    t.setSelLength(static_cast<int>(t.Text().size()));
}
// The total of a list line (characters 49-54) as a number.
long LineTotal(const std::string& line) {
    return line.size() > 48 ? Whole(line.substr(48, 6)) : 0;
}
// StockCount of the record of day and code, blank when there is none (found false).
std::string StoredCount(shared::Core& c, const std::string& day, const std::string& code,
                        bool& found) {
    found = shared::SeekRecord(c, day + code, 2) == 0;
    return found ? shared::FieldAt(c.RecStr, sm::STOCKCOUNT) : std::string(sm::STOCKCOUNT.len, ' ');
}
// The figure a line stands for as the tables hold it: the stored count, or with none the
// product's stock when the line shows it for want of a count, else 0 (a blank start).
long StoodFor(const std::string& count, bool fromStock, const std::string& stock) {
    if (!shared::Trim(count).empty()) return Whole(count);
    return fromStock ? Whole(stock) : 0;
}
}  // namespace

std::string CodesText(const std::vector<std::string>& codes) {
    constexpr std::size_t kNamed = 6;
    std::string out;
    for (std::size_t i = 0; i < codes.size() && i < kNamed; ++i)
        out += (i == 0 ? "" : ", ") + codes[i];
    if (codes.size() > kNamed) out += " and " + std::to_string(codes.size() - kNamed) + " more";
    return out;
}

bool OnCountList(const std::string& prod, CountRules rules) {
    if (shared::FieldAt(prod, pr::DISCONTIN) == "1") return false;
    const std::string flags = shared::FieldAt(prod, pr::PRODFLAGS);
    if (rules == CountRules::Load) return (shared::ToInt(flags) & 1) != 0;
    return flags != "0";
}

std::string CountLine(const std::string& prod, long total, CountRules rules) {
    const std::string upcText = shared::FieldAt(prod, pr::UNITSCRATE);
    const long upc = shared::ToInt(upcText);
    std::string line = shared::FieldAt(prod, pr::CODE) + " " +
                       shared::FieldAt(prod, pr::DESCRIPTN) + " " + upcText;
    if (rules == CountRules::DateChange && total <= 0)
        return line + std::string(14, ' ') + Figure(total);
    const long crates = upc == 0 ? 0 : total / upc;
    return line + Figure(crates) + Figure(total - crates * upc) + Figure(total);
}

std::string AddItem(const std::string& line, const std::string& crates, const std::string& units) {
    std::string l = line;
    l.resize(54, ' ');
    const long upc = shared::ToInt(l.substr(31, 2));
    long u = Whole(units), c = Whole(crates);
    const long total = c * upc + u;
    if (u > upc) {
        if (upc != 0) {
            c = total / upc;
            u = total - c * upc;
        } else {
            u = total;
        }
    }
    shared::PutField(l, 35, 6, Pad6(c));
    shared::PutField(l, 42, 6, Pad6(u));
    shared::PutField(l, 49, 6, Pad6(total));
    return l;
}

Stockman::Stockman(State& s) : Form(s.core.Rt, "Stockman"), s_(s) {
    setCaption("Stock  Control");
    setBorderStyle(vbFixedDialog);
    setMinButton(false);
    setMaxButton(false);
    setKeyPreview(true);
    Move(0, 0, 12000, 8400);

    // The day's list and its entry fields.
    Label1[0].setCaption("Date");
    Label1[0].Move(120, 180, 500, 255);
    Text1[0].setMaxLength(10);
    Text1[0].Move(660, 120, 1155, 315);
    Label1[1].setFontName("Courier New");
    Label1[1].setFontSize(8);
    Label1[1].setCaption(kHeading);
    Label1[1].Move(120, 540, 5900, 255);
    List1.setFontName("Courier New");
    List1.setFontSize(8);
    List1.Move(120, 800, 5900, 4200);
    Label1[2].setCaption("Code");
    Label1[2].Move(120, 5100, 700, 255);
    Text1[3].setMaxLength(4);
    Text1[3].Move(120, 5360, 700, 315);
    Label1[6].Move(900, 5400, 2800, 255);
    Label1[3].setCaption("Crates");
    Label1[3].Move(3800, 5100, 800, 255);
    Text1[2].setMaxLength(6);
    Text1[2].Move(3800, 5360, 800, 315);
    Label1[4].setCaption("Units");
    Label1[4].Move(4700, 5100, 800, 255);
    Text1[1].setMaxLength(6);
    Text1[1].Move(4700, 5360, 800, 315);
    Command1.setCaption("Sa&ve");
    Command1.Move(120, 5820, 1300, 420);
    Command8.setCaption("&Reset Quantities to Zero");
    Command8.Move(1500, 5820, 2600, 420);
    Command5.setCaption("&Enter Credits");
    Command5.Move(4200, 5820, 1820, 420);
    Check1[0].setCaption("Update Product List");
    Check1[0].Move(120, 6360, 2600, 255);
    Check1[1].setCaption("If not already saved then start with Zero Quantities");
    Check1[1].Move(120, 6660, 5900, 255);
    Check4[4].setCaption("Leave values on Date Change");
    Check4[4].setToolTipText("effectively move quantities from one date to another");
    Check4[4].Move(120, 6960, 3500, 255);
    Command7.setCaption("&Help");
    Command7.Move(120, 7320, 1300, 420);
    Command4.setCaption("E&xit");
    Command4.Move(4700, 7320, 1320, 420);

    // The reports.
    const int x = 6240, w = 5520;
    Label1[5].setCaption("From");
    Label1[5].Move(x, 180, 500, 255);
    Text2[0].setMaxLength(10);
    Text2[0].Move(x + 540, 120, 1155, 315);
    Label1[8].setCaption("To");
    Label1[8].Move(x + 1860, 180, 300, 255);
    Text2[1].setMaxLength(10);
    Text2[1].Move(x + 2220, 120, 1155, 315);
    Check2.setCaption("Purchases from Previous  Day ");
    Check2.setToolTipText("Purchases from Purchases entered for  previous day");
    Check2.Move(x, 540, w, 255);
    Check3[0].setCaption("Subtract Credits");
    Check3[0].Move(x, 840, 2400, 255);
    Check3[1].setCaption("From Purch Cred file");
    Check3[1].Move(x + 2460, 840, w - 2460, 255);
    Check3[2].setCaption("Get 'Sales'  from Preliminary Sales");
    Check3[2].Move(x, 1140, w, 255);
    Check3[3].setCaption("Stock Control format without actual && Missing");
    Check3[3].setToolTipText("This option will combine both types of creddits");
    Check3[3].Move(x, 1440, w, 255);
    Command2.setCaption("&Produce Stock Control Report");
    Command2.Move(x, 1800, 3000, 420);
    Command3.setCaption("&Display Report");
    Command3.Move(x, 2280, 3000, 420);
    Frame1.setCaption("Output");
    Frame1.Move(x + 3120, 1740, w - 3120, 960);
    Option1[0].setCaption("Screen");
    Option1[0].setContainer(&Frame1);
    Option1[0].Move(120, 270, 1500, 255);
    Option1[1].setCaption("Printer");
    Option1[1].setContainer(&Frame1);
    Option1[1].Move(120, 570, 1500, 255);
    Option1[0].setValue(true);
    Check4[0].setCaption("Update Start qty for next day");
    Check4[0].Move(x, 2820, w, 255);
    Check4[1].setCaption("Use Loaded for next day");
    Check4[1].Move(x, 3120, w, 255);
    Check4[2].setCaption("Add  Extras to Loaded");
    Check4[2].Move(x, 3420, w, 255);
    Check4[3].setCaption("Show Discrepancy column");
    Check4[3].Move(x, 3720, w, 255);
    Label1[9].setCaption("Loaded");
    Label1[9].Move(x, 4020, 2700, 255);
    Label1[10].setCaption("Returns");
    Label1[10].Move(x + 2820, 4020, 2700, 255);
    for (int i = 0; i < 2; ++i) {
        List2[i].setMultiSelect(vbMultiSelectExtended);
        List2[i].Move(x + 2820 * i, 4280, 2700, 2160);
    }
    Command6.setCaption("&Current Cool Room Stock");
    Command6.setToolTipText("Stock  currently in Cool Room ( Uses 'From' Date)");
    Command6.Move(x, 6540, w, 420);
    Label1[7].Move(x, 7020, w, 255);
    Label1[11].setVisible(false);

    for (int i = 0; i < 4; ++i) Text1[i].GotFocus = [this, i] { SelectAll(Text1[i]); };
    for (int i = 0; i < 2; ++i) Text2[i].GotFocus = [this, i] { SelectAll(Text2[i]); };
    Text1[0].KeyPress = [this](int& k) {
        if (s_.Busy == 0) EnterMovesTo(k, Text1[2]);
    };
    Text1[2].KeyPress = [this](int& k) {
        if (s_.Busy == 0) EnterMovesTo(k, Text1[1]);
    };
    Text1[3].KeyPress = [this](int& k) {
        if (s_.Busy == 0) EnterMovesTo(k, Text1[1]);
    };
    Text1[1].KeyPress = [this](int& k) { Units_KeyPress(k); };
    Text1[0].LostFocus = [this] { Date_LostFocus(); };
    Text1[3].LostFocus = [this] { Code_LostFocus(); };
    List1.Click = [this] { List1_Click(); };
    Command1.Click = [this] { Command1_Click(); };
    Command8.Click = [this] { Command8_Click(); };
    Command5.Click = [this] { Command5_Click(); };
    Command7.Click = [this] { Command7_Click(); };
    Command2.Click = [this] { Command2_Click(); };
    Command3.Click = [this] { Command3_Click(); };
    Command6.Click = [this] { Command6_Click(); };
    Text2[0].KeyPress = [this](int& k) { EnterMovesTo(k, Text2[1]); };
    Text2[1].KeyPress = [this](int& k) { EnterMovesTo(k, Command2); };
    for (int i = 0; i < 2; ++i)
        Text2[i].LostFocus = [this, i] {
            Text2[i].setText(shared::CheckDate(s_.core, Text2[i].Text()));
        };
    Command4.Click = [this] {
        if (s_.Busy == 0) Unload();
    };
}

CheckBox& Stockman::Option(int i) {
    CheckBox* boxes[] = {&Check1[0], &Check2,    &Check3[0], &Check4[0], &Check4[1], &Check4[2],
                         &Check4[3], &Check1[1], &Check3[1], &Check3[2], &Check3[3]};
    return *boxes[i];
}

void Stockman::Form_Load() {
    shared::Core& c = s_.core;
    c.ReportNo = 17;
    shared::OpenTable(c, "product", 1, "CODE", 1);
    c.TagHandle[11] = xb::d4tag(c.DbHandle[1], "GROUP");
    shared::OpenTable(c, "stockman", 2, "DATE", 2);
    shared::OpenTable(c, "Invprod", 4, "PCODE", 4);
    shared::OpenTable(c, "purchase", 5, "PROD", 5);
    shared::OpenTable(c, "truck", 6, "PROD", 6);
    shared::OpenTable(c, "purcred", 7, "PROD", 7);
    shared::OpenTable(c, "prelim", 8, "DATE", 8);

    config_ = std::string(kConfigLen, ' ');
    try {
        config_ = shared::ReadFormSettings(c, kConfigRec);
    } catch (const os::Error&) {
        c.Files.close(3);
        throw;  // named where the form opens, never taken for no settings
    }
    config_.resize(kConfigLen, ' ');
    for (int i = 0; i < 11; ++i)
        Option(i).setValue(shared::ToInt(config_.substr(static_cast<std::size_t>(i), 1)) == 1
                               ? vbChecked
                               : vbUnchecked);

    GroupOrder = s_.cfg.Config3.StockByGroup() == "1";
    SelectProductTag();
    HasCredits = xb::d4recWidth_v(c.DbHandle[2]) > 27;
    if (!HasCredits) {
        Check3[1].setValue(vbChecked);
        Command5.setVisible(false);
    }
    ListDate = shared::AddDays(s_.Today, 1);
    Text1[0].setText(shared::YmdToDmy(ListDate));

    s_.ItemNo = -1;
    BuildList(CountRules::Load);
    if (List1.ListCount() == 0) {
        MsgBox("No Inventory products!");
        return;
    }
    List1.setListIndex(0);
    NextItem(List1.List(0));
    CurLine = 0;
    for (int i = 0; i < 2; ++i) {
        List2[i].AddItem("No Rounds");
        for (int r = 1; r <= 98; ++r)
            List2[i].AddItem("R:" + shared::IntPadLeft(std::to_string(r), 2));
        List2[i].AddItem("All Rounds");
        List2[i].setSelected(99, true);
    }
    Text1[0].setText(shared::YmdToDmy(ListDate));
    s_.ItemNo = 0;
}

void Stockman::Form_QueryUnload(int& Cancel, int) {
    if (s_.Busy != 0) Cancel = 1;
}

void Stockman::Form_Unload(int&) {
    shared::Core& c = s_.core;
    c.ReportNo = 0;
    CloseTables(s_);
    for (int i = 0; i < 11; ++i)
        config_[static_cast<std::size_t>(i)] = Option(i).Value() == vbChecked ? '1' : '0';
    try {
        shared::WriteFormSettings(c, kConfigRec, config_);
    } catch (const os::Error&) {
        c.Files.close(3);
        MsgBox("The options could not be stored in config2.dat!");
    }
}

void Stockman::Form_KeyDown(int& KeyCode, int) {
    if (KeyCode == vbKeyEscape) {
        KeyCode = 0;
        Unload();  // refused by QueryUnload while Busy
        return;
    }
    if (s_.Busy != 0) return;
    if (KeyCode == vbKeyF1) {
        KeyCode = 0;
        s_.OpenForm("CustSrch");
    } else if (KeyCode == vbKeyF4) {
        KeyCode = 0;
        s_.PickedProd.clear();
        s_.OpenForm("ProdSrch");
    }
}

void Stockman::SelectProductTag() {
    shared::SelectTag(s_.core, GroupOrder ? 11 : 1);
}

void Stockman::BuildList(CountRules rules) {
    shared::Core& c = s_.core;
    const bool zero = Check1[1].Value() == vbChecked;
    ClearList();
    listRules_ = rules;
    xb::Table* products = c.DbHandle[1];
    for (int rc = xb::d4top(products); rc == 0; rc = xb::d4skip(products, 1)) {
        const std::string prod = shared::ReadRecord(c, 1);
        if (!OnCountList(prod, rules)) continue;
        ListedCount l;
        bool found = false;
        l.count = StoredCount(c, ListDate, shared::FieldAt(prod, pr::CODE), found);
        l.stock = shared::FieldAt(prod, pr::STOCK);
        l.fromStock = !found && !zero;
        const long total = found ? Whole(l.count) : l.fromStock ? Whole(l.stock) : 0;
        AddLine(prod, total, std::move(l), rules);
    }
}

void Stockman::AddLine(const std::string& prod, long total, ListedCount listed, CountRules rules) {
    const std::string line = CountLine(prod, total, rules);
    List1.AddItem(line);
    listed.total = LineTotal(line);
    listed_.push_back(std::move(listed));
}

void Stockman::AddStockLine(const std::string& prod) {
    ListedCount l;
    bool found = false;
    l.count = StoredCount(s_.core, ListDate, shared::FieldAt(prod, pr::CODE), found);
    l.stock = shared::FieldAt(prod, pr::STOCK);
    l.fromStock = true;
    const long total = Whole(l.stock);  // read before l is moved into the call
    AddLine(prod, total, std::move(l), CountRules::Load);
}

void Stockman::ClearList() {
    List1.Clear();
    listed_.clear();
}

void Stockman::ListAgain() {
    s_.ItemNo = -1;
    Text1[0].setText(shared::YmdToDmy(ListDate));
    BuildList(listRules_);
    if (List1.ListCount() > 0) {
        List1.setListIndex(0);
        NextItem(List1.List(0));
    }
    CurLine = 0;
    s_.ItemNo = 0;
}

void Stockman::NextItem(const std::string& line) {
    std::string l = line;
    l.resize(54, ' ');
    Text1[3].setText(l.substr(0, 4));
    Label1[6].setCaption(l.substr(4, 25));
    Text1[1].setText(shared::Trim(l.substr(41, 6)));
    Text1[2].setText(shared::Trim(l.substr(34, 6)));
    shownUnits_ = Text1[1].Text();
    shownCrates_ = Text1[2].Text();
}

bool Stockman::ShowsAsStored(const ListedCount& was, const std::string& code,
                             const std::string& count) {
    std::string stock;  // needed only while no count is stored
    if (was.fromStock && shared::Trim(count).empty()) {
        if (shared::SeekRecord(s_.core, code, 1) != 0) return false;  // the product is gone
        stock = shared::FieldAt(s_.core.RecStr, pr::STOCK);
    }
    return StoodFor(count, was.fromStock, stock) == StoodFor(was.count, was.fromStock, was.stock);
}

bool Stockman::HasTyped() const {
    for (int i = 0; i < List1.ListCount(); ++i) {
        const auto at = static_cast<std::size_t>(i);
        if (at < listed_.size() &&
            (listed_[at].typed || LineTotal(List1.List(i)) != listed_[at].total))
            return true;
    }
    return false;
}

// Enter in Units commits the line and moves on to the next; the last line stays.
void Stockman::Units_KeyPress(int& KeyAscii) {
    if (KeyAscii != vbKeyReturn) return;
    KeyAscii = 0;
    if (s_.Busy != 0) return;
    const int i = List1.ListIndex();
    if (i < 0) return;
    s_.ItemNo = -1;
    List1.setList(i, AddItem(List1.List(i), Text1[2].Text(), Text1[1].Text()));
    if (static_cast<std::size_t>(i) < listed_.size())
        listed_[static_cast<std::size_t>(i)].typed = true;
    if (i < List1.ListCount() - 1) {
        List1.setListIndex(i + 1);
        NextItem(List1.List(i + 1));
        CurLine = i + 1;
    }
    Text1[2].SetFocus();
    s_.ItemNo = 0;
}

void Stockman::List1_Click() {
    if (s_.ItemNo == -1 || s_.Busy != 0) return;
    const int i = List1.ListIndex();
    if (i < 0) return;
    if (CurLine >= 0 && CurLine < List1.ListCount()) {
        List1.setList(CurLine, AddItem(List1.List(CurLine), Text1[2].Text(), Text1[1].Text()));
        // Figures typed into the fields are the user's, even when they equal the line's.
        const auto at = static_cast<std::size_t>(CurLine);
        if (at < listed_.size() &&
            (Text1[2].Text() != shownCrates_ || Text1[1].Text() != shownUnits_))
            listed_[at].typed = true;
    }
    NextItem(List1.List(i));
    CurLine = i;
    Text1[2].SetFocus();
}

void Stockman::Code_LostFocus() {
    if (s_.Busy != 0) return;
    const std::string code = shared::IntZeroPad(Text1[3].Text(), 4);
    Text1[3].setText(code);
    for (int i = 0; i < List1.ListCount(); ++i) {
        if (List1.List(i).substr(0, 4) != code) continue;
        List1.userSelect(i);
        return;
    }
}

void Stockman::Date_LostFocus() {
    if (s_.Busy != 0) return;
    Text1[0].setText(shared::CheckDate(s_.core, Text1[0].Text()));
    if (Text1[0].Text() == shared::YmdToDmy(ListDate) || Check4[4].Value() == vbChecked) return;
    // Counts typed for the listed day are not dropped unasked: No keeps them, to be saved under
    // the date in the box as values left on a date change are.
    if (HasTyped() && !shared::AskDropTyped(*this, shared::YmdToDmy(ListDate), Text1[0].Text()))
        return;
    ListDate = shared::DmyToYmd(Text1[0].Text());
    listRules_ = CountRules::DateChange;
    ListAgain();
}

// "Sa&ve": every list line's total into stockman under the date in the box; a record there
// keeps its credits. With "Update Product List" the totals become the products' stock. Saved
// on the list's own day, a line counts as changed by another PC only when the figure the tables
// give it now differs from the one they gave it when it was listed (see ShowsAsStored): a record
// holding the stock a line showed for want of a count is what the clerk saw. A line so changed is
// left as stored unless it was typed here; a count changed on both sides to different totals
// saves nothing and the day is listed again, while a count typed here over a stock that moved
// is saved. Saved under another date, the counts stored there are written over only as the user
// agreed to, else that date is listed.
void Stockman::Command1_Click() {
    shared::Core& c = s_.core;
    if (s_.Busy != 0) return;
    // Run by its key, the date box may not have been left: its date is checked as leaving does.
    if (Text1[0].hasFocus()) Text1[0].setText(shared::CheckDate(c, Text1[0].Text()));
    std::string message;
    if (s_.UserLevel > 4) message = "You have No Access to this function!";
    if (shared::Trim(Text1[0].Text()).empty()) message = "You must specify a Valid Date!";
    if (!message.empty()) {
        MsgBox(message);
        return;
    }
    const std::string date = shared::DmyToYmd(Text1[0].Text());
    const bool updateProducts = Check1[0].Value() == vbChecked;
    // Under another date the list is carried over ("Leave values on Date Change"): that day's
    // counts were never listed, and the list goes over them only when the user says so; what is
    // stored there then is what the save must find under the lock.
    const bool listedDay = date == ListDate;
    const auto storedOnDate = [&](int i) {
        bool found = false;
        const std::string count = StoredCount(c, date, List1.List(i).substr(0, 4), found);
        return found ? "1" + count : "0";
    };
    std::vector<std::string> expected;  // each line's record on that date, as asked about
    if (!listedDay) {
        std::string named;
        for (int i = 0; i < List1.ListCount(); ++i) {
            expected.push_back(storedOnDate(i));
            const auto at = static_cast<std::size_t>(i);
            const long stored = Whole(expected.back().substr(1));
            if (expected.back()[0] == '0' || (at < listed_.size() && stored == listed_[at].total))
                continue;
            named += (named.empty() ? "" : ", ") + shared::RTrim(List1.List(i).substr(0, 30)) +
                     " " + std::to_string(stored);
        }
        if (!named.empty() && !shared::AskReplaceStored(*this, shared::YmdToDmy(date), named,
                                                        shared::YmdToDmy(ListDate)))
            return;
    }
    std::vector<std::string> theirs;      // lines left as another PC saved them
    std::vector<std::string> theirStock;  // lines left alone here whose stock moved meanwhile
    {
        setMousePointer(vbArrowHourglass);  // while the lock is waited for
        shared::UpdateLock lock = LockForSave(s_, *this);
        setMousePointer(lock ? vbHourglass : vbDefault);
        if (!lock) return;
        shared::SelectTag(c, 1);
        bool moved = false;  // a count of that date saved meanwhile
        for (std::size_t i = 0; i < expected.size() && !moved; ++i)
            moved = storedOnDate(static_cast<int>(i)) != expected[i];
        if (moved) {
            SelectProductTag();
            lock.Release();
            setMousePointer(vbDefault);
            MsgBox(shared::ChangedMeanwhileText("the counts of " + shared::YmdToDmy(date)));
            ListDate = date;
            listRules_ = CountRules::DateChange;
            ListAgain();
            return;
        }
        s_.Busy = 1;
        std::vector<bool> keep(static_cast<std::size_t>(List1.ListCount()), false);
        std::vector<std::string> clashes;
        for (int i = 0; listedDay && i < List1.ListCount(); ++i) {
            const auto at = static_cast<std::size_t>(i);
            if (at >= listed_.size()) break;
            const ListedCount& was = listed_[at];
            const std::string& line = List1.List(i);
            const std::string code = line.substr(0, 4);
            bool found = false;
            const std::string count = StoredCount(c, date, code, found);
            if (ShowsAsStored(was, code, count)) continue;
            // Changed meanwhile: by a count of the day, or else by the stock the line showed.
            const bool counted = shared::Trim(count) != shared::Trim(was.count);
            const long mine = LineTotal(line);
            if (!was.typed && mine == was.total) {
                keep[at] = true;
                (counted ? theirs : theirStock).push_back(code);
            } else if (counted && Whole(count) != mine) {
                // The stock a line showed is the figure sales and deliveries keep moving, not a
                // count: only another PC's count of the day clashes with the one typed here.
                clashes.push_back(code);
            }
        }
        if (!clashes.empty()) {
            s_.Busy = 0;
            SelectProductTag();
            lock.Release();
            setMousePointer(vbDefault);
            MsgBox(shared::ChangedMeanwhileText("the counts of " + CodesText(clashes) + " on " +
                                                shared::YmdToDmy(date)));
            ListAgain();
            return;
        }
        std::string failed;
        for (int i = 0; i < List1.ListCount() && failed.empty(); ++i) {
            if (keep[static_cast<std::size_t>(i)]) continue;
            std::string line = List1.List(i);
            line.resize(54, ' ');
            const std::string code = line.substr(0, 4);
            const std::string total = line.substr(48, 6);
            std::int32_t recNo = 0;
            if (shared::SeekRecord(c, date + code, 2) == 0)
                recNo = static_cast<std::int32_t>(xb::d4recNoLow(c.DbHandle[2]));
            std::string rec = c.RecStr;  // blanks of the table's width when there is none
            shared::PutField(rec, sm::DATE, date);
            shared::PutField(rec, sm::PRODCODE, code);
            shared::PutField(rec, sm::STOCKCOUNT, total);
            c.RecStr = rec;
            if (shared::WriteRecord(c, 2, recNo) != 0) {
                failed = "stockman";
                break;
            }
            if (updateProducts && shared::SeekRecord(c, code, 1) == 0) {
                rec = c.RecStr;
                shared::PutField(rec, pr::STOCK, total);
                c.RecStr = rec;
                if (shared::WriteRecord(
                        c, 1, static_cast<std::int32_t>(xb::d4recNoLow(c.DbHandle[1]))) != 0)
                    failed = "product";
            }
        }
        s_.Busy = 0;
        setMousePointer(vbDefault);
        SelectProductTag();
        if (!failed.empty()) {
            lock.Release();
            MsgBox("The " + failed +
                   " table could not be written!  The lines before it are saved: check them.");
            return;
        }
        if (!shared::CommitSave(lock, *this)) return;
    }
    if (!theirs.empty() || !theirStock.empty()) {
        std::string what;
        if (!theirs.empty())
            what = "the counts of " + CodesText(theirs) + " on " + shared::YmdToDmy(date);
        if (!theirStock.empty())
            what += (what.empty() ? "the stock of " : " and the stock of ") + CodesText(theirStock);
        MsgBox(shared::KeptMeanwhileText(what, theirs.empty() ? "figures" : "counts"));
        ListAgain();
        return;
    }
    // What this save wrote is now what the list's lines stand for, on the day it was saved under.
    for (std::size_t i = 0; i < listed_.size(); ++i) {
        std::string line = List1.List(static_cast<int>(i));
        line.resize(54, ' ');
        listed_[i] = ListedCount{};
        listed_[i].count = line.substr(48, 6);
        listed_[i].total = LineTotal(line);
    }
    ListDate = date;
    MsgBox("Operation Complete.");
}

void Stockman::Command8_Click() {
    if (s_.Busy != 0) return;
    if (MsgBox("Reset Quantities to Zero? Proceed?", vbYesNo + vbDefaultButton2) != vbYes) return;
    s_.ItemNo = -1;
    for (int i = 0; i < List1.ListCount(); ++i) {
        std::string line = List1.List(i);
        line.resize(54, ' ');
        shared::PutField(line, 35, 20, "");
        List1.setList(i, line);
    }
    for (ListedCount& l : listed_) l.typed = true;
    if (List1.ListCount() > 0) {
        List1.setListIndex(0);
        NextItem(List1.List(0));
    }
    CurLine = 0;
    s_.ItemNo = 0;
}

void Stockman::Command5_Click() {
    if (s_.Busy != 0) return;
    s_.PeriodFrom = shared::DmyToYmd(Text1[0].Text());
    s_.OpenForm("StockCr");
}

void Stockman::Command7_Click() {
    CommonDialog1.setHelpFile(s_.HelpFolder + "stockcon.hlp");
    CommonDialog1.setHelpCommand(cdlHelpIndex);
    CommonDialog1.ShowHelp();
}

}  // namespace vezo
