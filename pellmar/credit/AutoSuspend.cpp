// The automatic-suspension screen: its controls, load and unload with the kept merge-file path,
// the keys, and Get List. The runs and the fee are in SuspendRuns.cpp, the merge file, purge and
// report in SuspendLog.cpp.
#include "pellmar/credit/AutoSuspend.h"

#include <initializer_list>

#include "pellmar/core/State.h"
#include "pellmar/core/TextProcs.h"
#include "platform/forms/Constants.h"
#include "platform/os/File.h"
#include "platform/xbase/Calls.h"
#include "shared/records/FixedFiles.h"
#include "shared/records/RecordFields.h"
#include "shared/records/Tables.h"
#include "shared/schema/Tables.h"
#include "shared/text/DateHelpers.h"
#include "shared/text/TextHelpers.h"

namespace pellmar {

using namespace forms;
using namespace susp;
namespace as = shared::schema::autosusp;
namespace cu = shared::schema::customer;

namespace {

constexpr int kSettingsLen = 128;

struct Box {
    int index;
    const char* caption;
    const char* tip;
    int left, top, width;
};

}  // namespace

AutoSuspend::AutoSuspend(State& s) : Form(s.core.Rt, "AutoSuspend"), s_(s) {
    setCaption("Auto  Suspend  Operations");
    Move(0, 0, 11520, 7770);
    setBorderStyle(vbFixedSingle);
    setKeyPreview(true);
    StdFont font;
    font.Name = "Arial";
    font.Size = 9;
    setFont(font);
    for (Control* c : Controls()) c->setFont(font);

    const auto label = [this](int i, const char* caption, int l, int t, int w, int h = 255) {
        Label1[i].setCaption(caption);
        Label1[i].Move(l, t, w, h);
    };
    // The dates, the round and the merge file.
    label(0, "Date", 120, 150, 615);
    Text1[0].Move(840, 120, 1335, 315);
    Text1[0].setMaxLength(10);
    Text1[0].setToolTipText("Date when rejected ... NOT date for delivery");
    label(1, "to ", 2400, 150, 375);
    Text1[3].Move(2880, 120, 1335, 315);
    Text1[3].setMaxLength(10);
    label(2, "Round", 5760, 150, 735);
    Text1[2].Move(6600, 120, 495, 315);
    Text1[2].setMaxLength(2);

    // What Get List lists.
    Frame3.Move(120, 540, 5415, 855);
    Option1[1].setCaption("Sale  (or Prelim Sale) rejected on date");
    Option1[0].setCaption("Auto Suspended Customers");
    for (int i : {1, 0}) {
        Option1[i].setContainer(&Frame3);
        Option1[i].Move(120, i == 1 ? 180 : 480, 5175, 285);
    }
    Option1[1].setValue(true);
    Option1[0].setEnabled(false);
    const Box filters[] = {
        {0, "Admin fee applied", "Include if has Admin applied", 120, 1500, 3000},
        {10, "No Admin Fee", "Include if has NO Admin fee applied", 3120, 1500, 2295},
        {11, "Import file flag set", "", 120, 1800, 3000},
        {12, "No Import file flag", "", 3120, 1800, 2295},
        {1, "Suspended on  date entered", "From application  date", 120, 2100, 3000},
        {2, "Warning Flag set ", "", 3120, 2100, 2295},
        {8, "Warning Flag set on Date entered", "From application  date", 120, 2400, 3000},
        {9, "on specified date", "Only if Warning flag set on date entered", 3120, 2400, 2295},
    };
    for (const Box& b : filters) {
        Check1[b.index].setCaption(b.caption);
        Check1[b.index].setToolTipText(b.tip);
        Check1[b.index].Move(b.left, b.top, b.width, 255);
        Check1[b.index].setEnabled(false);
    }
    for (int i : {0, 10, 11, 12}) Check1[i].setValue(vbChecked);
    Command12.setCaption("Get List");
    Command12.Move(120, 2760, 1695, 375);

    label(3, "Customer                     Last Reject Date ", 120, 3240, 5415);
    StdFont courier;
    courier.Name = "Courier New";
    courier.Size = 8.25;
    Label1[3].setFont(courier);
    List1.setFont(courier);
    List1.Move(120, 3480, 5415, 3660);

    // The criteria of the runs.
    Frame1.Move(5760, 540, 5535, 2115);
    Frame1.setToolTipText("All criteria set must be true");
    label(4, "Suspend options", 120, 240, 1815);
    label(5, "If  BALANCE ", 120, 540, 1215);
    Label1[4].setContainer(&Frame1);
    Label1[5].setContainer(&Frame1);
    const Box criteria[] = {
        {3, "Exceeds CREDIT LIMIT", "and customer has a non zero credit limit entered", 1440, 540,
         3975},
        {4, "exists after Term Period", "", 1440, 840, 3975},
        {5, "exists after Grace  Period", "", 1440, 1140, 3975},
        {6, "exists  after Grace  + Term Period", "this Grace period ADDED to Term Period", 1440,
         1440, 3975},
        {7, "Only if has Warning Date Flag ", "For Suspend operation only", 120, 1740, 5295},
    };
    for (const Box& b : criteria) {
        Check1[b.index].setContainer(&Frame1);
        Check1[b.index].setCaption(b.caption);
        Check1[b.index].setToolTipText(b.tip);
        Check1[b.index].Move(b.left, b.top, b.width, 255);
        Check1[b.index].setEnabled(b.index == 3);
    }
    Check1[3].setValue(vbChecked);

    // The runs and the fee.
    Command8.setCaption("Set Warning Msg Flag");
    Command8.setToolTipText(
        "Will put in Listbox and write flag that a warning msg has been sent");
    Command8.Move(5760, 2760, 2055, 375);
    label(6, "Sets Warning Flag for unsuspended customers who fulfil 'Suspend Options' criteria",
          7920, 2640, 3375, 675);
    Command9.setCaption("SUSPEND");
    Command9.setToolTipText("Will suspend customers who fulfill above options");
    Command9.Move(5760, 3360, 2055, 375);
    label(7, "Suspends  customers who fulfil 'Suspend Options' criteria", 7920, 3360, 3375, 495);
    Command7.setCaption("&Apply Admin fee");
    Command7.setToolTipText("For customers in list as Adjustment on date");
    Command7.Move(5760, 3900, 2055, 375);
    for (int i : {6, 7}) Label1[i].setWordWrap(true);
    for (CommandButton* b : {&Command8, &Command9, &Command7}) b->setEnabled(false);

    // The merge file and the purge.
    label(8, "Debit Letter File Name", 5760, 4380, 2415);
    Label1[8].setToolTipText("File extension should be .doc ");
    Text1[1].Move(5760, 4620, 5535, 315);
    Text1[1].setToolTipText("File extension should be .doc ");
    Command5.setCaption("&Create Import File");
    Command5.setToolTipText(
        "Will create a  merge file for a Warning Letter... uses names in Listbox");
    Command5.Move(5760, 5040, 2655, 375);
    Command6.setCaption("Delete all entries suspended before  date");
    Command6.setToolTipText(
        "Remove entries from the AutoSuspend file.  Customers remain susoended. Will also "
        "remove customers who are no longer suspended");
    Command6.Move(5760, 5520, 5535, 375);
    for (CommandButton* b : {&Command5, &Command6}) b->setEnabled(false);

    // The report, help and exit.
    Command1.setCaption("&Produce Report");
    Command1.Move(5760, 6120, 1695, 375);
    Command2.setCaption("&Display Report");
    Command2.Move(7560, 6120, 1695, 375);
    Frame2.Move(9360, 5940, 1935, 735);
    Option2[0].setCaption("Screen");
    Option2[1].setCaption("Printer");
    for (int i = 0; i < 2; ++i) {
        Option2[i].setContainer(&Frame2);
        Option2[i].Move(120, 180 + 270 * i, 1695, 255);
    }
    Option2[0].setValue(true);
    Command11.setCaption("&Help");
    Command11.Move(5760, 6780, 1695, 375);
    Command11.setEnabled(false);
    Command3.setCaption("E&xit");
    Command3.Move(9600, 6780, 1695, 375);
    for (int i : {9, 10}) Label1[i].setVisible(false);

    Text1.on(&TextBox::GotFocus, [this](int Index) { Text1_GotFocus(Index); });
    Text1.on(&TextBox::LostFocus, [this](int Index) { Text1_LostFocus(Index); });
    Command12.Click = [this] { Command12_Click(); };
    Command8.Click = [this] { Command8_Click(); };
    Command9.Click = [this] { Command9_Click(); };
    Command7.Click = [this] { Command7_Click(); };
    Command5.Click = [this] { Command5_Click(); };
    Command6.Click = [this] { Command6_Click(); };
    Command1.Click = [this] { Command1_Click(); };
    Command2.Click = [this] { Command2_Click(); };
    Command11.Click = [this] { Command11_Click(); };
    Command3.Click = [this] { Unload(); };
}

void AutoSuspend::Form_Load() {
    shared::Core& c = s_.core;
    s_.FormActive = 1;
    const auto open = [&c](const char* name, int slot, const char* tag, int tagSlot) {
        shared::OpenTable(c, name, slot, tag, tagSlot, shared::OpenChecks::None);
    };
    open("customer", kCustSlot, "CODE", 1);
    open("product", kProdSlot, "CODE", 10);
    open("prdprice", kPriceSlot, "CODE", 11);
    open("invprod", kInvSlot, "CCODE", 12);
    open("creditor", kCrSlot, "CODE", 5);
    open("cpayment", kPaySlot, "CUST", 16);
    open("genled", kLedSlot, "CODE", 7);
    open("credit", kCreditSlot, "CUST", 18);
    open("adjust", kAdjSlot, "CUST", 19);
    open("autosusp", kSuspSlot, "CODE", 20);
    open("payinv", kPayInvSlot, "DATE", 21);
    open("weekend", kWeekendSlot, "CUST", 23);
    if (s_.cfg.Config1.SummaryOn() == "1") open("summary", kSummarySlot, "DATE", 24);

    // The screen opens only for the levels that may use every operation, so the controls the
    // form is made with disabled are made available here.
    Option1[0].setEnabled(true);
    for (int i = 0; i < Check1.Count(); ++i) Check1[i].setEnabled(true);
    for (CommandButton* b : {&Command8, &Command9, &Command7, &Command5, &Command6, &Command11})
        b->setEnabled(true);

    std::string rec;
    try {
        rec = shared::ReadFormSettings(c, kSettingsRec);
    } catch (const os::Error&) {
        c.Files.close(3);
    }
    const std::size_t star = rec.find('*');
    if (star != std::string::npos) Text1[1].setText(rec.substr(0, star));
}

void AutoSuspend::Form_QueryUnload(int& Cancel, int) {
    if (s_.Busy != 0) Cancel = 1;
}

void AutoSuspend::Form_Unload(int&) {
    shared::Core& c = s_.core;
    try {
        shared::WriteFormSettings(c, kSettingsRec,
                                  shared::PadRight(shared::Trim(Text1[1].Text()) + "*",
                                                   kSettingsLen));
    } catch (const os::Error&) {
        c.Files.close(3);
    }
    shared::CloseTables(c);
    s_.FormActive = 0;
}

void AutoSuspend::Form_KeyDown(int& KeyCode, int) {
    switch (KeyCode) {
        case vbKeyF1:
            KeyCode = 0;
            s_.OpenForm("CustSrch");
            break;
        case vbKeyEscape:
            KeyCode = 0;
            Unload();
            break;
        default:
            break;
    }
}

void AutoSuspend::Text1_GotFocus(int Index) {
    TextBox& box = Text1[Index];
    box.setSelStart(0);
    box.setSelLength(static_cast<int>(box.Text().size()));
}

void AutoSuspend::Text1_LostFocus(int Index) {
    if (Index == 0 || Index == 3) Text1[Index].setText(CheckDate(s_, Text1[Index].Text()));
}

bool AutoSuspend::Ticked(int i) const {
    return Check1[i].Value() == vbChecked;
}

long AutoSuspend::FindSusp(const std::string& code) {
    shared::Core& c = s_.core;
    xb::Table* db = c.DbHandle[kSuspSlot];
    if (!db) {
        c.RecStr = std::string(as::kWidth, ' ');
        return 0;
    }
    if (shared::SeekRecord(c, code, kSuspSlot, shared::EmptyKey::Seek) != 0) return 0;
    return xb::d4recNoLow(db);
}

std::string AutoSuspend::RecordOf(int slot, const std::string& code, int width) {
    shared::Core& c = s_.core;
    if (!c.DbHandle[static_cast<std::size_t>(slot)] ||
        shared::SeekRecord(c, code, slot, shared::EmptyKey::Seek) != 0)
        return std::string(static_cast<std::size_t>(width), ' ');
    return c.RecStr;
}

void AutoSuspend::Command12_Click() {
    Suspended();
}

// The list of the refused sales between the two dates, or of the suspended customers that pass
// the ticked filters in their order; freed records (code "0000") sort first and are not read.
void AutoSuspend::Suspended() {
    shared::Core& c = s_.core;
    const std::string from = shared::DmyToYmd(Text1[0].Text(), shared::BlankDate::ByPosition);
    const std::string to = shared::DmyToYmd(Text1[3].Text(), shared::BlankDate::ByPosition);
    List1.Clear();
    setMousePointer(vbHourglass);
    xb::Table* db = c.DbHandle[kSuspSlot];
    const bool rejected = Option1[1].Value();
    int rc = db ? shared::SeekRecord(c, "0001", kSuspSlot, shared::EmptyKey::Seek) : 3;
    while (rc != 3 && !xb::d4eof(db)) {
        const std::string rec = shared::ReadRecord(c, kSuspSlot);
        const std::string code = shared::FieldAt(rec, as::CODE);
        // The dates as stored (8 blanks when none), compared as text.
        const std::string reject = shared::FieldAt(rec, as::REJECTDATE);
        const std::string suspend = shared::FieldAt(rec, as::SUSPDATE);
        const bool fee = shared::ToInt(shared::FieldAt(rec, as::ADMINFEE)) != 0;
        const bool merged = shared::ToInt(shared::FieldAt(rec, as::IMPORTFILE)) != 0;
        bool listed = false;
        if (rejected) {
            listed = from <= reject && reject <= to;
        } else {
            listed = !shared::RTrim(suspend).empty() && ((Ticked(0) && fee) || (Ticked(10) && !fee)) &&
                     ((Ticked(11) && merged) || (Ticked(12) && !merged)) &&
                     (!Ticked(1) || (from <= suspend && suspend <= to)) &&
                     (!Ticked(2) || !shared::RTrim(reject).empty()) && (!Ticked(9) || reject == from);
        }
        if (listed) {
            const std::string cust = RecordOf(kCustSlot, code, cu::kWidth);
            List1.AddItem(code + " " + shared::PadRight(shared::FieldAt(cust, 6, 25), 25) + " " +
                          shared::YmdToDmy(shared::FieldAt(rec, as::REJECTDATE)));
        }
        // The customer lookup moved no other slot; step on from this record.
        rc = xb::d4skip(db, 1);
        if (rc != 0) break;
    }
    setMousePointer(vbDefault);
}

}  // namespace pellmar
