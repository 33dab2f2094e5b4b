// The bulk billing file of one delivery date: a BulkBilling document per contract customer of
// the chosen contra account delivered products that carry Parmalat's material number, with the
// customer's processor number, the docket and order references and an item block per product
// line; then the file's record in the transmission log. Also what the order file shares: the
// Parmalat price of a product, the four-decimal number text, the item block, the outbox write
// and the log record.
#include <cerrno>
#include <cmath>
#include <cstdio>
#include <fstream>

#include "pellmar/core/Records.h"
#include "pellmar/core/State.h"
#include "pellmar/processors/ParmalatT.h"
#include "platform/forms/Constants.h"
#include "platform/os/FileOps.h"
#include "platform/os/Paths.h"
#include "platform/xbase/Calls.h"
#include "shared/postings/FormLock.h"
#include "shared/postings/SaveFailed.h"
#include "shared/records/DateEntry.h"
#include "shared/records/RecordFields.h"
#include "shared/records/Tables.h"
#include "shared/records/WriteChecks.h"
#include "shared/schema/Tables.h"
#include "shared/text/TextHelpers.h"
#include "shared/text/XmlWriter.h"

namespace pellmar {

using shared::FieldAt;
using shared::XmlValue;
namespace cu = shared::schema::customer;
namespace cr = shared::schema::creditor;
namespace iv = shared::schema::invprod;
namespace pr = shared::schema::product;
namespace pp = shared::schema::prdprice;
namespace pl = shared::schema::parmalat;

namespace {

// Builds the bulk billing text for one delivery date in memory and writes it to the outbox in one
// go, so a run that finds nothing leaves no file. DoContraP() goes through the customers, opens a
// document at the first sales line that qualifies and adds an item block for each such line.
// ItemBlock() has GetPrice3() look up the price, which comes back through s_.Pricing. The log
// record is added only after the file has been written. Lookups leave their record in c.RecStr, so
// one that is needed later is copied first.
std::string Two(int v) {
    char b[8];
    std::snprintf(b, sizeof b, "%02d", v);
    return b;
}

}  // namespace

// A plain number as the general number form writes it: at most 15 significant digits, no
// exponent for the sizes the files carry.
std::string PlainNumber(double v) {
    char b[40];
    // Minus zero equals 0, so the test turns it into plain 0 and no sign is printed. 12.50 comes
    // out as "12.5" and 3.0 as "3".
    std::snprintf(b, sizeof b, "%.15g", v == 0 ? 0.0 : v);
    return b;
}

// Rounds to four decimals and pads on the left to the width. The caller's variable is changed as
// well, and holds the rounded value afterwards.
std::string NFmt4b(double& value, int width) {
    // Half a unit of the fourth decimal is added away from zero and the rest cut off: 1.23456
    // becomes 1.23461 and then 1.2346. A value below 0.00005 but not negative ends as 0.
    const double half = value >= 0.00005 ? 0.00005 : -0.00005;
    value = std::trunc((value + half) * 10000.0) / 10000.0;
    if (value == 0) value = 0.0;  // no "-0"
    std::string text = PlainNumber(value);
    const auto point = text.find('.');
    if (point == std::string::npos) {
        const int room = width - static_cast<int>(text.size());
        // A whole number gets only as many of these characters as the width has room for: at width
        // 8, "12" becomes "12.0000" but "12345" becomes "12345.00". A number with a fraction is
        // filled up to four decimals whatever the width.
        if (room > 0) text += std::string(".0000").substr(0, static_cast<std::size_t>(room));
    } else {
        const std::size_t decimals = text.size() - point - 1;
        if (decimals < 4) text += std::string(4 - decimals, '0');
    }
    return shared::PadLeft(text, width);
}

// Sets the unit price, the tax rate and the tax per unit in s_.Pricing from the product's price on
// PeriodFrom or the latest one before it. c.RecStr is overwritten with the price record, or with
// blanks if there is none.
void ParmalatT::GetPrice3(const std::string& code) {
    shared::Core& c = s_.core;
    shared::PricingValues& p = s_.Pricing;
    xb::Table* db = c.DbHandle[kParmPriceSlot];
    std::string rec = std::string(pp::kWidth, ' ');
    if (db) {
        const int rc =
            shared::SeekRecord(c, code + s_.PeriodFrom, kParmPriceSlot, shared::EmptyKey::Seek);
        bool have = rc == 0;
        // After a miss the table stands at the next higher key, so the earlier price is one step
        // back; past the last key it is the bottom record.
        if (!have) {
            // The record just before where the key would stand.
            const int back = rc == 3 || xb::d4eof(db) ? xb::d4bottom(db) : xb::d4skip(db, -1);
            have = back == 0 && !xb::d4bof(db) && !xb::d4eof(db);
        }
        if (have) {
            const std::string found = shared::ReadRecord(c, kParmPriceSlot);
            // The record before may belong to another product, in which case the blank record
            // stays.
            if (FieldAt(found, pp::CODE) == code) rec = found;
        }
    }
    c.RecStr = rec;
    p.UnitPrice = shared::NumVal(FieldAt(rec, pp::COSTPRICE));
    p.TaxRate = shared::NumVal(FieldAt(rec, pp::TAXPCT)) / 100.0;
    // A tax amount per unit, unlike in GetPrice4(), where the same field takes the rate: a price
    // of 1.50 at 10 percent gives 0.15.
    p.UnitPrice2 = p.UnitPrice * p.TaxRate;
}

// A description that begins with ">" marks a product sold by the crate, whose quantity is turned
// into units. The crate size comes from GetBarCodeNo() or, if that gives 0, from the product
// record: 4 crates of 12 give 48. Other quantities come back unchanged.
double ParmalatT::Units(const std::string& prodRec, double qty) {
    if (FieldAt(prodRec, pr::DESCRIPTN).rfind('>', 0) != 0) return qty;
    const int crate = GetBarCodeNo(s_, FieldAt(prodRec, pr::CODE));
    return qty * (crate != 0 ? crate : shared::NumVal(FieldAt(prodRec, pr::UNITSCRATE)));
}

void ParmalatT::ItemBlock(std::string& out, const std::string& prodRec, double qty) {
    const auto line = [&out](const std::string& l) { out += l + "\r\n"; };
    shared::PricingValues& p = s_.Pricing;
    // Must run before the price lines below, which read what it leaves in s_.Pricing.
    GetPrice3(FieldAt(prodRec, pr::CODE));
    const std::string quantity = PlainNumber(qty);
    line("<Item>");
    line(" <Product>");
    line("    <ProductID>" + XmlValue(shared::Trim(FieldAt(prodRec, pr::SUPPNUM2))) +
         "</ProductID>");
    line("    <ProductDescription>" + XmlValue(shared::Trim(FieldAt(prodRec, pr::DESCRIPTN))) +
         "</ProductDescription>");
    line(" </Product>");
    line(" <Quantity>" + quantity + "</Quantity>");
    line(" <SupplierUnitQuantity>" + quantity + "</SupplierUnitQuantity>");
    line(" <Pricing>");
    // NFmt4b() rounds the price in s_.Pricing itself. The tax per unit was worked out before that,
    // from the unrounded price.
    line("    <BaseUnitPrice>" + shared::Trim(NFmt4b(p.UnitPrice, 8)) + "</BaseUnitPrice>");
    line("    <GSTUnitPrice>" + shared::Trim(NFmt4b(p.UnitPrice2, 8)) + "</GSTUnitPrice>");
    line("    <LevyUnitPrice>0.0000</LevyUnitPrice>");
    line(" </Pricing>");
    line(" </Item>");
}

// Returns false after telling the user, and the caller must then neither list nor log the file.
bool ParmalatT::WriteOutboxFile(const std::string& fileName, const std::string& text) {
    const std::string path = os::resolve(cfg_.OutboxDir(), fileName);
    bool written = false;
    std::string why;
    try {
        os::writeWholeFile(path, text);
        written = true;
    } catch (const os::Error& x) {
        // Only for ELOOP, too many symbolic links in the path, is the error's own text shown;
        // other failures get the general message.
        if (x.err() == ELOOP) why = x.what();
    }
    if (!written)
        MsgBox(!why.empty() ? why
                            : "The file " + fileName + " could not be written in " + cfg_.OutboxDir() + "!");
    return written;
}

// Runs after the file has been written. A failure here is reported, but the file stays where it
// is.
void ParmalatT::AppendLog(const std::string& fileName, const char* kind, const std::string& date,
                          bool allCust, bool test, const std::string& round) {
    shared::Core& c = s_.core;
    std::string rec(pl::kWidth, ' ');
    shared::PutField(rec, pl::TYPE, kind);
    shared::PutField(rec, pl::DATE, date);
    shared::PutField(rec, pl::ALLCUST, allCust ? "1" : "0");
    shared::PutField(rec, pl::TESTONLY, test ? "1" : "0");
    shared::PutField(rec, pl::ROUNDNO, round);
    const std::string notStored =
        "The file " + fileName + " was written but its log record could not be stored!";
    // A save as every other: journaled under the update lock and on disk before it answers.
    shared::UpdateLock lock = shared::LockForSave(c.DataDir, *this);
    if (!lock) {
        MsgBox(notStored);
        return;
    }
    try {
        // A missing table is thrown like a failed write, so both end in SaveFailed() with the lock
        // still held.
        if (!c.DbHandle[kParmLogSlot]) throw shared::WriteFailed("", "", notStored);
        c.RecStr = rec;
        if (const int rc = shared::WriteRecord(c, kParmLogSlot, 0); rc != 0)
            throw shared::FailureOf(c, kParmLogSlot, rc, notStored);
    } catch (const shared::WriteFailed& failure) {
        shared::SaveFailed(lock, *this, failure);
        return;
    }
    if (!shared::CommitSave(lock, *this)) MsgBox(notStored);
}

void ParmalatT::DoContraP() {
    shared::Core& c = s_.core;
    const bool test = Check2[0].Value() == forms::vbChecked;
    const bool selected = Check3[1].Value() == forms::vbChecked;
    const std::string flag = test ? "TRUE" : "FALSE";
    shared::SelectTagOn(c, kParmSalesSlot, kParmSalesTag);
    PartnerId = shared::Trim(s_.cfg.Config3.ContraEdi5());
    const os::DateTime now = c.Clock.now();
    const std::string& date = s_.PeriodFrom;
    const std::string id =
        PartnerId + "_" + date + Two(now.hour) + Two(now.minute) + Two(now.second);
    const std::string fileName = id + ".XML";
    Label1[17].setCaption(fileName);
    std::string out;
    const auto line = [&out](const std::string& l) { out += l + "\r\n"; };
    line("<?xml version=\"1.0\" encoding=\"utf-8\"?>");
    line("<PFNBulkBillingData schemaVersion=\"1.0500\" messageID=\"" + XmlValue(id) + "\">");

    List2.Clear();
    // The sales key and the quantity column below are taken from c.TransWeek and c.DayNo, so the
    // week has to be set before the scan.
    shared::SetWeekOf(c, date);
    // No choice in the list counts as 0, which lets customers of every contra account through.
    const int chosen =
        Combo2.ListIndex() < 0 ? 0 : static_cast<int>(Combo2.ItemData(Combo2.ListIndex()));
    const std::string firm = XmlValue(shared::Trim(s_.FirmName));
    const std::string dayNo = std::to_string(xb::date4long(date.c_str()));
    // The last two digits of the running day number close each document number, so a customer's
    // numbers on the same round differ from one day to the next and repeat after 100 days.
    const std::string dayDigits = dayNo.size() >= 2 ? dayNo.substr(dayNo.size() - 2) : dayNo;
    int documents = 0;

    xb::Table* custDb = c.DbHandle[kParmCustSlot];
    xb::Table* salesDb = c.DbHandle[kParmSalesSlot];
    for (int rc = custDb ? xb::d4top(custDb) : -1; rc == 0 && !xb::d4eof(custDb);
         rc = xb::d4skip(custDb, 1)) {
        const std::string cust = shared::ReadRecord(c, kParmCustSlot);
        const std::string code = FieldAt(cust, cu::CODE);
        Label1[11].setCaption(FieldAt(cust, cu::NAME));
        DoEvents();
        // The period is compared as text and must sort above "7"; "7" itself is passed over.
        if (FieldAt(cust, cu::INVPERIOD) <= "7" || FieldAt(cust, cu::SUSPENDED) == "1") continue;
        if (Check1.Value() == forms::vbChecked && FieldAt(cust, cu::CUSTTYPE) == "@") continue;
        if (chosen != 0) {
            int acct = static_cast<int>(shared::NumVal(FieldAt(cust, cu::CONTRAACCT)));
            // A customer without a contra account belongs to account 1.
            if (acct == 0) acct = 1;
            if (acct != chosen) continue;
        }
        if (selected) {
            bool picked = false;
            for (int i = 0; i < List1.ListCount() && !picked; ++i)
                picked = List1.Selected(i) && List1.List(i).substr(0, 4) == code;
            // With Option2[0] on, only the customers marked in the list go on; with it off, only
            // those not marked. The list entries begin with the 4-character customer code.
            if (picked != Option2[0].Value()) continue;
        }
        if (shared::SeekRecord(c, code, kParmCrSlot, shared::EmptyKey::Seek) != 0) continue;
        const std::string number = FieldAt(c.RecStr, cr::SUPPCONTNO);
        // The processor number identifies the customer in the document, so a customer without one
        // gets no document.
        if (shared::NumVal(number) == 0) continue;

        // The document is opened only at the first line that qualifies, so a customer with none
        // leaves no empty document behind.
        bool open = false;
        if (!salesDb) continue;
        const std::string key = code + c.TransWeek;
        for (int src = shared::SeekRecord(c, key, kParmSalesSlot, shared::EmptyKey::Seek);
             src == 0 && !xb::d4eof(salesDb); src = xb::d4skip(salesDb, 1)) {
            const std::string sale = shared::ReadRecord(c, kParmSalesSlot);
            if (FieldAt(sale, iv::CUSTCODE) != code || FieldAt(sale, iv::DATE) != c.TransWeek)
                break;
            const int qty = shared::ToInt(FieldAt(sale, iv::QTY(c.DayNo)));
            if (qty == 0) continue;
            if (shared::SeekRecord(c, FieldAt(sale, iv::PRODCODE), kParmProdSlot,
                                   shared::EmptyKey::Seek) != 0)
                continue;
            // Copied because the docket, order and price lookups below replace c.RecStr before
            // ItemBlock() needs the product.
            const std::string prod = c.RecStr;
            if (shared::Trim(FieldAt(prod, pr::SUPPNUM2)).empty()) continue;
            s_.ProdRec = shared::PadRight(shared::Trim(FieldAt(prod, pr::SUPPNUM2)), 14);
            if (!open) {
                open = true;
                ++documents;
                List2.AddItem(code + " " + FieldAt(cust, cu::NAME));
                // The truck of the first qualifying line gives the round and the docket and order
                // lookups for the whole document, even if later lines carry another truck.
                const std::string truck = FieldAt(sale, iv::TRUCK);
                const std::string round = shared::IntZeroPad(truck, 2);
                std::string docket;
                if (s_.cfg.Config3.DocketNoEntry() == "1" && c.DbHandle[kParmDocketSlot] &&
                    shared::SeekRecord(c, code + date + truck, kParmDocketSlot,
                                       shared::EmptyKey::Seek) == 0)
                    docket = shared::Trim(FieldAt(c.RecStr, shared::schema::docketno::DOCKET));
                // With no docket on file, one is made from the customer code, the date without its
                // century and the two-digit round.
                if (docket.empty()) docket = shared::Trim(code + date.substr(2, 6) + round);
                // Stays empty if no order number is found; the reference is still written, with
                // nothing in it.
                std::string order;
                if (orderNumOpen_ && c.DbHandle[kParmOrdNumSlot] &&
                    shared::SeekRecord(c, code + date + truck, kParmOrdNumSlot,
                                       shared::EmptyKey::Seek) == 0)
                    order = shared::Trim(FieldAt(c.RecStr, shared::schema::ordernum::ORDERNO));
                line("<BulkBilling testFlag=\"" + flag + "\">");
                line("<BulkBillingHeader>");
                line("  <DocumentNumber>" + XmlValue(code + round + dayDigits) +
                     "</DocumentNumber>");
                line("  <TransactionType>DR</TransactionType>");
                line("  <ReasonCode>800</ReasonCode>");
                line("  <DeliveryDate>" + date + "</DeliveryDate>");
                line("  <Partners>");
                line("    <Distributor>");
                line("      <PartnerID>" + XmlValue(PartnerId) + "</PartnerID>");
                line("      <PartnerName>" + firm + "</PartnerName>");
                line("    </Distributor>");
                line("    <EndCustomer>");
                line("       <PartnerID>" + XmlValue(number) + "</PartnerID>");
                line("       <PartnerName>" + XmlValue(shared::Trim(FieldAt(cust, cu::NAME))) +
                     "</PartnerName>");
                line("    </EndCustomer>");
                line("  </Partners>");
                line("<DocumentReferences>");
                line("  <DeliveryReference>");
                line("    <RefNum>" + XmlValue(docket) + "</RefNum>");
                line("    <RefDate>" + date + "</RefDate>");
                line("    <DummyDate></DummyDate>");
                line("  </DeliveryReference>");
                line("   <PurchaseOrderReference>");
                line("     <RefNum>" + XmlValue(order) + "</RefNum>");
                line("     <RefDate>" + date + "</RefDate>");
                line("     <DummyDate></DummyDate>");
                line("   </PurchaseOrderReference>");
                line(" </DocumentReferences>");
                line("</BulkBillingHeader>");
                line("<Items>");
            }
            // Units() may multiply by a crate size with a fraction, so the result is rounded to a
            // whole number, halves away from zero.
            ItemBlock(out, prod, std::round(Units(prod, qty)));
        }
        if (open) {
            line("</Items>");
            line("</BulkBilling>");
        }
    }

    // The busy mark and the pointer are put back before the first message box can open.
    s_.Busy = 0;
    setMousePointer(forms::vbDefault);
    if (documents == 0) {
        MsgBox("No records to process!");
        shared::SelectTagOn(c, kParmSalesSlot, kParmSalesTag);
        return;
    }
    line("</PFNBulkBillingData>");
    // On failure the method stops here, so the file is neither listed nor logged.
    if (!WriteOutboxFile(fileName, out)) {
        shared::SelectTagOn(c, kParmSalesSlot, kParmSalesTag);
        return;
    }
    List3[0].AddItem(fileName);
    AppendLog(fileName, "1", date, !selected, test, "");
    // The date shown on the form moves on only after a full, real run; a test or a selection of
    // customers leaves it as it was.
    if (!selected && !test) Label1[5].setCaption(Text1[0].Text());
    MsgBox("File has been created!");
    shared::SelectTagOn(c, kParmSalesSlot, kParmSalesTag);
}

}  // namespace pellmar
