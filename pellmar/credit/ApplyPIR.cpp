// The penalty-interest screen and its run.
#include "pellmar/credit/ApplyPIR.h"

#include <cstdint>

#include "pellmar/core/Postings.h"
#include "pellmar/core/Records.h"
#include "pellmar/core/State.h"
#include "platform/forms/Constants.h"
#include "platform/xbase/Calls.h"
#include "shared/postings/CustBalance.h"
#include "shared/postings/FormLock.h"
#include "shared/postings/SaveFailed.h"
#include "shared/postings/StockPostings.h"
#include "shared/records/RecordFields.h"
#include "shared/records/Tables.h"
#include "shared/records/WriteChecks.h"
#include "shared/schema/Tables.h"
#include "shared/text/DateHelpers.h"
#include "shared/text/TextHelpers.h"

namespace pellmar {

using namespace forms;
namespace adj = shared::schema::adjust;

namespace {

// Charges interest on overdue balances to the customers marked for it, in one pass over the
// customer table. The button handler takes the update lock, opens the tables, lets Charge do the
// postings, closes the tables and then commits. Charge works out the amount with PenaltyInterest,
// asks ChargedOn whether the date is already charged, and posts the adjustment, balance, ledger
// and summary together. The order matters: the tables are opened only under the lock and closed
// before the save is committed or reported as failed.
constexpr int kCustSlot = 1;
constexpr int kCrSlot = 2;
constexpr int kAdjSlot = 3;
constexpr int kLedSlot = 7;
constexpr int kSummarySlot = 13;
// The first of nine amounts of 8 characters each in the customer record, so they fill columns 373
// to 444.
constexpr int kAgedCol = 373;
constexpr int kPirCol = 460;
constexpr int kGraceCol = 459;
constexpr const char* kReason = "Penalty Interest";

constexpr const char* kExplain =
    "This function will calculate the Penalty Interest from Overdue Accounts and write this "
    "amount as a Penalty Interest Adjustment.  The amount will be the Penalty Interest Rate (%) "
    "set in Configure      ( main menu)  applied to the Balance after the 'Grace' period.";

// Whether the customer already has a penalty-interest adjustment dated date (other kinds of
// adjustment on that day do not count).
bool ChargedOn(shared::Core& c, const std::string& code, const std::string& date) {
    xb::Table* db = c.DbHandle[kAdjSlot];
    // The CUST tag is sought by code and date together, so the records of one customer and day
    // stand next to each other and the loop can stop at the first that differs. The comparison
    // starts at offset 1 because the code begins in column 2 of the record.
    const std::string key = code + date;
    if (shared::SeekForWrite(c, key, kAdjSlot, shared::EmptyKey::Seek) != 0) return false;
    while (!xb::d4eof(db)) {
        const std::string rec = shared::ReadRecord(c, kAdjSlot);
        if (rec.compare(1, key.size(), key) != 0) return false;
        if (shared::FieldAt(rec, adj::ADJTYPE) == "P") return true;
        if (shared::Checked(c, kAdjSlot, xb::d4skip(db, 1)) != 0) return false;
    }
    return false;
}

}  // namespace

double PenaltyInterest(std::string_view custRec, std::string_view grace, double rate) {
    double sum = 0;
    // Bucket k starts at column 373 + 8 * (k - 1). With 2 weeks of grace the sum runs from bucket
    // 3 at column 389 to bucket 9 at column 437. A grace of 0 takes all nine, and a grace of 9
    // takes none and gives 0.
    for (int k = shared::ToInt(grace) + 1; k <= 9; ++k)
        sum += shared::NumVal(shared::FieldAt(custRec, kAgedCol + 8 * (k - 1), 8));
    // 5200 is 100 for the percentage times 52 weeks: 1000.00 overdue at 10 percent gives 10000 /
    // 5200 = 1.923, rounded to 1.92 for the week.
    return shared::RoundCents(sum * rate / 5200);
}

ApplyPIR::ApplyPIR(State& s) : Form(s.core.Rt, "ApplyPIR"), s_(s) {
    setCaption("Apply Penalty Interest");
    Move(0, 0, 7140, 4200);
    setBorderStyle(vbFixedSingle);
    StdFont font;
    font.Name = "Arial";
    font.Size = 9.75;
    setFont(font);
    for (Control* c :
         std::initializer_list<Control*>{&Label1[0], &Text1[0], &Label3, &Label4, &Label5, &Label2,
                                         &Command1, &Command3, &Command2})
        c->setFont(font);

    Label1[0].setCaption(kExplain);
    Label1[0].setWordWrap(true);
    Label1[0].Move(120, 120, 6795, 1215);
    Label3.setCaption("Minimum amount  before P.I.R. applied $");
    Label3.Move(120, 1560, 3975, 285);
    Text1[0].Move(4200, 1500, 975, 345);
    Text1[0].setMaxLength(8);
    Label4.setCaption("This is minimum Penalty Interest");
    Label4.Move(4200, 1920, 2775, 495);
    Label5.setCaption("Date of Penalty Adjustment ");
    Label5.Move(120, 2520, 3975, 285);
    Label2.Move(4200, 2520, 1575, 285);
    Command1.setCaption("&Do It");
    Command1.Move(120, 3120, 1695, 495);
    Command3.setCaption("&Help");
    Command3.Move(2640, 3120, 1695, 495);
    Command2.setCaption("E&xit");
    Command2.Move(5160, 3120, 1695, 495);
    CommonDialog1.Move(4440, 3720, 375, 375);

    Command1.Click = [this] { Command1_Click(); };
    Command2.Click = [this] { Command2_Click(); };
    Command3.Click = [this] { Command3_Click(); };
}

void ApplyPIR::Form_Load() {
    // For display only: Charge reads the week's end date again from WeekRec when it runs.
    Label2.setCaption(shared::YmdToDmy(s_.core.WeekRec.WeekEndDate));
}

// The run: under the update lock (the arrow and hourglass while it is waited for), each marked
// customer due more than a cent and at least the minimum is charged once for the date.
void ApplyPIR::Command1_Click() {
    shared::Core& c = s_.core;
    setMousePointer(vbArrowHourglass);
    shared::UpdateLock lock = shared::LockForSave(c.DataDir, *this);
    // Without the lock nothing has been opened or changed, so only the mouse pointer needs putting
    // back.
    if (!lock) {
        setMousePointer(vbDefault);
        return;
    }
    setMousePointer(vbHourglass);
    const auto open = [&c](const char* name, int slot, const char* tag) {
        shared::OpenTable(c, name, slot, tag, slot, shared::OpenChecks::None);
    };
    open("customer", kCustSlot, "CODE");
    open("creditor", kCrSlot, "CODE");
    open("adjust", kAdjSlot, "CUST");
    open("genled", kLedSlot, "CODE");
    // The summary is optional. When it is not opened its handle stays null, which Charge tests
    // before posting to it.
    if (s_.cfg.Config1.SummaryOn() == "1") open("summary", kSummarySlot, "DATE");
    bool skipped = false;
    try {
        skipped = Charge();
    } catch (const shared::WriteFailed& e) {
        shared::CloseTables(c);
        shared::SaveFailed(lock, *this, e);
        return;
    }
    shared::CloseTables(c);
    // The completion messages come only after a successful commit, so a run that was not saved is
    // not announced as complete.
    if (!shared::CommitSave(lock, *this)) return;
    setMousePointer(vbDefault);
    if (skipped) MsgBox("Penalty Interest has been added for this date");
    MsgBox("Operation Complete");
}

// Walks the customers from the top. CustRec keeps the record as read before any posting, and both
// the buckets and the round used for the summary come from that copy.
bool ApplyPIR::Charge() {
    shared::Core& c = s_.core;
    xb::Table* cust = c.DbHandle[kCustSlot];
    if (!cust || !c.DbHandle[kCrSlot] || !c.DbHandle[kAdjSlot]) return false;
    const std::string date = c.WeekRec.WeekEndDate;
    const double minimum = shared::NumVal(Text1[0].Text());
    const double rate = shared::NumVal(s_.cfg.Config1.PirRate());
    bool skipped = false;
    int rc = shared::Checked(c, kCustSlot, xb::d4top(cust));
    while (rc == 0 && !xb::d4eof(cust)) {
        s_.CustRec = shared::ReadRecord(c, kCustSlot);
        const std::string code = shared::FieldAt(s_.CustRec, 2, 4);
        // A customer without a credit-control record, or whose mark is not "1", is passed over.
        // The grace digit is taken from RecStr straight after this seek, before the later seeks
        // can replace it.
        if (shared::SeekForWrite(c, code, kCrSlot, shared::EmptyKey::Seek) == 0 &&
            shared::FieldAt(c.RecStr, kPirCol, 1) == "1") {
            const double amount =
                PenaltyInterest(s_.CustRec, shared::FieldAt(c.RecStr, kGraceCol, 1), rate);
            // The minimum is compared with the interest, not with the overdue balance: with a
            // minimum of 5.00, interest of 4.99 is not charged.
            if (amount > 0.01 && amount >= minimum) {
                // Makes the run repeatable for the same date: customers already charged are left
                // alone and reported once at the end, while the others are still charged.
                if (ChargedOn(c, code, date)) {
                    skipped = true;
                } else {
                    // An adjustment record found under the key of zeros is taken over for the new
                    // charge by its record number. The number stays 0 when there is none.
                    std::int32_t recNo = 0;
                    if (shared::SeekForWrite(c, "00000000", kAdjSlot, shared::EmptyKey::Seek) == 0)
                        recNo = static_cast<std::int32_t>(xb::d4recNoLow(c.DbHandle[kAdjSlot]));
                    // Starts as blanks over the full width, so fields not set below are stored
                    // blank.
                    std::string rec(adj::kWidth, ' ');
                    shared::PutField(rec, adj::CUSTCODE, code);
                    shared::PutField(rec, adj::DATE, date);
                    shared::PutField(rec, adj::ADJTOTAL, shared::FormatMoney(amount, 8));
                    shared::PutField(rec, adj::ADJREASON, shared::PadRight(kReason, 19));
                    shared::PutField(rec, adj::ADJTYPE, "P");
                    shared::PutField(rec, adj::NUM, NextNumber(s_, 3, 1));
                    // StoreRecord has no parameter for the record itself; it is handed over in
                    // RecStr, which the seeks above have used in the meantime.
                    c.RecStr = rec;
                    shared::StoreRecord(c, kAdjSlot, recNo);
                    // Works on the same customer slot the loop is walking, so that slot must still
                    // stand on this customer afterwards for the skip below to reach the next one.
                    shared::AddToCustBal(c, code, amount, kCustSlot, date);
                    // Both ledger accounts are posted with the same date and the same positive
                    // amount, so a change to one posting has to be matched in the other.
                    PostLedger(s_, "2140", date, kLedSlot, amount);
                    PostLedger(s_, "4010", date, kLedSlot, amount);
                    // The charge is an adjustment of the day and round, without GST.
                    if (c.DbHandle[kSummarySlot])
                        shared::UpdateSummary(c, kSummarySlot,
                                              date + shared::FieldAt(s_.CustRec, 31, 2),
                                              std::string(24, ' ') + shared::FormatMoney(amount, 8));
                }
            }
        }
        // The skip is checked like the writes. A status other than 0 ends the pass, and so does
        // the end of the table.
        rc = shared::Checked(c, kCustSlot, xb::d4skip(cust, 1));
    }
    return skipped;
}

void ApplyPIR::Command2_Click() {
    Unload();
}

void ApplyPIR::Command3_Click() {
    CommonDialog1.setHelpFile("\\vidi32\\pir.hlp");
    CommonDialog1.setHelpCommand(3);
    CommonDialog1.ShowHelp();
}

}  // namespace pellmar
