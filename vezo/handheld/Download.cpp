// The download screen: layout, the tables and settings of the load, the sales date shown, the
// refusals of "&Do It", and the run's steps over the exchange folder under the update lock.
#include "shared/postings/SaveFailed.h"
#include "vezo/handheld/Download.h"

#include "platform/forms/Constants.h"
#include "platform/os/File.h"
#include "platform/os/FileOps.h"
#include "platform/os/FolderList.h"
#include "platform/xbase/Calls.h"
#include "shared/records/FixedFiles.h"
#include "shared/records/HandheldFiles.h"
#include "shared/records/RateFiles.h"
#include "shared/records/Tables.h"
#include "shared/text/DateHelpers.h"
#include "shared/text/TextHelpers.h"
#include "vezo/core/SaveLock.h"
#include "vezo/core/Slots.h"
#include "vezo/core/State.h"
#include "vezo/handheld/HhDayFiles.h"
#include "vezo/handheld/HhMasterFiles.h"
#include "vezo/handheld/HhSymbolFiles.h"

namespace vezo {

namespace {
// Form_Load reads this record and Form_Unload writes it, so both must keep to the layout that
// DownloadSettingsRecord builds.
constexpr int kSettingsRec = 22;
// The position in the array is what counts: the run asks for Check1[0] to Check1[11] by number, so
// a caption may be reworded but not moved. Index 10 is skipped when the boxes are laid out and
// stays hidden.
const char* kBoxes[12] = {"Customer ",
                          "Product",
                          "Customer Products",
                          "'Loaded' .. Where HH entry of Supplier Order is disabled.",
                          "Loaded for Day 1 of Next Week ",
                          "Create  'Handheld'  Sales  from Standing Orders",
                          "Discount Information",
                          "Create 'Handheld'  Sales from Preliminary Sales",
                          "Import Direct",
                          "Order Number file",
                          "",
                          "Include Suspended"};
}  // namespace

Download::Download(State& s) : Form(s.core.Rt, "Download"), s_(s) {
    setCaption("Prepare Download Files");
    setBorderStyle(forms::vbFixedDialog);
    setMinButton(false);
    setMaxButton(false);
    Move(0, 0, 9000, 7200);

    Label1[0].setCaption("Round Number");
    Label1[0].Move(240, 240, 1335, 255);
    Text1.setMaxLength(2);
    Text1.Move(1680, 180, 495, 315);
    Label3.setCaption(
        " If zero is entered or the Round is left blank    then ALL rounds will be processed!");
    Label3.setWordWrap(true);
    Label3.Move(2400, 120, 6240, 495);
    Frame1.setCaption(" For Sales File");
    Frame1.Move(240, 720, 2640, 2280);
    // The order must match the offsets in WeekOffsetOf: button 1 gives 7 days, button 2 gives -7,
    // and so on to button 5 with -28.
    const char* weeks[] = {"Current Week",     "Next Week",        "Previous Week",
                           "2 Weeks Previous", "3 Weeks Previous", "4 weeks Previous"};
    for (int i = 0; i < 6; ++i) {
        Option1[i].setCaption(weeks[i]);
        // The buttons are placed inside Frame1, so their positions count from the frame. The last
        // one has its top at 300 + 5 * 315 = 1875 and ends at 2130, within the frame's height of
        // 2280.
        Option1[i].setContainer(&Frame1);
        Option1[i].Move(120, 300 + i * 315, 2280, 255);
        Option1[i].Click = [this] { ShwSdate(); };
    }
    Option1[0].setValue(true);
    Label2[0].setCaption("For ..");
    Label2[0].Move(3120, 780, 600, 255);
    Combo1.setStyle(forms::vbComboDropDownList);
    Combo1.Move(3720, 720, 1815, 315);
    Combo1.Click = [this] { ShwSdate(); };
    Label1[1].setCaption(" Sales Date");
    Label1[1].Move(3120, 1200, 1215, 255);
    Label1[2].setBorderStyle(1);
    Label1[2].Move(4440, 1170, 1215, 315);
    for (int i = 0; i < 12; ++i) {
        if (i == 10) continue;
        Check1[i].setCaption(kBoxes[i]);
        // Box 11 takes row 10, the place of the hidden box 10, so no gap shows. Its top is 1680 +
        // 10 * 330 = 4980.
        const int row = i < 10 ? i : 10;
        Check1[i].Move(3120, 1680 + row * 330, 5640, 285);
    }
    Check1[4].setToolTipText("Only Applies for Day 1 for ' Loaded'  value");
    Check1[8].setToolTipText("For cases where NOT going to Handheld .. Ready to import to Sales");
    Check1[11].setToolTipText("If backdating will include all prelim sales at date");
    // Box 10 stays hidden. Form_Load shows box 6 when the direct discount option is on, and box 7
    // when Prelim.dbf exists.
    Check1[10].setVisible(false);
    Check1[6].setVisible(false);
    Check1[7].setVisible(false);
    // These are starting values. Form_Load may replace boxes 0 to 2 from the saved record, and it
    // sets box 6 from the configuration in either case.
    for (int i : {0, 1, 2, 6}) Check1[i].setValue(forms::vbChecked);
    Label2[1].setCaption("Note: Do NOT use ALPHA codes when using Handheld units");
    Label2[1].Move(240, 3240, 2640, 495);
    Label2[1].setWordWrap(true);
    Command1.setCaption("&Do It");
    Command1.Move(240, 6120, 1335, 435);
    Command3.setCaption("&Symbol Files");
    Command3.setToolTipText("The download files of a round's Symbol terminal");
    Command3.Move(1800, 6120, 1815, 435);
    Command2.setCaption("E&xit");
    Command2.Move(7320, 6120, 1335, 435);
    // DownloadPrepS uses this list as its sorter: order lines go in as they are found and are read
    // back by index in sorted order. Without the sorting, the orders file would follow the order
    // of adding.
    List1.setSorted(true);
    List1.setVisible(false);
    List1.Move(240, 4080, 2640, 1200);

    Text1.GotFocus = [this] {
        Text1.setSelStart(0);
        Text1.setSelLength(static_cast<int>(Text1.Text().size()));
    };
    Command1.Click = [this] { Command1_Click(); };
    Command3.Click = [this] { Command3_Click(); };
    Command2.Click = [this] { Unload(); };
}

// Tables and tags go to fixed slots and handles that the run later uses by number. The
// configuration and the files present in the data folder decide which optional tables are opened
// and which boxes are offered. The sales date is shown last, because it needs a selected day in
// Combo1.
void Download::Form_Load() {
    shared::Core& c = s_.core;
    XferDir = shared::XferDir();
    shared::OpenTable(c, "customer", 1, "ROUND1", 1);
    // Handles 1 to 7 hold the tags ROUND1 to ROUND7, so the run can use the delivery day itself as
    // the handle: day 3 selects ROUND3.
    for (int d = 2; d <= 7; ++d)
        c.TagHandle[static_cast<std::size_t>(d)] =
            xb::d4tag(c.DbHandle[1], "ROUND" + std::to_string(d));
    c.TagHandle[8] = xb::d4tag(c.DbHandle[1], "CODE");
    shared::OpenTable(c, "product", 2, "GROUP", 10);
    c.TagHandle[9] = xb::d4tag(c.DbHandle[2], "CODE");
    shared::OpenTable(c, "prdprice", 3, "CODE", 11);
    shared::OpenTable(c, "hhorder", 4, "GROUP", 12);
    for (int d = 1; d <= 7; ++d) Combo1.AddItem(s_.DayName[static_cast<std::size_t>(d)]);
    Combo1.setListIndex(0);
    shared::OpenTable(c, "truck", 6, "TRUCK", 16);
    shared::OpenTable(c, "corder", 7, "CODE", 17);
    // Unlike ordernum and prelim, custdet is not optional. The tables opened so far are closed
    // before the exception ends the program.
    if (!os::exists(c.DataDir + "custdet.dbf")) {
        MsgBox("New version requires the file CUSTDET.DBF!");
        CloseTables(s_);
        throw shared::ProgramEnd("New version requires the file CUSTDET.DBF!");
    }
    shared::OpenTable(c, "custdet", 10, "CODE", 14);
    // With the option off, box 6 stays hidden and unchecked, so the run passes false for it to
    // WriteHhDiscounts.
    const bool direct = s_.cfg.Config1.HhDirectDisc() == "1";
    if (direct) {
        Check1[6].setVisible(true);
        shared::OpenTable(c, "discount", 9, "CUST", 19);
    } else {
        Check1[6].setValue(forms::vbUnchecked);
    }
    // Without the table, box 9 is disabled, and the same flag below keeps a digit saved earlier
    // from checking it again.
    const bool orderNum = os::exists(c.DataDir + "OrderNum.dbf");
    if (orderNum) {
        Check1[9].setValue(forms::vbChecked);
        shared::OpenTable(c, "ordernum", 15, "CODE", 15);
    } else {
        Check1[9].setEnabled(false);
    }
    if (os::exists(c.DataDir + "Prelim.dbf")) {
        Check1[7].setVisible(true);
        shared::OpenTable(c, "prelim", 13, "DATE2", 13);
    }
    std::string rec;
    try {
        rec = shared::ReadFormSettings(c, kSettingsRec);
    } catch (const os::Error&) {
        // File number 3 is closed before the error passes on, so that the failed load does not
        // leave it in use.
        c.Files.close(3);
        throw;  // named where the form opens, never taken for no settings
    }
    // A folder that never saved these settings keeps the boxes as they start.
    if (rec.size() >= 12 && rec[2] >= '0' && rec[2] <= '2') {
        // The twelve bytes tested for are two of round entry and ten box digits. A record of zero
        // bytes fails the digit test on box 0, so the starting values stay.
        const auto boxes = DownloadSettingsBoxes(rec, orderNum);
        for (int i : {0, 1, 2, 3, 9})
            if (i != 9 || orderNum) Check1[i].setValue(boxes[static_cast<std::size_t>(i)]);
    }
    // The record also holds digits for boxes 4 to 8, but they are not taken back: these four start
    // unchecked at each opening, and box 6 follows the configuration.
    for (int i : {4, 5, 7, 8}) Check1[i].setValue(forms::vbUnchecked);
    Check1[6].setValue(direct ? forms::vbChecked : forms::vbUnchecked);
    ShwSdate();
}

// A failure to store the settings is only reported. Cancel is not set, so the screen still closes,
// and the tables are already closed by then.
void Download::Form_Unload(int& /*Cancel*/) {
    CloseTables(s_);
    std::array<int, 10> boxes{};
    // Boxes 0 to 9 fill the ten digits of the record. Box 11 is not kept.
    for (int i = 0; i < 10; ++i) boxes[static_cast<std::size_t>(i)] = Check1[i].Value();
    shared::Core& c = s_.core;
    try {
        shared::WriteFormSettings(c, kSettingsRec, DownloadSettingsRecord(Text1.Text(), boxes));
    } catch (const os::Error&) {
        c.Files.close(3);
        MsgBox("The settings could not be stored in config2.dat!");
    }
}

int Download::WeekOption() const {
    for (int i = 0; i < 6; ++i)
        if (Option1[i].Value()) return i;
    // With no button set, the current week is assumed.
    return 0;
}

// The date comes from the same function the run uses, so the screen and the files agree. It
// depends on the week and the day alone, which is why multi-round mode and levy can be passed as
// false and 0 here.
void Download::ShwSdate() {
    const auto p = MakeDownloadParams(s_.core.WeekRec.WeekStartDate, WeekOption(),
                                      Combo1.ListIndex(), Text1.Text(), false, 0);
    Label1[2].setCaption(shared::YmdToDmy(p.SalesDate));
}

// True means that the caller must stop, and the message has been shown by then. Without this check
// both sources could be written under the same name, "s" plus the day tag plus ".ord", in one run.
bool Download::BothOrderSources() {
    if (Check1[5].Value() != forms::vbChecked || Check1[7].Value() != forms::vbChecked)
        return false;
    MsgBox(
        "Handheld Sales can be derived from either Standing Orders or Preliminary Sales "
        "but NOT from both! Please uncheck one of these options.");
    return true;
}

// DownLoadPrep reports its own refusals and write errors and then simply returns, so the caption
// is put back after a stopped run as well.
void Download::Command1_Click() {
    if (BothOrderSources()) return;
    Command1.setCaption("Processing..");
    DownLoadPrep();
    Command1.setCaption("&Do It");
}

void Download::Command3_Click() {
    if (BothOrderSources()) return;
    const std::string caption = Command3.Caption();
    Command3.setCaption("Processing..");
    DownloadPrepS();
    Command3.setCaption(caption);
}

// The end of a run, done or stopped: the lock released and the pointer back before the message.
void Download::EndRun(shared::UpdateLock& lock, const std::string& message) {
    // The commit comes before MsgBox because the box waits for the user, and the lock would be
    // held all that time. When CommitSave returns false, this method adds no message of its own.
    if (!shared::CommitSave(lock, *this)) return;
    setMousePointer(forms::vbDefault);
    MsgBox(message);
}

// The comma-separated terminal's files of one round: customers, products, and the day's orders
// sorted by product through the hidden sorted list.
void Download::DownloadPrepS() {
    shared::Core& c = s_.core;
    const auto p = MakeDownloadParams(c.WeekRec.WeekStartDate, SymbolWeekOption(WeekOption()),
                                      Combo1.ListIndex(), Text1.Text(), false, 0);
    Params = p;
    const std::string eol = SymbolLineEnd();
    Text1.setText(p.RoundText);
    // Every file of this run takes its extension from the round, so round 0, which means all
    // rounds elsewhere, gives no usable name here.
    if (p.DownloadRound <= 0) {
        MsgBox("You must specify a Truck/Round (Symbol Mode)!");
        return;
    }
    setMousePointer(forms::vbArrowHourglass);  // while the lock is waited for
    shared::UpdateLock lock = LockForSave(s_, *this);
    setMousePointer(lock ? forms::vbHourglass : forms::vbDefault);
    if (!lock) return;
    const std::string ext = SymbolExtension(p.DownloadRound);
    // Set ahead of each write so that the handler below can name the file that failed. A new step
    // must set it before its call.
    std::string file;
    try {
        if (Check1[0].Value() == forms::vbChecked) {
            file = XferDir + "customer" + ext;
            WriteSymbolCustomers(c, file, p, eol);
        }
        // The selected tag is a state of the table, so the GROUP tag, handle 10, is set again here
        // and not relied on from Form_Load.
        xb::d4tagSelect(c.DbHandle[2], c.TagHandle[10]);
        if (Check1[1].Value() == forms::vbChecked) {
            file = XferDir + "product" + ext;
            WriteSymbolProducts(s_, file, p, s_.cfg.Config3.BarcodeFile() == "1", eol);
        }
        auto add = [this](const std::string& entry) { List1.AddItem(entry); };
        auto entries = [this] {
            std::vector<std::string> e;
            for (int i = 0; i < List1.ListCount(); ++i) e.push_back(List1.List(i));
            return e;
        };
        if (Check1[5].Value() == forms::vbChecked) {
            // Any parity other than 2 counts as 1. For a week other than the current one, 3 - now
            // swaps the two: 1 becomes 2 and 2 becomes 1.
            const int now = c.WeekParity == 2 ? 2 : 1;
            List1.Clear();
            SymbolStandingOrders(c, p, p.WeekOffset != 0 ? 3 - now : now, add);
            file = XferDir + "Orders" + ext;
            WriteSymbolOrders(file, entries(), eol);
        }
        if (Check1[7].Value() == forms::vbChecked && c.DbHandle[13]) {
            SymbolPrelimOrders(c, p, add);
            file = XferDir + "orders" + ext;
            WriteSymbolOrders(file, entries(), eol);
        }
    } catch (const os::Error&) {
        return EndRun(lock, "Could not write " + file + "!");
    }
    EndRun(lock, "Operation complete!");
}

// The run: parameters, levy file, the refusals, then under the lock the ".ord" files cleared.
void Download::DownLoadPrep() {
    shared::Core& c = s_.core;
    const bool multi = s_.cfg.Config3.HhMultiRound() == "1";
    auto p = MakeDownloadParams(c.WeekRec.WeekStartDate, WeekOption(), Combo1.ListIndex(),
                                Text1.Text(), multi, 0);
    // The parameters are made first because the rate is looked up for their sales date. With the
    // option off the levy stays 0, and WriteLevyFile then only removes old levy files.
    if (s_.cfg.Config2.LevyOn() == "1") p.LevyNow = shared::GetLevyRate(c, p.SalesDate);
    Params = p;
    // This step comes before the refusals and the lock, so the levy file is renewed even when the
    // run then stops.
    const std::string failed = WriteLevyFile(XferDir, p.LevyNow);
    if (!failed.empty()) {
        MsgBox("Could not write " + failed + "!");
        return;
    }
    Text1.setText(p.RoundText);
    // These three boxes make files whose names carry the round, so DownloadRefusal turns down
    // round 0 for them. Customers and products alone may go out for all rounds.
    const bool orders = Check1[5].Value() == forms::vbChecked ||
                        Check1[7].Value() == forms::vbChecked ||
                        Check1[9].Value() == forms::vbChecked;
    const std::string refusal = DownloadRefusal(p, orders);
    if (!refusal.empty()) {
        MsgBox(refusal);
        return;
    }
    setMousePointer(forms::vbArrowHourglass);  // while the lock is waited for
    shared::UpdateLock lock = LockForSave(s_, *this);
    setMousePointer(lock ? forms::vbHourglass : forms::vbDefault);
    if (!lock) return;
    // This clears the files of other rounds and days too. Files for direct import end in ".odb"
    // and are not touched. A file that cannot be deleted stops the run before any new data file is
    // written.
    for (const std::string& name : os::listFiles(XferDir, "*.ord")) {
        try {
            os::removeFile(XferDir + name);
        } catch (const os::Error&) {
            return EndRun(lock, "Could not delete " + XferDir + name + "!");
        }
    }
    // The files in the run's order; the first that cannot be written stops the run.
    std::string file;
    try {
        const int d = p.DownloadDay;
        // The object is handed to WriteHhCustomers in either case, but its file is created only
        // when box 9 is checked. It has to be created before the customers are written.
        OrderNumFile z;
        if (Check1[9].Value() == forms::vbChecked) {
            file = XferDir + "Z" + p.DayFileTag +
                   (Check1[8].Value() == forms::vbChecked ? ".odb" : ".ord");
            z.Create(file);
        }
        // The day is 1 to 7, so it picks the customer tag of that day's rounds directly.
        xb::d4tagSelect(c.DbHandle[1], c.TagHandle[static_cast<std::size_t>(d)]);
        if (Check1[0].Value() == forms::vbChecked) {
            file = XferDir + "hcust" + p.MultiRoundSuffix + ".odb";
            WriteHhCustomers(c, XferDir, p, z);
        }
        xb::d4tagSelect(c.DbHandle[2], c.TagHandle[10]);
        if (Check1[1].Value() == forms::vbChecked) {
            file = XferDir + "hprod.odb";
            WriteHhProducts(c, XferDir, p);
        }
        if (Check1[2].Value() == forms::vbChecked) {
            file = XferDir + "horder" + p.MultiRoundSuffix + ".odb";
            WriteHhCustProds(c, XferDir, p);
        }
        const std::string& weekStart = c.WeekRec.WeekStartDate;
        if (Check1[3].Value() == forms::vbChecked) {
            // This writer gets the address of the file name, so that it can set the name for the
            // error message itself. For the other writers the name is set before the call.
            WriteHhTruckLoads(c, XferDir, p, weekStart, Check1[4].Value() == forms::vbChecked,
                              &file);
        }
        if (Check1[5].Value() == forms::vbChecked) {
            file = XferDir + "s" + p.DayFileTag + ".ord";
            WriteHhStandingOrders(c, XferDir, p, DownloadParity(c.WeekParity, WeekOption()));
        }
        // The discount file is written whether or not box 6 is checked; the box is only passed on.
        // The two dates are the ends of the chosen week, each moved by the same offset.
        file = XferDir + "hdisc" + p.MultiRoundSuffix + ".odb";
        WriteHhDiscounts(c, XferDir, p, Check1[6].Value() == forms::vbChecked,
                         shared::AddDays(weekStart, p.WeekOffset),
                         shared::AddDays(c.WeekRec.WeekEndDate, p.WeekOffset));
        if (Check1[7].Value() == forms::vbChecked && c.DbHandle[13]) {
            const bool direct = Check1[8].Value() == forms::vbChecked;
            file = XferDir + "s" + p.DayFileTag + (direct ? ".odb" : ".ord");
            WriteHhPrelimOrders(c, XferDir, p, direct, Check1[11].Value() == forms::vbChecked);
        }
        z.Close();
    } catch (const os::Error&) {
        return EndRun(lock, "Could not write " + file + "!");
    }
    EndRun(lock, "Operation complete!");
}

}  // namespace vezo
