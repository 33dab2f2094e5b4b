// The supplier list: its screen, the trial balance, the full details and the aged balances.
#include "vezo/suppliers/SuppList.h"

#include <array>

#include "platform/forms/Constants.h"
#include "platform/xbase/Calls.h"
#include "shared/records/RecordFields.h"
#include "shared/records/Tables.h"
#include "shared/reports/ReportText.h"
#include "shared/schema/Tables.h"
#include "shared/text/DateHelpers.h"
#include "shared/text/TextHelpers.h"
#include "vezo/core/Slots.h"
#include "vezo/core/State.h"

namespace vezo {

namespace {

namespace sup = shared::schema::supplier;
namespace pay = shared::schema::spayment;
using shared::FieldAt;
using shared::FormatMoney;

constexpr int kReportNo = 21;
constexpr int kSuppSlot = 1;

// Turns stored text into report text before padding it, so the padding is measured on what is
// printed and the columns stay in line.
std::string Stored(const std::string& text, int width) {
    return shared::PadRight(shared::ReportText(text), width);
}

// " " + code + "  " + name (25) + " ": how each line of the three reports begins.
std::string Lead(const std::string& rec) {
    return " " + FieldAt(rec, sup::CODE) + "  " + Stored(FieldAt(rec, sup::NAME), 25) + " ";
}

// The first day of the month months before the month of ymd, as yyyymmdd.
std::string MonthStart(const std::string& ymd, int months) {
    // Works on the month number alone and borrows years until it is back in 1 to 12. For
    // "20240115" and 2 months, 1 - 2 = -1 becomes 11 and the year 2023, giving "20231101".
    int y = shared::ToInt(ymd.substr(0, 4)), m = shared::ToInt(ymd.substr(4, 2)) - months;
    while (m < 1) {
        m += 12;
        --y;
    }
    return shared::IntZeroPad(std::to_string(y), 4) + shared::IntZeroPad(std::to_string(m), 2) +
           "01";
}

}  // namespace

// Run is declared before s_ in the class and so is built first, which is why it is given the
// parameter s and not the member.
SuppList::SuppList(State& s) : Form(s.core.Rt, "SuppList"), Run(s, *this, kReportNo), s_(s) {
    setCaption("Supplier List");
    setKeyPreview(true);
    setBorderStyle(forms::vbFixedSingle);
    Move(0, 0, 5400, 3480);
    Frame1.setCaption("Report Type");
    Frame1.Move(240, 120, 2415, 975);
    const char* types[2] = {"Trial Balance", "Full Details"};
    for (int i = 0; i < 2; ++i) {
        Option1[i].setCaption(types[i]);
        // Each pair of options is placed inside its own frame, so the positions given next are
        // measured within the frame and report type and output are chosen independently.
        Option1[i].setContainer(&Frame1);
        Option1[i].Move(120, 300 + i * 300, 2055, 255);
    }
    Option1[0].setValue(true);
    Check1.setCaption("Aged Balances");
    Check1.Move(2880, 240, 1935, 255);
    Check1.setValue(forms::vbChecked);
    Frame2.setCaption("Output");
    Frame2.Move(240, 1200, 2415, 975);
    const char* outputs[2] = {"Screen", "Printer"};
    for (int i = 0; i < 2; ++i) {
        Option2[i].setCaption(outputs[i]);
        Option2[i].setContainer(&Frame2);
        Option2[i].Move(120, 300 + i * 300, 2055, 255);
    }
    Option2[0].setValue(true);
    Command1.setCaption("&Produce Report");
    Command1.Move(240, 2400, 1575, 495);
    Command2.setCaption("&Display");
    Command2.Move(1920, 2400, 1455, 495);
    Command3.setCaption("E&xit");
    Command3.Move(3600, 2400, 1215, 495);
    Command1.Click = [this] { Command1_Click(); };
    Command2.Click = [this] { Command2_Click(); };
    Command3.Click = [this] { Unload(); };
}

void SuppList::Form_Load() {
    shared::Core& c = s_.core;
    c.ReportNo = kReportNo;
    // Opened by CODE, which sets the order of suppliers in the three reports. For the transaction
    // tables below, one number from tables_ serves as both table slot and tag slot, and the same
    // tables_ is handed to WalkSupplier.
    shared::OpenTable(c, "supplier", kSuppSlot, "CODE", 1);
    shared::OpenTable(c, "product", 2, "CODE", 2);
    shared::OpenTable(c, "prdprice", 3, "CODE", 3);
    shared::OpenTable(c, "sadjust", tables_.adjust, "CODE", tables_.adjust);
    shared::OpenTable(c, "purchase", tables_.purchase, "CODEDATE", tables_.purchase);
    shared::OpenTable(c, "purcred", tables_.purcred, "CODEDATE", tables_.purcred);
    shared::OpenTable(c, "spayment", tables_.payment, "CODE", tables_.payment);
    shared::OpenTable(c, "Sinvoice", tables_.invoice, "CODE", tables_.invoice);
    // Must follow the opening of spayment, whose record width it reads. Over 28 characters means
    // the layout with the wide amount, and PaymentAmount needs to know which one it is given.
    tables_.widePayments =
        xb::d4recWidth_v(c.DbHandle[static_cast<std::size_t>(tables_.payment)]) > 28;
}

void SuppList::Form_QueryUnload(int& Cancel, int /*UnloadMode*/) {
    // Setting Cancel keeps the form open, so Form_Unload isn't reached and the tables stay open
    // for the report.
    if (Run.AskStop()) Cancel = 1;
}

void SuppList::Form_Unload(int& /*Cancel*/) {
    CloseTables(s_);
}

void SuppList::Form_KeyDown(int& KeyCode, int /*Shift*/) {
    if (KeyCode == forms::vbKeyEscape) {
        // The key is cleared once handled so that the control with the focus doesn't act on it as
        // well.
        KeyCode = 0;
        Unload();
    } else if (KeyCode == forms::vbKeyF2) {
        KeyCode = 0;
        Command1_Click();
    }
}

void SuppList::Command1_Click() {
    // F2 also leads here, so the test stops a second report from being started while one is still
    // being written.
    if (Run.Running()) return;
    s_.core.ReportNo = kReportNo;
    const bool aged = Check1.Value() == forms::vbChecked;
    // The number passed is the first one in the layout line of the report that follows: 8 for the
    // aged balances, 10 for the other two. If Begin refuses, nothing is written and Finish isn't
    // called.
    if (!Run.Begin(aged ? 8 : 10)) return;
    // The aged balances box takes precedence: while it is ticked, the choice between trial balance
    // and full details has no effect.
    if (aged)
        AgedBal();
    else if (Option1[0].Value())
        TrialBalance();
    else
        FullDetails();
    Run.Finish();
    Command2.SetFocus();
}

// Balances come from the supplier records as stored and aren't recalculated from transactions,
// unlike in AgedBal. The payments table is used just to find each supplier's latest payment.
void SuppList::TrialBalance() {
    shared::Core& c = s_.core;
    Run.Header(
        "10 85  2 4  825 3414 4910 6010 7110", " Trial Balance ",
        std::string(49, ' ') + "Last Paid  Last Paid",
        " Code  Name" + std::string(22, ' ') + "Telephone      Date       Amount     Balance ");
    xb::Table* sp = c.DbHandle[static_cast<std::size_t>(tables_.payment)];
    xb::Table* t = c.DbHandle[kSuppSlot];
    double total = 0;
    for (int rc = xb::d4top(t); rc == 0; rc = xb::d4skip(t, 1)) {
        const std::string rec = shared::ReadRecord(c, kSuppSlot);
        const std::string code = FieldAt(rec, sup::CODE);
        // The last payment: just after the supplier's last key, one record back.
        std::string lastPaid(21, ' ');
        // Payment keys continue after the code with digits of the date, and "x" sorts after
        // digits. For supplier 0012 the key "0012xxxx" therefore falls behind all its payments and
        // the seek stops on the next supplier's first one.
        int pr = xb::d4seek(sp, code + "xxxx");
        // One record back is then the latest payment. When the seek runs off the end there is no
        // next supplier, so the last record in the file is the candidate.
        pr = pr == xb::kEof ? xb::d4bottom(sp) : xb::d4skip(sp, -1);
        if (pr == 0) {
            const std::string p = shared::ReadRecord(c, tables_.payment);
            // A supplier without payments steps back onto someone else's record, so the code is
            // checked. Otherwise lastPaid keeps its 21 blanks, the width of a 10-character date
            // and an 11-character amount.
            if (FieldAt(p, pay::CODE) == code)
                lastPaid = shared::YmdToDmy(FieldAt(p, pay::DATE)) +
                           FormatMoney(supp::PaymentAmount(p, tables_.widePayments), 11);
        }
        const double balance = shared::NumVal(FieldAt(rec, sup::BALANCE));
        total += balance;
        Run.Print(Lead(rec) + Stored(FieldAt(rec, sup::PHONE), 14) + " " + lastPaid +
                  FormatMoney(balance, 11));
    }
    Run.Print("# 2" + std::string(140, '-'));
    // 70 + 10 ends at column 80, as does a supplier's line (33+14+1+21+11), so the total lines up
    // on the right.
    Run.Print(std::string(70, ' ') + FormatMoney(total, 10));
}

// Prints four lines for each supplier, the last one blank to separate it from the next. The
// balance is the stored one, and no total is kept.
void SuppList::FullDetails() {
    shared::Core& c = s_.core;
    Run.Header("10 85  2 4  825 3414 4914 6410", " Full Details ", " ",
               " Code  Name" + std::string(22, ' ') + "Telephone      Fax            Balance ");
    xb::Table* t = c.DbHandle[kSuppSlot];
    for (int rc = xb::d4top(t); rc == 0; rc = xb::d4skip(t, 1)) {
        const std::string rec = shared::ReadRecord(c, kSuppSlot);
        Run.Print(Lead(rec) + Stored(FieldAt(rec, sup::PHONE), 14) + " " +
                  Stored(FieldAt(rec, sup::FAX), 13) + " " +
                  FormatMoney(shared::NumVal(FieldAt(rec, sup::BALANCE)), 11));
        Run.Print("# 5 Address " + Stored(FieldAt(rec, sup::ADDR1), 25) + " " +
                  Stored(FieldAt(rec, sup::ADDR2), 25) + "  A.B.N  " +
                  Stored(FieldAt(rec, sup::ABN), 11));
        Run.Print("# 5   Contact " + Stored(FieldAt(rec, sup::CONTACT), 19));
        Run.Print(" ");
    }
}

// The aged balances: each supplier's transactions in the bucket of their date, from the first
// days of this month and the two before (dates after today count as current).
void SuppList::AgedBal() {
    shared::Core& c = s_.core;
    Run.Header(" 8 97  2 4  825 34 5 4011 5111 6211 7311 8411",
               " Aged Supplier Balance at " + shared::YmdToDmy(s_.Today), "",
               " Code  Name" + std::string(22, ' ') +
                   "Terms     Current  30 Days    60 Days   90 Days   Balance ");
    // On 15 March 2024 these are 20240301, 20240201 and 20240101. A transaction of 20 January goes
    // in the third bucket and one of 31 December 2023, or any older, in the fourth.
    const std::array<std::string, 3> starts = {MonthStart(s_.Today, 0), MonthStart(s_.Today, 1),
                                               MonthStart(s_.Today, 2)};
    std::array<double, 4> grand{};
    xb::Table* t = c.DbHandle[kSuppSlot];
    for (int rc = xb::d4top(t); rc == 0; rc = xb::d4skip(t, 1)) {
        const std::string rec = shared::ReadRecord(c, kSuppSlot);
        std::array<double, 4> b{};
        // WalkSupplier hands over the supplier's transactions one by one and the callback adds
        // each value with its sign, so a bucket can be negative. The filter accepts every
        // transaction.
        supp::WalkSupplier(
            s_, tables_, FieldAt(rec, sup::CODE), "", [](const std::string&) { return true; },
            [&](const supp::Transaction& tr) {
                // The starts run from newest to oldest, so the first one not after the date
                // decides the bucket. Reordering the tests would put recent dates in older
                // buckets.
                const std::size_t i = tr.date >= starts[0]   ? 0
                                      : tr.date >= starts[1] ? 1
                                      : tr.date >= starts[2] ? 2
                                                             : 3;
                b[i] += tr.value;
            });
        static const char* const kTerms[] = {"COD  ", "30d  ", "60d  ", "90+d "};
        const int terms = shared::ToInt(FieldAt(rec, sup::TERMS));
        // Terms outside 0 to 3 print five blanks, as wide as the other labels, so the amounts
        // don't shift.
        const std::string label = terms >= 0 && terms <= 3 ? kTerms[terms] : "     ";
        std::string line = Lead(rec) + label;
        for (std::size_t i = 0; i < 4; ++i) {
            line += FormatMoney(b[i], 11);
            grand[i] += b[i];
        }
        // The balance is the sum of the four buckets, not the supplier's stored BALANCE, so it can
        // differ from the trial balance.
        Run.Print(line + FormatMoney(b[0] + b[1] + b[2] + b[3], 11));
    }
    Run.Print("# 2" + std::string(170, '-'));
    // 38 is the 33 characters of Lead plus the 5 of the terms label. The totals then use the same
    // width of 11 as the buckets above them.
    std::string totals(38, ' ');
    for (double g : grand) totals += FormatMoney(g, 11);
    Run.Print(totals + FormatMoney(grand[0] + grand[1] + grand[2] + grand[3], 11));
}

void SuppList::Command2_Click() {
    if (Run.Running()) return;
    // The report number is shared state that other report forms set too, so it is set again before
    // the report is shown.
    s_.core.ReportNo = kReportNo;
    Run.Display(Option2[0].Value());
}

}  // namespace vezo
