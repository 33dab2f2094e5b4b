// The page set-up of a graphic invoice document (the header block the graphic engine reads before
// each document): the five section layouts by kind of account and body layout, the eleven
// letterhead lines from the firm's settings and the BPAY reference line. Both programs' graphic
// invoices write it. Reads only the configuration; no table or file.
#pragma once

#include <array>
#include <string>
#include <vector>

#include "shared/records/Config.h"

namespace shared::graphic {

// The section layouts: font code, characters per line, then columns as start and width.
inline constexpr const char* kToLayout = " 9102 1640 6040";
inline constexpr const char* kBodyHeadOffice = " 8104  525 3210 4410 5610 6810 8010";
inline constexpr const char* kBodyChargeBack =
    " 8104  2 6  925 35 8 43 8 51 8 59 8 6710 7710 8710 97 1";
inline constexpr const char* kBodyLinkedSelectedDays =
    " 7112  225 28 8 36 7 43 7 50 7 57 7 64 7 71 7 78 7 85 9 94 9103 1";
inline constexpr const char* kBodyLinked =
    " 7112  225 28 8 36 8 44 8 52 8 60 8 68 8 76 8 84 8 92 9101 9110 1";
inline constexpr const char* kBodyStandard =
    " 8104  225 28 8 38 5 45 5 52 5 59 5 66 5 73 5 80 5 86 5 92 8100 1";
inline constexpr const char* kSummaryHeadOffice = " 9100  248 6013 7310";
inline constexpr const char* kSummaryStandard = " 9100  555 6720 88 9 97 1";
inline constexpr const char* kRemittanceLayout = " 9100  2 9 1374";
inline constexpr const char* kAgeLayout = " 9100  3 9 12 9 21 9 30 9 39 9 48 9 57 9 66 9 75 9";

// Which body and summary columns a document needs.
enum class BodyKind { HeadOffice, ChargeBack, LinkedSelectedDays, Linked, Standard };

// Whose documents: the main program's invoices, or the auxiliary program's e-mailed invoices,
// whose TO names are 32 characters wide and whose linked-products body has 110 characters a line.
enum class Dialect { Main, Emailed };
inline constexpr const char* kToLayoutEmailed = " 9102 1632 6040";
inline constexpr const char* kBodyLinkedEmailed =
    " 7110  225 28 8 36 8 44 8 52 8 60 8 68 8 76 8 84 8 92 9101 9110 1";

// The five layout lines (TO, BO, SU, RE, AG); the summary takes the head-office columns only for
// a head-office body.
std::array<std::string, 5> SectionLayoutLines(BodyKind kind, Dialect dialect = Dialect::Main);

// Letterhead item 1: "STATEMENT" for a head office, else "TAX INVOICE", with "/ADJUSTMENT NOTE"
// when TaxInvoiceHeading is "1".
std::string DocumentTitle(const ConfigRecords& cfg, bool headOffice);

// The eleven letterhead lines: print flag, alignment and row of item i (InvHeadShow,
// InvHeadAlign, InvHeadLine), then the item's text: the title, the firm's name, A.B.N.,
// address, telephone, mobile, facsimile, e-mail, primary title and "LOGO". Stored texts pass the
// invoice report-text step.
std::vector<std::string> LetterheadLines(const ConfigRecords& cfg, const std::string& title);

// The whole 17-line block: the layouts, the letterhead and the BPAY reference (as given; blank
// gives an empty line).
std::vector<std::string> HeaderBlockLines(const ConfigRecords& cfg, BodyKind kind,
                                          const std::string& title, const std::string& bpayRef,
                                          Dialect dialect = Dialect::Main);

}  // namespace shared::graphic
