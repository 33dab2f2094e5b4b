// The customer statement around the transaction lines: the PDF e-mail block (through the one
// e-mail block writer), the firm's letterhead, the statement number and the postal address,
// and the "Amount Due" foot with the PDF job end or the "Min. Lines" fill. Reads the firm's
// configuration, CustRec and custdet (slot 5); writes no table.
#include <string>
#include <vector>

#include "shared/records/RecordFields.h"
#include "shared/records/Tables.h"
#include "shared/reports/EmailBlock.h"
#include "shared/reports/ReportText.h"
#include "shared/schema/Tables.h"
#include "shared/text/DateHelpers.h"
#include "shared/text/TextHelpers.h"
#include "vezo/accounts/Ctrans.h"
#include "vezo/accounts/TranStreams.h"
#include "vezo/core/State.h"

namespace vezo {

namespace {
namespace ct = shared::schema::customer;
namespace cd = shared::schema::custdet;
using shared::FieldAt;
using shared::ReportText;
using shared::RTrim;
}  // namespace

// Builds the text around a customer's statement rows as lists of print lines, and looks up the
// address a statement can be mailed to. The head and the foot must see the same StmtMode: in mode
// 3 the head can begin with an e-mail block and the foot closes the job with "EndDoc", while in
// other modes the foot may fill up with empty lines. The head takes the customer from CustRec,
// which must already hold the right record; the e-mail lookup goes by the code it is given and
// overwrites the shared record buffer.
std::vector<std::string> StatementHead(const State& s, const TranOptions& o) {
    std::vector<std::string> out;
    const auto& c1 = s.cfg.Config1;
    const std::string firm = shared::UCase(shared::PadRight(ReportText(c1.FirmName()), 32));
    const std::string code = FieldAt(s.CustRec, ct::CODE);
    if (s.Rep.StmtMode == 3) {
        const auto block = shared::EmailBlock(
            o.Email, "Statement for Period ending " + s.PeriodTo, "S" + code + s.PeriodTo + ".pdf",
            {"Please find your statement attached. ", "Thank you " + shared::Trim(firm)});
        // When no block comes back, the letterhead simply starts the list.
        if (block) out = *block;
    }
    const int len = static_cast<int>(RTrim(firm).size());
    // Centres the name on 76 columns by its length without trailing blanks: 20 characters start at
    // column 28.
    const int column = static_cast<int>(shared::RoundEven((76 - len) / 2.0));
    out.push_back("^b#" + shared::IntPadLeft(std::to_string(column), 2) + firm);
    out.push_back("#30ABN " + ReportText(s.cfg.Config2.FirmAbn()));
    out.push_back("# 4" + ReportText(c1.FirmAddress1()) + " " + ReportText(c1.FirmAddress2()));
    out.push_back("# 4Tel " + RTrim(ReportText(c1.FirmPhone())) + trans::Blanks(90) + "Page  1");
    out.push_back("# 4Statement No " + code + " " + std::to_string(shared::DayNumber(s.PeriodTo)) +
                  "    For period from " + o.FromText + " to " + o.ToText + ".");
    out.push_back("# 4To:");
    out.push_back("^b# 8" + ReportText(FieldAt(s.CustRec, ct::NAME)));
    out.push_back("# 8" + ReportText(FieldAt(s.CustRec, ct::POSTADDR(1))) + " " +
                  ReportText(FieldAt(s.CustRec, ct::POSTADDR(2))) + " " +
                  ReportText(FieldAt(s.CustRec, ct::POSTADDR(3))));
    out.push_back(" Date" + trans::Blanks(45) + "   DR       CR      BALANCE ");
    return out;
}

std::vector<std::string> StatementFoot(const State& s, const TranOptions& o, double balance,
                                       int lineCount) {
    std::vector<std::string> out;
    out.push_back("^b" + trans::Blanks(20) + "Amount Due " + trans::Blanks(37) +
                  trans::Money(balance, 11));
    if (s.Rep.StmtMode == 3) {
        out.push_back("EndDoc");
    } else {
        // The fill applies only when fewer lines were printed than asked for: with 40 asked for
        // and 30 printed it adds 11 empty lines, with 40 printed none.
        const int m = shared::ToInt(o.MinLines);
        if (m > 0 && lineCount < m)
            for (int i = 0; i < m - lineCount + 1; ++i) out.emplace_back();
    }
    return out;
}

// Gives no address when custdet is not open, the customer has no record there or the address fails
// a test, so the caller must handle an empty result.
std::optional<std::string> StatementEmail(State& s, std::string_view custCode) {
    if (!s.core.DbHandle[transslot::kCustDet]) return std::nullopt;
    // Only an exact match counts here; the nearest following record would belong to another
    // customer.
    if (shared::SeekRecord(s.core, custCode, transslot::kCustDet) != 0) return std::nullopt;
    const std::string rec = s.core.RecStr;
    if (FieldAt(rec, cd::CODE) != custCode) return std::nullopt;
    // The address is stored across two fields, joined before the outer blanks are trimmed.
    const std::string address =
        shared::Trim(FieldAt(rec, cd::EMAIL1) + FieldAt(rec, cd::EMAIL1TAIL));
    if (address.size() <= 6 || address.find('@') == std::string::npos) return std::nullopt;
    // The address goes into a printer command: it must be one plain address.
    if (!shared::SingleEmailAddress(address) || shared::CleanEmailValue(address) != address)
        return std::nullopt;
    return address;
}

}  // namespace vezo
