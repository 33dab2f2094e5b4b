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
        std::string& r = addMonthlyAccount(out, today, kHeadOffice, "WESTVALE GROUP ACCOUNTS",
                                           "PO BOX 15", "WESTVALE");
        shared::PutField(r, cu::HEADOFFICE, kHeadOffice);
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
