// The distributor order file: the supplier's order lines of one round and day, each ordered
// product with Parmalat's material number as an item of one DistributorOrder document in which
// the distributor is also the end customer; then the file's record in the transmission log.
#include "pellmar/core/State.h"
#include "pellmar/processors/ParmalatT.h"
#include "platform/xbase/Calls.h"
#include "shared/records/RecordFields.h"
#include "shared/records/Tables.h"
#include "shared/schema/Tables.h"
#include "shared/text/TextHelpers.h"
#include "shared/text/XmlWriter.h"

namespace pellmar {

using shared::FieldAt;
using shared::XmlValue;
namespace od = shared::schema::order;
namespace pr = shared::schema::product;

// Builds the whole XML document in one string and hands it to the outbox only when at least one
// item was found. The supplier, round and date of the form make the search key; the matching order
// rows are walked, each is looked up in product, and ItemBlock adds it to the string. The header
// is closed by the first item, not before, because it carries that row's order time. CustRec,
// ProdRec and PartnerId are set along the way as shared state.
void ParmalatT::DoOrderP() {
    shared::Core& c = s_.core;
    const bool test = Check2[1].Value() == forms::vbChecked;
    const std::string flag = test ? "TRUE" : "FALSE";
    // The round is kept in two forms: the padded text put back in the box later completes the
    // search key and is compared with TRUCK, while the zero-padded one goes into the file name,
    // the ids and the log.
    Text1[1].setText(shared::IntPadLeft(Text1[1].Text(), 2));
    const std::string round = shared::IntZeroPad(Text1[1].Text(), 2);
    // The code is the first four characters of the list entry. With nothing chosen it is four
    // blanks, so the key keeps its width.
    const std::string supplier =
        Combo1.ListIndex() < 0 ? std::string(4, ' ') : Combo1.List(Combo1.ListIndex()).substr(0, 4);
    s_.CustRec = supplier;
    PartnerId = shared::Trim(s_.cfg.Config3.ContraEdi4());
    const std::string& date = s_.PeriodFrom;
    const std::string fileName = "Order_" + PartnerId + date + round + ".XML";
    const std::string id = PartnerId + round + date;
    const std::string firm = XmlValue(shared::Trim(s_.FirmName));
    const std::string partner = XmlValue(PartnerId);
    Label1[17].setCaption(fileName);

    std::string out;
    const auto line = [&out](const std::string& l) { out += l + "\r\n"; };
    line("<?xml version=\"1.0\" encoding=\"utf-8\"?>");
    line("<PFNDistributorOrderData schemaVersion=\"1.0500\" messageID=\"" + XmlValue(id) + "\">");
    line("<DistributorOrder testFlag=\"" + flag + "\">");
    line("<DistributorOrderHeader>");
    // The date loses its first two characters here: two of the round and six of the date make an
    // eight-character number.
    line("<DocumentNumber>" + round + date.substr(2, 6) + "</DocumentNumber>");
    line(" <DeliveryDate>" + date + "</DeliveryDate>");
    line("  <Partners>");
    line("    <Distributor>");
    line("      <PartnerID>" + partner + "</PartnerID>");
    line("      <PartnerName>" + firm + "</PartnerName>");
    line("    </Distributor>");
    line("    <EndCustomer>");
    line("      <PartnerID>" + partner + "</PartnerID>");
    line("      <PartnerName>" + firm + "</PartnerName>");
    line("    </EndCustomer>");
    line("  </Partners>");
    line("  <DocumentReferences>");
    line("   <PurchaseOrderReference>");
    line("      <RefNum>" + round + date + "</RefNum>");
    line("      <RefDate>" + date + "</RefDate>");
    line("      <DummyDate>" + date + "</DummyDate>");
    line("   </PurchaseOrderReference>");
    line("  </DocumentReferences>");

    int items = 0;
    const std::string truck = Text1[1].Text();
    if (xb::Table* db = c.DbHandle[kParmOrderSlot]) {
        shared::SelectTagOn(c, kParmOrderSlot, kParmOrderSlot);
        // A table that is not open, or a key that is not found, leaves items at 0 and ends in the
        // message below.
        for (int rc = shared::SeekRecord(c, supplier + truck + date, kParmOrderSlot,
                                         shared::EmptyKey::Seek);
             rc == 0 && !xb::d4eof(db); rc = xb::d4skip(db, 1)) {
            const std::string ord = shared::ReadRecord(c, kParmOrderSlot);
            // The seek only finds the first row of the group. The walk follows the tag, so the
            // first row of another date, supplier or truck ends it.
            if (FieldAt(ord, od::DATE) != date || FieldAt(ord, od::CODE) != supplier ||
                FieldAt(ord, od::TRUCK) != truck)
                break;
            // A row passed over still goes through the skip in the loop head, so the walk moves
            // on.
            if (shared::SeekRecord(c, FieldAt(ord, od::PRODCODE), kParmProdSlot,
                                   shared::EmptyKey::Seek) != 0)
                continue;
            const std::string prod = c.RecStr;
            // Left out before items is raised: an order made up only of products without SUPPNUM2
            // counts as having no records.
            if (shared::Trim(FieldAt(prod, pr::SUPPNUM2)).empty()) continue;
            s_.ProdRec = shared::PadRight(shared::Trim(FieldAt(prod, pr::SUPPNUM2)), 14);
            // Runs once, for the first item kept. The order times of later rows are not used.
            if (items++ == 0) {
                line("  <Texts>");
                line("    <ShippingInstructions>Please Have Order Ready By " +
                     XmlValue(FieldAt(ord, od::ORDERTIME)) + "</ShippingInstructions>");
                line("  </Texts>");
                line("</DistributorOrderHeader>");
                line("<Items>");
            }
            const double qty = Units(prod, shared::NumVal(FieldAt(ord, od::ORDERQTY)));
            Label1[11].setCaption(FieldAt(prod, pr::DESCRIPTN));
            DoEvents();
            ItemBlock(out, prod, qty);
        }
    }
    if (items == 0) {
        MsgBox("No records to process!");
        return;
    }
    line("</Items>");
    line("</DistributorOrder>");
    line("</PFNDistributorOrderData>");
    // The log entry follows the file, so a failed write leaves no entry. The caption below changes
    // for real runs only, not for tests.
    if (!WriteOutboxFile(fileName, out)) return;
    AppendLog(fileName, "2", date, true, test, round);
    if (!test) Label1[6].setCaption(Text1[0].Text());
    // A second run of the same supplier, round and date writes over the file of that name.
    bool listed = false;
    for (int i = 0; i < List3[1].ListCount() && !listed; ++i) listed = List3[1].List(i) == fileName;
    if (!listed) List3[1].AddItem(fileName);
}

}  // namespace pellmar
