// The e-mailed invoice run of PDFinvoice: "&Create Invoices" (the checks, the customer walk and
// its filters, a document per customer taken), "&Send Emails" (report 300 to the PDF printer)
// and "Print List" (report 198, the customers invoiced and their addresses).
#include <algorithm>
#include <cstdio>

#include "pellmar/core/PeriodFigs.h"
#include "pellmar/core/Printing.h"
#include "pellmar/core/State.h"
#include "pellmar/invoices/DoInvoice.h"
#include "pellmar/invoices/PDFinvoice.h"
#include "platform/forms/Constants.h"
#include "platform/xbase/Calls.h"
#include "shared/postings/FormLock.h"
#include "shared/postings/SaveFailed.h"
#include "shared/postings/UpdateLock.h"
#include "shared/records/DateEntry.h"
#include "shared/records/RecordFields.h"
#include "shared/records/Tables.h"
#include "shared/reports/ReportFile.h"
#include "shared/text/DateHelpers.h"
#include "shared/text/TextHelpers.h"

namespace pellmar {

namespace {

// The run starts in Command1_Click, which checks the form, opens report file 300 and walks the
// customer table in code order. Takes filters each customer and at the same time fills the Run
// fields for that document; DoInvoice then writes it. Lookups share c.RecStr, c.RetCode and the
// selected tags, so values are copied out before the next seek. List2 gathers the customers
// invoiced, which Command4_Click prints as report 198, while Command2_Click opens the print dialog
// for 300. s_.Busy keeps out a second run, and a value of -1 ends the walk.
constexpr int kCustSlot = 1, kSalesSlot = 4, kDetSlot = 5, kPaySlot = 6, kAdjSlot = 9,
              kCredSlot = 13;

bool NonZero(const std::string& rec, int col) {
    return shared::NumVal(shared::FieldAt(rec, col, 8)) != 0;
}

// Whether the table of slot, sought on code + PeriodFrom, stands on a record of the customer
// dated (column 6) not after PeriodTo.
bool DatedInPeriod(State& s, int slot, const std::string& code) {
    shared::Core& c = s.core;
    // The seek need not hit exactly: standing on the first key after code + PeriodFrom is enough.
    // Only a seek past the last key is refused at once.
    if (shared::SeekRecord(c, code + s.PeriodFrom, slot, shared::EmptyKey::Seek) == 3) return false;
    if (!c.DbHandle[slot] || xb::d4eof(c.DbHandle[slot])) return false;
    const std::string rec = shared::ReadRecord(c, slot);
    // The seek may land on the next customer, hence the code test. Dates are year-month-day text,
    // so comparing strings compares dates: with PeriodTo 20240107, a record of 20240105 counts and
    // one of 20240109 does not.
    return shared::FieldAt(rec, 2, 4) == code && shared::FieldAt(rec, 6, 8) <= s.PeriodTo;
}

}  // namespace

// A false result can leave Run partly filled for this customer, so its fields are only meaningful
// after true. CustTermsCode and CustGraceCode are set only when CustPirFlag is not 0 and must be
// read together with it.
bool PDFinvoice::Takes(const std::vector<bool>& rounds, const std::vector<bool>& types,
                       bool anyType, bool single, double threshold) {
    shared::Core& c = s_.core;
    const std::string& rec = s_.CustRec;
    const std::string code = shared::FieldAt(rec, 2, 4);
    // A single customer skips the round, "N" and type tests here and the activity and balance
    // tests below. The head-office, Ref ID, address and period tests still apply.
    if (!single) {
        // Row 0 of the round list stands for all rounds; otherwise the round number is itself the
        // row, and the range test keeps it inside the 100 flags.
        if (!rounds[0]) {
            const int round = shared::ToInt(shared::FieldAt(rec, 31, 2));
            if (round < 1 || round > 99 || !rounds[static_cast<std::size_t>(round)]) return false;
        }
        // An "N" customer is left out unless a Ref ID is typed.
        if (shared::FieldAt(rec, 273, 1) == "N" && shared::Trim(Text1[6].Text()).empty())
            return false;
        if (anyType) {
            // The type is one character counted from "0" (48): "3" gives 3 and "A" (65) gives 17.
            // A blank gives -16 and is refused.
            const int t = static_cast<unsigned char>(shared::FieldAt(rec, 360, 1)[0]) - 48;
            if (t < 1 || t > 99 || !types[static_cast<std::size_t>(t)]) return false;
        }
    }
    const std::string head = shared::FieldAt(rec, 353, 4);
    Run.HeadCount = 0;
    // A customer whose head-office code is its own is a head office. HeadCount becomes 1 with the
    // box clear and 2 with it ticked, the modes DocumentFor expects.
    if (head == code) {
        Run.HeadCount = Check1[5].Value() + 1;
    } else if (shared::ToInt(head) != 0 && Check1[4].Value() == forms::vbUnchecked) {
        // A branch, whose head code is another customer's, is taken only when Check1[4] is not
        // clear.
        return false;
    }
    shared::SeekRecord(c, code, kCredSlot, shared::EmptyKey::Seek);
    // Without a record, blanks stand in, so nothing left in RecStr is read as this customer's and
    // CustPirFlag comes out 0.
    const std::string cred = c.RetCode == 0 ? c.RecStr : std::string(c.RecStr.size(), ' ');
    s_.Rep.CurBpayRef = shared::RTrim(shared::FieldAt(cred, 317, 10));
    Run.CustPirFlag = shared::ToInt(shared::FieldAt(cred, 460, 1));
    if (Run.CustPirFlag != 0) {
        Run.CustTermsCode = shared::ToInt(shared::FieldAt(cred, 458, 1));
        Run.CustGraceCode = shared::ToInt(shared::FieldAt(cred, 459, 1));
    }
    const std::string refId = Text1[6].Text();
    // The typed Ref ID is padded to the stored width before comparing: with RefIdLen 3, "A" is
    // compared as "A" and two blanks.
    if (!shared::Trim(refId).empty() &&
        shared::PadRight(refId, RefIdLen) != shared::FieldAt(cred, 355, RefIdLen))
        return false;

    // Run lives through the whole walk, so both are cleared before the lookup; otherwise a
    // customer without a record would keep the previous one's address.
    Run.IncDiscCust = 0;
    Run.EmailAddr.clear();
    shared::SeekRecord(c, code, kDetSlot, shared::EmptyKey::Seek);
    if (c.RetCode == 0) {
        const std::string det = c.RecStr;
        const auto usable = [](std::string a) {
            a = shared::Trim(a);
            return a.find('@') != std::string::npos ? a : std::string();
        };
        // The address at column 46 is tried first when the box is ticked. If it has no "@", or the
        // box is clear, the main address is used, joined from 40 characters at column 6 and 10
        // more at column 96.
        if (Check1[0].Value() == forms::vbChecked)
            Run.EmailAddr = usable(shared::FieldAt(det, 46, 50));
        if (Run.EmailAddr.empty())
            Run.EmailAddr = usable(shared::FieldAt(det, 6, 40) + shared::FieldAt(det, 96, 10));
        Run.IncDiscCust = shared::FieldAt(det, 331, 1) == "1" ? 1 : 0;
    }
    if (Run.EmailAddr.empty()) return false;

    s_.MsgLine.clear();
    // Tag 12 is selected afresh for each customer, because a contra account before this one may
    // have left tag 21 selected.
    shared::SelectTagOn(c, kSalesSlot, 12);
    Run.ContraIndex = 0;
    for (int k = 1; k <= 5 && Run.ContraIndex == 0; ++k)
        if (s_.ContraCodes[static_cast<std::size_t>(k)] == code) Run.ContraIndex = k;
    if (Run.ContraIndex != 0) shared::SelectTagOn(c, kSalesSlot, 21);

    const int period = shared::ToInt(shared::FieldAt(rec, 274, 1));
    // A monthly run takes customers marked 4; a weekly or fortnightly run takes those whose digit
    // equals Kind, 1 or 2. This holds for a single customer too.
    if (Run.Kind == -1) {
        if (period != 4) return false;
    } else if (period != Run.Kind) {
        return false;
    } else {
        Run.PeriodKind = Run.Kind;
    }
    // Head offices, contra accounts and a single customer are taken even without activity or
    // balance.
    if (single || Run.HeadCount + Run.ContraIndex >= 1) return true;
    if (s_.cfg.Config1.PrintNoActivity() == "0") {
        const std::string from = s_.PeriodFrom;
        // GetWeekSales works from s_.PeriodFrom, so the start is moved back for this call only: a
        // fortnightly run with PeriodFrom 20240108 looks from 20240101.
        if (Run.Kind == 2) s_.PeriodFrom = shared::AddDays(from, -7);
        if (Run.Kind == -1) s_.PeriodFrom = shared::AddDays(from, -28);
        GetWeekSales(s_);
        // The start must be put back before DatedInPeriod builds its seek keys from it.
        s_.PeriodFrom = from;
        const std::string sales = c.RecStr;
        bool active =
            NonZero(sales, 1) || NonZero(sales, 9) || NonZero(sales, 17) || NonZero(sales, 25);
        if (!active) active = DatedInPeriod(s_, kPaySlot, code);
        if (!active) active = DatedInPeriod(s_, kAdjSlot, code);
        if (!active) return false;
    }
    // The balance must be above the threshold, not equal to it: with a threshold of 0, a customer
    // at 0.00 or in credit is left out.
    if (s_.cfg.Config1.PrintNoBalance() == "0" &&
        !(shared::NumVal(shared::FieldAt(rec, 363, 10)) > threshold))
        return false;
    return true;
}

void PDFinvoice::Command1_Click() {
    shared::Core& c = s_.core;
    s_.cfg.Config2.SetFixedUnitPrice(std::to_string(Check1[23].Value()));
    if (s_.Busy != 0) return;
    // Starting from an empty Run drops the lists and options of an earlier run.
    Run = EmailRun{};
    std::string message;
    if (shared::RTrim(Text1[5].Text()).empty()) message = "No Date!";
    if (s_.UserLevel > 3) message = "You have No Access to this function!";
    if (message.empty() &&
        (s_.cfg.Config1.UseInvoiceForms() != "0" || s_.cfg.Config2.NewInvoiceFormat() != "1"))
        message =
            "E-mailed invoices need the graphic invoice style (Keldra: invoice form settings).";
    // The report file is opened only when every check has passed, so a refused run leaves report
    // 300 as it was.
    if (message.empty()) {
        c.ReportNo = 300;
        shared::ReportEnv env = s_.MakeReportEnv();
        if (shared::OpenReportFile(env, 300) != 0)
            message = shared::ReportBusyText(env, "Report is in use!");
    }
    if (!message.empty()) {
        MsgBox(message);
        return;
    }
    Run.GroupOrder = s_.cfg.Config3.LinkedProducts() == "1" &&
                             Check1[14].Value() == forms::vbChecked && Option1[0].Value()
                         ? 1
                         : 0;
    std::vector<bool> rounds(100, false), types(100, false);
    for (int i = 0; i < List1[2].ListCount() && i < 100; ++i)
        rounds[static_cast<std::size_t>(i)] = List1[2].Selected(i);
    bool anyType = false;
    // Row 0 is passed over, so choosing it alone leaves anyType false and no type is filtered out.
    // Other rows start with their type number: "03" sets types[3].
    for (int i = 1; i < List1[3].ListCount(); ++i) {
        if (!List1[3].Selected(i)) continue;
        const int t = shared::ToInt(List1[3].List(i).substr(0, 2));
        if (t >= 0 && t < 100) types[static_cast<std::size_t>(t)] = true, anyType = true;
    }

    for (int i = 0; i < 25; ++i) Run.Opt[static_cast<std::size_t>(i)] = Check1[i].Value();
    Run.PeriodText = Text1[5].Text();
    Run.Message = Text1[8].Text();
    Run.ProductsPerPage = Text1[4].Text();
    Run.UseMessage = Combo1.Text();
    for (int i = 0; i < List1[4].ListCount(); ++i)
        if (List1[4].Selected(i)) Run.SelectedDays.push_back(i + 1);
    for (int i = 0; i < List3.ListCount(); ++i)
        if (List3.Selected(i)) Run.ExcludedGroups.push_back(List3.List(i).substr(0, 4));

    // Busy is set before the lock is asked for, so a second click meanwhile returns at its own
    // Busy test.
    s_.Busy = 1;
    setMousePointer(forms::vbArrowHourglass);
    shared::UpdateLock lock = shared::LockForSave(c.DataDir, *this);
    // The report file is already open here, so giving up has to close it as well as clear Busy.
    if (!lock.Held()) {
        c.Files.close(1);
        setMousePointer(forms::vbDefault);
        s_.Busy = 0;
        return;
    }
    setMousePointer(forms::vbHourglass);

    s_.cfg.Config1.SetShowAgeAnalysis(std::to_string(Check1[8].Value()));
    const double threshold = shared::NumVal(Text1[7].Text());
    s_.PeriodTo = shared::DmyToYmd(Text1[5].Text());
    shared::SetWeekOf(c, s_.PeriodTo);
    s_.PeriodFrom = c.TransWeek;
    if (Option1[1].Value()) {
        Run.Kind = Run.PeriodKind = -1;
        // A monthly period starts on the first of PeriodTo's month: 20240131 gives 20240101.
        s_.PeriodFrom = s_.PeriodTo.substr(0, 6) + "01";
    } else {
        Run.Kind = Option1[2].Value() ? 2 : 1;
        // InvPeriods runs backwards by week from index 1: for a TransWeek of 20240129, entry 1 is
        // 20240129 and entry 5 is 20240101.
        for (int k = 1; k <= 5; ++k)
            Run.InvPeriods[static_cast<std::size_t>(k)] =
                shared::AddDays(c.TransWeek, -7 * (k - 1));
    }
    // These dates are put back after each document, so every customer starts from the same period.
    const std::string runFrom = s_.PeriodFrom, runTo = s_.PeriodTo;

    ProcessMsg.setVisible(true);
    const std::string from = Text1[0].Text(), to = Text1[2].Text();
    const bool all = from == "0000" || shared::Trim(from).empty();
    const bool single = !all && from == to;
    const std::string last = all ? "zzzz" : shared::PadRight(to, 4);
    shared::SelectTagOn(c, kCustSlot, 1);
    List2.Clear();
    xb::Table* db = c.DbHandle[kCustSlot];
    if (db) {
        if (all)
            xb::d4top(db);
        else
            shared::SeekRecord(c, from, kCustSlot, shared::EmptyKey::Seek);
    }
    while (db && !xb::d4eof(db)) {
        s_.CustRec = shared::ReadRecord(c, kCustSlot);
        s_.PeriodPIR = 0;
        const std::string code = shared::FieldAt(s_.CustRec, 2, 4);
        // A To code not on file: the walk stops at the first code past it.
        if (code > last) break;
        ProcessMsg.setCaption("  " + code + " " + shared::FieldAt(s_.CustRec, 6, 25));
        DoEvents();
        // DoEvents lets other form events run, and one of them can set Busy to -1. The walk then
        // stops, but the file is still closed and the save committed.
        if (s_.Busy == -1) break;
        if (Takes(rounds, types, anyType, single, threshold)) {
            if (!SingleEmailAddress(Run.EmailAddr)) {
                Run.Unusable.push_back(code);
            } else {
                if (s_.cfg.Config1.InvoiceNoStyle() == "1") s_.cfg.Config1.SetInvoiceNoStyle("4");
                // Command4_Click cuts this entry by position: address at 0, code at 51, name at
                // 56, 81 characters in all.
                const std::string entry = shared::PadRight(Run.EmailAddr, 50) + " " + code + " " +
                                          shared::FieldAt(s_.CustRec, 6, 25);
                // Only a customer whose document was written is listed as invoiced.
                if (DoInvoice(s_, Run)) {
                    List2.AddItem(entry);
                    Run.List2.push_back(entry);
                } else {
                    // A charge-back contra account: nothing of it was written.
                    Run.ContraLeftOut.push_back(code);
                }
                s_.PeriodFrom = runFrom;
                s_.PeriodTo = runTo;
            }
        }
        if (code == last) break;
        // Takes and DoInvoice may have moved the table or changed its tag, so the walk finds its
        // place again by code before stepping on.
        shared::SelectTagOn(c, kCustSlot, 1);
        shared::SeekRecord(c, code, kCustSlot, shared::EmptyKey::Seek);
        xb::d4skip(db, 1);
    }
    // Entries begin with the address, so this sorts them by address, not by code.
    std::sort(Run.List2.begin(), Run.List2.end());
    c.Files.close(1);
    if (!shared::CommitSave(lock, *this)) return;
    setMousePointer(forms::vbDefault);
    ProcessMsg.setVisible(false);
    Command2.SetFocus();
    s_.CancelFlag = 0;
    s_.Busy = 0;
    if (!Run.Unusable.empty()) {
        std::string codes;
        for (const auto& k : Run.Unusable) codes += (codes.empty() ? "" : ", ") + k;
        MsgBox("Not e-mailed, address not usable: " + codes);
    }
    if (!Run.ContraLeftOut.empty()) {
        std::string codes;
        for (const auto& k : Run.ContraLeftOut) codes += (codes.empty() ? "" : ", ") + k;
        MsgBox("Contra account " + codes +
               " not e-mailed: charge-back invoices are made in the main program.");
    }
}

void PDFinvoice::Command2_Click() {
    s_.core.ReportNo = 300;
    if (s_.Busy != 0) return;
    s_.Rep.FontCode = 10;
    Printing dialog(s_);
    dialog.Show(forms::vbModal);
}

void PDFinvoice::Command4_Click() {
    shared::Core& c = s_.core;
    c.ReportNo = 198;
    shared::ReportEnv env = s_.MakeReportEnv();
    if (shared::OpenReportFile(env, 198) != 0) {
        MsgBox(shared::ReportBusyText(env, "Report is in use!"));
        return;
    }
    s_.Rep.FontCode = 9;
    const os::DateTime now = c.Clock.now();
    char time[16];
    std::snprintf(time, sizeof time, "%02d:%02d:%02d", now.hour, now.minute, now.second);
    c.Files.print(1, " 9 90  2 4  725 3250");
    c.Files.print(1, " Customer Invoice Email List");
    c.Files.print(1, "# 5 For Invoice Date " + Text1[5].Text() + " Sent on " +
                         shared::YmdToDmy(s_.Today) + " at " + time + ".");
    c.Files.print(
        1, " Code Customer" + std::string(18, ' ') + " Email Address" + std::string(35, ' '));
    for (int i = 0; i < List2.ListCount(); ++i) {
        // Padding to the full 81 characters keeps substr(56, 25) from throwing on a short entry.
        const std::string e = shared::PadRight(List2.List(i), 81);
        c.Files.print(1, " " + e.substr(51, 4) + " " + e.substr(56, 25) + " " + e.substr(0, 50));
    }
    c.Files.print(1, "");
    c.Files.print(1, "#       " + std::to_string(List2.ListCount()) + " entries.");
    c.Files.close(1);
    s_.Rep.ColReport = 1;
    Printing dialog(s_);
    dialog.Show(forms::vbModal);
    // The modal dialog has closed by now, so the flag applies to this report alone.
    s_.Rep.ColReport = 0;
}

}  // namespace pellmar
