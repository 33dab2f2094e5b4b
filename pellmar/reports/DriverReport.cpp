// Report 96 of the driver report form. Round by round, every customer with a driver percentage
// adds the days of its sales lines of that truck dated within the period: a priced line its
// amount and its margin (amount less discount less cost, each day priced on its own date), a
// contract line its litres at the line's contract cents per litre as both; the driver of the
// day's sale (its driver character, 0 for none) takes the percentage of the margin.
#include <string>

#include "pellmar/core/Pricing.h"
#include "pellmar/core/State.h"
#include "pellmar/reports/DrivRep.h"
#include "pellmar/reports/ReportRun.h"
#include "platform/xbase/Calls.h"
#include "shared/pricing/Pricing.h"
#include "shared/records/DateEntry.h"
#include "shared/records/RecordFields.h"
#include "shared/records/Tables.h"
#include "shared/reports/ReportText.h"
#include "shared/schema/Tables.h"
#include "shared/text/DateHelpers.h"
#include "shared/text/TextHelpers.h"

namespace pellmar {

namespace cu = shared::schema::customer;
namespace ip = shared::schema::invprod;
namespace cr = shared::schema::creditor;
namespace dr = shared::schema::driver;
namespace pr = shared::schema::product;

namespace {
constexpr int kReportNo = 96;
constexpr int kCustSlot = 1;
constexpr int kProdSlot = 2;
constexpr int kPriceSlot = 3;
constexpr int kLineSlot = 4;
constexpr int kCreditorSlot = 7;
constexpr int kDriverSlot = 14;

// The driver number of a day's driver character; anything outside 0-99 (a blank is 0) is 0.
int DriverNo(char ch) {
    // A blank (32) gives 0, '!' gives 1 and 'A' (65) gives 33. The cast to unsigned char keeps
    // codes above 127 positive where char is signed.
    const int n = static_cast<unsigned char>(ch) - 32;
    // The result indexes the hundred driver totals in DriverFigures, so it has to stay within 0 to
    // 99.
    return n < 0 || n > 99 ? 0 : n;
}
}  // namespace

// Works round by round: it walks the customer table, lets AddCustomer gather each customer's days
// into one DriverFigures, then has WriteRound print that round. The figures start empty for each
// round, so a driver working two rounds gets a line under both.
void DrivRep::Command1_Click() {
    if (!ReportRun::Idle(s_)) return;
    shared::Core& c = s_.core;
    // A percentage typed here applies to every customer; 0 or blank leaves each customer to the
    // percentage in its creditor record.
    const int p0 = shared::ToInt(Text1[4].Text());
    if (shared::RTrim(Text1[2].Text()).empty() || shared::RTrim(Text1[3].Text()).empty()) {
        MsgBox("Need Date!");
        return;
    }
    ReportRun run(s_, *this, kReportNo);
    if (!run.Open()) return;
    // Each product and day priced is read once a run.
    const shared::PriceMemoRun prices(s_.PriceMemo);
    // Stored as yyyymmdd text, so AddCustomer can compare days with these limits as plain strings.
    s_.PeriodFrom = shared::DmyToYmd(Text1[2].Text(), shared::BlankDate::ByPosition);
    s_.PeriodTo = shared::DmyToYmd(Text1[3].Text(), shared::BlankDate::ByPosition);
    // Must precede the rounds, because the seek key in AddCustomer ends in c.TransWeek.
    shared::SetWeekOf(c, s_.PeriodFrom);
    Label5.setVisible(true);
    run.Start(9, {" 9 84  225 30 9 40 9 50 9",
                  " Driver Report  " + Text1[2].Text() + " to " + Text1[3].Text(),
                  "#05 Round " + Text1[0].Text() + " to " + Text1[1].Text(),
                  " Driver" + std::string(22, ' ') + "Total      Margin    Drv Am't"});
    xb::Table* customers = c.DbHandle[kCustSlot];
    const int last = shared::ToInt(Text1[1].Text());
    // Both ends are included. A first round above the last runs no pass, and the report then holds
    // just its heading.
    for (int r = shared::ToInt(Text1[0].Text()); r <= last; ++r) {
        // Padded to two characters because it is compared as text with the line's truck field:
        // round 7 becomes " 7".
        const std::string R = shared::PadLeft(std::to_string(r), 2);
        DriverFigures f;
        bool stopped = false;
        // Without a customer table rc starts at 3, so the walk is skipped.
        for (int rc = customers ? xb::d4top(customers) : 3; rc == 0 && !xb::d4eof(customers);
             rc = xb::d4skip(customers, 1)) {
            // Kept in the shared state because AddCustomer takes the customer's code from there.
            s_.CustRec = shared::ReadRecord(c, kCustSlot);
            Label5.setCaption("R " + R + " " + shared::FieldAt(s_.CustRec, cu::NAME));
            DoEvents();
            // DoEvents has just let clicks through, so a stop request can arrive here. The round's
            // figures gathered so far are still written before the outer loop ends.
            if (s_.Busy == -1) {
                stopped = true;
                break;
            }
            const std::string code = shared::FieldAt(s_.CustRec, cu::CODE);
            int pct = p0;
            // The creditor record is found by the customer's own code. With no such record the
            // percentage stays 0 and the customer is left out.
            if (pct == 0 && shared::SeekRecord(c, code, kCreditorSlot, shared::EmptyKey::Seek) == 0)
                pct = shared::ToInt(shared::FieldAt(c.RecStr, cr::DRIVERPCT));
            if (pct != 0) AddCustomer(R, pct, f);
        }
        WriteRound(run, R, f);
        if (stopped) break;
    }
    run.Close();
    Label5.setCaption(" Creating Index ..");
    DoEvents();
    run.Finish(Command2);
    Label5.setVisible(false);
}

void DrivRep::AddCustomer(const std::string& R, int pct, DriverFigures& f) {
    shared::Core& c = s_.core;
    xb::Table* lines = c.DbHandle[kLineSlot];
    if (!lines) return;
    const std::string code = shared::FieldAt(s_.CustRec, cu::CODE);
    // The key is customer plus week, so the walk begins in the week of the period's start. Result
    // 2 is taken like 0, since that exact week may have no line; the test below then decides
    // whether the record found belongs to this customer.
    for (int rc = shared::SeekRecord(c, code + c.TransWeek, kLineSlot, shared::EmptyKey::Seek);
         (rc == 0 || rc == 2) && !xb::d4eof(lines); rc = xb::d4skip(lines, 1)) {
        const std::string line = shared::ReadRecord(c, kLineSlot);
        const std::string weekStart = shared::FieldAt(line, ip::DATE);
        if (shared::FieldAt(line, ip::CUSTCODE) != code || weekStart > s_.PeriodTo) break;
        if (shared::FieldAt(line, ip::TRUCK) != R) continue;
        const std::string prod = shared::FieldAt(line, ip::PRODCODE);
        // Compared as text, so "8" marks a contract line and "7" a priced one.
        const bool contract = shared::FieldAt(line, ip::INVOICE_CO) > "7";
        double litres = 0;
        double cents = 0;
        // A contract product that is not found leaves litres at 0, and the line then adds nothing.
        if (contract) {
            if (shared::SeekRecord(c, prod, kProdSlot, shared::EmptyKey::Seek) == 0)
                litres = shared::NumVal(shared::FieldAt(c.RecStr, pr::LITRES));
            cents = shared::CentsOfParts(line, 64, 67);
        } else {
            // The line's pricing is loaded once, while GetPrice below runs for each day because
            // the price depends on the date.
            LoadPricing(s_, line, kSalesLine);
        }
        // Day 1 is the week's start date itself, hence d - 1. The first and last weeks can reach
        // outside the period, so each day is tested by itself.
        for (int d = 1; d <= 7; ++d) {
            const std::string day = shared::AddDays(weekStart, d - 1);
            if (day < s_.PeriodFrom || day > s_.PeriodTo) continue;
            const int q = shared::ToInt(shared::FieldAt(line, ip::QTY(d)));
            if (q == 0) continue;
            const int n = DriverNo(shared::FieldAt(line, ip::DRIVER(d))[0]);
            double margin;
            if (contract) {
                // Cents become dollars: 10 units of 2 litres at 5 cents give 10 * 2 * 5 / 100 =
                // 1.00.
                margin = q * litres * cents / 100;
                f.Sales[n] += margin;
            } else {
                GetPrice(s_, prod, day, kPriceSlot);
                // The result is text with figures at fixed positions: amount at 1, discount at 9
                // and cost at 25.
                const std::string sale = CalcSaleLine(s_, q);
                const double amount = shared::FieldVal(sale, 1);
                margin = amount - shared::FieldVal(sale, 9) - shared::FieldVal(sale, 25);
                f.Sales[n] += amount;
            }
            // pct is a whole percentage: 5 on a margin of 40.00 pays 2.00. A negative margin
            // lowers the driver's amount.
            f.Amount[n] += pct * margin / 100;
            f.Margin[n] += margin;
        }
    }
}

void DrivRep::WriteRound(ReportRun& run, const std::string& R, const DriverFigures& f) {
    shared::Core& c = s_.core;
    bool first = true;
    for (int n = 0; n <= 99; ++n) {
        // The test is on the driver's amount, so a driver whose amounts come to 0 gets no line
        // even with sales.
        if (f.Amount[n] == 0) continue;
        // The round heading waits for the first driver to print, so a round without any leaves no
        // trace in the report.
        if (first) {
            run.Line("#05  ");
            run.Line("#05Round " + R);
            first = false;
        }
        std::string name = "Unspecified Driver";
        if (n != 0) {
            // Driver codes are sought as two digits: 7 becomes "07".
            const std::string code = shared::IntZeroPad(std::to_string(n), 2);
            if (shared::SeekRecord(c, code, kDriverSlot, shared::EmptyKey::Seek) == 0)
                name = shared::ReportText(shared::FieldAt(c.RecStr, dr::NAME));
            else
                name = "Unknown Driver";
        }
        run.Line(" " + shared::PadRight(name, 25) + "   " + shared::FormatMoney(f.Sales[n], 9) +
                 shared::FormatMoney(f.Margin[n], 10) + shared::FormatMoney(f.Amount[n], 10));
    }
}

}  // namespace pellmar
