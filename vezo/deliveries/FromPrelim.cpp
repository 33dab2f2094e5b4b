// The orders list's run sheet of one day from the preliminary sales into report file 42: per
// customer its prelim lines of the day, in quantities or crates and units, with prices, the
// customer's daily message and a notice for a suspended customer. Reads customer (1), product
// (2), prdprice (3), prelim (5), creditor (13), cmessage (16) and discount (25).
#include "platform/forms/Constants.h"
#include "platform/xbase/Calls.h"
#include "shared/records/RecordFields.h"
#include "shared/records/Tables.h"
#include "shared/reports/ReportFile.h"
#include "shared/reports/ReportText.h"
#include "shared/schema/Tables.h"
#include "shared/text/DateHelpers.h"
#include "shared/text/TextHelpers.h"
#include "vezo/core/State.h"
#include "vezo/deliveries/OrdList.h"

namespace vezo {

namespace cu = shared::schema::customer;
namespace pl = shared::schema::prelim;
namespace pr = shared::schema::product;
namespace cm = shared::schema::cmessage;

namespace {

constexpr int kCustSlot = 1, kProdSlot = 2, kPrelimSlot = 5, kMsgSlot = 16;

}  // namespace

// Checks the customer codes, opens the report and writes its heading, then has Walk pass each
// customer to the callback, which prints the suspension notice or calls PrelimCustomer. The
// refusals return before Busy, the pointer and the label are touched, so they have nothing to
// undo.
void OrdList::FromPrelim() {
    if (s_.Busy != 0) return;
    shared::Core& c = s_.core;
    // The code boxes read as leaving them would (empty is "0000"); the report file is opened
    // only once both codes are known, so that a refused run leaves it as it was.
    const std::string from = shared::PadCode(Text1[1].Text(), 4);
    const std::string to = shared::PadCode(Text1[2].Text(), 4);
    // The seeks below go through the selected tag, so it must be set before the codes are looked
    // up.
    xb::d4tagSelect(c.DbHandle[kCustSlot], c.TagHandle[8]);
    std::string message;
    // "0000" stands for an open end and is not looked up. The field comparison also rejects a seek
    // that lands on another customer's record.
    for (const std::string& code : {from, to})
        if (code != "0000" && (shared::SeekRecord(c, code, kCustSlot) != 0 ||
                               shared::FieldAt(c.RecStr, cu::CODE) != code))
            message = "Customer Not Found!";
    if (message.empty() && shared::OpenReportFile(env_, 42) != 0)
        message = shared::ReportBusyText(env_, "Report is being produced by another user!");
    if (!message.empty()) {
        MsgBox(message);
        return;
    }
    setMousePointer(forms::vbHourglass);
    s_.Busy = 1;
    Label1[0].setVisible(true);
    Run r = Prepare();
    // Only the first ticked weekday counts; later ticks are ignored. Day stays 0 when none is
    // ticked, which keyDay turns into 1 and the column heading shows as no weekday name.
    int day = 0;
    for (int d = 1; d <= 7 && day == 0; ++d)
        if (Selected(d)) day = d;
    r.keyDay = day == 0 ? 1 : day;
    r.tag = Option3.Value() ? r.keyDay : Option4.Value() ? 8 : 9;
    // PeriodFrom is day 1: from 20240304, day 3 gives 20240306. PrelimCustomer seeks and compares
    // with this date, so it must be set before Walk.
    s_.PeriodTo = shared::AddDays(s_.PeriodFrom, day - 1);
    // One flag picks the layout line, the quantity text and the column of the total; the three
    // must agree.
    const bool crates = Check3[3].Value() == forms::vbChecked;
    os::FileTable& files = c.Files;
    // The layout line comes first and three heading lines follow, the same order as in the docket
    // run.
    files.print(1, shared::IntPadLeft(std::to_string(env_.rep.FontCode), 2) +
                       (crates ? " 80  825 37 2 39 4 45 4 49 5 57 6 63 6 69 6"
                               : " 80  825 33 6 39 6 45 6 51 6 57 6 63 6 69 6"));
    files.print(1, " Preliminary  Sales    ");
    files.print(1, RoundText(r) + ".  For " + shared::YmdToDmy(s_.PeriodTo) + ".");
    files.print(1, std::string(7, ' ') + "Product" + std::string(18, ' ') +
                       (day == 0 ? "" : "   " + s_.DayName[static_cast<std::size_t>(day)]));
    // A return inside the callback leaves only this customer.
    Walk(r, [&](const std::string& cust) {
        if (shared::FieldAt(cust, cu::SUSPENDED) == "1") {
            // A suspended customer never gets product lines; the notice itself appears only with
            // this box ticked.
            if (Check1[3].Value() != forms::vbChecked) return;
            files.print(1, "");
            files.print(1, "#1  Customer : " + shared::FieldAt(cust, cu::CODE) + "  " +
                               shared::ReportText(shared::FieldAt(cust, cu::NAME)));
            files.print(1, "#5   ****** SUSPENDED ******");
            files.print(1, "");
            return;
        }
        PrelimCustomer(r, cust, crates);
    });
    // The file is closed before its index is built, as in the docket run.
    files.close(1);
    shared::CreateRepIndex(env_);
    Label1[0].setVisible(false);
    s_.Busy = 0;
    setMousePointer(forms::vbDefault);
    Command2.SetFocus();
}

// Reads the customer's prelim records for PeriodTo in one pass, filters each by group, quantity
// and round, and prints and prices those kept. The daily message and the total follow the lines.
void OrdList::PrelimCustomer(const Run& r, const std::string& cust, bool crates) {
    shared::Core& c = s_.core;
    os::FileTable& files = c.Files;
    const std::string code = shared::FieldAt(cust, cu::CODE);
    const bool prices = Check1[1].Value() == forms::vbChecked;
    double total = 0;
    bool header = false;
    xb::Table* t = c.DbHandle[kPrelimSlot];
    // A key that is not found leaves the table on the next record or at its end. In the first case
    // the comparison inside the loop stops at once, so a customer without lines prints none.
    // Stopping at the first mismatch relies on an order that keeps one customer's lines of a date
    // together.
    if (xb::d4seek(t, code + s_.PeriodTo) == 0 || !xb::d4eof(t)) {
        for (; !xb::d4eof(t); xb::d4skip(t, 1)) {
            const std::string p = shared::ReadRecord(c, kPrelimSlot);
            if (shared::FieldAt(p, pl::CUSTCODE) != code ||
                shared::FieldAt(p, pl::DATE) != s_.PeriodTo)
                break;
            // The lookups, heading and pricing below may move the table, so the loop returns to
            // this record number before it skips on.
            const long rec = xb::d4recNoLow(t);
            const std::string prodCode = shared::FieldAt(p, pl::PRODCODE);
            // A product that is not found is left blank, so the line never shows the previous
            // product's description.
            std::string prod(pr::kWidth, ' ');
            if (shared::SeekRecord(c, prodCode, kProdSlot) == 0) prod = c.RecStr;
            const bool found = shared::FieldAt(prod, pr::CODE) == prodCode;
            bool keep = true;
            if (r.groupsOn) {
                const std::string g = shared::FieldAt(prod, pr::GROUP);
                const bool in = std::find(r.groups.begin(), r.groups.end(), g) != r.groups.end();
                // Excluding drops the listed groups and also products that were not found;
                // otherwise only products of a listed group stay.
                keep = !(r.exclude ? (!found || in) : !in);
            }
            const long q = shared::ToInt(shared::FieldAt(p, pl::PRELIMQTY));
            if (q == 0 && Check1[0].Value() != forms::vbChecked) keep = false;
            // Round 0 or less takes the lines of all rounds.
            if (r.round > 0 && shared::ToInt(shared::FieldAt(p, pl::ROUND)) != r.round)
                keep = false;
            if (keep) {
                std::string line =
                    std::string(7, ' ') + shared::ReportText(shared::FieldAt(prod, pr::DESCRIPTN));
                if (crates) {
                    // With 12 units to a crate, 50 prints as 4 crates and 2 units. A product
                    // without a crate size would divide by zero, so it shows 0 crates and all 50
                    // as units.
                    const long u = shared::ToInt(shared::FieldAt(prod, pr::UNITSCRATE));
                    line += "    Cr " + shared::IntPadLeft(std::to_string(u ? q / u : 0), 3) +
                            "  Unit" + shared::IntPadLeft(std::to_string(u ? q % u : q), 5);
                } else {
                    line += shared::IntPadLeft(shared::FieldAt(p, pl::PRELIMQTY), 6);
                }
                // The heading waits for the first line kept, so a customer whose lines are all
                // filtered out gets no heading.
                if (!header) {
                    PrintCustHead(r, cust);
                    header = true;
                }
                // Zero and negative quantities are printed without a value and do not enter the
                // total.
                if (prices && q > 0) {
                    const double v = PriceOrderLine(cust, prodCode, q);
                    total += v;
                    // In the crates layout the value stands in the last column (69, 6).
                    if (crates)
                        line = shared::PadRight(line, 68) + shared::FormatMoney(v, 6);
                    else
                        line += std::string(6, ' ') + shared::FormatMoney(v, 6);
                }
                files.print(1, line);
            }
            xb::d4goLow(t, rec, 0);
        }
    }
    // The message is sought by customer and date code, and the code is compared again so that
    // another customer's text is not printed.
    if (Check3[5].Value() == forms::vbChecked &&
        shared::SeekRecord(c, code + shared::MessageDateCode(s_.PeriodTo), kMsgSlot) == 0 &&
        shared::FieldAt(c.RecStr, cm::CODE) == code)
        files.print(1, "# 5" + shared::ReportText(shared::FieldAt(c.RecStr, cm::MSGTEXT)));
    // The total stays 0 with prices off, and then no line is written. With crates, 62 blanks and
    // the six characters of "Total " put the amount at column 69, under the line values; without
    // crates 38 and 6 put it at 45.
    if (total != 0)
        files.print(1,
                    std::string(crates ? 62 : 38, ' ') + "Total " + shared::FormatMoney(total, 6));
}

}  // namespace vezo
