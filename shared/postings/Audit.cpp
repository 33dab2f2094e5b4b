// The daily audit file: lines appended one at a time, the file opened and closed for each, so a
// line is on disk as soon as the save that wrote it ends.
#include "shared/postings/Audit.h"

#include <cstdio>

#include "platform/os/File.h"
#include "platform/os/Paths.h"
#include "shared/text/TextHelpers.h"

namespace shared {

// The 7 characters of "Imp PS " and the 8 of the date fill the 15-character operation column
// exactly, as in "Imp PS 20240812".
std::string auditop::ImpPS(std::string_view prelimDate) { return "Imp PS " + PadRight(prelimDate, 8); }

std::string AuditFileName(const std::string& dataDir, std::string_view today) {
    return dataDir + std::string(today) + ".aud";
}

// The user name goes in unpadded, so the columns after it line up only when the caller passes
// exactly two characters.
bool WriteAudit(const std::string& dataDir, std::string_view today, std::string_view userName,
                const os::Clock& clock, std::string_view text) {
    os::DateTime now = clock.now();
    char hhmm[8];
    // The remainders hold hour and minute to two digits, so the text and its terminator fit the
    // eight bytes.
    std::snprintf(hhmm, sizeof hhmm, "%02d:%02d", now.hour % 100, now.minute % 100);
    std::string line = std::string(userName) + hhmm + std::string(text) + "\r\n";
    try {
        os::File f(os::resolve(dataDir, std::string(today) + ".aud"), os::File::Mode::Create);
        f.append(line.data(), line.size());
    } catch (const os::Error&) {
        // Only os::Error turns into false; any other exception passes on to the caller.
        return false;
    }
    return true;
}

namespace {
// The fixed 27-character start of each text; an empty code becomes four blanks, so the operation
// and date keep their columns.
std::string Head(std::string_view code, std::string_view op, std::string_view date) {
    return PadRight(code, 4) + PadRight(op, 15) + PadRight(date, 8);
}
}  // namespace

std::string AuditAmounts(std::string_view code, std::string_view op, std::string_view date,
                         double before, double after) {
    return Head(code, op, date) + FormatMoney(before, 8) + FormatMoney(after, 8);
}

std::string AuditOrder(std::string_view code, std::string_view op, std::string_view today, int products) {
    return Head(code, op, today) + IntPadLeft(std::to_string(products), 3) + " prds";
}

std::string AuditHoliday(std::string_view code, bool created, std::string_view today) {
    return Head(code, created ? auditop::kHolidayCreated : auditop::kHolidayRemoved, today) +
           std::string(8, ' ');
}

std::string AuditCreditCtl(std::string_view code, std::string_view today) {
    // The blanks stand where AuditAmounts puts its two amounts, which keeps both texts 43
    // characters long.
    return Head(code, auditop::kCustCreditCtl, today) + std::string(16, ' ');
}

std::string AuditPrelim(std::string_view code, std::string_view prelimDate) {
    return Head(code, auditop::kPrelimSales, prelimDate);
}

std::string AuditPrelGetOrders(std::string_view prelimDate) {
    return Head("", auditop::kPrelGetOrders, prelimDate);
}

std::string AuditImpPS(std::string_view code, std::string_view prelimDate, std::string_view salesDate,
                       double imported) {
    // The preliminary date sits inside the operation, leaving the date column to the sales date.
    return Head(code, auditop::ImpPS(prelimDate), salesDate) + FormatMoney(imported, 8);
}

std::string AuditSaveUndone(std::string_view today) {
    return Head("", auditop::kSaveUndone, today);
}

std::string AuditIndexRebuilt(std::string_view indexName, std::string_view today) {
    // Keeps what follows the last slash or backslash: "data/credit.cdx" has it at 4, so the name
    // starts at 5. Without a separator, npos + 1 wraps to 0 and the whole name stays.
    std::string_view name = indexName.substr(std::min(indexName.size(), indexName.find_last_of("/\\") + 1));
    return Head("", auditop::kIndexRebuilt, today) + PadRight(name, 16);
}

}  // namespace shared
