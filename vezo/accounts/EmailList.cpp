// The customer list's e-mail list: the chosen address of a customer's detail record, the report
// line and the line of the import file "Email.csv" (code, name, address; a field holding a comma,
// a quote or a line end quoted so that it keeps its column). Works on record strings.
#include "shared/records/RecordFields.h"
#include "shared/schema/Tables.h"
#include "shared/text/TextHelpers.h"
#include "vezo/accounts/CustListKinds.h"

namespace vezo {

using shared::FieldAt;
namespace cu = shared::schema::customer;
namespace cd = shared::schema::custdet;

KindHeader EmailListHeader(bool address2) {
    return {8, " Email Addresses",
            " Code Name" + std::string(22, ' ') + "Email Address" + std::string(37, ' ') +
                (address2 ? " 2" : " 1"),
            " 8 90  2 4  725 3350 "};
}

std::string EmailAddress(const std::string& custdet, bool address2) {
    if (address2) return FieldAt(custdet, cd::EMAIL2);
    return FieldAt(custdet, cd::EMAIL1) + FieldAt(custdet, cd::EMAIL1TAIL);
}

std::string EmailReportLine(const std::string& rec, const std::string& address) {
    return " " + FieldAt(rec, cu::CODE) + " " + FieldAt(rec, cu::NAME) + " " +
           shared::PadRight(address, 50);
}

std::string EmailCsvLine(const std::string& rec, const std::string& address) {
    return CsvField(FieldAt(rec, cu::CODE)) + "," + CsvField(shared::Trim(FieldAt(rec, cu::NAME))) +
           "," + CsvField(shared::Trim(address));
}

}  // namespace vezo
