// The audit trail: one text file per day in the data folder, named by the date the program
// started (yyyymmdd) with ".aud", to which every saving form appends one line per saved change.
// A line is the user name (2), the time "hh:mm" (5) and the form's text from column 8: the
// customer or supplier code (4), the operation (15; "*" first for a supplier), a date (8) and,
// for amounts, the amount before and after (8 each, money text).
#pragma once

#include <string>
#include <string_view>

#include "platform/os/Clock.h"

namespace shared {

// The operations, exactly 15 characters each.
namespace auditop {
inline constexpr std::string_view kDailySales = "Daily Sales    ";
inline constexpr std::string_view kWeeklyEdit = "Weekly Edit    ";
inline constexpr std::string_view kSalesCredit = "Sales Credit   ";
inline constexpr std::string_view kCustPayment = "Cust Payment   ";
inline constexpr std::string_view kDeletePayment = "Delete Payment ";
inline constexpr std::string_view kStandardOrder = "Standard Order ";
inline constexpr std::string_view kTemporaryOrder = "Temporary Order";
inline constexpr std::string_view kHolidayCreated = "Holiday Created";
inline constexpr std::string_view kHolidayRemoved = "Holiday Removed";
inline constexpr std::string_view kPurchase = "* Purchase     ";
inline constexpr std::string_view kPurchaseCred = "* Purchase Cred";
inline constexpr std::string_view kSuppPayment = "* Supp Payment ";
inline constexpr std::string_view kDeleteSPaymt = "*Delete S Paymt";
inline constexpr std::string_view kCustCreditCtl = "Cust Credit Ctl";
inline constexpr std::string_view kPrelimSales = "Prelim Sales   ";
inline constexpr std::string_view kPrelGetOrders = "Prel Get Orders";
// Written by the update lock and the engine's mend, not by a form.
inline constexpr std::string_view kSaveUndone = "Save Undone    ";
inline constexpr std::string_view kIndexRebuilt = "Index Rebuilt  ";
// "Imp PS " followed by the date of the preliminary sales (yyyymmdd): 15 characters.
std::string ImpPS(std::string_view prelimDate);
}  // namespace auditop

// The day's audit file: dataDir + today + ".aud" (today being the start-up date, yyyymmdd).
std::string AuditFileName(const std::string& dataDir, std::string_view today);

// Appends userName + "hh:mm" (the clock's time now) + text as one CR LF line to the day's audit
// file, created by its first line, and closes it again. Returns false when the file could not
// be written (the save itself is already done; nothing is shown).
bool WriteAudit(const std::string& dataDir, std::string_view today, std::string_view userName,
                const os::Clock& clock, std::string_view text);

// Texts from column 8 of the audit line, as the saving forms compose them. Codes are padded or
// cut to 4 characters, dates to 8.
// Code, operation, date, the amount before and after the change (8-character money text each):
// sales, weekly edits, credits, payments and their deletion, purchases, purchase credits,
// supplier payments and their deletion.
std::string AuditAmounts(std::string_view code, std::string_view op, std::string_view date,
                         double before, double after);
// A standing or temporary order: the number of product lines in 3 characters and " prds".
std::string AuditOrder(std::string_view code, std::string_view op, std::string_view today,
                       int products);
// A holiday entered or removed: the date followed by 8 blanks.
std::string AuditHoliday(std::string_view code, bool created, std::string_view today);
// A credit-control save: the date followed by 16 blanks.
std::string AuditCreditCtl(std::string_view code, std::string_view today);
// A preliminary-sales save: code, operation and the date of the preliminary sales.
std::string AuditPrelim(std::string_view code, std::string_view prelimDate);
// Standing orders fetched into preliminary sales: no code (4 blanks).
std::string AuditPrelGetOrders(std::string_view prelimDate);
// Preliminary sales imported into sales: the date of the sales and the value imported.
std::string AuditImpPS(std::string_view code, std::string_view prelimDate, std::string_view salesDate,
                       double imported);
// A save left half done by a program that died, undone when the update lock was next taken: no
// code, the date.
std::string AuditSaveUndone(std::string_view today);
// An index the engine rebuilt because it was behind its table (a change cut short): no code,
// the date and the index file's name (16 characters).
std::string AuditIndexRebuilt(std::string_view indexName, std::string_view today);

}  // namespace shared
