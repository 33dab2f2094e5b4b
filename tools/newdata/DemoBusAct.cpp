// The demo's contract credit and contra-account opening balance, capital and equity accounts and
// depot invoices, posted to the supplier's balance and the ledger as the supplier invoice form
// posts them.
#include "tools/newdata/DemoBusAct.h"

#include "shared/postings/LedgerPostings.h"
#include "shared/records/RecordFields.h"
#include "shared/schema/Tables.h"
#include "shared/text/DateHelpers.h"
#include "shared/text/TextHelpers.h"

namespace newdata {

namespace {

namespace schema = shared::schema;

std::string blank(int width) {
    return std::string(static_cast<std::size_t>(width), ' ');
}
void put(std::string& r, schema::Col c, const std::string& v) {
    shared::PutField(r, c, shared::PadRight(v, c.len).substr(0, static_cast<std::size_t>(c.len)));
}
void right(std::string& r, schema::Col c, long n) {
    shared::PutField(r, c, shared::PadLeft(std::to_string(n), c.len));
}

}  // namespace

void demoBusActRecords(TableRecords& out, const std::string& today, const std::string& weekStart) {
    const std::string contra = "0013";
    // The contract customer's credit for a 3-litre milk of last Thursday, as the credits save
    // writes a contract customer's line: its contract terms ("*", its cents, contra account 1),
    // nothing posted. A contra account takes no direct credits.
    {
        namespace c = schema::credit;
        std::string r = blank(c::kWidth);
        put(r, c::CODE, "0011");
        put(r, c::DATE, shared::AddDays(weekStart, -3));
        put(r, c::PRODCODE, "0003");
        right(r, c::QTY, 1);
        put(r, c::LINEDISC, " 0.0");
        put(r, c::DELIVDATE, shared::AddDays(weekStart, -4));
        put(r, c::PRICESCHED, "2");
        put(r, c::TAXONSCHED, "2");
        put(r, c::INVCON, "9");
        put(r, c::PRICEOVER, "* 51  ");
        put(r, c::TRUCK, " 1");
        put(r, c::CREDITTYPE, "1");
        out["credit"].push_back(r);
    }
    // The contra account's opening balance on the month's first day, numbered after the demo's adjustment.
    {
        namespace a = schema::adjust;
        std::string r = blank(a::kWidth);
        put(r, a::CUSTCODE, contra);
        put(r, a::DATE, today.substr(0, 6) + "01");
        put(r, a::ADJTOTAL, money(25000, a::ADJTOTAL.len));
        put(r, a::ADJREASON, "OPENING BALANCE");
        put(r, a::ADJTYPE, "O");
        right(r, a::NUM, kDemoAdjustments + kBusActAdjustments);
        put(r, a::ADJGST, money(0, a::ADJGST.len));
        out["adjust"].push_back(r);
    }

    namespace g = schema::genled;
    for (const auto& [code, name] :
         {std::pair{"1500", "PROPRIETOR'S FUNDS"}, std::pair{"2210", "DELIVERY EQUIPMENT"}}) {
        std::string r = blank(g::kWidth);
        put(r, g::CODE, code);
        put(r, g::NAME, name);
        out["genled"].push_back(r);
    }

    // Today's invoices of the depot supplier: a delivery trolley (capital), a van service (other)
    // and the GST of an imported part charged to the proprietor's funds, which a business
    // activity statement leaves out; the invoice save posts 3110, the account and 3120.
    struct Invoice {
        const char* account;
        long cents, gstCents;
        const char* details;
    };
    const Invoice invoices[] = {{"2210", 110000, 10000, "DELIVERY TROLLEY"},
                                {"6100", 33000, 3000, "VAN SERVICE"},
                                {"1500", 4500, 4500, "IMPORT GST"}};
    const shared::LedgerBucket bucket = shared::LedgerBucketOf(today, today);
    const auto post = [&](const std::string& account, long cents) {
        for (std::string& r : out["genled"])
            if (shared::FieldAt(r, g::CODE) == account)
                shared::PostLedgerRec(r, account, bucket, static_cast<double>(cents) / 100);
    };
    const std::string supplier = "0004";
    long owed = 0;
    int number = 1;  // the demo's own invoice took the first number
    for (const Invoice& inv : invoices) {
        namespace i = schema::sinvoice;
        std::string r = blank(i::kWidth);
        put(r, i::SUPPCODE, supplier);
        put(r, i::DATE, today);
        put(r, i::GLCODE, inv.account);
        put(r, i::INVTOTAL, money(inv.cents, i::INVTOTAL.len));
        put(r, i::INVDETAILS, inv.details);
        right(r, i::NUM, ++number);
        put(r, i::INVGST, money(inv.gstCents, i::INVGST.len));
        out["Sinvoice"].push_back(r);
        owed += inv.cents;
        post("3110", inv.cents);
        post(inv.account, inv.cents - inv.gstCents);
        post("3120", -inv.gstCents);
    }
    namespace s = schema::supplier;
    for (std::string& r : out["supplier"])
        if (shared::FieldAt(r, s::CODE) == supplier)
            shared::PutField(r, s::BALANCE,
                             shared::FormatMoney(shared::NumVal(shared::FieldAt(r, s::BALANCE)) +
                                                     static_cast<double>(owed) / 100,
                                                 s::BALANCE.len));
}

}  // namespace newdata
