// The head office of two monthly branches, the credit-control addresses of the e-mailed
// fortnightly and monthly invoices, and the contra invoice's description.
#include "tools/newdata/DemoEmailInvoices.h"

#include "shared/records/RecordFields.h"
#include "shared/schema/Tables.h"
#include "tools/newdata/DataFiles.h"

namespace newdata {

namespace schema = shared::schema;

namespace {

constexpr const char* kHeadOffice = "0015";

}  // namespace

void demoEmailInvoiceRecords(TableRecords& out, const std::string& today) {
    namespace cu = schema::customer;
    // The head office: monthly, on no round, its own code as head office; the monthly store and
    // school are its branches.
    {
        std::string r(cu::kWidth, ' ');
        shared::PutField(r, cu::CODE, kHeadOffice);
        shared::PutField(r, cu::NAME, "WESTVALE GROUP ACCOUNTS");
        for (const auto& col : {cu::DELIVADDR(1), cu::POSTADDR(1)})
            shared::PutField(r, col, "PO BOX 15");
        for (const auto& col : {cu::DELIVADDR(2), cu::POSTADDR(2)})
            shared::PutField(r, col, "WESTVALE");
        shared::PutField(r, cu::PHONE, "(02) 5550 0115");
        shared::PutField(r, cu::PRICESCHED, "2");
        shared::PutField(r, cu::TAXONSCHED, "2");
        shared::PutField(r, cu::INVTYPE, "W");
        shared::PutField(r, cu::INVPERIOD, "4");
        shared::PutField(r, cu::PAYMETHOD, "C");
        shared::PutField(r, cu::CONTRAACCT, "0");
        shared::PutField(r, cu::DOCKETFLAG, "0");
        shared::PutField(r, cu::PROMOFLAGS, "0");
        shared::PutField(r, cu::HHPRICES, "N");
        shared::PutField(r, cu::SUSPENDED, "0");
        shared::PutField(r, cu::CASHDAILY, "0");
        shared::PutField(r, cu::CUSTTYPE, "3");
        shared::PutField(r, cu::HEADOFFICE, kHeadOffice);
        shared::PutField(r, cu::BALANCE, money(0, cu::BALANCE.len));
        out["customer"].push_back(r);
        namespace a = schema::dateadd;
        std::string added(a::kWidth, ' ');
        shared::PutField(added, a::CODE, kHeadOffice);
        shared::PutField(added, a::ADDEDDATE, financialYearStart(today));
        out["dateadd"].push_back(added);
    }
    for (std::string& r : out["customer"]) {
        const std::string code = shared::FieldAt(r, cu::CODE);
        if (code == "0009" || code == "0010") shared::PutField(r, cu::HEADOFFICE, kHeadOffice);
    }

    namespace cd = schema::custdet;
    const std::pair<const char*, const char*> addresses[] = {
        {"0004", "gharris@example.com"},
        {"0006", "pmartin@example.com"},
        {"0013", "contracts@healthdistrict.example.com"},
        {kHeadOffice, "accounts@westvalegroup.example.com"},
    };
    for (const auto& [code, address] : addresses)
        shared::PutField(recordOf(out["custdet"], cd::kWidth, code), cd::EMAIL2, address);
}

std::vector<std::pair<std::string, std::string>> demoEmailInvoiceFiles() {
    return {{"ContrAc.txt", "Cartage of contract deliveries\r\n"}};
}

}  // namespace newdata
