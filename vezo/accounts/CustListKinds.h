// The lines of the customer list's report kinds: full and part details and the round list, the
// run sheet, the trial balance and aged balances, the e-mail list and its import file. The line
// builders work on record strings; GetAgedBal walks the form's sales, credit, adjustment and
// payment tables.
#pragma once

#include <array>
#include <optional>
#include <string>
#include <vector>

#include "shared/text/Csv.h"

namespace vezo {

class State;

// The header values of one kind: FontCode, ReportTitle, Heading2 and LayoutLine.
struct KindHeader {
    int FontCode = 8;
    std::string Title;
    std::string Heading2;
    std::string Layout;
};

// --- Full Details, Part Details, Round List (DetailLists.cpp) ---

KindHeader FullDetailsHeader();
KindHeader PartDetailsHeader(bool showRefId, bool contractNo);
KindHeader RoundListHeader();

// The four detail lines and the empty line of a customer (a fourth line left out when empty).
// cred is the customer's credit-control record, empty when it has none; scheduleTab holds the
// schedule names 1-9 (entry 0 printed as 15 blanks); faxWidth 13 with suspended discounts on.
std::vector<std::string> FullDetailsLines(const std::string& rec, const std::string* cred,
                                          int category,
                                          const std::array<std::string, 10>& scheduleTab,
                                          int faxWidth);

struct PartDetailsOptions {
    bool ShowRefId = false;
    bool ContractNo = false;  // "Contract# /  No  Balance   (Part Details) "
    bool OldNumbers = false;  // "Contract# List .. Only Old Numbers) "
    bool NflOn = false;
    int RefIdWidth = 3;
};
// The customer's line, or nothing when the contract-number choices leave the customer out. cred
// is the credit-control record found by the code, null when there is none; credOrBlanks the
// record read by the selection (500 blanks without one), for the reference ID.
std::optional<std::string> PartDetailsLine(const std::string& rec, const std::string* cred,
                                           const std::string& credOrBlanks,
                                           const PartDetailsOptions& o);

// The round list line of day d in capitalised words.
std::string RoundListLine(const std::string& rec, int day);

// --- RUN Sheet (RunSheet.cpp) ---

KindHeader RunSheetHeader();
// " hh:mm hh:mm" of the credit-control record, 12 blanks without one.
std::string RunSheetWindow(const std::string* cred);
// On holiday on the date (yyyymmdd; a blank date is nobody's holiday): the detail record's
// holiday, else the first standing-order record's temporary dates marked as a holiday.
bool RunSheetOnHoliday(const std::string& code, const std::string* custdet,
                       const std::string* firstOrder, const std::string& date);
std::string RunSheetLine(const std::string& rec, const std::string& window);

// --- Trial Balance and Age Bal (TrialBalance.cpp) ---

KindHeader TrialBalanceHeader(bool showAgeDate, const std::string& weekEndDate);
KindHeader AgedBalanceHeader();
// The customer line; adds the nine buckets to totals[1..9].
std::string TrialBalanceLine(const std::string& rec, std::array<double, 10>& totals);
// The "Extra Information" line under it.
std::string TrialBalanceExtra(const std::string& rec, const std::string& credOrBlanks);
std::string TrialBalanceCount(const std::string& countText, const std::array<double, 10>& totals);
// The aged-balance line of amounts[1..4]; adds them and their sum to totals[1..5].
std::string AgedBalanceLine(const std::string& rec, const std::array<double, 6>& amounts,
                            std::array<double, 10>& totals);
std::string AgedBalanceCount(const std::string& countText, const std::array<double, 10>& totals);

// The months and amounts of the aged balances, kept by the form between customers.
struct AgedBal {
    std::array<std::string, 6> AgeMonth;  // [1..5] "yyyymm", newest first
    std::array<double, 6> AgeAmount{};    // [1..4] current, 30, 60, 90+ days
};
struct AgedBalOptions {
    std::string ReportDate;    // yyyymmdd, or blank for Today
    bool BroughtFwd = true;    // "Age Balance use Brought Fwd"
    bool OldestFirst = false;  // "Assume Payments against oldest balances"
};
// The aged balance of the customer in s.CustRec (set by the caller) over the tables of the
// customer list (invprod 4, credit 8, adjust 9, cpayment 6, payinv 5, weekend 12). count 1
// fills AgeMonth. Leaves PeriodFrom and PeriodTo as the walks set them.
void GetAgedBal(State& s, int count, const AgedBalOptions& o, AgedBal& a);

// --- Email List (EmailList.cpp) ---

KindHeader EmailListHeader(bool address2);
inline constexpr const char* kEmailHeading = "First Name,Last Name,Email Address";
// The chosen address of a detail record (address 1 joined from its two parts, or address 2),
// trimmed; empty when blank.
std::string EmailAddress(const std::string& custdet, bool address2);
std::string EmailReportLine(const std::string& rec, const std::string& address);
// A field of the import file: as it stands, or quoted (inner quotes doubled) when it holds a
// comma, a double quote or a line end.
using shared::CsvField;
std::string EmailCsvLine(const std::string& rec, const std::string& address);

}  // namespace vezo
