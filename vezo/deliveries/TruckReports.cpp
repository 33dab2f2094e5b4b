// The truck inventory reports, report 99: the truck's day as the list shows it with the cost of
// what is missing (plain engine), and the day's counts of all trucks added up by product (column
// engine). Reads truck (by PROD), product and prdprice; writes the user's report file.
#include "platform/forms/Constants.h"
#include "platform/xbase/Calls.h"
#include "shared/records/RecordFields.h"
#include "shared/records/Tables.h"
#include "shared/reports/Printing.h"
#include "shared/reports/ReportFile.h"
#include "shared/reports/ReportText.h"
#include "shared/schema/Tables.h"
#include "shared/text/DateHelpers.h"
#include "shared/text/TextHelpers.h"
#include "vezo/core/State.h"
#include "vezo/deliveries/TruckInv.h"
#include "vezo/products/Pricing.h"

namespace vezo {

using namespace forms;
using shared::TruckCount;
using shared::TruckWeek;
namespace pr = shared::schema::product;

namespace {
// Both reports run under this one number, which goes into ReportNo and into OpenReportFile alike.
constexpr int kReportNo = 99;
constexpr const char* kBusy = "Report is being produced by another user!";

// The first 30 characters of a list line (code, blank, description) fit for a report line.
std::string LineHead(const std::string& line) {
    return line.substr(0, 5) + shared::PadRight(shared::ReportText(line.substr(5, 25)), 25);
}
std::string Count8(long v) {
    return shared::IntPadLeft(std::to_string(v), 8);
}
}  // namespace

// "&Print": the list's lines with any figure, the cost of the Missing units on the day's date
// added up at the foot.
void TruckInv::Command3_Click() {
    shared::Core& c = s_.core;
    c.ReportNo = kReportNo;
    shared::ReportEnv env = s_.MakeReportEnv();
    if (shared::OpenReportFile(env, kReportNo) != 0) {
        MsgBox(shared::ReportBusyText(env, kBusy));
        return;
    }
    // Pricing is shared state, so it is cleared once before the loop; values left there by other
    // work would otherwise still be set when the first product is priced.
    s_.Pricing.PriceLvl = 0;
    s_.Pricing.SpecialPrice = 0;
    s_.Pricing.DiscRate = 0;
    const int d = Day();
    // Day 1 is the week's first date itself, hence d - 1: 06-09-2024 with day 4 gives 20240909.
    const std::string date = shared::AddDays(shared::DmyToYmd(Text1.Text()), d - 1);
    const std::string& dayName = s_.DayName[static_cast<std::size_t>(d)];
    os::FileTable& files = c.Files;
    files.print(1, " 10");
    files.print(1, " Truck Inventory Report");
    files.print(1, " For Week Beginning " + Text1.Text() + "  on " + dayName +
                       "   Truck :" + Text2.Text() + ".");
    files.print(1, " Product" + std::string(26, ' ') +
                       "   Loaded     Sales     Returned Damaged    Extras  Missing");
    double total = 0;
    for (int i = 0; i < List1.ListCount(); ++i) {
        std::string line = List1.List(i);
        // Six figures of 8 characters follow the 30 of the head, 78 in all. Filling a short line
        // with blanks keeps each substr below within range.
        line.resize(78, ' ');
        bool any = false;
        for (int k = 0; k < 6; ++k)
            if (shared::NumVal(line.substr(30 + 8 * static_cast<std::size_t>(k), 8)) != 0)
                any = true;
        if (!any) continue;
        // One blank, the head's 30 and three blanks make 34 characters, and each figure then takes
        // 10. The sixth, Missing, therefore starts at 34 + 5 * 10 = 84, where it is read back
        // below.
        std::string out = " " + LineHead(line) + "   ";
        for (int k = 0; k < 6; ++k)
            out += line.substr(30 + 8 * static_cast<std::size_t>(k), 8) + "  ";
        files.print(1, out);
        // GetPrice hands nothing back here; CalcSaleLine takes only the quantity, so the price
        // reaches it through s_. The two calls must stay in this order for each line.
        GetPrice(s_, line.substr(0, 4), date, shared::kPriceSlot);
        const std::string amounts =
            CalcSaleLine(s_, static_cast<long>(shared::NumVal(out.substr(84, 8))));
        total += shared::NumVal(shared::FieldAt(amounts, 25, 8));
    }
    // 84 blanks put the rule and the total under the Missing figures.
    files.print(1, std::string(84, ' ') + "________");
    files.print(1, std::string(84, ' ') + shared::FormatMoney(total, 8));
    files.close(1);
    s_.Rep.ColReport = 0;
    shared::Printing dialog(env);
    dialog.Show(vbModal);
}

// "Print (All Trucks)": the day's five counts of every truck added up by product, with the
// grand totals.
void TruckInv::Command8_Click() {
    shared::Core& c = s_.core;
    // The week is settled before the report file is opened, so a date outside both weeks returns
    // with no file to close.
    const auto week = WeekOfBox();
    if (!week) {
        MsgBox("Date Must be Current week or Previous week only!");
        return;
    }
    c.ReportNo = kReportNo;
    shared::ReportEnv env = s_.MakeReportEnv();
    if (shared::OpenReportFile(env, kReportNo) != 0) {
        MsgBox(shared::ReportBusyText(env, kBusy));
        return;
    }
    const int d = Day();
    os::FileTable& files = c.Files;
    files.print(1, " 9 90  2 4  725 34 7 42 7 50 7 58 7 66 7 74 7");
    files.print(1, " Truck Inventory Report");
    files.print(1, "# 5For Week Beginning " + Text1.Text() + "  on " +
                       s_.DayName[static_cast<std::size_t>(d)] + " ->  All Trucks.");
    files.print(1, " Code Product" + std::string(21, ' ') +
                       "Loaded   Sales Returns Damaged Extras  Missing");

    // This order fixes the indexes of sums and grand, the order of the printed columns and the
    // signs in missing; change them together.
    constexpr TruckCount kinds[] = {TruckCount::Loaded, TruckCount::Sold, TruckCount::Returned,
                                    TruckCount::Damaged, TruckCount::Extras};
    long sums[5] = {}, grand[5] = {};
    // Missing is worked out, not read: 100 loaded and 5 extras less 80 sold, 10 returned and 3
    // damaged leaves 7 + 5 = 12.
    auto missing = [](const long* v) { return v[0] + v[4] - v[1] - v[2] - v[3]; };
    // Closes one product: adds its sums to the grand totals, prints them and clears them for the
    // next. The adding has to come before the clearing. A code that is not found in product still
    // gets its line, with a blank description.
    auto writeProduct = [&](const std::string& code) {
        const std::string desc = shared::SeekRecord(c, code, 2) == 0
                                     ? shared::FieldAt(c.RecStr, pr::DESCRIPTN)
                                     : std::string(25, ' ');
        bool any = false;
        // The test is on the five counts, not on Missing, so 5 loaded and 5 sold still print, with
        // Missing 0.
        for (int k = 0; k < 5; ++k) {
            grand[k] += sums[k];
            if (sums[k] != 0) any = true;
        }
        if (any) {
            std::string out = " " + code + "  " + shared::PadRight(shared::ReportText(desc), 25);
            for (long v : sums) out += Count8(v);
            files.print(1, out + Count8(missing(sums)));
        }
        for (long& v : sums) v = 0;
    };

    xb::Table* t = c.DbHandle[6];
    // The walk needs equal product codes next to each other, since a product is written as soon as
    // the code changes; in another order one product would get several lines.
    xb::d4tagSelect(t, c.TagHandle[17]);
    std::string product;
    bool walked = false;
    // An empty table ends the loop at d4top, walked stays false and only the headings are printed.
    for (int rc = xb::d4top(t); rc == 0; rc = xb::d4skip(t, 1)) {
        const std::string rec = shared::ReadRecord(c, 6);
        const std::string code = shared::FieldAt(rec, 4, 4);
        if (walked && code != product) writeProduct(product);
        product = code;
        walked = true;
        for (int k = 0; k < 5; ++k) sums[k] += shared::TruckCountValue(rec, kinds[k], *week, d);
    }
    // No change of code follows the last product, so it is written here, before the grand totals
    // that must include it.
    if (walked) {
        writeProduct(product);
        files.print(1, "# 1" + std::string(150, '_'));
        // 32 blanks match the blank, 4-character code, two blanks and 25-character description of
        // a product line.
        std::string out(32, ' ');
        for (long v : grand) out += Count8(v);
        files.print(1, out + Count8(missing(grand)));
    }
    // The table handle is shared, so the tag chosen for the walk would otherwise stay selected
    // after this method.
    xb::d4tagSelect(t, c.TagHandle[16]);
    files.close(1);
    shared::ShowReport(env, false);
    c.ReportNo = 0;
}

}  // namespace vezo
