// The deletion of a date's bulk payments of one reference, with the allocation they wrote (payinv
// records, paid flags, cheque details), under the update lock.
#include "keldra/maintenance/DelPayments.h"

#include <vector>

#include "keldra/config/ConfigPages.h"
#include "keldra/config/Dates.h"
#include "keldra/config/Pricing.h"
#include "keldra/config/Records.h"
#include "keldra/config/State.h"
#include "keldra/config/SupervisorPostings.h"
#include "keldra/maintenance/MaintenanceRun.h"
#include "platform/forms/Constants.h"
#include "platform/xbase/Calls.h"
#include "shared/pricing/PayAllocation.h"
#include "shared/records/Core.h"
#include "shared/records/RecordFields.h"
#include "shared/records/Tables.h"
#include "shared/records/WeekFiles.h"
#include "shared/records/WriteChecks.h"
#include "shared/schema/Tables.h"
#include "shared/text/TextHelpers.h"

namespace keldra {

using namespace forms;

namespace {

namespace cp = shared::schema::cpayment;
namespace cu = shared::schema::customer;

// Each number indexes the core's DbHandle and TagHandle arrays. The ledger and summary slots are
// filled only when their option is on, the others whenever the form loads.
constexpr int kCustSlot = 1, kPaymentSlot = 6, kLedgerSlot = 7, kSummarySlot = 12;
// What the payments' allocation wrote: payinv (PAYNUM and DATE orders), the paid flags of
// invprod (its CCODE order), and the cheque details of paydet.
constexpr int kLinesSlot = 4, kLinesCodeTag = 4, kPayInvSlot = 10, kPayInvNumTag = 20,
              kPayInvDateTag = 21, kPayDetSlot = 11, kPayDetTag = 22;
constexpr shared::PayInvSlots kAllocSlots{kLinesSlot, kLinesCodeTag, 0, 0, 0, kPayInvSlot};
constexpr const char* kZeroKey = "000000000000";

// Frees the cheque details and the payinv records of the payment p and sets the paid flags of
// the accounts it paid back as they were without it, as the payment screen's deletion does.
void TakeBack(shared::Core& core, const shared::ConfigRecords& cfg, const std::string& p,
              const std::string& custRec) {
    const std::string num = shared::FieldAt(p, cp::PAYNUM);
    if (core.DbHandle[kPayDetSlot]) {
        // Another payment of the number (given twice) keeps its own cheque details.
        xb::Table* pay = core.DbHandle[kPaymentSlot];
        // The number is looked up in the PAYNUM order, and the slot's own tag is selected again
        // straight after, because the form works on cpayment in date order. The seek moves the
        // table's position, which does no harm since Command1_Click goes to each payment by record
        // number.
        xb::d4tagSelect(pay, xb::d4tag(pay, "PAYNUM"));
        // Command1_Click has already overwritten this payment's record, so its old number is no
        // longer in the order and a hit here can only be another payment holding the same number.
        const bool numberHeld = shared::SeekRecord(core, num, kPaymentSlot) == 0;
        xb::d4tagSelect(pay, core.TagHandle[kPaymentSlot]);
        shared::FreeChequeDetails(core, kPayDetSlot, num, shared::FieldAt(p, cp::PAYTYPE) == "1",
                                  numberHeld);
    }
    // The cheque details above need none of these tables. Taking back the allocation needs the
    // sales lines, payinv and its DATE order together, so it is left out when one of them is not
    // open.
    if (!core.DbHandle[kPayInvSlot] || !core.DbHandle[kLinesSlot] ||
        !core.TagHandle[kPayInvDateTag])
        return;
    const bool cashDaily = shared::ToInt(shared::FieldAt(custRec, cu::CASHDAILY)) != 0;
    // A customer with CASHDAILY set is worked in mode 1 whatever the configuration says. For the
    // others the mode comes from the customer's record and the firm's monthly setting.
    shared::TakeBackAllocation(
        core, kAllocSlots, kPayInvNumTag, kPayInvDateTag, kZeroKey,
        shared::FieldAt(p, cp::CUSTCODE), num,
        cashDaily ? 1 : shared::UnpaidModeOf(custRec, cfg.Config3.UnpaidMonthly() == "1"),
        cashDaily);
}

}  // namespace

DelPayments::DelPayments(State& st) : Form(st.Rt, "DelPayments"), st_(st) {
    setCaption("Delete Payments");
    Move(0, 0, 7200, 5520);
    setBorderStyle(vbFixedSingle);
    setMinButton(false);
    setMaxButton(false);
    Label1[5].setCaption("REBUILD INDEXES before  running this operation");
    Label1[5].setForeColor(vbWhite);
    Label1[5].setBackColor(vbRed);
    Label1[5].setFontBold(true);
    Label1[5].setAlignment(2);
    Label1[5].Move(240, 120, 6600, 330);
    Label1[4].setCaption(
        "This is  for bulk payments ONLY!!!     That is,   Direct Debit Operation or Credit Card "
        "payments by CardFast.             Readjust customer balances when complete.");
    Label1[4].setWordWrap(true);
    Label1[4].Move(240, 600, 6600, 700);
    Label2.setCaption("Date");
    Label2.Move(240, 1560, 1200, 285);
    Text1.setMaxLength(10);
    Text1.setFontName("Courier New");
    Text1.Move(1560, 1520, 1500, 330);
    Label3.setCaption("Reference");
    Label3.Move(240, 2160, 1200, 285);
    Frame1.Move(1560, 2040, 4500, 960);
    Option1[0].setCaption("Reference = \"D\"     Direct Debit");
    Option1[1].setCaption("Reference = \"C\"     CardFast");
    for (int i = 0; i < 2; ++i) {
        Option1[i].setContainer(&Frame1);
        Option1[i].Move(120, 180 + 360 * i, 4200, 300);
    }
    // One option has to be chosen from the start, because Command1_Click asks only whether the
    // first is set and takes everything else as "C".
    Option1[0].setValue(true);
    Label1[6].setCaption(
        "Check Payments Report for Reference  'C'   or   'D'  with the appropriate date.");
    Label1[6].setWordWrap(true);
    Label1[6].Move(240, 3240, 6600, 500);
    Command1.setCaption("&Do It");
    Command1.Move(1800, 4080, 1400, 480);
    Command2.setCaption("E&xit");
    Command2.Move(3600, 4080, 1400, 480);

    Text1.GotFocus = [this] { Text1_GotFocus(); };
    Text1.KeyPress = [this](int& KeyAscii) { Text1_KeyPress(KeyAscii); };
    Text1.LostFocus = [this] { Text1_LostFocus(); };
    Command1.Click = [this] { Command1_Click(); };
    Command2.Click = [this] { Command2_Click(); };
}

void DelPayments::Form_Load() {
    // The configuration has to be read before the tables, since LedgerOn and SummaryOn decide
    // below whether genled and summary are opened.
    shared::ReadConfig(st_.DataDir, st_.Config.Config1, st_.Config.Config2, st_.Config.Config3);
    // The weeks of the accounts the payments paid, by the firm's first day of the week.
    st_.core().WeekRec = shared::ReadStoredWeek(st_.core());
    OpenTable(st_, "customer", kCustSlot, "CODE", 1);
    OpenTable(st_, "cpayment", kPaymentSlot, "DATE", 6);
    if (st_.Config.Config1.LedgerOn() == "1") OpenTable(st_, "genled", kLedgerSlot, "CODE", 17);
    if (st_.Config.Config1.SummaryOn() == "1") OpenTable(st_, "summary", kSummarySlot, "DATE", 18);
    OpenTable(st_, "invprod", kLinesSlot, "CCODE", kLinesCodeTag);
    OpenTable(st_, "payinv", kPayInvSlot, "PAYNUM", kPayInvNumTag);
    shared::Core& core = st_.core();
    // payinv is used in two orders. OpenTable keeps the PAYNUM tag, so the DATE tag of the same
    // table is fetched here into a tag slot of its own, which TakeBack tests before it touches an
    // allocation.
    if (xb::Table* t = core.DbHandle[kPayInvSlot])
        core.TagHandle[kPayInvDateTag] = xb::d4tag(t, "DATE");
    OpenTable(st_, "paydet", kPayDetSlot, "PAYNUM", kPayDetTag);
}

void DelPayments::Form_Unload(int&) {
    CloseAllTables(st_);
}

void DelPayments::Text1_GotFocus() {
    SelectAll(Text1);
}

void DelPayments::Text1_KeyPress(int& KeyAscii) {
    if (KeyAscii == vbKeyReturn) {
        // Clearing the key swallows the Return. Moving the focus on makes Text1_LostFocus run, so
        // the date has been through CheckDate before the button is used.
        KeyAscii = 0;
        Command1.SetFocus();
    }
}

void DelPayments::Text1_LostFocus() {
    Text1.setText(CheckDate(st_, Text1.Text()));
}

// Works in two passes: the first only collects the record numbers of the date's payments, the
// second frees each one of the chosen reference and reverses what it posted. The first refusal
// stops the second pass, and its text goes to Finish and then to the user.
void DelPayments::Command1_Click() {
    if (shared::Trim(Text1.Text()).empty()) {
        MsgBox("Date MUST be entered!");
        return;
    }
    // No is the default button, so a stray Return deletes nothing.
    if (MsgBox("Are you sure you wish to delete specified payments for " + Text1.Text() + "?",
               vbYesNo + vbDefaultButton2) != vbYes)
        return;
    setMousePointer(vbHourglass);
    // The lock is asked for only after the question is answered, so other programs are not held up
    // while the user decides. Without the lock nothing has been changed yet and the form simply
    // becomes usable again.
    MaintenanceRun run(st_, *this);
    if (!run.Held()) {
        setMousePointer(vbDefault);
        return;
    }
    shared::Core& core = st_.core();
    const shared::ConfigRecords& cfg = st_.Config;
    const std::string r = Option1[0].Value() ? "D" : "C";
    const std::string d = DmyToYmd(Text1.Text());

    // The payments of the date, each looked at once: a freed payment leaves the date's order.
    std::vector<long> payments;
    xb::Table* pay = core.DbHandle[kPaymentSlot];
    int rc = pay ? SeekRecord(st_, d, kPaymentSlot) : shared::kNoTable;
    // The date order keeps the payments of one date together, so the first record with another
    // date ends the list. RecStr is refreshed only after a successful skip, and at the end of the
    // table rc ends the loop instead.
    while (rc == 0 && shared::FieldAt(core.RecStr, cp::DATE) == d) {
        payments.push_back(xb::d4recNoLow(pay));
        rc = xb::d4skip(pay, 1);
        if (rc == 0) core.RecStr = shared::ReadRecord(core, kPaymentSlot);
    }
    std::string refused;
    try {
        for (long recNo : payments) {
            if (xb::d4goLow(pay, recNo, 0) != 0) continue;
            const std::string p = shared::ReadRecord(core, kPaymentSlot);
            // The list holds bare record numbers, so the date is tested again on the record as it
            // reads now.
            if (shared::FieldAt(p, cp::DATE) != d) continue;
            SeekRecord(st_, shared::FieldAt(p, cp::CUSTCODE), kCustSlot);
            // The customer is copied out because RecStr is reused below for the freed payment,
            // while TakeBack and the summary key still need the customer's fields.
            const std::string custRec = core.RecStr;
            if (shared::FieldAt(p, cp::PAYREF) != r) continue;
            // The amount has to be taken from the copy p, since the record itself is blanked next.
            const double a = shared::RoundCents(shared::FieldVal(p, cp::PAYAMOUNT.col));
            // The freed record keeps its full length: the literal is 13 characters, one blank and
            // twelve zeros, and spaces fill the rest. A record of 100 characters gets 13 + 87.
            core.RecStr = " 000000000000" + std::string(p.size() - 13, ' ');
            if (WriteRecord(st_, kPaymentSlot, static_cast<std::int32_t>(recNo)) != 0) {
                refused = "Could not write to the cpayment table!";
                break;
            }
            TakeBack(core, cfg, p, custRec);
            // For a payment of 50.00, 2140 is posted 50.00 and 2110 -50.00, so the pair sums to
            // zero. A payment of nothing has no posting to reverse, but its allocation has still
            // been taken back above.
            if (a != 0) {
                refused = keldra::PostLedger(core, cfg, "2140", d, kLedgerSlot, a);
                if (refused.empty())
                    refused = keldra::PostLedger(core, cfg, "2110", d, kLedgerSlot, -a);
                if (!refused.empty()) break;
            }
            if (cfg.Config1.SummaryOn() == "1") {
                // The summary record is keyed by date and the customer's first round number. The
                // 48 spaces stand for six amounts of 8 characters, so the payment lands in the
                // seventh; 50.00 goes in as -50.00, and the test for 0 prevents a negative zero.
                refused = keldra::UpdateSummary(
                    core, kSummarySlot, d + shared::FieldAt(custRec, cu::ROUNDNO(1)),
                    std::string(48, ' ') + FormatMoney(a == 0 ? 0.0 : -a, 8));
                if (!refused.empty()) break;
            }
        }
    } catch (const shared::WriteFailed& e) {
        refused = e.what();
    }
    if (!run.Finish(refused) && refused.empty()) return;
    setMousePointer(vbDefault);
    MsgBox(refused.empty() ? "Readjust Customer balances'" : refused);
}

void DelPayments::Command2_Click() {
    Unload();
}

}  // namespace keldra
