// The Type 1 report of Csales: the customer walk counting the customers served within the dates
// per delivery day (and those over the litre threshold), writing their names three to a line,
// for one round, round by round, or a range of rounds together. Reads customer, invprod,
// product.
#include "platform/forms/Constants.h"
#include "platform/xbase/Calls.h"
#include "shared/records/RecordFields.h"
#include "shared/records/Tables.h"
#include "shared/reports/ReportText.h"
#include "shared/schema/Tables.h"
#include "shared/text/DateHelpers.h"
#include "shared/text/TextHelpers.h"
#include "vezo/core/State.h"
#include "vezo/reports/Csales.h"

namespace vezo {

using namespace forms;
using shared::FieldAt;
namespace cu = shared::schema::customer;
namespace ip = shared::schema::invprod;
namespace pr = shared::schema::product;

namespace {
// The leading space is part of the result, so Num(12) gives " 12" and can follow a label directly.
std::string Num(long n) {
    return " " + std::to_string(n);
}
}  // namespace

// One round is matched as text, so the field must carry the same right-justified form (" 5", not
// "5"). A range is matched as numbers and includes both ends.
bool Csales::Rounds::Counts(const std::string& truck) const {
    if (!range) return truck == round;
    const int r = shared::ToInt(truck);
    return r >= first && r <= last;
}

void Csales::Type1Header(bool range) {
    std::string h1 = "  Round " + Text1[2].Text();
    if (range) h1 += "  to  Round " + Text1[4].Text();
    Run.Header(" 8 90  230 3230 6430",
               " Sales to Customers " + Text1[0].Text() + "  to  " + Text1[1].Text(), h1,
               "  Customer");
}

// Counts each customer once in customers, and once per weekday in days however many lines fall on
// it. A product lookup and the litre test both replace c.RecStr, so the walk works from its own
// copies, cust and line.
Csales::Counts Csales::CustomerWalk(const Rounds& rounds) {
    shared::Core& c = s_.core;
    Counts n;
    std::string names = " ";
    const bool withNames = Check1.Value() == vbChecked;
    const bool inventoryOnly = Check2.Value() == vbChecked;
    xb::Table* custs = c.DbHandle[1];
    xb::Table* lines = c.DbHandle[4];
    for (int rc = xb::d4top(custs); rc == 0 && !xb::d4eof(custs); rc = xb::d4skip(custs, 1)) {
        const std::string cust = shared::ReadRecord(c, 1);
        const std::string code = FieldAt(cust, cu::CODE);
        // Only the code is stored here, not the whole record. GetLitres relies on that when it
        // reads the code from column 1.
        s_.CustRec = code;
        std::array<bool, 8> served{};
        bool counted = false;
        const std::string inv = FieldAt(cust, cu::INVPERIOD);
        // The invoice period is compared as text: up to "7" needs the normal box, from "8" the
        // contract box. With neither box ticked no customer passes.
        if (!((inv < "8" && Check3[0].Value() == vbChecked) ||
              (inv > "7" && Check3[1].Value() == vbChecked)))
            continue;
        if (shared::SeekRecord(c, code + c.TransWeek, 4) != 0) continue;
        for (int r = 0; r == 0 && !xb::d4eof(lines); r = xb::d4skip(lines, 1)) {
            const std::string line = shared::ReadRecord(c, 4);
            if (FieldAt(line, ip::DATE) > s_.PeriodTo || FieldAt(line, ip::CUSTCODE) != code) break;
            if (!rounds.Counts(FieldAt(line, ip::TRUCK))) continue;
            int flags = -1;  // the line's product flags, looked up once when needed
            for (int d = 1; d <= 7; ++d) {
                // A line is dated by the first of its seven days. For a line of 20240101, d = 3
                // tests 20240103 against the period, so a week that is only partly inside it
                // counts just its inside days.
                const std::string day = shared::AddDays(FieldAt(line, ip::DATE), d - 1);
                if (day < s_.PeriodFrom || day > s_.PeriodTo) continue;
                if (shared::ToInt(FieldAt(line, ip::QTY(d))) <= 0) continue;
                if (inventoryOnly) {
                    // A product that is not found gets flags 0 and is treated as non inventory.
                    // The -1 keeps the lookup to one per line, however many days have a quantity.
                    if (flags < 0)
                        flags = shared::SeekRecord(c, FieldAt(line, ip::PRODCODE), 2) == 0
                                    ? shared::ToInt(FieldAt(c.RecStr, pr::PRODFLAGS))
                                    : 0;
                    if (flags == 0) continue;
                }
                if (!served[static_cast<std::size_t>(d)]) {
                    ++n.days[static_cast<std::size_t>(d)];
                    if (Threshold_ != 0) {
                        // The litre test walks the customer's lines again: back here after it.
                        const long at = xb::d4recNoLow(lines);
                        if (GetLitres(d, rounds)) ++n.over[static_cast<std::size_t>(d)];
                        xb::d4goLow(lines, at, 0);
                    }
                    served[static_cast<std::size_t>(d)] = true;
                }
                if (!counted) {
                    ++n.customers;
                    if (withNames) {
                        // With a 4-character code each entry takes 4 + 1 + 25 + 2 = 32 characters.
                        // After the opening space the line grows to 33, 65 and 97, and passing 90
                        // prints it after the third name.
                        names += code + " " +
                                 shared::PadRight(shared::ReportText(FieldAt(cust, cu::NAME)), 25) +
                                 "  ";
                        if (names.size() > 90) {
                            Run.Print(names);
                            names = " ";
                        }
                    }
                    counted = true;
                }
            }
        }
    }
    // Prints the last, partly filled line. It runs without names too, and then prints a single
    // space.
    Run.Print(names);
    return n;
}

// Adds up quantity times litres for weekday d over the customer's lines, starting again from
// TransWeek. The result is true only above the threshold: exactly 100 litres is not over 100.
bool Csales::GetLitres(int d, const Rounds& rounds) {
    shared::Core& c = s_.core;
    const std::string code = FieldAt(s_.CustRec, 1, 4);
    double sum = 0;
    xb::Table* lines = c.DbHandle[4];
    // A seek result of 2 means the table stands on the next higher key. That is accepted because
    // the code and date tests below end the loop if the line is not this customer's.
    for (int rc = shared::SeekRecord(c, code + c.TransWeek, 4);
         (rc == 0 || rc == 2) && !xb::d4eof(lines); rc = xb::d4skip(lines, 1)) {
        const std::string line = shared::ReadRecord(c, 4);
        if (FieldAt(line, ip::CUSTCODE) != code || FieldAt(line, ip::DATE) > s_.PeriodTo) break;
        if (!rounds.Counts(FieldAt(line, ip::TRUCK))) continue;
        shared::SeekRecord(c, FieldAt(line, ip::PRODCODE), 2);
        sum += shared::NumVal(FieldAt(c.RecStr, pr::LITRES)) *
               shared::ToInt(FieldAt(line, ip::QTY(d)));
        if (sum > Threshold_) break;
    }
    // c.RecStr now holds a "1" or "0" and no longer the product record.
    c.RecStr = sum > Threshold_ ? "1" : "0";
    return sum > Threshold_;
}

// Days with a zero count are left out, but the line itself is still printed. The second block
// appears only when a threshold was given.
void Csales::Summary(const Counts& n, const std::string& total) {
    Run.Print(total + Num(n.customers));
    std::string days = "# 5";
    for (int d = 1; d <= 7; ++d)
        if (n.days[static_cast<std::size_t>(d)] != 0)
            days += "  " + s_.DayName[static_cast<std::size_t>(d)] + " :" +
                    Num(n.days[static_cast<std::size_t>(d)]);
    Run.Print(days);
    if (Threshold_ == 0) return;
    Run.Print("# 5Quantity over " + Text1[3].Text() + " litres.");
    std::string over = "# 5";
    for (int d = 1; d <= 7; ++d)
        if (n.over[static_cast<std::size_t>(d)] != 0)
            over += "  " + s_.DayName[static_cast<std::size_t>(d)] + " :" +
                    Num(n.over[static_cast<std::size_t>(d)]);
    Run.Print(over);
}

// Walks the whole customer table once per round. A customer served on rounds 3 and 4 therefore
// adds 2 to the grand total.
void Csales::AllRounds(int first, int last) {
    Type1Header(true);
    long grand = 0;
    for (int r = first; r <= last; ++r) {
        Rounds one;
        // Padded to two characters because a single round is compared as text with the line's
        // field.
        one.round = shared::IntPadLeft(std::to_string(r), 2);
        Run.Print("# 5*** Round " + one.round + " ***");
        const Counts n = CustomerWalk(one);
        Summary(n, "# 5  Total of Customers for Round " + one.round + "=");
        grand += n.customers;
    }
    Run.Print("# 5  Total of Customers  =" + Num(grand));
}

// One walk covers the whole range, so a customer served on rounds 3 and 4 counts once here, unlike
// in AllRounds.
void Csales::AllNoDetail(int first, int last) {
    Type1Header(true);
    Rounds range;
    range.range = true;
    range.first = first;
    range.last = last;
    const Counts n = CustomerWalk(range);
    Summary(n, "# 5  Total of Customers   = ");
}

}  // namespace vezo
