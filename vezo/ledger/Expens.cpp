// The expenses and postings report: the form, its checks and its three report kinds.
#include "vezo/ledger/Expens.h"

#include <vector>

#include "platform/forms/Constants.h"
#include "platform/xbase/Calls.h"
#include "shared/records/DateEntry.h"
#include "shared/records/RecordFields.h"
#include "shared/records/Tables.h"
#include "shared/reports/ReportText.h"
#include "shared/schema/Tables.h"
#include "shared/text/DateHelpers.h"
#include "shared/text/TextHelpers.h"
#include "vezo/core/PickLists.h"
#include "vezo/core/Slots.h"
#include "vezo/core/State.h"
#include "vezo/ledger/LedgerClasses.h"

namespace vezo {

using namespace forms;
namespace gl = shared::schema::genled;
namespace ex = shared::schema::expense;
namespace po = shared::schema::posting;
namespace si = shared::schema::sinvoice;

namespace {
const std::string kRule = "# 1" + std::string(250, '-');

std::string M(double v, int w) {
    return shared::FormatMoney(v, w);
}
std::string Text(const std::string& rec, const shared::schema::Col& f) {
    return shared::ReportText(shared::FieldAt(rec, f));
}
// The walk of tag from the seek of key, while each record passes more.
template <class F>
void Walk(xb::Table* t, const std::string& key, F&& more) {
    // Starts at the key or the next greater one; 3 means the end of the table. The callback gets
    // no record and reads the current one itself. The seek uses the table's selected order, so the
    // caller has to select the tag that fits its key first.
    for (int rc = xb::d4seek(t, key); rc != 3 && !xb::d4eof(t); rc = xb::d4skip(t, 1))
        if (!more()) break;
}
}  // namespace

Expens::Expens(State& s) : Form(s.core.Rt, "Expens"), Run(s, *this, 35), s_(s) {
    setCaption("Expenses & Postings Report");
    setBorderStyle(vbFixedDialog);
    setMinButton(false);
    setMaxButton(false);
    Move(0, 0, 7800, 5400);
    Label1[0].setCaption("Ledger");
    Label1[0].Move(240, 300, 900, 255);
    // In this style the user can pick a row but not type one, so the text starts with a ledger
    // code or with the blanks of the "All Expenses" row.
    Combo1.setStyle(vbComboDropDownList);
    Combo1.setFontName("Courier New");
    Combo1.Move(1200, 240, 6240, 315);
    Label1[1].setCaption("From");
    Label1[1].Move(240, 780, 900, 255);
    Text1.setMaxLength(10);
    Text1.setFontName("Courier New");
    Text1.Move(1200, 720, 1455, 315);
    Label1[2].setCaption("to");
    Label1[2].Move(2880, 780, 495, 255);
    Text2.setMaxLength(10);
    Text2.setFontName("Courier New");
    Text2.Move(3480, 720, 1455, 315);
    Frame1.setCaption("Which?");
    Frame1.Move(240, 1260, 2400, 1035);
    Option1.setCaption("Expenses");
    Option1.setContainer(&Frame1);
    Option1.Move(120, 300, 2040, 285);
    Option2.setCaption("Postings");
    Option2.setContainer(&Frame1);
    Option2.Move(120, 630, 2040, 285);
    Frame2.setCaption("Output");
    Frame2.Move(2880, 1260, 2400, 1035);
    Option3.setCaption("Screen");
    Option3.setContainer(&Frame2);
    Option3.Move(120, 300, 2040, 285);
    Option4.setCaption("Printer");
    Option4.setContainer(&Frame2);
    Option4.Move(120, 630, 2040, 285);
    Check1[0].setCaption("Expense Ledgers Only");
    Check1[0].Move(240, 2460, 3000, 285);
    Check1[1].setCaption("Collate Ledgers for Period");
    Check1[1].setToolTipText(
        "Groups Ledgers.. includes direct expenses, postings and supllier invoices");
    Check1[1].Move(3480, 2460, 3960, 285);
    Label1[5].setCaption(
        "To show both Expenses AND Postings ALL expenses must be selected and "
        "Collate Ledgers must be checked");
    Label1[5].Move(240, 2880, 7200, 495);
    Label1[3].Move(240, 3480, 7200, 255);
    Label1[3].setVisible(false);
    Label1[4].setVisible(false);
    Command1.setCaption("&Produce Report");
    Command1.Move(240, 3960, 2175, 495);
    Command2.setCaption("&Display Report");
    Command2.Move(2640, 3960, 2175, 495);
    Command3.setCaption("E&xit");
    Command3.Move(5040, 3960, 1815, 495);

    // With these defaults and the first ledger row, pressing the button at once gives the collated
    // report of all ledgers on the screen.
    Option1.setValue(true);
    Option3.setValue(true);
    Check1[1].setValue(vbChecked);
    auto selectAll = [](TextBox& t) {
        t.setSelStart(0);
        t.setSelLength(static_cast<int>(t.Text().size()));
    };
    Text1.GotFocus = [this, selectAll] { selectAll(Text1); };
    Text2.GotFocus = [this, selectAll] { selectAll(Text2); };
    Text1.KeyPress = [this](int& k) { EnterMovesTo(k, Text2); };
    Text2.KeyPress = [this](int& k) { EnterMovesTo(k, Command1); };
    // The dates are put into shape on leaving the box; Command1_Click itself just tests that they
    // are not blank.
    Text1.LostFocus = [this] { Text1.setText(shared::CheckDate(s_.core, Text1.Text())); };
    Text2.LostFocus = [this] { Text2.setText(shared::CheckDate(s_.core, Text2.Text())); };
    Command1.Click = [this] { Command1_Click(); };
    Command2.Click = [this] { Run.Display(Option3.Value()); };
    // AskStop is left to Form_QueryUnload, which covers this button and the other ways of closing
    // the form.
    Command3.Click = [this] { Unload(); };
}

void Expens::Form_Load() {
    shared::Core& c = s_.core;
    // The slot numbers hold for this form alone: genled is slot 1 here and 17 in BusAct. The last
    // number is the place in TagHandle, so the posting orders are 5 by first ledger, 6 by second
    // and 7 by date.
    shared::OpenTable(c, "genled", 1, "CODE", 1);
    shared::OpenTable(c, "expense", 2, "GLCODE", 2);
    c.TagHandle[3] = xb::d4tag(c.DbHandle[2], "DATE");
    shared::OpenTable(c, "posting", 3, "CODE1", 5);
    c.TagHandle[6] = xb::d4tag(c.DbHandle[3], "CODE2");
    c.TagHandle[7] = xb::d4tag(c.DbHandle[3], "DATE");
    shared::OpenTable(c, "Sinvoice", 9, "GLCODE", 9);
    c.TagHandle[10] = xb::d4tag(c.DbHandle[9], "DATE");
    // The leading blanks matter: the first four characters read as 0, which Command1_Click turns
    // into an empty ledger, meaning all.
    Combo1.AddItem("     All Expenses");
    FillPickList(s_, 1, 45);
    Combo1.setListIndex(0);
}

void Expens::Form_QueryUnload(int& Cancel, int /*UnloadMode*/) {
    if (Run.AskStop()) Cancel = 1;
}

void Expens::Form_Unload(int& /*Cancel*/) {
    CloseTables(s_);
}

// Moves slot 1 and replaces RecStr, so a caller keeps its own record in a string of its own and
// must not be walking slot 1 at the time.
std::string Expens::Ledger(const std::string& code) {
    shared::SeekRecord(s_.core, code, 1);
    return s_.core.RecStr;
}

// Returns true when the run is to stop; the walk callbacks answer that by returning false, which
// ends their walk.
bool Expens::Progress(const std::string& name, const std::string& date) {
    Label1[3].setCaption("  " + shared::PadRight(name, 20).substr(0, 20) + ".." +
                         shared::YmdToDmy(date));
    return Run.Events();
}

// "&Produce Report".
void Expens::Command1_Click() {
    if (Run.Running()) return;
    std::string message;
    const std::string head = Combo1.Text().substr(0, 4);
    // The code is kept as text, not as the number, because it becomes the front part of the search
    // keys.
    const std::string ledger = shared::ToInt(head) != 0 ? head : "";
    if (shared::RTrim(Text1.Text()).empty() || shared::RTrim(Text2.Text()).empty())
        message = "You must specify a Valid Date!";
    // Comes after the date test and replaces its message, so with both faults the user is told
    // about the ledger first.
    if (Option2.Value() && ledger.empty()) message = "Must specify a ledger for Postings!";
    if (!message.empty()) {
        MsgBox(message);
        return;
    }
    if (!Run.Begin(8)) return;
    // Set after Begin has agreed and before a report method runs, as these methods build their
    // keys and end tests from the shared period.
    s_.PeriodFrom = shared::DmyToYmd(Text1.Text());
    s_.PeriodTo = shared::DmyToYmd(Text2.Text());
    Label1[3].setVisible(true);
    const std::string period = " From " + Text1.Text() + "  to  " + Text2.Text() + ".";
    const std::string title = shared::ReportText(Combo1.Text());
    if (Option2.Value()) {
        Run.Header(" 8 84  237 4010 5312 6719", " Postings: " + title, period,
                   " Balancing Ledger" + std::string(22, ' ') +
                       "Date              Amount     Reason (Details) ");
        PostingsReport(ledger);
    } else {
        Run.Header(" 8105  237 4010 5110 6210 7310 8419", " Expenses: " + title, period,
                   " Ledger" + std::string(32, ' ') +
                       "Date       Amount Ex    GST      Amount inc   Reason (Details) ");
        // Collating needs all ledgers; with one ledger chosen its check box has no effect. The
        // "Expense Ledgers Only" box is read in BySource alone, so it changes neither the collated
        // report nor the postings.
        if (ledger.empty() && Check1[1].Value() == vbChecked)
            Collated();
        else
            BySource(ledger);
    }
    Run.CloseFile();
    Label1[3].setCaption(" Creating Index ..");
    DoEvents();
    Run.Finish();
    Command2.SetFocus();
    Label1[3].setVisible(false);
}

// The postings of one ledger, where it is ledger 1 and where it is the balancing ledger 2,
// merged by date (ledger 1 first on equal dates). Each amount is the one the ledger received
// by the posting rule. The two runs are held in memory: nothing is shared with other users.
void Expens::PostingsReport(const std::string& ledger) {
    shared::Core& c = s_.core;
    xb::Table* t = c.DbHandle[3];
    double total = 0;
    std::vector<std::string> runs[2];
    for (int side = 0; side < 2; ++side) {
        // The two passes find the ledger as first and then as second code of a posting. The order
        // must be selected before the walk, since the key of ledger and date fits just the tag of
        // that side.
        xb::d4tagSelect(t, c.TagHandle[side == 0 ? 5 : 6]);
        const shared::schema::Col own = side == 0 ? po::CODE1 : po::CODE2;
        const shared::schema::Col other = side == 0 ? po::CODE2 : po::CODE1;
        Walk(t, ledger + s_.PeriodFrom, [&] {
            const std::string rec = shared::ReadRecord(c, 3);
            const std::string date = shared::FieldAt(rec, po::DATE);
            if (date > s_.PeriodTo || shared::FieldAt(rec, own) != ledger) return false;
            const std::string acct = Ledger(shared::FieldAt(rec, other));
            const char postSide = shared::FieldAt(rec, po::POSTSIDE)[0];
            // The codes go in as the record has them, whichever side is being read; the side then
            // picks which of the two resulting amounts belongs to the chosen ledger.
            const PostingAmounts p =
                PostingRule(shared::FieldAt(rec, po::CODE1), shared::FieldAt(rec, po::CODE2),
                            postSide, shared::FieldVal(rec, po::POSTAMOUNT.col));
            const double amount = side == 0 ? p.ledger1 : p.ledger2;
            total += amount;
            // The eight-character date in front is the merge key below and is cut off again when
            // the line is printed. The account shown is the other one of the posting, not the
            // chosen ledger.
            runs[side].push_back(date + " " + shared::FieldAt(acct, gl::CODE) + " " +
                                 shared::ReportText(shared::FieldAt(acct, gl::NAME)) + " " +
                                 shared::YmdToDmy(date) + "   " + M(amount, 12) + "  " +
                                 Text(rec, po::POSTDETAIL).substr(0, 13));
            return true;
        });
    }
    std::size_t a = 0, b = 0;
    while (a < runs[0].size() || b < runs[1].size()) {
        // The second run is taken when the first is used up or its date is strictly earlier. With
        // days 3 and 7 in the first and 3 and 5 in the second, the order is 3 (first), 3 (second),
        // 5, 7. This needs both runs in date order, which the tags give.
        const bool second =
            a == runs[0].size() ||
            (b < runs[1].size() && runs[1][b].substr(0, 8) < runs[0][a].substr(0, 8));
        const std::string& r = second ? runs[1][b++] : runs[0][a++];
        Run.Print(r.substr(8));
    }
    Run.Print(kRule);
    // The 52 blanks stand for the text before the amount: 1 + 4 + 1 + 32 + 1 + 10 + 3 with a name
    // 32 wide.
    Run.Print(std::string(52, ' ') + M(total, 12));
}

// The direct expenses, then the supplier invoices, of one ledger or of all.
void Expens::BySource(const std::string& ledger) {
    shared::Core& c = s_.core;
    xb::Table* et = c.DbHandle[2];
    xb::Table* it = c.DbHandle[9];
    // Order and key have to agree. For all ledgers the key is the from date alone and the date
    // order is used; for one ledger the key is code and date in ledger order.
    xb::d4tagSelect(et, c.TagHandle[ledger.empty() ? 3 : 2]);
    xb::d4tagSelect(it, c.TagHandle[ledger.empty() ? 10 : 9]);
    const std::string key = ledger + s_.PeriodFrom;
    const bool expenseOnly = Check1[0].Value() == vbChecked;

    double dTotal = 0, dGst = 0;
    Run.Print("# 5From Direct Expense Entry");
    Walk(et, key, [&] {
        const std::string rec = shared::ReadRecord(c, 2);
        const std::string date = shared::FieldAt(rec, ex::DATE);
        const std::string code = shared::FieldAt(rec, ex::GLCODE);
        // In date order just the end of the period stops the walk. In ledger order it also stops
        // at the next ledger, whose records could again lie within the period.
        if (date > s_.PeriodTo || (!ledger.empty() && code != ledger)) return false;
        const std::string acct = Ledger(code);
        if (Progress(shared::FieldAt(acct, gl::NAME), date)) return false;
        // Passed over rather than ended on, because in date order expense ledgers may still
        // follow.
        if (expenseOnly && code < "5000") return true;
        const double total = shared::FieldVal(rec, ex::EXPTOTAL.col);
        // The stored total includes the GST, so the column without GST is worked out as total less
        // GST.
        const double gst = shared::FieldVal(rec, ex::EXPGST.col);
        dTotal += total;
        dGst += gst;
        Run.Print(" " + shared::FieldAt(acct, gl::CODE) + " " + Text(acct, gl::NAME) + " " +
                  shared::YmdToDmy(date) + " " + M(total - gst, 10) + " " + M(gst, 10) +
                  M(total, 11) + " " + Text(rec, ex::EXPDETAILS));
        return true;
    });
    Run.Print(kRule);
    // Label and blanks make 49 characters, and the width of 11 brings the right edge to 60, where
    // the detail lines end their first amount: 50 characters of text and 10 of amount.
    Run.Print(" Direct Total" + std::string(36, ' ') + M(dTotal - dGst, 11) + M(dGst, 11) +
              M(dTotal, 11));
    Run.Print(kRule);

    double iTotal = 0, iGst = 0;
    Run.Print("# 5Supplier Invoices");
    Walk(it, key, [&] {
        const std::string rec = shared::ReadRecord(c, 9);
        const std::string date = shared::FieldAt(rec, si::DATE);
        const std::string code = shared::FieldAt(rec, si::GLCODE);
        if (date > s_.PeriodTo || (!ledger.empty() && code != ledger)) return false;
        if (code > "5000" || !expenseOnly) {
            const std::string acct = Ledger(code);
            if (Progress(shared::FieldAt(acct, gl::NAME), date)) return false;
            const double total = shared::FieldVal(rec, si::INVTOTAL.col);
            const double gst = shared::FieldVal(rec, si::INVGST.col);
            iTotal += total;
            iGst += gst;
            Run.Print(" " + shared::FieldAt(acct, gl::CODE) + " " + Text(acct, gl::NAME) + " " +
                      shared::YmdToDmy(date) + " " + M(total - gst, 10) + M(gst, 11) +
                      M(total, 11) + " " + Text(rec, si::INVDETAILS) + "   ");
        }
        return true;
    });
    Run.Print(kRule);
    Run.Print(" Invoice Total" + std::string(35, ' ') + M(iTotal - iGst, 11) + M(iGst, 11) +
              M(iTotal, 11));
    Run.Print(kRule);
    // Adds both sections: with direct expenses of 110 including GST 10 and invoices of 220
    // including GST 20 the columns show 300, 30 and 330.
    Run.Print(" Grand Total" + std::string(37, ' ') + M(dTotal + iTotal - iGst - dGst, 11) +
              M(iGst + dGst, 11) + M(dTotal + iTotal, 11));
}

// Ledger by ledger from 5001 up: its direct expenses, supplier invoices and postings, with a
// sub total where it is not 0.
void Expens::Collated() {
    shared::Core& c = s_.core;
    xb::Table* gt = c.DbHandle[1];
    xb::Table* et = c.DbHandle[2];
    xb::Table* pt = c.DbHandle[3];
    xb::Table* it = c.DbHandle[9];
    // The walks below seek by ledger and date, so both tables need their ledger order; an earlier
    // run of BySource may have left them in date order.
    xb::d4tagSelect(et, c.TagHandle[2]);
    xb::d4tagSelect(it, c.TagHandle[9]);
    double grand = 0, grandGst = 0;

    // The accounts first: the look-ups below move slot 1.
    std::vector<std::string> accounts;
    // The seek stops at 5001 or the next higher code, and the callback lets the walk run to the
    // end of the table. Whole records are kept, so code and name need no further look-up.
    Walk(gt, "5001", [&] {
        accounts.push_back(shared::ReadRecord(c, 1));
        return true;
    });
    for (const std::string& acct : accounts) {
        const std::string L = shared::FieldAt(acct, gl::CODE);
        const std::string name = Text(acct, gl::NAME);
        // One key serves the expense, invoice and posting walks, because the order selected in
        // each starts with the ledger code followed by the date.
        const std::string key = L + s_.PeriodFrom;
        double sub = 0, subGst = 0;
        Walk(et, key, [&] {
            const std::string rec = shared::ReadRecord(c, 2);
            const std::string date = shared::FieldAt(rec, ex::DATE);
            if (date > s_.PeriodTo || shared::FieldAt(rec, ex::GLCODE) != L) return false;
            if (Progress(name, date)) return false;
            const double total = shared::FieldVal(rec, ex::EXPTOTAL.col);
            const double gst = shared::FieldVal(rec, ex::EXPGST.col);
            sub += total;
            subGst += gst;
            // Blank and width 10 take the same 11 columns as a width of 11 in the invoice and
            // posting lines, so the three kinds stay aligned.
            Run.Print(" " + L + " " + name + " " + shared::YmdToDmy(date) + " " +
                      M(total - gst, 10) + " " + M(gst, 10) + " " + M(total, 10) + " " +
                      Text(rec, ex::EXPDETAILS));
            return true;
        });
        Walk(it, key, [&] {
            const std::string rec = shared::ReadRecord(c, 9);
            const std::string date = shared::FieldAt(rec, si::DATE);
            if (date > s_.PeriodTo || shared::FieldAt(rec, si::GLCODE) != L) return false;
            if (Progress(name, date)) return false;
            const double total = shared::FieldVal(rec, si::INVTOTAL.col);
            const double gst = shared::FieldVal(rec, si::INVGST.col);
            sub += total;
            subGst += gst;
            Run.Print(" " + L + " " + name + " " + shared::YmdToDmy(date) + " " +
                      M(total - gst, 10) + M(gst, 11) + M(total, 11) + " " +
                      Text(rec, si::INVDETAILS));
            return true;
        });
        // A posting is looked for under both of its codes, so one between two listed ledgers is
        // printed under each of them, with the amount that side receives.
        for (int side = 0; side < 2; ++side) {
            xb::d4tagSelect(pt, c.TagHandle[side == 0 ? 5 : 6]);
            const shared::schema::Col own = side == 0 ? po::CODE1 : po::CODE2;
            Walk(pt, key, [&] {
                const std::string rec = shared::ReadRecord(c, 3);
                const std::string date = shared::FieldAt(rec, po::DATE);
                if (date > s_.PeriodTo || shared::FieldAt(rec, own) != L) return false;
                if (Progress(name, date)) return false;
                const PostingAmounts p =
                    PostingRule(shared::FieldAt(rec, po::CODE1), shared::FieldAt(rec, po::CODE2),
                                shared::FieldAt(rec, po::POSTSIDE)[0],
                                shared::FieldVal(rec, po::POSTAMOUNT.col));
                const double amount = side == 0 ? p.ledger1 : p.ledger2;
                sub += amount;
                // A posting carries no GST here: the amount stands in both outer columns with 11
                // blanks between them, and subGst is left alone. An expense of 110 with GST 10 and
                // a posting of -30 give sub totals of 70, 10 and 80.
                Run.Print(" " + L + " " + name + " " + shared::YmdToDmy(date) + " " +
                          M(amount, 10) + std::string(11, ' ') + M(amount, 11) + " " +
                          Text(rec, po::POSTDETAIL));
                return true;
            });
        }
        // Rounded before the test, because sums of doubles that should cancel can leave a tiny
        // rest, as 0.1 + 0.2 - 0.3 does. Detail lines already printed stay without a sub total
        // when they cancel out.
        if (shared::RoundCents(sub) != 0) {
            Run.Print(kRule);
            Run.Print(" Sub Total " + std::string(38, ' ') + M(sub - subGst, 11) + M(subGst, 11) +
                      M(sub, 11));
            Run.Print("  ");
        }
        // Stands outside the test, so the grand total is the sum of the ledgers whether or not a
        // sub total was printed.
        grand += sub;
        grandGst += subGst;
    }
    Run.Print(kRule);
    Run.Print(" Grand Total" + std::string(36, ' ') + M(grand - grandGst, 12) + M(grandGst, 11) +
              M(grand, 11));
}

}  // namespace vezo
