// The credit-control record (creditor, 460 characters) and the e-mail part of the customer-detail
// record (custdet, 400): the layout of the option area (columns 6-326) chosen by four
// configuration options, the widths that three more options split, and the reading and building
// of a whole record in its one order. Columns 327-460 are the same in every layout; readers that
// need only those may keep their fixed columns. Also the texts of the terms and grace lists.
#pragma once

#include <string>
#include <string_view>

#include "shared/records/Config.h"

namespace shared {

inline constexpr int kCreditWidth = 460;
inline constexpr int kCustDetWidth = 400;

// The option area by CardDetailsOn, BpayOn, CreditApplication and WebOrders (Config3):
//   Plain       information text 6-326
//   Bpay        information 6-316, BPAY reference 317-326
//   Card        information 6-259, card block 260-316, BPAY reference
//   CardApp     information 6-243, application block 244-259, card block, BPAY reference
//   CardAppWeb  information 6-242, web-order flag 243, application block, card, BPAY reference
enum class CreditLayout { Plain, Bpay, Card, CardApp, CardAppWeb };

CreditLayout CreditLayoutOf(const Config3Rec& c3);
// 321, 311, 254, 238 or 237.
int CreditInfoWidth(CreditLayout layout);
bool HasBpayRef(CreditLayout layout);    // every layout but Plain
bool HasCardBlock(CreditLayout layout);  // Card, CardApp, CardAppWeb
bool HasAppBlock(CreditLayout layout);   // CardApp, CardAppWeb
bool HasWebCust(CreditLayout layout);    // CardAppWeb

// The fixed fields that options split: ContractNo 6 or 5 with the round suffix (column 354),
// RefId 3 or 2 with the location (357), CreditAddr 40 or 25 with BSB and account (419, 425).
struct CreditSplits {
    bool roundSuffix = false;  // RoundSuffixOn (Config3)
    bool locations = false;    // LocationsOn (Config3)
    bool directDebit = false;  // DirectDebitOn (Config2)
};
CreditSplits CreditSplitsOf(const ConfigRecords& cfg);
int ContractNoWidth(const CreditSplits& sp);
int RefIdWidth(const CreditSplits& sp);
int CreditAddrWidth(const CreditSplits& sp);

// One record's fields as stored (each at its width; a field the layout or the splits do not
// hold is empty).
struct CreditRecord {
    std::string Code;
    std::string CreditInfo;
    std::string WebCust;
    std::string SharedDiscPct, ContractCust, CreditApp;
    std::string ContractMonths;  // 12 characters: month m (1 January) "1" or blank
    std::string CardType, CardName, CardNo, CardExpiry, MapRef;
    std::string BpayRef;
    std::string SuppContractNo, DelivFromHour, DelivFromMin, DelivToHour, DelivToMin;
    std::string CreditLimit, ContractNo, RoundSuffix, RefId, Location;
    std::string AcctName, CreditAddr, Bsb, BankAcctNo;
    std::string CreditPhone, DriverPct, ActionDate, TermsCode, GraceCode, PirCust;
};

// The fields of a record string (deletion flag first; a short string reads as blanks).
CreditRecord ReadCreditRecord(std::string_view rec, CreditLayout layout, const CreditSplits& sp);
// The 460-character record: a blank deletion flag, then each field cut or blank-padded to its
// width in the record's order; the BSB and account number as BsbField and BankAcctField give
// them.
std::string BuildCreditRecord(const CreditRecord& r, CreditLayout layout, const CreditSplits& sp);

// The last 6 characters of "000000" and the trimmed text ("123" gives "000123").
std::string BsbField(std::string_view text);
// The last 9 characters of 9 blanks and the trimmed text ("12345" gives "    12345").
std::string BankAcctField(std::string_view text);

// E-mail address 1 of a custdet record: its first 40 characters and its last 10, each trimmed.
std::string CustDetEmail1(std::string_view rec);
// Puts the two addresses (each blank-padded or cut to 50) into a custdet record: address 1's
// first 40 characters at column 6, its last 10 at column 96; address 2 at column 46.
void PutCustDetEmails(std::string& rec, std::string_view email1, std::string_view email2);

// The terms and grace lists. A normal customer's terms or grace digit n: "C.O.D." for 0, else
// 7 x n followed by " days" (n 1-8).
std::string NormalTermsEntry(int n);
inline constexpr int kNormalTermsCount = 9;
// A contract customer's TermsCode (character 64 + index) entries, 0-18.
inline constexpr const char* kTermsCategories[] = {
    "Not Applicable ",           "300  SCR 0 - 150L",     "310  SCR 151 - 400L",
    "320  SCR 401 - 800L",       "330  SCR 801 - 1500L",  "340  SCR 1501 - 3000L",
    "350  SCR 3001 - 7000L",     "360  SCR 7000+",        "370  DIV Ididaduravur Ezo",
    "380  CML Supermarkets ALL", "390  Picking Fees",     "305  CCR 0 - 150L",
    "315  CCR 151 - 400L",       "325  CCR 401 - 800L",   "335  CCR 801 - 1500L",
    "345  CCR 1501 - 3000L",     "355  CCR 3001 - 7000L", "365  CCR 7000+",
    "385  C CML Supermkts ALL",
};
// A contract customer's GraceCode (digit) entries, 0-6; the last two are not offered when
// Categories4 is "1".
inline constexpr const char* kGraceCategories[] = {
    "Not Applicable ",     "621 Chain Stores S'mkts", "622 Lg Independent S'mkts",
    "623 Route Sites - A", "624 Route Sites - B",     "625 Route Sites - C",
    "626 Route Sites - D",
};

}  // namespace shared
