// The supplier order form's report 98: the order on file for the supplier, round and date
// (order, slot 6) with its products (product, slot 3; PBarCode, slot 5) and the supplier's name
// (supplier, slot 2), in six layouts, printed through the print dialog; the e-mail pass first
// writes the PDF printer's command block for the address of SuppMore (slot 7).
#include <cstdio>
#include <optional>
#include <string>
#include <vector>

#include "platform/forms/Constants.h"
#include "platform/xbase/Calls.h"
#include "shared/records/RecordFields.h"
#include "shared/records/Tables.h"
#include "shared/reports/EmailBlock.h"
#include "shared/reports/ReportText.h"
#include "shared/schema/Tables.h"
#include "shared/text/DateHelpers.h"
#include "shared/text/TextHelpers.h"
#include "vezo/core/State.h"
#include "vezo/reports/ReportRun.h"
#include "vezo/suppliers/sOrder.h"

namespace vezo {

namespace {

using namespace forms;
using shared::FieldAt;
namespace od = shared::schema::order;
namespace pr = shared::schema::product;
namespace pb = shared::schema::pbarcode;
namespace sm = shared::schema::suppmore;
namespace su = shared::schema::supplier;

// Walks the stored records of one order and turns each into a fixed-column report line, so the
// paper shows what was saved, not what stands in the form's list. The report's layout string and
// the code that fills each line share one starting column and must change together. The heading
// waits for the first matching record because it shows that record's time, and the same moment
// marks the order as found. The e-mail button runs the print routine twice, steered by a flag of
// the form.
constexpr int kReport = 98;

// The date's day number of the xBase engine in upper-case hexadecimal.
std::string HexDay(const std::string& ymd) {
    char buf[24];
    std::snprintf(buf, sizeof buf, "%lX", xb::date4long(ymd.c_str()));
    return buf;
}

// Puts text at 1-based column col of line, widening it as needed.
void At(std::string& line, int col, const std::string& text) {
    // The end is col - 1 + length: six characters at column 40 need a line of 45. A longer line
    // keeps its length and is overwritten in place, so col must be at least 1.
    const auto end = static_cast<std::size_t>(col - 1) + text.size();
    if (line.size() < end) line.resize(end, ' ');
    line.replace(static_cast<std::size_t>(col - 1), text.size(), text);
}

}  // namespace

void sOrder::Command5_Click() {
    shared::Core& c = s_.core;
    const shared::ConfigRecords& cfg = s_.cfg;
    c.ReportNo = kReport;
    ReportRun run(s_, *this, kReport);
    if (!run.Begin(11, ReportRun::Mark::NotBusy)) return;
    const std::string d = Ymd();
    // Padded to two places, 1 becoming " 1", as the save does; the round is part of the seek key
    // and is compared with the stored field.
    const std::string round = shared::PadLeft(shared::Trim(Text1[2].Text()), 2);
    const std::string supp = SupplierCode();

    std::vector<std::string> block;
    if (emailPass_) {
        // Stays empty both when the supplier has no record in slot 7 and when EmailBlock returns
        // nothing, so one test below covers both.
        std::optional<std::vector<std::string>> lines;
        if (shared::SeekRecord(c, supp, 7) == 0) {
            const std::string firm = shared::RTrim(cfg.Config1.FirmName());
            lines = shared::EmailBlock(
                shared::RTrim(FieldAt(c.RecStr, sm::EMAIL)),
                "Order " + firm + " " + Text1[0].Text() + " ", "Ord" + supp + d + ".pdf",
                {"Please find our Order attached. ", shared::Trim(Combo3.Text()),
                 shared::Trim(Text1[9].Text()), "Thank you " + firm});
        }
        // No address, or not one address: no e-mail, and "&Email Order" goes on with paper.
        if (!lines) {
            run.Finish();
            MsgBox("No email address for this supplier!!");
            return;
        }
        block = *lines;
    }
    // A supplier missing from slot 2 gets a blank name, and the order still prints.
    const std::string name =
        shared::SeekRecord(c, supp, 2) == 0 ? FieldAt(c.RecStr, su::NAME) : std::string(25, ' ');

    const bool totalOnly = Check1[0].Value() == vbChecked;
    // "Total Only" wins when both boxes are ticked.
    const bool totalFirst = !totalOnly && Check1[1].Value() == vbChecked;
    const bool extended = cfg.Config3.ExtendedProduct() == "1";
    const bool supplierOnly = cfg.Config3.BarcodeFile() == "1" && Check1[4].Value() == vbChecked;
    // The last number of the base layout below; the quantity columns start here and follow at +10
    // and +20.
    const int first = extended ? 46 : 40;
    std::string layout = extended ? "11 86  212 1625 46" : "11 80  2 6 1025 40";
    std::string columns = extended ? " S Code        Product" : " S Code  Product";
    columns += std::string(18, ' ');
    if (totalOnly) {
        layout += " 6";
        columns += "     Total ";
    } else if (totalFirst) {
        // Each pair is a column and a width: 6 for the total, 4 for crates, 5 for units, matching
        // the padding and the At calls in the loop.
        layout += extended ? " 6 56 4 66 5" : " 6 50 4 60 5";
        columns += "     Total     Crts       Units ";
    } else {
        layout += extended ? " 4 56 5 66 6" : " 4 50 5 60 6";
        columns += "     Crts      Units     Total ";
    }

    xb::Table* t = c.DbHandle[6];
    double crateTotal = 0;
    bool found = false;
    // The seek finds the first record of the key and the skips follow the index; the loop ends at
    // a non-zero code or at the first record of another supplier, round or date.
    for (int rc = shared::SeekRecord(c, supp + round + d, 6); rc == 0; rc = xb::d4skip(t, 1)) {
        // Kept as a copy, since the product and barcode seeks below overwrite c.RecStr.
        const std::string rec = shared::ReadRecord(c, 6);
        if (FieldAt(rec, od::CODE) != supp || FieldAt(rec, od::TRUCK) != round ||
            FieldAt(rec, od::DATE) != d)
            break;
        if (!found) {
            found = true;
            const std::string time = FieldAt(rec, od::ORDERTIME);
            std::string heading;
            if (Check1[2].Value() == vbChecked)
                heading = "Customer # " + shared::Trim(cfg.Config1.VendorCode()) + "  ";
            heading += " ORDER  R" + round + "  " + HexDay(d) +
                       (emailPass_ ? " for Delivery on " : " for  Pickup/Delivery on ") +
                       Text1[0].Text() + "  at " + time.substr(0, 2) + ":" + time.substr(2, 2);
            const std::string to = "# 5To: " + shared::ReportText(name) + ".";
            if (emailPass_) {
                // The e-mail pass leaves the header texts empty and prints them as lines, so that
                // the command block comes before them.
                run.Header(layout, "", "", "");
                for (const std::string& l : block) run.Print(l);
                run.Print("# 5" + shared::ReportText(cfg.Config1.FirmName()));
                run.Print("# 5" + shared::ReportText(heading));
                run.Print(to);
                run.Print(columns);
            } else {
                run.Header(layout, shared::ReportText(heading), to, columns);
            }
        }
        // A line whose product is not on file is left out of both the report and the crate total.
        if (shared::SeekRecord(c, FieldAt(rec, od::PRODCODE), 3) != 0) continue;
        const std::string prod = c.RecStr;
        // With the supplier filter on, a product without a barcode record is dropped just like one
        // recorded for another supplier.
        if (supplierOnly && (shared::SeekRecord(c, FieldAt(prod, pr::CODE), 5) != 0 ||
                             FieldAt(c.RecStr, pb::SUPPCODE) != supp))
            continue;
        const long total = shared::ToInt(FieldAt(rec, od::ORDERQTY));
        const long u = shared::ToInt(FieldAt(prod, pr::UNITSCRATE));
        // With 12 units to a crate, 30 gives 2 crates and 6 units. A crate size of 0 gives 0
        // crates and leaves the whole quantity as units.
        const long crates = u > 0 ? total / u : 0;
        // Adds the fraction, 2.5 for that line, so the total at the foot can exceed the sum of the
        // crates column.
        if (u > 0) crateTotal += static_cast<double>(total) / static_cast<double>(u);
        std::string line = " ";
        line += extended ? FieldAt(prod, pr::SUPPNUM2)
                         : shared::IntZeroPad(shared::Trim(FieldAt(prod, pr::SUPPNUM)), 6);
        line += "  " + shared::ReportText(FieldAt(prod, pr::DESCRIPTN)) + "     ";
        const std::string tot = shared::IntPadLeft(std::to_string(total), 6);
        const std::string cr = shared::IntPadLeft(std::to_string(crates), 4);
        const std::string un = shared::IntPadLeft(std::to_string(total - crates * u), 5);
        if (totalOnly) {
            At(line, first, tot);
        } else if (totalFirst) {
            At(line, first, tot);
            At(line, first + 10, cr);
            At(line, first + 20, un);
        } else {
            At(line, first, cr);
            At(line, first + 10, un);
            At(line, first + 20, tot);
        }
        run.Print(line);
    }
    if (found && Check1[3].Value() == vbChecked) {
        run.Print("# 1" + std::string(150, '_'));
        if (crateTotal > 0.001) run.Print("# 5Total Crates " + shared::FormatMoney(crateTotal, 10));
    }
    // The run is finished before either outcome, the message or the display.
    run.Finish();
    if (!found) {
        MsgBox("The Order must be saved before it can be printed!");
        return;
    }
    run.Display(false);
    s_.Rep.ColReport = 0;
}

void sOrder::Command6_Click() {
    // The flag and StmtMode are put back before the second call, which therefore prints the
    // ordinary paper heading without the command block. That call also follows when the first
    // stopped for lack of an address.
    emailPass_ = true;
    s_.Rep.StmtMode = 3;
    Command5_Click();
    s_.Rep.StmtMode = 0;
    emailPass_ = false;
    Command5_Click();
}

}  // namespace vezo
