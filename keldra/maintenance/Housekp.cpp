// The housekeeping form: the date, the three boxes and the run around the parts.
#include "keldra/maintenance/Housekp.h"

#include "keldra/config/ConfigPages.h"
#include "keldra/config/Dates.h"
#include "keldra/config/Records.h"
#include "keldra/config/State.h"
#include "keldra/maintenance/HousekpTables.h"
#include "keldra/maintenance/MaintenanceRun.h"
#include "platform/forms/Constants.h"
#include "platform/xbase/Calls.h"
#include "shared/records/Config.h"
#include "shared/records/Core.h"
#include "shared/records/DateEntry.h"
#include "shared/records/WeekFiles.h"
#include "shared/records/WriteChecks.h"
#include "shared/text/DateHelpers.h"
#include "shared/text/TextHelpers.h"

namespace keldra {

using namespace forms;
using namespace housekp;

// Sets up the controls and their handlers only; configuration and tables wait for Form_Load.
Housekp::Housekp(State& st) : Form(st.Rt, "Housekp"), st_(st) {
    setCaption("Housekeeping");
    Move(0, 0, 7200, 6600);
    setBorderStyle(vbFixedSingle);
    setMinButton(false);
    setMaxButton(false);
    Label1.setCaption(
        "The purpose of this operation is to remove transaction details for transactions before the "
        "specified date.  This will speed up your system and reduce space occupied by files.          "
        "One transaction entry with the balance at the specified date will be created to reflect the "
        "balance of all the preceding transactions .");
    Label1.setWordWrap(true);
    Label1.Move(240, 120, 6600, 1300);
    Label5.setCaption(" This will enhance system performance considerably!");
    Label5.Move(240, 1500, 6600, 285);
    Label6.setCaption("    BACKUP BEFORE PROCEEDING!!!");
    Label6.setFontBold(true);
    Label6.setForeColor(vbRed);
    Label6.Move(240, 1860, 6600, 330);
    Label2.setCaption("Remove details to");
    Label2.Move(240, 2400, 1900, 285);
    Text1.setMaxLength(10);
    Text1.setFontName("Courier New");
    Text1.Move(2220, 2360, 1500, 330);
    Label4.setCaption("This date will be converted to a Week ending date.");
    Label4.Move(240, 2820, 6600, 285);
    Check1.setCaption("Customers");
    Check1.Move(600, 3240, 2000, 300);
    Check2.setCaption("Suppliers");
    Check2.Move(600, 3600, 2000, 300);
    Check3.setCaption("Audit Trail");
    Check3.Move(600, 3960, 2000, 300);
    Label3.setVisible(false);
    Label3.Move(240, 4440, 6600, 330);
    Shape1.setFillStyle(0);
    Shape1.Move(1440, 4920, 4200, 840);
    Command1.setCaption("&Do It");
    Command1.Move(1680, 5100, 1600, 480);
    Command2.setCaption("E&xit");
    Command2.Move(3720, 5100, 1600, 480);

    // Enter is swallowed and moves on to the button. Text1 thereby loses the focus, so its date is
    // checked before the button can be pressed.
    Text1.KeyPress = [this](int& KeyAscii) {
        if (KeyAscii == vbKeyReturn) {
            KeyAscii = 0;
            Command1.SetFocus();
        }
    };
    // Puts the date into the form Command1_Click relies on when it cuts the text by position.
    Text1.LostFocus = [this] { Text1.setText(CheckDate(st_, Text1.Text())); };
    Command1.Click = [this] { Command1_Click(); };
    Command2.Click = [this] { Command2_Click(); };
}

// Reads the configuration again, as the run depends on it for the contra accounts and the supplier
// payment details.
void Housekp::Form_Load() {
    st_.Busy = 0;
    shared::Core& core = st_.core();
    shared::ReadConfig(st_.DataDir, st_.Config.Config1, st_.Config.Config2, st_.Config.Config3);
    for (int n = 1; n <= 5; ++n)
        st_.ContraCodes[static_cast<std::size_t>(n - 1)] = st_.Config.Config1.ContraAcct(n);
    core.WeekRec = shared::ReadStoredWeek(core);
    // Needed before the first click, which reads the last closed period from this table.
    OpenTable(st_, "weekend", kWeekendSlot, "WEDATE", kWedateTagSlot);
}

// Any value but 0 keeps the form open, including the -1 set by Command2_Click.
void Housekp::Form_QueryUnload(int& Cancel, int) {
    if (st_.Busy != 0) Cancel = 1;
}

void Housekp::Form_Unload(int&) { CloseAllTables(st_); }

// During a run the button does not unload the form. Busy stays different from 0, so a second run
// cannot start either.
void Housekp::Command2_Click() {
    if (st_.Busy == 0)
        Unload();
    else
        st_.Busy = -1;
}

// Checks the date, asks, takes the lock, tries the tables, runs the ticked parts and then either
// ends the run or rolls it back. The parts report a refusal as text; an empty text means success.
void Housekp::Command1_Click() {
    // The parts call DoEvents, so a second click can arrive while a run is going on.
    if (st_.Busy != 0) return;
    shared::Core& core = st_.core();
    // The box holds a date as dd-mm-yyyy once left; anything else counts as no date.
    const std::string t = Text1.Text();
    if (shared::Trim(t).empty() || t.size() != 10) {
        MsgBox("No Date !!");
        return;
    }
    // Turns 14-03-2024 into 20240314, the form in which dates compare correctly as text.
    const std::string ymd = t.substr(6, 4) + t.substr(3, 2) + t.substr(0, 2);
    // The last day of the week holding the entered date: a week starting 20240311 gives 20240317.
    // The box then shows this day, so the question below names the real cut-off.
    PeriodTo_ = shared::AddDays(shared::GetWeekStart(core, ymd), 6);
    shared::SetWeekOf(core, ymd);
    Text1.setText(YmdToDmy(PeriodTo_));
    PeriodFrom_ = std::string(8, ' ');
    // Nothing after the last closed period is cleared, whichever parts are ticked: the closings
    // of the weeks after the cut-off must stay, or no period stays closed.
    std::string closed = shared::ReadClosedDate(core, kWeekendSlot);
    // Refers to closed itself, not a copy, so the same test works again after the second reading.
    // The closed day itself is allowed, and a blank one sets no limit.
    const auto afterClosed = [&] { return !shared::Trim(closed).empty() && PeriodTo_ > closed; };
    if (afterClosed()) {
        MsgBox("Date is after the last closed period!");
        return;
    }
    if (MsgBox("To " + Text1.Text() + ".  Are you sure?", vbYesNo + vbDefaultButton2) != vbYes)
        return;

    MaintenanceRun run(st_, *this);
    if (!run.Held()) return;
    // Read again under the lock: Close Period on another PC may have re-opened a week since.
    shared::ReadClosedDateAgain(core, closed);
    if (afterClosed()) {
        run.Rollback();
        MsgBox("Date is after the last closed period!");
        return;
    }
    BusyRun busy(st_);
    setMousePointer(vbHourglass);
    Label3.setVisible(true);
    std::string refused;
    try {
        // The weekend table has been open since Form_Load and must be closed before it can be
        // opened for this program alone.
        CloseAllTables(st_);
        // Every table of the ticked parts for this program alone, before anything changes.
        if (Check2.Value() == vbChecked) refused = OpenSupplierTables();
        // The supplier tables were opened only as a trial, so that one in use stops the run before
        // any customer is changed. They are closed because the customer tables use the same tag
        // slots, and opened again for SupplierPart.
        CloseAllTables(st_);
        if (refused.empty() && Check1.Value() == vbChecked) refused = OpenCustomerTables();
        if (refused.empty() && Check1.Value() == vbChecked) refused = CustomerPart();
        if (refused.empty() && Check2.Value() == vbChecked) {
            CloseAllTables(st_);
            refused = OpenSupplierTables();
            if (refused.empty()) refused = SupplierPart();
        }
    } catch (const shared::WriteFailed& e) {
        // A thrown failure becomes a refusal, so it takes the same way through the rollback.
        refused = e.what();
    } catch (const os::Error& e) {
        refused = e.what();
    }
    // Back to normal opening after success and failure alike, before weekend is opened again.
    xb::code4accessMode(core.CbHandle, 0);
    if (!refused.empty()) {
        // Nothing of a run that stopped stays: the tables are put back as they were.
        CloseAllTables(st_);
        run.Rollback();
        setMousePointer(vbDefault);
        Label3.setVisible(false);
        MsgBox(refused);
        // The form stays open after a refusal, and the next click reads the closed period from
        // this table again.
        OpenTable(st_, "weekend", kWeekendSlot, "WEDATE", kWedateTagSlot);
        return;
    }
    CloseAllTables(st_);
    if (!run.End()) return;
    // Audit files go only after End has succeeded; a run that was refused or rolled back leaves
    // them alone.
    if (Check3.Value() == vbChecked) AuditPart();
    setMousePointer(vbDefault);
    Label3.setCaption("Operation has completed!");
    DoEvents();
    // Form_QueryUnload refuses while Busy is set, so it must be cleared before Unload.
    st_.Busy = 0;
    MsgBox("Operation Completeed Successfully!");
    Unload();
}

}  // namespace keldra
