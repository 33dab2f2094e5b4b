// The import form: its controls and tables, the two dates, and the run of "&Do It" with the
// writing and pricing of the sales lines and the postings of each customer.
#include "pellmar/prelim/ImportPrelim.h"

#include <cmath>
#include <cstdint>
#include <map>

#include "pellmar/core/ContractCharge.h"
#include "pellmar/core/Pricing.h"
#include "pellmar/core/State.h"
#include "pellmar/core/TextProcs.h"
#include "pellmar/prelim/ImportPostings.h"
#include "platform/forms/Constants.h"
#include "platform/os/FileOps.h"
#include "platform/os/Paths.h"
#include "platform/xbase/Calls.h"
#include "shared/postings/Audit.h"
#include "shared/postings/CustBalance.h"
#include "shared/postings/FormLock.h"
#include "shared/postings/LedgerPostings.h"
#include "shared/postings/SaveFailed.h"
#include "shared/postings/StockPostings.h"
#include "shared/pricing/PayAllocation.h"
#include "shared/records/DateEntry.h"
#include "shared/records/RateFiles.h"
#include "shared/records/RecordFields.h"
#include "shared/records/Tables.h"
#include "shared/records/WeekFiles.h"
#include "shared/records/WriteChecks.h"
#include "shared/schema/Tables.h"
#include "shared/text/DateHelpers.h"
#include "shared/text/TextHelpers.h"

namespace pellmar {

using shared::FieldAt;
using shared::NumVal;
using shared::PutField;
using shared::ToInt;

namespace {

namespace cu = shared::schema::customer;
namespace dr = shared::schema::driver;
namespace ip = shared::schema::invprod;
namespace pl = shared::schema::prelim;
namespace pr = shared::schema::product;

// Slots of the tables in Core's handle arrays. Form_Load also uses each slot number as its table's
// tag slot, and opens discount in 5 and genled in 7 by plain number, so those two are taken as
// well.
constexpr int kCustSlot = 1;
constexpr int kProdSlot = 2;
constexpr int kPriceSlot = 3;
constexpr int kLineSlot = 4;
constexpr int kTruckSlot = 6;
constexpr int kDriverSlot = 8;
constexpr int kPrelimSlot = 9;
constexpr int kSummarySlot = 12;
constexpr int kLineWidth = ip::kWidth;

// The four running totals of a customer.
struct Totals {
    // Total is what the customer owes, tax included and discount taken off; the other three are
    // kept beside it. An amount of 100 with discount 10 and tax 9 adds 99 to Total. Cost does not
    // enter Total and is added by the caller.
    double Total = 0, Tax = 0, Disc = 0, Cost = 0;
    // Cost is tested too, because a contract line may come to no money and still have a cost to
    // reverse.
    bool Any() const { return Total != 0 || Tax != 0 || Disc != 0 || Cost != 0; }
    void Add(double amount, double disc, double tax) {
        Total += amount - disc + tax;
        Tax += tax;
        Disc += disc;
    }
};

// Amount k (0 amount, 1 discount, 2 tax, 3 cost) of a priced line.
double Money(const std::string& priced, int k) {
    // The amounts stand side by side, 8 columns each, so k = 2 reads columns 17 to 24.
    return NumVal(FieldAt(priced, 1 + 8 * k, 8));
}

xb::Table* Db(shared::Core& c, int slot) {
    return c.DbHandle[static_cast<std::size_t>(slot)];
}

// Gives the record the table stands on now, so it has to be read before the next search or skip on
// that slot.
std::int32_t RecNo(shared::Core& c, int slot) {
    return static_cast<std::int32_t>(xb::d4recNoLow(Db(c, slot)));
}

// Does nothing when the slot's table is not open, as with the optional ones.
void SelectTag(shared::Core& c, int slot, const char* name) {
    if (xb::Table* db = Db(c, slot)) xb::d4tagSelect(db, xb::d4tag(db, name));
}

long DayQty(std::string_view line, int day) {
    return ToInt(FieldAt(line, ip::QTY(day)));
}

// Tests the 21 columns from 18 for blanks, not for zero: a stored "0" still keeps the line in use.
// The take-back therefore writes blanks into the day it clears.
bool LineEmpty(std::string_view line) {
    return shared::Trim(FieldAt(line, 18, 21)).empty();
}

// The summary of the posting account's day-1 round on the sales date, by sign (-1 taking back);
// a contract customer without charge-back posts no cost.
void PostSummary(State& s, const std::string& account, const std::string& ymd, Totals t, int mode,
                 double sign) {
    // The totals come in by value, so dropping the cost here leaves the caller's own figures whole
    // for the audit and the ledger.
    shared::Core& c = s.core;
    if (s.cfg.Config1.SummaryOn() != "1") return;
    if (mode == 2) t.Cost = 0;
    // Fetches the account's record into RecStr for the round in the key below, replacing whatever
    // the caller had there.
    shared::SeekForWrite(c, account, kCustSlot);
    const std::string key = ymd + FieldAt(c.RecStr, cu::ROUNDNO(1));
    // Total less tax plus discount gives the amount before both again: 99 - 9 + 10 = 100. The 16
    // blanks hold the place of columns this posting does not move.
    std::string amounts = shared::FormatMoney(sign * (t.Total - t.Tax + t.Disc), 8) +
                          shared::FormatMoney(sign * t.Cost, 8) + std::string(16, ' ') +
                          shared::FormatMoney(sign * t.Tax, 8) +
                          shared::FormatMoney(sign * t.Disc, 8);
    shared::UpdateSummary(c, kSummarySlot, key, shared::PadRight(amounts, 72));
}

// The pricing terms the line was priced by (columns 39-44 and 63-68), and the customer's invoice
// period and the round in 46-48.
void PutTerms(std::string& line, const shared::PricingValues& p, const std::string& custRec,
              bool contract, const std::string& round) {
    shared::PutPricingColumns(line, p, contract, custRec);
    // One column of invoice period and two of round. Columns 47-48 are also the truck part by
    // which a sales line is looked up, so a new line gets its full key only here.
    PutField(line, 46, 3, FieldAt(custRec, cu::INVPERIOD) + round);
}

}  // namespace

ImportPrelim::ImportPrelim(State& s) : Form(s.core.Rt, "ImportPrelim"), s_(s) {
    setCaption("Import Preliminary Sales");
    Move(0, 0, 6375, 5430);
    setBorderStyle(forms::vbFixedSingle);
    forms::StdFont font;
    font.Name = "Arial";
    font.Size = 9.75;
    setFont(font);
    for (forms::Control* c : std::initializer_list<forms::Control*>{
             &Label1[0], &Label1[1], &Label1[2], &Label1[3], &Text1[0], &Text1[1], &List1,
             &Check1[1], &Command1, &Command2})
        c->setFont(font);

    Label1[0].setCaption("Date to be imported");
    Label1[0].Move(120, 180, 2415, 285);
    Text1[0].Move(2640, 120, 1455, 345);
    Text1[0].setMaxLength(10);
    Text1[0].setToolTipText("From Prelim Sales on this date");
    Label1[1].setCaption("To Sales on  ...");
    Label1[1].Move(120, 660, 2415, 285);
    Text1[1].Move(2640, 600, 1455, 345);
    Text1[1].setMaxLength(10);
    Text1[1].setToolTipText("To Sales on this date");
    Label1[3].setCaption("Select Round(s)");
    Label1[3].Move(120, 1140, 2415, 285);
    List1.setMultiSelect(forms::vbMultiSelectSimple);
    List1.Move(120, 1440, 1455, 2580);
    List2.Move(4440, 1440, 1695, 2580);
    List2.setVisible(false);
    Check1[1].setCaption("Remove any existing sales");
    Check1[1].setToolTipText("Only for customers with  sales");
    Check1[1].Move(1800, 1440, 2895, 315);
    Label1[2].Move(120, 4140, 6015, 285);
    Command1.setCaption("&Do It");
    Command1.Move(1800, 2400, 1575, 495);
    Command2.setCaption("E&xit");
    Command2.Move(1800, 3360, 1575, 495);

    Text1.on(&forms::TextBox::GotFocus, [this](int Index) { Text1_GotFocus(Index); });
    Text1.on(&forms::TextBox::KeyPress,
             [this](int Index, int& KeyAscii) { Text1_KeyPress(Index, KeyAscii); });
    Text1.on(&forms::TextBox::LostFocus, [this](int Index) { Text1_LostFocus(Index); });
    Command1.Click = [this] { Command1_Click(); };
    Command2.Click = [this] { Unload(); };
}

void ImportPrelim::Form_Load() {
    shared::Core& c = s_.core;
    // The slot number serves as tag slot too, so a table's default tag is found under the same
    // number as the table.
    const auto open = [&c](const char* name, int slot, const char* tag) {
        shared::OpenTable(c, name, slot, tag, slot, shared::OpenChecks::None);
    };
    open("prelim", kPrelimSlot, "DATE2");
    open("customer", kCustSlot, "CODE");
    open("product", kProdSlot, "CODE");
    open("prdprice", kPriceSlot, "CODE");
    open("invprod", kLineSlot, "CCODE");
    open("discount", 5, "CUST");
    open("truck", kTruckSlot, "TRUCK");
    if (s_.cfg.Config1.LedgerOn() == "1") open("genled", 7, "CODE");
    if (s_.cfg.Config1.SummaryOn() == "1") open("summary", kSummarySlot, "DATE");
    // The driver table is optional: without the file RoundDriver answers with a blank and the
    // lines keep their driver column.
    hasDrivers_ = os::exists(os::resolve(c.DataDir + "Driver.dbf"));
    if (hasDrivers_) open("driver", kDriverSlot, "CODE");
    if (s_.ContractLevel != 0) {
        open("creditor", shared::kCreditorSlot, "CODE");
        open("contract", shared::kContractSlot, "GROUP");
    }
    List1.Clear();
    // "All Rounds" takes index 0, so that the index of every other entry equals its round number.
    // ImportRounds relies on this and does not read the text.
    List1.AddItem("All Rounds");
    for (int r = 1; r <= 99; ++r) List1.AddItem(shared::PadLeft(std::to_string(r), 2));
    List1.setSelected(0, true);
    Check1[1].setValue(forms::vbChecked);
}

// DoEvents in PostCustomer lets a click on Exit arrive in the middle of a run. Closing is refused
// while Busy is set, because Form_Unload would close the tables the import is writing to.
void ImportPrelim::Form_QueryUnload(int& Cancel, int) {
    if (s_.Busy != 0) {
        s_.Busy = -1;
        Cancel = 1;
    }
}

void ImportPrelim::Form_Unload(int&) {
    shared::CloseTables(s_.core);
}

void ImportPrelim::Text1_GotFocus(int Index) {
    Text1[Index].setSelStart(0);
    Text1[Index].setSelLength(static_cast<int>(Text1[Index].Text().size()));
}

void ImportPrelim::Text1_KeyPress(int, int& KeyAscii) {
    if (KeyAscii != 13) return;
    KeyAscii = 0;
    // Moving the focus to the button takes it off the date box, whose LostFocus then checks the
    // date before the import can be started.
    Command1.SetFocus();
}

void ImportPrelim::Text1_LostFocus(int Index) {
    Text1[Index].setText(CheckDate(s_, Text1[Index].Text()));
    // Leaving the first box overwrites the second every time, so a different sales date has to be
    // typed after the import date.
    if (Index == 0) Text1[1].setText(Text1[0].Text());
}

void ImportPrelim::Command1_Click() {
    shared::Core& c = s_.core;
    if (MsgBox("Preliminary Sales for selected rounds on " + Text1[0].Text() +
                   " will be imported to sales on " + Text1[1].Text() + ".  Proceed?",
               forms::vbYesNo + forms::vbDefaultButton2) != forms::vbYes)
        return;
    // Both dates are turned into yyyymmdd, in which comparing as text is comparing by date.
    prelimYmd_ = shared::DmyToYmd(Text1[0].Text());
    salesYmd_ = shared::DmyToYmd(Text1[1].Text());
    std::string msg;
    // Each test that applies replaces the message before it, so the blank date tests come last: a
    // blank date also sorts before any closed date and would otherwise be reported as a closed
    // period.
    if (salesYmd_ > c.WeekRec.WeekEndDate) msg = "Cannot import in advance of current week!";
    // Sales dated in a closed period would change what the period close stored.
    if (salesYmd_ <= s_.ClosedDate ||
        (c.OpenPeriodDate > 0 && shared::DayNumber(salesYmd_) < c.OpenPeriodDate))
        msg = "Period has been closed!";
    if (shared::Trim(Text1[0].Text()).empty()) msg = "Invalid Date!";
    if (shared::Trim(Text1[1].Text()).empty()) msg = "Invalid Date!";
    if (!msg.empty()) {
        MsgBox(msg);
        return;
    }

    // Set before anything is written and cleared on each way out below; left set, it would keep
    // the form from closing.
    s_.Busy = 1;
    setMousePointer(forms::vbArrowHourglass);
    shared::UpdateLock lock = shared::LockForSave(c.DataDir, *this);
    if (!lock) {
        s_.Busy = 0;
        setMousePointer(forms::vbDefault);
        return;
    }
    // A week closed on another PC since the check above counts.
    shared::ReadClosedDateAgain(c, s_.ClosedDate);
    // The closed date itself counts as closed: with 20240331 closed, 20240331 is refused and
    // 20240401 goes on. Nothing has been written yet, so the lock is released without a rollback.
    if (salesYmd_ <= s_.ClosedDate) {
        s_.Busy = 0;
        lock.Release();
        setMousePointer(forms::vbDefault);
        MsgBox("Period has been closed!");
        return;
    }
    setMousePointer(forms::vbHourglass);
    // The form stays open after a run, so the lists of an earlier import must be emptied first.
    skipped_.clear();
    audit_.clear();
    try {
        // All chosen rounds are written under the one lock and stand or fall together: a write
        // that fails in a late round ends the whole import through SaveFailed.
        ImportRounds();
    } catch (const shared::WriteFailed& e) {
        s_.Busy = 0;
        shared::SaveFailed(lock, *this, e);
        return;
    }
    s_.Busy = 0;
    if (!shared::CommitSave(lock, *this)) return;
    // Audit lines are appended, never put back: they are written once the import stands.
    for (const std::string& line : audit_) shared::WriteAudit(c.DataDir, s_.Today, s_.UserName, c.Clock, line);
    setMousePointer(forms::vbDefault);
    std::string done = "Sales have been imported";
    if (!skipped_.empty()) {
        done += "\r\rNot imported:";
        for (const std::string& line : skipped_) done += "\r" + line;
    }
    MsgBox(done);
}

void ImportPrelim::ImportRounds() {
    shared::Core& c = s_.core;
    // Comes first, since the truck columns, the sales line keys and the day's quantity column all
    // depend on TransWeek and DayNo.
    shared::SetWeekOf(c, salesYmd_);
    // Truck counts exist for the current and the previous week. For a sales date in any other week
    // the base stays 0 and PostCustomer leaves the truck table alone.
    truckBase_ = 0;
    if (c.TransWeek == c.WeekRec.WeekStartDate)
        truckBase_ = shared::kTruckSold;
    else if (c.TransWeek == shared::AddDays(c.WeekRec.WeekStartDate, -7))
        truckBase_ = shared::kTruckPrevSold;
    s_.PeriodFrom = s_.PeriodTo = salesYmd_;
    cartGst_ = shared::GetCartGst(c, salesYmd_);
    for (int r = 1; r <= 99; ++r)
        if (List1.Selected(0) || List1.Selected(r)) ImportRound(r);
}

// The round's preliminary records in DATE2 order, posted customer by customer.
void ImportPrelim::ImportRound(int round) {
    // The round is read to its end and grouped before anything is posted, because QtyTooLarge has
    // to see a customer's lines together. Grouping compares with the last customer only, so it
    // needs the tag to keep a customer's records side by side; a second group would take back what
    // the first had just posted.
    shared::Core& c = s_.core;
    xb::Table* db = Db(c, kPrelimSlot);
    if (!db) return;
    round_ = shared::PadLeft(std::to_string(round), 2);
    const std::string key = shared::PadRight(prelimYmd_, 8) + round_;
    std::vector<std::pair<std::string, std::vector<PrelimLine>>> customers;
    SelectTag(c, kPrelimSlot, "DATE2");
    int rc = shared::SeekForWrite(c, key, kPrelimSlot, shared::EmptyKey::Seek);
    // A result of 2 means the search stopped at the next higher key; the comparison with key below
    // then decides whether the record belongs to the round.
    while ((rc == 0 || rc == 2) && !xb::d4eof(db)) {
        const std::string rec = shared::ReadRecord(c, kPrelimSlot);
        if (FieldAt(rec, 6, 10) != key) break;
        // An asterisk in the first column is the xBase mark of a deleted record.
        if (rec[0] != '*') {
            const std::string cust = FieldAt(rec, pl::CUSTCODE);
            if (customers.empty() || customers.back().first != cust)
                customers.push_back({cust, {}});
            customers.back().second.push_back(
                {FieldAt(rec, pl::PRODCODE), FieldAt(rec, pl::PRELIMQTY)});
        }
        rc = shared::Checked(c, kPrelimSlot, xb::d4skip(db, 1));
    }
    for (const auto& [cust, lines] : customers) PostCustomer(cust, lines);
}

// Returns the text for the "Not imported" list, or an empty string when everything fits. It runs
// before the customer's first write, so a refused customer is left exactly as it was.
std::string ImportPrelim::QtyTooLarge(const std::string& cust,
                                      const std::vector<PrelimLine>& lines) {
    shared::Core& c = s_.core;
    const bool remove = Check1[1].Value() == forms::vbChecked;
    std::map<std::string, long> day;
    for (const PrelimLine& l : lines) {
        auto [it, fresh] = day.try_emplace(l.Prod, 0);
        // The stored quantity is read once per product, at its first line. With "Remove any
        // existing sales" ticked the count starts at 0, since the take-back will clear that
        // quantity.
        if (fresh && !remove) {
            SelectTag(c, kLineSlot, "CCODE");
            const std::string key = cust + c.TransWeek + l.Prod + round_;
            if (shared::SeekForWrite(c, key, kLineSlot) == 0 &&
                FieldAt(c.RecStr, 2, 16) + FieldAt(c.RecStr, 47, 2) == key)
                it->second = DayQty(c.RecStr, c.DayNo);
        }
        it->second += ToInt(l.Qty);
        // The day's column is three characters wide, hence 999 and -99. The running sum is tested
        // after each line because PostCustomer stores it after each line: 600 on file with lines
        // of 500 and -200 is refused at 1100, although it would end at 900.
        if (it->second > 999 || it->second < -99)
            return cust + " quantity of " + l.Prod + " too large (" + std::to_string(it->second) +
                   ")";
    }
    return {};
}

// Takes the first active driver whose round for the weekday is this one. The code is stored as a
// single character, 32 above its number, so code 5 becomes character 37; a blank means no driver.
char ImportPrelim::RoundDriver(const std::string& round) {
    shared::Core& c = s_.core;
    xb::Table* db = Db(c, kDriverSlot);
    if (!hasDrivers_ || !db) return ' ';
    const int day = c.DayNo;
    SelectTag(c, kDriverSlot, ("DAY" + std::to_string(day)).c_str());
    int rc = shared::SeekForWrite(c, round, kDriverSlot, shared::EmptyKey::Seek);
    while ((rc == 0 || rc == 2) && !xb::d4eof(db)) {
        const std::string rec = shared::ReadRecord(c, kDriverSlot);
        if (FieldAt(rec, dr::DAY(day)) != round) break;
        if (FieldAt(rec, dr::ACTIVE) == "1")
            return static_cast<char>(ToInt(FieldAt(rec, dr::CODE)) + 32);
        rc = shared::Checked(c, kDriverSlot, xb::d4skip(db, 1));
    }
    return ' ';
}

// Checks the customer first, then takes back the round's existing sales if asked, then writes and
// prices the new lines, and last posts the money. Ledger and summary get the old totals reversed
// and the new ones in full, while the balance gets only the difference.
void ImportPrelim::PostCustomer(const std::string& cust, const std::vector<PrelimLine>& lines) {
    shared::Core& c = s_.core;
    const shared::ConfigRecords& cfg = s_.cfg;
    List2.Clear();
    for (const PrelimLine& l : lines) List2.AddItem(l.Prod + " " + l.Qty);

    const bool found = shared::SeekForWrite(c, cust, kCustSlot) == 0;
    // Copied at once, because the searches that follow reuse RecStr.
    s_.CustRec = c.RecStr;
    Label1[2].setCaption(cust + " " + FieldAt(s_.CustRec, cu::NAME));
    DoEvents();
    // A customer not on file would get sales lines and postings but no balance.
    if (!found) {
        skipped_.push_back(cust + " not in the customer file");
        return;
    }
    const std::string week = c.TransWeek;
    const int day = c.DayNo;
    const std::string tooLarge = QtyTooLarge(cust, lines);
    if (!tooLarge.empty()) {
        skipped_.push_back(tooLarge);
        return;
    }

    const std::string custRec = s_.CustRec;
    // Compared as text: periods up to "7" are ordinary customers, "8" and above contract ones.
    const bool contract = FieldAt(custRec, cu::INVPERIOD) > "7";
    // 0 is an ordinary customer, charged the line's price. 1 is a contract with charge-back,
    // charged the price plus the contract charge. 2 is a contract without it, charged the contract
    // charge alone. Charge-back counts from its start date, judged by the sales date.
    int mode = 0;
    if (contract)
        mode =
            cfg.Config3.ChargeBackOn() == "1" && salesYmd_ >= cfg.Config3.ChargeBackStart() ? 1 : 2;
    std::string account = cust;
    if (contract) {
        // A contract customer's money goes to one of five contra accounts, the first one when the
        // number is outside 1 to 5. Sales lines and the audit entry stay under the customer's own
        // code.
        const int n = ToInt(FieldAt(custRec, cu::CONTRAACCT));
        account = s_.ContraCodes[static_cast<std::size_t>(n >= 1 && n <= 5 ? n : 1)];
    }
    const std::string weekKey = cust + week;
    // The ledger takes the day in its own month, a contract customer's in its week's.
    const std::string salesDmy =
        shared::YmdToDmy(shared::SaleLedgerDate(week, salesYmd_, contract));

    // Taking back what the round's truck has recorded for the customer on the sales date.
    Totals back;
    // The paid marks of the lines the take-back frees, by key: the day's new line carries them,
    // so a week paid stays paid (or part paid, below, when the day now owes more).
    std::map<std::string, std::string> freedMarks;
    if (Check1[1].Value() == forms::vbChecked) {
        xb::Table* db = Db(c, kLineSlot);
        SelectTag(c, kLineSlot, "CCODE");
        int rc = shared::SeekForWrite(c, weekKey, kLineSlot);
        while ((rc == 0 || rc == 2) && db && !xb::d4eof(db)) {
            std::string line = shared::ReadRecord(c, kLineSlot);
            if (FieldAt(line, 2, 12) != weekKey) break;
            const long q = DayQty(line, day);
            // Lines of other rounds, and lines with nothing on this weekday, are passed over, so
            // the rest of the customer's week is untouched.
            if (FieldAt(line, ip::TRUCK) != round_ || q == 0) {
                rc = shared::Checked(c, kLineSlot, xb::d4skip(db, 1));
                continue;
            }
            const std::int32_t recNo = RecNo(c, kLineSlot);
            const std::string prod = FieldAt(line, ip::PRODCODE);
            // The line is priced by the terms stored in it, not by the customer's present ones, so
            // that the take-back follows the terms of the sale. The new lines further down load
            // the customer record instead.
            LoadPricing(s_, line, kSalesLine);
            AdjustQty(s_, prod, q, kProdSlot);
            GetPrice(s_, prod, salesYmd_, kPriceSlot);
            const std::string priced = CalcSaleLine(s_, q);
            back.Cost += Money(priced, 3);
            double amount = mode == 2 ? 0 : Money(priced, 0);
            double disc = Money(priced, 1);
            double tax = mode == 2 ? 0 : Money(priced, 2);
            if (mode != 0) {
                disc = 0;
                // Leaves its result in RecStr, amount in columns 1-8 and tax in 9-16. The sales
                // line is safe in its own variable and goes back into RecStr only before storing.
                GetContractVal2(s_, line, "");
                amount += NumVal(FieldAt(c.RecStr, 1, 8));
                tax += NumVal(FieldAt(c.RecStr, 9, 8));
            }
            back.Add(amount, disc, tax);
            if (truckBase_) AdjustTruck(s_, round_ + prod, -q, kTruckSlot, truckBase_);
            // Kept before the line is changed: it names the freed marks and is the place the loop
            // goes on from.
            const std::string oldKey = FieldAt(line, 2, 16) + FieldAt(line, ip::TRUCK);
            PutField(line, ip::QTY(day), "   ");
            const bool freed = LineEmpty(line);
            if (freed) {
                // Eight marks in a row, the line's own at position 0 and those of days 1 to 7
                // after it; the new line reads them back by the same positions.
                std::string& marks = freedMarks[oldKey];
                for (int d = 0; d <= 7; ++d)
                    marks += FieldAt(line, d == 0 ? ip::PAID : ip::DAYPAID(d));
                // The zero key makes the emptied record available, and the loop over the new lines
                // takes such records before appending.
                PutField(line, 2, 12, s_.ZeroKey);
            }
            c.RecStr = line;
            shared::StoreRecord(c, kLineSlot, recNo);
            // A freed line has left the week's keys: go on from where its old key stood.
            rc = freed ? shared::SeekForWrite(c, oldKey, kLineSlot)
                       : shared::Checked(c, kLineSlot, xb::d4skip(db, 1));
        }
    }
    // Whatever was taken back is posted back, so a take-back of cost alone reverses it too. The
    // balance takes the take-back and the new lines together below, in the week of the sales
    // date they were booked to.
    if (back.Any()) {
        // The signs are the reverse of the posting at the end, where cost goes in negative, so
        // taking back and importing the same sale cancel out in the ledger.
        UpDateGl(s_, -back.Total, -back.Tax, back.Cost, salesDmy);
        PostSummary(s_, account, salesYmd_, back, mode, -1);
    }

    // The preliminary lines into the week's lines, each priced for the sales date.
    Totals in;
    const char driver = RoundDriver(round_);
    for (const PrelimLine& l : lines) {
        const std::string prod = l.Prod;
        const long q = ToInt(l.Qty);
        SelectTag(c, kLineSlot, "CCODE");
        // Customer, week, product and round. A second preliminary line of the same product finds
        // the record the first one stored and adds to it.
        const std::string key = weekKey + prod + round_;
        std::string line;
        std::int32_t recNo = 0;
        long existing = 0;
        // The record's own columns are compared with the key as well, so that only an exact match
        // is added to.
        if (shared::SeekForWrite(c, key, kLineSlot) == 0 &&
            FieldAt(c.RecStr, 2, 16) + FieldAt(c.RecStr, 47, 2) == key) {
            line = shared::PadRight(c.RecStr, kLineWidth);
            recNo = RecNo(c, kLineSlot);
            existing = DayQty(line, day);
        } else {
            // With no line for the key, a record freed earlier is used again; if there is none,
            // recNo stays 0 and StoreRecord appends.
            if (shared::SeekForWrite(c, s_.ZeroKey, kLineSlot) == 0 &&
                FieldAt(c.RecStr, 2, 12) == s_.ZeroKey)
                recNo = RecNo(c, kLineSlot);
            line = shared::PadRight(" " + weekKey + prod, kLineWidth);
            if (const auto m = freedMarks.find(key); m != freedMarks.end())
                for (int d = 0; d <= 7; ++d)
                    PutField(line, d == 0 ? ip::PAID : ip::DAYPAID(d),
                             m->second.substr(static_cast<std::size_t>(d), 1));
        }
        // Adds to what the day already holds: 10 on file and 5 imported give " 15". QtyTooLarge
        // has made sure the sum fits the three columns.
        PutField(line, ip::QTY(day), shared::PadLeft(std::to_string(existing + q), 3));
        // Loaded afresh for every product, because s_.Pricing is worked on by the discount search
        // and then stored in the line by PutTerms.
        LoadPricing(s_, custRec, kCustomerRec);
        // A zero quantity leaves the line unstored and posts nothing.
        if (q == 0) continue;
        AdjustQty(s_, prod, -q, kProdSlot);
        GetDiscount(s_, kImportPrelimDiscount, prod);
        GetPrice(s_, prod, salesYmd_, kPriceSlot);
        // Prices the imported quantity alone; what the line already held was posted when it was
        // sold.
        const std::string priced = CalcSaleLine(s_, q);
        in.Cost += Money(priced, 3);
        double amount = Money(priced, 0), disc = Money(priced, 1), tax = Money(priced, 2);
        if (mode != 0) {
            // Blanked so that, without a contract level, column 9 cannot be read as a percent flag
            // left over from an earlier record.
            c.RecStr = std::string(9, ' ');
            double rate = 0;
            if (s_.ContractLevel != 0) {
                // Called with a key instead of a line, it gives the rate in columns 1-8 and "1" in
                // column 9 when the rate is a percentage.
                GetContractVal2(s_, "", cust + FieldAt(s_.ProdRec, pr::CODE) + salesYmd_);
                rate = NumVal(FieldAt(c.RecStr, 1, 8));
            }
            const bool percent = FieldAt(c.RecStr, 9, 1) == "1";
            const double litres = NumVal(FieldAt(s_.ProdRec, pr::LITRES));
            const double cents = s_.Pricing.SharedDisc;
            const double v = litres * static_cast<double>(q) / 100;
            // The rate either raises the cents per litre by a percentage or is added to them. With
            // 2 litres, quantity 10 and 50 cents, v is 0.2: a rate of 10 percent gives 1.1 x 50 x
            // 0.2 = 11.00, and a flat rate of 5 gives 55 x 0.2 = 11.00.
            double charge = percent ? (rate / 100 + 1) * cents * v : (cents + rate) * v;
            charge = shared::RoundCents(charge);
            // Tax is taken on the charge already rounded to cents: 11.00 at 10 percent gives 1.10.
            double chargeTax = shared::RoundCents(cartGst_ * charge / 100);
            // With charge-back the goods are charged as well: a price of 80.00 with tax 8.00 makes
            // 91.00 and 9.10 in the example above.
            if (mode == 1) {
                charge += amount;
                chargeTax += tax;
            }
            amount = charge;
            tax = chargeTax;
            disc = 0;
        }
        in.Add(amount, disc, tax);
        if (truckBase_) AdjustTruck(s_, round_ + prod, q, kTruckSlot, truckBase_);
        PutTerms(line, s_.Pricing, custRec, contract, round_);
        // A blank driver does not overwrite the one already stored for the day.
        if (driver != ' ') PutField(line, ip::DRIVER(day), std::string(1, driver));
        c.RecStr = line;
        shared::StoreRecord(c, kLineSlot, recNo);
    }

    // What the day's lines now come to less what they came to: an unchanged sale moves no
    // bucket, a changed one moves the week it is in (a smaller one pays that week first, then
    // the newer ones, as a credit of the week does).
    const double moved = shared::RoundCents(in.Total - back.Total);
    if (moved != 0) shared::AddToCustBal(c, account, moved, kCustSlot, salesYmd_);
    // A day raised in an account paid in full leaves it part paid: what it owes now is listed.
    if (mode == 0 && moved > 0)
        shared::MarkAddedToPaid(
            c, {.lines = kLineSlot, .linesCodeTag = kLineSlot}, cust, week, day,
            shared::UnpaidModeOf(custRec, s_.cfg.Config3.UnpaidMonthly() == "1"));
    // Posted in full and not as the difference, since the old totals were already reversed in full
    // above.
    UpDateGl(s_, in.Total, in.Tax, -in.Cost, salesDmy);
    PostSummary(s_, account, salesYmd_, in, mode, 1);
    // Only collected here; Command1_Click writes the entries after the commit.
    audit_.push_back(shared::AuditAmounts(cust, shared::auditop::ImpPS(prelimYmd_), salesYmd_,
                                          back.Total, in.Total));
}

}  // namespace pellmar
