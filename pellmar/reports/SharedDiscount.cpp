// The shared discount kind of report 111: for each customer with a shared-discount percentage on
// its credit-control record, each product taken in the period (sales, or credits with "Credits")
// with the supplier's share of the discount (the line's discount rate less the distributor's
// percentage), a subtotal per customer and the grand total.
#include <string>

#include "pellmar/core/Pricing.h"
#include "pellmar/core/State.h"
#include "pellmar/reports/MarginRep.h"
#include "pellmar/reports/ReportRun.h"
#include "platform/xbase/Calls.h"
#include "shared/records/RecordFields.h"
#include "shared/records/Tables.h"
#include "shared/reports/ReportText.h"
#include "shared/schema/Tables.h"
#include "shared/text/TextHelpers.h"

namespace pellmar {

namespace cu = shared::schema::customer;
namespace cr = shared::schema::creditor;
namespace pr = shared::schema::product;
namespace cd = shared::schema::credit;
namespace ip = shared::schema::invprod;

namespace {
constexpr int kCustSlot = 1;
constexpr int kProdSlot = 2;
constexpr int kPriceSlot = 3;
constexpr int kCreditorSlot = 13;
constexpr int kCustCodeTag = 1;
constexpr int kProdCodeTag = 2;
constexpr int kProdGroupTag = 13;
constexpr int kCustNameTag = 15;

const std::string kHyphens = "# 1" + std::string(170, '-');

// A quantity under the "Qty" column and a shared total under "S Total".
std::string TotalLine(bool wide, long q, double st) {
    // The quantity ends in column 40, or 46 in the wide layout. The total then ends 59 characters
    // further on (49 blanks and 10 for the money), just as on a product line, where a blank and
    // fields of 10, 10, 10, 9, 8 and 11 follow the quantity. A change to those widths must be made
    // here too.
    return std::string(wide ? 40 : 34, ' ') + shared::PadLeft(std::to_string(q), 6) +
           std::string(49, ' ') + shared::FormatMoney(st, 10);
}
}  // namespace

// Walks the customers, under each one the products, and under each product its lines through
// WalkLines, adding up as it goes. It writes the header and body through run, so the caller must
// have opened the run first and must finish it afterwards.
void MarginRep::SharedDiscReport(ReportRun& run, const MarginSelection& sel) {
    shared::Core& c = s_.core;
    const bool credits = Check1[3].Value() == forms::vbChecked;
    const bool suppCode = Check1[1].Value() == forms::vbChecked;
    const bool onlyDisc = Check1[2].Value() == forms::vbChecked;
    const bool extended = s_.cfg.Config3.ExtendedProduct() == "1";
    // Only the extended supplier number needs the wider code column; supplier codes without it
    // keep the narrow layout.
    const bool wide = suppCode && extended;
    const double D = shared::NumVal(Text1[3].Text());
    const std::string selText = credits ? " Credits " + sel.Text : sel.Text;
    run.Start(8, {wide ? " 8110  212 1525 41 6 4810 5810 6810 79 8 87 8 9610"
                       : " 8104  2 6  925 35 6 4210 5210 6210 73 8 81 8 9010",
                  " Shared Discount Report " + Text1[1].Text() + " to " + Text1[2].Text() + ".  " +
                      (credits ? " Credits" : ""),
                  "# 1  Distributor Discount " + shared::FormatMoney(D, 8) + "  " + selText,
                  std::string(wide ? " Supp Code    " : " Code   ") + "Description" +
                      std::string(17, ' ') +
                      " Qty  UnitPrice Ext Val    S. Dis $   Supp %  Dist %   S Total     "});

    xb::Table* customers = c.DbHandle[kCustSlot];
    xb::Table* products = c.DbHandle[kProdSlot];
    xb::Tag* walkTag = c.TagHandle[Option2[1].Value() ? kProdGroupTag : kProdCodeTag];
    // Entry 0 of the list stands for no group filter, so the other entries count only while it is
    // not selected.
    const bool groupFilter = !List2.Selected(0);
    if (customers && Option2[3].Value()) xb::d4tagSelect(customers, c.TagHandle[kCustNameTag]);

    long totalQ = 0;
    double totalST = 0;
    // Without a customer table rc starts at 3 and the walk is skipped, but the header and a zero
    // grand total are still written.
    for (int rc = customers ? xb::d4top(customers) : 3; rc == 0 && !xb::d4eof(customers);
         rc = xb::d4skip(customers, 1)) {
        s_.CustRec = shared::ReadRecord(c, kCustSlot);
        if (!Passes(sel)) continue;
        const std::string cust = shared::FieldAt(s_.CustRec, cu::CODE);
        // A customer without a creditor record, or with a percentage below 0.1 on it, is left out
        // before any product is read.
        if (shared::SeekRecord(c, cust, kCreditorSlot, shared::EmptyKey::Seek) != 0) continue;
        if (shared::NumVal(shared::FieldAt(c.RecStr, cr::SHAREDDISC)) < 0.1) continue;
        // Taken now, while RecStr still holds the creditor record just sought.
        const std::string contractNo = shared::FieldAt(c.RecStr, cr::SUPPCONTNO);
        ShowProgress();
        long custQ = 0;
        double custST = 0;
        bool headDue = true;
        if (!products) continue;
        xb::d4tagSelect(products, walkTag);
        for (int pc = xb::d4top(products); pc == 0 && !xb::d4eof(products);
             pc = xb::d4skip(products, 1)) {
            // Record and record number are kept in locals because pricing a line can move the
            // product table, while the description and code are still needed for the printed line.
            const std::string prodRec = shared::ReadRecord(c, kProdSlot);
            const long recNo = xb::d4recNoLow(products);
            if (groupFilter) {
                const std::string group = shared::FieldAt(prodRec, pr::GROUP);
                bool chosen = false;
                // Matches the first four characters of each selected entry with the product's
                // group. With nothing selected at all, no product passes.
                for (int i = 1; i < List2.ListCount() && !chosen; ++i)
                    chosen = List2.Selected(i) && List2.List(i).substr(0, 4) == group;
                if (!chosen) continue;
            }
            s_.ProdRec = prodRec;
            const std::string prod = shared::FieldAt(prodRec, pr::CODE);
            long q = 0;
            double U = 0, S = 0;
            bool moved = false;
            WalkLines(sel, credits, prod, [&](const std::string& line) {
                // The pricing seeks the product by its code.
                xb::d4tagSelect(products, c.TagHandle[kProdCodeTag]);
                moved = true;
                LoadPricing(s_, line, credits ? kCreditLine : kSalesLine);
                GetPrice(s_, shared::FieldAt(line, ip::PRODCODE), s_.PeriodFrom, kPriceSlot);
                U = s_.Pricing.UnitPrice;
                S = s_.Pricing.DiscRate - D;
                if (onlyDisc && s_.Pricing.DiscRate == 0)
                    q = 0;
                else
                    q += credits ? shared::ToInt(shared::FieldAt(line, cd::QTY)) : DaysQty(line);
                return true;
            });
            if (q != 0) {
                // The customer's heading waits for the first product with a quantity, so a
                // customer with none leaves no trace in the report.
                if (headDue) {
                    run.Line("# 5 " + cust + " " +
                             shared::ReportText(shared::FieldAt(s_.CustRec, cu::NAME)) + "  " +
                             shared::ReportText(contractNo));
                    headDue = false;
                }
                // With a unit price of 2.00, a discount rate of 15 and a distributor percentage of
                // 5, S is 10 and SD 0.20 a unit; 12 units give an ST of 2.40.
                const double SD = U * S / 100;
                const double ST = SD * static_cast<double>(q);
                const std::string code =
                    suppCode ? " " + shared::FieldAt(prodRec, extended ? pr::SUPPNUM2 : pr::SUPPNUM)
                             : " " + prod + "  ";
                run.Line(code + " " + shared::ReportText(shared::FieldAt(prodRec, pr::DESCRIPTN)) +
                         shared::PadLeft(std::to_string(q), 7) + " " + shared::FormatMoney(U, 10) +
                         shared::FormatMoney(U * static_cast<double>(q), 10) +
                         shared::FormatMoney(SD, 10) + shared::FormatMoney(S, 9) +
                         shared::FormatMoney(D, 8) + shared::FormatMoney(ST, 11));
                custQ += q;
                custST += ST;
                totalQ += q;
                totalST += ST;
            }
            // Back to this product in the walk's order, without seeking it again.
            if (moved) {
                // The skip goes on from the current record in the selected order, so both must be
                // put back or products would be missed or repeated. If no line was priced, neither
                // has changed.
                xb::d4tagSelect(products, walkTag);
                xb::d4goLow(products, recNo, 0);
            }
        }
        if (custQ != 0) {
            run.Line(kHyphens);
            run.Line(TotalLine(wide, custQ, custST));
            run.Line(kHyphens);
        }
    }
    // Undoes the name order that may have been chosen above, so that later seeks by customer code
    // work.
    if (customers) xb::d4tagSelect(customers, c.TagHandle[kCustCodeTag]);
    run.Line(kHyphens);
    run.Line(TotalLine(wide, totalQ, totalST));
}

}  // namespace pellmar
