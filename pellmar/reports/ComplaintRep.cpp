// The complaint report form: its boxes, the tables it reads, the keys, the customer code and
// name boxes with their name search.
#include "pellmar/reports/ComplaintRep.h"

#include <algorithm>

#include "pellmar/core/State.h"
#include "pellmar/core/TextProcs.h"
#include "pellmar/reports/ReportRun.h"
#include "platform/forms/Constants.h"
#include "platform/xbase/Calls.h"
#include "shared/records/RecordFields.h"
#include "shared/records/Tables.h"
#include "shared/schema/Tables.h"
#include "shared/text/TextHelpers.h"

namespace pellmar {

namespace cu = shared::schema::customer;

namespace {
// ComplaintReport.cpp has its own constants for these slots and tags, so a number changed here
// must be changed there too.
constexpr int kCustSlot = 1;
constexpr int kCustCodeTag = 1;
constexpr int kCustNameTag = 11;
constexpr int kComplSlot = 2;
constexpr int kCreditorSlot = 3;
// Any other value of SearchState lets a change of the name box start a search.
constexpr int kFilling = 3;  // SearchState while the form fills the name box itself
}  // namespace

ComplaintRep::ComplaintRep(State& s) : Form(s.core.Rt, "ComplaintRep"), s_(s) {
    setCaption("Complaint Report");
    Move(0, 0, 8100, 4560);
    setBorderStyle(forms::vbFixedSingle);

    const struct {
        const char* caption;
        int labelLeft, top, labelWidth;
    } labels[] = {{"From", 120, 240, 615},
                  {"to", 2280, 240, 375},
                  {"Customer", 120, 720, 855},
                  {"Round", 120, 1200, 855},
                  {"Enter zero or leave blank for ALL rounds", 1740, 1200, 4335},
                  {"Round Suffix", 2520, 1680, 1215}};
    for (int i = 0; i < 6; ++i) {
        Label1[i].setCaption(labels[i].caption);
        // Labels sit 30 lower than the boxes of their row, which brings their text level with the
        // text in the boxes.
        Label1[i].Move(labels[i].labelLeft, labels[i].top + 30, labels[i].labelWidth, 255);
    }
    const struct {
        int left, top, width, maxLength;
    } boxes[] = {{840, 240, 1335, 10},  {2700, 240, 1335, 10}, {1080, 720, 615, 4},
                 {1800, 720, 3015, 25}, {1080, 1200, 495, 2},  {3780, 1680, 375, 1}};
    for (int i = 0; i < 6; ++i) {
        Text1[i].Move(boxes[i].left, boxes[i].top, boxes[i].width, 315);
        Text1[i].setMaxLength(boxes[i].maxLength);
    }
    List2.setStyle(1);
    List2.Move(1800, 1035, 3615, 1200);
    List2.setVisible(false);

    const struct {
        const char* caption;
        int left, top, width, value;
    } checks[] = {{"Show  Unresolved", 120, 2160, 1935, forms::vbChecked},
                  {"Show Resolved", 2160, 2160, 1815, forms::vbChecked},
                  {"Delete Resolved Only", 1320, 2700, 2295, forms::vbChecked},
                  {"Round Suffix Specific", 120, 1680, 2295, forms::vbChecked},
                  {"Show How Resolved", 4080, 2160, 2055, forms::vbUnchecked}};
    for (int i = 0; i < 5; ++i) {
        Check1[i].setCaption(checks[i].caption);
        Check1[i].Move(checks[i].left, checks[i].top, checks[i].width, 315);
        Check1[i].setValue(checks[i].value);
    }
    // The suffix controls start hidden; Form_Load shows them when the round-suffix option is on.
    ShowSuffix(false);
    Command4.setCaption("D&elete");
    Command4.setToolTipText("Will delete all complaints before  'From' date");
    Command4.Move(120, 2670, 1095, 375);

    Frame1.Move(120, 3300, 2535, 675);
    Option1[0].setCaption("Screen");
    Option1[1].setCaption("Printer");
    for (int i = 0; i < 2; ++i) {
        Option1[i].setContainer(&Frame1);
        Option1[i].Move(120 + 1200 * i, 300, 1095, 255);
    }
    Option1[0].setValue(true);
    Command1.setCaption("&Produce Report");
    Command1.Move(2880, 3420, 1695, 375);
    Command2.setCaption("&Display Report");
    Command2.Move(4680, 3420, 1695, 375);
    Command3.setCaption("E&xit");
    Command3.Move(6480, 3420, 1095, 375);

    Text1.on(&forms::TextBox::GotFocus, [this](int Index) {
        Text1[Index].setSelStart(0);
        Text1[Index].setSelLength(static_cast<int>(Text1[Index].Text().size()));
    });
    Text1.on(&forms::TextBox::KeyPress,
             [this](int Index, int& KeyAscii) { Text1_KeyPress(Index, KeyAscii); });
    Text1.on(&forms::TextBox::LostFocus, [this](int Index) { Text1_LostFocus(Index); });
    Text1.on(&forms::TextBox::Change, [this](int Index) { Text1_Change(Index); });
    // A click counts only if it leaves the row ticked. It ends in the same routine as ItemCheck,
    // and taking the same row twice gives the same result.
    List2.Click = [this] {
        if (List2.ListIndex() >= 0 && List2.Selected(List2.ListIndex()))
            List2_ItemCheck(List2.ListIndex());
    };
    List2.ItemCheck = [this](int Item) { List2_ItemCheck(Item); };
    Command1.Click = [this] { Command1_Click(); };
    Command2.Click = [this] { DisplayReport(s_, Option1[0].Value()); };
    Command3.Click = [this] { Unload(); };
    Command4.Click = [this] { Command4_Click(); };
}

// Two characters are replaced by two, so the length stays the same: "a\r\nb" becomes "a  b", still
// four characters. The search goes on behind the blanks just written, and a lone carriage return
// or line feed is kept.
std::string ComplaintRep::FilterT(std::string_view text) {
    std::string out(text);
    for (std::size_t p = out.find("\r\n"); p != std::string::npos; p = out.find("\r\n", p + 2))
        out.replace(p, 2, "  ");
    return out;
}

void ComplaintRep::Form_Load() {
    shared::Core& c = s_.core;
    const auto open = [&c](const char* name, int slot, const char* tag, int tagSlot) {
        shared::OpenTable(c, name, slot, tag, tagSlot, shared::OpenChecks::None);
    };
    open("customer", kCustSlot, "CODE", kCustCodeTag);
    // The second tag is looked up only if the table opened; the name search depends on it.
    if (xb::Table* db = c.DbHandle[kCustSlot]) c.TagHandle[kCustNameTag] = xb::d4tag(db, "NAME");
    open("complain", kComplSlot, "CODE", 2);
    if (xb::Table* db = c.DbHandle[kComplSlot]) c.TagHandle[12] = xb::d4tag(db, "DATE");
    // Read once per load; the report uses roundSuffix_ to decide whether a suffix may narrow it,
    // and the creditor table is opened only for that.
    roundSuffix_ = s_.cfg.Config3.RoundSuffixOn() == "1";
    if (roundSuffix_) {
        open("creditor", kCreditorSlot, "CODE", 3);
        ShowSuffix(true);
    }
}

void ComplaintRep::ShowSuffix(bool on) {
    Check1[3].setVisible(on);
    Text1[5].setVisible(on);
    Label1[5].setVisible(on);
}

void ComplaintRep::Form_Unload(int&) {
    shared::CloseTables(s_.core);
}

// Return steps through boxes 0 to 4 and from box 4 or 5 goes to "&Produce Report"; setting the key
// to 0 swallows it.
void ComplaintRep::Text1_KeyPress(int Index, int& KeyAscii) {
    if (KeyAscii == forms::vbKeyReturn) {
        KeyAscii = 0;
        if (Index <= 3)
            Text1[Index + 1].SetFocus();
        else
            Command1.SetFocus();
        return;
    }
    if (Index != 5) return;
    // The suffix box takes capitals, a blank and backspace. A small letter is lowered by 32, so
    // 'b' (98) becomes 'B' (66), and every other key is dropped.
    if (KeyAscii >= 'a' && KeyAscii <= 'z') KeyAscii -= 'a' - 'A';
    if (KeyAscii != forms::vbKeyBack && KeyAscii != ' ' && (KeyAscii < 'A' || KeyAscii > 'Z'))
        KeyAscii = 0;
}

// The state has to be set before setText and cleared after it: a Change raised in between would
// otherwise run FindCust2 on the name just filled in.
void ComplaintRep::FillName(const std::string& name) {
    s_.SearchState = kFilling;
    Text1[3].setText(name);
    s_.SearchState = 0;
}

// Puts a box into its final form when the user leaves it: dates are checked, the code is padded
// and its customer fetched, and the round is padded.
void ComplaintRep::Text1_LostFocus(int Index) {
    shared::Core& c = s_.core;
    if (Index <= 1) {
        Text1[Index].setText(CheckDate(s_, Text1[Index].Text()));
    } else if (Index == 2) {
        const std::string code = shared::PadCode(Text1[2].Text(), 4);
        Text1[2].setText(code);
        // The code "0000" stands for all customers, and the report tests for the same text to
        // decide whether it filters.
        if (code != "0000") {
            shared::SelectTagOn(c, kCustSlot, kCustCodeTag);
            shared::SeekRecord(c, code, kCustSlot, shared::EmptyKey::Seek);
            s_.CustRec = c.RecStr;
            FillName(shared::FieldAt(s_.CustRec, cu::NAME));
        } else {
            s_.CustRec = std::string(200, ' ');
            FillName("All customers");
        }
        List2.setVisible(false);
    } else if (Index == 4) {
        // The report compares this text with the customer's round field as it stands, so it needs
        // the field's width of two.
        Text1[4].setText(shared::PadLeft(Text1[4].Text(), 2));
    }
}

void ComplaintRep::Text1_Change(int Index) {
    if (Index == 3 && s_.SearchState != kFilling) FindCust2();
}

// Seeks the typed text on the NAME tag and walks on while the names still begin with it. An empty
// box returns before anything is touched.
void ComplaintRep::FindCust2() {
    shared::Core& c = s_.core;
    const std::string t = shared::Trim(Text1[3].Text());
    if (t.empty()) return;
    xb::Table* db = c.DbHandle[kCustSlot];
    List2.Clear();
    if (!db) return;
    shared::SelectTagOn(c, kCustSlot, kCustNameTag);
    const auto n = static_cast<int>(t.size());
    // A result of 0 is an exact hit and 2 a stop at the next higher key, which is the usual case
    // for the beginning of a name.
    for (int rc = shared::SeekRecord(c, t, kCustSlot, shared::EmptyKey::Seek);
         (rc == 0 || rc == 2) && !xb::d4eof(db); rc = xb::d4skip(db, 1)) {
        const std::string rec = shared::ReadRecord(c, kCustSlot);
        // Names come in tag order, so the first one that differs in its first n characters ends
        // the matches.
        if (shared::FieldAt(rec, cu::NAME.col, n) != t) break;
        // List2_ItemCheck cuts this row by position: 25 characters of name, two blanks, then the
        // code from position 27.
        List2.AddItem(shared::FieldAt(rec, cu::NAME) + "  " + shared::FieldAt(rec, cu::CODE));
    }
    // The report seeks customers by code without selecting a tag itself, so the CODE tag must be
    // back in place before this method ends.
    shared::SelectTagOn(c, kCustSlot, kCustCodeTag);
    const int count = List2.ListCount();
    // A single match is taken at once and moves the focus on; with none the list is left as it
    // was, only empty.
    if (count == 1) {
        List2_ItemCheck(0);
    } else if (count > 1) {
        // Each row adds 240 to a base of 200, up to 20 rows: 3 matches give 920, and 20 or more
        // give 5000.
        List2.setHeight(std::min(count, 20) * 240 + 200);
        List2.setVisible(true);
    }
}

// Fills the code and name boxes from a row built by FindCust2. The name goes in through FillName,
// so that taking a match does not start another search.
void ComplaintRep::List2_ItemCheck(int Item) {
    const std::string entry = List2.List(Item);
    Text1[2].setText(entry.substr(27, 4));
    FillName(entry.substr(0, 25));
    Command1.SetFocus();
    List2.setVisible(false);
}

}  // namespace pellmar
