// Report 91 "Stock Totals" of the preliminary sales form: each product's preliminary total of a
// date for a round, all rounds or the selected rounds, as crates and units, filtered by tag,
// group, supplier, reference ID and round suffix; with "Move to Loaded" the totals become the
// truck's Loaded count of the day, with "Send to Orders" supplier order lines. Also the form's
// "&Produce Report" and "&Display Report".
#include <algorithm>
#include <array>
#include <map>
#include <string>
#include <vector>

#include "pellmar/core/Printing.h"
#include "pellmar/core/State.h"
#include "pellmar/prelim/Prelim.h"
#include "pellmar/prelim/PrelimReports.h"
#include "platform/forms/Constants.h"
#include "platform/xbase/Calls.h"
#include "shared/records/DateEntry.h"
#include "shared/records/RecordFields.h"
#include "shared/records/SupplierOrder.h"
#include "shared/records/Tables.h"
#include "shared/records/TruckRecords.h"
#include "shared/reports/ReportFile.h"
#include "shared/reports/ReportText.h"
#include "shared/schema/Tables.h"
#include "shared/text/DateHelpers.h"
#include "shared/text/TextHelpers.h"

namespace pellmar {

namespace pl = shared::schema::prelim;
namespace pr = shared::schema::product;
namespace cu = shared::schema::customer;
namespace cr = shared::schema::creditor;
namespace pb = shared::schema::pbarcode;

using namespace prelimrep;
using shared::FieldAt;

namespace {
constexpr int kReportNo = 91;
// Once 50 customers are noted, further ones are left out of the note without a message; the totals
// are not affected.
constexpr std::size_t kMaxOtherRound = 50;
}  // namespace

// Starts the report picked in Option3; with none of the three picked nothing happens.
void Prelim::Command3_Click() {
    if (Option3[0].Value())
        PrelimVsLE();
    else if (Option3[1].Value())
        StockLoad2();
    else if (Option3[2].Value())
        StockTotals();
}

void Prelim::Command4_Click() {
    ShowReport(s_, Option1[0].Value());
}

// Has three kinds of result: an empty string for no restriction, a blank for the customers without
// a suffix, or a capital letter. Callers test for the empty string, so the blank must not be
// trimmed away.
std::string Prelim::ReportSuffix(bool mayRestrict) const {
    if (!mayRestrict || Check2[10].Value() != forms::vbChecked ||
        s_.cfg.Config3.RoundSuffixOn() != "1")
        return "";
    const std::string t = Text1[10].Text();
    return t.size() == 1 && t[0] >= 'A' && t[0] <= 'Z' ? t : " ";
}

// Puts the products in group order and prelim in date order, sets the week and returns the weekday
// number. Busy stays 1 and the tags stay changed until EndReport, so each return after this call
// must go through it.
int Prelim::BeginReport(const std::string& ymd) {
    shared::Core& c = s_.core;
    s_.Busy = 1;
    setMousePointer(forms::vbHourglass);
    shared::SelectTagOn(c, kProdSlot, kProdGroupTag);
    shared::SelectTagOn(c, kPrelimSlot, kPrelimDateTag);
    shared::SetWeekOf(c, ymd);
    return c.DayNo;
}

// Finishes the file and undoes BeginReport; StockLoad2, which sets Busy itself, ends here too. The
// code tags have to be back because StockLoad2 seeks prelim by customer without selecting a tag.
// The file is closed before its index is built.
void Prelim::EndReport(shared::ReportEnv& env) {
    shared::Core& c = s_.core;
    shared::SelectTagOn(c, kProdSlot, kProdCodeTag);
    shared::SelectTagOn(c, kPrelimSlot, kPrelimCodeTag);
    c.Files.close(1);
    shared::CreateRepIndex(env);
    setMousePointer(forms::vbDefault);
    Command4.SetFocus();
    s_.Busy = 0;
}

// Gathers the report lines, the truck changes and the order lines in memory while it walks the
// products, and writes none of them until every total is known to fit. Then the report is printed
// and finished, and the tables are written last.
void Prelim::StockTotals() {
    shared::Core& c = s_.core;
    shared::ReportEnv env = s_.MakeReportEnv();
    c.ReportNo = kReportNo;
    std::string msg;
    if (shared::OpenReportFile(env, kReportNo) != 0)
        msg = shared::ReportBusyText(env, "Report is in use!");
    const bool toLoaded = Check2[0].Value() == forms::vbChecked;
    const bool toOrders = Check2[3].Value() == forms::vbChecked;
    const bool selected = Check2[9].Value() == forms::vbChecked;
    std::array<bool, 100> rounds{};
    bool mayRestrict = false;
    // Left empty for all rounds, it shortens the seek key to date and product, which then matches
    // records of any round.
    std::string round;
    const int r = shared::ToInt(Text1[1].Text());
    if (selected) {
        // Position i in List5 is round i, with 0 for all rounds. A suffix can restrict the report
        // only if at least one entry is selected.
        for (int i = 0; i < 100 && i < List5.ListCount(); ++i)
            if (List5.Selected(i)) rounds[static_cast<std::size_t>(i)] = mayRestrict = true;
        if (toLoaded || toOrders) msg = "Options not applicable for multi round selection!";
    } else if (r != 0) {
        round = shared::PadLeft(Text1[1].Text(), 2);
        mayRestrict = true;
    } else if (toLoaded) {
        msg = "Need Round / Truck to transfer to Truck Inventory";
    } else if (toOrders) {
        // An order line's truck and key need a round.
        msg = "Need Round / Truck to send to Orders";
    }
    const std::string suffix = ReportSuffix(mayRestrict);
    const std::string d = shared::DmyToYmd(Text1[0].Text(), shared::BlankDate::ByPosition);
    if (shared::RTrim(d).empty()) msg = "Need Date";
    // The Loaded count is addressed by weekday within the current week, so a date of another week
    // would land in the wrong day's count.
    if (toLoaded && (d > c.WeekRec.WeekEndDate || d < c.WeekRec.WeekStartDate))
        msg = "Transfer to Truck Inventory for current week only!";
    if (!msg.empty()) {
        c.Files.close(1);
        MsgBox(msg);
        return;
    }
    std::string pickup, orderId;
    if (toOrders) {
        pickup = shared::DmyToYmd(Text1[9].Text(), shared::BlankDate::ByPosition);
        // For round 5 and an eight-digit pickup date the id is " 5" plus the date's last six
        // digits, eight characters in all.
        orderId = round + (pickup.size() >= 8 ? pickup.substr(2, 6) : pickup);
    }
    const std::string exclRef = shared::Trim(Text1[8].Text());
    const int refWidth = s_.cfg.Config3.LocationsOn() == "1" ? 2 : 3;
    const GroupFilter groups(List3, Option2[0].Value());
    // Entry 0 of the combo, or a suppCheck_ of 0, leaves the supplier empty, which filters
    // nothing.
    const std::string supplier =
        Combo2.ListIndex() > 0 && suppCheck_ != 0 ? Combo2.List(Combo2.ListIndex()).substr(0, 4)
                                                  : "";
    const bool tagged = Check2[13].Value() == forms::vbChecked;
    const bool untagged = Check2[14].Value() == forms::vbChecked;

    // The refusals above return before this call, so none of them leaves Busy at 1.
    const int day = BeginReport(d);
    const std::string dayName = day >= 1 && day <= 7 ? s_.DayName[static_cast<std::size_t>(day)] : "";
    std::vector<std::string> out;
    out.push_back(" 9 93  2 4  725 36 6 44 6 52 6");
    out.push_back(selected ? " Prelim. Products  for selected Rounds  " + Text1[0].Text() + "  " +
                                 dayName + "  Stock Totals"
                           : " Prelim. Products  Round " + Text1[1].Text() + "  " +
                                 Text1[0].Text() + "  " + dayName + "  Stock Totals");
    std::string third = "#1 ";
    if (!suffix.empty()) third += "Round Suffix " + suffix;
    if (!supplier.empty())
        third += " Supplier " + shared::RTrim(Combo2.List(Combo2.ListIndex())) + " only.";
    out.push_back(third);
    out.push_back(" Code Name" + std::string(24, ' ') + " Total   Crate   Units");
    if (selected) {
        std::string line = "# 4For Rounds ";
        for (int i = 0; i < 100; ++i)
            if (rounds[static_cast<std::size_t>(i)]) line += std::to_string(i) + ", ";
        out.push_back(line);
    }

    // A record's customer counts unless its reference ID or round suffix leaves it out.
    const auto creditorPasses = [&](const std::string& cust) {
        // With neither filter set no creditor record is read. Otherwise a customer without one is
        // judged on blanks: it passes the reference ID test and fails a letter suffix.
        if (exclRef.empty() && suffix.empty()) return true;
        std::string credit(400, ' ');
        if (c.DbHandle[kCreditorSlot] &&
            shared::SeekRecord(c, cust, kCreditorSlot, shared::EmptyKey::Seek) == 0)
            credit = c.RecStr;
        if (!exclRef.empty() && FieldAt(credit, cr::REFID.col, refWidth) == exclRef) return false;
        if (!suffix.empty() && FieldAt(credit, cr::RNDSUFFIX) != suffix) return false;
        return true;
    };
    // A customer's record and whether it counts, read once a run: a customer stands in the
    // records of every product it has.
    struct Customer {
        std::string Rec;
        bool Passes = true;
    };
    std::map<std::string, Customer> customers;
    const auto customer = [&](const std::string& code) -> const Customer& {
        // A std::map keeps its elements in place, so a reference handed out stays valid while more
        // customers are added.
        auto [it, fresh] = customers.try_emplace(code);
        if (fresh) {
            const bool found = c.DbHandle[kCustSlot] &&
                               shared::SeekRecord(c, code, kCustSlot, shared::EmptyKey::Seek) == 0;
            // Copied before creditorPasses runs, since its seek reuses c.RecStr. A customer that
            // is not found gets blanks, which do not read as suspended, so its quantities can
            // still count.
            it->second.Rec = found ? c.RecStr : std::string(cu::kWidth, ' ');
            it->second.Passes = creditorPasses(code);
        }
        return it->second;
    };

    double crateTotal = 0;
    std::vector<std::string> otherRound;  // customer codes
    std::vector<TruckChange> loads;
    std::vector<std::string> orders;
    std::string tooLarge;
    xb::Table* prods = c.DbHandle[kProdSlot];
    xb::Table* prelim = c.DbHandle[kPrelimSlot];
    for (int rc = prods ? xb::d4top(prods) : 3; rc == 0 && !xb::d4eof(prods);
         rc = xb::d4skip(prods, 1)) {
        const std::string prod = shared::ReadRecord(c, kProdSlot);
        const std::string code = FieldAt(prod, pr::CODE);
        const bool isTagged = FieldAt(prod, pr::TAGGED) == "1";
        // With both boxes ticked no product passes.
        if ((tagged && !isTagged) || (untagged && isTagged)) continue;
        std::string supp;
        // The supplier comes from the bar code record and is looked up only when needed. A product
        // without one fails a supplier filter; when sending to orders its supp stays empty, so it
        // is reported but gets no order line.
        if (!supplier.empty() || toOrders) {
            const bool found = c.DbHandle[kBarCodeSlot] &&
                               shared::SeekRecord(c, code, kBarCodeSlot, shared::EmptyKey::Seek) ==
                                   0 &&
                               FieldAt(c.RecStr, pb::PRODCODE) == code;
            if (found) supp = FieldAt(c.RecStr, pb::SUPPCODE);
            if (!supplier.empty() && (!found || supp != supplier)) continue;
        }
        if (!groups.Passes(FieldAt(prod, pr::GROUP))) continue;
        long total = 0;
        if (prelim && !selected) {
            // Starts at the product's first record of the date, or of the date and round, and
            // stops at the first record outside, as the key order keeps them together. After
            // result 2 the tests below decide whether the record belongs.
            for (int st = shared::SeekRecord(c, d + code + round, kPrelimSlot,
                                             shared::EmptyKey::Seek);
                 (st == 0 || st == 2) && !xb::d4eof(prelim); st = xb::d4skip(prelim, 1)) {
                const std::string p = shared::ReadRecord(c, kPrelimSlot);
                if (FieldAt(p, pl::PRODCODE) != code || (r != 0 && FieldAt(p, pl::ROUND) != round) ||
                    FieldAt(p, pl::DATE) != d)
                    break;
                const long q = shared::ToInt(FieldAt(p, pl::PRELIMQTY));
                if (q == 0) continue;
                const std::string cust = FieldAt(p, pl::CUSTCODE);
                const Customer& cr0 = customer(cust);
                if (!cr0.Passes) continue;
                // Notes a customer whose own round on this weekday is not the one reported; its
                // quantity still goes into the total. The test stands ahead of the one for
                // suspension, so a suspended customer can be noted as well.
                if (r != 0 && FieldAt(cr0.Rec, cu::ROUNDNO(day)) != round && otherRound.size() < kMaxOtherRound &&
                    std::find(otherRound.begin(), otherRound.end(), cust) == otherRound.end())
                    otherRound.push_back(cust);
                if (FieldAt(cr0.Rec, cu::SUSPENDED) != "1") total += q;
            }
        } else if (prelim) {
            // Starts at round 1, so records with a lower round are not read even when all rounds
            // are selected.
            for (int st = shared::SeekRecord(c, d + code + " 1", kPrelimSlot,
                                             shared::EmptyKey::Seek);
                 (st == 0 || st == 2) && !xb::d4eof(prelim); st = xb::d4skip(prelim, 1)) {
                const std::string p = shared::ReadRecord(c, kPrelimSlot);
                if (FieldAt(p, pl::PRODCODE) != code) break;
                const int pr0 = shared::ToInt(FieldAt(p, pl::ROUND));
                // An unselected round is skipped and does not end the walk, since a selected one
                // may follow.
                if (!rounds[0] && (pr0 < 0 || pr0 > 99 || !rounds[static_cast<std::size_t>(pr0)]))
                    continue;
                if (FieldAt(p, pl::DATE) != d) break;
                const long q = shared::ToInt(FieldAt(p, pl::PRELIMQTY));
                if (q == 0) continue;
                const std::string cust = FieldAt(p, pl::CUSTCODE);
                const Customer& cr0 = customer(cust);
                if (!cr0.Passes) continue;
                if (FieldAt(cr0.Rec, cu::SUSPENDED) != "1") total += q;
            }
        }
        if (total == 0) continue;
        const long u = shared::ToInt(FieldAt(prod, pr::UNITSCRATE));
        // With a total of 30 and 24 to a crate, 1 crate and 6 units are printed, and 1.25 goes
        // into the crate total if the lowest bit of the product's flags is set. With no crate size
        // all 30 are units.
        const long crates = u > 0 ? total / u : 0;
        const long units = total - crates * u;
        if (u != 0 && (shared::ToInt(FieldAt(prod, pr::PRODFLAGS)) & 1))
            crateTotal += static_cast<double>(total) / static_cast<double>(u);
        out.push_back(" " + code + " " +
                      shared::PadRight(shared::ReportText(FieldAt(prod, pr::DESCRIPTN)), 25) +
                      "   " + shared::PadLeft(std::to_string(total), 6) + "  " +
                      shared::PadLeft(std::to_string(crates), 6) + "  " +
                      shared::PadLeft(std::to_string(units), 6));
        // Moving to the truck and sending to orders were refused for selected rounds, so the
        // printed line is all a product gives here.
        if (selected) continue;
        const std::string what = code + " " + shared::Trim(FieldAt(prod, pr::DESCRIPTN)) + " (" +
                                 std::to_string(total) + ")";
        if (toLoaded) {
            // Collected instead of stopping at once, so that one message can name every total that
            // does not fit.
            if (total > kMaxTruckCount) tooLarge += "\r" + what;
            loads.push_back({round, code,
                             shared::TruckCountCol(shared::TruckCount::Loaded,
                                                   shared::TruckWeek::Current, day),
                             total, false});
        }
        if (toOrders && shared::ToInt(supp) != 0) {
            if (total > shared::kMaxOrderQty) tooLarge += "\r" + what;
            orders.push_back(shared::OrderRecord(supp, pickup, code, total, orderId, round, "0000"));
        }
    }
    // Leaves ahead of the printing loop and both table writes. EndReport comes first, so the tags
    // and Busy are restored before the message waits for the user.
    if (!tooLarge.empty()) {
        EndReport(env);
        MsgBox("These totals do not fit the truck inventory (at most 9999) or an order line (at "
               "most 32767)! Nothing has been written:" + tooLarge);
        return;
    }
    out.push_back("# 5 ");
    if (Check2[11].Value() != forms::vbChecked)
        out.push_back("# 5 **  Total Crates:" + shared::FormatMoney(crateTotal, 8));
    if (!otherRound.empty()) {
        out.push_back("# 5************** NOTE *********");
        out.push_back("# 5The following customers have products in Prelim Sales for the round "
                      "displayed but belong ");
        out.push_back("# 5 to a different round for the day selected.");
        for (const std::string& cust : otherRound) {
            // Taken from the records kept during the walk, without another read of the customer
            // table.
            const std::string& rec = customer(cust).Rec;
            out.push_back("# 5" + cust + "  " +
                          shared::PadRight(shared::ReportText(FieldAt(rec, cu::NAME)), 25) +
                          "  (R)" + FieldAt(rec, cu::ROUNDNO(day)));
        }
    }
    for (const std::string& line : out) c.Files.print(1, line);
    s_.Rep.FontCode = 9;
    EndReport(env);
    // If the truck counts cannot be written, the order lines are not written either. Each list is
    // empty unless its option is ticked, and EndReport has already put the code tags back.
    if (!WriteTruckChanges(s_, *this, loads)) return;
    WriteOrderLines(s_, *this, orders);
}

}  // namespace pellmar
