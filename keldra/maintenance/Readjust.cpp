// The readjustment form: its load, the run of the selected segments and the check list.
#include "keldra/maintenance/Readjust.h"

#include <filesystem>

#include "keldra/config/ConfigPages.h"
#include "keldra/config/Dates.h"
#include "keldra/config/Pricing.h"
#include "keldra/config/Records.h"
#include "keldra/config/State.h"
#include "keldra/maintenance/CustReadjust.h"
#include "keldra/maintenance/LedgerRebuild.h"
#include "keldra/maintenance/MaintenanceRun.h"
#include "keldra/maintenance/SuppReadjust.h"
#include "platform/forms/Constants.h"
#include "platform/os/FileNumbers.h"
#include "platform/os/Paths.h"
#include "platform/xbase/Calls.h"
#include "shared/records/Core.h"
#include "shared/records/FixedFiles.h"
#include "shared/records/RecordFields.h"
#include "shared/records/Tables.h"
#include "shared/records/WeekFiles.h"
#include "shared/records/WriteChecks.h"
#include "shared/schema/Tables.h"
#include "shared/text/TextHelpers.h"

namespace keldra {

using namespace forms;

namespace {

namespace cu = shared::schema::customer;
namespace su = shared::schema::supplier;

// The one number serves both ways: Form_Load reads the stored list through it and CustomerBalances
// writes the new one, each closing it afterwards.
constexpr int kCartGstFile = 6, kCheckFile = 2;
constexpr int kCustSlot = 1;
constexpr const char* kCheckList = "check.lst";
constexpr const char* kAllCustomers = "**** All Customers";

}  // namespace

Readjust::Readjust(State& st) : Form(st.Rt, "Readjust"), st_(st) {
    setCaption("Readjust Data");
    Move(0, 0, 7560, 6480);
    setBorderStyle(vbFixedSingle);
    setMinButton(false);
    setMaxButton(false);
    Label1.setCaption("Customer");
    Label1.Move(240, 280, 1080, 285);
    Combo1.setStyle(vbComboDropDownList);
    Combo1.Move(1320, 240, 5760, 330);
    Label2.setCaption("Segment");
    Label2.Move(240, 760, 2400, 285);
    List1.setMultiSelect(vbMultiSelectSimple);
    List1.Move(240, 1040, 2520, 1080);
    Check1.setCaption("From Br. Fwd. values");
    Check1.Move(3000, 800, 3000, 285);
    Frame1.setCaption("For Summary ..");
    Frame1.Move(3000, 1200, 4080, 900);
    Label4[0].setCaption("From");
    Label4[1].setCaption("To");
    // Both pairs go into Frame1 and are placed within it, the second 2040 to the right of the
    // first: the boxes stand at 660 and 2700.
    for (int i = 0; i < 2; ++i) {
        Label4[i].setContainer(&Frame1);
        Label4[i].Move(120 + 2040 * i, 400, 540, 285);
        Text1[i].setContainer(&Frame1);
        Text1[i].setMaxLength(10);
        Text1[i].Move(660 + 2040 * i, 360, 1320, 330);
    }
    Frame2.setCaption("For General Ledger");
    Frame2.Move(240, 2280, 6840, 660);
    Check2.setContainer(&Frame2);
    Check2.setCaption("Current Financial Year Only");
    Check2.Move(120, 280, 3600, 285);
    Check2.setEnabled(false);
    Label5.setCaption("Check List");
    Label5.Move(240, 3060, 2400, 285);
    List2.setFontName("Courier New");
    List2.setFontSize(8.25);
    List2.Move(240, 3340, 6840, 2040);
    Label3.setBorderStyle(1);
    Label3.Move(240, 5580, 3840, 330);
    Label3.setVisible(false);
    Command1.setCaption("&Do It");
    Command1.Move(4320, 5520, 1300, 450);
    Command2.setCaption("E&xit");
    Command2.Move(5780, 5520, 1300, 450);

    Text1.on(&TextBox::KeyPress, [this](int Index, int& KeyAscii) { Text1_KeyPress(Index, KeyAscii); });
    Text1.on(&TextBox::LostFocus, [this](int Index) { Text1_LostFocus(Index); });
    Command1.Click = [this] { Command1_Click(); };
    Command2.Click = [this] { Command2_Click(); };
}

Readjust::~Readjust() = default;

void Readjust::Form_Load() {
    shared::Core& core = st_.core();
    std::string cartgst = "cartgst";
    core.Files.close(kCartGstFile);
    shared::OpenWholeRecords(core, cartgst, kCartGstFile, 20);
    // Busy is 0 while the form is idle and -1 once a stop has been asked for. Command2_Click and
    // Form_QueryUnload set the -1, and the walks over customers and suppliers look for it before
    // each record.
    st_.Busy = 0;
    // The configuration and the week again: either may have changed since the start.
    shared::ReadConfig(st_.DataDir, st_.Config.Config1, st_.Config.Config2, st_.Config.Config3);
    core.WeekRec = shared::ReadStoredWeek(core);
    // The accounts are numbered from 1 and the array from 0, so account 1 goes into element 0.
    // CustomerBalances compares customer codes with these to find the contra accounts.
    for (int n = 1; n <= 5; ++n)
        st_.ContraCodes[static_cast<std::size_t>(n - 1)] = st_.Config.Config1.ContraAcct(n);
    OpenTable(st_, "customer", kCustSlot, "CODE", 1);
    Combo1.AddItem(kAllCustomers);
    if (xb::Table* t = core.DbHandle[kCustSlot]) {
        for (int rc = xb::d4top(t); rc == 0; rc = xb::d4skip(t, 1)) {
            const std::string rec = shared::ReadRecord(core, kCustSlot);
            // The code has to come first in the item, because CustomerBalances cuts the first 4
            // characters of the chosen text to find the customer.
            Combo1.AddItem(shared::FieldAt(rec, cu::CODE) + " " + shared::FieldAt(rec, cu::NAME));
        }
    }
    Combo1.setListIndex(0);
    OpenTable(st_, "product", kProductSlot, "CODE", 2);
    OpenTable(st_, "prdprice", kPriceSlot, "CODE", 3);
    // These must stand in the order of the Segment values: Command1_Click asks for each segment by
    // its index in the list.
    for (const char* s : {"Customer Balances", "General Ledger", "Supplier Balances", "Summary File"})
        List1.AddItem(s);
    List1.setSelected(kCustomerBalances, true);
    Check1.setValue(vbChecked);
    // The check list of the last run.
    std::error_code ec;
    // With ec given, a path that cannot be examined counts as no file instead of throwing. A read
    // that fails half way keeps the lines already listed and lets the form open.
    if (std::filesystem::is_regular_file(os::resolve(st_.DataDir, kCheckList), ec)) {
        try {
            core.Files.open(kCheckFile, st_.DataDir + kCheckList, os::OpenFor::Input);
            std::string line;
            while (core.Files.lineInput(kCheckFile, line)) List2.AddItem(line);
        } catch (const os::Error&) {
        }
        core.Files.close(kCheckFile);
    }
}

// Closing the form during a run only asks the run to stop and is itself cancelled. Once the run
// has ended, the form has to be closed again.
void Readjust::Form_QueryUnload(int& Cancel, int) {
    if (st_.Busy != 0) {
        st_.Busy = -1;
        Cancel = 1;
    }
}

void Readjust::Form_Unload(int&) {
    CloseAllTables(st_);
    st_.core().Files.close(kCartGstFile);
}

void Readjust::Text1_KeyPress(int Index, int& KeyAscii) {
    if (KeyAscii != vbKeyReturn) return;
    // Zeroing the key swallows the Enter. The focus then goes from the first date to the second
    // and from there to the button, and leaving a box also puts its date through CheckDate.
    KeyAscii = 0;
    if (Index == 0)
        Text1[1].SetFocus();
    else
        Command1.SetFocus();
}

void Readjust::Text1_LostFocus(int Index) { Text1[Index].setText(CheckDate(st_, Text1[Index].Text())); }

// The button has two uses: during a run it asks for a stop, otherwise it closes the form.
void Readjust::Command2_Click() {
    if (st_.Busy != 0)
        st_.Busy = -1;
    else
        Unload();
}

// The segments go on with the next record after a refusal. The flag only keeps Command1_Click from
// announcing success at the end.
void Readjust::Refuse(const std::string& text) {
    refused_ = true;
    MsgBox(text);
}

// Runs the selected segments under one lock and either ends the run or rolls it back as a whole.
// The segments let events run, so a second click can arrive in the middle of a run; the Busy test
// turns it away.
void Readjust::Command1_Click() {
    if (st_.Busy != 0) return;
    if (MsgBox("No Users Should be on System!\rContinue?", vbYesNo + vbDefaultButton2) != vbYes)
        return;
    List2.Clear();
    List2.AddItem(CheckListHeading());
    refused_ = stopped_ = false;
    std::string failed;
    {
        // Declared before run, so it is destroyed after it. Both are gone at the closing brace,
        // before a closing message waits for the user.
        BusyRun busy(st_);
        // Balances, ledger and summary are rewritten: no other program may save meanwhile.
        MaintenanceRun run(st_, *this);
        if (!run.Held()) return;
        Pricing p(st_.core(), st_.Config, st_.ContractLevel);
        // The customers' balances price every day of their lines: each product and day is read
        // once a run.
        const shared::PriceMemoRun prices(p.Memo);
        try {
            // In List1's order, whatever order they were picked in.
            if (List1.Selected(kCustomerBalances)) CustomerBalances(p);
            if (List1.Selected(kGeneralLedger)) {
                if (st_.Config.Config2.GstMode() == "1")
                    AdjustGLGST();
                else
                    AdjustGenLed();
            }
            if (List1.Selected(kSupplierBalances)) SupplierBalances();
            if (List1.Selected(kSummaryFile)) AdjustSummary();
        } catch (const shared::WriteFailed& e) {
            // Only the text is kept here. The exception has skipped the remaining segments, and
            // the message waits until the tables are closed and the changes rolled back.
            failed = e.what();
        } catch (const RebuildTooLarge& e) {
            failed = e.what();
        } catch (const os::Error& e) {
            failed = e.what();
        }
        // Read while busy is still in scope. A stop is not a failure: failed stays empty, so the
        // run goes through End and the records already done are kept.
        stopped_ = st_.Busy == -1;
        // An exception passes over a segment's own tidying, so the label, the pointer and the
        // check file are put back here for every outcome.
        Label3.setVisible(false);
        setMousePointer(vbDefault);
        st_.core().Files.close(kCheckFile);
        if (failed.empty()) {
            if (!run.End()) return;
        } else {
            // A segment stopped by a failed write leaves its tables open.
            OpenCustFiles(st_, 0);
            OpenSuppFiles(st_, 0);
            CloseRebuildFiles(st_);
            run.Rollback();
        }
    }
    // One message at most: a failure goes before a stop, and a stop before success. After a
    // refusal nothing more is said, since its text has already been shown.
    if (!failed.empty())
        MsgBox(failed);
    else if (stopped_)
        MsgBox("Operation stopped! The records done so far have been readjusted.");
    else if (!refused_)
        MsgBox("Operation(s) Completed Successfully!");
}

void Readjust::CustomerBalances(Pricing& p) {
    shared::Core& core = st_.core();
    // Opened by this segment and not by Command1_Click, so a run without the customer balances
    // leaves the stored check list as it was.
    core.Files.open(kCheckFile, st_.DataDir + kCheckList, os::OpenFor::Output);
    core.Files.print(kCheckFile, CheckListHeading());
    OpenCustFiles(st_, 1);
    // The object gets two ways to report: a check line goes to the screen and to the file alike,
    // and a refusal goes through Refuse.
    CustReadjust adjust(
        st_, p,
        [&](const std::string& line) {
            List2.AddItem(line);
            core.Files.print(kCheckFile, line);
        },
        [&](const std::string& text) { Refuse(text); });
    // Gives the number of the contra account with this code, or 0 for an ordinary customer, which
    // the callers test as false. A code equal to the third element gives 3; if two accounts share
    // a code, the lower number wins.
    auto contraOf = [&](const std::string& code) {
        for (int j = 1; j <= 5; ++j)
            if (st_.ContraCodes[static_cast<std::size_t>(j - 1)] == code) return j;
        return 0;
    };
    xb::Table* cust = core.DbHandle[kCustSlot];
    // The item for all customers gives "****" here, which is no number, and so leads to the walk
    // further down.
    const std::string chosen = Combo1.Text().substr(0, 4);
    if (shared::ToInt(chosen) != 0) {
        // One customer; Check1 plays no part.
        if (cust && SeekRecord(st_, chosen, kCustSlot) == 0) {
            // A copy, because core.RecStr is a shared buffer that later reads and writes fill
            // again.
            const std::string rec = core.RecStr;
            const long recNo = xb::d4recNoLow(cust);
            if (shared::FieldAt(rec, cu::INVPERIOD) > "7") {
                MsgBox("Contract Customers have no balance!", vbOKOnly, "Readjust");
            } else {
                setMousePointer(vbHourglass);
                if (const int j = contraOf(shared::FieldAt(rec, cu::CODE)))
                    adjust.AdjustBalC(rec, recNo, j);
                else
                    adjust.AdjustBal(rec, recNo);
                setMousePointer(vbDefault);
            }
        } else {
            refused_ = true;
            MsgBox("Customer not found!");
        }
    } else if (cust) {
        setMousePointer(vbHourglass);
        Label3.setVisible(true);
        for (int rc = xb::d4top(cust); rc == 0; rc = xb::d4skip(cust, 1)) {
            const std::string rec = shared::ReadRecord(core, kCustSlot);
            const long recNo = xb::d4recNoLow(cust);
            Label3.setCaption(shared::FieldAt(rec, cu::NAME));
            // Lets the new caption show and a click on the exit button come in. Busy is tested
            // straight after, before this customer is touched, so a stop here falls between two
            // customers.
            DoEvents();
            if (st_.Busy == -1) break;
            // Contract customers have no balance of their own.
            if (!(shared::FieldAt(rec, cu::INVPERIOD) < "7")) continue;
            const std::string code = shared::FieldAt(rec, cu::CODE);
            if (const int j = contraOf(code)) {
                adjust.AdjustBalC(rec, recNo, j);
                // The contract lines moved other tables; the walk goes on after this customer.
                SeekRecord(st_, code, kCustSlot);
            } else if (Check1.Value() == vbChecked) {
                adjust.AdjustBalBF(rec, recNo);
            } else {
                adjust.AdjustBal(rec, recNo);
            }
        }
        Label3.setVisible(false);
        setMousePointer(vbDefault);
    }
    OpenCustFiles(st_, 0);
    core.Files.close(kCheckFile);
}

void Readjust::SupplierBalances() {
    shared::Core& core = st_.core();
    OpenSuppFiles(st_, 1);
    if (xb::Table* t = core.DbHandle[kSupplierSlot]) {
        setMousePointer(vbHourglass);
        Label3.setVisible(true);
        for (int rc = xb::d4top(t); rc == 0; rc = xb::d4skip(t, 1)) {
            // AdjustSuppBal writes to whatever record the supplier table stands on, so the table
            // must not move between this read and that call.
            const std::string rec = shared::ReadRecord(core, kSupplierSlot);
            Label3.setCaption(shared::FieldAt(rec, su::NAME));
            DoEvents();
            if (st_.Busy == -1) break;
            AdjustSuppBal(st_, rec, [&](const std::string& text) { Refuse(text); });
        }
        Label3.setVisible(false);
        setMousePointer(vbDefault);
    }
    OpenSuppFiles(st_, 0);
}

}  // namespace keldra
