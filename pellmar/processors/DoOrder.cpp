// The National Foods orders of one day through the processor's order component: one round, all
// rounds collated into one order (lines summed per product), or every round as its own order.
// The component makes and sends its file; the run records the date only after createfile.
#include <memory>
#include <stdexcept>

#include "pellmar/core/State.h"
#include "pellmar/processors/NFLtran.h"
#include "pellmar/processors/NflComponents.h"
#include "pellmar/processors/TransferDates.h"
#include "platform/automation/Automation.h"
#include "platform/forms/Constants.h"
#include "platform/xbase/Calls.h"
#include "shared/records/RecordFields.h"
#include "shared/records/Tables.h"
#include "shared/schema/Tables.h"
#include "shared/text/TextHelpers.h"

namespace pellmar {

using shared::FieldAt;
namespace od = shared::schema::order;
namespace pr = shared::schema::product;

namespace {

// A negative status becomes an exception naming the table, while zero and positive ones pass
// through. A seek that finds nothing is therefore no error here, and a caller that cares must test
// the status itself.
void Checked(int rc, const char* what) {
    if (rc < 0)
        throw std::runtime_error(std::string(what) + " (status " + std::to_string(rc) + ")");
}

}  // namespace

// The result is empty when the order was made, otherwise the text from ComponentErrorReport, which
// Command1_Click puts into its "Continue?" question. The date comes from s_.PeriodFrom, so that
// must be set before the call.
std::string NFLtran::DoOrder() {
    shared::Core& c = s_.core;
    // Declared outside the try so that the handler can still ask the component for its errors; it
    // is null there when CreateObject itself threw.
    std::unique_ptr<automation::Component> obj;
    std::string message;
    try {
        obj = automation::CreateObject(kNflOrderObject);
        const std::string supplier = SupplierCode();
        s_.CustRec = supplier;
        xb::Table* db = c.DbHandle[kNflOrderSlot];
        if (!db) throw std::runtime_error("order is not open");
        std::string date = s_.PeriodFrom;
        std::string date2 = s_.PeriodFrom;
        // Returns a copy of the product record, so a later seek that refills c.RecStr cannot
        // change what the caller holds.
        const auto product = [&](const std::string& code) {
            Checked(shared::SeekRecord(c, code, kNflProdSlot, shared::EmptyKey::Seek), "product");
            return c.RecStr;
        };
        // Walks the lines from key while each keeps the supplier, the date and (when given) the
        // round; each returns false to stop.
        const auto lines = [&](const std::string& key, const std::string& round,
                               const std::function<bool(const std::string&)>& each) {
            // The key must match the tag selected at the time: supplier, round and date on the
            // main tag, supplier and date on the date tag.
            int rc = shared::SeekRecord(c, key, kNflOrderSlot, shared::EmptyKey::Seek);
            Checked(rc, "order");
            while (rc == 0 && !xb::d4eof(db)) {
                const std::string line = shared::ReadRecord(c, kNflOrderSlot);
                // The tag keeps the wanted lines together, so the first line outside the group
                // ends the walk. An empty round switches the round test off.
                if (FieldAt(line, od::CODE) != supplier || FieldAt(line, od::DATE) != date ||
                    (!round.empty() && FieldAt(line, od::TRUCK) != round))
                    break;
                if (!each(line)) break;
                // The skip moves on from the line just read, so a callback must leave the order
                // table where it stands.
                rc = xb::d4skip(db, 1);
                Checked(rc, "order");
            }
        };
        // Empty until the first matching line opens it, so a walk that finds no line adds no
        // voucher to the component.
        std::shared_ptr<automation::Voucher> voucher;
        bool any = false;
        if (Option1[0].Value()) {
            // The padded round is written back to the box and read again, so the key and the round
            // test use the same two characters.
            Text1[1].setText(shared::IntPadLeft(Text1[1].Text(), 2));
            const std::string round = Text1[1].Text();
            lines(supplier + round + date, round, [&](const std::string& line) {
                if (!voucher) {
                    std::string account = ContraEdiField(ChosenContra());
                    voucher = obj->addVoucher(account, shared::PadRight(FieldAt(line, od::ORDERID), 16),
                                              date, FieldAt(line, od::ORDERTIME), date2);
                    any = true;
                    // A refused header ends the walk before a detail is added to it.
                    if (obj->errorscount() != 0) return false;
                }
                const std::string prod = product(FieldAt(line, od::PRODCODE));
                // The quantity is multiplied by the crate factor here: an order of 3 with a factor
                // of 12 goes out as 36.
                const double units = OrderLineUnits(s_, line, prod);
                Label1[11].setCaption(FieldAt(prod, pr::DESCRIPTN));
                // Lets the screen show the product just set. Clicks get through as well, and
                // State::Busy is what keeps them from starting a second run.
                DoEvents();
                voucher->AddDetail(FieldAt(prod, pr::SUPPNUM) + std::string(9, ' '),
                                   shared::FormatMoney(units, 10));
                return obj->errorscount() == 0;
            });
            if (!any)
                message = "No Orders for the Truck specified on " + Text1[0].Text() +
                          "!  Supplier (" + supplier + ")";
        } else if (Option1[1].Value()) {
            // The date tag brings the day's lines of the supplier together whatever their round,
            // which the key without a round relies on.
            shared::SelectTagOn(c, kNflOrderSlot, kNflOrderDateTag);
            std::string current;
            double running = 0;
            // The inner try exists for the tag: the main one must be selected again on failure
            // too, because the other walks seek with the round in the key.
            try {
                lines(supplier + date, "", [&](const std::string& line) {
                    const std::string code = FieldAt(line, od::PRODCODE);
                    if (!voucher) {
                        std::string account = ContraEdiField(1);
                        // The order number is "CO" and the third to eighth characters of the order
                        // id, so "AB123456" gives "CO123456".
                        voucher = obj->addVoucher(account,
                                                  "CO" + FieldAt(line, od::ORDERID).substr(2, 6),
                                                  date, FieldAt(line, od::ORDERTIME), date2);
                        // The account goes back into Config1 as it stands after addVoucher.
                        s_.cfg.Config1.SetContraEdi1(account);
                        any = true;
                        // Starting from the first line's code keeps that line from looking like a
                        // change of product.
                        current = code;
                    }
                    // A detail is written when the product changes, so lines A 5, A 3, B 4 give A
                    // 8 at the B line and B 4 after the walk. A product whose lines were not
                    // adjacent would get more than one detail.
                    if (code != current) {
                        voucher->AddDetail("P00000000" + FieldAt(product(current), pr::SUPPNUM),
                                           NfmtZ(running, 10));
                        // With errors the current product and its quantity stay for the last
                        // detail.
                        if (obj->errorscount() != 0) return false;
                        running = 0;
                        current = code;
                    }
                    running += shared::NumVal(FieldAt(line, od::ORDERQTY));
                    return true;
                });
            } catch (...) {
                shared::SelectTagOn(c, kNflOrderSlot, kNflOrderSlot);
                throw;
            }
            shared::SelectTagOn(c, kNflOrderSlot, kNflOrderSlot);
            s_.ProdRec = current;
            // No later line triggers the detail of the last product, so it is written here from
            // what current and running still hold.
            if (!any)
                message = "No Orders on " + Text1[0].Text() + "!  Supplier (" + supplier + ")";
            else
                voucher->AddDetail("P00000000" + FieldAt(product(current), pr::SUPPNUM), "+",
                                   NfmtZ(running, 10));
        } else {
            // Each round from 1 to 99 is sought by its own key; one without lines costs a seek and
            // adds nothing.
            for (int r = 1; r <= 99; ++r) {
                const std::string round = shared::PadLeft(std::to_string(r), 2);
                // Dropping the previous round's voucher makes the next round's first line open a
                // new one.
                voucher.reset();
                lines(supplier + round + date, round, [&](const std::string& line) {
                    if (!voucher) {
                        std::string account = ContraEdiField(1);
                        voucher = obj->addVoucher(account, FieldAt(line, od::ORDERID), date,
                                                  FieldAt(line, od::ORDERTIME), date2);
                        s_.cfg.Config1.SetContraEdi1(account);
                        any = true;
                    }
                    const std::string prod = product(FieldAt(line, od::PRODCODE));
                    voucher->AddDetail("P00000000" + FieldAt(prod, pr::SUPPNUM),
                                       NfmtZ(shared::NumVal(FieldAt(line, od::ORDERQTY)), 10));
                    // False ends only this round's walk; the loop goes on to the next round, and
                    // the error count is tested again after it.
                    return obj->errorscount() == 0;
                });
            }
            if (!any)
                message = "No Orders on " + Text1[0].Text() + "!  Supplier (" + supplier + ")";
        }
        // Stands before createfile, so neither an empty order nor one the component found errors
        // in is turned into a file.
        if (!message.empty() || obj->errorscount() != 0)
            return ComponentErrorReport(message, "", obj.get());
        obj->createfile(Check3[0].Value() == forms::vbChecked);
        WriteTransferDate(s_, kNflDates, 1, s_.PeriodFrom);
    } catch (const std::exception& e) {
        return ComponentErrorReport(message, e.what(), obj.get());
    }
    // Command1_Click reads this caption back as the last created date, so a second run on the open
    // screen is checked against it.
    Label1[4].setCaption(Text1[0].Text());
    return "";
}

}  // namespace pellmar
