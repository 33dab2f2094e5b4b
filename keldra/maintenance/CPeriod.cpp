// The period close: the last closed week and the open weeks at load, the close of the weeks
// chosen, and the re-opens of the last closed week and of all of them.
#include "keldra/maintenance/CPeriod.h"

#include "keldra/config/BalanceAt.h"
#include "keldra/config/ConfigPages.h"
#include "keldra/config/Dates.h"
#include "keldra/config/Pricing.h"
#include "keldra/config/Records.h"
#include "keldra/config/State.h"
#include "keldra/config/SupervisorPostings.h"
#include "keldra/maintenance/MaintenanceRun.h"
#include "platform/forms/Constants.h"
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
namespace ip = shared::schema::invprod;
namespace we = shared::schema::weekend;

constexpr int kCartGstFile = 6;
// Product 2, prdprice 3, creditor 13 and contract 14 are the pricing slots (Pricing.h); invprod
// 4, cpayment 6, credit 8 and adjust 9 and the tag slots of invprod's CCODE (12) and INVCON (21)
// are those of the balances (BalanceAt.h).
constexpr int kCustSlot = 1, kDiscountSlot = 5, kWeekendSlot = 12;
constexpr int kPcodeTagSlot = 4, kWedateTagSlot = 25, kCustTagSlot = 26;
constexpr const char* kFreedKey = "000000000000";
constexpr const char* kPeriodsChanged =
    "The periods have changed since this form was opened!  Nothing has been done: open Close "
    "Period again.";

// "dd-mm-yyyy to dd-mm-yyyy" of the week starting on start.
std::string WeekText(const std::string& start) {
    return YmdToDmy(start) + " to " + YmdToDmy(AddDays(start, 6));
}

}  // namespace

CPeriod::CPeriod(State& st) : Form(st.Rt, "CPeriod"), st_(st) {
    setCaption("Close Period");
    Move(0, 0, 6840, 4440);
    setBorderStyle(vbFixedSingle);
    setMinButton(false);
    setMaxButton(false);
    Label1.setCaption("Last Period Closed");
    Label1.Move(240, 300, 2400, 285);
    Label2.setBorderStyle(1);
    Label2.setFontName("Courier New");
    Label2.Move(2760, 260, 3720, 330);
    Label3.setCaption("Periods Currently Open..... ");
    Label3.Move(240, 840, 2400, 285);
    Combo1.setStyle(vbComboDropDownList);
    Combo1.setFontName("Courier New");
    Combo1.Move(2760, 800, 3720, 330);
    Label5.setCaption("Select last period to close");
    Label5.Move(2760, 1200, 3720, 285);
    Label4.setCaption("You may close multiple periods at one time! ");
    Label4.Move(240, 1620, 6240, 285);
    Label7.setBorderStyle(1);
    Label7.Move(240, 2040, 6240, 450);
    Label6.Move(360, 2120, 6000, 285);
    Label6.setVisible(false);
    Command1.setCaption("&Close to Period Selected");
    Command1.Move(240, 2760, 3000, 450);
    Command2.setCaption("Re-Open Last Period Closed");
    Command2.Move(3480, 2760, 3000, 450);
    Command4.setCaption("Re-Open &ALL Periods");
    Command4.Move(240, 3360, 3000, 450);
    Command3.setCaption("E&xit");
    Command3.Move(3480, 3360, 3000, 450);

    Command1.Click = [this] { Command1_Click(); };
    Command2.Click = [this] { Command2_Click(); };
    Command4.Click = [this] { Command4_Click(); };
    Command3.Click = [this] { Command3_Click(); };
}

CPeriod::~CPeriod() = default;

void CPeriod::Form_Load() {
    shared::Core& core = st_.core();
    std::string cartgst = "cartgst";
    core.Files.close(kCartGstFile);
    shared::OpenWholeRecords(core, cartgst, kCartGstFile, 20);
    st_.Busy = 0;
    // The configuration and the week again: the current week may have moved since the start.
    shared::ReadConfig(st_.DataDir, st_.Config.Config1, st_.Config.Config2, st_.Config.Config3);
    for (int n = 1; n <= 5; ++n)
        st_.ContraCodes[static_cast<std::size_t>(n - 1)] = st_.Config.Config1.ContraAcct(n);
    OpenTable(st_, "customer", kCustSlot, "CODE", 1);
    OpenTable(st_, "product", kProductSlot, "CODE", 2);
    OpenTable(st_, "prdprice", kPriceSlot, "CODE", 3);
    OpenTable(st_, "invprod", kSalesSlot, "CCODE", kCcodeTagSlot);
    if (xb::Table* t = core.DbHandle[kSalesSlot]) {
        core.TagHandle[kPcodeTagSlot] = xb::d4tag(t, "PCODE");
        core.TagHandle[kInvconTagSlot] = xb::d4tag(t, "INVCON");
    }
    OpenTable(st_, "discount", kDiscountSlot, "CUST", 5);
    OpenTable(st_, "cpayment", kPaymentSlot, "CUST", 6);
    OpenTable(st_, "credit", kCreditSlot, "CUST", 8);
    OpenTable(st_, "adjust", kAdjustSlot, "CUST", 9);
    OpenTable(st_, "weekend", kWeekendSlot, "WEDATE", kWedateTagSlot);
    if (xb::Table* t = core.DbHandle[kWeekendSlot])
        core.TagHandle[kCustTagSlot] = xb::d4tag(t, "CUST");
    if (st_.ContractLevel != 0) {
        OpenTable(st_, "creditor", kCreditorSlot, "CODE", 23);
        OpenTable(st_, "contract", kContractSlot, "GROUP", 24);
    }

    shown_ = OpenPeriods();
    if (shared::Trim(shown_.from).empty()) {
        PeriodFrom_ = std::string(8, ' ');
        Label2.setCaption(std::string(24, ' '));
    } else {
        PeriodFrom_ = shown_.from;
        Label2.setCaption(WeekText(PeriodFrom_));
        for (const std::string& week : shown_.open) Combo1.AddItem(week);
    }
    if (Combo1.ListCount() > 0) {
        Combo1.setListIndex(0);
    } else {
        MsgBox("No periods to Update!");
        st_.Busy = -1;
    }
}

CPeriod::Periods CPeriod::OpenPeriods() {
    shared::Core& core = st_.core();
    Periods out;
    out.from = std::string(8, ' ');
    // The current week again: it may have moved since the start.
    core.WeekRec = shared::ReadStoredWeek(core);
    // The last closed week, else the week before the earliest week of sales.
    shared::SelectTagOn(core, kWeekendSlot, kWedateTagSlot);
    const std::string closed = shared::ReadClosedDate(core, kWeekendSlot);
    if (shared::Trim(closed).empty()) {
        std::string earliest = "99999999";
        shared::SelectTagOn(core, kSalesSlot, kPcodeTagSlot);
        xb::Table* products = core.DbHandle[kProductSlot];
        xb::Table* sales = core.DbHandle[kSalesSlot];
        if (products && sales) {
            for (int rc = xb::d4top(products); rc == 0; rc = xb::d4skip(products, 1)) {
                const std::string prod = shared::FieldAt(shared::ReadRecord(core, kProductSlot),
                                                         shared::schema::product::CODE);
                // A product's first line after its freed ones ("00000000") and any undated ones.
                const int src = SeekRecord(st_, prod + "19900001", kSalesSlot);
                if (src != 0 && src != xb::kAfter) continue;
                const std::string week =
                    shared::FieldAt(shared::ReadRecord(core, kSalesSlot), ip::DATE);
                if (week > "19900000" && week < earliest) earliest = week;
            }
        }
        shared::SelectTagOn(core, kSalesSlot, kCcodeTagSlot);
        if (earliest != "99999999") out.from = AddDays(earliest, -7);
    } else {
        out.from = AddDays(closed, -6);
    }
    shared::SelectTagOn(core, kWeekendSlot, kCustTagSlot);
    if (shared::Trim(out.from).empty()) return out;
    // The weeks after it up to the one before the current week.
    const std::string lastDay = AddDays(core.WeekRec.WeekStartDate, -1);
    for (std::string start = AddDays(out.from, 7); start <= lastDay; start = AddDays(start, 7))
        out.open.push_back(WeekText(start));
    return out;
}

std::string CPeriod::ChangedSinceShown() {
    return OpenPeriods() == shown_ ? "" : kPeriodsChanged;
}

void CPeriod::Form_QueryUnload(int& Cancel, int) {
    if (st_.Busy == -1) st_.Busy = 0;
    if (st_.Busy == 1) Cancel = 1;
}

void CPeriod::Form_Unload(int&) {
    st_.core().Files.close(kCartGstFile);
    CloseAllTables(st_);
}

void CPeriod::Command1_Click() {
    if (st_.Busy != 0) return;
    if (MsgBox("No users should be on system!  Continue?", vbYesNo + vbDefaultButton2,
               "Caution!") != vbYes)
        return;
    std::string refused;
    {
        // Busy from here: the form stays while the run waits for the lock and while it runs.
        BusyRun busy(st_);
        // Balances are stored for every customer: no other program may save meanwhile.
        MaintenanceRun run(st_, *this);
        if (!run.Held()) return;
        refused = ChangedSinceShown();
        setMousePointer(vbHourglass);
        Label6.setVisible(true);
        Pricing p(st_.core(), st_.Config, st_.ContractLevel);
        // Each product and day priced in the closings is read once a run.
        const shared::PriceMemoRun prices(p.Memo);
        // The weeks in list order, from the first to the one chosen.
        for (int i = 0; i < Combo1.ListCount() && refused.empty(); ++i) {
            const std::string entry = Combo1.List(i);
            PeriodTo_ = DmyToYmd(entry.substr(14, 10));
            try {
                refused = CloseWeek(p);
            } catch (const shared::WriteFailed& e) {
                refused = e.what();
            }
            if (entry == Combo1.Text()) break;
        }
        Label6.setVisible(false);
        setMousePointer(vbDefault);
        // No week is left closed in part: every record a failed run wrote is put back.
        if (!run.Finish(refused) && refused.empty()) return;
    }
    if (!refused.empty()) {
        MsgBox(refused);
        return;
    }
    MsgBox("Period(s) have been updated!", vbOKOnly, "Close Period");
    Unload();
}

std::string CPeriod::CloseWeek(Pricing& p) {
    shared::Core& core = st_.core();
    xb::Table* cust = core.DbHandle[kCustSlot];
    if (!cust || !core.DbHandle[kWeekendSlot]) return "Could not write to the weekend table!";
    for (int rc = xb::d4top(cust); rc == 0; rc = xb::d4skip(cust, 1)) {
        CustRec_ = shared::ReadRecord(core, kCustSlot);
        // Contract customers have no balance of their own.
        if (!(shared::FieldAt(CustRec_, cu::INVPERIOD) < "7")) continue;
        Label6.setCaption(shared::FieldAt(CustRec_, cu::NAME));
        DoEvents();
        const std::string code = shared::FieldAt(CustRec_, cu::CODE);
        int contra = 0;
        for (int n = 1; n <= 5 && contra == 0; ++n)
            if (st_.ContraCodes[static_cast<std::size_t>(n - 1)] == code) contra = n;
        const double balance = contra != 0 ? BalanceAtC(p, contra) : BalanceAt(p);
        if (!MoneyFits(balance, we::BALANCEFWD.len)) return TooLarge(code, balance);
        // A record freed by a re-open is used again before the table grows.
        const int seek = SeekRecord(st_, kFreedKey, kWeekendSlot);
        const long recNo = seek == 0 ? xb::d4recNoLow(core.DbHandle[kWeekendSlot]) : 0;
        core.RecStr = " " + code + PeriodTo_ + FormatMoney(balance, we::BALANCEFWD.len) + " ";
        if (WriteRecord(st_, kWeekendSlot, static_cast<std::int32_t>(recNo)) != 0)
            return "Could not write to the weekend table!";
    }
    return "";
}

void CPeriod::Command2_Click() {
    if (st_.Busy == 1) return;
    shared::Core& core = st_.core();
    // Only a real closing is re-opened: with none, the week shown is the one before the
    // earliest sales.
    shared::SelectTagOn(core, kWeekendSlot, kWedateTagSlot);
    const std::string closed = shared::ReadClosedDate(core, kWeekendSlot);
    shared::SelectTagOn(core, kWeekendSlot, kCustTagSlot);
    if (shared::Trim(closed).empty()) {
        MsgBox("No period has been closed!");
        return;
    }
    if (MsgBox(std::string("Are you sure you wish to open Period? ") + "\r" +
                   "Note: No users should be on system!!",
               vbYesNo + vbDefaultButton2, "Caution") != vbYes)
        return;
    std::string refused;
    {
        BusyRun busy(st_);
        MaintenanceRun run(st_, *this);
        if (!run.Held()) return;
        // The week shown as the last closed is the one re-opened.
        refused = ChangedSinceShown();
        setMousePointer(vbHourglass);
        shared::SelectTagOn(core, kWeekendSlot, kWedateTagSlot);
        PeriodTo_ = closed;
        // Each record of the week is freed; its balance text stays.
        while (refused.empty() && SeekRecord(st_, PeriodTo_, kWeekendSlot) == 0) {
            core.RecStr.replace(1, 12, kFreedKey);
            const long recNo = xb::d4recNoLow(core.DbHandle[kWeekendSlot]);
            if (WriteRecord(st_, kWeekendSlot, static_cast<std::int32_t>(recNo)) != 0)
                refused = "Could not write to the weekend table!";
        }
        shared::SelectTagOn(core, kWeekendSlot, kCustTagSlot);
        setMousePointer(vbDefault);
        if (!run.Finish(refused) && refused.empty()) return;
    }
    if (!refused.empty()) {
        MsgBox(refused);
        return;
    }
    MsgBox("Last Period Re-opened!");
    Unload();
}

void CPeriod::Command4_Click() {
    if (st_.Busy == 1) return;
    if (MsgBox(std::string("Re-Open ALL Periods!") + "\r" + "Are you sure?",
               vbYesNo + vbDefaultButton2) != vbYes)
        return;
    bool removed = false;
    {
        BusyRun busy(st_);
        MaintenanceRun run(st_, *this);
        if (!run.Held()) return;
        xb::Table* t = st_.core().DbHandle[kWeekendSlot];
        removed = t && xb::d4zap(t) == 0;
        if (removed) {
            xb::d4top(t);
            if (!run.End()) return;
        } else {
            run.Rollback();
        }
    }
    if (!removed) {
        MsgBox("Could not write to the weekend table!");
        return;
    }
    MsgBox("All periods opened!");
    Unload();
}

void CPeriod::Command3_Click() {
    if (st_.Busy == 0 || st_.Busy == -1) Unload();
}

}  // namespace keldra
