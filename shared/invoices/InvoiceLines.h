// The lines both programs' graphic invoices write alike: stored text made fit for a line, the
// remittance advice up to the customer's account line, the age rows, the penalty-interest and
// trading-terms lines, the unit price with tax and levy and its column, the contra account's
// place, the weekly credit line and the order and docket number lines. Reads the configuration
// and the customer record given; the number lines read ordernum or docketno in the slot given,
// the pair marks PBarCode.
#pragma once

#include <array>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "shared/pricing/Pricing.h"
#include "shared/records/Config.h"
#include "shared/records/Core.h"
#include "shared/schema/Schema.h"

namespace shared::invoice {

// Stored text made fit for an invoice line (print codes taken out), padded or cut to width.
std::string Stored(std::string_view text, int width);
// Stored text made fit for an invoice line, trailing blanks removed.
std::string StoredTrim(std::string_view text);
// The payee of the remittance advice: FirmAccTitle when RemitBankTitle is "1", else FirmName
// (32 characters).
std::string Payee(const ConfigRecords& cfg);
// FirmAddress1 without trailing blanks, a blank, FirmAddress2 (36).
std::string FirmAddressLine(const ConfigRecords& cfg);
// True for a head office account (its HEADOFFICE is its own code).
bool HeadOfficeAcct(const std::string& cust);
// dd/mm of a yyyymmdd date, then two blanks.
std::string DatePiece(const std::string& ymd);

// "~REMITTANCE", its rule, "~b REMIT TO:" with the payee, the firm's address, the bank details
// when asked, and the customer's "ACCOUNT" line.
std::vector<std::string> RemittanceLines(const ConfigRecords& cfg, const std::string& cust,
                                         bool bankDetails);

// The age analysis titles; the first 12 characters end with "Current", each bucket takes 9 more.
inline constexpr std::string_view kAgeTitles =
    "    Current   7 Days  14 days  21 Days  28 Days  35 Days  42 Days  49 Days  56+Days";
// Bucket j (0 the current week, 8 the oldest) as its 8 stored characters.
std::string AgedBucket(const std::string& cust, int j);
// The highest bucket from 8 down to from whose value is not 0; from - 1 when none is.
int HighestBucket(const std::string& cust, int from);
// The titles cut to 12 + 9 x (to - from) characters and the row of buckets from..to (two blanks,
// then a blank and the 8 characters of each), cut to the titles' length when cutValues.
std::array<std::string, 2> AgeRows(const std::string& cust, int from, int to, bool cutValues);
// Whole weeks from periodTo to the current week's end; a period ending later counts as 0.
int WeeksToWeekEnd(const std::string& periodTo, const std::string& weekEndDate);

// The penalty-interest line (3 blanks without interest) and the three trading-terms lines;
// terms and grace count weeks (0 terms: "C.O.D.").
std::vector<std::string> PirLines(bool graphic, double periodPir, int termsIdx, int graceIdx);

// The unit price with tax and levy of the last priced product as text (full precision).
std::string UnitPriceWithTax(const PricingValues& p);

// 1 to 5: the place of the code among contraCodes 1-5 (the first that is equal); 0 none.
int ContraIndex(const std::string& custCode, const std::array<std::string, 6>& contraCodes);

// What the unit price column of a product line needs to know.
struct UnitPriceFacts {
    std::string ShowUnitPrice, FixedUnitPrice;  // configuration "1" or not
    char PriceSched = ' ', MaxSched = ' ';      // the customer's schedule and the highest shown
    int DocketFlags = 0;
    std::string UnitPrice;  // the unit price with tax and levy on PeriodTo, as text
    double AveragePrice = 0;
};
// The facts of the configuration and of the customer record (its schedule and docket flags),
// with the unit price and the average price given.
UnitPriceFacts UnitPriceFactsOf(const ConfigRecords& cfg, const std::string& cust,
                                const std::string& unitPrice, double averagePrice);
// The 8-character unit price of a product line; 8 blanks when none is shown.
std::string UnitPriceText(const UnitPriceFacts& f);
// The unit price of a weekly line: as UnitPriceText, with four decimals in every case.
std::string WeeklyUnitPrice(const UnitPriceFacts& f);

// A credit's delivery date, dd-mm-yyyy or (shortForm) dd-mm-yy; blanks for a blank date.
std::string CreditDateText(const std::string& ymd, bool shortForm);
// The graphic credit line of a weekly body: the description (25), the date as dd-mm-yy, gap
// blanks, the quantity in 5, the negated value in 9 and the tax mark.
std::string WeeklyCreditGraphic(const std::string& desc, long qty, double amount, double tax,
                                const std::string& delivYmd, int gap);

// "# 4Order Nos: " or "# 4Docket Nos: " with each number and ": "; "" without numbers.
std::string NumbersLine(const std::string& label, const std::vector<std::string>& numbers);
// The numbers of one customer dated from..to in a table of order or docket numbers on its CODE
// tag (customer, date, round), each made fit for an invoice line; none when the slot is not open.
// The walk starts at the key customer + from + keyTail: two blanks (the lowest round) unless
// the caller seeks on customer + from alone, which also takes in rounds sorting below blanks.
std::vector<std::string> PeriodNumbers(Core& c, int slot, schema::Col cust, schema::Col date,
                                       schema::Col number, const std::string& custCode,
                                       const std::string& from, const std::string& to,
                                       std::string_view keyTail = "  ");

// The kilogram line with the gram line's quantities added as kilograms (grams / 1000) in each
// day and the total, and the two values summed (only the total with noPrices lines); the lines
// are those of the linked-products layout (days of 8 from character 36, total in 9, value).
std::string MergedLine(const std::string& kgLine, const std::string& gramLine);

// A product's pair marks from PBarCode: "#G" for a kilogram product naming its gram product,
// "#K" for a gram product.
struct LinkMark {
    std::string Mark;        // "#G", "#K" or other
    std::string LinkedProd;  // 4
};
// The product's marks in PBarCode open on slot (its PRODCODE tag selected); none when the
// product is not there or the table is not open.
LinkMark LinkOf(Core& c, int slot, const std::string& prodCode);

// The printed lines of the sorted entries (group 4, code 4, line): a gram product that follows
// its kilogram product goes into the kilogram line (a gram product joins the first kilogram
// product naming it); the rest print unchanged. linkOf gives a product code's marks. Any number
// of entries pairs.
std::vector<std::string> MergePairs(const std::vector<std::string>& entries,
                                    const std::function<LinkMark(const std::string&)>& linkOf);

}  // namespace shared::invoice
