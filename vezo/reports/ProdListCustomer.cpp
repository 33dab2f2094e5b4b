// The customer-specific price list of ProdList: customer by customer in code order (or the one
// chosen), the products of each one's hand-held list (hhorder, by group then code) at that
// customer's own prices, each customer on a page of its own. Reads customer, hhorder, product,
// prdprice, discount.
#include "platform/forms/Constants.h"
#include "platform/xbase/Calls.h"
#include "shared/records/RecordFields.h"
#include "shared/records/Tables.h"
#include "shared/reports/ReportText.h"
#include "shared/schema/Tables.h"
#include "shared/text/TextHelpers.h"
#include "vezo/core/State.h"
#include "vezo/reports/ProdList.h"

namespace vezo {

using namespace forms;
using shared::FieldAt;
namespace cu = shared::schema::customer;
namespace hh = shared::schema::hhorder;

// Runs two nested walks: customers in slot 1 and, for those that pass the filters, their list
// items in slot 8. Pricing an item leans on shared state and a fixed order: s_.CustRec is set
// first, PriceRecord finds the price, LevyAmt is stored, then CustomerPrice fills amount and tax.
// The heading waits for the first printable item, so a customer with none adds nothing to the
// report, not even a page break.
void ProdList::CustomerPrices() {
    shared::Core& c = s_.core;
    xb::d4tagSelect(c.DbHandle[2], c.TagHandle[1]);
    const int round = shared::ToInt(Text1[1].Text());
    xb::Table* custs = c.DbHandle[1];
    int rc = 0;
    if (Customer_)
        rc = shared::SeekRecord(c, FieldAt(s_.CustRec, cu::CODE), 1);
    else
        rc = xb::d4top(custs);
    for (; rc == 0 && !xb::d4eof(custs); rc = xb::d4skip(custs, 1)) {
        const std::string cust = shared::ReadRecord(c, 1);
        s_.CustRec = cust;
        const bool out = FieldAt(cust, cu::INVPERIOD) > "7" ||
                         FieldAt(cust, cu::SUSPENDED) == "1" ||
                         (round != 0 && shared::ToInt(FieldAt(cust, cu::ROUNDNO(1))) != round);
        const std::string code = FieldAt(cust, cu::CODE);
        int lines = 0;
        xb::Table* list = c.DbHandle[8];
        // An excluded customer starts with 3, which skips the loop at once. A seek result of 2 is
        // accepted besides 0 because the key holds just the customer code; the CUSTCODE test then
        // ends the walk.
        for (int r = out ? 3 : shared::SeekRecord(c, code, 8);
             (r == 0 || r == 2) && !xb::d4eof(list); r = xb::d4skip(list, 1)) {
            const std::string item = shared::ReadRecord(c, 8);
            if (FieldAt(item, hh::CUSTCODE) != code) break;
            const long at = xb::d4recNoLow(list);
            const std::string prodCode = FieldAt(item, hh::PRODCODE);
            if (shared::SeekRecord(c, prodCode, 2) != 0) continue;  // no longer a product
            const std::string prod = c.RecStr;
            bool exact = false;
            const std::string price = PriceRecord(prodCode, exact);
            const double levy = LevyPerUnit(prod);
            s_.Pricing.LevyAmt = levy;
            double amount = 0, tax = 0;
            CustomerPrice(prodCode, price, amount, tax);
            // The levy is added after CustomerPrice has set amount, so 2.00 with a levy of 0.10
            // prints as 2.10 while tax stays as returned.
            amount += levy;
            s_.Pricing.UnitPrice = amount;
            s_.Pricing.UnitPrice2 = tax;
            if (lines++ == 0) {
                Run.Print("# 5" +
                          shared::PadRight(shared::ReportText(FieldAt(cust, cu::NAME)), 25) +
                          " Price List    (Ref:" + code + ")");
                Run.Print("");
            }
            Run.Print(LineStart(prod) + PriceColumns(amount, tax, true) +
                      (Levied(prod) ? " L" : "  "));
            ProcessMsg.setCaption("Processing " +
                                  FieldAt(prod, shared::schema::product::DESCRIPTN));
            // Puts the list back on the item just printed, so that the skip moves to the next one
            // wherever the calls above left the table.
            xb::d4goLow(list, at, 0);
        }
        if (lines > 0) Run.Print("OnePerPage");
        if (Customer_) break;
    }
}

}  // namespace vezo
