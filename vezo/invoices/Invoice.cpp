// The invoice run over the customers: checks, periods, the walk in delivery order with the due
// rules, DoInvoice for each due customer and the close-out of report 1. Reads customer (slot
// 1), custdet (20), creditor (13), invprod (4), cpayment (6), adjust (9); writes report 1 (file
// 1) and its page index.
#include "vezo/invoices/Invoice.h"

#include <algorithm>
#include <cctype>
#include <initializer_list>

#include "platform/forms/Constants.h"
#include "platform/forms/Runtime.h"
#include "platform/os/FileOps.h"
#include "platform/xbase/Calls.h"
#include "shared/postings/SaveFailed.h"
#include "shared/records/DateEntry.h"
#include "shared/records/FixedFiles.h"
#include "shared/records/RecordFields.h"
#include "shared/records/Tables.h"
#include "shared/reports/Printing.h"
#include "shared/reports/RepShow.h"
#include "shared/reports/ReportFile.h"
#include "shared/schema/Tables.h"
#include "shared/text/DateHelpers.h"
#include "shared/text/TextHelpers.h"
#include "vezo/core/CustSearch.h"
#include "vezo/core/EntrySteps.h"
#include "vezo/core/PickLists.h"
#include "vezo/core/SaveLock.h"
#include "vezo/core/Slots.h"
#include "vezo/core/State.h"
#include "vezo/invoices/DoInvoice.h"
#include "vezo/invoices/InvoiceBot.h"
#include "vezo/invoices/InvoiceContract.h"
#include "vezo/invoices/InvoiceHead.h"
#include "vezo/invoices/InvoiceP.h"
#include "vezo/invoices/InvoiceP2.h"
#include "vezo/invoices/InvoiceP3.h"
#include "vezo/invoices/InvoiceWk.h"
#include "vezo/products/PeriodFigs.h"

namespace vezo {

namespace ct = shared::schema::customer;
namespace cr = shared::schema::creditor;
using shared::FieldAt;

namespace {

// These are indexes into DbHandle. Form_Load opens the tables under the same numbers, so a change
// here has to be made there too.
constexpr int kCustSlot = 1, kProdSlot = 4, kPaySlot = 6, kAdjSlot = 9, kCreditorSlot = 13,
              kCustDetSlot = 20;
// These index TagHandle, which is numbered apart from the table slots. kWalkTag holds no fixed
// order: ProduceInvoices points it at one of the seven round tags starting at kFirstRoundTag.
constexpr int kCodeTag = 1, kWalkTag = 4, kLineTag = 12, kContraTag = 21, kFirstRoundTag = 31;

// Null when the table is not open, which is normal for optional tables; callers test it.
xb::Table* Db(State& s, int slot) {
    return s.core.DbHandle[static_cast<std::size_t>(slot)];
}
// Returns a reference, so that ProduceInvoices can replace the handle itself.
xb::Tag*& TagSlot(State& s, int tagSlot) {
    return s.core.TagHandle[static_cast<std::size_t>(tagSlot)];
}
// With the table or the tag missing nothing happens, and the order selected before stays in force.
void Select(State& s, int slot, int tagSlot) {
    if (Db(s, slot) && TagSlot(s, tagSlot)) xb::d4tagSelect(Db(s, slot), TagSlot(s, tagSlot));
}

// The record of code on slot's selected tag, or blanks when there is none (or no table).
std::string RecordOf(State& s, const std::string& code, int slot) {
    if (!Db(s, slot)) return "";
    shared::SeekRecord(s.core, code, slot);
    // RecStr is shared by every seek, so the record is returned as a copy. The blanks have the
    // record's length, which lets callers cut fields from it at the usual columns.
    return s.core.RetCode == 0 ? s.core.RecStr : std::string(s.core.RecStr.size(), ' ');
}

// True when the table on slot, sought on code + from, holds a record of code dated on or
// before to (the date at the columns given).
bool HasRecord(State& s, int slot, const std::string& code, shared::schema::Col date) {
    if (!Db(s, slot)) return false;
    // The key is code and date together, so the seek lands on the first record of this customer on
    // or after PeriodFrom, or on whatever follows it. That is why just the upper date needs
    // testing below.
    const int rc = shared::SeekRecord(s.core, code + s.PeriodFrom, slot);
    if (rc == 3 || rc < 0) return false;
    const std::string rec = shared::ReadRecord(s.core, slot);
    // The nearest record may belong to the next customer, hence the test of the code. Dates in
    // yyyymmdd form compare correctly as text.
    return FieldAt(rec, shared::schema::Col{2, 4}) == code && FieldAt(rec, date) <= s.PeriodTo;
}

// Tells whether the customer had sales, payments or adjustments. The sales window is widened
// backwards for the longer periods, while payments and adjustments are sought from the run's own
// PeriodFrom.
bool Active(State& s, int mask) {
    const std::string from = s.PeriodFrom;
    std::string window = from;
    // The two steps add up. From 20240311, bit 2 alone gives 20240304, bit 4 alone gives 20240219,
    // and both together go 28 days back to 20240212.
    if (mask & 2) window = shared::AddDays(window, -7);
    if (mask & 4) window = shared::AddDays(window, -21);
    // GetWeekSales gets its period from State, so PeriodFrom is changed just for this call. It
    // must be put back before HasRecord below, which builds its keys from it.
    s.PeriodFrom = window;
    const std::string sales = GetWeekSales(s).RecStr();
    s.PeriodFrom = from;
    // One amount other than zero is enough, and a negative one counts as activity too.
    for (int col : {1, 9, 17, 25})
        if (shared::FieldVal(sales, col) != 0) return true;
    const std::string code = FieldAt(s.CustRec, ct::CODE);
    return HasRecord(s, kPaySlot, code, shared::schema::cpayment::DATE) ||
           HasRecord(s, kAdjSlot, code, shared::schema::adjust::DATE);
}

// Gives 1 to 5 for a contra account and 0 for any other customer. Entry 0 of ContraCodes is not
// looked at, so 0 is free to mean none.
int ContraIndex(const State& s, const std::string& code) {
    for (int k = 1; k <= 5; ++k)
        if (s.ContraCodes[static_cast<std::size_t>(k)] == code) return k;
    return 0;
}

}  // namespace

// Returns the text to show, or an empty string when the run may start. Each later test overwrites
// the message of an earlier one, so with several failures the last is told.
std::string InvoiceChecks(const State& s, const InvoiceOptions& opt) {
    std::string msg;
    if (shared::Trim(opt.PeriodEnding).empty()) msg = "You must specify a Valid Date!";
    if (s.UserLevel > 3) msg = "You have No Access to this function!";
    if (opt.LayoutSelectedDays() && opt.SelectedDays.size() != 3) msg = "Must select 3 days!";
    return msg;
}

// Sets PeriodTo and PeriodFrom in State and returns the mask of the period lengths wanted, which
// InvoiceDue compares with each customer's INVPERIOD.
int InvoicePeriods(State& s, InvoiceRun& run) {
    const InvoiceOptions& opt = run.Opt;
    s.PeriodTo = shared::DmyToYmd(opt.PeriodEnding);
    shared::SetWeekOf(s.core, s.PeriodTo);
    // TransWeek is set by SetWeekOf from PeriodTo, so it must not be read before that call.
    const std::string week = s.core.TransWeek;
    s.PeriodFrom = week;
    if (opt.Basis == InvoiceBasis::MonthDaily) {
        run.PeriodKind = -1;
        // The daily month runs from its first day: 20240315 gives 20240301. The return that
        // follows leaves InvPeriods as it was.
        s.PeriodFrom = s.PeriodTo.substr(0, 6) + "01";
        return 0xFF;
    }
    for (int k = 1; k <= 5; ++k) {
        // Entry 1 is the current week, and each next entry starts seven days earlier.
        std::string first = shared::AddDays(week, -7 * (k - 1));
        // From the third week back, a week counts only if its last day falls in PeriodTo's month.
        // With the week 20240318, entry 4 starts 20240226 and ends 20240303, so it stays for
        // March; entry 5 ends 20240225 and is emptied. The first two are kept whatever the month,
        // so a fortnight may cross its boundary.
        if (k >= 3 && shared::AddDays(first, 6).substr(4, 2) != s.PeriodTo.substr(4, 2))
            first.clear();
        run.InvPeriods[static_cast<std::size_t>(k)] = first;
    }
    // The bits add up: fortnight and month ticked give 6. With nothing ticked the mask is 0 and
    // InvoiceDue turns every customer away.
    return (opt.OptWeek ? 1 : 0) + (opt.OptFortnight ? 2 : 0) + (opt.OptMonth ? 4 : 0);
}

// Decides on the customer in s.CustRec and, on the way, loads what the document needs into run and
// State: the discount flag, BPAY reference, penalty interest, PeriodKind and the invprod order. It
// must therefore run right before the document of the same customer. A false result may leave some
// of these already changed.
bool InvoiceDue(State& s, InvoiceRun& run, int mask, bool singleCustomer) {
    const InvoiceOptions& opt = run.Opt;
    const std::string& rec = s.CustRec;
    const std::string code = FieldAt(rec, ct::CODE);

    const std::string det = RecordOf(s, code, kCustDetSlot);
    run.CustIncDisc = FieldAt(det, shared::schema::custdet::INCDISC) == "1" ? 1 : 0;
    // The page header reads NewRecord to choose the week of a fortnight, so the value left by the
    // previous customer has to go.
    s.NewRecord = 0;

    const std::string headOffice = FieldAt(rec, ct::HEADOFFICE);
    const bool isHeadOffice = headOffice == code;
    // A branch is a customer whose head office code is another customer's and not zero. It is
    // passed over unless branch invoices are ticked; this holds for a single customer as well.
    if (!isHeadOffice && shared::ToInt(headOffice) != 0 && !opt.OptBranchInvoices) return false;

    const std::string invType = FieldAt(rec, ct::INVTYPE);
    // A run for one reference ID also takes customers of type N, who are otherwise left out.
    const bool refIdRun = !shared::Trim(opt.RefIdFilter).empty();
    if (!singleCustomer) {
        if (invType == "N" && !refIdRun) return false;
        if (opt.LayoutSelectedDays() && opt.SelectedDays.size() == 3 && invType != "S")
            return false;
        if (!opt.CustTypeFilter.empty()) {
            const std::string type = FieldAt(rec, ct::CUSTTYPE);
            if (type < "1") return false;
            // Turns one character into a number by its code: '1' gives 1, 'A' (65) gives 17. The
            // test above has already dropped blank and "0" types, so type[0] exists.
            const int n = static_cast<unsigned char>(type[0]) - 48;
            // The types run 0-99: a code beyond them is no marked type.
            if (n > 99 || std::find(opt.CustTypeFilter.begin(), opt.CustTypeFilter.end(), n) ==
                              opt.CustTypeFilter.end())
                return false;
        }
    }

    const std::string creditor = RecordOf(s, code, kCreditorSlot);
    run.CurBpayRef = shared::Trim(FieldAt(creditor, cr::BPAYREF));
    run.CustPirFlag = shared::ToInt(FieldAt(creditor, cr::PIRCUST));
    // Terms and grace are loaded just for penalty-interest customers. For the rest the indexes
    // keep their former values, so they mean something only while CustPirFlag is not 0.
    if (run.CustPirFlag != 0) {
        run.CustTermsIdx = shared::ToInt(FieldAt(creditor, cr::TERMSCODE));
        run.CustGraceIdx = shared::ToInt(FieldAt(creditor, cr::GRACECODE));
    }
    if (refIdRun) {
        const std::size_t width = s.cfg.Config3.LocationsOn() == "1" ? 2 : 3;
        // With no creditor table RecordOf gives an empty string, and blanks stand in for the
        // reference.
        const std::string refId = creditor.empty() ? std::string(width, ' ')
                                                   : FieldAt(creditor, cr::REFID).substr(0, width);
        // Both sides are padded to the same width and must match in full: the filter "A" finds "A"
        // followed by blanks, not "AB".
        if (shared::PadRight(refId, static_cast<int>(width)) !=
            shared::PadRight(opt.RefIdFilter, static_cast<int>(width)))
            return false;
    }

    // Cleared here so that one customer's message line cannot turn up on the next one's document.
    s.Figs.MsgLine.clear();
    const int contra = ContraIndex(s, code);
    // The order chosen stays selected on invprod after this returns: INVCON for a contra account,
    // CCODE for the others.
    Select(s, kProdSlot, contra != 0 ? kContraTag : kLineTag);

    // Codes 1, 2 and 3 stand for week, fortnight and month and become PeriodKind 1, 2 and 4, the
    // same values as the mask bits. Code 4 is the daily month, which a weekly run never takes; the
    // daily run takes no other.
    const int period = shared::ToInt(FieldAt(rec, ct::INVPERIOD));
    if (opt.Basis == InvoiceBasis::MonthDaily) {
        if (period != 4) return false;
        run.PeriodKind = -1;
    } else if (period == 1 && (mask & 1)) {
        run.PeriodKind = 1;
    } else if (period == 2 && (mask & 2)) {
        run.PeriodKind = 2;
    } else if (period == 3 && (mask & 4)) {
        run.PeriodKind = 4;
    } else {
        return false;
    }

    // A customer asked for by code is printed even without activity or balance. A range from 0000
    // to 0000 counts as single too, but names nobody, so the rules below still apply to it.
    if (singleCustomer && shared::ToInt(opt.FromCustCode) != 0) return true;
    // Contra accounts and head offices are exempt from the activity and balance rules.
    if (contra == 0 && !isHeadOffice) {
        if (s.cfg.Config1.PrintNoActivity() == "0" && !Active(s, mask)) return false;
        // The balance must be above the threshold, not equal to it: with 1.00, a balance of 1.00
        // is left out and 1.01 is printed. Customers in credit fail it with any positive
        // threshold.
        if (s.cfg.Config1.PrintNoBalance() == "0" &&
            !(shared::NumVal(FieldAt(rec, ct::BALANCE)) > shared::NumVal(opt.ThresholdAmount)))
            return false;
    }
    return true;
}

// Returns a message when the run is refused by the checks or the report file is taken. An empty
// string means finished, cancelled, already running or no lock, so the caller cannot tell these
// apart by it. Busy is 0 when idle, 1 during a run and -1 once a stop is asked for.
std::string ProduceInvoices(State& s, InvoiceRun& run, const InvoiceHooks& hooks) {
    if (s.Busy != 0) return "";
    InvoiceOptions& opt = run.Opt;
    const std::string msg = InvoiceChecks(s, opt);
    if (!msg.empty()) return msg;
    shared::ReportEnv env = s.MakeReportEnv();
    // From here on file 1 is open, so each way out has to close it.
    if (shared::OpenReportFile(env, 1) != 0)
        return shared::ReportBusyText(env, "Report is being produced by another user!");

    // The linked layout needs the group order ticked, linked products switched on and the weekly
    // basis, all three together.
    run.LinkedProductLayout = opt.OptGroupCodeOrder && s.cfg.Config3.LinkedProducts() == "1" &&
                                      opt.Basis == InvoiceBasis::Weekly
                                  ? 1
                                  : 0;
    // Set before the lock is asked for, so that a second call made during the wait returns at the
    // top.
    s.Busy = 1;
    shared::UpdateLock lock = hooks.Lock ? hooks.Lock() : shared::UpdateLock(s.core.DataDir);
    // Without the lock nothing has been produced yet; closing the file and clearing Busy puts
    // things back as they were.
    if (!lock.Held()) {
        s.core.Files.close(1);
        s.Busy = 0;
        return "";
    }
    // Each product and day priced is read once a run.
    const shared::PriceMemoRun prices(s.PriceMemo);
    const int day = std::clamp(opt.PrintOrderDay, 0, 6);
    // The walk order now follows the chosen day: day 2 uses tag 33, which is ROUND3. If that tag
    // is not open, the order already in kWalkTag stays.
    if (xb::Tag* dayTag = TagSlot(s, kFirstRoundTag + day)) TagSlot(s, kWalkTag) = dayTag;
    // Carries the tick to the code that reads the configuration instead of the options. The
    // setting stays in s.cfg after the run.
    s.cfg.Config1.SetShowAgeAnalysis(opt.OptAgeAnalysis ? "1" : "0");
    const int mask = InvoicePeriods(s, run);
    const int step = opt.OptReverseOrder ? -1 : 1;
    // The rounds are compared as text further down, so both limits need two characters. The padded
    // values stay in run.Opt, from where the form shows them again.
    opt.FromRoundNo = shared::IntPadLeft(opt.FromRoundNo, 2);
    opt.ToRoundNo = shared::IntPadLeft(opt.ToRoundNo, 2);
    opt.FromCustCode = shared::PadCode(opt.FromCustCode, 4);
    opt.ToCustCode = shared::PadCode(opt.ToCustCode, 4);
    // Compared after the padding, so two spellings of one code count as the same customer.
    const bool single = opt.FromCustCode == opt.ToCustCode && !opt.OptAllForRound;

    shared::Core& c = s.core;
    xb::Table* db = Db(s, kCustSlot);
    std::string endMark;
    // Starts as the end-of-file code, so without a customer table the loop is not entered.
    int rc = 3;
    if (db) {
        if (opt.OptAllForRound) {
            Select(s, kCustSlot, kWalkTag);
            if (step > 0) {
                // The round number alone is a partial key and lands on the first customer of that
                // round, or of the next one in use.
                rc = shared::SeekRecord(c, opt.FromRoundNo, kCustSlot);
            } else {
                // Going backwards, the seek aims past the last customer of the round, and one step
                // back reaches that customer.
                shared::SeekRecord(c, opt.ToRoundNo + "9999", kCustSlot);
                rc = xb::d4skip(db, -1);
            }
            endMark = "zzzz";
        } else {
            Select(s, kCustSlot, kCodeTag);
            // The first customer is found by code, then the table is switched to the delivery
            // order. The walk goes on from there in that order until the end code comes up, so the
            // customers between are those between in delivery, not by code.
            rc = shared::SeekRecord(c, step > 0 ? opt.FromCustCode : opt.ToCustCode, kCustSlot);
            endMark = step > 0 ? opt.ToCustCode : opt.FromCustCode;
            Select(s, kCustSlot, kWalkTag);
        }
    }
    // The whole block is the first part of the round tag's key and serves to find the place again;
    // the round number within it serves for the limits.
    const shared::schema::Col dayBlock = ct::ROUND(day + 1);
    const shared::schema::Col dayRound = ct::ROUNDNO(day + 1);
    // 3 and 4 are the end and the beginning of the file, one for each direction, and a negative
    // value is an error.
    while (db && rc != 3 && rc != 4 && rc >= 0) {
        s.CustRec = shared::ReadRecord(c, kCustSlot);
        const std::string saved = s.CustRec;
        if (hooks.Progress) hooks.Progress("  " + FieldAt(saved, ct::NAME));
        // Progress lets events through, and a click on Exit sets Busy to -1 there. The walk stops
        // before the next document, so no document is cut in half.
        if (s.Busy == -1) break;
        // The events let through may have left a code box, which loads its customer.
        s.CustRec = saved;
        const std::string code = FieldAt(saved, ct::CODE);
        // Noted now but acted on after the document, because the end customer is still to be
        // printed.
        const bool last = code == endMark;
        const std::string round = FieldAt(saved, dayRound);
        // The walk is in round order, so the first customer beyond the limit ends it. Going
        // backwards the lower limit is the one that counts.
        if (step > 0 ? round > opt.ToRoundNo : round < opt.FromRoundNo) break;
        if (InvoiceDue(s, run, mask, single)) {
            if (hooks.Document)
                hooks.Document(s, run);
            else
                DoInvoice(s, run);
        }
        if (last) break;
        // Making the document may have moved the customer table or changed its order. The tag is
        // selected again and the customer sought by the full key of round block and code, so that
        // the step goes to the true neighbour.
        Select(s, kCustSlot, kWalkTag);
        shared::SeekRecord(c, FieldAt(saved, dayBlock) + code, kCustSlot);
        rc = xb::d4skip(db, step);
    }

    // A cancelled run comes through here too, so its report keeps the documents finished so far
    // and gets its index. The file is closed before the index is made.
    c.Files.close(1);
    shared::CreatePageIndex(env);
    (void)shared::CommitSave(lock, c.Rt);  // a failure is told, and the save put back
    s.Rep.CancelFlag = 0;
    s.Busy = 0;
    return "";
}

// ---- The weekly bodies' sorted work list ---------------------------------------------------

namespace {

// tolower needs a value in the range of unsigned char; a negative char passed straight to it is
// undefined.
bool LessCaseBlind(const std::string& a, const std::string& b) {
    return std::lexicographical_compare(a.begin(), a.end(), b.begin(), b.end(), [](char x, char y) {
        return std::tolower(static_cast<unsigned char>(x)) <
               std::tolower(static_cast<unsigned char>(y));
    });
}

}  // namespace

// The list has two stores: its own vector until a list box is bound, and the box from then on.
// Each method makes the same choice, so at any time just one of them holds the entries.
void InvoiceSortList::Clear() {
    if (box_)
        box_->Clear();
    else
        items_.clear();
}

void InvoiceSortList::AddItem(const std::string& entry) {
    if (box_) {
        box_->AddItem(entry);
        return;
    }
    // upper_bound puts an entry after those equal to it, so entries that differ in case alone keep
    // the order they came in.
    items_.insert(std::upper_bound(items_.begin(), items_.end(), entry, LessCaseBlind), entry);
}

int InvoiceSortList::ListCount() const {
    return box_ ? box_->ListCount() : static_cast<int>(items_.size());
}

// Returns a reference, so that an index out of range needs an object that outlives the call; the
// static empty string is that object. A reference to a real entry lasts only until the list is
// next changed.
const std::string& InvoiceSortList::List(int index) const {
    static const std::string none;
    if (box_) return box_->List(index);
    return index >= 0 && index < ListCount() ? items_[static_cast<std::size_t>(index)] : none;
}

// Moves the entries from the present store to the new one. A null box brings the list back to its
// own vector.
void InvoiceSortList::Bind(forms::ListBox* box) {
    if (box == box_) return;
    std::vector<std::string> held;
    // The entries are copied before the first Clear, which empties the old store. The second Clear
    // empties the new one, so nothing left in the box gets mixed in.
    for (int i = 0; i < ListCount(); ++i) held.push_back(List(i));
    Clear();
    box_ = box;
    Clear();
    for (const std::string& e : held) AddItem(e);
}

// Connects the document code to the functions that print each kind of body. The header and the
// bodies are reached through these members, so another set can be put in their place before the
// run.
InvoiceBodies StandardBodies() {
    InvoiceBodies b;
    b.InvoiceP = InvoiceP;
    b.InvoiceWk = InvoiceWk;
    b.InvoiceP2 = InvoiceP2;
    b.InvoiceP3 = InvoiceP3;
    // The graphic head and foot and the contra account's charge-back body.
    b.InvoiceHead = InvoiceHead;
    b.InvoiceBot = InvoiceBot;
    b.InvoiceContract = InvoiceContract;
    return b;
}

// ---- The form -------------------------------------------------------------------------------

namespace {

using namespace forms;

constexpr int kSettingsRec = 2, kSettingsLen = 128;

// The position in this list is the index of the check box, the place in the array of Options and
// the column in the saved settings. A caption moved or put in between shifts the meaning of
// settings already saved. The doubled && shows as one &.
const char* const kChecks[26] = {"Week",
                                 "Fortnight",
                                 "Month",
                                 "Print in Reverse Order",
                                 "Print Branch Office Invoices",
                                 "Head Office . Print Branches",
                                 "Mid week Price Change Check",
                                 "All Customers for Round",
                                 "Show Age Analysis",
                                 "No Prices/Price Extensions",
                                 "Show Terms",
                                 "E.&& O.E.",
                                 "Show Ref ID",
                                 "No Remiitance advice",
                                 "Product Group + Code Order",
                                 "Show Taxable Sales  info.",
                                 "Print  BPAY  Heading",
                                 "Don't show 'Supply icludes ...'",
                                 "No Brought Fwd / Payments",
                                 "Show Order Numbers",
                                 "Show Docket Numbers",
                                 "Show Direct Debit Info ",
                                 "Incorporate Discount in Prices ",
                                 "Use Fixed Unit Price ",
                                 "As  'Payment by ...'",
                                 "Use Extended Name if it exists"};

}  // namespace

// Builds the whole window in code and then wires the events. It opens no tables and reads no
// settings; Form_Load does that, so the values set here are the defaults for when nothing has been
// saved.
Invoice::Invoice(State& s) : Form(s.core.Rt, "Invoice"), s_(s) {
    setCaption("Invoice / Statements");
    setBorderStyle(vbFixedDialog);
    setMinButton(false);
    setMaxButton(false);
    // Gives the form the keys before the focused box, which Form_KeyDown needs for F1, F2 and
    // Escape.
    setKeyPreview(true);
    Move(0, 0, 12180, 8520);

    // The customers, rounds, date and entries down the left.
    struct Entry {
        // The index into Label1, which is not the row number: 2 and 8 are left out because they
        // show the customer's details under the names.
        int label;
        const char* caption;
        TextBox* box;
        int top, left, width, maxLen;
    };
    const Entry entries[] = {
        {0, "Code", &Text5, 120, 1320, 615, 4},
        {1, "Customer", &Text1, 540, 1320, 2955, 25},
        {3, "To", &Text6, 1380, 1320, 615, 4},
        {4, "", &Text3, 1800, 1320, 2955, 25},
        {5, "From Round", &FromRound, 2640, 1320, 435, 2},
        {6, "To Round", &Text2, 2640, 3000, 435, 2},
        {7, "For Period Ending", &Idate, 3060, 1920, 1335, 10},
        {9, "Threshold Amount", &Text4, 3480, 1920, 795, 4},
        {10, "Products per Page", &Text8, 3900, 1920, 435, 2},
        {11, "Ref ID", &Text7, 4320, 1920, 435, 3},
    };
    for (const Entry& e : entries) {
        Label1[e.label].setCaption(e.caption);
        // The label starts at 120 and ends 60 short of its box: for a box at 1320 it is 1140 wide
        // and ends at 1260.
        Label1[e.label].Move(120, e.top + 60, e.left - 180, 255);
        e.box->Move(e.left, e.top, e.width, 315);
        // The lengths match the widths in WriteSettings, so an entry fits its place in the record.
        e.box->setMaxLength(e.maxLen);
    }
    Label1[6].Move(1860, 2700, 1080, 255);  // beside its own box, after the From Round box
    Label1[2].Move(1320, 900, 2955, 255);
    Label1[8].Move(1320, 2220, 2955, 255);
    // The two lists lie over the boxes below the names and stay hidden until a name search shows
    // them.
    List1.Move(1320, 855, 2955, 1500);
    List2.Move(1320, 2115, 2955, 1500);
    List1.setVisible(false);
    List2.setVisible(false);
    Text2.setText("99");
    Text4.setText("1.00");
    Label1[12].setCaption("Use Message");
    Label1[12].Move(120, 4800, 1215, 255);
    Combo1.Move(1320, 4740, 2955, 315);
    Label1[13].setCaption("Print Order");
    Label1[13].Move(120, 5220, 1215, 255);
    Combo2[1].Move(1320, 5160, 1335, 315);

    Frame1.Move(120, 5580, 2055, 1155);
    Frame1.setCaption("");
    const std::pair<OptionButton*, const char*> layouts[] = {{&Option1, "Standard  Page"},
                                                             {&Option2, "Retail  (3 per page)"},
                                                             {&Option7, "Selected Days"}};
    for (int i = 0; i < 3; ++i) {
        layouts[i].first->setCaption(layouts[i].second);
        // Option buttons exclude each other within one container. Without the frames the layout,
        // output and period buttons would form a single group, and choosing one would clear the
        // others. The container is set before Move because the position counts from the frame.
        layouts[i].first->setContainer(&Frame1);
        layouts[i].first->Move(120, 240 + i * 285, 1815, 285);
    }
    Frame3.setCaption("Output");
    Frame3.Move(2280, 5580, 1995, 1155);
    const char* outputs[] = {"Screen", "Printer", "Email"};
    for (int i = 0; i < 3; ++i) {
        Option5[i].setCaption(outputs[i]);
        Option5[i].setContainer(&Frame3);
        Option5[i].Move(120, 240 + i * 285, 1755, 285);
    }

    // The period basis with its days, the groups and the customer types in the middle.
    Frame2.setCaption("For Period ..");
    Frame2.Move(4440, 120, 3135, 2535);
    Option3.setCaption("Weekly basis");
    Option4.setCaption("Month ( Daily Basis)");
    for (OptionButton* o : {&Option3, &Option4}) o->setContainer(&Frame2);
    Option3.Move(120, 240, 2895, 285);
    Option4.Move(120, 540, 2895, 285);
    List5.setContainer(&Frame2);
    List5.setMultiSelect(vbMultiSelectSimple);
    List5.Move(120, 900, 2895, 1500);
    Label1[14].setCaption("Exclude Selected Product Groups");
    Label1[14].Move(4440, 2760, 3135, 255);
    List3.setMultiSelect(vbMultiSelectSimple);
    List3.Move(4440, 3000, 3135, 1860);
    Label1[15].setCaption("Customer Type");
    Label1[15].Move(4440, 4920, 3135, 255);
    List4.setMultiSelect(vbMultiSelectSimple);
    List4.Move(4440, 5160, 3135, 1575);
    // The weekly bodies' work list: hidden, sorted, holding the run's product lines.
    List6.setSorted(true);
    List6.setVisible(false);
    List6.Move(4440, 5160, 3135, 1575);
    // From here the run's sort list works through this box. Sorting was switched on first, so
    // entries are placed in order as they arrive.
    Run.ProductSortList.Bind(&List6);

    // The check boxes down the right.
    for (int i = 0; i < 26; ++i) {
        Check1[i].setCaption(kChecks[i]);
        Check1[i].Move(7740, 120 + i * 255, 4215, 255);
    }
    // With Week ticked the period mask is not 0, so a first run without saved settings finds
    // customers.
    Check1[0].setValue(vbChecked);

    ProcessMsg.Move(120, 6900, 11835, 255);
    ProcessMsg.setVisible(false);
    CommandButton* buttons[] = {&Command1, &Command2, &Command3};
    const char* captions[] = {"&Produce Report", "&Display Report", "E&xit"};
    for (int i = 0; i < 3; ++i) {
        buttons[i]->setCaption(captions[i]);
        buttons[i]->Move(120 + i * 2160, 7380, 1995, 435);
    }
    // Tab goes through the boxes as they stand: down the left with the layout and the output,
    // the period and the lists in the middle, the ticks on the right, then the buttons.
    int tab = 0;
    for (Control* c : std::initializer_list<Control*>{
             &Text5,   &Text1,   &List1,   &Text6,      &Text3,      &List2,      &FromRound,
             &Text2,   &Idate,   &Text4,   &Text8,      &Text7,      &Combo1,     &Combo2[1],
             &Option1, &Option2, &Option7, &Option5[0], &Option5[1], &Option5[2], &Option3,
             &Option4, &List5,   &List3,   &List4})
        c->setTabIndex(tab++);
    for (int i = 0; i < 26; ++i) Check1[i].setTabIndex(tab++);
    for (CommandButton* b : buttons) b->setTabIndex(tab++);
    // One button of each group is set, because Options reads the layout, basis and output from
    // them.
    Option1.setValue(true);
    Option3.setValue(true);
    Option5[0].setValue(true);

    // The pointer is copied into each handler; it stays good because the boxes are members of the
    // form.
    for (TextBox* t :
         {&Text1, &Text2, &Text3, &Text4, &Text5, &Text6, &Text7, &Text8, &Idate, &FromRound})
        t->GotFocus = [t] { SelectAll(*t); };
    WireNameSearch(s_, Text1, List1, 4, Text3);
    WireNameSearch(s_, Text3, List2, 5, FromRound);
    // Picking a name from the list ends in the same routine as leaving the code box, so both ways
    // load the customer alike.
    WireNameMatches(Text1, List1, [this] { CodeLostFocus(true); });
    WireNameMatches(Text3, List2, [this] { CodeLostFocus(false); });
    Text5.LostFocus = [this] { CodeLostFocus(true); };
    Text6.LostFocus = [this] { CodeLostFocus(false); };
    Idate.LostFocus = [this] { Idate_LostFocus(); };
    Text7.LostFocus = [this] { Text7_LostFocus(); };
    const std::pair<TextBox*, Control*> enters[] = {
        {&Text1, &Text3},     {&Text3, &FromRound}, {&Text5, &Text6},   {&Text6, &FromRound},
        {&FromRound, &Text2}, {&Text2, &Idate},     {&Idate, &Command1}};
    for (const auto& [box, next] : enters) {
        // A name from a structured binding cannot be captured portably in C++17, hence the plain
        // copy.
        Control* to = next;
        box->KeyPress = [this, to](int& k) { EnterMovesTo(k, *to); };
    }
    // Enter in the message box goes back to the top of the form, to the code or the name,
    // whichever the configuration searches first.
    Combo1.KeyPress = [this](int& k) {
        if (s_.cfg.Config1.CodeSearchFirst() == "1")
            EnterMovesTo(k, Text5);
        else
            EnterMovesTo(k, Text1);
    };
    Check1.on(&CheckBox::Click, [this](int Index) {
        // Only the user's tick says it, not the saved settings being put back.
        if (Index == 16 && s_.SearchState != 3)
            MsgBox("If you print  BPAY invoices then reduce the Products per Page by 5!");
    });
    Command1.Click = [this] { Command1_Click(); };
    Command2.Click = [this] { Command2_Click(); };
    // During a run this button just asks for a stop, which the walk sees at the next customer. The
    // form closes on a click after that.
    Command3.Click = [this] {
        if (s_.Busy != 0)
            s_.Busy = -1;
        else
            Unload();
    };
}

// The order matters: the tables come first, then the lists filled from them, then the saved
// settings, which pick entries in those lists, and last the values that override what was saved.
void Invoice::Form_Load() {
    shared::Core& c = s_.core;
    // Kept because Command1_Click changes this setting for the run and Form_Unload puts it back.
    FixedUnitPriceAtLoad_ = s_.cfg.Config2.FixedUnitPrice();
    // InvoiceDue works out the same width for its comparison; the two must agree.
    RefIdWidth_ = s_.cfg.Config3.LocationsOn() == "1" ? 2 : 3;
    Text7.setMaxLength(RefIdWidth_);
    s_.FormActive = 1;
    const auto tag = [&](int slot, const char* name, int tagSlot) {
        c.TagHandle[static_cast<std::size_t>(tagSlot)] =
            xb::d4tag(c.DbHandle[static_cast<std::size_t>(slot)], name);
    };
    shared::OpenTable(c, "customer", kCustSlot, "ROUND1", kWalkTag);
    tag(kCustSlot, "CODE", kCodeTag);
    tag(kCustSlot, "NAME", 2);
    tag(kCustSlot, "HEADOFFICE", 3);
    // ROUND1 to ROUND7 go to tags 31 to 37, so a print order day of 0 to 6 can be added to
    // kFirstRoundTag.
    for (int d = 1; d <= 7; ++d)
        tag(kCustSlot, ("ROUND" + std::to_string(d)).c_str(), kFirstRoundTag + d - 1);
    shared::OpenTable(c, "product", 2, "CODE", 10);
    tag(2, "GROUP", 17);
    if (s_.cfg.Config3.LinkedProducts() == "1")
        shared::OpenTable(c, "pbarcode", 19, "PRODCODE", 30);
    // Both spellings are tried because the name may be case sensitive. Without the file the form
    // still opens, and the discount flag then stays 0 for every customer.
    if (os::exists(c.DataDir + "custdet.dbf") || os::exists(c.DataDir + "CustDet.dbf"))
        shared::OpenTable(c, "custdet", kCustDetSlot, "CODE", 20);
    else
        MsgBox(
            "This version of the program requires the CustDet.dbf file for the extended name "
            "option!!");
    shared::OpenTable(c, "prdprice", 3, "CODE", 11);
    shared::OpenTable(c, "invprod", kProdSlot, "CCODE", kLineTag);
    tag(kProdSlot, "INVCON", kContraTag);
    tag(kProdSlot, "INVCONC", 15);
    shared::OpenTable(c, "cpayment", kPaySlot, "CUST", 16);
    shared::OpenTable(c, "credit", 8, "CUST", 18);
    shared::OpenTable(c, "adjust", kAdjSlot, "CUST", 19);
    shared::OpenTable(c, "comments", 10, "MSGNUM", 28, shared::OpenChecks::None);
    // The first entry is blank and stands for no message, so the numbers of the messages start at
    // 1.
    Combo1.AddItem(" ");
    if (c.DbHandle[10]) FillPickList(s_, 10, 14);
    Combo1.setListIndex(0);
    // Slot 10 is on loan to the messages just long enough to fill the combo. It has to be closed
    // here because the product groups are opened in it below.
    CloseSlot(s_, 10, 28);
    shared::OpenTable(c, "weekend", 12, "CUST", 23);
    shared::OpenTable(c, "cmessage", 15, "CODE", 24);
    shared::OpenTable(c, "creditor", kCreditorSlot, "CODE", 25);
    shared::OpenTable(c, "prodgrp", 10, "CODE", 29);
    if (s_.ContractLevel != 0) shared::OpenTable(c, "contract", 14, "GROUP", 26);
    // The order and docket numbers the weekly bodies show.
    if (s_.cfg.Config1.OrderNoLink() == "1") shared::OpenTable(c, "ordernum", 17, "CODE", 27);
    if (s_.cfg.Config3.DocketNoEntry() == "1") shared::OpenTable(c, "docketno", 18, "CODE", 39);

    FillCustTypes(s_, -1, List4);
    for (std::size_t d = 1; d <= 7; ++d) {
        Combo2[1].AddItem(s_.DayName[d]);
        List5.AddItem(s_.DayName[d]);
    }
    Combo2[1].setListIndex(0);
    // The group table is read from top to bottom in the order of its code tag; without the table
    // the list stays empty.
    if (xb::Table* grp = c.DbHandle[10])
        for (int rc = xb::d4top(grp); rc == 0 && !xb::d4eof(grp); rc = xb::d4skip(grp, 1)) {
            const std::string r = shared::ReadRecord(c, 10);
            List3.AddItem(FieldAt(r, shared::schema::prodgrp::CODE) + " " +
                          FieldAt(r, shared::schema::prodgrp::DESCRIPTN));
        }
    // State 3 marks values set by the program, so that filling the boxes does not bring up the
    // BPAY message.
    s_.SearchState = 3;
    ReadSettings();
    // The date is never taken over from the last run. InvoiceChecks refuses a blank one, so it has
    // to be entered each time.
    Idate.setText("");
    // The configuration decides this box, so it is set after ReadSettings and overrides the saved
    // tick.
    Check1[23].setValue(shared::ToInt(s_.cfg.Config2.FixedUnitPrice()) != 0 ? vbChecked
                                                                            : vbUnchecked);
    shared::Config1Rec r1;
    shared::ConfigRecords fresh = s_.cfg;
    // Reads the configuration again from disk, but takes over just the second and third records;
    // Config1 in State is left as it is.
    shared::ReadConfig(c.DataDir, r1, fresh.Config2, fresh.Config3);
    s_.cfg.Config2 = fresh.Config2;
    s_.cfg.Config3 = fresh.Config3;
    // Comes after ReadSettings, so that a tick saved earlier cannot survive while the option is
    // hidden.
    if (s_.cfg.Config3.HideIncorpDisc() == "1") {
        Check1[22].setValue(vbUnchecked);
        Check1[22].setEnabled(false);
    }
    Text8.setText(s_.cfg.Config1.ProductsPerPage());
    s_.SearchState = 0;
}

// config2.dat record 2: the codes, names, rounds and threshold, the check boxes, the message.
void Invoice::ReadSettings() {
    shared::Core& c = s_.core;
    std::string name = "config2";
    const auto count = shared::OpenFixedFile(c, name, 3, kSettingsLen);
    if (count < kSettingsRec) {
        // No settings saved yet: the boxes keep their design values.
        c.Files.close(3);
        shared::KeepFormSettingsRead(c, kSettingsRec, "");
        return;
    }
    std::string r = c.Files.getRecord(3, kSettingsRec);
    c.Files.close(3);
    // The record is handed over as it was read, before the padding below. Each way out of this
    // method makes this call first.
    shared::KeepFormSettingsRead(c, kSettingsRec, r);
    // Nothing but NULs: the gap another form's later record left, never settings of this form.
    if (r.find_first_not_of('\0') == std::string::npos) return;
    // At the full 128 characters none of the fixed columns below can lie beyond the end, where
    // substr would throw. NULs become blanks so that the trim removes them.
    r = shared::PadRight(r, kSettingsLen);
    std::replace(r.begin(), r.end(), '\0', ' ');
    // Columns count from 1 here as in WriteSettings, while the direct substr calls below count
    // from 0.
    const auto field = [&](int col, int width) {
        return shared::Trim(
            r.substr(static_cast<std::size_t>(col - 1), static_cast<std::size_t>(width)));
    };
    Text5.setText(field(1, 4));
    Text1.setText(field(5, 25));
    Text3.setText(field(30, 25));
    Text6.setText(field(55, 4));
    FromRound.setText(field(73, 2));
    Text2.setText(field(75, 2));
    Text4.setText(field(77, 4));
    // Offsets 81 to 106 hold the 26 ticks, one character each. A blank reads as not ticked, and
    // any larger digit is brought down to 1.
    for (int i = 0; i < 26; ++i)
        Check1[i].setValue(
            std::clamp<int>(shared::ToInt(r.substr(81 + static_cast<std::size_t>(i), 1)), 0, 1));
    const int msg = shared::ToInt(r.substr(107, 4));
    // The message list may have become shorter since the settings were saved; a number outside it
    // leaves the blank entry chosen.
    if (msg >= 0 && msg < Combo1.ListCount()) Combo1.setListIndex(msg);
}

// The layout is the counterpart of ReadSettings, and a column changed in one must be changed in
// the other.
void Invoice::WriteSettings() {
    shared::Core& c = s_.core;
    std::string r(kSettingsLen, ' ');
    // Overwrites exactly width characters in place, so the fields after it do not move as long as
    // the value is no longer than that.
    const auto put = [&](int col, int width, const std::string& v) {
        r.replace(static_cast<std::size_t>(col - 1), static_cast<std::size_t>(width),
                  shared::PadRight(v, width));
    };
    put(1, 4, Text5.Text());
    put(5, 25, Text1.Text());
    put(30, 25, Text3.Text());
    put(55, 4, Text6.Text());
    // The date is stored, though ReadSettings does not take it back.
    put(63, 10, Idate.Text());
    put(73, 2, FromRound.Text());
    put(75, 2, Text2.Text());
    put(77, 4, Text4.Text());
    for (int i = 0; i < 26; ++i)
        r[81 + static_cast<std::size_t>(i)] = Check1[i].Value() == vbChecked ? '1' : '0';
    // Column 108 is offset 107, where ReadSettings looks for the message.
    put(108, 4, shared::IntPadLeft(std::to_string(Combo1.ListIndex()), 4));
    shared::WriteFormSettings(c, kSettingsRec, r);
}

// Each key handled is set to 0, so that the focused box does not act on it as well.
void Invoice::Form_KeyDown(int& KeyCode, int /*Shift*/) {
    if (KeyCode == vbKeyF1) {
        KeyCode = 0;
        // Not during a run, because picking a customer would replace the record in State that the
        // run is working on.
        if (s_.Busy == 0) PickCustomer(s_, Text5, Text6, [this] { CodeLostFocus(true); });
    } else if (KeyCode == vbKeyF2) {
        KeyCode = 0;
        // During a run F2 is Produce alone: leaving a box would change the run's customer.
        if (s_.Busy != 0) {
            Command1_Click();
            return;
        }
        // The focused box was never left: normalise it as leaving would.
        Control* at = ActiveControl();
        if (at == &Idate) Idate_LostFocus();
        if (at == &Text7) Text7_LostFocus();
        if (at == &Text5 || at == &Text1) CodeLostFocus(true);
        if (at == &Text6 || at == &Text3) CodeLostFocus(false);
        Command1_Click();
    } else if (KeyCode == vbKeyEscape) {
        KeyCode = 0;
        // Goes through Form_QueryUnload, so Escape during a run stops the run and leaves the form
        // open.
        Unload();
    }
}

// The run is still on the call stack and calls back into this form through its hooks, so closing
// is refused until it has ended. The attempt counts as a request to stop.
void Invoice::Form_QueryUnload(int& Cancel, int /*UnloadMode*/) {
    if (s_.Busy != 0) {
        s_.Busy = -1;
        Cancel = 1;
    }
}

void Invoice::Form_Unload(int& /*Cancel*/) {
    // The tick for fixed unit prices applies to this form's runs alone, so the setting found on
    // loading is put back.
    s_.cfg.Config2.SetFixedUnitPrice(FixedUnitPriceAtLoad_);
    s_.FormActive = 0;
    CloseTables(s_);
    WriteSettings();
}

// The code made four characters and its customer's name shown; "0000" means all customers.
void Invoice::CodeLostFocus(bool first) {
    TextBox& code = first ? Text5 : Text6;
    TextBox& name = first ? Text1 : Text3;
    code.setText(shared::PadCode(code.Text(), 4));
    // Keeps the change of the name box below from being taken as typing, which would start a name
    // search.
    s_.SearchState = 3;
    if (code.Text() == "0000") {
        name.setText("All customers");
        // A record of blanks, so that the details line finds empty fields and not those of the
        // customer shown before.
        s_.CustRec = std::string(200, ' ');
    } else if (s_.core.DbHandle[kCustSlot]) {
        Select(s_, kCustSlot, kCodeTag);
        shared::SeekRecord(s_.core, code.Text(), kCustSlot);
        s_.CustRec = s_.core.RecStr;
        name.setText(shared::Trim(FieldAt(s_.CustRec, ct::NAME)));
        // The seek needed the code order; the walk order is put back because the rest of the form
        // expects it.
        Select(s_, kCustSlot, kWalkTag);
    }
    s_.SearchState = 0;
    Label1[first ? 2 : 8].setCaption(CustInfoLine(s_));
}

void Invoice::Idate_LostFocus() {
    Idate.setText(shared::CheckDate(s_.core, Idate.Text()));
}

void Invoice::Text7_LostFocus() {
    // Pads to the width InvoiceDue compares. An empty entry becomes blanks, which InvoiceDue trims
    // and takes as no filter.
    Text7.setText(shared::PadRight(Text7.Text(), RefIdWidth_));
}

// Takes a copy of everything on the form, so that clicks made during the run do not change the
// options it works with.
InvoiceOptions Invoice::Options() {
    InvoiceOptions o;
    // The order must be that of kChecks, because the loop below pairs the two by position alone.
    bool* checks[26] = {&o.OptWeek,
                        &o.OptFortnight,
                        &o.OptMonth,
                        &o.OptReverseOrder,
                        &o.OptBranchInvoices,
                        &o.OptHeadOfficeBranches,
                        &o.OptMidWeekPriceCheck,
                        &o.OptAllForRound,
                        &o.OptAgeAnalysis,
                        &o.OptNoPrices,
                        &o.OptShowTerms,
                        &o.OptEandOE,
                        &o.OptShowRefId,
                        &o.OptNoRemittance,
                        &o.OptGroupCodeOrder,
                        &o.OptTaxableInfo,
                        &o.OptBpayHeading,
                        &o.OptNoSupplyNote,
                        &o.OptNoBroughtFwd,
                        &o.OptOrderNumbers,
                        &o.OptDocketNumbers,
                        &o.OptDirectDebitInfo,
                        &o.OptIncorporateDiscount,
                        &o.OptFixedUnitPrice,
                        &o.OptPaymentBy,
                        &o.OptExtendedName};
    for (int i = 0; i < 26; ++i) *checks[i] = Check1[i].Value() == vbChecked;
    o.Layout = Option1.Value()   ? InvoiceLayout::StandardPage
               : Option7.Value() ? InvoiceLayout::SelectedDays
                                 : InvoiceLayout::Retail3;
    o.Basis = Option4.Value() ? InvoiceBasis::MonthDaily : InvoiceBasis::Weekly;
    o.Output = Option5[1].Value()   ? InvoiceOutput::Printer
               : Option5[2].Value() ? InvoiceOutput::Email
                                    : InvoiceOutput::Screen;
    o.FromCustCode = Text5.Text();
    o.FromCustName = Text1.Text();
    o.ToCustCode = Text6.Text();
    o.ToCustName = Text3.Text();
    o.FromRoundNo = FromRound.Text();
    o.ToRoundNo = Text2.Text();
    o.PeriodEnding = Idate.Text();
    o.ThresholdAmount = Text4.Text();
    o.ProductsPerPageEntry = Text8.Text();
    o.RefIdFilter = Text7.Text();
    // The combo's text: the picked message, one typed in, or the first item's blank for none.
    o.MessageChoice = Combo1.Text();
    // With nothing chosen ListIndex is -1, which becomes the first day.
    o.PrintOrderDay = std::max(Combo2[1].ListIndex(), 0);
    for (int i = 0; i < List3.ListCount(); ++i)
        if (List3.Selected(i)) o.ExcludedGroups.push_back(List3.List(i));
    // The first entry stands for all types: when it is selected, or nothing is, the filter stays
    // empty and InvoiceDue lets every type through. Otherwise the number at the start of each
    // chosen line goes in.
    if (List4.ListCount() > 0 && !List4.Selected(0))
        for (int i = 1; i < List4.ListCount(); ++i)
            if (List4.Selected(i))
                o.CustTypeFilter.push_back(shared::ToInt(List4.List(i).substr(0, 2)));
    // Stored from 1, as in DayName, where the list counts from 0.
    for (int i = 0; i < List5.ListCount(); ++i)
        if (List5.Selected(i)) o.SelectedDays.push_back(i + 1);
    return o;
}

void Invoice::Command1_Click() {
    s_.cfg.Config2.SetFixedUnitPrice(Check1[23].Value() == vbChecked ? "1" : "0");
    // A run going on keeps every other option it started with.
    if (s_.Busy != 0) return;
    Run.Opt = Options();
    // The bodies are filled in once, and a set placed there before the first run is left alone.
    if (!Run.Bodies.InvoiceP) Run.Bodies = StandardBodies();
    InvoiceHooks hooks;
    // Called by the walk before each customer. DoEvents is what lets the Exit button and the keys
    // work during a run; without it a run could not be stopped.
    hooks.Progress = [this](const std::string& text) {
        ProcessMsg.setCaption(text);
        DoEvents();
        if (OnEvents) OnEvents();
    };
    // The pointer changes when the wait for the lock is over, and Command1_Click resets it after
    // the run however it ended.
    hooks.Lock = [this] {
        runtime().setMousePointer(vbArrowHourglass);  // while the lock is waited for
        shared::UpdateLock lock = LockForSave(s_, *this);
        runtime().setMousePointer(vbHourglass);
        return lock;
    };
    ProcessMsg.setVisible(true);
    const std::string msg = ProduceInvoices(s_, Run, hooks);
    runtime().setMousePointer(vbDefault);
    ProcessMsg.setVisible(false);
    // Shows the round limits as the run used them, padded to two characters.
    FromRound.setText(Run.Opt.FromRoundNo);
    Text2.setText(Run.Opt.ToRoundNo);
    if (!msg.empty()) {
        MsgBox(msg);
        return;
    }
    // Moves on to the display button, so that Enter shows the new report.
    Command2.SetFocus();
}

void Invoice::Command2_Click() {
    // While a run is writing file 1 the report is not complete, so it cannot be shown yet.
    if (s_.Busy != 0) return;
    shared::ReportEnv env = s_.MakeReportEnv();
    env.rep.FontCode = 10;
    // The output choice is read at this moment and not from the options of the run, so one report
    // can be shown, printed and emailed without being produced again.
    if (Option5[0].Value()) {
        shared::RepShow viewer(env);
        viewer.Show(vbModal);
    } else if (Option5[1].Value()) {
        shared::Printing dialog(env);
        dialog.Show(vbModal);
    } else if (Option5[2].Value()) {
        s_.OpenForm("Email");
    }
}

}  // namespace vezo
